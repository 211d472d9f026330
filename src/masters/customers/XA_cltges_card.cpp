// Customer screen: the card's look-up lists, showing a customer, clearing the
// card for a new one and the card as the customer record it saves.
#include "masters/customers/XA_cltges.h"
#include "shell/edition.h"

#include "data/numberboxes.h"
#include "data/textforms.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace masters::customers;

namespace {

// Keeps the list handlers quiet while the card is filled from code.
class Quiet {
public:
    // The flag's earlier value is kept because these guards nest: ShowCustomer holds one while
    // resolveCombo opens another on the same loading_.
    explicit Quiet(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    // Puts back the value found, not false. After an inner guard ends inside ShowCustomer,
    // loading_ is therefore still true for the rest of the fill. Running in a destructor, it also
    // covers early returns and exceptions.
    ~Quiet() { flag_ = was_; }
private:
    bool& flag_;
    bool was_;
};

// These texts are both the rows shown and the values the LostFocus handlers compare with, so a
// list row and its test must share the constant. None contains "#", which is how resolveCombo
// tells them from rows that carry a code.
const QString kUnknownPayment = QStringLiteral("Inconnu - Créer ce mode de règlement");
const QString kUnknownFamily = QStringLiteral("Inconnu - Créer cette famille");
const QString kUnknownSubFamily = QStringLiteral("Inconnu - Créer cette sous-famille");
const QString kUnknownRep = QStringLiteral("Inconnu - Créer ce représentant");
const QString kUnknownSalesperson = QStringLiteral("Inconnu - Créer ce commercial");
// cardEntry recognises this row by its first seven characters, "Ce clie", so the start of the text
// cannot change without changing that test too.
const QString kNoDealerRow = QStringLiteral("Ce client ne dépend pas d'un concessionnaire");
const QString kUnknownDealer = QStringLiteral("Inconnu - Créer un concessionnaire");

} // namespace

// ------------------------------------------------------------------ look-up lists

void XA_cltges::FillTourDayCombo() {
    Quiet q(loading_);
    Combo1->Clear();
    for (const QString& d : tourDays()) Combo1->AddItem(d);
    nbre_combo1 = 8;
    Combo1->setListIndex(0);
}

// Table rows come first, in the order of the query, and extraRows follow at the end. count takes
// in both kinds, and resolveCombo relies on that to find the last row: three payment modes and one
// extra row give 4, so the "Inconnu" row is at index 3.
void XA_cltges::fillCodeCombo(ui::ComboBox* combo, const QString& sql, const QStringList& fields,
                              const QStringList& extraRows, double& count) {
    Quiet q(loading_);
    // Opened before the list is cleared: if the query raises an error, the list keeps the rows and
    // the count it had.
    const db::RecordsetPtr rs = db::Recordset::open(Db1, sql);
    combo->Clear();
    count = 0;
    // An empty table skips moveFirst altogether; the extra rows below are still added, so the list
    // can offer them alone.
    if (rs->recordCount() > 0) for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        combo->AddItem(lookupRowOf(*rs, fields));
        count += 1;
    }
    for (const QString& extra : extraRows) {
        combo->AddItem(extra);
        count += 1;
    }
    // A list with neither table rows nor extra rows, as Combo6 may be, gets no selection.
    if (combo->count() > 0) combo->setListIndex(0);
}

