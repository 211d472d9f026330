/*
 * Builds the selections, checks and writes behind the acknowledgement and invoice lists, kept in
 * strnegoce and strfacture. Conditions gather in a Selection, text and bound values side by side,
 * which its sql() and sumOf turn into queries. The column neg_dat_fac carries an acknowledgement's
 * state: the empty mask means open, kPicked means held by the entry whose token is in neg_sel, and
 * a real date means invoiced. An entry marks rows with pick, and saveInvoice then turns its marks
 * into links while unpick and releasePicks reopen them; deleteInvoice reopens linked rows. Checks
 * and writes that belong together share one transaction, and a refusal returns before its commit.
 */
#include "documents/trade/trade_rules.h"

#include "data/numberboxes.h"
#include "masters/common/csv_export.h"
#include "platform/db/cursor.h"
#include "platform/vb/vb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QSysInfo>

namespace documents::trade {

namespace {

// Values are appended in the order of their conditions because the ? marks are matched by
// position. A condition is joined without parentheses, so one that holds an "or" must bring its
// own.
void add(Selection& s, const QString& condition, const QVariantList& params = {}) {
    if (!s.where.isEmpty()) s.where += QStringLiteral(" and ");
    s.where += condition;
    s.params += params;
}

// A group of codes: none or all ticked select every row.
void addCodes(Selection& s, const QString& field, const QStringList& ticked, int all) {
    // Leaving the condition out, rather than listing all the codes, also keeps rows whose field is
    // Null or holds some other code; an "in" list would drop them.
    if (ticked.isEmpty() || ticked.size() == all) return;
    QStringList marks;
    QVariantList params;
    // Two ticked codes give "neg_rep in (?, ?)" and two values in the same order.
    for (const QString& c : ticked) {
        marks << QStringLiteral("?");
        params << c;
    }
    add(s, field + QStringLiteral(" in (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'), params);
}

// Both bounds are inclusive and compare sortable keys as text, so "05/03/2024" is tested as
// "20240305". Only the exact empty mask leaves a bound out; a date typed in part still adds its
// condition, underscores included.
void addRange(Selection& s, const QString& keyField, const QString& from, const QString& to) {
    if (from != kNoDate) add(s, keyField + QStringLiteral(" >= ?"), {dateKey(from)});
    if (to != kNoDate) add(s, keyField + QStringLiteral(" <= ?"), {dateKey(to)});
}

// Null becomes an empty text, not a zero amount, so the export keeps the column and still shows
// that no value was recorded.
QString moneyField(const QVariant& v) { return v.isNull() ? QString() : vb::Money::fromVariant(v).toText(); }

} // namespace

// A code other than "UVR" comes back unchanged, unknown ones included. keyOfRow does the reverse
// and must be changed together with this.
QString principalName(const QString& code) {
    return code == QLatin1String("UVR") ? QStringLiteral("L.MORVANE") : code;
}

QString dateKey(const QString& text) {
    // Padding and cutting to ten characters keeps the key eight long whatever comes in:
    // "31/12/2024 08:00" gives "20241231" like the bare date, and an empty text gives eight
    // blanks. Nothing here checks that the date exists.
    const QString t = text.leftJustified(10, QLatin1Char(' '), true);
    return t.mid(6, 4) + t.mid(3, 2) + t.left(2);
}

// The calendar decides, so "30/02/2024" is refused although its shape is right, and an untouched
// mask fails because underscores are no digits.
bool isValidDate(const QString& text) {
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("dd/MM/yyyy")).isValid();
}

QString amountText(const vb::Money& m) { return vb::Format(m, QStringLiteral("### ##0.00")).trimmed(); }

QString totalText(const QString& lead, const vb::Money& total) {
    return lead + vb::Format(total, QStringLiteral("# ### ##0.00")).trimmed() + QStringLiteral(" €");
}

std::optional<vb::Money> readAmount(const QString& text) {
    QString t = text;
    // Plain, no-break and narrow no-break blanks can all group thousands; with them gone "1
    // 250,50" reaches the number reader as "1250,50".
    t.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}\\x{202F}]")));
    if (t.isEmpty()) return std::nullopt;
    // A refused text and an empty box both end as nullopt, so a caller cannot tell them apart.
    if (!data::readNumberBox(t, {QString(), data::NumberKind::Amount}).accepted()) return std::nullopt;
    return vb::Money::parse(t);
}

