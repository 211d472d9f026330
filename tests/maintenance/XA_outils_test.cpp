// The maintenance jobs screen driven by its controls: the list of each
// edition, the frames, the date checks, the questions before a deletion, the
// customer export and the transfer-note report.
#include "maintenance_testdata.h"

#include "data/writesession.h"
#include "maintenance/XA_outils.h"
#include "maintenance/forms.h"
#include "platform/db/fulldisk.h"
#include "platform/os/os.h"
#include "platform/print/surface.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "support/journals.h"
#include "support/screens.h"

#include <QDir>
#include <QMap>

#include <gtest/gtest.h>

namespace {

// Drives the screen as a user would: openScreen sets the edition and shows it, choose picks a job
// in the list, and the test clicks that job's button and reads the messages. Files the screen asks
// to open are noted in opened and not launched.
class MaintenanceScreen : public maintenance_test::MaintenanceFixture {
protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        maintenance::registerForms();
        // The handler captures this, so it may not outlive the fixture: TearDown replaces it with
        // an empty one. Returning true tells the caller that the file was opened.
        os::setOpenHandler([this](const QString& path) {
            opened << path;
            return true;
        });
    }
    void TearDown() override {
        // The screens go first, and the events they leave queued are run, while the fixture's
        // databases and settings are still there.
        ui::forms::unloadAll();
        processEvents();
        os::setOpenHandler({});
        MaintenanceFixture::TearDown();
    }
    // The edition and the mode are set before show, because the tests read the job list as soon as
    // the screen is returned.
    XA_outils& openScreen(const QString& edition, const QString& mode = QString()) {
        setEdition(edition);
        gl_mode = mode;
        return ui::forms::show<XA_outils>();
    }
    // Gives the two-digit numbers of the jobs on offer. The loop starts at 1 because entry 0 is
    // the invitation to choose, not a job.
    static QStringList jobs(const XA_outils& f) {
        QStringList out;
        for (int i = 1; i < f.Combo1->ListCount(); ++i) out << f.Combo1->List(i).left(2);
        return out;
    }
    // Selecting the entry raises the screen's own handler, which sets gl_mode and shows the frame.
    // A job the edition does not list leaves the selection as it was, with no failure here.
    static void choose(XA_outils& f, const QString& job) {
        for (int i = 0; i < f.Combo1->ListCount(); ++i)
            if (f.Combo1->List(i).startsWith(job)) f.Combo1->setListIndex(i);
    }
    // Names come in the order of jobFrames(). A frame counts when it is really on screen, so one
    // inside a hidden parent is left out.
    static QStringList visibleFrames(const XA_outils& f) {
        QStringList out;
        for (ui::Frame* fr : f.jobFrames())
            if (fr->isVisible()) out << fr->objectName();
        return out;
    }
    // Paths handed to the open handler, in order; the customer export checks that its file is the
    // one entry.
    QStringList opened;
};

TEST_F(MaintenanceScreen, EachEditionListsItsJobs) {
    struct Case {
        const char* edition;
        QStringList jobs;
    } cases[] = {
        {"GV", {"01", "02", "03", "04", "05", "06", "07", "08", "09", "11", "12", "13", "14", "15", "16", "17", "18",
                "19"}},
        {"VK", {"01", "02", "03", "04", "05", "06", "07", "12", "16", "20"}},
        {"XA", {"01", "02", "03", "04", "05", "06", "12", "16"}},
        {"OZ", {"01", "02", "03", "04", "05", "06", "12", "16"}},
    };
    for (const Case& c : cases) {
        XA_outils& f = openScreen(c.edition, "2");
        EXPECT_EQ(f.caption(), "Les Outils de maintenance");
        EXPECT_EQ(f.Combo1->Text(), "Veuillez choisir votre maintenance");
        EXPECT_EQ(jobs(f), c.jobs) << c.edition;
        EXPECT_TRUE(visibleFrames(f).isEmpty());
        // Frame1 is still hidden here, so isVisible() would be false for every edition.
        // isVisibleTo asks whether the option would show once Frame1 does: yes for GV, no for the
        // other three.
        EXPECT_EQ(f.Option1[3]->isVisibleTo(f.Frame1), QString(c.edition) == "GV");
        ui::forms::unload(&f);
    }
}