void XA_cltges::FillCardCombos() {
    FillTourDayCombo();
    fillCodeCombo(Combo2, QStringLiteral("Select * from strparrgt order by cde_rglt"), {"cde_rglt", "lib_rglt"},
                  {kUnknownPayment}, nbre_combo2);
    fillCodeCombo(Combo3, QStringLiteral("Select * from strparcfm order by fam_clt"), {"fam_clt", "fam_lib"},
                  {kUnknownFamily}, nbre_combo3);
    fillCodeCombo(Combo4, QStringLiteral("Select * from strparcsf order by sfam_clt"), {"sfam_clt", "sfam_lib"},
                  {kUnknownSubFamily}, nbre_combo4);
    fillCodeCombo(Combo5, QStringLiteral("Select * from strparrep order by rep_cod"), {"rep_cod", "rep_nom"},
                  {kUnknownRep}, nbre_combo5);
    // No "Inconnu" row here or for Combo9. Their resolve methods pass fallbackFirst as true and so
    // never look for one at the end of the list.
    fillCodeCombo(Combo6, QStringLiteral("Select * from strparrem order by rem_clt"), {"rem_clt", "rem_art", "rem_rem"},
                  {}, nbre_combo6);
    if (edition().multiDepot) {
        // The order of the two extra rows matters: ResolveDealerCombo takes the no-dealer row as
        // the last but one, and resolveCombo takes the unknown-dealer row as the last.
        fillCodeCombo(Combo7, QStringLiteral("Select * from strconcess order by con_cod"),
                      {"con_cod", "con_nom", "con_cp con_vil"}, {kNoDealerRow, kUnknownDealer}, nbre_combo7);
        fillCodeCombo(Combo9, QStringLiteral("Select * from strparrempa order by rempa_clt"),
                      {"rempa_clt", "rempa_art", "rempa_rem", "rempa_lib"}, {}, nbre_combo9);
    }
    if (edition().salesperson)
        fillCodeCombo(Combo8, QStringLiteral("Select * from strparcomm order by comm_cod"), {"comm_cod", "comm_nom"},
                      {kUnknownSalesperson}, nbre_combo8);
}

// Puts a list on the row of the code held in its box, without changing the box. The database is
// asked first whether the code exists; if so the rows are searched for it, otherwise the list goes
// to a fallback row. With "02" in the table, the row whose rowCode is "02" is selected; with a
// code the table lacks, the fallback is.
void XA_cltges::resolveCombo(ui::ComboBox* combo, ui::TextBox* box, const QString& table, const QString& key,
                             double count, bool fallbackFirst) {
    if (!Db1) return;
    // Selecting a row can raise the list's Click, whose handler would copy that row's code over
    // the one in the box. With loading_ set, the handler does nothing.
    Quiet q(loading_);
    // the table and the key are the caller's names, never a text typed
    const QVariant held = Db1->scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + key +
                                          QStringLiteral(" = ?"),
                                      {box->Text()});
    if (held.toInt() > 0) {
        for (int i = 0; i < combo->count(); ++i) {
            const QString row = combo->List(i);
            // Rows without "#" are the extra ones and have no code to compare.
            if (!row.contains(QLatin1Char('#'))) continue;
            if (rowCode(row) == box->Text()) {
                combo->setListIndex(i);
                return;
            }
        }
        return;   // the table holds it but the list has no row for it yet
    }
    // The fallback is either the first row or the last one counted by fillCodeCombo. Five codes
    // and one "Inconnu" row give a count of 6 and index 5.
    const int at = fallbackFirst ? 0 : int(count) - 1;
    // A list never filled has count 0 and gives -1, and an empty list has no row 0; both are left
    // without a change of selection.
    if (at >= 0 && at < combo->count()) combo->setListIndex(at);
}

void XA_cltges::ResolvePaymentModeCombo() {
    resolveCombo(Combo2, Txtrglt, QStringLiteral("strparrgt"), QStringLiteral("cde_rglt"), nbre_combo2, false);
}
void XA_cltges::ResolveFamilyCombo() {
    resolveCombo(Combo3, Txtcdf, QStringLiteral("strparcfm"), QStringLiteral("fam_clt"), nbre_combo3, false);
}
void XA_cltges::ResolveSubFamilyCombo() {
    resolveCombo(Combo4, Txtcdsf, QStringLiteral("strparcsf"), QStringLiteral("sfam_clt"), nbre_combo4, false);
}
void XA_cltges::ResolveRepresentativeCombo() {
    resolveCombo(Combo5, Txtrep, QStringLiteral("strparrep"), QStringLiteral("rep_cod"), nbre_combo5, false);
}
void XA_cltges::ResolveSalespersonCombo() {
    resolveCombo(Combo8, txtcomm, QStringLiteral("strparcomm"), QStringLiteral("comm_cod"), nbre_combo8, false);
}
// An unknown discount code shows the first row of the list, since this list has no row for
// creating one.
void XA_cltges::ResolveDiscountCodeCombo() {
    resolveCombo(Combo6, Txtcrem, QStringLiteral("strparrem"), QStringLiteral("rem_clt"), nbre_combo6, true);
}
void XA_cltges::ResolveAutoDiscountCombo() {
    resolveCombo(Combo9, Txtcrempa, QStringLiteral("strparrempa"), QStringLiteral("rempa_clt"), nbre_combo9, true);
}
// kNoDealer is handled before any look-up, as it stands for the absence of a dealer and has its
// own row. With four dealers and the two extra rows the count is 6, so the no-dealer row is at
// index 4 and the unknown-dealer row at 5.
void XA_cltges::ResolveDealerCombo() {
    if (txtconcess->Text() == kNoDealer) {
        Quiet q(loading_);
        const int at = int(nbre_combo7) - 2;
        if (at >= 0 && at < Combo7->count()) Combo7->setListIndex(at);
        return;
    }
    resolveCombo(Combo7, txtconcess, QStringLiteral("strconcess"), QStringLiteral("con_cod"), nbre_combo7, false);
}

