/*
 * Checks what the user is told when access to the data fails. ShowDataAccessError chooses between
 * a plain box with the error number, a question offering the engine's own list of errors, and a
 * full sentence saying what to do. That choice depends on the error passed in and on the list the
 * engine holds, which outlives a call, so tests set or clear it or provoke a real error first. The
 * fixture records message boxes and replays queued answers; messages are cleared between reports
 * so that the first one belongs to the latest call. One test apart checks how a form is centred.
 */
#include "data/received.h"
#include "platform/db/db.h"
#include "platform/ui/forms.h"
#include "shell/mvfinit.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

using testing_support::AppFixture;

class ErrorReport : public AppFixture {};

TEST_F(ErrorReport, NotFromTheEngineGivesThePlainBox) {
    // With the engine's list empty, error 53 cannot be one of its own, so there is no list to
    // offer.
    db::Engine::clearErrors();
    // The hourglass is put up first so that the check below shows the report itself resets the
    // pointer; otherwise a user would read the box under a busy pointer.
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
        // The insert has to fail on a code the table already holds. If the test data lost its XA
        // row, the insert would succeed and FAIL() would say so.
        d->execute("INSERT INTO strspecif (spe_cod) VALUES (?)", {"XA"});
        FAIL();
    } catch (const db::RuntimeError& e) {
        // Answers are queued before the call, because the box is answered while
        // ShowDataAccessError is still running.
        answer({ui::vbNo});
        ShowDataAccessError(e);
        ASSERT_EQ(messages().size(), 1u);   // "Non": nothing else shown
        EXPECT_TRUE(lastMessage().endsWith("\r\n\r\nAfficher la liste des erreurs d'accès aux données?"));
        EXPECT_EQ(messages()[0].style, ui::vbYesNo + ui::vbQuestion);
        clearMessages();
        answer({ui::vbYes});
        ShowDataAccessError(e);
        // After a Yes comes a second box holding the list. Its entry starts with the engine's
        // number, here 3022 for a duplicate key.
        ASSERT_EQ(messages().size(), 2u);
        EXPECT_TRUE(messages()[1].prompt.startsWith("3022 - "));
        // another error while the engine still holds the older one: plain box
        clearMessages();
        // The list still holds 3022 and the number reported is 13. A list that is merely not empty
        // must not be enough to offer it: it has to be about this error.
        ShowDataAccessError(13, "Type incompatible");
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].style, int(ui::vbOKOnly));
    }
}

TEST(CentreForm, PlacesInTheMiddleEvenWhenTooLarge) {
    // Half of what is left over on each side: (15360 - 6000) / 2 = 4680 across and (11520 - 4000)
    // / 2 = 3760 down.
    EXPECT_EQ(centredPosition(6000, 4000, 15360, 11520), QPoint(4680, 3760));
    EXPECT_EQ(centredPosition(15360, 4000, 15360, 11520).x(), 0);
    // A form wider than the screen gets (15360 - 20000) / 2 = -2320: the result is not held at 0,
    // so the form overhangs equally on both sides.
    EXPECT_LT(centredPosition(20000, 4000, 15360, 11520).x(), 0);
}

