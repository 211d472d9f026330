// Stock-movement screen: posting the movement typed and deleting the movement
// of the list. The writes themselves are in movements.cpp, one transaction
// each.
#include "stock/XA_stkges.h"
#include "shell/guarded.h"

#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "stock/stock_settings.h"

using namespace stock;

db::Database& XA_stkges::stockFiles() {
    // One connection for the postings and deletions while the screen is
    // open: its statements are made once, not at every movement.
    const bool notes = supplierNoteMode();
    if (!stockFiles_ || stockFilesNotes_ != notes || stockFilesFolder_ != gl_chemin) {
        stockFiles_.reset();
        stockFiles_ = openStockFiles(gl_chemin, notes);
        stockFilesNotes_ = notes;
        stockFilesFolder_ = gl_chemin;
    }
    return *stockFiles_;
}

void XA_stkges::cmdValide_Click() {
    // A supplier that cannot be read is reported; the movement is still checked.
    if (Combo1->isVisible()) shell::guarded([this] { Combo1_LostFocus(); });
    std::optional<Movement> m = typedMovement();
    if (!m || (profile_.multiDepot && !takeMovementDepot(*m))) return;
    postTypedMovement(*m);
}

std::optional<Movement> XA_stkges::typedMovement() {
    const auto refuse = [](const QString& message, QWidget* focus) {
        ui::MsgBox(message);
        focus->setFocus();
        return std::optional<Movement>();
    };
    const auto qty = typedNumber(txtqte->Text());
    if (!qty || *qty <= 0) return refuse(QStringLiteral(" quantité obligatoire"), txtqte);
    if (const QString beyond = quantityRefusal(txtqte->Text()); !beyond.isEmpty()) return refuse(beyond, txtqte);
    const QString kindText = txteta->Text().trimmed().toUpper();
    const auto kind = kindFromCode(kindText);
    if (!kind || kindText.size() != 1) {
        ui::MsgBox(QStringLiteral(" Etat du mouvement incorrecte"));
        txteta->setText(QString());
        txteta->setFocus();
        return std::nullopt;
    }
    if (!isMovementDate(mskdatstk->Text(), xdatjour)) return refuse(QStringLiteral("date invalide"), mskdatstk);
    // The article is looked up again as the colour box looks it up: a
    // reference typed and validated without leaving that box (or none at
    // all) would otherwise post a movement of an article the file does not hold.
    // The movement takes the reference the look-up found, in upper case.
    const QString ref = txtref->Text().toUpper();
    if (Db1) {
        auto art = db::Recordset::open(Db1, QStringLiteral("select art_stk from strarticle where ref_art = ? and col_art = ?"),
                                       {ref, txtcol->Text()});
        const bool missing = art->eof();
        if (missing || (profile_.manufacturing && art->text("art_stk") == QLatin1String("N"))) {
            ui::MsgBox(missing ? QStringLiteral(" cette référence n'existe pas")
                               : QStringLiteral(" cette référence n'est pas une référence de stockage"));
            if (txtref->isEnabled()) txtref->setFocus();
            return std::nullopt;
        }
    }
    std::optional<vb::Money> price =
        txtpri->Text().trimmed().isEmpty() ? vb::Money() : typedAmount(txtpri->Text());
    if (*kind == Kind::Exit) price = vb::Money();
    if (!price) return refuse(QStringLiteral(" prix incorrect"), txtpri);
    if (const QString beyond = *kind == Kind::Exit ? QString() : priceRefusal(txtpri->Text()); !beyond.isEmpty())
        return refuse(beyond, txtpri);

    Movement m;
    m.ref = ref;
    m.col = txtcol->Text();
    m.kind = *kind;
    m.qty = *qty;
    m.price = *price;
    m.comment = txtcom->Text();
    m.memo = txtmemo->Text();
    m.date = mskdatstk->Text();
    m.supplier = txtfou->Text();
    m.supplierName = Txtnom;
    m.waitingKey = x_cle_stk;
    return m;
}

bool XA_stkges::takeMovementDepot(Movement& m) {
    // The customer the list shows, even when its box has not been left.
    if (Combo10->isVisible()) Combo10_LostFocus();
    m.depot = Txtclt->Text();
    bool customer = true;
    for (const Depot& d : depots())
        if (Option1[size_t(d.option)]->value()) {
            m.depot = d.code;
            customer = false;
        }
    if (m.depot.isEmpty()) {
        ui::MsgBox(QStringLiteral(" client obligatoire"));
        Combo10->setFocus();
        return false;
    }
    if (customer && Db1 && !isCustomerDepot(*Db1, m.depot)) {
        ui::MsgBox(unknownCustomerDepotText(m.depot), ui::vbExclamation);
        Combo10->setFocus();
        return false;
    }
    return true;
}

