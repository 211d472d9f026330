/*
 * Turns errors into French message boxes and places screens on the display. The
 * ShowDataAccessError overloads narrow an exception down to a number and a description;
 * PlainDataAccessText then supplies a sentence for the errors a user can put right, and an empty
 * result leads to the report with number and engine list. PlainFailureText and ShowPlainFailure
 * are a separate path for jobs on whole files, which shows no number and offers no list. The
 * functions that show a message reset the mouse pointer first, since the error may have
 * interrupted work done under an hourglass.
 */
#include "shell/mvfinit.h"

#include "data/received.h"

#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QPoint>
#include <QRegularExpression>

static const QString kCrLf = QStringLiteral("\r\n");

namespace {

// The data file an error names ("vente.mdb"), or "".
QString fileNamed(const QString& description) {
    // The name may not contain slashes, quotes, spaces or an opening parenthesis, so the match
    // begins after the last folder: "c:\data\vente.mdb" gives "vente.mdb". The first such name in
    // the text is taken, in upper or lower case, and the static keeps the pattern from being
    // rebuilt at each call.
    static const QRegularExpression file(QStringLiteral("([^/\\\\'\"« ()]+\\.(mdb|zc|ini))"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = file.match(description);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

// The card's name lands in the middle of a sentence, so it must bring its own article or
// determiner, as "ce client" does.
QString CardDeletedMeanwhileText(const QString& card, bool kept) {
    QString text = QStringLiteral("Un autre poste a supprimé ") + card +
                   QStringLiteral(" depuis que sa fiche a été lue : rien n'a été enregistré.");
    if (kept) text += QStringLiteral(" La fiche reste à l'écran : validez pour l'enregistrer de nouveau, ou annulez.");
    return text;
}

QString PlainDataAccessText(int number, const QString& description) {
    // A description that names no data file still gives a whole sentence, which then begins with
    // "Un fichier de données".
    const QString name = fileNamed(description);
    const QString theFile = name.isEmpty() ? QStringLiteral("Un fichier de données")
                                           : QStringLiteral("Le fichier « %1 »").arg(name);
    switch (number) {
    case db::errDataChanged:
        return QStringLiteral("Un autre poste a modifié ces données depuis qu'elles ont été lues : rien n'a été "
                              "enregistré. Fermez la fiche, ouvrez-la de nouveau pour voir ce qui est enregistré "
                              "maintenant, puis refaites votre modification.");
    case db::errRecordDeleted:
        return QStringLiteral("Un autre poste a supprimé ces données depuis qu'elles ont été lues : rien n'a été "
                              "enregistré.");
    case db::errNotUpdatable:
        return theFile + QStringLiteral(" est en lecture seule : rien n'a été enregistré. Faites rendre ce fichier "
                                        "et son dossier modifiables sur ce poste (droits d'écriture), puis recommencez.");
    case db::errFileNotFound:
    case db::errInvalidPath:
        return theFile + QStringLiteral(" est introuvable dans le dossier de données : rien n'a été enregistré. "
                                        "Vérifiez que le dossier de données est accessible (disque, réseau) ; si le "
                                        "fichier a disparu, remettez-le depuis la dernière sauvegarde.");
    case db::errDiskFull:
        // A copy of a whole file already says which disk and which file.
        if (description.startsWith(QStringLiteral("Le disque de ")))
            return description + QStringLiteral(" Libérez de la place sur ce disque, puis recommencez.");
        return QStringLiteral("Le disque du dossier de données est plein : rien n'a été enregistré. Libérez de la "
                              "place sur ce disque, puis recommencez.");
    // The empty string tells ShowDataAccessError to use the report with text and number, so a case
    // added above must return a non-empty sentence.
    default: return QString();
    }
}

// Gives true for "Oui" alone. Nothing is read again here: the caller must do that, and the user
// has been told that what was typed is lost.
bool AskReloadAfterChange(const QString& what) {
    ui::setMousePointer(ui::vbDefault);
    return ui::MsgBox(db::errorText(db::errDataChanged) +
                          QStringLiteral("\n\nUn autre poste a modifié %1 depuis que sa fiche a été lue : rien n'a été "
                                         "enregistré. Voulez-vous relire la fiche ? (ce que vous avez saisi sera perdu)")
                              .arg(what),
                      ui::vbYesNo + ui::vbExclamation) == ui::vbYes;
}

void ShowDataAccessError(int number, const QString& description) {
    ui::setMousePointer(ui::vbDefault);
    // A plain sentence ends the report here, so neither the number nor the engine's list is shown
    // for these errors.
    if (const QString plain = PlainDataAccessText(number, description); !plain.isEmpty()) {
        ui::Beep();
        ui::MsgBox(plain, ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    QString text = QStringLiteral("L'erreur suivante s'est produite:") + kCrLf + kCrLf + description + kCrLf +
                   QStringLiteral("Numéro d'erreur: ") + QString::number(number);
    ui::Beep();
    const auto& errors = db::Engine::errors();
    // The engine's list is offered when its first entry has the number being reported. A list
    // headed by another number does not describe this error, and an empty one has nothing to show.
    if (errors.empty() || errors.front().number != number) {
        ui::MsgBox(text, ui::vbOKOnly);
        return;
    }
    text += kCrLf + kCrLf + QStringLiteral("Afficher la liste des erreurs d'accès aux données?");
    if (ui::MsgBox(text, ui::vbYesNo + ui::vbQuestion) != ui::vbYes) return;
    QStringList lines;
    for (const db::EngineError& e : errors) lines << QString::number(e.number) + " - " + e.description;
    ui::MsgBox(lines.join(kCrLf), ui::vbOKOnly);
}

void ShowDataAccessError(const db::RuntimeError& e) {
    // A PlainError already carries a sentence meant for the user, so it is shown as it stands.
    // This test must come before the call by number, which would lose the type and could add an
    // error number to the text.
    if (dynamic_cast<const db::PlainError*>(&e)) {
        ui::setMousePointer(ui::vbDefault);
        ui::Beep();
        ui::MsgBox(e.description(), ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    ShowDataAccessError(e.number(), e.description());
}

void ShowDataAccessError(const std::exception& e) {
    // Handlers may catch a database error as a std::exception, and the cast recovers its number.
    // Passing *r selects the RuntimeError overload; passing e would call this same function again
    // without end.
    if (auto* r = dynamic_cast<const db::RuntimeError*>(&e)) { ShowDataAccessError(*r); return; }
    ShowDataAccessError(0, QString::fromStdString(e.what()));
}

// The kinds are tested from the most specific to the most general, because a PlainError would
// otherwise be treated by number or by what(). The text of again is placed after ", puis " and
// nothing follows it, so it must continue the sentence and bring its own full stop, such as
// "recommencez."
QString PlainFailureText(const std::exception& e, const QStringList& files, const QString& again) {
    if (auto* plain = dynamic_cast<const db::PlainError*>(&e)) return plain->description();
    if (auto* r = dynamic_cast<const db::RuntimeError*>(&e)) {
        // A full disk already names the disk and the file.
        if (r->number() == db::errDiskFull && r->description().startsWith(QStringLiteral("Le disque de ")))
            return r->description() + QStringLiteral(" Libérez de la place sur ce disque, puis ") + again;
        // The two parts are joined by a full stop and a comma added here, so f.what and f.advice
        // are expected without closing punctuation.
        const data::PlainFailure f = data::plainFailureOf(r->number(), r->description(), files);
        return f.what + QStringLiteral(". ") + f.advice + QStringLiteral(", puis ") + again;
    }
    return QString::fromUtf8(e.what());
}

void ShowPlainFailure(const std::exception& e, const QStringList& files, const QString& again) {
    ui::setMousePointer(ui::vbDefault);
    ui::Beep();
    ui::MsgBox(PlainFailureText(e, files, again), ui::vbOKOnly + ui::vbExclamation);
}

// A form of 6000 by 4000 on a display of 20000 by 12000 goes to (7000, 4000). A form larger than
// the display gets a negative coordinate: width 6000 on 4000 gives -1000, so both sides overhang
// equally.
QPoint centredPosition(int fw, int fh, int dw, int dh) { return QPoint((dw - fw) / 2, (dh - fh) / 2); }

// The form must have its size before the call, because the position is computed once from its
// present width and height and does not follow a later resize.
void CentreForm(ui::Form& form, const QString& caption, int windowState) {
    form.setCaption(caption);
    QPoint p = centredPosition(form.widthTwips(), form.heightTwips(), ui::screenWidthTwips(), ui::screenHeightTwips());
    form.moveTwips(p.x(), p.y());
    form.setWindowStateValue(windowState);
}
