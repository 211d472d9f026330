#pragma once
// Rules of the multi-depot article file that need no window: the list
// selection on codes, dimensions and origin references, the article type of
// the card, the depot stock of a stock reference and its agreement with the
// article's counters, and the deletion of an article with what it owns.
#include "masters/articles/articlerules.h"
#include "platform/db/db.h"

#include <QString>

namespace masters::articles {

// The selection frame of the multi-depot list.
struct DepotSelection {
    QString ref, col;                 // starts of ref_art, col_art
    int type = 2;                     // 0 "Radiateurs", 1 "P. Auto", 2 "Tous types"
    QString family, brand, partType;  // look-up box texts ("999 ..." every code)
    QString origin;                   // start of ori_art or of ori2_art
    QString citroen, peugeot;         // starts of esa_art, esb_art
    QString stock;                    // start of ref_stk
    QString year, height, width, thickness;   // starts of annee_art, h_art, l_art, e_art
    bool storageOnly = false;         // drt_art "O" only
    QString version;                  // selversion, as typed
    QString depot;                    // gl_uti: the version selects only at Ostrane
};
// The articles of the selection, without sort clause; every value bound.
SqlText buildDepotSelection(const DepotSelection& s);

// The kind of an article as the card tells it from rad_art and pau_art: a
// car part when pau_art is "O", else a radiator when rad_art is "O".
enum class ArticleType { Radiator, CarPart, Other };
ArticleType articleTypeOf(const QString& rad, const QString& pau);

// The depot rows of a stock reference, in depot order.
SqlText depotRowsOf(const QString& ref, const QString& col);

// "OK" when the depot stocks add up to the quantity in stock shown on the
// card (both to two decimals), "INCOHERENCE" otherwise.
QString stockIndicator(const QString& quantityShown, double depotTotal);
// The sum of dep_stk over a stock reference's depot rows.
double depotTotal(db::Database& db, const QString& ref, const QString& col);

// Deleting an article of the multi-depot file: refused while other articles
// use it as their stock reference; else the article, the supplier prices
// filed under its key and its depot rows without stock go together, in one
// transaction on the data folder's zendaro.mdb.
struct DepotDeletion {
    enum Outcome { Deleted, NotFound, UsedAsStock } outcome = NotFound;
    int users = 0;                    // articles stocked on it (UsedAsStock)
};
DepotDeletion deleteDepotArticle(const QString& dataFolder, const QString& ref, const QString& col);
QString usedAsStockMessage(const QString& ref, const QString& col, int users);

} // namespace masters::articles
