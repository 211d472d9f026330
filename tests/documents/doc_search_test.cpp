// Re-print dialogs and document search: the edition-to-form tables, the
// values handed over, the range boxes, the search statements run on a real
// file (quotes and "%" in what is typed), the printed list, and the dialogs
// driven through their controls with print forms present or not.
#include "documents/XA_facdiv.h"
#include "documents/XA_facedt.h"
#include "documents/XA_trsedt.h"
#include "documents/core/doc_search.h"
#include "support/rows.h"
#include "documents/core/doc_search_forms.h"
#include "documents/forms.h"
#include "platform/ui/forms.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/requests.h"

using namespace documents;

// ---------------------------------------------------------------- tables without a file

TEST(ReprintForms, EditionToFormTable) {
    // Rows write out just what departs from the defaults, so asks and checks are false unless
    // given. VK has no form in its row and checks set to true: its form is settled later by
    // checkedReprintForm, once depot and kind are known.
    struct Case {
        const char* edition;
        QStringList forms;
        bool asks = false;
        bool checks = false;
    } cases[] = {
        {"XA", {"MQ_facedt"}},
        {"OZ", {"ZH_facedt"}, true},          // then "Edition feuille à feuille ? "
        {"YW", {"ZH_facedt"}},
        {"IR", {"IR_facedt"}},
        {"WU", {"WU_facedt"}},
        {"UE", {"UE_facedt"}},
        {"DQ", {"DQ_facedt"}},
        {"QR", {"QR_facedt"}},
        {"UB", {"YV_facedt"}},
        {"YV", {"YV_facedt"}},
        {"VK", {}, false, true},
        {"TL", {"TL_facedt"}},
        {"GV", {"GV_facedt"}},
        {"KS", {"zfacedtks"}},
        {"NB", {"NB_facedt"}},
        {"XK", {"XK_facedt"}},
        // Editions the table does not name: their own form, else the standard one.
        {"QV", {"QV_facedt"}},
        {"QM", {"MQ_facedt"}},
        {"OJ", {"MQ_facedt"}},
    };
    for (const Case& c : cases) {
        const ReprintPlan p = reprintPlan(QString::fromLatin1(c.edition));
        EXPECT_EQ(p.forms, c.forms) << c.edition;
        EXPECT_EQ(p.asksSheetBySheet, c.asks) << c.edition;
        EXPECT_EQ(p.checksInvoices, c.checks) << c.edition;
    }
    // For VK the kind is looked at before the depot: FAC and FAH give VK_facedt49b at 72 as well
    // as at 45, and the depot matters for the other kinds.
    EXPECT_EQ(checkedReprintForm("VK", "72", Kind::BLV), "VK_facedt72");
    EXPECT_EQ(checkedReprintForm("VK", "72", Kind::FAC), "VK_facedt49b");
    EXPECT_EQ(checkedReprintForm("VK", "45", Kind::FAH), "VK_facedt49b");
    EXPECT_EQ(checkedReprintForm("VK", "49", Kind::CDE), "VK_facedt49");
    // The codes are the source values that reprintRequest writes: invoice file 1 gives HIS and
    // file 2 gives HHI. The number typed is looked up in the matching file.
    EXPECT_EQ(vkCheckedFile("HIS"), "historic.mdb");
    EXPECT_EQ(vkCheckedFile("HHI"), "vente.mdb");
}

