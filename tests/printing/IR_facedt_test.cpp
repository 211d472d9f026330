// The print form of the handling-equipment edition: the price question, the
// six kinds with and without prices, the totals written back, the bills and
// the page of each kind, driven through the form's controls.
#include "printing/IR_facedt.h"

#include "data/letterhead.h"
#include "print_testdata.h"
#include "shell/globals.h"
#include "support/fixture.h"

#include <QSettings>
#include <algorithm>

using namespace print_testdata;

namespace {

// Gives each test the "IR" edition, an open database for each document kind, and the
// representative R1. A test writes a document to the file that fileOf picks, open shows the form
// on it, and print clicks through to the recorded print::Document. Totals and bills are then read
// back from the databases. Documents share the number 000001 by default, so a test that reuses a
// file within a loop empties its tables first.
class IrForm : public PrintFormFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, since the steps after it use dataDir(), vente and zendaro.
        PrintFormFixture::SetUp();
        setEdition("IR");
        for (const char* f : {"bonliv.mdb", "commande.mdb", "devis.mdb", "apofou.mdb", "cdefou.mdb", "historic.mdb"})
            files[f] = db::Database::open(dataDir() + f);
        // The sales file joins the map through the handle already held, instead of being opened a
        // second time.
        files["vente.mdb"] = vente;
        testing_support::addRow(*zendaro, "strparrep", {{"rep_cod", "R1"}, {"rep_nom", "MARTIN"}});
    }
    void TearDown() override {
        // Forms are unloaded and their pending events run before the base tears down, so that no
        // form outlives what the base provides.
        ui::forms::unloadAll();
        processEvents();
        PrintFormFixture::TearDown();
    }
    // Picks the database a document kind is stored in. Kinds outside the table, "FAC" among them,
    // fall through to vente. The archive has no kind of its own and is reached by name through
    // files.
    db::DatabasePtr fileOf(const QString& kind) {
        static const std::pair<const char*, const char*> byKind[] = {{"BLV", "bonliv.mdb"}, {"CDE", "commande.mdb"},
                                                                     {"DEV", "devis.mdb"},  {"APO", "apofou.mdb"},
                                                                     {"CDF", "cdefou.mdb"}};
        for (const auto& [k, f] : byKind)
            if (kind == k) return files[f];
        return vente;
    }
    // One document of `kind` with a code-2 line of 100.
    void addDocument(const QString& kind, const QVariantMap& extra = {}, const QString& no = "000001") {
        addHeader(*fileOf(kind), no, "000010", "12/03/2015", extra);
        // Two pieces at 50 make the 100. With the 20 % that code 2 carries in 2015, a priced print
        // of this line totals 120, the figure the bill cases expect.
        addLine(*fileOf(kind), no, "001", "FILTRE A HUILE", 2, 50, 100, "2", {{"fac_uni", "PCE"}, {"fac_px", 50.0}});
    }
    // The form handed one document; `option` "N": the re-print asked for no bills.
    IR_facedt* open(const QString& kind, const QString& mode = "EDT", const QString& option = "N",
                    const QString& number = "000001", const QString& source = "FAC") {
        // qobject_cast gives null when the shown form is of another class or there is none.
        // EXPECT_NE records the failure but does not stop, so callers must test the pointer before
        // using it.
        auto* f = qobject_cast<IR_facedt*>(
            ui::forms::show("IR_facedt", shell::PrintRequest{documents::kindFromCode(kind), number, number, number, mode, source, option}));
        EXPECT_NE(f, nullptr);
        return f;
    }
    // "&Edition", then the price question answered `prices` ("" none asked).
    const print::Document* print(const QString& kind, const QString& prices, const QString& mode = "EDT",
                                 int reply = ui::vbNo) {
        const size_t before = printer().documents().size();
        IR_facedt* f = open(kind, mode);
        if (!f) return nullptr;
        // Replies are queued before the click because the questions come up while the click is
        // being handled.
        for (int i = 0; i < 12; ++i) answer({reply});
        f->Cmdedt->click();
        // With "" the price question is left unanswered, so a kind that asked it unexpectedly
        // would print nothing and the helper would return null.
        if (!prices.isEmpty()) {
            // isVisibleTo asks whether the frame would show along with its form, so the check does
            // not depend on the window being on screen.
            EXPECT_TRUE(f->Frame3->isVisibleTo(f));
            f->Txtval->setText(prices);
            f->cmdValide->click();
        }
        // Pending events run before the count, so that work the click has queued is included.
        processEvents();
        if (printer().documents().size() != before + 1) return nullptr;
        savePdfIfAsked(printer().last(), "IR_facedt_" + kind + "_" + (prices.isEmpty() ? "O" : prices));
        return &printer().last();
    }
    // A quote of 32 lines: two pages.
    void addLongQuote() {
        addHeader(*fileOf("DEV"), "000001", "000010", "12/03/2015");
        // Line numbers are padded to three digits, "001" to "032", like the line numbers of the
        // other documents.
        for (int i = 1; i <= 32; ++i)
            addLine(*fileOf("DEV"), "000001", QString("%1").arg(i, 3, 10, QChar('0')), "LIGNE", 1, 1, 1, "2");
    }
    // Reads a stored column of document 000001 from the kind's own file, to see what a print wrote
    // back. The name goes into the SQL text as it is, so it must be a column name.
    double field(const QString& kind, const char* name) {
        return fileOf(kind)->scalar(QString("select ") + name + " from strfacent where fac_no = '000001'").toDouble();
    }
    // Counts the messages whose prompt matches exactly, trailing space included.
    int shown(const QString& prompt) const {
        return int(std::count_if(messages().begin(), messages().end(), [&](const ui::ShownMessage& m) { return m.prompt == prompt; }));
    }
    // Keyed by file name. SetUp fills it with the six files it opens and with vente.
    std::map<std::string, db::DatabasePtr> files;
};

} // namespace

