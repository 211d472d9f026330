#pragma once
// An article as a typed record: a row of strarticle (zendaro.mdb), or of
// strart2012, the beverage edition's article file of 2012, which has the same
// columns; every column a field (see record_fields.h). The table is declared
// in schema/articles.cpp; its column names appear once more here, in the list
// the one reader and the one writer walk (articles.cpp).
//
// The sale and purchase prices are vb::Money; stock counters, quantities and
// the second set of figures are numbers; codes, flags and dates are texts.
// Some columns serve the editions differently: the comment of each says how.
#include "data/record_fields.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace data {

// The article files: the standard one and the beverage edition's of 2012.
inline constexpr const char* kArticleTable = "strarticle";
inline constexpr const char* kArticleTable2012 = "strart2012";

struct ArticleRecord {
    Field<QString> reference;                  // ref_art
    Field<QString> colour;                     // col_art ("TXT": a text article, a comment)
    Field<QString> label;                      // lib_art
    Field<QString> memo;                       // memo_art (the comment of a text article)
    Field<QString> billingUnit;                // fac_art (beverage: "OUI"/"NON" deposit-bearing)
    Field<QString> vatCode;                    // tva_art
    Field<QString> salesAccount;               // cpt_art (France)
    Field<QString> exportAccount;              // cpte_art
    Field<QString> family;                     // fam_art
    Field<QString> subFamily;                  // sfam_art
    Field<QString> discountCode;               // rem_art
    Field<QString> stocked;                    // stk_ges ("O": kept in stock)
    Field<QString> stockReference;             // ref_stk (the article whose stock this one uses)
    Field<QString> stockColour;                // col_stk
    Field<QString> ownStock;                   // art_stk ("O": its own stock reference)
    Field<QString> inventoryDate;              // inv_art (yyyymmdd)
    Field<double> inventoryStock;              // stk1_art
    Field<double> stockIn;                     // stk2_art
    Field<double> stockOut;                    // stk3_art
    Field<double> alertStock;                  // mtk_art
    Field<vb::Money> lastPurchasePrice;        // dpr_eur
    Field<vb::Money> averagePurchasePrice;     // pri_eur
    std::array<Field<vb::Money>, 20> prices;   // ta1_eur .. ta20_eur (sale prices 1 to 20)
    Field<QString> picture;                    // img_art
    Field<double> onOrder;                     // enc_art (manufacturing: ordered by customers)
    Field<double> inManufacture;               // fab_art
    Field<double> onSupplierOrder;             // enc_frs
    Field<double> minimumOrder;                // mini_cde
    Field<double> maximumOrder;                // maxi_cde
    Field<QString> changed;                    // art_chg ("C": the reference was changed)
    Field<QString> newReference;               // ref_new (the key it was changed to)
    Field<QString> newColour;                  // col_new
    Field<double> weight;                      // poid_art
    std::array<Field<QString>, 4> sortKeys;    // tri1 .. tri4 (manufacturing: the parts of the reference)
    // ta1_art .. ta20_art: a second set of prices kept by the maintenance
    // jobs; the beverage edition keeps its figures there (7 beer duty code,
    // 8 price before duties, 9 excise duty, 11 to 15 contents, degrees and
    // litres, 16 deposit value, 17 inventory value, 18 and 19 automatic
    // recalculations 0 or 1, 20 last purchase price of 2012).
    std::array<Field<double>, 20> figures;
    Field<vb::Money> lastPurchasePrice2;       // dpr_art
    Field<vb::Money> averagePurchasePrice2;    // pri_art
    // The multi-depot edition: radiators and car parts.
    Field<QString> radiator;                   // rad_art ("O")
    Field<QString> carPart;                    // pau_art ("O")
    Field<QString> year;                       // annee_art
    Field<QString> height, width, thickness;   // h_art, l_art, e_art
    Field<QString> partCode;                   // cpa_art
    Field<QString> autoDiscount;               // rempa_art
    Field<QString> originReference;            // ori_art (beverage: "V"/"A", duties paid on sales or purchases)
    Field<QString> originReference2;           // ori2_art
    Field<QString> citroenReference;           // esa_art (beverage: "OK", "SUPPRIME" once deleted)
    Field<QString> peugeotReference;           // esb_art (beverage: "U"/"C", per unit or per case)
    Field<QString> depotStocked;               // stk_art
    // drt_art: beverage, the excise duty code; multi-depot, "O" for an
    // article kept only for its stock ("Stockage uniquement").
    Field<QString> duty;
    Field<QString> supplierReference;          // fou_art
    Field<QString> version;                    // version (multi-depot: the site that created it)
    // The beverage edition.
    Field<QString> subSubFamily;               // ssfam_art
    Field<QString> supplierName;               // frn_art ("Référence Fournisseur")
    Field<QString> unitType;                   // uni_art ("A"/"B")
    Field<QString> levy;                       // tax_art ("O": the levy applies)
    Field<QString> sold;                       // vendu ("O": invoiced since the sales limit of the clean-up job)
    Field<QString> sugared;                    // art_suc
    Field<QString> statistics1, statistics2;   // stat1_art, stat2_art
    Field<QString> observation;                // obs_art
    Field<QString> wineType;                   // typ_vin
    Field<QString> d4;                         // d4_art
    Field<double> onOrderFromSuppliers;        // cdef_art
    Field<QString> removed;                    // sup_art (carried by the copies between workstations)
    Field<double> discountSuspended;           // remsus_art
    Field<double> sugar;                       // suc_art

