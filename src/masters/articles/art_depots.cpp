/*
 * Holds the rules of the multi-depot article file as free functions that take plain values and
 * keep no state between calls. The selection is turned into SQL text with its values bound beside
 * it, so values and placeholders must be added in the same order. Stock agreement is judged by
 * adding the depot rows and comparing the result with the quantity on show. Deletion is the one
 * writing step: it tests, deletes and commits inside one transaction, and its outcome and count
 * feed the refusal message.
 */
#include "masters/articles/art_depots.h"
#include "shell/edition.h"

#include "data/writesession.h"
#include "platform/vb/vb.h"

namespace masters::articles {

// Type 2, or any value other than 0 and 1, adds no condition on the kind of article.
SqlText buildDepotSelection(const DepotSelection& s) {
    SelectionConditions c;
    c.startsWith(QStringLiteral("ref_art"), s.ref);
    c.startsWith(QStringLiteral("col_art"), s.col);
    if (s.type == 0) c.equals(QStringLiteral("rad_art"), QStringLiteral("O"));
    if (s.type == 1) c.equals(QStringLiteral("pau_art"), QStringLiteral("O"));
    c.code(QStringLiteral("fam_art"), s.family);
    c.code(QStringLiteral("sfam_art"), s.brand);
    c.code(QStringLiteral("cpa_art"), s.partType);
    // Either origin reference.
    const QString origin = vb::Trim(s.origin);
    if (!origin.isEmpty()) {
        // Built in its own statement so that its values enter c.params before those of ori2_art,
        // whose placeholders come second in the text.
        const QString first = startsWithCondition(QStringLiteral("ori_art"), origin, c.params);
        c.conds << QStringLiteral("((") + first + QStringLiteral(") or (") +
                       startsWithCondition(QStringLiteral("ori2_art"), origin, c.params) + QStringLiteral("))");
    }
    c.startsWith(QStringLiteral("esa_art"), s.citroen);
    c.startsWith(QStringLiteral("esb_art"), s.peugeot);
    c.startsWith(QStringLiteral("ref_stk"), s.stock);
    c.startsWith(QStringLiteral("annee_art"), s.year);
    c.startsWith(QStringLiteral("h_art"), s.height);
    c.startsWith(QStringLiteral("l_art"), s.width);
    c.startsWith(QStringLiteral("e_art"), s.thickness);
    if (s.storageOnly) c.equals(QStringLiteral("drt_art"), QStringLiteral("O"));
    // The version selects at the head office only; "00" is every version.
    if (s.depot == shell::depots().ostrane.user && s.version != QLatin1String("00")) c.equals(QStringLiteral("version"), s.version);
    return c.select();
}

ArticleType articleTypeOf(const QString& rad, const QString& pau) {
    if (pau == QLatin1String("O")) return ArticleType::CarPart;
    if (rad == QLatin1String("O")) return ArticleType::Radiator;
    return ArticleType::Other;
}

SqlText depotRowsOf(const QString& ref, const QString& col) {
    return {QStringLiteral("Select * from strdepot where dep_ref = ? and dep_col = ? order by dep_dep"), {ref, col}};
}

// The comparison is made on texts: quantityShown must come from the same format as qtyText, or
// equal numbers still give INCOHERENCE.
QString stockIndicator(const QString& quantityShown, double total) {
    return qtyText(total) == quantityShown ? QStringLiteral("OK") : QStringLiteral("INCOHERENCE");
}

double depotTotal(db::Database& db, const QString& ref, const QString& col) {
    // An SQL sum over no rows is null; coalesce turns it into 0.
    return db.scalar(QStringLiteral("select coalesce(sum(dep_stk), 0) from strdepot where dep_ref = ? and dep_col = ?"),
                     {ref, col})
        .toDouble();
}

DepotDeletion deleteDepotArticle(const QString& dataFolder, const QString& ref, const QString& col) {
    DepotDeletion r;
    data::WriteSession s(dataFolder, QStringLiteral("zendaro.mdb"));
    db::Database& d = *s;
    db::Transaction tx(d);
    // An article that is its own stock reference is not counted, otherwise it could not be
    // deleted.
    r.users = d.scalar(QStringLiteral("select count(*) from strarticle where ref_stk = ? and col_stk = ? and "
                                      "not (ref_art = ? and col_art = ?)"),
                       {ref, col, ref, col})
                  .toInt();
    if (r.users > 0) {
        r.outcome = DepotDeletion::UsedAsStock;
        return r;
    }
    // Nothing deleted means no such article: the outcome keeps its initial NotFound and the
    // transaction is left uncommitted.
    if (d.execute(QStringLiteral("delete from strarticle where ref_art = ? and col_art = ?"), {ref, col}) == 0) return r;
    d.execute(QStringLiteral("delete from strfouach where fouach_ref = ? and fouach_col = ?"), {ref, col});
    // Depot rows that still hold a quantity stay in the file; a null quantity counts as none.
    d.execute(QStringLiteral("delete from strdepot where dep_ref = ? and dep_col = ? and coalesce(dep_stk, 0) = 0"),
              {ref, col});
    tx.commit();
    r.outcome = DepotDeletion::Deleted;
    return r;
}

QString usedAsStockMessage(const QString& ref, const QString& col, int users) {
    return QStringLiteral("Suppression impossible : la référence %1 %2 est la référence de stockage de %3 autre(s) "
                          "article(s). Changez d'abord leur référence de stockage.")
        .arg(ref, col)
        .arg(users);
}

} // namespace masters::articles
