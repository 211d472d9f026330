// Beverage article screen: clearing, showing and writing the card, its
// option families and field handlers, the margin line and the follow-ups of
// a save (invoice-line families, retrocession prices, special prices).
#include "masters/articles/GV_artges.h"

#include "data/articles.h"
#include "data/numberboxes.h"
#include "data/writesession.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"

using namespace masters::articles;
namespace bev = masters::articles::beverage;
using vb::Money;

namespace {

// Writes prices and figures with three decimals and at least one digit before them, so zero shows
// as a full 0 with three decimals and not as a blank.
QString threeDecimals(double v) { return vb::Format(v, QStringLiteral("####0.000")); }

// An option family with a code box: its buttons and the code of each.
struct CodeFamily {
    // The two lists run in parallel: options[i] is the button of codes[i]. An entry added to one
    // needs its partner at the same place in the other.
    std::vector<ui::OptionButton*> options;
    QStringList codes;
};

} // namespace

namespace {
// Builds the family afresh from the form at each call. The family number is shared knowledge: 0
// duty, 1 unit type, 2 and 3 statistics, 4 deposit, 5 contribution, 6 sugar. The boxes of
// OptionCode_Click and the codes of ShowArticle are listed in this same order, so a renumbering
// has to touch all three.
CodeFamily familyOf(const GV_artges& f, int family) {
    CodeFamily c;
    switch (family) {
    case 0:
        // The profile decides which duty buttons exist and what they mean. The codes follow the
        // order of its table, not that of the buttons, and d.option must be a valid index into the
        // eight buttons of Option1.
        for (const bev::SpiritDuty& d : f.beverage().spirits) {
            c.options.push_back(f.Option1[size_t(d.option)]);
            c.codes << d.code;
        }
        break;
    case 1: c.options = {f.Option2[0], f.Option2[1]}; c.codes = {QStringLiteral("A"), QStringLiteral("B")}; break;
    case 2:
        // The code is the button's own index as text: Option5[3] stands for "3".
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
    // Reached with family 6, the sugar flag.
    default: c.options = {f.Option14[0], f.Option14[1]}; c.codes = {QStringLiteral("O"), QStringLiteral("N")}; break;
    }
    return c;
}

// The button of a code selected (its handler writes the same code back); a
// code outside the family selects nothing and stays in its box.
void selectCode(const CodeFamily& c, const QString& code) {
    // An exact text match, where -1 means that the family lacks the code. The cast to size_t below
    // depends on that test.
    const int i = int(c.codes.indexOf(code));
    if (i >= 0) c.options[size_t(i)]->setValue(true);
}
} // namespace

// Carries the selected button of a family into its code box, the reverse of selectCode. The family
// must lie between 0 and 6, since it indexes the boxes directly.
void GV_artges::OptionCode_Click(int family) {
    const CodeFamily c = familyOf(*this, family);
    // The null entry is family 6: the sugar flag has no box and goes to txtsucre instead.
    ui::TextBox* boxes[] = {txtdrt, Txtuni, txtstat1, txtstat2, txtcsg, txttax, nullptr};
    for (size_t i = 0; i < c.options.size(); ++i) {
        // With no button selected nothing is written, and the box keeps its code.
        if (!c.options[i]->value()) continue;
        // For example, with family 4 and Option7[1] selected, codes[1] puts "NON" in txtcsg.
        if (boxes[family]) boxes[family]->setText(c.codes[int(i)]);
        else txtsucre = c.codes[int(i)];
    }
}

// ------------------------------------------------------------------ clearing

void GV_artges::ClearArticle() {
    // The base card is cleared first, so that the defaults set below have the last word.
    XA_artges::ClearArticle();
    Txtfrn->setText(QString());
    // The same default that ShowArticle falls back on when the stored duty code is empty.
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
    // Left as they are, these defaults make cardRecord write 0 in figures 18 and 19, and "C" for
    // Option15.
    Option10[0]->setValue(true);
    Option11[0]->setValue(true);
    Option15[1]->setValue(true);
    Label59->setText(QStringLiteral("Dernier PA 2012"));
    lblmarge->setText(QString());
}

