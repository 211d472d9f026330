/*
 * Supplies the settings that turn one depot engine into five print forms. Each depotPolicy() fills
 * a DepotPolicy, and the matching constructor hands it to DepotForm together with the form's name;
 * no drawing happens here. Depot 72, site 45 and the general form start from a copy of the 49
 * policy and override parts of it, so a change to that policy reaches all three. The full-page
 * letterhead form starts from the engine's defaults and stays apart from such changes.
 */
#include "printing/VK_facedt.h"

using printing::DepotPolicy;
using printing::FooterLine;

namespace {

// The conditions of sale of the depots: the firm's legal and bank lines
// (settings "legal" and "banque" of the form's group), the retention of
// title, late payment and the guarantee.
std::vector<FooterLine> depotConditions() {
    using W = FooterLine::Weight;
    // An entry gives the place (x, then y), the point size, the weight, the text and, for the
    // first two, the setting that supplies the firm's own words. A sentence runs on from one entry
    // to the next at breaks chosen by hand: the row at 14400 ends with "sera" and the one at 14550
    // goes on with "compétent". When wording changes, move the words between entries so that the
    // rows still read on. A bold label and its clause are two entries with the same y, 100 and
    // 1600 at 14400 for the retention of title.
    return {
        {100, 13900, 7, W::Keep, QString(), QStringLiteral("legal")},
        {100, 14100, 7, W::Keep, QStringLiteral("REFERENCES BANCAIRES :   "), QStringLiteral("banque")},
        {100, 14400, 6, W::Bold, QStringLiteral("RESERVE DE PROPRIETE : ")},
        {1600, 14400, 6, W::Plain,
         QStringLiteral("   Les pièces faisant l'objet de cette facture ne deviendront propriété de l'acheteur qu'après le "
                        "paiement intégral du prix (loi 80335 du 12 mai 1980). En cas de contestation seul le tribunal "
                        "d'OSTRANE sera")},
        {100, 14550, 6, W::Plain,
         QStringLiteral("compétent. A compter du 1/7/1993, En application de la loi N° 92.1442 du 31 décembre 1992, toute "
                        "somme non payée à l'échéance légale prévue donne lieu, sans mise en demeure préalable, au "
                        "paiement d'intérêts de pénalités de retard ")},
        {100, 14700, 6, W::Plain,
         QStringLiteral(" au taux de 3 fois le taux d'intérêt légal. Tous nos prix sont calculés en paiement comptant sauf "
                        "stipulation contraire de notre part.")},
        {100, 15000, 6, W::Bold, QStringLiteral("GARANTIE :")},
        {800, 15000, 6, W::Plain,
         QStringLiteral(" Toutes nos marchandises neuves ou échange standard sont couvertes pour une garantie de 12 mois "
                        "contre tout défaut de fabrication, hors batteries. Les batteries de moto ont une garantie de 6 "
                        "mois; toutes les autres")},
        {100, 15150, 6, W::Plain,
         QStringLiteral("ont une garantie de 24 mois. Les marchandises endommagées par un usage non conforme ou par des "
                        "dégats dus au transport ne seront pas créditées ou toute intervention effectuée hors de nos "
                        "ateliers annule la garantie, que ce soit ")},
        {100, 15300, 6, W::Plain, QStringLiteral("par un professionnel ou un particulier.")},
        {100, 15450, 6, W::Plain,
         QStringLiteral("Toute réparation, sans remplacement du nid d'abeille, ne peut être garantie. Garantie limitée au "
                        "remplacement ou à la réparation de la pièce défectueuse sans aucun frais, ni indemnité.")},
        {100, 15600, 6, W::Plain,
         QStringLiteral("Se référer à nos conditions générales de vente disponible sur simple demande.")},
    };
}

// The general form's own nine lines: no bank line, late payment at one and a
// half times the legal rate, no battery clause.
std::vector<FooterLine> generalConditions() {
    using W = FooterLine::Weight;
    // The rows keep the heights they have in the depot conditions, so 14100, the place of the bank
    // line there, stays blank. The guarantee clause begins at 1000 here and not at 800, and the
    // text ends at 15300 instead of 15600.
    return {
        {100, 13900, 7, W::Keep, QString(), QStringLiteral("legal")},
        {100, 14400, 6, W::Bold, QStringLiteral("RESERVE DE PROPRIETE :")},
        {1600, 14400, 6, W::Plain,
         QStringLiteral("   Les pièces faisant l'objet de cette facture ne deviendront propriété de l'acheteur qu'après le "
                        "paiement intégral du prix (loi 80335 du 12 mai 1980). En cas de contestation seul le tribunal "
                        "d'OSTRANE sera")},
        {100, 14550, 6, W::Plain,
         QStringLiteral("compétent. A compter du 1/7/1993, le taux des pénalités de retard applicables après la date "
                        "d'échéance figurant sur la facture est égal à une fois et demie le taux d'intérêt légal. Tous nos "
                        "prix sont calculés en paiement comptant sauf stipulation")},
        {100, 14700, 6, W::Plain, QStringLiteral("contraire de notre part.")},
        {100, 15000, 6, W::Bold, QStringLiteral("GARANTIE :")},
        {1000, 15000, 6, W::Plain,
         QStringLiteral("Toutes nos marchandises neuves ou échange standard sont couvertes pour une garantie de 12 mois "
                        "contre tout défaut de fabrication. Les marchandises endommagées par un usage non conforme")},
        {100, 15150, 6, W::Plain,
         QStringLiteral("ou par des dégats dus au transport ne seront pas créditées ou toute intervention effectuée hors de nos ateliers annule la garantie, "
                        "que ce soit par un professionnel ou un particulier.")},
        {100, 15300, 6, W::Plain,
         QStringLiteral("Garantie limitée au remplacement ou à la réparation de la pièce défectueuse sans aucun frais, ni "
                        "indemnité.")},
    };
}

} // namespace

