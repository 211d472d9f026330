#include "printing/depot_form.h"
#include "shell/edition.h"

#include "platform/os/os.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace printing {

using vb::Money;

namespace {

const QColor kBlack(0, 0, 0);
const QString kArial = QStringLiteral("Arial");
const QString kTimes = QStringLiteral("Times New Roman");
// The column rules of the VAT table, between the frame's sides; the net to
// pay stands in the cell right of the last.
constexpr std::array<double, 6> kVatTableRules{400, 1800, 3500, 5000, 6800, 9300};
// The column rules of the line table.
constexpr std::array<double, 6> kLineTableRules{5600, 6500, 7400, 8300, 9500, 10900};
// The foot of the VAT table's frame.
constexpr double kVatTableBottom = 13700;
// The rules of a table of the frame, its sides at 100 and `right` included.
std::vector<double> frameRules(std::span<const double> inner, double right) {
    std::vector<double> rules{100};
    rules.insert(rules.end(), inner.begin(), inner.end());
    rules.push_back(right);
    return rules;
}

bool filled(const QString& s) { return !s.isEmpty(); }

// The font of the lines: Times New Roman 8, plain.
void lineFont(print::PrintSurface& p) {
    p.setFont(kTimes, 8);
}

// The rows of the letterhead of the two sites: (key, x, y).
struct SiteRow {
    const char* key;
    double x, y;
};
const SiteRow kSiteRows[] = {{"site1_1", 0, 650},    {"site1_2", 0, 800},    {"site1_3", 0, 950},
                             {"site1_4", 0, 1100},   {"site2_1", 3700, 650}, {"site2_2", 4000, 800},
                             {"site2_3", 3700, 950}, {"site2_4", 3700, 1100}};

int vatIndex(const QString& code) {
    if (code.size() == 1 && code[0] >= QLatin1Char('0') && code[0] <= QLatin1Char('3')) return code[0].digitValue();
    return -1;
}

} // namespace

// ---------------------------------------------------------------- rules

int depotCopies(DepotPolicy::Copies rule, documents::Kind kind, const QString& mode, std::optional<double> extra,
                const QString& depot) {
    const bool reprint = mode == QLatin1String("RED");
    double n = extra.value_or(0);
    // A count typed by mistake (negative, fractional, huge) must neither
    // loop nor flood the printer.
    if (!(n > 0) || !std::isfinite(n)) n = 0;
    n = std::min(std::floor(n), 99.0);
    switch (rule) {
    case DepotPolicy::Copies::CustomerCount:
        if (kind == documents::Kind::BLV) n = 1;
        if (reprint) n = 0;
        return int(n) + 1;
    case DepotPolicy::Copies::ThreeUnlessReprint:
        return reprint ? 1 : 3;
    case DepotPolicy::Copies::ByMode:
        if (reprint) return 1;
        if (mode == QLatin1String("FBL")) return int(n) + 1;
        return 3;
    case DepotPolicy::Copies::InvoiceByDepot:
        if (reprint) return 1;
        if (depot == shell::depots().tarbel.user) return 3;
        return int(n) + 1;
    case DepotPolicy::Copies::NotesOnce:
        if (reprint || kind == documents::Kind::BLV) return 1;
        return int(n) + 1;
    }
    return 1;
}

bool isSisterFirm(documents::Kind kind, const QString& address1) {
    return kind == documents::Kind::BLV &&
           address1.simplified().compare(QLatin1String("TELMOR FRANCE"), Qt::CaseInsensitive) == 0;
}

QStringList splitReference(const QString& reference) {
    if (reference.size() <= 10) return {reference};
    // The last "/" among all characters but the last one ends the first part.
    const qsizetype slash = reference.left(reference.size() - 1).lastIndexOf(QLatin1Char('/'));
    const qsizetype cut = slash >= 0 ? slash + 1 : 10;
    return {reference.left(cut), reference.mid(cut)};
}

bool depotWritesBills(DepotPolicy::Bills rule, documents::Kind kind, const QString& depot, const QString& option) {
    if (kind != documents::Kind::FAC) return false;
    switch (rule) {
    case DepotPolicy::Bills::Always: return true;
    case DepotPolicy::Bills::NotAtDepot72: return depot != shell::depots().tarbel.user;
    case DepotPolicy::Bills::NotAtSite45: return depot != shell::depots().ivrene.user;
    case DepotPolicy::Bills::ByOption: return option != QLatin1String("N");
    }
    return false;
}

std::optional<CounterValue> counterValue(const Money& toPay, const QString& currency, double fac_eur) {
    if (!(fac_eur > 0) || !std::isfinite(fac_eur)) return std::nullopt;
    const double rate = fac_eur / 100000.0;
    // The value of the net as it is printed (to the cent), not of the
    // fraction a discounted base leaves in it.
    const Money printed = toPay.roundHalfAway(2);
    if (currency == QLatin1String("EUR")) return CounterValue{(printed * rate).roundHalfAway(2), QStringLiteral(" FRF")};
    return CounterValue{(printed / rate).roundHalfAway(2), QStringLiteral(" Euros")};
}

DocumentTotals depotTotals(const DepotTotalsInput& in, std::span<const double> rates) {
    TotalsInput t;
    Money before;
    for (size_t c = 0; c < size_t(kVatCodes); ++c) {
        before += in.bases[c];
        t.bases[c] = in.bases[c] - in.lineDiscounts[c];
    }
    t.discount = in.discount;
    t.earlyPayment = in.earlyPayment;
    t.carriage = in.carriage;
    t.exemptCarriage = in.exemptCarriage;
    t.deposit = in.deposit;
    // Carriage is always taxed at the rate of code "2".
    DocumentTotals out = computeTotals(t, rates, 2);
    out.totalBeforeDiscounts = before;
    return out;
}

// ---------------------------------------------------------------- the form

PrintFormSetup DepotForm::setupOf(const DepotPolicy& policy) {
    PrintFormSetup s;
    s.caption = policy.captionPrefix;
    s.sources = SourceTable::salesDocuments(policy.onlyFile.isEmpty());
    if (!policy.onlyFile.isEmpty()) {
        s.sources.byKind.clear();
        s.sources.otherKinds = policy.onlyFile;
        s.printsDeliveryInvoices = false;
        s.openingUnknownPrefix = QStringLiteral("Numéro  : ");
        s.widthTwips = 8595;
        if (!policy.runUnknownPrefix.isEmpty()) s.unknownPrefix = policy.runUnknownPrefix;
        return s;
    }
    s.sources.byKind.insert(s.sources.byKind.begin(), {documents::Kind::CDE, QStringLiteral("commande.mdb")});
    s.sources.byKind.emplace_back(documents::Kind::FBL, QStringLiteral("vente.mdb"));
    for (const auto& kindFile : policy.moreSources) s.sources.byKind.push_back(kindFile);
    s.printsDeliveryInvoices = true;
    s.openingUnknownPrefix = QStringLiteral("Numéro  : ");
    s.widthTwips = 9000;
    if (!policy.runUnknownPrefix.isEmpty()) s.unknownPrefix = policy.runUnknownPrefix;
    return s;
}

