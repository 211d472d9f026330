// Rules of the supplier documents without a window: kinds, files, captions and
// colours, the list query with its searches and sorts, the list buttons and
// hand-offs, numbering in each supplier file, the header write with the
// supplier columns and the rewrite of the lines, the supplier fill-in,
// deletion, and the menu items that open the manager.
#include "documents/core/doc_delete.h"
#include "documents/core/doc_header.h"
#include "documents/core/doc_list.h"
#include "shell/edition.h"
#include "support/fixture.h"

#include <set>
#include <thread>

using namespace documents;

namespace {
// The profile is passed as an argument to the functions under test, so the files, captions,
// buttons and columns expected below are the ones they yield for this profile.
const FacgesProfile& suppliers() { return supplierDocumentsProfile(); }
} // namespace

TEST(SupplierKinds, EntriesFilesCaptionsColoursAndButtons) {
    const Context ctx{"IR", "", ""};
    EXPECT_EQ(kindEntries(suppliers(), ctx), (QStringList{"0 - Les Appels d'offres", "1 - Les Commandes"}));
    EXPECT_EQ(openingKindEntry(suppliers(), ctx, Kind::APO), "0 - Les Appels d'offres");
    EXPECT_EQ(openingKindEntry(suppliers(), ctx, Kind::CDF), "1 - Les Commandes");
    // A row with no kind is an entry that must be refused. The bare "1" gives the same choice as
    // the full text, so the words after the digit are not needed, while "5 - ..." shows that a
    // well-formed entry is still refused when its number is not one of this profile's kinds.
    const struct {
        const char* entry;
        std::optional<Kind> kind;
        const char* caption;
    } entries[] = {
        {"0 - Les Appels d'offres", Kind::APO, "Les Appels d'offre"},
        {"1 - Les Commandes", Kind::CDF, "Les Commandes"},
        {"1", Kind::CDF, "Les Commandes"},
        {"5 - Les Factures archivées", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& e : entries) {
        const std::optional<KindChoice> c = kindFromEntry(suppliers(), e.entry);
        // This has to be an ASSERT: the loop dereferences both optionals further down, and a
        // refused row leaves at the next line without a caption check.
        ASSERT_EQ(c.has_value(), e.kind.has_value()) << e.entry;
        if (!c) continue;
        EXPECT_EQ(c->kind, *e.kind) << e.entry;
        EXPECT_EQ(c->caption, e.caption) << e.entry;
    }
    EXPECT_EQ(kindFromCode("APO"), Kind::APO);
    EXPECT_EQ(kindCode(Kind::CDF), "CDF");
    EXPECT_EQ(kindCode(Kind::Other), "");
    EXPECT_EQ(documentFile(suppliers(), Kind::APO), "apofou.mdb");
    EXPECT_EQ(documentFile(suppliers(), Kind::CDF), "cdefou.mdb");
    // The list title ends in "offres" while the caption chosen from the entry above ends in
    // "offre". They are two separate texts, and changing one to match the other breaks a check.
    EXPECT_EQ(listCaption(suppliers(), Kind::APO, true), "Les Appels d'offres");
    EXPECT_EQ(listColour(Kind::APO), QColor(128, 255, 128));
    EXPECT_EQ(listColour(Kind::CDF), QColor(255, 255, 128));

    const ListButtons apo = listButtons(suppliers(), ctx, Kind::APO);
    EXPECT_TRUE(apo.transfer);
    EXPECT_TRUE(apo.remove);
    EXPECT_EQ(apo.transferCaption, "Transfert en Commande");
    EXPECT_EQ(apo.referenceCaption, "N° Offre");
    const ListButtons cdf = listButtons(suppliers(), ctx, Kind::CDF);
    EXPECT_FALSE(cdf.transfer);
    EXPECT_FALSE(cdf.remove);
    // A call for tenders goes to its transfer whatever its state.
    const std::optional<TransferPlan> plan = transferPlan(suppliers(), Kind::APO, TransferButton::First);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->target, "IR_trsao");
    EXPECT_TRUE(plan->refusalField.isEmpty());
    // An order has no transfer plan at all, which agrees with its transfer button being off above.
    EXPECT_FALSE(transferPlan(suppliers(), Kind::CDF, TransferButton::First));
    EXPECT_EQ(printFormFor(suppliers(), ctx, Kind::CDF, QString()), "IR_facedt");
    EXPECT_EQ(deletionMode(Kind::APO), DeletionMode::Whole);
    // Each supplier file has one series, whatever the workstation.
    EXPECT_EQ(seriesClause(Context{"IR", "", "WQ"}, Kind::CDF), "");
    EXPECT_EQ(seriesClause(Context{"IR", "", "FL"}, Kind::APO), "");
}

