// What a run of exchange steps tells when something stops it: the file and
// what became of it, the step that changed nothing, the steps kept, what to
// do; never the engine's number, list or own text.
#include "exchange_testdata.h"

#include "exchange/steprun.h"

#include <gtest/gtest.h>

namespace {

class StepRuns : public exchange_test::ExchangeFixture {};

TEST_F(StepRuns, WhatStopsARunIsToldPlainly) {
    const QString damaged = dataDir() + "devis.mdb";
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(2048, 'x'));
    }
    const QString sound = dataDir() + "vente.mdb";
    const QString kept = " Déjà fait et conservé : la première étape. Les étapes suivantes n'ont pas été faites. ";
    const QString damagedFirst = "Le fichier " + QDir::toNativeSeparators(damaged) + " est endommagé. Le traitement s'est "
                                 "arrêté pendant la seconde étape, qui n'a rien modifié." + kept + "Remettez ce fichier "
                                 "depuis la dernière sauvegarde ou faites-le réparer, puis relancez.";
    const struct {
        const char* what;
        QStringList files;   // those of the second step
        std::function<void()> fail;
        QString told;
    } cases[] = {
        // The engine names no file: the one of the step it finds damaged.
        {"a damaged file", {sound, damaged},
         [] { throw db::RuntimeError(db::errNotADatabase, "Format de base de données non reconnu. (database disk image is "
                                                          "malformed)"); },
         damagedFirst},
        // Whatever the engine's words, a damaged file of the step is the news.
        {"the engine's own words", {sound, damaged},
         [] { throw db::RuntimeError(db::errSyntax, "Erreur de syntaxe (near \"x\": syntax error)"); }, damagedFirst},
        {"the engine's own words, the files sound", {sound},
         [] { throw db::RuntimeError(db::errSyntax, "Erreur de syntaxe (near \"x\": syntax error)"); },
         "Le fichier " + QDir::toNativeSeparators(sound) + " n'a pas pu être lu ou écrit. Le traitement s'est arrêté pendant "
             "la seconde étape, qui n'a rien modifié." + kept + "Vérifiez ce fichier (ouvrez-le dans le programme) ou "
             "remettez-le depuis la dernière sauvegarde, puis relancez."},
        {"another failure", {sound}, [] { throw std::runtime_error("bad_alloc"); },
         "Le fichier " + QDir::toNativeSeparators(sound) + " n'a pas pu être lu ou écrit. Le traitement s'est arrêté pendant "
             "la seconde étape, qui n'a rien modifié." + kept + "Vérifiez ce fichier (ouvrez-le dans le programme) ou "
             "remettez-le depuis la dernière sauvegarde, puis relancez."},
        // A refusal says itself what was not done.
        {"a refusal", {sound},
         [] { db::raisePlain(db::errNotADatabase, "Le fichier X est endommagé : rien n'a été intégré."); },
         "Le fichier X est endommagé : rien n'a été intégré. Déjà fait et conservé : la première étape."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exchange::StepRun run(QStringLiteral("relancez."));
        clearMessages();
        const bool ok = run.run([&] {
            run.begin(QStringLiteral("la première étape"));
            run.end();
            run.begin(QStringLiteral("la seconde étape"), c.files);
            c.fail();
        });
        EXPECT_FALSE(ok);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(lastMessage().toStdString(), c.told.toStdString());
        EXPECT_EQ(messages().back().style, ui::vbOKOnly + ui::vbExclamation);
    }
}

} // namespace
