// The representatives' exchange: integration of his customers, articles and
// quotes at head office, the update copies, the update of his workstation,
// and a whole cycle between his data folder and head office's.
#include "exchange_testdata.h"

#include "exchange/copier.h"
#include "exchange/representatives.h"
#include "platform/db/fulldisk.h"
#include "support/wal_holder.h"

#include <gtest/gtest.h>

using namespace exchange;

namespace {

class Representatives : public exchange_test::ExchangeFixture {
protected:
    void TearDown() override {
        setImportStepHookForTests({});
        ExchangeFixture::TearDown();
    }
    const Representative& ferlin() { return *representativeOf("FL"); }
    // The representative's exchange folder at head office, filled with files
    // of his data folder.
    QString fetched(const QStringList& files) {
        const QString folder = os::nativePath(ferlin().exchangeFolder);
        QDir().mkpath(folder);
        for (const QString& f : files) db::copyDatabaseFile(repDir() + f, folder + "/" + f);
        return folder;
    }
    db::DatabasePtr rep(const QString& file) { return open(repDir() + file); }
};

TEST_F(Representatives, WorkstationsAndFolders) {
    EXPECT_EQ(representativeOf("FL")->exchangeFolder, "c:\\IDRA_Ferlin\\");
    EXPECT_EQ(representativeOf("TS")->updateFolder, "c:\\IDRA_maj_Tessac\\");
    EXPECT_EQ(representativeOfMode("TESSAC")->workstation, "TS");
    EXPECT_EQ(representativeOf("WQ"), nullptr);
    EXPECT_EQ(representativeOf("fl"), nullptr);   // compared exactly
}

TEST_F(Representatives, CustomersAndArticlesHeadOfficeLacksAreCreatedOnce) {
    auto r = rep("zendaro.mdb");
    add(r, "strclient", {{"clt_cod", "123"}, {"clt_nom", "NOUVEAU"}, {"clt_comm", "REP"}});
    add(r, "strclient", {{"clt_cod", "000124"}, {"clt_nom", "CONNU AILLEURS"}});
    add(r, "strclient", {{"clt_cod", "000125"}, {"clt_nom", QVariant()}});
    add(r, "strarticle", {{"ref_art", "R'1"}, {"col_art", "BLE"}, {"lib_art", "ROUE"}});
    add(r, "strarticle", {{"ref_art", "R'1"}, {"col_art", "ROU"}, {"lib_art", "ROUE"}});
    auto hq = server("zendaro.mdb");
    add(hq, "strclient", {{"clt_cod", "000124"}, {"clt_nom", "AUTRE NOM"}});
    add(hq, "strarticle", {{"ref_art", "R'1"}, {"col_art", "BLE"}, {"lib_art", "ANCIEN"}});
    const QString folder = fetched({"zendaro.mdb"});
    for (int run = 0; run < 2; ++run) {
        db::DatabasePtr d = openIntegration(folder, dataDir(), "zendaro.mdb");
        const std::vector<Creation> customers = customersToCreate(*d);
        const std::vector<Creation> articles = articlesToCreate(*d);
        if (run == 0) {
            ASSERT_EQ(customers.size(), 2u);
            EXPECT_EQ(customers[0].message, "Création du client N° 000125   -  ");
            EXPECT_EQ(customers[1].message, "Création du client N° 123   -  NOUVEAU");
            ASSERT_EQ(articles.size(), 1u);
            EXPECT_EQ(articles[0].message, "Création du article N° R'1   -  ROUE");
        } else {
            EXPECT_TRUE(customers.empty());
            EXPECT_TRUE(articles.empty());
        }
        createCustomers(*d, customers);
        createArticles(*d, articles);
    }
    EXPECT_EQ(text(hq, "select group_concat(clt_cod || '=' || coalesce(clt_nom, '')) from (select * from strclient order by clt_cod)"),
              "000123=NOUVEAU,000124=AUTRE NOM,000125=");
    EXPECT_TRUE(hq->scalar("select clt_comm from strclient where clt_cod = '000123'").isNull());   // not exchanged
    EXPECT_EQ(text(hq, "select group_concat(col_art || '=' || lib_art) from (select * from strarticle order by col_art)"),
              "BLE=ANCIEN,ROU=ROUE");
    EXPECT_EQ(count(open(folder + "/zendaro.mdb"), "strclient"), 3);   // his file is only read
}

TEST_F(Representatives, QuotesAreAddedUpdatedOrLeftInHisFile) {
    auto r = rep("devis.mdb");
    document(r, "110001", "ENT", 3);                                            // new
    document(r, "000050", "ENT", 2, {{"fac_nom", "CHANGE"}});                   // head office's, changed by him
    document(r, "000051", "ENT", 1);                                            // converted at head office meanwhile
    document(r, "000052", "ENT", 1, {{"fac_cde", "000009"}});                   // another quote 000052 at head office
    document(r, "110002", "ENT", 1, {{"fac_cpt", QVariant()}});                 // no state: integrated too
    document(r, "110003", "ENT", 1, {{"fac_cpt", "T"}});                        // converted by him: stays
    document(r, "000053", "ENT", 1, {{"fac_rep", "01"}});                       // another representative's 000053
    document(r, "000054", "ENT", 1, {{"fac_rep", "01"}, {"fac_cde", "000007"}}); // his own, another customer now
    auto hq = server("devis.mdb");
    document(hq, "000053", "ENT", 1, {{"fac_rep", "02"}, {"fac_nom", "AUTRE COMMERCIAL"}});   // the same customer
    document(hq, "000054", "ENT", 1, {{"fac_rep", "01"}});
    document(hq, "000050", "ENT", 3, {{"fac_cpt", "N"}});
    hq->execute("update strfaclig set fac_comm = 'HQ' where fac_no = '000050'");
    document(hq, "000051", "ENT", 1, {{"fac_cpt", "T"}, {"fac_nom", "TRANSFORME"}});
    document(hq, "000052", "ENT", 1, {{"fac_cde", "000001"}, {"fac_nom", "SIEGE"}});
    const QString folder = fetched({"devis.mdb"});
    const QuoteIntegration done = integrateQuotes(folder, dataDir());
    EXPECT_FALSE(done.nothingToIntegrate);
    EXPECT_EQ(done.added, QStringList({"110001", "110002"}));
    EXPECT_EQ(done.updated, QStringList({"000050", "000054"}));
    EXPECT_EQ(done.converted, QStringList({"000051"}));
    EXPECT_EQ(done.clashes, QStringList({"000052", "000053"}));
    EXPECT_EQ(text(hq, "select group_concat(fac_no || '=' || fac_nom) from (select * from strfacent order by fac_no)"),
              "000050=CHANGE,000051=TRANSFORME,000052=SIEGE,000053=AUTRE COMMERCIAL,000054=CLIENT 000054,"
              "110001=CLIENT 110001,110002=CLIENT 110002");
    EXPECT_EQ(text(hq, "select fac_cde from strfacent where fac_no = '000054'"), "000007");
    // The updated quote: its two lines changed, head office's third kept with its own fields.
    EXPECT_EQ(count(hq, "strfaclig", "fac_no = '000050'"), 3);
    EXPECT_EQ(count(hq, "strfaclig", "fac_no = '000050' and fac_comm = 'HQ'"), 3);
    EXPECT_EQ(count(hq, "strfaclig", "fac_no = '110001'"), 3);
    auto source = open(folder + "/devis.mdb");
    EXPECT_EQ(headers(source), "000051:ENT 000052:ENT 000053:ENT 110003:ENT");
    EXPECT_EQ(count(source, "strfaclig"), 4);
    // Again on the same file: nothing is written twice.
    const QString before = headers(hq);
    const QuoteIntegration again = integrateQuotes(folder, dataDir());
    EXPECT_TRUE(again.added.isEmpty());
    EXPECT_TRUE(again.updated.isEmpty());
    EXPECT_EQ(headers(hq), before);
    EXPECT_EQ(count(hq, "strfaclig"), 3 + 1 + 1 + 1 + 1 + 3 + 1);
}

TEST_F(Representatives, ADamagedOrIncompleteFileOfHisIsRefusedWhole) {
    document(rep("devis.mdb"), "110001", "ENT", 2);
    const QString folder = fetched({"devis.mdb"});
    open(folder + "/devis.mdb")->execute("drop table strfaclig");
    try {
        integrateQuotes(folder, dataDir());
        FAIL() << "an incomplete file was read";
    } catch (const db::RuntimeError& e) {
        EXPECT_TRUE(e.description().contains("devis.mdb est incomplet : la table strfaclig y manque")) << e.description().toStdString();
    }
    EXPECT_EQ(count(server("devis.mdb"), "strfacent"), 0);
    // Not a database at all (a file cut short on its way).
    QFile f(folder + "/devis.mdb");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("SQLite format 3");
    f.close();
    EXPECT_THROW(integrateQuotes(folder, dataDir()), db::RuntimeError);
    EXPECT_EQ(count(server("devis.mdb"), "strfacent"), 0);
}

// His files carry a sum for every customer, article, quote and line head
// office takes: a row changed on the way refuses the file whole, naming it
// and the row, and head office gains nothing; sent again, the file goes.
TEST_F(Representatives, ARowChangedInHisSentFilesRefusesThemWhole) {
    add(rep("zendaro.mdb"), "strclient", {{"clt_cod", "000123"}, {"clt_nom", "NOUVEAU"}, {"clt_vil", "PARIS"}});
    add(rep("zendaro.mdb"), "strarticle", {{"ref_art", "R9"}, {"col_art", "000"}, {"lib_art", "ROUE"}});
    document(rep("devis.mdb"), "110001", "ENT", 2);
    document(rep("devis.mdb"), "110002", "ENT", 1);
    copyWholeFiles(representativeDataCopies(repDir(), ferlin()));
    const QString folder = os::nativePath(ferlin().exchangeFolder);
    const QString sent = QDir::cleanPath(folder + "/zendaro.mdb");
    const QString quotes = QDir::cleanPath(folder + "/devis.mdb");
    const struct {
        const char* what;
        QString file;
        const char* sql;
        const char* row;
    } cases[] = {
        {"a customer's town", sent, "update strclient set clt_vil = 'QARIS'", "le client 000123"},
        {"an article added", sent, "insert into strarticle (ref_art, col_art) values ('R0', '000')", "l'article R0 (couleur 000)"},
        {"a line's amount", quotes, "update strfaclig set fac_ht = 99 where fac_no = '110001' and fac_lg = '001'",
         "la ligne 001 du devis N° 110001"},
        {"a quote's customer", quotes, "update strfacent set fac_cde = '000002' where fac_no = '110002'", "le devis N° 110002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        copyWholeFiles(representativeDataCopies(repDir(), ferlin()));
        open(c.file)->execute(QString::fromUtf8(c.sql));
        try {
            if (c.file == sent) {
                db::DatabasePtr d = openIntegration(folder, dataDir(), "zendaro.mdb");
                createCustomers(*d, customersToCreate(*d));
            } else {
                integrateQuotes(folder, dataDir());
            }
            ADD_FAILURE() << "a changed file was read";
        } catch (const db::PlainError& e) {
            EXPECT_EQ(e.description().toStdString(),
                      ("Le fichier " + QDir::toNativeSeparators(c.file) + " est endommagé : " + QString::fromUtf8(c.row) +
                       " ne correspond plus à ce que le commercial a envoyé : rien n'a été intégré ni modifié. Faites renvoyer ses "
                       "fichiers par le commercial, puis relancez l'intégration.")
                          .toStdString());
        }
        EXPECT_EQ(count(server("zendaro.mdb"), "strclient", "clt_cod = '000123'"), 0);
        EXPECT_EQ(count(server("devis.mdb"), "strfacent"), 0);
    }
    // Sent again whole: taken, and a second run of the quotes finds his
    // file (its sums kept for what stays in it) and nothing more to take.
    copyWholeFiles(representativeDataCopies(repDir(), ferlin()));
    {
        db::DatabasePtr d = openIntegration(folder, dataDir(), "zendaro.mdb");
        EXPECT_EQ(createCustomers(*d, customersToCreate(*d)), 1);
    }
    server("devis.mdb")->execute("insert into strfacent (fac_no, fac_lg, fac_cpt) values ('110002', 'ENT', 'T')");
    EXPECT_EQ(integrateQuotes(folder, dataDir()).added, QStringList{"110001"});
    EXPECT_EQ(integrateQuotes(folder, dataDir()).converted, QStringList{"110002"});
    EXPECT_EQ(count(server("devis.mdb"), "strfaclig", "fac_no = '110001'"), 2);
}

// Head office's copies for him carry the sums of every row they hold: one
// changed on the way stops the update before any of his files is replaced;
// once imported, his files carry no sums of their own.
TEST_F(Representatives, ARowChangedInHeadOfficesCopiesStopsTheUpdate) {
    add(server("zendaro.mdb"), "strclient", {{"clt_cod", "000001"}, {"clt_nom", "SIEGE"}});
    document(server("commande.mdb"), "000007", "ENT", 2);
    prepareRepresentativeCopies(dataDir());
    document(rep("devis.mdb"), "110001", "ENT", 1);
    const QByteArray before = bytes(repDir() + "devis.mdb");
    open(ferlin().updateFolder + "commande.mdb")->execute("update strfaclig set fac_ht = 1 where fac_lg = '001'");
    try {
        importHeadOfficeCopies(repDir(), ferlin());
        FAIL() << "a changed copy was imported";
    } catch (const db::PlainError& e) {
        EXPECT_TRUE(e.description().endsWith("commande.mdb est endommagé : la ligne 001 du document N° 000007 ne correspond "
                                             "plus à ce que le siège a préparé : rien n'a été intégré ni modifié. Faites refaire la "
                                             "préparation des fichiers au siège (« EXPORT »), puis relancez l'importation."))
            << e.description().toStdString();
    }
    EXPECT_EQ(bytes(repDir() + "devis.mdb"), before);
    EXPECT_EQ(count(rep("zendaro.mdb"), "strclient", "clt_cod = '000001'"), 0);
    prepareRepresentativeCopies(dataDir());
    importHeadOfficeCopies(repDir(), ferlin());
    EXPECT_EQ(count(rep("commande.mdb"), "strfaclig"), 2);
    for (const QString& f : kUpdateFiles) {
        EXPECT_FALSE(rep(f)->tableExists("strcontrole")) << f.toStdString();
        EXPECT_EQ(rep(f)->scalar("pragma user_version").toInt(), 0) << f.toStdString();
    }
}

TEST_F(Representatives, FailedQuoteIntegrationChangesNeitherFile) {
    document(rep("devis.mdb"), "110001", "ENT", 2);
    document(rep("devis.mdb"), "110002", "ENT", 2);
    const QString folder = fetched({"devis.mdb"});
    server("devis.mdb")->execute("alter table strfaclig drop column fac_memo");   // a listed field missing
    EXPECT_THROW(integrateQuotes(folder, dataDir()), db::RuntimeError);
    EXPECT_EQ(count(server("devis.mdb"), "strfacent"), 0);
    EXPECT_EQ(count(open(folder + "/devis.mdb"), "strfacent"), 2);
    EXPECT_EQ(count(open(folder + "/devis.mdb"), "strfaclig"), 4);
}

TEST_F(Representatives, UpdateCopiesKeepEachRepresentativesOwnRows) {
    auto hq = server("zendaro.mdb");
    for (const char* c : {"000016", "000087", "000100"}) add(hq, "strclient", {{"clt_cod", c}});
    auto trade = server("negoce.mdb");
    for (const char* r : {"FL", "TS", "IR"}) {
        add(trade, "strfacture", {{"fac_no", QString("F") + r}, {"fac_rep", r}});
        add(trade, "strnegoce", {{"neg_num_ar", QString("A") + r}, {"neg_rep", r}});
    }
    add(trade, "strfacture", {{"fac_no", "FNUL"}, {"fac_rep", QVariant()}});
    document(server("devis.mdb"), "000001", "ENT", 1);
    prepareRepresentativeCopies(dataDir());
    for (const Representative& r : representatives()) {
        SCOPED_TRACE(r.name.toStdString());
        EXPECT_EQ(text(open(r.updateFolder + "zendaro.mdb"), "select group_concat(clt_cod) from strclient"), "000100");
        auto copy = open(r.updateFolder + "negoce.mdb");
        QStringList kept{"F" + r.workstation, "FNUL"};   // his own and those of no one
        kept.sort();
        EXPECT_EQ(text(copy, "select group_concat(fac_no) from (select fac_no from strfacture order by fac_no)"),
                  kept.join(','));
        EXPECT_EQ(text(copy, "select group_concat(neg_num_ar) from strnegoce"), "A" + r.workstation);
        EXPECT_EQ(count(open(r.updateFolder + "devis.mdb"), "strfacent"), 1);
        EXPECT_TRUE(os::fileExists(r.updateFolder + "commande.mdb"));
        EXPECT_FALSE(os::fileExists(r.updateFolder + "negoce.mdb.new"));
    }
    EXPECT_EQ(count(trade, "strfacture"), 4);   // head office's own files unchanged
    EXPECT_EQ(count(hq, "strclient"), 3);
}

TEST_F(Representatives, WorkstationUpdateReplacesFourFilesAndPutsBackItsOwnRows) {
    // What head office prepared for Ferlin.
    auto hq = server("zendaro.mdb");
    add(hq, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "SIEGE"}});
    add(hq, "strarticle", {{"ref_art", "A"}, {"col_art", "1"}, {"lib_art", "SIEGE"}});
    document(server("devis.mdb"), "000001", "ENT", 1);
    add(server("negoce.mdb"), "strfacture", {{"fac_no", "F1"}, {"fac_rep", "FL"}});
    prepareRepresentativeCopies(dataDir());
    // His workstation's own files.
    auto mine = rep("zendaro.mdb");
    add(mine, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "MODIFIE CHEZ LUI"}});
    add(mine, "strclient", {{"clt_cod", "10002"}, {"clt_nom", "A LUI"}});
    add(mine, "strarticle", {{"ref_art", "A"}, {"col_art", "2"}, {"lib_art", "AUTRE COULEUR"}});
    add(mine, "strarticle", {{"ref_art", "A"}, {"col_art", "1"}, {"lib_art", "CHEZ LUI"}});
    document(rep("devis.mdb"), "110001", "ENT", 1);
    mine.reset();
    EXPECT_EQ(quotesMadeSinceLastSend(repDir(), ferlin()), 1);

    importHeadOfficeCopies(repDir(), ferlin());
    auto now = rep("zendaro.mdb");
    EXPECT_EQ(text(now, "select group_concat(clt_cod || '=' || clt_nom) from (select * from strclient order by clt_cod)"),
              "000001=SIEGE,010002=A LUI");
    EXPECT_EQ(text(now, "select group_concat(col_art || '=' || lib_art) from (select * from strarticle order by col_art)"),
              "1=SIEGE,2=AUTRE COULEUR");
    EXPECT_EQ(headers(rep("devis.mdb")), "000001:ENT");
    EXPECT_EQ(count(rep("negoce.mdb"), "strfacture"), 1);
    // One earlier generation of each file.
    EXPECT_EQ(headers(open(repDir() + "anc_devis.mdb")), "110001:ENT");
    EXPECT_EQ(count(open(repDir() + "anc_zendaro.mdb"), "strclient"), 2);
    for (const QString& f : kUpdateFiles) EXPECT_TRUE(os::fileExists(repDir() + "anc_" + f)) << f.toStdString();
}

