// A quote typed on the document screen with a 5.5 % and a 10 % line, made
// into a delivery note and an invoice and straight into an invoice by the
// conversions, printed by the standard print form and posted to the accounts:
// every figure of VAT and total agrees from the line entry to the entries.
// A multi-depot order priced again, delivered and invoiced, printed at the
// price it is sold at.
#include "accounting/posting.h"
#include "documents/XA_facges.h"
#include "documents/core/blv_invoice.h"
#include "documents/core/doc_convert.h"
#include "platform/db/cursor.h"
#include "platform/vb/vb.h"
#include "platform/ui/forms.h"
#include "printing/MQ_facedt.h"
#include "printing/print_frame.h"
#include "program/program.h"
#include "shell/globals.h"
#include "shell/requests.h"
#include "support/fixture.h"
#include "support/pages.h"

#include <map>

using namespace documents;

namespace {

class DocumentPath : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        program::registerAllForms();
        zen = db::Database::open(dataDir() + "zendaro.mdb");
        zen->execute("insert into strarticle (ref_art, col_art, lib_art, ta1_eur, tva_art, cpt_art) values "
                     "('LIVRE', '000', 'Livre', 20, '1', '707100000')");
        zen->execute("insert into strarticle (ref_art, col_art, lib_art, ta1_eur, tva_art, cpt_art) values "
                     "('REPAS', '000', 'Repas', 45, '3', '706300000')");
        zen->execute("insert into strclient (clt_cod, clt_nom, clt_tar, clt_rglt) values ('000100', 'DUPONT', '1', '01')");
        auto devis = db::Database::open(dataDir() + "devis.mdb");
        devis->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_sai, fac_eur, fac_cpt, fac_fdat, "
                       "fac_datf, fac_edat, fac_rglt, fac_fco, fac_cdat) values ('000001', 'ENT', '000100', 'DUPONT', "
                       "'EUR', 100000, 'N', '04/05/2026', '20260504', '04/05/2026', '01', 'N', '__/__/____')");
        devis->execute("insert into strfaclig (fac_no, fac_lg) values ('000001', '000')");
        gl_spe_cod = "XA";
        vb::setToday(QDate(2026, 5, 4));
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        AppFixture::TearDown();
    }

    // A line typed on the quote: the line TTC box as the screen shows it.
    QString typeLine(XA_facges& f, const QString& art, const QString& qty) {
        f.cmdajout_l->click();
        f.Txtart->setText(art);
        f.Txtcok->setText("000");
        f.Txtcok_LostFocus();
        f.Txtqtel->setText(qty);
        f.Txtqtel_LostFocus();
        const QString ttc = f.txtttc->Text();
        f.cmdvalide_l->click();
        return ttc;
    }

    // The texts printed on one row of the first page.
    static QStringList row(const print::Document& d, double y) {
        QStringList texts;
        for (const print::TextOp& t : d.textsOn(1))
            if (qAbs(t.y - y) < 0.5) texts << t.text;
        return texts;
    }

    db::DatabasePtr zen;
};

} // namespace

