/*
 * Records drawing calls in twips as operations stamped with their page, and hands the whole
 * document to the device's send at endDoc. Nothing reaches a device before that, so killDoc can
 * drop a run entirely. The drawing calls open the document on first use, newPage moves the page
 * number on, and resetRun clears the run's state for the next one. Measuring and renderPage both
 * build their fonts with twipsFont, so a width computed while printing matches what is drawn
 * later. Printer() gives the one surface in use, a PrinterSurface unless another was installed.
 */
#include "platform/print/surface.h"

#include "platform/os/os.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <type_traits>
#include <QFontMetricsF>
#include <array>
#include <memory>
#include <vector>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace print {

namespace {
// Brings a name to the form of the table's keys: " Times  New Roman" becomes "times new roman".
QString normalName(const QString& windowsName) {
    QString n = windowsName.trimmed().toLower();
    n.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return n;
}
} // namespace

// The keys are compared exactly with normalName's result, so an entry with a capital or a double
// space would not match.
const std::vector<FontMapping>& fontMappings() {
    // Windows names (with the misspellings found in the prints) and the
    // installed metric-compatible families that stand for them.
    static const std::vector<FontMapping> table{
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"arial narrow", "Liberation Sans Narrow"},
        {"times new roman", "Liberation Serif"},
        {"time new roman", "Liberation Serif"},
        {"time news roman", "Liberation Serif"},
        {"times", "Liberation Serif"},
        {"times roman", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
        {"courrier new", "Liberation Mono"},
        {"courrier", "Liberation Mono"},
        {"verdana", "DejaVu Sans"},
        {"tahoma", "DejaVu Sans"},
        {"trebuchet ms", "DejaVu Sans"},
        {"ms sans serif", "DejaVu Sans"},
        {"segoe ui", "DejaVu Sans"},
        {"ms serif", "DejaVu Serif"},
        {"georgia", "DejaVu Serif"},
        // The document print forms' serif face: Liberation Serif is the
        // installed serif closest to its widths.
        {"baskerville old face", "Liberation Serif"},
        {"lucida console", "DejaVu Sans Mono"},
        {"consolas", "DejaVu Sans Mono"},
    };
    return table;
}

QString mapFontFamily(const QString& windowsName) {
    const QString n = normalName(windowsName);
    // The exact match comes before the prefix test below; otherwise "arial narrow" would get the
    // normal-width family.
    for (const FontMapping& m : fontMappings())
        if (n == QLatin1String(m.windowsName)) return QString::fromLatin1(m.family);
    // Arial's variants ("Arial Black", "Arial Unicode MS") keep its metrics.
    if (n.startsWith(QLatin1String("arial "))) return QStringLiteral("Liberation Sans");
    return QString::fromLatin1(kDefaultFontFamily);
}

QFont twipsFont(const QString& windowsName, double size, bool bold, bool italic, bool underline) {
    QFont f(mapFontFamily(windowsName));
    // 10 points give 200 pixels and 8.25 give 165. Qt needs a pixel size above zero, hence the
    // floor of 1.
    f.setPixelSize(std::max(1, int(std::lround(size * 20.0))));   // 1 point = 20 twips
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    // FontMeasure adds up single advances, which is right only while kerning is off here.
    f.setKerning(false);
    return f;
}

namespace {
// The operations of one page: they are stored in page order.
template <class Ops>
std::pair<typename Ops::const_iterator, typename Ops::const_iterator> onPage(const Ops& ops, int page) {
    // equal_range calls the comparison with the page number on either side, so the lambda picks
    // its form by the type of a. The operations must be sorted by page; a page without any gives
    // an empty range.
    return std::equal_range(ops.begin(), ops.end(), page, [](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, int>) return a < b.page;
        else return a.page < b;
    });
}
} // namespace

std::vector<TextOp> Document::textsOn(int page) const {
    auto [b, e] = onPage(texts, page);
    return std::vector<TextOp>(b, e);
}

