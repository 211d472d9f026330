#pragma once
// Print forms drawn from a layout table. The page of a document of this
// family is always the same shape: a template of boxes, rules and headings,
// the customer block, the title, the lines in columns, the foot with the VAT
// breakdown and the net to pay. What differs from one form to the next is
// data (where the frame ends, what a column is headed, which texts stand in
// the foot) and lives in the form's PageLayout; the few things a table cannot
// say (a letterhead, equipment under a line) are hooks.
//
//   class XX_facedt : public printing::LayoutForm {
//   public:
//       XX_facedt() : LayoutForm(QStringLiteral("XX_facedt"), setup(), layout()) {}
//   };
#include "printing/print_frame.h"

#include <QColor>
#include <QHash>
#include <vector>

namespace printing {

// A box or a rule of the page template, in twips; drawn in its own colour
// when it has one, else in the template's.
struct TemplateShape {
    enum Kind { Box, Rule } kind;
    double x1, y1, x2, y2;
    QColor colour = QColor();
};
// A text at a place, in a size (points); size 0 keeps the current size.
// A text of the firm (letterhead, legal lines) may be given whole by the
// form's group of the settings file under `key`, or else by the company row
// (`companyRow`: kCompanyName, or the rank of a row of its footer) after the
// label `text`; a firm's text the folder does not hold prints nothing.
struct PlacedText {
    static constexpr int kNoCompanyRow = -2, kCompanyName = -1;
    QString text;
    double x, y;
    double size = 0;
    QString key = QString();
    int companyRow = kNoCompanyRow;
    QString font = QString();        // a font of its own ("" the current one)
};

// A figure of an article line, right-aligned at its edge and printed only
// when it is not 0.
struct LineFigure {
    enum Field { Quantity, GrossPrice, LineDiscount, NetPrice, Amount, Players, LinesPerPlayer };
    Field field;
    double edge;
    int decimals = 2;
    // Quantity: the unit runs on after the figure, joined by this ("" none).
    QString unitSeparator = QString();
    // Amount: the document's currency after the figure, joined by this.
    QString currencySeparator = QString();
    double size = 0;                 // a size of its own (0: the line's)
};

// Where the texts of the page top stand (customer block, title, reference,
// customer number, VAT numbers); x < 0 leaves a text out.
struct PageTop {
    double customerX = 6500, customerY = 2800, customerStep = 300, townOffset = 1000;
    double customerSize = 12;
    bool invoicingAddress = false;   // fac_ad1.. rather than the customer's own address
    double titleX = 700, titleY = 4800, titleSize = 11;
    bool titleUnderlined = true;
    double detailsSize = 9;
    double referenceX = 700, referenceY = 5100;
    QString referenceLabel = QStringLiteral("REFERENCE : ");
    bool referenceAlways = false;    // the label alone when nothing follows it
    double customerNumberX = 700, customerNumberY = 5400;
    QString customerNumberLabel = QStringLiteral("CLIENT N° ");
    double nicX = 6500, nicY = 5100;
    QString nicLabel = QStringLiteral("Client/N° Intracommunautaire :  ");
    bool nicOnlyWhenKnown = false;   // no line for a customer without a number
};

struct PageLayout {
    // ---- template (drawn in templateColour, bold)
    QString font = QStringLiteral("baskerville old face");
    QColor templateColour{128, 0, 128};
    int penWidth = 6;
    std::vector<TemplateShape> shapes;
    std::vector<PlacedText> headings;
    // The firm's letterhead: a picture (file of the data folder, painted at
    // its own size on every sheet) and lines of text in the template colour.
    QString picture;
    double pictureX = 0, pictureY = 0;
    std::vector<PlacedText> letterhead;
    bool letterheadBold = true;      // false: the lines keep the weight in force
    // Where the firm's name and its address, SIRET and VAT rows (the company
    // row) stand on a page the data folder gives no letterhead of its own
    // (no picture, no settings group): a head free of other texts. x < 0:
    // the form's own letterhead stands for it. `senderNamed`: the letterhead
    // already prints the firm's name, the rows alone follow.
    double senderX = -1, senderY = 300, senderNameSize = 10, senderRowSize = 8;
    bool senderNamed = false;
    // Printed in black at the foot of every sheet (legal and bank lines), and
    // a picture painted there at its own size.
    std::vector<PlacedText> pageFoot;
    QString footPicture;
    double footPictureX = 0, footPictureY = 0;