// Leaving a look-up list copies the code of its row into the code box.
void XA_cltges::Combo2_LostFocus() {
    // The code is cut by width, not at the "#": two characters here and for the representative,
    // three for the family and sub-family, the same widths as the defaults in ClearCustomer. The
    // "Inconnu" row is left out because its first letters are not a code.
    if (Combo2->Text() != kUnknownPayment) Txtrglt->setText(Combo2->Text().left(2));
}
void XA_cltges::Combo3_LostFocus() {
    if (Combo3->Text() != kUnknownFamily) Txtcdf->setText(Combo3->Text().left(3));
}
void XA_cltges::Combo4_LostFocus() {
    if (Combo4->Text() != kUnknownSubFamily) Txtcdsf->setText(Combo4->Text().left(3));
}
void XA_cltges::Combo5_LostFocus() {
    if (Combo5->Text() != kUnknownRep) Txtrep->setText(Combo5->Text().left(2));
}
// No row to leave out in this list, so the first character is taken as it comes. With no text in
// the list, the code box becomes empty.
void XA_cltges::Combo6_LostFocus() { Txtcrem->setText(Combo6->Text().left(1)); }
void XA_cltges::Combo9_LostFocus() { Txtcrempa->setText(Combo9->Text().left(1)); }

// Unlike the fixed-width lists, the code is read with rowCode, so its length is free.
void XA_cltges::Combo8_LostFocus() {
    const QString t = Combo8->Text();
    if (t == kUnknownSalesperson) return;
    const QString code = rowCode(t);
    if (code.isEmpty()) return;   // nothing before "#": the code stays
    txtcomm->setText(code);
    // Puts the list back on the row of the code just copied. This does not loop through
    // Combo8_Click, because resolveCombo sets loading_ while it selects.
    ResolveSalespersonCombo();
}

void XA_cltges::Combo7_LostFocus() {
    const QString t = Combo7->Text();
    // Choosing the creation row leaves the dealer code already in the box.
    if (t == kUnknownDealer) return;
    // The no-dealer row is recorded through the option "Non"; a text without
    // a code before its "#" changes nothing.
    if (t == kNoDealerRow || !t.contains(QLatin1Char('#'))) return;
    const QString code = rowCode(t);
    if (code.isEmpty()) return;
    txtconcess->setText(code);
    ResolveDealerCombo();
}

// A row picked in a card list takes effect at once, as when the list is left
// (not while the card is filled from code).
void XA_cltges::Combo2_Click() {
    if (!loading_) Combo2_LostFocus();
}
void XA_cltges::Combo3_Click() {
    if (!loading_) Combo3_LostFocus();
}
void XA_cltges::Combo4_Click() {
    if (!loading_) Combo4_LostFocus();
}
void XA_cltges::Combo5_Click() {
    if (!loading_) Combo5_LostFocus();
}
void XA_cltges::Combo6_Click() {
    if (!loading_) Combo6_LostFocus();
}
void XA_cltges::Combo7_Click() {
    if (!loading_) Combo7_LostFocus();
}
void XA_cltges::Combo8_Click() {
    if (!loading_) Combo8_LostFocus();
}
void XA_cltges::Combo9_Click() {
    if (!loading_) Combo9_LostFocus();
}

