// Article screen: showing and clearing the card, its field handlers and the
// save of an article.
#include "masters/articles/XA_artges.h"

#include "data/articles.h"
#include "data/manufacturing_sheets.h"
#include "data/numberboxes.h"
#include "data/writesession.h"

#include "platform/os/os.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

#include <QPixmap>

using namespace masters::articles;

namespace {
// Today as day/month/year text, the form the inventory date box shows. The file gets the same date
// as yyyymmdd in writeCommonFields.
const QString kToday() { return vb::Format(vb::Date(), QStringLiteral("dd/mm/yyyy")); }
} // namespace

// ------------------------------------------------------------ combo position

bool XA_artges::positionCombo(ui::ComboBox* combo, const QString& code) {
    // Rows read "code- label", so a row matches when the text before its first dash equals the
    // code exactly: "2" finds "2- ..." but not "20- ...". The first match wins, and a code that
    // itself holds a dash cannot be found.
    for (int i = 0; i < combo->ListCount(); ++i) {
        const QString row = combo->List(i);
        const int dash = row.indexOf('-');
        if (dash >= 0 && row.left(dash) == code) {
            combo->setText(row);
            return true;
        }
    }
    // The list is left on the row it had; callers that need it moved off that row go through
    // positionComboOrPrompt.
    return false;
}

// The code box is not touched here, so a typed code without a row stays visible beside the prompt.
// An empty list is left as it is.
void XA_artges::positionComboOrPrompt(ui::ComboBox* combo, const QString& code) {
    // No row has the code: the list shows its prompt row, which writes nothing back.
    if (!positionCombo(combo, code) && combo->ListCount() > 0) combo->setText(combo->List(0));
}

// ------------------------------------------------------------------ clearing

void XA_artges::ClearArticle() {
    // The key goes only when adding. In the other modes the key boxes keep the article's key,
    // which ShowArticle writes again from the row read.
    if (gl_ajout) {
        txtref->setText(QString());
        txtcol->setText(QString());
    }
    Txtlib->setText(QString());
    txtmemo->setText(QString());
    // Each default code goes into its box and its list is then put on the same code. If the two
    // differed, leaving the list would make takeCode write the list's code over the default.
    Txttva->setText(QStringLiteral("2"));
    txtfac->setText(QString());
    positionCombo(Combo4, QStringLiteral("2"));
    // The default sales accounts depend on the edition: the manufacturing one starts from
    // 707000000 and 707000100, the others from 700000000 and 700100000.
    txtcpt->setText(manufacturing() ? QStringLiteral("707000000") : QStringLiteral("700000000"));
    positionCombo(Combo5, txtcpt->Text());
    txtcpte->setText(manufacturing() ? QStringLiteral("707000100") : QStringLiteral("700100000"));
    positionCombo(Combo6, txtcpte->Text());
    Txtfam->setText(QStringLiteral("000"));
    positionCombo(Combo7, Txtfam->Text());
    Txtsfam->setText(QStringLiteral("000"));
    positionCombo(Combo8, Txtsfam->Text());
    Txtrem->setText(QStringLiteral("0"));
    positionCombo(Combo10, Txtrem->Text());
    // A cleared card is not held in stock: the saved letter, the option button and the hidden
    // stock frame have to say the same thing.
    txtstk->setText(QStringLiteral("N"));
    Option3[1]->setValue(true);
    Frame21->setVisible(false);
    txtinv->setText(kToday());
    // Zeros rather than empty boxes: the save reads the two purchase prices from here even for an
    // article whose stock frame was not opened.
    for (ui::TextBox* b : {txtstk1, txtstk2, txtstk3, txtdpre, txtprie, txtmtk, txtqtestk}) b->setText(QStringLiteral("0"));
    txtqtestk->setText(qtyText(0));
    txtrefstk->setText(QString());
    txtcolstk->setText(QString());
    for (ui::TextBox* b : {txtenc, txtfab, txtencf, txtmini, txtmaxi}) b->setText(QStringLiteral("0"));
    // Rs6 is reopened on an empty key with the same query a real article uses, so the grid stays
    // bound to a recordset with the usual columns while the previous article's prices are dropped.
    Rs6 = db::Recordset::open(Db1, supplierPricesOf(QString(), QString()).sql, {QString(), QString()});
    showSupplierPrices();
    // The price arrays have 21 places so that the index is the number in the caption; place 0 is
    // not used.
    for (int i = 1; i <= 20; ++i) txtta[size_t(i)]->setText(QStringLiteral("0"));
    txtimg->setText(QString());
}

// ------------------------------------------------------------------- showing

void XA_artges::showField(ui::TextBox* box, const data::Field<QString>& f) {
    if (f.hasValue()) box->setText(f.value());
}

// The number is shown unformatted. Where the quantity format is wanted, the caller applies it
// afterwards, as showArticleStock does.
void XA_artges::showField(ui::TextBox* box, const data::Field<double>& f) {
    if (f.hasValue()) box->setText(vb::Str(QVariant(f.value())));
}

