/*
 * Prints supplier orders as a letterhead, a supplier block and a ruled table of quantities and
 * packing, and shows the same orders in a simpler preview. The letter chosen in askRunQuestions,
 * "C" or "R", decides the lines, the title and the number of columns; the header and the lines
 * both read it, so it must stay the same while an order prints. orderLines turns the database rows
 * into records for both paths: the paper filters them for a remainder, the preview takes them all.
 * Y carries the height reached from the header to the lines, and xpage counts the sheets begun.
 */
#include "printing/GV_cdefrsedt.h"

#include "data/document_queries.h"
#include "platform/os/os.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"

#include <cmath>

using printing::DocumentContext;
using vb::Money;

namespace {

const QColor kGvBlack(0, 0, 0);
const QString kGvNarrow = QStringLiteral("Arial Narrow");
const QString kGvCourier = QStringLiteral("Courier New");
// A line may start while Y is at most 12400: its row then stands at 12600 and a second label at
// 12800, still above the table's foot at 13000. A sheet of one-row lines holds 32 of them, from
// 6400 to 12600.
constexpr double kGvBreakAfter = 12400;

printing::PrintFormSetup gvSetup() {
    printing::PrintFormSetup s;
    s.caption = QStringLiteral("Ets Garveline");
    s.sources.otherKinds = QStringLiteral("cdefou.mdb");
    s.sources.readsArchives = false;
    s.jobTitle = QStringLiteral("Commandes fournisseurs");
    s.hidesReprintDialog = false;
    return s;
}

// A label and its value, nothing when the firm has no value.
QString labelled(const QString& label, const QString& value) { return value.isEmpty() ? QString() : label + value; }

// A whole number as "##0" prints it ("" for 0).
QString gvWhole(double v) {
    // Halves round away from zero, so 2.5 gives "3" and 0.5 gives "1", while 0.4 and -0.4 both
    // compare equal to 0 and leave the cell blank.
    const double r = std::round(v);
    return r == 0 ? QString() : QString::number(qint64(r));
}

} // namespace

// The list has three entries, empty where a text does not apply, because printPacking reads
// entries 0 to 2 without checking the size. A code other than "P" or "C" leaves all three empty
// even when the counts are filled.
QStringList packingTexts(const SupplierOrderLine& l) {
    QStringList t{QString(), QString(), QString()};
    if (l.packing == QLatin1String("P")) t[0] = QStringLiteral("Palette");
    else if (l.packing == QLatin1String("C")) t[0] = QStringLiteral("Couche");
    // Layers are counted for a pallet alone: "C" with 5 layers and 24 per layer gives "Couche", ""
    // and " de 24".
    if (l.packing == QLatin1String("P") && !l.layers.isEmpty()) t[1] = QStringLiteral("de ") + l.layers + QStringLiteral(" couches");
    // The leading blank is part of the text: printPacking looks for it and then adds none of its
    // own.
    if (!t[0].isEmpty() && !l.perLayer.isEmpty()) t[2] = QStringLiteral(" de ") + l.perLayer;
    return t;
}

// The test is "not 0", so a line with a negative remainder is kept. The order of the lines does
// not change.
std::vector<SupplierOrderLine> printedOrderLines(const std::vector<SupplierOrderLine>& lines, bool remainder) {
    std::vector<SupplierOrderLine> out;
    for (const SupplierOrderLine& l : lines)
        if (!remainder || l.remaining != 0) out.push_back(l);
    return out;
}

// The page layout stays at its defaults because this form draws both the printed page and the
// preview itself.
GV_cdefrsedt::GV_cdefrsedt() : LayoutForm(QStringLiteral("GV_cdefrsedt"), gvSetup(), printing::PageLayout()) {}

