// Lines of the local document manager: the document manager's line rules run
// on the workstation's local files. A line is written to the local document
// file with its counters in the local master file (the server's files stay as
// they were), its deletion gives back what it booked, and a write that fails
// half-way leaves nothing.
#include "data/localfolder.h"
#include "documents/XA_local_facges.h"
#include "documents/core/doc_delete.h"
#include "documents/core/doc_header.h"
#include "documents/core/doc_lines.h"
#include "documents/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "support/document_manager.h"
#include "support/fixture.h"

using namespace documents;
using vb::Money;

namespace {

// The shared manager's set-up, its master file being the server's; the
// local manager works on the workstation's own copy.
class LocalLines : public testing_support::DocumentManagerFixture {
protected:
    void SetUp() override {
        DocumentManagerFixture::SetUp();
        server_ = zen_;
        zen_ = data::openLocalFile("zendaro.mdb");
        for (const db::DatabasePtr& z : {server_, zen_}) {
            // VIS keeps its stock under BOULON.
            z->execute("insert or replace into strarticle (ref_art, col_art, lib_art, stk_ges, ref_stk, col_stk, "
                       "stk3_art, ta1_eur, ta2_eur, rem_art, tva_art, cpt_art) values ('VIS', '000', 'Vis inox', 'O', "
                       "'BOULON', '000', 10, 9, 12.5, 'R1', '2', '707000000')");
            z->execute("insert or replace into strarticle (ref_art, col_art, lib_art, stk_ges, stk3_art) values "
                       "('BOULON', '000', 'Boulon', 'O', 10)");
            z->execute("insert or replace into strarticle (ref_art, col_art, lib_art, ta2_eur, tva_art) values "
                       "('DECHET', '000', 'Déchets', 4, '2'), ('GAZ', '000', 'Gaz', 4, '2')");
            z->execute("insert or replace into strarticle (ref_art, col_art, memo_art) values ('DECHET', 'TXT', "
                       "'Déchets repris'), ('GAZ', 'TXT', 'Gaz repris')");
            z->execute("insert or replace into strclient (clt_cod, clt_nom, clt_tar, clt_crem, clt_consig, "
                       "clt_deconsig) values ('000100', 'DUPONT', '2', 'C', 0, 0)");
            z->execute("insert or replace into strparrem (rem_art, rem_clt, rem_rem) values ('R1', 'C', 10)");
            z->execute("update strparfac set par1_tx = 20 where par1_cde = '2'");
        }
    }
    static QString fileOf(const QString& edition) { return edition == "VK" ? "bonliv.mdb" : "vente.mdb"; }
    db::DatabasePtr docs(const QString& edition) { return data::openLocalFile(fileOf(edition)); }
    void document(const QString& edition) {
        auto d = docs(edition);
        d->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_sai, fac_cpt, fac_fdat, fac_datf) values "
                   "('000001', 'ENT', '000100', 'EUR', 'N', '04/05/2026', '20260504')");
        d->execute("insert into strfaclig (fac_no, fac_lg) values ('000001', '000')");
    }
    XA_local_facges& open(const char* edition) {
        setEdition(edition);
        document(edition);
        auto* f = static_cast<XA_local_facges*>(ui::forms::load("XA_local_facges"));
        f->Txtno->setText("000001");
        f->Txtcde->setText("000100");
        f->Mskfdat->setText("04/05/2026");
        f->Txtdatf = "20260504";
        f->txtdep = "DEP049";
        f->Frame200->setVisible(false);
        f->Frame100->setVisible(true);
        clearMessages();   // the text articles the opening asks to create
        return *f;
    }
    void enter(XA_local_facges& f, const char* art, const char* qtel) {
        f.cmdajout_l->click();
        f.Txtart->setText(art);
        f.Txtcok->setText("000");
        f.Txtcok_LostFocus();
        f.Txtqtel->setText(qtel);
        f.Txtqtel_LostFocus();
    }
    static double counter(db::Database& z, const char* ref) {
        return z.scalar("select stk3_art from strarticle where ref_art = ? and col_art = '000'", {ref}).toDouble();
    }
    double lineField(const QString& edition, const char* lg, const char* field) {
        return docs(edition)->scalar(QString("select %1 from strfaclig where fac_no = '000001' and fac_lg = ?").arg(field), {lg})
            .toDouble();
    }
    db::DatabasePtr server_;
};

} // namespace

// ---------------------------------------------------------------- rules of the local profile

