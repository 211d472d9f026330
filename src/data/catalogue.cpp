#include "data/catalogue.h"

#include "data/letterhead.h"
#include "data/schema/all.h"
#include "platform/os/os.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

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

void Catalogue::seed(const QString& fileName, std::vector<StartingRow> rows, bool existingFiles) {
    FileDef& f = file(fileName);
    for (StartingRow& r : rows) r.file = f.name;
    f.seeds.push_back({std::move(rows), existingFiles});
}

void Catalogue::requireRow(StartingRow row) {
    FileDef& f = file(row.file);
    row.file = f.name;
    f.requiredRows.push_back(std::move(row));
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
// (constant-initialized: the catalogue may be built before dynamic initializers run)
constexpr QLatin1String kMainFile("zendaro.mdb");
constexpr QLatin1String kLedgerTable("strdepart");
constexpr QLatin1String kCompanyTable("strspecif");

// A table of a file made when missing, its missing fields and indexes added.
void ensureTable(db::Database& database, const TableDef& t) {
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

// The tables of a file that are missing, its missing fields and indexes.
void ensureTables(db::Database& database, const FileDef& file) {
    for (const TableDef& t : file.tables) ensureTable(database, t);
}

// Writes a starting row when its table holds no row of its key; true when it was written.
bool addStartingRow(db::Database& d, const StartingRow& row) {
    return data::addMissingRow(d, row.table, row.fields, row.values, row.keyFields);
}

// Writes a required row when its table holds none; true when it was written.
bool addRequiredRow(db::Database& d, const StartingRow& row) {
    if (d.scalar("SELECT count(*) FROM " + q(row.table)).toInt() > 0) return false;
    return data::addMissingRow(d, row.table, row.fields, row.values, 0);
}

// The values of a row's key, one after the other.
QString keyText(const StartingRow& row, QChar separator) {
    QStringList key;
    for (int i = 0; i < row.keyFields; ++i) key << row.values.value(i).toString();
    return key.join(separator);
}
QString addedLine(const StartingRow& row) { return "ajouté: " + row.table + " " + keyText(row, ' '); }

// The folder's ledger of the starting rows it was given: strdepart of
// zendaro.mdb, on its own connection ("main") or attached to the connection
// of the file whose rows are written.
class Ledger {
public:
    Ledger(db::Database& d, const QString& schema) : d_(d), table_(q(schema) + "." + q(QString(kLedgerTable))) {}
    bool holds(const QString& file, const StartingRow& row) {
        return d_.scalar("SELECT count(*) FROM " + table_ + " WHERE dep_fic = ? AND dep_tab = ? AND dep_cle = ?",
                         {file, row.table, key(row)})
                   .toInt() > 0;
    }
    void record(const QString& file, const StartingRow& row) {
        d_.execute("INSERT OR IGNORE INTO " + table_ + " (dep_fic, dep_tab, dep_cle) VALUES (?, ?, ?)",
                   {file, row.table, key(row)});
    }
private:
    // The key's values, told apart by a tab.
    static QString key(const StartingRow& row) { return keyText(row, '\t'); }
    db::Database& d_;
    QString table_;
};

// Whether a file holds no table: made by this run, or left empty by a first
// creation that was stopped.
bool holdsNoTable(db::Database& d) {
    return d.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")).toInt() == 0;
}

// Whether the folder's zendaro.mdb holds tables: a folder made, whose first
// creation wrote its tables and its company row in one transaction.
bool holdsData(const QString& dir) {
    const QString path = QDir(dir).filePath(kMainFile);
    return QFileInfo::exists(os::findPath(path)) && !holdsNoTable(*db::Database::open(path));
}

// A folder whose company row was deleted (by another program: the folder
// keeps its data) does not say its edition any more. It is given back the
// row of the edition asked, and nothing else of the folder is changed; with
// no edition asked it is refused, nothing written, since the standard
// edition would turn a folder of another edition into one of it.
QStringList restoreCompanyRow(const QString& dir, const FolderOptions& options) {
    if (!options.editionAsked)
        throw std::runtime_error(
            QStringLiteral("Le dossier de données %1 n'a plus sa ligne de société (table strspecif de zendaro.mdb) : "
                           "son édition n'est plus connue. Rien n'a été modifié. Pour la lui rendre, relancez la "
                           "commande avec l'édition du dossier et le nom de la société : --edition CODE --company NOM.")
                .arg(dir)
                .toStdString());
    db::DatabasePtr d = db::Database::open(QDir(dir).filePath(kMainFile));
    QStringList done;
    db::Transaction tx(*d);
    ensureTable(*d, *Catalogue::instance().findTable(kCompanyTable, kMainFile));
    const StartingRow row = companyRow(options);
    if (addRequiredRow(*d, row)) done << "mis à jour: " + QString(kMainFile) << addedLine(row);
    tx.commit();
    return done;
}

// Whether a code the folder's company row holds is an edition of the
// program (`editions`: the program's; none given, any code but an empty one).
bool namesAnEdition(const QString& code, const QStringList& editions) {
    const QString c = code.trimmed().toUpper();
    return !c.isEmpty() && (editions.isEmpty() || editions.contains(c));
}

// A folder whose company row names no edition of the program (its code
// emptied, or one the program has none of: a folder made for a code that
// was taken for an edition) does not say its edition either. With no edition
// asked it is refused, nothing written; with one asked, that row takes it
// (and the company name asked), and nothing else of the folder is changed.
QStringList giveCompanyRowItsEdition(const QString& dir, const FolderCompany& company, const FolderOptions& options) {
    if (!options.editionAsked)
        throw std::runtime_error(
            QStringLiteral("Le dossier de données %1 a une ligne de société (table strspecif de zendaro.mdb) dont le "
                           "code d'édition %2 : son édition n'est pas connue. Rien n'a été modifié. Pour la lui donner, "
                           "relancez la commande avec l'édition du dossier et le nom de la société : --edition CODE "
                           "--company NOM.")
                .arg(dir, company.edition.isEmpty()
                              ? QStringLiteral("est vide")
                              : QStringLiteral("\"%1\" n'est aucune des éditions du programme").arg(company.edition))
                .toStdString());
    const QString edition = newFolderEdition(options);
    const QString name = options.companyAsked ? options.companyName.trimmed() : QString();
    db::DatabasePtr d = db::Database::open(QDir(dir).filePath(kMainFile));
    db::Transaction tx(*d);
    // the row the folder is read by: its first
    const QString first = QStringLiteral(" WHERE rowid = (SELECT min(rowid) FROM strspecif)");
    d->execute("UPDATE strspecif SET spe_cod = ?" + first, {edition});
    if (!name.isEmpty()) d->execute("UPDATE strspecif SET spe_nom = ?" + first, {name});
    tx.commit();
    return {"mis à jour: " + QString(kMainFile), "modifié: " + QString(kCompanyTable) + " " + edition};
}

// The program's data files of the folder, zendaro.mdb apart, that hold
// tables: those of a folder made, whatever became of its zendaro.mdb.
QStringList otherFilesHoldingTables(const QString& dir) {
    QStringList held;
    for (const FileDef& f : Catalogue::instance().files()) {
        if (f.location != Location::Data || f.name.compare(kMainFile, Qt::CaseInsensitive) == 0 || held.contains(f.name))
            continue;
        const QFileInfo file(os::findPath(QDir(dir).filePath(f.name)));
        if (file.isFile() && file.size() > 0 && !holdsNoTable(*db::Database::open(file.filePath()))) held << f.name;
    }
    return held;
}

// A folder whose zendaro.mdb is gone (deleted, renamed, not copied back) or
// holds no table while its other files hold theirs is not a new folder: a
// zendaro.mdb made for the standard edition would leave the firm's
// documents beside an empty customer file of another edition. Refused,
// nothing written, unless an edition is asked.
void refuseALostMainFile(const QString& dir, const FolderOptions& options) {
    if (options.editionAsked) return;
    const QStringList others = otherFilesHoldingTables(dir);
    if (others.isEmpty()) return;
    const bool missing = !QFileInfo::exists(os::findPath(QDir(dir).filePath(kMainFile)));
    // a few of them named, the others counted
    QStringList named = others;
    named.sort();
    constexpr int kNamed = 3;
    const QString files = named.size() <= kNamed + 1 ? named.join(QStringLiteral(", "))
                                                     : QStringLiteral("%1 et %2 autres")
                                                           .arg(named.mid(0, kNamed).join(QStringLiteral(", ")))
                                                           .arg(named.size() - kNamed);
    throw std::runtime_error(
        QStringLiteral("Le dossier de données %1 %2 alors que ses autres fichiers de données (%3) ont leurs tables : la "
                       "société, l'édition et les fiches du dossier ne sont plus connues. Rien n'a été créé ni modifié. "
                       "Remettez à sa place la copie de sauvegarde de zendaro.mdb, puis relancez la commande ; ou, pour "
                       "en faire un nouveau (sans les clients, articles et paramètres de l'ancien), relancez la commande "
                       "avec l'édition du dossier et le nom de la société : --edition CODE --company NOM.")
            .arg(dir, missing ? QStringLiteral("n'a plus son fichier zendaro.mdb")
                              : QStringLiteral("a un fichier zendaro.mdb qui ne contient aucune table"),
                 files)
            .toStdString());
}
} // namespace

void ensureFile(db::Database& database, const FileDef& file, bool seed) {
    db::Transaction tx(database);
    ensureTables(database, file);
    if (seed) {
        for (const StartingRow& r : file.requiredRows) addRequiredRow(database, r);
        for (const Seed& s : file.seeds)
            for (const StartingRow& r : s.rows) addStartingRow(database, r);
    }
    tx.commit();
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
    if (keyFields > 0 &&
        d.scalar("SELECT count(*) FROM " + q(table) + " WHERE " + where.join(" AND "), keyValues).toInt() > 0)
        return false;
    QStringList names, marks;
    for (const QString& f : fields) {
        names << q(f);
        marks << "?";
    }
    d.execute("INSERT INTO " + q(table) + " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", values);
    return true;
}

QString newFolderEdition(const FolderOptions& options) {
    const QString asked = options.edition.trimmed().toUpper();
    return asked.isEmpty() ? FolderOptions{}.edition : asked;
}

StartingRow companyRow(const FolderOptions& options) {
    const QString name = options.companyName.trimmed();
    return {QString(kMainFile), QString(kCompanyTable), {"spe_cod", "spe_nom", "spe_pied", "spe_mon"},
            {newFolderEdition(options), name.isEmpty() ? FolderOptions{}.companyName : name,
             companyFooter(options.address, options.siret, options.vatNumber), QStringLiteral("EUR")}};
}

std::optional<FolderCompany> folderCompany(const QString& folder) {
    const QString path = QDir(os::nativePath(folder)).filePath(kMainFile);
    if (!QFileInfo::exists(os::findPath(path))) return std::nullopt;
    db::DatabasePtr d = db::Database::open(path);
    if (!d->tableExists(kCompanyTable)) return std::nullopt;
    auto rs = db::Recordset::open(d, QStringLiteral("SELECT * FROM strspecif ORDER BY rowid"));
    if (rs->eof()) return std::nullopt;
    const auto field = [&](const char* name) {
        return rs->hasField(QLatin1String(name)) ? rs->text(QLatin1String(name)).trimmed() : QString();
    };
    return FolderCompany{field("spe_cod"), field("spe_nom"), field("spe_pied")};
}

std::optional<QString> folderEdition(const QString& folder) {
    const std::optional<FolderCompany> company = folderCompany(folder);
    if (!company || company->edition.isEmpty()) return std::nullopt;
    return company->edition;
}

QStringList createOrUpdateDataFolder(const QString& folder, const FolderOptions& options) {
    QStringList done;
    const QString dir = os::nativePath(folder);
    // An existing folder keeps its company row: an edition asked other than
    // its own is refused before anything is written, a name or footer other
    // than its own is told and not applied.
    const std::optional<FolderCompany> company = folderCompany(dir);
    if (!company && holdsData(dir)) return restoreCompanyRow(dir, options);
    if (!company) refuseALostMainFile(dir, options);
    if (company && !namesAnEdition(company->edition, options.editions))
        return giveCompanyRowItsEdition(dir, *company, options);
    if (company) {
        const QString asked = options.editionAsked ? options.edition.trimmed() : QString();
        if (!asked.isEmpty() && !company->edition.isEmpty() && asked.compare(company->edition, Qt::CaseInsensitive) != 0)
            throw std::runtime_error(
                QStringLiteral("Le dossier de données %1 est de l'édition %2 : il ne peut pas être mis à jour en "
                               "édition %3. Rien n'a été modifié. Relancez la commande avec --edition %2, ou sans "
                               "--edition.")
                    .arg(dir, company->edition, asked)
                    .toStdString());
        const QString name = options.companyAsked ? options.companyName.trimmed() : QString();
        if (!name.isEmpty() && name != company->name)
            done << QStringLiteral("non appliqué: société \"%1\" (le dossier garde la sienne : \"%2\")").arg(name, company->name);
        const QString footer = companyFooter(options.address, options.siret, options.vatNumber);
        if (!footer.isEmpty() && footer != company->footer)
            done << QStringLiteral("non appliqué: adresse, SIRET et TVA de la société (le dossier garde les siens)");
    }
    std::vector<const FileDef*> files;
    for (const FileDef& f : Catalogue::instance().files())
        if (f.location == Location::Data) files.push_back(&f);
    // zendaro.mdb first: it holds the ledger of every file's starting rows
    std::stable_partition(files.begin(), files.end(),
                          [](const FileDef* f) { return f->name.compare(kMainFile, Qt::CaseInsensitive) == 0; });
    for (const StartingRow& row : options.startingRows)
        if (std::none_of(files.begin(), files.end(),
                         [&](const FileDef* f) { return f->name.compare(row.file, Qt::CaseInsensitive) == 0; }))
            throw std::runtime_error(("Fichier de données inconnu : " + row.file).toStdString());
    if (!QDir().mkpath(dir)) throw std::runtime_error(("Impossible de créer le dossier " + dir).toStdString());
    const QString mainPath = QDir(dir).filePath(kMainFile);
    for (const FileDef* f : files) {
        const QString path = QDir(dir).filePath(f->name);
        const bool existed = QFileInfo::exists(os::findPath(path));
        db::DatabasePtr d = db::Database::openOrCreate(path);
        // A file made now gets every row of its own; an existing one the
        // rows its ledger does not hold.
        const bool made = !existed || holdsNoTable(*d);
        std::vector<const StartingRow*> rows;
        for (const Seed& s : f->seeds)
            if (made || s.existingFiles)
                for (const StartingRow& r : s.rows) rows.push_back(&r);
        for (const StartingRow& r : options.startingRows)
            if (r.file.compare(f->name, Qt::CaseInsensitive) == 0) rows.push_back(&r);
        const bool main = f->name.compare(kMainFile, Qt::CaseInsensitive) == 0;
        const QString ledgerSchema = main ? QStringLiteral("main") : QStringLiteral("depart");
        if (!main && !rows.empty()) d->attach(mainPath, ledgerSchema);
        QStringList added;
        {
            db::Transaction tx(*d);
            ensureTables(*d, *f);
            for (const StartingRow& r : f->requiredRows) {
                // the company row: the options' own, with the edition asked
                const StartingRow row = r.table.compare(kCompanyTable, Qt::CaseInsensitive) == 0 ? companyRow(options) : r;
                if (addRequiredRow(*d, row)) added << addedLine(row);
            }
            Ledger ledger(*d, ledgerSchema);
            for (const StartingRow* r : rows) {
                if (!made && ledger.holds(f->name, *r)) continue;
                if (addStartingRow(*d, *r)) added << addedLine(*r);
                ledger.record(f->name, *r);
            }
            tx.commit();
        }
        if (!main && !rows.empty()) d->detach(ledgerSchema);
        done << (made ? "créé: " : "mis à jour: ") + f->name;
        done << added;
    }
    {
        db::DatabasePtr zendaro = db::Database::open(mainPath);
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

bool isStartingRowsLedger(const QString& table) { return table.compare(kLedgerTable, Qt::CaseInsensitive) == 0; }

} // namespace data