TEST(SupplierList, QueriesOfTheSearchBoxes) {
    // Each search box has a value that means no condition: "999999" for selclt and "0" for the
    // other three. The remaining conditions are joined with "and" in a fixed order, and the last
    // of the number, ht and ttc searches in use also picks the sort. With "12" and "1500" both
    // conditions apply, but the order is fac_ht. With none of these three, the list runs from the
    // highest fac_no down, even when a supplier is chosen.
    const struct {
        const char *selclt, *selfac, *ht, *ttc;
        const char* selection;
        const char* order;
        QVariantList params;
    } cases[] = {
        {"999999", "0", "0", "0", "Select * from strfacent ", " order by fac_no DESC", {}},
        {"000007", "0", "0", "0", "Select * from strfacent where fac_cde = ? ", " order by fac_no DESC", {"000007"}},
        {"O'N%", "0", "0", "0", "Select * from strfacent where fac_cde = ? ", " order by fac_no DESC", {"O'N%"}},
        {"999999", "12", "0", "0", "Select * from strfacent where fac_no >= ? ", " order by fac_no", {"000012"}},
        {"999999", "abc", "0", "0", "Select * from strfacent ", " order by fac_no DESC", {}},
        {"999999", "0", "12,75", "0", "Select * from strfacent where fac_ht >= ? ", " order by fac_ht", {12.75}},
        {"999999", "12", "1500", "0", "Select * from strfacent where fac_no >= ? and fac_ht >= ? ", " order by fac_ht",
         {"000012", 1500.0}},
        {"000007", "12", "1500", "8,5", "Select * from strfacent where fac_cde = ? and fac_no >= ? and fac_ht >= ? and fac_ttc >= ? ",
         " order by fac_ttc", {"000007", "000012", 1500.0, 8.5}},
    };
    for (const auto& c : cases) {
        ListSearch s;
        s.selclt = c.selclt;
        s.selfac = c.selfac;
        s.selmontht = c.ht;
        s.selmontttc = c.ttc;
        // The number is bound as text padded to six digits, "12" becoming "000012", so that
        // comparing it with the stored numbers as text follows numeric order. Text that is no
        // number, such as "abc", adds no condition. Amounts accept a decimal comma: "12,75" is
        // bound as 12.75.
        const ListQuery q = buildListQuery(suppliers(), s);
        EXPECT_EQ(q.selection, QString::fromUtf8(c.selection)) << c.selclt << c.selfac << c.ht << c.ttc;
        EXPECT_EQ(q.order, QString::fromUtf8(c.order)) << c.selclt << c.selfac << c.ht << c.ttc;
        // Values travel as parameters and never inside the SQL text. "O'N%" therefore arrives with
        // its quote intact, and since the clause uses "=", the percent sign is an ordinary
        // character.
        EXPECT_EQ(q.params, c.params) << c.selclt << c.selfac << c.ht << c.ttc;
    }
    // Headings sort on their fields, dates on their sortable twins.
    const struct {
        int col;
        const char* field;
    } sorts[] = {{0, "FAC_NO"}, {2, "FAC_NOM"}, {6, "FAC_HT"}, {8, "fac_datf"}, {9, "fac_dlp_tri"},
                 {10, "fac_liv_tri"}, {11, "fac_cpt"}, {15, ""}, {-1, ""}};
    // A date shown as dd/mm/yyyy would sort by day first, hence the yyyymmdd columns for 9 and 10.
    // Columns 15 and -1 give an empty field, meaning there is nothing to sort on.
    for (const auto& s : sorts) EXPECT_EQ(sortFieldOfColumn(suppliers(), s.col), s.field) << s.col;
    // This ties index 9 of the sort table above to its heading: inserting a column before it would
    // shift both.
    EXPECT_EQ(listColumns(suppliers())[9].heading, "Livr. Prévue");
}

