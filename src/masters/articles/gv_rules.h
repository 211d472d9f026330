#pragma once
// Rules of the beverage article files that need no window: the excise duty
// of spirits and of beer and cider with the price net of duty, the
// retrocession prices of a sub-sub-family, the margin line of the card, the
// changes of the special customer prices, the price recalculation by
// coefficient and the family codes of the invoice lines. The beverage files
// (the article file and the article file as of 2012) share these rules and
// differ by their profile: article table, duty rates and captions.
#include "data/articles.h"
#include "masters/articles/art_rows.h"
#include "platform/db/db.h"
#include "platform/vb/money.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace masters::articles::beverage {

using vb::Money;

// ------------------------------------------------------------- settings

// The cellar retrocession price is the retrocession price times 113 / 100.
inline constexpr int kCellarFactorPercent = 113;
// Archived invoice lines whose document number is above this one receive
// the family codes of their article.
inline const QString kArchivedLinesAfter = QStringLiteral("059020");
// Families of the beverage article file whose card offers the wine type, and
// those of them whose card offers the beer and cider duty.
QStringList wineFamilies();
QStringList beerFamilies();
// The wine types of the card's list and the letter each stores.
struct WineType { QString caption; QString letter; };
const std::vector<WineType>& wineTypes();
// Letter of a wine-type caption ("A" for any other text).
QString wineTypeLetter(const QString& caption);
// Index of a stored letter in the list (0 for any other letter).
int wineTypeIndex(const QString& letter);

// A spirits duty code of the card (options Option1).
struct SpiritDuty {
    int option = 0;            // index of the option button
    QString code;              // drt_art
    QString caption;
    Money rate;                // duty per unit (see perPureAlcohol); 0: no duty
    bool perPureAlcohol = true;  // rate × pure alcohol × base quantity, else rate × base quantity
    bool hidden = false;
};
// A beer or cider duty of the card (options Option17).
struct BeerDuty {
    int option = 0;
    QString caption;
    Money rate;                // per hundred degree-litres
    int code = 0;              // ta7_art
    bool hidden = false;
};
// What tells one beverage article file from another.
struct BeverageProfile {
    QString name;              // the screen
    QString table;             // the article table
    // The card shows the article's picture and offers the product sheet.
    bool pictureAndSheet = false;
    std::vector<SpiritDuty> spirits;
    std::vector<BeerDuty> beers;
    // Families whose card offers the wine type, and those whose articles bear
    // the beer and cider duty.
    QStringList wineFamilies = beverage::wineFamilies();
    QStringList beerFamilies = beverage::beerFamilies();
    // The beer duty taken from the duty code (the 2012 file) rather than the
    // beer and cider options: the codes with a rate of their own, and the
    // rate of every other code (per hundred degree-litres). The selection's
    // beer rows then select duty codes too.
    bool beerByDutyCode = false;
    std::vector<std::pair<QString, Money>> beerCodeRates;
    Money beerRate;
    // Rows of the duty and wine-type selection list (Combo17).
    QStringList dutySelectionRows;
    // Boxes of the tariff list's choice (Check1) the file does not offer.
    std::vector<int> hiddenTariffBoxes;
    // The characters the supplier's reference ("Référence Fournisseur") holds.
    int supplierReferenceLength = 20;
    // The inventory value ("Valeur d'Inventaire") only shown, never typed.
    bool inventoryValueShownOnly = false;
};
// The beverage article file GV_artges.
const BeverageProfile& articleFileProfile();
// The article file as of 2012 (GV_artges2012, table strart2012) opened on the
// day `yyyymmdd`: the excise rates and captions in force that day.
inline const QString kExcise2013 = QStringLiteral("20130101");
BeverageProfile articleFile2012Profile(const QString& yyyymmdd);
// The duty of a code ("2" or an unknown code: none).
const SpiritDuty* spiritDuty(const BeverageProfile& p, const QString& code);
const BeerDuty* beerDutyOfOption(const BeverageProfile& p, int option);
const BeerDuty* beerDutyOfCode(const BeverageProfile& p, int code);

// An article the beverage files keep after its deletion, marked "SUPPRIME".
bool isDeleted(const data::ArticleRecord& a);

// ------------------------------------------------------------- fine amounts

// A duty or a price net of duty, kept to eight decimals: the spirits duty is
// the product of three figures of the card and is stored unrounded.
struct Fine {
    static constexpr std::int64_t kScale = 100000000;
    std::int64_t raw = 0;
    static Fine of(Money m) { return {m.raw() * (kScale / Money::kScale)}; }
    double toDouble() const { return double(raw) / double(kScale); }
    // Halves away from zero to `decimals` (0..8), as Format does.
    Fine roundHalfAway(int decimals) const;
    // Toward zero to `decimals`.
    Fine truncate(int decimals) const;
    QString toText(int decimals) const;   // decimal comma
    friend Fine operator-(Fine a, Fine b) { return {a.raw - b.raw}; }
    friend bool operator==(Fine a, Fine b) { return a.raw == b.raw; }
};

// ------------------------------------------------------------- excise

