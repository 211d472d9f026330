// Beverage article screen: clearing, showing and writing the card, its
// option families and field handlers, the margin line and the follow-ups of
// a save (invoice-line families, retrocession prices, special prices).
#include "masters/articles/GV_artges.h"

#include "data/numberboxes.h"
#include "data/writesession.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"

using namespace masters::articles;
namespace bev = masters::articles::beverage;
using vb::Money;

namespace {

QString threeDecimals(double v) { return vb::Format(v, QStringLiteral("####0.000")); }

// An option family with a code box: its buttons and the code of each.
struct CodeFamily {
    std::vector<ui::OptionButton*> options;
    QStringList codes;
};

} // namespace

namespace {
CodeFamily familyOf(const GV_artges& f, int family) {
    CodeFamily c;
    switch (family) {
    case 0:
        for (const bev::SpiritDuty& d : f.beverage().spirits) {
            c.options.push_back(f.Option1[size_t(d.option)]);
            c.codes << d.code;
        }
        break;
    case 1: c.options = {f.Option2[0], f.Option2[1]}; c.codes = {QStringLiteral("A"), QStringLiteral("B")}; break;
    case 2:
        for (int i = 0; i < 8; ++i) {
            c.options.push_back(f.Option5[size_t(i)]);
            c.codes << QString::number(i);
        }
        break;
    case 3:
        for (int i = 0; i < 5; ++i) {
            c.options.push_back(f.Option6[size_t(i)]);
            c.codes << QString::number(i);
        }
        break;
    case 4: c.options = {f.Option7[0], f.Option7[1]}; c.codes = {QStringLiteral("OUI"), QStringLiteral("NON")}; break;
    case 5: c.options = {f.Option8[0], f.Option8[1]}; c.codes = {QStringLiteral("O"), QStringLiteral("N")}; break;
    default: c.options = {f.Option14[0], f.Option14[1]}; c.codes = {QStringLiteral("O"), QStringLiteral("N")}; break;
    }
    return c;
}

// The button of a code selected (its handler writes the same code back); a
// code outside the family selects nothing and stays in its box.
void selectCode(const CodeFamily& c, const QString& code) {
    const int i = int(c.codes.indexOf(code));
    if (i >= 0) c.options[size_t(i)]->setValue(true);
}
} // namespace

void GV_artges::OptionCode_Click(int family) {
    const CodeFamily c = familyOf(*this, family);
    ui::TextBox* boxes[] = {txtdrt, Txtuni, txtstat1, txtstat2, txtcsg, txttax, nullptr};
    for (size_t i = 0; i < c.options.size(); ++i) {
        if (!c.options[i]->value()) continue;
        if (boxes[family]) boxes[family]->setText(c.codes[int(i)]);
        else txtsucre = c.codes[int(i)];
    }
}

// ------------------------------------------------------------------ clearing

void GV_artges::ClearArticle() {
    XA_artges::ClearArticle();
    Txtfrn->setText(QString());
    txtdrt->setText(QStringLiteral("2"));
    Option16[0]->setValue(true);
    Option1[0]->setValue(true);
    Txtuni->setText(QStringLiteral("B"));
    Option2[1]->setValue(true);
    txtcsg->setText(QStringLiteral("NON"));
    Option7[1]->setValue(true);
    txttax->setText(QStringLiteral("N"));
    Option8[1]->setValue(true);
    txtsucre = QStringLiteral("N");
    Option14[1]->setValue(true);
    txtstat1->setText(QStringLiteral("0"));
    txtstat2->setText(QStringLiteral("0"));
    Option5[0]->setValue(true);
    Option6[0]->setValue(true);
    txtobs->setText(QString());
    txtssfam->setText(QStringLiteral("000"));
    positionCombo(Combo11, txtssfam->Text());
    txtcdef->setText(QStringLiteral("0"));
    txtta10c->setText(QStringLiteral("0"));
    Option10[0]->setValue(true);
    Option11[0]->setValue(true);
    Option15[1]->setValue(true);
    Label59->setText(QStringLiteral("Dernier PA 2012"));
    lblmarge->setText(QString());
}

// ------------------------------------------------------------------- showing

