#include "statistics/selection.h"
#include "statistics/kinds.h"
#include "statistics/print_layout.h"
#include "statistics/view.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace statistics;

TEST(StatisticsSelection, PeriodMessages) {
    const struct {
        const char* start;
        const char* end;
        QStringList messages;
    } cases[] = {
        {"01/01/2024", "31/01/2024", {}},
        {"15/03/2024", "15/03/2024", {}},
        {"__/__/____", "__/__/____", {"date obligatoire"}},
        {"01/01/2024", "", {"date obligatoire"}},
        {"31/02/2024", "31/03/2024", {"date début non valide"}},
        {"01/01/2024", "45/01/2024", {"date fin non valide"}},
        {"31/02/2024", "__/__/____", {"date obligatoire", "date début non valide"}},
        {"02/01/2024", "01/01/2024", {"date fin < date début"}},
        {"01/12/2023", "01/01/2024", {}},
        // Every test runs: a start in a month 13 is also after the end.
        {"31/13/2025", "01/01/2025", {"date début non valide", "date fin < date début"}},
        {"31/13/2025", "45/01/2025", {"date début non valide", "date fin non valide", "date fin < date début"}},
        // An empty start's underscores come after any digit.
        {"__/__/____", "01/01/2024", {"date obligatoire", "date fin < date début"}},
        {"", "01/01/2024", {"date obligatoire", "date fin < date début"}},
    };
    for (const auto& c : cases) EXPECT_EQ(periodErrors(c.start, c.end), c.messages) << c.start << " " << c.end;
}

