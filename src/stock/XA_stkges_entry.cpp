// Stock-movement screen: Add, Cancel, Quit, Print and the entry fields with
// the article look-up.
#include "stock/XA_stkges.h"
#include "shell/guarded.h"

#include "data/numberboxes.h"
#include "data/textforms.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"
#include "stock/stock_grids.h"
#include "stock/stock_settings.h"

using namespace stock;

namespace {
// Runs the entry side of the stock-movement screen: it opens an empty entry, checks the boxes as
// they are left and returns to the list on cancel. The reference and colour typed drive the
// article list; leaving the colour box looks the article up, locks both boxes and narrows the
// movement list to that article. The checks of kind, quantity and price run while one of the two
// global flags tested here is set, as cmdajout_Click does for an addition. entryState_ holds the
// entry as opened, so that typing can be told from an untouched form.
bool entering() { return gl_ajout_stk != vbFalse || gl_modif_stk != vbFalse; }
} // namespace

void XA_stkges::cmdajout_Click() {
    for (ui::DataGrid* g : {DBGrid2, DBGrid4, DBGrid6}) g->setVisible(false);
    ResetEntryFields();
    Frame1->setVisible(false);
    Frame2->setVisible(false);
    Frame3->setVisible(true);
    Frame4->setVisible(true);
    RefreshArticleList();
    if (profile_.beverage) Frame7->setVisible(true);
    gl_ajout_stk = vbTrue;
    gl_modif_stk = vbFalse;
    ui::setMousePointer(ui::vbDefault);
    // Taken last, once the boxes hold their defaults: hasUnsavedChanges compares against this, and
    // a default filled in later would count as typing.
    entryState_ = ui::snapshotOf(Frame3);
}

bool XA_stkges::hasUnsavedChanges() const {
    if (!entering() || Frame3->isHidden()) return false;
    return ui::snapshotOf(Frame3) != entryState_;
}

bool XA_stkges::saveChanges() {
    cmdValide_Click();
    // Posted: back to the list; refused: the entry stays as typed.
    return !hasUnsavedChanges();
}

ui::CommandButton* XA_stkges::escapeButton() const { return Frame3->isHidden() ? nullptr : cmdAnnule; }

void XA_stkges::ResetEntryFields() {
    for (ui::TextBox* b : {txtref, txtcol, Txtlib, txteta, txtqte}) b->setText(QString());
    txtpri->setVisible(true);
    txtpri->setText(QString());
    Txtdat->setText(QString());
    txtfou->setText(QString());
    Txtnom.clear();
    if (profile_.resetDateAndComments) {
        mskdatstk->setText(mskdatjour->Text());
        txtcom->setText(QString());
        txtmemo->setText(QString());
    }
    Label6->setCaption(QStringLiteral("Stock actuel : "));
    if (profile_.multiDepot) {
        const int option = defaultDepotOption(gl_uti);
        if (option >= 0) Option1[size_t(option)]->setValue(true);
    }
    Combo10->setVisible(false);
}

void XA_stkges::Option1_Click(int index) {
    if (index == kCustomerDepotOption) {
        Combo10->setVisible(true);
    } else {
        Combo10->setVisible(false);
        // takeMovementDepot starts from Txtclt, so a customer code left from an earlier choice is
        // dropped when another depot is picked.
        Txtclt->setText(QString());
    }
}

void XA_stkges::Combo10_LostFocus() { Txtclt->setText(vb::Left(Combo10->Text(), 6)); }

void XA_stkges::Combo1_LostFocus() {
    txtfou->setText(vb::Left(Combo1->Text(), 6));
    txtfou_LostFocus();
}

void XA_stkges::txtfou_LostFocus() {
    // The name is always the one of the code in txtfou: a supplier emptied or
    // refused takes the name of the one chosen before with it, or the
    // movement would be written with no code and another supplier's name.
    if (txtfou->Text().isEmpty()) {
        Txtnom.clear();
        return;
    }
    if (!Db1) return;
    txtfou->setText(data::code6(txtfou->Text()));
    auto rs = db::Recordset::open(Db1, QStringLiteral("select * from strfournis where fou_cod = ?"), {txtfou->Text()});
    if (!rs->eof()) {
        Txtnom = rs->text("fou_nom");
    } else {
        ui::MsgBox(QStringLiteral("Ce code n'existe pas"));
        txtfou->setText(QString());
        Txtnom.clear();
    }
}

void XA_stkges::txtref_Change() { followTypedArticle(); }
void XA_stkges::txtcol_Change() { followTypedArticle(); }

// The article list follows the reference and colour typed. A list that
// cannot be read again is reported and hidden, so that no list of another
// reference stays shown; the handler that set the box goes on.
void XA_stkges::followTypedArticle() {
    if (!shell::guarded([this] { RefreshArticleList(); })) DBGrid1->setVisible(false);
}

