/*
 * Lets the user choose prospects by criteria, then shows the result as a list that can be sorted,
 * printed or opened card by card. The form has two states: the criteria in Frame1, then the list
 * DBGrid1 with its buttons in Frame5, and cmdValide_Click() moves from the first to the second.
 * The criteria are saved in criteria_ at that moment, and each sort builds a new query from that
 * copy. showList() is the one place that runs a query, and it keeps the query in listQuery_ so
 * that printing uses the same selection and order as the screen.
 */
#include "masters/prospects/XA_proedt.h"

#include "data/textforms.h"
#include "masters/common/list_screen.h"
#include "masters/prospects/XA_proges.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace masters::prospects;

XA_proedt::XA_proedt(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("XA_proedt"));
    setCaption(QStringLiteral("Visualisation / Edition des Prospects"));
    using namespace ui::layout;
    // clang-format off
    std::vector<Item> items = {
        // name               member            caption                                   in            place
        {"Frame1",            Frame1,           "",                                       "",           down(1), {.spacing = 3}},
        {"ranges",            rowGroup(),       "",                                       "Frame1",     down()},
        {"Frame2",            Frame2,           "Sélection sur les codes",                "ranges",     across(1)},
        {"",                  label(),          "Code début :",                           "Frame2",     across()},
        {"Txtcoddeb",         Txtcoddeb,        "",                                       "Frame2",     across(), {.length = 6}, lostFocus(&XA_proedt::Txtcoddeb_LostFocus)},
        {"",                  label(),          "Code fin :",                             "Frame2",     across()},
        {"Txtcodfin",         Txtcodfin,        "",                                       "Frame2",     across(), {.length = 6}, lostFocus(&XA_proedt::Txtcodfin_LostFocus)},
        {"",                  stretch(),        "",                                       "Frame2",     across()},
        {"Frame3",            Frame3,           "Sélection sur les noms",                 "ranges",     across(1)},
        {"",                  label(),          "Nom début :",                            "Frame3",     across()},
        {"Txtnomdeb",         Txtnomdeb,        "",                                       "Frame3",     across(), {.length = 30, .chars = 20}},
        {"",                  label(),          "Nom fin :",                              "Frame3",     across()},
        {"Txtnomfin",         Txtnomfin,        "",                                       "Frame3",     across(), {.length = 30, .chars = 20}},
    };
    // A deque does not move its elements when it grows at either end, so pointers to the names
    // stay valid. It must live until build() has run, which is why it is a local of the whole
    // constructor.
    std::deque<QByteArray> names;
    addLayoutItems(items, "Frame1", names);
    const std::vector<Item> rest = {
        {"frmmaj",            frmmaj,           "",                                       "Frame1",     down()},
        {"cmdValide",         cmdValide,        "&Valider",                               "frmmaj",     across(), {}, click(&XA_proedt::cmdValide_Click)},
        {"cmdAnnule",         cmdAnnule,        "&Annuler",                               "frmmaj",     across(), {}, click(&XA_proedt::cmdAnnule_Click)},
        {"",                  stretch(),        "",                                       "frmmaj",     across()},
        {"DBGrid1",           DBGrid1,          "",                                       "",           down(1), {.hidden = true, .headings = prospectEditionCaptions()}, {headClick(&XA_proedt::DBGrid1_HeadClick), dblClick(&XA_proedt::DBGrid1_DblClick)}},
        {"Frame5",            Frame5,           "",                                       "",           down(), {.hidden = true}},
        {"CmdImp",            CmdImp,           "&Editer",                                "Frame5",     across(), {}, click(&XA_proedt::CmdImp_Click)},
        {"cmdquitte",         cmdquitte,        "&Quitter",                               "Frame5",     across(), {}, click(&XA_proedt::cmdquitte_Click)},
        {"",                  stretch(),        "",                                       "Frame5",     across()},
    };
    // clang-format on
    items.insert(items.end(), rest.begin(), rest.end());
    build(this, items);
    // The palette is copied, changed and set back, since changing the copy alone has no effect on
    // the widget. This comes after build() because the control pointers hold no usable value
    // before it.
    QPalette red = frmstat->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    frmstat->setPalette(red);
    // No grid is passed here, whereas XA_proges hands over its own DBGrid1.
    makeLookups(this, nullptr);
    resize(1100, 680);
}

XA_proedt::~XA_proedt() = default;

