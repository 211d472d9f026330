/*
 * Drives the prospect list form as a user would: criteria are typed, the selection is validated
 * into a grid, and the grid is sorted, printed or used to open a prospect's card. Each test stores
 * its own prospects before validating, then reads the grid, the recorded print or the last
 * message. The form closes itself after printing, even with nothing selected, so events are
 * processed before its absence is checked and the reference is not used afterwards.
 */
#include "masters/prospects/XA_proedt.h"

#include "masters/prospects/XA_proges.h"
#include "masters/prospects/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/print_dialog.h"
#include "support/pages.h"
#include "support/rows.h"
#include "support/screens.h"

#include <cmath>

using testing_support::addRow;
using testing_support::gridColumn;

namespace {

class ProspectList : public testing_support::AppFixture {
protected:
    // The forms are registered before a test calls open(), which loads the form by its name.
    void SetUp() override {
        AppFixture::SetUp();
        masters::prospects::registerForms();
        db_ = db::Database::open(dataDir() + "zendaro.mdb");
        vb::setToday(QDate(2026, 5, 4));
        gl_spe_nom = "SOCIETE";
    }
    // The code and name are written after extra is copied, so they win over the same keys in
    // extra. Columns that are not given are left to addRow.
    void prospect(const QString& code, const QString& name, const QVariantMap& extra = {}) {
        QVariantMap row = extra;
        row["clt_cod"] = code;
        row["clt_nom"] = name;
        addRow(*db_, "strprospect", row);
    }
    // The cast is unchecked: it relies on the name "XA_proedt" being registered for this very
    // class.
    XA_proedt& open() { return *static_cast<XA_proedt*>(ui::forms::load("XA_proedt")); }
    db::DatabasePtr db_;
};

TEST_F(ProspectList, CriteriaSelectAndAHeadingKeepsThem) {
    prospect("000001", "dupont", {{"clt_vil", "PARIS"}, {"clt_3", "A"}});
    prospect("000002", "D'ARC", {{"clt_vil", "ORLEANS"}, {"clt_3", "A"}});
    prospect("000003", "DURAND", {{"clt_vil", "BREST"}, {"clt_3", "B"}});
    prospect("000012", "MARTIN", {{"clt_vil", "CAEN"}, {"clt_3", "A"}});
    // One row of the table: set types the criteria into a newly loaded form, and codes is what the
    // grid must then show in its first column.
    struct Case {
        const char* what;
        std::function<void(XA_proedt&)> set;
        QStringList codes;   // in name order
    };
    // Name order ignores case: "dupont" comes before "DURAND", whereas a plain character
    // comparison would put it after "MARTIN". A start criterion is a lower bound and not a prefix,
    // so "du" also keeps MARTIN but drops D'ARC. An end criterion still accepts longer names,
    // since "D'A" as both start and end finds D'ARC.
    const std::vector<Case> cases = {
        {"no criterion", [](XA_proedt&) {}, {"000002", "000001", "000003", "000012"}},
        {"code start typed as a number", [](XA_proedt& f) {
             f.Txtcoddeb->setText("12");
             // setText does not move the focus, so the signal is emitted by hand to run the
             // field's exit handling. The typed 12 has to act as 000012; compared as text, a bare
             // "12" would be above every code stored here.
             emit f.Txtcoddeb->LostFocus();
         }, {"000012"}},
        {"name start of two letters", [](XA_proedt& f) { f.Txtnomdeb->setText("  du "); }, {"000001", "000003", "000012"}},
        {"name with an apostrophe", [](XA_proedt& f) { f.Txtnomdeb->setText("D'A"); f.Txtnomfin->setText("D'A"); }, {"000002"}},
        {"unknown family", [](XA_proedt& f) { f.Txtcdf->setText("ZZZ"); }, {}},
        {"answer of question 3", [](XA_proedt& f) { f.Txtclt[3]->setText("A"); }, {"000002", "000001", "000012"}},
    };
    for (const Case& c : cases) {
        XA_proedt& f = open();
        c.set(f);
        f.cmdValide->click();
        EXPECT_EQ(gridColumn(f.DBGrid1, 0), c.codes) << c.what;
        EXPECT_TRUE(f.DBGrid1->isVisibleTo(&f));
        EXPECT_FALSE(f.Frame1->isVisibleTo(&f));
        // The form is unloaded and its pending events run, so the next case starts from a new form
        // without the previous criteria.
        ui::forms::unload(&f);
        processEvents();
    }
    XA_proedt& f = open();
    EXPECT_EQ(f.Txtcoddeb->Text(), "");
    f.Txtclt[3]->setText("A");
    f.cmdValide->click();
    f.DBGrid1_HeadClick(4);   // by town, the criteria kept
    // BREST is missing because DURAND answered B: the new sort must run on the filtered selection
    // and not on the whole table.
    EXPECT_EQ(gridColumn(f.DBGrid1, 4), (QStringList{"CAEN", "ORLEANS", "PARIS"}));
    f.CmdImp_Click();
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("XA_proedt"));
    ASSERT_EQ(printer().documents().size(), 1u);
    EXPECT_TRUE(printer().last().contains("LISTE DES PROSPECTS"));
    EXPECT_TRUE(printer().last().contains("000012  MARTIN"));
    EXPECT_FALSE(printer().last().contains("DURAND"));
}

