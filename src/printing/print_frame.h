#pragma once
// The frame every document print form is built on. A print form receives the
// print request of its caller, shows the documents
// of the range one by one, prints the whole range as one job with the copies
// of each document, writes the totals back into each header and, for invoices
// paid by bill of exchange, the bill. Each form only says how its page, body
// and preview look and which settings it takes (document files,
// bill policy); the walk over the range, the copies, the printer dialog, the
// error path, the preview canvas and the write-back are the frame's.
//
// A form of the family:
//
//   class XX_facedt : public printing::PrintForm {
//   public:
//       XX_facedt() : PrintForm(QStringLiteral("XX_facedt"), setup()) {}
//   protected:
//       void PreviewDocument(printing::DocumentContext& doc) override;            // draws on Visu
//       void PrintDocumentCopy(print::PrintSurface& p, printing::DocumentContext& doc) override;
//   };
//
// and in its area's registration: ZENDARO_FORM_FACTORY(XX_facedt).
#include "data/documents.h"
#include "data/vatrates.h"
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/print/preview.h"
#include "platform/print/surface.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/layout.h"
#include "platform/vb/money.h"
#include "shell/requests.h"

#include <QImage>
#include <QLabel>
#include <QSize>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace printing {

// ---------------------------------------------------------------- hand-off

// What a print form is opened for: the request its opener handed it, or the
// print globals an opener without one wrote.
using HandOff = shell::PrintRequest;

// A text for each of some document kinds (the file of a kind, its title).
using KindTexts = std::vector<std::pair<documents::Kind, QString>>;

// Where the documents of a kind are read: a file of the data folder, and
// whether the form may write totals and bills into it (archives are read only).
struct DocumentSource {
    QString file;
    bool writable = true;
};
// A form's table of document files by kind; archived invoices ("HIS", "HHI")
// are read from their archive files, read only.
struct SourceTable {
    KindTexts byKind;         // kind → file
    QString otherKinds;       // the file of every kind not named ("" none)
    bool readsArchives = true;
    // Invoices of the source "NON": the files searched in turn for the first
    // number of the range; the first that holds it is read (none: the
    // current invoices).
    QStringList searchedForNumber;
    // The source of a hand-off; nullopt when the form has no file for the kind.
    std::optional<DocumentSource> sourceOf(documents::Kind kind, const QString& src) const;
    // Delivery notes, invoices and quotes (bonliv.mdb, vente.mdb, devis.mdb).
    static SourceTable salesDocuments(bool readsArchives);
};

// ---------------------------------------------------------------- printed figures

// An amount or rate as the masks "######0.00" print it: two decimals (halves
// away from zero), a decimal comma, no thousands separator, a leading minus.
QString figure(const vb::Money& m);
QString figure(double v);
// A unit price: `decimals` decimals, and as many more as the price holds up
// to the four a line keeps ("0,125", "12,50", "1,2345"), so that the printed
// price times the quantity is the amount printed beside it.
QString priceFigure(const vb::Money& m, int decimals = 2);
// The decimals such a price prints with.
int priceDecimals(const vb::Money& m, int decimals = 2);

// ---------------------------------------------------------------- texts of lines

// The rows of a text line: a text without a carriage return is one row; rows
// are separated by carriage return and line feed, and a text ending with a
// line break ends with an empty row.
QStringList memoRows(const QString& memo);

// The rows a text takes in a column `width` twips wide, in the surface's
// current font: broken after the last blank that fits, a word wider than the
// column broken where the column ends. A text that fits (an empty one too)
// is one row, as it stands.
QStringList columnRows(const print::PrintSurface& p, const QString& text, double width);
// The same for each row of a memo (memoRows).
QStringList memoColumnRows(const print::PrintSurface& p, const QString& memo, double width);
// The beginning of a text that fits in `width` twips (the screen previews
// cut their labels at their column).
QString cutToColumn(const print::PrintSurface& p, const QString& text, double width);