namespace {
PageLayout depotLayout() {
    PageLayout l;
    l.font = kTimes;
    return l;
}
} // namespace

DepotForm::DepotForm(const QString& name, DepotPolicy policy)
    : LayoutForm(name, setupOf(policy), depotLayout()), policy_(std::move(policy)) {}

QString DepotForm::setting(const QString& key) const {
    if (formSettings().contains(key)) return formSettings().value(key);
    // Without settings, the firm's name and address come from its company row.
    if (key == QLatin1String("nom")) return companyName();
    if (key == QLatin1String("site1_1")) return companyLines().value(0);
    if (key == QLatin1String("site1_2")) return companyLines().value(1);
    return QString();
}

QString DepotForm::captionFor() const { return setup().caption + setting(QStringLiteral("nom")) + QLatin1Char(' '); }

void DepotForm::Form_Load() {
    if (policy_.invoiceSourcesOnly) {
        const HandOff* r = request<HandOff>();
        const HandOff h = r ? *r : HandOff{};
        if (h.kind == documents::Kind::FAC && h.source != shell::kSourceCurrent && h.source != shell::kSourceArchive) {
            ui::MsgBox(QStringLiteral("Les factures de cette origine (") + h.source +
                       QStringLiteral(") ne s'impriment pas avec ce formulaire"));
            ui::forms::unload(this);
            return;
        }
    }
    txttelmor = QStringLiteral("N");
    LayoutForm::Form_Load();
    banner_ = settingPicture("banniere", QStringLiteral("\\") + objectName() + QStringLiteral("_banniere.bmp"));
    if (policy_.letterhead == DepotPolicy::Letterhead::FullPicture) {
        // The page top is a picture of the application folder.
        banner_ = QImage();
        const QString file = os::findPath(os::appDir() + QStringLiteral("/newvoskel.jpg"));
        if (QFileInfo::exists(file)) banner_.load(file);
    }
    iso_ = settingPicture("iso", QStringLiteral("\\VK_iso.bmp"));
    // Invoices just made from delivery notes print at once, without a preview.
    if (policy_.deliveryInvoicesAtOnce && deliveryInvoicing() && !shownNumber().isEmpty())
        QTimer::singleShot(0, this, [this] {
            if (Cmdedt) Cmdedt_Click();
        });
}

QImage DepotForm::settingPicture(const char* key, const QString& fallback) const {
    QImage image;
    const QString name = formSettings().value(QString::fromLatin1(key), fallback);
    const QString file = os::findPath(gl_chemin + name);
    if (!name.isEmpty() && QFileInfo::exists(file)) image.load(file);
    return image;
}

void DepotForm::askRunQuestions() {
    if (policy_.letterhead == DepotPolicy::Letterhead::FullPicture && banner_.isNull() && !pictureMissingSaid_) {
        pictureMissingSaid_ = true;
        ui::MsgBox(QStringLiteral("L'en-tête newvoskel.jpg est introuvable dans le dossier du programme : "
                                  "le nom et l'adresse de la société sont imprimés à sa place"),
                   ui::vbInformation);
    }
}

int DepotForm::copiesOf(const DocumentContext& doc) const {
    // The general form's runs pass over site 45's customers after their first document.
    if (policy_.skipsSite45Customers && doc.number != handOff().first && doc.header.customer.startsWith(shell::depots().ivrene.user))
        return 0;
    std::optional<double> extra;
    if (doc.hasCustomer()) extra = doc.customer->number("clt_exem");
    return depotCopies(policy_.copies, handOff().kind, handOff().mode, extra, gl_uti);
}

// ---------------------------------------------------------------- page header

void DepotForm::printLetterhead(print::PrintSurface& p) { printLetterheadOf(p, policy_.letterhead, banner_); }

void DepotForm::printLetterheadOf(print::PrintSurface& p, DepotPolicy::Letterhead kind, const QImage& logo) {
    if (kind == DepotPolicy::Letterhead::FullPicture) {
        // Drawn at a third of its screen size (15 twips a pixel, over 3.2).
        if (!logo.isNull()) p.paintPicture(logo, 0, 0, logo.width() * 15 / 3.2, logo.height() * 15 / 3.2);
        // Without it the page still names the firm that sends it.
        else printCompanyIdentity(p, 500, 500);
        return;
    }
    // A data folder without the form's settings: the firm's own rows.
    if (formSettings().isEmpty()) {
        if (!logo.isNull()) p.paintPicture(logo, 0, 0);
        p.setFontName(kArial);
        printCompanyIdentity(p, 200, logo.isNull() ? 100 : logo.height() * 15.0 + 50, 11, 8);
        return;
    }
    if (kind == DepotPolicy::Letterhead::TwoSites) {
        if (!logo.isNull()) p.paintPicture(logo, 0, 0);
        p.setFontName(kArial);
        p.setFontSize(8);
        for (const SiteRow& r : kSiteRows) {
            const QString text = setting(QString::fromLatin1(r.key));
            if (!text.isEmpty()) p.printAt(r.x, r.y, text);
        }
        return;
    }
    p.setForeColor(policy_.colour);
    if (!logo.isNull()) p.paintPicture(logo, 3100, 100);
    // The firm's identity and its two product-range headings in its colour,
    // the lines of each range in black.
    struct Row {
        const char* key;
        double x, y, size;
        bool bold, black;
    };
    static const Row rows[] = {
        {"adresse", 3600, 900, 9, true, false},   {"telephone", 3800, 1100, 9, true, false},
        {"courriel", 4600, 1300, 8, false, false}, {"gamme1", 500, 300, 12, true, false},
        {"gamme1_1", 200, 700, 8, false, true},    {"gamme1_2", 600, 900, 8, true, true},
        {"gamme1_3", 200, 1100, 8, true, true},    {"gamme2", 9200, 300, 12, true, false},
        {"gamme2_1", 9000, 700, 8, false, true},   {"gamme2_2", 9200, 900, 8, false, true},
        {"gamme2_3", 9000, 1100, 8, true, true}};
    p.setFontName(kArial);
    for (const Row& r : rows) {
        const QString text = setting(QString::fromLatin1(r.key));
        if (text.isEmpty()) continue;
        p.setForeColor(r.black ? kBlack : policy_.colour);
        p.setFontSize(r.size);
        p.setFontBold(r.bold);
        p.printAt(r.x, r.y, text);
    }
    p.setForeColor(policy_.colour);
    p.setFontBold(false);
}

