/*
 * Runs the XA_menu form against a societe.mdb built for each test and checks what choosing a
 * company does to the screen, the globals and the stored rows. The fixture prepares a second data
 * folder with edition GV, so a successful choice shows up in gl_chemin, gl_spe_cod and the
 * caption. Tests write the company list before loading the form, then act on its controls and read
 * the table back. Refused passwords, unreadable files and the folder chooser are followed the same
 * way.
 */
#include "fakes.h"
#include "data/catalogue.h"
#include "platform/db/db.h"
#include "platform/os/os.h"
#include "shell/XA_menu.h"
#include "shell/forms.h"
#include "shell/secrets.h"
#include "support/fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>

using testing_support::AppFixture;
using namespace shell_tests;

namespace {
class Companies : public AppFixture {
protected:
    struct Row {
        QString name, folder, word;
    };
    void SetUp() override {
        AppFixture::SetUp();
        shell::registerForms();
        // Comes after registerForms(): a fake is registered only for a name that has no factory
        // yet, so the real forms keep theirs. It also empties the list of recorded openings.
        registerFakes();
        // A second company folder, of another edition.
        otherDir_ = appDir() + "/autre/";
        data::createOrUpdateDataFolder(otherDir_);
        auto d = db::Database::open(otherDir_ + "zendaro.mdb");
        d->execute("UPDATE strspecif SET spe_cod = 'GV', spe_nom = 'BOISSONS SA'");
    }
    // Rows are appended to whatever the file already holds, each with soc_uti at 'N'. The ASSERT
    // leaves only this helper, not the calling test.
    void makeCompanies(const std::vector<Row>& rows) {
        const data::FileDef* def = data::Catalogue::instance().findFile("societe.mdb");
        ASSERT_NE(def, nullptr);
        auto d = db::Database::openOrCreate(appDir() + "/societe.mdb");
        data::ensureFile(*d, *def, false);
        for (const Row& r : rows)
            d->execute("INSERT INTO strsociete (soc_nom, soc_chemin, soc_mot, soc_uti) VALUES (?, ?, ?, 'N')",
                       {r.name, r.folder, r.word});
    }
    // Values come in insertion order, not in the grid's sorted order, so an index here matches the
    // position in the list given to makeCompanies().
    QStringList column(const QString& field) {
        auto d = db::Database::open(appDir() + "/societe.mdb");
        auto rs = db::Recordset::open(d, "select * from strsociete order by rowid");
        QStringList out;
        for (; !rs->eof(); rs->moveNext()) out << rs->text(field);
        return out;
    }
    // Returns the first match when names repeat, and -1 when the name is absent.
    int rowOf(XA_menu& m, const QString& name) {
        for (int r = 0; r < m.DBGrid1->rowCount(); ++r)
            if (m.DBGrid1->cell(r, 0) == name) return r;
        return -1;
    }
    // Key 13 is Enter, which submits the typed word.
    void choose(XA_menu& m, const QString& name, const QString& typed) {
        m.DBGrid1->doubleClickRow(rowOf(m, name));
        m.txtmot->setText(typed);
        m.txtmot->pressKey(13);
    }
    // isVisibleTo() asks whether the grid would show if the form did, so the answer does not
    // depend on the form being on screen.
    bool listShown(XA_menu& m) { return m.DBGrid1->isVisibleTo(&m); }
    bool topMenusEnabled(XA_menu& m) { return m.item("mnu1_fic")->isEnabled() && m.item("mnu_zdr")->isEnabled(); }
    QString otherDir_;
};
} // namespace