    // ---- header data (black)
    PageTop top;
    // Titles by document kind; a kind not named prints no title.
    KindTexts titles;
    // Printed at (exemptX, exemptY) on a document exempt from VAT.
    QString exemptText;
    double exemptX = 6500, exemptY = 4800, exemptSize = 0;
    double pageNumberX = 10000, pageNumberY = 15300;

    // ---- lines
    double bodySize = 10;
    bool linesBold = true;
    // The unit printed after the quantity, joined by this ("" no unit).
    QString unitSeparator;
    double firstRow = 6200, pageLimit = 11600, rowStep = 200;
    double memoPageLimit = 0;        // the rows of a memo turn the page below it (0: pageLimit)
    double labelX = 200, noteX = 1000, vatCodeX = 11150;
    // Where the designation column ends: its labels, second labels and memo
    // rows wrap there (0: at the first column rule of the line table right
    // of labelX, else at the VAT code).
    double labelRight = 0;
    // The lowest row a line may print on (0: two rows under pageLimit, as a
    // line with a second label started at the limit): a line that would
    // print a row lower starts a new page.
    double lowestRow = 0;
    double quantityEdge = 7900, priceEdge = 9100, amountEdge = 10500;
    // The figures of an article line; none given: quantity (with the unit
    // when unitSeparator says so), net price and amount at the edges above.
    std::vector<LineFigure> figures;
    // The VAT codes the totals count: "0" to "3", or "0" to "5".
    int vatCodes = 4;
    bool notesSeparator = true;      // a row naming the delivery note of the lines after it
    bool textLines = true;           // "TXT" lines print their memo (else as article lines)

    // ---- foot
    double totalRow = 12000, footLabelX = 1500, footRateEdge = 4500;
    double footSize = 0;             // the size of the totals (0: the lines')
    bool footBold = true;
    QString totalLabel = QStringLiteral("TOTAL HORS TAXES :");
    double totalEdge = 0;            // 0: the amount column's edge
    // The rule the total stands right of: a long total moves right rather
    // than cross it.
    double totalLeft = 9500;
    bool totalCurrency = false;      // the currency after the total
    // How the discount rows read: the rate alone, the rate then the amount
    // on the right ("REMISE SUR FACTURE :10,00 %   -10,00 EUR"), or the rate
    // and the signed amount in the total's column.
    enum class DiscountRows { Rate, RateThenAmount, SignedAmount } discountRows = DiscountRows::Rate;
    QString discountLabel = QStringLiteral("REMISE SUR FACTURE :");
    // The surcharge of the document (fac_maj, percent) raises the bases after
    // the discount; its row follows the discount's.
    bool appliesSurcharge = false;
    QString surchargeLabel = QStringLiteral("Majoration :");
    QString earlyPaymentLabel = QStringLiteral("ESCOMPTE SUR FACTURE :");
    // The carriage rows' own step (0: the VAT rows'), and the carriage-paid
    // row's (0: the carriage rows').
    double carriageRowStep = 0, carriagePaidStep = 0;
    double vatRowsFrom = 13400, vatRowStep = 0, codeX = 250, carriageLabelX = 600, carriagePaidX = 500;
    double rateEdge = 1300, baseEdge = 3000, vatEdge = 4500, withTaxEdge = 6300;
    // The last row the VAT table may take: more rows than fit are drawn closer.
    double vatRowsLimit = 0;
    QString carriagePaidText = QStringLiteral("FRANCO PORT");
    double depositX = 7000, depositY = 13600, depositEdge = 8700;
    double netEdge = 10300, netY = 13800, netSize = 11;
    // The rule the net to pay stands right of: a long amount moves right
    // rather than cross it.
    double netLeft = 9300;
    bool netInPageFont = false;      // the net to pay keeps the page's font
    QString netFont;                 // a font of its own ("" the layout's)
    bool netBold = true;
    bool netGrouped = false;         // "## ##0.00": a space before the hundreds
    QString netWord = QStringLiteral("  Euros");
    bool netCurrency = false;        // the document's currency after netWord
    bool showsEquivalent = true;     // the amount in euros of another currency
    double equivalentX = 8800, equivalentY = 14200, equivalentSize = 8, equivalentEdge = 0;
    double termsX = 250, termsY = 14600, termsSize = 9;
    bool termsBold = true;
    QString termsPrefix = QStringLiteral("Mode de règlement :  ");
    QString termsDue = QStringLiteral(" -- Echéance le ");
    // Further texts of an invoice's foot, printed after the payment terms.
    std::vector<PlacedText> invoiceFoot;
    // Texts of the foot of every document, whatever its kind.
    std::vector<PlacedText> documentFoot;

