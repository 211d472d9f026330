#include "platform/ui/controls.h"
#include "platform/vb/vb.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

namespace ui {

namespace {
void name(QWidget* w, const QString& n) {
    if (!n.isEmpty()) w->setObjectName(n);
}

int asciiOf(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return 13;
    if (e->key() == Qt::Key_Escape) return 27;
    if (e->key() == Qt::Key_Backspace) return 8;
    if (e->key() == Qt::Key_Tab) return -1;
    QString t = e->text();
    if (t.size() == 1) return t[0].unicode();
    return -1;
}
} // namespace

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(QWidget* parent, const QString& n) : QLineEdit(parent) {
    name(this, n);
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
    // Control characters typed or pasted into a one-line box never reach the files.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString clean = vb::withoutControlCharacters(t);
        if (clean == t) return;
        const int pos = std::max(0, cursorPosition() - int(t.size() - clean.size()));
        QLineEdit::setText(clean);
        setCursorPosition(std::min(pos, int(clean.size())));
    });
}

void TextBox::setText(const QString& t) {
    if (t == text()) return;
    QLineEdit::setText(t);
}

void TextBox::setPasswordChar(bool on) { setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }

bool TextBox::handleKey(int& key) {
    emit KeyPress(key);
    return key != 0;
}

void TextBox::pressKey(int keyAscii) {
    int k = keyAscii;
    if (!handleKey(k)) return;
    if (k == 13) {
        QKeyEvent ev(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QLineEdit::keyPressEvent(&ev);
        if (!ev.isAccepted() && parentWidget()) {
            // Enter goes on to the screen (default button, Enter as Tab).
            QWidget* w = window();
            QKeyEvent fwd(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &fwd);
        }
        return;
    }
    if (k == 8) { backspace(); return; }
    insert(QString(QChar(k)));
}

void TextBox::typeText(const QString& t) {
    for (QChar c : t) pressKey(c.unicode());
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    int k = asciiOf(e);
    if (k < 0) { QLineEdit::keyPressEvent(e); return; }
    int orig = k;
    if (!handleKey(k)) { e->accept(); return; }
    if (k != orig && k >= 32) { insert(QString(QChar(k))); e->accept(); return; }
    QLineEdit::keyPressEvent(e);
}

void TextBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    QTimer::singleShot(0, this, [this] { selectAll(); });
    selectAll();
    emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (inValidate_) return;
    bool cancel = false;
    inValidate_ = true;
    emit Validate(cancel);
    inValidate_ = false;
    if (cancel) {
        QTimer::singleShot(0, this, [this] { setFocus(); });
        return;
    }
    emit LostFocus();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    emit DblClick();
}

// ---------------------------------------------------------------- MemoBox

MemoBox::MemoBox(QWidget* parent, const QString& n) : QPlainTextEdit(parent) {
    name(this, n);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { emit Change(); });
}

void MemoBox::setText(const QString& t) {
    if (t == toPlainText()) return;
    setPlainText(t);
}

// ---------------------------------------------------------------- MaskedDate

MaskedDate::MaskedDate(QWidget* parent, const QString& n) : QLineEdit(parent) {
    name(this, n);
    setInputMask(QStringLiteral("99/99/9999;_"));
    last_ = Text();
    connect(this, &QLineEdit::textChanged, this, [this] {
        QString now = Text();
        if (now == last_) return;
        last_ = now;
        emit Change();
    });
}

QString MaskedDate::Text() const {
    // displayText keeps the blank character where nothing was typed
    return displayText();
}

void MaskedDate::setText(const QString& t) {
    QString digits;
    for (QChar c : t) if (c.isDigit()) digits += c;
    if (digits.isEmpty()) QLineEdit::setText(QString());
    else QLineEdit::setText(t);
}

void MaskedDate::keyPressEvent(QKeyEvent* e) {
    int k = asciiOf(e);
    if (k >= 0) {
        emit KeyPress(k);
        if (k == 0) { e->accept(); return; }
    }
    QLineEdit::keyPressEvent(e);
}

void MaskedDate::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    emit GotFocus();
}

void MaskedDate::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    bool cancel = false;
    emit Validate(cancel);
    if (cancel) {
        QTimer::singleShot(0, this, [this] { setFocus(); });
        return;
    }
    emit LostFocus();
}

// ---------------------------------------------------------------- buttons

CommandButton::CommandButton(const QString& caption, QWidget* parent, const QString& n) : QPushButton(caption, parent) {
    name(this, n);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
}

