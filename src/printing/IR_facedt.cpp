/*
 * Draws quotations, orders, delivery notes, invoices and supplier documents on one page model
 * whose titles, address blocks and foot follow the kind in the hand-off. depotPolicy gives the
 * base form its places and switches, and the methods here draw what is particular to this form.
 * Before a print, askBeforeDialog may show a small frame asking whether prices are wanted;
 * cmdValide_Click checks the answer and starts the print again, and pricedCopy reads it from
 * Txtval. On each page printPageHeader prints the titles, passes to the supplier or the customer
 * blocks, then adds the reference, the terms and the column frame.
 */
#include "printing/IR_facedt.h"

#include "data/letterhead.h"
#include "platform/ui/msgbox.h"
#include "shell/edition.h"
#include "shell/globals.h"

using printing::DepotPolicy;
using printing::DocumentContext;

namespace {

const QColor kIrBlack(0, 0, 0);
const QString kIrTimes = QStringLiteral("Times New Roman");
// The first row of the band under the totals box (13700 to 14200): the
// payment terms, with the late-payment clause under them, clear of the box
// above, where they stood 1.5 points under it.
constexpr double kBandRow = 13700 + printing::kRowUnderFrame;

} // namespace

// Static because the constructor hands the result to the base form before this object is complete,
// so it cannot read any member.
DepotPolicy IR_facedt::depotPolicy() {
    DepotPolicy p;
    p.form = QStringLiteral("IR_facedt");
    p.copies = DepotPolicy::Copies::NotesOnce;
    p.letterhead = DepotPolicy::Letterhead::Site45;   // replaced by the form's picture
    // Calls for tenders and supplier orders each come from a database of their own.
    p.moreSources = {{documents::Kind::APO, QStringLiteral("apofou.mdb")}, {documents::Kind::CDF, QStringLiteral("cdefou.mdb")}};
    p.plainHeadingKinds = {documents::Kind::APO, documents::Kind::CDF};
    p.orderHeader = false;
    p.orderReferences = false;
    p.lines.referenceX = 150;
    p.lines.headingX = 1400;
    p.lines.quantityEdge = 6100;
    p.lines.unitAfterQuantity = true;
    p.totals.counterValue = false;
    // In the rates' column: at 250 it crossed the rule of the codes' one.
    p.totals.carriagePaidX = 600;
    p.totals.boldTotalKind = documents::Kind::DEV;
    p.bills = DepotPolicy::Bills::ByOption;
    p.billsFrom60 = false;
    p.deliveryInvoicesAtOnce = false;
    // kBandRow is built on the same 13700, written out a second time: moving the band means
    // changing both, or the payment terms no longer stand in it.
    p.bandTop = 13700;
    p.bandBottom = 14200;
    p.previewOrderWord = QStringLiteral("Commande ");
    p.previewOrderTitle = true;
    return p;
}

// The question frame starts hidden and is shown by askBeforeDialog. Its field takes one character,
// and its two focus handlers propose and check the answer. Image2 stays hidden here and receives
// the foot picture in Form_Load.
IR_facedt::IR_facedt() : DepotForm(QStringLiteral("IR_facedt"), depotPolicy()) {
    using namespace ui::layout;
    using S = IR_facedt;
    // clang-format off
    const Item items[] = {
        // name        member     caption                    in        place
        {"Frame3",     Frame3,    "",                        "",       overPreview(4200, 0, 3900, 750), {.hidden = true}},
        {"Label3",     Label3,    "Edition valorisée (O/N)", "Frame3", pixels(8, 18, 150, 22)},
        {"Txtval",     Txtval,    "",                        "Frame3", pixels(160, 16, 30, 24), {.maxLength = 1},
                                                                       {gotFocus(&S::Txtval_GotFocus), lostFocus(&S::Txtval_LostFocus)}},
        {"cmdValide",  cmdValide, "OK",                      "Frame3", pixels(198, 14, 48, 28), {}, click(&S::cmdValide_Click)},
        {"Image2",     Image2,    "",                        "",       loose(), {.hidden = true}},
    };
    // clang-format on
    build(Visu, items);
}

