// The lettered jobs of the maintenance utilities: set-based statements in one
// transaction per job, the rows walked only where a job keeps a running state.
#include "maintenance/utilities/utility_jobs.h"
#include "data/document_states.h"

#include "maintenance/job.h"
#include "maintenance/settings.h"

#include <QSet>
#include <chrono>
#include <functional>
#include <thread>

namespace maintenance {

using namespace settings;

namespace {

// A line of an invoice that carries an article: not the line "000", not the
// text article "TX".
const char* const kArticleLine = "fac_lg is not null and fac_lg <> '000' and fac_art is not null and fac_art <> 'TX'";

// A result that can't be read as a number, such as null, comes out as 0, so the "is the table
// empty" tests below need no case of their own.
qint64 count(Job& j, const QString& sql, const QVariantList& params = {}) { return j.scalar(sql, params).toLongLong(); }

QString joined(const QStringList& fields) { return fields.join(QStringLiteral(", ")); }

// The table part of a qualified name ("vente.strfaclig" → vente, strfaclig).
std::pair<QString, QString> split(const QString& qualified) {
    // The cut is made at the first dot. A bare name such as "strfaclig" is taken to be in "main",
    // the database the connection was opened on.
    const int dot = qualified.indexOf(QLatin1Char('.'));
    if (dot < 0) return {QStringLiteral("main"), qualified};
    return {qualified.left(dot), qualified.mid(dot + 1)};
}

} // namespace

// Copies rows between two tables whose columns may differ: only the listed fields that both tables
// have are copied, and a field missing on either side is left out without an error. The texts are
// pasted into the SQL, so values must come through `params`. `where` ends the statement and may
// therefore also carry an "order by", as extractSheet relies on.
int copyRows(Job& job, const QString& from, const QString& to, const QStringList& fields, const QString& where,
             const QVariantList& params) {
    const auto [fromSchema, fromTable] = split(from);
    const auto [toSchema, toTable] = split(to);
    const QSet<QString> source = job.columns(fromSchema, fromTable);
    const QSet<QString> target = job.columns(toSchema, toTable);
    QStringList common;
    // Names are looked up in lower case, so the sets from columns() have to hold lower-case names.
    // A field that appears both in the fixed list and in the caller's extras is taken once.
    for (const QString& f : fields)
        if (source.contains(f.toLower()) && target.contains(f.toLower()) && !common.contains(f)) common << f;
    // Without a shared column the insert would have an empty column list, which is not valid SQL.
    if (common.isEmpty()) return 0;
    // The same list %2 names the target columns and the selected ones, so values can't slip into a
    // neighbouring column. An empty `where` becomes "1", which copies the whole table.
    return job.exec(QStringLiteral("insert into %1 (%2) select %2 from %3 where %4")
                        .arg(to, joined(common), from, where.isEmpty() ? QStringLiteral("1") : where),
                    params);
}

// ================================================================ A: archiving

const QStringList& archiveHeaderFields() {
    // archiveInvoices deletes the header from vente.mdb once these columns are copied. A new
    // column of strfacent must be added here or passed as headerExtra, or its value does not reach
    // the archive. A name that one of the two tables lacks does no harm, since copyRows drops it.
    static const QStringList f = QStringLiteral(
        "fac_no fac_lg fac_cde fac_int fac_nom fac_ad1 fac_ad2 fac_ad3 fac_cp fac_vil fac_liv1 fac_liv2 fac_liv3 "
        "fac_liv4 fac_ncl fac_qtl fac_rep fac_frn fac_dop fac_ttc fac_ht fac_cpt fac_rglt fac_esc fac_rem fac_maj "
        "fac_acpt fac_port fac_exo fac_fco fac_tv1 fac_tv2 fac_tv3 fac_ffa fac_par fac_tvp fac_mes fac_bl fac_ch "
        "fac_cdat fac_fdat fac_edat fac_sai fac_datc fac_datf fac_date fac_ad1c fac_ad2c fac_ad3c fac_cpc fac_vilc "
        "fac_eur fac_nic").split(QLatin1Char(' '));
    return f;
}

const QStringList& archiveLineFields() {
    // The same rule holds for the lines: what is neither here nor in lineExtra is gone once the
    // line is deleted from vente.mdb.
    static const QStringList f = QStringLiteral(
        "fac_no fac_lg fac_art fac_cok fac_fam fac_sfam fac_lib fac_libs fac_qtel fac_pa fac_px fac_remf fac_remx "
        "fac_pv fac_ht fac_tar fac_tva fac_cde fac_cpta fac_rep fac_ori fac_bl fac_uni fac_dat fac_cfm fac_csf "
        "fac_nbre fac_memo").split(QLatin1Char(' '));
    return f;
}

// Most invoices are transferred: "+" keeps the index of the marks (and a
// sort of nearly every invoice) from being chosen over the key's order.
QString archiveSelection() {
    // fac_no must stay the first column, because invoicesToArchive reads column 0. The day is
    // compared as it is stored in fac_datf, so it has to be given in the same sortable form. A
    // header whose fac_datf is null fails the comparison and is not selected.
    return QStringLiteral("select fac_no, fac_fdat, fac_cde, fac_nom, fac_ttc from strfacent where fac_datf <= ? "
                          "and +fac_cpt = " DOC_TRANSFERRED_SQL " and fac_no <> '000000' and fac_lg = 'ENT' order by fac_no, fac_datf");
}

// One value for the single "?" of archiveSelection; the two have to change together.
QVariantList archiveSelectionParams(const QString& sortableDay) { return {sortableDay}; }

// This is a plain read made before the archiving and outside its transactions. The list can be out
// of date by the time it is used, which is why archiveInvoices tests the state of the invoices
// again.
QStringList invoicesToArchive(const QString& folder, const QString& sortableDay) {
    QStringList out;
    db::Cursor c(db::Database::open(data::WriteSession::pathOf(folder, "vente.mdb")), archiveSelection(),
                 archiveSelectionParams(sortableDay));
    while (c.next()) out << c.text(0);
    return out;
}

namespace {
// How long a batch of the archiving should hold the invoice file and the
// archive against the other workstations' writes, and how long at most. Each
// batch also rewrites the index pages its invoices are spread over (by
// customer, amount, article), a cost that grows with the files and not with
// the batch: with batches of a fixed time, a file four times as large would
// take four times as many batches, each rewriting four times as many pages.
// So a long run goes in eighths of its invoices whenever an eighth is expected
// within the longest time; the other workstations' writes wait for it (they
// wait several seconds for a lock before giving up).
constexpr double kArchiveBatchMs = 1000;
constexpr double kArchiveBatchMaxMs = 2500;
// Between two batches the files are left free that long: a workstation
// waiting to write tries the lock again every 100 ms at most, and the next
// batch, taken at once, would otherwise find it free only by chance.
constexpr int kArchivePauseMs = 150;
} // namespace

// Works out the next batch from the pace of the last one. With 16000 invoices in all and 800 done
// in 800 ms, the pace is 1 ms each, so one second allows 1000. An eighth is 2000 and fits in the
// longest time (2500), so the next batch is 2000. With 40000 in all, the eighth of 5000 is cut to
// 2500.
qsizetype nextArchiveBatch(qsizetype done, double ms, qsizetype total, qsizetype least) {
    // A minimum of zero or less becomes 1, so the loop in archiveInvoices moves forward with each
    // batch.
    least = qMax<qsizetype>(1, least);
    // Both parts are held at 1 or more: a batch too quick to measure still gives a usable pace,
    // and nothing is divided by zero.
    const double perInvoice = qMax(ms, 1.0) / double(qMax<qsizetype>(1, done));
    qsizetype size = qsizetype(kArchiveBatchMs / perInvoice);
    // Rounded up, so that nine invoices give an eighth of 2 and a small run does not get an eighth
    // of 0.
    const qsizetype eighth = (total + 7) / 8;
    // The eighth can only enlarge the batch. When one second already covers more than an eighth,
    // the size found from the pace stands.
    if (eighth > size) size = qMax(size, qMin(eighth, qsizetype(kArchiveBatchMaxMs / perInvoice)));
    // At most eight times the last batch: the first ones, short, tell the
    // pace less surely.
    return qBound(least, size, qMax(least, done * 8));
}

// Moves the given invoices from vente.mdb to historic.mdb, batch by batch. The numbers are
// candidates: one that is no longer transferred is dropped without being reported, and one already
// in the archive goes to run.kept. When a batch fails, the batches committed before it stay
// archived.
ArchiveRun archiveInvoices(const QString& folder, const QStringList& numbers, const QStringList& headerExtra,
                           const QStringList& lineExtra, int batch, const Progress& progress) {
    ArchiveRun run;
    if (numbers.isEmpty()) return run;
    const QStringList headerFields = archiveHeaderFields() + headerExtra;
    const QStringList lineFields = archiveLineFields() + lineExtra;
    // Both copies and both deletions use this one condition on the temporary table, so the lines
    // deleted are the lines that were copied. The table must not change between the first copy and
    // the last deletion.
    const char* const selected = "fac_no in (select fac_no from temp.zarchive)";
    // One connection for every batch, each batch its own transaction.
    Job j(folder, "vente.mdb", {"historic.mdb"});
    // SQLite reads a negative cache_size as KiB and a positive one as a number of pages, hence the
    // minus sign. The setting belongs to one database, so the attached archive needs its own.
    for (const char* schema : {"main", "historic"})
        j.exec(QStringLiteral("pragma %1.cache_size = -%2").arg(QLatin1String(schema)).arg(kArchiveCacheKiB));
    // A temporary table lives as long as the connection and so outlasts the commits; each batch
    // empties it before filling it. The primary key, with "insert or ignore", makes a number
    // listed twice in a batch count once.
    j.exec(QStringLiteral("create temp table if not exists zarchive (fac_no text primary key)"));
    const qsizetype least = qMax(1, batch);
    qsizetype size = least;
    // The loop has no step of its own: `start` takes the value of `end` once the batch is
    // committed.
    for (qsizetype start = 0; start < numbers.size();) {
        const qsizetype end = qMin<qsizetype>(start + size, numbers.size());
        // The first batch uses the transaction the Job already has open; after a commit, the next
        // batch must begin its own. The pause comes before begin(), while no lock is held, or it
        // would make the other workstations wait longer instead of letting them in.
        if (start > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kArchivePauseMs));
            j.begin();
        }
        // The pace of the batch alone: neither the pause nor a wait for
        // another workstation's write.
        const auto began = std::chrono::steady_clock::now();
        j.exec(QStringLiteral("delete from temp.zarchive"));
        for (qsizetype i = start; i < end; ++i)
            j.exec(QStringLiteral("insert or ignore into temp.zarchive values (?)"), {numbers[i]});
        // Only invoices still transferred; one whose number the archive
        // already holds (header or lines) is reported and left where it is.
        j.exec(QStringLiteral("delete from temp.zarchive where not exists (select 1 from main.strfacent h where "
                              "h.fac_no = zarchive.fac_no and h.fac_lg = 'ENT' and h.fac_cpt = " DOC_TRANSFERRED_SQL ")"));
        {
            // The numbers already archived must be read before the next statement removes them
            // from the table, with the same condition. The inner block closes the cursor before
            // that table is changed.
            db::Cursor c(j.ptr(), QStringLiteral("select fac_no from temp.zarchive z where exists (select 1 from "
                                                 "historic.strfacent h where h.fac_no = z.fac_no) or exists (select 1 "
                                                 "from historic.strfaclig l where l.fac_no = z.fac_no) order by fac_no"));
            while (c.next()) run.kept << c.text(0);
        }
        j.exec(QStringLiteral("delete from temp.zarchive where exists (select 1 from historic.strfacent h where "
                              "h.fac_no = zarchive.fac_no) or exists (select 1 from historic.strfaclig l where "
                              "l.fac_no = zarchive.fac_no)"));
        // Only the "ENT" rows of strfacent are moved, here and in the deletion below; other rows
        // with the same number stay in vente.mdb. The row count of this copy is what run.archived
        // adds up, so it counts headers and not lines.
        const int moved = copyRows(j, QStringLiteral("main.strfacent"), QStringLiteral("historic.strfacent"),
                                   headerFields, QStringLiteral("fac_lg = 'ENT' and ") + selected);
        // No filter on the kind of line: text lines and line "000" go to the archive with their
        // invoice.
        copyRows(j, QStringLiteral("main.strfaclig"), QStringLiteral("historic.strfaclig"), lineFields, selected);
        // Deleting comes after both copies and in the same transaction, so a failure in between
        // does not lose an invoice.
        j.exec(QStringLiteral("delete from main.strfaclig where ") + selected);
        j.exec(QStringLiteral("delete from main.strfacent where fac_lg = 'ENT' and ") + selected);
        j.commit();
        // Added after the commit, so that an invoice whose batch failed is not counted.
        run.archived += moved;
        // The time is taken after the commit, since writing the pages to both files is part of
        // what a batch costs.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        // The real number handled is passed, not `size`, because a batch can be cut short by the
        // end of the list.
        size = nextArchiveBatch(end - start, ms, numbers.size(), least);
        start = end;
        // Reports the numbers gone through, including those kept or dropped, so it reaches the
        // total even when fewer invoices were archived.
        if (progress) progress(start, numbers.size());
    }
    return run;
}

