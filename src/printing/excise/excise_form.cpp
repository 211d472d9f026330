#include "printing/excise/excise_form.h"

#include "data/document_queries.h"
#include "data/localfolder.h"
#include "platform/os/os.h"
#include "platform/print/report.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "printing/depot_form.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/secrets.h"

#include <QSettings>
#include <cmath>
#include <functional>
#include <numeric>
#include <span>

using vb::Money;

namespace printing {

using namespace excise;

namespace {

const QString kFont = QStringLiteral("Arial Narrow");
// The page's rows: the line table, its page limit, the carried-forward row.
constexpr double kRowsTop = 3800, kPageLimit = 7500, kRowStep = 250;
// The lowest row of the line table: a row lower would reach the rule over
// the totals and the carried-forward row under it.
constexpr double kLowestRow = kPageLimit + kRowStep;
// The designation column, from the labels to the rule before the cases.
constexpr double kLabelX = 1000, kLabelWidth = 4900 - kLabelX - 60;
// The article column, from the codes (the column gap off the frame's side
// at 10: at 20 they touched it) to its rule.
constexpr double kCodeX = 70, kCodeWidth = 800 - kCodeX - 60;
// The totals' first row, and the rule over it.
constexpr double kTotalsRow = 7800, kTotalsTop = 7780;
// The top of the footer frame, under the rows of the discounts.
constexpr double kFooterTop = 8500;

// The positions of the page frame, drawn on every page.
constexpr double kColumnRules[] = {10, 800, 4900, 5350, 6100, 6700, 7400, 8100, 8900, 9900, 10900, 11800, 12600, 12900};
constexpr double kPackagingRules[] = {13650, 14200, 14700};
constexpr double kTotalsRules[] = {1000, 2000, 3650, 5300, 6950, 8600, 10250, 11900, 13600};
// The frame's sides, left and right of the line table and of the totals block.
constexpr double kFrameLeft = 10, kFrameRight = 16000;

// The rules of a table from its left side to its right one, in order.
std::vector<double> tableRules(std::initializer_list<std::span<const double>> rules) {
    std::vector<double> all{kFrameLeft, kFrameRight};
    for (std::span<const double> r : rules) all.insert(all.end(), r.begin(), r.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}
// The figures of the line table and of the totals block.
void printLineFigure(print::PrintSurface& p, double edge, double y, const QString& text) {
    static const std::vector<double> rules = tableRules({kColumnRules, kPackagingRules});
    printRightInTable(p, rules, edge, y, text);
}
void printTotalsFigure(print::PrintSurface& p, double edge, double y, const QString& text) {
    static const std::vector<double> rules = tableRules({kTotalsRules});
    printRightInTable(p, rules, edge, y, text);
}

struct Placed {
    double x, y;
    const char* text;
    double size = 0;   // a size of its own (0: the size in force)
};
// The texts of the simplified accompanying document, in size 10.
constexpr Placed kAccompanyingTexts[] = {
    {0, 0, "Communauté Européenne. Document commercial simplifié d'accompagnement"},
    {12000, 0, "A. Controles certificat d'expédition."},
    {0, 200, "pour le contrôle fiscal des produits soumis à accises en régime de droits acquittés."},
    {5000, 1000, "[1] [5]"}, {8000, 1000, "[4] [7]"}, {100, 2800, "[2]"},
    {3000, 3300, "[8] [14]"}, {7100, 3300, "[10]", 8}, {7600, 3500, "[10-1]"}, {8450, 3500, "[10-2]", 8},
};
constexpr Placed kColumnHeads[] = {
    {100, 3300, "Code"},           {100, 3500, "Article"},      {1000, 3300, "DESIGNATION"},
    {4920, 3300, " Nb"},           {4920, 3500, "Caisse", 8},      {5500, 3300, "Conten."},
    {5500, 3500, "Unitaire"},      {6150, 3300, "Qté"},         {6150, 3500, "Cols"},
    {6720, 3300, "Vol."},          {6720, 3500, "Alcool"},      {7500, 3300, "Vol. %"},
    {8150, 3300, "Alcool"},        {8150, 3500, "Pur"},         {9100, 3300, "P.U. Hors"},
    {8950, 3500, "Droits Accises", 8}, {10100, 3300, "Droits unit"}, {10100, 3500, "Accises"},
    {11000, 3300, "P.U. Droits"},  {10950, 3500, "  Compris"},  {12000, 3300, "Montant"},
    {12000, 3500, "   HT"},        {12603, 3300, "TVA"},        {13500, 3300, "E M B A L L A G E   "},
    {12950, 3600, "Consigne"},     {13800, 3600, "P.U."},       {14300, 3600, "Qté"},
    {14900, 3600, "Déconsigne"},
};
constexpr Placed kTotalsHeads[] = {
    {30, 8550, "Code TVA"},           {1200, 8550, "Taux TVA"},     {2100, 8550, "Total Droits Accises"},
    {3750, 8550, "Mont. Ht Acc.Compris"}, {5500, 8550, "Cotisation CNAM"}, {7050, 8550, "Montant TVA"},
    {8900, 8550, "Montant TTC"},     {10550, 8550, "Consigne"},    {12200, 8550, "Déconsigne"},
    {13800, 8550, "NET A PAYER"},
};
constexpr Placed kAccompanyingBoxes[] = {
    {15000, 8550, "[13]"}, {7100, 10700, "[15] cases 1 à 9 certifiées correctes"}, {7100, 11200, "[5]"},
    {14000, 10900, "[11]"}, {14000, 11200, "[12]"},
};
constexpr Placed kNotices[] = {
    {7100, 9800, "Cette mention remplace celle imprimée au verso de cette facture (Article 7)"},
    {7100, 10100, "Aucun escompte ne sera accordé pour un paiement anticipé."},
    {7100, 10300, "Tout retard de paiement donnera lieu à la facturation d'intérêts de"},
    {7100, 10500, "retard à hauteur de 3 fois le taux légal avec un minimum de 12%."},
};
constexpr Placed kTransportLabels[] = {
    {14000, 10000, "HL      LITRES         CL"}, {12000, 10300, "CONTENANT ENSEMBLE"},
    {12000, 10500, "VOLUME D'ALCOOL"},          {12000, 10700, "COTISATION CNAM"},
    {12000, 10900, "Poids brut (kg)"},          {12000, 11100, "Poids net  (kg)"},
};

// Column heads, each kept off the rules of its column (`rulesOf` gives the
// rules of a head's row, from the table's left side to its right one) and
// inside the band of the heads (`bandOf`: its rules across over a place);
// the blanks a head starts with are room it keeps from its rule.
void printHeads(print::PrintSurface& p, std::span<const Placed> heads,
                const std::function<const std::vector<double>&(double y)>& rulesOf,
                const std::function<std::pair<double, double>(double x, double y)>& bandOf) {
    const double size = p.fontSize();
    for (const Placed& h : heads) {
        if (h.size > 0) p.setFontSize(h.size);
        const QString text = QString::fromUtf8(h.text);
        const QString trimmed = text.trimmed();
        const auto [left, right] = cellOf(rulesOf(h.y), h.x + 1);
        const auto [top, bottom] = bandOf(h.x + 1, h.y);
        printHeadingInCell(p, h.x + p.textWidth(text.left(text.indexOf(trimmed))), h.y, trimmed, left, right, top,
                           bottom);
        if (h.size > 0) p.setFontSize(size);
    }
}

void printAll(print::PrintSurface& p, std::span<const Placed> texts) {
    const double size = p.fontSize();
    for (const Placed& t : texts) {
        if (t.size > 0) p.setFontSize(t.size);
        p.printAt(t.x, t.y, QString::fromUtf8(t.text));
        if (t.size > 0) p.setFontSize(size);
    }
}

// A name row: the title, a blank and the name, trimmed; the name alone
// without a title.
QString nameRow(const QString& title, const QString& name) {
    return (title.isNull() ? name : title + QLatin1Char(' ') + name).trimmed();
}

// Six digits, leading zeros ("000057").
QString zeroPadded(const QString& number) {
    const double v = vb::Val(number);
    return QStringLiteral("%1").arg(qint64(std::floor(v)), 6, 10, QLatin1Char('0'));
}

bool billKind(documents::Kind kind) {
    return kind != documents::Kind::CDE && kind != documents::Kind::BLV && kind != documents::Kind::DEV;
}

} // namespace

// ---------------------------------------------------------------- set-up

PrintFormSetup ExciseForm::dataFolderSetup(bool searchesOlderArchive) {
    PrintFormSetup s;
    s.caption = QStringLiteral("Edition des Factures ETS GARVELINE");
    s.sources.byKind = {{documents::Kind::FAC, QStringLiteral("vente.mdb")}, {documents::Kind::FBL, QStringLiteral("vente.mdb")},
                        {documents::Kind::BCG, QStringLiteral("vente.mdb")}, {documents::Kind::CDE, QStringLiteral("commande.mdb")},
                        {documents::Kind::BLV, QStringLiteral("bonliv.mdb")}, {documents::Kind::DEV, QStringLiteral("devis.mdb")},
                        {documents::Kind::CSG, QStringLiteral("bons.mdb")}};
    s.sources.searchedForNumber = {QStringLiteral("vente.mdb"), QStringLiteral("historic.mdb")};
    if (searchesOlderArchive) s.sources.searchedForNumber << QStringLiteral("histovte.mdb");
    s.widthTwips = kPreviewWidthTwips;
    s.heightTwips = 7005;
    s.filtersCustomer = true;
    s.printsDeliveryInvoices = true;
    s.printsAtLoad = documents::Kind::BCG;
    return s;
}

PageLayout ExciseForm::previewLayout() {
    PageLayout l;
    // The firm's block under the notice of the accompanying document, over
    // the excise number.
    l.senderX = 600;
    l.senderY = 500;
    l.previewTitles = {{documents::Kind::CDE, QStringLiteral("COMMANDE N° ")},
                       {documents::Kind::FAC, QStringLiteral("FACTURE N° ")},
                       {documents::Kind::BLV, QStringLiteral("BON LIVRAISON N° ")},
                       {documents::Kind::DEV, QStringLiteral("PROFORMA N° ")}};
    return l;
}

ExciseForm::ExciseForm(const QString& name, ExciseOptions options, PrintFormSetup setup)
    : LayoutForm(name, std::move(setup), previewLayout()), options_(std::move(options)) {
    using namespace ui::layout;
    // clang-format off
    const Item items[] = {
        // name      member   caption   in  place
        {"Txtno",    Txtno,   "Text1",  "", loose(), {.hidden = true}},
        {"Txtclt",   Txtclt,  "Text1",  "", loose(), {.hidden = true}},
        {"txtcsg",   txtcsg,  "Text1",  "", loose(), {.hidden = true}},
        {"xtypaf",   xtypaf,  "Text1",  "", loose(), {.hidden = true}},
    };
    // clang-format on
    build(this, items);
}

void ExciseForm::Form_Load() {
    // One group of settings serves the three forms of the edition.
    edition_.clear();
    QSettings ini(os::findPath(shell::settingsFile()), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("GV_facedt"));
    for (const QString& k : ini.childKeys()) edition_.insert(k, ini.value(k).toString());
    ini.endGroup();
    LayoutForm::Form_Load();
}

QString ExciseForm::exciseNumber() const { return edition_.value(QStringLiteral("accise")); }

QStringList ExciseForm::noteLetterhead() const {
    // The settings, else the company row's name and address. The name is
    // the one of the firm the street line belongs to: the installation's own
    // beside a street of the settings (or a company row without name), the
    // company row's beside its own address.
    const QStringList address = companyLines();
    auto line = [&](const char* key, const QString& fallback) {
        const QString k = QString::fromLatin1(key);
        return edition_.contains(k) ? edition_.value(k) : fallback;
    };
    const QString company = companyName().trimmed();
    const QString name = edition_.contains(QStringLiteral("rue")) || company.isEmpty() ? QStringLiteral("ETS GARVELINE") : company;
    return {line("nom", name), line("rue", address.value(0)), line("ville", address.value(1))};
}

bool ExciseForm::fileHasLines() const {
    return Db2 && data::hasDocumentLines(*Db2);
}

// ---------------------------------------------------------------- preview

void ExciseForm::PreviewDocument(DocumentContext& doc) {
    if (!fileHasLines()) {
        ui::MsgBox(QStringLiteral("Aucune ligne "));
        return;
    }
    LayoutForm::PreviewDocument(doc);
}

// ---------------------------------------------------------------- print run

bool ExciseForm::confirmPrinterForRange() {
    ShowPrinterDialog(this);
    if (ui::MsgBox(options_.printerQuestion + print::Printer().deviceName(), ui::vbYesNo + ui::vbQuestion) == ui::vbYes)
        return true;
    // Another printer: the one confirmed in the dialog prints; cancelling
    // the dialog gives the run up.
    return ShowPrinterDialog(this) != cdlCancel;
}

bool ExciseForm::confirmPrinter(const QString& question, const QString& second) {
    for (;;) {
        if (ui::MsgBox(question + print::Printer().deviceName(), ui::vbYesNo + ui::vbQuestion) == ui::vbYes) return true;
        if (ui::MsgBox(second, ui::vbYesNo + ui::vbQuestion) == ui::vbNo) return false;
        // The printer confirmed in the dialog prints; a cancelled dialog
        // keeps the printer and asks again.
        if (ShowPrinterDialog(this) != cdlCancel) return true;
    }
}

bool ExciseForm::printDocuments(const std::vector<QString>& numbers) {
    if (!fileHasLines()) return true;   // a file without lines prints nothing
    print::ReportSetup s;
    s.title = setup().jobTitle + QLatin1Char(' ') + numbers.front();
    s.orientation = QPageLayout::Landscape;
    s.drawWidth = 6;
    setRunning(true);
    print::ReportRunner runner(print::Printer(), s);
    const print::ReportOutcome outcome = runner.run([&](print::ReportRunner& r) {
        ui::setMousePointer(ui::vbHourglass);
        for (const QString& number : numbers) {
            gl_num_doc = number;
            DocumentContext doc = openDocument(number);
            const int copies = copiesOf(doc);
            // Every copy on sheets of its own, whatever the print mode.
            for (int copy = 0; copy < copies; ++copy) {
                gl_num_doc = number;
                PrintDocumentCopy(r.surface(), doc);
            }
            gl_num_doc.clear();
        }
    });
    ui::setMousePointer(ui::vbDefault);
    setRunning(false);
    gl_num_doc = QStringLiteral("000000");
    if (outcome == print::ReportOutcome::Printed) return true;
    ui::MsgBox(setup().rerunText);
    ui::forms::unload(this);
    return false;
}

bool ExciseForm::printNotes(bool withDialog) {
    print::ReportSetup s;
    s.title = QStringLiteral("Bons de déconsigne ") + first_;
    s.orientation = QPageLayout::Portrait;
    s.drawWidth = 6;
    if (withDialog) s.dialog = [this] { return ShowPrinterDialog(this) != cdlCancel; };
    setRunning(true);
    print::ReportRunner runner(print::Printer(), s);
    const print::ReportOutcome outcome = runner.run([&](print::ReportRunner& r) {
        ui::setMousePointer(ui::vbHourglass);
        PrintDepositReturnNotes(r.surface());
    });
    ui::setMousePointer(ui::vbDefault);
    setRunning(false);
    if (outcome != print::ReportOutcome::Failed) return true;
    ui::MsgBox(setup().rerunText);
    ui::forms::unload(this);
    return false;
}

void ExciseForm::depositReturnQuestion() {
    const bool asked = !(handOff().kind == documents::Kind::BCG && handOff().mode == QLatin1String("EDT"));
    if (asked &&
        ui::MsgBox(QStringLiteral("Voulez-vous éditer un bordereau de déconsigne ? "), ui::vbYesNo + ui::vbQuestion) == ui::vbNo) {
        ui::forms::unload(this);
        return;
    }
    // Declined at the second question: the form stays open with its preview.
    if (!confirmPrinter(QStringLiteral("Edition du bordereau sur l'imprimante ? "), QStringLiteral("Voulez-vous éditer un bordereau ? ")))
        return;
    if (printNotes(false)) ui::forms::unload(this);
}

void ExciseForm::Cmdedt_Click() {
    if (running() || !Db2) return;
    const std::optional<QString> first = range().firstWithin(handOff().first, handOff().last);
    if (!first) {
        ui::MsgBox(setup().unknownPrefix + handOff().first + setup().unknownSuffix);
        return;
    }
    first_ = *first;
    gl_num_deb = gl_num_doc = *first;
    const bool oneDocument = options_.scope == ExciseOptions::Scope::One;
    if (handOff().kind == documents::Kind::BCG) {
        if (oneDocument) {
            depositReturnQuestion();
            return;
        }
        // The notes of the range; the form stays open.
        if (handOff().mode != QLatin1String("EDT") &&
            ui::MsgBox(QStringLiteral("Voulez-vous éditer un bordereau de déconsigne ? "), ui::vbYesNo + ui::vbQuestion) ==
                ui::vbNo)
            return;
        printNotes(true);
        return;
    }
    if (!oneDocument) {
        if (!confirmPrinterForRange()) return;
        std::vector<QString> numbers;
        const DocumentRange documents = range();
        for (std::optional<QString> n = first; n; n = documents.nextAfter(*n, handOff().last)) numbers.push_back(*n);
        if (printDocuments(numbers)) ui::forms::unload(this);
        return;
    }
    if (confirmPrinter(options_.printerQuestion, QStringLiteral("Voulez-vous éditer une facture/BL ? ")) &&
        !printDocuments({*first}))
        return;
    // A deposit customer is offered the deposit-return sheet.
    const DocumentContext doc = openDocument(*first);
    Txtclt->setText(doc.header.customer);
    txtcsg->setText(doc.customerText("clt_csg") == QLatin1String("O") ? QStringLiteral("O") : QStringLiteral("N"));
    if (txtcsg->Text() == QLatin1String("O")) depositReturnQuestion();
    else ui::forms::unload(this);
}

// ---------------------------------------------------------------- page header

void ExciseForm::PrintPageHeader(print::PrintSurface& p, const DocumentContext& doc, const ExciseSums& s) {
    if (xpage != 0) printCarriedForward(p, s);
    p.setFontName(kFont);
    p.setFontBold(true);
    const bool accompanying = doc.header.secondMark == QLatin1String("O");
    if (accompanying) {
        p.setFontSize(10);
        printAll(p, kAccompanyingTexts);
    }
    printSender(p);
    printAddressee(p, doc.header, accompanying);
    printTitleRow(p, doc);
    printPageFrame(p);
    Y = kRowsTop;
}

void ExciseForm::printCarriedForward(print::PrintSurface& p, const ExciseSums& s) {
    // The foot of the full page: what is carried forward, and its number.
    Y = 8200;
    p.printAt(1000, Y, QStringLiteral("MONTANTS A REPORTER :"));
    if (!s.totalHt().isZero()) p.printRight(12400, Y, maskText(s.totalHt(), 2));
    if (!s.deposits.isZero()) p.printRight(13500, Y, maskText(s.deposits, 2));
    if (!s.returns.isZero()) p.printRight(15400, Y, maskText(s.returns, 2));
    // In the totals block, its descenders clear of the block's foot (9700).
    p.printAt(14000, 9450, QStringLiteral("Page : ") + QString::number(xpage));
    p.newPage();
}

void ExciseForm::printAddressee(print::PrintSurface& p, const data::DocumentHeader& h, bool accompanying) {
    p.setFontSize(11);
    p.setFontUnderline(true);
    p.printAt(6000, 1000, QStringLiteral("Facture à :"));
    p.setFontUnderline(false);
    p.setFontSize(10);
    p.printAt(600, 1700, QStringLiteral("N° ACCISE : ") + exciseNumber());
    p.setFontSize(11);
    p.printAt(6000, 1300, nameRow(h.contact, h.name));
    const double rows[] = {1600, 1900, 2200};
    const QString* address[] = {&h.billing1, &h.billing2, &h.billing3};
    for (int i = 0; i < 3; ++i)
        if (!address[i]->isNull()) p.printAt(6000, rows[i], *address[i]);
    if (!h.billingPostcode.isNull()) p.printAt(6000, 2500, h.billingPostcode);
    if (!h.billingTown.isNull()) p.printAt(7000, 2500, h.billingTown);
    if (accompanying) {
        // Over the exemption note at 2700, the number keeps above it.
        if (h.vatExemption == QLatin1String("E")) p.setFontSize(10);
        p.printAt(12000, 2500, QStringLiteral("N° Empreinte : ") + h.notes);
    }
}

void ExciseForm::printTitleRow(print::PrintSurface& p, const DocumentContext& doc) {
    const data::DocumentHeader& h = doc.header;
    Y = 2900;
    p.setFontSize(14);
    p.setFontUnderline(true);
    p.printAt(3500, Y, QStringLiteral("CLIENT N° ") + h.customer);
    p.setFontUnderline(false);
    p.setFontSize(11);
    // The title by kind; an invoice whose lines add up below 0 is a credit note.
    const documents::Kind kind = handOff().kind;
    QString word;
    if (kind == documents::Kind::FAC) word = xtypaf->Text() == QLatin1String("F") ? QStringLiteral("FACTURE N° ") : QStringLiteral("AVOIR N° ");
    else if (kind == documents::Kind::CSG)
        word = shell::edition().printing.depositNotesAsInvoices ? QStringLiteral("FACTURE N° ") : QStringLiteral("BON CONSIGNATION N° ");
    else if (kind == documents::Kind::CDE) word = QStringLiteral("COMMANDE N° ");
    else if (kind == documents::Kind::BLV) word = QStringLiteral("BON LIVRAISON N° ");
    else if (kind == documents::Kind::DEV) word = QStringLiteral("PROFORMA N° ");
    QString title = word + h.number + QStringLiteral(" du ") + h.dateText();
    if (kind == documents::Kind::FAC && vb::Val(h.deliveryNoteNumber) > 0)
        title += QStringLiteral("  (B.Livraison N° ") + zeroPadded(h.deliveryNoteNumber) + QStringLiteral(" )");
    Txtno->setText(h.number);
    p.printAt(6000, Y, title);
    printReferenceAndNic(p, doc);
    p.setFontSize(8);
    if (h.vatExemption == QLatin1String("E")) p.printAt(11500, 2700, QStringLiteral("Exonération de TVA, Article 262 ter 1 du CGI"));
}

void ExciseForm::printReferenceAndNic(print::PrintSurface& p, const DocumentContext& doc) {
    const data::DocumentHeader& h = doc.header;
    p.setFontSize(8);
    QString reference, date;
    if (!h.supplier.isEmpty()) reference = QStringLiteral("Référence : ") + h.supplier;
    if (h.orderDate.isValid()) {
        if (reference.isEmpty()) reference = QStringLiteral("Référence : ");
        date = QStringLiteral("du ") + h.orderDateText();
    }
    const QString nic = QStringLiteral("N° Intracommunautaire :") + doc.customerText("clt_nic");
    const QString dated = date.isEmpty() ? reference : reference + QLatin1Char(' ') + date;
    // On one row while it stays on the sheet; else the VAT number goes on a
    // second row, both rows in a size that keeps them over the line table
    // and on the sheet (a long reference ran past the sheet's edge and cut
    // the VAT number). A reference so long that it would need less than 6
    // points with its date leaves the date to the second row.
    const double right = printableRight(p);
    if (11500 + p.textWidth(dated + QStringLiteral("  ") + nic) <= right) {
        p.printAt(11500, 2900, dated + QStringLiteral("  ") + nic);
        return;
    }
    p.setFontSize(6);
    const bool dateBelow = !date.isEmpty() && 11500 + p.textWidth(dated) > right;
    // In 6.5 points at most, the second row's letters keep clear of the
    // line table's top (3200).
    p.setFontSize(6.5);
    const double second = 2900 + p.fontSize() * 20;
    const std::vector<BlockRow> rows = dateBelow ? std::vector<BlockRow>{{11500, 2900, reference},
                                                                         {11500, second, date + QStringLiteral("  ") + nic}}
                                                 : std::vector<BlockRow>{{11500, 2900, dated}, {11500, second, nic}};
    printFittedBlock(p, rows, right, 5);
}

void ExciseForm::printPageFrame(print::PrintSurface& p) {
    // The frames of the lines, of the totals and of the lower left block.
    p.setForeColor(Qt::black);
    p.setFontSize(10);
    p.setDrawWidth(6);
    drawBox(p, 10, 3200, 16000, 3900);
    // The columns end over the totals row, whose label and duty run across them.
    for (double x : kColumnRules) drawRule(p, x, 3200, x, x == kColumnRules[0] ? 8500 : kTotalsTop);
    drawRule(p, 10, kTotalsTop, 16000, kTotalsTop);
    drawBox(p, 12900, 3550, 16000, 3900);
    for (double x : kPackagingRules) drawRule(p, x, 3550, x, kTotalsTop);
    drawRule(p, 16000, 3200, 16000, 8500);
    drawBox(p, 10, 8500, 16000, 8800);
    drawBox(p, 10, 8500, 16000, 9700);
    for (double x : kTotalsRules) drawRule(p, x, 8500, x, 9700);
    drawBox(p, 10, 10000, 6950, 10400);
    drawBox(p, 10, 10400, 6950, 11300);
    for (double x : {3000.0, 4800.0}) drawRule(p, x, 10000, x, 11300);
    p.setFontSize(9);
    // Under the packaging heading (3550 down) the packaging columns' rules.
    static const std::vector<double> columns = tableRules({kColumnRules}),
                                     packaging = tableRules({kColumnRules, kPackagingRules});
    // The heads' band, and over the packaging columns its two rows.
    const auto band = [](double x, double y) -> std::pair<double, double> {
        if (x < kColumnRules[std::size(kColumnRules) - 1]) return {3200, 3900};
        return y < 3550 ? std::pair{3200.0, 3550.0} : std::pair{3550.0, 3900.0};
    };
    printHeads(p, kColumnHeads, [](double y) -> const std::vector<double>& { return y < 3550 ? columns : packaging; }, band);
}

void ExciseForm::PrintTotalsFrame(print::PrintSurface& p, const DocumentContext& doc) {
    Y = 8550;
    static const std::vector<double> totals = tableRules({kTotalsRules});
    printHeads(p, kTotalsHeads, [](double) -> const std::vector<double>& { return totals; },
               [](double, double) { return std::pair{8500.0, 8800.0}; });
    if (doc.header.secondMark == QLatin1String("O")) printAll(p, kAccompanyingBoxes);
}

// ---------------------------------------------------------------- lines

void ExciseForm::PrintDocumentCopy(print::PrintSurface& p, DocumentContext& doc) {
    startSheet(p);
    const std::vector<data::DocumentLine> lines = linesOf(doc.number);
    // A document whose lines add up below 0 prints as a credit note; one
    // without lines as an invoice.
    Money sum;
    for (const data::DocumentLine& l : lines) sum += l.ht;
    xtypaf->setText(sum.isNegative() ? QStringLiteral("A") : QStringLiteral("F"));
    ExciseSums s;
    xpage = 0;
    if (lines.empty()) PrintPageHeader(p, doc, s);
    Y = 15000;
    for (const data::DocumentLine& l : lines) {
        const bool memo = l.colour == QLatin1String("TXT");
        const bool label = l.article == QLatin1String("TX");
        // Every row of the line, in the rows' font: a line whose last row
        // would stand below the line table starts the next page. A memo
        // turns the page between its rows.
        p.setFont(kFont, 9, true);
        const qsizetype rows =
            memo ? 1 : std::max(columnRows(p, l.label, kLabelWidth).size(), label ? 1 : codeRows(p, l).size());
        if (Y > kPageLimit || Y + double(rows) * kRowStep > kLowestRow) {
            PrintPageHeader(p, doc, s);
            ++xpage;
        }
        p.setFont(kFont, 9, true);
        Y += kRowStep;
        if (memo) PrintMemo(p, doc, l.memo, s);
        if (label) {
            p.setFontUnderline(l.label.startsWith(QLatin1String("BON LIVRAISON")));
            printLabel(p, l.label);
            p.setFontUnderline(false);
        }
        if (!memo && !label) PrintArticleLine(p, doc, l, s);
    }
    PrintDocumentTotals(p, doc, s);
}

void ExciseForm::PrintMemo(print::PrintSurface& p, const DocumentContext& doc, const QString& memo, const ExciseSums& s) {
    if (memo.isEmpty()) return;
    // Each row of the memo wraps in the designation column; a row that
    // would stand below the line table goes on the next page.
    const QStringList rows = memoColumnRows(p, memo, kLabelWidth);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            if (Y + kRowStep > kLowestRow) {
                PrintPageHeader(p, doc, s);
                ++xpage;
                p.setFont(kFont, 9, true);
            }
            Y += kRowStep;
        }
        p.printAt(kLabelX, Y, rows[i]);
    }
    p.setFontUnderline(false);
}

