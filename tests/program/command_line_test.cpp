#include "program/program.h"

#include <gtest/gtest.h>

// The help names every option the command line reads, so that a user who
// types "zendaro --help" learns how to create a data folder without the README.
TEST(CommandLine, HelpNamesEveryOption) {
    const QString help = program::helpText();
    for (const char* option : {"--app-dir", "--create-data", "--edition", "--company", "--address",
                               "--siret", "--vat-number", "--help"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}