void DepotForm::turnPage(print::PrintSurface& p) {
    if (xpage > 0) {
        p.printAt(policy_.lines.pageNumberX, policy_.lines.pageNumberY, QStringLiteral("Page : ") + QString::number(xpage));
        p.newPage();
    } else {
        // A new document or copy starts on a sheet of its own, never after an empty one.
        startSheet(p);
    }
}

void DepotForm::printPageHeader(print::PrintSurface& p, const DocumentContext& doc) {
    turnPage(p);
    p.setForeColor(kBlack);
    p.setFontUnderline(false);
    p.setFontBold(false);
    printLetterhead(p);
    if (policy_.letterhead == DepotPolicy::Letterhead::FullPicture) {
        printPictureTop(p, doc);
        return;
    }

    const data::DocumentHeader& h = doc.header;
    const documents::Kind kind = handOff().kind;
    QString title;
    if (kind == documents::Kind::CDE && policy_.orderHeader) title = QStringLiteral("COMMANDE N° ");
    else if (invoiceKind()) title = QStringLiteral("FACTURE N° ");
    else if (kind == documents::Kind::DEV) title = QStringLiteral("PROFORMA N° ");
    p.setForeColor(kBlack);
    p.setFont(kArial, 12, true, false, true);
    if (kind == documents::Kind::BLV) p.printAt(policy_.titleX, policy_.titleY, QStringLiteral("BON LIVRAISON N° ") + h.noteReference);
    else if (!title.isEmpty()) p.printAt(policy_.titleX, policy_.titleY, title + h.number + QStringLiteral(" du ") + h.dateText());
    p.setFont(kArial, 11);

    if (isSisterFirm(kind, h.address1)) {
        txttelmor = QStringLiteral("O");
        printTwoBoxBlock(p, doc, true);
    } else if (kind == documents::Kind::CDE && policy_.orderHeader) {
        printTwoBoxBlock(p, doc, false);
    } else {
        txttelmor = QStringLiteral("N");
        printStandardBlock(p, doc);
    }
    p.setForeColor(kBlack);
    p.setFont(kTimes, 8);
    printColumnFrame(p);
}

void DepotForm::printStandardBlock(print::PrintSurface& p, const DocumentContext& doc) {
    const data::DocumentHeader& h = doc.header;
    const documents::Kind kind = handOff().kind;
    const double s = policy_.blockShift;
    p.setForeColor(policy_.colour);
    p.setDrawWidth(3);
    drawBox(p, 5700, 1400 + s, 11100, 3500 + s);
    const QString name = (h.contact.isEmpty() ? h.name : h.contact + QLatin1Char(' ') + h.name).trimmed();
    // The addressee and the delivery address stay inside their frames.
    std::vector<BlockRow> rows{{5900, 1500 + s, name}};

    const bool fourth = policy_.trimsFourthDeliveryLine ? filled(h.delivery4.trimmed()) : filled(h.delivery4);
    const bool delivery = filled(h.delivery1) || filled(h.delivery2) || filled(h.delivery3) || fourth;
    const bool invoicing = policy_.invoicingAddress && invoiceKind() &&
                           (filled(h.address1) || filled(h.address2) || filled(h.address3) || filled(h.town));
    double y = 1500 + s;
    if (kind == documents::Kind::BLV && delivery) {
        for (const QString* row : {&h.delivery1, &h.delivery2, &h.delivery3, &h.delivery4}) rows.push_back({5900, y += 300, *row});
    } else {
        const bool own = !invoicing;
        for (const QString* row : {own ? &h.billing1 : &h.address1, own ? &h.billing2 : &h.address2,
                                   own ? &h.billing3 : &h.address3})
            rows.push_back({5900, y += 300, *row});
        y += 300;
        rows.push_back({5900, y, own ? h.billingPostcode : h.postcode});
        rows.push_back({7100, y, own ? h.billingTown : h.town});
    }
    printFittedBlock(p, rows, 11100 - kColumnGap);
    double x = 5900;
    if (invoiceKind() && delivery) {
        drawBox(p, 200, 1400 + s, 5700, 3500 + s);
        double dy = 1500 + s;
        std::vector<BlockRow> deliveryRows{{500, dy, QStringLiteral("Adresse de Livraison :")}};
        for (const QString* row : {&h.delivery1, &h.delivery2, &h.delivery3, &h.delivery4}) deliveryRows.push_back({500, dy += 300, *row});
        printFittedBlock(p, deliveryRows, 5700 - kColumnGap);
        if (policy_.nicUnderDelivery) x = 500;
    }
    p.setFontSize(8);
    if (doc.hasCustomer()) p.printAt(x, 3000 + s, QStringLiteral("N° Intracommunautaire :") + doc.customerText("clt_nic"));
    p.printAt(5900, 3300 + s, QStringLiteral("N° Client :") + h.customer);
    if (!iso_.isNull()) p.paintPicture(iso_, policy_.blockShift > 0 ? 9000 : 8500, 3500);
    printReferences(p, doc, invoiceKind(), true, 3500 + s);
}