void ExciseForm::printLabel(print::PrintSurface& p, const QString& label) {
    const QStringList rows = columnRows(p, label, kLabelWidth);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) Y += kRowStep;
        p.printAt(kLabelX, Y, rows[i]);
    }
}

QStringList ExciseForm::codeRows(print::PrintSurface& p, const data::DocumentLine& l) {
    const QString code = l.discount != 0 ? l.article + QLatin1Char('*') + maskText(l.discount, 2) : l.article;
    if (p.textWidth(code) <= kCodeWidth) return {code};
    // Too wide: the discount goes whole on the row under the code.
    QStringList rows = columnRows(p, l.article, kCodeWidth);
    if (l.discount != 0) rows << columnRows(p, QLatin1Char('*') + maskText(l.discount, 2), kCodeWidth);
    return rows;
}

void ExciseForm::PrintArticleLine(print::PrintSurface& p, const DocumentContext& doc, const data::DocumentLine& l,
                                  ExciseSums& s) {
    const QString date = doc.header.sortDate();
    // The code (and its discount) wraps in its column, as the label in its own.
    const double top = Y;
    const QStringList code = codeRows(p, l);
    for (qsizetype i = 0; i < code.size(); ++i) p.printAt(kCodeX, top + double(i) * kRowStep, code[i]);
    // The label wraps in its column; the figures stand on its last row.
    printLabel(p, l.label);
    if (l.cases != 0) printLineFigure(p, 5300, Y, maskText(l.cases, 0));
    if (l.unitContent != 0) printLineFigure(p, 5900, Y, maskText(l.unitContent, 2));
    if (l.packs != 0) {
        if (l.packs == std::floor(l.packs)) printLineFigure(p, 6600, Y, maskText(l.packs, 0));
        else printLineFigure(p, 6700, Y, maskText(l.packs, 2));
    }
    if (l.volume != 0) printLineFigure(p, 7300, Y, maskText(l.volume, 2));
    if (l.alcoholStrength != 0) printLineFigure(p, 7900, Y, maskText(l.alcoholStrength, 3));
    if (l.pureAlcohol != 0) printLineFigure(p, 8800, Y, maskText(l.pureAlcohol, 3));
    const LineFigures f = lineFigures(l, date, options_.familyTest);
    if (f.duty) {
        const Money unit = Money::fromDouble(f.duty->unit);
        const Money beforeDuty = l.netPrice - unit;
        if (l.netPrice != unit) printLineFigure(p, 9800, Y, maskText(beforeDuty, priceDecimals(beforeDuty, 3)));
        printLineFigure(p, 10800, Y, maskText(unit, 3));
    }
    // The prices show the decimals they hold beyond the column's three.
    if (!l.netPrice.isZero()) printLineFigure(p, 11600, Y, maskText(l.netPrice, priceDecimals(l.netPrice, 3)));
    if (!l.ht.isZero()) printLineFigure(p, 12400, Y, maskText(l.ht, 2));
    p.printAt(12700, Y, l.vatCode);
    if (l.packages > 0) {
        printLineFigure(p, 13500, Y, maskText(f.packages, 2));
        printLineFigure(p, 14100, Y, maskText(l.packagePrice, priceDecimals(l.packagePrice)));
        printLineFigure(p, 14600, Y, maskText(l.packages, 0));
    } else if (l.packages < 0) {
        printLineFigure(p, 14100, Y, maskText(l.packagePrice, priceDecimals(l.packagePrice)));
        printLineFigure(p, 14600, Y, maskText(l.packages, 0));
        printLineFigure(p, 15400, Y, maskText(f.packages, 2));
    }
    // The next line starts below the code's last row.
    Y = std::max(Y, top + double(code.size() - 1) * kRowStep);
    addLine(s, l, f, date);
}

