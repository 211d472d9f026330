/*
 * Drives the statistics screens, their menus and the list of headings through their own widgets
 * and handlers, on databases filled by each test. A test sets the edition, opens a screen or
 * clicks a menu item, fills the boxes, then checks the messages, the drawn page, the printed
 * document or what was saved. Edition, user and chosen kind travel in shared globals such as
 * gl_mode and gl_uti, so they are set before the form that reads them is shown. Answers to
 * questions are queued before the click that asks them, and messages pile up until they are
 * cleared, which is why many steps begin by clearing them.
 */
#include "statistics/XA_menustat.h"
#include "statistics/XA_staedt.h"
#include "statistics/XA_staedtfrs.h"
#include "statistics/XA_staint.h"
#include "statistics/forms.h"
#include "stat_testdata.h"
#include "support/fixture.h"
#include "support/printers.h"
#include "support/screens.h"
#include "support/wal_holder.h"

#include "platform/ui/msgbox.h"
#include "platform/os/os.h"
#include "platform/db/fulldisk.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/requests.h"
#include "statistics/worktable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <set>

using stat_tests::Line;

namespace {

// Common ground of the tests: the base class supplies the application, its folders, the message
// log and the printer, and this class adds two customers and ways to open the screen. The two
// customer codes, 000001 and 000002, are relied on by nearly every expected total and name below.
class StatisticsScreens : public testing_support::AppFixture {
protected:
    // The base set-up runs first because gl_chemin is used right after it. The forms are
    // registered before any test opens one by its name, as openFromMenu and the menu items do.
    void SetUp() override {
        AppFixture::SetUp();
        statistics::registerForms();
        // This connection stays open for the whole test, so a test can add or change customers and
        // read back what a screen has saved, while the screen works on the same file.
        masters = db::Database::open(gl_chemin + "zendaro.mdb");
        masters->execute("insert into strclient (clt_cod, clt_nom) values ('000001', 'DUPONT'), ('000002', 'DURAND')");
    }
    // Forms are unloaded and the pending events run before the base class takes down what the
    // forms may still be using. A test may therefore end with screens open.
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        AppFixture::TearDown();
    }
    // Adds one line to the sales file on a connection of its own, which is released on return. No
    // handle of the test is then left on vente.mdb when a screen reads or copies it.
    void sale(const Line& l) {
        auto d = db::Database::open(gl_chemin + "vente.mdb");
        stat_tests::write(*d, l);
    }
    // The edition is set before the form is shown, because the choice of visible criteria and of
    // the data folder depends on it. The reference is good only while the screen stays loaded:
    // several outcomes of the validation close it.
    XA_staedt& open(const QString& edition, const QString& kind) {
        setEdition(edition);
        return ui::forms::show<XA_staedt>(shell::StatisticRequest{kind});
    }
    // Opened once as the menu opens it (by its name): a screen that unloads
    // itself at its load is not loaded again.
    void openFromMenu(const QString& edition, const QString& kind) {
        // Nothing is returned, since the screen may already be gone when the call ends; callers
        // ask loaded() instead.
        setEdition(edition);
        ui::forms::show(QStringLiteral("XA_staedt"), shell::StatisticRequest{kind});
    }
    // Opened and validated on the year 2024.
    XA_staedt& shown(const QString& edition, const QString& kind) {
        // The caller needs at least one line dated in 2024 beforehand: an empty statistic closes
        // the screen, and the reference returned here would then be of no use.
        auto& f = open(edition, kind);
        f.Mskdeb->setText("01/01/2024");
        f.Mskfin->setText("31/12/2024");
        f.cmdValide_Click();
        return f;
    }
    // Gives the texts of all messages and questions since the last clearing, in the order they
    // came. Most tests compare the whole list, so one unexpected message is enough to make them
    // fail.
    QStringList prompts() const {
        QStringList p;
        for (const auto& m : messages()) p << m.prompt;
        return p;
    }
    // Text of the first page only of the drawing on view; a total that falls on a later page is
    // not found here.
    static QString drawn(XA_staedt& f) { return f.Visu->drawing().pageText(1); }
    // Looks for the sales screen alone. IR_staedt and XA_staedtfrs are registered under their own
    // names, so the tests of those screens search for them directly.
    static bool loaded() { return ui::forms::find("XA_staedt") != nullptr; }
    db::DatabasePtr masters;
};

} // namespace

// Each refusal gives its reasons, then one closing message, and unloads the screen. That is why
// every case opens a new screen instead of correcting the dates on the old one.
TEST_F(StatisticsScreens, RefusedPeriodClosesTheScreen) {
    auto& f = open("XA", "1");
    // Both dates are still empty, yet "date obligatoire" comes once and the later tests of the
    // period add nothing to it.
    f.cmdValide_Click();
    EXPECT_EQ(prompts(), QStringList({"date obligatoire", "Opération abandonnée"}));
    EXPECT_FALSE(loaded());

    clearMessages();
    auto& g = open("XA", "1");
    // The start is one day after the end, 2 January against 1 January. Both dates are valid, so
    // the order of the two is the sole reason given.
    g.Mskdeb->setText("02/01/2024");
    g.Mskfin->setText("01/01/2024");
    g.cmdValide_Click();
    EXPECT_EQ(prompts(), QStringList({"date fin < date début", "Opération abandonnée"}));

    // Each test of the period gives its message.
    clearMessages();
    auto& h = open("XA", "1");
    // Month 13 makes the start invalid, but the checks go on: the order of the dates is also
    // refused, and both messages come before the closing one.
    h.Mskdeb->setText("31/13/2025");
    h.Mskfin->setText("01/01/2025");
    h.cmdValide_Click();
    EXPECT_EQ(prompts(), QStringList({"date début non valide", "date fin < date début", "Opération abandonnée"}));
}

namespace {
// Sends a key press and its release straight to the given widget, so the result does not hang on
// which window holds the focus. sendEvent returns once the event is handled, which lets both
// events live on the stack.
void press(QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &up);
}
} // namespace

// Return and Enter inside a date box must not act as a click on the validation button: with the
// end date empty, that would refuse the period and close the screen.
TEST_F(StatisticsScreens, EnterTypedInThePeriodMovesOnAndAbandonsNothing) {
    auto& f = open("XA", "1");
    f.Mskdeb->setFocus();
    // The digit keys follow one another in Qt, so '2' gives Key_0 + 2, which is Key_2. The
    // character is passed too, because a text box inserts the text of the event and not its key
    // code.
    for (QChar c : QString("01012024")) press(f.Mskdeb, Qt::Key_0 + c.digitValue(), c);
    press(f.Mskdeb, Qt::Key_Return, "\r");
    // Key_Enter is the key of the numeric pad and Key_Return the main one; each is tried in one of
    // the two boxes.
    press(f.Mskfin, Qt::Key_Enter, "\r");
    processEvents();
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(" / ").toStdString();
    EXPECT_TRUE(loaded());
    // The view still hidden shows that no statistic was built, besides the absence of messages.
    EXPECT_FALSE(f.FrmVisu->isVisibleTo(&f));
    // "&Valider" takes the statistic, by a click or by Enter on the button.
    press(f.cmdValide, Qt::Key_Return, "\r");
    processEvents();
    // Only the start date was typed, so the validation refuses the empty end date. This proves
    // that the key reached the button's handler.
    EXPECT_EQ(prompts(), QStringList({"date obligatoire", "Opération abandonnée"}));
}

// The question on purchase prices is asked before the dates are looked at. Both rounds leave the
// dates empty, so the messages show how far the validation went.
TEST_F(StatisticsScreens, BeverageMarginQuestionComesFirst) {
    auto& f = open("GV", "1");
    f.Option3[0]->setValue(true);
    // The reply is queued before the click because the question is asked, and must be answered,
    // inside the handler.
    answer({ui::vbYes});
    f.cmdValide_Click();
    EXPECT_EQ(prompts(), QStringList({"Voulez-vous recalculer vos prix d'achat ? ", "le traitement est dans le choix Utilitaire"}));
    // "Oui" only points to the utility and stops there: the empty dates are not reported and the
    // screen stays open, ready for the second round.
    EXPECT_TRUE(loaded());
    clearMessages();
    // "Non" lets the validation go on to the period, where the empty dates end it in the usual
    // way.
    answer({ui::vbNo});
    f.cmdValide_Click();
    EXPECT_EQ(prompts(), QStringList({"Voulez-vous recalculer vos prix d'achat ? ", "date obligatoire", "Opération abandonnée"}));
}