// The base of three other policies. It sets just the name, the caption and the footer; the
// remaining fields keep the defaults of DepotPolicy, which therefore describe the head office's
// page.
DepotPolicy VK_facedt49::depotPolicy() {
    DepotPolicy p;
    // The same name goes to the DepotForm constructor at the end of the file, and the two must
    // agree. A policy copied from this one has to replace it, or it would carry the head office's
    // name.
    p.form = QStringLiteral("VK_facedt49");
    p.captionPrefix = QStringLiteral("49 - ");
    p.footer = depotConditions();
    return p;
}

DepotPolicy VK_facedt72::depotPolicy() {
    // The copy brings the depot conditions along as footer; they are not replaced below, so depot
    // 72 prints the same text, bank line included.
    DepotPolicy p = VK_facedt49::depotPolicy();
    p.form = QStringLiteral("VK_facedt72");
    p.captionPrefix = QStringLiteral("72 - ");
    p.copies = DepotPolicy::Copies::ThreeUnlessReprint;
    p.orderHeader = false;
    p.lineDiscountTotal = false;
    p.orderReferences = false;
    // The frame's edge and the VAT column belong together: the heading "TVA" starts at 11000 and
    // the codes at 11150, both left of the edge at 11500. Moving one of the three means checking
    // the other two.
    p.frameRight = 11500;
    p.lastHead = QStringLiteral("TVA");
    p.lastHeadX = 11000;
    p.vatCodeX = 11150;
    p.bills = DepotPolicy::Bills::NotAtDepot72;
    return p;
}

DepotPolicy VK_facedt45::depotPolicy() {
    // As for depot 72, the depot conditions come with the copy and stay.
    DepotPolicy p = VK_facedt49::depotPolicy();
    p.form = QStringLiteral("VK_facedt45");
    p.captionPrefix = QStringLiteral("45 - ");
    p.copies = DepotPolicy::Copies::ByMode;
    p.letterhead = DepotPolicy::Letterhead::Site45;
    p.colour = QColor(0, 128, 0);
    // The title stands above the boxes: where the invoice's delivery box is
    // drawn (from 1800) it would be covered by the delivery address.
    p.titleX = 200;
    p.titleY = 1410;   // its letters clear of the boxes under it
    p.blockShift = 300;
    p.nicUnderDelivery = false;
    // The same three items are switched off for depot 72; the head office leaves them at their
    // defaults.
    p.orderHeader = false;
    p.lineDiscountTotal = false;
    p.orderReferences = false;
    // The total and its currency stay inside the frame's amount column
    // (the head office's edge).
    p.bills = DepotPolicy::Bills::NotAtSite45;
    return p;
}

