#include "platform/ui/forms.h"
#include "platform/ui/factories.h"

#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include "platform/ui/msgbox.h"
#include "platform/ui/screen_names.h"

namespace ui {

namespace {
QHash<QString, forms::Factory>& factories() {
    static QHash<QString, forms::Factory> f;
    return f;
}
QList<QPointer<Form>>& loadedList() {
    static QList<QPointer<Form>> l;
    return l;
}
bool g_unloading = false;
bool formsPainted = true;
} // namespace

void forms::setPaintedForTests(bool painted) { formsPainted = painted; }

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {
    if (!formsPainted) setUpdatesEnabled(false);
}

Form::~Form() {
    loadedList().removeAll(QPointer<Form>(this));
}

int Form::widthTwips() const { return int(width() * twipsPerPixelX()); }
int Form::heightTwips() const { return int(height() * twipsPerPixelY()); }
void Form::moveTwips(int left, int top) { move(int(left / twipsPerPixelX()), int(top / twipsPerPixelY())); }

void Form::setWindowStateValue(int state) {
    setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

bool Form::confirmLeave() {
    if (!hasUnsavedChanges()) return true;
    const int answer = MsgBox(QStringLiteral("Enregistrer les modifications ?"), vbYesNoCancel + vbQuestion);
    if (answer == vbCancel) return false;
    if (answer == vbYes) {
        bool saved = false;
        if (!dispatch([&] { saved = saveChanges(); })) saved = false;
        // A refused save leaves the card open with what was typed.
        return saved && !hasUnsavedChanges();
    }
    return true;   // Non: the changes are thrown away
}

QWidget* Form::contentArea() {
    if (content_) return content_;
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("contentScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    content_ = new QWidget(scroll);
    content_->setObjectName(QStringLiteral("contentArea"));
    scroll->setWidget(content_);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(scroll);
    return content_;
}

void Form::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!placed_) {
        placed_ = true;
        // A window smaller than what its controls need would open with
        // scroll bars: it grows to them (never shrinks), within the display.
        if (content_) {
            const QSize need = content_->minimumSizeHint();
            QLayout* l = content_->layout();
            const int height = l && l->hasHeightForWidth() ? l->totalHeightForWidth(need.width()) : need.height();
            const QSize grown = size().expandedTo(QSize(need.width(), height));
            if (grown != size()) resize(grown);
        }
        fitAndCentre(this);
    }
}

void Form::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) {
        leftOnce_ = true;
        return;
    }
    if (leftOnce_) activateLater();   // not at the first showing
}

// Once the click that brought the user back is over, and the double click
// it may begin (a list read again between its two presses would lose it);
// a message still open over the screen, a button still held, wait.
void Form::activateLater() {
    if (activatePending_) return;
    activatePending_ = true;
    QTimer::singleShot(QApplication::doubleClickInterval(), this, [this] {
        activatePending_ = false;
        if (!isVisible() || !isActiveWindow() || QApplication::activeModalWidget()) return;
        if (!loadedList().contains(QPointer<Form>(this))) return;
        if (QApplication::mouseButtons() != Qt::NoButton) {
            activateLater();
            return;
        }
        dispatch([this] { Form_Activate(); });
    });
}

void Form::closeEvent(QCloseEvent* e) {
    if (g_unloading) { e->accept(); return; }
    // Closing the window unloads the screen, unless its unload handler refuses.
    e->ignore();
    forms::unload(this);
}

bool Form::enterPressed() {
    if (defaultButton_ && defaultButton_->isVisible() && defaultButton_->isEnabled()) {
        defaultButton_->click();
        return true;
    }
    if (enterAsTab_) {
        focusNextChild();
        return true;
    }
    return false;
}

void Form::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && enterPressed()) return;
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        CommandButton* b = escapeButton();
        if (b && b->isVisible() && b->isEnabled()) {
            // Escape is the entry frame's Annuler, after the question when
            // the card holds changes: Oui saves first (a refused save keeps
            // the card as typed), Non throws the changes away, Annuler stays.
            if (confirmLeave() && b->isVisible() && b->isEnabled()) b->click();
            return;
        }
        // Escape closes a screen, never the main window (that would end the
        // program for a key pressed once too often).
        if (this != mainWindow()) forms::unload(this);
        return;
    }
    QWidget::keyPressEvent(e);
}

