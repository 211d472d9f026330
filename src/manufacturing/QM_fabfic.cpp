// Manufacturing sheet: the window, its load, the header, the choice of an
// article or a sheet, the head row, the deletion of a sheet and its print.
#include "manufacturing/QM_fabfic.h"

#include "data/numberboxes.h"
#include "manufacturing/sheet_print.h"
#include "platform/print/report.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/guarded.h"
#include "shell/modulimp.h"
#include "shell/requests.h"

#include <QDate>

using namespace manufacturing;

namespace manufacturing {
// The clause starts with a space so it can follow a select directly. tri2 to tri4 go through val()
// to compare as numbers, 9 before 10, where text order would put 10 first.
QString articleOrder() {
    return shell::edition().articles.manufacturing ? QStringLiteral(" order by tri1,val(tri2),val(tri3),val(tri4)")
                                                   : QStringLiteral(" Order by ref_art,col_art");
}
} // namespace manufacturing

namespace {
// Each field list here pairs by position with the heading list below it, nine and nine for the
// lines. A column added, dropped or moved in one must change in the other, or the captions slide
// over the wrong data.
const QStringList kLineFields{"fab_typ", "fab_mat", "fab_fou", "fab_pres", "fab_lib", "fab_qte", "fab_coutm", "fab_tps",
                              "fab_coutp"};
const QStringList kLineHeadings{"Type", "Matiere", "Fournis", "prestation", "Libellé", "Qté %", "Cout Matière", "temps",
                                "Cout Prestation"};
// fab_ref and fab_col must stay first: DBGrid5_DblClick takes the chosen sheet's key from cells 0
// and 1 of the row.
const QStringList kSheetFields{"fab_ref", "fab_col", "fab_typ", "fab_uni", "fab_mini", "fab_mat", "fab_fou",
                               "fab_pres", "fab_lib", "fab_qte", "fab_coutm", "fab_tps", "fab_coutp"};
const QStringList kSheetHeadings{"Référence", "", "Type", "Unité Fab", "Mini à Fab", "Matiere", "Fournis", "prestation",
                                 "Libellé", "Qté %", "Cout Matière", "temps", "Cout Prestation"};
// Two handlers depend on this order. DBGrid3_DblClick reads the key from columns 0 and 1, and
// DBGrid3_HeadClick uses the clicked column number as an index here to find the field to sort on.
const QStringList kArticleFields{"ref_art", "col_art", "fam_art", "sfam_art", "lib_art", "frn_art", "cpt_art",
                                 "cpte_art"};
const QStringList kArticleHeadings{"Référence", "", "famille", "s/famille", "libellé", "", " compte", " C/Export"};
const QStringList kMaterialFields{"ref_art", "lib_art", "dpr_eur", "ori_art"};
const QStringList kMaterialHeadings{"Référence", "Désignation", "P.Unitaire", "Fournisseur"};
const QStringList kPresFields{"pres_ref", "pres_lib", "pres_ch"};
const QStringList kPresHeadings{"Référence", "Désignation", "Cout horaire"};

// The article query without filter or order. It is kept that way in req_sql3 so that each display
// can add its own order clause without stacking a second one on top.
masters::SqlQuery allArticles() { return {QStringLiteral("select * from strarticle"), {}}; }

// A quantity of the head row as the sheet stores it: whole numbers as "##0"
// shows them, a fraction with its decimals ("3,5"), never rounded.
QString headQuantityText(double v) { return vb::Format(v, QStringLiteral("General Number")); }
} // namespace

