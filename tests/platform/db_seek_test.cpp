// Seek on a table recordset stands within the whole index.
#include "platform/db/db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

// Runs one table recordset through a list of seeks on a name index, checking for each hit the row
// found and its neighbour on either side, then repeats the exercise on the primary key with a row
// inserted through the connection between two seeks.
TEST(DbSeek, FindsTheRowAndWalksTheIndexBothWays) {
    QTemporaryDir dir;
    auto d = Database::openOrCreate(dir.filePath("zendaro.mdb"));
    // NOCASE on clt_nom makes bravo and BRAVO equal keys; the index then orders them by rowid, so
    // 000002 comes before 000005.
    d->execute("CREATE TABLE strclient (clt_cod VARCHAR(6) COLLATE NOCASE, clt_nom VARCHAR(20) COLLATE NOCASE, "
               "PRIMARY KEY (clt_cod))");
    d->execute("CREATE INDEX strclient_Nomclient ON strclient (clt_nom)");
    // names in index order: ALPHA(4) bravo(2) BRAVO(5) CHARLIE(1) DELTA(3)
    const char* rows[][2] = {{"000001", "CHARLIE"}, {"000002", "bravo"}, {"000003", "DELTA"}, {"000004", "ALPHA"},
                             {"000005", "BRAVO"}};
    for (auto& r : rows) d->execute("INSERT INTO strclient VALUES (?, ?)", {r[0], r[1]});

    auto rs = Recordset::openTable(d, "strclient");
    // The index is asked for without its table prefix: it was created as strclient_Nomclient.
    rs->setIndex("Nomclient");
    struct Case {
        // An empty previous or next means the step runs off that end of the index, to bof or eof.
        const char* cmp; const char* key; bool match; const char* found; const char* previous; const char* next;
    };
    // For example, BZ sorts between BRAVO and CHARLIE, so ">=" lands on 000001, with 000005 before
    // it and 000003 after.
    const Case cases[] = {
        {"=", "BRAVO", true, "000002", "000004", "000005"},     // first of the equal names, case ignored
        {"=", "ECHO", false, "", "", ""},
        {">=", "BRAVO", true, "000002", "000004", "000005"},
        {">=", "BZ", true, "000001", "000005", "000003"},
        {">", "BRAVO", true, "000001", "000005", "000003"},
        {">", "DELTA", false, "", "", ""},
        {"<=", "BRAVO", true, "000005", "000002", "000001"},    // last of the equal names
        {"<=", "AAA", false, "", "", ""},
        {"<", "CHARLIE", true, "000005", "000002", "000001"},
        {"<", "ZULU", true, "000003", "000001", ""},
        {">=", "A", true, "000004", "", "000002"},
    };
    for (const Case& c : cases) {
        rs->seek(c.cmp, {c.key});
        const std::string what = std::string(c.cmp) + " " + c.key;
        EXPECT_EQ(!rs->noMatch(), c.match) << what;
        if (!c.match) continue;
        EXPECT_EQ(rs->text("clt_cod"), c.found) << what;
        EXPECT_EQ(rs->recordCount(), 5) << what;   // the whole table stays reachable
        rs->movePrevious();
        EXPECT_EQ(rs->bof() ? QString() : rs->text("clt_cod"), c.previous) << what;
        // Seek again, since movePrevious has left the found row: from 000004, moveNext would only
        // return to 000002 instead of reaching 000005.
        rs->seek(c.cmp, {c.key});
        rs->moveNext();
        EXPECT_EQ(rs->eof() ? QString() : rs->text("clt_cod"), c.next) << what;
    }

    // on the key, and a row added after the recordset was read is found too
    rs->setIndex("PrimaryKey");
    rs->seek("=", {"000003"});
    EXPECT_EQ(rs->text("clt_nom"), "DELTA");
    rs->moveNext();
    EXPECT_EQ(rs->text("clt_cod"), "000004");
    d->execute("INSERT INTO strclient VALUES ('000006', 'ECHO')");
    rs->seek(">=", {"000006"});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->text("clt_nom"), "ECHO");
    rs->movePrevious();
    EXPECT_EQ(rs->text("clt_cod"), "000005");
    // An unsupported comparison raises an error rather than just setting noMatch.
    EXPECT_THROW(rs->seek("<>", {"000001"}), RuntimeError);
}
