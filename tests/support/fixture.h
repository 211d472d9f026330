#pragma once
// Test fixture: a temporary application folder with a data folder made by the
// same code that makes real ones, scripted answers to message boxes, the end
// of the program recorded, and prints going to a recording surface.
#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"

#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace testing_support {

class AppFixture : public ::testing::Test {
public:
    // Folders: app/ (application folder), app/data/ (data folder), local/.
    QString appDir() const { return appDir_; }
    QString dataDir() const { return dataDir_; }      // ends with '/'
    QString localDir() const { return localDir_; }
    // Writes a one-line file of the application folder.
    void writeAppFile(const QString& name, const QString& firstLine);
    // Sets the edition code in strspecif and gl_spe_cod.
    void setEdition(const QString& code);

protected:
    void SetUp() override;
    void TearDown() override;

    // Answers given to the next message boxes, in order (ui::vbYes, ...);
    // when none is left the first button is pressed.
    void answer(std::initializer_list<int> answers);
    // Drops the answers no message box took.
    void clearAnswers() { answers_.clear(); }
    const std::vector<ui::ShownMessage>& messages() const;
    QString lastMessage() const;
    void clearMessages();
    bool ended() const;

    print::RecordingSurface& printer();

    // Lets deferred deletions and queued events run.
    static void processEvents();

private:
    std::unique_ptr<QTemporaryDir> tmp_;
    QString appDir_, dataDir_, localDir_;
    std::deque<int> answers_;
};

} // namespace testing_support
