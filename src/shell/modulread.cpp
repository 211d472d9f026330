/*
 * Opens the document whose path another part of the program left on the first line of a hand-off
 * file. OpenWithAssociatedProgram reads the path, asks before an .exe, lets decideOpen sort out
 * missing or unreadable files, then hands the path to the desktop and falls back on a program the
 * user picks. Failures end in a return of 0, with or without a message, and exceptions from
 * reading the hand-off file are absorbed.
 */
#include "shell/modulread.h"
#include "shell/edition.h"

#include "platform/os/os.h"
#include "platform/ui/filedialogs.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"

#include <QFileInfo>

QString FileExtension(const QString& name) {
    // For "a.b.txt" the last dot is at 3, position is 4 and the 3 characters on the right give
    // "txt". A name ending in a dot gives an empty string.
    const int position = name.lastIndexOf('.') + 1;   // 0 when there is no dot
    return name.right(name.size() - position);
}

namespace shell {

namespace {
OpenWithChooser& chooser() {
    static OpenWithChooser c;
    return c;
}

QString chooseProgram(const QString& document, QWidget* owner) {
    if (chooser()) return chooser()(document, owner);
    return ui::chooseFileToOpen(owner, QStringLiteral("Ouvrir avec : ") + QFileInfo(document).fileName());
}
} // namespace

void setOpenWithChooser(OpenWithChooser c) { chooser() = std::move(c); }

QString documentHandoffFile() {
    if (shell::tradeRepresentatives().isRepresentativeWorkstation(gl_vqd))
        return QStringLiteral("c:\\zendaro_zarezoz\\atraiter.txt");
    return QStringLiteral("c:\\atraiter.txt");
}

OpenDecision decideOpen(const QString& path) {
    const QString local = os::findPath(path);
    QFileInfo info(local);
    if (!info.exists()) {
        // The folder is examined once the file is known to be missing: a folder that exists means
        // FileMissing, which the caller passes over in silence, and one that does not means
        // BadFolder, which it reports. An empty path counts as BadFolder without looking at the
        // disk.
        if (path.isEmpty() || !QFileInfo(info.absolutePath()).isDir()) return OpenDecision::BadFolder;
        return OpenDecision::FileMissing;
    }
    if (!info.isReadable()) return OpenDecision::AccessDenied;
    return OpenDecision::Open;
}

} // namespace shell

int OpenWithAssociatedProgram(QString& handoffFile, QWidget* owner) {
    QString path;
    try {
        std::optional<QString> line = os::readFirstLine(handoffFile);
        if (!line) return 0;
        path = line->trimmed();
    } catch (const std::exception&) {
        return 0;
    }
    // From here on the caller's variable holds the document path, even if the opening is refused
    // later. After the two early returns above it still names the hand-off file.
    handoffFile = path;

    // A program is never started without asking, whatever the case of its
    // name; the question comes before anything is looked up.
    if (FileExtension(path).compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0 &&
        ui::MsgBox(QStringLiteral("ATTENTION, êtes-vous sûr de vouloir lancer ce programme exécutable ?"),
                   ui::vbYesNo + ui::vbExclamation) == ui::vbNo)
        return 0;

    switch (shell::decideOpen(path)) {
    case shell::OpenDecision::FileMissing:
        return 0;
    case shell::OpenDecision::BadFolder:
        ui::MsgBox(QStringLiteral("Le chemin du fichier à ouvrir est incorrect."), ui::vbExclamation);
        return 0;
    case shell::OpenDecision::AccessDenied:
        ui::MsgBox(QStringLiteral("Accès au fichier refusé."), ui::vbExclamation);
        return 0;
    case shell::OpenDecision::Open:
        break;
    }

    ui::setMousePointer(ui::vbDefault);
    if (os::openWithDesktop(path)) return 1;

    // No program knows the type: let the user choose one.
    const QString program = shell::chooseProgram(path, owner);
    // An empty name means the user chose no program, which ends the opening without a message.
    if (program.isEmpty()) return 0;
    if (!os::startProgram(program, {os::nativePath(path)}))
        ui::MsgBox(QStringLiteral("Information d'association du fichier incomplète."), ui::vbExclamation);
    return 0;
}
