/*
 * Moves whole database files between head office and the representatives, and merges selected rows
 * when they arrive. A representative's files go out through copyWholeFiles with row sums inside;
 * openIntegration checks those sums and attaches his file as "rep" beside head office's "main",
 * and the create and integrate functions then work on that one connection. The other way,
 * prepareRepresentativeCopies filters and sums head office's files, and importHeadOfficeCopies
 * checks them before they replace the workstation's. Both ends of a journey take their row groups
 * from the same function, sentSums or updateSums, so a change there affects writer and checker
 * together. New files are prepared under another name first, so most failures happen while the old
 * files are still in place.
 */
#include "exchange/representatives.h"
#include "data/document_states.h"

#include "data/document_jobs.h"
#include "data/document_queries.h"
#include "data/filesums.h"
#include "data/received.h"

#include "exchange/copier.h"
#include "exchange/fieldlists.h"
#include "exchange/settings.h"
#include "platform/db/filecopies.h"
#include "platform/os/os.h"
#include "shell/edition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace exchange {

namespace {

// The hook lives in a function-local static, so it is built on first use and is shared by the
// setter and importStep. An empty function means that no hook is set.
std::function<void(const QString&)>& importHook() {
    static std::function<void(const QString&)> h;
    return h;
}
// The steps are announced inside the try block of importHeadOfficeCopies, so a hook that throws
// makes the import fail at that step and go through its restore code.
void importStep(const QString& name) {
    if (importHook()) importHook()(name);
}

QString native(const QString& stored) { return os::findPath(stored); }

// The message promises that nothing was modified, so this has to run before the first database
// file is written or replaced.
void requireFile(const QString& stored) {
    if (!QFileInfo::exists(native(stored)))
        db::raisePlain(db::errFileNotFound,
                  QStringLiteral("Le fichier %1 est introuvable : rien n'a été modifié.").arg(os::nativePath(stored)));
}

// SQL for the six-digit form of a code, written for a source table under the alias s. The same
// expression serves to look a customer up and to store him; if the two differed, a customer could
// be stored under a code the lookup does not find.
const QString kCustomerCode = sixDigitCodeSql(QStringLiteral("s.clt_cod"));

using data::sums::RowGroup;

bool sameName(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The rows of a representative's file that head office integrates, summed
// one by one: his customers and articles, his quotes.
std::vector<RowGroup> sentSums(const QString& fileName) {
    // In each group the placeholders of the label follow the order of the key columns: for a quote
    // line, %1 is fac_no and %2 is fac_lg.
    if (sameName(fileName, "zendaro.mdb"))
        return {{QStringLiteral("strclient"), {QStringLiteral("clt_cod")}, exchangedCustomerFields().fields,
                 QStringLiteral("le client %1")},
                {QStringLiteral("strarticle"), {QStringLiteral("ref_art"), QStringLiteral("col_art")},
                 exchangedArticleFields().fields, QStringLiteral("l'article %1 (couleur %2)")}};
    if (sameName(fileName, "devis.mdb"))
        return {{data::documentHeaderTable(), {QStringLiteral("fac_no"), QStringLiteral("fac_lg")}, documentHeaderFields().fields,
                 QStringLiteral("le devis N° %1")},
                {data::documentLineTable(), {QStringLiteral("fac_no"), QStringLiteral("fac_lg")}, documentLineFields().fields,
                 QStringLiteral("la ligne %2 du devis N° %1")}};
    // Other file names have no groups, and copyWholeFiles then sends the copy without sums.
    return {};
}
// The rows of head office's copies for a representative, which replace his
// files whole: every field of their customers, prospects, articles,
// documents and trade rows.
std::vector<RowGroup> updateSums(const QString& fileName) {
    // The empty field lists stand for every field, unlike sentSums, which names just the exchanged
    // ones: here the whole row replaces the representative's.
    if (sameName(fileName, "zendaro.mdb"))
        return {{QStringLiteral("strclient"), {QStringLiteral("clt_cod")}, {}, QStringLiteral("le client %1")},
                {QStringLiteral("strprospect"), {QStringLiteral("clt_cod")}, {}, QStringLiteral("le prospect %1")},
                {QStringLiteral("strarticle"), {QStringLiteral("ref_art"), QStringLiteral("col_art")}, {},
                 QStringLiteral("l'article %1 (couleur %2)")}};
    if (sameName(fileName, "negoce.mdb"))
        return {{QStringLiteral("strfacture"), {QStringLiteral("fac_no")}, {}, QStringLiteral("la facture de négoce N° %1")},
                {QStringLiteral("strnegoce"), {QStringLiteral("neg_cod_agent"), QStringLiteral("neg_cod_clt"), QStringLiteral("neg_num_ar")},
                 {}, QStringLiteral("l'accusé de réception N° %3 du client %2")}};
    // The fall-through case serves the two document files, commande.mdb and devis.mdb, which use
    // the same header and line tables.
    return {{data::documentHeaderTable(), {QStringLiteral("fac_no"), QStringLiteral("fac_lg")}, {},
             QStringLiteral("le document N° %1")},
            {data::documentLineTable(), {QStringLiteral("fac_no"), QStringLiteral("fac_lg")}, {},
             QStringLiteral("la ligne %2 du document N° %1")}};
}

// Writes the sums of `groups` into the file open on `d` (schema main) and marks it.
void writeSums(db::Database& d, const std::vector<RowGroup>& groups) {
    // Opens no transaction of its own: both callers hold one and commit afterwards, so the sums
    // and the mark arrive together. A group whose table is absent from the file is passed over.
    data::sums::createTable(d, QStringLiteral("main"));
    for (const RowGroup& g : groups)
        if (d.tableExists(g.table)) data::sums::writeRows(d, QStringLiteral("main"), g);
    data::sums::mark(d, QStringLiteral("main"));
}

const QString kSendAgain = QStringLiteral("Faites renvoyer ses fichiers par le commercial, puis relancez l'intégration.");
const QString kPrepareAgain = QStringLiteral("Faites refaire la préparation des fichiers au siège (« EXPORT »), puis relancez "
                                             "l'importation.");

} // namespace

const std::vector<Representative>& representatives() {
    static const std::vector<Representative> list = {
        {shell::tradeRepresentatives().first, "Ferlin", "FERLIN", "c:\\IDRA_Ferlin\\", "c:\\IDRA_maj_Ferlin\\"},
        {shell::tradeRepresentatives().second, "Tessac", "TESSAC", "c:\\IDRA_Tessac\\", "c:\\IDRA_maj_Tessac\\"},
    };
    return list;
}

// The pointer goes into a static list that is not changed after it is built, so callers may keep
// it as long as the program runs.
const Representative* representativeOf(const QString& workstation) {
    for (const Representative& r : representatives())
        if (r.workstation == workstation) return &r;
    return nullptr;
}

// The comparison is exact, case included; a mode word in another case gives nullptr.
const Representative* representativeOfMode(const QString& modeWord) {
    for (const Representative& r : representatives())
        if (r.modeWord == modeWord) return &r;
    return nullptr;
}

// Paths are made by plain concatenation, so dataFolder must end with its separator, as the folders
// in the representatives' table do.
std::vector<FileCopy> representativeDataCopies(const QString& dataFolder, const Representative& r) {
    std::vector<FileCopy> out;
    for (const QString& f : kSentFiles) out.push_back({dataFolder + f, r.exchangeFolder + f});
    return out;
}


// Works in two passes: the first checks the sources and creates the target folders, the second
// copies everything in a single call. A missing source thus stops the sending before any file is
// copied, though a folder may already have been created.
void copyWholeFiles(const std::vector<FileCopy>& copies) {
    std::vector<db::WholeFileCopy> whole;
    QStringList folders;
    for (const FileCopy& c : copies) {
        requireFile(c.source);
        const QString target = os::nativePath(c.target);
        const QString folder = QFileInfo(target).absolutePath();
        QDir().mkpath(folder);
        // Two files going to one folder name it once in the disk-full message.
        if (!folders.contains(QDir::toNativeSeparators(folder))) folders << QDir::toNativeSeparators(folder);
        whole.push_back({native(c.source), target});
    }
    try {
        // Each copy carries the sums of the rows head office will take.
        db::copyDatabaseFilesTogether(whole, {}, [](const db::WholeFileCopy& c, const QString& written) {
            // The target's file name chooses the groups, while the sums go into the file at
            // `written`, the copy itself; the source database is left without them.
            const std::vector<RowGroup> groups = sentSums(QFileInfo(c.target).fileName());
            if (groups.empty()) return;
            db::DatabasePtr d = db::Database::open(written);
            // Declared after the database, so it ends before the connection is released on every
            // way out.
            db::Transaction tx(*d);
            writeSums(*d, groups);
            tx.commit();
        });
    } catch (const db::RuntimeError& e) {
        // Only a full disk gets the added sentence; other errors leave as they were raised.
        if (e.number() != db::errDiskFull) throw;
        db::raise(db::errDiskFull, QStringLiteral("%1 Rien n'a été envoyé : aucun fichier de %2 n'a été remplacé, ils "
                                                  "restent ceux de l'envoi précédent.")
                                       .arg(e.description(), folders.join(QStringLiteral(", "))));
    }
}

// Treats the representatives one after the other, each in three stages: prepare the .new files,
// make sure the targets can be replaced, rename. The all-together rule holds per folder, not
// across them: if the second representative fails, the first keeps his new files, and the error
// text says so.
void prepareRepresentativeCopies(const QString& dataFolder) {
    for (const QString& f : kUpdateFiles) requireFile(dataFolder + f);
    const QStringList leftOut = customersLeftOutOfUpdates();
    QStringList prepared;   // the update folders already holding the new files
    // Captures the list by reference, so the sentence names the folders finished at the moment of
    // the failure, and is empty if there are none.
    const auto alreadyPrepared = [&prepared] {
        return prepared.isEmpty() ? QString()
                                  : QStringLiteral(" Déjà préparé(s) avec les nouveaux fichiers : %1.")
                                        .arg(prepared.join(QStringLiteral(", ")));
    };
    for (const Representative& r : representatives()) {
        const QString folder = os::nativePath(r.updateFolder);
        QDir().mkpath(folder);
        // His four files are prepared beside their targets and put in place
        // together: his update folder never holds files of two preparations.
        std::vector<std::pair<QString, QString>> ready;   // prepared copy, target
        try {
            for (const QString& f : kUpdateFiles) {
                const QString target = os::nativePath(r.updateFolder + f);
                // Recorded before the copy starts, so that the handlers below also remove a file
                // that was only partly written.
                ready.emplace_back(target + QStringLiteral(".new"), target);
                db::copyDatabaseFile(native(dataFolder + f), ready.back().first);
                db::DatabasePtr d = db::Database::open(ready.back().first);
                db::Transaction tx(*d);
                if (f == QLatin1String("zendaro.mdb")) {
                    for (const QString& code : leftOut)
                        d->execute(QStringLiteral("DELETE FROM strclient WHERE clt_cod = ?"), {code});
                } else if (f == QLatin1String("negoce.mdb")) {
                    // In SQL a comparison with NULL is not true, so rows with no representative
                    // recorded (NULL) stay in the copy along with his own.
                    d->execute(QStringLiteral("DELETE FROM strfacture WHERE fac_rep <> ?"), {r.workstation});
                    d->execute(QStringLiteral("DELETE FROM strnegoce WHERE neg_rep <> ?"), {r.workstation});
                }
                // Summed after the deletions and in the same transaction: the sums must describe
                // the rows that remain, since importHeadOfficeCopies compares them with what it
                // receives.
                writeSums(*d, updateSums(f));
                tx.commit();
            }
        } catch (const db::RuntimeError& e) {
            // The connection and its transaction were local to the try block and have been
            // released by now, before the files are removed. A write cut short can leave a
            // rollback journal beside the copy, so that goes too.
            for (const auto& [copy, target] : ready) {
                QFile::remove(copy);
                QFile::remove(copy + QStringLiteral("-journal"));
            }
            if (e.number() != db::errDiskFull) throw;
            QString text = e.description() +
                           QStringLiteral(" Aucun fichier de %1 n'a été remplacé : ils restent ceux de la préparation "
                                          "précédente.")
                               .arg(QDir::toNativeSeparators(folder));
            text += alreadyPrepared();
            db::raise(db::errDiskFull, text);
        } catch (...) {
            for (const auto& [copy, target] : ready) QFile::remove(copy);
            throw;
        }
        // All targets are tested before the first rename, so a file held by another program, even
        // the last of the four, stops the work while the old set is still complete.
        try {
            // none of his files is replaced while another program holds one
            for (const auto& [copy, target] : ready) db::makeReplaceable(target);
        } catch (const db::RuntimeError& e) {
            for (const auto& [copy, target] : ready) QFile::remove(copy);
            QString text = e.description() + QStringLiteral(" Aucun fichier de %1 n'a été remplacé.")
                                                  .arg(QDir::toNativeSeparators(folder));
            text += alreadyPrepared();
            db::raisePlain(e.number(), text);
        }
        // Each prepared file renamed over its target in one step (replaced
        // whole or not at all); a rename the system refuses says what it
        // said, what to do, and which of his files were replaced.
        size_t placed = 0;
        // `placed` counts the renames done, so it is also the index of the one that failed.
        // Example: with four files and the third refused, placed is 2; files 0 and 1 are reported
        // as replaced, 2 and 3 as not replaced, and this handler deletes the prepared copy of file
        // 3.
        try {
            for (const auto& [copy, target] : ready) {
                db::putCopyInPlace(copy, target);
                ++placed;
            }
        } catch (const db::RuntimeError& e) {
            QStringList replaced, left;
            for (size_t i = 0; i < ready.size(); ++i) {
                (i < placed ? replaced : left) << QFileInfo(ready[i].second).fileName();
                if (i > placed) QFile::remove(ready[i].first);
            }
            QString text = e.description();
            if (placed == 0)
                text += QStringLiteral(" Aucun fichier de %1 n'a été remplacé.").arg(QDir::toNativeSeparators(folder));
            else
                text += QStringLiteral(" Dans %1, déjà remplacé(s) : %2. Non remplacé(s) : %3.")
                            .arg(QDir::toNativeSeparators(folder), replaced.join(QStringLiteral(", ")),
                                 left.join(QStringLiteral(", ")));
            text += alreadyPrepared();
            db::raisePlain(e.number(), text);
        }
        // Added only once all the renames have succeeded, because later error messages present
        // this folder as fully prepared.
        prepared << QDir::toNativeSeparators(folder);
    }
}

// ---------------------------------------------------------------- integration at head office

db::DatabasePtr openIntegration(const QString& folder, const QString& dataFolder, const QString& fileName) {
    // The order matters: both files must exist, his file is then checked on its own, and only
    // after that is it attached and its rows compared with their sums. A caller that gets a
    // connection back can count on all of these having passed.
    const QString source = inFolder(folder, fileName);
    requireFile(source);
    requireFile(dataFolder + fileName);
    // His file, checked whole with the tables the integration reads, before
    // anything is taken from it.
    const QStringList tables = fileName.compare(QStringLiteral("devis.mdb"), Qt::CaseInsensitive) == 0
                                   ? QStringList{data::documentHeaderTable(), data::documentLineTable()}
                                   : QStringList{QStringLiteral("strclient"), QStringLiteral("strarticle")};
    data::checkReceivedFile(native(source), tables, kSendAgain);
    // Head office's file is "main" and his is "rep" on one connection, which is what lets
    // integrateQuotes write to both in a single transaction.
    db::DatabasePtr d = openWith(native(dataFolder + fileName), {qMakePair(QStringLiteral("rep"), native(source))});
    // Every row he sent against its sum, before anything is taken.
    data::sums::check(*d, QStringLiteral("rep"), sentSums(fileName),
                      {os::nativePath(source), QStringLiteral("ce que le commercial a envoyé"), kSendAgain});
    return d;
}

// A table name cannot be bound as an SQL parameter, so it is joined to the text; pass the bare
// name, without a schema. Needs a connection from openIntegration, since it reads "rep".
int representativeRows(db::Database& d, const QString& table) {
    return d.scalar(QStringLiteral("SELECT count(*) FROM rep.") + table).toInt();
}

// Codes are compared in their six-digit form, so his "123" is not offered when head office has
// "000123". Of several rows with the same six-digit code, the first in clt_cod order is kept. The
// message shows the code as he typed it, not as it will be stored.
std::vector<Creation> customersToCreate(db::Database& d) {
    std::vector<Creation> out;
    QStringList seen;
    db::RecordsetPtr rs = db::Recordset::open(
        d.shared_from_this(),
        QStringLiteral("SELECT s.rowid, s.clt_cod, s.clt_nom, %1 FROM rep.strclient s WHERE s.clt_cod IS NOT NULL AND "
                       "NOT EXISTS (SELECT 1 FROM main.strclient t WHERE t.clt_cod = %1) ORDER BY s.clt_cod")
            .arg(kCustomerCode));
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = rs->textAt(3);
        if (seen.contains(code, Qt::CaseInsensitive)) continue;   // "123" and "000123": one customer
        seen << code;
        out.push_back({rs->value(0).toLongLong(),
                       QStringLiteral("Création du client N° ") + rs->textAt(1) + QStringLiteral("   -  ") + rs->textAt(2)});
    }
    return out;
}

