/*
 * Prepares, filters, recalculates and stores one customer's special prices by way of the work
 * table strpv. fillPriceWorkTable must run first: it puts every article there with its list prices
 * and the customer's own price in pv_clt, where 0 means none. priceSelection and priceListSql then
 * pick the rows, applyCoefficient changes pv_clt on them, and saveSpecialPrices replaces the
 * customer's rows of strtarspe with the rows above 0. Nothing reaches strtarspe before that last
 * step, and storedSpecialPrices lets it detect a change made in the meantime.
 */
#include "masters/customers/special_prices.h"

#include "data/articles.h"
#include "data/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/vb/vb.h"

#include <QHash>
#include <QPair>

namespace masters::customers {

db::DatabasePtr openPriceWorkFile() {
    return data::openWorkFile(kPriceWorkFile, QStringLiteral("tricpt.mdb"));
}

// Loads the customer's prices into a hash first, so the walk over the articles needs one lookup
// per article instead of one query. Returns the number of articles written, not the number of
// special prices.
int fillPriceWorkTable(db::Database& work, db::Database& main, const QString& customerCode) {
    // The customer's special prices, the first row of each article kept.
    QHash<QPair<QString, QString>, double> special;
    {
        auto rs = db::Recordset::open(main.shared_from_this(), QStringLiteral("select * from strtarspe where tar_clt = ?"),
                                      {customerCode});
        if (rs->recordCount() > 0) {
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                // Reference and colour are both upper-cased, here and at the lookup below, so
                // "ab1" in one table meets "AB1" in the other.
                const QPair<QString, QString> key(rs->text(QStringLiteral("tar_ref")).toUpper(),
                                                  rs->text(QStringLiteral("tar_col")).toUpper());
                if (!special.contains(key)) special.insert(key, rs->number(QStringLiteral("tar_pvt")));
            }
        }
    }
    // every article, read one at a time, its list fields alone: the file may
    // hold a million
    using data::ArticleRecord;
    data::ArticleWalk articles;
    // Only the fields named here are read. prices[0], prices[9] and prices[10] feed pv_1, pv_10
    // and pv_11; another column in strpv needs its field added here as well as in the insert.
    articles.read([](ArticleRecord& a) -> auto& { return a.reference; })
        .read([](ArticleRecord& a) -> auto& { return a.colour; })
        .read([](ArticleRecord& a) -> auto& { return a.label; })
        .read([](ArticleRecord& a) -> auto& { return a.family; })
        .read([](ArticleRecord& a) -> auto& { return a.subFamily; })
        .read([](ArticleRecord& a) -> auto& { return a.subSubFamily; })
        .read([](ArticleRecord& a) -> auto& { return a.prices[0]; })
        .read([](ArticleRecord& a) -> auto& { return a.prices[9]; })
        .read([](ArticleRecord& a) -> auto& { return a.prices[10]; });
    articles.start(main.shared_from_this());

    // Emptying and refilling share one transaction, so a failure halfway does not commit a partly
    // filled table.
    db::Transaction t(work);
    work.execute(QStringLiteral("delete from strpv"));
    int rows = 0;
    const QString insert = QStringLiteral(
        "insert into strpv (pv_art, pv_col, pv_lib, pv_fam, pv_sfam, pv_ssfam, pv_1, pv_10, pv_11, pv_clt)"
        " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (ArticleRecord a; articles.next(a);) {
        // An article without a special price gets 0, the value that the specialOnly filter and the
        // save both leave out.
        const double price = special.value(qMakePair(a.reference.value().toUpper(), a.colour.value().toUpper()), 0.0);
        work.execute(insert, {a.reference.variant(), a.colour.variant(), a.label.variant(), a.family.variant(),
                              a.subFamily.variant(), a.subSubFamily.variant(), a.prices[0].variant(),
                              a.prices[9].variant(), a.prices[10].variant(), price});
        ++rows;
    }
    t.commit();
    return rows;
}

// Takes the code in front of the first dash: "12 - Vins" gives "12", and text without a dash is
// returned whole, trimmed. Text starting with "999" gives "", which priceSelection treats as no
// filter.
QString familyCodeOf(const QString& comboText) {
    if (comboText.left(3) == QLatin1String("999")) return QString();
    const int dash = comboText.indexOf(QLatin1Char('-'));
    return (dash < 0 ? comboText : comboText.left(dash)).trimmed();
}

// Each condition with a ? adds its values to params at the same moment, because they are bound by
// position; a new condition must keep that pairing. With no condition, where stays empty and the
// whole table is selected.
PriceSelection priceSelection(const PriceFilter& f) {
    QStringList conditions;
    PriceSelection s;
    const QString ref = f.reference.trimmed();
    const QString col = f.colour.trimmed();
    if (!ref.isEmpty()) {
        // Matches the beginning of the reference whatever its case: "ab" is bound as 2 and "ab",
        // and finds "AB12". Comparing with substr rather than like keeps % and _ as ordinary
        // characters.
        conditions << QStringLiteral("substr(pv_art, 1, ?) = ? collate nocase");
        s.params << vb::CharCount(ref) << ref;
    }
    if (!col.isEmpty()) {
        conditions << QStringLiteral("substr(pv_col, 1, ?) = ? collate nocase");
        s.params << vb::CharCount(col) << col;
    }
    // The three family codes must match exactly, unlike the reference and colour, which match by
    // their beginning.
    if (!f.family.isEmpty()) { conditions << QStringLiteral("pv_fam = ?"); s.params << f.family; }
    if (!f.subFamily.isEmpty()) { conditions << QStringLiteral("pv_sfam = ?"); s.params << f.subFamily; }
    if (!f.subSubFamily.isEmpty()) { conditions << QStringLiteral("pv_ssfam = ?"); s.params << f.subSubFamily; }
    if (f.specialOnly) conditions << QStringLiteral("pv_clt > 0");
    if (!conditions.isEmpty()) s.where = QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    return s;
}

