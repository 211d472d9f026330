// Article screen: the list print driver and its list kinds, the tariff
// options, the product sheet and the sale-price recalculation.
#include "masters/articles/XA_artges.h"

#include "masters/articles/art_prices.h"
#include "masters/articles/art_prints.h"
#include "masters/articles/art_restock.h"
#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"

using namespace masters::articles;

namespace {

// The printer dialog of the screen: true when confirmed.
bool askPrinter(QWidget* owner) { return ShowPrinterDialog(owner, 0) != cdlCancel; }

// Reads the boxes as they stand at the moment of the call. The column check in cmdtarval_Click and
// the print request each call it, so both count the same ticks.
TariffOptions tariffOptionsOf(const XA_artges& f) {
    TariffOptions o;
    for (int i = 0; i < kTariffBoxes; ++i) o.ticked[size_t(i)] = f.Check1[size_t(i)]->value() == 1;
    o.landscape = !f.Option4[0]->value();
    o.coefficientAndTotals = f.profile().tariffCoefficientAndTotals;
    return o;
}

} // namespace

// ------------------------------------------------------------ the driver

void XA_artges::CmdImp_Click() {
    // A tariff stops here and shows Frame8 for its options; its printing starts from
    // cmdtarval_Click instead. The other kinds print at once.
    if (listKindOf(Combo9->Text(), edition()) == ListKind::Tariff) {
        Frame8->setVisible(true);
        return;
    }
    PrintChosenList();
}