void GV_cdefrsedt::Form_Load() {
    // Each load goes back to whole orders, so a remainder chosen earlier does not carry over.
    x_edtcde = QStringLiteral("C");
    LayoutForm::Form_Load();
    // The settings may name another picture. The name is joined to gl_chemin as it stands, so it
    // needs a leading separator as the default has. A picture that cannot be read leaves logo_
    // null, and the window and the page do without it.
    const QString name = formSettings().value(QStringLiteral("logo"), QStringLiteral("\\GV_cdefrsedt_logo.bmp"));
    logo_ = QImage(os::findPath(gl_chemin + name));
    if (!logo_.isNull()) Image1->setPixmap(QPixmap::fromImage(logo_));
}

// A key present in the settings wins even when its value is empty, which blanks the row. Otherwise
// a companyRow of 0 or more takes that one of the company's lines, empty when there are fewer; the
// default -2 means there is nothing to fall back on.
QString GV_cdefrsedt::firm(const char* key, int companyRow) const {
    const QString k = QString::fromLatin1(key);
    if (formSettings().contains(k)) return formSettings().value(k);
    if (companyRow >= 0) return companyLines().value(companyRow);
    return QString();
}

void GV_cdefrsedt::askRunQuestions() {
    x_preimp = QStringLiteral("O");
    // Any answer but No prints the order whole.
    x_edtcde = ui::MsgBox(QStringLiteral("Edition Complète (si Non, reliquat commande) ? "), ui::vbYesNo + ui::vbQuestion) == ui::vbNo
                   ? QStringLiteral("R")
                   : QStringLiteral("C");
}

// Columns are read by position, so the indexes 0 to 13 must keep the order of the columns in
// data::supplierOrderLines.
std::vector<SupplierOrderLine> GV_cdefrsedt::orderLines(const QString& number) {
    std::vector<SupplierOrderLine> out;
    const std::unique_ptr<db::Cursor> lines = data::supplierOrderLines(Db2, number);
    db::Cursor& c = *lines;
    // A Null quantity is none (Cursor::number): the order prints on, never half-way.
    const auto number_ = [&](int i) { return c.number(i); };
    while (c.next()) {
        SupplierOrderLine l;
        l.article = c.text(0);
        l.colour = c.text(1);
        l.label = c.text(2);
        l.label2 = c.text(3);
        l.ordered = number_(4);
        l.packing = c.text(5);
        // Kept as text because packingTexts recognises a missing count by the empty string; a
        // stored 5 becomes "5".
        l.layers = c.isNull(6) ? QString() : vb::Str(c.value(6)).trimmed();
        l.perLayer = c.isNull(7) ? QString() : vb::Str(c.value(7)).trimmed();
        l.type = c.text(8);
        l.container = c.text(9);
        l.conditioning = c.text(10);
        l.cases = number_(11);
        l.delivered = number_(12);
        l.remaining = number_(13);
        out.push_back(std::move(l));
    }
    return out;
}

QStringList GV_cdefrsedt::supplierAddress(const QString& number) {
    return data::supplierOrderAddress(Db2, number);
}

// ---------------------------------------------------------------- printed page

const std::vector<double>& GV_cdefrsedt::columnRules() const {
    // The frame's left side, the column rules, its right side: the complete
    // order's ends at 9900, the remainder's two more columns at 11100.
    static const std::vector<double> complete{100, 5000, 5500, 7700, 8300, 8900, 9300, 9900},
        remainder{100, 5000, 5500, 7700, 8300, 8900, 9300, 9900, 10500, 11100};
    // Both tables are static, so the returned reference outlives the call. printPageHeader draws
    // these rules and PrintDocumentCopy fits its texts between them.
    return x_edtcde == QLatin1String("R") ? remainder : complete;
}