// The filter values remain ? marks in the text, so the statement has to be opened together with
// selection.params. orderBy is inserted as it stands and must be a list of columns.
QString priceListSql(const PriceSelection& selection, const QString& orderBy) {
    return QStringLiteral("select * from strpv") + selection.where + QStringLiteral(" order by ") + orderBy;
}

// Same order and length as priceGridHeadings: a column added or moved in one must be added or
// moved in the other.
QStringList priceGridFields() {
    return {QStringLiteral("pv_fam"), QStringLiteral("pv_sfam"), QStringLiteral("pv_ssfam"), QStringLiteral("pv_art"),
            QStringLiteral("pv_col"), QStringLiteral("pv_lib"),  QStringLiteral("pv_1"),     QStringLiteral("pv_10"),
            QStringLiteral("pv_11"),  QStringLiteral("pv_clt")};
}

QStringList priceGridHeadings() {
    return {QStringLiteral("Famille"),        QStringLiteral("S/fam"), QStringLiteral("S/S/fam"),
            QStringLiteral("Reférence"),      QString(),               QStringLiteral("désignation"),
            QStringLiteral("P.Vente Normal"), QStringLiteral("Rétro"), QStringLiteral("Rétro Cave"),
            QStringLiteral("PV Client")};
}

// Only the first character counts, so a text starting with "2" gives pv_10. Empty text reads as
// the terminating zero character and falls to the default, whose empty name is no column for
// applyCoefficient.
QString priceBaseField(const QString& baseText) {
    switch (baseText.left(1).toLatin1().constData()[0]) {
    case '1': return QStringLiteral("pv_1");
    case '2': return QStringLiteral("pv_10");
    case '3': return QStringLiteral("pv_11");
    case '4': return QStringLiteral("pv_clt");
    default: return QString();
    }
}

// With a base of 12.5, a coefficient of 1.1 gives 13.75 when multiplied and 13.6 when added. The
// result keeps three decimals, halves going away from zero.
double computedSpecialPrice(double base, double coefficient, bool add) {
    return vb::RoundHalfAway(add ? base + coefficient : base * coefficient, 3);
}

// Overwrites pv_clt on every selected row, including prices already set. When baseField is pv_clt
// itself, repeated calls build on each other: 10 times 1.1 gives 11, then 12.1. A result of 0 or
// less is stored here but is not kept by saveSpecialPrices.
int applyCoefficient(db::Database& work, const PriceSelection& selection, const QString& baseField, double coefficient,
                     bool add) {
    auto rs = db::Recordset::open(work.shared_from_this(), priceListSql(selection, QStringLiteral("pv_art, pv_col")),
                                  selection.params);
    db::Transaction t(work);
    int changed = 0;
    if (rs->recordCount() > 0) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const double price = computedSpecialPrice(rs->number(baseField), coefficient, add);
            rs->edit();
            rs->setValue(QStringLiteral("pv_clt"), price);
            rs->update();
            ++changed;
        }
    }
    t.commit();
    return changed;
}

// One tab-separated line per stored row. Sorting on the price as well keeps rows of the same
// article in a fixed order, so two readings of unchanged data compare equal.
QStringList storedSpecialPrices(db::Database& main, const QString& customerCode) {
    QStringList out;
    db::Cursor row(main.shared_from_this(),
                   QStringLiteral("select tar_ref, tar_col, tar_pvt from strtarspe where tar_clt = ? "
                                  "order by tar_ref, tar_col, tar_pvt"),
                   {customerCode});
    while (row.next())
        out << row.text(0) + QLatin1Char('\t') + row.text(1) + QLatin1Char('\t') + vb::Str(row.value(2));
    return out;
}

// asRead is the list storedSpecialPrices gave when the prices were loaded; without it the check
// for changes is skipped and the stored rows are replaced regardless.
int saveSpecialPrices(db::Database& main, db::Database& work, const QString& customerCode,
                      const QString& customerName, const std::optional<QStringList>& asRead) {
    auto rows = db::Recordset::open(work.shared_from_this(),
                                    QStringLiteral("select * from strpv where pv_clt > 0 order by pv_art, pv_col"));
    db::Transaction t(main);
    // checked inside the write, so that no other workstation slips in between
    if (asRead && storedSpecialPrices(main, customerCode) != *asRead) db::raise(db::errDataChanged);
    // Deleting everything first is what removes a price that was set back to 0, since such a row
    // is not among those written below.
    main.execute(QStringLiteral("delete from strtarspe where tar_clt = ?"), {customerCode});
    // Opened after the delete, so it starts with no rows and serves only to add new ones.
    auto out = db::Recordset::open(main.shared_from_this(), QStringLiteral("select * from strtarspe where tar_clt = ?"),
                                   {customerCode});
    int written = 0;
    if (rows->recordCount() > 0) {
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            out->addNew();
            out->setValue(QStringLiteral("tar_clt"), customerCode);
            out->setValue(QStringLiteral("tar_nom"), customerName);
            out->setValue(QStringLiteral("tar_ref"), rows->value(QStringLiteral("pv_art")));
            out->setValue(QStringLiteral("tar_col"), rows->value(QStringLiteral("pv_col")));
            // The label is cut to its first 30 characters; the other values are copied as strpv
            // holds them.
            out->setValue(QStringLiteral("tar_lib"), rows->text(QStringLiteral("pv_lib")).left(30));
            out->setValue(QStringLiteral("tar_pvt"), rows->value(QStringLiteral("pv_clt")));
            out->update();
            ++written;
        }
    }
    t.commit();
    return written;
}

} // namespace masters::customers
