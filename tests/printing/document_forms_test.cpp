// What every document print form does alike: the bill it writes for an
// invoice paid by bill of exchange, made due to print and to post again
// (trt_edit and trt_cpt "N") at each printing, even when the invoice's
// amount is the one the bill already holds, while a bill the user chose to
// keep and a bill remitted to the bank stay as they are; and the unit prices
// it prints with the decimals they hold.
#include "printing/print_frame.h"

#include "print_testdata.h"
#include "shell/globals.h"
#include "support/fixture.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace print_testdata;

namespace {

const QString kRegenerate = QStringLiteral("Voulez-vous regénérer la traite? ");

// The forms that ask before rewriting a bill already made.
bool asksBeforeRewriting(const DocumentForm& c) {
    return QString(c.form) == "TL_facedt" || QString(c.form) == "IR_facedt" || QString(c.edition) == "VK";
}
// The league's invoices are never paid by bill.
bool writesBills(const DocumentForm& c) { return QString(c.form) != "XK_facedt"; }

class EveryForm : public EveryFormFixture {
protected:
    // One invoice paid by bill ("05"): a line of 100 at the standard rate.
    void addInvoice() {
        for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
        addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rglt", "05"}});
        addLine(*vente, "000001", "001", "FILTRE A HUILE", 1, 100, 100, "2");
    }
    // A re-print of the invoice that asks for its bills; the question about
    // an existing bill answered `regenerate`, every other one yes.
    void reprint(const DocumentForm& c, int regenerate) {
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
        shell::PrintRequest request = listPrint("FAC", "000001", "000001");
        request.option = "O";   // the re-print asks for its bills
        ui::Form* f = handOff(c.form, request);
        ASSERT_NE(f, nullptr);
        preview = static_cast<printing::PrintForm*>(f)->Visu->drawing();
        static_cast<printing::PrintForm*>(f)->Cmdedt->click();
        processEvents();
        ui::forms::unloadAll();
        processEvents();
        EXPECT_EQ(printer().documents().size(), before + 1);
    }
    print::Document preview;   // the preview of the last re-print
    QString bill(const char* field) {
        return vente->scalar(QString("select ") + field + " from strtraite where trt_fact = '000001'").toString();
    }
    QString marks() { return bill("trt_edit") + "/" + bill("trt_cpt"); }
    int asked = 0;
};

} // namespace

// The bill holds the invoice's amount already: only the printing itself
// tells a form that unmarks it from one that keeps "O".
TEST_F(EveryForm, AReprintOfTheSameAmountMakesThePrintedBillDueAgain) {
    for (const DocumentForm& c : kDocumentForms) {
        if (!writesBills(c)) continue;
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
        EXPECT_EQ(asked, asksBeforeRewriting(c) ? 1 : 0);
        EXPECT_EQ(bill("trt_ttc"), amount);
        EXPECT_EQ(marks(), "N/N");
        EXPECT_EQ(bill("trt_ech"), "31/03/2015");   // rewritten from the invoice
        EXPECT_EQ(vente->scalar("select count(*) from strtraite").toInt(), 1);
    }
}

