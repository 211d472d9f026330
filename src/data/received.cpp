#include "data/received.h"

#include "data/catalogue.h"
#include "platform/db/db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace data {

namespace {

struct Handle {
    sqlite3* h = nullptr;
    ~Handle() { sqlite3_close_v2(h); }
};

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

[[noreturn]] void refuse(int number, const QString& path, const QString& why) {
    db::raisePlain(number, QStringLiteral("Le fichier %1 %2 : rien n'a été intégré ni modifié. Faites-le envoyer de nouveau "
                                     "puis relancez le traitement.")
                          .arg(shown(path), why));
}

} // namespace

void checkReceivedFile(const QString& path, const QStringList& tables) {
    if (!QFileInfo(path).isFile()) refuse(db::errFileNotFound, path, QStringLiteral("est introuvable"));
    Handle d;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &d.h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        refuse(db::errNotADatabase, path, QStringLiteral("ne peut pas être ouvert"));
    sqlite3_busy_timeout(d.h, 5000);
    // The engine's own check of the file's structure (pages, records,
    // indexes); its first finding is shown.
    sqlite3_stmt* st = nullptr;
    QString finding;
    int rc = sqlite3_prepare_v2(d.h, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) finding = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        refuse(db::errLocked, path, QStringLiteral("est en cours d'utilisation sur un autre poste"));
    if ((rc != SQLITE_ROW && rc != SQLITE_DONE) || finding != QLatin1String("ok"))
        refuse(db::errNotADatabase, path,
               QStringLiteral("est endommagé (%1)").arg(finding.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(d.h)) : finding));
    QStringList present;
    rc = sqlite3_prepare_v2(d.h, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
    while (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        present << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower();
    sqlite3_finalize(st);
    QStringList missing;
    for (const QString& t : tables)
        if (!present.contains(t.toLower())) missing << t;
    if (!missing.isEmpty())
        refuse(db::errTableNotFound, path,
               (missing.size() == 1 ? QStringLiteral("est incomplet : la table %1 y manque")
                                    : QStringLiteral("est incomplet : les tables %1 y manquent"))
                   .arg(missing.join(QStringLiteral(", "))));
}

void checkReceivedCatalogueFile(const QString& path, const QString& fileName) {
    QStringList tables;
    if (const FileDef* f = Catalogue::instance().findFile(fileName))
        for (const TableDef& t : f->tables) tables << t.name;
    checkReceivedFile(path, tables);
}

} // namespace data