// The form for a row of the search result is picked without the kind, so VK goes by depot alone.
// This differs from the dialog: depot 45 has its own VK_facedt45 here, and an unknown depot such
// as "12" gives an empty name instead of a default form.
TEST(ReprintForms, SearchRowForms) {
    struct Case {
        const char* edition;
        const char* depot;
        const char* form;
    } cases[] = {
        {"XA", "", "MQ_facedt"},   {"IR", "", "IR_facedt"},    {"WU", "", "WU_facedt"}, {"QV", "", "QV_facedt"},
        {"TL", "", "TL_facedt"},   {"VK", "49", "VK_facedt49"}, {"VK", "45", "VK_facedt45"},
        {"VK", "72", "VK_facedt72"}, {"VK", "12", ""},          {"GV", "", "GV_facedt"}, {"YV", "", "YV_facedt"},
        {"UE", "", "UE_facedt"},   {"QM", "", "MQ_facedt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(searchReprintForm(QString::fromLatin1(c.edition), QString::fromLatin1(c.depot)), QString::fromLatin1(c.form))
            << c.edition << c.depot;
}

TEST(ReprintHandOff, ValuesOfTheChoices) {
    // Each request is whole: every field from the opener's own choices.
    const auto fields = [](const shell::PrintRequest& r) {
        // Flattens a request into ten strings in a fixed order, so that one comparison covers them
        // together and a failure prints them side by side. The boolean billsDeclined becomes "Non"
        // or an empty text. A field added to PrintRequest must be added here as well, or these
        // checks will not see it.
        return QStringList{documents::kindCode(r.kind), r.first, r.last,   r.current, r.mode,
                           r.source,                    r.option, r.customer, r.folder,  r.billsDeclined ? "Non" : ""};
    };
    // An untouched choice covers the whole number range, with bills (option "O") and source "NON".
    // The current number, fourth in the list, follows the first one.
    ReprintChoice c;
    EXPECT_EQ(fields(reprintRequest(Kind::FAC, c)),
              (QStringList{"FAC", "000000", "999999", "000000", "RED", "NON", "O", "", "", ""}));

    // Four choices are changed at once, and each shows in its own field: mode FBL, option "N" with
    // bills declined, source HHI. The customer code "000000" means no customer and is handed over
    // as an empty text.
    c.customerCopies = true;
    c.withoutBills = true;
    c.customer = "000000";
    c.invoiceFile = 2;
    EXPECT_EQ(fields(reprintRequest(Kind::FAC, c)),
              (QStringList{"FAC", "000000", "999999", "000000", "FBL", "HHI", "N", "", "", "Non"}));

    // Starts again from the defaults; otherwise the customer copies and the declined bills of the
    // previous case would carry over into this one.
    c = ReprintChoice{};
    c.first = "000012";
    c.last = "000030";
    // This choice overrides the kind passed in: the call says FAC, the request says BCG, and the
    // mode becomes EDT.
    c.depositReturns = true;   // "Bons de déconsigne" with "1 seul"
    c.customer = "000012";
    c.invoiceFile = 1;
    EXPECT_EQ(fields(reprintRequest(Kind::FAC, c)),
              (QStringList{"BCG", "000012", "000030", "000012", "EDT", "HIS", "O", "000012", "", ""}));

    // Transfer notes have no document kind, hence the empty code in first place. The option is "N"
    // although no choice was made, unlike the default of reprintRequest.
    EXPECT_EQ(fields(transferReprintRequest("000003", "000009")),
              (QStringList{"", "000003", "000009", "000003", "RED", "NON", "N", "", "", ""}));

    // A row of the search stands for one document, so its number fills first, last and current
    // alike. The flag after the kind marks the archive and gives source HIS; without it the source
    // is FAC, even for a delivery note as in the next case.
    EXPECT_EQ(fields(searchReprintRequest("000042", {Kind::FAC, true})),
              (QStringList{"FAC", "000042", "000042", "000042", "RED", "HIS", "N", "", "", ""}));
    EXPECT_EQ(fields(searchReprintRequest("000042", {Kind::BLV})),
              (QStringList{"BLV", "000042", "000042", "000042", "RED", "FAC", "N", "", "", ""}));
}

// Leaving a box normalises it and may correct the other one. The last box follows the first, as
// one document is the usual case, but "000000" in the first means from the beginning and leaves
// the last alone.
TEST(ReprintHandOff, RangeBoxes) {
    RangeBoxes r = leaveFirstBox("12", "999999");
    EXPECT_EQ(r.first, "000012");
    EXPECT_EQ(r.last, "000012");   // one document by default
    r = leaveFirstBox("000000", "000500");
    EXPECT_EQ(r.last, "000500");
    // "5" is padded to 000005, which is below 000010: the range is refused and the last number is
    // put back to the first, so the boxes never keep a reversed range. An equal number, as in the
    // "10" case below, is accepted.
    r = leaveLastBox("000010", "5");
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.last, "000010");
    r = leaveLastBox("000010", "10");
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.last, "000010");
    // Empty or non-numeric text is left as typed, unlike normaliseNumberSearch, which would make
    // "000000" of it.
    EXPECT_EQ(numberBoxText(""), "");
    EXPECT_EQ(numberBoxText("AB"), "AB");
}

// The mode decides which boxes are checked: 0 looks at the single date, 1 at both ends of the
// range, and untouched criteria pass without a check.
TEST(DocumentSearch, DateChecksAndTypedDates) {
    SearchCriteria c;
    EXPECT_EQ(searchDateFault(c), "");
    c.dateMode = 0;
    // The mask with no digit typed, which is what an unfilled date box holds; it is not an empty
    // string.
    c.date = "__/__/____";
    EXPECT_EQ(searchDateFault(c), "date incorrecte");
    c.dateMode = 1;
    // One end is blank at a time, so that each message is tied to its own box.
    c.dateFrom = "__/__/____";
    c.dateTo = "31/01/2026";
    EXPECT_EQ(searchDateFault(c), "date debut incorrecte");
    c.dateFrom = "01/01/2026";
    c.dateTo = "__/__/____";
    EXPECT_EQ(searchDateFault(c), "date fin incorrecte");
    // Turns day/month/year into year, month, day: 05/02/2026 is 5 February and gives 20260205. In
    // that form text order is date order, which the range conditions and the sort on fac_datf
    // need.
    EXPECT_EQ(sortableOfTyped("05/02/2026"), "20260205");
}

