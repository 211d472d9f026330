/*
 * Totals a year of invoice lines per customer into the work table strsuivi, then offers views,
 * sort orders and a printout of that table. followUpDates turns a reference month into date
 * limits, followUpLineQuery selects the lines between them, and buildFollowUp sums them in one
 * pass that depends on the lines arriving in customer order. Dates are compared as yyyyMMdd texts,
 * whose alphabetical order is their date order. followUpView and followUpOrder return pieces of
 * SQL to be joined by the caller, and printFollowUp prints the rows of a cursor already opened.
 */
#include "masters/prospects/followup.h"

#include "data/catalogue.h"
#include "data/documents.h"
#include "data/textforms.h"
#include "masters/common/list_prints.h"
#include "platform/db/cursor.h"
#include "platform/vb/money.h"
#include "platform/vb/vb.h"

#include <cmath>

namespace masters::prospects {

namespace {

QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// The first day of the month `back` months before month/year.
QDate monthsBefore(int month, int year, int back) {
    // Months are counted in one running number so that going back crosses years without special
    // cases. Five months before 3/2024: 2024 * 12 + 2 - 5 = 24285, which is year 2023, remainder
    // 9, so 1 October 2023.
    const int index = year * 12 + (month - 1) - back;
    return QDate(index / 12, index % 12 + 1, 1);
}

// Two decimals, halves rounded away from zero: -33.333 becomes -33.33.
double roundRate(double v) { return std::round(v * 100.0) / 100.0; }

// A line's fac_dat as the line reads it: the date of its text, written again
// in sortable form. Eight digits of a valid date of a four-digit year are
// that form already; any other text goes the long way.
QString lineSortDate(const QString& stored) {
    const QString t = stored.trimmed();
    if (t.size() == 8) {
        int digits[8];
        bool all = true;
        for (int i = 0; i < 8 && all; ++i) {
            const char16_t c = t[i].unicode();
            all = c >= u'0' && c <= u'9';
            digits[i] = c - u'0';
        }
        const int y = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
        // Eight digits alone are not enough: 20240230 is no date and takes the long way below.
        if (all && y >= 1000 && QDate(y, digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]).isValid()) return t;
    }
    return data::sortableDate(data::dateFromText(data::textFromSortable(t)));
}

} // namespace

db::DatabasePtr openFollowUpFile() { return data::openWorkFile(kFollowUpWorkFile, QStringLiteral("suiviclt.mdb")); }

// For 3/2024 the reference is 1 March 2024, the end 1 April 2024 (itself excluded) and the start 1
// April 2023: eleven months plus the reference month. With occasionalMonths 3, the occasional
// limit is 1 December 2023.
std::optional<FollowUpDates> followUpDates(int month, int year, int occasionalMonths, int lapsedMonths) {
    // The last year accepted is 9998, so that the end, at most 1 January 9999, still has a
    // four-digit year.
    if (month < 1 || month > 12 || year < 1 || year > 9998) return std::nullopt;
    // A negative count becomes 0, which puts the limit on the first day of the reference month.
    occasionalMonths = std::max(occasionalMonths, 0);
    lapsedMonths = std::max(lapsedMonths, 0);
    // Keeps monthsBefore in year 1 or later whatever the month, as QDate has no year 0. Year 2
    // with 13 months is refused: 24 < 25.
    if (year * 12 < std::max(occasionalMonths, lapsedMonths) + 12) return std::nullopt;
    FollowUpDates d;
    d.reference = QDate(year, month, 1);
    d.end = d.reference.addMonths(1);
    d.start = d.end.addYears(-1);
    d.occasional = monthsBefore(month, year, occasionalMonths);
    d.lapsed = monthsBefore(month, year, lapsedMonths);
    return d;
}