// The table gives each control its key, caption, parent and place, and binds its handlers. What
// stands after build() needs the controls to exist: the number rules, the time mask, and the first
// record of what the quantity boxes show.
QM_fabfic::QM_fabfic(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("QM_fabfic"));
    setCaption(QStringLiteral("Fiche de fabrication"));
    using namespace ui::layout;
    // clang-format off
    const Item items[] = {
        {"top",           rowGroup(),     "",                                   "",        down()},
        {"Frame1",        Frame1,         "FICHE DE FABRICATION DE L'ARTICLE",  "top",     across()},
        {"txtref",        txtref,         "",                                   "Frame1",  cell(0, 0), {.length = 13}, lostFocus(&QM_fabfic::txtref_LostFocus)},
        {"txtcol",        txtcol,         "",                                   "Frame1",  cell(0, 1), {.length = 3}, lostFocus(&QM_fabfic::txtcol_LostFocus)},
        {"lbldesig",      lbldesig,       "",                                   "Frame1",  cell(0, 2), {.minWidth = 220}},
        {"cmdreccod",     cmdreccod,      "&Référence",                         "Frame1",  cell(1, 0), {}, click(&QM_fabfic::cmdreccod_Click)},
        {"cmdquitte",     cmdquitte,      "&Enregistrer",                       "Frame1",  cell(1, 1), {}, click(&QM_fabfic::cmdquitte_Click)},
        {"cmdmaj",        cmdmaj,         "&Les lignes",                        "Frame1",  cell(1, 2), {}, click(&QM_fabfic::cmdmaj_Click)},
        {"cmdvisu",       cmdvisu,        "&Les fiches de fabrication",         "Frame1",  cell(2, 0, 1, 2), {}, click(&QM_fabfic::cmdvisu_Click)},
        {"cmdimp",        cmdimp,         "&Imprimer la fiche",                 "Frame1",  cell(2, 2), {}, click(&QM_fabfic::cmdimp_Click)},
        {"Frame3",        Frame3,         "Lancement Fabrication",              "top",     across()},
        {"",              label(),        "Mini à fabriquer :",                 "Frame3",  cell(0, 0)},
        {"txtmini",       txtmini,        "ne sert pas",                        "Frame3",  cell(0, 1), {.length = 8}},
        {"",              label(),        "Stock fabrication :",                "Frame3",  cell(1, 0)},
        {"txtuni",        txtuni,         "",                                   "Frame3",  cell(1, 1), {.length = 8}, lostFocus(&QM_fabfic::txtuni_LostFocus)},
        {"",              label(),        "Coût Matière",                       "Frame3",  cell(0, 2)},
        {"lblcoutmat",    lblcoutmat,     "0",                                  "Frame3",  cell(0, 3), {.minWidth = 90}},
        {"",              label(),        "Coût Prestation ",                   "Frame3",  cell(1, 2)},
        {"lblcoutpres",   lblcoutpres,    "0",                                  "Frame3",  cell(1, 3)},
        {"",              label(),        "Total:",                             "Frame3",  cell(2, 2)},
        {"lblcout",       lblcout,        "0",                                  "Frame3",  cell(2, 3)},
        {"Frame4",        Frame4,         "Valeur moyenne",                     "top",     across()},
        {"",              label(),        "Valeur Moyenne ",                    "Frame4",  cell(0, 0)},
        {"txtuni_moy",    txtuni_moy,     "",                                   "Frame4",  cell(0, 1), {.length = 8}, lostFocus(&QM_fabfic::txtuni_moy_LostFocus)},
        {"",              label(),        "Coût Matière",                       "Frame4",  cell(1, 0)},
        {"lblcoutmat_moy", lblcoutmat_moy, "0",                                 "Frame4",  cell(1, 1), {.minWidth = 90}},
        {"",              label(),        "Coût Prestation ",                   "Frame4",  cell(2, 0)},
        {"lblcoutpres_moy", lblcoutpres_moy, "0",                               "Frame4",  cell(2, 1)},
        {"",              label(),        "Total:",                             "Frame4",  cell(3, 0)},
        {"lblcout_moy",   lblcout_moy,    "0",                                  "Frame4",  cell(3, 1)},
        {"cmdsup",        cmdsup,         "&Supprimer fiche",                   "top",     across(), {.hidden = true}, click(&QM_fabfic::cmdsup_Click)},
        {"",              stretch(),      "",                                   "top",     across()},
        {"Frmoptl",       Frmoptl,        "Options / lignes de la fiche de fabrication", "", down(), {.hidden = true}},
        {"Cmdajout_l",    Cmdajout_l,     "&Ajouter",                           "Frmoptl", across(), {}, click(&QM_fabfic::Cmdajout_l_Click)},
        {"Cmdmodifier_l", Cmdmodifier_l,  "&Modifier",                          "Frmoptl", across(), {}, click(&QM_fabfic::Cmdmodifier_l_Click)},
        {"Cmdsupprime_l", Cmdsupprime_l,  "&Supprimer",                         "Frmoptl", across(), {}, click(&QM_fabfic::Cmdsupprime_l_Click)},
        {"Cmdquitte_l",   Cmdquitte_l,    "Quitter",                            "Frmoptl", across(), {}, click(&QM_fabfic::Cmdquitte_l_Click)},
        {"",              stretch(),      "",                                   "Frmoptl", across()},
        {"Frame2",        Frame2,         "DESCRIPTION D'UNE LIGNE DE LA FICHE DE FABRICATION", "", down(), {.hidden = true}},
        {"Option1(0)",    Option1[0],     "Matières Premières",                 "Frame2",  cell(0, 0), {}, click(&QM_fabfic::Option1_Click, 0)},
        {"Option1(1)",    Option1[1],     "Prestations",                        "Frame2",  cell(0, 1), {}, click(&QM_fabfic::Option1_Click, 1)},
        {"lbllib",        lbllib,         "",                                   "Frame2",  cell(0, 2), {.minWidth = 300}},
        {"frmmat",        frmmat,         "Les Matières Premières",             "Frame2",  cell(1, 0, 1, 2)},
        {"txtmat",        txtmat,         "",                                   "frmmat",  cell(0, 0), {.length = 13}, lostFocus(&QM_fabfic::txtmat_LostFocus)},
        {"cmdmat",        cmdmat,         "&Matières",                          "frmmat",  cell(0, 1), {}, click(&QM_fabfic::cmdmat_Click)},
        {"",              label(),        "Prix Unitaire",                      "frmmat",  cell(1, 0)},
        {"lblpu",         lblpu,          "0",                                  "frmmat",  cell(1, 1)},
        {"",              label(),        "Quantité nécessaire en %",           "frmmat",  cell(2, 0)},
        {"txtqte",        txtqte,         "",                                   "frmmat",  cell(2, 1), {.length = 12}, lostFocus(&QM_fabfic::txtqte_LostFocus)},
        {"",              label(),        "Coût Matière",                       "frmmat",  cell(3, 0)},
        {"lblcoutm",      lblcoutm,       "0",                                  "frmmat",  cell(3, 1)},
        {"frmpres",       frmpres,        "Les Prestations",                    "Frame2",  cell(1, 2)},
        {"txtpres",       txtpres,        "",                                   "frmpres", cell(0, 0), {.length = 20}, lostFocus(&QM_fabfic::txtpres_LostFocus)},
        {"cmdpres",       cmdpres,        "&Prestations",                       "frmpres", cell(0, 1), {}, click(&QM_fabfic::cmdpres_Click)},
        {"",              label(),        "Coût Horaire",                       "frmpres", cell(1, 0)},
        {"lblch",         lblch,          "0",                                  "frmpres", cell(1, 1)},
        {"",              label(),        "Temps nécessaire   hh:mm ",          "frmpres", cell(2, 0)},
        {"msktps",        msktps,         "",                                   "frmpres", cell(2, 1), {}, lostFocus(&QM_fabfic::msktps_LostFocus)},
        {"",              label(),        "Coût Prestation",                    "frmpres", cell(3, 0)},
        {"lblcoutp",      lblcoutp,       "0",                                  "frmpres", cell(3, 1)},
        {"frmmajl",       frmmajl,        "Mise à jour des lignes",             "Frame2",  cell(1, 3)},
        {"Cmdvalide_l",   Cmdvalide_l,    "&Valider",                           "frmmajl", down(), {}, click(&QM_fabfic::Cmdvalide_l_Click)},
        {"Cmdannul_l",    Cmdannul_l,     "&Annuler",                           "frmmajl", down(), {}, click(&QM_fabfic::Cmdannul_l_Click)},
        {"DBGrid4Caption", gridCaption("DBGrid4"), "",                          "",        down()},
        {"DBGrid4",       DBGrid4,        "LA FICHE DE FABRICATION",            "",        down(1), {.hidden = true, .headings = kLineHeadings}},
        {"DBGrid1Caption", gridCaption("DBGrid1"), "",                          "",        down()},
        {"DBGrid1",       DBGrid1,        "LES MATIERES PREMIERES",             "",        down(1), {.hidden = true, .headings = kMaterialHeadings}, {dblClick(&QM_fabfic::DBGrid1_DblClick), headClick(&QM_fabfic::DBGrid1_HeadClick)}},
        {"DBGrid2Caption", gridCaption("DBGrid2"), "",                          "",        down()},
        {"DBGrid2",       DBGrid2,        "LES PRESTATIONS",                    "",        down(1), {.hidden = true, .headings = kPresHeadings}, {headClick(&QM_fabfic::DBGrid2_HeadClick), dblClick(&QM_fabfic::DBGrid2_DblClick)}},
        {"DBGrid3Caption", gridCaption("DBGrid3"), "",                          "",        down()},
        {"DBGrid3",       DBGrid3,        "LES ARTICLES",                       "",        down(1), {.hidden = true, .headings = kArticleHeadings}, {dblClick(&QM_fabfic::DBGrid3_DblClick), headClick(&QM_fabfic::DBGrid3_HeadClick)}},
        {"DBGrid5Caption", gridCaption("DBGrid5"), "",                          "",        down()},
        {"DBGrid5",       DBGrid5,        "LES FICHES DE FABRICATION",          "",        down(1), {.hidden = true, .headings = kSheetHeadings}, dblClick(&QM_fabfic::DBGrid5_DblClick)},
        {"",            stretch(),   "",                              "",       down(1)},
    };
    // clang-format on
    build(this, items);
    // The quantities of the head row: never negative, within what a quantity holds.
    for (ui::TextBox* b : {txtuni, txtmini}) data::declareNumberBox(b, data::NumberKind::PositiveQuantity);
    msktps->setMask(QStringLiteral("##:##:##"));
    // First reference texts for telling a typed quantity from an untouched one. They are read back
    // from the boxes after setup, so a start text such as "ne sert pas" in txtmini counts as
    // unchanged and is not checked as a number.
    shownUni_ = txtuni->Text();
    shownMini_ = txtmini->Text();
    resize(1300, 700);
}

