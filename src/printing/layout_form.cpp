#include "printing/layout_form.h"

#include "data/letterhead.h"
#include "platform/os/os.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/secrets.h"

#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <limits>

namespace printing {

using vb::Money;

// ---------------------------------------------------------------- the family's table

std::vector<TemplateShape> tableShapes(double right, const std::vector<double>& columns, double vatBottom, bool strip) {
    using S = TemplateShape;
    std::vector<TemplateShape> v{
        {S::Box, 6300, 2500, right, 4500},
        {S::Box, 100, 5700, right, 13000},
        {S::Rule, 100, 6200, right, 6200},
    };
    for (double x : columns) v.push_back({S::Rule, x, 5700, x, 13000});
    v.push_back({S::Box, 100, 13000, right, vatBottom});
    v.push_back({S::Rule, 100, 13400, right, 13400});
    for (double x : {400, 1800, 3500, 5000, 6800, 9300}) v.push_back({S::Rule, x, 13000, x, vatBottom});
    if (strip) v.push_back({S::Box, 100, vatBottom, right, 14900});
    return v;
}

std::vector<TemplateShape> familyShapes(double right) { return tableShapes(right, {7400, 8300, 9500, 10900}); }

std::vector<PlacedText> familyHeadings(const QString& vatHeading) {
    return {
        {QStringLiteral("DESIGNATION"), 2500, 5900, 10}, {QStringLiteral("QUANTITE"), 7500, 5900, 7},
        {QStringLiteral("P.U. DE VENTE"), 8400, 5900, 7}, {QStringLiteral("MONTANT HT"), 9600, 5900, 8},
        {vatHeading, 11000, 5900, 8},                     {QStringLiteral("TVA"), 120, 13200, 6},
        {QStringLiteral("TAUX TVA"), 600, 13200, 8},      {QStringLiteral("BASE TVA"), 2300, 13200, 8},
        {QStringLiteral("MONTANT TVA"), 3650, 13200, 8},  {QStringLiteral("MONTANT TTC"), 5300, 13200, 8},
        {QStringLiteral("NET A PAYER"), 9800, 13200, 8},
    };
}

KindTexts familyTitles() {
    using documents::Kind;
    return {{Kind::FAC, QStringLiteral("FACTURE N° ")},
            {Kind::BLV, QStringLiteral("BON LIVRAISON N° ")},
            {Kind::DEV, QStringLiteral("PROFORMA N° ")}};
}

std::vector<TemplateShape> navyShapes() {
    const QColor navy(0, 0, 128);
    std::vector<TemplateShape> v = familyShapes(11500);
    for (TemplateShape& s : v) {
        if (s.kind == TemplateShape::Rule) s.colour = navy;
        if (s.kind == TemplateShape::Rule && s.x1 == 7400) s.x1 = s.x2 = 7300;
    }
    return v;
}

std::vector<PlacedText> navyHeadings() {
    std::vector<PlacedText> v = familyHeadings(QStringLiteral("TVA"));
    for (PlacedText& h : v)
        if (h.y == 13200) h.y = 13100;
    return v;
}

QString groupedFigure(const vb::Money& m) {
    const QString plain = figure(m.isNegative() ? -m : m);   // "1234,50"
    const qsizetype comma = plain.indexOf(QLatin1Char(','));
    const QString units = plain.left(comma);
    // The space always stands before the last three digits; the digits
    // beyond the mask's stand in front of it.
    const QString grouped = units.size() <= 3 ? QLatin1Char(' ') + units
                                              : units.left(units.size() - 3) + QLatin1Char(' ') + units.right(3);
    return (m.isNegative() ? QStringLiteral("-") : QString()) + grouped + plain.mid(comma);
}

QString PageLayout::titleOf(documents::Kind kind) const {
    for (const auto& [k, t] : titles)
        if (k == kind) return t;
    return QString();
}

// ---------------------------------------------------------------- the form

LayoutForm::LayoutForm(const QString& name, PrintFormSetup setup, PageLayout layout)
    : PrintForm(name, std::move(setup)), layout_(std::move(layout)) {}

bool LayoutForm::isPiro() const { return layout_.piroCompany && gl_spe_nom == QLatin1String("PIRO"); }

QString LayoutForm::captionFor() const { return isPiro() ? QStringLiteral("Edition PIRO") : setup().caption; }

QString LayoutForm::printedTitle(documents::Kind kind) const {
    if (kind == documents::Kind::DEV && isPiro()) return QStringLiteral("DEVIS N° ");
    return layout_.titleOf(kind);
}

void LayoutForm::askRunQuestions() {
    counterValueSaid_ = false;
    letterheadSaid_ = false;
    x_preimp = QStringLiteral("N");
    if (setup().letterhead.isEmpty() || isPiro()) return;
    PrintForm::askRunQuestions();
    if (x_preimp == QLatin1String("O") && letterhead().isNull())
        tellMissingLetterhead(QFileInfo(QString(setup().letterhead).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName());
}

void LayoutForm::tellMissingLetterhead(const QString& file) {
    if (letterheadSaid_) return;
    letterheadSaid_ = true;
    ui::MsgBox(QStringLiteral("L'en-tête ") + file +
                   QStringLiteral(" est introuvable : le nom et l'adresse de la société sont imprimés à sa place"),
               ui::vbInformation);
}

void LayoutForm::printCompanyIdentity(print::PrintSurface& p, double x, double y, double nameSize, double rowSize,
                                      bool withName) {
    const bool bold = p.fontBold();
    const double size = p.fontSize();
    if (withName && !companyName_.isEmpty()) {
        p.setFontSize(nameSize);
        p.setFontBold(true);
        p.printAt(x, y, companyName_);
        y += p.textHeight();
    }
    p.setFontSize(rowSize);
    p.setFontBold(false);
    for (const QString& row : companyLines_) {
        p.printAt(x, y, row);
        y += p.textHeight();
    }
    p.setFontSize(size);
    p.setFontBold(bold);
}

bool LayoutForm::hasOwnLetterhead() const { return !picture_.isNull() || !settings_.isEmpty(); }

void LayoutForm::printSender(print::PrintSurface& p) {
    const PageLayout& L = layout_;
    if (L.senderX < 0 || hasOwnLetterhead()) return;
    const QColor colour = p.foreColor();
    const QString font = p.fontName();
    p.setForeColor(QColor(0, 0, 0));
    printCompanyIdentity(p, L.senderX, L.senderY, L.senderNameSize, L.senderRowSize, !L.senderNamed);
    p.setForeColor(colour);
    p.setFontName(font);
}

void LayoutForm::Form_Load() {
    billedDocument_.clear();
    // The firm's texts: the form's group of the settings file, else the
    // company row of the data folder.
    settings_.clear();
    QSettings ini(os::findPath(shell::settingsFile()), QSettings::IniFormat);
    ini.beginGroup(objectName());
    for (const QString& k : ini.childKeys()) settings_.insert(k, ini.value(k).toString());
    ini.endGroup();
    try {
        auto zendaro = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        const data::CompanyIdentity company = data::CompanyIdentity::read(*zendaro);
        companyName_ = company.name;
        companyLines_ = company.lines;
    } catch (const std::exception&) {
        // The frame reports a data folder it cannot open.
    }
    const auto load = [](const QString& name) {
        QImage image;
        if (name.isEmpty()) return image;
        const QString file = os::findPath(gl_chemin + name);
        if (QFileInfo::exists(file)) image.load(file);
        return image;
    };
    picture_ = load(layout_.picture);
    footPicture_ = load(layout_.footPicture);
    PrintForm::Form_Load();
}

QString LayoutForm::firmText(const PlacedText& t) const {
    if (!t.key.isEmpty() && settings_.contains(t.key)) return settings_.value(t.key);
    // A text of the company row follows its label; without it the label
    // stands alone only when it is the whole text.
    if (t.companyRow == PlacedText::kNoCompanyRow) return t.text;
    if (t.companyRow == PlacedText::kCompanyName) return companyName_.isEmpty() ? QString() : t.text + companyName_;
    if (t.companyRow < companyLines_.size()) return t.text + companyLines_[t.companyRow];
    return QString();
}

void LayoutForm::printTexts(print::PrintSurface& p, const std::vector<PlacedText>& texts) {
    for (const PlacedText& t : texts) {
        if (t.size > 0) p.setFontSize(t.size);
        if (!t.font.isEmpty()) p.setFontName(t.font);
        const QString text = firmText(t);
        // A text that would run past what the printer prints keeps its
        // place at a smaller size.
        if (!text.isEmpty()) printFittedBlock(p, {{t.x, t.y, text}}, kPrintableRight);
    }
}

void LayoutForm::printHeadings(print::PrintSurface& p) {
    for (const PlacedText& h : layout_.headings) {
        if (h.size > 0) p.setFontSize(h.size);
        if (!h.font.isEmpty()) p.setFontName(h.font);
        const QString text = firmText(h);
        // The blanks a heading starts with are room it keeps from its rule.
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty()) continue;
        const double x = h.x + p.textWidth(text.left(text.indexOf(trimmed)));
        const double row = h.y + p.textHeight() / 2;
        // A heading of a table keeps off the rules of its column; one over
        // no table stays where it is, on the paper.
        const double left = cellLeft(h.x + 1, row);
        if (left < kNoRule) {
            printFittedBlock(p, {{h.x, h.y, text}}, kPrintableRight);
            continue;
        }
        // A heading too wide for its column at a legible size stands on
        // rows in the band of the table's heads.
        const double right = cellRight(h.x + 1, row), middle = (left + right) / 2;
        const double top = cellTop(middle, row), bottom = cellBottom(middle, row);
        printHeadingInCell(p, x, h.y, trimmed, left, right, top > kNoRule ? top : h.y,
                           bottom < -kNoRule ? bottom : h.y + p.textHeight());
    }
}

const BillPolicy& LayoutForm::billPolicy() const {
    static const BillPolicy policy;
    return policy;
}

// ---------------------------------------------------------------- printed page header

void LayoutForm::PrintPageHeader(print::PrintSurface& p, const DocumentContext& doc) {
    const PageLayout& L = layout_;
    if (xpage > 0) {
        p.printAt(L.pageNumberX, L.pageNumberY, QStringLiteral("Page : ") + QString::number(xpage));
        p.newPage();
    } else {
        startSheet(p);
    }
    p.setFontSize(10);
    p.setFontName(L.font);
    p.setForeColor(L.templateColour);
    p.setDrawWidth(L.penWidth);
    printLetterhead(p);
    if (!picture_.isNull()) p.paintPicture(picture_, L.pictureX, L.pictureY);
    if (!L.letterhead.empty()) {
        if (L.letterheadBold) p.setFontBold(true);
        printTexts(p, L.letterhead);
        p.setFontSize(10);
    }
    printSender(p);
    p.setFontBold(true);
    for (const TemplateShape& s : L.shapes) {
        if (s.colour.isValid()) p.setForeColor(s.colour);
        if (s.kind == TemplateShape::Box) drawBox(p, s.x1, s.y1, s.x2, s.y2);
        else drawRule(p, s.x1, s.y1, s.x2, s.y2);
        if (s.colour.isValid()) p.setForeColor(L.templateColour);
    }
    printHeadings(p);

    p.setForeColor(QColor(0, 0, 0));
    PrintPageTop(p, doc);
    if (!L.pageFoot.empty()) printTexts(p, L.pageFoot);
    if (!footPicture_.isNull()) p.paintPicture(footPicture_, L.footPictureX, L.footPictureY);
    p.setFontSize(L.bodySize);
    Y = L.firstRow;
}

namespace {

// The right edge the addressee's rows may reach: short of the side of the
// frame drawn around them, or of the paper when none is.
double addresseeRight(const print::PrintSurface& p, const PageLayout& L) {
    const PageTop& T = L.top;
    for (const TemplateShape& s : L.shapes)
        if (s.kind == TemplateShape::Box && s.x1 <= T.customerX && T.customerX < s.x2 && s.y1 <= T.customerY &&
            T.customerY < s.y2)
            return s.x2 - kColumnGap;
    return p.scaleWidth() - kColumnGap;
}

} // namespace

void LayoutForm::PrintCustomerBlock(print::PrintSurface& p, const DocumentContext& doc) {
    const PageTop& T = layout_.top;
    const data::DocumentHeader& h = doc.header;
    p.setFontSize(T.customerSize);
    const QString name = !h.contact.isNull() ? h.contact + QLatin1Char(' ') + h.name : h.name;
    const bool own = !T.invoicingAddress;
    double y = T.customerY;
    std::vector<BlockRow> rows{{T.customerX, y, name.trimmed()}};
    for (const QString* row : {own ? &h.billing1 : &h.address1, own ? &h.billing2 : &h.address2,
                               own ? &h.billing3 : &h.address3})
        rows.push_back({T.customerX, y += T.customerStep, *row});
    y += T.customerStep;
    rows.push_back({T.customerX, y, own ? h.billingPostcode : h.postcode});
    rows.push_back({T.customerX + T.townOffset, y, own ? h.billingTown : h.town});
    // A name or an address as long as the card holds stays inside its frame.
    printFittedBlock(p, rows, addresseeRight(p, layout_));
}

void LayoutForm::PrintPageTop(print::PrintSurface& p, const DocumentContext& doc) {
    const PageLayout& L = layout_;
    const PageTop& T = L.top;
    p.setFontName(L.font);
    p.setFontBold(true);
    PrintCustomerBlock(p, doc);
    const data::DocumentHeader& h = doc.header;

    p.setFontSize(T.titleSize);
    p.setFontUnderline(T.titleUnderlined);
    const QString title = printedTitle(handOff().kind);
    if (!title.isEmpty()) p.printAt(T.titleX, T.titleY, title + h.number + QStringLiteral(" du ") + h.dateText());
    p.setFontSize(T.detailsSize);
    p.setFontUnderline(false);

    QString reference = h.supplier;
    if (h.orderDate.isValid()) reference += QStringLiteral(" du ") + h.orderDateText();
    const QString nic = doc.customerText("clt_nic");
    const bool printsNic = T.nicX >= 0 && (!T.nicOnlyWhenKnown || !nic.trimmed().isEmpty());
    // A reference and a VAT number as long as their boxes take stay whole,
    // short of the VAT number beside the reference and inside the frames:
    // smaller, and on a second row where they must.
    if (T.referenceX >= 0 && (!reference.isEmpty() || T.referenceAlways)) {
        const bool beside = printsNic && T.nicX > T.referenceX && qAbs(T.nicY - T.referenceY) < 1;
        printWhole(p, T.referenceX, T.referenceY, T.referenceLabel + reference,
                   beside ? T.nicX - kColumnGap : frameRight() - kColumnGap);
    }
    if (T.customerNumberX >= 0) p.printAt(T.customerNumberX, T.customerNumberY, T.customerNumberLabel + h.customer);
    if (printsNic) printWhole(p, T.nicX, T.nicY, T.nicLabel + nic, frameRight() - kColumnGap);
    if (h.vatExemption == QLatin1String("E") && !L.exemptText.isEmpty()) {
        if (L.exemptSize > 0) p.setFontSize(L.exemptSize);
        p.printAt(L.exemptX, L.exemptY, L.exemptText);
    }
}

// ---------------------------------------------------------------- printed body

void LayoutForm::PrintDocumentCopy(print::PrintSurface& p, DocumentContext& doc) {
    xht = {};
    PrintDocumentLines(p, doc);
    PrintTotals(p, doc);
    gl_num_doc = QStringLiteral("000000");
}

void LayoutForm::PrintDocumentLines(print::PrintSurface& p, DocumentContext& doc) {
    const PageLayout& L = layout_;
    const std::vector<data::DocumentLine> lines = linesOf(doc.number);
    xmon = doc.header.currency;
    startLines();
    QString lastNote = QStringLiteral("000000");
    xpage = 0;
    Y = 15000;
    if (lines.empty()) {
        PrintPageHeader(p, doc);
        return;
    }
    for (const data::DocumentLine& l : lines) {
        // The delivery note a line was invoiced from; an empty number and the
        // mark of a note already invoiced ("999999") name no note.
        const QString note = l.note;
        const bool separator =
            L.notesSeparator && !note.trimmed().isEmpty() && note != QLatin1String("999999") && note != lastNote;
        const bool memo = L.textLines && l.colour == QLatin1String("TXT");
        // Every row the line takes, measured in its own style: a line whose
        // last row would stand below the lowest row starts the next page.
        advance = lineStyle(p, l);
        const double lead = separator ? L.rowStep * 1.5 : 0;
        const int rows = memo ? 1 : articleRows(p, l) + rowsAfter(p, l);
        if (Y > L.pageLimit || Y + lead + rows * advance > lowestRow()) {
            PrintPageHeader(p, doc);
            ++xpage;
        }
        if (separator) {
            Y += L.rowStep;
            p.setFontBold(true);
            p.setFontUnderline(true);
            p.printAt(L.noteX, Y, QStringLiteral("BON DE LIVRAISON N° ") + note);
            p.setFontBold(false);
            p.setFontUnderline(false);
            lastNote = note;
            Y += L.rowStep / 2;
        }
        advance = lineStyle(p, l);
        Y += advance;
        if (memo) PrintTextLine(p, doc, l);
        else PrintArticleLine(p, l);
        afterLine(p, l);
    }
}

namespace {
// The room kept between a figure moved off a rule and that rule: the column
// gap, which the figures at their edges keep.
constexpr double kFigureGap = kColumnGap;
// The smallest size the rows of the VAT table print at, rather than pass
// the frame of the table: the narrowest figures'.
constexpr double kSmallestRow = kSmallestFigure;

// The room of a quantity of the screen previews ("9999,00" in Courier New 7).
constexpr double kPreviewFigureRoom = 700;
} // namespace

double LayoutForm::ruleBeside(double x, bool left) const {
    const PageLayout& L = layout_;
    double rule = -1;
    for (const TemplateShape& s : L.shapes)
        if (s.kind == TemplateShape::Rule && s.x1 == s.x2 && (left ? s.x1 < x : s.x1 > x) &&
            (rule < 0 || (left ? s.x1 > rule : s.x1 < rule)) && std::min(s.y1, s.y2) <= L.firstRow &&
            std::max(s.y1, s.y2) >= L.firstRow)
            rule = s.x1;
    return rule;
}

double LayoutForm::labelWidth(double left) const {
    const PageLayout& L = layout_;
    double right = L.labelRight;
    if (right <= 0)
        for (const TemplateShape& s : L.shapes)
            if (s.kind == TemplateShape::Rule && s.x1 == s.x2 && s.x1 > left && std::min(s.y1, s.y2) <= L.firstRow &&
                std::max(s.y1, s.y2) >= L.firstRow && (right <= 0 || s.x1 < right))
                right = s.x1;
    if (right <= 0 && L.vatCodeX > left) right = L.vatCodeX;
    if (right <= 0) right = L.quantityEdge - 1000;
    return right - left - kColumnGap;
}

QStringList LayoutForm::labelRows(print::PrintSurface& p, const QString& text, double left) const {
    return columnRows(p, text, labelWidth(left));
}

QStringList LayoutForm::designation(print::PrintSurface& p, const data::DocumentLine& l, double left) const {
    QStringList rows = labelRows(p, l.label, left);
    if (!l.label2.isEmpty()) rows << labelRows(p, l.label2, left);
    return rows;
}

namespace {
// The nearest side of a template's rules and boxes to (x, y) in one
// direction: of the upright ones that pass y, the nearest left of x
// (`before`) or right of it; of those across that pass x, the nearest over
// y (`before`) or under it; `none` when there is none.
double nearestSide(const std::vector<TemplateShape>& shapes, double x, double y, bool upright, bool before,
                   double none) {
    double nearest = none;
    const double at = upright ? x : y, along = upright ? y : x;
    const auto side = [&](double s, double from, double to) {
        const bool nearer = before ? s < at && s > nearest : s > at && s < nearest;
        if (nearer && std::min(from, to) <= along && std::max(from, to) >= along) nearest = s;
    };
    for (const TemplateShape& s : shapes) {
        if (s.kind == TemplateShape::Rule && (upright ? s.x1 != s.x2 : s.y1 != s.y2)) continue;
        const bool box = s.kind == TemplateShape::Box;
        if (upright) {
            side(s.x1, s.y1, s.y2);
            if (box) side(s.x2, s.y1, s.y2);
        } else {
            side(s.y1, s.x1, s.x2);
            if (box) side(s.y2, s.x1, s.x2);
        }
    }
    return nearest;
}
} // namespace

double LayoutForm::cellLeft(double x, double y) const { return nearestSide(layout_.shapes, x, y, true, true, 2 * kNoRule); }

double LayoutForm::cellRight(double x, double y) const {
    return nearestSide(layout_.shapes, x, y, true, false, frameRight());
}

double LayoutForm::cellTop(double x, double y) const { return nearestSide(layout_.shapes, x, y, false, true, 2 * kNoRule); }

double LayoutForm::cellBottom(double x, double y) const {
    return nearestSide(layout_.shapes, x, y, false, false, -2 * kNoRule);
}

double LayoutForm::frameRight() const {
    double right = 0;
    for (const TemplateShape& s : layout_.shapes) right = std::max({right, s.x1, s.x2});
    // Where the side is drawn: a frame placed past what the printer prints
    // is drawn on its edge.
    return right > 0 ? drawnRight(right, layout_.penWidth) : kPrintableRight;
}

double LayoutForm::lowestRow() const {
    return layout_.lowestRow > 0 ? layout_.lowestRow : layout_.pageLimit + 2 * layout_.rowStep;
}

int LayoutForm::articleRows(print::PrintSurface& p, const data::DocumentLine& l) {
    return int(designation(p, l, layout_.labelX).size());
}

double LayoutForm::lineStyle(print::PrintSurface& p, const data::DocumentLine&) {
    p.setFontBold(layout_.linesBold);
    p.setFontUnderline(false);
    return layout_.rowStep;
}

void LayoutForm::countLine(const data::DocumentLine& l) {
    if (l.article == QLatin1String("TX")) return;
    const QString& code = l.vatCode;
    if (code.size() == 1 && code[0] >= QLatin1Char('0') && code[0].digitValue() < layout_.vatCodes)
        xht[size_t(code[0].digitValue())] += l.ht;
}

void LayoutForm::keepPriceColumn(print::PrintSurface& p, double edge, const QString& text, const QString& twoDecimals,
                                 double left, double right) {
    // Where the price starts when it ends on the edge, and when its comma
    // stands where the column's two-decimal prices have theirs.
    const auto fits = [&](double x) { return x >= left + kFigureGap && x + p.textWidth(text) <= right - kFigureGap; };
    const auto placed = [&] { return fits(edge - p.textWidth(text)) || fits(edge - p.textWidth(twoDecimals)); };
    while (!placed() && p.fontSize() - 0.5 >= kSmallestFigure) p.setFontSize(p.fontSize() - 0.5);
}

void LayoutForm::PrintArticleLine(print::PrintSurface& p, const data::DocumentLine& l) {
    const PageLayout& L = layout_;
    // The label and the second label wrap in their column; the figures
    // stand on the last row.
    const QStringList rows = designation(p, l, L.labelX);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) Y += advance;
        p.printAt(L.labelX, Y, rows[i]);
    }
    // Where the last text of the row ends, for the figures of paper without
    // rules: each figure keeps clear of the one before it.
    double lastRight = -1;
    if (L.vatCodeX >= 0 && l.article != QLatin1String("TX")) {
        p.printAt(L.vatCodeX, Y, l.vatCode);
        lastRight = L.vatCodeX + p.textWidth(l.vatCode);
    }
    std::vector<LineFigure> figures = L.figures;
    if (figures.empty())
        figures = {{LineFigure::Quantity, L.quantityEdge, 2, L.unitSeparator},
                   {LineFigure::NetPrice, L.priceEdge},
                   {LineFigure::Amount, L.amountEdge}};
    const double size = p.fontSize();
    for (const LineFigure& f : figures) {
        Money value;
        switch (f.field) {
        case LineFigure::Quantity: value = Money::fromDouble(l.quantity); break;
        case LineFigure::GrossPrice: value = l.price.value_or(Money()); break;
        case LineFigure::LineDiscount: value = Money::fromDouble(l.discount); break;
        case LineFigure::NetPrice: value = l.netPrice; break;
        case LineFigure::Amount: value = l.ht; break;
        case LineFigure::Players:
        case LineFigure::LinesPerPlayer:
            // Counts of the league's lines only.
            if (l.colour != QLatin1String("LIG")) continue;
            value = Money::fromDouble(f.field == LineFigure::Players ? l.player : l.lineRef);
            break;
        }
        if (value.isZero()) continue;
        if (f.size > 0) p.setFontSize(f.size);
        printArticleFigure(p, f, value, l, lastRight);
        p.setFontSize(size);
    }
    countLine(l);
}

