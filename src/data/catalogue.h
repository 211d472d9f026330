#pragma once
// The schema catalogue: every database file of the program, the tables each
// holds (fields with type and size, key, named indexes) and the rows a new
// data folder needs. Tables are declared once, in src/data/schema/.
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace data {

// Where a database file lives.
enum class Location {
    Data,    // the data folder gl_chemin
    App,     // the application folder (societe.mdb)
    Local,   // the workstation's local folder (work files such as tricpt.mdb)
    Other,   // another folder named by a path file (CHEMINGV.ZC and the like)
};

struct FieldDef {
    QString name;
    db::FieldType type = db::FieldType::Text;
    int size = 0;
    QVariant defaultValue;   // applied when a row is added without it
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool unique = false;
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    QStringList key;                 // primary key ("PrimaryKey")
    std::vector<IndexDef> indexes;   // named indexes
    const FieldDef* field(const QString& name) const;
};

// A row a data folder starts with: a code the program and its cards rely on
// (a VAT code, a payment mode, the salesperson "00"), or one an edition's new
// cards propose of themselves (a text article). It is written once, when the
// folder is made or by the first update that brings it to a folder that never
// had it: the folder's ledger (strdepart of zendaro.mdb) keeps the key of
// every row written, so that a row the firm deleted since stays deleted. A
// row whose key its table holds already is not written, and none is changed.
struct StartingRow {
    QString file;         // "zendaro.mdb"
    QString table;
    QStringList fields;   // the fields of its key first
    QVariantList values;
    int keyFields = 1;
};

// Whether a table is the folder's ledger of its starting rows: only the
// data-folder command reads it, so a file received from another workstation
// (copies of head office made before it existed) may lack it.
bool isStartingRowsLedger(const QString& table);

// The rows a file of the catalogue starts with.
struct Seed {
    std::vector<StartingRow> rows;
    // Also given to an existing file when its folder is brought up to date
    // (the codes the program and its cards rely on); else a new file's only
    // (a chart of accounts, which the firm's accountant keeps as they like).
    bool existingFiles = true;
};

struct FileDef {
    QString name;                    // "zendaro.mdb"
    Location location = Location::Data;
    std::vector<TableDef> tables;
    std::vector<Seed> seeds;
    // Rows the program needs to start (the company row): each written, at
    // every update, when its table holds no row.
    std::vector<StartingRow> requiredRows;
    const TableDef* table(const QString& name) const;
};

// Fluent declaration of one table.
class TableBuilder {
public:
    explicit TableBuilder(std::vector<TableDef*> targets) : t_(std::move(targets)) {}
    TableBuilder& text(const QString& name, int size, const QVariant& def = QVariant());
    TableBuilder& memo(const QString& name);
    TableBuilder& byte(const QString& name, const QVariant& def = QVariant());
    TableBuilder& integer(const QString& name, const QVariant& def = QVariant());
    TableBuilder& longInt(const QString& name, const QVariant& def = QVariant());
    TableBuilder& single(const QString& name, const QVariant& def = QVariant());
    TableBuilder& dbl(const QString& name, const QVariant& def = QVariant());
    TableBuilder& currency(const QString& name, const QVariant& def = QVariant());
    TableBuilder& date(const QString& name);
    TableBuilder& boolean(const QString& name, const QVariant& def = QVariant());
    TableBuilder& key(const QStringList& fields);
    TableBuilder& index(const QString& name, const QStringList& fields, bool unique = false);
    // A field declared as it stands (the copy of another table's field).
    TableBuilder& add(FieldDef f);
private:
    std::vector<TableDef*> t_;
};

class Catalogue {
public:
    static Catalogue& instance();

    FileDef& file(const QString& name, Location location = Location::Data);
    // Declares a table in one file, or the same table in several files.
    TableBuilder table(const QString& fileName, const QString& tableName);
    TableBuilder table(const QStringList& fileNames, const QString& tableName);
    // The rows a file starts with (each row's file is set to `fileName`).
    void seed(const QString& fileName, std::vector<StartingRow> rows, bool existingFiles = true);
    // A row the program needs to start, written whenever its table holds none.
    void requireRow(StartingRow row);

    const FileDef* findFile(const QString& name) const;
    // The table's definition (in the given file, else the first file holding it).
    const TableDef* findTable(const QString& table, const QString& fileName = QString()) const;
    const std::vector<FileDef>& files() const { return files_; }
    // Gives `file` the table `table` as the file `from` declares it (fields,
    // key and indexes), when `from` holds it.
    void copyTable(const QString& file, const QString& table, const QString& from);
    // The same under another name: `file` gets `table` laid out as `fromTable`
    // of `from`.
    void copyTableAs(const QString& file, const QString& table, const QString& from, const QString& fromTable);

private:
    Catalogue();
    std::vector<FileDef> files_;
};

// The size of a text field (the table as the first file holding it declares
// it): 0 for a field without a limit, of another type, or unknown.
int textFieldSize(const QString& table, const QString& field);

// Creates the tables of a file that are missing, adds missing fields and
// indexes, and drops nothing. When `seed` is true, also writes the file's
// required rows and starting rows whose key its tables do not hold (a work
// file of the workstation, which keeps no ledger).
void ensureFile(db::Database& database, const FileDef& file, bool seed);
// Opens (creating when missing) a database file of the catalogue at a path and
// brings it up to date: for work files of the workstation.
db::DatabasePtr openWorkFile(const QString& path, const QString& fileName);

// Adds a row to a table when no row has its key (its first `keyFields`
// fields; none: added as it stands) yet; true when it was added.
bool addMissingRow(db::Database& d, const QString& table, const QStringList& fields, const QVariantList& values,
                   int keyFields);

struct FolderOptions {
    // The standard edition, when none is asked: the edition model takes its
    // standard from here (shell::editionCodes()).
    QString edition = QStringLiteral("XA");
    QString companyName = QStringLiteral("NOUVELLE SOCIETE");
    // Whether the edition and the company name were asked for. A new folder
    // takes them (those above when not asked); an existing folder keeps its
    // own: an edition asked other than its own is refused, a name asked
    // other than its own is told as not applied.
    bool editionAsked = false;
    bool companyAsked = false;
    // The program's editions: an existing folder whose company row names
    // none of them is refused unless an edition is asked (none given: any
    // code but an empty one is taken for an edition).
    QStringList editions;
    // Of a new folder's company row, printed on its letterhead.
    QStringList address;
    QString siret, vatNumber;
    // The application folder whose one-line files name the folder ("" none).
    QString appFolder;
    // The rows of the folder's edition (see StartingRow).
    std::vector<StartingRow> startingRows;
};
// The edition a new folder is made for with these options.
QString newFolderEdition(const FolderOptions& options);
// The company row a new folder is given with these options (strspecif).
StartingRow companyRow(const FolderOptions& options);
// The company row of an existing data folder: none for a folder without one
// (no zendaro.mdb, an empty one left by a first creation that was stopped,
// or one whose strspecif holds no row).
struct FolderCompany {
    QString edition, name, footer;
};
std::optional<FolderCompany> folderCompany(const QString& folder);
// The edition an existing data folder was made for, as its company row
// names it; none for a folder without one.
std::optional<QString> folderEdition(const QString& folder);
// Creates a data folder with every catalogued file of the data folder, or
// brings an existing one up to date: its missing tables, fields and indexes,
// and the starting rows (the catalogue's and the options') it never had; a
// row it was given once is not given again, none it holds is changed. Each
// file's rows are written with their ledger entries in the file's own
// transaction, a new zendaro.mdb's company row with them. Writes its
// letterhead picture when it has none, and the application folder's
// one-line files that are missing. Returns the messages of what was done, a
// line per row added. A zendaro.mdb that holds no table (a first creation
// that was stopped) is made as a new one.
// Refused before anything is written (std::runtime_error, its message in
// French): an edition asked other than the folder's own, and, when no
// edition is asked, an update of a folder whose zendaro.mdb holds tables but
// no company row, whose company row names no edition of the program (its
// code empty, or none of options.editions), or whose zendaro.mdb is missing
// or holds no table while another of its data files holds tables. With an
// edition asked, the first is given the company row of that edition and the
// options' company, the second's row takes that edition (and the company
// asked), each with nothing else changed, and the third gets a new
// zendaro.mdb of that edition and company, its other files keeping their
// data.
QStringList createOrUpdateDataFolder(const QString& folder, const FolderOptions& options = FolderOptions());

// The one-line files of the application folder that name the data folder,
// each written when missing: CHEMIN.ZC (the data folder of the login) and
// CHEMINGV.ZC (the folder of the accounting file compta.mdb, which a data
// folder holds). Returns the names written.
QStringList writeApplicationFiles(const QString& appFolder, const QString& dataFolder);


} // namespace data
