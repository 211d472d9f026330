// Customer screen: the vehicle history of the customer on the card.
#include "masters/customers/XA_cltges.h"

#include "masters/customers/clt_history.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

void XA_cltges::cmdhisto_Click() {
    if (!DBGrid5->isHidden()) {
        DBGrid5->setVisible(false);
        return;
    }
    // The invoice lines are read from vente.mdb, opened here when the
    // screen was loaded for another kind of document.
    if (!Db3) Db3 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
    const auto rows = masters::customers::vehicleHistoryRows(*Db3, Txtcod->Text());
    DBGrid5->setToolTip(masters::customers::kHistoryCaption);
    DBGrid5->setHeadings(masters::customers::vehicleHistoryHeadings());
    DBGrid5->setRows(rows);
    DBGrid5->setVisible(true);
}
