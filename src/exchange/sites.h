#pragma once
// The multi-depot edition's remote sites (Ivrene and Le Tarbel), seen from head
// office: the site folder named by CHEMIN45.ZC / CHEMIN72.ZC, the site
// exchange database extract.mdb of that folder, the month-end extraction of
// the site's customers, prospects and documents into it, their integration
// into head office's files, and the master data head office pushes to the
// site. Every step is one transaction over the files it reads and writes
// (attached to one connection): a step that fails leaves both sides as they
// were, and running it again takes every row once.
#include "exchange/fieldlists.h"
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace exchange::sites {

// ---------------------------------------------------------------- site folder
struct SiteFolder {
    QString folder;   // as the path file names it, ending with "\" (empty when unusable)
    QString error;    // why the site cannot be reached (French, for the user)
    bool usable() const { return error.isEmpty(); }
};
// "CHEMIN45.ZC" for Ivrene's site.
QString pathFileName(const QString& site);
// The site folder of `site` from the application folder's path file: its
// first line, blanks trimmed. No file, an empty line, a folder that does not
// exist or lacks the site's files, or the head-office data folder itself
// give an error and no folder.
SiteFolder readSiteFolder(const QString& appFolder, const QString& site, const QString& dataFolder);

// A file of a folder as the program stores it, ready to open.
QString filePath(const QString& folder, const QString& name);

// ---------------------------------------------------------------- customers and prospects
// Empties the exchange database's customers (prospects) and copies the
// site's into it, in code order, clt_bl and clt_rbl crossed, with a check sum
// per row written in the same transaction. The number copied.
int extractCustomers(const QString& siteFolder);
int extractProspects(const QString& siteFolder);
// Takes the exchange database's customers (prospects) into head office: a
// customer head office has gets the travelling fields in place (its other
// fields stay), a new one is added; every row is checked against its sum
// first. Customers: the number of exchange rows; prospects: head office's
// number of prospects afterwards.
int integrateCustomers(const QString& dataFolder, const QString& siteFolder);
int integrateProspects(const QString& dataFolder, const QString& siteFolder);

// ---------------------------------------------------------------- pushes to the site
// Head office's articles and eight parameter tables written into the site's
// main database: rows edited by key or added, nothing deleted; an existing
// site article keeps its stock counters; every pushed article gets the
// head depot's version (Ostrane's user code).
void pushArticlesAndParameters(const QString& dataFolder, const QString& siteFolder);
// Head office's suppliers replace the site's. The number written.
int pushSuppliers(const QString& dataFolder, const QString& siteFolder);

// ---------------------------------------------------------------- documents of the month end
enum class DocumentKind { TransferNotes, DeliveryNotes, Invoices };
struct DocumentProfile {
    QString siteFile;       // "bontrs.mdb" (site and head office)
    QString headerTable;    // in extract.mdb: "strbtrent"
    QString lineTable;      // "strbtrlig"
    FieldList headerFields, lineFields;
    bool transfer = false;  // marked "T" whatever they held; stock moves between two depots
};
const DocumentProfile& profileOf(DocumentKind kind);

// The site's documents not yet sent (fac_cpt neither "T" nor, but for
// transfer notes, "F"; numbered; "ENT"), headers with all their lines, added to
// the exchange database. They stay pending at the site until the integration
// finds them at head office, so a lost exchange file strands none.
// Exchange rows not yet integrated are kept; the rows integrated are
// cleared first. The number of documents copied.
int extractDocuments(const QString& siteFolder, DocumentKind kind);

struct DocumentIntegration {
    int selected = 0;         // exchange headers not yet integrated
    int added = 0;            // documents written at head office
    QStringList clashes;      // numbers head office holds for another document: left pending at the site and in extract.mdb
    QStringList clashDetails; // the same, each with both documents' customer, date and total
};
// Takes the exchange database's pending documents into head office's file of
// their kind under their site numbers, posts their lines' stock (exits of
// delivery notes and invoices to the article and its depot; transfer notes
// from one depot to the other) and marks them in the exchange database, all
// in one transaction, which marks them at the site too. A document head
// office already holds (the same customer, date, totals and lines) is only
// marked; another under its number is a clash, left pending on both sides.
// The exchange database and the site's file are checked first (refused
// whole, naming the file, when damaged or incomplete).
DocumentIntegration integrateDocuments(const QString& dataFolder, const QString& siteFolder, DocumentKind kind);

// The site's articles head office lacks, copied into the exchange database
// with their sums (the articles it held are replaced), in the order of the
// site's file. The number copied.
int extractSiteArticles(const QString& dataFolder, const QString& siteFolder);
// Those head office still lacks, added at head office; the references
// created, in the order of the site's file. An exchange database written
// before the articles travelled through it: the site's own file is read.
QStringList integrateSiteArticles(const QString& dataFolder, const QString& siteFolder);
// Head office's articles and depot stock replace the site's; an article the
// site has and head office lacks (made at the site since the extraction)
// stays, to travel with the next month end.
void refreshSite(const QString& dataFolder, const QString& siteFolder);

// ---------------------------------------------------------------- one file, one transaction
// What the exchange database held and what of it head office took.
struct ExchangeIntegration {
    int customers = 0;            // the exchange rows
    int prospects = 0;            // head office's prospects afterwards
    QStringList createdArticles;  // the references created
    DocumentIntegration transfers, notes, invoices;
};
enum class ExchangeStep { Customers, Prospects, Articles, TransferNotes, DeliveryNotes, Invoices };
// Told when a step begins (`done` false) and ends with its count.
using ExchangeProgress = std::function<void(ExchangeStep step, bool done, int count)>;
// The month end's integration of the exchange database: customers,
// prospects, site articles and the three kinds of documents, all in one
// transaction over head office's files, the exchange database and the
// site's document files (for their marks). Every received file is checked
// whole, and every row of the exchange database against its sum, before
// anything is written: a damaged file is refused whole with its name and
// the first row that differs, and nothing is integrated. An article it
// creates from the site's file comes with the site's counters: the
// documents it takes post to that article's depot rows only (the step by
// step integrateSiteArticles and integrateDocuments do not know of each
// other and post to its counters too).
ExchangeIntegration integrateMonthEnd(const QString& dataFolder, const QString& siteFolder,
                                      const ExchangeProgress& progress = {});
// The customers' and prospects' exchange alone, the same way.
ExchangeIntegration integrateCustomersAndProspects(const QString& dataFolder, const QString& siteFolder);

// The exchange database made anew when it is missing or damaged (the
// extraction then fills it again: what it held is still at the site, its
// documents and movements still pending there). The sentence telling the
// user, or nothing when the file was sound. A file another workstation
// holds is refused.
std::optional<QString> renewDamagedExchange(const QString& siteFolder);

// ---------------------------------------------------------------- stock movements
// Movements recorded at a site from this date on travel (sortable dates
// compared as text: the 30th of September 2008 stays, the 1st of October goes).
inline const QString kFirstMovementAfter = QStringLiteral("20080931");
// The site's movements not yet sent (trs_stk "N") copied into the exchange
// database with their sums (those it held are replaced); they stay pending
// at the site. The number copied.
int extractSiteMovements(const QString& siteFolder);
// The exchange database's movements, checked against their sums, copied
// into head office's journal as received ("X") and marked sent ("T") at the
// site, in one transaction; a movement the site no longer holds pending
// (sent meanwhile) is not taken again. The exchange movements are cleared.
// The number taken.
int integrateSiteMovements(const QString& dataFolder, const QString& siteFolder);
// Both: the movement exchange of a site. The number taken.
int transferSiteMovements(const QString& dataFolder, const QString& siteFolder);
struct MovementPosting {
    int posted = 0;
    int unknownArticles = 0;   // movements left "X": their article is not at head office
};
// Every received movement ("X") posted to its article's counters and average
// price and to its depot's stock, then marked "T", in one transaction; one
// whose article head office lacks stays "X". `progress` is told (done, total).
MovementPosting postTransferredMovements(const QString& dataFolder,
                                         const std::function<void(int, int)>& progress = {});

// Tests: called with a step's name inside its transaction, once its writes
// are made ("customers", "documents:<table>", "integration:<table>", ...).
void setStepHookForTests(std::function<void(const QString& step)> hook);

} // namespace exchange::sites