void LayoutForm::printArticleFigure(print::PrintSurface& p, const LineFigure& f, const Money& value,
                                    const data::DocumentLine& l, double& lastRight) {
    // At its own size, on the row's baseline when it prints smaller.
    const FittedSize row(p);
    // A unit price shows the decimals it holds beyond the column's.
    const bool price = f.field == LineFigure::GrossPrice || f.field == LineFigure::NetPrice;
    const QString text = price ? priceFigure(value, f.decimals) : value.toText(f.decimals);
    QString after;
    if (!f.unitSeparator.isEmpty()) after = f.unitSeparator + l.unit;
    if (!f.currencySeparator.isEmpty()) after = f.currencySeparator + xmon;
    // The room the figure has: from the rule on its left (on paper
    // without rules, the text before it), and for the text after it,
    // on from the edge to the rule on its right, else to the side of the
    // frame (the printable edge of paper without frames).
    const double rule = ruleBeside(f.edge, true);
    const double right = ruleBeside(f.edge, false);
    const double start = rule >= 0 ? rule : lastRight >= 0 && lastRight < f.edge ? lastRight : -1;
    const double from = start + kFigureGap;
    const double end = (right >= 0 ? right : cellRight(f.edge, Y)) - kFigureGap;
    // Between rules a figure may move off its edge inside its column;
    // on paper without rules it keeps its edge, the text after it
    // running on to the right.
    const auto fits = [&] {
        const double whole = p.textWidth(text + after);
        if (rule >= 0) return whole <= end - from;
        const double width = p.textWidth(text);
        return width <= f.edge - from && f.edge - width + whole <= end;
    };
    // A figure that does not fit there at its own size (the largest
    // amounts) is printed smaller.
    if (start >= 0)
        for (double fitted = p.fontSize(); !fits() && fitted - 0.5 >= kSmallestFigure;) {
            fitted -= 0.5;
            p.setFontSize(fitted);
        }
    // A price between rules with more decimals than the column's, or one
    // printed smaller, also keeps its comma's place when it can; a price of
    // the column's decimals that fits at its own size keeps that size.
    const QString columnDecimals = value.toText(f.decimals);
    if (price && rule >= 0 && right >= 0 && (text != columnDecimals || p.fontSize() < row.rowSize()))
        keepPriceColumn(p, f.edge, text, columnDecimals, rule, right);
    // The figure keeps its edge unless it would cross the rule on its
    // left (a price with four decimals): then its comma stands where the
    // column's two-decimal prices have theirs, the further decimals past
    // the edge, and never nearer the rule than the figures' gap; nor
    // does what follows it cross the rule on its right.
    double x = f.edge - p.textWidth(text);
    if (rule >= 0) {
        if (x < from && price) x = f.edge - p.textWidth(value.toText(f.decimals));
        x = std::max(std::min(x, end - p.textWidth(text + after)), from);
    }
    // The text after the figure runs on from it.
    p.printAt(x, row.top(Y), text + after);
    lastRight = x + p.textWidth(text + after);
}

