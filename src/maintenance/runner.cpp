/*
 * Runs a job's function under the hourglass and hands back its message, or nullopt once an
 * exception has been reported.
 */
#include "maintenance/runner.h"

#include "platform/ui/msgbox.h"
#include "shell/mvfinit.h"

namespace maintenance {

std::optional<QString> runWithHourglass(const std::function<QString()>& work) {
    ui::setMousePointer(ui::vbHourglass);
    QString message;
    try {
        message = work();
    } catch (const PlainFailure& e) {
        // The pointer is restored before the box, which waits for the user. PlainFailure must be
        // caught ahead of std::exception, its base.
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbOKOnly + ui::vbExclamation);
        return std::nullopt;
    } catch (const std::exception& e) {
        // Told plainly: the file the error names, what to do.
        ShowPlainFailure(e, {}, QStringLiteral("recommencez."));
        return std::nullopt;
    }
    ui::setMousePointer(ui::vbDefault);
    return message;
}

} // namespace maintenance