// ---------------------------------------------------------------- searches on a file

namespace {

// Gives the search tests real files to run their statements on: vente_ holds invoices with headers
// in strfacent and lines in strfaclig, zen_ holds the customers.
class SearchFile : public testing_support::AppFixture {
protected:
    void SetUp() override {
        // Has to come first, because the two files are opened in the fixture's data directory.
        AppFixture::SetUp();
        vente_ = db::Database::open(dataDir() + "vente.mdb");
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
    }
    // Writes one header row, marked by 'ENT' in fac_lg. The date is given once in sortable form
    // and stored in both: "20260110" also yields "10/01/2026" from its last two, middle two and
    // first four characters. An empty QVariant for ht is stored as Null, the case of a document
    // without an amount.
    void header(const QString& no, const QString& cde, const QString& datf, const QVariant& ht) {
        vente_->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_datf, fac_fdat, fac_ht) values (?, "
                        "'ENT', ?, ?, ?, ?, ?)",
                        {no, cde, "NOM " + cde, datf, datf.right(2) + "/" + datf.mid(4, 2) + "/" + datf.left(4), ht});
    }
    // Writes one detail row; lg is the line number as three digits. No header is created with it,
    // so a test that needs both adds both.
    void line(const QString& no, const QString& lg, const QString& cde, const QString& dat, const QString& art,
              const QString& cok, const QVariant& ht) {
        vente_->execute("insert into strfaclig (fac_no, fac_lg, fac_cde, fac_dat, fac_art, fac_cok, fac_ht) values (?, ?, "
                        "?, ?, ?, ?, ?)",
                        {no, lg, cde, dat, art, cok, ht});
    }
    // Returns the chosen field in the order the rows arrive, so comparing lists checks the sort as
    // well as the selection.
    QStringList found(const SearchQuery& q, const QString& field = "fac_no") {
        QStringList out;
        auto rs = db::Recordset::open(vente_, q.sql(), q.params);
        for (; !rs->eof(); rs->moveNext()) out << rs->text(field);
        return out;
    }
    db::DatabasePtr vente_, zen_;
};

} // namespace

TEST_F(SearchFile, QueriesAsATable) {
    // The four headers total 100 + 50.5 + 7 = 157.5, the Null amount counting as zero. Two of them
    // share the date 20260115, so the number must decide between them: the higher comes first,
    // 000004 before 000002.
    header("000001", "000010", "20260110", 100);
    header("000002", "O'BRI", "20260115", QVariant());   // a quote in the code, no amount yet
    header("000003", "000010", "20260201", 50.5);
    header("000004", "10%", "20260115", 7);
    line("000001", "000", "000010", "20260110", "", "", QVariant());
    line("000001", "001", "000010", "20260110", "ART'1", "000", 10);
    line("000001", "002", "000010", "20260110", "ART%", "000", 20);
    line("000003", "001", "000010", "20260201", "ART'1", "000", QVariant());
    // Same reference as the line before but another colour. The search on ART'1 with colour 000
    // must drop it, giving a total of 10 and not 15.
    line("000003", "002", "000010", "20260201", "ART'1", "BLE", 5);

    struct Case {
        const char* what;
        SearchCriteria c;
        QStringList numbers;
        double total;
    };
    // Builds fresh criteria and applies one change, so that a row states just what it departs from
    // and nothing leaks from one case to the next.
    const auto crit = [](auto&& change) {
        SearchCriteria c;
        change(c);
        return c;
    };
    const Case cases[] = {
        {"every default: headers newest first", crit([](SearchCriteria&) {}), {"000003", "000004", "000002", "000001"}, 157.5},
        {"one customer with a quote", crit([](SearchCriteria& c) { c.oneCustomer = true; c.customer = "O'BRI"; }), {"000002"}, 0},
        {"a '%' is a character, not a wildcard", crit([](SearchCriteria& c) { c.oneCustomer = true; c.customer = "10%"; }), {"000004"}, 7},
        {"an unknown customer finds nothing", crit([](SearchCriteria& c) { c.oneCustomer = true; c.customer = "999998"; }), {}, 0},
        {"one date", crit([](SearchCriteria& c) { c.dateMode = 0; c.date = "15/01/2026"; }), {"000004", "000002"}, 7},
        {"a date range, both ends included",
         crit([](SearchCriteria& c) { c.dateMode = 1; c.dateFrom = "10/01/2026"; c.dateTo = "15/01/2026"; }),
         {"000004", "000002", "000001"}, 107},
        {"a number range", crit([](SearchCriteria& c) { c.numFrom = "000002"; c.numTo = "000003"; }), {"000003", "000002"}, 50.5},
        {"lines never list line 000, newest first, lines in order",
         crit([](SearchCriteria& c) { c.lines = true; }), {"000003", "000003", "000001", "000001"}, 35},
        {"a reference with a quote and its colour",
         crit([](SearchCriteria& c) { c.lines = true; c.oneReference = true; c.reference = "ART'1"; c.colour = "000"; }),
         {"000003", "000001"}, 10},
        {"a reference with '%'",
         crit([](SearchCriteria& c) { c.lines = true; c.oneReference = true; c.reference = "ART%"; c.colour = "000"; }),
         {"000001"}, 20},
        {"headers keep no reference condition",
         crit([](SearchCriteria& c) { c.oneReference = true; c.reference = "NONE"; c.colour = "000"; }),
         {"000003", "000004", "000002", "000001"}, 157.5},
    };
    for (const Case& k : cases) {
        const SearchQuery q = searchQuery(k.c);
        EXPECT_EQ(found(q), k.numbers) << k.what;
        // The total comes from the same query as the rows. For lines without a reference it is 10
        // + 20 + 5 = 35, with one line's Null adding nothing.
        EXPECT_DOUBLE_EQ(searchTotal(vente_, q), k.total) << k.what;
        // A value with an apostrophe found inside the statement would mean it had been pasted in
        // and not bound, and the apostrophe would end the SQL text early. Values without one are
        // not judged by this check.
        for (const QVariant& p : q.params) EXPECT_FALSE(q.sql().contains(p.toString()) && p.toString().contains('\''))
            << k.what << ": a typed value is in the statement";
    }
    SearchCriteria lines;
    lines.lines = true;
    // Two orders are at work: documents go from newest to oldest while the lines inside each go
    // upwards. The result is 001, 002 of 000003 and then 001, 002 of 000001.
    EXPECT_EQ(found(searchQuery(lines), "fac_lg"), (QStringList{"001", "002", "001", "002"}));
}

