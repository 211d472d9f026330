// The trade operations screen: the acknowledgements and the invoices, their
// entries, the picks of acknowledgements for an invoice, the commission
// export and the payment schedule.
#include "documents/trade/IR_negoce.h"

#include "documents/trade/negoce_parts.h"

#include "masters/common/csv_export.h"
#include "masters/common/list_prints.h"
#include "platform/db/cursor.h"
#include "platform/print/surface.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/guarded.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"

#include <QSignalBlocker>
#include <QStyle>

using namespace documents::trade;
using namespace documents::trade::parts;
using vb::Money;

namespace {

// Columns are read by position elsewhere: DBGrid3_DblClick() takes cells 0, 2 and 4 (agent name,
// customer code, number) to build a key. A field inserted before neg_num_ar shifts those indexes.
const QStringList kArFields{"neg_nom_agent", "neg_rep",     "neg_cod_clt", "neg_nom_clt", "neg_num_ar",
                            "neg_dat_ar",    "neg_tri_ar",  "neg_prv_ar",  "neg_prv_tri", "neg_mon_ar",
                            "neg_num_fac",   "neg_dat_fac", "neg_tri_fac", "neg_memo_ar"};
// One heading for each field of kArFields, in the same order. Because the two lists are equally
// long, setGrid() hides no column of this grid; a heading dropped from the end would hide the last
// field.
const QStringList kArHeadings{"Nom Agent", "Rep.",       "Client", "Nom Client", "N° AR", "Date", "date-tri",
                              "Délai",     "delai_tri",  "Montant", "N° Facture", "Date", "date_tri", "memo"};
// Positions matter here too: DBGrid4_DblClick() deletes by cell 4 (fac_no), and showInvoices()
// formats columns 8 and 9 (fac_emb, fac_mon_comm).
const QStringList kFacFields{"fac_nom_agent", "fac_rep",  "fac_cod_clt",   "fac_nom_clt", "fac_no",
                             "fac_dat",       "fac_dat_tri", "fac_mont",   "fac_emb",     "fac_mon_comm",
                             "fac_reglt_tri", "fac_taux", "fac_comm",      "fac_reglt",   "fac_memo"};
const QStringList kFacHeadings{"Nom Agent", "Rep.",     "Client", "Nom Client",    "N° Facture", "Date",  "date-tri",
                               "Montant total", "Non comm.", "soumis à Comm.", "tri_reglt", "Taux", "Montant Comm.",
                               "Reglt", "memo"};
// One field more than the headings below: neg_cod_agent, at index 5, gets no heading and so is
// hidden by setGrid(). sortPicks() indexes this list directly with the clicked column, and the
// double-clicks read the number from cell 0.
const QStringList kPickFields{"neg_num_ar", "neg_dat_ar", "neg_tri_ar", "neg_mon_ar", "neg_memo_ar",
                              "neg_cod_agent"};
const QStringList kPickHeadings{"N° AR", "Date", "date-tri", "Montant", "memo"};

// Shared by the four grids of this file. The headings may be fewer than the fields, and the
// surplus fields must then be the last ones. Re-sorting goes through here as well, with the same
// selection and another ORDER field.
void setGrid(ui::DataGrid* g, const db::DatabasePtr& db, const QString& sql, const QVariantList& params,
             const QStringList& fields, const QStringList& headings) {
    auto* model = g->queryModel();
    // The first call on a grid makes its model; later calls only give the same model a new query.
    // The new model is attached once it has its query, and callers can rely on queryModel() being
    // set after this function returns.
    const bool fresh = !model;
    if (fresh) model = new ui::QueryModel(g);
    model->setQuery(db, sql, params, fields);
    if (fresh) g->setModel(model);
    g->setHeadings(headings);
    // Hides the fields beyond the headings. With the pick lists, 5 headings and 6 fields, the loop
    // runs once, for column 5; with equal lists it does not run.
    for (int c = headings.size(); c < fields.size(); ++c) g->setColumnHidden(c, true);
    g->fitColumns();
}

} // namespace

// ---------------------------------------------------------------- layout

void IR_negoce::buildAcknowledgements(QWidget* host) {
    using namespace ui::layout;
    using S = IR_negoce;
    // The captions of the representative boxes come from the same shell object that repOfInvoice()
    // takes its codes from, so the text on screen and the code used for an invoice change
    // together.
    const shell::TradeRepresentatives& reps = shell::tradeRepresentatives();
    // One handler for all seven boxes of the strip: any click rebuilds the whole list from the
    // boxes as they stand. Code that changes a box itself must therefore keep its signals from
    // arriving here.
    const Handler refresh = click(&S::cmdaffar_Click);
    // clang-format off
    // A list's filter strip in two rows: the boxes, then (its total at the right
    // end of the first row) the month box, the whole-year hint and the range of
    // dates "visualisation du ... au ...".
    const Item items[] = {
        // name            member                                                  caption                                         in           place
        {"Frame102",       Frame102,                                               "",                                             "",          loose(), {.spacing = 2, .margins = QMargins(4, 2, 4, 2)}},
        {"arBoxes",        rowGroup(),                                             "",                                             "Frame102",  down()},
        {"arDates",        rowGroup(),                                             "",                                             "Frame102",  down()},
        {"Check1",         Check1,                                                 "AR non facturés",                              "arBoxes",   across(), {}, refresh},
        {"Check2",         Check2,                                                 "AR facturés",                                  "arBoxes",   across(), {}, refresh},
        {"Check3",         Check3,                                                 "KWT",                                          "arBoxes",   across(), {}, refresh},
        {"Check4",         Check4,                                                 "L.MORVANE",                                    "arBoxes",   across(), {}, refresh},
        {"Check5",         Check5,                                                 reps.head,                                      "arBoxes",   across(), {}, refresh},
        {"Check6",         Check6,                                                 reps.first,                                     "arBoxes",   across(), {}, refresh},
        {"Check13",        Check13,                                                reps.second,                                    "arBoxes",   across(), {}, refresh},
        {"",               label(),                                                "mois/année désirée",                           "arDates",   across()},
        {"mskchoix",       monthBox(mskchoix),                                     "",                                             "arDates",   across(), {}, lostFocus(&S::cmdaffar_Click)},
        {"",               label(),                                                "Pour une année complète saisir 00/aaaa",       "arDates",   across()},
        {"",               gap(20),                                                "",                                             "arDates",   across()},
        {"",               label(),                                                "visualisation du ",                            "arDates",   across()},
        {"MskdebAR",       dateBox(MskdebAR, Shown::ByName),                       "",                                             "arDates",   across(), {}, lostFocus(&S::MskdebAR_LostFocus)},
        {"",               label(),                                                "au",                                           "arDates",   across()},
        {"MskfinAR",       dateBox(MskfinAR, Shown::ByName),                       "",                                             "arDates",   across(), {}, lostFocus(&S::MskfinAR_LostFocus)},
        {"",               stretch(),                                              "",                                             "arDates",   across()},
        {"",               stretch(),                                              "",                                             "arBoxes",   across()},
        {"lbltotal",       lbltotal,                                               "",                                             "arBoxes",   across()},

        {"Frame101",       Frame101,                                               "Les Accusés de réception de Commande",         "",          loose()},
        {"Frame13",        Frame13,                                                "",                                             "Frame101",  down()},
        {"",               label(),                                                "mois/année désirée",                           "Frame13",   across()},
        {"mskchoix_clt",   monthBox(mskchoix_clt),                                 "",                                             "Frame13",   across(), {}, lostFocus(&S::cmdmemo2_Click)},
        {"",               label(),                                                "Pour une année complète saisir 00/aaaa",       "Frame13",   across()},
        {"",               stretch(),                                              "",                                             "Frame13",   across()},
        {"DBGrid3",        DBGrid3,                                                "",                                             "Frame101",  down(1), {},
                           {dblClick(&S::DBGrid3_DblClick), headClick(&S::DBGrid3_HeadClick)}},
        {"Frame9",         Frame9,                                                 "Saisie d'un Accusé Réception de Commande Négoce", "Frame101", down()},
        {"Option1_0",      Option1[0],                                             "KWT",                                          "Frame9",    cell(0, 0)},
        {"Option1_1",      Option1[1],                                             "L.MORVANE",                                    "Frame9",    cell(1, 0)},
        {"txtnumar",       txtnumar,                                               "",                                             "Frame9",    cell(0, 2), {}, lostFocus(&S::txtnumar_LostFocus)},
        {"Mskdat",         dateBox(Mskdat),                                        "",                                             "Frame9",    cell(0, 4), {}, lostFocus(&S::Mskdat_LostFocus)},
        {"Mskdelai",       dateBox(Mskdelai),                                      "",                                             "Frame9",    cell(0, 6), {}, lostFocus(&S::Mskdelai_LostFocus)},
        {"txtmontar",      txtmontar,                                              "",                                             "Frame9",    cell(1, 2), {.maxWidth = 110}, lostFocus(&S::txtmontar_LostFocus)},
        {"Combo51",        Combo51,                                                "",                                             "Frame9",    cell(1, 4, 1, 3), {.editable = false}, click(&S::Combo51_Click)},
        {"txtrep1",        txtrep1,                                                "",                                             "Frame9",    loose(), {.hidden = true}},
        {"txtmemoar",      txtmemoar,                                              "",                                             "Frame9",    cell(2, 2, 1, 5), {.maxHeight = 60}},
        {"cmdvalide_l",    withIcon(cmdvalide_l, QStyle::SP_DialogApplyButton),    "",                                             "Frame9",    cell(0, 7), {.tip = "Enregistrer"}, click(&S::cmdvalide_l_Click)},
        {"cmdannul_l",     withIcon(cmdannul_l, QStyle::SP_DialogCancelButton),    "",                                             "Frame9",    cell(1, 7), {.tip = "Annuler"}, click(&S::cmdannul_l_Click)},
        {"",               label(),                                                "N° Accusé Réception Commande ",                "Frame9",    cell(0, 1)},
        {"",               label(),                                                "du ",                                          "Frame9",    cell(0, 3)},
        {"",               label(),                                                "délai",                                        "Frame9",    cell(0, 5)},
        {"",               label(),                                                "montant",                                      "Frame9",    cell(1, 1)},
        {"",               label(),                                                "Représentant",                                 "Frame9",    cell(1, 3)},
        {"",               label(),                                                "Observations",                                 "Frame9",    cell(2, 1)},
    };
    // clang-format on
    build(host, items);
    // Done after build(), which makes the controls named in the table. This is the only box of the
    // strip given a tick here.
    Check13->setChecked(true);
    // cmdvalide_l_Click() looks at this button alone: checked means KWT, anything else means UVR.
    // Starting with it checked gives the entry a definite principal.
    Option1[0]->setChecked(true);
}

