// Rules of the document header without a window: due dates, number series,
// the fill-in from a customer card, the header write with its line "000",
// the rewrite of the lines, the vehicle file, two workstations numbering at
// once, the customer's balance and the footer checks.
#include "documents/core/doc_header.h"
#include "data/textforms.h"
#include "platform/vb/vb.h"
#include "support/fixture.h"

#include <set>
#include <tuple>
#include <thread>

using namespace documents;

// ---------------------------------------------------------------- due date

struct DueCase {
    // The printed form dd/mm/yyyy goes in and comes out, so the expected texts below compare
    // character by character.
    const char* date;
    // a, b and c fill TermRule in this order. The rows show their effect: a = 1 moves to the end
    // of the month, b adds a span, c puts the result on a fixed day of a month.
    int a, b, c;
    // Expected result for the first argument false; the next member holds the one for true. The
    // two differ only where the rules take their steps in another order or pick another month.
    const char* standard;
    const char* gv;
};

// The rules part over the order of steps. 15/04/2023 with a = 1, b = 1: the standard rule adds the
// month first (15/05) and then goes to the month's end, 31/05; GV goes to the month's end first
// (30/04) and then adds the month, 30/05. In the same way 10/01/2023 with b = 9, a span of 45
// days, gives 24/02 and so 28/02, against 31/01 plus 45 days, 17/03.
TEST(DueDate, WorkedValuesOfBothRules) {
    // Two rows fix the handling of c alone: from 05/03/2023 with c = 10 the standard rule takes
    // the 10th still ahead in March, while GV goes on to 10/04. From 15/12/2023 the 10th has
    // passed, so both land on 10/01/2024.
    const DueCase cases[] = {
        {"31/01/2023", 0, 1, 0, "28/02/2023", "28/02/2023"},
        {"31/08/2023", 0, 1, 0, "30/09/2023", "30/09/2023"},
        {"15/12/2023", 0, 2, 0, "15/02/2024", "15/02/2024"},
        {"20/01/2023", 0, 9, 0, "06/03/2023", "06/03/2023"},
        {"20/02/2024", 0, 8, 0, "01/03/2024", "01/03/2024"},
        {"15/04/2023", 1, 1, 0, "31/05/2023", "30/05/2023"},
        {"10/01/2023", 1, 9, 0, "28/02/2023", "17/03/2023"},
        {"05/03/2023", 1, 0, 10, "10/04/2023", "10/04/2023"},
        {"05/03/2023", 0, 0, 10, "10/03/2023", "10/04/2023"},
        {"10/06/2023", 0, 0, 0, "10/06/2023", "10/06/2023"},
        // further edges
        {"31/01/2024", 0, 1, 0, "29/02/2024", "29/02/2024"},
        {"31/03/2023", 0, 1, 0, "30/04/2023", "30/04/2023"},
        {"15/12/2023", 0, 0, 10, "10/01/2024", "10/01/2024"},
        {"15/06/2023", 1, 12, 5, "05/07/2023", "05/07/2023"},   // b = 12 adds nothing
        {"31/01/2100", 0, 1, 0, "28/02/2100", "28/02/2100"},    // 2100 is not a leap year
        {"31/01/2000", 0, 1, 0, "29/02/2000", "29/02/2000"},
        {"15/01/2023", 0, 1, 31, "28/02/2023", "28/02/2023"},   // a fixed day past the month's end
        {"25/12/2023", 0, 8, 0, "04/01/2024", "04/01/2024"},
        {"10/03/2023", 0, -2, 0, "10/03/2023", "10/03/2023"},   // a negative term adds nothing
    };
    // Each row runs through both rules. EXPECT_EQ does not stop the test, so the date and term are
    // streamed out to tell which row failed.
    for (const DueCase& c : cases) {
        const TermRule t{c.a, c.b, c.c};
        EXPECT_EQ(dueDate(false, "02", c.date, t), c.standard) << c.date << " " << c.a << c.b << c.c;
        EXPECT_EQ(dueDate(true, "02", c.date, t), c.gv) << "GV " << c.date << " " << c.a << c.b << c.c;
    }
}

// With no TermRule the date comes back as it was typed, except for code "11" under GV, which works
// from the day alone: the 15th gives the 20th of the same month, the 16th gives the 5th of the
// next one, across the year's end if need be.
TEST(DueDate, GvCodeElevenAndMissingTermsOrDates) {
    EXPECT_EQ(dueDate(true, "11", "15/03/2023", std::nullopt), "20/03/2023");
    EXPECT_EQ(dueDate(true, "11", "16/12/2023", std::nullopt), "05/01/2024");
    // Outside GV "11" is an ordinary code.
    EXPECT_EQ(dueDate(false, "11", "16/12/2023", std::nullopt), "16/12/2023");
    EXPECT_EQ(dueDate(false, "99", "16/12/2023", std::nullopt), "16/12/2023");
    // A date that cannot be read is returned as it stands, whether it is the empty mask or a day
    // that does not exist. The term given here would otherwise have moved it.
    EXPECT_EQ(dueDate(false, "02", "__/__/____", TermRule{1, 1, 0}), "__/__/____");
    EXPECT_EQ(dueDate(false, "02", "31/02/2023", TermRule{1, 1, 0}), "31/02/2023");
    // 1900 divides by 100 but not by 400, so its February has 28 days.
    EXPECT_EQ(monthLength(2, 1900), 28);
    EXPECT_EQ(monthLength(2, 2024), 29);
}

// ---------------------------------------------------------------- number series