// ---------------------------------------------------------------- totals

void ExciseForm::printExciseTotalRows(print::PrintSurface& p, const DocumentContext& doc, const ExciseTotals& t,
                                      const ExciseSums& s, bool deliveryNote) {
    const data::DocumentHeader& h = doc.header;
    // The totals row; the duties on alcohol follow its label on the same row.
    Y = kTotalsRow;
    const QString label = deliveryNote ? QStringLiteral("TOTAUX HT DU BON DE LIVRAISON") : QStringLiteral("TOTAUX HT DE LA FACTURE");
    if (t.alcoholDuty)
        p.printAt(1000, Y, label + QStringLiteral("   ( Dont Droits sur les alcools :     ") + maskText(*t.alcoholDuty, 2) +
                               QStringLiteral(" €)"));
    else
        p.printAt(1000, Y, label + QStringLiteral(" :"));
    if (!t.rawTotal.isZero()) p.printRight(12400, Y, maskText(t.rawTotal, 2));
    if (!s.deposits.isZero()) p.printRight(13500, Y, maskText(s.deposits, 2));
    if (!s.returns.isZero()) p.printRight(15400, Y, maskText(s.returns, 2));
    if (h.discount != 0) {
        Y += 200;
        p.printAt(1000, Y, QStringLiteral("REMISE SUR FACTURE : ") + maskText(h.discount, 2) + QStringLiteral(" %"));
        if (!t.discountAmount.isZero()) {
            if (options_.discountSignAfter) {
                p.printRight(12400, Y, maskText(t.discountAmount, 2));
                p.print(QStringLiteral("-"), true);
            } else {
                p.printRight(12400, Y, QLatin1Char('-') + maskText(t.discountAmount, 2));
            }
        }
    }
    // Where the last row's label at 1000 ends.
    double labelEnd = 0;
    if (h.earlyPayment != 0) {
        Y += 200;
        p.printAt(1000, Y, QStringLiteral("ESCOMPTE SUR FACTURE : ") + maskText(h.earlyPayment, 2) + QStringLiteral(" %"));
        labelEnd = p.currentX;
    }
    if (s.lineDiscount) {
        // Under a discount and an early payment, a third row would stand on
        // the footer frame: the note follows the early payment on its row.
        const QString note = QStringLiteral("** : une remise a été effectuée sur ces articles");
        if (labelEnd > 0 && Y + 200 + p.fontSize() * 20 > kFooterTop)
            p.printAt(labelEnd + 600, Y, note);
        else {
            Y += 200;
            p.printAt(1000, Y, note);
        }
    }
    PrintTotalsFrame(p, doc);
}