// The net to pay and the figures around it stand inside their cells up to
// the largest the fields hold: a net of 100 000,00 crossed the rule on its
// left. An exempt line: the net to pay is the amount.
TEST_F(IrForm, LargeAmountsStayInsideTheirCells) {
    for (const double amount : {100000.0, 999999999.99}) {
        SCOPED_TRACE(amount);
        // Both passes use number 000001, so the header, line and bill of the first must go before
        // the second adds its own.
        for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
        addHeader(*vente, "000001", "000010", "12/03/2015");
        addLine(*vente, "000001", "001", "FILTRE A HUILE", 1, amount, amount, "0", {{"fac_uni", "PCE"}, {"fac_px", amount}});
        const print::Document* d = print("FAC", "");
        ASSERT_NE(d, nullptr);
        // The larger figure carries a single space, before its last three whole digits, so its
        // text is "999999 999,99" and not grouped throughout.
        EXPECT_TRUE(d->contains(amount > 1e6 ? "999999 999,99 EUR" : "100 000,00 EUR"));
        // The helpers return the offending texts. Joining them makes a failure name each one, and
        // an empty result means none was found.
        EXPECT_EQ(textsAcrossRules(*d, 1).join(" | ").toStdString(), "");
        EXPECT_EQ(textsPastThePrintableArea(*d, 1).join(" | ").toStdString(), "");
    }
}