TEST_F(Representatives, WorkstationUpdateWithNoCustomerOfItsOwn) {
    add(server("zendaro.mdb"), "strclient", {{"clt_cod", "000001"}});
    prepareRepresentativeCopies(dataDir());
    add(rep("zendaro.mdb"), "strarticle", {{"ref_art", "B"}, {"col_art", "1"}});   // strclient empty
    importHeadOfficeCopies(repDir(), ferlin());
    EXPECT_EQ(text(rep("zendaro.mdb"), "select group_concat(clt_cod) from strclient"), "000001");
    EXPECT_EQ(count(rep("zendaro.mdb"), "strarticle", "ref_art = 'B'"), 1);
}

TEST_F(Representatives, HeadOfficeCopiesMadeBeforeTheStartingRowsLedgerAreTaken) {
    // A head office folder not yet brought up to date has no ledger of its
    // starting rows: its copies still hold every table the work needs.
    add(server("zendaro.mdb"), "strclient", {{"clt_cod", "000001"}});
    prepareRepresentativeCopies(dataDir());
    open(ferlin().updateFolder + "zendaro.mdb")->execute("drop table strdepart");
    importHeadOfficeCopies(repDir(), ferlin());
    EXPECT_EQ(text(rep("zendaro.mdb"), "select group_concat(clt_cod) from strclient"), "000001");
}

