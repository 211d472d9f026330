#pragma once
// The excise print forms of the beverage edition: invoices and credit notes,
// delivery notes, orders, proformas and deposit notes in landscape with their
// alcohol, beer-excise, CNAM-levy and packaging columns and the boxes of the
// simplified accompanying document, and the deposit-return notes in portrait.
// One engine; the members differ by their ExciseOptions:
//
//   GV_facedt            a range of documents from the data folder
//   GV_facedt_une        one document, then the deposit-return question
//   GV_local_facedt_une  the same on the workstation's local copies, the beer
//                        excise charged whatever the article's family
//
// The rules and dated tables are in excise_rules.h; the frame
// (print_frame.h) keeps the hand-off, the range, the preview canvas, the
// copies and the write-back.
#include "printing/excise/excise_rules.h"
#include "printing/layout_form.h"

namespace printing {

struct ExciseOptions {
    // What "&Edition" prints: the whole range, or the first document of the
    // range followed, for a deposit customer, by the deposit-return question.
    enum class Scope { Range, One } scope = Scope::Range;
    // The question before printing, followed by the printer's name.
    QString printerQuestion = QStringLiteral("Edition de la facture sur l'imprimante ? ");
    // The discount amount reads "10,00-" rather than "-10,00".
    bool discountSignAfter = false;
    // The VAT row of code "0" shows its beer excise even when it is 0.
    bool codeZeroDutyAlways = false;
    // Only the excise families bear the beer excise.
    bool familyTest = true;
};

class ExciseForm : public LayoutForm {
    Q_OBJECT
public:
    ExciseForm(const QString& name, ExciseOptions options, PrintFormSetup setup);

    const ExciseOptions& options() const { return options_; }
    void Cmdedt_Click() override;

    // Hidden boxes holding what the procedures pass on: the document and the
    // customer printed, the customer's deposit flag, "F" (invoice) or "A"
    // (credit note).
    ui::TextBox* Txtno = nullptr;
    ui::TextBox* Txtclt = nullptr;
    ui::TextBox* txtcsg = nullptr;
    ui::TextBox* xtypaf = nullptr;

    // The settings of the edition (group "GV_facedt" of the settings file):
    // the firm's excise number and the letterhead of the deposit-return notes.
    QString exciseNumber() const;
    QStringList noteLetterhead() const;

    static PrintFormSetup dataFolderSetup(bool searchesOlderArchive);
    static PageLayout previewLayout();

protected:
    void Form_Load() override;
    void PreviewDocument(DocumentContext& doc) override;
    void PrintDocumentCopy(print::PrintSurface& p, DocumentContext& doc) override;

private:
    void PrintPageHeader(print::PrintSurface& p, const DocumentContext& doc, const excise::ExciseSums& s);
    // The stages of PrintPageHeader: the foot of the page before (what it
    // carries forward, its number), the addressee's block, the row of the
    // customer number, the title, the reference and the VAT number, the
    // frames of the page with the column heads.
    void printCarriedForward(print::PrintSurface& p, const excise::ExciseSums& s);
    void printAddressee(print::PrintSurface& p, const data::DocumentHeader& h, bool accompanying);
    void printTitleRow(print::PrintSurface& p, const DocumentContext& doc);
    void printReferenceAndNic(print::PrintSurface& p, const DocumentContext& doc);
    void printPageFrame(print::PrintSurface& p);
    void PrintTotalsFrame(print::PrintSurface& p, const DocumentContext& doc);
    void PrintArticleLine(print::PrintSurface& p, const DocumentContext& doc, const data::DocumentLine& l,
                          excise::ExciseSums& s);
    void PrintMemo(print::PrintSurface& p, const DocumentContext& doc, const QString& memo,
                   const excise::ExciseSums& s);
    // A label on its rows of the designation column, from Y (Y left on its last row).
    void printLabel(print::PrintSurface& p, const QString& label);
    // The rows of a line's article code (with its discount) in the article column.
    static QStringList codeRows(print::PrintSurface& p, const data::DocumentLine& l);
    void PrintDocumentTotals(print::PrintSurface& p, DocumentContext& doc, const excise::ExciseSums& s);
    // The stages of PrintDocumentTotals: the totals row with the discounts,
    // the VAT summary with the charges, the foot (net to pay, stubs,
    // transport block), the totals written back into the header.
    void printExciseTotalRows(print::PrintSurface& p, const DocumentContext& doc, const excise::ExciseTotals& t,
                              const excise::ExciseSums& s, bool deliveryNote);
    void printExciseVatRows(print::PrintSurface& p, const data::DocumentHeader& h, const excise::ExciseTotals& t,
                            const excise::ExciseSums& s);
    void printExciseFoot(print::PrintSurface& p, const data::DocumentHeader& h, const excise::ExciseTotals& t,
                         const excise::ExciseSums& s, documents::Kind kind);
    void writeExciseTotals(DocumentContext& doc, const excise::ExciseTotals& t, const excise::ExciseSums& s,
                           documents::Kind kind);
    void PrintDepositReturnNotes(print::PrintSurface& p);

    bool fileHasLines() const;
    // The printer questions; false: nothing is to be printed.
    bool confirmPrinterForRange();
    bool confirmPrinter(const QString& question, const QString& second);
    // Prints the documents in landscape; false when the run failed.
    bool printDocuments(const std::vector<QString>& numbers);
    // Prints the deposit-return notes in portrait; false when the run failed.
    bool printNotes(bool withDialog);
    void depositReturnQuestion();

    ExciseOptions options_;
    QHash<QString, QString> edition_;   // the edition's settings
    QString first_;                     // the first document of the run
};

// The three members of the family.
class GV_facedt : public ExciseForm {
    Q_OBJECT
public:
    GV_facedt();
};
class GV_facedt_une : public ExciseForm {
    Q_OBJECT
public:
    GV_facedt_une();
    static ExciseOptions oneDocument();
};
class GV_local_facedt_une : public ExciseForm {
    Q_OBJECT
public:
    GV_local_facedt_une();
};

} // namespace printing
