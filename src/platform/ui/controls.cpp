#include "platform/ui/controls.h"

#include "platform/ui/listmodel.h"

#include <QHeaderView>
#include <QListView>
#include <QStandardItemModel>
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
    // Click comes from the user's choice (mouse or keys), not from Qt
    // selecting an item by itself when items are added or the list changes.
    connect(this, &QComboBox::activated, this, [this](int i) {
        if (i >= 0) emit Click();
    });
    if (editable)
        connect(this, &QComboBox::editTextChanged, this, [this] {
            if (!fromCode_) emit Change();
        });
}

void ComboBox::useOwnItems() {
    if (!query_) return;
    query_ = nullptr;
    setModel(new QStandardItemModel(0, 1, this));
}

void ComboBox::AddItem(const QString& item) {
    useOwnItems();
    addItem(item);
    // a long list is not measured item by item
    if (count() == 500) {
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        if (minimumContentsLength() == 0) setMinimumContentsLength(20);
    }
}

void ComboBox::Clear() {
    useOwnItems();
    clear();
}

void ComboBox::setListModel(QueryModel* model) {
    if (!model) {
        useOwnItems();
        return;
    }
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (minimumContentsLength() == 0) setMinimumContentsLength(20);
    if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
    query_ = model;
    fromCode_ = true;
    setModel(model);
    setModelColumn(0);
    // the completer would read every row to match what is typed
    if (isEditable()) setCompleter(nullptr);
    fromCode_ = false;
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
    const int before = currentIndex();
    const int i = query_ ? -1 : findText(t);
    setCurrentIndex(i);
    if (i >= 0 && i != before) emit Click();
}

void ComboBox::setListIndex(int i) {
    const int before = currentIndex();
    setCurrentIndex(i);
    if (currentIndex() >= 0 && currentIndex() != before) emit Click();
}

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

// The grid's own rows: texts, no item per cell.
class GridRows : public QAbstractTableModel {
public:
    explicit GridRows(DataGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}
    std::vector<QStringList> rows;
    QStringList headings;
    bool editable = false;

    // New rows: removed and inserted, not a reset, so that the columns keep
    // their widths and hidden state.
    void reset(std::vector<QStringList> r) {
        if (!rows.empty()) {
            beginRemoveRows(QModelIndex(), 0, int(rows.size()) - 1);
            rows.clear();
            endRemoveRows();
        }
        if (r.empty()) return;
        beginInsertRows(QModelIndex(), 0, int(r.size()) - 1);
        rows = std::move(r);
        endInsertRows();
    }
    void setHeadings(const QStringList& h) {
        const int before = int(headings.size());
        if (h.size() != before) beginResetModel();
        headings = h;
        if (h.size() != before) endResetModel();
        else if (!h.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(h.size()) - 1);
    }
    void append(const QStringList& cells) {
        const int r = int(rows.size());
        beginInsertRows(QModelIndex(), r, r);
        rows.push_back(cells);
        endInsertRows();
    }
    void remove(int r) {
        if (r < 0 || r >= int(rows.size())) return;
        beginRemoveRows(QModelIndex(), r, r);
        rows.erase(rows.begin() + r);
        endRemoveRows();
    }
    bool setText(int r, int c, const QString& text) {
        if (r < 0 || r >= int(rows.size()) || c < 0 || c >= columnCount()) return false;
        QStringList& row = rows[size_t(r)];
        while (row.size() <= c) row << QString();
        row[c] = text;
        emit dataChanged(index(r, c), index(r, c));
        return true;
    }
    int rowCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : int(headings.size()); }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return QVariant();
        const QStringList& row = rows[size_t(i.row())];
        return i.column() < row.size() ? row[i.column()] : QString();
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (role != Qt::EditRole || !setText(i.row(), i.column(), v.toString())) return false;
        grid_->cellEdited(i.row(), i.column());
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        return editable ? f | Qt::ItemIsEditable : f;
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return QVariant();
        if (o == Qt::Vertical) return s + 1;
        return s >= 0 && s < headings.size() ? QVariant(headings[s]) : QVariant();
    }
private:
    DataGrid* grid_;
};

DataGrid::DataGrid(QWidget* parent, const QString& n) : QTableView(parent) {
    name(this, n);
    rows_ = new GridRows(this);
    QTableView::setModel(rows_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(20);
    // a list of any length: rows are never measured one by one
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(this, &QTableView::clicked, this, [this] { emit Click(); });
    connect(this, &QTableView::doubleClicked, this, [this] { emit DblClick(); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { emit HeadClick(c); });
}

void DataGrid::cellEdited(int row, int col) {
    if (!filling_) emit CellChanged(row, col);
}

void DataGrid::setHeadings(const QStringList& captions) {
    headings_ = captions;
    rows_->setHeadings(captions);
    if (query_) query_->setHeadings(captions);
}

QString DataGrid::headingText(int col) const { return model()->headerData(col, Qt::Horizontal).toString(); }

void DataGrid::switchModel(QAbstractItemModel* model) {
    // the columns keep the widths and hidden state the screen gave them
    QHeaderView* h = horizontalHeader();
    std::vector<std::pair<int, bool>> kept;
    for (int c = 0; c < h->count(); ++c) kept.emplace_back(h->sectionSize(c), h->isSectionHidden(c));
    QTableView::setModel(model);
    for (int c = 0; c < h->count() && c < int(kept.size()); ++c) {
        h->resizeSection(c, kept[size_t(c)].first);
        h->setSectionHidden(c, kept[size_t(c)].second);
    }
}

void DataGrid::useOwnRows() {
    if (!query_) return;
    query_ = nullptr;
    switchModel(rows_);
}

void DataGrid::setModel(QueryModel* model) {
    if (!model) {
        useOwnRows();
        return;
    }
    if (model->headings().isEmpty() && !headings_.isEmpty()) model->setHeadings(headings_);
    if (model == query_) return;
    query_ = model;
    switchModel(model);
    fitColumns();
}

void DataGrid::setRows(const std::vector<QStringList>& rows) {
    useOwnRows();
    filling_ = true;
    rows_->reset(rows);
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
    useOwnRows();
    filling_ = true;
    rows_->append(cells);
    filling_ = false;
}

void DataGrid::removeRow(int row) {
    if (query_) return;
    rows_->remove(row);
}

int DataGrid::rowCount() const { return model()->rowCount(); }
int DataGrid::columnCount() const { return model()->columnCount(); }

int DataGrid::Row() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void DataGrid::setRow(int r) {
    if (r < 0 || r >= rowCount()) return;
    const int c = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model()->index(r, c));
}

QString DataGrid::cell(int row, int col) const {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return QString();
    return model()->data(model()->index(row, col)).toString();
}

void DataGrid::setCell(int row, int col, const QString& text) {
    if (query_) return;
    if (rows_->setText(row, col, text)) cellEdited(row, col);
}

void DataGrid::setEditable(bool on) {
    rows_->editable = on;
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
