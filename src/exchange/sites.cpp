#include "exchange/sites.h"
#include "data/document_states.h"

#include "data/catalogue.h"
#include "data/filesums.h"
#include "data/received.h"
#include "exchange/copier.h"
#include "platform/db/cursor.h"
#include "platform/os/os.h"
#include "stock/counters.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <algorithm>
#include <charconv>

namespace exchange::sites {

namespace {

std::function<void(const QString&)>& stepHook() {
    static std::function<void(const QString&)> h;
    return h;
}
void step(const QString& name) {
    if (stepHook()) stepHook()(name);
}

const QString kExtract = QStringLiteral("extract.mdb");
const QString kMain = QStringLiteral("zendaro.mdb");

// In extract.mdb the customer's clt_bl travels in clt_rbl and the other way
// round: every writer and reader of the table crosses the two.
const QHash<QString, QString> kCrossed{{QStringLiteral("clt_bl"), QStringLiteral("s.clt_rbl")},
                                        {QStringLiteral("clt_rbl"), QStringLiteral("s.clt_bl")}};
const QString kMemo = QStringLiteral("COALESCE(s.fac_memo, ' ')");

const QString kStocks = QStringLiteral("stocks.mdb");

// What a refusal of the exchange database tells the user to do.
const QString kExtractAgain = QStringLiteral("Relancez la fin de mois en répondant Oui à « Voulez-vous regénérer le fichier "
                                             "d'extraction ? » : ce qui est encore en attente au site sera extrait de nouveau.");
const QString kMovementsAgain = QStringLiteral("Relancez l'échange des mouvements : les mouvements encore en attente au site "
                                               "seront extraits de nouveau.");

// The tables the extraction writes and the integrations read.
const QStringList kPeopleTables{QStringLiteral("strclient"), QStringLiteral("strprospect")};
const QStringList kDocumentTables{QStringLiteral("strbtrent"), QStringLiteral("strbtrlig"), QStringLiteral("strblent"),
                                  QStringLiteral("strbllig"),  QStringLiteral("strfacent"), QStringLiteral("strfaclig")};

// The rows of the exchange database summed one by one (documents are
// summed whole, header and lines together: see DocumentSums).
const data::sums::RowGroup& customerSums() {
    static const data::sums::RowGroup g{QStringLiteral("strclient"), {QStringLiteral("clt_cod")}, siteCustomerFields().fields,
                                        QStringLiteral("le client %1")};
    return g;
}
const data::sums::RowGroup& prospectSums() {
    static const data::sums::RowGroup g{QStringLiteral("strprospect"), {QStringLiteral("clt_cod")},
                                        siteProspectFields().fields, QStringLiteral("le prospect %1")};
    return g;
}
const data::sums::RowGroup& articleSums() {
    static const data::sums::RowGroup g{QStringLiteral("strarticle"), {QStringLiteral("ref_art"), QStringLiteral("col_art")},
                                        siteArticleFields().fields, QStringLiteral("l'article %1 (couleur %2)")};
    return g;
}
const data::sums::RowGroup& movementSums() {
    static const data::sums::RowGroup g{QStringLiteral("strmvtstk"), {QStringLiteral("mvt_site"), QStringLiteral("ref_stk")},
                                        extended(siteMovementFields(), {QStringLiteral("mvt_site")}).fields,
                                        QStringLiteral("le mouvement de stock de l'article %2 (N° %1 au site)")};
    return g;
}

data::sums::Refusal refusalOf(const QString& siteFolder, const QString& whatToDo = kExtractAgain) {
    return {os::nativePath(filePath(siteFolder, kExtract)), QStringLiteral("ce que l'extraction a écrit"), whatToDo};
}

// The exchange database of a site with the site's files attached, brought up
// to date first (a file made before the articles and movements travelled
// gains their tables, one made before the sums gains theirs).
db::DatabasePtr openExtraction(const QString& siteFolder, const QList<QPair<QString, QString>>& attached) {
    db::DatabasePtr d = openWith(filePath(siteFolder, kExtract), attached);
    const data::FileDef* def = data::Catalogue::instance().findFile(kExtract);
    for (const data::TableDef& t : def->tables)
        if (!d->tableExists(t.name)) {
            data::ensureFile(*d, *def, false);
            break;
        }
    return d;
}
// The exchange database of a site with the site's file `file` attached as "site".
db::DatabasePtr openExchange(const QString& siteFolder, const QString& file) {
    return openExtraction(siteFolder, {{QStringLiteral("site"), filePath(siteFolder, file)}});
}
// Head office's `file` with the site's exchange database attached as "x".
db::DatabasePtr openHeadOffice(const QString& dataFolder, const QString& file, const QString& siteFolder,
                               const QList<QPair<QString, QString>>& more = {}) {
    QList<QPair<QString, QString>> attached{{QStringLiteral("x"), filePath(siteFolder, kExtract)}};
    attached << more;
    return openWith(filePath(dataFolder, file), attached);
}

// The site's exchange database, checked whole before head office takes
// anything from it (a damaged or incomplete file is refused with its name).
void checkExchange(const QString& siteFolder, const QStringList& tables, const QString& whatToDo = kExtractAgain) {
    data::checkReceivedFile(os::nativePath(filePath(siteFolder, kExtract)), tables, whatToDo);
}
// A file of the site read by an integration (its marks are written there).
void checkSiteFile(const QString& siteFolder, const QString& file, const QStringList& tables) {
    data::checkReceivedFile(os::nativePath(filePath(siteFolder, file)), tables,
                            QStringLiteral("Faites réparer ce fichier au site ou remettez sa dernière sauvegarde, puis "
                                           "relancez le traitement."));
}

RowCopy rowsOf(const FieldList& list, const QString& from, const QString& to = QStringLiteral("main")) {
    RowCopy c;
    c.list = list;
    c.from = from;
    c.to = to;
    return c;
}

int count(db::Database& d, const QString& table) {
    return d.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

// Replaces the site copy's rows by the exchange database's (or takes them in
// at head office): a row whose key the target holds gets the listed fields in
// place, a new one is added.
void mergeRows(db::Database& d, RowCopy c, const QStringList& key) {
    updateRows(d, c, key);
    c.unlessTargetHas = key;
    c.firstOfEachKey = true;
    copyRows(d, c);
}

// The extraction's copy of one table into the exchange database: the rows
// and their sums in the transaction `tx`, the file marked as carrying sums.
int copyWithSums(db::Database& d, db::Transaction& tx, const RowCopy& c, const data::sums::RowGroup& sums) {
    const int n = copyRows(d, c);
    data::sums::writeRows(d, QStringLiteral("main"), sums);
    data::sums::mark(d, QStringLiteral("main"));
    step(QStringLiteral("extract:") + sums.table);
    tx.commit();
    return n;
}

int extractPeople(const QString& siteFolder, const FieldList& list, const QHash<QString, QString>& expressions,
                  const data::sums::RowGroup& sums) {
    db::DatabasePtr d = openExchange(siteFolder, kMain);
    db::Transaction tx(*d);
    deleteRows(*d, QStringLiteral("main"), list.table);
    RowCopy c = rowsOf(list, QStringLiteral("site"));
    c.orderBy = QStringLiteral("s.clt_cod");
    c.expressions = expressions;
    c.firstOfEachKey = true;
    return copyWithSums(*d, tx, c, sums);
}

void integratePeople(db::Database& d, const FieldList& list, const QHash<QString, QString>& expressions) {
    RowCopy c = rowsOf(list, QStringLiteral("x"));
    c.expressions = expressions;
    c.where = QStringLiteral("s.clt_cod IS NOT NULL");
    mergeRows(d, c, {QStringLiteral("clt_cod")});
}

// The fields both copies of a table hold, in the target's order.
FieldList commonFields(db::Database& d, const QString& table, const QString& from, const QString& to) {
    QStringList source;
    for (const db::FieldInfo& f : d.fields(table, from)) source << f.name.toLower();
    FieldList l{table, {}};
    for (const db::FieldInfo& f : d.fields(table, to))
        if (source.contains(f.name.toLower())) l.fields << f.name;
    return l;
}

// Exchange marks: "N" becomes "T", "R" becomes "F", any other value stays;
// transfer notes become "T" whatever they held.
QString markSql(bool transfer) {
    return transfer ? QStringLiteral(DOC_TRANSFERRED_SQL)
                    : QStringLiteral("CASE fac_cpt WHEN " DOC_OPEN_SQL " THEN " DOC_TRANSFERRED_SQL " WHEN " DOC_SISTER_OPEN_SQL " THEN " DOC_SISTER_TRANSFERRED_SQL " ELSE fac_cpt END");
}
// Documents not yet sent (integrated): compared exactly, a Null mark is never taken.
QString pendingSql(bool transfer, const QString& alias) {
    const QString cpt = alias + QStringLiteral(".fac_cpt COLLATE BINARY");
    return transfer ? cpt + QStringLiteral(" <> " DOC_TRANSFERRED_SQL)
                    : cpt + QStringLiteral(" <> " DOC_TRANSFERRED_SQL " AND ") + cpt + QStringLiteral(" <> " DOC_SISTER_TRANSFERRED_SQL);
}

// Posts the stock of the lines of the documents `taken` (line "000" apart),
// their quantities summed per stock key and depot: delivery notes and
// invoices leave their depot (article exits and depot exits), transfer notes
// leave one depot for the other. An invoice line made from a delivery note
// that head office holds (in `notes`, its delivery-note file) moves nothing:
// the note moved it when it came. A note invoiced at the site before it
// travelled never comes (its mark is "T"), and its invoice's lines are the
// only exits head office hears of.
void postStock(db::Database& d, const DocumentProfile& p, DocumentKind kind, const QString& lines, const QString& taken,
               const QString& z, const QString& notes) {
    struct Group {
        stock::ArticleKey key;
        QString from, to;
        double q = 0;
    };
    std::vector<Group> groups;
    if (p.transfer) {
        db::Cursor c(d.shared_from_this(),
                     QStringLiteral("SELECT COALESCE(fac_art, ''), COALESCE(fac_cok, ''), COALESCE(fac_depd, ''), "
                                    "COALESCE(fac_depa, ''), SUM(fac_qtel) FROM %1 WHERE fac_no IN %2 AND fac_lg <> '000' "
                                    "GROUP BY 1, 2, 3, 4")
                         .arg(lines, taken));
        while (c.next()) groups.push_back({{c.text(0), c.text(1)}, c.text(2), c.text(3), c.number(4)});
        for (const Group& g : groups) {
            const stock::ArticleKey key = stock::stockKeyOf(d, g.key, z);
            stock::addToDepot(d, key, g.from, stock::Kind::Exit, g.q, stock::DepotRow::CreateMissing, z);
            stock::addToDepot(d, key, g.to, stock::Kind::Entry, g.q, stock::DepotRow::CreateMissing, z);
        }
        return;
    }
    // Many keys at once: the sums go through a work table and are posted in
    // a few statements.
    const QString own = QStringLiteral("(COALESCE(fac_refstk, '') = '' AND COALESCE(fac_colstk, '') = '')");
    QString sql = QStringLiteral("SELECT CASE WHEN %3 THEN COALESCE(fac_art, '') ELSE COALESCE(fac_refstk, '') END AS r, "
                                 "CASE WHEN %3 THEN COALESCE(fac_cok, '') ELSE COALESCE(fac_colstk, '') END AS c, "
                                 "COALESCE(fac_dep, '') AS dep, fac_qtel AS q FROM %1 l WHERE fac_no IN %2 AND fac_lg <> '000'")
                      .arg(lines, taken, own);
    if (kind == DocumentKind::Invoices)
        sql += QStringLiteral(" AND (TRIM(COALESCE(l.fac_bl, '')) IN ('', '000000') OR NOT EXISTS (SELECT 1 FROM %1.strfacent b "
                              "WHERE b.fac_no = TRIM(l.fac_bl) AND b.fac_lg = 'ENT'))")
                   .arg(notes);
    d.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS site_exits (r TEXT COLLATE NOCASE, c TEXT COLLATE NOCASE, "
                             "dep TEXT COLLATE NOCASE, q REAL)"));
    d.execute(QStringLiteral("DELETE FROM temp.site_exits"));
    d.execute(QStringLiteral("INSERT INTO temp.site_exits SELECT r, c, dep, coalesce(sum(q), 0) FROM (%1) GROUP BY r COLLATE NOCASE, "
                             "c COLLATE NOCASE, dep COLLATE NOCASE")
                  .arg(sql));
    // An article this month end created from the site's file came with the
    // site's counters, which hold the exits of the site's documents already.
    const bool created = d.tableExists(QStringLiteral("site_new_articles"), QStringLiteral("temp"));
    stock::addExitsOfBatch(d, QStringLiteral("temp.site_exits"), z, created ? QStringLiteral("temp.site_new_articles") : QString());
}

void keepIds(db::Database& d, const QString& table) {
    d.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + table + QStringLiteral(" (id INTEGER PRIMARY KEY)"));
    d.execute(QStringLiteral("DELETE FROM temp.") + table);
}

} // namespace