TEST_F(IrForm, PriceQuestionByKind) {
    // Invoices print priced at once, calls for tenders unpriced at once.
    addDocument("FAC");
    const print::Document* d = print("FAC", "");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->contains("TOTAL HORS TAXES :"));
    EXPECT_TRUE(d->contains("50,00"));
    addDocument("APO");
    d = print("APO", "");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->contains("TOTAL HORS TAXES :"));
    EXPECT_FALSE(d->contains("50,00"));
    // Leaving out the prices does not take away the quantities and their unit.
    EXPECT_TRUE(d->contains("2,00 PCE"));

    // The other kinds ask: a delivery note proposes "N", a quote "O";
    // leaving the box upper-cases it and replaces anything else by "O".
    addDocument("BLV");
    // open is used instead of print, because the steps between the click on Cmdedt and the answer
    // are what is checked here.
    IR_facedt* f = open("BLV");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Frame3->isVisibleTo(f));
    f->Cmdedt->click();
    EXPECT_TRUE(f->Frame3->isVisibleTo(f));
    // The focus handlers are called directly, so the result does not hang on the window system
    // giving the box real focus.
    f->Txtval_GotFocus();
    EXPECT_EQ(f->Txtval->Text(), "N");
    struct Typed {
        const char* typed;
        const char* kept;
    } typed[] = {{"o", "O"}, {"n", "N"}, {"X", "O"}};
    for (const Typed& t : typed) {
        f->Txtval->setText(t.typed);
        f->Txtval_LostFocus();
        EXPECT_EQ(f->Txtval->Text(), t.kept) << t.typed;
    }
    // No answer at all is asked again, not printed without prices.
    const size_t before = printer().documents().size();
    // The box is emptied without running its LostFocus handler, which would have put "O" in it;
    // the button itself has to refuse the empty answer.
    f->Txtval->setText("");
    f->cmdValide->click();
    EXPECT_EQ(printer().documents().size(), before);
    EXPECT_EQ(messages().back().prompt, "Répondez O pour imprimer les prix, N pour les quantités seules");
    // A new preview hides the question again.
    f->Cmdsuite->click();
    processEvents();
}

