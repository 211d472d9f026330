/*
 * Drives the customer follow-up screen the way a user does: type a month, choose restrictions,
 * validate, open a view, then print it or go back. SetUp writes four sales lines for three
 * customers and registers the forms before open() loads the screen by name. Validating builds the
 * follow-up and leaves the number of sales lines it took in gl_nb_enr. The grid, its sorting and
 * the print all work on that result, so a test validates before it shows or prints a view.
 */
#include "masters/prospects/XA_suivi.h"

#include "masters/prospects/forms.h"
#include "platform/ui/forms.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/print_dialog.h"
#include "support/rows.h"
#include "support/screens.h"

#include <QDir>
#include <vector>

using testing_support::addRow;
using testing_support::gridColumn;

namespace {

class FollowUpScreen : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        masters::prospects::registerForms();
        vente_ = db::Database::open(dataDir() + "vente.mdb");
        line("000001", "20240610", 100);
        line("000002", "20240115", 300);
        line("000002", "20240611", 10);
        // Falls before the window of June 2024, which opens on 01/07/2023, so validating that
        // month takes 3 of the 4 lines and customer 000003 appears in no view.
        line("000003", "20230105", 50);
    }
    void line(const QString& clt, const QString& date, double ht) {
        addRow(*vente_, "strfaclig", {{"fac_no", QString::number(++no_)}, {"fac_cde", clt}, {"fac_dat", date},
                                      {"fac_art", "A"}, {"fac_ht", ht}});
    }
    XA_suivi& open() { return *static_cast<XA_suivi*>(ui::forms::load("XA_suivi")); }
    db::DatabasePtr vente_;
    // Raised before each insert, so that no two lines of a test share an invoice number.
    int no_ = 0;
};

TEST_F(FollowUpScreen, BuildsIntoTheWorkstationsOwnFileAndShowsTheViews) {
    XA_suivi& f = open();
    EXPECT_EQ(gl_nb_enr, 4);
    EXPECT_FALSE(f.cmdvisu->isVisibleTo(&f));
    f.mskref->setText("06/2024");
    // Text that is no number becomes "00" on validation. Zero months back puts the cut-off on the
    // reference month itself, hence 01/06/2024 in the heading of column 7 below.
    f.txtmois1->setText("x");
    f.txtca->setText("50");
    // a customer chosen, then "Tous" again: the hidden box restricts nothing
    f.Option1[1]->click();
    EXPECT_TRUE(f.txtselclt->isVisibleTo(&f));
    f.txtselclt->setText("1");
    // Setting the text from code moves no focus, so the signal is emitted by hand to run the
    // padding to six digits.
    emit f.txtselclt->LostFocus();
    EXPECT_EQ(f.txtselclt->Text(), "000001");
    f.Option1[0]->click();
    EXPECT_FALSE(f.txtselclt->isVisibleTo(&f));
    f.cmdValide->click();
    EXPECT_EQ(gl_nb_enr, 3);
    EXPECT_EQ(f.txtmois1->Text(), "00");
    EXPECT_EQ(f.Mskdeb->Text(), "01/07/2023");
    // The end is the first day after the window, not its last day.
    EXPECT_EQ(f.Mskfin->Text(), "01/07/2024");
    EXPECT_EQ(f.mskdatref->Text(), "01/06/2024");
    EXPECT_TRUE(f.cmdvisu->isVisibleTo(&f));
    // The work file has to lie in the local directory; one in the shared data directory would be
    // common to all workstations.
    EXPECT_TRUE(QDir::cleanPath(f.Db2->path()).startsWith(QDir::cleanPath(localDir()))) << f.Db2->path().toStdString();
    EXPECT_FALSE(QFile::exists(dataDir() + "suiviclt.mdb"));

    f.cmdvisu->click();
    EXPECT_TRUE(f.DBGrid10->isVisibleTo(&f));
    EXPECT_EQ(gridColumn(f.DBGrid10, 0), (QStringList{"000001", "000002"}));
    EXPECT_EQ(f.DBGrid10->headingText(7), "CA> 01/06/2024");
    // 000002 sold 10 against an average of 300 / 11 = 27.27, a rate of about -63; 000001 has no
    // earlier sale and gets -100, so it comes last.
    f.DBGrid10_HeadClick(6);
    EXPECT_EQ(gridColumn(f.DBGrid10, 0), (QStringList{"000002", "000001"}));   // rate descending
    f.cmdretour->click();
    // declining at 50 %: 000002 sells 10 against an average of 300 / 11
    f.Option2[2]->click();
    f.cmdvisu->click();
    EXPECT_EQ(gridColumn(f.DBGrid10, 0), QStringList{"000002"});
    f.cmdretour->click();
    // occasional customers: none here; printing the empty view says so
    f.Option2[1]->click();
    f.cmdvisu->click();
    EXPECT_EQ(f.DBGrid10->rowCount(), 0);
    f.CmdImp_Click();
    processEvents();
    EXPECT_EQ(lastMessage(), "Edition vide");
    // The form is gone by now, so f refers to nothing and must not be used after the events have
    // run.
    EXPECT_FALSE(ui::forms::isLoaded("XA_suivi"));
}