QString invoiceAmountsRefusal(const QString& total, const QString& nonCommissioned) {
    const std::pair<const QString*, const char*> boxes[] = {{&total, "Le montant total facturé"},
                                                            {&nonCommissioned, "Le montant non commissionné"}};
    // The total is read first and the loop stops at the first refusal, so one message comes back
    // even when both boxes are wrong. Unlike in readAmount, an empty box is not settled here but
    // handed to the number reader.
    for (const auto& [text, subject] : boxes) {
        QString t = *text;
        t.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}\\x{202F}]")));
        const data::NumberReading r = data::readNumberBox(t, {QString::fromUtf8(subject), data::NumberKind::Amount});
        if (!r.accepted()) return r.refusal;
    }
    return QString();
}

// 12,50 at 1 % is 0,125 and becomes 0,13; -12,50 becomes -0,13. saveInvoice and refreshCommissions
// both come through here, so a commission just saved is not rewritten by the next refresh.
vb::Money commissionOf(const vb::Money& commissioned, double ratePercent) {
    return commissioned.percent(ratePercent).roundHalfAway(2);
}

// Halves go to the even cent, unlike in commissionOf: a difference of 10,005 becomes 10,00 and
// 10,015 becomes 10,02. The result is negative when the part without commission exceeds the total.
vb::Money commissionedOf(const vb::Money& total, const vb::Money& nonCommissioned) {
    return (total - nonCommissioned).roundHalfEven(2);
}

// Table and order are pasted into the text, because a ? can stand only for a value. They must
// therefore be names fixed in the code, such as those the sort field functions return, and not
// typed text.
QString Selection::sql(const QString& table, const QString& order) const {
    QString s = QStringLiteral("select rowid, * from ") + table;
    if (!where.isEmpty()) s += QStringLiteral(" where ") + where;
    if (!order.isEmpty()) s += QStringLiteral(" order by ") + order;
    return s;
}

// The field is compared from its end, on the displayed form "dd/mm/yyyy": "03/2024" must equal the
// last seven characters of "15/03/2024", while "00/2024" looks only at the last four, "2024".
void addMonth(Selection& s, const QString& field, const QString& month) {
    if (month == kNoMonth || month.trimmed().isEmpty()) return;
    if (month.startsWith(QLatin1String("00")))
        add(s, QStringLiteral("substr(") + field + QStringLiteral(", -4) = ?"), {month.right(4)});
    else
        add(s, QStringLiteral("substr(") + field + QStringLiteral(", -7) = ?"), {month});
}

Selection acknowledgementSelection(const AcknowledgementFilter& f) {
    Selection s;
    // Both boxes ticked or both clear add no condition. "Invoiced" means anything but the empty
    // mask, so a row that an entry has picked is listed there too. A Null date satisfies neither
    // comparison.
    if (f.notInvoiced != f.invoiced)
        add(s, f.notInvoiced ? QStringLiteral("neg_dat_fac = ?") : QStringLiteral("neg_dat_fac <> ?"), {kNoDate});
    // The principal is filtered only when exactly one box is ticked; equal boxes let both through.
    if (f.kwt != f.uvr) add(s, QStringLiteral("neg_cod_agent = ?"), {f.kwt ? QStringLiteral("KWT") : QStringLiteral("UVR")});
    QStringList reps;
    const shell::TradeRepresentatives& codes = shell::tradeRepresentatives();
    if (f.ir) reps << codes.head;
    if (f.fl) reps << codes.first;
    if (f.ts) reps << codes.second;
    // The 3 is the number of representative boxes above and must follow them, or ticking all of
    // them would no longer lift the filter.
    addCodes(s, QStringLiteral("neg_rep"), reps, 3);
    // Month and range both bear on the deadline, the month on its displayed text and the range on
    // its sortable twin. When both are given a row must satisfy both.
    addMonth(s, QStringLiteral("neg_prv_ar"), f.deadlineMonth);
    addRange(s, QStringLiteral("neg_prv_tri"), f.from, f.to);
    return s;
}

