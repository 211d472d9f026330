#include "data/document_queries.h"

#include "platform/db/firstrow.h"

namespace data {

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

qint64 documentLineCount(db::Database& d) {
    return d.scalar(QStringLiteral("select count(*) from strfaclig")).toLongLong();
}

bool hasDocumentLines(db::Database& d) {
    return d.scalar(QStringLiteral("select count(*) from strfaclig where fac_lg <> '000'")).toLongLong() != 0;
}

bool hasDocumentFrom(db::Database& d, const QString& first) {
    return !d.scalar(QStringLiteral("select fac_no from strfacent where fac_no >= ? order by fac_no limit 1"), {first})
                .isNull();
}

int setInvoiceLineCustomerFamilies(db::Database& session, const QString& customer, const QString& family,
                                   const QString& subFamily, const QString& archivedAfter) {
    int n = session.execute(QStringLiteral("update vente.strfaclig set fac_cfm = ?, fac_csf = ? where fac_cde = ?"),
                            {family, subFamily, customer});
    n += session.execute(
        QStringLiteral("update historic.strfaclig set fac_cfm = ?, fac_csf = ? where fac_cde = ? and fac_no > ?"),
        {family, subFamily, customer, archivedAfter});
    return n;
}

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

db::NumberSeries documentNumberSeries(const QString& above, const QString& below,
                                      std::function<std::optional<QString>(const QString& highest)> next,
                                      const QString& table) {
    return db::NumberSeries{table, QStringLiteral("fac_no"), above, below, std::move(next)};
}

QString highestDocumentNumber(db::Database& d, const QString& below) {
    const QVariant highest =
        below.isEmpty() ? d.scalar(QStringLiteral("select max(fac_no) from strfacent"))
                        : d.scalar(QStringLiteral("select max(fac_no) from strfacent where fac_no < ?"), {below});
    return highest.isNull() ? QString() : highest.toString();
}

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

std::optional<HeaderMarks> headerMarks(db::Database& d, const QString& number) {
    const auto row =
        db::firstRow(d, QStringLiteral("select fac_cpt, fac_depd, fac_depa from strfacent where fac_no = ?"), {number});
    if (!row) return std::nullopt;
    return HeaderMarks{(*row)[0].toString(), (*row)[1].toString(), (*row)[2].toString()};
}

void deleteDocumentLine(db::Database& d, const QString& number, const QString& line) {
    d.execute(QStringLiteral("delete from strfaclig where fac_no = ? and fac_lg = ?"), {number, line});
}

void deleteDocumentRows(db::Database& d, const QString& number) {
    d.execute(QStringLiteral("delete from strfaclig where fac_no = ?"), {number});
    d.execute(QStringLiteral("delete from strfacent where fac_no = ?"), {number});
}

} // namespace data