void LayoutForm::PrintTextLine(print::PrintSurface& p, const DocumentContext& doc, const data::DocumentLine& l) {
    const PageLayout& L = layout_;
    const double limit = L.memoPageLimit > 0 ? L.memoPageLimit : L.pageLimit;
    // Each row of the memo wraps in the designation column; a row after one
    // printed past the limit goes on the next page, in the line's style.
    const QStringList rows = memoColumnRows(p, l.memo, labelWidth(L.labelX));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            if (Y > limit || Y + advance > lowestRow()) {
                PrintPageHeader(p, doc);
                ++xpage;
                lineStyle(p, l);
            }
            Y += advance;
        }
        p.printAt(L.labelX, Y, rows[i]);
    }
}

// ---------------------------------------------------------------- printed totals

void LayoutForm::printTotalRows(print::PrintSurface& p, const DocumentTotals& t, double discount, double surcharge,
                                double xesc) {
    const PageLayout& L = layout_;
    p.setFontBold(L.footBold);
    if (L.footSize > 0) p.setFontSize(L.footSize);
    const double totalEdge = L.totalEdge > 0 ? L.totalEdge : L.amountEdge;
    const QString currency = L.totalCurrency ? QLatin1Char(' ') + xmon : QString();
    Y = L.totalRow;
    p.printAt(L.footLabelX, Y, L.totalLabel);
    const QString total = figure(t.totalBeforeDiscounts);
    {
        const FittedSize row(p);
        double totalX = totalEdge - p.textWidth(total);
        if (totalEdge > L.totalLeft) {
            // The largest totals print smaller rather than run out of their
            // cell, and the currency after them stays in it.
            const double left = L.totalLeft + kFigureGap, right = cellRight(left, Y) - kFigureGap;
            fitToRoom(p, total + currency, right - left, kSmallestFigure);
            totalX = std::max(std::min(totalEdge - p.textWidth(total), right - p.textWidth(total + currency)), left);
        }
        p.printAt(totalX, row.top(Y), total);
        if (!currency.isEmpty()) p.print(currency, true);
    }
    // The discount rows: the rate, and where the layout says so the amount.
    const auto rateRow = [&](const QString& label, double rate, const Money& amount, const QString& sign) {
        Y += L.rowStep;
        if (L.discountRows == PageLayout::DiscountRows::RateThenAmount) {
            p.printAt(L.footLabelX, Y, label + figure(rate) + QStringLiteral(" %"));
            p.printRight(totalEdge, Y, figure(sign == QLatin1String("-") ? -amount : amount));
            p.print(currency, true);
            return;
        }
        p.printAt(L.footLabelX, Y, label);
        // The rate keeps its edge unless the label reaches it: then it moves
        // right just enough to stand a space after the label.
        const double labelEnd = L.footLabelX + p.textWidth(label + QLatin1Char(' '));
        p.printRight(std::max(L.footRateEdge, labelEnd + p.textWidth(figure(rate))), Y, figure(rate));
        p.print(QStringLiteral(" %"), true);
        if (L.discountRows == PageLayout::DiscountRows::SignedAmount) {
            // The largest amounts print smaller, inside the cell.
            const FittedSize row(p);
            const double left = cellLeft(totalEdge, Y) + kFigureGap;
            fitToRoom(p, figure(amount), totalEdge - left);
            p.currentX = std::max(left, totalEdge - p.textWidth(figure(amount)));
            p.currentY = row.top(Y);
            p.print(sign + figure(amount), true);
        }
    };
    const Money afterDiscount = t.totalBeforeDiscounts - t.discountAmount;
    if (discount != 0) rateRow(L.discountLabel, discount, t.discountAmount, QStringLiteral("-"));
    if (surcharge != 0) rateRow(L.surchargeLabel, surcharge, t.surchargeAmount, QStringLiteral("+"));
    if (xesc != 0) {
        // The rows show the discount on the total as it stands above them.
        const Money base = afterDiscount + afterDiscount.percent(surcharge);
        rateRow(L.earlyPaymentLabel, xesc, base.percent(xesc).roundHalfAway(2), QStringLiteral("-"));
    }
}

