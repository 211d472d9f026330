// The local folder: copies of master data, and the return of local invoices
// with its marker, its number clashes and its failures half-way.
#include "exchange_testdata.h"

#include "data/catalogue.h"
#include "documents/core/doc_header.h"
#include "exchange/copier.h"
#include "exchange/localcopy.h"
#include "shell/edition.h"

#include <QDir>
#include <csignal>
#include <gtest/gtest.h>

using namespace exchange;

namespace {

// Checks the traffic between the data folder and the local folder on throwaway files. Master
// tables are copied outward, replacing the local rows, while local invoices travel back with their
// lines and bills. A return is first planned, which counts the documents and lists the clashing
// numbers, then carried out; afterwards a "DEB" header stays in the local file to hold the last
// number, and clashing documents wait there to be sent again under a new one. The failure tests
// stop a copy or a return part-way, through a missing column, damaged bytes or a step hook, then
// compare both sides with their earlier state.
class LocalCopy : public exchange_test::ExchangeFixture {
protected:
    void TearDown() override {
        // The hook is set through a free function and outlives the test body, so it is cleared
        // here even when a test ends early on a failed ASSERT. Otherwise the next return in this
        // process would meet it.
        setReturnStepHookForTests({});
        ExchangeFixture::TearDown();
    }
    const shell::ExchangeEdition& edition(const char* code) { return shell::editionOf(code).exchanges; }
};

// Every travelling field exists under its name in the tables of both sides.
TEST(FieldLists, EveryFieldIsCatalogued) {
    struct Case {
        // The list carries its own table name; the file is needed beside it because tables such as
        // strfacent exist in more than one file.
        FieldList list;
        QString file;
    };
    std::vector<Case> cases = {{exchangedCustomerFields(), "zendaro.mdb"}, {exchangedArticleFields(), "zendaro.mdb"},
                               {localCustomerFields(), "zendaro.mdb"},     {localArticleFields(), "zendaro.mdb"},
                               {localSpecialPriceFields(), "zendaro.mdb"}, {documentHeaderFields(), "devis.mdb"},
                               {documentLineFields(), "devis.mdb"},        {billFields(), "vente.mdb"}};
    for (const char* e : {"GV", "KS", "OZ", "OJ", "VK"}) {
        const shell::ExchangeEdition& x = shell::editionOf(e).exchanges;
        // An edition's extra fields are checked against each file it returns, so a field known in
        // vente.mdb but absent from bonliv.mdb is caught for an edition that returns both.
        for (const QString& file : x.returnedFiles) {
            cases.push_back({extended(documentHeaderFields(), x.returnedHeaderFields), file});
            cases.push_back({extended(documentLineFields(), x.returnedLineFields), file});
        }
    }
    // The sizes are fixed on purpose: a field added to or taken from one of these lists must be
    // matched here.
    EXPECT_EQ(exchangedCustomerFields().fields.size(), 51);
    EXPECT_EQ(exchangedArticleFields().fields.size(), 69);
    EXPECT_EQ(localCustomerFields().fields.size(), 67 + 4);
    EXPECT_EQ(localArticleFields().fields.size(), 83 + 4);
    EXPECT_EQ(documentHeaderFields().fields.size(), 53);
    EXPECT_EQ(documentLineFields().fields.size(), 28);
    EXPECT_EQ(billFields().fields.size(), 23);
    for (const Case& c : cases) {
        const data::TableDef* t = data::Catalogue::instance().findTable(c.list.table, c.file);
        // Stops the test on an unknown table, since the pointer is followed on the next line.
        ASSERT_TRUE(t) << c.list.table.toStdString();
        for (const QString& f : c.list.fields) EXPECT_TRUE(t->field(f)) << c.list.table.toStdString() << "." << f.toStdString();
        // removeDuplicates() changes the list it is called on and returns how many entries it
        // dropped, hence the copy and the expected 0.
        QStringList once = c.list.fields;
        EXPECT_EQ(once.removeDuplicates(), 0);
    }
}

// Only text made of digits and shorter than six is padded: "7" becomes "000007". Seven digits,
// letters, a mix such as "12A" and the empty text come out unchanged.
TEST(FieldLists, SixDigitCodesInSql) {
    db::DatabasePtr d = db::Database::openOrCreate(":memory:");
    for (const auto& [in, out] : std::vector<std::pair<QString, QString>>{
             {"123", "000123"}, {"000123", "000123"}, {"1234567", "1234567"}, {"ABC", "ABC"}, {"12A", "12A"}, {"", ""}, {"7", "000007"}}) {
        // The value is bound once in the inner select and named x, so the tested expression reads
        // it as it would read a column, however many times it uses it.
        EXPECT_EQ(d->scalar("select " + sixDigitCodeSql("x") + " from (select ? as x)", {in}).toString(), out)
            << in.toStdString();
    }
}

TEST_F(LocalCopy, TableCopyReplacesLocalRowsWithServerRows) {
    auto srv = server("zendaro.mdb");
    add(srv, "strclient", {{"clt_cod", "000010"}, {"clt_nom", "DUPONT"}, {"clt_adl4", "QUAI 4"}, {"clt_comm", "MARC"},
                           {"clt_concess", "000000001"}, {"clt_rempa", "05"}, {"clt_memo_2", QVariant()}, {"clt_rem", 2.5}});
    add(srv, "strclient", {{"clt_cod", "000011"}, {"clt_nom", "D'ARTOIS"}});
    add(srv, "strarticle", {{"ref_art", "A1"}, {"col_art", "R"}, {"poid_art", 1.5}, {"pau_art", "O"}, {"rempa_art", "10"},
                            {"enc_art", 3}});
    auto loc = local("zendaro.mdb");   // made with its tables: a first copy
    // A local customer the server does not have; it must be gone after the copy, which replaces
    // the rows and does not merge them.
    add(loc, "strclient", {{"clt_cod", "000099"}, {"clt_nom", "ANCIEN"}});
    for (const MasterCopy& m : masterCopies()) copyMasterTable(dataDir(), m);
    EXPECT_EQ(text(loc, "select group_concat(clt_cod) from strclient"), "000010,000011");
    // In SQL, joining with null gives null, so a single column left out of the copy would turn the
    // whole text empty and fail the comparison.
    EXPECT_EQ(text(loc, "select clt_adl4 || clt_comm || clt_concess || clt_rempa from strclient where clt_cod = '000010'"),
              "QUAI 4MARC00000000105");
    // A null must arrive as null and not as an empty text.
    EXPECT_TRUE(loc->scalar("select clt_memo_2 from strclient where clt_cod = '000010'").isNull());
    // The four values run together: 1.5, O, 10 and 3.0. The last was added as the integer 3 and
    // reads back as a real number.
    EXPECT_EQ(text(loc, "select poid_art || pau_art || rempa_art || enc_art from strarticle"), "1.5O103.0");
    // An empty server table leaves the local one empty.
    srv->execute("delete from strclient");
    // The tests rely on the order of masterCopies(): the first entry is strclient and the second
    // strarticle.
    copyMasterTable(dataDir(), masterCopies().front());
    EXPECT_EQ(count(loc, "strclient"), 0);
}

TEST_F(LocalCopy, FailedTableCopyLeavesTheLocalTableAsItWas) {
    auto loc = local("zendaro.mdb");
    add(loc, "strclient", {{"clt_cod", "000099"}});
    auto srv = server("zendaro.mdb");
    add(srv, "strclient", {{"clt_cod", "000010"}});
    // The local table already holds a row when the copy fails on the server's side, so that row
    // survives only if the emptying of the table is undone or never reached.
    srv->execute("alter table strclient drop column clt_memo_2");   // a field the copy lists is missing
    EXPECT_THROW(copyMasterTable(dataDir(), masterCopies().front()), db::RuntimeError);
    EXPECT_EQ(text(loc, "select group_concat(clt_cod) from strclient"), "000099");
}

TEST_F(LocalCopy, ATableCopiedWholeKeepsEachOfItsIndexesAsItWas) {
    auto srv = server("zendaro.mdb");
    // Added out of order, so that the sorted reading further down does not simply give back the
    // order of insertion.
    for (const char* ref : {"B2", "A1", "C3"}) add(srv, "strarticle", {{"ref_art", ref}, {"col_art", "000"}, {"lib_art", ref}});
    auto loc = local("zendaro.mdb");
    // Name and SQL text of each index, in name order so that two readings compare as plain text.
    // An index SQLite makes by itself has no SQL text; its entry becomes null and group_concat
    // skips it.
    const QString indexes = "select group_concat(name || ':' || sql, ' | ') from (select name, sql from sqlite_master "
                            "where type = 'index' and tbl_name = 'strarticle' order by name)";
    const QString before = text(loc, indexes);
    // Guards the comparison that follows: with no index at all, two empty texts would be equal and
    // prove nothing.
    ASSERT_TRUE(before.contains("strarticle_Libelle"));
    // Made again once the rows are in, as they were, and used again.
    copyMasterTable(dataDir(), masterCopies()[1]);
    EXPECT_EQ(text(loc, indexes), before);
    EXPECT_EQ(text(loc, "select group_concat(ref_art) from (select ref_art from strarticle order by lib_art)"), "A1,B2,C3");
    // SQLite's integrity check also compares indexes with their table, so an index lacking entries
    // for the copied rows would not give "ok".
    EXPECT_TRUE(loc->scalar("pragma integrity_check").toString() == "ok");
    // A copy that fails leaves the table with its rows and its indexes.
    srv->execute("alter table strarticle drop column poid_art");   // a field the copy lists is missing
    EXPECT_THROW(copyMasterTable(dataDir(), masterCopies()[1]), db::RuntimeError);
    EXPECT_EQ(text(loc, indexes), before);
    // The three rows come from the first copy, the one that succeeded.
    EXPECT_EQ(count(loc, "strarticle"), 3);
}

TEST_F(LocalCopy, WholeFileCopyMakesTheLocalMasterDatabase) {
    add(server("zendaro.mdb"), "strclient", {{"clt_cod", "000010"}});
    copyWholeMasterFile(dataDir());
    EXPECT_EQ(count(local("zendaro.mdb"), "strclient"), 1);
}

// ---------------------------------------------------------------- return

struct ReturnCase {
    const char* name;
    // "ENT" is an invoice to send and "DEB" the marker, a header without lines that keeps a number
    // in the local file.
    std::vector<std::pair<const char*, const char*>> headers;   // number, fac_lg
    int documents;            // what the question counts
    const char* sent;         // numbers the data folder gains
    const char* localAfter;   // "no:lg" left in the local file
};

// In "marker before", 000100 goes and the last invoice sent, 000103, becomes the marker. In
// "marker after", the marker 000200 is above the invoices, so it stays and 000102 leaves no marker
// of its own.
TEST_F(LocalCopy, ReturnKeepsOneMarker) {
    const ReturnCase cases[] = {
        {"marker before", {{"000100", "DEB"}, {"000101", "ENT"}, {"000102", "ENT"}, {"000103", "ENT"}}, 3,
         "000101,000102,000103", "000103:DEB"},
        {"marker after", {{"000101", "ENT"}, {"000102", "ENT"}, {"000200", "DEB"}}, 2, "000101,000102", "000200:DEB"},
        {"no marker", {{"000101", "ENT"}, {"000102", "ENT"}}, 2, "000101,000102", "000102:DEB"},
        {"two markers", {{"000090", "DEB"}, {"000095", "DEB"}, {"000101", "ENT"}}, 1, "000101", "000095:DEB 000101:DEB"},
        {"empty file", {}, 0, "", ""},
        {"marker alone", {{"000100", "DEB"}}, 0, "", "000100:DEB"},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto srv = server("vente.mdb");
        auto loc = local("vente.mdb");
        // The cases share the same two files, so both sides are emptied before each one.
        for (const char* t : {"strfacent", "strfaclig", "strtraite"}) {
            srv->execute(QString("delete from ") + t);
            loc->execute(QString("delete from ") + t);
        }
        for (const auto& [no, lg] : c.headers) document(loc, no, lg, QString(lg) == "ENT" ? 3 : 0);
        bill(loc, "000000");
        // Each case that has documents includes 000101, so this bill always has its invoice.
        if (c.documents) bill(loc, "000101");
        const ReturnPlan plan = planReturn(dataDir(), edition("XA"));
        EXPECT_EQ(plan.documents, c.documents);
        EXPECT_TRUE(plan.clashes.isEmpty());
        // With nothing to send, the case ends at the plan and no return is run.
        if (!c.documents) continue;
        const ReturnOutcome out = returnLocalDocuments(dataDir(), edition("XA"));
        EXPECT_EQ(out.headers, c.documents);
        EXPECT_EQ(out.lines, 3 * c.documents);
        EXPECT_EQ(text(srv, "select group_concat(fac_no) from (select fac_no from strfacent order by fac_no)"), c.sent);
        EXPECT_EQ(count(srv, "strfaclig"), 3 * c.documents);
        EXPECT_EQ(headers(loc), c.localAfter);
        // The invoice turned into the marker loses its lines too: only its header remains.
        EXPECT_EQ(count(loc, "strfaclig"), 0);
        EXPECT_EQ(text(loc, "select group_concat(trt_fact) from strtraite"), "000000");   // bills "000000" stay
        EXPECT_EQ(text(srv, "select group_concat(trt_fact) from strtraite"), "000101");
        EXPECT_EQ(text(srv, "select fac_ht from strfacent limit 1"), "10.5");   // values unchanged
    }
}

TEST_F(LocalCopy, ReturnCarriesTheEditionsFurtherFields) {
    gl_spe_cod = "KS";
    auto loc = local("vente.mdb");
    // Two of these fields belong to the edition's further header fields and must travel; fac_comm
    // is in neither list and serves as the counter-example.
    document(loc, "000101", "ENT", 2, {{"fac_imm", "AB-123-CD"}, {"fac_imm_new", "EF-456-GH"}, {"fac_comm", "X"}});
    loc->execute("update strfaclig set fac_km = 1200");
    returnLocalDocuments(dataDir(), edition("KS"));
    auto srv = server("vente.mdb");
    EXPECT_EQ(text(srv, "select fac_imm || ' ' || fac_imm_new from strfacent"), "AB-123-CD EF-456-GH");
    EXPECT_TRUE(srv->scalar("select fac_comm from strfacent").isNull());   // outside the lists
    EXPECT_EQ(srv->scalar("select min(fac_km) from strfaclig").toDouble(), 1200);
}

TEST_F(LocalCopy, VkReturnsItsLocalDeliveryNotesToo) {
    document(local("vente.mdb"), "450001", "ENT", 2, {{"fac_dep", "DEP045"}});
    document(local("bonliv.mdb"), "450010", "ENT", 2, {{"fac_dep", "DEP045"}});
    // The plan adds up the files the edition returns: one invoice in vente.mdb and one delivery
    // note in bonliv.mdb.
    EXPECT_EQ(planReturn(dataDir(), edition("VK")).documents, 2);
    returnLocalDocuments(dataDir(), edition("VK"));
    EXPECT_EQ(text(server("bonliv.mdb"), "select fac_no || fac_dep from strfacent"), "450010DEP045");
    // Each file keeps a marker of its own, since each has its own last number.
    EXPECT_EQ(headers(local("bonliv.mdb")), "450010:DEB");
    EXPECT_EQ(headers(local("vente.mdb")), "450001:DEB");
}

// Two kinds of clash are set up: 000102 has a header on both sides, 000103 only a bill on both
// sides. 000101 and 000104 are free and must go in spite of them.
TEST_F(LocalCopy, ClashingNumbersAreHeldBackAndTheOthersGo) {
    auto loc = local("vente.mdb");
    document(loc, "000100", "DEB", 0);
    document(loc, "000101", "ENT", 2);
    document(loc, "000102", "ENT", 2, {{"fac_cde", "000007"}, {"fac_fdat", "02/03/2026"}, {"fac_ttc", 12.6}});
    document(loc, "000104", "ENT", 1);
    bill(loc, "000101");
    bill(loc, "000103");
    auto srv = server("vente.mdb");
    document(srv, "000102", "ENT", 1, {{"fac_cde", "000009"}, {"fac_fdat", "01/03/2026"}, {"fac_ttc", 99}});
    bill(srv, "000103");
    const ReturnPlan plan = planReturn(dataDir(), edition("XA"));
    // A bill without a header is enough to make a clash, so the comparison cannot look at headers
    // alone.
    EXPECT_EQ(plan.clashes, QStringList({"000102", "000103"}));
    // The text gives both sides so the user can tell the two documents apart; totals are shown
    // with a comma and two decimals, 12.6 as 12,60.
    EXPECT_EQ(plan.clashDetails,
              QStringList({"N° 000102 : local client 000007 du 02/03/2026, total 12,60 ; serveur client 000009 du 01/03/2026, "
                           "total 99,00",
                           "N° 000103 : local : une traite seule ; serveur : une traite ou des lignes de ce numéro"}));
    const ReturnOutcome out = returnLocalDocuments(dataDir(), edition("XA"));
    EXPECT_EQ(out.held, QStringList({"000102", "000103"}));
    EXPECT_EQ(out.headers, 2);
    // Two lines from 000101 and one from 000104; the two lines of the held 000102 are not counted.
    EXPECT_EQ(out.lines, 3);
    EXPECT_EQ(out.bills, 1);
    EXPECT_EQ(headers(srv), "000101:ENT 000102:ENT 000104:ENT");
    EXPECT_EQ(count(srv, "strfaclig", "fac_no = '000102'"), 1);   // the server's own 000102 untouched
    // The held documents stay whole in the local file beside the new marker.
    EXPECT_EQ(headers(loc), "000102:ENT 000104:DEB");
    EXPECT_EQ(count(loc, "strfaclig", "fac_no = '000102'"), 2);
    EXPECT_EQ(text(loc, "select group_concat(trt_fact) from strtraite"), "000103");

    // Sent again under the server's next number on request: header, lines and bill.
    const std::optional<Renumbering> r = resendUnderServerNumber(dataDir(), edition("XA"), "000102");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->from, "000102");
    // The highest header on the server is 000104, so the next number is 000105.
    EXPECT_EQ(r->to, "000105");
    EXPECT_EQ(headers(srv), "000101:ENT 000102:ENT 000104:ENT 000105:ENT");
    EXPECT_EQ(text(srv, "select fac_cde from strfacent where fac_no = '000105'"), "000007");
    EXPECT_EQ(count(srv, "strfaclig", "fac_no = '000105'"), 2);
    // Once sent under its new number, 000102 leaves the local file, and the marker is not moved by
    // it.
    EXPECT_EQ(headers(loc), "000104:DEB");
    const std::optional<Renumbering> b = resendUnderServerNumber(dataDir(), edition("XA"), "000103");
    ASSERT_TRUE(b);
    // The bill has no header to follow, yet it takes a number from the same series: 000105 was
    // just given, so it becomes 000106.
    EXPECT_EQ(b->to, "000106");
    EXPECT_EQ(count(srv, "strtraite", "trt_fact = '000106'"), 1);
    EXPECT_EQ(count(loc, "strtraite"), 0);
    // Nothing is left under 000103 in the local file, so the second request returns no renumbering
    // instead of sending again.
    EXPECT_FALSE(resendUnderServerNumber(dataDir(), edition("XA"), "000103"));
    EXPECT_TRUE(planReturn(dataDir(), edition("XA")).clashes.isEmpty());
}

