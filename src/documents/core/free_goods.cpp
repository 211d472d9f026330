/*
 * Works out the free bottles or packs that customers earn on what they buy, quarter by quarter.
 * Invoice lines of the current and history files are first copied into the work table strstat1
 * with a category and a packaging; the balance rebuild then sums that copy, so it needs the copy
 * to have run before it. Each group of customer, category and packaging becomes one row of four
 * quarters, stored in gratuite.mdb, where it can be read back, signed and printed as a statement.
 * At year end the fourth quarter's unfinished quantity is written to a history table under the
 * next start date, from which a later rebuild takes its carry.
 */
#include "documents/core/free_goods.h"

#include "platform/db/cursor.h"
#include "platform/vb/vb.h"

#include <QCryptographicHash>
#include <QStringList>
#include <map>

namespace documents {

const FreeGoodsSettings& freeGoodsSettings() {
    static const FreeGoodsSettings s;
    return s;
}

// Categories count from 1 while the ratios count from 0, so "3" takes ratios[2]. A text that is
// not a number, or a number outside the list, gives 0, which computeBalance takes as a group that
// earns nothing.
int categoryRatio(const QString& category, const FreeGoodsSettings& s) {
    bool ok = false;
    const int n = category.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > int(s.ratios.size())) return 0;
    return s.ratios[size_t(n - 1)];
}

namespace {

// Whole free units earned by a quantity: none below the ratio.
vb::Money earnedUnits(const vb::Money& a, int ratio) {
    // A quantity below the ratio, a negative one included, earns nothing, so returned goods never
    // produce a negative entitlement here.
    if (ratio <= 0 || a < vb::Money::fromUnits(ratio)) return vb::Money();
    // Both sides carry the money scale, so it cancels out and the integer division drops the
    // remainder: 30 units at a ratio of 12 give 2. The 64-bit cast keeps the divisor from being
    // computed in a plain int.
    return vb::Money::fromUnits(a.raw() / (std::int64_t(ratio) * vb::Money::kScale));
}

} // namespace

// Runs through the quarters in order, since each one starts from what the one before left. The
// sold and given figures are copied first, so that a group without a ratio still shows them.
FreeGoodsBalance computeBalance(const std::array<vb::Money, 4>& sold, const std::array<vb::Money, 4>& given,
                                const vb::Money& carry, int ratio, bool noHistoryStart) {
    FreeGoodsBalance b;
    for (int i = 0; i < 4; ++i) {
        b.q[size_t(i)].sold = sold[size_t(i)];
        b.q[size_t(i)].given = given[size_t(i)];
    }
    // Without a ratio the earned, in-progress and balance figures keep their initial values, and
    // the carry is not used.
    if (ratio <= 0) return b;
    vb::Money previousInProgress = noHistoryStart ? vb::Money() : carry;
    vb::Money previousBalance = noHistoryStart ? vb::Money() : carry;
    for (int i = 0; i < 4; ++i) {
        QuarterFigures& f = b.q[size_t(i)];
        // What was left unrewarded is added to the new sales. With a ratio of 6, a carry of 4 and
        // 10 sold, 14 units earn 2 and leave 2 in progress; 5 sold in the next quarter then make
        // 7, which earn 1 and leave 1.
        const vb::Money a = f.sold + previousInProgress;
        f.earned = earnedUnits(a, ratio);
        f.inProgress = a - f.earned * ratio;
        // The no-history start keeps its first two quarters free of the goods given.
        if (noHistoryStart && i < 2) f.balance = f.earned;
        else f.balance = previousBalance + f.earned - f.given;
        previousInProgress = f.inProgress;
        // Without history the second quarter's balance is its own earned units alone, and the
        // running balance starts from there: earned 3, 2 and 1 with 1 given in the third quarter
        // make balances of 3, 2 and 2.
        previousBalance = f.balance;
    }
    return b;
}

// ---------------------------------------------------------------- selection