// Fills the filter strip, the customer's view with its pick lists, and the entry frame. The month
// boxes of the strip rerun cmdaffac_Click() when left, those of the customer's view
// cmdmemo1_Click(). txtmont_comm is disabled because UpdateInvoiceAmounts() computes it, and
// txtenc has no handler: the rate is read as typed when the invoice is saved.
void IR_negoce::buildInvoices(QWidget* host) {
    using namespace ui::layout;
    using S = IR_negoce;
    // Option2 follows the order head, first, second, and repOfInvoice() tests the buttons by these
    // same indexes. The check boxes of the strip stand in another order, first before head, so
    // their position says nothing about the index.
    const shell::TradeRepresentatives& reps = shell::tradeRepresentatives();
    const Handler refresh = click(&S::cmdaffac_Click);
    // Shared by the amount boxes the user can type in. txtmont_comm repeats the width in its own
    // options because it must also be disabled.
    const Options amount{.maxWidth = 110};
    // clang-format off
    const Item items[] = {
        // name            member                                                  caption                                         in           place
        // The filter strip: the boxes (then the total, the export and the
        // schedule), the months of the invoices and of their payments, the range of dates.
        {"Frame104",       Frame104,                                               "",                                             "",          loose(), {.spacing = 2, .margins = QMargins(4, 2, 4, 2)}},
        {"faBoxes",        rowGroup(),                                             "",                                             "Frame104",  down()},
        {"faDates",        rowGroup(),                                             "",                                             "Frame104",  down()},
        {"Check11",        Check11,                                                "KWT",                                          "faBoxes",   across(), {}, refresh},
        {"Check9",         Check9,                                                 "L.MORVANE",                                    "faBoxes",   across(), {}, refresh},
        {"Check7",         Check7,                                                 reps.first,                                     "faBoxes",   across(), {}, refresh},
        {"Check8",         Check8,                                                 reps.head,                                      "faBoxes",   across(), {}, refresh},
        {"Check12",        Check12,                                                reps.second,                                    "faBoxes",   across(), {}, refresh},
        {"",               label(),                                                "factures",                                      "faDates",   across()},
        {"msksel",         monthBox(msksel),                                       "",                                             "faDates",   across(), {}, lostFocus(&S::cmdaffac_Click)},
        {"",               label(),                                                "règlements ",                                  "faDates",   across()},
        {"mskrglt",        monthBox(mskrglt),                                      "",                                             "faDates",   across(), {}, lostFocus(&S::cmdaffac_Click)},
        {"",               label(),                                                "Pour une année complète saisir 00/aaaa",       "faDates",   across()},
        {"",               gap(20),                                                "",                                             "faDates",   across()},
        {"",               label(),                                                "visualisation du ",                            "faDates",   across()},
        {"MskdebFA",       dateBox(MskdebFA, Shown::ByName),                       "",                                             "faDates",   across(), {}, lostFocus(&S::MskdebFA_LostFocus)},
        {"",               label(),                                                "au",                                           "faDates",   across()},
        {"MskfinFA",       dateBox(MskfinFA, Shown::ByName),                       "",                                             "faDates",   across(), {}, lostFocus(&S::MskfinFA_LostFocus)},
        {"",               stretch(),                                              "",                                             "faDates",   across()},
        {"",               stretch(),                                              "",                                             "faBoxes",   across()},
        {"lblmontfac",     lblmontfac,                                             "",                                             "faBoxes",   across()},
        {"cmdexcel_rglt",  withIcon(cmdexcel_rglt, QStyle::SP_DialogSaveButton),   "",                                             "faBoxes",   across(), {.tip = "Export Excel"}, click(&S::cmdexcel_rglt_Click)},
        {"cmdimp_rglt",    withIcon(cmdimp_rglt, QStyle::SP_FileDialogListView),   "",                                             "faBoxes",   across(), {.tip = "Echéancier"}, click(&S::cmdimp_rglt_Click)},

        {"Frame103",       Frame103,                                               "Les Factures",                                 "",          loose()},
        {"Frame12",        Frame12,                                                "",                                             "Frame103",  down()},
        {"",               label(),                                                "Pour les factures du mois/année",              "Frame12",   across()},
        {"msksel_clt",     monthBox(msksel_clt),                                   "",                                             "Frame12",   across(), {}, lostFocus(&S::cmdmemo1_Click)},
        {"",               label(),                                                "Pour les règlements du mois/année",            "Frame12",   across()},
        {"mskrglt_clt",    monthBox(mskrglt_clt),                                  "",                                             "Frame12",   across(), {}, lostFocus(&S::cmdmemo1_Click)},
        {"cmdvalide_clt",  withIcon(cmdvalide_clt, QStyle::SP_BrowserReload),      "",                                             "Frame12",   across(), {.tip = "Afficher"}, click(&S::cmdmemo1_Click)},
        {"",               label(),                                                "Pour une année complète saisir 00/aaaa",       "Frame12",   across()},
        {"",               stretch(),                                              "",                                             "Frame12",   across()},
        {"DBGrid4",        DBGrid4,                                                "",                                             "Frame103",  down(1), {},
                           {dblClick(&S::DBGrid4_DblClick), headClick(&S::DBGrid4_HeadClick)}},
        // The two pick lists of an invoice entry, with their captions and totals.
        {"picks",          picks_,                                                 "",                                             "Frame103",  down(1), {.margin = 0}},
        {"lbldbgrid5",     lbldbgrid5,                                             "",                                             "picks",     cell(2, 0)},
        {"lbldbgrid6",     lbldbgrid6,                                             "",                                             "picks",     cell(2, 1)},
        {"DBGrid5",        DBGrid5,                                                "",                                             "picks",     cell(1, 0),
                           {.tip = "Les Accusés de réception de Commande non facturés"}, {dblClick(&S::DBGrid5_DblClick), headClick(&S::DBGrid5_HeadClick)}},
        {"DBGrid6",        DBGrid6,                                                "",                                             "picks",     cell(1, 1),
                           {.tip = "Les Accusés de réception de Commande  concernés par cette facture"},
                           {dblClick(&S::DBGrid6_DblClick), headClick(&S::DBGrid6_HeadClick)}},
        {"",               label(),                                                "Les Accusés de réception de Commande non facturés", "picks", cell(0, 0)},
        {"",               label(),                                                "Les Accusés de réception de Commande  concernés par cette facture", "picks", cell(0, 1)},

        {"Frame11",        Frame11,                                                "Saisie d'une Facture",                         "Frame103",  down()},
        {"Frame10",        Frame10,                                                "",                                             "Frame11",   cell(0, 0, 2, 1)},
        {"Option4_0",      Option4[0],                                             "KWT",                                          "Frame10",   down(), {}, click(&S::Option4_Click, 0)},
        {"Option4_1",      Option4[1],                                             "L.MORVANE",                                    "Frame10",   down(), {}, click(&S::Option4_Click, 1)},
        {"Txtno",          Txtno,                                                  "",                                             "Frame11",   cell(0, 2), {}, lostFocus(&S::Txtno_LostFocus)},
        {"mskdatf",        dateBox(mskdatf),                                       "",                                             "Frame11",   cell(0, 4), {}, lostFocus(&S::mskdatf_LostFocus)},
        {"mskdatr",        dateBox(mskdatr),                                       "",                                             "Frame11",   cell(0, 6), {}, lostFocus(&S::mskdatr_LostFocus)},
        {"txtmont_fac",    txtmont_fac,                                            "",                                             "Frame11",   cell(1, 2), amount, lostFocus(&S::txtmont_fac_LostFocus)},
        {"txtenc",         txtenc,                                                 "",                                             "Frame11",   cell(2, 2), amount},
        {"txtmont_emb",    txtmont_emb,                                            "",                                             "Frame11",   cell(1, 4), amount, lostFocus(&S::txtmont_emb_LostFocus)},
        {"txtmont_comm",   txtmont_comm,                                           "",                                             "Frame11",   cell(1, 6), {.maxWidth = 110, .enabled = false}},
        {"txtfacmemo",     txtfacmemo,                                             "",                                             "Frame11",   cell(3, 2, 1, 5), {.maxHeight = 52}},
        {"",               label(),                                                "N° facture",                                   "Frame11",   cell(0, 1)},
        {"",               label(),                                                "du ",                                          "Frame11",   cell(0, 3)},
        {"",               label(),                                                "Règlement du ",                                "Frame11",   cell(0, 5)},
        {"",               label(),                                                "Montant Total facturé",                        "Frame11",   cell(1, 1)},
        {"",               label(),                                                "Montant non commssionné",                      "Frame11",   cell(1, 3)},
        {"",               label(),                                                "Montant Commissionné",                         "Frame11",   cell(1, 5)},
        {"",               label(),                                                "Taux de commission",                           "Frame11",   cell(2, 1)},
        {"reps",           rowGroup(),                                             "",                                             "Frame11",   cell(2, 3, 1, 4)},
        {"",               label(),                                                "Représentant :",                               "reps",      across()},
        {"Option2_0",      Option2[0],                                             reps.head,                                      "reps",      across(), {}, click(&S::Option2_Click, 0)},
        {"Option2_1",      Option2[1],                                             reps.first,                                     "reps",      across(), {}, click(&S::Option2_Click, 1)},
        // The last representative records no new invoice.
        {"Option2_2",      Option2[2],                                             reps.second,                                    "reps",      across(), {.hidden = true}, click(&S::Option2_Click, 2)},
        {"",               label(),                                                "Observations",                                 "Frame11",   cell(3, 1)},
        {"cmdvalide_f",    withIcon(cmdvalide_f, QStyle::SP_DialogApplyButton),    "",                                             "Frame11",   cell(0, 7), {.tip = "Enregistrer"}, click(&S::cmdvalide_f_Click)},
        {"cmdannul_f",     withIcon(cmdannul_f, QStyle::SP_DialogCancelButton),    "",                                             "Frame11",   cell(1, 7), {.tip = "Annuler"}, click(&S::cmdannul_f_Click)},
    };
    // clang-format on
    build(host, items);
    // The defaults of an invoice entry, KWT and the head representative. They agree with what
    // principalOfInvoice() and repOfInvoice() test first and fall back on respectively.
    Option4[0]->setChecked(true);
    Option2[0]->setChecked(true);
}