// Reads through a recordset of its own, so Rs1 and the article on the card are not disturbed when
// the stock reference is looked up.
std::optional<data::ArticleRecord> XA_artges::storedArticle(const QString& ref, const QString& col) const {
    const db::RecordsetPtr rs = data::openArticle(Db1, ref, col, profile_.table);
    if (rs->recordCount() == 0) return std::nullopt;
    rs->moveFirst();
    return data::articleOf(*rs);
}

// The record may be the card's own article or the one it is stocked on. Only the stock block is
// filled from it; the key, codes and sale prices on the card stay those of the article shown.
void XA_artges::setStockBlockFrom(const data::ArticleRecord& a, bool formatted) {
    if (a.inventoryDate.hasValue()) txtinv->setText(inventoryDateText(a.inventoryDate.value()));
    const double s1 = a.inventoryStock.value();
    const double s2 = a.stockIn.value();
    const double s3 = a.stockOut.value();
    txtstk1->setText(qtyText(s1));
    txtstk2->setText(qtyText(s2));
    txtstk3->setText(qtyText(s3));
    txtdpre->setText(priceText(a.lastPurchasePrice.value().toDouble()));
    txtprie->setText(priceText(a.averagePurchasePrice.value().toDouble()));
    txtmtk->setText(qtyText(a.alertStock.value()));
    // Stock on hand is derived, not stored: inventory count plus entries minus issues, so 10
    // counted, 5 in and 3 out show 12. The formatted flag changes the look of this one box only.
    txtqtestk->setText(formatted ? qtyText(s1 + s2 - s3) : vb::Str(s1 + s2 - s3));
    if (manufacturing()) {
        const std::pair<ui::TextBox*, const data::Field<double>*> qm[] = {{txtenc, &a.onOrder},
                                                                          {txtfab, &a.inManufacture},
                                                                          {txtencf, &a.onSupplierOrder},
                                                                          {txtmini, &a.minimumOrder},
                                                                          {txtmaxi, &a.maximumOrder}};
        // A Null counter leaves its box as it was, which after ClearArticle is "0".
        for (const auto& [b, f] : qm) showField(b, *f);
    }
}

// Alert stock, minimum, maximum (and in QM the last purchase price) are open
// only on an article that is its own stock reference.
void XA_artges::lockStockBoxes() {
    // Everything is closed first and then opened case by case, so a box left open by the previous
    // article cannot stay open. An article stocked on another shows that one's figures, which are
    // not to be typed here.
    for (ui::TextBox* b : {txtdpre, txtmtk, txtmini, txtmaxi}) b->setEnabled(false);
    if (txtrefstk->Text() == txtref->Text() && txtcolstk->Text() == txtcol->Text()) {
        for (ui::TextBox* b : {txtmini, txtmaxi, txtmtk}) b->setEnabled(true);
        if (manufacturing()) txtdpre->setEnabled(true);
    }
}

