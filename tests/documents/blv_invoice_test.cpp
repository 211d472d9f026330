// Invoicing of delivery notes without a window: the due date of this
// invoicing, the criterion boxes, the reservations per workstation, the run
// per grouping mode on a small fixture, two workstations at once, a failure
// half-way and the sister-firm invoice.
#include "documents/core/blv_invoice.h"
#include "data/writesession.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <set>
#include <thread>

using namespace documents::blv;
using testing_support::addRow;

// ---------------------------------------------------------------- due date

TEST(BlvDueDate, WorkedValues) {
    // The three numbers are handed to Term in this order. A non-zero a moves the date to the end
    // of its month, b adds months, and c asks for a fixed day. With 20/03/2023 and 1, 1, 10, one
    // month gives 20/04, the month's end gives 30/04, and the next 10th is 10/05/2023.
    struct Case {
        const char* date;
        // A half in b counts as fifteen days added after the whole months, so the length of
        // February shows in the result: 20/01 plus 1.5 goes to 20/02, then to 07/03 in 2023 but
        // 06/03 in 2024. With c alone, a day not yet passed stays in the same month: 05/04 keeps
        // the 5th, while 06/04 waits until 05/05.
        double a, b, c;
        const char* due;
    } cases[] = {
        {"31/01/2024", 0, 1, 0, "29/02/2024"},
        {"31/01/2023", 0, 1, 0, "28/02/2023"},
        {"31/12/2023", 0, 1, 0, "31/01/2024"},
        {"30/04/2023", 0, 1, 0, "30/05/2023"},
        {"15/11/2023", 0, 2, 0, "15/01/2024"},
        {"10/03/2023", 1, 1, 0, "30/04/2023"},
        {"10/02/2023", 1, 0, 0, "28/02/2023"},
        {"10/02/2024", 1, 0, 0, "29/02/2024"},
        {"20/03/2023", 1, 1, 10, "10/05/2023"},
        {"15/12/2023", 1, 0, 10, "10/01/2024"},
        {"05/03/2023", 0, 1, 5, "05/04/2023"},
        {"06/03/2023", 0, 1, 5, "05/05/2023"},
        {"20/01/2023", 0, 1.5, 0, "07/03/2023"},
        {"14/01/2024", 0, 1.5, 0, "29/02/2024"},
        {"20/01/2024", 0, 1.5, 0, "06/03/2024"},
        {"20/11/2023", 0, 1.5, 0, "04/01/2024"},
        {"10/12/2023", 0, 0.5, 0, "25/12/2023"},
        {"20/12/2023", 0, 0.5, 0, "04/01/2024"},
        {"15/01/2023", 0, 9, 0, "15/10/2023"},   // nine months, not 45 days as in the header's rule
        {"15/01/2023", 0, 8, 0, "15/09/2023"},
        // a fixed day the month does not have: the month's last day
        {"05/01/2023", 0, 1, 31, "28/02/2023"},
        {"05/03/2023", 0, 1, 31, "30/04/2023"},
        // century years
        {"31/01/2100", 0, 1, 0, "28/02/2100"},
        {"31/01/2000", 0, 1, 0, "29/02/2000"},
        {"14/01/1900", 0, 1.5, 0, "01/03/1900"},
        // more than a year of months
        {"15/06/2023", 0, 14, 0, "15/08/2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dueDate(c.date, Term{c.a, c.b, c.c}), c.due) << c.date << " a=" << c.a << " b=" << c.b << " c=" << c.c;
    // Without a payment term the invoice falls due on its own date.
    EXPECT_EQ(dueDate("17/05/2023", std::nullopt), "17/05/2023");
}

TEST(BlvBoxes, NumbersAndPeriods) {
    // Digits are padded to six places so that a box compares equal to the stored codes. Text that
    // is not a number and an empty box come back as typed.
    EXPECT_EQ(numberBox("12"), "000012");
    EXPECT_EQ(numberBox("abc"), "abc");
    EXPECT_EQ(numberBox(""), "");
    // Periods go the other way: the leading zero is dropped, which gives the single digit that the
    // reservations are asked for.
    EXPECT_EQ(periodBox("02"), "2");
    EXPECT_EQ(periodBox(""), "");
    // A box holding zeros counts as not filled in, for a code as for a period, so it must not be
    // used as a criterion.
    EXPECT_FALSE(holdsCode("000000"));
    EXPECT_TRUE(holdsCode("000012"));
    EXPECT_FALSE(holdsPeriod("0"));
    EXPECT_TRUE(holdsPeriod("9"));
}

TEST(BlvSeries, FirstNumbersAndLimits) {
    EXPECT_EQ(nextInSeries(Series::Whole, ""), "000001");
    EXPECT_EQ(nextInSeries(Series::Whole, "000041"), "000042");
    // The highest six-digit number has no successor. The caller gets no value rather than a
    // seventh digit or a restart at 000001.
    EXPECT_EQ(nextInSeries(Series::Whole, "999999"), std::nullopt);
    EXPECT_EQ(nextInSeries(Series::Depot49, ""), "000001");
    // This series has a gap: after 449999 it jumps to 490001, and it ends at 719999.
    EXPECT_EQ(nextInSeries(Series::Depot49, "449999"), "490001");
    EXPECT_EQ(nextInSeries(Series::Depot49, "719999"), std::nullopt);
    EXPECT_EQ(nextInSeries(Series::BelowGV, "499999"), std::nullopt);
    EXPECT_EQ(seriesOf("VK", "49", false), Series::Depot49);
    EXPECT_EQ(seriesOf("VK", "45", false), Series::Whole);
    // The third argument puts depot "45" on the series of depot "49". The sister-firm run at the
    // end relies on it, as its invoice does not follow the depot.
    EXPECT_EQ(seriesOf("VK", "45", true), Series::Depot49);
    EXPECT_EQ(seriesOf("GV", "", false), Series::BelowGV);
}

// ---------------------------------------------------------------- fixture

class BlvRun : public testing_support::AppFixture {
protected:
    // The base class has to run first because the three files are opened in the folder it
    // provides. The hook is set through a free function and not on the fixture, so it is cleared
    // here as well as in TearDown; one left behind would fire in the next test's run.
    void SetUp() override {
        AppFixture::SetUp();
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
        bl_ = db::Database::open(dataDir() + "bonliv.mdb");
        vente_ = db::Database::open(dataDir() + "vente.mdb");
        setAfterNoteHook({});
    }
    void TearDown() override {
        setAfterNoteHook({});
        AppFixture::TearDown();
    }
    // The second argument is the grouping choice: "N" gives one invoice per note, "O" one invoice
    // for several notes. Entries in the last argument replace the defaults of the same name.
    void customer(const QString& code, const QString& bl, const QString& rglt = "02", const QVariantMap& more = {}) {
        QVariantMap v{{"clt_cod", code}, {"clt_nom", "CLIENT " + code}, {"clt_bl", bl}, {"clt_rglt", rglt}};
        for (auto it = more.begin(); it != more.end(); ++it) v[it.key()] = it.value();
        addRow(*zen_, "strclient", v);
    }
    // A note with its line "000" and `lines` lines numbered 001, 002...
    void note(const QString& no, const QString& cde, int lines, const QString& datf = "20240110",
              const QVariantMap& more = {}) {
        // The payment code "01" differs from the "02" that customer() gives by default, so a test
        // can tell whether the note's code or the customer's reached the invoice. fac_datf is the
        // date written year first, which is the form the date limit uses; fac_fdat stays at
        // 10/01/2024 even when another fac_datf is passed.
        QVariantMap h{{"fac_no", no},        {"fac_lg", "ENT"},       {"fac_cde", cde},       {"fac_nom", "NOM " + cde},
                      {"fac_ad1", "ADR1"},   {"fac_ad1c", "AD1C"},    {"fac_datf", datf},     {"fac_fdat", "10/01/2024"},
                      {"fac_cpt", "N"},      {"fac_rglt", "01"},      {"fac_port", 5.5},      {"fac_exo", 1.25},
                      {"fac_frn", "CDE" + no}, {"fac_cdat", "02/01/2024"}, {"fac_rem", 3.0}};
        // Values given by the test win over the defaults; an empty QVariant is how a test asks for
        // a field without a value.
        for (auto it = more.begin(); it != more.end(); ++it) h[it.key()] = it.value();
        // The header and its lines are committed together, so a note is not left in the file with
        // part of its lines.
        db::Transaction tx(*bl_);
        addRow(*bl_, "strfacent", h);
        // Line "000" is written even when no lines are asked for. Counts of marked lines must
        // allow for it: a note made with 2 lines has 3 rows.
        addRow(*bl_, "strfaclig", {{"fac_no", no}, {"fac_lg", "000"}});
        for (int i = 1; i <= lines; ++i)
            addRow(*bl_, "strfaclig",
                   {{"fac_no", no},
                    {"fac_lg", QString("%1").arg(i, 3, 10, QChar('0'))},
                    {"fac_art", "ART" + QString::number(i)},
                    {"fac_cok", "X"},
                    {"fac_qtel", double(i)},
                    {"fac_px", 10.0},
                    {"fac_ht", 10.0 * i},
                    {"fac_cde", cde},
                    {"fac_lib", "ARTICLE " + QString::number(i)}});
        tx.commit();
    }
    // The defaults are edition XA, workstation POSTE1 and an invoice date at the end of January in
    // a leap year, which makes the due dates sensitive to month lengths. Tests change the returned
    // request before running it.
    RunRequest request(std::vector<NoteRef> notes, const QString& edition = "XA") {
        RunRequest r;
        r.dataFolder = dataDir();
        r.edition = edition;
        r.station = "POSTE1";
        r.invoiceDate = "31/01/2024";
        r.notes = std::move(notes);
        return r;
    }
    // Reads the note's state from the delivery file: "N" waiting, "E" reserved, "T" invoiced.
    // Sister-firm notes wait as "R" and end as "F".
    QString state(const QString& no) {
        return bl_->scalar("select fac_cpt from strfacent where fac_no = ?", {no}).toString();
    }
    // The column name is joined into the statement because a name cannot be bound as a parameter.
    // It reads the invoice file, whose header table has the same name as the one holding the
    // notes.
    QVariant invoiceField(const QString& no, const QString& field) {
        return vente_->scalar("select " + field + " from strfacent where fac_no = ?", {no});
    }
    // Sorting as text gives the numeric order only because the line numbers have three digits
    // each.
    QStringList lineNumbers(const QString& no) {
        QStringList out;
        auto rs = db::Recordset::open(vente_, "select fac_lg from strfaclig where fac_no = ? order by fac_lg", {no});
        for (; !rs->eof(); rs->moveNext()) out << rs->textAt(0);
        return out;
    }
    // Returns the raw QVariant and not text, so that a test can tell a null field from an empty
    // one.
    QVariant lineField(const QString& no, const QString& lg, const QString& field) {
        return vente_->scalar("select " + field + " from strfaclig where fac_no = ? and fac_lg = ?", {no, lg});
    }
    int count(db::DatabasePtr d, const QString& sql, const QVariantList& p = {}) { return d->scalar(sql, p).toInt(); }
    // The list is a snapshot. A note in it may be reserved or invoiced by another workstation
    // before the run reaches it, and invoiceNotes then reports it as skipped.
    std::vector<NoteRef> waiting(const Criteria& c) { return notesOf(bl_, waitingNotes(c)); }
    // The limit is written year first, like fac_datf, so that comparing the texts compares the
    // dates.
    Criteria all() {
        Criteria c;
        c.limit = "20241231";
        return c;
    }

    db::DatabasePtr zen_, bl_, vente_;
};

TEST_F(BlvRun, OneInvoicePerNoteForACustomerWhoAsksForIt) {
    customer("000001", "N");
    note("000011", "000001", 2);
    note("000012", "000001", 1);
    // A note with nothing but its line "000" still gets an invoice and becomes "T".
    note("000013", "000001", 0);
    const RunResult r = invoiceNotes(request(waiting(all())));
    ASSERT_FALSE(r.failed) << r.errorText.toStdString();
    EXPECT_EQ(r.invoices, QStringList({"000001", "000002", "000003"}));   // the empty series starts at 000001
    // Copied lines are numbered in steps of three after "000", so the two lines of the first note
    // land on 003 and 006. There is no heading line on a one-note invoice in this edition.
    EXPECT_EQ(lineNumbers("000001"), QStringList({"000", "003", "006"}));
    EXPECT_EQ(lineNumbers("000003"), QStringList({"000"}));
    // the header of its own note, copied almost whole
    EXPECT_EQ(invoiceField("000002", "fac_bl").toString(), "000012");
    EXPECT_EQ(invoiceField("000002", "fac_frn").toString(), "CDE000012");
    EXPECT_DOUBLE_EQ(invoiceField("000002", "fac_port").toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(invoiceField("000002", "fac_rem").toDouble(), 3.0);
    // The invoice header shows "N" although its note ends as "T": the two files each have their
    // own fac_cpt.
    EXPECT_EQ(invoiceField("000002", "fac_cpt").toString(), "N");
    EXPECT_EQ(invoiceField("000002", "fac_fdat").toString(), "31/01/2024");
    EXPECT_EQ(invoiceField("000002", "fac_datf").toString(), "20240131");
    // the customer's payment code "02" (30 days end of month)
    EXPECT_EQ(invoiceField("000002", "fac_rglt").toString(), "02");
    // One month after 31/01/2024 is cut to 29/02/2024, which is already the month's end.
    EXPECT_EQ(invoiceField("000002", "fac_edat").toString(), "29/02/2024");
    // lines copied unchanged, with the note and the invoice date
    EXPECT_EQ(lineField("000001", "006", "fac_art").toString(), "ART2");
    EXPECT_DOUBLE_EQ(lineField("000001", "006", "fac_ht").toDouble(), 20.0);
    EXPECT_EQ(lineField("000001", "006", "fac_bl").toString(), "000011");
    EXPECT_EQ(lineField("000001", "006", "fac_dat").toString(), "20240131");
    EXPECT_EQ(lineField("000001", "006", "fac_memo").toString(), "VIDE");
    for (const char* n : {"000011", "000012", "000013"}) EXPECT_EQ(state(n), "T");
    // the note lines other than "000" are marked
    EXPECT_EQ(count(bl_, "select count(*) from strfaclig where fac_uni = 'T'"), 3);
    EXPECT_EQ(count(bl_, "select count(*) from strfaclig where fac_lg = '000' and fac_uni = 'T'"), 0);
}

TEST_F(BlvRun, OneInvoiceForTheNotesOfAGroupingCustomer) {
    customer("000001", "O");
    note("000011", "000001", 2, "20240110", {{"fac_port", 5.5}, {"fac_exo", 1.25}});
    // The second note has no freight value, which checks that the sum treats it as zero and does
    // not lose the first note's 5.5.
    note("000012", "000001", 2, "20240111", {{"fac_port", QVariant()}, {"fac_exo", 2.0}});
    const RunResult r = invoiceNotes(request(waiting(all())));
    ASSERT_EQ(r.invoices, QStringList({"000001"}));
    EXPECT_EQ(r.notesInvoiced, 2);
    // After "000", each note takes one heading and then its lines: 003 heading, 006 and 009 lines,
    // then 012 heading, 015 and 018 lines.
    EXPECT_EQ(lineNumbers("000001"), QStringList({"000", "003", "006", "009", "012", "015", "018"}));
    // headings: the note's reference and freight, no label in XA
    EXPECT_EQ(lineField("000001", "003", "fac_art").toString(), "TX");
    EXPECT_EQ(lineField("000001", "003", "fac_libs").toString(), "Réf: CDE000011 du 02/01/2024");
    EXPECT_TRUE(lineField("000001", "003", "fac_lib").toString().isEmpty());
    EXPECT_DOUBLE_EQ(lineField("000001", "003", "fac_ht").toDouble(), 5.5);
    EXPECT_EQ(lineField("000001", "012", "fac_bl").toString(), "000012");
    // grouped header: references blanked, freight and exo summed (an empty freight counts 0)
    EXPECT_EQ(invoiceField("000001", "fac_frn").toString(), " ");
    EXPECT_EQ(invoiceField("000001", "fac_cdat").toString(), "");   // no order date: stored empty
    EXPECT_DOUBLE_EQ(invoiceField("000001", "fac_port").toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(invoiceField("000001", "fac_exo").toDouble(), 3.25);
    // Both notes carry 3.0 in fac_rem, but the grouped header does not take it over, unlike the
    // header of a one-note invoice.
    EXPECT_DOUBLE_EQ(invoiceField("000001", "fac_rem").toDouble(), 0.0);
    // every line of a grouped note is marked, "000" included
    EXPECT_EQ(count(bl_, "select count(*) from strfaclig where fac_uni = 'T'"), 6);
}

TEST_F(BlvRun, TwoCustomersAndTheOneNoteMode) {
    customer("000001", "O");
    customer("000002", "N");
    note("000011", "000001", 1);
    note("000012", "000001", 1);
    note("000021", "000002", 1);
    note("000022", "000002", 1);
    note("000031", "000009", 1, "20240110", {{"fac_rglt", "03"}});   // not in the customer file: groups, own code
    note("000032", "000009", 1);
    const RunResult r = invoiceNotes(request(waiting(all())));
    // The grouping customer's two notes share the first invoice, the next customer's notes take
    // one each, and the two notes of the unknown customer share the fourth.
    EXPECT_EQ(r.invoices, QStringList({"000001", "000002", "000003", "000004"}));
    EXPECT_EQ(invoiceField("000001", "fac_cde").toString(), "000001");
    EXPECT_EQ(invoiceField("000002", "fac_bl").toString(), "000021");
    EXPECT_EQ(invoiceField("000003", "fac_bl").toString(), "000022");
    // The two notes have the codes "03" and "01"; the invoice has the first note's.
    EXPECT_EQ(invoiceField("000004", "fac_rglt").toString(), "03");
    EXPECT_EQ(count(vente_, "select count(*) from strfaclig where fac_no = '000004' and fac_art = 'TX'"), 2);

    // "Un Bon de Livraison" for a grouping customer: that note alone
    note("000013", "000001", 2);
    Criteria c = all();
    c.nbl = "000013";
    RunRequest one = request(waiting(c));
    // The flag overrides the customer's "O". The invoice is then laid out like that of a customer
    // with "N": the lines start at 003 with no heading before them.
    one.oneNoteMode = true;
    const RunResult r2 = invoiceNotes(one);
    EXPECT_EQ(r2.invoices, QStringList({"000005"}));
    EXPECT_EQ(lineNumbers("000005"), QStringList({"000", "003", "006"}));
}

TEST_F(BlvRun, EditionsWriteTheirOwnFields) {
    customer("000001", "O", "02", {{"clt_ffac", "N"}});
    customer("000002", "N");
    note("000011", "000001", 1, "20240110", {{"fac_bl", "EXT11"}});
    note("000021", "000002", 1, "20240110", {{"fac_bl", "EXT21"}, {"fac_acc", 4.0}});
    RunRequest r = request(waiting(all()), "GV");
    // The surcharge goes into fac_maj of the invoice, except for a customer whose clt_ffac is "N",
    // where it stays at zero.
    r.surcharge = 2.5;
    ASSERT_EQ(invoiceNotes(r).invoices, QStringList({"000001", "000002"}));
    EXPECT_DOUBLE_EQ(invoiceField("000001", "fac_maj").toDouble(), 0.0);   // clt_ffac "N"
    EXPECT_DOUBLE_EQ(invoiceField("000002", "fac_maj").toDouble(), 2.5);
    EXPECT_EQ(invoiceField("000002", "fac_bl").toString(), "EXT21");        // GV one note: the note's own fac_bl
    EXPECT_EQ(invoiceField("000002", "fac_qtl").toString(), "000021");
    EXPECT_DOUBLE_EQ(invoiceField("000002", "fac_acc").toDouble(), 4.0);
    EXPECT_EQ(lineField("000001", "003", "fac_lib").toString(), "BON LIVRAISON N° 000011 du 10/01/2024");

    // IR one-note invoice: heading "005", lines from "008"
    customer("000003", "N");
    note("000031", "000003", 2);
    Criteria c = all();
    c.clt = "000003";
    ASSERT_EQ(invoiceNotes(request(waiting(c), "IR")).invoices, QStringList({"000003"}));
    // The heading takes 005 here, and the usual step of three follows from there: 008 and 011.
    EXPECT_EQ(lineNumbers("000003"), QStringList({"000", "005", "008", "011"}));

    // TL: no memo copied, the packing heading
    customer("000004", "O");
    note("000041", "000004", 1, "20240110", {{"fac_blint", "B77"}});
    c.clt = "000004";
    ASSERT_EQ(invoiceNotes(request(waiting(c), "TL")).invoices, QStringList({"000004"}));
    // The field must be null, not the "VIDE" that an XA invoice gets, so isNull is tested rather
    // than an empty text.
    EXPECT_TRUE(lineField("000004", "006", "fac_memo").isNull());
    EXPECT_EQ(lineField("000004", "003", "fac_lib").toString(), "COLISSAGE/EXPEDITION N° B77");
    EXPECT_EQ(invoiceField("000004", "fac_blint").toString(), "B77");
}

TEST_F(BlvRun, SeriesOfTheDepotAndOfTheBeverageEdition) {
    for (const char* no : {"000100", "449000", "455000", "495000", "720500"})
        addRow(*vente_, "strfacent", {{"fac_no", no}, {"fac_lg", "ENT"}});
    customer("000001", "N");
    note("000011", "000001", 1);
    note("000012", "000001", 1);
    RunRequest r = request({waiting(all())[0]}, "VK");
    r.uti = "49";
    // The next number follows the highest one inside the series, not the highest in the file.
    // 720500 lies above the series' end of 719999 and is passed over, so 495000 leads to 495001.
    EXPECT_EQ(invoiceNotes(r).invoices, QStringList({"495001"}));
    // The waiting notes are read again: the first has just become "T", so element 0 is now the
    // second note. Its series ends at 499999, and the 495001 written above is its highest number.
    RunRequest g = request({waiting(all())[0]}, "GV");
    EXPECT_EQ(invoiceNotes(g).invoices, QStringList({"495002"}));
}

TEST_F(BlvRun, PeriodReservationsBelongToTheirWorkstation) {
    customer("000001", "O", "02", {{"clt_pf1", "O"}});
    customer("000002", "O", "02", {{"clt_pf1", "N"}});
    note("000011", "000001", 1);
    note("000021", "000002", 1);
    note("000031", "000099", 1);   // customer missing: only in period "9"
    note("000041", "000001", 1, "20250110");   // after the date limit
    Criteria c = all();
    // One note out of four qualifies: the customer of 000021 has "N" for this period, 000031 has
    // no customer, and 000041 is dated after the limit and is not in the list at all.
    EXPECT_EQ(reservePeriod(dataDir(), waiting(c), "1", false, "POSTE1"), 1);
    EXPECT_EQ(state("000011"), "E");
    EXPECT_EQ(state("000021"), "N");
    // Period "9" does not look at the customer's period settings, so it takes both notes still
    // waiting. The one held by POSTE1 is "E" by now and no longer listed.
    EXPECT_EQ(reservePeriod(dataDir(), waiting(c), "9", false, "POSTE2"), 2);
    EXPECT_EQ(notesOf(bl_, reservedNotes(c, "POSTE1")).size(), 1u);
    EXPECT_EQ(notesOf(bl_, reservedNotes(c, "POSTE2")).size(), 2u);
    // a release gives back only this workstation's notes
    EXPECT_EQ(releaseReservations(dataDir(), "POSTE2", c.limit), 2);
    EXPECT_EQ(state("000011"), "E");
    EXPECT_EQ(state("000021"), "N");
    // POSTE2 cannot invoice POSTE1's reservation
    RunRequest other = request({{"000011", "000001"}});
    other.station = "POSTE2";
    // The run checks the reservation itself, even when the note is named directly in the request.
    // It is reported as skipped, with its state untouched, and not as a failure.
    EXPECT_EQ(invoiceNotes(other).skipped, QStringList({"000011"}));
    EXPECT_EQ(state("000011"), "E");
    // its own run takes it
    EXPECT_EQ(invoiceNotes(request(notesOf(bl_, reservedNotes(c, "POSTE1")))).notesInvoiced, 1);
    EXPECT_EQ(state("000011"), "T");
    // Invoicing clears the workstation's mark as well as changing the state, so no reservation
    // outlives the invoice.
    EXPECT_TRUE(bl_->scalar("select fac_resp from strfacent where fac_no = '000011'").isNull());
    // a reservation from before the marks: released by the date-limited release
    bl_->execute("update strfacent set fac_cpt = 'E' where fac_no = '000021'");
    EXPECT_EQ(releaseReservations(dataDir(), "POSTE1", c.limit), 1);
    EXPECT_EQ(state("000021"), "N");
}

// A note asked by its number, and each note a period reserves, are found by
// their key: through the index of the marks every waiting note would be
// read for each of them.
TEST_F(BlvRun, NotesTakenByTheirNumberReadTheirKey) {
    customer("000001", "O", "02", {{"clt_pf1", "O"}});
    note("000011", "000001", 1);
    note("000021", "000001", 1);
    Criteria one = all();
    one.nbl = "000011";
    const Selection s = waitingNotes(one);
    EXPECT_EQ(waiting(one).size(), 1u);
    const QString plan = testing_support::queryPlan(*bl_, s.sql, s.params);
    // SQLite gives this name to the index it creates for the table's key. The test therefore
    // depends on fac_no being the first column of that key.
    EXPECT_TRUE(plan.contains("sqlite_autoindex_strfacent_1 (fac_no=?")) << plan.toStdString();

    // The log has to exist before reservePeriod is called, as the statement is looked up in what
    // it recorded.
    testing_support::StatementLog log;
    EXPECT_EQ(reservePeriod(dataDir(), waiting(all()), "1", false, "POSTE1"), 2);
    const QStringList reserve = log.containing("fac_rese = fac_cpt");
    ASSERT_EQ(reserve.size(), 1);
    // The four empty values only fill the statement's placeholders so that its plan can be asked
    // for. A change in the number of parameters of that statement has to be followed here.
    const QString reservePlan = testing_support::queryPlan(*bl_, reserve[0], QVariantList(4));
    EXPECT_TRUE(reservePlan.contains("sqlite_autoindex_strfacent_1 (fac_no=?")) << reservePlan.toStdString();
}

TEST_F(BlvRun, SisterFirmReservationGoesBackToItsOwnState) {
    note("000011", "000001", 1, "20240110", {{"fac_cpt", "R"}});
    EXPECT_EQ(reservePeriod(dataDir(), {{"000011", "000001"}}, "9", true, "POSTE1"), 1);
    // The state a note had before its reservation is kept in fac_rese, as the statement looked for
    // in the previous test shows. The release restores that value, so a sister-firm note returns
    // to "R" and not to "N".
    EXPECT_EQ(releaseReservations(dataDir(), "POSTE1"), 1);
    EXPECT_EQ(state("000011"), "R");
}

TEST_F(BlvRun, TwoWorkstationsNeverInvoiceANoteTwice) {
    for (int c = 1; c <= 6; ++c) {
        const QString code = QString("%1").arg(c, 6, 10, QChar('0'));
        customer(code, c % 2 ? "O" : "N");
        // Customer 3 gets the notes 000300 to 000304, so the numbers do not collide between
        // customers. In all there are 6 customers, 5 notes each and 3 lines per note: 30 notes and
        // 90 lines.
        for (int n = 0; n < 5; ++n) note(QString("%1").arg(c * 100 + n, 6, 10, QChar('0')), code, 3);
    }
    // The list is read once, before the threads start, so that both workstations ask for the same
    // 30 notes and really compete.
    const std::vector<NoteRef> notes = waiting(all());
    RunResult results[2];
    auto station = [&](int w) {
        RunRequest r = request(notes);
        r.station = w ? "POSTE2" : "POSTE1";
        // Each thread writes only its own element of results, and the elements are read after both
        // joins, so no lock is needed.
        results[w] = invoiceNotes(r);
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    ASSERT_FALSE(results[0].failed) << results[0].errorText.toStdString();
    ASSERT_FALSE(results[1].failed) << results[1].errorText.toStdString();
    EXPECT_EQ(results[0].notesInvoiced + results[1].notesInvoiced, 30);
    // Each of the 30 notes is asked for twice and invoiced once, so the other request for it must
    // come back as skipped.
    EXPECT_EQ(results[0].skipped.size() + results[1].skipped.size(), 30);
    std::set<QString> numbers;
    for (const RunResult& r : results)
        for (const QString& n : r.invoices) EXPECT_TRUE(numbers.insert(n).second) << n.toStdString();
    // every note line is on exactly one invoice
    EXPECT_EQ(count(vente_, "select count(*) from strfaclig where fac_art like 'ART%'"), 90);
    // Counting distinct pairs of note and article catches a line copied twice while another is
    // lost, which the plain count of 90 would not show. Headings carry "TX" and are left out.
    EXPECT_EQ(count(vente_, "select count(distinct fac_bl || fac_art) from strfaclig where fac_art like 'ART%'"), 90);
    EXPECT_EQ(count(bl_, "select count(*) from strfacent where fac_cpt <> 'T'"), 0);
}

TEST_F(BlvRun, AListInvoicedMeanwhileElsewhereWritesNothing) {
    customer("000001", "O");
    note("000011", "000001", 1);
    note("000012", "000001", 1);
    const std::vector<NoteRef> listed = waiting(all());
    RunRequest other = request(listed);
    other.station = "POSTE2";
    ASSERT_EQ(invoiceNotes(other).invoices.size(), 1);
    const RunResult r = invoiceNotes(request(listed));
    EXPECT_TRUE(r.invoices.isEmpty());
    EXPECT_EQ(r.skipped, QStringList({"000011", "000012"}));
    // The only header is the other workstation's: a run with nothing left to invoice must not
    // leave an empty invoice behind.
    EXPECT_EQ(count(vente_, "select count(*) from strfacent"), 1);
}

TEST_F(BlvRun, AFailureHalfWayLeavesTheInvoiceUnderWayUnwritten) {
    customer("000001", "N");
    customer("000002", "O");
    note("000011", "000001", 2);
    note("000021", "000002", 2);
    note("000022", "000002", 2);
    // the engine fails while the second note of the second invoice is written
    setAfterNoteHook([](const QString& no) {
        // The hook receives the number of the note just handled. Raising an engine error there
        // stops the run inside the second invoice, after the first has been completed.
        if (no == "000021") db::raise(db::errGeneral, "disque plein");
    });
    const RunResult r = invoiceNotes(request(waiting(all())));
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.errorText, "disque plein");
    // Each invoice stands on its own: the one finished before the error keeps its rows and its
    // note stays "T", while the notes of the interrupted one go back to waiting with no line
    // marked.
    EXPECT_EQ(r.invoices, QStringList({"000001"}));
    EXPECT_EQ(state("000011"), "T");
    EXPECT_EQ(state("000021"), "N");
    EXPECT_EQ(state("000022"), "N");
    EXPECT_EQ(count(vente_, "select count(*) from strfacent"), 1);
    EXPECT_EQ(count(vente_, "select count(*) from strfaclig where fac_no <> '000001'"), 0);
    EXPECT_EQ(count(bl_, "select count(*) from strfaclig where fac_uni = 'T' and fac_no <> '000011'"), 0);
    // the next run takes the notes left, with the next number
    setAfterNoteHook({});
    // The number of the interrupted invoice was not used up, so the series continues without a
    // hole.
    EXPECT_EQ(invoiceNotes(request(waiting(all()))).invoices, QStringList({"000002"}));
}

// The invoice's lines are added through one recordset per invoice: a line
// already in the file under the new number and a line number the invoice
// takes is still refused by the key, and the invoice is written whole or not
// at all; a line under another line number is left as it is.
TEST_F(BlvRun, ALineLeftUnderTheNextNumberIsRefusedByTheKey) {
    customer("000001", "O");
    note("000011", "000001", 2);
    note("000012", "000001", 2);
    // The line has no header, so the series still starts at 000001 and the new invoice meets it.
    // 009 is the second copied line of the first note, so the clash comes when part of the invoice
    // is already written.
    addRow(*vente_, "strfaclig", {{"fac_no", "000001"}, {"fac_lg", "009"}, {"fac_art", "RESTE"}});
    const RunResult refused = invoiceNotes(request(waiting(all())));
    EXPECT_TRUE(refused.failed);
    EXPECT_EQ(refused.errorNumber, db::errDuplicateKey);
    EXPECT_TRUE(refused.invoices.isEmpty());
    EXPECT_EQ(state("000011"), "N");
    EXPECT_EQ(count(vente_, "select count(*) from strfacent"), 0);
    EXPECT_EQ(lineNumbers("000001"), QStringList({"009"}));

    // 999 is beyond the numbers an invoice takes, so the line no longer stands in the way.
    vente_->execute("update strfaclig set fac_lg = '999' where fac_no = '000001'");
    const RunResult r = invoiceNotes(request(waiting(all())));
    ASSERT_FALSE(r.failed) << r.errorText.toStdString();
    EXPECT_EQ(r.invoices, QStringList({"000001"}));
    // 000, the two headings and the four lines copied, and the line left
    EXPECT_EQ(lineNumbers("000001"), QStringList({"000", "003", "006", "009", "012", "015", "018", "999"}));
    EXPECT_EQ(lineField("000001", "999", "fac_art").toString(), "RESTE");
    EXPECT_EQ(lineField("000001", "009", "fac_art").toString(), "ART2");
}

TEST_F(BlvRun, LongInvoicesGoOnOnANewInvoiceAndAnOversizedNoteIsRefused) {
    customer("000001", "O");
    customer("000002", "N");
    // The heading takes 003 and the 200 lines run from 006 to 603. A second note of the same size
    // would end at 1206, so it opens the next invoice, which again ends at 603.
    note("000011", "000001", 200);   // 3 + 600 numbers
    note("000012", "000001", 200);   // would pass 998: a second invoice
    note("000021", "000002", 340);   // 1020 alone: refused
    const RunResult r = invoiceNotes(request(waiting(all())));
    EXPECT_EQ(r.invoices, QStringList({"000001", "000002"}));
    // The refused note is reported apart from the skipped ones, stays "N" and uses no invoice
    // number.
    EXPECT_EQ(r.tooLong, QStringList({"000021"}));
    EXPECT_EQ(lineNumbers("000001").last(), "603");
    EXPECT_EQ(lineNumbers("000002").last(), "603");
    EXPECT_EQ(state("000021"), "N");
    // A fourth digit would break the order of the lines, since they are sorted as text.
    EXPECT_EQ(count(vente_, "select count(*) from strfaclig where length(fac_lg) <> 3"), 0);
}

TEST_F(BlvRun, SisterFirmInvoice) {
    addRow(*zen_, "strtypconc", {{"typ_code", "1"}, {"typ_type", "B"}, {"typ_lib", "BOUTIQUE"}});
    addRow(*zen_, "strconcess", {{"con_cod", "00000042"}, {"con_typ", "B"}});
    customer("000001", "O", "02", {{"clt_concess", "00000042"}});
    // The sister firm has its own payment code "09", so that the check on fac_rglt below shows
    // which code was used.
    customer(kSisterFirm, "O", "09");
    note("000011", "000001", 2, "20240110",
         {{"fac_cpt", "R"}, {"fac_blint", "BL-11"}, {"fac_ad1c", "GARAGE MARTIN"},
          {"fac_nom", "UN NOM BIEN PLUS LONG QUE VINGT-TROIS"}, {"fac_rglt", "03"}, {"fac_frn", ""}});
    note("000012", "000001", 1, "20240110", {{"fac_cpt", "R"}, {"fac_blint", QVariant()}, {"fac_ad1c", "GARAGE MARTIN"}});
    note("000031", "000099", 1, "20240110", {{"fac_cpt", "R"}});   // customer missing: dealer "A"
    // One note has neither value and the other has both, so that the replacement values and the
    // plain copy are each seen on the invoice.
    bl_->execute("update strfaclig set fac_cat = null, fac_cp = null where fac_no = '000011'");
    bl_->execute("update strfaclig set fac_cat = 7, fac_cp = '75000' where fac_no = '000012'");
    addRow(*vente_, "strfacent", {{"fac_no", "496000"}, {"fac_lg", "ENT"}});
    addRow(*vente_, "strfacent", {{"fac_no", "730000"}, {"fac_lg", "ENT"}});

    // The dealer key is the type letter followed by the dealer's code, here "B" and 00000042. The
    // keys are written before the notes are listed by dealer type; 000031 gets a key starting with
    // "A" and is not among the two listed.
    EXPECT_EQ(rewriteDealerKeys(dataDir()), 3);
    EXPECT_EQ(bl_->scalar("select fac_nic from strfacent where fac_no = '000011'").toString(), "B00000042");
    EXPECT_EQ(bl_->scalar("select fac_nic from strfacent where fac_no = '000031'").toString(), "A000000000");
    Criteria c = all();
    c.sister = true;
    c.dealerType = "B";
    const std::vector<NoteRef> notes = waiting(c);
    ASSERT_EQ(notes.size(), 2u);
    RunRequest r = request(notes, "VK");
    r.sister = true;
    r.uti = "72";   // the sister firm's series does not follow the depot
    const RunResult out = invoiceNotes(r);
    // 496000 is the highest number within the series; 730000 lies past its end and is ignored.
    ASSERT_EQ(out.invoices, QStringList({"496001"}));
    const QString no = "496001";
    // Each note has two headings, and its lines follow one by one: 003 and 004, then 005 and 006.
    // The next note starts three further on, at 009, with its second heading at 010 and its line
    // at 011.
    EXPECT_EQ(lineNumbers(no), QStringList({"000", "003", "004", "005", "006", "009", "010", "011"}));
    EXPECT_EQ(invoiceField(no, "fac_cde").toString(), kSisterFirm);
    EXPECT_EQ(invoiceField(no, "fac_cpt").toString(), "R");
    EXPECT_EQ(invoiceField(no, "fac_nom").toString(), "ADR1");
    EXPECT_EQ(invoiceField(no, "fac_ad1").toString(), "");
    EXPECT_EQ(invoiceField(no, "fac_rglt").toString(), "03");   // the note's code, not the sister firm's
    EXPECT_EQ(invoiceField(no, "fac_edat").toString(), "29/02/2024");
    EXPECT_EQ(lineField(no, "003", "fac_lib").toString(), "AGENTBOUTIQUE : 00000042 -- GARAGE MARTIN");
    // The name is cut to 23 characters, which ends it at the "Q"; the customer's code follows in
    // brackets.
    EXPECT_EQ(lineField(no, "003", "fac_libs").toString(), " pour : UN NOM BIEN PLUS LONG Q (000001)");
    EXPECT_EQ(lineField(no, "004", "fac_lib").toString(), "BON LIVRAISON N° BL-11");
    // This date is the note's fac_cdat, not the delivery date 10/01/2024.
    EXPECT_EQ(lineField(no, "004", "fac_libs").toString(), " du 02/01/2024");
    EXPECT_EQ(lineField(no, "004", "fac_con").toString(), "00000042");
    EXPECT_EQ(lineField(no, "004", "fac_typ").toString(), "B");
    EXPECT_EQ(lineField(no, "005", "fac_cde").toString(), kSisterFirm);
    EXPECT_DOUBLE_EQ(lineField(no, "005", "fac_cat").toDouble(), 10.0);   // empty: the price
    EXPECT_EQ(lineField(no, "005", "fac_cp").toString(), "00000");
    EXPECT_DOUBLE_EQ(lineField(no, "011", "fac_cat").toDouble(), 7.0);
    EXPECT_EQ(lineField(no, "009", "fac_lib").toString(), " : 00000042 -- GARAGE MARTIN");   // no fac_blint
    // Without a fac_blint there is no label, but the second heading keeps its line number.
    EXPECT_EQ(lineField(no, "010", "fac_lib").toString(), "");
    EXPECT_EQ(state("000011"), "F");
    EXPECT_EQ(state("000012"), "F");
    EXPECT_EQ(state("000031"), "R");
    // Three rows for the first note and two for the second; the note left out has none marked.
    EXPECT_EQ(count(bl_, "select count(*) from strfaclig where fac_uni = 'T'"), 5);   // "000" lines included
}