// Most invoices are transferred: a search of the transferred ones keeps the
// date index of its order, never the index of the marks.
TEST_F(SearchFile, TransferredInvoicesAreSearchedByDate) {
    // The plan is checked for each date mode, because the conditions on the date change with the
    // mode and could lead SQLite to another index.
    for (int dateMode : {0, 1, 2}) {
        SearchCriteria c;
        c.edition = "QM";
        c.kindOption = 1;
        c.dateMode = dateMode;
        // The date boxes are filled the same way for the three modes; the mode decides which of
        // them count.
        c.date = c.dateFrom = "10/01/2026";
        c.dateTo = "15/01/2026";
        const SearchQuery q = searchQuery(c);
        // Makes sure the mark condition is really in the statement. Without it the date index
        // would be chosen anyway and the check on the plan would prove nothing.
        ASSERT_TRUE(q.sql().contains("fac_cpt = 'T'"));
        const QString plan = testing_support::queryPlan(*vente_, q.sql(), q.params);
        EXPECT_TRUE(plan.contains("strfacent_DateDoc")) << dateMode << ": " << plan.toStdString();
    }
}

// For QM the two options read the same file and are told apart by a mark: fac_cpt on headers,
// fac_bl on lines. Option 1 finds the document marked 'T' or 999999, option 3 the one marked 'N'
// or 000000. The header and line searches must agree on which document belongs to which option.
TEST_F(SearchFile, QmTellsOrdersFromDeliveryNotes) {
    auto bl = db::Database::open(dataDir() + "bonliv.mdb");
    bl->execute("insert into strfacent (fac_no, fac_lg, fac_cpt, fac_datf) values ('000001', 'ENT', 'T', '20260101')");
    bl->execute("insert into strfacent (fac_no, fac_lg, fac_cpt, fac_datf) values ('000002', 'ENT', 'N', '20260102')");
    bl->execute("insert into strfaclig (fac_no, fac_lg, fac_bl, fac_dat) values ('000001', '001', '999999', '20260101')");
    bl->execute("insert into strfaclig (fac_no, fac_lg, fac_bl, fac_dat) values ('000002', '001', '000000', '20260102')");
    // Does the work of found() on the delivery-note file, as found() is tied to vente_.
    const auto numbers = [&](const char* edition, int option, bool lines) {
        SearchCriteria c;
        c.edition = edition;
        c.kindOption = option;
        c.lines = lines;
        const SearchQuery q = searchQuery(c);
        QStringList out;
        for (auto rs = db::Recordset::open(bl, q.sql(), q.params); !rs->eof(); rs->moveNext()) out << rs->text("fac_no");
        return out;
    };
    EXPECT_EQ(numbers("QM", 3, false), QStringList{"000002"});
    EXPECT_EQ(numbers("QM", 1, false), QStringList{"000001"});
    EXPECT_EQ(numbers("QM", 1, true), QStringList{"000001"});
    EXPECT_EQ(numbers("QM", 3, true), QStringList{"000002"});
    // For XA the option adds no condition that separates the two documents, so both options give
    // the same list.
    EXPECT_EQ(numbers("XA", 3, false), numbers("XA", 1, false));
    EXPECT_EQ(searchFile(3), "bonliv.mdb");
    // Option 4 is an invoice with the archive flag and not a kind of its own; the flag later
    // becomes source HIS in the re-print request.
    EXPECT_EQ(searchKindOf(4), (SearchKind{Kind::FAC, true}));
    EXPECT_EQ(searchKindOf(3), SearchKind{Kind::BLV});
    EXPECT_EQ(searchFile(4), "historic.mdb");
}

