/*
 * Looks up, lists and edits documents by number, customer, article or vehicle registration, over
 * the header table strfacent and the line table strfaclig. Small lookups return values, while
 * longer lists come back as a recordset or cursor for the caller to walk. Line "000" is not an
 * article line, and the queries differ in whether they leave it out, so check that filter before
 * swapping one for another. The functions that carry changes across files need a session with the
 * sales and archive files attached under the schema names used in the SQL.
 */
#include "data/document_queries.h"

#include "platform/db/firstrow.h"

namespace data {

// shared_from_this gives the recordset its own hold on the database, so `d` must already be owned
// by a shared pointer. Newest means the highest number; within a document the lines run upwards.
db::RecordsetPtr customerLinesNewestFirst(db::Database& d, const QString& customer) {
    return db::Recordset::open(d.shared_from_this(),
                               QStringLiteral("Select * from strfaclig where fac_cde = ? and fac_lg <> '000'"
                                              " order by fac_no DESC,fac_lg ASC"),
                               {customer});
}

db::RecordsetPtr registrationLinesNewestFirst(db::Database& d, const QString& registration) {
    return db::Recordset::open(d.shared_from_this(),
                               QStringLiteral("Select * from strfaclig where fac_imm = ? and fac_lg <> '000' "
                                              "order by fac_no DESC, fac_lg"),
                               {registration});
}

// Counts line "000" too. A file holding just the seed from addNumberingSeedLine gives 1 here,
// while hasDocumentLines gives false.
qint64 documentLineCount(db::Database& d) {
    return d.scalar(QStringLiteral("select count(*) from strfaclig")).toLongLong();
}

bool hasDocumentLines(db::Database& d) {
    return d.scalar(QStringLiteral("select count(*) from strfaclig where fac_lg <> '000'")).toLongLong() != 0;
}

// Fetches one number at most instead of counting the matches; a Null result means there is no row
// at or above `first`.
bool hasDocumentFrom(db::Database& d, const QString& first) {
    return !d.scalar(QStringLiteral("select fac_no from strfacent where fac_no >= ? order by fac_no limit 1"), {first})
                .isNull();
}

// Updates the customer's lines in the sales file, then those in the archive, and returns the sum
// of both counts.
int setInvoiceLineCustomerFamilies(db::Database& session, const QString& customer, const QString& family,
                                   const QString& subFamily, const QString& archivedAfter) {
    int n = session.execute(QStringLiteral("update vente.strfaclig set fac_cfm = ?, fac_csf = ? where fac_cde = ?"),
                            {family, subFamily, customer});
    // The archive is changed only above `archivedAfter`, that number excluded: with "050000",
    // lines of 050000 keep their families and those of 050001 change.
    n += session.execute(
        QStringLiteral("update historic.strfaclig set fac_cfm = ?, fac_csf = ? where fac_cde = ? and fac_no > ?"),
        {family, subFamily, customer, archivedAfter});
    return n;
}

// Works as setInvoiceLineCustomerFamilies does, but matches the article reference and sets three
// family levels. The same archive limit applies, so older archived lines keep their families.
int setInvoiceLineArticleFamilies(db::Database& session, const QString& ref, const QString& family,
                                  const QString& subFamily, const QString& subSubFamily, const QString& archivedAfter) {
    int n = session.execute(
        QStringLiteral("update vente.strfaclig set fac_fam = ?, fac_sfam = ?, fac_ssfam = ? where fac_art = ?"),
        {family, subFamily, subSubFamily, ref});
    n += session.execute(QStringLiteral("update historic.strfaclig set fac_fam = ?, fac_sfam = ?, fac_ssfam = ? "
                                        "where fac_art = ? and fac_no > ?"),
                         {family, subFamily, subSubFamily, ref, archivedAfter});
    return n;
}

// Only describes the series and runs no query. The callback is moved in, to be stored without a
// copy.
db::NumberSeries documentNumberSeries(const QString& above, const QString& below,
                                      std::function<std::optional<QString>(const QString& highest)> next,
                                      const QString& table) {
    return db::NumberSeries{table, QStringLiteral("fac_no"), above, below, std::move(next)};
}

// The limit is excluded and an empty one means no limit. With 000010, 000020 and 900001 stored, a
// limit of "900000" gives "000020". max() over no rows yields Null, returned as an empty text.
QString highestDocumentNumber(db::Database& d, const QString& below) {
    const QVariant highest =
        below.isEmpty() ? d.scalar(QStringLiteral("select max(fac_no) from strfacent"))
                        : d.scalar(QStringLiteral("select max(fac_no) from strfacent where fac_no < ?"), {below});
    return highest.isNull() ? QString() : highest.toString();
}

// There is no filter on fac_lg, so a number held only by a seed header also counts as existing.
bool documentExists(db::Database& d, const QString& number) {
    return d.scalar(QStringLiteral("select count(*) from strfacent where fac_no = ?"), {number}).toInt() != 0;
}

int highestLineNumber(db::Database& d, const QString& number) {
    const QVariant last = d.scalar(
        QStringLiteral("select max(cast(fac_lg as integer)) from strfaclig where fac_no = ? and fac_lg <> '000'"),
        {number});
    return last.isNull() ? 0 : last.toInt();
}

bool documentHasLine(db::Database& d, const QString& number, const QString& line) {
    return d.scalar(QStringLiteral("select count(*) from strfaclig where fac_no = ? and fac_lg = ?"), {number, line})
               .toInt() > 0;
}

// No value means there is no such header; a header with Null columns gives empty texts instead.
// The column order in the select must follow the member order of HeaderMarks, since the values are
// placed by position.
std::optional<HeaderMarks> headerMarks(db::Database& d, const QString& number) {
    const auto row =
        db::firstRow(d, QStringLiteral("select fac_cpt, fac_depd, fac_depa from strfacent where fac_no = ?"), {number});
    if (!row) return std::nullopt;
    return HeaderMarks{(*row)[0].toString(), (*row)[1].toString(), (*row)[2].toString()};
}

// The header and the numbers of the other lines are left as they are, so a gap can remain.
void deleteDocumentLine(db::Database& d, const QString& number, const QString& line) {
    d.execute(QStringLiteral("delete from strfaclig where fac_no = ? and fac_lg = ?"), {number, line});
}

// Removes rows of any fac_lg under the number, "000" included. These are two statements, so the
// caller needs a transaction if they must succeed or fail together.
void deleteDocumentRows(db::Database& d, const QString& number) {
    d.execute(QStringLiteral("delete from strfaclig where fac_no = ?"), {number});
    d.execute(QStringLiteral("delete from strfacent where fac_no = ?"), {number});
}

QString documentHeaderTable() { return QString::fromLatin1(kDocumentHeaderTable); }
QString documentLineTable() { return QString::fromLatin1(kDocumentLineTable); }

// A number can have more than one header row; digits sort before letters, so "000" comes ahead of
// "ENT".
db::RecordsetPtr documentHeaderRows(db::DatabasePtr file, const QString& number) {
    return db::Recordset::open(file, QStringLiteral("select * from strfacent where fac_no = ? order by fac_lg"), {number});
}

// Writes several header columns in one update. Names go into the SQL as they are, so they must be
// real column names; values are bound. At least one field is required, as SQL has no empty set
// list. Fields fac_nom and fac_cde give "set fac_nom = ?, fac_cde = ? where fac_no = ?".
void setDocumentHeaderFields(db::Database& d, const QString& number,
                             const std::vector<std::pair<QString, QVariant>>& fields) {
    QString sql = QStringLiteral("update strfacent set ");
    QVariantList params;
    bool first = true;
    for (const auto& [field, value] : fields) {
        if (!first) sql += QStringLiteral(", ");
        first = false;
        sql += field + QStringLiteral(" = ?");
        params << value;
    }
    sql += QStringLiteral(" where fac_no = ?");
    // Goes in last because its placeholder is the last one; the values before it follow the order
    // of the fields.
    params << number;
    d.execute(sql, params);
}

namespace {
// Shared by the two functions below, which differ only in the comparison operator passed as
// `condition`. That text becomes part of the SQL and must be an operator.
std::optional<QString> lowestNumber(db::Database& d, const QString& condition, const QString& number,
                                    const QString& customer) {
    QString sql = QStringLiteral("select min(fac_no) from strfacent where fac_no ") + condition + QStringLiteral(" ?");
    QVariantList params{number};
    // An empty customer means no restriction, so the placeholder and its value are added together
    // or not at all.
    if (!customer.isEmpty()) {
        sql += QStringLiteral(" and fac_cde = ?");
        params << customer;
    }
    const QVariant v = d.scalar(sql, params);
    // min() returns a row even when nothing matches, holding Null; this turns it into no value.
    if (v.isNull()) return std::nullopt;
    return v.toString();
}
} // namespace

// Starts a walk through the numbers that firstDocumentAfter continues. With 000003 and 000005
// stored, starting from "000003" gives 000003, the next step 000005, and the step after that no
// value.
std::optional<QString> firstDocumentFrom(db::Database& d, const QString& from, const QString& customer) {
    return lowestNumber(d, QStringLiteral(">="), from, customer);
}

// The strict comparison moves the walk on; with >= it would return the same number again.
std::optional<QString> firstDocumentAfter(db::Database& d, const QString& number, const QString& customer) {
    return lowestNumber(d, QStringLiteral(">"), number, customer);
}

// Both ends of the number range are included. The number is the second sort key, which gives
// customers of the same name a fixed order.
std::unique_ptr<db::Cursor> documentHeadersByName(db::DatabasePtr file, const QString& first, const QString& last,
                                                  const QString& customer) {
    QString sql = QStringLiteral("select fac_no, fac_cde, fac_fdat from strfacent where fac_no >= ? and fac_no <= ? "
                                 "and fac_lg = 'ENT'");
    QVariantList params{first, last};
    if (!customer.isEmpty()) {
        sql += QStringLiteral(" and fac_cde = ?");
        params << customer;
    }
    sql += QStringLiteral(" order by fac_nom, fac_no");
    return std::make_unique<db::Cursor>(std::move(file), sql, params);
}

QStringList supplierOrderAddress(db::DatabasePtr file, const QString& number) {
    db::Cursor c(std::move(file),
                 QStringLiteral("select fac_cd1, fac_cd2, fac_cd3, fac_cd4, fac_cd5 from strfacent where fac_no = ?"), {number});
    QStringList rows;
    // Missing rows are filled up with empty texts, so the list has five entries even for an
    // unknown order and can be indexed without a check.
    if (c.next())
        for (int i = 0; i < 5; ++i) rows << c.text(i);
    while (rows.size() < 5) rows << QString();
    return rows;
}

std::unique_ptr<db::Cursor> supplierOrderLines(db::DatabasePtr file, const QString& number) {
    return std::make_unique<db::Cursor>(
        std::move(file),
        QStringLiteral("select fac_art, fac_cok, fac_lib, fac_libs, fac_qte, fac_cd, fac_pal, fac_cou, fac_typ, fac_con, "
                       "fac_cdt, fac_qtec, fac_qtel, fac_qter from strfaclig where fac_no = ? and fac_lg <> '000' "
                       "order by fac_lg"),
        QVariantList{number});
}

// Asks the header first and falls back to the lines when the header names neither depot. The line
// query takes the first line with a departure depot, treating Null like an empty text.
std::pair<QString, QString> transferNoteDepots(db::DatabasePtr file, const QString& number) {
    for (const char* sql : {"select fac_depd, fac_depa from strfacent where fac_no = ?",
                            "select fac_depd, fac_depa from strfaclig where fac_no = ? and fac_lg <> '000' "
                            "and coalesce(fac_depd, '') <> '' order by fac_lg limit 1"}) {
        // The pointer is copied, not moved, because the second pass needs it again.
        db::Cursor c(file, QString::fromLatin1(sql), {number});
        // One depot is enough to stop: a header with only the arrival depot is returned as it is,
        // without looking at the lines.
        if (c.next() && !(c.text(0).isEmpty() && c.text(1).isEmpty())) return {c.text(0), c.text(1)};
    }
    return {};
}

db::RecordsetPtr documentLineGrid(db::DatabasePtr file, const QString& number) {
    return db::Recordset::open(
        std::move(file),
        QStringLiteral("select fac_lg, fac_art, fac_cok, fac_lib, fac_qtel, fac_remx, fac_pv, fac_ht, fac_tva, fac_pa, "
                       "fac_nbre, fac_uni from strfaclig where fac_no = ? and fac_lg <> '000' order by fac_lg"),
        {number});
}

// Returns the line number as stored, leading zeros included, or Null when there is no entered
// line. The sort is on the stored value, not on an integer as in highestLineNumber.
QVariant lastEnteredLine(db::Database& d, const QString& number) {
    return d.scalar(QStringLiteral("select fac_lg from strfaclig where fac_no = ? and "
                                   "fac_lg <> '000' and fac_lg <> '999' order by fac_lg desc limit 1"),
                    {number});
}

db::RecordsetPtr documentHeaderRecordset(db::DatabasePtr file, const QString& number) {
    return db::Recordset::open(std::move(file), QStringLiteral("Select * from strfacent where fac_no = ?"), {number});
}

// Reads all columns of the lines, where documentLineGrid picks twelve in a fixed order.
db::RecordsetPtr documentLinesRecordset(db::DatabasePtr file, const QString& number) {
    return db::Recordset::open(std::move(file),
                               QStringLiteral("Select * from strfaclig WHERE fac_no = ? and fac_lg <> '000' ORDER BY fac_lg"),
                               {number});
}

// `field` is joined into the SQL because a column name cannot be bound, so it must be a name the
// table has. No value means no header, an empty text an empty column.
std::optional<QString> headerFieldText(db::Database& d, const QString& number, const QString& field) {
    const auto row = db::firstRow(d, QStringLiteral("select ") + field + QStringLiteral(" from strfacent where fac_no = ?"),
                                  {number});
    if (!row) return std::nullopt;
    return (*row)[0].toString();
}

// Lines change in fac_imm, headers in fac_imm_new; the header's own fac_imm stays, so
// headersOfRegistrationSql can still find the document by its earlier registration. The customer
// condition leaves another customer's documents with the same registration alone. The result
// counts the lines, not the headers.
int carryRegistration(db::Database& session, const QString& schema, const QString& registration,
                      const QString& oldRegistration, const QString& customer, bool headers) {
    const int lines =
        session.execute(QStringLiteral("update %1.strfaclig set fac_imm = ? where fac_imm = ? and fac_cde = ?").arg(schema),
                        {registration, oldRegistration, customer});
    if (headers)
        session.execute(QStringLiteral("update %1.strfacent set fac_imm_new = ? where fac_imm_new = ? and fac_cde = ?").arg(schema),
                        {registration, oldRegistration, customer});
    return lines;
}

QString invoiceDateOf(db::Database& d, const QString& number) {
    db::Cursor c(d.shared_from_this(), QStringLiteral("select fac_datf from strfacent where fac_no = ?"), {number});
    // A missing invoice is raised as an error here, whereas headerFieldText reports it as no
    // value.
    if (!c.next()) db::raise(db::errNoCurrentRecord);
    return c.text(0);
}

// The date decides first and the number breaks a tie between invoices of the same day. The list
// holds fac_no, fac_fdat and fac_datf, in that order.
std::optional<QStringList> latestVehicleInvoice(db::Database& d, const QString& customer, const QString& registration) {
    db::Cursor c(d.shared_from_this(),
                 QStringLiteral("select fac_no, fac_fdat, fac_datf from strfacent where fac_cde = ? and fac_imm = ? "
                                "order by fac_datf desc, fac_no desc limit 1"),
                 {customer, registration});
    if (!c.next()) return std::nullopt;
    return QStringList{c.text(0), c.text(1), c.text(2)};
}

// Both texts take a single bound registration, so the caller can switch between them without
// changing its parameters.
QString headersOfRegistrationSql(bool byCurrentRegistration) {
    return byCurrentRegistration ? QStringLiteral("Select * from strfacent where fac_imm_new = ?")
                                 : QStringLiteral("Select * from strfacent where fac_imm = ?");
}

// Line "000" is not filtered out here, unlike in registrationLinesNewestFirst.
QString linesOfRegistrationSql() {
    return QStringLiteral("Select * from strfaclig where fac_imm = ? order by fac_no DESC, fac_lg ASC");
}

// With one number selected, the sort on fac_no has no effect and the lines run upwards by fac_lg.
QString linesOfInvoiceSql() {
    return QStringLiteral("Select * from strfaclig where fac_no = ? order by fac_no DESC, fac_lg ASC");
}

// Newest means the highest number, not the latest date. Seed headers take part, and an empty table
// gives a recordset without rows.
db::RecordsetPtr newestDocument(db::DatabasePtr file) {
    return db::Recordset::open(std::move(file),
                               QStringLiteral("select fac_no, fac_fdat from strfacent order by fac_no desc limit 1"));
}

} // namespace data
