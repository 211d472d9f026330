#include "masters/articles/art_depots.h"

#include "data/writesession.h"
#include "platform/vb/vb.h"

namespace masters::articles {

SqlText buildDepotSelection(const DepotSelection& s) {
    QStringList conds;
    QVariantList params;
    // Starts with the text, blanks around it dropped.
    auto startsWith = [&](const QString& field, const QString& typed) {
        const QString v = vb::Trim(typed);
        if (!v.isEmpty()) conds << startsWithCondition(field, v, params);
    };
    // A look-up box's code, unless on its "every code" row.
    auto code = [&](const QString& field, const QString& rowText) {
        const QString c = isAllRow(rowText) ? QString() : rowCode(rowText);
        if (c.isEmpty()) return;
        conds << field + QStringLiteral(" = ?");
        params << c;
    };
    startsWith(QStringLiteral("ref_art"), s.ref);
    startsWith(QStringLiteral("col_art"), s.col);
    if (s.type == 0 || s.type == 1) {
        conds << (s.type == 0 ? QStringLiteral("rad_art = ?") : QStringLiteral("pau_art = ?"));
        params << QStringLiteral("O");
    }
    code(QStringLiteral("fam_art"), s.family);
    code(QStringLiteral("sfam_art"), s.brand);
    code(QStringLiteral("cpa_art"), s.partType);
    const QString origin = vb::Trim(s.origin);
    if (!origin.isEmpty()) {
        const QString first = startsWithCondition(QStringLiteral("ori_art"), origin, params);
        conds << QStringLiteral("((") + first + QStringLiteral(") or (") +
                     startsWithCondition(QStringLiteral("ori2_art"), origin, params) + QStringLiteral("))");
    }
    startsWith(QStringLiteral("esa_art"), s.citroen);
    startsWith(QStringLiteral("esb_art"), s.peugeot);
    startsWith(QStringLiteral("ref_stk"), s.stock);
    startsWith(QStringLiteral("annee_art"), s.year);
    startsWith(QStringLiteral("h_art"), s.height);
    startsWith(QStringLiteral("l_art"), s.width);
    startsWith(QStringLiteral("e_art"), s.thickness);
    if (s.storageOnly) {
        conds << QStringLiteral("drt_art = ?");
        params << QStringLiteral("O");
    }
    if (s.depot == QLatin1String("49") && s.version != QLatin1String("00")) {
        conds << QStringLiteral("version = ?");
        params << s.version;
    }
    SqlText q{QStringLiteral("Select * from strarticle"), params};
    if (!conds.isEmpty()) q.sql += QStringLiteral(" where ") + conds.join(QStringLiteral(" and "));
    return q;
}

ArticleType articleTypeOf(const QString& rad, const QString& pau) {
    if (pau == QLatin1String("O")) return ArticleType::CarPart;
    if (rad == QLatin1String("O")) return ArticleType::Radiator;
    return ArticleType::Other;
}

SqlText depotRowsOf(const QString& ref, const QString& col) {
    return {QStringLiteral("Select * from strdepot where dep_ref = ? and dep_col = ? order by dep_dep"), {ref, col}};
}

QString stockIndicator(const QString& quantityShown, double total) {
    return qtyText(total) == quantityShown ? QStringLiteral("OK") : QStringLiteral("INCOHERENCE");
}

double depotTotal(db::Database& db, const QString& ref, const QString& col) {
    return db.scalar(QStringLiteral("select coalesce(sum(dep_stk), 0) from strdepot where dep_ref = ? and dep_col = ?"),
                     {ref, col})
        .toDouble();
}

DepotDeletion deleteDepotArticle(const QString& dataFolder, const QString& ref, const QString& col) {
    DepotDeletion r;
    data::WriteSession s(dataFolder, QStringLiteral("zendaro.mdb"));
    db::Database& d = *s;
    db::Transaction tx(d);
    r.users = d.scalar(QStringLiteral("select count(*) from strarticle where ref_stk = ? and col_stk = ? and "
                                      "not (ref_art = ? and col_art = ?)"),
                       {ref, col, ref, col})
                  .toInt();
    if (r.users > 0) {
        r.outcome = DepotDeletion::UsedAsStock;
        return r;
    }
    if (d.execute(QStringLiteral("delete from strarticle where ref_art = ? and col_art = ?"), {ref, col}) == 0) return r;
    d.execute(QStringLiteral("delete from strfouach where fouach_ref = ? and fouach_col = ?"), {ref, col});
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