TEST(NumberSeries, ClausesByEditionDepotAndWorkstation) {
    // The clause is compared as text, spaces included, because it is appended as it is to a
    // select. An empty clause means the series takes in the whole table.
    struct Case {
        // uti and vqd go into the second and third fields of Context. The VK rows vary only the
        // first and the IR rows only the second; the XA row with both filled in shows that neither
        // changes its invoice clause.
        const char *edition, *uti, *vqd;
        Kind kind;
        const char* clause;
    } cases[] = {
        {"VK", "49", "", Kind::FAC, " where fac_no < '450000' or (fac_no > '490000' and fac_no < '720000')"},
        {"VK", "45", "", Kind::BLV, " where fac_no >= '450000' and fac_no < '720000'"},
        {"VK", "72", "", Kind::DEV, " where fac_no >= '720000'"},
        {"VK", "10", "", Kind::FAC, ""},
        {"IR", "", "WQ", Kind::DEV, " where fac_no < '110000'"},
        {"IR", "", "WQ", Kind::CDE, " where fac_no < '210000'"},
        {"IR", "", "FL", Kind::DEV, " where fac_no < '120000'"},
        {"IR", "", "FL", Kind::CDE, ""},
        {"IR", "", "TS", Kind::DEV, ""},
        {"GV", "", "", Kind::FAC, " where fac_no < '500000'"},
        {"GV", "", "", Kind::DEV, ""},
        {"XA", "49", "WQ", Kind::FAC, " where fac_no < '500000'"},
        {"XA", "", "", Kind::DEV, ""},
    };
    // Context is built without its fourth field here, so these rows cover the series of the data
    // folder; the local blocks have their own test further down.
    for (const Case& c : cases)
        EXPECT_EQ(seriesClause(Context{c.edition, c.uti, c.vqd}, c.kind), c.clause) << c.edition << c.uti << c.vqd;
}

// Numbers are text of six digits padded with zeros, which is what lets the clauses above compare
// them with < and >. A short "99" is therefore padded again to "000100".
TEST(NumberSeries, NextNumbers) {
    EXPECT_EQ(numberAfter(""), "000001");
    EXPECT_EQ(numberAfter("000099"), "000100");
    EXPECT_EQ(numberAfter("99"), "000100");
    EXPECT_EQ(numberAfter("999998"), "999999");
    // There is no seventh digit to go to: after 999999 the result is empty, and a caller must test
    // it before use.
    EXPECT_FALSE(numberAfter("999999").has_value());
}

// ---------------------------------------------------------------- with a data folder

namespace {

// Gives the tests their own handles on the two databases. saveHeader gets only the folder and the
// file name through SaveRequest, so the tests check what it stored by reading the tables back.
class HeaderRules : public testing_support::AppFixture {
protected:
    // The base class comes first: the databases are opened in dataDir() only once the fixture has
    // been set up.
    void SetUp() override {
        AppFixture::SetUp();
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
        vente_ = db::Database::open(dataDir() + "vente.mdb");
    }
    // Writes a bare header with no line at all, not even line "000". Tests that count or read
    // lines rely on this, and the name 'X' shows later whether a save touched the row.
    void insertHeader(const QString& no, const QString& cde = "000001") {
        vente_->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_rem) values (?, 'ENT', ?, 'X', 0)",
                        {no, cde});
    }
    // A complete card for customer 000001. Txtdatf repeats Mskfdat as yyyymmdd and the two must be
    // kept in step by hand here. The registration is filled in, so a test that wants no vehicle
    // has to clear it.
    HeaderCard card(const QString& no = QString()) {
        HeaderCard c;
        c.Txtno = no;
        c.Txtcde = "000001";
        c.Txtnom = "DUPONT";
        c.Mskfdat = "04/05/2026";
        c.Txtdatf = "20260504";
        c.Txtliv1 = "12 RUE DES LILAS";
        c.txtimm = "AB123CD";
        c.txtmarque = "RENAULT";
        return c;
    }
    // Leaves out the row image, the answer about adding the vehicle and the sister dealer; a test
    // that depends on one of them sets it on the result. A Change needs the image of the header as
    // it was read.
    SaveRequest request(SaveMode mode, const QString& edition = "XA", Kind k = Kind::FAC) {
        SaveRequest r;
        r.dataFolder = dataDir();
        r.documentFile = "vente.mdb";
        r.ctx = Context{edition, "", ""};
        r.kind = k;
        r.mode = mode;
        // Only a new document other than a BLV takes its number at the moment of saving. A BLV
        // keeps the number on its card, so it can find that number already taken.
        r.renumber = mode == SaveMode::Add && k != Kind::BLV;
        // Follows the edition's profile, so the vehicle test gets the other behaviour just by
        // passing "OZ" in place of "XA".
        r.vehicleBlockInUse = facgesProfile(edition).vehicleBlockWritesDelivery;
        return r;
    }
    // A column name cannot be a bound parameter, so f is joined into the statement while the
    // number is bound. Pass only literal column names.
    QVariant field(const QString& no, const QString& f) {
        return vente_->scalar("select " + f + " from strfacent where fac_no = ?", {no});
    }
    db::DatabasePtr zen_, vente_;
};

} // namespace

TEST_F(HeaderRules, AddTakesTheNextNumberOfTheSeriesAndWritesLine000) {
    // The number on the card is deliberately far from the expected one, to show that it plays no
    // part when renumber is set.
    HeaderCard c = card("123456");
    SaveOutcome out = saveHeader(c, request(SaveMode::Add));
    EXPECT_EQ(out.status, SaveStatus::Saved);
    EXPECT_EQ(out.number, "000001");   // an empty file starts at 000001
    // The number taken is written back into the caller's card, as well as being returned in the
    // outcome.
    EXPECT_EQ(c.Txtno, "000001");
    EXPECT_EQ(field("000001", "fac_lg").toString(), "ENT");
    EXPECT_EQ(field("000001", "fac_sai").toString(), "EUR");
    EXPECT_EQ(field("000001", "fac_cpt").toString(), "N");
    EXPECT_EQ(field("000001", "fac_eur").toDouble(), 655957);
    // Line "000" is created together with the header and carries the date in its sortable form,
    // the one held in Txtdatf.
    EXPECT_EQ(vente_->scalar("select fac_dat from strfaclig where fac_no = '000001' and fac_lg = '000'").toString(),
              "20260504");
    // The number after the greatest of the series, whatever the box showed.
    insertHeader("000041");
    // Both 000001 and 000041 are stored now. The free numbers between them are not filled: the
    // greatest one counts, so 000042 follows even though the card shows 000002.
    c = card("000002");
    out = saveHeader(c, request(SaveMode::Add));
    EXPECT_EQ(out.number, "000042");
}