// ================================================================ Y: delivery-note purge

namespace {
// Notes dated up to the day and no longer waiting ("N"); the seed header of
// the numbering (line "000") stays, so that numbers are never given twice.
const char* const kNotesToPurge =
    "fac_datf is not null and fac_datf <= ? and fac_cpt <> " DOC_OPEN_SQL " and fac_lg = 'ENT'";
} // namespace

// Uses the same condition as the purge, so the list shows what would be deleted for that day. A
// note whose fac_cpt is null is neither listed nor purged, because a comparison with null is not
// true in SQL.
QStringList deliveryNotesUpTo(const QString& folder, const QString& sortableDay) {
    db::DatabasePtr d = db::Database::open(data::WriteSession::pathOf(folder, "bonliv.mdb"));
    QStringList numbers;
    db::Cursor c(d, QStringLiteral("select fac_no from strfacent where ") + kNotesToPurge + QStringLiteral(" order by fac_no"),
                 {sortableDay});
    while (c.next()) numbers << c.text(0);
    return numbers;
}

// Deletes the listed notes that still meet the condition. A note set back to waiting since the
// list was made stays, and so does a note that meets the condition but is not on the list. An
// empty list deletes nothing and gives 0.
int purgeDeliveryNotesUpTo(const QString& folder, const QString& sortableDay, const QStringList& numbers,
                           const Progress& progress) {
    Job j(folder, "bonliv.mdb");
    j.exec(QStringLiteral("create temp table if not exists zpurge (fac_no text primary key)"));
    j.exec(QStringLiteral("delete from temp.zpurge"));
    for (const QString& n : numbers) j.exec(QStringLiteral("insert or ignore into temp.zpurge values (?)"), {n});
    const QString notes = QString::fromLatin1(kNotesToPurge) + QStringLiteral(" and fac_no in (select fac_no from temp.zpurge)");
    // Wraps the header condition whole, so each of the two texts holds one "?" for the day. The
    // count below contains both and therefore binds the day twice.
    const QString lines = QStringLiteral("fac_no in (select fac_no from strfacent where ") + notes + QLatin1Char(')');
    // Lines and headers are counted together before anything is deleted, so that one progress
    // figure can cover both deletions.
    const qint64 total = j.scalar(QStringLiteral("select (select count(*) from strfaclig where ") + lines +
                                      QStringLiteral(") + (select count(*) from strfacent where ") + notes + QLatin1Char(')'),
                                  {sortableDay, sortableDay})
                             .toLongLong();
    qint64 done = 0;
    // The lines must go first: they are found through their headers, and once the headers were
    // deleted this condition would match nothing and leave the lines behind.
    j.deleteInBatches(QStringLiteral("strfaclig"), lines, {sortableDay}, progress, done, total);
    // The result is the number of headers deleted, that is, of notes; the lines are not in it.
    const int n = int(j.deleteInBatches(QStringLiteral("strfacent"), notes, {sortableDay}, progress, done, total));
    j.commit();
    return n;
}