// Replacing the four files is all or none: a failure at any step leaves the
// data folder's files as they were.
TEST_F(Representatives, WorkstationUpdateIsAllOrNone) {
    add(server("zendaro.mdb"), "strclient", {{"clt_cod", "000001"}});
    document(server("devis.mdb"), "000001", "ENT", 1);
    prepareRepresentativeCopies(dataDir());
    document(rep("devis.mdb"), "110001", "ENT", 1);
    add(rep("zendaro.mdb"), "strclient", {{"clt_cod", "010001"}});
    for (const char* at : {"put back", "keep", "replace:commande.mdb", "replace:devis.mdb"}) {
        SCOPED_TRACE(at);
        setImportStepHookForTests([at](const QString& step) {
            if (step == QLatin1String(at)) db::raise(db::errDiskFull, "disque plein");
        });
        EXPECT_THROW(importHeadOfficeCopies(repDir(), ferlin()), db::RuntimeError);
        EXPECT_EQ(headers(rep("devis.mdb")), "110001:ENT");
        EXPECT_EQ(text(rep("zendaro.mdb"), "select group_concat(clt_cod) from strclient"), "010001");
        EXPECT_FALSE(os::fileExists(repDir() + "zendaro.mdb.new"));
    }
    setImportStepHookForTests({});
    // A file missing from the update folder: nothing is replaced.
    QFile::remove(os::findPath(ferlin().updateFolder + "negoce.mdb"));
    EXPECT_THROW(importHeadOfficeCopies(repDir(), ferlin()), db::RuntimeError);
    EXPECT_EQ(headers(rep("devis.mdb")), "110001:ENT");
}