TEST_F(ProspectList, PrintsSixteenProspectsAPage) {
    // One prospect more than a page holds. The first has an empty telephone and the others a Null
    // one, while the second number is the same for everybody.
    for (int i = 1; i <= 17; ++i)
        prospect(QString("%1").arg(i, 6, 10, QChar('0')), QString("NOM%1").arg(i, 2, 10, QChar('0')),
                 {{"clt_tel", i == 1 ? QVariant(QString()) : QVariant()}, {"clt_tel2", "0102"}});
    XA_proedt& f = open();
    f.cmdValide->click();
    f.CmdImp_Click();
    processEvents();
    ASSERT_EQ(printer().documents().size(), 1u);
    const print::Document& d = printer().last();
    EXPECT_EQ(d.pages, 2);
    EXPECT_EQ(d.orientation, QPageLayout::Landscape);
    EXPECT_TRUE(d.pageText(1).contains("NOM16"));
    EXPECT_FALSE(d.pageText(1).contains("NOM17"));
    EXPECT_TRUE(d.pageText(2).contains("Page : 2"));
    EXPECT_TRUE(d.pageText(2).contains("NOM17"));
    // an empty telephone prints its prefix, a Null one nothing
    EXPECT_EQ(testing_support::textsAt(d, 1, 900), (QStringList{"000001  NOM01", "Tel  ", "Tel  0102"}));
    // The second prospect stands 600 units below the first, and its Null telephone leaves no text
    // at all, not even the prefix.
    EXPECT_EQ(testing_support::textsAt(d, 1, 1500), (QStringList{"000002  NOM02", "Tel  0102"}));
}