// Two workstations invoicing in their local folders, each numbering in its
// own block, while head office goes on with its own series: every return
// sends all it holds and meets no number already given, round after round.
TEST_F(LocalCopy, TwoWorkstationsReturnTheirLocalInvoicesWithoutAClash) {
    const QString first = os::localRoot();
    const QString second = QDir(first).absoluteFilePath("../second_workstation");
    ASSERT_TRUE(QDir().mkpath(second));
    auto srv = server("vente.mdb");
    document(srv, "000040", "ENT", 1);
    const documents::Context headOffice{"XA", "", "", false};
    for (int round = 0; round < 2; ++round) {
        // The local root is a single setting for the process, so one test plays both workstations
        // by switching it before it opens the local file.
        for (const auto& [root, code] : {std::pair{first, "1"}, std::pair{second, "2"}}) {
            os::setLocalRoot(root);
            auto loc = local("vente.mdb");
            const documents::Context ws{"XA", "", code, true};
            // Each document is stored before the next number is asked for, because the series is
            // read from the file. In the second round the marker left by the first return, 550002,
            // is what makes the next number 550003.
            for (int i = 0; i < 2; ++i) document(loc, *documents::nextOfSeries(*loc, ws, documents::Kind::FAC), "ENT", 2);
            document(srv, *documents::nextOfSeries(*srv, headOffice, documents::Kind::FAC), "ENT", 1);
        }
        // Returns start only when both workstations and head office have written, so each return
        // meets numbers added by the others since the last round.
        for (const QString& root : {first, second}) {
            os::setLocalRoot(root);
            EXPECT_TRUE(planReturn(dataDir(), edition("XA")).clashes.isEmpty()) << round;
            const ReturnOutcome out = returnLocalDocuments(dataDir(), edition("XA"));
            EXPECT_TRUE(out.held.isEmpty()) << round;
            EXPECT_EQ(out.headers, 2) << round;
            EXPECT_EQ(out.lines, 4) << round;
        }
    }
    // Back to the first workstation, whose local file is read below.
    os::setLocalRoot(first);
    EXPECT_EQ(headers(srv), "000040:ENT 000041:ENT 000042:ENT 000043:ENT 000044:ENT 550001:ENT 550002:ENT 550003:ENT "
                            "550004:ENT 600001:ENT 600002:ENT 600003:ENT 600004:ENT");
    EXPECT_EQ(headers(local("vente.mdb")), "550004:DEB");
    // A held one sent again takes head office's next number, below the blocks.
    EXPECT_EQ(*documents::nextOfSeries(*srv, headOffice, documents::Kind::FAC), "000045");
}