// The figures of the card the duty is computed from.
struct ExciseInput {
    QString dutyCode;          // txtdrt
    QString unitType;          // Txtuni: "A" takes the unit contents, any other the quantity per case
    Money price1;              // P.Vente 1
    Money unitContents;        // ta11_art
    Money perCase;             // ta12_art
    Money pureAlcohol;         // ta13_art
    QString family;            // fam_art
    Money degrees;             // ta14_art
    bool degreesEmpty = false;
    Money litres;              // ta15_art
    bool litresEmpty = false;
    int beerOption = -1;       // chosen Option17 button, -1: none
};
struct ExciseResult {
    Fine duty;                 // ta9_art
    Fine net;                  // ta8_art
};
// Duty per sales unit and P.Vente 1 net of it. Spirits: the duty of the code
// (pure alcohol × base quantity × rate, or base quantity × rate), unrounded;
// codes without duty store 0 and 0. Beer and cider families with degrees:
// rate / 100 × degrees × litres truncated to three decimals, and P.Vente 1
// less it to three decimals, in place of the spirits figures.
ExciseResult exciseDuty(const BeverageProfile& p, const ExciseInput& in);

// ------------------------------------------------------------- retrocession

struct RetrocessionRule {
    QString type;              // retro_typ: "M", "C", "L", "D" or another
    Money fixed;               // retro_col
    Money perUnit;             // retro_litre
};
struct RetrocessionInput {
    Money lastPurchase;        // dpr_eur
    Money storedRetrocession;  // ta10_eur (type "M")
    Money unitContents;        // ta11_art (empty: 0)
    Money litres;              // ta15_art (empty: 0)
};
struct RetrocessionPrices {
    std::optional<Money> retrocession;   // ta10_eur; none for type "M" (kept as typed)
    Money cellar;                        // ta11_eur
};
// The amount the type adds to the last purchase price.
Money retrocessionAmount(const RetrocessionRule& r, const RetrocessionInput& in);
// Both prices to the nearest thousandth, halves away from zero.
RetrocessionPrices retrocessionPrices(const RetrocessionRule& r, const RetrocessionInput& in);
// "la s/sous famille " + code + " n'est pas codifiée"
QString missingSubSubFamilyMessage(const QString& code);

// ------------------------------------------------------------- margin line

// "Marge Brute en montant : ..." from P.Vente 1 and the last purchase price;
// empty unless both are above 0.
QString marginLine(Money price1, Money lastPurchase);

// ------------------------------------------------------------- special prices

// tar_maj of a special price from its customer's setting: "O" or "N" as the
// customer says, "O" for a missing customer or any other setting.
QString autoUpdateFlag(bool customerExists, const QString& customerSetting);
// A special price raised or lowered by a value (taken first when above 0) or
// by a rate in percent (the change rounded to three decimals); none when
// neither is above 0.
std::optional<Money> changedSpecialPrice(Money price, Money value, Money rate, bool increase);
// Brings the flags of an article's special prices into line with their
// customers, in one transaction. Returns the number of rows.
int alignSpecialPriceFlags(db::Database& zendaro, const QString& ref, const QString& col);
struct SpecialChange {
    int changed = 0;
    bool refused = false;      // neither a value nor a rate above 0
    QString negativeCustomer;  // a decrease would leave this customer's price below 0: nothing written
    QString overLimitCustomer; // the change would take this customer's price beyond 999 999 999,99: nothing written
};
// Applies the change to the article's special prices open to automatic
// update, all or none, in one transaction.
SpecialChange applySpecialPriceChange(db::Database& zendaro, const QString& ref, const QString& col, Money value,
                                      Money rate, bool increase);

// ------------------------------------------------------------- coefficient

// The operator box: "X" or "x" multiplies, "+" adds; anything else is no
// operator.
enum class Operator { Multiply, Add, None };
Operator operatorOf(const QString& text);
// A source price through the operator and coefficient, three decimals
// halves away from zero; a zero source stays 0.
Money coefficientPrice(Money source, Operator op, Money coefficient);
enum class SpecialScope { None, All, AutomaticOnly };
struct CoefficientRun {
    int articles = 0;
    int specialPrices = 0;
};
// Rewrites column `target` (1..20) of every article of the selection from
// column `source`, and the special prices in scope, in one transaction.
CoefficientRun recalculateByCoefficient(const ArticleSelection& sel, const QString& table, int source, Operator op,
                                        Money coefficient, int target, SpecialScope scope);

// ------------------------------------------------------------- batch runs

// One line of the retrocession report.
QString retrocessionReportLine(const QString& ref, Money before, Money after);
struct RetrocessionRun {
    int articles = 0;          // articles written
    int changed = 0;           // articles whose cellar price changed
    QStringList missingCodes;  // sub-sub-family codes without parameters, once each in article order
};
// Whether the retrocession run has any article to pass (every article, or
// those whose ta18_art is 0).
bool hasRetrocessionArticles(db::Database& zendaro, const QString& table, bool automaticOnly);
// Recalculates the retrocession prices of every article (or of those whose
// ta18_art is 0) in one transaction; `changed` receives each article whose
// cellar price changed, in reference order, before the run ends.
RetrocessionRun recalculateRetrocession(db::Database& zendaro, const QString& table, bool automaticOnly,
                                        const std::function<void(const QString& ref, Money before, Money after)>& changed);
// The retrocession prices of one article written into its row (called inside
// the save's transaction); false with nothing written when its sub-sub-family
// has no parameters.
bool writeRetrocessionPrices(db::Database& zendaro, const QString& table, const QString& ref, const QString& col);

// The family codes of an article reference copied into its invoice lines:
// every document line of vente and the archived lines of historic above
// kArchivedLinesAfter (both files attached to `session`). Returns the lines.
int updateInvoiceLineFamilies(db::Database& session, const QString& ref, const QString& fam, const QString& sfam,
                              const QString& ssfam);

} // namespace masters::articles::beverage