// Colours are compared with IS because either may be NULL: with "=", an article without a colour
// would be listed as missing even when head office has it.
std::vector<Creation> articlesToCreate(db::Database& d) {
    std::vector<Creation> out;
    db::RecordsetPtr rs = db::Recordset::open(
        d.shared_from_this(),
        QStringLiteral("SELECT s.rowid, s.ref_art, s.lib_art FROM rep.strarticle s WHERE s.ref_art IS NOT NULL AND "
                       "NOT EXISTS (SELECT 1 FROM main.strarticle t WHERE t.ref_art = s.ref_art AND t.col_art IS "
                       "s.col_art) ORDER BY s.ref_art"));
    for (; !rs->eof(); rs->moveNext())
        out.push_back({rs->value(0).toLongLong(),
                       QStringLiteral("Création du article N° ") + rs->textAt(1) + QStringLiteral("   -  ") + rs->textAt(2)});
    return out;
}

namespace {
// Copies the chosen rows one by one and adds up what was really inserted, so the result can be
// lower than rows.size(). `c` is taken by value, as its source, condition and parameter are filled
// in here. The rows are rowids, so they must come from the same "rep" file that is attached to
// `d`.
int createRows(db::Database& d, const std::vector<Creation>& rows, RowCopy c) {
    c.from = QStringLiteral("rep");
    c.where = QStringLiteral("s.rowid = ?");
    db::Transaction tx(d);
    int n = 0;
    for (const Creation& row : rows) {
        c.params = {row.row};
        n += copyRows(d, c);
    }
    tx.commit();
    return n;
}
} // namespace