std::vector<LineOp> Document::linesOn(int page) const {
    auto [b, e] = onPage(lines, page);
    return std::vector<LineOp>(b, e);
}

QString Document::pageText(int page) const {
    QStringList parts;
    auto [b, e] = onPage(texts, page);
    for (auto it = b; it != e; ++it) parts << it->text;
    return parts.join(' ');
}

bool Document::contains(const QString& text) const {
    // Each text is searched alone: a phrase printed in two calls is not found.
    for (const TextOp& t : texts)
        if (t.text.contains(text)) return true;
    return false;
}

PrintSurface::~PrintSurface() = default;

void PrintSurface::setFont(const QString& name, double size, bool bold, bool italic, bool underline) {
    fontName_ = name;
    fontSize_ = size;
    bold_ = bold;
    italic_ = italic;
    underline_ = underline;
}
void PrintSurface::setFontName(const QString& name) { fontName_ = name; }
void PrintSurface::setFontSize(double size) { fontSize_ = size; }
void PrintSurface::setFontBold(bool b) { bold_ = b; }
void PrintSurface::setFontItalic(bool b) { italic_ = b; }
void PrintSurface::setFontUnderline(bool b) { underline_ = b; }

// The title is taken at the first drawing call, so one set later in the run does not reach this
// document.
void PrintSurface::ensureStarted() {
    if (doc_.pages == 0) {
        doc_.pages = 1;
        doc_.orientation = orientation_;
        doc_.title = title_;
    }
}

// 0.2 inch is 288 twips off each side.
QPageLayout PrintSurface::defaultPageLayout() {
    // A4 less the usual unprintable margins (about 5 mm).
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0.2, 0.2, 0.2, 0.2), QPageLayout::Inch);
}

void PrintSurface::print(const QString& text, bool stayOnLine) {
    ensureStarted();
    // An empty text records nothing and does not count as printed, but the pen still moves:
    // print() without arguments is a blank line, and a run of blank lines alone sends nothing.
    if (!text.isEmpty()) {
        doc_.texts.push_back(TextOp{page_, currentX, currentY, text, fontName_, fontSize_, bold_, italic_, underline_, color_});
        printed_ = true;
    }
    if (stayOnLine) currentX += textWidth(text);
    else {
        currentX = 0;
        currentY += textHeight();
    }
}

void PrintSurface::printAt(double x, double y, const QString& text) {
    currentX = x;
    currentY = y;
    // Staying on the line leaves the pen just after the text, so a following print continues
    // there.
    print(text, true);
}

void PrintSurface::printRight(double x, double y, const QString& text) {
    // A text 600 twips wide asked to end at 3000 starts at 2400. The font must be set before the
    // call, since the width is that of the current one.
    printAt(x - textWidth(text), y, text);
}

void PrintSurface::line(double x1, double y1, double x2, double y2) {
    ensureStarted();
    doc_.lines.push_back(LineOp{page_, x1, y1, x2, y2, false, false, color_, drawWidth_});
    printed_ = true;
    // The pen ends at the second point, and a plain print after a line starts from there.
    currentX = x2;
    currentY = y2;
}

void PrintSurface::box(double x1, double y1, double x2, double y2, bool filled) {
    ensureStarted();
    doc_.lines.push_back(LineOp{page_, x1, y1, x2, y2, true, filled, color_, drawWidth_});
    printed_ = true;
    currentX = x2;
    currentY = y2;
}

void PrintSurface::paintPicture(const QImage& image, double x, double y, double w, double h) {
    ensureStarted();
    // A negative size means the picture's own, at 15 twips a pixel (96 pixels per inch): 100
    // pixels give 1500 twips. The pen does not move.
    if (w < 0) w = image.width() * 15.0;
    if (h < 0) h = image.height() * 15.0;
    doc_.pictures.push_back(PictureOp{page_, image, x, y, w, h});
    printed_ = true;
}