// Each case prints one line of 100 and compares the totals stored in the kind's file. With
// carriage: 100 + 20 VAT + 10 carriage + 2 VAT on the carriage = 132. A deposit of 20 lowers the
// printed net to 100,00 EUR, while the stored total stays 120.
TEST_F(IrForm, WorkedTotalsWithAndWithoutPrices) {
    struct Case {
        const char* what;
        const char* kind;
        const char* prices;
        const char* date;
        QVariantMap header;
        QVariant code;          // VAT code of the line
        // A discount of 10 brings the line of 100 down to 90 before VAT: 4.95 under code 1 gives
        // 94.95, and 18 under code 2 gives 108.
        double remf;            // line-based discount
        QStringList printed;
        // tv1 and tv2 hold the VAT of lines with code 1 and code 2, and tvp the VAT on the
        // carriage, so a line's tax must land in the column of its own code.
        double ht, tv1, tv2, tvp, ttc;   // -1: the stored totals are kept
    } cases[] = {
        {"quote priced", "DEV", "O", "12/03/2015", {}, "2", 0, {"100,00", "20,00", "120,00"}, 100, 0, 20, 0, 120},
        {"order 2013 from the dated rates", "CDE", "O", "31/12/2013", {}, "2", 0, {"19,60"}, 100, 0, 19.6, 0, 119.6},
        {"order 2014", "CDE", "O", "01/01/2014", {}, "2", 0, {"20,00"}, 100, 0, 20, 0, 120},
        {"supplier order with carriage", "CDF", "O", "12/03/2015", {{"fac_port", 10.0}}, "2", 0, {"PORT"}, 100, 0, 20, 2,
         132},
        {"deposit", "DEV", "O", "12/03/2015", {{"fac_acpt", 20.0}}, "2", 0, {"ACOMPTE", "100,00 EUR"}, 100, 0, 20, 0, 120},
        {"line discount off its own code", "DEV", "O", "12/03/2015", {}, "1", 10, {"REMISE SUR FACTURE :", " Euros"}, 90, 4.95, 0, 0, 94.95},
        {"line discount in francs", "DEV", "O", "12/03/2015", {{"fac_sai", "FRF"}}, "2", 10, {"REMISE SUR FACTURE :"}, 90, 0, 18, 0,
         108},
        {"quote unpriced", "DEV", "N", "12/03/2015", {}, "2", 0, {}, -1, -1, -1, -1, -1},
        {"delivery note unpriced", "BLV", "N", "12/03/2015", {}, "2", 0, {"EXPEDIE LE :", "NOMBRE DE COLIS :", "POIDS :"},
         -1, -1, -1, -1, -1},
        {"call for tenders", "APO", "", "12/03/2015", {}, "2", 0, {}, -1, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const db::DatabasePtr file = fileOf(c.kind);
        file->execute("delete from strfacent");
        file->execute("delete from strfaclig");
        QVariantMap h = c.header;
        // Totals of an earlier priced printing.
        h["fac_ttc"] = 999.0;
        // 888 and 999 match no expected total, so a kept value cannot be taken for a recomputed
        // one.
        h["fac_ht"] = 888.0;
        addHeader(*file, "000001", "000010", c.date, h);
        addLine(*file, "000001", "001", "FILTRE", 2, 50, 100, c.code, {{"fac_remf", c.remf}, {"fac_uni", "PCE"}});
        const print::Document* d = print(c.kind, c.prices);
        ASSERT_NE(d, nullptr);
        for (const QString& t : c.printed) EXPECT_TRUE(d->contains(t)) << t.toStdString();
        EXPECT_TRUE(d->contains("2,00 PCE"));
        // An unpriced print shows the quantity but no total, and must leave the stored figures of
        // the earlier printing alone. The continue keeps the -1 markers out of the comparisons
        // below.
        if (c.ttc < 0) {
            EXPECT_FALSE(d->contains("TOTAL HORS TAXES :"));
            EXPECT_EQ(field(c.kind, "fac_ttc"), 999);
            EXPECT_EQ(field(c.kind, "fac_ht"), 888);
            continue;
        }
        // Figures such as 19.6 and 4.95 have no exact binary form, hence the small tolerance.
        EXPECT_NEAR(field(c.kind, "fac_ht"), c.ht, 1e-9);
        EXPECT_NEAR(field(c.kind, "fac_tv1"), c.tv1, 1e-9);
        EXPECT_NEAR(field(c.kind, "fac_tv2"), c.tv2, 1e-9);
        EXPECT_NEAR(field(c.kind, "fac_tvp"), c.tvp, 1e-9);
        EXPECT_NEAR(field(c.kind, "fac_ttc"), c.ttc, 1e-9);
    }
}

// Questions are answered yes throughout, so a missing bill comes from the rules and not from a
// refusal. Among these cases a new bill needs an invoice, option "O" and code 05 or 24. On a
// re-print, the bill with trt_cpt "N" goes from 1 to 120, while the one with "A" keeps its 1.
TEST_F(IrForm, BillsByKindModeAndRemittance) {
    struct Case {
        const char* kind;
        const char* mode;
        const char* option;
        const char* code;
        const char* cpt;   // existing bill's trt_cpt ("" none)
        double ttc;        // the bill's amount after the print (0: none)
    } cases[] = {
        {"FAC", "EDT", "O", "05", "", 120}, {"FAC", "EDT", "N", "05", "", 0},  {"FAC", "EDT", "O", "03", "", 0},
        {"FAC", "EDT", "O", "24", "", 120}, {"FAC", "EDT", "O", "60", "", 0},  {"FAC", "RED", "O", "05", "N", 120},
        {"FAC", "RED", "O", "05", "A", 1},  {"DEV", "EDT", "O", "05", "", 0},  {"CDF", "EDT", "O", "05", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.mode + " " + c.option + " " + c.code + " " + c.cpt);
        const db::DatabasePtr file = fileOf(c.kind);
        for (const char* t : {"strfacent", "strfaclig"}) file->execute(QString("delete from ") + t);
        // Bills are stored in vente whatever the kind of document, so this table is emptied there
        // and not in the kind's own file.
        vente->execute("delete from strtraite");
        addDocument(c.kind, {{"fac_rglt", c.code}});
        // The amount of 1 matches no computed total, so the result tells a rewritten bill from an
        // untouched one.
        if (*c.cpt)
            testing_support::addRow(*vente, "strtraite", {{"trt_fact", "000001"}, {"trt_ttc", 1.0}, {"trt_edit", "O"},
                                                          {"trt_cpt", c.cpt}});
        IR_facedt* g = open(c.kind, c.mode, c.option);
        ASSERT_NE(g, nullptr);
        for (int i = 0; i < 12; ++i) answer({ui::vbYes});
        g->Cmdedt->click();
        // Invoices print without the price question; the quote and the supplier order stop at it
        // and need an answer before they print.
        if (g->Frame3->isVisibleTo(g)) {
            g->Txtval->setText("O");
            g->cmdValide->click();
        }
        processEvents();
        EXPECT_EQ(vente->scalar("select trt_ttc from strtraite where trt_fact = '000001'").toDouble(), c.ttc);
    }
}

TEST_F(IrForm, RegenerateQuestionOncePerDocumentAndArchivesReadOnly) {
    // Two extra copies make three in all, which would show a question asked once per copy instead
    // of once per document.
    zendaro->execute("update strclient set clt_exem = 2 where clt_cod = '000010'");
    addDocument("FAC", {{"fac_rglt", "05"}});
    // The bill printed on paper holds the invoice's amount already: Oui
    // rewrites it (its due date) and makes it due to print again.
    testing_support::addRow(*vente, "strtraite", {{"trt_fact", "000001"}, {"trt_ttc", 120.0}, {"trt_edit", "O"},
                                                  {"trt_cpt", "N"}, {"trt_ech", "30/04/2015"}});
    IR_facedt* f = open("FAC", "EDT", "O");
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 12; ++i) answer({ui::vbYes});
    f->Cmdedt->click();
    processEvents();
    const print::Document& d = printer().last();
    EXPECT_EQ(d.pages, 3);   // clt_exem + 1
    EXPECT_EQ(shown("Voulez-vous regénérer la traite? "), 1);
    EXPECT_EQ(vente->scalar("select trt_ttc from strtraite").toDouble(), 120);
    // "NN" is trt_edit, set back from "O" to "N", followed by trt_cpt, still "N". The due date has
    // moved from 30/04/2015 to 31/03/2015.
    EXPECT_EQ(vente->scalar("select trt_edit || trt_cpt || ' ' || trt_ech from strtraite").toString(), "NN 31/03/2015");

    // An archived invoice is read from the archive and writes nothing there.
    addHeader(*files["historic.mdb"], "000005", "000010", "12/03/2015", {{"fac_ttc", 7.0}});
    addLine(*files["historic.mdb"], "000005", "001", "ARCHIVE", 1, 100, 100, "2");
    // The source "HIS" sends the form to the archive, although the kind is still "FAC", whose
    // documents fileOf would look up in vente.
    IR_facedt* g = open("FAC", "RED", "O", "000005", "HIS");
    ASSERT_NE(g, nullptr);
    g->Cmdedt->click();
    processEvents();
    EXPECT_TRUE(printer().last().contains("ARCHIVE"));
    // The line of 100 would give a total far from 7, so a write-back to the archive would show
    // here.
    EXPECT_EQ(files["historic.mdb"]->scalar("select fac_ttc from strfacent").toDouble(), 7);
}