TEST(LocalLineRules, NumbersAmountsAndTextsOfTheLocalProfile) {
    const struct {
        const char* edition;
        const char* last;
        const char* proposed;
    } numbers[] = {{"XA", "", "005"}, {"XA", "012", "017"}, {"GV", "", "003"}, {"GV", "010", "013"}, {"VK", "995", "996"}};
    for (const auto& c : numbers)
        EXPECT_EQ(proposeLineNumber(localDocumentsProfile(c.edition), c.last).value_or(""), c.proposed)
            << c.edition << " " << c.last;

    // 2 x 10 less 10 % at 20 %: 18,00 before VAT, 21,60 with it; a negative price.
    const struct {
        const char *edition, *qtel, *px, *remx, *ori, *ht, *ttc;
    } amounts[] = {{"XA", "2", "10", "10", "", "18,00", "21,60"},
                   {"XA", "2", "-10", "0", "", "-20,00", "-24,00"},
                   {"UV", "40", "250", "0", "M", "10,00", "12,00"}};
    for (const auto& c : amounts) {
        AmountInput in;
        in.qtel = c.qtel;
        in.px = c.px;
        in.remx = c.remx;
        in.pa = "0";
        in.ori = c.ori;
        const AmountResult r = computeLineAmounts(localDocumentsProfile(c.edition), in, [] { return 20.0; });
        EXPECT_EQ(r.ht, c.ht) << c.edition << " " << c.px;
        EXPECT_EQ(r.ttc, c.ttc) << c.edition << " " << c.px;
    }
    EXPECT_EQ(priceWithoutVat(localDocumentsProfile("XA"), 119.6, 19.6), "100,00");

    // The local manager follows nine references with a text line; the
    // standard manager also "GAZ".
    QStringList local, standard;
    for (const AutomaticText& t : localDocumentsProfile("VK").automaticTexts) local << t.reference + "=" + t.label;
    for (const AutomaticText& t : facgesProfile("VK").automaticTexts) standard << t.reference;
    EXPECT_EQ(local, QStringList({"DECHET=texte auto", "OP0=texte auto", "OP1=texte auto", "OP2=texte auto",
                                  "OP3=texte auto", "OP4=texte auto", "RESERVOIR=texte auto", "MOTO=texte auto",
                                  "TURBO=texte turbo"}));
    EXPECT_EQ(localDocumentsProfile("VK").textArticles.size(), 9);
    EXPECT_TRUE(standard.contains("GAZ"));
    EXPECT_TRUE(localDocumentsProfile("XA").automaticTexts.isEmpty());
    // GV standard orders: every customer but 000052 to 000073.
    const FacgesProfile& gv = localDocumentsProfile("GV");
    for (const char* kept : {"000051", "000074", "000100"}) EXPECT_TRUE(gv.keepsStandardOrderOf(kept)) << kept;
    for (const char* skipped : {"000052", "000060", "000073"}) EXPECT_FALSE(gv.keepsStandardOrderOf(skipped)) << skipped;
    EXPECT_EQ(gv.customersBelow, "780000");
}

// ---------------------------------------------------------------- booking and give-back