// A code typed in a code box puts its list on that code (or on the list's
// fallback row), so that leaving the list does not write another code back.
void XA_cltges::Txtrglt_LostFocus() {
    if (!loading_) ResolvePaymentModeCombo();
}
void XA_cltges::Txtcdf_LostFocus() {
    if (!loading_) ResolveFamilyCombo();
}
void XA_cltges::Txtcdsf_LostFocus() {
    if (!loading_) ResolveSubFamilyCombo();
}
void XA_cltges::Txtrep_LostFocus() {
    if (!loading_) ResolveRepresentativeCombo();
}
void XA_cltges::txtcomm_LostFocus() {
    if (!loading_) ResolveSalespersonCombo();
}
void XA_cltges::Txtcrem_LostFocus() {
    if (!loading_) ResolveDiscountCodeCombo();
}
void XA_cltges::Txtcrempa_LostFocus() {
    if (!loading_) ResolveAutoDiscountCombo();
}
void XA_cltges::txtconcess_LostFocus() {
    if (!loading_) ResolveDealerCombo();
}

// Each straight apostrophe becomes one space, so "L'ABRI" turns into "L ABRI" and the length stays
// the same. The box is written only when there is something to replace.
void XA_cltges::Txtnom_LostFocus() {
    QString t = Txtnom->Text();
    if (t.contains(QLatin1Char('\''))) Txtnom->setText(t.replace(QLatin1Char('\''), QLatin1Char(' ')));
}

// Only a warning: the tariff typed stays in the box. The save makes its own check, through
// tariffAccepted in cardEntry.
void XA_cltges::Txttar_LostFocus() {
    const QString w = tariffWarning(gl_spe_cod, gl_uti, Txttar->Text());
    if (!w.isEmpty()) ui::MsgBox(w, ui::vbOKOnly);
}

// ------------------------------------------------------------------ clear

void XA_cltges::ClearCustomer() {
    // Serves both a new card and ShowCustomer, which clears before it fills. Since showField skips
    // Null fields, the defaults set here are also what a stored customer shows for a Null, and
    // cardRecord then saves them. Neither the customer code nor the look-up lists are touched:
    // callers run the Resolve methods afterwards.
    for (ui::TextBox* t : {Txtint, Txtnom, Txtresp, Txtnic, Txtad1, Txtad2, Txtad3, Txtcp, Txtvil, Txttel, Txtfax, Txttel2,
                           Txtfax2, Txtmail, Txtadf1, Txtadf2, Txtadf3, Txtcpf, Txtvilf, Txtadl1, Txtadl2, Txtadl3, txtadl4,
                           Txtcpl, Txtvill, Txtbque, Txtguic, Txtncpt, Txtrib, Txtdom})
        t->setText(QString());
    Txtrglt->setText(QStringLiteral("01"));
    // Only the box changes, not its option buttons. cmdajout_Click calls showOptionDefaults for
    // those, and cardRecord reads this answer from the buttons.
    Txtexp->setText(QStringLiteral("N"));
    txttrt->setText(QStringLiteral("L"));
    Txtcdf->setText(QStringLiteral("000"));
    Txtcdsf->setText(QStringLiteral("000"));
    Txtrep->setText(QStringLiteral("00"));
    txtcomm->setText(QStringLiteral("00"));
    Txttar->setText(QStringLiteral("1"));
    // a depot's users propose their own codes
    if (const shell::Depot* depot = edition().multiDepot ? shell::depots().ofUser(gl_uti) : nullptr) {
        // Applied after the general defaults so that a depot's code replaces them; an empty one
        // leaves the default standing. The sector goes into the box saved as subFamily.
        const shell::NewCustomerCodes& own = depot->newCustomer;
        for (auto [box, code] : {std::pair{Txttar, own.tariff}, std::pair{Txtrep, own.representative},
                                 std::pair{Txtcdsf, own.sector}})
            if (!code.isEmpty()) box->setText(code);
    }
    Txtrem->setText(QStringLiteral("0"));
    Txtcrem->setText(QStringLiteral("0"));
    Txtcrempa->setText(QStringLiteral("00"));
    txtexem->setText(QStringLiteral("0"));
    txtenc->setText(QStringLiteral("0"));
    txtmemo->setText(QString());
    // These ticks matter for a new customer only: ShowCustomer unticks all seven boxes before it
    // reads the record.
    for (ui::CheckBox* c : {Check1, Check2, Check3, Check4, Check6}) c->setChecked(true);
    for (ui::CheckBox* c : {Check5, Check7}) c->setChecked(false);
    txtcsg->setText(QStringLiteral("N"));
    txtconcess->setText(kNoDealer);
    txthisto->setText(QStringLiteral("N"));
    txtgra->setText(QStringLiteral("N"));
    txttsp->setText(QStringLiteral("O"));
    txtconsig->setText(QStringLiteral("0"));
    txtdeconsig->setText(QStringLiteral("0"));
    // Everything below concerns the documents folder, so a default meant for all editions has to
    // be set above this return.
    if (!edition().trade) return;
    txtchemin->setText(QString());
    // Called once the path is empty and with no files asked for, so the previous customer's
    // documents are not listed again.
    ListDocuments(false);
}

