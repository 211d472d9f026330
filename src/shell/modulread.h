#pragma once
// Opening a record's document with the program the desktop associates with
// its type.
#include <QString>
#include <functional>

class QWidget;

// The text after the last "." of a name; the whole name when it has no dot.
QString FileExtension(const QString& name);

// Reads the document path from the hand-off file (its first line, trimmed;
// the argument holds that path on return), warns before starting a program
// and opens the document with its associated program, offering to choose a
// program when there is none. Returns a non-zero value when a program was
// started, 0 otherwise (refused, file missing, failure: never an error).
int OpenWithAssociatedProgram(QString& handoffFile, QWidget* owner = nullptr);

namespace shell {

// Hand-off file of the document opener: c:\atraiter.txt, or
// c:\zendaro_zarezoz\atraiter.txt at the representatives' workstations.
QString documentHandoffFile();

// What the opener does with a document path (before asking the desktop).
enum class OpenDecision {
    Open,             // hand it to the desktop
    FileMissing,      // nothing to open, said nothing
    BadFolder,        // "Le chemin du fichier à ouvrir est incorrect."
    AccessDenied,     // "Accès au fichier refusé."
};
OpenDecision decideOpen(const QString& path);

// When the desktop has no program for the type: the program chosen by the
// user to open the document ("" = none chosen). Tests replace the chooser.
using OpenWithChooser = std::function<QString(const QString& document, QWidget* owner)>;
void setOpenWithChooser(OpenWithChooser chooser);

} // namespace shell
