// Depot transfer notes: numbering, the depot rows a line moves, the give-back
// of a line and of a whole note, each one transaction.
#include "stock_testdata.h"

#include "stock/transfers.h"

#include <array>

using namespace stock;

namespace {

using Row = std::array<double, 4>;   // dep_inv, dep_ent, dep_sor, dep_stk

class Transfers : public stock_test::StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        bontrs = db::Database::open(dataDir() + "bontrs.mdb");
    }
    void TearDown() override {
        bontrs.reset();
        StockFixture::TearDown();
    }
    void depotRow(const QString& ref, const QString& dep, double inv, double ent, double sor, double mini = 0) {
        insert(*zendaro, "strdepot",
               {{"dep_ref", ref}, {"dep_col", "000"}, {"dep_dep", dep}, {"dep_inv", inv}, {"dep_ent", ent},
                {"dep_sor", sor}, {"dep_stk", inv + ent - sor}, {"dep_mini", mini}});
    }
    std::optional<Row> row(const QString& ref, const QString& dep, const QString& col = "000") {
        db::RecordsetPtr rs = db::Recordset::open(
            zendaro, "select dep_inv, dep_ent, dep_sor, dep_stk from strdepot where dep_ref = ? and dep_col = ?"
                     " and dep_dep = ?",
            {ref, col, dep});
        if (rs->eof()) return std::nullopt;
        return Row{rs->value(0).toDouble(), rs->value(1).toDouble(), rs->value(2).toDouble(),
                   rs->value(3).toDouble()};
    }
    QString note(const QString& number, const QString& from = kDepot49, const QString& to = kDepot45,
                 const QString& uti = "49") {
        data::DocumentHeader h;
        h.number = number;
        h.customer = to;
        h.departureDepot = from;
        h.arrivalDepot = to;
        h.date = QDate(2026, 3, 1);
        return addTransferNote(dataDir(), h, uti).number;
    }
    LineStore line(const QString& number, const QString& lg, const QString& art, double q,
                   const QString& col = "000") {
        return storeTransferLine(dataDir(), {number, lg, art, col, "lib", "", q});
    }
    int rowsOf(const QString& table, const QString& number) {
        return bontrs->scalar("select count(*) from " + table + " where fac_no = ?", {number}).toInt();
    }
    db::DatabasePtr bontrs;
};

TEST_F(Transfers, DefaultsOfANewNoteByDepot) {
    struct Case {
        QString uti, departure, arrival, customer;
    };
    for (const Case& c : {Case{"49", "DEP049", "DEP072", "DEP072"}, Case{"72", "DEP072", "DEP049", "DEP049"},
                          Case{"45", "DEP045", "DEP049", "DEP049"}, Case{"AT", "", "DEP049", "DEP049"}}) {
        const TransferDefaults d = transferDefaults(c.uti);
        EXPECT_EQ(d.departure, c.departure) << c.uti.toStdString();
        EXPECT_EQ(d.arrival, c.arrival) << c.uti.toStdString();
        EXPECT_EQ(d.customer, c.customer) << c.uti.toStdString();
    }
}

TEST_F(Transfers, NumbersBySeriesTakenInsideTheWrite) {
    EXPECT_EQ(proposeTransferNumber(*bontrs, "45"), "000001");   // an empty file starts at 1
    EXPECT_EQ(note("000001"), "000001");
    EXPECT_EQ(rowsOf("strfaclig", "000001"), 1);                    // with its line "000"
    EXPECT_EQ(bontrs->scalar("select fac_cpt from strfacent where fac_no = '000001'").toString(), "N");
    EXPECT_EQ(bontrs->scalar("select fac_depd from strfacent where fac_no = '000001'").toString(), "DEP049");
    EXPECT_EQ(note("720010", kDepot72, kDepot49, "72"), "720010");
    EXPECT_EQ(proposeTransferNumber(*bontrs, "49"), "000002");    // below 450000
    EXPECT_EQ(proposeTransferNumber(*bontrs, "45"), "720011");    // after the highest of the file
    // Two workstations proposed the same number: the second one saved gets
    // the next free number instead of a refusal.
    EXPECT_EQ(note("000002"), "000002");
    EXPECT_EQ(note("000002"), "000003");
    // The "49" series ends below 450000: a full series is told, nothing written.
    EXPECT_EQ(note("449999"), "449999");
    EXPECT_EQ(proposeTransferNumber(*bontrs, "49"), std::nullopt);
    data::DocumentHeader h;
    h.number = "450000";
    EXPECT_EQ(addTransferNote(dataDir(), h, "49").status, NoteSave::SeriesFull);
    EXPECT_EQ(rowsOf("strfacent", "450000"), 0);
}