// ------------------------------------------------------------------ show

namespace {

// A box shows a field as stored; a Null field leaves the box as cleared.
void showField(ui::TextBox* box, const data::Field<QString>& f) {
    if (f.hasValue()) box->setText(f.value());
}
// Number boxes hold text; cardRecord turns it back into a number with data::numberIn.
void showField(ui::TextBox* box, const data::Field<double>& f) {
    if (f.hasValue()) box->setText(vb::Str(QVariant(f.value())));
}
// Exact comparison: a lower-case "o" counts as no. The discountPrinted flag is tested apart, after
// toUpper, and accepts both.
bool isYes(const data::Field<QString>& f) { return f.value() == QLatin1String("O"); }

} // namespace

// Mirror of the beverage block in cardRecord: button 0 of the yes/no groups means "O" and button 1
// "N". A change of button order has to be made in both places, and in the click handlers.
void XA_cltges::showBeverageCard(const data::CustomerRecord& c, const CustomerCardFigures& figures) {
    Check7->setChecked(isYes(c.invoicePerDelivery));
    if (isYes(c.freeGoods)) {
        Option5[0]->setChecked(true);
        txtgra->setText(QStringLiteral("O"));
    } else {
        Option5[1]->setChecked(true);
        txtgra->setText(QStringLiteral("N"));
    }
    Frame10->setVisible(true);
    Frame22->setVisible(true);
    Frame19->setVisible(true);
    // "N" stands when the field is Null. A stored value other than "O" or "N" selects neither
    // button here.
    txtcsg->setText(QStringLiteral("N"));
    showField(txtcsg, c.depositsFlag);
    if (txtcsg->Text() == QLatin1String("O")) Option2[0]->setChecked(true);
    else if (txtcsg->Text() == QLatin1String("N")) Option2[1]->setChecked(true);
    // The deposit figures are for display. cardRecord does not read them back; it only sets both
    // totals to zero when a customer is added.
    txtdiffconsig->setText(figures.depositBalance);
    txtconsig->setText(figures.deposits);
    txtdeconsig->setText(figures.returns);
    txttsp->setText(figures.transport);
    (txttsp->Text() == QLatin1String("O") ? Option8[0] : Option8[1])->setChecked(true);
    // Row 0 stays selected when the stored tour is blank or not in the list. The save writes the
    // text of the selected row, so such a customer is then stored with the tour of row 0.
    Combo1->setListIndex(0);
    const QString tour = c.tourDay.value();
    if (!tour.trimmed().isEmpty()) {
        const int at = Combo1->findText(tour);
        if (at >= 0) Combo1->setListIndex(at);
    }
    (isYes(c.directory) ? Option9[0] : Option9[1])->setChecked(true);
    (c.discountPrinted.value().toUpper() == QLatin1String("O") ? Option10[0] : Option10[1])->setChecked(true);
    // A negative value means no button to select. Otherwise the number is the button's index, and
    // cardRecord converts that index to a code through its own list, so the two orders must agree.
    if (figures.reminderLevel >= 0) Option12[size_t(figures.reminderLevel)]->setChecked(true);
    if (figures.statementPeriod >= 0) Option13[size_t(figures.statementPeriod)]->setChecked(true);
}

// Shows the same depositsFlag as the beverage card, but on buttons 2 and 3 of Option2 instead of 0
// and 1; cardRecord makes the same distinction.
void XA_cltges::showMultiDepotCard(const data::CustomerRecord& c, const CustomerCardFigures& figures) {
    Frame21->setVisible(true);
    txtcsg->setText(QStringLiteral("N"));
    showField(txtcsg, c.depositsFlag);
    if (txtcsg->Text() == QLatin1String("O")) Option2[2]->setChecked(true);
    else if (txtcsg->Text() == QLatin1String("N")) Option2[3]->setChecked(true);
    Frame12->setVisible(true);
    // A Null dealer reads as none. The box has to be final before the next two steps, since both
    // the yes/no buttons and the dealer list are set from its text.
    txtconcess->setText(kNoDealer);
    showField(txtconcess, c.dealer);
    (txtconcess->Text() != kNoDealer ? Option7[0] : Option7[1])->setChecked(true);
    ResolveDealerCombo();
    showField(Txtcrempa, c.autoDiscount);
    ResolveAutoDiscountCombo();
    txtdatcre->setCaption(figures.createdCaption);
}

