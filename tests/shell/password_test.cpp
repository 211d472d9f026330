/*
 * Follows the change of the login word through its forms. The menu entry opens zcmodcs1, which
 * checks the present word, then zcmodcs2, which takes the new word twice, writes its digest to
 * CODGES.MVI and ends the program; without that file the first form is skipped. Loaded forms and
 * the ended flag are shared by the whole program, so each round of a loop unloads all forms, runs
 * the event loop and resets the flag before the next.
 */
#include "platform/os/os.h"
#include "shell/XA_menu.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "shell/secrets.h"
#include "shell/zcmodcs.h"
#include "support/fixture.h"

#include <QFile>
#include <QSettings>

using testing_support::AppFixture;

namespace {
class PasswordChange : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        shell::registerForms();
    }
    // The marker tells a missing file from one whose first line is empty.
    QString stored() { return os::readFirstLine(appDir() + "/CODGES.MVI").value_or("<absent>"); }
    void storeWord(const QString& w) { writeAppFile("CODGES.MVI", w); }
    // Null while the form is not loaded, which serves as the proof that the present word was
    // refused.
    zcmodcs2* second() { return ui::forms::findTyped<zcmodcs2>(); }
    // Enters through the menu entry, so that the program itself decides which of the two forms
    // comes first.
    void startFromMenu() {
        XA_menu& m = ui::forms::load<XA_menu>();
        m.click("mnu1_fic_mot");
    }
};
} // namespace

TEST_F(PasswordChange, CurrentWordIsChecked) {
    struct Case {
        const char* what;
        QString stored;
        QString typed;
        bool accepted;
        int icon;   // of the refusal
    };
    const QString digest = shell::hashSecret("Maison");
    // Entries are trimmed and compared with their case, against a digest or an older clear word
    // alike. An empty entry is refused with the same text as a wrong one but without the critical
    // icon.
    const Case cases[] = {
        {"digest, spaces around", digest, "  Maison ", true, 0},
        {"digest, other case", digest, "maison", false, ui::vbCritical},
        {"older clear word", "Maison", "Maison", true, 0},
        {"empty entry", digest, "   ", false, 0},
        {"master login code", digest, "XZ", false, ui::vbCritical},
        // The first login takes a word of any length: it must be typed whole here.
        {"word longer than ten", shell::hashSecret("Maisonnette1"), "Maisonnette1", true, 0},
        {"its first ten letters", shell::hashSecret("Maisonnette1"), "Maisonnett", false, ui::vbCritical},
    };
    for (const Case& c : cases) {
        storeWord(c.stored);
        startFromMenu();
        auto* first = ui::forms::findTyped<zcmodcs1>();
        ASSERT_NE(first, nullptr) << c.what;
        EXPECT_EQ(first->caption(), "Accès à la modification du mot de passe");
        clearMessages();
        first->Text1->setText(c.typed);
        // Key 13 is Enter, which confirms here just as the Btok button does in the tests below.
        first->Text1->pressKey(13);
        processEvents();
        if (c.accepted) {
            EXPECT_TRUE(messages().empty()) << c.what;
            EXPECT_NE(second(), nullptr) << c.what;
            EXPECT_FALSE(ui::forms::isLoaded("zcmodcs1")) << c.what;
            // The accepted word is kept trimmed: "  Maison " leaves "Maison" in gl_mot.
            EXPECT_EQ(gl_mot, c.typed.trimmed()) << c.what;
        } else {
            ASSERT_EQ(messages().size(), 1u) << c.what;
            EXPECT_EQ(lastMessage(), "Mot de passe incorrect") << c.what;
            EXPECT_EQ(messages()[0].icon(), c.icon) << c.what;
            EXPECT_EQ(second(), nullptr) << c.what;
        }
        EXPECT_TRUE(ui::forms::isLoaded("XA_menu")) << c.what;   // the menu stays usable
        // Checking writes nothing: even an older clear word stays as it was until a new word is
        // saved.
        EXPECT_EQ(stored(), c.stored) << c.what;
        ui::forms::unloadAll();
        processEvents();
        ui::resetEnd();
    }
}

