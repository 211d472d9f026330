/*
 * Carries out a document deletion in one pass: the kind picks a mode, the profile says whether
 * stock is given back, and one transaction covers the check of the header, the stock movements and
 * the deletes. The giving back reads the document's own lines, so it has to run before they are
 * deleted. The stock tables are reached through the "zen" attachment, which is in place for the
 * whole transaction.
 */
#include "documents/doc_delete.h"

#include "documents/doc_lines.h"
#include "stock/counters.h"

namespace documents {

// The default takes in CDE, DEV and also Other, so a kind added later is deleted whole unless it
// gets its own case.
DeletionMode deletionMode(Kind k) {
    switch (k) {
    case Kind::FAH: return DeletionMode::None;
    case Kind::CSG:
    case Kind::FAC:
    case Kind::BLV: return DeletionMode::Lines;
    default: return DeletionMode::Whole;
    }
}

bool deletionRefused(const QString& facCpt) { return facCpt == QLatin1String("T") || facCpt == QLatin1String("F"); }

QString deletionQuestion(Kind k, const QString& number) {
    if (deletionMode(k) == DeletionMode::Lines)
        return QStringLiteral("Etes-vous sûr de vouloir supprimer ce Document n° ") + number + QStringLiteral(" ? ");
    return QStringLiteral("Etes-vous sûr de vouloir supprimer cette proforma ? ");
}

namespace {

// Gives the quantities of the document's lines (but "000") back.
void giveBack(db::Database& d, const GiveBack& g, const QString& number) {
    db::RecordsetPtr lines = db::Recordset::open(
        d.shared_from_this(),
        QStringLiteral("select fac_qtel, fac_art, fac_cok, fac_refstk, fac_colstk, fac_dep from strfaclig "
                       "where fac_no = ? and fac_lg <> '000' order by fac_lg"),
        {number});
    // Only "enc_art" leads to the customer order counter; whatever other name the profile gives
    // counts as exits.
    const stock::Counter counter =
        g.counter == QLatin1String("enc_art") ? stock::Counter::CustomerOrders : stock::Counter::Exits;
    for (; !lines->eof(); lines->moveNext()) {
        // A line without a quantity is left out of both the article counter and the depot stock.
        if (lines->value(0).isNull()) continue;
        const double q = lines->numberAt(0);
        const QString ref = lines->textAt(g.byStockReference ? 3 : 1);
        const QString col = lines->textAt(g.byStockReference ? 4 : 2);
        // The sign is turned round: a line of 3 adds -3 to the counter, and a line of -2 adds 2.
        if (q != 0) stock::addToArticleCounter(d, {ref, col}, counter, -q, QStringLiteral("zen"));
        if (g.depotStock) {
            // The depot stock goes by the stock reference and colour columns even when the counter
            // above goes by the article.
            const QString sref = lines->textAt(3), scol = lines->textAt(4);
            if (!isTextLine(sref, scol))
                stock::addToDepot(d, {sref, scol}, lines->textAt(5), stock::Kind::Exit, -q,
                                  stock::DepotRow::CreateMissing, QStringLiteral("zen"));
        }
    }
}

} // namespace

DeletionOutcome deleteDocument(const FacgesProfile& p, Kind k, const QString& docFile, const QString& zendaroFile,
                               const QString& number) {
    const DeletionMode mode = deletionMode(k);
    if (mode == DeletionMode::None) return DeletionOutcome::NotFound;
    db::DatabasePtr d = db::Database::open(docFile);
    const GiveBack g = mode == DeletionMode::Lines ? p.giveBack(k) : GiveBack{};
    if (g.applies) d->attach(zendaroFile, QStringLiteral("zen"));
    DeletionOutcome outcome = DeletionOutcome::Deleted;
    {
        // The inner block ends the transaction's life before "zen" is detached below.
        db::Transaction tx(*d);
        db::RecordsetPtr header =
            db::Recordset::open(d, QStringLiteral("select fac_cpt from strfacent where fac_no = ?"), {number});
        if (header->eof()) {
            outcome = DeletionOutcome::NotFound;
        } else if (deletionRefused(header->textAt(0))) {
            outcome = DeletionOutcome::Refused;
        } else if (mode == DeletionMode::Whole) {
            d->execute(QStringLiteral("delete from strfacent where fac_no = ?"), {number});
            d->execute(QStringLiteral("delete from strfaclig where fac_no = ?"), {number});
        } else {
            if (g.applies) giveBack(*d, g, number);
            d->execute(QStringLiteral("delete from strfaclig where fac_no = ? and fac_lg <> '000'"), {number});
            if (k == Kind::BLV && p.deliveryNotesRemovedWhole) {
                d->execute(QStringLiteral("delete from strfaclig where fac_no = ?"), {number});
                d->execute(QStringLiteral("delete from strfacent where fac_no = ?"), {number});
            }
        }
        // Also reached when the document was not found or was refused; nothing has been written
        // then.
        tx.commit();
    }
    if (g.applies) d->detach(QStringLiteral("zen"));
    return outcome;
}

} // namespace documents
