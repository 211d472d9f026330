// Customer screen: the CSV export of the list.
#include "masters/customers/XA_cltges.h"

#include "masters/customers/clt_export.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"

void XA_cltges::cmdexcel_Click() {
    if (!Db1 || !listModel_ || listModel_->sql().isEmpty()) return;
    // The customers the list holds now, in its order.
    masters::customers::runCustomerCsvExport(*Db1, listModel_->sql(), listModel_->params(), gl_chemin, vb::Date(),
                                             edition().trade);
}