TEST_F(PasswordChange, NewWordTwiceThenTheProgramEnds) {
    struct Case {
        const char* what;
        QString first, second;
        bool saved;
    };
    const Case cases[] = {
        {"same word", "Neuf", "Neuf", true},
        {"spaces around", " Neuf", "Neuf  ", true},
        {"differ", "Neuf", "Neuve", false},
        {"empty", "  ", "  ", false},
        {"case differs", "Neuf", "neuf", false},
    };
    for (const Case& c : cases) {
        // A clear word lets the refused cases compare the file with a plain literal, and makes the
        // digest check on the saved ones meaningful.
        storeWord("Ancien");
        startFromMenu();
        auto* first = ui::forms::findTyped<zcmodcs1>();
        first->Text1->setText("Ancien");
        first->Btok->click();
        processEvents();
        zcmodcs2* s = second();
        ASSERT_NE(s, nullptr) << c.what;
        EXPECT_EQ(s->caption(), "Enregistrement d'un nouveau mot de passe");
        clearMessages();
        s->Text1->setText(c.first);
        s->Text2->setText(c.second);
        s->Btok->click();
        if (c.saved) {
            // " Neuf" and "Neuf  " both verify as "Neuf", so the two entries are trimmed before
            // being compared and saved.
            EXPECT_TRUE(shell::verifySecret("Neuf", stored())) << c.what;
            // Needed beside the line above, since a word stored in clear is accepted as well.
            EXPECT_TRUE(shell::isHashedSecret(stored())) << c.what;
            EXPECT_TRUE(ended()) << c.what;
        } else {
            EXPECT_EQ(lastMessage(), "Mot de passe incorrect") << c.what;
            EXPECT_EQ(messages().back().title, "Erreur") << c.what;
            // A refusal empties both boxes and keeps the form, so the user types the pair again.
            EXPECT_EQ(s->Text1->Text(), "") << c.what;
            EXPECT_EQ(s->Text2->Text(), "") << c.what;
            EXPECT_EQ(stored(), "Ancien") << c.what;
            EXPECT_FALSE(ended()) << c.what;
        }
        ui::forms::unloadAll();
        processEvents();
        ui::resetEnd();
    }
}

TEST_F(PasswordChange, CancelWritesNothing) {
    storeWord("Ancien");
    startFromMenu();
    // Cancels at the first form, then below at the second with a valid pair typed; neither may
    // touch the file.
    ui::forms::findTyped<zcmodcs1>()->Btannuler->click();
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("zcmodcs1"));
    startFromMenu();
    auto* first = ui::forms::findTyped<zcmodcs1>();
    first->Text1->setText("Ancien");
    first->Btok->click();
    processEvents();
    second()->Text1->setText("Autre");
    second()->Text2->setText("Autre");
    second()->Btannuler->click();
    processEvents();
    EXPECT_EQ(stored(), "Ancien");
    EXPECT_FALSE(ended());
}

TEST_F(PasswordChange, WithoutCodeFileStraightToTheNewWord) {
    // The default word is a setting; its default is built in.
    for (QString setting : {QString(), QString("Depart")}) {
        // The first round creates the file, so it has to go again before the second.
        QFile::remove(appDir() + "/CODGES.MVI");
        if (!setting.isEmpty()) {
            // The inner block destroys the QSettings object, which writes the ini file before the
            // program reads it. The setting comes in the second round, after the built-in word was
            // checked without it.
            QSettings s(appDir() + "/zendaro.ini", QSettings::IniFormat);
            s.setValue("securite/mot_defaut", setting);
        }
        EXPECT_EQ(shell::defaultLoginWord(), setting.isEmpty() ? "QOVU" : setting);
        startFromMenu();
        processEvents();
        EXPECT_FALSE(ui::forms::isLoaded("zcmodcs1"));
        ASSERT_NE(second(), nullptr);
        second()->Text1->setText("Premier");
        second()->Text2->setText("Premier");
        second()->Btok->click();
        EXPECT_TRUE(shell::verifySecret("Premier", stored()));
        ui::forms::unloadAll();
        processEvents();
        ui::resetEnd();
    }
}

TEST_F(PasswordChange, EnterMovesToTheConfirmationThenConfirms) {
    storeWord("Ancien");
    auto& s = ui::forms::load<zcmodcs2>();
    // Btok starts as the default button, loses that role while the first box is typed in, so that
    // Enter cannot confirm half a pair, and gets it back with the confirmation.
    EXPECT_EQ(s.defaultButton(), s.Btok);
    s.Text1->typeText("Neuf");
    EXPECT_EQ(s.defaultButton(), nullptr);
    s.Text1->pressKey(13);
    EXPECT_EQ(s.Text1->Text(), "Neuf");
    s.Text2->typeText("Neuf");
    EXPECT_EQ(s.defaultButton(), s.Btok);
}