// The errors a user can put right are told in a sentence saying what happened
// and what to do: no number, no list of the engine's errors.
TEST_F(ErrorReport, ErrorsAUserCanPutRightAreToldInWords) {
    // The description is what the engine says, the last field the exact sentence shown. The file
    // name is dug out of the description, from a quoted path or from brackets at the end; when
    // there is none, the sentence speaks of a data file in general.
    const struct {
        int number;
        const char* description;
        const char* told;
    } cases[] = {
        {db::errFileNotFound, "Fichier '/srv/donnees/vente.mdb' introuvable.",
         "Le fichier « vente.mdb » est introuvable dans le dossier de données : rien n'a été enregistré. Vérifiez que le "
         "dossier de données est accessible (disque, réseau) ; si le fichier a disparu, remettez-le depuis la dernière "
         "sauvegarde."},
        {db::errNotUpdatable, "Impossible de mettre à jour. Base de données ou objet en lecture seule. (bonliv.mdb)",
         "Le fichier « bonliv.mdb » est en lecture seule : rien n'a été enregistré. Faites rendre ce fichier et son "
         "dossier modifiables sur ce poste (droits d'écriture), puis recommencez."},
        {db::errNotUpdatable, "Impossible de mettre à jour.",
         "Un fichier de données est en lecture seule : rien n'a été enregistré. Faites rendre ce fichier et son dossier "
         "modifiables sur ce poste (droits d'écriture), puis recommencez."},
        {db::errDiskFull, "Espace disque insuffisant.",
         "Le disque du dossier de données est plein : rien n'a été enregistré. Libérez de la place sur ce disque, puis "
         "recommencez."},
        // A whole-file copy (an exchange, a laptop copy) already names the disk and the file.
        {db::errDiskFull, "Le disque de /media/cle est plein : la copie de vente.mdb n'a pas pu être faite.",
         "Le disque de /media/cle est plein : la copie de vente.mdb n'a pas pu être faite. Libérez de la place sur ce "
         "disque, puis recommencez."},
        {db::errDataChanged, "Le moteur de base de données a arrêté le processus",
         "Un autre poste a modifié ces données depuis qu'elles ont été lues : rien n'a été enregistré. Fermez la fiche, "
         "ouvrez-la de nouveau pour voir ce qui est enregistré maintenant, puis refaites votre modification."},
    };
    for (const auto& c : cases) {
        clearMessages();
        // The engine is made to hold the very error that is reported, the situation in which the
        // list would otherwise be offered. The single box expected below shows that the sentence
        // takes precedence over that question.
        db::Engine::setErrors({{c.number, QString::fromUtf8(c.description)}});
        ShowDataAccessError(c.number, QString::fromUtf8(c.description));
        ASSERT_EQ(messages().size(), 1u) << c.number;
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.told));
        EXPECT_EQ(messages()[0].style, ui::vbOKOnly + ui::vbExclamation);
    }
}

// A full disk whose error names no file, told by a job's report (which
// names the files it knows of, here none): a sentence, not "Le disque de
// est plein".
TEST_F(ErrorReport, AFullDiskNamingNoFileIsToldInWordsByAJobsReport) {
    // The second text is already worded like the sentence expected and has words between "Le
    // disque" and "est plein". It must not be taken for the name of a disk, nor be told twice:
    // both texts give the same result.
    for (const char* description :
         {"Espace disque insuffisant.", "Le disque du dossier de données est plein : rien n'a été enregistré."}) {
        SCOPED_TRACE(description);
        // The empty list stands for the files the job knows of, and the last argument ends the
        // advice, after "puis".
        EXPECT_EQ(PlainFailureText(db::RuntimeError(db::errDiskFull, QString::fromUtf8(description)), {},
                                   QStringLiteral("recommencez."))
                      .toStdString(),
                  "Le disque du dossier de données est plein : rien n'a été enregistré. Libérez de la place sur ce "
                  "disque, puis recommencez.");
    }
}

