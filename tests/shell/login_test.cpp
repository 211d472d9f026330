#include "platform/db/db.h"
#include "platform/os/os.h"
#include "platform/ui/forms.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"
#include "shell/secrets.h"
#include "shell/zcsecret.h"
#include "platform/db/fulldisk.h"
#include "support/fixture.h"
#include "support/wal_holder.h"

#include <QDir>
#include <QFile>
#include <QSettings>

using testing_support::AppFixture;

namespace {
class Login : public AppFixture {
protected:
    zcsecret& start() { return ui::forms::load<zcsecret>(); }
    void storeWord(const QString& w) { writeAppFile("CODGES.MVI", w); }
    QString storedLine() { return os::readFirstLine(appDir() + "/CODGES.MVI").value_or("<absent>"); }
    bool menuShown() { return ui::forms::isLoaded("XA_menu"); }
    void suite(zcsecret& z, const QString& word) {
        z.Text1->setText(word);
        z.Btok->click();
    }
};
} // namespace

TEST_F(Login, StartUpReadsTheDataFolderAndTheEdition) {
    writeAppFile("CHEMIN.ZC", "  " + dataDir() + "  ");
    setEdition("GV");
    gl_spe_cod.clear();
    gl_chemin.clear();
    zcsecret& z = start();
    EXPECT_FALSE(ended());
    EXPECT_EQ(gl_chemin_app, appDir());
    EXPECT_EQ(gl_chemin, dataDir());
    EXPECT_EQ(gl_spe_cod, "GV");
    EXPECT_EQ(z.caption(), QString::fromUtf8("Sécurité"));
    EXPECT_EQ(z.defaultButton(), z.Btok);
    EXPECT_TRUE(messages().empty());
}

TEST_F(Login, OnlyTheFirstLineOfTheFolderFileCounts) {
    QFile f(appDir() + "/CHEMIN.ZC");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((dataDir().chopped(1) + "\r\n/elsewhere/\r\n").toUtf8());   // no final separator either
    f.close();
    start();
    EXPECT_FALSE(ended());
    EXPECT_EQ(gl_chemin, dataDir());
}

TEST_F(Login, StartUpFailuresEndTheProgramWritingNothing) {
    struct Case {
        const char* what;
        std::function<void(AppFixture&)> arrange;
        QString expected;   // start of the message
    };
    std::vector<Case> cases = {
        {"no CHEMIN.ZC", [](AppFixture& f) { QFile::remove(f.appDir() + "/CHEMIN.ZC"); }, " Le fichier > "},
        {"no zendaro.mdb", [](AppFixture& f) { QFile::remove(f.dataDir() + "zendaro.mdb"); }, " err: 3024 - "},
        {"damaged zendaro.mdb",
         [](AppFixture& f) {
             QFile db(f.dataDir() + "zendaro.mdb");
             db.open(QIODevice::WriteOnly);
             db.write(QByteArray(2048, 'z'));
         },
         " err: 3343 - "},
        {"no strspecif row",
         [](AppFixture& f) { db::Database::open(f.dataDir() + "zendaro.mdb")->execute("DELETE FROM strspecif"); },
         " err: 3021 - "},
        {"no strspecif table",
         [](AppFixture& f) { db::Database::open(f.dataDir() + "zendaro.mdb")->execute("DROP TABLE strspecif"); },
         " err: 3078 - "},
    };
    for (auto& c : cases) {
        TearDown();
        SetUp();
        c.arrange(*this);
        start();
        EXPECT_TRUE(ended()) << c.what;
        ASSERT_EQ(messages().size(), 1u) << c.what;
        EXPECT_TRUE(lastMessage().startsWith(c.expected)) << c.what << ": " << lastMessage().toStdString();
        if (c.expected.startsWith(" err")) EXPECT_TRUE(lastMessage().endsWith("CHEMIN.ZC")) << c.what;
        else EXPECT_TRUE(lastMessage().endsWith("CHEMIN.ZC n'existe pas ")) << c.what;
        EXPECT_FALSE(QFile::exists(appDir() + "/CODGES.MVI")) << c.what;
    }
}

