#include "data/document_queries.h"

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

} // namespace data