TEST_F(EveryForm, ABillKeptOnNonIsLeftAsItWas) {
    for (const DocumentForm& c : kDocumentForms) {
        if (!writesBills(c) || !asksBeforeRewriting(c)) continue;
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
TEST_F(EveryForm, ARemittedBillIsNeverTouched) {
    for (const DocumentForm& c : kDocumentForms) {
        if (!writesBills(c)) continue;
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

// 8 x 0,125 makes 1,00: the page and the preview show the 0,125 the amount
// was made of; a price with four decimals shows them; one with two prints as
// before (with three on the beverage forms, whose prices have three).
TEST_F(EveryForm, UnitPricesPrintTheDecimalsTheyHold) {
    for (const DocumentForm& c : kDocumentForms) {
        SCOPED_TRACE(std::string(c.form) + " " + c.edition);
        for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
        addHeader(*vente, "000001", "000010", "12/03/2015");
        addLine(*vente, "000001", "001", "RONDELLE", 8, 0.125, 1, "2", {{"fac_px", 0.125}});
        addLine(*vente, "000001", "002", "VIS", 2, 1.2345, 2.47, "2", {{"fac_px", 1.2345}});
        addLine(*vente, "000001", "003", "ECROU", 3, 12.5, 37.5, "2", {{"fac_px", 12.5}});
        reprint(c, ui::vbYes);
        const print::Document& d = printer().last();
        const bool beverage = QString(c.edition) == "GV";
        for (const print::Document* page : {&d, static_cast<const print::Document*>(&preview)}) {
            const auto printed = [&](const QString& text) {
                return std::any_of(page->texts.begin(), page->texts.end(), [&](const print::TextOp& t) { return t.text == text; });
            };
            const bool printout = page == &d;
            EXPECT_TRUE(printed("0,125")) << (printout ? "printed" : "preview");
            EXPECT_TRUE(printed("1,2345")) << (printout ? "printed" : "preview");
            EXPECT_FALSE(printed("0,13") || printed("1,23") || printed("1,235"));
            EXPECT_TRUE(printed(beverage && printout ? "12,500" : "12,50"));
        }
        EXPECT_TRUE(d.contains("1,00"));
    }
}

// The unit prices of a column read as one column: a price with more
// decimals than the column's two ends on the column's edge as the others do,
// or, where that would put it over the rule on its left, lines up on their
// decimal comma, its last figures standing past their edge.
TEST_F(EveryForm, UnitPricesReadAsOneColumn) {
    for (const DocumentForm& c : kDocumentForms) {
        SCOPED_TRACE(std::string(c.form) + " " + c.edition);
        for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
        addHeader(*vente, "000001", "000010", "12/03/2015");
        addLine(*vente, "000001", "001", "ECROU", 2, 12.5, 25, "2", {{"fac_px", 12.5}});
        addLine(*vente, "000001", "002", "RONDELLE", 2, 13.625, 27.25, "2", {{"fac_px", 13.625}});
        addLine(*vente, "000001", "003", "VIS", 2, 14.5125, 29.03, "2", {{"fac_px", 14.5125}});
        reprint(c, ui::vbYes);
        const print::Document& d = printer().last();
        savePdfIfAsked(d, QString("prices_") + c.form + "_" + c.edition);
        // Where the comma and the end of each price stand, price by price.
        struct Place {
            double comma, end;
        };
        std::map<QString, std::vector<Place>> places;
        for (const print::TextOp& t : d.textsOn(1)) {
            for (const char* price : {"12,50", "13,625", "14,5125"}) {
                if (!t.text.startsWith(price)) continue;
                print::RecordingSurface s;
                s.setFont(t.fontName, t.fontSize, t.bold, t.italic, t.underline);
                qsizetype figures = 0;
                while (figures < t.text.size() && (t.text[figures].isDigit() || t.text[figures] == ',')) ++figures;
                places[price].push_back({t.x + s.textWidth(t.text.left(t.text.indexOf(',') + 1)),
                                         t.x + s.textWidth(t.text.left(figures))});
            }
        }
        ASSERT_FALSE(places["12,50"].empty());
        // Each column of prices (the gross and the net one) holds the three.
        for (const Place& two : places["12,50"]) {
            for (const char* price : {"13,625", "14,5125"}) {
                const auto& p = places[price];
                EXPECT_TRUE(std::any_of(p.begin(), p.end(), [&](const Place& x) {
                    return std::abs(x.end - two.end) < 1 || std::abs(x.comma - two.comma) < 1;
                })) << price << " neither ends at " << two.end << " nor has its comma at " << two.comma
                    << (p.empty() ? std::string() : ": " + std::to_string(p[0].end) + ", " + std::to_string(p[0].comma));
            }
        }
    }
}

// The screen preview shows as much of a long label as its column holds and
// no more: the quantity and the price beside it stay readable.
TEST_F(EveryForm, ThePreviewCutsALongLabelAtItsColumn) {
    for (const DocumentForm& c : kDocumentForms) {
        SCOPED_TRACE(std::string(c.form) + " " + c.edition);
        for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
        addHeader(*vente, "000001", "000010", "12/03/2015");
        addLine(*vente, "000001", "001", "L001 " + QString(57, 'W'), 1234, 0.125, 154.25, "2", {{"fac_libs", "SECOND"}});
        setEdition(c.edition);
        gl_uti = c.depot;
        ui::Form* f = handOff(c.form, listPrint("FAC", "000001", "000001"));
        ASSERT_NE(f, nullptr);
        const print::Document& v = static_cast<printing::PrintForm*>(f)->Visu->drawing();
        const auto label = std::find_if(v.texts.begin(), v.texts.end(), [](const print::TextOp& t) { return t.text.startsWith("L001"); });
        ASSERT_NE(label, v.texts.end());
        EXPECT_TRUE(label->text.startsWith("L001 WWW"));
        const QRectF box = letterBox(*label).adjusted(1, 1, -1, -1);
        for (const print::TextOp& t : v.texts)
            if (&t != &*label && !t.text.trimmed().isEmpty()) {
                EXPECT_FALSE(box.intersects(letterBox(t))) << t.text.toStdString();
            }
        ui::forms::unloadAll();
        processEvents();
    }
}

// A customer's reference as long as its field holds (50) stops short of the
// text beside it in the head of the screen preview.
TEST_F(EveryForm, ThePreviewCutsALongReferenceBeforeTheTextBesideIt) {
    const QString reference = "CDE " + QString(46, 'W');
    for (const DocumentForm& c : kDocumentForms) {
        SCOPED_TRACE(std::string(c.form) + " " + c.edition);
        for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
        addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_frn", reference}, {"fac_cdat", "01/03/2015"}});
        addLine(*vente, "000001", "001", "FILTRE", 1, 10, 10, "2");
        setEdition(c.edition);
        gl_uti = c.depot;
        ui::Form* f = handOff(c.form, listPrint("FAC", "000001", "000001"));
        ASSERT_NE(f, nullptr);
        const print::Document& v = static_cast<printing::PrintForm*>(f)->Visu->drawing();
        const auto ref = std::find_if(v.texts.begin(), v.texts.end(), [](const print::TextOp& t) { return t.text.contains("CDE WWW"); });
        ASSERT_NE(ref, v.texts.end());
        const QRectF box = letterBox(*ref).adjusted(1, 1, -1, -1);
        for (const print::TextOp& t : v.texts)
            if (&t != &*ref && !t.text.trimmed().isEmpty()) {
                EXPECT_FALSE(box.intersects(letterBox(t))) << ref->text.toStdString() << " / " << t.text.toStdString();
            }
        ui::forms::unloadAll();
        processEvents();
    }
}

// Every column of the screen preview stands inside the preview: the VAT code
// at the right of a line as well as the label at its left.
TEST_F(EveryForm, ThePreviewShowsEveryColumnWhole) {
    for (const DocumentForm& c : kDocumentForms) {
        SCOPED_TRACE(std::string(c.form) + " " + c.edition);
        for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
        addHeader(*vente, "000001", "000010", "12/03/2015", {{"fac_rem", 5.0}, {"fac_esc", 2.0}});
        addLine(*vente, "000001", "001", "FILTRE A HUILE", 1234, 1234.5678, 1523456.67, "2");
        setEdition(c.edition);
        gl_uti = c.depot;
        ui::Form* f = handOff(c.form, listPrint("FAC", "000001", "000001"));
        ASSERT_NE(f, nullptr);
        const printing::PrintForm& form = *static_cast<printing::PrintForm*>(f);
        const double width = form.Visu->width() * printing::kPreviewTwipsPerPixel;
        const double height = form.Visu->height() * printing::kPreviewTwipsPerPixel;
        for (const print::TextOp& t : form.Visu->drawing().texts) {
            if (t.text.trimmed().isEmpty()) continue;
            const QRectF box = letterBox(t);
            EXPECT_TRUE(box.left() >= 0 && box.right() <= width && box.bottom() <= height)
                << t.text.toStdString() << " @" << t.x << "," << t.y << " right " << box.right() << " preview " << width;
        }
        ui::forms::unloadAll();
        processEvents();
    }
}

// A number asked for that is gone from the file (archived or deleted on
// another workstation since it was typed) is named unknown by every print
// form, of every kind and file: the next document of the file, past the range
// asked for, is neither shown nor printed, and keeps its totals and its bill.
TEST_F(EveryForm, AGoneNumberIsUnknownRatherThanTheNextDocumentPastTheRange) {
    struct Case {
        DocumentForm form;
        const char* kind;
        const char* file;
    };
    std::vector<Case> cases;
    for (const DocumentForm& c : kDocumentForms) cases.push_back({c, "FAC", "vente.mdb"});
    // The other kinds and files: the depots' delivery notes and orders, the
    // transfer notes, the supplier documents.
    const Case others[] = {
        {{"VK_facedt49", "VK", "49"}, "BLV", "bonliv.mdb"}, {{"VK_facedt72", "VK", "72"}, "CDE", "commande.mdb"},
        {{"VK_trsedt", "VK", "49"}, "TRS", "bontrs.mdb"},   {{"IR_facedt", "IR"}, "CDF", "cdefou.mdb"},
        {{"IR_facedt", "IR"}, "APO", "apofou.mdb"},         {{"GV_cdefrsedt", "GV"}, "CDF", "cdefou.mdb"},
    };
    cases.insert(cases.end(), std::begin(others), std::end(others));
    ui::setResponder([](const ui::ShownMessage& m) { return int(m.buttons() == ui::vbYesNo ? ui::vbYes : ui::vbOK); });
    const auto unknownSaid = [this] {
        return std::any_of(messages().begin(), messages().end(),
                           [](const ui::ShownMessage& m) { return m.prompt.endsWith("000002 inconnu"); });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form.form) + " " + c.form.edition + " " + c.kind);
        const db::DatabasePtr file = db::Database::open(dataDir() + c.file);
        for (const char* t : {"strfacent", "strfaclig"}) file->execute(QString("delete from ") + t);
        vente->execute("delete from strtraite");
        // 000002 is gone; 000003, paid by bill, follows it.
        addHeader(*file, "000003", "000010", "13/03/2015", {{"fac_rglt", "05"}, {"fac_ttc", 7.0}});
        addLine(*file, "000003", "001", "SUIVANTE", 1, 100, 100, "2");
        setEdition(c.form.edition);
        gl_uti = c.form.depot;
        clearMessages();
        shell::PrintRequest request = listPrint(c.kind, "000002", "000002", "EDT");
        request.option = "O";   // bills asked for
        auto* f = static_cast<printing::PrintForm*>(handOff(c.form.form, request));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(unknownSaid());
        EXPECT_TRUE(f->shownNumber().isEmpty());
        EXPECT_FALSE(f->Visu->drawing().contains("SUIVANTE"));
        clearMessages();
        const size_t before = printer().documents().size();
        f->Cmdedt->click();
        processEvents();
        EXPECT_TRUE(unknownSaid());
        EXPECT_EQ(printer().documents().size(), before);
        EXPECT_DOUBLE_EQ(file->scalar("select fac_ttc from strfacent where fac_no = '000003'").toDouble(), 7.0);
        EXPECT_EQ(vente->scalar("select count(*) from strtraite").toInt(), 0);
        ui::forms::unloadAll();
        processEvents();
        // Within a wider range the run still starts at the next document.
        f = static_cast<printing::PrintForm*>(handOff(c.form.form, listPrint(c.kind, "000002", "000003")));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->shownNumber(), "000003");
        ui::forms::unloadAll();
        processEvents();
    }
}