// The note's list shows line 005 (A, 5); another workstation deletes it and
// stores B under the same free number. Deleting the line the list shows
// leaves B's line and its depot rows alone.
TEST_F(Transfers, ADeletionTakesOnlyTheLineTheListShows) {
    const QString n = note("000001");
    ASSERT_EQ(line(n, "005", "A", 5), LineStore::Stored);
    const ShownTransferLine shown{"A", "000", 5};
    ASSERT_EQ(deleteTransferLine(dataDir(), n, "005"), NoteDeletion::Deleted);   // the other workstation
    ASSERT_EQ(nextTransferLine(*bontrs, n), "005");
    ASSERT_EQ(line(n, "005", "B", 2), LineStore::Stored);
    EXPECT_EQ(deleteTransferLine(dataDir(), n, "005", shown), NoteDeletion::NotFound);
    EXPECT_EQ(bontrs->scalar("select fac_art from strfaclig where fac_no = ? and fac_lg = '005'", {n}).toString(), "B");
    EXPECT_EQ(row("B", "DEP049"), (Row{0, 0, 2, -2}));
    EXPECT_EQ(row("B", "DEP045"), (Row{0, 2, 0, 2}));
    EXPECT_EQ(deleteTransferLine(dataDir(), n, "005", ShownTransferLine{"b", "000", 2}), NoteDeletion::Deleted);
    EXPECT_EQ(row("B", "DEP049"), (Row{0, 0, 0, 0}));
}

// A note written without its departure depot moves no stock: its lines are
// refused, and no depot row of an empty code is made.
TEST_F(Transfers, ANoteWithoutADepotMovesNothing) {
    const QString n = note("000001", QString(), kDepot49, "AT");
    ASSERT_EQ(n, "000001");
    EXPECT_EQ(line(n, "005", "A", 5), LineStore::DepotMissing);
    EXPECT_EQ(rowsOf("strfaclig", n), 1);   // its line "000" alone
    EXPECT_EQ(zendaro->scalar("select count(*) from strdepot").toInt(), 0);
    EXPECT_FALSE(missingDepotText("", "DEP049").isEmpty());
    EXPECT_FALSE(missingDepotText("DEP049", " ").isEmpty());
    EXPECT_TRUE(missingDepotText("DEP049", "DEP045").isEmpty());
}

TEST_F(Transfers, ALineMovesBothDepotRowsAndItsDeletionGivesBack) {
    depotRow("A", "DEP049", 10, 0, 0);
    depotRow("A", "DEP045", 0, 2, 0);
    const QString n = note("000001");
    EXPECT_EQ(line(n, "005", "a", 5), LineStore::Stored);   // typed in lower case
    EXPECT_EQ(row("A", "DEP049"), (Row{10, 0, 5, 5}));
    EXPECT_EQ(row("A", "DEP045"), (Row{0, 7, 0, 7}));
    EXPECT_EQ(line(n, "010", "B", 2.5), LineStore::Stored);  // missing rows created
    EXPECT_EQ(row("B", "DEP049"), (Row{0, 0, 2.5, -2.5}));
    EXPECT_EQ(row("B", "DEP045"), (Row{0, 2.5, 0, 2.5}));
    EXPECT_EQ(line(n, "005", "A", 1), LineStore::LineExists);   // nothing moved
    EXPECT_EQ(row("A", "DEP049"), (Row{10, 0, 5, 5}));
    EXPECT_EQ(line("000099", "005", "A", 1), LineStore::NoteMissing);
    // Text lines move no stock.
    EXPECT_EQ(line(n, "015", "TX", 3), LineStore::Stored);
    EXPECT_EQ(line(n, "020", "C", 3, "TXT"), LineStore::Stored);
    EXPECT_FALSE(row("TX", "DEP049"));
    EXPECT_FALSE(row("C", "DEP049", "TXT"));
    EXPECT_EQ(nextTransferLine(*bontrs, n), "025");

    EXPECT_EQ(deleteTransferLine(dataDir(), n, "005"), NoteDeletion::Deleted);
    EXPECT_EQ(row("A", "DEP049"), (Row{10, 0, 0, 10}));
    EXPECT_EQ(row("A", "DEP045"), (Row{0, 2, 0, 2}));
    EXPECT_EQ(deleteTransferLine(dataDir(), n, "005"), NoteDeletion::NotFound);
    EXPECT_EQ(deleteTransferLine(dataDir(), n, "015"), NoteDeletion::Deleted);

    // A line of quantity 0: deleting it alone writes its depot rows back,
    // a missing one made with zero counters; deleting the note leaves them alone.
    EXPECT_EQ(line(n, "030", "Z", 0), LineStore::Stored);
    EXPECT_EQ(line(n, "035", "Y", 0), LineStore::Stored);
    auto z = db::Database::open(dataDir() + "zendaro.mdb");
    z->execute("delete from strdepot where dep_ref in ('Z', 'Y')");
    EXPECT_EQ(deleteTransferLine(dataDir(), n, "030"), NoteDeletion::Deleted);
    EXPECT_EQ(row("Z", "DEP049"), (Row{0, 0, 0, 0}));
    EXPECT_EQ(row("Z", "DEP045"), (Row{0, 0, 0, 0}));
    EXPECT_EQ(deleteTransferNote(dataDir(), n), NoteDeletion::Deleted);
    EXPECT_FALSE(row("Y", "DEP049"));
}

