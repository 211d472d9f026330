#pragma once
// Controls that keep the old event rules the screens rely on:
// - setting a text from code raises Change only if the text changes;
// - selecting an option from code raises its Click;
// - GotFocus selects the whole text;
// - a Validate handler can keep the focus in the control;
// - KeyPress gets the character code and may swallow it (set it to 0) or
//   replace it, in every kind of box;
// - LostFocus (after Validate) and GotFocus come in pairs when the focus goes
//   from one control to another; opening a combo's own list, a message box or
//   another window and coming back raises neither;
// - Enter goes on to the screen (default button, Enter as Tab).
// Text boxes, date boxes and combo boxes share one implementation of these
// rules (BoxRules); every event goes to its handlers through ui::dispatch.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QTableView>
#include <QTableWidget>

namespace ui {

class BoxRules;

// Width in pixels that shows `chars` characters of typical text (capitals,
// figures) in w's font, with the box's frame and margins.
int widthForChars(const QWidget* w, int chars);
class QueryModel;

// What typing or pasting puts in a one-line box (a text box, the edit field
// of a combo box) keeps to what the files can hold: control characters are
// dropped (a tab or a line break becomes one space), the halves of a
// character are dropped, and a character the box has no room for is refused
// whole: the box keeps its text rather than half a character. What the
// program sets is left as it is.
void keepTypingClean(QLineEdit* box);

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr, const QString& name = QString());
    QString Text() const { return text(); }
    void setText(const QString& t);      // raises Change only when the text changes
    // Passwords: every character shows as "*".
    void setPasswordChar(bool on);
    // Typing from a test: each character goes through KeyPress as a key would.
    void typeText(const QString& t);
    // A paste (the keyboard's, the box's menu's, a test's): the text without
    // its control characters, then cut to the box's length.
    void insert(const QString& t);
    void paste();
    // Sends one key code (13 for Enter) through KeyPress as the keyboard would.
    void pressKey(int keyAscii);
    // A box with a maximum length is wide enough to show it (up to 40
    // characters; longer texts scroll).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
signals:
    void Change();
    void KeyPress(int& keyAscii);
    void GotFocus();
    void LostFocus();
    void Validate(bool& cancel);
    void DblClick();
protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
private:
    BoxRules* rules_;
};

// Multi-line text box.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoBox(QWidget* parent = nullptr, const QString& name = QString());
    QString Text() const { return toPlainText(); }
    void setText(const QString& t);
signals:
    void Change();

protected:
    // Tab and Shift+Tab go on to the next or previous control, as in every
    // other box of a card; Ctrl+Tab puts a tab in the text. An Alt shortcut
    // that no control takes types nothing.
    void keyPressEvent(QKeyEvent* e) override;
};

// Date box "__/__/____" (or month box "__/____"): Text() gives the mask
// characters where nothing was typed. With a display format ("dd-mmm-yyyy",
// "mmm-yyyy") the box shows its date in that format while it does not have
// the focus, and the typed text again while it is edited; Text() always
// gives the typed text. An empty, partial or impossible entry shows as typed.
class MaskedDate : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedDate(QWidget* parent = nullptr, const QString& name = QString());
    // Sends one key code through KeyPress as the keyboard would (tests).
    void pressKey(int keyAscii);
    static QString emptyText() { return QStringLiteral("__/__/____"); }
    // The input mask: "##/##/####" (a date, the default), "##/####" (a
    // month and its year) or "##:##:##" (a time, hours, minutes, seconds).
    void setMask(const QString& mask);
    QString mask() const { return mask_; }
    // What an untouched box reads: "__/__/____" or "__/____".
    QString blankText() const;
    // The display format while the box does not have the focus; "" (the
    // default) shows the text as typed.
    void setFormat(const QString& format);
    QString format() const { return format_; }
    // What a box holding `typed` shows without the focus under `format`.
    static QString displayOf(const QString& typed, const QString& format);
    QString Text() const;
    void setText(const QString& t);   // "" clears; raises Change when it changes
    bool isEmpty() const { return Text() == blankText(); }
    // Room for the whole date, typed or shown in its display format: a
    // layout short of width never cuts it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
signals:
    void Change();
    void KeyPress(int& keyAscii);
    void GotFocus();
    void LostFocus();
    void Validate(bool& cancel);
    void DblClick();
protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
private:
    // Shows the typed text in the display format, or back as typed.
    void showFormatted();
    void showTyped();
    QString last_;
    QString mask_ = QStringLiteral("##/##/####");
    QString format_;
    QString typed_;        // the typed text while the formatted one is shown
    bool formatted_ = false;
    bool quiet_ = false;   // the box swaps what it shows: no Change
    BoxRules* rules_;
};

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption = QString(), QWidget* parent = nullptr, const QString& name = QString());
signals:
    void Click();
protected:
    // Enter on the focused button presses it (as Space does), whatever the
    // screen's default button; a held key presses it once.
    void keyPressEvent(QKeyEvent* e) override;
    // Its access key (Alt and the underlined letter) takes the focus to the
    // button before pressing it, as a click of the mouse does (options and
    // check boxes alike).
    bool event(QEvent* e) override;
};

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString& caption = QString(), QWidget* parent = nullptr, const QString& name = QString());
    bool value() const { return isChecked(); }
    void setValue(bool on);   // true from code raises Click when it was not selected
