#include "exchange/localcopy.h"

#include "data/localfolder.h"
#include "exchange/copier.h"
#include "platform/os/os.h"

#include <QDir>
#include <QFileInfo>

namespace exchange {

namespace {

std::function<void(const QString&, db::Database&)>& stepHook() {
    static std::function<void(const QString&, db::Database&)> h;
    return h;
}
void step(const char* name, db::Database& d) {
    if (stepHook()) stepHook()(QString::fromLatin1(name), d);
}


// The schemas of one returned file on the return's connection.
struct ReturnedFile {
    QString name;
    QString local;    // its local copy
    QString server;   // the data folder's
};

const QString kSent = QStringLiteral("coalesce(s.fac_lg, '') <> 'DEB'");

// The return's connection: the first local file as main, the other files
// attached; the data folder's files must exist (never made here).
db::DatabasePtr openReturn(const QString& dataFolder, const shell::ExchangeEdition& e, std::vector<ReturnedFile>& files) {
    QList<QPair<QString, QString>> attached;
    for (const QString& name : e.returnedFiles) {
        const QString serverPath = os::findPath(inFolder(dataFolder, name));
        if (!QFileInfo::exists(serverPath))
            db::raise(db::errFileNotFound, QStringLiteral("Le fichier %1 du dossier de données est introuvable (%2) : "
                                                          "aucune facture n'a été transférée.")
                                               .arg(name, os::nativePath(inFolder(dataFolder, name))));
        if (QFileInfo(serverPath).canonicalFilePath() == QFileInfo(data::localFilePath(name)).canonicalFilePath())
            db::raise(db::errInvalidPath, QStringLiteral("Le dossier de données est le dossier local : "
                                                         "aucune facture n'a été transférée."));
        const QString base = QFileInfo(name).completeBaseName().toLower();
        ReturnedFile f{name, files.empty() ? QStringLiteral("main") : QStringLiteral("loc_") + base,
                       QStringLiteral("srv_") + base};
        if (!files.empty()) attached << qMakePair(f.local, data::localFilePath(name));
        attached << qMakePair(f.server, serverPath);
        files.push_back(f);
    }
    for (const QString& name : e.returnedFiles) data::openLocalFile(name);   // made with its tables when missing
    return openWith(data::localFilePath(e.returnedFiles.value(0)), attached);
}

QStringList clashesOf(db::Database& d, const ReturnedFile& f) {
    QStringList out;
    const QString sql = QStringLiteral(
        "SELECT DISTINCT s.fac_no FROM %1.strfacent s WHERE %3 AND (EXISTS (SELECT 1 FROM %2.strfacent t WHERE t.fac_no = "
        "s.fac_no) OR EXISTS (SELECT 1 FROM %2.strfaclig t WHERE t.fac_no = s.fac_no)) "
        "UNION SELECT s.trt_fact FROM %1.strtraite s WHERE s.trt_fact <> '000000' AND EXISTS (SELECT 1 FROM "
        "%2.strtraite t WHERE t.trt_fact = s.trt_fact) ORDER BY 1")
                            .arg(f.local, f.server, kSent);
    db::RecordsetPtr rs = db::Recordset::open(d.shared_from_this(), sql);
    for (; !rs->eof(); rs->moveNext()) out << rs->textAt(0);
    return out;
}

} // namespace

const std::vector<MasterCopy>& masterCopies() {
    static const std::vector<MasterCopy> list = {
        {"Check1", "Les clients", "Transfert des clients", &localCustomerFields, "s.clt_cod"},
        {"Check2", "Les articles", "Transfert des articles", &localArticleFields, "s.ref_art"},
        {"Check3", "Les tarifs spéciaux", "Transfert des tarifs spéciaux", &localSpecialPriceFields, "s.tar_clt"},
    };
    return list;
}

QString serverMasterPath(const QString& dataFolder) { return os::findPath(inFolder(dataFolder, QStringLiteral("zendaro.mdb"))); }

int copyMasterTable(const QString& dataFolder, const MasterCopy& copy) {
    db::DatabasePtr d = data::openLocalFile(QStringLiteral("zendaro.mdb"));
    d->attach(serverMasterPath(dataFolder), QStringLiteral("srv"));
    RowCopy c;
    c.list = copy.fields();
    c.from = QStringLiteral("srv");
    c.orderBy = QString::fromLatin1(copy.order);
    db::Transaction tx(*d);
    deleteRows(*d, QStringLiteral("main"), c.list.table);
    const int n = copyRows(*d, c);
    tx.commit();
    return n;
}

void copyWholeMasterFile(const QString& dataFolder) {
    const QString target = data::localFilePath(QStringLiteral("zendaro.mdb"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    db::copyDatabaseFile(serverMasterPath(dataFolder), target);
}

ReturnPlan planReturn(const QString& dataFolder, const shell::ExchangeEdition& e) {
    std::vector<ReturnedFile> files;
    db::DatabasePtr d = openReturn(dataFolder, e, files);
    ReturnPlan plan;
    for (const ReturnedFile& f : files) {
        plan.documents += d->scalar(QStringLiteral("SELECT count(*) FROM %1.strfacent s WHERE %2").arg(f.local, kSent)).toInt();
        plan.clashes << clashesOf(*d, f);
    }
    return plan;
}

ReturnOutcome returnLocalDocuments(const QString& dataFolder, const shell::ExchangeEdition& e) {
    std::vector<ReturnedFile> files;
    db::DatabasePtr d = openReturn(dataFolder, e, files);
    step("attached", *d);
    ReturnOutcome out;
    db::Transaction tx(*d);
    QStringList clashes;
    for (const ReturnedFile& f : files) clashes << clashesOf(*d, f);
    if (!clashes.isEmpty())
        db::raise(db::errDuplicateKey, QStringLiteral("Numéros déjà présents dans le dossier de données : ") +
                                           clashes.join(QStringLiteral(", ")) +
                                           QStringLiteral(". Aucune facture n'a été transférée."));
    for (const ReturnedFile& f : files) {
        const QString sentHeaders =
            QStringLiteral("s.fac_no IN (SELECT h.fac_no FROM %1.strfacent h WHERE coalesce(h.fac_lg, '') <> 'DEB')")
                .arg(f.local);
        RowCopy headers;
        headers.list = extended(documentHeaderFields(), e.returnedHeaderFields);
        headers.from = f.local;
        headers.to = f.server;
        headers.where = kSent;
        headers.orderBy = QStringLiteral("s.fac_no");
        out.headers += copyRows(*d, headers);
        RowCopy lines = headers;
        lines.list = extended(documentLineFields(), e.returnedLineFields);
        lines.where = sentHeaders;
        lines.orderBy = QStringLiteral("s.fac_no, s.fac_lg");
        out.lines += copyRows(*d, lines);
        deleteRows(*d, f.local, QStringLiteral("strfaclig"), sentHeaders);
        step("sent", *d);
        // The old marker (the lowest when there are several) steps down; the
        // highest-numbered header becomes the marker and keeps the numbering.
        d->execute(QStringLiteral("UPDATE %1.strfacent SET fac_lg = '000' WHERE rowid = (SELECT rowid FROM %1.strfacent "
                                  "WHERE fac_lg = 'DEB' ORDER BY fac_no LIMIT 1)")
                       .arg(f.local));
        d->execute(QStringLiteral("UPDATE %1.strfacent SET fac_lg = 'DEB' WHERE rowid = (SELECT rowid FROM %1.strfacent "
                                  "ORDER BY fac_no DESC LIMIT 1)")
                       .arg(f.local));
        deleteRows(*d, f.local, QStringLiteral("strfacent"), kSent);
        step("marked", *d);
        RowCopy bills;
        bills.list = billFields();
        bills.from = f.local;
        bills.to = f.server;
        bills.where = QStringLiteral("s.trt_fact <> '000000'");
        bills.orderBy = QStringLiteral("s.trt_fact");
        out.bills += copyRows(*d, bills);
        deleteRows(*d, f.local, QStringLiteral("strtraite"), bills.where);
    }
    tx.commit();
    return out;
}

void setReturnStepHookForTests(std::function<void(const QString& step, db::Database& db)> hook) {
    stepHook() = std::move(hook);
}

} // namespace exchange