void IR_facedt::Form_Load() {
    // Cleared ahead of the base load, so that an answer given earlier does not decide the prices
    // of the documents now loaded.
    Txtval->setText(QString());
    answered_ = false;
    DepotForm::Form_Load();
    // The setting "pied" may name another picture. When none can be read footer_ stays null and
    // printFooter prints its texts alone.
    footer_ = settingPicture("pied", QStringLiteral("\\IR_facedt_pied.bmp"));
    if (!footer_.isNull()) Image2->setPixmap(QPixmap::fromImage(footer_));
}

// Decides between the supplier and the customer blocks in the header, and whether the foot carries
// the conditions of sale.
bool IR_facedt::supplierKind() const { return documents::isSupplierKind(handOff().kind); }

// ---------------------------------------------------------------- price switch

void IR_facedt::Txtval_GotFocus() {
    // Proposes N for a delivery note and O for the other kinds. This happens each time the field
    // gains the focus, so an earlier entry is replaced by the proposal.
    Txtval->setText(handOff().kind == documents::Kind::BLV ? QStringLiteral("N") : QStringLiteral("O"));
    // The field holds one character; with it selected, a single key replaces the proposal.
    Txtval->selectAll();
}

void IR_facedt::Txtval_LostFocus() {
    // A small "o" or "n" is accepted and shown as a capital. Anything else, an empty field
    // included, is replaced by O and the focus is asked back to the field.
    const QString v = Txtval->Text().toUpper();
    Txtval->setText(v);
    if (v != QLatin1String("O") && v != QLatin1String("N")) {
        Txtval->setText(QStringLiteral("O"));
        Txtval->setFocus();
    }
}

bool IR_facedt::askBeforeDialog() {
    // Invoices always print their prices, calls for tenders never.
    if (handOff().kind == documents::Kind::APO || handOff().kind == documents::Kind::FAC) {
        // For a call for tenders this O has no effect, since pricedCopy excludes that kind before
        // it looks at the field.
        Txtval->setText(QStringLiteral("O"));
        return true;
    }
    // True during the second pass, the one cmdValide_Click starts, which may therefore go on
    // without asking again.
    if (answered_) return true;
    Frame3->show();
    Frame3->raise();
    Txtval->setFocus();
    // The print is held back here; it resumes from the frame's OK button.
    return false;
}

void IR_facedt::cmdValide_Click() {
    const QString v = Txtval->Text().trimmed().toUpper();
    // No answer is not "no prices": the question is asked again.
    if (v != QLatin1String("O") && v != QLatin1String("N")) {
        ui::MsgBox(QStringLiteral("Répondez O pour imprimer les prix, N pour les quantités seules"), ui::vbExclamation);
        Txtval->setFocus();
        return;
    }
    // pricedCopy compares the field with a capital O exactly, so the trimmed capital is written
    // back before the print starts.
    Txtval->setText(v);
    // Set just for the length of this call: askBeforeDialog lets the print through, and the next
    // print asks its question again.
    answered_ = true;
    Cmdedt_Click();
    answered_ = false;
}

bool IR_facedt::pricedCopy() const {
    // An empty field counts as unpriced, as N does.
    return handOff().kind != documents::Kind::APO && Txtval->Text() == QLatin1String("O");
}

// ---------------------------------------------------------------- preview

void IR_facedt::PreviewDocument(DocumentContext& doc) {
    // The question frame lies over the preview and would cover part of the document.
    Frame3->hide();
    DepotForm::PreviewDocument(doc);
}

// ---------------------------------------------------------------- page header

void IR_facedt::printLetterhead(print::PrintSurface& p) {
    // The banner stands for the whole letterhead, so no identity text is printed with it.
    if (!banner().isNull()) {
        p.paintPicture(banner(), 0, 0);
        return;
    }
    // Without its picture the page names the firm that orders or sells.
    p.setFontName(kIrTimes);
    printCompanyIdentity(p, 200, 100, 12, 9);
}