// ================================================================ P, B, Z

namespace {
// The first article of the line's reference (the colour plays no part).
QString firstArticle(const QString& field, const QString& lines) {
    // Gives a subselect to put into an update of `lines`, the bare name of the updated table.
    // Several colours can share a reference, and the lowest rowid makes the choice the same each
    // time. It yields null when no article has the reference, so the callers have to guard against
    // that.
    return QStringLiteral("(select a.%1 from main.strarticle a where a.ref_art = %2.fac_art order by a.rowid limit 1)")
        .arg(field, lines);
}

bool noLines(Job& j, const QString& table) { return count(j, QStringLiteral("select count(*) from ") + table) == 0; }

// Sets columns of the article lines from the article file. Without the "exists" test, a line whose
// article is no longer on file would have its value replaced by null; with it, the line keeps what
// it had.
int linesFromArticles(Job& j, const QString& table, const QString& set, const QString& extra) {
    const QString alias = split(table).second;
    QString sql = QStringLiteral("update %1 set %2 where %3 and exists (select 1 from main.strarticle a where "
                                 "a.ref_art = %4.fac_art)")
                      .arg(table, set, QString::fromLatin1(kArticleLine), alias);
    // Joined with a plain "and", so an extra condition containing "or" would need its own
    // brackets.
    if (!extra.isEmpty()) sql += QStringLiteral(" and ") + extra;
    return j.exec(sql);
}
} // namespace