void ExciseForm::printExciseVatRows(print::PrintSurface& p, const data::DocumentHeader& h, const ExciseTotals& t,
                                    const ExciseSums& s) {
    // The rows of the summary and the step down to each: 200 twips, 150
    // for the exempt carriage and the carriage-free mention.
    std::vector<double> steps(t.rows.size(), 200.0);
    if (!h.surcharge.isZero()) steps.push_back(200);
    if (!h.carriage.isZero()) steps.push_back(200);
    if (!h.exemptCarriage.isZero()) steps.push_back(150);
    if (h.carriagePaid == QLatin1String("O")) steps.push_back(150);
    // From row 8850 the block (8800 to 9700) holds three rows: more (two
    // VAT codes, the fee and the carriage) ran over its foot and over the
    // payment terms and notices under it. The rows then start higher, and
    // come closer (not under a row's height) when that is not enough; rows
    // that still do not fit (up to the four VAT codes, the fee, the
    // carriage, the exempt carriage and the carriage-paid mention) print in
    // the size at which they do. Their letters keep clear of the block's
    // rules: a row starts no higher than kFirstTop, and its descenders end
    // above kFoot (rows at the block's very edges stood on its rules).
    const double kFirstTop = 8820, kFoot = 9670;
    const double blockSize = p.fontSize();
    const auto fits = [&](double size) {
        p.setFontSize(size);
        return steps.empty() || kFirstTop + double(steps.size() - 1) * (size * 20 - 2) + p.textHeight() <= kFoot;
    };
    double size = blockSize;
    while (!fits(size) && size - 0.5 >= 5) size -= 0.5;
    p.setFontSize(size);
    const double rowHeight = p.fontSize() * 20;
    const double kLastTop = kFoot - p.textHeight(), kMinStep = rowHeight - 2;
    double start = 8850;
    if (!steps.empty()) {
        const double span = std::accumulate(steps.begin() + 1, steps.end(), 0.0);
        if (start + steps[0] + span > kLastTop) {
            start = std::max(kFirstTop, kLastTop - span) - steps[0];
            if (steps.size() > 1 && kFirstTop + span > kLastTop) {
                const double step = std::max(kMinStep, (kLastTop - kFirstTop) / double(steps.size() - 1));
                std::fill(steps.begin() + 1, steps.end(), step);
            }
        }
    }
    size_t row = 0;
    const auto next = [&] { Y += steps[row++]; };
    // The VAT summary.
    Y = start;
    for (const VatRow& r : t.rows) {
        next();
        p.printAt(500, Y, QString::number(r.code));
        printTotalsFigure(p, r.code == 0 ? 1600 : 1700, Y, maskText(r.rate, 2));
        if (!r.duty.isZero() || (r.code == 0 && options_.codeZeroDutyAlways))
            printTotalsFigure(p, 3500, Y, maskText(r.duty, 3, true));
        printTotalsFigure(p, 5000, Y, maskText(r.base, 2, true));
        if (r.hasLevy) printTotalsFigure(p, 6800, Y, maskText(r.levy, 2, true));
        if (r.code > 0) printTotalsFigure(p, 8400, Y, maskText(r.vat, 2, true));
        printTotalsFigure(p, 10000, Y, maskText(r.withTax, 2, true));
        if (r.code == 1) {
            printTotalsFigure(p, 11500, Y, maskText(s.deposits, 2, true));
            printTotalsFigure(p, 13300, Y, maskText(s.returns, 2, true));
        }
    }
    const auto chargeRow = [&](const QString& what, const Money& amount, const Money& vat) {
        next();
        p.printAt(500, Y, QStringLiteral("2"));
        p.printAt(1100, Y, what);
        printTotalsFigure(p, 5000, Y, maskText(amount, 2, true));
        printTotalsFigure(p, 8400, Y, maskText(vat, 2, true));
        printTotalsFigure(p, 10000, Y, maskText(amount + vat, 2, true));
    };
    if (!h.surcharge.isZero()) chargeRow(QStringLiteral("F/F"), h.surcharge, t.feeVat);
    if (!h.carriage.isZero()) chargeRow(QStringLiteral("PORT"), h.carriage, t.carriageVat);
    if (!h.exemptCarriage.isZero()) {
        next();
        // In the codes' column as the other rows' codes: at the page's edge
        // it ran across the frame's side.
        p.printAt(500, Y, QStringLiteral("0"));
        p.printAt(1100, Y, QStringLiteral("PORT EXO"));
        printTotalsFigure(p, 5000, Y, maskText(h.exemptCarriage, 2, true));
        printTotalsFigure(p, 10000, Y, maskText(h.exemptCarriage, 2, true));
    }
    if (h.carriagePaid == QLatin1String("O")) {
        next();
        p.printAt(1100, Y, QStringLiteral("FRANCO PORT"));
    }
    p.setFontSize(blockSize);
    // The advance in the "Déconsigne" column, under the row of VAT code "1"
    // (the only one with figures there, at 9250 at the lowest): at 11800 it
    // crossed the column's rule, and at 9300 it ran over the returned
    // packaging of that row.
    if (!h.deposit.isZero())
        printInCell(p, kTotalsRules[7] + kColumnGap, 9450, QStringLiteral("ACOMPTE :") + maskText(h.deposit, 2, true),
                    kTotalsRules[7], kTotalsRules[8]);
}

