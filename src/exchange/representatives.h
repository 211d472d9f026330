#pragma once
// The exchange of whole databases between head office and its two sales
// representatives (IR edition): a representative's copy of his data for head
// office, head office's integration of his customers, articles and quotes,
// the update copies head office prepares for each representative, and the
// update of a representative's workstation from them. Whole files are copied
// through the engine's backup (written beside, renamed over); every
// integration is one transaction over the files it reads and writes.
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace exchange {

struct Representative {
    QString workstation;      // gl_vqd: shell::tradeRepresentatives()
    QString name;             // "Ferlin"
    QString modeWord;         // gl_mode of head office's integration: "FERLIN"
    QString exchangeFolder;   // "c:\IDRA_Ferlin\": his data for head office
    QString updateFolder;     // "c:\IDRA_maj_Ferlin\": head office's copies for him
};
const std::vector<Representative>& representatives();
// The representative of a workstation code (exactly), nullptr for any other.
const Representative* representativeOf(const QString& workstation);
const Representative* representativeOfMode(const QString& modeWord);

// The files of the exchange: what a representative sends, what head office
// prepares for him.
inline const QStringList kSentFiles = {QStringLiteral("zendaro.mdb"), QStringLiteral("devis.mdb")};
inline const QStringList kUpdateFiles = {QStringLiteral("zendaro.mdb"), QStringLiteral("negoce.mdb"),
                                         QStringLiteral("commande.mdb"), QStringLiteral("devis.mdb")};

struct FileCopy {
    QString source, target;   // as the program names them
};
// Mode "COMM": the data folder's main database and quotes into his exchange folder.
std::vector<FileCopy> representativeDataCopies(const QString& dataFolder, const Representative& r);
// Whole-file copies sent together: no target is replaced unless every copy
// could be written. A full disk raises errDiskFull with a sentence naming
// the disk and the file and saying that the targets are as they were.
void copyWholeFiles(const std::vector<FileCopy>& copies);

// Mode "EXPORT": each representative's update folder receives head office's
// four files; his main database without the customers the settings leave
// out, his trade file with only his own rows (and those of no one). Each
// file is prepared beside its target and renamed over it once filtered.
void prepareRepresentativeCopies(const QString& dataFolder);

// ---------------------------------------------------------------- integration at head office
// The representative's file `fileName` of `folder` attached as "rep" to head
// office's file of the same name in the data folder.
db::DatabasePtr openIntegration(const QString& folder, const QString& dataFolder, const QString& fileName);

struct Creation {
    qint64 row = 0;    // the representative's row
    QString message;   // "Création du client N° ..."
};
// Customers (articles) of the representative that head office lacks, in code
// (reference) order; a customer is looked up by the six-digit code it would
// get, an article by reference and colour.
int representativeRows(db::Database& d, const QString& table);
std::vector<Creation> customersToCreate(db::Database& d);
std::vector<Creation> articlesToCreate(db::Database& d);
// Creates them in one transaction; one that head office has meanwhile is
// left alone. The number created.
int createCustomers(db::Database& d, const std::vector<Creation>& rows);
int createArticles(db::Database& d, const std::vector<Creation>& rows);

// Quotes of the representative: each is added, brought up to date, or left
// in his file when head office has already converted it ("T") or holds
// another quote under the same number: one another representative wrote
// (fac_rep), or, with no representative on either side, of another customer. The integrated
// quotes leave his file in the same transaction.
struct QuoteIntegration {
    bool nothingToIntegrate = false;
    QStringList added, updated, converted, clashes;
};
QuoteIntegration integrateQuotes(const QString& folder, const QString& dataFolder);

// ---------------------------------------------------------------- representative's workstation
// Quotes of the data folder that the update would lose: neither sent to head
// office by the last "COMM" nor in head office's copy.
int quotesMadeSinceLastSend(const QString& dataFolder, const Representative& r);
// Mode "OLMER": replaces the four files of the data folder by head office's
// copies, all or none; each replaced file is kept as "anc_" + its name; the
// customers and articles only the replaced main database held are put back
// into the new one.
void importHeadOfficeCopies(const QString& dataFolder, const Representative& r);

// Tests: called with each step's name before it runs ("stage", "put back",
// "keep", "replace:<file>").
void setImportStepHookForTests(std::function<void(const QString& step)> hook);

} // namespace exchange
