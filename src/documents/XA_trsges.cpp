// Transfer notes between depots: the document manager's screen with the
// notes' list, header, lines and deletions.
#include "documents/XA_trsges.h"
#include "data/document_states.h"

#include "data/document_queries.h"
#include "data/textforms.h"
#include "documents/core/doc_lines.h"
#include "documents/core/doc_numbers.h"
#include "documents/core/doc_search.h"
#include "documents/doc_search_ui.h"
#include "documents/guarded.h"
#include "platform/db/firstrow.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"
#include "stock/movements.h"
#include "stock/transfers.h"

using namespace documents;

namespace {

// Code of the combo's leading row, and so the value that means no customer filter.
// RefreshTransferList compares the first six characters of the combo's row with it, and
// Combo1b_LostFocus does not take it as a customer.
const QString kAllCustomers = QStringLiteral("999999");
const QString kAbandoned = QStringLiteral("Opération abandonnée");
const QString kTransferred = QStringLiteral("impossible bon transféré");
// Text given to the date box when there is no date. CheckAndSaveTransferHeader compares the box
// with the same text to find a missing date, so it must keep the form of the mask.
const QString kEmptyDate = QStringLiteral("__/__/____");

// The list's number ranges by depot option: from (included), below.
const std::array<std::pair<const char*, const char*>, 4> kRanges{{
    {"000000", "450000"},   // "Ostrane"
    {"720000", "999999"},   // "Le Tarbel"
    {"450000", "720000"},   // "Ivrene"
    {"000000", "999999"},   // "Tous"
}};

// The list's columns: heading and field (the two blank columns have none).
const std::array<std::pair<const char*, const char*>, 9> kListColumns{{
    {"N° ", "fac_no"},
    {"Date", "fac_fdat"},
    {"N° Depot", "fac_cde"},
    {"Nom du Dépot", "fac_nom"},
    {"", ""},
    {"", ""},
    {"Dépôt Départ", "fac_depd"},
    {"Dépôt Arrivée", "fac_depa"},
    {"Date", "fac_datf"},
}};

// The order matters: the query of showArticles, the columns of DBGrid2 and the sort on a heading
// all follow this list. A double-click reads the reference in column 0 and the colour in column 1,
// so those two must stay first.
const QStringList kArticleFields{"ref_art", "col_art", "drt_art",   "lib_art", "annee_art",
                                 "h_art",   "l_art",   "e_art",     "rad_art", "fam_art",
                                 "sfam_art", "pau_art", "cpa_art",  "ref_stk", "col_stk"};

// Shared by the check on leaving the quantity box and the one at validation, so that both accept
// the same quantities.
const NumberBox kQuantityBox{QStringLiteral("La quantité"), NumberKind::Quantity};
const QString kDepotsUnchangedText =
    QStringLiteral("Une quantité enregistrée hors des limites ne peut pas être rendue exactement aux dépôts : "
                   "la ligne est supprimée et le stock des dépôts n'est pas modifié pour elle. "
                   "Vérifiez le stock de l'article dans les deux dépôts (inventaire).");

// Option of a depot code: "DEP049" 0, "DEP072" 1, "DEP045" 3, any other "Autres" (2).
int depotOption(const QString& code) {
    // depotCode reverses this for 0, 1 and 3 only. A code such as "000123" gives 2, and 2 gives
    // back an empty string, so the code behind "Autres" has to live in txtdepd or txtdepa and
    // cannot be rebuilt from the option.
    if (code == stock::kDepot49) return 0;
    if (code == stock::kDepot72) return 1;
    if (code == stock::kDepot45) return 3;
    return 2;
}
QString depotCode(int option) {
    switch (option) {
    case 0: return stock::kDepot49;
    case 1: return stock::kDepot72;
    case 3: return stock::kDepot45;
    default: return QString();
    }
}

// The header fields a note opened for change may rewrite.
const QStringList kHeaderColumns{"fac_cde",  "fac_int",  "fac_nom",  "fac_ad1",  "fac_ad2",  "fac_ad3",
                                 "fac_cp",   "fac_vil",  "fac_liv1", "fac_liv2", "fac_liv3", "fac_liv4",
                                 "fac_ad1c", "fac_ad2c", "fac_ad3c", "fac_cpc",  "fac_vilc", "fac_frn",
                                 "fac_cdat", "fac_datc", "fac_fdat", "fac_datf", "fac_nic",  "fac_no", "fac_lg"};

} // namespace

// The engine's handlers serve documents of a kind: the notes have their own.
XA_trsges::XA_trsges(QWidget* parent) : XA_facges(parent, EngineHandlers::None) {
    // The engine's constructor has already built the whole document screen. The steps below
    // rename, move and hide parts of it, add the arrival depot, and wire the notes' handlers last,
    // once the controls they belong to exist.
    setObjectName(QStringLiteral("XA_trsges"));
    setCaption(QStringLiteral("Les Bons de Transfert"));
    // The list filter is the notes' Option2; the engine's carriage choice is not used.
    for (int i = 0; i < 4; ++i) {
        // The same names mean different controls here and in the engine. The engine's Option1
        // group, which filters the list, becomes this class's Option2, while this class's own
        // Option1 is the arrival depot built further down. Renaming the objects frees the names
        // "Option1(0)" to "Option1(3)" for that new group.
        Option2[size_t(i)] = XA_facges::Option1[size_t(i)];
        Option2[size_t(i)]->setObjectName(QStringLiteral("Option2(%1)").arg(i));
    }
    // The engine's own Option2 pair gives up its object names too, since the list filter has just
    // taken "Option2(0)" and "Option2(1)".
    for (int i = 0; i < 2; ++i) XA_facges::Option2[size_t(i)]->setObjectName(QStringLiteral("OptionPort(%1)").arg(i));

    // The arrival depot beside the departure depot, and the two hidden
    // codes: rows of the notes' own, on the note face.
    Frame27->setTitle(QStringLiteral("Dépôt Départ"));
    place(Frame27, 11100, 600, 3150, 900);
    {
        using namespace ui::layout;
        using S = XA_trsges;
        // clang-format off
        build(Frame100, {
            {"Frame28",    Frame28,    "Dépôt Arrivée", "",        twips(11100, 1560, 3150, 900)},
            {"Option1(0)", Option1[0], "Ostrane",       "Frame28", twips(90, 270, 1425, 300),   {}, click(&S::Option1_Click, 0)},
            {"Option1(1)", Option1[1], "Le Tarbel",     "Frame28", twips(1575, 270, 1500, 300), {}, click(&S::Option1_Click, 1)},
            {"Option1(2)", Option1[2], "Autres",        "Frame28", twips(90, 570, 1425, 300),   {}, click(&S::Option1_Click, 2)},
            {"Option1(3)", Option1[3], "Ivrène",        "Frame28", twips(1575, 570, 1500, 300), {}, click(&S::Option1_Click, 3)},
            {"txtdepd",    txtdepd,    "",              "",        loose(), {.hidden = true}},
            {"txtdepa",    txtdepa,    "",              "",        loose(), {.hidden = true}},
        });
        // clang-format on
    }
    // The depot picker of the departure "Autres", and the customer grid, on the note face.
    for (ui::DataGrid* g : {DBGrid1, DBGrid9}) {
        // As children of Frame100 the two grids disappear with the note face. The five headings
        // follow the column order of the depot query in Option5_Click, whose first column, the
        // code, is the one DBGrid1_DblClick reads.
        g->setParent(Frame100);
        g->setHeadings({QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Responsable"),
                        QStringLiteral("C.Postal"), QStringLiteral("Ville")});
        // This area lies over Frame1: it runs from 4200 to 10920 across and starts at 2550, while
        // Frame1 runs from 120 to 10920 and starts at 2550 as well. That is why Option5_Click
        // raises the picker after showing it.
        place(g, 4200, 2550, 6720, 2300);
        g->hide();
    }
    DBGrid1->setWindowTitle(QStringLiteral("DEPOT DE STOCKAGE"));
    // Where the notes' controls stand on the note face.
    place(Frame1, 120, 2550, 10800, 2700);
    place(Frame300, 120, 1980, 3150, 700);
    // The note's lines and the article list share one rectangle, so one has to be hidden when the
    // other is shown: cmdajout_l_Click swaps in the articles, closeEntry brings back the lines.
    for (ui::DataGrid* g : {DBGrid4, DBGrid2}) place(g, 120, 2760, 14160, 2370);
    Label3->setText(QStringLiteral("Référence Transfert"));
    place(Label3, 5400, 1620, 1850, 300);
    Txtfrn->setMaxLength(17);
    // Headings and fields come from the same table, so a column added to kListColumns reaches the
    // grid and applyList together. The selection of transferListSelection must then supply its
    // field.
    QStringList headings;
    for (const auto& [heading, field] : kListColumns) headings << QString::fromUtf8(heading);
    DBGrid3->setHeadings(headings);
    setGridCaption(DBGrid3, QStringLiteral("LES BONS DE TRANSFERTS"));
    DBGrid2->setWindowTitle(QStringLiteral("LES ARTICLES"));
    // Eight headings for the eight cells RefreshTransferLines puts in a row. Column 0 is the line
    // number that Cmdsupprime_l_Click reads back, so it must stay first.
    DBGrid4->setHeadings({QStringLiteral("Ligne"), QStringLiteral("Article"), QString(), QStringLiteral("désignation"),
                          QStringLiteral("Quantité"), QStringLiteral("P.Achat"), QStringLiteral("Dépôt Départ"),
                          QStringLiteral("Dépôt Arrivée")});
    hideUnusedControls();
    connectTransferHandlers();
}

