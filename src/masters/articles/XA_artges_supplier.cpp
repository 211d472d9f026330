// Article screen: supplier prices of the article, previous / next article and
// the manufacturing sheet.
#include "masters/articles/XA_artges.h"

#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace masters::articles;

// ----------------------------------------------------------- supplier prices

void XA_artges::Image3_Click() {
    txtfouachfou->setText(QString());
    txtfouachnom->setText(QString());
    txtfouachcode->setText(QString());
    txtfouachpa->setText(QStringLiteral("0"));
    txtfouachpm2->setText(QStringLiteral("0"));
    FillSupplierCombo();
    Image3->setVisible(false);
    Frame5->setVisible(true);
    Combo12->setVisible(true);
    txtfouachfou->setVisible(false);
    txtfouachnom->setVisible(false);
    txtfouachcode->setEnabled(true);
    gl_ajout_fic = vbTrue;
    gl_modif_fic = vbFalse;
    fouRow_ = -1;
    fouFou_.clear();
    fouCode_.clear();
}

void XA_artges::Combo12_LostFocus() {
    const QString t = Combo12->Text();
    if (isPromptRow(t)) return;
    const int dash = t.indexOf('-');
    if (dash < 0) {
        txtfouachfou->setText(t.trimmed());
        return;
    }
    txtfouachfou->setText(t.left(dash));
    txtfouachnom->setText(t.mid(dash + 2));
}

void XA_artges::Combo12_Click() { Combo12_LostFocus(); }

void XA_artges::DBGrid4_Click() {
    const int row = DBGrid4->Row();
    if (row < 0) return;
    txtfouachfou->setText(DBGrid4->cell(row, 0));
    txtfouachnom->setText(DBGrid4->cell(row, 1));
    txtfouachcode->setText(DBGrid4->cell(row, 2));
    txtfouachpa->setText(DBGrid4->cell(row, 3));
    txtfouachpm2->setText(DBGrid4->cell(row, 4));
    Image3->setVisible(false);
    Frame5->setVisible(true);
    Combo12->setVisible(false);
    txtfouachfou->setVisible(true);
    txtfouachnom->setVisible(true);
    txtfouachfou->setEnabled(false);
    txtfouachnom->setEnabled(false);
    gl_ajout_fic = vbFalse;
    gl_modif_fic = vbTrue;
    // The row clicked, as stored: a change or a delete acts on this one.
    fouRow_ = row;
    fouFou_ = txtfouachfou->Text();
    fouCode_ = txtfouachcode->Text();
}

namespace {
// Place in rs (the article's supplier prices in supplier order) of the row
// with this supplier and supplier reference, the clicked place first; -1 when none.
int findSupplierRow(db::Recordset& rs, int clicked, const QString& fou, const QString& code) {
    auto matches = [&](int i) {
        rs.setAbsolutePosition(i);
        const data::SupplierPriceRecord p = data::supplierPriceOf(rs);
        return p.supplier.value() == fou && p.supplierReference.value() == code;
    };
    if (clicked >= 0 && clicked < rs.recordCount() && matches(clicked)) return clicked;
    for (int i = 0; i < rs.recordCount(); ++i)
        if (matches(i)) return i;
    return -1;
}
} // namespace