TEST(StatisticsSelection, OrderOfEveryKind) {
    const struct {
        const char* kind;
        const char* order;
    } cases[] = {
        {"1", "fac_cde"}, {"2", "fac_art,fac_cok"}, {"3", "fac_fam"}, {"4", "fac_sfam"}, {"5", "fac_cde,fac_art,fac_cok"},
        {"6", "fac_art,fac_cok,fac_cde"}, {"7", "fac_fam,fac_art,fac_cok"}, {"8", "fac_sfam,fac_art,fac_cok"},
        {"9", "fac_cfm"}, {"10", "fac_csf"}, {"11", "fac_fam,fac_sfam,fac_ssfam,fac_art,fac_cok"}, {"12", "fac_no"},
        {"13", "fac_cp"}, {"14", "fac_sfam,fac_cde"}, {"15", "substr(fac_cp, 1, 2),fac_cde"},
        {"16", "fac_csf,fac_art,fac_cok"}, {"17", "fac_cde,fac_s1,fac_s2,fac_art,fac_cok"}, {"18", "fac_cfm,fac_cde"},
        {"19", "fac_cde,fac_ssfam,fac_art,fac_cok"}, {"20", "fac_comm"}, {"21", "fac_comm,fac_cde"},
        {"22", "fac_comm,fac_cfm"}, {"23", "fac_comm,fac_csf"}, {"24", "fac_comm,fac_art,fac_cok"},
        {"25", "fac_comm,fac_fam"}, {"26", "fac_comm,fac_sfam"}, {"27", "fac_ssfam,fac_art,fac_cok"},
        {"28", "fac_ssfam,fac_cde"}, {"29", ""}, {"30", "fac_rep"}, {"31", "fac_rep,fac_cde"}, {"32", "fac_rep,fac_cfm"},
        {"33", "fac_rep,fac_csf"}, {"34", "fac_rep,fac_art,fac_cok"}, {"35", "fac_rep,fac_fam"}, {"36", "fac_rep,fac_sfam"},
        {"96", "fac_art,fac_dat"}, {"97", "fac_art,fac_dat"}, {"98", "fac_cde,fac_dat"}, {"99", "fac_dat"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(kindOrder(c.kind).join(","), c.order) << c.kind;
    EXPECT_EQ(kindFilter("17"), "fac_s1 <> '0' and fac_s2 <> '0'");
    EXPECT_EQ(kindFilter("1"), "");
}

namespace {

Statistic typed() {
    Statistic s;
    s.kind = "1";
    s.from = "20240101";
    s.to = "20241231";
    return s;
}

} // namespace

// The sixteen conditions, by edition: which appear and with which values.
TEST(StatisticsSelection, ConditionsOfTheSalesLines) {
    Statistic all = typed();
    Criteria& c = all.criteria;
    c.customer = "000001";
    c.customerFamily = "CF";
    c.customerSubFamily = "CS";
    c.article = "ART'; drop table x --";
    c.colour = "01";
    c.representative = "R1";
    c.salesperson = "JEAN";
    c.firstCustomer = "000001";
    c.lastCustomer = "000009";
    c.articleFamily = "AF";
    c.articleSubFamily = "AS";
    all.freeGoods = false;
    const QString standard =
        "fac_dat between ? and ? and substr(fac_art, 1, 2) <> 'TX' and fac_cde = ? and fac_cfm = ? and "
        "fac_csf = ? and fac_art = ? and fac_cok = ? and fac_rep = ? and fac_comm = ? and fac_cde >= ? and fac_cde <= ? and "
        "fac_fam = ? and fac_sfam = ? and fac_cok <> 'TXT'";
    const QVariantList standardValues{"20240101", "20241231", "000001", "CF", "CS", "ART'; drop table x --", "01", "R1",
                                      "JEAN",     "000001",   "000009", "AF", "AS"};
    const struct {
        const char* edition;
        QString where;
        QVariantList values;
    } cases[] = {
        {"XA", standard, standardValues},
        {"EH", standard + " and fac_art <> 'DATE'", standardValues},
        // GV: article families on the work lines; "Gratuité /Promotion" Non leaves free goods out.
        {"GV",
         "fac_dat between ? and ? and substr(fac_art, 1, 2) <> 'TX' and fac_cde = ? and fac_cfm = ? and "
         "fac_csf = ? and fac_art = ? and fac_cok = ? and fac_rep = ? and fac_comm = ? and fac_cde >= ? and fac_cde <= ? and "
         "fac_cok not in ('GRA', 'PRO') and fac_cok <> 'TXT'",
         QVariantList(standardValues.begin(), standardValues.end() - 2)},
    };
    for (const auto& k : cases) {
        const Where w = salesLineConditions(all, salesProfile(k.edition));
        EXPECT_EQ(w.text(), k.where) << k.edition;
        EXPECT_EQ(w.params, k.values) << k.edition;
    }
    // Nothing typed: the period and the text lines only.
    EXPECT_EQ(salesLineConditions(typed(), salesProfile("XA")).text(),
              "fac_dat between ? and ? and substr(fac_art, 1, 2) <> 'TX' and fac_cok <> 'TXT'");
    // A "%" typed is a value like any other, never a pattern.
    Statistic percent = typed();
    percent.criteria.customerFamily = "%";
    const Where w = salesLineConditions(percent, salesProfile("XA"));
    EXPECT_TRUE(w.text().contains("fac_cfm = ?"));
    EXPECT_FALSE(w.text().contains("like"));
    EXPECT_EQ(w.params.last(), "%");
    // Free goods stay with "Oui".
    EXPECT_FALSE(salesLineConditions(typed(), salesProfile("GV")).text().contains("GRA"));
    // A prefix for the copy's joined query.
    EXPECT_TRUE(salesLineConditions(all, salesProfile("XA"), "l.").text().startsWith("l.fac_dat between ? and ?"));
}

// A period's lines are found through the index of the dates only while its
// entries, gone over once for each chunk read, are fewer than four times the
// file's lines: its share of the file's dates tells. A file of 1,000,000
// lines over 2024-2025 (731 days) read in 50 chunks: up to 58 days by the
// index (58 / 731 * 50 = 3.97), from 59 days on as stored.
TEST(StatisticsSelection, APeriodsLinesAreReadTheWayThatReadsLess) {
    const auto index = PeriodRead::ByDateIndex, stored = PeriodRead::AsStored;
    const struct {
        const char* from;
        const char* to;
        const char* first;
        const char* last;
        qint64 lines;
        PeriodRead read;
    } cases[] = {
        {"20240101", "20251231", "20240101", "20251231", 1000000, stored},   // the file's own dates
        {"19000101", "29991231", "20240101", "20251231", 1000000, stored},   // wider than the file
        {"20240301", "20240301", "20240101", "20251231", 1000000, index},    // a day
        {"20240101", "20240227", "20240101", "20251231", 1000000, index},    // 58 days
        {"20240101", "20240228", "20240101", "20251231", 1000000, stored},   // 59 days
        {"20231220", "20240227", "20240101", "20251231", 1000000, index},    // 58 days of the file
        {"20251105", "20260630", "20240101", "20251231", 1000000, index},    // 57 days at its end
        {"20251103", "20260630", "20240101", "20251231", 1000000, stored},   // 59
        {"20200101", "20231231", "20240101", "20251231", 1000000, index},    // before the file: nothing
        {"20260101", "20261231", "20240101", "20251231", 1000000, index},    // after it
        // a file of a single chunk: the index unless the period covers it
        {"20240101", "20251230", "20240101", "20251231", 5000, index},
        {"20240101", "20251231", "20240101", "20251231", 5000, stored},
        {"20240301", "20240301", "20240301", "20240301", 1, stored},         // one day, one line
        {"20240101", "20241231", "", "", 0, index},                          // no lines
        {"20240101", "20240131", "00000000", "20241231", 1000000, index},    // a first date that is none
    };
    for (const auto& c : cases)
        EXPECT_EQ(periodRead(c.from, c.to, c.first, c.last, c.lines, 20000), c.read)
            << c.from << "-" << c.to << " in " << c.first << "-" << c.last << ", " << c.lines << " lines";
    // read as stored, the period's condition keeps the engine from the index
    Statistic s;
    s.from = "20240101";
    s.to = "20241231";
    const Where w = salesLineConditions(s, salesProfile("XA"), "l.", stored);
    EXPECT_TRUE(w.text().startsWith("+l.fac_dat between ? and ?")) << w.text().toStdString();
    EXPECT_EQ(w.params.mid(0, 2), QVariantList({"20240101", "20241231"}));
}

TEST(StatisticsSelection, ConditionsOfTheWorkLines) {
    Statistic s = typed();
    s.criteria.articleFamily = "AF";
    s.criteria.articleSubSubFamily = "SS";
    EXPECT_EQ(workLineConditions(s, salesProfile("XA")).text(), "");
    EXPECT_EQ(workLineConditions(s, salesProfile("IR")).text(), "fac_cgra = 'O'");
    const Where gv = workLineConditions(s, salesProfile("GV"));
    EXPECT_EQ(gv.text(), "fac_dat between ? and ? and fac_fam = ? and fac_ssfam = ?");
    EXPECT_EQ(gv.params, QVariantList({"20240101", "20241231", "AF", "SS"}));
    s.concerned = true;
    EXPECT_EQ(workLineConditions(s, salesProfile("GV")).text(), "fac_cgra = 'O'");
}

TEST(StatisticsSelection, SortableDate) { EXPECT_EQ(sortableDate("15/03/2024"), "20240315"); }

// The kinds' table: the numbers the menus hand over, each with its view and
// its print rows, its groups among the work line's fields.
TEST(StatisticsSelection, KindsTable) {
    QList<int> numbers;
    for (const StatisticKind& k : statisticKinds()) numbers << k.number;
    QList<int> expected;
    for (int n = 1; n <= 28; ++n) expected << n;
    for (int n = 30; n <= 36; ++n) expected << n;
    expected << 96 << 97 << 98 << 99;
    EXPECT_EQ(numbers, expected);
    EXPECT_FALSE(statisticKind("29"));
    EXPECT_FALSE(statisticKind("x"));
    const QStringList workFields = {"fac_no",  "fac_cde",  "fac_art", "fac_cok", "fac_fam", "fac_sfam", "fac_ssfam",
                                    "fac_cfm", "fac_csf",  "fac_cp",  "fac_comm", "fac_rep", "fac_dat", "fac_s1", "fac_s2"};
    for (const StatisticKind& k : statisticKinds()) {
        EXPECT_TRUE(salesLayout(k.number)) << k.number;
        EXPECT_TRUE(ordersLayout(k.number)) << k.number;
        EXPECT_FALSE(k.groups.isEmpty()) << k.number;
        for (const QString& g : k.groups) EXPECT_TRUE(workFields.contains(g)) << k.number << " " << g.toStdString();
        // A kind without its own title on screen prints one.
        if (k.view != ViewShape::HeaderOnly) { EXPECT_FALSE(kindTitle(QString::number(k.number), false).isEmpty()) << k.number; }
    }
    // Department kinds group on the postcode, ordered on its first two characters.
    EXPECT_EQ(statisticKind(15)->groups, QStringList({"fac_cp", "fac_cde"}));
    EXPECT_EQ(salesLayout(29), nullptr);
}