void GV_artges::showBeverageCodeLists(db::Recordset& rs) {
    struct Lookup { void (GV_artges::*fill)(); ui::ComboBox* combo; ui::TextBox* code; const char* field; };
    auto showCode = [&](const Lookup& l) {
        (this->*l.fill)();
        const QVariant v = rs.value(QString::fromLatin1(l.field));
        if (!v.isNull()) {
            l.code->setText(v.toString());
            positionCombo(l.combo, v.toString());
        }
    };
    for (const Lookup& l : {Lookup{&GV_artges::FillVatCombo, Combo4, Txttva, "tva_art"},
                            Lookup{&GV_artges::FillSalesAccountFrance, Combo5, txtcpt, "cpt_art"},
                            Lookup{&GV_artges::FillSalesAccountExport, Combo6, txtcpte, "cpte_art"},
                            Lookup{&GV_artges::FillFamilyCombo, Combo7, Txtfam, "fam_art"}})
        showCode(l);
    ApplyFamilyRules();
    for (ui::OptionButton* o : Option17) o->setChecked(false);
    if (Frame28->isVisibleTo(this) || beverage_.beerFamilies.contains(Txtfam->Text()))
        if (const bev::BeerDuty* b = beverage_.beers.empty() ? nullptr
                                                             : bev::beerDutyOfCode(beverage_, int(rs.number(QStringLiteral("ta7_art")))))
            Option17[size_t(b->option)]->setChecked(true);
    showCode({&GV_artges::FillSubFamilyCombo, Combo8, Txtsfam, "sfam_art"});
    showCode({&GV_artges::FillSubSubFamilyList, Combo11, txtssfam, "ssfam_art"});
    anc_fam = Txtfam->Text();
    anc_sfam = Txtsfam->Text();
    anc_ssfam = txtssfam->Text();
    showCode({&GV_artges::FillDiscountCombo, Combo10, Txtrem, "rem_art"});
    Combo16->setText(Combo16->List(0));
    if (beverage_.wineFamilies.contains(Txtfam->Text()) && !rs.value(QStringLiteral("typ_vin")).isNull())
        Combo16->setText(Combo16->List(bev::wineTypeIndex(rs.text(QStringLiteral("typ_vin")))));
}

void GV_artges::showBeverageStock(db::Recordset& rs) {
    auto take = [&rs](ui::TextBox* b, const char* field) {
        const QVariant v = rs.value(QString::fromLatin1(field));
        if (!v.isNull()) b->setText(v.toString());
    };
    Frame13->setVisible(true);
    take(txtstk, "stk_ges");
    const bool stocked = txtstk->Text() == QLatin1String("O");
    Option3[stocked ? 0 : 1]->setValue(true);
    Option3_Click(stocked ? 0 : 1);
    txtrefstk->setText(QString());
    txtcolstk->setText(QString());
    txtrefstk->setEnabled(true);
    txtcolstk->setEnabled(true);
    take(txtrefstk, "ref_stk");
    take(txtcolstk, "col_stk");
    if (txtref->Text() != txtrefstk->Text() || txtcol->Text() != txtcolstk->Text()) {
        const SqlText q = articleByKey(txtrefstk->Text(), txtcolstk->Text(), profile().table);
        db::RecordsetPtr stock = db::Recordset::open(Db1, q.sql, q.params);
        if (stock->recordCount() > 0) {
            stock->moveFirst();
            setStockBlockFrom(*stock, true);
            txtcdef->setText(qtyText(rs.number(QStringLiteral("cdef_art"))));
        }
    } else {
        setStockBlockFrom(rs, true);
        txtcdef->setText(qtyText(rs.number(QStringLiteral("cdef_art"))));
    }
    txtqtestk->setText(qtyText(data::numberIn(txtqtestk->Text()).value_or(0)));
}

void GV_artges::showBeveragePrices(db::Recordset& rs) {
    Frame14->setVisible(true);
    for (int i = 1; i <= 10; ++i) txtta[size_t(i)]->setText(threeDecimals(rs.number(QStringLiteral("ta%1_eur").arg(i))));
    anc_txtta1 = txtta[1]->Text();
    txtta10c->setText(threeDecimals(rs.number(QStringLiteral("ta11_eur"))));
    for (int i = 11; i <= 17; ++i) txtta[size_t(i)]->setText(threeDecimals(rs.number(QStringLiteral("ta%1_art").arg(i))));
    txttada->setText(threeDecimals(rs.number(QStringLiteral("ta9_art"))));
    txttapvhd->setText(threeDecimals(rs.number(QStringLiteral("ta8_art"))));
    Label59->setText(QStringLiteral("Dernier Prix Achat 2012 : ") + threeDecimals(rs.number(QStringLiteral("ta20_art"))));
    Option10[rs.number(QStringLiteral("ta18_art")) == 0 ? 0 : 1]->setValue(true);
    Option11[rs.number(QStringLiteral("ta19_art")) == 0 ? 0 : 1]->setValue(true);
    Option15[rs.text(QStringLiteral("esb_art")) == QLatin1String("U") ? 0 : 1]->setValue(true);
    Option16[rs.text(QStringLiteral("ori_art")) == QLatin1String("A") ? 1 : 0]->setValue(true);
}