// The engine's controls are hidden, not destroyed, because code of the engine may still hold the
// members. A widget hidden by its own call stays hidden when its parent frame is shown again, so
// switching faces does not bring these back.
void XA_trsges::hideUnusedControls() {
    const std::initializer_list<QWidget*> unused{
        Combo10, Image1, Image2, Label36, Selfac, Label28, selmontht, Label29, selmontttc, cmdsupprime,
        cmdtransfert1, cmdtransfert2, cmdtransec1, cmdtransec2, lblsolcpt, montant_sold, lblrelance, txtmemo_clt,
        lbltitre1, Option100[2], Label2, Txtrep, Combo16, txtliv5, Frame29, Label13, Combo4, lblht, Label27,
        Txtnumbl, Frame6, Frame13, Frame21, Frame22, Frame30, DBGrid13, DBGrid5, DBGrid17, cmdtypcde, Frame9, mskcdat,
        txtmemoc, DBGrid11, Frame15, Frame14, Frame20, Frame8, Frame31, Frame23, cmdconsig, Frame16, Txtuni,
        Txtnbre, Txtori, Label41, Label47, Txtpx, Txtremx, Txtpv, Txtht, Txtpa, txtttc};
    for (QWidget* w : unused) w->hide();
    // These labels are reached by object name instead of a member; a name that is not found is
    // skipped.
    for (const char* name : {"Label70", "Label76", "Label77", "Label9_l", "Label10_l", "Label11_l", "Label12_l",
                             "Label13_l", "Label14_l"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name))) w->hide();
    mnuTransfertBL->setVisible(false);
}

// The notes' handlers on the rows of the engine's table, which keeps none of
// its own for them.
void XA_trsges::connectTransferHandlers() {
    using namespace ui::layout;
    using S = XA_trsges;
    // clang-format off
    wireRows(table(), {
        {"Option1(0)",    click(&S::Option2_Click, 0)},
        {"Option1(1)",    click(&S::Option2_Click, 1)},
        {"Option1(2)",    click(&S::Option2_Click, 2)},
        {"Option1(3)",    click(&S::Option2_Click, 3)},
        {"Option5(0)",    click(&S::Option5_Click, 0)},
        {"Option5(1)",    click(&S::Option5_Click, 1)},
        {"Option5(2)",    click(&S::Option5_Click, 2)},
        {"Option5(3)",    click(&S::Option5_Click, 3)},
        {"Option100(0)",  click(&S::Option100_Click, 0)},
        {"Option100(1)",  click(&S::Option100_Click, 1)},
        {"Combo1",        {click(&S::Combo1_LostFocus), lostFocus(&S::Combo1_LostFocus)}},
        {"selclt",        change(&S::selclt_Change)},
        {"selnom",        change(&S::selnom_Change)},
        {"DBGrid3",       {headClick(&S::DBGrid3_HeadClick), dblClick(&S::DBGrid3_DblClick)}},
        {"cmdedit",       click(&S::cmdedit_Click)},
        {"cmdajout1",     click(&S::StartNewTransferNote)},
        {"cmdajout2",     click(&S::StartNewTransferNote)},
        {"DBGrid1",       dblClick(&S::DBGrid1_DblClick)},
        {"Txtcde",        lostFocus(&S::Txtcde_LostFocus)},
        {"Txtnom",        change(&S::Txtnom_Change)},
        {"Combo1b",       {click(&S::Combo1b_LostFocus), lostFocus(&S::Combo1b_LostFocus)}},
        {"cmdajout_l",    click(&S::cmdajout_l_Click)},
        {"Txtart",        {change(&S::Txtart_Change), lostFocus(&S::Txtart_LostFocus)}},
        {"Txtcok",        lostFocus(&S::Txtcok_LostFocus)},
        {"Txtqtel",       lostFocus(&S::Txtqtel_LostFocus)},
        {"DBGrid2",       {dblClick(&S::DBGrid2_DblClick), headClick(&S::DBGrid2_HeadClick)}},
        {"cmdvalide_l",   click(&S::cmdvalide_l_Click)},
        {"cmdannul_l",    click(&S::cmdannul_l_Click)},
        {"Cmdsupprime_l", click(&S::Cmdsupprime_l_Click)},
    }, this);
    // clang-format on
}

// ================================================================ list

void XA_trsges::Form_Load() {
    // The mode is "CRE" here and becomes "MAJ" when OpenTransferNote opens a stored note.
    setDocumentMode(QStringLiteral("CRE"));
    profile_ = &screenProfile();
    guarded([this] {
        // Db1 holds the customers and articles, Db2 the transfer notes. Both are opened before
        // anything is filled: the customer combo queries Db1, and RefreshTransferList returns
        // without doing anything while Db2 is null.
        Db1 = db::Database::open(dataFile(QStringLiteral("zendaro.mdb")));
        Db2 = db::Database::open(dataFile(QStringLiteral("bontrs.mdb")));
        fillCustomerCombo();
        setAdding(false);
        setChanging(false);
        ui::setMousePointer(ui::vbDefault);
        // Combo1b, the list of customers found by name, appears when the arrival depot is set to
        // "Autres" in Option1_Click.
        Combo1b->hide();
        Txtnom->setEnabled(false);
        Txtcde->setEnabled(false);
        DBGrid1->hide();
        // The depot ranges are offered where the list is filtered by depot.
        Frame7->setVisible(profile().depotFilter);
        // The list starts on "Tous". The refresh is called outright, so it does not depend on
        // whether setting the option raises a click.
        Option2[3]->setValue(true);
        RefreshTransferList();
    });
}

