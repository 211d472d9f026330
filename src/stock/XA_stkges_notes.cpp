// Stock-movement screen, beverage edition: the supplier delivery-note lines
// waiting in frs_stock.mdb, the tie of a supplier reference to an own
// article, the print of the selection and its validation in bulk.
#include "stock/XA_stkges.h"
#include "shell/guarded.h"

#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"
#include "stock/stock_grids.h"
#include "stock/stock_prints.h"

using namespace stock;

// Turns supplier delivery-note lines waiting in Db4 into stock movements, one at a time or in
// bulk. The filter built here selects the lines; a double-click copies one into the x_ members and
// either opens the entry at once, when the line already has an own article, or first opens the
// search that ties one to the supplier reference. x_aig_bl steers that search: N silences the
// boxes, O searches by the text typed, X looks up the reference picked. Printing and bulk
// validation use shownPending_, the filter of the list on screen, not the boxes.
PendingFilter XA_stkges::pendingFilter() const {
    PendingFilter f;
    f.supplier = selcode->Text();
    f.note = selbl->Text();
    f.month = selmm->Text();
    f.family = selfam->Text();
    f.subFamily = selsfam->Text();
    f.subSubFamily = selssfam->Text();
    f.state = QStringLiteral("E");
    return f;
}

void XA_stkges::showPending() { fillGrid(DBGrid10, Rs8.get(), pendingColumns(false)); }

void XA_stkges::RefreshPendingNotes() {
    if (!Db4) return;
    shownPending_ = pendingFilter();
    req_bl = pendingSelection(shownPending_);
    const SqlText q = req_bl + pendingSort();
    Rs8 = db::Recordset::open(Db4, q.sql, q.params);
    showPending();
    DBGrid10->setVisible(true);
    Frame5->setVisible(true);
}

void XA_stkges::selcode_LostFocus() {
    selcode->setText(supplierCodeText(selcode->Text()));
    RefreshPendingNotes();
}
void XA_stkges::selbl_LostFocus() { RefreshPendingNotes(); }
void XA_stkges::selmm_LostFocus() {
    const auto month = monthText(selmm->Text());
    if (!month) {
        // A refused month empties the box but reloads nothing: the list and shownPending_ keep the
        // last filter.
        selmm->setText(QString());
        return;
    }
    selmm->setText(*month);
    RefreshPendingNotes();
}
void XA_stkges::selfam_LostFocus() { RefreshPendingNotes(); }
void XA_stkges::selsfam_LostFocus() { RefreshPendingNotes(); }
void XA_stkges::selssfam_LostFocus() { RefreshPendingNotes(); }

void XA_stkges::DBGrid10_HeadClick(int col) {
    const QString field = pendingSortField(col);
    if (!Db4 || field.isEmpty() || req_bl.sql.isEmpty()) return;
    const SqlText q = req_bl + (QStringLiteral(" Order By ") + field);
    // Rs8 and the grid must keep the same order: DBGrid10_DblClick takes the row number as the
    // position in Rs8.
    Rs8 = db::Recordset::open(Db4, q.sql, q.params);
    showPending();
}

void XA_stkges::DBGrid10_DblClick() {
    const int row = DBGrid10->Row();
    if (!Db4 || !Rs8 || row < 0 || row >= Rs8->recordCount() || row >= DBGrid10->rowCount()) return;
    Rs8->setAbsolutePosition(row);
    // Copied before the query below replaces Rs8 with this one line; the later steps read these
    // members.
    x_fou_stk = Rs8->text("fou_stk");
    x_nom_stk = Rs8->text("nom_stk");
    x_dat_stk = Rs8->text("dat_stk");
    x_tri_stk = Rs8->text("tri_stk");
    x_frs_ref = Rs8->text("frs_ref");
    x_qte_stk = Rs8->text("qte_stk");
    x_liv_stk = Rs8->text("pri_stk");
    x_ref_stk = Rs8->text("ref_stk");
    x_cle_stk = Rs8->text("cle_stk");
    Rs8 = db::Recordset::open(Db4, QStringLiteral("Select * from strmvtstk where cle_stk = ?"), {x_cle_stk});
    showPending();
    DBGrid10->setVisible(false);
    DBGrid10->setVisible(true);
    if (!x_ref_stk.trimmed().isEmpty()) {
        // Set before Txtart is filled, so that Txtart_Change does not start a search.
        x_aig_bl = QStringLiteral("N");
        Txtart->setText(x_ref_stk);
        x_qte_stk = x_liv_stk;
        ShowPendingMovement();
        return;
    }
    Txtart->setText(QString());
    txtlibart->setText(QString());
    RefreshArticleList();
    Frame6->setVisible(true);
    x_aig_bl = QStringLiteral("O");
    Txtart->setFocus();
}