// The same job number can lead to different frames: 03 shows Frame3 in VK, Frame3b in GV and none
// in XA, while 04 has a frame in OZ but none in XA.
TEST_F(MaintenanceScreen, ChoosingAJobShowsItsFrameAlone) {
    struct Case {
        const char* edition;
        const char* job;
        QStringList frames;
    } cases[] = {
        {"XA", "05", {"Frame5"}}, {"XA", "03", {}},        {"XA", "04", {}},         {"VK", "03", {"Frame3"}},
        {"GV", "03", {"Frame3b"}}, {"OZ", "04", {"Frame4"}}, {"GV", "19", {"Frame19"}}, {"VK", "20", {"Frame20"}},
    };
    for (const Case& c : cases) {
        XA_outils& f = openScreen(c.edition);
        // Another job is chosen first, so that the job under test has to clear whatever that one
        // showed, even when it has no frame of its own.
        choose(f, "06");
        choose(f, c.job);
        EXPECT_EQ(visibleFrames(f), c.frames) << c.edition << " " << c.job;
        EXPECT_EQ(gl_mode, c.job);
        ui::forms::unload(&f);
    }
    XA_outils& f = openScreen("XA");
    choose(f, "05");
    f.Combo1->setListIndex(0);
    // gl_mode takes the first two characters of whatever entry is selected, so going back to the
    // invitation "Veuillez choisir..." gives "Ve", which is no job number.
    EXPECT_EQ(gl_mode, "Ve");
    EXPECT_TRUE(visibleFrames(f).isEmpty());
}

// Calls the check directly, without moving the focus. An empty box passes in silence, since a date
// may be left out; 31/02/2020 has the right shape but is no day of the calendar, and is refused.
TEST_F(MaintenanceScreen, DateBoxesRefuseWhatIsNoDate) {
    XA_outils& f = openScreen("XA");
    choose(f, "02");
    f.mskdatstk->setText("");
    f.dateBox_LostFocus(f.mskdatstk);
    EXPECT_TRUE(messages().empty());
    f.mskdatstk->setText("31/02/2020");
    f.dateBox_LostFocus(f.mskdatstk);
    EXPECT_EQ(lastMessage(), "date non valide");
}

// Each control raises its own handler: a run button its job, every abandon
// button the closing, every date box its check, the options their frame.
TEST_F(MaintenanceScreen, ControlsRaiseTheirOwnHandlers) {
    const struct Run {
        const char* edition;
        const char* job;
        const char* button;
        const char* message;
    } runs[] = {
        {"XA", "04", "cmdval4", "MAJ Garage terminée"},
        {"XA", "06", "cmdval6", "MAJ Clients terminée"},
        {"GV", "09", "cmdval9", "Traitement terminée"},
        {"GV", "11", "cmdval11", "Traitement terminée -faire la suppression sous visdata avec Kapoun "},
        {"GV", "15", "cmdvalsabet", "choix déjà réalisé par Sabet le 31 décembre 2012"},
        {"GV", "15", "cmdval15", "choix déjà réalisé par Sabet le 28 décembre 2012"},
        {"GV", "08", "cmdval8", "date non valide"},
    };
    for (const Run& r : runs) {
        XA_outils& f = openScreen(r.edition);
        choose(f, r.job);
        // Cleared after the job is chosen, so that the message read below can come from the click
        // alone.
        clearMessages();
        f.findChild<ui::CommandButton*>(r.button)->click();
        EXPECT_EQ(lastMessage(), r.message) << r.button;
        // unloadAll needs no reference to the screen, which a job may already have closed by
        // itself, as job 05 does after a valid run.
        ui::forms::unloadAll();
    }
    XA_outils& f = openScreen("GV");
    const QList<ui::CommandButton*> buttons = f.findChildren<ui::CommandButton*>();
    QStringList abandons;
    // Names are kept, not pointers: the buttons go with this screen, and each name is looked up
    // again on a fresh one. The match ignores case because the names do not all write "abd" alike.
    for (ui::CommandButton* b : buttons)
        if (b->objectName().contains("abd", Qt::CaseInsensitive)) abandons << b->objectName();
    ui::forms::unload(&f);
    // The count keeps the loop below from passing on an empty list, and must be raised when an
    // abandon button is added.
    EXPECT_EQ(abandons.size(), 20);
    for (const QString& name : abandons) {
        XA_outils& g = openScreen("GV");
        g.findChild<ui::CommandButton*>(name)->click();
        EXPECT_FALSE(ui::forms::isLoaded("XA_outils")) << name.toStdString();
        ui::forms::unloadAll();
    }
    XA_outils& h = openScreen("GV");
    for (ui::MaskedDate* box : {h.mskdatinv, h.mskdatstk, h.mskdatdeb, h.mskdatfin, h.mskconsig, h.Mskdatfac}) {
        clearMessages();
        box->setText("31/02/2020");
        // The focus goes through the box and out again, so the check is reached by the control's
        // own event and not by a direct call.
        testing_support::passThrough(box);
        EXPECT_EQ(lastMessage(), "date non valide") << box->objectName().toStdString();
        // Emptied before the next box is tried: an empty date is accepted silently, so this one
        // cannot raise the message expected of another.
        box->setText("");
    }
    choose(h, "01");
    // Frame10 belongs to the second option: choosing it shows the frame, and moving to the third
    // hides it again.
    h.Option1[1]->setValue(true);
    EXPECT_TRUE(h.Frame10->isVisible());
    h.Option1[2]->setValue(true);
    EXPECT_FALSE(h.Frame10->isVisible());
}

