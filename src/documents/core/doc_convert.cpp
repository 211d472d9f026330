// Conversions without a window: the due date and the conversion itself in
// one transaction across the files (the profiles: conversion_profile.cpp).
#include "documents/core/doc_convert.h"
#include "data/document_states.h"

#include "data/documents.h"
#include "data/textforms.h"
#include "data/writesession.h"
#include "documents/core/depot_pricing.h"
#include "documents/core/doc_header.h"
#include "documents/core/doc_lines.h"
#include "platform/db/cursor.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "stock/counters.h"

#include <QHash>
#include <QSet>
#include <QVariantMap>
#include <cmath>
#include <memory>
#include <vector>

namespace documents {

// ---------------------------------------------------------------- due date

std::optional<ConversionTerm> findConversionTerm(db::Database& d, const QString& code, const QString& schema) {
    // The code is bound as a parameter, while the schema name is placed in the text, since a name
    // cannot be bound. An unknown code gives nothing, and conversionDueDate then leaves the
    // document date as the due date.
    db::RecordsetPtr rs = db::Recordset::open(
        d.shared_from_this(), QStringLiteral("select a, b, c from \"%1\".strparrgt where cde_rglt = ?").arg(schema), {code});
    if (rs->eof()) return std::nullopt;
    // A Null column counts as 0, which conversionDueDate reads as "no rule": no months added, no
    // end of month, no fixed day.
    const auto num = [&](int i) { return rs->value(i).isNull() ? 0.0 : vb::CDbl(rs->value(i)); };
    return ConversionTerm{num(0), num(1), num(2)};
}

namespace {

// The month must already be within 1..12, so callers run normalise first; an invalid date would
// have 0 days.
int daysIn(int month, int year) { return QDate(year, month, 1).daysInMonth(); }

// Brings a month count back into 1..12, moving the year.
void normalise(int& m, int& y) {
    // Loops rather than a single step, because a term can add more than twelve months or take some
    // away: month 26 of 2024 becomes month 2 of 2026.
    while (m > 12) {
        m -= 12;
        ++y;
    }
    while (m < 1) {
        m += 12;
        --y;
    }
}

} // namespace

// Works on day, month and year apart and builds a date again at the end. The steps run in a fixed
// order: months, the half month, the cut to the month's length, the end of month, then the fixed
// day, each starting from the day the one before left.
QString conversionDueDate(const QString& documentDate, const std::optional<ConversionTerm>& term) {
    if (!term) return documentDate;
    const QDate doc = QDate::fromString(documentDate, QStringLiteral("dd/MM/yyyy"));
    // A date text that cannot be read comes back unchanged, as it does without a term.
    if (!doc.isValid()) return documentDate;
    int d = doc.day(), y = doc.year();
    // Whole months first; a fraction of a month adds fifteen days.
    int m = int(std::floor(doc.month() + term->b));
    normalise(m, y);
    // The floor above dropped the fraction, which is paid back here as days. 20/11/2024 with 1.5
    // months: month 12, day 35, over the 31 of December, so 04/01/2025. A negative fraction works
    // the same way: minus half a month is one month back plus fifteen days.
    if (term->b != std::trunc(term->b)) {
        d += 15;
        const int length = daysIn(m, y);
        // The day is at most 31 + 15 = 46, so taking off one month's length is enough to land
        // inside the next month.
        if (d > length) {
            d -= length;
            ++m;
            normalise(m, y);
        }
    }
    d = std::min(d, daysIn(m, y));   // 31 January plus one month: end of February
    // The end of month must be taken once the month is settled, and before the fixed day, which
    // then counts from that last day.
    if (term->a == 1) d = daysIn(m, y);
    const int fixed = int(std::lround(term->c));
    if (fixed != 0) {
        // A day already past the fixed one moves to the next month; a day equal to it stays.
        // 15/01/2024 with one month, end of month and fixed day 10: 29/02, past the 10th, so
        // 10/03/2024.
        if (d > fixed) {
            ++m;
            normalise(m, y);
        }
        d = std::clamp(fixed, 1, daysIn(m, y));   // a fixed day 31 in April falls on the 30th
    }
    return QDate(y, m, d).toString(QStringLiteral("dd/MM/yyyy"));
}

// ---------------------------------------------------------------- the conversion

namespace {

// Names are put in lower case because the sets compare exactly; the field lists of the profiles
// must therefore be in lower case too, or a column would count as absent.
QSet<QString> fieldsOf(db::Database& d, const QString& table, const QString& schema) {
    QSet<QString> out;
    for (const db::FieldInfo& f : d.fields(table, schema)) out.insert(f.name.toLower());
    return out;
}

// The listed fields that the source and the target both hold (older files
// may lack an edition's field).
QStringList common(const QStringList& listed, const QSet<QString>& a, const QSet<QString>& b) {
    // The order of `listed` is kept. Passing the same set twice checks the list against one file
    // alone, as the text lines do, having no source row.
    QStringList out;
    for (const QString& f : listed)
        if (a.contains(f) && b.contains(f)) out << f;
    return out;
}

// Adds a name to the columns a write carries, once.
void carry(QStringList& fields, const QString& f) {
    if (!fields.contains(f)) fields << f;
}

} // namespace

// The texts come in the order they are to be shown; a conversion that went through has none.
QStringList refusalTexts(const ConversionProfile& p, ConversionStatus s) {
    switch (s) {
    case ConversionStatus::Converted: return {};
    case ConversionStatus::NoLines: return {p.emptyText, kImpossibleText};
    case ConversionStatus::NoHeader: return {kSourceMissingText, kImpossibleText};
    case ConversionStatus::AlreadyConverted:
        // The common text for a converted document stands alone; a profile's own wording is
        // followed by the text saying the conversion is impossible.
        if (p.convertedText == kConvertedText) return {kConvertedText};
        return {p.convertedText, kImpossibleText};
    case ConversionStatus::SeriesFull: return {kSeriesFullText, kImpossibleText};
    }
    return {};
}

namespace {

// The header's value of a mark field.
QString markOf(const data::DocumentHeader& h, const QString& field) {
    // Any name other than fac_ncl reads the main mark, so a further mark field in a profile's
    // sourceMarks needs its own case here, or its check would look at the wrong value.
    return field == QLatin1String("fac_ncl") ? h.secondMark : h.mark;
}

// Starts from a fresh result, so dates already worked out before a refusal do not reach the
// caller.
ConversionResult refused(ConversionStatus s) {
    ConversionResult r;
    r.status = s;
    return r;
}

QString orEmpty(const QString& t) { return t.isNull() ? QStringLiteral("") : t; }

// The rest of a multi-depot delivery note's party once its account and
// address are set: no delivery lines (the closing text line names where the
// goods go), its own address repeated in its second block.
void setDealerLayout(data::DocumentHeader& h, QStringList& fields) {
    // Runs last on both paths of setDealer, because the second block is copied from the address
    // set just before. The column list covers the fields setDealer filled as well as those set
    // here: a field assigned without its column would not be carried by the write.
    h.delivery1 = h.delivery2 = h.delivery3 = h.delivery4 = QStringLiteral("");
    h.billing1 = h.address1;
    h.billing2 = h.address2;
    h.billing3 = h.address3;
    h.billingPostcode = h.postcode;
    h.billingTown = h.town;
    for (const char* f : {"fac_cde", "fac_int", "fac_nom", "fac_ad1", "fac_ad2", "fac_ad3", "fac_cp", "fac_vil",
                          "fac_rglt", "fac_nic", "fac_liv1", "fac_liv2", "fac_liv3", "fac_liv4", "fac_ad1c",
                          "fac_ad2c", "fac_ad3c", "fac_cpc", "fac_vilc"})
        carry(fields, QLatin1String(f));
}

// The party and addresses of a multi-depot delivery note: the dealer's
// customer account named by the order's fac_blint, else the order's second
// address block; an order without fac_blint (no dealer), its own customer.
void setDealer(db::Database& d, const QString& zen, const data::DocumentHeader& order, data::DocumentHeader& h,
               QStringList& fields) {
    // Trimmed, so that a reference made of blanks counts as no dealer.
    h.customer = order.noteReference.trimmed();
    if (h.customer.isEmpty()) {
        // An order without a dealer names no other account: the note is
        // made out to the ordering customer, its code and name as the order
        // holds them.
        h.customer = orEmpty(order.customer);
        h.contact = orEmpty(order.contact);
        h.name = orEmpty(order.name);
        h.address1 = orEmpty(order.address1);
        h.address2 = orEmpty(order.address2);
        h.address3 = orEmpty(order.address3);
        h.postcode = orEmpty(order.postcode);
        h.town = orEmpty(order.town);
        h.payment = orEmpty(order.payment);
        h.nic = orEmpty(order.nic);
        setDealerLayout(h, fields);
        return;
    }
    // The select order matters: the columns are read back below by position, from 0 for the
    // contact to 8 for clt_nic.
    db::RecordsetPtr c = db::Recordset::open(
        d.shared_from_this(),
        QStringLiteral("select clt_int, clt_nom, clt_ad1, clt_ad2, clt_ad3, clt_cp, clt_vil, clt_rglt, clt_nic "
                       "from %1.strclient where clt_cod = ?")
            .arg(zen),
        {h.customer});
    // Seven characters or more cannot be a customer code, so only the code goes back to the
    // ordering customer. The recordset is still at its end, and the address therefore comes from
    // the order's second block below. A short unknown code is kept as the customer.
    if (c->eof() && h.customer.size() > 6) {
        // A reference text that names no account and does not fit a
        // customer code: the note stays the ordering customer's.
        h.customer = orEmpty(order.customer);
    }
    if (!c->eof()) {
        h.contact = c->textAt(0);
        h.name = c->textAt(1);
        h.address1 = c->textAt(2);
        h.address2 = c->textAt(3);
        h.address3 = c->textAt(4);
        h.postcode = c->textAt(5);
        h.town = c->textAt(6);
        h.payment = c->textAt(7);
        h.nic = c->textAt(8);
    } else {
        h.contact = orEmpty(order.contact);
        // The second block holds the name in its first line, so everything moves up by one:
        // billing1 to the name, billing2 and billing3 to the first two address lines, and the
        // third stays empty.
        h.name = orEmpty(order.billing1);
        h.address1 = orEmpty(order.billing2);
        h.address2 = orEmpty(order.billing3);
        h.address3 = QStringLiteral("");
        h.postcode = orEmpty(order.billingPostcode);
        h.town = orEmpty(order.billingTown);
        h.payment = orEmpty(order.payment);
        h.nic = QStringLiteral("");
    }
    setDealerLayout(h, fields);
}

// A new supplier order starts without amounts, on the payment code "01",
// and names the document it was made from.
void setSupplierOrder(const ConversionProfile& p, const data::DocumentHeader& source, data::DocumentHeader& h,
                      QStringList& fields) {
    // Runs after the header fields were copied, so these values replace the source's. Each field
    // reset here needs its column in the list below, also when the profile does not copy it.
    h.ht = h.ttc = h.surcharge = h.deposit = h.carriage = h.exemptCarriage = vb::Money();
    h.tv1 = h.tv2 = h.tv3 = h.levyVat = h.levy = h.carriageVat = h.earlyPaymentAmount = vb::Money();
    h.earlyPayment = h.discount = 0;
    h.ch = QString();
    h.payment = QStringLiteral("01");
    h.carriagePaid = QStringLiteral("N");
    h.notes = source.number;
    h.nic = QStringLiteral("");
    for (const char* f : {"fac_ttc", "fac_ht", "fac_esc", "fac_rem", "fac_maj", "fac_acpt", "fac_port", "fac_exo",
                          "fac_tv1", "fac_tv2", "fac_tv3", "fac_ffa", "fac_par", "fac_tvp", "fac_mes", "fac_ch",
                          "fac_rglt", "fac_fco", "fac_bl", "fac_nic"})
        carry(fields, QLatin1String(f));
    // An order made from tenders leaves here with the customer and address copied from the source,
    // which hold the supplier; only its delivery dates are blanked, with the empty date mask in
    // both the shown and the sort form.
    if (p.headerRule == HeaderRule::FromTenders) {
        h.plannedDelivery = h.delivered = QStringLiteral("__/__/____");
        h.plannedDeliverySort = h.deliveredSort = QStringLiteral("________");
        for (const char* f : {"fac_dlp", "fac_liv", "fac_dlp_tri", "fac_liv_tri"}) carry(fields, QLatin1String(f));
        return;
    }
    // From a delivery note: no supplier yet; delivered where the note went.
    h.customer = QStringLiteral("999999");
    h.contact = h.name = h.address1 = h.address2 = h.address3 = h.postcode = h.town = QStringLiteral("");
    h.delivery3 = h.delivery4 = h.supplier = QStringLiteral("");
    // The note's parties change places: its contact and name become the first delivery lines, and
    // its own delivery lines fill the second address block.
    h.delivery1 = orEmpty(source.contact);
    h.delivery2 = orEmpty(source.name);
    h.billing1 = orEmpty(source.delivery1);
    h.billing2 = orEmpty(source.delivery2);
    h.billing3 = orEmpty(source.delivery3);
    // The fourth delivery line holds postcode and town together: "75011PARIS" gives "75011" and
    // "PARIS". A text of five characters or fewer leaves the town empty.
    const QString town = orEmpty(source.delivery4);
    h.billingPostcode = town.left(5);
    h.billingTown = town.mid(5);
    // A null date, with both order date columns carried, clears what the header copy may have
    // brought along.
    h.orderDate = QDate();
    for (const char* f : {"fac_cde", "fac_int", "fac_nom", "fac_ad1", "fac_ad2", "fac_ad3", "fac_cp", "fac_vil",
                          "fac_liv1", "fac_liv2", "fac_liv3", "fac_liv4", "fac_frn", "fac_ad1c", "fac_ad2c",
                          "fac_ad3c", "fac_cpc", "fac_vilc", "fac_cdat", "fac_datc"})
        carry(fields, QLatin1String(f));
}

// The text line that names the source or the customer delivered.
data::DocumentLine textLine(const QString& number, const QString& line, const QString& label, const QDate& date) {
    // The article code "TX" marks the line as text: applyLineRule does not price such a line again
    // if this document is itself converted later. Quantity and amounts stay at the defaults of the
    // line type.
    data::DocumentLine t;
    t.number = number;
    t.line = line;
    t.article = QStringLiteral("TX");
    t.colour = t.family = t.subFamily = t.customerFamily = t.customerSubFamily = QStringLiteral("000");
    t.label = label.left(62);
    t.label2 = t.customer = t.account = t.representative = t.unit = t.count = t.stockRef = t.stockColour =
        QStringLiteral("");
    t.vatCode = QStringLiteral("1");
    t.unitCode = QStringLiteral("0");
    t.note = QStringLiteral("00000");
    t.memo = QStringLiteral(" ");
    t.date = date;
    return t;
}

// Amount columns such as fac_pa, fac_pv and fac_ht are listed although textLine does not set them,
// so that they are written with their default values. The list is cut down to the target's own
// columns before each write.
const QStringList kTextLineFields = {"fac_no",  "fac_lg",   "fac_art",  "fac_cok", "fac_fam",    "fac_sfam",
                                     "fac_cfm", "fac_csf",  "fac_lib",  "fac_libs", "fac_cde",   "fac_cpta",
                                     "fac_rep", "fac_uni",  "fac_nbre", "fac_ori", "fac_qtel", "fac_pa",    "fac_remf",
                                     "fac_remx", "fac_pv",  "fac_ht",   "fac_tar",  "fac_tva",   "fac_bl",
                                     "fac_dat", "fac_memo", "fac_refstk", "fac_colstk"};

// The source of a conversion, read and checked inside the write transaction.
struct ConversionSource {
    // Converted here means that nothing stands against the conversion so far. After NoLines or
    // NoHeader the header and the Null columns are not filled.
    ConversionStatus status = ConversionStatus::Converted;
    data::DocumentHeader header;
    std::vector<data::DocumentLine> lines;
    // The columns each line leaves Null, by line number: a copy keeps them
    // Null (the typed line reads a Null number as 0).
    QHash<QString, QSet<QString>> nullColumns;
};

// The Null columns of the lines of document `number` in `src`, by line number.
QHash<QString, QSet<QString>> nullLineColumns(db::Database& d, const QString& number, const QString& src) {
    QHash<QString, QSet<QString>> out;
    db::Cursor c(d.shared_from_this(), QStringLiteral("select * from %1.strfaclig where fac_no = ?").arg(src), {number});
    const int lg = c.fieldIndex(QStringLiteral("fac_lg"));
    while (c.next()) {
        // The entry is created even for a line without Null columns. Two rows under the same line
        // number share one entry, so a column Null in either is treated as Null for both.
        QSet<QString>& nulls = out[c.text(lg)];
        for (int i = 0; i < c.fieldCount(); ++i)
            if (c.isNull(i)) nulls.insert(c.fieldInfo(i).name.toLower());
    }
    return out;
}

ConversionSource readConversionSource(db::Database& d, const ConversionProfile& p, const QString& number,
                                      const QString& src) {
    ConversionSource out;
    out.lines = data::readDocumentLines(d, number, true, src);
    // The skipped line goes before the test for emptiness, so a source holding nothing else is
    // refused as having no lines. Lines skipped by their label are dropped only while writing and
    // do not count in this test.
    if (!p.skippedLine.isEmpty())
        std::erase_if(out.lines, [&](const data::DocumentLine& l) { return l.line == p.skippedLine; });
    if (out.lines.empty()) {
        out.status = ConversionStatus::NoLines;
        return out;
    }
    const std::optional<data::DocumentHeader> found = data::readDocumentHeader(d, number, src);
    if (!found) {
        out.status = ConversionStatus::NoHeader;
        return out;
    }
    out.header = *found;
    out.nullColumns = nullLineColumns(d, number, src);
    // One mark is enough to refuse. The marks are read under the same transaction that sets them
    // at the end, so a document converted meanwhile from another place is noticed here.
    for (const QString& mark : p.sourceMarks)
        if (data::isStateLetter(markOf(out.header, mark), data::DocumentState::Transferred))
            out.status = ConversionStatus::AlreadyConverted;
    return out;
}

// The new document's date and due date, in their "dd/mm/yyyy" forms; the
// date itself.
QDate setConversionDates(db::Database& d, const ConversionProfile& p, const ConversionRequest& r,
                        const data::DocumentHeader& source, const QString& zen, ConversionResult& out) {
    const QDate date = p.documentDate == DateRule::SourceDate ? source.date : r.today;
    out.date = data::dateText(date);
    // A due date given in the request wins under the rules Today and Term; Copied and SourceDate
    // take the source's dates and do not look at it. Term starts from the new document's date, set
    // just above, with the source's payment code.
    switch (p.dueDate) {
    case DateRule::Today: out.dueDate = !r.dueDate.isEmpty() ? r.dueDate : out.date; break;
    case DateRule::Term:
        out.dueDate = !r.dueDate.isEmpty() ? r.dueDate
                                           : conversionDueDate(out.date, findConversionTerm(d, source.payment, zen));
        break;
    case DateRule::Copied: out.dueDate = data::dateText(source.dueDate); break;
    case DateRule::SourceDate: out.dueDate = data::dateText(source.date); break;
    }
    return date;
}

// The header of the new document numbered `no`, with the columns it carries.
data::DocumentHeader convertedHeader(db::Database& d, const ConversionProfile& p, const data::DocumentHeader& source,
                                     const QStringList& headerFields, const QString& no, const QString& zen,
                                     const QDate& date, const ConversionResult& out, QStringList& fields) {
    data::DocumentHeader h;
    // The copy comes first and the rules after it overwrite what they change; `fields` follows
    // along, since a value set without its column would not be carried to the file.
    data::copyHeaderFields(h, source, headerFields);
    fields = headerFields;
    h.number = no;
    carry(fields, QStringLiteral("fac_no"));
    if (p.newDocumentState) {
        h.mark = data::stateLetter(data::DocumentState::Open);
        carry(fields, QStringLiteral("fac_cpt"));
    } else if (data::isStateLetter(h.mark, data::DocumentState::Transferred)) {
        // A new document never starts as already converted or posted.
        h.mark = data::stateLetter(data::afterReopening(data::DocumentState::Transferred));
    }
    if (p.customerReference) {
        h.supplier = customerDocumentReference(d, orEmpty(source.customer), QString());
        carry(fields, QStringLiteral("fac_frn"));
    }
    // The header rules read the source and change the copy. The dates are set after them, and so
    // hold under every rule.
    switch (p.headerRule) {
    case HeaderRule::Copy: break;
    case HeaderRule::Dealer: setDealer(d, zen, source, h, fields); break;
    case HeaderRule::FromTenders:
    case HeaderRule::FromNote: setSupplierOrder(p, source, h, fields); break;
    }
    h.date = date;
    h.dueDate = data::dateFromText(out.dueDate);
    for (const char* f : {"fac_fdat", "fac_datf", "fac_edat", "fac_date"}) carry(fields, QLatin1String(f));
    if (p.depotReference) {
        // The month is cut from the date text: number 240017 on 05/03/2024 gives "03240017 du
        // 05/03/2024". This replaces a copied reference, but setDealer has read the dealer from
        // the source header, which stays untouched.
        h.noteReference = out.date.mid(3, 2) + no + QStringLiteral(" du ") + out.date;
        carry(fields, QStringLiteral("fac_blint"));
    }
    return h;
}

// The line rule of the profile applied to a copied line.
void applyLineRule(db::Database& d, const ConversionProfile& p, const CustomerPricing& pricing, const QString& zen,
                   const data::DocumentLine& line, data::DocumentLine& l, QStringList& fields) {
    // `line` is the source line and `l` its copy, which alone is changed. Quantities and old
    // prices are read from `line`, so they do not depend on which columns the profile copies.
    switch (p.lineRule) {
    case LineRule::Copy: break;
    case LineRule::Repriced: {
        if (line.line == QLatin1String("000") || line.article == QLatin1String("TX") ||
            line.colour == QLatin1String("TXT"))
            break;   // copied only
        const std::optional<LinePricing> priced = repriceLine(d, zen, pricing, p.secondDiscountGrid, line);
        if (!priced) break;   // not priced again: the order's own values stay
        l.price = priced->price;
        l.discount = priced->discount;
        l.netPrice = priced->net;
        l.ht = priced->amount;
        // The columns are carried again because one that was Null in the source has been taken out
        // of the list, and its new value would otherwise be left out.
        for (const char* f : {"fac_px", "fac_remx", "fac_pv", "fac_ht"}) carry(fields, QLatin1String(f));
        break;
    }
    case LineRule::PricesCleared:
    case LineRule::PurchasePrice: {
        const bool purchase = p.lineRule == LineRule::PurchasePrice;
        // Purchase price, price and net price end up equal, with no discount between them: 12.50
        // for a quantity of 4 gives 12.50 three times and an amount of 50.00. Under PricesCleared
        // all of them are 0.
        l.purchasePrice = purchase ? line.purchasePrice : vb::Money();
        l.price = l.purchasePrice;
        l.netPrice = l.purchasePrice;
        l.lineDiscount = l.discount = 0;
        l.ht = purchase ? line.purchasePrice * line.quantity : vb::Money();
        // The line's note takes the number of the source document, so each supplier order line can
        // be traced to where it came from.
        l.note = line.number;
        for (const char* f : {"fac_pa", "fac_px", "fac_remf", "fac_remx", "fac_pv", "fac_ht", "fac_bl"})
            carry(fields, QLatin1String(f));
        break;
    }
    }
}

// The stock counters and depot a converted line moves, and the marks the
// line keeps of them.
void moveConvertedLineStock(db::Database& d, const ConversionProfile& p, const QString& zen, const QString& depot,
                            const QSet<QString>& targetLineFields, const data::DocumentLine& line,
                            data::DocumentLine& l, QStringList& fields) {
    const double q = line.quantity;
    // This is the stock article as the source line recorded it. The depot exits further down work
    // out their own key from the line's article and colour instead.
    const stock::ArticleKey stored{orEmpty(line.stockRef), orEmpty(line.stockColour)};
    if (p.outstandingOrders) {
        QString gra = QStringLiteral("0");
        double emb = 0;
        if (stock::readArticleStock(d, stored, zen)) {
            if (q != 0) {
                // The order counter goes up before the stock is read, so the figure already has
                // this line taken off. With 11 in stock, nothing on order and a quantity of 5, 6
                // remain and the line is unmarked; with 10, 5 remain, which is not more than 5,
                // and it gets "*".
                stock::addToArticleCounter(d, stored, stock::Counter::CustomerOrders, q, zen);
                const double available =
                    d.scalar(QStringLiteral("select coalesce(stk1_art,0) + coalesce(stk2_art,0) - "
                                            "coalesce(stk3_art,0) - coalesce(enc_art,0) from %1.strarticle "
                                            "where ref_art = ? and col_art = ?")
                                 .arg(zen),
                             {stored.ref, stored.col})
                        .toDouble();
                if (!(available > q)) gra = QStringLiteral("*");
            }
            const QVariant weight = d.scalar(
                QStringLiteral("select poid_art from %1.strarticle where ref_art = ? and col_art = ?").arg(zen),
                {stored.ref, stored.col});
            emb = weight.isNull() ? 0.0 : vb::CDbl(weight);
        }
        // Both marks are written for every line under this counter rule; an article not found
        // leaves "0" and a weight of 0.
        l.freeGoods = gra;
        l.packages = emb;
        carry(fields, QStringLiteral("fac_gra"));
        carry(fields, QStringLiteral("fac_emb"));
    }
    if (p.invoicedFromOutstanding && q != 0) {
        // The order counter goes down only when the exits counter accepted the quantity, so the
        // two move together.
        if (stock::addToArticleCounter(d, stored, stock::Counter::Exits, q, zen))
            stock::addToArticleCounter(d, stored, stock::Counter::CustomerOrders, -q, zen);
    }
    if (p.stockExits && q != 0) stock::addToArticleCounter(d, stored, stock::Counter::Exits, q, zen);
    const QString& cok = line.colour;
    if (p.depotExits && q != 0 && !cok.isEmpty() && cok != QLatin1String("DEF")) {
        // A line without colour, or with colour "DEF", has not come this far and moves nothing.
        // The key found here serves the article's counter and the depot alike, so both book the
        // same stock article.
        const stock::ArticleKey key = stock::stockKeyOf(d, {line.article.isNull() ? QStringLiteral("") : line.article, cok}, zen);
        stock::addToArticleCounter(d, key, stock::Counter::Exits, q, zen);
        // The line keeps the stock article and the depot it moved, so that
        // deleting the delivery note gives the quantity back to them.
        if (targetLineFields.contains(QStringLiteral("fac_refstk"))) {
            l.stockRef = key.ref;
            l.stockColour = key.col;
            carry(fields, QStringLiteral("fac_refstk"));
            carry(fields, QStringLiteral("fac_colstk"));
        }
        const bool textArticle = key.ref == QLatin1String("TX") || key.col == QLatin1String("TXT");
        // A text article has no depot row to move, and a user code that names no depot leaves only
        // the article's counter moved. The depot is noted on the line only when its exits were
        // booked.
        if (!textArticle && !depot.isEmpty()) {
            stock::addToDepot(d, key, depot, stock::Kind::Exit, q, stock::DepotRow::CreateMissing, zen);
            l.depot = depot;
            carry(fields, QStringLiteral("fac_dep"));
        }
    }
}

// Copies the source's lines to the new document; the number of the last
// line copied.
QString writeConvertedLines(db::Database& d, const ConversionProfile& p, const ConversionRequest& r,
                            const ConversionSource& source, const QStringList& lineFields,
                            const QSet<QString>& targetLineFields, const QString& zen, const ConversionResult& out) {
    // The depot depends on the user alone, so it is worked out once for all lines.
    const QString depot = depotOfUser(r.ctx.uti);
    // A profile that copies fac_dat keeps the source's line dates; otherwise each line takes the
    // day of the conversion.
    const bool datedLines = !p.lineFields.contains(QStringLiteral("fac_dat"));
    // Read once, for the customer of the new document and not of the source: under the Dealer rule
    // that is the dealer's account. The caller must therefore have set out.customer before.
    const CustomerPricing pricing =
        p.lineRule == LineRule::Repriced ? customerPricing(d, zen, out.customer) : CustomerPricing{};
    QString lastLine;
    for (const data::DocumentLine& line : source.lines) {
        // A line skipped here does not count as the last line either, so the closing text line is
        // numbered after the last one really copied.
        if (!p.skippedLabel.isEmpty() && orEmpty(line.label).left(p.skippedLabel.size()) == p.skippedLabel) continue;
        data::DocumentLine l;
        data::copyLineFields(l, line, lineFields);
        // A field the source leaves Null stays Null.
        QStringList fields = lineFields;
        const QSet<QString> nulls = source.nullColumns.value(line.line);
        // The typed copy holds 0 where the source had Null. Leaving the column out of the write
        // keeps that 0 from being stored; the rules below can put a column back when they set a
        // value of their own.
        fields.removeIf([&](const QString& f) { return nulls.contains(f); });
        l.number = out.number;
        carry(fields, QStringLiteral("fac_no"));
        if (datedLines) {
            l.date = r.today;
            carry(fields, QStringLiteral("fac_dat"));
        }
        lastLine = line.line;
        applyLineRule(d, p, pricing, zen, line, l, fields);
        moveConvertedLineStock(d, p, zen, depot, targetLineFields, line, l, fields);
        // The line "000" goes with the header and moves nothing.
        if (p.linesBookedAsEntered && line.line != QLatin1String("000")) {
            // The stock is moved by the document manager's own rules for the target kind, with +1
            // for an added line, so that a later deletion in that manager can reverse the same
            // movement.
            const FacgesProfile& manager = facgesProfile(r.ctx.edition);
            // A line without a depot moves the document's, as a line typed
            // in it does, and keeps it for the deletion.
            if (manager.lineBooking(p.targetKind).depot && orEmpty(l.depot).isEmpty() &&
                targetLineFields.contains(QStringLiteral("fac_dep"))) {
                l.depot = orEmpty(source.header.depot);
                carry(fields, QStringLiteral("fac_dep"));
            }
            if (moveLineStock(manager, d, p.targetKind, l, +1, zen) &&
                targetLineFields.contains(QStringLiteral("fac_refstk"))) {
                carry(fields, QStringLiteral("fac_refstk"));
                carry(fields, QStringLiteral("fac_colstk"));
            }
        }
        // Written after the line rule and the stock moves, because these fill in prices, marks,
        // stock article and depot on the copy.
        data::writeDocumentLine(d, l, QStringLiteral("main"), fields, data::RowWrite::Add);
    }
    return lastLine;
}

// The text line the profile adds after the copied lines.
void writeConversionTextLine(db::Database& d, const ConversionProfile& p, const ConversionRequest& r,
                             const data::DocumentHeader& source, const QSet<QString>& targetLineFields,
                             const QString& lastLine, const ConversionResult& out) {
    switch (p.textLine) {
    case TextLineRule::None: break;
    case TextLineRule::NamesSource: {
        // The number is the one requested and the date the source's own, whatever date the text
        // line itself bears.
        const QString label = p.textLinePrefix + r.number + QStringLiteral(" du ") + source.dateText();
        const data::DocumentLine t =
            textLine(out.number, p.textLineNumber, label, p.textLineOfSourceDate ? source.date : r.today);
        data::writeDocumentLine(d, t, QStringLiteral("main"), common(kTextLineFields, targetLineFields, targetLineFields),
                                data::RowWrite::Add);
        break;
    }
    case TextLineRule::DeliveredTo: {
        const QString label = QStringLiteral("Livraison : ") + orEmpty(source.name) + QStringLiteral(" ") +
                              orEmpty(source.postcode) + QStringLiteral("-") + orEmpty(source.town);
        // Numbered three after the last copied line and padded to three digits: "012" gives "015".
        // Without any copied line the text is empty, counts as 0, and gives "003".
        data::DocumentLine t = textLine(out.number, QStringLiteral("%1").arg(qint64(vb::Val(lastLine)) + 3, 3, 10, QLatin1Char('0')), label, r.today);
        t.customer = out.customer;
        t.unitCode = t.postcode = t.depot = t.printRef = QStringLiteral("");
        t.catalogue = vb::Money();
        // This text line also sets postcode, depot, print reference and catalogue price, so their
        // columns join the common list; those the target lacks are dropped again by common.
        QStringList fields = kTextLineFields;
        for (const char* f : {"fac_cp", "fac_dep", "ref_edt", "fac_cat"})
            fields << QLatin1String(f);
        data::writeDocumentLine(d, t, QStringLiteral("main"), common(fields, targetLineFields, targetLineFields),
                                data::RowWrite::Add);
        break;
    }
    }
}

} // namespace

// Reads and checks the source, takes a number while writing the header, copies the lines with
// their stock moves, adds the text line and marks the source, all in one transaction. A refusal
// returns before the commit.
ConversionResult convertDocument(const ConversionProfile& p, const ConversionRequest& r) {
    data::WriteSession s(r.dataFolder, p.targetFile);
    // The target file is the session's main schema; the source and the shared tables are reached
    // through the aliases below, which is why the helpers take a schema name.
    s.attach(p.sourceFile).attach(QStringLiteral("zendaro.mdb"));
    db::Database& d = *s;
    const QString src = data::WriteSession::alias(p.sourceFile);
    const QString zen = data::WriteSession::alias(QStringLiteral("zendaro.mdb"));
    ConversionResult out;

    db::Transaction tx(d);   // takes the write lock of every file at once
    const ConversionSource source = readConversionSource(d, p, r.number, src);
    if (source.status != ConversionStatus::Converted) return refused(source.status);
    const QDate date = setConversionDates(d, p, r, source.header, zen, out);

    // The columns of both files are compared at each run, so a file lacking an edition's field is
    // still converted, without that field.
    const QStringList headerFields =
        common(p.headerFields, fieldsOf(d, QStringLiteral("strfacent"), src), fieldsOf(d, QStringLiteral("strfacent"), "main"));
    const QSet<QString> targetLineFields = fieldsOf(d, QStringLiteral("strfaclig"), "main");
    const QStringList lineFields =
        common(p.lineFields, fieldsOf(d, QStringLiteral("strfaclig"), src), targetLineFields);

    SeriesBounds bounds = conversionSeries(p, r.ctx.uti, r.ctx.vqd);
    // An invoice of the data folder stays below the local invoices' blocks.
    if (p.targetKind == Kind::FAC && bounds.below.isEmpty() && !r.ctx.localFolder) bounds.below = seriesEnd(r.ctx, Kind::FAC);
    // The function holds `bounds` by reference, so the upper bound set just above applies to it as
    // well as to the search for the highest number.
    const db::NumberSeries series{QStringLiteral("strfacent"), QStringLiteral("fac_no"), bounds.above, bounds.below,
                                  [&](const QString& highest) { return nextInSeries(bounds, highest); }};
    data::DocumentHeader written;
    // The header is written inside the callback, with the number being tried, and kept in
    // `written` for the steps after. No number means that the series is full.
    const std::optional<QString> number = db::takeNextNumber(d, series, [&](const QString& no) {
        QStringList fields;
        written = convertedHeader(d, p, source.header, headerFields, no, zen, date, out, fields);
        data::writeDocumentHeader(d, written, QStringLiteral("main"), fields, data::RowWrite::Add);
    });
    if (!number) return refused(ConversionStatus::SeriesFull);
    out.number = *number;
    // Taken from the header as written, since the header rule may have changed the customer;
    // pricing and the closing text line both rely on it.
    out.customer = orEmpty(written.customer);

    const QString lastLine = writeConvertedLines(d, p, r, source, lineFields, targetLineFields, zen, out);
    writeConversionTextLine(d, p, r, source.header, targetLineFields, lastLine, out);

    // The source is marked once the new document is complete. The commit then stores the document,
    // the counters and these marks together, so a marked source has its new document.
    for (const QString& mark : p.sourceMarks)
        d.execute(QStringLiteral("update %1.strfacent set %2 = " DOC_TRANSFERRED_SQL " where fac_no = ?").arg(src, mark),
                  {r.number});
    if (p.marksSourceLines)
        d.execute(QStringLiteral("update %1.strfaclig set fac_bl = '999999' where fac_no = ?").arg(src), {r.number});
    tx.commit();
    return out;
}

} // namespace documents