void XA_stkges::Txtart_Change() {
    if (x_aig_bl == QLatin1String("N")) return;
    shell::guarded([this] {
        // Emptying one box empties the other. The nested Change finds this box already empty, so
        // the two handlers do not call each other endlessly.
        if (Txtart->Text().isEmpty() && !txtlibart->Text().isEmpty()) txtlibart->setText(QString());
        SearchOwnArticles();
    });
}

void XA_stkges::txtlibart_Change() {
    if (x_aig_bl == QLatin1String("N")) return;
    shell::guarded([this] {
        if (txtlibart->Text().isEmpty() && !Txtart->Text().isEmpty()) Txtart->setText(QString());
        SearchOwnArticles();
    });
}

void XA_stkges::SearchOwnArticles() {
    if (!Db1) return;
    // val_esb is ta11_art when esb_art is U, otherwise 0, and at 0 x_qte_stk keeps its value. The
    // quantity is computed from Rs8 each time, so running this twice for one line does not convert
    // it twice. Rs1 must hold a row, which both callers check.
    auto pickedQuantity = [this] {
        Rs1->moveLast();
        val_esb = Rs1->text("esb_art") == QLatin1String("U") ? Rs1->number("ta11_art") : 0;
        if (val_esb > 0 && Rs8 && !Rs8->eof() && !Rs8->bof())
            x_qte_stk = vb::Str(deliveredQuantity(Rs8->number("qte_stk"), val_esb));
    };
    if (x_aig_bl != QLatin1String("X")) {
        const SqlText q = ownArticleSelection(Txtart->Text(), txtlibart->Text()) + QStringLiteral(" Order by ref_art");
        gl_req_sql = q.display();
        Rs1 = db::Recordset::open(Db1, q.sql, q.params);
        fillGrid(DBGrid3, Rs1.get(), ownArticleColumns());
        // A single match is taken as if double-clicked. DBGrid3_DblClick switches to X before it
        // fills Txtart, so the search this raises goes to the exact branch below and does not pick
        // again.
        if (Rs1->recordCount() == 1) {
            pickedQuantity();
            DBGrid3_DblClick();
        }
        return;
    }
    const SqlText q{QStringLiteral("Select * from strarticle where ref_art = ? Order by ref_art"), {Txtart->Text()}};
    gl_req_sql = q.display();
    Rs1 = db::Recordset::open(Db1, q.sql, q.params);
    fillGrid(DBGrid3, Rs1.get(), ownArticleColumns());
    if (Rs1->recordCount() > 0) pickedQuantity();
}

void XA_stkges::DBGrid3_DblClick() {
    const int row = DBGrid3->Row();
    if (row < 0 || row >= DBGrid3->rowCount()) return;   // an empty list
    x_aig_bl = QStringLiteral("X");
    // Both cells are read before the boxes are set, because setting Txtart refills DBGrid3.
    const QString ref = DBGrid3->cell(row, 0), lib = DBGrid3->cell(row, 2);
    Txtart->setText(ref);
    txtlibart->setText(lib);
    cmdval_ref_zen->setFocus();
}

void XA_stkges::cmdval_ref_zen_Click() {
    if (Txtart->Text().trimmed().isEmpty() || (x_cle_stk.isEmpty() && x_frs_ref.isEmpty())) {
        ui::MsgBox(QStringLiteral(" cette référence n'existe pas"));
        return;
    }
    tieSupplierReference(gl_chemin, x_frs_ref, Txtart->Text(), txtlibart->Text(), val_esb);
    ShowPendingMovement();
}