void XA_artges::showPicture() {
    // An empty name or a file that does not exist returns with the picture area untouched;
    // showArticlePicture clears it beforehand for that reason.
    if (txtimg->Text().isEmpty()) return;
    const QString path = picturePath(gl_chemin, txtimg->Text());
    if (!os::fileExists(path)) return;
    QPixmap pix(os::findPath(path));
    if (pix.isNull()) {   // not a picture: the card shows none
        Imgart->clear();
        Imgart->setVisible(false);
        return;
    }
    // Pictures are only made smaller, with their proportions kept: in a box of 200 x 100, one of
    // 400 x 100 becomes 200 x 50 and one of 80 x 60 stays as it is. An empty box size means no
    // scaling.
    if (!pictureBox_.isEmpty() && (pix.width() > pictureBox_.width() || pix.height() > pictureBox_.height()))
        pix = pix.scaled(pictureBox_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Imgart->setPixmap(pix);
    Imgart->setVisible(true);
}

// Clears before showing because showPicture may return early, which would leave the previous
// article's picture in place.
void XA_artges::showArticlePicture() {
    Imgart->clear();
    Imgart->setVisible(false);
    showPicture();
}

// Each entry ties together the method that fills a list, the list, its code box and the stored
// field. The entries hold references into the record, so the table must not outlive this call.
void XA_artges::showArticleCodes(const data::ArticleRecord& a) {
    struct Lookup { void (XA_artges::*fill)(); ui::ComboBox* combo; ui::TextBox* code; const data::Field<QString>& field; };
    const Lookup lookups[] = {
        {&XA_artges::FillVatCombo, Combo4, Txttva, a.vatCode},
        {&XA_artges::FillSalesAccountFrance, Combo5, txtcpt, a.salesAccount},
        {&XA_artges::FillSalesAccountExport, Combo6, txtcpte, a.exportAccount},
        {&XA_artges::FillFamilyCombo, Combo7, Txtfam, a.family},
        {&XA_artges::FillSubFamilyCombo, Combo8, Txtsfam, a.subFamily},
        {&XA_artges::FillDiscountCombo, Combo10, Txtrem, a.discountCode},
    };
    // The list is filled before the code is shown, since positionCombo can only find a code among
    // rows already loaded.
    for (const Lookup& l : lookups) {
        (this->*l.fill)();
        showCode(l.code, l.combo, l.field);
    }
}

// A Null code changes neither box nor list, which keeps the default of the clearing. A code with
// no row is still shown in the box, while the list does not move.
void XA_artges::showCode(ui::TextBox* box, ui::ComboBox* combo, const data::Field<QString>& f) {
    if (!f.hasValue()) return;
    box->setText(f.value());
    positionCombo(combo, f.value());
}

// Needs txtref and txtcol already filled from the article: they are compared below with the stock
// reference to decide whose figures are shown.
void XA_artges::showArticleStock(const data::ArticleRecord& a) {
    Frame13->setVisible(true);
    // A Null flag leaves the "N" set by ClearArticle, so such an article is shown as not held in
    // stock.
    showField(txtstk, a.stocked);
    if (txtstk->Text() == QLatin1String("O")) {
        Option3[0]->setValue(true);
        Frame21->setVisible(true);
    } else {
        Option3[1]->setValue(true);
        Frame21->setVisible(false);
    }
    txtrefstk->setText(QString());
    txtcolstk->setText(QString());
    // Option3_Click closes these two boxes on "Non". They are opened again here so that the last
    // choice made does not decide for the article now shown.
    txtrefstk->setEnabled(true);
    txtcolstk->setEnabled(true);
    txtrefstk->setText(a.stockReference.value());
    txtcolstk->setText(a.stockColour.value());

    // An article stocked on another shows the stock of that other one. If that reference is not in
    // the file, the block keeps the zeros and today's date from the clearing.
    if (txtref->Text() != txtrefstk->Text() || txtcol->Text() != txtcolstk->Text()) {
        if (const std::optional<data::ArticleRecord> stock = storedArticle(txtrefstk->Text(), txtcolstk->Text()))
            setStockBlockFrom(*stock, true);
    } else {
        setStockBlockFrom(a, true);
    }
    // showField wrote some of these as plain numbers; they are read back and put in the quantity
    // format. A text that is not a number becomes 0.
    for (ui::TextBox* b : {txtenc, txtfab, txtencf, txtmini, txtmaxi, txtqtestk}) b->setText(qtyText(data::numberIn(b->Text()).value_or(0)));
}

// Fills the card from the row Rs1 stands on. The order matters: the row image is taken, the card
// is cleared to its defaults, the areas are hidden, then only those that suit the article are
// filled and shown again.
void XA_artges::ShowArticle() {
    // the article as read: the save writes only if it is still so
    cardImage_ = db::RowImage::of(*Rs1);
    ClearArticle();
    // In this edition the export account list is hidden, and cardRecord files the France account
    // as the export account too.
    if (billingUnitEdition()) {
        Label20->setVisible(true);
        txtfac->setVisible(true);
        Combo6->setVisible(false);
        Label14->setVisible(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(Frame7), static_cast<QWidget*>(Frame9), static_cast<QWidget*>(Frame10),
                       static_cast<QWidget*>(Frame13), static_cast<QWidget*>(Frame14), static_cast<QWidget*>(Frame15),
                       static_cast<QWidget*>(Frame21), static_cast<QWidget*>(Imgart)})
        w->setVisible(false);
    // The key of an existing article is closed to typing, because the save finds the row to write
    // by these two boxes.
    if (gl_modif) {
        txtref->setEnabled(false);
        txtcol->setEnabled(false);
    }
    // no article read (the list no longer keeps the rows in Rs1)
    if (!Rs1) db::raise(db::errNoCurrentRecord);
    const data::ArticleRecord a = data::articleOf(*Rs1);
    // The key comes before the rest: the stock block and the supplier prices below both read it
    // from the boxes, not from the record.
    txtref->setText(a.reference.value());
    txtcol->setText(a.colour.value());
    Txtlib->setText(a.label.value());
    txtfac->setText(a.billingUnit.value());

    // The colour "TXT" marks a text article: it has a comment and, in some editions, a family, but
    // no accounts, stock, supplier prices or sale prices on the card.
    if (txtcol->Text() != QLatin1String("TXT")) {
        Frame9->setVisible(true);
        Frame10->setVisible(true);
        showArticleCodes(a);
        showArticleStock(a);

        DBGrid4->setVisible(false);
        openSupplierPrices();
        DBGrid4->setVisible(true);

        Frame14->setVisible(true);
        // Box i shows prices[i - 1], so "P.Vente 1" is element 0 and "P.Vente 20" element 19.
        for (int i = 1; i <= 20; ++i) txtta[size_t(i)]->setText(qtyText(a.prices[size_t(i - 1)].value().toDouble()));
        txtimg->setText(a.picture.value());
        showPicture();

        for (ui::TextBox* b : {txtdpre, txtmtk, txtmini, txtmaxi}) b->setEnabled(false);
        // Here the stored own-stock flag decides which boxes open. While the card is being typed,
        // lockStockBoxes decides by comparing the key with the stock reference instead; cardRecord
        // turns that comparison into the flag.
        if (a.ownStock.value() == QLatin1String("O")) {
            for (ui::TextBox* b : {txtmini, txtmaxi, txtmtk}) b->setEnabled(true);
            if (manufacturing()) txtdpre->setEnabled(true);
        }
    } else {
        Frame7->setVisible(true);
        txtmemo->setText(a.memo.value());
        if (shell::edition().articles.familyFrame) {
            Frame10->setVisible(true);
            FillFamilyCombo();
            FillSubFamilyCombo();
            // The lists are positioned from the boxes rather than from the fields, so a Null
            // family still puts its list on the "000" left by the clearing, now that the rows have
            // been loaded again.
            showField(Txtfam, a.family);
            showField(Txtsfam, a.subFamily);
            positionCombo(Combo7, Txtfam->Text());
            positionCombo(Combo8, Txtsfam->Text());
        }
    }
}

// The account boxes first take the code of the row their lists show, so that what is checked and
// what is saved agree. Texts and lists must keep the same order: a refusal names the list by its
// index and showCardRefusal uses that index for the focus.
void XA_artges::cardCodes(std::vector<QString>& texts, std::vector<ui::ComboBox*>& lists) {
    Combo5_LostFocus();
    Combo6_LostFocus();
    lists = {Combo7, Combo8, Combo10, Combo4, Combo5};
    // The export list is hidden in the billing unit edition, so it is not required there. Being
    // last, it can be left out without shifting the index of the others.
    if (!billingUnitEdition()) lists.push_back(Combo6);
    for (ui::ComboBox* c : lists) texts.push_back(c->Text());
}

std::pair<QString, QString> XA_artges::supplierPriceKey() const { return {txtref->Text(), txtcol->Text()}; }

// This also replaces req_sql with the supplier price query. Code that needs the article's own
// query afterwards has to go through reopenCardArticle.
void XA_artges::openSupplierPrices() {
    const auto [ref, col] = supplierPriceKey();
    const SqlText q = supplierPricesOf(ref, col);
    req_sql = q;
    Rs6 = db::Recordset::open(Db1, q.sql, q.params);
    showSupplierPrices();
}

// ------------------------------------------------------------ field handlers

void XA_artges::reopenCardArticle() {
    // Reads by the key as it stands in the boxes. For a new or unknown key Rs1 is open but empty,
    // so callers test recordCount before using a row.
    req_sql = articleByKey(txtref->Text(), txtcol->Text(), profile_.table);
    openArticle(req_sql);
    if (Rs1->recordCount() > 0) Rs1->moveFirst();
}

void XA_artges::txtref_LostFocus() { txtref->setText(vb::UCase(txtref->Text())); }

// Rs1 is reopened on the typed key whatever the answer. Finding a row is a refusal only while
// adding; in modification it is the article itself.
bool XA_artges::keyTakenOnAdd() {
    txtcol->setText(vb::UCase(txtcol->Text()));
    reopenCardArticle();
    if (Rs1->recordCount() == 0 || !gl_ajout) return false;
    // the card keeps what was typed: only the reference has to change
    ui::MsgBox(keyRefusal(KeyCheck::AlreadyExists));
    txtref->setFocus();
    return true;
}

void XA_artges::txtcol_LostFocus() {
    // A key already taken stops here, before any area of the card is opened for typing.
    if (keyTakenOnAdd()) return;
    if (txtcol->Text() != QLatin1String("TXT")) {
        // The article is proposed as its own stock reference: AB12 / RED gives AB12 / RED. Only
        // empty boxes are filled, so a stock reference already typed is kept.
        if (txtrefstk->Text().isEmpty()) txtrefstk->setText(txtref->Text());
        if (txtcolstk->Text().isEmpty()) txtcolstk->setText(txtcol->Text());
        Frame9->setVisible(true);
        Frame10->setVisible(true);
        Frame13->setVisible(true);
        Frame14->setVisible(true);
        Txtlib->setFocus();
    } else {
        Frame7->setVisible(true);
        txtmemo->setFocus();
    }
}

// Gives the key check and the opening of the card areas also when the label is reached without
// going through the colour box.
void XA_artges::Txtlib_GotFocus() { txtcol_LostFocus(); }

void XA_artges::txtimg_LostFocus() {
    showPicture();
}

// The letter in txtstk is what the save and the checks read; the option buttons only drive it.
// "Oui" then lets lockStockBoxes decide which figures may be typed.
void XA_artges::Option3_Click(int index) {
    if (index == 0) {
        Frame21->setVisible(true);
        txtstk->setText(QStringLiteral("O"));
        txtrefstk->setEnabled(true);
        txtcolstk->setEnabled(true);
        lockStockBoxes();
    } else {
        Frame21->setVisible(false);
        txtstk->setText(QStringLiteral("N"));
        txtrefstk->setEnabled(false);
        txtcolstk->setEnabled(false);
        txtmtk->setEnabled(false);
    }
}

void XA_artges::txtrefstk_LostFocus() { txtrefstk->setText(vb::UCase(txtrefstk->Text())); }

// Shows the figures of the stock reference just typed, then opens or closes the boxes that depend
// on it.
void XA_artges::txtcolstk_LostFocus() {
    txtcolstk->setText(vb::UCase(txtcolstk->Text()));
    const bool self = txtrefstk->Text() == txtref->Text() && txtcolstk->Text() == txtcol->Text();
    // A new article stocked on itself is not in the file yet, so looking it up would only report
    // an unknown reference. It starts from zero stock and today's inventory date.
    if (gl_ajout && self) {
        txtinv->setText(kToday());
        for (ui::TextBox* b : {txtstk1, txtstk2, txtstk3, txtdpre, txtprie, txtmtk}) b->setText(QStringLiteral("0"));
        txtqtestk->setText(qtyText(0));
        for (ui::TextBox* b : {txtenc, txtfab, txtencf, txtmini, txtmaxi}) b->setText(QStringLiteral("0"));
        txtdpre->setEnabled(false);
        for (ui::TextBox* b : {txtmini, txtmaxi, txtmtk}) b->setEnabled(true);
        if (manufacturing()) txtdpre->setEnabled(true);
        return;
    }
    if (const std::optional<data::ArticleRecord> stock = storedArticle(txtrefstk->Text(), txtcolstk->Text()))
        setStockBlockFrom(*stock, false);
    else
        ui::MsgBox(kUnknownStockReference);
    // Puts Rs1 and req_sql on the card's own key again, after the look-up of the stock article and
    // whether or not it was found.
    reopenCardArticle();
    lockStockBoxes();
}

namespace {
// Copies list to box, the reverse of positionCombo. A prompt row carries no code and is ignored;
// otherwise leaving an untouched list would wipe a code typed in the box.
void takeCode(ui::ComboBox* combo, ui::TextBox* code) {
    if (isPromptRow(combo->Text())) return;
    code->setText(rowCode(combo->Text()));
}
} // namespace

void XA_artges::Combo4_LostFocus() { takeCode(Combo4, Txttva); }
void XA_artges::Combo4_Click() { Combo4_LostFocus(); }
void XA_artges::Combo5_LostFocus() { takeCode(Combo5, txtcpt); }
void XA_artges::Combo5_Click() { Combo5_LostFocus(); }
void XA_artges::Combo6_LostFocus() { takeCode(Combo6, txtcpte); }
void XA_artges::Combo6_Click() { Combo6_LostFocus(); }
void XA_artges::Combo7_LostFocus() { takeCode(Combo7, Txtfam); }
void XA_artges::Combo7_Click() { Combo7_LostFocus(); }
void XA_artges::Combo8_LostFocus() { takeCode(Combo8, Txtsfam); }
void XA_artges::Combo8_Click() { Combo8_LostFocus(); }
void XA_artges::Combo10_LostFocus() { takeCode(Combo10, Txtrem); }
void XA_artges::Combo10_Click() { Combo10_LostFocus(); }

void XA_artges::Txttva_LostFocus() { positionComboOrPrompt(Combo4, Txttva->Text()); }
void XA_artges::txtcpt_LostFocus() { positionComboOrPrompt(Combo5, txtcpt->Text()); }
void XA_artges::txtcpte_LostFocus() { positionComboOrPrompt(Combo6, txtcpte->Text()); }
void XA_artges::Txtfam_LostFocus() { positionComboOrPrompt(Combo7, Txtfam->Text()); }
void XA_artges::Txtsfam_LostFocus() { positionComboOrPrompt(Combo8, Txtsfam->Text()); }
void XA_artges::Txtrem_LostFocus() { positionComboOrPrompt(Combo10, Txtrem->Text()); }

// -------------------------------------------------------------------- saving

namespace {
// The hourglass set by cmdValide_Click is taken off before the message, which waits for an answer.
void refuseArticleSave(const QString& message) {
    ui::setMousePointer(ui::vbDefault);
    ui::MsgBox(message);
}
} // namespace

// Gathers what checkCard needs, so that the rules work on plain values and not on controls. Rs1
// must have been reopened on the same key just before, since its row count tells whether the
// article exists.
CardEntry XA_artges::cardEntry(const QString& ref, const QString& col, std::vector<ui::ComboBox*>& combos) {
    CardEntry entry;
    entry.ref = ref;
    entry.col = col;
    entry.rowExists = Rs1->recordCount() > 0;
    entry.adding = gl_ajout;
    entry.modifying = gl_modif;
    // The codes are taken (and the card made ready for saving) once the key
    // is accepted: a refused key leaves the card as typed.
    if (checkKey(ref, entry.rowExists, gl_ajout, gl_modif) == KeyCheck::Save) cardCodes(entry.codeLists, combos);
    // Read after cardCodes, which may change the card; reading earlier could check values other
    // than those saved.
    entry.label = Txtlib->Text();
    entry.memo = txtmemo->Text();
    entry.labelRequired = profile_.labelRequired;
    // Prices and captions are filled in step: element 0 of each is "P.Vente 1", hence the + 1 on
    // the control arrays.
    for (size_t i = 0; i < entry.prices.size(); ++i) {
        entry.prices[i] = txtta[i + 1]->Text();
        entry.priceCaptions << LabelTa[i + 1]->text();
    }
    entry.lastPurchase = txtdpre->Text();
    entry.averagePurchase = txtprie->Text();
    entry.alert = txtmtk->Text();
    entry.minimum = txtmini->Text();
    entry.maximum = txtmaxi->Text();
    entry.stocked = txtstk->Text() == QLatin1String("O");
    entry.manufacturing = manufacturing();
    // Called last, so an edition finds the common values in place and can add to them or replace
    // them.
    editionCardEntry(entry);
    return entry;
}

void XA_artges::showCardRefusal(const CardCheck& check, const std::vector<ui::ComboBox*>& combos) {
    if (check.message.isEmpty()) return;
    if (check.warning) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(check.message, ui::vbOKOnly + ui::vbExclamation);
    } else {
        refuseArticleSave(check.message);
    }
    // The stored article replaces what was typed. The snapshot is taken again, or the reloaded
    // card would count as holding unsaved changes.
    if (check.showStored) {
        ShowArticle();
        rememberCard();
    }
    focusRefused(check);
    if (check.focus == CardField::Reference) txtref->setFocus();
    if (check.focus == CardField::Label) Txtlib->setFocus();
    // The combos were filled by cardCodes in the order of the texts checked, so the index of the
    // refusal points at the right list. One that is hidden or disabled cannot take the focus and
    // is passed over.
    if (check.focus == CardField::CodeList) {
        // Straight to the list that lacks its code.
        ui::ComboBox* c = combos[size_t(check.codeList)];
        if (c->isVisibleTo(this) && c->isEnabled()) c->setFocus();
    }
}

