#include "platform/ui/dispatch.h"
#include "shell/forms.h"
#include "shell/startup.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ui::Application app(argc, argv);
    shell::initApplicationSettings();
    shell::registerForms();
    return RUN_ALL_TESTS();
}
