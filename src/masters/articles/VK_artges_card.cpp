// Multi-depot article screen: showing, clearing and laying out the card,
// the depot stock panel, the codes checked on saving and the writing of the
// article.
#include "masters/articles/VK_artges.h"

#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"

#include <QSignalBlocker>

using namespace masters::articles;

namespace {
QString today() { return vb::Format(vb::Date(), QStringLiteral("dd/mm/yyyy")); }

// The row of a look-up list whose code is `code`, "" when no row has it.
QString rowOfCode(ui::ComboBox* combo, const QString& code) {
    // An empty code is refused before the search: a row starting with a dash has an empty part
    // before it and would otherwise match.
    if (code.isEmpty()) return QString();
    for (int i = 0; i < combo->ListCount(); ++i) {
        const QString row = combo->List(i);
        // The code is what stands before the first dash, compared whole: "12- Label" answers to
        // "12" but not to "1", and "12 - Label" does not answer to "12" because the space counts.
        // A code that itself holds a dash finds no row.
        const int dash = row.indexOf('-');
        if (dash >= 0 && row.left(dash) == code) return row;
    }
    return QString();
}
} // namespace

// ------------------------------------------------------------------ clearing

void VK_artges::ClearArticle() {
    // The key boxes are emptied for a new article only. When a stored article is shown,
    // ShowArticle writes its key right after this call.
    if (gl_ajout) {
        txtref->setText(QString());
        txtcol->setText(QString());
    }
    // Unticked without laying the card out again: the caller shows what the
    // article needs.
    {
        const QSignalBlocker quiet(Check1);
        Check1->setChecked(false);
    }
    Txtlib->setText(QString());
    txtmemo->setText(QString());
    // The default VAT code is "2", the same as in ResetStorageOnly; the list is then put on that
    // code.
    Txttva->setText(QStringLiteral("2"));
    positionComboOrPrompt(Combo4, Txttva->Text());
    txtcpt->setText(QString());
    txtcpte->setText(QString());
    txtrad->setText(QStringLiteral("N"));
    txtpau->setText(QStringLiteral("N"));
    Option2[2]->setValue(true);
    for (ui::TextBox* b : {txtannee, txth, txtl, txte, Txtfam, Txtsfam, txtcpa}) b->setText(QString());
    Txtrem->setText(QStringLiteral("0"));
    txtrempa->setText(QStringLiteral("0"));
    // Each list shows the code of its box (or its first row): no list keeps
    // the text of the article shown before, which leaving it would save.
    for (auto [combo, box] : {std::pair{Combo5, txtcpt}, std::pair{Combo6, txtcpte}, std::pair{Combo7, Txtfam},
                              std::pair{Combo8, Txtsfam}, std::pair{Combo9, txtcpa}, std::pair{Combo10, Txtrem},
                              std::pair{Combo11, txtrempa}})
        positionComboOrPrompt(combo, box->Text());
    for (ui::TextBox* b : {Txtori, txtori2, txtesa, txtesb}) b->setText(QString());
    txtstk->setText(QStringLiteral("O"));
    Option3[0]->setValue(true);
    // The direct call brings txtstk, the stock reference boxes and the alert stock box in line
    // with "Oui", whether or not setting the button raised a click.
    Option3_Click(0);
    for (ui::TextBox* b : {txtstk1, txtstk2, txtstk3, txtdpre, txtprie, txtmtk}) b->setText(QStringLiteral("0"));
    txtqtestk->setText(qtyText(0));
    txtrefstk->setText(QString());
    txtcolstk->setText(QString());
    // Runs after txtqtestk was set to zero, since the indicator compares that text with the depot
    // total. With showing false, DBGrid4 stays shown or hidden as it was.
    RefreshStockPanel(QString(), QString(), false, true);
    // Index 0 of txtta is a null pointer, so the loop starts at 1.
    for (int i = 1; i <= 20; ++i) txtta[size_t(i)]->setText(QStringLiteral("0"));
    txtinv->setText(today());
    txtimg->setText(QString());
}

// ------------------------------------------------------------------- showing