TEST_F(HeaderRules, SeriesOfTheMultiDepotEdition) {
    // Empty series start at their own first number, never in another depot's.
    struct First {
        const char* depot;
        const char* number;
    } firsts[] = {{"49", "000001"}, {"45", "450001"}, {"72", "720001"}, {"", "000001"}};
    // For an empty series lastOfSeries gives the number just before the first one, so that
    // numberAfter can treat both situations alike: 450000 leads to 450001 for depot 45.
    for (const First& f : firsts)
        EXPECT_EQ(*numberAfter(lastOfSeries(*vente_, Context{"VK", f.depot, ""}, Kind::FAC)), f.number) << f.depot;
    // Outside VK the depot code has no effect, and an empty table gives an empty text, from which
    // numberAfter makes 000001.
    EXPECT_EQ(lastOfSeries(*vente_, Context{"XA", "45", ""}, Kind::FAC), "");
    // The numbers sit on both sides of the borders at 450000, 490000 and 720000, so a clause with
    // a wrong border would pick another maximum.
    for (const char* no : {"000100", "449999", "450010", "490005", "495000", "720001"}) insertHeader(no);
    // Works with highestNumber and the clause directly, leaving out the start value of an empty
    // series; the headers inserted above give every series asked for here at least one number.
    auto next = [&](const char* depot) {
        return *numberAfter(highestNumber(*vente_, seriesClause(Context{"VK", depot, ""}, Kind::FAC)));
    };
    // Depot 49 owns two ranges, below 450000 and from 490000 to 720000. Its numbers here are
    // 000100, 449999, 490005 and 495000, so the greatest is 495000.
    EXPECT_EQ(next("49"), "495001");
    EXPECT_EQ(next("45"), "495001");   // the series overlap above 490000
    EXPECT_EQ(next("72"), "720002");
    // The GV invoice series ends below 500000, which leaves 720001 out and makes 495000 the
    // greatest.
    EXPECT_EQ(*numberAfter(highestNumber(*vente_, seriesClause(Context{"GV", "", ""}, Kind::FAC))), "495001");
}

// XA's local invoices: a block of 50 000 numbers per workstation code above
// the data folder's series, each full at its own end.
TEST_F(HeaderRules, LocalInvoicesOfEachWorkstationInTheirOwnBlock) {
    // A block starts at 500000 plus 50 000 times the workstation code: code 2 begins after 600000,
    // so its first number is 600001. An empty code and the code "WQ" both use the first block.
    struct Case {
        const char* edition;
        bool local;
        const char* vqd;
        const char* highest;   // "" = an empty series
        const char* next;      // "" = full
    } cases[] = {
        {"XA", false, "", "", "000001"},
        {"XA", false, "", "499998", "499999"},
        {"XA", false, "", "499999", ""},
        {"XA", true, "", "", "500001"},
        {"XA", true, "1", "", "550001"},
        {"XA", true, "2", "550007", "600001"},   // another workstation's number is not in its series
        {"XA", true, "1", "550007", "550008"},
        {"XA", true, "0", "549999", ""},
        {"XA", true, "9", "999998", "999999"},
        {"XA", true, "9", "999999", ""},
        {"XA", true, "WQ", "000040", "500001"},   // an older marker below the blocks is passed over
        {"GV", false, "", "499999", ""},
        {"GV", false, "", "000010", "000011"},
        {"GV", true, "", "", "500001"},         // a new local file starts above the data folder's invoices
        {"GV", true, "", "500007", "500008"},
    };
    // The table is emptied for each row, so that the series holds either the one number of that
    // row or nothing.
    for (const Case& c : cases) {
        vente_->execute("delete from strfacent");
        // Tests the first character: an empty text stands for an empty series and inserts no
        // header.
        if (*c.highest) insertHeader(c.highest);
        const Context ctx{c.edition, "", c.vqd, c.local};
        // A full series gives no value, which becomes the empty text that the table uses for
        // "full". Code 0 with 549999 is such a case: 550000 is not handed out, since it borders on
        // the block of code 1.
        const std::optional<QString> n = nextOfSeries(*vente_, ctx, Kind::FAC);
        EXPECT_EQ(n.value_or(QString()), QString(c.next)) << c.edition << c.local << c.vqd << c.highest;
    }
    // Both bounds are exclusive. For code 3, 500000 + 3 x 50 000 = 650000, so its numbers run from
    // 650001 to 699999.
    EXPECT_EQ(localInvoiceBlock("3").after, "650000");
    EXPECT_EQ(localInvoiceBlock("3").below, "700000");
    // The last block has no upper bound: the next border would be 1000000, which six characters
    // cannot hold, and numberAfter already stops at 999999.
    EXPECT_EQ(localInvoiceBlock("9").below, "");
}

TEST_F(HeaderRules, TheHeaderStoodOnAfterTheDepotTotals) {
    EXPECT_EQ(headerAtOrAfter(*vente_, "000005"), "");   // an empty file
    // Inserted out of order, so the answers have to come from the order of the numbers and not
    // from the order of the rows.
    for (const char* no : {"000007", "000003", "450001"}) insertHeader(no);
    const struct {
        const char* number;
        const char* stoodOn;
    } cases[] = {
        {"000003", "000003"},   // the saved document itself
        {"000005", "000007"},   // deleted meanwhile: the next one
        {"449999", "450001"},
        {"450002", "450001"},   // nothing after it: the last one
    };
    for (const auto& c : cases) EXPECT_EQ(headerAtOrAfter(*vente_, c.number), c.stoodOn) << c.number;
}

TEST_F(HeaderRules, ADeliveryNoteWhoseNumberWasTakenMeanwhileWritesNothing) {
    // Plays the other workstation: the number on the card is stored by someone else before this
    // save begins.
    insertHeader("000007");
    HeaderCard c = card("000007");
    const SaveOutcome out = saveHeader(c, request(SaveMode::Add, "XA", Kind::BLV));
    // A taken number is reported as a status and not thrown, and neither the stored header nor the
    // card changes. The line count of 0 shows that line "000" was not left behind without its own
    // header.
    EXPECT_EQ(out.status, SaveStatus::NumberUsed);
    EXPECT_EQ(field("000007", "fac_nom").toString(), "X");
    EXPECT_EQ(vente_->scalar("select count(*) from strfaclig").toInt(), 0);
    EXPECT_EQ(c.Txtnom, "DUPONT");
}