QM_fabfic::~QM_fabfic() = default;

// Hides first and shows afterwards, so a widget named in both lists ends up visible. A widget in
// neither list keeps its state, which callers rely on to leave, for instance, DBGrid4 as it was.
void QM_fabfic::showOnly(std::initializer_list<QWidget*> shown, std::initializer_list<QWidget*> hidden) {
    for (QWidget* w : hidden) w->setVisible(false);
    for (QWidget* w : shown) w->setVisible(true);
}

// Gives 0 when the box holds no readable number. writeHeadRow therefore calls txtuni_LostFocus
// first, which turns such a text into "1" before the value is read here.
double QM_fabfic::perRun() const { return typedNumber(txtuni->Text()).value_or(0); }

// Opens the databases, sets the starting view, then shows the sheet named by gl_ref_art and
// gl_col_art if both are filled. With a print request it goes on to list and print the sheets
// without waiting for the user.
void QM_fabfic::Form_Load() {
    const bool printing = request<shell::SheetPrintRequest>() != nullptr;
    shell::guarded([this] {
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("prestation.mdb")));
        Db3 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        Db4 = db::Database::open(shell::dataFile(QStringLiteral("fabrication.mdb")));
        // Done before a sheet is read below, so the lines already have their numbers when they are
        // first shown.
        numberUnnumberedLines(*Db4);
        req_sql2 = {QStringLiteral("select * from strprestation"), {}};
        req_sql3 = allArticles();
    });
    // Kept outside the guarded block: the panels get their starting visibility even when a
    // database could not be opened.
    showOnly({Frame1}, {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5, cmdsup, Frmoptl, frmmajl, Frame2});
    // Both globals must be filled. With only one of them the screen opens empty and the user
    // chooses.
    if (!gl_ref_art.isEmpty() && !gl_col_art.isEmpty()) {
        txtref->setText(gl_ref_art);
        txtcol->setText(gl_col_art);
        ShowManufacturingSheet();
    }
    txtref->setFocus();
    if (printing) {
        // The sheets print even when the list of them cannot be shown.
        shell::guarded([this] { cmdvisu_Click(); });
        // Printing follows txtref: if a sheet was shown just above, only that reference is
        // printed; with an empty box every reference is.
        PrintSheets();
    }
}