// A row reads "code # name # town", for example "000123 # DEPOT SUD # LYON". Other methods take
// the first six characters as the code, so the code must stay at the start of the row text, and
// the leading row must begin with kAllCustomers in the same way.
void XA_trsges::fillCustomerCombo() {
    if (!customers_) customers_ = new ui::QueryModel(this);
    customers_->setLeadingRows({kAllCustomers + QStringLiteral(" # Tous les clients")});
    customers_->setRowText([](const ui::QueryModel::Row& r) {
        return r.text(QStringLiteral("clt_cod")) + QStringLiteral(" # ") + r.text(QStringLiteral("clt_nom")) +
               QStringLiteral(" # ") + r.text(QStringLiteral("clt_vil"));
    });
    customers_->setQuery(Db1, QStringLiteral("select clt_cod, clt_nom, clt_vil from strclient order by clt_cod"), {},
                         {QStringLiteral("clt_cod"), QStringLiteral("clt_nom"), QStringLiteral("clt_vil")});
    // With signals blocked, loading the rows and selecting the first one does not set off the
    // combo's handler and a rebuild of the list in the middle of the load.
    Combo1->blockSignals(true);
    Combo1->setListModel(customers_);
    Combo1->setListIndex(0);
    Combo1->blockSignals(false);
    // The 1 stands for the "Tous les clients" row, which the query does not return.
    nbre_combo1 = 1 + customers_->knownQueryRows();
}

namespace {
// The transfer-note list's columns, before its conditions.
QString transferListSelection() {
    // The two empty strings give the grid's blank columns something to show; their aliases make
    // them ordinary fields of the result. No condition is included, so a caller adds its own
    // "where" and puts the matching values in req_params3.
    return QStringLiteral("select fac_no, fac_fdat, fac_cde, fac_nom, '' b1, '' b2, fac_depd, fac_depa, fac_datf"
                          " from strfacent");
}
} // namespace

void XA_trsges::RefreshTransferList() {
    // While the note face is up, a change in a filter must not rebuild the list, because the last
    // step here switches back to the list face. Callers that leave a note therefore hide Frame100
    // first.
    if (!Frame100->isHidden() || !Db2) return;
    // The code box mirrors the combo's row (what is typed in it is replaced);
    // this rebuild is the one its change would ask for.
    selclt->blockSignals(true);
    selclt->setText(Combo1->Text().left(6));
    selclt->blockSignals(false);
    // With no button set, the range falls back to 3, "Tous".
    int option = 3;
    for (int i = 0; i < 4; ++i)
        if (Option2[size_t(i)]->value()) option = i;
    // A list selection: the notes of the depot range chosen (and of one
    // customer below), in the list's columns.
    req_sql3 = transferListSelection() + QStringLiteral(" where fac_no >= ? and fac_no < ?");
    // The upper bound is excluded, so neighbouring ranges do not overlap: note 450000 fails "below
    // 450000" for option 0 and passes "from 450000" for option 2. The numbers are compared as
    // text, which follows their numeric order as long as they have six digits with leading zeros.
    req_params3 = {QString::fromLatin1(kRanges[size_t(option)].first),
                   QString::fromLatin1(kRanges[size_t(option)].second)};
    // The condition and its value are added together: the question marks of req_sql3 and the
    // entries of req_params3 must keep the same count and order.
    if (selclt->Text() != kAllCustomers) {
        req_sql3 += QStringLiteral(" and fac_cde = ?");
        req_params3 << selclt->Text();
    }
    applyList(QStringLiteral(" order by fac_no DESC"));
    DBGrid2->hide();
    showFace(false);
}

// req_sql3 stays without an order so that a click on a heading can sort the same selection again
// with the same parameters. The complete statement goes to req_sql.
void XA_trsges::applyList(const QString& order) {
    req_sql = req_sql3 + order;
    if (!transferList_) transferList_ = new ui::QueryModel(this);
    QStringList fields;
    // A blank column has no field of its own, so both are read from the empty alias b1. The field
    // list keeps nine entries, in line with the nine headings.
    for (const auto& [heading, field] : kListColumns)
        fields << (QString::fromLatin1(field).isEmpty() ? QStringLiteral("b1") : QString::fromLatin1(field));
    transferList_->setQuery(Db2, req_sql, req_params3, fields);
    DBGrid3->setModel(transferList_);
}

// Exactly one of the two faces is shown: Frame100 for a note, Frame200 with DBGrid3 for the list.
// RefreshTransferList and Form_Unload look at Frame100 to know which one is up.
void XA_trsges::showFace(bool note) {
    Frame100->setVisible(note);
    Frame200->setVisible(!note);
    DBGrid3->setVisible(!note);
}

// The index is not needed, as the refresh reads the option buttons itself.
void XA_trsges::Option2_Click(int) { RefreshTransferList(); }
void XA_trsges::Combo1_LostFocus() { RefreshTransferList(); }
void XA_trsges::selclt_Change() { RefreshTransferList(); }

// The first customer, in the combo's order, whose name begins with the text
// typed, letter case ignored.
void XA_trsges::selnom_Change() {
    if (!Db1) return;
    // Comparing a leading piece of the name, instead of using a pattern, keeps "%" and "_" as
    // ordinary characters. The coalesce makes a null name count as empty. Empty text matches every
    // customer, so the first one by code is then taken.
    const auto row = db::firstRow(*Db1,
                                  QStringLiteral("select clt_cod, clt_nom, clt_vil from strclient"
                                                 " where substr(coalesce(clt_nom, ''), 1, ?) = ? collate nocase order by clt_cod"),
                                  {int(selnom->Text().size()), selnom->Text()});
    if (row)
        Combo1->setText((*row)[0].toString() + QStringLiteral(" # ") + (*row)[1].toString() + QStringLiteral(" # ") +
                        (*row)[2].toString());
    const QString code = Combo1->Text().left(6);
    // Writing the code box sets off selclt_Change, which rebuilds the list. When nothing was found
    // the combo keeps its row, the code is normally unchanged and the list is left alone.
    if (code != selclt->Text()) selclt->setText(code);
}

// The two blank columns have no field to sort on and are ignored, as is a click before a selection
// exists. The sort is ascending and replaces the descending order by number of a fresh list;
// conditions and parameters stay as they were.
void XA_trsges::DBGrid3_HeadClick(int col) {
    if (col < 0 || col >= int(kListColumns.size()) || QString::fromLatin1(kListColumns[size_t(col)].second).isEmpty())
        return;
    if (req_sql3.isEmpty()) return;
    applyList(QStringLiteral(" order by ") + QString::fromLatin1(kListColumns[size_t(col)].second));
}

// Empty when no row is selected, which cmdedit_Click and OpenTransferNote take as nothing to do.
// The number is read from column 0, "fac_no".
QString XA_trsges::currentListNumber() const {
    const int r = DBGrid3->Row();
    if (r < 0 || r >= DBGrid3->rowCount()) return QString();
    return DBGrid3->cell(r, 0);
}

// The note is passed twice: in the global variables and in the request given to loadPrintForm.
// First and last number are the same, so the range holds this one note. The mode is set after the
// request is built, replacing whatever transferReprintRequest put there.
void XA_trsges::handToPrintForm(const QString& mode, const QString& number) {
    gl_num_doc = number;
    gl_num_deb = number;
    gl_num_fin = number;
    gl_mode_edt = mode;
    shell::PrintRequest r = transferReprintRequest(number, number);
    r.mode = mode;
    bool missing = false;
    loadPrintForm(QStringLiteral("VK_trsedt"), r, missing);
    if (missing) ui::MsgBox(shell::notAvailableText());
}

void XA_trsges::cmdedit_Click() {
    const QString number = currentListNumber();
    // "RED" marks a print asked for from the list; Form_Unload uses "EDT" when a note is closed.
    if (!number.isEmpty()) handToPrintForm(QStringLiteral("RED"), number);
}