// The month here is that of the acknowledgement's own date, not of its deadline as in
// acknowledgementSelection, and rows in every state are listed.
Selection customerAcknowledgements(const QString& customer, const QString& month) {
    Selection s;
    add(s, QStringLiteral("neg_cod_clt = ?"), {customer});
    addMonth(s, QStringLiteral("neg_dat_ar"), month);
    return s;
}

// Date columns point to the sortable twins, since "dd/mm/yyyy" as text would sort by day first:
// "02/01/2025" would come before "15/03/2024". Column 13 has no field.
QString acknowledgementSortField(int column) {
    static const char* const fields[] = {"neg_nom_agent", "neg_rep", "neg_cod_clt", "neg_nom_clt", "neg_num_ar",
                                         "neg_tri_ar", "neg_tri_ar", "neg_prv_tri", "neg_prv_tri", "neg_mon_ar",
                                         "neg_num_fac", "neg_tri_fac", "neg_tri_fac", ""};
    // The bound must equal the length of the table. A column outside it gives an empty text, for
    // which Selection::sql writes no "order by".
    return column >= 0 && column < 14 ? QString::fromLatin1(fields[column]) : QString();
}

// The filter is changed in place, so a caller can show the boxes that were taken as ticked. A
// group with at least one tick is left alone.
void tickDefaults(InvoiceFilter& f) {
    if (!f.kwt && !f.uvr) f.kwt = f.uvr = true;
    if (!f.fl && !f.ir && !f.ts) f.fl = f.ir = f.ts = true;
}

Selection invoiceSelection(const InvoiceFilter& in) {
    // The defaults are applied to a copy, so the caller's filter keeps its boxes as they were.
    InvoiceFilter f = in;
    tickDefaults(f);
    Selection s;
    if (f.kwt != f.uvr) add(s, QStringLiteral("fac_agent = ?"), {f.kwt ? QStringLiteral("KWT") : QStringLiteral("UVR")});
    QStringList reps;
    const shell::TradeRepresentatives& codes = shell::tradeRepresentatives();
    if (f.fl) reps << codes.first;
    if (f.ir) reps << codes.head;
    if (f.ts) reps << codes.second;
    addCodes(s, QStringLiteral("fac_rep"), reps, 3);
    addMonth(s, QStringLiteral("fac_dat"), f.month);
    // An unsettled invoice holds the empty mask in fac_reglt and so drops out as soon as a
    // complete payment month is asked for.
    addMonth(s, QStringLiteral("fac_reglt"), f.paymentMonth);
    addRange(s, QStringLiteral("fac_dat_tri"), f.from, f.to);
    return s;
}

// The two months add up: with both given, an invoice must be dated in the first and settled in the
// second.
Selection customerInvoices(const QString& customer, const QString& month, const QString& paymentMonth) {
    Selection s;
    add(s, QStringLiteral("fac_cod_clt = ?"), {customer});
    addMonth(s, QStringLiteral("fac_dat"), month);
    addMonth(s, QStringLiteral("fac_reglt"), paymentMonth);
    return s;
}

// Works as acknowledgementSortField does. Column 10 has an empty entry, so a click on it asks for
// no order.
QString invoiceSortField(int column) {
    static const char* const fields[] = {"fac_nom_agent", "fac_rep",      "fac_cod_clt", "fac_nom_clt", "fac_no",
                                         "fac_dat_tri",   "fac_dat_tri",  "fac_mont",    "fac_emb",     "fac_mon_comm",
                                         "",              "fac_reglt_tri", "fac_comm",   "fac_reglt",   "fac_memo"};
    return column >= 0 && column < 15 ? QString::fromLatin1(fields[column]) : QString();
}