void DepotForm::printPictureTop(print::PrintSurface& p, const DocumentContext& doc) {
    const data::DocumentHeader& h = doc.header;
    const bool invoice = invoiceKind();
    p.setFont(kArial, 10, true);
    if (invoice) p.printAt(4000, 5370, QStringLiteral("FACTURE N° ") + h.number + QStringLiteral(" du ") + h.dateText());
    p.setFont(kArial, 10);
    txttelmor = QStringLiteral("N");
    const QString name = (h.contact.isEmpty() ? h.name : h.contact + QLatin1Char(' ') + h.name).trimmed();
    const bool invoicing = invoice && (filled(h.address1) || filled(h.address2) || filled(h.address3) || filled(h.town));
    // The addressee stays on the paper.
    printFittedBlock(p,
                     {{7500, 3100, name},
                      {6500, 3400, invoicing ? h.address1 : h.billing1},
                      {6500, 3700, invoicing ? h.address2 : h.billing2},
                      {6500, 4000, invoicing ? h.address3 : h.billing3},
                      {6500, 4300, invoicing ? h.postcode : h.billingPostcode},
                      {7700, 4300, invoicing ? h.town : h.billingTown}},
                     p.scaleWidth() - kColumnGap);
    const bool delivery = invoice && (filled(h.delivery1) || filled(h.delivery2) || filled(h.delivery3) ||
                                      filled(h.delivery4.trimmed()));
    if (delivery) {
        double dy = 3000;
        for (const QString* row : {&h.delivery1, &h.delivery2, &h.delivery3, &h.delivery4}) p.printAt(1000, dy += 300, *row);
    }
    // The customer's numbers under both blocks: 250 under the delivery
    // address the VAT number stood on the postcode and town of the
    // addressee, whose rows end lower.
    const double y = 4300 + 250;
    p.setFontSize(8);
    if (doc.hasCustomer()) p.printAt(6500, y, QStringLiteral("N° Intracommunautaire :") + doc.customerText("clt_nic"));
    p.printAt(1000, y, QStringLiteral("N° Client :") + h.customer);
    p.setFont(kTimes, 10);
    QString order = h.supplier;
    if (h.orderDate.isValid()) order += QStringLiteral(" du ") + h.orderDateText();
    printWhole(p, 3800, 5800, order, kPrintableRight - kColumnGap);
    QString note = h.noteReference;
    const QString rep = representativeName(h.representative);
    if (!rep.trimmed().isEmpty()) note += QStringLiteral(" servi par ") + rep;
    p.printAt(3800, 6100, note);
    if (invoice) {
        const std::optional<QString> term = paymentTermLabel(h.payment);
        p.printAt(3800, 6400, (term ? *term : QStringLiteral("à réception")) + QStringLiteral(" -- Echéance le ") +
                                  h.dueDateText());
    }
    p.setForeColor(kBlack);
    p.setFont(kTimes, 8);
    Y = 7300;
}

void DepotForm::printTwoBoxBlock(print::PrintSurface& p, const DocumentContext& doc, bool sisterFirm) {
    const data::DocumentHeader& h = doc.header;
    p.setForeColor(policy_.colour);
    p.setDrawWidth(3);
    drawBox(p, 200, 1400, 5700, 3500);
    drawBox(p, 5700, 1400, 11100, 3500);
    const QString name = (h.contact.isEmpty() ? h.name : h.contact + QLatin1Char(' ') + h.name).trimmed();
    double y = 1500;
    // Each address stays inside its frame.
    std::vector<BlockRow> deliveryRows{{500, y, name}};
    for (const QString* row : {&h.delivery1, &h.delivery2, &h.delivery3, &h.delivery4}) deliveryRows.push_back({500, y += 300, *row});
    printFittedBlock(p, deliveryRows, 5700 - kColumnGap);
    p.setFontSize(8);
    if (doc.hasCustomer()) p.printAt(500, 3100, QStringLiteral("N° Intracommunautaire :") + doc.customerText("clt_nic"));
    p.printAt(5900, 3100, QStringLiteral("N° Client :") + h.customer);
    p.setFontSize(11);
    printFittedBlock(p,
                     {{5900, 1500, h.billing1},
                      {5900, 1800, h.billing2},
                      {5900, 2100, h.billing3},
                      {5900, 2400, h.billingPostcode},
                      {7100, 2400, h.billingTown}},
                     11100 - kColumnGap);
    if (sisterFirm) {
        printReferences(p, doc, false, false, 3500);
    } else {
        p.setFont(kTimes, 10);
        p.printAt(200, 3800, QStringLiteral("Votre Commande N° : "));
    }
    if (!iso_.isNull()) p.paintPicture(iso_, 9000, 3500);
}

QString DepotForm::representativeName(const QString& code) {
    if (!Db1) return QString();
    db::Cursor rep(Db1, QStringLiteral("select rep_nom from strparrep where rep_cod = ?"), {code});
    return rep.next() ? rep.text(0) : QString();
}

void DepotForm::printReferences(print::PrintSurface& p, const DocumentContext& doc, bool paymentLine, bool blankRepresentative,
                                double framesBottom) {
    const data::DocumentHeader& h = doc.header;
    // The rows stand from 3800, clear of the frames above them: those of a
    // block moved down end there, and a long order ran under them.
    const double top = std::max(3800.0, framesBottom + kRowUnderFrame);
    p.setFont(kTimes, 10);
    p.printAt(200, top, QStringLiteral("Votre Commande N° : "));
    p.printAt(200, top + 300, QStringLiteral("Notre Bon de Livraison N° : "));
    p.printAt(200, top + 600, QStringLiteral("Mode de Règlement : "));
    QString order = h.supplier;
    if (h.orderDate.isValid()) order += QStringLiteral(" du ") + h.orderDateText();
    // An order as long as the header box takes stays whole inside the frames.
    printWhole(p, 3000, top, order, 11100 - kColumnGap);
    QString note = h.noteReference;
    const QString rep = representativeName(h.representative);
    // A representative without a name serves nobody.
    if (blankRepresentative ? !rep.trimmed().isEmpty() : !rep.isEmpty()) note += QStringLiteral(" servi par ") + rep;
    p.printAt(3000, top + 300, note);
    if (paymentLine) {
        const std::optional<QString> term = paymentTermLabel(h.payment);
        p.printAt(3000, top + 600, (term ? *term : QStringLiteral("à réception")) + QStringLiteral(" -- Echéance le ") +
                                       h.dueDateText());
    }
}

double DepotForm::frameSide(const print::PrintSurface& p) const { return drawnRight(p, policy_.frameRight); }

void DepotForm::printColumnFrame(print::PrintSurface& p) {
    const double r = policy_.frameRight;
    p.setFontSize(10);
    p.setDrawWidth(3);
    drawBox(p, 100, 4700, r, 12000);
    drawRule(p, 100, 5200, r, 5200);
    for (double x : kLineTableRules) drawRule(p, x, 4700, x, 12000);
    drawBox(p, 100, 12000, r, kVatTableBottom);
    drawRule(p, 100, 12400, r, 12400);
    for (double x : kVatTableRules) drawRule(p, x, 12000, x, kVatTableBottom);
    if (policy_.bandTop >= 0) drawBox(p, 100, policy_.bandTop, r, policy_.bandBottom);
    struct Head {
        double x, y, size;
        const char* text;
    };
    static const Head heads[] = {{2500, 4900, 10, "DESIGNATION"}, {5700, 4900, 7, "QUANTITE"},
                                 {6600, 4900, 7, "P.U.VENTE"},    {7500, 4900, 7, " % REMISE"},
                                 {8400, 4900, 7, "P.U. DE VENTE"}, {9600, 4900, 8, "PRIX NET HT"},
                                 {120, 12200, 6, "TVA"},           {600, 12200, 8, "TAUX TVA"},
                                 {2300, 12200, 8, "BASE TVA"},    {3650, 12200, 8, "MONTANT TVA"},
                                 {5300, 12200, 8, "MONTANT TTC"}, {9800, 12200, 8, "NET A PAYER"}};
    // Each head keeps off the rules of its column.
    const std::vector<double> lineRules = frameRules(kLineTableRules, r), vatRules = frameRules(kVatTableRules, r);
    const auto head = [&](double x, double y, const QString& text) {
        const bool lines = y < 12000;
        const auto [left, right] = cellOf(lines ? lineRules : vatRules, x + 1);
        printHeadingInCell(p, x, y, text, left, right, lines ? 4700 : 12000, lines ? 5200 : 12400);
    };
    for (const Head& h : heads) {
        p.setFontSize(h.size);
        head(h.x, h.y, QString::fromUtf8(h.text));
    }
    p.setFontSize(8);
    head(policy_.lastHeadX, 4900, policy_.lastHead);
    Y = 5100;
}