TEST_F(StatisticsScreens, ValidationShowsTheFirstPageOfTheKindTakenThen) {
    // Three amounts with distinct sums. Article A1 takes the lines written "a1" and "A1", 10 + 5 =
    // 15; without the article filter the total would be 22, and with a match on case it would be 5
    // or 10.
    sale({.cde = "000001", .art = "a1", .ht = 10, .lg = "001"});
    sale({.cde = "000002", .art = "A1", .ht = 5, .lg = "002"});
    sale({.cde = "000002", .art = "B", .ht = 7, .lg = "003"});
    auto& f = open("XA", "1");
    EXPECT_FALSE(f.FrmVisu->isVisibleTo(&f));
    f.Mskdeb->setText("01/01/2024");
    f.Mskfin->setText("31/12/2024");
    f.Option1[10]->setValue(true);   // "Un" article
    f.txtselref->setText("a1");
    f.cmdValide_Click();
    // The code typed in small letters is rewritten in the box itself, so what the user sees is
    // what was used for the selection.
    EXPECT_EQ(f.txtselref->Text(), "A1");
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(" / ").toStdString();
    EXPECT_TRUE(f.FrmVisu->isVisibleTo(&f));
    // The criteria give way to the view: once the statistic is shown, Frame1 and Frame2 are hidden
    // and FrmVisu takes over.
    EXPECT_FALSE(f.Frame1->isVisibleTo(&f));
    EXPECT_FALSE(f.Frame2->isVisibleTo(&f));
    const QString page = drawn(f);
    EXPECT_TRUE(page.contains("Statistiques par Client")) << page.toStdString();
    EXPECT_TRUE(page.contains("000001  DUPONT 10,00"));
    EXPECT_TRUE(page.contains("000002  DURAND 5,00"));
    EXPECT_TRUE(page.contains("CA TOTAL REALISE  15,00"));
    // Another kind chosen meanwhile does not change the statistic on view.
    gl_mode = "2";
    f.Cmdsuite_Click();
    EXPECT_EQ(drawn(f), page);
    EXPECT_EQ(f.statistic().kind, "1");
}

// The customer code is typed and then its option is abandoned. The text may remain in the hidden
// box, but the selection must follow the option.
TEST_F(StatisticsScreens, AHiddenBoxNoLongerFilters) {
    sale({.cde = "000001", .art = "A", .ht = 10, .lg = "001"});
    sale({.cde = "000002", .art = "A", .ht = 5, .lg = "002"});
    auto& f = open("XA", "1");
    f.Mskdeb->setText("01/01/2024");
    f.Mskfin->setText("31/12/2024");
    f.Option1[1]->setValue(true);
    f.txtselclt->setText("000001");
    f.Option1[0]->setValue(true);   // "Tous" again: the box is hidden
    EXPECT_FALSE(f.Frame4->isVisibleTo(&f));
    f.cmdValide_Click();
    // Both customers are counted, 10 + 5 = 15. Had the hidden code 000001 still filtered, the
    // total would be 10.
    EXPECT_TRUE(drawn(f).contains("CA TOTAL REALISE  15,00")) << drawn(f).toStdString();
}

// A valid period with no line in it gives one message, without the "Opération abandonnée" of a
// refused period, and closes the screen all the same.
TEST_F(StatisticsScreens, EmptyStatisticClosesTheScreen) {
    auto& f = open("XA", "1");
    f.Mskdeb->setText("01/01/2024");
    f.Mskfin->setText("31/12/2024");
    f.cmdValide_Click();
    EXPECT_EQ(prompts(), QStringList({"Edition vide"}));
    EXPECT_FALSE(loaded());
}

// One row per edition tells which of three groups is visible: the warning label, the beverage
// criteria and the salesperson criterion. Frame23 stays hidden and Frame18 visible in all four.
TEST_F(StatisticsScreens, CriteriaOfEachEdition) {
    const struct {
        const char* edition;
        bool warning, beverage, salesperson;
    } cases[] = {
        {"XA", false, false, false}, {"GV", true, true, false}, {"VK", true, false, false}, {"QM", false, false, true},
    };
    for (const auto& c : cases) {
        auto& f = open(c.edition, "1");
        // isVisibleTo tells whether the widget would show if the screen were shown, so the check
        // does not depend on the window being on display.
        EXPECT_EQ(f.Label4->isVisibleTo(&f), c.warning) << c.edition;
        for (QWidget* w : std::initializer_list<QWidget*>{f.Frame17, f.Frame24, f.Frame25, f.Frame27, f.Option1[17]})
            EXPECT_EQ(w->isVisibleTo(&f), c.beverage) << c.edition << " " << w->objectName().toStdString();
        EXPECT_EQ(f.Frame21->isVisibleTo(&f), c.salesperson) << c.edition;
        EXPECT_FALSE(f.Frame23->isVisibleTo(&f));
        EXPECT_TRUE(f.Frame18->isVisibleTo(&f));
        // The screen is unloaded before the next round so that each edition builds its own
        // criteria; a screen left open would keep the state given by the edition before.
        ui::forms::unload(&f);
        processEvents();
    }
}

// The handler of the customer codes is called directly here, to test its result apart from the
// focus events that normally raise it.
TEST_F(StatisticsScreens, OptionsAndCustomerCodes) {
    auto& f = open("XA", "1");
    f.Option1[16]->setValue(true);
    // Option 16 is the range of customers and brings its own pair of boxes; the frame of the
    // single customer, Frame4, must not come with it.
    EXPECT_TRUE(f.Frame26->isVisibleTo(&f));
    EXPECT_FALSE(f.Frame4->isVisibleTo(&f));
    f.Option1[9]->setValue(true);
    EXPECT_TRUE(f.Frame14->isVisibleTo(&f));
    f.txtcdeb->setText("1");
    f.customerCode_LostFocus(f.txtcdeb);
    EXPECT_EQ(f.txtcdeb->Text(), "000001");
    f.txtcfin->setText("ab");
    f.customerCode_LostFocus(f.txtcfin);
    // Only a number is padded: "1" becomes "000001" while "ab" is left exactly as typed.
    EXPECT_EQ(f.txtcfin->Text(), "ab");
}

// Every option of a criterion shows or hides its boxes when clicked, and
// every customer code box is filled to six digits when left.
TEST_F(StatisticsScreens, EachOptionAndCodeBoxRaisesItsHandler) {
    auto& f = open("GV", "1");
    // For each criterion, the option that asks for one value, the option that takes everything,
    // and the frame that follows them. The order of the two indexes varies, as in 6 and 7 against
    // 3 and 2, so it cannot be worked out from the numbers. Options 1 and 16 share option 0 as
    // their "all".
    const struct {
        int one, all;
        ui::Frame* boxes;
    } criteria[] = {
        {1, 0, f.Frame4},   {3, 2, f.Frame5},   {5, 4, f.Frame9},   {6, 7, f.Frame12}, {9, 8, f.Frame14},
        {10, 11, f.Frame16}, {13, 12, f.Frame20}, {14, 15, f.Frame22}, {19, 18, f.Frame28}, {16, 0, f.Frame26},
    };
    for (const auto& c : criteria) {
        f.Option1[size_t(c.one)]->setValue(true);
        // isHidden reads the state of the frame itself, whatever its parents do. A handler not
        // connected to its option would leave the frame as it was and fail one of the two checks.
        EXPECT_FALSE(c.boxes->isHidden()) << c.one;
        f.Option1[size_t(c.all)]->setValue(true);
        EXPECT_TRUE(c.boxes->isHidden()) << c.all;
    }
    f.Option1[17]->setValue(true);   // "concernés": no boxes of its own
    EXPECT_TRUE(f.Frame4->isHidden());
    EXPECT_TRUE(f.Frame26->isHidden());
    for (ui::TextBox* box : {f.txtselclt, f.txtcdeb, f.txtcfin}) {
        // No handler is named here, unlike in the test before: the box has to raise it by itself
        // when it is passed through. "42" gives "000042" for the single customer and for both ends
        // of the range.
        box->setText("42");
        testing_support::passThrough(box);
        EXPECT_EQ(box->Text(), "000042") << box->objectName().toStdString();
    }
}

