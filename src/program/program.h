#pragma once
// Ties the areas together: every screen known by name, and the program's
// entry (the login screen, or the data-folder command).
#include <QString>
#include <QStringList>

namespace program {

void registerAllForms();
// Sets up the application object: French translations, names, fonts.
void initApplication();
// Runs the program with its command line; returns the exit code.
int run(int argc, char** argv);
// The data-folder command: --create-data DIR [--edition XX] [--company NAME].
// Returns the exit code; prints what was done.
int dataFolderCommand(const QStringList& args);
// The text printed by --help (or -h): every option of the command line.
QString helpText();

} // namespace program
