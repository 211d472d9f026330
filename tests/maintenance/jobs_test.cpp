// The maintenance jobs on a data folder: what each writes, the inclusive
// date limits, a job stopped half-way and a job beside another workstation.
#include "maintenance_testdata.h"

#include "maintenance/jobs.h"
#include "platform/db/db.h"

#include <gtest/gtest.h>

using namespace maintenance;

namespace {

// Tests seed rows through the fixture's own connections, run maintenance jobs by handing them the
// data folder's path, then read the files back with plain SQL. Test and job share state only
// through the files in that folder, so a job has to work while other connections to the same
// databases are open. Expected strings often join several rows or columns, so an extra, lost or
// misordered row fails as surely as a wrong value. Dates are yyyymmdd text, whose alphabetical
// order is calendar order. Steps inside a test build on one another: a later job sees the rows an
// earlier one changed.
class MaintenanceJobs : public maintenance_test::MaintenanceFixture {};

TEST_F(MaintenanceJobs, PurgeKeepsTheDayAfterAndCountsFirst) {
    movement("A", "E", "20091231", 1, 1);
    movement("A", "I", "20090101", 1, 1);
    // The depot set here must make no difference: the row falls to the date limit like the others
    // and is one of the three counted.
    movement("B", "S", "20091230", 1, 1, {{"dep_stk", "DEP045"}});
    movement("A", "E", "20100101", 1, 1);
    article("A", {{"stk1_art", 3}, {"stk2_art", 4}});
    // The count comes before the purge and must announce the same number the purge then returns;
    // after the purge it must fall to 0.
    EXPECT_EQ(movementsUpTo(dataDir(), "20091231").count, 3);
    EXPECT_EQ(purgeMovementsUpTo(dataDir(), "20091231"), 3);
    EXPECT_EQ(value(stocks, "select group_concat(tri_stk) from strmvtstk").toString(), "20100101");
    EXPECT_EQ(value(zendaro, "select stk2_art from strarticle").toDouble(), 4);   // counters untouched
    EXPECT_EQ(movementsUpTo(dataDir(), "20091231").count, 0);
}

TEST_F(MaintenanceJobs, InvoicePeriodsIncludeBothEnds) {
    article("P", {{"pri_eur", 2.5}, {"fam_art", "F1"}, {"sfam_art", "S1"}, {"ssfam_art", "T1"}});
    // Each invoice also gets a line "000" with an empty article and no fac_dat, so a job that
    // fails to restrict itself to article lines shows up in the counts below.
    invoice(vente, "000001", "20120131", "C1", {"P"});
    invoice(vente, "000002", "20120201", "C1", {"P", "TX", "TXT"});
    invoice(vente, "000003", "20120229", "C1", {"P"});
    invoice(vente, "000004", "20120301", "C1", {"P"});
    LineUpdate u;
    u.value = LineValue::PurchasePrice;
    u.from = "20120201";
    u.to = "20120229";
    EXPECT_EQ(updateInvoiceLines(dataDir(), u), 2);   // the TXT line has no article
    // group_concat follows the order in which rows reach it, so the sort sits in the inner select;
    // the same shape is used wherever several rows are compared as one string.
    EXPECT_EQ(value(vente, "select group_concat(fac_no) from (select fac_no from strfaclig where fac_pa = 2.5 "
                           "order by fac_no)")
                  .toString(),
              "000002,000003");
    EXPECT_TRUE(value(vente, "select fac_pa from strfaclig where fac_lg = '000' and fac_no = '000002'").isNull());
    // A one-day period.
    u.value = LineValue::ArticleFamilies;
    u.from = u.to = "20120301";
    EXPECT_EQ(updateInvoiceLines(dataDir(), u), 1);
    EXPECT_EQ(value(vente, "select fac_fam from strfaclig where fac_no = '000004' and fac_lg = '001'").toString(), "F1");
    // The article does carry a ssfam_art of T1, so the null shows that this update leaves
    // fac_ssfam alone while it writes the family.
    EXPECT_TRUE(value(vente, "select fac_ssfam from strfaclig where fac_no = '000004' and fac_lg = '001'").isNull());
}

TEST_F(MaintenanceJobs, CustomerFamiliesOfTheArchivesStayInsideThePeriod) {
    add(zendaro, "strclient", {{"clt_cod", "C1"}, {"clt_cdf", "F"}, {"clt_cdsf", "SF"}});
    invoice(historic, "000010", "20120110", "C1", {"A"});
    invoice(historic, "000020", "20120510", "C1", {"A"});   // after the period
    invoice(vente, "000030", "20120115", "C9", {"A"});      // no such customer
    LineUpdate u;
    u.value = LineValue::CustomerFamilies;
    u.from = "20120101";
    u.to = "20120131";
    // With archives set the job covers historic as well as vente: one line changes in each, hence
    // the 2 below.
    u.archives = true;
    EXPECT_EQ(updateInvoiceLines(dataDir(), u), 2);
    EXPECT_EQ(value(historic, "select fac_cfm from strfaclig where fac_no = '000010' and fac_lg = '001'").toString(), "F");
    EXPECT_TRUE(value(historic, "select fac_cfm from strfaclig where fac_no = '000020' and fac_lg = '001'").isNull());
    // A customer that is not on file does not make the job pass over the line: both family fields
    // are written as "000", and the line is counted.
    EXPECT_EQ(value(vente, "select fac_cfm || fac_csf from strfaclig where fac_lg = '001'").toString(), "000000");
}

TEST_F(MaintenanceJobs, InvoiceDatesAndExciseCodes) {
    article("W", {{"ta7_art", 8}, {"drt_art", "1"}, {"tax_art", "O"}});
    article("E");
    invoice(vente, "000001", "20130105", "C1", {"W", "E"});
    vente->execute("update strfaclig set fac_dat = '20130101' where fac_lg = '001'");
    LineUpdate u{LineValue::InvoiceDate, "20130101", "20130131"};
    EXPECT_EQ(updateInvoiceLines(dataDir(), u), 1);
    EXPECT_EQ(updateInvoiceLines(dataDir(), u), 0);   // a second run: nothing left to change
    u.value = LineValue::ExciseCodes;
    updateInvoiceLines(dataDir(), u);
    EXPECT_EQ(value(vente, "select fac_nbre from strfaclig where fac_lg = '001'").toDouble(), 8);
    EXPECT_EQ(value(vente, "select fac_drt from strfaclig where fac_lg = '001'").toString(), "1");
    EXPECT_EQ(value(vente, "select fac_nbre from strfaclig where fac_lg = '002'").toDouble(), 0);
    EXPECT_EQ(value(vente, "select fac_drt from strfaclig where fac_lg = '002'").toString(), "0");
    u.value = LineValue::ContributionCode;
    updateInvoiceLines(dataDir(), u);
    EXPECT_EQ(value(vente, "select fac_cnam from strfaclig where fac_lg = '001'").toString(), "O");
}

TEST_F(MaintenanceJobs, AJobStoppedHalfWayLeavesTheFilesAsTheyWere) {
    article("A", {{"pri_eur", 7.0}});
    article("B", {{"pri_eur", 8.0}});
    article("C", {{"pri_eur", 9.0}});
    // B gets no movement on purpose: once the job may run to its end, its average price becomes 0
    // instead of keeping 8.
    movement("A", "E", "20200101", 10, 2);
    movement("C", "E", "20200101", 10, 3);
    // The file refuses the second article's change, as a locked or damaged
    // record would.
    zendaro->execute("create trigger refuse before update of pri_eur on strarticle when new.ref_art = 'B' "
                     "begin select raise(abort, 'refused'); end");
    // A comes before the refused B, so its new price of 2 may already have been written when the
    // error strikes. The unchanged 7, 8 and 9 read back afterwards show that the whole run is
    // undone, not just the failing row.
    EXPECT_ANY_THROW(recomputeAveragePrice(dataDir()));
    EXPECT_EQ(value(zendaro, "select group_concat(pri_eur) from (select pri_eur from strarticle order by ref_art)")
                  .toString(),
              "7.0,8.0,9.0");
    zendaro->execute("drop trigger refuse");
    // The same call succeeds once the trigger is gone, so the failed run left no lock or
    // half-finished state behind. All three articles count, B with its 0 included.
    EXPECT_EQ(recomputeAveragePrice(dataDir()), 3);
    EXPECT_EQ(value(zendaro, "select group_concat(pri_eur) from (select pri_eur from strarticle order by ref_art)")
                  .toString(),
              "2.0,0.0,3.0");
}

TEST_F(MaintenanceJobs, APurgeWaitsForTheOtherWorkstationAndLosesNothing) {
    movement("A", "E", "20090101", 1, 1);
    movement("A", "E", "20100101", 1, 1);
    // Another workstation is writing two movements when the purge starts.
    db::DatabasePtr other = open("stocks.mdb");
    // Held through a pointer so that the hook below can end the transaction in the middle of the
    // purge. It is declared after its database and is therefore destroyed first if the test leaves
    // early.
    auto otherTx = std::make_unique<db::Transaction>(*other);
    other->execute("insert into strmvtstk (ref_stk, col_stk, eta_stk, tri_stk, qte_stk) values "
                   "('B', '000', 'E', '20091215', 1), ('B', '000', 'E', '20100115', 1)");
    int waits = 0;
    // The hook is called while the purge finds the file busy, and the first call commits the other
    // write. Everything runs in one thread, so nobody else could release the lock. The hook may be
    // called again, hence the check on otherTx.
    db::Engine::setBusyHook([&] {
        ++waits;
        if (otherTx) {
            otherTx->commit();
            otherTx.reset();
        }
    });
    const int purged = purgeMovementsUpTo(dataDir(), "20091231");
    // The hook is global to the engine and captures waits and otherTx by reference; left in place,
    // it would refer to dead locals once this test returns.
    db::Engine::setBusyHook({});
    // Without at least one wait the two writes never met, and the checks that follow would prove
    // nothing about waiting.
    EXPECT_GE(waits, 1);
    // The purge ran after the other write, whole: both old movements are gone,
    // both new ones are there.
    EXPECT_EQ(purged, 2);
    EXPECT_EQ(value(stocks, "select group_concat(tri_stk) from (select tri_stk from strmvtstk order by tri_stk)")
                  .toString(),
              "20100101,20100115");
}

TEST_F(MaintenanceJobs, MonthlyPricesKeepTheMonthsBefore2008) {
    db::DatabasePtr suivipa = open("suivipa.mdb");
    add(suivipa, "strpa", {{"pa_ref", "A"}, {"pa_col", "000"}, {"pa_aaaamm", "200712"}, {"pa_pamp", 1.5}});
    // This row falls in the rebuilt range and has no movement behind it, so it must disappear; the
    // 200712 row above must survive with its 1.5.
    add(suivipa, "strpa", {{"pa_ref", "A"}, {"pa_col", "000"}, {"pa_aaaamm", "200801"}, {"pa_pamp", 9.0}});
    article("A");
    // The apostrophe in the reference would break any SQL statement that pasted it in unescaped.
    article("O'K");
    movement("A", "E", "20071231", 10, 100);   // before 2008: ignored
    movement("A", "E", "20090110", 10, 2, {{"fou_stk", "F1"}});
    // The average runs on from month to month for each supplier: F1 has 10 at 2 in January, then
    // 10 at 4, so February is (20 + 40) / 20 = 3. F2 stays apart with its own 3.
    movement("A", "E", "20090210", 10, 4, {{"fou_stk", "F1"}});
    movement("A", "E", "20090115", 20, 3, {{"fou_stk", "F2"}, {"nom_stk", "Deux"}});
    movement("O'K", "E", "20090115", 2, 0);   // price 0: no row
    EXPECT_EQ(rebuildMonthlyPurchasePrices(dataDir()), 3);
    // The kept 200712 row has no supplier. coalesce stops the null from blanking the whole joined
    // text, and since SQLite sorts nulls first, that row leads the list.
    EXPECT_EQ(value(suivipa, "select group_concat(r) from (select pa_aaaamm || coalesce(pa_frs, '') || ':' || "
                             "pa_pamp as r from strpa order by pa_frs, pa_aaaamm)")
                  .toString(),
              "200712:1.5,200901F1:2.0,200902F1:3.0,200901F2:3.0");
}

// An article's movements of one day in the kinds' order, case ignored (an
// inventory before an entry): the inventory starts its month again.
TEST_F(MaintenanceJobs, MonthlyPricesTakeADaysMovementsInTheKindsOrderCaseIgnored) {
    db::DatabasePtr suivipa = open("suivipa.mdb");
    article("B");
    movement("B", "E", "20090110", 10, 1, {{"fou_stk", "F1"}});
    // The lower-case kind is entered before the inventory, so neither insertion order nor a
    // case-sensitive sort gives the expected result by luck.
    movement("B", "e", "20090215", 10, 7, {{"fou_stk", "F1"}});
    movement("B", "I", "20090215", 10, 5, {{"fou_stk", "F1"}});
    // For February the inventory sets 10 at 5, then the entry adds 10 at 7: (50 + 70) / 20 = 6.
    // Were the entry taken first, the inventory would wipe it out and the month would read 5.
    // Without the restart, January's 10 at 1 would pull the average down to 4.33.
    EXPECT_EQ(rebuildMonthlyPurchasePrices(dataDir()), 2);
    EXPECT_EQ(value(suivipa, "select group_concat(r) from (select pa_aaaamm || ':' || pa_pamp as r from strpa "
                             "where pa_ref = 'B' order by pa_aaaamm)")
                  .toString(),
              "200901:1.0,200902:6.0");
}

TEST_F(MaintenanceJobs, InventoryOfTheBeverageEditionIsIntegratedOnce) {
    // The text covers four shapes: a full line with decimal commas, a line with an empty
    // reference, one without tabs and one with three fields only. The accented letter checks that
    // the file is read as Windows-1252.
    writeWindowsFile("stocks2010.txt", "B1\tBière blonde\t2,5\t12,50\r\n"
                                       "\tSans référence\t3\t1\r\n"
                                       "ligne sans tabulation\r\n"
                                       "B2\tTrois champs\t4\r\n");
    const InventoryRun r = integrateInventory(dataDir(), localDir() + "extraction.mdb", InventoryVariant::Beverage);
    EXPECT_EQ(r.movements, 3);
    // Only the line without a tab is skipped. An empty reference or a missing last field still
    // yields a movement.
    EXPECT_EQ(r.skippedLines, 1);
    EXPECT_EQ(value(stocks, "select ref_stk || '|' || eta_stk || '|' || qte_stk || '|' || pri_stk || '|' || memo_stk "
                            "|| '|' || tri_stk from strmvtstk where ref_stk = 'B1'")
                  .toString(),
              "B1|I|2.5|12.5|Bière blonde|20100401");
    // The line without a reference is stored under INV2010, and as an entry, whereas B1 becomes an
    // inventory movement.
    EXPECT_EQ(value(stocks, "select eta_stk from strmvtstk where ref_stk = 'INV2010'").toString(), "E");
    // The third field of B2 holds 4, yet the movement carries no quantity because the fourth field
    // is missing.
    EXPECT_EQ(value(stocks, "select qte_stk from strmvtstk where ref_stk = 'B2'").toDouble(), 0);
    // A second run is refused: the movements are not doubled.
    EXPECT_THROW(integrateInventory(dataDir(), localDir() + "extraction.mdb", InventoryVariant::Beverage),
                 std::runtime_error);
    EXPECT_TRUE(inventoryIntegrated(dataDir(), InventoryVariant::Beverage));
    // Still three rows after the refusal, so the second run left nothing behind before it threw.
    EXPECT_EQ(value(stocks, "select count(*) from strmvtstk").toInt(), 3);
}

TEST_F(MaintenanceJobs, InventoryOfTheDepotEditionLooksArticlesUp) {
    article("ABCDEF", {{"col_stk", "007"}});
    // Here the reference is written with a dot that the article file does not have, decimals use a
    // point, and the second field is the price: ABC.DEF must find ABCDEF and store 1.5.
    writeWindowsFile("inv2007.txt", "ABC.DEF\t1.5\t4\tx\r\nZZZ\t2\t1\t\r\n");
    integrateInventory(dataDir(), localDir() + "extraction.mdb", InventoryVariant::Depot);
    EXPECT_EQ(value(stocks, "select col_stk || '|' || memo_stk || '|' || dep_stk || '|' || pri_stk from strmvtstk "
                            "where ref_stk = 'ABCDEF'")
                  .toString(),
              "007||DEP045|1.5");
    // A reference not among the articles is still integrated, with colour 000 and the memo
    // Inconnu, while a known one takes its colour, 007, from the article and leaves the memo
    // empty.
    EXPECT_EQ(value(stocks, "select col_stk || '|' || memo_stk from strmvtstk where ref_stk = 'ZZZ'").toString(),
              "000|Inconnu");
}

TEST_F(MaintenanceJobs, DutyChangeMovesFollowingSpecialPrices) {
    article("B1", {{"ta7_art", 6}, {"ta1_eur", 10.0}, {"ta14_art", 5}, {"ta15_art", 0.33}, {"typ_vin", "B"}});
    // Same fields as B1 down to the last one, so only the reference can explain why it is skipped,
    // reported by name and left at 10.
    article("B240", {{"ta7_art", 6}, {"ta1_eur", 10.0}, {"ta14_art", 5}, {"ta15_art", 0.33}, {"typ_vin", "B"}});
    add(zendaro, "strclient", {{"clt_cod", "C1"}, {"clt_tsp", "N"}});
    add(zendaro, "strclient", {{"clt_cod", "C2"}, {"clt_tsp", ""}});
    add(zendaro, "strtarspe", {{"tar_ref", "B1"}, {"tar_col", "000"}, {"tar_clt", "C1"}, {"tar_pvt", 9.5}});
    add(zendaro, "strtarspe", {{"tar_ref", "B1"}, {"tar_col", "000"}, {"tar_clt", "C2"}, {"tar_pvt", 9.5}});
    const DutyChangeRun run = recomputeBeerPricesAtReducedRate(dataDir(), SpecialPrices::Following);
    EXPECT_EQ(run.articles, 1);
    EXPECT_EQ(run.skipped, QStringList{"B240"});
    // The three results hang together: ta8_art 9.882 plus ta9_art 0.059 gives ta1_eur 9.941, which
    // is 0.059 below the old 10.
    EXPECT_NEAR(value(zendaro, "select ta1_eur from strarticle where ref_art = 'B1'").toDouble(), 9.941, 1e-9);
    EXPECT_NEAR(value(zendaro, "select ta8_art from strarticle where ref_art = 'B1'").toDouble(), 9.882, 1e-9);
    EXPECT_DOUBLE_EQ(value(zendaro, "select ta9_art from strarticle where ref_art = 'B1'").toDouble(), 0.059);
    // C1, whose clt_tsp is N, keeps its special price and is marked N. C2, with a blank there,
    // follows the article: 9.5 - 0.059 = 9.441, marked O.
    EXPECT_EQ(value(zendaro, "select tar_maj || ':' || tar_pvt from strtarspe where tar_clt = 'C1'").toString(), "N:9.5");
    EXPECT_EQ(value(zendaro, "select tar_maj || ':' || tar_pvt from strtarspe where tar_clt = 'C2'").toString(),
              "O:9.441");
    EXPECT_DOUBLE_EQ(value(zendaro, "select ta1_eur from strarticle where ref_art = 'B240'").toDouble(), 10.0);
}

TEST_F(MaintenanceJobs, DepositsAreRebuiltFromBothInvoiceFiles) {
    // The 99s must be replaced, not added to: the totals are built afresh from the lines.
    add(zendaro, "strclient", {{"clt_cod", "C1"}, {"clt_consig", 99}, {"clt_deconsig", 99}});
    add(zendaro, "strclient", {{"clt_cod", "C2"}, {"clt_consig", 5}});
    const auto line = [&](const db::DatabasePtr& d, const QString& lg, const QString& art, const QString& day,
                          QVariant emb) {
        add(d, "strfaclig", {{"fac_no", "000001"}, {"fac_lg", lg}, {"fac_art", art}, {"fac_dat", day},
                             {"fac_cde", "C1"}, {"fac_emb", emb}, {"fac_pemb", 1.5}});
    };
    line(vente, "001", "K", "20120101", 3);      // 4,50 charged
    line(vente, "002", "K", "20120102", -2);     // 3,00 taken back
    line(vente, "003", "K", "20111231", 5);      // before the date
    line(vente, "004", "TX", "20120101", 5);     // a text line
    line(historic, "001", "K", "20120105", 2);   // 3,00 charged
    EXPECT_EQ(recomputeDeposits(dataDir(), "20120101"), 2);
    // Charged: 3 x 1.5 from vente plus 2 x 1.5 from historic = 7.5. Taken back: 2 x 1.5 = 3, held
    // as a positive amount. The limit is inclusive, since the first line is dated on that very
    // day.
    EXPECT_EQ(value(zendaro, "select clt_consig || '/' || clt_deconsig from strclient where clt_cod = 'C1'").toString(),
              "7.5/3.0");
    // A customer without any invoice line is reset too; otherwise the old 5 would linger.
    EXPECT_EQ(value(zendaro, "select clt_consig || '/' || clt_deconsig from strclient where clt_cod = 'C2'").toString(),
              "0.0/0.0");
}

TEST_F(MaintenanceJobs, DataFixesSixteenToNineteen) {
    article("A", {{"lib_art", "L'HUILE ''X"}});
    article("B", {{"lib_art", "SANS"}});
    EXPECT_EQ(replaceApostrophes(dataDir(), false), 1);
    // Each apostrophe becomes one space and the length is kept, so the space and two apostrophes
    // before X turn into three spaces.
    EXPECT_EQ(value(zendaro, "select lib_art from strarticle where ref_art = 'A'").toString(), "L HUILE   X");

    db::DatabasePtr frs = open("frs_stock.mdb");
    // The days are entered out of order and one appears twice: the key is the day followed by a
    // four-digit number that starts again at 0001 for each day.
    for (const char* day : {"20200102", "20200101", "20200101"})
        add(frs, "strmvtstk", {{"ref_stk", "A"}, {"tri_stk", day}});
    EXPECT_EQ(numberSupplierMovements(dataDir()), 3);
    EXPECT_EQ(value(frs, "select group_concat(cle_stk) from (select cle_stk from strmvtstk order by cle_stk)").toString(),
              "202001010001,202001010002,202001020001");

    db::DatabasePtr types = open("typecde.mdb");
    for (const char* lg : {"000", "003", "007"}) add(types, "strtyplig", {{"fac_no", "000010"}, {"fac_lg", lg}});
    for (const char* lg : {"000", "005"}) add(types, "strtyplig", {{"fac_no", "000060"}, {"fac_lg", lg}});
    renumberStandardOrderLines(dataDir());
    EXPECT_EQ(value(types, "select group_concat(fac_lg) from (select fac_lg from strtyplig where fac_no = '000010' "
                           "order by fac_lg)")
                  .toString(),
              "001,002,003");
    EXPECT_EQ(value(types, "select group_concat(fac_lg) from (select fac_lg from strtyplig where fac_no = '000060' "
                           "order by fac_lg)")
                  .toString(),
              "000,005");

    db::DatabasePtr refs = open("frs_zendaro.mdb");
    add(refs, "strartfrs", {{"pro_qtec_cols", 3}, {"pro_pal", "O"}, {"pro_cou", 1}, {"pro_uni", 2}});
    add(refs, "strartfrs", {{"pro_pal", QVariant()}});
    // The first row already has its four fields filled and is not counted; the second has them all
    // null and receives N and 0.
    EXPECT_EQ(fillSupplierReferenceBlanks(dataDir()), 1);
    EXPECT_EQ(value(refs, "select count(*) from strartfrs where pro_pal = 'N' and pro_cou = 0").toInt(), 1);
}

TEST_F(MaintenanceJobs, TransferNotePricesFromTheMovementsBefore) {
    db::DatabasePtr notes = open("bontrs.mdb");
    const auto note = [&](const QString& no, const QString& art, const QString& day, const QString& to, double price) {
        add(notes, "strfacent", {{"fac_no", no}, {"fac_cpt", "T"}});
        add(notes, "strfaclig", {{"fac_no", no}, {"fac_lg", "001"}, {"fac_art", art}, {"fac_cok", "000"},
                                 {"fac_dat", day}, {"fac_depa", "DEP049"}, {"fac_depd", to}, {"fac_pri", price},
                                 {"fac_cpt", "T"}});
    };
    note("000001", "A", "20121001", "DEP045", 1);
    note("000002", "A", "20120930", "DEP045", 1);   // before October 2012
    note("000003", "A", "20121005", "Autres", 1);   // not between depots
    note("000004", "N", "20121010", "DEP072", 0);   // no movement, no price
    // The price taken is that of the last entry strictly before the line's day: 12 from 20120920.
    // Neither the 50 of the same day nor an average of the earlier prices will do.
    movement("A", "E", "20120901", 1, 10);
    movement("A", "S", "20120915", 1, 99);
    movement("A", "E", "20120920", 1, 12);
    movement("A", "E", "20121001", 1, 50);          // the line's own day
    const TransferPriceRun run = updateTransferPrices(dataDir());
    EXPECT_EQ(run.lines, 2);
    // One line can give two messages: no movement was found for N, and its price then stays at 0.
    // The colour and "BT" run together in the expected text, which is compared exactly.
    EXPECT_EQ(run.report, (QStringList{"aucune valeur pour : N / 000BT N° 000004", "prix = 0 : N / 000BT N° 000004"}));
    EXPECT_DOUBLE_EQ(value(notes, "select fac_pri from strfaclig where fac_no = '000001'").toDouble(), 12);
    // Headers 000001 and 000004 go from T to N, the latter even without a price; the notes before
    // October or not between depots keep their T.
    EXPECT_EQ(value(notes, "select group_concat(fac_cpt) from (select fac_cpt from strfacent order by fac_no)")
                  .toString(),
              "N,T,T,N");
}

} // namespace

