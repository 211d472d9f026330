/*
 * Tests the supplier and dealer rules without loading a form. The first part gives frame contents
 * to the selection builders and compares the SQL text and its parameters, so a change of wording
 * or spacing in a statement fails here too. The rest works on a database in the fixture's data
 * folder: cards are written and read back, free codes sought, rows exported, printed on a
 * recording surface or copied to a sister database. Cursors come in two states: the printing
 * functions take one already on its first row, the CSV writer one not yet advanced.
 */
#include "masters/suppliers/supplier_rules.h"

#include "data/catalogue.h"
#include "platform/os/os.h"
#include "platform/vb/vb.h"
#include "support/fixture.h"
#include "support/rows.h"
#include "support/printers.h"

#include <QFile>

using namespace masters;
using namespace masters::suppliers;

namespace {

// ------------------------------------------------------------------ selections

struct SupplierCase {
    const char* what;
    // In the braces below come the two typed codes, the two code lists, the two typed names, the
    // two name lists, and last true for code order or false for name order.
    SupplierSelectionInput in;
    const char* sql;
    QVariantList params;
};

TEST(SupplierSelection, BuildsBoundConditionsFromTheFrame) {
    const QString all = "999999 # Tous les fournisseurs";
    // Each case is the frame, the statement and its parameters. A default code bound is written
    // +fou_cod: the plus changes no value but keeps SQLite from using that condition to search the
    // code index. A bound really chosen is written without it. Codes are completed to six digits
    // only when numeric, so 12 becomes 000012 and A1 stays. Names are trimmed first: the five
    // characters of " L'A " leave three, hence substr(fou_nom, 1, 3).
    const SupplierCase cases[] = {
        {"nothing chosen", {"", "", all, all, "", "", all, all, true},
         "Select * from strfournis where +fou_cod >= ? and +fou_cod <= ? Order by fou_cod", {"000000", "999999"}},
        {"typed bounds as six digits; the list keeps its row",
         {"12", "A1", "000003 # X # Y", all, "", "", all, all, false},
         "Select * from strfournis where fou_cod >= ? and fou_cod <= ? Order by fou_nom", {"000012", "A1"}},
        {"list bounds give their code", {"", "", "000003 # ACIER # LYON", "000009 # ZINC # ", "", "", all, all, true},
         "Select * from strfournis where fou_cod >= ? and fou_cod <= ? Order by fou_cod", {"000003", "000009"}},
        {"name bounds compare as many characters as they have",
         {"", "", all, all, " L'A ", "", all, "000009 # ZINC SA # PARIS", true},
         "Select * from strfournis where +fou_cod >= ? and +fou_cod <= ? and substr(fou_nom, 1, 3) >= ? COLLATE NOCASE "
         "and substr(fou_nom, 1, 7) <= ? COLLATE NOCASE Order by fou_cod",
         {"000000", "999999", "L'A", "ZINC SA"}},
        {"a bound of blanks adds nothing", {"", "", all, all, "   ", "", all, all, true},
         "Select * from strfournis where +fou_cod >= ? and +fou_cod <= ? Order by fou_cod", {"000000", "999999"}},
        {"a data row coded 999999 is no bound", {"", "", "999999 # NEUF", all, "", "", all, all, true},
         "Select * from strfournis where +fou_cod >= ? and +fou_cod <= ? Order by fou_cod", {"000000", "999999"}},
        {"a text typed in a list without #", {"", "", "000004", all, "", "", "DUR", all, true},
         "Select * from strfournis where fou_cod >= ? and +fou_cod <= ? and substr(fou_nom, 1, 3) >= ? COLLATE NOCASE "
         "Order by fou_cod",
         {"000004", "999999", "DUR"}},
    };
    for (const SupplierCase& c : cases) {
        const SelectionResult r = buildSupplierSelection(c.in);
        EXPECT_EQ(r.full.sql, QString::fromUtf8(c.sql)) << c.what;
        EXPECT_EQ(r.full.params, c.params) << c.what;
        // The where part must stay free of any order so that a caller can add its own.
        EXPECT_FALSE(r.where.sql.contains("Order")) << c.what;
        // A typed supplier bound asks for no list to be put back, unlike a typed dealer bound.
        EXPECT_FALSE(r.resetCombo10 || r.resetCombo11 || r.resetCombo12 || r.resetCombo13) << c.what;
    }
}

struct DealerCase {
    const char* what;
    DealerSelectionInput in;
    const char* sql;
    QVariantList params;
    // Tells whether the lists of the lower code and the lower name must go back to their first row
    // because a typed bound replaces them.
    bool reset10, reset12;
};

TEST(DealerSelection, BuildsBoundConditionsFromTheFrame) {
    const QString all = "999999 # Tous les concessionnaires";
    const QString types = "999 # Toutes les types", clients = "999999 # Tous les clients";
    // Unlike suppliers, dealers get no default code range, so an untouched frame gives a statement
    // without a where. Names are compared whole and untrimmed: three typed blanks are a real
    // bound, and they win over the name chosen in the list. The type and the billing customer are
    // equalities, taken from the text before the # sign.
    const DealerCase cases[] = {
        {"nothing chosen", {"", "", all, all, "", "", all, all, types, clients, true},
         "Select * from strconcess Order by con_cod", {}, false, false},
        {"typed code and name put their lists back",
         {"12", "", "C1 # X - Y", all, "   ", "", "C2 # B # Z", all, types, clients, false},
         "Select * from strconcess where con_cod >= ? and con_nom >= ? Order by con_nom", {"000012", "   "}, true, true},
        {"lists, type and billing customer",
         {"", "", "C1 # A - P", "C9 # Z - Q", "", "", "C2 # L'ARBRE # LYON", "C3 # MUR # X", "T1 # 001 - Garage",
          "000045 # DUPONT - PARIS", true},
         "Select * from strconcess where con_cod >= ? and con_cod <= ? and con_nom >= ? and con_nom <= ? and con_typ = ? "
         "and con_clt = ? Order by con_cod",
         {"C1", "C9", "L'ARBRE", "MUR", "T1", "000045"}, false, false},
        {"a type beginning with 999 is no bound", {"", "", all, all, "", "", all, all, "999X # 1 - A", clients, true},
         "Select * from strconcess Order by con_cod", {}, false, false},
    };
    for (const DealerCase& c : cases) {
        const SelectionResult r = buildDealerSelection(c.in);
        EXPECT_EQ(r.full.sql, QString::fromUtf8(c.sql)) << c.what;
        EXPECT_EQ(r.full.params, c.params) << c.what;
        EXPECT_EQ(r.resetCombo10, c.reset10) << c.what;
        EXPECT_EQ(r.resetCombo12, c.reset12) << c.what;
    }
}

TEST(SupplierSelection, HeadingOrders) {
    EXPECT_EQ(supplierHeadingOrder("XA", 0), " Order By fou_cod");
    // The code heading sorts downwards for GV and upwards for XA.
    EXPECT_EQ(supplierHeadingOrder("GV", 0), " Order By fou_cod desc");
    EXPECT_EQ(supplierHeadingOrder("GV", 3), " Order By fou_vil");
    // A column without an order of its own, or one outside the list, gives an empty text, which
    // can be appended to a statement without harm.
    EXPECT_EQ(supplierHeadingOrder("XA", 6), "");
    EXPECT_EQ(dealerHeadingOrder(5), " Order By con_clt");
    EXPECT_EQ(dealerHeadingOrder(-1), "");
}

// ------------------------------------------------------------------ with a data folder

class SupplierFiles : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        db_ = db::Database::open(dataDir() + "zendaro.mdb");
        vb::setToday(QDate(2026, 5, 4));
        // The printed heading shows both day and time, so the clock is fixed as well as the date.
        vb::setNow(QDateTime(QDate(2026, 5, 4), QTime(9, 30)));
    }
    void supplier(const QString& code, const QString& name, const QVariantMap& extra = {}) {
        QVariantMap row = extra;
        row["fou_cod"] = code;
        row["fou_nom"] = name;
        testing_support::addRow(*db_, "strfournis", row);
    }
    db::RecordsetPtr open(const QString& sql, const QVariantList& p = {}) { return db::Recordset::open(db_, sql, p); }
    // A cursor standing on the first row of a query (if any).
    std::unique_ptr<db::Cursor> walk(const QString& sql) {
        // The first next() puts the cursor where the printing functions expect it. With an empty
        // result it finds no row, and they then print nothing.
        auto c = std::make_unique<db::Cursor>(db_, sql);
        c->next();
        return c;
    }
    db::DatabasePtr db_;
};