// Closing saves the head row through writeHeadRow, which answers false only for a refused
// quantity. In that case unloading_ is lowered again before the close is cancelled, since the
// screen goes on being used.
void QM_fabfic::Form_Unload(bool& cancel) {
    unloading_ = true;
    // A quantity refused keeps the screen open with what was typed.
    if (!writeHeadRow()) {
        unloading_ = false;
        cancel = true;
    }
}

// ---------------------------------------------------------------- showing a sheet

void QM_fabfic::ShowManufacturingSheet() {
    // Shows the sheet for the key now in txtref and txtcol, whoever put it there: the opener, a
    // grid or the keyboard. Callers must fill both boxes first. It also drops any line entry in
    // progress by clearing the two flags and hiding Frame2.
    gl_modif = vbFalse;
    gl_ajout = vbFalse;
    showOnly({Frame1}, {DBGrid1, DBGrid2, DBGrid3, Frame2});
    shell::guarded([this] {
        if (!Db3 || !Db4) return;
        // Should several rows share the key, the one with the lowest rowid is taken, so the same
        // description comes up each time. An unknown article gives a null value, which becomes an
        // empty caption.
        const auto lib = Db3->scalar(QStringLiteral("select lib_art from strarticle where ref_art = ? and col_art = ?"
                                                    " order by rowid limit 1"),
                                     {txtref->Text(), txtcol->Text()});
        lbldesig->setCaption(lib.toString().left(50));
        // The quantities for a sheet that has no head row yet. They are set before the read so
        // that the previous sheet's figures cannot remain in the boxes.
        txtuni->setText(QStringLiteral("1"));
        txtmini->setText(QStringLiteral("1"));
        shownHead_ = readHeadRow(*Db4, txtref->Text(), txtcol->Text());
        if (shownHead_) {
            txtuni->setText(headQuantityText(shownHead_->perRun));
            txtmini->setText(headQuantityText(shownHead_->minimum));
        }
        // These four texts are the reference writeHeadRow compares with. They are taken after the
        // boxes are filled: a stored 3.5 is remembered exactly as displayed, so a box nobody
        // touched compares equal and nothing is written for it.
        shownRef_ = txtref->Text();
        shownCol_ = txtcol->Text();
        shownUni_ = txtuni->Text();
        shownMini_ = txtmini->Text();
        showCosts();
    });
    // cmdmaj tells the two modes apart: visible, the header is in use and the sheet may be
    // deleted; hidden, the lines are being worked on and their options come back instead.
    // isVisibleTo is needed because Form_Load can get here before the window is on screen, when
    // isVisible would be false for every control.
    if (cmdmaj->isVisibleTo(this)) {
        cmdsup->setVisible(true);
    } else {
        showOnly({Frmoptl}, {cmdmaj, cmdsup, frmmajl});
    }
}

