/*
 * Prints transfer notes through the depot engine and draws their screen preview itself. The policy
 * switches off what a note does not show, Form_Load fetches the two logos, and printPageHeader
 * draws the top of a sheet and leaves Y ready for the lines. For the preview, PreviewDocument
 * loads the lines and sets up the paging, previewScreen draws the current page of them, and
 * nextPreviewScreen moves on to the next one. Print and preview both keep their current row in Y.
 */
#include "printing/VK_trsedt.h"
#include "shell/edition.h"

#include "data/document_queries.h"

#include "shell/globals.h"

using printing::DepotPolicy;
using printing::DocumentContext;

namespace {

// Times serves the letterhead and the order rows, Arial the title and the addressee, Courier the
// screen preview.
const QColor kTrsBlack(0, 0, 0);
const QColor kTrsNavy(0, 0, 128);
const QString kTrsTimes = QStringLiteral("Times New Roman");
const QString kTrsArial = QStringLiteral("Arial");
const QString kTrsCourier = QStringLiteral("Courier New");

// The conditions at the foot of a note: the firm's legal line (setting
// "legal" of the form's group), the retention of title with late payment at
// one and a half times the legal rate, and the guarantee.
std::vector<printing::FooterLine> transferConditions() {
    using W = printing::FooterLine::Weight;
    // The clauses are cut by hand into rows, those of one paragraph 150 units apart, and a
    // sentence carries on in the next entry. A longer wording needs its words shared out again
    // between the rows.
    return {
        {100, 13900, 7, W::Keep, QString(), QStringLiteral("legal")},
        {100, 14400, 6, W::Bold, QStringLiteral("RESERVE DE PROPRIETE :")},
        // The blanks keep the clause apart from the bold label, which ends
        // past the clause's place.
        {1600, 14400, 6, W::Plain,
         QStringLiteral("   Les pièces faisant l'objet de cette facture ne deviendront propriété de l'acheteur qu'après le "
                        "paiement intégral du prix (loi 80335 du 12 mai 1980). En cas de contestation seul le tribunal "
                        "d'OSTRANE sera")},
        {100, 14550, 6, W::Plain,
         QStringLiteral("compétent. A compter du 1/7/1993, le taux d'intérêts de retard applicable après l'échéance "
                        "inscrite sur la facture est égale à une fois et demie le taux d'intérêt légal. Tous nos prix "
                        "sont calculés en paiement comptant sauf stipulation")},
        {100, 14700, 6, W::Plain, QStringLiteral("contraire de notre part.")},
        {100, 15000, 6, W::Bold, QStringLiteral("GARANTIE :")},
        {1000, 15000, 6, W::Plain,
         QStringLiteral("Toutes nos marchandises neuves ou échange standard sont couvertes pour une garantie de 12 mois "
                        "contre tout défaut de fabrication. Les marchandises endommagées par un usage non conforme ou par "
                        "des dégats dus")},
        {100, 15150, 6, W::Plain,
         QStringLiteral("au transport ne seront pas créditées ou toute intervention effectuée hors de nos ateliers annule "
                        "la garantie, que ce soit par un professionnel ou un particulier.")},
        {100, 15300, 6, W::Plain,
         QStringLiteral("Garantie limitée au remplacement ou à la réparation de la pièce défectueuse sans aucun frais, ni "
                        "indemnité.")},
    };
}


} // namespace

// Built from the engine's defaults, not from one of the invoice policies, so changes to those do
// not reach the transfer notes.
DepotPolicy VK_trsedt::depotPolicy() {
    DepotPolicy p;
    p.form = QStringLiteral("VK_trsedt");
    p.captionPrefix = QStringLiteral("Version ");
    p.onlyFile = QStringLiteral("bontrs.mdb");
    p.noteHeadings = false;
    p.memoLines = false;
    p.orderReferences = false;
    // The article and its colour, in 9 pt, the inner margin of the other
    // columns off the frame's left rule (at the rule itself they crossed it).
    p.lines.referenceX = 200;
    p.lines.referenceSize = 9;
    p.unpricedReferences = false;
    // These places must fit the frame that printPageHeader draws by its own numbers: its left side
    // is at 100, the rule before the quantities at 5600 and its right side at 6500. Designations
    // from 1400 stay left of the rule, and quantities ending at 6200 stop 300 short of the right
    // side.
    p.lines.labelX = 1400;
    p.lines.quantityEdge = 6200;
    p.footer = transferConditions();
    p.runUnknownPrefix = QStringLiteral("Numéro Bon Transfert : ");
    return p;
}