// Stores the customer under the six-digit code that customersToCreate looked him up by; that code
// is also the key of the last test against head office's table.
int createCustomers(db::Database& d, const std::vector<Creation>& rows) {
    RowCopy c;
    c.list = exchangedCustomerFields();
    c.expressions.insert(QStringLiteral("clt_cod"), kCustomerCode);
    c.unlessTargetHas = {QStringLiteral("clt_cod")};
    return createRows(d, rows, c);
}

// The key is reference plus colour, so a known reference in a new colour is created as an article
// of its own. The reference is copied unchanged.
int createArticles(db::Database& d, const std::vector<Creation>& rows) {
    RowCopy c;
    c.list = exchangedArticleFields();
    c.unlessTargetHas = {QStringLiteral("ref_art"), QStringLiteral("col_art")};
    return createRows(d, rows, c);
}

namespace {
// Whether head office's quote under a number is the one the representative
// brings back: the representative who wrote it decides (his code in
// fac_rep); a quote with no representative on either side (one of head
// office's own, sent to him with his copies) is known by its customer.
bool sameAuthor(const QString& hqRep, const QString& hqCustomer, const QString& rep, const QString& customer) {
    // As soon as one side names a representative, the codes alone decide: "A" against blank is a
    // clash, even for the same customer. Blanks around the codes are ignored.
    if (!hqRep.trimmed().isEmpty() || !rep.trimmed().isEmpty()) return hqRep.trimmed() == rep.trimmed();
    return hqCustomer == customer;
}
} // namespace