// ------------------------------------------------------------------- showing

void GV_artges::showBeverageCodeLists(const data::ArticleRecord& a) {
    // Ties a code field to its box, its list and the method that fills the list. The field is held
    // by reference to the record, so a Lookup must not outlive this call.
    struct Lookup { void (GV_artges::*fill)(); ui::ComboBox* combo; ui::TextBox* code; const data::Field<QString>& field; };
    auto show = [&](const Lookup& l) {
        (this->*l.fill)();
        // The list has been filled just before, so the code is looked up among the current
        // entries.
        showCode(l.code, l.combo, l.field);
    };
    for (const Lookup& l : {Lookup{&GV_artges::FillVatCombo, Combo4, Txttva, a.vatCode},
                            Lookup{&GV_artges::FillSalesAccountFrance, Combo5, txtcpt, a.salesAccount},
                            Lookup{&GV_artges::FillSalesAccountExport, Combo6, txtcpte, a.exportAccount},
                            Lookup{&GV_artges::FillFamilyCombo, Combo7, Txtfam, a.family}})
        show(l);
    // Needs the family in its box, and has to come before the test of Frame28 below, because
    // ShowArticle hid that frame at its start.
    ApplyFamilyRules();
    // The code below can select a beer button but does not clear one, hence the clearing first.
    // figures[6] is ta7_art, the figure that cardRecord fills from these same buttons.
    for (ui::OptionButton* o : Option17) o->setChecked(false);
    if (Frame28->isVisibleTo(this) || beverage_.beerFamilies.contains(Txtfam->Text()))
        if (const bev::BeerDuty* b = beverage_.beers.empty() ? nullptr
                                                             : bev::beerDutyOfCode(beverage_, int(a.figures[6].value())))
            Option17[size_t(b->option)]->setChecked(true);
    // The family levels are shown from the top down: family above, then sub-family, then
    // sub-sub-family.
    show({&GV_artges::FillSubFamilyCombo, Combo8, Txtsfam, a.subFamily});
    show({&GV_artges::FillSubSubFamilyList, Combo11, txtssfam, a.subSubFamily});
    // The three levels as the card shows them, taken once all are in their boxes. cardReadyToWrite
    // compares the boxes with these to decide whether invoice lines must be rewritten.
    anc_fam = Txtfam->Text();
    anc_sfam = Txtsfam->Text();
    anc_ssfam = txtssfam->Text();
    show({&GV_artges::FillDiscountCombo, Combo10, Txtrem, a.discountCode});
    // The first entry is the default. It stays for a family outside the wine families and for a
    // wine whose type is Null.
    Combo16->setText(Combo16->List(0));
    if (beverage_.wineFamilies.contains(Txtfam->Text()) && a.wineType.hasValue())
        Combo16->setText(Combo16->List(bev::wineTypeIndex(a.wineType.value())));
}

void GV_artges::showBeverageStock(const data::ArticleRecord& a) {
    Frame13->setVisible(true);
    showField(txtstk, a.stocked);
    const bool stocked = txtstk->Text() == QLatin1String("O");
    Option3[stocked ? 0 : 1]->setValue(true);
    // Called directly as well, so that the frame, the flag and the boxes are set even if the
    // button was already selected.
    Option3_Click(stocked ? 0 : 1);
    // Emptied first so that a Null stock reference shows as blank.
    txtrefstk->setText(QString());
    txtcolstk->setText(QString());
    // Option3_Click has just closed these two boxes for an article not held in stock. They are
    // opened again here, while the alert stock stays closed, so this must come after that call.
    txtrefstk->setEnabled(true);
    txtcolstk->setEnabled(true);
    showField(txtrefstk, a.stockReference);
    showField(txtcolstk, a.stockColour);
    // When another article manages the stock, the block is filled from that article, but the
    // quantity on order still comes from the article shown. If the managing article is not found,
    // the block is not filled.
    if (txtref->Text() != txtrefstk->Text() || txtcol->Text() != txtcolstk->Text()) {
        if (const std::optional<data::ArticleRecord> stock = storedArticle(txtrefstk->Text(), txtcolstk->Text())) {
            setStockBlockFrom(*stock, true);
            txtcdef->setText(qtyText(a.onOrderFromSuppliers.value()));
        }
    } else {
        setStockBlockFrom(a, true);
        txtcdef->setText(qtyText(a.onOrderFromSuppliers.value()));
    }
    // Brings the quantity to the common format. A text that holds no number becomes 0.
    txtqtestk->setText(qtyText(data::numberIn(txtqtestk->Text()).value_or(0)));
}

