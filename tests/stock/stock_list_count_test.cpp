// The stock screen's article list is counted just after its first rows: on
// a large file that count must read an index alone, not every article's row,
// whatever the edition's stocked flag and the reference typed.
#include "data/catalogue.h"
#include "platform/db/db.h"
#include "platform/db/pages.h"
#include "stock/movements.h"
#include "support/rows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(StockListCount, TheStockedArticlesAreCountedFromAnIndexAlone) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/data/";
    data::createOrUpdateDataFolder(folder);
    auto d = db::Database::open(folder + "zendaro.mdb");
    const stock::ArticleFilter filters[] = {
        {"XA", "", ""}, {"QM", "", ""}, {"VK", "", ""}, {"XA", "REF0", ""}, {"VK", "REF0", ""},
    };
    for (const stock::ArticleFilter& f : filters) {
        const auto q = stock::stockedArticleSelection(f);
        db::PagedQuery list(d, q.sql, q.params);
        const QString plan = testing_support::queryPlan(*d, list.countSql(), q.params);
        EXPECT_TRUE(plan.contains("COVERING INDEX")) << f.edition.toStdString() << " " << f.refFrom.toStdString() << " "
                                                     << f.colPrefix.toStdString() << ": " << plan.toStdString();
    }
}
