#include "statistics/print_run.h"
#include "statistics/selection.h"
#include "statistics/view.h"
#include "statistics/worklines.h"
#include "statistics/worktable.h"
#include "stat_testdata.h"
#include "support/fixture.h"
#include "support/printers.h"
#include "support/rows.h"

#include "platform/os/os.h"
#include "data/documents.h"
#include "shell/globals.h"

#include <QFile>
#include <map>

using namespace statistics;
using stat_tests::Line;

namespace {

class WorkTableCopies : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        folders = Folders{gl_chemin, gl_chemin};
        masters = db::Database::open(gl_chemin + "zendaro.mdb");
        masters->execute("insert into strclient (clt_cod, clt_nom, clt_csg) values ('000001', 'DUPONT', 'O')");
        masters->execute("insert into strclient (clt_cod, clt_nom, clt_csg) values ('000002', 'DURAND', 'N')");
    }
    void sale(const QString& file, const Line& l) {
        auto d = db::Database::open(gl_chemin + file);
        stat_tests::write(*d, l);
    }
    Statistic statistic(const QString& kind, const QString& from = "01/01/2024", const QString& to = "31/12/2024") {
        Statistic s;
        s.kind = kind;
        s.startText = from;
        s.endText = to;
        s.from = sortableDate(from);
        s.to = sortableDate(to);
        return s;
    }
    // Field values of the screen's work lines, in the statistic's order.
    QStringList column(const QString& field, const QString& run = "XA_staedt") {
        QStringList out;
        auto rs = db::Recordset::open(openWorkTable(folders), "select * from strstat1 where stat_run = ? order by rowid", {run});
        for (; !rs->eof(); rs->moveNext()) out << rs->text(field);
        return out;
    }
    // The engine's plans of the copies of a file's lines the log saw, the
    // file attached as the copies attach it.
    QStringList copyPlans(const testing_support::StatementLog& log, const QString& file) {
        auto work = openWorkTable(folders);
        work->attach(gl_chemin + file, "s");
        work->attach(gl_chemin + "zendaro.mdb", "z");
        QStringList plans;
        for (QString sql : log.containing("from s.strfaclig l")) {
            if (sql.startsWith("insert")) sql = sql.mid(sql.indexOf(") select ") + 2);
            const QVariantList params(sqlite3_bind_parameter_count(work->prepare(sql)));
            plans << testing_support::queryPlan(*work, sql, params);
        }
        return plans;
    }
    Folders folders;
    db::DatabasePtr masters;
};

} // namespace

TEST_F(WorkTableCopies, StandardEditionCopiesTheSelectionInTheKindsOrder) {
    sale("vente.mdb", {.cde = "000002", .art = " B ", .ht = 1, .dat = "20240110", .ssfam = "T", .cp = "75001", .comm = "JEAN", .lg = "001"});
    sale("vente.mdb", {.cde = "000001", .art = "A", .ht = 2, .dat = "20240105", .lg = "002"});
    sale("vente.mdb", {.cde = "000001", .art = "TXTE", .ht = 5, .lg = "003"});           // text article
    sale("vente.mdb", {.cde = "000001", .art = "C", .cok = "TXT", .ht = 5, .lg = "004"}); // text line
    sale("vente.mdb", {.cde = "000001", .art = "A", .ht = 7, .dat = "20250101", .lg = "005"});   // after the period
    masters->execute("insert into strarticle (ref_art, col_art, stat1_art, stat2_art) values ('B', '000', '3', '2')");
    const Statistic s = statistic("1");
    EXPECT_EQ(prepareWorkLines(s, salesProfile("XA"), folders, LineShape::EveryLine), 2);
    EXPECT_EQ(column("fac_cde"), QStringList({"000001", "000002"}));
    EXPECT_EQ(column("fac_art"), QStringList({"A", "B"}));   // trimmed
    EXPECT_EQ(column("fac_s1"), QStringList({"0", "3"}));
    EXPECT_EQ(column("fac_s2"), QStringList({"0", "2"}));
    EXPECT_EQ(column("fac_cp"), QStringList({"", "75001"}));
    EXPECT_EQ(column("fac_comm"), QStringList({"", "JEAN"}));
    EXPECT_EQ(column("fac_ssfam"), QStringList({"", "T"}));
    // Kind 17 keeps the lines that carry both statistic codes.
    EXPECT_EQ(prepareWorkLines(statistic("17"), salesProfile("XA"), folders, LineShape::EveryLine), 1);
    EXPECT_EQ(column("fac_cde"), QStringList({"000002"}));
    // Nothing in the period.
    EXPECT_EQ(prepareWorkLines(statistic("1", "01/01/2020", "31/12/2020"), salesProfile("XA"), folders), 0);
}