void XA_stkges::Txtlib_Change() {
    // aig_rec is 1 while DBGrid1_DblClick copies a row into the boxes; a search then would replace
    // the list being read.
    if (aig_rec == 1 || !Db1) return;
    shell::guarded([this] {
        if (Txtlib->Text().trimmed().isEmpty()) return;
        if (profile_.beverage && Txtlib->Text().contains('\'')) {
            // The nested Change does the search on the corrected text, so this call stops here:
            // L'EAU becomes L EAU and is searched once.
            Txtlib->setText(QString(Txtlib->Text()).replace('\'', ' '));   // raises Change again
            return;
        }
        const auto q = labelSearchSelection(profile_.edition, Txtlib->Text(),
                                            {profile_.edition, txtref->Text(), txtcol->Text()});
        if (!q) return;
        // Kept without its order, so that DBGrid1_HeadClick can add another Order By to the same
        // selection.
        req_dbg1 = *q;
        openArticles(*q + articleSort(profile_.edition));
        DBGrid1->setVisible(true);
    });
}

// Takes the article typed, or the one picked when DBGrid1_DblClick calls it. An article that is
// missing, or marked as not stocked under the manufacturing profile, is refused and the focus goes
// back to txtref. A blank reference is let through without a message; typedMovement looks the
// article up again before posting.
void XA_stkges::txtcol_LostFocus() {
    if (refocusing()) return;
    shell::guarded([this] {
        aig_rec = 0;
        txtref->setText(txtref->Text().toUpper());
        if (txtref->Text().trimmed().isEmpty() || !Db1) return;
        auto rs = db::Recordset::open(Db1, QStringLiteral("select * from strarticle where ref_art = ? and col_art = ?"),
                                      {txtref->Text(), txtcol->Text()});
        const bool missing = rs->eof();
        if (missing || (profile_.manufacturing && rs->text("art_stk") == QLatin1String("N"))) {
            ui::MsgBox(missing ? QStringLiteral(" cette référence n'existe pas")
                               : QStringLiteral(" cette référence n'est pas une référence de stockage"));
            txtref->setText(QStringLiteral("0000000000000"));
            keepFocus(txtref);
            return;
        }
        Txtlib->setText(rs->text("lib_art"));
        txtpri->setText(rs->text("dpr_eur"));
        // Stock is stk1_art plus stk2_art less stk3_art: 100, 20 and 35 show 85.
        Label6->setCaption(QStringLiteral("Stock actuel : ") +
                           vb::Str(rs->number("stk1_art") + rs->number("stk2_art") - rs->number("stk3_art")));
        if (profile_.beverage) {
            Frame7->setVisible(true);
            for (int i = 1; i <= 10; ++i) {
                // ta1_eur to ta10_eur go into boxes 1 to 10; a null tariff leaves its box empty
                // instead of showing 0.000.
                const QVariant v = rs->value(QStringLiteral("ta%1_eur").arg(i));
                txtta[size_t(i)]->setText(v.isNull() ? QString() : vb::Format(v.toDouble(), QStringLiteral("####0.000")));
            }
            showMarginLine(QStringLiteral("   "));
        }
        // The article stays fixed for the rest of the entry; cmdAnnule_Click, which also runs
        // after a posting, unlocks both boxes.
        txtref->setEnabled(false);
        txtcol->setEnabled(false);
        // Hidden after Txtlib is set, since that raises Txtlib_Change, whose search can show the
        // list again.
        DBGrid1->setVisible(false);
        selref->setText(txtref->Text());
        selcol->setText(txtcol->Text());
        Option2[0]->setValue(true);
        // Called explicitly because the Change and Click handlers of the selection do nothing
        // while gl_ajout_stk is set.
        RefreshMovementList();
        Frame4->setVisible(false);
        txteta->setFocus();
    });
}

void XA_stkges::showMarginLine(const QString& separator) {
    const double p = data::numberIn(txtpri->Text()).value_or(0), t = data::numberIn(txtta[1]->Text()).value_or(0);
    // A price or tariff that is zero, negative or unreadable leaves the caption as it was, which
    // also keeps the divisions below away from zero. For price 4 and tariff 10 the line gives
    // margin 6, 60 % of the tariff, and coefficient 2.5.
    if (t <= 0 || p <= 0) return;
    const QString mask = QStringLiteral("##0.00");
    lblmarge->setCaption(QStringLiteral("Marge : ") + vb::Format(t - p, mask) + separator +
                         vb::Format((t - p) / t * 100, mask) + QStringLiteral(" %") + QStringLiteral("    Coeff ") +
                         vb::Format(t / p, mask));
}