// Amounts are added row by row as Money instead of by the engine's sum, which could add them in
// binary fractions: ten rows of 0,10 must give 1,00 exactly. Null amounts are passed over.
vb::Money sumOf(db::Database& negoce, const QString& table, const QString& field, const Selection& s) {
    vb::Money total;
    QString sql = QStringLiteral("select ") + field + QStringLiteral(" from ") + table;
    if (!s.where.isEmpty()) sql += QStringLiteral(" where ") + s.where;
    // shared_from_this requires the database to be owned by a shared pointer already; one built on
    // the stack would throw here.
    db::Cursor c(negoce.shared_from_this(), sql, s.params);
    while (c.next())
        if (!c.isNull(0)) total += vb::Money::fromVariant(c.value(0));
    return total;
}

// ---------------------------------------------------------------- acknowledgements

QString checkAcknowledgement(const QString& date, const QString& deadline, const QString& amount) {
    if (date == kNoDate || !isValidDate(date)) return QStringLiteral("veuillez saisir une date d'AR");
    if (deadline == kNoDate) return QStringLiteral("veuillez saisir une date de délai");
    if (!isValidDate(deadline)) return QStringLiteral("veuillez saisir une date de delai");
    const std::optional<vb::Money> m = readAmount(amount);
    // An amount of 0,00 gets the same refusal as an empty or unreadable box.
    if (!m || m->isZero()) return QStringLiteral("veuillez saisir un montant");
    return QString();
}

Saved saveAcknowledgement(db::Database& negoce, Acknowledgement a) {
    // Capitals come first, so that "ab12" meets an "AB12" already recorded in the duplicate check
    // below.
    a.number = a.number.toUpper();
    db::Transaction t(negoce);
    if (negoce.scalar(QStringLiteral("select count(*) from strnegoce where neg_cod_agent = ? and neg_cod_clt = ? and "
                                     "neg_num_ar = ?"),
                      {a.principal, a.customer, a.number})
            .toInt() > 0)
        return Saved::Duplicate;
    // The two '' literals take their place among the values, so the bound kNoDate lands in
    // neg_dat_fac. The row thus starts open, in the state openPicks and pick look for.
    negoce.execute(QStringLiteral("insert into strnegoce (neg_cod_agent, neg_nom_agent, neg_cod_clt, neg_nom_clt, "
                                  "neg_num_ar, neg_dat_ar, neg_tri_ar, neg_prv_ar, neg_prv_tri, neg_mon_ar, neg_memo_ar, "
                                  "neg_num_fac, neg_dat_fac, neg_tri_fac, neg_rep) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "'', ?, '', ?)"),
                   {a.principal, principalName(a.principal), a.customer, a.customerName, a.number, a.date,
                    dateKey(a.date), a.deadline, dateKey(a.deadline), a.amount.toStored(), a.memo, kNoDate,
                    a.representative});
    t.commit();
    return Saved::Saved;
}

// The grid shows the principal's name while the table is keyed by code. A name other than the one
// standing for "UVR" is taken as its own code, as with "KWT".
AcknowledgementKey keyOfRow(const QString& principalName, const QString& customer, const QString& number) {
    return {principalName == QLatin1String("L.MORVANE") ? QStringLiteral("UVR") : principalName, customer, number};
}

Deleted deleteAcknowledgement(db::Database& negoce, const AcknowledgementKey& key) {
    db::Transaction t(negoce);
    const QVariant state = negoce.scalar(
        QStringLiteral("select neg_dat_fac from strnegoce where neg_cod_agent = ? and neg_cod_clt = ? and neg_num_ar = ?"),
        {key.principal, key.customer, key.number});
    // A Null state can come from a row whose date is Null or from no row at all, so the count
    // settles which. Without it an existing row with a Null date could be reported as gone.
    if (!state.isValid() || (state.isNull() && negoce.scalar(QStringLiteral("select count(*) from strnegoce where "
                                                                             "neg_cod_agent = ? and neg_cod_clt = ? and "
                                                                             "neg_num_ar = ?"),
                                                              {key.principal, key.customer, key.number})
                                                       .toInt() == 0))
        return Deleted::NotFound;
    const QString s = state.toString();
    // The pick mark has to be tested before the next line, which would take it for an invoice date
    // and give the wrong refusal.
    if (s == kPicked) return Deleted::Picked;
    // Null, empty and the empty mask all count as not invoiced, and the row may go.
    if (!s.isEmpty() && s != kNoDate) return Deleted::Invoiced;
    negoce.execute(QStringLiteral("delete from strnegoce where neg_cod_agent = ? and neg_cod_clt = ? and neg_num_ar = ?"),
                   {key.principal, key.customer, key.number});
    t.commit();
    return Deleted::Deleted;
}

