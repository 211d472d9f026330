/*
 * Checks how a customer's invoice lines become display rows: lines of several customers are stored
 * in mixed order, then the selection, sorting and formatting of the returned rows are compared.
 * Cells and headings are matched by position, so both need the same number of columns.
 */
#include "masters/customers/clt_history.h"

#include "support/fixture.h"
#include "masters/customers/clt_testdata.h"

using namespace masters::customers;
using clt_testdata::addRow;

namespace {

class CltHistory : public testing_support::AppFixture {};

TEST_F(CltHistory, ListsTheCustomersLinesNewestInvoiceFirstWithoutHeaderLines) {
    auto vente = db::Database::open(dataDir() + "vente.mdb");
    // The price is fixed at 12.5 and the amount follows from the quantity, so 4 units of HUILE
    // give 50.
    auto line = [&](const char* no, const char* lg, const char* clt, const char* art, double qty, const char* imm) {
        addRow(*vente, "strfaclig", {{"fac_no", no}, {"fac_lg", lg}, {"fac_cde", clt}, {"fac_art", art},
                                     {"fac_qtel", qty}, {"fac_pv", 12.5}, {"fac_ht", qty * 12.5}, {"fac_imm", imm}});
    };
    line("000010", "000", "000001", "", 0, "");
    line("000010", "002", "000001", "FILTRE", 1, "AB-123-CD");
    line("000010", "001", "000001", "HUILE", 4, "AB-123-CD");
    line("000012", "001", "000001", "PNEU", 2, "EF-456-GH");
    line("000011", "001", "000002", "AUTRE", 1, "");
    line("000013", "001", "O'HARA", "X", 1, "");

    const auto rows = vehicleHistoryRows(*vente, "000001");
    ASSERT_EQ(rows.size(), 3u);
    // Invoices run downwards, 000012 before 000010, but the lines within one invoice run upwards.
    EXPECT_EQ(rows[0].mid(0, 3), (QStringList{"000012", "001", "PNEU"}));
    EXPECT_EQ(rows[1].mid(0, 3), (QStringList{"000010", "001", "HUILE"}));
    EXPECT_EQ(rows[2].mid(0, 3), (QStringList{"000010", "002", "FILTRE"}));
    EXPECT_EQ(rows[1][5], "4");
    EXPECT_EQ(rows[1][7], "12,5");
    EXPECT_EQ(rows[1][8], "50");
    EXPECT_EQ(rows[1][9], "AB-123-CD");
    EXPECT_EQ(rows[0].size(), vehicleHistoryHeadings().size());

    // A code with an apostrophe is a plain value; a customer without lines has none.
    EXPECT_EQ(vehicleHistoryRows(*vente, "O'HARA").size(), 1u);
    EXPECT_TRUE(vehicleHistoryRows(*vente, "000003").empty());
    EXPECT_EQ(vehicleHistoryHeadings()[9], "Immatriculation");
}

} // namespace