// Reading the greatest number and inserting the next one must act as one step. If two saves could
// read the same maximum, both would go for the same number and the counts below would fall short
// of 30.
TEST_F(HeaderRules, TwoWorkstationsSavingAtOnceNeverShareANumber) {
    std::vector<QString> numbers[2];
    // Each thread appends only to its own vector, so the test needs no lock of its own; the
    // results are read after both joins.
    auto saver = [&](int w) {
        for (int i = 0; i < 15; ++i) {
            HeaderCard c = card();
            c.txtimm.clear();
            numbers[w].push_back(saveHeader(c, request(SaveMode::Add)).number);
        }
    };
    std::thread a(saver, 0), b(saver, 1);
    a.join();
    b.join();
    // A set drops duplicates: 15 numbers from each thread make 30 only if no number was given out
    // twice.
    std::set<QString> all(numbers[0].begin(), numbers[0].end());
    all.insert(numbers[1].begin(), numbers[1].end());
    EXPECT_EQ(all.size(), 30u);
    // The tables are counted too, since a number returned to the caller does not prove that its
    // header and its line "000" were stored.
    EXPECT_EQ(vente_->scalar("select count(*) from strfacent").toInt(), 30);
    EXPECT_EQ(vente_->scalar("select count(*) from strfaclig where fac_lg = '000'").toInt(), 30);
}

TEST_F(HeaderRules, ChangeRewritesTheLinesFromTheHeaderInOneWrite) {
    insertHeader("000005");
    // ART1 has a tax code and a domestic account but no export account; ART2 has only the export
    // account. Between them they cover each fallback in both directions.
    zen_->execute("insert into strarticle (ref_art, col_art, tva_art, cpt_art, cpte_art) values ('ART1', 'X', '1', "
                  "'707100000', ''), ('ART2', 'X', '', '', '707900000')");
    auto line = [&](const char* lg, const char* art, const char* cok) {
        vente_->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_tva, fac_cpta, fac_cde) values "
                        "('000005', ?, ?, ?, 9, 'OLD', '000009')",
                        {lg, art, cok});
    };
    line("000", "", "");
    line("001", "ART1", "X");
    line("002", "ART2", "X");
    line("003", "TX", "");
    line("004", "GONE", "X");
    auto rs = db::Recordset::open(vente_, "Select * from strfacent where fac_no = '000005'");
    SaveRequest r = request(SaveMode::Change);
    // The image holds the header as it was read. The save compares it with the stored row, so it
    // has to be taken before anything else writes to that row.
    r.image = db::RowImage::of(*rs);
    HeaderCard c = card("000005");
    c.Txtrem = "";
    EXPECT_EQ(saveHeader(c, r).status, SaveStatus::Saved);
    // An empty discount box is turned into "0", and the caller's card shows it after the save.
    EXPECT_EQ(c.Txtrem, "0");
    auto lineField = [&](const char* lg, const char* f) {
        return vente_->scalar(QString("select %1 from strfaclig where fac_no = '000005' and fac_lg = ?").arg(f), {lg});
    };
    EXPECT_EQ(lineField("000", "fac_cde").toString(), "000009");   // line 000 keeps its creation values
    EXPECT_EQ(lineField("001", "fac_cde").toString(), "000001");
    EXPECT_EQ(lineField("001", "fac_dat").toString(), "20260504");
    // Tax code and account come from the article file, while customer, date and registration come
    // from the header. The line's old 9 and 'OLD' are both replaced.
    EXPECT_EQ(lineField("001", "fac_tva").toDouble(), 1);
    EXPECT_EQ(lineField("001", "fac_cpta").toString(), "707100000");
    EXPECT_EQ(lineField("001", "fac_imm").toString(), "AB123CD");
    // ART2 has no tax code and no domestic account: the line then gets 2 and an account of nine
    // zeros, not its former values.
    EXPECT_EQ(lineField("002", "fac_tva").toDouble(), 2);
    EXPECT_EQ(lineField("002", "fac_cpta").toString(), "000000000");
    EXPECT_EQ(lineField("003", "fac_tva").toDouble(), 9);          // text line untouched
    EXPECT_TRUE(lineField("003", "fac_imm").isNull());
    EXPECT_EQ(lineField("004", "fac_cpta").toString(), "OLD");      // article gone: kept
    // An article that is no longer on file stops only the fields read from it. The line still
    // follows the header, as the registration shows.
    EXPECT_EQ(lineField("004", "fac_imm").toString(), "AB123CD");

    // An export customer.
    rs->requery();
    // The first save changed the header, so a new image is needed; with the old one the second
    // save would be refused as a change made elsewhere.
    r.image = db::RowImage::of(*rs);
    c.txtexp = "O";
    saveHeader(c, r);
    // For export the tax is 0 whatever the article says, and the account is read from cpte_art.
    // The roles swap: ART1 now has none and gets the zeros, ART2 gets 707900000.
    EXPECT_EQ(lineField("001", "fac_tva").toDouble(), 0);
    EXPECT_EQ(lineField("001", "fac_cpta").toString(), "000000000");
    EXPECT_EQ(lineField("002", "fac_cpta").toString(), "707900000");
    EXPECT_EQ(field("000005", "fac_dop").toString(), "E");
}

TEST_F(HeaderRules, AChangeMadeMeanwhileElsewhereIsNeverOverwritten) {
    insertHeader("000005");
    vente_->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_cde) values ('000005', '001', 'A', 'X', '')");
    auto rs = db::Recordset::open(vente_, "Select * from strfacent where fac_no = '000005'");
    SaveRequest r = request(SaveMode::Change);
    r.image = db::RowImage::of(*rs);
    // The other workstation writes between the reading of the image and the save, which is exactly
    // the gap the image is there to cover.
    vente_->execute("update strfacent set fac_nom = 'AUTRE POSTE' where fac_no = '000005'");
    HeaderCard c = card("000005");
    // A try block is used in place of EXPECT_THROW because the error number has to be checked too:
    // another runtime error would not prove that the changed row was noticed.
    try {
        saveHeader(c, r);
        ADD_FAILURE() << "the save went through";
    } catch (const db::RuntimeError& e) {
        EXPECT_EQ(e.number(), db::errDataChanged);
    }
    EXPECT_EQ(field("000005", "fac_nom").toString(), "AUTRE POSTE");
    // The line was inserted with an empty customer; it is still empty, so the refused save left
    // the lines alone as well as the header.
    EXPECT_EQ(vente_->scalar("select fac_cde from strfaclig where fac_lg = '001'").toString(), "");
    // A header deleted meanwhile.
    vente_->execute("delete from strfacent");
    // A header that has gone is a status for the caller to handle, unlike a changed one, which
    // throws.
    EXPECT_EQ(saveHeader(c, r).status, SaveStatus::NumberMissing);
}