// Every heading of the dealer list reads an index in its order: a million
// dealers show their first rows without a sort of the whole file.
TEST_F(SupplierFiles, EachHeadingOfTheDealerListReadsAnIndexInItsOrder) {
    for (int c = 0; c < dealerColumnFields().size(); ++c) {
        // SQLite names a TEMP B-TREE in its plan when it has to sort the rows itself, so its
        // absence means that an index already gives the order.
        const QString plan = testing_support::queryPlan(*db_, "Select * from strconcess" + dealerHeadingOrder(c));
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << dealerColumnFields()[c].toStdString() << ": " << plan.toStdString();
    }
}

TEST_F(SupplierFiles, SupplierWrittenFromTheCardReadsBackTheSame) {
    SupplierCard r = clearedSupplier();
    r.cod = "42";
    r.nom = "ACIERS DU NORD";
    r.resp = "M. DURAND";
    r.ad1 = "1 rue du Port";
    r.ad3 = "BP 12";
    r.cp = "59000";
    r.vil = "LILLE";
    r.tel = "0320000000";
    r.mail = "contact@acier.fr";
    r.clt = "000012";
    r.memo = "ligne 1\nligne 2";
    r.reglt = "30 jours fin de mois";
    r.chemin = "ACIER";
    r.exp = "O";
    // The first round, without the IR fields, must leave the folder and the export flag unwritten;
    // the second must write both.
    for (bool ir : {false, true}) {
        db_->execute("delete from strfournis");
        // The query asks for the code in its stored form and finds nothing yet; it only provides a
        // recordset for addNew.
        auto rs = open("select * from strfournis where fou_cod = ?", {"000042"});
        rs->addNew();
        writeSupplier(*rs, r, ir);
        rs->update();
        rs = open("select * from strfournis where fou_cod = ?", {"000042"});
        ASSERT_EQ(rs->recordCount(), 1);
        SupplierCard back = readSupplier(*rs);
        SupplierCard want = r;
        // The card says 42 and the row holds 000042. This is the only difference expected in the
        // IR round.
        want.cod = "000042";
        if (!ir) {
            want.chemin.clear();
            want.exp = "N";   // the file's default
        }
        EXPECT_EQ(back, want) << (ir ? "IR" : "XA");
    }
    // an untouched new card: a blank in the telephone, an empty contact
    db_->execute("delete from strfournis");
    SupplierCard blank = clearedSupplier();
    blank.cod = "7";
    blank.nom = "X";
    auto rs = open("select * from strfournis where fou_cod = ?", {"000007"});
    rs->addNew();
    writeSupplier(*rs, blank, false);
    // Neither the blank nor the empty text may be stored as Null or swapped for the other.
    rs->update();
    EXPECT_EQ(db_->scalar("select fou_tel from strfournis").toString(), " ");
    EXPECT_EQ(db_->scalar("select fou_resp from strfournis").toString(), "");
    // a code with a letter is stored as typed
    db_->execute("delete from strfournis");
    blank.cod = "AB1";
    rs = open("select * from strfournis where fou_cod = ?", {"AB1"});
    rs->addNew();
    writeSupplier(*rs, blank, false);
    rs->update();
    EXPECT_EQ(db_->scalar("select fou_cod from strfournis").toString(), "AB1");
}