// What an office printer prints of an A4 sheet: all but 4.2 mm round it.
// A form's twips start at the corner of that area, as the printer's do: its
// right edge, in the forms' twips.
inline constexpr double kPrintableMargin = 4.2 / 25.4 * 1440;
inline constexpr double kPrintableRight = 11906 - 2 * kPrintableMargin;

// The room kept between a printed text and what ends its place: the next
// column, a rule, the side of its frame.
inline constexpr double kColumnGap = 60;
// The room a row of a table keeps between its letters (descenders
// included) and the rule under it.
inline constexpr double kRowRoom = 30;

// A block of rows printed together (an addressee: name, address rows,
// postcode and town), each row from its own place to the same right edge.
struct BlockRow {
    double x, y;
    QString text;
};
// Prints the rows in the current font, or, when one would pass `right`, all
// of them at the size (by half points, down to `smallest`) at which the
// widest fits; a row that still does not fit stops at the edge. Texts of
// one row printed smaller keep the baseline of the line they stand on; the
// rows of a block keep their places from the top. The font size is left as
// it was.
void printFittedBlock(print::PrintSurface& p, const std::vector<BlockRow>& rows, double right, double smallest = 6);
// Lowers the surface's font size by half points, down to `smallest`, until
// the text fits in `room` twips (the caller puts the size back).
void fitToRoom(print::PrintSurface& p, const QString& text, double room, double smallest = 6);
// A text printed at a size lowered to fit stays on its row: the texts of a
// row stand on one baseline whatever their size. Made before the size is
// lowered, in the row's font; puts the size back when it ends.
class FittedSize {
public:
    explicit FittedSize(print::PrintSurface& p) : p_(p), size_(p.fontSize()), ascent_(p.textAscent()) {}
    ~FittedSize() { p_.setFontSize(size_); }
    FittedSize(const FittedSize&) = delete;
    FittedSize& operator=(const FittedSize&) = delete;
    // The row's size, before any lowering.
    double rowSize() const { return size_; }
    // Where the cell of a text in the font in force starts, for the text to
    // stand on the baseline of the row whose cells start at `y` (y itself
    // at the row's size).
    double top(double y) const { return y + (ascent_ - p_.textAscent()); }
private:
    print::PrintSurface& p_;
    double size_, ascent_;
};
// The smallest size a figure prints at in the narrowest columns (a unit
// price of ten figures in a column of 700 twips), rather than cross a rule.
inline constexpr double kSmallestFigure = 4;
// Prints a figure right-aligned at `edge`, at the size (by half points, down
// to `smallest`) at which it starts no further left than `left` (the rule of
// its cell), on the baseline of row y; the font size is left as it was.
// Gives where it started.
double printRightWithin(print::PrintSurface& p, double edge, double y, const QString& text, double left,
                        double smallest = 6);
// Prints a text whole from (x, y) to `right`: in the current font when it
// fits, else at the size (by half points, down to `smallest`) at which it
// fits on its row (on the row's baseline), else on as many rows as it takes
// at that smallest size, the first from y, each under the one before
// (broken at its blanks, or where a row ends when that takes fewer rows).
// The font size is left as it was. Gives the height the text took.
double printWhole(print::PrintSurface& p, double x, double y, const QString& text, double right, double smallest = 6);

// The right edge of what the printer prints, in the forms' twips: the
// paper's width in the surface's orientation less both margins
// (kPrintableRight is that of a portrait A4 sheet).
double printableRight(const print::PrintSurface& p);

