#pragma once
// The name a print offers in its printer dialog (the job's name, after which
// the dialog proposes a PDF file), read while the dialog is up.
#include "platform/print/surface.h"
#include "shell/modulimp.h"

#include <functional>

namespace testing_support {

inline QString titleOfferedByDialog(const std::function<void()>& print) {
    QString offered;
    shell::setPrinterDialogScript([&](shell::PrinterChoice&) {
        offered = print::Printer().documentTitle();
        return true;
    });
    print();
    shell::setPrinterDialogScript({});
    return offered;
}

} // namespace testing_support