// What closing the note face would throw away: a line being typed, or a new
// note whose header is not saved yet.
bool XA_trsges::entryPending() const {
    const bool lineTyped = !Frame5->isHidden() && !Txtart->Text().trimmed().isEmpty();
    // ajout_ alone is not enough, since cmdajout_l_Click also sets adding for a new line. opened
    // is empty until the header has been stored, which tells a new, unsaved note from a line added
    // to a saved one.
    const bool headerUnsaved = !opened && ajout_;
    return lineTyped || headerUnsaved;
}

// On the list face the screen closes normally. On the note face closing means going back to the
// list: cancel is set first, so every way out below, including a refusal or a failed save, keeps
// the screen loaded.
void XA_trsges::Form_Unload(bool& cancel) {
    if (Frame100->isHidden()) return;
    cancel = true;
    if (entryPending() &&
        ui::MsgBox(QStringLiteral("La saisie en cours n'est pas enregistrée. Voulez-vous l'abandonner ?"),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    // A note opened for change whose header was changed: saved, or dropped on request.
    if (modif_ && opened && Option100[0]->isChecked() && !(headerFromBoxes() == *opened) &&
        ui::MsgBox(QStringLiteral("Voulez-vous enregistrer les modifications de l'entête ?"),
                   ui::vbYesNo + ui::vbQuestion) == ui::vbYes &&
        !saveChangedHeader())
        return;
    // The number and its presence in the file are read before the list replaces the note. A new
    // note abandoned before its header was saved is normally not in the file, so nothing is
    // printed for it.
    const QString number = Txtno->Text();
    const bool stored = Db2 && data::documentExists(*Db2, number);
    showList();
    if (stored) handToPrintForm(QStringLiteral("EDT"), number);
}

// Frame100 has to be hidden before the refresh, which does nothing while the note face is up.
void XA_trsges::showList() {
    Frame5->hide();
    Frame100->hide();
    setAdding(false);
    setChanging(false);
    RefreshTransferList();
}

// ================================================================ header

void XA_trsges::selectDepot(std::array<ui::OptionButton*, 4>& group, const QString& code) {
    // Selecting a button from code can raise the same click as the user. The flag makes
    // Option1_Click and Option5_Click return at once, so the code held in txtdepd or txtdepa is
    // not overwritten: for "000123" the button becomes "Autres" and the box keeps "000123".
    settingDepots_ = true;
    group[size_t(depotOption(code))]->setValue(true);
    settingDepots_ = false;
}

void XA_trsges::setHeaderInputsEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Txtcde, Txtnom, Combo1b, Mskfdat}) w->setEnabled(on);
}

void XA_trsges::StartNewTransferNote() {
    // guarded gives false when the setup failed. A full number series leaves through a plain
    // return instead, which counts as success; the face has not been switched yet, so the list
    // simply stays.
    const bool started = guarded([this] {
        // The number is a proposal and nothing is reserved. addTransferNote may store the note
        // under another one, and CheckAndSaveTransferHeader then corrects Txtno.
        const std::optional<QString> number = stock::proposeTransferNumber(*Db2, gl_uti);
        if (!number) {
            ui::MsgBox(stock::kTransferSeriesFullText);
            return;
        }
        showFace(true);
        for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, Frame300, Frame5, DBGrid4, DBGrid2}) w->hide();
        // A new note always starts from the defaults of the user's depot.
        txtanccde.clear();
        // Changing must be off before ClearTransferHeader runs, because that method gives the
        // default depots and customer only to a note that is not opened for change.
        setChanging(false);
        setAdding(true);
        // An empty opened is what makes CheckAndSaveTransferHeader add a note instead of rewriting
        // one.
        opened.reset();
        storedWhenOpened.reset();
        ClearTransferHeader();
        Mskfdat->setText(vb::Format(vb::Date(), QStringLiteral("dd/mm/yyyy")));
        Txtno->setText(*number);
        Frame1->show();
        // Moving to the lines disables this button, so it is enabled again for the next note. The
        // handler is then called outright, to set up the header tab even if the button was already
        // selected.
        Option100[0]->setEnabled(true);
        Option100[0]->setValue(true);
        Option100_Click(0);
        // ClearTransferHeader has put the default customer's code in the box; this call looks it
        // up and fills in the name and addresses as if the user had left the box.
        Txtcde_LostFocus();
    });
    // A note that could not be set up is not left half made: back to the list.
    if (!started) showList();
}

void XA_trsges::ClearTransferHeader() {
    for (ui::TextBox* b : {Txtint, Txtnom, txtad1c, txtad2c, txtad3c, txtcpc, txtvilc, Txtad1, Txtad2, Txtad3, Txtcp,
                           Txtvil, Txtliv1, Txtliv2, Txtliv3, Txtliv4, Txtfrn}) {
        // Emptying Txtnom would otherwise start a customer search. Its handler lowers the flag
        // when it runs; if the box was already empty the handler may not run, so the flag is
        // lowered after the loop as well.
        aig_clt = b == Txtnom ? 1 : aig_clt;
        b->setText(QString());
    }
    aig_clt = 0;
    Mskfdat->setText(kEmptyDate);
    // For a stored note the caller fills in the depots and the customer from the file, so the
    // user's defaults must not replace them.
    if (modif_) return;
    const stock::TransferDefaults d = stock::transferDefaults(gl_uti);
    txtdepd->setText(d.departure);
    selectDepot(Option5, d.departure);
    Frame27->setTitle(QStringLiteral("Dépôt Départ: ") + txtdepd->Text());
    txtdepa->setText(d.arrival);
    selectDepot(Option1, d.arrival);
    Frame28->setTitle(QStringLiteral("Dépôt Arrivée: ") + txtdepa->Text());
    Txtcde->setText(d.customer);
}

// The list is narrowed to the chosen note before the header is examined, so a transferred note,
// which is refused for change, is still shown there alone. If the header cannot be found the
// method ends on the list face.
void XA_trsges::OpenTransferNote() {
    const QString number = currentListNumber();
    if (number.isEmpty()) return;
    guarded([&] {
        setDocumentMode(QStringLiteral("MAJ"));
        Txtno->setText(number);
        const std::optional<data::DocumentHeader> h = data::readDocumentHeader(*Db2, number);
        req_sql3 = transferListSelection() + QStringLiteral(" where fac_no = ?");
        req_params3 = {number};
        applyList(QString());
        if (!h) return;
        if (data::isStateLetter(h->mark, data::DocumentState::Transferred)) {
            ui::MsgBox(kTransferred);
            return;
        }
        // Set before ClearTransferHeader, which then empties the boxes without putting in the
        // default depots.
        setChanging(true);
        setAdding(false);
        showFace(true);
        for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, Frame300, Frame5, DBGrid2, DBGrid4}) w->hide();
        Frame1->show();
        ClearTransferHeader();
        // Raised so that filling in the stored name does not start a customer search, which could
        // replace the stored details with those of a customer card.
        aig_clt = 1;
        Txtcde->setText(h->customer);
        // Remembering the stored customer lets the user pass through the code box without the card
        // being read again over the addresses saved in the note.
        txtanccde = h->customer;
        Txtint->setText(h->contact);
        Txtnom->setText(h->name);
        aig_clt = 0;
        const std::pair<ui::TextBox*, QString> boxes[] = {
            {Txtad1, h->address1}, {Txtad2, h->address2}, {Txtad3, h->address3}, {Txtcp, h->postcode},
            {Txtvil, h->town}, {Txtliv1, h->delivery1}, {Txtliv2, h->delivery2}, {Txtliv3, h->delivery3},
            {Txtliv4, h->delivery4}, {Txtfrn, h->supplier}, {Txtnic, h->nic}, {txtad1c, h->billing1},
            {txtad2c, h->billing2}, {txtad3c, h->billing3}, {txtcpc, h->billingPostcode}, {txtvilc, h->billingTown},
            {txtdepd, h->departureDepot}, {txtdepa, h->arrivalDepot}};
        for (const auto& [box, value] : boxes) box->setText(value);
        // The order date stands in when the note has no valid date of its own.
        const QDate date = h->date.isValid() ? h->date : h->orderDate;
        Mskfdat->setText(date.isValid() ? data::dateText(date) : kEmptyDate);
        selectDepot(Option5, txtdepd->Text());
        Frame27->setTitle(QStringLiteral("Dépôt Départ: ") + txtdepd->Text());
        selectDepot(Option1, txtdepa->Text());
        Frame28->setTitle(QStringLiteral("Dépôt Arrivée: ") + txtdepa->Text());
        storedWhenOpened = h;
        // Two copies are kept. storedWhenOpened is the header exactly as read and serves to detect
        // a change made elsewhere. opened is what the boxes give back, and serves to detect a
        // change made by the user. If only the order date is valid, the boxes return it as both
        // dates: compared with the raw header, an untouched note would look changed. opened takes
        // h first because headerFromBoxes starts from it for the fields that have no box.
        opened = h;
        opened = headerFromBoxes();
        ui::setMousePointer(ui::vbDefault);
        Option100[0]->setEnabled(true);
        Option100[0]->setValue(true);
        Option100_Click(0);
    });
}

