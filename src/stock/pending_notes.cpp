/*
 * Selects supplier delivery lines waiting in strmvtstk, recomputes their quantities, ties them to
 * own articles, posts them to stock in bulk and feeds them to the printed list. A line holds its
 * package count in qte_stk and its delivered quantity in pri_stk; bulk validation posts the
 * second. A line needs an own reference, which tieSupplierReference can give it, before
 * refreshWaitingLines or validatePending can use it. The functions that write each work in one
 * transaction, committed at the end.
 */
#include "stock/pending_notes.h"

#include "data/numberboxes.h"
#include "data/textforms.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "stock/stock_settings.h"

#include <cmath>

namespace stock {

// Placeholders are positional, so each condition adds its value to params in the same step as its
// text. The date test is unconditional, which lets the optional state test carry a trailing "and"
// and the later ones a leading one.
SqlText pendingSelection(const PendingFilter& f) {
    SqlText q{QStringLiteral("Select * from strmvtstk where"), {}};
    if (!f.state.isEmpty()) {
        q.sql += QStringLiteral(" eta_stk = ? and");
        q.params << f.state;
    }
    q.sql += QStringLiteral(" tri_stk > ?");
    q.params << kPendingNotesCutOff;
    auto equal = [&q](const char* field, const QString& value) {
        q.sql += QStringLiteral(" and %1 = ?").arg(QString::fromLatin1(field));
        q.params << value;
    };
    // An empty supplier is not "no filter": only 999999 drops the condition.
    if (f.supplier != QLatin1String("999999")) equal("fou_stk", f.supplier);
    if (!f.note.isEmpty()) equal("frs_bl", f.note);
    // Characters 5 and 6 of tri_stk are the month: "20240315" gives "03". The filter needs both
    // digits, as monthText makes them; "3" would match nothing.
    if (!f.month.isEmpty() && f.month != QLatin1String("00")) equal("substr(tri_stk, 5, 2)", f.month);
    if (!f.family.isEmpty()) equal("fam_stk", f.family);
    if (!f.subFamily.isEmpty()) equal("sfam_stk", f.subFamily);
    if (!f.subSubFamily.isEmpty()) equal("ssfam_stk", f.subSubFamily);
    return q;
}

QString pendingSort() { return QStringLiteral(" Order By tri_stk,frs_bl"); }
QString pendingPrintSort() { return QStringLiteral(" Order By fam_stk,ref_stk"); }

// Entries follow the grid's column order, so moving a column means moving its entry. An index
// outside 0 to 15 gives a null string.
QString pendingSortField(int column) {
    static const char* fields[] = {"fou_stk", "nom_stk", "frs_bl",  "tri_stk",  "tri_stk",   "frs_ref",
                                   "frs_lib", "qte_stk", "pri_stk", "fam_stk",  "sfam_stk",  "ssfam_stk",
                                   "eta_stk", "ref_stk", "lib_stk", "cle_stk"};
    if (column < 0 || column >= 16) return QString();
    return QString::fromLatin1(fields[column]);
}

// Differs from pendingSortField only in columns 9 to 12: eta_stk comes first and pushes the three
// family fields along by one.
QString supplierViewSortField(int column) {
    static const char* fields[] = {"fou_stk", "nom_stk", "frs_bl",  "tri_stk", "tri_stk",  "frs_ref",
                                   "frs_lib", "qte_stk", "pri_stk", "eta_stk", "fam_stk",  "sfam_stk",
                                   "ssfam_stk", "ref_stk", "lib_stk", "cle_stk"};
    if (column < 0 || column >= 16) return QString();
    return QString::fromLatin1(fields[column]);
}

SqlText ownArticleSelection(const QString& refPrefix, const QString& label) {
    SqlText q{QStringLiteral("Select * from strarticle where esa_art = 'OK'"), {}};
    const QString ref = refPrefix.trimmed(), lib = label.trimmed();
    if (!ref.isEmpty()) {
        // Comparing a leading slice instead of using LIKE keeps % and _ literal. The length is
        // bound before the text: "ab1" binds 3, then "ab1", and matches "AB100".
        q.sql += QStringLiteral(" and substr(ref_art, 1, ?) = ? COLLATE NOCASE");
        q.params << int(ref.size()) << ref;
    }
    if (lib.startsWith('%')) {
        q.sql += QStringLiteral(" and instr(upper(lib_art), upper(?)) > 0");
        q.params << lib.mid(1);
    } else if (!lib.isEmpty()) {
        q.sql += QStringLiteral(" and substr(lib_art, 1, ?) = ? COLLATE NOCASE");
        q.params << int(lib.size()) << lib;
    }
    return q;
}

QString supplierCodeText(const QString& typed) { return data::code6(typed.trimmed()); }

// 3 becomes "03" and 0 becomes "00", which pendingSelection reads as no month filter; 100 or a
// negative number gives no value.
std::optional<QString> monthText(const QString& typed) {
    // A month has two digits: anything else is no month.
    const std::optional<double> v = data::numberIn(typed);
    if (!v || *v < 0 || *v > 99) return std::nullopt;
    return vb::Format(*v, QStringLiteral("00"));
}

// floor goes towards minus infinity: 1.005 gives 1.00, but -1.005 gives -1.01.
double deliveredQuantity(double packages, double unitsPerPackage) {
    // Truncated down to the cent; the small margin keeps 0.29 × 100 at 29.
    return std::floor(packages * unitsPerPackage * 100 + 1e-7) / 100;
}

// Here zendaro.mdb is main and the waiting lines are attached as frs. The inner join leaves lines
// without a matching article untouched. Quantities start from qte_stk, which is not written, so a
// second run does not multiply them again.
int refreshWaitingLines(const QString& dataFolder) {
    db::DatabasePtr db = db::Database::open(dataPath(dataFolder, QStringLiteral("zendaro.mdb")));
    db->attach(dataPath(dataFolder, QStringLiteral("frs_stock.mdb")), QStringLiteral("frs"));
    db::Transaction t(*db);
    auto rs = db::Recordset::open(db,
                                  QStringLiteral("select w.rowid, w.qte_stk, a.esb_art, a.ta11_art, a.fam_art,"
                                                 " a.sfam_art, a.ssfam_art from frs.strmvtstk w join main.strarticle a"
                                                 " on a.ref_art = trim(w.ref_stk) and a.col_art = '000'"
                                                 " where w.eta_stk = 'E' and trim(coalesce(w.ref_stk, '')) <> ''"));
    int n = 0;
    for (; !rs->eof(); rs->moveNext()) {
        const double packages = rs->numberAt(1);
        // With "U", 4 packages and a ta11_art of 6 give 24; any other esb_art keeps 4. The
        // accessors use positions in the select list, so reordering it changes what is written.
        const double delivered =
            rs->textAt(2) == QLatin1String("U") ? deliveredQuantity(packages, rs->numberAt(3)) : packages;
        db->execute(QStringLiteral("update frs.strmvtstk set pri_stk = ?, fam_stk = ?, sfam_stk = ?, ssfam_stk = ?"
                                   " where rowid = ?"),
                    {delivered, rs->value(4), rs->value(5), rs->value(6), rs->value(0)});
        ++n;
    }
    t.commit();
    return n;
}

// Family fields are not written here: the next refreshWaitingLines copies them from the article,
// and computes pri_stk again from the article's own unit data.
TieResult tieSupplierReference(const QString& dataFolder, const QString& supplierRef, const QString& ownRef,
                               const QString& ownLabel, double unitsPerPackage) {
    TieResult r;
    db::DatabasePtr db = db::Database::open(dataPath(dataFolder, QStringLiteral("frs_stock.mdb")));
    db->attach(dataPath(dataFolder, QStringLiteral("frs_zendaro.mdb")), QStringLiteral("lnk"));
    db::Transaction t(*db);
    // When pro_ref occurs more than once, only the row with the lowest rowid is updated. With no
    // match linkWritten stays false, but the waiting lines are still tied.
    r.linkWritten = db->execute(QStringLiteral("update lnk.strartfrs set pro_zen = ?, pro_liz = ? where rowid ="
                                               " (select rowid from lnk.strartfrs where pro_ref = ? order by rowid"
                                               " limit 1)"),
                                {ownRef, vb::Left(ownLabel, 30), supplierRef}) > 0;
    auto rs = db::Recordset::open(db, QStringLiteral("select rowid, qte_stk from main.strmvtstk where frs_ref = ? and"
                                                     " eta_stk = 'E'"),
                                  {supplierRef});
    for (; !rs->eof(); rs->moveNext()) {
        const double packages = rs->numberAt(1);
        const double delivered = unitsPerPackage > 0 ? deliveredQuantity(packages, unitsPerPackage) : packages;
        db->execute(QStringLiteral("update main.strmvtstk set ref_stk = ?, lib_stk = ?, pri_stk = ? where rowid = ?"),
                    {ownRef, ownLabel, delivered, rs->value(0)});
        ++r.linesTied;
    }
    t.commit();
    return r;
}

// Works in two passes: the first only reads and sorts lines into refused or toPost, the second
// posts. The state is tested only through the filter, so f.state must be "E" to take waiting lines
// alone.
BulkResult validatePending(const QString& dataFolder, const PendingFilter& f) {
    BulkResult r;
    db::DatabasePtr db = openStockFiles(dataFolder, true);
    db::Transaction t(*db);
    const SqlText q = pendingSelection(f);
    // The same selection read through the attached file.
    QString sql = q.sql;
    // The searched text must match the start of pendingSelection exactly, or nothing is replaced
    // and w_rowid is missing from the rows.
    sql.replace(QStringLiteral("Select * from strmvtstk"), QStringLiteral("Select rowid as w_rowid, * from frs.strmvtstk"));
    auto rs = db::Recordset::open(db, sql + pendingSort(), q.params);
    PostingRules rules = postingRules(shell::editionCodes().beverage, true);
    std::vector<Movement> toPost;
    for (; !rs->eof(); rs->moveNext()) {
        Movement m;
        m.ref = rs->text("ref_stk").trimmed();
        m.col = QStringLiteral("000");
        m.kind = Kind::Entry;
        m.qty = rs->number("pri_stk");
        m.comment = rs->text("com_stk");
        m.date = rs->text("dat_stk");
        if (!data::dateFromText(m.date).isValid()) m.date = data::textFromSortable(rs->text("tri_stk"));
        m.supplier = rs->text("fou_stk");
        m.supplierName = rs->text("nom_stk");
        m.waitingKey = rs->text("cle_stk");
        m.waitingRowId = rs->value("w_rowid").toLongLong();
        const QString line = QStringLiteral("BL %1 réf. %2").arg(rs->text("frs_bl"), rs->text("frs_ref"));
        // coalesce turns an empty price into 0, so a null result for a given reference means that
        // no article row exists; a price of 0 is accepted.
        const QVariant price = m.ref.isEmpty()
                                   ? QVariant()
                                   : db->scalar(QStringLiteral("select coalesce(dpr_eur, 0) from main.strarticle"
                                                               " where ref_art = ? and col_art = '000'"),
                                                {m.ref});
        // Only the first failing test is reported. The empty reference comes first because it also
        // leaves price null.
        if (m.ref.isEmpty()) r.refused << line + QStringLiteral(" : pas d'article de stock");
        else if (price.isNull()) r.refused << line + QStringLiteral(" : l'article ") + m.ref + QStringLiteral(" n'existe pas");
        else if (m.qty <= 0) r.refused << line + QStringLiteral(" : pas de quantité livrée");
        else if (m.date.isEmpty()) r.refused << line + QStringLiteral(" : date invalide");
        else {
            m.price = vb::Money::fromVariant(price);
            toPost.push_back(m);
        }
    }
    // Must stay ahead of the posting loop: one refused line holds back the valid ones too.
    if (!r.refused.isEmpty()) return r;   // nothing written
    for (Movement& m : toPost) {
        postInTransaction(*db, m, rules);
        ++r.posted;
    }
    t.commit();
    return r;
}

// With 12 refusals the text says 12, then shows ten lines and "...". The lines are joined on after
// arg, so a % in one is not taken for a placeholder.
QString bulkRefusedText(const QStringList& refused) {
    QStringList shown = refused.mid(0, 10);
    if (refused.size() > 10) shown << QStringLiteral("...");
    return QStringLiteral("Aucune écriture n'a été pointée : %1 ligne(s) ne peuvent pas être entrées en stock.\n")
               .arg(refused.size()) +
           shown.join('\n');
}

namespace {

template <class Row>
void readPendingLine(const Row& rows, PendingPrintLine& l) {
    l.ref = rows.text("ref_stk").trimmed();
    l.family = rows.text("fam_stk");
    l.supplierRef = rows.value(QStringLiteral("frs_ref"));
    l.supplierLabel = rows.text("frs_lib");
    l.packages = rows.number("qte_stk");
    l.delivered = rows.number("pri_stk");
}

// Both printPendingRows overloads end here, differing only in how next fills a line and returns
// false at the end. Each lookup queries zendaro and gives no value for an unknown reference.
PendingPrintResult printPendingWalk(print::PrintSurface& p, const PendingWalk& next, const db::DatabasePtr& zendaro) {
    const PendingArticleLookup article = [&zendaro](const QString& ref) -> std::optional<PendingArticle> {
        auto rs = db::Recordset::open(zendaro,
                                      QStringLiteral("Select * from strarticle where ref_art = ? and col_art = '000'"
                                                     " order by ref_art, col_art"),
                                      {ref});
        if (rs->eof()) return std::nullopt;
        return PendingArticle{rs->text("esb_art"), rs->text("lib_art"), rs->number("ta11_art")};
    };
    return printPendingNotes(p, next, article);
}

} // namespace

// Rows are read by absolute position from 0, so printing starts at the first row wherever the
// recordset stood, and moves the caller's position.
PendingPrintResult printPendingRows(print::PrintSurface& p, db::Recordset& rows, const db::DatabasePtr& zendaro) {
    int i = 0;
    return printPendingWalk(p, [&rows, &i](PendingPrintLine& l) {
        if (i >= rows.recordCount()) return false;
        rows.setAbsolutePosition(i++);
        readPendingLine(rows, l);
        return true;
    }, zendaro);
}

// next() runs before each read, so a cursor already standing on a row would lose that row.
PendingPrintResult printPendingRows(print::PrintSurface& p, db::Cursor& rows, const db::DatabasePtr& zendaro) {
    return printPendingWalk(p, [&rows](PendingPrintLine& l) {
        if (!rows.next()) return false;
        readPendingLine(rows, l);
        return true;
    }, zendaro);
}

QString bulkQuestion() { return QStringLiteral("Etes-vous sûr de vouloir pointer toutes les écritures affichées  ? "); }
QString nothingToValidate() { return QStringLiteral(" aucune écriture à pointer"); }

} // namespace stock