TEST(SupplierMenu, ItemsOnlyInTheTradeEditionAndNotOnTheRepresentativesWorkstations) {
    const struct {
        const char *edition, *vqd;
        bool enabled;
    } cases[] = {{"IR", "", true}, {"IR", "WQ", true}, {"IR", "TS", false}, {"IR", "FL", false},
                 {"XA", "", false}, {"GV", "TS", false}};
    for (const auto& c : cases) {
        bool enabled = true;   // the rules apply in order: the last one on the item stands
        // The states are replayed in list order, so a later rule overrides an earlier one. States
        // that set visibility are skipped because they say nothing about enabling, and an item
        // that no rule mentions stays enabled.
        for (const shell::MenuState& s : shell::mainMenuStates(c.edition, "", c.vqd))
            if (s.item == QLatin1String("mnu2_ach") && !s.setsVisible) enabled = s.on;
        EXPECT_EQ(enabled, c.enabled) << c.edition << " " << c.vqd;
    }
}

// ---------------------------------------------------------------- with a data folder

namespace {

// Opens the three databases of the data folder: zendaro.mdb with the articles and supplier cards,
// and one file per document kind, each with its headers in strfacent and its lines in strfaclig.
// The saves and deletions receive only the folder and file name; the tests then read the outcome
// through these handles.
class SupplierFiles : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
        cdf_ = db::Database::open(dataDir() + "cdefou.mdb");
        apo_ = db::Database::open(dataDir() + "apofou.mdb");
    }
    HeaderCard card(const QString& no = QString()) {
        HeaderCard c;
        c.Txtno = no;
        c.Txtcde = "000007";
        c.Txtnom = "MARTIN";
        // The same date is given twice, as shown and in sortable form: 04/05/2026 is 4 May, so
        // 20260504. Change both together.
        c.Mskfdat = "04/05/2026";
        c.Txtdatf = "20260504";
        c.Txtsai = "USD";
        c.Txtrglt = "99";
        c.modeRglt = "30 jours";
        return c;
    }
    SaveRequest request(SaveMode mode, Kind k = Kind::CDF) {
        SaveRequest r;
        r.dataFolder = dataDir();
        r.documentFile = documentFile(suppliers(), k);
        r.ctx = Context{"IR", "", ""};
        r.kind = k;
        r.mode = mode;
        // Only an added document takes a new number; a changed one keeps the number on its card. A
        // Change request also needs the image of the row as it was read, which the caller fills
        // in.
        r.renumber = mode == SaveMode::Add;
        r.vehicleBlockInUse = false;
        return r;
    }
    // Writes one header, marked 'ENT', and two lines: '000', which carries no article, and '005'
    // for ART1. The deletion test counts on exactly two lines per document, and the rewrite test
    // looks for line '005'.
    static void insertHeader(db::Database& d, const QString& no, const QString& cpt = "N") {
        d.execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_cpt) values (?, 'ENT', '000007', 'X', ?)",
                  {no, cpt});
        d.execute("insert into strfaclig (fac_no, fac_lg, fac_cde) values (?, '000', '000007')", {no});
        d.execute("insert into strfaclig (fac_no, fac_lg, fac_cde, fac_art, fac_cok) values (?, '005', '000007', 'ART1', 'X')",
                  {no});
    }
    db::DatabasePtr zen_, cdf_, apo_;
};

} // namespace

TEST_F(SupplierFiles, NumbersCountPerFileFromAnEmptyOne) {
    HeaderCard c = card("123456");
    // The number typed on the card is ignored when adding: 123456 goes in, and the empty file
    // gives 000001.
    EXPECT_EQ(saveHeader(c, request(SaveMode::Add)).number, "000001");
    insertHeader(*cdf_, "000041");
    c = card();
    // The series goes on from the stored number 000041, not from the count of headers, which is
    // two here and would have given 000003.
    EXPECT_EQ(saveHeader(c, request(SaveMode::Add)).number, "000042");
    c = card();
    // The tenders file is still empty, so its series starts at 000001 although the orders have
    // reached 000042.
    EXPECT_EQ(saveHeader(c, request(SaveMode::Add, Kind::APO)).number, "000001");
}