// The four names hold the characters that could upset a prefix search: an underscore, an
// apostrophe and a percent sign. The doubled apostrophe in the third insert is SQL's way of
// writing one, so the stored name is D'ARTAGNAN.
TEST_F(SearchFile, CustomerNamePrefixIgnoresCaseAndWildcards) {
    zen_->execute("insert into strclient (clt_cod, clt_nom) values ('000001', 'DUPONT')");
    zen_->execute("insert into strclient (clt_cod, clt_nom) values ('000002', 'DU_BOIS')");
    zen_->execute("insert into strclient (clt_cod, clt_nom) values ('000003', 'D''ARTAGNAN')");
    zen_->execute("insert into strclient (clt_cod, clt_nom) values ('000004', '100% BIO')");
    const auto codes = [&](const QString& typed) {
        const LookupQuery q = customersByName(typed);
        QStringList out;
        for (auto rs = db::Recordset::open(zen_, q.sql, q.params); !rs->eof(); rs->moveNext()) out << rs->text("clt_cod");
        return out;
    };
    EXPECT_EQ(codes("dup"), QStringList{"000001"});
    // As a wildcard the underscore would stand for any character, and DUPONT would be found too.
    EXPECT_EQ(codes("DU_"), QStringList{"000002"});   // "_" is a character
    EXPECT_EQ(codes("d'a"), QStringList{"000003"});
    EXPECT_EQ(codes("100%"), QStringList{"000004"});
    // As a wildcard this would list the four customers. Taken as a character it finds nothing,
    // since no name starts with it.
    EXPECT_EQ(codes("%"), QStringList{});
}

TEST_F(SearchFile, PrintedListRowsTotalAndPageBreaks) {
    header("000001", "000010", "20260110", 100);
    header("000002", "000011", "20260111", QVariant());
    header("000003", "000012", "20260112", 25.25);
    SearchCriteria c;
    c.dateMode = 2;
    SearchQuery q = searchQuery(c);
    // The callback is the user's answer to the print prompt: true prints, false cancels, as the
    // last case of this test shows.
    printSearchList(printer(), [] { return true; }, "MON TITRE", vente_, q);
    const print::Document& d = printer().last();
    ASSERT_EQ(d.pages, 1);
    std::vector<double> rows;
    for (const print::TextOp& t : d.texts)
        if (t.x == 50) rows.push_back(t.y);
    EXPECT_EQ(rows, (std::vector<double>{1200, 1500, 1800}));
    bool rule = false, total = false;
    for (const print::TextOp& t : d.texts) {
        if (t.text == QString(170, '_')) rule = rule || t.y == 2100;
        // Takes the position of the last "TOTAL HT" met, while the line above is satisfied by one
        // rule at the right height.
        if (t.text == "TOTAL HT") total = t.y == 2400;
        if (t.text.startsWith("MON TITRE")) { EXPECT_EQ(t.fontName, "Verdana"); }
    }
    EXPECT_TRUE(rule);
    EXPECT_TRUE(total);
    // 100 + 25,25, with the Null amount of the second document adding nothing.
    EXPECT_TRUE(d.contains("125,25"));
    EXPECT_TRUE(d.pageText(1).contains(" 0,00"));   // a Null amount prints as zero

    // Header totals hold four decimals: two of 355.6849 print 355,68 each and
    // total 711,36, not 711,37.
    vente_->execute("delete from strfacent");
    // The exact sum is 711.3698, which would round to 711,37. Rounding each amount to 355,68
    // before adding gives 711,36, the sum a reader gets from the printed figures.
    header("000001", "000010", "20260110", 355.6849);
    header("000002", "000010", "20260111", 355.6849);
    printSearchList(printer(), [] { return true; }, "CENTIMES", vente_, searchQuery(c));
    EXPECT_TRUE(printer().last().contains("355,68"));
    EXPECT_TRUE(printer().last().contains("711,36"));
    EXPECT_FALSE(printer().last().contains("711,37"));

    // 60 rows: a new page once y passed 14000 and another row follows; every page has the title.
    vente_->execute("delete from strfacent");
    // Padding keeps the numbers at six digits, and one shared date leaves the number alone to
    // order the rows.
    for (int i = 1; i <= 60; ++i) header(QString::number(i).rightJustified(6, '0'), "000001", "20260101", 1);
    printSearchList(printer(), [] { return true; }, "", vente_, searchQuery(c));
    const print::Document& d2 = printer().last();
    EXPECT_EQ(d2.pages, 2);
    int onFirst = 0;
    for (const print::TextOp& t : d2.textsOn(1))
        if (t.x == 50) ++onFirst;
    // Row n stands at 1200 + 300 × (n − 1). Row 43 is at 13800, still under the limit, and row 44
    // at 14100 is the first past it, so the break comes after 44 rows and 16 are left for page
    // two.
    EXPECT_EQ(onFirst, 44);   // 1200 .. 14100
    // The rule of 150 underscores belongs to the page heading; the one of 170 closes the list.
    for (int p = 1; p <= 2; ++p) EXPECT_TRUE(d2.pageText(p).contains(QString(150, '_'))) << p;

    // Cancel: nothing printed, the printer back to portrait.
    printer().setOrientation(QPageLayout::Landscape);
    // Counted beforehand, because earlier prints of this test are still in the list. Landscape was
    // set on purpose just above, so that the return to portrait shows even though nothing is
    // printed.
    const size_t runs = printer().documents().size();
    printSearchList(printer(), [] { return false; }, "X", vente_, q);
    EXPECT_EQ(printer().documents().size(), runs);
    EXPECT_EQ(printer().orientation(), QPageLayout::Portrait);
}

