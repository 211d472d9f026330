// A run of exchange steps that tells truthfully where a full disk stopped it.
#include "exchange/steprun.h"

#include "platform/db/db.h"
#include "platform/ui/msgbox.h"
#include "shell/guarded.h"

namespace exchange {

void StepRun::end() {
    if (!now_.isEmpty()) done_ << now_;
    now_.clear();
}

QString StepRun::fullDiskText(const QString& engineText) const {
    QString text = engineText;
    if (!now_.isEmpty()) text += QStringLiteral(" Le traitement s'est arrêté pendant %1, qui n'a rien modifié.").arg(now_);
    text += done_.isEmpty() ? QStringLiteral(" Aucune étape n'avait été faite : aucun fichier n'a été modifié.")
                            : QStringLiteral(" Déjà fait et conservé : %1. Les étapes suivantes n'ont pas été faites.")
                                  .arg(done_.join(QStringLiteral(", ")));
    return text + QStringLiteral(" Libérez de la place sur ce disque, puis ") + again_;
}

bool StepRun::run(const std::function<void()>& work) {
    done_.clear();
    now_.clear();
    bool full = false;
    const bool ok = shell::guarded([&] {
        try {
            work();
        } catch (const db::RuntimeError& e) {
            if (e.number() != db::errDiskFull) throw;
            full = true;
            ui::setMousePointer(ui::vbDefault);
            ui::MsgBox(fullDiskText(e.description()), ui::vbOKOnly + ui::vbExclamation);
        }
    });
    done_.clear();
    now_.clear();
    return ok && !full;
}

} // namespace exchange