void XA_trsges::Option5_Click(int index) {
    if (settingDepots_) return;
    if (modif_) {   // the departure of a saved note does not change
        // The click has already moved the button, so it is put back on the depot held in txtdepd.
        selectDepot(Option5, txtdepd->Text());
        Frame27->setTitle(QStringLiteral("Dépôt : ") + txtdepd->Text());
        return;
    }
    if (!ajout_) return;
    if (index != 2) {
        txtdepd->setText(depotCode(index));
        Frame27->setTitle(QStringLiteral("Dépôt Départ: ") + txtdepd->Text());
        DBGrid1->hide();
        return;
    }
    // "Autres" empties the departure until a row of the picker is double-clicked. If the user
    // picks none, missingDepotText in CheckAndSaveTransferHeader is given the empty code and the
    // header is refused.
    txtdepd->setText(QString());
    Frame27->setTitle(QStringLiteral("Dépôt Départ: "));
    if (!depots_) depots_ = new ui::QueryModel(this);
    // Depots are chosen among the customer cards: the code picked is a clt_cod.
    depots_->setQuery(Db1, QStringLiteral("select clt_cod, clt_nom, clt_resp, clt_cp, clt_vil from strclient order by clt_cod"),
                      {}, {QStringLiteral("clt_cod"), QStringLiteral("clt_nom"), QStringLiteral("clt_resp"),
                           QStringLiteral("clt_cp"), QStringLiteral("clt_vil")});
    DBGrid1->setModel(depots_);
    DBGrid1->show();
    DBGrid1->raise();
}

// The button stays on "Autres"; txtdepd alone tells which depot was picked.
void XA_trsges::DBGrid1_DblClick() {
    const int r = DBGrid1->Row();
    if (r < 0 || r >= DBGrid1->rowCount()) return;
    txtdepd->setText(DBGrid1->cell(r, 0));
    Frame27->setTitle(QStringLiteral("Dépôt Départ: ") + txtdepd->Text());
    DBGrid1->hide();
}

// The arrival depot is also the note's customer, so choosing one fills in the whole header. A
// stored note puts its button back instead, as Option5_Click does for the departure.
void XA_trsges::Option1_Click(int index) {
    if (settingDepots_) return;
    if (modif_) {
        selectDepot(Option1, txtdepa->Text());
        Frame28->setTitle(QStringLiteral("Dépôt Arrivée: ") + txtdepa->Text());
        return;
    }
    if (!ajout_) return;
    if (index == 2) {
        // With "Autres" the arrival stays empty until a customer is found by name or code;
        // FillHeaderFromCustomer then writes it. The flag keeps the emptied name from starting a
        // search.
        txtdepa->setText(QString());
        aig_clt = 1;
        Txtnom->setText(QString());
        aig_clt = 0;
        Combo1b->show();
        Txtnom->setEnabled(true);
        Txtcde->setEnabled(true);
        return;
    }
    txtdepa->setText(depotCode(index));
    Txtcde->setText(depotCode(index));
    FillHeaderFromCustomer(depotCode(index));
}

void XA_trsges::Txtcde_LostFocus() {
    if (!Db1) return;
    QString code = Txtcde->Text().trimmed();
    // A code made of digits is padded to six: "123" becomes "000123". One with a letter, such as
    // "DEP049", is left as typed, and so is an empty box.
    bool digits = !code.isEmpty();
    for (QChar c : code) digits = digits && c.isDigit();
    if (digits) code = code.rightJustified(6, QLatin1Char('0'));
    Txtcde->setText(code);
    // An empty box is accepted here without a message; CheckAndSaveTransferHeader is the one that
    // requires a customer.
    if (code.isEmpty() || code == txtanccde) return;
    if (Db1->scalar(QStringLiteral("select count(*) from strclient where clt_cod = ?"), {code}).toInt() == 0) {
        ui::MsgBox(QStringLiteral("Client inconnu"));
        // On a new note this also puts the default depots and customer back, so the customer code
        // has to be emptied after it, not before.
        ClearTransferHeader();
        Txtcde->setText(QString());
        Txtcde->setFocus();
        return;
    }
    FillHeaderFromCustomer(code);
    if (Mskfdat->isEnabled()) Mskfdat->setFocus();
}

// A code with no card changes nothing. A card marked "FICHE SUPPRIMEE" in clt_resp is refused and
// the code box emptied, leaving the rest of the header as it was.
void XA_trsges::FillHeaderFromCustomer(const QString& code) {
    db::RecordsetPtr c = db::Recordset::open(Db1, QStringLiteral("select * from strclient where clt_cod = ?"), {code});
    if (c->eof()) return;
    if (c->text(QStringLiteral("clt_resp")) == QLatin1String("FICHE SUPPRIMEE")) {
        ui::MsgBox(QStringLiteral("Impossible cette fiche est supprimée"));
        Txtcde->setText(QString());
        return;
    }
    // Stops the name written below from starting a search, which could lead back into this method.
    aig_clt = 1;
    Txtcde->setText(c->text(QStringLiteral("clt_cod")));
    const std::pair<ui::TextBox*, const char*> fields[] = {
        {Txtint, "clt_int"},   {Txtnom, "clt_nom"},   {txtad1c, "clt_ad1"}, {txtad2c, "clt_ad2"},
        {txtad3c, "clt_ad3"},  {txtcpc, "clt_cp"},    {txtvilc, "clt_vil"}, {Txtad1, "clt_adf1"},
        {Txtad2, "clt_adf2"},  {Txtad3, "clt_adf3"},  {Txtcp, "clt_cpf"},   {Txtvil, "clt_vilf"},
        {Txtliv1, "clt_adl1"}, {Txtliv2, "clt_adl2"}, {Txtliv3, "clt_adl3"}, {Txtnic, "clt_nic"}};
    for (const auto& [box, field] : fields) {
        const QVariant v = c->value(QString::fromLatin1(field));
        // A null field leaves its box as it was; an empty but non-null one empties it.
        if (!v.isNull()) box->setText(v.toString());
    }
    const std::pair<ui::TextBox*, ui::TextBox*> invoicing[] = {
        {Txtad1, txtad1c}, {Txtad2, txtad2c}, {Txtad3, txtad3c}, {Txtcp, txtcpc}, {Txtvil, txtvilc}};
    // The customer's main address is copied only if all five invoicing boxes are empty. A single
    // filled one, even just the town, stops the copy, so two addresses are not mixed.
    bool none = true;
    for (const auto& [box, from] : invoicing) none = none && box->Text().isEmpty();
    if (none)
        for (const auto& [box, from] : invoicing) box->setText(from->Text());
    // Postcode and town of the delivery address share one box and are joined without a space.
    Txtliv4->setText(c->text(QStringLiteral("clt_cpl")) + c->text(QStringLiteral("clt_vill")));
    // The note's customer is its arrival depot; the choice stays on it.
    txtdepa->setText(Txtcde->Text());
    selectDepot(Option1, txtdepa->Text());
    Frame28->setTitle(QStringLiteral("Dépôt Arrivée: ") + txtdepa->Text());
    aig_clt = 0;
}

