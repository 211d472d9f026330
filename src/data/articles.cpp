/*
 * Maps article and supplier price rows to typed records and back. One template per record pairs
 * each column name with its field, and a visitor passed to it does the work: reading, writing or
 * finding a column by the address of a field. The openers build recordsets on an article file
 * after its name is checked. ArticleWalk uses the same pairs to select just the columns asked for,
 * its start settling the column positions that next then reads by.
 */
#include "data/articles.h"

namespace data {

namespace {

// Array indexes start at 0 and column numbers at 1: "ta%1_eur" with index 0 gives ta1_eur.
QString numbered(const char* pattern, size_t i) { return QString::fromLatin1(pattern).arg(i + 1); }

// Every field of an article with its column, the fields every article card
// writes first, in the order it writes them; the reader and the writer walk
// this one list.
template <class A, class V> void articleFields(A& a, V& v) {
    // A is deduced as const when the record is only looked at or written out, and as mutable when
    // it is filled, so one list serves both directions. A column added to the record must be
    // listed here, or it is neither read, written nor found by articleColumnOf.
    v(QStringLiteral("ref_art"), a.reference);
    v(QStringLiteral("col_art"), a.colour);
    v(QStringLiteral("ref_stk"), a.stockReference);
    v(QStringLiteral("col_stk"), a.stockColour);
    v(QStringLiteral("fam_art"), a.family);
    v(QStringLiteral("sfam_art"), a.subFamily);
    v(QStringLiteral("lib_art"), a.label);
    v(QStringLiteral("memo_art"), a.memo);
    v(QStringLiteral("tva_art"), a.vatCode);
    v(QStringLiteral("rem_art"), a.discountCode);
    v(QStringLiteral("cpt_art"), a.salesAccount);
    v(QStringLiteral("cpte_art"), a.exportAccount);
    v(QStringLiteral("stk1_art"), a.inventoryStock);
    v(QStringLiteral("stk2_art"), a.stockIn);
    v(QStringLiteral("stk3_art"), a.stockOut);
    v(QStringLiteral("inv_art"), a.inventoryDate);
    v(QStringLiteral("img_art"), a.picture);
    v(QStringLiteral("dpr_eur"), a.lastPurchasePrice);
    v(QStringLiteral("pri_eur"), a.averagePurchasePrice);
    for (size_t i = 0; i < a.prices.size(); ++i) v(numbered("ta%1_eur", i), a.prices[i]);
    v(QStringLiteral("art_stk"), a.ownStock);
    v(QStringLiteral("stk_ges"), a.stocked);
    v(QStringLiteral("mtk_art"), a.alertStock);
    v(QStringLiteral("enc_art"), a.onOrder);
    v(QStringLiteral("fab_art"), a.inManufacture);
    v(QStringLiteral("enc_frs"), a.onSupplierOrder);
    v(QStringLiteral("art_chg"), a.changed);
    v(QStringLiteral("poid_art"), a.weight);
    v(QStringLiteral("mini_cde"), a.minimumOrder);
    v(QStringLiteral("maxi_cde"), a.maximumOrder);
    for (size_t i = 0; i < a.sortKeys.size(); ++i) v(numbered("tri%1", i), a.sortKeys[i]);
    v(QStringLiteral("fac_art"), a.billingUnit);
    v(QStringLiteral("ref_new"), a.newReference);
    v(QStringLiteral("col_new"), a.newColour);
    // the beverage edition, in the order its card writes them
    v(QStringLiteral("ssfam_art"), a.subSubFamily);
    v(QStringLiteral("frn_art"), a.supplierName);
    v(QStringLiteral("cdef_art"), a.onOrderFromSuppliers);
    // These differ from the sale prices above only by the suffix: ta1_art is figures[0], ta1_eur
    // is prices[0].
    for (size_t i = 0; i < a.figures.size(); ++i) v(numbered("ta%1_art", i), a.figures[i]);
    v(QStringLiteral("uni_art"), a.unitType);
    v(QStringLiteral("drt_art"), a.duty);
    v(QStringLiteral("stat1_art"), a.statistics1);
    v(QStringLiteral("stat2_art"), a.statistics2);
    v(QStringLiteral("obs_art"), a.observation);
    v(QStringLiteral("tax_art"), a.levy);
    v(QStringLiteral("art_suc"), a.sugared);
    v(QStringLiteral("typ_vin"), a.wineType);
    // the multi-depot edition, in the order its card writes them
    v(QStringLiteral("annee_art"), a.year);
    v(QStringLiteral("h_art"), a.height);
    v(QStringLiteral("l_art"), a.width);
    v(QStringLiteral("e_art"), a.thickness);
    v(QStringLiteral("ori_art"), a.originReference);
    v(QStringLiteral("ori2_art"), a.originReference2);
    v(QStringLiteral("esa_art"), a.citroenReference);
    v(QStringLiteral("esb_art"), a.peugeotReference);
    v(QStringLiteral("rempa_art"), a.autoDiscount);
    v(QStringLiteral("stk_art"), a.depotStocked);
    v(QStringLiteral("rad_art"), a.radiator);
    v(QStringLiteral("pau_art"), a.carPart);
    v(QStringLiteral("cpa_art"), a.partCode);
    v(QStringLiteral("version"), a.version);
    v(QStringLiteral("fou_art"), a.supplierReference);
    // written by no card
    v(QStringLiteral("dpr_art"), a.lastPurchasePrice2);
    v(QStringLiteral("pri_art"), a.averagePurchasePrice2);
    v(QStringLiteral("vendu"), a.sold);
    v(QStringLiteral("d4_art"), a.d4);
    v(QStringLiteral("sup_art"), a.removed);
    v(QStringLiteral("remsus_art"), a.discountSuspended);
    v(QStringLiteral("suc_art"), a.sugar);
}

// A function template cannot be passed as an argument by itself; this generic lambda wraps it so
// that the record and visitor types are deduced at the call.
const auto kArticleFields = [](auto& a, auto& v) { articleFields(a, v); };

} // namespace

ArticleRecord articleOf(const db::Recordset& rs) { return records::read<ArticleRecord>(rs, kArticleFields); }
ArticleRecord articleOf(const db::Cursor& c) { return records::read<ArticleRecord>(c, kArticleFields); }

namespace {

// The table is one of the two article files, never a text typed.
const QString& articleTable(const QString& table) {
    // A table name cannot be bound as a query parameter and has to be put into the SQL text, hence
    // this check first. The comparison is case-sensitive, so "STRARTICLE" is refused.
    if (table != QLatin1String(kArticleTable) && table != QLatin1String(kArticleTable2012))
        db::raise(db::errItemNotFound, db::errorText(db::errItemNotFound) + QStringLiteral(" (") + table + ')');
    return table;
}

} // namespace

db::RecordsetPtr openArticle(const db::DatabasePtr& db, const QString& reference, const QString& colour,
                             const QString& table) {
    // Only the table name goes in through arg; the key is bound to the two question marks.
    return db::Recordset::open(
        db, QStringLiteral("select * from %1 where ref_art = ? and col_art = ?").arg(articleTable(table)),
        {reference, colour});
}

// The key is bound twice, first as the stock reference to look for, then as the article to leave
// out. A row whose art_stk is null or empty does not match 'N' and is not returned.
db::RecordsetPtr openArticlesStockedOn(const db::DatabasePtr& db, const QString& reference, const QString& colour,
                                       const QString& table) {
    // (never the article itself: a card that left its own-stock mark unset
    // would otherwise clear its own alert stock as it is saved)
    return db::Recordset::open(db,
                               QStringLiteral("select * from %1 where ref_stk = ? and col_stk = ? and art_stk = 'N' "
                                              "and not (ref_art = ? and col_art = ?)")
                                   .arg(articleTable(table)),
                               {reference, colour, reference, colour});
}

void setArticleFields(db::Recordset& rs, const ArticleRecord& a) { records::write(rs, a, kArticleFields); }

// Fields are told apart by address, so `field` must point into this very record; the same field of
// a copy is not found.
QString articleColumnOf(const ArticleRecord& a, const void* field) {
    records::ColumnFinder finder{field, {}};
    articleFields(a, finder);
    return finder.found;
}

// Matches the fields asked for against the columns the table really has, then opens the cursor on
// those found. With label, duty and weight asked for and no drt_art in the file, the positions are
// 0, -1 and 1 and the query selects lib_art, poid_art.
void ArticleWalk::start(const db::DatabasePtr& db, const QString& table) {
    QStringList held;
    for (const db::FieldInfo& f : db->fields(articleTable(table))) held << f.name;
    QStringList selected;
    for (Read& r : fields_) {
        // An empty column name comes from a pick that gave something other than a listed field; it
        // is skipped like a column the file lacks.
        if (r.column.isEmpty() || !held.contains(r.column, Qt::CaseInsensitive)) {
            // Reset explicitly, since a walk started again on another table would otherwise keep
            // the position of the earlier one.
            r.at = -1;
            continue;
        }
        // Taken before the append, so the size is the index the column is about to get.
        r.at = int(selected.size());
        selected << r.column;
    }
    // An empty select list is not valid SQL; with rowid the walk still gives one step per row,
    // though no field is read.
    if (selected.isEmpty()) selected << QStringLiteral("rowid");
    // The name can go in unchecked here because articleTable has already passed it at the top of
    // start.
    cursor_ = std::make_unique<db::Cursor>(db, QStringLiteral("select %1 from %2").arg(selected.join(QStringLiteral(", ")), table));
}

bool ArticleWalk::next(ArticleRecord& a) {
    // Before start there is no cursor and the walk ends at once. At the end the record is left as
    // it was.
    if (!cursor_ || !cursor_->next()) return false;
    // Fields without a position are not touched, so a record reused from row to row keeps whatever
    // they held before.
    for (const Read& r : fields_)
        if (r.at >= 0) r.into(a, *cursor_, r.at);
    return true;
}

namespace {

// Every field of a supplier price with its column, in the order the card
// writes them: the key and the supplier on a new row, then what a change
// writes too.
template <class P, class V> void supplierPriceFields(P& p, V& v) {
    // The first two columns hold the article's key, so one article can have several rows, told
    // apart by supplier.
    v(QStringLiteral("fouach_ref"), p.reference);
    v(QStringLiteral("fouach_col"), p.colour);
    v(QStringLiteral("fouach_fou"), p.supplier);
    v(QStringLiteral("fouach_nom"), p.supplierName);
    v(QStringLiteral("fouach_code"), p.supplierReference);
    v(QStringLiteral("fouach_pa"), p.price);
    v(QStringLiteral("fouach_pm2"), p.pricePerM2);
}

const auto kSupplierPriceFields = [](auto& p, auto& v) { supplierPriceFields(p, v); };

} // namespace

SupplierPriceRecord supplierPriceOf(const db::Recordset& rs) {
    return records::read<SupplierPriceRecord>(rs, kSupplierPriceFields);
}

void setSupplierPriceFields(db::Recordset& rs, const SupplierPriceRecord& p) {
    records::write(rs, p, kSupplierPriceFields);
}

} // namespace data