void setStepHookForTests(std::function<void(const QString&)> hook) { stepHook() = std::move(hook); }

// ---------------------------------------------------------------- site folder

QString pathFileName(const QString& site) { return QStringLiteral("CHEMIN") + site + QStringLiteral(".ZC"); }

QString filePath(const QString& folder, const QString& name) { return os::findPath(inFolder(folder, name)); }

SiteFolder readSiteFolder(const QString& appFolder, const QString& site, const QString& dataFolder) {
    const QString file = pathFileName(site);
    const QString where = inFolder(appFolder, file);
    SiteFolder out;
    if (!QFileInfo::exists(os::findPath(where))) {
        out.error = QStringLiteral("Le fichier %1 est introuvable : le dossier du site %2 n'est pas connu.").arg(file, site);
        return out;
    }
    const QString line = os::readFirstLine(where).value_or(QString()).trimmed();
    if (line.isEmpty()) {
        out.error = QStringLiteral("Le fichier %1 ne nomme aucun dossier pour le site %2.").arg(file, site);
        return out;
    }
    const QString folder = (line.endsWith(QLatin1Char('\\')) || line.endsWith(QLatin1Char('/'))) ? line : line + QLatin1Char('\\');
    const QFileInfo dir(os::nativePath(folder));
    if (!dir.isDir()) {
        out.error = QStringLiteral("Le dossier du site %1 (%2) est inaccessible.").arg(site, line);
        return out;
    }
    if (!dataFolder.isEmpty() && QFileInfo(os::nativePath(dataFolder)).canonicalFilePath() == dir.canonicalFilePath()) {
        out.error = QStringLiteral("Le dossier du site %1 (%2) est le dossier de données du siège : aucun échange n'est possible.")
                        .arg(site, line);
        return out;
    }
    for (const QString& needed : {kMain, kExtract})
        if (!QFileInfo::exists(filePath(folder, needed))) {
            out.error = QStringLiteral("Le dossier du site %1 (%2) ne contient pas %3.").arg(site, line, needed);
            return out;
        }
    out.folder = folder;
    return out;
}

