// Depot stock recalculation of the multi-depot edition: the depot rows kept
// and rebuilt, their average price, the range edges with transfers, the
// article counters counted by the same rule, one transaction; and the
// inventory movements per depot.
#include "stock_testdata.h"

#include "stock/recalc.h"

#include <array>

using namespace stock;

namespace {

using Row = std::array<double, 4>;   // dep_inv, dep_ent, dep_sor, dep_stk

class DepotRecalc : public stock_test::StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        vente = db::Database::open(dataDir() + "vente.mdb");
        bonliv = db::Database::open(dataDir() + "bonliv.mdb");
        bontrs = db::Database::open(dataDir() + "bontrs.mdb");
    }
    void TearDown() override {
        vente.reset();
        bonliv.reset();
        bontrs.reset();
        StockFixture::TearDown();
    }
    void move(const QString& ref, const QString& dep, const QString& kind, const QString& tri, const QVariant& qty,
              const QVariant& price = 0.0) {
        insert(*stocks, "strmvtstk",
               {{"ref_stk", ref}, {"col_stk", "000"}, {"dep_stk", dep}, {"eta_stk", kind}, {"tri_stk", tri},
                {"dat_stk", tri.mid(6, 2) + "/" + tri.mid(4, 2) + "/" + tri.left(4)}, {"qte_stk", qty},
                {"pri_stk", price}});
    }
    // A document of `file` dated `tri` with one line per (article, quantity).
    void document(db::Database& file, const QString& no, const QString& tri, const QVariant& cpt,
                  const std::vector<QVariantMap>& lines) {
        insert(file, "strfacent", {{"fac_no", no}, {"fac_lg", "ENT"}, {"fac_datf", tri}, {"fac_cpt", cpt}});
        insert(file, "strfaclig", {{"fac_no", no}, {"fac_lg", "000"}, {"fac_art", "A"}, {"fac_qtel", 99}});
        int lg = 0;
        for (QVariantMap l : lines) {
            l.insert("fac_no", no);
            l.insert("fac_lg", QString::number(lg += 5).rightJustified(3, '0'));
            if (!l.contains("fac_cok")) l.insert("fac_cok", "000");
            l.insert("fac_dat", tri);
            insert(file, "strfaclig", l);
        }
    }
    void depotRow(const QString& ref, const QString& dep, double inv, double pam, double mini) {
        insert(*zendaro, "strdepot",
               {{"dep_ref", ref}, {"dep_col", "000"}, {"dep_dep", dep}, {"dep_inv", inv}, {"dep_stk", inv},
                {"dep_pam", pam}, {"dep_mini", mini}, {"dep_dinv", "01/01/2025"}, {"dep_invd", "20250101"}});
    }
    std::optional<Row> row(const QString& ref, const QString& dep) {
        db::RecordsetPtr rs = db::Recordset::open(
            zendaro, "select dep_inv, dep_ent, dep_sor, dep_stk from strdepot where dep_ref = ? and dep_col = '000'"
                     " and dep_dep = ?",
            {ref, dep});
        if (rs->eof()) return std::nullopt;
        return Row{rs->value(0).toDouble(), rs->value(1).toDouble(), rs->value(2).toDouble(),
                   rs->value(3).toDouble()};
    }
    QVariant depot(const QString& ref, const QString& dep, const QString& field) {
        return zendaro->scalar("select " + field + " from strdepot where dep_ref = ? and dep_dep = ?", {ref, dep});
    }
    DepotRecalcResult run(const QString& from = "20260101", const QString& to = "20261231",
                          const RecalcProgress& p = {}) {
        return recalculateDepotStock(dataDir(), from, to, p);
    }
    std::array<double, 3> counters(const QString& ref) {
        return {article(ref, "stk1_art").toDouble(), article(ref, "stk2_art").toDouble(),
                article(ref, "stk3_art").toDouble()};
    }
    db::DatabasePtr vente, bonliv, bontrs;
};

using C = std::array<double, 3>;

