#pragma once
// Screens stood in by a test under the name of a print form: each shows
// itself when loaded and keeps the print request it was opened with.
#include "platform/ui/factories.h"
#include "platform/ui/forms.h"
#include "shell/requests.h"

#include <optional>

namespace testing_support {

// The request the last stand-in print form was opened with (none: it was
// opened without one).
inline std::optional<shell::PrintRequest>& handedPrintRequest() {
    static std::optional<shell::PrintRequest> r;
    return r;
}

class PrintFormStandIn : public ui::Form {
public:
    explicit PrintFormStandIn(const QString& name) { setObjectName(name); }
    void Form_Load() override {
        const shell::PrintRequest* r = request<shell::PrintRequest>();
        handedPrintRequest() = r ? std::optional<shell::PrintRequest>(*r) : std::nullopt;
        show();
    }
};

// Stands a recording form in for a print form (forgotten with
// ui::forms::unregisterFactory).
inline void standInPrintForm(const QString& name) {
    handedPrintRequest().reset();
    ui::forms::registerFactory(name, [name] { return static_cast<ui::Form*>(new PrintFormStandIn(name)); });
}

} // namespace testing_support

namespace testing_support {

// What a print of another screen leaves in the print globals: a re-print of
// the archive for one customer, without bills, as its print form writes it
// when it loads.
inline void earlierReprintWithoutBills() {
    shell::PrintRequest{documents::Kind::FAC, QStringLiteral("000001"), QStringLiteral("000009"),
                        QStringLiteral("000001"), QStringLiteral("FBL"), QStringLiteral("HIS"),
                        QStringLiteral("N"), QStringLiteral("000099"), QString()}
        .publish();
}

} // namespace testing_support