// The prices of an inventory day are taken only with that day: an empty or
// impossible one is refused and keeps every price, not reported done.
TEST_F(MaintenanceScreen, InventoryPricesNeedTheirDay) {
    article("A", {{"pri_eur", 1.25}});
    movement("A", "I", "20100401", 5, 3.5);
    // The three cases share one article, so their order counts: the two refusals must find 1.25
    // untouched before the valid day replaces it with the movement's 3.5.
    const struct Case {
        const char* day;
        const char* message;
        double price;
    } cases[] = {
        {"", "date non valide", 1.25},
        {"31/02/2010", "date non valide", 1.25},
        {"01/04/2010", "Traitement terminé", 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        XA_outils& f = openScreen("XA");
        choose(f, "01");
        f.Option1[1]->setValue(true);
        f.mskdatinv->setText(c.day);
        clearMessages();
        f.cmdval1->click();
        EXPECT_EQ(lastMessage(), c.message);
        // Plain equality is enough here, since 1.25 and 3.5 are held exactly in binary.
        EXPECT_EQ(value(zendaro, "select pri_eur from strarticle where ref_art = 'A'").toDouble(), c.price);
        ui::forms::unloadAll();
    }
}

TEST_F(MaintenanceScreen, PurgeShowsTheCountAndAsksFirst) {
    // The two movements stand on either side of the limit: with 31/12/2009 typed, that day is
    // included and 01/01/2010 is not, so 1 is counted of 2.
    movement("A", "E", "20091231", 1, 1);
    movement("A", "E", "20100101", 1, 1);
    XA_outils& f = openScreen("XA");
    choose(f, "02");
    f.cmdval2->click();
    EXPECT_EQ(lastMessage(), "Aucun mouvement à effacer");   // no date
    f.mskdatstk->setText("31/12/2009");
    // The answer is set before the click, because the question is asked and answered inside it.
    // After "Non" no further message follows, so the last one is still the question.
    answer({ui::vbNo});
    f.cmdval2->click();
    EXPECT_TRUE(lastMessage().startsWith("1 mouvement(s) de stock datés jusqu'au 31/12/2009 inclus"));
    EXPECT_EQ(value(stocks, "select count(*) from strmvtstk").toInt(), 2);
    answer({ui::vbYes});
    f.cmdval2->click();
    EXPECT_EQ(lastMessage(), "traitement terminé");
    EXPECT_EQ(value(stocks, "select count(*) from strmvtstk").toInt(), 1);
    EXPECT_TRUE(ui::forms::isLoaded("XA_outils"));   // job 02 leaves the screen open
}

// A back-dated movement another workstation writes while the question is open
// is not among those counted: it stays.
TEST_F(MaintenanceScreen, PurgeDeletesOnlyTheMovementsItCounted) {
    movement("A", "E", "20091231", 1, 1);
    movement("A", "S", "20091001", 2, 1);
    XA_outils& f = openScreen("XA");
    choose(f, "02");
    f.mskdatstk->setText("31/12/2009");
    // The responder runs while the question is open. It adds a movement of B dated 15/12/2009,
    // inside the period but after the count, then answers yes; other messages just get OK.
    ui::setResponder([&](const ui::ShownMessage& m) {
        if (!m.prompt.contains("Confirmez-vous")) return int(ui::vbOK);
        movement("B", "E", "20091215", 7, 3);
        return int(ui::vbYes);
    });
    f.cmdval2->click();
    ASSERT_FALSE(messages().empty());
    EXPECT_TRUE(messages().front().prompt.startsWith("2 mouvement(s) de stock datés jusqu'au 31/12/2009 inclus"));
    EXPECT_EQ(lastMessage(), "traitement terminé");
    // A's two counted movements are gone and B's is left. The quantity is stored as a real number,
    // so SQLite writes it as 7.0 in the joined text.
    EXPECT_EQ(value(stocks, "select group_concat(ref_stk || ':' || qte_stk) from strmvtstk").toString(), "B:7.0");
}

// Option 5 has a lower limit of 01/01/2013 which option 4 lacks: a start on 31/12/2012 is refused
// for itself under 5, but under 4 the refusal comes from the end, 30/12/2012, lying before it. An
// empty start is refused here, although leaving the box empty raises nothing.
TEST_F(MaintenanceScreen, InvoiceLinePeriodsAreChecked) {
    struct Case {
        int option;
        const char *from, *to, *message;
    } cases[] = {
        {5, "31/12/2012", "31/01/2013", "date début doit être supérieure au 01/01/2013"},
        {5, "01/02/2013", "31/01/2013", "date fin < date début"},
        {4, "31/12/2012", "30/12/2012", "date fin < date début"},
        {0, "", "31/01/2013", "date non valide"},
    };
    for (const Case& c : cases) {
        XA_outils& f = openScreen("XA");
        choose(f, "05");
        f.Option3[size_t(c.option)]->setValue(true);
        f.mskdatdeb->setText(c.from);
        f.mskdatfin->setText(c.to);
        f.cmdval5->click();
        EXPECT_EQ(lastMessage(), c.message);
        // A refused period leaves the screen open, so that the dates can be corrected.
        EXPECT_TRUE(ui::forms::isLoaded("XA_outils"));
        ui::forms::unload(&f);
    }
    XA_outils& f = openScreen("XA");
    choose(f, "05");
    f.Option3[5]->setValue(true);
    // The first day of the limit is itself accepted, although the message says "supérieure au". A
    // valid run then closes the screen.
    f.mskdatdeb->setText("01/01/2013");
    f.mskdatfin->setText("31/01/2013");
    f.cmdval5->click();
    EXPECT_EQ(lastMessage(), "MAJ Droit terminée");
    EXPECT_FALSE(ui::forms::isLoaded("XA_outils"));
}

TEST_F(MaintenanceScreen, CustomerExportQuotesCommasAndQuotes) {
    add(zendaro, "strclient", {{"clt_cod", "C1"}, {"clt_nom", "Dupont, \"Le Grand\""}, {"clt_vil", "Saint-Étienne"}});
    add(zendaro, "strclient", {{"clt_cod", "C2"}, {"clt_nom", "Sans facture"}});
    // C1's invoice falls on the very day typed below and C2's on the day before, so C1 alone is
    // exported. The two invoices also sit in different databases, historic and vente.
    invoice(historic, "000001", "20100101", "C1", {"A"});
    invoice(vente, "000002", "20091231", "C2", {"A"});
    XA_outils& f = openScreen("XA");
    choose(f, "12");
    f.Mskdatfac->setText("01/01/2010");
    f.Cmdval12->click();
    const QString path = dataDir() + "Client_20100101.csv";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A field holding a comma or a quote is put in quotes and its inner quotes are doubled; empty
    // fields stay bare, so each line keeps 13 columns. The É must be the single Windows-1252 byte
    // C9, which is why bytes are compared and not text.
    EXPECT_EQ(bytes, QByteArray("Code,Int,Nom,Responsable,Adresse1,Adresse2,Adresse3,Cpostal,Ville,Tel,Tel,Fax,Fax\r\n"
                                "C1,,\"Dupont, \"\"Le Grand\"\"\",,,,,,Saint-\xC9tienne,,,,\r\n"));
    EXPECT_EQ(opened, QStringList{path});
    // The job also marks the customers: O for the one exported, N for the other. The inner select
    // sorts by code, since group_concat alone promises no order.
    EXPECT_EQ(value(zendaro, "select group_concat(clt_cafe) from (select clt_cafe from strclient order by clt_cod)")
                  .toString(),
              "O,N");
    EXPECT_FALSE(ui::forms::isLoaded("XA_outils"));
}

TEST_F(MaintenanceScreen, CleanupListsThenDeletesOnConfirmation) {
    // Z1 and Z2 meet the cleanup's conditions. M differs from them by one unit in its third stock
    // and T by its TXT code, and each of these differences alone must keep the article. Z2 is
    // added before Z1 so that the grid's sorting shows.
    const QVariantMap zero{{"inv_art", "20100401"}, {"stk1_art", 0}, {"stk2_art", 0}, {"stk3_art", 0}, {"stk_ges", "O"}};
    article("Z2", zero);
    article("Z1", zero);
    QVariantMap moved = zero;
    moved["stk3_art"] = 1;
    article("M", moved);
    QVariantMap text = zero;
    text["col_art"] = "TXT";
    article("T", text);
    XA_outils& f = openScreen("GV");
    choose(f, "13");
    // This first click deletes nothing: it puts the list in place of the job choice, and
    // cmdval13_ok does the deletion after its question.
    f.Cmdval13->click();
    EXPECT_TRUE(f.DBGrid1->isVisible());
    EXPECT_FALSE(f.Combo1->isVisible());
    EXPECT_EQ(testing_support::gridColumn(f.DBGrid1, 0), (QStringList{"Z1", "Z2"}));
    // Clicking the heading reorders the grid before the deletion; both articles must still be
    // counted and deleted.
    f.DBGrid1->clickHeading(0);
    answer({ui::vbNo});
    f.cmdval13_ok->click();
    EXPECT_TRUE(lastMessage().startsWith("2 fiche(s) article vont être supprimées."));
    EXPECT_EQ(value(zendaro, "select count(*) from strarticle").toInt(), 4);
    answer({ui::vbYes});
    f.cmdval13_ok->click();
    EXPECT_EQ(lastMessage(), "Traitement terminée");
    EXPECT_EQ(value(zendaro, "select group_concat(ref_art) from (select ref_art from strarticle order by ref_art)")
                  .toString(),
              "M,T");
}

TEST_F(MaintenanceScreen, TransferPriceReportIsPrinted) {
    db::DatabasePtr notes = open("bontrs.mdb");
    // Sixty notes of one line each, at price 0 and for an article with no price to be found, give
    // two report lines apiece.
    for (int i = 1; i <= 60; ++i) {
        const QString no = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        add(notes, "strfacent", {{"fac_no", no}});
        add(notes, "strfaclig", {{"fac_no", no}, {"fac_lg", "001"}, {"fac_art", "R"}, {"fac_cok", "000"},
                                 {"fac_dat", "20121101"}, {"fac_depa", "DEP049"}, {"fac_depd", "DEP045"},
                                 {"fac_pri", 0}});
    }
    XA_outils& f = openScreen("VK");
    choose(f, "20");
    f.Cmdval20->click();
    EXPECT_EQ(lastMessage(), "MAJ terminée");
    ASSERT_FALSE(printer().documents().empty());
    const print::Document& doc = printer().documents().back();
    EXPECT_EQ(doc.texts.front().text, "Maj des P.Achat - BT entre dépôts");
    EXPECT_EQ(doc.texts.back().text, "Les contrôles de cohérence des contenus sont terminés");
    // The 2 are the heading and the closing line. The heading is not repeated on the second page,
    // or there would be 123 texts.
    EXPECT_EQ(doc.texts.size(), 2u + 120u);   // two lines per note: no price found, price 0
    EXPECT_EQ(doc.pages, 2);                   // 69 lines on the first page
    // texts[0] is the heading, so texts[1] to texts[69] are the 69 lines of page one. texts[70]
    // opens page two at height 500, and the remaining 51 lines and the closing one follow there.
    EXPECT_EQ(doc.texts[69].page, 1);
    EXPECT_EQ(doc.texts[70].page, 2);
    EXPECT_DOUBLE_EQ(doc.texts[70].y, 500);
    EXPECT_FALSE(ui::forms::isLoaded("XA_outils"));
}

TEST_F(MaintenanceScreen, AFailingJobIsReportedAndTheScreenStays) {
    article("A", {{"dpr_eur", 3.0}, {"pri_eur", 1.0}});
    // The trigger makes SQLite abort every update of an article, so the job fails at its first
    // write, whichever article that is.
    zendaro->execute("create trigger refuse before update on strarticle begin select raise(abort, 'refusé'); end");
    XA_outils& f = openScreen("XA");
    choose(f, "01");
    f.cmdval1->click();
    EXPECT_FALSE(messages().empty());
    EXPECT_NE(lastMessage(), "Traitement terminé");
    EXPECT_TRUE(f.Frame1->isVisible());
    EXPECT_DOUBLE_EQ(value(zendaro, "select pri_eur from strarticle").toDouble(), 1.0);
}

// Job 01's recalculation of the average purchase price walks the articles
// with a cursor and rewrites each one's price as it goes, the rows growing:
// the disk fills up at several points of the walk, the file itself among
// them. When the message shows, and after it, the engine has undone on disk
// what the job wrote: no live journal, each file read by a reader that may
// not write holds what it held, and a copy of each file alone is whole. The
// message names the file the job writes, not stocks.mdb, which it only reads.
TEST_F(MaintenanceScreen, AJobOnAFullDiskIsUndoneOnDiskBeforeTheMessageShows) {
    // With labels of 900 characters, 2500 articles hold more than two million characters, enough
    // for the rewriting to outgrow the small disks simulated below.
    constexpr int kArticles = 2500;
    {
        // One transaction per database spares a commit for each of the 5000 inserts. The block
        // closes both before the job opens the files.
        db::Transaction tz(*zendaro), ts(*stocks);
        for (int i = 0; i < kArticles; ++i) {
            const QString ref = QString("A%1").arg(i, 5, 10, QChar('0'));
            zendaro->execute("insert into strarticle (ref_art, col_art, lib_art) values (?, '000', ?)",
                             {ref, QString(900, QChar('x'))});
            // A single entry per article makes its average the entry's own price, so 1.37 is what
            // the last check counts.
            stocks->execute("insert into strmvtstk (ref_stk, col_stk, eta_stk, tri_stk, qte_stk, pri_stk) "
                            "values (?, '000', 'E', '20200101', 3, 1.37)",
                            {ref});
        }
        tz.commit();
        ts.commit();
    }
    // The engine keeps few of its pages in memory, as it does of a file of
    // 30 000 articles: it writes pages out in the middle of the walk.
    zendaro->execute("PRAGMA default_cache_size = 50");
    QMap<QString, QString> before;   // each file of the data folder as read alone
    for (const QString& f : QDir(dataDir()).entryList({"*.mdb"}, QDir::Files))
        before[f] = test_support::readAlone(dataDir() + f);
    const auto expectAsBefore = [&] {
        EXPECT_EQ(test_support::hotJournals(dataDir()).join(", ").toStdString(), "");
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            EXPECT_EQ(test_support::readAlone(dataDir() + it.key()).toStdString(), it.value().toStdString());
            // The copy is made without any journal, so a file that still needed its journal to be
            // repaired would fail here.
            EXPECT_EQ(test_support::checkCopyAlone(dataDir() + it.key()).toStdString(), "ok");
        }
    };
    XA_outils& f = openScreen("XA");
    choose(f, "01");
    f.Option1[4]->setValue(true);
    QStringList told;
    // Tells the responder that a failing run is under way. It is false for the last run, whose
    // success message comes when the prices have rightly changed.
    bool full = false;
    ui::setResponder([&](const ui::ShownMessage& m) {
        told << m.prompt;
        if (full) expectAsBefore();   // while the message shows
        return int(ui::vbOK);
    });
    // Where the disk fills up: the journal of zendaro.mdb, then the file
    // itself.
    const std::pair<db::FullDiskKind, long long> disks[] = {{db::FullDiskKind::Everything, 256 * 1024},
                                                           {db::FullDiskKind::Everything, 1024 * 1024},
                                                           {db::FullDiskKind::DatabaseFiles, 0},
                                                           {db::FullDiskKind::DatabaseFiles, 8 * 1024}};
    // The four passes share one database and one reference, so a pass that left anything behind
    // would also upset those after it.
    for (const auto& [kind, room] : disks) {
        SCOPED_TRACE(room);
        told.clear();
        full = true;
        db::simulateFullDisk(dataDir(), room, kind);
        f.cmdval1->click();
        // The disk has room again before the second comparison, so what is found then was undone
        // by the job and not merely held back by the simulation.
        db::endFullDisk();
        full = false;
        ASSERT_EQ(told.size(), 1);
        // The message shows the folder in the system's own separators; cleanPath drops the slash
        // that ends dataDir().
        EXPECT_TRUE(told[0].startsWith("Le disque de " + QDir::toNativeSeparators(QDir::cleanPath(dataDir())) +
                                       " est plein : zendaro.mdb n'a pas pu être écrit ; rien n'y a été enregistré"))
            << told[0].toStdString();
        EXPECT_FALSE(told[0].contains("stocks.mdb")) << told[0].toStdString();
        expectAsBefore();   // after OK
        EXPECT_TRUE(f.Frame1->isVisible());
    }
    // With room again, the job takes every article.
    told.clear();
    f.cmdval1->click();
    EXPECT_EQ(told, QStringList{"traitement terminé"});
    // All 2500 articles must carry the new price: the four failures must not make the job skip any
    // of them afterwards.
    EXPECT_EQ(value(zendaro, "select count(*) from strarticle where pri_eur = 1.37").toInt(), kArticles);
}

} // namespace

