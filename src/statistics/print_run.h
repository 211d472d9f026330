#pragma once
// The printed statistic: one walker over the statistic's lines that prints
// any layout row (print_layout.h) on a print surface, in twips, with the page
// header of every page, the page-break rule, the group totals and the grand
// total; and the run around it (printer dialog, error path, portrait after).
//
// Geometry: page header from 0 to 1100, body from 1300; after a line the page
// breaks when Y has passed 14300 and lines remain. A total or heading that
// would stand past 14300 starts the next page first, so that no line stands
// below the limit by more than one line step.
#include "platform/print/report.h"
#include "platform/vb/money.h"
#include "statistics/names.h"
#include "statistics/print_layout.h"
#include "statistics/stat_profile.h"
#include "statistics/statistic.h"
#include "statistics/worklines.h"

#include <array>
#include <functional>

namespace statistics {

inline constexpr double kBodyTop = 1300;
inline constexpr double kBreakLimit = 14300;

// What the user chose before the print.
struct PrintChoices {
    bool breakBeforeTotal = false;        // "saut de page avant l'édition du total général"
    std::array<QString, 4> titles;        // typed titles xtitre, xtitre2, xtitre3, xtitre4
};

// The statistic's running totals, as the grand total prints them.
struct PrintTotals {
    vb::Money totqte, totgene, totgene1, totgene2, totach, totcon, totdecon;
};

// The fields a print reads of the work lines.
QStringList printFields();

class StatisticPrint {
public:
    StatisticPrint(const Statistic& s, const StatProfile& profile, WorkLines& lines, NameLookups& names,
                   const PrintChoices& choices, const PrintLayout* layout);

    // The run: the printer dialog (false: cancelled), then the pages. The
    // printer's questions of the layout are asked once the dialog is confirmed.
    print::ReportOutcome run(print::PrintSurface& out, const std::function<bool()>& dialog = {});

    const PrintTotals& totals() const { return t_; }
    bool unitPrice() const { return unitPrice_; }
    // Pages of the last run.
    int pages() const { return pages_; }

private:
    struct Sums {
        vb::Money qte, net, ach, con, decon, first, second;
        void add(const Sums& o);
    };
    struct Open {
        QString key, code, name, heading;
        Sums sums;
    };

    void askQuestions();
    void walk();
    void openLevel(int i, const QString& key);
    void closeLevel(int i);
    void addLine(Sums& s);
    void printLine(int i);
    void printTotal(int i);
    void figures(const Sums& s, int i, bool line);
    void amounts(const Sums& s, bool line, const char* mask);
    void closingBlock(bool newPageFirst, const QString& label);
    void grandTotal();
    void closingLine();
    void pageHeader(double top, const QString& title, const QString& head, bool columns);
    void entete();
    void entetecltart();
    void newPage();
    void fit(double step);
    void text(double x, double y, const QString& t);
    void label(double x, double y, const QString& t);
    void band(double x, double y, const QString& t);
    void right(double edge, double y, const QString& t);
    void rate(double edge, double y, double value);
    QString keyOf(int i) const;
    QString codeOf(int i, const QString& key) const;
    QString quantityMask() const;
    bool typedTitles() const;

    const Statistic& s_;
    const StatProfile& p_;
    WorkLines& lines_;
    NameLookups& names_;
    PrintChoices c_;
    const PrintLayout* l_;
    print::PrintSurface* out_ = nullptr;
    print::ReportRunner* r_ = nullptr;
    std::vector<Open> open_;
    PrintTotals t_;
    double y_ = kBodyTop;
    double xxqte_ = 6000, xxvte_ = 7000, xxach_ = 8500;
    double xxlib_ = 0;
    // The left of the leftmost figure printed on the current line.
    static constexpr double kNoFigure = 1e9;
    double figuresLeft_ = kNoFigure;
    bool unitPrice_ = false;     // edt_pu "1"
    bool runOn_ = false;         // customers run on (customer/article)
    int pages_ = 0;
};

} // namespace statistics
