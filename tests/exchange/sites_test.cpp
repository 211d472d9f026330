// The multi-depot edition's sites: the site folder, the month-end extraction
// and integration through extract.mdb, the pushes to a site, and the site
// exchange screen; two sites on three data folders.
#include "exchange_testdata.h"

#include "exchange/VK_extract.h"
#include "exchange/VK_extractstk.h"
#include "exchange/sites.h"
#include "platform/db/fulldisk.h"
#include "platform/ui/forms.h"
#include "support/journals.h"
#include "support/read_only.h"
#include "support/wal_holder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <tuple>

using namespace exchange::sites;

namespace {

class Sites : public exchange_test::ExchangeFixture {
protected:
    void SetUp() override {
        ExchangeFixture::SetUp();
        // Site "45" is the second folder of the fixture; site "72" a third one.
        site72_ = appDir() + "/site72/";
        QDir().mkpath(site72_);
        for (const QString& f : QDir(repDir()).entryList(QDir::Files)) QFile::copy(repDir() + f, site72_ + f);
    }
    void TearDown() override {
        setStepHookForTests({});
        ui::forms::unloadAll();
        processEvents();
        ExchangeFixture::TearDown();
    }
    QString site45() const { return repDir(); }
    QString site72() const { return site72_; }
    db::DatabasePtr at(const QString& folder, const QString& file) { return open(folder + file); }
    db::DatabasePtr hq(const QString& file) { return server(file); }

    // A document with its lines of `qty` of article A1/000 from depot "DEP045".
    static void doc(const db::DatabasePtr& d, const QString& no, const QVariant& cpt, int lines, double qty = 1,
                    const QVariantMap& more = {}) {
        QVariantMap h{{"fac_no", no}, {"fac_lg", "ENT"}, {"fac_cde", "000001"}, {"fac_fdat", "15/03/2008"},
                      {"fac_datf", "20080315"}, {"fac_cpt", cpt}};
        if (d->path().endsWith("bontrs.mdb")) {   // a transfer note names its two depots
            h["fac_depd"] = "DEP045";
            h["fac_depa"] = "DEP049";
        }
        for (auto it = more.begin(); it != more.end(); ++it) h[it.key()] = it.value();
        add(d, "strfacent", h);
        for (int i = 0; i < lines; ++i)
            add(d, "strfaclig", {{"fac_no", no}, {"fac_lg", QString("%1").arg(i, 3, 10, QChar('0'))}, {"fac_art", "A1"},
                                  {"fac_cok", "000"}, {"fac_qtel", qty}, {"fac_dep", "DEP045"}, {"fac_depd", "DEP045"},
                                  {"fac_depa", "DEP049"}, {"fac_memo", i == 1 ? QVariant() : QVariant("m")}});
    }
    static QString marks(const db::DatabasePtr& d, const QString& table) {
        return text(d, "select group_concat(x, ' ') from (select fac_no || '=' || coalesce(fac_cpt, 'null') as x from " +
                           table + " where fac_lg = 'ENT' order by fac_no)");
    }
    // "inventory/entries/exits/stock" of a depot row.
    static QString depot(const db::DatabasePtr& d, const QString& ref, const QString& dep, const QString& col = "000") {
        return text(d, "select printf('%g/%g/%g/%g', dep_inv, dep_ent, dep_sor, dep_stk) from strdepot "
                       "where dep_ref = ? and dep_col = ? and dep_dep = ?",
                    {ref, col, dep});
    }
    static QString number(const db::DatabasePtr& d, const QString& sql, const QVariantList& params = {}) {
        return text(d, "select printf('%g', (" + sql + "))", params);
    }
    // A month end on a site's folder: extraction then integration.
    void monthEnd(const QString& site) {
        extractCustomers(site);
        for (DocumentKind k : {DocumentKind::TransferNotes, DocumentKind::DeliveryNotes, DocumentKind::Invoices})
            extractDocuments(site, k);
        extractProspects(site);
        integrate(site);
    }
    void integrate(const QString& site) {
        integrateCustomers(dataDir(), site);
        integrateProspects(dataDir(), site);
        integrateSiteArticles(dataDir(), site);
        for (DocumentKind k : {DocumentKind::TransferNotes, DocumentKind::DeliveryNotes, DocumentKind::Invoices})
            integrateDocuments(dataDir(), site, k);
        refreshSite(dataDir(), site);
    }

    // The month end through its screen: the answer to the regeneration
    // question, the prompts shown.
    QStringList screenMonthEnd(const QString& site, int regenerate) {
        gl_mode = "0";
        gl_typ_doc = site == site45() ? "45" : "72";
        writeAppFile(pathFileName(gl_typ_doc), site);
        VK_extract& f = ui::forms::show<VK_extract>();
        clearMessages();
        answer({regenerate});
        f.cmdextract->click();
        processEvents();
        QStringList prompts;
        for (const ui::ShownMessage& m : messages()) prompts << m.prompt;
        ui::forms::unloadAll();
        processEvents();
        return prompts;
    }
    // A site with a customer known at head office, a prospect, an article
    // head office lacks, an invoice and a transfer note.
    void siteWithSomething(const QString& site) {
        add(hq("zendaro.mdb"), "strclient", {{"clt_cod", "000001"}, {"clt_nom", "CLIENT"}, {"clt_vil", "LYON"}});
        add(at(site, "zendaro.mdb"), "strclient", {{"clt_cod", "000001"}, {"clt_nom", "CLIENT"}, {"clt_vil", "PARIS"}});
        add(at(site, "zendaro.mdb"), "strprospect", {{"clt_cod", "P00001"}, {"clt_nom", "PROSPECT"}, {"clt_vil", "NANTES"}});
        add(at(site, "zendaro.mdb"), "strarticle", {{"ref_art", "S1"}, {"col_art", "000"}, {"lib_art", "ARTICLE DU SITE"}});
        doc(at(site, "vente.mdb"), "450001", "N", 2, 3);
        doc(at(site, "bontrs.mdb"), "450002", "N", 2, 1);
    }
    // What head office holds of it (as text gtest shows).
    std::string headOffice() {
        return QStringList{text(hq("zendaro.mdb"), "select group_concat(clt_cod || ':' || coalesce(clt_vil, ''), ' ') from "
                                                   "strclient"),
                           QString::number(count(hq("zendaro.mdb"), "strprospect", "clt_cod = 'P00001'")),
                           QString::number(count(hq("zendaro.mdb"), "strarticle", "ref_art = 'S1'")),
                           marks(hq("vente.mdb"), "strfacent"), QString::number(count(hq("vente.mdb"), "strfaclig")),
                           marks(hq("bontrs.mdb"), "strfacent"), depot(hq("zendaro.mdb"), "A1", "DEP045")}
            .join(" | ")
            .toStdString();
    }
    // A value of the exchange file changed in its bytes, behind the engine's
    // back (its check of the file's structure still passes).
    void changeBytes(const QString& file, const QByteArray& from, const QByteArray& to) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const qsizetype at = bytes.indexOf(from);
        ASSERT_GE(at, 0) << from.constData();
        bytes.replace(at, from.size(), to);
        f.seek(0);
        f.write(bytes);
    }

private:
    QString site72_;
};

TEST_F(Sites, SiteFolderFromItsPathFile) {
    EXPECT_EQ(pathFileName("72"), "CHEMIN72.ZC");
    EXPECT_FALSE(readSiteFolder(appDir(), "45", dataDir()).usable());
    EXPECT_EQ(readSiteFolder(appDir(), "45", dataDir()).error,
              "Le fichier CHEMIN45.ZC est introuvable : le dossier du site 45 n'est pas connu.");
    struct Case {
        QString line, error;
    };
    const Case cases[] = {
        {"", "Le fichier CHEMIN45.ZC ne nomme aucun dossier pour le site 45."},
        {"   ", "Le fichier CHEMIN45.ZC ne nomme aucun dossier pour le site 45."},
        {appDir() + "/absent\\", "Le dossier du site 45 (" + appDir() + "/absent\\) est inaccessible."},
        {dataDir(), "Le dossier du site 45 (" + dataDir() + ") est le dossier de données du siège : aucun échange n'est possible."},
        {appDir(), "Le dossier du site 45 (" + appDir() + ") ne contient pas zendaro.mdb."},
        {"  " + site45() + "  ", ""},
    };
    for (const Case& c : cases) {
        writeAppFile("CHEMIN45.ZC", c.line);
        const SiteFolder f = readSiteFolder(appDir(), "45", dataDir());
        EXPECT_EQ(f.error, c.error) << c.line.toStdString();
        EXPECT_EQ(f.usable(), c.error.isEmpty());
    }
    EXPECT_EQ(readSiteFolder(appDir(), "45", dataDir()).folder, site45());
    QFile::remove(site45() + "extract.mdb");
    EXPECT_EQ(readSiteFolder(appDir(), "45", dataDir()).error,
              "Le dossier du site 45 (" + site45() + ") ne contient pas extract.mdb.");
}