// GV: a stored document given another customer takes the deposits its lines
// booked along: the old customer's totals lose them, the new one's gain them,
// once; a save that keeps the customer moves nothing.
TEST_F(HeaderRules, AChangeOfCustomerMovesTheDepositsOfTheLines) {
    // The totals already include the document's deposits for MARTIN. All amounts are multiples of
    // 0.25, which a double holds exactly, so the sums can be compared with plain equality.
    zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_consig, clt_deconsig) values "
                  "('000001', 'DUPONT', 3.25, -1.5), ('000002', 'MARTIN', 10, -2)");
    insertHeader("000005", "000002");
    // Packaging taken back (a credit note's line), packaging delivered, none.
    for (const auto& [lg, emb, pemb] : {std::tuple{"001", -6.0, 0.25}, std::tuple{"002", 13.0, 0.25},
                                        std::tuple{"003", 0.0, 0.0}})
        vente_->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_cde, fac_emb, fac_pemb) values "
                        "('000005', ?, 'ART1', 'X', '000002', ?, ?)",
                        {lg, emb, pemb});
    // Reads both totals as one pair, in the order consig, deconsig, to match the pairs in Step.
    auto totals = [&](const char* cde) {
        return std::pair{zen_->scalar("select clt_consig from strclient where clt_cod = ?", {cde}).toDouble(),
                         zen_->scalar("select clt_deconsig from strclient where clt_cod = ?", {cde}).toDouble()};
    };
    auto save = [&](const char* cde) {
        // The header is read again for each save: the save before it changed the row, and an older
        // image would be refused.
        auto rs = db::Recordset::open(vente_, "Select * from strfacent where fac_no = '000005'");
        SaveRequest r = request(SaveMode::Change, "GV");
        r.image = db::RowImage::of(*rs);
        HeaderCard c = card("000005");
        c.Txtcde = cde;
        EXPECT_EQ(saveHeader(c, r).status, SaveStatus::Saved) << cde;
    };
    // (consig, deconsig) of MARTIN and of DUPONT after each save.
    struct Step {
        const char* customer;
        std::pair<double, double> martin, dupont;
    };
    // A line's deposit is fac_emb times fac_pemb: 13 x 0.25 = 3.25 goes to consig and -6 x 0.25 =
    // -1.5 to deconsig. MARTIN falls from 10 to 6.75 and rises from -2 to -0.5, while DUPONT goes
    // from 3.25 to 6.5 and from -1.5 to -3. The steps build on one another, so their order
    // matters.
    for (const Step& s : {Step{"000001", {6.75, -0.5}, {6.5, -3}},     // DUPONT's document, typed as MARTIN's
                          Step{"000001", {6.75, -0.5}, {6.5, -3}},     // saved again: nothing moves twice
                          Step{"000002", {10, -2}, {3.25, -1.5}}}) {   // and back
        save(s.customer);
        EXPECT_EQ(totals("000002"), s.martin) << s.customer;
        EXPECT_EQ(totals("000001"), s.dupont) << s.customer;
        // All three lines must carry the new customer, the one without packaging included; the
        // next change of customer starts from them.
        EXPECT_EQ(vente_->scalar("select count(*) from strfaclig where fac_cde = ?", {s.customer}).toInt(), 3);
    }
}

TEST_F(HeaderRules, TheVehicleBlockAndTheVehicleFile) {
    // Outside the garage editions the delivery address stays as typed.
    HeaderCard c = card();
    SaveRequest r = request(SaveMode::Add);
    // Declining the vehicle affects only the vehicle file: the registration is still stored in the
    // header.
    r.addVehicle = false;
    saveHeader(c, r);
    EXPECT_EQ(field("000001", "fac_liv1").toString(), "12 RUE DES LILAS");
    EXPECT_EQ(field("000001", "fac_imm").toString(), "AB123CD");
    EXPECT_EQ(zen_->scalar("select count(*) from strvehicule").toInt(), 0);
    // Garage edition: make, model and VIN on the delivery lines; the vehicle added on Yes.
    c = card();
    // A negative mileage is stored as 0 in the header.
    c.txtkm = "-5";
    r = request(SaveMode::Add, "OZ");
    r.addVehicle = true;
    saveHeader(c, r);
    // The second document of the test, hence 000002. The make takes the place of the address typed
    // in Txtliv1.
    EXPECT_EQ(field("000002", "fac_liv1").toString(), "RENAULT");
    EXPECT_EQ(field("000002", "fac_km").toDouble(), 0);
    EXPECT_EQ(zen_->scalar("select veh_mar from strvehicule where veh_clt = '000001' and veh_imm = 'AB123CD'").toString(),
              "RENAULT");
    // The month and year were left blank on the card and are stored as the empty mask, not as Null
    // or an empty text.
    EXPECT_EQ(zen_->scalar("select veh_mmaa from strvehicule").toString(), "__/____");
    // A second save updates the mileage only.
    c = card();
    c.txtkm = "12500";
    // A different make for the same customer and registration: the vehicle is found by those two,
    // so its own details must stay as first recorded.
    c.txtmarque = "PEUGEOT";
    saveHeader(c, r);
    EXPECT_EQ(zen_->scalar("select veh_km from strvehicule").toDouble(), 12500);
    EXPECT_EQ(zen_->scalar("select veh_mar from strvehicule").toString(), "RENAULT");
    EXPECT_TRUE(vehicleExists(*zen_, "000001", "AB123CD"));
    // A document without a mileage leaves the last known one; one typed is taken.
    for (const auto& [typed, stored] : {std::pair{"", 12500.0}, std::pair{"0", 12500.0}, std::pair{"abc", 12500.0},
                                        std::pair{"11 800", 11800.0}}) {
        c = card();
        c.txtkm = typed;
        saveHeader(c, r);
        EXPECT_EQ(zen_->scalar("select veh_km from strvehicule").toDouble(), stored) << typed;
        // Each save finds the existing vehicle; a second row would mean that it had been added
        // again.
        EXPECT_EQ(zen_->scalar("select count(*) from strvehicule").toInt(), 1) << typed;
    }
}

TEST_F(HeaderRules, AFooterBoxThatIsNotANumberWritesNothing) {
    HeaderCard c = card();
    c.Txtport = "abc";
    // The footer is converted before anything is stored, or its failure is undone: either way both
    // tables stay empty. The box keeps its text so that the user can correct it.
    EXPECT_THROW(saveHeader(c, request(SaveMode::Add)), db::RuntimeError);
    EXPECT_EQ(vente_->scalar("select count(*) from strfacent").toInt(), 0);
    EXPECT_EQ(vente_->scalar("select count(*) from strfaclig").toInt(), 0);
    EXPECT_EQ(c.Txtport, "abc");
}

