#include "shell/mvfinit.h"

#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QPoint>

static const QString kCrLf = QStringLiteral("\r\n");

void ShowDataAccessError(int number, const QString& description) {
    ui::setMousePointer(ui::vbDefault);
    QString text = QStringLiteral("L'erreur suivante s'est produite:") + kCrLf + kCrLf + description + kCrLf +
                   QStringLiteral("Numéro d'erreur: ") + QString::number(number);
    ui::Beep();
    const auto& errors = db::Engine::errors();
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

void ShowDataAccessError(const db::RuntimeError& e) { ShowDataAccessError(e.number(), e.description()); }

void ShowDataAccessError(const std::exception& e) {
    if (auto* r = dynamic_cast<const db::RuntimeError*>(&e)) { ShowDataAccessError(*r); return; }
    ShowDataAccessError(0, QString::fromStdString(e.what()));
}

QPoint centredPosition(int fw, int fh, int dw, int dh) { return QPoint((dw - fw) / 2, (dh - fh) / 2); }

void CentreForm(ui::Form& form, const QString& caption, int windowState) {
    form.setCaption(caption);
    QPoint p = centredPosition(form.widthTwips(), form.heightTwips(), ui::screenWidthTwips(), ui::screenHeightTwips());
    form.moveTwips(p.x(), p.y());
    form.setWindowStateValue(windowState);
}
