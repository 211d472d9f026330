#pragma once
// The pages of a statistic: the page header of its kind, then the groups of
// its lines as far as the page holds them, and the grand total on the page
// that reaches the last line. Each call draws the next page on a print
// surface (the screen's preview canvas, or a recording surface in tests),
// carrying the running totals over from page to page.
#include "platform/print/surface.h"
#include "platform/vb/money.h"
#include "statistics/kinds.h"
#include "statistics/names.h"
#include "statistics/statistic.h"
#include "statistics/worklines.h"

#include <functional>

namespace statistics {

// Title and column head of a kind; brand: the wording of the multi-depot
// edition ("Marque", "Secteur").
// suppliers: the supplier statistics' wording ("Fournisseur", wider heads).
QString kindTitle(const QString& kind, bool brand, bool suppliers = false);
QString kindColumnHead(const QString& kind, bool brand, bool suppliers = false);

struct ViewTotals {
    vb::Money totgene, totgene1, totgene2;
    vb::Money x_tot, x_totssfam, x_totsfam, x_totfam;
    // Quantity recap: the category and container in progress when a page
    // filled up inside them, and their totals so far.
    QString recapCategory, recapContainer;
    vb::Money recapCategoryTotal, recapContainerTotal;
    bool recapContinues = false;
};

// Positions of a page, in twips.
inline constexpr int kPageLimit = 6000;
// The width of a page: its widest line (a group heading at X 5300, the
// two-year differences ending at 9000) fits in it.
inline constexpr int kPageWidth = 11400;

class StatisticView {
public:
    StatisticView(const Statistic& s, WorkLines& lines, NameLookups& names, bool brandWording);
    // Totals back to 0, first line (the first page is then drawn by nextPage).
    void restart();
    // Draws the next page; false (and nothing drawn) when every line was shown.
    bool nextPage(print::PrintSurface& out);
    bool atEnd() const { return lines_.eof(); }
    const ViewTotals& totals() const { return t_; }
    // The order statistics' wording of the group totals.
    void setOrdersWording(bool on) { orders_ = on; }
    // The supplier statistics' wording.
    void setSupplierWording(bool on) { suppliers_ = on; }

private:
    struct Page;
    void oneLinePerGroup(Page& p, const StatisticKind& k);
    void groupPerPage(Page& p, const StatisticKind& k);
    // The name of a level's group: looked up, or the label of the current line.
    QString labelOf(const ViewLevel& level, const QString& key);
    void twoYears(Page& p, const StatisticKind& k);
    void fourLevels(Page& p);
    void quantityRecap(Page& p);

    Statistic s_;
    WorkLines& lines_;
    NameLookups& names_;
    bool brand_;
    bool orders_ = false;
    bool suppliers_ = false;
    ViewTotals t_;
};

} // namespace statistics