// The article and the prices passed on to the articles stocked on it and to
// the manufacturing sheets are written together or not at all, on one
// connection with the files the save needs attached.
bool XA_artges::writeArticleCard(const QString& ref, const QString& col) {
    // These two flags tell the handler below which step failed, since every failure inside the
    // block arrives there as an exception.
    bool takenMeanwhile = false;
    bool changedMeanwhile = false;
    // The card's recordset is set aside while Rs1 works on the connection of the save, and is put
    // back if the save fails.
    db::RecordsetPtr shown = std::move(Rs1);
    try {
        data::WriteSession save(gl_chemin, QStringLiteral("zendaro.mdb"));
        // The sheet lines are updated further down in the same transaction, so their file has to
        // be on this connection before it begins.
        if (manufacturing()) save.attach(QStringLiteral("fabrication.mdb"));
        attachCardFiles(save);
        db::Transaction tx(*save);
        Rs1 = data::openArticle(save.database(), ref, col, profile_.table);
        // The key may have been taken by another workstation since the check.
        takenMeanwhile = gl_ajout && Rs1->recordCount() > 0;
        // Only leaves the block; its text is not shown, because the flag selects the message about
        // an existing article.
        if (takenMeanwhile) throw std::runtime_error("taken");
        // An article changed or deleted meanwhile is found before anything
        // of it is read.
        if (!gl_ajout) {
            // Compares the row with the image taken when the card was shown. The flag is set for
            // this check alone, so an error from a later write is not mistaken for another user's
            // change.
            try {
                cardImage_.checkUnchanged(*Rs1);
            } catch (const db::RuntimeError&) {
                changedMeanwhile = true;
                throw;
            }
        }
        // the article as it stands in the file (nothing when new)
        const data::ArticleRecord stored = gl_ajout ? data::ArticleRecord() : data::articleOf(*Rs1);
        if (gl_ajout) Rs1->addNew();
        else Rs1->edit();
        // Only the fields given a value by cardRecord are written; the others keep what the row
        // holds.
        data::setArticleFields(*Rs1, cardRecord(stored));
        Rs1->update();
        writeCardFollowUps(*save);
        if (manufacturing()) {
            // The articles stocked on this one take its purchase prices.
            data::ArticleRecord prices;
            // Just three fields are set for the articles stocked on this one: the two purchase
            // prices and an alert stock of 0, as the alert is kept on the article that holds the
            // stock.
            prices.lastPurchasePrice = data::Field<vb::Money>::typed(txtdpre->Text());
            prices.averagePurchasePrice = data::Field<vb::Money>::typed(txtprie->Text());
            prices.alertStock = 0.0;
            db::RecordsetPtr stocked = data::openArticlesStockedOn(save.database(), ref, col, profile_.table);
            // (a fresh selection stands on its first row; an empty one has none to move to)
            for (; !stocked->eof(); stocked->moveNext()) {
                stocked->edit();
                data::setArticleFields(*stocked, prices);
                stocked->update();
            }
            const double dpre = data::numberIn(txtdpre->Text()).value_or(0);
            // The sheet lines using it as a material take its price.
            db::RecordsetPtr lines = data::openMaterialLines(save.database(), ref, QStringLiteral("fabrication"));
            for (; !lines->eof(); lines->moveNext()) {
                // Each line's cost depends on its own quantity, so price and cost are worked out
                // again line by line. A purchase price that is not a number counts as 0.
                const MaterialPrice mp = materialPrice(data::sheetLineOf(*lines).quantity.value(), dpre);
                data::SheetLineRecord prices;
                prices.unitPrice = data::Field<vb::Money>::typed(mp.pu);
                prices.materialCost = data::Field<vb::Money>::typed(mp.coutm);
                lines->edit();
                data::setSheetLineFields(*lines, prices);
                lines->update();
            }
        }
        tx.commit();
        // This recordset belongs to the connection of the save, which ends with the block, so it
        // is let go here. articleCardSaved opens the article again on the screen's own database.
        Rs1.reset();
    } catch (const std::exception& e) {
        // A refused save: nothing was written, the card stays open with
        // everything typed and the message says why.
        Rs1 = std::move(shown);
        const auto* dbError = dynamic_cast<const db::RuntimeError*>(&e);
        // A duplicate key reported by the file means the same as a row found beforehand: another
        // workstation added the article between the count and the update.
        if (takenMeanwhile || (gl_ajout && dbError && dbError->number() == db::errDuplicateKey)) {
            refuseArticleSave(keyRefusal(KeyCheck::AlreadyExists));
            txtref->setFocus();
        } else if (changedMeanwhile && dbError && dbError->number() == db::errDataChanged) {
            // On No the card keeps what was typed along with its old image, so the next save meets
            // the same question. On Yes ShowArticle takes a fresh image and the typed values are
            // replaced.
            if (AskReloadAfterChange(QStringLiteral("cet article"))) {
                reopenCardArticle();
                if (Rs1->recordCount() > 0) {
                    ShowArticle();
                    rememberCard();
                }
            }
        } else if (changedMeanwhile) {
            refuseArticleSave(CardDeletedMeanwhileText(QStringLiteral("cet article")));
        } else {
            reportError(e);
        }
        ui::setMousePointer(ui::vbDefault);
        return false;
    }
    return true;
}

