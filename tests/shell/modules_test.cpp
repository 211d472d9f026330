/*
 * Tests the shell's helpers for opening a document with its associated program and for choosing
 * printer settings. Desktop, program starts, the program chooser and the printer dialog are
 * replaced by handlers that record calls and return scripted answers, so decisions can be checked
 * without real windows; one test closes Qt's own dialog by a timer. Handlers and scripts must be
 * installed before the call under test, and the results come back through return values,
 * gl_imp_ok, recorded messages and the current printer.
 */
#include "platform/os/os.h"
#include "platform/print/surface.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/modulread.h"
#include "support/fixture.h"

#include <QDir>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>

using testing_support::AppFixture;

TEST(FileExtensionTest, TextAfterTheLastDot) {
    // Without a dot the whole name is returned, and a final dot gives an empty text. The search
    // covers the full path, so for "c:\docs\a.b\fichier" the last dot is the one in the folder
    // name and the result is "b\fichier".
    const std::pair<QString, QString> cases[] = {
        {"lettre.doc", "doc"}, {"archive.tar.gz", "gz"}, {"setup.old.exe", "exe"},
        {"SANSPOINT", "SANSPOINT"}, {"fin.", ""}, {"c:\\docs\\a.b\\fichier", "b\\fichier"},
    };
    for (const auto& [name, ext] : cases) EXPECT_EQ(FileExtension(name), ext) << name.toStdString();
}

namespace {
// Fixture for opening documents. The handlers read desktopKnows and chosenProgram at the moment of
// the call, so a test can change them between cases without installing anything again.
class Opener : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Records the path even when it answers false, which is why a document without a known
        // program still counts as handed to the desktop.
        os::setOpenHandler([this](const QString& p) {
            opened << p;
            return desktopKnows;
        });
        os::setStartHandler([this](const QString& program, const QStringList& args) {
            started << program + " " + args.join(" ");
            return true;
        });
        shell::setOpenWithChooser([this](const QString&, QWidget*) { return chosenProgram; });
        QDir().mkpath(localDir() + "/c/docs");
    }
    void TearDown() override {
        // The chooser refers to this fixture object, so it must be gone before the object is.
        shell::setOpenWithChooser({});
        AppFixture::TearDown();
    }
    // The hand-off file written by the record screens, and the document.
    int openDocument(const QString& line, const QString& createFile = QString()) {
        // Opening for writing is enough to create an empty file; the temporary QFile closes it at
        // the end of the statement.
        if (!createFile.isEmpty()) QFile(localDir() + "/c/docs/" + createFile).open(QIODevice::WriteOnly);
        os::writeOneLine("c:\\atraiter.txt", line);
        handoff = shell::documentHandoffFile();
        // handoff goes in as the path of the hand-off file and comes back as the trimmed document
        // path read from it, which the tests compare afterwards.
        return OpenWithAssociatedProgram(handoff);
    }
    QStringList opened, started;
    bool desktopKnows = true;
    QString chosenProgram;
    QString handoff;
};
} // namespace