// ---------------------------------------------------------------- customers and prospects

int extractCustomers(const QString& siteFolder) {
    return extractPeople(siteFolder, siteCustomerFields(), kCrossed, customerSums());
}
int extractProspects(const QString& siteFolder) { return extractPeople(siteFolder, siteProspectFields(), {}, prospectSums()); }

int integrateCustomers(const QString& dataFolder, const QString& siteFolder) {
    checkExchange(siteFolder, {QStringLiteral("strclient")});
    db::DatabasePtr d = openHeadOffice(dataFolder, kMain, siteFolder);
    db::Transaction tx(*d);
    data::sums::check(*d, QStringLiteral("x"), {customerSums()}, refusalOf(siteFolder));
    integratePeople(*d, siteCustomerFields(), kCrossed);
    step(QStringLiteral("integrate:strclient"));
    tx.commit();
    return count(*d, QStringLiteral("x.strclient"));
}

int integrateProspects(const QString& dataFolder, const QString& siteFolder) {
    checkExchange(siteFolder, {QStringLiteral("strprospect")});
    db::DatabasePtr d = openHeadOffice(dataFolder, kMain, siteFolder);
    db::Transaction tx(*d);
    data::sums::check(*d, QStringLiteral("x"), {prospectSums()}, refusalOf(siteFolder));
    integratePeople(*d, siteProspectFields(), {});
    step(QStringLiteral("integrate:strprospect"));
    tx.commit();
    return count(*d, QStringLiteral("main.strprospect"));
}

// ---------------------------------------------------------------- pushes to the site

void pushArticlesAndParameters(const QString& dataFolder, const QString& siteFolder) {
    db::DatabasePtr d = openWith(filePath(siteFolder, kMain), {{QStringLiteral("ho"), filePath(dataFolder, kMain)}});
    db::Transaction tx(*d);
    const QStringList key{QStringLiteral("ref_art"), QStringLiteral("col_art")};
    // Articles the site has: the pushed fields (its counters stay its own).
    RowCopy change = rowsOf(extended(pushedArticleFields(), {QStringLiteral("version")}), QStringLiteral("ho"));
    change.expressions.insert(QStringLiteral("version"), QStringLiteral("'49'"));
    updateRows(*d, change, key);
    // Articles it lacks: with head office's counters.
    RowCopy add = change;
    add.list = siteArticleFields();
    add.unlessTargetHas = key;
    add.firstOfEachKey = true;
    add.where = QStringLiteral("s.ref_art IS NOT NULL");
    copyRows(*d, add);
    step(QStringLiteral("push:strarticle"));
    for (const KeyedList& t : pushedParameterTables())
        mergeRows(*d, rowsOf(t.list, QStringLiteral("ho")), t.key);
    step(QStringLiteral("push:parameters"));
    tx.commit();
}

int pushSuppliers(const QString& dataFolder, const QString& siteFolder) {
    db::DatabasePtr d = openWith(filePath(siteFolder, kMain), {{QStringLiteral("ho"), filePath(dataFolder, kMain)}});
    db::Transaction tx(*d);
    deleteRows(*d, QStringLiteral("main"), QStringLiteral("strfournis"));
    RowCopy c = rowsOf(pushedSupplierFields(), QStringLiteral("ho"));
    c.orderBy = QStringLiteral("s.fou_cod");
    c.firstOfEachKey = true;
    const int n = copyRows(*d, c);
    step(QStringLiteral("push:strfournis"));
    tx.commit();
    return n;
}

// ---------------------------------------------------------------- documents of the month end

const DocumentProfile& profileOf(DocumentKind kind) {
    static const DocumentProfile transfers{QStringLiteral("bontrs.mdb"), QStringLiteral("strbtrent"),
                                           QStringLiteral("strbtrlig"), siteTransferHeaderFields(),
                                           siteTransferLineFields(), true};
    static const DocumentProfile notes{QStringLiteral("bonliv.mdb"), QStringLiteral("strblent"),
                                       QStringLiteral("strbllig"), siteDocumentHeaderFields(),
                                       siteDocumentLineFields(), false};
    static const DocumentProfile invoices{QStringLiteral("vente.mdb"), QStringLiteral("strfacent"),
                                          QStringLiteral("strfaclig"), siteDocumentHeaderFields(),
                                          siteDocumentLineFields(), false};
    switch (kind) {
    case DocumentKind::TransferNotes: return transfers;
    case DocumentKind::DeliveryNotes: return notes;
    case DocumentKind::Invoices: break;
    }
    return invoices;
}

namespace {

const QString kControls = QStringLiteral("strcontrole");

// One read of a table's rows in number order, on the file's own statement
// (not the shared cache: two walks and the writes between them run at once).
class NumberOrder {
public:
    // `first`: a leading column the rows carry before the table's own.
    NumberOrder(db::Database& d, const QString& table, const QString& first)
        : d_(d), h_(d.handle()), fullDisks_(d.fullDisks()) {
        const QByteArray sql = QStringLiteral("SELECT %1, * FROM %2 s WHERE s.fac_no IS NOT NULL ORDER BY s.fac_no COLLATE NOCASE")
                                   .arg(first, table)
                                   .toUtf8();
        const int rc = sqlite3_prepare_v2(h_, sql.constData(), int(sql.size()), &st_, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st_);
            db::raiseFromSqlite(h_, rc);
        }
        for (int i = 1; i < sqlite3_column_count(st_); ++i) {
            const QByteArray name = QByteArray(sqlite3_column_name(st_, i)).toLower();
            if (name == "fac_no") number_ = i;
            else if (name == "fac_cpt") mark_ = i;
        }
        step();
    }
    ~NumberOrder() { sqlite3_finalize(st_); }
    NumberOrder(const NumberOrder&) = delete;
    NumberOrder& operator=(const NumberOrder&) = delete;