TEST_F(WorkTableCopies, CopiesByEdition) {
    sale("vente.mdb", {.cde = "000001", .art = "A", .ht = 1, .lg = "001"});
    sale("vente.mdb", {.cde = "000002", .art = "A", .ht = 2, .lg = "002"});
    sale("vente.mdb", {.cde = "000009", .art = "A", .ht = 4, .lg = "003"});
    // KS: the customer's name, "INCONNU" without customer.
    ASSERT_EQ(prepareWorkLines(statistic("1"), salesProfile("KS"), folders, LineShape::EveryLine), 3);
    EXPECT_EQ(column("fac_nom"), QStringList({"DUPONT", "DURAND", "INCONNU"}));
    EXPECT_EQ(column("fac_cgra"), QStringList({"", "", ""}));
    // IR: the customer's flag; only the flagged customers are shown.
    ASSERT_EQ(prepareWorkLines(statistic("1"), salesProfile("IR"), folders), 1);
    EXPECT_EQ(column("fac_cde"), QStringList({"000001"}));
    // YB: the deposit notes of the data folder.
    sale("bons.mdb", {.cde = "000002", .art = "Z", .ht = 9});
    ASSERT_EQ(prepareWorkLines(statistic("2"), salesProfile("YB"), folders), 1);
    EXPECT_EQ(column("fac_art"), QStringList({"Z"}));
}

TEST_F(WorkTableCopies, BeverageEditionReadsTheHistoryAndTheDepositNotesOnce) {
    sale("vente.mdb", {.cde = "000001", .art = "A", .ht = 1, .dat = "20101231", .no = "000010"});
    sale("historic.mdb", {.cde = "000001", .art = "A", .ht = 1, .dat = "20101231", .no = "000010"});   // the same line
    sale("historic.mdb", {.cde = "000002", .art = "H", .ht = 2, .dat = "20110105", .no = "000005"});
    sale("histovte.mdb", {.cde = "000009", .art = "O", .ht = 4, .dat = "20101231", .no = "000001"});
    sale("bons.mdb", {.cde = "000001", .art = "CSG", .ht = 8, .dat = "20110110", .no = "000010"});
    const StatProfile gv = salesProfile("GV");
    // From 31/12/2010: the current file, the history and the older history.
    Statistic s = statistic("2", "31/12/2010", "31/12/2011");
    EXPECT_EQ(prepareWorkLines(s, gv, folders), 3);
    EXPECT_EQ(column("fac_art"), QStringList({"A", "H", "O"}));
    EXPECT_EQ(column("fac_cgra"), QStringList({"O", "N", "N"}));
    // From 01/01/2011: not the older history.
    s = statistic("2", "01/01/2011", "31/12/2011");
    EXPECT_EQ(prepareWorkLines(s, gv, folders), 1);
    // The deposit notes on request, even with the number of an invoice.
    s.depositNotes = true;
    EXPECT_EQ(prepareWorkLines(s, gv, folders), 2);
    EXPECT_EQ(column("fac_art"), QStringList({"CSG", "H"}));
    // "concernés /gratuités": the flagged customers only.
    s.concerned = true;
    EXPECT_EQ(prepareWorkLines(s, gv, folders), 1);
    EXPECT_EQ(column("fac_art"), QStringList({"CSG"}));
}

TEST_F(WorkTableCopies, MarginTakesThePurchasePriceOfTheLatestMonth) {
    auto prices = db::Database::open(gl_chemin + "suivipa.mdb");
    for (const auto& [month, price] : std::vector<std::pair<QString, double>>{{"202401", 1}, {"202403", 3}, {"202405", 5}})
        prices->execute("insert into strpa (pa_ref, pa_aaaamm, pa_pamp) values ('A', ?, ?)", {month, price});
    auto sales = db::Database::open(gl_chemin + "vente.mdb");
    sales->execute("insert into strfaclig (fac_no, fac_lg, fac_cde, fac_art, fac_cok, fac_dat, fac_pa, fac_ht) "
                   "values ('000001', '001', '000001', 'A', '000', '20240315', 9, 1), "
                   "('000001', '002', '000001', 'A', '000', '20231215', 9, 1)");
    Statistic s = statistic("12", "01/01/2023", "31/12/2024");
    s.margin = true;
    ASSERT_EQ(prepareWorkLines(s, salesProfile("GV"), folders), 2);
    EXPECT_EQ(column("fac_pa"), QStringList({"3", "9"}));
    // Without the margin the copied price stays.
    s.margin = false;
    prepareWorkLines(s, salesProfile("GV"), folders);
    EXPECT_EQ(column("fac_pa"), QStringList({"9", "9"}));
}

TEST_F(WorkTableCopies, AnotherScreenNeverTouchesAStatisticOnView) {
    sale("vente.mdb", {.cde = "000001", .art = "A", .ht = 1, .lg = "001"});
    sale("vente.mdb", {.cde = "000002", .art = "B", .ht = 2, .lg = "002"});
    ASSERT_EQ(prepareWorkLines(statistic("1"), salesProfile("XA"), folders), 2);
    StatProfile orders = salesProfile("IR");
    orders.screen = "IR_staedt";
    ASSERT_EQ(prepareWorkLines(statistic("2"), orders, folders), 1);
    EXPECT_EQ(column("fac_cde"), QStringList({"000001", "000002"}));
    EXPECT_EQ(column("fac_art", "IR_staedt"), QStringList({"A"}));
    // Each screen's statistic validated again: the other one stays whole.
    ASSERT_EQ(prepareWorkLines(statistic("1"), salesProfile("XA"), folders), 2);
    EXPECT_EQ(column("fac_art", "IR_staedt"), QStringList({"A"}));
    ASSERT_EQ(prepareWorkLines(statistic("2"), orders, folders), 1);
    EXPECT_EQ(column("fac_cde"), QStringList({"000001", "000002"}));
    // A run that fails leaves the statistic on view whole.
    QFile::remove(os::nativePath(gl_chemin + "vente.mdb"));
    EXPECT_THROW(prepareWorkLines(statistic("1"), salesProfile("XA"), folders), std::exception);
    EXPECT_EQ(column("fac_cde"), QStringList({"000001", "000002"}));
}

