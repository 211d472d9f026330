#pragma once
// The print forms of the multi-depot edition: one engine for the depots'
// forms (head office 49, depot 72, site 45 and the general form). Their
// pages share one shape: a letterhead, the title at the top right, a
// customer block in boxes with three variants (standard, customer order,
// delivery note to the sister firm), a reference block, the ruled frame of
// the lines and of the VAT table, the lines, the totals at fixed heights and
// the conditions of sale. What tells one depot's form from another is a
// DepotPolicy: copies, letterhead, colour, address rule, memo lines, the
// line-based discount, the reference rule, the frame's edge and last head,
// the footer, the bill of exchange and the documents a run passes over.
//
//   class XX_facedt : public printing::DepotForm {
//   public:
//       XX_facedt() : DepotForm(QStringLiteral("XX_facedt"), policy()) {}
//   };
#include "printing/layout_form.h"

#include <QColor>
#include <vector>

namespace printing {

// A line of the conditions-of-sale footer: `label` then, when `key` names a
// setting of the form's group, that setting's text.
struct FooterLine {
    double x, y, size;
    enum Weight { Keep, Plain, Bold } weight = Keep;
    QString label;
    QString key = QString();
};

// Where the rows of the lines stand.
struct DepotLines {
    // The article code (and the memo rows) stand off the frame's left rule
    // at 100 by the inner margin of the other columns (a head 100 twips
    // right of its rule): at the rule itself the code would touch it.
    double referenceX = 200, labelX = 1400;
    double quantityEdge = 6200, priceEdge = 7100, discountEdge = 7900, netEdge = 9100, amountEdge = 10500;
    double breakAfter = 10100;       // a line starting below it goes on a new page
    // The lowest row a line may print on (0: two rows under the first row
    // of a line started at breakAfter); a line that would print lower goes
    // on a new page.
    double lowestRow = 0;
    // Where the designation column ends: labels, second labels, headings
    // and memo rows wrap there.
    double labelRight = 5600;
    double pageNumberX = 10000, pageNumberY = 11600;
    double headingX = 1000;          // the delivery-note headings of an invoice
    double referenceSize = 0;        // the reference's own size (0: the line's)
    bool unitAfterQuantity = false;  // the unit after the quantity, joined by a space
};
// Where the totals stand: the total before tax, the discounts, the VAT table,
// the deposit and the net to pay.
struct DepotTotals {
    double totalY = 10500, totalEdge = 10200;
    QString totalGap = QStringLiteral("    ");   // between the total and its currency
    double vatFrom = 12400, vatLimit = 13540;   // the VAT rows between them
    double rateEdge = 1300, baseEdge = 3000, vatEdge = 4500, withTaxEdge = 6300;
    double secondBaseEdge = -1;      // the base printed twice (x < 0: once)
    bool carriageCode = true;        // "2" before "PORT"
    double depositY = 12600;
    bool depositLabel = true;        // "ACOMPTE" before the deposit
    double netEdge = 10200, netY = 12600;
    bool counterValue = true;        // the net to pay in the other currency
    double carriagePaidX = 600;      // "FRANCO PORT"
    // The kind whose total before tax is bold and net to pay plain.
    std::optional<documents::Kind> boldTotalKind;
};

struct DepotPolicy {
    QString form;                        // the form's name (objectName, settings group)
    QString captionPrefix;               // "49 - ": the firm's name follows
    // Copies of a document in a run.
    enum class Copies {
        CustomerCount,       // clt_exem + 1; a delivery note 2; a re-print 1
        ThreeUnlessReprint,  // 3; a re-print 1
        ByMode,              // a re-print 1; mode "FBL" clt_exem + 1; otherwise 3
        InvoiceByDepot,      // a re-print 1; at depot 72 3; otherwise clt_exem + 1
        NotesOnce,           // a delivery note or a re-print 1; otherwise clt_exem + 1
    } copies = Copies::CustomerCount;
    // The letterhead: the banner over the two sites' addresses, the site-45
    // letterhead (picture, identity and product-range lines), or a picture
    // of the whole page top from the application folder over an unruled page.
    enum class Letterhead { TwoSites, Site45, FullPicture } letterhead = Letterhead::TwoSites;
    DepotLines lines;
    DepotTotals totals;
    QColor colour{0, 0, 128};            // boxes, blocks and conditions of sale
    double titleX = 5900, titleY = 500;
    // With a delivery box, the customer's VAT number stands in it (else in
    // the customer's box, over the customer number).
    bool nicUnderDelivery = true;
    double blockShift = 0;               // the standard customer block moved down
    bool orderHeader = true;             // customer orders get the order header
    bool invoicingAddress = true;        // an invoice with fac_ad1.. shows that address
    bool trimsFourthDeliveryLine = true; // a fourth delivery line of blanks is none
    bool memoLines = true;               // "TXT" lines print their memo
    bool lineDiscountTotal = true;       // the line-based invoice discount (fac_remf)
    bool orderReferences = true;         // customer orders print ref_edt
    bool unpricedReferences = true;      // copies without prices print ref_edt
    double frameRight = 11100;
    QString lastHead = QStringLiteral("T");
    double lastHeadX = 10950;
    double vatCodeX = 11000;
    std::vector<FooterLine> footer;
    // Who writes bills of exchange: invoices only, and
    enum class Bills {
        Always,              // at every depot
        NotAtDepot72,        // never at a workstation of depot 72
        NotAtSite45,         // never at a workstation of site 45
        ByOption,            // unless the re-print asked for none (gl_opt_edt "N")
    } bills = Bills::Always;
    // The run passes over the documents of customers "45..." after its first.
    bool skipsSite45Customers = false;
    // Invoices are read only from the current file and the archive (not
    // searched for by number).
    bool invoiceSourcesOnly = false;
    // Files of further kinds (supplier documents).
    KindTexts moreSources;
    // The one file the form reads, whatever the kind ("" the documents' files).
    QString onlyFile;
    // "&Edition" finding no document: this before the number ("" the frame's).
    QString runUnknownPrefix;
    // Invoices made from delivery notes carry headings naming the notes.
    bool noteHeadings = true;
    // Kinds whose heading lines print as ordinary lines (no delivery notes).
    std::vector<documents::Kind> plainHeadingKinds;
    // Invoices just made from delivery notes print at once, without a preview.
    bool deliveryInvoicesAtOnce = true;
    // Bills of exchange also for the payment codes 60 to 74.
    bool billsFrom60 = true;
    // A band drawn under the totals box, from bandTop to bandBottom (none when bandTop < 0).
    double bandTop = -1, bandBottom = 0;
    // The preview: the order reference row's first word, and whether orders
    // (Kind::CDE) carry the title "COMMANDE N° ".
    QString previewOrderWord = QStringLiteral("COMMANDE ");
    bool previewOrderTitle = false;
};

// The room a row printed under a frame leaves between the top of its
// cells and the frame: its letters, accents included, then stand clear of
// it (at the frame itself they stood 1.5 points under it).
inline constexpr double kRowUnderFrame = 40;

// ---------------------------------------------------------------- rules

// Copies of a document: `extra` is the customer's clt_exem (nullopt: no
// customer). A negative, fractional or huge count is bounded (0 to 99 extra).
int depotCopies(DepotPolicy::Copies rule, documents::Kind kind, const QString& mode, std::optional<double> extra,
                const QString& depot = QString());
// A delivery note made out to the sister firm: its first address line reads
// "TELMOR FRANCE" (letter case and surrounding blanks aside).
bool isSisterFirm(documents::Kind kind, const QString& address1);
// The reference of an order line as printed: at most 10 characters on one
// row; a longer one splits after its last "/" but the final character, or
// after its tenth character.
QStringList splitReference(const QString& reference);
// Whether the run's bills policy lets this workstation write the bill of
// an invoice of `kind`.
bool depotWritesBills(DepotPolicy::Bills rule, documents::Kind kind, const QString& depot, const QString& option);
// The amount in the other currency: a document in euros shows francs
// (× rate), one in francs shows euros (÷ rate); the rate is fac_eur / 100000.
// No rate: nothing.
struct CounterValue {
    vb::Money amount;
    QString suffix;   // " FRF" or " Euros"
};
std::optional<CounterValue> counterValue(const vb::Money& toPay, const QString& currency, double fac_eur);

// The totals of a multi-depot document. The line-based discount is taken
// off the bases of the codes its lines came from.
struct DepotTotalsInput {
    VatBases bases;           // line amounts by VAT code
    VatBases lineDiscounts;   // the line-based discount by VAT code
    double discount = 0, earlyPayment = 0;
    vb::Money carriage, exemptCarriage, deposit;
};
DocumentTotals depotTotals(const DepotTotalsInput& in, std::span<const double> rates);

// ---------------------------------------------------------------- the engine

class DepotForm : public LayoutForm {
    Q_OBJECT
public:
    DepotForm(const QString& name, DepotPolicy policy);
    const DepotPolicy& policy() const { return policy_; }
    // The sister-firm switch: "O" while a delivery note to the sister firm prints.
    QString txttelmor = QStringLiteral("N");

protected:
    void Form_Load() override;
    void PreviewDocument(DocumentContext& doc) override;
    void PrintDocumentCopy(print::PrintSurface& p, DocumentContext& doc) override;
    int copiesOf(const DocumentContext& doc) const override;
    void askRunQuestions() override;
    QString captionFor() const override;
    void printLetterhead(print::PrintSurface& p) override;

