/*
 * Opens three databases of the test data folder for each test and gives the test short helpers to
 * fill and read them. Rows written by the helpers pass through one generic insert. Derived
 * fixtures must call this set-up before using the handles, and this tear-down after releasing
 * their own.
 */
#pragma once
// A data folder with articles, movements and waiting supplier-note lines for
// the stock tests.
#include "support/fixture.h"

#include "platform/db/db.h"
#include "shell/modulimp.h"

#include <QVariantMap>

namespace stock_test {

class StockFixture : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        zendaro = db::Database::open(dataDir() + "zendaro.mdb");
        stocks = db::Database::open(dataDir() + "stocks.mdb");
        frs = db::Database::open(dataDir() + "frs_stock.mdb");
    }
    void TearDown() override {
        // An empty script replaces the one a test may have set, so that it does not carry over
        // into the next test.
        shell::setPrinterDialogScript({});
        zendaro.reset();
        stocks.reset();
        frs.reset();
        AppFixture::TearDown();
    }

    static void insert(db::Database& d, const QString& table, const QVariantMap& fields) {
        QStringList names, marks;
        QVariantList values;
        // A QVariantMap iterates in key order, so names, marks and values stay aligned: {b: 2, a:
        // 1} gives "(a,b) values (?,?)" bound to 1, 2.
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            names << it.key();
            marks << "?";
            values << it.value();
        }
        d.execute("insert into " + table + " (" + names.join(",") + ") values (" + marks.join(",") + ")", values);
    }
    // An article held in stock (every edition's flag set), with its counters.
    void addArticle(const QString& ref, const QString& col, double stk1, double stk2, double stk3, const QVariant& pam,
                    QVariantMap more = {}) {
        more.insert("ref_art", ref);
        more.insert("col_art", col);
        // Only these three fields yield to the caller: a ref_stk of "S", or even an empty one, is
        // kept, while flags and counters passed in "more" are overwritten below.
        if (!more.contains("ref_stk")) more.insert("ref_stk", ref);
        if (!more.contains("col_stk")) more.insert("col_stk", col);
        if (!more.contains("lib_art")) more.insert("lib_art", "Article " + ref);
        more.insert("stk_ges", "O");
        more.insert("stk_art", "O");
        more.insert("art_stk", "O");
        more.insert("stk1_art", stk1);
        more.insert("stk2_art", stk2);
        more.insert("stk3_art", stk3);
        more.insert("pri_eur", pam);
        insert(*zendaro, "strarticle", more);
    }
    QVariant article(const QString& ref, const QString& field, const QString& col = "000") {
        return zendaro->scalar("select " + field + " from strarticle where ref_art = ? and col_art = ?", {ref, col});
    }
    // Counts stocks.mdb only; addWaiting fills the table of the same name in frs_stock.mdb.
    int movements() { return stocks->scalar("select count(*) from strmvtstk").toInt(); }
    // A waiting supplier-note line of frs_stock.mdb.
    void addWaiting(const QVariantMap& fields) { insert(*frs, "strmvtstk", fields); }

    db::DatabasePtr zendaro, stocks, frs;
};

} // namespace stock_test