masters::SqlQuery followUpLineQuery(const FollowUpDates& d, const FollowUpFilter& f) {
    // The invoice lines of the window, read as document lines (a statistic
    // selection: its conditions come from the filter).
    masters::SqlQuery q{QStringLiteral("Select fac_cde, fac_dat, fac_ht, fac_remf from strfaclig "
                                       "where fac_dat >= ? and fac_dat < ? and fac_art not like 'TX%'"),
                        {ymd(d.start), ymd(d.end)}};
    // An empty criterion adds no condition. Field names are literals of this function; the values
    // are bound, in the order of their question marks.
    const auto equal = [&](const char* field, const QString& v) {
        if (v.isEmpty()) return;
        q.sql += QStringLiteral(" and %1 = ?").arg(QString::fromLatin1(field));
        q.params << v;
    };
    equal("fac_cde", f.customer);
    // Both bounds are included and each works without the other. They add to the single-customer
    // condition above rather than replace it.
    if (!f.customerFrom.isEmpty()) {
        q.sql += QStringLiteral(" and fac_cde >= ?");
        q.params << f.customerFrom;
    }
    if (!f.customerTo.isEmpty()) {
        q.sql += QStringLiteral(" and fac_cde <= ?");
        q.params << f.customerTo;
    }
    equal("fac_cfm", f.customerFamily);
    equal("fac_csf", f.customerSubFamily);
    equal("fac_fam", f.articleFamily);
    equal("fac_sfam", f.articleSubFamily);
    equal("fac_art", f.article);
    equal("fac_cok", f.articleColour);
    // buildFollowUp closes a customer when the code changes, so it needs the lines of one customer
    // together; without this order a customer would get several rows.
    q.sql += QStringLiteral(" order by fac_cde, fac_dat");
    return q;
}

// Returns the number of invoice lines read, not of customers written. With 0 the work table keeps
// its former rows.
int buildFollowUp(db::Database& sales, db::Database& customers, db::Database& work, const FollowUpDates& d,
                  const FollowUpFilter& f) {
    const masters::SqlQuery q = followUpLineQuery(d, f);
    const QString reference = ymd(d.reference), occasional = ymd(d.occasional), lapsed = ymd(d.lapsed);
    db::Cursor lines(sales.shared_from_this(), q.sql, q.params);
    int count = 0;
    db::Transaction tx(work);
    FollowUpRow row;
    bool open = false;
    // Writes the customer being summed. Before the first line none is open and it does nothing,
    // which also covers a selection without lines.
    const auto flush = [&] {
        if (!open) return;
        row.total = row.m11 + row.ref;
        // The divisor is 11 even when some months had no sales; a zero or negative total gives an
        // average of 0.
        row.average = row.m11 > vb::Money() ? row.m11 / 11 : vb::Money();
        // The change of the reference month against the monthly average, in percent. With 1100
        // over 11 months and 150 in the reference month: 1100 * (150 / 1100) - 100 = 50. If either
        // amount is zero or negative the rate is -100, so a customer with sales in the reference
        // month alone also gets -100.
        row.rate = row.ref > vb::Money() && row.m11 > vb::Money() ? roundRate(1100.0 * (row.ref / row.m11) - 100.0) : -100.0;
        // One statement kept by the layer for every customer's name (a
        // customer without a name is shown without one, an unknown code as
        // unknown).
        const QVariant known = customers.scalar(
            QStringLiteral("select coalesce(clt_nom, '') from strclient where clt_cod = ?"), {row.customer});
        // The coalesce in the query turns a Null name into an empty text, so an invalid value here
        // means that no row has this code.
        const QString name = known.isValid() ? known.toString() : QStringLiteral("Client Inconnu");
        // Rounding to cents waits until the row is written, so the sums, the average and the rate
        // are worked out from unrounded amounts.
        const auto cents = [](const vb::Money& m) { return QVariant::fromValue(m.roundHalfAway(2)); };
        work.execute(QStringLiteral("insert into strsuivi (sui_clt, sui_nom, sui_m11, sui_ref, sui_ca, sui_moy, sui_taux, "
                                    "sui_occ, sui_nul) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {row.customer, name, cents(row.m11),
                      cents(row.ref), cents(row.total), cents(row.average), row.rate, cents(row.occasional),
                      cents(row.lapsed)});
    };
    // The four columns read are read as a document line reads them (texts,
    // an amount, a percentage, a sortable date), by their places.
    const int cde = lines.fieldIndex(QStringLiteral("fac_cde")), dat = lines.fieldIndex(QStringLiteral("fac_dat")),
              ht = lines.fieldIndex(QStringLiteral("fac_ht")), remf = lines.fieldIndex(QStringLiteral("fac_remf"));
    while (lines.next()) {
        // The old rows go when the first line has been read, inside the transaction that also
        // holds the new ones.
        if (count == 0) work.execute(QStringLiteral("delete from strsuivi"));
        ++count;
        data::DocumentLine line;
        const QVariant customerValue = lines.value(cde), dateValue = lines.value(dat), discountValue = lines.value(remf);
        line.customer = customerValue.isNull() ? QString() : customerValue.toString();
        line.ht = vb::Money::fromVariant(lines.value(ht));
        line.lineDiscount = discountValue.isNull() ? 0.0 : discountValue.toDouble();
        const QString date = dateValue.isNull() ? QString() : lineSortDate(dateValue.toString());
        const QString& customer = line.customer;
        // True on the first line and at each change of customer. The finished customer must be
        // written before row is reset, since flush reads row.
        if (!open || customer != row.customer) {
            flush();
            row = FollowUpRow{};
            row.customer = customer;
            open = true;
        }
        // A line of 200 with a 10 percent discount counts as 180.
        const vb::Money net = line.ht - line.ht.percent(line.lineDiscount);
        // The query already ends before the month after the reference month, so a line not earlier
        // than the reference belongs to that month.
        if (date < reference) row.m11 += net;
        else row.ref += net;
        // These two sums overlap the ones above and each other. The query reads nothing before
        // d.start, so a limit 11 or more months back takes in the whole window.
        if (date >= occasional) row.occasional += net;
        if (date >= lapsed) row.lapsed += net;
    }
    // No change of customer follows the last one, so it is written here, before the commit.
    flush();
    tx.commit();
    return count;
}