// The dialog proposes a PDF file named after the follow-up, not after
// whatever was printed before it (a statistic here).
TEST_F(FollowUpScreen, ThePrintIsNamedAfterTheFollowUp) {
    XA_suivi& f = open();
    f.mskref->setText("06/2024");
    f.cmdValide->click();
    f.cmdvisu->click();
    print::Printer().setDocumentTitle("Statistiques par Client");
    const QString offered = testing_support::titleOfferedByDialog([&] { f.CmdImp_Click(); });
    processEvents();
    EXPECT_EQ(offered.toStdString(), "Suivi des clients");
    ASSERT_EQ(printer().documents().size(), 1u);
    EXPECT_EQ(printer().last().title.toStdString(), "Suivi des clients");
}

// Each option of a restriction shows its own boxes and "Tous" hides them.
TEST_F(FollowUpScreen, EachOptionShowsItsOwnBoxes) {
    XA_suivi& f = open();
    // Each entry gives the option that restricts, the one that lifts the restriction, and the
    // boxes they switch. The lifting option is not always the lower number (6 and 7, 10 and 11),
    // and options 1 and 16 share option 0.
    const struct {
        int one, all;
        std::vector<ui::TextBox*> boxes;
    } groups[] = {
        {1, 0, {f.txtselclt}},  {16, 0, {f.txtcdeb, f.txtcfin}}, {3, 2, {f.txtselfam}},
        {5, 4, {f.txtselsfa}},  {9, 8, {f.txtselfama}},          {6, 7, {f.txtselsfaa}},
        {10, 11, {f.txtselref, f.txtselcok}},
    };
    for (const auto& g : groups) {
        f.Option1[size_t(g.one)]->click();
        // isHidden reads the box's own flag, so the test works although the form itself is never
        // shown.
        for (ui::TextBox* b : g.boxes) EXPECT_FALSE(b->isHidden()) << g.one << " " << b->objectName().toStdString();
        f.Option1[size_t(g.all)]->click();
        for (ui::TextBox* b : g.boxes) EXPECT_TRUE(b->isHidden()) << g.all << " " << b->objectName().toStdString();
    }
}

TEST_F(FollowUpScreen, RefusesAMissingOrInvalidMonth) {
    XA_suivi& f = open();
    // A month that cannot exist leaves the form open for correction, whereas an empty one below
    // gives two messages and closes it.
    f.mskref->setText("13/2024");
    f.cmdValide->click();
    EXPECT_EQ(lastMessage(), "Date invalide");
    EXPECT_TRUE(ui::forms::isLoaded("XA_suivi"));
    f.mskref->setText("");
    f.cmdValide->click();
    // Stops the test here if a message is lacking, since size() - 2 would otherwise wrap round to
    // a huge index.
    ASSERT_GE(messages().size(), 2u);
    EXPECT_EQ(messages()[messages().size() - 2].prompt, "mois:année obligatoire");
    EXPECT_EQ(lastMessage(), "Opération abandonnée");
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("XA_suivi"));
}

TEST_F(FollowUpScreen, FitsTheDisplay) {
    XA_suivi& f = open();
    f.show();
    // Options 16 and 10 each show a pair of boxes and belong to different groups, so both pairs
    // are on display when the fit is measured.
    f.Option1[16]->click();
    f.Option1[10]->click();
    processEvents();
    EXPECT_TRUE(testing_support::fitsWithoutScrolling(&f, "criteria"));
    // Saves a picture only when the variable names a directory; the outcome of the test does not
    // depend on it.
    if (const char* shot = getenv("ZENDARO_SHOT")) f.grab().save(QString(shot) + "/suivi.png");
}

} // namespace