void XA_proedt::Form_Load() {
    try {
        // If the open throws, Db1 stays null, and cmdValide_Click() and DBGrid1_HeadClick() then
        // return without doing anything. The captions come last because they need the database
        // given by setDatabase().
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        setDatabase(Db1);
        answers->loadCaptions();
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

namespace {
// A number typed as a code is written on six digits; other text stays.
void codeBoxLeft(ui::TextBox* box) {
    // "42" or " 42 " becomes "000042", while "A12" and a blank box are left untouched, so an empty
    // bound stays empty.
    const QString t = box->Text().trimmed();
    if (!t.isEmpty() && vb::IsNumeric(t)) box->setText(data::code6(t));
}
} // namespace

void XA_proedt::Txtcoddeb_LostFocus() { codeBoxLeft(Txtcoddeb); }
void XA_proedt::Txtcodfin_LostFocus() { codeBoxLeft(Txtcodfin); }

// Reads the boxes without trimming or checking them. The six-digit form of the two codes comes
// from the lost-focus handlers, which have already rewritten the boxes.
ProspectCriteria XA_proedt::criteria() const {
    ProspectCriteria c;
    c.codeFrom = Txtcoddeb->Text();
    c.codeTo = Txtcodfin->Text();
    c.nameFrom = Txtnomdeb->Text();
    c.nameTo = Txtnomfin->Text();
    c.family = Txtcdf->Text();
    c.subFamily = Txtcdsf->Text();
    c.representative = Txtrep->Text();
    for (size_t k = 0; k < 10; ++k) c.answers[k] = Txtclt[k]->Text();
    return c;
}

void XA_proedt::showList(const masters::SqlQuery& q) {
    // One model serves all the lists of this form: it is created on first use, with the form as
    // its parent, and later calls only change its query.
    if (!listModel_) listModel_ = new ui::QueryModel(this);
    listModel_->setQuery(Db1, q.sql, q.params, prospectEditionFields());
    listModel_->setHeadings(prospectEditionCaptions());
    DBGrid1->setModel(listModel_);
    // Stored after setQuery() so that, if the query throws, listQuery_ still describes the
    // previous list.
    listQuery_ = q;
    req_sql = masters::inlineLiterals(q);
}

void XA_proedt::cmdValide_Click() {
    if (!Db1) return;
    try {
        criteria_ = criteria();
        // Runs before the frames are switched: on an error the criteria stay on screen and can be
        // corrected.
        showList(prospectEditionQuery(criteria_));
        Frame1->setVisible(false);
        Frame5->setVisible(true);
        DBGrid1->setVisible(true);
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
}

void XA_proedt::cmdAnnule_Click() { ui::forms::unload(this); }

void XA_proedt::DBGrid1_HeadClick(int col) {
    if (!Db1) return;
    // the criteria stay: the list, and its print, keep the prospects chosen
    try {
        // Uses the saved criteria_ and not the boxes; col is the index of the clicked heading and
        // selects the order.
        showList(prospectEditionQuery(criteria_, col));
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
}

void XA_proedt::DBGrid1_DblClick() {
    // a change goes through the prospect card, its checks and its save
    const int row = DBGrid1->Row();
    // Row() may be negative or past the end when no line is current, and cell() must not be asked
    // for such a row.
    if (row < 0 || row >= DBGrid1->rowCount()) return;
    const QString code = DBGrid1->cell(row, 0);
    auto* card = static_cast<XA_proges*>(ui::forms::show(QStringLiteral("XA_proges")));
    // A card with changes not yet saved is left as it is, since ShowProspect() would overwrite its
    // boxes.
    if (!card || card->hasUnsavedChanges()) return;
    // Change mode starts only once the card holds the chosen prospect; if the code is no longer
    // stored, the card is not opened for changes.
    if (card->ShowProspect(code)) card->cmdmodifier_Click();
}

void XA_proedt::CmdImp_Click() {
    // listQuery_ is filled by then, because this button sits in Frame5, hidden until
    // cmdValide_Click() has succeeded.
    masters::printListAndClose(*this, Db1, listQuery_,
                               [](print::PrintSurface& p, db::Cursor& rs) { return printProspectList(p, rs, gl_spe_nom); },
                               QStringLiteral("Edition vide"), QStringLiteral("Liste des prospects"));
}

void XA_proedt::cmdquitte_Click() { ui::forms::unload(this); }

#include "moc_XA_proedt.cpp"
