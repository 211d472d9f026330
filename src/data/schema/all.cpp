/*
 * Fills one shared catalogue area by area, so a later area can copy or extend tables already
 * declared.
 */
#include "data/schema/all.h"

#include "data/catalogue.h"

namespace data {

void declareAllTables(Catalogue& c) {
    declareShellTables(c);
    declareParamsTables(c);
    declareCustomerPriceTables(c);
    declareCompanyTables(c);
    declareOrderTables(c);
    declareCustomerTables(c);
    declareArticleTables(c);
    declareStockTables(c);
    declareSupplierTables(c);
    declareFinanceTables(c);
    declareDocumentTables(c);
    declareVehicleTables(c);
    declareProspectTables(c);
    declareFollowUpTables(c);
    // Copies strfacent and strfaclig as vente.mdb has them at this point: if they are not declared
    // yet, the copy is skipped silently.
    declareAccountingTables(c);
    declarePrintingTables(c);
    declareStatisticsTables(c);
    declareMaintenanceTables(c);
    declareSiteExchangeTables(c);
}

} // namespace data
