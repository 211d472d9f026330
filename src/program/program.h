#pragma once
// Ties the areas together: every screen known by name, and the program's
// entry (the login screen, or the data-folder command).
#include "data/catalogue.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace program {

void registerAllForms();
// Sets up the application object: French translations, names, fonts.
void initApplication();
// Runs the program with its command line; returns the exit code.
int run(int argc, char** argv);
// The data-folder command: --create-data DIR [--edition XX] [--company NAME].
// Returns the exit code; prints what was done, or on stderr why nothing was.
int dataFolderCommand(const QStringList& args);
// The rows a data folder of an edition holds beyond those of every folder:
// the codes that edition's cards and documents propose of themselves.
std::vector<data::StartingRow> startingRows(const QString& edition);
// Creates a data folder, or brings an existing one up to date, with the rows
// of its edition: the options' edition for a new folder, the one an existing
// folder was made for otherwise (another edition asked is refused, see
// data::createOrUpdateDataFolder). Returns the messages of what was done.
QStringList createDataFolder(const QString& folder, data::FolderOptions options);
// The text printed by --help (or -h): every option of the command line.
QString helpText();

} // namespace program
