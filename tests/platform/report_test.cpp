/*
 * Runs ReportRunner against a RecordingSurface and checks the pages, the outcome and the state the
 * surface is left in. The fixture supplies a ReportSetup whose callbacks count their calls and
 * draw recognisable text, while rows() acts as the report body. The body asks for room before each
 * row, which lets the runner break the page and move y. From there the tests cover normal paging,
 * cancelling, an exception in the body, a failed send, and the same routine on a preview.
 */
#include "platform/print/preview.h"
#include "platform/print/report.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/msgbox.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace print;

namespace {

// GoogleTest builds a new fixture for each test, so the surface and the counters start afresh,
// while the ui handlers are shared by the whole process and have to be set and cleared by hand.
struct ReportFixture : ::testing::Test {
    void SetUp() override {
        ui::resetRecording();
        ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbOK); });
        ui::setErrorReporter({});
    }
    // Handlers may capture a test's local variables by reference, so none may stay installed after
    // the test.
    void TearDown() override {
        ui::setResponder({});
        ui::setErrorReporter({});
    }
    RecordingSurface rec;
    int headers = 0, footers = 0, lastFooters = 0, continued = 0;
    // The callbacks capture this, so a setup must not outlive the fixture. The header returns the
    // y where the body starts, 300, and continued returns the y below its own text.
    ReportSetup setup() {
        ReportSetup s;
        s.title = "Liste";
        s.orientation = QPageLayout::Landscape;
        s.bottom = 1000;
        s.header = [this](PrintSurface& p) {
            ++headers;
            p.printAt(100, 100, QStringLiteral("Page : %1").arg(p.page()));
            return 300.0;
        };
        s.footer = [this](PrintSurface& p, double, bool last) {
            ++footers;
            if (last) ++lastFooters;
            p.printAt(100, 1100, "pied");
        };
        s.continued = [this](PrintSurface& p, double y) {
            ++continued;
            p.printAt(100, y, "suite");
            return y + 200;
        };
        return s;
    }
    // room() has to come before r.y is read: when 200 twips no longer fit, it starts a new page
    // and r.y changes.
    void rows(ReportRunner& r, int n) {
        for (int i = 0; i < n; ++i) {
            r.room(200);
            r.surface().printAt(100, r.y, QStringLiteral("ligne %1").arg(i));
            r.y += 200;
        }
    }
};

} // namespace