TEST_F(Sites, CustomersCrossTheirDeliveryFieldsAndKeepHeadOfficeFields) {
    auto site = at(site45(), "zendaro.mdb");
    add(site, "strclient", {{"clt_cod", "O'BRIEN"}, {"clt_nom", "SITE"}, {"clt_bl", "1"}, {"clt_rbl", "2"}});
    add(site, "strclient", {{"clt_cod", "000200"}, {"clt_nom", "NOUVEAU"}, {"clt_bl", "3"}, {"clt_rbl", QVariant()}});
    add(site, "strprospect", {{"clt_cod", "P1"}, {"clt_nom", "PROSPECT"}});
    auto head = hq("zendaro.mdb");
    add(head, "strclient", {{"clt_cod", "O'BRIEN"}, {"clt_nom", "ANCIEN"}, {"clt_chemin", "c:\\x"}, {"clt_adl4", "L4"},
                            {"clt_comm", "C"}, {"clt_ffac", "F"}});
    add(head, "strclient", {{"clt_cod", "O"}, {"clt_nom", "AUTRE"}});
    const int prospects = count(head, "strprospect");
    EXPECT_EQ(extractCustomers(site45()), 2);
    EXPECT_EQ(extractProspects(site45()), 1);
    auto x = at(site45(), "extract.mdb");
    EXPECT_EQ(text(x, "select clt_bl || '/' || clt_rbl from strclient where clt_cod = ?", {"O'BRIEN"}), "2/1");
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(integrateCustomers(dataDir(), site45()), 2);
        EXPECT_EQ(integrateProspects(dataDir(), site45()), prospects + 1);
    }
    EXPECT_EQ(text(head, "select clt_nom || clt_bl || clt_rbl || clt_chemin || clt_adl4 || clt_comm || clt_ffac from strclient "
                         "where clt_cod = ?",
                   {"O'BRIEN"}),
              "SITE12c:\\xL4CF");
    EXPECT_EQ(text(head, "select clt_nom || clt_bl || coalesce(clt_rbl, 'null') from strclient where clt_cod = '000200'"),
              "NOUVEAU3null");
    EXPECT_EQ(text(head, "select clt_nom from strclient where clt_cod = 'O'"), "AUTRE");
    EXPECT_EQ(count(head, "strclient", "clt_cod = '000200'"), 1);
}

TEST_F(Sites, ExtractionTakesAndMarksTheDocumentsNotYetSent) {
    auto notes = at(site45(), "bonliv.mdb");
    const QVariant cpts[] = {"N", "R", "T", "F", "V", "", QVariant()};
    for (int i = 0; i < 7; ++i) doc(notes, QString("45010%1").arg(i), cpts[i], 2);
    doc(notes, "000000", "N", 1);
    doc(notes, "450200", "N", 0, 1, {{"fac_lg", "XXX"}});
    doc(notes, "450300", "N", 0, 1, {{"fac_blint", "BL 77"}});
    EXPECT_EQ(extractDocuments(site45(), DocumentKind::DeliveryNotes), 5);
    auto x = at(site45(), "extract.mdb");
    EXPECT_EQ(marks(x, "strblent"), "450100=N 450101=R 450104=V 450105= 450300=N");
    // The site's documents stay pending until head office has them.
    const QString before = "000000=N 450100=N 450101=R 450102=T 450103=F 450104=V 450105= 450106=null 450300=N";
    EXPECT_EQ(marks(notes, "strfacent"), before);
    EXPECT_EQ(text(x, "select group_concat(fac_no || ':' || fac_lg || ':' || quote(fac_memo), ' ') from strbllig where fac_no = '450100'"),
              "450100:000:'m' 450100:001:' '");
    EXPECT_EQ(count(x, "strbllig"), 8);
    EXPECT_EQ(count(x, "strfacent"), 0);   // the invoices' tables are not the notes'

    // Integration: marks, head-office values, fac_blint; a second run takes nothing twice.
    for (int run = 0; run < 2; ++run) {
        const DocumentIntegration r = integrateDocuments(dataDir(), site45(), DocumentKind::DeliveryNotes);
        EXPECT_EQ(r.selected, run == 0 ? 5 : 2);   // "V" and "" are never marked
        EXPECT_EQ(r.added, run == 0 ? 5 : 0);
        EXPECT_TRUE(r.clashes.isEmpty());
    }
    EXPECT_EQ(marks(x, "strblent"), "450100=T 450101=F 450104=V 450105= 450300=T");
    EXPECT_EQ(marks(notes, "strfacent"),
              "000000=N 450100=T 450101=F 450102=T 450103=F 450104=V 450105= 450106=null 450300=T");
    auto head = hq("bonliv.mdb");
    EXPECT_EQ(marks(head, "strfacent"), "450100=N 450101=R 450104=V 450105= 450300=N");
    EXPECT_EQ(text(head, "select fac_blint from strfacent where fac_no = '450100'"), "03450100 du 15/03/2008");
    EXPECT_EQ(text(head, "select fac_blint from strfacent where fac_no = '450300'"), "BL 77");
    EXPECT_EQ(count(head, "strfaclig"), 8);
    // One exit per line but "000", posted once.
    EXPECT_EQ(depot(hq("zendaro.mdb"), "A1", "DEP045"), "0/0/4/-4");

    // A new extraction keeps nothing integrated and sends nothing again.
    EXPECT_EQ(extractDocuments(site45(), DocumentKind::DeliveryNotes), 2);
    EXPECT_EQ(marks(x, "strblent"), "450104=V 450105=");
}

TEST_F(Sites, RegeneratingKeepsDocumentsNotYetIntegratedAndANumberClashStays) {
    auto inv = at(site45(), "vente.mdb");
    doc(inv, "450001", "N", 2);
    EXPECT_EQ(extractDocuments(site45(), DocumentKind::Invoices), 1);
    // Not integrated yet; the user asks for a new extraction: 450001, still
    // pending at the site, goes again (once), with 450002.
    doc(inv, "450002", "N", 2);
    EXPECT_EQ(extractDocuments(site45(), DocumentKind::Invoices), 2);
    auto x = at(site45(), "extract.mdb");
    EXPECT_EQ(marks(x, "strfacent"), "450001=N 450002=N");
    EXPECT_EQ(count(x, "strfaclig"), 4);
    // Head office holds another document under 450002.
    doc(hq("vente.mdb"), "450002", "N", 1, 1, {{"fac_cde", "000999"}});
    const DocumentIntegration r = integrateDocuments(dataDir(), site45(), DocumentKind::Invoices);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.clashes, QStringList{"450002"});
    EXPECT_EQ(r.clashDetails, QStringList{"N° 450002 : site client 000001 du 15/03/2008, total 0,00 ; "
                                          "siège client 000999 du 15/03/2008, total 0,00"});
    EXPECT_EQ(marks(x, "strfacent"), "450001=T 450002=N");
    EXPECT_EQ(marks(inv, "strfacent"), "450001=T 450002=N");   // the clash stays to be sent again
    EXPECT_EQ(text(hq("vente.mdb"), "select fac_cde from strfacent where fac_no = '450002'"), "000999");
    EXPECT_EQ(count(hq("vente.mdb"), "strfaclig", "fac_no = '450002'"), 1);
}

TEST_F(Sites, AHeadOfficeDocumentOfTheSameNumberCustomerAndDateIsNoProofOfReceipt) {
    // Head office holds 450010 for the same customer and date, but with other
    // lines; 450011 it holds exactly as the site sent it (an earlier run).
    auto inv = at(site45(), "vente.mdb");
    doc(inv, "450010", "N", 2, 3, {{"fac_ttc", 36}});
    doc(inv, "450011", "N", 2, 1, {{"fac_ttc", 12}});
    EXPECT_EQ(extractDocuments(site45(), DocumentKind::Invoices), 2);
    auto head = hq("vente.mdb");
    doc(head, "450010", "N", 2, 1, {{"fac_ttc", 12}});
    doc(head, "450011", "N", 2, 1, {{"fac_ttc", 12}});
    const DocumentIntegration r = integrateDocuments(dataDir(), site45(), DocumentKind::Invoices);
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(r.clashes, QStringList{"450010"});
    EXPECT_EQ(r.clashDetails, QStringList{"N° 450010 : site client 000001 du 15/03/2008, total 36,00 ; "
                                          "siège client 000001 du 15/03/2008, total 12,00"});
    // The clash is neither marked nor lost: pending at the site, sent again.
    EXPECT_EQ(marks(inv, "strfacent"), "450010=N 450011=T");
    EXPECT_EQ(marks(at(site45(), "extract.mdb"), "strfacent"), "450010=N 450011=T");
    EXPECT_EQ(extractDocuments(site45(), DocumentKind::Invoices), 1);
    EXPECT_EQ(depot(hq("zendaro.mdb"), "A1", "DEP045"), "");   // nothing posted for either
    // A line that differs only in its quantity is a clash too: head office's
    // 450010 now has the site's customer, date, totals and lines, but for
    // the quantity of line 001. It is listed and stays pending.
    head->execute("update strfaclig set fac_qtel = 3 where fac_no = '450010'");
    head->execute("update strfaclig set fac_qtel = 4 where fac_no = '450010' and fac_lg = '001'");
    head->execute("update strfacent set fac_ttc = 36 where fac_no = '450010'");
    const DocumentIntegration quantity = integrateDocuments(dataDir(), site45(), DocumentKind::Invoices);
    EXPECT_EQ(quantity.clashes, QStringList{"450010"});
    EXPECT_EQ(quantity.added, 0);
    EXPECT_EQ(marks(inv, "strfacent"), "450010=N 450011=T");
    EXPECT_EQ(marks(at(site45(), "extract.mdb"), "strfacent"), "450010=N");
    EXPECT_EQ(number(head, "select sum(fac_qtel) from strfaclig where fac_no = '450010'"), "7");
    EXPECT_EQ(depot(hq("zendaro.mdb"), "A1", "DEP045"), "");
    // The same in every respect: head office has it, the site's copy is marked.
    head->execute("update strfaclig set fac_qtel = 3 where fac_no = '450010'");
    EXPECT_TRUE(integrateDocuments(dataDir(), site45(), DocumentKind::Invoices).clashes.isEmpty());
    EXPECT_EQ(marks(inv, "strfacent"), "450010=T 450011=T");
}