// Only the case changes here. The article is looked up when txtcol is left, once both halves of
// the key are there.
void QM_fabfic::txtref_LostFocus() { txtref->setText(txtref->Text().toUpper()); }

// Leaving this box completes the key, so the article is checked and its sheet shown. An unknown
// article is allowed after a Yes, with an empty description.
void QM_fabfic::txtcol_LostFocus() {
    txtcol->setText(txtcol->Text().toUpper());
    shell::guarded([this] {
        if (!Db3) return;
        const auto lib = Db3->scalar(QStringLiteral("select lib_art from strarticle where ref_art = ? and col_art = ?"
                                                    " order by rowid limit 1"),
                                     {txtref->Text(), txtcol->Text()});
        // An earlier No is forgotten at each check. Otherwise a user who refuses a key, comes back
        // to it and answers Yes would still have the sheet skipped by writeHeadRow.
        declinedRef_.clear();
        declinedCol_.clear();
        if (!lib.isNull()) {
            lbldesig->setCaption(lib.toString().left(50));
        } else {
            if (ui::MsgBox(QStringLiteral("Article inconnu - Voulez-vous saisir cette fiche de fabrication ? "),
                           ui::vbYesNo + ui::vbQuestion) == ui::vbNo) {
                // The refused pair is remembered because the text stays in the boxes: writeHeadRow
                // compares with it and creates no head row on closing. Changing either half makes
                // the pair differ and lifts the refusal.
                declinedRef_ = txtref->Text();
                declinedCol_ = txtcol->Text();
                txtref->setFocus();
                return;
            }
            lbldesig->setCaption(QString());
        }
        ShowManufacturingSheet();
        txtuni->setFocus();
    });
}