// Prints `text` from x on row y inside the cell between the rules `left`
// and `right`, kColumnGap off each: a text that would cross a rule moves
// inside the cell, and one wider than the cell prints at the size (by half
// points) at which it fits, on the row's baseline. The font size is left as
// it was.
void printInCell(print::PrintSurface& p, double x, double y, const QString& text, double left, double right);
// The same for a text that ends at `edge` (a right-aligned figure).
void printRightInCell(print::PrintSurface& p, double edge, double y, const QString& text, double left, double right);
// The least room a text keeps from a rule beside it where the form puts
// it: its letters then stand clear of the rule.
inline constexpr double kRuleClearance = 50;
// Prints `text` from x on row y inside the cell between the rules `left`
// and `right`, never nearer either than kRuleClearance (printInCell leaves
// a text that keeps a little room where the form put it): a text that would
// come nearer a rule moves the column gap off it, and one wider than the
// cell's room prints at the size (by half points) at which it fits. The
// font size is left as it was.
void printClearInCell(print::PrintSurface& p, double x, double y, const QString& text, double left, double right);
// The same for a text that ends at `edge` (a right-aligned figure).
void printRightClearInCell(print::PrintSurface& p, double edge, double y, const QString& text, double left, double right);
// The least size a heading of a table prints at: smaller, its letters no
// longer read.
inline constexpr double kSmallestHeading = 6;
// The rows a heading takes in `width` twips, in the surface's current font:
// broken at its blanks and after its full stops ("P.U." over "VENTE"), as
// many words to a row as fit, a word wider than the width letter under
// letter; none when a letter is wider.
QStringList headingRows(const print::PrintSurface& p, const QString& text, double width);
// Prints the heading `text` of a column from x on row y, in the cell between
// the rules `left` and `right` and between the rules across `top` and
// `bottom` (the band of the table's heads), never smaller than
// kSmallestHeading:
// - at its size where it keeps the column gap off both rules, placed as
//   printClearInCell places it;
// - else at the largest size, by half points, at which it keeps
//   kRuleClearance off both, on the row's baseline: where the form put it
//   when it keeps that room there, else in the middle of the cell;
// - else on rows (headingRows) at the largest size at which each keeps
//   that room off both rules and they stand clear of the rules across, one
//   under the other in the middle of the cell;
// - else as printClearInCell prints it.
// The font size is left as it was.
void printHeadingInCell(print::PrintSurface& p, double x, double y, const QString& text, double left, double right,
                        double top, double bottom);
// The cell of a table that holds `edge`, given the table's rules in order
// from its left side to its right one: the last rule left of the edge and
// the first one at or right of it.
std::pair<double, double> cellOf(std::span<const double> rules, double edge);
// A figure of such a table that ends at `edge`, kept inside its cell.
void printRightInTable(print::PrintSurface& p, std::span<const double> rules, double edge, double y, const QString& text);

// The rules and frames of the forms stay inside what the printer prints: a
// side placed past the printable right edge (printableRight) is drawn on
// it, its ink (half the pen's width either side) ending there; every other
// side is drawn where the form puts it. The place a side at x is drawn at
// with a pen `penWidth` dots wide, the printable edge being `printable`;
// and on the surface, with its pen.
double drawnRight(double x, int penWidth, double printable = kPrintableRight);
double drawnRight(const print::PrintSurface& p, double x);
// A rule and a box of a form's frame, kept so.
void drawRule(print::PrintSurface& p, double x1, double y1, double x2, double y2);
void drawBox(print::PrintSurface& p, double x1, double y1, double x2, double y2, bool filled = false);

// ---------------------------------------------------------------- VAT

// rate % of base, rounded to the cent halves away from zero, computed exactly.
vb::Money vatOf(const vb::Money& base, double rate);

// The VAT codes a document line may carry: "0" to "5".
constexpr int kVatCodes = 6;
using VatBases = std::array<vb::Money, kVatCodes>;