TEST_F(DepotRecalc, RowsAreKeptWithTheirMinimumAndTheirAveragePrice) {
    struct Case {
        const char* name;
        std::vector<std::tuple<QString, double, double>> moves;   // kind, quantity, price
        double pam;
        Row row;
    };
    const std::vector<Case> cases = {
        {"nothing in the range: zero counters, price and minimum kept", {}, 5.0, {0, 0, 0, 0}},
        {"inventory and entries: their value over their quantity", {{"I", 10, 5.0}, {"E", 10, 7.0}}, 6.0, {10, 10, 0, 20}},
        {"exits change no price", {{"E", 3, 10.0 / 3}, {"S", 2, 99.0}}, 3.33, {0, 3, 2, 1}},
        {"two thirds", {{"E", 3, 2.0 / 3}}, 0.67, {0, 3, 0, 3}},
        {"a value without quantity leaves the price", {{"E", 5, 10.0}, {"E", -5, 12.0}}, 5.0, {0, 0, 0, 0}},
        {"no value leaves the price", {{"E", 4, 0.0}}, 5.0, {0, 4, 0, 4}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString ref = "R" + QString::number(++n);
        depotRow(ref, "DEP049", 7, 5.0, 2);
        for (const auto& [kind, qty, price] : c.moves) move(ref, "DEP049", kind, "20260301", qty, price);
    }
    ASSERT_TRUE(run().completed);
    n = 0;
    for (const Case& c : cases) {
        const QString ref = "R" + QString::number(++n);
        EXPECT_EQ(row(ref, "DEP049"), c.row) << c.name;
        EXPECT_DOUBLE_EQ(depot(ref, "DEP049", "dep_pam").toDouble(), c.pam) << c.name;
        EXPECT_DOUBLE_EQ(depot(ref, "DEP049", "dep_mini").toDouble(), 2.0) << c.name;
    }
    // The inventory date of a counted inventory; none for a row without one.
    EXPECT_EQ(depot("R2", "DEP049", "dep_dinv").toString(), "01/03/2026");
    EXPECT_EQ(depot("R2", "DEP049", "dep_invd").toString(), "20260301");
    EXPECT_EQ(depot("R1", "DEP049", "dep_invd").toString(), "00000000");
    // A new row gets its price from the range, or zero.
    move("N", "DEP045", "E", "20260301", 2, 3.0);
    move("Z", "DEP045", "S", "20260301", 1);
    run();
    EXPECT_DOUBLE_EQ(depot("N", "DEP045", "dep_pam").toDouble(), 3.0);
    EXPECT_EQ(row("Z", "DEP045"), (Row{0, 0, 1, -1}));
    EXPECT_DOUBLE_EQ(depot("Z", "DEP045", "dep_pam").toDouble(), 0.0);
}

// A movement received from a site and not yet posted ("X") is in no
// counter: the posting adds it, so the recalculation leaves it out until
// then, and counts it once it is posted ("T").
TEST_F(DepotRecalc, ReceivedMovementsCountOnceTheyArePosted) {
    addArticle("A", "000", 0, 0, 0, 1.0);
    move("A", "DEP045", "I", "20260301", 10);
    move("A", "DEP045", "E", "20260302", 4, 2.0);
    move("A", "DEP045", "S", "20260303", 3);
    move("A", "DEP045", "I", "20260304", 50);
    move("A", "DEP045", "S", "20260305", 1);
    stocks->execute("update strmvtstk set trs_stk = 'X' where tri_stk >= '20260304'");
    ASSERT_TRUE(run().completed);
    EXPECT_EQ(row("A", "DEP045"), (Row{10, 4, 3, 11}));
    EXPECT_EQ(counters("A"), (C{10, 4, 3}));
    stocks->execute("update strmvtstk set trs_stk = 'T'");
    ASSERT_TRUE(run().completed);
    EXPECT_EQ(row("A", "DEP045"), (Row{60, 4, 4, 60}));
    EXPECT_EQ(counters("A"), (C{60, 4, 4}));
}

TEST_F(DepotRecalc, RangeEdgesWithTransfersOutAndIn) {
    addArticle("A", "000", 9, 9, 9, 0.0);
    move("A", "DEP049", "I", "20260101", 20, 1.0);   // first day counts
    move("A", "DEP049", "E", "20251231", 50);        // before the range
    move("A", "DEP045", "E", "20261231", 4);         // last day counts
    document(*bontrs, "000001", "20260101", "N", {{{"fac_art", "A"}, {"fac_qtel", 5}, {"fac_depd", "DEP049"},
                                                  {"fac_depa", "DEP045 "}}});
    document(*bontrs, "000002", "20261231", "T", {{{"fac_art", "A"}, {"fac_qtel", 2}, {"fac_depd", "DEP045"},
                                                  {"fac_depa", "DEP072"}},
                                                 {{"fac_art", "TX"}, {"fac_qtel", 7}, {"fac_depd", "DEP045"},
                                                  {"fac_depa", "DEP072"}}});
    document(*bontrs, "000003", "20270101", "N", {{{"fac_art", "A"}, {"fac_qtel", 100}, {"fac_depd", "DEP049"},
                                                  {"fac_depa", "DEP072"}}});
    // Invoiced: by the line's date; delivered: by the note's date, not
    // invoiced ("T"/"F"), a note without state counted.
    document(*vente, "000010", "20260601", "N", {{{"fac_art", "A"}, {"fac_qtel", 1}, {"fac_dep", "DEP049"}},
                                                {{"fac_art", "A"}, {"fac_cok", "TXT"}, {"fac_qtel", 8},
                                                 {"fac_dep", "DEP049"}}});
    document(*bonliv, "000020", "20260601", QVariant(), {{{"fac_art", "A"}, {"fac_qtel", 2}, {"fac_dep", "DEP072"}}});
    document(*bonliv, "000021", "20260601", "T", {{{"fac_art", "A"}, {"fac_qtel", 30}, {"fac_dep", "DEP072"}}});
    document(*bonliv, "000022", "20260601", "F", {{{"fac_art", "A"}, {"fac_qtel", 30}, {"fac_dep", "DEP072"}}});
    ASSERT_TRUE(run().completed);
    EXPECT_EQ(row("A", "DEP049"), (Row{20, 0, 6, 14}));   // 5 sent, 1 invoiced
    EXPECT_EQ(row("A", "DEP045"), (Row{0, 9, 2, 7}));     // 4 entered, 5 received, 2 sent
    EXPECT_EQ(row("A", "DEP072"), (Row{0, 2, 2, 0}));     // 2 received, 2 delivered
    // The article counts the same lines, without the transfers, over all depots.
    EXPECT_EQ(counters("A"), (C{20, 4, 3}));
    EXPECT_EQ(article("A", "inv_art").toString(), "20260101");
    // A start after the end: every row zero.
    run("20261231", "20260101");
    EXPECT_EQ(row("A", "DEP049"), (Row{0, 0, 0, 0}));
    EXPECT_EQ(counters("A"), (C{0, 0, 0}));
}

TEST_F(DepotRecalc, StockReferencesAndArticlesNotHeldInStock) {
    addArticle("S", "000", 0, 0, 0, 0.0);
    addArticle("A", "000", 5, 5, 5, 0.0, {{"ref_stk", "S"}, {"col_stk", "000"}});
    addArticle("N", "000", 5, 5, 5, 0.0, {{"ref_stk", "S"}});
    zendaro->execute("update strarticle set stk_art = 'N' where ref_art = 'N'");
    addArticle("E", "000", 5, 5, 5, 0.0, {{"ref_stk", QVariant()}, {"col_stk", "001"}});
    move("A", "DEP049", "E", "20260301", 3);
    move("E", "DEP049", "E", "20260301", 1);
    document(*vente, "000010", "20260601", "N",
             {{{"fac_art", "X"}, {"fac_refstk", "S"}, {"fac_colstk", "000"}, {"fac_qtel", 1}, {"fac_dep", "DEP049"}}});
    run();
    EXPECT_EQ(row("S", "DEP049"), (Row{0, 3, 1, 2}));
    EXPECT_FALSE(row("A", "DEP049"));
    // The article counts the rows of its own key: the entry written under A
    // goes to S's depot row, not to S's counters (A keeps none of its own).
    EXPECT_EQ(counters("S"), (C{0, 0, 1}));
    EXPECT_EQ(counters("A"), (C{0, 0, 0}));
    EXPECT_EQ(article("N", "ref_stk").toString(), "N");   // not held in stock: its own reference
    EXPECT_EQ(article("E", "ref_stk").toString(), "E");
    EXPECT_EQ(article("E", "col_stk").toString(), "000");
    EXPECT_EQ(counters("E"), (C{0, 1, 0}));
}

// Two colours of one reference, the second taking its stock from the first:
// both are counted (the colour of the stock reference is not compared), each
// from the rows written under its own colour, over the range and all depots,
// transfers left out; the depot row holds them together.
TEST_F(DepotRecalc, TwoColoursOfOneReferenceEachCountTheirOwnRows) {
    addArticle("P", "001", 9, 9, 9, 0.0);
    addArticle("P", "002", 9, 9, 9, 0.0, {{"ref_stk", "P"}, {"col_stk", "001"}});
    addArticle("Q", "001", 9, 9, 9, 0.0, {{"ref_stk", "P"}, {"col_stk", "001"}});   // another reference: not counted
    auto moveColour = [&](const QString& col, const QString& dep, const QString& kind, const QString& tri, double qty) {
        insert(*stocks, "strmvtstk", {{"ref_stk", "P"}, {"col_stk", col}, {"dep_stk", dep}, {"eta_stk", kind},
                                      {"tri_stk", tri}, {"qte_stk", qty}, {"pri_stk", 0.0}});
    };
    moveColour("001", "DEP049", "I", "20260102", 10);
    moveColour("001", "DEP045", "E", "20260301", 4);
    moveColour("002", "DEP049", "E", "20260301", 7);
    moveColour("002", "DEP049", "E", "20251231", 50);   // before the range
    document(*vente, "000020", "20260601", "N",
             {{{"fac_art", "P"}, {"fac_cok", "001"}, {"fac_refstk", "P"}, {"fac_colstk", "001"}, {"fac_qtel", 3}, {"fac_dep", "DEP049"}},
              {{"fac_art", "P"}, {"fac_cok", "002"}, {"fac_refstk", "P"}, {"fac_colstk", "002"}, {"fac_qtel", 2}, {"fac_dep", "DEP049"}}});
    document(*bonliv, "000030", "20260602", "N",
             {{{"fac_art", "P"}, {"fac_cok", "002"}, {"fac_refstk", "P"}, {"fac_colstk", "002"}, {"fac_qtel", 0.5}, {"fac_dep", "DEP049"}}});
    document(*bontrs, "000040", "20260603", "N",
             {{{"fac_art", "P"}, {"fac_cok", "002"}, {"fac_refstk", "P"}, {"fac_colstk", "002"}, {"fac_qtel", 6},
               {"fac_depd", "DEP049"}, {"fac_depa", "DEP045"}}});
    ASSERT_TRUE(run().completed);
    EXPECT_EQ(counters("P"), (C{0, 0, 0}));   // no colour "000"
    auto countersOf = [&](const char* ref, const char* col) {
        return C{article(ref, "stk1_art", col).toDouble(), article(ref, "stk2_art", col).toDouble(),
                 article(ref, "stk3_art", col).toDouble()};
    };
    EXPECT_EQ(countersOf("P", "001"), (C{10, 4, 3}));
    EXPECT_EQ(countersOf("P", "002"), (C{0, 7, 2.5}));
    EXPECT_EQ(countersOf("Q", "001"), (C{0, 0, 0}));
    EXPECT_EQ(article("P", "inv_art", "002").toString(), "20260101");
    EXPECT_NE(article("Q", "inv_art", "001").toString(), "20260101");
    // The depot rows: both colours under the stock reference P/001.
    auto depotRowOf = [&](const char* dep) {
        db::RecordsetPtr rs = db::Recordset::open(
            zendaro, "select dep_inv, dep_ent, dep_sor, dep_stk from strdepot where dep_ref = 'P' and dep_col = '001' and dep_dep = ?",
            {QString(dep)});
        return rs->eof() ? Row{-1, -1, -1, -1}
                         : Row{rs->value(0).toDouble(), rs->value(1).toDouble(), rs->value(2).toDouble(), rs->value(3).toDouble()};
    };
    EXPECT_EQ(depotRowOf("DEP049"), (Row{10, 7, 11.5, 5.5}));   // exits 3 + 2 + 0.5 + 6 transferred
    EXPECT_EQ(depotRowOf("DEP045"), (Row{0, 10, 0, 10}));       // 4 + 6 transferred in
    EXPECT_EQ(zendaro->scalar("select count(*) from strdepot where dep_ref = 'P' and dep_col = '002'").toInt(), 0);
}

// Keys written in another case, in the journal, on a document line or
// carried to their stock reference, make one depot row.
TEST_F(DepotRecalc, KeysWrittenInAnotherCaseMakeOneDepotRow) {
    addArticle("S", "000", 0, 0, 0, 0.0);
    addArticle("A", "000", 0, 0, 0, 0.0, {{"ref_stk", "S"}, {"col_stk", "000"}});
    move("s", "dep049", "E", "20260301", 3);
    move("A", "DEP049", "E", "20260302", 2);
    document(*vente, "000010", "20260601", "N",
             {{{"fac_art", "X"}, {"fac_refstk", "S"}, {"fac_colstk", "000"}, {"fac_qtel", 1}, {"fac_dep", "Dep049"}}});
    run();
    EXPECT_EQ(zendaro->scalar("select count(*) from strdepot").toInt(), 1);
    EXPECT_EQ(row("S", "DEP049"), (Row{0, 5, 1, 4}));
}

TEST_F(DepotRecalc, OneTransaction) {
    depotRow("A", "DEP049", 7, 5.0, 2);
    move("A", "DEP049", "E", "20260301", 3);
    int steps = 0;
    EXPECT_FALSE(run("20260101", "20261231", [&](int, int, const QString&) { return ++steps < 4; }).completed);
    EXPECT_EQ(row("A", "DEP049"), (Row{7, 0, 0, 7}));
    // Another workstation holding the write lock: the run waits, then fails
    // whole, leaving the rows as they were.
    const int waited = db::Engine::busyTimeoutMs();
    db::Engine::setBusyTimeoutMs(50);
    db::DatabasePtr other = db::Database::open(dataDir() + "zendaro.mdb");
    {
        db::Transaction lock(*other);
        EXPECT_ANY_THROW(run());
    }
    db::Engine::setBusyTimeoutMs(waited);
    EXPECT_EQ(row("A", "DEP049"), (Row{7, 0, 0, 7}));
}

TEST_F(DepotRecalc, InventoryMovementsPerDepot) {
    addArticle("A", "000", 0, 0, 0, 4.5);
    depotRow("A", "DEP049", 12.5, 0, 0);
    depotRow("A", "DEP045", -3, 0, 0);
    depotRow("A", "DEP072", 0, 0, 0);
    depotRow("B", "DEP049", 2, 0, 0);   // no article: price 0
    EXPECT_EQ(generateDepotInventory(dataDir(), "05/01/2027"), 3);
    db::RecordsetPtr rs = db::Recordset::open(
        stocks, "select ref_stk, dep_stk, qte_stk, pri_stk, eta_stk, com_stk, dat_stk, tri_stk from strmvtstk"
                " order by id_stk");
    std::vector<QStringList> got;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList r;
        for (int i = 0; i < 8; ++i) r << rs->value(i).toString();
        got.push_back(r);
    }
    const QString c = "INVENTAIRE AU 05/01/2027";
    EXPECT_EQ(got, (std::vector<QStringList>{{"A", "DEP049", "12.5", "4.5", "I", c, "05/01/2027", "20270105"},
                                            {"A", "DEP045", "-3", "4.5", "I", c, "05/01/2027", "20270105"},
                                            {"B", "DEP049", "2", "0", "I", c, "05/01/2027", "20270105"}}));
    EXPECT_EQ(generatedMovementsAt(dataDir(), "05/01/2027"), 3);
}

} // namespace
