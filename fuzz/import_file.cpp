// An article import file as a user picks it: read into lines, checked and
// split by both editions' readers, loaded into the work database, then the
// last step of its edition run on what was loaded (the articles created with
// their stock entries, or the purchase prices updated), into a fresh data
// folder.
#include "common.h"
#include "imports/import_rules.h"

using namespace masters::imports;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Scratch& s = fuzzing::scratch();
    const QByteArray bytes = fuzzing::bytesOf(data, size);
    const QStringList lines = importFileLines(bytes);
    (void)fileRefusal(lines, "article.csv");
    (void)contentSignature(bytes);
    for (LabelRule rule : {LabelRule::Check, LabelRule::Cut}) {
        const VkFile vk = readVkFile(lines, rule);
        if (vk.refusal) (void)vk.refusal->message();
        for (const VkRow& r : vk.rows) (void)coherenceProblems(r, r.type.size() % 2 == 0);
    }
    (void)readGvFile(lines);
    s.fresh(s.data, {"zendaro.mdb", "stocks.mdb"});
    // The load keeps its own choice of rule per edition; the first byte picks
    // the edition so that both loads see every file.
    const bool beverage = size && (data[0] & 1);
    const ImportProfile& profile = beverage ? beverageImport() : multiDepotImport();
    bool loaded = false;
    fuzzing::reported([&] {
        db::DatabasePtr work = openWorkDatabase(s.data);
        const LoadResult r =
            loadImportFile(*work, profile, bytes, (size && (data[0] & 2)) ? LabelRule::Cut : LabelRule::Check, "article.csv");
        loaded = !r.refusal && r.fileRefusal.isEmpty();
        forEachVkRow(*work, [](const VkRow& row) { (void)coherenceProblems(row, true); });
        (void)readGvRows(*work);
        (void)integratedOn(*work, bytes);
        if (beverage) {
            // Half of the references known to the article file, so that the
            // update reaches the prices it writes.
            db::DatabasePtr master = db::Database::open(s.data + "zendaro.mdb");
            master->attach(s.data + "newarticle.mdb", "work");
            master->execute("INSERT OR IGNORE INTO strarticle (ref_art, col_art, dpr_eur) SELECT reference, '000', 1.5 "
                            "FROM work.strnewarticle WHERE reference IS NOT NULL AND rowid % 2 = 0");
        }
    });
    if (!loaded) return 0;
    // The last step, twice: the second run of a load is refused.
    for (int run = 0; run < 2; ++run)
        fuzzing::reported([&] {
            if (beverage) (void)updatePurchasePrices(s.data, QDate(2025, 1, 31));
            else (void)integrateArticles(s.data, QDate(2025, 1, 31));
        });
    return 0;
}
