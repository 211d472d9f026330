// Special prices of the parameter screen: the customer and article pick lists,
// the look-ups of an existing special price, the selection frame with its bulk
// deletion and printed list, and the printed article family lists.
#include "masters/params/XA_parges.h"

#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "platform/db/cursor.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"

using namespace masters::params;

namespace {

// The position in this vector matters later: the combo boxes are filled in the same order, and a
// picked row is used as an index into it.
std::vector<CustomerEntry> readCustomers(const db::DatabasePtr& d) {
    std::vector<CustomerEntry> v;
    db::Cursor c(d, QStringLiteral("Select clt_cod, clt_nom, clt_vil from strclient order by clt_nom"));
    while (c.next()) v.push_back({c.text(0), c.text(1), c.text(2)});
    return v;
}

std::vector<ArticleEntry> readArticles(const db::DatabasePtr& d) {
    std::vector<ArticleEntry> v;
    // Besides the colour TXT, rows with a null colour drop out too, because a null does not pass
    // the <> comparison in SQL.
    db::Cursor c(d, QStringLiteral("Select ref_art, col_art, lib_art, ta1_eur from strarticle where col_art <> 'TXT'"
                                   " order by ref_art,col_art"));
    while (c.next()) v.push_back({c.text(0), c.text(1), c.text(2), vb::Str(c.value(3))});
    return v;
}

} // namespace

// Moves a combo box to a row while the click handlers are held off. The flag is lowered at the end
// whatever it was before, so a caller that had raised it itself is no longer shielded after this
// call.
void XA_parges::setComboIndex(ui::ComboBox* combo, int index) {
    fromCode_ = true;
    combo->setListIndex(index);
    fromCode_ = false;
}

void XA_parges::FillCustomerPickList() {
    customers_ = readCustomers(Db1);
    fromCode_ = true;
    Combo2->Clear();
    nbre_combo2 = 0;
    for (const CustomerEntry& e : customers_) {
        Combo2->AddItem(e.text());
        nbre_combo2 += 1;
    }
    // The flag must be down before the calls below: Combo2_Click returns at once while it is up,
    // and that explicit call is what puts the first customer's code into txttar_clt.
    fromCode_ = false;
    // An empty list gives index -1, and Combo2_Click then takes the code from the combo text.
    setComboIndex(Combo2, customers_.empty() ? -1 : 0);
    Combo2_Click();
}

// Follows the same steps as FillCustomerPickList, but the closing click call fills two boxes, the
// reference and the colour of the first article.
void XA_parges::FillArticlePickList() {
    articles_ = readArticles(Db1);
    fromCode_ = true;
    Combo3->Clear();
    nbre_combo3 = 0;
    for (const ArticleEntry& e : articles_) {
        Combo3->AddItem(e.text());
        nbre_combo3 += 1;
    }
    fromCode_ = false;
    setComboIndex(Combo3, articles_.empty() ? -1 : 0);
    Combo3_Click();
}

void XA_parges::FillCustomerFilterList() {
    filterCustomers_ = readCustomers(Db1);
    // The entry for all customers goes in at index 0 so that vector index and combo row stay
    // equal: row 1 is the first customer read.
    filterCustomers_.insert(filterCustomers_.begin(), CustomerEntry{kAll, QString(), QString()});
    fromCode_ = true;
    Combo4->Clear();
    Combo4->AddItem(kAllCustomersEntry);
    // Starts at 1 because row 0 already shows its fixed wording instead of the entry's own text().
    for (size_t i = 1; i < filterCustomers_.size(); ++i) Combo4->AddItem(filterCustomers_[i].text());
    // No click call follows, so txttar_clt keeps its content until a row is picked or
    // cmdvalimp_Click reads the filter.
    Combo4->setListIndex(0);
    fromCode_ = false;
}

void XA_parges::FillArticleFilterList() {
    filterArticles_ = readArticles(Db1);
    // The colour 999 has no effect on the selection: specialPriceSelection ignores the colour when
    // the reference is 999999.
    filterArticles_.insert(filterArticles_.begin(), ArticleEntry{kAll, QStringLiteral("999"), QString(), QString()});
    fromCode_ = true;
    Combo5->Clear();
    Combo5->AddItem(kAllArticlesEntry);
    for (size_t i = 1; i < filterArticles_.size(); ++i) Combo5->AddItem(filterArticles_[i].text());
    Combo5->setListIndex(0);
    fromCode_ = false;
}

