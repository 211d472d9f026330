/*
 * Holds the calculations of a manufacturing sheet and its reading and writing in strfabrication. A
 * sheet is the set of rows sharing a reference and a colour: a head row of type '0' with the
 * quantities per run and minimum, then lines of type 'M' for materials and 'P' for services. Times
 * pass from masked text to a Duration, from there to a service cost, and sheetCosts adds up the
 * costs the lines carry. Lines are addressed by fab_id, head rows by the lowest rowid of their
 * sheet. The saves work inside a transaction, and a refused save returns before the commit.
 */
#include "manufacturing/sheet_rules.h"

#include "platform/db/firstrow.h"
#include "platform/vb/vb.h"

namespace manufacturing {

QString costText(const vb::Money& m) { return vb::Format(m, QStringLiteral("### ##0.0000")).trimmed(); }

// Reads back what costText shows: the plain and no-break spaces that group the digits must go
// before parsing. Text that is no amount counts as zero.
vb::Money costOf(const QString& shown) {
    QString t = shown;
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    return vb::Money::parse(t).value_or(vb::Money());
}

// The label must begin with the word in capitals; the same word further on does not make a setup
// line.
bool isSetupLine(const QString& label) { return label.startsWith(QLatin1String("CALAGE")); }

// Each blank becomes a zero where it stands, without shifting digits: "1_:3_:__" gives "10:30:00",
// not "01:03:00". Shorter text is padded and longer text cut to eight characters first, so the
// indexes below exist even for empty input.
QString filledTime(const QString& masked) {
    QString t = masked.leftJustified(8, QLatin1Char('_'), true);
    for (int i : {0, 1, 3, 4, 6, 7})
        if (t[i] == QLatin1Char('_') || t[i] == QLatin1Char(' ')) t[i] = QLatin1Char('0');
    t[2] = QLatin1Char(':');
    t[5] = QLatin1Char(':');
    return t;
}

// Reads by position, so the hours must take exactly two characters; the seconds are the last two.
Duration durationOf(const QString& hhmmss) {
    Duration d;
    d.hours = qint64(vb::Val(hhmmss.mid(0, 2)));
    d.minutes = qint64(vb::Val(hhmmss.mid(3, 2)));
    d.seconds = qint64(vb::Val(hhmmss.right(2)));
    return d;
}

// Seconds go first because their carry can push the minutes over 59: 00:59:90 becomes 01:00:30.
// Hours have no upper limit and never turn into days.
Duration carried(Duration d) {
    if (d.seconds > 59) {
        d.minutes += d.seconds / 60;
        d.seconds %= 60;
    }
    if (d.minutes > 59) {
        d.hours += d.minutes / 60;
        d.minutes %= 60;
    }
    return d;
}

// Padding never cuts, so 120 hours are written with three digits.
QString timeText(const Duration& d) {
    auto two = [](qint64 v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    return two(d.hours) + QLatin1Char(':') + two(d.minutes) + QLatin1Char(':') + two(d.seconds);
}

// The quantity is per 100 units of product: 12.5 at a unit price of 4 costs 0.5.
vb::Money materialCost(double quantityPercent, const vb::Money& unitPrice) {
    return unitPrice * (quantityPercent / 100.0);
}

// The raw amount keeps its scale, as only a ratio of time is applied: 01:30:00 at 20 an hour gives
// 30.
vb::Money serviceCost(const Duration& time, const vb::Money& hourlyCost) {
    // hourly cost × seconds / 3600, rounded once
    return vb::Money::fromRaw(qint64(std::llround(double(hourlyCost.raw()) * double(time.totalSeconds()) / 3600.0)));
}

SheetCosts sheetCosts(const std::vector<SheetLine>& lines, double perRun) {
    SheetCosts c;
    for (const SheetLine& l : lines) {
        vb::Money service = l.serviceCost;
        // A setup serves the whole run, so one unit bears its share: 50 over a run of 100 counts
        // 0.5. With a run of 0 or less the full cost is kept. The line itself stays unchanged.
        if (l.type == QLatin1String("P") && isSetupLine(l.label) && perRun > 0) service = service / perRun;
        c.materials += l.materialCost;
        c.services += service;
        c.total += l.materialCost + service;
    }
    return c;
}

// Starts with a space because it is appended directly to a where clause. fab_id comes last to
// settle the order of lines that are otherwise equal.
QString sheetOrder() { return QStringLiteral(" order by fab_typ,fab_fou,fab_mat,fab_pres,fab_id"); }

std::vector<SheetLine> readSheetLines(db::Database& fab, const QString& ref, const QString& col) {
    std::vector<SheetLine> out;
    auto rs = db::Recordset::open(fab.shared_from_this(),
                                  QStringLiteral("select * from strfabrication where fab_ref = ? and fab_col = ?"
                                                 " and fab_typ <> '0'") +
                                      sheetOrder(),
                                  {ref, col});
    for (; !rs->eof(); rs->moveNext()) {
        SheetLine l;
        l.id = rs->value(QStringLiteral("fab_id")).toLongLong();
        l.type = rs->text("fab_typ");
        l.material = rs->text("fab_mat");
        l.supplier = rs->text("fab_fou");
        l.service = rs->text("fab_pres");
        l.label = rs->text("fab_lib");
        l.quantity = rs->number("fab_qte");
        l.unitPrice = rs->money("fab_pu");
        l.materialCost = rs->money("fab_coutm");
        l.time = rs->text("fab_tps");
        l.hourlyCost = rs->money("fab_ch");
        l.serviceCost = rs->money("fab_coutp");
        out.push_back(l);
    }
    return out;
}

// With several head rows the lowest rowid wins, the same one writeHeadRow changes. A quantity
// stored as null leaves the default of HeadRow in place.
std::optional<HeadRow> readHeadRow(db::Database& fab, const QString& ref, const QString& col) {
    const auto row = db::firstRow(fab, QStringLiteral("select fab_desig, fab_uni, fab_mini from strfabrication"
                                                      " where fab_ref = ? and fab_col = ? and fab_typ = '0'"
                                                      " order by rowid limit 1"),
                                  {ref, col});
    if (!row) return std::nullopt;
    HeadRow h;
    h.designation = (*row)[0].toString();
    if (!(*row)[1].isNull()) h.perRun = (*row)[1].toDouble();
    if (!(*row)[2].isNull()) h.minimum = (*row)[2].toDouble();
    return h;
}

namespace {
// The number is taken over the whole table, not per sheet, and starts at 1 when the table is
// empty. Both callers ask for it inside the transaction that inserts the row.
qint64 nextLineId(db::Database& fab) {
    return fab.scalar(QStringLiteral("select coalesce(max(fab_id), 0) + 1 from strfabrication")).toLongLong();
}
} // namespace

namespace {
// Changes the first head row found in the quantities given (those not given
// stay as stored), or adds one, a quantity not given being 1.
void writeHeadRow(db::Database& fab, const QString& ref, const QString& col, const QString& designation,
                  std::optional<double> perRun, std::optional<double> minimum) {
    const QVariant head = fab.scalar(QStringLiteral("select rowid from strfabrication where fab_ref = ? and"
                                                    " fab_col = ? and fab_typ = '0' order by rowid limit 1"),
                                     {ref, col});
    // A rowid is never null, so null here means that no head row was found.
    if (head.isNull()) {
        fab.execute(QStringLiteral("insert into strfabrication (fab_ref, fab_col, fab_desig, fab_typ, fab_fou,"
                                   " fab_uni, fab_mini, fab_id) values (?, ?, ?, '0', '000000', ?, ?, ?)"),
                    {ref, col, designation.left(50), perRun.value_or(1), minimum.value_or(1), nextLineId(fab)});
        return;
    }
    // The designation serves for a new row only; an existing head row keeps its own.
    QStringList sets;
    QVariantList params;
    if (perRun) {
        sets << QStringLiteral("fab_uni = ?");
        params << *perRun;
    }
    if (minimum) {
        sets << QStringLiteral("fab_mini = ?");
        params << *minimum;
    }
    // Without this, an update with an empty set list would be invalid SQL.
    if (sets.isEmpty()) return;
    // The rowid goes last, to match the last placeholder of the statement.
    params << head;
    fab.execute(QStringLiteral("update strfabrication set ") + sets.join(QStringLiteral(", ")) +
                    QStringLiteral(" where rowid = ?"),
                params);
}
} // namespace

void saveHeadRow(db::Database& fab, const QString& ref, const QString& col, const QString& designation,
                 std::optional<double> perRun, std::optional<double> minimum) {
    db::Transaction t(fab);
    writeHeadRow(fab, ref, col, designation, perRun, minimum);
    t.commit();
}

// Saves only if the stored head row still matches what the user was shown; a row that has since
// appeared, vanished or changed quantity gives false. The check shares the transaction with the
// write. The quantities are compared exactly, so `shown` must hold them as readHeadRow returned
// them, not rounded for display.
bool saveShownHeadRow(db::Database& fab, const QString& ref, const QString& col, const QString& designation,
                      std::optional<double> perRun, std::optional<double> minimum, const std::optional<HeadRow>& shown) {
    db::Transaction t(fab);
    const std::optional<HeadRow> now = readHeadRow(fab, ref, col);
    if (now.has_value() != shown.has_value() ||
        (now && (now->perRun != shown->perRun || now->minimum != shown->minimum)))
        return false;
    writeHeadRow(fab, ref, col, designation, perRun, minimum);
    t.commit();
    return true;
}

void numberUnnumberedLines(db::Database& fab) {
    if (fab.scalar(QStringLiteral("select 1 from strfabrication where fab_id is null limit 1")).isNull()) return;
    db::Transaction t(fab);
    const qint64 base = fab.scalar(QStringLiteral("select coalesce(max(fab_id), 0) from strfabrication")).toLongLong();
    // Rowids are unique, so adding them to the highest id gives distinct numbers above it: with a
    // base of 40, rows 7 and 9 become 47 and 49.
    fab.execute(QStringLiteral("update strfabrication set fab_id = ? + rowid where fab_id is null"), {base});
    t.commit();
}

// An id above 0 rewrites that line, any other adds one. False means the line to rewrite no longer
// exists.
bool saveLine(db::Database& fab, const QString& ref, const QString& col, const QString& designation,
              const SheetLine& l, qint64 id) {
    db::Transaction t(fab);
    const bool material = l.type == QLatin1String("M");
    // The order must follow the columns of both statements below. Fields of the other kind are
    // blanked, so a line changed from material to service keeps no old price or quantity. Any type
    // but "M" is stored as a service.
    const QVariantList values{ref,
                              col,
                              designation.left(50),
                              l.type,
                              l.supplier,
                              material ? l.material : QString(),
                              material ? QString() : l.service,
                              l.label.left(50),
                              material ? l.quantity : 0.0,
                              material ? l.unitPrice.toStored() : vb::Money().toStored(),
                              material ? l.materialCost.toStored() : vb::Money().toStored(),
                              material ? QString() : l.time,
                              material ? vb::Money().toStored() : l.hourlyCost.toStored(),
                              material ? vb::Money().toStored() : l.serviceCost.toStored()};
    if (id > 0) {
        QVariantList p = values;
        p << id;
        const int n = fab.execute(QStringLiteral("update strfabrication set fab_ref = ?, fab_col = ?, fab_desig = ?,"
                                                 " fab_typ = ?, fab_fou = ?, fab_mat = ?, fab_pres = ?, fab_lib = ?,"
                                                 " fab_qte = ?, fab_pu = ?, fab_coutm = ?, fab_tps = ?, fab_ch = ?,"
                                                 " fab_coutp = ? where fab_id = ?"),
                                  p);
        if (n == 0) return false;
    } else {
        QVariantList p = values;
        p << nextLineId(fab);
        fab.execute(QStringLiteral("insert into strfabrication (fab_ref, fab_col, fab_desig, fab_typ, fab_fou, fab_mat,"
                                   " fab_pres, fab_lib, fab_qte, fab_pu, fab_coutm, fab_tps, fab_ch, fab_coutp, fab_id)"
                                   " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    p);
    }
    t.commit();
    return true;
}

// The type test keeps a head row from being removed by its id; false then, as for an unknown id.
bool deleteLine(db::Database& fab, qint64 id) {
    return fab.execute(QStringLiteral("delete from strfabrication where fab_id = ? and fab_typ <> '0'"), {id}) > 0;
}

// An order is running while its end date is still the empty date mask.
bool hasRunningOrder(db::Database& ordre, const QString& ref) {
    return !ordre
                .scalar(QStringLiteral("select 1 from strordrelanct where lan_ref = ? and lan_date_fin = '__/__/____'"
                                       " limit 1"),
                        {ref})
                .isNull();
}

// Removes the head row together with the lines, for this colour only. It does not consult
// hasRunningOrder; that check is left to the caller.
void deleteSheet(db::Database& fab, const QString& ref, const QString& col) {
    db::Transaction t(fab);
    fab.execute(QStringLiteral("delete from strfabrication where fab_ref = ? and fab_col = ?"), {ref, col});
    t.commit();
}

} // namespace manufacturing
