#pragma once
// The report runner: what every list print shares (page header and footer,
// page breaks, continuation on the next page, cancel, the error path and the
// printer back to portrait), so that a list print only says what its rows are.
//
// Usage:
//
//   print::ReportSetup s;
//   s.title = "Liste des clients";                  // job name, PDF name proposed
//   s.orientation = QPageLayout::Landscape;
//   s.bottom = 10000;                               // a row starting below this goes to the next page
//   s.header = [&](print::PrintSurface& p) { ...; return 500.0; };   // returns the first row's y
//   s.footer = [&](print::PrintSurface& p, double y, bool last) { ... };         // optional
//   s.continued = [&](print::PrintSurface& p, double y) { ...; return y; };      // optional, pages 2..
//   s.dialog = [&] { return ShowPrinterDialog(owner) != cdlCancel; };            // optional
//   print::ReportRunner r(print::Printer(), s);
//   print::ReportOutcome o = r.run([&](print::ReportRunner& r) {
//       for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
//           r.room(400);                            // breaks the page when 400 twips do not fit
//           r.surface().printAt(300, r.y, ...);
//           r.y += 400;
//       }
//   });
//   if (o == print::ReportOutcome::Printed) ...   // counted as done only when sent
//
// - The dialog runs first; cancelled: nothing printed, back to portrait.
// - Any error escaping the body: what was drawn still goes out (EndDoc, as the
//   printer always did), the printer goes back to portrait and the error is
//   reported through the program's error report (ui::reportError).
// - cancel() or the setup's cancelRequested (polled at each page break) stop
//   the run: nothing is sent.
// - A printer or file that cannot take the run is reported in French and the
//   outcome is Failed.
#include "platform/print/surface.h"

#include <QDate>
#include <QPageLayout>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

namespace print {

enum class ReportOutcome { Printed, Cancelled, Failed };

struct ReportSetup {
    QString title;
    // The report's orientation; none: the one chosen in the printer dialog.
    std::optional<QPageLayout::Orientation> orientation = QPageLayout::Portrait;
    // Rows whose block would pass this y go to the next page; 0 = the
    // printable height less the footer's room.
    double bottom = 0;
    double footerRoom = 0;
    int drawWidth = 6;                 // printer dots; 0 leaves the printer's
    // A report printed whole leaves the printer in portrait; false keeps its
    // orientation for the next dialog (a cancel or an error always ends in portrait).
    bool portraitAfter = true;
    std::function<double(PrintSurface&)> header;                       // prints the page header, returns y
    std::function<void(PrintSurface&, double y, bool lastPage)> footer;  // before each break and at the end
    std::function<double(PrintSurface&, double y)> continued;          // after the header of pages 2..
    std::function<bool()> dialog;                                      // printer dialog: false = cancelled
    std::function<bool()> cancelRequested;                             // polled at each page break
};

class ReportRunner {
public:
    ReportRunner(PrintSurface& surface, ReportSetup setup);

    // Header, body, footer, EndDoc; the printer is back to portrait after.
    ReportOutcome run(const std::function<void(ReportRunner&)>& body);

    PrintSurface& surface() { return p_; }
    // The line position of the body, in twips.
    double y = 0;
    // Makes room for a block of `height` twips: a new page when it would pass
    // the bottom. True when a page was started.
    bool room(double height);
    // A new page when y has already passed `limit` (lists that test after
    // printing a row); limit < 0: the bottom.
    bool breakIfPast(double limit = -1);
    // Footer, new page, header and continuation.
    void newPage();
    int page() const { return p_.page(); }
    double bottom() const;

    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    // The error that ended the run (Failed).
    QString error() const { return error_; }

private:
    PrintSurface& p_;
    ReportSetup s_;
    bool cancelled_ = false;
    QString error_;
};

// "Print to file": the PDF file proposed for a report, named after its title
// and the date ("Liste des clients 2024-03-01.pdf"), in the folder last used
// (remembered per workstation), else the user's documents folder. An
// existing file is never proposed: a number is added to the name.
QString proposedPdfPath(const QString& title, const QDate& date);
// Remembers the folder of the file chosen, for the next proposal.
void rememberPdfFolder(const QString& chosenFile);

} // namespace print