// Each document fits on one page, so the page count equals the number of copies. With clt_exem at
// 1, the quote in mode "EDT" and the order in mode "FBL" give two, while the delivery note and the
// quote re-printed in mode "RED" stay at one.
TEST_F(IrForm, CopiesByKindAndMode) {
    zendaro->execute("update strclient set clt_exem = 1 where clt_cod = '000010'");
    struct Case {
        const char* kind;
        const char* mode;
        int pages;
    } cases[] = {{"BLV", "EDT", 1}, {"DEV", "RED", 1}, {"DEV", "EDT", 2}, {"CDE", "FBL", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.mode);
        const db::DatabasePtr file = fileOf(c.kind);
        for (const char* t : {"strfacent", "strfaclig"}) file->execute(QString("delete from ") + t);
        addDocument(c.kind);
        const print::Document* d = print(c.kind, "O", c.mode);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->pages, c.pages);
    }
}

// Checks the title, the wording that must appear and the wording that must not for the six kinds,
// then the layout they share. Nothing is deleted between passes, because each kind has its own
// file and the number 000001 is therefore free each time.
TEST_F(IrForm, PageOfEachKind) {
    struct Case {
        const char* kind;
        const char* title;
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"CDE", "ACCUSE RECEPTION COMMANDE", {"N° 000001 du 12/03/2015", "Adresse du Client :", "N° Client :000010", "Votre Commande : "},
         {"Mode de Règlement : "}},
        {"DEV", "DEVIS/PROFORMA N° 000001 du 12/03/2015", {"Adresse du client :", "Référence : ", "Ce document est soumis"}, {}},
        {"BLV", "BON LIVRAISON N° 000001", {"Adresse de facturation :", "Adresse de livraison :"}, {"N° Client :"}},
        {"FAC", "FACTURE N° 000001", {"Mode de Règlement : ", "LCR à 30 jours -- Echéance le 31/03/2015", "Pénalités de retard"}, {}},
        {"APO", "APPEL D'OFFRE N° 000001", {"N° Fournisseur :000010", "Réserve de Propriété : "},
         {"Adresse de Livraison :", "Ce document est soumis", "Livraison prévue le : "}},
        {"CDF", "COMMANDE N° 000001", {"Votre N° Offre :", "Adresse de Livraison :", "Livraison prévue le : 20/03/2015",
                                       "Paiement : 30 jours fin de mois"},
         {"Ce document est soumis"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QVariantMap extra{{"fac_rglt", "05"}, {"fac_rep", "R1"}, {"fac_liv1", "CHANTIER"}};
        // Both supplier kinds get a delivery date and payment terms. The supplier order must print
        // them, while the call for tenders must leave the delivery date out although its header
        // holds one.
        if (QString(c.kind) == "CDF" || QString(c.kind) == "APO") {
            extra["fac_dlp"] = "20/03/2015";
            extra["mode_rglt"] = "30 jours fin de mois";
        }
        addDocument(c.kind, extra);
        // Invoices and calls for tenders ask no price question, so they are given no answer.
        const print::Document* d = print(c.kind, QString(c.kind) == "FAC" || QString(c.kind) == "APO" ? "" : "O");
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->contains(c.title));
        EXPECT_TRUE(d->contains("Affaire suivie par : "));
        // The header holds only the code "R1"; the name comes from the strparrep row that SetUp
        // adds.
        EXPECT_TRUE(d->contains("MARTIN"));
        for (const QString& t : c.present) EXPECT_TRUE(d->contains(t)) << t.toStdString();
        for (const QString& t : c.absent) EXPECT_FALSE(d->contains(t)) << t.toStdString();
        // The band under the totals box is on the page, its rows clear of the box above them.
        EXPECT_TRUE(std::any_of(d->lines.begin(), d->lines.end(),
                                [](const print::LineOp& l) { return l.y1 == 13700 || l.y2 == 13700; }));
        EXPECT_EQ(testing_support::textsUnderFrames(*d, 1, {"Mode de R", "LCR à 30", "Livraison prévue", "Paiement : "})
                      .join(" | ")
                      .toStdString(),
                  "");
        // The footer of the identity lines and the clause.
        EXPECT_FALSE(textAt(*d, 1, 50, 15600).isEmpty());
    }
}