void VK_artges::ShowArticle() {
    // The row is copied into a first, then the card is cleared, the areas are hidden, and the
    // frames this article needs are shown one by one. A text article stops after its key, label
    // and comment. Without an open recordset the error for "no current record" is raised.
    if (!Rs1) db::raise(db::errNoCurrentRecord);
    cardImage_ = db::RowImage::of(*Rs1);
    const data::ArticleRecord a = data::articleOf(*Rs1);
    ClearArticle();
    for (QWidget* w : cardAreas()) w->setVisible(false);
    // In modification the key cannot be typed over. A duplicate gets its key boxes back from
    // cmddouble_Click, after this method has run.
    if (gl_modif) {
        txtref->setEnabled(false);
        txtcol->setEnabled(false);
    }
    // a code box and its list, the list on the code or on its prompt
    auto code = [&](ui::TextBox* b, ui::ComboBox* c, const data::Field<QString>& f) {
        // A field without a value leaves the box and list as ClearArticle set them: a missing VAT
        // code leaves "2" on the card, which is why the clearing comes first.
        if (!f.hasValue()) return;
        b->setText(f.value());
        positionComboOrPrompt(c, b->Text());
    };
    txtref->setText(a.reference.value());
    showField(txtcol, a.colour);
    showField(Txtlib, a.label);
    // Tested once txtcol holds the article's colour. The return leaves Check1 unticked and the
    // stock panel on the empty key, both from ClearArticle.
    if (isTextArticle(txtcol->Text())) {
        Check1->setVisible(false);
        Frame7->setVisible(true);
        if (a.memo.hasValue()) txtmemo->setText(a.memo.value());
        return;
    }
    Check1->setVisible(true);
    Frame9->setVisible(true);
    code(Txttva, Combo4, a.vatCode);
    code(txtcpt, Combo5, a.salesAccount);
    code(txtcpte, Combo6, a.exportAccount);
    Frame8->setVisible(true);
    switch (articleTypeOf(a.radiator.value(), a.carPart.value())) {
    case ArticleType::Radiator: Option2[0]->setValue(true); break;
    case ArticleType::CarPart: Option2[1]->setValue(true); break;
    case ArticleType::Other: Option2[2]->setValue(true); break;
    }
    showField(txtannee, a.year);
    showField(txth, a.height);
    showField(txtl, a.width);
    showField(txte, a.thickness);
    code(Txtfam, Combo7, a.family);
    code(Txtsfam, Combo8, a.subFamily);
    code(Txtrem, Combo10, a.discountCode);
    code(txtcpa, Combo9, a.partCode);
    code(txtrempa, Combo11, a.autoDiscount);
    Frame12->setVisible(true);
    showField(Txtori, a.originReference);
    showField(txtori2, a.originReference2);
    showField(txtesa, a.citroenReference);
    showField(txtesb, a.peugeotReference);
    Frame13->setVisible(true);
    showField(txtstk, a.depotStocked);
    // Anything but "O" counts as not held in stock, and Option3_Click then rewrites txtstk as "O"
    // or "N" from the button.
    const bool stocked = txtstk->Text() == QLatin1String("O");
    Option3[stocked ? 0 : 1]->setValue(true);
    Option3_Click(stocked ? 0 : 1);
    Frame21->setVisible(stocked);
    setStockBlockFrom(a, true);
    txtrefstk->setText(a.stockReference.value());
    txtcolstk->setText(a.stockColour.value());
    DBGrid4->setVisible(false);
    // An article without a stock reference holds its depot stock under its
    // own key, as the postings write it: the panel shows those rows.
    const bool ownKey = txtrefstk->Text().isEmpty() && txtcolstk->Text().isEmpty();
    const QString stockRef = ownKey ? txtref->Text() : txtrefstk->Text();
    const QString stockCol = ownKey ? txtcol->Text() : txtcolstk->Text();
    // The indicator is worked out only when the stock key is the article's own. For an article A
    // stocked under B, the panel shows B's depots while txtqtestk belongs to A, so comparing them
    // would mean nothing; lblstock then keeps what ClearArticle put there.
    RefreshStockPanel(stockRef, stockCol, true, stockRef == txtref->Text() && stockCol == txtcol->Text());
    Frame14->setVisible(true);
    // The boxes count from 1 and the record's prices from 0: txtta[1] shows prices[0], txtta[20]
    // shows prices[19].
    for (int i = 1; i <= 20; ++i) txtta[size_t(i)]->setText(qtyText(a.prices[size_t(i - 1)].value().toDouble()));
    showField(txtimg, a.picture);
    showPicture();
    // Ticked unless "N" (an empty value too): the card collapses to its stock.
    Check1->setValue(a.duty.value() == QLatin1String("N") ? 0 : 1);
}