TEST_F(HeaderRules, SisterFirmDocumentOfTheMultiDepotEdition) {
    HeaderCard c = card();
    // This mark together with a dealer in the request makes the save rearrange the addresses: the
    // customer's own address moves to the delivery lines, the dealer's goes to the fields ending
    // in "c", and the main address gets a fixed name with the type code.
    c.txttelmor = "O";
    c.txttypcode = "T12";
    c.Txtad1 = "CLIENT ADR";
    c.Txtcp = "12345";
    c.Txtvil = "AVAL";
    SaveRequest r = request(SaveMode::Add, "VK", Kind::BLV);
    // A BLV is not renumbered, so the card must bring its own number.
    c.Txtno = "000010";
    r.sisterDealer = Dealer{"A", "GARAGE DU PONT", "1 RUE", "ZONE", QString(30, 'V'), "000000"};
    saveHeader(c, r);
    EXPECT_EQ(field("000010", "fac_cpt").toString(), "R");
    EXPECT_EQ(field("000010", "fac_ad1").toString(), "TELMOR FRANCE");
    EXPECT_EQ(field("000010", "fac_cp").toString(), "T12");
    EXPECT_EQ(field("000010", "fac_liv1").toString(), "CLIENT ADR");
    // Postcode and town share the fourth delivery line and are joined without a space between
    // them.
    EXPECT_EQ(field("000010", "fac_liv4").toString(), "12345AVAL");
    EXPECT_EQ(field("000010", "fac_ad1c").toString(), "GARAGE DU PONT");
    // The town was given 30 characters; the stored field is cut to 25.
    EXPECT_EQ(field("000010", "fac_vilc").toString(), QString(25, 'V'));
}

// ---------------------------------------------------------------- fill-in from the customer

TEST_F(HeaderRules, FillInKeepsWhatNullFieldsLeave) {
    // The card is filled beforehand in some boxes whose columns are Null here, and the town of the
    // delivery address is made longer than its box.
    zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_ad1, clt_cp, clt_vil, clt_rem, clt_rep, clt_vill, "
                  "clt_rglt, clt_cdf, clt_int) values ('000001', 'DUPONT', '1 RUE', '75001', 'PARIS', 5, NULL, ?, NULL, "
                  "NULL, NULL)",
                  {QString(30, 'T')});
    auto rs = db::Recordset::open(zen_, "select * from strclient where clt_cod = '000001'");
    HeaderCard c;
    c.Txtint = "BEFORE";
    c.Txtrglt = "03";
    c.txtcfm = "ABC";
    // The recordset stands on the customer's row and is only read from; the card is changed in
    // place, and the result says what the caller still has to do, such as working out the due
    // date.
    const CustomerFill f = fillFromCustomer(c, *rs, "XA", Kind::FAC, true);
    EXPECT_FALSE(f.refused);
    EXPECT_TRUE(f.computeDueDate);
    EXPECT_EQ(c.Txtcde, "000001");
    EXPECT_EQ(c.Txtint, "BEFORE");       // Null keeps the box
    EXPECT_EQ(c.Txtrglt, "03");
    EXPECT_EQ(c.txtcfm, "ABC");
    EXPECT_EQ(c.Txtad1, "1 RUE");        // invoice address falls back on the customer address
    EXPECT_EQ(c.Txtvil, "PARIS");
    // The delivery postcode is empty, yet the separating space remains. The line is cut to 25
    // characters in all, so 24 of the 30 letters are left.
    EXPECT_EQ(c.Txtliv4, " " + QString(24, 'T'));
    // The representative is the exception to the rule for Null: it becomes "00".
    EXPECT_EQ(c.Txtrep, "00");
    // The stored 5 is shown with two digits before the comma and two after it.
    EXPECT_EQ(c.Txtrem, "05,00");
    EXPECT_TRUE(f.reminder.isEmpty());

    zen_->execute("update strclient set clt_resp = 'FICHE SUPPRIMEE'");
    rs->requery();
    HeaderCard d;
    d.Txtnom = "TYPED";
    d.Txtcde = "000001";
    // A refusal empties the customer code but leaves the typed name, so the user sees what was
    // entered. The same row is accepted for a GV document of kind CSG.
    EXPECT_TRUE(fillFromCustomer(d, *rs, "XA", Kind::FAC, true).refused);
    EXPECT_EQ(d.Txtcde, "");
    EXPECT_EQ(d.Txtnom, "TYPED");
    EXPECT_FALSE(fillFromCustomer(d, *rs, "GV", Kind::CSG, true).refused);
}

TEST_F(HeaderRules, ReferenceOfTheCustomersNextDocument) {
    // A customer without documents starts at 0000. With three headers stored the reference ends in
    // 0003, and for document 000002, the second of them, in 0002.
    EXPECT_EQ(customerDocumentReference(*vente_, "000001", QString()), "000001/0000");
    insertHeader("000001");
    insertHeader("000002");
    insertHeader("000003");
    EXPECT_EQ(customerDocumentReference(*vente_, "000001", QString()), "000001/0003");
    EXPECT_EQ(customerDocumentReference(*vente_, "000001", "000002"), "000001/0002");
}

TEST(HeaderCombos, CodesOfTheLookUpRows) {
    // The text shown in the box gives the width of the code: "01" has two characters, so two are
    // taken from the row.
    EXPECT_EQ(comboRowCode("01 # Comptant # 000", "02 # Trente jours # 110"), "02");
    // A text typed over gives no width: each row's own code is compared.
    EXPECT_EQ(comboRowCode("", "02 # x"), "02");
    // The typed text holds no code, so the row's own code is used at its full length of three
    // characters.
    EXPECT_EQ(comboRowCode("texte tapé", "115 # Quarante-cinq jours"), "115");
    EXPECT_EQ(comboRowCode("", "sans code"), "");
    EXPECT_EQ(comboCode("15 # Virement"), "15");
    EXPECT_EQ(comboCode("sans code"), "");
}

// ---------------------------------------------------------------- balance, totals, footer