namespace {

// Runs job 03, the integration of an inventory file, from the choice of the edition to the click.
// It sets no open handler, as its tests open no file from the screen.
class InventoryScreen : public maintenance_test::MaintenanceFixture {
protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        maintenance::registerForms();
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        MaintenanceFixture::TearDown();
    }
    // Leaves the screen as the job leaves it, closed after a success and open after a refusal, so
    // that tests can check which. VK has its own button, cmdval3; the others use cmdval3b.
    void run(const QString& edition) {
        setEdition(edition);
        XA_outils& f = ui::forms::show<XA_outils>();
        for (int i = 0; i < f.Combo1->ListCount(); ++i)
            if (f.Combo1->List(i).startsWith("03")) f.Combo1->setListIndex(i);
        (edition == "VK" ? f.cmdval3 : f.cmdval3b)->click();
    }
};

// A missing inventory file and a second run are said in plain words: no
// error number, nothing integrated.
TEST_F(InventoryScreen, AMissingFileOrASecondRunIsSaidPlainly) {
    // No file has been written yet, so GV fails on stocks2010.txt. VK reads another file,
    // inv2007.txt, which is why writing that one below lets its first run through.
    run("GV");
    EXPECT_EQ(lastMessage(), "Le fichier " + os::nativePath(dataDir() + "stocks2010.txt") +
                                 " est introuvable ou illisible : rien n'a été intégré.");
    EXPECT_EQ(value(stocks, "select count(*) from strmvtstk").toInt(), 0);
    ui::forms::unloadAll();
    writeWindowsFile("inv2007.txt", "ABC.DEF\t1,5\t2,5\t\r\n");
    run("VK");
    ui::forms::unloadAll();
    run("VK");
    EXPECT_EQ(lastMessage(), "Cet inventaire a déjà été intégré : ses mouvements sont dans le fichier des stocks.");
    // Messages are not cleared between the runs, so this covers the missing file, the success and
    // the refusal together.
    for (const ui::ShownMessage& m : messages()) EXPECT_FALSE(m.prompt.contains("Numéro d'erreur")) << m.prompt.toStdString();
}