// zendaro.mdb in WAL mode, its rows in the -wal a program that stopped left,
// the -shm gone, on a full disk: the start says the disk is full, naming it
// and the file, not that the file is no database; it ends writing nothing.
TEST_F(Login, AFullDiskWhereZendaroMakesItsSharedMemoryIsToldAsSuch) {
    writeAppFile("CHEMIN.ZC", dataDir());
    {
        test_support::WalHolder program(dataDir() + "zendaro.mdb");
        ASSERT_TRUE(program.ready());
        program.killed();
    }
    ASSERT_TRUE(QFile::remove(dataDir() + "zendaro.mdb-shm"));
    db::simulateFullDisk(dataDir(), 0);
    start();
    db::endFullDisk();
    EXPECT_TRUE(ended());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage().toStdString(),
              ("Le disque de " + QDir::toNativeSeparators(QDir::cleanPath(dataDir())) +
               " est plein : l'opération sur zendaro.mdb y demandait de la place ; elle a été arrêtée, rien n'a été "
               "modifié.")
                  .toStdString());
    EXPECT_FALSE(QFile::exists(appDir() + "/CODGES.MVI"));
    EXPECT_EQ(db::Database::open(dataDir() + "zendaro.mdb")->scalar("SELECT count(*) FROM held").toInt(), 200);
}

TEST_F(Login, ASecondCopyIsRefused) {
    shell::setInstanceCheck([] { return false; });
    start();
    EXPECT_TRUE(ended());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage(), QString::fromUtf8("Ce programme est déjà lancé"));
    EXPECT_EQ(messages()[0].title, "Applicatif ");
}

TEST_F(Login, FirstLoginStoresTheWordThenLogsIn) {
    zcsecret& z = start();
    suite(z, "  secret  ");
    EXPECT_FALSE(menuShown());
    QString stored = storedLine();
    EXPECT_TRUE(shell::isHashedSecret(stored));        // never kept in the clear
    EXPECT_FALSE(stored.contains("secret"));
    suite(z, "secret");
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(gl_uti, "secret");
    EXPECT_EQ(gl_mot, "secret");
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("zcsecret"));
    auto* menu = ui::forms::findTyped<XA_menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->caption(), "ZENDARO ZAREZOZ COMMERCIALE - NOUVELLE SOCIETE");
}

TEST_F(Login, WordChecks) {
    struct { const char* edition; const char* typed; bool accepted; } cases[] = {
        {"XA", "Secret", true},
        {"XA", "  Secret ", true},      // surrounding spaces do not count
        {"XA", "secret", false},        // letter case does
        {"XA", "Secret2", false},
        {"VK", "Secret", true},
        {"VK", "XZ", false},            // no master login in VK
        {"QM", "XZ", false},
    };
    for (auto& c : cases) {
        TearDown();
        SetUp();
        setEdition(c.edition);
        storeWord(shell::hashSecret("Secret"));
        zcsecret& z = start();
        suite(z, c.typed);
        EXPECT_EQ(menuShown(), c.accepted) << c.edition << " " << c.typed;
        if (!c.accepted) {
            ASSERT_FALSE(messages().empty());
            EXPECT_EQ(lastMessage(), "Mot de passe incorrect");
            EXPECT_EQ(messages().back().icon(), int(ui::vbCritical));
            EXPECT_EQ(messages().back().title, "Erreur");
            EXPECT_EQ(z.Text1->Text(), "");
        }
    }
}

TEST_F(Login, SiteEditionsKeepTheTypedCodeAndNoWord) {
    setEdition("VK");
    storeWord(shell::hashSecret("45"));
    zcsecret& z = start();
    suite(z, "45");
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(gl_uti, "45");
    EXPECT_EQ(gl_mot, "");
}

