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
// The command line as read (args[0] is the program; Qt's own options, such
// as -platform, taken out): what it asks, or why it is refused.
struct CommandLine {
    // Why the line is refused, in French, the word named: an unknown option,
    // an option without its value, a word that is no option's value, an
    // option of the data-folder command without --create-data. Empty when
    // the line is read.
    QString error;
    bool appDirGiven = false;
    QString appDir;
    bool createData = false;
    QString folder;               // --create-data's
    data::FolderOptions options;  // its edition, company, address...
};
CommandLine readCommandLine(const QStringList& args);
// The data-folder command: --create-data DIR [--edition XX] [--company NAME]
// [--app-dir DIR] (else the application folder already set). Returns the
// exit code; prints what was done, or on stderr why nothing was
// (2: the command line refused, with the usage).
int dataFolderCommand(const QStringList& args);
// The rows a data folder of an edition holds beyond those of every folder:
// the codes that edition's cards and documents propose of themselves.
std::vector<data::StartingRow> startingRows(const QString& edition);
// Creates a data folder, or brings an existing one up to date, with the rows
// of its edition: the options' edition for a new folder, the one an existing
// folder was made for otherwise (another edition asked is refused, see
// data::createOrUpdateDataFolder). Returns the messages of what was done.
QStringList createDataFolder(const QString& folder, data::FolderOptions options);
// The usage lines, printed with a refused command line.
QString usageText();
// The text printed by --help (or -h): every option of the command line.
QString helpText();

} // namespace program