void XA_artges::cmdfouval_Click() {
    const auto [keyRef, keyCol] = supplierPriceKey();
    const QString refusal = supplierPriceRefusal({keyRef, profile_.supplierKeyMissing, txtfouachfou->Text(),
                                                  profile_.supplierRequired, txtfouachpa->Text(), txtfouachpm2->Text()});
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal);
        return;
    }
    const SqlText q = supplierPricesOf(keyRef, keyCol);
    Rs6 = db::Recordset::open(Db1, q.sql, q.params);
    // A new row takes the article's key and the supplier; a change keeps them.
    data::SupplierPriceRecord price;
    auto startRow = [&] {
        Rs6->addNew();
        price.reference = keyRef;
        price.colour = keyCol;
        price.supplier = txtfouachfou->Text();
        price.supplierName = txtfouachnom->Text();
    };
    if (gl_ajout_fic) {
        startRow();
    } else {
        int at = findSupplierRow(*Rs6, fouRow_, fouFou_, fouCode_);
        if (at < 0) {
            // The clicked row is gone: the first row of that supplier, else a new one.
            for (int i = 0; i < Rs6->recordCount() && at < 0; ++i) {
                Rs6->setAbsolutePosition(i);
                if (data::supplierPriceOf(*Rs6).supplier.value() == txtfouachfou->Text()) at = i;
            }
        }
        if (at < 0) {
            startRow();
        } else {
            Rs6->setAbsolutePosition(at);
            Rs6->edit();
        }
    }
    price.supplierReference = txtfouachcode->Text();
    price.price = data::Field<vb::Money>::typed(txtfouachpa->Text());
    price.pricePerM2 = data::Field<vb::Money>::typed(txtfouachpm2->Text());
    data::setSupplierPriceFields(*Rs6, price);
    Rs6->update();
    openSupplierPrices();
    fouRow_ = -1;
    Image3->setVisible(true);
    Frame5->setVisible(false);
}

void XA_artges::cmdsupval_Click() {
    // The entry frame closes and the grid shows what the file holds, also
    // when the deletion failed (the error is reported first).
    if (profile_.supplierDeleteAsks && !gl_ajout &&
        ui::MsgBox(QStringLiteral("Supprimer le prix du fournisseur ") + txtfouachfou->Text() + QStringLiteral(" ?"),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    try {
        if (!gl_ajout) {
            const auto [keyRef, keyCol] = supplierPriceKey();
            const SqlText q = supplierPricesOf(keyRef, keyCol);
            Rs6 = db::Recordset::open(Db1, q.sql, q.params);
            const int at = findSupplierRow(*Rs6, fouRow_, txtfouachfou->Text(), txtfouachcode->Text());
            if (at >= 0) {
                Rs6->setAbsolutePosition(at);
                Rs6->deleteCurrent();
            }
        }
        openSupplierPrices();
    } catch (const std::exception& e) {
        reportError(e);
    }
    fouRow_ = -1;
    Image3->setVisible(true);
    Frame5->setVisible(false);
}

// ------------------------------------------------------------ previous / next

void XA_artges::stepTo(bool forward) {
    if (!confirmDiscard()) return;
    const QString ref = txtref->Text();
    const QString col = txtcol->Text();
    if (forward) req_sql = {QStringLiteral("Select * from ") + profile_.table + QStringLiteral(" where ref_art >= ?"), {ref}};
    else req_sql = {QStringLiteral("Select * from ") + profile_.table, {}};
    req_sql = req_sql + sortClause(edition());
    // Walked row by row to find the neighbour: nothing of the file is kept.
    const auto key = neighbourArticle({Db1, req_sql.sql, req_sql.params}, ref, col, forward);
    if (!key) {
        // An empty file, or a card whose key is not in the file (an article not saved yet).
        cmdAnnule_Click();
        return;
    }
    txtref->setText(key->first);
    txtcol->setText(key->second);
    reopenCardArticle();
    gl_ajout = vbFalse;
    gl_modif = vbTrue;
    ShowArticle();
    rememberCard();
}

void XA_artges::cmdprecedent_Click() { stepTo(false); }

void XA_artges::cmdsuivant_Click() { stepTo(true); }

// -------------------------------------------------------- manufacturing sheet

void XA_artges::cmdfab_Click() {
    if (!manufacturing()) return;
    const bool read = Rs1 && !Rs1->bof() && !Rs1->eof();
    if (const QString refusal = sheetRefusal(read ? std::optional(data::articleOf(*Rs1)) : std::nullopt);
        !refusal.isEmpty()) {
        ui::MsgBox(refusal);
        return;
    }
    txtref->setText(vb::UCase(txtref->Text()));
    txtcol->setText(vb::UCase(txtcol->Text()));
    gl_ref_art = txtref->Text();
    gl_col_art = txtcol->Text();
    shell::openScreen(QStringLiteral("QM_fabfic"));
}

void XA_artges::cmdfab1_Click() { cmdfab_Click(); }
