/*
 * Runs fixed SQL statements on the header table strfacent and the line table strfaclig, for
 * posting, maintenance and quote exchange. The posting part lists what is still open, then writes
 * accounts on the lines and a mark in fac_cpt on the header; that mark decides whether a document
 * is listed again. Header rows "ENT" are the documents, while rows "000" seed the numbering, so
 * the filter on fac_lg decides whether seeds are counted. No function here opens a transaction, so
 * those with two statements rely on the caller's to keep them together.
 */
#include "data/document_jobs.h"
#include "data/document_states.h"

namespace data {

// The filter on "ENT" leaves a numbering seed header "000" under the same number untouched.
int setHeaderMark(db::Database& d, const QString& number, const QVariant& mark) {
    return d.execute(QStringLiteral("update strfacent set fac_cpt = ? where fac_no = ? and fac_lg = 'ENT'"), {mark, number});
}

// Test and change are one statement, so the mark cannot change between them. A result of 0 means
// the header is missing or holds another mark. A Null `expected` matches nothing, because SQL
// equality with Null is not true.
int setHeaderMarkFrom(db::Database& d, const QString& number, const QVariant& mark, const QVariant& expected) {
    return d.execute(QStringLiteral("update strfacent set fac_cpt = ? where fac_no = ? and fac_lg = 'ENT' "
                                    "and fac_cpt = ?"),
                     {mark, number, expected});
}

// Null also comes back when the header exists with a Null mark, so this does not tell a missing
// document from an unmarked one.
QVariant headerMark(db::Database& d, const QString& number) {
    return d.scalar(QStringLiteral("select fac_cpt from strfacent where fac_no = ? and fac_lg = 'ENT'"), {number});
}

void setLineAccount(db::Database& d, const QString& number, const QString& line, const QVariant& account) {
    d.execute(QStringLiteral("update strfaclig set fac_cpta = ? where fac_no = ? and fac_lg = ?"), {account, number, line});
}

void setLineAccountAndStock(db::Database& d, const QString& number, const QString& line, const QVariant& account,
                            const QVariant& stockRef, const QVariant& stockColour) {
    // Values are bound in the order of the placeholders, so the new values come first and the keys
    // last, unlike in the signature.
    d.execute(QStringLiteral("update strfaclig set fac_cpta = ?, fac_refstk = ?, fac_colstk = ? "
                             "where fac_no = ? and fac_lg = ?"),
              {account, stockRef, stockColour, number, line});
}

void setTransferLinePosting(db::Database& d, const QString& number, const QString& line, const QVariant& account,
                            const QVariant& date, const QVariant& cost, const QVariant& mark) {
    // Without a cost, fac_pri is left out of the statement, so the stored price stays instead of
    // being overwritten with Null.
    if (cost.isValid())
        d.execute(QStringLiteral("update strfaclig set fac_cpta = ?, fac_dat = ?, fac_pri = ?, fac_cpt = ? "
                                 "where fac_no = ? and fac_lg = ?"),
                  {account, date, cost, mark, number, line});
    else
        d.execute(QStringLiteral("update strfaclig set fac_cpta = ?, fac_dat = ?, fac_cpt = ? "
                                 "where fac_no = ? and fac_lg = ?"),
                  {account, date, mark, number, line});
}

// Takes one bound value, the cutoff date, which is itself included. A Null mark or a Null total
// fails the comparisons; a negative total passes.
QString beverageInvoicesToPostSql() {
    return QStringLiteral("select * from strfacent where fac_datf <= ? and fac_cpt = " DOC_OPEN_SQL " and fac_ttc <> 0  and "
                          "fac_lg = 'ENT' order by fac_datf,fac_no");
}

// Repeats the conditions of beverageInvoicesToPostSql and must change with them. The inner join
// makes an invoice without lines count for nothing, so the result is false when the selected
// invoices are all empty.
bool beverageInvoicesToPostHaveLines(db::Database& d, const QString& cutoff) {
    return d.scalar(QStringLiteral("select count(*) from strfaclig l join strfacent e on e.fac_no = l.fac_no "
                                   "and e.fac_lg = 'ENT' where e.fac_datf <= ? and e.fac_cpt = " DOC_OPEN_SQL " and "
                                   "e.fac_ttc <> 0"),
                    {cutoff})
               .toInt() > 0;
}

// Both dates are included. The cursor takes over the database pointer it is given.
std::unique_ptr<db::Cursor> transferNotesToPost(db::DatabasePtr file, const QString& first, const QString& cutoff) {
    return std::make_unique<db::Cursor>(std::move(file),
                                        QStringLiteral("select fac_no, fac_datf, fac_cpt from strfacent where fac_datf>=? "
                                                       "and fac_datf <= ? and fac_cpt <> " DOC_TRANSFERRED_SQL " order by fac_datf,fac_no"),
                                        QVariantList{first, cutoff});
}

// The conditions must stay the same as in transferNotesToPost, or the count will not match the
// rows that cursor delivers.
int countTransferNotesToPost(db::Database& d, const QString& first, const QString& cutoff) {
    return d.scalar(QStringLiteral("select count(*) from strfacent where fac_datf>=? and fac_datf <= ? and "
                                   "fac_cpt <> " DOC_TRANSFERRED_SQL),
                    {first, cutoff})
        .toInt();
}

// The number is the same on all rows, so fac_lg alone decides the order.
std::unique_ptr<db::Cursor> transferNoteLines(db::DatabasePtr file, const QString& number) {
    return std::make_unique<db::Cursor>(std::move(file),
                                        QStringLiteral("select fac_lg, fac_art, fac_cok, fac_depd, fac_depa, fac_qtel from "
                                                       "strfaclig where fac_no = ? and fac_lg <> '000' order by fac_no,fac_lg"),
                                        QVariantList{number});
}

// Sorts by rowid because sorting by number would lose the order of insertion. Seed headers "000"
// are included.
std::unique_ptr<db::Cursor> headersInFileOrder(db::DatabasePtr file) {
    return std::make_unique<db::Cursor>(std::move(file), QStringLiteral("select * from strfacent order by rowid"));
}

void clearDocuments(db::Database& d) {
    d.execute(QStringLiteral("delete from strfaclig"));
    d.execute(QStringLiteral("delete from strfacent"));
}

int documentHeaderCount(db::Database& d) {
    return d.scalar(QStringLiteral("select count(*) from strfacent where fac_lg = 'ENT'")).toInt();
}

// Seeds count here but not in documentHeaderCount. Two documents with 3 line rows each, plus a
// seed header and a seed line, give 3 + 7 = 10 here and 2 there.
qint64 documentRowCount(db::Database& d) {
    return d.scalar(QStringLiteral("select (select count(*) from strfacent) + (select count(*) from strfaclig)")).toLongLong();
}

// Line "000" is the one the line queries leave out, so the seed does not show up as an article
// line.
void addNumberingSeedLine(db::Database& d) {
    d.execute(QStringLiteral("insert into strfaclig (fac_no, fac_lg) values ('000000', '000')"));
}

// The row gets "000" instead of "ENT", so documentHeaderCount and the beverage queries pass over
// it. The zero totals are written out rather than left Null. When not posted, fac_cpt is not named
// and takes the column's default.
void addNumberingSeedHeader(db::Database& d, const QString& number, bool posted) {
    if (posted)
        d.execute(QStringLiteral("insert into strfacent (fac_no, fac_lg, fac_qtl, fac_ttc, fac_ht, fac_cpt) "
                                 "values (?, '000', 0, 0, 0, " DOC_TRANSFERRED_SQL ")"),
                  {number});
    else
        d.execute(QStringLiteral("insert into strfacent (fac_no, fac_lg, fac_qtl, fac_ttc, fac_ht) values (?, '000', 0, 0, 0)"),
                  {number});
}

// coalesce makes a Null mark count as not converted; a bare <> would drop such rows. The schema
// name is put into the text because SQL cannot bind a name. The rowid identifies the header for
// removeTakenQuote.
db::RecordsetPtr unconvertedQuotesIn(db::DatabasePtr d, const QString& schema) {
    return db::Recordset::open(
        std::move(d), QStringLiteral("SELECT rowid, fac_no, fac_cde, fac_rep FROM %1.strfacent WHERE coalesce(fac_cpt, '') <> " DOC_TRANSFERRED_SQL " "
                                     "AND fac_no IS NOT NULL ORDER BY fac_no")
                          .arg(schema));
}

// The prefix main names the file's own table, as attached schemas hold a table of the same name.
db::RecordsetPtr ownQuoteAuthor(db::DatabasePtr d, const QString& number) {
    return db::Recordset::open(
        std::move(d), QStringLiteral("SELECT fac_cpt, fac_cde, fac_rep FROM main.strfacent WHERE fac_no = ? LIMIT 1"), {number});
}

void removeTakenQuote(db::Database& d, const QString& schema, const QString& number, qint64 headerRow) {
    d.execute(QStringLiteral("DELETE FROM %1.strfaclig WHERE fac_no = ?").arg(schema), {number});
    // Deletes by rowid, so another header under the same number stays.
    d.execute(QStringLiteral("DELETE FROM %1.strfacent WHERE rowid = ?").arg(schema), {headerRow});
}

// Builds one NOT EXISTS test per schema and joins them with AND, so a header found in a single
// schema is already not missing. If main holds 1, 2 and 3, one schema 1 and another 2, the result
// is 1.
int headersMissingFrom(db::Database& d, const QStringList& schemas) {
    QStringList known;
    for (const QString& alias : schemas)
        known << QStringLiteral("NOT EXISTS (SELECT 1 FROM %1.strfacent t WHERE t.fac_no = s.fac_no)").arg(alias);
    QString sql = QStringLiteral("SELECT count(*) FROM main.strfacent s");
    // An empty list leaves the WHERE out, as there would be no condition to follow it; every
    // header of the file is then counted.
    if (!known.isEmpty()) sql += QStringLiteral(" WHERE ") + known.join(QStringLiteral(" AND "));
    return d.scalar(sql).toInt();
}

} // namespace data