// The picks take the key from the entry the list was filled with, so that a
// name or label holding "#", "-" or "/" gives the right key.
void XA_parges::Combo2_Click() {
    if (fromCode_) return;
    const int i = Combo2->ListIndex();
    // An index outside the list means that the text does not come from a known row; the code is
    // then cut out of the text.
    txttar_clt->setText(i >= 0 && i < int(customers_.size()) ? customers_[size_t(i)].code : customerCodeOf(Combo2->Text()));
}

// Writes to the same box as Combo2_Click, so whichever handler ran last decides the customer.
void XA_parges::Combo4_Click() {
    if (fromCode_) return;
    const int i = Combo4->ListIndex();
    txttar_clt->setText(i >= 0 && i < int(filterCustomers_.size()) ? filterCustomers_[size_t(i)].code
                                                                   : customerCodeOf(Combo4->Text()));
}

void XA_parges::Combo3_Click() {
    if (fromCode_) return;
    const int i = Combo3->ListIndex();
    QString ref, col;
    if (i >= 0 && i < int(articles_.size())) {
        ref = articles_[size_t(i)].ref;
        col = articles_[size_t(i)].col;
    } else {
        articleKeyOf(Combo3->Text(), ref, col);
    }
    txttar_ref->setText(ref);
    txttar_col->setText(col);
}

// Shares the reference and colour boxes with Combo3_Click. Row 0 puts 999999 and 999 into them,
// which selects the prices of all articles.
void XA_parges::Combo5_Click() {
    if (fromCode_) return;
    const int i = Combo5->ListIndex();
    QString ref, col;
    if (i >= 0 && i < int(filterArticles_.size())) {
        ref = filterArticles_[size_t(i)].ref;
        col = filterArticles_[size_t(i)].col;
    } else {
        articleKeyOf(Combo5->Text(), ref, col);
    }
    txttar_ref->setText(ref);
    txttar_col->setText(col);
}

// Checks the code against the table first and then moves Combo2 to it. An unknown code sets aig to
// 9; a code that is in the table but not in the loaded list leaves Combo2 where it was.
void XA_parges::ShowSpecialPriceCustomer() {
    auto rs = db::Recordset::open(Db1, QStringLiteral("select * from strclient where clt_cod = ?"), {txttar_clt->Text()});
    if (rs->recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Ce client est inconnu - modif impossible"));
        aig = 9;
        return;
    }
    for (size_t i = 0; i < customers_.size(); ++i)
        if (customers_[i].code == txttar_clt->Text()) {
            setComboIndex(Combo2, int(i));
            return;
        }
}

void XA_parges::ShowSpecialPriceArticle() {
    auto rs = db::Recordset::open(Db1, QStringLiteral("select * from strarticle where ref_art = ? and col_art = ?"),
                                  {txttar_ref->Text(), txttar_col->Text()});
    if (rs->recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Cette référence est inconnue - modif impossible"));
        aig = 9;
        return;
    }
    const bool gv = shell::edition().params.beverage;
    for (size_t i = 0; i < articles_.size(); ++i) {
        if (articles_[i].ref != txttar_ref->Text()) continue;
        // In the beverage edition an entry's own colour is replaced by 000 for the comparison, so
        // a box holding 000 picks the first entry with that reference.
        const QString col = gv ? QStringLiteral("000") : articles_[i].col;
        if (col == txttar_col->Text()) {
            setComboIndex(Combo3, int(i));
            return;
        }
    }
}

// Searches the loaded list first and queries the table only when the code is not there; an unknown
// code gives an empty string.
QString XA_parges::customerNameFor(const QString& code) {
    for (const CustomerEntry& e : customers_)
        if (e.code == code) return specialPriceName(e);
    auto rs = db::Recordset::open(Db1, QStringLiteral("select * from strclient where clt_cod = ?"), {code});
    return rs->recordCount() > 0 ? rs->text("clt_nom") : QString();
}

