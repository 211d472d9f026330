/*
 * Drives the manufacturing sheet and the services list into a recording printer, then checks the
 * recorded text by page and position. Each test first fills the fixture's tables, then prints
 * either through a screen's button or by calling printManufacturingSheet directly and closing the
 * document with endDoc. The expectations rest on layout coordinates: an x picks a column, a y
 * picks a row or a foot line. Dates come from vb::setToday, vb::setNow or an argument, so the
 * edition lines do not depend on the day of the run.
 */
#include "manufacturing/QM_fabmini.h"
#include "manufacturing/QM_presges.h"
#include "manufacturing/sheet_print.h"

#include "manufacturing_testdata.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "support/pages.h"

#include <QDate>

using namespace manufacturing;
using testing_support::addRow;
using testing_support::savePdfIfAsked;
using testing_support::textsAt;

namespace {

class Prints : public manufacturing_test::ManufacturingFixture {
protected:
    const print::Document& lastDocument() {
        EXPECT_FALSE(printer().documents().empty());
        return printer().documents().back();
    }
    // The texts printed at x on a page, top to bottom.
    static QStringList column(const print::Document& d, int page, double x) {
        // x is compared exactly, so callers pass the very coordinate the text was printed at; a
        // heading printed at the same x is returned too.
        QStringList out;
        for (const auto& t : d.textsOn(page))
            if (t.x == x) out << t.text;
        return out;
    }
};

TEST_F(Prints, SheetOfALaunchedOrder) {
    addArticle("TABLE", 0, 0, 0, 0, 0);
    addArticle("BOIS", 100, 0, 0, 2, 2);
    addHead("TABLE", 100);
    // 250 is in hundredths of a unit per piece: 150 pieces take 150 × 2.50 = 375,000.
    addMaterial("TABLE", "BOIS", 250, 2);
    addService("TABLE", "SOUDURE", "00:45:30", 30);
    // Counted once per order, unlike SOUDURE, which is multiplied by the 150 pieces.
    addService("TABLE", "CALAGE PRESSE", "00:30:00", 20);
    addService("TABLE", "PEINTURE", "00:00:00", 0);
    // 150 is above the head row's 100 per run, which is what brings out the overrun alert checked
    // at y 6000.
    propose("TABLE", 150);
    vb::setToday(QDate(2026, 12, 18));

    auto* f = static_cast<QM_fabmini*>(ui::forms::load("QM_fabmini"));
    f->cmdValide->click();
    for (const auto& m : messages()) ADD_FAILURE() << m.prompt.toStdString();
    // An ASSERT, because going on would read the last element of an empty list.
    ASSERT_FALSE(printer().documents().empty());
    const print::Document& d = lastDocument();
    savePdfIfAsked(d, "fiche_fabrication");
    EXPECT_EQ(d.pages, 1);
    EXPECT_EQ(d.orientation, QPageLayout::Landscape);
    EXPECT_TRUE(d.contains("FICHE DE FABRICATION : 1"));
    EXPECT_TRUE(d.contains("Edition du : 18/12/2026"));
    // 150 × 250 hundredths; 150 × 00:45:30 carried; the set-up once
    EXPECT_EQ(textsAt(d, 1, 1400), (QStringList{"BOIS", "MATIERE BOIS", "375,000", "SOUDURE", "113:45:00"}));
    EXPECT_EQ(textsAt(d, 1, 1600), (QStringList{"CALAGE PRESSE", "00:30:00"}));
    // 150 × 00:45:30 is 113:45:00, plus the single 00:30:00 gives 114:15:00; PEINTURE's zero time
    // adds nothing.
    EXPECT_EQ(textsAt(d, 1, 5100), (QStringList{"TOTAL FICHE :", "114:15:00"}));
    EXPECT_EQ(textsAt(d, 1, 6000), QStringList{"ALERTE DEPASSEMENT - FICHE DE FABRICATION : 100"});
    // the quantity ends at its edge
    for (const auto& t : d.textsOn(1))
        if (t.text == "375,000") {
            // A second surface serves only to measure the text in its recorded font; x plus that
            // width must land on the right edge, 7500.
            print::RecordingSurface m;
            m.setFont(t.fontName, t.fontSize, t.bold);
            EXPECT_NEAR(t.x + m.textWidth(t.text), 7500, 1);
        }
    ui::forms::unloadAll();
}

TEST_F(Prints, LongSheetsGoOnOverPages) {
    addHead("LONG", 10);
    // Zero-padded numbers, M00 to M24, keep entry order and text order the same.
    for (int i = 0; i < 25; ++i) addMaterial("LONG", QString("M%1").arg(i, 2, 10, QChar('0')), 100, 1);
    for (int i = 0; i < 3; ++i) addService("LONG", "MONTAGE", "00:40:00", 1);
    print::RecordingSurface& p = printer();
    int counter = 0;
    // Both sheets go into one document, since endDoc comes only after the second; 25 materials at
    // 20 a page make two pages each, hence four.
    printManufacturingSheet(p, *fab, {7, "LONG", 1, "1"}, counter, QDate(2026, 12, 18));
    printManufacturingSheet(p, *fab, {8, "LONG", 1, "1"}, counter, QDate(2026, 12, 18));
    p.endDoc();
    const print::Document& d = lastDocument();
    EXPECT_EQ(d.pages, 4);
    EXPECT_EQ(column(d, 1, 150).size(), size_t(kMaterialLinesPerPage));
    EXPECT_EQ(column(d, 2, 150), (QStringList{"M20", "M21", "M22", "M23", "M24"}));
    for (int page = 1; page <= 4; ++page) {
        EXPECT_TRUE(testing_support::misplacedTexts(d, page).isEmpty()) << page;
        for (const auto& t : d.textsOn(page)) EXPECT_LE(t.y, 6000) << t.text.toStdString();
    }
    // The second sheet starts on a fresh page instead of following the first one's last lines.
    EXPECT_TRUE(d.pageText(3).contains("FICHE DE FABRICATION : 8"));
    // Three services of 00:40:00 for one piece; the total is looked for on the sheet's second
    // page.
    EXPECT_EQ(textsAt(d, 2, 5100), (QStringList{"TOTAL FICHE :", "02:00:00"}));
    EXPECT_TRUE(textsAt(d, 2, 6000).isEmpty());   // 1 made, 10 per run: no alert
}

// A sheet whose lines were entered before its head row was written (the
// screen writes it on "Enregistrer" or when it closes): every line prints,
// and no overrun is told for a quantity per run that is not known.
TEST_F(Prints, ASheetWithoutItsHeadRowPrintsEveryLine) {
    addMaterial("NOHEAD", "ZINC", 50, 2);
    addMaterial("NOHEAD", "CUIVRE", 20, 3);
    print::RecordingSurface& p = printer();
    int counter = 0;
    printManufacturingSheet(p, *fab, {0, "NOHEAD", 4, "4"}, counter, QDate(2026, 12, 18));
    p.endDoc();
    const print::Document& d = lastDocument();
    // Entry order, not alphabetical order, which would put CUIVRE first.
    EXPECT_EQ(column(d, 1, 150), (QStringList{"ZINC", "CUIVRE"}));
    // 4 pieces × 50 hundredths = 2,000; the next row has 4 × 20 hundredths = 0,800.
    EXPECT_EQ(textsAt(d, 1, 1400), (QStringList{"ZINC", "MATIERE ZINC", "2,000"}));
    EXPECT_EQ(textsAt(d, 1, 1600), (QStringList{"CUIVRE", "MATIERE CUIVRE", "0,800"}));
    EXPECT_TRUE(textsAt(d, 1, 6000).isEmpty());
    EXPECT_TRUE(d.contains("NOHEAD"));
}

TEST_F(Prints, ServicesListBreaksAfter22) {
    for (int i = 1; i <= 23; ++i)
        addRow(*presta, "strprestation", {{"pres_ref", QString::number(i)}, {"pres_lib", QString("PRESTATION %1").arg(i)},
                                          {"pres_ch", 12.5}});
    vb::setNow(QDateTime(QDate(2026, 12, 18), QTime(9, 30)));
    auto* f = static_cast<QM_presedt*>(ui::forms::load("QM_presedt"));
    // Labels sort as text, so 10 to 19 come before 2, and the service left for page 2 is
    // PRESTATION 9.
    f->DBGrid1_HeadClick(1);   // label order
    f->CmdImp->click();
    const print::Document& d = lastDocument();
    savePdfIfAsked(d, "prestations");
    EXPECT_EQ(d.pages, 2);
    EXPECT_TRUE(d.pageText(2).contains("Edition du : 18/12/2026 à 09:30  /  Page : 2"));
    EXPECT_EQ(column(d, 1, 3000).first(), "PRESTATION 1");
    EXPECT_EQ(column(d, 1, 3000)[1], "PRESTATION 10");   // label order
    EXPECT_EQ(column(d, 1, 8000)[1], "12,5000");
    EXPECT_EQ(column(d, 2, 50).size(), 2);   // its heading and the 23rd service
    // isVisibleTo gives the frame's state relative to its form, so the check holds even if the
    // form itself is not on display.
    EXPECT_FALSE(f->Frame5->isVisibleTo(f));
    ui::forms::unloadAll();
}

// References and labels as long as their fields hold, in capitals: each
// stays in its column, whole, on the services list and on the sheet.
TEST_F(Prints, LongReferencesAndLabelsStayInTheirColumns) {
    // Exactly 13 and 50 characters; left(30) below cuts the label after "SOUS".
    const QString ref13 = "RADIATEUR-900", lib50 = "SOUDURE TIG SUR INOX 316L SOUS ARGON, PASSE DOUBLE";
    // the list: the widest letters, as many as the fields hold
    addRow(*presta, "strprestation", {{"pres_ref", QString(20, 'W')}, {"pres_lib", QString(50, 'M')}, {"pres_ch", 12345.5}});
    vb::setNow(QDateTime(QDate(2026, 12, 18), QTime(9, 30)));
    auto* f = static_cast<QM_presedt*>(ui::forms::load("QM_presedt"));
    f->CmdImp->click();
    const print::Document& list = lastDocument();
    // (the edition line stands right of the list's frames, in the page's margin)
    QStringList misplaced = testing_support::misplacedTexts(list, 1);
    misplaced.removeIf([](const QString& t) { return t.startsWith("Edition du : "); });
    EXPECT_EQ(misplaced, QStringList());
    EXPECT_TRUE(list.contains(QString(20, 'W')));
    EXPECT_TRUE(list.contains(QString(50, 'M')));
    ui::forms::unloadAll();

    // Type "0" is the head row, written directly so that it carries the 50-character label.
    addRow(*fab, "strfabrication", {{"fab_ref", ref13}, {"fab_col", "000"}, {"fab_typ", "0"}, {"fab_fou", "000000"},
                                    {"fab_uni", 10}, {"fab_mini", 1}, {"fab_desig", lib50}});
    addMaterial(ref13, ref13, 100, 1);
    // Also written directly, because addMaterial makes its own label, "MATIERE" and the reference.
    addRow(*fab, "strfabrication", {{"fab_ref", ref13}, {"fab_col", "000"}, {"fab_typ", "M"}, {"fab_fou", "000000"},
                                    {"fab_mat", "M1"}, {"fab_lib", lib50.left(30)}, {"fab_qte", 100}});
    addService(ref13, lib50.left(30), "00:10:00", 1);
    int counter = 0;
    printManufacturingSheet(printer(), *fab, {1, ref13, 1, "1"}, counter, QDate(2026, 12, 18));
    printer().endDoc();
    const print::Document& sheet = lastDocument();
    EXPECT_EQ(testing_support::misplacedTexts(sheet, 1), QStringList());
    EXPECT_EQ(column(sheet, 1, 150), (QStringList{ref13, "M1"}));
    EXPECT_TRUE(sheet.contains(lib50));
    EXPECT_TRUE(sheet.contains(lib50.left(30)));
}

// A list of services that cannot be read is reported; the screen opens
// without it, and neither sorts nor prints (its buttons stay as they were).
TEST_F(Prints, ServicesListThatCannotBeReadPrintsNothing) {
    addRow(*presta, "strprestation", {{"pres_ref", "1"}, {"pres_lib", "PRESTATION 1"}, {"pres_ch", 12.5}});
    // Renaming the table makes the read fail while the database stays open.
    presta->execute("alter table strprestation rename to gone");
    clearMessages();
    const size_t printed = printer().documents().size();
    auto* f = static_cast<QM_presedt*>(ui::forms::load("QM_presedt"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(lastMessage().contains("strprestation")) << lastMessage().toStdString();
    // Counted after loading, so the failure message is already included and any further one from
    // sorting or printing would show.
    const size_t shown = messages().size();
    f->DBGrid1_HeadClick(1);
    f->CmdImp->click();
    EXPECT_EQ(messages().size(), shown);
    EXPECT_EQ(printer().documents().size(), printed);
    // The frame that a successful print hides must still be there.
    EXPECT_TRUE(f->Frame5->isVisibleTo(f));
    ui::forms::unloadAll();
}

} // namespace
