#include "statistics/selection.h"

#include "platform/vb/vb.h"

namespace statistics {

QString sortableDate(const QString& typed) { return typed.right(4) + typed.mid(3, 2) + typed.left(2); }

QStringList periodErrors(const QString& startText, const QString& endText) {
    static const QString blank = QStringLiteral("__/__/____");
    const bool startEmpty = startText.isEmpty() || startText == blank;
    const bool endEmpty = endText.isEmpty() || endText == blank;
    QStringList out;
    if (startEmpty || endEmpty) out << QStringLiteral("date obligatoire");
    const bool startOk = !startEmpty && vb::IsDate(startText) && startText.size() == 10;
    const bool endOk = !endEmpty && vb::IsDate(endText) && endText.size() == 10;
    if (!startEmpty && !startOk) out << QStringLiteral("date début non valide");
    if (!endEmpty && !endOk) out << QStringLiteral("date fin non valide");
    // The bounds are compared as typed, whatever the boxes hold: an empty
    // start ("____" above any digit) or a start in a month 13 is after the end.
    if (sortableDate(endText.isEmpty() ? blank : endText) < sortableDate(startText.isEmpty() ? blank : startText))
        out << QStringLiteral("date fin < date début");
    return out;
}

void Where::add(const QString& sql, const QVariantList& values) {
    conditions << sql;
    params << values;
}

Where salesLineConditions(const Statistic& s, const StatProfile& p, const QString& a) {
    Where w;
    const Criteria& c = s.criteria;
    auto eq = [&](const char* field, const QString& value) {
        if (!value.isEmpty()) w.add(a + QLatin1String(field) + QStringLiteral(" = ?"), {value});
    };
    w.add(a + QStringLiteral("fac_dat between ? and ?"), {s.from, s.to});
    // A line without article or colour (a document's line "000") fails these
    // tests as the database evaluates them: no empty group of such lines.
    w.add(QStringLiteral("substr(%1fac_art, 1, 2) <> 'TX'").arg(a));
    eq("fac_cde", c.customer);
    eq("fac_cfm", c.customerFamily);
    eq("fac_csf", c.customerSubFamily);
    eq("fac_art", c.article);
    eq("fac_cok", c.colour);
    eq("fac_rep", c.representative);
    eq("fac_comm", c.salesperson);
    if (!c.firstCustomer.isEmpty()) w.add(a + QStringLiteral("fac_cde >= ?"), {c.firstCustomer});
    if (!c.lastCustomer.isEmpty()) w.add(a + QStringLiteral("fac_cde <= ?"), {c.lastCustomer});
    if (!p.familiesOnWorkLines) {
        eq("fac_fam", c.articleFamily);
        eq("fac_sfam", c.articleSubFamily);
    }
    if (p.freeGoodsChoice && !s.freeGoods)
        w.add(QStringLiteral("%1fac_cok not in ('GRA', 'PRO')").arg(a));
    w.add(QStringLiteral("%1fac_cok <> 'TXT'").arg(a));
    if (p.excludesDateLines) w.add(QStringLiteral("%1fac_art <> 'DATE'").arg(a));
    return w;
}

Where workLineConditions(const Statistic& s, const StatProfile& p) {
    Where w;
    if (p.concernedOnly || s.concerned) {
        w.add(QStringLiteral("fac_cgra = 'O'"));
    } else if (p.familiesOnWorkLines) {
        w.add(QStringLiteral("fac_dat between ? and ?"), {s.from, s.to});
        const Criteria& c = s.criteria;
        if (!c.articleFamily.isEmpty()) w.add(QStringLiteral("fac_fam = ?"), {c.articleFamily});
        if (!c.articleSubFamily.isEmpty()) w.add(QStringLiteral("fac_sfam = ?"), {c.articleSubFamily});
        if (!c.articleSubSubFamily.isEmpty()) w.add(QStringLiteral("fac_ssfam = ?"), {c.articleSubSubFamily});
    }
    return w;
}

QStringList kindOrder(const QString& kind) {
    static const QHash<int, QStringList> orders = {
        {1, {"fac_cde"}},
        {2, {"fac_art", "fac_cok"}},
        {3, {"fac_fam"}},
        {4, {"fac_sfam"}},
        {5, {"fac_cde", "fac_art", "fac_cok"}},
        {6, {"fac_art", "fac_cok", "fac_cde"}},
        {7, {"fac_fam", "fac_art", "fac_cok"}},
        {8, {"fac_sfam", "fac_art", "fac_cok"}},
        {9, {"fac_cfm"}},
        {10, {"fac_csf"}},
        {11, {"fac_fam", "fac_sfam", "fac_ssfam", "fac_art", "fac_cok"}},
        {12, {"fac_no"}},
        {13, {"fac_cp"}},
        {14, {"fac_sfam", "fac_cde"}},
        {15, {"substr(fac_cp, 1, 2)", "fac_cde"}},
        {16, {"fac_csf", "fac_art", "fac_cok"}},
        {17, {"fac_cde", "fac_s1", "fac_s2", "fac_art", "fac_cok"}},
        {18, {"fac_cfm", "fac_cde"}},
        {19, {"fac_cde", "fac_ssfam", "fac_art", "fac_cok"}},
        {20, {"fac_comm"}},
        {21, {"fac_comm", "fac_cde"}},
        {22, {"fac_comm", "fac_cfm"}},
        {23, {"fac_comm", "fac_csf"}},
        {24, {"fac_comm", "fac_art", "fac_cok"}},
        {25, {"fac_comm", "fac_fam"}},
        {26, {"fac_comm", "fac_sfam"}},
        {27, {"fac_ssfam", "fac_art", "fac_cok"}},
        {28, {"fac_ssfam", "fac_cde"}},
        {30, {"fac_rep"}},
        {31, {"fac_rep", "fac_cde"}},
        {32, {"fac_rep", "fac_cfm"}},
        {33, {"fac_rep", "fac_csf"}},
        {34, {"fac_rep", "fac_art", "fac_cok"}},
        {35, {"fac_rep", "fac_fam"}},
        {36, {"fac_rep", "fac_sfam"}},
        {96, {"fac_art", "fac_dat"}},
        {97, {"fac_art", "fac_dat"}},
        {98, {"fac_cde", "fac_dat"}},
        {99, {"fac_dat"}},
    };
    bool ok = false;
    const int k = kind.toInt(&ok);
    return ok ? orders.value(k) : QStringList();
}

QString kindFilter(const QString& kind) {
    if (kind == QLatin1String("17")) return QStringLiteral("fac_s1 <> '0' and fac_s2 <> '0'");
    return QString();
}

} // namespace statistics