// A full disk: each representative's update folder holds one preparation
// whole, and his workstation's files stay as they were.
TEST_F(Representatives, UpdateCopiesAndImportOnAFullDiskKeepEachFolderWhole) {
    const auto leftovers = [](const QString& folder) {
        return QDir(os::nativePath(folder)).entryList({"*-journal", "*.tmp", "*.new", "new.mdb"}, QDir::Files);
    };
    auto hq = server("zendaro.mdb");
    add(hq, "strclient", {{"clt_cod", "000001"}});
    prepareRepresentativeCopies(dataDir());
    add(hq, "strclient", {{"clt_cod", "000002"}});
    add(server("negoce.mdb"), "strfacture", {{"fac_no", "FBIG"}, {"fac_memo", QString(300000, 'x')}});
    const Representative& first = representatives().front();
    const Representative& second = representatives().back();
    ASSERT_NE(first.updateFolder, second.updateFolder);
    // The second folder's disk has room for his main database, not for the trade file.
    db::simulateFullDisk(os::nativePath(second.updateFolder), QFileInfo(dataDir() + "zendaro.mdb").size() + 64 * 1024);
    QString told;
    try {
        prepareRepresentativeCopies(dataDir());
    } catch (const db::RuntimeError& e) {
        EXPECT_EQ(e.number(), db::errDiskFull);
        told = e.description();
    }
    db::endFullDisk();
    const QString secondFolder = QDir::toNativeSeparators(os::nativePath(second.updateFolder));
    EXPECT_TRUE(told.contains(" est plein : la copie de negoce.mdb n'a pas pu être faite. Aucun fichier de " +
                              secondFolder + " n'a été remplacé : ils restent ceux de la préparation précédente. Déjà "
                              "préparé(s) avec les nouveaux fichiers : " +
                              QDir::toNativeSeparators(os::nativePath(first.updateFolder)) + "."))
        << told.toStdString();
    EXPECT_EQ(count(open(first.updateFolder + "zendaro.mdb"), "strclient"), 2);
    EXPECT_EQ(count(open(first.updateFolder + "negoce.mdb"), "strfacture", "fac_no = 'FBIG'"), 1);
    EXPECT_EQ(count(open(second.updateFolder + "zendaro.mdb"), "strclient"), 1);   // the earlier preparation, whole
    EXPECT_EQ(count(open(second.updateFolder + "negoce.mdb"), "strfacture", "fac_no = 'FBIG'"), 0);
    EXPECT_EQ(leftovers(second.updateFolder), QStringList());
    // His workstation's disk is full: nothing of his is replaced.
    const Representative& r = first;
    add(rep("zendaro.mdb"), "strclient", {{"clt_cod", "010001"}});
    db::simulateFullDisk(repDir(), 0);
    told.clear();
    try {
        importHeadOfficeCopies(repDir(), r);
    } catch (const db::RuntimeError& e) {
        EXPECT_EQ(e.number(), db::errDiskFull);
        told = e.description();
    }
    db::endFullDisk();
    EXPECT_TRUE(told.startsWith("Le disque de ")) << told.toStdString();
    EXPECT_TRUE(told.endsWith(" L'importation n'a pas été faite : aucun de vos fichiers n'a été remplacé, ils restent "
                              "tels qu'ils étaient."))
        << told.toStdString();
    EXPECT_EQ(text(rep("zendaro.mdb"), "select group_concat(clt_cod) from strclient"), "010001");
    EXPECT_EQ(leftovers(repDir()), QStringList());
}

