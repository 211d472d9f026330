#pragma once
// The manufacturing sheet without a window: its lines (strfabrication of
// fabrication.mdb), the cost of a line, the totals of a sheet, the head row
// and the line writes.
//
// A sheet is the set of rows sharing fab_ref and fab_col: one head row
// (fab_typ "0") with the quantity made per run (fab_uni) and the minimum
// (fab_mini), material lines ("M": fab_qte hundredths of a unit of the
// material fab_mat per manufactured unit) and service lines ("P": a time
// fab_tps "hh:mm:ss" of the service fab_pres). The service line whose label
// begins with "CALAGE" is the set-up, spent once per run.
#include "platform/db/db.h"
#include "platform/vb/money.h"
#include "stock/movements.h"

#include <QString>
#include <optional>
#include <vector>

namespace manufacturing {

// ---------------------------------------------------------------- texts and figures

// "### ##0.0000": four decimals, a space between thousands (costs, prices).
QString costText(const vb::Money& m);
using stock::typedNumber;   // "2,5" or "2.5"; empty when not a number
// A cost as a cost box shows it, read back ("1 234,5000" → 1234.5).
vb::Money costOf(const QString& shown);

// The set-up line: a service line whose label begins with the capitals "CALAGE".
bool isSetupLine(const QString& label);

// A time "hh:mm:ss" as typed in its mask: every position still holding the
// prompt "_" counts as 0 ("1_:3_:__" is "10:30:00").
QString filledTime(const QString& masked);
// Hours, minutes and seconds of "hh:mm:ss" (minutes and seconds not limited
// to 59); 0 for what is not a number.
struct Duration {
    qint64 hours = 0, minutes = 0, seconds = 0;
    qint64 totalSeconds() const { return hours * 3600 + minutes * 60 + seconds; }
};
Duration durationOf(const QString& hhmmss);
// Seconds over 59 carried into minutes, then minutes over 59 into hours.
Duration carried(Duration d);
// "hh:mm:ss", each part at least two digits.
QString timeText(const Duration& d);

// Material cost of a line: quantity (hundredths of a unit) / 100 × unit price.
vb::Money materialCost(double quantityPercent, const vb::Money& unitPrice);
// Service cost of a line: the time in hours × the hourly cost.
vb::Money serviceCost(const Duration& time, const vb::Money& hourlyCost);

// ---------------------------------------------------------------- sheets

struct SheetLine {
    qint64 id = 0;            // fab_id
    QString type;             // fab_typ "M" or "P"
    QString material;         // fab_mat
    QString supplier;         // fab_fou
    QString service;          // fab_pres
    QString label;            // fab_lib
    double quantity = 0;      // fab_qte (hundredths of a unit)
    vb::Money unitPrice;      // fab_pu
    vb::Money materialCost;   // fab_coutm
    QString time;             // fab_tps
    vb::Money hourlyCost;     // fab_ch
    vb::Money serviceCost;    // fab_coutp
};

struct SheetCosts {
    vb::Money materials, services, total;
    bool operator==(const SheetCosts&) const = default;
};
// Costs of one manufactured unit when `perRun` units are made per run: each
// line's stored cost, the set-up's service cost shared out over the run. A
// run of 0 units (or less) shares nothing: the set-up counts whole.
SheetCosts sheetCosts(const std::vector<SheetLine>& lines, double perRun);

// The lines of a sheet (head row left out) in the sheet's order: type,
// supplier, material, service (then the line's number).
std::vector<SheetLine> readSheetLines(db::Database& fab, const QString& ref, const QString& col);
// " order by fab_typ,fab_fou,fab_mat,fab_pres,fab_id"
QString sheetOrder();

// The head row of a sheet.
struct HeadRow {
    QString designation;   // fab_desig
    double perRun = 1;     // fab_uni
    double minimum = 1;    // fab_mini
};
std::optional<HeadRow> readHeadRow(db::Database& fab, const QString& ref, const QString& col);
// Writes the head row: the first one found is changed (its designation kept),
// else one is added with `designation`. A quantity not given is left as the
// row stores it (1 in a row added). One transaction.
void saveHeadRow(db::Database& fab, const QString& ref, const QString& col, const QString& designation,
                 std::optional<double> perRun, std::optional<double> minimum);
// The same, for a screen that showed the sheet: written only while the head
// row still is as it was shown (`shown`: its values then, none when the
// sheet had none), so that a change saved meanwhile on another workstation is
// never overwritten. False, and nothing written, otherwise.
bool saveShownHeadRow(db::Database& fab, const QString& ref, const QString& col, const QString& designation,
                      std::optional<double> perRun, std::optional<double> minimum, const std::optional<HeadRow>& shown);

// Gives the lines written by an older program a number of their own.
void numberUnnumberedLines(db::Database& fab);
// Adds a line to a sheet (it gets the next number) or changes the line `id`;
// false when that line is gone. One transaction.
bool saveLine(db::Database& fab, const QString& ref, const QString& col, const QString& designation,
              const SheetLine& line, qint64 id);
bool deleteLine(db::Database& fab, qint64 id);

// A running order of a reference (a sheet in use cannot be deleted); `ordre`
// is the connection to ordre.mdb.
bool hasRunningOrder(db::Database& ordre, const QString& ref);
// Deletes a sheet, its head row and its lines, in one transaction.
void deleteSheet(db::Database& fab, const QString& ref, const QString& col);

} // namespace manufacturing