void XA_stkges::postTypedMovement(const Movement& m) {
    PostingRules rules = postingRules(profile_.edition, supplierNoteMode());
    // The beverage edition's question is asked before anything is
    // written, so that no file stays locked while the user answers.
    if (profile_.beverage && m.kind == Kind::Entry && Db1 &&
        !Db1->scalar(QStringLiteral("select 1 from strarticle where ref_art = ? and col_art = ?"), {m.ref, m.col})
             .isNull())
        rules.retrocession = ui::MsgBox(QStringLiteral("Voulez-vous mettre à jour les tarifs de rétrocession et le P.A.? "),
                                        ui::vbYesNo + ui::vbQuestion) == ui::vbYes;

    ui::setMousePointer(ui::vbHourglass);
    const PostResult r = postMovement(stockFiles(), m, rules);
    ui::setMousePointer(ui::vbDefault);
    if (m.kind == Kind::Inventory && r.articleFound) ui::MsgBox(QStringLiteral("Veuillez faire un recalcul de stock"));
    if (!r.retrocessionMessage.isEmpty()) ui::MsgBox(r.retrocessionMessage);
    x_cle_stk.clear();
    cmdAnnule_Click();
}

std::optional<MovementRow> XA_stkges::currentMovement(bool& gone) const {
    gone = false;
    ui::DataGrid* g = movementGrid();
    const int row = g->Row();
    if (!movements_ || !movements_->query() || g->queryModel() != movements_ || row < 0 || row >= g->rowCount())
        return std::nullopt;
    db::PagedQuery& list = *movements_->query();
    // the row the list shows, read whole from the journal
    const qint64 rowid = list.rowid(row);
    if (rowid < 0) return std::nullopt;
    auto rs = db::Recordset::open(Db2, QStringLiteral("select * from strmvtstk where rowid = ?"), {rowid});
    gone = true;
    if (rs->eof()) return std::nullopt;   // removed meanwhile by another workstation
    // Removed meanwhile and its place taken by a movement posted since (the
    // journal gives a deleted last row's rowid and number to the next one):
    // that movement is not the one the list shows, and is not deleted.
    for (const char* field : {"ref_stk", "col_stk", "eta_stk", "qte_stk", "pri_stk", "dat_stk", "dep_stk"}) {
        const QString name = QString::fromLatin1(field);
        const int at = list.fieldIndex(name);
        if (at < 0) continue;   // not a column of this list
        const QVariant shown = list.value(row, at), stored = rs->value(name);
        if (shown.isNull() != stored.isNull() || (!shown.isNull() && shown != stored)) return std::nullopt;
    }
    gone = false;
    MovementRow m;
    m.id = rs->value(QStringLiteral("id_stk")).toLongLong();
    m.ref = rs->text("ref_stk");
    m.col = rs->text("col_stk");
    m.kind = rs->text("eta_stk");
    m.qty = rs->number("qte_stk");
    m.price = rs->money("pri_stk");
    m.date = rs->text("dat_stk");
    m.depot = rs->text("dep_stk");
    return m;
}

void XA_stkges::cmdsupprime_Click() {
    bool gone = false;
    const std::optional<MovementRow> row = currentMovement(gone);
    if (!row) {
        // An empty list: nothing to delete. A movement deleted meanwhile on
        // another workstation is said so.
        if (gone) {
            ui::MsgBox(notFoundText());
            cmdAnnule_Click();
        }
        return;
    }
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer ce mouvement ? "), ui::vbYesNo + ui::vbQuestion) ==
        ui::vbNo) {
        cmdAnnule_Click();
        return;
    }
    ui::setMousePointer(ui::vbHourglass);
    const DeleteResult r = deleteMovement(stockFiles(), *row, profile_.multiDepot);
    ui::setMousePointer(ui::vbDefault);
    switch (r.outcome) {
    case DeleteOutcome::Deleted: break;
    case DeleteOutcome::NotFound: ui::MsgBox(notFoundText()); break;
    case DeleteOutcome::Transferred: ui::MsgBox(transferredText()); break;
    case DeleteOutcome::Received: ui::MsgBox(receivedText(), ui::vbExclamation); break;
    case DeleteOutcome::InventoryUnknown: ui::MsgBox(inventoryUnknownText()); break;
    }
    cmdAnnule_Click();
}
