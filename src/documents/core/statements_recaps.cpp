/*
 * Prints three recaps of invoice lines: a range of invoices, one sister-firm invoice by dealer
 * category, and a month of free goods or exchanges. The query builders return SQL with its
 * parameters, and the sort order they set is what the prints rely on to form groups. Each print
 * reads line by line through RecapLines, places text through RecapPages, and closes a group when a
 * key of the new line differs from the one it kept. Amounts pass from a group to the total above
 * it only when the group closes, so inner groups have to close before outer ones.
 */
#include "documents/core/statements_recaps.h"

#include "data/documents.h"
#include "platform/db/cursor.h"
#include "platform/print/report.h"
#include "platform/vb/money.h"
#include "platform/vb/vb.h"

#include <map>

namespace documents {

namespace {

const QString kQuantityMask = QStringLiteral("##0.00");
const QString kRecapAmountMask = QStringLiteral("### ##0.00");
QString quantityText(double v) { return vb::Format(v, kQuantityMask); }
QString amountText(const vb::Money& m) { return vb::Format(m.toDouble(), kRecapAmountMask); }
// A line's amount as its recap prints it: the totals are the sums of the
// printed lines, to the cent (a stored amount may hold four decimals).
vb::Money printedAmount(const vb::Money& m) { return m.roundHalfAway(2); }
// The rule is text, so its length on paper follows the font size in force when it is printed.
QString rule() { return QString(150, QLatin1Char('_')); }
// The lines of a recap, read one by one into the document line record.
struct RecapLines {
    // The prints hold a reference to `l`, and each successful next() overwrites it. Whatever a
    // group's closing lines need must therefore be copied when the group starts.
    db::Cursor c;
    data::DocumentLine l;
    RecapLines(db::DatabasePtr db, const QString& sql, const QVariantList& params) : c(std::move(db), sql, params) {}
    // At the end of the rows `l` is left as it was, still holding the last line read.
    bool next() {
        if (!c.next()) return false;
        l = data::lineOf(c);
        return true;
    }
};

// Anything but the two named outcomes counts as Failed, including a value added to the report's
// list later.
RecapOutcome recapOutcomeOf(print::ReportOutcome o) {
    switch (o) {
    case print::ReportOutcome::Printed: return RecapOutcome::Printed;
    case print::ReportOutcome::Cancelled: return RecapOutcome::Cancelled;
    default: return RecapOutcome::Failed;
    }
}

// Pages of a recap: the header line with its rule, the body from 700; a
// detail line past 14000 starts a new page, any other element only when it
// would run past the page.
struct RecapPages {
    // The runner's y is the single running position, shared by these methods and by the print
    // bodies that move it directly.
    print::ReportRunner& r;
    std::function<QString(int page)> headerText;
    int page = 0;
    bool started = false;