VK_trsedt::VK_trsedt() : DepotForm(QStringLiteral("VK_trsedt"), depotPolicy()) {}

// The setting "nom" goes between the word and a closing blank: "A" gives "Version A ". An empty
// setting leaves the word with two blanks.
QString VK_trsedt::captionFor() const { return QStringLiteral("Version ") + setting(QStringLiteral("nom")) + QLatin1Char(' '); }

// The base form loads first. The logos are then read once for the form, so that printPageHeader
// can draw them on page after page without going back to the files.
void VK_trsedt::Form_Load() {
    DepotForm::Form_Load();
    logo45_ = settingPicture("logo45", QStringLiteral("\\VK_trsedt_45.bmp"));
    logo49_ = settingPicture("logo49", QStringLiteral("\\VK_trsedt_49.bmp"));
}

// ---------------------------------------------------------------- page header

std::pair<QString, QString> VK_trsedt::depotsOf(const QString& number) {
    // The order of the pair matters: printPageHeader prints the first as the depot the goods leave
    // and the second as the one they enter.
    return data::transferNoteDepots(Db2, number);
}

void VK_trsedt::printPageHeader(print::PrintSurface& p, const DocumentContext& doc) {
    const data::DocumentHeader& h = doc.header;
    turnPage(p);
    p.setForeColor(kTrsBlack);
    p.setFont(kTrsTimes, 8);
    // The letterhead of the depot; the title stands where it leaves room.
    double titleX = 5900, titleY = 500;
    // The user logged in decides the letterhead. Site 45's letterhead pushes the title from (5900,
    // 500) down to (200, 2000); the two other depots share one letterhead and leave the title
    // where it was. With any other user no letterhead is drawn here and the title keeps its first
    // place.
    if (gl_uti == shell::depots().ivrene.user) {
        printLetterheadOf(p, DepotPolicy::Letterhead::Site45, logo45_);
        titleX = 200;
        titleY = 2000;
    } else if (gl_uti == shell::depots().ostrane.user || gl_uti == shell::depots().tarbel.user) {
        printLetterheadOf(p, DepotPolicy::Letterhead::TwoSites, logo49_);
    }
    // Colour and font are set again so that the title does not depend on what the letterhead left
    // on the surface.
    p.setForeColor(kTrsBlack);
    p.setFont(kTrsArial, 12, true, false, true);
    p.printAt(titleX, titleY, QStringLiteral("BON TRANSFERT N° ") + h.number + QStringLiteral(" du ") + h.dateText());
    p.setFont(kTrsArial, 11);

    p.setForeColor(kTrsNavy);
    p.setDrawWidth(3);
    p.box(5700, 1700, 11100, 3800);
    p.setForeColor(kTrsBlack);
    // The joining blank is added only when there is a contact, so a name alone starts at the
    // margin.
    p.printAt(5900, 1800, (h.contact.isEmpty() ? h.name : h.contact + QLatin1Char(' ') + h.name).trimmed());
    // One filled delivery row is enough to replace the whole billing address. The four rows then
    // stand at 2100, 2400, 2700 and 3000, and an empty one keeps its height, so the others do not
    // move up.
    const bool delivery = !h.delivery1.isEmpty() || !h.delivery2.isEmpty() || !h.delivery3.isEmpty() || !h.delivery4.isEmpty();
    if (delivery) {
        double y = 2100;
        for (const QString* row : {&h.delivery1, &h.delivery2, &h.delivery3, &h.delivery4}) {
            p.printAt(5900, y, *row);
            y += 300;
        }
    } else {
        p.printAt(5900, 2100, h.billing1);
        p.printAt(5900, 2400, h.billing2);
        p.printAt(5900, 2700, h.billing3);
        p.printAt(5900, 3000, h.billingPostcode);
        p.printAt(7100, 3000, h.billingTown);
    }
    p.setFontSize(8);
    // At 3400 it lies between the last address row at 3000 and the frame's lower side at 3800. It
    // needs a customer record, since the number is read from there.
    if (doc.hasCustomer()) p.printAt(5900, 3400, QStringLiteral("N° Intracommunautaire :") + doc.customerText("clt_nic"));
    p.setFont(kTrsTimes, 10);
    // The order and the depots under the addressee's frame, clear of it: a
    // long order runs under the frame, which ends at 3800.
    const double top = 3800 + printing::kRowUnderFrame;
    p.printAt(200, top, QStringLiteral("Votre Commande N° : "));
    // The header's supplier field is what prints as the order number here and in the preview. The
    // date follows only when it is valid, so an undated order does not end in "du".
    QString order = h.supplier;
    if (h.orderDate.isValid()) order += QStringLiteral(" du ") + h.orderDateText();
    // An order as long as the header box takes stays whole inside the frames.
    printing::printWhole(p, 3000, top, order, 11100 - printing::kColumnGap);
    const auto [from, to] = depotsOf(h.number);
    p.printAt(200, top + 200, QStringLiteral("Ces produits sortent du dépôt : ") + from + QStringLiteral(" et entrent au dépôt : ") + to);

    // The frame of the designations and quantities.
    p.setFontSize(8);
    p.setForeColor(kTrsNavy);
    p.setFontSize(10);
    p.setDrawWidth(3);
    // The heading band runs from 4700 to 5200 and the rule at 5600 cuts off the quantities. The
    // line columns are set separately in depotPolicy(), so a change of width has to be made in
    // both places.
    p.box(100, 4700, 6500, 12000);
    p.line(100, 5200, 6500, 5200);
    p.line(5600, 4700, 5600, 12000);
    p.printAt(2500, 4900, QStringLiteral("DESIGNATION"));
    p.setFontSize(7);
    p.printAt(5700, 4900, QStringLiteral("QUANTITE"));
    p.setForeColor(kTrsBlack);
    // Y is the row before the first line. It still lies above the heading rule at 5200; a step of
    // 200, for instance, brings it to 5300, under the rule.
    Y = 5100;
}