QString deletionRefusal(Deleted d) {
    // Every value has its case and there is no default, so a compiler can warn when one is added
    // without a text. Success gives an empty text.
    switch (d) {
    case Deleted::Invoiced:
        return QStringLiteral("Cet AR est facturé : supprimez d'abord la facture qui le couvre");
    case Deleted::Picked:
        return QStringLiteral("Cet AR est en cours de facturation : terminez d'abord la saisie de la facture");
    case Deleted::NotFound:
        return QStringLiteral("Cet AR n'existe plus : il a été supprimé sur un autre poste");
    case Deleted::Deleted:
        break;
    }
    return QString();
}

// ---------------------------------------------------------------- picks

QString workstationPrefix(const QString& workstation) {
    // The closing "#" keeps one machine from matching another's marks: without it the prefix
    // "SIEGE@PC1" would also fit the tokens of "SIEGE@PC10".
    return (workstation.isEmpty() ? QStringLiteral("SIEGE") : workstation) + QLatin1Char('@') +
           QSysInfo::machineHostName().left(20) + QLatin1Char('#');
}

QString entryToken(const QString& workstation) {
    // The process number tells apart programs running at once, the clock a process number used
    // again later, and the counter two entries opened within the same millisecond. A token looks
    // like "SIEGE@PC1#4120.51234567.1".
    static int counter = 0;
    return workstationPrefix(workstation) + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('.') +
           QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000) + QLatin1Char('.') + QString::number(++counter);
}

Selection openPicks(const QString& customer, const QString& principal, const QString& rep) {
    Selection s;
    add(s, QStringLiteral("neg_cod_clt = ? and neg_dat_fac = ? and neg_cod_agent = ? and neg_rep = ?"),
        {customer, kNoDate, principal, rep});
    return s;
}

// The token is needed besides the mark, since kPicked is the same for every entry and would bring
// in the picks of others.
Selection ownPicks(const QString& customer, const QString& principal, const QString& rep, const QString& token) {
    Selection s;
    add(s, QStringLiteral("neg_cod_clt = ? and neg_dat_fac = ? and neg_cod_agent = ? and neg_rep = ? and neg_sel = ?"),
        {customer, kPicked, principal, rep, token});
    return s;
}

// Test and mark are one statement: when two entries want the same row, the first update changes
// neg_dat_fac and the second finds no open row and returns false. Reading the state first and
// writing afterwards would lose that.
bool pick(db::Database& negoce, const AcknowledgementKey& key, const QString& token) {
    return negoce.execute(QStringLiteral("update strnegoce set neg_dat_fac = ?, neg_sel = ? where neg_cod_agent = ? and "
                                         "neg_cod_clt = ? and neg_num_ar = ? and neg_dat_fac = ?"),
                          {kPicked, token, key.principal, key.customer, key.number, kNoDate}) > 0;
}

// The token in the condition keeps an entry from reopening another's pick. False means that the
// mark was no longer there.
bool unpick(db::Database& negoce, const AcknowledgementKey& key, const QString& token) {
    return negoce.execute(QStringLiteral("update strnegoce set neg_dat_fac = ?, neg_sel = null where neg_cod_agent = ? "
                                         "and neg_cod_clt = ? and neg_num_ar = ? and neg_dat_fac = ? and neg_sel = ?"),
                          {kNoDate, key.principal, key.customer, key.number, kPicked, token}) > 0;
}