TEST_F(Companies, ListSortedByNameAndMenusWaitForTheChoice) {
    makeCompanies({{"Zinc", dataDir(), "z"}, {"Alpha", otherDir_, "a"}, {"Autre Dossier", "", ""}});
    gl_uti = "login";
    XA_menu& m = ui::forms::load<XA_menu>();
    EXPECT_TRUE(listShown(m));
    EXPECT_EQ(m.DBGrid1->rowCount(), 3);
    EXPECT_EQ(m.DBGrid1->cell(0, 0), "Alpha");
    EXPECT_EQ(m.DBGrid1->cell(1, 0), "Autre Dossier");
    EXPECT_EQ(m.DBGrid1->cell(2, 0), "Zinc");
    EXPECT_EQ(m.DBGrid1->columnCount(), 2);   // the password is not shown
    EXPECT_FALSE(topMenusEnabled(m));
    EXPECT_EQ(gl_chemin, appDir() + "/");
    // The fakes record themselves at load, so an empty list means none of them was opened before
    // the choice.
    EXPECT_TRUE(openings().empty());
}

TEST_F(Companies, PasswordPaths) {
    const QString hashed = shell::hashSecret("Secret");
    struct Case {
        const char* what;
        QString stored;
        QString typed;
        bool accepted;
    };
    const Case cases[] = {
        {"digest, right word with spaces", hashed, "  Secret ", true},
        {"digest, other case", hashed, "secret", false},
        {"older clear word", "clair", "clair", true},
        {"older clear word, wrong", "clair", "claire", false},
        {"empty password, empty entry", "", "   ", true},
        {"empty password, a word", "", "x", false},
    };
    for (const Case& c : cases) {
        // Without this, rows would pile up from case to case and index 0 below would still be the
        // first case's Alpha.
        QFile::remove(appDir() + "/societe.mdb");
        makeCompanies({{"Alpha", otherDir_, c.stored}, {"Zinc", dataDir(), "z"}});
        // A value no case types, so the check on gl_uti proves it was overwritten, even by an
        // empty entry.
        gl_uti = "login";
        XA_menu& m = ui::forms::load<XA_menu>();
        clearMessages();
        choose(m, "Alpha", c.typed);
        if (c.accepted) {
            EXPECT_TRUE(messages().empty()) << c.what << " " << lastMessage().toStdString();
            EXPECT_FALSE(listShown(m)) << c.what;
            EXPECT_TRUE(topMenusEnabled(m)) << c.what;
            EXPECT_EQ(gl_chemin, otherDir_) << c.what;
            // The word is kept trimmed: "  Secret " gives "Secret", and "   " gives an empty
            // gl_uti.
            EXPECT_EQ(gl_uti, c.typed.trimmed()) << c.what;
            EXPECT_EQ(gl_spe_cod, "GV") << c.what;
            EXPECT_EQ(m.caption(), "ZENDARO ZAREZOZ COMMERCIALE - BOISSONS SA") << c.what;
            EXPECT_EQ(column("soc_uti"), (QStringList{"O", "N"})) << c.what;
            // No word stays in the clear once typed.
            EXPECT_TRUE(c.stored.isEmpty() || shell::isHashedSecret(column("soc_mot")[0])) << c.what;
        } else {
            EXPECT_EQ(lastMessage(), " Mot de Passe Incorrect") << c.what;
            EXPECT_FALSE(m.Frame6->isVisibleTo(&m)) << c.what;
            EXPECT_TRUE(listShown(m)) << c.what;
            EXPECT_FALSE(topMenusEnabled(m)) << c.what;
            EXPECT_EQ(column("soc_uti"), (QStringList{"N", "N"})) << c.what;
            // A refusal rewrites nothing: "clair" is still in the clear after "claire" is tried.
            EXPECT_EQ(column("soc_mot")[0], c.stored) << c.what;
        }
        ui::forms::unloadAll();
        processEvents();
        ui::resetEnd();
    }
}

TEST_F(Companies, SameNameRowsAreAllMarkedChosen) {
    makeCompanies({{"Alpha", otherDir_, "a"}, {"Beta", dataDir(), "b"}, {"Alpha", otherDir_, "a2"}});
    XA_menu& m = ui::forms::load<XA_menu>();
    choose(m, "Alpha", "a");
    // The mark follows the name, so the third row gets 'O' although its folder was not the one
    // double-clicked.
    EXPECT_EQ(column("soc_uti"), (QStringList{"O", "N", "O"}));
    EXPECT_EQ(column("soc_mot")[2], "a2");   // only the row chosen gets its digest
}