void QM_fabfic::txtuni_LostFocus() {
    // Letters or an empty box become one unit per run, so perRun does not fall back to 0.
    if (!typedNumber(txtuni->Text())) txtuni->setText(QStringLiteral("1"));
}

// ---------------------------------------------------------------- choosing an article or a sheet

void QM_fabfic::showArticles(ui::DataGrid* grid, const masters::SqlQuery& q) {
    // One model serves both DBGrid1 and DBGrid3, created on first use and owned by the form.
    // Filling it for one grid changes what the other would show, so fields and headings are
    // switched together with the query.
    if (!articles_) articles_ = new ui::QueryModel(this);
    const bool materials = grid == DBGrid1;
    articles_->setQuery(Db3, q.sql, q.params, materials ? kMaterialFields : kArticleFields);
    articles_->setHeadings(materials ? kMaterialHeadings : kArticleHeadings);
    grid->setModel(articles_);
}

void QM_fabfic::cmdreccod_Click() {
    if (!Db3) return;
    // Starts again from all articles, so a later click on a heading sorts this same list and not a
    // query left from before.
    req_sql3 = allArticles();
    showArticles(DBGrid3, masters::withOrder(req_sql3, articleOrder()));
    showOnly({DBGrid3}, {Frame1, Frame2, DBGrid1, DBGrid2, DBGrid4});
}

void QM_fabfic::DBGrid3_DblClick() {
    const int row = DBGrid3->Row();
    // A double click may come with no current row or on an empty list; nothing is then changed in
    // the boxes.
    if (!articles_ || row < 0 || row >= DBGrid3->rowCount()) return;
    txtref->setText(DBGrid3->cell(row, 0));
    txtcol->setText(DBGrid3->cell(row, 1));
    DBGrid3->setVisible(false);
    ShowManufacturingSheet();
    txtuni->setFocus();
}

void QM_fabfic::DBGrid3_HeadClick(int col) {
    // The column number must lie within the field list before it is used as an index. Column 2,
    // for example, gives " Order By fam_art"; the name comes from the fixed list, never from typed
    // text.
    if (col < 0 || col >= kArticleFields.size()) return;
    shell::guarded([this, col] { showArticles(DBGrid3, masters::withOrder(req_sql3, " Order By " + kArticleFields[col])); });
}

void QM_fabfic::cmdvisu_Click() {
    if (!Db4) return;
    // Has its own model, apart from the article lists, so this grid keeps its rows while articles
    // are being chosen.
    if (!sheets_) sheets_ = new ui::QueryModel(this);
    // One row for each stored line, so a sheet of five lines appears five times in a row; a double
    // click on any of them opens the same sheet.
    sheets_->setQuery(Db4, QStringLiteral("select * from strfabrication order by fab_ref,fab_typ,fab_fou,fab_mat,fab_pres"),
                      {}, kSheetFields);
    sheets_->setHeadings(kSheetHeadings);
    DBGrid5->setModel(sheets_);
    DBGrid5->setVisible(true);
}

void QM_fabfic::DBGrid5_DblClick() {
    const int row = DBGrid5->Row();
    if (!sheets_ || row < 0 || row >= DBGrid5->rowCount()) return;
    txtref->setText(DBGrid5->cell(row, 0));
    txtcol->setText(DBGrid5->cell(row, 1));
    // Must be hidden here, as ShowManufacturingSheet does not touch this grid.
    DBGrid5->setVisible(false);
    ShowManufacturingSheet();
    txtuni->setFocus();
}

// ---------------------------------------------------------------- head row

ui::TextBox* QM_fabfic::refusedHeadQuantity() {
    // The head row's quantity boxes, named as the screen labels them. Only a
    // box typed in is read: one left as shown keeps what the sheet stores.
    const struct {
        ui::TextBox* box;
        // A reference to the member text, not a copy; the table lives only for this call, so the
        // members outlast it.
        const QString& shown;
        const char* subject;
        bool required;   // letters or nothing refused; else they become "1" as the box is left
    } quantities[] = {{txtuni, shownUni_, "Le stock fabrication", false},
                      {txtmini, shownMini_, "Le mini à fabriquer", true}};
    for (const auto& q : quantities) {
        // An untouched box is not parsed at all. Its text is only a display of the stored figure,
        // and a start text that is no number must not block the save.
        if (q.box->Text() == q.shown) continue;
        const data::NumberReading r = data::readNumberBox(
            q.box->Text(), {QString::fromUtf8(q.subject), data::NumberKind::PositiveQuantity, q.required});
        // With "abc" typed in both boxes, txtuni passes, because it will be turned into "1", while
        // txtmini is refused. A readable number outside the permitted range is refused in either
        // box.
        if (r.accepted() || (r.notANumber && !q.required)) continue;
        ui::MsgBox(r.refusal + QStringLiteral(" La fiche n'est pas enregistrée."), ui::vbOKOnly + ui::vbExclamation);
        // Stops at the first refused box, so the user gets one message and the caller knows where
        // to put the focus.
        return q.box;
    }
    return nullptr;
}