void XA_artges::cmdtarval_Click() {
    // Seven columns fit the page: more ticked boxes are refused, none dropped.
    const int asked = tariffColumnsAsked(tariffOptionsOf(*this), edition());
    // Exactly seven columns pass and eight are refused. The message spells out the 7 itself, so it
    // must change along with kCount.
    if (asked > TariffSlots::kCount) {
        ui::MsgBox(QStringLiteral("Attention ! maximum 7 cases cochées : les cases cochées demandent %1 colonnes "
                                  "sur 7. Décochez des cases avant d'imprimer.")
                       .arg(asked),
                   ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    PrintChosenList();
}

// Copies the screen's choices into one request, runs it, then lets the result decide what happens
// to the option frame, the launch screen and this screen.
void XA_artges::PrintChosenList() {
    ListPrintRequest r;
    r.selection = listSelection();
    r.kindText = Combo9->Text();
    r.title = txtedt->Text();
    r.edition = edition();
    r.tariff = tariffOptionsOf(*this);
    r.dataFolder = gl_chemin;
    r.restockReport = profile_.restockReport;
    r.valuation = profile_.valuation;
    // Set by the callback below, and stays false if the run ends without asking for a printer. The
    // callback holds a reference to this local, so it must not be kept beyond the call.
    bool confirmed = false;
    const ListPrintResult res = runListPrint(print::Printer(), r, [this, &confirmed] {
        confirmed = askPrinter(this);
        return confirmed;
    });
    ui::setMousePointer(ui::vbDefault);
    // Hidden once the dialog is confirmed, even if the run then fails; a cancelled dialog leaves
    // the ticked boxes in view for another try.
    if (confirmed && res.kind == ListKind::Tariff) Frame8->setVisible(false);
    // The profile can only veto the closing: printsKeepScreen keeps the screen open, but never
    // closes it when the result did not ask for that.
    const bool close = res.closeScreen && !profile_.printsKeepScreen;
    if (res.outcome != PrintOutcome::Printed) {
        if (close) cmdquitte_Click();   // a run given up on an error
        return;
    }
    if (res.openManufacturingLaunch) {
        // The report is printed: the launch screen opens even when the
        // proposals cannot be read again (the error is reported first).
        try {
            // An exception here also skips the second requery, and control still reaches the
            // launch below.
            if (Rs11) Rs11->requery();
            if (rs12) rs12->requery();
        } catch (const std::exception& e) {
            reportError(e);
        }
        openManufacturingLaunch();
    }
    // Closing comes last, after the requeries and the launch that are called on this screen.
    if (close) cmdquitte_Click();
}

void XA_artges::PrintListHeader() {
    printPlainListHeader(print::Printer(), txtedt->Text());
    Y = 1000;
}

void XA_artges::PrintTariffList() {
    printTariffList(print::Printer(), listSelection(), txtedt->Text(), edition(), tariffOptionsOf(*this));
}

void XA_artges::PrintTariffHeader() {
    TariffSlots headings;
    for (int i = 1; i <= TariffSlots::kCount; ++i) headings.placeHeading(t[size_t(i)]);
    // The orientation is worked out here from Option4[0], as tariffOptionsOf does; the two must
    // agree or the header and the list would differ.
    const TariffFrame f = printTariffListHeader(print::Printer(), txtedt->Text(), edition(), !Option4[0]->value(), headings);
    max_x = f.maxX;
    max_y = f.maxY;
    Y = 1400;
}

void XA_artges::PrintInventoryValuation() {
    printInventoryValuation(print::Printer(), listSelection(), txtedt->Text(), edition(), profile_.valuation);
}

void XA_artges::PrintValuationHeader() {
    printStockFrame(print::Printer(), txtedt->Text(), valuationFrame(edition(), profile_.valuation.beverageFile));
    Y = 1000;
}

// ------------------------------------------------------------ product sheet

void XA_artges::cmdimpfiche_Click() { Frame16->setVisible(true); }

// The sheet is filled from the fields before the call begins, so it holds what the screen showed
// before the printer dialog.
void XA_artges::cmdvalfax_Click() {
    runProductSheetPrint(print::Printer(), productSheet(), [this] { return askPrinter(this); });
}

ProductSheet XA_artges::productSheet() const {
    ProductSheet s;
    s.addressee = txtfax1->Text();
    s.attention = txtfax2->Text();
    s.fax = txtfax3->Text();
    s.pages = txtfax4->Text();
    s.reference = txtref->Text();
    s.colour = txtcol->Text();
    s.label = Txtlib->Text();
    // Must be set before the picture, which is looked up by this name.
    s.pictureName = txtimg->Text();
    // The picture of this article's own file, never one the card still
    // holds from an article shown before.
    s.picture = articlePicture(gl_chemin, s.pictureName);
    s.seller = vb::Trim(gl_spe_nom);
    return s;
}

// ------------------------------------------------------------ recalculation

void XA_artges::cmdcalcul_Click() {
    Frame18->setVisible(true);
    const QStringList items = salePriceColumnItems();
    // Clearing first keeps repeated clicks from doubling the items, and puts both lists back on
    // their first entry.
    for (ui::ComboBox* c : {Combo14, Combo15}) {
        c->Clear();
        for (const QString& item : items) c->AddItem(item);
        c->setListIndex(0);
    }
}

// Image6_Click formats the text again itself, so it does not rely on this event having run.
void XA_artges::txtcoeff_LostFocus() { txtcoeff->setText(formatCoefficient(txtcoeff->Text())); }

// Gives the number of rows, counting a null model as zero. It reports the empty case itself, so
// the caller just stops on 0.
int XA_artges::articlesToRecalculate() {
    const int count = listModel_ ? listModel_->queryRowCount() : 0;
    if (count == 0)
        ui::MsgBox(QStringLiteral("Aucun article dans la sélection : aucun prix à recalculer."), ui::vbOKOnly + ui::vbExclamation);
    return count;
}

// Every check, and the optional question, comes before the first write, so leaving early changes
// no price.
void XA_artges::Image6_Click() {
    txtcoeff->setText(formatCoefficient(txtcoeff->Text()));
    double coefficient = 0;
    if (!parseCoefficient(txtcoeff->Text(), coefficient)) {
        ui::MsgBox(QStringLiteral("Le coefficient doit être un nombre (exemple : 1,25)."), ui::vbOKOnly + ui::vbExclamation);
        txtcoeff->setFocus();
        return;
    }
    int source = salePriceColumnOf(Combo14->Text());
    int target = salePriceColumnOf(Combo15->Text());
    // Swapped before the check and the question, so both see the final roles. If Combo14 gives 3
    // and Combo15 gives 5, the source becomes 5 and the target 3.
    if (profile_.recalculationTargetFirst) std::swap(source, target);
    // Zero stands for a text that matches no sale price column.
    if (source == 0 || target == 0) {
        ui::MsgBox(QStringLiteral("Choisissez les prix de vente dans les listes (Prix de Vente 01 à Prix de Vente 20)."),
                   ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    const int count = articlesToRecalculate();
    if (count == 0) return;
    // The question appears only when the profile asks for it, and any answer but Yes abandons the
    // run.
    if (profile_.recalculationAsks &&
        ui::MsgBox(recalculationQuestion(source, txtcoeff->Text(), target, count), ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    ui::setMousePointer(ui::vbHourglass);
    recalculateSalePrices(listSelection(), source, coefficient, target, profile_.table);
    // Read again after the write and before showList, so the list is not redrawn from rows fetched
    // earlier.
    if (Rs1) Rs1->requery();
    showList();
    Frame18->setVisible(false);
    ui::setMousePointer(ui::vbDefault);
}