// Opens the entry already filled from the waiting line, with kind E and colour 000. x_cle_stk
// stays set, so that typedMovement hands the key on as waitingKey; postTypedMovement clears it
// afterwards.
void XA_stkges::ShowPendingMovement() {
    for (QWidget* w : std::initializer_list<QWidget*>{Frame6, Frame5, DBGrid2, DBGrid4, DBGrid6}) w->setVisible(false);
    if (Db4) Rs8 = db::Recordset::open(Db4, QStringLiteral("Select * from strmvtstk where cle_stk = ?"), {x_cle_stk});
    txtref->setText(Txtart->Text());
    txtcol->setText(QStringLiteral("000"));
    Txtlib->setText(QString());
    RefreshArticleList();
    txteta->setText(QStringLiteral("E"));
    txtqte->setText(x_qte_stk);
    txtpri->setVisible(true);
    txtpri->setText(QString());
    mskdatstk->setText(x_dat_stk);
    Txtdat->setText(x_tri_stk);
    txtfou->setText(x_fou_stk);
    Txtnom = x_nom_stk;
    txtcom->setText((Rs8 && !Rs8->eof()) ? Rs8->text("com_stk") : QString());
    txtmemo->setText(QString());
    Label6->setCaption(QStringLiteral("Stock actuel : "));
    for (QWidget* w : std::initializer_list<QWidget*>{Combo10, Frame1, Frame2, Combo1}) w->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame3, Frame4, Frame7}) w->setVisible(true);
    setCaption(QStringLiteral("Fournisseur : ") + x_fou_stk + QStringLiteral(" -- ") + x_nom_stk);
    // Set before DBGrid1_DblClick, which fills the selection: without the flag each box set would
    // reload the movement list.
    gl_ajout_stk = vbTrue;
    gl_modif_stk = vbFalse;
    ui::setMousePointer(ui::vbDefault);
    // Runs the article look-up as a pick would, on the current row of the list refreshed above;
    // with no current row it does nothing, and the label and price stay empty.
    DBGrid1_DblClick();
}

// ---------------------------------------------------------------- print

void XA_stkges::cmdimp_stk_Click() {
    // Carried out of the guarded step, so that a cancelled dialog ends the method before printing
    // starts.
    bool cancelled = false;
    shell::guarded([this, &cancelled] {
        if (!Db4 || !Db1) return;
        const SqlText q = pendingSelection(shownPending_) + pendingPrintSort();
        Rs8 = db::Recordset::open(Db4, q.sql, q.params);
        showPending();
        if (ShowPrinterDialog(this, 0) == cdlCancel) {
            print::Printer().killDoc();
            print::Printer().setOrientation(QPageLayout::Portrait);
            cancelled = true;
        }
    });
    if (cancelled || !Rs8 || !Db1) return;
    print::PrintSurface& p = print::Printer();
    // Has its own handler: a failure must also close the print job and put the page back to
    // portrait. The screen is closed after a successful print and stays open after an error.
    try {
        printPendingRows(p, *Rs8, Db1);
        p.endDoc();
        ui::forms::unload(this);
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
        p.endDoc();
        p.setOrientation(QPageLayout::Portrait);
    }
}

// ---------------------------------------------------------------- bulk validation

void XA_stkges::cmdvalsup_Click() {
    if (ui::MsgBox(bulkQuestion(), ui::vbYesNo + ui::vbQuestion) == ui::vbNo) return;
    shell::guarded([this] {
        if (!Db4) return;
        ui::setMousePointer(ui::vbHourglass);
        // What the list shows, which the question names.
        req_bl = pendingSelection(shownPending_);
        const SqlText q = req_bl + pendingSort();
        Rs8 = db::Recordset::open(Db4, q.sql, q.params);
        showPending();
        if (Rs8->recordCount() == 0) {
            ui::MsgBox(nothingToValidate());
            ui::setMousePointer(ui::vbDefault);
            return;
        }
        // Gets the filter, not the rows read above; those serve to show the list and to stop when
        // it is empty.
        const BulkResult r = validatePending(gl_chemin, shownPending_);
        ui::setMousePointer(ui::vbDefault);
        if (!r.refused.isEmpty()) ui::MsgBox(bulkRefusedText(r.refused));
        RefreshPendingNotes();
    });
}