// ---------------------------------------------------------------- checks as the boxes are left

namespace {

// A date typed wrong keeps the focus in its box.
void keepValidDate(ui::MaskedDate* m) {
    // An empty box passes, so a date can be left out at this stage; whether it may stay empty is
    // decided when the entry is saved. The wrong text is kept for correction.
    if (!m->isEmpty() && !isValidDate(m->Text())) m->setFocus();
}

} // namespace

// A bound of a list's range of dates: the list again, once it is typed.
void IR_negoce::rangeBoundLeft(ui::MaskedDate* m, void (IR_negoce::*showList)()) {
    // Leaving an empty bound costs no query. The filter methods read both bounds afresh each time,
    // so an emptied bound counts from the next refresh on.
    if (m->isEmpty()) return;
    if (!isValidDate(m->Text())) m->setFocus();
    (this->*showList)();
}

// The four bounds share rangeBoundLeft() and differ only in the view method passed as a member
// pointer: the AR boxes rerun the acknowledgement list, the FA boxes the invoice list. That method
// may still ask about an open entry before it shows anything.
void IR_negoce::MskdebAR_LostFocus() { rangeBoundLeft(MskdebAR, &IR_negoce::cmdaffar_Click); }
void IR_negoce::MskfinAR_LostFocus() { rangeBoundLeft(MskfinAR, &IR_negoce::cmdaffar_Click); }
void IR_negoce::MskdebFA_LostFocus() { rangeBoundLeft(MskdebFA, &IR_negoce::cmdaffac_Click); }
void IR_negoce::MskfinFA_LostFocus() { rangeBoundLeft(MskfinFA, &IR_negoce::cmdaffac_Click); }
// The dates of the entries refresh no list. Holding the focus is only a first check: both save
// methods pass the dates through their check functions again before anything is written.
void IR_negoce::Mskdat_LostFocus() { keepValidDate(Mskdat); }
void IR_negoce::Mskdelai_LostFocus() { keepValidDate(Mskdelai); }
void IR_negoce::mskdatf_LostFocus() { keepValidDate(mskdatf); }
void IR_negoce::mskdatr_LostFocus() { keepValidDate(mskdatr); }
// Shows the number in the upper case it is saved in. cmdvalide_l_Click() converts it again, so
// saving does not depend on this box having lost the focus.
void IR_negoce::txtnumar_LostFocus() { txtnumar->setText(txtnumar->Text().toUpper()); }
void IR_negoce::Txtno_LostFocus() { Txtno->setText(Txtno->Text().toUpper()); }
void IR_negoce::txtmontar_LostFocus() {
    // Text that readAmount() cannot read becomes 0; readable text stays just as typed. The invoice
    // amounts go further and are rewritten through amountText().
    if (!readAmount(txtmontar->Text())) txtmontar->setText(QStringLiteral("0"));
}
// The first two characters of the chosen line become the representative of the acknowledgement,
// carried by the hidden txtrep1 to cmdvalide_l_Click(). PrepareAcknowledgementEntry() finds the
// code as the part before '#', so the lines must begin with a two-character code for both to
// agree.
void IR_negoce::Combo51_Click() { txtrep1->setText(Combo51->Text().left(2)); }
// Both amounts go through amountLeft() because either one changes the commissioned amount.
void IR_negoce::txtmont_fac_LostFocus() { amountLeft(txtmont_fac); }
void IR_negoce::txtmont_emb_LostFocus() { amountLeft(txtmont_emb); }

