// A file dialog shown on a folder holding a data file in WAL mode: it never
// opens the file's -shm or -wal to guess their type. Closing such a
// descriptor would drop every lock the process holds on the -shm, the
// engine's among them, and another program opening the file next would
// take itself for the first and rebuild the shared memory under this one
// (which then ends on SIGBUS). Another program, this test program run
// again, looks at the locks and the bytes of the -shm. Nor is any dialog the
// desktop's, which reads the files it lists as well.
#include "fakes.h"
#include "platform/db/db.h"
#include "platform/os/os.h"
#include "platform/ui/forms.h"
#include "shell/XA_menu.h"
#include "shell/forms.h"
#include "shell/modulread.h"
#include "support/fixture.h"
#include "support/workstation.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sqlite3.h>
#include <unistd.h>

using testing_support::AppFixture;
using namespace shell_tests;

namespace {

const char* const kShmOf = "ZENDARO_SHM_OF";
const char* const kUnderTheme = "ZENDARO_UNDER_DESKTOP_THEME";

QByteArray digest(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()
                                       : QByteArray("<absent>");
}

// The line a child run of this program printed after "ANSWER=".
QString answerIn(const QString& out) {
    const qsizetype at = out.indexOf(QLatin1String("ANSWER="));
    return at < 0 ? QStringLiteral("no answer") : out.mid(at + 7).section(QLatin1Char('\n'), 0, 0);
}

// What another program finds: whether byte 128 of the -shm is locked (the
// engine's lock that says a connection has the shared memory), the digest
// of the -shm, then, once it has opened the file and read it, the digest
// again. "held <a> <a>" when the program kept its locks.
QString otherProgramOn(const QString& file) {
    QProcess child;
    test_support::startAsOtherWorkstation(child, "FileDialogs.AnotherProgram", {{kShmOf, file}});
    if (!child.waitForFinished(30000)) return "no answer";
    return answerIn(QString::fromUtf8(child.readAllStandardOutput()));
}

// Watches the modal dialogs: a file dialog shown is taken to `folder` and
// closed once it has listed it; a printer dialog has its file name's
// completion look into `folder`, then its "..." chooser opened, and is
// closed once that one is. Records the dialogs seen.
class DialogCloser : public QObject {
public:
    explicit DialogCloser(const QString& folder) : folder_(folder) {
        connect(&poll_, &QTimer::timeout, this, [this] { look(); });
        poll_.start(20);
    }
    QStringList seen;

private:
    void look() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->property("zt_handled").toBool()) return;
        w->setProperty("zt_handled", true);
        if (auto* d = qobject_cast<QFileDialog*>(w)) {
            seen << QStringLiteral("file");
            closeOnceListed(d, d->findChild<QFileSystemModel*>());
            d->setDirectory(folder_);
        } else if (auto* p = qobject_cast<QPrintDialog*>(w)) {
            seen << QStringLiteral("printer");
            // the completion of the file name, as typed into the data folder
            for (QFileSystemModel* m : p->findChildren<QFileSystemModel*>()) m->setRootPath(folder_);
            QTimer::singleShot(1000, p, [p] {
                if (auto* browse = p->findChild<QToolButton*>(QStringLiteral("fileBrowser"))) browse->click();
                p->reject();
            });
        } else if (auto* other = qobject_cast<QDialog*>(w)) {
            seen << QString::fromLatin1(other->metaObject()->className());
            other->reject();
        }
    }
    void closeOnceListed(QDialog* d, QFileSystemModel* model) {
        // Listed (its files typed) once the model says so of the folder; a
        // folder listed before this look is given a second.
        const QString folder = QFileInfo(folder_).canonicalFilePath();
        if (model)
            connect(model, &QFileSystemModel::directoryLoaded, d, [d, folder](const QString& path) {
                if (QFileInfo(path).canonicalFilePath() == folder) QTimer::singleShot(300, d, &QDialog::reject);
            });
        QTimer::singleShot(1500, d, &QDialog::reject);
    }
    QString folder_;
    QTimer poll_;
};

// A dialog of the program's, shown from the main menu, and the dialogs it
// shows in turn.
struct DialogCase {
    const char* name;
    std::function<void(XA_menu&)> show;
    QStringList seen;
};

class FileDialogs : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        shell::registerForms();
        registerFakes();
    }
    // Every dialog of the program's that lists a folder, and the printer
    // dialog with its "...".
    std::vector<DialogCase> dialogCases() {
        QDir().mkpath(localDir() + "/c/docs");
        return {
            {"the data folder's \"Parcourir...\"",
             [&](XA_menu& m) {
                 m.Dir1->setText(dataDir());
                 m.cmdparcourir_Click();
             },
             {"file"}},
            {"the backup's \"Parcourir...\"",
             [&](XA_menu& m) {
                 m.txtdisk->setText(dataDir());
                 m.cmddisk_Click();
             },
             {"file"}},
            {"the file choice", [](XA_menu& m) { shell::pickFile(&m, QStringLiteral("Fichier"), QStringLiteral("*.mdb")); }, {"file"}},
            {"\"Ouvrir avec\"",
             [&](XA_menu& m) {
                 QFile(localDir() + "/c/docs/lettre.zzz").open(QIODevice::WriteOnly);
                 os::writeOneLine("c:\\atraiter.txt", "c:\\docs\\lettre.zzz");
                 QString handoff = shell::documentHandoffFile();
                 OpenWithAssociatedProgram(handoff, &m);
             },
             {"file"}},
            {"the printer dialog, its file name and its \"...\"",
             [&](XA_menu& m) {
                 QPrinter printer;
                 printer.setOutputFormat(QPrinter::PdfFormat);
                 printer.setOutputFileName(localDir() + "/c/docs/etat.pdf");
                 QPrintDialog dialog(&printer, &m);
                 dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
                 dialog.exec();
             },
             {"printer", "file"}},
        };
    }
};

} // namespace