TEST_F(Sites, ALostOrDamagedExchangeFileStrandsNoDocument) {
    auto inv = at(site45(), "vente.mdb");
    doc(inv, "450030", "N", 2);
    EXPECT_EQ(extractDocuments(site45(), DocumentKind::Invoices), 1);
    // The exchange file damaged on its way: refused whole, naming it.
    const QString extract = site45() + "extract.mdb";
    {
        QFile f(extract);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(100);
        f.write(QByteArray(2000, '\x5a'));
    }
    try {
        integrateDocuments(dataDir(), site45(), DocumentKind::Invoices);
        FAIL() << "a damaged exchange file was read";
    } catch (const db::RuntimeError& e) {
        EXPECT_TRUE(e.description().startsWith("Le fichier " + QDir::toNativeSeparators(extract))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("rien n'a été intégré")) << e.description().toStdString();
    }
    EXPECT_EQ(count(hq("vente.mdb"), "strfacent"), 0);
    EXPECT_EQ(marks(inv, "strfacent"), "450030=N");
    // A new exchange file: the document goes again, and is taken once.
    QFile::remove(extract);
    QFile::copy(dataDir() + "extract.mdb", extract);
    EXPECT_EQ(extractDocuments(site45(), DocumentKind::Invoices), 1);
    EXPECT_EQ(integrateDocuments(dataDir(), site45(), DocumentKind::Invoices).added, 1);
    EXPECT_EQ(marks(inv, "strfacent"), "450030=T");
}

TEST_F(Sites, AnExchangeFileWithoutItsLineTableIsRefusedBeforeAnyStep) {
    doc(at(site45(), "vente.mdb"), "450040", "N", 2);
    add(at(site45(), "zendaro.mdb"), "strclient", {{"clt_cod", "45C"}, {"clt_nom", "CLIENT 45"}});
    extractCustomers(site45());
    extractDocuments(site45(), DocumentKind::Invoices);
    at(site45(), "extract.mdb")->execute("drop table strfaclig");
    try {
        integrateDocuments(dataDir(), site45(), DocumentKind::Invoices);
        FAIL() << "an incomplete exchange file was read";
    } catch (const db::RuntimeError& e) {
        EXPECT_EQ(e.number(), db::errTableNotFound);
        EXPECT_TRUE(e.description().contains("est incomplet : la table strfaclig y manque")) << e.description().toStdString();
    }
    EXPECT_EQ(count(hq("vente.mdb"), "strfacent"), 0);
    EXPECT_EQ(marks(at(site45(), "vente.mdb"), "strfacent"), "450040=N");
}

// A value changed inside a row of the exchange file after the extraction
// (a byte of the file itself, which the engine's check does not see, or a
// quantity) refuses the file whole, naming it and the document; a file made
// before the sums existed is read as before.
TEST_F(Sites, AChangedRowOfTheExchangeFileIsRefusedWhole) {
    const QString extract = site45() + "/extract.mdb";
    const QString saved = site45() + "/extract.orig";
    auto inv = at(site45(), "vente.mdb");
    doc(inv, "450050", "N", 2, 3);
    doc(inv, "450051", "N", 1, 2, {{"fac_nom", "QUINCAILLERIE MARTIN"}});
    extractDocuments(site45(), DocumentKind::Invoices);
    ASSERT_TRUE(QFile::copy(extract, saved));
    const struct {
        const char* what;
        std::function<void()> change;
        bool refused;
    } cases[] = {
        {"a byte of the file", [&] {
             QFile f(extract);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             QByteArray bytes = f.readAll();
             const qsizetype at = bytes.indexOf("QUINCAILLERIE MARTIN");
             ASSERT_GE(at, 0);
             bytes[at + 5] = 'X';   // QUINCXILLERIE
             f.seek(0);
             f.write(bytes);
         }, true},
        {"a quantity", [&] { at(site45(), "extract.mdb")->execute("update strfaclig set fac_qtel = 30 where fac_no = '450050'"); }, true},
        {"a line added", [&] { at(site45(), "extract.mdb")->execute(
             "insert into strfaclig (fac_no, fac_lg, fac_art, fac_qtel) values ('450051', '009', 'A1', 5)"); }, true},
        // Its sums gone, the file still marked as carrying them.
        {"the sums lost", [&] { at(site45(), "extract.mdb")->execute("drop table strcontrole"); }, true},
        // A file written before the sums existed: neither sums nor mark.
        {"a file without sums", [&] {
             auto x = at(site45(), "extract.mdb");
             x->execute("drop table strcontrole");
             x->execute("pragma user_version = 0");
         }, false},
    };
    for (const auto& c : cases) {
        QFile::remove(extract);
        ASSERT_TRUE(QFile::copy(saved, extract));
        c.change();
        const QString before = marks(inv, "strfacent");
        if (c.refused) {
            try {
                integrateDocuments(dataDir(), site45(), DocumentKind::Invoices);
                FAIL() << c.what;
            } catch (const db::RuntimeError& e) {
                EXPECT_TRUE(e.description().startsWith("Le fichier ") &&
                            (e.description().contains("extract.mdb est endommagé : le document N° 45005") ||
                             e.description().contains("extract.mdb est endommagé : ses sommes de contrôle y manquent")))
                    << c.what << e.description().toStdString();
            }
            EXPECT_EQ(count(hq("vente.mdb"), "strfacent"), 0) << c.what;
            EXPECT_EQ(marks(inv, "strfacent"), before) << c.what;
        } else {
            EXPECT_EQ(integrateDocuments(dataDir(), site45(), DocumentKind::Invoices).added, 2) << c.what;
        }
    }
    // Unchanged, it goes; run again over the same file (its marks now changed)
    // it is still read, and nothing is taken twice.
    hq("vente.mdb")->execute("delete from strfacent");
    hq("vente.mdb")->execute("delete from strfaclig");
    inv->execute("update strfacent set fac_cpt = 'N'");
    QFile::remove(extract);
    ASSERT_TRUE(QFile::copy(saved, extract));
    EXPECT_EQ(integrateDocuments(dataDir(), site45(), DocumentKind::Invoices).added, 2);
    EXPECT_EQ(integrateDocuments(dataDir(), site45(), DocumentKind::Invoices).added, 0);
    EXPECT_EQ(count(hq("vente.mdb"), "strfaclig"), 3);
}