// The article is saved: the card leaves the add mode and says so even when it
// cannot be read back (the error is reported first).
void XA_artges::articleCardSaved() {
    try {
        reopenCardArticle();
        // The image must follow the row just written. With the old one, a second save from the
        // same card would take its own first save for somebody else's change.
        cardImage_ = db::RowImage::of(*Rs1);
    } catch (const std::exception& e) {
        reportError(e);
    }
    gl_ajout = vbFalse;
    gl_modif = vbFalse;
    // The card now shows the stored article: its key stays as saved, so that
    // saving again cannot write this card over another article.
    txtref->setEnabled(false);
    txtcol->setEnabled(false);
    // The edition's step comes before rememberCard, so anything it alters on the card is part of
    // the saved state and not an unsaved change.
    cardSaved();
    ui::setMousePointer(ui::vbDefault);
    rememberCard();
    ui::MsgBox(QStringLiteral("Mise à jour effectuée"));
}

// Runs the save in stages, each able to stop it: key present, row read again, rules checked, the
// edition's questions, the write, then the card put in its saved state.
void XA_artges::cmdValide_Click() {
    ui::setMousePointer(ui::vbHourglass);
    // The key is checked against the file only once it is typed.
    if (txtref->Text().isEmpty()) {
        // An entry with nothing in it makes checkCard give its own message for a missing
        // reference, so the wording stays in one place.
        refuseArticleSave(checkCard(CardEntry{}).message);
        txtref->setFocus();
        return;
    }
    const QString ref = txtref->Text();
    const QString col = txtcol->Text();
    reopenCardArticle();
    std::vector<ui::ComboBox*> combos;
    const CardCheck check = checkCard(cardEntry(ref, col, combos));
    // The check may hand back a label different from the one typed. It is put on the card before
    // the write because cardRecord reads the label from the box.
    if (check.label != Txtlib->Text()) Txtlib->setText(check.label);
    if (!check.save) {
        showCardRefusal(check, combos);
        return;
    }
    if (!cardReadyToWrite()) {
        ui::setMousePointer(ui::vbDefault);
        return;
    }
    if (writeArticleCard(ref, col)) articleCardSaved();
}