TEST_F(ReportFixture, PagesBreakWithHeaderFooterAndContinuation) {
    ReportRunner r(rec, setup());
    EXPECT_EQ(r.run([this](ReportRunner& r) { rows(r, 8); }), ReportOutcome::Printed);
    ASSERT_EQ(rec.documents().size(), 1u);
    const Document& d = rec.last();
    // A 200-twip row fits while it ends at 1000 at most: page 1 holds the
    // rows at 300, 500 and 700; the next pages "suite" at 300 and two rows.
    EXPECT_EQ(d.pages, 4);
    // The eight rows split 3 + 2 + 2 + 1. Each page has a header and a footer, the three pages
    // after the first have "suite", and just the fourth footer is told it is the last.
    EXPECT_EQ(headers, 4);
    EXPECT_EQ(continued, 3);
    EXPECT_EQ(footers, 4);
    EXPECT_EQ(lastFooters, 1);
    EXPECT_TRUE(d.pageText(1).contains("ligne 2"));
    EXPECT_FALSE(d.pageText(1).contains("ligne 3"));
    EXPECT_EQ(d.orientation, QPageLayout::Landscape);
    EXPECT_EQ(d.title, "Liste");
    EXPECT_TRUE(d.pageText(2).contains("Page : 2"));
    EXPECT_TRUE(d.pageText(2).contains("suite"));
    EXPECT_TRUE(d.pageText(4).contains("ligne 7"));
    // The document keeps its landscape orientation, but the surface itself is back to portrait for
    // the next run.
    EXPECT_EQ(rec.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(rec.drawWidth(), 6);
}

TEST_F(ReportFixture, CancelledDialogOrRunSendsNothingAndGoesBackToPortrait) {
    ReportSetup s = setup();
    // Refusing the dialog must stop the run before the body is called.
    s.dialog = [] { return false; };
    ReportRunner r(rec, s);
    bool ran = false;
    EXPECT_EQ(r.run([&](ReportRunner&) { ran = true; }), ReportOutcome::Cancelled);
    EXPECT_FALSE(ran);
    EXPECT_EQ(rec.orientation(), QPageLayout::Portrait);

    ReportSetup s2 = setup();
    int polls = 0;
    // The first poll lets the run go on and the second cancels it. Fifty rows would fill 25 pages
    // (3, then 2 a page), so the body is far from done by then.
    s2.cancelRequested = [&] { return ++polls >= 2; };
    ReportRunner r2(rec, s2);
    EXPECT_EQ(r2.run([this](ReportRunner& r) { rows(r, 50); }), ReportOutcome::Cancelled);
    EXPECT_TRUE(rec.documents().empty());
    EXPECT_EQ(rec.orientation(), QPageLayout::Portrait);
    // What was already drawn has to be dropped too, or it would go out with the next run.
    EXPECT_FALSE(rec.printedSomething());
}

TEST_F(ReportFixture, AnErrorSendsWhatWasDrawnReportsItAndFails) {
    QString reported;
    // Set after SetUp, which clears the reporter, and before run, which catches the exception and
    // passes it on instead of letting it escape.
    ui::setErrorReporter([&](const std::exception& e) { reported = QString::fromUtf8(e.what()); });
    ReportRunner r(rec, setup());
    auto o = r.run([this](ReportRunner& r) {
        rows(r, 5);
        throw std::runtime_error("Erreur de lecture");
    });
    EXPECT_EQ(o, ReportOutcome::Failed);
    EXPECT_EQ(reported, "Erreur de lecture");
    EXPECT_EQ(r.error(), "Erreur de lecture");
    ASSERT_EQ(rec.documents().size(), 1u);
    // Row 4 is on the second page (rows 0 to 2 fill the first), so the page in progress was sent
    // as well.
    EXPECT_TRUE(rec.last().contains("ligne 4"));
    EXPECT_EQ(rec.orientation(), QPageLayout::Portrait);
}

TEST_F(ReportFixture, APrinterThatCannotBeOpenedIsReportedInFrenchAndNotDone) {
    // The body succeeds here; it is the sending that fails, and that alone must turn the outcome
    // into Failed and show one message.
    rec.failNextSend();
    ReportRunner r(rec, setup());
    EXPECT_EQ(r.run([this](ReportRunner& r) { rows(r, 2); }), ReportOutcome::Failed);
    ASSERT_EQ(ui::shownMessages().size(), 1u);
    EXPECT_TRUE(ui::shownMessages()[0].prompt.startsWith("Impossible d'ouvrir l'imprimante"));
    EXPECT_TRUE(rec.documents().empty());
}

TEST_F(ReportFixture, OneRoutineServesPrinterAndPreviewAndThePreviewKeepsItsPages) {
    auto routine = [this](PrintSurface& p) {
        ReportRunner r(p, setup());
        return r.run([this](ReportRunner& r) { rows(r, 8); });
    };
    routine(rec);
    PreviewCanvas preview;
    EXPECT_EQ(routine(preview), ReportOutcome::Printed);
    EXPECT_EQ(preview.pageCount(), 4);
    // The header prints the page number, so equal text also means that both surfaces number their
    // pages alike.
    for (int page = 1; page <= 4; ++page) EXPECT_EQ(preview.drawing().pageText(page), rec.last().pageText(page));
    preview.cls();
    EXPECT_EQ(preview.pageCount(), 0);
}