void ExciseForm::printExciseFoot(print::PrintSurface& p, const data::DocumentHeader& h, const ExciseTotals& t,
                                 const ExciseSums& s, documents::Kind kind) {
    const QString currency = h.currency;
    // The net to pay and its value in the other currency.
    p.setFontSize(11);
    p.setFontBold(true);
    // The currency runs on after the figure; both stay in the last cell of
    // the block, whatever the amount.
    const QString net = maskText(t.net, 2, true);
    printInCell(p, 14500 - p.textWidth(net), 9100, net + QStringLiteral("  ") + currency, kTotalsRules[8], kFrameRight);
    p.setFontSize(8);
    // No rate on the document: no other currency (rather than a division by 0).
    if (const std::optional<CounterValue> other = counterValue(t.net, currency, h.rate.value_or(0)))
        printInCell(p, 14000, 9400, QStringLiteral("Soit : ") + maskText(other->amount, 2, true) + other->suffix,
                    kTotalsRules[8], kFrameRight);
    if (kind == documents::Kind::FAC) {
        const std::optional<QString> term = paymentTermLabel(h.payment);
        p.printAt(100, 9750, QStringLiteral("Mode de règlement :") + (term ? *term : QStringLiteral("à réception")) +
                                 QStringLiteral(" -- Echéance le ") + h.dueDateText());
    }
    p.printAt(100, 10100, QStringLiteral("Papillon à joindre au règlement"));
    p.printAt(3300, 10100, QStringLiteral("Signature Livreur"));
    p.printAt(5000, 10100, QStringLiteral("Signature Client"));
    if (kind == documents::Kind::FAC || (kind == documents::Kind::CSG && shell::edition().printing.depositNotesAsInvoices)) {
        // The stub's rows, the last clear of the foot of its frame (11300).
        p.printAt(100, 10480, QStringLiteral("Code Client : ") + h.customer);
        // The stub's column ends at the rule of the signatures (x 3000).
        printFittedBlock(p, {{100, 10680, QStringLiteral("Nom : ") + h.name}}, 3000 - kColumnGap);
        p.printAt(100, 10880, QStringLiteral("N° Facture : ") + h.number + QStringLiteral(" du ") + h.dateText());
        p.printAt(100, 11080, QStringLiteral("Montant : ") + maskText(t.net, 2, true) + QStringLiteral("  ") + currency);
    }
    printAll(p, kNotices);
    p.printAt(7100, 11000, QStringLiteral("SIGNATURE :"));
    p.printAt(9100, 11000, QStringLiteral("N° Véhicule :"));
    // The heading of the transport block, on every form: on the text line
    // under the signature it sat apart from the volumes it announces (and
    // at the left edge it would run over the payment stub).
    p.printAt(12000, 9700, QStringLiteral("LAISSEZ PASSER LES RECIPIENTS CI-DESSOUS"));
    printAll(p, kTransportLabels);
    p.printAt(14500, 10300, maskText(s.volume, 2));
    p.printAt(14500, 10500, maskText(s.pureAlcohol, 3));
    p.printAt(14500, 10700, maskText(t.levy, 2));
}