void IR_facedt::printPageHeader(print::PrintSurface& p, const DocumentContext& doc) {
    const data::DocumentHeader& h = doc.header;
    const documents::Kind kind = handOff().kind;
    // Comes first, because everything below has to land on the new sheet.
    turnPage(p);
    p.setForeColor(kIrBlack);
    p.setFont(kIrTimes, 8);
    printLetterhead(p);

    p.setFont(kIrTimes, 12, true, false, true);
    const QString numberAndDate = h.number + QStringLiteral(" du ") + h.dateText();
    // An order acknowledgement takes two rows, its title at 500 and its number at 1000. The other
    // titles share one row with the number, and a kind absent from the table gets no title.
    if (kind == documents::Kind::CDE) {
        p.printAt(5900, 500, QStringLiteral("ACCUSE RECEPTION COMMANDE"));
        p.printAt(6500, 1000, QStringLiteral("N° ") + numberAndDate);
    } else {
        using documents::Kind;
        static const std::pair<Kind, const char*> titles[] = {{Kind::APO, "APPEL D'OFFRE N° "},
                                                              {Kind::CDF, "COMMANDE N° "},
                                                              {Kind::FAC, "FACTURE N° "},
                                                              {Kind::DEV, "DEVIS/PROFORMA N° "},
                                                              {Kind::BLV, "BON LIVRAISON N° "}};
        for (const auto& [k, title] : titles)
            if (kind == k) p.printAt(5900, 500, QString::fromUtf8(title) + numberAndDate);
    }
    p.setFont(kIrTimes, 10);
    // The label alone; its value is printed further down at x 8000 on the same row, 1500.
    const QString referenceLabel = kind == documents::Kind::CDF                              ? QStringLiteral("Votre N° Offre :")
                                   : kind == documents::Kind::DEV || kind == documents::Kind::APO ? QStringLiteral("Référence : ")
                                                                                                  : QStringLiteral("Votre Commande : ");
    p.printAt(5900, 1500, referenceLabel);
    p.printAt(5900, 1800, QStringLiteral("Affaire suivie par : "));

    p.setDrawWidth(3);
    printing::drawBox(p, 5700, 2400, 11100, 4500);
    // A contact goes before the name with one blank between them; without a contact the name
    // stands alone, with no blank in front.
    const QString name = (h.contact.isEmpty() ? h.name : h.contact + QLatin1Char(' ') + h.name).trimmed();
    p.printAt(5900, 2500, name);
    // printSupplierBlocks counts its rows on from this height, under the name. printCustomerBlocks
    // uses heights of its own.
    Y = 2500;
    if (supplierKind()) printSupplierBlocks(p, doc);
    else printCustomerBlocks(p, doc);

    // The supplier blocks leave the font at 8, so the size is set again for the reference and the
    // representative.
    p.setFontSize(10);
    QString reference = h.supplier;
    if (h.orderDate.isValid()) reference += QStringLiteral(" du ") + h.orderDateText();
    // A long reference prints smaller, or on a second row, rather than past the sheet.
    printing::printWhole(p, 8000, 1500, reference, printing::kPrintableRight - printing::kColumnGap);
    // The code "00" is treated as no representative, and a code whose name is blank prints nothing
    // beside "Affaire suivie par".
    if (!h.representative.isEmpty() && h.representative != QLatin1String("00")) {
        const QString rep = representativeName(h.representative);
        if (!rep.trimmed().isEmpty()) p.printAt(8000, 1800, rep);
    }
    if (kind == documents::Kind::CDF) {
        p.printAt(200, 13800, QStringLiteral("Livraison prévue le : ") + h.plannedDelivery);
        // A payment text of "*" is treated like an empty one and its label is left out too.
        if (!h.paymentText.isEmpty() && h.paymentText != QLatin1String("*"))
            p.printAt(3500, 13800, QStringLiteral("Paiement : ") + h.paymentText);
    }
    if (kind == documents::Kind::FAC) {
        // printCustomerBlocks has already put "Mode de Règlement" at x 200 on this row, so the two
        // must move together. A payment code without a label reads "à réception".
        const std::optional<QString> term = paymentTermLabel(h.payment);
        p.printAt(2000, kBandRow,
                  (term ? *term : QStringLiteral("à réception")) + QStringLiteral(" -- Echéance le ") + h.dueDateText());
    }
    // The address blocks leave the policy's colour in force, so black and size 8 are set again
    // before the column frame.
    p.setFont(kIrTimes, 8);
    p.setForeColor(kIrBlack);
    printColumnFrame(p);
}