TEST_F(WorkTableCopies, TwoWorkstationsValidatingAtOnce) {
    sale("vente.mdb", {.cde = "000001", .art = "A", .ht = 1, .lg = "001"});
    sale("vente.mdb", {.cde = "000002", .art = "B", .ht = 2, .lg = "002"});
    const Folders first{gl_chemin, gl_chemin, "c:\\poste1\\tricpt.mdb"};
    const Folders second{gl_chemin, gl_chemin, "c:\\poste2\\tricpt.mdb"};
    ASSERT_EQ(prepareWorkLines(statistic("1"), salesProfile("XA"), first), 2);
    // A workstation saves an invoice line meanwhile: no lock is left behind.
    sale("vente.mdb", {.cde = "000003", .art = "C", .ht = 4, .lg = "003"});
    ASSERT_EQ(prepareWorkLines(statistic("1"), salesProfile("XA"), second), 3);
    statistics::WorkLines one(openWorkTable(first), "XA_staedt");
    EXPECT_EQ(one.count(), 2);
    statistics::WorkLines two(openWorkTable(second), "XA_staedt");
    EXPECT_EQ(two.count(), 3);
}

TEST_F(WorkTableCopies, SharedFilesAreReadInChunks) {
    auto sales = db::Database::open(gl_chemin + "vente.mdb");
    {
        db::Transaction tx(*sales);
        for (int i = 0; i < kChunkRows + 10; ++i)
            sales->execute("insert into strfaclig (fac_no, fac_lg, fac_cde, fac_art, fac_cok, fac_dat, fac_ht) values (?, '001', '000001', 'A', '000', '20240101', 1)",
                           {QString("%1").arg(i, 6, 10, QChar('0'))});
        tx.commit();
    }
    EXPECT_EQ(prepareWorkLines(statistic("1"), salesProfile("XA"), folders, LineShape::EveryLine), kChunkRows + 10);
    // Summed by customer, chunk by chunk and then as a whole.
    EXPECT_EQ(prepareWorkLines(statistic("1"), salesProfile("XA"), folders), 1);
    EXPECT_EQ(column("fac_ht"), QStringList({QString::number(kChunkRows + 10)}));
}

TEST_F(WorkTableCopies, OrdersCountWhileTheirOrderIsOpenForFlaggedCustomers) {
    auto orders = db::Database::open(gl_chemin + "commande.mdb");
    struct Case {
        const char* no;
        const char* cpt;      // header's fac_cpt; "-" no header
        const char* customer; // 000001 flagged "O", 000002 "N", 000009 unknown
        bool counted;
    } cases[] = {
        {"000001", "N", "000001", true},  {"000002", "T", "000001", false}, {"000003", "", "000001", false},
        {"000004", "-", "000001", false}, {"000005", "N", "000002", false}, {"000006", "N", "000009", false},
    };
    QStringList expected;
    for (const Case& c : cases) {
        if (QString(c.cpt) != "-")
            orders->execute("insert into strfacent (fac_no, fac_lg, fac_cpt) values (?, 'ENT', ?)",
                            {c.no, *c.cpt ? QVariant(c.cpt) : QVariant()});
        stat_tests::write(*orders, {.cde = c.customer, .art = "A", .ht = 10, .qte = 1, .no = c.no, .lg = "001"});
        stat_tests::write(*orders, {.cde = c.customer, .art = "B", .ht = 5, .qte = 1, .no = c.no, .lg = "002"});
        if (c.counted) expected << c.no << c.no;
    }
    // Sales lines are not read.
    sale("vente.mdb", {.cde = "000001", .art = "A", .ht = 1});
    EXPECT_EQ(prepareWorkLines(statistic("1"), ordersProfile(), folders, LineShape::EveryLine), expected.size());
    EXPECT_EQ(column("fac_no", "IR_staedt"), expected);
    // The sales statistics of the workstation keep their own lines.
    EXPECT_EQ(prepareWorkLines(statistic("1"), salesProfile("XA"), folders), 1);
    EXPECT_EQ(column("fac_no", "IR_staedt"), expected);
}

// Most orders are open, so the header of an order line is looked up by its
// number: through the index of the transfer mark each line would read the
// entry of every open order. Both copies (summed, and line by line) checked.
TEST_F(WorkTableCopies, AnOrderLineFindsItsHeaderByTheOrderNumber) {
    auto orders = db::Database::open(gl_chemin + "commande.mdb");
    orders->execute("insert into strfacent (fac_no, fac_lg, fac_cpt) values ('000001', 'ENT', 'N')");
    stat_tests::write(*orders, {.cde = "000001", .art = "A", .ht = 10, .qte = 1, .no = "000001", .lg = "001"});
    for (LineShape shape : {LineShape::AsTheKindReads, LineShape::EveryLine}) {
        testing_support::StatementLog log;
        EXPECT_EQ(prepareWorkLines(statistic("1"), ordersProfile(), folders, shape), 1);
        const QStringList plans = copyPlans(log, "commande.mdb");
        ASSERT_FALSE(plans.isEmpty());
        for (const QString& plan : plans) {
            EXPECT_FALSE(plan.contains("strfacent_Transfert")) << plan.toStdString();
            EXPECT_TRUE(plan.contains("SEARCH h USING")) << plan.toStdString();
        }
    }
}

