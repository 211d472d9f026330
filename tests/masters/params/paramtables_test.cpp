/*
 * Checks the parameter table screens from two sides: the rules that need no database, and the
 * tables themselves in a newly made data folder. The rules decide which tables an edition offers,
 * how they are sorted, which payment terms are accepted, and how list entries turn into keys and
 * queries. The schema tests compare the catalogue with the real database, write and read back a
 * full row per table, and look for the starting rows that invoicing needs.
 */
#include "data/catalogue.h"
#include "masters/params/paramtables.h"
#include "platform/db/db.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace masters::params;
using testing_support::AppFixture;

namespace {

// The tables walked by the two schema loops below; a new parameter table is covered by them once
// it is added here.
const QStringList kTables{"strparcfm", "strparcsf", "strparafm", "strparasf", "strparassf", "strparcomm",
                          "strparrep", "strpartrs", "strparrgt", "strparfac", "strtarspe", "strparuni",
                          "strparrem", "strparrempa", "strpartype", "strtypconc", "strcleconc", "strmonnaie"};

// A row reads "02 # Secteur Client", so its first two characters are the table number.
QStringList numbersOf(const QString& edition) {
    QStringList n;
    for (const QString& row : tableListRows(edition)) n << row.left(2);
    return n;
}

} // namespace