void XA_trsges::Txtnom_Change() {
    // The name was written by the program, not typed. The flag covers one change and is lowered
    // here, so the next change made by the user does search.
    if (aig_clt == 1) {
        aig_clt = 0;
        return;
    }
    if (!Db1 || !Txtnom->isEnabled()) return;
    const QString typed = Txtnom->Text().trimmed();
    // At most 500 names starting with the typed text are listed, in name order. Empty text matches
    // every customer, so the first 500 are then offered.
    db::RecordsetPtr rs = db::Recordset::open(
        Db1, QStringLiteral("select clt_cod, clt_nom from strclient where substr(coalesce(clt_nom, ''), 1, ?) = ? collate nocase"
                            " order by clt_nom limit 500"),
        {int(typed.size()), typed});
    // Signals stay blocked while the rows are replaced and the first one is shown, so a customer
    // is not chosen merely because the list was refilled.
    Combo1b->blockSignals(true);
    Combo1b->setListModel(nullptr);
    Combo1b->Clear();
    int n = 0;
    for (; !rs->eof(); rs->moveNext(), ++n) Combo1b->AddItem(rs->textAt(0) + QStringLiteral(" # ") + rs->textAt(1));
    if (Combo1b->ListCount() > 0) Combo1b->setText(Combo1b->List(0));
    Combo1b->blockSignals(false);
    // A single match is taken at once, as if the user had picked it. With several, the first is
    // shown in the combo but is not applied until the user clicks or leaves it.
    if (n == 1) Combo1b_LostFocus();
}

// A row begins with the customer code, and its first six characters go through Txtcde_LostFocus,
// so a choice by name gets the same checks as a typed code.
void XA_trsges::Combo1b_LostFocus() {
    const QString code = Combo1b->Text().left(6);
    if (code.isEmpty() || code == kAllCustomers) return;
    Txtcde->setText(code);
    Txtcde_LostFocus();
}

// The state of Option100[0] decides between header and lines; the index is ignored. Choosing the
// lines saves the header first, which is how a new note comes to exist before its first line.
void XA_trsges::Option100_Click(int) {
    DBGrid4->hide();
    if (Option100[0]->value()) {
        setHeaderInputsEnabled(true);
        Option100[0]->setEnabled(true);
        Option100[1]->setEnabled(true);
        Frame300->hide();
        Frame5->hide();
        DBGrid2->hide();
        Frame1->show();
        return;
    }
    // No line is entered under a number without its header: a refused
    // header keeps the header tab.
    if (!CheckAndSaveTransferHeader()) {
        // The button goes back to the header and the method runs once more. That second run takes
        // the header branch above, so it cannot come back here.
        Option100[0]->setValue(true);
        Option100_Click(0);
        return;
    }
    // From here the header is closed to changes: its boxes and its button are disabled until a
    // note is started or opened again.
    setHeaderInputsEnabled(false);
    Option100[0]->setEnabled(false);
    Frame1->hide();
    DBGrid1->hide();
    Frame300->show();
}

data::DocumentHeader XA_trsges::headerFromBoxes() const {
    // Starting from the opened header keeps the fields that have no box on this screen; a new note
    // starts from an empty one.
    data::DocumentHeader h = opened.value_or(data::DocumentHeader{});
    h.number = Txtno->Text();
    h.customer = Txtcde->Text();
    h.contact = Txtint->Text();
    h.name = Txtnom->Text();
    h.address1 = Txtad1->Text();
    h.address2 = Txtad2->Text();
    h.address3 = Txtad3->Text();
    h.postcode = Txtcp->Text();
    h.town = Txtvil->Text();
    h.delivery1 = Txtliv1->Text();
    h.delivery2 = Txtliv2->Text();
    h.delivery3 = Txtliv3->Text();
    h.delivery4 = Txtliv4->Text();
    h.billing1 = txtad1c->Text();
    h.billing2 = txtad2c->Text();
    h.billing3 = txtad3c->Text();
    h.billingPostcode = txtcpc->Text();
    h.billingTown = txtvilc->Text();
    h.supplier = Txtfrn->Text();
    h.nic = Txtnic->Text();
    h.departureDepot = txtdepd->Text();
    h.arrivalDepot = txtdepa->Text();
    const QDate d = data::dateFromText(Mskfdat->Text());
    // The screen has one date box and the same value goes to both dates. Text that is not a date
    // gives an invalid date, which CheckAndSaveTransferHeader refuses before a save from the
    // header tab.
    h.date = d;
    h.orderDate = d;
    return h;
}

// The header of a note opened for change, rewritten when the user changed
// it and only over the header as it was read.
bool XA_trsges::saveChangedHeader() {
    const data::DocumentHeader h = headerFromBoxes();
    if (!opened || h == *opened) return true;
    // The reading, the comparison and the write belong to one transaction. If the stored header no
    // longer equals the one first read, or has gone, the user is told the data changed and nothing
    // is written.
    db::Transaction tx(*Db2);
    const std::optional<data::DocumentHeader> stored = data::readDocumentHeader(*Db2, h.number);
    if (!stored || !storedWhenOpened || !(*stored == *storedWhenOpened)) {
        ui::MsgBox(db::errorText(db::errDataChanged));
        return false;
    }
    // kHeaderColumns limits what is rewritten. The departure and arrival depots are not in it, so
    // the stored ones stay as they were when the note was created.
    data::writeDocumentHeader(*Db2, h, QStringLiteral("main"), kHeaderColumns);
    // Read again after the write, so that a later save compares with what the file now holds
    // instead of the header from before this change.
    storedWhenOpened = data::readDocumentHeader(*Db2, h.number);
    tx.commit();
    opened = h;
    return true;
}

bool XA_trsges::CheckAndSaveTransferHeader() {
    // Two empty codes are also equal and stop here, before the check for a missing depot.
    if (txtdepd->Text() == txtdepa->Text()) {
        ui::MsgBox(QStringLiteral("Dépôt Départ = dépôt Arrivée !!! "));
        return false;
    }
    // A note without one of its depots would take its lines' stock out of,
    // or into, a depot that nobody has.
    if (const QString refusal = stock::missingDepotText(txtdepd->Text(), txtdepa->Text()); !refusal.isEmpty()) {
        ui::MsgBox(refusal);
        return false;
    }
    // Gives back false so that a check can refuse and leave in one return statement. The pointer
    // is reset before the messages are shown.
    const auto refuse = [](const QString& text) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(text);
        ui::MsgBox(kAbandoned);
        return false;
    };
    ui::setMousePointer(ui::vbHourglass);
    if (Txtcde->Text().isEmpty()) return refuse(QStringLiteral("N° Client obligatoire"));
    // A note opened for change must still be there; the number of a new one
    // taken meanwhile by another workstation is replaced in the write.
    if (opened && !data::documentExists(*Db2, Txtno->Text()))
        return refuse(QStringLiteral("ce bon n'existe pas"));
    if (Mskfdat->Text() == kEmptyDate || Mskfdat->Text().trimmed().isEmpty())
        return refuse(QStringLiteral("date obligatoire"));
    if (!data::dateFromText(Mskfdat->Text()).isValid()) return refuse(QStringLiteral("date non valide"));
    // guarded also succeeds when its body returns early, for instance on a full series or a
    // refused change. saved is set at the very end of the body, so it is true only if the header
    // went through.
    bool saved = false;
    guarded([&] {
        if (!opened) {
            const stock::NoteSaveResult r = stock::addTransferNote(gl_chemin, headerFromBoxes(), gl_uti);
            if (r.status == stock::NoteSave::SeriesFull) {
                ui::setMousePointer(ui::vbDefault);
                ui::MsgBox(stock::kTransferSeriesFullText);
                return;
            }
            // The stored number wins: the lines are saved and read under Txtno, so the box must
            // show the number the note really received.
            if (r.number != Txtno->Text()) {
                ui::MsgBox(QStringLiteral("ce bon existe déjà : le bon est enregistré sous le N° ") + r.number);
                Txtno->setText(r.number);
            }
            // Reading the header back turns the new note into an opened one. entryPending no
            // longer counts it as unsaved, and a later check does not add it a second time.
            opened = data::readDocumentHeader(*Db2, r.number);
            storedWhenOpened = opened;
        } else if (!saveChangedHeader()) {
            return;
        }
        saved = true;
    });
    ui::setMousePointer(ui::vbDefault);
    if (!saved) return false;
    setChanging(false);
    RefreshTransferLines();
    return true;
}

