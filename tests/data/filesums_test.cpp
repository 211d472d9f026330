// The check sums a file carries for the workstation or site that integrates
// it: written with the rows, checked before anything is taken, kept by
// triggers in a file written row by row.
#include "data/filesums.h"

#include "platform/db/db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace data::sums;

namespace {

class FileSums : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        d_ = db::Database::openOrCreate(dir_.path() + "/sent.mdb");
        d_->execute("create table strclient (clt_cod text collate nocase, clt_nom text, clt_ca real, clt_memo text)");
        d_->execute("create table strarticle (ref_art text, col_art text, lib_art text)");
        d_->execute("insert into strclient values ('000001', 'PARIS', 12.5, null), ('000002', 'LYON', 3, 'x'), "
                    "('000002', 'LYON', 3, 'x'), ('A%1', 'CODE', 0, '')");
        d_->execute("insert into strarticle values ('R1', '000', 'ROUE'), ('R1', '001', 'ROUE ROUGE')");
    }
    db::Database& d() { return *d_; }
    // The sentence of the refusal, or "" when the file is accepted.
    QString refusal(const std::vector<RowGroup>& groups) {
        try {
            check(d(), "main", groups, {"sent.mdb", "ce que le poste a écrit", "Renvoyez-le."});
        } catch (const db::PlainError& e) {
            EXPECT_EQ(e.number(), db::errNotADatabase);
            return e.description();
        }
        return {};
    }
    const RowGroup customers{"strclient", {"clt_cod"}, {"clt_cod", "clt_nom", "clt_ca"}, "le client %1"};
    const RowGroup articles{"strarticle", {"ref_art", "col_art"}, {}, "l'article %1 (couleur %2)"};
    void write() {
        createTable(d(), "main");
        writeRows(d(), "main", customers);
        writeRows(d(), "main", articles);
        mark(d(), "main");
    }

private:
    QTemporaryDir dir_;
    db::DatabasePtr d_;
};

TEST_F(FileSums, AFileWithoutTheMarkIsReadAsAlways) {
    EXPECT_FALSE(marked(d(), "main"));
    EXPECT_EQ(refusal({customers, articles}), "");
    write();
    EXPECT_TRUE(marked(d(), "main"));
    EXPECT_EQ(refusal({customers, articles}), "");
}

// Each change the writer did not make names the first row that differs,
// the key as the user reads it; a change to a field that does not travel
// is no change.
TEST_F(FileSums, AChangedAddedOrLostRowRefusesTheFile) {
    write();
    const struct {
        const char* what;
        const char* sql;
        const char* row;   // "" : still accepted
    } cases[] = {
        {"a name", "update strclient set clt_nom = 'QARIS' where clt_nom = 'PARIS'", "le client 000001"},
        {"a number", "update strclient set clt_ca = 12.51 where clt_cod = '000001'", "le client 000001"},
        {"the same number as an integer", "update strclient set clt_ca = 3 where clt_cod = '000002'", ""},
        {"a key's case", "update strclient set clt_cod = 'a%1' where clt_cod = 'A%1'", "le client A%1"},
        {"a field that does not travel", "update strclient set clt_memo = 'autre'", ""},
        {"a row added", "insert into strclient values ('000003', 'NEUF', 0, null)", "le client 000003"},
        {"one of two equal rows lost", "delete from strclient where rowid = (select max(rowid) from strclient where "
                                       "clt_cod = '000002')", "le client 000002"},
        {"a Null where a text was", "update strarticle set lib_art = null where col_art = '001'", "l'article R1 (couleur 001)"},
    };
    for (const auto& c : cases) {
        d().execute("savepoint c");
        d().execute(QString::fromUtf8(c.sql));
        const QString told = refusal({customers, articles});
        if (*c.row) {
            EXPECT_EQ(told, QString("Le fichier sent.mdb est endommagé : %1 ne correspond plus à ce que le poste a écrit : rien n'a "
                                    "été intégré ni modifié. Renvoyez-le.")
                                .arg(QString::fromUtf8(c.row)))
                << c.what;
        } else {
            EXPECT_EQ(told, "") << c.what;
        }
        d().execute("rollback to c");
        d().execute("release c");
    }
    // The sums lost from a file that bears the mark.
    d().execute("drop table strcontrole");
    EXPECT_EQ(refusal({customers}), "Le fichier sent.mdb est endommagé : ses sommes de contrôle y manquent : rien n'a été "
                                    "intégré ni modifié. Renvoyez-le.");
}

// A file written row by row by the screens carries its sums at all times:
// every insert, change and deletion keeps them, a change made behind the
// program's back does not.
TEST_F(FileSums, TriggersKeepTheSumsOfEveryWrite) {
    keep(d(), "main", {articles});
    EXPECT_TRUE(kept(d(), "main", articles));
    EXPECT_TRUE(marked(d(), "main"));
    EXPECT_EQ(refusal({articles}), "");
    d().execute("insert into strarticle values ('R2', '000', 'PNEU')");
    d().execute("update strarticle set lib_art = 'ROUE NOIRE' where col_art = '000' and ref_art = 'R1'");
    d().execute("delete from strarticle where col_art = '001'");
    d().execute("update strarticle set ref_art = 'R3' where ref_art = 'R2'");
    EXPECT_EQ(refusal({articles}), "");
    EXPECT_EQ(d().scalar("select count(*) from strcontrole where ctl_tab = 'strarticle'").toInt(), 2);
    // Kept again unchanged: nothing is written again.
    keep(d(), "main", {articles});
    EXPECT_EQ(refusal({articles}), "");
    // A write that is not the program's.
    d().execute("drop trigger zsum_strarticle_upd");
    d().execute("update strarticle set lib_art = 'AUTRE' where ref_art = 'R3'");
    EXPECT_EQ(refusal({articles}), "Le fichier sent.mdb est endommagé : l'article R3 (couleur 000) ne correspond plus à ce "
                                   "que le poste a écrit : rien n'a été intégré ni modifié. Renvoyez-le.");
}

// A newer program gives the table another field: its triggers and every
// sum are made again, and the file stays readable; the new field is summed
// like the others, so that a change of it behind the program's back is
// refused.
TEST_F(FileSums, ANewFieldMakesTheTriggersAndSumsAgain) {
    keep(d(), "main", {articles});
    d().execute("alter table strarticle add column poid_art real");
    keep(d(), "main", {articles});
    EXPECT_TRUE(kept(d(), "main", articles));
    d().execute("update strarticle set poid_art = 2.5");
    EXPECT_EQ(refusal({articles}), "");
    EXPECT_EQ(d().scalar("select count(*) from strcontrole where ctl_tab = 'strarticle'").toInt(), 2);
    d().execute("drop trigger zsum_strarticle_upd");
    d().execute("update strarticle set poid_art = 3 where col_art = '001'");
    EXPECT_EQ(refusal({articles}), "Le fichier sent.mdb est endommagé : l'article R1 (couleur 001) ne correspond plus à ce "
                                   "que le poste a écrit : rien n'a été intégré ni modifié. Renvoyez-le.");
}

TEST_F(FileSums, DroppedSumsLeaveAPlainFile) {
    keep(d(), "main", {articles});
    drop(d(), "main");
    EXPECT_FALSE(marked(d(), "main"));
    EXPECT_FALSE(kept(d(), "main", articles));
    EXPECT_FALSE(d().tableExists(kTable));
    d().execute("insert into strarticle values ('R9', '000', 'LIBRE')");
    EXPECT_EQ(refusal({articles}), "");
}

} // namespace