void GV_artges::showBeveragePrices(const data::ArticleRecord& a) {
    // Numbers the figures from 1 like the columns, while the array starts at 0: figure(9) reads
    // figures[8].
    const auto figure = [&a](int n) { return a.figures[size_t(n - 1)].value(); };   // ta<n>_art
    Frame14->setVisible(true);
    // Prices 1 to 10 go to the boxes of the same number. The eleventh has its own box, txtta10c,
    // because txtta[11] to txtta[17] hold figures.
    for (int i = 1; i <= 10; ++i) txtta[size_t(i)]->setText(threeDecimals(a.prices[size_t(i - 1)].value().toDouble()));
    // Kept as formatted text, after the box is filled, because cardReadyToWrite compares it with
    // the text of the box.
    anc_txtta1 = txtta[1]->Text();
    txtta10c->setText(threeDecimals(a.prices[10].value().toDouble()));
    for (int i = 11; i <= 17; ++i) txtta[size_t(i)]->setText(threeDecimals(figure(i)));
    // Duty and price net of duty are shown as stored. cardRecord works them out again when the
    // card is written.
    txttada->setText(threeDecimals(figure(9)));
    txttapvhd->setText(threeDecimals(figure(8)));
    Label59->setText(QStringLiteral("Dernier Prix Achat 2012 : ") + threeDecimals(figure(20)));
    // Zero selects the first button and any other figure the second; cardRecord writes back 0 or
    // 1.
    Option10[figure(18) == 0 ? 0 : 1]->setValue(true);
    Option11[figure(19) == 0 ? 0 : 1]->setValue(true);
    // "U" alone selects the first button, so any other value counts as "C". The next line works
    // the other way round: "A" selects the second button and any other value counts as "V".
    Option15[a.peugeotReference.value() == QLatin1String("U") ? 0 : 1]->setValue(true);
    Option16[a.originReference.value() == QLatin1String("A") ? 1 : 0]->setValue(true);
}