double LayoutForm::lastVatRow(const print::PrintSurface& p) const {
    const PageLayout& L = layout_;
    double last = L.vatRowsLimit > 0 ? L.vatRowsLimit : std::numeric_limits<double>::infinity();
    // In the frame of the table, a row keeps its letters the row room above
    // the frame's foot.
    for (const TemplateShape& s : L.shapes)
        if (s.kind == TemplateShape::Box && std::min(s.x1, s.x2) <= L.codeX && L.codeX < std::max(s.x1, s.x2) &&
            std::min(s.y1, s.y2) <= L.vatRowsFrom && L.vatRowsFrom < std::max(s.y1, s.y2))
            last = std::min(last, std::max(s.y1, s.y2) - kRowRoom - p.textHeight());
    return last;
}

void LayoutForm::printVatRows(print::PrintSurface& p, const DocumentContext& doc, const TotalsInput& in,
                              const DocumentTotals& t) {
    const PageLayout& L = layout_;
    const data::DocumentHeader& h = doc.header;
    // The rows of the table: its VAT codes, the carriage rows (which may
    // stand closer than the VAT rows, never so close that their letters
    // meet) and the carriage-paid row.
    int codes = 0;
    for (int c = 0; c < L.vatCodes; ++c) codes += xht[size_t(c)].isZero() ? 0 : 1;
    const int carriages = (in.carriage.isZero() ? 0 : 1) + (in.exemptCarriage.isZero() ? 0 : 1);
    const bool paid = h.carriagePaid == QLatin1String("O");
    const int rows = codes + carriages + (paid ? 1 : 0);
    const auto closer = [&](double own, double step) {
        return own > 0 ? std::min(step, std::max(own, p.fontSize() * 20)) : step;
    };
    double vatStep = 0, carriageStep = 0, paidStep = 0;
    // The steps at the size in force, drawn closer when the rows would pass
    // the last row the table may take; whether they then fit.
    const auto placeRows = [&] {
        vatStep = L.vatRowStep > 0 ? L.vatRowStep : L.rowStep;
        const double last = lastVatRow(p);
        // Closer, but never so close that one row runs into the next.
        if (rows > 0 && L.vatRowsFrom + rows * vatStep > last)
            vatStep = std::max((last - L.vatRowsFrom) / rows, p.fontSize() * 20);
        carriageStep = closer(L.carriageRowStep, vatStep);
        paidStep = closer(L.carriagePaidStep, carriageStep);
        return L.vatRowsFrom + codes * vatStep + carriages * carriageStep + (paid ? paidStep : 0) <= last;
    };
    // Rows that still do not fit print in the size at which they do.
    const double rowsSize = p.fontSize();
    while (!placeRows() && p.fontSize() - 0.5 >= kSmallestRow) p.setFontSize(p.fontSize() - 0.5);
    // Where the last text of the row ends, for the tables of paper without
    // rules: each amount keeps a blank off the text before it.
    double rowEnd = 2 * kNoRule;
    const auto startRow = [&](double step) {
        Y += step;
        rowEnd = 2 * kNoRule;
    };
    // An amount of the table ends on its edge while it keeps its room there;
    // a longer one moves inside its cell, and only one that does not fit
    // the cell between its rules, the figures' gap off each, prints smaller
    // (on paper without rules, one that would come nearer the text before).
    const auto cell = [&](double edge, const QString& amount) {
        const double left = cellLeft(edge, Y);
        if (left < kNoRule) {
            const double from = rowEnd < kNoRule ? rowEnd : rowEnd + p.textWidth(QStringLiteral(" "));
            printRightWithin(p, edge, Y, amount, from, kSmallestFigure);
            rowEnd = edge;
        } else {
            printRightClearInCell(p, edge, Y, amount, left, cellRight(edge, Y));
        }
    };
    // The codes, rates and labels keep off the rules of their columns.
    const auto inColumn = [&](double x, const QString& text, bool rightAligned = false) {
        const double at = rightAligned ? x - 1 : x + 1;
        const double left = cellLeft(at, Y);
        if (left < kNoRule) {
            if (rightAligned) p.printRight(x, Y, text);
            else p.printAt(x, Y, text);
            rowEnd = rightAligned ? x : x + p.textWidth(text);
        } else if (rightAligned) {
            printRightClearInCell(p, x, Y, text, left, cellRight(at, Y));
        } else {
            printClearInCell(p, x, Y, text, left, cellRight(at, Y));
        }
    };
    Y = L.vatRowsFrom;
    for (int c = 0; c < L.vatCodes; ++c) {
        if (xht[size_t(c)].isZero()) continue;
        startRow(vatStep);
        inColumn(L.codeX, QString::number(c));
        inColumn(L.rateEdge, figure(t.rates[size_t(c)]), true);
        cell(L.baseEdge, figure(t.bases[size_t(c)]));
        cell(L.vatEdge, figure(t.vat[size_t(c)]));
        cell(L.withTaxEdge, figure(t.bases[size_t(c)] + t.vat[size_t(c)]));
    }
    if (!in.carriage.isZero()) {
        startRow(carriageStep);
        inColumn(L.codeX, in.carriageExempt ? QStringLiteral("0") : QStringLiteral("2"));
        inColumn(L.carriageLabelX, QStringLiteral("PORT"));
        cell(L.baseEdge, figure(in.carriage));
        cell(L.vatEdge, figure(t.carriageVat));
        cell(L.withTaxEdge, figure(in.carriage + t.carriageVat));
    }
    if (!in.exemptCarriage.isZero()) {
        startRow(carriageStep);
        inColumn(L.codeX, QStringLiteral("0"));
        inColumn(L.carriageLabelX, QStringLiteral("PORT EXO"));
        cell(L.baseEdge, figure(in.exemptCarriage));
        cell(L.withTaxEdge, figure(in.exemptCarriage));
    }
    if (paid) {
        startRow(paidStep);
        inColumn(L.carriagePaidX, L.carriagePaidText);
    }
    p.setFontSize(rowsSize);
    afterVatRows(p, doc, t);
    if (!in.deposit.isZero()) {
        p.printAt(L.depositX, L.depositY, QStringLiteral("ACOMPTE"));
        p.printRight(L.depositEdge, L.depositY, figure(in.deposit));
    }
}