// What the totals of a document are made of.
struct TotalsInput {
    VatBases bases;                  // sums of the line amounts by VAT code
    double discount = 0;             // invoice discount, percent (fac_rem)
    double surcharge = 0;            // surcharge, percent (fac_maj), after the discount
    double earlyPayment = 0;         // early-payment discount, percent (fac_esc)
    vb::Money carriage;              // fac_port
    bool carriageExempt = false;     // fac_dop "E"
    vb::Money exemptCarriage;        // fac_exo
    vb::Money deposit;               // fac_acpt
};
struct DocumentTotals {
    vb::Money totalBeforeDiscounts;  // sum of the bases as the lines left them
    std::array<double, kVatCodes> rates{};
    VatBases bases;                  // after the discounts and the surcharge
    VatBases vat;                    // rounded to the cent; code "0" is 0
    VatBases withTax;
    vb::Money discountAmount;        // the invoice discount on the whole of the bases
    vb::Money surchargeAmount;       // the surcharge, rounded to the cent
    vb::Money carriageVat;
    vb::Money earlyPaymentAmount;
    vb::Money totalWithTax;          // carriage included, deposit not deducted
    vb::Money toPay;                 // total with tax less the deposit
    vb::Money netBeforeTax() const {
        vb::Money s;
        for (const vb::Money& b : bases) s += b;
        return s;
    }
};
// The totals of a document: `rates` gives the rate of each code from "0" on
// (a code beyond it is taxed at 0). Carriage is taxed at the rate of
// `carriageCode` and counted with it; an exempt document's carriage bears no VAT.
DocumentTotals computeTotals(const TotalsInput& in, std::span<const double> rates, int carriageCode = 2);

// ---------------------------------------------------------------- write-back

// The totals a print form keeps in the document header. The header has VAT
// fields for the codes "1" to "3" only: the VAT of the codes "4" and "5" is
// kept with the code of the same rate (the standard code "2" when none has
// it), so that the header's VAT still adds up to its total.
struct HeaderTotals {
    vb::Money ttc, ht, tv1, tv2, tv3, tvp, mes;
    vb::Money ffa;                   // the surcharge amount (fac_ffa)
    bool keepsSurcharge = false;     // fac_maj is the rate typed on the document: left as it is
    vb::Money par;                   // fac_par (the beverage edition's levy)
    // Further totals of the header some editions keep (fac_acc, fac_tvmaj...).
    std::vector<std::pair<QString, vb::Money>> extra;
    static HeaderTotals of(const DocumentTotals& t);
};

// How a form writes the bill of an invoice paid by bill of exchange.
struct BillPolicy {
    // Payment codes (fac_rglt read as a number) that are paid by bill.
    int firstCode = 4, lastCode = 24;
    // A second range of codes paid by bill (none when secondFirst > secondLast).
    int secondFirst = 1, secondLast = 0;
    bool currencyFromDocument = false;   // trt_mon := fac_sai (else "EUR")
    // Asked before an existing bill is rewritten (false keeps it as it is);
    // none: rewritten without asking.
    std::function<bool(const db::Recordset& bill)> confirmRewrite;
    bool paysByBill(const QString& paymentCode, const vb::Money& toPay) const;
};

enum class BillOutcome {
    None,           // the document gets no bill
    Written,        // created or rewritten
    KeptRemitted,   // remitted and waiting for the accounting (trt_cpt "A"): left as it is
    Declined,       // the user kept the existing bill
    Removed,        // the document is no longer paid by bill: its bill deleted
};
// How a form deals with the bill left of a document printed that is no
// longer paid by bill of exchange (other payment terms, nothing to pay).
struct BillRemoval {
    // Asked before the bill is deleted (false keeps it); none: deleted
    // without asking.
    std::function<bool(const db::Recordset& bill)> confirm;
    // The question of the forms that ask: the bill was made for terms the
    // invoice no longer has, or by hand on the bill entry screen.
    static const BillRemoval& asking();
};

struct WriteBack {
    bool totalsWritten = false;
    BillOutcome bill = BillOutcome::None;
};

// Writes the totals into the header of `number` when they differ from those
// stored, and the bill when `bill` is given, in one transaction: both or
// neither. The header and customer are read again inside it. The bill
// written is due to print and to post again (trt_edit and trt_cpt "N"); a
// remitted one is not touched.
// `removal` without `bill`: the document is not paid by bill, and a bill of
// its number is deleted, unless it is remitted or the user keeps it.
WriteBack writeBack(db::DatabasePtr file, const QString& number, const HeaderTotals& totals,
                    const db::Recordset* customer, const BillPolicy* bill, const BillRemoval* removal = nullptr);

// ---------------------------------------------------------------- range walk