namespace {
// Metrics of the fonts a run uses, made once per font: a list prints the same
// few fonts hundreds of thousands of times.
struct FontMeasure {
    explicit FontMeasure(const QFont& f) : fm(f) { ascii.fill(-1); }
    QFontMetricsF fm;
    std::array<double, 128> ascii;   // advance of each printable ASCII character, -1 until measured
    double width(const QString& text) {
        // Plain ASCII without 'f' (the only letter of the Latin ligatures)
        // lays out as the sum of its characters' advances, kerning being off.
        double w = 0;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            // One character outside the plain set drops the partial sum and has the whole text
            // measured at once. The test also keeps the index below within the array.
            if (u < 32 || u >= 127 || u == u'f') return fm.horizontalAdvance(text);
            double& a = ascii[u];
            if (a < 0) a = fm.horizontalAdvance(c);
            w += a;
        }
        return w;
    }
};

// The reference holds only until a later call empties the cache, so callers use it at once and do
// not keep it. The unique_ptr keeps a measure in place when the vector grows.
FontMeasure& measureFor(const QString& name, double size, bool bold, bool italic, bool underline) {
    struct Entry {
        QString name;
        double size;
        int style;
        std::unique_ptr<FontMeasure> measure;
    };
    // One cache per thread, so no lock is needed.
    static thread_local std::vector<Entry> cache;
    // One bit per style: bold and underlined give 5.
    const int style = (bold ? 1 : 0) | (italic ? 2 : 0) | (underline ? 4 : 0);
    for (Entry& e : cache)
        if (e.size == size && e.style == style && e.name == name) return *e.measure;
    // Bounds the memory of a program that uses many fonts: with 65 held, the next new one starts
    // the cache afresh.
    if (cache.size() > 64) cache.clear();
    cache.push_back({name, size, style, std::make_unique<FontMeasure>(twipsFont(name, size, bold, italic, underline))});
    return *cache.back().measure;
}
} // namespace

double PrintSurface::textWidth(const QString& text) const {
    return measureFor(fontName_, fontSize_, bold_, italic_, underline_).width(text);
}

// The text is ignored: the height is one line of the current font, whatever the text holds.
double PrintSurface::textHeight(const QString&) const {
    return measureFor(fontName_, fontSize_, bold_, italic_, underline_).fm.height();
}

double PrintSurface::textAscent() const {
    return measureFor(fontName_, fontSize_, bold_, italic_, underline_).fm.ascent();
}

void PrintSurface::newPage() {
    // printed_ covers the run, not the page: calls before the first printing do nothing, but two
    // in a row after it leave an empty page between.
    if (!printed_) return;
    ensureStarted();
    ++page_;
    doc_.pages = page_;
    currentX = 0;
    currentY = 0;
}

void PrintSurface::resetRun() {
    // Font, colour, draw width and orientation are left alone and carry over to the next run.
    doc_ = Document();
    // The title named this run only: a later run that names none is untitled,
    // not filed under the title of the one before.
    title_.clear();
    page_ = 1;
    printed_ = false;
    currentX = 0;
    currentY = 0;
}

// A run that printed nothing sends nothing and returns true, with lastError_ left as it was.
bool PrintSurface::endDoc() {
    bool sent = true;
    if (printed_) {
        lastError_.clear();
        Document d = std::move(doc_);
        // The whole run goes out in the orientation set last, even if it was changed after the
        // first page.
        d.orientation = orientation_;
        sent = send(std::move(d));
    }
    // The run is cleared after a failed send too, so a second endDoc does not send it again.
    resetRun();
    return sent;
}

void PrintSurface::killDoc() {
    resetRun();
    abandoned();
}

void PrintSurface::setOrientation(QPageLayout::Orientation o) {
    // scaleWidth and scaleHeight follow at once, even in the middle of a run.
    orientation_ = o;
    if (doc_.pages == 0) doc_.orientation = o;
}

namespace {
// Printable size of a layout in twips, turned to the run's orientation.
QSizeF printableTwips(QPageLayout layout, QPageLayout::Orientation o) {
    // The layout is a copy, so the surface's own keeps its orientation.
    layout.setOrientation(o);
    return layout.paintRect(QPageLayout::Inch).size() * 1440.0;
}
} // namespace

