/*
 * Gives each test a program state of its own: temporary folders, globals, and handlers for
 * messages, program end and printing. SetUp lays out the folders before it sets the globals and
 * handlers that depend on them, and TearDown unloads the forms before it takes the handlers away
 * and drops the folders. Most of this state is process-wide, so whatever a test changes there must
 * be put back here or it reaches the next test.
 */
#include "support/fixture.h"

#include "data/catalogue.h"
#include "platform/db/db.h"
#include "platform/os/os.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/zcsecret.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <filesystem>

namespace testing_support {

namespace {
// A data folder made once per test program by the real data-folder code; each
// test gets a fresh copy of its files.
void copyTemplateDataFolder(const QString& target) {
    static QTemporaryDir templ;
    static bool made = false;
    // Set only after the folder is made, so a call that throws leaves the next test to try again.
    if (!made) {
        data::createOrUpdateDataFolder(templ.path() + "/");
        made = true;
    }
    QDir().mkpath(target);
    // A plain copy of each file: QFile::copy writes a temporary file and
    // flushes it to the disk, which cost the test programs a fifth of their
    // time for files that live as long as one test.
    const QStringList files = QDir(templ.path()).entryList(QDir::Files);
    // `target` must end with '/', as dataDir_ does, since the file name is appended directly.
    for (const QString& f : files)
        std::filesystem::copy_file((templ.path() + "/" + f).toStdString(), (target + f).toStdString(),
                                   std::filesystem::copy_options::overwrite_existing);
}
} // namespace

void AppFixture::SetUp() {
    tmp_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(tmp_->isValid());
    appDir_ = tmp_->path() + "/app";
    dataDir_ = appDir_ + "/data/";
    localDir_ = tmp_->path() + "/local";
    QDir().mkpath(appDir_);
    QDir().mkpath(localDir_);
    os::setAppDir(appDir_);
    os::setLocalRoot(localDir_);
    os::setOpenHandler({});
    os::setStartHandler({});
    copyTemplateDataFolder(dataDir_);
    writeAppFile("CHEMIN.ZC", dataDir_);

    // The reset comes first so that it cannot undo the three values set after it.
    shell::resetGlobals();
    gl_chemin_app = appDir_;
    gl_chemin = dataDir_;
    gl_spe_cod = "XA";
    // A derived fixture that fixes the day must do so after this SetUp, or the null date replaces
    // it.
    vb::setToday(QDate());
    vb::setNow(QDateTime());

    answers_.clear();
    ui::resetRecording();
    ui::resetEnd();
    ui::setResponder([this](const ui::ShownMessage& m) {
        // Scripted answers go first, unchecked against the box's buttons: after
        // answer({ui::vbNo}), two yes/no boxes get No, then Yes.
        if (!answers_.empty()) {
            int a = answers_.front();
            answers_.pop_front();
            return a;
        }
        switch (m.buttons()) {
        case ui::vbYesNo: case ui::vbYesNoCancel: return int(ui::vbYes);
        case ui::vbAbortRetryIgnore: return int(ui::vbAbort);
        case ui::vbRetryCancel: return int(ui::vbRetry);
        default: return int(ui::vbOK);
        }
    });
    ui::setEndHandler([] {});
    ui::setMousePointer(ui::vbDefault);
    shell::setInstanceCheck([] { return true; });
    print::setPrinter(std::make_unique<print::RecordingSurface>());
    db::Engine::clearErrors();
}

void AppFixture::TearDown() {
    // Forms go while the responder is still set, so a message shown during unloading gets an
    // answer.
    ui::forms::unloadAll();
    processEvents();
    ui::setResponder({});
    ui::setEndHandler({});
    shell::setInstanceCheck({});
    os::setOpenHandler({});
    os::setStartHandler({});
    print::setPrinter(nullptr);
    vb::setToday(QDate());
    vb::setNow(QDateTime());
    tmp_.reset();
}

void AppFixture::writeAppFile(const QString& name, const QString& firstLine) {
    os::writeOneLine(appDir_ + "/" + name, firstLine);
}

void AppFixture::setEdition(const QString& code) {
    auto d = db::Database::open(dataDir_ + "zendaro.mdb");
    // No WHERE clause: every row of strspecif takes the code.
    d->execute("UPDATE strspecif SET spe_cod = ?", {code});
    gl_spe_cod = code;
}

void AppFixture::answer(std::initializer_list<int> answers) {
    for (int a : answers) answers_.push_back(a);
}
const std::vector<ui::ShownMessage>& AppFixture::messages() const { return ui::shownMessages(); }
QString AppFixture::lastMessage() const {
    return ui::shownMessages().empty() ? QString() : ui::shownMessages().back().prompt;
}
void AppFixture::clearMessages() { ui::resetRecording(); }
bool AppFixture::ended() const { return ui::endRequested(); }

print::RecordingSurface& AppFixture::printer() { return *print::recordingPrinter(); }

void AppFixture::processEvents() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // Second pass for objects that the events just run marked for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testing_support