// What a line books on the local master file is what its deletion gives back,
// and a change moves the counters by the difference.
TEST_F(LocalLines, BookingAndGiveBackByEditionAndKind) {
    struct Case {
        const char* edition;
        const char* cok;
        const char* moved;   // article whose exits move ("" none)
        bool depot;
    } cases[] = {
        {"XA", "000", "BOULON", false},   // the stock article named by the article
        {"GV", "000", "VIS", false},      // its own article
        {"GV", "DEF", "", false},
        {"VK", "000", "VIS", true},       // the line's storage key: none here, its own
        {"VK", "DEF", "", false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.edition) + " " + c.cok;
        zen_->execute("update strarticle set stk3_art = 10");
        zen_->execute("delete from strdepot");
        const FacgesProfile& p = localDocumentsProfile(c.edition);
        const Kind k = p.fixedKind.value_or(Kind::Other);
        document(c.edition);
        data::DocumentLine l;
        l.number = "000001";
        l.line = "005";
        l.article = "VIS";
        l.colour = c.cok;
        l.quantity = 4.5;
        l.customer = "000100";
        l.depot = "DEP049";
        l.memo = "VIDE";
        LineWrite w;
        w.kind = k;
        w.docFile = fileOf(c.edition);
        w.line = l;
        {
            auto s = openLineSession(p, data::kLocalFolder, w.docFile, dataDir());
            writeDocumentLine(p, *s, w);
        }
        for (const char* a : {"VIS", "BOULON"})
            EXPECT_DOUBLE_EQ(counter(*zen_, a), QString(c.moved) == a ? 14.5 : 10) << what << " " << a;
        if (c.depot) {
            EXPECT_DOUBLE_EQ(zen_->scalar("select dep_stk from strdepot where dep_ref = 'VIS' and dep_dep = 'DEP049'").toDouble(),
                             -4.5)
                << what;
        }
        if (QString(c.edition) != "GV") {   // GV lines keep their quantity
            auto d = docs(c.edition);
            db::RecordsetPtr rs = db::Recordset::open(d, "select * from strfaclig where fac_lg = '005'");
            w.mode = LineMode::Change;
            w.loaded = db::RowImage::of(*rs);
            w.line.quantity = 2;
            auto s = openLineSession(p, data::kLocalFolder, w.docFile, dataDir());
            writeDocumentLine(p, *s, w);
            if (*c.moved) { EXPECT_DOUBLE_EQ(counter(*zen_, c.moved), 12) << what << " change"; }
        }
        {
            auto s = openLineSession(p, data::kLocalFolder, w.docFile, dataDir());
            EXPECT_EQ(deleteDocumentLine(p, *s, k, w.docFile, "000001", "005"), LineDeletion::Deleted) << what;
        }
        for (const char* a : {"VIS", "BOULON"}) EXPECT_DOUBLE_EQ(counter(*zen_, a), 10) << what << " " << a;
        if (c.depot) {
            EXPECT_DOUBLE_EQ(zen_->scalar("select dep_stk from strdepot where dep_ref = 'VIS'").toDouble(), 0) << what;
        }
        // The server's master file is not the one booked.
        for (const char* a : {"VIS", "BOULON"}) EXPECT_DOUBLE_EQ(counter(*server_, a), 10) << what;
        docs(c.edition)->execute("delete from strfacent");
        docs(c.edition)->execute("delete from strfaclig");
    }
}

// A line write that fails half-way (here the depot row) leaves nothing: no
// line, no exits, no automatic text line, no dealer key.
TEST_F(LocalLines, AWriteKilledHalfWayLeavesNothing) {
    const FacgesProfile& p = localDocumentsProfile("VK");
    document("VK");
    zen_->execute("create trigger no_depot before insert on strdepot begin select raise(abort, 'disque plein'); end");
    data::DocumentLine l;
    l.number = "000001";
    l.line = "005";
    l.article = "DECHET";
    l.colour = "000";
    l.quantity = 2;
    l.depot = "DEP049";
    l.memo = "VIDE";
    LineWrite w;
    w.kind = Kind::BLV;
    w.docFile = "bonliv.mdb";
    w.line = l;
    w.dealerType = "C01";
    w.dealerKey = "K'12";
    auto s = openLineSession(p, data::kLocalFolder, w.docFile, dataDir());
    EXPECT_THROW(writeDocumentLine(p, *s, w), db::RuntimeError);
    s.reset();
    EXPECT_EQ(docs("VK")->scalar("select count(*) from strfaclig where fac_lg <> '000'").toInt(), 0);
    EXPECT_DOUBLE_EQ(zen_->scalar("select stk3_art from strarticle where ref_art = 'DECHET' and col_art = '000'").toDouble(), 0);
    EXPECT_EQ(zen_->scalar("select count(*) from strcleconc").toInt(), 0);
    // Once the depot takes rows again, the same line goes through whole.
    zen_->execute("drop trigger no_depot");
    s = openLineSession(p, data::kLocalFolder, w.docFile, dataDir());
    EXPECT_EQ(writeDocumentLine(p, *s, w).textLine, "006");
    EXPECT_EQ(zen_->scalar("select cle_lib from strcleconc where cle_code = 'C01' and cle_ref = 'DECHET'").toString(), "K'12");
}

// ---------------------------------------------------------------- the screen