TEST_F(SupplierFiles, NullFieldsShowAsTheClearedCard) {
    supplier("000001", "SEUL");
    auto rs = open("select * from strfournis");
    const SupplierCard r = readSupplier(*rs);
    // A Null telephone or customer reads as one blank but a Null contact as empty, the same values
    // as on a cleared card.
    EXPECT_EQ(r.tel, " ");
    EXPECT_EQ(r.resp, "");
    EXPECT_EQ(r.clt, " ");
    // X is neither O nor N and must read as empty. The customer 12 is completed to 000012 on
    // reading, while the row itself keeps 12.
    db_->execute("update strfournis set fou_clt = '12', fou_exp = 'X'");
    rs = open("select * from strfournis");
    EXPECT_EQ(readSupplier(*rs).clt, "000012");
    EXPECT_EQ(readSupplier(*rs).exp, "");
}

TEST_F(SupplierFiles, DealerWrittenFromTheCardReadsBackTheSameInUpperCase) {
    // In order: code, name, contact, three address lines, postcode, town, four telephone and fax
    // numbers, e-mail, type and billing customer.
    DealerCard d{"c01", "GARAGE", "RESP", "A1", "A2", "A3", "75000", "PARIS", "01", "02", "03", "04", "m@x.fr", "T1",
                   "000045"};
    auto rs = open("select * from strconcess where con_cod = ?", {"C01"});
    rs->addNew();
    writeDealer(*rs, d);
    rs->update();
    rs = open("select * from strconcess where con_cod = ?", {"c01"});   // found whatever the case
    ASSERT_EQ(rs->recordCount(), 1);
    DealerCard want = d;
    // Only the code is put in upper case; the e-mail, for one, must come back as typed.
    want.cod = "C01";
    EXPECT_EQ(readDealer(*rs), want);
}