    print::PrintSurface& p() { return r.surface(); }
    // Leaves y at 700 (100, then twice 300) and the font at 10 points, not bold. A page change in
    // the middle of a group thus drops the caller's bold and size; lineColumns sets its own again.
    void header() {
        if (started) p().newPage();
        started = true;
        ++page;
        p().setFont(QStringLiteral("Courier New"), 12, true);
        r.y = 100;
        p().printAt(2000, r.y, headerText(page));
        p().setFontSize(10);
        r.y += 300;
        p().printAt(0, r.y, rule());
        p().setFontBold(false);
        r.y += 300;
    }
    // Moves first and tests afterwards, so the caller prints at the y it finds. From 13900 a step
    // of 200 gives 14100, past 14000, and the line goes to 700 on a new page; a line at exactly
    // 14000 stays.
    void detailAdvance(double step) {
        r.y += step;
        if (r.y > 14000) header();
    }
    // Measures with the font in force, so the font should be set before the call.
    void keepOnPage() {
        if (r.y + p().textHeight() > p().scaleHeight()) header();
    }
    // A text at the running position, kept on the page.
    void at(double x, const QString& text) {
        // Does not move y, so several calls in a row fill one printed line. If the first of them
        // changes page, the others follow it to 700.
        keepOnPage();
        p().printAt(x, r.y, text);
    }
    void rightAt(double edge, const QString& text) {
        keepOnPage();
        p().printRight(edge, r.y, text);
    }
    // The columns of an invoice line at the running position, bold off, 8
    // points: `first` at 100, article, label, quantity and amount (placed at
    // 9000 and 10000, or ending at 10000 and 11000).
    void lineColumns(const data::DocumentLine& l, const QString& first, bool rightAligned) {
        // Makes no page test of its own: the caller must have called detailAdvance or keepOnPage.
        // The font stays at 8 points, not bold, afterwards.
        p().setFontBold(false);
        p().setFontSize(8);
        p().printAt(100, r.y, first);
        p().printAt(2000, r.y, l.article + QStringLiteral(" / ") + l.colour);
        p().printAt(3500, r.y, l.label);
        const QString qty = quantityText(l.quantity);
        // Rounded by the same function as the totals, so the amount shown is the amount the caller
        // adds.
        const QString amount = amountText(printedAmount(l.ht));
        if (rightAligned) {
            p().printRight(10000, r.y, qty);
            p().printRight(11000, r.y, amount);
        } else {
            p().printAt(9000, r.y, qty);
            p().printAt(10000, r.y, amount);
        }
    }
};

// Common frame of the three recaps: they differ only in the title and in the body that draws the
// pages.
RecapOutcome runRecap(print::PrintSurface& p, const std::function<bool()>& dialog, const QString& title,
                      const std::function<void(print::ReportRunner&)>& body) {
    print::ReportSetup s;
    s.title = title;
    s.dialog = dialog;
    print::ReportRunner r(p, s);
    return recapOutcomeOf(r.run(body));
}

// "CLIENT : "-style name block of an invoice header: name, postcode and
// town, or "INCONNU" when the invoice has no header.
QString nameBlock(const db::DatabasePtr& d, const QString& invoice) {
    // The name comes from the invoice's own header, not from the customer file, so it is the one
    // recorded on that invoice.
    db::Cursor h(d, QStringLiteral("select fac_nom, fac_cp, fac_vil from strfacent where fac_no = ?"),
                 {invoice});
    if (!h.next()) return QStringLiteral("INCONNU");
    return h.text(0) + QLatin1Char(' ') + h.text(1) + QLatin1Char(' ') + h.text(2);
}

} // namespace

// The limit goes inside the subquery, after the query's own text, so the count is 0 or 1. A query
// passed here must not already end with a limit.
bool hasRows(db::Database& d, const RecapQuery& q) {
    return d.scalar(QStringLiteral("select count(*) from (") + q.sql + QStringLiteral(" limit 1)"), q.params).toInt() > 0;
}

// ---------------------------------------------------------------- invoice recap

RecapQuery recapHeaders(const QString& first, const QString& last, bool leavesSisterFirm) {
    // Both bounds are included; the same number given twice selects that one invoice.
    RecapQuery q{QStringLiteral("select * from strfacent where fac_no >= ? and fac_no <= ?"), {first, last}};
    // The condition and its value are added together, which keeps the placeholders and the
    // parameters in step.
    if (leavesSisterFirm) {
        q.sql += QStringLiteral(" and fac_cde <> ?");
        q.params << kSisterFirmCustomer;
    }
    return q;
}

// Leaves out the blank lines "000" and the article "TX", so neither can reach a total.
RecapQuery recapLines(const QString& first, const QString& last, bool leavesSisterFirm, bool byDeliveryNote) {
    RecapQuery q{QStringLiteral("select * from strfaclig where fac_no >= ? and fac_no <= ? and fac_lg <> '000' and "
                                "fac_art <> 'TX'"),
                 {first, last}};
    if (leavesSisterFirm) {
        q.sql += QStringLiteral(" and fac_cde <> ?");
        q.params << kSisterFirmCustomer;
    }
    // By customer, the sort on fac_cde and then fac_no is what keeps the lines of an invoice
    // together for the totals. By delivery note no group is formed, and the order only sets the
    // sequence of the lines.
    q.sql += byDeliveryNote ? QStringLiteral(" order by fac_bl") : QStringLiteral(" order by fac_cde, fac_no, fac_bl");
    return q;
}

// One body serves both orders: by delivery note it is a plain list with a grand total, otherwise
// it has a total per invoice and per customer.
RecapOutcome printInvoiceRecap(print::PrintSurface& p, const std::function<bool()>& dialog, db::DatabasePtr invoices,
                               const QString& first, const QString& last, bool leavesSisterFirm, bool byDeliveryNote) {
    const RecapQuery lines = recapLines(first, last, leavesSisterFirm, byDeliveryNote);
    return runRecap(p, dialog, QStringLiteral("Récapitulatif factures"), [&](print::ReportRunner& r) {
        RecapPages pg{r, [&](int page) {
                          return QStringLiteral("Facture N° ") + first + QStringLiteral(" à Facture N° ") + last +
                                 QStringLiteral("--- Page : ") + QLatin1Char(' ') + QString::number(page);
                      }};
        pg.header();
        RecapLines c(invoices, lines.sql, lines.params);
        const data::DocumentLine& l = c.l;
        // The line print: zero quantities are neither printed nor counted.
        const auto printLine = [&](vb::Money& total) {
            // Leaves before y moves, so a skipped line makes no gap. Negative quantities go on and
            // are counted.
            if (l.quantity == 0) return;
            pg.detailAdvance(200);
            pg.lineColumns(l, QStringLiteral("BON ") + l.note, false);
            total += printedAmount(l.ht);
        };
        vb::Money grand;
        if (byDeliveryNote) {
            while (c.next()) printLine(grand);
        } else {
            // An amount climbs from the invoice to the customer to the grand total, and each level
            // is emptied as it is handed on. Invoices of 10.00 and 5.00 give a customer total of
            // 15.00, which is then added to the grand total.
            vb::Money invoiceTotal, customerTotal;
            QString customer, invoice, customerText;
            bool open = false;
            // Keeps the keys and the heading text, because the closing lines are printed when `l`
            // already holds another customer. The name is that of the customer's first invoice.
            const auto startCustomer = [&] {
                customer = l.customer;
                invoice = l.number;
                customerText = QStringLiteral("CLIENT : ") + customer + QStringLiteral("  ") + nameBlock(invoices, invoice);
                p.setFontBold(true);
                p.setFontSize(10);
                pg.at(100, customerText);
                r.y += 100;
            };
            // Prints the kept number, as `l` may already be on the next invoice.
            const auto endInvoice = [&] {
                r.y += 200;
                p.setFontBold(true);
                pg.at(3500, QStringLiteral("Pour la Facture n° ") + invoice);
                pg.at(9000, QStringLiteral("TOTAL"));
                pg.at(10000, amountText(invoiceTotal));
                customerTotal += invoiceTotal;
                invoiceTotal = vb::Money();
            };
            const auto endCustomer = [&] {
                r.y += 300;
                pg.at(2000, customerText);
                pg.at(9000, QStringLiteral("TOTAL"));
                pg.at(10000, amountText(customerTotal));
                grand += customerTotal;
                customerTotal = vb::Money();
                r.y += 200;
                pg.at(0, rule());
            };
            while (c.next()) {
                if (!open) {
                    startCustomer();
                    open = true;
                } else if (l.customer != customer) {
                    // The invoice has to close first: in the other order its amount would miss
                    // this customer's total and fall into the next one's.
                    endInvoice();
                    endCustomer();
                    r.y += 200;
                    startCustomer();
                } else if (l.number != invoice) {
                    endInvoice();
                    invoice = l.number;
                }
                // Comes after the closings, so the line counts in the group it belongs to.
                printLine(invoiceTotal);
            }
            // Closes the last groups, which no later line would trigger. Without any line there is
            // nothing to close and only a zero grand total is printed.
            if (open) {
                endInvoice();
                endCustomer();
            }
        }
        r.y += 300;
        pg.at(5000, QStringLiteral("TOTAL GENERAL"));
        pg.at(10000, amountText(grand));
    });
}

// ---------------------------------------------------------------- sister-firm invoice recap

RecapQuery sisterFirmHeader(const QString& number) {
    return {QStringLiteral("select * from strfacent where fac_no = ?"), {number}};
}

// The order by line number matters: the "AGENT" lines act as headings for the goods lines after
// them, and another order would put amounts under the wrong dealer.
RecapQuery sisterFirmLines(const QString& number) {
    return {QStringLiteral("select * from strfaclig where fac_no = ? and fac_lg <> '000' order by fac_lg"), {number}};
}

// The seven-character prefix decides, capitals included. "AGENT X", a shorter label or an empty
// one falls under "DIVERS".
QString dealerCategory(const QString& groupLabel) {
    const QString c = groupLabel.left(7);
    if (c == QLatin1String("AGENT A")) return QStringLiteral("AUTRES");
    if (c == QLatin1String("AGENT C")) return QStringLiteral("CITROEN");
    if (c == QLatin1String("AGENT P")) return QStringLiteral("PEUGEOT");
    return QStringLiteral("DIVERS");
}

RecapOutcome printSisterFirmRecap(print::PrintSurface& p, const std::function<bool()>& dialog, db::DatabasePtr invoices,
                                  const QString& number) {
    // Read in a block of its own, so the header cursor is gone before the printing starts. Without
    // a header the date stays empty and the title is printed all the same.
    QString date;
    {
        db::Cursor h(invoices, QStringLiteral("select fac_fdat from strfacent where fac_no = ?"), {number});
        if (h.next()) date = h.text(0);
    }
    const RecapQuery lines = sisterFirmLines(number);
    return runRecap(p, dialog, QStringLiteral("Récapitulatif Telmor France"), [&](print::ReportRunner& r) {
        RecapPages pg{r, [&](int) { return QStringLiteral("TELMOR FRANCE : FACTURE N° ") + number + QStringLiteral(" du ") + date; }};
        pg.header();
        // The two labels of the dealer whose lines are being added up, and the amount so far. The
        // labels are replaced only after the closing lines have used them.
        QString xlib, xlibs;
        vb::Money xtot;
        std::map<QString, vb::Money> categories;   // running totals, never set back
        // Files the amount under the category of the kept label, so it must run before xlib takes
        // the new one.
        const auto subTotal = [&] {
            pg.at(3500, xlibs);
            pg.at(9000, QStringLiteral("TOTAL"));
            pg.at(10000, amountText(xtot));
            categories[dealerCategory(xlib)] += xtot;
            xtot = vb::Money();
        };
        // Shows the category's total up to this point. A category closed at 100.00 that comes back
        // later with 50.00 more is printed as 150.00 the second time.
        const auto categoryLine = [&] {
            const QString name = dealerCategory(xlib);
            pg.at(7500, name);
            pg.at(9000, QStringLiteral("TOTAL"));
            pg.at(10000, amountText(categories[name]));
        };
        // A rule, then the category line of the group that ends.
        const auto closeCategory = [&] {
            r.y += 300;
            pg.at(0, rule());
            r.y += 300;
            categoryLine();
        };
        RecapLines c(invoices, lines.sql, lines.params);
        const data::DocumentLine& l = c.l;
        while (c.next()) {
            const QString lib = l.label;
            const QString libs = l.label2;
            if (lib.startsWith(QLatin1String("AGENT"))) {
                // A heading repeated with the same two labels changes nothing: the goods after it
                // go on in the same group.
                if (lib != xlib || libs != xlibs) {
                    // At the first heading both kept labels are still empty, so there is no group
                    // to close.
                    if (!xlib.isEmpty() && !xlibs.isEmpty()) {
                        p.setFontBold(true);
                        if (libs != xlibs) {
                            subTotal();
                            r.y += 200;
                        }
                        if (lib != xlib) {
                            // Two dealers with the same prefix share a category, so only a change
                            // in the first seven characters closes it.
                            if (lib.left(7) != xlib.left(7)) closeCategory();
                            r.y += 300;
                            pg.at(0, rule());
                        }
                    }
                    r.y += 400;
                    p.setFontBold(true);
                    p.setFontSize(8);
                    pg.at(100, lib);
                    pg.at(5000, libs);
                    // Replaced only now, since the closing lines above print the labels of the
                    // group that ends.
                    xlib = lib;
                    xlibs = libs;
                    r.y += 200;
                }
            } else if (!lib.startsWith(QLatin1String("BON")) && !l.article.startsWith(QLatin1String("TX"))) {
                // Lines labelled "BON" and articles starting with "TX" do not get here and count
                // nowhere. Lines with a zero quantity do, unlike in the other two recaps. The page
                // test is needed as lineColumns makes none.
                pg.keepOnPage();
                pg.lineColumns(l, QStringLiteral("BON ") + l.note, false);
                xtot += printedAmount(l.ht);
                r.y += 200;
            }
            // Tested after the line was printed and y moved on, so the next line or heading starts
            // on the new page.
            if (r.y > 14000) pg.header();
        }
        // The last group is closed without a test. An invoice with no lines still gets a zero
        // total and a "DIVERS" line.
        p.setFontBold(true);
        subTotal();
        r.y += 200;
        closeCategory();
        r.y += 300;
        pg.at(0, rule());
        r.y += 500;
        vb::Money grand;
        // Adds up the categories and not the category lines printed, so a category shown twice
        // counts once.
        for (const auto& [name, total] : categories) grand += total;
        pg.at(5500, QStringLiteral("TOTAL GENERAL"));
        pg.at(10000, amountText(grand));
        r.y += 300;
        pg.at(0, rule());
    });
}

// ---------------------------------------------------------------- monthly free goods and exchanges

bool isMonthText(const QString& t) {
    // Accepts "03/2024" but not "3/2024" (six characters), "13/2024" or a year under 100. The
    // length is tested first, as at(2) needs a third character.
    if (t.size() != 7 || t.at(2) != QLatin1Char('/')) return false;
    bool okMonth = false, okYear = false;
    const int month = t.left(2).toInt(&okMonth);
    const int year = t.right(4).toInt(&okYear);
    return okMonth && okYear && month >= 1 && month <= 12 && year >= 100;
}

// "03/2024" becomes the pattern "202403%", matched against the start of fac_dat. The text must
// already have the form isMonthText accepts, because it is cut by position. The sort puts the
// outer group first: the article or the customer, as asked.
RecapQuery monthlyLines(const QString& mmyyyy, bool exchanges, bool byArticle) {
    RecapQuery q{QStringLiteral("select * from strfaclig where fac_dat like ? and fac_cok = ?"),
                 {mmyyyy.right(4) + mmyyyy.left(2) + QLatin1Char('%'), exchanges ? QStringLiteral("DEF") : QStringLiteral("GRA")}};
    q.sql += byArticle ? QStringLiteral(" order by fac_art, fac_cde") : QStringLiteral(" order by fac_cde, fac_art, fac_no");
    return q;
}

// The same code serves both groupings: `byArticle` swaps which of the kept customer and article is
// the outer key and which the inner one.
RecapOutcome printMonthlyRecap(print::PrintSurface& p, const std::function<bool()>& dialog, db::DatabasePtr invoices,
                               const QString& mmyyyy, bool exchanges, bool byArticle) {
    const RecapQuery lines = monthlyLines(mmyyyy, exchanges, byArticle);
    return runRecap(p, dialog, QStringLiteral("Récapitulatif factures"), [&](print::ReportRunner& r) {
        RecapPages pg{r, [&](int page) {
                          return QStringLiteral("Factures du mois : ") + mmyyyy +
                                 QStringLiteral("               --- Page : ") + QLatin1Char(' ') + QString::number(page);
                      }};
        pg.header();
        RecapLines c(invoices, lines.sql, lines.params);
        const data::DocumentLine& l = c.l;
        // Inner group: the lines of one customer and article; middle group:
        // the customer (by customer) or the article (by article).
        vb::Money innerAmount, middleAmount, general;
        // The quantities follow the amounts from level to level. For one article, 2 pieces for a
        // first customer and 3 for a second give inner totals of 2 and 3 and a middle total of 5.
        double innerQty = 0, middleQty = 0;
        QString customer, article, invoice, heading;
        bool open = false;
        const auto detail = [&] {
            if (l.quantity == 0) return;
            pg.detailAdvance(200);
            pg.lineColumns(l, QLatin1Char(' ') + l.number, true);
            innerAmount += printedAmount(l.ht);
            innerQty += l.quantity;
        };
        // Sets both keys and the invoice, so the first inner group opens along with the middle
        // one.
        const auto startMiddle = [&] {
            customer = l.customer;
            article = l.article;
            invoice = l.number;
            heading = byArticle ? QStringLiteral("ARTICLE : ") + article + QStringLiteral("  ") + l.label
                                : QStringLiteral("CLIENT : ") + customer + QStringLiteral("  ") + nameBlock(invoices, invoice);
            p.setFontBold(true);
            p.setFontSize(10);
            pg.at(100, heading);
            r.y += 100;
        };
        // By article, the customer's name is read from the first invoice of the inner group, as
        // `invoice` is not changed by the lines that follow in it.
        const auto endInner = [&] {
            r.y += 200;
            p.setFontBold(true);
            pg.at(3500, byArticle ? QStringLiteral("Client ") + nameBlock(invoices, invoice) : QStringLiteral("Article ") + article);
            pg.rightAt(10000, quantityText(innerQty));
            pg.rightAt(11000, amountText(innerAmount));
            middleAmount += innerAmount;
            middleQty += innerQty;
            innerAmount = vb::Money();
            innerQty = 0;
        };
        const auto endMiddle = [&] {
            r.y += 300;
            pg.at(2000, heading);
            pg.at(9000, QStringLiteral("TOTAL"));
            // By customer, the middle quantity would mix different articles; it is added up but
            // not printed.
            if (byArticle) pg.rightAt(10000, quantityText(middleQty));
            pg.rightAt(11000, amountText(middleAmount));
            general += middleAmount;
            middleAmount = vb::Money();
            middleQty = 0;
            r.y += 200;
            pg.at(0, rule());
        };
        // These read `l` at the moment of the call, so they give the keys of the new line, to be
        // compared with the kept ones.
        const auto middleKey = [&] { return byArticle ? l.article : l.customer; };
        const auto innerKey = [&] { return byArticle ? l.customer : l.article; };
        while (c.next()) {
            if (!open) {
                startMiddle();
                open = true;
            } else if (middleKey() != (byArticle ? article : customer)) {
                // Inner before middle: endInner hands its amount and quantity to the middle
                // totals, which endMiddle then prints and empties.
                endInner();
                endMiddle();
                r.y += 200;
                startMiddle();
            } else if (innerKey() != (byArticle ? customer : article)) {
                endInner();
                // The outer key is the same here, so setting both changes only the inner one. The
                // invoice has to follow, as the next name is looked up by it.
                customer = l.customer;
                article = l.article;
                invoice = l.number;
            }
            detail();
        }
        // The last line opens no further group, so both levels are closed here; with no line at
        // all they are skipped.
        if (open) {
            endInner();
            endMiddle();
        }
        r.y += 300;
        pg.at(5000, QStringLiteral("TOTAL GENERAL"));
        pg.rightAt(11000, amountText(general));
    });
}

} // namespace documents