void GV_artges::ShowArticle() {
    // Without an open recordset there is no article to show, and the error is raised before the
    // card is touched.
    if (!Rs1) db::raise(db::errNoCurrentRecord);
    cardImage_ = db::RowImage::of(*Rs1);
    ClearArticle();
    // Everything is hidden first and each later stage shows its own part. A text article, which
    // leaves early, thus ends with the memo frame alone of these.
    for (QWidget* w : {static_cast<QWidget*>(Frame7), static_cast<QWidget*>(Frame9), static_cast<QWidget*>(Frame10),
                       static_cast<QWidget*>(Frame13), static_cast<QWidget*>(Frame14), static_cast<QWidget*>(Frame21),
                       static_cast<QWidget*>(Combo16), static_cast<QWidget*>(Frame28), static_cast<QWidget*>(Frame20)})
        w->setVisible(false);
    txtdpre->setEnabled(!gl_modif);
    // Reference and colour identify the article, so they are locked while an existing one is being
    // changed.
    if (gl_modif) {
        txtref->setEnabled(false);
        txtcol->setEnabled(false);
    }
    const data::ArticleRecord a = data::articleOf(*Rs1);
    // The message does not stop the loading: a deleted article is still shown.
    if (bev::isDeleted(a)) ui::MsgBox(QStringLiteral("Cette référence a été supprimée"));
    txtref->setText(a.reference.value());
    showField(txtcol, a.colour);
    showField(Txtlib, a.label);
    showField(Txtfrn, a.supplierName);
    // The colour "TXT" marks a text article, which has a memo and no codes, stock or prices. The
    // old family codes and price are not renewed on this path, and cardReadyToWrite leaves before
    // it would read them.
    if (txtcol->Text() == QLatin1String("TXT")) {
        Frame7->setVisible(true);
        if (a.memo.hasValue()) txtmemo->setText(a.memo.value());
        return;
    }
    showField(txtobs, a.observation);
    // Codes with option buttons: a Null duty code keeps the default "2".
    showField(txtcsg, a.billingUnit);
    showField(Txtuni, a.unitType);
    showField(txttax, a.levy);
    // The flag has no box, so the Null case is tested here; it keeps the "N" set by ClearArticle.
    if (a.sugared.hasValue()) txtsucre = a.sugared.value();
    showField(txtdrt, a.duty);
    if (txtdrt->Text().isEmpty()) txtdrt->setText(QStringLiteral("2"));
    showField(txtstat1, a.statistics1);
    showField(txtstat2, a.statistics2);
    // Each code box keeps its code; the buttons show it when they have it.
    const QString codes[] = {txtdrt->Text(), Txtuni->Text(), txtstat1->Text(), txtstat2->Text(), txtcsg->Text(), txttax->Text(), txtsucre};
    // The codes were copied beforehand because selecting a button runs a handler that writes to
    // the box.
    for (int f = 0; f < 7; ++f) selectCode(familyOf(*this, f), codes[f]);
    // Puts the stored codes back whatever the handlers wrote. For example, a stored txtstat1 of
    // "12" is not among "0" to "7": no button is selected for it, Option5[0] keeps the selection
    // made by ClearArticle, and the box still holds "12".
    txtdrt->setText(codes[0]);
    Txtuni->setText(codes[1]);
    txtstat1->setText(codes[2]);
    txtstat2->setText(codes[3]);
    txtcsg->setText(codes[4]);
    txttax->setText(codes[5]);
    txtsucre = codes[6];
    Frame9->setVisible(true);
    Frame10->setVisible(true);

    showBeverageCodeLists(a);
    showBeverageStock(a);

    // The grid is hidden while its rows are replaced.
    DBGrid4->setVisible(false);
    openSupplierPrices();
    DBGrid4->setVisible(true);

    showBeveragePrices(a);
    // Reads the boxes and not the record, so it has to follow the filling of P.Vente 1.
    ShowMarginLine();
    showField(txtimg, a.picture);
    if (beverage_.pictureAndSheet) showArticlePicture();
    // The sales accounts are locked again each time an article with a full card is shown.
    Combo5->setEnabled(false);
    Combo6->setEnabled(false);
}

void GV_artges::ShowMarginLine() {
    // Works on what the boxes hold now, typed or loaded. After a change to either price it must be
    // called again for the line to follow.
    lblmarge->setText(bev::marginLine(Money::fromText(txtta[1]->Text()), Money::fromText(txtdpre->Text())));
}

// ------------------------------------------------------------ field handlers

void GV_artges::Txtlib_LostFocus() { Txtlib->setText(Txtlib->Text().replace(QLatin1Char('\''), QLatin1Char(' '))); }