void ExciseForm::writeExciseTotals(DocumentContext& doc, const ExciseTotals& t, const ExciseSums& s,
                                   documents::Kind kind) {
    const data::DocumentHeader& h = doc.header;
    // The totals back into the header, then the bill of exchange.
    HeaderTotals w;
    w.ttc = t.total.roundHalfAway(2);
    w.ht = t.htAfterDiscounts();
    w.tv1 = t.vat[1];
    w.tv2 = t.vat[2];
    w.tv3 = t.vat[3];
    w.tvp = t.carriageVat;
    w.mes = t.earlyPaymentAmount;
    w.par = t.levy;
    w.ffa = t.levyVat;
    w.keepsSurcharge = true;
    w.extra = {{QStringLiteral("fac_tvmaj"), t.feeVat},
               {QStringLiteral("fac_acc"), t.exciseWritten},
               {QStringLiteral("fac_consig"), s.deposits},
               {QStringLiteral("fac_decons"), s.returns}};
    static const BillPolicy kBills = [] {
        BillPolicy b;
        b.firstCode = 4;
        b.lastCode = 24;
        return b;
    }();
    // The bill step runs for every kind: a document no longer paid by bill
    // loses a bill left of it; orders, delivery notes and quotes paid by
    // bill get none written.
    const bool paysByBill = kBills.paysByBill(h.payment, t.net);
    const bool byBill = billKind(kind) && paysByBill;
    static const BillRemoval kRemoval;   // deleted without asking
    writeTotals(doc, w, byBill ? &kBills : nullptr, paysByBill ? nullptr : &kRemoval);
}