    friend bool operator==(const ArticleRecord&, const ArticleRecord&) = default;
};

// The article of the current row of a recordset or cursor on an article
// file (any column list: the columns it lacks are not held).
ArticleRecord articleOf(const db::Recordset& rs);
ArticleRecord articleOf(const db::Cursor& c);

// The recordset on the article of a key in `table` (kArticleTable or
// kArticleTable2012; no row when there is none), to read it into a record or
// to change it.
db::RecordsetPtr openArticle(const db::DatabasePtr& db, const QString& reference, const QString& colour,
                             const QString& table = QString::fromLatin1(kArticleTable));

// The recordset on the articles of `table` whose stock is that of the
// article of a key (their stock reference, not their own).
db::RecordsetPtr openArticlesStockedOn(const db::DatabasePtr& db, const QString& reference, const QString& colour,
                                       const QString& table = QString::fromLatin1(kArticleTable));

// Sets the held fields of `a` on the pending add or edit of a recordset on an
// article file; the recordset checks each value as it is set.
void setArticleFields(db::Recordset& rs, const ArticleRecord& a);

// The column of the field at `field` of the article `a` ("" when it is none
// of its fields).
QString articleColumnOf(const ArticleRecord& a, const void* field);

// A walk over every article of a file that reads a few of their fields (the
// file may hold a million articles): only those fields' columns are
// selected, named by the one list of the article's columns, and each row
// gives a record holding those fields alone; a column the file lacks is not
// held. In the file's order.
//
//     data::ArticleWalk walk;
//     walk.read([](data::ArticleRecord& a) -> auto& { return a.label; });
//     walk.start(db);
//     for (data::ArticleRecord a; walk.next(a);) ...
class ArticleWalk {
public:
    // A field to read: `pick` gives it of a record.
    template <class Pick> ArticleWalk& read(Pick pick) {
        ArticleRecord probe;
        const QString column = articleColumnOf(probe, &pick(probe));
        fields_.push_back({column, [pick](ArticleRecord& a, const db::Cursor& c, int i) { records::readAt(c, i, pick(a)); }});
        return *this;
    }
    void start(const db::DatabasePtr& db, const QString& table = QString::fromLatin1(kArticleTable));
    // The next article into `a` (its fields read, the others as they were);
    // false at the end.
    bool next(ArticleRecord& a);

private:
    struct Read {
        QString column;
        std::function<void(ArticleRecord&, const db::Cursor&, int)> into;
        int at = -1;   // in the select list; -1 when the file lacks the column
    };
    std::vector<Read> fields_;
    std::unique_ptr<db::Cursor> cursor_;
};

// A supplier's price of an article: a row of strfouach (zendaro.mdb), the
// suppliers the article card lists under the article's key, every column a
// field. Declared in schema/articles.cpp beside the article file.
struct SupplierPriceRecord {
    Field<QString> reference;                  // fouach_ref (the article's key)
    Field<QString> colour;                     // fouach_col
    Field<QString> supplier;                   // fouach_fou (the supplier's code)
    Field<QString> supplierName;               // fouach_nom
    Field<QString> supplierReference;          // fouach_code (the supplier's own reference)
    Field<vb::Money> price;                    // fouach_pa (purchase price from this supplier)
    Field<vb::Money> pricePerM2;               // fouach_pm2 (purchase price per square metre)

    friend bool operator==(const SupplierPriceRecord&, const SupplierPriceRecord&) = default;
};

// The supplier price of the current row of a recordset on strfouach (any
// column list: the columns it lacks are not held).
SupplierPriceRecord supplierPriceOf(const db::Recordset& rs);

// Sets the held fields of `p` on the pending add or edit of a recordset on
// strfouach; the recordset checks each value as it is set.
void setSupplierPriceFields(db::Recordset& rs, const SupplierPriceRecord& p);

} // namespace data