void GV_artges::txtcol_LostFocus() {
    // A key that is already taken on an add stops here, before any part of the card opens.
    if (keyTakenOnAdd()) return;
    if (txtcol->Text() != QLatin1String("TXT")) {
        // By default the new article manages its own stock. A stock reference already entered is
        // kept.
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
    // This text is the flag that cardRecord stores and tests, so the buttons act on the saved
    // article through it.
    txtstk->setText(stocked ? QStringLiteral("O") : QStringLiteral("N"));
    // "Oui" opens the alert stock again, "Non" closes it.
    for (ui::TextBox* b : {txtrefstk, txtcolstk, txtmtk}) b->setEnabled(stocked);
}

void GV_artges::txtcolstk_LostFocus() {
    // Put in capitals before the comparison and the search below, which both use the text of the
    // box.
    txtcolstk->setText(vb::UCase(txtcolstk->Text()));
    const bool self = txtrefstk->Text() == txtref->Text() && txtcolstk->Text() == txtcol->Text();
    // A new article that manages its own stock has no stored row to read yet: its stock block
    // starts at zero, dated today.
    if (gl_ajout && self) {
        txtinv->setText(vb::Format(vb::Date(), QStringLiteral("dd/mm/yyyy")));
        for (ui::TextBox* b : {txtstk1, txtstk2, txtstk3, txtdpre, txtprie, txtmtk, txtcdef}) b->setText(QStringLiteral("0"));
        txtqtestk->setText(qtyText(0));
        return;
    }
    const std::optional<data::ArticleRecord> stock = storedArticle(txtrefstk->Text(), txtcolstk->Text());
    if (!stock) {
        ui::MsgBox(kUnknownStockReference);
        reopenCardArticle();
        return;
    }
    setStockBlockFrom(*stock, false);
    reopenCardArticle();
    // Rs1 is read here as the card's own article, so the quantity on order is its own and not that
    // of the article managing the stock. Without a record it is "0".
    txtcdef->setText(Rs1->recordCount() > 0 ? qtyText(data::articleOf(*Rs1).onOrderFromSuppliers.value())
                                            : QStringLiteral("0"));
}

// -------------------------------------------------------------------- saving

void GV_artges::cardCodes(std::vector<QString>& texts, std::vector<ui::ComboBox*>& lists) {
    // The two account handlers run first, so that the texts gathered below are those they leave in
    // the lists.
    Combo5_LostFocus();
    Combo6_LostFocus();
    // texts[i] belongs to lists[i]. The lists are replaced but the texts are appended, so the
    // caller must pass texts empty for the two to match.
    lists = {Combo7, Combo8, Combo11, Combo10, Combo4, Combo5, Combo6};
    for (ui::ComboBox* c : lists) texts.push_back(c->Text());
}

bev::ExciseInput GV_artges::exciseInput() const {
    // Everything comes from the card as it stands, so the duty follows entries that are not saved
    // yet.
    bev::ExciseInput in;
    in.dutyCode = txtdrt->Text();
    in.unitType = Txtuni->Text();
    in.price1 = Money::fromText(txtta[1]->Text());
    in.unitContents = Money::fromText(txtta[11]->Text());
    in.perCase = Money::fromText(txtta[12]->Text());
    in.pureAlcohol = Money::fromText(txtta[13]->Text());
    in.family = Txtfam->Text();
    in.degrees = Money::fromText(txtta[14]->Text());
    // An empty box is told apart from a typed 0, which give the same amount. A box of spaces
    // counts as empty.
    in.degreesEmpty = vb::Trim(txtta[14]->Text()).isEmpty();
    in.litres = Money::fromText(txtta[15]->Text());
    in.litresEmpty = vb::Trim(txtta[15]->Text()).isEmpty();
    // With no button selected, beerOption keeps the initial value of ExciseInput.
    for (size_t i = 0; i < Option17.size(); ++i)
        if (Option17[i]->isChecked()) in.beerOption = int(i);
    return in;
}

void GV_artges::editionCardEntry(CardEntry& e) const {
    BeverageCardEntry b;
    // There is a stored article to compare with when a card is being changed and its record is
    // there. On an add the deleted mark is false and the stored duty code is not set.
    const std::optional<data::ArticleRecord> stored =
        gl_modif && Rs1 && Rs1->recordCount() > 0 ? std::optional(data::articleOf(*Rs1)) : std::nullopt;
    b.storedDeleted = stored && bev::isDeleted(*stored);
    // Passed as typed, without conversion, so that the check sees the entry itself.
    b.cellarPrice = txtta10c->Text();
    b.dutyCode = txtdrt->Text();
    for (const bev::SpiritDuty& d : beverage_.spirits) b.dutyCodes << d.code;
    if (stored) b.storedDutyCode = stored->duty.value();
    // Entry 0 is txtta[11]. focusRefused uses the same offset to find the box again.
    for (size_t i = 0; i < b.figures.size(); ++i) b.figures[i] = txtta[11 + i]->Text();
    e.beverage = b;
}

void GV_artges::focusRefused(const CardCheck& check) {
    if (check.focus == CardField::CellarPrice) txtta10c->setFocus();
    if (check.focus == CardField::DutyCode && txtdrt->isVisibleTo(this)) txtdrt->setFocus();
    if (check.focus == CardField::Figure) {
        // A refused figure 3, for example, leads to txtta[14], the degrees. A hidden box is not
        // given the focus.
        ui::TextBox* box = txtta[11 + size_t(check.figure)];
        if (box->isVisibleTo(this)) box->setFocus();
    }
}

bool GV_artges::cardReadyToWrite() {
    // Reset at each save, so that the answers given for one article do not carry over to the next,
    // nor to a text article, which leaves just below.
    rewriteLines_ = retroAfterSave_ = specialAfterSave_ = false;
    // (the card's checks, with the beverage card's own, are passed: see checkCard)
    if (isTextArticle(txtcol->Text())) return true;
    // The follow-ups are settled before the write, so that the article and
    // all they change are written together.
    if (gl_modif) {
        // A change at any of the three levels is enough, since the invoice lines are given all
        // three codes.
        rewriteLines_ = Txtfam->Text() != anc_fam || Txtsfam->Text() != anc_sfam || txtssfam->Text() != anc_ssfam;
        if (txtta[1]->Text() != anc_txtta1)
            specialAfterSave_ = ui::MsgBox(QStringLiteral("Voulez-vous modifier les tarifs spéciaux de cet article ? "),
                                           ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
        if (txtssfam->Text() != anc_ssfam)
            retroAfterSave_ = ui::MsgBox(QStringLiteral("Voulez-vous modifier les tarifs de rétrocession de cet article ? "),
                                         ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
        if (rewriteLines_) ui::MsgBox(QStringLiteral("maj lignes de facture"));
    } else if (gl_ajout) {
        // A new article raises no question: its retrocession prices are worked out whenever it has
        // a purchase price other than zero.
        retroAfterSave_ = !Money::fromText(txtdpre->Text()).isZero();
    }
    // The answers steer the follow-ups and do not hold back the write: "No" still saves the
    // article.
    return true;
}

void GV_artges::attachCardFiles(data::WriteSession& save) {
    // Sales and history are attached to the save just when their lines must change;
    // writeCardFollowUps relies on the same flag.
    if (rewriteLines_) save.attach(QStringLiteral("vente.mdb")).attach(QStringLiteral("historic.mdb"));
}

void GV_artges::writeCardFollowUps(db::Database& session) {
    // Emptied so that a message from an earlier save is not shown again by cardSaved.
    retroMissing_.clear();
    if (rewriteLines_)
        bev::updateInvoiceLineFamilies(session, txtref->Text(), Txtfam->Text(), Txtsfam->Text(), txtssfam->Text());
    // A sub-sub-family without parameters is said once the article is written.
    if (retroAfterSave_ && !bev::writeRetrocessionPrices(session, beverage_.table, txtref->Text(), txtcol->Text()))
        retroMissing_ = txtssfam->Text();
}

void GV_artges::cardSaved() {
    // Said here because the write is over; a message box inside it would keep the save open while
    // waiting for an answer.
    if (!retroMissing_.isEmpty()) ui::MsgBox(bev::missingSubSubFamilyMessage(retroMissing_));
    if (!Rs1 || Rs1->recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Cette référence n'existe pas"));
        return;
    }
    // The saved article is shown again, open for change.
    gl_modif = vbTrue;
    // Showing the article also renews the old family codes and price, so the next save is compared
    // with what has just been stored.
    ShowArticle();
    // Must follow ShowArticle, which hides the special prices frame.
    if (specialAfterSave_) cmdtarspe2_Click();
}

data::ArticleRecord GV_artges::cardRecord(const data::ArticleRecord& stored) {
    // An article whose stock another article manages shows that article's
    // purchase prices and alert stock: it keeps its own (0 when new).
    const bool self = txtref->Text() == txtrefstk->Text() && txtcol->Text() == txtcolstk->Text();
    const bool stocked = txtstk->Text() == QLatin1String("O");
    data::ArticleRecord a;
    // The common fields go in first, so that the assignments below can replace some of them.
    writeCommonFields(a);
    a.subSubFamily = txtssfam->Text();
    a.supplierName = vb::UCase(Txtfrn->Text());
    // These two start values are set on an add alone; a change leaves them out of the record.
    if (gl_ajout) {
        a.onOrderFromSuppliers = 0.0;
        a.citroenReference = QStringLiteral("OK");
    }
    a.ownStock = self ? QStringLiteral("O") : QStringLiteral("N");
    a.stocked = txtstk->Text();
    // its own figure as stored (not written again), 0 when it has none
    const auto own = [](const auto& storedField) {
        using F = std::decay_t<decltype(storedField)>;
        // An empty field means "do not write", so a stored alert stock of 5 stays 5, while a Null
        // one is written as 0. The types are taken from the field so that the same code serves
        // prices and quantities.
        return storedField.hasValue() ? F() : F(typename std::decay_t<decltype(storedField.value())>());
    };
    // Replaces the prices taken from the card, which belong to the article managing the stock.
    if (!self) {
        a.lastPurchasePrice = own(stored.lastPurchasePrice);
        a.averagePurchasePrice = own(stored.averagePurchasePrice);
    }
    // Three cases: not stocked gives 0; stocked under its own reference gives the typed value;
    // stocked under another reference keeps the article's own.
    if (!stocked) a.alertStock = 0.0;
    else a.alertStock = self ? data::Field<double>::typed(txtmtk->Text()) : own(stored.alertStock);
    if (isTextArticle(txtcol->Text())) return a;
    a.prices[10] = data::Field<Money>::typed(txtta10c->Text());   // ta11_eur
    const auto figure = [&a](int n) -> data::Field<double>& { return a.figures[size_t(n - 1)]; };   // ta<n>_art
    // The same numbering as in showBeveragePrices: box 11 goes to figure 11, which is figures[10].
    for (int i = 11; i <= 17; ++i) figure(i) = data::Field<double>::typed(txtta[size_t(i)]->Text());
    a.unitType = Txtuni->Text();
    a.duty = txtdrt->Text();
    a.billingUnit = txtcsg->Text();
    a.statistics1 = txtstat1->Text();
    a.statistics2 = txtstat2->Text();
    a.observation = txtobs->Text();
    a.levy = txttax->Text();
    a.sugared = txtsucre;
    figure(18) = Option10[0]->value() ? 0.0 : 1.0;
    figure(19) = Option11[0]->value() ? 0.0 : 1.0;
    // Outside the wine families the list is ignored and "A" is written.
    a.wineType = beverage_.wineFamilies.contains(Txtfam->Text()) ? bev::wineTypeLetter(Combo16->Text()) : QStringLiteral("A");
    // Worked out from the boxes at the moment of writing, not copied from the duty and net price
    // on display, so the stored pair matches the stored prices and figures.
    const bev::ExciseResult duty = bev::exciseDuty(beverage_, exciseInput());
    figure(9) = duty.duty.toDouble();
    figure(8) = duty.net.toDouble();
    a.peugeotReference = Option15[0]->value() ? QStringLiteral("U") : QStringLiteral("C");
    a.originReference = Option16[0]->value() ? QStringLiteral("V") : QStringLiteral("A");
    // With no beer button selected, figure 7 is left unset and so is not written.
    for (size_t i = 0; i < Option17.size(); ++i)
        if (Option17[i]->isChecked())
            if (const bev::BeerDuty* b = bev::beerDutyOfOption(beverage_, int(i))) figure(7) = double(b->code);
    return a;
}

void GV_artges::addCardState(QStringList& state) const {
    // The option families that have a code box are covered by the text of that box, so their
    // buttons are not listed.
    for (ui::TextBox* b : {Txtfrn, txtssfam, txtdrt, Txtuni, txtcsg, txttax, txtstat1, txtstat2, txtobs, txtta10c})
        state << b->Text();
    state << txtsucre << Combo16->Text();
    // Each button adds an entry whether selected or not, so the list has a fixed length and order:
    // 10 texts, 2 more for sugar and wine type, 8 buttons here and 3 for beer, 23 in all.
    for (const auto* group : {&Option10, &Option11, &Option15, &Option16})
        for (ui::OptionButton* o : *group) state << (o->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (ui::OptionButton* o : Option17) state << (o->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