// ----------------------------------------------------------- the stock panel

void VK_artges::RefreshStockPanel(const QString& ref, const QString& col, bool showing, bool indicator) {
    // Rs6 is the base screen's recordset: showSupplierPrices draws DBGrid4 from whatever it holds,
    // so it must be reopened before that call.
    const SqlText prices = supplierPricesOf(ref, col);
    Rs6 = db::Recordset::open(Db1, prices.sql, prices.params);
    showSupplierPrices();
    if (showing) DBGrid4->setVisible(true);
    const double total = ShowDepotRows(ref, col);
    if (indicator) lblstock->setText(stockIndicator(txtqtestk->Text(), total));
}

// Reopens rs3 on the depots of the key and adds up dep_stk while building the grid rows: depots
// holding 4 and 6 give a total of 10. Without rows the grid is emptied and the total is 0. The
// shared req_sql is left on the depot query, so a return to the list has to rebuild it from
// req_art, as cmdAnnule_Click does.
double VK_artges::ShowDepotRows(const QString& ref, const QString& col) {
    const SqlText depots = depotRowsOf(ref, col);
    req_sql = depots;
    rs3 = db::Recordset::open(Db1, depots.sql, depots.params);
    std::vector<QStringList> rows;
    double total = 0;
    if (rs3->recordCount() > 0) {
        for (rs3->moveFirst(); !rs3->eof(); rs3->moveNext()) {
            total += rs3->number(QStringLiteral("dep_stk"));
            rows.push_back({rs3->text(QStringLiteral("dep_dep")), qtyText(rs3->number(QStringLiteral("dep_stk"))),
                            qtyText(rs3->number(QStringLiteral("dep_mini")))});
        }
        // The loop ends past the last row; rs3 is put back on the first one for later use.
        rs3->moveFirst();
    }
    DBGrid3->setRows(rows);
    return total;
}

// ------------------------------------------------------------ field handlers

void VK_artges::txtcol_LostFocus() {
    // When the key typed for a new article is already taken, no frame is opened and the focus is
    // not moved on.
    if (keyTakenOnAdd()) return;
    if (!isTextArticle(txtcol->Text())) {
        Check1->setVisible(true);
        for (QWidget* w : {Frame9, Frame8, Frame13, Frame14, Frame21}) w->setVisible(true);
        Txtlib->setFocus();
    } else {
        Check1->setVisible(false);
        Frame7->setVisible(true);
        txtmemo->setFocus();
    }
}

// The index is ignored: both buttons come here and the state of "Oui" decides. The stock reference
// can be typed only for an article held in stock.
void VK_artges::Option3_Click(int) {
    const bool yes = Option3[0]->value();
    txtstk->setText(yes ? QStringLiteral("O") : QStringLiteral("N"));
    for (ui::TextBox* b : {txtrefstk, txtcolstk}) b->setEnabled(yes);
    lockAlertStock();
}

// The alert stock is typed for an article held in stock; a storage-only
// article is saved with an alert stock of 0, so its box takes nothing.
void VK_artges::lockAlertStock() { txtmtk->setEnabled(Option3[0]->value() && Check1->value() != 1); }

// The two flags come from the buttons together, so they are never both "O"; "Autres" gives "N"
// twice and hides both frames. cardCodes reads these flags to choose the lists it checks.
void VK_artges::Option2_Click(int) {
    const bool rad = Option2[0]->value();
    const bool pau = Option2[1]->value();
    txtrad->setText(rad ? QStringLiteral("O") : QStringLiteral("N"));
    txtpau->setText(pau ? QStringLiteral("O") : QStringLiteral("N"));
    Frame10->setVisible(rad);
    Frame11->setVisible(pau);
}