// ---------------------------------------------------------------- acknowledgements

AcknowledgementFilter IR_negoce::acknowledgementFilter() const {
    // Reads the strip afresh at each call; nothing is cached between refreshes. Box numbers do not
    // match those of the invoice strip: KWT is Check3 here and Check11 there. The box captioned
    // L.MORVANE feeds uvr, the same code the entries store for that principal.
    AcknowledgementFilter f;
    f.notInvoiced = Check1->value();
    f.invoiced = Check2->value();
    f.kwt = Check3->value();
    f.uvr = Check4->value();
    f.ir = Check5->value();
    f.fl = Check6->value();
    f.ts = Check13->value();
    // The month goes into the filter as typed. By the hint beside the box, month 00 with a year
    // asks for the whole year.
    f.deadlineMonth = mskchoix->Text();
    f.from = MskdebAR->Text();
    f.to = MskfinAR->Text();
    return f;
}

// The common end of both acknowledgement views. The grid and the total use one selection, so they
// always cover the same rows; "list" is true for the filtered list, whose strip has a total of its
// own, and false for a single customer.
void IR_negoce::showAcknowledgements(const Selection& s, bool list) {
    // Kept so that DBGrid3_HeadClick() can re-sort exactly the rows on screen, whatever the boxes
    // say by then. The order is not part of it: it is given each time the SQL is made.
    req_ar = s;
    setGrid(DBGrid3, negoce_, s.sql(QStringLiteral("strnegoce"), QStringLiteral("neg_tri_ar desc")), s.params, kArFields,
            kArHeadings);
    // The sum is asked of the database with the selection's own conditions, not added up from the
    // grid's cells.
    const QString total = totalText(QStringLiteral("Total affiché : "), sumOf(*negoce_, QStringLiteral("strnegoce"),
                                                                              QStringLiteral("neg_mon_ar"), s));
    lbltot->setCaption(total);
    // Only the filtered list has this label in view, at the end of its strip; for one customer the
    // total appears on the button bar alone.
    if (list) lbltotal->setCaption(total);
}

void IR_negoce::cmdaffar_Click() {
    // Does nothing without the database, and stops when the user chooses to stay in an open entry.
    // Nothing on screen has changed at this point.
    if (!negoce_ || !mayLeaveEntry()) return;
    // These two strips hold the month boxes of the single-customer views. They go first, and
    // cmdmemo2_Click() shows Frame13 again if that view is the one chosen.
    Frame12->hide();
    Frame13->hide();
    // The button has two meanings. With the customer card on screen and the invoice list's strip
    // hidden, it shows that customer's acknowledgements; otherwise it shows the filtered list.
    // isHidden() tells whether the frame itself was hidden, even while its parent is not visible,
    // which isVisible() would not.
    if (!Frame100->isHidden() && Frame104->isHidden()) return cmdmemo2_Click();
    Frame100->hide();
    shell::guarded([this] {
        // The rows are fetched before the panels are exchanged: if the query throws, the show and
        // hide calls below do not run.
        showAcknowledgements(acknowledgementSelection(acknowledgementFilter()), true);
        DBGrid1->hide();
        Frame3->hide();
        Frame8->hide();
        Frame101->show();
        Frame102->show();
        Frame9->hide();
        Frame103->hide();
        Frame104->hide();
    });
}

void IR_negoce::cmdmemo2_Click() {
    if (!negoce_) return;
    // Only an open invoice entry is asked about. An open acknowledgement entry must not be, as
    // this method runs while one is being opened or has just been saved, and it leaves Frame9 as
    // it is.
    if (!Frame11->isHidden() && !mayLeaveEntry()) return;
    shell::guarded([this] {
        // The customer is the one on the card, the month the one in Frame13. Passing false leaves
        // the total of the filtered list's strip alone.
        showAcknowledgements(customerAcknowledgements(Txtcod->Text(), mskchoix_clt->Text()), false);
        Frame101->show();
        Frame13->show();
        Frame103->hide();
        Frame11->hide();
    });
}

void IR_negoce::DBGrid3_HeadClick(int col) {
    // An empty field name means that the clicked column has no sort, and the grid stays as it is.
    const QString field = acknowledgementSortField(col);
    if (field.isEmpty() || !negoce_) return;
    shell::guarded([&] {
        // Goes straight to setGrid() with the stored selection: the rows are the same, so neither
        // the total nor req_ar needs refreshing.
        setGrid(DBGrid3, negoce_, req_ar.sql(QStringLiteral("strnegoce"), field), req_ar.params, kArFields, kArHeadings);
    });
}

// Opens an acknowledgement entry, which needs a customer. Three starting points: that customer's
// acknowledgements are already shown, only the card is shown, or no customer is chosen yet.
void IR_negoce::Cmdsaiar_Click() {
    Frame12->hide();
    Frame13->hide();
    // One acknowledgement entry at a time: a second click must not clear what has been typed, so
    // it is refused outright rather than offered as a choice.
    if (!Frame9->isHidden()) {
        ui::MsgBox(QStringLiteral("Veuillez terminer la saisie en cours"));
        return;
    }
    if (!Frame11->isHidden() && !mayLeaveEntry()) return;
    // The frame without its filter strip is the single-customer view, so its rows are already
    // right and only the entry has to be prepared.
    if (!Frame101->isHidden() && Frame102->isHidden()) {
        PrepareAcknowledgementEntry();
        Frame9->show();
    } else if (!Frame100->isHidden()) {
        // Each of these boxes has cmdaffar_Click() as its click handler. A signal from here would
        // start that view in the middle of opening the entry.
        tickSilently({Check1, Check2, Check3, Check4, Check5, Check6, Check13});
        // Must come before the preparation: it shows Frame101, which contains the entry frame, and
        // also Frame13, which PrepareAcknowledgementEntry() then hides.
        cmdmemo2_Click();
        PrepareAcknowledgementEntry();
        Frame9->show();
        aig_sai = QStringLiteral("N");
    } else {
        // Without a card there is no customer to attach the entry to, so the customer view comes
        // first. aig_sai keeps which entry was asked for: "A" here, "F" in Cmdsaifac_Click(), and
        // "N" once the entry opens from the card.
        cmdclt_Click();
        aig_sai = QStringLiteral("A");
    }
}