// Every field as long as it may be, in wide capitals and figures: each text
// stays clear of the next one on its line and whole.
TEST_F(ProspectList, FullLengthFieldsStayClearOfEachOther) {
    const auto full = [](int n, char c = 'M') { return QString(n, QChar(c)); };
    prospect("999999", full(30), {{"clt_int", full(5, 'W')}, {"clt_ad1", full(25)}, {"clt_ad2", full(25, 'W')},
                                  {"clt_ad3", full(25)}, {"clt_cp", "99999"}, {"clt_vil", full(25, 'W')},
                                  {"clt_tel", full(15, '0')}, {"clt_tel2", full(15, '8')}, {"clt_fax", full(15, '0')},
                                  {"clt_fax2", full(15, '4')}});
    // DURAND sorts before the name made of M, so this short prospect is printed first, at 900,
    // where the last check of the test looks for it.
    prospect("000002", "DURAND", {{"clt_ad1", "12 RUE DES LILAS"}, {"clt_tel", "01 23 45 67 89"}, {"clt_cp", "75001"},
                                  {"clt_vil", "PARIS"}});
    XA_proedt& f = open();
    f.cmdValide->click();
    f.CmdImp_Click();
    processEvents();
    ASSERT_EQ(printer().documents().size(), 1u);
    const print::Document& d = printer().last();
    testing_support::savePdfIfAsked(d, "proedt_full_length");
    // the texts of a line (a smaller one sits a little lower), left to
    // right: each ends before the next begins
    print::RecordingSurface m;
    // Collects the overlapping pairs instead of stopping at the first, so that a failure names
    // them together.
    QStringList over;
    const auto texts = d.textsOn(1);
    for (const print::TextOp& a : texts) {
        // Texts above 900 belong to the page heading and are not measured.
        if (a.y < 900) continue;
        m.setFont(a.fontName, a.fontSize, a.bold, a.italic, a.underline);
        // Two texts collide when b starts to the right of a, lies within 150 units of its height,
        // and a's right end passes b's start. A text at 1000 that is 600 wide ends at 1600 and
        // would collide with one starting at 1500.
        for (const print::TextOp& b : texts)
            if (b.x > a.x && std::abs(b.y - a.y) < 150 && a.x + m.textWidth(a.text) > b.x) over << a.text + " / " + b.text;
    }
    EXPECT_TRUE(over.isEmpty()) << over.join(" | ").toStdString();
    // Staying clear could also be had by cutting the texts, so the longest values must be found
    // entire.
    for (const QString& whole : {full(30), full(25), full(25, 'W'), "Tel  " + full(15, '8'), "Fax  " + full(15, '4')})
        EXPECT_TRUE(d.pageText(1).contains(whole)) << whole.toStdString();
    // short fields print as before, at their places
    EXPECT_EQ(testing_support::textsAt(d, 1, 900), (QStringList{"000002  DURAND", "12 RUE DES LILAS", "Tel  01 23 45 67 89"}));
}

// The dialog proposes a PDF file named after the list, not after whatever
// was printed before it (a statistic here).
TEST_F(ProspectList, ThePrintIsNamedAfterTheList) {
    prospect("000001", "DURAND");
    XA_proedt& f = open();
    f.cmdValide->click();
    // Leaves a foreign title on the printer, which the list has to replace before the dialog is
    // shown.
    print::Printer().setDocumentTitle("Statistiques par Client");
    const QString offered = testing_support::titleOfferedByDialog([&] { f.CmdImp_Click(); });
    processEvents();
    EXPECT_EQ(offered.toStdString(), "Liste des prospects");
    ASSERT_EQ(printer().documents().size(), 1u);
    EXPECT_EQ(printer().last().title.toStdString(), "Liste des prospects");
}

TEST_F(ProspectList, EmptySelectionPrintsNothingAndSaysSo) {
    XA_proedt& f = open();
    f.cmdValide->click();
    f.CmdImp_Click();
    processEvents();
    EXPECT_EQ(lastMessage(), "Edition vide");
    // Both outcomes are accepted: no document at all, or a last one that holds no text.
    EXPECT_TRUE(printer().documents().empty() || printer().last().texts.empty());
    EXPECT_FALSE(ui::forms::isLoaded("XA_proedt"));
}

TEST_F(ProspectList, AChangeFromTheListGoesThroughTheCard) {
    prospect("000004", "BERNARD", {{"clt_trs", "N"}});
    XA_proedt& f = open();
    f.cmdValide->click();
    // The double click acts on the grid's current row, so the row is chosen first.
    f.DBGrid1->setRow(0);
    f.DBGrid1_DblClick();
    auto* card = static_cast<XA_proges*>(ui::forms::find("XA_proges"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Txtnom->Text(), "BERNARD");
    // The global flag shows that the card was opened for modification and not merely displayed.
    EXPECT_EQ(gl_modif_clt, vbTrue);
    card->cmdAnnule->click();
}

} // namespace
