/*
 * Keeps customers' rebates per hectolitre in strd4 and turns them into the amounts of a period in
 * strstat. A start month goes through d4Period, which gives the last month or a refusal, and
 * d4From and d4To make date bounds of the two months for the invoice query. computeHectoRebates
 * takes each customer's saved rebates, sums the matching litres per article and variant, converts
 * them with hectolitres and multiplies by the rebate's rate. Saving and deleting pick their row
 * the same way: the lowest rowid for the customer, family and sub-family.
 */
#include "documents/core/hecto_rebates.h"

#include "data/writesession.h"
#include "platform/db/cursor.h"
#include "platform/vb/vb.h"

#include <map>

namespace documents {

QString d4Letter(D4Kind k) {
    switch (k) {
    case D4Kind::Monthly: return QStringLiteral("M");
    case D4Kind::Quarterly: return QStringLiteral("T");
    case D4Kind::HalfYearly: return QStringLiteral("S");
    case D4Kind::Annual: return QStringLiteral("A");
    case D4Kind::Any: break;
    }
    return QString();
}

// Any has no length of its own, so it leaves the switch and takes the last caption.
QString d4PanelCaption(D4Kind k) {
    switch (k) {
    case D4Kind::Monthly: return QStringLiteral("Période de la D4 - Mensuelle");
    case D4Kind::Quarterly: return QStringLiteral("Période de la D4 - Trimestrielle");
    case D4Kind::HalfYearly: return QStringLiteral("Période de la D4 - Semestrielle");
    case D4Kind::Annual: return QStringLiteral("Période de la D4 - Annuelle");
    case D4Kind::Any: break;
    }
    return QStringLiteral("Période de la D4 - Impossible à définir");
}

// The form of the start month is checked first, whatever the kind, then the months on which the
// kind may begin. For a quarter, "04/2024" gives the end "06/2024", while "05/2024" is refused. A
// caller must look at refusal before using end, which is empty on a refusal.
D4Period d4Period(D4Kind k, const QString& start, const QString& endAsTyped) {
    if (start == QLatin1String("__/____") || start.trimmed().isEmpty()) return {QString(), QStringLiteral("date obligatoire")};
    bool monthOk = false, yearOk = false;
    const int month = start.left(2).toInt(&monthOk);
    start.right(4).toInt(&yearOk);
    if (start.size() != 7 || start.at(2) != QLatin1Char('/') || !monthOk || !yearOk || month < 1 || month > 12)
        return {QString(), QStringLiteral("date début non valide")};
    const QString year = start.right(5);   // "/yyyy"
    // No year carry is needed: the latest starts allowed, 10 for a quarter and 7 for a half-year,
    // both end in month 12.
    const auto end = [&](int m) { return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) + year; };
    switch (k) {
    case D4Kind::Monthly: return {start, QString()};
    case D4Kind::Quarterly:
        if (month != 1 && month != 4 && month != 7 && month != 10) return {QString(), QStringLiteral("date début incohérente")};
        return {end(month + 2), QString()};
    case D4Kind::HalfYearly:
        if (month != 1 && month != 7) return {QString(), QStringLiteral("date début incohérente")};
        return {end(month + 5), QString()};
    case D4Kind::Annual:
        if (month != 1) return {QString(), QStringLiteral("date début incohérente")};
        return {end(12), QString()};
    case D4Kind::Any: break;
    }
    // No end can be derived for this kind, so the typed one comes back as it stands; only the
    // start has been checked.
    return {endAsTyped, QString()};
}

QString d4From(const QString& start) { return start.right(4) + start.left(2) + QStringLiteral("01"); }
// Day 31 closes short months too: "06/2024" becomes "20240631", which no real day of June exceeds
// when yyyymmdd values are compared.
QString d4To(const QString& end) { return end.right(4) + end.left(2) + QStringLiteral("31"); }

