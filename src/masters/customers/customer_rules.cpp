#include "masters/customers/customer_rules.h"

#include "data/textforms.h"
#include "platform/db/db.h"
#include "platform/vb/vb.h"

namespace masters::customers {

namespace {

const QString kGvLimit = QStringLiteral("780000");
// The list compares texts without regard to case, codes and flags as well as names.
const QString kNoCase = QStringLiteral(" COLLATE NOCASE");

bool isDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar ch : s)
        if (!ch.isDigit()) return false;
    return true;
}

// Code typed in a range box: six digits when it is a number.
QString typedCode(const QString& text) {
    return data::code6(text);
}

// Appends "cond and" pieces; the "and"s are joined at the end.
struct Where {
    QStringList conds;
    QVariantList params;
    void add(const QString& cond, const QVariantList& values = {}) {
        conds << cond;
        params << values;
    }
};

// The code a selection list stands for; empty when it is on its "all" row or
// empty.
QString pickedCode(const QString& comboText, int allWidth) {
    if (comboText.trimmed().isEmpty()) return QString();
    if (comboText.left(allWidth) == QString(allWidth, QLatin1Char('9'))) return QString();
    return rowCode(comboText);
}

} // namespace

SelectionResult buildCustomerSelection(const SelectionInput& in) {
    SelectionResult r;
    const bool gv = in.edition == QLatin1String("GV");
    Where w;
    if (gv) w.add(QStringLiteral("clt_cod < '780000'"));

    // code range
    QString from = QStringLiteral("000000");
    if (!in.selcodd.isEmpty()) {
        from = typedCode(in.selcodd);
        r.resetCombo10 = true;
    } else if (!pickedCode(in.combo10, 6).isEmpty()) {
        from = rowCode(in.combo10);
    }
    w.add(QStringLiteral("clt_cod >= ?") + kNoCase, {from});
    QString to = QStringLiteral("999999");
    if (!in.selcodf.isEmpty()) {
        to = typedCode(in.selcodf);
        r.resetCombo11 = true;
    } else if (!pickedCode(in.combo11, 6).isEmpty()) {
        to = rowCode(in.combo11);
    }
    w.add(QStringLiteral("clt_cod <= ?") + kNoCase, {to});

    // name from: a text, or "%" and a text to find inside the names
    QString fromName;
    if (!in.selnomd.isEmpty()) {
        fromName = in.selnomd;
        r.resetCombo12 = true;
    } else if (!in.combo12.isEmpty() && in.combo12.left(6) != QLatin1String("999999")) {
        fromName = rowNamePart(in.combo12);
    }
    const int n = fromName.trimmed().size();
    if (gv) fromName.replace(QLatin1Char('\''), QLatin1Char(' '));
    if (fromName.startsWith(QLatin1Char('%'))) {
        if (n == 1) return r;   // a lone "%" changes nothing
        const QString find = fromName.mid(1).trimmed();
        w.add(QStringLiteral("instr(ucase(clt_nom), ucase(?)) > 0"), {find});
    } else {
        w.add(QStringLiteral("substr(clt_nom, 1, %1) >= ? COLLATE NOCASE").arg(n), {fromName.trimmed()});
    }

    // name to
    QString toName;
    if (!in.selnomf.isEmpty()) {
        toName = in.selnomf;
        r.resetCombo13 = true;
    } else if (!in.combo13.isEmpty() && in.combo13.left(6) != QLatin1String("999999")) {
        toName = rowNamePart(in.combo13);
    }
    const int m = toName.trimmed().size();
    if (m != 0) w.add(QStringLiteral("substr(clt_nom, 1, %1) <= ? COLLATE NOCASE").arg(m), {toName.trimmed()});

    // tour day
    if (!in.combo14.trimmed().isEmpty() && in.combo14.left(4) != QLatin1String("Tous"))
        w.add(QStringLiteral("clt_tour1 = ?") + kNoCase, {in.combo14.trimmed()});

    // codes from the lists
    auto byCode = [&](const QString& combo, const char* field) {
        if (combo.trimmed().isEmpty() || combo.left(3) == QLatin1String("999")) return;
        w.add(QString::fromLatin1(field) + QStringLiteral(" = ?") + kNoCase, {rowCode(combo)});
    };
    byCode(in.combo30, "clt_cdf");
    byCode(in.combo40, "clt_cdsf");
    byCode(in.combo50, "clt_rep");
    byCode(in.combo60, "clt_crem");
    if (in.edition == QLatin1String("VK")) {
        byCode(in.combo70, "clt_concess");
        byCode(in.combo90, "clt_rempa");
    }
    if (in.edition == QLatin1String("QM")) byCode(in.combo80, "clt_comm");

    if (in.check8) w.add(QStringLiteral("clt_edtr = 'O'") + kNoCase);
    if (in.check9) w.add(QStringLiteral("clt_rbl = 'O'") + kNoCase);
    if (in.check10) w.add(QStringLiteral("clt_resp <> 'FICHE SUPPRIMEE'") + kNoCase);

    r.changed = true;
    r.where.sql = QStringLiteral("Select * from strclient where ") + w.conds.join(QStringLiteral(" and "));
    r.where.params = w.params;
    r.full = withOrder(r.where, in.sortByCode ? QStringLiteral(" Order by clt_cod") : QStringLiteral(" Order by clt_nom"));
    return r;
}