void GV_cdefrsedt::printPageHeader(print::PrintSurface& p, const DocumentContext& doc) {
    const data::DocumentHeader& h = doc.header;
    const bool remainder = x_edtcde == QLatin1String("R");
    // xpage counts the sheets begun before this one, so the number goes at the foot of the sheet
    // being left, ahead of newPage. At 0 there is no sheet to leave and startSheet opens the
    // order. The caller raises xpage after this method returns.
    if (xpage > 0) {
        p.printAt(10000, 15300, QStringLiteral("Page : ") + QString::number(xpage));
        p.newPage();
    } else {
        startSheet(p);
    }
    p.setForeColor(kGvBlack);
    p.setFontName(kGvNarrow);
    p.setFontSize(10);
    p.setFontUnderline(false);
    p.setDrawWidth(1);
    if (x_preimp == QLatin1String("O") && !logo_.isNull()) p.paintPicture(logo_, 0, 0);
    struct Row {
        double size;
        int bold;   // -1 as in force
        double x, y;
        QString text;
    };
    const Row rows[] = {
        {40, -1, 3500, 100, QStringLiteral("ETS GARVELINE")},
        {15, -1, 3500, 1000, labelled(QStringLiteral("Tél : "), firm("telephone"))},
        {15, -1, 8000, 1000, labelled(QStringLiteral("Fax : "), firm("fax"))},
        {12, 0, 8000, 1500, labelled(QStringLiteral("mail : "), firm("mail"))},
        {10, 0, 100, 2800, firm("adresse", 0)},
        {10, 0, 100, 3000, firm("ville", 1)},
        {10, 0, 100, 3300, firm("capital")},
        {10, 0, 100, 3500, firm("rcs")},
        {10, 0, 100, 3700, firm("tva")},
    };
    for (const Row& r : rows) {
        p.setFontSize(r.size);
        if (r.bold >= 0) p.setFontBold(r.bold != 0);
        if (!r.text.isEmpty()) p.printAt(r.x, r.y, r.text);
    }
    p.setFontBold(false);

    const std::vector<double>& rules = columnRules();
    p.box(6300, 2500, 10900, 4500);
    p.box(100, 5700, rules.back(), 13000);
    p.line(100, 6200, rules.back(), 6200);
    // Starts at 1 because the box has already drawn the left side at 100. The box and the rule
    // under the heads end at rules.back(), so the table widens to 11100 for a remainder without
    // other changes.
    for (size_t i = 1; i < rules.size(); ++i) p.line(rules[i], 5700, rules[i], 13000);
    p.setFontSize(10);
    p.printAt(2500, 5800, QStringLiteral("DESIGNATION"));
    p.setFontSize(7);
    struct Head {
        double x;
        const char* first;
        const char* second;
        bool remainderOnly;
    };
    static const Head heads[] = {{5050, "Quant", "Cdée", false},     {6050, "Conditionnement", "", false},
                                 {8350, "Cont", "Unité", false},     {8950, "Condt", "", false},
                                 {9350, "Quantité", "Cols", false},  {9950, "Quantité", "Livrée", true},
                                 {10550, "Reste à", "Livrer", true}};
    // Each head keeps off the rules of its column.
    const auto head = [&](double x, double y, const char* text) {
        // One unit right of the start finds the column: 5051 lies between the rules 5000 and 5500,
        // and the text is kept clear of those two.
        const auto [left, right] = printing::cellOf(rules, x + 1);
        printing::printClearInCell(p, x, y, QString::fromUtf8(text), left, right);
    };
    for (const Head& hd : heads) {
        // A whole order's table ends at 9900, so the heads at 9950 and 10550 would stand outside
        // it.
        if (hd.remainderOnly && !remainder) continue;
        head(hd.x, 5800, hd.first);
        if (*hd.second) head(hd.x, 6000, hd.second);
    }

    p.setFont(kGvNarrow, 11, true);
    Y = 2800;
    p.printAt(6500, Y, h.name.trimmed());
    const QStringList address = supplierAddress(h.number);
    // What follows moves with the length of the address: five rows run from 3100 to 4100, which
    // puts the title at 4900 and the reference at 5200, above the table's top at 5700.
    Y += 50;
    for (const QString& row : address) p.printAt(6500, Y += 250, row);
    Y += 800;
    p.setFontUnderline(true);
    const QString title = QStringLiteral("COMMANDE N° ") + h.number + QStringLiteral(" du ") + h.dateText();
    p.printAt(700, Y, remainder ? QStringLiteral("RELIQUAT DE LA ") + title : title);
    p.setFontSize(9);
    p.setFontUnderline(false);
    Y += 300;
    QString reference = h.supplier;
    if (h.orderDate.isValid()) reference += QStringLiteral(" du ") + h.orderDateText();
    if (!reference.isEmpty()) p.printAt(700, Y, reference);
    // Y has already gone down for the reference, so taking 300 off returns to the title's row.
    p.printAt(6500, Y - 300, QStringLiteral("FOURNISSEUR N° ") + h.customer);
    p.setFontSize(10);
    // The height of the rule under the heads. A line adds 200 before it prints, so the first one
    // stands at 6400.
    Y = 6200;
}

