#pragma once
// The statistic kinds, described once: for each kind number, the order of
// its work lines, the fields its groups key on, its filter, the shape and
// levels of its screen view, its title and column head. The selection, the
// work-table copy, the screen view, the menus and the print read this table;
// nothing recovers a kind's groups from its order's text.
#include "statistics/names.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace statistics {

// The labels of the column heads, shared by the view and the print.
namespace heads {
inline constexpr const char* kCustomer = "Code et Nom du Client";
inline constexpr const char* kArticle = "Code et Libellé Article";
inline constexpr const char* kFamily = "Code et Libellé Famille Article";
inline constexpr const char* kSubFamily = "Code et Libellé Sous Famille Article";
inline constexpr const char* kBrand = "Code et Libellé Marque";
inline constexpr const char* kCustomerFamily = "Code et Libellé Famille Client";
inline constexpr const char* kCustomerSubFamily = "Code et Libellé Sous-Famille Client";
inline constexpr const char* kSector = "Code et Libellé Secteur Client";
inline constexpr const char* kPerson = "Code et Nom Représentant";
} // namespace heads

// What a level groups on.
enum class KeyOf {
    Field,          // a field as stored
    Article,        // fac_art trimmed, then fac_cok
    TrimmedArticle, // fac_art trimmed
    Department,     // first two characters of fac_cp
    Month,          // first six characters of fac_dat
};

// Where a level's name comes from.
enum class NameFrom {
    None,
    Lookup,         // `lookup` of the code
    FirstLabel,     // fac_lib of the level's first line
    FirstLabel45,   // its first 45 characters
    Month,          // "mm/yyyy" of the month key
};

// How the screen view lays a kind's page out.
enum class ViewShape {
    OneLine,        // a line per group, the grand total on the last page
    GroupPerPage,   // an outer group per page, a line per inner group, the group's total
    TwoYears,       // a line per article or customer: first year, later year, difference
    FourLevels,     // family, sub-family, sub-sub-family, article
    QuantityRecap,  // per customer: category, container, article quantities
    HeaderOnly,     // the screen shows the page header; the print has the lines
};

// A level of the screen view.
struct ViewLevel {
    KeyOf key = KeyOf::Field;
    const char* field = "";
    NameFrom name = NameFrom::None;
    NameOf lookup = NameOf::Customer;
};

// How a view line of one line per group shows its code and name.
enum class ViewLine { Joined, Split, KeyAlone };

struct StatisticKind {
    int number = 0;
    // The work lines' order, outer first (a field, or an expression of one).
    QStringList order;
    // The fields the groups of the kind key on: a work line summing a run of
    // lines keeps them (and its first label), the view and the print compare them.
    QStringList groups;
    QString filter;                   // a condition of the kind on its work lines
    ViewShape view = ViewShape::HeaderOnly;
    ViewLevel outer;                  // GroupPerPage: the group of a page
    ViewLevel detail;                 // OneLine, GroupPerPage, TwoYears: the group of a line
    bool quantities = false;          // TwoYears: the quantities compared, not the amounts
    ViewLine line = ViewLine::Joined; // OneLine
    int edge = 5000;                  // OneLine: right edge of the figure
    const char* word = "";            // GroupPerPage: before the outer code in the page's heading
    const char* total = nullptr;      // GroupPerPage: the group's total line
    const char* lastTotal = nullptr;  // GroupPerPage: the last group's, when worded apart
    const char* title = "";           // the view's page title
    const char* brandTitle = nullptr; // in the "Marque"/"Secteur" wording
    const char* head = "";            // the view's column head label ("" none)
    const char* brandHead = nullptr;
};

// Every kind, in number order.
const std::vector<StatisticKind>& statisticKinds();
// The kind of a number ("1" ... "99"); nullptr for a number that is no kind.
const StatisticKind* statisticKind(const QString& number);
const StatisticKind* statisticKind(int number);

} // namespace statistics
