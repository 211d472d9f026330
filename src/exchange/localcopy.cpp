/*
 * Moves data both ways between a data folder and the workstation's local folder: master data comes
 * in, documents go out. Planning, returning and renumbering all start from openReturn, which puts
 * the local and server files on one connection as separate schemas, so that ordinary SQL can
 * compare and copy across them. clashesOf then decides which numbers a plan or a return leaves
 * behind, and a renumbering can later send one of those. A return and a renumbering each commit
 * once, at the very end, so an exception on the way keeps none of their row changes.
 */
#include "exchange/localcopy.h"

#include "data/localfolder.h"
#include "data/received.h"
#include "exchange/copier.h"
#include "platform/db/cursor.h"
#include "platform/os/os.h"

#include <QDir>
#include <QFileInfo>

namespace exchange {

namespace {

// The hook lives in a function-local static, so it is built on first use and shared by every
// return in the process.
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
    // Holds a schema name to be spliced into SQL, not a path; the path is found again from name
    // through data::localFilePath.
    QString local;    // its local copy
    QString server;   // the data folder's
};

// A Null fac_lg must count as a document: without coalesce the comparison would give Null and the
// row would be skipped silently. The text expects the header table under the alias s.
const QString kSent = QStringLiteral("coalesce(s.fac_lg, '') <> 'DEB'");

// The return's connection: the first local file as main, the other files
// attached; the data folder's files must exist (never made here).
db::DatabasePtr openReturn(const QString& dataFolder, const shell::ExchangeEdition& e, std::vector<ReturnedFile>& files) {
    // Works in two passes: the first checks every server file and fixes the schema names, the
    // second checks or creates the local files. Only then is the connection opened, so each path
    // in the attached list exists by that time.
    QList<QPair<QString, QString>> attached;
    for (const QString& name : e.returnedFiles) {
        const QString serverPath = os::findPath(inFolder(dataFolder, name));
        if (!QFileInfo::exists(serverPath))
            db::raisePlain(db::errFileNotFound, QStringLiteral("Le fichier %1 du dossier de données est introuvable (%2) : "
                                                          "aucune facture n'a été transférée.")
                                               .arg(name, os::nativePath(inFolder(dataFolder, name))));
        // Canonical paths see through links and different spellings of one folder. Were both sides
        // the same file, the return would delete the rows it had just been asked to send. A local
        // file that does not exist yet has an empty canonical path and so never matches here.
        if (QFileInfo(serverPath).canonicalFilePath() == QFileInfo(data::localFilePath(name)).canonicalFilePath())
            db::raisePlain(db::errInvalidPath, QStringLiteral("Le dossier de données est le dossier local : "
                                                         "aucune facture n'a été transférée."));
        const QString base = QFileInfo(name).completeBaseName().toLower();
        // The first file must be main because openWith opens it as the connection's own database.
        // With a.mdb and B.mdb listed, the schemas are main and srv_a, then loc_b and srv_b.
        ReturnedFile f{name, files.empty() ? QStringLiteral("main") : QStringLiteral("loc_") + base,
                       QStringLiteral("srv_") + base};
        if (!files.empty()) attached << qMakePair(f.local, data::localFilePath(name));
        attached << qMakePair(f.server, serverPath);
        files.push_back(f);
    }
    // A local file that exists is checked whole: one that lost a document
    // table would otherwise be made again empty and its headers go without
    // their lines. A missing file is made with its tables (nothing to send).
    const QString again = QStringLiteral("Aucune facture n'a été transférée. Ouvrez ce document dans la gestion des documents en "
                                         "local, vérifiez-le et enregistrez-le de nouveau, ou supprimez-le et ressaisissez-le, "
                                         "puis relancez le transfert.");
    for (const QString& name : e.returnedFiles) {
        const QString local = data::localFilePath(name);
        if (QFileInfo::exists(local))
            data::checkReceivedFile(local, {QStringLiteral("strfacent"), QStringLiteral("strfaclig"), QStringLiteral("strtraite")},
                                    QStringLiteral("Aucune facture n'a été transférée. Remettez ce fichier depuis la dernière "
                                                   "sauvegarde du poste, puis relancez le transfert."));
        else
            data::openLocalFile(name);
    }
    db::DatabasePtr d = openWith(data::localFilePath(e.returnedFiles.value(0)), attached);
    // Every local row against the sum written with it: one that changed
    // since (a damaged disk) holds the whole return back.
    for (const ReturnedFile& f : files)
        data::sums::check(*d, f.local, data::localDocumentSums(),
                          {os::nativePath(data::localFilePath(f.name)), QStringLiteral("ce que ce poste a enregistré"), again});
    return d;
}

// Each clashing number with both documents' customer, date and total.
QStringList clashDetailsOf(db::Database& d, const ReturnedFile& f, const QStringList& numbers) {
    QStringList out;
    for (const QString& no : numbers) {
        // The one-row subquery k keeps a result row even when neither side has a header, as when
        // only bills clash. LIMIT 1 keeps a single line for a number that occurs twice.
        db::Cursor c(d.shared_from_this(),
                     QStringLiteral("SELECT %3, %4 FROM (SELECT ? AS n) k LEFT JOIN %1.strfacent s ON s.fac_no = k.n AND "
                                    "coalesce(s.fac_lg, '') <> 'DEB' LEFT JOIN %2.strfacent t ON t.fac_no = k.n LIMIT 1")
                         .arg(f.local, f.server, clashSideSql(QStringLiteral("s")), clashSideSql(QStringLiteral("t"))),
                     {no});
        if (!c.next()) continue;
        // Columns 0 to 3 belong to the local side and 4 to 7 to the server side. A Null in the
        // last of each four means that the join found no header there, so a text says what the
        // number stands on instead.
        const ClashSide local = c.isNull(3) ? ClashSide{QStringLiteral("local : une traite seule"), {}, {}, {}, false}
                                            : ClashSide{QStringLiteral("local"), c.text(0), c.text(1), c.text(2)};
        const ClashSide server = c.isNull(7)
                                     ? ClashSide{QStringLiteral("serveur : une traite ou des lignes de ce numéro"), {}, {}, {}, false}
                                     : ClashSide{QStringLiteral("serveur"), c.text(4), c.text(5), c.text(6)};
        out << clashLine(no, local, server);
    }
    return out;
}

// A header clashes with a server header or with server lines of its number, a bill only with a
// server bill. The result is one sorted list without duplicates, since UNION merges a number found
// both ways; a clash on the bill alone therefore holds back the header and lines too.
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

// The server file is attached beside the local one as srv, and the old rows are replaced within
// one transaction, so a failed copy leaves the previous local table in place.
int copyMasterTable(const QString& dataFolder, const MasterCopy& copy) {
    db::DatabasePtr d = data::openLocalFile(QStringLiteral("zendaro.mdb"));
    d->attach(serverMasterPath(dataFolder), QStringLiteral("srv"));
    // Every row goes into each index of the local table: its pages stay in
    // memory, whatever the size of the file.
    d->useBatchCache({QStringLiteral("main")});
    RowCopy c;
    c.list = copy.fields();
    c.from = QStringLiteral("srv");
    c.orderBy = QString::fromLatin1(copy.order);
    db::Transaction tx(*d);
    const int n = replaceAllRows(*d, c);
    tx.commit();
    return n;
}

void copyWholeMasterFile(const QString& dataFolder) {
    const QString target = data::localFilePath(QStringLiteral("zendaro.mdb"));
    // The local folder may not exist yet on a workstation that has never worked locally.
    QDir().mkpath(QFileInfo(target).absolutePath());
    db::copyDatabaseFile(serverMasterPath(dataFolder), target);
}

ReturnPlan planReturn(const QString& dataFolder, const shell::ExchangeEdition& e) {
    std::vector<ReturnedFile> files;
    db::DatabasePtr d = openReturn(dataFolder, e, files);
    ReturnPlan plan;
    for (const ReturnedFile& f : files) {
        const QStringList clashes = clashesOf(*d, f);
        QVariantList held;
        QStringList marks;
        for (const QString& no : clashes) {
            held << no;
            // One placeholder is written for each held number, so two clashes give NOT IN (?,?)
            // with both values bound.
            marks << QStringLiteral("?");
        }
        // The documents that go: those held back are not counted.
        plan.documents += d->scalar(QStringLiteral("SELECT count(*) FROM %1.strfacent s WHERE %2 AND coalesce(s.fac_no, '') "
                                                   "NOT IN (%3)")
                                        .arg(f.local, kSent, marks.isEmpty() ? QStringLiteral("''") : marks.join(QLatin1Char(','))),
                                    held)
                              .toInt();
        plan.clashes << clashes;
        plan.clashDetails << clashDetailsOf(*d, f, clashes);
    }
    return plan;
}

// For each file the order is: find the clashes, copy headers and lines, delete the sent lines,
// move the marker, delete the sent headers, then copy and delete the bills. The later deletions
// rely on the state the earlier steps leave, so the steps cannot be swapped freely.
ReturnOutcome returnLocalDocuments(const QString& dataFolder, const shell::ExchangeEdition& e) {
    std::vector<ReturnedFile> files;
    db::DatabasePtr d = openReturn(dataFolder, e, files);
    step("attached", *d);
    ReturnOutcome out;
    db::Transaction tx(*d);
    d->execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS held (no TEXT PRIMARY KEY)"));
    for (const ReturnedFile& f : files) {
        // The numbers the data folder holds already stay here, with their
        // lines and bills; every other document goes.
        const QStringList clashes = clashesOf(*d, f);
        out.held << clashes;
        out.heldDetails << clashDetailsOf(*d, f, clashes);
        // Clashes are worked out file by file: a number held back in one file must not hold back
        // the same number in the next.
        d->execute(QStringLiteral("DELETE FROM temp.held"));
        for (const QString& no : clashes) d->execute(QStringLiteral("INSERT OR IGNORE INTO temp.held (no) VALUES (?)"), {no});
        const QString free = QStringLiteral(" AND coalesce(s.fac_no, '') NOT IN (SELECT no FROM temp.held)");
        const QString sent = kSent + free;
        // Lines are chosen through their header, because the marker is known only from the
        // header's fac_lg. Lines of the marker, or lines without a header, are neither sent nor
        // deleted.
        const QString sentHeaders =
            QStringLiteral("s.fac_no IN (SELECT h.fac_no FROM %1.strfacent h WHERE coalesce(h.fac_lg, '') <> 'DEB')")
                .arg(f.local) + free;
        RowCopy headers;
        headers.list = extended(documentHeaderFields(), e.returnedHeaderFields);
        headers.from = f.local;
        headers.to = f.server;
        headers.where = sent;
        headers.orderBy = QStringLiteral("s.fac_no");
        const int sentNow = copyRows(*d, headers);
        out.headers += sentNow;
        // Copying the header request keeps the same source and target schemas; list, condition and
        // order are replaced.
        RowCopy lines = headers;
        lines.list = extended(documentLineFields(), e.returnedLineFields);
        lines.where = sentHeaders;
        lines.orderBy = QStringLiteral("s.fac_no, s.fac_lg");
        out.lines += copyRows(*d, lines);
        // Must run before the marker moves. The condition looks up the headers again, and once the
        // last sent header carries DEB its lines would no longer match and would stay behind.
        deleteRows(*d, f.local, QStringLiteral("strfaclig"), sentHeaders);
        step("sent", *d);
        // When everything is held back, the marker stays where it is. With nothing to send and no
        // clash, a single marker steps down and is normally chosen again at once if its number is
        // the highest.
        if (sentNow > 0 || clashes.isEmpty()) {
            // The old marker (the lowest when there are several) steps down;
            // the highest-numbered header not held back becomes the marker
            // and keeps the numbering.
            d->execute(QStringLiteral("UPDATE %1.strfacent SET fac_lg = '000' WHERE rowid = (SELECT rowid FROM %1.strfacent "
                                      "WHERE fac_lg = 'DEB' ORDER BY fac_no LIMIT 1)")
                           .arg(f.local));
            // The new marker has already been copied to the server, so it stays here only to carry
            // the number. The order is that of text, which agrees with the numeric order for
            // zero-padded numbers of equal length.
            d->execute(QStringLiteral("UPDATE %1.strfacent SET fac_lg = 'DEB' WHERE rowid = (SELECT rowid FROM %1.strfacent "
                                      "WHERE coalesce(fac_no, '') NOT IN (SELECT no FROM temp.held) ORDER BY fac_no DESC LIMIT 1)")
                           .arg(f.local));
        }
        // The same condition now selects differently, since the marker has moved. With marker
        // 000100, documents 000101 and 000102 and a held 000103, the last sent, 000102, becomes
        // the marker; 000100 and 000101 are deleted and 000103 stays.
        deleteRows(*d, f.local, QStringLiteral("strfacent"), sent);
        step("marked", *d);
        RowCopy bills;
        bills.list = billFields();
        bills.from = f.local;
        bills.to = f.server;
        // The copy and the deletion share this condition, so a bill leaves the local file only if
        // it was selected for sending. A Null trt_fact fails it and stays.
        bills.where = QStringLiteral("s.trt_fact <> '000000' AND s.trt_fact NOT IN (SELECT no FROM temp.held)");
        bills.orderBy = QStringLiteral("s.trt_fact");
        out.bills += copyRows(*d, bills);
        deleteRows(*d, f.local, QStringLiteral("strtraite"), bills.where);
    }
    tx.commit();
    return out;
}

// Handles the first local file that holds the number, as a header other than the marker or as a
// bill alone, and stops there. The local rows are renumbered first and then copied, so both sides
// agree on the number while the copy runs.
std::optional<Renumbering> resendUnderServerNumber(const QString& dataFolder, const shell::ExchangeEdition& e,
                                                   const QString& number) {
    std::vector<ReturnedFile> files;
    db::DatabasePtr d = openReturn(dataFolder, e, files);
    db::Transaction tx(*d);
    for (const ReturnedFile& f : files) {
        const QString localHeader = QStringLiteral("SELECT count(*) FROM %1.strfacent WHERE fac_no = ? AND coalesce(fac_lg, '') <> 'DEB'").arg(f.local);
        const bool hasHeader = d->scalar(localHeader, {number}).toInt() > 0;
        const bool hasBill = d->scalar(QStringLiteral("SELECT count(*) FROM %1.strtraite WHERE trt_fact = ?").arg(f.local), {number}).toInt() > 0;
        if (!hasHeader && !hasBill) continue;
        Renumbering r;
        r.file = f.name;
        r.from = number;
        // Taken before the renumbering, while the local and server documents can still be found
        // under the same number.
        r.details = clashDetailsOf(*d, f, {number}).value(0);
        // The data folder's next number, taken and written in one immediate
        // transaction so that no workstation takes it meanwhile.
        // The invoices of the data folder's own series, below the local
        // blocks where the edition keeps them apart.
        const int end = e.serverInvoicesBelow.isEmpty() ? 1000000 : e.serverInvoicesBelow.toInt();
        // The next number is the highest one plus one, padded to six digits: 000412 gives 000413.
        // The limit itself is excluded, so without a configured limit 999999 would lead to 1000000
        // and is refused rather than written with seven digits.
        const db::NumberSeries series{f.server + QStringLiteral(".strfacent"), QStringLiteral("fac_no"), QString(),
                                      e.serverInvoicesBelow,
                                      [end](const QString& highest) -> std::optional<QString> {
                                          const qint64 next = qint64(highest.toLongLong()) + 1;
                                          if (next >= end) return std::nullopt;
                                          return QStringLiteral("%1").arg(next, 6, 10, QLatin1Char('0'));
                                      }};
        const std::optional<QString> given = db::takeNextNumber(*d, series, [&](const QString& no) {
            d->execute(QStringLiteral("UPDATE %1.strfacent SET fac_no = ? WHERE fac_no = ? AND coalesce(fac_lg, '') <> 'DEB'").arg(f.local),
                       {no, number});
            d->execute(QStringLiteral("UPDATE %1.strfaclig SET fac_no = ? WHERE fac_no = ?").arg(f.local), {no, number});
            d->execute(QStringLiteral("UPDATE %1.strtraite SET trt_fact = ? WHERE trt_fact = ?").arg(f.local), {no, number});
            RowCopy headers;
            headers.list = extended(documentHeaderFields(), e.returnedHeaderFields);
            headers.from = f.local;
            headers.to = f.server;
            headers.where = QStringLiteral("s.fac_no = ? AND coalesce(s.fac_lg, '') <> 'DEB'");
            headers.params = {no};
            copyRows(*d, headers);
            // The copied request also carries the bound number, which fills the single placeholder
            // in the lines' own condition.
            RowCopy lines = headers;
            lines.list = extended(documentLineFields(), e.returnedLineFields);
            lines.where = QStringLiteral("s.fac_no = ?");
            lines.orderBy = QStringLiteral("s.fac_lg");
            copyRows(*d, lines);
            RowCopy bills;
            bills.list = billFields();
            bills.from = f.local;
            bills.to = f.server;
            bills.where = QStringLiteral("s.trt_fact = ?");
            bills.params = {no};
            copyRows(*d, bills);
            // The local rows go only after all three copies, and under the new number they were
            // given above.
            deleteRows(*d, f.local, QStringLiteral("strfaclig"), QStringLiteral("s.fac_no = ?"), {no});
            deleteRows(*d, f.local, QStringLiteral("strfacent"), QStringLiteral("s.fac_no = ? AND coalesce(s.fac_lg, '') <> 'DEB'"), {no});
            deleteRows(*d, f.local, QStringLiteral("strtraite"), QStringLiteral("s.trt_fact = ?"), {no});
        });
        // Raised before the commit, so the document keeps its old number and stays in the local
        // file.
        if (!given) db::raise(db::errDuplicateKey, QStringLiteral("La numérotation du dossier de données est pleine : la facture %1 n'a pas été transférée.").arg(number));
        r.to = *given;
        tx.commit();
        return r;
    }
    return std::nullopt;
}

// The hook stays in place for later returns until it is replaced; passing an empty function
// switches it off.
void setReturnStepHookForTests(std::function<void(const QString& step, db::Database& db)> hook) {
    stepHook() = std::move(hook);
}

} // namespace exchange