namespace {
// The invoice lines of vente.mdb (and of historic.mdb when `archives`), each
// table given to `write` with its alias, after `before`; all in one
// transaction with zendaro.mdb. Nullopt when vente.mdb holds no line.
std::optional<int> eachLineTable(const QString& folder, bool archives,
                                 const std::function<int(Job&, const QString& table, const QString& alias)>& write,
                                 const std::function<void(Job&)>& before = {}) {
    Job j(folder, "zendaro.mdb", archives ? QStringList{"vente.mdb", "historic.mdb"} : QStringList{"vente.mdb"});
    // Only vente.mdb is tested, even when the archives are included. The return comes before
    // `before` and before any write, so nothing has changed in that case.
    if (noLines(j, "vente.strfaclig")) return std::nullopt;
    // Changes to the article file must come before the lines are written, because the lines read
    // their values from it within the same transaction.
    if (before) before(j);
    int n = 0;
    for (const QString& t : archives ? QStringList{"vente.strfaclig", "historic.strfaclig"} : QStringList{"vente.strfaclig"})
        n += write(j, t, split(t).second);
    j.commit();
    return n;
}
} // namespace

// Works in two steps: first the euro prices of the articles are computed from the franc prices,
// then the lines take pri_eur as their fac_pa. The number returned counts lines, not articles.
std::optional<int> purchasePricesInEuros(const QString& folder, bool archives) {
    // QString::number writes a decimal point whatever the workstation's language, which the SQL
    // text needs.
    const QString rate = QString::number(kFrancsPerEuro, 'g', 10);
    return eachLineTable(
        folder, archives,
        [](Job& j, const QString& t, const QString& alias) {
            // A line keeps its fac_pa when its first article has no euro price, null or 0, rather
            // than being set to zero.
            return linesFromArticles(j, t, QStringLiteral("fac_pa = ") + firstArticle("pri_eur", alias),
                                     QStringLiteral("coalesce(") + firstArticle("pri_eur", alias) +
                                         QStringLiteral(", 0) <> 0"));
        },
        [&](Job& j) {
            // Goes over the whole article file and replaces the euro prices already there; a franc
            // price that is null, zero or negative gives 0. At 6.55957 francs to the euro, a
            // pri_art of 100 gives 15.24. Since it starts from the francs, a second run gives the
            // same figures.
            j.exec(QStringLiteral("update strarticle set "
                                  "dpr_eur = case when coalesce(dpr_art, 0) > 0 then round(dpr_art / %1, 2) else 0 end, "
                                  "pri_eur = case when coalesce(pri_art, 0) > 0 then round(pri_art / %1, 2) else 0 end")
                       .arg(rate));
        });
}

// Family and subfamily come from the same first article, so the pair stays consistent. No extra
// condition is given: an article without a family empties the line's family as well.
std::optional<int> articleFamiliesIntoLines(const QString& folder, bool archives) {
    return eachLineTable(folder, archives, [](Job& j, const QString& t, const QString& alias) {
        return linesFromArticles(j, t,
                                 QStringLiteral("fac_fam = ") + firstArticle("fam_art", alias) +
                                     QStringLiteral(", fac_sfam = ") + firstArticle("sfam_art", alias),
                                 QString());
    });
}

// Gives the article lines of invoices, then of delivery notes, the reference and colour under
// which their article is stocked. No invoice line at all ends the job with nullopt; no note line
// only sets notesEmpty, and the work on the invoices is still committed.
std::optional<StorageRun> storageReferencesIntoLines(const QString& folder) {
    Job j(folder, "zendaro.mdb", {"vente.mdb", "bonliv.mdb"});
    if (noLines(j, "vente.strfaclig")) return std::nullopt;
    StorageRun run;
    for (const QString& t : {QStringLiteral("vente.strfaclig"), QStringLiteral("bonliv.strfaclig")}) {
        // The notes are the last table of the list, so leaving the loop skips nothing else.
        if (t.startsWith(QLatin1String("bonliv")) && noLines(j, t)) {
            run.notesEmpty = true;
            break;
        }
        const QString alias = split(t).second;
        const QString stockRef = firstArticle("ref_stk", alias);
        // True when the first article names a stock reference. An unknown article gives null,
        // which coalesce turns into an empty text, so it counts as having none.
        const QString hasStock = QStringLiteral("coalesce(") + stockRef + QStringLiteral(", '') <> ''");
        // With a stock reference, the line takes ref_stk and col_stk, a null colour becoming
        // empty. Otherwise it falls back on its own fac_art and fac_cok: article "A1" in colour
        // "012" with no ref_stk gives "A1" and "012". Unlike linesFromArticles, this also writes
        // the lines whose article is unknown.
        run.lines += j.exec(QStringLiteral("update %1 set fac_refstk = case when %2 then %3 else fac_art end, "
                                           "fac_colstk = case when %2 then coalesce(%4, '') else fac_cok end where %5")
                                .arg(t, hasStock, stockRef, firstArticle("col_stk", alias),
                                     QString::fromLatin1(kArticleLine)));
    }
    j.commit();
    return run;
}

// ================================================================ D, G, C, H, E