void XA_artges::writeCommonFields(data::ArticleRecord& a) const {
    a.reference = txtref->Text();
    a.colour = txtcol->Text();
    a.stockReference = txtrefstk->Text();
    a.stockColour = txtcolstk->Text();
    a.family = Txtfam->Text();
    a.subFamily = Txtsfam->Text();
    a.label = Txtlib->Text();
    a.memo = txtmemo->Text();
    a.vatCode = Txttva->Text();
    a.discountCode = Txtrem->Text();
    a.salesAccount = txtcpt->Text();
    a.exportAccount = txtcpte->Text();
    // The counters are set only for a new article. On a modification they are left out of the
    // record, so the stock movements already counted are not reset.
    if (gl_ajout) {
        a.inventoryStock = 0.0;
        a.stockIn = 0.0;
        a.stockOut = 0.0;
        a.inventoryDate = vb::Format(vb::Date(), QStringLiteral("yyyymmdd"));
    }
    a.picture = txtimg->Text();
    // A text article carries no prices: its number boxes keep their cleared "0".
    a.lastPurchasePrice = data::Field<vb::Money>::typed(txtdpre->Text());
    a.averagePurchasePrice = data::Field<vb::Money>::typed(txtprie->Text());
    // Box i goes to prices[i - 1], the reverse of ShowArticle. An edition with fewer price columns
    // lowers cardPriceColumns_, and the prices beyond it are not written.
    for (int i = 1; i <= cardPriceColumns_; ++i)
        a.prices[size_t(i - 1)] = data::Field<vb::Money>::typed(txtta[size_t(i)]->Text());
}