QStringList listColumnFields() {
    return {"CLT_COD", "CLT_NOM", "CLT_CP", "CLT_VIL", "clt_tel", "clt_edt", "clt_tour1", "clt_edt_rem",
            "clt_cdf", "clt_cdsf", "clt_rep", "clt_tar", "clt_rglt"};
}

QStringList listColumnCaptions() {
    return {QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("C.Postal"), QStringLiteral("Ville"),
            QStringLiteral("Téléphone"), QStringLiteral("Edt"), QStringLiteral("Tournée"), QStringLiteral("Edt Rem"),
            QStringLiteral("Famille"), QStringLiteral("s/famille"), QStringLiteral("Représentant"),
            QStringLiteral("Tarif"), QStringLiteral("Règlement")};
}

QString headingOrderClause(const QString& edition, int column) {
    const QStringList fields = listColumnFields();
    if (column < 0 || column >= fields.size()) return QString();
    QString clause = QStringLiteral(" Order By ") + fields.at(column);
    if (edition == QLatin1String("GV") && column == 0) clause += QStringLiteral(" desc");
    return clause;
}

CodeRange newCustomerCodeRange(const QString& edition, const QString& site, const QString& station) {
    const QString first = QStringLiteral("000001");
    if (edition == QLatin1String("VK")) {
        if (site == QLatin1String("45")) return {QStringLiteral("450000"), QStringLiteral("720000"), first};
        if (site == QLatin1String("49")) return {QString(), QStringLiteral("450000"), first};
        if (site == QLatin1String("72")) return {QStringLiteral("720000"), QStringLiteral("DEP000"), first};
        return {QString(), QString(), first};
    }
    if (edition == QLatin1String("GV")) return {QString(), kGvLimit, first};
    if (edition == QLatin1String("IR")) {
        if (station == QLatin1String("WQ")) return {QString(), QStringLiteral("010000"), first};
        if (station == QLatin1String("FL")) return {QStringLiteral("010000"), QStringLiteral("020000"), QStringLiteral("010001")};
        if (station == QLatin1String("TS")) return {QStringLiteral("020000"), QString(), QStringLiteral("020001")};
    }
    return {QString(), QString(), first};
}

SqlQuery codeRangeQuery(const CodeRange& r) {
    SqlQuery q{QStringLiteral("Select * from strclient"), {}};
    QStringList conds;
    if (!r.above.isEmpty()) { conds << QStringLiteral("clt_cod > ?"); q.params << r.above; }
    if (!r.below.isEmpty()) { conds << QStringLiteral("clt_cod < ?"); q.params << r.below; }
    if (!conds.isEmpty()) q.sql += QStringLiteral(" where ") + conds.join(QStringLiteral(" and "));
    q.sql += QStringLiteral(" order by clt_cod");
    return q;
}

std::optional<QString> nextCustomerCode(const CodeRange& r, const QString& highestCode) {
    if (highestCode.isEmpty()) return r.firstCode;
    const QString t = highestCode.trimmed();
    if (!isDigits(t)) return std::nullopt;
    const qint64 next = t.toLongLong() + 1;
    if (next > 999999) return std::nullopt;
    return data::code6(next);
}

bool tariffAccepted(const QString& edition, const QString& site, const QString& text) {
    const double v = vb::Val(text);
    if (v < 1 || v > 20) return false;
    if (edition == QLatin1String("VK")) {
        if (site == QLatin1String("45")) return v >= 11;
        return v <= 10;
    }
    return true;
}

QString tariffWarning(const QString& edition, const QString& site, const QString& text) {
    const double v = vb::Val(text);
    if (v < 1 || v > 20) return QStringLiteral("code tarif faux");
    if (edition == QLatin1String("VK")) {
        if ((site != QLatin1String("45") && v > 10) || (site == QLatin1String("45") && v < 11))
            return QStringLiteral("Code tarif incorrect");
    } else if (edition == QLatin1String("GV")) {
        if (v > 11 || v == 9) return QStringLiteral("Code tarif incorrect");
    }
    return QString();
}

QString analyticLabel(const QString& name, const QString& town) {
    return (vb::Trim(name) + QStringLiteral(" # ") + vb::Trim(town)).left(30);
}

int neighbourRow(const QStringList& codes, const QString& current, bool next) {
    if (codes.isEmpty()) return -1;
    const int at = codes.indexOf(current);
    if (at < 0) return int(codes.size()) - 1;
    if (next) return qMin(at + 1, int(codes.size()) - 1);
    return qMax(at - 1, 0);
}

QStringList tourDays() {
    return {QStringLiteral("Inconnu"), QStringLiteral("Lundi"), QStringLiteral("Mardi"), QStringLiteral("Mercredi"),
            QStringLiteral("Jeudi"), QStringLiteral("Vendredi"), QStringLiteral("Samedi"), QStringLiteral("Dimanche")};
}

QStringList selectionTourDays() {
    QStringList days = tourDays().mid(1);
    days.prepend(QStringLiteral("Tous les jours"));
    days.append(QStringLiteral("Inconnu"));
    return days;
}

} // namespace masters::customers
