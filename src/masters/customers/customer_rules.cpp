/*
 * Holds the customer screen's rules apart from its controls: the texts of the boxes go in, and
 * SQL, codes, messages or captions come out. The list's filter is put together as conditions with
 * bound values, and a new customer's code is found by taking the code range of the site or
 * station, querying it and adding one to its highest code. The checks before a card is saved or
 * changed return the first refusal, or nothing when the entry may go on. Edition flags decide
 * which filters, ranges and limits apply.
 */
#include "masters/customers/customer_rules.h"

#include "data/numberboxes.h"
#include "data/textforms.h"
#include "platform/db/db.h"
#include "platform/db/cursor.h"
#include "platform/db/pages.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"

namespace masters::customers {

namespace {

// Upper limit of new codes in the beverage edition. buildCustomerSelection repeats the value as a
// literal in its first condition; the two must stay equal, or a new customer could be missing from
// the list.
const QString kGvLimit = QStringLiteral("780000");
// The list compares texts without regard to case, codes and flags as well as names.
const QString kNoCase = QStringLiteral(" COLLATE NOCASE");

// An empty text is not a number here, though the loop alone would accept it.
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

// The list builds its own selection in SQL, its columns named here; a
// customer itself is read and written through its record (data/customers.h).
SelectionResult buildCustomerSelection(const SelectionInput& in) {
    SelectionResult r;
    const shell::CustomerEdition& ed = shell::editionOf(in.edition).customers;
    const bool gv = ed.beverage;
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
    // The bounds of a range nobody chose ("000000" to "999999") leave out
    // only codes that are not six digits; they are written so that they do
    // not steer the engine off the index of the list's order ("+" keeps the
    // field's collation but uses no index).
    const auto codeBound = [&](const QString& op, const QString& value, const char* unchosen) {
        // Only the value is compared: a typed bound equal to the default counts as unchosen too.
        const bool chosen = value != QLatin1String(unchosen);
        w.add((chosen ? QStringLiteral("clt_cod ") : QStringLiteral("+clt_cod ")) + op + QStringLiteral(" ?") + kNoCase,
              {value});
    };
    codeBound(QStringLiteral(">="), from, "000000");
    QString to = QStringLiteral("999999");
    if (!in.selcodf.isEmpty()) {
        to = typedCode(in.selcodf);
        r.resetCombo11 = true;
    } else if (!pickedCode(in.combo11, 6).isEmpty()) {
        to = rowCode(in.combo11);
    }
    codeBound(QStringLiteral("<="), to, "999999");

    // name from: a text, or "%" and a text to find inside the names
    QString fromName;
    if (!in.selnomd.isEmpty()) {
        fromName = in.selnomd;
        r.resetCombo12 = true;
    } else if (!in.combo12.isEmpty() && in.combo12.left(6) != QLatin1String("999999")) {
        fromName = rowNamePart(in.combo12);
    }
    const int n = vb::CharCount(fromName.trimmed());
    // The beverage edition looks for a space where an apostrophe was typed: "L'AMI" becomes "L
    // AMI".
    if (gv) fromName.replace(QLatin1Char('\''), QLatin1Char(' '));
    if (fromName.startsWith(QLatin1Char('%'))) {
        // Leaves before r.changed and the SQL are set, so the caller must look at changed before
        // using the query. A reset flag may already be set.
        if (n == 1) return r;   // a lone "%" changes nothing
        // "%dup" finds DUPONT as well as LEDUPLEX, since both sides are put in upper case.
        const QString find = fromName.mid(1).trimmed();
        w.add(QStringLiteral("instr(ucase(clt_nom), ucase(?)) > 0"), {find});
    } else if (n > 0) {
        // the first n characters of the name at or after the text: the name itself is
        w.add(QStringLiteral("clt_nom >= ?") + kNoCase, {fromName.trimmed()});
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
    // the first m characters of the name at or before the text: the name is
    // before every name that starts with the text and follows it
    if (m != 0) w.add(QStringLiteral("clt_nom < ?") + kNoCase, {db::prefixEnd(toName.trimmed())});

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
    if (ed.multiDepot) {
        byCode(in.combo70, "clt_concess");
        byCode(in.combo90, "clt_rempa");
    }
    if (ed.salesperson) byCode(in.combo80, "clt_comm");

    if (in.check8) w.add(QStringLiteral("clt_edtr = 'O'") + kNoCase);
    if (in.check9) w.add(QStringLiteral("clt_rbl = 'O'") + kNoCase);
    if (in.check10) w.add(QStringLiteral("clt_resp <> 'FICHE SUPPRIMEE'") + kNoCase);

    r.changed = true;
    r.where.sql = QStringLiteral("Select * from strclient");
    if (!w.conds.isEmpty()) r.where.sql += QStringLiteral(" where ") + w.conds.join(QStringLiteral(" and "));
    // The selection is kept twice: where without an order, to which another order clause can be
    // added, and full with the order asked for.
    r.where.params = w.params;
    r.full = withOrder(r.where, in.sortByCode ? QStringLiteral(" Order by clt_cod") : QStringLiteral(" Order by clt_nom"));
    return r;
}

// The 13 fields follow the order of listColumnCaptions, and headingOrderClause uses a column's
// index to pick its field here; a change of order must be made in both lists.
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

// A column outside the list gives an empty clause. Column 3 gives " Order By CLT_VIL"; in the
// beverage edition, column 0 sorts from the highest code down.
QString headingOrderClause(const QString& edition, int column) {
    const QStringList fields = listColumnFields();
    if (column < 0 || column >= fields.size()) return QString();
    QString clause = QStringLiteral(" Order By ") + fields.at(column);
    if (shell::editionOf(edition).customers.beverage && column == 0) clause += QStringLiteral(" desc");
    return clause;
}

// Both bounds are outside the range, as codeRangeQuery compares with > and <: 450000 to 720000
// holds the codes 450001 to 719999. An empty bound leaves that side open. The third value is the
// code to use when the range has no customer yet.
CodeRange newCustomerCodeRange(const QString& edition, const QString& site, const QString& station) {
    const QString first = QStringLiteral("000001");
    const shell::CustomerEdition& ed = shell::editionOf(edition).customers;
    if (ed.multiDepot) {
        // A depot's first customer takes the first code of its range, as a
        // trade representative's does: "000001" lies in another depot's
        // range, where it is soon taken, and the card could not be saved.
        if (site == shell::depots().ivrene.user) return {QStringLiteral("450000"), QStringLiteral("720000"), QStringLiteral("450001")};
        if (site == shell::depots().ostrane.user) return {QString(), QStringLiteral("450000"), first};
        // The codes are compared as texts and digits sort before letters, so "DEP000" lies above
        // all six-digit codes while it keeps DEP000 and the codes after it out.
        if (site == shell::depots().tarbel.user) return {QStringLiteral("720000"), QStringLiteral("DEP000"), QStringLiteral("720001")};
        return {QString(), QString(), first};
    }
    if (ed.beverage) return {QString(), kGvLimit, first};
    // A trade station that is none of the three falls through to the open range at the end.
    if (ed.trade) {
        if (station == shell::tradeRepresentatives().invoicingStation) return {QString(), QStringLiteral("010000"), first};
        if (station == shell::tradeRepresentatives().first) return {QStringLiteral("010000"), QStringLiteral("020000"), QStringLiteral("010001")};
        if (station == shell::tradeRepresentatives().second) return {QStringLiteral("020000"), QString(), QStringLiteral("020001")};
    }
    return {QString(), QString(), first};
}

// Ascending order puts the highest code of the range on the last row, the one nextCustomerCode
// starts from.
SqlQuery codeRangeQuery(const CodeRange& r) {
    SqlQuery q{QStringLiteral("Select * from strclient"), {}};
    QStringList conds;
    if (!r.above.isEmpty()) { conds << QStringLiteral("clt_cod > ?"); q.params << r.above; }
    if (!r.below.isEmpty()) { conds << QStringLiteral("clt_cod < ?"); q.params << r.below; }
    if (!conds.isEmpty()) q.sql += QStringLiteral(" where ") + conds.join(QStringLiteral(" and "));
    q.sql += QStringLiteral(" order by clt_cod");
    return q;
}

// "000041" gives "000042" and an empty text gives the range's first code. "999999" gives nothing,
// as seven digits do not fit a code, and neither does a code with letters. The range's upper bound
// is not checked here.
std::optional<QString> nextCustomerCode(const CodeRange& r, const QString& highestCode) {
    if (highestCode.isEmpty()) return r.firstCode;
    const QString t = highestCode.trimmed();
    if (!isDigits(t)) return std::nullopt;
    const qint64 next = t.toLongLong() + 1;
    if (next > 999999) return std::nullopt;
    return data::code6(next);
}

// Tests the three boxes in turn and returns the first problem found; a blank box is accepted, and
// an empty result means all is well.
QString customerNumbersProblem(const QString& discount, const QString& copies, const QString& outstanding, bool irEdition) {
    // Read as every number box reads (no exponent, NaN or infinity); an
    // amount stays within what a money box holds.
    constexpr double kLargest = data::kAmountLimit;
    double v = 0;
    // Leaves the number read in v for the range tests after it, or 0 when the text is not a
    // number.
    const auto number = [&v](const QString& text) {
        const std::optional<double> n = data::numberIn(text);
        v = n.value_or(0);
        return n.has_value();
    };
    if (!discount.trimmed().isEmpty()) {
        if (!number(discount)) return QStringLiteral("Le % de remise systématique doit être un nombre");
        if (!(v >= 0 && v <= 100)) return QStringLiteral("Le % de remise systématique doit être compris entre 0 et 100");
    }
    if (!copies.trimmed().isEmpty()) {
        // number() must stay first in this condition, as it fills the v the other tests read. 1.5
        // is refused because Int gives 1.
        if (!number(copies) || v < 0 || v > 99 || v != vb::Int(v))
            return QStringLiteral("Le nombre d'exemplaires en sus doit être un nombre entier de 0 à 99");
    }
    if (!outstanding.trimmed().isEmpty()) {
        // One box with two meanings: a commission from 0 to 100 in the IR edition, elsewhere an
        // amount from 0 to the largest allowed.
        if (!number(outstanding))
            return irEdition ? QStringLiteral("Le % de commission doit être un nombre")
                             : QStringLiteral("L'encours autorisé doit être un nombre");
        if (irEdition && !(v >= 0 && v <= 100)) return QStringLiteral("Le % de commission doit être compris entre 0 et 100");
        if (!irEdition && v < 0) return QStringLiteral("L'encours autorisé ne peut pas être négatif");
        if (!irEdition && !(v <= kLargest)) return QStringLiteral("L'encours autorisé dépasse le montant le plus grand permis");
    }
    return QString();
}

// Codes run from 1 to 20. With several depots, one site takes 11 to 20 and the others 1 to 10, so
// 12 is accepted at the first and refused elsewhere.
bool tariffAccepted(const QString& edition, const QString& site, const QString& text) {
    const double v = vb::Val(text);
    if (v < 1 || v > 20) return false;
    if (shell::editionOf(edition).customers.multiDepot) {
        if (site == shell::depots().ivrene.user) return v >= 11;
        return v <= 10;
    }
    return true;
}

QString tariffWarning(const QString& edition, const QString& site, const QString& text) {
    const double v = vb::Val(text);
    if (v < 1 || v > 20) return QStringLiteral("code tarif faux");
    const shell::CustomerEdition& ed = shell::editionOf(edition).customers;
    if (ed.multiDepot) {
        if ((site != shell::depots().ivrene.user && v > 10) || (site == shell::depots().ivrene.user && v < 11))
            return QStringLiteral("Code tarif incorrect");
    } else if (ed.beverage) {
        // In the beverage edition 9 and anything above 11 bring this message, yet tariffAccepted
        // still takes them up to 20: here it only warns.
        if (v > 11 || v == 9) return QStringLiteral("Code tarif incorrect");
    }
    return QString();
}

// The tests run in order and the first refusal wins, so a card without code or name is told of
// that before its unknown codes or numbers. Refusals for a missing code or name carry "Txtcod" or
// "Txtnom"; the others leave that text empty.
std::optional<CardRefusal> customerCardRefusal(const CustomerCardEntry& e) {
    if (e.code.trimmed().isEmpty()) return CardRefusal{QStringLiteral(" N° Client obligatoire"), QStringLiteral("Txtcod")};
    if (e.name.trimmed().isEmpty()) return CardRefusal{QStringLiteral(" Nom obligatoire"), QStringLiteral("Txtnom")};
    bool unknown = !e.tariffAccepted || e.dealerIsItself;
    // The lookup texts beside the codes are read back: one starting with "Inconnu" blocks the card
    // as an unaccepted tariff does.
    for (const QString& t : e.codeTexts)
        if (t.left(7) == QLatin1String("Inconnu")) unknown = true;
    if (unknown) return CardRefusal{QStringLiteral("des codes sont inconnus, validation impossible"), QString()};
    if (const QString bad = customerNumbersProblem(e.discount, e.copies, e.outstanding, e.trade); !bad.isEmpty())
        return CardRefusal{bad, QString(), true};
    return std::nullopt;
}

// An existing code is refused only when adding with a code that was not proposed; a proposed code
// that meanwhile exists passes here, and the caller has to deal with it. A missing code is refused
// only when changing a card.
std::optional<CardRefusal> customerKeyRefusal(bool exists, bool adding, bool proposedCode) {
    if (exists && adding && !proposedCode) return CardRefusal{QStringLiteral("Ce code existe déjà"), QStringLiteral("Txtcod")};
    if (!exists && !adding) return CardRefusal{QStringLiteral("Ce code n'existe pas"), QString()};
    return std::nullopt;
}

std::optional<CardRefusal> customerChangeRefusal(bool rowChosen, const std::optional<data::CustomerRecord>& stored) {
    if (!rowChosen) return CardRefusal{QStringLiteral("Aucun client sélectionné dans la liste"), QString()};
    // Neither existing nor adding: this gives the "Ce code n'existe pas" refusal, so the message
    // is written in one place.
    if (!stored) return customerKeyRefusal(false, false, false);
    // A deleted customer keeps its record, with the mark in the manager field, so finding a record
    // is not enough to allow a change.
    if (stored->manager.value() == kDeletedMark)
        return CardRefusal{QStringLiteral("Impossible cette fiche est supprimée"), QString()};
    return std::nullopt;
}

// "DUPONT" and "LYON" give "DUPONT # LYON". The cut to 30 characters comes last, so a long name
// shortens or drops the town.
QString analyticLabel(const QString& name, const QString& town) {
    return (vb::Trim(name) + QStringLiteral(" # ") + vb::Trim(town)).left(30);
}

// Walks the list in its own order until the current code is met. For rows A, B, C: from B, next
// gives C and previous gives A; from A, previous stays on A; from C, next stays on C. The codes
// must match exactly, letter case included.
std::optional<QString> neighbourCode(const db::DatabasePtr& db, const SqlQuery& list, const QString& current, bool next) {
    db::Cursor cur(db, list.sql, list.params);
    const int code = cur.fieldIndex(QStringLiteral("clt_cod"));
    // Without the code column the walk would read at index -1, so a selection lacking it is an
    // error and not an empty answer.
    if (code < 0) db::raise(db::errItemNotFound, db::errorText(db::errItemNotFound) + QStringLiteral(" (clt_cod)"));
    std::optional<QString> previous;
    bool found = false;
    while (cur.next()) {
        const QString c = cur.text(code);
        if (found) return c;                        // the row after the current one
        if (c == current) {
            if (!next) return previous ? previous : c;
            found = true;
        }
        // Set after the comparison, so that on meeting the current code it still holds the row
        // before it.
        previous = c;
    }
    // A code absent from the list also ends here and gives the last row; an empty list gives
    // nothing.
    return previous;   // the last row (the current one when it was last), or nothing
}

QStringList tourDays() {
    return {QStringLiteral("Inconnu"), QStringLiteral("Lundi"), QStringLiteral("Mardi"), QStringLiteral("Mercredi"),
            QStringLiteral("Jeudi"), QStringLiteral("Vendredi"), QStringLiteral("Samedi"), QStringLiteral("Dimanche")};
}

// The same days with "Inconnu" moved to the end and a first row for all days. That row must keep
// starting with "Tous", by which buildCustomerSelection knows to add no condition.
QStringList selectionTourDays() {
    QStringList days = tourDays().mid(1);
    days.prepend(QStringLiteral("Tous les jours"));
    days.append(QStringLiteral("Inconnu"));
    return days;
}

CustomerCardFigures customerCardFigures(const data::CustomerRecord& c) {
    CustomerCardFigures f;
    // A discount not set leaves the text as the structure starts it, so it can be told from a
    // discount of 0, shown as "00.00".
    if (c.discount.hasValue()) f.discount = vb::Format(c.discount.value(), QStringLiteral("00.00"));
    const QString money = QStringLiteral("####0.00");
    f.depositBalance = vb::Format(c.deposits.value() - c.depositsReturned.value(), money);
    f.deposits = vb::Format(c.deposits.value(), money);
    f.returns = vb::Format(c.depositsReturned.value(), money);
    const QString tsp = c.transport.value();
    // Anything other than "O" or "N", an empty value included, is shown as "O".
    f.transport = tsp == QLatin1String("O") || tsp == QLatin1String("N") ? tsp : QStringLiteral("O");
    // The position in the list is the level, so "KZ" gives 2; a value not in it gives -1. The
    // statement period below works the same way.
    f.reminderLevel = QStringList{"00", "JX", "KZ", "WV", "HZ"}.indexOf(c.reminderLevel.value());
    f.statementPeriod = QStringList{"M", "T", "S", "A", "N"}.indexOf(c.statementPeriod.value());
    const QString d = c.created.value();
    // The stored date reads yyyymmdd: "20240305" gives "Créé le : 05/03/2024".
    f.createdCaption = QStringLiteral("Créé le : ") + vb::Right(d, 2) + QStringLiteral("/") + vb::Mid(d, 5, 2) +
                       QStringLiteral("/") + vb::Left(d, 4);
    if (c.reminderAmount.value() > vb::Money())
        f.reminderCaption = QStringLiteral("Relance du : ") + c.reminderDate.value() + QStringLiteral(" pour ") +
                            c.reminderAmount.value().toText() + QStringLiteral(" €");
    return f;
}

} // namespace masters::customers