void XA_trsges::RefreshTransferLines() {
    if (!Db2) return;
    std::vector<QStringList> rows;
    // shownLines_ keeps the lines in the order of the grid's rows, so a row index serves for both.
    // Cmdsupprime_l_Click relies on this to know what the user saw.
    shownLines_ = data::readDocumentLines(*Db2, Txtno->Text());
    for (const data::DocumentLine& l : shownLines_)
        rows.push_back({l.line, l.article, l.colour, l.label, boxText(l.quantity),
                        l.costPrice.isZero() ? QString() : vb::Format(l.costPrice, QStringLiteral("0.00")),
                        l.sendingDepot, l.receivingDepot});
    DBGrid4->setRows(rows);
    DBGrid4->show();
}

// ================================================================ lines

void XA_trsges::showArticles(const QString& where, const QVariantList& params, const QString& order) {
    // The condition and its parameters are kept so that DBGrid2_HeadClick can run the same search
    // again in another order.
    articleWhere_ = where;
    articleParams_ = params;
    req_sql2 = QStringLiteral("select ") + kArticleFields.join(QStringLiteral(", ")) +
               QStringLiteral(" from strarticle where ") + where;
    req_sql = req_sql2 + order;
    if (!articles_) articles_ = new ui::QueryModel(this);
    articles_->setQuery(Db1, req_sql, params, kArticleFields);
    DBGrid2->setModel(articles_);
}

void XA_trsges::cmdajout_l_Click() {
    RefreshTransferLines();
    // This line number is not reserved. Another workstation may take it before the validation,
    // which storeTransferLine reports as LineExists.
    Txtlg->setText(stock::nextTransferLine(*Db2, Txtno->Text()));
    Txtlg->show();
    setAdding(true);
    setChanging(false);
    // Keeps the emptied reference from starting an article search. The full list is loaded below
    // instead.
    aig_clt = 1;
    Txtart->setText(QString());
    aig_clt = 0;
    Txtcok->setText(QStringLiteral("000"));
    for (ui::TextBox* b : {Txtlib, Txtlibs, Txtqtel}) b->setText(QString());
    txtmemo->setText(QString());
    // The previous entry may have been a "TX" line, which hides the quantity box.
    Txtqtel->show();
    Frame5->show();
    Frame7_l->show();
    Frame12->hide();
    showArticles(QStringLiteral("drt_art = 'N'"), {}, QStringLiteral(" order by ref_art, col_art"));
    // The refresh at the top has just shown the note's lines, and the article list takes their
    // place.
    DBGrid4->hide();
    DBGrid2->show();
    Frame300->show();
    aig_clt = 0;
    Txtart->setFocus();
}

void XA_trsges::Txtart_Change() {
    if (aig_clt == 1) {
        aig_clt = 0;
        return;
    }
    if (!Db1 || Frame5->isHidden()) return;
    const QString typed = Txtart->Text().trimmed();
    const QString where = QStringLiteral("drt_art = 'N' and substr(ref_art, 1, ?) = ? collate nocase");
    const QVariantList params{int(typed.size()), typed};
    showArticles(where, params, QStringLiteral(" order by ref_art, col_art"));
    // Two rows are enough to tell none, one or several. If "AB" begins both "AB1" and "AB2" the
    // count is 2 and the list stays open; typing "AB1" may leave one row, which is picked without
    // waiting for the end of the entry. The same reference in two colours counts as two.
    db::RecordsetPtr found = db::Recordset::open(
        Db1, QStringLiteral("select ref_art, col_art from strarticle where ") + where + QStringLiteral(" limit 2"), params);
    int n = 0;
    QString ref, col;
    for (; !found->eof(); found->moveNext(), ++n) {
        ref = found->textAt(0);
        col = found->textAt(1);
    }
    if (n == 1) {
        DBGrid2->hide();
        pickArticle(ref, col);
    } else if (n > 1) {
        DBGrid2->show();
    }
}

// Reference and colour are put in capitals before the article is looked up with them. The flag
// keeps the reference written here from starting the search that may have called this method.
void XA_trsges::pickArticle(const QString& ref, const QString& col) {
    aig_clt = 1;
    Txtart->setText(ref.toUpper());
    aig_clt = 0;
    Txtcok->setText(col.toUpper());
    DBGrid2->hide();
    Frame12->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Txtart, Txtcok, Txtlib, Txtlibs, Txtqtel}) w->show();
    const auto a = db::firstRow(*Db1, QStringLiteral("select lib_art, memo_art from strarticle where ref_art = ? and col_art = ?"),
                                {Txtart->Text(), Txtcok->Text()});
    if (a && !(*a)[0].isNull()) Txtlib->setText((*a)[0].toString());
    // This colour marks an article with a longer text: its memo is loaded and the text frame
    // opened. Any other colour goes straight to the label.
    if (Txtcok->Text() == kTextLineColour) {
        if (a && !(*a)[1].isNull()) txtmemo->setText((*a)[1].toString());
        Frame12->show();
        txtmemo->setFocus();
    } else {
        Txtlib->setFocus();
    }
}

void XA_trsges::DBGrid2_DblClick() {
    const int r = DBGrid2->Row();
    if (r < 0 || r >= DBGrid2->rowCount()) return;
    // Columns 0 and 1 are ref_art and col_art, the first two entries of kArticleFields.
    pickArticle(DBGrid2->cell(r, 0), DBGrid2->cell(r, 1));
}

void XA_trsges::DBGrid2_HeadClick(int col) {
    if (col < 0 || col >= kArticleFields.size() || articleWhere_.isEmpty()) return;
    showArticles(articleWhere_, articleParams_, QStringLiteral(" order by ") + kArticleFields[col]);
}

void XA_trsges::Txtart_LostFocus() {
    const QString upper = Txtart->Text().toUpper();
    if (upper != Txtart->Text()) {
        aig_clt = 1;
        Txtart->setText(upper);
        aig_clt = 0;
    }
    // "TX" stands for a line of text without an article. It has no quantity, so that box is
    // hidden; closeEntry shows it again.
    if (upper == QLatin1String("TX")) {
        Txtqtel->hide();
        Txtlib->setFocus();
    }
}

