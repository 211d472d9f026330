// Document purge and numbering, compaction, backup and laptop copies.
#include "maintenance/menu_utilities/menu_utilities.h"

#include "data/document_jobs.h"
#include "data/document_queries.h"
#include "data/received.h"
#include "maintenance/job.h"
#include "maintenance/runner.h"
#include "maintenance/settings.h"
#include "platform/db/filecopies.h"
#include "platform/os/os.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace maintenance {

using namespace settings;

// ================================================================ purge and numbering

QString documentFileOfLetter(const QString& letter) {
    if (letter == QLatin1String("R") || letter == QLatin1String("C")) return QStringLiteral("vente.mdb");
    if (letter == QLatin1String("S") || letter == QLatin1String("D")) return QStringLiteral("devis.mdb");
    if (letter == QLatin1String("T") || letter == QLatin1String("B")) return QStringLiteral("bonliv.mdb");
    return QString();
}

bool isPurgeLetter(const QString& letter) {
    return letter == QLatin1String("R") || letter == QLatin1String("S") || letter == QLatin1String("T");
}

QString purgeQuestion(const QString& letter) {
    if (letter == QLatin1String("S")) return QStringLiteral("Epuration totale des devis ?");
    if (letter == QLatin1String("T")) return QStringLiteral("Epuration totale des bons liv.?");
    return QStringLiteral("Epuration totale des factures ?");
}

int documentCount(const QString& folder, const QString& file) {
    Job j(folder, file);
    return data::documentHeaderCount(j.db());
}

void purgeAllDocuments(const QString& folder, const QString& file, const Progress& progress) {
    Job j(folder, file);
    const qint64 total = data::documentRowCount(j.db());
    qint64 done = 0;
    j.deleteInBatches(data::documentHeaderTable(), QString(), {}, progress, done, total);
    j.deleteInBatches(data::documentLineTable(), QString(), {}, progress, done, total);
    data::addNumberingSeedLine(j.db());
    j.commit();
}

std::optional<QString> seedNumber(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty() || t.size() > 6) return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    return t.rightJustified(6, QLatin1Char('0'));
}

SeedOutcome writeSeedHeader(const QString& folder, const QString& file, const QString& number, bool afterPurge) {
    Job j(folder, file);
    if (data::documentExists(j.db(), number)) return SeedOutcome::Exists;
    if (!afterPurge) {
        const QString last = data::highestDocumentNumber(j.db());
        if (!last.isEmpty() && last > number) return SeedOutcome::Lower;
    }
    data::addNumberingSeedHeader(j.db(), number, afterPurge);
    j.commit();
    return SeedOutcome::Written;
}

// ================================================================ compaction

const QStringList& compactedFiles() {
    static const QStringList f{"zendaro.mdb", "vente.mdb", "bonliv.mdb", "devis.mdb"};
    return f;
}

QString heldForCompactionMessage(const QString& path, bool beforeAny) {
    const QString fate = beforeAny ? QStringLiteral("aucun fichier n'a été recompacté, tous restent tels qu'ils étaient")
                                   : QStringLiteral("il n'a pas été recompacté");
    // A file in WAL mode is held by any program that has it open.
    if (db::inWalMode(path))
        return QStringLiteral("Le fichier %1 est ouvert dans un autre programme ou sur un autre poste : %2. Fermez ce "
                              "programme ou le programme sur les autres postes, puis relancez le recompactage.")
            .arg(os::nativePath(path), fate);
    return QStringLiteral("Le fichier %1 est ouvert sur un autre poste : %2. Fermez le programme sur les autres postes "
                          "puis relancez le recompactage.")
        .arg(os::nativePath(path), fate);
}

namespace {
// Whether another connection holds the file, for its compaction. A file in
// WAL mode that this program has open is compacted where it stands (see
// compactDatabase), whoever else has it open: there the engine's locks do
// not tell this program's connections from another's.
bool heldForCompaction(const QString& path) {
    if (db::inWalMode(path) && db::connectionsOpenOn(path) > 0) return false;
    return db::heldByAnotherConnection(path);
}
} // namespace

std::optional<QString> fileHeldForCompaction(const QString& folder) {
    for (const QString& f : compactedFiles()) {
        const QString path = os::findPath(folder + f);
        if (QFileInfo::exists(path) && heldForCompaction(path)) return heldForCompactionMessage(path, true);
    }
    return std::nullopt;
}

namespace {
std::function<void(const QString&)>& compactionStep() {
    static std::function<void(const QString&)> step;
    return step;
}
std::function<void(const QString&)>& compactionHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}
} // namespace