// The local file keeps a sum for each header, line and bill as the program
// writes it: a value changed behind its back (a damaged disk), in a line or
// in a bill, holds the whole return back, naming the file and the row; the
// program's own writes (a line added, a line changed, a bill changed) go.
TEST_F(LocalCopy, ALocalRowChangedBehindTheProgramsBackHoldsTheReturnBack) {
    struct Case {
        const char* what;
        const char* changed;   // the text whose last letter is changed in the file's bytes
        const char* row;       // the row the refusal names
    };
    const Case cases[] = {
        {"a document line", "ROUE AVANT", "la ligne 002 du document N° 000101"},
        {"a bill", "BANQUE DU NORD", "la traite de la facture N° 000101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"strfacent", "strfaclig", "strtraite"}) server("vente.mdb")->execute(QString("delete from ") + t);
        const QString path = data::localFilePath("vente.mdb");
        // Each case needs a new local file, because the bytes are searched below for a text that
        // must occur once.
        QFile::remove(path);
        auto loc = local("vente.mdb");
        add(loc, "strfacent", {{"fac_no", "000100"}, {"fac_lg", "DEB"}});
        document(loc, "000101", "ENT", 2);
        add(loc, "strfaclig", {{"fac_no", "000101"}, {"fac_lg", "002"}, {"fac_lib", "ROUE AVANT"}, {"fac_qtel", 2}});
        bill(loc, "000101");
        // Changes made through the database after the rows were added: the sums must follow them,
        // or the final return of the undamaged file would be refused.
        loc->execute("update strfaclig set fac_qtel = 3 where fac_lg = '001'");
        loc->execute("update strtraite set trt_dom = 'BANQUE DU NORD' where trt_fact = '000101'");
        // The connection is let go before the file is read and rewritten as raw bytes.
        loc.reset();
        const QByteArray good = bytes(path);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray b = f.readAll();
            const QByteArray changed(c.changed);
            const qsizetype at = b.indexOf(changed);
            ASSERT_GE(at, 0);
            ASSERT_EQ(b.indexOf(changed, at + 1), -1);   // the one row holding it
            // One letter replaces another, ROUE AVANT becoming ROUE AVANX, so lengths and layout
            // stay the same and SQLite still reads the file. Only the row's sum can show the
            // change.
            b[at + changed.size() - 1] = 'X';
            f.seek(0);
            f.write(b);
        }
        // The plan and the return must each refuse by themselves, as a return can be called
        // without a plan before it.
        for (int i = 0; i < 2; ++i) {
            try {
                if (i == 0) planReturn(dataDir(), edition("XA"));
                else returnLocalDocuments(dataDir(), edition("XA"));
                ADD_FAILURE() << "a changed local file was returned";
            } catch (const db::PlainError& e) {
                EXPECT_TRUE(e.description().startsWith("Le fichier " + os::nativePath(path) + " est endommagé : " +
                                                       QString::fromUtf8(c.row) +
                                                       " ne correspond plus à ce que ce poste a enregistré : rien n'a été "
                                                       "intégré ni modifié. Aucune facture n'a été transférée."))
                    << e.description().toStdString();
            }
        }
        EXPECT_EQ(count(server("vente.mdb"), "strfacent"), 0);
        EXPECT_EQ(count(server("vente.mdb"), "strfaclig"), 0);
        EXPECT_EQ(count(server("vente.mdb"), "strtraite"), 0);
        // The file as the program wrote it: the return goes, once.
        {
            // Puts back the bytes kept before the damage, which shows that the refusals came from
            // the changed letter alone.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(good);
        }
        const ReturnOutcome r = returnLocalDocuments(dataDir(), edition("XA"));
        EXPECT_EQ(r.headers, 1);
        EXPECT_EQ(r.lines, 3);
        EXPECT_EQ(r.bills, 1);
        EXPECT_EQ(text(server("vente.mdb"), "select trt_dom from strtraite where trt_fact = '000101'"), "BANQUE DU NORD");
        EXPECT_EQ(planReturn(dataDir(), edition("XA")).documents, 0);   // the marker left alone, its sums kept
    }
}