    // ---- screen preview (Courier New)
    double previewTop = 0;           // the heading's row; the rest follows it
    double previewTitleX = 5000, previewBlockX = 5000, previewTownX = 6000;
    double previewCodeX = 8700, previewCurrencyX = 8100;
    double previewQuantityEdge = 6300, previewPriceEdge = 7200, previewAmountEdge = 8000;
    double previewTotalsY = 6400, previewPageLimit = 6000;
    int previewQuantityDecimals = 2;
    // Titles of the preview by kind (none given: the printed ones).
    KindTexts previewTitles;
    // The currency after "LES PRIX SONT EXPRIMES EN " as a word ("EUROS")
    // rather than its code.
    bool previewCurrencyWords = false;
    // The surcharge rate (fac_maj) has its row between the discount and the
    // early-payment rows of the preview's totals.
    bool previewSurcharge = false;
    // The label of the reference row (the date follows when it is one).
    QString previewReferenceLabel = QStringLiteral("REFERENCE  ");
    bool previewCurrencyLine = true;   // "LES PRIX SONT EXPRIMES EN ..." beside it
    // The VAT codes the preview's net total counts ("0" up to this, 0: vatCodes).
    int previewVatCodes = 0;
    // The rows show the article alone, both labels, the packages (count and
    // kind) and the unit after the quantity in three decimals; the header
    // the invoicing address and the exemption notice under the name.
    bool previewPackages = false;

    // ---- the company named "PIRO": caption "Edition PIRO", quotes titled
    // "DEVIS N° " on paper.
    bool piroCompany = false;

    QString titleOf(documents::Kind kind) const;
};

// The frames of a page: the customer's box, the line table with its column
// rules at `columns`, the VAT table down to `vatBottom` with its own rules,
// and the strip under it down to 14900 (none when `strip` is false).
std::vector<TemplateShape> tableShapes(double rightEdge, const std::vector<double>& columns, double vatBottom = 14500,
                                       bool strip = true);
// The page template shared by the forms of the family: its right-hand side
// ends at `rightEdge` and the VAT-code column is headed `vatHeading`.
std::vector<TemplateShape> familyShapes(double rightEdge);
std::vector<PlacedText> familyHeadings(const QString& vatHeading);
// The net to pay in the mask "## ##0.00": 1234.5 → "1 234,50", 123.45 →
// " 123,45", 1234567.8 → "1234 567,80".
QString groupedFigure(const vb::Money& m);
// Titles of invoices, delivery notes and proformas.
KindTexts familyTitles();
// The template of the forms with black frames and navy rules (its quantity
// column starts at 7300) and VAT heads at 13100.
std::vector<TemplateShape> navyShapes();
std::vector<PlacedText> navyHeadings();

class LayoutForm : public PrintForm {
    Q_OBJECT
public:
    LayoutForm(const QString& name, PrintFormSetup setup, PageLayout layout);