// ---------------------------------------------------------------- the dialogs through their controls

namespace {

// Drives the real dialogs by calling their event handlers, then reads the request they hand to the
// print form.
class ReprintScreens : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        documents::registerForms();
        // A global of the program that outlives a test. It is set each time so that the "CDE" or
        // "DEV" of one test does not reach the next, and a test wanting another kind must change
        // it before the dialog opens.
        gl_typ_doc = "FAC";
    }
    void TearDown() override {
        // Forms go first, then the events their unloading has queued, and the application fixture
        // last, so that nothing is left to run once the fixture is gone.
        ui::forms::unloadAll();
        processEvents();
        AppFixture::TearDown();
    }
    // A print form as a later version brings it: shows itself when loaded.
    static void provide(const QString& name) { testing_support::standInPrintForm(name); }
    // Returns what the print form was given. The check is not fatal, since gtest's ASSERT macros
    // need a function returning void; an empty request is returned instead, so that a missing
    // hand-over shows as failed comparisons and not as a crash.
    static shell::PrintRequest handed() {
        const std::optional<shell::PrintRequest> r = testing_support::handedPrintRequest();
        EXPECT_TRUE(r);
        return r.value_or(shell::PrintRequest{});
    }
};

} // namespace

TEST_F(ReprintScreens, DialogHandsOverToTheEditionsFormByName) {
    setEdition("XA");
    // The cast is unchecked: the name given to show() must be the form of the class written here.
    auto* d = static_cast<XA_facedt*>(ui::forms::show("XA_facedt"));
    ASSERT_NE(d, nullptr);
    // isVisibleTo asks whether the control would show along with its dialog, so it reports the
    // control's own state whatever the dialog's.
    EXPECT_FALSE(d->Txtclt->isVisibleTo(d));
    EXPECT_FALSE(d->Frame1->isVisibleTo(d));
    EXPECT_FALSE(d->Option2[2]->isVisibleTo(d));
    d->Txtfirst->setText("12");
    // Called by hand, because setText does not move the focus and the box would keep "12".
    d->Txtfirst_LostFocus();
    EXPECT_EQ(d->Txtlast->Text(), "000012");

    // No standard print form yet: said once, and the dialog stays usable.
    if (!ui::forms::hasFactory("MQ_facedt")) {
        d->cmdValide_Click();
        EXPECT_EQ(lastMessage(), shell::notAvailableText());
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->Txtfirst->Text(), "000012");
    }
    // As soon as the form exists it is reached, and the dialog hides.
    provide("MQ_facedt");
    // Drops the message of the earlier attempt, which would otherwise make the next check fail.
    clearMessages();
    d->cmdValide_Click();
    EXPECT_TRUE(messages().empty());
    EXPECT_NE(ui::forms::find("MQ_facedt"), nullptr);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(handed().first, "000012");
    EXPECT_EQ(handed().mode, "RED");
    EXPECT_EQ(handed().source, "NON");
    EXPECT_EQ(handed().kind, documents::Kind::FAC);
}