void LayoutForm::printNetToPay(print::PrintSurface& p, const DocumentContext& doc, const DocumentTotals& t, double xeur) {
    const PageLayout& L = layout_;
    p.setFontSize(L.netSize);
    if (!L.netFont.isEmpty()) p.setFontName(L.netFont);
    else if (!L.netInPageFont) p.setFontName(L.font);
    p.setFontBold(L.netBold);
    const QString netWord = L.netCurrency ? L.netWord + xmon : L.netWord;
    // Placed as the plain figure would be (the grouped one runs on to the
    // right), never over the rule on its left.
    const QString net = (L.netGrouped ? groupedFigure(t.toPay) : figure(t.toPay)) + netWord;
    {
        const FittedSize row(p);
        if (L.netEdge > L.netLeft) {
            // The largest amounts print smaller rather than run out of the cell.
            const double room = cellRight(L.netLeft + 60, L.netY) - kFigureGap - (L.netLeft + 60);
            fitToRoom(p, net, room);
        }
        double netX = L.netEdge - p.textWidth(figure(t.toPay));
        if (L.netEdge > L.netLeft) netX = std::max(netX, L.netLeft + 60);
        netX = std::min(netX, std::max(L.netLeft + 60, cellRight(netX, L.netY) - kFigureGap - p.textWidth(net)));
        if (L.netGrouped) {
            p.currentX = netX;
            p.currentY = row.top(L.netY);
            p.print(groupedFigure(t.toPay) + netWord, true);
        } else {
            p.printAt(netX, row.top(L.netY), figure(t.toPay));
            p.print(netWord, true);
        }
    }
    // A document kept in another currency shows the amount in euros; without
    // a conversion rate there is nothing to show.
    const bool foreign = L.showsEquivalent && xmon != QLatin1String("EUR");
    if (foreign && !xmon.trimmed().isEmpty() && (xeur == 0 || xeur == 100000) && !counterValueSaid_) {
        // Said once a run: the page goes on without the line.
        counterValueSaid_ = true;
        ui::MsgBox(QStringLiteral("Document N° ") + doc.number + QStringLiteral(" en ") + xmon +
                       QStringLiteral(" sans taux de conversion en euros : la contre-valeur en euros n'est pas imprimée"),
                   ui::vbInformation);
    }
    if (foreign && xeur != 0 && xeur != 100000) {
        const Money equivalent = t.toPay / (xeur / 100000.0);
        p.setFontSize(L.equivalentSize);
        p.printAt(L.equivalentX, L.equivalentY, QStringLiteral("Soit :"));
        p.printRight(L.equivalentEdge > 0 ? L.equivalentEdge : L.netEdge, L.equivalentY, figure(equivalent));
        p.print(QStringLiteral(" Euros"), true);
    }
    p.setFontBold(true);
}