// The engine's plan of each copy of a period's lines: a period covering
// the file's dates reads the lines as stored (every line is read anyway),
// one holding a few of them goes through the index of the dates; both
// copies (summed, and line by line), the lines found the same either way.
TEST_F(WorkTableCopies, ThePeriodsLinesAreReadAsStoredOrByTheirDates) {
    for (int i = 0; i < 40; ++i)
        sale("vente.mdb", {.cde = i % 2 ? "000001" : "000002", .art = "A", .ht = double(i + 1),
                           .dat = QDate(2024, 1, 1).addDays(i * 9).toString("yyyyMMdd"), .no = QString::number(100000 + i),
                           .lg = "001"});
    sale("vente.mdb", {.cde = "000001", .art = "A", .ht = 1000, .dat = "", .no = "200000", .lg = "001"});   // no date
    struct Case {
        const char* from;
        const char* to;
        bool byIndex;
        int lines;
    } cases[] = {
        {"01/01/2024", "27/12/2024", false, 40},   // the file's first and last dates
        {"01/01/2000", "31/12/2030", false, 40},
        {"01/01/2024", "31/01/2024", true, 4},
        {"10/01/2024", "10/01/2024", true, 1},
    };
    for (const Case& c : cases) {
        for (LineShape shape : {LineShape::AsTheKindReads, LineShape::EveryLine}) {
            SCOPED_TRACE(std::string(c.from) + " - " + c.to + (shape == LineShape::EveryLine ? ", every line" : ", summed"));
            testing_support::StatementLog log;
            const int n = prepareWorkLines(statistic("1", c.from, c.to), salesProfile("XA"), folders, shape);
            if (shape == LineShape::EveryLine) { EXPECT_EQ(n, c.lines); }
            const QStringList plans = copyPlans(log, "vente.mdb");
            ASSERT_FALSE(plans.isEmpty());
            for (const QString& plan : plans)
                EXPECT_EQ(plan.contains("strfaclig_DateLigne"), c.byIndex) << plan.toStdString();
        }
    }
}

TEST_F(WorkTableCopies, SupplierLinesCopiedByEdition) {
    masters->execute("insert into strfournis (fou_cod, fou_nom) values ('000001', 'GROSSISTE')");
    sale("cdefou.mdb", {.cde = "000001", .art = " B  ", .ht = 3, .lg = "001"});
    sale("cdefou.mdb", {.cde = "000009", .art = "A", .ht = 4, .lg = "002"});   // not in the supplier file
    sale("vente.mdb", {.cde = "000001", .art = "A", .ht = 100, .lg = "001"});  // a sale: not a supplier order
    struct Case {
        const char* edition;
        const char* field;     // the field the edition adds, "" when none
        QStringList values;
    } cases[] = {
        {"XA", "", {}},
        {"KS", "fac_nom", {"GROSSISTE", "INCONNU"}},
        // Supplier lines never carry "O": the whole work table is the statistic.
        {"IR", "fac_cgra", {"", "N"}},
    };
    for (const Case& c : cases) {
        const StatProfile p = supplierProfile(c.edition);
        EXPECT_EQ(prepareWorkLines(statistic("1"), p, folders, LineShape::EveryLine), 2) << c.edition;
        // The article reference as stored, blanks included.
        EXPECT_EQ(column("fac_art", "XA_staedtfrs"), QStringList({" B  ", "A"})) << c.edition;
        EXPECT_EQ(column("fac_ht", "XA_staedtfrs"), QStringList({"3", "4"})) << c.edition;
        if (*c.field) { EXPECT_EQ(column(c.field, "XA_staedtfrs"), c.values) << c.edition; }
    }
}