// Returns how many rows were reopened. Zero is normal, for instance after saveInvoice, which has
// already cleared the entry's marks.
int releasePicks(db::Database& negoce, const QString& token) {
    return negoce.execute(
        QStringLiteral("update strnegoce set neg_dat_fac = ?, neg_sel = null where neg_dat_fac = ? and neg_sel = ?"),
        {kNoDate, kPicked, token});
}

// substr compares the prefix literally, where "like" would treat a "_" or "%" in a machine name as
// a wildcard. Every entry with the prefix is released, one still in use included, so call this
// before an entry of this workstation starts to pick.
int releasePicksWithPrefix(db::Database& negoce, const QString& prefix) {
    return negoce.execute(QStringLiteral("update strnegoce set neg_dat_fac = ?, neg_sel = null where neg_dat_fac = ? and "
                                         "substr(neg_sel, 1, ?) = ?"),
                          {kNoDate, kPicked, int(prefix.size()), prefix});
}

// ---------------------------------------------------------------- invoices

QString checkInvoice(const Invoice& inv) {
    if (inv.number.trimmed().isEmpty()) return QStringLiteral("N° facture obligatoire");
    if (inv.date == kNoDate || inv.date.trimmed().isEmpty()) return QStringLiteral("date facture obligatoire");
    if (inv.amount.isZero()) return QStringLiteral("Montant obligatoire");
    // saveInvoice reads the same text again and raises an error if it is refused, so this check
    // has to run first for the user to get a message.
    if (!data::readNumberBox(inv.rate, {QString(), data::NumberKind::Percent}).accepted())
        return QStringLiteral("Taux de commission incorrect : saisissez un nombre de 0 à 100");
    return QString();
}

Saved saveInvoice(db::Database& negoce, Invoice inv, const QString& token) {
    inv.number = inv.number.toUpper();
    const data::NumberReading reading = data::readNumberBox(inv.rate, {QString(), data::NumberKind::Percent});
    if (!reading.accepted()) db::raise(db::errTypeMismatch);
    const double rate = reading.value;
    // With a total of 1 000,00, 200,00 without commission and a rate of 5, this gives 800,00 and
    // the commission stored below is 40,00.
    const vb::Money commissioned = commissionedOf(inv.amount, inv.nonCommissioned);
    db::Transaction t(negoce);
    if (negoce.scalar(QStringLiteral("select count(*) from strfacture where fac_no = ?"), {inv.number}).toInt() > 0)
        return Saved::Duplicate;
    negoce.execute(QStringLiteral("insert into strfacture (fac_nom_agent, fac_agent, fac_rep, fac_cod_clt, fac_nom_clt, "
                                  "fac_no, fac_dat, fac_dat_tri, fac_reglt, fac_reglt_tri, fac_mont, fac_emb, "
                                  "fac_mon_comm, fac_memo, fac_taux, fac_comm) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?)"),
                   {principalName(inv.principal), inv.principal, inv.representative, inv.customer, inv.customerName,
                    inv.number, inv.date, dateKey(inv.date), inv.payment, dateKey(inv.payment), inv.amount.toStored(),
                    inv.nonCommissioned.toStored(), commissioned.toStored(), inv.memo, rate,
                    commissionOf(commissioned, rate).toStored()});
    // Rows are found by mark and token alone, so all the entry's picks are linked, whatever list
    // is on screen. An entry without picks changes no row and its invoice is still saved.
    negoce.execute(QStringLiteral("update strnegoce set neg_num_fac = ?, neg_dat_fac = ?, neg_tri_fac = ?, neg_sel = null "
                                  "where neg_dat_fac = ? and neg_sel = ?"),
                   {inv.number, inv.date, dateKey(inv.date), kPicked, token});
    t.commit();
    return Saved::Saved;
}

// The number is compared as given, whereas saveInvoice stores it in capitals, so pass it as the
// table holds it.
bool deleteInvoice(db::Database& negoce, const QString& number) {
    db::Transaction t(negoce);
    if (negoce.execute(QStringLiteral("delete from strfacture where fac_no = ?"), {number}) == 0) return false;
    // Back to the values saveAcknowledgement writes, which makes the rows available to pick again.
    negoce.execute(QStringLiteral("update strnegoce set neg_num_fac = '', neg_dat_fac = ?, neg_tri_fac = '' where "
                                  "neg_num_fac = ?"),
                   {kNoDate, number});
    t.commit();
    return true;
}