// A row of the exchange file changed after the extraction, whatever it is
// (customer, prospect, site article, document), refuses the whole month end:
// the message names the file and the row, and head office, the exchange file
// and the site stay as they were; once a good file comes, every row goes once.
TEST_F(Sites, AChangedRowOfAnyKindRefusesTheWholeMonthEnd) {
    siteWithSomething(site45());
    const QString extract = site45() + "extract.mdb";
    const QString saved = site45() + "extract.good";
    extractCustomers(site45());
    extractSiteArticles(dataDir(), site45());
    for (DocumentKind k : {DocumentKind::TransferNotes, DocumentKind::DeliveryNotes, DocumentKind::Invoices})
        extractDocuments(site45(), k);
    extractProspects(site45());
    ASSERT_TRUE(QFile::copy(extract, saved));
    const std::string before = headOffice();
    const struct {
        const char* what;
        std::function<void()> change;
        const char* row;
    } cases[] = {
        // The customer's town, in the file's bytes: PARIS becomes QARIS.
        {"a customer's byte", [&] { changeBytes(extract, "PARIS", "QARIS"); }, "le client 000001"},
        {"a prospect", [&] { at(site45(), "extract.mdb")->execute("update strprospect set clt_vil = 'QARIS'"); }, "le prospect P00001"},
        {"a customer added", [&] { add(at(site45(), "extract.mdb"), "strclient", {{"clt_cod", "000009"}}); }, "le client 000009"},
        {"a site article", [&] { at(site45(), "extract.mdb")->execute("update strarticle set stk1_art = 99"); },
         "l'article S1 (couleur 000)"},
        {"an invoice line's quantity", [&] { at(site45(), "extract.mdb")->execute("update strfaclig set fac_qtel = 30 where fac_lg = '001'"); },
         "le document N° 450001"},
        {"the sums of the documents", [&] { at(site45(), "extract.mdb")->execute(
             "update strcontrole set ctl_somme = 'x' where ctl_tab = 'strbtrent'"); }, "le document N° 450002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(extract);
        ASSERT_TRUE(QFile::copy(saved, extract));
        c.change();
        try {
            integrateMonthEnd(dataDir(), site45());
            ADD_FAILURE() << "a changed file was integrated";
        } catch (const db::PlainError& e) {
            EXPECT_EQ(e.description(), "Le fichier " + QDir::toNativeSeparators(extract) + " est endommagé : " +
                                           QString::fromUtf8(c.row) +
                                           " ne correspond plus à ce que l'extraction a écrit : rien n'a été intégré ni modifié. Relancez "
                                           "la fin de mois en répondant Oui à « Voulez-vous regénérer le fichier d'extraction "
                                           "? » : ce qui est encore en attente au site sera extrait de nouveau.");
        }
        EXPECT_EQ(headOffice(), before);
        EXPECT_EQ(marks(at(site45(), "vente.mdb"), "strfacent"), "450001=N");
        EXPECT_EQ(marks(at(site45(), "extract.mdb"), "strfacent"), "450001=N");
    }
    // The good file: everything once, and a second run takes nothing again.
    QFile::remove(extract);
    ASSERT_TRUE(QFile::copy(saved, extract));
    for (int run = 0; run < 2; ++run) {
        const ExchangeIntegration r = integrateMonthEnd(dataDir(), site45());
        EXPECT_EQ(r.customers, 1);
        EXPECT_EQ(r.createdArticles, run == 0 ? QStringList{"S1"} : QStringList{});
        EXPECT_EQ(r.invoices.added, run == 0 ? 1 : 0);
        EXPECT_EQ(r.transfers.added, run == 0 ? 1 : 0);
    }
    EXPECT_EQ(headOffice(), "000001:PARIS | 1 | 1 | 450001=N | 2 | 450002=N | 0/0/4/-4");
    EXPECT_EQ(marks(at(site45(), "vente.mdb"), "strfacent"), "450001=T");
}

// The month end is one transaction: a failure in its last step leaves the
// customers, prospects, site articles and transfer notes it had taken untaken.
TEST_F(Sites, TheMonthEndsIntegrationIsOneTransaction) {
    siteWithSomething(site45());
    extractCustomers(site45());
    extractSiteArticles(dataDir(), site45());
    for (DocumentKind k : {DocumentKind::TransferNotes, DocumentKind::DeliveryNotes, DocumentKind::Invoices})
        extractDocuments(site45(), k);
    extractProspects(site45());
    const std::string before = headOffice();
    std::vector<QString> told;
    setStepHookForTests([](const QString& s) {
        if (s == "integrate:strfacent") throw db::RuntimeError(db::errLocked, "Verrouillé.");
    });
    EXPECT_THROW(integrateMonthEnd(dataDir(), site45(), [&](ExchangeStep, bool done, int n) {
                     if (done) told.push_back(QString::number(n));
                 }),
                 db::RuntimeError);
    setStepHookForTests({});
    EXPECT_EQ(told.size(), 5u);   // customers, prospects, articles, transfer and delivery notes were done...
    EXPECT_EQ(headOffice(), before);   // ...and rolled back with the rest
    EXPECT_EQ(marks(at(site45(), "bontrs.mdb"), "strfacent"), "450002=N");
    EXPECT_EQ(marks(at(site45(), "extract.mdb"), "strbtrent"), "450002=N");
    integrateMonthEnd(dataDir(), site45());
    integrateMonthEnd(dataDir(), site45());
    EXPECT_EQ(headOffice(), "000001:PARIS | 1 | 1 | 450001=N | 2 | 450002=N | 0/0/4/-4");
}

// Through the screen: answered No on a file damaged in a customer row, the
// refusal is one plain sentence and nothing goes; answered Yes, the file is
// extracted again and every row goes once. A truncated file is refused on
// the integration road and made anew on the regeneration road.
TEST_F(Sites, ScreenRefusesADamagedFileAndRegeneratesOnYes) {
    siteWithSomething(site45());
    const QString extract = site45() + "extract.mdb";
    const auto plain = [](const QStringList& prompts) {
        for (const QString& p : prompts)
            if (p.contains("Numéro d'erreur") || p.contains("Afficher la liste") || p.contains("L'erreur suivante") ||
                p.contains("database") || p.contains("malformed"))
                return p;
        return QString();
    };
    // Extracted, then a customer's byte changed: answered No, refused.
    extractCustomers(site45());
    extractSiteArticles(dataDir(), site45());
    for (DocumentKind k : {DocumentKind::TransferNotes, DocumentKind::DeliveryNotes, DocumentKind::Invoices})
        extractDocuments(site45(), k);
    extractProspects(site45());
    changeBytes(extract, "PARIS", "QARIS");
    QStringList prompts = screenMonthEnd(site45(), ui::vbNo);
    EXPECT_EQ(plain(prompts), "");
    ASSERT_FALSE(prompts.isEmpty());
    EXPECT_EQ(prompts.back(), "Le fichier " + QDir::toNativeSeparators(extract) +
                                  " est endommagé : le client 000001 ne correspond plus à ce que l'extraction a écrit : rien n'a été "
                                  "intégré ni modifié. Relancez la fin de mois en répondant Oui à « Voulez-vous regénérer le "
                                  "fichier d'extraction ? » : ce qui est encore en attente au site sera extrait de nouveau.");
    const std::string before = "000001:LYON | 0 | 0 |  | 0 |  | ";
    EXPECT_EQ(headOffice(), before);
    // Answered Yes: extracted again, every row once.
    EXPECT_EQ(screenMonthEnd(site45(), ui::vbYes).back(), "Traitement terminé, site 45");
    const std::string taken = "000001:PARIS | 1 | 1 | 450001=N | 2 | 450002=N | 0/0/4/-4";
    EXPECT_EQ(headOffice(), taken);
    // A new invoice at the site, the exchange file truncated: answered No it is refused, answered Yes made anew.
    {
        QFile f(extract);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(f.size() / 2);
    }
    doc(at(site45(), "vente.mdb"), "450003", "N", 2, 1);
    prompts = screenMonthEnd(site45(), ui::vbNo);
    EXPECT_EQ(plain(prompts), "");
    EXPECT_TRUE(prompts.back().startsWith("Le fichier " + QDir::toNativeSeparators(extract) + " est endommagé : rien n'a été "
                                          "intégré ni modifié. Relancez la fin de mois en répondant Oui"))
        << prompts.back().toStdString();
    EXPECT_EQ(headOffice(), taken);
    prompts = screenMonthEnd(site45(), ui::vbYes);
    EXPECT_EQ(plain(prompts), "");
    EXPECT_TRUE(prompts.contains("Le fichier " + QDir::toNativeSeparators(extract) +
                                 " est endommagé : il a été remplacé par un fichier neuf, que l'extraction va remplir. Rien "
                                 "n'est perdu : ce qu'il contenait est toujours en attente au site."))
        << prompts.join("\n").toStdString();
    EXPECT_EQ(prompts.back(), "Traitement terminé, site 45");
    const std::string all = "000001:PARIS | 1 | 1 | 450001=N 450003=N | 4 | 450002=N | 0/0/5/-5";
    EXPECT_EQ(headOffice(), all);
    // Once more: nothing twice.
    EXPECT_EQ(screenMonthEnd(site45(), ui::vbYes).back(), "Traitement terminé, site 45");
    EXPECT_EQ(headOffice(), all);
    EXPECT_EQ(marks(at(site45(), "vente.mdb"), "strfacent"), "450001=T 450003=T");
}

// A damaged exchange file another program holds in WAL mode is not made
// anew under it: part of its rows live in its -wal, which would be read
// into the fresh file and taken from that program. Once no one holds it,
// its -wal and -shm go with it and its journal.
TEST_F(Sites, ADamagedExchangeFileAnotherProgramHoldsIsNotRenewedUnderIt) {
    siteWithSomething(site45());
    extractCustomers(site45());
    const QString extract = os::nativePath(site45() + "extract.mdb");
    // Looked at without opening them: a descriptor of the file closed in
    // this process would drop the locks its program holds on it.
    const auto stamp = [](const QString& file) {
        struct stat st = {};
        if (::stat(QFile::encodeName(file).constData(), &st) != 0) return std::string("<absent>");
        return std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec);
    };
    // The file writable here, or one this workstation may only read (its
    // folder writable): the lock asked for otherwise.
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only here" : "writable here");
        {
            // the page of its customers damaged
            db::DatabasePtr d = db::Database::open(extract);
            const qint64 page = d->scalar("PRAGMA page_size").toLongLong();
            const qint64 root = d->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'strclient'").toLongLong();
            d.reset();
            QFile f(extract);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek((root - 1) * page));
            f.write(QByteArray(int(page), 'Z'));
        }
        std::optional<test_support::WalHolder> program(std::in_place, extract);
        ASSERT_TRUE(program->ready());
        const std::string before = stamp(extract), wal = stamp(extract + "-wal");
        std::optional<test_support::ReadOnlyFile> mayOnlyRead;
        if (readOnly) {
            mayOnlyRead.emplace(extract);
            ASSERT_TRUE(mayOnlyRead->inEffect());
        }
        try {
            renewDamagedExchange(site45());
            ADD_FAILURE() << "renewed under the program that holds it";
        } catch (const db::RuntimeError& e) {
            EXPECT_EQ(e.number(), db::errLocked);
            EXPECT_EQ(e.description(), "Le fichier " + extract + " est endommagé, mais il est ouvert dans un autre programme ou "
                                       "sur un autre poste : il n'a pas été remplacé par un fichier neuf et reste tel qu'il "
                                       "était ; rien n'a été extrait ni intégré. Fermez ce programme ou le programme sur les "
                                       "autres postes, puis relancez le traitement.");
        }
        EXPECT_EQ(stamp(extract), before);
        EXPECT_EQ(stamp(extract + "-wal"), wal);
        EXPECT_FALSE(QFileInfo::exists(extract + ".neuf"));
        EXPECT_EQ(program->heldRows(), 200);
        // Gone without closing it: its -wal and -shm stay, no one's now.
        program->killed();
        program.reset();
        ASSERT_TRUE(QFileInfo::exists(extract + "-wal") && QFileInfo::exists(extract + "-shm"));
        EXPECT_TRUE(renewDamagedExchange(site45()).has_value());
        mayOnlyRead.reset();
        for (const char* beside : {"-wal", "-shm", "-journal", ".neuf"}) EXPECT_FALSE(QFileInfo::exists(extract + beside)) << beside;
        {
            db::DatabasePtr d = db::Database::open(extract);
            EXPECT_FALSE(d->tableExists("held"));
            EXPECT_EQ(d->scalar("PRAGMA integrity_check").toString(), "ok");
        }
        EXPECT_GT(extractCustomers(site45()), 0);
    }
}

// An article made at the site after the extraction is not lost by the
// refresh that gives the site head office's articles: it travels next time.
TEST_F(Sites, TheRefreshKeepsAnArticleMadeAtTheSiteSinceTheExtraction) {
    add(at(site45(), "zendaro.mdb"), "strarticle", {{"ref_art", "S1"}, {"col_art", "000"}, {"lib_art", "AVANT"}});
    extractCustomers(site45());
    extractSiteArticles(dataDir(), site45());
    add(at(site45(), "zendaro.mdb"), "strarticle", {{"ref_art", "S2"}, {"col_art", "000"}, {"lib_art", "APRES"}});
    EXPECT_EQ(integrateSiteArticles(dataDir(), site45()), QStringList{"S1"});
    refreshSite(dataDir(), site45());
    EXPECT_EQ(text(at(site45(), "zendaro.mdb"), "select group_concat(ref_art, ' ') from (select ref_art from strarticle "
                                                "where ref_art like 'S%' order by ref_art)"),
              "S1 S2");
    EXPECT_EQ(extractSiteArticles(dataDir(), site45()), 1);
    EXPECT_EQ(integrateSiteArticles(dataDir(), site45()), QStringList{"S2"});
}

