// The bill every print form writes for an invoice paid by bill of exchange:
// each printing makes it due to print and to post again (trt_edit and
// trt_cpt "N"), even when the invoice's amount is the one the bill already
// holds; a bill the user chose to keep, and a bill remitted to the bank,
// stay as they are.
#include "printing/print_frame.h"

#include "print_testdata.h"
#include "shell/globals.h"
#include "support/fixture.h"

using namespace print_testdata;

namespace {

struct BillForm {
    const char* form;
    const char* edition;
    const char* depot = "";
    bool asks = false;   // "Voulez-vous regénérer la traite? " before rewriting a bill
};
const BillForm kBillForms[] = {
    {"MQ_facedt", "XA"},   {"QV_facedt", "QV"},   {"YG_facedt", "YG"},   {"NB_facedt", "NB"},
    {"DQ_facedt", "DQ"},   {"UE_facedt", "UE"},   {"QR_facedt", "QR"},   {"WU_facedt", "WU"},
    {"YV_facedt", "YV"},   {"TL_facedt", "TL", "", true},                {"ZH_facedt", "OZ"},
    {"ZH_facedt", "YW"},   {"zfacedtks", "KS"},   {"VK_facedt49", "VK", "49", true},
    {"VK_facedt72", "VK", "49", true},            {"VK_facedt45", "VK", "49", true},
    {"VK_facedt49b", "VK", "49", true},           {"VK_facedt", "VK", "49", true},
    {"IR_facedt", "IR", "", true},                {"GV_facedt", "GV"},   {"GV_facedt_une", "GV"},
};

const QString kRegenerate = QStringLiteral("Voulez-vous regénérer la traite? ");

class BillsWritten : public PrintFormFixture {
protected:
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        gl_uti.clear();
        PrintFormFixture::TearDown();
    }
    // One invoice paid by bill ("05"): a line of 100 at the standard rate.
    void addInvoice() {
        for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
        addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", "05"}});
        addLine(*vente, "000001", "001", "FILTRE A HUILE", 1, 100, 100, "2");
    }
    // A re-print of the invoice that asks for its bills; the question about
    // an existing bill answered `regenerate`, every other one yes.
    void reprint(const BillForm& c, int regenerate) {
        setEdition(c.edition);
        gl_uti = c.depot;
        asked = 0;
        ui::setResponder([&, regenerate](const ui::ShownMessage& m) {
            if (m.prompt == kRegenerate) {
                ++asked;
                return regenerate;
            }
            return int(m.buttons() == ui::vbYesNo ? ui::vbYes : ui::vbOK);
        });
        const size_t before = printer().documents().size();
        ui::Form* f = handOff(c.form, shell::PrintRequest{"FAC", "000001", "000001", "000001", "RED", "FAC", "O"});
        ASSERT_NE(f, nullptr);
        static_cast<printing::PrintForm*>(f)->Cmdedt->click();
        processEvents();
        ui::forms::unloadAll();
        processEvents();
        EXPECT_EQ(printer().documents().size(), before + 1);
    }
    QString bill(const char* field) {
        return vente->scalar(QString("select ") + field + " from strtraite where trt_fact = '000001'").toString();
    }
    QString marks() { return bill("trt_edit") + "/" + bill("trt_cpt"); }
    int asked = 0;
};

} // namespace

// The bill holds the invoice's amount already: only the printing itself
// tells a form that unmarks it from one that keeps "O".
TEST_F(BillsWritten, AReprintOfTheSameAmountMakesThePrintedBillDueAgain) {
    for (const BillForm& c : kBillForms) {
        SCOPED_TRACE(std::string(c.form) + " " + c.edition);
        addInvoice();
        reprint(c, ui::vbYes);
        const QString amount = bill("trt_ttc");
        ASSERT_GT(amount.toDouble(), 0);
        EXPECT_EQ(marks(), "N/N");
        EXPECT_EQ(asked, 0);   // no bill yet: nothing to ask

        // Printed on paper since, then the invoice printed again unchanged:
        // answered Oui where the form asks.
        vente->execute("update strtraite set trt_edit = 'O', trt_ech = '30/04/2015'");
        reprint(c, ui::vbYes);
        EXPECT_EQ(asked, c.asks ? 1 : 0);
        EXPECT_EQ(bill("trt_ttc"), amount);
        EXPECT_EQ(marks(), "N/N");
        EXPECT_EQ(bill("trt_ech"), "31/03/2015");   // rewritten from the invoice
        EXPECT_EQ(vente->scalar("select count(*) from strtraite").toInt(), 1);
    }
}

TEST_F(BillsWritten, ABillKeptOnNonIsLeftAsItWas) {
    for (const BillForm& c : kBillForms) {
        if (!c.asks) continue;
        SCOPED_TRACE(std::string(c.form) + " " + c.edition);
        addInvoice();
        reprint(c, ui::vbYes);
        const QString amount = bill("trt_ttc");
        vente->execute("update strtraite set trt_edit = 'O', trt_ech = '30/04/2015'");
        reprint(c, ui::vbNo);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(bill("trt_ttc"), amount);
        EXPECT_EQ(marks(), "O/N");
        EXPECT_EQ(bill("trt_ech"), "30/04/2015");
    }
}

// A bill in a bank remittance waits for the accounting: no printing may
// change it, whatever the invoice now says.
TEST_F(BillsWritten, ARemittedBillIsNeverTouched) {
    for (const BillForm& c : kBillForms) {
        SCOPED_TRACE(std::string(c.form) + " " + c.edition);
        addInvoice();
        testing_support::addRow(*vente, "strtraite",
                                {{"trt_fact", "000001"}, {"trt_ttc", 1.0}, {"trt_edit", "X"}, {"trt_cpt", "A"},
                                 {"trt_ref", "R00001"}, {"trt_ech", "30/04/2015"}});
        reprint(c, ui::vbYes);
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(marks(), "X/A");
        EXPECT_EQ(bill("trt_ttc").toDouble(), 1.0);
        EXPECT_EQ(bill("trt_ref") + bill("trt_ech"), "R0000130/04/2015");
        EXPECT_GT(header("000001", "fac_ttc").toDouble(), 1.0);   // the totals are still written
    }
}
