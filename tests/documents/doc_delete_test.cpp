// Deleting a whole document gives back, line by line, what the line writes
// booked, in one transaction with the deletion.
#include "documents/core/doc_delete.h"
#include "documents/core/doc_lines.h"
#include "documents/core/doc_list.h"
#include "support/fixture.h"

using namespace documents;
using vb::Money;

namespace {

// Checks the deletion of a document against the counters its lines moved. The fixture seeds stock
// rows and one customer, writes a header and lines through the same write path as the program, and
// reads the counters back as one string. A test takes that string, deletes the document, takes it
// again and compares, so any counter left too high or too low shows up as a difference. The other
// tests look at refusals, a deletion that fails part-way, the bills tied to an invoice, and the
// totals on an invoice whose header is kept. Headers must be written before lines, and snapshots
// taken between those steps.
class Deletion : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
        // VIS keeps its stock under BOULON; ECROU is not held in stock.
        zen_->execute("insert or replace into strarticle (ref_art, col_art, stk_ges, ref_stk, col_stk, stk3_art, enc_art) "
                      "values ('VIS', '000', 'O', 'BOULON', '000', 10, 10)");
        zen_->execute("insert or replace into strarticle (ref_art, col_art, stk_ges, ref_stk, col_stk, stk3_art, enc_art) "
                      "values ('VIS', 'DEF', 'O', 'VIS', 'DEF', 10, 10)");
        zen_->execute("insert or replace into strarticle (ref_art, col_art, stk_ges, ref_stk, col_stk, stk3_art, enc_art) "
                      "values ('BOULON', '000', 'O', 'BOULON', '000', 10, 10)");
        // ECROU's row names no stock article. Insert or replace drops any earlier row with the
        // same key, so columns not listed here fall back to their defaults.
        zen_->execute("insert or replace into strarticle (ref_art, col_art, stk_ges, stk3_art, enc_art) "
                      "values ('ECROU', '000', 'N', 10, 10)");
        zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_consig, clt_deconsig) values "
                      "('000100', 'DUPONT', 0, 0)");
    }
    db::DatabasePtr docs(const QString& f) { return db::Database::open(dataDir() + f); }
    // Writes the two rows a document starts with: the 'ENT' header and line '000'. That line is
    // counted with the others, so a document has one strfaclig row before addLines and seven after
    // it.
    void header(const QString& file, const QString& no, const char* cpt = "N") {
        auto d = docs(file);
        d->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_cpt) values (?, 'ENT', '000100', ?)",
                   {no, QString::fromLatin1(cpt)});
        d->execute("insert into strfaclig (fac_no, fac_lg) values (?, '000')", {no});
    }
    // The lines of a document written as the lines tab writes them.
    void addLines(const FacgesProfile& p, Kind k, const QString& file, const QString& no) {
        // The set mixes the cases a give-back must handle: VIS/000 and BOULON/000 share one stock
        // row, VIS/DEF has its own, packages come in both signs (12 and -6), and there is a text
        // line, an article outside stock and a line with quantity zero.
        struct L {
            const char *lg, *art, *cok;
            double q;
            double emb;
        } lines[] = {
            {"005", "VIS", "000", 5, 0},     {"010", "BOULON", "000", 3, 12}, {"015", "VIS", "DEF", 2, -6},
            {"020", "TX", "TXT", 0, 0},      {"025", "ECROU", "000", 4, 0},   {"030", "BOULON", "000", 0, 0},
        };
        for (const L& l : lines) {
            auto s = openLineSession(p, dataDir(), file);
            LineWrite w;
            w.kind = k;
            w.docFile = file;
            w.line.number = no;
            w.line.line = l.lg;
            w.line.article = l.art;
            w.line.colour = l.cok;
            w.line.label = "Vis";
            w.line.quantity = l.q;
            w.line.price = Money(2);
            w.line.netPrice = Money(2);
            w.line.ht = Money(2) * l.q;
            w.line.customer = "000100";
            w.line.date = QDate(2025, 3, 14);
            w.line.depot = "DEP072";
            w.line.memo = "VIDE";
            w.line.packages = l.emb;
            w.line.packagePrice = Money::fromRaw(2500);
            writeDocumentLine(p, *s, w);
        }
    }
    // Every counter a line can move (depot rows at zero count as missing).
    QString counters() {
        // The snapshot is plain text, so one comparison covers all the counters and a failure
        // prints them. The order by clauses matter: without a fixed row order, equal counters
        // could give different strings.
        QString out;
        db::RecordsetPtr rs = db::Recordset::open(
            zen_, "select ref_art, col_art, stk3_art, enc_art from strarticle order by ref_art, col_art");
        for (; !rs->eof(); rs->moveNext())
            out += rs->textAt(0) + "/" + rs->textAt(1) + " " + rs->textAt(2) + " " + rs->textAt(3) + "; ";
        // Booking may create a depot row that deletion brings back to zero without removing it.
        // Leaving out rows where both dep_sor and dep_stk are zero keeps such a row from making
        // the snapshots differ.
        rs = db::Recordset::open(zen_, "select dep_ref, dep_col, dep_dep, dep_sor, dep_stk from strdepot "
                                       "where dep_sor <> 0 or dep_stk <> 0 order by dep_ref, dep_col, dep_dep");
        for (; !rs->eof(); rs->moveNext())
            out += "depot " + rs->textAt(0) + "/" + rs->textAt(1) + " " + rs->textAt(2) + " " + rs->textAt(3) + " " +
                   rs->textAt(4) + "; ";
        rs = db::Recordset::open(zen_, "select clt_consig, clt_deconsig from strclient where clt_cod = '000100'");
        out += "deposits " + rs->textAt(0) + " " + rs->textAt(1);
        return out;
    }
    int count(const QString& file, const char* table, const QString& no) {
        // An SQL placeholder cannot stand for a table name, so the table goes in as text and only
        // the document number is bound.
        return docs(file)->scalar(QString("select count(*) from %1 where fac_no = ?").arg(table), {no}).toInt();
    }
    DeletionOutcome remove(const char* edition, Kind k, const QString& file, const QString& no) {
        return deleteDocument(facgesProfile(edition), k, dataDir(), file, no);
    }
    db::DatabasePtr zen_;
};

} // namespace