double PrintSurface::scaleWidth() const { return printableTwips(pageLayout(), orientation_).width(); }

double PrintSurface::scaleHeight() const { return printableTwips(pageLayout(), orientation_).height(); }

const Document& RecordingSurface::last() const {
    // Lets a reference be returned when no run has been kept.
    static const Document empty;
    return docs_.empty() ? empty : docs_.back();
}

bool RecordingSurface::send(Document doc) {
    // The failure serves once: that run is lost and the next one is recorded normally.
    if (failNext_) {
        failNext_ = false;
        lastError_ = QStringLiteral("Impossible d'ouvrir l'imprimante « %1 ».").arg(deviceName());
        return false;
    }
    docs_.push_back(std::move(doc));
    return true;
}

// Pictures go first, then lines and boxes, then texts, whatever the order of the calls: a filled
// box drawn after a text still lies under it. The painter's pen and font are left changed.
void renderPage(QPainter& p, const Document& doc, int page) {
    auto [pb, pe] = onPage(doc.pictures, page);
    for (auto pic = pb; pic != pe; ++pic) p.drawImage(QRectF(pic->x, pic->y, pic->w, pic->h), pic->image);
    auto [lb, le] = onPage(doc.lines, page);
    for (auto l = lb; l != le; ++l) {
        QPen pen(l->color);
        pen.setWidthF(l->width * kTwipsPerDot);
        // Square ends run half a width past each point, so lines meeting at a corner leave no
        // notch.
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        if (l->box) {
            // The two corners may be given in any order; normalized() makes width and height
            // positive.
            QRectF r = QRectF(QPointF(l->x1, l->y1), QPointF(l->x2, l->y2)).normalized();
            if (l->filled) p.fillRect(r, l->color);
            else p.drawRect(r);
        } else {
            p.drawLine(QPointF(l->x1, l->y1), QPointF(l->x2, l->y2));
        }
    }
    auto [tb, te] = onPage(doc.texts, page);
    // Texts of a page come in runs of one font: the font and its metrics are
    // made again only when it changes.
    const TextOp* last = nullptr;
    double ascent = 0;
    for (auto t = tb; t != te; ++t) {
        if (!last || last->fontName != t->fontName || last->fontSize != t->fontSize || last->bold != t->bold ||
            last->italic != t->italic || last->underline != t->underline) {
            QFont f = twipsFont(t->fontName, t->fontSize, t->bold, t->italic, t->underline);
            p.setFont(f);
            ascent = QFontMetricsF(f).ascent();
        }
        // The first text sets the pen even if it is black, because the lines above left theirs.
        if (!last || last->color != t->color) p.setPen(t->color);
        last = &*t;
        // Qt draws from the baseline while the operation holds the top of the cell, hence the
        // ascent.
        p.drawText(QPointF(t->x, t->y + ascent), t->text);
    }
}

// ---------------------------------------------------------------- printer

PrinterSurface::PrinterSurface() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // The page area is the chosen printer's: its own default paper, A4 for
    // PDF files (a French workstation's paper).
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    // A workstation that has printers but no default one takes this branch too.
    if (QPrinterInfo::availablePrinterNames().isEmpty() || def.isNull()) {
        // No printer on this workstation: print runs go to PDF files.
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setPageSize(QPageSize(QPageSize::A4));
    } else if (def.defaultPageSize().isValid()) {
        printer_->setPageSize(def.defaultPageSize());
    }
}

PrinterSurface::~PrinterSurface() = default;

QString PrinterSurface::deviceName() const {
    if (printer_->outputFormat() == QPrinter::PdfFormat) return QStringLiteral("PDF");
    return printer_->printerName();
}

// Read from the printer at each call, so a paper or margin changed on it shows at once in
// scaleWidth and scaleHeight.
QPageLayout PrinterSurface::pageLayout() const { return printer_->pageLayout(); }