void XA_artges::writeManufacturingFields(data::ArticleRecord& a, bool stocked) {
    if (!manufacturing()) return;
    // Starting values of a new article only; a later save must not put its running order counters
    // back to zero.
    if (gl_ajout) {
        a.onOrder = 0.0;
        a.onSupplierOrder = 0.0;
        a.changed = QStringLiteral("N");
        a.weight = 0.0;
    }
    // An article not held in stock gets 0 for both limits, whatever its boxes show.
    a.minimumOrder = stocked ? data::Field<double>::typed(txtmini->Text()) : data::Field<double>(0.0);
    a.maximumOrder = stocked ? data::Field<double>::typed(txtmaxi->Text()) : data::Field<double>(0.0);
    const std::array<QString, 4> keys = sortKeys(txtref->Text());
    for (size_t i = 0; i < keys.size(); ++i) a.sortKeys[i] = keys[i];
}

// This version builds the record from the card alone and does not use the stored article; an
// edition that overrides it receives that article to work from.
data::ArticleRecord XA_artges::cardRecord(const data::ArticleRecord&) {
    data::ArticleRecord a;
    writeCommonFields(a);
    const bool self = txtrefstk->Text() == txtref->Text() && txtcolstk->Text() == txtcol->Text();
    // "O" when key and stock reference are the same pair: A1 / RED stocked on A1 / RED is its own
    // stock, stocked on A1 / BLUE it is not.
    a.ownStock = self ? QStringLiteral("O") : QStringLiteral("N");
    const bool stocked = txtstk->Text() == QLatin1String("O");
    a.stocked = txtstk->Text();
    a.alertStock = stocked ? data::Field<double>::typed(txtmtk->Text()) : data::Field<double>(0.0);
    writeManufacturingFields(a, stocked);
    if (billingUnitEdition()) {
        a.billingUnit = txtfac->Text();
        // Replaces the value set by writeCommonFields: with the export list hidden, both accounts
        // are the one chosen for France.
        a.exportAccount = txtcpt->Text();
    }
    return a;
}