    const PageLayout& layout() const { return layout_; }

    // Form state shared by the page header, the body and the preview.
    double Y = 0;
    int xpage = 0;
    VatBases xht{};   // VAT bases of the codes "0" to "5"
    double advance = 0;   // the distance between the rows of the line printed
    QString xmon;     // the currency of the document printed

    // The title printed on paper for a kind ("" none).
    QString printedTitle(documents::Kind kind) const;

protected:
    void PreviewDocument(DocumentContext& doc) override;
    void PrintDocumentCopy(print::PrintSurface& p, DocumentContext& doc) override;
    QString captionFor() const override;
    void askRunQuestions() override;
    void Form_Load() override;

    // ---- hooks
    // Drawn on every sheet before the template (a letterhead picture).
    virtual void printLetterhead(print::PrintSurface&) {}
    // Called after each line with the line printed (equipment rows).
    virtual void afterLine(print::PrintSurface&, const data::DocumentLine&) {}
    // Called before the first line of every copy and preview.
    virtual void startLines() {}
    // Sets the style of a line and gives the distance from the row before.
    virtual double lineStyle(print::PrintSurface& p, const data::DocumentLine& l);
    // Prints an article line from Y on (Y left on its last row) and adds
    // its amount to its VAT base.
    virtual void PrintArticleLine(print::PrintSurface& p, const data::DocumentLine& l);
    // Lowers the size of a unit price of more decimals (`text`) between the
    // rules `left` and `right` until it ends
    // on its column's edge or has its comma where the column's two-decimal
    // prices have theirs (`twoDecimals`), the figures' gap off both rules.
    static void keepPriceColumn(print::PrintSurface& p, double edge, const QString& text, const QString& twoDecimals,
                                double left, double right);
    // The rows an article line prints, in the style lineStyle set.
    virtual int articleRows(print::PrintSurface& p, const data::DocumentLine& l);
    // The rows printed after a line by afterLine.
    virtual int rowsAfter(print::PrintSurface&, const data::DocumentLine&) { return 0; }
    // The texts of the page top under the letterhead and template: the
    // customer block, the title, the reference, the customer number, the
    // VAT numbers and the exemption notice.
    virtual void PrintPageTop(print::PrintSurface& p, const DocumentContext& doc);
    // Printed after the VAT rows, before the deposit and the net to pay.
    virtual void afterVatRows(print::PrintSurface&, const DocumentContext&, const DocumentTotals&) {}
    // Printed last, after the payment terms and the foot texts.
    virtual void afterFoot(print::PrintSurface&, const DocumentContext&, const DocumentTotals&) {}
    // The totals written into the header.
    virtual HeaderTotals headerTotals(const DocumentTotals& t) const { return HeaderTotals::of(t); }
    // The bill written for an invoice paid by bill of exchange.
    virtual const BillPolicy& billPolicy() const;
    bool isPiro() const;
    // Whether the data folder gives the form its letterhead: its picture or
    // its group of the settings file (pre-printed paper, a firm's texts).
    virtual bool hasOwnLetterhead() const;
    // The firm's name and rows at the layout's sender place, on a page the
    // folder gives no letterhead.
    void printSender(print::PrintSurface& p);