DepotPolicy VK_facedt::depotPolicy() {
    // The copy is taken for the page's geometry and remaining defaults; what differs is overridden
    // below.
    DepotPolicy p = VK_facedt49::depotPolicy();
    p.form = QStringLiteral("VK_facedt");
    p.captionPrefix = QStringLiteral("Edition Factures -  ");
    p.invoicingAddress = false;
    p.trimsFourthDeliveryLine = false;
    p.memoLines = false;
    // The assignment replaces the copied list as a whole, it does not add to it. The bank line
    // thus disappears, and with it this form's use of the setting "banque".
    p.footer = generalConditions();
    p.bills = DepotPolicy::Bills::ByOption;
    p.skipsSite45Customers = true;
    p.invoiceSourcesOnly = true;
    return p;
}

DepotPolicy VK_facedt49b::depotPolicy() {
    // Fresh defaults, not a copy of the 49 policy: the depot conditions are not put in the footer,
    // and later changes to the head office's page have to be repeated here if this form needs them
    // too.
    DepotPolicy p;
    p.form = QStringLiteral("VK_facedt49b");
    p.captionPrefix = QStringLiteral("49 - ");
    p.copies = DepotPolicy::Copies::InvoiceByDepot;
    p.letterhead = DepotPolicy::Letterhead::FullPicture;
    p.orderHeader = false;
    p.orderReferences = false;
    p.vatCodeX = -1;
    // The columns across the page, left edges first and then right edges. The reference has 1400
    // units (400 to 1800) and the designation 4200 (1800 to 6000, see labelRight), which leaves
    // 700 before the quantity's right edge at 6700. Price, discount and net follow 1000 apart, and
    // the amount takes 1300, up to 11000.
    p.lines.referenceX = 400;
    p.lines.labelX = 1800;
    p.lines.quantityEdge = 6700;
    p.lines.priceEdge = 7700;
    p.lines.discountEdge = 8700;
    p.lines.netEdge = 9700;
    p.lines.amountEdge = 11000;
    p.lines.breakAfter = 12200;
    // An unruled page: the designations stop short of the widest quantity.
    p.lines.labelRight = 6000;
    p.lines.pageNumberX = 10500;
    // Under the last row a page may take (a line from 12500 with its second
    // label on 12700 would meet it there).
    p.lines.pageNumberY = 12900;
    // A reference, so that the assignments below land in the policy that is returned; a copy would
    // lose them all.
    printing::DepotTotals& t = p.totals;
    t.totalY = 12300;
    t.totalEdge = 10600;
    t.totalGap = QStringLiteral(" ");
    // The VAT rows have the band from 13900 to 15400. Their right edges must keep rising from left
    // to right: 1300, 2800, 3800, 5500, 7000.
    t.vatFrom = 13900;
    t.vatLimit = 15400;
    t.baseEdge = 1300;
    t.secondBaseEdge = 2800;
    t.rateEdge = 3800;
    t.vatEdge = 5500;
    t.withTaxEdge = 7000;
    t.carriageCode = false;
    t.depositY = 14000;
    t.depositLabel = false;
    // The net to pay shares the height of the VAT rows (14000 lies between 13900 and 15400), and
    // only its place across the page keeps them apart: its right edge is at 10000, the last VAT
    // column's at 7000, so a figure has 3000 units to grow leftwards.
    t.netEdge = 10000;
    t.netY = 14000;
    t.counterValue = false;
    return p;
}

// The policy is built before the DepotForm part of the object exists, which is why depotPolicy()
// is static and must not use form members. Inside a constructor the unqualified name means that
// class's own depotPolicy(), not the one it was copied from.
VK_facedt49::VK_facedt49() : DepotForm(QStringLiteral("VK_facedt49"), depotPolicy()) {}
VK_facedt72::VK_facedt72() : DepotForm(QStringLiteral("VK_facedt72"), depotPolicy()) {}
VK_facedt45::VK_facedt45() : DepotForm(QStringLiteral("VK_facedt45"), depotPolicy()) {}
VK_facedt49b::VK_facedt49b() : DepotForm(QStringLiteral("VK_facedt49b"), depotPolicy()) {}
VK_facedt::VK_facedt() : DepotForm(QStringLiteral("VK_facedt"), depotPolicy()) {}

#include "moc_VK_facedt.cpp"