void LayoutForm::printPaymentTerms(print::PrintSurface& p, const QString& xrgt, const QString& xech) {
    const PageLayout& L = layout_;
    const std::optional<QString> term = paymentTermLabel(xrgt);
    p.setFontSize(L.termsSize);
    p.setFontBold(L.termsBold);
    const QString terms = L.termsPrefix + (term ? *term : QStringLiteral("à réception")) + L.termsDue + xech;
    // A long term moves left rather than run past the frame.
    const double right = frameRight();
    double x = L.termsX;
    if (x + p.textWidth(terms) > right - kFigureGap) x = std::max(0.0, right - kFigureGap - p.textWidth(terms));
    p.printAt(std::min(L.termsX, x), L.termsY, terms);
    printTexts(p, L.invoiceFoot);
}

void LayoutForm::PrintTotals(print::PrintSurface& p, DocumentContext& doc) {
    const PageLayout& L = layout_;
    const data::DocumentHeader& h = doc.header;
    const double discount = h.discount;
    const double surcharge = L.appliesSurcharge ? h.surcharge.toDouble() : 0;
    const double xeur = h.rate.value_or(0);
    const double xesc = h.earlyPayment;
    const QString xexp = !h.vatExemption.isNull() ? h.vatExemption : QStringLiteral("N");
    const QString xech = h.dueDateText();
    const QString xrgt = h.payment;

    TotalsInput in;
    in.bases = xht;
    in.discount = discount;
    in.surcharge = surcharge;
    in.earlyPayment = xesc;
    in.carriage = h.carriage;
    in.carriageExempt = xexp == QLatin1String("E");
    in.exemptCarriage = h.exemptCarriage;
    in.deposit = h.deposit;
    const DocumentTotals t = computeTotals(in, printedVatRates(doc));

    // The totals stand at fixed heights: when the last lines reached them,
    // the totals go on a page of their own after the lines carried over.
    if (Y + p.fontSize() * 20 > L.totalRow) {
        PrintPageHeader(p, doc);
        ++xpage;
    }
    printTotalRows(p, t, discount, surcharge, xesc);
    printVatRows(p, doc, in, t);
    printNetToPay(p, doc, t, xeur);

    const bool invoice = handOff().kind == documents::Kind::FAC;
    if (invoice) printPaymentTerms(p, xrgt, xech);
    printTexts(p, L.documentFoot);
    afterFoot(p, doc, t);

    const BillPolicy& policy = billPolicy();
    const bool bill = invoice && policy.paysByBill(xrgt, t.toPay);
    writeInvoiceTotals(doc, headerTotals(t), bill ? &policy : nullptr, invoice);
}