// The stock movements travel through the exchange file with their sums: a
// changed one refuses them all, nothing posted nor marked; a movement the
// site no longer holds pending is not taken twice.
TEST_F(Sites, MovementsAreCheckedAndTakenOnce) {
    const auto movement = [&](const QString& ref, double q) {
        add(at(site45(), "stocks.mdb"), "strmvtstk", {{"ref_stk", ref}, {"col_stk", "000"}, {"eta_stk", "E"}, {"qte_stk", q},
                                                      {"pri_stk", 2}, {"tri_stk", "20090105"}, {"dep_stk", "DEP045"},
                                                      {"trs_stk", "N"}});
    };
    movement("A1", 5);
    movement("A2", 7);
    EXPECT_EQ(extractSiteMovements(site45()), 2);
    at(site45(), "extract.mdb")->execute("update strmvtstk set qte_stk = 50 where ref_stk = 'A1'");
    try {
        integrateSiteMovements(dataDir(), site45());
        FAIL() << "a changed movement was taken";
    } catch (const db::PlainError& e) {
        EXPECT_TRUE(e.description().contains("est endommagé : le mouvement de stock de l'article A1 (N° 1 au site) ne correspond "
                                             "plus à ce que l'extraction a écrit : rien n'a été intégré ni modifié. Relancez l'échange des "
                                             "mouvements"))
            << e.description().toStdString();
    }
    EXPECT_EQ(count(hq("stocks.mdb"), "strmvtstk"), 0);
    EXPECT_EQ(count(at(site45(), "stocks.mdb"), "strmvtstk", "trs_stk = 'N'"), 2);
    // Extracted again, then another run takes them first: this one takes none.
    EXPECT_EQ(extractSiteMovements(site45()), 2);
    const QString saved = site45() + "extract.good";
    ASSERT_TRUE(QFile::copy(site45() + "extract.mdb", saved));
    EXPECT_EQ(integrateSiteMovements(dataDir(), site45()), 2);
    QFile::remove(site45() + "extract.mdb");
    ASSERT_TRUE(QFile::copy(saved, site45() + "extract.mdb"));
    EXPECT_EQ(integrateSiteMovements(dataDir(), site45()), 0);
    EXPECT_EQ(count(hq("stocks.mdb"), "strmvtstk", "trs_stk = 'X'"), 2);
    EXPECT_EQ(count(at(site45(), "stocks.mdb"), "strmvtstk", "trs_stk = 'T'"), 2);
    EXPECT_EQ(count(at(site45(), "extract.mdb"), "strmvtstk"), 0);
}

// The customers' exchange of mode "1" takes customers and prospects in one
// transaction, each row checked first.
TEST_F(Sites, CustomersAndProspectsOfModeOneAreCheckedTogether) {
    siteWithSomething(site45());
    extractCustomers(site45());
    extractProspects(site45());
    at(site45(), "extract.mdb")->execute("update strprospect set clt_nom = 'AUTRE'");
    EXPECT_THROW(integrateCustomersAndProspects(dataDir(), site45()), db::PlainError);
    EXPECT_EQ(text(hq("zendaro.mdb"), "select clt_vil from strclient where clt_cod = '000001'"), "LYON");
    extractProspects(site45());
    const ExchangeIntegration r = integrateCustomersAndProspects(dataDir(), site45());
    EXPECT_EQ(r.customers, 1);
    EXPECT_EQ(text(hq("zendaro.mdb"), "select clt_vil from strclient where clt_cod = '000001'"), "PARIS");
    EXPECT_EQ(count(hq("zendaro.mdb"), "strprospect", "clt_cod = 'P00001'"), 1);
}

TEST_F(Sites, DeliveryNoteAndInvoiceLinesPostTheirExitsOnce) {
    auto head = hq("zendaro.mdb");
    add(head, "strarticle", {{"ref_art", "A1"}, {"col_art", "000"}, {"stk3_art", 1}});
    add(head, "strarticle", {{"ref_art", "B2"}, {"col_art", "010"}, {"stk3_art", 0}});
    add(head, "strdepot", {{"dep_ref", "A1"}, {"dep_col", "000"}, {"dep_dep", "DEP045"}, {"dep_inv", 10}, {"dep_ent", 5},
                           {"dep_sor", 3}, {"dep_stk", 12}});
    auto notes = at(site45(), "bonliv.mdb");
    doc(notes, "450010", "N", 2, 4);                     // A1 000: 4
    add(notes, "strfaclig", {{"fac_no", "450010"}, {"fac_lg", "002"}, {"fac_art", "A1"}, {"fac_cok", "000"},
                             {"fac_refstk", "B2"}, {"fac_colstk", "010"}, {"fac_qtel", 2}, {"fac_dep", "DEP045"}});
    add(notes, "strfaclig", {{"fac_no", "450010"}, {"fac_lg", "003"}, {"fac_art", "A1"}, {"fac_cok", "000"},
                             {"fac_refstk", "B2"}, {"fac_qtel", 1}, {"fac_dep", "DEP045"}});
    auto inv = at(site45(), "vente.mdb");
    doc(inv, "450020", "N", 1);
    // An invoice made from that note, and one made on its own.
    add(inv, "strfaclig", {{"fac_no", "450020"}, {"fac_lg", "001"}, {"fac_art", "A1"}, {"fac_cok", "000"},
                           {"fac_bl", "450010"}, {"fac_qtel", 4}, {"fac_dep", "DEP045"}});
    doc(inv, "450021", "R", 2, 0.5);
    monthEnd(site45());
    EXPECT_EQ(depot(head, "A1", "DEP045"), "10/5/7.5/7.5");
    EXPECT_EQ(number(head, "select stk3_art from strarticle where ref_art = 'A1'"), "5.5");
    EXPECT_EQ(number(head, "select stk3_art from strarticle where ref_art = 'B2'"), "2");
    EXPECT_EQ(depot(head, "B2", "DEP045", "010"), "0/0/2/-2");
    EXPECT_EQ(depot(head, "B2", "DEP045", ""), "0/0/1/-1");
    EXPECT_EQ(count(head, "strarticle", "ref_art = 'B2'"), 1);   // none created for B2 with no colour
}

// An invoice line names the delivery note it was made from. The note moved
// the stock at head office when it came; a note invoiced at the site before
// the month end keeps its mark "T" and never comes, so its invoice's lines
// are the only exits head office hears of. Site and head office then hold
// the same stock, the month end's refresh of the site included.
TEST_F(Sites, AnInvoiceLineMadeFromADeliveryNotePostsItsExitUnlessHeadOfficeHasTheNote) {
    auto head = hq("zendaro.mdb");
    add(head, "strarticle", {{"ref_art", "A1"}, {"col_art", "000"}, {"stk1_art", 100}, {"stk3_art", 0}});
    add(head, "strdepot", {{"dep_ref", "A1"}, {"dep_col", "000"}, {"dep_dep", "DEP045"}, {"dep_inv", 100}, {"dep_stk", 100}});
    auto notes = at(site45(), "bonliv.mdb");
    const auto line = [](const QString& no, const QString& lg, double q, const QString& bl) {
        return QVariantMap{{"fac_no", no}, {"fac_lg", lg}, {"fac_art", "A1"}, {"fac_cok", "000"}, {"fac_qtel", q},
                           {"fac_dep", "DEP045"}, {"fac_bl", bl}};
    };
    struct Note {
        const char* no;
        const char* siteMark;   // at the site when the month end runs
        bool atHeadOffice;      // came with an earlier month end
        double q;
    };
    const Note cases[] = {
        {"450010", "N", false, 2},   // comes with this month end, before its invoice's lines
        {"450030", "T", false, 4},   // invoiced at the site before it could travel
        {"450040", "T", true, 8},    // came last month, invoiced since
    };
    auto inv = at(site45(), "vente.mdb");
    doc(inv, "450050", "N", 0);
    add(inv, "strfaclig", line("450050", "000", 0, "000000"));
    int lg = 1;
    for (const Note& n : cases) {
        doc(notes, n.no, n.siteMark, 0);
        add(notes, "strfaclig", line(n.no, "000", 0, "000000"));
        add(notes, "strfaclig", line(n.no, "001", n.q, n.siteMark == QLatin1String("T") ? "999999" : "000000"));
        if (n.atHeadOffice) {
            doc(hq("bonliv.mdb"), n.no, "N", 0);
            add(hq("bonliv.mdb"), "strfaclig", line(n.no, "001", n.q, "000000"));
        }
        add(inv, "strfaclig", line("450050", QString("%1").arg(lg++, 3, 10, QChar('0')), n.q, n.no));
    }
    // An invoice line of its own, and one naming a note head office does not
    // hold: neither was moved by a note at head office.
    add(inv, "strfaclig", line("450050", "004", 0.5, "000000"));
    add(inv, "strfaclig", line("450050", "005", 16, "720001"));
    // The site moved its stock when the notes and the invoice were entered.
    auto siteMain = at(site45(), "zendaro.mdb");
    add(siteMain, "strarticle", {{"ref_art", "A1"}, {"col_art", "000"}, {"stk1_art", 100}, {"stk3_art", 30.5}});
    // 2 (note 450010) + 4 (invoiced note 450030) + 0.5 + 16; not 8 (note
    // 450040 moved it last month) nor 2 again (note 450010 now).
    for (bool throughScreen : {false, true}) {
        SCOPED_TRACE(throughScreen ? "one transaction" : "step by step");
        if (throughScreen) {
            for (const char* f : {"vente.mdb", "bonliv.mdb"}) {
                hq(f)->execute("delete from strfaclig where fac_no in ('450010', '450050')");
                hq(f)->execute("delete from strfacent where fac_no in ('450010', '450050')");
            }
            head->execute("update strarticle set stk3_art = 0");
            head->execute("update strdepot set dep_sor = 0, dep_stk = 100");
            inv->execute("update strfacent set fac_cpt = 'N'");
            notes->execute("update strfacent set fac_cpt = 'N' where fac_no = '450010'");
            for (DocumentKind k : {DocumentKind::DeliveryNotes, DocumentKind::Invoices}) extractDocuments(site45(), k);
            integrateMonthEnd(dataDir(), site45());
            refreshSite(dataDir(), site45());
        } else {
            monthEnd(site45());
        }
        EXPECT_EQ(number(head, "select stk3_art from strarticle where ref_art = 'A1'"), "22.5");
        EXPECT_EQ(depot(head, "A1", "DEP045"), "100/0/22.5/77.5");
        EXPECT_EQ(number(siteMain, "select stk3_art from strarticle where ref_art = 'A1'"), "22.5");
    }
}