void XA_cltges::showEditionChoices(const data::CustomerRecord& c, const CustomerCardFigures& figures) {
    if (edition().salesperson) {
        showField(txtcomm, c.salesperson);
        ResolveSalespersonCombo();
    }

    if (edition().trade) {
        DBGrid2->setVisible(false);
        // The path must be in its box first, because ListDocuments builds the folder name from it
        // and lists no files when it is blank.
        showField(txtchemin, c.documentsFolder);
        ListDocuments(true);
    }

    // An empty caption leaves the label as it is.
    if ((edition().beverage || edition().multiDepot) && !figures.reminderCaption.isEmpty())
        lblrelance->setCaption(figures.reminderCaption);

    // One box and one button pair serve two fields: depositsFlag for trade, garageHistory for
    // vehicles. The vehicles block comes second, so its value is the one shown if both apply.
    if (edition().trade) {
        txthisto->setText(QStringLiteral("N"));
        showField(txthisto, c.depositsFlag);
    }
    if (edition().vehicles) {
        txthisto->setText(QStringLiteral("N"));
        showField(txthisto, c.garageHistory);
    }
    if (edition().trade || edition().vehicles) {
        if (txthisto->Text() == QLatin1String("N")) Option4[1]->setChecked(true);
        else if (txthisto->Text() == QLatin1String("O")) Option4[0]->setChecked(true);
    }
}