void GV_artges::ShowArticle() {
    if (!Rs1) db::raise(db::errNoCurrentRecord);
    cardImage_ = db::RowImage::of(*Rs1);
    ClearArticle();
    for (QWidget* w : {static_cast<QWidget*>(Frame7), static_cast<QWidget*>(Frame9), static_cast<QWidget*>(Frame10),
                       static_cast<QWidget*>(Frame13), static_cast<QWidget*>(Frame14), static_cast<QWidget*>(Frame21),
                       static_cast<QWidget*>(Combo16), static_cast<QWidget*>(Frame28), static_cast<QWidget*>(Frame20)})
        w->setVisible(false);
    txtdpre->setEnabled(!gl_modif);
    if (gl_modif) {
        txtref->setEnabled(false);
        txtcol->setEnabled(false);
    }
    db::Recordset& rs = *Rs1;
    auto take = [&rs](ui::TextBox* b, const char* field) {
        const QVariant v = rs.value(QString::fromLatin1(field));
        if (!v.isNull()) b->setText(v.toString());
    };
    if (rs.text(QStringLiteral("esa_art")) == QLatin1String("SUPPRIME")) ui::MsgBox(QStringLiteral("Cette référence a été supprimée"));
    txtref->setText(rs.text(QStringLiteral("ref_art")));
    take(txtcol, "col_art");
    take(Txtlib, "lib_art");
    take(Txtfrn, "frn_art");
    if (txtcol->Text() == QLatin1String("TXT")) {
        Frame7->setVisible(true);
        if (!rs.value(QStringLiteral("memo_art")).isNull()) txtmemo->setText(rs.text(QStringLiteral("memo_art")));
        return;
    }
    take(txtobs, "obs_art");
    // Codes with option buttons: a Null duty code keeps the default "2".
    take(txtcsg, "fac_art");
    take(Txtuni, "uni_art");
    take(txttax, "tax_art");
    if (!rs.value(QStringLiteral("art_suc")).isNull()) txtsucre = rs.text(QStringLiteral("art_suc"));
    take(txtdrt, "drt_art");
    if (txtdrt->Text().isEmpty()) txtdrt->setText(QStringLiteral("2"));
    take(txtstat1, "stat1_art");
    take(txtstat2, "stat2_art");
    // Each code box keeps its code; the buttons show it when they have it.
    const QString codes[] = {txtdrt->Text(), Txtuni->Text(), txtstat1->Text(), txtstat2->Text(), txtcsg->Text(), txttax->Text(), txtsucre};
    for (int f = 0; f < 7; ++f) selectCode(familyOf(*this, f), codes[f]);
    txtdrt->setText(codes[0]);
    Txtuni->setText(codes[1]);
    txtstat1->setText(codes[2]);
    txtstat2->setText(codes[3]);
    txtcsg->setText(codes[4]);
    txttax->setText(codes[5]);
    txtsucre = codes[6];
    Frame9->setVisible(true);
    Frame10->setVisible(true);

    showBeverageCodeLists(rs);
    showBeverageStock(rs);

    DBGrid4->setVisible(false);
    openSupplierPrices();
    DBGrid4->setVisible(true);

    showBeveragePrices(rs);
    ShowMarginLine();
    take(txtimg, "img_art");
    if (beverage_.pictureAndSheet) showArticlePicture();
    Combo5->setEnabled(false);
    Combo6->setEnabled(false);
}

void GV_artges::ShowMarginLine() {
    lblmarge->setText(bev::marginLine(Money::fromText(txtta[1]->Text()), Money::fromText(txtdpre->Text())));
}

// ------------------------------------------------------------ field handlers