TEST_F(FileDialogs, AnotherProgram) {
    const QString file = qEnvironmentVariable(kShmOf);
    if (file.isEmpty()) GTEST_SKIP() << "run by NoDialogOpensTheSharedMemoryOfADataFile";
    const QString shm = file + "-shm";
    QString answer = "free";
    // Asked of the system, without a lock of its own on the file.
    const int fd = ::open(QFile::encodeName(shm).constData(), O_RDONLY | O_CLOEXEC);
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 128;
    fl.l_len = 1;
    if (fd < 0 || ::fcntl(fd, F_GETLK, &fl) != 0) answer = "unknown";
    else if (fl.l_type != F_UNLCK) answer = "held";
    if (fd >= 0) ::close(fd);
    answer += " " + QString::fromLatin1(digest(shm));
    // Opened and read as another program does: the first to have the file
    // open builds its shared memory anew.
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(h, "SELECT count(*) FROM strfacent", nullptr, nullptr, nullptr);
    sqlite3_close_v2(h);
    answer += " " + QString::fromLatin1(digest(shm));
    std::printf("ANSWER=%s\n", answer.toUtf8().constData());
    std::fflush(stdout);
}

TEST_F(FileDialogs, NoDialogOpensTheSharedMemoryOfADataFile) {
    const QString vente = os::nativePath(dataDir() + "vente.mdb");
    const std::vector<DialogCase> cases = dialogCases();
    // put in WAL mode by another tool, which closed it
    {
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(vente).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        ASSERT_EQ(sqlite3_exec(h, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close_v2(h);
    }
    os::setOpenHandler([](const QString&) { return false; });   // no program known for the document
    XA_menu& m = ui::forms::load<XA_menu>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The invoice manager has the file open.
        db::DatabasePtr program = db::Database::open(vente);
        program->execute("INSERT INTO strfacent (fac_no, fac_lg) VALUES ('000001', 'ENT')");
        ASSERT_TRUE(QFileInfo::exists(vente + "-shm"));
        const QString before = otherProgramOn(vente);
        ASSERT_TRUE(before.startsWith("held ")) << before.toStdString();
        const QString shm = before.section(QLatin1Char(' '), 2, 2);   // once read by the other program
        {
            DialogCloser closer(dataDir());
            c.show(m);
            EXPECT_EQ(closer.seen.join(' ').toStdString(), c.seen.join(' ').toStdString());
        }
        const QString after = otherProgramOn(vente);
        EXPECT_EQ(after.toStdString(), ("held " + shm + " " + shm).toStdString());
        program->execute("DELETE FROM strfacent");
        EXPECT_EQ(program->scalar("SELECT count(*) FROM strfacent").toInt(), 0);
        program.reset();
    }
    os::setOpenHandler({});
}

// On a desktop whose platform theme has dialogs of its own (GTK, KDE, the
// desktop portal), the printer dialog's "..." and any dialog the program
// shows are Qt's own: the desktop's file chooser runs in the program's
// process and reads the files it lists, the -shm and -wal of a data file
// among them. Nor does a file's icon come from the theme's, which reads its
// content. This test program, run again under a theme of the tests' own
// that offers every dialog, shows each of them; none reaches the theme.
TEST_F(FileDialogs, NoDialogIsTheDesktops) {
    QProcess child;
    test_support::startAsOtherWorkstation(child, "FileDialogs.UnderADesktopTheme",
                                          {{kUnderTheme, "1"},
                                           {"QT_QPA_PLATFORMTHEME", "zendaro-desktop"},
                                           {"QT_PLUGIN_PATH", ZENDARO_TEST_PLUGINS}});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // the theme took, and nothing was asked of it
    EXPECT_EQ(answerIn(out).toStdString(), "loaded") << out.toStdString();
}

TEST_F(FileDialogs, UnderADesktopTheme) {
    if (qEnvironmentVariableIsEmpty(kUnderTheme)) GTEST_SKIP() << "run by NoDialogIsTheDesktops";
    const std::vector<DialogCase> cases = dialogCases();
    XA_menu& m = ui::forms::load<XA_menu>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogCloser closer(dataDir());
        c.show(m);
        EXPECT_EQ(closer.seen.join(' ').toStdString(), c.seen.join(' ').toStdString());
    }
    const QStringList reached = qApp->property("zt_desktop").toStringList();
    std::printf("ANSWER=%s\n", reached.join(QStringLiteral(", ")).toUtf8().constData());
    std::fflush(stdout);
}
