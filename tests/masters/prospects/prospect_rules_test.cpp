/*
 * Checks the rules behind prospects: listing and searching them, saving a card, and turning a
 * prospect into a customer. The tests call the functions directly on the database and read single
 * columns back with field(). A save or a transfer can carry an image of the row as it was read,
 * and is refused when the row has changed since. New codes follow the highest one in the range of
 * the site, and must stay distinct when two workstations add at the same time.
 */
#include "masters/prospects/prospect_rules.h"

#include "support/fixture.h"
#include "support/rows.h"

#include <QThread>
#include <atomic>

using namespace masters::prospects;
using testing_support::addRow;

namespace {

class ProspectRules : public testing_support::AppFixture {
protected:
    db::DatabasePtr zendaro() { return db::Database::open(dataDir() + "zendaro.mdb"); }
    // Fills the columns a transfer is expected to copy, replace or leave behind. The account is
    // built from the prospect's own code, so a test can see it being rewritten for the customer.
    void prospect(db::Database& d, const QString& code, const QString& name, const QString& trs = "N") {
        addRow(d, "strprospect", {{"clt_cod", code}, {"clt_nom", name}, {"clt_trs", trs}, {"clt_cp", "75012"},
                                  {"clt_vil", "PARIS"}, {"clt_exp", "O"}, {"clt_cdf", "001"}, {"clt_cpt", "411" + code},
                                  {"clt_memo", "note"}, {"clt_3", "AB"}});
    }
    void customer(db::Database& d, const QString& code) { addRow(d, "strclient", {{"clt_cod", code}, {"clt_nom", "C" + code}}); }
    // Table and column names are joined into the statement, so pass only literals; the code goes
    // in as a parameter. A Null reads as an empty string.
    QString field(db::Database& d, const QString& table, const QString& code, const QString& f) {
        return d.scalar("select " + f + " from " + table + " where clt_cod = ?", {code}).toString();
    }
};

// Every heading of the prospect list (then the code) reads an index in its
// order: a million prospects show their first rows without a sort.
TEST_F(ProspectRules, EachHeadingOfTheListReadsAnIndexInItsOrder) {
    auto d = zendaro();
    for (int c = 0; c < prospectListFields().size(); ++c) {
        const masters::SqlQuery q = prospectListQuery(c);
        // SQLite names a temporary B-tree in its query plan when it has to sort rows itself, so
        // the absence of these words shows that an index supplies the order.
        const QString plan = testing_support::queryPlan(*d, q.sql, q.params);
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << q.sql.toStdString() << ": " << plan.toStdString();
    }
}

TEST_F(ProspectRules, RangesOfTheSites) {
    // A site, the customer codes on file and the code the next customer should get. Site 49
    // continues from the highest code in the low range: with 000120 and 720005 on file it gives
    // 000121. Sites 72 and 45 continue from 720005 and give 720006.
    struct Case { const char* site; QStringList customers; const char* expected; };
    const std::vector<Case> cases = {
        {"49", {"000120", "720005", "DEP001"}, "000121"},
        {"72", {"000120", "720005", "DEP001", "DEP900"}, "720006"},
        {"45", {"000120", "720005", "DEP001"}, "720006"},   // letter codes take no part
        {"49", {"720000", "800000"}, "000001"},             // nothing below the limit
        {"", {}, "000001"},
    };
    for (const Case& c : cases) {
        auto d = zendaro();
        // All cases share one database, so both tables are emptied; codes left by an earlier case
        // would raise the next number.
        d->execute("delete from strclient");
        d->execute("delete from strprospect");
        for (const QString& code : c.customers) customer(*d, code);
        prospect(*d, "000007", "DURAND");
        // The last argument decides what becomes of the prospect: true deletes it, false keeps it
        // and marks it as transferred.
        const TransferOutcome t = transferProspect(*d, "000007", c.site, true);
        EXPECT_EQ(t.status, TransferOutcome::Done) << c.site;
        EXPECT_EQ(t.customerCode, c.expected) << c.site << " " << c.customers.join(',').toStdString();
    }
}

TEST_F(ProspectRules, TransferWritesTheCustomerUnderItsNewCodeAndAccount) {
    auto d = zendaro();
    customer(*d, "000040");
    prospect(*d, "000007", "DURAND");
    const TransferOutcome t = transferProspect(*d, "000007", "", false);
    ASSERT_EQ(t.status, TransferOutcome::Done);
    // The new code follows the customers' highest, 000040, and does not reuse the prospect's
    // 000007. The account follows the new code as well.
    EXPECT_EQ(t.customerCode, "000041");
    EXPECT_EQ(field(*d, "strclient", "000041", "clt_nom"), "DURAND");
    EXPECT_EQ(field(*d, "strclient", "000041", "clt_cpt"), "411000041");
    EXPECT_EQ(field(*d, "strclient", "000041", "clt_exp"), "O");
    // The prospect helper sets none of clt_trt, clt_rglt and clt_pf1, so these values do not come
    // from the card, unlike clt_exp and clt_cdf.
    EXPECT_EQ(field(*d, "strclient", "000041", "clt_trt"), "T");
    EXPECT_EQ(field(*d, "strclient", "000041", "clt_rglt"), "01");
    EXPECT_EQ(field(*d, "strclient", "000041", "clt_pf1"), "N");
    EXPECT_EQ(field(*d, "strclient", "000041", "clt_cdf"), "001");
    EXPECT_EQ(field(*d, "strclient", "000041", "clt_memo"), "");   // observations stay with the prospect
    // kept and marked: a second transfer is refused and adds nothing
    EXPECT_EQ(field(*d, "strprospect", "000007", "clt_trs"), "T");
    EXPECT_EQ(transferProspect(*d, "000007", "", false).status, TransferOutcome::AlreadyTransferred);
    // The customer there from the start and the one transferred; the refused attempt added no
    // third.
    EXPECT_EQ(d->scalar("select count(*) from strclient").toInt(), 2);
    EXPECT_EQ(transferProspect(*d, "000999", "", true).status, TransferOutcome::Missing);
}

TEST_F(ProspectRules, TransferFailingHalfWayLeavesBothFilesAsTheyWere) {
    auto d = zendaro();
    prospect(*d, "000007", "DURAND");
    // the prospect's deletion fails after the customer was added
    d->execute("create trigger nodelete before delete on strprospect begin select raise(abort, 'refused'); end");
    EXPECT_ANY_THROW(transferProspect(*d, "000007", "", true));
    EXPECT_EQ(d->scalar("select count(*) from strclient").toInt(), 0);
    EXPECT_EQ(field(*d, "strprospect", "000007", "clt_trs"), "N");
    // The trigger must go before the next part, where an exception should come from the changed
    // row and not from the refused deletion.
    d->execute("drop trigger nodelete");
    // a prospect changed by another workstation since it was read is not transferred
    auto rs = db::Recordset::open(d, "Select * from strprospect where clt_cod = ?", {"000007"});
    // Taken before the update below, so it describes a row that no longer exists in that state.
    // The transfer compares the two and throws before leaving any customer behind.
    const db::RowImage image = db::RowImage::of(*rs);
    d->execute("update strprospect set clt_nom = 'AUTRE' where clt_cod = '000007'");
    EXPECT_ANY_THROW(transferProspect(*d, "000007", "", true, image));
    EXPECT_EQ(d->scalar("select count(*) from strclient").toInt(), 0);
}

TEST_F(ProspectRules, SaveDerivesTheAccountAndDepartementAndKeepsEditsOfOthers) {
    auto d = zendaro();
    ProspectCard card;
    // A short code is padded with zeros to six digits, and the account is 411 followed by the
    // padded code.
    card["clt_cod"] = "123";
    card["clt_nom"] = "MARTIN";
    card["clt_cp"] = "44000";
    card["clt_cdf"] = "000";
    SaveOutcome s = saveProspect(*d, card, true, false, "", {});
    ASSERT_EQ(s.status, SaveOutcome::Saved);
    EXPECT_EQ(s.code, "000123");
    EXPECT_EQ(field(*d, "strprospect", "000123", "clt_cpt"), "411000123");
    // The first two digits of the postcode 44000. When the postcode is emptied further down, the
    // department is emptied with it.
    EXPECT_EQ(field(*d, "strprospect", "000123", "clt_dep"), "44");
    EXPECT_EQ(field(*d, "strprospect", "000123", "clt_trs"), "N");
    EXPECT_EQ(field(*d, "strprospect", "000123", "clt_exp"), "N");
    // The card still says "123"; it is refused because the padded code is what gets compared with
    // the file.
    EXPECT_EQ(saveProspect(*d, card, true, false, "", {}).status, SaveOutcome::Exists);
    card["clt_cp"] = "";
    card["clt_cod"] = "000124";
    // With the third argument false the call is an edit, and an edit never creates the row it does
    // not find.
    EXPECT_EQ(saveProspect(*d, card, false, false, "", {}).status, SaveOutcome::Missing);
    card["clt_cod"] = "000123";
    // an edit over a row another workstation changed meanwhile is refused
    d->execute("update strprospect set clt_rep = null, clt_exp = null where clt_cod = '000123'");
    auto rs = db::Recordset::open(d, "Select * from strprospect where clt_cod = ?", {"000123"});
    const db::RowImage image = db::RowImage::of(*rs);
    EXPECT_EQ(prospectCardOf(*rs).value("clt_rep"), "00");   // Null shows as "00", the export flag "N"
    EXPECT_EQ(prospectCardOf(*rs).value("clt_exp"), "N");
    // Changes the row after the image was taken, which is what makes the save below out of date.
    d->execute("update strprospect set clt_nom = 'AUTRE' where clt_cod = '000123'");
    try {
        saveProspect(*d, card, false, false, "", image);
        // Reached only if the save went through; without it a missing exception would pass
        // unnoticed.
        FAIL() << "saved over another workstation's change";
    } catch (const db::RuntimeError& e) {
        EXPECT_EQ(e.number(), db::errDataChanged);
    }
    EXPECT_EQ(field(*d, "strprospect", "000123", "clt_nom"), "AUTRE");
    rs = db::Recordset::open(d, "Select * from strprospect where clt_cod = ?", {"000123"});
    // The same card is accepted once it comes with an image of the row as it now stands, and
    // MARTIN then replaces AUTRE.
    EXPECT_EQ(saveProspect(*d, card, false, false, "", db::RowImage::of(*rs)).status, SaveOutcome::Saved);
    EXPECT_EQ(field(*d, "strprospect", "000123", "clt_dep"), "");
    EXPECT_EQ(field(*d, "strprospect", "000123", "clt_nom"), "MARTIN");
}

TEST_F(ProspectRules, TwoWorkstationsAddingAtOnceTakeTwoCodes) {
    {
        auto d = zendaro();
        prospect(*d, "000119", "A");
        prospect(*d, "720001", "HAUT");
    }
    // Both threads may count a failure, hence the atomic. The code lists need none: each thread
    // writes to its own, and they are read after both have ended.
    std::atomic<int> failures = 0;
    QStringList codes[2];
    auto work = [&](int w) {
        // Each thread opens the database for itself, as two workstations would.
        auto d = zendaro();
        for (int i = 0; i < 10; ++i) {
            ProspectCard card;
            card["clt_cod"] = "000000";
            card["clt_nom"] = QString("P%1-%2").arg(w).arg(i);
            try {
                // The fourth argument asks for a code to be assigned, so the "000000" on the card
                // is not kept.
                codes[w] << saveProspect(*d, card, true, true, "49", {}).code;
            } catch (...) {
                ++failures;
            }
        }
    };
    std::unique_ptr<QThread> a(QThread::create(work, 0)), b(QThread::create(work, 1));
    a->start();
    b->start();
    // Both waits are needed before the results are read, and before the QThread objects are
    // destroyed, which must not happen while they run.
    a->wait();
    b->wait();
    EXPECT_EQ(failures.load(), 0);
    QStringList all = codes[0] + codes[1];
    all.sort();
    all.removeDuplicates();
    // Two threads adding ten each must give 20 codes after duplicates are removed. With the first
    // at 000120 and the last at 000139, there is no gap either.
    EXPECT_EQ(all.size(), 20);
    EXPECT_EQ(all.first(), "000120");
    EXPECT_EQ(all.last(), "000139");
}

TEST_F(ProspectRules, NameSearchIgnoresCaseAndTakesQuotesAsText) {
    auto d = zendaro();
    prospect(*d, "000001", "dupont");
    prospect(*d, "000002", "DUPUIS");
    prospect(*d, "000003", "D'ARC");
    // Has a code but no name: the name search leaves it out even for an empty text, while the full
    // list still shows it, hence 3 and 4 below.
    addRow(*d, "strprospect", {{"clt_cod", "000004"}});
    const auto count = [&](const SqlQuery& q) {
        return db::Recordset::open(d, q.sql, q.params)->recordCount();
    };
    // The spaces around the text are dropped before the search, which then finds dupont and
    // DUPUIS.
    EXPECT_EQ(count(prospectNameQuery(" Dup ")), 2);
    EXPECT_EQ(count(prospectNameQuery("d'a")), 1);
    EXPECT_EQ(count(prospectNameQuery("")), 3);   // every prospect that has a name
    auto rs = db::Recordset::open(d, prospectListQuery(3).sql);
    EXPECT_EQ(rs->recordCount(), 4);
}

} // namespace