OptionButton::OptionButton(const QString& caption, QWidget* parent, const QString& n) : QRadioButton(caption, parent) {
    name(this, n);
    connect(this, &QRadioButton::clicked, this, [this] { emit Click(); });
}

void OptionButton::setValue(bool on) {
    bool was = isChecked();
    setChecked(on);
    if (on && !was) emit Click();
}

CheckBox::CheckBox(const QString& caption, QWidget* parent, const QString& n) : QCheckBox(caption, parent) {
    name(this, n);
    connect(this, &QCheckBox::clicked, this, [this] { emit Click(); });
}

void CheckBox::setValue(int v) {
    bool on = v != 0;
    if (on == isChecked()) return;
    setChecked(on);
    emit Click();
}

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(QWidget* parent, const QString& n, bool editable) : QComboBox(parent) {
    name(this, n);
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) emit Click();
    });
    if (editable)
        connect(this, &QComboBox::editTextChanged, this, [this] {
            if (!fromCode_) emit Change();
        });
}

void ComboBox::setText(const QString& t) {
    if (isEditable()) {
        if (t == currentText()) return;
        fromCode_ = true;
        setEditText(t);
        fromCode_ = false;
        emit Change();
        return;
    }
    int i = findText(t);
    setCurrentIndex(i);
}

void ComboBox::setListIndex(int i) { setCurrentIndex(i); }

void ComboBox::keyPressEvent(QKeyEvent* e) {
    int k = asciiOf(e);
    if (k >= 0) {
        emit KeyPress(k);
        if (k == 0) { e->accept(); return; }
    }
    QComboBox::keyPressEvent(e);
}

void ComboBox::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    emit GotFocus();
}

void ComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    emit LostFocus();
}

// ---------------------------------------------------------------- Label, Frame

Label::Label(const QString& caption, QWidget* parent, const QString& n) : QLabel(caption, parent) { name(this, n); }

void Label::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    emit Click();
}

Frame::Frame(const QString& caption, QWidget* parent, const QString& n) : QGroupBox(caption, parent) { name(this, n); }

// ---------------------------------------------------------------- DataGrid

DataGrid::DataGrid(QWidget* parent, const QString& n) : QTableWidget(parent) {
    name(this, n);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(20);
    connect(this, &QTableWidget::cellClicked, this, [this] { emit Click(); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] { emit DblClick(); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { emit HeadClick(c); });
    connect(this, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (!filling_) emit CellChanged(r, c);
    });
}

void DataGrid::setHeadings(const QStringList& captions) {
    setColumnCount(int(captions.size()));
    setHorizontalHeaderLabels(captions);
}

void DataGrid::setRows(const std::vector<QStringList>& rows) {
    filling_ = true;
    setRowCount(0);
    setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < rows[size_t(r)].size() && c < columnCount(); ++c)
            setItem(r, c, new QTableWidgetItem(rows[size_t(r)][c]));
    filling_ = false;
    fitColumns();
}

void DataGrid::fitColumns() {
    QHeaderView* h = horizontalHeader();
    h->setResizeContentsPrecision(200);
    for (int c = 0; c < columnCount(); ++c) {
        if (!fitted_.contains(c) && h->sectionSize(c) != h->defaultSectionSize()) continue;   // sized by the screen
        resizeColumnToContents(c);
        int w = h->sectionSize(c);
        if (w < 40) setColumnWidth(c, 40);
        else if (w > 360) setColumnWidth(c, 360);
        fitted_.insert(c);
    }
}

void DataGrid::addRow(const QStringList& cells) {
    filling_ = true;
    int r = rowCount();
    insertRow(r);
    for (int c = 0; c < cells.size() && c < columnCount(); ++c) setItem(r, c, new QTableWidgetItem(cells[c]));
    filling_ = false;
}

void DataGrid::setRow(int r) {
    if (r >= 0 && r < rowCount()) setCurrentCell(r, currentColumn() < 0 ? 0 : currentColumn());
}

QString DataGrid::cell(int row, int col) const {
    QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void DataGrid::setCell(int row, int col, const QString& text) {
    QTableWidgetItem* it = item(row, col);
    if (!it) setItem(row, col, new QTableWidgetItem(text));
    else it->setText(text);
}

void DataGrid::setEditable(bool on) {
    setEditTriggers(on ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed)
                       : QAbstractItemView::NoEditTriggers);
}

void DataGrid::clickRow(int row) {
    setRow(row);
    emit Click();
}

void DataGrid::doubleClickRow(int row) {
    setRow(row);
    emit DblClick();
}

void DataGrid::clickHeading(int col) { emit HeadClick(col); }

} // namespace ui
