#pragma once
// Runs a handler's work and reports an error through the data-access error
// report, as the central catch of the event dispatch does (platform/ui/
// dispatch.h): the pointer goes back to default and the screen stays open.
// False when the work failed. The one helper of its kind: for work the code
// goes on after (see the convention in dispatch.h); a handler that only
// needs the report leaves the error to the central catch.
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