TEST_F(LocalCopy, ALocalFileWithoutItsLinesIsRefusedAndNothingGoes) {
    auto loc = local("vente.mdb");
    document(loc, "000101", "ENT", 2);
    loc->execute("drop table strfaclig");
    loc.reset();
    for (int i = 0; i < 2; ++i) {
        try {
            if (i == 0) planReturn(dataDir(), edition("XA"));
            else returnLocalDocuments(dataDir(), edition("XA"));
            FAIL() << "a local file without its lines was read";
        } catch (const db::RuntimeError& e) {
            EXPECT_EQ(e.number(), db::errTableNotFound);
            EXPECT_TRUE(e.description().contains("la table strfaclig y manque")) << e.description().toStdString();
        }
    }
    EXPECT_EQ(count(server("vente.mdb"), "strfacent"), 0);
    // Not made again behind the user's back.
    EXPECT_EQ(open(data::localFilePath("vente.mdb"))->scalar("select count(*) from sqlite_master where name = 'strfaclig'").toInt(), 0);
}

// A return stopped at any point (an error half-way, a full disk, a missing
// data folder) leaves both files as they were; running it again sends each
// invoice once.
TEST_F(LocalCopy, InterruptedReturnLeavesBothFilesWholeAndRunsAgainOnce) {
    auto loc = local("vente.mdb");
    document(loc, "000100", "DEB", 0);
    for (const char* no : {"000101", "000102", "000103"}) document(loc, no, "ENT", 4);
    bill(loc, "000101");
    // Lines long enough that the data folder's file must grow to take them.
    loc->execute("update strfaclig set fac_memo = ?", {QString(5000, QChar('x'))});
    const QString before = headers(loc);
    // Both sides are checked each time: three invoices of four lines and one bill still in the
    // local file, nothing on the server.
    auto unchanged = [&] {
        EXPECT_EQ(headers(loc), before);
        EXPECT_EQ(count(loc, "strfaclig"), 12);
        EXPECT_EQ(count(loc, "strtraite"), 1);
        EXPECT_EQ(count(server("vente.mdb"), "strfacent"), 0);
        EXPECT_EQ(count(server("vente.mdb"), "strfaclig"), 0);
    };
    // Stops the return at two of its steps in turn. The second pass uses the same files, which
    // works only because the first left them unchanged.
    for (const char* at : {"sent", "marked"}) {
        SCOPED_TRACE(at);
        setReturnStepHookForTests([at](const QString& step, db::Database&) {
            if (step == QLatin1String(at)) db::raise(db::errGeneral, "coupure");
        });
        EXPECT_THROW(returnLocalDocuments(dataDir(), edition("XA")), db::RuntimeError);
        unchanged();
    }
    // A full disk on the data folder's side.
    setReturnStepHookForTests([](const QString& step, db::Database& d) {
        // Caps the attached server database at its present number of pages, so the long lines
        // cannot be stored and SQLite reports a full disk. The cap belongs to the connection and
        // is not written to the file.
        if (step == QLatin1String("attached"))
            d.execute("PRAGMA srv_vente.max_page_count = " + d.scalar("PRAGMA srv_vente.page_count").toString());
    });
    EXPECT_THROW(returnLocalDocuments(dataDir(), edition("XA")), db::RuntimeError);
    unchanged();
    setReturnStepHookForTests({});
    // The data folder out of reach.
    const QString serverFile = os::findPath(dataDir() + "vente.mdb");
    ASSERT_TRUE(QFile::rename(serverFile, serverFile + ".absent"));
    EXPECT_THROW(planReturn(dataDir(), edition("XA")), db::RuntimeError);
    EXPECT_THROW(returnLocalDocuments(dataDir(), edition("XA")), db::RuntimeError);
    // The file must be back in place before the check, which opens it to count its rows.
    ASSERT_TRUE(QFile::rename(serverFile + ".absent", serverFile));
    unchanged();

    returnLocalDocuments(dataDir(), edition("XA"));
    EXPECT_EQ(text(server("vente.mdb"), "select group_concat(fac_no) from strfacent"), "000101,000102,000103");
    EXPECT_EQ(count(server("vente.mdb"), "strfaclig"), 12);
    EXPECT_EQ(planReturn(dataDir(), edition("XA")).documents, 0);   // nothing left to send twice
}