std::optional<int> headerValuesIntoLines(const QString& folder, HeaderCopy what) {
    Job j(folder, "vente.mdb");
    if (count(j, QStringLiteral("select count(*) from strfacent")) == 0) return std::nullopt;
    // Each entry is "column of the line:column of the header".
    QStringList pairs;
    switch (what) {
    case HeaderCopy::PostalCode: pairs = {"fac_cp:fac_cp"}; break;
    case HeaderCopy::Date: pairs = {"fac_dat:fac_datf"}; break;
    case HeaderCopy::Vehicle: pairs = {"fac_imm:fac_imm", "fac_km:fac_km"}; break;
    case HeaderCopy::CustomerAndDate: pairs = {"fac_cde:fac_cde", "fac_dat:fac_datf"}; break;
    }
    // The document's header row ("ENT") before any other row of its number.
    const QString header = QStringLiteral("(select h.%1 from strfacent h where h.fac_no = strfaclig.fac_no "
                                          "order by case when h.fac_lg = 'ENT' then 0 else 1 end, h.rowid limit 1)");
    QStringList sets;
    // "fac_dat:fac_datf" becomes "fac_dat = (select h.fac_datf ...)": the part before the colon is
    // set, the part after it is read.
    for (const QString& p : pairs) sets << p.section(':', 0, 0) + QStringLiteral(" = ") + header.arg(p.section(':', 1));
    // A line with no row in strfacent for its number keeps its values; without this test they
    // would become null. All other lines are written, text lines included, since kArticleLine is
    // not applied here.
    const int n = j.exec(QStringLiteral("update strfaclig set ") + sets.join(QStringLiteral(", ")) +
                         QStringLiteral(" where exists (select 1 from strfacent h where h.fac_no = strfaclig.fac_no)"));
    j.commit();
    return n;
}

// Goes through the customer code on the line. Unlike the article jobs, a line whose customer is
// unknown is not left alone: both its families are set to '000'.
std::optional<int> customerFamiliesIntoLines(const QString& folder, bool archives) {
    return eachLineTable(folder, archives, [](Job& j, const QString& t, const QString& alias) {
        // A pattern with two places: the customer's column, filled in for each of the two families
        // below, and the name of the line table.
        const QString customer = QStringLiteral("(select c.%1 from main.strclient c where c.clt_cod = %2.fac_cde "
                                                "order by c.rowid limit 1)");
        const QString found = QStringLiteral("exists (select 1 from main.strclient c where c.clt_cod = %1.fac_cde)").arg(alias);
        return j.exec(QStringLiteral("update %1 set fac_cfm = case when %2 then %3 else '000' end, "
                                     "fac_csf = case when %2 then %4 else '000' end where %5")
                          .arg(t, found, customer.arg("clt_cdf", alias), customer.arg("clt_cdsf", alias),
                               QString::fromLatin1(kArticleLine)));
    });
}

// ================================================================ I, X, R, F

int inventory2005Movements(const QString& folder) {
    Job j(folder, "stocks.mdb");
    // Looks for the same date and comment that writeInventory2005 puts on its rows, so a count
    // above 0 means such rows are already there. The values are bound in the order tri_stk,
    // com_stk.
    return int(count(j, QStringLiteral("select count(*) from strmvtstk where +eta_stk = 'I' and tri_stk = ? and com_stk = ?"),
                     {QString::fromLatin1(kInventory2005Sortable), QString::fromUtf8(kInventory2005Comment)}));
}

bool articlesEmpty(const QString& folder) {
    Job j(folder, "zendaro.mdb");
    return count(j, QStringLiteral("select count(*) from strarticle")) == 0;
}

int writeInventory2005(const QString& folder) {
    Job j(folder, "stocks.mdb", {"zendaro.mdb"});
    // One 'I' movement at price 0 for each article row with a counted quantity; a stk1_art of 0 or
    // null gives none. Nothing here looks for earlier rows, so a second run adds them again:
    // inventory2005Movements has to be asked first.
    const int n = j.exec(QStringLiteral("insert into strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk, "
                                        "memo_stk, dat_stk, tri_stk) select ref_art, col_art, 'I', stk1_art, 0, ?, '', "
                                        "?, ? from zendaro.strarticle where stk1_art <> 0 order by rowid"),
                         {QString::fromUtf8(kInventory2005Comment), QString::fromLatin1(kInventory2005Date),
                          QString::fromLatin1(kInventory2005Sortable)});
    j.commit();
    return n;
}

int floppyMovementsAlreadyThere(const QString& folder, const QString& floppyFile) {
    data::WriteSession s(folder, "stocks.mdb");
    s->execute(QStringLiteral("attach database ? as floppy"), {floppyFile});
    // Counts rows of the floppy and not of the stock file: a movement that matches several stock
    // rows counts once. The comparison uses "=", so a row with a null reference, colour or date is
    // not counted.
    const int n = int(s->scalar(QStringLiteral("select count(*) from floppy.mvt f where exists (select 1 from strmvtstk m "
                                               "where m.eta_stk = 'I' and m.ref_stk = f.ref_stk and m.col_stk = f.col_stk "
                                               "and m.tri_stk = f.tri_stk)"))
                          .toLongLong());
    s->execute(QStringLiteral("detach database floppy"));
    return n;
}

// Adds all movements of the floppy, including those already in the stock file, so
// floppyMovementsAlreadyThere is the check to make beforehand. State, price and memo are not read
// from the floppy but set to 'I', 0 and empty.
int copyFloppyInventory(const QString& folder, const QString& floppyFile) {
    data::WriteSession s(folder, "stocks.mdb");
    s->execute(QStringLiteral("attach database ? as floppy"), {floppyFile});
    int n = 0;
    {
        // The transaction has its own block so that it is over before the detach: SQLite refuses
        // to detach a database that an open transaction is still using.
        db::Transaction tx(*s);
        n = s->execute(QStringLiteral("insert into strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk, "
                                      "memo_stk, dat_stk, tri_stk) select ref_stk, col_stk, 'I', qte_stk, 0, com_stk, '', "
                                      "dat_stk, tri_stk from floppy.mvt order by rowid"));
        tx.commit();
    }
    s->execute(QStringLiteral("detach database floppy"));
    return n;
}