// Follows one workstation through its life: no source folder named, first copy, copies kept, an
// incomplete source, then another edition. The steps build on one another, since each one starts
// from the local files left by the last.
TEST_F(StatisticsScreens, LocalCopiesOfABeverageWorkstation) {
    // This code together with the GV edition makes the screen work on local copies. The last step
    // shows that the code alone is not enough.
    writeAppFile("CODVQD.MVI", "GV6");
    // Without CHEMINGV.ZC nothing is copied.
    auto& f = open("GV", "1");
    EXPECT_TRUE(prompts().value(0).startsWith("Le fichier CHEMINGV.ZC est introuvable")) << prompts().join(" / ").toStdString();
    // The local folder is chosen even though nothing could be copied into it.
    EXPECT_EQ(f.chemin_stat, statistics::kLocalSalesFolder);
    ui::forms::unload(&f);
    processEvents();
    // First use: the three files copied from the shared folder, each announced, no question.
    sale({.cde = "000001", .art = "A", .ht = 3});
    db::Database::open(gl_chemin + "vente.mdb")
        ->execute("insert into strfacent (fac_no, fac_lg, fac_fdat) values ('000001', 'ENT', '15/01/2024')");
    // The file holds nothing but the path of the shared folder, the source of the copies. It is
    // read at the opening of the screen, so it is written before it.
    writeAppFile("CHEMINGV.ZC", dataDir());
    clearMessages();
    auto& g = open("GV", "1");
    ASSERT_EQ(prompts().size(), 3) << prompts().join(" / ").toStdString();
    EXPECT_EQ(prompts()[0], "Copie " + dataDir() + "vente.mdb sur c:\\zendaro_zarezoz\\vente.mdb");
    // One sales line was in the shared file when it was copied. The value serves below as a
    // witness: it can only stay at 1 while the local file is the old one.
    EXPECT_EQ(gl_nb_enr, 1);
    ui::forms::unload(&g);
    processEvents();
    // Next time: the question; No keeps the local copies.
    sale({.cde = "000001", .art = "B", .ht = 3, .lg = "002"});
    clearMessages();
    answer({ui::vbNo});
    open("GV", "1");
    // The list holds the question alone: after "Non", no copy is announced.
    EXPECT_EQ(prompts(), QStringList({"Vous disposez des factures jusqu'à la N° 000001 du 15/01/2024 - Voulez-vous recopier les "
                                      "factures plus récentes ? "}));
    EXPECT_EQ(gl_nb_enr, 1);
    ui::forms::unloadAll();
    processEvents();
    // A source folder without its history: a message, and the local copies stay as they were.
    QDir().mkpath(appDir() + "/partial");
    // The partial folder receives the sales file with its two lines and no other file, so the copy
    // can start but not be completed.
    QFile::copy(os::nativePath(gl_chemin + "vente.mdb"), appDir() + "/partial/vente.mdb");
    writeAppFile("CHEMINGV.ZC", appDir() + "/partial/");
    clearMessages();
    answer({ui::vbYes});
    open("GV", "1");
    // Index 0 is the question, index 1 the message on the absent file.
    EXPECT_TRUE(prompts().value(1).contains("historic.mdb est introuvable")) << prompts().join(" / ").toStdString();
    // The partial folder's vente.mdb has two lines, so 1 proves that it did not replace the local
    // one although it was there to be copied.
    EXPECT_EQ(gl_nb_enr, 1);
    // The same code in another edition: the data folder.
    ui::forms::unloadAll();
    processEvents();
    clearMessages();
    // CODVQD.MVI and CHEMINGV.ZC are both still present, yet the XA edition asks nothing and reads
    // the shared folder directly.
    auto& x = open("XA", "1");
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(x.chemin_stat, gl_chemin);
}