void XA_stkges::txteta_LostFocus() {
    if (refocusing() || !entering()) return;
    if (!txteta->Text().isEmpty()) {
        txteta->setText(txteta->Text().toUpper());
        // The length is tested too, so a longer text is refused whatever kindFromCode makes of it.
        // An empty kind may be left here; typedMovement refuses it.
        if (!kindFromCode(txteta->Text()) || txteta->Text().trimmed().size() != 1) {
            ui::MsgBox(QStringLiteral("Taper E ou S ou I !!"));
            txteta->setText(QString());
            keepFocus(txteta);
            return;
        }
    }
    if (txteta->Text() == QLatin1String("S")) {
        txtpri->setVisible(false);
        // An exit carries no price: typedMovement sets it to zero as well, whatever this box
        // holds.
        txtpri->setText(QStringLiteral("0"));
    } else if (txteta->Text() == QLatin1String("E") || txteta->Text() == QLatin1String("I")) {
        txtpri->setVisible(true);
    }
}

void XA_stkges::txtqte_GotFocus() {
    if (const auto v = typedNumber(txtqte->Text())) txtqte->setText(vb::Format(*v, QStringLiteral("####0.00")));
    txtqte->selectAll();
}

void XA_stkges::txtqte_LostFocus() {
    if (refocusing() || !entering()) return;
    // letters typed: said, and kept as typed to be mended
    if (const QString letters = quantityNotANumber(txtqte->Text()); !letters.isEmpty()) {
        ui::MsgBox(letters);
        keepFocus(txtqte);
        return;
    }
    const auto v = typedNumber(txtqte->Text());
    if (v && *v > 0) {
        // beyond what a quantity holds: said, and kept as typed to be mended
        if (const QString beyond = quantityRefusal(txtqte->Text()); !beyond.isEmpty()) {
            ui::MsgBox(beyond);
            keepFocus(txtqte);
            return;
        }
        txtqte->setText(vb::Format(*v, QStringLiteral("####0.00")));
        return;
    }
    // Zero and negative numbers get the message; an empty box does not, but it keeps the focus all
    // the same, since a quantity is required.
    if (v) ui::MsgBox(QStringLiteral("Taper une valeur positive !!"));
    txtqte->setText(QString());
    keepFocus(txtqte);
}

void XA_stkges::txtpri_GotFocus() {
    if (const auto v = typedNumber(txtpri->Text())) txtpri->setText(vb::Format(*v, QStringLiteral("####0.000")));
    txtpri->selectAll();
}

void XA_stkges::txtpri_LostFocus() {
    if (refocusing() || !entering()) return;
    // letters typed: said, and kept as typed to be mended (the posting
    // refuses them), rather than silently made a price of 0
    if (const QString letters = priceNotANumber(txtpri->Text()); !letters.isEmpty()) {
        ui::MsgBox(letters);
        keepFocus(txtpri);
        return;
    }
    const auto v = typedNumber(txtpri->Text());
    if (!v) {
        // An empty price becomes 0 and the focus stays once; leaving again passes at the test for
        // zero below.
        txtpri->setText(QStringLiteral("0"));
        keepFocus(txtpri);
        return;
    }
    if (*v == 0) return;
    txtpri->setText(vb::Format(*v, QStringLiteral("####0.000")));
    if (profile_.beverage) showMarginLine(QStringLiteral("  "));
}

void XA_stkges::mskdatstk_LostFocus() {
    if (refocusing()) return;
    if (isMovementDate(mskdatstk->Text(), xdatjour)) return;
    ui::MsgBox(QStringLiteral("date invalide"));
    mskdatstk->setText(QString());
    keepFocus(mskdatstk);
}

// Returns from the entry to the list. Postings and deletions end here too, so it has to undo what
// txtcol_LostFocus set: the locked boxes and the selection on one article.
void XA_stkges::cmdAnnule_Click() {
    txtref->setEnabled(true);
    txtcol->setEnabled(true);
    selref->setText(QString());
    selcol->setText(QString());
    Option2[0]->setValue(true);
    RefreshMovementList();
    showListState();
    if (supplierNoteMode()) RefreshPendingNotes();
    else RefreshMovementList();
}

void XA_stkges::CmdImp_Click() {
    ui::DataGrid* g = movementGrid();
    // A hidden grid counts as having no row, so a row still current in it is not handed to the
    // browse.
    const int row = g->isVisible() ? g->Row() : -1;
    if (row < 0 || row >= g->rowCount()) {
        // No movement chosen: the browse opens on its selection frame.
        gl_ref_art.clear();
    } else {
        gl_ref_art = g->cell(row, 0);
        gl_col_art = g->cell(row, 1);
        // The article's own inventory date, as the article screens hand it.
        gl_inv_art.clear();
        if (Db1) {
            const QVariant inv = Db1->scalar(
                QStringLiteral("select inv_art from strarticle where ref_art = ? and col_art = ?"), {gl_ref_art, gl_col_art});
            if (!inv.isNull()) gl_inv_art = inv.toString();
        }
    }
    shell::openScreen(QStringLiteral("XA_stkedt"));
}

void XA_stkges::cmdquitte_Click() { ui::forms::unload(this); }