namespace {

// The same list names the target columns and the columns read, in the same order, so a field added
// here must exist both in strstat1 and in the two strfaclig tables. The memo stays out because its
// source differs between the two files.
const QStringList& copiedFields() {
    static const QStringList f = {"fac_no",  "fac_lg",  "fac_art", "fac_cok",  "fac_fam",  "fac_sfam", "fac_lib",  "fac_libs",
                                  "fac_qtel", "fac_pa", "fac_px",  "fac_remf", "fac_remx", "fac_pv",   "fac_ht",   "fac_tar",
                                  "fac_tva", "fac_cde", "fac_cpta", "fac_rep", "fac_ori",  "fac_bl",   "fac_uni",  "fac_dat",
                                  "fac_cfm", "fac_csf", "fac_nbre", "fac_emb", "fac_pemb"};
    return f;
}

// The text and its parameters grow together, so that each question mark finds its value at the
// same position.
struct Conditions {
    QString text;
    QVariantList params;
    void add(const QString& condition, const QString& value) {
        // An empty value means that the criterion was not filled in, so it adds no condition at
        // all.
        if (value.isEmpty()) return;
        text += QStringLiteral(" and ") + condition;
        params << value;
    }
};

Conditions selectionConditions(const FreeGoodsSelection& s) {
    Conditions c;
    // Both date bounds are included. The coalesce calls keep lines whose colour or article is
    // NULL: a bare comparison with NULL is not true in SQL and would drop them.
    c.text = QStringLiteral("l.fac_dat >= ? and l.fac_dat <= ? and coalesce(l.fac_cok, '') <> 'PRO' "
                            "and coalesce(l.fac_art, '') not like 'TX%'");
    c.params << s.from << s.to;
    c.add(QStringLiteral("l.fac_cde = ?"), s.customer);
    c.add(QStringLiteral("l.fac_cfm = ?"), s.customerFamily);
    c.add(QStringLiteral("l.fac_csf = ?"), s.customerSubFamily);
    c.add(QStringLiteral("l.fac_art = ?"), s.article);
    c.add(QStringLiteral("l.fac_cok = ?"), s.colour);
    c.add(QStringLiteral("l.fac_fam = ?"), s.articleFamily);
    c.add(QStringLiteral("l.fac_sfam = ?"), s.articleSubFamily);
    c.add(QStringLiteral("l.fac_rep = ?"), s.representative);
    c.add(QStringLiteral("l.fac_comm = ?"), s.salesperson);
    c.add(QStringLiteral("l.fac_cde >= ?"), s.firstCustomer);
    c.add(QStringLiteral("l.fac_cde <= ?"), s.lastCustomer);
    return c;
}

// Keeps a second database file attached for the length of a scope, so that it is detached on an
// early exit as well. The database passed in must outlive it.
class Attached {
public:
    Attached(db::Database& d, const QString& path, const QString& alias) : d_(d), alias_(alias) { d_.attach(path, alias); }
    ~Attached() {
        // A destructor that lets an exception out ends the program, so a failed detach is ignored
        // here.
        try {
            d_.detach(alias_);
        } catch (...) {
        }
    }
    // A copy would detach the same alias a second time.
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

private:
    db::Database& d_;
    QString alias_;
};

} // namespace

// Lines with "0" as category or packaging are left out in both forms; the narrower form also asks
// for customers taking part in the scheme. The only parameter is the run. finalSelectionWhere cuts
// this text at " where " and " order by ", so both must stay in lower case with single blanks
// around them.
QString finalSelectionSql(bool concernedOnly) {
    return concernedOnly ? QStringLiteral("select * from strstat1 where stat_run = ? and fac_cgra = 'O' and fac_s1 <> '0' "
                                          "and fac_s2 <> '0' order by fac_cde, fac_s1, fac_s2, fac_cok, rowid")
                         : QStringLiteral("select * from strstat1 where stat_run = ? and fac_s1 <> '0' and fac_s2 <> '0' "
                                          "order by fac_cde, fac_s1, fac_s2, fac_art, fac_cok, rowid");
}

namespace {
// The conditions of the final selection (" where ..."), without its order.
QString finalSelectionWhere(bool concernedOnly) {
    // Taking the condition out of the full statement keeps the count and the quarter sums on the
    // same lines as the ordered selection. The cut keeps its leading blank and its question mark,
    // so the caller appends it directly and binds the run.
    const QString selection = finalSelectionSql(concernedOnly);
    const qsizetype where = selection.indexOf(QStringLiteral(" where "));
    return selection.mid(where, selection.indexOf(QStringLiteral(" order by ")) - where);
}
} // namespace