WriteBack LayoutForm::writeInvoiceTotals(DocumentContext& doc, const HeaderTotals& t, const BillPolicy* bill,
                                         bool writesBills) {
    // An invoice whose terms no longer call for a bill (or with nothing to
    // pay) would otherwise keep the bill of an earlier printing, due to be
    // printed and remitted to the bank.
    const bool removes = writesBills && !bill && billedDocument_ != doc.number;
    if (removes) billedDocument_ = doc.number;
    return writeTotals(doc, t, bill, removes ? &BillRemoval::asking() : nullptr);
}

// ---------------------------------------------------------------- screen preview

void LayoutForm::PreviewHeader(const DocumentContext& doc) {
    const PageLayout& L = layout_;
    print::PrintSurface& v = *Visu;
    Visu->cls();
    FrmVisu->setVisible(true);
    Y = L.previewTop;
    v.setFont(QStringLiteral("Courier New"), 8, true);
    const data::DocumentHeader& h = doc.header;
    // The preview keeps the kind's own title whatever the company.
    QString title = L.titleOf(handOff().kind);
    for (const auto& [k, t] : L.previewTitles)
        if (k == handOff().kind) title = t;
    if (!title.isEmpty()) v.printAt(L.previewTitleX, Y, title + h.number + QStringLiteral(" du ") + h.dateText());
    Y += 250;
    if (h.vatExemption == QLatin1String("E")) v.printAt(50, Y, QStringLiteral("N° Intracommunautaire :") + h.nic);
    v.printAt(L.previewBlockX, Y, h.contact + h.name);
    const bool own = !L.previewPackages;
    if (L.previewPackages && h.vatExemption == QLatin1String("E"))
        v.printAt(50, Y + 200, QStringLiteral("Exonération de TVA, Article 262 ter 1 du CGI"));
    for (const QString* row : {own ? &h.billing1 : &h.address1, own ? &h.billing2 : &h.address2,
                               own ? &h.billing3 : &h.address3}) {
        Y += 200;
        v.printAt(L.previewBlockX, Y, *row);
    }
    Y += 200;
    v.printAt(L.previewBlockX, Y, own ? h.billingPostcode : h.postcode);
    v.printAt(L.previewTownX, Y, own ? h.billingTown : h.town);
    Y += 300;
    QString reference = L.previewReferenceLabel + h.supplier;
    if (h.orderDate.isValid()) reference += QStringLiteral(" du ") + h.orderDateText();
    // A reference as long as its field holds stops short of the currency line beside it.
    v.printAt(0, Y, L.previewCurrencyLine ? cutToColumn(v, reference, L.previewBlockX - kColumnGap) : reference);
    if (!L.previewCurrencyLine) {
        v.setFont(QStringLiteral("Courier New"), 7, true);
        Y += 200;
        return;
    }
    QString currency = h.currency.trimmed();
    if (L.previewCurrencyWords) {
        // The word after the label: the currency the document's amounts are in.
        if (currency.isEmpty()) currency = gl_spe_mon;
        if (currency == QLatin1String("EUR")) currency = QStringLiteral("EUROS");
        else if (currency == QLatin1String("FRF")) currency = QStringLiteral("FRANCS");
    }
    v.printAt(L.previewBlockX, Y, QStringLiteral("LES PRIX SONT EXPRIMES EN ") + currency);
    v.setFont(QStringLiteral("Courier New"), 7, true);
    Y += 200;
}