TEST_F(SupplierFiles, TwoWorkstationsNumberingAtOnceNeverShareANumber) {
    std::vector<QString> numbers[2];
    // Each thread appends only to its own vector, so the test itself needs no lock; the only thing
    // shared between the savers is the orders file.
    auto saver = [&](int w) {
        for (int i = 0; i < 15; ++i) {
            HeaderCard c = card();
            numbers[w].push_back(saveHeader(c, request(SaveMode::Add)).number);
        }
    };
    std::thread a(saver, 0), b(saver, 1);
    a.join();
    b.join();
    std::set<QString> all(numbers[0].begin(), numbers[0].end());
    all.insert(numbers[1].begin(), numbers[1].end());
    // A set drops duplicates, so 2 x 15 saves leave 30 entries only if every number differs; one
    // shared number would leave 29.
    EXPECT_EQ(all.size(), 30u);
    // Each save also writes one '000' line beside its header, so the lines must number 30 as well.
    EXPECT_EQ(cdf_->scalar("select count(*) from strfaclig where fac_lg = '000'").toInt(), 30);
}

TEST_F(SupplierFiles, TheSupplierColumnsOfEachKind) {
    HeaderCard c = card();
    c.mskliv = "20/06/2026";
    ASSERT_EQ(saveHeader(c, request(SaveMode::Add)).status, SaveStatus::Saved);
    // A column name cannot be bound as a parameter, so it is put into the text. There is no where
    // clause because the file holds a single header at this point.
    const auto order = [&](const char* f) { return cdf_->scalar(QStringLiteral("select %1 from strfacent").arg(f)); };
    // The card left this date unset, and for an order that is stored as the blank input mask, not
    // as Null; its sortable twin is eight underscores.
    EXPECT_EQ(order("fac_dlp").toString(), "__/__/____");
    EXPECT_EQ(order("fac_dlp_tri").toString(), "________");
    EXPECT_EQ(order("fac_liv").toString(), "20/06/2026");
    EXPECT_EQ(order("fac_liv_tri").toString(), "20260620");
    EXPECT_EQ(order("mode_rglt").toString(), "30 jours");
    EXPECT_EQ(order("fac_sai").toString(), "USD");   // the currency chosen stays
    EXPECT_EQ(order("fac_rglt").toString(), "99");
    EXPECT_EQ(order("fac_cdat").toString(), "");   // no order date: stored empty
    EXPECT_TRUE(order("fac_datc").isNull());
    // A call for tenders stores no delivery date; an empty payment text is "*".
    c = card();
    c.modeRglt.clear();
    saveHeader(c, request(SaveMode::Add, Kind::APO));
    EXPECT_TRUE(apo_->scalar("select fac_dlp from strfacent").isNull());
    EXPECT_TRUE(apo_->scalar("select fac_liv_tri from strfacent").isNull());
    EXPECT_EQ(apo_->scalar("select mode_rglt from strfacent").toString(), "*");
}

TEST_F(SupplierFiles, ARewriteFailingHalfWayWritesNothing) {
    insertHeader(*cdf_, "000005");
    // The article carries two accounts, so the account written on the line shows which one the
    // rewrite picked.
    zen_->execute("insert into strarticle (ref_art, col_art, tva_art, cpt_art, cpte_art) values ('ART1', 'X', '1', "
                  "'607100000', '607900000')");
    auto rs = db::Recordset::open(cdf_, "Select * from strfacent where fac_no = '000005'");
    SaveRequest r = request(SaveMode::Change);
    // The image keeps the header as it was before the change. It can serve again for the second
    // save because the failed one leaves the row untouched.
    r.image = db::RowImage::of(*rs);
    HeaderCard c = card("000005");
    c.txtcfm = "TROP";   // the lines' family code holds three characters: the line write fails
    EXPECT_THROW(saveHeader(c, r), db::RuntimeError);
    EXPECT_EQ(cdf_->scalar("select fac_nom from strfacent").toString(), "X");
    // The header still has its old name and line '005' still has no VAT: the header and its lines
    // are written together or not at all.
    EXPECT_TRUE(cdf_->scalar("select fac_tva from strfaclig where fac_lg = '005'").isNull());
    // The same with a good family code: the header and its lines together; an
    // export supplier's lines take VAT "0" and the export account.
    c.txtcfm = "000";
    c.txtexp = "O";
    ASSERT_EQ(saveHeader(c, r).status, SaveStatus::Saved);
    EXPECT_EQ(cdf_->scalar("select fac_nom from strfacent").toString(), "MARTIN");
    EXPECT_EQ(cdf_->scalar("select fac_dop from strfacent").toString(), "E");
    EXPECT_EQ(cdf_->scalar("select fac_tva from strfaclig where fac_lg = '005'").toDouble(), 0);
    // With the export flag "O" the account comes from cpte_art, 607900000, and not from cpt_art,
    // 607100000.
    EXPECT_EQ(cdf_->scalar("select fac_cpta from strfaclig where fac_lg = '005'").toString(), "607900000");
    EXPECT_EQ(cdf_->scalar("select fac_cde from strfaclig where fac_lg = '000'").toString(), "000007");
}

