// The maintenance jobs: each one connection with the files it writes
// attached, one transaction, the rows walked with forward-only cursors.
#include "maintenance/jobs.h"
#include "data/document_states.h"

#include "data/catalogue.h"
#include "data/writesession.h"
#include "maintenance/job.h"
#include "maintenance/runner.h"
#include "maintenance/settings.h"
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/os/os.h"
#include "platform/vb/vb.h"

#include <QFile>
#include <algorithm>
#include <QStringDecoder>
#include <memory>
#include <optional>
#include <stdexcept>

namespace maintenance {

using namespace settings;

namespace {

// The first column of the first row; empty when there is no row (a Null
// value is a row).
std::optional<QVariant> firstValue(Job& j, const QString& sql, const QVariantList& params) {
    db::Cursor c(j.ptr(), sql, params);
    if (!c.next()) return std::nullopt;
    // A Null in the first row comes back as an optional that holds a null value.
    // updateTransferPrices relies on the difference: a Null price becomes 0, while no row keeps
    // the price of the line.
    return c.value(0);
}

// A field counts as set when it is neither Null nor an empty text; nothing is trimmed here.
bool holds(const db::Cursor& c, const char* field) { return !c.isNull(field) && !c.text(field).isEmpty(); }

// The key of the article's stock: its storage reference and colour when set.
QString stockRef(const db::Cursor& a) { return holds(a, "ref_stk") ? a.text("ref_stk") : a.text("ref_art"); }
// Reference and colour fall back separately: an article with ref_stk 'B' and no col_stk is looked
// up under 'B' with its own col_art.
QString stockCol(const db::Cursor& a) { return holds(a, "col_stk") ? a.text("col_stk") : a.text("col_art"); }

// Calls back at multiples of 200 and on the last row: with a total of 450 the calls come at 200,
// 400 and 450. An empty callback is accepted.
void report(const Progress& progress, qint64 done, qint64 total) {
    if (progress && (done % 200 == 0 || done == total)) progress(done, total);
}

} // namespace

// ================================================================ job 01

int copyLastPriceToAveragePrice(const QString& folder) {
    // There is no where clause, so the count returned is the number of articles, and a Null
    // dpr_eur makes pri_eur Null as well.
    return oneStatement(folder, "zendaro.mdb", "update strarticle set pri_eur = dpr_eur");
}

// Takes, for each article, the price of the inventory movement ('I') dated exactly on the given
// day and copies it to pri_eur. The movement is looked up under the storage key of stockRef and
// stockCol. An article without such a movement keeps its average price and is not counted.
int averagePriceFromInventory(const QString& folder, const QString& sortableDay) {
    Job j(folder, "zendaro.mdb", {"stocks.mdb"});
    int n = 0;
    db::Cursor a(j.ptr(), "select rowid as rid, ref_art, col_art, ref_stk, col_stk from strarticle");
    while (a.next()) {
        const std::optional<QVariant> price = firstValue(j, "select pri_stk from stocks.strmvtstk where ref_stk = ? and col_stk = ? and "
                                        "eta_stk = 'I' and tri_stk = ? order by tri_stk limit 1",
                                        {stockRef(a), stockCol(a), sortableDay});
        if (!price) continue;
        n += j.exec("update strarticle set pri_eur = ? where rowid = ?", {*price, a.value("rid")});
    }
    j.commit();
    return n;
}

// Goes from the article to the journal: the last price dpr_eur is written into the inventory
// movements of all dates. The match is on ref_art and col_art, not on the storage key. The exists
// clause matters: without it a movement with no article would get Null from the empty subquery.
int inventoryPriceFromLastPrice(const QString& folder) {
    return oneStatement(folder, "zendaro.mdb",
                        "update stocks.strmvtstk set pri_stk = (select a.dpr_eur from main.strarticle a where "
                        "a.ref_art = strmvtstk.ref_stk and a.col_art = strmvtstk.col_stk limit 1) "
                        "where eta_stk = 'I' and exists (select 1 from main.strarticle a where "
                        "a.ref_art = strmvtstk.ref_stk and a.col_art = strmvtstk.col_stk)",
                        {}, {"stocks.mdb"});
}

// Stores in ta17_art the last price less the excise duty. Articles whose dpr_eur is Null, zero or
// negative are not selected and keep the ta17_art they have.
int inventoryValueLessDuties(const QString& folder) {
    Job j(folder, "zendaro.mdb");
    int n = 0;
    db::Cursor a(j.ptr(), "select rowid as rid, dpr_eur, drt_art, uni_art, ta11_art, ta12_art, ta13_art "
                          "from strarticle where dpr_eur > 0");
    while (a.next()) {
        // The duty stays 0 unless both the duty code and the unit are set; ta17_art is then simply
        // dpr_eur passed through round3.
        double duty = 0;
        if (holds(a, "drt_art") && holds(a, "uni_art"))
            duty = exciseDuty(a.text("drt_art"), a.text("uni_art"), a.number("ta11_art"), a.number("ta12_art"),
                              a.number("ta13_art"));
        n += j.exec("update strarticle set ta17_art = ? where rowid = ?",
                    {round3(a.number("dpr_eur") - duty), a.value("rid")});
    }
    j.commit();
    return n;
}

// Reads the movements of each article from the newest backwards, stops at the latest inventory,
// and leaves the averaging to averagePriceSinceInventory. Movements are matched on ref_art and
// col_art, without the storage key.
int recomputeAveragePrice(const QString& folder) {
    Job j(folder, "zendaro.mdb", {"stocks.mdb"});
    int n = 0;
    db::Cursor a(j.ptr(), "select rowid as rid, ref_art, col_art from strarticle");
    while (a.next()) {
        std::vector<Movement> walk;
        // On one day the kinds come in ascending order, 'E' before 'I' before 'S'. An entry of the
        // inventory's own day is therefore part of the walk, while an 'S' of that day comes after
        // the stop and is left out.
        db::Cursor m(j.ptr(), "select eta_stk, qte_stk, pri_stk from stocks.strmvtstk where ref_stk = ? and "
                              "col_stk = ? order by tri_stk desc, eta_stk",
                     {a.text("ref_art"), a.text("col_art")});
        while (m.next()) {
            walk.push_back({m.text("eta_stk").toUpper(), m.number("qte_stk"), m.number("pri_stk")});
            // The inventory itself stays in the walk, as its last element. The kind was put in
            // upper case just before, so an 'i' stops the walk too.
            if (walk.back().kind == QLatin1String("I")) break;
        }
        // When no average can be given, pri_eur becomes 0; the old average is not kept.
        n += j.exec("update strarticle set pri_eur = ? where rowid = ?",
                    {averagePriceSinceInventory(walk).value_or(0.0), a.value("rid")});
    }
    j.commit();
    return n;
}

int roundAveragePrice(const QString& folder) {
    Job j(folder, "zendaro.mdb");
    int n = 0;
    db::Cursor a(j.ptr(), "select rowid as rid, pri_eur from strarticle where pri_eur is not null");
    while (a.next()) {
        const double rounded = round3(a.number("pri_eur"));
        // The two doubles are compared exactly and only a price that rounding changes is written,
        // so the count returned is of prices modified, not of articles read.
        if (rounded != a.number("pri_eur"))
            n += j.exec("update strarticle set pri_eur = ? where rowid = ?", {rounded, a.value("rid")});
    }
    j.commit();
    return n;
}

// Clears ta8_art and ta9_art on all articles, then fills them in two passes: by duty code, then by
// beer and cider family. An article that both passes select is written twice and keeps the family
// result, so the order of the passes matters.
int recomputeDutyFields(const QString& folder) {
    Job j(folder, "zendaro.mdb");
    // The value returned by the job is taken here: it counts the articles cleared, not those that
    // receive a new duty afterwards.
    int n = j.exec("update strarticle set ta9_art = 0, ta8_art = 0");
    for (const char* code : {"1", "3", "5"}) {
        db::Cursor a(j.ptr(), "select rowid as rid, ta1_eur, uni_art, ta11_art, ta12_art, ta13_art from strarticle "
                              "where drt_art = ? order by ref_art, col_art",
                     {QString::fromLatin1(code)});
        while (a.next()) {
            const DutyFields f = dutyFieldsForCode(a.number("ta1_eur"), QString::fromLatin1(code), a.text("uni_art"),
                                                   a.number("ta11_art"), a.number("ta12_art"), a.number("ta13_art"));
            j.exec("update strarticle set ta8_art = ?, ta9_art = ? where rowid = ?",
                   {f.priceLessDuty, f.duty, a.value("rid")});
        }
    }
    // One question mark is made per family and the values are gathered in the same loop, so the in
    // list and its bound values keep the same length and order.
    QStringList marks;
    QVariantList families;
    for (const char* f : kBeerCiderFamilies) {
        marks << "?";
        families << QString::fromLatin1(f);
    }
    db::Cursor a(j.ptr(), "select rowid as rid, ta1_eur, ta7_art, ta14_art, ta15_art from strarticle where fam_art in (" +
                              marks.join(",") + ") and ta14_art > 0 order by ref_art, col_art",
                 families);
    while (a.next()) {
        // The conversion to int cuts off a fraction in ta7_art. The query has already kept out a
        // ta14_art of zero or less.
        const DutyFields f = beerCiderDutyFields(a.number("ta1_eur"), int(a.number("ta7_art")), a.number("ta15_art"),
                                                 a.number("ta14_art"));
        j.exec("update strarticle set ta8_art = ?, ta9_art = ? where rowid = ?",
               {f.priceLessDuty, f.duty, a.value("rid")});
    }
    j.commit();
    return n;
}

// Deletes the monthly rows after a fixed month and builds them again from the movements after a
// fixed date. The two settings work as a pair: a date reaching further back than the month could
// insert rows for months the delete has kept. Delete and inserts share one transaction, so a
// failure brings the former rows back.
int rebuildMonthlyPurchasePrices(const QString& folder, const Progress& progress) {
    Job j(folder, "zendaro.mdb", {"stocks.mdb", "suivipa.mdb"});
    const QString after = QString::fromLatin1(kMonthlyPricesAfterDate);
    j.exec("delete from suivipa.strpa where pa_aaaamm > ?", {QString::fromLatin1(kMonthlyPricesAfterMonth)});
    // This total serves the progress display alone. It includes movements whose key has no
    // article, which the joined walk below does not meet.
    const qint64 total = j.scalar("select count(*) from stocks.strmvtstk where tri_stk > ?", {after}).toLongLong();
    qint64 done = 0;
    int rows = 0;
    // One walk over the movements of every article, article by article, in
    // the order of the running average (supplier, date, kind descending).
    // The articles come in key order and each one's movements through the
    // journal's index of keys; each article's few movements are then put in
    // that order, as ORDER BY would put them (the supplier as its bytes, the
    // date and the kind case ignored, a tie left in the journal's order),
    // rather than sorting every movement of the file at once.
    QString ref, col;
    std::vector<MonthlyMovement> walk;
    // The sort keys of one movement, converted once before sorting so that comparisons work on
    // plain bytes, with its index in walk to find it again.
    struct Place {
        QByteArray supplier, sortable, kind;
        size_t at;
    };
    std::vector<Place> places;
    // Lowers A to Z only, as SQLite does when it ignores case. A full Unicode lowering would also
    // change accented letters and could give another order. The bytes of a multibyte UTF-8
    // character lie outside that range and stay as they are.
    const auto asciiLower = [](QByteArray b) {
        for (char& c : b)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return b;
    };
    const auto inOrder = [&] {
        places.clear();
        for (size_t i = 0; i < walk.size(); ++i)
            places.push_back({walk[i].supplier.toUtf8(), asciiLower(walk[i].sortable.toUtf8()),
                              asciiLower(walk[i].kind.toUtf8()), i});
        std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
            if (a.supplier != b.supplier) return a.supplier < b.supplier;
            if (a.sortable != b.sortable) return a.sortable < b.sortable;
            return b.kind < a.kind;
        });
        std::vector<MonthlyMovement> sorted;
        sorted.reserve(walk.size());
        // Each index occurs once in places, so a movement is moved out of walk once; the emptied
        // vector is then replaced by the sorted one.
        for (const Place& p : places) sorted.push_back(std::move(walk[p.at]));
        walk = std::move(sorted);
    };
    // Ends one article: sorts its movements, inserts a row for each price monthlyPrices returns,
    // and empties walk. The rows are written under the current ref and col, so it must run before
    // those two change.
    const auto flush = [&] {
        inOrder();
        for (const MonthlyPrice& p : monthlyPrices(walk)) {
            j.exec("insert into suivipa.strpa (pa_ref, pa_col, pa_aaaamm, pa_pamp, pa_frs, pa_nom_frs) "
                   "values (?, ?, ?, ?, ?, ?)",
                   {ref, col, p.month, p.average, p.supplier, p.supplierName});
            ++rows;
        }
        walk.clear();
    };
    // In SQLite a cross join fixes the order of the loops: articles outside, their movements
    // inside. The order by then keeps the rows of one article together, which the change of key
    // tested below depends on.
    db::Cursor m(j.ptr(), "select a.ref_art as r, a.col_art as c, m.fou_stk, m.nom_stk, m.tri_stk, m.eta_stk, "
                          "m.qte_stk, m.pri_stk from main.strarticle a cross join stocks.strmvtstk m on "
                          "m.ref_stk = a.ref_art and m.col_stk = a.col_art where m.tri_stk > ? "
                          "order by a.ref_art, a.col_art",
                 {after});
    while (m.next()) {
        // The test on an empty walk starts the first group. Without it, a first article whose
        // reference and colour are both empty would match the initial values of ref and col and
        // start no group. On later rows a change of key writes the previous article first.
        if (walk.empty() || m.text("r") != ref || m.text("c") != col) {
            if (!walk.empty()) flush();
            ref = m.text("r");
            col = m.text("c");
        }
        walk.push_back({m.text("fou_stk"), m.text("nom_stk"), m.text("tri_stk"), m.text("eta_stk").toUpper(),
                        m.number("qte_stk"), m.number("pri_stk")});
        report(progress, ++done, total);
    }
    // The last article has no following row to trigger its writing. When no movement was read at
    // all, monthlyPrices is simply given an empty list.
    flush();
    j.commit();
    return rows;
}

