/*
 * Serves the code boxes of a qualification panel: leaving a box names its code, a button opens a
 * list of codes, and a double click in the list puts code and label back on the screen. CodeLookup
 * does this for a parameter table described by a CodeTable, AnswerLookup for ten numbered
 * questions that share one grid. Both build their list through showRows, which fills a model made
 * on first use and does nothing until a database is set. QualificationControls ties them to a
 * screen: layout items first, then makeLookups, then setDatabase.
 */
#include "masters/prospects/code_lookup.h"

#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"

namespace masters::prospects {

// Built on the first call and handed out by reference afterwards. The headings follow the order
// code, label, which is also the column order showRows gives the list.
const CodeTable& familyTable() {
    static const CodeTable t{QStringLiteral("strparcfm"), QStringLiteral("fam_clt"), QStringLiteral("fam_lib"),
                             QStringLiteral("Famille inconnue"), {QStringLiteral("famille"), QStringLiteral("Libellé")}};
    return t;
}
const CodeTable& subFamilyTable() {
    static const CodeTable t{QStringLiteral("strparcsf"), QStringLiteral("sfam_clt"), QStringLiteral("sfam_lib"),
                             QStringLiteral("S/Famille inconnue"), {QStringLiteral("S/Famille"), QStringLiteral("Libellé")}};
    return t;
}
const CodeTable& representativeTable() {
    static const CodeTable t{QStringLiteral("strparrep"), QStringLiteral("rep_cod"), QStringLiteral("rep_nom"),
                             QStringLiteral("Représentant inconnu"), {QStringLiteral("Code"), QStringLiteral("Nom Représentant")}};
    return t;
}

// Table and field names are put into the SQL as text because they cannot be bound; the code typed
// by the user is bound. An empty code is looked up like any other, so it gives the unknown text
// unless a row holds an empty code.
QString codeLabel(db::Database& db, const CodeTable& t, const QString& code) {
    auto rs = db::Recordset::open(db.shared_from_this(),
                                  QStringLiteral("Select %1 from %2 where %3 = ?").arg(t.labelField, t.table, t.codeField), {code});
    if (rs->recordCount() == 0) return t.unknownText;
    return rs->text(t.labelField);
}

// The row 'LIB' of a question holds its wording, not an answer, so it is left out and typing LIB
// gives no label. A missing row and a Null label both end as an empty text.
QString answerLabel(db::Database& db, int question, const QString& code) {
    const QVariant v = db.scalar(QStringLiteral("select stat_lib from strprostat where stat_num = ? and stat_cod = ? "
                                                "and stat_cod <> 'LIB' order by stat_cod"),
                                 {QString::number(question), code});
    return v.isNull() ? QString() : v.toString();
}

std::array<QString, 10> questionCaptions(db::Database& db) {
    std::array<QString, 10> out;
    // Filled before the query, so a question without a usable row keeps this default.
    out.fill(QStringLiteral("Code "));
    auto rs = db::Recordset::open(db.shared_from_this(), QStringLiteral("Select * from strprostat where stat_cod = 'LIB'"));
    for (; !rs->EOF_(); rs->moveNext()) {
        bool ok = false;
        const int n = rs->text("stat_num").trimmed().toInt(&ok);
        // The number becomes an array index, hence the range test: "3" sets out[3], while "12" or
        // a text that is no number is passed over. If two rows name the same question, the one
        // read last stays.
        if (ok && n >= 0 && n <= 9) out[size_t(n)] = rs->text("stat_lib");
    }
    return out;
}

// ------------------------------------------------------------------ code look-up

CodeLookup::CodeLookup(QObject* parent, const CodeTable& table, ui::TextBox* box, ui::Label* label,
                       ui::CommandButton* button, ui::DataGrid* grid)
    : QObject(parent), table_(table), box_(box), label_(label), grid_(grid) {
    // The connections are the whole wiring of a look-up. The button is needed just here, so it is
    // not kept as a member.
    connect(box, &ui::TextBox::LostFocus, this, &CodeLookup::lookUp);
    connect(button, &ui::CommandButton::Click, this, &CodeLookup::openList);
    connect(grid, &ui::DataGrid::DblClick, this, &CodeLookup::choose);
    connect(grid, &ui::DataGrid::HeadClick, this, &CodeLookup::sortList);
}

// The model is kept between calls, so sorting or reopening replaces its query instead of making
// another model. The order field goes into the SQL as text; the callers pass nothing or a field
// name of table_.
void CodeLookup::showRows(const QString& orderField) {
    if (!db_) return;
    if (!model_) model_ = new ui::QueryModel(this);
    QString sql = QStringLiteral("Select * from ") + table_.table;
    if (!orderField.isEmpty()) sql += QStringLiteral(" Order By ") + orderField;
    // The code is column 0 and the label column 1 whatever the table's own field order. sortList
    // and choose rely on these positions.
    model_->setQuery(db_, sql, {}, {table_.codeField, table_.labelField});
    model_->setHeadings(table_.headings);
    grid_->setModel(model_);
}

void CodeLookup::lookUp() {
    // A disabled box keeps the label it has.
    if (!db_ || !box_->isEnabled()) return;
    label_->setCaption(codeLabel(*db_, table_, box_->Text()));
}

void CodeLookup::openList() {
    showRows(QString());
    grid_->setVisible(true);
    grid_->raise();
}

// Column 1 is the label; a click on another heading orders by code.
void CodeLookup::sortList(int column) { showRows(column == 1 ? table_.labelField : table_.codeField); }

// Takes both texts from the list itself, so the label is set without a new query.
void CodeLookup::choose() {
    const int row = grid_->Row();
    if (row < 0 || row >= grid_->rowCount()) return;   // nothing to take
    box_->setText(grid_->cell(row, 0));
    label_->setCaption(grid_->cell(row, 1));
    grid_->setVisible(false);
}

// ------------------------------------------------------------------ answers

AnswerLookup::AnswerLookup(QObject* parent, std::array<ui::CommandButton*, 10> buttons, std::array<ui::TextBox*, 10> boxes,
                           std::array<ui::Label*, 10> labels, ui::DataGrid* grid, ui::TextBox* number)
    : QObject(parent), buttons_(buttons), boxes_(boxes), labels_(labels), grid_(grid), number_(number) {
    // The lambda holds its own copy of i, so button 4 opens question 4. The place in the arrays is
    // the question number throughout this class.
    for (int i = 0; i < 10; ++i)
        connect(buttons_[size_t(i)], &ui::CommandButton::Click, this, [this, i] { openList(i); });
    connect(grid, &ui::DataGrid::DblClick, this, &AnswerLookup::choose);
    connect(grid, &ui::DataGrid::HeadClick, this, &AnswerLookup::sortList);
}

// Needs setDatabase first; without a database the buttons keep the text they had.
void AnswerLookup::loadCaptions() {
    if (!db_) return;
    const auto captions = questionCaptions(*db_);
    for (size_t i = 0; i < 10; ++i) buttons_[i]->setText(captions[i]);
}

// The question is read from number_, not passed in, so a heading click sorts the answers of the
// question last opened. The code as second key settles equal labels; when the order is already by
// code it changes nothing.
void AnswerLookup::showRows(const QString& orderField) {
    if (!db_) return;
    if (!model_) model_ = new ui::QueryModel(this);
    model_->setQuery(db_, QStringLiteral("Select * from strprostat where stat_num = ? and stat_cod <> 'LIB' order by ") +
                              orderField + QStringLiteral(", stat_cod"),
                     {number_->Text()}, {QStringLiteral("stat_cod"), QStringLiteral("stat_lib")});
    model_->setHeadings({QStringLiteral("Code"), QStringLiteral("Libellé")});
    grid_->setModel(model_);
}

void AnswerLookup::openList(int question) {
    if (!db_) return;
    // Must come before showRows, which reads the question from this box, and choose reads it again
    // later.
    number_->setText(QString::number(question));
    showRows(QStringLiteral("stat_cod"));
    // model_ exists here, because showRows makes it whenever a database is set. A question without
    // answers gives the message and the list is not brought up.
    if (model_->queryRowCount() == 0) {
        ui::MsgBox(QStringLiteral("Aucun code"), ui::vbOKOnly);
        return;
    }
    grid_->setVisible(true);
    grid_->raise();
}

void AnswerLookup::sortList(int column) { showRows(column == 1 ? QStringLiteral("stat_lib") : QStringLiteral("stat_cod")); }

// The question number comes back from a text box and indexes boxes_ and labels_, so it is checked
// for 0 to 9 along with the row. With "7" in the box, the chosen code goes to boxes_[7] and its
// label to labels_[7].
void AnswerLookup::choose() {
    const int row = grid_->Row();
    bool ok = false;
    const int n = number_->Text().toInt(&ok);
    if (!ok || n < 0 || n > 9 || row < 0 || row >= grid_->rowCount()) return;
    boxes_[size_t(n)]->setText(grid_->cell(row, 0));
    labels_[size_t(n)]->setCaption(grid_->cell(row, 1));
    grid_->setVisible(false);
}

// ------------------------------------------------------------------ panel

void QualificationControls::addLayoutItems(std::vector<ui::layout::Item>& items, const char* in,
                                           std::deque<QByteArray>& names) {
    using namespace ui::layout;
    // clang-format off
    const std::vector<Item> head = {
        {"frmstat",           frmstat,          "Paramétrages divers",                    in,           down(1), {.spacing = 3}},
        {"statCodes",         panel(),          "",                                       "frmstat",    cell(0, 0), {.stretchColumn = 2}},
        {"Cmdcfm",            Cmdcfm,           "Code Famille",                           "statCodes",  cell(0, 0)},
        {"Txtcdf",            Txtcdf,           "",                                       "statCodes",  cell(0, 1), {.length = 3}},
        {"lblcdf",            lblcdf,           "",                                       "statCodes",  cell(0, 2)},
        {"Cmdcsf",            Cmdcsf,           "Code Sous Famille",                      "statCodes",  cell(1, 0)},
        {"Txtcdsf",           Txtcdsf,          "",                                       "statCodes",  cell(1, 1), {.length = 3}},
        {"Lblcdsf",           Lblcdsf,          "",                                       "statCodes",  cell(1, 2)},
        {"Cmdrep",            Cmdrep,           "Code Représentant",                      "statCodes",  cell(2, 0)},
        {"Txtrep",            Txtrep,           "",                                       "statCodes",  cell(2, 1), {.length = 2}},
        {"Lblrep",            Lblrep,           "",                                       "statCodes",  cell(2, 2)},
    };
    items.insert(items.end(), head.begin(), head.end());
    // Makes names such as "cmdclt(3)". The pointer returned leads into bytes owned by the deque,
    // so `names` has to live as long as these names are read.
    const auto name = [&](const char* stem, int i) {
        return names.emplace_back(QByteArray(stem) + '(' + QByteArray::number(i) + ')').constData();
    };
    // Rows 0 to 2 hold the three code look-ups, so question i sits on row 3 + i and question 9 on
    // row 12.
    for (int i = 0; i < 10; ++i) {
        items.push_back({name("cmdclt", i), cmdclt[size_t(i)], "Code ", "statCodes", cell(3 + i, 0)});
        items.push_back({name("Txtclt", i), Txtclt[size_t(i)], "", "statCodes", cell(3 + i, 1), {.length = 5}});
        items.push_back({name("lblclt", i), lblclt[size_t(i)], "", "statCodes", cell(3 + i, 2)});
    }
    // The four lists start hidden in a column beside the codes and appear when a button opens
    // them. txtnum stays hidden too: it carries the question number for AnswerLookup.
    const std::vector<Item> tail = {
        {"txtnum",            txtnum,           "",                                       "statCodes",  loose(), {.length = 1, .hidden = true}},
        {"lookups",           columnGroup(),    "",                                       "frmstat",    cell(0, 1)},
        {"DBGrid2",           DBGrid2,          "LES CODES STATISTIQUES",                 "lookups",    down(1), {.hidden = true, .minWidth = 300, .headings = {"Code", "Libellé"}}},
        {"DBGrid3",           DBGrid3,          "LES FAMILLES",                           "lookups",    down(1), {.hidden = true, .minWidth = 300, .headings = familyTable().headings}},
        {"DBGrid4",           DBGrid4,          "LES SOUS-FAMILLES",                      "lookups",    down(1), {.hidden = true, .minWidth = 300, .headings = subFamilyTable().headings}},
        {"DBGrid5",           DBGrid5,          "LES REPRESENTANTS",                      "lookups",    down(1), {.hidden = true, .minWidth = 300, .headings = representativeTable().headings}},
    };
    // clang-format on
    items.insert(items.end(), tail.begin(), tail.end());
}

void QualificationControls::makeLookups(QObject* parent, ui::DataGrid* alsoHidden) {
    family = new CodeLookup(parent, familyTable(), Txtcdf, lblcdf, Cmdcfm, DBGrid3);
    subFamily = new CodeLookup(parent, subFamilyTable(), Txtcdsf, Lblcdsf, Cmdcsf, DBGrid4);
    representative = new CodeLookup(parent, representativeTable(), Txtrep, Lblrep, Cmdrep, DBGrid5);
    answers = new AnswerLookup(parent, cmdclt, Txtclt, lblclt, DBGrid2, txtnum);
    // The inner lambda runs at a later click, so it copies the grid pointers and holds `this`; the
    // struct must therefore outlive these connections. The button's own list is skipped because
    // openList shows it on the same click. Cmdcsf, for example, hides DBGrid3, DBGrid5 and
    // alsoHidden, which may be null. DBGrid2 is not among the lists hidden here.
    const auto hidesOthers = [&](ui::CommandButton* button, ui::DataGrid* own) {
        QObject::connect(button, &ui::CommandButton::Click, parent, [this, own, alsoHidden] {
            for (ui::DataGrid* g : {alsoHidden, DBGrid3, DBGrid4, DBGrid5})
                if (g && g != own) g->setVisible(false);
        });
    };
    hidesOthers(Cmdcfm, DBGrid3);
    hidesOthers(Cmdcsf, DBGrid4);
    hidesOthers(Cmdrep, DBGrid5);
}

// Goes through the pointers set by makeLookups, so it must be called after it. The question
// captions are not loaded here; that takes a separate call of answers->loadCaptions().
void QualificationControls::setDatabase(const db::DatabasePtr& db) {
    for (CodeLookup* l : {family, subFamily, representative}) l->setDatabase(db);
    answers->setDatabase(db);
}

} // namespace masters::prospects

#include "moc_code_lookup.cpp"