TEST_F(WorkTableCopies, BeverageSupplierStatisticsReadFourFiles) {
    sale("cdefou.mdb", {.cde = "000001", .art = "A ", .ht = 1, .dat = "20101231", .no = "000010"});
    // An archived invoice line with the number and line of a supplier order: another document.
    sale("historic.mdb", {.cde = "000001", .art = "A ", .ht = 1, .dat = "20101231", .no = "000010"});
    sale("historic.mdb", {.cde = "000002", .art = "H", .ht = 2, .dat = "20110105", .no = "000005"});
    sale("histovte.mdb", {.cde = "000009", .art = "O", .ht = 4, .dat = "20101231", .no = "000001"});
    sale("bons.mdb", {.cde = "000001", .art = "CSG", .ht = 8, .dat = "20110110", .no = "000010"});
    sale("vente.mdb", {.cde = "000001", .art = "V", .ht = 16, .dat = "20110110", .no = "000011"});   // a sale
    masters->execute("insert into strfournis (fou_cod, fou_nom) values ('000001', 'GROSSISTE')");
    Statistic s = statistic("2", "31/12/2010", "31/12/2011");
    s.depositNotes = true;
    EXPECT_EQ(prepareWorkLines(s, supplierProfile("GV"), folders), 5);
    EXPECT_EQ(column("fac_art", "XA_staedtfrs"), QStringList({"A ", "A ", "CSG", "H", "O"}));
    EXPECT_EQ(column("fac_cgra", "XA_staedtfrs"), QStringList({"", "", "", "N", "N"}));
    // The notes of the lines, but for those of the current supplier orders.
    auto memo = [&](const QString& file, const QString& art) {
        db::Database::open(gl_chemin + file)->execute("update strfaclig set fac_memo = 'NOTE' where fac_art = ?", {art});
    };
    memo("cdefou.mdb", "A ");
    memo("historic.mdb", "H");
    memo("bons.mdb", "CSG");
    EXPECT_EQ(prepareWorkLines(s, supplierProfile("GV"), folders), 5);
    EXPECT_EQ(column("fac_memo", "XA_staedtfrs"), QStringList({"", "", "NOTE", "NOTE", ""}));
}

// A statistic copied as one work line per run of equal keys shows and prints
// exactly as when every line is copied: same groups, first labels, sums to
// the cent (discounts taken line by line), in every kind and on both sides.
TEST_F(WorkTableCopies, SummedWorkLinesShowAndPrintAsEveryLine) {
    masters->execute("insert into strclient (clt_cod, clt_nom, clt_vil) values ('000003', 'MARTIN', 'LYON')");
    masters->execute("insert into strfournis (fou_cod, fou_nom) values ('000001', 'GROSSISTE'), ('000002', 'FABRICANT')");
    masters->execute("insert into strarticle (ref_art, col_art, stat1_art, stat2_art) values ('A', '000', '1', '2'), "
                     "('B', 'R', '1', '3'), ('C', '000', '2', '2')");
    const std::vector<Line> lines = {
        {.cde = "000001", .art = "A", .lib = "PREMIER A", .ht = 3.33, .remf = 12.5, .qte = 1.5, .dat = "20230105", .fam = "F1",
         .sfam = "S1", .ssfam = "T1", .cfm = "C1", .csf = "D1", .cp = "75001", .comm = "JEAN", .rep = "R1"},
        {.cde = "000002", .art = "B", .cok = "R", .lib = "BLEU", .ht = 10.01, .qte = 2, .dat = "20240210", .fam = "F2",
         .sfam = "S1", .cfm = "C2", .cp = "69002", .comm = "PAUL", .rep = "R2"},
        {.cde = "000001", .art = "A", .lib = "SECOND A", .ht = 6.67, .remf = 12.5, .qte = 2.25, .dat = "20240105", .fam = "F1",
         .sfam = "S1", .ssfam = "T1", .cfm = "C1", .csf = "D1", .cp = "75001", .comm = "JEAN", .rep = "R1"},
        {.cde = "000003", .art = "C", .lib = "CUIVRE", .ht = -4.5, .qte = -1, .dat = "20230320", .fam = "F2", .sfam = "S2",
         .cfm = "C1", .csf = "D2", .cp = "69100", .comm = "JEAN", .rep = "R2"},
        {.cde = "000001", .art = "B", .cok = "R", .lib = "BLEU 2", .ht = 0.05, .remf = 33.333, .qte = 3, .dat = "20240606",
         .fam = "F2", .sfam = "S1", .cfm = "C1", .csf = "D1", .cp = "75001", .comm = "JEAN", .rep = "R1"},
        {.cde = "000002", .art = "A", .lib = "TROISIEME A", .qte = 1, .dat = "20231231", .fam = "F1", .sfam = "S1",
         .ssfam = "T1", .cfm = "C2", .cp = "69002", .comm = "PAUL", .rep = "R2", .nullAmount = true},
        {.cde = "000009", .art = "C", .lib = "CUIVRE", .ht = 7.77, .remf = 5, .qte = 4, .dat = "20240101", .fam = "F2", .sfam = "S2"},
        {.cde = "000001", .art = "A", .lib = "QUATRIEME A", .ht = 1.11, .remf = 12.5, .qte = 0.5, .dat = "20240105", .fam = "F1",
         .sfam = "S1", .ssfam = "T2", .cfm = "C1", .csf = "D1", .cp = "75001", .comm = "JEAN", .rep = "R1"},
    };
    int n = 0;
    for (Line l : lines) {
        l.no = QString("%1").arg(++n, 6, 10, QChar('0'));
        sale("vente.mdb", l);
        sale("cdefou.mdb", l);
    }
    struct Side {
        const char* name;
        StatProfile profile;
    };
    // IR keeps the flagged customers' lines only: its condition is read with each chunk's sums.
    const std::vector<Side> sides = {
        {"sales", salesProfile("XA")}, {"flagged sales", salesProfile("IR")}, {"suppliers", supplierProfile("XA")}};
    // Every text of every screen page, then of the print, with its place.
    auto drawn = [&](const Side& side, const Statistic& s, LineShape shape) {
        prepareWorkLines(s, side.profile, folders, shape);
        NameLookups names(masters, side.profile.statisticName);
        names.setSuppliers(side.profile.suppliers);
        QStringList out;
        {
            WorkLines l(openWorkTable(folders), side.profile.screen, 3);
            StatisticView view(s, l, names, false);
            view.setSupplierWording(side.profile.suppliers);
            view.restart();
            for (int page = 0; page < 50; ++page) {
                print::RecordingSurface surface;
                if (!view.nextPage(surface)) break;
                for (const auto& op : surface.current().textsOn(1))
                    out << QString("view %1 %2 %3 %4").arg(page).arg(op.x).arg(op.y).arg(op.text);
            }
        }
        if (const PrintLayout* layout = salesLayout(s.kindNumber())) {
            WorkLines l(openWorkTable(folders), side.profile.screen, 3, printFields());
            StatisticPrint run(s, side.profile, l, names, {}, layout);
            print::RecordingSurface paper;
            run.run(paper);
            for (const auto& op : paper.current().texts)
                out << QString("print %1 %2 %3 %4").arg(op.page).arg(op.x).arg(op.y).arg(op.text);
        }
        return out;
    };
    for (const Side& side : sides)
        for (int kind = 1; kind <= 99; ++kind) {
            Statistic s = statistic(QString::number(kind), "01/01/2023", "31/12/2024");
            if (kindOrder(s.kind).isEmpty()) continue;
            const QStringList every = drawn(side, s, LineShape::EveryLine);
            const int everyCount = WorkLines(openWorkTable(folders), side.profile.screen).count();
            const QStringList summed = drawn(side, s, LineShape::AsTheKindReads);
            const int summedCount = WorkLines(openWorkTable(folders), side.profile.screen).count();
            EXPECT_EQ(summed, every) << side.name << " kind " << kind;
            // The customer and article kinds gather lines; the margin needs them all.
            if (kind <= 2) { EXPECT_LT(summedCount, everyCount) << side.name << " kind " << kind; }
            s.margin = true;
            drawn(side, s, LineShape::AsTheKindReads);
            if (kind <= 2) {
                EXPECT_EQ(WorkLines(openWorkTable(folders), side.profile.screen).count(), everyCount) << side.name;
            }
        }
}

