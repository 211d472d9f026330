/*
 * Prints the article family list and the special price list from rows written to the test
 * database, then checks the recorded document text by text: position, font, boldness and page.
 * Each print test inserts one row more than a page holds, opens an ordered recordset, hands it to
 * the print function, ends the document and reads it back with last(). The clock is fixed in the
 * set-up because the expected headings contain the date and time.
 */
#include "masters/params/paramtables.h"
#include "platform/db/db.h"
#include "platform/vb/vb.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace masters::params;
using testing_support::AppFixture;

namespace {

class ParamPrints : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        d = db::Database::open(dataDir() + "zendaro.mdb");
        vb::setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
    }
    // Matches the whole text exactly and returns the first hit, or null when there is none; page 0
    // searches the whole document. The pointer leads into doc.texts, so doc must outlive it.
    const print::TextOp* find(const print::Document& doc, const QString& text, int page = 0) {
        for (const auto& t : doc.texts)
            if (t.text == text && (page == 0 || t.page == page)) return &t;
        return nullptr;
    }
    db::DatabasePtr d;
};

} // namespace

TEST_F(ParamPrints, FamilyListBreaksAfter72Rows) {
    // Rows already in the table would shift the expected positions and the page break.
    d->execute("delete from strparafm");
    // Codes are padded to three digits so that their text order is also their numeric order: 10
    // becomes "010" and follows "009".
    for (int i = 1; i <= 73; ++i)
        d->execute("insert into strparafm (num_fam, nom_fam) values (?, ?)", {QString("%1").arg(i, 3, 10, QChar('0')), "FAM" + QString::number(i)});
    auto rs = db::Recordset::open(d, "select * from strparafm order by num_fam");
    printFamilyList(printer(), familyListOf("03"), *rs);
    printer().endDoc();
    const print::Document& doc = printer().last();
    EXPECT_EQ(doc.pages, 2);

    const auto* title = find(doc, "Les Familles Article", 1);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->x, 100);
    EXPECT_EQ(title->y, 50);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->fontName, "VERDANA");
    EXPECT_EQ(title->fontSize, 8);
    const auto* line = find(doc, "Edition du : 05/03/2024 à 14:07  /  Page : 1", 1);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->x, 7000);
    EXPECT_FALSE(line->bold);

    const auto* first = find(doc, "001  -  FAM1", 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->y, 600);
    EXPECT_FALSE(first->bold);
    // Rows are 200 units apart, so the 72nd stands at 600 + 71 x 200 = 14800, and the 73rd starts
    // again at 600 on page 2.
    EXPECT_EQ(find(doc, "072  -  FAM72", 1)->y, 14800);
    const auto* last = find(doc, "073  -  FAM73", 2);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->y, 600);
    EXPECT_TRUE(find(doc, "Les Familles Article", 2));
    EXPECT_TRUE(find(doc, "Edition du : 05/03/2024 à 14:07  /  Page : 2", 2));
}

TEST_F(ParamPrints, FamilyTitles) {
    EXPECT_EQ(familyListOf("04").title, "Les Sous-Familles Article");
    EXPECT_EQ(familyListOf("04").codeField, "num_sfam");
    EXPECT_EQ(familyListOf("05").title, "Les Sous-sous-Familles Article");
    EXPECT_EQ(familyListOf("05").nameField, "nom_ssfam");
}

TEST_F(ParamPrints, SpecialPriceListBreaksAfter70Rows) {
    for (int i = 1; i <= 71; ++i)
        d->execute("insert into strtarspe (tar_clt, tar_nom, tar_ref, tar_col, tar_lib, tar_pvt) values (?, ?, ?, ?, ?, ?)",
                   {QString("%1").arg(i, 6, 10, QChar('0')), "CLIENT " + QString::number(i), "REF", "000", " LIBELLE", 1234.5});
    auto rs = db::Recordset::open(d, "select * from strtarspe order by tar_clt,tar_ref,tar_col");
    printSpecialPriceList(printer(), *rs);
    printer().endDoc();
    const print::Document& doc = printer().last();
    EXPECT_EQ(doc.pages, 2);

    // Looked up on page 2 to prove that the headings are repeated after the break.
    for (const char* heading : {"Tarifs Spéciaux", "CLIENT", "Tarif", "Référence Article"}) {
        const auto* h = find(doc, QString::fromUtf8(heading), 2);
        ASSERT_TRUE(h) << heading;
        EXPECT_TRUE(h->bold);
    }
    const auto* edition = find(doc, "Edition du : 05/03/2024 à 14:07  /  Page : 2", 2);
    ASSERT_TRUE(edition);
    EXPECT_TRUE(edition->bold);

    const auto* first = find(doc, "000001  -  CLIENT 1", 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->y, 1000);
    EXPECT_FALSE(first->bold);
    // The first row is lower than in the family list, so fewer fit: 1000 + 69 x 200 = 14800 for
    // the 70th.
    EXPECT_EQ(find(doc, "000070  -  CLIENT 70", 1)->y, 14800);
    const auto* next = find(doc, "000071  -  CLIENT 71", 2);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->y, 1000);

    // The price ends at 5500, in the printer's own measure.
    const print::TextOp* price = nullptr;
    // The price is found by its place on the first row, so that its text can be checked
    // separately: 1234.5 must come out with three decimals.
    for (const auto& t : doc.texts)
        if (t.page == 1 && t.y == 1000 && t.x > 4000 && t.x < 5500) price = &t;
    ASSERT_TRUE(price);
    EXPECT_EQ(price->text, "1 234,500");
    // textWidth measures in the current font, so the font is set before the right edge is
    // computed; a price 600 wide would have to start at 4900.
    printer().setFont("VERDANA", 8, false);
    EXPECT_NEAR(price->x + printer().textWidth(price->text), 5500, 0.01);
    EXPECT_TRUE(find(doc, "REF", 1));
    EXPECT_TRUE(find(doc, " LIBELLE", 1));

    // Frame and rules on every page.
    int boxes = 0, rules = 0;
    for (const auto& l : doc.lines) {
        if (l.page != 2) continue;
        if (l.box) {
            ++boxes;
            EXPECT_FALSE(l.filled);
            EXPECT_EQ(l.x1, 50);
            EXPECT_EQ(l.y2, 15000);
        } else {
            ++rules;
        }
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(rules, 4);
}