    bool onRow() const { return onRow_; }
    void step() {
        // A full disk met by a write between two steps reset the statement.
        if (d_.fullDisks() != fullDisks_) db::raiseWalkEnded();
        const int rc = sqlite3_step(st_);
        onRow_ = rc == SQLITE_ROW;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) db::raiseFromSqlite(h_, rc);
    }
    QByteArray number() const {
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st_, number_)), sqlite3_column_bytes(st_, number_));
    }
    // The order of the walk (the engine's NOCASE): <0, 0, >0.
    int compare(const QByteArray& number) const {
        const QByteArray mine = this->number();
        const int r = sqlite3_strnicmp(mine.constData(), number.constData(), int(std::min(mine.size(), number.size())));
        return r ? r : int(mine.size() - number.size());
    }
    bool first() const { return sqlite3_column_int(st_, 0) != 0; }
    // The row as the exact bytes of its values (type, then value), the mark
    // fac_cpt aside, since the integration changes it.
    QByteArray row() const {
        QByteArray out;
        out.reserve(512);
        const int n = sqlite3_column_count(st_);
        for (int i = 1; i < n; ++i) {
            if (i == mark_) continue;
            const int type = sqlite3_column_type(st_, i);
            out.append(char('0' + type));
            if (type == SQLITE_INTEGER) {
                const qint64 v = sqlite3_column_int64(st_, i);
                out.append(reinterpret_cast<const char*>(&v), sizeof v);
            } else if (type == SQLITE_FLOAT) {
                const double v = sqlite3_column_double(st_, i);
                out.append(reinterpret_cast<const char*>(&v), sizeof v);
            } else if (type != SQLITE_NULL) {
                const char* value = reinterpret_cast<const char*>(sqlite3_column_blob(st_, i));
                const int size = sqlite3_column_bytes(st_, i);
                char digits[16];
                const auto end = std::to_chars(digits, digits + sizeof digits, size).ptr;
                out.append(digits, end - digits).append(':').append(value, size);
            }
        }
        return out;
    }

private:
    db::Database& d_;
    sqlite3* h_;
    quint64 fullDisks_;   // of the connection when the walk began
    sqlite3_stmt* st_ = nullptr;
    int number_ = 1, mark_ = -1;
    bool onRow_ = false;
};

// The documents of an exchange (a header table and its lines), in number
// order, each with its check sum: its header rows and lines, sorted so that
// the order of the rows plays no part. The two tables are read once each,
// side by side, however many documents they hold; lines under no header are
// passed over.
class DocumentSums {
public:
    // `pending`: the condition (on alias s) a header row is to be checked by.
    DocumentSums(db::Database& d, const QString& schema, const DocumentProfile& p, const QString& pending = QStringLiteral("1"))
        : headers_(d, schema + QLatin1Char('.') + p.headerTable, pending),
          lines_(d, schema + QLatin1Char('.') + p.lineTable, QStringLiteral("0")) {}

    bool next() {
        if (!headers_.onRow()) return false;
        number_ = headers_.number();
        pending_ = false;
        QCryptographicHash h(QCryptographicHash::Sha256);
        QList<QByteArray> rows;
        while (headers_.onRow() && headers_.compare(number_) == 0) {
            pending_ = pending_ || headers_.first();
            rows << headers_.row();
            headers_.step();
        }
        add(h, rows);
        while (lines_.onRow() && lines_.compare(number_) < 0) lines_.step();
        while (lines_.onRow() && lines_.compare(number_) == 0) {
            rows << lines_.row();
            lines_.step();
        }
        add(h, rows);
        sum_ = QString::fromLatin1(h.result().toHex());
        return true;
    }
    QString number() const { return QString::fromUtf8(number_); }
    // Whether one of its header rows meets the condition given.
    bool pending() const { return pending_; }
    QString sum() const { return sum_; }

private:
    // The rows in order, each as its size, ':' and its bytes, then '|': the
    // document's part in one piece for the hash.
    static void add(QCryptographicHash& h, QList<QByteArray>& rows) {
        std::sort(rows.begin(), rows.end());
        QByteArray part;
        qsizetype size = 1;
        for (const QByteArray& row : rows) size += row.size() + 12;
        part.reserve(size);
        for (const QByteArray& row : rows) {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, row.size()).ptr;
            part.append(digits, end - digits).append(':').append(row);
        }
        part.append('|');
        h.addData(part);
        rows.clear();
    }
    NumberOrder headers_, lines_;
    QByteArray number_;
    bool pending_ = false;
    QString sum_;
};

// The extraction writes the sum of every document the exchange now holds.
void writeSums(db::Database& d, const DocumentProfile& p) {
    d.execute(QStringLiteral("DELETE FROM main.strcontrole WHERE ctl_tab = ?"), {p.headerTable});
    DocumentSums docs(d, QStringLiteral("main"), p);
    while (docs.next())
        d.execute(QStringLiteral("INSERT INTO main.strcontrole (ctl_tab, ctl_no, ctl_somme) VALUES (?, ?, ?)"),
                  {p.headerTable, docs.number(), docs.sum()});
    data::sums::mark(d, QStringLiteral("main"));
}

// Before head office takes anything: every pending document of the exchange
// must match the sum the extraction wrote, else the file is refused whole.
// A file written before the sums existed (no table of sums) is read as it
// always was.
void checkSums(db::Database& d, const DocumentProfile& p, const QString& pending, const data::sums::Refusal& refusal) {
    if (!d.tableExists(kControls, QStringLiteral("x"))) {
        // A file made before the sums existed; one marked as carrying them
        // has lost them.
        if (data::sums::marked(d, QStringLiteral("x"))) data::sums::check(d, QStringLiteral("x"), {}, refusal);
        return;
    }
    DocumentSums docs(d, QStringLiteral("x"), p, pending);
    while (docs.next()) {
        if (!docs.pending()) continue;
        const QVariant kept = d.scalar(QStringLiteral("SELECT ctl_somme FROM x.strcontrole WHERE ctl_tab = ? AND ctl_no = ?"),
                                       {p.headerTable, docs.number()});
        if (kept.isNull() || kept.toString() != docs.sum())
            data::sums::refuse(refusal, QStringLiteral("le document N° ") + docs.number());
    }
}

} // namespace