// An article made at the site since the last month end reaches head office
// with the site's counters, which hold the exits of the site's documents
// already: the documents of the same month end post their exits to its
// depot row only, not to its counters a second time. An article head office
// had gets them as before.
TEST_F(Sites, AnArticleMadeAtTheSiteKeepsItsCountersWhenItsDocumentsComeWithIt) {
    auto head = hq("zendaro.mdb");
    auto siteMain = at(site45(), "zendaro.mdb");
    for (const auto& d : {head, siteMain})
        add(d, "strarticle", {{"ref_art", "A1"}, {"col_art", "000"}, {"stk1_art", 50}, {"stk3_art", d == head ? 0 : 2}});
    add(siteMain, "strarticle", {{"ref_art", "S8"}, {"col_art", "000"}, {"stk1_art", 20}, {"stk3_art", 3}});
    doc(at(site45(), "bonliv.mdb"), "450070", "N", 0);
    for (const auto& [lg, art, q] : {std::tuple{"000", "", 0.0}, {"001", "S8", 3.0}, {"002", "A1", 2.0}})
        add(at(site45(), "bonliv.mdb"), "strfaclig", {{"fac_no", "450070"}, {"fac_lg", lg}, {"fac_art", art}, {"fac_cok", "000"},
                                                      {"fac_qtel", q}, {"fac_dep", "DEP045"}, {"fac_bl", "000000"}});
    extractCustomers(site45());
    extractSiteArticles(dataDir(), site45());
    for (DocumentKind k : {DocumentKind::TransferNotes, DocumentKind::DeliveryNotes, DocumentKind::Invoices})
        extractDocuments(site45(), k);
    extractProspects(site45());
    const ExchangeIntegration done = integrateMonthEnd(dataDir(), site45());
    refreshSite(dataDir(), site45());
    EXPECT_EQ(done.createdArticles, QStringList{"S8"});
    // "inventory/entries/exits" at head office, then at the site.
    const auto counters = [](const db::DatabasePtr& d, const char* ref) {
        return text(d, "select printf('%g/%g/%g', stk1_art, stk2_art, stk3_art) from strarticle where ref_art = ?", {ref})
            .toStdString();
    };
    EXPECT_EQ(counters(head, "S8"), "20/0/3");
    EXPECT_EQ(depot(head, "S8", "DEP045"), "0/0/3/-3");
    EXPECT_EQ(counters(head, "A1"), "50/0/2");
    EXPECT_EQ(depot(head, "A1", "DEP045"), "0/0/2/-2");
    EXPECT_EQ(counters(siteMain, "S8"), "20/0/3");
    EXPECT_EQ(counters(siteMain, "A1"), "50/0/2");
}

TEST_F(Sites, TransferNotesMoveStockFromOneDepotToTheOther) {
    auto head = hq("zendaro.mdb");
    add(head, "strarticle", {{"ref_art", "A1"}, {"col_art", "000"}});
    add(head, "strarticle", {{"ref_art", "K1"}, {"col_art", "000"}, {"ref_stk", "A1"}, {"col_stk", "000"}});
    add(head, "strdepot", {{"dep_ref", "A1"}, {"dep_col", "000"}, {"dep_dep", "DEP045"}, {"dep_inv", 10}, {"dep_ent", 5}, {"dep_sor", 3}});
    add(head, "strdepot", {{"dep_ref", "A1"}, {"dep_col", "000"}, {"dep_dep", "DEP049"}, {"dep_inv", 0}, {"dep_ent", 2}, {"dep_sor", 1}});
    auto trs = at(site45(), "bontrs.mdb");
    doc(trs, "450500", "F", 2, 4);                      // "F" travels too, and becomes "T"
    doc(trs, "450501", "N", 0);
    add(trs, "strfaclig", {{"fac_no", "450501"}, {"fac_lg", "001"}, {"fac_art", "X9"}, {"fac_cok", "000"}, {"fac_qtel", 4},
                           {"fac_depd", "DEP045"}, {"fac_depa", "DEP072"}});
    add(trs, "strfaclig", {{"fac_no", "450501"}, {"fac_lg", "002"}, {"fac_art", "K1"}, {"fac_cok", "000"}, {"fac_qtel", 2.5},
                           {"fac_depd", "DEP049"}, {"fac_depa", "DEP049"}});
    EXPECT_EQ(extractDocuments(site45(), DocumentKind::TransferNotes), 2);
    EXPECT_EQ(marks(trs, "strfacent"), "450500=F 450501=N");
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(integrateDocuments(dataDir(), site45(), DocumentKind::TransferNotes).selected, run == 0 ? 2 : 0);
    EXPECT_EQ(marks(trs, "strfacent"), "450500=T 450501=T");
    EXPECT_EQ(depot(head, "A1", "DEP045"), "10/5/7/8");
    EXPECT_EQ(depot(head, "A1", "DEP049"), "0/8.5/3.5/5");   // 2+4+2.5 in, 1+2.5 out
    EXPECT_EQ(depot(head, "X9", "DEP045"), "0/0/4/-4");
    EXPECT_EQ(depot(head, "X9", "DEP072"), "0/4/0/4");
    EXPECT_EQ(marks(at(site45(), "extract.mdb"), "strbtrent"), "450500=T 450501=T");
    EXPECT_EQ(marks(hq("bontrs.mdb"), "strfacent"), "450500=F 450501=N");
    EXPECT_EQ(text(hq("bontrs.mdb"), "select quote(fac_memo) from strfaclig where fac_no = '450500' and fac_lg = '001'"), "' '");
}

TEST_F(Sites, AStepThatFailsLeavesBothSidesAsTheyWereAndARerunTakesEveryRowOnce) {
    for (const QString& site : {site45(), site72()}) {
        const QString prefix = site == site45() ? "45" : "72";
        doc(at(site, "vente.mdb"), prefix + "0001", "N", 3);
        doc(at(site, "bonliv.mdb"), prefix + "0002", "R", 2);
        doc(at(site, "bontrs.mdb"), prefix + "0003", "N", 2);
        add(at(site, "zendaro.mdb"), "strclient", {{"clt_cod", prefix + "C"}, {"clt_nom", "CLIENT " + prefix}});
    }
    // Site 45: the invoices' extraction fails after its copy, then the
    // integration of its delivery notes fails after posting.
    const auto failAt = [&](const QString& failing) {
        setStepHookForTests([failing](const QString& s) {
            if (s == failing) throw db::RuntimeError(db::errDiskFull, "Disque plein.");
        });
        EXPECT_THROW(monthEnd(site45()), db::RuntimeError);
        setStepHookForTests({});
    };
    failAt("extract:strfacent");
    EXPECT_EQ(marks(at(site45(), "vente.mdb"), "strfacent"), "450001=N");   // not marked: not sent
    EXPECT_EQ(count(at(site45(), "extract.mdb"), "strfacent"), 0);
    EXPECT_EQ(marks(at(site45(), "extract.mdb"), "strblent"), "450002=R");
    failAt("integrate:strblent");
    EXPECT_EQ(count(hq("bonliv.mdb"), "strfacent"), 0);
    EXPECT_EQ(count(hq("bonliv.mdb"), "strfaclig"), 0);
    EXPECT_EQ(marks(at(site45(), "extract.mdb"), "strblent"), "450002=R");
    EXPECT_EQ(depot(hq("zendaro.mdb"), "A1", "DEP045"), "0/0/1/-1");   // the transfer note alone
    monthEnd(site45());
    monthEnd(site72());
    monthEnd(site45());   // a re-run: nothing new
    integrate(site72());  // the integration alone again
    EXPECT_EQ(marks(hq("vente.mdb"), "strfacent"), "450001=N 720001=N");
    EXPECT_EQ(marks(hq("bonliv.mdb"), "strfacent"), "450002=R 720002=R");
    EXPECT_EQ(marks(hq("bontrs.mdb"), "strfacent"), "450003=N 720003=N");
    EXPECT_EQ(count(hq("vente.mdb"), "strfaclig"), 6);
    // Per site: two invoice lines, one delivery-note line, one transfer-note line out of DEP045.
    EXPECT_EQ(depot(hq("zendaro.mdb"), "A1", "DEP045"), "0/0/8/-8");
    EXPECT_EQ(depot(hq("zendaro.mdb"), "A1", "DEP049"), "0/2/0/2");
    EXPECT_EQ(count(hq("zendaro.mdb"), "strclient", "clt_cod in ('45C', '72C')"), 2);
    // Each site got head office's depot stock back.
    EXPECT_EQ(depot(at(site72(), "zendaro.mdb"), "A1", "DEP045"), "0/0/8/-8");
    EXPECT_EQ(depot(at(site45(), "zendaro.mdb"), "A1", "DEP049"), "0/2/0/2");
}