// A rename the system refuses (a folder has taken a file's name): the
// preparation and the import say what the system said and what to do, then
// which of his files were replaced; on his workstation the files replaced
// get their earlier version back, and nothing prepared is left behind.
TEST_F(Representatives, ARefusedRenameIsSaidInTheUsersWords) {
    add(server("zendaro.mdb"), "strclient", {{"clt_cod", "000001"}});
    prepareRepresentativeCopies(dataDir());
    add(rep("zendaro.mdb"), "strclient", {{"clt_cod", "010001"}});
    const QString update = os::nativePath(ferlin().updateFolder);
    const QString folderTaken = "n'a pas pu être remplacé (un dossier porte ce nom). Déplacez ou renommez ce dossier, puis "
                                "recommencez.";
    // A folder in place of a file: just before the import renames over it,
    // before the preparation starts.
    const auto takenByAFolder = [](const QString& file) {
        QFile::remove(file);
        QDir().mkpath(file);
    };
    const struct {
        const char* what;
        QString taken;   // the file a folder takes the place of
        bool import;
        QString told;    // after the sentence of the system's refusal
    } cases[] = {
        {"the preparation, his first file", update + "zendaro.mdb", false,
         " Aucun fichier de " + QDir::toNativeSeparators(update) + " n'a été remplacé."},
        {"the preparation, after his first file", update + "negoce.mdb", false,
         " Dans " + QDir::toNativeSeparators(update) +
             ", déjà remplacé(s) : zendaro.mdb. Non remplacé(s) : negoce.mdb, commande.mdb, devis.mdb."},
        {"the import, his first file", repDir() + "zendaro.mdb", true,
         " L'importation n'a pas été faite : aucun de vos fichiers n'a été remplacé, ils restent tels qu'ils étaient."},
        {"the import, after three of his files", repDir() + "devis.mdb", true,
         " L'importation n'a pas été faite : les fichiers déjà remplacés (zendaro.mdb, negoce.mdb, commande.mdb) ont été "
         "remis tels qu'ils étaient, aucun de vos fichiers n'a changé."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QFileInfo(c.taken).fileName();
        const QString taken = os::nativePath(c.taken);
        const QByteArray kept = bytes(taken);
        if (c.import)
            setImportStepHookForTests([&](const QString& step) {
                if (step == "replace:" + name) takenByAFolder(taken);
            });
        else
            takenByAFolder(taken);
        try {
            c.import ? importHeadOfficeCopies(repDir(), ferlin()) : prepareRepresentativeCopies(dataDir());
            ADD_FAILURE() << "done over a folder";
        } catch (const db::PlainError& e) {
            EXPECT_EQ(e.description().toStdString(), ("Le fichier " + taken + " " + folderTaken + c.told).toStdString());
        }
        setImportStepHookForTests({});
        const QString folder = QFileInfo(taken).absolutePath();
        EXPECT_EQ(QDir(folder).entryList({"*.new", "*.tmp"}, QDir::Files).join(' ').toStdString(), "");
        // the folder goes, the file comes back
        ASSERT_TRUE(QDir(taken).removeRecursively());
        {
            QFile f(taken);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(kept);
        }
        EXPECT_EQ(text(rep("zendaro.mdb"), "select group_concat(clt_cod) from strclient"), "010001");   // his own, still
    }
}

// A file of the representative's another program holds in WAL mode, idle,
// its rows in the -wal: neither the preparation at head office nor the
// update of his workstation puts a file in its place; both say which file is
// open in another program and that none of the files was replaced. Once that
// program is gone without closing it, the work is done and no -wal of the
// old file stays beside the new one.
TEST_F(Representatives, AFileAnotherProgramHoldsInWalModeIsNotReplaced) {
    add(server("zendaro.mdb"), "strclient", {{"clt_cod", "000001"}, {"clt_nom", "SIEGE"}});
    prepareRepresentativeCopies(dataDir());
    const QString prepared = os::nativePath(ferlin().updateFolder + "zendaro.mdb");
    const QString his = os::nativePath(repDir() + "zendaro.mdb");
    const struct {
        const char* what;
        QString file;
        std::function<void()> run;
        QString told;
    } cases[] = {
        {"the preparation at head office", prepared, [&] { prepareRepresentativeCopies(dataDir()); },
         db::openElsewhereText(prepared) + " Aucun fichier de " +
             QDir::toNativeSeparators(os::nativePath(ferlin().updateFolder)) + " n'a été remplacé."},
        {"the update of his workstation", his, [&] { importHeadOfficeCopies(repDir(), ferlin()); },
         db::openElsewhereText(his) + " L'importation n'a pas été faite : aucun de vos fichiers n'a été remplacé, ils "
                                      "restent tels qu'ils étaient."},
    };
    const auto leftovers = [](const QString& file) {
        return QDir(QFileInfo(file).absolutePath()).entryList({"*.tmp", "*.new"}, QDir::Files).join(' ').toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            test_support::WalHolder program(c.file);
            ASSERT_TRUE(program.ready());
            const QByteArray before = bytes(c.file);
            try {
                c.run();
                ADD_FAILURE() << "replaced under the program that holds it";
            } catch (const db::PlainError& e) {
                EXPECT_EQ(e.number(), db::errLocked);
                EXPECT_EQ(e.description().toStdString(), c.told.toStdString());
            }
            EXPECT_EQ(bytes(c.file), before);
            EXPECT_EQ(program.heldRows(), 200);
            EXPECT_EQ(program.integrity(), "ok");
            EXPECT_EQ(leftovers(c.file), "");
            program.killed();
        }
        c.run();
        EXPECT_FALSE(QFileInfo::exists(c.file + "-wal"));
        EXPECT_FALSE(QFileInfo::exists(c.file + "-shm"));
        db::DatabasePtr d = open(c.file);
        EXPECT_FALSE(d->tableExists("held"));   // head office's copy in its place
        EXPECT_EQ(count(d, "strclient", "clt_cod = '000001'"), 1);
        EXPECT_EQ(d->scalar("pragma integrity_check").toString().toStdString(), "ok");
    }
}

