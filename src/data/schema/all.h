#pragma once
// Every area declares its tables in a file of this folder; the catalogue
// calls each declaration once.
#include <QStringList>
namespace data {
class Catalogue;
void declareShellTables(Catalogue& c);
void declareArticleTables(Catalogue& c);
void declareSupplierTables(Catalogue& c);
void declareCustomerTables(Catalogue& c);
void declareOrderTables(Catalogue& c);
void declareCustomerPriceTables(Catalogue& c);
void declareParamsTables(Catalogue& c);
void declareCompanyTables(Catalogue& c);
void declareStockTables(Catalogue& c);
void declareFinanceTables(Catalogue& c);
void declareDocumentTables(Catalogue& c);
void declareVehicleTables(Catalogue& c);
void declareProspectTables(Catalogue& c);
void declareFollowUpTables(Catalogue& c);
void declareAccountingTables(Catalogue& c);
void declarePrintingTables(Catalogue& c);
void declareStatisticsTables(Catalogue& c);
void declareMaintenanceTables(Catalogue& c);
// The site exchange database extract.mdb of the multi-depot edition.
void declareSiteExchangeTables(Catalogue& c);
void declareAllTables(Catalogue& c);
// The document files that hold the bills of exchange (strtraite).
QStringList billOfExchangeFiles();
// The files that hold documents (strfacent and strfaclig).
const QStringList& documentFiles();
} // namespace data