void GV_artges::Txtlib_LostFocus() { Txtlib->setText(Txtlib->Text().replace(QLatin1Char('\''), QLatin1Char(' '))); }

void GV_artges::txtcol_LostFocus() {
    if (keyTakenOnAdd()) return;
    if (txtcol->Text() != QLatin1String("TXT")) {
        if (txtrefstk->Text().isEmpty()) txtrefstk->setText(txtref->Text());
        if (txtcolstk->Text().isEmpty()) txtcolstk->setText(txtcol->Text());
        for (QWidget* w : {Frame9, Frame10, Frame13, Frame14}) w->setVisible(true);
        ApplyFamilyRules();
        Txtlib->setFocus();
    } else {
        Frame7->setVisible(true);
        txtmemo->setFocus();
    }
}

void GV_artges::Option3_Click(int index) {
    const bool stocked = index == 0;
    Frame21->setVisible(stocked);
    txtstk->setText(stocked ? QStringLiteral("O") : QStringLiteral("N"));
    // "Oui" opens the alert stock again, "Non" closes it.
    for (ui::TextBox* b : {txtrefstk, txtcolstk, txtmtk}) b->setEnabled(stocked);
}

void GV_artges::txtcolstk_LostFocus() {
    txtcolstk->setText(vb::UCase(txtcolstk->Text()));
    const bool self = txtrefstk->Text() == txtref->Text() && txtcolstk->Text() == txtcol->Text();
    if (gl_ajout && self) {
        txtinv->setText(vb::Format(vb::Date(), QStringLiteral("dd/mm/yyyy")));
        for (ui::TextBox* b : {txtstk1, txtstk2, txtstk3, txtdpre, txtprie, txtmtk, txtcdef}) b->setText(QStringLiteral("0"));
        txtqtestk->setText(qtyText(0));
        return;
    }
    const SqlText q = articleByKey(txtrefstk->Text(), txtcolstk->Text(), profile().table);
    db::RecordsetPtr stock = db::Recordset::open(Db1, q.sql, q.params);
    if (stock->recordCount() == 0) {
        ui::MsgBox(QStringLiteral("ATTENTION - Cette Référence n'existe pas"));
        reopenCardArticle();
        return;
    }
    stock->moveFirst();
    setStockBlockFrom(*stock, false);
    reopenCardArticle();
    txtcdef->setText(Rs1->recordCount() > 0 ? qtyText(Rs1->number(QStringLiteral("cdef_art"))) : QStringLiteral("0"));
}

// -------------------------------------------------------------------- saving

void GV_artges::cardCodes(std::vector<QString>& texts, std::vector<ui::ComboBox*>& lists) {
    Combo5_LostFocus();
    Combo6_LostFocus();
    lists = {Combo7, Combo8, Combo11, Combo10, Combo4, Combo5, Combo6};
    for (ui::ComboBox* c : lists) texts.push_back(c->Text());
}

bev::ExciseInput GV_artges::exciseInput() const {
    bev::ExciseInput in;
    in.dutyCode = txtdrt->Text();
    in.unitType = Txtuni->Text();
    in.price1 = Money::fromText(txtta[1]->Text());
    in.unitContents = Money::fromText(txtta[11]->Text());
    in.perCase = Money::fromText(txtta[12]->Text());
    in.pureAlcohol = Money::fromText(txtta[13]->Text());
    in.family = Txtfam->Text();
    in.degrees = Money::fromText(txtta[14]->Text());
    in.degreesEmpty = vb::Trim(txtta[14]->Text()).isEmpty();
    in.litres = Money::fromText(txtta[15]->Text());
    in.litresEmpty = vb::Trim(txtta[15]->Text()).isEmpty();
    for (size_t i = 0; i < Option17.size(); ++i)
        if (Option17[i]->isChecked()) in.beerOption = int(i);
    return in;
}