namespace {

// A line as the line entry writes it: no postcode, salesperson or
// sub-sub-family of its own; amounts unlike quantities.
data::DocumentLine entered(const QString& no, const QString& lg, const QString& customer, const QString& article,
                           double ht, double quantity) {
    data::DocumentLine l;
    l.number = no;
    l.line = lg;
    l.customer = customer;
    l.article = article;
    l.colour = QStringLiteral("000");
    l.label = article;
    l.ht = vb::Money::fromDouble(ht);
    l.quantity = quantity;
    l.date = QDate(2024, 3, 31);
    return l;
}

// The line "000" a document header is written with: no article, no colour.
data::DocumentLine zeroLine(const QString& no, const QString& customer) {
    data::DocumentLine l;
    l.number = no;
    l.line = QStringLiteral("000");
    l.customer = customer;
    l.date = QDate(2024, 3, 31);
    return l;
}

} // namespace

// The kinds grouped on the postcode, the salesperson or the sub-sub-family
// find them on the customer and the article when the line has none, in every
// profile; the header's line "000" never makes a group.
TEST_F(WorkTableCopies, WorkLinesTakeWhatTheLineEntryLeavesEmpty) {
    masters->execute("update strclient set clt_cp = '75011', clt_comm = 'JEAN', clt_csg = 'N' where clt_cod = '000001'");
    masters->execute("update strclient set clt_cp = '69002', clt_comm = 'PAUL', clt_csg = 'O' where clt_cod = '000002'");
    masters->execute("insert into strfournis (fou_cod, fou_nom, fou_cp) values ('000001', 'GROSSISTE', '13008'), "
                     "('000002', 'FABRICANT', '33000')");
    masters->execute("insert into strarticle (ref_art, col_art, ssfam_art) values ('A', '000', 'SA'), ('B', '000', 'SB')");
    auto writeAll = [&](const QString& file) {
        auto d = db::Database::open(gl_chemin + file);
        db::Transaction tx(*d);
        d->execute("insert into strfacent (fac_no, fac_lg, fac_cpt) values ('000001', 'ENT', 'N'), ('000002', 'ENT', 'N')");
        data::writeDocumentLine(*d, zeroLine("000001", "000001"), "main", {"fac_no", "fac_lg", "fac_cde", "fac_dat"});
        data::writeDocumentLine(*d, entered("000001", "001", "000001", "A", 12.5, 2));
        data::DocumentLine own = entered("000002", "001", "000002", "B", 7.25, 3);
        own.subSubFamily = "LS";   // a line that carries its own keeps it
        data::writeDocumentLine(*d, own);
        data::writeDocumentLine(*d, zeroLine("000002", "000002"), "main", {"fac_no", "fac_lg", "fac_cde", "fac_dat"});
        tx.commit();
    };
    for (const char* file : {"vente.mdb", "commande.mdb", "cdefou.mdb", "historic.mdb"}) writeAll(file);
    struct Case {
        const char* name;
        StatProfile profile;
        QStringList postcodes, salespersons;
    } cases[] = {
        {"XA", salesProfile("XA"), {"75011", "69002"}, {"JEAN", "PAUL"}},
        {"KS", salesProfile("KS"), {"75011", "69002"}, {"JEAN", "PAUL"}},
        {"GV", salesProfile("GV"), {"75011", "69002"}, {"JEAN", "PAUL"}},
        // Flagged customers only ("O"): the second.
        {"IR", salesProfile("IR"), {"69002"}, {"PAUL"}},
        {"orders", ordersProfile(), {"69002"}, {"PAUL"}},
        // Suppliers: their postcode; no salesperson.
        {"suppliers", supplierProfile("XA"), {"13008", "33000"}, {"", ""}},
    };
    for (const Case& c : cases) {
        const QString run = c.profile.screen;
        const int expected = int(c.postcodes.size());
        EXPECT_EQ(prepareWorkLines(statistic("1"), c.profile, folders, LineShape::EveryLine), expected) << c.name;
        EXPECT_EQ(column("fac_cp", run), c.postcodes) << c.name;
        EXPECT_EQ(column("fac_comm", run), c.salespersons) << c.name;
        const QStringList subSub = expected == 2 ? QStringList{"SA", "LS"} : QStringList{"LS"};
        EXPECT_EQ(column("fac_ssfam", run), subSub) << c.name;
        // Grouped on them: one group per real value, no empty group of "000" lines.
        EXPECT_EQ(prepareWorkLines(statistic("13"), c.profile, folders), expected) << c.name;
        QStringList departments = c.postcodes;
        departments.sort();
        EXPECT_EQ(column("fac_cp", run), departments) << c.name;
        EXPECT_EQ(prepareWorkLines(statistic("27"), c.profile, folders), expected) << c.name;
        const QStringList amounts = expected == 2 ? QStringList{"7,25", "12,5"} : QStringList{"7,25"};
        const QStringList quantities = expected == 2 ? QStringList{"3", "2"} : QStringList{"3"};
        EXPECT_EQ(column("fac_ht", run), amounts) << c.name;
        EXPECT_EQ(column("fac_qtel", run), quantities) << c.name;
    }
}