int refreshCommissions(db::Database& negoce) {
    // The engine finds the invoices whose commission may be off (more than
    // half a cent from the exact product, not on whole cents, or Null where
    // it should not be); each is then worked out exactly.
    db::Transaction t(negoce);
    db::Cursor c(negoce.shared_from_this(),
                 QStringLiteral("select rowid, fac_mon_comm, fac_taux, fac_comm from strfacture where "
                                "(fac_mon_comm is null) <> (fac_comm is null) or abs(coalesce(fac_comm, 0) - "
                                "coalesce(fac_mon_comm, 0) * coalesce(fac_taux, 0) / 100.0) > 0.0049 or "
                                "coalesce(fac_comm, 0) <> round(coalesce(fac_comm, 0), 2)"));
    // Changes are collected first and written after the loop, so the table is not updated while
    // the cursor is still reading it.
    QList<QPair<qint64, QVariant>> changes;
    while (c.next()) {
        QVariant wanted;
        if (!c.isNull(1)) wanted = commissionOf(vb::Money::fromVariant(c.value(1)), c.number(2)).toStored();
        // Being selected does not mean being wrong: 12,50 at 1 % with 0,13 stored is 0,005 from
        // the exact product, above the 0.0049 limit, yet it equals the rounded commission and is
        // neither rewritten nor counted. Two Nulls also count as equal.
        const bool same = c.isNull(3) ? wanted.isNull()
                                      : (!wanted.isNull() && vb::Money::fromVariant(c.value(3)) ==
                                                                 vb::Money::fromVariant(wanted));
        if (!same) changes.append({c.value(0).toLongLong(), wanted});
    }
    for (const auto& ch : changes)
        negoce.execute(QStringLiteral("update strfacture set fac_comm = ? where rowid = ?"), {ch.second, ch.first});
    t.commit();
    return int(changes.size());
}

// ---------------------------------------------------------------- exports

QString commissionCsvPath(const QString& dataFolder, const QString& paymentMonth, const QDate& today) {
    QDate day = today;
    if (paymentMonth != kNoMonth && paymentMonth.size() == 7) {
        // "03/2024" gives 1 March 2024 and "00/2024" gives 1 January 2024. A month such as 13
        // makes no valid date, and today is kept.
        const int m = paymentMonth.left(2).toInt(), y = paymentMonth.right(4).toInt();
        const QDate first(y, m == 0 ? 1 : m, 1);
        if (first.isValid()) day = first;
    }
    return masters::csvExportPath(dataFolder, QStringLiteral("facture_"), day);
}

// The columns must stay in the order commissionCsvRow writes them: seven shared ones, then one for
// payments or three for commissions.
QString commissionCsvHeader(bool payments) {
    return payments ? QStringLiteral("agent,représentant,code,Nom,facture,date-facture,montant,echeance")
                    : QStringLiteral("agent,représentant,code,Nom,facture,date-facture,montant,mont-soumis,taux,"
                                     "commission");
}

QString commissionCsvLine(const QStringList& texts) { return masters::csvLine(texts); }

QString commissionCsvRow(const db::Cursor& row, bool payments) {
    QStringList v{row.text("fac_agent"), row.text("fac_rep"), row.text("fac_cod_clt"), row.text("fac_nom_clt"),
                  row.text("fac_no"), row.text("fac_dat"), moneyField(row.value("fac_mont"))};
    if (payments) {
        v << row.text("fac_reglt");
    } else {
        // The rate goes through moneyField as well, so a Null rate leaves an empty field rather
        // than shifting the commission.
        v << moneyField(row.value("fac_mon_comm")) << moneyField(row.value("fac_taux")) << moneyField(row.value("fac_comm"));
    }
    return commissionCsvLine(v);
}

} // namespace documents::trade