// Replaces the run's rows in strstat1 and returns how many of them pass the final selection, which
// can be fewer than were copied. In the article subquery, min(rowid) makes SQLite take the other
// columns from the first row of each reference, so a reference held in several colours does not
// multiply the invoice lines.
int copyFreeGoodsLines(db::Database& work, const QString& dataFolder, const FreeGoodsSelection& s) {
    const Conditions where = selectionConditions(s);
    Attached masters(work, dataFolder + QStringLiteral("zendaro.mdb"), QStringLiteral("z"));
    Attached current(work, dataFolder + QStringLiteral("vente.mdb"), QStringLiteral("v"));
    Attached archive(work, dataFolder + QStringLiteral("historic.mdb"), QStringLiteral("h"));
    QStringList source;
    for (const QString& f : copiedFields()) source << QStringLiteral("l.") + f;
    const QString fields = copiedFields().join(QStringLiteral(", "));
    // The first article row of a reference gives its category, whatever the
    // colour of the line; a line is categorised only when its customer takes
    // part in the scheme ("O"), a customer missing from the file being "N".
    // An article found gives its category and sub-category as they stand,
    // empty texts included (an empty category is a category, selected with
    // the others); only an article not found gives "0" and "0". The lines
    // are read in their file's order: the screen's selection orders them on
    // the customer, and a customer's lines keep among themselves the order of
    // their files (the current file, then the history), as a copy in
    // customer order would leave them.
    const QString insert = QStringLiteral(
        "insert into main.strstat1 (stat_run, fac_src, %1, fac_memo, fac_cgra, fac_s1, fac_s2, fac_ssfam) "
        "select ?, 'F', %2, %3, coalesce(c.clt_gra, 'N'), "
        "case when c.clt_gra = 'O' then (case when a.ref_art is null then '0' else a.stat1_art end) else '0' end, "
        "case when c.clt_gra = 'O' then (case when a.ref_art is null then '0' else a.stat2_art end) else '0' end, "
        "case when c.clt_gra = 'O' then coalesce(nullif(a.ssfam_art, ''), '000') end "
        "from %4.strfaclig l left join z.strclient c on c.clt_cod = l.fac_cde "
        "left join (select ref_art, stat1_art, stat2_art, ssfam_art, min(rowid) from z.strarticle group by ref_art) a "
        "on a.ref_art = l.fac_art where %5");
    // Declared after the attached files and therefore destroyed before them, so the transaction
    // object is gone by the time they are detached, also when an insert throws. The delete and
    // both inserts share the one commit.
    db::Transaction tx(work);
    work.execute(QStringLiteral("delete from main.strstat1 where stat_run = ?"), {kFreeGoodsRun});
    // The current file is copied before the history, which sets the row order within a customer.
    // Its memo is filled with NULL, while the history's memo is copied.
    for (const auto& [alias, memo] : {std::pair{QStringLiteral("v"), QStringLiteral("null")},
                                      std::pair{QStringLiteral("h"), QStringLiteral("l.fac_memo")}}) {
        // The run comes first because its question mark stands in the select list, ahead of those
        // of the conditions.
        QVariantList params{kFreeGoodsRun};
        params << where.params;
        // The arg call with several texts replaces all the markers in one pass, so a percent sign
        // inside an inserted text, as in 'TX%', is not searched for markers again.
        work.execute(insert.arg(fields, source.join(QStringLiteral(", ")), memo, alias, where.text), params);
    }
    tx.commit();
    // The lines the screen will show, counted without their order: sorting
    // them only to count them cost as much as the copy.
    return work.scalar(QStringLiteral("select count(*) from strstat1") + finalSelectionWhere(s.concernedOnly), {kFreeGoodsRun})
        .toInt();
}

// ---------------------------------------------------------------- balances