void IR_facedt::printSupplierBlocks(print::PrintSurface& p, const DocumentContext& doc) {
    const data::DocumentHeader& h = doc.header;
    // From 2500 the five rows fall at 2800, 3100, 3400, 3700 and 4000, with postcode and town on
    // separate rows. An empty one keeps its height, so the supplier number at 4300 stays clear of
    // them.
    for (const QString* row : {&h.address1, &h.address2, &h.address3, &h.postcode, &h.town}) p.printAt(5900, Y += 300, *row);
    p.setForeColor(policy().colour);
    p.setDrawWidth(3);
    printing::drawBox(p, 100, 2400, 5600, 4500);
    if (handOff().kind == documents::Kind::CDF) p.printAt(300, 2500, QStringLiteral("Adresse de Livraison :"));
    // The first two delivery fields share one row, and the rest of this address is taken from the
    // billing fields. Without the first field the second prints alone.
    const QString first =
        h.delivery1.isEmpty() ? h.delivery2 : (h.delivery1.trimmed() + QLatin1Char(' ') + h.delivery2).trimmed();
    p.printAt(300, 2800, first);
    p.printAt(300, 3100, h.billing1);
    p.printAt(300, 3400, h.billing2);
    p.printAt(300, 3700, h.billing3);
    p.printAt(300, 4000, h.billingPostcode);
    p.printAt(1500, 4000, h.billingTown);
    p.setFontSize(8);
    p.printAt(5900, 4300, QStringLiteral("N° Fournisseur :") + h.customer);
}

void IR_facedt::printCustomerBlocks(print::PrintSurface& p, const DocumentContext& doc) {
    const data::DocumentHeader& h = doc.header;
    const documents::Kind kind = handOff().kind;
    p.setForeColor(policy().colour);
    p.setDrawWidth(3);
    // The left box. printPageHeader has already drawn the right one, from 5700 to 11100.
    printing::drawBox(p, 100, 2400, 5600, 4500);
    // A block: its label, then its rows from `top` on, the town beside the postcode.
    const auto block = [&](double x, const QString& label, double top, std::initializer_list<const QString*> rows,
                           const QString* town) {
        // Over the frame, its letters clear of the frame's top.
        p.printAt(x, 2150, label);
        // Rows are 300 apart and an empty one keeps its place, so the postcode row does not move
        // with the length of the address.
        double y = top;
        for (const QString* r : rows) {
            p.printAt(x, y, *r);
            y += 300;
        }
        // y has passed the last row, so 300 is taken off to return to it: four rows from 2800 put
        // the postcode at 3700, and the town goes on that row 1200 further right. Delivery blocks
        // pass no town.
        if (town) p.printAt(x + 1200, y - 300, *town);
    };
    // Blocks at x 5900 start at 2800 because the name already stands in that box at 2500. A
    // quotation fills the right box alone, and the left one stays empty.
    if (kind == documents::Kind::DEV) {
        block(5900, QStringLiteral("Adresse du client :"), 2800, {&h.billing1, &h.billing2, &h.billing3, &h.billingPostcode},
              &h.billingTown);
    } else if (kind == documents::Kind::BLV) {
        // A delivery note turns the sides round: the delivery address goes in the right box under
        // the name, the billing address in the left one, where it may start at 2500.
        block(300, QStringLiteral("Adresse de facturation :"), 2500, {&h.address1, &h.address2, &h.address3, &h.postcode}, &h.town);
        block(5900, QStringLiteral("Adresse de livraison :"), 2800, {&h.delivery1, &h.delivery2, &h.delivery3, &h.delivery4},
              nullptr);
    } else if (kind == documents::Kind::FAC) {
        block(5900, QStringLiteral("Adresse de facturation :"), 2800, {&h.address1, &h.address2, &h.address3, &h.postcode},
              &h.town);
        block(300, QStringLiteral("Adresse de livraison :"), 2800, {&h.delivery1, &h.delivery2, &h.delivery3, &h.delivery4},
              nullptr);
    } else if (kind == documents::Kind::CDE) {
        block(300, QStringLiteral("Adresse de Livraison :"), 2800, {&h.delivery1, &h.delivery2, &h.delivery3, &h.delivery4},
              nullptr);
        block(5900, QStringLiteral("Adresse du Client :"), 2800, {&h.billing1, &h.billing2, &h.billing3, &h.billingPostcode},
              &h.billingTown);
    }
    if (kind != documents::Kind::BLV) {
        p.setFontSize(8);
        // The customer's record is read only once it is known to be there. Both numbers stand
        // below the last address row at 3700 and inside the box, which ends at 4500.
        if (doc.hasCustomer()) p.printAt(5900, 4000, QStringLiteral("N° Intracommunautaire :") + doc.customerText("clt_nic"));
        p.printAt(5900, 4300, QStringLiteral("N° Client :") + h.customer);
    }
    p.setFontSize(10);
    if (kind == documents::Kind::FAC) {
        p.printAt(200, kBandRow, QStringLiteral("Mode de Règlement : "));
        // One row of 200 under the payment terms, still inside the band that ends at 14200.
        p.printAt(200, kBandRow + 200, QStringLiteral("Pénalités de retard au taux annuel de 5.98% - Pas d'escompte en cas de "
                                             "paiement anticipé"));
    }
}