TEST_F(Companies, UnreadableCompanyFolderGoesBackToTheList) {
    makeCompanies({{"Vide", appDir() + "/vide/", "v"}, {"Zinc", dataDir(), "z"}});
    XA_menu& m = ui::forms::load<XA_menu>();
    choose(m, "Vide", "v");
    EXPECT_TRUE(lastMessage().contains("Veuillez choisir une autre société")) << lastMessage().toStdString();
    // A bad company folder leaves the program running, and the same form then accepts Zinc; an
    // unreadable societe.mdb ends it.
    EXPECT_FALSE(ended());
    EXPECT_TRUE(listShown(m));
    EXPECT_FALSE(topMenusEnabled(m));
    clearMessages();
    choose(m, "Zinc", "z");
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(listShown(m));
    EXPECT_EQ(gl_chemin, dataDir());
}

TEST_F(Companies, UnreadableCompanyListEndsWithAMessage) {
    writeAppFile("societe.mdb", "not a database");
    ui::forms::load<XA_menu>();
    EXPECT_TRUE(ended());
    EXPECT_TRUE(lastMessage().contains("societe.mdb")) << lastMessage().toStdString();
}

TEST_F(Companies, OtherFolderChooser) {
    // The folder is stored without its final slash, so the confirmation below has to add it back.
    makeCompanies({{"Alpha", dataDir(), "a"}, {"Autre Dossier", otherDir_.chopped(1), "libre"}});
    // Opening for writing creates an empty file, closed when the temporary goes. Of the two, only
    // capex1.doc is expected in File1.
    QFile(otherDir_ + "capex1.doc").open(QIODevice::WriteOnly);
    QFile(otherDir_ + "autre.doc").open(QIODevice::WriteOnly);
    XA_menu& m = ui::forms::load<XA_menu>();

    // No password asked; browsing writes gl_chemin; cancel keeps the list.
    m.DBGrid1->doubleClickRow(rowOf(m, "Autre Dossier"));
    EXPECT_FALSE(m.Frame6->isVisibleTo(&m));
    EXPECT_TRUE(m.Frame8->isVisibleTo(&m));
    // The stored word goes into gl_uti without being typed.
    EXPECT_EQ(gl_uti, "libre");
    EXPECT_EQ(gl_soc_nom, "Autre Dossier");
    // Fatal, because item(0) is null on an empty list and the next line dereferences it.
    ASSERT_EQ(m.File1->count(), 1);
    EXPECT_EQ(m.File1->item(0)->text(), "capex1.doc");
    // Answers in place of the folder dialog, so the click below gets its path at once.
    shell::setFolderPicker([&](QWidget*, const QString&) { return dataDir(); });
    m.cmdparcourir->click();
    EXPECT_EQ(gl_chemin, dataDir().chopped(1));
    m.cmdannule->click();
    EXPECT_FALSE(m.Frame8->isVisibleTo(&m));
    EXPECT_TRUE(listShown(m));

    // Confirm without browsing: the row's folder with its separator.
    m.DBGrid1->doubleClickRow(rowOf(m, "Autre Dossier"));
    clearMessages();
    m.Cmdvalide->click();
    // Reset before the ASSERT, which could leave the test early with a picker still holding a
    // reference to it.
    shell::setFolderPicker({});
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages()[0].prompt, "Chemin d'acces utilisé : " + otherDir_);
    // The folder browsed to before the cancel is dropped: the second double-click starts again
    // from the row.
    EXPECT_EQ(gl_chemin, otherDir_);
    EXPECT_FALSE(listShown(m));
    EXPECT_TRUE(topMenusEnabled(m));
    EXPECT_EQ(gl_spe_cod, "GV");
}