TEST_F(LocalLines, XaAddChangeDeleteOnTheLocalFiles) {
    XA_local_facges& f = open("XA");
    enter(f, "VIS", "2");
    EXPECT_EQ(f.Txtlg->Text(), "005");
    EXPECT_EQ(f.Txtpx->Text(), "12,50");
    EXPECT_EQ(f.Txtremx->Text(), "10,00");
    EXPECT_EQ(f.Txtht->Text(), "22,50");
    f.cmdvalide_l->click();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(lineField("XA", "005", "fac_ht"), 22.5);
    EXPECT_DOUBLE_EQ(counter(*zen_, "BOULON"), 12);
    EXPECT_DOUBLE_EQ(counter(*server_, "BOULON"), 10);
    EXPECT_EQ(db::Database::open(dataDir() + "vente.mdb")->scalar("select count(*) from strfaclig").toInt(), 0);

    // A quantity typed the French way keeps its decimals; the change books the difference.
    f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(0, 0));
    f.DBGrid4_DblClick();
    f.Txtqtel->setText("4,5");
    f.Txtqtel_LostFocus();
    f.cmdvalide_l->click();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(lineField("XA", "005", "fac_qtel"), 4.5);
    EXPECT_DOUBLE_EQ(counter(*zen_, "BOULON"), 14.5);

    // The next new line: "010", with the header's discount, not the loaded line's.
    docs("XA")->execute("update strfaclig set fac_remf = 7 where fac_lg = '005'");
    f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(0, 0));
    f.DBGrid4_DblClick();
    f.cmdannul_l->click();
    enter(f, "VIS", "1");
    EXPECT_EQ(f.Txtlg->Text(), "010");
    f.cmdvalide_l->click();
    EXPECT_DOUBLE_EQ(lineField("XA", "010", "fac_remf"), 0);
    EXPECT_DOUBLE_EQ(counter(*zen_, "BOULON"), 15.5);

    for (int row : {1, 0}) {
        f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(row, 0));
        answer({ui::vbYes});
        f.Cmdsupprime_l->click();
    }
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt, "êtes-vous sûr de vouloir supprimer cette ligne ?");
    EXPECT_EQ(docs("XA")->scalar("select count(*) from strfaclig where fac_lg <> '000'").toInt(), 0);
    EXPECT_DOUBLE_EQ(counter(*zen_, "BOULON"), 10);
}

TEST_F(LocalLines, VkLineWithItsTextLineDepotAndDealerKey) {
    XA_local_facges& f = open("VK");
    enter(f, "DECHET", "3");
    f.lblcon->setCaption("C01");
    f.txtcleconc->setText("CLE'1");
    // A refused line (its number is taken) stores no dealer key.
    docs("VK")->execute("insert into strfaclig (fac_no, fac_lg, fac_art) values ('000001', '004', 'X')");
    f.Txtlg->setText("4");
    f.cmdvalide_l->click();
    EXPECT_EQ(messages().at(0).prompt, "cette ligne existe déjà");
    EXPECT_EQ(zen_->scalar("select count(*) from strcleconc").toInt(), 0);
    clearMessages();
    docs("VK")->execute("delete from strfaclig where fac_lg = '004'");

    enter(f, "DECHET", "3");
    f.lblcon->setCaption("C01");
    f.txtcleconc->setText("CLE'1");
    f.cmdvalide_l->click();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    auto d = docs("VK");
    EXPECT_EQ(d->scalar("select fac_lib || '|' || fac_memo || '|' || fac_cok from strfaclig where fac_lg = '006'").toString(),
              "texte auto|Déchets repris|TXT");
    EXPECT_EQ(d->scalar("select ref_edt from strfaclig where fac_lg = '005'").toString(), "CLE'1");
    EXPECT_EQ(zen_->scalar("select cle_lib from strcleconc where cle_code = 'C01' and cle_ref = 'DECHET'").toString(), "CLE'1");
    EXPECT_DOUBLE_EQ(zen_->scalar("select dep_stk from strdepot where dep_ref = 'DECHET' and dep_dep = 'DEP049'").toDouble(), -3);
    EXPECT_EQ(f.Txtlg->Text(), "6");

    // "GAZ" has no automatic line in the local manager.
    enter(f, "GAZ", "1");
    EXPECT_EQ(f.Txtlg->Text(), "011");
    f.cmdvalide_l->click();
    EXPECT_EQ(d->scalar("select count(*) from strfaclig where fac_cok = 'TXT'").toInt(), 1);

    // In VK a stored line is not reloaded; its deletion gives the depot back.
    f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(0, 0));
    f.DBGrid4_DblClick();
    EXPECT_FALSE(f.Frame5->isVisibleTo(&f));
    answer({ui::vbYes});
    f.Cmdsupprime_l->click();
    EXPECT_DOUBLE_EQ(zen_->scalar("select dep_stk from strdepot where dep_ref = 'DECHET' and dep_dep = 'DEP049'").toDouble(), 0);
    EXPECT_DOUBLE_EQ(zen_->scalar("select stk3_art from strarticle where ref_art = 'DECHET' and col_art = '000'").toDouble(), 0);
}