TEST_F(Sites, PushesToTheSite) {
    auto head = hq("zendaro.mdb");
    auto site = at(site45(), "zendaro.mdb");
    add(head, "strarticle", {{"ref_art", "R'1"}, {"col_art", "000"}, {"lib_art", "SIEGE"}, {"stk1_art", 9}, {"pri_eur", 2.5}});
    add(head, "strarticle", {{"ref_art", "R2"}, {"col_art", "000"}, {"lib_art", "NOUVEAU"}, {"stk1_art", 7}});
    add(site, "strarticle", {{"ref_art", "R'1"}, {"col_art", "000"}, {"lib_art", "SITE"}, {"stk1_art", 3}, {"version", "45"}});
    add(site, "strarticle", {{"ref_art", "S1"}, {"col_art", "000"}, {"lib_art", "LOCAL"}});
    add(head, "strprostat", {{"stat_num", "1"}, {"stat_cod", "LIB"}, {"stat_lib", "QUESTION"}});
    add(head, "strprostat", {{"stat_num", "1"}, {"stat_cod", "A"}, {"stat_lib", "OUI"}});
    head->execute("update strparrgt set a = 5 where cde_rglt = '02'");
    site->execute("delete from strparrgt where cde_rglt = '03'");
    add(head, "strfournis", {{"fou_cod", "F1"}, {"fou_nom", "FOURNISSEUR"}, {"fou_chemin", "x"}});
    add(site, "strfournis", {{"fou_cod", "F0"}, {"fou_nom", "ANCIEN"}});
    pushArticlesAndParameters(dataDir(), site45());
    EXPECT_EQ(text(site, "select group_concat(x, ' ') from (select ref_art || ':' || lib_art || ':' || printf('%g', stk1_art) || ':' || "
                         "coalesce(version, '') as x from strarticle order by ref_art)"),
              "R'1:SIEGE:3:49 R2:NOUVEAU:7:49 S1:LOCAL:0:");
    EXPECT_EQ(number(site, "select pri_eur from strarticle where ref_art = ?", {"R'1"}), "2.5");
    EXPECT_EQ(count(site, "strprostat", "stat_num = '1'"), 2);
    EXPECT_EQ(text(site, "select printf('%g', a) || lib_rglt from strparrgt where cde_rglt = '02'"), "530 jours fin de mois");
    EXPECT_EQ(count(site, "strparrgt", "cde_rglt = '03'"), 1);
    EXPECT_EQ(pushSuppliers(dataDir(), site45()), count(head, "strfournis"));
    EXPECT_EQ(count(site, "strfournis", "fou_cod = 'F0'"), 0);
    EXPECT_TRUE(site->scalar("select fou_chemin from strfournis where fou_cod = 'F1'").isNull());
    // A site article head office lacks comes to head office, then the site
    // takes head office's file whole.
    EXPECT_EQ(integrateSiteArticles(dataDir(), site45()), QStringList{"S1"});
    EXPECT_EQ(integrateSiteArticles(dataDir(), site45()), QStringList{});
    refreshSite(dataDir(), site45());
    EXPECT_EQ(count(site, "strarticle"), count(head, "strarticle"));
    EXPECT_EQ(number(site, "select stk1_art from strarticle where ref_art = ?", {"R'1"}), "9");
}

TEST_F(Sites, ScreenMonthEndForSite72) {
    writeAppFile("CHEMIN72.ZC", site72());
    doc(at(site72(), "vente.mdb"), "720001", "N", 2);
    add(at(site72(), "zendaro.mdb"), "strclient", {{"clt_cod", "72C"}});
    gl_mode = "0";
    gl_typ_doc = "72";
    VK_extract& f = ui::forms::show<VK_extract>();
    EXPECT_EQ(f.windowTitle(), "EXTRACTION 72");
    EXPECT_EQ(lastMessage(), site72());
    EXPECT_TRUE(f.Frame1->isVisible());
    EXPECT_FALSE(f.Frame5->isVisible());
    clearMessages();
    answer({ui::vbYes});
    f.cmdextract->click();
    processEvents();
    QStringList prompts;
    for (const ui::ShownMessage& m : messages()) prompts << m.prompt;
    EXPECT_EQ(prompts, (QStringList{"Voulez-vous regénérer le fichier d'extraction ? ", "Debut du traitement",
                                    "L'intégration est terminée, nous allons mettre à jour les articles/stocks 72",
                                    "Traitement terminé, site 72"}));
    EXPECT_FALSE(ui::forms::isLoaded("VK_extract"));
    EXPECT_EQ(marks(hq("vente.mdb"), "strfacent"), "720001=N");
}

TEST_F(Sites, AFullDiskStopsTheMonthEndSayingWhatWasDoneAndLeavesNoWorkFile) {
    writeAppFile("CHEMIN72.ZC", site72());
    doc(at(site72(), "vente.mdb"), "720001", "N", 2);
    add(at(site72(), "zendaro.mdb"), "strclient", {{"clt_cod", "72C"}, {"clt_nom", "CLIENT 72"}});
    const auto leftovers = [](const QString& folder) {
        return QDir(folder).entryList({"*-journal", "*.tmp", "new.mdb", "*-mj*"}, QDir::Files);
    };
    const auto run = [&] {
        gl_mode = "0";
        gl_typ_doc = "72";
        VK_extract& f = ui::forms::show<VK_extract>();
        clearMessages();
        answer({ui::vbYes});
        f.cmdextract->click();
        processEvents();
        return messages();
    };
    const auto fullDiskMessage = [](const std::vector<ui::ShownMessage>& shown) {
        for (const ui::ShownMessage& m : shown)
            if (m.prompt.startsWith("Le disque de ")) return m.prompt;
        return QString();
    };
    struct Case {
        const char* what;
        QString fullFolder;      // the disk that fills up
        const char* files;       // the files the message names: those the step writes, once each
        const char* doneBefore;  // what the message says was already done
        QString nearlyFull = {};   // a folder on another disk 400 KB from full, none of its writes refused
    };
    const Case cases[] = {
        // The site's disk: the first write into its exchange file fails.
        {"site disk", site72(), "extract.mdb", "Aucune étape n'avait été faite"},
        // Head office's disk: the extraction is done at the site, the
        // integration of the customers changes nothing.
        {"head office disk", dataDir(), "zendaro.mdb",
         "Déjà fait et conservé : l'extraction des clients et des articles, l'extraction des bons de transfert, "
         "l'extraction des bons de livraison, l'extraction des factures, l'extraction des prospects."},
        // The same with the site's disk nearly full: the message names the
        // disk that refused the write, head office's, and it alone.
        {"head office disk, the site's nearly full", dataDir(), "zendaro.mdb",
         "Déjà fait et conservé : l'extraction des clients et des articles, l'extraction des bons de transfert, "
         "l'extraction des bons de livraison, l'extraction des factures, l'extraction des prospects.",
         site72()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::simulateFullDisk(c.fullFolder, 0);
        if (!c.nearlyFull.isEmpty()) db::simulateFullDisk(c.nearlyFull, 400 * 1024);
        const std::vector<ui::ShownMessage> shown = run();
        db::endFullDisk();
        const QString text = fullDiskMessage(shown);
        EXPECT_TRUE(text.startsWith("Le disque de " + QDir::toNativeSeparators(QDir::cleanPath(c.fullFolder)) +
                                    " est plein : "))
            << text.toStdString();
        // The files of the full disk the step writes (the others are on a disk
        // with room, or only read).
        EXPECT_EQ(text.section(" est plein : ", 1).section(" n'a pas pu être écrit ; rien n'y a été enregistré", 0, 0)
                      .toStdString(),
                  c.files)
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.doneBefore))) << text.toStdString();
        EXPECT_TRUE(text.contains(", qui n'a rien modifié.")) << text.toStdString();
        EXPECT_TRUE(text.endsWith("ce qui est déjà fait ne sera pas pris deux fois.")) << text.toStdString();
        for (const ui::ShownMessage& m : shown) {
            EXPECT_FALSE(m.prompt.contains("Numéro d'erreur")) << m.prompt.toStdString();
            EXPECT_FALSE(m.prompt.contains("Traitement terminé")) << m.prompt.toStdString();
        }
        EXPECT_TRUE(leftovers(site72()).isEmpty()) << leftovers(site72()).join(", ").toStdString();
        EXPECT_TRUE(leftovers(dataDir()).isEmpty()) << leftovers(dataDir()).join(", ").toStdString();
        // Nothing reached head office, the site's invoice is still to send.
        EXPECT_EQ(count(hq("zendaro.mdb"), "strclient", "clt_cod = '72C'"), 0);
        EXPECT_EQ(count(hq("vente.mdb"), "strfacent"), 0);
        EXPECT_EQ(marks(at(site72(), "vente.mdb"), "strfacent"), "720001=N");
        ui::forms::unloadAll();
        processEvents();
    }
    // With room again, the month end takes everything once.
    const std::vector<ui::ShownMessage> shown = run();
    EXPECT_EQ(fullDiskMessage(shown), "");
    EXPECT_EQ(shown.empty() ? QString() : shown.back().prompt, "Traitement terminé, site 72");
    EXPECT_EQ(marks(hq("vente.mdb"), "strfacent"), "720001=N");
    EXPECT_EQ(count(hq("vente.mdb"), "strfaclig"), 2);
    EXPECT_EQ(count(hq("zendaro.mdb"), "strclient", "clt_cod = '72C'"), 1);
}