// A line is counted once only when two invoice files hold the same line of
// the same invoice (number, line, date and customer).
TEST_F(WorkTableCopies, BeverageEditionCountsTheSameInvoiceLineOnce) {
    auto put = [&](const QString& file, const data::DocumentLine& l) {
        data::writeDocumentLine(*db::Database::open(gl_chemin + file), l);
    };
    const data::DocumentLine archived = entered("000011", "001", "000001", "A", 10, 1);
    put("vente.mdb", archived);
    put("historic.mdb", archived);                                         // the same line: once
    put("historic.mdb", entered("000011", "002", "000001", "A", 20, 2));   // another line of the invoice
    // The number and line of another invoice: another customer ...
    put("historic.mdb", entered("000010", "001", "000001", "A", 40, 4));
    put("vente.mdb", entered("000010", "001", "000002", "A", 80, 8));
    // ... or another date.
    put("vente.mdb", entered("000012", "001", "000001", "A", 5, 50));
    data::DocumentLine later = entered("000012", "001", "000001", "A", 7, 70);
    later.date = QDate(2024, 6, 30);
    put("historic.mdb", later);
    Statistic s = statistic("2");
    EXPECT_EQ(prepareWorkLines(s, salesProfile("GV"), folders, LineShape::EveryLine), 6);
    EXPECT_EQ(column("fac_ht"), QStringList({"10", "80", "5", "20", "40", "7"}));
    // The deposit notes are other documents, whatever their number.
    put("bons.mdb", archived);
    s.depositNotes = true;
    EXPECT_EQ(prepareWorkLines(s, salesProfile("GV"), folders, LineShape::EveryLine), 7);
}

// A summed statistic's groups come in the order the database gives its keys:
// no customer first, then the codes byte by byte (capitals before small
// letters, an accented letter after them), a customer's lines summed in
// one group that keeps the label of its first line; a code stored as a
// number is ordered as the text the work table keeps of it.
TEST_F(WorkTableCopies, SummedGroupsComeInTheKeysOrder) {
    const char* customers[] = {"Z1", "\xC3\x89" "1", "a1", "", "A1", "Z1"};
    int n = 0;
    for (const char* c : customers) {
        ++n;
        sale("vente.mdb", {.cde = QString::fromUtf8(c), .art = "A", .lib = QString("LIGNE %1").arg(n), .ht = n * 1.25,
                           .qte = double(n), .no = QString("%1").arg(n, 6, 10, QChar('0'))});
    }
    const QStringList texts{"", "A1", "Z1", "a1", QString::fromUtf8("\xC3\x89" "1")};
    ASSERT_EQ(prepareWorkLines(statistic("1"), salesProfile("XA"), folders), 5);
    EXPECT_EQ(column("fac_cde"), texts);
    EXPECT_EQ(column("fac_lib"), QStringList({"LIGNE 4", "LIGNE 5", "LIGNE 1", "LIGNE 3", "LIGNE 2"}));
    EXPECT_EQ(column("fac_ht"), QStringList({"5", "6,25", "8,75", "3,75", "2,5"}));
    EXPECT_EQ(column("fac_qtel"), QStringList({"4", "5", "7", "3", "2"}));

    db::Database::open(gl_chemin + "vente.mdb")->execute("update strfaclig set fac_cde = 7 where fac_no = '000003'");
    ASSERT_EQ(prepareWorkLines(statistic("1"), salesProfile("XA"), folders), 5);
    EXPECT_EQ(column("fac_cde"), QStringList({"", "7", "A1", "Z1", QString::fromUtf8("\xC3\x89" "1")}));
}