// ================================================================ job 02

MovementsToPurge movementsUpTo(const QString& folder, const QString& sortableDay) {
    // Counts the movements a purge would delete, without opening a job or a transaction. The
    // second figure is the highest rowid of the whole table, not just of the rows counted. Given
    // to purgeMovementsUpTo as lastRow, it confines the deletion to rows already there at the
    // count: with 5000 as highest rowid, a movement added later as 5001 stays, even if its date
    // falls in the range.
    const db::DatabasePtr d = db::Database::open(data::WriteSession::pathOf(folder, "stocks.mdb"));
    // On an empty table max(rowid) is Null, and coalesce turns it into 0.
    db::Cursor c(d, "select count(*), (select coalesce(max(rowid), 0) from strmvtstk) from strmvtstk where tri_stk <= ?",
                 {sortableDay});
    MovementsToPurge m;
    if (c.next()) m = {int(c.value(0).toLongLong()), c.value(1).toLongLong()};
    return m;
}

// Deletes up to and including the given day. With lastRow the rows must also have a rowid no
// higher than it; without it, rows that arrived after an earlier count are deleted as well.
int purgeMovementsUpTo(const QString& folder, const QString& sortableDay, std::optional<qint64> lastRow) {
    if (lastRow)
        return oneStatement(folder, "stocks.mdb", "delete from strmvtstk where tri_stk <= ? and rowid <= ?",
                            {sortableDay, *lastRow});
    return oneStatement(folder, "stocks.mdb", "delete from strmvtstk where tri_stk <= ?", {sortableDay});
}