// writeInventory2005 reads stk1_art, so a reset made before it would leave it nothing to write.
int resetInventoryQuantities(const QString& folder) {
    return oneStatement(folder, "zendaro.mdb", "update strarticle set stk1_art = 0");
}

// stk1_art is left out here; it has its own reset above.
int resetStockCounters(const QString& folder) {
    return oneStatement(folder, "zendaro.mdb", "update strarticle set stk2_art = 0, stk3_art = 0, enc_art = 0");
}

// ================================================================ L

int eraseAddresses(const QString& folder) {
    // Clears the invoice and delivery addresses of the customers and the delivery lines of the
    // invoice and note headers, in one transaction. In an SQL update the right-hand sides read the
    // row as it was before, so fac_blint receives the old fac_liv4 although the same statement
    // empties it. The result adds up the rows of all three tables.
    Job j(folder, "zendaro.mdb", {"vente.mdb", "bonliv.mdb"});
    int n = j.exec(QStringLiteral("update strclient set clt_adf1 = '', clt_adf2 = '', clt_adf3 = '', clt_cpf = '', "
                                  "clt_vilf = '', clt_adl1 = '', clt_adl2 = '', clt_adl3 = '', clt_cpl = '', clt_vill = ''"));
    // The fourth delivery line is kept in fac_blint before it is cleared; a
    // line already cleared leaves the number saved by an earlier run.
    for (const char* t : {"vente.strfacent", "bonliv.strfacent"})
        n += j.exec(QStringLiteral("update %1 set fac_blint = case when coalesce(fac_liv4, '') <> '' then fac_liv4 "
                                   "else fac_blint end, fac_liv1 = '', fac_liv2 = '', fac_liv3 = '', fac_liv4 = ''")
                        .arg(QString::fromLatin1(t)));
    j.commit();
    return n;
}

// ================================================================ J, K

std::optional<int> profitabilityRowsWithoutLabel(const QString& folder, const QString& year) {
    Job j(folder, "rentabilite.mdb");
    // Nullopt says that the table is empty, 0 that no row of that year lacks a label.
    if (count(j, QStringLiteral("select count(*) from strca")) == 0) return std::nullopt;
    return int(count(j, QStringLiteral("select count(*) from strca where ren_aa = ? and coalesce(ren_lib, '') = ''"), {year}));
}

int labelsIntoProfitability(const QString& folder, const QString& year) {
    Job j(folder, "rentabilite.mdb", {"zendaro.mdb"});
    // The text starts at "from" so that it can follow both the select of the label and the
    // "exists" test, which thereby look at the same articles. Reference and colour must both match
    // here, unlike in firstArticle.
    const QString article = QStringLiteral("from zendaro.strarticle a where a.ref_art = strca.ren_ref and a.col_art = strca.ren_col");
    // Only empty labels are filled, so one already present is kept. A row whose article is not on
    // file stays as it is and is still counted by profitabilityRowsWithoutLabel.
    const int n = j.exec(QStringLiteral("update strca set ren_lib = (select a.lib_art ") + article +
                             QStringLiteral(" order by a.rowid limit 1) where ren_aa = ? and coalesce(ren_lib, '') = '' "
                                            "and exists (select 1 ") + article + QLatin1Char(')'),
                         {year});
    j.commit();
    return n;
}

std::optional<int> purgeProfitabilityOfDeletedCustomers(const QString& folder) {
    Job j(folder, "rentabilite.mdb", {"zendaro.mdb"});
    if (count(j, QStringLiteral("select count(*) from strca")) == 0) return std::nullopt;
    // A row goes when its customer is not on file, or when the first customer with its code has
    // the deletion mark in clt_resp, spaces around it ignored. A null clt_resp does not equal the
    // mark, so that customer's rows stay; a row whose ren_clt is null matches no customer and
    // goes.
    const int n = j.exec(QStringLiteral("delete from strca where not exists (select 1 from zendaro.strclient c where "
                                        "c.clt_cod = strca.ren_clt) or trim((select c.clt_resp from zendaro.strclient c "
                                        "where c.clt_cod = strca.ren_clt order by c.rowid limit 1)) = ?"),
                         {QString::fromLatin1(kDeletedCustomerMark)});
    j.commit();
    return n;
}

// ================================================================ M, O, 1

int regenerateMay2005Notes(const QString& folder) {
    // For each note of the fixed list, deletes the invoice lines made from it and then changes the
    // state of the note itself. Both files are in one transaction, so a note does not change state
    // while its invoice lines remain. The result counts the deleted lines only.
    Job j(folder, "vente.mdb", {"bonliv.mdb"});
    int n = 0;
    for (const char* note : kMay2005Notes) {
        n += j.exec(QStringLiteral("delete from strfaclig where fac_bl = ?"), {QString::fromLatin1(note)});
        j.exec(QStringLiteral("update bonliv.strfacent set fac_cpt = " DOC_SISTER_TRANSFERRED_SQL " where fac_no = ?"), {QString::fromLatin1(note)});
    }
    j.commit();
    return n;
}

std::optional<int> completeDueDates(const QString& folder) {
    Job j(folder, "compta.mdb");
    if (count(j, QStringLiteral("select count(*) from strecrit")) == 0) return std::nullopt;
    // A due date already present is kept, and an entry without dte_mvt stays without one. A second
    // run therefore finds nothing left to fill and gives 0.
    const int n = j.exec(QStringLiteral("update strecrit set dech_mvt = dte_mvt where dech_mvt is null and dte_mvt is not null"));
    j.commit();
    return n;
}

