#include "data/catalogue.h"
#include "platform/db/db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A new data folder holds the accounts a first article and the seeded VAT
// codes need, so that an article can be saved at once.
TEST(ChartOfAccounts, NewFolderHoldsTheAccountsItsOwnRowsUse) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/data/";
    data::createOrUpdateDataFolder(folder);
    auto compta = db::Database::open(folder + "compta.mdb");
    for (const char* account : {"700000000", "700100000", "707000000", "707000100", "411000000", "401000000", "607000000"})
        EXPECT_EQ(compta->scalar("select count(*) from strplan where cpt_aff = ?", {QString::fromLatin1(account)}).toInt(), 1)
            << account;
    // Every account of the invoicing parameters is in the chart.
    auto z = db::Database::open(folder + "zendaro.mdb");
    auto rs = db::Recordset::open(z, "select distinct par1_cpt from strparfac");
    ASSERT_GT(rs->recordCount(), 0);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        EXPECT_EQ(compta->scalar("select count(*) from strplan where cpt_aff = ?", {rs->text("par1_cpt")}).toInt(), 1)
            << rs->text("par1_cpt").toStdString();
    // The article screen lists the sales accounts (class 7).
    EXPECT_GE(compta->scalar("select count(*) from strplan where substr(cpt_aff, 1, 1) = '7'").toInt(), 2);
}

TEST(ChartOfAccounts, AnExistingChartIsLeftAsItIs) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    data::createOrUpdateDataFolder(folder);
    {
        auto compta = db::Database::open(folder + "compta.mdb");
        compta->execute("delete from strplan where cpt_aff = ?", {"706000000"});
        compta->execute("update strplan set cpt_lib = ? where cpt_aff = ?", {"Mes ventes", "700000000"});
    }
    data::createOrUpdateDataFolder(folder);
    auto compta = db::Database::open(folder + "compta.mdb");
    EXPECT_EQ(compta->scalar("select count(*) from strplan where cpt_aff = ?", {"706000000"}).toInt(), 0);
    EXPECT_EQ(compta->scalar("select cpt_lib from strplan where cpt_aff = ?", {"700000000"}).toString(), "Mes ventes");
}