vb::Money historyCarry(db::Database& histo, const FreeGoodsBalance& b, const QString& yearStart) {
    // When a key occurs twice the lowest rowid wins, the same choice as in the rebuild's carry
    // subquery and in writeYearEndHistory, so all three work on the same row.
    const QVariant v = histo.scalar(QStringLiteral("select his_qte from strhisto where his_cod = ? and his_deb = ? and "
                                                   "his_s1 = ? and his_s2 = ? order by rowid limit 1"),
                                    {b.customer, yearStart, b.category, b.packaging});
    return vb::Money::fromVariant(v);
}

// Replaces the whole balance table from the lines already in strstat1 and returns the number of
// rows written. A start text equal to the no-history setting ignores the stored carry. The
// signature is filled in only when the caller passes a pointer.
int rebuildFreeGoodsBalances(db::Database& work, const QString& dataFolder, const QString& startText,
                             bool concernedOnly, QString* signature) {
    const FreeGoodsSettings& settings = freeGoodsSettings();
    const bool noHistory = startText == settings.noHistoryStart;
    db::DatabasePtr gratuite = db::Database::open(dataFolder + QStringLiteral("gratuite.mdb"));

    // The quarter sums of each customer, category and packaging, exact in
    // the money type, with the customer's name and the carry of the year, are
    // read before the balance table is touched, so that its write lock is held
    // only for the writes. The quarter is told by the month's two characters
    // compared as text: above "00" and below "04" the first, below "07" the
    // second, below "10" the third, above "09" the fourth (so a month written
    // "13" counts in the fourth, "00" nowhere). A line without quantity
    // counts nowhere; "GRA" is compared exactly (small letters count as sold).
    QStringList sums;
    // The letter m with the blank after it is replaced below by the month taken from characters
    // five and six of the date, so the bounds must keep that spacing. Month "05" lies above '03'
    // and below '07' and falls in the second quarter.
    static const char* const quarters[] = {"m > '00' and m < '04'", "m > '03' and m < '07'", "m > '06' and m < '10'",
                                           "m > '09'"};
    // The four sold sums are built first and the four given sums after them; the reading loop
    // finds them by position, so this order must not change.
    for (const bool given : {false, true})
        for (const char* q : quarters)
            sums << QStringLiteral("money_sum(case when %1 and (fac_cok = 'GRA' collate binary) = %2 then fac_qtel end)")
                        .arg(QString::fromLatin1(q).replace(QStringLiteral("m "),
                                                            QStringLiteral("substr(fac_dat, 5, 2) collate binary ")),
                             given ? QStringLiteral("1") : QStringLiteral("0"));
    // The history date is bound before the run because its subquery stands earlier in the text.
    // Name and carry are read by subqueries that give one value each, so a duplicate customer or
    // history row cannot repeat a group. The binary collation keeps codes that differ only in
    // letter case as separate groups.
    const QString sql =
        QStringLiteral("select g.*, (select count(*) from z.strclient c where c.clt_cod = g.fac_cde) as known, "
                       "(select c.clt_nom from z.strclient c where c.clt_cod = g.fac_cde) as name, "
                       "(select h.his_qte from hg.strhisto h where h.his_cod = g.fac_cde and h.his_deb = ? and "
                       "h.his_s1 = g.fac_s1 and h.his_s2 = g.fac_s2 order by h.rowid limit 1) as carry from "
                       "(select fac_cde, fac_s1, fac_s2, %1 from strstat1%2) g order by fac_cde, fac_s1, fac_s2")
            .arg(sums.join(QStringLiteral(", ")),
                 finalSelectionWhere(concernedOnly) +
                     QStringLiteral(" group by fac_cde collate binary, fac_s1 collate binary, fac_s2 collate binary"));
    std::vector<FreeGoodsBalance> rows;
    {
        // The cursor is declared last in this block so that it closes first: SQLite does not
        // detach a file that a running statement is still reading.
        Attached masters(work, dataFolder + QStringLiteral("zendaro.mdb"), QStringLiteral("z"));
        Attached history(work, dataFolder + QStringLiteral("histograt.mdb"), QStringLiteral("hg"));
        db::Cursor c(work.shared_from_this(), sql, {startText, kFreeGoodsRun});
        while (c.next()) {
            std::array<vb::Money, 4> sold{}, given{};
            for (int q = 0; q < 4; ++q) {
                // Columns 0 to 2 are the group's keys, 3 to 6 the sold quarters and 7 to 10 the
                // given ones.
                sold[size_t(q)] = vb::Money::fromVariant(c.value(3 + q));
                given[size_t(q)] = vb::Money::fromVariant(c.value(7 + q));
            }
            const QString category = c.text("fac_s1");
            const vb::Money carry = noHistory ? vb::Money() : vb::Money::fromVariant(c.value("carry"));
            FreeGoodsBalance b = computeBalance(sold, given, carry, categoryRatio(category, settings), noHistory);
            b.customer = c.text("fac_cde");
            b.category = category;
            b.packaging = c.text("fac_s2");
            // The count tells a customer missing from the file from one whose name is empty; only
            // the missing one gets the replacement name.
            b.name = c.number("known") == 0 ? QStringLiteral("Client Inconnu") : c.text("name");
            rows.push_back(std::move(b));
        }
    }

    // The inserted values follow this order: five leading columns, then each kind of figure over
    // its four quarters. A change here needs the same change where the values are listed.
    QStringList fields{"gra_clt", "gra_nom", "gra_s1", "gra_s2", "gra_deb"};
    for (const char* part : {"vente", "donne", "droit", "cours", "solde"})
        for (int q = 1; q <= 4; ++q) fields << QStringLiteral("gra_%1_%2").arg(QLatin1String(part)).arg(q);
    QStringList marks;
    for (int i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
    const QString insert = QStringLiteral("insert into strgratuite (%1) values (%2)")
                               .arg(fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // The delete and the inserts are committed together, so other connections do not see a
    // half-filled table.
    db::Transaction tx(*gratuite);
    gratuite->execute(QStringLiteral("delete from strgratuite"));
    for (const FreeGoodsBalance& b : rows) {
        QVariantList v{b.customer, b.name, b.category, b.packaging, b.q[0].given.toVariant()};
        for (int part = 0; part < 5; ++part)
            for (const QuarterFigures& f : b.q) {
                // The order matches vente, donne, droit, cours and solde in the column names, so
                // index 2 writes the earned units into gra_droit_1 to gra_droit_4.
                const vb::Money m[] = {f.sold, f.given, f.earned, f.inProgress, f.balance};
                v << m[part].toVariant();
            }
        gratuite->execute(insert, v);
    }
    // The rows are read back through the same connection before the commit, so the signature
    // covers the values as stored, in their stored order, with no other writer in between.
    if (signature) *signature = freeGoodsSignature(readFreeGoodsBalances(*gratuite));
    tx.commit();
    return int(rows.size());
}

// Rowid order gives back the order of insertion, by customer, category and packaging. The
// statement depends on it, since it starts a page whenever the customer changes.
std::vector<FreeGoodsBalance> readFreeGoodsBalances(db::Database& gratuite) {
    std::vector<FreeGoodsBalance> out;
    db::Cursor c(gratuite.shared_from_this(), QStringLiteral("select * from strgratuite order by rowid"));
    while (c.next()) {
        FreeGoodsBalance b;
        b.customer = c.text("gra_clt");
        b.name = c.text("gra_nom");
        b.category = c.text("gra_s1");
        b.packaging = c.text("gra_s2");
        for (int q = 1; q <= 4; ++q) {
            QuarterFigures& f = b.q[size_t(q - 1)];
            // Builds the column name in the same pattern as the rebuild: "vente" in quarter 2
            // reads gra_vente_2.
            const auto money = [&](const char* part) {
                return vb::Money::fromVariant(c.value(QStringLiteral("gra_%1_%2").arg(QLatin1String(part)).arg(q)));
            };
            f.sold = money("vente");
            f.given = money("donne");
            f.earned = money("droit");
            f.inProgress = money("cours");
            f.balance = money("solde");
        }
        out.push_back(std::move(b));
    }
    return out;
}

// Hashes every text and figure of the rows in their given order, so the same rows in another order
// give another signature. Amounts enter as raw integers, which avoids any rounding or number
// format.
QString freeGoodsSignature(const std::vector<FreeGoodsBalance>& rows) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    const auto add = [&](const QString& t) {
        h.addData(t.toUtf8());
        // The separator after each text keeps "12" followed by "3" apart from "1" followed by
        // "23"; another one closes each row.
        h.addData(QByteArrayView("\x1f", 1));
    };
    for (const FreeGoodsBalance& b : rows) {
        for (const QString& t : {b.customer, b.name, b.category, b.packaging}) add(t);
        for (const QuarterFigures& f : b.q)
            for (const vb::Money& m : {f.sold, f.given, f.earned, f.inProgress, f.balance}) add(QString::number(m.raw()));
        h.addData(QByteArrayView("\x1e", 1));
    }
    return QString::fromLatin1(h.result().toHex());
}

// ---------------------------------------------------------------- statement

QString nextYearStart(const QString& endText) {
    // Only the last four characters are read, as the year: an end text finishing in 1999 gives
    // "01/01/2000".
    return QStringLiteral("01/01/") + QString::number(qint64(vb::Val(endText.right(4))) + 1);
}

// An unlisted category gives an empty text, and the statement then prints no caption. The figures
// in brackets are plain text: the calculation takes its ratios from the settings, so a changed
// ratio does not change the caption.
QString categoryCaption(const QString& category) {
    static const std::map<QString, QString> captions = {
        {"1", "ANISES/WHISKY/SUZE (8+1)"}, {"2", "CREMES/PORTO (6+1)"}, {"3", "MARTINI/GET/MENTHE P. (7+1)"},
        {"4", "SIROPS (6+1)"},             {"5", "AUTRES (12+1)"},      {"6", "BOOMERANG"},
        {"7", "SMIRNOFF ICE"}};
    const auto it = captions.find(category);
    return it == captions.end() ? QString() : it->second;
}

QString packagingLabel(const QString& packaging) {
    static const std::map<QString, QString> labels = {
        {"1", "BOUTEILLES : "}, {"2", "MAGNUMS : "}, {"3", "GALLONS : "}, {"4", "1/2 BLLE : "}};
    const auto it = labels.find(packaging);
    return it == labels.end() ? QString() : it->second;
}

namespace {

QString wholeNumber(const vb::Money& m) {
    // Rounding comes before the division because the integer division alone would cut the
    // decimals: 2.75 would print as 2 instead of 3.
    return QString::number(m.roundHalfAway(0).raw() / vb::Money::kScale);
}

// A plain number, a blank in the place of the sign when it is not negative.
QString signPlace(const vb::Money& m) {
    QString t = vb::Str(m.toDouble());
    // The blank is added only when the number's text does not already begin with one, so columns
    // of figures do not shift.
    if (!t.startsWith(QLatin1Char(' ')) && !t.startsWith(QLatin1Char('-'))) t.prepend(QLatin1Char(' '));
    return t;
}

void statementHeader(print::PrintSurface& p, const FreeGoodsBalance& row, const StatementRequest& r, bool first) {
    // The surface already stands on its first page, so only later headers ask for a new one. This
    // comes before the page number is printed, which then belongs to the new page.
    if (!first) p.newPage();
    p.setFont(QStringLiteral("Time New Roman"), 12, true);
    p.printAt(1000, 200,
              QStringLiteral("Gratuités Du ") + r.startText + QStringLiteral(" au ") + r.endText + QString(22, QLatin1Char(' ')) +
                  QStringLiteral("Client : ") + row.name + QStringLiteral("  (") + row.customer + QLatin1Char(')'));
    p.setFontSize(8);
    p.printAt(14000, 200, QStringLiteral("Page : "));
    p.printAt(15000, 200, QString::number(p.page()));
    // The blocks that follow set no font of their own, so the plain size 8 left here is the one
    // they print in.
    p.setFontBold(false);
    p.setFontSize(8);
    if (!r.seller.isEmpty()) p.printAt(600, p.scaleHeight() - 250, r.seller);
}

} // namespace

// Prints one framed block per row and returns the last page number, or 0 without touching the
// surface when there are no rows. The rows must come grouped by customer, or a customer would
// start a new page each time it reappears.
int printFreeGoodsStatement(print::PrintSurface& p, const std::vector<FreeGoodsBalance>& rows,
                            const StatementRequest& r, const CarryLookup& carry) {
    if (rows.empty()) return 0;
    p.setOrientation(QPageLayout::Landscape);
    // Leaves a margin of 350 at the foot; a surface that reports a height of 2000 or less gets a
    // fixed limit instead.
    const double bottom = p.scaleHeight() > 2000 ? p.scaleHeight() - 350 : 11000;
    bool first = true;
    double y = 200;
    QString customer;
    for (const FreeGoodsBalance& row : rows) {
        // A block's frame ends 1300 below the current position, while each block moves on by 1000.
        // With a limit of 11000, blocks start from 200 up to 9200 and the next, at 10200, would
        // end at 11500, so a page takes ten. The first flag gives the opening row its header even
        // if its customer code is empty.
        if (first || row.customer != customer || y + 1300 > bottom) {
            // a new customer starts a page; a customer whose blocks pass the
            // page goes on over the next page under the same header
            statementHeader(p, row, r, first);
            first = false;
            customer = row.customer;
            y = 200;
        }
        y += 300;
        if (!categoryCaption(row.category).isEmpty()) p.printAt(600, y, categoryCaption(row.category));
        if (!packagingLabel(row.packaging).isEmpty()) p.printAt(3200, y, packagingLabel(row.packaging));
        p.box(500, y + 200, 16200, y + 1000);
        for (int q = 0; q < 4; ++q) {
            // The four quarters stand 4000 apart, from 600 to 12600, and the figures below use the
            // same positions, so both loops must change together.
            const double x = 600 + 4000 * q;
            p.printAt(x, y + 300, QStringLiteral("Qté"));
            p.printAt(x + 600, y + 300, QStringLiteral("Qté"));
            p.printAt(x + 1200, y + 300, QStringLiteral("Nbre"));
            p.printAt(x + 2600, y + 300, QStringLiteral("Qté"));
            p.printAt(x, y + 500, QStringLiteral("GRA"));
            p.printAt(x + 600, y + 500, QStringLiteral("Vendue"));
            p.printAt(x + 1200, y + 500, QStringLiteral("Gratuité"));
            p.printAt(x + 2600, y + 500, QStringLiteral("encours"));
        }
        y += 700;
        // The carry is not part of the row, so the caller supplies it through the look-up; without
        // one a zero is printed. It stands to the left of the frame.
        p.printAt(200, y, signPlace(carry ? carry(row) : vb::Money()));
        for (int q = 0; q < 4; ++q) {
            const double x = 600 + 4000 * q;
            const QuarterFigures& f = row.q[size_t(q)];
            // The figures follow the headings: given, sold, earned, in progress. The running
            // balance is not printed.
            p.printRight(x + 350, y, wholeNumber(f.given));
            p.printRight(x + 950, y, wholeNumber(f.sold));
            p.printRight(x + 1550, y, wholeNumber(f.earned));
            p.printRight(x + 2750, y, wholeNumber(f.inProgress));
        }
    }
    return p.page();
}

// Stores the fourth quarter's in-progress quantity as the carry of the year that starts at
// nextStart. The start is cut to ten characters, and a rebuild finds the row only if its own start
// text matches that exactly.
void writeYearEndHistory(db::Database& histo, const std::vector<FreeGoodsBalance>& rows, const QString& nextStart) {
    db::Transaction tx(histo);
    for (const FreeGoodsBalance& b : rows) {
        const QVariantList key{b.customer, nextStart.left(10), b.category, b.packaging};
        const QVariant at = histo.scalar(QStringLiteral("select rowid from strhisto where his_cod = ? and his_deb = ? and "
                                                        "his_s1 = ? and his_s2 = ? order by rowid limit 1"),
                                         key);
        // An existing row is updated instead of a second one being added, so repeating the year
        // end with the same start replaces the carry.
        if (at.isNull())
            histo.execute(QStringLiteral("insert into strhisto (his_cod, his_nom, his_deb, his_qte, his_s1, his_s2) "
                                         "values (?, ?, ?, ?, ?, ?)"),
                          {b.customer, b.name, nextStart.left(10), b.q[3].inProgress.toVariant(), b.category, b.packaging});
        else
            histo.execute(QStringLiteral("update strhisto set his_nom = ?, his_qte = ? where rowid = ?"),
                          {b.name, b.q[3].inProgress.toVariant(), at});
    }
    tx.commit();
}

} // namespace documents
