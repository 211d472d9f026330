/*
 * Opens the five databases of a test's data folder after the base fixture's own SetUp, and fills
 * them with rows written straight to the tables. Derived tests describe a product with addArticle,
 * addHead, addMaterial and addService, queue it with propose, then read the results back through
 * article and count. The helpers share the open handles, so they work only between SetUp and
 * TearDown.
 */
#pragma once
// A data folder of the manufacturing edition: articles with their counters,
// manufacturing sheets, services and proposals to manufacture.
#include "manufacturing/forms.h"
#include "manufacturing/orders.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "support/fixture.h"
#include "support/rows.h"

namespace manufacturing_test {

using testing_support::addRow;

class ManufacturingFixture : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        setEdition("QM");
        manufacturing::registerForms();
        zendaro = db::Database::open(dataDir() + "zendaro.mdb");
        stocks = db::Database::open(dataDir() + "stocks.mdb");
        ordre = db::Database::open(dataDir() + "ordre.mdb");
        fab = db::Database::open(dataDir() + "fabrication.mdb");
        presta = db::Database::open(dataDir() + "prestation.mdb");
    }
    // The handles are dropped before AppFixture::TearDown, so this fixture holds no database open
    // while the base class finishes.
    void TearDown() override {
        shell::setPrinterDialogScript({});
        zendaro.reset();
        stocks.reset();
        ordre.reset();
        fab.reset();
        presta.reset();
        AppFixture::TearDown();
    }

    void addArticle(const QString& ref, double stk1, double stk2, double stk3, double pri, double dpr,
                    const QString& lib = QString()) {
        addRow(*zendaro, "strarticle",
               {{"ref_art", ref}, {"col_art", "000"}, {"lib_art", lib.isEmpty() ? "ARTICLE " + ref : lib},
                {"stk1_art", stk1}, {"stk2_art", stk2}, {"stk3_art", stk3}, {"pri_eur", pri}, {"dpr_eur", dpr},
                {"art_stk", "O"}, {"stk_ges", "O"}});
    }
    // Reads colour 000 only. The field is spliced into the SQL and must be a column name or
    // expression, while ref is bound.
    QVariant article(const QString& ref, const QString& field) {
        return zendaro->scalar("select " + field + " from strarticle where ref_art = ? and col_art = '000'", {ref});
    }
    void addHead(const QString& ref, double perRun, const QString& col = "000") {
        addRow(*fab, "strfabrication",
               {{"fab_ref", ref}, {"fab_col", col}, {"fab_typ", "0"}, {"fab_fou", "000000"}, {"fab_uni", perRun},
                {"fab_mini", 1}, {"fab_desig", "PRODUIT " + ref}});
    }
    // The quantity counts in hundredths: 250 at a price of 2 stores a material cost of 250 / 100 *
    // 2 = 5.
    void addMaterial(const QString& ref, const QString& mat, double qte, double pu, const QString& col = "000") {
        addRow(*fab, "strfabrication",
               {{"fab_ref", ref}, {"fab_col", col}, {"fab_typ", "M"}, {"fab_fou", "000000"}, {"fab_mat", mat},
                {"fab_pres", ""}, {"fab_lib", "MATIERE " + mat}, {"fab_qte", qte}, {"fab_pu", pu},
                {"fab_coutm", qte / 100 * pu}});
    }
    // Services sit in the same table as materials, told apart by fab_typ; their fab_coutm of 0
    // adds nothing to a sum of material costs.
    void addService(const QString& ref, const QString& lib, const QString& tps, double coutp) {
        addRow(*fab, "strfabrication",
               {{"fab_ref", ref}, {"fab_col", "000"}, {"fab_typ", "P"}, {"fab_fou", "000000"}, {"fab_mat", ""},
                {"fab_pres", "S1"}, {"fab_lib", lib}, {"fab_tps", tps}, {"fab_ch", 40}, {"fab_coutp", coutp},
                {"fab_coutm", 0}});
    }
    void propose(const QString& ref, double qty) {
        addRow(*ordre, "strordrefab", {{"lan_ref", ref}, {"lan_col", "000"}, {"lan_typ", "FAB"}, {"lan_qte", qty}});
    }
    // Table and where are pasted into the query, so values belong in p, one for each question mark
    // in where.
    int count(db::Database& d, const QString& table, const QString& where = "1 = 1", const QVariantList& p = {}) {
        return d.scalar("select count(*) from " + table + " where " + where, p).toInt();
    }

    db::DatabasePtr zendaro, stocks, ordre, fab, presta;
};

} // namespace manufacturing_test
