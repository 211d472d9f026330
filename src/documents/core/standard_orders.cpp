/*
 * Builds, renumbers and edits customers' standard orders, kept as a header in strtypent and lines
 * in strtyplig. Generation reads the purchases of a period from the attached vente and historic
 * files, merges them into one line per article and colour, then deletes the old order and writes
 * the new one. The editing functions work on a database passed by the caller and report a refusal
 * or a false result when nothing was changed. Line "000" is a blank line that precedes the
 * numbered ones, and renumbering leaves it alone.
 */
#include "documents/core/standard_orders.h"

#include "data/catalogue.h"

#include "data/textforms.h"
#include "data/writesession.h"
#include "platform/db/cursor.h"

#include <vector>

namespace documents {

const StandardOrderSettings& standardOrderSettings() {
    // Built with its default values on the first call, then shared, so the reference stays valid
    // for later callers.
    static const StandardOrderSettings s;
    return s;
}

namespace {

// "yyyymmdd" → "dd/mm/yyyy" from the characters, as the generation builds it.
QString displayDate(const QString& sortable) {
    // Cuts by position, so "20240315" gives "15/03/2024"; the text is not checked as a date.
    return sortable.mid(6, 2) + QLatin1Char('/') + sortable.mid(4, 2) + QLatin1Char('/') + sortable.left(4);
}

struct Purchase {
    QString art, cok, lib, dat;
    // Kept as a QVariant so that the price read from the invoice line is handed to the insert
    // without conversion.
    QVariant pv;
};

// The latest line of each article and colour bought by the customer in the
// period, in article and colour order (the first returned among lines of the
// same latest date). A line without article (Null) names nothing to order
// again and is left out, as the text lines "TX" are.
std::vector<Purchase> latestPurchases(db::Database& d, const QString& schema, const QString& customer,
                                      const QString& from, const QString& to) {
    std::vector<Purchase> out;
    // Dates are compared as "yyyymmdd" text, where text order is date order, and both bounds are
    // included. The schema goes in through arg because a schema name cannot be a bound parameter.
    db::Cursor c(d.shared_from_this(),
                 QStringLiteral("select fac_art, fac_cok, fac_lib, fac_pv, fac_dat from (select l.*, row_number() over "
                                "(partition by fac_art, fac_cok order by fac_dat desc, rowid) as n from %1.strfaclig l "
                                "where fac_cde = ? and fac_lg <> '000' and fac_art <> 'TX' "
                                "and fac_dat >= ? and fac_dat <= ?) where n = 1 order by fac_art, fac_cok")
                     .arg(schema),
                 {customer, from, to});
    while (c.next())
        out.push_back({c.text("fac_art"), c.text("fac_cok"), c.text("fac_lib"), c.text("fac_dat"), c.value("fac_pv")});
    return out;
}

QString lastLineNumber(db::Database& d, const QString& customer) {
    // The maximum is taken on text, which works because numbers are padded: "010" sorts after
    // "009", where "10" would sort before "9". With no line at all max gives Null, read here as an
    // empty string.
    return d.scalar(QStringLiteral("select max(fac_lg) from strtyplig where fac_no = ?"), {customer}).toString();
}

void writeBlankLine(db::Database& d, const QString& customer, const QString& dat, const QString& datf) {
    d.execute(QStringLiteral("insert into strtyplig (fac_no, fac_cde, fac_lg, fac_art, fac_cok, fac_lib, fac_pv, fac_dat, "
                             "fac_datf) values (?, ?, '000', '', '', '', 0, ?, ?)"),
              {customer, customer, dat, datf});
}

// The number of the next added line, writing the blank line first when the
// customer has no line at all ("" when the three digits are used up).
QString nextAddedNumber(db::Database& d, const QString& customer) {
    const QString last = lastLineNumber(d, customer);
    if (last.isEmpty()) {
        writeBlankLine(d, customer, QStringLiteral("00000000"), QStringLiteral("__/__/____"));
        return data::line3(2);
    }
    // Added lines go up in steps of two, like generated ones: after "006" comes 8, and an order
    // holding only "000" gets 2.
    const int next = last.toInt() + 2;
    return next > kStandardOrderLastNumber ? QString() : data::line3(next);
}

QString tooManyLines(const QString& customer) {
    return QStringLiteral("La commande type du client %1 ne peut pas dépasser %2 lignes.")
        .arg(customer)
        .arg(kStandardOrderMaxLines);
}

} // namespace

namespace {

// One customer's standard order replaced on a session holding typecde.mdb
// with vente.mdb and historic.mdb attached, inside a transaction of its own
// (a savepoint of the caller's).
GenerationResult generateOn(db::Database& s, const StandardOrderCustomer& c, const QString& from, const QString& to) {
    db::Transaction tx(s);
    // A pair bought in the current invoices takes the values of its latest
    // current line, even when the archive holds a later one.
    std::vector<Purchase> lines = latestPurchases(s, QStringLiteral("vente"), c.code, from, to);
    // For example, a pair invoiced on 20240110 in vente and on 20240220 in historic keeps the
    // price and date of 20240110.
    std::vector<Purchase> archived = latestPurchases(s, QStringLiteral("historic"), c.code, from, to);
    const auto samePair = [](const Purchase& a, const Purchase& b) {
        return a.art.compare(b.art, Qt::CaseInsensitive) == 0 && a.cok.compare(b.cok, Qt::CaseInsensitive) == 0;
    };
    for (const Purchase& a : archived) {
        bool found = false;
        // The search also covers archived lines already appended, so archived pairs differing only
        // in case end up as one line.
        for (const Purchase& l : lines) found = found || samePair(a, l);
        if (!found) lines.push_back(a);
    }
    // This check comes before the deletes, so a refused customer still has the earlier order
    // untouched.
    if (int(lines.size()) > kStandardOrderMaxLines) return {0, tooManyLines(c.code)};
    // Archived lines were appended at the end, so the merged list is sorted again; this order
    // decides the line numbers given below.
    std::sort(lines.begin(), lines.end(), [](const Purchase& a, const Purchase& b) {
        const int art = a.art.compare(b.art, Qt::CaseInsensitive);
        return art != 0 ? art < 0 : a.cok.compare(b.cok, Qt::CaseInsensitive) < 0;
    });
    // Everything goes, including line "000", text lines and typed quantities. A customer without
    // purchases in the period ends up with just the header and the blank line, and this counts as
    // a success.
    s.execute(QStringLiteral("delete from strtypent where fac_cde = ?"), {c.code});
    s.execute(QStringLiteral("delete from strtyplig where fac_cde = ?"), {c.code});
    int n = 0;
    for (const Purchase& l : lines) {
        // Three purchases are numbered 2, 4 and 6.
        n += 2;
        s.execute(QStringLiteral("insert into strtyplig (fac_no, fac_cde, fac_lg, fac_art, fac_cok, fac_lib, fac_pv, "
                                 "fac_dat, fac_datf, fac_qtel) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                  {c.code, c.code, data::line3(n), l.art, l.cok, l.lib, l.pv, l.dat, displayDate(l.dat)});
    }
    writeBlankLine(s, c.code, QString(""), QString(""));
    s.execute(QStringLiteral("insert into strtypent (fac_no, fac_lg, fac_cde, fac_nom, fac_vil) values (?, 'ENT', ?, ?, ?)"),
              {c.code, c.code, c.name, c.town});
    tx.commit();
    return {int(lines.size()), QString()};
}

data::WriteSession standardOrderSession(const QString& dataFolder) {
    data::WriteSession s(dataFolder, QStringLiteral("typecde.mdb"));
    // The attached files are then read under the schema names vente and historic, which generateOn
    // passes to latestPurchases.
    s.attach(QStringLiteral("vente.mdb")).attach(QStringLiteral("historic.mdb"));
    return s;
}

} // namespace

GenerationResult generateStandardOrder(const QString& dataFolder, const StandardOrderCustomer& c, const QString& from,
                                       const QString& to) {
    data::WriteSession s = standardOrderSession(dataFolder);
    return generateOn(*s, c, from, to);
}

AllGenerationResult generateAllStandardOrders(const QString& dataFolder, const QString& from, const QString& to) {
    std::vector<StandardOrderCustomer> customers;
    {
        // The customers are read in full inside this block, so the cursor and this handle on
        // zendaro.mdb are released before the write session starts.
        db::DatabasePtr z = db::Database::open(dataFolder + QStringLiteral("zendaro.mdb"));
        db::Cursor c(z, QStringLiteral("select clt_cod, clt_nom, clt_vil from strclient order by clt_cod"));
        while (c.next()) customers.push_back({c.text("clt_cod"), c.text("clt_nom"), c.text("clt_vil")});
    }
    // One transaction for the whole run: the standard orders change all
    // together, and a customer refused keeps its earlier order.
    data::WriteSession s = standardOrderSession(dataFolder);
    db::Transaction tx(*s);
    AllGenerationResult r;
    for (const StandardOrderCustomer& c : customers) {
        const GenerationResult g = generateOn(*s, c, from, to);
        // A refusal doesn't stop the run: its text is collected and the next customer is
        // processed.
        if (g.refusal.isEmpty()) ++r.customers;
        else r.refusals << g.refusal;
    }
    tx.commit();
    return r;
}

int renumberStandardOrders(db::Database& d, const StandardOrderSettings& s) {
    struct Line {
        qint64 rowid;
        QString order;
    };
    // The rows are gathered before any update, so the cursor isn't walking strtyplig while its
    // numbers change.
    std::vector<Line> lines;
    db::Transaction tx(d);
    {
        db::Cursor c(d.shared_from_this(),
                     QStringLiteral("select rowid as rid, fac_no from strtyplig where (fac_no < ? or fac_no > ?) "
                                    "and fac_lg <> '000' order by fac_no, fac_art, fac_cok, rowid"),
                     {s.keptFrom, s.keptTo});
        while (c.next()) lines.push_back({c.value("rid").toLongLong(), c.text("fac_no")});
    }
    // Temporary numbers first: a customer and number is a key, and the new
    // numbers would otherwise meet the old ones on the way.
    for (const Line& l : lines)
        d.execute(QStringLiteral("update strtyplig set fac_lg = ? where rowid = ?"),
                  {QStringLiteral("~") + QString::number(l.rowid), l.rowid});
    QString order;
    int n = 0;
    for (const Line& l : lines) {
        // Lines arrive grouped by order, so a change of fac_no marks a new order and restarts the
        // count.
        if (l.order != order) {
            order = l.order;
            n = 0;
        }
        ++n;
        d.execute(QStringLiteral("update strtyplig set fac_lg = ? where rowid = ?"), {data::line3(n), l.rowid});
    }
    tx.commit();
    return int(lines.size());
}

bool deleteStandardOrderLine(db::Database& d, const QString& customer, const QString& line) {
    // Should several rows share the customer and number, one goes, the one with the lowest rowid.
    // The result is false when no row matched.
    return d.execute(QStringLiteral("delete from strtyplig where rowid = (select rowid from strtyplig where fac_lg = ? "
                                    "and fac_no = ? order by rowid limit 1)"),
                     {line, customer}) > 0;
}

AddedLine addArticleLine(db::Database& d, const QString& customer, const QString& ref, const QString& colour,
                         const QString& label) {
    // Finding the number, writing a first blank line if needed and inserting the article belong to
    // one transaction, so they are kept or dropped together.
    db::Transaction tx(d);
    const QString n = nextAddedNumber(d, customer);
    if (n.isEmpty()) return {QString(), tooManyLines(customer)};
    d.execute(QStringLiteral("insert into strtyplig (fac_no, fac_cde, fac_lg, fac_art, fac_cok, fac_lib, fac_pv, fac_dat, "
                             "fac_datf, fac_qtel) values (?, ?, ?, ?, ?, ?, 0, '00000000', '__/__/____', 0)"),
              {customer, customer, n, ref, colour, label});
    tx.commit();
    return {n, QString()};
}

AddedLine addTextLine(db::Database& d, const QString& customer, const QString& text) {
    db::Transaction tx(d);
    const QString n = nextAddedNumber(d, customer);
    // A refusal happens only when the customer already has lines, so nextAddedNumber has written
    // nothing at this point.
    if (n.isEmpty()) return {QString(), tooManyLines(customer)};
    // The label holds the first 60 characters and fac_memo the whole text. The quantity is 1, not
    // 0 as for an added article, so the text counts as ordered without anything being typed.
    d.execute(QStringLiteral("insert into strtyplig (fac_no, fac_cde, fac_lg, fac_art, fac_cok, fac_lib, fac_memo, fac_pv, "
                             "fac_dat, fac_datf, fac_qtel) values (?, ?, ?, 'TX', 'TXT', ?, ?, 0, '00000000', "
                             "'__/__/____', 1)"),
              {customer, customer, n, text.left(60), text});
    tx.commit();
    return {n, QString()};
}

bool storeTypedQuantity(db::Database& d, const QString& customer, const QString& line, double readQuantity,
                        double quantity) {
    // The update applies only if the stored quantity is still the one the caller read, Null
    // counting as 0. If 0 was read and 12 has been stored since, no row matches and false is
    // returned, leaving the 12 in place.
    return d.execute(QStringLiteral("update strtyplig set fac_qtel = ? where fac_no = ? and fac_lg = ? and "
                                    "coalesce(fac_qtel, 0) = ?"),
                     {quantity, customer, line, readQuantity}) > 0;
}

bool storeTypedSecondReference(db::Database& d, const QString& customer, const QString& line, const QString& readText,
                               const QString& text) {
    const int size = data::textFieldSize(QStringLiteral("strtyplig"), QStringLiteral("fac_cok"));
    // A size of 0 or less skips the check; a text that is too long raises an error before the
    // update.
    if (size > 0 && text.size() > size)
        db::raise(db::errGeneral, QStringLiteral("La Réf 2 tient en %1 caractères au plus.").arg(size));
    // As for the quantity, the value must still be the one read. The binary collation makes a
    // change of case count as a change, so "a" read and "A" stored gives false.
    return d.execute(QStringLiteral("update strtyplig set fac_cok = ? where fac_no = ? and fac_lg = ? and "
                                    "coalesce(fac_cok, '') = ? collate binary"),
                     {text, customer, line, readText}) > 0;
}

} // namespace documents