// Thirty-two lines run over to a second page. A page that another follows carries its number at a
// fixed place, and the last page has nothing there. The count of 2 also means a single copy, as
// pages counts those of each copy.
TEST_F(IrForm, LongDocumentsBreakAndNumberTheirPages) {
    addLongQuote();
    const print::Document* d = print("DEV", "O");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pages, 2);
    EXPECT_EQ(textAt(*d, 1, 10000, 11600), "Page : 1");
    EXPECT_TRUE(textAt(*d, 2, 10000, 11600).isEmpty());
}

// Opening the form is enough to draw the preview, so nothing is printed here.
TEST_F(IrForm, PreviewTitlesByKind) {
    struct Case {
        const char* kind;
        const char* title;   // "" none
    } cases[] = {{"CDE", "COMMANDE N° 000001 du 12/03/2015"}, {"CDF", ""}, {"APO", ""}, {"DEV", "PROFORMA N° 000001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        addDocument(c.kind, {{"fac_frn", "REF9"}});
        IR_facedt* f = open(c.kind);
        ASSERT_NE(f, nullptr);
        const print::Document& v = f->Visu->drawing();
        // The title is recognised by its position and not its wording, so a title with unexpected
        // text would still be caught on the kinds that must have none.
        const bool titled = std::any_of(v.texts.begin(), v.texts.end(),
                                        [](const print::TextOp& t) { return t.y == 0 && t.x == 5000; });
        EXPECT_EQ(titled, *c.title != 0);
        if (*c.title) { EXPECT_TRUE(v.contains(c.title)); }
        EXPECT_TRUE(v.contains("Commande REF9"));
        EXPECT_TRUE(v.contains("TOTAL HT :"));
        // The form is unloaded before the next kind is shown. v refers to that form's drawing and
        // must not be used after this point.
        ui::forms::unloadAll();
        processEvents();
    }
}

// A data folder without the form's settings: the foot of the last page
// names the firm as its letterhead does, name and VAT number with the
// address and SIRET, and the settings replace each line whole.
TEST_F(IrForm, TheFootNamesTheWholeFirm) {
    // companyFooter packs the address lines, SIRET and VAT number into the one field spe_pied. The
    // foot must take them apart again and put " -- " between them, with the name from spe_nom in
    // front.
    zendaro->execute("update strspecif set spe_nom = 'GARAGE DU PONT', spe_pied = ?",
                     {data::companyFooter({"4 RUE DU PONT", "69000 LYON"}, "123 456 789 00012", "FR 12 123456789")});
    addLongQuote();
    const print::Document* d = print("DEV", "O");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pages, 2);
    EXPECT_EQ(textAt(*d, 2, 2500, 14300), "GARAGE DU PONT -- 4 RUE DU PONT -- 69000 LYON");
    EXPECT_EQ(textAt(*d, 2, 2500, 14800), "SIRET : 123 456 789 00012 -- N° TVA intracommunautaire : FR 12 123456789");
    EXPECT_TRUE(textAt(*d, 2, 50, 15100).contains("conditions générales de vente de GARAGE DU PONT,"));
    // Every page that names the firm names it whole.
    for (int page = 1; page <= d->pages; ++page)
        for (const char* text : {"GARAGE DU PONT", "4 RUE DU PONT", "69000 LYON", "123 456 789 00012", "FR 12 123456789"})
            EXPECT_TRUE(d->pageText(page).contains(text)) << page << " " << text;
    EXPECT_FALSE(textAt(*d, 1, 2500, 14300).contains("4 RUE DU PONT"));   // the foot is the last page's

    // Unloading first means that the second print comes from a form opened after the settings have
    // been written.
    ui::forms::unloadAll();
    processEvents();
    {
        // The inner block matters: QSettings writes pending changes to the file when it is
        // destroyed, so the file is complete before the form opens again.
        QSettings ini(appDir() + "/zendaro.ini", QSettings::IniFormat);
        ini.setValue("IR_facedt/identite", "SARL IDRA au capital de 10000 EUR");
        ini.setValue("IR_facedt/registre", "RCS LYON B 123");
    }
    // The long quote is still in its file, so the same document is printed again and only the
    // settings differ.
    const print::Document* again = print("DEV", "O");
    ASSERT_NE(again, nullptr);
    // Comparing the whole text shows that the setting takes the place of the line: neither the
    // firm's name nor its address is left beside it.
    EXPECT_EQ(textAt(*again, 2, 2500, 14300), "SARL IDRA au capital de 10000 EUR");
    EXPECT_EQ(textAt(*again, 2, 2500, 14800), "RCS LYON B 123");
}