namespace {

class ArticleJobs : public maintenance_test::MaintenanceFixture {};

TEST_F(ArticleJobs, PricesFromTheLastPriceAndTheInventory) {
    article("A", {{"dpr_eur", 4.0}, {"pri_eur", 1.23456}});
    article("B", {{"ref_stk", "A"}, {"col_stk", "000"}, {"dpr_eur", 6.0}});   // stocked under A
    article("C", {{"dpr_eur", 2.0}, {"pri_eur", 0.5}});   // no inventory line: kept
    movement("A", "I", "20100401", 5, 3.5);
    // An inventory of another day: the average price must come from the date asked for, so 9.9 may
    // not replace 3.5.
    movement("A", "I", "20100402", 5, 9.9);
    movement("X", "I", "20100401", 5, 7.7);   // no article
    EXPECT_EQ(averagePriceFromInventory(dataDir(), "20100401"), 2);
    EXPECT_EQ(value(zendaro, "select group_concat(p) from (select coalesce(pri_eur, '-') as p from strarticle order "
                             "by ref_art)")
                  .toString()
                  .toStdString(),
              "3.5,3.5,0.5");
    // Now the other way round, from article to movement, whatever the day: both of A's inventory
    // lines take A's own last price of 4, not the 6 of B, which is stocked under A. X has no
    // article and keeps 7.7.
    EXPECT_EQ(inventoryPriceFromLastPrice(dataDir()), 2);
    EXPECT_EQ(value(stocks, "select group_concat(pri_stk) from (select pri_stk from strmvtstk order by ref_stk, tri_stk)")
                  .toString(),
              "4.0,4.0,7.7");
    zendaro->execute("update strarticle set pri_eur = 1.2345 where ref_art = 'A'");
    roundAveragePrice(dataDir());
    // Three decimals, with the half going up: 1.2345 becomes 1.235.
    EXPECT_DOUBLE_EQ(value(zendaro, "select pri_eur from strarticle where ref_art = 'A'").toDouble(), 1.235);
    copyLastPriceToAveragePrice(dataDir());
    EXPECT_DOUBLE_EQ(value(zendaro, "select pri_eur from strarticle where ref_art = 'C'").toDouble(), 2.0);
}

TEST_F(ArticleJobs, DutyFieldsAndInventoryValues) {
    article("S", {{"drt_art", "5"}, {"uni_art", "A"}, {"ta11_art", 0.75}, {"ta1_eur", 10.0}, {"dpr_eur", 5.0}});
    article("B", {{"fam_art", "010"}, {"ta7_art", 6}, {"ta14_art", 5}, {"ta15_art", 0.33}, {"ta1_eur", 2.0},
                  {"ta8_art", 9}, {"ta9_art", 9}});
    // Without duty data the old 9s must be cleared to 0, not left standing.
    article("N", {{"ta8_art", 9}, {"ta9_art", 9}, {"dpr_eur", 0.0}, {"ta17_art", 4}});
    recomputeDutyFields(dataDir());
    // The duty keeps four decimals and the price without it three: 10 - 1.3736 = 8.6264, stored as
    // 8.626.
    EXPECT_EQ(value(zendaro, "select ta8_art || '/' || ta9_art from strarticle where ref_art = 'S'").toString(),
              "8.626/1.3736");
    EXPECT_EQ(value(zendaro, "select ta8_art || '/' || ta9_art from strarticle where ref_art = 'B'").toString(),
              "1.941/0.059");
    EXPECT_EQ(value(zendaro, "select ta8_art || '/' || ta9_art from strarticle where ref_art = 'N'").toString(),
              "0.0/0.0");
    inventoryValueLessDuties(dataDir());
    // 5 - 1.3736 = 3.6264, rounded to 3.626. N has a last price of 0, so its earlier value of 4
    // stays.
    EXPECT_DOUBLE_EQ(value(zendaro, "select ta17_art from strarticle where ref_art = 'S'").toDouble(), 3.626);
    EXPECT_DOUBLE_EQ(value(zendaro, "select ta17_art from strarticle where ref_art = 'N'").toDouble(), 4);
}

TEST_F(ArticleJobs, OtherOneShotJobs) {
    // 04: the vehicle of the header onto every line of its invoice.
    invoice(vente, "000001", "20080825", "C1", {"A"}, {{"fac_imm", "AB-123-CD"}, {"fac_km", 1200}});
    // A line whose invoice has no header: its vehicle must survive and not be overwritten with a
    // blank.
    add(vente, "strfaclig", {{"fac_no", "000099"}, {"fac_lg", "001"}, {"fac_imm", "KEEP"}});
    // Both lines of the invoice count, "000" included, unlike the line updates above that leave it
    // out.
    EXPECT_EQ(copyVehicleToInvoiceLines(dataDir()), 2);
    EXPECT_EQ(value(vente, "select count(*) from strfaclig where fac_imm = 'AB-123-CD' and fac_km = 1200").toInt(), 2);
    EXPECT_EQ(value(vente, "select fac_imm from strfaclig where fac_no = '000099'").toString(), "KEEP");
    // 06: the directory flag of the customers without one.
    add(zendaro, "strclient", {{"clt_cod", "C1"}, {"clt_resp", "FICHE SUPPRIMEE"}, {"clt_tour1", "T1"}});
    add(zendaro, "strclient", {{"clt_cod", "C2"}, {"clt_tour1", "T2"}});
    add(zendaro, "strclient", {{"clt_cod", "C3"}, {"clt_edt", "N"}});
    EXPECT_EQ(fillDirectoryFlag(dataDir()), 2);
    // The deleted customer gets N and its round becomes Inconnu; the other gets O and keeps T2. C3
    // already had a flag and is not touched, which is also why a second run finds nothing.
    EXPECT_EQ(value(zendaro, "select group_concat(r) from (select clt_edt || clt_tour1 as r from strclient where "
                             "clt_cod < 'C3' order by clt_cod)")
                  .toString(),
              "NInconnu,OT2");
    EXPECT_EQ(fillDirectoryFlag(dataDir()), 0);
    // 07: supplier prices onto the article's stock reference.
    article("V", {{"col_art", "001"}, {"ref_stk", "V"}, {"col_stk", "000"}});
    add(zendaro, "strfouach", {{"fouach_ref", "V"}, {"fouach_col", "001"}, {"fouach_fou", "F"}});
    add(zendaro, "strfouach", {{"fouach_ref", "NONE"}, {"fouach_col", "001"}, {"fouach_fou", "F"}});
    // V moves from colour 001 to the article's stock colour 000; the row for NONE matches no
    // article and is not counted.
    EXPECT_EQ(moveSupplierPricesToStockReference(dataDir()), 1);
    EXPECT_EQ(value(zendaro, "select count(*) from strfouach where fouach_ref = 'V' and fouach_col = '000'").toInt(), 1);
    // 11: the sold flag, on one colour of a reference.
    article("V", {{"col_art", "002"}});
    article("OLD");
    add(historic, "strfaclig", {{"fac_no", "050330"}, {"fac_lg", "001"}, {"fac_art", "V"}});
    // Together with 050330 above, this sets the limit between two consecutive invoice numbers:
    // 050330 counts as sold, 050329 does not.
    add(historic, "strfaclig", {{"fac_no", "050329"}, {"fac_lg", "001"}, {"fac_art", "OLD"}});
    EXPECT_EQ(markSoldArticles(dataDir()), 1);
    EXPECT_EQ(value(zendaro, "select count(*) from strarticle where vendu = 'O'").toInt(), 1);
    EXPECT_EQ(value(zendaro, "select vendu from strarticle where ref_art = 'OLD'").toString(), "N");
    // 14: the levy flag above 18°, not at 18°.
    article("R18", {{"uni_art", "A"}, {"ta13_art", 0.18}, {"tax_art", "N"}});
    article("R40", {{"uni_art", "A"}, {"ta13_art", 0.40}, {"tax_art", "N"}});
    EXPECT_EQ(flagLevyArticles(dataDir()), 1);
    EXPECT_EQ(value(zendaro, "select tax_art from strarticle where ref_art = 'R40'").toString(), "O");
}

} // namespace