// ---------------------------------------------------------------- totals and foot

void IR_facedt::printUnpricedBlock(print::PrintSurface& p) {
    // Other kinds leave the place blank. The three captions stand at 10500, 10900 and 11300,
    // without values.
    if (handOff().kind != documents::Kind::BLV) return;
    p.setFont(kIrTimes, 11, true, false, true);
    Y = 10500;
    p.printAt(1000, Y, QStringLiteral("EXPEDIE LE :"));
    p.printAt(1000, Y += 400, QStringLiteral("NOMBRE DE COLIS :"));
    p.printAt(1000, Y += 400, QStringLiteral("POIDS :"));
    p.setFont(kIrTimes, 8);
}

QString IR_facedt::firmLine(const char* key) const {
    const QString k = QString::fromLatin1(key);
    // A key present in the settings wins even when its value is empty, so a line of the foot can
    // be blanked there.
    if (formSettings().contains(k)) return formSettings().value(k);
    // Without its settings the foot names the firm as its letterhead does:
    // the name with the address, then the SIRET with the VAT number.
    const data::CompanyIdentity firm{companyName(), companyLines()};
    const QStringList address = firm.addressLines();
    // Whatever the company's lines hold beyond the address goes here, in their own order: with
    // four lines of which two are the address, the other two make up "registre".
    QStringList registration;
    for (const QString& l : companyLines())
        if (!address.contains(l)) registration << l;
    const QString separator = QStringLiteral(" -- ");
    if (k == QLatin1String("identite"))
        return (companyName().isEmpty() ? address : QStringList{companyName()} + address).join(separator);
    if (k == QLatin1String("registre")) return registration.join(separator);
    if (k == QLatin1String("societe")) return companyName();
    // "web" ends here: it has no substitute and stays empty unless the settings give it.
    return QString();
}

void IR_facedt::printFooter(print::PrintSurface& p) {
    p.setForeColor(kIrBlack);
    // Painted before the texts, because the rows from 14550 down run over the picture's area and
    // must come out on top of it.
    if (!footer_.isNull()) p.paintPicture(footer_, 0, 14500);
    p.setFont(kIrTimes, 10);
    p.printAt(2500, Y = 14300, firmLine("identite"));
    p.printAt(2500, Y = 14550, firmLine("web"));
    p.printAt(2500, Y = 14800, firmLine("registre"));
    Y = 15100;
    // The conditions of sale are addressed to a buyer, so documents sent to a supplier omit them.
    // The rows below have fixed heights and do not move up.
    if (!supplierKind()) {
        p.printAt(50, Y, QStringLiteral("Ce document est soumis aux conditions générales de vente de ") +
                             firmLine("societe") + QStringLiteral(", déjà communiquées et implicitement acceptées,"));
        p.printAt(50, Y = 15350, QStringLiteral("lesquelles prévalent sur les conditions générales d'achat de l'acheteur."));
    }
    p.printAt(50, Y = 15600, QStringLiteral("Réserve de Propriété : ") +
                                 QStringLiteral("nous conservons la propriété des marchandises jusqu'au paiement intégral "
                                                "du prix par l'acheteur."));
    p.printAt(50, Y = 15850, QStringLiteral("Notre droit de revendication porte sur les marchandises et, si elles sont "
                                            "déjà revendues, sur leur prix (Loi du 19 mai 1980)."));
}

#include "moc_IR_facedt.cpp"