// Runs through his unconverted quotes in one transaction covering both files, and sorts each into
// one of four lists. Added and updated quotes are removed from his file; converted and clashing
// ones are skipped by `continue` and stay there. An exception on the way leaves the transaction
// uncommitted, so neither file keeps half of the work.
QuoteIntegration integrateQuotes(const QString& folder, const QString& dataFolder) {
    QuoteIntegration out;
    db::DatabasePtr d = openIntegration(folder, dataFolder, QStringLiteral("devis.mdb"));
    db::Transaction tx(*d);
    struct Quote {
        qint64 row;
        QString number, customer, representative;
    };
    // The list is read to the end and the recordset released before the main loop, because that
    // loop deletes quotes from the table being read.
    std::vector<Quote> quotes;
    {
        db::RecordsetPtr rs = data::unconvertedQuotesIn(d, QStringLiteral("rep"));
        for (; !rs->eof(); rs->moveNext())
            quotes.push_back({rs->value(0).toLongLong(), rs->textAt(1), rs->textAt(2), rs->textAt(3)});
    }
    // Nothing has been written yet, so leaving without a commit loses nothing.
    if (quotes.empty()) {
        out.nothingToIntegrate = true;
        return out;
    }
    // Both descriptions are built once and get new parameters for each quote. The header is found
    // by its rowid, the lines by the quote number.
    RowCopy header;
    header.list = documentHeaderFields();
    header.from = QStringLiteral("rep");
    header.where = QStringLiteral("s.rowid = ?");
    RowCopy lines;
    lines.list = documentLineFields();
    lines.from = QStringLiteral("rep");
    lines.where = QStringLiteral("s.fac_no = ?");
    lines.orderBy = QStringLiteral("s.fac_lg");
    for (const Quote& q : quotes) {
        db::RecordsetPtr hq = data::ownQuoteAuthor(d, q.number);
        header.params = {q.row};
        lines.params = {q.number};
        // The order of the tests decides the report: a quote head office has already converted is
        // listed as converted even if its author differs too.
        if (hq->eof()) {
            copyRows(*d, header);
            copyRows(*d, lines);
            out.added << q.number;
        } else if (data::isStateLetter(hq->text("fac_cpt"), data::DocumentState::Transferred)) {
            out.converted << q.number;
            continue;
        } else if (!sameAuthor(hq->text("fac_rep"), hq->text("fac_cde"), q.representative, q.customer)) {
            out.clashes << q.number;
            continue;
        } else {
            updateRows(*d, header, {QStringLiteral("fac_no")});
            updateRows(*d, lines, {QStringLiteral("fac_no"), QStringLiteral("fac_lg")});
            RowCopy added = lines;
            added.unlessTargetHas = {QStringLiteral("fac_no"), QStringLiteral("fac_lg")};
            copyRows(*d, added);
            out.updated << q.number;
        }
        data::removeTakenQuote(*d, QStringLiteral("rep"), q.number, q.row);
    }
    // The quotes left in his file keep their sums, the taken ones lose theirs.
    if (data::sums::marked(*d, QStringLiteral("rep")))
        for (const RowGroup& g : sentSums(QStringLiteral("devis.mdb"))) data::sums::writeRows(*d, QStringLiteral("rep"), g);
    tx.commit();
    return out;
}