// The order is that of the columns: followUpOrder takes a column number as a place in this list,
// with sui_taux at 6.
QStringList followUpFields() {
    return {QStringLiteral("sui_clt"), QStringLiteral("sui_nom"), QStringLiteral("sui_m11"),
            QStringLiteral("sui_ref"), QStringLiteral("sui_ca"),  QStringLiteral("sui_moy"),
            QStringLiteral("sui_taux"), QStringLiteral("sui_occ"), QStringLiteral("sui_nul")};
}

// View 1 keeps customers whose net sales since the occasional limit are zero, view 3 those at zero
// since the lapsed limit; sales cancelled out by credits count as zero. Another number gives the
// whole table.
masters::SqlQuery followUpView(int view, double threshold) {
    masters::SqlQuery q{QStringLiteral("select * from strsuivi"), {}};
    switch (view) {
    case 1: q.sql += QStringLiteral(" where round(sui_occ, 2) = 0"); break;
    case 3: q.sql += QStringLiteral(" where round(sui_nul, 2) = 0"); break;
    // With a threshold of 50 and sui_m11 at 1100, the right side is 55000, so sui_ref may be at
    // most 50, half the average of 100. Multiplying both sides avoids a division.
    case 2:
        // reference month at most threshold % of the 11 months' average
        // (average = sui_m11 / 11), amounts compared in cents
        q.sql += QStringLiteral(" where round(sui_nul, 2) > 0 and round(sui_m11, 2) > 0 "
                                "and round(sui_ref * 1100, 2) <= round(? * sui_m11, 2)");
        q.params << threshold;
        break;
    default: break;
    }
    return q;
}

