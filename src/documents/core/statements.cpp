/*
 * Checks a typed period, selects the invoice headers it covers and prints one statement per
 * flagged customer, in a simple or a detailed layout. A StatementSelection gives the same
 * condition and parameters to the row test, the work-table copy and both prints. The detailed
 * print reads the work table, so copyInvoiceHeaders has to fill it first. Both prints pass their
 * sorted rows to walkCustomers, which turns them into begin, each and end calls. The page headers
 * and the row callbacks share the runner's y, each call going on from where the last one stopped.
 */
#include "documents/core/statements.h"

#include "data/catalogue.h"
#include "data/documents.h"
#include "documents/core/doc_search.h"
#include "masters/common/list_prints.h"
#include "platform/db/cursor.h"
#include "platform/print/report.h"
#include "platform/vb/money.h"
#include "platform/vb/vb.h"

#include <array>
#include <optional>
#include <vector>

namespace documents {

db::DatabasePtr openStatementWorkFile() { return data::openWorkFile(kStatementWorkFile, QStringLiteral("tricpt.mdb")); }

// The faults add up instead of stopping at the first. With the start box empty and the end
// 01/02/2024, the list holds "date obligatoire" and also "date fin < date début", since the
// underscores sort above "20240201". With both boxes empty the two texts are equal and only the
// first message is given.
QStringList statementDateFaults(const QString& typedStart, const QString& typedEnd) {
    const QString empty = QStringLiteral("__/__/____");
    QStringList out;
    if (typedStart == empty || typedEnd == empty) out << QStringLiteral("date obligatoire");
    // The empty mask is left out of the validity tests, so an empty box is reported as missing and
    // not as invalid too.
    if (typedStart != empty && !vb::IsDate(typedStart)) out << QStringLiteral("date début non valide");
    if (typedEnd != empty && !vb::IsDate(typedEnd)) out << QStringLiteral("date fin non valide");
    // An empty box reads as eight "_", above every digit.
    if (sortableOfTyped(typedEnd) < sortableOfTyped(typedStart)) out << QStringLiteral("date fin < date début");
    return out;
}

// ---------------------------------------------------------------- selection

QString StatementSelection::where() const {
    // The dates are compared as "yyyymmdd" text, whose alphabetical order is the date order. The
    // placeholders stand in the order in which params() lists its values.
    QString w = QStringLiteral(" where fac_datf >= ? and fac_datf <= ?");
    if (customer != QLatin1String("000000")) w += QStringLiteral(" and fac_cde = ?");
    return w;
}

// Repeats the customer test of where(): the two must agree, or the number of bound values would
// differ from the number of placeholders.
QVariantList StatementSelection::params() const {
    QVariantList p{start, end};
    if (customer != QLatin1String("000000")) p << customer;
    return p;
}

// fac_cde has to lead the sort, because walkCustomers sees a new customer only as a change of code
// between neighbouring rows. Unsorted rows would give one customer several statements.
QString StatementSelection::sql() const {
    return QStringLiteral("select * from strfacent") + where() + QStringLiteral(" order by fac_cde, fac_datf, fac_no");
}

// The values fill the members in their declared order: start, end, customer. Both dates are turned
// into the sortable form that where() compares with fac_datf.
StatementSelection statementSelection(const QString& typedStart, const QString& typedEnd, const QString& customer) {
    return StatementSelection{sortableOfTyped(typedStart), sortableOfTyped(typedEnd), customer};
}

// Reads one number at most, however long the period; no row shows as a null value. The customers'
// print flag is not looked at here, so a selection with rows may still give no statement.
bool selectionHasRows(db::Database& invoices, const StatementSelection& s) {
    return !invoices.scalar(QStringLiteral("select fac_no from strfacent") + s.where() + QStringLiteral(" limit 1"), s.params())
                .isNull();
}

// ---------------------------------------------------------------- work table

namespace {
// One list serves both as the select list and as the columns written, so a name added here must
// exist in the source tables and in the work table. fac_acpt and fac_sai, which the simple layout
// reads, are not among them: the copied rows suit the detailed layout only.
const char* const kCopiedFields[] = {"fac_no",  "fac_lg",  "fac_cde", "fac_fdat", "fac_datf",   "fac_nom",
                                     "fac_ad1", "fac_ad2", "fac_ad3", "fac_cp",   "fac_vil",    "fac_ht",
                                     "fac_maj", "fac_par", "fac_tv1", "fac_tv2",  "fac_tv3",    "fac_tvmaj",
                                     "fac_ffa", "fac_consig", "fac_decons", "fac_ttc", "fac_int"};
} // namespace

// The current file is read before the archive, so its version of a shared invoice is the one kept.
// With 10 headers in the current file and 4 in the archive, one of them shared, the result is 13:
// skipped rows are not counted.
int copyInvoiceHeaders(db::Database& work, db::DatabasePtr current, db::DatabasePtr archive, const StatementSelection& s) {
    QStringList fields;
    for (const char* f : kCopiedFields) fields << QString::fromLatin1(f);
    const QString select = QStringLiteral("select ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" from strfacent") +
                           s.where() + QStringLiteral(" order by fac_cde, fac_datf, fac_no");
    int copied = 0;
    // Opened before the delete, so that the emptying and the new rows are committed together, once
    // both sources have been read.
    db::Transaction tx(work);
    // Rows left from an earlier run would also be found by the number lookup below, and the fresh
    // header of the same invoice would then be skipped.
    work.execute(QStringLiteral("delete from strfacent"));
    for (const db::DatabasePtr& from : {current, archive}) {
        // Either source may be absent; a null one adds nothing.
        if (!from) continue;
        db::Cursor rows(from, select, s.params());
        while (rows.next()) {
            // The lookup by number also sees the rows written during this run, so a number
            // repeated within one source is copied once as well.
            const data::DocumentHeader h = data::headerOf(rows);
            // An invoice kept in both files is copied once.
            if (work.scalar(QStringLiteral("select 1 from strfacent where fac_no = ?"), {h.number}).isValid()) continue;
            data::writeDocumentHeader(work, h, QStringLiteral("main"), fields, data::RowWrite::Add);
            ++copied;
        }
    }
    tx.commit();
    return copied;
}

// Two decimals and no grouping of thousands. The detailed layout reads this text back into money,
// so the mask also sets the precision of its totals.
QString statementAmount(double v) { return vb::Format(v, QStringLiteral("#####0.00")); }

// ---------------------------------------------------------------- printing

namespace {

// Only the exact text "O" counts. A code not found in the customer file, or a null flag, reads as
// an empty text and the customer gets no statement.
bool flagged(db::Database& customers, const QString& code) {
    return customers.scalar(QStringLiteral("select clt_edtr from strclient where clt_cod = ?"), {code}).toString() ==
           QLatin1String("O");
}

// Any outcome other than the two named ones becomes Failed, so a value added to the report's list
// is not taken for a success.
StatementOutcome outcomeOf(print::ReportOutcome o) {
    switch (o) {
    case print::ReportOutcome::Printed: return StatementOutcome::Printed;
    case print::ReportOutcome::Cancelled: return StatementOutcome::Cancelled;
    default: return StatementOutcome::Failed;
    }
}

// What a page header prints of the invoice the page starts with.
struct HeaderRow {
    QString title, name, cp, town, customer;
    // A null address line stays unset, but customerBlock still moves down 300 for it, so the town
    // keeps its height on the page.
    std::array<std::optional<QString>, 3> address;
    bool hasCp = false, hasTown = false;
    // Copies the texts out of the row, since a header may be drawn after the cursor has moved on
    // to the next customer.
    static HeaderRow of(db::Cursor& row) {
        const data::DocumentHeader r = data::headerOf(row);
        HeaderRow h;
        h.title = r.contact;
        h.name = r.name;
        const QString* lines[] = {&r.address1, &r.address2, &r.address3};
        for (size_t i = 0; i < 3; ++i)
            if (!lines[i]->isNull()) h.address[i] = *lines[i];
        h.hasCp = !r.postcode.isNull();
        h.cp = r.postcode;
        h.hasTown = !r.town.isNull();
        h.town = r.town;
        h.customer = r.customer;
        return h;
    }
};

// The page headers of a run; every page but the run's first starts with a
// new page.
struct StatementPages {
    print::ReportRunner& r;
    const StatementPrint& how;
    bool started = false;

    // Must come first on a page, as it is what opens the new one. The caller sets the font
    // beforehand, because the widths are measured with it. From a top of 3000 the name is at 3000,
    // the address lines at 3300, 3600 and 3900, and the postcode and town at 4200.
    void customerBlock(const HeaderRow& h, double top) {
        print::PrintSurface& p = r.surface();
        if (started) p.newPage();
        started = true;
        // A long name, address or town stays on the page: the whole block
        // goes to a smaller font (by half points, not below 6) until its
        // widest row fits, and a row still too wide stops at the edge; the
        // postcode never runs into the town.
        struct Row {
            double x, y, right;
            QString text;
        };
        const double edge = p.scaleWidth() - masters::kColumnGap;
        std::vector<Row> rows;
        double y = top;
        rows.push_back({6000, y, edge, vb::LTrim(h.title + QLatin1Char(' ') + h.name)});
        for (const std::optional<QString>& line : h.address) {
            y += 300;
            if (line) rows.push_back({6000, y, edge, *line});
        }
        y += 300;
        // The postcode is held short of 7000 only when a town follows there; alone, it may use the
        // width up to the edge.
        if (h.hasCp) rows.push_back({6000, y, h.hasTown ? 7000 - masters::kColumnGap : edge, h.cp});
        if (h.hasTown) rows.push_back({7000, y, edge, h.town});
        const double size = p.fontSize();
        const auto fits = [&] {
            for (const Row& row : rows)
                if (row.x + p.textWidth(row.text) > row.right) return false;
            return true;
        };
        // The fit is tested before each step, so a block that fits keeps its size. From 12 points
        // there are at most 12 steps, ending at 6.
        for (double fitted = size; !fits() && fitted - 0.5 >= 6;) {
            fitted -= 0.5;
            p.setFontSize(fitted);
        }
        for (const Row& row : rows) masters::printCut(p, row.x, row.y, row.text, row.right);
        // Gives the caller back the size it had set, whatever the block needed.
        p.setFontSize(size);
    }
    QString title(const HeaderRow& h) const {
        return QStringLiteral("RELEVE DE FACTURES ") + QStringLiteral(" Du ") + how.typedStart + QStringLiteral(" au ") +
               how.typedEnd + QStringLiteral("  N° Client : ") + h.customer;
    }

    // Simple layout: the lines start below 7000.
    void simpleHeader(const HeaderRow& h) {
        print::PrintSurface& p = r.surface();
        p.setFont(QStringLiteral("Courier New"), 12, true);
        customerBlock(h, 3000);
        p.setFont(QStringLiteral("Courier New"), 12, true);
        // The title runs 67 characters from x 2000: on a page narrower than
        // it (A4 less the printer's margins) it goes to a smaller size rather
        // than lose the end of the customer code.
        masters::printFitted(p, 2000, 6200, title(h), p.scaleWidth() - masters::kColumnGap, 8);
        p.printAt(0, 6500, QString(100, QLatin1Char('_')));
        p.setFont(QStringLiteral("Courier New"), 10, false);
        // The row callback adds 300 before it prints, so the first invoice is at 7300.
        r.y = 7000;
    }

    // Detailed layout: the ruled grid, its headings; the lines start below 3900.
    void detailedHeader(const HeaderRow& h) {
        print::PrintSurface& p = r.surface();
        p.setFont(QStringLiteral("Arial Narrow"), 10, true);
        customerBlock(h, 1000);
        p.setFont(QStringLiteral("Arial Narrow"), 12, true);
        p.printAt(2000, 2700, title(h));
        p.box(10, 3200, 16000, 3900);
        p.box(10, 10300, 16000, 11500);
        // The verticals run from the top of the headings to the foot of the page grid, so they
        // also divide the lower box that receives the totals.
        for (double x : {10.0, 4900.0, 7200.0, 8700.0, 10200.0, 11700.0, 13400.0, 16000.0}) p.line(x, 3200, x, 11500);
        const std::pair<double, const char*> headings[] = {{100, "Références de facturation"}, {5100, "Montant Hors Taxes"},
                                                           {7600, "TVA 5.5%"},  {9100, "TVA 19.6%"},
                                                           {10300, "Consignation"}, {11800, "Déconsignation"},
                                                           {13700, "Montant TTC"}};
        // Within this loop h is the heading text and hides the customer's header row. The texts
        // are read as UTF-8 for their accents.
        for (const auto& [x, h] : headings) p.printAt(x, 3400, QString::fromUtf8(h));
        r.y = 3900;
    }
};

// The invoices of one customer follow each other; for a flagged customer
// `begin` runs on its first row, `each` on every row (true on the first) and
// `end` once its rows are over.
template <class Begin, class Each, class End>
void walkCustomers(db::Cursor& rows, db::Database& customers, Begin begin, Each each, End end) {
    // For rows of A, A, B and C with B not flagged, the calls are begin, each(true), each(false),
    // end, then begin, each(true), end. No row means no call at all.
    QString current;
    // `open` marks that a first row was met; comparing codes alone would miss a first customer
    // whose code is empty.
    bool open = false, wanted = false;
    while (rows.next()) {
        const QString code = rows.text(QStringLiteral("fac_cde"));
        if (!open || code != current) {
            // The cursor already stands on the next customer's row here, so `end` must work from
            // values kept earlier and not from the row.
            if (open && wanted) end();
            current = code;
            open = true;
            wanted = flagged(customers, code);
            if (!wanted) continue;
            begin();
            each(true);
        } else if (wanted) {
            each(false);
        }
    }
    // No later row announces the end of the last customer, so it is closed here.
    if (open && wanted) end();
}

} // namespace

// The three callbacks share the total, the currency text and the last header, which carry a
// customer's statement across page changes.
StatementOutcome printSimpleStatements(print::PrintSurface& p, db::DatabasePtr invoices, db::DatabasePtr customers,
                                       const StatementSelection& s, const StatementPrint& how) {
    print::ReportSetup setup;
    setup.title = QStringLiteral("Relevés de factures");
    setup.orientation = QPageLayout::Portrait;
    setup.dialog = how.dialog;
    print::ReportRunner r(p, setup);
    return outcomeOf(r.run([&](print::ReportRunner& r) {
        StatementPages pages{r, how};
        db::Cursor rows(invoices, s.sql(), s.params());
        vb::Money total;
        QString currency;
        HeaderRow last;
        walkCustomers(
            rows, *customers,
            [&] {
                last = HeaderRow::of(rows);
                pages.simpleHeader(last);
                total = vb::Money();
            },
            [&](bool first) {
                last = HeaderRow::of(rows);
                // `begin` has just drawn the header for a first row, hence the test. A page takes
                // 25 invoices, from 7300 to 14500; the next one finds y at 14500, past the limit,
                // and opens a page.
                if (!first && r.y > 14300) pages.simpleHeader(last);
                r.y += 300;
                // The amount due as printed, to the cent: the total is the sum
                // of the printed lines (an invoice total holds four decimals).
                const vb::Money due = (vb::Money::fromVariant(rows.value(QStringLiteral("fac_ttc"))) -
                                       vb::Money::fromVariant(rows.value(QStringLiteral("fac_acpt"))))
                                          .roundHalfAway(2);
                // Kept for the total line too, which therefore shows the text of the customer's
                // last invoice.
                currency = rows.text(QStringLiteral("fac_sai"));
                p.printAt(1000, r.y, QStringLiteral("Facture N° : ") + rows.text(QStringLiteral("fac_no")) +
                                         QStringLiteral(" du ") + rows.text(QStringLiteral("fac_fdat")));
                const QString amount = statementAmount(due.toDouble());
                // Taking off the text's width makes the amounts end at 7000, with the currency
                // after that edge.
                p.printAt(7000 - p.textWidth(amount), r.y, amount + QLatin1Char(' ') + currency);
                // A fac_ttc of 120.005 less a fac_acpt of 20 prints as 100.01, and 100.01 is what
                // is added.
                total += due;
            },
            [&] {
                // The total goes to a page of its own when it would run past this one.
                if (r.y + 800 + p.textHeight() > p.scaleHeight()) pages.simpleHeader(last);
                r.y += 800;
                p.printAt(1000, r.y, QStringLiteral("TOTAL DU RELEVE "));
                const QString amount = statementAmount(total.toDouble());
                p.printAt(7000 - p.textWidth(amount), r.y, amount + currency);
            });
    }));
}

// The totals are emptied in `begin` alone, so they run on when a customer fills more than one
// page.
StatementOutcome printDetailedStatements(print::PrintSurface& p, db::DatabasePtr work, db::DatabasePtr customers,
                                         const StatementSelection& s, const StatementPrint& how) {
    print::ReportSetup setup;
    setup.title = QStringLiteral("Relevés de factures");
    setup.orientation = QPageLayout::Landscape;
    setup.dialog = how.dialog;
    setup.drawWidth = 0;
    print::ReportRunner r(p, setup);
    return outcomeOf(r.run([&](print::ReportRunner& r) {
        StatementPages pages{r, how};
        db::Cursor rows(work, s.sql(), s.params());
        // Right edges of the six amount columns, each short of the vertical that closes its
        // column: 6800 before 7200, and so on to 14300 before 16000.
        const double edges[6] = {6800, 8300, 9800, 11300, 12800, 14300};
        vb::Money totals[6];
        // The order of the six amounts must match the edges above and the headings of
        // detailedHeader. Two lines of 10.004 each count as 10.00 and total 20.00, where the raw
        // sum would print 20.01.
        const auto amounts = [&](const data::DocumentHeader& h, vb::Money (&a)[6]) {
            a[0] = h.ht + h.surcharge + h.levy;
            a[1] = h.tv1;
            a[2] = h.tv2 + h.tv3 + h.surchargeVat + h.levyVat;
            a[3] = h.depositsCharged;
            a[4] = h.depositsReturned;
            a[5] = h.ttc;
            // Each column counted as printed, so that every total is the sum
            // of the lines shown (header amounts hold four decimals).
            for (vb::Money& m : a) m = vb::Money::fromText(statementAmount(m.toDouble()));
        };
        const auto printAmounts = [&](const vb::Money (&a)[6], double y) {
            for (int i = 0; i < 6; ++i) p.printRight(edges[i], y, statementAmount(a[i].toDouble()));
        };
        walkCustomers(
            rows, *customers,
            [&] {
                pages.detailedHeader(HeaderRow::of(rows));
                for (vb::Money& t : totals) t = vb::Money();
            },
            [&](bool first) {
                // The lines go from 4200 to 10200, 21 to a page; the next invoice opens a new one.
                if (!first && r.y > 10000) pages.detailedHeader(HeaderRow::of(rows));
                r.y += 300;
                const data::DocumentHeader h = data::headerOf(rows);
                p.printAt(50, r.y, QStringLiteral("Facture N° : ") + h.number + QStringLiteral(" du ") + h.dateText());
                vb::Money a[6];
                amounts(h, a);
                printAmounts(a, r.y);
                for (int i = 0; i < 6; ++i) totals[i] += a[i];
            },
            [&] {
                // The totals have a fixed place inside the lower box, whatever the number of
                // invoices. The last line is at 10200 at most, so no page test is needed.
                r.y = 10500;
                p.printAt(50, r.y, QStringLiteral("Totaux du Relevé"));
                printAmounts(totals, r.y);
            });
    }));
}

} // namespace documents