// ---------------------------------------------------------------- representative's workstation

int quotesMadeSinceLastSend(const QString& dataFolder, const Representative& r) {
    // Compares his own quotes, as "main", with the last sent file and head office's incoming copy.
    // Without a quotes file of his own there is nothing to lose, hence 0.
    const QString mine = dataFolder + QStringLiteral("devis.mdb");
    if (!QFileInfo::exists(native(mine))) return 0;
    QList<QPair<QString, QString>> attached;
    QStringList schemas;
    for (const auto& [alias, stored] : {qMakePair(QStringLiteral("sent"), r.exchangeFolder + QStringLiteral("devis.mdb")),
                                        qMakePair(QStringLiteral("incoming"), r.updateFolder + QStringLiteral("devis.mdb"))}) {
        // A file that does not exist is not attached, so no quote can count as present in it.
        if (!QFileInfo::exists(native(stored))) continue;
        attached << qMakePair(alias, native(stored));
        schemas << alias;
    }
    db::DatabasePtr d = openWith(native(mine), attached);
    return data::headersMissingFrom(*d, schemas);
}

// Works in the order check, stage, put back, keep, replace. Up to the first rename the four files
// in use are only read; from then on the "anc_" copies are what the restore relies on.
void importHeadOfficeCopies(const QString& dataFolder, const Representative& r) {
    for (const QString& f : kUpdateFiles) requireFile(r.updateFolder + f);
    requireFile(dataFolder + QStringLiteral("zendaro.mdb"));
    // Head office's copies replace his files: each is checked whole, with
    // every table its file holds, before any is staged.
    for (const QString& f : kUpdateFiles) {
        const QString path = native(r.updateFolder + f);
        data::checkReceivedCatalogueFile(path, f, kPrepareAgain);
        // The connection is closed at the end of each turn, before the file is copied in the
        // staging step.
        db::DatabasePtr d = db::Database::open(path);
        data::sums::check(*d, QStringLiteral("main"), updateSums(f),
                          {os::nativePath(path), QStringLiteral("ce que le siège a préparé"), kPrepareAgain});
    }
    // `existed` is noted before anything changes and tells the restore whether to copy the old
    // file back or remove the new one; `replaced` is set only after a successful rename.
    struct Staged {
        QString name, target, prepared, kept;
        bool existed = false, replaced = false;
    };
    std::vector<Staged> files;
    for (const QString& f : kUpdateFiles) {
        const QString target = os::nativePath(dataFolder + f);
        files.push_back({f, target, target + QStringLiteral(".new"), os::nativePath(dataFolder + QStringLiteral("anc_") + f),
                         QFileInfo::exists(target)});
    }
    // Stays true when putCopyInPlace throws, which is how the handler tells a refused rename from
    // a failure in another step.
    bool renaming = false;   // a file being renamed over its target
    auto cleanUp = [&files] {
        for (const Staged& s : files) QFile::remove(s.prepared);
    };
    try {
        // Head office's copies, prepared beside the data folder's files.
        importStep(QStringLiteral("stage"));
        for (const Staged& s : files) {
            db::copyDatabaseFile(native(r.updateFolder + s.name), s.prepared);
            // His own files carry no sums: they were for the journey.
            db::DatabasePtr d = db::Database::open(s.prepared);
            db::Transaction tx(*d);
            data::sums::drop(*d, QStringLiteral("main"));
            tx.commit();
        }
        // The customers and articles only the workstation's main database
        // held go back into head office's copy.
        importStep(QStringLiteral("put back"));
        {
            // Relies on zendaro.mdb being first in kUpdateFiles. "anc" is here the main database
            // still in use, not the "anc_" copy, which is made later. Merging into the staged file
            // means that a failure leaves the workstation's own database untouched.
            const Staged& main = files.front();
            db::DatabasePtr d = openWith(main.prepared, {qMakePair(QStringLiteral("anc"), native(dataFolder + main.name))});
            db::Transaction tx(*d);
            RowCopy customers;
            customers.list = exchangedCustomerFields();
            customers.from = QStringLiteral("anc");
            customers.where = QStringLiteral("s.clt_cod IS NOT NULL");
            // With firstOfEachKey, the lowest rowid wins among rows sharing a key: of "123" and
            // then "000123", only the first goes back, as "000123".
            customers.orderBy = QStringLiteral("s.rowid");
            customers.expressions.insert(QStringLiteral("clt_cod"), kCustomerCode);
            customers.unlessTargetHas = {QStringLiteral("clt_cod")};
            customers.firstOfEachKey = true;
            copyRows(*d, customers);
            RowCopy articles;
            articles.list = exchangedArticleFields();
            articles.from = QStringLiteral("anc");
            articles.where = QStringLiteral("s.ref_art IS NOT NULL");
            articles.orderBy = QStringLiteral("s.rowid");
            articles.unlessTargetHas = {QStringLiteral("ref_art"), QStringLiteral("col_art")};
            articles.firstOfEachKey = true;
            copyRows(*d, articles);
            tx.commit();
        }
        // None of his files is replaced while another program holds one.
        for (const Staged& s : files) db::makeReplaceable(s.target);
        // One earlier generation of each file is kept.
        importStep(QStringLiteral("keep"));
        // All the kept copies are made before the first replacement: once a target is renamed
        // over, its old content exists only there.
        for (const Staged& s : files)
            if (s.existed) db::copyDatabaseFile(s.target, s.kept);
        for (Staged& s : files) {
            importStep(QStringLiteral("replace:") + s.name);
            renaming = true;
            db::putCopyInPlace(s.prepared, s.target);
            renaming = false;
            s.replaced = true;
        }
    } catch (...) {
        // All or none: the files already replaced get their kept copy back.
        bool putBack = true;
        QStringList replaced;
        for (const Staged& s : files) {
            if (!s.replaced) continue;
            replaced << s.name;
            try {
                // Copied rather than renamed, so the "anc_" file is still there after the restore.
                if (s.existed) db::copyDatabaseFile(s.kept, s.target);
                else putBack = QFile::remove(s.target) && putBack;
            } catch (...) {
                putBack = false;   // the kept copy stays beside it, named anc_
            }
        }
        cleanUp();
        const bool noneReplaced = replaced.isEmpty();
        // Throws the original exception again to sort it by type; failures of the restore were
        // caught inside the loop and do not take its place. Anything that is not a RuntimeError
        // passes through unchanged.
        try {
            throw;
        } catch (const db::RuntimeError& e) {
            const bool plain = dynamic_cast<const db::PlainError*>(&e) != nullptr;
            const bool heldElsewhere = plain && e.number() == db::errLocked;
            // a rename the system refused: said as it said it, with what to
            // do, and whether his files are as they were
            const bool refused = renaming && plain;
            // Covers a refused rename after earlier ones succeeded. Example: the third is refused
            // and the first two are restored, so the message names those two and says that no file
            // has changed.
            if (refused && !noneReplaced && putBack)
                db::raisePlain(e.number(), e.description() +
                                               QStringLiteral(" L'importation n'a pas été faite : les fichiers déjà "
                                                              "remplacés (%1) ont été remis tels qu'ils étaient, aucun de "
                                                              "vos fichiers n'a changé.")
                                                   .arg(replaced.join(QStringLiteral(", "))));
            // The sentence below is true only if no file was replaced, and is added for a full
            // disk, a file held elsewhere or a refused rename. Other errors, and a restore that
            // did not succeed, go out as first raised.
            if ((e.number() != db::errDiskFull && !heldElsewhere && !refused) || !noneReplaced) throw;
            const QString text = e.description() + QStringLiteral(" L'importation n'a pas été faite : aucun de vos "
                                                                  "fichiers n'a été remplacé, ils restent tels qu'ils "
                                                                  "étaient.");
            if (e.number() == db::errDiskFull) db::raise(db::errDiskFull, text);
            db::raisePlain(e.number(), text);
        }
    }
}

// Replaces the previous hook; an empty function turns the calls off.
void setImportStepHookForTests(std::function<void(const QString& step)> hook) { importHook() = std::move(hook); }

} // namespace exchange