void LayoutForm::PreviewDocument(DocumentContext& doc) {
    const PageLayout& L = layout_;
    print::PrintSurface& v = *Visu;
    const data::DocumentHeader& h = doc.header;
    const QString xmon = h.currency;
    const double discount = h.discount;
    const double xesc = h.earlyPayment;
    xht = {};
    const std::vector<data::DocumentLine> lines = linesOf(doc.number);
    xpage = 1;
    if (lines.empty()) {
        PreviewHeader(doc);
    } else {
        Y = 15000;
        for (const data::DocumentLine& l : lines) {
            if (Y > L.previewPageLimit) PreviewHeader(doc);
            v.setFontUnderline(false);
            Y += 200;
            const Money qty = Money::fromDouble(l.quantity);
            // A reference wider than its place (a bar code and its colour)
            // pushes the label to its right rather than under it.
            const auto labelX = [&v](const QString& reference) {
                return std::max(1000.0, v.textWidth(reference) + kColumnGap);
            };
            if (L.previewPackages) {
                v.printAt(0, Y, l.article);
                const double x = labelX(l.article);
                v.printAt(x, Y, cutToColumn(v, l.label.left(50) + QLatin1Char('/') + l.label2, 5300 - x - kColumnGap));
                if (!l.count.isNull()) v.printAt(5300, Y, l.count);
                if (!l.unitCode.isNull() && l.unitCode != QLatin1String("X")) v.printAt(5500, Y, l.unitCode);
                if (!qty.isZero()) v.printRight(L.previewQuantityEdge, Y, qty.toText(3));
                v.printAt(6400, Y, l.unit);
            } else {
                const QString reference = l.article + QLatin1Char('/') + l.colour;
                v.printAt(0, Y, reference);
                // The label stops short of the widest quantity.
                const double x = labelX(reference);
                v.printAt(x, Y, cutToColumn(v, l.label.left(60), L.previewQuantityEdge - kPreviewFigureRoom - x));
                if (!qty.isZero()) v.printRight(L.previewQuantityEdge, Y, qty.toText(L.previewQuantityDecimals));
            }
            const Money& price = l.netPrice;
            const Money& amount = l.ht;
            if (!price.isZero()) v.printRight(L.previewPriceEdge, Y, priceFigure(price));
            if (!amount.isZero()) v.printRight(L.previewAmountEdge, Y, figure(amount));
            v.printAt(L.previewCurrencyX, Y, xmon);
            const QString& code = l.vatCode;
            v.printAt(L.previewCodeX, Y, code);
            const int counted = L.previewVatCodes > 0 ? L.previewVatCodes : L.vatCodes;
            if (code.size() == 1 && code[0] >= QLatin1Char('0') && code[0].digitValue() < counted)
                xht[size_t(code[0].digitValue())] += amount;
        }
    }
    const double y0 = L.previewTotalsY;
    v.printAt(1000, y0, QStringLiteral("TOTAL HT :"));
    Money total;
    for (const Money& b : xht) total += b;
    v.printRight(L.previewAmountEdge, y0, figure(total));
    v.printAt(L.previewCurrencyX, y0, xmon);
    if (discount != 0) {
        v.printAt(1000, y0 + 200, QStringLiteral("REMISE SUR FACTURE :"));
        v.printRight(L.previewAmountEdge, y0 + 200, figure(discount));
        v.print(QStringLiteral(" %"), true);
    }
    const double surcharge = L.previewSurcharge ? h.surcharge.toDouble() : 0;
    if (surcharge != 0) {
        v.printAt(1000, y0 + 400, QStringLiteral("MAJORATION :"));
        v.printRight(L.previewAmountEdge, y0 + 400, figure(surcharge));
        v.print(QStringLiteral(" %"), true);
    }
    if (xesc != 0) {
        const double y = y0 + (L.previewSurcharge ? 600 : 400);
        v.printAt(1000, y, QStringLiteral("ESCOMPTE SUR FACTURE :"));
        v.printRight(L.previewAmountEdge, y, figure(xesc));
        v.print(QStringLiteral(" %"), true);
    }
}

} // namespace printing

#include "moc_layout_form.cpp"
