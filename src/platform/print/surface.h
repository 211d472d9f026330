#pragma once
// Print surface in twips (1440 per inch) with the old printer's rules:
// CurrentY is the top of the text cell; Print moves to the start of the next
// line unless asked to stay on the line; NewPage only when something was
// printed; EndDoc sends what was printed; page numbers count from 1 per run.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <deque>
#include <vector>
#include <QPageSize>

class QPainter;
class QPrinter;

namespace print {

// Installed family for a Windows font name (case and known misspellings
// ignored); a name the table does not know gets kDefaultFontFamily.
QString mapFontFamily(const QString& windowsName);
// The family of every font name the table does not list.
inline constexpr const char* kDefaultFontFamily = "DejaVu Sans";
struct FontMapping {
    const char* windowsName;   // lower case, single spaces
    const char* family;        // installed, metric-compatible
};
// The whole table, for tests and for the font check of the setup.
const std::vector<FontMapping>& fontMappings();

// Draw widths count printer dots, as the old printer did at 600 dots per inch:
// width 6 is 14.4 twips, about 0.25 mm.
inline constexpr double kTwipsPerDot = 1440.0 / 600.0;
// A font at the given point size, scaled so that one pixel is one twip.
QFont twipsFont(const QString& windowsName, double size, bool bold, bool italic, bool underline);

struct TextOp {
    int page;
    double x, y;          // twips, top-left of the text cell
    QString text;
    QString fontName;     // as asked (Windows name)
    double fontSize;
    bool bold, italic, underline;
    QColor color;
};
struct LineOp {
    int page;
    double x1, y1, x2, y2;
    bool box;             // rectangle
    bool filled;
    QColor color;
    int width;
};
struct PictureOp {
    int page;
    QImage image;
    double x, y, w, h;
};

// What one print run drew, page by page. The surface appends the operations
// in page order (pages only grow within a run), so those of one page are found
// by a binary search: drawing a page costs what is on it, not the whole run.
struct Document {
    // Long runs hold hundreds of thousands of texts: a deque grows without
    // moving the ones already printed.
    std::deque<TextOp> texts;
    std::vector<LineOp> lines;
    std::vector<PictureOp> pictures;
    int pages = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString title;        // the run's title (PDF name proposed, job name)
    // Texts of one page, in drawing order.
    std::vector<TextOp> textsOn(int page) const;
    std::vector<LineOp> linesOn(int page) const;
    // All texts of the run joined with spaces per page (for quick checks).
    QString pageText(int page) const;
    bool contains(const QString& text) const;
};

class PrintSurface {
public:
    virtual ~PrintSurface();

    double currentX = 0;
    double currentY = 0;

    void setFont(const QString& name, double size, bool bold = false, bool italic = false, bool underline = false);
    void setFontName(const QString& name);
    void setFontSize(double size);
    void setFontBold(bool b);
    void setFontItalic(bool b);
    void setFontUnderline(bool b);
    QString fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    bool fontBold() const { return bold_; }
    bool fontUnderline() const { return underline_; }
    void setForeColor(const QColor& c) { color_ = c; }
    QColor foreColor() const { return color_; }
    // In printer dots (see kTwipsPerDot).
    void setDrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }
    int drawWidth() const { return drawWidth_; }
    // Title of the next runs (job name, PDF file name proposed).
    void setDocumentTitle(const QString& t) { title_ = t; }
    QString documentTitle() const { return title_; }

    // Prints at the current position; without stayOnLine moves to the start
    // of the next line.
    void print(const QString& text = QString(), bool stayOnLine = false);
    void printAt(double x, double y, const QString& text);
    // Prints so that the text ends at x (right-aligned figures).
    void printRight(double x, double y, const QString& text);
    void line(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2, bool filled = false);
    void paintPicture(const QImage& image, double x, double y, double w = -1, double h = -1);

    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QStringLiteral("A")) const;
    // From the top of the text cell down to the baseline, in the current
    // font: a text whose cell starts at y stands on y + textAscent(), the
    // line every device draws it on.
    double textAscent() const;

    // Starts a new page, only when something was printed in the run.
    void newPage();
    // Ends the run and sends what was printed. False when the printer or file
    // could not take it (lastError() says why, in French).
    bool endDoc();
    QString lastError() const { return lastError_; }
    void clearLastError() { lastError_.clear(); }
    // Abandons the run without sending anything; the device forgets what the
    // printer dialog chose for it (a file), so that a later run does not go
    // there.
    void killDoc();
    int page() const { return page_; }
    bool printedSomething() const { return printed_; }

    void setOrientation(QPageLayout::Orientation o);
    QPageLayout::Orientation orientation() const { return orientation_; }
    // Printable area in twips, from the page layout (paper, margins,
    // orientation) of the surface; the printer's is the chosen printer's.
    virtual double scaleWidth() const;
    virtual double scaleHeight() const;
    // Paper and margins of the recording surface and the preview (A4 unless
    // set); the printer takes them from the chosen printer.
    void setPageLayout(const QPageLayout& layout) { layout_ = layout; }
    virtual QPageLayout pageLayout() const { return layout_; }

    // Device name shown to the user.
    virtual QString deviceName() const = 0;

protected:
    // Called at endDoc with the run's drawing, handed over; false (with lastError_ set)
    // when it could not be sent.
    virtual bool send(Document doc) = 0;
    // Called by killDoc: what the device keeps for the abandoned run only.
    virtual void abandoned() {}
    void ensureStarted();
    // Ends what a finished or abandoned run left: its page, pen position and title.
    void resetRun();

    Document doc_;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10;
    bool bold_ = false, italic_ = false, underline_ = false;
    QColor color_ = Qt::black;
    int drawWidth_ = 1;
    int page_ = 1;
    bool printed_ = false;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QPageLayout layout_ = defaultPageLayout();
    QString title_;
    QString lastError_;
    static QPageLayout defaultPageLayout();
};

// Keeps every finished run for tests to read.
class RecordingSurface : public PrintSurface {
public:
    QString deviceName() const override { return QStringLiteral("Enregistrement"); }
    const std::vector<Document>& documents() const { return docs_; }
    const Document& last() const;
    // The run in progress (not yet ended).
    const Document& current() const { return doc_; }
    void clear() { docs_.clear(); }
protected:
    bool send(Document doc) override;
private:
    std::vector<Document> docs_;
    bool failNext_ = false;
public:
    // Tests: the next run cannot be sent, as a printer that cannot be opened.
    void failNextSend() { failNext_ = true; }
};

// Draws a run's page on a painter whose unit is the twip; the cost is that of
// the page's own operations.
void renderPage(QPainter& p, const Document& doc, int page);

// The system printer or a PDF file (Qt's printer).
class PrinterSurface : public PrintSurface {
public:
    PrinterSurface();
    ~PrinterSurface() override;
    QPrinter& printer() { return *printer_; }
    QString deviceName() const override;
    QPageLayout pageLayout() const override;
    // The file of the last run sent to a PDF file.
    QString lastOutput() const { return lastOutput_; }
protected:
    bool send(Document doc) override;
    void abandoned() override;
private:
    std::unique_ptr<QPrinter> printer_;
    QString lastOutput_;
};

// The printer object the program prints on. Tests install a recording surface.
PrintSurface& Printer();
void setPrinter(std::unique_ptr<PrintSurface> surface);
RecordingSurface* recordingPrinter();   // the installed surface when it records

} // namespace print