// The rate sorts from highest to lowest, the other columns upwards. The customer code settles ties
// and is not repeated when it is the sort field itself. A column outside the list falls back to
// the customer code.
QString followUpOrder(int column) {
    const QStringList f = followUpFields();
    if (column == 6) return QStringLiteral(" order by sui_taux DESC, sui_clt");
    const QString field = f.value(column, f.first());
    return QStringLiteral(" order by ") + field + (field == f.first() ? QString() : QStringLiteral(", sui_clt"));
}

// The cursor must already stand on its first row, as the loop prints the current row before moving
// on. Without rows a page with headings alone is printed and 0 returned.
int printFollowUp(print::PrintSurface& p, db::Cursor& rs, const FollowUpHeading& h) {
    const QString font = QStringLiteral("Time New Roman");
    double y = 0;
    // Draws the frame and headings, and sets y back so that the first row lands at 2000. It has to
    // run again after newPage.
    const auto header = [&] {
        p.setFont(font, 12, true);
        p.printAt(20, 500, QStringLiteral("Suivi Client"));
        p.setFontSize(8);
        p.printAt(10000, 500, QStringLiteral("Page : "));
        p.printAt(11000, 500, QString::number(p.page()));
        p.setFontBold(false);
        p.box(50, 1000, 11500, 15200);
        p.line(50, 2000, 11500, 2000);
        for (double x : {1200, 4600, 5600, 6600, 7600, 8600, 9600, 10600}) p.line(x, 1000, x, 15200);
        p.setFontSize(9);
        const struct { double x1; const char* t1; double x2; QString t2; } heads[] = {
            {100, "Code", 100, QStringLiteral("client")},     {1300, "Nom du client", 1300, QString()},
            {5000, "CA", 4700, QStringLiteral("11 mois")},    {6000, "CA", 5700, h.referenceMonth},
            {6700, "CA", 6700, QStringLiteral("Total")},      {7700, "Moyenne", 7700, QStringLiteral("11 mois")},
            {8700, "Taux", 8700, QString()},                  {9700, "CA >", 9650, h.occasional},
            {10700, "CA >", 10650, h.lapsed},
        };
        for (const auto& c : heads) {
            p.printAt(c.x1, 1200, QString::fromUtf8(c.t1));
            if (!c.t2.isEmpty()) p.printAt(c.x2, 1400, c.t2);
        }
        y = 1800;
    };
    p.setDrawWidth(1);
    header();
    int rows = 0;
    // Each text stays in its cell of the frame: a long name smaller, then
    // cut, before the first figures' rule; a large figure smaller, never cut,
    // after its rule; the last figures 100 inside the frame, as the others
    // end 100 before their rule.
    const char* numbers[] = {"sui_m11", "sui_ref", "sui_ca", "sui_moy", "sui_taux", "sui_occ", "sui_nul"};
    const double rights[] = {5500, 6500, 7500, 8500, 9500, 10500, 11400};
    const double lefts[] = {4600, 5600, 6600, 7600, 8600, 9600, 10600};
    for (bool more = rs.onRow(); more; more = rs.next()) {
        y += 200;
        if (!rs.text("sui_clt").isEmpty()) p.printAt(200, y, rs.text("sui_clt"));
        if (!rs.text("sui_nom").isEmpty()) masters::printFitted(p, 1300, y, rs.text("sui_nom"), 4600 - masters::kColumnGap, 6);
        for (int i = 0; i < 7; ++i) {
            // Rounded before the test, so an amount that would print as 0.00 leaves its cell
            // empty.
            const double v = vb::Money::fromVariant(rs.value(QString::fromLatin1(numbers[i]))).roundHalfAway(2).toDouble();
            if (v != 0)
                masters::printRightFitted(p, lefts[i] + masters::kColumnGap, rights[i], y,
                                          vb::Format(v, QStringLiteral("#####0.00")), 6);
        }
        ++rows;
        // Rows are 200 apart from 2000 on, so the 63rd, at 14400, is the last of its page.
        if (y > 14300) {
            p.newPage();
            header();
        }
    }
    p.endDoc();
    return rows;
}

} // namespace masters::prospects