// Resets the fields for a new acknowledgement of the customer on the card. The principal buttons
// are not touched, so the choice made for the previous entry carries over to the next one.
void IR_negoce::PrepareAcknowledgementEntry() {
    txtnumar->setText(QString());
    Mskdat->setText(kNoDate);
    Mskdelai->setText(kNoDate);
    txtmontar->setText(QStringLiteral("0"));
    // A memo left untouched is therefore handed to the save as a single space, not as an empty
    // text. ClearInvoiceEntry() does the same for invoices.
    txtmemoar->setText(QStringLiteral(" "));
    // The customer's own representative is the default; choosing another line in Combo51 replaces
    // it.
    txtrep1->setText(Txtrep->Text());
    Frame13->hide();
    // Selecting the line below would otherwise run Combo51_Click(), which overwrites the txtrep1
    // just set from the card.
    QSignalBlocker b(Combo51);
    // Compares the part before '#', without spaces: a line "07 # Nord" gives "07 ", trimmed to
    // "07", and is selected when the card holds 07.
    for (int i = 0; i < Combo51->ListCount(); ++i)
        if (Combo51->List(i).section(QLatin1Char('#'), 0, 0).trimmed() == Txtrep->Text()) Combo51->setListIndex(i);
}

void IR_negoce::cmdvalide_l_Click() {
    // Works on the raw texts, before any conversion. Past this check the fallback to zero further
    // down cannot hide a refusal, and a refused entry stays open with its fields intact.
    const QString refusal = checkAcknowledgement(Mskdat->Text(), Mskdelai->Text(), txtmontar->Text());
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal);
        return;
    }
    Acknowledgement a;
    // The stored code of the second principal is UVR, though its button reads L.MORVANE.
    // principalOfInvoice() must give the same codes, or the pick lists would not find these
    // acknowledgements.
    a.principal = Option1[0]->isChecked() ? QStringLiteral("KWT") : QStringLiteral("UVR");
    // Converted before the number is copied into the record below, so the saved number and the one
    // on screen are the same.
    txtnumar->setText(txtnumar->Text().toUpper());
    // The customer comes from the card, not from the list: the entry belongs to whoever the card
    // shows.
    a.customer = Txtcod->Text();
    a.customerName = Txtnom->Text();
    a.number = txtnumar->Text();
    a.date = Mskdat->Text();
    a.deadline = Mskdelai->Text();
    a.amount = readAmount(txtmontar->Text()).value_or(Money());
    a.memo = txtmemoar->Text();
    a.representative = txtrep1->Text();
    shell::guarded([&] {
        // A duplicate leaves the frame open with the cursor on the number, so only that has to be
        // retyped. The return ends just the lambda, which also skips the closing of the frame.
        if (saveAcknowledgement(*negoce_, a) == Saved::Duplicate) {
            ui::MsgBox(QStringLiteral("Cet Accusé de Réception est déjà enregistré"));
            txtnumar->setFocus();
            return;
        }
        // Reached only after a successful save. cmdmemo2_Click() then reloads the customer's list,
        // with the new line if it falls within the chosen month, and brings back the month strip.
        Frame9->hide();
        cmdmemo2_Click();
    });
}

// Hiding the frame is enough, since nothing is written to the database before the save. Cancelling
// an invoice is different: its picks are already recorded and must be released.
void IR_negoce::cmdannul_l_Click() { Frame9->hide(); }

void IR_negoce::DBGrid3_DblClick() {
    const int row = DBGrid3->Row();
    // Covers no current row, a grid that has never been filled and so has no model, and an empty
    // result.
    if (row < 0 || !DBGrid3->queryModel() || DBGrid3->rowCount() == 0) return;
    if (representativeWorkstation()) return;   // lists only on the representatives' workstations
    // Column 0 is the agent's name field, not its code, so the key goes through keyOfRow() instead
    // of being filled in directly as for the pick lists. It is taken before the question is asked,
    // from the row that was double-clicked.
    const AcknowledgementKey key = keyOfRow(DBGrid3->cell(row, 0), DBGrid3->cell(row, 2), DBGrid3->cell(row, 4));
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer cet AR  ? "), ui::vbYesNo | ui::vbQuestion) ==
        ui::vbYes) {
        shell::guarded([&] {
            // The deletion can be refused. Every result other than Deleted is turned into its
            // message by deletionRefusal(), so a new refusal needs a text there.
            const Deleted d = deleteAcknowledgement(*negoce_, key);
            if (d != Deleted::Deleted) ui::MsgBox(deletionRefusal(d), ui::vbExclamation);
        });
    }
    // Runs after a "No" as well. It picks the customer's view or the filtered list by the frames
    // on screen, so the user stays where the double-click was made.
    cmdaffar_Click();
}

// ---------------------------------------------------------------- invoices

InvoiceFilter IR_negoce::invoiceFilter() const {
    // The boxes pair with the fields as on the acknowledgement strip, by caption and not by
    // number: head goes to ir (Check8, there Check5), first to fl (Check7, there Check6), second
    // to ts (Check12, there Check13).
    InvoiceFilter f;
    f.kwt = Check11->value();
    f.uvr = Check9->value();
    f.fl = Check7->value();
    f.ir = Check8->value();
    f.ts = Check12->value();
    // Two separate months, the invoice's own and that of its payment. The payment month also
    // decides the form of the export and is required for the schedule.
    f.month = msksel->Text();
    f.paymentMonth = mskrglt->Text();
    f.from = MskdebFA->Text();
    f.to = MskfinFA->Text();
    return f;
}

void IR_negoce::showInvoices(const Selection& s, bool list) {
    // The export, the schedule and the heading clicks all start from this stored selection, so
    // they cover the invoices last shown here and not the current state of the boxes.
    req_fac = s;
    // Comes before the formats below: on the first call it is setGrid() that creates the model
    // they are set on.
    setGrid(DBGrid4, negoce_, s.sql(QStringLiteral("strfacture"), QStringLiteral("fac_dat_tri desc")), s.params,
            kFacFields, kFacHeadings);
    // The non-commissioned and commissioned amounts with two decimals.
    for (int col : {8, 9})
        DBGrid4->queryModel()->setFormat(col, [](const QVariant& v) {
            // A null stays blank, so a missing amount can be told from a zero, which shows with
            // its two decimals.
            return v.isNull() ? QString() : vb::Format(vb::CDbl(v), QStringLiteral("Fixed"));
        });
    // Sums fac_mont, the whole invoiced amount, including the part that earns no commission.
    const Money total = sumOf(*negoce_, QStringLiteral("strfacture"), QStringLiteral("fac_mont"), s);
    if (list) {
        lblmontfac->setCaption(totalText(QStringLiteral("Total : "), total));
        lbltot->setCaption(totalText(QStringLiteral("Total : "), total));
    } else {
        lbltot->setCaption(totalText(QStringLiteral("Total affiché : "), total));
    }
}