TEST_F(DocumentPath, TheVatOfTheLinesIsTheVatPrintedStoredAndPosted) {
    // The quote, typed on the document screen.
    gl_typ_doc = "DEV";
    auto* f = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
    f->Txtno->setText("000001");
    f->Txtcde->setText("000100");
    f->Mskfdat->setText("04/05/2026");
    f->Txtdatf = "20260504";
    f->Frame200->setVisible(false);
    f->Frame100->setVisible(true);
    EXPECT_EQ(typeLine(*f, "LIVRE", "3"), "63,30");   // 60,00 at 5,5 %
    EXPECT_EQ(typeLine(*f, "REPAS", "1"), "49,50");   // 45,00 at 10 %
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    ui::forms::unloadAll();
    processEvents();
    const vb::Money screenTtc = vb::Money::fromText("63.30") + vb::Money::fromText("49.50");

    // Into a delivery note and on into an invoice; and straight into an invoice.
    const Context ctx{"XA", "", ""};
    const ConversionRequest quote{dataDir(), "000001", ctx, QDate(2026, 5, 4)};
    const ConversionResult note = convertDocument(conversionProfile(Conversion::QuoteToDeliveryNote, "XA"), quote);
    ASSERT_EQ(note.status, ConversionStatus::Converted);
    const ConversionResult viaNote = convertDocument(conversionProfile(Conversion::DeliveryNoteToInvoice, "XA"),
                                                     ConversionRequest{dataDir(), note.number, ctx, QDate(2026, 5, 5)});
    ASSERT_EQ(viaNote.status, ConversionStatus::Converted);
    const ConversionResult direct = convertDocument(conversionProfile(Conversion::QuoteToInvoice, "XA"), quote);
    ASSERT_EQ(direct.status, ConversionStatus::Converted);
    const QStringList invoices{viaNote.number, direct.number};
    ASSERT_NE(invoices[0], invoices[1]);

    auto vente = db::Database::open(dataDir() + "vente.mdb");
    for (const QString& no : invoices) {
        SCOPED_TRACE(no.toStdString());
        EXPECT_EQ(vente->scalar("select group_concat(printf('%d:%g', fac_tva, fac_ht), ' ') from strfaclig "
                                "where fac_no = ? and fac_lg <> '000' order by fac_lg", {no}).toString(),
                  QString("1:60 3:45"));
        // Printed: one VAT row per rate, the amount to pay that of the screen.
        auto* form = static_cast<MQ_facedt*>(
            ui::forms::show("MQ_facedt", shell::PrintRequest{documents::Kind::FAC, no, no, no, "RED", "FAC", "N"}));
        ASSERT_NE(form, nullptr);
        answer({ui::vbNo});
        form->Cmdedt->click();
        processEvents();
        const print::Document& d = printer().last();
        EXPECT_EQ(row(d, 13600), (QStringList{"1", "5,50", "60,00", "3,30", "63,30"}));
        EXPECT_EQ(row(d, 13800), (QStringList{"3", "10,00", "45,00", "4,50", "49,50", "112,80", "  Euros"}));
        // Stored in the header as printed.
        auto h = db::Recordset::open(vente, "select * from strfacent where fac_no = ?", {no});
        EXPECT_EQ(h->money("fac_ht"), vb::Money(105));
        EXPECT_EQ(h->money("fac_tv1"), vb::Money::fromText("3.30"));
        EXPECT_EQ(h->money("fac_tv3"), vb::Money::fromText("4.50"));
        EXPECT_EQ(h->money("fac_ttc"), screenTtc);
    }

    // Posted: the customer owes the printed amount, each VAT account gets the
    // printed VAT of its rate.
    accounting::InvoiceTransfer t(dataDir(), accounting::PostingContext{"XA", "EUR", accounting::kWaitingAccount});
    const accounting::RunSummary s = t.run(invoices, accounting::selectionMarks("XA", false));
    EXPECT_EQ(s.posted, 2);
    EXPECT_EQ(s.unbalanced, 0);
    auto compta = db::Database::open(dataDir() + "compta.mdb");
    std::map<QString, std::pair<QString, double>> entries;   // account → side and amount, per invoice
    for (const QString& no : invoices) {
        SCOPED_TRACE(no.toStdString());
        db::Cursor c(compta, "select mvt_cpt, mvt_cod, mvt_mon from strecrit where mvt_lib like ?",
                     {"FACTURE No " + no + "%"});
        std::map<QString, std::pair<QString, double>> got;
        while (c.next()) got[c.text(0)] = {c.text(1), c.number(2)};
        EXPECT_EQ(got["411000100"], (std::pair<QString, double>{"D", 112.8}));
        EXPECT_EQ(got["445710100"], (std::pair<QString, double>{"C", 3.3}));
        EXPECT_EQ(got["445710300"], (std::pair<QString, double>{"C", 4.5}));
        EXPECT_EQ(got["707100000"], (std::pair<QString, double>{"C", 60.0}));
        EXPECT_EQ(got["706300000"], (std::pair<QString, double>{"C", 45.0}));
    }
}

