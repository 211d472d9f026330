#pragma once
// The printed statistic of each kind, as a row of a layout table: the levels
// its lines are grouped on (outermost first; the last level gives one printed
// line per run of lines), the heading, line and total of each level, the
// column set, the page title and the label head. One walker prints every row
// (print_run.h); a statistics screen of another kind of lines adds rows, not
// code.
#include "statistics/kinds.h"

#include <QString>
#include <optional>
#include <vector>

namespace statistics {

// How the printed line of the innermost level shows its code and name.
enum class LineText {
    Joined,         // code, `sep`, name as one text at X 100
    Apart,          // code at X 100, name at `nameX`
    CodeAlone,      // the code alone at X 100
    Zoned,          // code and `sep` at X 100, the name at the next print zone
};

// The columns of a line.
enum class Columns {
    Amounts,        // quantity, net amount, then margin (option) or deposits (GV)
    Narrow,         // quantity on 8500, net amount on 10000
    Compare,        // first year, later years, difference, percentage
    Quantity,       // the quantity alone, on the level's own edge
};

struct Caption {
    const char* code;
    const char* caption;
    const char* ratio;
};

struct PrintLevel {
    KeyOf key = KeyOf::Field;
    const char* field = "";
    NameFrom name = NameFrom::None;
    NameOf lookup = NameOf::Customer;

    // Heading of a group: "Band" in the page header's band, at (headX, headY);
    // "Line" as a bold line at X 1000 in the body; "Text" built for the total
    // line only.
    enum Heading { NoHeading, Band, Line, Text } heading = NoHeading;
    const char* word = "";       // before the code
    const char* headSep = " ";   // between the code and the name
    int headX = -1;              // -1: the quantity column's edge
    int headY = 500;
    bool repeatHeading = false;  // on every page of the group
    bool keepWithTitles = false; // printed also under typed titles
    int headStep = 200;          // Line heading: step before it
    int firstHeadStep = 200;     // Line heading at the top of the body

    // The printed line of the innermost level.
    LineText text = LineText::Joined;
    const char* sep = "    ";
    int nameX = 1000;
    int step = 300;
    int labelX = 100;
    double textSize = 0;         // other size for the code and name (0: the body size)
    bool bareCode = true;        // QM: an article code without its variant
    bool smallKey = false;       // XK: the key at 7 pt
    bool withTown = false;       // GV: code-name-town, first 50 characters, at 8 pt

    // Total of a group.
    const char* total = nullptr; // label; nullptr: no total line
    bool totalWithHeading = false;   // the label followed by the heading ("TOTAUX -- ")
    int totalStep = 600;
    int totalX = 0;
    bool totalBold = false;
    bool boldStays = false;      // bold left on until the next page header
    bool ruleAfterTotal = false; // 120 underscores at 10 pt, 200 below the total

    int afterTotal = 0;          // step after the total line
    int edge = 0;                // Quantity columns: the right edge of the level's figure
    const std::vector<Caption>* captions = nullptr;  // captions of the codes (quantity recap)
    double ratioX = 0;           // X of a caption's ratio

    bool breakAfter = false;     // page-break rule after the level's line or total
    bool newPageAfter = false;   // every next group on a new page
};

struct PrintLayout {
    const char* title = "";
    const char* brandTitle = nullptr;     // VK wording
    const char* head = "";
    const char* brandHead = nullptr;
    Columns columns = Columns::Amounts;
    std::vector<PrintLevel> levels;
    bool grandTotal = true;
    bool totalAtLabel = false;   // the grand total's label at X 100 (the run's own layouts)
    bool decimals = false;       // quantities "####0.00" in every edition
    bool customerPages = false;  // customer/article: the questions and customers run on (GV)
    bool comparison = false;     // the two-year closing line
    const char* closing = nullptr;   // label of a closing line (comparison, recap)
    bool closingOnNewPage = false;   // whatever the answer to the page-break question
    bool comparesQuantity = false;   // the comparison sums quantities, not net amounts
};

// The page title and label head of a layout in an edition's wording. A head
// is 39 characters long, blanks included, unless it ends in its own blanks.
QString layoutTitle(const PrintLayout& l, bool brand);
QString layoutHead(const PrintLayout& l, bool brand);

// The row of a kind; nullptr for a kind that prints the page header alone.
const PrintLayout* salesLayout(int kind);
// The same for the order statistics.
const PrintLayout* ordersLayout(int kind);

} // namespace statistics