TEST_F(LocalLines, GvLineWithFractionalDepositsAndItsStandardOrder) {
    auto typ = db::Database::open(dataDir() + "typecde.mdb");   // GV's standard orders stay in the data folder
    typ->execute("insert into strtyplig (fac_no, fac_cde, fac_lg, fac_art, fac_cok, fac_lib, fac_pv) values "
                 "('000100', '000100', '010', 'BOULON', '000', 'Boulon', 1)");
    XA_local_facges& f = open("GV");
    enter(f, "VIS", "2");
    EXPECT_EQ(f.Txtlg->Text(), "003");
    f.Txtemb->setText("1,5");
    f.txtpemb->setText("2,51");
    f.cmdvalide_l->click();
    for (const auto& m : messages()) EXPECT_NE(m.prompt.left(4), "err:") << m.prompt.toStdString();
    EXPECT_DOUBLE_EQ(lineField("GV", "003", "fac_emb"), 1.5);
    // 1,5 x 2,51 = 3,765: the deposits keep it to the cent.
    EXPECT_DOUBLE_EQ(zen_->scalar("select clt_consig from strclient where clt_cod = '000100'").toDouble(), 3.77);
    EXPECT_DOUBLE_EQ(server_->scalar("select clt_consig from strclient where clt_cod = '000100'").toDouble(), 0);
    EXPECT_EQ(typ->scalar("select fac_art from strtyplig where fac_lg = '011'").toString(), "VIS");
    EXPECT_DOUBLE_EQ(counter(*zen_, "VIS"), 12);

    f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(0, 0));
    answer({ui::vbYes});
    f.Cmdsupprime_l->click();
    EXPECT_DOUBLE_EQ(zen_->scalar("select clt_consig from strclient where clt_cod = '000100'").toDouble(), 0);
    EXPECT_DOUBLE_EQ(counter(*zen_, "VIS"), 10);
}

// ---------------------------------------------------------------- header of a local document

// Typed values with an apostrophe reach the local files as typed, and a blank
// order date is stored empty.
TEST_F(LocalLines, ApostrophesAndABlankOrderDateInANewLocalDocument) {
    setEdition("XA");
    auto d = docs("XA");
    d->execute("insert into strfacent (fac_no, fac_lg, fac_cde) values ('500040', 'DEB', '000100')");
    auto* f = static_cast<XA_local_facges*>(ui::forms::load("XA_local_facges"));
    f->StartNewDocument();
    f->Txtcde->setText("10'0");
    f->Txtcde_LostFocus();
    EXPECT_EQ(lastMessage(), "ce code client n'existe pas");
    clearMessages();
    f->Txtcde->setText("100");
    f->Txtcde_LostFocus();
    EXPECT_EQ(f->Txtnom->Text(), "DUPONT");
    f->txtimm->setText("AB'12");
    f->Txtrglt->setText("0'");
    f->ComputeDueDate();   // an unknown term: the document date
    f->Option100[1]->setValue(true);
    processEvents();
    for (const auto& m : messages()) EXPECT_NE(m.prompt.left(4), "err:") << m.prompt.toStdString();
    db::RecordsetPtr h = db::Recordset::open(d, "select * from strfacent where fac_no = '500041'");
    ASSERT_FALSE(h->eof());
    EXPECT_EQ(h->text("fac_imm"), "AB'12");
    EXPECT_EQ(h->text("fac_rglt"), "0'");
    EXPECT_EQ(h->text("fac_cdat"), "");
    EXPECT_TRUE(h->value("fac_datc").isNull());
}

// Numbers of a new local document: GV invoices take the next number of the
// whole file (the marker included), VK the series of the workstation's depot.
TEST(LocalNumbering, SeriesOfTheLocalFiles) {
    EXPECT_EQ(seriesClause(Context{"GV", "", "", true}, Kind::FAC), "");
    EXPECT_EQ(seriesClause(Context{"GV", "", "", false}, Kind::FAC), " where fac_no < '500000'");
    EXPECT_EQ(seriesClause(Context{"VK", "45", "", true}, Kind::BLV), seriesClause(Context{"VK", "45", ""}, Kind::BLV));
}

