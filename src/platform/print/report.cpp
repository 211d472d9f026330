/*
 * Drives a list print from its dialog to EndDoc, leaving the rows to the body and the page
 * furniture to the setup's callbacks. The position travels through the public y: the header
 * returns it, the body moves it on, room and breakIfPast compare it with bottom(), and newPage
 * sets it again. A cancel travels as an exception from newPage through the body to run, which
 * drops the drawing. The PDF name functions share one small text file that holds the last folder.
 */
#include "platform/print/report.h"

#include "platform/os/os.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/msgbox.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace print {

namespace {
// Not derived from std::exception, so a body that catches its own row errors by that type lets a
// cancel through.
struct Cancelled {};
} // namespace

ReportRunner::ReportRunner(PrintSurface& surface, ReportSetup setup) : p_(surface), s_(std::move(setup)) {}

double ReportRunner::bottom() const {
    if (s_.bottom > 0) return s_.bottom;
    return p_.scaleHeight() - s_.footerRoom;
}

bool ReportRunner::room(double height) {
    // With a bottom of 10000, a block of 400 still fits at y 9600 and breaks the page at 9601.
    if (y + height <= bottom()) return false;
    newPage();
    return true;
}

bool ReportRunner::breakIfPast(double limit) {
    if (y <= (limit < 0 ? bottom() : limit)) return false;
    newPage();
    return true;
}

void ReportRunner::newPage() {
    if (cancelled_ || (s_.cancelRequested && s_.cancelRequested())) {
        cancelled_ = true;
        throw Cancelled{};
    }
    // The footer comes before the break because each operation is stamped with the page current
    // when it is drawn.
    if (s_.footer) s_.footer(p_, y, false);
    p_.newPage();
    y = s_.header ? s_.header(p_) : 0;
    if (s_.continued) y = s_.continued(p_, y);
}

ReportOutcome ReportRunner::run(const std::function<void(ReportRunner&)>& body) {
    cancelled_ = false;
    error_.clear();
    // The error is tested again after EndDoc; one left by an earlier run would make this one
    // Failed.
    p_.clearLastError();
    if (s_.orientation) p_.setOrientation(*s_.orientation);
    p_.setDocumentTitle(s_.title);
    if (s_.dialog && !s_.dialog()) {
        p_.setOrientation(QPageLayout::Portrait);
        return ReportOutcome::Cancelled;
    }
    // The dialog may have turned the page; a report with its own keeps it.
    if (s_.orientation) p_.setOrientation(*s_.orientation);
    p_.setForeColor(Qt::black);
    if (s_.drawWidth > 0) p_.setDrawWidth(s_.drawWidth);

    ReportOutcome outcome = ReportOutcome::Printed;
    try {
        y = s_.header ? s_.header(p_) : 0;
        body(*this);
        // Catches a cancel() made after the last page break, or a Cancelled the body swallowed.
        if (cancelled_) throw Cancelled{};
        if (s_.footer) s_.footer(p_, y, true);
    } catch (const Cancelled&) {
        p_.killDoc();
        p_.setOrientation(QPageLayout::Portrait);
        return ReportOutcome::Cancelled;
    } catch (const std::exception& e) {
        // What was drawn still goes out, as the printer always did.
        error_ = QString::fromUtf8(e.what());
        ui::reportError(e);
        outcome = ReportOutcome::Failed;
    }
    // A body may end its document itself: a failure to send it counts too.
    if (!p_.endDoc() || !p_.lastError().isEmpty()) {
        // After a body error the user has already been told, and error_ keeps that first cause.
        if (outcome == ReportOutcome::Printed) {
            error_ = p_.lastError();
            ui::MsgBox(error_, ui::vbOKOnly + ui::vbCritical);
        }
        outcome = ReportOutcome::Failed;
    }
    if (outcome != ReportOutcome::Printed || s_.portraitAfter) p_.setOrientation(QPageLayout::Portrait);
    return outcome;
}

namespace {
QString folderFile() { return os::localRoot() + QStringLiteral("/dossier_pdf.txt"); }
} // namespace

QString proposedPdfPath(const QString& title, const QDate& date) {
    QString folder;
    // A remembered folder that no longer exists is passed over.
    if (auto last = os::readFirstLine(folderFile()); last && QDir(*last).exists()) folder = *last;
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    // Characters a file name cannot hold become spaces.
    QString stem = title.trimmed();
    stem.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), QStringLiteral(" "));
    stem = stem.simplified();
    if (stem.isEmpty()) stem = QStringLiteral("Impression");
    stem += QLatin1Char(' ') + date.toString(QStringLiteral("yyyy-MM-dd"));
    QString path = QDir(folder).filePath(stem + QStringLiteral(".pdf"));
    // If "X.pdf" exists, "X (2).pdf" is tried next. arg() works on the suffix alone, so a "%1" in
    // the title stays as it is.
    for (int n = 2; QFileInfo::exists(path); ++n) path = QDir(folder).filePath(stem + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

void rememberPdfFolder(const QString& chosenFile) {
    if (chosenFile.isEmpty()) return;
    try {
        QDir().mkpath(os::localRoot());
        os::writeOneLine(folderFile(), QFileInfo(chosenFile).absolutePath());
    } catch (const std::exception&) {
        // Not remembered: the next proposal starts from the documents folder.
    }
}

} // namespace print