TEST_F(InventoryScreen, IntegratesOnceInTheWorkstationsWorkFile) {
    writeWindowsFile("inv2007.txt", "ABC.DEF\t1,5\t2,5\t\r\n");
    run("VK");
    EXPECT_EQ(lastMessage(), "Ok Termine");
    EXPECT_FALSE(ui::forms::isLoaded("XA_outils"));
    // The quantity comes from the third column of the line, "2,5", its decimal comma read as a
    // point; the 1,5 before it is not the quantity.
    EXPECT_DOUBLE_EQ(value(stocks, "select qte_stk from strmvtstk").toDouble(), 2.5);
    // The work tables are the workstation's own, not the data folder's.
    EXPECT_FALSE(QFile::exists(dataDir() + "extraction.mdb"));
    // The one line of the inventory file is one row of the work table, in the place WriteSession
    // gives to this workstation.
    EXPECT_EQ(db::Database::open(data::WriteSession::pathOf(dataDir(), "extraction.mdb"))
                  ->scalar("select count(*) from strtxt")
                  .toInt(),
              1);
    // The file is still there and unchanged, so the refusal comes from the earlier integration.
    // The count stays at 1, where a second booking would double the stock.
    run("VK");
    EXPECT_NE(lastMessage(), "Ok Termine");
    EXPECT_TRUE(ui::forms::isLoaded("XA_outils"));
    EXPECT_EQ(value(stocks, "select count(*) from strmvtstk").toInt(), 1);
}

} // namespace
