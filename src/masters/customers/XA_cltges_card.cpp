// Customer screen: the card's look-up lists, showing a customer, clearing the
// card for a new one and writing the card into the record.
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
    explicit Quiet(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Quiet() { flag_ = was_; }
private:
    bool& flag_;
    bool was_;
};

const QString kUnknownPayment = QStringLiteral("Inconnu - Créer ce mode de règlement");
const QString kUnknownFamily = QStringLiteral("Inconnu - Créer cette famille");
const QString kUnknownSubFamily = QStringLiteral("Inconnu - Créer cette sous-famille");
const QString kUnknownRep = QStringLiteral("Inconnu - Créer ce représentant");
const QString kUnknownSalesperson = QStringLiteral("Inconnu - Créer ce commercial");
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

void XA_cltges::fillCodeCombo(ui::ComboBox* combo, db::RecordsetPtr& rs, const QString& sql, const QStringList& fields,
                              const QStringList& extraRows, double& count) {
    Quiet q(loading_);
    rs = db::Recordset::open(Db1, sql);
    combo->Clear();
    count = 0;
    if (rs->recordCount() > 0) for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        combo->AddItem(lookupRowOf(*rs, fields));
        count += 1;
    }
    for (const QString& extra : extraRows) {
        combo->AddItem(extra);
        count += 1;
    }
    if (combo->count() > 0) combo->setListIndex(0);
}

void XA_cltges::FillCardCombos() {
    FillTourDayCombo();
    fillCodeCombo(Combo2, Rs2, QStringLiteral("Select * from strparrgt order by cde_rglt"), {"cde_rglt", "lib_rglt"},
                  {kUnknownPayment}, nbre_combo2);
    fillCodeCombo(Combo3, rs3, QStringLiteral("Select * from strparcfm order by fam_clt"), {"fam_clt", "fam_lib"},
                  {kUnknownFamily}, nbre_combo3);
    fillCodeCombo(Combo4, rs4, QStringLiteral("Select * from strparcsf order by sfam_clt"), {"sfam_clt", "sfam_lib"},
                  {kUnknownSubFamily}, nbre_combo4);
    fillCodeCombo(Combo5, rs5, QStringLiteral("Select * from strparrep order by rep_cod"), {"rep_cod", "rep_nom"},
                  {kUnknownRep}, nbre_combo5);
    fillCodeCombo(Combo6, Rs6, QStringLiteral("Select * from strparrem order by rem_clt"), {"rem_clt", "rem_art", "rem_rem"},
                  {}, nbre_combo6);
    if (edition().multiDepot) {
        fillCodeCombo(Combo7, rs7, QStringLiteral("Select * from strconcess order by con_cod"),
                      {"con_cod", "con_nom", "con_cp con_vil"}, {kNoDealerRow, kUnknownDealer}, nbre_combo7);
        fillCodeCombo(Combo9, rs9, QStringLiteral("Select * from strparrempa order by rempa_clt"),
                      {"rempa_clt", "rempa_art", "rempa_rem", "rempa_lib"}, {}, nbre_combo9);
    }
    if (edition().salesperson)
        fillCodeCombo(Combo8, Rs8, QStringLiteral("Select * from strparcomm order by comm_cod"), {"comm_cod", "comm_nom"},
                      {kUnknownSalesperson}, nbre_combo8);
}

void XA_cltges::resolveCombo(ui::ComboBox* combo, ui::TextBox* box, db::RecordsetPtr& rs, const QString& table,
                             const QString& key, double count, bool fallbackFirst) {
    if (!Db1) return;
    Quiet q(loading_);
    rs = db::Recordset::open(Db1, QStringLiteral("Select * from ") + table + QStringLiteral(" where ") + key +
                                      QStringLiteral(" = ?"),
                             {box->Text()});
    if (rs->recordCount() > 0) {
        for (int i = 0; i < combo->count(); ++i) {
            const QString row = combo->List(i);
            if (!row.contains(QLatin1Char('#'))) continue;
            if (rowCode(row) == box->Text()) {
                combo->setListIndex(i);
                return;
            }
        }
        return;   // the table holds it but the list has no row for it yet
    }
    const int at = fallbackFirst ? 0 : int(count) - 1;
    if (at >= 0 && at < combo->count()) combo->setListIndex(at);
}