void IR_negoce::cmdaffac_Click() {
    // The same two conditions as for the acknowledgement list. Callers that have just finished an
    // entry hide Frame11 first, so that no question is asked about it.
    if (!negoce_ || !mayLeaveEntry()) return;
    Frame12->hide();
    Frame13->hide();
    shell::guarded([this] {
        // Runs before either view is queried, so both the customer's invoices and the filtered
        // list are read after the commissions have been brought up to date.
        refreshCommissions(*negoce_);
        // The counterpart of the test in cmdaffar_Click(): a card on screen without the
        // acknowledgement strip means that customer's invoices. The return leaves the lambda, so
        // none of the list's panels are touched.
        if (!Frame100->isHidden() && Frame102->isHidden()) return cmdmemo1_Click();
        Frame100->hide();
        InvoiceFilter f = invoiceFilter();
        // Completes the filter before it is used. The boxes are then written back from it, so that
        // the strip shows what the list was really selected by.
        tickDefaults(f);
        {
            // Each of these boxes has cmdaffac_Click() as its handler, so setting one unblocked
            // would start this method again from within itself. The inner scope ends the blocking
            // as soon as the values are set.
            QSignalBlocker a(Check11), b(Check9), c(Check7), d(Check8), e(Check12);
            Check11->setValue(f.kwt);
            Check9->setValue(f.uvr);
            Check7->setValue(f.fl);
            Check8->setValue(f.ir);
            Check12->setValue(f.ts);
        }
        showInvoices(invoiceSelection(f), true);
        DBGrid1->hide();
        Frame3->hide();
        Frame8->hide();
        Frame103->show();
        Frame104->show();
        // Clears away the invoice entry with its pick lists as well as the acknowledgement panels,
        // which share the same area of the screen.
        for (QWidget* w : std::initializer_list<QWidget*>{Frame11, Frame101, Frame102, picks_, DBGrid5, DBGrid6,
                                                          lbldbgrid5, lbldbgrid6})
            w->hide();
        // Needed because RefreshAcknowledgementPicks() hides this grid to make room for the pick
        // lists, and showing Frame103 alone would not bring it back.
        DBGrid4->show();
    });
}

void IR_negoce::cmdmemo1_Click() {
    if (!negoce_) return;
    // The mirror of cmdmemo2_Click(): here only an open acknowledgement entry is asked about. The
    // invoice entry is closed further down without a question, so cmdaffac_Click() asks before it
    // comes here.
    if (!Frame9->isHidden() && !mayLeaveEntry()) return;
    shell::guarded([this] {
        showInvoices(customerInvoices(Txtcod->Text(), msksel_clt->Text(), mskrglt_clt->Text()), false);
        Frame103->show();
        DBGrid4->show();
        // Frame11 is among the panels hidden, so Cmdsaifac_Click() has to show it after calling
        // this method, not before.
        for (QWidget* w : std::initializer_list<QWidget*>{Frame11, picks_, DBGrid5, DBGrid6, lbldbgrid5, lbldbgrid6, Frame101,
                                                          Frame9})
            w->hide();
        Frame12->show();
    });
}

void IR_negoce::DBGrid4_HeadClick(int col) {
    // As for the acknowledgements: an empty name means no sort on that column, and the stored
    // selection keeps the same rows and total.
    const QString field = invoiceSortField(col);
    if (field.isEmpty() || !negoce_) return;
    shell::guarded([&] {
        setGrid(DBGrid4, negoce_, req_fac.sql(QStringLiteral("strfacture"), field), req_fac.params, kFacFields,
                kFacHeadings);
    });
}

// Opens an invoice entry for the customer on the card. The order is strict: the customer's view,
// then the token, the cleared fields, the frames, and last the pick lists, which depend on all of
// these.
void IR_negoce::Cmdsaifac_Click() {
    Frame12->hide();
    Frame13->hide();
    if (!Frame11->isHidden()) {
        ui::MsgBox(QStringLiteral("Veuillez terminer la saisie en cours"));
        return;
    }
    if (!Frame9->isHidden() && !mayLeaveEntry()) return;
    // No customer yet: the customer view opens and aig_sai keeps "F" as the entry asked for.
    // Nothing else is prepared, and no token is taken.
    if (Frame100->isHidden()) {
        cmdclt_Click();
        aig_sai = QStringLiteral("F");
        return;
    }
    // True when coming from anywhere but the customer's own invoice view. The months and boxes of
    // the filtered list are then reset, as they have no part in an entry for one customer.
    if (Frame103->isHidden() || !Frame104->isHidden()) {
        msksel->setText(QString());
        mskrglt->setText(QString());
        tickSilently({Check9, Check11, Check7, Check8, Check12});
    }
    // Before the entry is set up, because it hides Frame11 and shows Frame12; ClearInvoiceEntry()
    // hides the latter again and the former is shown below.
    cmdmemo1_Click();
    aig_sai = QStringLiteral("N");
    // Identifies this entry's picks in the database: picking, unpicking, releasing and saving all
    // pass it. The full qualification is required, as the class has a method of the same name that
    // would hide the function.
    token_ = documents::trade::entryToken(gl_vqd);
    ClearInvoiceEntry();
    Frame11->show();
    Frame100->show();
    Frame104->hide();
    // Last, because it reads the customer, the principal, the representative and the token. It
    // also replaces the invoice grid, shown by cmdmemo1_Click(), with the two pick lists.
    RefreshAcknowledgementPicks();
}

// Resets number, invoice date, amounts and memo. The payment date, the rate and the option buttons
// are not touched and keep what they held.
void IR_negoce::ClearInvoiceEntry() {
    Txtno->setText(QString());
    mskdatf->setText(kNoDate);
    txtmont_fac->setText(QStringLiteral("0"));
    txtmont_emb->setText(QStringLiteral("0"));
    txtmont_comm->setText(QStringLiteral("0"));
    txtfacmemo->setText(QStringLiteral(" "));
    Frame12->hide();
}

// Common to the total and the non-commissioned amount. Unreadable text turns into 0 first, so that
// the recalculation starts from what the box then shows.
void IR_negoce::amountLeft(ui::TextBox* b) {
    if (!readAmount(b->Text())) b->setText(QStringLiteral("0"));
    UpdateInvoiceAmounts();
}

// Derives the commissioned amount from the two typed ones and rewrites all three in one format.
// Running it twice changes nothing more. The result is for display: cmdvalide_f_Click() saves from
// the two typed amounts and never reads txtmont_comm.
void IR_negoce::UpdateInvoiceAmounts() {
    const Money total = readAmount(txtmont_fac->Text()).value_or(Money());
    const Money emb = readAmount(txtmont_emb->Text()).value_or(Money());
    txtmont_fac->setText(amountText(total));
    txtmont_emb->setText(amountText(emb));
    txtmont_comm->setText(amountText(commissionedOf(total, emb)));
}

QString IR_negoce::principalOfInvoice() const {
    // Gives the stored code, not the caption: the L.MORVANE button yields UVR. These codes go into
    // the invoice, the pick lists and the keys of the picks alike.
    return Option4[0]->isChecked() ? QStringLiteral("KWT") : QStringLiteral("UVR");
}

QString IR_negoce::repOfInvoice() const {
    const shell::TradeRepresentatives& repCodes = shell::tradeRepresentatives();
    // Tests the second and third buttons and falls back on the head, so there is a code even if
    // none is checked. The third button is hidden in the layout but still understood here.
    return Option2[1]->isChecked() ? repCodes.first : Option2[2]->isChecked() ? repCodes.second : repCodes.head;
}