bool GV_artges::cardReadyToWrite() {
    rewriteLines_ = retroAfterSave_ = specialAfterSave_ = false;
    if (gl_modif && Rs1 && Rs1->recordCount() > 0 && Rs1->text(QStringLiteral("esa_art")) == QLatin1String("SUPPRIME")) {
        ui::MsgBox(QStringLiteral("Référence supprimée - Modification impossible"));
        ShowArticle();
        rememberCard();
        return false;
    }
    if (isTextArticle(txtcol->Text())) return true;
    // Every number box of the card is a number before anything is written.
    const QString bad = firstNotNumber({{QStringLiteral("Rétrocession Cave (P.Vente 11)"), txtta10c->Text()}});
    if (!bad.isEmpty()) {
        ui::MsgBox(QStringLiteral("La zone \"%1\" doit contenir un nombre : la fiche n'est pas enregistrée").arg(bad),
                   ui::vbOKOnly + ui::vbExclamation);
        txtta10c->setFocus();
        return false;
    }
    // The duty code is one of the card's duty buttons: the invoice lines
    // store it as a number and the duty is computed from it. A digit code the
    // card already held (a code of another file, "4") is kept as it was.
    const QString duty = txtdrt->Text();
    const bool keptDigit = gl_modif && Rs1 && Rs1->recordCount() > 0 && Rs1->text(QStringLiteral("drt_art")) == duty &&
                           duty.size() == 1 && duty[0] >= QLatin1Char('0') && duty[0] <= QLatin1Char('9');
    if (!bev::spiritDuty(beverage_, duty) && !keptDigit) {
        QStringList codes;
        for (const bev::SpiritDuty& d : beverage_.spirits) codes << d.code;
        ui::MsgBox(QStringLiteral("Le code droit « %1 » n'existe pas : choisissez l'un des codes %2 (DRM - ETAT 161). "
                                  "La fiche n'est pas enregistrée.")
                       .arg(duty, codes.join(QStringLiteral(", "))),
                   ui::vbOKOnly + ui::vbExclamation);
        if (txtdrt->isVisibleTo(this)) txtdrt->setFocus();
        return false;
    }
    // The figures the duty and the retrocession are computed from.
    using K = data::NumberKind;
    const struct {
        int box;
        const char* subject;
        K kind;
    } figures[] = {
        {11, "Contenance Unitaire", K::PositiveQuantity},
        {12, "Quantité / Caisse", K::PositiveQuantity},
        {13, "Volume Alcool Pur", K::Fraction},
        {14, "Nombre Dégré au Litre", K::Percent},
        {15, "Contenance de l'unité de vente en litre", K::PositiveQuantity},
        {16, "Valeur de Consigne", K::PositiveAmount},
        {17, "Valeur d'Inventaire", K::PositiveAmount},
    };
    for (const auto& f : figures) {
        ui::TextBox* box = txtta[size_t(f.box)];
        const data::NumberReading r =
            data::readNumberBox(box->Text(), {QStringLiteral("La zone \"%1\"").arg(QString::fromUtf8(f.subject)), f.kind});
        if (r.accepted()) continue;
        ui::MsgBox(r.refusal + QStringLiteral(" La fiche n'est pas enregistrée."), ui::vbOKOnly + ui::vbExclamation);
        if (box->isVisibleTo(this)) box->setFocus();
        return false;
    }
    // The follow-ups are settled before the write, so that the article and
    // all they change are written together.
    if (gl_modif) {
        rewriteLines_ = Txtfam->Text() != anc_fam || Txtsfam->Text() != anc_sfam || txtssfam->Text() != anc_ssfam;
        if (txtta[1]->Text() != anc_txtta1)
            specialAfterSave_ = ui::MsgBox(QStringLiteral("Voulez-vous modifier les tarifs spéciaux de cet article ? "),
                                           ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
        if (txtssfam->Text() != anc_ssfam)
            retroAfterSave_ = ui::MsgBox(QStringLiteral("Voulez-vous modifier les tarifs de rétrocession de cet article ? "),
                                         ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
        if (rewriteLines_) ui::MsgBox(QStringLiteral("maj lignes de facture"));
    } else if (gl_ajout) {
        retroAfterSave_ = !Money::fromText(txtdpre->Text()).isZero();
    }
    return true;
}

void GV_artges::attachCardFiles(data::WriteSession& save) {
    if (rewriteLines_) save.attach(QStringLiteral("vente.mdb")).attach(QStringLiteral("historic.mdb"));
}

void GV_artges::writeCardFollowUps(db::Database& session) {
    retroMissing_.clear();
    if (rewriteLines_)
        bev::updateInvoiceLineFamilies(session, txtref->Text(), Txtfam->Text(), Txtsfam->Text(), txtssfam->Text());
    // A sub-sub-family without parameters is said once the article is written.
    if (retroAfterSave_ && !bev::writeRetrocessionPrices(session, beverage_.table, txtref->Text(), txtcol->Text()))
        retroMissing_ = txtssfam->Text();
}

void GV_artges::cardSaved() {
    if (!retroMissing_.isEmpty()) ui::MsgBox(bev::missingSubSubFamilyMessage(retroMissing_));
    if (!Rs1 || Rs1->recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Cette référence n'existe pas"));
        return;
    }
    // The saved article is shown again, open for change.
    gl_modif = vbTrue;
    ShowArticle();
    if (specialAfterSave_) cmdtarspe2_Click();
}

void GV_artges::WriteArticle() {
    if (!Rs1) db::raise(db::errNoCurrentRecord);
    db::Recordset& rs = *Rs1;
    // An article whose stock another article manages shows that article's
    // purchase prices and alert stock: it keeps its own (0 when new).
    const bool self = txtref->Text() == txtrefstk->Text() && txtcol->Text() == txtcolstk->Text();
    const bool stocked = txtstk->Text() == QLatin1String("O");
    std::array<QVariant, 3> own;
    if (!self) {
        const char* const names[] = {"dpr_eur", "pri_eur", "mtk_art"};
        for (size_t i = 0; i < own.size(); ++i) {
            own[i] = gl_ajout ? QVariant(0) : rs.value(QString::fromLatin1(names[i]));
            if (own[i].isNull()) own[i] = 0;
        }
    }
    writeCommonFields(rs);
    rs["ssfam_art"] = txtssfam->Text();
    rs["frn_art"] = vb::UCase(Txtfrn->Text());
    if (gl_ajout) {
        rs["cdef_art"] = 0;
        rs["esa_art"] = QStringLiteral("OK");
    }
    rs["art_stk"] = self ? QStringLiteral("O") : QStringLiteral("N");
    rs["stk_ges"] = txtstk->Text();
    if (!self) {
        rs["dpr_eur"] = own[0];
        rs["pri_eur"] = own[1];
    }
    if (!stocked) rs["mtk_art"] = 0;
    else rs["mtk_art"] = self ? QVariant(txtmtk->Text()) : own[2];
    if (isTextArticle(txtcol->Text())) return;
    rs["ta11_eur"] = txtta10c->Text();
    for (int i = 11; i <= 17; ++i) rs[QStringLiteral("ta%1_art").arg(i)] = txtta[size_t(i)]->Text();
    rs["uni_art"] = Txtuni->Text();
    rs["drt_art"] = txtdrt->Text();
    rs["fac_art"] = txtcsg->Text();
    rs["stat1_art"] = txtstat1->Text();
    rs["stat2_art"] = txtstat2->Text();
    rs["obs_art"] = txtobs->Text();
    rs["tax_art"] = txttax->Text();
    rs["art_suc"] = txtsucre;
    rs["ta18_art"] = Option10[0]->value() ? 0 : 1;
    rs["ta19_art"] = Option11[0]->value() ? 0 : 1;
    rs["typ_vin"] = beverage_.wineFamilies.contains(Txtfam->Text()) ? bev::wineTypeLetter(Combo16->Text()) : QStringLiteral("A");
    const bev::ExciseResult duty = bev::exciseDuty(beverage_, exciseInput());
    rs["ta9_art"] = duty.duty.toDouble();
    rs["ta8_art"] = duty.net.toDouble();
    rs["esb_art"] = Option15[0]->value() ? QStringLiteral("U") : QStringLiteral("C");
    rs["ori_art"] = Option16[0]->value() ? QStringLiteral("V") : QStringLiteral("A");
    for (size_t i = 0; i < Option17.size(); ++i)
        if (Option17[i]->isChecked())
            if (const bev::BeerDuty* b = bev::beerDutyOfOption(beverage_, int(i))) rs["ta7_art"] = b->code;
}

void GV_artges::addCardState(QStringList& state) const {
    for (ui::TextBox* b : {Txtfrn, txtssfam, txtdrt, Txtuni, txtcsg, txttax, txtstat1, txtstat2, txtobs, txtta10c})
        state << b->Text();
    state << txtsucre << Combo16->Text();
    for (const auto* group : {&Option10, &Option11, &Option15, &Option16})
        for (ui::OptionButton* o : *group) state << (o->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (ui::OptionButton* o : Option17) state << (o->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
