#include "data/catalogue.h"

#include "data/letterhead.h"
#include "data/schema/all.h"
#include "platform/os/os.h"

#include <QDir>
#include <QFileInfo>

namespace data {

const FieldDef* TableDef::field(const QString& n) const {
    for (const FieldDef& f : fields)
        if (f.name.compare(n, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

const TableDef* FileDef::table(const QString& n) const {
    for (const TableDef& t : tables)
        if (t.name.compare(n, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

TableBuilder& TableBuilder::add(FieldDef f) {
    for (TableDef* t : t_) {
        bool replaced = false;
        for (FieldDef& existing : t->fields)
            if (existing.name.compare(f.name, Qt::CaseInsensitive) == 0) { existing = f; replaced = true; }
        if (!replaced) t->fields.push_back(f);
    }
    return *this;
}

TableBuilder& TableBuilder::text(const QString& n, int size, const QVariant& def) { return add({n, db::FieldType::Text, size, def}); }
TableBuilder& TableBuilder::memo(const QString& n) { return add({n, db::FieldType::Memo, 0, {}}); }
TableBuilder& TableBuilder::byte(const QString& n, const QVariant& def) { return add({n, db::FieldType::Byte, 0, def}); }
TableBuilder& TableBuilder::integer(const QString& n, const QVariant& def) { return add({n, db::FieldType::Integer, 0, def}); }
TableBuilder& TableBuilder::longInt(const QString& n, const QVariant& def) { return add({n, db::FieldType::Long, 0, def}); }
TableBuilder& TableBuilder::single(const QString& n, const QVariant& def) { return add({n, db::FieldType::Single, 0, def}); }
TableBuilder& TableBuilder::dbl(const QString& n, const QVariant& def) { return add({n, db::FieldType::Double, 0, def}); }
TableBuilder& TableBuilder::currency(const QString& n, const QVariant& def) { return add({n, db::FieldType::Currency, 0, def}); }
TableBuilder& TableBuilder::date(const QString& n) { return add({n, db::FieldType::Date, 0, {}}); }
TableBuilder& TableBuilder::boolean(const QString& n, const QVariant& def) { return add({n, db::FieldType::Boolean, 0, def}); }

TableBuilder& TableBuilder::key(const QStringList& fields) {
    for (TableDef* t : t_) t->key = fields;
    return *this;
}

TableBuilder& TableBuilder::index(const QString& n, const QStringList& fields, bool unique) {
    for (TableDef* t : t_) t->indexes.push_back({n, fields, unique});
    return *this;
}

Catalogue& Catalogue::instance() {
    static Catalogue c;
    return c;
}

Catalogue::Catalogue() {
    files_.reserve(128);
    declareAllTables(*this);
}

FileDef& Catalogue::file(const QString& name, Location location) {
    for (FileDef& f : files_)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return f;
    files_.push_back(FileDef{name, location, {}, {}});
    files_.back().tables.reserve(64);
    return files_.back();
}

TableBuilder Catalogue::table(const QString& fileName, const QString& tableName) {
    return table(QStringList{fileName}, tableName);
}

TableBuilder Catalogue::table(const QStringList& fileNames, const QString& tableName) {
    std::vector<TableDef*> targets;
    for (const QString& fn : fileNames) {
        FileDef& f = file(fn);
        TableDef* t = nullptr;
        for (TableDef& existing : f.tables)
            if (existing.name.compare(tableName, Qt::CaseInsensitive) == 0) t = &existing;
        if (!t) {
            Q_ASSERT(f.tables.size() < f.tables.capacity());
            f.tables.push_back(TableDef{tableName, {}, {}, {}});
            t = &f.tables.back();
        }
        targets.push_back(t);
    }
    return TableBuilder(std::move(targets));
}

void Catalogue::seed(const QString& fileName, std::function<void(db::Database&)> fill, bool existingFiles) {
    file(fileName).seeds.push_back({std::move(fill), existingFiles});
}

const FileDef* Catalogue::findFile(const QString& name) const {
    for (const FileDef& f : files_)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

const TableDef* Catalogue::findTable(const QString& table, const QString& fileName) const {
    for (const FileDef& f : files_) {
        if (!fileName.isEmpty() && f.name.compare(fileName, Qt::CaseInsensitive) != 0) continue;
        if (const TableDef* t = f.table(table)) return t;
    }
    return nullptr;
}

void Catalogue::copyTable(const QString& fileName, const QString& table, const QString& from) {
    copyTableAs(fileName, table, from, table);
}

void Catalogue::copyTableAs(const QString& fileName, const QString& table, const QString& from, const QString& fromTable) {
    const TableDef* def = findTable(fromTable, from);
    if (!def) return;
    const TableDef copy = *def;
    this->table(fileName, table);
    for (TableDef& t : file(fileName).tables)
        if (t.name.compare(table, Qt::CaseInsensitive) == 0) {
            t.fields = copy.fields;
            t.key = copy.key;
            t.indexes = copy.indexes;
        }
}

int textFieldSize(const QString& table, const QString& field) {
    const TableDef* t = Catalogue::instance().findTable(table);
    const FieldDef* f = t ? t->field(field) : nullptr;
    return f && f->type == db::FieldType::Text ? f->size : 0;
}

static QString q(const QString& id) { return '"' + QString(id).replace('"', "\"\"") + '"'; }

static QString literal(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) return db::quoted(v.toString());
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? "-1" : "0";
    return v.toString();
}

static QString columnSql(const FieldDef& f) {
    QString s = q(f.name) + " " + db::declaredType(f.type, f.size);
    if (f.defaultValue.isValid() && !f.defaultValue.isNull()) s += " DEFAULT " + literal(f.defaultValue);
    return s;
}

namespace {
// The seeds a file is given: none, all (a new file), or those of an existing file.
enum class Seeding { None, NewFile, ExistingFile };

void ensureFileSeeded(db::Database& database, const FileDef& file, Seeding seeding) {
    db::Transaction tx(database);
    for (const TableDef& t : file.tables) {
        if (!database.tableExists(t.name)) {
            QStringList cols;
            for (const FieldDef& f : t.fields) cols << columnSql(f);
            if (!t.key.isEmpty()) {
                QStringList k;
                for (const QString& f : t.key) k << q(f);
                cols << "PRIMARY KEY (" + k.join(", ") + ")";
            }
            database.execute("CREATE TABLE " + q(t.name) + " (" + cols.join(", ") + ")");
        } else {
            std::vector<db::FieldInfo> have = database.fields(t.name);
            for (const FieldDef& f : t.fields) {
                bool present = false;
                for (const db::FieldInfo& h : have)
                    if (h.name.compare(f.name, Qt::CaseInsensitive) == 0) present = true;
                if (!present) database.execute("ALTER TABLE " + q(t.name) + " ADD COLUMN " + columnSql(f));
            }
        }
        for (const IndexDef& i : t.indexes) {
            QStringList k;
            for (const QString& f : i.fields) k << q(f);
            const QString sql = QString("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                                    .arg("%1", q(t.name + "_" + i.name), q(t.name), k.join(", "));
            try {
                database.execute(sql.arg(i.unique ? "UNIQUE " : ""));
            } catch (const db::RuntimeError& e) {
                // An older file already holding two rows of one key keeps
                // them: the index is made plain, the writes still refuse a
                // second row of a key, and the folder opens.
                if (!i.unique || e.number() != db::errDuplicateKey) throw;
                database.execute(sql.arg(QString()));
            }
        }
    }
    for (const Seed& s : file.seeds)
        if (seeding == Seeding::NewFile || (seeding == Seeding::ExistingFile && s.existingFiles)) s.fill(database);
    tx.commit();
}
} // namespace

void ensureFile(db::Database& database, const FileDef& file, bool seed) {
    ensureFileSeeded(database, file, seed ? Seeding::NewFile : Seeding::None);
}

db::DatabasePtr openWorkFile(const QString& path, const QString& fileName) {
    const FileDef* def = Catalogue::instance().findFile(fileName);
    QString native = os::nativePath(path);
    QDir().mkpath(QFileInfo(native).absolutePath());
    db::DatabasePtr d = db::Database::openOrCreate(native);
    if (def) ensureFile(*d, *def, true);
    return d;
}

bool addMissingRow(db::Database& d, const QString& table, const QStringList& fields, const QVariantList& values,
                   int keyFields) {
    QStringList where;
    QVariantList keyValues;
    for (int i = 0; i < keyFields; ++i) {
        where << q(fields[i]) + " = ?";
        keyValues << values[i];
    }
    if (d.scalar("SELECT count(*) FROM " + q(table) + " WHERE " + where.join(" AND "), keyValues).toInt() > 0) return false;
    QStringList names, marks;
    for (const QString& f : fields) {
        names << q(f);
        marks << "?";
    }
    d.execute("INSERT INTO " + q(table) + " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", values);
    return true;
}

std::optional<QString> folderEdition(const QString& folder) {
    const QString path = QDir(os::nativePath(folder)).filePath(QStringLiteral("zendaro.mdb"));
    if (!QFileInfo::exists(path)) return std::nullopt;
    db::DatabasePtr d = db::Database::open(path);
    if (!d->tableExists(QStringLiteral("strspecif"))) return std::nullopt;
    const QVariant code = d->scalar(QStringLiteral("SELECT spe_cod FROM strspecif ORDER BY rowid LIMIT 1"));
    if (code.isNull() || code.toString().trimmed().isEmpty()) return std::nullopt;
    return code.toString().trimmed();
}

QStringList createOrUpdateDataFolder(const QString& folder, const FolderOptions& options) {
    QStringList done;
    QString dir = os::nativePath(folder);
    if (!QDir().mkpath(dir)) throw std::runtime_error(("Impossible de créer le dossier " + dir).toStdString());
    for (const FileDef& f : Catalogue::instance().files()) {
        if (f.location != Location::Data) continue;
        QString path = QDir(dir).filePath(f.name);
        bool existed = QFileInfo::exists(path);
        db::DatabasePtr d = db::Database::openOrCreate(path);
        if (f.name.compare("zendaro.mdb", Qt::CaseInsensitive) == 0 && !existed) {
            ensureFileSeeded(*d, f, Seeding::NewFile);
            // the company record of a new folder
            d->execute("UPDATE strspecif SET spe_cod = ?, spe_nom = ?, spe_pied = ?",
                       {options.edition, options.companyName, companyFooter(options.address, options.siret, options.vatNumber)});
        } else {
            // the rows to start with are added to an existing file too, when missing
            ensureFileSeeded(*d, f, existed ? Seeding::ExistingFile : Seeding::NewFile);
        }
        done << (existed ? "mis à jour: " : "créé: ") + f.name;
    }
    for (const StartingRow& row : options.startingRows) {
        db::DatabasePtr d = db::Database::open(QDir(dir).filePath(row.file));
        if (addMissingRow(*d, row.table, row.fields, row.values, row.keyFields)) {
            QStringList key;
            for (int i = 0; i < row.keyFields; ++i) key << row.values.value(i).toString();
            done << "ajouté: " + row.table + " " + key.join(' ');
        }
    }
    {
        db::DatabasePtr zendaro = db::Database::open(QDir(dir).filePath(QStringLiteral("zendaro.mdb")));
        if (writeLetterheadIfMissing(dir, *zendaro)) done << "créé: " + kLetterheadFile;
    }
    if (!options.appFolder.isEmpty())
        for (const QString& name : writeApplicationFiles(options.appFolder, dir)) done << "créé: " + name;
    return done;
}

QStringList writeApplicationFiles(const QString& appFolder, const QString& dataFolder) {
    QString data = QDir(os::nativePath(dataFolder)).absolutePath();
    if (!data.endsWith(QLatin1Char('/'))) data += QLatin1Char('/');
    QStringList written;
    for (const QString& name : {QStringLiteral("CHEMIN.ZC"), QStringLiteral("CHEMINGV.ZC")}) {
        const QString path = QDir(os::nativePath(appFolder)).filePath(name);
        if (QFileInfo::exists(os::findPath(path))) continue;
        os::writeOneLine(path, data);
        written << name;
    }
    return written;
}

} // namespace data