// A number has a meaning only together with the edition: 05 is the sub-sub-family in GV, the sales
// agent in QM, and absent in XA and VK. That is why findTable takes both.
TEST(ParamTableList, EachEditionOffersItsTables) {
    EXPECT_EQ(numbersOf("XA"), QStringList({"00", "01", "02", "03", "04", "06", "07", "08", "09", "10", "11", "12", "17"}));
    EXPECT_EQ(numbersOf("GV"),
              QStringList({"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "17"}));
    EXPECT_EQ(numbersOf("VK"), QStringList({"00", "01", "02", "03", "04", "06", "07", "08", "09", "10", "11", "12", "13", "14",
                                            "15", "16", "17"}));
    // These editions do not offer table 10, the special prices.
    for (const char* e : {"KS", "TL", "OJ", "ZH", "YW", "OZ"}) EXPECT_FALSE(numbersOf(e).contains("10")) << e;

    const QStringList vk = tableListRows("VK");
    EXPECT_TRUE(vk.contains("02 # Secteur Client"));
    EXPECT_TRUE(vk.contains("04 # Marque"));
    EXPECT_TRUE(tableListRows("GV").contains("05 # Sous-Sous-Famille Article"));
    EXPECT_TRUE(tableListRows("QM").contains("05 # Commercial"));
    EXPECT_EQ(tableListRows("XA").first(), "00 # Choisissez une table de paramètres");
    EXPECT_EQ(tableListRows("XA").last(), "17 # Les monnaies");

    EXPECT_EQ(findTable("05", "QM")->table, "strparcomm");
    EXPECT_EQ(findTable("05", "QM")->order, " order by comm_cod");
    EXPECT_EQ(findTable("05", "GV")->order, " order by num_ssfam");
    EXPECT_EQ(findTable("04", "VK")->caption, "LES MARQUES");
    EXPECT_FALSE(findTable("04", "VK")->printable);
    EXPECT_TRUE(findTable("04", "XA")->printable);
    // A number the edition does not offer gives an empty optional, so callers must test the result
    // before using it.
    EXPECT_FALSE(findTable("13", "XA").has_value());
}

// Tables edited just in the grid have no double click and no fixed order.
TEST(ParamTableList, GridOnlyTablesAndOrders) {
    for (const char* n : {"09", "12", "13", "15", "16"}) {
        auto t = findTable(n, "VK");
        ASSERT_TRUE(t) << n;
        EXPECT_TRUE(t->gridOnly) << n;
        EXPECT_FALSE(t->doubleClick) << n;
        EXPECT_TRUE(t->order.isEmpty()) << n;
    }
    EXPECT_EQ(findTable("10", "XA")->order, " order by tar_clt,tar_ref,tar_col");
    EXPECT_EQ(findTable("11", "XA")->codeLimit, 1);
    EXPECT_EQ(findTable("11", "XA")->labelLimit, 8);
    EXPECT_EQ(findTable("17", "XA")->labelLimit, 20);
    EXPECT_EQ(findTable("06", "XA")->codeLimit, 2);
}

// The clicked column leads the sort. In the crossed table the other key column follows it, so rows
// with the same article are ordered by customer, and the reverse. A column outside the table gives
// an empty order and not an error.
TEST(ParamTableList, HeadingOrders) {
    // The optional is dereferenced unchecked, which is fine as long as XA offers this table.
    auto cross = *findTable("12", "XA");
    EXPECT_EQ(headingOrder(cross, 0), " Order By rem_art,rem_clt");
    EXPECT_EQ(headingOrder(cross, 1), " Order By rem_clt,rem_art");
    EXPECT_EQ(headingOrder(cross, 2), " Order By rem_rem");
    auto money = *findTable("17", "XA");
    EXPECT_EQ(headingOrder(money, 1), " Order By mon_lib");
    auto terms = *findTable("08", "XA");
    EXPECT_EQ(headingOrder(terms, 4), " Order By c");
    EXPECT_EQ(headingOrder(terms, 5), "");
}

// The end of month box takes 0 and 1, the delay box 0 to 3, 8 and 9, and the day box whole numbers
// from 0 to 31. The first two refuse " 1" though they accept "1", so a blank counts for them. The
// day box is looser: it reads an empty text as acceptable and takes the leading number of "5
// jours".
TEST(PaymentTermBoxes, Checks) {
    struct Case { const char* text; bool a, b, c; };
    const Case cases[] = {
        {"0", true, true, true},     {"1", true, true, true},   {"2", false, true, true}, {"3", false, true, true},
        {"4", false, false, true},   {"7", false, false, true}, {"8", false, true, true}, {"9", false, true, true},
        {"", false, false, true},    {" 1", false, false, true}, {"31", false, false, true},
        {"32", false, false, false}, {"31.5", false, false, false}, {"5 jours", false, false, true},
        // a day of the month is never negative nor a fraction
        {"-1e9", false, false, false}, {"-1", false, false, false}, {"5.5", false, false, false},
        {"1e308", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(acceptEndOfMonth(c.text), c.a) << c.text;
        EXPECT_EQ(acceptDelay(c.text), c.b) << c.text;
        EXPECT_EQ(acceptDay(c.text), c.c) << c.text;
    }
}

TEST(SpecialPriceEntries, TextsAndKeys) {
    CustomerEntry c{"000123", "ALPHA", "VILLE"};
    EXPECT_EQ(c.text(), "000123 # ALPHA - VILLE");
    EXPECT_EQ(CustomerEntry({"000124", "BETA", ""}).text(), "000124 # BETA - ");
    ArticleEntry a{"AB12", "000", "FILTRE", "12,5"};
    EXPECT_EQ(a.text(), "AB12 # 000 - FILTRE / PV 12,5");
    EXPECT_EQ(specialPriceName(c), "ALPHA");
    EXPECT_EQ(specialPriceLabel(a), " FILTRE");
    // The leading blank counts toward the 30 characters, so 29 characters of a long label remain.
    EXPECT_EQ(specialPriceLabel({"X", "0", QString(40, 'L'), "1"}), " " + QString(29, 'L'));

    // Names, references and labels that hold the separators keep their key.
    struct Case { QString text, ref, col; };
    // The separators are " # " and " - " with their blanks, so a bare # or dash inside a reference
    // does not cut it. "AB#12 # 002 - N#2 / PV 1" splits at the first " # " into AB#12, and 002
    // ends at the next " - ". Without a " # " both parts come back empty.
    const Case cases[] = {
        {"AB12 # 000 - FILTRE / PV 12,5", "AB12", "000"},
        {"AB-12 # 000 - FILTRE - HUILE / PV 1", "AB-12", "000"},
        {"AB/12 # 001 - A/B / PV 1", "AB/12", "001"},
        {"AB#12 # 002 - N#2 / PV 1", "AB#12", "002"},
        {"999999 # 999 - Tous les articles", "999999", "999"},
        {"", "", ""},
        {"sans diese", "", ""},
    };
    for (const Case& k : cases) {
        QString ref, col;
        articleKeyOf(k.text, ref, col);
        EXPECT_EQ(ref, k.ref) << k.text.toStdString();
        EXPECT_EQ(col, k.col) << k.text.toStdString();
    }
    // The code ends at the first " # ", even when the customer's name holds another one.
    EXPECT_EQ(customerCodeOf("000123 # JEAN-PIERRE # FILS - SAINT-ETIENNE"), "000123");
    EXPECT_EQ(customerCodeOf(kAllCustomersEntry), "999999");
    EXPECT_EQ(customerCodeOf(""), "");
}

// 999999 and 999 stand for no restriction and add no condition. A column fixed by a condition is
// left out of the order, since it has the same value in each row found.
TEST(SpecialPriceSelection, WhereAndOrder) {
    auto all = specialPriceSelection("999999", "999999", "999");
    EXPECT_EQ(all.sql(), "select * from strtarspe order by tar_clt,tar_ref,tar_col");
    EXPECT_TRUE(all.params.isEmpty());

    auto customer = specialPriceSelection("000001", "999999", "999");
    EXPECT_EQ(customer.sql(), "select * from strtarspe where tar_clt = ? order by tar_ref,tar_col");
    EXPECT_EQ(customer.params, QVariantList({"000001"}));

    auto article = specialPriceSelection("999999", "O'BRIEN", "000");
    EXPECT_EQ(article.sql(), "select * from strtarspe where tar_ref = ? and tar_col = ? order by tar_clt");
    // The apostrophe travels as a parameter, so the SQL text stays the same whatever the
    // reference.
    EXPECT_EQ(article.params, QVariantList({"O'BRIEN", "000"}));

    auto both = specialPriceSelection("000001", "AB12", "000");
    // The three conditions cover the primary key, so at most one row matches and no order is
    // needed.
    EXPECT_EQ(both.sql(), "select * from strtarspe where tar_clt = ? and tar_ref = ? and tar_col = ?");
    EXPECT_EQ(both.params.size(), 3);
}

TEST(Retrocession, Letters) {
    // Going from index to letter and back must return the same index; a mismatch between the two
    // functions would store one option and show another.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(retroOption(retroLetter(i)), i);
    EXPECT_EQ(retroOption(""), -1);
    EXPECT_EQ(retroOption("X"), -1);
}

using ParamSchema = AppFixture;

TEST_F(ParamSchema, EveryTableWithItsKeyAndNamedIndexes) {
    const auto& cat = data::Catalogue::instance();
    for (const QString& t : kTables) {
        const data::TableDef* def = cat.findTable(t, "zendaro.mdb");
        ASSERT_TRUE(def) << t.toStdString();
        // The round trip test below finds its row again by this key, so an empty one would leave
        // it without a condition.
        EXPECT_FALSE(def->key.isEmpty()) << t.toStdString();
    }
    auto d = db::Database::open(dataDir() + "zendaro.mdb");
    struct Idx { const char* table; const char* index; const char* field; };
    // Index names belong to their table: indasf exists on both strparasf and strparassf, over
    // different fields.
    const Idx idx[] = {{"strparcfm", "indcfm", "fam_clt"},   {"strparcsf", "indcsf", "sfam_clt"},
                       {"strparafm", "indafm", "num_fam"},   {"strparasf", "indasf", "num_sfam"},
                       {"strparassf", "indasf", "num_ssfam"}, {"strparrep", "indrep", "rep_cod"},
                       {"strparcomm", "indcomm", "comm_cod"}};
    for (const Idx& i : idx)
        EXPECT_EQ(d->indexFields(i.table, i.index), QStringList({i.field})) << i.table;
    EXPECT_EQ(d->indexFields("strtarspe", "PrimaryKey"), QStringList({"tar_clt", "tar_ref", "tar_col"}));

    // Other screens seek a code on the named index.
    auto rs = db::Recordset::openTable(d, "strparafm");
    // Seek searches the current index, so the index has to be set before it. Family 000 comes with
    // a new data folder.
    rs->setIndex("indafm");
    rs->seek("=", {"000"});
    EXPECT_FALSE(rs->noMatch());
}

// Fills each field the catalogue declares, so a column that is missing from the database, too
// short or of the wrong type shows up with its table and field name.
TEST_F(ParamSchema, EveryFieldWritesAndReadsBack) {
    auto d = db::Database::open(dataDir() + "zendaro.mdb");
    const auto& cat = data::Catalogue::instance();
    for (const QString& t : kTables) {
        const data::TableDef* def = cat.findTable(t, "zendaro.mdb");
        ASSERT_TRUE(def);
        std::map<QString, QVariant> written;
        auto rs = db::Recordset::open(d, "select * from " + t);
        rs->addNew();
        int n = 0;
        for (const data::FieldDef& f : def->fields) {
            QVariant v;
            // The counter goes into the text so that neighbouring fields differ where their size
            // leaves room for it.
            ++n;
            if (f.type == db::FieldType::Text || f.type == db::FieldType::Memo) {
                // A field without a declared size gets 12, enough for the whole sample text.
                const int size = f.size > 0 ? f.size : 12;
                // Cut to the field size, because the value must come back unchanged: for the third
                // field with size 4, "Zé3-#/" becomes "Zé3-". The accent and the signs test the
                // text encoding.
                v = QString("Zé%1-#/").arg(n).left(size);
            } else if (f.type == db::FieldType::Long || f.type == db::FieldType::Integer) {
                v = 7;
            } else {
                v = 12.345;
            }
            rs->setValue(f.name, v);
            written[f.name] = v;
        }
        rs->update();
        QStringList where;
        QVariantList params;
        // The key values are those just written, so the search meets the new row and not the rows
        // the folder started with.
        for (const QString& k : def->key) {
            where << k + " = ?";
            params << written[k];
        }
        auto back = db::Recordset::open(d, "select * from " + t + " where " + where.join(" and "), params);
        ASSERT_EQ(back->recordCount(), 1) << t.toStdString();
        for (const auto& [field, v] : written) {
            // Text is compared as text; numbers go through double, so the stored integer type does
            // not matter.
            if (v.typeId() == QMetaType::QString)
                EXPECT_EQ(back->text(field), v.toString()) << t.toStdString() << "." << field.toStdString();
            else
                EXPECT_DOUBLE_EQ(back->number(field), v.toDouble()) << t.toStdString() << "." << field.toStdString();
        }
    }
}

TEST_F(ParamSchema, NewDataFolderCanMakeAFirstInvoice) {
    auto d = db::Database::open(dataDir() + "zendaro.mdb");
    // Expects exactly one row for the key, so both a missing and a doubled starting row fail, and
    // hands the recordset back for further checks.
    auto one = [&](const QString& sql, const QVariantList& p) {
        auto rs = db::Recordset::open(d, sql, p);
        EXPECT_EQ(rs->recordCount(), 1) << sql.toStdString();
        return rs;
    };
    // The euro converts to itself, so its rate must be 1.
    EXPECT_EQ(one("select * from strmonnaie where mon_cle = ?", {"EUR"})->number("mon_euro"), 1);
    EXPECT_DOUBLE_EQ(one("select * from strparfac where par1_cde = ?", {"2"})->number("par1_tx"), 20);
    for (const char* code : {"1", "2", "3", "6", "8", "9", "A", "B", "C", "D"})
        one("select * from strparfac where par1_cde = ?", {code});
    auto terms = one("select * from strparrgt where cde_rglt = ?", {"01"});
    EXPECT_EQ(terms->number("a"), 0);
    one("select * from strparcfm where fam_clt = ?", {"000"});
    one("select * from strparafm where num_fam = ?", {"000"});
    one("select * from strparrep where rep_cod = ?", {"00"});
    one("select * from strparrem where rem_art = ? and rem_clt = ?", {"0", "0"});

    // Running the folder command again adds no second row.
    data::createOrUpdateDataFolder(dataDir());
    // Counted through the connection opened before the second run, which thereby also works on a
    // folder in use.
    EXPECT_EQ(d->scalar("select count(*) from strmonnaie").toInt(), 1);
}