TEST_F(SupplierFiles, DeletionOfNewTransferredAndGroupedDocuments) {
    const struct {
        const char *number, *cpt;
        DeletionOutcome outcome;
    } cases[] = {{"000001", "N", DeletionOutcome::Deleted},
                 {"000002", "T", DeletionOutcome::Refused},
                 {"000003", "F", DeletionOutcome::Refused},
                 {"000004", "", DeletionOutcome::Deleted}};
    // All the documents are in place before the first deletion, so a deletion that reached beyond
    // its own number would spoil the counts of the rows after it.
    for (const auto& c : cases) insertHeader(*apo_, c.number, c.cpt);
    for (const auto& c : cases) {
        EXPECT_EQ(deleteDocument(suppliers(), Kind::APO, dataDir(), "apofou.mdb", c.number), c.outcome) << c.number;
        const int left = c.outcome == DeletionOutcome::Deleted ? 0 : 1;
        EXPECT_EQ(apo_->scalar("select count(*) from strfacent where fac_no = ?", {c.number}).toInt(), left);
        // A refused document keeps both lines from insertHeader and a deleted one keeps none, so
        // no line is left without its header.
        EXPECT_EQ(apo_->scalar("select count(*) from strfaclig where fac_no = ?", {c.number}).toInt(), 2 * left);
    }
    // An unknown number has its own outcome, distinct from a document that exists but is refused
    // for its state.
    EXPECT_EQ(deleteDocument(suppliers(), Kind::APO, dataDir(), "apofou.mdb", "000009"), DeletionOutcome::NotFound);
}

TEST_F(SupplierFiles, FillInAndTermsFromTheSupplierCard) {
    zen_->execute("insert into strfournis (fou_cod, fou_nom, fou_ad1, fou_ad2, fou_reglt, fou_exp) values "
                  "('000007', 'MARTIN', '3 QUAI', null, null, null), ('000008', 'MORIN', '', '', 'comptant', 'O')");
    // This text in fou_resp marks a supplier card as deleted, and it is what makes the fill-in
    // below return false.
    zen_->execute("update strfournis set fou_resp = 'FICHE SUPPRIMEE' where fou_cod = '000008'");
    auto fou = [&](const char* code) {
        return db::Recordset::open(zen_, "select * from strfournis where fou_cod = ?", {code});
    };
    HeaderCard c;
    c.Txtad2 = "TYPED";
    ASSERT_TRUE(fillFromSupplier(c, *fou("000007")));
    EXPECT_EQ(c.Txtcde, "000007");
    EXPECT_EQ(c.Txtad1, "3 QUAI");
    EXPECT_EQ(c.Txtad2, "TYPED");   // a Null column leaves the box
    const SupplierTerms t = supplierTerms(*fou("000007"));
    EXPECT_EQ(t.exportFlag, "N");   // a Null export flag is not an exporter
    EXPECT_EQ(t.paymentText, "*");
    HeaderCard d;
    // A refused fill-in leaves the card as it was, even the supplier code. The terms are read
    // separately, without that check, so the same card still gives its export flag "O".
    EXPECT_FALSE(fillFromSupplier(d, *fou("000008")));
    EXPECT_TRUE(d.Txtcde.isEmpty());
    EXPECT_EQ(supplierTerms(*fou("000008")).exportFlag, "O");
}