// ================================================================ job 03

namespace {
// Any variant other than Depot takes the beverage settings, so a third variant would need its own
// branch here.
const InventoryFile& inventoryFileOf(InventoryVariant v) {
    return v == InventoryVariant::Depot ? kDepotInventory : kBeverageInventory;
}

// An inventory is recognised in the journal by its comment and date together, the same settings
// that integrateInventory writes. If either is changed, an inventory integrated before is no
// longer recognised. The schema name goes into the SQL text as it is, so it must be a fixed name.
bool integratedOn(db::Database& d, const QString& schema, const InventoryFile& f) {
    return d.scalar("select count(*) from " + schema + ".strmvtstk where com_stk = ? and tri_stk = ?",
                    {QString::fromUtf8(f.comment), QString::fromLatin1(f.sortable)})
               .toInt() > 0;
}

// Reads the whole file at once, as Windows-1252 text, and accepts lines ended by CR LF or by LF
// alone. A file that cannot be opened raises PlainFailure, which reaches the user before
// integrateInventory has written anything.
QStringList readWindowsLines(const QString& path) {
    QFile file(os::findPath(path));
    if (!file.open(QIODevice::ReadOnly))
        throw PlainFailure(QStringLiteral("Le fichier %1 est introuvable ou illisible : rien n'a été intégré.")
                               .arg(os::nativePath(path))
                               .toStdString());
    QStringDecoder decode("windows-1252");
    QString text = decode(file.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A line end at the close of the file leaves an empty last piece: "a", LF, "b", LF splits into
    // three pieces and is cut to two. An empty file gives an empty list. Blank lines in the middle
    // are kept for the caller to judge.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
} // namespace

bool inventoryIntegrated(const QString& folder, InventoryVariant variant) {
    const db::DatabasePtr d = db::Database::open(data::WriteSession::pathOf(folder, "stocks.mdb"));
    return integratedOn(*d, "main", inventoryFileOf(variant));
}

// Works in three stages: check and read the text file, load its lines into the work tables of the
// workstation, then copy these into the journal. The two files are committed separately, so a
// failure in the last stage leaves the work tables filled but no movement in the journal.
// skippedLines comes from the second stage, movements from the third.
InventoryRun integrateInventory(const QString& folder, const QString& workFile, InventoryVariant variant) {
    const InventoryFile& f = inventoryFileOf(variant);
    const bool depot = variant == InventoryVariant::Depot;
    // Asked first so that an inventory already in the journal stops the job before the text file
    // is read or the work tables are emptied.
    if (inventoryIntegrated(folder, variant))
        throw PlainFailure("Cet inventaire a déjà été intégré : ses mouvements sont dans le fichier des stocks.");
    const QStringList lines = readWindowsLines(folder + QString::fromLatin1(f.fileName));
    InventoryRun run;

    // The work tables of the workstation: the lines read and the movements made of them.
    const db::DatabasePtr work = data::openWorkFile(workFile, "extraction.mdb");
    {
        db::Transaction tx(*work);
        // Both work tables are emptied because the last stage copies strmvtstk whole: rows left by
        // an earlier run would enter the journal with the new ones.
        work->execute("delete from strtxt");
        work->execute("delete from strmvtstk");
        for (const QString& line : lines) {
            // A line that inventoryFields cannot split makes no movement. It is counted as skipped
            // when it holds some text; a blank line is passed over without being counted.
            std::optional<QStringList> fields = inventoryFields(line);
            if (!fields) {
                if (!line.trimmed().isEmpty()) ++run.skippedLines;
                continue;
            }
            // The line is trimmed and cut to kInventoryLineLength for this table only; the
            // movement is made from the fields of the uncut line.
            work->execute("insert into strtxt (x_texte) values (?)",
                          {line.trimmed().left(kInventoryLineLength)});
            // The two layouts share the reference in v[0] and the quantity in v[2]. A depot line
            // has its price in v[1]; a beverage line has its memo there and its price in v[3]. The
            // list must therefore hold at least three fields for a depot and four for beverages.
            const QStringList& v = *fields;
            QString ref = v[0], kind = "I", memo;
            double price = 0;
            if (depot) {
                ref = depotInventoryReference(ref);
                price = inventoryNumber(v[1]);
            } else {
                // A beverage line without a reference goes under a fixed one with kind 'E' instead
                // of 'I', so the jobs that look for inventory movements do not take it for one.
                if (ref.isEmpty()) {
                    ref = QString::fromLatin1(kBeverageInventoryBlankRef);
                    kind = "E";
                }
                memo = v[1];
                price = inventoryNumber(v[3]);
            }
            work->execute("insert into strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk, memo_stk, "
                          "dat_stk, tri_stk, fou_stk, nom_stk) values (?, '000', ?, ?, ?, ?, ?, ?, ?, '', '')",
                          {ref, kind, inventoryNumber(v[2]), price, QString::fromUtf8(f.comment), memo,
                           QString::fromLatin1(f.date), QString::fromLatin1(f.sortable)});
        }
        tx.commit();
    }

    // The journal: every movement, or none.
    Job j(folder, "stocks.mdb", depot ? QStringList{"zendaro.mdb"} : QStringList{});
    // The question is put again inside the job's transaction, since another workstation may have
    // integrated the same inventory while the work tables were being filled.
    if (integratedOn(j.db(), "main", f))
        throw std::runtime_error("Cet inventaire a déjà été intégré : ses mouvements sont dans le fichier des stocks.");
    // Movements are numbered on from the highest id_stk: if it is 812, the first one inserted gets
    // 813. In an empty journal the numbering starts at 1.
    qint64 id = j.scalar("select coalesce(max(id_stk), 0) from strmvtstk").toLongLong();
    // This cursor reads the work file on its own connection while the inserts go through the
    // job's. The rowid order gives the journal the order of the text file.
    db::Cursor w(work, "select * from strmvtstk order by rowid");
    while (w.next()) {
        QString col = "000", memo = w.text("memo_stk"), dep;
        if (depot) {
            // For a depot the colour comes from the first article found with the reference.
            // coalesce gives an article without a colour an empty text, so it differs from an
            // unknown reference, which keeps '000' and gets the memo "Inconnu". Beverage lines
            // skip this block and keep their own memo, colour '000' and no depot.
            const std::optional<QVariant> stockCol =
                firstValue(j, "select coalesce(col_stk, '') from zendaro.strarticle where ref_art = ? limit 1",
                           {w.text("ref_stk")});
            memo = stockCol ? QString() : QStringLiteral("Inconnu");
            if (stockCol) col = stockCol->toString();
            dep = QString::fromLatin1(kDepotInventoryDepot);
        }
        j.exec("insert into strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk, memo_stk, dat_stk, "
               "tri_stk, dep_stk, fou_stk, nom_stk, id_stk) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', ?)",
               {w.text("ref_stk"), col, w.text("eta_stk"), w.number("qte_stk"), w.number("pri_stk"),
                w.text("com_stk"), memo, w.text("dat_stk"), w.text("tri_stk"), dep, ++id});
        ++run.movements;
    }
    j.commit();
    return run;
}

// ================================================================ job 04

int copyVehicleToInvoiceLines(const QString& folder) {
    // Copies fac_imm and fac_km from the header with the same fac_no to its lines. The exists
    // clause leaves lines without a header alone, where the empty subqueries would set both fields
    // to Null. Only vente.mdb is opened, so archived invoices are not updated.
    return oneStatement(folder, "vente.mdb", "update strfaclig set "
                         "fac_imm = (select h.fac_imm from strfacent h where h.fac_no = strfaclig.fac_no limit 1), "
                         "fac_km = (select h.fac_km from strfacent h where h.fac_no = strfaclig.fac_no limit 1) "
                         "where exists (select 1 from strfacent h where h.fac_no = strfaclig.fac_no)");
}

// ================================================================ job 05

namespace {
// The line fields an article choice writes, from the first article of the
// line's reference (alias "a").
QString articleFieldsOf(const LineUpdate& u) {
    // Gives the set clause for the values that come from the article. An empty text means the
    // value comes from elsewhere, and updateInvoiceLines takes it as the sign to go through the
    // invoices line by line.
    switch (u.value) {
    case LineValue::PurchasePrice: return "fac_pa = a.pri_eur";
    case LineValue::ArticleFamilies:
        return u.subSubFamily ? "fac_fam = a.fam_art, fac_sfam = a.sfam_art, fac_ssfam = a.ssfam_art"
                              : "fac_fam = a.fam_art, fac_sfam = a.sfam_art";
    case LineValue::ContributionCode: return "fac_cnam = a.tax_art";
    // Missing values are replaced so that the line never receives Null: no ta7_art gives 0, and a
    // duty code that is Null or empty gives '0'.
    case LineValue::ExciseCodes:
        return "fac_nbre = coalesce(a.ta7_art, 0), "
               "fac_drt = case when coalesce(a.drt_art, '') = '' then '0' else a.drt_art end";
    default: return QString();
    }
}
} // namespace

// Values held by the article are set by one statement per file; customer families and the invoice
// date are carried over invoice by invoice. Both ways leave out line '000' and article 'TX' and
// include both ends of the period. The current invoices and, when asked for, the archives are
// changed in one transaction.
int updateInvoiceLines(const QString& folder, const LineUpdate& u, const Progress& progress) {
    QStringList files{"vente.mdb"};
    if (u.archives) files << "historic.mdb";
    Job j(folder, "zendaro.mdb", files);
    int changed = 0;
    const QString fields = articleFieldsOf(u);
    if (!fields.isEmpty()) {
        // The lines of the invoices of the period whose article exists, from
        // the first article of their reference, one statement per file.
        qint64 done = 0;
        // Progress counts files here, not invoices: with the archives included the calls are 1 of
        // 2, then 2 of 2.
        for (const QString& f : files) {
            const QString s = data::WriteSession::alias(f);
            // The inner query keeps one article per reference, the one with the lowest rowid.
            // Without it a reference with several colours would match a line several times, and
            // SQLite does not say which match an update takes. The colour of the line plays no
            // part. A line whose article does not exist is not matched and keeps its values.
            changed += j.exec("update " + s + ".strfaclig set " + fields +
                                  " from (select * from main.strarticle where rowid in (select min(rowid) from "
                                  "main.strarticle group by ref_art)) a "
                                  "where a.ref_art = strfaclig.fac_art and strfaclig.fac_lg <> '000' and "
                                  "strfaclig.fac_art <> 'TX' and strfaclig.fac_no in (select fac_no from " +
                                  s + ".strfacent where fac_datf >= ? and fac_datf <= ?)",
                              {u.from, u.to});
            if (progress) progress(++done, files.size());
        }
        j.commit();
        return changed;
    }
    qint64 total = 0, done = 0;
    // Invoices are counted over all files beforehand, so that progress runs once from start to end
    // instead of starting again with the archives.
    for (const QString& f : files)
        total += j.scalar("select count(*) from " + data::WriteSession::alias(f) +
                              ".strfacent where fac_datf >= ? and fac_datf <= ?",
                          {u.from, u.to})
                     .toLongLong();
    QString customer;
    QVariantList customerCodes;
    for (const QString& f : files) {
        const QString s = data::WriteSession::alias(f);
        // Sorting by customer lets the client record be read once for a run of invoices with the
        // same customer instead of once per invoice.
        const QString order = u.value == LineValue::CustomerFamilies ? "fac_cde, fac_no" : "fac_no";
        db::Cursor h(j.ptr(), "select fac_no, fac_datf, fac_cde from " + s +
                                  ".strfacent where fac_datf >= ? and fac_datf <= ? order by " + order,
                     {u.from, u.to});
        while (h.next()) {
            // isNull tells "no customer read yet" from an empty code. In Qt a null text equals an
            // empty one, so comparing alone would let a first invoice with an empty code pass with
            // customerCodes still empty, and reading its first element below would fail.
            if (u.value == LineValue::CustomerFamilies && (customer.isNull() || h.text("fac_cde") != customer)) {
                customer = h.text("fac_cde");
                db::Cursor c(j.ptr(), "select clt_cdf, clt_cdsf from strclient where clt_cod = ?", {customer});
                // An invoice whose customer no longer exists gets '000' for both families.
                customerCodes = c.next() ? QVariantList{c.value("clt_cdf"), c.value("clt_cdsf")}
                                         : QVariantList{QStringLiteral("000"), QStringLiteral("000")};
            }
            db::Cursor l(j.ptr(), "select rowid as rid, fac_dat from " + s +
                                      ".strfaclig where fac_no = ? and fac_lg <> '000' and fac_art <> 'TX' "
                                      "order by fac_lg",
                         {h.text("fac_no")});
            while (l.next()) {
                const QVariant rid = l.value("rid");
                const QString set = "update " + s + ".strfaclig set ";
                // Family codes are written to all selected lines, whereas a date is written only
                // if it is missing or differs from the header's. For dates the count returned is
                // thus of lines corrected, for families of lines visited.
                if (u.value == LineValue::CustomerFamilies)
                    changed += j.exec(set + "fac_cfm = ?, fac_csf = ? where rowid = ?",
                                      {customerCodes[0], customerCodes[1], rid});
                else if (l.isNull("fac_dat") || l.text("fac_dat") != h.text("fac_datf"))
                    changed += j.exec(set + "fac_dat = ? where rowid = ?", {h.text("fac_datf"), rid});
            }
            report(progress, ++done, total);
        }
        // Going back to a null text makes the first invoice of the next file read its customer
        // again.
        customer = QString();
    }
    j.commit();
    return changed;
}

// ================================================================ jobs 06 to 09

int fillDirectoryFlag(const QString& folder) {
    // Touches only customers whose clt_edt is Null or empty, so a flag already set is kept and a
    // second run finds nothing left to fill. A customer whose clt_resp equals kDeletedCustomer
    // gets 'N' and "Inconnu" in clt_tour1; the others, a Null clt_resp included, get 'O' and keep
    // clt_tour1.
    const QString deleted = QString::fromLatin1(kDeletedCustomer);
    return oneStatement(folder, "zendaro.mdb",
                        "update strclient set "
                        "clt_tour1 = case when clt_resp = ? then 'Inconnu' else clt_tour1 end, "
                        "clt_edt = case when clt_resp = ? then 'N' else 'O' end "
                        "where clt_edt is null or clt_edt = ''",
                        {deleted, deleted});
}

// Moves supplier prices from the article's own key to its storage key. A price whose article is
// not found, or whose article shows no difference between the two keys, stays as it is and is not
// counted.
int moveSupplierPricesToStockReference(const QString& folder) {
    Job j(folder, "zendaro.mdb");
    int n = 0;
    db::Cursor p(j.ptr(), "select rowid as rid, fouach_ref, fouach_col from strfouach");
    while (p.next()) {
        db::Cursor a(j.ptr(), "select ref_art, col_art, ref_stk, col_stk from strarticle where ref_art = ? and "
                              "col_art = ? limit 1",
                     {p.text("fouach_ref"), p.text("fouach_col")});
        if (!a.next()) continue;
        // A comparison with a missing value finds no difference.
        const bool refMoves = !a.isNull("ref_stk") && !a.isNull("ref_art") && a.text("ref_stk") != a.text("ref_art");
        const bool colMoves = !a.isNull("col_stk") && !a.isNull("col_art") && a.text("col_stk") != a.text("col_art");
        if (!refMoves && !colMoves) continue;
        n += j.exec("update strfouach set fouach_ref = ?, fouach_col = ? where rowid = ?",
                    {a.value("ref_stk"), a.value("col_stk"), p.value("rid")});
    }
    j.commit();
    return n;
}

// Sets both totals of all customers to 0, then adds up the packaging amounts of the lines dated
// from the given day on, first from vente and then from historic. The value returned is the number
// of customers reset, whether or not they have deposits.
int recomputeDeposits(const QString& folder, const QString& sortableDay) {
    Job j(folder, "zendaro.mdb", {"vente.mdb", "historic.mdb"});
    const int customers = j.exec("update strclient set clt_consig = 0, clt_deconsig = 0");
    for (const char* file : {"vente", "historic"}) {
        // Lines with a fac_emb of 0 are left out, so the sign test further down has two cases.
        // Sorting by fac_cde first keeps the lines of a customer together for the running totals.
        db::Cursor l(j.ptr(), QStringLiteral("select fac_cde, fac_emb, fac_pemb from %1.strfaclig where fac_lg <> '000' "
                                             "and fac_art <> 'TX' and fac_dat >= ? and fac_emb <> 0 "
                                             "order by fac_cde, fac_no, fac_lg")
                                  .arg(QLatin1String(file)),
                     {sortableDay});
        QString current;
        double charged = 0, returned = 0;
        bool any = false;
        // Adds to the stored totals and does not overwrite them, because a customer can appear in
        // both files: 30 from vente and 12 from historic must end as 42. This is also why the
        // totals are reset before the loop.
        const auto flush = [&] {
            if (any)
                j.exec("update strclient set clt_consig = coalesce(clt_consig, 0) + ?, "
                       "clt_deconsig = coalesce(clt_deconsig, 0) + ? where clt_cod = ?",
                       {charged, returned, current});
        };
        while (l.next()) {
            // any is false until a line has been read. It keeps flush from writing when there is
            // no group yet, and it opens the first group even when its customer code is empty.
            if (!any || l.text("fac_cde") != current) {
                flush();
                current = l.text("fac_cde");
                charged = returned = 0;
                any = true;
            }
            // The sign of the quantity chooses the total. Minus 3 at 2.50 gives minus 7.50, and
            // subtracting it makes returned grow by 7.50, so returns are stored as a positive
            // figure.
            const double amount = l.number("fac_pemb") * l.number("fac_emb");
            if (l.number("fac_emb") > 0) charged += amount;
            else returned -= amount;
            // The totals are rounded after each line, not once at the end; moving the rounding out
            // of the loop could change the last cent.
            charged = vb::RoundHalfAway(charged, 2);
            returned = vb::RoundHalfAway(returned, 2);
        }
        // Writes the last customer of the file, which no change of code follows. For a file
        // without matching lines it does nothing.
        flush();
    }
    j.commit();
    return customers;
}

// Puts both fields back to 0 on all articles, whatever they held; the count is the number of
// articles.
int setAutomaticRetrocession(const QString& folder) {
    return oneStatement(folder, "zendaro.mdb", "update strarticle set ta18_art = 0, ta19_art = 0");
}

// ================================================================ jobs 11 to 14

int markSoldArticles(const QString& folder) {
    // Sets vendu to 'N' everywhere, then to 'O' for references found on an invoice line from
    // kSoldFromInvoice on, in either file. The reset has to come first, since the second statement
    // only ever writes 'O'.
    Job j(folder, "zendaro.mdb", {"vente.mdb", "historic.mdb"});
    j.exec("update strarticle set vendu = 'N'");
    const QString from = QString::fromLatin1(kSoldFromInvoice);
    // One article per reference is marked, the one with the lowest rowid: of three colours of a
    // sold reference, one gets 'O' and two stay 'N'. The count returned is therefore of references
    // sold.
    const int n = j.exec("update strarticle set vendu = 'O' where rowid in (select min(a.rowid) from strarticle a "
                         "where a.ref_art in (select fac_art from historic.strfaclig where fac_no >= ? and fac_art <> '' "
                         "union select fac_art from vente.strfaclig where fac_no >= ? and fac_art <> '') "
                         "group by a.ref_art)",
                         {from, from});
    j.commit();
    return n;
}

// Resets clt_cafe, then sets 'O' for customers with an invoice header dated on the given day or
// later, in the current file or the archives. The count returned is of customers marked, not of
// those reset.
int markInvoicedCustomers(const QString& folder, const QString& sortableDay) {
    Job j(folder, "zendaro.mdb", {"vente.mdb", "historic.mdb"});
    j.exec("update strclient set clt_cafe = 'N'");
    const int n = j.exec("update strclient set clt_cafe = 'O' where clt_cod in (select fac_cde from vente.strfacent "
                         "where fac_datf >= ? union select fac_cde from historic.strfacent where fac_datf >= ?)",
                         {sortableDay, sortableDay});
    j.commit();
    return n;
}

// No separator is put between the folder and the prefix, so one of the two has to bring it.
QString customerExportPath(const QString& folder, const QString& sortableDay) {
    return folder + QString::fromLatin1(kCustomerExportPrefix) + sortableDay + QStringLiteral(".csv");
}

// The thirteen titles follow the order of customerExportFields; a column added to one must be
// added to the other at the same place. The repeated Tel and Fax stand over clt_tel2 and clt_fax2.
QString customerExportHeader() {
    return QStringLiteral("Code,Int,Nom,Responsable,Adresse1,Adresse2,Adresse3,Cpostal,Ville,Tel,Tel,Fax,Fax");
}

QStringList customerExportFields() {
    return {"clt_cod", "clt_int", "clt_nom", "clt_resp", "clt_ad1", "clt_ad2", "clt_ad3",
            "clt_cp",  "clt_vil", "clt_tel", "clt_tel2", "clt_fax", "clt_fax2"};
}

// deleteCleanupArticles reuses the conditions of this text, so a change here also changes what is
// deleted. All three stocks must equal 0; a Null stock does not, and keeps its article out of the
// selection.
QString cleanupSelection() {
    return QStringLiteral("select * from strarticle where inv_art = '%1' and stk1_art = 0 and stk2_art = 0 and "
                          "stk3_art = 0 and stk_ges = 'O' and col_art <> 'TXT'")
        .arg(QLatin1String(kCleanupInventoryDate));
}

// The strength must be above the limit, not equal to it. As tax_art must still be 'N', articles
// that flagLevyArticles has set to 'O' are no longer selected.
QString levySelection() {
    return QStringLiteral("select * from strarticle where uni_art = 'A' and ta13_art > %1 and tax_art = 'N' and "
                          "col_art <> 'TXT'")
        .arg(kLevyStrength);
}

namespace {
// Cuts a selection down to its conditions, leading space included, ready to follow a table name:
// "select * from t where x = 1" gives " where x = 1". The selection must hold the word in lower
// case between spaces, and the first occurrence is taken.
QString whereOf(const QString& selection) { return selection.mid(selection.indexOf(QLatin1String(" where "))); }
} // namespace

// The conditions are evaluated again when the deletion runs, so an article that has regained stock
// since it was last selected is kept.
int deleteCleanupArticles(const QString& folder) {
    return oneStatement(folder, "zendaro.mdb", "delete from strarticle" + whereOf(cleanupSelection()));
}

int flagLevyArticles(const QString& folder) {
    return oneStatement(folder, "zendaro.mdb", "update strarticle set tax_art = 'O'" + whereOf(levySelection()));
}

// ================================================================ job 15

namespace {
// The special prices of the article that follow its price move by the change.
int followSpecialPrices(Job& j, const QString& ref, const QString& col, double change, SpecialPrices prices) {
    // With None the special prices are left entirely alone, their tar_maj flags included.
    if (prices == SpecialPrices::None) return 0;
    int n = 0;
    db::Cursor sp(j.ptr(), "select rowid as rid, tar_clt, tar_pvt from strtarspe where tar_ref = ? and tar_col = ? "
                           "order by tar_clt",
                  {ref, col});
    while (sp.next()) {
        // 'O' stands unless the customer record says otherwise: a missing customer, or a clt_tsp
        // other than 'O' or 'N', counts as following the price.
        QString follows = "O";
        db::Cursor c(j.ptr(), "select clt_tsp from strclient where clt_cod = ?", {sp.text("tar_clt")});
        if (c.next() && (c.text("clt_tsp") == QLatin1String("O") || c.text("clt_tsp") == QLatin1String("N")))
            follows = c.text("clt_tsp");
        QVariant price = sp.value("tar_pvt");
        // SpecialPrices::All moves the price even for a customer marked 'N'. A special price of
        // zero or less is not moved in either case.
        if ((follows == QLatin1String("O") || prices == SpecialPrices::All) && sp.number("tar_pvt") > 0)
            price = movedSpecialPrice(sp.number("tar_pvt"), change);
        // The row is written even when its price does not move, because tar_maj has to take the
        // customer's choice. The count is therefore of special prices visited, not of prices
        // changed.
        n += j.exec("update strtarspe set tar_maj = ?, tar_pvt = ? where rowid = ?", {follows, price, sp.value("rid")});
    }
    return n;
}

// Builds the quoted list for an in clause. The codes are not escaped, which suits only fixed
// settings without an apostrophe.
QString familyList() {
    QStringList quoted;
    for (const char* f : kBeerCiderFamilies) quoted << "'" + QString::fromLatin1(f) + "'";
    return quoted.join(",");
}
} // namespace

// Recomputes the articles of class kBeerReducedClass whose typ_vin is not 'C'; in SQL a Null
// typ_vin fails that test too and is left out. Article prices and the special prices that follow
// them change in one transaction, so a failure cannot leave one moved without the other.
DutyChangeRun recomputeBeerPricesAtReducedRate(const QString& folder, SpecialPrices prices) {
    Job j(folder, "zendaro.mdb");
    DutyChangeRun run;
    db::Cursor a(j.ptr(), "select rowid as rid, ref_art, col_art, ta1_eur, ta14_art, ta15_art from strarticle "
                          "where ta7_art = ? and typ_vin <> 'C' order by ref_art, col_art",
                 {kBeerReducedClass});
    while (a.next()) {
        bool skipped = false;
        // The exception list is compared with the reference alone, so all colours of a listed
        // reference are passed over, and the reference is reported once for each of them.
        for (const char* ref : kBeerRecomputeSkipped) skipped = skipped || a.text("ref_art") == QLatin1String(ref);
        if (skipped) {
            run.skipped << a.text("ref_art");
            continue;
        }
        // An article whose ta14_art is not above zero is passed over before the calculation, and
        // is not listed among the skipped ones.
        if (!(a.number("ta14_art") > 0)) continue;
        const PriceChange c = beerReducedRateChange(a.number("ta1_eur"), a.number("ta15_art"), a.number("ta14_art"));
        j.exec("update strarticle set ta8_art = ?, ta9_art = ?, ta1_eur = ? where rowid = ?",
               {c.priceLessDuty, c.newDuty, c.price, a.value("rid")});
        ++run.articles;
        // What is passed on is the change in the article's price, not the new price: each special
        // price moves by that change from its own level.
        run.specialPrices += followSpecialPrices(j, a.text("ref_art"), a.text("col_art"), c.change, prices);
    }
    j.commit();
    return run;
}

// Handles one duty code per call, chosen by the caller. Unlike the two beer jobs it writes the
// price and the duty but not ta8_art, the price less duty.
DutyChangeRun recomputeSpiritPricesForDutyCode(const QString& folder, const QString& code, SpecialPrices prices) {
    Job j(folder, "zendaro.mdb");
    DutyChangeRun run;
    db::Cursor a(j.ptr(), "select rowid as rid, ref_art, col_art, ta1_eur, drt_art, uni_art, ta11_art, ta12_art, "
                          "ta13_art from strarticle where drt_art = ? order by ref_art, col_art",
                 {code});
    while (a.next()) {
        const PriceChange c = spiritChange(a.number("ta1_eur"), a.text("drt_art"), a.text("uni_art"),
                                           a.number("ta11_art"), a.number("ta12_art"), a.number("ta13_art"));
        // Price and duty are rounded differently, by round3 and round4. The special prices receive
        // c.change as spiritChange returned it, not a difference taken from the rounded price.
        j.exec("update strarticle set ta1_eur = ?, ta9_art = ? where rowid = ?",
               {round3(c.price), round4(c.newDuty), a.value("rid")});
        ++run.articles;
        run.specialPrices += followSpecialPrices(j, a.text("ref_art"), a.text("col_art"), c.change, prices);
    }
    j.commit();
    return run;
}

// Selects by family instead of by class, so one run covers both beers and ciders; typ_vin 'C'
// marks a cider and anything else is treated as beer.
DutyChangeRun recomputeBeerAndCiderPricesByFamily(const QString& folder, SpecialPrices prices) {
    Job j(folder, "zendaro.mdb");
    DutyChangeRun run;
    db::Cursor a(j.ptr(), "select rowid as rid, ref_art, col_art, ta1_eur, ta7_art, ta14_art, ta15_art, typ_vin "
                          "from strarticle where fam_art in (" + familyList() + ") order by ref_art, col_art");
    while (a.next()) {
        if (!(a.number("ta14_art") > 0)) continue;
        const bool cider = a.text("typ_vin") == QLatin1String("C");
        const PriceChange c =
            beerCiderFamilyChange(a.number("ta1_eur"), a.number("ta15_art"), a.number("ta14_art"), cider);
        // The class of the new rate goes with the rate code, the price
        // without duties with its own field.
        const QVariant dutyClass = c.recomputed ? QVariant(cider ? kCiderClass : kBeerClass) : a.value("ta7_art");
        // When the calculation made no new price, dutyClass holds the ta7_art just read, so this
        // one statement leaves the class unchanged. The article is still counted and its special
        // prices are still visited.
        j.exec("update strarticle set ta9_art = ?, ta1_eur = ?, ta8_art = ?, ta7_art = ? where rowid = ?",
               {round3(c.newDuty), round3(c.price), round3(c.priceLessDuty), dutyClass, a.value("rid")});
        ++run.articles;
        run.specialPrices += followSpecialPrices(j, a.text("ref_art"), a.text("col_art"), c.change, prices);
    }
    j.commit();
    return run;
}

// ================================================================ jobs 16 to 19

int replaceApostrophes(const QString& folder, bool supplierNotes) {
    // Replaces each apostrophe by one space, so "L'Orge" becomes "L Orge" and the length stays the
    // same. frs_stock.mdb is attached only when the supplier notes are wanted, and its table can
    // be named only then.
    Job j(folder, "zendaro.mdb", supplierNotes ? QStringList{"frs_stock.mdb"} : QStringList{});
    int n = 0;
    const QList<QPair<QString, QString>> fields = {
        {"strarticle", "lib_art"}, {"strclient", "clt_nom"}, {"strfournis", "fou_nom"}};
    // In SQL '''' is a text made of one apostrophe. The instr test leaves names without an
    // apostrophe unwritten, so n adds up the rows really changed over all tables.
    auto fix = [&](const QString& table, const QString& field) {
        n += j.exec(QStringLiteral("update %1 set %2 = replace(%2, '''', ' ') where instr(%2, '''') > 0")
                        .arg(table, field));
    };
    for (const auto& f : fields) fix(f.first, f.second);
    if (supplierNotes) fix("frs_stock.strmvtstk", "nom_stk");
    j.commit();
    return n;
}

// Each coalesce gives back a value that is already set, so a row with one Null keeps its other
// three fields. The where clause limits the count to rows that had at least one Null; an empty
// text is not Null and stays.
int fillSupplierReferenceBlanks(const QString& folder) {
    return oneStatement(folder, "frs_zendaro.mdb", "update strartfrs set pro_qtec_cols = coalesce(pro_qtec_cols, 0), "
                         "pro_pal = coalesce(pro_pal, 'N'), pro_cou = coalesce(pro_cou, 0), "
                         "pro_uni = coalesce(pro_uni, 0) where pro_qtec_cols is null or pro_pal is null or "
                         "pro_cou is null or pro_uni is null");
}

// Builds cle_stk from the date and a counter of at least four digits that starts again with each
// date: the third row of a day gets that day followed by 0003. Existing keys are overwritten.
// Sorting by rowid within a day gives the same numbers on a second run if the rows have not
// changed.
int numberSupplierMovements(const QString& folder) {
    Job j(folder, "frs_stock.mdb");
    int n = 0, counter = 0;
    // Should the first row carry this very value, no change is seen, but the counter is already 0
    // and the numbering still starts at 0001.
    QString previous = "00000000";
    db::Cursor m(j.ptr(), "select rowid as rid, tri_stk from strmvtstk order by tri_stk, rowid");
    while (m.next()) {
        if (m.text("tri_stk") != previous) {
            counter = 0;
            previous = m.text("tri_stk");
        }
        ++counter;
        n += j.exec("update strmvtstk set cle_stk = ? where rowid = ?",
                    {previous + QStringLiteral("%1").arg(counter, 4, 10, QLatin1Char('0')), m.value("rid")});
    }
    j.commit();
    return n;
}

// Numbers the lines of each standard order from 001 without gaps, in their present order. Orders
// from kStandardOrdersKeptFrom to kStandardOrdersKeptTo, both included, keep their numbers.
int renumberStandardOrderLines(const QString& folder) {
    Job j(folder, "typecde.mdb");
    int n = 0;
    // The lines of one order are read first, then numbered in two passes
    // (temporary numbers, then the final ones): an order and line number is
    // a key, and "000", "001" would otherwise meet on the way.
    const auto renumber = [&](const std::vector<QVariant>& lines) {
        for (size_t i = 0; i < lines.size(); ++i)
            j.exec("update strtyplig set fac_lg = ? where rowid = ?", {QStringLiteral("~%1").arg(i), lines[i]});
        // Only this second pass adds to n, so a line counts once although it is written twice. The
        // twelfth line gets "012".
        for (size_t i = 0; i < lines.size(); ++i)
            n += j.exec("update strtyplig set fac_lg = ? where rowid = ?",
                        {QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')), lines[i]});
    };
    std::vector<QVariant> lines;
    QString order;
    {
        db::Cursor l(j.ptr(), "select rowid as rid, fac_no from strtyplig where fac_no < ? or fac_no > ? "
                              "order by fac_no, fac_lg",
                     {QString::fromLatin1(kStandardOrdersKeptFrom), QString::fromLatin1(kStandardOrdersKeptTo)});
        // All rows are read into memory before the first update: the cursor is sorted on fac_lg,
        // the very field renumber changes.
        std::vector<std::pair<QString, QVariant>> all;
        while (l.next()) all.emplace_back(l.text("fac_no"), l.value("rid"));
        for (const auto& [no, rid] : all) {
            // On the first order lines is still empty and renumber has nothing to do; from then
            // on, a change of number closes the order before.
            if (no != order) {
                renumber(lines);
                lines.clear();
                order = no;
            }
            lines.push_back(rid);
        }
    }
    // The last order is numbered here, as no further row announces its end.
    renumber(lines);
    j.commit();
    return n;
}

// ================================================================ job 20

TransferPriceRun updateTransferPrices(const QString& folder) {
    // Gives each transfer line between two depots the price of the latest earlier stock movement,
    // and sets the line and its note to the open state. Cases without a usable price go into
    // run.report and do not stop the job.
    Job j(folder, "bontrs.mdb", {"stocks.mdb"});
    TransferPriceRun run;
    const QString prefix = QString::fromLatin1(kDepotPrefix);
    // Both depots are recognised by the first three characters of their codes, so kDepotPrefix
    // must be three characters long to match anything.
    db::Cursor l(j.ptr(), "select rowid as rid, fac_no, fac_art, fac_cok, fac_dat, fac_pri from strfaclig "
                          "where substr(fac_depa, 1, 3) = ? and substr(fac_depd, 1, 3) = ? and fac_dat > ? "
                          "order by fac_no, fac_lg",
                 {prefix, prefix, QString::fromLatin1(kTransferPricesAfterDate)});
    while (l.next()) {
        const QString ref = l.text("fac_art"), col = l.text("fac_cok"), note = l.text("fac_no");
        // The movement must be dated before the line: one of the same day is not used. Kind 'S' is
        // left out, so the price comes from an entry or an inventory or any other kind.
        const std::optional<QVariant> found = firstValue(j, "select pri_stk from stocks.strmvtstk where ref_stk = ? and col_stk = ? and "
                                        "eta_stk <> 'S' and tri_stk < ? order by tri_stk desc limit 1",
                                        {ref, col, l.text("fac_dat")});
        double price = l.number("fac_pri");
        // Three cases: a movement with a price gives that price, a movement with a Null price
        // gives 0, and no movement keeps the line's present price and adds a message.
        if (found) price = found->isNull() ? 0 : found->toDouble();
        else run.report << "aucune valeur pour : " + ref + " / " + col + "BT N° " + note;
        // Tests the final price, wherever it came from. A line without a movement whose own price
        // is 0 therefore gives two messages.
        if (price == 0) run.report << "prix = 0 : " + ref + " / " + col + "BT N° " + note;
        // The open state is a macro joined to the statement as neighbouring text literals, so it
        // must expand to a quoted text. It is written even when the price stays the same.
        j.exec("update strfaclig set fac_pri = ?, fac_cpt = " DOC_OPEN_SQL " where rowid = ?", {price, l.value("rid")});
        // The header is updated again for each line of the same note, with the same result.
        j.exec("update strfacent set fac_cpt = " DOC_OPEN_SQL " where fac_no = ?", {note});
        ++run.lines;
    }
    j.commit();
    return run;
}

} // namespace maintenance