TEST_F(HeaderRules, CustomerBalanceFromTheAccountingEntries) {
    auto compta = db::Database::open(dataDir() + "compta.mdb");
    // The table is created only if the accounting file does not have it yet, with just the columns
    // used below.
    if (!compta->tableExists("strecrit"))
        compta->execute("create table strecrit (mvt_cpt text, mvt_num text, mvt_pie text, tri_mvt text, mvt_cod text, "
                        "mvt_mon real)");
    EXPECT_EQ(customerBalance(*compta, "000001").label, "0");
    // The account of customer 000001 is 411 followed by the customer code. Amounts are entered as
    // positive numbers, and the code D or C gives the side.
    auto entry = [&](const char* cpt, const char* num, const char* cod, double amount) {
        compta->execute("insert into strecrit (mvt_cpt, mvt_num, mvt_pie, tri_mvt, mvt_cod, mvt_mon) values (?, ?, '1', '1', ?, ?)",
                        {cpt, num, cod, amount});
    };
    entry("411000001", "01", "D", 1000);
    entry("411000001", "01", "C", 400);
    // This entry and the next must not count: one carries "**" as its number, the other belongs to
    // another customer's account.
    entry("411000001", "**", "D", 999);
    entry("411000002", "01", "D", 5);
    // Parts of a cent must not build up. Were the two amounts kept, 600.008 less 850 would leave
    // 249.992, shown as 249,99 and not the 250,00 expected below.
    entry("411000001", "01", "D", 0.004);
    entry("411000001", "01", "D", 0.004);
    Balance b = customerBalance(*compta, "000001");
    EXPECT_EQ(b.label, "600,00 Débit");
    EXPECT_EQ(b.amount, "600,00");
    entry("411000001", "02", "C", 850);
    b = customerBalance(*compta, "000001");
    // Credits now exceed debits, 600 - 850 = -250. The sign appears only as the word in the label,
    // and the amount itself is shown without it.
    EXPECT_EQ(b.label, "250,00 Crédit");
    EXPECT_EQ(b.amount, "250,00");
    // Reading skips the space but stops at the comma, so 1 250,75 gives 1250. Only a point counts
    // as a decimal sign, as the next check shows; text formatted with a comma loses its decimals
    // here.
    EXPECT_EQ(leadingNumber("1 250,75 Débit"), 1250);
    EXPECT_EQ(leadingNumber("128.5"), 128.5);
}

TEST(HeaderFooter, RunningTotalAndBoxChecks) {
    // The flag chooses three decimals in place of two.
    EXPECT_EQ(runningTotalText(vb::Money::fromText("12,5"), false), "12,50");
    EXPECT_EQ(runningTotalText(vb::Money::fromText("12,5"), true), "12,500");
    EXPECT_EQ(runningTotalText(vb::Money::fromText("1234,5"), false), "1 234,50");
    // 50 is still accepted in silence; anything above it, such as 50,5, gives a warning but keeps
    // the typed text.
    EXPECT_FALSE(checkRate("50").warn);
    EXPECT_TRUE(checkRate("50,5").warn);
    EXPECT_EQ(checkRate("50,5").text, "50,5");
    // An empty box sends the user back to it, and a text that is no number is replaced by "0".
    EXPECT_TRUE(checkRate("").focusBack);
    EXPECT_EQ(checkRate("abc").text, "0");
    EXPECT_TRUE(checkAmount("x").focusBack);
    // A negative amount is a valid entry; only text that cannot be read as a number brings the
    // focus back.
    EXPECT_FALSE(checkAmount("-12").focusBack);
}

TEST(HeaderVehicles, SearchByTheFirstCharactersOfTheRegistration) {
    // The spaces around the entry are dropped first, so the length bound to substr is 3 and not 5.
    VehicleSearch s = vehicleSearch(" AB1 ", "000001");
    EXPECT_EQ(s.sql, "Select * from strvehicule where substr(veh_imm, 1, ?) = ? and veh_clt = ? order by veh_imm,veh_clt");
    // The parameters follow the order of the question marks: length, beginning of the
    // registration, customer.
    EXPECT_EQ(s.params, (QVariantList{3, "AB1", "000001"}));
    // With no registration and customer 999999 there is no condition at all and nothing to bind:
    // the whole vehicle file is listed.
    s = vehicleSearch("", "999999");
    EXPECT_EQ(s.sql, "Select * from strvehicule order by veh_imm,veh_clt");
}

// ---------------------------------------------------------------- opening a stored document

TEST(CardForChange, ShowsTheStoredHeaderOverTheCard) {
    // The fields that are not set here, such as the second address line and the order date, act as
    // Null in the stored header.
    data::DocumentHeader h;
    h.number = "000042";
    h.customer = "000123";
    h.name = "DUPONT";
    h.address1 = "1 RUE";
    h.date = QDate(2024, 3, 15);
    h.rate = 100000;
    h.discount = 2.5;
    h.carriage = vb::Money::fromText("12,3");
    h.carriagePaid = "O";
    h.representative = "";   // stored empty: the card's "00"
    h.delivery1 = "RENAULT";

    HeaderCard c;
    c.Txtad2 = "KEPT";        // Null in the header: the box keeps its text
    c.mskcdat = "01/01/2000"; // no order date: the empty mask
    // The first flag says whether the delivery lines hold the vehicle block. It is false here, so
    // the make stays empty although delivery1 is filled.
    fillCardForChange(facgesProfile("XA"), c, h, false, false);
    EXPECT_EQ(c.Txtno, "000042");
    // The stored customer code is kept apart from Txtcde, which the user can change.
    EXPECT_EQ(c.txtanccde, "000123");
    EXPECT_EQ(c.Txtad1, "1 RUE");
    EXPECT_EQ(c.Txtad2, "KEPT");
    EXPECT_EQ(c.Mskfdat, "15/03/2024");
    EXPECT_EQ(c.mskcdat, "__/__/____");
    EXPECT_EQ(c.Txteur, 100000);
    // Numbers are shown with a decimal comma and without padding, unlike the "05,00" of the
    // fill-in from the customer.
    EXPECT_EQ(c.Txtrem, "2,5");
    EXPECT_EQ(c.Txtport, "12,3");
    EXPECT_EQ(c.Txtrep, "00");
    EXPECT_TRUE(c.franco);
    EXPECT_TRUE(c.txtmarque.isEmpty());
    // The same card is filled a second time, with only the flag changed, so the make can come from
    // nowhere but the stored delivery line.
    fillCardForChange(facgesProfile("XA"), c, h, true, false);
    EXPECT_EQ(c.txtmarque, "RENAULT");   // the vehicle block writes the delivery lines

    EXPECT_FALSE(isTransferred(h));
    for (const char* mark : {"T", "F"}) {
        h.mark = mark;
        EXPECT_TRUE(isTransferred(h)) << mark;
    }
}