// ---------------------------------------------------------------- preview

void VK_trsedt::PreviewDocument(DocumentContext& doc) {
    // The lines are kept for the following screens. The paging has to be reset to their number
    // before anything is drawn, because previewScreen uses its bounds as indexes into this list,
    // and those of a longer note shown earlier would run past the end.
    previewLines_ = linesOf(doc.number);
    pages_.reset(previewLines_.size());
    xpage = 1;
    previewScreen(doc);
    // The shared number is cleared once the first screen is drawn, so nextPreviewScreen asks
    // shownNumber() for the note.
    gl_num_doc = QStringLiteral("000000");
}

bool VK_trsedt::nextPreviewScreen() {
    // A long note shows one screen page at a time.
    if (!pages_.next()) return false;
    // Only the lines were kept, so the header is opened again for the new screen. On the last page
    // the method has already returned false and the screen stays as it is.
    DocumentContext doc = openDocument(shownNumber());
    previewScreen(doc);
    Visu->update();
    return true;
}

void VK_trsedt::previewScreen(const DocumentContext& doc) {
    print::PrintSurface& v = *Visu;
    const data::DocumentHeader& h = doc.header;
    Visu->cls();
    FrmVisu->setVisible(true);
    v.setFont(kTrsCourier, 8, true);
    v.printAt(5000, 0, QStringLiteral("BON TRANSFERT N° ") + h.number + QStringLiteral(" du ") + h.dateText());
    v.printAt(5000, 250, h.contact + h.name);
    v.printAt(5000, 450, h.billing1);
    v.printAt(5000, 650, h.billing2);
    v.printAt(5000, 850, h.billing3);
    v.printAt(5000, 1050, h.billingPostcode);
    v.printAt(6000, 1050, h.billingTown);
    QString order = QStringLiteral("COMMANDE ") + h.supplier;
    if (h.orderDate.isValid()) order += QStringLiteral(" du ") + h.orderDateText();
    v.printAt(0, 1350, order);
    Y = 1350;
    // The step comes before the printing, so the first line stands at 1550, clear of the order at
    // 1350. With 24 lines on a screen the last one stands at 6150.
    for (size_t i = pages_.from; i < pages_.end(); ++i) {
        const data::DocumentLine& l = previewLines_[i];
        Y += 200;
        v.printAt(0, Y, l.article + QLatin1Char('/') + l.colour);
        v.printAt(1000, Y, l.label.left(60));
        // The zero test is made on the converted value, the same one that is printed, so a line
        // without a quantity leaves the column blank instead of showing a zero.
        const vb::Money qty = vb::Money::fromDouble(l.quantity);
        if (!qty.isZero()) v.printRight(6300, Y, printing::figure(qty));
    }
}

#include "moc_VK_trsedt.cpp"