QString XA_parges::articleLabelFor(const QString& ref, const QString& col) {
    for (const ArticleEntry& e : articles_)
        if (e.ref == ref && e.col == col) return specialPriceLabel(e);
    auto rs = db::Recordset::open(Db1, QStringLiteral("select * from strarticle where ref_art = ? and col_art = ?"), {ref, col});
    // Passes through specialPriceLabel like the list path above, so both sources give a label of
    // the same form and length.
    return rs->recordCount() > 0 ? specialPriceLabel({ref, col, rs->text("lib_art"), QString()}) : QString();
}

void XA_parges::CmdImp_Click() {
    if (!table_) return;
    ui::setMousePointer(ui::vbHourglass);
    const QString n = table_->number;
    if (n == QLatin1String("03") || n == QLatin1String("04") || n == QLatin1String("05")) {
        // PrintFamilyList puts the mouse pointer back itself, on an empty table directly and
        // otherwise through endPrint.
        PrintFamilyList();
        return;
    }
    ShowTariffSelection();
}

void XA_parges::cmdvalimp_Click() {
    // Both handlers are called directly because the filter lists are filled without a click; they
    // also replace what the pick lists left in the three boxes.
    Combo4_Click();
    Combo5_Click();
    const PriceSelection sel = specialPriceSelection(txttar_clt->Text(), txttar_ref->Text(), txttar_col->Text());
    // Keeps the selection without its order clause, and only when the special prices are shown.
    if (txt_sel == QLatin1String("10")) req_tar = {QStringLiteral("select * from strtarspe") + sel.where, sel.params};
    req_sql = {sel.sql(), sel.params};
    openList(req_sql);
    if (txt_sel != QLatin1String("10")) return;
    if (Rs1->recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Sélection vide"));
        return;
    }
    // Deletion is offered before printing. A no here leads on to the print question, while a no to
    // the second question ends the method.
    if (ui::MsgBox(QStringLiteral("Voulez supprimer tous les tarifs affichés ? "), ui::vbYesNo + ui::vbQuestion) == ui::vbYes) {
        if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer tous ces  tarifs ? "), ui::vbYesNo + ui::vbQuestion) !=
            ui::vbYes)
            return;
        // All the selected special prices go, or none.
        try {
            db::Transaction tx(*Db1);
            // Takes the first row each time until none is left, so the loop relies on
            // deleteCurrent lowering the record count.
            while (Rs1->recordCount() > 0) {
                Rs1->moveFirst();
                Rs1->deleteCurrent();
            }
            tx.commit();
        } catch (const db::RuntimeError& e) {
            // Kept: after a refused deletion the list shows again what the
            // table holds.
            ShowDataAccessError(e);
        }
        // Runs after a commit as well as after a failure, so the list is read again from the table
        // in both cases.
        openList(req_sql);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Voulez imprimer tous les tarifs affichés ? "), ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    PrintSpecialPrices();
}

// Common end of the print runs, also used with failed set when the printer dialog is cancelled.
// The empty-list exits do not come here, as no run has been started by then.
void XA_parges::endPrint(bool failed) {
    print::PrintSurface& p = print::Printer();
    p.endDoc();
    if (failed) p.setOrientation(QPageLayout::Portrait);
    ui::setMousePointer(ui::vbDefault);
    cmdquitte_Click();
}

void XA_parges::PrintFamilyList() {
    if (!table_ || !Rs1) return;
    // Nothing to print: say so before the printer is chosen.
    if (Rs1->recordCount() == 0) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QStringLiteral("La table est vide : aucune ligne à imprimer"));
        return;
    }
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        endPrint(true);
        return;
    }
    try {
        // Prints the rows of the recordset the screen is showing and moves its current row while
        // doing so.
        printFamilyList(print::Printer(), familyListOf(table_->number), *Rs1);
    } catch (const db::RuntimeError& e) {
        // Kept: the print run is ended and the printer set back to portrait.
        ShowDataAccessError(e);
        endPrint(true);
        return;
    }
    endPrint(false);
}

void XA_parges::PrintSpecialPrices() {
    if (!Rs1) return;
    // Checked here because printSpecialPriceList goes to the first row without testing that there
    // is one.
    if (Rs1->recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Sélection vide"));
        return;
    }
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        endPrint(true);
        return;
    }
    try {
        printSpecialPriceList(print::Printer(), *Rs1);
    } catch (const db::RuntimeError& e) {
        // Kept: the print run is ended and the printer set back to portrait.
        ShowDataAccessError(e);
        endPrint(true);
        return;
    }
    endPrint(false);
}