void XA_cltges::ResolvePaymentModeCombo() {
    resolveCombo(Combo2, Txtrglt, Rs2, QStringLiteral("strparrgt"), QStringLiteral("cde_rglt"), nbre_combo2, false);
}
void XA_cltges::ResolveFamilyCombo() {
    resolveCombo(Combo3, Txtcdf, rs3, QStringLiteral("strparcfm"), QStringLiteral("fam_clt"), nbre_combo3, false);
}
void XA_cltges::ResolveSubFamilyCombo() {
    resolveCombo(Combo4, Txtcdsf, rs4, QStringLiteral("strparcsf"), QStringLiteral("sfam_clt"), nbre_combo4, false);
}
void XA_cltges::ResolveRepresentativeCombo() {
    resolveCombo(Combo5, Txtrep, rs5, QStringLiteral("strparrep"), QStringLiteral("rep_cod"), nbre_combo5, false);
}
void XA_cltges::ResolveSalespersonCombo() {
    resolveCombo(Combo8, txtcomm, Rs8, QStringLiteral("strparcomm"), QStringLiteral("comm_cod"), nbre_combo8, false);
}
void XA_cltges::ResolveDiscountCodeCombo() {
    resolveCombo(Combo6, Txtcrem, Rs6, QStringLiteral("strparrem"), QStringLiteral("rem_clt"), nbre_combo6, true);
}
void XA_cltges::ResolveAutoDiscountCombo() {
    resolveCombo(Combo9, Txtcrempa, rs9, QStringLiteral("strparrempa"), QStringLiteral("rempa_clt"), nbre_combo9, true);
}
void XA_cltges::ResolveDealerCombo() {
    if (txtconcess->Text() == kNoDealer) {
        Quiet q(loading_);
        const int at = int(nbre_combo7) - 2;
        if (at >= 0 && at < Combo7->count()) Combo7->setListIndex(at);
        return;
    }
    resolveCombo(Combo7, txtconcess, rs7, QStringLiteral("strconcess"), QStringLiteral("con_cod"), nbre_combo7, false);
}