void GV_cdefrsedt::PrintDocumentCopy(print::PrintSurface& p, DocumentContext& doc) {
    const bool remainder = x_edtcde == QLatin1String("R");
    const std::vector<SupplierOrderLine> lines = printedOrderLines(orderLines(doc.number), remainder);
    xpage = 0;
    // Beyond the break height, so that the first line opens the first sheet through the same test
    // as the later ones.
    Y = 15000;
    // An order without lines, or a remainder with nothing left to deliver, still gets one sheet
    // with its header.
    if (lines.empty()) printPageHeader(p, doc);
    for (const SupplierOrderLine& l : lines) {
        if (Y > kGvBreakAfter) {
            printPageHeader(p, doc);
            ++xpage;
        }
        // The header leaves the font bold at 10 and the line before leaves it at 10, so the
        // label's plain 8 is set again for each line.
        p.setFontBold(false);
        p.setFontUnderline(false);
        p.setFontSize(8);
        Y += 200;
        // A text line prints its labels from the left edge, where an article code would stand, and
        // skips the quantity columns.
        if (l.article == QLatin1String("TX")) {
            p.printAt(200, Y, l.label);
            if (!l.label2.isEmpty()) p.printAt(200, Y += 200, l.label2);
            continue;
        }
        // A code beginning with Z is kept off the page, while its label and quantities still
        // print.
        if (!l.article.startsWith(QLatin1Char('Z'))) p.printAt(200, Y, l.article);
        p.printAt(1200, Y, l.label);
        if (!l.label2.isEmpty()) p.printAt(1200, Y += 200, l.label2);
        p.setFontSize(10);
        // The quantities and the packing stay inside their columns, the
        // largest smaller.
        const std::vector<double>& rules = columnRules();
        // The cell is looked up one unit left of the edge: 5399 falls between 5000 and 5500. Y is
        // read when the helper runs, so after a second label the quantities stand on that label's
        // row.
        const auto right = [&](double edge, const QString& text) {
            const auto [left, cellRight] = printing::cellOf(rules, edge - 1);
            if (!text.isEmpty()) printing::printRightClearInCell(p, edge, Y, text, left, cellRight);
        };
        const auto at = [&](double x, const QString& text) {
            const auto [left, cellRight] = printing::cellOf(rules, x + 1);
            if (!text.isEmpty()) printing::printClearInCell(p, x, Y, text, left, cellRight);
        };
        right(5400, gvWhole(l.ordered));
        printPacking(p, packingTexts(l));
        at(7800, l.type);
        at(8400, l.container);
        at(9000, l.conditioning);
        right(9800, gvWhole(l.cases));
        if (remainder) {
            right(10400, gvWhole(l.delivered));
            right(11000, gvWhole(l.remaining));
        }
    }
    p.setFontBold(true);
    gl_num_doc = QStringLiteral("000000");
}

