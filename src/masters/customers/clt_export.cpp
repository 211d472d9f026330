#include "masters/customers/clt_export.h"

#include "platform/vb/vb.h"

#include <QHash>
#include <memory>

namespace masters::customers {

namespace {

const char* const kColumns[] = {"clt_cod", "clt_int", "clt_nom", "clt_resp", "clt_ad1", "clt_ad2",
                                "clt_ad3", "clt_cp",  "clt_vil", "clt_tel",  "clt_tel2", "clt_fax",
                                "clt_fax2", "clt_cdf", "clt_cdsf", "clt_rep"};

QString fieldText(const db::Recordset& rs, const QString& name) {
    if (!rs.hasField(name)) return QString();
    return vb::Str(rs.value(name));
}

// Representative names read once per export.
class RepresentativeNames {
public:
    explicit RepresentativeNames(db::Database& d) : db_(d) {}
    QString name(const QVariant& code) {
        if (code.isNull()) return QString();
        const QString key = code.toString();
        auto it = cache_.constFind(key);
        if (it != cache_.constEnd()) return *it;
        QString found;
        auto rs = db::Recordset::open(db_.shared_from_this(), QStringLiteral("select * from strparrep where rep_cod = ?"),
                                      {key});
        if (rs->recordCount() > 0) {
            rs->moveFirst();
            found = vb::Str(rs->value(QStringLiteral("rep_nom")));
        }
        cache_.insert(key, found);
        return found;
    }
private:
    db::Database& db_;
    QHash<QString, QString> cache_;
};

} // namespace

QString customerCsvHeader(bool irEdition) {
    QString h = QStringLiteral("Code,Int,Nom,Responsable,Adresse1,Adresse2,Adresse3,Cpostal,Ville,"
                               "Tel,Tel,Fax,Fax,Famille,sousfam,rep");
    if (irEdition) h += QStringLiteral(",nom representant,commissions,lien");
    return h;
}

QString customerCsvFileName(const QDate& day) {
    return QStringLiteral("Client_") + vb::Format(day, QStringLiteral("yyyymmdd")) + QStringLiteral(".csv");
}

QString customerCsvLine(const db::Recordset& rs, bool irEdition, const QString& repName) {
    QStringList values;
    for (const char* c : kColumns) values << csvValue(fieldText(rs, QString::fromLatin1(c)));
    if (irEdition) {
        values << csvValue(repName) << csvValue(fieldText(rs, QStringLiteral("clt_enc")))
               << csvValue(fieldText(rs, QStringLiteral("clt_chemin")));
    }
    return values.join(QLatin1Char(','));
}

namespace {

// The customer's line, with the representative's name in the IR edition.
CsvLineOf customerLineOf(db::Database& database, bool irEdition) {
    auto reps = std::make_shared<RepresentativeNames>(database);
    return [reps, irEdition](const db::Recordset& rs) {
        const QString rep =
            irEdition ? reps->name(rs.hasField(QStringLiteral("clt_rep")) ? rs.value(QStringLiteral("clt_rep")) : QVariant())
                      : QString();
        return customerCsvLine(rs, irEdition, rep);
    };
}

} // namespace

int writeCustomerCsv(db::Database& database, const QString& sql, const QVariantList& params, const QString& path,
                     bool irEdition) {
    auto rs = db::Recordset::open(database.shared_from_this(), sql, params);
    return writeCsvFile(*rs, path, customerCsvHeader(irEdition), customerLineOf(database, irEdition));
}

QString runCustomerCsvExport(db::Database& database, const QString& sql, const QVariantList& params,
                             const QString& dataFolder, const QDate& day, bool irEdition) {
    return runCsvExport(
        dataFolder + customerCsvFileName(day), customerCsvHeader(irEdition),
        [&] { return db::Recordset::open(database.shared_from_this(), sql, params); }, customerLineOf(database, irEdition),
        QStringLiteral("Aucun client à exporter"));
}

} // namespace masters::customers