int extractDocuments(const QString& siteFolder, DocumentKind kind) {
    const DocumentProfile& p = profileOf(kind);
    db::DatabasePtr d = openExchange(siteFolder, p.siteFile);
    db::Transaction tx(*d);
    const QString site = QStringLiteral("site.strfacent");
    const QString selection = pendingSql(p.transfer, QStringLiteral("s")) +
                              QStringLiteral(" AND s.fac_no <> '000000' AND s.fac_lg = 'ENT'");
    // The site headers this run takes, kept by row so that the marks go to
    // exactly these rows.
    keepIds(*d, QStringLiteral("site_sent"));
    d->execute(QStringLiteral("INSERT INTO temp.site_sent SELECT s.rowid FROM ") + site + QStringLiteral(" s WHERE ") + selection);
    // The exchange keeps what is not yet integrated; rows integrated, and rows
    // the site sends again now, are cleared with their lines.
    d->execute(QStringLiteral("DELETE FROM main.%1 WHERE NOT (%2) OR fac_cpt IS NULL OR fac_no IN "
                              "(SELECT s.fac_no FROM %3 s WHERE s.rowid IN (SELECT id FROM temp.site_sent))")
                   .arg(p.headerTable, pendingSql(p.transfer, QStringLiteral("main.") + p.headerTable), site));
    d->execute(QStringLiteral("DELETE FROM main.%1 WHERE fac_no NOT IN (SELECT fac_no FROM main.%2 WHERE fac_no IS NOT NULL)")
                   .arg(p.lineTable, p.headerTable));
    RowCopy h = rowsOf(p.headerFields, QStringLiteral("site"));
    h.list.table = p.headerTable;
    h.fromTable = QStringLiteral("strfacent");
    h.where = QStringLiteral("s.rowid IN (SELECT id FROM temp.site_sent)");
    h.orderBy = QStringLiteral("s.fac_no, s.fac_datf");
    const int n = copyRows(*d, h);
    RowCopy l = rowsOf(p.lineFields, QStringLiteral("site"));
    l.list.table = p.lineTable;
    l.fromTable = QStringLiteral("strfaclig");
    l.where = QStringLiteral("s.fac_no IN (SELECT h.fac_no FROM ") + site +
              QStringLiteral(" h WHERE h.rowid IN (SELECT id FROM temp.site_sent))");
    l.orderBy = QStringLiteral("s.fac_no, s.fac_lg");
    l.expressions.insert(QStringLiteral("fac_memo"), kMemo);
    copyRows(*d, l);
    writeSums(*d, p);
    step(QStringLiteral("extract:") + p.headerTable);
    // The site's documents stay pending until head office has them (the
    // integration marks them): a lost or damaged exchange file strands none,
    // the next extraction sends them again.
    tx.commit();
    return n;
}

namespace {

// The schemas of a document integration on its connection: head office's
// file of the kind, head office's main database, the site's file of the kind.
struct DocumentFiles {
    QString head, zendaro, site;
    QString notes;   // head office's delivery-note file (read by the invoices' stock posting)
};

// Takes the pending documents of the exchange database (attached as "x")
// into head office's file, posts their stock and marks them on both sides;
// the caller holds the transaction and has checked the files.
DocumentIntegration takeDocuments(db::Database& d, DocumentKind kind, const DocumentFiles& f) {
    const DocumentProfile& p = profileOf(kind);
    DocumentIntegration out;
    const QString pending = pendingSql(p.transfer, QStringLiteral("s"));
    const QString exchange = QStringLiteral("x.") + p.headerTable;
    const QString exchangeLines = QStringLiteral("x.") + p.lineTable;
    const QString headers = f.head + QStringLiteral(".strfacent");
    const QString lines = f.head + QStringLiteral(".strfaclig");
    const QString siteHeaders = f.site + QStringLiteral(".strfacent");
    out.selected = d.scalar(QStringLiteral("SELECT count(*) FROM %1 s WHERE %2").arg(exchange, pending)).toInt();
    // A document head office holds already, the same in every travelling
    // respect (customer, date, totals and each line: an earlier run took
    // it, its mark being one the runs leave as it is), is only marked;
    // another document under its number is a clash, and so is the second
    // of two pending rows of one number. A clash stays pending on both sides.
    keepIds(d, QStringLiteral("take"));
    keepIds(d, QStringLiteral("done"));
    const QString atHeadOffice = QStringLiteral("SELECT 1 FROM %1 t WHERE t.fac_no = s.fac_no AND t.fac_lg = 'ENT'").arg(headers);
    const QString same = QStringLiteral(
        " AND t.fac_cde IS s.fac_cde AND t.fac_fdat IS s.fac_fdat"
        " AND round(coalesce(t.fac_ht, 0), 2) = round(coalesce(s.fac_ht, 0), 2)"
        " AND round(coalesce(t.fac_ttc, 0), 2) = round(coalesce(s.fac_ttc, 0), 2)"
        " AND (SELECT count(*) FROM %2 m WHERE m.fac_no = s.fac_no) = "
        "(SELECT count(*) FROM %1 l WHERE l.fac_no = s.fac_no)"
        " AND NOT EXISTS (SELECT 1 FROM %1 l WHERE l.fac_no = s.fac_no AND NOT EXISTS (SELECT 1 FROM %2 m "
        "WHERE m.fac_no = l.fac_no AND m.fac_lg IS l.fac_lg AND m.fac_art IS l.fac_art AND m.fac_cok IS l.fac_cok"
        " AND round(coalesce(m.fac_qtel, 0), 4) = round(coalesce(l.fac_qtel, 0), 4)"
        " AND round(coalesce(m.fac_ht, 0), 2) = round(coalesce(l.fac_ht, 0), 2)))")
                             .arg(exchangeLines, lines);
    d.execute(QStringLiteral("INSERT INTO temp.done SELECT s.rowid FROM %1 s WHERE %2 AND EXISTS (%3%4)")
                  .arg(exchange, pending, atHeadOffice, same));
    d.execute(QStringLiteral("INSERT INTO temp.take SELECT s.rowid FROM %1 s WHERE %2 AND NOT EXISTS (%3) AND s.rowid = "
                             "(SELECT min(s2.rowid) FROM %1 s2 WHERE s2.fac_no = s.fac_no AND %4)")
                  .arg(exchange, pending, atHeadOffice, pendingSql(p.transfer, QStringLiteral("s2"))));
    {
        db::Cursor clashes(
            d.shared_from_this(),
            QStringLiteral("SELECT s.fac_no, %3, %4 FROM %1 s "
                           "LEFT JOIN %5 t ON t.fac_no = s.fac_no AND t.fac_lg = 'ENT' WHERE %2 "
                           "AND s.rowid NOT IN (SELECT id FROM temp.take) AND s.rowid NOT IN (SELECT id FROM temp.done) "
                           "GROUP BY s.rowid ORDER BY s.fac_no")
                .arg(exchange, pending, clashSideSql(QStringLiteral("s")), clashSideSql(QStringLiteral("t")), headers));
        while (clashes.next()) {
            out.clashes << clashes.text(0);
            // No head-office document under the number: the site sent it twice.
            const bool twice = clashes.isNull(8);
            out.clashDetails << clashLine(clashes.text(0), {QStringLiteral("site"), clashes.text(1), clashes.text(2), clashes.text(3)},
                                          twice ? ClashSide{QStringLiteral("envoyé deux fois par le site"), {}, {}, {}, false}
                                                : ClashSide{QStringLiteral("siège"), clashes.text(5), clashes.text(6), clashes.text(7)});
        }
    }
    const QString taken = QStringLiteral("(SELECT h.fac_no FROM %1 h WHERE h.rowid IN (SELECT id FROM temp.take))").arg(exchange);
    RowCopy h = rowsOf(p.headerFields, QStringLiteral("x"), f.head);
    h.fromTable = p.headerTable;
    h.list.table = QStringLiteral("strfacent");
    h.where = QStringLiteral("s.rowid IN (SELECT id FROM temp.take)");
    if (!p.transfer)
        h.expressions.insert(QStringLiteral("fac_blint"),
                             QStringLiteral("COALESCE(s.fac_blint, substr(COALESCE(s.fac_fdat, ''), 4, 2) || s.fac_no || "
                                            "' du ' || COALESCE(s.fac_fdat, ''))"));
    out.added = copyRows(d, h);
    RowCopy l = rowsOf(p.lineFields, QStringLiteral("x"), f.head);
    l.fromTable = p.lineTable;
    l.list.table = QStringLiteral("strfaclig");
    l.where = QStringLiteral("s.fac_no IN ") + taken;
    l.expressions.insert(QStringLiteral("fac_memo"), kMemo);
    copyRows(d, l);
    postStock(d, p, kind, exchangeLines, taken, f.zendaro, f.notes);
    step(QStringLiteral("integrate:") + p.headerTable);
    // The site's own documents leave their pending state now that head
    // office holds them, in the same transaction.
    d.execute(QStringLiteral("UPDATE %4 SET fac_cpt = %1 WHERE fac_lg = 'ENT' AND %2 AND fac_no IN "
                             "(SELECT h.fac_no FROM %3 h WHERE h.rowid IN (SELECT id FROM temp.take UNION SELECT id FROM temp.done))")
                  .arg(markSql(p.transfer), pendingSql(p.transfer, siteHeaders), exchange, siteHeaders));
    d.execute(QStringLiteral("UPDATE %1 SET fac_cpt = %2 WHERE rowid IN (SELECT id FROM temp.take UNION SELECT id FROM temp.done)")
                  .arg(exchange, markSql(p.transfer)));
    return out;
}

} // namespace