void VK_artges::Check1_Click() {
    lockAlertStock();
    // Frame21 is missing from the hidden frames on purpose of the layout: it holds the stock
    // block, the part that remains. Frame4 is the card around it and has to stay visible for
    // Frame21 to be seen.
    if (Check1->value() == 1) {
        for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame7),
                           static_cast<QWidget*>(Frame8), static_cast<QWidget*>(Frame9), static_cast<QWidget*>(Frame10),
                           static_cast<QWidget*>(Frame11), static_cast<QWidget*>(Frame12), static_cast<QWidget*>(Frame13),
                           static_cast<QWidget*>(Frame14), static_cast<QWidget*>(Frame15), static_cast<QWidget*>(Imgart)})
            w->setVisible(false);
        Frame4->setVisible(true);
    } else {
        for (QWidget* w : {Frame8, Frame9, Frame13, Frame14, Frame21}) w->setVisible(true);
    }
}

void VK_artges::txtcolstk_LostFocus() {
    // The colour is put in capitals before the look-up, so "ab" is searched as "AB". An unknown
    // key gives a message and leaves the depot grid on its former rows. The card's article is
    // reopened in both cases.
    txtcolstk->setText(vb::UCase(txtcolstk->Text()));
    if (!storedArticle(txtrefstk->Text(), txtcolstk->Text()))
        ui::MsgBox(kUnknownStockReference);
    else
        ShowDepotRows(txtrefstk->Text(), txtcolstk->Text());
    reopenCardArticle();
}

void VK_artges::Combo9_LostFocus() {
    // On the prompt row the box keeps its code, so leaving an untouched list does not wipe what
    // was typed.
    if (!isPromptRow(Combo9->Text())) txtcpa->setText(rowCode(Combo9->Text()));
}
void VK_artges::Combo9_Click() { Combo9_LostFocus(); }
void VK_artges::Combo11_LostFocus() {
    if (!isPromptRow(Combo11->Text())) txtrempa->setText(rowCode(Combo11->Text()));
}
void VK_artges::Combo11_Click() { Combo11_LostFocus(); }
void VK_artges::txtcpa_LostFocus() { positionComboOrPrompt(Combo9, txtcpa->Text()); }
void VK_artges::txtrempa_LostFocus() { positionComboOrPrompt(Combo11, txtrempa->Text()); }

void VK_artges::DBGrid4_DblClick() { DBGrid4_Click(); }

// -------------------------------------------------------------------- saving

void VK_artges::ResetStorageOnly() {
    // Empties the boxes themselves, so that the record built next from the card carries neutral
    // values whatever was typed before the tick. The key, the label and the stock reference are
    // left alone.
    for (ui::TextBox* b : {txtcpt, txtcpte, txtannee, txth, txtl, txte, Txtfam, Txtsfam, txtcpa, Txtori, txtori2, txtesa,
                           txtesb, txtimg})
        b->setText(QString());
    txtmemo->setText(QString());
    Txttva->setText(QStringLiteral("2"));
    txtrad->setText(QStringLiteral("N"));
    txtpau->setText(QStringLiteral("N"));
    Txtrem->setText(QStringLiteral("0"));
    txtrempa->setText(QStringLiteral("0"));
    txtstk->setText(QStringLiteral("O"));
    for (ui::TextBox* b : {txtstk1, txtstk2, txtstk3, txtdpre, txtprie, txtmtk}) b->setText(QStringLiteral("0"));
    txtqtestk->setText(qtyText(0));
    for (int i = 1; i <= 20; ++i) txtta[size_t(i)]->setText(QStringLiteral("0"));
    txtinv->setText(today());
}