// Reloads both pick lists from the database, the open acknowledgements and those held by this
// entry. It has to follow every pick, unpick, release or change of principal or representative,
// because tot_fac is set nowhere else in these methods.
void IR_negoce::RefreshAcknowledgementPicks() {
    if (!negoce_) return;
    shell::guarded([this] {
        // The pick lists take the place of the invoice grid during an entry; the views that leave
        // the entry show it again.
        DBGrid4->hide();
        const Selection open = openPicks(Txtcod->Text(), principalOfInvoice(), repOfInvoice());
        setGrid(DBGrid5, negoce_, open.sql(QStringLiteral("strnegoce"), QStringLiteral("neg_tri_ar desc")), open.params,
                kPickFields, kPickHeadings);
        lbldbgrid5->setCaption(totalText(QStringLiteral("Total affiché : "),
                                         sumOf(*negoce_, QStringLiteral("strnegoce"), QStringLiteral("neg_mon_ar"), open)));
        // Narrowed by principal and representative as well as by the token. A pick made under
        // another choice would still be held but no longer listed, which is why the option buttons
        // release the picks first.
        const Selection own = ownPicks(Txtcod->Text(), principalOfInvoice(), repOfInvoice(), token_);
        setGrid(DBGrid6, negoce_, own.sql(QStringLiteral("strnegoce"), QStringLiteral("neg_tri_ar desc")), own.params,
                kPickFields, kPickHeadings);
        // The figure the invoice is compared with when saved. Picks of 300.00 and 450.00 make
        // 750.00 here, and an invoice of 750.00 is then saved without a question.
        tot_fac = sumOf(*negoce_, QStringLiteral("strnegoce"), QStringLiteral("neg_mon_ar"), own);
        lbldbgrid6->setCaption(totalText(QStringLiteral("Total affiché : "), tot_fac));
        for (QWidget* w : std::initializer_list<QWidget*>{picks_, DBGrid5, DBGrid6, lbldbgrid5, lbldbgrid6}) w->show();
    });
}

// Gives back everything held under the current token, for when the choices behind the picks change
// or the entry is cancelled. The token itself stays, so the same entry can go on picking.
void IR_negoce::ReleaseSelectedAcknowledgements() {
    if (negoce_) shell::guarded([this] { releasePicks(*negoce_, token_); });
}

void IR_negoce::DBGrid5_DblClick() {
    const int row = DBGrid5->Row();
    if (row < 0 || DBGrid5->rowCount() == 0) return;
    shell::guarded([&] {
        // The key is made from the current buttons and card, not from the row, which only supplies
        // the number. It fits because the list was loaded for those same choices.
        const AcknowledgementKey key{principalOfInvoice(), Txtcod->Text(), DBGrid5->cell(row, 0)};
        // The pick is made in the database at once, not when the invoice is saved, so two
        // workstations cannot both take the same acknowledgement. False means that another one was
        // quicker.
        if (!pick(*negoce_, key, token_))
            ui::MsgBox(QStringLiteral("Cet AR vient d'être choisi ou facturé sur un autre poste"), ui::vbExclamation);
    });
    // After a failed pick too, so that a line taken elsewhere leaves the list.
    RefreshAcknowledgementPicks();
}

void IR_negoce::DBGrid6_DblClick() {
    const int row = DBGrid6->Row();
    if (row < 0 || DBGrid6->rowCount() == 0) return;
    // The token goes along with the key, so that the line is given back in the name of the entry
    // that holds it.
    shell::guarded([&] { unpick(*negoce_, {principalOfInvoice(), Txtcod->Text(), DBGrid6->cell(row, 0)}, token_); });
    RefreshAcknowledgementPicks();
}

// A heading of a pick list re-sorts it: "Date" on its text, day first.
void IR_negoce::sortPicks(ui::DataGrid* grid, const Selection& s, int col) {
    // Limits the index to the five headed columns; index 5 of kPickFields is the hidden agent
    // code. Column 2, "date-tri", sorts on neg_tri_ar, the field the lists open with, but
    // ascending.
    if (col < 0 || col > 4 || !negoce_) return;
    shell::guarded([&] {
        setGrid(grid, negoce_, s.sql(QStringLiteral("strnegoce"), kPickFields[col]), s.params, kPickFields, kPickHeadings);
    });
}

void IR_negoce::DBGrid5_HeadClick(int col) {
    // The selection is rebuilt from the card and buttons, as no copy is kept for the pick lists
    // the way req_ar and req_fac are. Sorting changes neither the captions nor tot_fac.
    sortPicks(DBGrid5, openPicks(Txtcod->Text(), principalOfInvoice(), repOfInvoice()), col);
}

void IR_negoce::DBGrid6_HeadClick(int col) {
    sortPicks(DBGrid6, ownPicks(Txtcod->Text(), principalOfInvoice(), repOfInvoice(), token_), col);
}

// Changing the representative starts the picks over: those already made belong to the previous one
// and would drop out of the list while still being held.
void IR_negoce::Option2_Click(int) {
    // Outside an entry there are no picks to release and no pick lists to show.
    if (Frame11->isHidden()) return;
    ReleaseSelectedAcknowledgements();
    RefreshAcknowledgementPicks();
}

void IR_negoce::Option4_Click(int) {
    if (Frame11->isHidden()) return;
    // Released before the lists are reloaded for the new principal. Afterwards they could no
    // longer be given back one by one, since DBGrid6_DblClick() builds its key with the principal
    // now selected.
    ReleaseSelectedAcknowledgements();
    RefreshAcknowledgementPicks();
}

// Saves the invoice together with the acknowledgements picked under the token. Checks come first,
// then the question about the amounts, then the write; until that has succeeded the entry stays
// open and keeps its picks.
void IR_negoce::cmdvalide_f_Click() {
    Invoice inv;
    inv.principal = principalOfInvoice();
    inv.representative = repOfInvoice();
    inv.customer = Txtcod->Text();
    inv.customerName = Txtnom->Text();
    inv.number = Txtno->Text();
    inv.date = mskdatf->Text();
    // A payment date left out is passed on as kNoDate, the same value an empty invoice date is set
    // to, so there is a single form of "no date".
    inv.payment = mskdatr->Text().isEmpty() ? kNoDate : mskdatr->Text();
    inv.amount = readAmount(txtmont_fac->Text()).value_or(Money());
    inv.nonCommissioned = readAmount(txtmont_emb->Text()).value_or(Money());
    inv.memo = txtfacmemo->Text();
    inv.rate = txtenc->Text();
    QString refusal = checkInvoice(inv);
    // Gets the raw texts because the record cannot show the problem: an unreadable amount has
    // already become 0 in it. It runs only if checkInvoice() had no objection, so one message
    // appears at a time.
    if (refusal.isEmpty()) refusal = invoiceAmountsRefusal(txtmont_fac->Text(), txtmont_emb->Text());
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal);
        return;
    }
    // The question comes only when the figures differ: 750.00 invoiced against picks of 700.00
    // asks, equal sums go straight on. A "No" returns to the open entry with its picks untouched.
    if (inv.amount != tot_fac &&
        ui::MsgBox(QStringLiteral("Montant des AR <> Montant de la facture - Voulez-vous enregistrer cette facture ? "),
                   ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    Txtno->setText(Txtno->Text().toUpper());
    // The return inside the lambda does not leave the method, so this flag carries the outcome
    // out. It stays false for a duplicate number and also if the save throws.
    bool saved = false;
    shell::guarded([&] {
        ui::setMousePointer(ui::vbHourglass);
        if (saveInvoice(*negoce_, inv, token_) == Saved::Duplicate) {
            ui::setMousePointer(ui::vbDefault);
            ui::MsgBox(QStringLiteral("Ce N° Facture est déjà enregistré"));
            Txtno->setFocus();
            return;
        }
        saved = true;
    });
    // Also restores the pointer when the save did not get through; the duplicate case has already
    // done so, to show its message with a normal pointer.
    ui::setMousePointer(ui::vbDefault);
    if (!saved) return;
    // Hidden first, or cmdaffac_Click() would take the invoice just saved for an entry still open
    // and ask about leaving it.
    Frame11->hide();
    cmdaffac_Click();
}

// The picks are released first, since they are recorded in the database and would otherwise stay
// unavailable to other entries. Then the frame is hidden, so that the view opens without asking.
void IR_negoce::cmdannul_f_Click() {
    ReleaseSelectedAcknowledgements();
    Frame11->hide();
    cmdaffac_Click();
}

void IR_negoce::DBGrid4_DblClick() {
    const int row = DBGrid4->Row();
    if (row < 0 || DBGrid4->rowCount() == 0) return;
    if (representativeWorkstation()) return;   // lists only on the representatives' workstations
    // Column 4 is fac_no. The invoice is deleted by its number alone, without customer or
    // principal. It is read before the question, as the reload at the end may change the rows.
    const QString number = DBGrid4->cell(row, 4);
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer cette facture  ? "), ui::vbYesNo | ui::vbQuestion) ==
        ui::vbYes) {
        ui::setMousePointer(ui::vbHourglass);
        shell::guarded([&] { deleteInvoice(*negoce_, number); });
        ui::setMousePointer(ui::vbDefault);
    }
    // Reloads after a "No" as well, in the customer's view or the filtered list according to the
    // frames on screen.
    cmdaffac_Click();
}