// A local copy refused: no local file is replaced until every copy is
// written, the message says which files were copied and which were not, and
// the statistics are never opened on new copies beside older ones.
TEST_F(StatisticsScreens, ARefusedLocalCopyNeverLeavesNewCopiesBesideOlderOnes) {
    writeAppFile("CODVQD.MVI", "GV6");
    writeAppFile("CHEMINGV.ZC", dataDir());
    sale({.cde = "000001", .art = "A", .ht = 3});
    db::Database::open(gl_chemin + "vente.mdb")
        ->execute("insert into strfacent (fac_no, fac_lg, fac_fdat) values ('000001', 'ENT', '15/01/2024')");
    open("GV", "1");   // first use: the three files copied
    ASSERT_EQ(gl_nb_enr, 1);
    ui::forms::unloadAll();
    processEvents();
    // The shared file now has one line more than the local copy; gl_nb_enr is therefore 1 on the
    // old copies and 2 on new ones.
    sale({.cde = "000001", .art = "B", .ht = 3, .lg = "002"});
    const QString local = os::nativePath(statistics::kLocalSalesFolder);
    // The bytes of the local file are kept for an exact comparison later. If the file could not be
    // read the array is empty, and the later assertion on opening it stops the test.
    const QByteArray before = [&] {
        QFile f(local + "vente.mdb");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QStringList copies = {"Copie " + dataDir() + "vente.mdb sur c:\\zendaro_zarezoz\\vente.mdb",
                                "Copie " + dataDir() + "historic.mdb sur c:\\zendaro_zarezoz\\historic.mdb"};

    // The local disk has room for the first copy alone.
    db::simulateFullDisk(local, QFileInfo(os::nativePath(dataDir() + "vente.mdb")).size() + 512, db::FullDiskKind::DatabaseFiles);
    clearMessages();
    answer({ui::vbYes});
    open("GV", "1");
    // The limit is lifted before the results are examined, so that it cannot disturb the steps
    // that follow.
    db::endFullDisk();
    const QStringList told = prompts();
    // Four texts: the question, the announcements of the first two copies, and the failure. The
    // third file is not announced, as the copying stops at the second.
    ASSERT_EQ(told.size(), 4) << told.join(" / ").toStdString();
    EXPECT_EQ(told.mid(1, 2), copies);
    EXPECT_EQ(told[3], "Le disque de " + QDir::toNativeSeparators(QFileInfo(local + "vente.mdb").absolutePath()) +
                           " est plein : la copie de historic.mdb n'a pas pu être faite. Libérez de la place sur ce disque, "
                           "puis relancez les statistiques pour recopier les factures. Aucune copie locale n'a été remplacée "
                           "(vente.mdb, historic.mdb, histovte.mdb) : les statistiques portent sur les copies locales "
                           "précédentes.");
    EXPECT_TRUE(loaded());
    EXPECT_EQ(gl_nb_enr, 1);   // the previous copies, all three
    {
        QFile f(local + "vente.mdb");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The first copy was written in full but under a temporary name, so the local file must be
        // the same to the byte.
        EXPECT_TRUE(f.readAll() == before);
    }
    // The temporary copies are removed after the failure, including the complete one; left there,
    // they would go on taking room on a disk that is already full.
    for (const char* file : {"vente.mdb.tmp", "historic.mdb.tmp", "histovte.mdb.tmp"})
        EXPECT_FALSE(QFileInfo::exists(local + file)) << file;
    ui::forms::unloadAll();
    processEvents();

    // A local copy another program holds in WAL mode: refused before any is
    // replaced, and said once.
    {
        // The holder lives in this block only. Its end releases the file, which the next step
        // needs, since there vente.mdb has to be replaced.
        test_support::WalHolder program(local + "vente.mdb");
        ASSERT_TRUE(program.ready());
        clearMessages();
        answer({ui::vbYes});
        open("GV", "1");
        // Only the last message is compared: it joins the text on the file held elsewhere to the
        // statement that no local copy was replaced. The screen still opens, because the three old
        // copies belong together.
        EXPECT_EQ(prompts().back().toStdString(),
                  (db::openElsewhereText(local + "vente.mdb") +
                   " Aucune copie locale n'a été remplacée (vente.mdb, historic.mdb, histovte.mdb) : les statistiques "
                   "portent sur les copies locales précédentes.")
                      .toStdString());
        EXPECT_TRUE(loaded());
        EXPECT_EQ(gl_nb_enr, 1);
        ui::forms::unloadAll();
        processEvents();
    }

    // A copy that cannot take its local file's place once the first has
    // (its place taken by a folder): the statistics are not opened.
    ASSERT_TRUE(QFile::remove(local + "historic.mdb"));
    // A folder with the file's name blocks the replacement at the second file, after vente.mdb has
    // already taken its new content.
    ASSERT_TRUE(QDir().mkpath(local + "historic.mdb"));
    clearMessages();
    answer({ui::vbYes});
    openFromMenu("GV", "1");
    processEvents();
    ASSERT_FALSE(prompts().isEmpty());
    // what the system said of the rename, then what was copied
    EXPECT_EQ(prompts().back().toStdString(),
              ("Le fichier " + local + "historic.mdb n'a pas pu être remplacé (un dossier porte ce nom). Déplacez ou "
               "renommez ce dossier, puis recommencez. Copiée(s) : vente.mdb. Non copiée(s) : historic.mdb, histovte.mdb. "
               "Les statistiques ne sont pas ouvertes sur des copies locales de dates différentes.")
                  .toStdString());
    // Here the local files are no longer of one date: vente.mdb is new and histovte.mdb is old.
    // Totals drawn from both would be wrong without any sign of it, so the screen closes.
    EXPECT_FALSE(loaded());
    for (const char* file : {"historic.mdb.tmp", "histovte.mdb.tmp"}) EXPECT_FALSE(QFileInfo::exists(local + file)) << file;

    // The next opening knows the copies are a mix: it offers to copy them
    // again and, answered "Non", opens nothing on them.
    ASSERT_TRUE(QDir(local + "historic.mdb").removeRecursively());
    const QString mix = "La dernière copie locale des factures n'a pas pu être terminée : les copies locales (vente.mdb, "
                        "historic.mdb, histovte.mdb) sont de dates différentes. Voulez-vous recopier les factures ? ";
    clearMessages();
    answer({ui::vbNo});
    openFromMenu("GV", "1");
    processEvents();
    // The question of the interrupted copy takes the place of the usual one, and "Non" does not
    // lead to the old figures as it would on complete copies.
    EXPECT_EQ(prompts(), QStringList({mix, "Les statistiques ne sont pas ouvertes sur des copies locales de dates différentes. "
                                           "Relancez les statistiques pour recopier les factures."}));
    EXPECT_FALSE(loaded());
    // "Oui": the three copied, then opened on them.
    clearMessages();
    answer({ui::vbYes});
    openFromMenu("GV", "1");
    EXPECT_EQ(prompts().value(0), mix);
    // The question and the three announcements. A copy that failed again would add a message or
    // leave one out.
    EXPECT_EQ(prompts().size(), 4) << prompts().join(" / ").toStdString();
    EXPECT_TRUE(loaded());
    // The second sale has now reached the local file, so the screen really works on the new
    // copies.
    EXPECT_EQ(gl_nb_enr, 2);
    ui::forms::unloadAll();
    processEvents();
    // Together again: the usual question.
    clearMessages();
    answer({ui::vbNo});
    openFromMenu("GV", "1");
    // A complete copy clears the memory of the interrupted one; otherwise the user would be told
    // of a mix at every opening.
    EXPECT_TRUE(prompts().value(0).startsWith("Vous disposez des factures jusqu'à la N° 000001")) << prompts().value(0).toStdString();
    EXPECT_TRUE(loaded());
}

// Uses a long customer name and amounts in the millions to get wide texts, then measures every
// text of the page against the view and against its neighbours.
TEST_F(StatisticsScreens, ScreenAndViewFitTheSmallestDisplayWithTheWholePage) {
    masters->execute("update strclient set clt_nom = 'DUPONT ET FILS DISTRIBUTION DES BOISSONS DU SUD OUEST' "
                     "where clt_cod = '000001'");
    // One line falls in the year of the period and one in the year before, both for the same
    // customer and article.
    sale({.cde = "000001", .art = "A", .ht = 1234567.89, .qte = 3, .dat = "20230315", .lg = "001"});
    sale({.cde = "000001", .art = "A", .ht = 7654321.01, .qte = 4, .dat = "20240315", .lg = "002"});
    const QRect display = ui::displayArea();
    for (const char* kind : {"1", "5", "98"}) {
        auto& f = shown("XA", kind);
        ASSERT_TRUE(f.FrmVisu->isVisibleTo(&f)) << kind;
        f.show();
        processEvents();
        EXPECT_LE(f.frameGeometry().width(), display.width()) << kind;
        // The height must leave 40 units of the display free. The width is measured with the
        // window frame, the height without it.
        EXPECT_LE(f.height() + 40, display.height()) << kind;
        // Every text of the page ends inside the view, and none runs into the
        // figure after it on its line.
        const double zoom = 12.0;
        const auto& page = f.Visu->drawing();
        // Serves only to measure. The width of a text depends on its font, so the font of each
        // text is set before it is measured.
        print::RecordingSurface measure;
        for (const auto& op : page.textsOn(1)) {
            measure.setFont(op.fontName, op.fontSize, op.bold);
            const double right = op.x + measure.textWidth(op.text);
            EXPECT_LT(right / zoom, f.Visu->width()) << kind << " " << op.text.toStdString();
            // Compares each text with the others at the same height. One that starts to the right
            // of it but before its end is overlapped: a name running from 1000 to 3200 runs into a
            // figure starting at 3000. Two equal texts are not compared.
            for (const auto& other : page.textsOn(1))
                if (other.y == op.y && other.x > op.x && other.x < right && other.text != op.text)
                    ADD_FAILURE() << kind << ": " << op.text.toStdString() << " runs into " << other.text.toStdString();
        }
        // Without this check an empty page would satisfy all the measurements above.
        EXPECT_TRUE(page.pageText(1).contains("CA TOTAL REALISE")) << kind;
        ui::forms::unload(&f);
        processEvents();
    }
    // The menus: their whole bar and their caption in view.
    for (const char* edition : {"XA", "IR", "GV"}) {
        setEdition(edition);
        auto& sales = ui::forms::show<XA_menustat>();
        auto& suppliers = ui::forms::show<XA_menustatfrs>();
        // Both menus are handled through their common base, which holds the menu bar. The casts
        // are needed because a braced list must have a single element type.
        for (statistics::StatisticsMenu* m : {static_cast<statistics::StatisticsMenu*>(&sales), static_cast<statistics::StatisticsMenu*>(&suppliers)}) {
            // The size hint is the room the bar asks for to show its entries in full; a narrower
            // window would push some out of view.
            EXPECT_GE(m->width(), m->menuBar->sizeHint().width()) << edition;
            EXPECT_GE(m->width(), 300) << edition;
            EXPECT_GT(m->height(), m->menuBar->sizeHint().height()) << edition;
        }
        ui::forms::unloadAll();
        processEvents();
    }
}

// ---------------------------------------------------------------- menus

TEST_F(StatisticsScreens, MenuRulesByEditionAndUser) {
    const struct {
        const char* edition;
        const char* user;
        std::vector<std::pair<const char*, char>> states;   // 'E' enabled, 'D' disabled, 'H' hidden
    } cases[] = {
        {"XA", "", {{"mnu3_sta_comm", 'E'}, {"mnu3_sta_ssfa", 'E'}, {"mnu3_sta_clt17", 'E'}, {"mnu3_sta_int", 'E'},
                    {"mnu3_sta_dep", 'E'}, {"mnu3_gra", 'H'}, {"mnu3_sta_far5ss", 'D'}, {"mnu3_sta_sfa", 'E'}, {"mnu3_sta_sfa_vk", 'D'}}},
        {"XA", "49", {{"mnu3_sta_comm", 'D'}, {"mnu3_sta_ssfa", 'D'}, {"mnu3_sta_ssfa1", 'D'}, {"mnu3_sta_clt17", 'D'},
                      {"mnu3_sta_int", 'E'}}},
        {"QM", "49", {{"mnu3_sta_comm", 'E'}, {"mnu3_sta_dep", 'D'}, {"mnu3_sta_ssfa", 'D'}, {"mnu3_sta_clt17", 'D'},
                      {"mnu3_sta_int", 'D'}}},
        {"VK", "", {{"mnu3_sta_sfc_vk", 'E'}, {"mnu3_sta_sfa_vk", 'E'}, {"mnu3_sta_sfc", 'D'}, {"mnu3_sta_sfa", 'D'},
                    {"mnu3_sta_comm", 'D'}, {"mnu3_sta_comm6_vk", 'E'}, {"mnu3_sta_dep", 'E'}}},
        {"GV", "", {{"mnu3_gra", 'E'}, {"mnu3_d4", 'E'}, {"mnu3_sta_far5ss", 'E'}, {"mnu3_sta_clt17", 'E'}, {"mnu3_sta_comm", 'D'},
                    {"mnu3_sta_dep", 'D'}}},
        {"UV", "", {{"mnu3_sta_dep", 'E'}, {"mnu3_sta_int", 'D'}}},
    };
    for (const auto& c : cases) {
        setEdition(c.edition);
        // Edition and user are both in place before the menu is shown, and every case takes a new
        // menu, so no state is carried over from the case before.
        gl_uti = c.user;
        auto& m = ui::forms::show<XA_menustat>();
        for (const auto& [item, state] : c.states) {
            QAction* a = m.item(item);
            // An unknown name has to stop the test here, as the next line uses the action; a wrong
            // state is only noted and the other items are still checked.
            ASSERT_TRUE(a) << item;
            // Visibility is tested first, so a hidden item gives 'H' whether or not it is enabled.
            const char got = !a->isVisible() ? 'H' : a->isEnabled() ? 'E' : 'D';
            EXPECT_EQ(got, state) << c.edition << "/" << c.user << " " << item;
        }
        ui::forms::unload(&m);
        processEvents();
    }
}

// A menu item passes its kind by two ways, gl_mode and the request held by the screen. Both are
// checked after each click because they must agree.
TEST_F(StatisticsScreens, MenuItemsHandTheirKindOver) {
    setEdition("XA");
    gl_uti = "";
    auto& m = ui::forms::show<XA_menustat>();
    m.click("mnu3_sta_rep6");
    EXPECT_EQ(gl_mode, "36");
    EXPECT_TRUE(loaded());
    auto* f = ui::forms::findTyped<XA_staedt>();
    EXPECT_EQ(f->requestedKind(), "36");
    // The open screen keeps its criteria and takes the next kind at its validation.
    f->Mskdeb->setText("01/01/2024");
    m.click("mnu3_sta_ann_qte");
    EXPECT_EQ(gl_mode, "96");
    // The screen already open receives the new kind through its request; the date typed before
    // shows that it was not loaded again.
    EXPECT_EQ(f->requestedKind(), "96");
    EXPECT_EQ(f->Mskdeb->Text(), "01/01/2024");
    // Entries without a statistic and greyed entries do nothing.
    m.click("mnu3_sta_clt2");
    m.click("mnu3_sta_far5ss");
    // Neither click changes gl_mode: one entry has no statistic behind it, the other is greyed in
    // the XA edition. A click made from code must respect the greying too.
    EXPECT_EQ(gl_mode, "96");
    // The order statistics outside their edition.
    m.click("mnu3_sta_cde_clt0");
    EXPECT_EQ(lastMessage(), "ce choix n'est pas disponible");
    // The refused choice gives a message and leaves the kind as it was, so the open screen still
    // has a valid kind to validate.
    EXPECT_EQ(gl_mode, "96");
    // The supplier menu: the same kinds, its own screen.
    auto& s = ui::forms::show<XA_menustatfrs>();
    s.click("mnu3_sta_art1");
    EXPECT_EQ(gl_mode, "6");
}

// Every item of the three statistics menus, in every edition that offers
// it, builds its kind on the screen it names and on every other statistics
// screen open at the time: the kind last chosen is the one validated.
TEST_F(StatisticsScreens, EveryMenuItemBuildsItsKindOnEveryStatisticsScreen) {
    struct Item {
        const char* menu;     // "S" sales menu (and its orders submenu), "F" supplier menu
        const char* name;
        const char* kind;
        const char* screen;
    };
    const char* const sales = "XA_staedt";
    // The expected kind and screen of each item. Some names, such as mnu3_sta_clt0, exist in both
    // menus and lead to different screens, which is why the menu is part of each row. The entries
    // ending in _vk repeat the kinds of their plain counterparts.
    const Item items[] = {
        {"S", "mnu3_sta_clt0", "1", sales},     {"S", "mnu3_sta_clt1", "5", sales},     {"S", "mnu3_sta_clt17", "17", sales},
        {"S", "mnu3_sta_fcl0", "9", sales},     {"S", "mnu3_sta_fcl5", "18", sales},    {"S", "mnu3_sta_sfc0", "10", sales},
        {"S", "mnu3_sta_sfc1", "16", sales},    {"S", "mnu3_sta_sfc0_vk", "10", sales}, {"S", "mnu3_sta_sfc1_vk", "16", sales},
        {"S", "mnu3_sta_art0", "2", sales},     {"S", "mnu3_sta_art1", "6", sales},     {"S", "mnu3_sta_far0", "3", sales},
        {"S", "mnu3_sta_far5ss", "11", sales},  {"S", "mnu3_sta_far5", "7", sales},     {"S", "mnu3_sta_sfa0", "4", sales},
        {"S", "mnu3_sta_sfa5", "8", sales},     {"S", "mnu3_sta_sfa1", "14", sales},    {"S", "mnu3_sta_ssfa1", "19", sales},
        {"S", "mnu3_sta_ssfa2", "28", sales},   {"S", "mnu3_sta_ssfa3", "27", sales},   {"S", "mnu3_sta_sfa0_vk", "4", sales},
        {"S", "mnu3_sta_sfa5_vk", "8", sales},  {"S", "mnu3_sta_sfa1_vk", "14", sales}, {"S", "mnu3_sta_rep0", "30", sales},
        {"S", "mnu3_sta_rep1", "31", sales},    {"S", "mnu3_sta_rep2", "32", sales},    {"S", "mnu3_sta_rep3", "33", sales},
        {"S", "mnu3_sta_rep4", "34", sales},    {"S", "mnu3_sta_rep5", "35", sales},    {"S", "mnu3_sta_rep6", "36", sales},
        {"S", "mnu3_sta_rep6_vk", "36", sales}, {"S", "mnu3_sta_comm0", "20", sales},   {"S", "mnu3_sta_comm1", "21", sales},
        {"S", "mnu3_sta_comm2", "22", sales},   {"S", "mnu3_sta_comm3", "23", sales},   {"S", "mnu3_sta_comm4", "24", sales},
        {"S", "mnu3_sta_comm5", "25", sales},   {"S", "mnu3_sta_comm6", "26", sales},   {"S", "mnu3_sta_comm6_vk", "26", sales},
        {"S", "mnu3_sta_fac", "12", sales},     {"S", "mnu3_sta_dep0", "13", sales},    {"S", "mnu3_sta_dep1", "15", sales},
        {"S", "mnu3_sta_mois", "99", sales},    {"S", "mnu3_sta_ann_clt", "98", sales}, {"S", "mnu3_sta_ann_art", "97", sales},
        {"S", "mnu3_sta_ann_qte", "96", sales},
        {"S", "mnu3_sta_cde_clt0", "1", "IR_staedt"}, {"S", "mnu3_sta_cde_art0", "2", "IR_staedt"},
        {"F", "mnu3_sta_clt0", "1", "XA_staedtfrs"},  {"F", "mnu3_sta_clt1", "5", "XA_staedtfrs"},
        {"F", "mnu3_sta_art0", "2", "XA_staedtfrs"},  {"F", "mnu3_sta_art1", "6", "XA_staedtfrs"},
    };
    // One line of every screen's file, with every field a kind groups on.
    masters->execute("update strclient set clt_csg = 'O', clt_cp = '75011', clt_comm = 'JEAN', clt_cdf = 'CF' "
                     "where clt_cod = '000001'");
    masters->execute("insert into strfournis (fou_cod, fou_nom, fou_cp) values ('000001', 'GROSSISTE', '13008')");
    masters->execute("insert into strarticle (ref_art, col_art, ssfam_art, stat1_art, stat2_art) values ('A', '000', 'SS', '1', '2')");
    // Each file is read by a different screen. All three receive the same line, so that no screen
    // closes on an empty statistic whatever the kind validated.
    for (const char* file : {"vente.mdb", "commande.mdb", "cdefou.mdb"}) {
        auto d = db::Database::open(gl_chemin + file);
        d->execute("insert into strfacent (fac_no, fac_lg, fac_cpt) values ('000001', 'ENT', 'N')");
        // Every code a kind may group on is filled, and the date lies inside the year 2024 typed
        // below; an empty field could leave a kind without any line.
        stat_tests::write(*d, {.cde = "000001", .art = "A", .lib = "ARTICLE A", .ht = 12.5, .qte = 3, .dat = "20240315",
                               .fam = "F", .sfam = "S", .cfm = "CF", .csf = "CS", .rep = "R1"});
    }
    // Items met at least once over all the editions, each with its menu letter in front so that
    // the same name in the two menus counts twice.
    std::set<std::string> reached;
    for (const char* edition : {"XA", "VK", "GV", "QM", "UV", "IR"}) {
        setEdition(edition);
        gl_uti = "";
        auto& salesMenu = ui::forms::show<XA_menustat>();
        auto& supplierMenu = ui::forms::show<XA_menustatfrs>();
        // The supplier screen is open from the start; the others open from their items.
        supplierMenu.click("mnu3_sta_clt0");
        for (const Item& item : items) {
            // No item has the kind "0", so this value still being there after the click means that
            // the item is not offered in this edition.
            gl_mode = "0";
            clearMessages();
            (QString(item.menu) == "S" ? static_cast<statistics::StatisticsMenu&>(salesMenu) : supplierMenu).click(item.name);
            const bool offered = gl_mode != "0";
            if (!offered) continue;
            reached.insert(std::string(item.menu) + item.name);
            EXPECT_EQ(gl_mode, item.kind) << edition << " " << item.name;
            EXPECT_TRUE(ui::forms::find(item.screen)) << edition << " " << item.name;
            for (const QString& name : statistics::statisticsScreens()) {
                // find gives null for a screen that is not open and the cast keeps it null, so
                // only the open screens are validated. The three screens share the XA_staedt class
                // as their base.
                auto* f = dynamic_cast<XA_staedt*>(ui::forms::find(name));
                if (!f) continue;
                f->Mskdeb->setText("01/01/2024");
                f->Mskfin->setText("31/12/2024");
                f->cmdValide_Click();
                // The screen is searched for by name before it is used again: a refused or empty
                // validation unloads it, and the pointer would then lead nowhere.
                ASSERT_TRUE(ui::forms::find(name)) << edition << " " << item.name << " on " << name.toStdString() << ": "
                                                   << prompts().join(" / ").toStdString();
                // The kind built is that of the last click, even on a screen that the item did not
                // open.
                EXPECT_EQ(f->statistic().kind, item.kind) << edition << " " << item.name << " on " << name.toStdString();
            }
        }
        ui::forms::unloadAll();
        processEvents();
    }
    // Every item is offered by some edition, the VK salesperson brand item
    // aside (its submenu is greyed there).
    for (const Item& item : items)
        if (QString(item.name) != "mnu3_sta_comm6_vk") {
            // Guards the loop above, which passes over items that are not offered: an item greyed
            // everywhere by mistake would otherwise never be tested and never be noticed.
            EXPECT_TRUE(reached.count(std::string(item.menu) + item.name)) << item.name;
        }
}

// ---------------------------------------------------------------- headings

TEST_F(StatisticsScreens, HeadingsAreTypedInTheListAndSavedOnLeavingTheRow) {
    masters->execute("insert into strclient (clt_cod, clt_nom) values ('000003', 'MARTIN')");
    setEdition("GV");
    // Set beforehand so that the check below proves the screen clears it at its opening.
    gl_ajout = true;
    auto& f = ui::forms::show<XA_staint>();
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    EXPECT_EQ(f.DBGrid1->cell(0, 1), "DUPONT");
    EXPECT_FALSE(gl_ajout);
    // The whole list in view on the smallest display.
    f.show();
    processEvents();
    EXPECT_GE(f.width(), 700 + 20);
    EXPECT_LE(f.height() + 40, ui::displayArea().height());
    auto* model = f.DBGrid1->model();
    // Only the heading takes input; no row is added.
    for (int col : {0, 1}) EXPECT_FALSE(model->flags(model->index(1, col)) & Qt::ItemIsEditable) << col;
    EXPECT_TRUE(model->flags(model->index(1, 2)) & Qt::ItemIsEditable);
    // The model itself refuses the change, not just the editor, so the name cannot be altered by
    // another path either.
    EXPECT_FALSE(model->setData(model->index(1, 1), "AUTRE NOM"));
    // The row must be the current one before its cell is changed: it is leaving this row that
    // saves the heading.
    f.DBGrid1->setRow(1);
    ASSERT_TRUE(model->setData(model->index(1, 2), "LE DURAND"));
    EXPECT_EQ(model->index(1, 2).data().toString(), "LE DURAND");
    // Nothing is written while the cursor stays on the row ...
    EXPECT_TRUE(masters->scalar("select clt_stat from strclient where clt_cod = '000002'").isNull());
    // ... and the heading is saved when it leaves it.
    f.DBGrid1->setRow(2);
    processEvents();
    EXPECT_EQ(masters->scalar("select clt_stat from strclient where clt_cod = '000002'").toString(), "LE DURAND");
    EXPECT_EQ(f.DBGrid1->cell(1, 2), "LE DURAND");
    // The saving must not move the cursor back, nor add or lose a row, when the list is brought up
    // to date.
    EXPECT_EQ(f.DBGrid1->Row(), 2);
    EXPECT_EQ(f.DBGrid1->rowCount(), 3);
    EXPECT_TRUE(messages().empty());
    // Another workstation changes the customer meanwhile: nothing is overwritten.
    f.DBGrid1->setRow(0);
    processEvents();
    masters->execute("update strclient set clt_nom = 'DUPONT SA' where clt_cod = '000001'");
    ASSERT_TRUE(model->setData(model->index(0, 2), "MINE"));
    f.DBGrid1->setRow(2);
    processEvents();
    EXPECT_TRUE(lastMessage().contains("autre poste")) << lastMessage().toStdString();
    // The heading "MINE" is dropped rather than written over the other change, and the row then
    // shows the new name, so the user can type the heading again on current data.
    EXPECT_TRUE(masters->scalar("select clt_stat from strclient where clt_cod = '000001'").isNull());
    EXPECT_EQ(f.DBGrid1->cell(0, 1), "DUPONT SA");
    // Sorted on the heading: the customers without one first.
    f.DBGrid1->clickHeading(2);
    processEvents();
    // Two customers have no heading and come first; the only one with a heading is therefore on
    // the last of the three rows.
    EXPECT_EQ(f.DBGrid1->cell(2, 2), "LE DURAND");
    // The list is put back in code order so that row 2 is again customer 000003, which the last
    // step counts on.
    f.DBGrid1->clickHeading(0);
    processEvents();
    EXPECT_EQ(f.DBGrid1->cell(0, 0), "000001");
    // A heading typed and the window closed: saved.
    f.DBGrid1->setRow(2);
    processEvents();
    ASSERT_TRUE(model->setData(model->index(2, 2), "CHEZ MARTIN"));
    // The cursor never leaves the row here: closing the window has to save it by itself.
    EXPECT_TRUE(ui::forms::unload(&f));
    processEvents();
    EXPECT_EQ(masters->scalar("select clt_stat from strclient where clt_cod = '000003'").toString(), "CHEZ MARTIN");
}

// A heading typed in the list takes no more than its field holds: the
// customer's heading is saved cut to its 30 characters, never longer.
TEST_F(StatisticsScreens, AHeadingTypedTakesNoMoreThanItsFieldHolds) {
    setEdition("XA");
    auto& f = ui::forms::show<XA_staint>();
    f.show();
    processEvents();
    f.DBGrid1->setRow(0);
    f.DBGrid1->edit(f.DBGrid1->model()->index(0, 2));
    // The editor exists only once the cell is being edited, and is then a child of the grid. The
    // assertion guards the uses that follow.
    auto* editor = f.DBGrid1->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 30);
    editor->selectAll();
    // insert acts as typed text does and keeps to the maximum length of the box. The text is far
    // longer than 30 characters, so it is cut in the middle of the word "BIEN".
    editor->insert("UN INTITULE DE STATISTIQUE BIEN TROP LONG POUR SON CHAMP");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return ends the editing and hands the text to the model; the row is then saved by the
    // closing of the screen, since the cursor stays on row 0.
    QApplication::sendEvent(editor, &enter);
    processEvents();
    EXPECT_TRUE(ui::forms::unload(&f));
    processEvents();
    // Thirty characters exactly, counting the spaces: 27 up to the space after "STATISTIQUE", then
    // "BIE".
    EXPECT_EQ(masters->scalar("select clt_stat from strclient where clt_cod = '000001'").toString(),
              "UN INTITULE DE STATISTIQUE BIE");
}