// ----------------------------------------------------------- unsaved changes

QStringList XA_artges::cardSnapshot() const {
    // Snapshots are compared place by place, so the order must stay fixed. A box that is saved but
    // missing from this list could be changed and lost without a question; editions add theirs in
    // addCardState.
    QStringList s;
    for (ui::TextBox* b : {txtref, txtcol, Txtlib, Txttva, txtcpt, txtcpte, Txtfam, Txtsfam, Txtrem, txtstk, txtrefstk,
                           txtcolstk, txtmtk, txtdpre, txtprie, txtimg, txtfac, txtmini, txtmaxi})
        s << b->Text();
    for (int i = 1; i <= 20; ++i) s << txtta[size_t(i)]->Text();
    s << txtmemo->Text();
    addCardState(s);
    return s;
}

// To be called after each filling or saving of the card, once its last box is set; cardChanged
// measures against this state.
void XA_artges::rememberCard() { cardState_ = cardSnapshot(); }

// A hidden card has nothing to lose, so leftovers in its boxes are not counted as changes.
bool XA_artges::cardChanged() const { return !Frame4->isHidden() && cardSnapshot() != cardState_; }

// cmdValide_Click gives no result, so success is read from the snapshot, which articleCardSaved
// renews only after the write.
bool XA_artges::saveChanges() {
    cmdValide_Click();
    // Saved: the card (still shown) holds what is stored; refused: it stays as typed.
    return !cardChanged();
}

ui::CommandButton* XA_artges::escapeButton() const { return Frame4->isHidden() ? nullptr : cmdAnnule; }

// True means the caller may go on. An unchanged card asks nothing, and the default button is No,
// so a hasty Enter keeps the typed values.
bool XA_artges::confirmDiscard() {
    if (!cardChanged()) return true;
    return ui::MsgBox(QStringLiteral("Les modifications de cette fiche ne sont pas enregistrées.\nVoulez-vous les abandonner ?"),
                      ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2) == ui::vbYes;
}