// The documents of a file in number order, read through the key.
class DocumentRange {
public:
    // `customer` not empty: the documents of that customer only.
    explicit DocumentRange(db::DatabasePtr file, QString customer = QString())
        : file_(std::move(file)), customer_(std::move(customer)) {}
    // The first document at or after `start` (text order of the six-digit numbers).
    std::optional<QString> firstFrom(const QString& start) const;
    // The first document at or after `start` that is not above `last` (as
    // numbers; an empty `last` bounds nothing): a number asked for that is
    // gone (archived, deleted) is never replaced by a document past the range.
    std::optional<QString> firstWithin(const QString& start, const QString& last) const;
    // The document after `number`, while its number is not above `last` (as numbers).
    std::optional<QString> nextAfter(const QString& number, const QString& last) const;
private:
    db::DatabasePtr file_;
    QString customer_;
};

// ---------------------------------------------------------------- the form

// The document being shown or printed.
struct DocumentContext {
    QString number;
    data::DocumentHeader header; // its header
    db::RecordsetPtr customer;   // its customer (strclient); may be at its end
    bool hasCustomer() const { return customer && !customer->eof(); }
    QString customerText(const char* field) const { return hasCustomer() ? customer->text(field) : QString(); }
};

// The screen pages of a preview that shows a long document one page at a
// time: `rows` lines a page, from the line `from`.
struct ScreenPages {
    size_t rows;
    size_t from = 0, total = 0;
    void reset(size_t lines) {
        from = 0;
        total = lines;
    }
    // Moves to the next screen page; false when the document has no more.
    bool next() {
        if (from + rows >= total) return false;
        from += rows;
        return true;
    }
    size_t end() const { return std::min(total, from + rows); }
};

// Twips per screen pixel of the print forms' windows and previews.
inline constexpr int kPreviewTwipsPerPixel = 15;
// The width of the previews whose lines end with their VAT code at 8700.
inline constexpr int kPreviewWidthTwips = 9000;

struct PrintFormSetup {
    QString caption;
    SourceTable sources;
    QString letterhead;          // picture file appended to the data folder ("" none)
    // "Numéro facture : " + number + " inconnu" when the range holds no document.
    QString unknownPrefix = QStringLiteral("Numéro facture : ");
    // The same at the opening, when it reads otherwise ("" the same).
    QString openingUnknownPrefix;
    QString unknownSuffix = QStringLiteral(" inconnu");
    QString rerunText = QStringLiteral("Lancer une réédition de factures");
    QString jobTitle = QStringLiteral("Documents");
    // The window's client area; the preview fills it. Wide enough for the
    // VAT code that ends the preview's lines at 8700.
    int widthTwips = kPreviewWidthTwips, heightTwips = 7380;
    // The window's picture under the preview: a file appended to the data
    // folder, shown at its own size ("" none).
    QString background;
    // Without that file, a card of this size (pixels) with the firm's name,
    // street and postcode-and-town lines, black on white (empty: none).
    QSize companyBackground;
    bool hidesReprintDialog = true;   // the re-print dialog hidden at loading
    // A re-print whose dialog answered "Non" to the bills writes none; every
    // other printing (the list's, a search's) writes or refreshes the bill.
    bool honoursBillOption = false;
    // The range keeps the documents of the customer the hand-off names.
    bool filtersCustomer = false;
    // Invoices made from delivery notes (Kind::FBL) print as invoices.
    bool printsDeliveryInvoices = false;
    // The folder of the databases, as stored ("c:\\...\\"); "" the data folder.
    QString folder;
    // A kind printed at once at loading, without preview.
    std::optional<documents::Kind> printsAtLoad;
};

class PrintForm : public ui::Form {
    Q_OBJECT
public:
    PrintForm(const QString& name, PrintFormSetup setup);
    ~PrintForm() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void CmdFin_Click();
    void Cmdsuite_Click();
    virtual void Cmdedt_Click();

    ui::Frame* FrmVisu = nullptr;         // "Choix Visu/edition"
    ui::CommandButton* CmdFin = nullptr;  // "&Fin"
    ui::CommandButton* Cmdsuite = nullptr;// "&Page Suivante"
    ui::CommandButton* Cmdedt = nullptr;  // "&Edition"
    print::PreviewCanvas* Visu = nullptr; // the preview, drawn on the form
    QLabel* Image1 = nullptr;             // the letterhead picture (hidden)