namespace {

// n / d rounded half to even (d > 0).
std::int64_t divideHalfEven(std::int64_t n, std::int64_t d) {
    // Division truncates towards zero, so a negative remainder is moved into 0 to d-1 and the
    // quotient lowered with it; the half test then serves both signs. With d = 1000, 1500 gives 2,
    // 2500 gives 2 and -1500 gives -2.
    std::int64_t q = n / d, r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q % 2 != 0))) ++q;
    return q;
}

} // namespace

vb::Money hectolitres(const vb::Money& litres) {
    // raw ten-thousandths of a litre → thousandths of a hectolitre
    return vb::Money::fromRaw(divideHalfEven(litres.raw(), 1000) * 10);
}

vb::Money round3Even(const vb::Money& amount) { return amount.roundHalfEven(3); }

// The names are copied into the rebate row so that the computation needs no access to zendaro; a
// later rename there shows only once the rebate is saved again.
bool saveHectoRebate(db::Database& d4, db::Database& zendaro, const QString& customer, const QString& family,
                     const QString& subFamily, double amount) {
    if (amount == 0) return false;
    const QString familyName =
        zendaro.scalar(QStringLiteral("select nom_fam from strparafm where num_fam = ?"), {family}).toString();
    const QString subFamilyName =
        zendaro.scalar(QStringLiteral("select nom_sfam from strparasf where num_sfam = ?"), {subFamily}).toString();
    db::Transaction tx(d4);
    // With several rows for the same three keys the lowest rowid is changed and the others stay as
    // they are.
    const QVariant at = d4.scalar(QStringLiteral("select rowid from strd4 where d4_clt = ? and d4_fam = ? and d4_sfam = ? "
                                                 "order by rowid limit 1"),
                                  {customer, family, subFamily});
    const QVariant value = vb::Money::fromDouble(amount).toVariant();
    if (at.isNull())
        d4.execute(QStringLiteral("insert into strd4 (d4_clt, d4_fam, d4_sfam, d4_lib, d4_lib2, d4_mont) values (?, ?, ?, ?, ?, ?)"),
                   {customer, family, subFamily, QString(familyName.isNull() ? "" : familyName),
                    QString(subFamilyName.isNull() ? "" : subFamilyName), value});
    else
        d4.execute(QStringLiteral("update strd4 set d4_lib = ?, d4_lib2 = ?, d4_mont = ? where rowid = ?"),
                   {QString(familyName.isNull() ? "" : familyName), QString(subFamilyName.isNull() ? "" : subFamilyName),
                    value, at});
    tx.commit();
    return true;
}

// The inner select limits the deletion to one row, the one saveHectoRebate would change.
bool deleteHectoRebate(db::Database& d4, const QString& customer, const QString& family, const QString& subFamily) {
    return d4.execute(QStringLiteral("delete from strd4 where rowid = (select rowid from strd4 where d4_clt = ? and "
                                     "d4_fam = ? and d4_sfam = ? order by rowid limit 1)"),
                      {customer, family, subFamily}) > 0;
}