// Lines summed in memory while more are read: many lines over many groups,
// interleaved, every line counted once in its group, the first line of each
// giving its label, whatever the lines around it.
TEST_F(WorkTableCopies, SummedGroupsTakeEveryLineReadOnce) {
    struct Sums {
        QString label;
        vb::Money net;
        double quantity = 0;
    };
    std::map<std::pair<QString, QString>, Sums> expected;   // by article and colour
    auto sales = db::Database::open(gl_chemin + "vente.mdb");
    db::Transaction tx(*sales);
    // 13 groups in an order that comes back to each now and then, 101 lines
    // (not a round number of any batch), amounts unlike quantities.
    for (int i = 0; i < 101; ++i) {
        const int g = (i * 5 + i / 13) % 13;
        Line l{.cde = QString("%1").arg(i % 4 + 1, 6, 10, QChar('0')), .art = QString("ART%1").arg(g % 7),
               .cok = g < 7 ? QString("000") : QString("R%1").arg(g), .lib = QString("LIGNE %1").arg(i),
               .ht = 1.25 + i * 0.37, .remf = i % 3 ? 0 : 12.5, .qte = double(i % 5 + 1), .no = QString("%1").arg(i + 1, 6, 10, QChar('0'))};
        stat_tests::write(*sales, l);
        Sums& s = expected[{l.art, l.cok}];
        if (s.label.isEmpty()) s.label = l.lib;
        s.net = s.net + vb::Money::fromDouble(l.ht).lessPercent(l.remf);
        s.quantity += l.qte;
    }
    tx.commit();
    ASSERT_EQ(expected.size(), 13u);

    ASSERT_EQ(prepareWorkLines(statistic("2"), salesProfile("XA"), folders), 13);
    auto rs = db::Recordset::open(openWorkTable(folders), "select * from strstat1 where stat_run = 'XA_staedt' order by rowid");
    auto want = expected.begin();
    for (; !rs->eof() && want != expected.end(); rs->moveNext(), ++want) {
        const QString key = want->first.first + " " + want->first.second;
        EXPECT_EQ(rs->text("fac_art") + " " + rs->text("fac_cok"), key);
        EXPECT_EQ(rs->text("fac_lib"), want->second.label) << key.toStdString();
        EXPECT_EQ(rs->money("fac_ht").raw(), want->second.net.raw()) << key.toStdString();
        EXPECT_EQ(rs->number("fac_qtel"), want->second.quantity) << key.toStdString();
    }
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(want, expected.end());
}

// A statistic replaced on a screen whose lines far outnumber the others'
// empties the table and puts the others back: a statistic on view on another
// screen reads on from where it was, and a line of no screen stays.
TEST_F(WorkTableCopies, AStatisticOnViewReadsOnWhileAnotherIsReplaced) {
    auto sales = db::Database::open(gl_chemin + "vente.mdb");
    for (int i = 1; i <= 14; ++i)
        stat_tests::write(*sales, {.cde = QString("%1").arg(i, 6, 10, QChar('0')), .art = QString("A%1").arg(i % 2),
                                   .ht = i * 1.5, .no = QString("%1").arg(i, 6, 10, QChar('0'))});
    // The other screen's lines come after the screen's first ones.
    ASSERT_EQ(prepareWorkLines(statistic("1"), salesProfile("XA"), folders, LineShape::EveryLine), 14);
    StatProfile orders = salesProfile("XA");
    orders.screen = "IR_staedt";
    ASSERT_EQ(prepareWorkLines(statistic("2"), orders, folders), 2);
    openWorkTable(folders)->execute("insert into strstat1 (stat_run, fac_art) values (null, 'SANS ECRAN')");
    const QStringList shown{"A0", "A1"};
    ASSERT_EQ(column("fac_art", "IR_staedt"), shown);

    WorkLines onView(openWorkTable(folders), "IR_staedt", 1);
    QStringList read{onView.text("fac_art")};
    stat_tests::write(*sales, {.cde = "000015", .art = "A9", .ht = 7, .no = "000015"});
    ASSERT_EQ(prepareWorkLines(statistic("1"), salesProfile("XA"), folders, LineShape::EveryLine), 15);
    for (onView.moveNext(); !onView.eof(); onView.moveNext()) read << onView.text("fac_art");
    EXPECT_EQ(read, shown);
    EXPECT_EQ(column("fac_art", "IR_staedt"), shown);
    EXPECT_EQ(column("fac_cde").size(), 15);
    EXPECT_EQ(column("fac_cde").last(), "000015");
    EXPECT_EQ(openWorkTable(folders)->scalar("select count(*) from strstat1 where stat_run is null and fac_art = 'SANS ECRAN'").toInt(), 1);
    EXPECT_EQ(openWorkTable(folders)->scalar("select count(*) from strstat1").toInt(), 15 + 2 + 1);
}