// Fills the card from the current row of Rs1, so selectCustomer must have run and found a
// customer; both callers check that. Code boxes are filled before their lists are resolved, and
// the edition parts come last, on top of the common fields.
void XA_cltges::ShowCustomer() {
    Quiet q(loading_);
    // no customer read (the list no longer keeps its rows in Rs1)
    if (!Rs1) db::raise(db::errNoCurrentRecord);
    // Must come before any showField, otherwise a Null field would keep the previous customer's
    // text.
    ClearCustomer();
    const data::CustomerRecord c = data::customerOf(*Rs1);
    const CustomerCardFigures figures = customerCardFigures(c);
    anc_clt = c.code.value();
    // Taken from the same row that fills the card. writeCustomerCard compares it with the stored
    // row before changing it, which is how a change made meanwhile by another workstation is
    // noticed.
    cardImage_ = db::RowImage::of(*Rs1);
    Txtcod->setText(anc_clt);
    const std::pair<ui::TextBox*, const data::Field<QString>*> texts[] = {
        {Txtint, &c.title}, {Txtnom, &c.name}, {Txtresp, &c.manager}, {Txtnic, &c.vatNumber},
        {Txtad1, &c.address1}, {Txtad2, &c.address2}, {Txtad3, &c.address3}, {Txtcp, &c.postcode},
        {Txtvil, &c.town}, {Txtfax, &c.fax}, {Txttel, &c.phone}, {Txtfax2, &c.fax2}, {Txttel2, &c.phone2},
        {Txtmail, &c.mail}, {Txtadf1, &c.billing1}, {Txtadf2, &c.billing2}, {Txtadf3, &c.billing3},
        {Txtcpf, &c.billingPostcode}, {Txtvilf, &c.billingTown}, {Txtadl1, &c.delivery1}, {Txtadl2, &c.delivery2},
        {Txtadl3, &c.delivery3}};
    for (const auto& [box, field] : texts) showField(box, *field);
    if (edition().salesperson) showField(txtadl4, c.delivery4);
    const std::pair<ui::TextBox*, const data::Field<QString>*> bank[] = {
        {Txtcpl, &c.deliveryPostcode}, {Txtvill, &c.deliveryTown}, {Txtbque, &c.bank}, {Txtguic, &c.branch},
        {Txtncpt, &c.account}, {Txtrib, &c.ribKey}, {Txtdom, &c.domiciliation}, {Txtrglt, &c.payment}};
    for (const auto& [box, field] : bank) showField(box, *field);
    // Needs Txtrglt, filled by the loop just above.
    ResolvePaymentModeCombo();

    showField(txtenc, c.outstanding);
    if (c.memo.hasValue()) txtmemo->setText(c.memo.value());
    showField(Txtexp, c.exported);
    // The index runs the other way round from most yes/no groups: button 1 is "O" and button 0
    // "N", as in Option1_Click.
    if (Txtexp->Text() == QLatin1String("O")) Option1[1]->setChecked(true);
    else if (Txtexp->Text() == QLatin1String("N")) Option1[0]->setChecked(true);

    showField(txttrt, c.billKind);
    if (txttrt->Text() == QLatin1String("L")) Option6[1]->setChecked(true);
    else if (txttrt->Text() == QLatin1String("T")) Option6[0]->setChecked(true);

    showField(Txtcdf, c.family);
    ResolveFamilyCombo();
    showField(Txtcdsf, c.subFamily);
    ResolveSubFamilyCombo();
    // Read from the boxes after filling, not from the record, so a Null family counts as the
    // default "000". askBeforeCustomerSave compares these with the boxes: an untouched card shows
    // no difference and no invoice lines are updated.
    anc_cdf = Txtcdf->Text();
    anc_cdsf = Txtcdsf->Text();
    // Kept as a number, so the later comparison does not depend on how the figure is written. Text
    // that cannot be read counts as 0 on both sides.
    anc_enc = data::numberIn(txtenc->Text()).value_or(0);

    showField(Txtrep, c.representative);
    ResolveRepresentativeCombo();
    showField(Txttar, c.tariff);
    // figures.discount is already text; without a stored discount the "0" from ClearCustomer
    // stays.
    if (c.discount.hasValue()) Txtrem->setText(figures.discount);
    showField(Txtcrem, c.discountCode);
    ResolveDiscountCodeCombo();
    showField(txtexem, c.extraCopies);

    // Check7 is set again only by showBeverageCard, so elsewhere this line is what unticks it.
    for (ui::CheckBox* box : {Check1, Check2, Check3, Check4, Check5, Check6, Check7}) box->setChecked(false);
    Check1->setChecked(isYes(c.period1));
    Check2->setChecked(isYes(c.period2));
    Check3->setChecked(isYes(c.period3));
    // Box numbers do not follow the order of the fields: 4 is grouped, 5 statement, 6 reminder.
    // cardRecord uses the same pairing.
    Check6->setChecked(isYes(c.reminder));
    Check5->setChecked(isYes(c.statement));
    Check4->setChecked(isYes(c.grouped));
    if (edition().beverage) showBeverageCard(c, figures);
    if (edition().multiDepot) showMultiDepotCard(c, figures);
    showEditionChoices(c, figures);
}

// ------------------------------------------------------------------ write