bool DepotForm::ruled() const { return policy_.letterhead != DepotPolicy::Letterhead::FullPicture; }

void DepotForm::printFigure(print::PrintSurface& p, std::span<const double> rules, double edge, double y,
                            const QString& text) const {
    if (ruled()) printRightInTable(p, rules, edge, y, text);
    else p.printRight(edge, y, text);
}

void DepotForm::printFooter(print::PrintSurface& p) {
    p.setForeColor(policy_.colour);
    // A text after a bold label of its row starts where the label ends, at
    // the latest, a blank after it: the bold face is wider than the room it
    // was given.
    // A line that would run past what the printer prints of the sheet
    // prints in the size at which it ends there.
    const double right = printableRight(p);
    double rowY = -1, rowEnd = 0;
    for (const FooterLine& f : policy_.footer) {
        p.setFontSize(f.size);
        if (f.weight != FooterLine::Keep) p.setFontBold(f.weight == FooterLine::Bold);
        QString text = f.label;
        if (!f.key.isEmpty()) text += setting(f.key);
        // A text pushed to the label's end keeps a blank from it, unless it
        // starts with blanks of its own.
        const double apart = text.startsWith(QLatin1Char(' ')) ? 0 : p.textWidth(QStringLiteral(" "));
        const double x = f.y == rowY ? std::max(f.x, rowEnd + apart) : f.x;
        if (!text.isEmpty()) {
            printFittedBlock(p, {{x, f.y, text}}, right, 4);
            rowY = f.y;
            rowEnd = std::min(x + p.textWidth(text), right);
        }
        Y = f.y;
    }
}

// ---------------------------------------------------------------- body

void DepotForm::newPageIfFull(print::PrintSurface& p, const DocumentContext& doc, double limit) {
    if (Y <= limit) return;
    printPageHeader(p, doc);
    ++xpage;
}

void DepotForm::PrintDocumentCopy(print::PrintSurface& p, DocumentContext& doc) {
    xht = {};
    lineDiscounts_ = {};
    xmon = doc.header.currency;
    const std::vector<data::DocumentLine> lines = linesOf(doc.number);
    xpage = 0;
    Y = 13300;
    if (lines.empty()) printPageHeader(p, doc);
    QString lastNote = QStringLiteral("000000");
    const bool headings = policy_.noteHeadings && 
                          std::ranges::find(policy_.plainHeadingKinds, handOff().kind) == policy_.plainHeadingKinds.end();
    const double headingX = policy_.lines.headingX;
    for (size_t i = 0; i < lines.size(); ++i) {
        const data::DocumentLine& l = lines[i];
        // The rows of the line in the font of the lines: a line whose last
        // row would stand below the lowest row starts the next page.
        lineFont(p);
        if (headings && !l.note.isEmpty() && l.note != lastNote && l.label.startsWith(QLatin1String("AGE"))) {
            // The "BON" row under it names the delivery note; any other row
            // is an ordinary line and prints as one.
            const data::DocumentLine* b = i + 1 < lines.size() && lines[i + 1].label.startsWith(QLatin1String("BON"))
                                              ? &lines[i + 1]
                                              : nullptr;
            QString second;
            if (b) {
                second = b->label + QStringLiteral(" (") + b->note + QLatin1Char(')');
                if (!b->label2.isNull() && !b->label2.isEmpty()) second += QStringLiteral("  ") + b->label2;
            }
            p.setFontUnderline(true);
            const QStringList first = columnText(p, l.label + QLatin1Char(' ') + l.label2, headingX);
            p.setFontUnderline(false);
            const QStringList under = b ? columnText(p, second, headingX) : QStringList();
            const double height = 300 * (b ? 2 : 1) + 200 * double(first.size() - 1 + std::max<qsizetype>(0, under.size() - 1));
            if (Y > policy_.lines.breakAfter || Y + height > lowestRow()) {
                printPageHeader(p, doc);
                ++xpage;
            }
            lineFont(p);
            p.setFontUnderline(true);
            Y += 300;
            for (qsizetype r = 0; r < first.size(); ++r) p.printAt(headingX, r == 0 ? Y : Y += 200, first[r]);
            p.setFontUnderline(false);
            lastNote = l.note;
            if (b) {
                ++i;
                Y += 300;
                for (qsizetype r = 0; r < under.size(); ++r) p.printAt(headingX, r == 0 ? Y : Y += 200, under[r]);
                lastNote = b->note.isEmpty() ? l.note : b->note;
            }
            Y += 100;
            continue;
        }
        const bool memo = policy_.memoLines && l.colour == QLatin1String("TXT");
        const int rows = memo ? 1 : rowsOf(p, l);
        if (Y > policy_.lines.breakAfter || Y + 300 + 200 * (rows - 1) > lowestRow()) {
            printPageHeader(p, doc);
            ++xpage;
        }
        lineFont(p);
        Y += 300;
        if (memo) {
            printMemo(p, doc, l.memo);
            continue;
        }
        printLine(p, doc, l);
    }
    gl_num_doc = QStringLiteral("000000");
    if (!pricedCopy()) {
        // A copy without prices (the sister firm's note, a quantities-only
        // copy): no totals, and nothing written over the priced document's.
        printUnpricedBlock(p);
        printFooter(p);
        return;
    }
    printTotals(p, doc);
}

void DepotForm::printMemo(print::PrintSurface& p, const DocumentContext& doc, const QString& memo) {
    // Each row of the memo wraps in the designation column; a row after one
    // printed past 11600 goes on the next page.
    const QStringList rows = memoColumnRows(p, memo, policy_.lines.labelRight - policy_.lines.referenceX - kColumnGap);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            if (Y > 11600) {
                printPageHeader(p, doc);
                ++xpage;
                lineFont(p);
            }
            Y += 200;
        }
        p.printAt(policy_.lines.referenceX, Y, rows[i]);
    }
}