DocumentIntegration integrateDocuments(const QString& dataFolder, const QString& siteFolder, DocumentKind kind) {
    const DocumentProfile& p = profileOf(kind);
    checkExchange(siteFolder, {p.headerTable, p.lineTable});
    checkSiteFile(siteFolder, p.siteFile, {QStringLiteral("strfacent")});
    QList<QPair<QString, QString>> attached{{QStringLiteral("z"), filePath(dataFolder, kMain)},
                                            {QStringLiteral("site"), filePath(siteFolder, p.siteFile)}};
    // The invoices' stock posting looks for their delivery notes at head office.
    const bool invoices = kind == DocumentKind::Invoices;
    if (invoices) attached << qMakePair(QStringLiteral("hb"), filePath(dataFolder, profileOf(DocumentKind::DeliveryNotes).siteFile));
    db::DatabasePtr d = openHeadOffice(dataFolder, p.siteFile, siteFolder, attached);
    db::Transaction tx(*d);
    checkSums(*d, p, pendingSql(p.transfer, QStringLiteral("s")), refusalOf(siteFolder));
    const DocumentIntegration out = takeDocuments(
        *d, kind, {QStringLiteral("main"), QStringLiteral("z"), QStringLiteral("site"), invoices ? QStringLiteral("hb") : QStringLiteral("main")});
    tx.commit();
    return out;
}

int extractSiteArticles(const QString& dataFolder, const QString& siteFolder) {
    db::DatabasePtr d = openExtraction(siteFolder, {{QStringLiteral("site"), filePath(siteFolder, kMain)}});
    // Head office's article keys, read apart: its file takes no part in the
    // extraction's transaction (no other workstation waits for it).
    d->attach(filePath(dataFolder, kMain), QStringLiteral("ho"));
    d->execute(QStringLiteral("DROP TABLE IF EXISTS temp.ho_articles"));
    d->execute(QStringLiteral("CREATE TEMP TABLE ho_articles AS SELECT ref_art, col_art FROM ho.strarticle"));
    d->detach(QStringLiteral("ho"));
    db::Transaction tx(*d);
    deleteRows(*d, QStringLiteral("main"), QStringLiteral("strarticle"));
    RowCopy c = rowsOf(siteArticleFields(), QStringLiteral("site"));
    c.where = QStringLiteral("s.ref_art IS NOT NULL AND NOT EXISTS (SELECT 1 FROM temp.ho_articles t WHERE t.ref_art = s.ref_art "
                             "AND t.col_art IS s.col_art)");
    c.orderBy = QStringLiteral("s.rowid");
    c.firstOfEachKey = true;
    return copyWithSums(*d, tx, c, articleSums());
}

namespace {

// The site articles of `source` ("x": the exchange database; "site": the
// site's own file) that head office lacks, added to head office's main
// database ("main"); the references created.
QStringList takeSiteArticles(db::Database& d, const QString& source) {
    QStringList created;
    // The keys created, for the documents' stock posting of the same run.
    d.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS site_new_articles (r TEXT COLLATE NOCASE, c TEXT COLLATE NOCASE)"));
    d.execute(QStringLiteral("DELETE FROM temp.site_new_articles"));
    d.execute(QStringLiteral("INSERT INTO temp.site_new_articles SELECT DISTINCT COALESCE(s.ref_art, ''), COALESCE(s.col_art, '') "
                             "FROM %1.strarticle s WHERE s.ref_art IS NOT NULL AND NOT EXISTS (SELECT 1 FROM main.strarticle t "
                             "WHERE t.ref_art = s.ref_art AND t.col_art IS s.col_art)")
                  .arg(source));
    {
        db::Cursor c(d.shared_from_this(),
                     QStringLiteral("SELECT s.ref_art FROM %1.strarticle s WHERE s.ref_art IS NOT NULL AND NOT EXISTS "
                                    "(SELECT 1 FROM main.strarticle t WHERE t.ref_art = s.ref_art AND t.col_art IS s.col_art) "
                                    "ORDER BY s.rowid")
                         .arg(source));
        while (c.next()) created << c.text(0);
    }
    RowCopy c = rowsOf(siteArticleFields(), source);
    c.where = QStringLiteral("s.ref_art IS NOT NULL");
    c.orderBy = QStringLiteral("s.rowid");
    c.unlessTargetHas = {QStringLiteral("ref_art"), QStringLiteral("col_art")};
    c.firstOfEachKey = true;
    copyRows(d, c);
    step(QStringLiteral("integrate:strarticle"));
    return created;
}

// Whether the site's articles travel through the exchange database (its
// extraction marked it), else they are read from the site's own file. A
// marked file that lost their table is refused as incomplete.
bool articlesTravel(const QString& siteFolder) {
    db::DatabasePtr x = db::Database::open(filePath(siteFolder, kExtract));
    if (!data::sums::marked(*x, QStringLiteral("main"))) return false;
    if (!x->tableExists(QStringLiteral("strarticle"))) checkExchange(siteFolder, {QStringLiteral("strarticle")});
    return true;
}

} // namespace