TEST_F(SupplierFiles, ProposedCodeIsTheNextFreeOne) {
    // An empty table starts at 000001.
    EXPECT_EQ(nextFreeSupplierCode(*db_), "000001");
    supplier("000007", "A");
    supplier("ZZ9", "B");       // codes with letters are not counted
    supplier("000003", "C");
    // The highest numeric code plus one, 7 giving 8. The gaps at 1, 2 and 4 are not used while
    // there is room above.
    EXPECT_EQ(nextFreeSupplierCode(*db_), "000008");
    supplier("999999", "D");
    EXPECT_EQ(nextFreeSupplierCode(*db_), "000001");   // the first gap once the top is taken
    supplier("000001", "E");
    supplier("000002", "F");
    // 000001 to 000003 are now taken, so the search from the bottom stops at 4.
    EXPECT_EQ(nextFreeSupplierCode(*db_), "000004");
}

TEST_F(SupplierFiles, CsvLinesKeepEveryColumnAndQuoteAwkwardValues) {
    // One value has a comma and another has quotes, the two cases that need quoting; the Null must
    // still leave its empty column.
    supplier("000001", "DUPONT, FILS", {{"fou_ad1", "1 rue \"Haute\""}, {"fou_cp", QVariant()}, {"fou_vil", "LYON"},
                                        {"fou_tel", "0102"}, {"fou_fax2", "0909"}});
    db::Cursor suppliers(db_, "select * from strfournis");
    ASSERT_TRUE(suppliers.next());
    EXPECT_EQ(supplierCsvHeader(), "Code,Nom,Responsable,Adresse1,Adresse2,Adresse3,Adresse4,Ville,Tel,Tel,Fax,Fax");
    // Twelve columns whatever is empty. A quote inside a value is doubled and the value put in
    // quotes. The four numbers come last, the first telephone at the start and the second fax at
    // the end.
    EXPECT_EQ(supplierCsvLine(suppliers), "000001,\"DUPONT, FILS\",,\"1 rue \"\"Haute\"\"\",,,,LYON,0102,,,0909");
    db_->execute("insert into strconcess (con_cod, con_nom, con_typ, con_clt) values ('C1', 'GARAGE', 'T1', '000045')");
    db::Cursor dealers(db_, "select * from strconcess");
    ASSERT_TRUE(dealers.next());
    EXPECT_EQ(dealerCsvHeader(), "Code,Nom,Responsable,Adresse1,Adresse2,Adresse3,Adresse4,Ville,Tel,Tel,Fax,Fax,type,client");
    // A dealer line has the same twelve columns, then the type and the billing customer.
    EXPECT_EQ(dealerCsvLine(dealers), "C1,GARAGE,,,,,,,,,,,T1,000045");
}