// VK looks the first number up in the invoice file before loading any form. The file holds 000005
// alone, so starting at 000006 is refused and the dialog stays open, and starting at 000005 goes
// through. Kind BLV with depot "72" then leads to VK_facedt72.
TEST_F(ReprintScreens, VkChecksTheInvoicesFromTheFirstNumber) {
    setEdition("VK");
    gl_uti = "72";
    gl_typ_doc = "BLV";
    provide("VK_facedt72");
    auto v = db::Database::open(dataDir() + "vente.mdb");
    v->execute("insert into strfacent (fac_no, fac_lg) values ('000005', 'ENT')");
    auto* d = static_cast<XA_facedt*>(ui::forms::show("XA_facedt"));
    EXPECT_TRUE(d->Frame1->isVisibleTo(d));
    d->Txtfirst->setText("000006");
    d->Txtlast->setText("999999");
    d->cmdValide_Click();
    EXPECT_EQ(ui::forms::find("VK_facedt72"), nullptr);
    EXPECT_EQ(lastMessage(), "Numéro  : 000006 inconnu");
    EXPECT_TRUE(d->isVisible());   // never hidden with nothing loaded
    d->Txtfirst->setText("000005");
    // The second choice of this group is the one without bills, handed over as option "N".
    d->Option1[1]->setValue(true);
    d->cmdValide_Click();
    EXPECT_NE(ui::forms::find("VK_facedt72"), nullptr);
    EXPECT_EQ(handed().option, "N");
    EXPECT_EQ(handed().kind, documents::Kind::BLV);
}

// VK shows Frame1 for BLV in the previous test, so it is the kind CDE and not the edition that
// hides it here.
TEST_F(ReprintScreens, OrdersHideTheBillAndArchiveChoices) {
    setEdition("VK");
    gl_typ_doc = "CDE";
    auto* d = static_cast<XA_facedt*>(ui::forms::show("XA_facedt"));
    EXPECT_FALSE(d->Frame1->isVisibleTo(d));
    EXPECT_FALSE(d->Option2[0]->isVisibleTo(d));
    EXPECT_FALSE(d->Option2[1]->isVisibleTo(d));
}

TEST_F(ReprintScreens, LastNumberBelowFirstIsRefused) {
    setEdition("XA");
    auto* d = static_cast<XA_trsedt*>(ui::forms::show("XA_trsedt"));
    d->Txtfirst->setText("10");
    d->Txtfirst_LostFocus();
    d->Txtlast->setText("5");
    // "5" becomes 000005, below 000010, so leaveLastBox refuses it. The dialog gives the message
    // and shows the first number in the last box.
    d->Txtlast_LostFocus();
    EXPECT_EQ(lastMessage(), "Numérotation impossible");
    EXPECT_EQ(d->Txtlast->Text(), "000010");
    // Transfer notes print on this form under edition XA too; its name does not follow the
    // edition.
    provide("VK_trsedt");
    d->cmdValide_Click();
    EXPECT_NE(ui::forms::find("VK_trsedt"), nullptr);
    EXPECT_EQ(handed().first, "000010");
    EXPECT_EQ(handed().mode, "RED");
}

TEST_F(ReprintScreens, SearchGridsAreReadOnlyAndRowsReprint) {
    setEdition("XA");
    auto v = db::Database::open(dataDir() + "vente.mdb");
    // The document has one header and one line, so the header grid and the line grid each get one
    // row from the two searches.
    v->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_datf, fac_ht) values ('000007', 'ENT', '000001', "
               "'20260101', 12.5)");
    v->execute("insert into strfaclig (fac_no, fac_lg, fac_dat, fac_ht) values ('000007', '001', '20260101', 12.5)");
    auto* s = static_cast<XA_facdiv*>(ui::forms::show("XA_facdiv"));
    s->cmdValide_Click();
    ASSERT_TRUE(s->DBGrid3->isVisibleTo(s));
    EXPECT_EQ(s->DBGrid3->rowCount(), 1);
    EXPECT_TRUE(s->CmdImp->isVisibleTo(s));
    // The caption is trimmed before comparing, which leaves any padding around the amount out of
    // the test.
    EXPECT_EQ(s->Label8->Caption().trimmed(), "12,50");
    EXPECT_EQ(s->DBGrid3->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Switches the search from headers to lines: the result moves from DBGrid3 to DBGrid4 and the
    // print button goes away.
    s->Option5[1]->setValue(true);
    s->cmdValide_Click();
    EXPECT_TRUE(s->DBGrid4->isVisibleTo(s));
    EXPECT_FALSE(s->CmdImp->isVisibleTo(s));
    EXPECT_EQ(s->DBGrid4->editTriggers(), QAbstractItemView::NoEditTriggers);

    // A re-print with no form: said, and the result stays.
    if (!ui::forms::hasFactory("MQ_facedt")) {
        s->DBGrid4->doubleClickRow(0);
        EXPECT_EQ(lastMessage(), shell::notAvailableText());
        EXPECT_TRUE(s->DBGrid4->isVisibleTo(s));
    }
    provide("MQ_facedt");
    // Re-printing a row hands over that row's number and hides the result grid, but the search
    // form itself stays loaded.
    s->DBGrid4->doubleClickRow(0);
    EXPECT_NE(ui::forms::find("MQ_facedt"), nullptr);
    EXPECT_EQ(handed().current, "000007");
    EXPECT_EQ(handed().kind, documents::Kind::FAC);
    EXPECT_FALSE(s->DBGrid4->isVisibleTo(s));
    EXPECT_TRUE(ui::forms::find("XA_facdiv"));   // the search stays
}