// A multi-depot order of 8 washers, priced again at the customer's 0,125,
// made into a delivery note and invoiced: the note and the invoice print the
// price with its decimals, and the price times the quantity is the amount
// printed and stored.
TEST_F(DocumentPath, AMultiDepotLineIsPrintedAtThePriceItIsSoldAt) {
    setEdition("VK");
    gl_uti = "49";
    zen->execute("insert into strarticle (ref_art, col_art, lib_art, ta2_eur) values ('RONDELLE', '001', 'Rondelle', 0.125)");
    zen->execute("update strclient set clt_tar = '2', clt_rglt = '01' where clt_cod = '000100'");
    auto commande = db::Database::open(dataDir() + "commande.mdb");
    commande->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_sai, fac_eur, fac_cpt, fac_fdat, "
                      "fac_datf, fac_edat, fac_rglt, fac_fco) values ('000030', 'ENT', '000100', 'DUPONT', 'EUR', "
                      "100000, 'N', '04/05/2026', '20260504', '04/05/2026', '01', 'N')");
    commande->execute("insert into strfaclig (fac_no, fac_lg, fac_cde) values ('000030', '000', '000100')");
    commande->execute("insert into strfaclig (fac_no, fac_lg, fac_cde, fac_art, fac_cok, fac_lib, fac_qtel, fac_px, "
                      "fac_remx, fac_pv, fac_ht, fac_tva) values ('000030', '005', '000100', 'RONDELLE', '001', "
                      "'Rondelle', 8, 0.2, 0, 0.2, 1.6, '2')");
    const ConversionResult note = convertDocument(conversionProfile(Conversion::DepotOrderToDeliveryNote, "VK"),
                                                  ConversionRequest{dataDir(), "000030", Context{"VK", "49", ""},
                                                                    QDate(2026, 5, 4), {}});
    ASSERT_EQ(note.status, ConversionStatus::Converted);
    blv::RunRequest req;
    req.dataFolder = dataDir();
    req.edition = "VK";
    req.uti = "49";
    req.station = "POSTE1";
    req.invoiceDate = "04/05/2026";
    req.notes = {{note.number, "000100"}};
    const blv::RunResult inv = blv::invoiceNotes(req);
    ASSERT_FALSE(inv.failed) << inv.errorText.toStdString();
    ASSERT_EQ(inv.invoices.size(), 1);
    for (const auto& [kind, no] : {std::pair{Kind::BLV, note.number}, std::pair{Kind::FAC, inv.invoices[0]}}) {
        SCOPED_TRACE(kindCode(kind).toStdString());
        const QString source = kind == Kind::FAC ? "FAC" : "BLV";
        shell::PrintRequest r;
        r.kind = kind;
        r.first = r.last = r.current = no;
        r.mode = "RED";
        r.source = source;
        r.option = "N";
        auto* form = static_cast<printing::PrintForm*>(ui::forms::show("VK_facedt49", r));
        ASSERT_NE(form, nullptr);
        for (int i = 0; i < 6; ++i) answer({ui::vbNo});
        form->Cmdedt->click();
        processEvents();
        const print::Document& d = printer().last();
        testing_support::savePdfIfAsked(d, "VK_" + source + "_" + no);
        const auto label = std::find_if(d.texts.begin(), d.texts.end(), [](const print::TextOp& t) {
            return t.page == 1 && t.text.startsWith("Rondelle");
        });
        ASSERT_NE(label, d.texts.end());
        const QStringList printed = row(d, label->y);
        EXPECT_TRUE(printed.contains("8,00")) << printed.join(" | ").toStdString();
        EXPECT_EQ(printed.count("0,125"), 2) << printed.join(" | ").toStdString();
        EXPECT_TRUE(printed.contains("1,00")) << printed.join(" | ").toStdString();
        EXPECT_FALSE(printed.contains("0,13")) << printed.join(" | ").toStdString();
        ui::forms::unloadAll();
        processEvents();
    }
}