void setCompactionStepForTests(std::function<void(const QString& copy)> step) { compactionStep() = std::move(step); }
void setCompactionHookForTests(std::function<void(const QString& path)> hook) { compactionHook() = std::move(hook); }

void compactDatabase(const QString& folder, const QString& file) {
    const QString path = os::findPath(folder + file);
    const QString temp = os::nativePath(folder + QString::fromLatin1(kCompactionFile));
    if (!QFileInfo::exists(path))
        db::raisePlain(db::errFileNotFound, QStringLiteral("Le fichier %1 est introuvable.").arg(os::nativePath(folder + file)));
    // Another workstation holding the file would make the engine wait, then
    // fail with its error list: said at once instead, naming the file.
    if (heldForCompaction(path)) db::raisePlain(db::errLocked, heldForCompactionMessage(path));
    // What the engine finds is its own text, never shown.
    if (!db::integrityProblem(path).isEmpty())
        db::raisePlain(db::errNotADatabase, QStringLiteral("Le fichier %1 est endommagé : il n'a pas été recompacté, il reste tel "
                                                           "qu'il était. Remettez-le depuis la dernière sauvegarde ou faites-le "
                                                           "réparer, puis relancez le recompactage.")
                                                .arg(os::nativePath(path)));
    // A work copy left by a compaction cut short goes first; one another
    // workstation holds is its compaction, running now.
    if (!db::removeUnheldDatabase(temp))
        db::raisePlain(db::errLocked, QStringLiteral("Un recompactage est en cours sur un autre poste (fichier %1) : %2 n'a "
                                                     "pas été recompacté. Relancez le recompactage quand il sera terminé.")
                                          .arg(temp, os::nativePath(path)));
    // A connection left open on the file, a screen of this workstation or
    // another workstation idle between two reads, would go on with the old
    // file after a rename: its reads would miss every later write and its
    // writes would fail. The engine then compacts the file where it stands,
    // under its own locks, which keeps every such connection on it.
    const db::FilePresence alone = db::FilePresence::whole(path);
    if (!alone || db::connectionsOpenOn(path) > 0) {
        db::Database::open(path)->execute(QStringLiteral("VACUUM"));
        return;
    }
    // A file in WAL mode goes back to rollback mode first, while no
    // connection holds it: its -wal and -shm, which would stay beside the
    // copy renamed over it, go, and their rows go into the file (a program
    // that opened it meanwhile keeps it as it is).
    if (!db::leaveWalMode(path)) db::raisePlain(db::errLocked, heldForCompactionMessage(path));
    // No other workstation writes to the file from here to the copy in
    // place: this connection holds its write lock (readers go on reading
    // what is copied), and the copy put in place is made from what it holds.
    db::DatabasePtr lock = db::Database::open(path);
    try {
        lock->execute(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (const db::RuntimeError& e) {
        if (e.number() == db::errLocked) db::raisePlain(db::errLocked, heldForCompactionMessage(path));
        throw;
    }
    struct RemoveTemp {
        QString path;
        ~RemoveTemp() {
            QFile::remove(path);
            QFile::remove(path + QStringLiteral("-journal"));
        }
    } cleanup{temp};
    {
        db::DatabasePtr d = db::Database::open(path);
        d->execute(QStringLiteral("VACUUM INTO ?"), {temp});
    }
    // Held from now until it is put in place (released before the copy is
    // removed), so that a workstation starting meanwhile leaves it: a copy
    // already gone is reported and the file stays as it was.
    const db::FileHold hold(temp);
    if (compactionStep()) compactionStep()(temp);
    // The copy comes from a file that has just passed the whole check: its
    // pages and records are checked (a write gone wrong), not again each
    // index against its table.
    if (!db::integrityProblem(temp, db::IntegrityCheck::Structure).isEmpty())
        db::raisePlain(db::errNotADatabase, QStringLiteral("La copie recompactée de %1 est endommagée : le fichier reste tel qu'il "
                                                           "était. Vérifiez le disque du dossier de données, puis relancez le "
                                                           "recompactage.")
                                                .arg(os::nativePath(path)));
    if (compactionHook()) compactionHook()(path);
    // The copy, written out to the disk, takes the file's place in one
    // rename: after a power cut the file is whole, as it was or compacted.
    db::putCopyInPlaceForGood(temp, path);
    lock->execute(QStringLiteral("ROLLBACK"));
}

namespace {
QString listed(const QStringList& files) { return files.join(QStringLiteral(", ")); }
bool diskFull(const db::RuntimeError& e) { return e.number() == db::errDiskFull; }
// Two spellings of one file or folder (a separator more, "." or a link):
// a copy of it onto itself would put a new file in place of the one other
// workstations hold open, and their later writes would go nowhere.
bool samePlace(const QString& a, const QString& b) {
    const QString one = QFileInfo(os::findPath(a)).canonicalFilePath();
    return !one.isEmpty() && one == QFileInfo(os::findPath(b)).canonicalFilePath();
}
} // namespace

QStringList compactDataFiles(const QString& folder) {
    const QStringList& files = compactedFiles();
    QStringList done;
    for (const QString& f : files) {
        try {
            compactDatabase(folder, f);
        } catch (const db::RuntimeError& e) {
            // Whatever stops it: which file, what was compacted and what not.
            QString text, advice;
            if (diskFull(e)) {
                text = QStringLiteral("Le disque du dossier de données %1 est plein : le fichier %2 n'a pas été "
                                      "recompacté, il reste tel qu'il était.")
                           .arg(os::nativePath(folder), f);
                advice = QStringLiteral(" Libérez de la place sur ce disque, puis relancez le recompactage.");
            } else if (dynamic_cast<const db::PlainError*>(&e)) {
                text = e.description();   // the file's refusal says what to do
            } else {
                const data::PlainFailure p = data::plainFailureOf(e.number(), e.description(), {os::findPath(folder + f)});
                text = p.what + QStringLiteral(" : il n'a pas été recompacté, il reste tel qu'il était.");
                advice = QLatin1Char(' ') + p.advice + QStringLiteral(", puis relancez le recompactage.");
            }
            if (!done.isEmpty()) text += QStringLiteral(" Déjà recompacté(s) : %1.").arg(listed(done));
            const QStringList left = files.mid(static_cast<int>(done.size()) + 1);
            if (!left.isEmpty()) text += QStringLiteral(" Non traité(s) : %1.").arg(listed(left));
            text += QStringLiteral(" Aucune donnée n'est perdue.") + advice;
            throw PlainFailure(text.toStdString());
        }
        done << f;
    }
    return done;
}

// ================================================================ backup

bool backupSkips(const QString& name) {
    const QString start = name.trimmed().left(3);
    // The compaction's work copy is no data file: a leftover one (a
    // compaction cut short) is never copied with the data.
    if (name.trimmed().compare(QString::fromLatin1(kCompactionFile), Qt::CaseInsensitive) == 0) return true;
    return start == QLatin1String("TRI") || start == QLatin1String("tri");
}

QStringList backupFiles(const QString& folder) {
    QDir dir(os::nativePath(folder));
    QStringList out;
    for (const QString& name : dir.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (!backupSkips(name)) out << name.trimmed();
    return out;
}

std::vector<FileCopy> backupExchange(const QString& dataFolder, const QString& secondFolder) {
    return {
        {dataFolder + QStringLiteral("zendaro.mdb"), secondFolder + QStringLiteral("zendaro.mdb"), false},
        {dataFolder + QStringLiteral("brasseur.mdb"), secondFolder + QStringLiteral("brasseur.mdb"), false},
        {secondFolder + QStringLiteral("compta.mdb"), dataFolder + QStringLiteral("compta.mdb"), true},
        {secondFolder + QStringLiteral("histcompta.mdb"), dataFolder + QStringLiteral("histcompta.mdb"), true},
    };
}

void copyWholeDatabase(const FileCopy& copy) {
    const QString source = os::findPath(copy.source);
    if (!QFileInfo::exists(source))
        db::raisePlain(db::errFileNotFound, QStringLiteral("Le fichier %1 est introuvable.").arg(os::nativePath(copy.source)));
    // A file already where it is to be copied: nothing to copy.
    if (samePlace(copy.source, copy.target)) return;
    const QString target = os::findPath(copy.target);
    try {
        if (copy.intoDataFolder && QFileInfo::exists(target)) db::replaceDatabaseContent(source, target);
        else db::copyDatabaseFile(source, os::nativePath(copy.target));
    } catch (const db::RuntimeError& e) {
        QString text = e.description(), advice = QStringLiteral(" Libérez de la place sur ce disque, puis recommencez.");
        if (!diskFull(e)) {
            if (dynamic_cast<const db::PlainError*>(&e)) throw;
            const data::PlainFailure p = data::plainFailureOf(e.number(), e.description(), {source, target});
            text = p.what + QStringLiteral(" : rien n'a été copié.");
            advice = QLatin1Char(' ') + p.advice + QStringLiteral(", puis recommencez.");
        }
        if (QFileInfo::exists(target)) text += QStringLiteral(" %1 est resté tel qu'il était.").arg(os::nativePath(target));
        throw PlainFailure((text + advice).toStdString());
    }
}

QStringList backupDataFolder(const QString& dataFolder, const QString& target, const Progress& progress) {
    const QString dest = os::nativePath(target);
    if (!QFileInfo(dest).isDir())
        db::raisePlain(db::errInvalidPath, QStringLiteral("Le dossier %1 n'existe pas : aucune sauvegarde n'a été faite.")
                                     .arg(dest));
    if (samePlace(dataFolder, dest))
        db::raisePlain(db::errInvalidPath, QStringLiteral("Le dossier %1 est le dossier des données : aucune sauvegarde n'a été "
                                                          "faite. Choisissez le dossier du disque amovible, puis relancez la "
                                                          "sauvegarde.")
                                               .arg(dest));
    const QStringList files = backupFiles(dataFolder);
    // Every file is first copied under a new name; the older backup is
    // replaced only once the whole new one is written, so a backup that
    // cannot finish (a full disk) leaves the older one whole.
    std::vector<db::WholeFileCopy> copies;
    for (const QString& f : files) copies.push_back({dataFolder + f, QDir(dest).filePath(f)});
    try {
        db::copyDatabaseFilesTogether(copies, progress);
    } catch (const db::RuntimeError& e) {
        if (!diskFull(e)) {
            if (dynamic_cast<const db::PlainError*>(&e)) throw;
            // The file the engine failed on, named plainly.
            QStringList sources;
            for (const db::WholeFileCopy& c : copies) sources << os::findPath(c.source);
            const data::PlainFailure p = data::plainFailureOf(e.number(), e.description(), sources);
            throw PlainFailure(QStringLiteral("%1 : la sauvegarde n'a pas été faite ; aucun fichier de la sauvegarde "
                                              "précédente de %2 n'a été remplacé, elle reste entière. %3, puis relancez la "
                                              "sauvegarde.")
                                   .arg(p.what, dest, p.advice)
                                   .toStdString());
        }
        throw PlainFailure(QStringLiteral("%1 La sauvegarde n'a pas été faite : aucun fichier de la sauvegarde "
                                          "précédente de %2 n'a été remplacé, elle reste entière. Libérez de la "
                                          "place sur ce disque ou prenez-en un plus grand, puis relancez la "
                                          "sauvegarde.")
                               .arg(e.description(), dest)
                               .toStdString());
    }
    return files;
}

// ================================================================ laptop

QString laptopFolder(const QString& appFolder) {
    const QString file = appFolder.trimmed() + QStringLiteral("/CHEMIN.QM");
    const std::optional<QString> line = os::readFirstLine(file);
    if (!line || line->trimmed().isEmpty())
        db::raisePlain(db::errFileNotFound, QStringLiteral("Le fichier %1 est introuvable ou vide.").arg(os::nativePath(file)));
    QString folder = line->trimmed();
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('/');
    return folder;
}

QStringList copyToLaptop(const QString& dataFolder, const QString& laptop) {
    if (!QFileInfo(os::nativePath(laptop)).isDir())
        db::raisePlain(db::errInvalidPath, QStringLiteral("Le dossier %1 n'existe pas.").arg(os::nativePath(laptop)));
    if (samePlace(dataFolder, laptop))
        db::raisePlain(db::errInvalidPath, QStringLiteral("Le dossier %1 du portable est le dossier des données : rien n'a été "
                                                          "copié. Écrivez dans CHEMIN.QM le dossier du portable, puis "
                                                          "recommencez.")
                                               .arg(os::nativePath(laptop)));
    QDir dir(os::nativePath(dataFolder));
    QStringList names = dir.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    names.removeIf([](const QString& name) { return name.compare(QString::fromLatin1(kCompactionFile), Qt::CaseInsensitive) == 0; });
    QStringList done;
    for (const QString& name : std::as_const(names)) {
        try {
            copyWholeDatabase({dataFolder + name, laptop + name, false});
        } catch (const std::exception& e) {
            // a copy stopped midway: which files the laptop got, which not
            if (done.isEmpty() && names.size() < 2) throw;
            QString text = QString::fromUtf8(e.what());
            if (!done.isEmpty()) text += QStringLiteral(" Déjà copié(s) sur le portable : %1.").arg(listed(done));
            text += QStringLiteral(" Non copié(s) : %1.").arg(listed(names.mid(done.size())));
            throw PlainFailure(text.toStdString());
        }
        done << name;
    }
    return done;
}

QStringList importManufacturingFiles(const QString& dataFolder, const QString& laptop) {
    QStringList done;
    for (const char* name : {"fabrication.MDB", "prestation.MDB"}) {
        const QString source = os::findPath(laptop + QString::fromLatin1(name));
        if (!QFileInfo::exists(source)) continue;
        const QString found = QFileInfo(source).fileName();
        copyWholeDatabase({source, dataFolder + found, true});
        done << found;
    }
    return done;
}

namespace {
QStringList tariffFields(const char* pattern) {
    QStringList out;
    for (int i = 1; i <= 20; ++i) out << QString::fromLatin1(pattern).arg(i);
    return out;
}
} // namespace

int importLaptopPrices(const QString& dataFolder, const QString& laptop) {
    copyWholeDatabase({laptop + QStringLiteral("zendaro.mdb"), dataFolder + QString::fromLatin1(kLaptopPricesFile), false});
    Job j(dataFolder, "zendaro.mdb");
    j.exec(QStringLiteral("attach database ? as newtarif"), {os::findPath(dataFolder + QString::fromLatin1(kLaptopPricesFile))});
    const QStringList fields = QStringList{"pri_art", "dpr_art", "pri_eur", "dpr_eur"} + tariffFields("ta%1_art") +
                               tariffFields("ta%1_eur");
    QStringList sets;
    const QString laptopRow = QStringLiteral("(select n.%1 from newtarif.strarticle n where n.ref_art = strarticle.ref_art "
                                             "and n.col_art = strarticle.col_art order by n.rowid limit 1)");
    for (const QString& f : fields) sets << f + QStringLiteral(" = ") + laptopRow.arg(f);
    const int n = j.exec(QStringLiteral("update strarticle set ") + sets.join(QStringLiteral(", ")) +
                         QStringLiteral(" where exists (select 1 from newtarif.strarticle n where n.ref_art = "
                                        "strarticle.ref_art and n.col_art = strarticle.col_art)"));
    j.commit();
    return n;
}

int recomputeTariffPrices(const QString& dataFolder) {
    QStringList sets;
    for (int i = 1; i <= 20; ++i)
        sets << QStringLiteral("ta%1_art = round(coalesce(ta%1_eur, 0) * %2, 2)").arg(i).arg(kTariffFactor);
    return oneStatement(dataFolder, "zendaro.mdb", QStringLiteral("update strarticle set ") + sets.join(QStringLiteral(", ")));
}

int addDutyToInventoryPrices(const QString& dataFolder) {
    const QString article = QStringLiteral("(select a.%1 from zendaro.strarticle a where a.ref_art = strmvtstk.ref_stk and "
                                           "a.col_art = strmvtstk.col_stk order by a.rowid limit 1)");
    const QString base = QStringLiteral("(case when %1 = 'A' collate binary then coalesce(%2, 0) else coalesce(%3, 0) end)")
                             .arg(article.arg("uni_art"), article.arg("ta11_art"), article.arg("ta12_art"));
    const QString alcohol = QStringLiteral("coalesce(%1, 0) * %2").arg(article.arg("ta13_art"), base);
    const QString duty = QStringLiteral("(case when coalesce(%1, '') = '' or coalesce(%2, '') = '' then 0 "
                                        "when %1 = '1' then %3 * %4 when %1 = '3' then %5 * %4 when %1 = '4' then %3 * %4 "
                                        "when %1 = '5' then %6 * %7 else 0 end)")
                             .arg(article.arg("drt_art"), article.arg("uni_art"), QString::number(kInventoryDutyRate1),
                                  alcohol, QString::number(kInventoryDutyRate3), QString::number(kInventoryDutyRate5),
                                  base);
    return oneStatement(dataFolder, "stocks.mdb",
                        QStringLiteral("update strmvtstk set pri_stk = round(coalesce(pri_stk, 0) + %1, 3) where "
                                       "eta_stk = 'I' and exists (select 1 from zendaro.strarticle a where a.ref_art = "
                                       "strmvtstk.ref_stk and a.col_art = strmvtstk.col_stk)")
                            .arg(duty),
                        {}, {"zendaro.mdb"});
}

int copyLastPurchasePrices(const QString& dataFolder) {
    return oneStatement(dataFolder, "zendaro.mdb", "update strarticle set pri_eur = dpr_eur");
}

} // namespace maintenance
