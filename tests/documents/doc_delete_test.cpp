// Deleting a document gives its quantities back to the article counters and
// the depot stock, in one transaction with the deletion.
#include "documents/doc_delete.h"
#include "support/fixture.h"

using namespace documents;

namespace {

class Deletion : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
        for (const char* a : {"VIS", "ECROU"})
            zen_->execute("insert or replace into strarticle (ref_art, col_art, stk3_art, enc_art) values (?, '001', 10, 10)",
                          {QString::fromLatin1(a)});
    }
    db::DatabasePtr docs(const QString& f) { return db::Database::open(dataDir() + f); }
    void document(const QString& f, const QString& no) {
        auto d = docs(f);
        d->execute("insert into strfacent (fac_no, fac_lg, fac_cpt) values (?, 'ENT', 'N')", {no});
        d->execute("insert into strfaclig (fac_no, fac_lg) values (?, '000')", {no});
        d->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_qtel, fac_refstk, fac_colstk, fac_dep) "
                   "values (?, '001', 'VIS', '001', 2, 'VIS', '001', '72')",
                   {no});
        d->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_qtel, fac_refstk, fac_colstk, fac_dep) "
                   "values (?, '002', 'ECROU', '001', 0, 'ECROU', '001', '72')",
                   {no});
        d->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_refstk, fac_colstk) "
                   "values (?, '003', 'TX', 'TXT', 'TX', 'TXT')",
                   {no});
    }
    double counter(const char* ref, const char* field) {
        return zen_->scalar(QString("select %1 from strarticle where ref_art = ? and col_art = '001'").arg(field),
                            {QString::fromLatin1(ref)})
            .toDouble();
    }
    int lines(const QString& f, const QString& no) {
        return docs(f)->scalar("select count(*) from strfaclig where fac_no = ?", {no}).toInt();
    }
    int headers(const QString& f, const QString& no) {
        return docs(f)->scalar("select count(*) from strfacent where fac_no = ?", {no}).toInt();
    }
    DeletionOutcome remove(const char* edition, Kind k, const QString& file, const QString& no) {
        return deleteDocument(facgesProfile(edition), k, dataDir() + file, dataDir() + "zendaro.mdb", no);
    }
    db::DatabasePtr zen_;
};

} // namespace

TEST_F(Deletion, GiveBackByEditionAndKind) {
    struct Case {
        const char* edition;
        Kind kind;
        const char* file;
        const char* counter;
        double vis;         // counter of VIS after the deletion
        int linesLeft;
        int headersLeft;
    } cases[] = {
        {"XA", Kind::FAC, "vente.mdb", "stk3_art", 10, 1, 1},
        {"JQ", Kind::FAC, "vente.mdb", "stk3_art", 8, 1, 1},
        {"YB", Kind::CSG, "bons.mdb", "stk3_art", 8, 1, 1},
        {"GV", Kind::CSG, "bons.mdb", "stk3_art", 10, 1, 1},
        {"GV", Kind::BLV, "bonliv.mdb", "stk3_art", 8, 1, 1},
        {"QM", Kind::FAC, "vente.mdb", "stk3_art", 8, 1, 1},
        {"QM", Kind::BLV, "bonliv.mdb", "enc_art", 8, 0, 0},
        {"VK", Kind::BLV, "bonliv.mdb", "stk3_art", 8, 1, 1},
        {"XA", Kind::DEV, "devis.mdb", "stk3_art", 10, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        zen_->execute("update strarticle set stk3_art = 10, enc_art = 10");
        const QString no = QString("%1").arg(++n, 6, 10, QChar('0'));
        document(c.file, no);
        EXPECT_EQ(remove(c.edition, c.kind, c.file, no), DeletionOutcome::Deleted) << c.edition;
        EXPECT_DOUBLE_EQ(counter("VIS", c.counter), c.vis) << c.edition << " " << c.file;
        EXPECT_DOUBLE_EQ(counter("ECROU", c.counter), 10) << c.edition;
        EXPECT_EQ(lines(c.file, no), c.linesLeft) << c.edition << " " << c.file;
        EXPECT_EQ(headers(c.file, no), c.headersLeft) << c.edition << " " << c.file;
    }
    // VK: the depot's exits of the line went down by its quantity
    EXPECT_DOUBLE_EQ(zen_->scalar("select dep_sor from strdepot where dep_ref = 'VIS' and dep_dep = '72'").toDouble(), -2);
}

TEST_F(Deletion, RefusedOrGoneAndAFailureLeavesEverything) {
    document("vente.mdb", "000001");
    docs("vente.mdb")->execute("update strfacent set fac_cpt = 'T'");
    EXPECT_EQ(remove("JQ", Kind::FAC, "vente.mdb", "000001"), DeletionOutcome::Refused);
    EXPECT_EQ(lines("vente.mdb", "000001"), 4);
    EXPECT_EQ(remove("JQ", Kind::FAC, "vente.mdb", "000009"), DeletionOutcome::NotFound);

    // the article file cannot be written: nothing of the document goes
    docs("vente.mdb")->execute("update strfacent set fac_cpt = 'N'");
    zen_->execute("create trigger nope before update on strarticle begin select raise(abort, 'refus'); end");
    EXPECT_THROW(remove("JQ", Kind::FAC, "vente.mdb", "000001"), std::exception);
    EXPECT_EQ(lines("vente.mdb", "000001"), 4);
    EXPECT_DOUBLE_EQ(counter("VIS", "stk3_art"), 10);
}