void ExciseForm::PrintDocumentTotals(print::PrintSurface& p, DocumentContext& doc, const ExciseSums& s) {
    const data::DocumentHeader& h = doc.header;
    const documents::Kind kind = handOff().kind;
    const std::array<double, kVatCodes> dated = printedVatRates(doc);
    const ExciseTotals t = computeTotals(s, ExciseHeader::of(h, kind), {0, dated[1], dated[2], dated[3]});

    // The totals stand at a fixed height: lines that reached it (a long
    // designation on two rows) leave them a page of their own.
    if (Y + p.fontSize() * 20 > kTotalsTop) {
        PrintPageHeader(p, doc, s);
        ++xpage;
    }
    printExciseTotalRows(p, doc, t, s, kind == documents::Kind::BLV);
    printExciseVatRows(p, h, t, s);
    printExciseFoot(p, h, t, s, kind);
    writeExciseTotals(doc, t, s, kind);
}

// ---------------------------------------------------------------- deposit-return notes

void ExciseForm::PrintDepositReturnNotes(print::PrintSurface& p) {
    // The customer the re-print was asked for, when one was.
    const std::unique_ptr<db::Cursor> notes =
        data::documentHeadersByName(Db2, first_, handOff().last, handOff().customer.trimmed());
    db::Cursor& headers = *notes;
    const QStringList letterhead = noteLetterhead();
    while (headers.next()) {
        const QString number = headers.text(0), code = headers.text(1);
        Txtno->setText(number);
        auto c = db::Recordset::open(Db1, QStringLiteral("select * from strclient where clt_cod = ?"), {code});
        // A customer gone from the file gets no note: nothing says he works with deposits.
        txtcsg->setText(!c->eof() && c->text("clt_csg") == QLatin1String("O") ? QStringLiteral("O") : QStringLiteral("N"));
        if (txtcsg->Text() != QLatin1String("O")) continue;
        Txtclt->setText(code);
        startSheet(p);
        p.setFont(kFont, 11, true);
        for (int i = 0; i < 3; ++i) p.printAt(100, 100 + 300 * i, letterhead.value(i));
        p.printAt(7000, 2900, nameRow(c->value("clt_int").isNull() ? QString() : c->text("clt_int"), c->text("clt_nom")));
        const char* address[] = {"clt_ad1", "clt_ad2", "clt_ad3"};
        for (int i = 0; i < 3; ++i)
            if (!c->value(address[i]).isNull()) p.printAt(7000, 3200 + 300 * i, c->text(address[i]));
        if (!c->value("clt_cp").isNull()) p.printAt(7000, 4100, c->text("clt_cp"));
        if (!c->value("clt_vil").isNull()) p.printAt(8000, 4100, c->text("clt_vil"));
        // The note is dated with its invoice.
        p.printAt(1000, 5000, QStringLiteral("Bon de Déconsigne N° BD-") + zeroPadded(number) + QStringLiteral("  du ") +
                                  headers.text(2));
        p.printAt(7000, 5000, QStringLiteral("Etabli par :"));
        p.printAt(500, 14300, QStringLiteral("Observations:"));
        p.setFontBold(false);
        for (double y = 5500; y < 14100; y += 600) p.printAt(100, y, QString(110, QLatin1Char('_')));
    }
}

