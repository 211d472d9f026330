#pragma once
// The fixed values of the maintenance jobs, in one place: excise rates, the
// dates and date limits the jobs are bound to, depot codes and file names.
#include <QString>

#include "data/documents.h"
#include "data/leftovers.h"

namespace maintenance::settings {

// ---------------------------------------------------------------- excise duties
// Rates of the duty codes of an article (drt_art) since 1 January 2013.
inline constexpr double kDutyRate1 = 16.8905;   // "1": spirits, per litre of pure alcohol
inline constexpr double kDutyRate3 = 9.188;     // "3": rum, per litre of pure alcohol
inline constexpr double kDutyRate5 = 1.8315;    // "5": per unit content
// The same codes before 2013.
inline constexpr double kOldDutyRate1 = 16.6;
inline constexpr double kOldDutyRate3 = 9.03;
inline constexpr double kOldDutyRate5 = 1.8;
// Beer and cider rates per class (ta7_art), per hectolitre and degree.
inline constexpr double kBeerReducedRate = 3.6;   // class 6
inline constexpr double kCiderRate = 1.29;        // class 7
inline constexpr double kBeerRate = 7.2;          // class 8
inline constexpr double kOldBeerRate = 2.75;      // every beer and cider before 2013
inline constexpr int kBeerReducedClass = 6;
inline constexpr int kCiderClass = 7;
inline constexpr int kBeerClass = 8;
// Families of the beers and ciders.
inline const char* const kBeerCiderFamilies[] = {"010", "020", "030", "021", "022"};
// Articles the reduced-rate beer recompute leaves alone.
inline const char* const kBeerRecomputeSkipped[] = {"B240", "B241"};
// Strength above which an alcohol owes the social-security levy (0.18 = 18°).
inline constexpr double kLevyStrength = 0.18;

// ---------------------------------------------------------------- dates and limits
// Monthly purchase prices are rebuilt from this sortable date on (months
// after 2007); older rows of strpa are kept.
inline constexpr const char* kMonthlyPricesAfterDate = "20080000";
inline constexpr const char* kMonthlyPricesAfterMonth = "2008000";
// The duty codes of invoice lines follow the codification of January 2013.
inline constexpr const char* kDutyCodesFrom = "20130101";
// Job 11: invoice lines from this number on count as sales.
inline constexpr const char* kSoldFromInvoice = "050330";
// Job 13: the inventory the clean-up looks at.
inline constexpr const char* kCleanupInventoryDate = "20100401";
// Job 19: standard orders that keep their line numbers.
using data::kStandardOrdersKeptFrom;
using data::kStandardOrdersKeptTo;
// Job 20: transfer notes from October 2012 on.
inline constexpr const char* kTransferPricesAfterDate = "20121000";
inline constexpr const char* kDepotPrefix = "DEP";

// ---------------------------------------------------------------- inventory files
struct InventoryFile {
    const char* fileName;      // in the data folder
    const char* comment;       // com_stk of the movements
    const char* date;          // dat_stk
    const char* sortable;      // tri_stk
};
inline constexpr InventoryFile kDepotInventory = {"inv2007.txt", "Inventaire au 30/09/07", "01/10/2007", "20071001"};
inline constexpr InventoryFile kBeverageInventory = {"stocks2010.txt", "Inventaire au 31/03/10", "01/04/2010",
                                                     "20100401"};
inline constexpr const char* kDepotInventoryDepot = "DEP045";
inline constexpr const char* kBeverageInventoryBlankRef = "INV2010";
inline constexpr int kInventoryLineLength = 200;
inline constexpr int kInventoryRefLength = 13;

// ---------------------------------------------------------------- report of job 20
inline constexpr double kReportTitleY = 100;
inline constexpr double kReportFirstY = 300;
inline constexpr double kReportLeft = 100;
inline constexpr double kReportStep = 200;
inline constexpr double kReportBottom = 14000;
inline constexpr double kReportEndGap = 500;

// ---------------------------------------------------------------- utilities
inline constexpr double kFrancsPerEuro = 6.55957;
// Job I: the inventory of 1 April 2005.
inline constexpr const char* kInventory2005Comment = "INVENTAIRE AU 1/4/2005";
inline constexpr const char* kInventory2005Date = "01/04/2005";
inline constexpr const char* kInventory2005Sortable = "20050401";
// Job K: the mark of a deleted customer in the profitability purge.
inline constexpr const char* kDeletedCustomerMark = "CLIENT SUPPRIME";
// Job M: the sister firm's delivery notes of May 2005.
inline const char* const kMay2005Notes[] = {"724023", "724028", "724032", "724035", "724036", "724044",
                                            "724070", "724082", "724083", "724084", "724087", "724088",
                                            "724090", "724099", "724103", "724106", "724107", "724117",
                                            "724119", "724125", "724128", "724132"};

// Main-menu utilities: the compaction's temporary file, the laptop's prices,
// the tariff factor of JQ and the duties added to inventory prices.
inline constexpr const char* kCompactionFile = data::kCompactionCopy;
inline constexpr const char* kLaptopPricesFile = "newtarif.mdb";
inline constexpr double kTariffFactor = 1.055;
inline constexpr double kInventoryDutyRate1 = 14.5;   // codes "1" and "4", per litre of pure alcohol
inline constexpr double kInventoryDutyRate3 = 8.35;
inline constexpr double kInventoryDutyRate5 = 2.14;   // per unit content

// ---------------------------------------------------------------- files
inline constexpr const char* kCustomerExportPrefix = "Client_";
inline constexpr const char* kDeletedCustomer = "FICHE SUPPRIMEE";

} // namespace maintenance::settings