data::CustomerRecord XA_cltges::cardRecord(bool adding) {
    // The code comes from Txtcod, so the box must already hold the code being written. writeRow
    // sees to it, as a new customer may be saved under another code than the one proposed. Besides
    // building the record, this method updates anc_clt and several hidden boxes.
    const QString code = data::code6(Txtcod->Text());
    anc_clt = code;
    // Must precede the loop below, which copies this box into the record. The buttons decide,
    // whatever the box held.
    Txtexp->setText(Option1[1]->isChecked() ? QStringLiteral("O") : QStringLiteral("N"));
    data::CustomerRecord c;
    c.code = code;
    const std::pair<data::Field<QString>*, ui::TextBox*> texts[] = {
        {&c.title, Txtint}, {&c.name, Txtnom}, {&c.manager, Txtresp}, {&c.vatNumber, Txtnic},
        {&c.address1, Txtad1}, {&c.address2, Txtad2}, {&c.address3, Txtad3}, {&c.postcode, Txtcp},
        {&c.town, Txtvil}, {&c.fax, Txtfax}, {&c.phone, Txttel}, {&c.fax2, Txtfax2}, {&c.phone2, Txttel2},
        {&c.mail, Txtmail}, {&c.billing1, Txtadf1}, {&c.billing2, Txtadf2}, {&c.billing3, Txtadf3},
        {&c.billingPostcode, Txtcpf}, {&c.billingTown, Txtvilf}, {&c.delivery1, Txtadl1}, {&c.delivery2, Txtadl2},
        {&c.delivery3, Txtadl3}, {&c.deliveryPostcode, Txtcpl}, {&c.deliveryTown, Txtvill}, {&c.bank, Txtbque},
        {&c.branch, Txtguic}, {&c.account, Txtncpt}, {&c.ribKey, Txtrib}, {&c.domiciliation, Txtdom},
        {&c.payment, Txtrglt}, {&c.exported, Txtexp}, {&c.billKind, txttrt}, {&c.family, Txtcdf},
        {&c.subFamily, Txtcdsf}, {&c.representative, Txtrep}, {&c.tariff, Txttar}, {&c.discountCode, Txtcrem}};
    // An empty box is assigned as empty text. Fields belonging to an edition not in force are left
    // unassigned.
    for (const auto& [field, box] : texts) *field = box->Text();
    if (edition().salesperson) c.delivery4 = txtadl4->Text();
    // A figure that cannot be read is saved as 0.
    auto number = [](ui::TextBox* box) { return data::numberIn(box->Text()).value_or(0); };
    c.discount = number(Txtrem);
    c.extraCopies = number(txtexem);
    c.period1 = data::flag(Check1->isChecked());
    c.period2 = data::flag(Check2->isChecked());
    c.period3 = data::flag(Check3->isChecked());
    c.grouped = data::flag(Check4->isChecked());
    c.statement = data::flag(Check5->isChecked());
    c.reminder = data::flag(Check6->isChecked());
    // The account follows the final code: "000125" gives "411000125".
    c.ledgerAccount = QStringLiteral("411") + code;
    c.memo = txtmemo->Text();
    c.outstanding = number(txtenc);

    if (edition().beverage) {
        c.invoicePerDelivery = data::flag(Check7->isChecked());
        // The hidden boxes are refreshed from the buttons first and then copied, so the record and
        // the card cannot disagree.
        txtcsg->setText(data::flag(Option2[0]->isChecked()));
        txttsp->setText(data::flag(Option8[0]->isChecked()));
        txtgra->setText(data::flag(Option5[0]->isChecked()));
        c.freeGoods = txtgra->Text();
        c.depositsFlag = txtcsg->Text();
        c.transport = txttsp->Text();
        c.tourDay = Combo1->Text();
        c.directory = data::flag(Option9[0]->isChecked());
        c.discountPrinted = data::flag(Option10[0]->isChecked());
        // Position in the list is the button's index: button 2 of Option12 saves "KZ", and button
        // 2 of Option13 saves "S". With no button selected the field stays unassigned.
        static const QStringList rel{"00", "JX", "KZ", "WV", "HZ"};
        for (int i = 0; i < 5; ++i)
            if (Option12[size_t(i)]->isChecked()) c.reminderLevel = rel[i];
        static const QStringList d4{"M", "T", "S", "A", "N"};
        for (int i = 0; i < 5; ++i)
            if (Option13[size_t(i)]->isChecked()) c.statementPeriod = d4[i];
        // A change leaves both totals unassigned, so the figures shown on the card do not replace
        // stored ones.
        if (adding) {
            c.deposits = vb::Money();
            c.depositsReturned = vb::Money();
        }
    }
    if (edition().multiDepot) {
        // Buttons 2 and 3 are this edition's pair, as in showMultiDepotCard.
        txtcsg->setText(data::flag(Option2[2]->isChecked()));
        c.depositsFlag = txtcsg->Text();
        c.dealer = txtconcess->Text();
        c.autoDiscount = Txtcrempa->Text();
        // the day a customer is created
        if (adding) c.created = vb::Format(vb::Date(), QStringLiteral("yyyymmdd"));
    }
    if (edition().salesperson) c.salesperson = txtcomm->Text();
    // Trade keeps its Option4 answer in depositsFlag, matching what showEditionChoices reads.
    // Coming after the other editions' blocks, this assignment prevails if more than one applies.
    if (edition().trade) {
        c.documentsFolder = txtchemin->Text();
        txthisto->setText(data::flag(Option4[0]->isChecked()));
        c.depositsFlag = txthisto->Text();
    }
    if (edition().vehicles) {
        txthisto->setText(data::flag(Option4[0]->isChecked()));
        c.garageHistory = txthisto->Text();
    }
    return c;
}