TEST_F(SupplierFiles, CsvFileIsWindows1252WithCrLfAndReplacesTheDaysFile) {
    supplier("000001", "CAFÉ DU NORD");
    supplier("000002", "ÉTAIN");
    const QString path = csvExportPath(dataDir(), "Fournis_", vb::Date());
    EXPECT_TRUE(path.endsWith("Fournis_20260504.csv"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents that are longer than the new file will ever be, so a partial rewrite would show");
    old.close();
    db::Cursor rows(db_, "select * from strfournis order by fou_cod");
    // The cursor is handed over before any next(), since the writer fetches the first row itself;
    // a cursor already advanced would risk losing that row. The result is the number of data
    // lines, without the heading.
    EXPECT_EQ(writeCsvFile(rows, path, supplierCsvHeader(), supplierCsvLine), 2);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The bytes are compared whole, so a wrong line end, a missing last CR LF or a leftover of the
    // old file would show.
    EXPECT_EQ(bytes, os::toWindows1252(supplierCsvHeader() + "\r\n" + "000001,CAFÉ DU NORD,,,,,,,,,,\r\n" +
                                       "000002,ÉTAIN,,,,,,,,,,\r\n"));
    EXPECT_TRUE(bytes.contains('\xC9'));   // É in Windows-1252
}

// ------------------------------------------------------------------ printed lists

TEST_F(SupplierFiles, PrintedListBoxesTwoLinesAndBreaksAfter25Then24) {
    // Record 1 has an empty first telephone and a filled second one, record 2 alone has an e-mail,
    // and the other rows leave these fields Null. Both kinds of missing value are thus covered.
    for (int i = 1; i <= 49; ++i)
        supplier(QString::number(i).rightJustified(6, '0'), QString("NOM %1").arg(i),
                 {{"fou_tel2", i == 1 ? QVariant("0606") : QVariant()}, {"fou_tel", i == 1 ? QVariant("") : QVariant()},
                  {"fou_mail", i == 2 ? QVariant("a@b.fr") : QVariant()}, {"fou_cp", "59000"}});
    auto rs = walk("select * from strfournis order by fou_cod");
    print::RecordingSurface p;
    EXPECT_EQ(printSupplierList(p, *rs, "MA SOCIETE"), 49);
    ASSERT_EQ(p.documents().size(), 1u);
    const print::Document& d = p.last();
    // Page one takes 25 records and page two 24, and 25 + 24 = 49. The count must not open a third
    // page for a record that does not come.
    EXPECT_EQ(d.pages, 2);   // 49 fill two pages exactly
    // The document itself is landscape, but the surface is back in portrait when the function
    // returns.
    EXPECT_EQ(p.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(d.orientation, QPageLayout::Landscape);
    // Finds a text by its exact position. The coordinates are whole numbers, so comparing them for
    // equality is sound.
    auto textAt = [&](int page, double x, double y) {
        for (const auto& t : d.texts)
            if (t.page == page && t.x == x && t.y == y) return t.text;
        return QString("<none>");
    };
    // header
    EXPECT_EQ(textAt(1, 200, 200), "MA SOCIETE");
    EXPECT_EQ(textAt(1, 6000, 200), "LISTE DES FOURNISSEURS");
    EXPECT_EQ(textAt(1, 11000, 200), "Edition du : 04/05/2026 à 09:30");
    EXPECT_EQ(textAt(2, 15000, 200), "2");
    // first record: only the second telephone, at its own column; an empty
    // first telephone prints nothing, its label included
    EXPECT_EQ(textAt(1, 300, 500), "000001 NOM 1");
    EXPECT_EQ(textAt(1, 11500, 500), "Tel  0606");
    EXPECT_EQ(textAt(1, 10000, 500), "<none>");
    EXPECT_EQ(textAt(1, 7000, 700), "59000");
    // Records are 400 apart and their second line is 200 below the first, so record 2 has its
    // second line at 500 + 400 + 200 = 1100.
    EXPECT_EQ(textAt(1, 13000, 1100), "Courriel a@b.fr");
    // 25 on the first page, the 26th boxed from 700 on the second
    EXPECT_EQ(textAt(1, 300, 500 + 24 * 400), "000025 NOM 25");
    EXPECT_EQ(textAt(2, 300, 700), "000026 NOM 26");
    EXPECT_EQ(textAt(2, 300, 700 + 23 * 400), "000049 NOM 49");
    int boxesOnTwo = 0;
    bool firstBox = false;
    for (const auto& l : d.lines) {
        // Boxes above 600 belong to the page heading and are not counted as records.
        if (!l.box || l.page != 2 || l.y1 < 600) continue;
        ++boxesOnTwo;
        // A record's box starts at its first line and is 400 high, 700 to 1100 here, so it touches
        // the next one.
        if (l.x1 == 100 && l.y1 == 700 && l.x2 == 16000 && l.y2 == 1100) firstBox = true;
    }
    EXPECT_EQ(boxesOnTwo, 24);
    EXPECT_TRUE(firstBox);
}

// Every field as long as the card takes it: each text is printed whole, in a
// smaller font where needed, and ends before the next one of its line and
// inside the box (the name ran over the address, the e-mail out of the box).
TEST_F(SupplierFiles, PrintedListKeepsLongFieldsInTheirColumns) {
    const QString name = "ETABLISSEMENTS DUPONT-MARTIN ET FILS QUINCAILLERIE";   // 50
    const QString mail = "commandes.fournisseurs@quincaillerie-dupont-ma.fr";    // 50
    const QString long30 = "ZONE INDUSTRIELLE DES GRANDS C";
    supplier("000001", name,
             {{"fou_resp", "JEAN-CHRISTOPHE DE LA FONTAINE"}, {"fou_ad1", long30}, {"fou_ad2", long30}, {"fou_ad3", long30},
              {"fou_cp", "59000"}, {"fou_vil", "SAINT-REMY-EN-BOUZEMONT-SAINT"}, {"fou_tel", "03 20 12 34 56 7"},
              {"fou_tel2", "06 20 12 34 56 7"}, {"fou_fax", "03 20 12 34 56 8"}, {"fou_fax2", "03 20 12 34 56 9"},
              {"fou_mail", mail}});
    auto rs = walk("select * from strfournis");
    print::RecordingSurface p;
    ASSERT_EQ(printSupplierList(p, *rs, "MA SOCIETE"), 1);
    const print::Document& d = p.last();
    // The texts are looked for whole: shortening a value to make it fit would fail here.
    EXPECT_TRUE(d.contains("000001 " + name));
    EXPECT_TRUE(d.contains("Courriel " + mail));
    EXPECT_TRUE(d.contains("JEAN-CHRISTOPHE DE LA FONTAINE"));
    EXPECT_TRUE(d.contains("SAINT-REMY-EN-BOUZEMONT-SAINT"));
    struct Placed {
        double x, right;
        QString text;
    };
    std::vector<Placed> lines[2];
    for (const auto& t : d.texts) {
        if (t.y < 500) continue;   // the page header
        // A width depends on the font, and long texts may have been printed smaller, so each one
        // is measured in the font it was printed with.
        p.setFont(t.fontName, t.fontSize, t.bold);
        // The only record has its two lines at 500 and 700.
        lines[t.y < 700 ? 0 : 1].push_back({t.x, t.x + p.textWidth(t.text), t.text});
    }
    // Seven and five make twelve texts: one for each filled field, with the code and the name
    // joined.
    EXPECT_EQ(lines[0].size(), 7u);
    EXPECT_EQ(lines[1].size(), 5u);
    for (auto& line : lines) {
        // Texts are recorded as they are printed; sorting from left to right puts each one beside
        // its neighbour on the page.
        std::sort(line.begin(), line.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
        for (size_t i = 0; i < line.size(); ++i) {
            SCOPED_TRACE(line[i].text.toStdString());
            // A text may reach the start of the next one but not pass it; the last on the line is
            // held by the right edge of the box, 16000.
            EXPECT_LE(line[i].right, i + 1 < line.size() ? line[i + 1].x : 16000.0);
        }
    }
}

TEST_F(SupplierFiles, DealerListHasItsTitleAndAnEmptySelectionPrintsNothing) {
    db_->execute("insert into strconcess (con_cod, con_nom, con_vil) values ('C1', 'GARAGE', 'NIORT')");
    auto rs = walk("select * from strconcess");
    print::RecordingSurface p;
    EXPECT_EQ(printDealerList(p, *rs, "SOC"), 1);
    EXPECT_TRUE(p.last().contains("LISTE DES CONCESSIONNAIRES"));
    EXPECT_TRUE(p.last().contains("C1 GARAGE"));
    EXPECT_TRUE(p.last().contains("NIORT"));
    auto none = walk("select * from strconcess where con_cod = 'X'");
    print::RecordingSurface q;
    EXPECT_EQ(printDealerList(q, *none, "SOC"), 0);
    // An empty selection must not even start a document, since that would give a blank page.
    EXPECT_EQ(q.documents().size(), 0u);
}

// ------------------------------------------------------------------ sister copy

class SisterCopy : public SupplierFiles {
protected:
    void SetUp() override {
        SupplierFiles::SetUp();
        sisterPath_ = appDir() + "/pelvane/pelvane.mdb";
        sister_ = data::openWorkFile(sisterPath_, "pelvane.mdb");
        // The sister begins with a supplier of its own, so a test can tell a replaced table from
        // one that was added to or left alone.
        sister_->execute("insert into strfournis (fou_cod, fou_nom, fou_memo) values ('000099', 'ANCIEN', 'memo')");
    }
    QStringList sisterCodes() {
        QStringList out;
        // Reading by rowid gives the order of insertion, which is what the copy is checked for;
        // ordering by code would hide it.
        auto rs = db::Recordset::open(sister_, "select * from strfournis order by rowid");
        if (rs->recordCount() > 0)
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) out << rs->text("fou_cod");
        return out;
    }
    QString sisterPath_;
    db::DatabasePtr sister_;
};

TEST_F(SisterCopy, ReplacesTheSisterSuppliersByTheListInItsOrder) {
    supplier("000002", "BETA", {{"fou_tel", QVariant()}, {"fou_memo", "ne part pas"}, {"fou_mail", "b@x.fr"}});
    supplier("000001", "ALPHA", {{"fou_tel", "0101"}, {"fou_port", "franco"}});
    // By descending name BETA comes before ALPHA, so 000002 must be inserted first.
    EXPECT_EQ(copySuppliersToSister(*db_, {"select * from strfournis order by fou_nom desc", {}}, sisterPath_), 2);
    EXPECT_EQ(sisterCodes(), (QStringList{"000002", "000001"}));
    // Only the fields named by sisterCopyFields are compared. The memo and the port are outside
    // the copy and must be Null in the sister, even where the source has a value.
    for (const QString& f : sisterCopyFields())
        EXPECT_EQ(sister_->scalar("select " + f + " from strfournis where fou_cod = '000001'"),
                  db_->scalar("select " + f + " from strfournis where fou_cod = '000001'"))
            << f.toStdString();
    // A missing telephone arrives as Null and is not turned into an empty text.
    EXPECT_TRUE(sister_->scalar("select fou_tel from strfournis where fou_cod = '000002'").isNull());
    EXPECT_TRUE(sister_->scalar("select fou_memo from strfournis where fou_cod = '000002'").isNull());
    EXPECT_TRUE(sister_->scalar("select fou_port from strfournis where fou_cod = '000001'").isNull());
    // an empty list empties the sister table
    EXPECT_EQ(copySuppliersToSister(*db_, {"select * from strfournis where fou_cod = ?", {"none"}}, sisterPath_), 0);
    EXPECT_TRUE(sisterCodes().isEmpty());
}

TEST_F(SisterCopy, AFailureLeavesTheSisterTableAsItWas) {
    supplier("000001", "A");
    supplier("000002", "B");
    supplier("000003", "C");
    // two source rows with the same code in the list: the second insert fails
    const SqlQuery list{"select * from strfournis union all select * from strfournis where fou_cod = '000002' order by 1", {}};
    EXPECT_THROW(copySuppliersToSister(*db_, list, sisterPath_), db::RuntimeError);
    // By the time the repeated code fails, the old supplier has been removed and at least one new
    // row inserted. Finding just 000099 shows that both steps were undone together.
    EXPECT_EQ(sisterCodes(), (QStringList{"000099"}));
    // a missing sister file or table
    EXPECT_THROW(copySuppliersToSister(*db_, list, appDir() + "/none/pelvane.mdb"), db::RuntimeError);
    sister_->execute("drop table strfournis");
    EXPECT_THROW(copySuppliersToSister(*db_, list, sisterPath_), db::RuntimeError);
}

// ------------------------------------------------------------------ old files

TEST_F(SupplierFiles, MissingFieldIsAddedOnceWithItsValueInEveryRow) {
    // The inner block lets go of its database handle before addFieldWithValue opens the same file
    // by its path.
    const QString file = appDir() + "/old.mdb";
    {
        auto d = db::Database::openOrCreate(file);
        d->execute("create table strfacent (fac_no varchar(6))");
        d->execute("insert into strfacent values ('000001'), ('000002')");
    }
    EXPECT_TRUE(addFieldWithValue(file, "strfacent", "mode_rglt", 50, "*"));
    auto d = db::Database::open(file);
    EXPECT_EQ(d->scalar("select count(*) from strfacent where mode_rglt = '*'").toInt(), 2);
    // The rows get another value so that a second run writing the default again would be noticed.
    d->execute("update strfacent set mode_rglt = 'X'");
    // The field is given in capitals but stored in lower case: the search for an existing field
    // ignores case.
    EXPECT_FALSE(addFieldWithValue(file, "strfacent", "MODE_RGLT", 50, "*"));   // already there: nothing written
    EXPECT_EQ(d->scalar("select count(*) from strfacent where mode_rglt = 'X'").toInt(), 2);
    // A missing file or table is answered with false, not with an exception, so a caller can try
    // files that a folder may not have.
    EXPECT_FALSE(addFieldWithValue(appDir() + "/absent.mdb", "strfacent", "mode_rglt", 50, "*"));
    EXPECT_FALSE(addFieldWithValue(file, "strabsent", "mode_rglt", 50, "*"));
}

} // namespace

// Every check of the supplier and dealer cards, each refusal with its box and
// its near miss.
TEST(SupplierCardRefusal, TheCodeTheNameAndTheOutcomeOfTheSave) {
    const QString missing = " N° Fournisseur obligatoire";
    struct Case {
        const char* what;
        QString code, name;
        // No value means that the card is accepted.
        std::optional<CardRefusal> refusal;
    };
    // The code is checked before the name, so a card with neither is refused for its code. Only an
    // empty text is missing: values are not trimmed, and one blank passes.
    const Case cases[] = {
        {"no code", "", "ACIERS", CardRefusal{missing, "Txtcod"}},
        {"no code nor name", "", "", CardRefusal{missing, "Txtcod"}},
        {"a blank code is a code", " ", "ACIERS", std::nullopt},
        {"no name", "000001", "", CardRefusal{" Nom obligatoire", "Txtnom"}},
        {"a blank name is a name", "000001", " ", std::nullopt},
        {"code and name", "000001", "ACIERS", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(recordCardRefusal(c.code, c.name, missing), c.refusal) << c.what;
    // The second part names the field concerned. It is empty when the row to be saved no longer
    // exists, as no field of the card can put that right, and a successful save gives no refusal
    // at all.
    EXPECT_EQ(saveRefusal(SaveOutcome::Exists), (CardRefusal{"Ce code existe déjà", "Txtcod"}));
    EXPECT_EQ(saveRefusal(SaveOutcome::Missing), (CardRefusal{"Ce code n'existe pas", ""}));
    EXPECT_EQ(saveRefusal(SaveOutcome::Saved), std::nullopt);
}
