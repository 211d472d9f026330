#include "platform/db/sync.h"
#include "platform/ui/dispatch.h"
#include "shell/forms.h"
#include "shell/secrets.h"
#include "shell/startup.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ui::Application app(argc, argv);
    shell::initApplicationSettings();
    // Digests made by the tests use few iterations (the program keeps its full count).
    shell::setSecretIterationsForTests(50);
    // Their commits are not flushed to the disk (the program flushes each one).
    db::setSyncedWritesForTests(false);
    shell::registerForms();
    return RUN_ALL_TESTS();
}