// Whatever an edition's lines book on a kind, deleting the document gives it
// all back: the counters end where they were before the lines were written.
TEST_F(Deletion, GivesBackWhatTheLinesBooked) {
    // The cases with books false matter as much as the others: there a deletion that gave back
    // something never booked would move the counters away from their starting point.
    struct Case {
        const char* edition;
        Kind kind;
        bool books;        // the lines moved some counter
        bool whole;        // header and line "000" go too
    } cases[] = {
        {"XA", Kind::FAC, true, false},  {"XA", Kind::CSG, true, false},  {"XA", Kind::BLV, false, false},
        {"XA", Kind::DEV, false, true},  {"XA", Kind::CDE, false, true},  {"TL", Kind::FAC, true, false},
        {"GV", Kind::FAC, true, false},  {"GV", Kind::BLV, true, false},  {"GV", Kind::CSG, true, false},
        {"GV", Kind::DEV, true, true},   {"VK", Kind::FAC, true, false},  {"VK", Kind::BLV, true, false},
        {"VK", Kind::CSG, false, false}, {"VK", Kind::DEV, false, true},  {"QM", Kind::BLV, true, true},
        {"QM", Kind::FAC, true, false},  {"QM", Kind::CSG, true, false},  {"JQ", Kind::FAC, true, false},
        {"JQ", Kind::BLV, true, false},  {"JQ", Kind::CSG, false, false},  {"YB", Kind::CSG, true, false},
        {"YB", Kind::BLV, false, false}, {"IR", Kind::FAC, true, false},  {"IR", Kind::DEV, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const FacgesProfile& p = facgesProfile(c.edition);
        const QString file = documentFile(p, c.kind);
        // Each case gets its own number, padded to six digits (1 gives "000001"). Several cases
        // can use the same file and some leave their header behind, so a reused number would spoil
        // the counts.
        const QString no = QString("%1").arg(++n, 6, 10, QChar('0'));
        const std::string what = std::string(c.edition) + " " + file.toStdString();
        header(file, no);
        // Read again for each case rather than compared with the seeded values, so a case that
        // fails does not make the following ones fail with it.
        const QString before = counters();
        addLines(p, c.kind, file, no);
        // Without this check the comparison after the deletion would also pass for an edition
        // whose lines had booked nothing.
        EXPECT_EQ(counters() != before, c.books) << what << "\n" << counters().toStdString();
        EXPECT_EQ(remove(c.edition, c.kind, file, no), DeletionOutcome::Deleted) << what;
        EXPECT_EQ(counters(), before) << what;
        // Of the seven rows, either none is left or just line "000".
        EXPECT_EQ(count(file, "strfaclig", no), c.whole ? 0 : 1) << what;
        EXPECT_EQ(count(file, "strfacent", no), c.whole ? 0 : 1) << what;
    }
}

TEST_F(Deletion, RefusedGoneOrArchived) {
    header("vente.mdb", "000001", "T");
    header("bonliv.mdb", "000002", "F");
    EXPECT_EQ(remove("JQ", Kind::FAC, "vente.mdb", "000001"), DeletionOutcome::Refused);
    EXPECT_EQ(remove("JQ", Kind::BLV, "bonliv.mdb", "000002"), DeletionOutcome::Refused);
    EXPECT_EQ(count("vente.mdb", "strfacent", "000001"), 1);
    EXPECT_EQ(count("bonliv.mdb", "strfaclig", "000002"), 1);
    EXPECT_EQ(remove("JQ", Kind::FAC, "vente.mdb", "000009"), DeletionOutcome::NotFound);
    // The header does exist here, so NotFound comes from asking for the archive kind, not from a
    // missing document; the last count shows it is still there.
    header("historic.mdb", "000003");
    EXPECT_EQ(remove("JQ", Kind::FAH, "historic.mdb", "000003"), DeletionOutcome::NotFound);
    EXPECT_EQ(count("historic.mdb", "strfacent", "000003"), 1);
}

// A give-back that fails after others were made leaves the document and every
// counter as they were.
TEST_F(Deletion, AFailureHalfWayLeavesEverything) {
    for (const char* edition : {"VK", "GV"}) {
        // The trigger from the first pass would block ECROU while the second pass writes its
        // lines, and creating it again under the same name would fail.
        zen_->execute("drop trigger if exists nope");
        const FacgesProfile& p = facgesProfile(edition);
        // The first document survives its failed deletion, so the second pass needs another number
        // for its row counts to hold.
        const QString no = QString::fromLatin1(edition) == "VK" ? "000001" : "000002";
        header("vente.mdb", no);
        addLines(p, Kind::FAC, "vente.mdb", no);
        // Taken after the lines are written: a failed deletion must leave the bookings in place,
        // not return to the state before them.
        const QString booked = counters();
        // ECROU's line comes after VIS's and BOULON's
        zen_->execute("create trigger nope before update on strarticle when old.ref_art = 'ECROU' "
                      "begin select raise(abort, 'refus'); end");
        // Covers a give-back that goes through the depot row instead of the article row. This
        // trigger stays in place for the second pass, hence "if not exists".
        zen_->execute("create trigger if not exists nope2 before update on strdepot when old.dep_ref = 'ECROU' "
                      "begin select raise(abort, 'refus'); end");
        EXPECT_THROW(remove(edition, Kind::FAC, "vente.mdb", no), std::exception) << edition;
        EXPECT_EQ(counters(), booked) << edition;
        // Line "000" plus the six lines from addLines.
        EXPECT_EQ(count("vente.mdb", "strfaclig", no), 7) << edition;
        EXPECT_EQ(count("vente.mdb", "strfacent", no), 1) << edition;
    }
}

// A cancelled invoice takes its bill still to print with it: no bill is
// printed or remitted for it. A bill already printed or remitted stays, and
// another invoice's bill is not touched.
TEST_F(Deletion, TakesTheBillStillToPrint) {
    auto vente = docs("vente.mdb");
    // Either field is enough to keep a bill: 000013 is kept for its trt_edit alone, 000015 for its
    // trt_cpt alone.
    const char* bills[][4] = {
        // invoice, trt_edit, trt_cpt, kept
        {"000011", "N", "N", "no"}, {"000012", "", "", "no"},  {"000013", "O", "N", "yes"},
        {"000014", "X", "A", "yes"}, {"000015", "N", "A", "yes"},
    };
    // All bills are in place before the first deletion, so one that took another invoice's bill
    // would be caught when that invoice's turn comes, as with 000013.
    for (const auto& b : bills) {
        header("vente.mdb", b[0]);
        addLines(facgesProfile("XA"), Kind::FAC, "vente.mdb", b[0]);
        vente->execute("insert into strtraite (trt_fact, trt_cde, trt_edit, trt_cpt, trt_ttc) values (?, '000100', ?, ?, 39.96)",
                       {QString::fromLatin1(b[0]), QString::fromLatin1(b[1]), QString::fromLatin1(b[2])});
    }
    // Same customer and same state as the bill of 000011, which does go; only the invoice number
    // sets it apart.
    vente->execute("insert into strtraite (trt_fact, trt_cde, trt_edit, trt_cpt, trt_ttc) values ('000016', '000100', 'N', 'N', 12)");
    for (const auto& b : bills) {
        EXPECT_EQ(remove("XA", Kind::FAC, "vente.mdb", b[0]), DeletionOutcome::Deleted) << b[0];
        const int left = vente->scalar("select count(*) from strtraite where trt_fact = ?", {QString::fromLatin1(b[0])}).toInt();
        EXPECT_EQ(left, QString::fromLatin1(b[3]) == "yes" ? 1 : 0) << b[0];
    }
    EXPECT_EQ(vente->scalar("select count(*) from strtraite where trt_fact = '000016'").toInt(), 1);
}

TEST_F(Deletion, AnInvoiceKeptForItsNumberLosesTheTotalsItsPrintWrote) {
    auto vente = docs("vente.mdb");
    for (const char* no : {"000021", "000022"}) {
        header("vente.mdb", no);
        addLines(facgesProfile("XA"), Kind::FAC, "vente.mdb", no);
        // Stands in for a print by writing the totals directly, along with fac_acpt and fac_port,
        // which must survive. Both invoices get the same values, so the second shows what an
        // untouched header looks like.
        vente->execute("update strfacent set fac_ht = 33.3, fac_ttc = 39.96, fac_tv2 = 6.66, fac_acpt = 5, fac_port = 7 "
                       "where fac_no = ?",
                       {QString::fromLatin1(no)});
    }
    EXPECT_EQ(remove("XA", Kind::FAC, "vente.mdb", "000021"), DeletionOutcome::Deleted);
    // Joining with || gives null as soon as one field is null, so the comparison also fails if a
    // total is set to null instead of zero.
    const auto fields = [&](const char* no) {
        return vente->scalar("select fac_ht || '/' || fac_ttc || '/' || fac_tv2 || '/' || fac_acpt || '/' || fac_port "
                             "from strfacent where fac_no = ?",
                             {QString::fromLatin1(no)})
            .toString();
    };
    // What was typed on the header stays; the other invoice is untouched.
    EXPECT_EQ(fields("000021"), "0.0/0.0/0.0/5.0/7.0");
    EXPECT_EQ(fields("000022"), "33.3/39.96/6.66/5.0/7.0");
}