TEST_F(Transfers, AGiveBackUsesTheKeyTheLineWasMovedUnder) {
    addArticle("A", "000", 0, 0, 0, 0.0, {{"ref_stk", "S"}, {"col_stk", "001"}});
    addArticle("E", "000", 0, 0, 0, 0.0, {{"ref_stk", ""}, {"col_stk", "009"}});
    const QString n = note("000001");
    line(n, "005", "A", 4);
    line(n, "010", "E", 1);   // an empty stock reference is no stock reference
    EXPECT_EQ(row("S", "DEP049", "001"), (Row{0, 0, 4, -4}));
    EXPECT_EQ(row("E", "DEP045"), (Row{0, 1, 0, 1}));
    EXPECT_EQ(bontrs->scalar("select fac_refstk from strfaclig where fac_no = ? and fac_lg = '005'", {n}), "S");
    // The article's stock now lies elsewhere: the give-back still reaches S.
    zendaro->execute("update strarticle set ref_stk = 'T', col_stk = '000' where ref_art = 'A'");
    EXPECT_EQ(deleteTransferNote(dataDir(), n), NoteDeletion::Deleted);
    EXPECT_EQ(row("S", "DEP049", "001"), (Row{0, 0, 0, 0}));
    EXPECT_EQ(row("S", "DEP045", "001"), (Row{0, 0, 0, 0}));
    EXPECT_FALSE(row("T", "DEP049"));
    EXPECT_EQ(row("E", "DEP045"), (Row{0, 0, 0, 0}));
    EXPECT_EQ(rowsOf("strfaclig", n), 0);
    EXPECT_EQ(rowsOf("strfacent", n), 0);
}

TEST_F(Transfers, ADeletionFailingHalfWayChangesNothing) {
    depotRow("A", "DEP049", 10, 0, 0);
    const QString n = note("000001");
    line(n, "005", "A", 5);
    line(n, "010", "A", 1);
    // The header cannot be removed: the lines, their give-back and the line
    // "000" removed before it are rolled back with it.
    bontrs->execute("create trigger keep before delete on strfacent begin select raise(abort, 'kept'); end");
    EXPECT_ANY_THROW(deleteTransferNote(dataDir(), n));
    EXPECT_EQ(rowsOf("strfaclig", n), 3);
    EXPECT_EQ(rowsOf("strfacent", n), 1);
    EXPECT_EQ(row("A", "DEP049"), (Row{10, 0, 6, 4}));
    EXPECT_EQ(row("A", "DEP045"), (Row{0, 6, 0, 6}));
    bontrs->execute("drop trigger keep");
    // A transferred note is refused whole.
    bontrs->execute("update strfacent set fac_cpt = 'T' where fac_no = ?", {n});
    EXPECT_EQ(deleteTransferNote(dataDir(), n), NoteDeletion::Transferred);
    EXPECT_EQ(deleteTransferLine(dataDir(), n, "005"), NoteDeletion::Transferred);
    EXPECT_EQ(line(n, "015", "A", 1), LineStore::NoteTransferred);
    EXPECT_EQ(row("A", "DEP049"), (Row{10, 0, 6, 4}));
}

TEST_F(Transfers, TwoWorkstationsTransferringTheSameArticle) {
    depotRow("A", "DEP049", 10, 0, 0, 3);
    // Each workstation proposed line "005" of the same note: the second is
    // refused and moves nothing; another note of the other workstation adds
    // to the rows as the file holds them.
    const QString n1 = note("000001");
    const QString n2 = note("000001", kDepot49, kDepot72);
    ASSERT_EQ(n2, "000002");
    const QString proposed = nextTransferLine(*bontrs, n1);
    EXPECT_EQ(line(n1, proposed, "A", 4), LineStore::Stored);
    EXPECT_EQ(line(n1, proposed, "A", 4), LineStore::LineExists);
    EXPECT_EQ(line(n2, "005", "A", 3), LineStore::Stored);
    EXPECT_EQ(row("A", "DEP049"), (Row{10, 0, 7, 3}));
    EXPECT_EQ(row("A", "DEP045"), (Row{0, 4, 0, 4}));
    EXPECT_EQ(row("A", "DEP072"), (Row{0, 3, 0, 3}));
    EXPECT_EQ(zendaro->scalar("select dep_mini from strdepot where dep_dep = 'DEP049'").toDouble(), 3.0);
}

} // namespace