int computeHectoRebates(const QString& dataFolder, const std::vector<D4Customer>& customers, const QString& from,
                        const QString& to, const QString& startText, const QString& endText) {
    data::WriteSession s(dataFolder, QStringLiteral("d4.mdb"));
    s.attach(QStringLiteral("vente.mdb")).attach(QStringLiteral("historic.mdb"));
    db::Database& d = *s;
    db::Transaction tx(d);
    // The old result is cleared in the same transaction that writes the new one, so it is replaced
    // only by the commit at the end.
    d.execute(QStringLiteral("delete from strstat"));
    int written = 0;
    struct Rebate {
        QString fam, sfam, famName, sfamName;
        vb::Money perHecto;
    };
    for (const D4Customer& c : customers) {
        std::vector<Rebate> rebates;
        {
            db::Cursor r(s.database(), QStringLiteral("select * from strd4 where d4_clt = ? order by d4_fam, rowid"), {c.code});
            while (r.next())
                rebates.push_back({r.text("d4_fam"), r.text("d4_sfam"), r.text("d4_lib"), r.text("d4_lib2"),
                                   vb::Money::fromVariant(r.value("d4_mont"))});
        }
        for (const Rebate& rb : rebates) {
            // the rows of this rebate, by article and variant
            std::map<std::pair<QString, QString>, qint64> rows;
            // The current file comes first, so an article found in both keeps the label of its
            // vente line; historic then only adds to the row.
            for (const QString& file : {QStringLiteral("vente"), QStringLiteral("historic")}) {
                struct Group {
                    QString art, cok, lib;
                    vb::Money litres;
                };
                std::vector<Group> groups;
                db::Cursor l(s.database(),
                             QStringLiteral("select fac_art, fac_cok, fac_lib, fac_qtel, fac_cl from %1.strfaclig where "
                                            "fac_cde = ? and fac_fam = ? and fac_sfam = ? and fac_dat >= ? and fac_dat <= ? "
                                            "order by fac_art, fac_cok, rowid")
                                 .arg(file),
                             {c.code, rb.fam, rb.sfam, from, to});
                while (l.next()) {
                    const QString art = l.text("fac_art"), cok = l.text("fac_cok");
                    // Lines arrive sorted by article and variant, so comparing with the last group
                    // is enough to sum neighbours. Case is ignored here and in the upper-cased key
                    // below, so codes differing only by case end in one row.
                    if (groups.empty() || groups.back().art.compare(art, Qt::CaseInsensitive) != 0 ||
                        groups.back().cok.compare(cok, Qt::CaseInsensitive) != 0)
                        groups.push_back({art, cok, l.text("fac_lib"), vb::Money()});
                    const vb::Money q = vb::Money::fromVariant(l.value("fac_qtel"));
                    const double cl = l.number("fac_cl");
                    // fac_cl turns the quantity into litres, and a zero counts as 1: a quantity of
                    // 24 with 0.75 adds 18.
                    groups.back().litres += cl != 0 ? q * cl : q;
                }
                for (const Group& g : groups) {
                    // A total of zero or less gives no row and takes nothing off the other file's
                    // litres.
                    if (g.litres <= vb::Money()) continue;
                    const vb::Money hecto = hectolitres(g.litres);
                    const auto key = std::make_pair(g.art.toUpper(), g.cok.toUpper());
                    const auto at = rows.find(key);
                    if (at == rows.end()) {
                        d.execute(QStringLiteral("insert into strstat (sta_clt, sta_nom, sta_fam, sta_fam_lib, sta_sfam, "
                                                 "sta_sfam_lib, sta_art, sta_cok, sta_art_lib, sta_hecto, sta_hecto_mont, "
                                                 "sta_art_mont, sta_deb, sta_fin) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  {c.code, c.name, rb.fam, rb.famName, rb.sfam, rb.sfamName, g.art, g.cok, g.lib,
                                   hecto.toVariant(), rb.perHecto.toVariant(),
                                   round3Even(rb.perHecto * hecto.toDouble()).toVariant(), startText, endText});
                        // The rowid has to be read straight after the insert, before another
                        // insert replaces it; through the key, a later group finds this row again.
                        rows.emplace(key, d.scalar(QStringLiteral("select last_insert_rowid()")).toLongLong());
                        ++written;
                    } else {
                        // The amount is worked out again from the summed hectolitres instead of
                        // adding two rounded amounts. At 2.50 per hectolitre, 1.200 from vente and
                        // 0.800 from historic give 2.000 and 5.000. No row is added, so written
                        // stays unchanged.
                        const vb::Money before =
                            vb::Money::fromVariant(d.scalar(QStringLiteral("select sta_hecto from strstat where rowid = ?"), {at->second}));
                        const vb::Money sum = round3Even(before + hecto);
                        d.execute(QStringLiteral("update strstat set sta_hecto = ?, sta_art_mont = ? where rowid = ?"),
                                  {sum.toVariant(), round3Even(rb.perHecto * sum.toDouble()).toVariant(), at->second});
                    }
                }
            }
        }
    }
    tx.commit();
    return written;
}

QString d4TotalText(const vb::Money& total) { return vb::Format(total.toDouble(), QStringLiteral("### ##0.00")).trimmed(); }

} // namespace documents