TEST_F(Login, EmptyWordGivesThePlainMessage) {
    zcsecret& z = start();
    suite(z, "   ");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage(), "Mot de passe incorrect");
    EXPECT_EQ(messages()[0].icon(), 0);
    EXPECT_EQ(messages()[0].title, "");
    EXPECT_FALSE(QFile::exists(appDir() + "/CODGES.MVI"));
}

TEST_F(Login, MasterLoginWaitsForOk) {
    storeWord(shell::hashSecret("Secret"));
    zcsecret& z = start();
    suite(z, "XZ");
    EXPECT_FALSE(menuShown());
    EXPECT_EQ(lastMessage(), "Veuillez personnaliser votre mot de passe");
    EXPECT_TRUE(z.Btok->isHidden());
    EXPECT_TRUE(z.Btannuler->isHidden());
    EXPECT_FALSE(z.cmdok->isHidden());
    EXPECT_FALSE(z.Label2->isHidden());
    EXPECT_EQ(z.Label3->text(), "XA");
    EXPECT_NE(gl_uti, "XZ");
    EXPECT_EQ(gl_mot, "XZ");
    z.cmdok->click();
    EXPECT_TRUE(menuShown());
}

TEST_F(Login, MasterCodeIsASetting) {
    storeWord(shell::hashSecret("Secret"));
    {
        QSettings s(appDir() + "/zendaro.ini", QSettings::IniFormat);
        s.setValue("securite/code_maitre", shell::hashSecret("MAITRE"));
    }
    zcsecret& z = start();
    suite(z, "XZ");
    EXPECT_EQ(lastMessage(), "Mot de passe incorrect");
    suite(z, "MAITRE");
    EXPECT_EQ(lastMessage(), "Veuillez personnaliser votre mot de passe");
}

TEST_F(Login, AWordStoredInTheClearStillWorksAndIsThenHashed) {
    storeWord("Ancien");
    zcsecret& z = start();
    suite(z, "Ancien");
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(gl_uti, "Ancien");
    EXPECT_TRUE(shell::isHashedSecret(storedLine()));
    EXPECT_TRUE(shell::verifySecret("Ancien", storedLine()));
}

TEST_F(Login, EnterRunsSuiteAndCancelEnds) {
    storeWord(shell::hashSecret("Secret"));
    zcsecret& z = start();
    z.Text1->setText("Secret");
    z.Text1->pressKey(13);
    EXPECT_TRUE(menuShown());
    TearDown();
    SetUp();
    zcsecret& z2 = start();
    z2.Btannuler->click();
    EXPECT_TRUE(ended());
}

// What a workstation stopped in the middle of a compaction or of a commit
// over several files left in the data folder goes at start-up, before a file
// is read: the compaction's copy and a super-journal no journal names. What
// another workstation holds stays: its compaction's copy, a super-journal
// whose file it is writing.
TEST_F(Login, StartUpRemovesWhatAStoppedWorkstationLeftAndKeepsWhatAnotherHolds) {
    writeAppFile("CHEMIN.ZC", dataDir());
    const QString copy = dataDir() + "new.mdb", super = dataDir() + "zendaro.mdb-mj5E21A09C3";
    const auto leave = [&] {
        db::Database::open(dataDir() + "zendaro.mdb")->execute("VACUUM INTO ?", {copy});
        QFile f(super);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QFile::encodeName(dataDir() + "zendaro.mdb-journal") + '\0' + QFile::encodeName(dataDir() + "vente.mdb-journal") +
                '\0');
    };
    leave();
    {
        // another workstation compacting, another one writing a document
        db::FileHold compaction(copy);
        db::FileHold saving(dataDir() + "vente.mdb");
        start();
        EXPECT_FALSE(ended());
        EXPECT_TRUE(QFile::exists(copy));
        EXPECT_TRUE(QFile::exists(super));
        ui::forms::unloadAll();
    }
    start();
    EXPECT_FALSE(ended());
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(QFile::exists(super));
    EXPECT_EQ(gl_spe_cod, "XA");   // the folder read as before
}
