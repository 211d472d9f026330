/*
 * Runs the document queries against a database file built afresh for each test in a temporary
 * folder. The fixture stores two notes through the record's own writers, so header and line rows
 * are in place before a query is asked. The tests then read, delete or change rows by document
 * number, and some add headers or lines of their own to reach a further case. The expected counts
 * and bounds follow from the rows written in SetUp, so a change there moves them.
 */
#include "data/catalogue.h"
#include "data/document_jobs.h"
#include "data/document_queries.h"
#include "data/documents.h"
#include "platform/db/db.h"

#include <QTemporaryDir>
#include <tuple>
#include <gtest/gtest.h>

namespace {

// Two transfer notes written through the record's writer: the queries must
// tell the one asked for from its neighbour, and a seed header "000" from a
// header.
class DocumentQueries : public ::testing::Test {
protected:
    // Creating the folder lays down the tables the notes go into, so it comes before the open. The
    // path ends in a slash because the file name is appended as it is.
    void SetUp() override {
        folder_ = dir_.path() + "/data/";
        data::createOrUpdateDataFolder(folder_);
        db_ = db::Database::open(folder_ + "bontrs.mdb");
        note("000120", "T", "DEP001", "DEP002", {"005", "010", "020"});
        note("000121", "N", "DEP003", "DEP004", {"005"});
    }
    void note(const QString& no, const QString& mark, const QString& from, const QString& to, const QStringList& lines) {
        data::DocumentHeader h;
        h.number = no;
        h.mark = mark;
        h.departureDepot = from;
        h.arrivalDepot = to;
        data::writeDocumentHeader(*db_, h);
        // Each note also gets the seed line "000", so 000120 holds four line rows and 000121 two.
        for (const QString& lg : QStringList{"000"} + lines) {
            data::DocumentLine l;
            l.number = no;
            l.line = lg;
            data::writeDocumentLine(*db_, l);
        }
    }
    // Members are destroyed in reverse order: db_ lets go of the file before dir_ removes the
    // folder.
    QTemporaryDir dir_;
    QString folder_;
    db::DatabasePtr db_;
};

TEST_F(DocumentQueries, NumbersLinesAndMarksOfOneDocument) {
    EXPECT_EQ(data::highestDocumentNumber(*db_), "000121");
    // The second argument is a bound left out of the search: below 000121 the highest is 000120,
    // and below 000120 nothing is left, which gives an empty text.
    EXPECT_EQ(data::highestDocumentNumber(*db_, "000121"), "000120");
    EXPECT_EQ(data::highestDocumentNumber(*db_, "000120"), "");
    EXPECT_TRUE(data::documentExists(*db_, "000121"));
    EXPECT_FALSE(data::documentExists(*db_, "000122"));
    EXPECT_EQ(data::highestLineNumber(*db_, "000120"), 20);
    EXPECT_EQ(data::highestLineNumber(*db_, "000122"), 0);
    EXPECT_TRUE(data::documentHasLine(*db_, "000121", "005"));
    EXPECT_FALSE(data::documentHasLine(*db_, "000121", "010"));
    // The bound itself counts here: 000121 is the last note and still answers true.
    EXPECT_TRUE(data::hasDocumentFrom(*db_, "000121"));
    EXPECT_FALSE(data::hasDocumentFrom(*db_, "000122"));

    const std::optional<data::HeaderMarks> m = data::headerMarks(*db_, "000120");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->mark, "T");
    EXPECT_EQ(m->departureDepot, "DEP001");
    EXPECT_EQ(m->arrivalDepot, "DEP002");
    EXPECT_FALSE(data::headerMarks(*db_, "000122").has_value());
    // The seed lines are counted: 4 + 2 = 6.
    EXPECT_EQ(data::documentLineCount(*db_), 6);
    EXPECT_TRUE(data::hasDocumentLines(*db_));
}

TEST_F(DocumentQueries, DeletesOnlyTheDocumentAskedFor) {
    data::deleteDocumentLine(*db_, "000120", "010");
    EXPECT_FALSE(data::documentHasLine(*db_, "000120", "010"));
    EXPECT_TRUE(data::documentHasLine(*db_, "000120", "020"));
    data::deleteDocumentRows(*db_, "000120");
    EXPECT_FALSE(data::documentExists(*db_, "000120"));
    EXPECT_EQ(data::highestLineNumber(*db_, "000120"), 0);
    EXPECT_TRUE(data::documentExists(*db_, "000121"));
    // What remains is 000121 with its lines "000" and "005".
    EXPECT_EQ(data::documentLineCount(*db_), 2);
}

TEST_F(DocumentQueries, RangeWalkKeepsToTheCustomerAskedFor) {
    data::DocumentHeader h;
    h.number = "000125";
    h.customer = "C2";
    data::writeDocumentHeader(*db_, h);
    // A null customer accepts any document. "C2" passes over 000121, which was written without a
    // customer. The From form includes its bound, the After form starts beyond it.
    EXPECT_EQ(data::firstDocumentFrom(*db_, "000121", QString()), "000121");
    EXPECT_EQ(data::firstDocumentFrom(*db_, "000121", "C2"), "000125");
    EXPECT_EQ(data::firstDocumentAfter(*db_, "000121", QString()), "000125");
    EXPECT_FALSE(data::firstDocumentAfter(*db_, "000125", QString()).has_value());
    EXPECT_FALSE(data::firstDocumentFrom(*db_, "000120", "C9").has_value());
}

TEST_F(DocumentQueries, TransferDepotsFromTheHeaderElseFromTheFirstLineThatHasThem) {
    EXPECT_EQ(data::transferNoteDepots(db_, "000120"), std::make_pair(QString("DEP001"), QString("DEP002")));
    data::DocumentHeader h;
    h.number = "000130";
    data::writeDocumentHeader(*db_, h);
    // The header of 000130 names no depots, so the lines are searched: "000" and "005" are empty,
    // "010" gives D7 and D8, and the later pair on "020" must not win.
    for (const auto& [lg, from, to] : {std::tuple{"000", "", ""}, std::tuple{"005", "", ""}, std::tuple{"010", "D7", "D8"},
                                       std::tuple{"020", "D5", "D6"}}) {
        data::DocumentLine l;
        l.number = "000130";
        l.line = lg;
        l.sendingDepot = from;
        l.receivingDepot = to;
        data::writeDocumentLine(*db_, l);
    }
    EXPECT_EQ(data::transferNoteDepots(db_, "000130"), std::make_pair(QString("D7"), QString("D8")));
    EXPECT_EQ(data::transferNoteDepots(db_, "000999"), std::make_pair(QString(), QString()));
}

TEST_F(DocumentQueries, MarkChangesOnlyFromTheMarkExpected) {
    // The new mark comes before the expected one, and the result is the number of headers changed:
    // the mark is "N", not "R", so nothing is written.
    EXPECT_EQ(data::setHeaderMarkFrom(*db_, "000121", "T", "R"), 0);
    EXPECT_EQ(data::headerMark(*db_, "000121").toString(), "N");
    EXPECT_EQ(data::setHeaderMarkFrom(*db_, "000121", "T", "N"), 1);
    EXPECT_EQ(data::headerFieldText(*db_, "000121", "fac_cpt"), "T");
    EXPECT_EQ(data::headerMark(*db_, "000120").toString(), "T");
    EXPECT_FALSE(data::headerFieldText(*db_, "000122", "fac_cpt").has_value());
}

} // namespace