    // The document shown ("" none).
    QString shownNumber() const { return shown_; }
    bool running() const { return running_; }
    const QImage& letterhead() const { return letterhead_; }
    // Letterhead switch of the run: "O" printed, "N" not.
    QString x_preimp = QStringLiteral("N");

protected:
    // ---- what each form says
    // Draws the document on Visu (the canvas is cleared by the form's header).
    virtual void PreviewDocument(DocumentContext& doc) = 0;
    // Prints one copy of the document; starts its own sheet (startSheet).
    virtual void PrintDocumentCopy(print::PrintSurface& p, DocumentContext& doc) = 0;
    // Copies of a document: the customer's clt_exem plus one (an empty or
    // negative count is none extra).
    virtual int copiesOf(const DocumentContext& doc) const;
    // Asked once per run after the printer dialog: the letterhead question.
    virtual void askRunQuestions();
    // Asked once per run before the printer dialog; false: nothing is printed.
    virtual bool askBeforeDialog() { return true; }
    // The caption once the first document is found.
    virtual QString captionFor() const { return setup_.caption; }
    // "&Page Suivante": shows the next screen page of the document shown
    // when it has one (true), before the next document is shown.
    virtual bool nextPreviewScreen() { return false; }

    // ---- services of the frame
    const PrintFormSetup& setup() const { return setup_; }
    // A database file of the form's folder.
    QString databaseFile(const QString& name) const;
    // A run in progress: closing and the buttons wait for its end.
    void setRunning(bool r) { running_ = r; }
    const HandOff& handOff() const { return handOff_; }
    const DocumentSource& source() const { return source_; }
    // Whether the hand-off was for invoices made from delivery notes.
    bool deliveryInvoicing() const { return deliveryInvoicing_; }
    // The range of the run (the hand-off's customer filter applied).
    DocumentRange range() const;
    // Opens the header and customer of a document.
    DocumentContext openDocument(const QString& number);
    // The lines of a document other than "000", in line order.
    std::vector<data::DocumentLine> linesOf(const QString& number);
    // A new sheet for a copy: only when something is printed in the run.
    static void startSheet(print::PrintSurface& p);
    // The VAT rates of the codes "0" to "5" for the document: the rates its
    // lines were priced with (data::VatRates, read afresh from zendaro.mdb).
    std::array<double, kVatCodes> printedVatRates(const DocumentContext& doc) const;
    // Whether the run may write bills: not on a re-print whose dialog asked
    // for none (forms that honour the dialog's choice).
    bool billsAllowed() const;
    // The payment term of a code (strparrgt), nullopt when the table has none.
    std::optional<QString> paymentTermLabel(const QString& code);
    // Writes the totals (and the bill) of the document printed, unless its
    // source is read only.
    WriteBack writeTotals(DocumentContext& doc, const DocumentTotals& t, const BillPolicy* bill);
    WriteBack writeTotals(DocumentContext& doc, const HeaderTotals& t, const BillPolicy* bill,
                          const BillRemoval* removal = nullptr);

    db::DatabasePtr Db1;   // zendaro.mdb
    db::DatabasePtr Db2;   // the document file
    db::DatabasePtr Db3;   // materiel.mdb (none when the file is missing)

    // A layout table's place over the preview, in twips from its top left
    // corner at the preview's scale: the window's own frames and options,
    // in a table built on Visu.
    static ui::layout::Place overPreview(int left, int top, int width, int height);

private:
    void buildWindow();
    void showBackground();
    void showDocument(const QString& number);
    void printCopies(print::PrintSurface& p, const QString& number);
    PrintFormSetup setup_;
    HandOff handOff_;
    DocumentSource source_;
    QImage letterhead_;
    QString shown_;
    bool running_ = false;
    bool loaded_ = false;
    bool deliveryInvoicing_ = false;
};

} // namespace printing