QStringList integrateSiteArticles(const QString& dataFolder, const QString& siteFolder) {
    checkExchange(siteFolder, {});
    if (articlesTravel(siteFolder)) {
        db::DatabasePtr d = openHeadOffice(dataFolder, kMain, siteFolder);
        db::Transaction tx(*d);
        data::sums::check(*d, QStringLiteral("x"), {articleSums()}, refusalOf(siteFolder));
        const QStringList created = takeSiteArticles(*d, QStringLiteral("x"));
        tx.commit();
        return created;
    }
    checkSiteFile(siteFolder, kMain, {QStringLiteral("strarticle")});
    db::DatabasePtr d = openWith(filePath(dataFolder, kMain), {{QStringLiteral("site"), filePath(siteFolder, kMain)}});
    db::Transaction tx(*d);
    const QStringList created = takeSiteArticles(*d, QStringLiteral("site"));
    tx.commit();
    return created;
}

void refreshSite(const QString& dataFolder, const QString& siteFolder) {
    db::DatabasePtr d = openWith(filePath(siteFolder, kMain), {{QStringLiteral("ho"), filePath(dataFolder, kMain)}});
    db::Transaction tx(*d);
    for (const QString& table : {QStringLiteral("strarticle"), QStringLiteral("strdepot")}) {
        // An article made at the site since the extraction is not in head
        // office's file yet: it stays, and travels with the next month end.
        const QString kept = table == QLatin1String("strarticle")
                                 ? QStringLiteral("EXISTS (SELECT 1 FROM ho.strarticle t WHERE t.ref_art = s.ref_art AND "
                                                  "t.col_art IS s.col_art)")
                                 : QString();
        deleteRows(*d, QStringLiteral("main"), table, kept);
        copyRows(*d, rowsOf(commonFields(*d, table, QStringLiteral("ho"), QStringLiteral("main")), QStringLiteral("ho")));
        step(QStringLiteral("refresh:") + table);
    }
    tx.commit();
}

// ---------------------------------------------------------------- one file, one transaction

namespace {

ExchangeIntegration integrateExchange(const QString& dataFolder, const QString& siteFolder, bool monthEnd,
                                      const ExchangeProgress& progress) {
    const auto tell = [&progress](ExchangeStep s, bool done, int n = 0) {
        if (progress) progress(s, done, n);
    };
    // Every file read is checked whole first.
    const QString extract = filePath(siteFolder, kExtract);
    checkExchange(siteFolder, monthEnd ? kPeopleTables + kDocumentTables : kPeopleTables);
    const bool articles = monthEnd && articlesTravel(siteFolder);
    QList<QPair<QString, QString>> attached{{QStringLiteral("x"), extract}};
    const DocumentKind kinds[] = {DocumentKind::TransferNotes, DocumentKind::DeliveryNotes, DocumentKind::Invoices};
    if (monthEnd) {
        if (!articles) checkSiteFile(siteFolder, kMain, {QStringLiteral("strarticle")});
        for (DocumentKind k : kinds) {
            const DocumentProfile& p = profileOf(k);
            checkSiteFile(siteFolder, p.siteFile, {QStringLiteral("strfacent")});
            const QString base = QFileInfo(p.siteFile).completeBaseName();
            attached << qMakePair(QStringLiteral("ho_") + base, filePath(dataFolder, p.siteFile))
                     << qMakePair(QStringLiteral("site_") + base, filePath(siteFolder, p.siteFile));
        }
        if (!articles) attached << qMakePair(QStringLiteral("site"), filePath(siteFolder, kMain));
    }
    db::DatabasePtr d = openWith(filePath(dataFolder, kMain), attached);
    db::Transaction tx(*d);
    // Then every row against its sum: nothing is written before all agree.
    const data::sums::Refusal refusal = refusalOf(siteFolder);
    std::vector<data::sums::RowGroup> groups{customerSums(), prospectSums()};
    if (articles) groups.push_back(articleSums());
    data::sums::check(*d, QStringLiteral("x"), groups, refusal);
    if (monthEnd)
        for (DocumentKind k : kinds) {
            const DocumentProfile& p = profileOf(k);
            checkSums(*d, p, pendingSql(p.transfer, QStringLiteral("s")), refusal);
        }
    ExchangeIntegration out;
    tell(ExchangeStep::Customers, false);
    integratePeople(*d, siteCustomerFields(), kCrossed);
    step(QStringLiteral("integrate:strclient"));
    out.customers = count(*d, QStringLiteral("x.strclient"));
    tell(ExchangeStep::Customers, true, out.customers);
    tell(ExchangeStep::Prospects, false);
    integratePeople(*d, siteProspectFields(), {});
    step(QStringLiteral("integrate:strprospect"));
    out.prospects = count(*d, QStringLiteral("main.strprospect"));
    tell(ExchangeStep::Prospects, true, out.prospects);
    if (monthEnd) {
        tell(ExchangeStep::Articles, false);
        out.createdArticles = takeSiteArticles(*d, articles ? QStringLiteral("x") : QStringLiteral("site"));
        tell(ExchangeStep::Articles, true, int(out.createdArticles.size()));
        const ExchangeStep steps[] = {ExchangeStep::TransferNotes, ExchangeStep::DeliveryNotes, ExchangeStep::Invoices};
        DocumentIntegration* results[] = {&out.transfers, &out.notes, &out.invoices};
        for (int i = 0; i < 3; ++i) {
            const QString base = QFileInfo(profileOf(kinds[i]).siteFile).completeBaseName();
            tell(steps[i], false);
            const QString notes = QStringLiteral("ho_") + QFileInfo(profileOf(DocumentKind::DeliveryNotes).siteFile).completeBaseName();
            *results[i] = takeDocuments(*d, kinds[i], {QStringLiteral("ho_") + base, QStringLiteral("main"), QStringLiteral("site_") + base, notes});
            tell(steps[i], true, results[i]->selected);
        }
    }
    tx.commit();
    return out;
}

} // namespace

ExchangeIntegration integrateMonthEnd(const QString& dataFolder, const QString& siteFolder, const ExchangeProgress& progress) {
    return integrateExchange(dataFolder, siteFolder, true, progress);
}

ExchangeIntegration integrateCustomersAndProspects(const QString& dataFolder, const QString& siteFolder) {
    return integrateExchange(dataFolder, siteFolder, false, {});
}