static double dpiX() {
    if (auto* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchX();
    return 96.0;
}
static double dpiY() {
    if (auto* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchY();
    return 96.0;
}
double twipsPerPixelX() { return 1440.0 / dpiX(); }
double twipsPerPixelY() { return 1440.0 / dpiY(); }
int screenWidthTwips() {
    if (auto* s = QGuiApplication::primaryScreen()) return int(s->geometry().width() * twipsPerPixelX());
    return 1024 * 15;
}
int screenHeightTwips() {
    if (auto* s = QGuiApplication::primaryScreen()) return int(s->geometry().height() * twipsPerPixelY());
    return 768 * 15;
}

namespace {
QPointer<QWidget>& mainWindowRef() {
    static QPointer<QWidget> w;
    return w;
}
} // namespace

void setMainWindow(QWidget* w) { mainWindowRef() = w; }
QWidget* mainWindow() { return mainWindowRef().data(); }

QStringList snapshotOf(const QWidget* root) {
    QStringList out;
    if (!root) return out;
    for (const QWidget* w : root->findChildren<const QWidget*>()) {
        if (auto* d = qobject_cast<const MaskedDate*>(w)) {
            out << d->Text();   // as typed, whatever its display format shows
        } else if (auto* t = qobject_cast<const QLineEdit*>(w)) {
            if (!qobject_cast<const QComboBox*>(w->parentWidget())) out << t->text();
        } else if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) out << m->toPlainText();
        else if (auto* c = qobject_cast<const QComboBox*>(w)) out << c->currentText();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable()) out << (b->isChecked() ? "1" : "0");
    }
    return out;
}

QRect displayArea() {
    // Without a real display (tests), the smallest display the program is
    // used on: 1366 by 768.
    QRect area(0, 0, 1366, 768);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return area;
    if (auto* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
    return area;
}

void fitAndCentre(QWidget* w) {
    const QRect area = displayArea();
    // Room for the window's title bar and borders.
    const QSize frame(16, 40);
    QSize size = w->size().boundedTo(area.size() - frame);
    size = size.expandedTo(w->minimumSize().boundedTo(area.size() - frame));
    if (size != w->size()) w->resize(size);
    QWidget* over = mainWindow();
    const QRect around = over && over != w && over->isVisible() ? over->frameGeometry() : area;
    QPoint topLeft = around.center() - QPoint(size.width() / 2, size.height() / 2 + frame.height() / 2);
    topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - size.width() - frame.width())));
    topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - size.height() - frame.height())));
    w->move(topLeft);
}

namespace forms {

void registerFactory(const QString& name, Factory f) { factories().insert(name, std::move(f)); }
void unregisterFactory(const QString& name) { factories().remove(name); }
bool hasFactory(const QString& name) { return factories().contains(name); }

QStringList registeredNames() {
    QStringList names = factories().keys();
    names.sort();
    return names;
}

Form* find(const QString& name) {
    for (const QPointer<Form>& f : loadedList())
        if (f && f->objectName().compare(name, Qt::CaseInsensitive) == 0) return f.data();
    return nullptr;
}

bool isLoaded(const QString& name) { return find(name) != nullptr; }

Form* adopt(Form* f) {
    QString name = QString::fromLatin1(f->metaObject()->className());
    if (f->objectName().isEmpty()) f->setObjectName(name);
    if (Form* existing = find(f->objectName())) {
        if (existing != f) delete f;
        return existing;
    }
    loadedList().append(QPointer<Form>(f));
    dispatch([f] { f->Form_Load(); });
    return f;
}

Form* load(const QString& name, std::any request) {
    if (Form* f = find(name)) return f;
    auto it = factories().constFind(name);
    if (it == factories().constEnd()) {
        for (auto i = factories().constBegin(); i != factories().constEnd(); ++i)
            if (i.key().compare(name, Qt::CaseInsensitive) == 0) { it = i; break; }
    }
    if (it == factories().constEnd()) return nullptr;
    Form* made = it.value()();
    made->setRequest(std::move(request));
    return adopt(made);
}

Form* show(const QString& name, std::any request) {
    Form* f = load(name, std::move(request));
    if (!f) return nullptr;
    // The load handler may have unloaded the screen again.
    if (!find(name)) return nullptr;
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

bool unload(Form* form) {
    if (!form) return true;
    if (!loadedList().contains(QPointer<Form>(form))) return true;
    // A card with unsaved changes asks first.
    if (!form->confirmLeave()) return false;
    bool cancel = false;
    // An unload that fails keeps the screen, and what it holds, loaded.
    if (!dispatch([&] { form->Form_Unload(cancel); })) cancel = true;
    if (cancel) return false;
    loadedList().removeAll(QPointer<Form>(form));
    g_unloading = true;
    form->hide();
    g_unloading = false;
    form->deleteLater();
    return true;
}

bool unload(const QString& name) { return unload(find(name)); }

void unloadAll() {
    const auto list = loadedList();
    for (const QPointer<Form>& f : list) {
        if (!f) continue;
        loadedList().removeAll(f);
        g_unloading = true;
        f->hide();
        g_unloading = false;
        f->deleteLater();
    }
    loadedList().clear();
}

QList<Form*> loaded() {
    QList<Form*> out;
    for (const QPointer<Form>& f : loadedList())
        if (f) out << f.data();
    return out;
}

} // namespace forms
} // namespace ui

#include "moc_forms.cpp"