QStringList DepotForm::columnText(print::PrintSurface& p, const QString& text, double left) const {
    return columnRows(p, text, policy_.lines.labelRight - left - kColumnGap);
}

double DepotForm::lowestRow() const {
    const DepotLines& L = policy_.lines;
    return L.lowestRow > 0 ? L.lowestRow : L.breakAfter + 500;
}

QStringList DepotForm::referenceRows(print::PrintSurface& p, const data::DocumentLine& l) const {
    if (l.article == QLatin1String("TX")) return {};
    const bool printRef = (policy_.orderReferences && handOff().kind == documents::Kind::CDE) ||
                          (!pricedCopy() && policy_.unpricedReferences);
    QStringList parts;
    const DepotLines& L = policy_.lines;
    const double width = L.labelX - L.referenceX - kColumnGap;
    const double size = p.fontSize();
    if (L.referenceSize > 0) p.setFontSize(L.referenceSize);
    if (printRef && !l.printRef.isEmpty()) {
        parts = splitReference(l.printRef + QLatin1Char('/') + l.article);
    } else {
        // A reference wider than its column (a bar code and its colour)
        // goes on two rows as a printed reference does.
        const QString reference = l.article + QLatin1Char('/') + l.colour;
        parts = p.textWidth(reference) <= width ? QStringList{reference} : splitReference(reference);
    }
    // A part still wider than the column is broken where the column ends.
    QStringList rows;
    for (const QString& part : parts) rows << columnRows(p, part, width);
    p.setFontSize(size);
    return rows;
}

QStringList DepotForm::designationRows(print::PrintSurface& p, const data::DocumentLine& l) const {
    QStringList rows = columnText(p, l.label, policy_.lines.labelX);
    if (!l.label2.isEmpty()) rows << columnText(p, l.label2, policy_.lines.labelX);
    // A long label on one row sends the figures one row lower.
    else if (rows.size() == 1 && l.label.size() >= 42) rows << QString();
    return rows;
}

int DepotForm::rowsOf(print::PrintSurface& p, const data::DocumentLine& l) const {
    // The designation starts on the reference's last row.
    const qsizetype reference = referenceRows(p, l).size();
    return int(std::max<qsizetype>(reference, 1) - 1 + designationRows(p, l).size());
}

void DepotForm::printLine(print::PrintSurface& p, const DocumentContext& doc, const data::DocumentLine& l) {
    const data::DocumentHeader& h = doc.header;
    const DepotLines& L = policy_.lines;
    const bool priced = pricedCopy();
    const QStringList parts = referenceRows(p, l);
    if (!parts.isEmpty()) {
        const double size = p.fontSize();
        if (L.referenceSize > 0) p.setFontSize(L.referenceSize);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) Y += 200;
            p.printAt(L.referenceX, Y, parts[i]);
        }
        p.setFontSize(size);
    }
    // The label and the second label wrap in their column; the figures
    // stand on the last row.
    const QStringList rows = designationRows(p, l);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) Y += 200;
        if (!rows[i].isEmpty() || i == 0) p.printAt(L.labelX, Y, rows[i]);
    }
    // The figures stay inside their columns whatever their size.
    const std::vector<double> rules = frameRules(kLineTableRules, frameSide(p));
    const auto figureAt = [&](double edge, const Money& m) {
        if (!m.isZero()) printFigure(p, rules, edge, Y, figure(m));
    };
    const auto priceAt = [&](double edge, const Money& m) {
        if (!m.isZero()) printFigure(p, rules, edge, Y, priceFigure(m));
    };
    const Money quantity = Money::fromDouble(l.quantity);
    if (L.unitAfterQuantity && !quantity.isZero()) {
        // The unit runs on after the quantity, which alone meets the edge.
        const auto [left, right] = cellOf(rules, L.quantityEdge);
        printInCell(p, L.quantityEdge - p.textWidth(figure(quantity)), Y, figure(quantity) + QLatin1Char(' ') + l.unit,
                    left, right);
    } else {
        figureAt(L.quantityEdge, quantity);
    }
    if (!priced) return;
    const QString csg = doc.customerText("clt_csg");
    const bool catalogue = !csg.isEmpty() && csg != QLatin1String("N");
    priceAt(L.priceEdge, catalogue ? l.catalogue.value_or(Money()) : l.price.value_or(Money()));
    figureAt(L.discountEdge, Money::fromDouble(l.discount));
    priceAt(L.netEdge, l.netPrice);
    figureAt(L.amountEdge, l.ht);
    const int code = vatIndex(l.vatCode);
    if (l.article == QLatin1String("TX")) return;
    if (policy_.vatCodeX >= 0) {
        // The code keeps off the rules of its narrow column.
        const auto [left, right] = cellOf(rules, policy_.vatCodeX + 1);
        if (ruled()) printClearInCell(p, policy_.vatCodeX, Y, l.vatCode, left, right);
        else p.printAt(policy_.vatCodeX, Y, l.vatCode);
    }
    if (code < 0) return;
    xht[size_t(code)] += l.ht;
    // The line-based discount counts with the base it is taken from; a
    // document discount replaces it.
    if (policy_.lineDiscountTotal && h.discount == 0 && l.lineDiscount > 0 && !l.ht.isZero())
        lineDiscounts_[size_t(code)] += l.ht.percent(l.lineDiscount);
}

// ---------------------------------------------------------------- totals

void DepotForm::printDepotTotalRows(print::PrintSurface& p, const data::DocumentHeader& h, const DocumentTotals& t) {
    const DepotTotals& T = policy_.totals;
    Y = T.totalY;
    p.printAt(1800, Y, QStringLiteral("TOTAL HORS TAXES :"));
    const QString total = figure(t.totalBeforeDiscounts);
    if (ruled()) {
        // The currency runs on after the figure, both inside the amount
        // column, the figure as clear of its rules as the line figures: a
        // total of 100 000,00 ended at the edge 1 point from the rule. A
        // total too long for the column at its row's size with its blanks
        // keeps that size with one blank before the currency.
        const auto [left, right] = cellOf(frameRules(kLineTableRules, frameSide(p)), T.totalEdge);
        QString text = total + T.totalGap + xmon;
        if (p.textWidth(text) > right - left - 2 * kColumnGap) text = total + QLatin1Char(' ') + xmon;
        printClearInCell(p, T.totalEdge - p.textWidth(total), Y, text, left, right);
    } else {
        p.printRight(T.totalEdge, Y, total);
        p.print(T.totalGap + xmon, true);
    }
    p.setFontBold(false);
    const auto rateRow = [&](const QString& label, double edge, const Money& value, const QString& suffix) {
        Y += 200;
        p.printAt(1800, Y, label);
        p.printRight(edge, Y, figure(value));
        p.print(suffix, true);
    };
    if (h.discount != 0) rateRow(QStringLiteral("REMISE SUR FACTURE :"), 4400, Money::fromDouble(h.discount), QStringLiteral(" %"));
    Money lineDiscount;
    for (const Money& m : lineDiscounts_) lineDiscount += m;
    if (!lineDiscount.isZero())
        rateRow(QStringLiteral("REMISE SUR FACTURE :"), 4800, lineDiscount,
                QLatin1Char(' ') + (xmon == QLatin1String("EUR") || xmon.isEmpty() ? QStringLiteral("Euros") : xmon));
    if (h.earlyPayment != 0)
        rateRow(QStringLiteral("ESCOMPTE SUR FACTURE :"), 4400, Money::fromDouble(h.earlyPayment), QStringLiteral(" %"));
}