TEST_F(Opener, Decisions) {
    struct Case {
        const char* what;
        QString line;
        QString file;        // created in c:\docs
        int answer;          // to the question, 0 = no question expected
        bool desktopKnows;
        QString chosen;      // program chosen when the desktop knows none
        bool opens;          // handed to the desktop
        int result;
        QString message;
    };
    // The question about programs comes before any check of the disk: "c:\nulle\outil.exe"
    // answered with yes gives the question first and the folder message second. A missing file in
    // an existing folder is silent, a missing folder is reported. When the desktop knows no
    // program the result is 0, even if a chosen one is then started.
    const Case cases[] = {
        {"document", "  c:\\docs\\devis.pdf  ", "devis.pdf", 0, true, "", true, 1, ""},
        {"program, yes", "c:\\docs\\outil.v2.exe", "outil.v2.exe", ui::vbYes, true, "", true, 1, ""},
        {"program, no", "c:\\docs\\outil.exe", "outil.exe", ui::vbNo, true, "", false, 0, ""},
        {"program in capitals asks too", "c:\\docs\\OUTIL.EXE", "OUTIL.EXE", ui::vbNo, true, "", false, 0, ""},
        {"missing file", "c:\\docs\\absent.pdf", "", 0, true, "", false, 0, ""},
        {"missing program: asked first, then nothing", "c:\\docs\\absent.exe", "", ui::vbYes, true, "", false, 0, ""},
        {"program in a missing folder: asked first, then the folder", "c:\\nulle\\outil.exe", "", ui::vbYes, true, "",
         false, 0, "Le chemin du fichier à ouvrir est incorrect."},
        {"missing folder", "c:\\nulle\\part.pdf", "", 0, true, "", false, 0,
         "Le chemin du fichier à ouvrir est incorrect."},
        {"no program for the type, one chosen", "c:\\docs\\plan.xyz", "plan.xyz", 0, false, "/usr/bin/visionneuse",
         true, 0, ""},
        {"no program for the type, none chosen", "c:\\docs\\plan.xyz", "plan.xyz", 0, false, "", true, 0, ""},
    };
    // Files created by one case remain for the following ones, so a case about a missing file
    // needs a name that no other case creates.
    for (const Case& c : cases) {
        opened.clear();
        started.clear();
        clearMessages();
        desktopKnows = c.desktopKnows;
        chosenProgram = c.chosen;
        // An answer is prepared only where a question is expected; elsewhere the checks below
        // demand that no question was asked.
        if (c.answer) answer({c.answer});
        const int result = openDocument(c.line, c.file);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(handoff, c.line.trimmed()) << c.what;
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.what;
        if (c.answer) {
            ASSERT_FALSE(messages().empty()) << c.what;
            EXPECT_EQ(messages()[0].prompt, "ATTENTION, êtes-vous sûr de vouloir lancer ce programme exécutable ?");
            EXPECT_EQ(messages()[0].style, int(ui::vbYesNo + ui::vbExclamation)) << c.what;
            // One message is the question alone; two are the question followed by the folder
            // error.
            EXPECT_EQ(messages().size(), c.message.isEmpty() ? 1u : 2u) << c.what;
            if (!c.message.isEmpty()) { EXPECT_EQ(lastMessage(), c.message) << c.what; }
        } else if (!c.message.isEmpty()) {
            EXPECT_EQ(lastMessage(), c.message) << c.what;
            EXPECT_EQ(messages().back().icon(), int(ui::vbExclamation)) << c.what;
        } else {
            EXPECT_TRUE(messages().empty()) << c.what << " " << lastMessage().toStdString();
        }
        if (!c.chosen.isEmpty()) {
            ASSERT_EQ(started.size(), 1) << c.what;
            EXPECT_TRUE(started[0].startsWith(c.chosen + " ")) << c.what;
            EXPECT_TRUE(started[0].endsWith("/c/docs/plan.xyz")) << started[0].toStdString();
        } else {
            EXPECT_TRUE(started.isEmpty()) << c.what;
        }
    }
}

// The hand-off path depends on gl_vqd: "FL" and "TS" use a folder of their own, an empty code the
// root of c:\.
TEST_F(Opener, HandoffFileOfTheRepresentatives) {
    EXPECT_EQ(shell::documentHandoffFile(), "c:\\atraiter.txt");
    for (const char* v : {"FL", "TS"}) {
        gl_vqd = v;
        EXPECT_EQ(shell::documentHandoffFile(), "c:\\zendaro_zarezoz\\atraiter.txt");
    }
    // No hand-off file: nothing happens, nothing is said.
    QString missing = "c:\\zendaro_zarezoz\\atraiter.txt";
    // A named variable is passed because the function writes the document path back into its
    // argument. Unlike a missing document folder, a missing hand-off file gives 0 without a
    // message.
    EXPECT_EQ(OpenWithAssociatedProgram(missing), 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages().empty());
}

namespace {
class PrinterDialog : public AppFixture {
protected:
    // The scripts capture local variables of the tests, so none may stay installed after a test
    // ends.
    void TearDown() override {
        shell::setPrinterDialogScript({});
        AppFixture::TearDown();
    }
};
} // namespace