// Fills two parallel lists: texts[i] is the row of lists[i] that carries the code to be saved, or
// "" when the list has no such row. Both stay empty for a text article and for a storage-only one,
// whose boxes are reset here, before the record is built.
void VK_artges::cardCodes(std::vector<QString>& texts, std::vector<ui::ComboBox*>& lists) {
    texts.clear();
    lists.clear();
    if (isTextArticle(txtcol->Text())) return;
    if (Check1->value() == 1) {
        ResetStorageOnly();
        return;
    }
    // Each list gives its code to its box first; the code checked is the
    // one that will be saved, and it must be a row of its list.
    struct Coded { ui::ComboBox* list; ui::TextBox* box; void (VK_artges::*take)(); };
    std::vector<Coded> coded;
    // A radiator is checked on six lists (family, sub-family, discount and the three accounting
    // ones), a car part on five, any other article on the three accounting lists.
    if (txtrad->Text() == QLatin1String("O"))
        coded = {{Combo7, Txtfam, &VK_artges::Combo7_LostFocus}, {Combo8, Txtsfam, &VK_artges::Combo8_LostFocus},
                 {Combo10, Txtrem, &VK_artges::Combo10_LostFocus}};
    else if (txtpau->Text() == QLatin1String("O"))
        coded = {{Combo9, txtcpa, &VK_artges::Combo9_LostFocus}, {Combo11, txtrempa, &VK_artges::Combo11_LostFocus}};
    coded.push_back({Combo4, Txttva, &VK_artges::Combo4_LostFocus});
    coded.push_back({Combo5, txtcpt, &VK_artges::Combo5_LostFocus});
    coded.push_back({Combo6, txtcpte, &VK_artges::Combo6_LostFocus});
    for (const Coded& c : coded) {
        (this->*c.take)();
        lists.push_back(c.list);
        texts.push_back(rowOfCode(c.list, c.box->Text()));
    }
}

// The record is built afresh from the card; the stored one passed in is not used. A text article
// has its radiator flag set to "N" before the common fields are written.
data::ArticleRecord VK_artges::cardRecord(const data::ArticleRecord&) {
    if (isTextArticle(txtcol->Text())) txtrad->setText(QStringLiteral("N"));
    data::ArticleRecord a;
    writeCommonFields(a);
    // The storage-only tick is kept in the duty field; ShowArticle reads it back from there.
    a.duty = Check1->value() == 1 ? QStringLiteral("O") : QStringLiteral("N");
    a.year = txtannee->Text();
    a.height = txth->Text();
    a.width = txtl->Text();
    a.thickness = txte->Text();
    a.originReference = Txtori->Text();
    a.originReference2 = txtori2->Text();
    a.citroenReference = txtesa->Text();
    a.peugeotReference = txtesb->Text();
    a.autoDiscount = txtrempa->Text();
    a.depotStocked = txtstk->Text();
    a.radiator = txtrad->Text();
    a.carPart = txtpau->Text();
    a.partCode = txtcpa->Text();
    a.alertStock = data::Field<double>::typed(txtmtk->Text());
    // the minimum and maximum to order the card shows in the manufacturing edition
    writeManufacturingFields(a, txtstk->Text() == QLatin1String("O"));
    // The version is given at creation only; a modification leaves the field unset in this record.
    if (gl_ajout) a.version = gl_uti;
    return a;
}

void VK_artges::cardSaved() {
    // The saved card is the stored article: saving again changes it.
    gl_modif = vbTrue;
}

std::pair<QString, QString> VK_artges::supplierPriceKey() const {
    // The stock reference as saved: prices never go under a key typed on
    // the card and not saved; an article without one keeps its own.
    const std::optional<data::ArticleRecord> own = storedArticle(txtref->Text(), txtcol->Text());
    // An empty pair means there is no key to hold prices: the card has no reference yet, or its
    // article is not stored.
    if (txtref->Text().isEmpty() || !own) return {};
    const QString ref = own->stockReference.value();
    const QString col = own->stockColour.value();
    if (ref.isEmpty() && col.isEmpty()) return {txtref->Text(), txtcol->Text()};
    return {ref, col};
}

// Appends the boxes this screen adds to the base card, and the storage tick. A further box of this
// screen needs its place here to count in the card's state.
void VK_artges::addCardState(QStringList& s) const {
    for (ui::TextBox* b : {txtrad, txtpau, txtannee, txth, txtl, txte, txtcpa, txtrempa, Txtori, txtori2, txtesa, txtesb})
        s << b->Text();
    s << QString::number(Check1->value());
}

ProductSheet VK_artges::productSheet() const {
    // The base sheet is taken first and then completed. Dimensions come from the boxes, so values
    // typed and not yet saved are printed too.
    ProductSheet s = XA_artges::productSheet();
    s.siteLetterhead = shell::edition().articles.siteProductSheet;
    s.site = gl_uti;
    s.height = txth->Text();
    s.width = txtl->Text();
    s.thickness = txte->Text();
    s.firm = firmLetterhead();
    return s;
}
