// Article screen: the restock report of the QM edition and the list of the
// articles below their minimum of the other editions.
#include "masters/articles/XA_artges.h"

#include "masters/articles/art_prints.h"
#include "masters/articles/art_restock.h"
#include "platform/print/surface.h"
#include "shell/globals.h"

using namespace masters::articles;

void XA_artges::PrintRestockReport() {
    printRestockReport(print::Printer(), listSelection(), txtedt->Text(), gl_chemin);
    if (Rs11) Rs11->requery();
    if (rs12) rs12->requery();
    openManufacturingLaunch();
}

void XA_artges::PrintRestockHeader() {
    printStockFrame(print::Printer(), txtedt->Text(), restockFrame());
    Y = 700;
}

void XA_artges::PrintBelowMinimumList() {
    printBelowMinimumList(print::Printer(), listSelection(), txtedt->Text());
    cmdquitte_Click();
}

void XA_artges::PrintBelowMinimumHeader() {
    printStockFrame(print::Printer(), txtedt->Text(), belowMinimumFrame());
    Y = 1000;
}