// Saves the quantities for the key in the boxes. True means the caller may go on, also when there
// was nothing to save or another workstation's change won; false means a quantity was refused and
// nothing was written.
bool QM_fabfic::writeHeadRow() {
    if (txtref->Text().isEmpty() || !Db3 || !Db4) return true;
    // Any reference gets its head row, article or not; only the one the
    // user refused ("Article inconnu", No) and has not changed since stays
    // without a sheet.
    if (txtref->Text() == declinedRef_ && txtcol->Text() == declinedCol_) return true;
    // Both boxes are checked before any write, so a bad minimum cannot leave a new quantity per
    // run stored alone.
    if (ui::TextBox* refused = refusedHeadQuantity()) {
        refused->setFocus();
        return false;
    }
    shell::guarded([this] {
        // What was typed is written; a box left as shown is not read back
        // from its text but keeps the figure behind it.
        std::optional<double> uni, mini;
        if (txtuni->Text() != shownUni_) {
            // Must come before perRun: the box may still hold letters, which would be read as 0
            // instead of becoming "1".
            txtuni_LostFocus();
            uni = perRun();
        }
        if (txtmini->Text() != shownMini_) mini = typedNumber(txtmini->Text());
        // Happens when the key was changed and no sheet has been shown for it since. If the last
        // sheet shown had 3.5 and 10 and only the first was retyped as 4, the new key gets 4 and
        // 10. With no head row behind the display, untouched boxes give 1 and 1.
        if (txtref->Text() != shownRef_ || txtcol->Text() != shownCol_) {
            // Another sheet than the one shown takes the figures the boxes show.
            saveHeadRow(*Db4, txtref->Text(), txtcol->Text(), lbldesig->Caption(),
                        uni.value_or(shownHead_ ? shownHead_->perRun : 1),
                        mini.value_or(shownHead_ ? shownHead_->minimum : 1));
            // Leaves only the guarded block. The reference texts are not renewed here:
            // cmdquitte_Click shows the sheet again, and otherwise the form is closing.
            return;
        }
        // The quantities as shown, on a sheet that has its head row: nothing to write.
        if (shownHead_ && !uni && !mini) return;
        // shownHead_ goes along as the state the user was looking at, so a change made elsewhere
        // since then can be detected. An untouched quantity is passed as an empty optional, not as
        // the figure displayed.
        if (!saveShownHeadRow(*Db4, txtref->Text(), txtcol->Text(), lbldesig->Caption(), uni, mini, shownHead_)) {
            // Read again to tell the user what is stored now. If the head row no longer exists,
            // the message leaves the figures out.
            const std::optional<HeadRow> now = readHeadRow(*Db4, txtref->Text(), txtcol->Text());
            ui::MsgBox(QStringLiteral("La fiche de fabrication ") + txtref->Text() +
                           QStringLiteral(" a été modifiée sur un autre poste") +
                           (now ? QStringLiteral(" (Stock fabrication : ") + headQuantityText(now->perRun) +
                                      QStringLiteral(", Mini à fabriquer : ") + headQuantityText(now->minimum) +
                                      QLatin1Char(')')
                                : QString()) +
                           QStringLiteral(" : vos quantités ne sont pas enregistrées."),
                       ui::vbExclamation);
            return;
        }
        // Takes the saved row as the new reference, so a second save without further typing finds
        // nothing to write.
        shownHead_ = readHeadRow(*Db4, txtref->Text(), txtcol->Text());
        shownUni_ = txtuni->Text();
        shownMini_ = txtmini->Text();
    });
    return true;
}

