#include "documents/core/doc_delete.h"
#include "documents/core/doc_header.h"

#include "documents/core/doc_lines.h"
#include "platform/db/cursor.h"

namespace documents {

DeletionMode deletionMode(Kind k) {
    switch (k) {
    case Kind::FAH: return DeletionMode::None;
    case Kind::CSG:
    case Kind::FAC:
    case Kind::BLV: return DeletionMode::Lines;
    default: return DeletionMode::Whole;
    }
}

bool deletionRefused(const QString& facCpt) { return isTransferredMark(facCpt); }

QString deletionQuestion(Kind k, const QString& number) {
    if (deletionMode(k) == DeletionMode::Lines)
        return QStringLiteral("Etes-vous sûr de vouloir supprimer ce Document n° ") + number + QStringLiteral(" ? ");
    return QStringLiteral("Etes-vous sûr de vouloir supprimer cette proforma ? ");
}

namespace {
// The header fields a document's print writes from its lines.
const QStringList& printedTotals() {
    static const QStringList f{"fac_ttc", "fac_ht",  "fac_tv1", "fac_tv2",   "fac_tv3",   "fac_tvp", "fac_mes",
                               "fac_par", "fac_ffa", "fac_acc", "fac_consig", "fac_decons", "fac_tvmaj"};
    return f;
}
} // namespace

DeletionOutcome deleteDocument(const FacgesProfile& p, Kind k, const QString& dataFolder, const QString& docFile,
                               const QString& number, const QString& standardOrdersFolder) {
    const DeletionMode mode = deletionMode(k);
    if (mode == DeletionMode::None) return DeletionOutcome::NotFound;
    const std::unique_ptr<data::WriteSession> s = openLineSession(p, dataFolder, docFile, standardOrdersFolder);
    db::Database& d = **s;
    const QString docs = data::WriteSession::alias(docFile);
    db::Transaction tx(d);
    const QVariant state =
        d.scalar(QStringLiteral("select coalesce(fac_cpt, '') from %1.strfacent where fac_no = ?").arg(docs), {number});
    if (!state.isValid()) return DeletionOutcome::NotFound;
    if (deletionRefused(state.toString())) return DeletionOutcome::Refused;
    // Line by line, what each line booked goes back.
    db::RecordsetPtr lines = db::Recordset::open(
        s->database(),
        QStringLiteral("select * from %1.strfaclig where fac_no = ? and fac_lg <> '000' order by fac_lg").arg(docs),
        {number});
    for (; !lines->eof(); lines->moveNext()) giveBackLine(p, d, k, data::lineOf(*lines));
    const bool whole = mode == DeletionMode::Whole || (k == Kind::BLV && p.deliveryNotesRemovedWhole);
    if (whole) {
        d.execute(QStringLiteral("delete from %1.strfaclig where fac_no = ?").arg(docs), {number});
        d.execute(QStringLiteral("delete from %1.strfacent where fac_no = ?").arg(docs), {number});
    } else {
        d.execute(QStringLiteral("delete from %1.strfaclig where fac_no = ? and fac_lg <> '000'").arg(docs), {number});
        // The header stays for its number; the totals its print wrote go, as
        // a print of no lines would write them: a cancelled invoice asks
        // nothing on the customer's statement and is not posted.
        QStringList zeroed;
        db::Cursor c(s->database(), QStringLiteral("select name from pragma_table_info('strfacent', ?)"), {docs});
        while (c.next())
            if (printedTotals().contains(c.text(0), Qt::CaseInsensitive)) zeroed << c.text(0) + QStringLiteral(" = 0");
        if (!zeroed.isEmpty())
            d.execute(QStringLiteral("update %1.strfacent set %2 where fac_no = ?").arg(docs, zeroed.join(QStringLiteral(", "))),
                      {number});
    }
    // The document's bill of exchange still to print goes with its lines, so
    // that no bill is printed or remitted for what was cancelled. A bill
    // printed on paper or remitted to the bank stays as it is. Supplier
    // document files hold no bills.
    if (d.tableExists(QStringLiteral("strtraite"), docs))
        d.execute(QStringLiteral("delete from %1.strtraite where trt_fact = ? and coalesce(trt_edit, '') not in ('O', 'X') "
                                 "and coalesce(trt_cpt, '') <> 'A'")
                      .arg(docs),
                  {number});
    tx.commit();
    return DeletionOutcome::Deleted;
}

} // namespace documents