// Head office's disk fills up at several points of the integration, the
// invoices' lines included: when the message shows, the engine has already
// undone on disk what the integration had written, so no live journal is
// left in either folder and every file, read by a reader that may not write
// or copied alone, holds what it held. The site's disk is 400 KB from full
// meanwhile, none of its writes refused: the message names head office's
// disk and it alone.
TEST_F(Sites, AFullDiskAtHeadOfficeIsUndoneOnDiskBeforeTheMessageShows) {
    writeAppFile("CHEMIN72.ZC", site72());
    add(at(site72(), "zendaro.mdb"), "strclient", {{"clt_cod", "72C"}, {"clt_nom", "CLIENT 72"}});
    doc(at(site72(), "bonliv.mdb"), "720009", "N", 20);
    // Invoices whose lines hold more than the engine keeps in memory for a
    // file: it writes some of them into vente.mdb before the end.
    {
        db::DatabasePtr sales = at(site72(), "vente.mdb");
        db::Transaction tx(*sales);
        for (int no = 1; no <= 4; ++no) {
            doc(sales, QString("72000%1").arg(no), "N", 0);
            for (int i = 0; i < 400; ++i)
                add(sales, "strfaclig", {{"fac_no", QString("72000%1").arg(no)}, {"fac_lg", QString("%1").arg(i, 3, 10, QChar('0'))},
                                         {"fac_art", "A1"}, {"fac_cok", "000"}, {"fac_qtel", 1}, {"fac_dep", "DEP045"},
                                         {"fac_memo", QString(2000, QChar('m'))}});
        }
        tx.commit();
    }
    // The exchange file is made once; each run below integrates it again.
    extractCustomers(site72());
    for (DocumentKind k : {DocumentKind::TransferNotes, DocumentKind::DeliveryNotes, DocumentKind::Invoices})
        extractDocuments(site72(), k);
    extractProspects(site72());
    const QStringList folders{dataDir(), site72()};
    QMap<QString, QString> before;   // each file of the month end as read alone
    for (const QString& folder : folders)
        for (const char* f : {"zendaro.mdb", "extract.mdb", "bontrs.mdb", "bonliv.mdb", "vente.mdb"})
            if (QFile::exists(folder + f)) before[folder + f] = test_support::readAlone(folder + f);
    ASSERT_GE(before.size(), 9);
    const auto expectAsBefore = [&] {
        for (const QString& folder : folders)
            EXPECT_EQ(test_support::hotJournals(folder).join(", ").toStdString(), "") << folder.toStdString();
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            EXPECT_EQ(test_support::readAlone(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
            EXPECT_EQ(test_support::readCopyAlone(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
        }
    };
    // From no room at all to room for everything but the invoices' lines
    // (the last: room enough).
    const long long rooms[] = {0, 64 * 1024, 256 * 1024, 1024 * 1024, 2048 * 1024, 1LL << 30};
    for (long long room : rooms) {
        SCOPED_TRACE(room);
        int told = 0;
        ui::setResponder([&](const ui::ShownMessage& m) {
            if (m.prompt.startsWith("Le disque de ")) {
                ++told;
                expectAsBefore();   // while the message shows
                const QString disks = m.prompt.section(" est plein : ", 0, 0);
                EXPECT_EQ(disks.toStdString(),
                          ("Le disque de " + QDir::toNativeSeparators(QDir::cleanPath(dataDir()))).toStdString());
            }
            return m.buttons() == ui::vbYesNo ? int(ui::vbNo) : int(ui::vbOK);
        });
        gl_mode = "0";
        gl_typ_doc = "72";
        db::simulateFullDisk(dataDir(), room);
        db::simulateFullDisk(site72(), 400 * 1024);
        VK_extract& f = ui::forms::show<VK_extract>();
        f.cmdextract->click();
        processEvents();
        ui::forms::unloadAll();
        processEvents();
        db::endFullDisk();
        EXPECT_EQ(told, room == rooms[std::size(rooms) - 1] ? 0 : 1);
        if (told) expectAsBefore();   // after OK, the screen closed
    }
    EXPECT_EQ(marks(hq("vente.mdb"), "strfacent"), "720001=N 720002=N 720003=N 720004=N");
    EXPECT_EQ(count(hq("vente.mdb"), "strfaclig"), 1600);
}

TEST_F(Sites, ScreenWithoutASiteFolderKeepsItsButtonsOff) {
    gl_mode = "2";
    gl_typ_doc = "45";
    VK_extract& f = ui::forms::show<VK_extract>();
    EXPECT_EQ(lastMessage(), "Le fichier CHEMIN45.ZC est introuvable : le dossier du site 45 n'est pas connu.");
    EXPECT_TRUE(f.Frame5->isVisible());
    EXPECT_FALSE(f.Frame1->isVisible());
    EXPECT_FALSE(f.cmdextract2->isEnabled());
    // Chosen again for the other site, whose folder is known.
    writeAppFile("CHEMIN72.ZC", site72());
    gl_typ_doc = "72";
    f.cmdextract2_Click();
    EXPECT_EQ(f.windowTitle(), "EXTRACTION 72");
    EXPECT_TRUE(f.cmdextract2->isEnabled());
    f.cmdextract2_Click();
    EXPECT_EQ(lastMessage(), "Transfert terminé");
}

TEST_F(Sites, StockMovementsOfBothSitesArePostedOnce) {
    auto head = hq("zendaro.mdb");
    add(head, "strarticle", {{"ref_art", "A'1"}, {"col_art", "000"}, {"stk1_art", 10}, {"stk2_art", 5}, {"stk3_art", 3},
                             {"pri_eur", 10}});
    add(head, "strarticle", {{"ref_art", "K1"}, {"col_art", "000"}, {"stk1_art", 10}, {"ref_stk", "A'1"}});
    const auto movement = [&](const QString& site, const QString& ref, const QString& kind, double q, double p,
                              const QString& tri, const QString& dep = "DEP045") {
        add(at(site, "stocks.mdb"), "strmvtstk", {{"ref_stk", ref}, {"col_stk", "000"}, {"eta_stk", kind}, {"qte_stk", q},
                                                  {"pri_stk", p}, {"tri_stk", tri}, {"dep_stk", dep}, {"trs_stk", "N"},
                                                  {"nom_stk", "M"}});
    };
    movement(site45(), "A'1", "E", 8, 12.5, "20081001");
    movement(site45(), "A'1", "E", 99, 1, "20080930");   // before the exchanges began: stays at the site
    movement(site72(), "K1", "I", 5, 0, "20090105", "DEP072");
    movement(site72(), "K1", "Z", 3, 0, "20090105", "DEP072");
    movement(site72(), "NOPE", "S", 2.5, 0, "20090105");
    EXPECT_EQ(transferSiteMovements(dataDir(), site45()), 1);
    EXPECT_EQ(text(at(site45(), "stocks.mdb"), "select group_concat(tri_stk || trs_stk, ' ') from strmvtstk"), "20081001T 20080930N");
    // Site 72's movements are received, and its posting fails: nothing posted, nothing lost.
    EXPECT_EQ(transferSiteMovements(dataDir(), site72()), 3);
    setStepHookForTests([](const QString& s) {
        if (s == "movements:post") throw db::RuntimeError(db::errDiskFull, "Disque plein.");
    });
    EXPECT_THROW(postTransferredMovements(dataDir()), db::RuntimeError);
    setStepHookForTests({});
    EXPECT_EQ(count(hq("stocks.mdb"), "strmvtstk", "trs_stk = 'X'"), 4);
    for (int run = 0; run < 2; ++run) {
        const MovementPosting r = postTransferredMovements(dataDir());
        EXPECT_EQ(r.posted, run == 0 ? 3 : 0);
        EXPECT_EQ(r.unknownArticles, 1);
    }
    // Entry of 8 at 12.5 over 12 at 10: (120 + 100) / 20 = 11.
    EXPECT_EQ(text(head, "select printf('%g/%g/%g/%g/%g', stk1_art, stk2_art, stk3_art, pri_eur, dpr_eur) from strarticle "
                         "where ref_art = ?",
                   {"A'1"}),
              "10/13/3/11/12.5");
    EXPECT_EQ(number(head, "select stk1_art from strarticle where ref_art = 'K1'"), "5");
    EXPECT_EQ(depot(head, "A'1", "DEP045"), "0/8/0/8");
    EXPECT_EQ(depot(head, "A'1", "DEP072", ""), "5/0/0/5");   // K1's stock is A'1 with no colour; "Z" moves nothing
    EXPECT_EQ(text(hq("stocks.mdb"), "select group_concat(ref_stk || trs_stk, ' ') from strmvtstk"), "A'1T K1T K1T NOPEX");
}

TEST_F(Sites, MovementScreenRunsOnceShown) {
    writeAppFile("CHEMIN45.ZC", site45());
    add(hq("zendaro.mdb"), "strarticle", {{"ref_art", "A1"}, {"col_art", "000"}});
    add(at(site45(), "stocks.mdb"), "strmvtstk", {{"ref_stk", "A1"}, {"col_stk", "000"}, {"eta_stk", "S"}, {"qte_stk", 2},
                                                  {"tri_stk", "20090101"}, {"dep_stk", "DEP045"}, {"trs_stk", "N"}});
    gl_typ_doc = "45";
    VK_extractstk& f = ui::forms::show<VK_extractstk>();
    processEvents();
    QStringList prompts;
    for (const ui::ShownMessage& m : messages()) prompts << m.prompt;
    EXPECT_EQ(prompts, (QStringList{site45(), "Si vous aviez des écritures d'inventaire, vous devez faire un recalcul du stock",
                                    "Traitement terminé"}));
    EXPECT_EQ(f.Label1->text(), "1 mouvement(s) reçu(s), 1 mouvement(s) intégré(s)");
    EXPECT_EQ(depot(hq("zendaro.mdb"), "A1", "DEP045"), "0/0/2/-2");
}

} // namespace