// ---------------------------------------------------------------- the members

GV_facedt::GV_facedt() : ExciseForm(QStringLiteral("GV_facedt"), ExciseOptions(), dataFolderSetup(true)) {}

ExciseOptions GV_facedt_une::oneDocument() {
    ExciseOptions o;
    o.scope = ExciseOptions::Scope::One;
    o.printerQuestion = QStringLiteral("Edition de la facture/BL sur l'imprimante ? ");
    o.discountSignAfter = true;
    o.codeZeroDutyAlways = true;
    return o;
}

GV_facedt_une::GV_facedt_une() : ExciseForm(QStringLiteral("GV_facedt_une"), oneDocument(), dataFolderSetup(false)) {}

namespace {
ExciseOptions localOptions() {
    ExciseOptions o = GV_facedt_une::oneDocument();
    // The local documents bear the beer excise whatever the article's family.
    o.familyTest = false;
    return o;
}
PrintFormSetup localSetup() {
    PrintFormSetup s = ExciseForm::dataFolderSetup(false);
    s.folder = data::kLocalFolder;
    return s;
}
} // namespace

GV_local_facedt_une::GV_local_facedt_une()
    : ExciseForm(QStringLiteral("GV_local_facedt_une"), localOptions(), localSetup()) {}

} // namespace printing

#include "moc_excise_form.cpp"