void QM_fabfic::cmdquitte_Click() {
    // With no reference there is nothing to save and the button closes the screen. Otherwise it
    // saves, stays open and shows the sheet again as stored, with its lines in DBGrid4.
    if (txtref->Text().isEmpty()) {
        ui::forms::unload(this);
        return;
    }
    // a quantity refused: the sheet stays as typed
    if (!writeHeadRow()) return;
    DBGrid4->setVisible(true);
    ShowManufacturingSheet();
    cmdreccod->setFocus();
}

// ---------------------------------------------------------------- deleting a sheet

void QM_fabfic::cmdsup_Click() {
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer cette fiche ? "), ui::vbYesNo + ui::vbQuestion) ==
        ui::vbNo)
        return;
    shell::guarded([this] {
        auto ordre = db::Database::open(shell::dataFile(QStringLiteral("ordre.mdb")));
        // The check takes the reference alone while the deletion takes both halves of the key, so
        // a running order for the same reference under another fab_col also blocks it.
        if (hasRunningOrder(*ordre, txtref->Text())) {
            ui::MsgBox(QStringLiteral("Suppression impossible : un ordre de fabrication de cet article est en cours."));
            return;
        }
        ui::setMousePointer(ui::vbHourglass);
        deleteSheet(*Db4, txtref->Text(), txtcol->Text());
        // Emptying the reference also matters for closing: writeHeadRow stops at once on an empty
        // one, so the sheet just deleted does not get a new head row.
        txtref->setText(QString());
        txtcol->setText(QString());
        ui::setMousePointer(ui::vbDefault);
        showOnly({Frame1}, {DBGrid4, DBGrid5, cmdsup, Frmoptl, frmmajl, Frame2});
        lbldesig->setCaption(QString());
        txtuni->setText(QString());
        for (ui::Label* l : {lblcoutmat, lblcoutpres, lblcout}) l->setCaption(QString());
    });
}

// ---------------------------------------------------------------- print

void QM_fabfic::cmdimp_Click() { PrintSheets(); }

// Collects the references and quantities first and prints afterwards, so an empty result is
// reported before the printer dialog comes up.
void QM_fabfic::PrintSheets() {
    if (!Db4) return;
    // The sheet shown, else every sheet: each for its quantity per run.
    std::vector<SheetPrintOrder> orders;
    shell::guarded([&] {
        // Grouping folds all the lines of a reference into one order, whatever their fab_col. Rows
        // with fab_uni 2, 2 and 5 give a single order for 5.
        auto rs = txtref->Text().isEmpty()
                      ? db::Recordset::open(Db4, QStringLiteral("select fab_ref, max(fab_uni) from strfabrication"
                                                                " group by fab_ref order by fab_ref"))
                      : db::Recordset::open(Db4, QStringLiteral("select fab_ref, max(fab_uni) from strfabrication"
                                                                " where fab_ref = ? group by fab_ref"),
                                            {txtref->Text()});
        for (; !rs->eof(); rs->moveNext()) {
            SheetPrintOrder o;
            o.ref = rs->textAt(0);
            // max() skips nulls, so the value is null only when no line of the reference has a
            // quantity; one unit is then assumed.
            o.qty = rs->value(1).isNull() ? 1 : rs->numberAt(1);
            o.qtyText = vb::Format(o.qty, QStringLiteral("General Number"));
            orders.push_back(o);
        }
    });
    if (orders.empty()) {
        ui::MsgBox(QStringLiteral("Aucune fiche de fabrication à imprimer"));
        return;
    }
    print::ReportSetup s;
    s.title = QStringLiteral("Fiches de fabrication");
    s.orientation = QPageLayout::Landscape;
    s.drawWidth = 0;
    s.dialog = [this] { return ShowPrinterDialog(this, 0) != cdlCancel; };
    print::ReportRunner r(print::Printer(), s);
    ui::setMousePointer(ui::vbHourglass);
    r.run([&](print::ReportRunner& run) {
        // Declared inside the callback so each run of it starts from zero, and handed to every
        // sheet of that run in turn.
        int counter = 0;
        for (const SheetPrintOrder& o : orders) printManufacturingSheet(run.surface(), *Db4, o, counter, vb::Date());
    });
    ui::setMousePointer(ui::vbDefault);
}

#include "moc_QM_fabfic.cpp"