// ---------------------------------------------------------------- commission statements

namespace {
// Both commission outputs read the invoices by principal, customer and date,
// and leave the invoice grid in that order.
const QString kStatementOrder = QStringLiteral("fac_agent, fac_cod_clt, fac_dat_tri");
} // namespace

void IR_negoce::cmdexcel_rglt_Click() {
    // With a payment month the export takes its payments form. The flag goes to both the header
    // and the rows, which have to agree on their columns.
    const bool payments = mskrglt->Text() != kNoMonth;
    // A statement is for one principal at a time, so both boxes ticked together are refused, as
    // for the schedule.
    if (Check11->value() && Check9->value()) {
        ui::MsgBox(QStringLiteral("Sélectionner KWT ou L.MORVANE"));
        return;
    }
    shell::guarded([&] {
        const QString& order = kStatementOrder;
        // Puts the grid in the order of the file, so that the lines can be compared one by one.
        // The export runs the same SQL itself and does not read the grid.
        setGrid(DBGrid4, negoce_, req_fac.sql(QStringLiteral("strfacture"), order), req_fac.params, kFacFields,
                kFacHeadings);
        const QString path = commissionCsvPath(gl_chemin, mskrglt->Text(), QDate::currentDate());
        masters::runCsvExport(path, commissionCsvHeader(payments), negoce_, req_fac.sql(QStringLiteral("strfacture"), order),
                              req_fac.params, [&](const db::Cursor& row) { return commissionCsvRow(row, payments); },
                              QStringLiteral("Aucune facture dans la sélection"));
    });
}

void IR_negoce::cmdimp_rglt_Click() {
    // Required here, unlike for the export: the month appears in the title and in the heading of
    // each page.
    if (mskrglt->Text() == kNoMonth) {
        ui::MsgBox(QStringLiteral("Sélectionner une date de règlement"));
        return;
    }
    if (Check11->value() && Check9->value()) {
        ui::MsgBox(QStringLiteral("Sélectionner KWT ou L.MORVANE"));
        return;
    }
    shell::guarded([&] {
        const QString sql = req_fac.sql(QStringLiteral("strfacture"), kStatementOrder);
        setGrid(DBGrid4, negoce_, sql, req_fac.params, kFacFields, kFacHeadings);
        // A cursor of its own, separate from the grid's query but with the same SQL and values, so
        // the print follows the order on screen.
        db::Cursor rows(negoce_, sql, req_fac.params);
        // Settles the empty case before any printer dialog appears, and leaves the cursor on the
        // first row, where PrintCommissionSchedule() expects it.
        if (!rows.next()) {
            ui::MsgBox(QStringLiteral("Aucune facture dans la sélection"));
            return;
        }
        print::ReportSetup s;
        // The slash of the month is replaced in the title only, mm/yyyy becoming mm-yyyy; the page
        // heading keeps the month as typed.
        s.title = QStringLiteral("Echéancier ") + QString(mskrglt->Text()).replace(QLatin1Char('/'), QLatin1Char('-'));
        s.orientation = QPageLayout::Portrait;
        s.header = [this](print::PrintSurface& p) { return PrintScheduleHeader(p); };
        // Anything but a cancel counts as agreement to print.
        s.dialog = [this] { return ShowPrinterDialog(this, 0) != cdlCancel; };
        print::ReportRunner runner(print::Printer(), s);
        // Printed, the screen closes; a cancelled printer choice leaves it open.
        if (runner.run([&](print::ReportRunner& r) { PrintCommissionSchedule(r, rows); }) == print::ReportOutcome::Printed)
            ui::forms::unload(this);
    });
}

// The page header: principal, payment month, page number, the column rules
// and the totals box; the lines start below it.
double IR_negoce::PrintScheduleHeader(print::PrintSurface& p) {
    p.box(100, 100, 11100, 500);
    p.setFont(QStringLiteral("Trebuchet MS"), 13, true);
    // One box is enough to name the principal, because cmdimp_rglt_Click() refuses the schedule
    // when both are ticked.
    p.printAt(200, 200, Check11->value() ? QStringLiteral("KWT") : QStringLiteral("L.MORVANE"));
    p.printAt(3000, 200, QStringLiteral("ECHEANCIER du :  ") + mskrglt->Text());
    p.setFontSize(10);
    p.printAt(10000, 200, QStringLiteral("Page : "));
    p.printAt(10800, 200, QString::number(p.page()));
    p.setFontBold(false);
    p.setFontSize(10);
    // The column rules, drawn at full height on each page however few lines follow.
    // PrintCommissionSchedule() uses the same positions, less a gap, as the limits of its texts,
    // so both must be changed together.
    for (double x : {100, 2900, 4400, 5600, 7000, 8200, 11100}) p.line(x, 500, x, 14000);
    // The box for the total is drawn on all pages, but filled only on the last one.
    p.box(100, 14000, 11100, 14500);
    // The lower edge of the heading box, from which the lines are counted: the first one stands at
    // 500 + 250 = 750.
    return 500;
}

void IR_negoce::PrintCommissionSchedule(print::ReportRunner& r, db::Cursor& rows) {
    print::PrintSurface& p = r.surface();
    Money total;
    // A do loop because the cursor already stands on the first row; calling next() before printing
    // would lose that invoice.
    do {
        r.y += 250;
        // Lines stand at 750, 1000 and so on up to 12000, which makes (12000 - 750) / 250 + 1 =
        // 46. The next would be at 12250, so it moves to a new page and starts again at 750, well
        // above the totals box at 14000.
        if (r.y > 12000) {
            r.newPage();
            r.y += 250;
        }
        // Each text stays inside its column, whole, whatever the font's width.
        masters::printFitted(p, 200, r.y, rows.text("fac_nom_clt"), 2900 - masters::kColumnGap);
        masters::printFitted(p, 3000, r.y, rows.text("fac_no"), 4400 - masters::kColumnGap);
        masters::printFitted(p, 4500, r.y, rows.text("fac_dat"), 5600 - masters::kColumnGap);
        // An invoice without an amount still gets its line, with that column blank, and adds
        // nothing to the total.
        if (!rows.isNull("fac_mont")) {
            const Money m = Money::fromVariant(rows.value("fac_mont"));
            // Right-aligned to end at 6600, where the euro sign begins, so the amounts line up and
            // the sign stays left of the rule at 7000.
            masters::printRightFitted(p, 5600 + masters::kColumnGap, 6600, r.y, amountText(m));
            p.printAt(6600, r.y, QStringLiteral(" €"));
            total += m;
        }
        masters::printFitted(p, 7100, r.y, rows.text("fac_reglt"), 8200 - masters::kColumnGap);
    } while (rows.next());
    // After the loop, so on the last page only, at a fixed height inside the box from 14000 to
    // 14500 whatever the number of lines.
    p.printAt(4000, 14200, QStringLiteral("TOTAUX : "));
    p.printAt(5700, 14200, amountText(total) + QStringLiteral(" €"));
}