// Leaving a look-up list copies the code of its row into the code box.
void XA_cltges::Combo2_LostFocus() {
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
void XA_cltges::Combo6_LostFocus() { Txtcrem->setText(Combo6->Text().left(1)); }
void XA_cltges::Combo9_LostFocus() { Txtcrempa->setText(Combo9->Text().left(1)); }

void XA_cltges::Combo8_LostFocus() {
    const QString t = Combo8->Text();
    if (t == kUnknownSalesperson) return;
    const QString code = rowCode(t);
    if (code.isEmpty()) return;   // nothing before "#": the code stays
    txtcomm->setText(code);
    ResolveSalespersonCombo();
}

void XA_cltges::Combo7_LostFocus() {
    const QString t = Combo7->Text();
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

void XA_cltges::Txtnom_LostFocus() {
    QString t = Txtnom->Text();
    if (t.contains(QLatin1Char('\''))) Txtnom->setText(t.replace(QLatin1Char('\''), QLatin1Char(' ')));
}

void XA_cltges::Txttar_LostFocus() {
    const QString w = tariffWarning(gl_spe_cod, gl_uti, Txttar->Text());
    if (!w.isEmpty()) ui::MsgBox(w, ui::vbOKOnly);
}

// ------------------------------------------------------------------ clear

void XA_cltges::ClearCustomer() {
    for (ui::TextBox* t : {Txtint, Txtnom, Txtresp, Txtnic, Txtad1, Txtad2, Txtad3, Txtcp, Txtvil, Txttel, Txtfax, Txttel2,
                           Txtfax2, Txtmail, Txtadf1, Txtadf2, Txtadf3, Txtcpf, Txtvilf, Txtadl1, Txtadl2, Txtadl3, txtadl4,
                           Txtcpl, Txtvill, Txtbque, Txtguic, Txtncpt, Txtrib, Txtdom})
        t->setText(QString());
    Txtrglt->setText(QStringLiteral("01"));
    Txtexp->setText(QStringLiteral("N"));
    txttrt->setText(QStringLiteral("L"));
    Txtcdf->setText(QStringLiteral("000"));
    Txtcdsf->setText(QStringLiteral("000"));
    Txtrep->setText(QStringLiteral("00"));
    txtcomm->setText(QStringLiteral("00"));
    Txttar->setText(QStringLiteral("1"));
    if (edition().multiDepot && gl_uti == shell::depots().ivrene.user) {
        Txttar->setText(QStringLiteral("11"));
        Txtrep->setText(QStringLiteral("08"));
        Txtcdsf->setText(QStringLiteral("012"));
    }
    Txtrem->setText(QStringLiteral("0"));
    Txtcrem->setText(QStringLiteral("0"));
    Txtcrempa->setText(QStringLiteral("00"));
    txtexem->setText(QStringLiteral("0"));
    txtenc->setText(QStringLiteral("0"));
    txtmemo->setText(QString());
    for (ui::CheckBox* c : {Check1, Check2, Check3, Check4, Check6}) c->setChecked(true);
    for (ui::CheckBox* c : {Check5, Check7}) c->setChecked(false);
    txtcsg->setText(QStringLiteral("N"));
    txtconcess->setText(kNoDealer);
    txthisto->setText(QStringLiteral("N"));
    txtgra->setText(QStringLiteral("N"));
    txttsp->setText(QStringLiteral("O"));
    txtconsig->setText(QStringLiteral("0"));
    txtdeconsig->setText(QStringLiteral("0"));
    if (!edition().trade) return;
    txtchemin->setText(QString());
    ListDocuments(false);
}

// ------------------------------------------------------------------ show

namespace {

void takeCustomerField(ui::TextBox* box, const db::Recordset& rs, const char* f) {
    const QString name = QString::fromLatin1(f);
    if (rs.hasField(name) && !rs.value(name).isNull()) box->setText(vb::Str(rs.value(name)));
}

} // namespace

void XA_cltges::showBeverageCard(const db::Recordset& rs, const CustomerCardFigures& figures) {
    auto take = [&](ui::TextBox* box, const char* f) { takeCustomerField(box, rs, f); };
    auto on = [&](const char* f) { return rs.text(QString::fromLatin1(f)) == QLatin1String("O"); };
    Check7->setChecked(on("clt_ffac"));
    if (on("clt_gra")) {
        Option5[0]->setChecked(true);
        txtgra->setText(QStringLiteral("O"));
    } else {
        Option5[1]->setChecked(true);
        txtgra->setText(QStringLiteral("N"));
    }
    Frame10->setVisible(true);
    Frame22->setVisible(true);
    Frame19->setVisible(true);
    txtcsg->setText(QStringLiteral("N"));
    take(txtcsg, "clt_csg");
    if (txtcsg->Text() == QLatin1String("O")) Option2[0]->setChecked(true);
    else if (txtcsg->Text() == QLatin1String("N")) Option2[1]->setChecked(true);
    txtdiffconsig->setText(figures.depositBalance);
    txtconsig->setText(figures.deposits);
    txtdeconsig->setText(figures.returns);
    txttsp->setText(figures.transport);
    (txttsp->Text() == QLatin1String("O") ? Option8[0] : Option8[1])->setChecked(true);
    Combo1->setListIndex(0);
    const QString tour = rs.text("clt_tour1");
    if (!tour.trimmed().isEmpty()) {
        const int at = Combo1->findText(tour);
        if (at >= 0) Combo1->setListIndex(at);
    }
    (on("clt_edt") ? Option9[0] : Option9[1])->setChecked(true);
    (rs.text("clt_edt_rem").toUpper() == QLatin1String("O") ? Option10[0] : Option10[1])->setChecked(true);
    if (figures.reminderLevel >= 0) Option12[size_t(figures.reminderLevel)]->setChecked(true);
    if (figures.statementPeriod >= 0) Option13[size_t(figures.statementPeriod)]->setChecked(true);
}

void XA_cltges::showMultiDepotCard(const db::Recordset& rs, const CustomerCardFigures& figures) {
    auto take = [&](ui::TextBox* box, const char* f) { takeCustomerField(box, rs, f); };
    Frame21->setVisible(true);
    txtcsg->setText(QStringLiteral("N"));
    take(txtcsg, "clt_csg");
    if (txtcsg->Text() == QLatin1String("O")) Option2[2]->setChecked(true);
    else if (txtcsg->Text() == QLatin1String("N")) Option2[3]->setChecked(true);
    Frame12->setVisible(true);
    txtconcess->setText(kNoDealer);
    take(txtconcess, "clt_concess");
    (txtconcess->Text() != kNoDealer ? Option7[0] : Option7[1])->setChecked(true);
    ResolveDealerCombo();
    take(Txtcrempa, "clt_rempa");
    ResolveAutoDiscountCombo();
    txtdatcre->setCaption(figures.createdCaption);
}

void XA_cltges::showEditionChoices(const db::Recordset& rs, const CustomerCardFigures& figures) {
    auto take = [&](ui::TextBox* box, const char* f) { takeCustomerField(box, rs, f); };
    if (edition().salesperson) {
        take(txtcomm, "clt_comm");
        ResolveSalespersonCombo();
    }

    if (edition().trade) {
        DBGrid2->setVisible(false);
        take(txtchemin, "clt_chemin");
        ListDocuments(true);
    }

    if ((edition().beverage || edition().multiDepot) && !figures.reminderCaption.isEmpty())
        lblrelance->setCaption(figures.reminderCaption);

    if (edition().trade) {
        txthisto->setText(QStringLiteral("N"));
        take(txthisto, "clt_csg");
    }
    if (edition().vehicles) {
        txthisto->setText(QStringLiteral("N"));
        take(txthisto, "clt_histo");
    }
    if (edition().trade || edition().vehicles) {
        if (txthisto->Text() == QLatin1String("N")) Option4[1]->setChecked(true);
        else if (txthisto->Text() == QLatin1String("O")) Option4[0]->setChecked(true);
    }
}

void XA_cltges::ShowCustomer() {
    Quiet q(loading_);
    // no customer read (the list no longer keeps its rows in Rs1)
    if (!Rs1) db::raise(db::errNoCurrentRecord);
    db::Recordset& rs = *Rs1;
    ClearCustomer();
    auto isSet = [&](const char* f) { return rs.hasField(QString::fromLatin1(f)) && !rs.value(QString::fromLatin1(f)).isNull(); };
    auto take = [&](ui::TextBox* box, const char* f) {
        if (isSet(f)) box->setText(vb::Str(rs.value(QString::fromLatin1(f))));
    };
    const CustomerCardFigures figures = customerCardFigures(rs);
    anc_clt = rs.text("clt_cod");
    cardImage_ = db::RowImage::of(rs);
    Txtcod->setText(anc_clt);
    take(Txtint, "clt_int");
    take(Txtnom, "clt_nom");
    take(Txtresp, "clt_resp");
    take(Txtnic, "clt_nic");
    take(Txtad1, "clt_ad1");
    take(Txtad2, "clt_ad2");
    take(Txtad3, "clt_ad3");
    take(Txtcp, "clt_cp");
    take(Txtvil, "clt_vil");
    take(Txtfax, "clt_fax");
    take(Txttel, "clt_tel");
    take(Txtfax2, "clt_fax2");
    take(Txttel2, "clt_tel2");
    take(Txtmail, "clt_mail");
    take(Txtadf1, "clt_adf1");
    take(Txtadf2, "clt_adf2");
    take(Txtadf3, "clt_adf3");
    take(Txtcpf, "clt_cpf");
    take(Txtvilf, "clt_vilf");
    take(Txtadl1, "clt_adl1");
    take(Txtadl2, "clt_adl2");
    take(Txtadl3, "clt_adl3");
    if (edition().salesperson) take(txtadl4, "clt_adl4");
    take(Txtcpl, "clt_cpl");
    take(Txtvill, "clt_vill");
    take(Txtbque, "clt_bque");
    take(Txtguic, "clt_guic");
    take(Txtncpt, "clt_ncpt");
    take(Txtrib, "clt_rib");
    take(Txtdom, "clt_dom");
    take(Txtrglt, "clt_rglt");
    ResolvePaymentModeCombo();

    take(txtenc, "clt_enc");
    if (isSet("clt_memo")) txtmemo->setText(rs.text("clt_memo"));
    take(Txtexp, "clt_exp");
    if (Txtexp->Text() == QLatin1String("O")) Option1[1]->setChecked(true);
    else if (Txtexp->Text() == QLatin1String("N")) Option1[0]->setChecked(true);

    take(txttrt, "clt_trt");
    if (txttrt->Text() == QLatin1String("L")) Option6[1]->setChecked(true);
    else if (txttrt->Text() == QLatin1String("T")) Option6[0]->setChecked(true);

    take(Txtcdf, "clt_cdf");
    ResolveFamilyCombo();
    take(Txtcdsf, "clt_cdsf");
    ResolveSubFamilyCombo();
    anc_cdf = Txtcdf->Text();
    anc_cdsf = Txtcdsf->Text();
    anc_enc = data::numberIn(txtenc->Text()).value_or(0);

    take(Txtrep, "clt_rep");
    ResolveRepresentativeCombo();
    take(Txttar, "clt_tar");
    if (isSet("clt_rem")) Txtrem->setText(figures.discount);
    take(Txtcrem, "clt_crem");
    ResolveDiscountCodeCombo();
    take(txtexem, "clt_exem");

    for (ui::CheckBox* c : {Check1, Check2, Check3, Check4, Check5, Check6, Check7}) c->setChecked(false);
    auto on = [&](const char* f) { return rs.text(QString::fromLatin1(f)) == QLatin1String("O"); };
    Check1->setChecked(on("clt_pf1"));
    Check2->setChecked(on("clt_pf2"));
    Check3->setChecked(on("clt_pf3"));
    Check6->setChecked(on("clt_rbl"));
    Check5->setChecked(on("clt_edtr"));
    Check4->setChecked(on("clt_bl"));
    if (edition().beverage) showBeverageCard(rs, figures);
    if (edition().multiDepot) showMultiDepotCard(rs, figures);
    showEditionChoices(rs, figures);
}

// ------------------------------------------------------------------ write

void XA_cltges::WriteCustomer(db::Recordset& rs, bool adding) {
    const QString code = data::code6(Txtcod->Text());
    anc_clt = code;
    Txtexp->setText(Option1[1]->isChecked() ? QStringLiteral("O") : QStringLiteral("N"));
    rs["clt_cod"] = code;
    const std::pair<const char*, ui::TextBox*> texts[] = {
        {"clt_int", Txtint}, {"clt_nom", Txtnom}, {"clt_resp", Txtresp}, {"clt_nic", Txtnic},
        {"clt_ad1", Txtad1}, {"clt_ad2", Txtad2}, {"clt_ad3", Txtad3}, {"clt_cp", Txtcp}, {"clt_vil", Txtvil},
        {"clt_fax", Txtfax}, {"clt_tel", Txttel}, {"clt_fax2", Txtfax2}, {"clt_tel2", Txttel2}, {"clt_mail", Txtmail},
        {"clt_adf1", Txtadf1}, {"clt_adf2", Txtadf2}, {"clt_adf3", Txtadf3}, {"clt_cpf", Txtcpf}, {"clt_vilf", Txtvilf},
        {"clt_adl1", Txtadl1}, {"clt_adl2", Txtadl2}, {"clt_adl3", Txtadl3}};
    for (auto [field, box] : texts) rs[QString::fromLatin1(field)] = box->Text();
    if (edition().salesperson) rs["clt_adl4"] = txtadl4->Text();
    const std::pair<const char*, ui::TextBox*> more[] = {
        {"clt_cpl", Txtcpl}, {"clt_vill", Txtvill}, {"clt_bque", Txtbque}, {"clt_guic", Txtguic}, {"clt_ncpt", Txtncpt},
        {"clt_rib", Txtrib}, {"clt_dom", Txtdom}, {"clt_rglt", Txtrglt}, {"clt_exp", Txtexp}, {"clt_trt", txttrt},
        {"clt_cdf", Txtcdf}, {"clt_cdsf", Txtcdsf}, {"clt_rep", Txtrep}, {"clt_tar", Txttar}};
    for (auto [field, box] : more) rs[QString::fromLatin1(field)] = box->Text();
    auto number = [](ui::TextBox* box) { return data::numberIn(box->Text()).value_or(0); };
    rs["clt_rem"] = number(Txtrem);
    rs["clt_crem"] = Txtcrem->Text();
    rs["clt_exem"] = number(txtexem);
    rs["clt_pf1"] = data::flag(Check1->isChecked());
    rs["clt_pf2"] = data::flag(Check2->isChecked());
    rs["clt_pf3"] = data::flag(Check3->isChecked());
    rs["clt_bl"] = data::flag(Check4->isChecked());
    rs["clt_edtr"] = data::flag(Check5->isChecked());
    rs["clt_rbl"] = data::flag(Check6->isChecked());
    rs["clt_cpt"] = QStringLiteral("411") + code;
    rs["clt_memo"] = txtmemo->Text();
    rs["clt_enc"] = number(txtenc);

    if (edition().beverage) {
        rs["clt_ffac"] = data::flag(Check7->isChecked());
        txtcsg->setText(data::flag(Option2[0]->isChecked()));
        txttsp->setText(data::flag(Option8[0]->isChecked()));
        txtgra->setText(data::flag(Option5[0]->isChecked()));
        rs["clt_gra"] = txtgra->Text();
        rs["clt_csg"] = txtcsg->Text();
        rs["clt_tsp"] = txttsp->Text();
        rs["clt_tour1"] = Combo1->Text();
        rs["clt_edt"] = data::flag(Option9[0]->isChecked());
        rs["clt_edt_rem"] = data::flag(Option10[0]->isChecked());
        static const QStringList rel{"00", "JX", "KZ", "WV", "HZ"};
        for (int i = 0; i < 5; ++i)
            if (Option12[size_t(i)]->isChecked()) rs["clt_edt_rel"] = rel[i];
        static const QStringList d4{"M", "T", "S", "A", "N"};
        for (int i = 0; i < 5; ++i)
            if (Option13[size_t(i)]->isChecked()) rs["clt_d4"] = d4[i];
        if (adding) {
            rs["clt_consig"] = 0.0;
            rs["clt_deconsig"] = 0.0;
        }
    }
    if (edition().multiDepot) {
        txtcsg->setText(data::flag(Option2[2]->isChecked()));
        rs["clt_csg"] = txtcsg->Text();
        rs["clt_concess"] = txtconcess->Text();
        rs["clt_rempa"] = Txtcrempa->Text();
    }
    if (edition().salesperson) rs["clt_comm"] = txtcomm->Text();
    if (edition().trade) {
        rs["clt_chemin"] = txtchemin->Text();
        txthisto->setText(data::flag(Option4[0]->isChecked()));
        rs["clt_csg"] = txthisto->Text();
    }
    if (edition().vehicles) {
        txthisto->setText(data::flag(Option4[0]->isChecked()));
        rs["clt_histo"] = txthisto->Text();
    }
}
