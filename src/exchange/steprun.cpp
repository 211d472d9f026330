// A run of exchange steps that tells truthfully where and why it stopped.
#include "exchange/steprun.h"

#include "data/received.h"
#include "platform/db/db.h"
#include "platform/ui/msgbox.h"

namespace exchange {

void StepRun::begin(const QString& what, const QStringList& files) {
    now_ = what;
    files_ = files;
}

void StepRun::end() {
    if (!now_.isEmpty()) done_ << now_;
    now_.clear();
    files_.clear();
}

QString StepRun::keptText() const {
    return done_.isEmpty() ? QStringLiteral(" Aucune étape n'avait été faite : aucun fichier n'a été modifié.")
                           : QStringLiteral(" Déjà fait et conservé : %1. Les étapes suivantes n'ont pas été faites.")
                                 .arg(done_.join(QStringLiteral(", ")));
}

QString StepRun::stoppedText(const QString& cause, const QString& advice) const {
    // A run of one step without a name: the cause alone says it.
    if (now_.isEmpty() && done_.isEmpty()) return cause + QLatin1Char(' ') + advice + QStringLiteral(", puis ") + again_;
    QString text = cause;
    if (!now_.isEmpty()) text += QStringLiteral(" Le traitement s'est arrêté pendant %1, qui n'a rien modifié.").arg(now_);
    return text + keptText() + QLatin1Char(' ') + advice + QStringLiteral(", puis ") + again_;
}

bool StepRun::run(const std::function<void()>& work) {
    done_.clear();
    now_.clear();
    files_.clear();
    QString text;
    try {
        work();
    } catch (const db::PlainError& e) {
        // A refusal says itself what was not done; the steps kept follow.
        text = e.description();
        if (!done_.isEmpty()) text += QStringLiteral(" Déjà fait et conservé : %1.").arg(done_.join(QStringLiteral(", ")));
    } catch (const db::RuntimeError& e) {
        if (e.number() == db::errDiskFull && e.description().startsWith(QStringLiteral("Le disque de "))) {
            // The engine's sentence already names the disk and the file.
            text = stoppedText(e.description(), QStringLiteral("Libérez de la place sur ce disque"));
        } else {
            const data::PlainFailure f = data::plainFailureOf(e.number(), e.description(), files_);
            text = stoppedText(f.what + QLatin1Char('.'), f.advice);
        }
    } catch (const std::exception& e) {
        const data::PlainFailure f = data::plainFailureOf(0, QString::fromUtf8(e.what()), files_);
        text = stoppedText(f.what + QLatin1Char('.'), f.advice);
    }
    const bool ok = text.isEmpty();
    if (!ok) {
        ui::setMousePointer(ui::vbDefault);
        ui::Beep();
        ui::MsgBox(text, ui::vbOKOnly + ui::vbExclamation);
    }
    done_.clear();
    now_.clear();
    files_.clear();
    return ok;
}

} // namespace exchange