// A whole cycle between Ferlin's data folder and head office's, with a quote
// made at head office meanwhile under the number he also used.
TEST_F(Representatives, QuoteCycleBetweenRepresentativeAndHeadOffice) {
    document(rep("devis.mdb"), "110001", "ENT", 2, {{"fac_cde", "000007"}});
    document(rep("devis.mdb"), "110002", "ENT", 2, {{"fac_cde", "000007"}});
    add(rep("zendaro.mdb"), "strclient", {{"clt_cod", "010001"}, {"clt_nom", "CLIENT DE FERLIN"}});
    // COMM on his workstation.
    copyWholeFiles(representativeDataCopies(repDir(), ferlin()));
    // Meanwhile head office makes its own quote 110002.
    document(server("devis.mdb"), "110002", "ENT", 1, {{"fac_cde", "000003"}, {"fac_nom", "DU SIEGE"}});
    // FERLIN at head office (the exchange folder is the same on this machine).
    const QString folder = os::nativePath(ferlin().exchangeFolder);
    {
        db::DatabasePtr d = openIntegration(folder, dataDir(), "zendaro.mdb");
        createCustomers(*d, customersToCreate(*d));
    }
    const QuoteIntegration done = integrateQuotes(folder, dataDir());
    EXPECT_EQ(done.added, QStringList({"110001"}));
    EXPECT_EQ(done.clashes, QStringList({"110002"}));
    EXPECT_EQ(text(server("devis.mdb"), "select fac_nom from strfacent where fac_no = '110002'"), "DU SIEGE");
    // EXPORT at head office, then OLMER on his workstation.
    prepareRepresentativeCopies(dataDir());
    EXPECT_EQ(quotesMadeSinceLastSend(repDir(), ferlin()), 0);   // both were sent
    importHeadOfficeCopies(repDir(), ferlin());
    EXPECT_EQ(headers(rep("devis.mdb")), "110001:ENT 110002:ENT");
    EXPECT_EQ(text(rep("devis.mdb"), "select fac_nom from strfacent where fac_no = '110002'"), "DU SIEGE");
    EXPECT_EQ(text(rep("zendaro.mdb"), "select clt_nom from strclient where clt_cod = '010001'"), "CLIENT DE FERLIN");
    // His clashing quote is still in the exchange folder, reported, not lost.
    EXPECT_EQ(headers(open(folder + "/devis.mdb")), "110002:ENT");
    EXPECT_EQ(headers(open(repDir() + "anc_devis.mdb")), "110001:ENT 110002:ENT");
}

} // namespace