// ---------------------------------------------------------------- print

TEST_F(StatisticsScreens, PrintAsksForTheBreakPrintsTheKindValidatedAndCloses) {
    sale({.cde = "000001", .art = "A", .ht = 10, .qte = 1, .lg = "001"});
    sale({.cde = "000002", .art = "A", .ht = 5, .qte = 1, .lg = "002"});
    auto& f = shown("XA", "1");
    // Another kind chosen from the menu meanwhile: the print is of the statistic validated.
    gl_mode = "2";
    f.setRequest(shell::StatisticRequest{"2"});
    clearMessages();
    answer({ui::vbYes});
    f.CmdImp_Click();
    EXPECT_EQ(prompts(), QStringList({"Voulez-vous un saut de page avant l'édition du total général ? "}));
    const print::Document& d = printer().last();
    EXPECT_TRUE(d.contains("Statistiques par Client Du 01/01/2024 au 31/12/2024"));
    EXPECT_TRUE(d.contains("000001    DUPONT"));
    // "Oui" to the page break puts the lines on page 1 and the grand total on page 2. With "Non",
    // these two lines would not need a second page.
    EXPECT_EQ(d.pages, 2);   // the grand total on a page of its own
    EXPECT_TRUE(d.pageText(2).contains("CA TOTAL REALISE"));
    processEvents();
    EXPECT_FALSE(loaded());
}