void GV_cdefrsedt::printPacking(print::PrintSurface& p, const QStringList& packing) {
    // Each text at its place, or a blank after the one before when that one
    // reaches it; all in the size at which the last ends the column gap
    // short of the column's rule.
    const double places[] = {5550, 6100, 7200};
    const double right = 7700 - printing::kColumnGap;
    // Fills xs for the font size in force and returns where the last text ends, or 0 when all
    // three are empty. An empty text does not move the end.
    const auto placed = [&](std::array<double, 3>& xs) {
        double end = 0;
        for (int i = 0; i < 3; ++i) {
            const QString& t = packing[i];
            // If "Palette" ended at 6150, the second text would start one blank after 6150 instead
            // of at 6100; if it ended at 5900, the second would keep its place at 6100.
            xs[size_t(i)] = std::max(places[i], end > 0 && !t.startsWith(QLatin1Char(' ')) ? end + p.textWidth(QStringLiteral(" ")) : end);
            if (!t.isEmpty()) end = xs[size_t(i)] + p.textWidth(t);
        }
        return end;
    };
    const double size = p.fontSize();
    // The loop's condition places the texts again after each step of half a point, so xs matches
    // the size finally in force. It stops at kSmallestFigure even if the texts still reach too
    // far.
    std::array<double, 3> xs{};
    while (placed(xs) > right && p.fontSize() - 0.5 >= printing::kSmallestFigure) p.setFontSize(p.fontSize() - 0.5);
    for (int i = 0; i < 3; ++i)
        if (!packing[i].isEmpty()) p.printAt(xs[size_t(i)], Y, packing[i]);
    // The columns after the packing are printed in the size the caller had set.
    p.setFontSize(size);
}

// ---------------------------------------------------------------- preview

void GV_cdefrsedt::PreviewDocument(DocumentContext& doc) {
    // All the lines are kept, whatever the print mode. pages_ must be reset to their number before
    // previewScreen reads its range.
    previewLines_ = orderLines(doc.number);
    pages_.reset(previewLines_.size());
    previewScreen(doc);
    gl_num_doc = QStringLiteral("000000");
}

bool GV_cdefrsedt::nextPreviewScreen() {
    // A long order shows one screen page at a time before the next order.
    if (!pages_.next()) return false;
    // The document is opened again for its header; the lines still come from previewLines_, filled
    // by PreviewDocument.
    DocumentContext doc = openDocument(shownNumber());
    previewScreen(doc);
    Visu->update();
    return true;
}

void GV_cdefrsedt::previewScreen(const DocumentContext& doc) {
    print::PrintSurface& v = *Visu;
    const data::DocumentHeader& h = doc.header;
    Visu->cls();
    FrmVisu->setVisible(true);
    v.setFont(kGvCourier, 8, true);
    v.printAt(5000, 0, QStringLiteral("COMMANDE N° ") + h.number + QStringLiteral(" du ") + h.dateText());
    v.printAt(5000, 250, h.name);
    Y = 250;
    for (const QString& row : supplierAddress(h.number)) {
        // A blank address row keeps its height. With five rows the reference stands at 1550 and
        // the first order line at 1950.
        Y += 200;
        if (!row.isEmpty()) v.printAt(5000, Y, row);
    }
    Y += 300;
    QString reference = QStringLiteral("REFERENCE  ") + h.supplier;
    if (h.orderDate.isValid()) reference += QStringLiteral(" du ") + h.orderDateText();
    v.printAt(0, Y, reference);
    v.setFont(kGvCourier, 7, true);
    Y += 200;
    for (size_t i = pages_.from; i < pages_.end(); ++i) {
        const SupplierOrderLine& l = previewLines_[i];
        Y += 200;
        v.printAt(0, Y, l.article + QLatin1Char('/') + l.colour);
        // The label is cut at 60 characters. The quantity ends at 6300 and is left out when it is
        // 0.
        v.printAt(1000, Y, l.label.left(60));
        if (l.ordered != 0) v.printRight(6300, Y, printing::figure(l.ordered));
    }
}

#include "moc_GV_cdefrsedt.cpp"