    // ---- hooks of a form whose page differs from the depots'
    // The head of every page, ending with the column frame (Y left at 5100).
    virtual void printPageHeader(print::PrintSurface& p, const DocumentContext& doc);
    // The foot of the last page of a copy.
    virtual void printFooter(print::PrintSurface& p);
    // Whether the copy printing shows prices and totals (and writes them back).
    virtual bool pricedCopy() const { return txttelmor == QLatin1String("N"); }
    // Printed in place of the totals of a copy without prices.
    virtual void printUnpricedBlock(print::PrintSurface&) {}

    QString setting(const QString& key) const;
    // The picture of the form's settings `key`, else the file `fallback` of the data folder.
    QImage settingPicture(const char* key, const QString& fallback) const;
    QString representativeName(const QString& code);
    void printColumnFrame(print::PrintSurface& p);
    // The right side of the frame as it is drawn: inside what the printer
    // prints (drawnRight), the side of the cells of its last column.
    double frameSide(const print::PrintSurface& p) const;
    // Whether the page has the ruled frame of the lines and of the VAT table
    // (the full-page letterhead has none).
    bool ruled() const;
    // A figure ending at `edge` in a table of the frame whose rules, its
    // sides included, are `rules`: inside its cell on a ruled page.
    void printFigure(print::PrintSurface& p, std::span<const double> rules, double edge, double y,
                     const QString& text) const;
    // The letterhead of a kind with its logo.
    void printLetterheadOf(print::PrintSurface& p, DepotPolicy::Letterhead kind, const QImage& logo);
    // The page number of the page left and the sheet of the next one.
    void turnPage(print::PrintSurface& p);
    const QImage& banner() const { return banner_; }

private:
    static PrintFormSetup setupOf(const DepotPolicy& policy);
    // Current and archived invoices.
    bool invoiceKind() const {
        return handOff().kind == documents::Kind::FAC || handOff().kind == documents::Kind::FAH;
    }
    void printStandardBlock(print::PrintSurface& p, const DocumentContext& doc);
    void printPictureTop(print::PrintSurface& p, const DocumentContext& doc);
    void printTwoBoxBlock(print::PrintSurface& p, const DocumentContext& doc, bool sisterFirm);
    // The reference rows under the customer block, whose frames end at `framesBottom`.
    void printReferences(print::PrintSurface& p, const DocumentContext& doc, bool paymentLine, bool blankRepresentative,
                         double framesBottom);
    void printLine(print::PrintSurface& p, const DocumentContext& doc, const data::DocumentLine& l);
    // The rows of a text of the designation column started at `left`.
    QStringList columnText(print::PrintSurface& p, const QString& text, double left) const;
    // The reference rows of an article line (none for a "TX" line).
    // The rows of a line's reference in its column, in the surface's line font.
    QStringList referenceRows(print::PrintSurface& p, const data::DocumentLine& l) const;
    // The rows of a line's designation: the label, the second label, and
    // the row the figures of a long label move down to.
    QStringList designationRows(print::PrintSurface& p, const data::DocumentLine& l) const;
    // The rows a line prints, the reference's included.
    int rowsOf(print::PrintSurface& p, const data::DocumentLine& l) const;
    double lowestRow() const;
    void printMemo(print::PrintSurface& p, const DocumentContext& doc, const QString& memo);
    void printTotals(print::PrintSurface& p, DocumentContext& doc);
    // The stages of printTotals: the total and its discount rows, the VAT
    // table with the carriage rows, the net to pay, the totals and the bill
    // written back.
    void printDepotTotalRows(print::PrintSurface& p, const data::DocumentHeader& h, const DocumentTotals& t);
    void printDepotVatRows(print::PrintSurface& p, const data::DocumentHeader& h, const DocumentTotals& t);
    void printDepotNet(print::PrintSurface& p, const data::DocumentHeader& h, const DocumentTotals& t, bool boldTotal);
    void writeDepotTotals(DocumentContext& doc, const DocumentTotals& t);
    void previewHeader(const DocumentContext& doc);
    void newPageIfFull(print::PrintSurface& p, const DocumentContext& doc, double limit);

    DepotPolicy policy_;
    QImage banner_, iso_;
    bool pictureMissingSaid_ = false;
    VatBases lineDiscounts_{};
};

} // namespace printing