// Every box, date and choice of the card counts, each on its own; what the
// header check takes again from the customer's card does not, all of it at
// once. The cards compared are built apart, from the values written here.
TEST(HeaderEntry, WhatTheUserChangesCountsWhatTheCheckCopiesAgainDoesNot) {
    // Builds a new card on each call, so the two sides of a comparison share no object and a
    // change to one cannot reach the other.
    const auto loaded = [] {
        HeaderCard c;
        c.Txtno = "090000";
        c.Txtcde = "000001";
        c.Txtnom = "DUPONT";
        c.Mskfdat = "01/05/2026";
        return c;
    };
    EXPECT_TRUE(sameEntry(loaded(), loaded()));
    // Taken again from the customer card by the header check, or only shown.
    const std::pair<QString HeaderCard::*, const char*> copied[] = {
        {&HeaderCard::txtcfm, "012"},    {&HeaderCard::txtcsf, "003"},      {&HeaderCard::txttar, "4"},
        {&HeaderCard::txtcrem, "7"},     {&HeaderCard::txtexp, "O"},        {&HeaderCard::Txtdatf, "20260501"},
        {&HeaderCard::txtanccde, "X"},   {&HeaderCard::txtmemo_clt, "memo"}, {&HeaderCard::modeRglt, "30 jours"},
        {&HeaderCard::Txtremf, "3"},     {&HeaderCard::txtcrempa, "05"},    {&HeaderCard::txtcsg, "O"},
        {&HeaderCard::txttyp, "GROSSISTE"}, {&HeaderCard::Txtdatc, "20260430"},
    };
    // Changes exactly one box through a pointer to member, so a wrong result points to that box.
    const auto with = [&](QString HeaderCard::*field, const char* value) {
        HeaderCard now = loaded();
        now.*field = QString::fromUtf8(value);
        return now;
    };
    for (const auto& [field, value] : copied) EXPECT_TRUE(sameEntry(loaded(), with(field, value))) << value;
    // All the copied boxes together as well: a comparison could let each pass alone and still fail
    // on their sum.
    HeaderCard allCopied = loaded();
    for (const auto& [field, value] : copied) allCopied.*field = QString::fromUtf8(value);
    EXPECT_TRUE(sameEntry(loaded(), allCopied));
    // Typed or chosen: every box of the header, of the footer and of the
    // vehicle, every date, the currency, the depot and the dealer type.
    const std::pair<QString HeaderCard::*, const char*> typed[] = {
        {&HeaderCard::Txtno, "090001"},      {&HeaderCard::Txtcde, "000002"},     {&HeaderCard::Txtint, "M."},
        {&HeaderCard::Txtnom, "DUPONT SA"},  {&HeaderCard::txtad1c, "1 RUE"},     {&HeaderCard::txtad2c, "BAT B"},
        {&HeaderCard::txtad3c, "ZI"},        {&HeaderCard::txtcpc, "49000"},      {&HeaderCard::txtvilc, "ANGERS"},
        {&HeaderCard::Txtad1, "2 RUE"},      {&HeaderCard::Txtad2, "ESC A"},      {&HeaderCard::Txtad3, "ZA"},
        {&HeaderCard::Txtcp, "72000"},       {&HeaderCard::Txtvil, "LE MANS"},    {&HeaderCard::Txtliv1, "DEPOT"},
        {&HeaderCard::Txtliv2, "QUAI 2"},    {&HeaderCard::Txtliv3, "ROUTE"},     {&HeaderCard::Txtliv4, "44000 NANTES"},
        {&HeaderCard::txtliv5, "FRANCE"},    {&HeaderCard::txtcomm, "URGENT"},    {&HeaderCard::Txtrep, "07"},
        {&HeaderCard::Txtfrn, "REF"},        {&HeaderCard::Txtnic, "FR123"},      {&HeaderCard::Txtnumbl, "BL9"},
        {&HeaderCard::txtnemp, "N1"},        {&HeaderCard::txtmemoc, "NOTE"},     {&HeaderCard::mskcdat, "28/04/2026"},
        {&HeaderCard::Mskfdat, "02/05/2026"}, {&HeaderCard::Mskedat, "30/06/2026"}, {&HeaderCard::Txtrglt, "03"},
        {&HeaderCard::Txtesc, "2"},          {&HeaderCard::Txtrem, "5"},          {&HeaderCard::Txtmaj, "1"},
        {&HeaderCard::Txtacpt, "100"},       {&HeaderCard::Txtport, "12,50"},     {&HeaderCard::Txtexo, "1"},
        {&HeaderCard::txtncl, "O"},          {&HeaderCard::txttelmor, "O"},       {&HeaderCard::txtimm, "AB123CD"},
        {&HeaderCard::txtkm, "120000"},      {&HeaderCard::txtmarque, "RENAULT"}, {&HeaderCard::txtmodele, "CLIO"},
        {&HeaderCard::txtvin, "VF1"},        {&HeaderCard::txtradio, "R1"},       {&HeaderCard::txtsec, "S1"},
        {&HeaderCard::txtcle, "C1"},         {&HeaderCard::txtmoteur, "K9K"},     {&HeaderCard::mskmmaa, "05/2020"},
        {&HeaderCard::txttypcode, "2"},      {&HeaderCard::txtdep, "DEP045"},     {&HeaderCard::Txtsai, "USD"},
        {&HeaderCard::mskdlp, "10/05/2026"}, {&HeaderCard::mskliv, "02/05/2026"},
    };
    // Each value must differ from what loaded() holds, or the cards would be equal and the row
    // would fail. A box newly added to HeaderCard is not picked up by itself: it needs a row in
    // one of the two tables.
    for (const auto& [field, value] : typed) EXPECT_FALSE(sameEntry(loaded(), with(field, value))) << value;
    // franco and Txteur are not texts, so they do not fit the table of QString members and are
    // checked one by one.
    HeaderCard franco = loaded();
    franco.franco = true;
    EXPECT_FALSE(sameEntry(loaded(), franco));
    HeaderCard rate = loaded();
    rate.Txteur = 1;
    EXPECT_FALSE(sameEntry(loaded(), rate));
}