TEST_F(StatisticsScreens, CancelledPrinterDialogPrintsNothingAndCloses) {
    sale({.cde = "000001", .art = "A", .ht = 10, .qte = 1});
    auto& f = shown("XA", "2");
    // Returning false stands for the user closing the dialog with "Annuler".
    shell::setPrinterDialogScript([](shell::PrinterChoice&) { return false; });
    clearMessages();
    answer({ui::vbNo});
    f.CmdImp_Click();
    // The script is shared by the whole program, so it is taken away at once; left in place, it
    // would cancel the prints of later tests.
    shell::setPrinterDialogScript({});
    EXPECT_TRUE(printer().documents().empty());
    // The page break is asked before the printer is chosen, so the question has come even though
    // nothing is printed.
    EXPECT_EQ(prompts().size(), 1);
    // A cancelled print must not leave the printer turned for the next document.
    EXPECT_EQ(print::Printer().orientation(), QPageLayout::Portrait);
    processEvents();
    EXPECT_FALSE(loaded());
}

// The print is done in two steps: the first click only shows the title boxes, the second, on their
// own button, asks the remaining questions and prints.
TEST_F(StatisticsScreens, BeverageTitlesUnitPriceAndCustomersRunningOn) {
    // The unit price is the amount divided by the quantity: 30 / 3 gives 10,00. The second line
    // has no quantity, and its price must be 0,00 rather than a division by zero.
    sale({.cde = "000001", .art = "A", .ht = 30, .qte = 3, .lg = "001"});
    sale({.cde = "000002", .art = "B", .ht = 5, .qte = 0, .lg = "002"});
    auto& f = shown("GV", "5");
    clearMessages();
    answer({ui::vbYes});
    f.CmdImp_Click();
    // The title boxes wait for "titre OK"; nothing is printed yet.
    EXPECT_EQ(prompts(), QStringList({"Voulez-vous changer le titre ? "}));
    EXPECT_TRUE(f.cmdok->isVisibleTo(&f));
    for (ui::TextBox* b : {f.xtitre, f.xtitre2, f.xtitre3, f.xtitre4}) EXPECT_TRUE(b->isVisibleTo(&f));
    // The boxes and their button in view, inside the screen's width.
    f.show();
    processEvents();
    for (QWidget* w : std::initializer_list<QWidget*>{f.xtitre, f.xtitre2, f.xtitre3, f.xtitre4, f.cmdok}) {
        // The position is brought into the coordinates of the screen, as the boxes may lie in a
        // frame of their own; the rectangle must then be wholly inside.
        const QRect shownAt(w->mapTo(&f, QPoint(0, 0)), w->size());
        EXPECT_TRUE(f.rect().contains(shownAt)) << w->objectName().toStdString();
    }
    EXPECT_LE(f.frameGeometry().width(), ui::displayArea().width());
    EXPECT_TRUE(printer().documents().empty());
    EXPECT_TRUE(loaded());
    f.xtitre->setText("VENTES ");
    f.xtitre2->setText("2024");
    clearMessages();
    answer({ui::vbNo, ui::vbYes, ui::vbNo});   // no break, unit price, customers run on
    f.cmdok_Click();
    EXPECT_EQ(prompts(), QStringList({"Voulez-vous un saut de page avant l'édition du total général ? ",
                                      "Voulez-vous éditer le PU ? ", "Voulez-vous une page par client ? "}));
    const print::Document& d = printer().last();
    EXPECT_EQ(d.pages, 1);
    // The boxes are put end to end with nothing added: the space between "VENTES" and "2024" is
    // the one typed at the end of the first box.
    EXPECT_TRUE(d.contains("VENTES 2024"));
    EXPECT_TRUE(d.contains("P.U."));
    EXPECT_FALSE(d.contains("Client 000001  DUPONT"));   // no heading under typed titles
    // The unit price of each article line, 0 without a quantity.
    QStringList prices;
    // Picks the prices by their place on the page: a left edge between about 8000 and 8800, below
    // 1100, in size 9. The added 1 lets a text that starts just short of 8000 through. They come
    // in drawing order, so customer 000001 is first.
    for (const auto& op : d.texts)
        if (op.x + 1 > 8000 && op.x < 8800 && op.y > 1100 && op.text.endsWith(",00") && op.fontSize == 9) prices << op.text;
    EXPECT_EQ(prices, QStringList({"10,00", "0,00"}));
    // The second customer runs on below the first one's total.
    int headers = 0;
    // A comparison counts as 1 when true. Two page headers on a single sheet mean that each
    // customer has its own header even when it starts below the other.
    for (const auto& op : d.texts) headers += op.text == "Page : ";
    EXPECT_EQ(headers, 2);
    processEvents();
    EXPECT_FALSE(loaded());
}

