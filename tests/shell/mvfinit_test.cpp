#include "platform/db/db.h"
#include "platform/ui/forms.h"
#include "shell/mvfinit.h"
#include "support/fixture.h"

using testing_support::AppFixture;

class ErrorReport : public AppFixture {};

TEST_F(ErrorReport, NotFromTheEngineGivesThePlainBox) {
    db::Engine::clearErrors();
    ui::setMousePointer(ui::vbHourglass);
    ShowDataAccessError(53, "Fichier introuvable");
    EXPECT_EQ(ui::mousePointer(), int(ui::vbDefault));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage(), QString::fromUtf8("L'erreur suivante s'est produite:\r\n\r\nFichier introuvable\r\nNuméro d'erreur: 53"));
    EXPECT_EQ(messages()[0].style, int(ui::vbOKOnly));
    EXPECT_EQ(messages()[0].title, "");
    EXPECT_EQ(ui::beepCount(), 1);
}

TEST_F(ErrorReport, EngineErrorOffersItsList) {
    auto d = db::Database::open(dataDir() + "zendaro.mdb");
    try {
        d->execute("INSERT INTO strspecif (spe_cod) VALUES (?)", {"XA"});
        FAIL();
    } catch (const db::RuntimeError& e) {
        answer({ui::vbNo});
        ShowDataAccessError(e);
        ASSERT_EQ(messages().size(), 1u);   // "Non": nothing else shown
        EXPECT_TRUE(lastMessage().endsWith("\r\n\r\nAfficher la liste des erreurs d'accès aux données?"));
        EXPECT_EQ(messages()[0].style, ui::vbYesNo + ui::vbQuestion);
        clearMessages();
        answer({ui::vbYes});
        ShowDataAccessError(e);
        ASSERT_EQ(messages().size(), 2u);
        EXPECT_TRUE(messages()[1].prompt.startsWith("3022 - "));
        // another error while the engine still holds the older one: plain box
        clearMessages();
        ShowDataAccessError(13, "Type incompatible");
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].style, int(ui::vbOKOnly));
    }
}

TEST(CentreForm, PlacesInTheMiddleEvenWhenTooLarge) {
    EXPECT_EQ(centredPosition(6000, 4000, 15360, 11520), QPoint(4680, 3760));
    EXPECT_EQ(centredPosition(15360, 4000, 15360, 11520).x(), 0);
    EXPECT_LT(centredPosition(20000, 4000, 15360, 11520).x(), 0);
}