// The file the dialog named (or proposed) for a run that never printed: a
// later run without a dialog goes to a file of its own, as after any run sent.
void PrinterSurface::abandoned() {
    if (printer_->outputFormat() == QPrinter::PdfFormat) printer_->setOutputFileName(QString());
}

bool PrinterSurface::send(Document doc) {
    QPrinter& pr = *printer_;
    // Orientation and job name must be set before the painter begins; the first page is laid out
    // then.
    pr.setPageOrientation(doc.orientation);
    pr.setDocName(doc.title.isEmpty() ? QStringLiteral("Zendaro") : doc.title);
    // A PDF run without a chosen file gets a name made from the time down to the millisecond, such
    // as impression_20240301_142530_125.pdf. A chosen file is used as it is, and a real printer
    // leaves lastOutput_ alone.
    if (pr.outputFormat() == QPrinter::PdfFormat && pr.outputFileName().isEmpty()) {
        QDir().mkpath(os::appDir() + "/impressions");
        lastOutput_ = os::appDir() + "/impressions/impression_" +
                      QDateTime::currentDateTime().toString("yyyyMMdd_hhmmss_zzz") + ".pdf";
        pr.setOutputFileName(lastOutput_);
    } else if (pr.outputFormat() == QPrinter::PdfFormat) {
        lastOutput_ = pr.outputFileName();
    }
    QPainter p;
    if (!p.begin(&pr)) {
        if (pr.outputFormat() == QPrinter::PdfFormat) {
            lastError_ = QStringLiteral("Impossible d'écrire le fichier « %1 ».\nVérifiez le dossier choisi et que le fichier "
                                        "n'est pas ouvert dans un autre programme.")
                             .arg(QDir::toNativeSeparators(pr.outputFileName()));
            // Cleared only once the message has quoted it; kept, the next run would try the same
            // file again.
            pr.setOutputFileName(QString());
            lastOutput_.clear();
        } else {
            lastError_ = QStringLiteral("Impossible d'ouvrir l'imprimante « %1 ».\nVérifiez qu'elle est allumée et "
                                        "connectée.")
                             .arg(pr.printerName());
        }
        return false;
    }
    // Device dots per twip: at 600 dots per inch, 1440 twips become 600 dots.
    double scale = pr.resolution() / 1440.0;
    for (int page = 1; page <= doc.pages; ++page) {
        // begin() has already opened the first page; a call for page 1 would put a blank sheet in
        // front.
        if (page > 1) pr.newPage();
        // Without save and restore the scale would multiply from page to page.
        p.save();
        p.scale(scale, scale);
        renderPage(p, doc, page);
        p.restore();
    }
    const bool ok = p.end();
    // Dropped whether or not the end succeeded, so that a later run without a dialog does not
    // overwrite this file.
    if (pr.outputFormat() == QPrinter::PdfFormat) pr.setOutputFileName(QString());
    if (!ok) {
        lastError_ = QStringLiteral("L'impression sur « %1 » n'a pas pu être terminée.").arg(deviceName());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the printer object

namespace {
// A static inside a function is built on first use, so the order in which source files are
// initialised does not matter.
std::unique_ptr<PrintSurface>& current() {
    static std::unique_ptr<PrintSurface> s;
    return s;
}
} // namespace

PrintSurface& Printer() {
    // Made on demand: a test that installs its surface first does not open the system printer.
    if (!current()) current() = std::make_unique<PrinterSurface>();
    return *current();
}

// The former surface is destroyed here, and references obtained from Printer() die with it.
// Passing null makes the next Printer() build a new PrinterSurface.
void setPrinter(std::unique_ptr<PrintSurface> surface) { current() = std::move(surface); }

// Goes through current() and not Printer(), so asking does not create a printer; the result is
// null when none is installed or it is of another kind.
RecordingSurface* recordingPrinter() { return dynamic_cast<RecordingSurface*>(current().get()); }

} // namespace print