TEST_F(StatisticsScreens, BeverageTitlesRefused) {
    sale({.cde = "000001", .art = "A", .ht = 10, .qte = 1});
    auto& f = shown("GV", "1");
    // A text left in the title box must not be printed once the change of title has been refused.
    f.xtitre->setText("OLD");
    clearMessages();
    // The first "Non" keeps the standard title, so the print goes straight on to the second
    // question, without waiting for the title button.
    answer({ui::vbNo, ui::vbNo});
    f.CmdImp_Click();
    EXPECT_EQ(prompts(), QStringList({"Voulez-vous changer le titre ? ",
                                      "Voulez-vous un saut de page avant l'édition du total général ? "}));
    EXPECT_TRUE(printer().last().contains("Statistiques par Client Du 01/01/2024 au 31/12/2024"));
    EXPECT_FALSE(printer().last().contains("OLD"));
}

// The screen of orders in progress is a variant of the sales screen that reads commande.mdb. It is
// opened for kind 2, then switched to kind 1 from the menu before the validation.
TEST_F(StatisticsScreens, OrderStatisticsFromTheMenuInTheirEdition) {
    masters->execute("update strclient set clt_csg = 'O' where clt_cod = '000001'");
    auto orders = db::Database::open(gl_chemin + "commande.mdb");
    // Two orders that differ in fac_cpt, 'N' and 'T'. Only the first must count: its 12,00 is
    // looked for and the 99,00 of the other must be absent.
    orders->execute("insert into strfacent (fac_no, fac_lg, fac_cpt) values ('000007', 'ENT', 'N'), ('000008', 'ENT', 'T')");
    stat_tests::write(*orders, {.cde = "000001", .art = "A", .ht = 12, .qte = 2, .no = "000007", .lg = "001"});
    stat_tests::write(*orders, {.cde = "000001", .art = "A", .ht = 99, .qte = 1, .no = "000008", .lg = "001"});
    sale({.cde = "000001", .art = "A", .ht = 1000, .qte = 1});
    setEdition("IR");
    gl_uti = "";
    auto& m = ui::forms::show<XA_menustat>();
    m.click("mnu3_sta_cde_art0");
    // The screen is found under its own registered name and used through the base class, which
    // holds the boxes and handlers.
    auto* f = dynamic_cast<XA_staedt*>(ui::forms::find("IR_staedt"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Edition des Statistiques sur commandes  en cours");
    EXPECT_EQ(f->requestedKind(), "2");
    EXPECT_FALSE(f->Frame21->isVisibleTo(f));
    EXPECT_FALSE(f->Frame27->isVisibleTo(f));
    EXPECT_FALSE(f->Option1[17]->isVisibleTo(f));
    // A kind chosen in the sales menu meanwhile applies at the next validation.
    m.click("mnu3_sta_cde_clt0");
    f->Mskdeb->setText("01/01/2024");
    f->Mskfin->setText("31/12/2024");
    f->cmdValide_Click();
    EXPECT_EQ(f->statistic().kind, "1");
    EXPECT_TRUE(f->Visu->drawing().pageText(1).contains("12,00")) << f->Visu->drawing().pageText(1).toStdString();
    clearMessages();
    answer({ui::vbNo});
    f->CmdImp_Click();
    // The print is checked as well as the view, since it is laid out on its own: the code and the
    // name are set further apart there.
    EXPECT_TRUE(printer().last().contains("000001    DUPONT"));
    EXPECT_TRUE(printer().last().contains("12,00"));
    EXPECT_FALSE(printer().last().contains("99,00"));
}

TEST_F(StatisticsScreens, SupplierStatisticsFromTheSupplierMenu) {
    masters->execute("insert into strfournis (fou_cod, fou_nom) values ('000001', 'GROSSISTE')");
    auto orders = db::Database::open(gl_chemin + "cdefou.mdb");
    stat_tests::write(*orders, {.cde = "000001", .art = "A", .ht = 12, .qte = 2, .lg = "001"});
    // Supplier 000002 is not in the supplier table. Its line must still count, under "Fournisseur
    // Inconnu", and not disappear from the total.
    stat_tests::write(*orders, {.cde = "000002", .art = "A", .ht = 5, .qte = 1, .lg = "002"});
    sale({.cde = "000001", .art = "A", .ht = 1000, .qte = 1});   // a sale: not in the supplier statistics
    setEdition("XA");
    auto& m = ui::forms::show<XA_menustatfrs>();
    m.click("mnu3_sta_clt0");
    auto* f = dynamic_cast<XA_staedt*>(ui::forms::find("XA_staedtfrs"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Edition des Statistiques");
    // The customer frame is used again for the suppliers under another title, which is why the
    // code box below still bears the name of a customer code.
    EXPECT_EQ(f->Frame3->title(), "Fournisseurs");
    EXPECT_TRUE(f->Frame3->isVisibleTo(f));
    for (QWidget* w : std::initializer_list<QWidget*>{f->Frame6, f->Frame8, f->Frame11, f->Frame13, f->Frame18, f->Frame19})
        EXPECT_FALSE(w->isVisibleTo(f));
    // Supplier codes get their leading zeros.
    f->Option1[1]->setChecked(true);
    f->txtselclt->setText("1");
    f->customerCode_LostFocus(f->txtselclt);
    EXPECT_EQ(f->txtselclt->Text(), "000001");
    // Back to all suppliers, so that the code typed just before no longer filters and both lines
    // are counted.
    f->Option1[0]->setChecked(true);
    f->Mskdeb->setText("01/01/2024");
    f->Mskfin->setText("31/12/2024");
    f->cmdValide_Click();
    const QString page = f->Visu->drawing().pageText(1);
    EXPECT_TRUE(page.contains("GROSSISTE")) << page.toStdString();
    EXPECT_TRUE(page.contains("Fournisseur Inconnu")) << page.toStdString();
    // 12 + 5 = 17, the known and the unknown supplier together, with the sale of 1000 left out.
    EXPECT_TRUE(page.contains("17,00")) << page.toStdString();
    EXPECT_FALSE(page.contains("1000,00")) << page.toStdString();
}

TEST_F(StatisticsScreens, SupplierStatisticsOfABeverageWorkstationCopyEveryFileTheyRead) {
    writeAppFile("CODVQD.MVI", "GV6");
    writeAppFile("CHEMINGV.ZC", dataDir());
    // The temporary connection lasts until the end of the statement, so the file is closed before
    // the screen copies it.
    stat_tests::write(*db::Database::open(gl_chemin + "cdefou.mdb"), {.cde = "000001", .art = "A", .ht = 3, .qte = 2});
    stat_tests::write(*db::Database::open(gl_chemin + "historic.mdb"), {.cde = "000001", .art = "H", .ht = 5, .qte = 1});
    setEdition("GV");
    auto& f = ui::forms::show<XA_staedtfrs>(shell::StatisticRequest{"2"});
    QStringList copies;
    // The supplier screen takes cdefou.mdb in place of vente.mdb and shares the two other files
    // with the sales screen. A first use asks no question, so the messages are these three and
    // nothing else.
    for (const char* file : {"cdefou.mdb", "historic.mdb", "histovte.mdb"})
        copies << "Copie " + dataDir() + file + " sur c:\\zendaro_zarezoz\\" + file;
    EXPECT_EQ(prompts(), copies);
    EXPECT_EQ(f.chemin_stat, statistics::kLocalSalesFolder);
    EXPECT_EQ(gl_nb_enr, 1);
    clearMessages();
    f.Mskdeb->setText("01/01/2024");
    f.Mskfin->setText("31/12/2024");
    f.cmdValide_Click();
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(" / ").toStdString();
    const QString page = f.Visu->drawing().pageText(1);
    // 3 from cdefou.mdb and 5 from historic.mdb make 8: the period is summed over the current file
    // and its history.
    EXPECT_TRUE(page.contains("CA TOTAL REALISE  8,00")) << page.toStdString();

    // A local copy gone: the statistic names it and is not made.
    ui::forms::unloadAll();
    processEvents();
    QFile::remove(os::nativePath(statistics::kLocalSalesFolder + "historic.mdb"));
    // The local copies already exist, so the opening asks whether to renew them; "Oui" would bring
    // back the file that was just removed.
    answer({ui::vbNo});   // no new copy
    auto& g = ui::forms::show<XA_staedtfrs>(shell::StatisticRequest{"2"});
    // Cleared after the opening, so that only what the validation says is examined.
    clearMessages();
    g.Mskdeb->setText("01/01/2024");
    g.Mskfin->setText("31/12/2024");
    g.cmdValide_Click();
    EXPECT_TRUE(prompts().join(" / ").contains("historic.mdb » est introuvable")) << prompts().join(" / ").toStdString();
    EXPECT_FALSE(g.FrmVisu->isVisibleTo(&g));
}

// "&Valider" reached by its access key leaves no box: the customer codes
// still in their boxes are written with their six digits before the
// selection, as when the box is left, so that "2" bounds the codes at 000002
// and not at every code beginning with a digit below 2.
TEST_F(StatisticsScreens, CustomerCodesNotLeftAreWrittenWithSixDigitsAtValidation) {
    // The third customer, 000012, begins with the same digits as the smaller ones up to the fifth
    // place, which makes it a good witness for the upper and lower bounds.
    sale({.cde = "000001", .art = "A", .ht = 10, .lg = "001"});
    sale({.cde = "000002", .art = "A", .ht = 5, .lg = "002"});
    sale({.cde = "000012", .art = "A", .ht = 7, .lg = "003"});
    // The sums tell which customers were taken: 10 + 5 = 15 for 1 to 2, 5 + 7 = 12 for 2 to 12,
    // and 5 for customer 2 alone.
    const struct {
        int option;
        const char* first;
        const char* last;
        const char* total;
    } cases[] = {
        {16, "1", "2", "CA TOTAL REALISE  15,00"},    // 000012 stays out of the range
        {16, "2", "12", "CA TOTAL REALISE  12,00"},   // 000001 stays out of the range
        {1, "2", "", "CA TOTAL REALISE  5,00"},       // one customer, not "Edition vide"
    };
    for (const auto& c : cases) {
        clearMessages();
        auto& f = open("XA", "1");
        f.Mskdeb->setText("01/01/2024");
        f.Mskfin->setText("31/12/2024");
        f.Option1[size_t(c.option)]->setValue(true);
        (c.option == 1 ? f.txtselclt : f.txtcdeb)->setText(c.first);
        // For the single customer this box is set to an empty text and its option is not chosen,
        // so it plays no part.
        f.txtcfin->setText(c.last);
        f.cmdValide_Click();
        // A code compared as typed would find nobody and close the screen, so its presence is
        // checked before it is read.
        ASSERT_TRUE(loaded()) << prompts().join(" / ").toStdString();
        EXPECT_TRUE(drawn(f).contains(c.total)) << c.first << " " << c.last << "\n" << drawn(f).toStdString();
        // The expected text is the code padded on the left to six places with zeros, "2" giving
        // "000002": the box is rewritten, not only the value used for the selection.
        if (c.option == 16) { EXPECT_EQ(f.txtcdeb->Text(), QString("%1").arg(c.first, 6, QLatin1Char('0'))); }
        // Each case starts from a new screen, so that the options and codes of the case before
        // cannot narrow the next one.
        ui::forms::unload(&f);
        processEvents();
    }
}
