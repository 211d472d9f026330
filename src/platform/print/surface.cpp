#include "platform/print/surface.h"

#include "platform/os/os.h"

#include <QDir>
#include <QFontMetricsF>
#include <array>
#include <memory>
#include <vector>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace print {

QString mapFontFamily(const QString& windowsName) {
    QString n = windowsName.trimmed().toLower();
    n.replace(QRegularExpression("\\s+"), " ");
    if (n == "arial narrow") return QStringLiteral("Liberation Sans Narrow");
    if (n == "arial" || n == "helvetica" || n.startsWith("arial ")) return QStringLiteral("Liberation Sans");
    if (n == "times new roman" || n == "time new roman" || n == "times new roman " || n == "times" || n == "time news roman" ||
        n == "times roman")
        return QStringLiteral("Liberation Serif");
    if (n == "courier new" || n == "courier" || n == "courrier new" || n == "courrier")
        return QStringLiteral("Liberation Mono");
    if (n == "verdana" || n == "tahoma" || n == "trebuchet ms" || n == "ms sans serif" || n == "segoe ui")
        return QStringLiteral("DejaVu Sans");
    if (n == "ms serif" || n == "georgia") return QStringLiteral("DejaVu Serif");
    if (n == "lucida console" || n == "consolas") return QStringLiteral("DejaVu Sans Mono");
    return QStringLiteral("DejaVu Sans");
}

QFont twipsFont(const QString& windowsName, double size, bool bold, bool italic, bool underline) {
    QFont f(mapFontFamily(windowsName));
    f.setPixelSize(std::max(1, int(std::lround(size * 20.0))));   // 1 point = 20 twips
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

std::vector<TextOp> Document::textsOn(int page) const {
    std::vector<TextOp> out;
    for (const TextOp& t : texts)
        if (t.page == page) out.push_back(t);
    return out;
}

QString Document::pageText(int page) const {
    QStringList parts;
    for (const TextOp& t : texts)
        if (t.page == page) parts << t.text;
    return parts.join(' ');
}

bool Document::contains(const QString& text) const {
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

void PrintSurface::ensureStarted() {
    if (doc_.pages == 0) {
        doc_.pages = 1;
        doc_.orientation = orientation_;
    }
}

void PrintSurface::print(const QString& text, bool stayOnLine) {
    ensureStarted();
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
    print(text, true);
}

void PrintSurface::printRight(double x, double y, const QString& text) {
    printAt(x - textWidth(text), y, text);
}

void PrintSurface::line(double x1, double y1, double x2, double y2) {
    ensureStarted();
    doc_.lines.push_back(LineOp{page_, x1, y1, x2, y2, false, false, color_, drawWidth_});
    printed_ = true;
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
            if (u < 32 || u >= 127 || u == u'f') return fm.horizontalAdvance(text);
            double& a = ascii[u];
            if (a < 0) a = fm.horizontalAdvance(c);
            w += a;
        }
        return w;
    }
};

FontMeasure& measureFor(const QString& name, double size, bool bold, bool italic, bool underline) {
    struct Entry {
        QString name;
        double size;
        int style;
        std::unique_ptr<FontMeasure> measure;
    };
    static thread_local std::vector<Entry> cache;
    const int style = (bold ? 1 : 0) | (italic ? 2 : 0) | (underline ? 4 : 0);
    for (Entry& e : cache)
        if (e.size == size && e.style == style && e.name == name) return *e.measure;
    if (cache.size() > 64) cache.clear();
    cache.push_back({name, size, style, std::make_unique<FontMeasure>(twipsFont(name, size, bold, italic, underline))});
    return *cache.back().measure;
}
} // namespace

double PrintSurface::textWidth(const QString& text) const {
    return measureFor(fontName_, fontSize_, bold_, italic_, underline_).width(text);
}

double PrintSurface::textHeight(const QString&) const {
    return measureFor(fontName_, fontSize_, bold_, italic_, underline_).fm.height();
}

void PrintSurface::newPage() {
    if (!printed_) return;
    ensureStarted();
    ++page_;
    doc_.pages = page_;
    currentX = 0;
    currentY = 0;
}

void PrintSurface::endDoc() {
    if (printed_) {
        Document d = std::move(doc_);
        d.orientation = orientation_;
        send(d);
    }
    doc_ = Document();
    page_ = 1;
    printed_ = false;
    currentX = 0;
    currentY = 0;
}

void PrintSurface::killDoc() {
    doc_ = Document();
    page_ = 1;
    printed_ = false;
    currentX = 0;
    currentY = 0;
}