    void PrintPageHeader(print::PrintSurface& p, const DocumentContext& doc);
    // Prints the customer's name and address block of the page top.
    void PrintCustomerBlock(print::PrintSurface& p, const DocumentContext& doc);
    // Adds a line's amount to the base of its VAT code ("TX" lines excepted).
    void countLine(const data::DocumentLine& l);
    // A firm's text of the layout ("" when the folder has none).
    QString firmText(const PlacedText& t) const;
    // The form's group of the settings file, and the company row's name and
    // footer lines, as read at loading.
    const QHash<QString, QString>& formSettings() const { return settings_; }
    const QString& companyName() const { return companyName_; }
    const QStringList& companyLines() const { return companyLines_; }
    void printTexts(print::PrintSurface& p, const std::vector<PlacedText>& texts);
    // The headings of the template, each clear of the rules of its column.
    void printHeadings(print::PrintSurface& p);
    // The firm as its company row gives it (name in bold, then its address,
    // SIRET and VAT rows) from (x, y) down: the letterhead of a data folder
    // that holds no picture or settings of its own.
    void printCompanyIdentity(print::PrintSurface& p, double x, double y, double nameSize = 12, double rowSize = 8,
                              bool withName = true);
    // The user is told once a run that the letterhead picture `file` is
    // missing and the firm's rows stand in its place.
    void tellMissingLetterhead(const QString& file);
    void PrintDocumentLines(print::PrintSurface& p, DocumentContext& doc);
    void PrintTextLine(print::PrintSurface& p, const DocumentContext& doc, const data::DocumentLine& l);
    // Prints a figure of an article line on row Y, in the size in force,
    // after the text that ends at `lastRight` (-1 none), and leaves there
    // where the figure and the text after it end.
    void printArticleFigure(print::PrintSurface& p, const LineFigure& f, const vb::Money& value,
                            const data::DocumentLine& l, double& lastRight);
    // The designation column: its left edge and its room, in twips.
    double labelWidth(double left) const;
    // The rows of a text in the designation column from `left`.
    QStringList labelRows(print::PrintSurface& p, const QString& text, double left) const;
    // The label and second label of a line in the designation column.
    QStringList designation(print::PrintSurface& p, const data::DocumentLine& l, double left) const;
    double lowestRow() const;
    // The right edge of the page's frames as they are drawn, inside what
    // the printer prints (drawnRight; the printable width itself on paper
    // without frames).
    double frameRight() const;
    // The nearest rule or frame side left (or right) of x on row y: the
    // sides of a figure's cell (none left: below kNoRule; none right: the
    // frames' edge).
    static constexpr double kNoRule = -1e9;
    double cellLeft(double x, double y) const;
    double cellRight(double x, double y) const;
    // The nearest rule or frame side across above (or below) y at x: the
    // top and foot of a text's cell (none: below kNoRule, or above -kNoRule).
    double cellTop(double x, double y) const;
    double cellBottom(double x, double y) const;
    // The column rule of the line table nearest left (or right) of x (-1 none).
    double ruleBeside(double x, bool left) const;
    void PrintTotals(print::PrintSurface& p, DocumentContext& doc);
    // The bill step of an invoice printed: the bill written when it is paid
    // by bill, else a bill left of it removed on the user's word, asked once
    // for the copies of a document.
    WriteBack writeInvoiceTotals(DocumentContext& doc, const HeaderTotals& t, const BillPolicy* bill, bool writesBills);
    QString billedDocument_;   // the document whose bill this run has dealt with
    void PreviewHeader(const DocumentContext& doc);

private:
    PageLayout layout_;
    QHash<QString, QString> settings_;   // the form's group of the settings file
    QString companyName_;
    QStringList companyLines_;
    QImage picture_, footPicture_;
    bool counterValueSaid_ = false;   // the missing counter-value told this run
    bool letterheadSaid_ = false;     // the missing letterhead told this run

    // The stages of PrintTotals: the total and its discount rows, the VAT
    // table with the carriage rows, the net to pay (and its euro
    // counter-value), the terms of payment of an invoice.
    void printTotalRows(print::PrintSurface& p, const DocumentTotals& t, double discount, double surcharge,
                        double earlyPayment);
    void printVatRows(print::PrintSurface& p, const DocumentContext& doc, const TotalsInput& in,
                      const DocumentTotals& t);
    // The lowest top a row of the VAT table may take in the size in force:
    // the layout's limit, and inside the frame of the table the row room
    // above its foot (infinite on paper that sets neither).
    double lastVatRow(const print::PrintSurface& p) const;
    void printNetToPay(print::PrintSurface& p, const DocumentContext& doc, const DocumentTotals& t, double rate);
    void printPaymentTerms(print::PrintSurface& p, const QString& payment, const QString& due);
};

} // namespace printing