// Confirming returns 0 and applies the choice, cancelling returns cdlCancel and applies nothing;
// gl_imp_ok becomes "O" in both cases, so callers must tell them apart by the return value.
TEST_F(PrinterDialog, OutcomesOnTheRecordingPrinter) {
    struct Case {
        const char* what;
        bool confirm;
        QPageLayout::Orientation chosen;
        int outcome;
        QPageLayout::Orientation after;
    };
    const Case cases[] = {
        {"confirmed landscape", true, QPageLayout::Landscape, 0, QPageLayout::Landscape},
        {"cancelled", false, QPageLayout::Landscape, cdlCancel, QPageLayout::Portrait},
    };
    for (const Case& c : cases) {
        // Reset in each pass, because the confirmed case leaves the printer in landscape and the
        // cancelled one must start from portrait to show that nothing changed.
        print::Printer().setOrientation(QPageLayout::Portrait);
        gl_imp_ok.clear();
        // The script receives the current settings, edits them as a user would, and returns true
        // for OK or false for Cancel.
        shell::setPrinterDialogScript([&](shell::PrinterChoice& choice) {
            EXPECT_EQ(choice.orientation, QPageLayout::Portrait);
            choice.orientation = c.chosen;
            return c.confirm;
        });
        EXPECT_EQ(ShowPrinterDialog(nullptr, 0), c.outcome) << c.what;
        EXPECT_EQ(gl_imp_ok, "O") << c.what;
        EXPECT_EQ(print::Printer().orientation(), c.after) << c.what;
    }
    // Without a script the recording printer has nothing to choose.
    shell::setPrinterDialogScript({});
    gl_imp_ok.clear();
    EXPECT_EQ(ShowPrinterDialog(nullptr, 0), 0);
    EXPECT_EQ(gl_imp_ok, "O");
}

TEST_F(PrinterDialog, ChoicesReachQtsPrinter) {
    print::setPrinter(std::make_unique<print::PrinterSurface>());
    // The cast holds because the line above has just installed this type; the reference is valid
    // until another printer is set.
    auto& surface = static_cast<print::PrinterSurface&>(print::Printer());
    const QString pdf = appDir() + "/sortie.pdf";
    shell::setPrinterDialogScript([&](shell::PrinterChoice& choice) {
        choice.toPdf = true;
        choice.pdfFile = pdf;
        choice.copies = 3;
        choice.duplex = QPrinter::DuplexLongSide;
        choice.orientation = QPageLayout::Landscape;
        return true;
    });
    EXPECT_EQ(ShowPrinterDialog(nullptr, 0), 0);
    EXPECT_EQ(surface.printer().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(surface.printer().outputFileName(), pdf);
    EXPECT_EQ(surface.printer().copyCount(), 3);
    EXPECT_EQ(surface.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(surface.deviceName(), "PDF");

    // Cancel leaves every setting as it was.
    shell::setPrinterDialogScript([](shell::PrinterChoice& choice) {
        // Both values differ from those in force, 3 copies and landscape, so a cancelled choice
        // that got through would be noticed below.
        choice.copies = 9;
        choice.orientation = QPageLayout::Portrait;
        return false;
    });
    gl_imp_ok.clear();
    EXPECT_EQ(ShowPrinterDialog(nullptr, 0), cdlCancel);
    EXPECT_EQ(gl_imp_ok, "O");
    EXPECT_EQ(surface.printer().copyCount(), 3);
    EXPECT_EQ(surface.orientation(), QPageLayout::Landscape);
    // The next dialog starts from the current settings.
    shell::PrinterChoice now = shell::currentPrinterChoice();
    // The choice is built from the printer itself, so it shows the confirmed 3 copies and PDF file
    // and not the cancelled 9.
    EXPECT_TRUE(now.toPdf);
    EXPECT_EQ(now.copies, 3);
    EXPECT_EQ(now.pdfFile, pdf);
}

// No script is installed here, so with a Qt printer the real dialog opens and blocks the call
// until it is closed.
TEST_F(PrinterDialog, QtsDialogCancelled) {
    print::setPrinter(std::make_unique<print::PrinterSurface>());
    print::Printer().setOrientation(QPageLayout::Landscape);
    bool seen = false;
    // Scheduled before the call, because the call does not return while the dialog is open. The
    // timer fires inside the dialog's own event loop and rejects it there; without it the test
    // would wait forever.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            dialog->reject();
        }
    });
    gl_imp_ok.clear();
    EXPECT_EQ(ShowPrinterDialog(nullptr, 0), cdlCancel);
    // Proves that the cancellation came from a dialog that was really open, and not from a call
    // that gave up before showing one.
    EXPECT_TRUE(seen);
    EXPECT_EQ(gl_imp_ok, "O");
    EXPECT_EQ(print::Printer().orientation(), QPageLayout::Landscape);
}
