/*
 * Opens one main database and attaches further catalogued files to the same connection, so a
 * single transaction can span them. The constructor must find the main file first; attach() and
 * attachTables() then add files and return the session so that calls can be chained. Locations
 * come from the catalogue unless the caller gives a folder.
 */
#include "data/writesession.h"

#include "data/catalogue.h"
#include "platform/os/os.h"

#include <QDir>
#include <QFileInfo>

namespace data {

namespace {

QString joined(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    if (folder.endsWith('/') || folder.endsWith('\\')) return folder + name;
    return folder + '/' + name;
}

// Raises for a name missing from the catalogue, so callers can use the reference without a test.
const FileDef& catalogued(const QString& fileName) {
    const FileDef* f = Catalogue::instance().findFile(fileName);
    if (!f) db::raise(db::errFileNotFound, QStringLiteral("Fichier '%1' inconnu.").arg(fileName));
    return *f;
}

} // namespace

QString WriteSession::alias(const QString& fileName) {
    QString a = QFileInfo(fileName).completeBaseName().toLower();
    for (QChar& c : a)
        if (!c.isLetterOrNumber() && c != '_') c = '_';
    // The alias stands before table names in SQL, where a leading digit would not read as a plain
    // name: "2024.mdb" becomes "f2024".
    if (a.isEmpty() || a[0].isDigit()) a.prepend('f');
    return a;
}

QString WriteSession::pathOf(const QString& dataFolder, const QString& fileName) {
    const FileDef* f = Catalogue::instance().findFile(fileName);
    if (!f) return QString();
    switch (f->location) {
    case Location::Data: return joined(dataFolder, f->name);
    case Location::App: return joined(os::appDir(), f->name);
    case Location::Local: return joined(os::localRoot(), f->name);
    // The catalogue does not know this folder; the empty path makes attach() raise unless its
    // caller passed one.
    case Location::Other: return QString();
    }
    return QString();
}

WriteSession::WriteSession(const QString& dataFolder, const QString& mainFile)
    : dataFolder_(dataFolder), mainFile_(mainFile) {
    const FileDef& f = catalogued(mainFile);
    const QString path = pathOf(dataFolder, f.name);
    if (path.isEmpty()) db::raise(db::errFileNotFound, QStringLiteral("Fichier '%1' introuvable.").arg(mainFile));
    db_ = db::Database::open(path);
}

WriteSession& WriteSession::attach(const QString& fileName, const QString& folder) {
    const FileDef& f = catalogued(fileName);
    if (f.name.compare(mainFile_, Qt::CaseInsensitive) == 0) return *this;
    const QString a = alias(f.name);
    // Comparison is by alias, so a second call for a file does nothing even if it names another
    // folder.
    if (attached_.contains(a)) return *this;
    const QString path = folder.isEmpty() ? pathOf(dataFolder_, f.name) : joined(folder, f.name);
    if (path.isEmpty())
        db::raise(db::errFileNotFound, QStringLiteral("Fichier '%1' introuvable : son dossier n'est pas connu.").arg(f.name));
    db_->attach(path, a);
    // Noted after the attach, so a file whose attach raised can be tried again.
    attached_ << a;
    return *this;
}

WriteSession& WriteSession::attachTables(const QStringList& tables) {
    const Catalogue& c = Catalogue::instance();
    for (const QString& t : tables) {
        // The main file is tested first: a table it holds is used there even if another catalogued
        // file declares the same name.
        if (const FileDef* main = c.findFile(mainFile_); main && main->table(t)) continue;
        const FileDef* holder = nullptr;
        for (const FileDef& f : c.files())
            if (f.table(t)) { holder = &f; break; }
        if (!holder) db::raise(db::errTableNotFound, QStringLiteral("Table '%1' inconnue.").arg(t));
        attach(holder->name);
    }
    return *this;
}

} // namespace data