void PrintSurface::setOrientation(QPageLayout::Orientation o) {
    orientation_ = o;
    if (doc_.pages == 0) doc_.orientation = o;
}

double PrintSurface::scaleWidth() const {
    // A4 less the usual unprintable margins, in twips
    return orientation_ == QPageLayout::Portrait ? 11340 : 16330;
}

double PrintSurface::scaleHeight() const {
    return orientation_ == QPageLayout::Portrait ? 16330 : 11340;
}

const Document& RecordingSurface::last() const {
    static const Document empty;
    return docs_.empty() ? empty : docs_.back();
}

void renderPage(QPainter& p, const Document& doc, int page) {
    for (const PictureOp& pic : doc.pictures)
        if (pic.page == page) p.drawImage(QRectF(pic.x, pic.y, pic.w, pic.h), pic.image);
    for (const LineOp& l : doc.lines) {
        if (l.page != page) continue;
        QPen pen(l.color);
        pen.setWidthF(l.width * 15.0);
        p.setPen(pen);
        if (l.box) {
            QRectF r(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
            if (l.filled) p.fillRect(r.normalized(), l.color);
            else p.drawRect(r.normalized());
        } else {
            p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
        }
    }
    for (const TextOp& t : doc.texts) {
        if (t.page != page) continue;
        QFont f = twipsFont(t.fontName, t.fontSize, t.bold, t.italic, t.underline);
        p.setFont(f);
        p.setPen(t.color);
        QFontMetricsF fm(f);
        p.drawText(QPointF(t.x, t.y + fm.ascent()), t.text);
    }
}

// ---------------------------------------------------------------- printer

PrinterSurface::PrinterSurface() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setPageSize(QPageSize(QPageSize::A4));
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // No printer on this workstation: print runs go to PDF files.
        printer_->setOutputFormat(QPrinter::PdfFormat);
    }
}

PrinterSurface::~PrinterSurface() = default;

QString PrinterSurface::deviceName() const {
    if (printer_->outputFormat() == QPrinter::PdfFormat) return QStringLiteral("PDF");
    return printer_->printerName();
}

double PrinterSurface::scaleWidth() const {
    QPrinter& p = *printer_;
    QRectF r = p.pageLayout().paintRect(QPageLayout::Inch);
    bool landscape = orientation_ == QPageLayout::Landscape;
    QSizeF s = r.size();
    if ((landscape && s.width() < s.height()) || (!landscape && s.width() > s.height())) s.transpose();
    return s.width() * 1440.0;
}

double PrinterSurface::scaleHeight() const {
    QPrinter& p = *printer_;
    QRectF r = p.pageLayout().paintRect(QPageLayout::Inch);
    bool landscape = orientation_ == QPageLayout::Landscape;
    QSizeF s = r.size();
    if ((landscape && s.width() < s.height()) || (!landscape && s.width() > s.height())) s.transpose();
    return s.height() * 1440.0;
}

void PrinterSurface::send(const Document& doc) {
    QPrinter& pr = *printer_;
    pr.setPageOrientation(doc.orientation);
    if (pr.outputFormat() == QPrinter::PdfFormat && pr.outputFileName().isEmpty()) {
        QDir().mkpath(os::appDir() + "/impressions");
        lastOutput_ = os::appDir() + "/impressions/impression_" +
                      QDateTime::currentDateTime().toString("yyyyMMdd_hhmmss_zzz") + ".pdf";
        pr.setOutputFileName(lastOutput_);
    } else if (pr.outputFormat() == QPrinter::PdfFormat) {
        lastOutput_ = pr.outputFileName();
    }
    QPainter p;
    if (!p.begin(&pr)) return;
    double scale = pr.resolution() / 1440.0;
    for (int page = 1; page <= doc.pages; ++page) {
        if (page > 1) pr.newPage();
        p.save();
        p.scale(scale, scale);
        renderPage(p, doc, page);
        p.restore();
    }
    p.end();
    if (pr.outputFormat() == QPrinter::PdfFormat) pr.setOutputFileName(QString());
}

// ---------------------------------------------------------------- the printer object

namespace {
std::unique_ptr<PrintSurface>& current() {
    static std::unique_ptr<PrintSurface> s;
    return s;
}
} // namespace

PrintSurface& Printer() {
    if (!current()) current() = std::make_unique<PrinterSurface>();
    return *current();
}

void setPrinter(std::unique_ptr<PrintSurface> surface) { current() = std::move(surface); }

RecordingSurface* recordingPrinter() { return dynamic_cast<RecordingSurface*>(current().get()); }

} // namespace print