signals:
    // The user selected the option; clicking the selected option again
    // raises nothing and it stays selected (options of a QButtonGroup keep
    // the group's rules).
    void Click();
protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void nextCheckState() override;
private:
    // Options of a group the screen made (not the container's own choice).
    bool inOwnGroup() const;
    void joinSiblings();
    bool selecting_ = false;
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr, const QString& name = QString());
    int value() const { return isChecked() ? 1 : 0; }   // 0 unchecked, 1 checked
    void setValue(int v);     // raises Click when the value changes
signals:
    void Click();
protected:
    bool event(QEvent* e) override;
};

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr, const QString& name = QString(), bool editable = true);
    // An edit field typed in keeps to the rules of every one-line box (keepTypingClean).
    void setEditable(bool on);
    QString Text() const { return currentText(); }
    void setText(const QString& t);
    void AddItem(const QString& item);
    void Clear();
    int ListCount() const { return count(); }
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int i);      // raises Click when it changes
    QString List(int i) const { return itemText(i); }
    // Sends one key code through KeyPress as the keyboard would (tests).
    void pressKey(int keyAscii);
    // Lists the rows of a query (one row per customer or article...): the
    // rows are read as the list is scrolled, and the box never measures all
    // its items. AddItem or Clear go back to the box's own items.
    void setListModel(QueryModel* model);
    QueryModel* listModel() const { return query_; }
signals:
    // Raised when the user picks an item, or when code sets ListIndex or the
    // text of a list box; not when Qt selects an item on its own (the first
    // item added to an empty box, a model reset).
    void Click();
    void Change();
    void KeyPress(int& keyAscii);
    void GotFocus();
    void LostFocus();
    void Validate(bool& cancel);
    void DblClick();
protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
private:
    void useOwnItems();
    bool fromCode_ = false;
    BoxRules* rules_;
    QueryModel* query_ = nullptr;
};

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption = QString(), QWidget* parent = nullptr, const QString& name = QString());
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
signals:
    void Click();
    void DblClick();   // after the Click of the second press
protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class Frame : public QGroupBox {
    Q_OBJECT
public:
    explicit Frame(const QString& caption = QString(), QWidget* parent = nullptr, const QString& name = QString());
};

class GridRows;

// A list grid: rows of texts with column headings; click, double click and
// heading click events. Cells are read-only unless setEditable(true).
// Either the grid holds its own rows (setRows, addRow, setCell), or it shows
// a list over a query (setModel with a ui::QueryModel, see listmodel.h) whose
// rows are read as they are scrolled into view; setRows goes back to own rows.
// A grid holding rows always has a current row (Row()): the first one when
// its rows are filled or replaced; -1 only when it is empty.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr, const QString& name = QString());
    ~DataGrid() override;
    void setHeadings(const QStringList& captions);
    QString headingText(int col) const;
    void setRows(const std::vector<QStringList>& rows);
    void addRow(const QStringList& cells);
    void removeRow(int row);
    int rowCount() const;
    int columnCount() const;
    int Row() const;
    void setRow(int r);
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    void setEditable(bool on);
    // The characters a cell of the column takes when typed in (0 = no limit),
    // as a text box's MaxLength: a field's size, so that what is typed fits.
    void setColumnMaxLength(int col, int length);
    // Shows a list over a query (the grid's headings are given to the model
    // when it has none). The grid does not own the model.
    void setModel(QueryModel* model);
    QueryModel* queryModel() const { return query_; }
    // Tests: clicks as the user would.
    void clickRow(int row);
    void doubleClickRow(int row);
    void clickHeading(int col);
    // Columns the screen did not size itself take the width of their texts
    // (within limits, measured on the first rows) each time rows are filled.
    void fitColumns();
signals:
    void Click();
    void DblClick();
    void HeadClick(int col);
    void CellChanged(int row, int col);
protected:
    // Ctrl+End on a list not yet counted first sets its end's rows aside.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
private:
    void useOwnRows();
    void rowsReplaced();
    void rowsRefilled();
    // The scroll bar taken to a list's end before its end's rows are set
    // aside: they are, and the bar goes to its new end.
    void scrollBarAction();
    void modelGone(QObject* model);
    void switchModel(QAbstractItemModel* model);
    void followRows(QAbstractItemModel* model);
    void standOnFirstRow();
    // Rows added or taken away above the top row of a list (its count placing
    // the rows shown from its end): the rows in view stay in view.
    void noteTopRow(const QModelIndex& parent, int first);
    void keepTopRow();
    QPersistentModelIndex keptTop_;
    void cellEdited(int row, int col);
    GridRows* rows_ = nullptr;
    QueryModel* query_ = nullptr;
    QStringList headings_;
    bool filling_ = false;
    QSet<int> fitted_;
    // Widths measured for fitting the columns, kept for the grid's font.
    int textWidth(const QString& text);
    int headingWidth(int col);
    QFont measuredFont_;
    std::vector<float> advances_;    // Latin-1 characters, -1 when not measured yet
    QHash<QString, int> headingWidths_;
    friend class GridRows;
};

} // namespace ui