std::optional<QString> renewDamagedExchange(const QString& siteFolder) {
    const QString path = os::nativePath(filePath(siteFolder, kExtract));
    const std::optional<data::ReceivedProblem> problem = data::receivedFileProblem(path, {});
    if (!problem) return std::nullopt;
    if (problem->number == db::errLocked)
        db::raisePlain(db::errLocked, QStringLiteral("Le fichier %1 %2 : rien n'a été extrait ni intégré. Attendez que l'autre "
                                                     "poste ait fini, puis relancez le traitement.")
                                          .arg(path, problem->why));
    // Made beside it, then put in its place: the damaged file, its journal,
    // -wal and -shm (which belong to the damaged pages) go, unless another
    // program holds it: part of its rows may be in its -wal.
    const QString fresh = path + QStringLiteral(".neuf");
    QFile::remove(fresh);
    {
        db::DatabasePtr d = db::Database::openOrCreate(fresh);
        data::ensureFile(*d, *data::Catalogue::instance().findFile(kExtract), true);
    }
    const db::DamagedReplacement replaced = db::replaceDamagedDatabase(fresh, path);
    if (replaced != db::DamagedReplacement::Replaced) QFile::remove(fresh);
    if (replaced == db::DamagedReplacement::Held)
        db::raisePlain(db::errLocked, QStringLiteral("Le fichier %1 %2, mais il est ouvert dans un autre programme ou sur un autre "
                                                     "poste : il n'a pas été remplacé par un fichier neuf et reste tel qu'il "
                                                     "était ; rien n'a été extrait ni intégré. Fermez ce programme ou le "
                                                     "programme sur les autres postes, puis relancez le traitement.")
                                          .arg(path, problem->why));
    if (replaced == db::DamagedReplacement::NotRenamed)
        db::raisePlain(db::errNotUpdatable, QStringLiteral("Le fichier %1 %2 et n'a pas pu être remplacé par un fichier neuf : "
                                                           "rien n'a été extrait ni intégré. Vérifiez que le dossier du site "
                                                           "est modifiable sur ce poste, puis relancez le traitement.")
                                                .arg(path, problem->why));
    return QStringLiteral("Le fichier %1 %2 : il a été remplacé par un fichier neuf, que l'extraction va remplir. Rien n'est "
                          "perdu : ce qu'il contenait est toujours en attente au site.")
        .arg(path, problem->why);
}

// ---------------------------------------------------------------- stock movements

int extractSiteMovements(const QString& siteFolder) {
    checkSiteFile(siteFolder, kStocks, {QStringLiteral("strmvtstk")});
    db::DatabasePtr d = openExtraction(siteFolder, {{QStringLiteral("site"), filePath(siteFolder, kStocks)}});
    db::Transaction tx(*d);
    deleteRows(*d, QStringLiteral("main"), QStringLiteral("strmvtstk"));
    RowCopy c = rowsOf(extended(siteMovementFields(), {QStringLiteral("mvt_site")}), QStringLiteral("site"));
    c.expressions.insert(QStringLiteral("mvt_site"), QStringLiteral("s.rowid"));
    c.where = QStringLiteral("s.trs_stk COLLATE BINARY = 'N' AND s.tri_stk > ?");
    c.params = {kFirstMovementAfter};
    c.orderBy = QStringLiteral("s.rowid");
    return copyWithSums(*d, tx, c, movementSums());
}

int integrateSiteMovements(const QString& dataFolder, const QString& siteFolder) {
    checkExchange(siteFolder, {QStringLiteral("strmvtstk")}, kMovementsAgain);
    checkSiteFile(siteFolder, kStocks, {QStringLiteral("strmvtstk")});
    db::DatabasePtr d = openWith(filePath(dataFolder, kStocks), {{QStringLiteral("x"), filePath(siteFolder, kExtract)},
                                                                 {QStringLiteral("site"), filePath(siteFolder, kStocks)}});
    db::Transaction tx(*d);
    data::sums::check(*d, QStringLiteral("x"), {movementSums()}, refusalOf(siteFolder, kMovementsAgain));
    // A movement is taken while its site row is still pending and still the
    // one extracted; another run may have taken it meanwhile.
    keepIds(*d, QStringLiteral("moved"));
    d->execute(QStringLiteral(
        "INSERT INTO temp.moved SELECT x.rowid FROM x.strmvtstk x JOIN site.strmvtstk s ON s.rowid = x.mvt_site "
        "WHERE s.trs_stk COLLATE BINARY = 'N' AND s.ref_stk IS x.ref_stk AND s.col_stk IS x.col_stk AND s.eta_stk IS x.eta_stk "
        "AND s.qte_stk IS x.qte_stk AND s.tri_stk IS x.tri_stk AND s.dep_stk IS x.dep_stk"));
    RowCopy c = rowsOf(siteMovementFields(), QStringLiteral("x"));
    c.expressions.insert(QStringLiteral("trs_stk"), QStringLiteral("'X'"));
    c.where = QStringLiteral("s.rowid IN (SELECT id FROM temp.moved)");
    c.orderBy = QStringLiteral("s.mvt_site");
    const int n = copyRows(*d, c);
    step(QStringLiteral("movements:copy"));
    d->execute(QStringLiteral("UPDATE site.strmvtstk SET trs_stk = 'T' WHERE rowid IN (SELECT mvt_site FROM x.strmvtstk "
                              "WHERE rowid IN (SELECT id FROM temp.moved))"));
    // Taken or no longer pending at the site: the exchange keeps none.
    deleteRows(*d, QStringLiteral("x"), QStringLiteral("strmvtstk"));
    data::sums::writeRows(*d, QStringLiteral("x"), movementSums());
    tx.commit();
    return n;
}

int transferSiteMovements(const QString& dataFolder, const QString& siteFolder) {
    extractSiteMovements(siteFolder);
    return integrateSiteMovements(dataFolder, siteFolder);
}

MovementPosting postTransferredMovements(const QString& dataFolder, const std::function<void(int, int)>& progress) {
    db::DatabasePtr d = openWith(filePath(dataFolder, kMain), {{QStringLiteral("stk"), filePath(dataFolder, QStringLiteral("stocks.mdb"))}});
    db::Transaction tx(*d);
    MovementPosting out;
    db::RecordsetPtr rs = db::Recordset::open(
        d, QStringLiteral("SELECT rowid, ref_stk, col_stk, eta_stk, qte_stk, pri_stk, dep_stk FROM stk.strmvtstk "
                          "WHERE trs_stk COLLATE BINARY = 'X' ORDER BY rowid"));
    const int total = rs->recordCount();
    for (int done = 0; !rs->eof(); rs->moveNext(), ++done) {
        if (progress) progress(done, total);
        const stock::ArticleKey key{rs->textAt(1), rs->textAt(2)};
        const std::optional<stock::ArticleRow> article = stock::readArticleRow(*d, key);
        if (!article) {
            ++out.unknownArticles;
            continue;
        }
        const double q = rs->numberAt(4);
        // Kinds are compared exactly; another kind moves no counter, yet its
        // depot row is made and its stock written again.
        const QString code = rs->textAt(3);
        const std::optional<stock::Kind> kind =
            code == QLatin1String("I") || code == QLatin1String("E") || code == QLatin1String("S") ? stock::kindFromCode(code)
                                                                                                  : std::nullopt;
        if (kind) {
            stock::PostOptions options;
            options.setLastPrice = true;
            stock::postToArticle(*d, key, article->stock, *kind, q, rs->moneyAt(5), options);
        }
        stock::addToDepot(*d, article->stockKey, rs->textAt(6), kind.value_or(stock::Kind::Entry), kind ? q : 0.0);
        d->execute(QStringLiteral("UPDATE stk.strmvtstk SET trs_stk = 'T' WHERE rowid = ?"), {rs->value(0)});
        ++out.posted;
    }
    if (progress) progress(total, total);
    step(QStringLiteral("movements:post"));
    tx.commit();
    return out;
}

} // namespace exchange::sites