// Creates the vehicles named on invoice headers that their customer does not have yet, and brings
// the mileage of the known ones up to date. The headers are walked one by one because each lookup
// must see the vehicles added by earlier headers: a car on three invoices is added once, then
// found twice.
int vehiclesFromInvoices(const QString& folder) {
    Job j(folder, "zendaro.mdb", {"vente.mdb"});
    int added = 0;
    // In rowid order, so the first header naming a new vehicle supplies its description; later
    // ones can only change the mileage.
    db::Cursor h(j.ptr(), QStringLiteral("select fac_imm, fac_cde, fac_km, fac_liv1, fac_liv2, fac_liv3 from "
                                         "vente.strfacent where trim(coalesce(fac_imm, '')) <> '' order by rowid"));
    while (h.next()) {
        // Registrations compared without their surrounding spaces on both sides.
        const QString reg = h.text("fac_imm").trimmed();
        const QVariant km = h.value("fac_km");
        // A vehicle is known by customer and registration together, so the same registration under
        // another customer code becomes a separate vehicle.
        db::Cursor v(j.ptr(), QStringLiteral("select rowid, veh_km from strvehicule where veh_clt = ? and trim(veh_imm) = ? "
                                             "order by rowid limit 1"),
                     {h.value("fac_cde"), reg});
        if (v.next()) {
            // The mileage only goes up: with 45000 on file, a header at 52000 raises it and one at
            // 30000 changes nothing. If either of the two is null, the vehicle is left as it is.
            if (!km.isNull() && !v.isNull(1) && v.number(1) < h.number("fac_km"))
                j.exec(QStringLiteral("update strvehicule set veh_km = ? where rowid = ?"), {km, v.value(0)});
            continue;
        }
        // The three delivery lines of the header supply veh_mar, veh_mod and veh_vin, cut to 10,
        // 10 and 20 characters. The registration is stored without its surrounding spaces, and a
        // null mileage is stored as null.
        j.exec(QStringLiteral("insert into strvehicule (veh_imm, veh_clt, veh_mar, veh_mod, veh_vin, veh_km, veh_mmaa) "
                              "values (?, ?, ?, ?, ?, ?, '__/____')"),
               {reg, h.value("fac_cde"), h.text("fac_liv1").left(10), h.text("fac_liv2").left(10),
                h.text("fac_liv3").left(20), km});
        ++added;
    }
    j.commit();
    return added;
}

// ================================================================ Q, S, T

const QStringList& exchangeArticleFields() {
    // Used in both directions, by extractArticle towards extart.mdb and by integrateLaptopArticles
    // back from it, so a column missing here is lost on the way out as well as on the way in.
    static const QStringList f = [] {
        QStringList out = QStringLiteral(
            "ref_art col_art frn_art fam_art sfam_art lib_art sup_art tva_art tax_art uni_art fac_art drt_art rem_art "
            "cpt_art cpte_art stk1_art stk2_art stk3_art dpr_art pri_art dpr_eur pri_eur mtk_art ori_art esa_art "
            "esb_art fou_art art_chg ref_new col_new fab_art poid_art memo_art enc_art base_art base_stk")
                              .split(QLatin1Char(' '));
        // Adds ta1_art to ta20_art, then ta1_eur to ta20_eur.
        for (int i = 1; i <= 20; ++i) out << QStringLiteral("ta%1_art").arg(i);
        for (int i = 1; i <= 20; ++i) out << QStringLiteral("ta%1_eur").arg(i);
        return out;
    }();
    return f;
}

const QStringList& exchangeSheetFields() {
    // Serves extractSheet and integrateSheets alike, so both directions carry the same columns.
    static const QStringList f = QStringLiteral("fab_ref fab_col fab_desig fab_typ fab_mat fab_pres fab_lib fab_qte fab_pu "
                                                "fab_coutm fab_tps_sec fab_ch fab_coutp fab_tps fab_mini fab_uni fab_fou")
                                     .split(QLatin1Char(' '));
    return f;
}

// Adds the articles of extart.mdb that zendaro.mdb lacks; a reference and colour already there is
// reported in run.existing and not overwritten. Since each row is tested just before its copy, a
// second row of extart.mdb with the same reference and colour finds the first one and is reported
// too.
IntegrationRun integrateLaptopArticles(const QString& folder) {
    Job j(folder, "zendaro.mdb", {"extart.mdb"});
    IntegrationRun run;
    // The rowids are gathered first, so that no cursor is running over the whole source table
    // during the inserts.
    QList<QVariant> rows;
    {
        db::Cursor c(j.ptr(), QStringLiteral("select rowid from extart.strarticle order by rowid"));
        while (c.next()) rows << c.value(0);
    }
    for (const QVariant& rid : rows) {
        db::Cursor e(j.ptr(), QStringLiteral("select ref_art, col_art from extart.strarticle where rowid = ?"), {rid});
        if (!e.next()) continue;
        if (count(j, QStringLiteral("select count(*) from strarticle where ref_art = ? and col_art = ?"),
                  {e.value(0), e.value(1)}) > 0) {
            run.existing << e.text(0);
            continue;
        }
        // The rowid limits the copy to the row just tested, even when others share its reference
        // and colour.
        run.added += copyRows(j, QStringLiteral("extart.strarticle"), QStringLiteral("main.strarticle"),
                              exchangeArticleFields(), QStringLiteral("rowid = ?"), {rid});
    }
    j.commit();
    return run;
}

namespace {
// "is" treats two nulls as equal where "=" would not, so movements without a date, quantity or
// comment can still be recognised. The colour is compared with '000' because that is what
// integrateMaterialMovements writes. The price plays no part. The outer query must call its table
// "s".
const char* const kSameMaterialMovement =
    "exists (select 1 from main.strmvtstk m where m.ref_stk = s.ref_stk and m.col_stk = '000' and m.eta_stk = s.eta_stk "
    "and m.tri_stk is s.tri_stk and m.qte_stk is s.qte_stk and m.com_stk is s.com_stk)";
} // namespace