// The process killed in the middle of a return: the engine's journal puts both
// files back as they were when they are next opened.
TEST_F(LocalCopy, KilledReturnLeavesBothFilesWhole) {
    auto loc = local("vente.mdb");
    document(loc, "000100", "DEB", 0);
    document(loc, "000101", "ENT", 3);
    document(loc, "000102", "ENT", 3);
    // The death test below runs in a child process, and an open SQLite connection must not be
    // carried across a fork.
    loc.reset();
    EXPECT_EXIT(
        {
            setReturnStepHookForTests([](const QString& step, db::Database&) {
                // SIGKILL cannot be caught: no destructor and no rollback runs, so only what is
                // already on disk can restore the files. The hook is set in the child process
                // alone and does not touch the return made afterwards.
                if (step == QLatin1String("marked")) std::raise(SIGKILL);
            });
            returnLocalDocuments(dataDir(), edition("XA"));
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(headers(local("vente.mdb")), "000100:DEB 000101:ENT 000102:ENT");
    EXPECT_EQ(count(local("vente.mdb"), "strfaclig"), 6);
    EXPECT_EQ(count(server("vente.mdb"), "strfacent"), 0);
    returnLocalDocuments(dataDir(), edition("XA"));
    EXPECT_EQ(count(server("vente.mdb"), "strfacent"), 2);
    // Two invoices of three lines each, sent once although the first attempt had reached the
    // marking step.
    EXPECT_EQ(count(server("vente.mdb"), "strfaclig"), 6);
}

} // namespace
