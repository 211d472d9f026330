#pragma once
// The set-up of the document manager's screen tests: a data folder with the
// shell's and the documents' screens registered, the day fixed, the main
// database open, and stand-ins for the print forms the manager hands to.
#include "documents/XA_facges.h"
#include "documents/forms.h"
#include "platform/db/db.h"
#include "platform/ui/factories.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/requests.h"

#include <QDate>
#include <QStringList>

namespace testing_support {

class DocumentManagerFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        shell::registerForms();
        documents::registerForms();
        vb::setToday(QDate(2026, 5, 4));
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        for (const QString& name : standIns_) ui::forms::unregisterFactory(name);
        AppFixture::TearDown();
    }
    // A print form that records the request it is handed (handedPrintRequest).
    void standInPrintForm(const QString& name) {
        standIns_ << name;
        testing_support::standInPrintForm(name);
    }
    // The document manager opened on a kind of documents.
    ::XA_facges& openManager(const QString& kind = "FAC") {
        gl_typ_doc = kind;
        auto* f = static_cast<::XA_facges*>(ui::forms::load("XA_facges"));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    db::DatabasePtr zen_;

private:
    QStringList standIns_;
};

} // namespace testing_support
