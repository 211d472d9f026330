#include "printing/zfacedtks.h"

#include "platform/db/cursor.h"
#include "platform/os/os.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

#include <QFileInfo>

using printing::LineFigure;

printing::PrintFormSetup zfacedtks::formSetup() {
    printing::PrintFormSetup s;
    s.caption = QStringLiteral("Garage Kestil");
    s.sources = printing::SourceTable::salesDocuments(true);
    s.widthTwips = 9855;
    s.honoursBillOption = true;
    return s;
}

printing::PageLayout zfacedtks::pageLayout() {
    printing::PageLayout l;
    l.font = QStringLiteral("Courier New");
    l.templateColour = QColor(0, 0, 0);
    l.titles = {{documents::Kind::DEV, QStringLiteral("DEVIS/PROFORMA")}};
    // On paper only a quote is titled; the preview heads every document
    // with its kind, number and date, as the other garage form does.
    l.previewTitles = printing::familyTitles();
    l.senderX = 200;   // over the customer number, left of the customer
    l.top.customerX = 6000;
    l.top.customerY = 2500;
    l.top.customerSize = 13;
    l.firstRow = 6000;
    l.pageLimit = 12000;
    l.bodySize = 10;
    l.linesBold = false;
    l.vatCodes = 6;
    l.notesSeparator = false;
    l.vatCodeX = 5400;
    l.figures = {{LineFigure::Quantity, 6200}, {LineFigure::GrossPrice, 7500}, {LineFigure::LineDiscount, 8500},
                 {LineFigure::NetPrice, 9700}, {LineFigure::Amount, 11000}};
    l.footBold = false;
    l.totalRow = 12200;
    l.totalEdge = 11000;
    l.footRateEdge = 4500;
    l.memoPageLimit = 11600;
    l.vatRowsFrom = 13300;
    l.vatRowsLimit = 14600;
    l.rateEdge = 1100;
    l.baseEdge = 2700;
    l.withTaxEdge = 6200;
    l.netEdge = 10000;
    l.netY = 14200;
    l.netInPageFont = true;
    l.netBold = false;
    // The amount in euros stands under the net to pay.
    l.equivalentX = 8500;
    l.equivalentY = 14500;
    l.termsX = 3000;
    l.termsY = 14800;
    l.termsBold = false;
    l.termsPrefix.clear();
    return l;
}

zfacedtks::zfacedtks() : LayoutForm(QStringLiteral("zfacedtks"), formSetup(), pageLayout()) {}

std::array<QString, 4> zfacedtks::readFooter(const QString& file) {
    std::array<QString, 4> lines;
    // A folder without the file, or a file without lines, prints empty lines.
    if (!QFileInfo::exists(file)) return lines;
    auto intitule = db::Database::open(file);
    if (!intitule->tableExists(QStringLiteral("strfin"))) return lines;
    db::Cursor c(intitule, QStringLiteral("select fin_1, fin_2, fin_3, fin_4 from strfin order by rowid"));
    if (!c.next()) return lines;
    for (int i = 0; i < 4; ++i) lines[size_t(i)] = c.text(i).left(30);
    return lines;
}

void zfacedtks::Form_Load() {
    txtfin = {};
    try {
        txtfin = readFooter(os::findPath(shell::dataFile(QStringLiteral("intitule.mdb"))));
    } catch (const std::exception&) {
        // The frame reports a data folder it cannot open.
    }
    LayoutForm::Form_Load();
}

void zfacedtks::PrintPageTop(print::PrintSurface& p, const printing::DocumentContext& doc) {
    const data::DocumentHeader& h = doc.header;
    p.setFontName(layout().font);
    p.setFontBold(false);
    p.setFontUnderline(false);
    PrintCustomerBlock(p, doc);
    p.printAt(200, 3100, QStringLiteral("N° Client : ") + h.customer);
    const QString nic = doc.customerText("clt_nic").trimmed();
    if (!nic.isEmpty()) {
        p.setFontSize(7);
        p.printAt(6000, 4000, QStringLiteral("Client/N° Intracommunautaire :  ") + nic);
    }
    const QString title = printedTitle(handOff().kind);
    if (!title.isEmpty()) p.printAt(200, 3900, title);
    p.setFontSize(10);
    // The data line on the columns of the paper, the registration under the
    // model's: each value ends short of the next column, smaller where it
    // must, and cut there when even the smallest size is too wide.
    const double y = 4900;
    const bool vehicle = !h.delivery1.trimmed().isEmpty() || !h.registration.trimmed().isEmpty();
    const struct {
        double x, y, right;
        QString text;
    } cells[] = {{200, y, 1800, h.dateText()},
                 {1800, y, 3100, h.number},
                 {3100, y, 4000, h.representative},
                 {4000, y, 5300, h.delivery1},
                 {5300, y, 8000, h.delivery2},
                 {8000, y, 10300, h.delivery3},
                 {6400, y + 200, 8000, h.registration},
                 {10300, y, p.scaleWidth(), vehicle || h.km != 0 ? QString::number(h.km, 'f', 0) : QString()}};
    for (const auto& c : cells)
        if (!c.text.isEmpty()) printing::printFittedBlock(p, {{c.x, c.y, c.text}}, c.right - printing::kColumnGap);
}

void zfacedtks::afterFoot(print::PrintSurface& p, const printing::DocumentContext& doc, const printing::DocumentTotals& t) {
    if (handOff().kind != documents::Kind::FAC) return;
    p.setFontSize(9);
    p.setFontBold(false);
    p.printAt(6500, 15400, txtfin[0]);
    p.printAt(800, 15500, doc.header.name);
    p.printAt(6500, 15600, txtfin[1]);
    p.printAt(2000, 15700, doc.header.number);
    p.printAt(6500, 15800, txtfin[2]);
    p.printAt(2000, 15900, printing::figure(t.toPay));
    p.printAt(6500, 16000, txtfin[3]);
}

#include "moc_zfacedtks.cpp"