void XA_trsges::Txtcok_LostFocus() {
    if (Frame5->isHidden()) return;
    if (Txtart->Text().isEmpty()) {
        Txtart->setFocus();
        return;
    }
    // The flag is raised only if putting the reference in capitals will really change the box; it
    // is lowered right after, so it cannot swallow the user's next keystroke.
    aig_clt = Txtart->Text() != Txtart->Text().toUpper() ? 1 : 0;
    Txtart->setText(Txtart->Text().toUpper());
    aig_clt = 0;
    Txtcok->setText(Txtcok->Text().toUpper());
    if (Txtart->Text() == QLatin1String("TX")) return;
    const auto a = db::firstRow(*Db1,
                                QStringLiteral("select lib_art, memo_art from strarticle where drt_art = 'N'"
                                               " and ref_art = ? and col_art = ?"),
                                {Txtart->Text(), Txtcok->Text()});
    if (!a) {
        ui::MsgBox(QStringLiteral("Article inconnu"));
        // The flag is down here, so emptying the reference runs the search on empty text and
        // offers the articles again.
        Txtart->setText(QString());
        Txtcok->setText(QStringLiteral("000"));
        Txtart->setFocus();
        return;
    }
    if (!(*a)[0].isNull()) Txtlib->setText((*a)[0].toString());
    if (Txtcok->Text() == kTextLineColour) {
        if (!(*a)[1].isNull()) txtmemo->setText((*a)[1].toString());
        Frame12->show();
    }
}

void XA_trsges::Txtqtel_LostFocus() {
    if (Frame5->isHidden()) return;
    // A blank quantity becomes 0, which is accepted after a warning. A refused number only brings
    // the user back to the box; its message comes at the validation.
    if (Txtqtel->Text().trimmed().isEmpty()) Txtqtel->setText(QStringLiteral("0"));
    const NumberReading q = readNumberBox(Txtqtel->Text(), kQuantityBox);
    if (!q.accepted()) {   // said at the validation
        Txtqtel->setFocus();
        return;
    }
    if (q.value == 0) ui::MsgBox(QStringLiteral("attention !! Quantité nulle"));
}

// Shared by the end of a line entry, its cancellation and a deletion. The lines are read again
// from the file, so the grid shows what is stored and not what was typed.
void XA_trsges::closeEntry() {
    Frame5->hide();
    DBGrid2->hide();
    Txtqtel->show();
    RefreshTransferLines();
    Frame300->show();
}

void XA_trsges::cmdvalide_l_Click() {
    ui::setMousePointer(ui::vbHourglass);
    if (Txtart->Text().trimmed().isEmpty()) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QStringLiteral("la référence est obligatoire"));
        return;
    }
    const std::optional<QString> lg = typedLineBox();
    if (!lg) return;
    const bool textLine = Txtart->Text().trimmed().toUpper() == QLatin1String("TX");
    // The article is checked again: a reference typed and validated without
    // leaving its colour box would otherwise move the stock of an article
    // that the file does not hold.
    if (!textLine && Db1 &&
        !db::firstRow(*Db1, QStringLiteral("select 1 from strarticle where drt_art = 'N' and ref_art = ? and col_art = ?"),
                      {Txtart->Text().toUpper(), Txtcok->Text().toUpper()})) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QStringLiteral("Article inconnu"));
        Txtart->setFocus();
        return;
    }
    // Either sign, within what the depot rows give back exactly.
    const NumberReading q = textLine ? NumberReading{} : readNumberBox(Txtqtel->Text(), kQuantityBox);
    if (!q.accepted()) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(q.refusal);
        Txtqtel->setFocus();
        return;
    }
    // This starting value is not acted on: if the store fails, done is false and the method
    // returns before the switch.
    stock::LineStore outcome = stock::LineStore::NoteMissing;
    const bool done = guarded([&] {
        outcome = stock::storeTransferLine(
            gl_chemin, {Txtno->Text(), *lg, Txtart->Text(), Txtcok->Text(), Txtlib->Text(), Txtlibs->Text(), q.value});
    });
    ui::setMousePointer(ui::vbDefault);
    if (!done) return;   // reported; the entry stays as typed
    switch (outcome) {
    case stock::LineStore::Stored: setChanging(false); break;
    case stock::LineStore::LineExists:
        ui::MsgBox(kLineExistsText);
        ui::MsgBox(kAbandoned);
        break;
    case stock::LineStore::NoteMissing: ui::MsgBox(QStringLiteral("ce bon n'existe pas")); break;
    case stock::LineStore::NoteTransferred: ui::MsgBox(kTransferred); break;
    case stock::LineStore::DepotMissing:
        ui::MsgBox(stock::missingDepotText(QString(), QString()) + QStringLiteral("\nLa ligne n'est pas enregistrée."));
        break;
    case stock::LineStore::QuantityOutOfRange:
        ui::MsgBox(QStringLiteral("La quantité est hors des limites : la ligne n'est pas enregistrée."));
        // The one outcome that keeps the entry open, so the quantity can be corrected. The others
        // fall through to closeEntry, which leaves the typed line behind and shows the stored
        // ones.
        return;
    }
    closeEntry();
}

void XA_trsges::cmdannul_l_Click() { closeEntry(); }

void XA_trsges::Cmdsupprime_l_Click() {
    setChanging(false);
    setAdding(false);
    const int r = DBGrid4->Row();
    // The grid is hidden while a line is being entered, so a deletion needs the list of lines on
    // screen and a row selected in it.
    if (DBGrid4->isHidden() || r < 0 || r >= DBGrid4->rowCount()) return;
    const QString lg = DBGrid4->cell(r, 0);
    // The line as the list shows it: another workstation may have deleted
    // it and given its number to a line of its own since.
    std::optional<stock::ShownTransferLine> shown;
    // The row index is trusted only if the remembered line bears the number shown in the grid;
    // otherwise shown stays empty. Article, colour and quantity let the deletion recognise the
    // line the user meant.
    if (size_t(r) < shownLines_.size() && shownLines_[size_t(r)].line == lg)
        shown = stock::ShownTransferLine{shownLines_[size_t(r)].article, shownLines_[size_t(r)].colour,
                                         shownLines_[size_t(r)].quantity};
    Txtlg->setText(lg);
    if (ui::MsgBox(QStringLiteral("êtes-vous sûr de vouloir supprimer cette ligne ?"), ui::vbYesNo + ui::vbQuestion) ==
        ui::vbYes) {
        guarded([&] {
            switch (stock::deleteTransferLine(gl_chemin, Txtno->Text(), lg, shown)) {
            case stock::NoteDeletion::Deleted: break;
            case stock::NoteDeletion::NotFound: ui::MsgBox(kLineGoneText); break;
            case stock::NoteDeletion::Transferred: ui::MsgBox(kTransferred); break;
            case stock::NoteDeletion::DeletedDepotsUnchanged: ui::MsgBox(kDepotsUnchangedText); break;
            }
        });
    }
    ui::setMousePointer(ui::vbDefault);
    // Runs whatever the answer or the result, so a line already deleted elsewhere also leaves the
    // grid.
    closeEntry();
}

void XA_trsges::DeleteTransferNote() {
    guarded([this] {
        // The state is checked before the question, so the user is not asked to confirm a deletion
        // that would be refused. The deletion can still report Transferred, since the note may
        // have changed while the question was open.
        const std::optional<data::HeaderMarks> mark = data::headerMarks(*Db2, Txtno->Text());
        if (mark && data::isStateLetter(mark->mark, data::DocumentState::Transferred)) {
            ui::MsgBox(kTransferred);
            return;
        }
        if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer ce Document? "), ui::vbYesNo + ui::vbQuestion) !=
            ui::vbYes)
            return;
        ui::setMousePointer(ui::vbHourglass);
        const stock::NoteDeletion d = stock::deleteTransferNote(gl_chemin, Txtno->Text());
        if (d == stock::NoteDeletion::Transferred) ui::MsgBox(kTransferred);
        if (d == stock::NoteDeletion::DeletedDepotsUnchanged) ui::MsgBox(kDepotsUnchangedText);
        ui::setMousePointer(ui::vbDefault);
        // Reads the lines again under the same number, so those that were deleted leave the grid.
        RefreshTransferLines();
    });
}

#include "moc_XA_trsges.cpp"