void DepotForm::printDepotVatRows(print::PrintSurface& p, const data::DocumentHeader& h, const DocumentTotals& t) {
    const DepotTotals& T = policy_.totals;
    // The rows of the VAT table stay inside its place, their letters clear
    // of the foot of its frame: drawn closer when many, smaller when even
    // that is not enough.
    int rows = (h.carriage.isZero() ? 0 : 1) + (h.exemptCarriage.isZero() ? 0 : 1) + (h.carriagePaid == QLatin1String("O") ? 1 : 0);
    for (int c = 0; c < 4; ++c) rows += xht[size_t(c)].isZero() ? 0 : 1;
    const auto lastRow = [&] {
        return ruled() ? std::min(T.vatLimit, kVatTableBottom - kRowRoom - p.textHeight()) : T.vatLimit;
    };
    const double rowsSize = p.fontSize();
    while (rows > 0 && T.vatFrom + rows * p.fontSize() * 20 > lastRow() && p.fontSize() - 0.5 >= 6)
        p.setFontSize(p.fontSize() - 0.5);
    const double closest = std::min(160.0, p.fontSize() * 20);
    const double step = rows > 0 ? std::clamp((lastRow() - T.vatFrom) / rows, closest, 200.0) : 200.0;
    const std::vector<double> rules = frameRules(kVatTableRules, frameSide(p));
    // The end of the label of the row printed, which the base on paper
    // without rules keeps a blank from; and the end of its VAT code, which
    // the base keeps two blanks from, printed smaller where it must: a base
    // of nine figures came within a blank of it and read as one number
    // with it, as the groups of a grouped figure do.
    double labelEnd = 0, codeEnd = 0;
    const auto label = [&](double x, const QString& text) {
        p.printAt(x, Y, text);
        labelEnd = x + p.textWidth(text);
    };
    const auto code = [&](const QString& text) {
        p.printAt(250, Y, text);
        codeEnd = 250 + p.textWidth(text);
    };
    const auto vatRow = [&](const Money& base, std::optional<double> rate, const Money& vat, const Money& withTax) {
        const QString b = figure(base);
        const double blank = p.textWidth(QStringLiteral(" "));
        if (!ruled() && labelEnd + blank > T.baseEdge - p.textWidth(b))
            p.printAt(labelEnd + blank, Y, b);
        else if (!ruled() && codeEnd > 0)
            printRightWithin(p, T.baseEdge, Y, b, codeEnd + 2 * blank, kSmallestFigure);
        else
            printFigure(p, rules, T.baseEdge, Y, b);
        labelEnd = codeEnd = 0;
        if (T.secondBaseEdge >= 0) printFigure(p, rules, T.secondBaseEdge, Y, figure(base));
        if (rate) printFigure(p, rules, T.rateEdge, Y, figure(*rate));
        if (rate) printFigure(p, rules, T.vatEdge, Y, figure(vat));
        printFigure(p, rules, T.withTaxEdge, Y, figure(withTax));
    };
    Y = T.vatFrom;
    for (int c = 0; c < 4; ++c) {
        if (xht[size_t(c)].isZero()) continue;
        Y += step;
        code(QString::number(c));
        vatRow(t.bases[size_t(c)], t.rates[size_t(c)], t.vat[size_t(c)], t.bases[size_t(c)] + t.vat[size_t(c)]);
    }
    if (!h.carriage.isZero()) {
        Y += step;
        if (T.carriageCode) code(QStringLiteral("2"));
        label(T.carriageCode ? 450 : 250, QStringLiteral("PORT"));
        vatRow(h.carriage, t.rates[2], t.carriageVat, h.carriage + t.carriageVat);
    }
    if (!h.exemptCarriage.isZero()) {
        Y += step;
        if (T.carriageCode) code(QStringLiteral("0"));
        label(T.carriageCode ? 600 : 250, QStringLiteral("PORT EXO"));
        vatRow(h.exemptCarriage, std::nullopt, Money(), h.exemptCarriage);
    }
    if (h.carriagePaid == QLatin1String("O")) {
        Y += step;
        p.printAt(T.carriagePaidX, Y, QStringLiteral("FRANCO PORT"));
    }
    p.setFontSize(rowsSize);
    if (!h.deposit.isZero()) {
        if (T.depositLabel) p.printAt(7000, T.depositY, QStringLiteral("ACOMPTE"));
        printFigure(p, rules, 8700, T.depositY, figure(h.deposit));
    }
}

void DepotForm::printDepotNet(print::PrintSurface& p, const data::DocumentHeader& h, const DocumentTotals& t, bool boldTotal) {
    const DepotTotals& T = policy_.totals;
    p.setFontSize(11);
    p.setFontBold(!boldTotal);
    // Placed as the plain figure would be (the grouped one and the currency
    // run on to the right), inside the last cell of the VAT table whatever
    // the amount: a net of 100 000,00 crossed its rule.
    const double left = kVatTableRules.back(), right = frameSide(p);
    printInCell(p, T.netEdge - p.textWidth(figure(t.toPay)), T.netY, groupedFigure(t.toPay) + QLatin1Char(' ') + xmon,
                left, right);
    p.setFontSize(8);
    const std::optional<CounterValue> other =
        T.counterValue ? counterValue(t.toPay, xmon, h.rate.value_or(0)) : std::nullopt;
    if (other)
        printInCell(p, 10500 - p.textWidth(figure(other->amount)), 13000, groupedFigure(other->amount) + other->suffix,
                    left, right);
}

