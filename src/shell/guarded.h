#pragma once
// Runs a handler's work and reports an engine error through the data-access
// error report; the pointer goes back to default and the screen stays open.
// False when the work failed.
#include "platform/db/db.h"
#include "platform/ui/msgbox.h"
#include "shell/mvfinit.h"

namespace shell {

template <class F>
bool guarded(F&& f) {
    try {
        f();
        return true;
    } catch (const db::RuntimeError& e) {
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
    }
    return false;
}

} // namespace shell