// Deleting a whole local document gives back, in the local master file, what
// its lines booked; a transferred one stays.
TEST_F(LocalLines, DeletionOfAWholeLocalDocumentByEdition) {
    for (const char* edition : {"XA", "GV", "VK", "QM"}) {
        SCOPED_TRACE(edition);
        zen_->execute("update strarticle set stk3_art = 10");
        zen_->execute("delete from strdepot");
        const FacgesProfile& p = localDocumentsProfile(edition);
        const Kind k = p.fixedKind.value_or(Kind::Other);
        const QString file = fileOf(edition);
        document(edition);
        for (const char* lg : {"005", "010"}) {
            LineWrite w;
            w.kind = k;
            w.docFile = file;
            w.line.number = "000001";
            w.line.line = lg;
            w.line.article = "VIS";
            w.line.colour = "000";
            w.line.quantity = 2.5;
            w.line.customer = "000100";
            w.line.depot = "DEP049";
            w.line.memo = "VIDE";
            auto s = openLineSession(p, data::kLocalFolder, file, dataDir());
            writeDocumentLine(p, *s, w);
        }
        EXPECT_NE(counter(*zen_, "VIS") + counter(*zen_, "BOULON"), 20);
        docs(edition)->execute("update strfacent set fac_cpt = 'F'");
        EXPECT_EQ(deleteDocument(p, k, data::kLocalFolder, file, "000001", dataDir()), DeletionOutcome::Refused);
        docs(edition)->execute("update strfacent set fac_cpt = 'N'");
        EXPECT_EQ(deleteDocument(p, k, data::kLocalFolder, file, "000001", dataDir()), DeletionOutcome::Deleted);
        EXPECT_DOUBLE_EQ(counter(*zen_, "VIS"), 10);
        EXPECT_DOUBLE_EQ(counter(*zen_, "BOULON"), 10);
        EXPECT_EQ(zen_->scalar("select count(*) from strdepot where dep_stk <> 0").toInt(), 0);
        EXPECT_EQ(docs(edition)->scalar("select count(*) from strfaclig where fac_lg <> '000'").toInt(), 0);
        docs(edition)->execute("delete from strfacent");
        docs(edition)->execute("delete from strfaclig");
    }
}

// A franc price proposed with VAT is converted at the rate of the article's
// own VAT code; a code without a rate is said and the price is not converted.
TEST_F(LocalLines, FrancPriceWithVatConvertedAtTheArticlesRate) {
    zen_->execute("update strparfac set par1_tx = 5.5 where par1_cde = '1'");
    zen_->execute("delete from strparfac where par1_cde = '7'");
    zen_->execute("insert or replace into strarticle (ref_art, col_art, lib_art, ta2_art, tva_art) values "
                  "('PAIN', '000', 'Pain', 105.5, '1'), ('LIVRE', '000', 'Livre', 120, '7')");
    XA_local_facges& f = open("XA");
    docs("XA")->execute("update strfacent set fac_sai = 'FRF'");
    enter(f, "PAIN", "1");
    EXPECT_EQ(f.Txttva->Text(), "1");
    EXPECT_EQ(f.Txtpx->Text(), "100,00");
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    f.cmdannul_l->click();
    enter(f, "LIVRE", "1");
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages()[0].prompt, kUnknownVatCodeText.arg("7"));
    EXPECT_EQ(f.Txtpx->Text(), "120,00");
}

// VK: a delivery-note number typed with an apostrophe is refused in words and
// nothing is written; a number typed short is stored with six digits.
TEST_F(LocalLines, VkTypedNoteNumberIsANumber) {
    setEdition("VK");
    auto* f = static_cast<XA_local_facges*>(ui::forms::load("XA_local_facges"));
    clearMessages();
    f->StartNewDocument();
    f->Txtcde->setText("100");
    f->Txtcde_LostFocus();
    f->txtimm->setText("AB-1");
    f->Txtno->setText("12'");
    f->Option100[1]->setValue(true);
    processEvents();
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back().prompt, kBadDocumentNumberText.arg("12'"));
    EXPECT_EQ(docs("VK")->scalar("select count(*) from strfacent").toInt(), 0);
    clearMessages();
    f->Txtno->setText("12");
    f->Option100[1]->setValue(true);
    processEvents();
    for (const auto& m : messages()) EXPECT_NE(m.prompt.left(4), "err:") << m.prompt.toStdString();
    EXPECT_EQ(docs("VK")->scalar("select count(*) from strfacent where fac_no = '000012'").toInt(), 1);
}