void DepotForm::writeDepotTotals(DocumentContext& doc, const DocumentTotals& t) {
    const data::DocumentHeader& h = doc.header;
    // The bill of an invoice is dealt with once per document of the run: a
    // second copy asks nothing again.
    BillPolicy bill;
    bill.firstCode = 4;
    bill.lastCode = 24;
    if (policy_.billsFrom60) {
        bill.secondFirst = 60;
        bill.secondLast = 74;
    }
    bill.currencyFromDocument = true;
    if (handOff().mode != QLatin1String("FBL") && !deliveryInvoicing())
        bill.confirmRewrite = [](const db::Recordset& existing) {
            ui::MsgBox(existing.text("trt_edit") == QLatin1String("N") ? QStringLiteral("La traite/Lcr n'a pas été éditée")
                                                                     : QStringLiteral("La traite/Lcr a déjà été éditée"));
            return ui::MsgBox(QStringLiteral("Voulez-vous regénérer la traite? "), ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
        };
    const bool writesBills = depotWritesBills(policy_.bills, handOff().kind, gl_uti, handOff().option);
    if (writesBills && bill.paysByBill(h.payment, t.toPay)) {
        const bool first = billedDocument_ != doc.number;
        billedDocument_ = doc.number;
        writeTotals(doc, HeaderTotals::of(t), first ? &bill : nullptr);
    } else {
        writeInvoiceTotals(doc, HeaderTotals::of(t), nullptr, writesBills);
    }
}

void DepotForm::printTotals(print::PrintSurface& p, DocumentContext& doc) {
    const data::DocumentHeader& h = doc.header;
    // The totals stand at fixed heights: lines that reached them go on a page of their own.
    newPageIfFull(p, doc, policy_.totals.totalY - 200);
    DepotTotalsInput in;
    in.bases = xht;
    in.lineDiscounts = lineDiscounts_;
    in.discount = h.discount;
    in.earlyPayment = h.earlyPayment;
    in.carriage = h.carriage;
    in.exemptCarriage = h.exemptCarriage;
    in.deposit = h.deposit;
    const DocumentTotals t = depotTotals(in, printedVatRates(doc));

    const DepotTotals& T = policy_.totals;
    p.setFontName(kTimes);
    p.setFontSize(8);
    const bool boldTotal = T.boldTotalKind == handOff().kind;
    p.setFontBold(boldTotal);
    printDepotTotalRows(p, h, t);
    printDepotVatRows(p, h, t);
    printDepotNet(p, h, t, boldTotal);
    printFooter(p);
    writeDepotTotals(doc, t);
}

// ---------------------------------------------------------------- preview

void DepotForm::previewHeader(const DocumentContext& doc) {
    print::PrintSurface& v = *Visu;
    Visu->cls();
    FrmVisu->setVisible(true);
    const data::DocumentHeader& h = doc.header;
    Y = 0;
    v.setFont(QStringLiteral("Courier New"), 8, true);
    const documents::Kind kind = handOff().kind;
    QString title;
    if (kind == documents::Kind::DEV) title = QStringLiteral("PROFORMA N° ");
    else if (kind == documents::Kind::CDE && policy_.previewOrderTitle) title = QStringLiteral("COMMANDE N° ");
    else if (kind == documents::Kind::BLV) title = QStringLiteral("BON LIVRAISON N° ");
    else if (invoiceKind()) title = QStringLiteral("FACTURE N° ");
    if (!title.isEmpty()) v.printAt(5000, Y, title + h.number + QStringLiteral(" du ") + h.dateText());
    Y += 250;
    v.printAt(5000, Y, h.contact + h.name);
    Y += 200;
    if (h.vatExemption == QLatin1String("E")) v.printAt(50, Y, QStringLiteral("Exonération de TVA, Article 262 ter 1 du CGI"));
    v.printAt(5000, Y, h.billing1);
    v.printAt(5000, Y += 200, h.billing2);
    v.printAt(5000, Y += 200, h.billing3);
    Y += 200;
    v.printAt(5000, Y, h.billingPostcode);
    v.printAt(6000, Y, h.billingTown);
    Y += 300;
    QString order = policy_.previewOrderWord + h.supplier;
    if (h.orderDate.isValid()) order += QStringLiteral(" du ") + h.orderDateText();
    // A reference as long as its field holds stops short of the currency line beside it.
    v.printAt(0, Y, cutToColumn(v, order, 5000 - kColumnGap));
    v.printAt(5000, Y, QStringLiteral("LES PRIX SONT EXPRIMES EN ") + h.currency);
    v.setFont(QStringLiteral("Courier New"), 7, true);
    Y += 200;
}

void DepotForm::PreviewDocument(DocumentContext& doc) {
    print::PrintSurface& v = *Visu;
    const data::DocumentHeader& h = doc.header;
    xht = {};
    xpage = 1;
    const std::vector<data::DocumentLine> lines = linesOf(doc.number);
    if (lines.empty()) previewHeader(doc);
    Y = lines.empty() ? Y : 15000;
    for (const data::DocumentLine& l : lines) {
        if (Y > 6000) previewHeader(doc);
        v.setFontUnderline(false);
        Y += 200;
        const bool printRef = txttelmor != QLatin1String("N") && !l.printRef.isEmpty();
        v.printAt(0, Y, printRef ? l.printRef : l.article + QLatin1Char('/') + l.colour);
        // The label stops short of the widest quantity ("9999,00").
        v.printAt(1000, Y, cutToColumn(v, l.label.left(60), 6300 - 700 - 1000));
        const Money qty = Money::fromDouble(l.quantity);
        if (!qty.isZero()) v.printRight(6300, Y, figure(qty));
        if (!l.netPrice.isZero()) v.printRight(7200, Y, priceFigure(l.netPrice));
        if (!l.ht.isZero()) v.printRight(8000, Y, figure(l.ht));
        v.printAt(8100, Y, h.currency);
        v.printAt(8700, Y, l.vatCode);
        const int code = vatIndex(l.vatCode);
        if (code >= 0) xht[size_t(code)] += l.ht;
    }
    Money total;
    for (const Money& b : xht) total += b;
    v.printAt(1000, 6400, QStringLiteral("TOTAL HT :"));
    v.printRight(8000, 6400, figure(total));
    v.printAt(8100, 6400, h.currency);
    const auto rate = [&](double y, const QString& label, double value) {
        v.printAt(1000, y, label);
        v.printRight(8000, y, figure(value));
        v.print(QStringLiteral(" %"), true);
    };
    if (h.discount != 0) rate(6600, QStringLiteral("REMISE SUR FACTURE :"), h.discount);
    if (h.earlyPayment != 0) rate(6800, QStringLiteral("ESCOMPTE SUR FACTURE :"), h.earlyPayment);
    gl_num_doc = QStringLiteral("000000");
}

} // namespace printing

#include "moc_depot_form.cpp"