int materialMovementsAlreadyThere(const QString& folder) {
    Job j(folder, "stocks.mdb", {"stocksmat.mdb"});
    return int(count(j, QStringLiteral("select count(*) from stocksmat.strmvtstk s where ") + kSameMaterialMovement));
}

int integrateMaterialMovements(const QString& folder) {
    Job j(folder, "stocks.mdb", {"stocksmat.mdb"});
    // Whatever colour the source row has, it is stored under '000'. All rows are added, known or
    // not, so materialMovementsAlreadyThere is the check to make before.
    const int n = j.exec(QStringLiteral("insert into strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk, "
                                        "dat_stk, tri_stk, memo_stk) select ref_stk, '000', eta_stk, qte_stk, pri_stk, "
                                        "com_stk, dat_stk, tri_stk, memo_stk from stocksmat.strmvtstk order by rowid"));
    j.commit();
    return n;
}

int valueInventoryAtLastPrice(const QString& folder) {
    const QString article = QStringLiteral("from zendaro.strarticle a where a.ref_art = strmvtstk.ref_stk and a.col_art = '000'");
    // Only inventory movements ('I') are valued, at the dpr_eur of the article with their
    // reference in colour '000', whatever the movement's own colour. One without such an article
    // keeps its price, thanks to the "exists" test.
    return oneStatement(folder, "stocks.mdb",
                        QStringLiteral("update strmvtstk set pri_stk = (select a.dpr_eur ") + article +
                            QStringLiteral(" order by a.rowid limit 1) where eta_stk = 'I' and exists (select 1 ") +
                            article + QLatin1Char(')'),
                        {}, {"zendaro.mdb"});
}

// ================================================================ U, V, W

Extraction extractArticle(const QString& folder, const QString& ref, const QString& col) {
    Job j(folder, "extart.mdb", {"zendaro.mdb"});
    const QString key = QStringLiteral("ref_art = ? and col_art = ?");
    // The source is tested first, so an unknown article gives NotFound whatever extart.mdb holds.
    // Both early returns come before any write.
    if (count(j, QStringLiteral("select count(*) from zendaro.strarticle where ") + key, {ref, col}) == 0)
        return Extraction::NotFound;
    if (count(j, QStringLiteral("select count(*) from main.strarticle where ") + key, {ref, col}) > 0)
        return Extraction::AlreadyThere;
    // If several rows share the reference and colour, only the one with the lowest rowid is
    // copied.
    copyRows(j, QStringLiteral("zendaro.strarticle"), QStringLiteral("main.strarticle"), exchangeArticleFields(),
             QStringLiteral("rowid = (select rowid from zendaro.strarticle where ") + key +
                 QStringLiteral(" order by rowid limit 1)"),
             {ref, col});
    j.commit();
    return Extraction::Added;
}

// Takes out one row, the counterpart of the single row extractArticle adds. False means that there
// was none.
bool removeExtractedArticle(const QString& folder, const QString& ref, const QString& col) {
    return oneStatement(folder, "extart.mdb",
                        "delete from strarticle where rowid = (select rowid from strarticle where ref_art = ? and "
                        "col_art = ? order by rowid limit 1)",
                        {ref, col}) > 0;
}

Extraction extractSheet(const QString& folder, const QString& ref, const QString& col) {
    Job j(folder, "extart.mdb", {"fabrication.mdb"});
    const QString key = QStringLiteral("fab_ref = ? and fab_col = ?");
    if (count(j, QStringLiteral("select count(*) from fabrication.strfabrication where ") + key, {ref, col}) == 0)
        return Extraction::NotFound;
    // A sheet is made of several rows with the same key. Finding one of them in extart.mdb is
    // enough to refuse the extraction, so a sheet is not mixed from two copies.
    if (count(j, QStringLiteral("select count(*) from main.strfabrication where ") + key, {ref, col}) > 0)
        return Extraction::AlreadyThere;
    // All rows of the sheet are copied, in the order in which they were entered.
    copyRows(j, QStringLiteral("fabrication.strfabrication"), QStringLiteral("main.strfabrication"),
             exchangeSheetFields(), key + QStringLiteral(" order by rowid"), {ref, col});
    j.commit();
    return Extraction::Added;
}

// Removes all rows of the sheet, as extractSheet adds them all.
bool removeExtractedSheet(const QString& folder, const QString& ref, const QString& col) {
    return oneStatement(folder, "extart.mdb", "delete from strfabrication where fab_ref = ? and fab_col = ?", {ref, col}) > 0;
}

IntegrationRun integrateSheets(const QString& folder) {
    Job j(folder, "fabrication.mdb", {"extart.mdb"});
    IntegrationRun run;
    std::vector<std::pair<QVariant, QVariant>> sheets;
    {
        // Grouping gives each sheet once, however many rows it has.
        db::Cursor c(j.ptr(), QStringLiteral("select fab_ref, fab_col from extart.strfabrication group by fab_ref, fab_col "
                                             "order by fab_ref, fab_col"));
        while (c.next()) sheets.emplace_back(c.value(0), c.value(1));
    }
    // The test is made once per sheet, before its first row is copied. Made row by row, it would
    // take the first row just copied for an existing sheet and refuse the rest.
    for (const auto& [ref, col] : sheets) {
        // The pairs come from a "group by", which also returns null keys; "is" finds those again
        // where "=" would match no row.
        const QString key = QStringLiteral("fab_ref is ? and fab_col is ?");
        if (count(j, QStringLiteral("select count(*) from main.strfabrication where ") + key, {ref, col}) > 0) {
            run.existing << ref.toString();
            continue;
        }
        copyRows(j, QStringLiteral("extart.strfabrication"), QStringLiteral("main.strfabrication"), exchangeSheetFields(),
                 key + QStringLiteral(" order by rowid"), {ref, col});
        // Counts sheets, not the rows copied.
        ++run.added;
    }
    j.commit();
    return run;
}

} // namespace maintenance