TEST_F(ErrorReport, AMissingFileAndAFullDiskFromTheEngine) {
    try {
        // Opening must throw on a missing file. SQLite by default creates an empty database
        // instead, and the user would then never learn that the file is gone.
        db::Database::open(dataDir() + "absent.mdb");
        FAIL();
    } catch (const db::RuntimeError& e) {
        ShowDataAccessError(e);
        EXPECT_TRUE(lastMessage().startsWith("Le fichier « absent.mdb » est introuvable")) << lastMessage().toStdString();
    }
    auto d = db::Database::open(dataDir() + "zendaro.mdb");
    d->execute("create table essai (t text)");
    // Limiting the database to its present number of pages makes SQLite report it as full at the
    // next page it needs, without filling a real disk.
    const int pages = d->scalar("pragma page_count").toInt();
    d->execute(QStringLiteral("pragma max_page_count = %1").arg(pages));
    try {
        // The commit is never reached, so the transaction has to undo the rows that did fit when
        // it goes out of scope; the count at the end of the test checks it.
        db::Transaction tx(*d);
        // A thousand rows of 2000 characters are about two million characters, meant to outgrow
        // whatever room the existing pages still have.
        for (int i = 0; i < 1000; ++i) d->execute("insert into essai values (?)", {QString(2000, QChar('x'))});
        tx.commit();
        FAIL();
    } catch (const db::RuntimeError& e) {
        EXPECT_EQ(e.number(), db::errDiskFull);
        clearMessages();
        ShowDataAccessError(e);
        ASSERT_EQ(messages().size(), 1u);
        // The engine's error names the disk and the file that could not grow.
        EXPECT_EQ(lastMessage(), "Le disque de " + QDir::toNativeSeparators(QDir::cleanPath(dataDir())) +
                                     " est plein : zendaro.mdb n'a pas pu être écrit ; rien n'y a été enregistré par "
                                     "cette opération. Libérez de la place sur ce disque, puis recommencez.");
    }
    EXPECT_EQ(d->scalar("select count(*) from essai").toInt(), 0);   // nothing written half
}

// A received file refused (missing, not a database, damaged, incomplete) is
// told by its own sentence naming the file: no error number, no offer of the
// engine's list, whichever way the error reaches the report.
TEST_F(ErrorReport, ARefusedReceivedFileIsToldByItsOwnSentenceAlone) {
    const QString incomplete = dataDir() + "devis.mdb";
    // Without one of the two tables asked for below, the file still opens as a database but counts
    // as incomplete.
    db::Database::open(incomplete)->execute("drop table strfaclig");
    const QString garbage = dataDir() + "extract.mdb";
    {
        // The inner block closes the file, and so writes out its bytes, before the check reads it.
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const struct {
        QString path;
        const char* told;
    } cases[] = {
        {dataDir() + "absent.mdb", " est introuvable : rien n'a été intégré ni modifié."},
        {garbage, " est endommagé : rien n'a été intégré ni modifié."},
        {incomplete, " est incomplet : la table strfaclig y manque : rien n'a été intégré ni modifié."},
    };
    for (const auto& c : cases) {
        // Each refusal is reported twice, once by each overload. The cast hides the type at
        // compile time, so the general overload has to recognise a database error by itself and
        // give the same sentence.
        for (const bool asException : {false, true}) {
            clearMessages();
            try {
                data::checkReceivedFile(c.path, {"strfacent", "strfaclig"});
                FAIL() << c.path.toStdString();
            } catch (const db::RuntimeError& e) {
                if (asException) ShowDataAccessError(static_cast<const std::exception&>(e));
                else ShowDataAccessError(e);
            }
            ASSERT_EQ(messages().size(), 1u) << c.path.toStdString();
            const QString shown = lastMessage();
            // Here the whole path is shown in the platform's own separators, where the sentences
            // for the program's own data files give the bare file name.
            EXPECT_TRUE(shown.startsWith("Le fichier " + QDir::toNativeSeparators(c.path) + " ")) << shown.toStdString();
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.told))) << shown.toStdString();
            EXPECT_FALSE(shown.contains(QString::fromUtf8("Numéro d'erreur"))) << shown.toStdString();
            EXPECT_FALSE(shown.contains(QString::fromUtf8("Afficher la liste"))) << shown.toStdString();
            EXPECT_FALSE(shown.contains("L'erreur suivante")) << shown.toStdString();
            // Nothing of the engine's own (English) text.
            EXPECT_FALSE(shown.contains("database") || shown.contains("malformed") || shown.contains("(")) << shown.toStdString();
            EXPECT_EQ(messages()[0].style, ui::vbOKOnly + ui::vbExclamation);
        }
    }
}
