#pragma once
// Screens: one instance per screen name, loaded once, shown and raised,
// unloaded with the chance to cancel, found by name.
#include <QStringList>
#include <QWidget>
#include <any>
#include <functional>

namespace ui {

class CommandButton;

class Form : public QWidget {
    Q_OBJECT
public:
    // The screen's name is its class name (also its objectName).
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    QString name() const { return objectName(); }
    // Runs once when the registry loads the screen.
    virtual void Form_Load() {}

    // What the screen was opened for (a range of documents to print, a kind
    // of document to manage...): handed over by its opener before Form_Load
    // runs. Null when the screen was opened without one, or with another type.
    template <class T>
    const T* request() const { return std::any_cast<T>(&request_); }
    void setRequest(std::any request) { request_ = std::move(request); }
    // Set cancel to true to keep the screen loaded.
    virtual void Form_Unload(bool& cancel) {}
    // The user comes back to the screen: it becomes the active window again
    // after another window (a screen it opened, a message, another program)
    // had the focus. Not raised at its first showing, nor while a message is
    // still open over it; raised once the click that brought the user back
    // (and the double click it may begin) is over, so that no handler is cut
    // in two by it.
    virtual void Form_Activate() {}

    void setCaption(const QString& caption) { setWindowTitle(caption); }
    QString caption() const { return windowTitle(); }

    // The button pressed by Enter anywhere on the screen.
    void setDefaultButton(CommandButton* b) { defaultButton_ = b; }
    CommandButton* defaultButton() const { return defaultButton_; }
    // Enter moves to the next control, as Tab does.
    void setEnterAsTab(bool on) { enterAsTab_ = on; }
    // Enter pressed in a control: the default button, or the next control
    // with Enter as Tab. False when the screen does neither.
    bool enterPressed();

    // Unsaved changes. A screen whose card holds changes says so; closing it
    // (window button, Quitter, Escape) asks "Enregistrer les modifications ?":
    // Oui saves (a refused save keeps the screen open with what was typed),
    // Non throws the changes away, Annuler keeps the screen as it is.
    virtual bool hasUnsavedChanges() const { return false; }
    // Saves the card; false when the save was refused.
    virtual bool saveChanges() { return true; }
    // The button Escape presses: the Annuler of the entry frame shown, or
    // nullptr to close the screen.
    virtual CommandButton* escapeButton() const { return nullptr; }
    // The question above when there are changes; false when the screen must
    // stay as it is.
    bool confirmLeave();

    // The area the declarative layout fills: inside a scroll area, so that a
    // screen never grows past the display and scrolls what cannot fit.
    QWidget* contentArea();

    // Size and position in twips.
    int widthTwips() const;
    int heightTwips() const;
    void moveTwips(int left, int top);
    void setWindowStateValue(int state);   // 0 normal, 1 minimised, 2 maximised

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    CommandButton* defaultButton_ = nullptr;
    bool leftOnce_ = false;   // was active, then another window took the focus
    bool activatePending_ = false;
    void activateLater();
    bool enterAsTab_ = false;
    bool placed_ = false;
    QWidget* content_ = nullptr;
    std::any request_;
    friend class FormRegistryAccess;
};

// Twips per pixel of the display (15 at 96 dots per inch).
double twipsPerPixelX();
double twipsPerPixelY();
int screenWidthTwips();
int screenHeightTwips();

// The values of every input control inside root (boxes, lists, checks,
// options), in a fixed order: two snapshots differ when something was typed
// or chosen.
QStringList snapshotOf(const QWidget* root);

// The window screens open centred over (the main menu); none: the display.
void setMainWindow(QWidget* w);
QWidget* mainWindow();
// The display area screens must fit in: the available area of the screen
// (1366 by 768 without a real display).
QRect displayArea();
// Sizes a screen to fit the display (keeping what it asked when it fits) and
// centres it over the main window, once, when first shown.
void fitAndCentre(QWidget* w);

namespace forms {

using Factory = std::function<Form*()>;
// Screens chosen by name at run time are made through their factory.
void registerFactory(const QString& name, Factory f);
bool hasFactory(const QString& name);

// The loaded instance, or nullptr.
Form* find(const QString& name);
bool isLoaded(const QString& name);
// Loads (runs Form_Load once) without showing. A request is handed to a
// screen made by this load, before its Form_Load; a screen already loaded
// keeps the one it was opened with.
Form* load(const QString& name, std::any request = {});
// Loads if needed, shows and raises.
Form* show(const QString& name, std::any request = {});
// Runs Form_Unload; false when the screen cancelled. The object is deleted
// once the running event handler has returned.
bool unload(Form* form);
bool unload(const QString& name);
// Every loaded screen (tests and the end of the program).
void unloadAll();
QList<Form*> loaded();

// Adopts a screen made by the caller (typed access from code and tests).
Form* adopt(Form* f);

template <class T>
T& load(std::any request = {}) {
    const QString name = QString::fromLatin1(T::staticMetaObject.className());
    if (Form* f = find(name)) return *static_cast<T*>(f);
    T* made = new T;
    made->setRequest(std::move(request));
    return *static_cast<T*>(adopt(made));
}
template <class T>
T& show(std::any request = {}) {
    T& f = load<T>(std::move(request));
    show(f.name());
    return f;
}
template <class T>
T* findTyped() {
    return static_cast<T*>(find(QString::fromLatin1(T::staticMetaObject.className())));
}

} // namespace forms

// Registers a screen's factory under its class name.
#define ZENDARO_FORM_FACTORY(Class) ::ui::forms::registerFactory(QStringLiteral(#Class), [] { return static_cast<::ui::Form*>(new Class); })

} // namespace ui