// The total under the result is the printed list's: header totals hold four
// decimals, each row counts to the cent as it prints.
TEST_F(ReprintScreens, SearchTotalOnScreenIsThePrintedListsTotal) {
    setEdition("XA");
    auto v = db::Database::open(dataDir() + "vente.mdb");
    // Two documents at 355.6849 are the smallest case where rounding before or after the sum
    // differs: 711,36 against 711,37.
    for (const char* no : {"000007", "000008"})
        v->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_datf, fac_ht) values (?, 'ENT', '000001', "
                   "'20260101', 355.6849)",
                   {QString::fromLatin1(no)});
    auto* s = static_cast<XA_facdiv*>(ui::forms::show("XA_facdiv"));
    s->cmdValide_Click();
    EXPECT_EQ(s->Label8->Caption().trimmed(), "711,36");
    // Printing takes two steps: the first click leads to the title, and cmdok then prints with the
    // text entered in between.
    s->CmdImp_Click();
    s->txttitre->setText("CENTIMES");
    s->cmdok_Click();
    // Fatal, because last() on the next line needs at least one printed document.
    ASSERT_FALSE(printer().documents().empty());
    EXPECT_TRUE(printer().last().contains("711,36"));
}

TEST_F(ReprintScreens, DialogOpenedOnAKindHandsThatKindWithoutTheGlobals) {
    // Opened on orders with the globals holding another kind: the dialog
    // re-prints orders.
    setEdition("XA");
    // Set to a kind other than the one requested below, so that a dialog still reading the global
    // would hand over DEV and be caught.
    gl_typ_doc = "DEV";
    provide("MQ_facedt");
    // The kind travels with the request to open the screen. The dialog is then fetched by its
    // type, as openScreen is used here just for its success.
    ASSERT_TRUE(shell::openScreen("XA_facedt", shell::DocumentKindRequest{documents::Kind::CDE}));
    auto* d = ui::forms::findTyped<XA_facedt>();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->Option2[0]->isVisibleTo(d));   // orders: no archive choice
    EXPECT_EQ(gl_typ_doc, "CDE");                   // the current kind of the program
    d->Txtfirst->setText("000004");
    d->Txtlast->setText("000009");
    d->cmdValide_Click();
    EXPECT_EQ(handed().kind, documents::Kind::CDE);
    EXPECT_EQ(handed().first, "000004");
    EXPECT_EQ(handed().last, "000009");
}

TEST_F(ReprintScreens, APrintAfterAnotherScreensReprintHandsItsOwnChoices) {
    // A re-print of the archive for one customer, with bills: the print form
    // writes what it is handed as the current print range when it loads.
    setEdition("XA");
    auto v = db::Database::open(dataDir() + "vente.mdb");
    v->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_datf, fac_ht) values ('000007', 'ENT', '000001', "
               "'20260101', 12.5)");
    provide("MQ_facedt");
    auto* d = static_cast<XA_facedt*>(ui::forms::show("XA_facedt"));
    d->Txtfirst->setText("000001");
    d->Txtlast->setText("000009");
    d->Txtclt->setText("000099");
    d->Option2[1]->setValue(true);   // "Factures  archivées"
    d->cmdValide_Click();
    // Fatal, as the rest of the test means something only if the first print really carried a
    // customer and option "O".
    ASSERT_EQ(handed().customer, "000099");
    ASSERT_EQ(handed().option, "O");
    // Writes the request into the program's current print range, as a print form does on loading.
    // From here on the globals hold customer 000099, option "O" and first number 000001, which the
    // next two screens must not pick up.
    handed().publish();
    ui::forms::unloadAll();
    processEvents();

    // The search's re-print: the document of its row, for no customer in
    // particular, without bills.
    provide("MQ_facedt");
    auto* s = static_cast<XA_facdiv*>(ui::forms::show("XA_facdiv"));
    s->cmdValide_Click();
    s->DBGrid3->doubleClickRow(0);
    // Left-over values would show here as "000099", as "O" for the option and as 000001 for the
    // first number.
    EXPECT_EQ(handed().customer, "");
    EXPECT_EQ(handed().option, "N");
    EXPECT_EQ(handed().source, "FAC");
    EXPECT_EQ(handed().first, "000007");
    ui::forms::unloadAll();
    processEvents();

    // The transfer notes' re-print: neither the invoices' kind nor the customer.
    provide("VK_trsedt");
    auto* t = static_cast<XA_trsedt*>(ui::forms::show("XA_trsedt"));
    t->Txtfirst->setText("000003");
    t->Txtlast->setText("000004");
    t->cmdValide_Click();
    EXPECT_EQ(handed().customer, "");
    // gl_typ_doc was set to "FAC" by the fixture, so a dialog taking its kind from there would
    // hand over FAC.
    EXPECT_EQ(handed().kind, documents::Kind::Other);
    EXPECT_EQ(handed().option, "N");
    EXPECT_EQ(handed().first, "000003");
}
