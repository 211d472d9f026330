// The excise print forms driven through their buttons: the pages printed
// (golden pages of the recording surface), the totals and bills written, the
// questions of the range form and of the one-document forms, the
// deposit-return notes and the local form.
#include "printing/excise/excise_form.h"

#include "print_testdata.h"
#include "shell/secrets.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

using namespace print_testdata;
using printing::ExciseForm;
using testing_support::textsAt;

namespace {

// The texts and rules of a print, one per row, to compare with a golden file.
QString pageDump(const print::Document& d) {
    QStringList rows;
    rows << QStringLiteral("orientation %1 pages %2").arg(int(d.orientation)).arg(d.pages);
    for (const print::TextOp& t : d.texts)
        rows << QStringLiteral("%1 T %2 %3 %4%5 %6")
                    .arg(t.page)
                    .arg(t.x, 0, 'f', 0)
                    .arg(t.y, 0, 'f', 0)
                    .arg(t.fontSize)
                    .arg(t.bold ? QStringLiteral("b") : QString())
                    .arg(t.text);
    for (const print::LineOp& l : d.lines)
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(l.page)
                    .arg(l.box ? QStringLiteral("B") : QStringLiteral("L"))
                    .arg(l.x1)
                    .arg(l.y1)
                    .arg(l.x2)
                    .arg(l.y2);
    return rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Compares with tests/printing/golden/<name>.txt; ZENDARO_UPDATE_GOLDEN=1
// (or a missing file) writes it.
void expectGolden(const print::Document& d, const QString& name) {
    const QString file = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/golden/" + name + ".txt";
    const QString now = pageDump(d);
    if (qEnvironmentVariableIsSet("ZENDARO_UPDATE_GOLDEN") || !QFileInfo::exists(file)) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(now.toUtf8());
        return;
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(in.readAll()), now) << name.toStdString();
}

class ExciseForms : public PrintFormFixture {
protected:
    void SetUp() override {
        PrintFormFixture::SetUp();
        setEdition("GV");
        bonliv = db::Database::open(dataDir() + "bonliv.mdb");
        QSettings ini(shell::settingsFile(), QSettings::IniFormat);
        ini.setValue("GV_facedt/accise", "FR 01234567E89");
        ini.setValue("GV_facedt/rue", "12 RUE DES BRASSEURS");
        ini.setValue("GV_facedt/ville", "59000 - LILLE");
        zendaro->execute("update strclient set clt_csg = 'O' where clt_cod = '000010'");
        testing_support::addRow(*zendaro, "strparrgt", {{"cde_rglt", "01"}, {"lib_rglt", "Comptant"}});
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        PrintFormFixture::TearDown();
    }
    // An invoice of 2013 with a beer line, a spirits line bearing the CNAM
    // levy, returned packaging and a text line.
    void addInvoice(db::Database& d, const QString& no, const QVariantMap& extra = {}) {
        QVariantMap h{{"fac_datf", "20130315"}, {"fac_rglt", "05"}, {"fac_ncl", "O"}, {"fac_bl", "E1234"}};
        for (auto it = extra.begin(); it != extra.end(); ++it) h[it.key()] = it.value();
        addHeader(d, no, "000010", "15/03/2013", h);
        addLine(d, no, "001", "BIERE BLONDE 25CL", 24, 1.5, 36, "2",
                {{"fac_art", "BIE25"}, {"fac_fam", "010"}, {"fac_nbre", "6"}, {"fac_dl", 5.0}, {"fac_cl", 0.25},
                 {"fac_nc", 1.0}, {"fac_cu", 0.25}, {"fac_qc", 24.0}, {"fac_va", 6.0}, {"fac_vo", 0.05}, {"fac_ap", 0.3},
                 {"fac_emb", 1.0}, {"fac_pemb", 10.0}});
        addLine(d, no, "002", "WHISKY 70CL", 6, 20, 120, "2",
                {{"fac_art", "WHI70"}, {"fac_fam", "100"}, {"fac_drt", "1"}, {"fac_cnam", "O"}, {"fac_cu", 0.7},
                 {"fac_qc", 6.0}, {"fac_va", 4.2}, {"fac_vo", 0.4}, {"fac_ap", 1.68}, {"fac_emb", -2.0},
                 {"fac_pemb", 0.5}});
        addTextLine(d, no, "003", "Livraison le matin\r\nQuai 2");
    }
    ExciseForm* open(const QString& form, const QString& kind, const QString& first, const QString& last,
                     const QString& mode = "EDT") {
        return static_cast<ExciseForm*>(handOffTo(form, kind, first, last, mode));
    }
    QString bill(const QString& no, const char* field) {
        return vente->scalar(QString("select ") + field + " from strtraite where trt_fact = ?", {no}).toString();
    }
    int prints() { return int(printer().documents().size()); }
    // Document 000001 of `kind` printed by "&Edition" of `form`, the
    // printer question answered Yes (and, on the one-document form, the
    // deposit-return sheet after it No); null when nothing was printed.
    const print::Document* printedFirst(const char* form, const char* kind = "FAC") {
        printer().clear();
        ExciseForm* f = open(form, kind, "000001", "000001");
        if (!f) return nullptr;
        if (QString(form) == "GV_facedt_une") answer({ui::vbYes, ui::vbNo});
        else answer({ui::vbYes});
        f->Cmdedt->click();
        processEvents();
        return prints() >= 1 ? &printer().documents()[0] : nullptr;
    }
    int shown(const QString& prompt) const {
        return int(std::count_if(messages().begin(), messages().end(), [&](const ui::ShownMessage& m) { return m.prompt.startsWith(prompt); }));
    }
    db::DatabasePtr bonliv;
};

} // namespace

TEST_F(ExciseForms, InvoicePrintsInLandscapeAndWritesItsTotalsAndBill) {
    addInvoice(*vente, "000001");
    ExciseForm* f = open("GV_facedt", "FAC", "000001", "000001");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Edition des Factures ETS GARVELINE");
    answer({ui::vbYes});
    f->Cmdedt->click();
    processEvents();
    ASSERT_EQ(prints(), 1);
    const print::Document& d = printer().last();
    savePdfIfAsked(d, "GV_facedt_invoice");
    EXPECT_EQ(d.orientation, QPageLayout::Landscape);
    EXPECT_EQ(textAt(d, 1, 6000, 2900), "FACTURE N° 000001 du 15/03/2013");
    EXPECT_EQ(textAt(d, 1, 600, 1700), "N° ACCISE : FR 01234567E89");
    EXPECT_EQ(textAt(d, 1, 1000, 7800), "TOTAUX HT DE LA FACTURE   ( Dont Droits sur les alcools :     28,38 €)");
    EXPECT_TRUE(d.contains("Mode de règlement :LCR à 30 jours -- Echéance le 31/03/2015"));
    EXPECT_TRUE(textsAt(d, 1, 4050).contains("0,045"));   // the unit beer excise of the beer line
    EXPECT_EQ(textAt(d, 1, 12000, 2500), "N° Empreinte : E1234");
    expectGolden(d, "GV_facedt_invoice");
    // Totals of the last printing: VAT at the dated rate, levy, excise cut to the cent.
    EXPECT_DOUBLE_EQ(header("000001", "fac_ttc").toDouble(), 206.48);
    EXPECT_DOUBLE_EQ(header("000001", "fac_tv2").toDouble(), 30.58);
    EXPECT_DOUBLE_EQ(header("000001", "fac_par").toDouble(), 9.1111);
    EXPECT_DOUBLE_EQ(header("000001", "fac_ffa").toDouble(), 1.79);
    EXPECT_DOUBLE_EQ(header("000001", "fac_acc").toDouble(), 1.08);
    EXPECT_DOUBLE_EQ(header("000001", "fac_consig").toDouble(), 10);
    EXPECT_DOUBLE_EQ(header("000001", "fac_decons").toDouble(), -1);
    EXPECT_EQ(bill("000001", "trt_edit"), "N");
    EXPECT_DOUBLE_EQ(bill("000001", "trt_ttc").toDouble(), 206.48);
}

// "LAISSEZ PASSER LES RECIPIENTS CI-DESSOUS" heads the transport block of
// every excise form and kind: once, at (12000, 9700), above the unit heading
// (row 10000) and clear of every other text; not on the line under the
// signature and vehicle captions (row 11000).
namespace {
// The rows of the totals block end above its foot (9700), and no two texts
// of the page run over each other.
void expectTotalsBlockClear(const std::vector<print::TextOp>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].text.trimmed().isEmpty()) continue;
        const QRectF a = letterBox(texts[i]).adjusted(1, 1, -1, -1);
        if (texts[i].y > 8800 && texts[i].y < 9700) { EXPECT_LT(a.bottom(), 9700) << texts[i].text.toStdString(); }
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (!texts[j].text.trimmed().isEmpty()) {
                EXPECT_FALSE(a.intersects(letterBox(texts[j]).adjusted(1, 1, -1, -1)))
                    << texts[i].text.toStdString() << " / " << texts[j].text.toStdString();
            }
    }
}

} // namespace

TEST_F(ExciseForms, PassNoteHeadsTheTransportBlockOnEveryForm) {
    const QString pass = "LAISSEZ PASSER LES RECIPIENTS CI-DESSOUS";
    struct Case {
        const char* form;
        const char* kind;
    };
    const Case cases[] = {{"GV_facedt", "FAC"}, {"GV_facedt", "BLV"}, {"GV_facedt_une", "FAC"}, {"GV_facedt_une", "BLV"}};
    addInvoice(*vente, "000001");
    addInvoice(*bonliv, "000001");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.kind);
        const print::Document* printed = printedFirst(c.form, c.kind);
        ASSERT_NE(printed, nullptr);
        const print::Document& d = *printed;
        EXPECT_EQ(countStarting(d, pass), 1);
        EXPECT_EQ(textAt(d, 1, 12000, 9700), pass);
        const print::TextOp* note = firstStarting(d, pass);
        ASSERT_NE(note, nullptr);
        const QRectF box = letterBox(*note).adjusted(1, 1, -1, -1);
        EXPECT_LT(box.bottom(), 10000);
        for (const print::TextOp& t : d.textsOn(1))
            if (t.text != pass && !t.text.trimmed().isEmpty()) {
                EXPECT_FALSE(box.intersects(letterBox(t).adjusted(1, 1, -1, -1))) << t.text.toStdString();
            }
        ui::forms::unloadAll();
        processEvents();
    }
}

// An accompanying document of an exempt customer prints its imprint number
// and the exemption under it, the one clear of the other.
TEST_F(ExciseForms, ImprintNumberAndExemptionDoNotTouch) {
    addInvoice(*vente, "000001", {{"fac_ncl", "O"}, {"fac_bl", "E1234"}, {"fac_dop", "E"}});
    for (const char* form : {"GV_facedt", "GV_facedt_une"}) {
        SCOPED_TRACE(form);
        const print::Document* printed = printedFirst(form);
        ASSERT_NE(printed, nullptr);
        const print::TextOp* imprint = firstStarting(*printed, "N° Empreinte : E1234");
        const print::TextOp* exemption = firstStarting(*printed, "Exonération de TVA");
        ASSERT_NE(imprint, nullptr);
        ASSERT_NE(exemption, nullptr);
        EXPECT_EQ(imprint->x, 12000);
        EXPECT_EQ(imprint->y, 2500);
        EXPECT_EQ(exemption->y, 2700);
        EXPECT_FALSE(letterBox(*imprint).intersects(letterBox(*exemption)));
        ui::forms::unloadAll();
        processEvents();
    }
}

// The advance stands in the totals block clear of its column rules and of
// every figure, whatever its size: the document has an exempt line (the VAT
// row of code "1", with the returned packaging, then comes second) and
// returns of a large amount in the "Déconsigne" column.
TEST_F(ExciseForms, AdvanceCrossesNoRuleAndNoFigure) {
    struct Case {
        const char* form;
        double advance;
    };
    const Case cases[] = {{"GV_facedt", 10}, {"GV_facedt", 12345.67}, {"GV_facedt_une", 10}, {"GV_facedt_une", 12345.67}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + std::to_string(c.advance));
        vente->execute("delete from strfacent");
        vente->execute("delete from strfaclig");
        addInvoice(*vente, "000001", {{"fac_acpt", c.advance}});
        addLine(*vente, "000001", "004", "JUS DE POMME", 10, 2, 20, "0", {{"fac_art", "JUS1"}});
        addLine(*vente, "000001", "005", "FUT 30 L REPRIS", 0, 0, 0, "1",
                {{"fac_art", "FUT30"}, {"fac_emb", -120.0}, {"fac_pemb", 10.5}});
        const print::Document* printed = printedFirst(c.form);
        ASSERT_NE(printed, nullptr);
        const print::Document& d = *printed;
        const print::TextOp* advance = firstStarting(d, "ACOMPTE :");
        ASSERT_NE(advance, nullptr);
        EXPECT_TRUE(textsAt(d, 1, advance->y).contains(advance->text));
        const QRectF box = letterBox(*advance).adjusted(1, 1, -1, -1);
        for (const print::LineOp& l : d.linesOn(1)) {
            std::vector<double> xs;
            if (l.box) xs = {l.x1, l.x2};
            else if (l.x1 == l.x2) xs = {l.x1};
            for (double x : xs)
                EXPECT_FALSE(x > box.left() && x < box.right() && std::max(l.y1, l.y2) > box.top() &&
                             std::min(l.y1, l.y2) < box.bottom())
                    << advance->text.toStdString() << " over the rule at x " << x;
        }
        for (const print::TextOp& t : d.textsOn(1))
            if (t.text != advance->text && !t.text.trimmed().isEmpty()) {
                EXPECT_FALSE(box.intersects(letterBox(t).adjusted(1, 1, -1, -1)))
                    << advance->text.toStdString() << " / " << t.text.toStdString();
            }
        ui::forms::unloadAll();
        processEvents();
    }
}

// The VAT summary stays inside the totals block (8800 to 9700) and over
// no other text: three rows keep their places from 9050, four or five rows
// (two or three VAT codes, the fee, the carriage) start higher and come
// closer instead of running over the payment terms and the notices, their
// letters clear of the block's rules (the last row's figures stood on its
// foot).
TEST_F(ExciseForms, VatSummaryStaysInsideTheTotalsBlock) {
    struct Case {
        const char* form;
        bool exempt;        // a line of VAT code "0"
        double fee;         // fac_maj
        double portTop;     // where the carriage row stands
        double size;        // the size of the rows
    };
    // Three rows as they always printed; four come up, their descenders
    // clear of the foot; five print in 8 points to keep clear of both rules.
    const Case cases[] = {{"GV_facedt", false, 0, 9450, 9},         {"GV_facedt", false, 3, 9466.2, 9},
                          {"GV_facedt", true, 3, 9488.8, 8},        {"GV_facedt_une", false, 0, 9450, 9},
                          {"GV_facedt_une", false, 3, 9466.2, 9},   {"GV_facedt_une", true, 3, 9488.8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + (c.exempt ? " exempt" : "") + " fee " + std::to_string(c.fee));
        vente->execute("delete from strfacent");
        vente->execute("delete from strfaclig");
        // The returned packaging brings the row of code "1"; the beer and
        // the whisky the row of code "2".
        addInvoice(*vente, "000001", {{"fac_maj", c.fee}, {"fac_port", 15.0}, {"fac_acpt", 20.0}});
        if (c.exempt) addLine(*vente, "000001", "004", "EAU DE SOURCE", 10, 2, 20, "0", {{"fac_art", "EAU1"}});
        const print::Document* printed = printedFirst(c.form);
        ASSERT_NE(printed, nullptr);
        const print::Document& d = *printed;
        const print::TextOp* port = firstStarting(d, "PORT");
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->x, 1100);
        EXPECT_NEAR(port->y, c.portTop, 0.5);
        EXPECT_EQ(port->fontSize, c.size);
        const std::vector<print::TextOp> texts = d.textsOn(1);
        expectTotalsBlockClear(texts);
        ui::forms::unloadAll();
        processEvents();
    }
}

// The customer's reference and VAT number print whole, on the sheet and
// over no other text, from the reference's place at (11500, 2900) and above
// the line table (3200): on one row in 8 points while it fits, else the VAT
// number on a second row in a smaller size. The crowded head has the
// accompanying document's imprint number and the exemption mention.
TEST_F(ExciseForms, ReferenceAndVatNumberPrintWholeOnThePage) {
    struct Case {
        const char* form;
        QString reference, nic;
        int rows;             // 1: as it always printed, one row in 8 points
        bool dateBelow;       // the order's date on the VAT number's row
    };
    const QString wide50(50, 'W');
    const Case cases[] = {
        {"GV_facedt", "CDE 4512", "FR12345678901", 1, false},
        {"GV_facedt", "CDE-2015-0412-ABC", "FR12345678901", 2, false},
        {"GV_facedt", QString(17, 'W'), "FR12345678901", 2, false},
        {"GV_facedt", wide50, "FR" + QString(18, 'W'), 2, true},
        {"GV_facedt_une", QString(17, 'W'), "FR12345678901", 2, false},
        {"GV_facedt_une", wide50, "FR" + QString(18, 'W'), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.reference.toStdString());
        vente->execute("delete from strfacent");
        vente->execute("delete from strfaclig");
        zendaro->execute("update strclient set clt_nic = ? where clt_cod = '000010'", {c.nic});
        addInvoice(*vente, "000001", {{"fac_frn", c.reference}, {"fac_cdat", "01/03/2015"}, {"fac_dop", "E"}});
        const print::Document* printed = printedFirst(c.form);
        ASSERT_NE(printed, nullptr);
        const print::Document& d = *printed;
        savePdfIfAsked(d, QString("GV_reference_%1_%2").arg(c.form).arg(c.reference.size()));
        const QString reference = "Référence : " + c.reference, date = "du 01/03/2015";
        const QString nic = "N° Intracommunautaire :" + c.nic;
        std::vector<print::TextOp> rows;
        for (const print::TextOp& t : d.textsOn(1))
            if (t.x == 11500 && t.y >= 2900 && t.y < 3200) rows.push_back(t);
        ASSERT_EQ(int(rows.size()), c.rows);
        EXPECT_EQ(rows[0].y, 2900);
        if (c.rows == 1) {
            EXPECT_EQ(rows[0].text, reference + " " + date + "  " + nic);
            EXPECT_EQ(rows[0].fontSize, 8);
        } else if (c.dateBelow) {
            EXPECT_EQ(rows[0].text, reference);
            EXPECT_EQ(rows[1].text, date + "  " + nic);
        } else {
            EXPECT_EQ(rows[0].text, reference + " " + date);
            EXPECT_EQ(rows[1].text, nic);
        }
        // Small, but not past reading.
        for (const print::TextOp& r : rows) EXPECT_GE(r.fontSize, 5.5) << r.text.toStdString();
        for (const print::TextOp& r : rows) {
            const QRectF box = letterBox(r).adjusted(1, 1, -1, -1);
            EXPECT_LE(box.bottom(), 3200) << r.text.toStdString();
            for (const print::TextOp& t : d.textsOn(1))
                if (!(t.x == r.x && t.y == r.y) && !t.text.trimmed().isEmpty()) {
                    EXPECT_FALSE(box.intersects(letterBox(t).adjusted(1, 1, -1, -1)))
                        << r.text.toStdString() << " / " << t.text.toStdString();
                }
        }
        EXPECT_EQ(textsPastThePrintableArea(d, 1).join(" | ").toStdString(), "");
        ui::forms::unloadAll();
        processEvents();
    }
    zendaro->execute("update strclient set clt_nic = 'FR12345678901' where clt_cod = '000010'");
}

// Every row an invoice can bring stays inside the totals block (8800 to
// 9700) and over no other text: the four VAT codes "0" to "3", the fee, the
// carriage, the exempt carriage and the carriage-paid mention. Rows that do
// not fit in the summary's size print in the size at which they do.
TEST_F(ExciseForms, VatSummaryHoldsEveryRowAnInvoiceCanBring) {
    struct Case {
        const char* form;
        bool exemptCarriage;    // fac_exo and "FRANCO PORT": eight rows
    };
    const Case cases[] = {{"GV_facedt", false}, {"GV_facedt", true}, {"GV_facedt_une", false}, {"GV_facedt_une", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + (c.exemptCarriage ? " eight rows" : " six rows"));
        vente->execute("delete from strfacent");
        vente->execute("delete from strfaclig");
        // A long reference on the crowded page too.
        QVariantMap header{{"fac_maj", 3.0}, {"fac_port", 15.0}, {"fac_frn", "CDE-2015-0412-ABC"}, {"fac_cdat", "01/03/2015"}};
        if (c.exemptCarriage) {
            header["fac_exo"] = 7.5;
            header["fac_fco"] = "O";
        }
        addInvoice(*vente, "000001", header);
        addLine(*vente, "000001", "004", "EAU DE SOURCE", 10, 2, 20, "0", {{"fac_art", "EAU1"}});
        addLine(*vente, "000001", "005", "FUT 30 L REPRIS", 0, 0, 0, "1",
                {{"fac_art", "FUT30"}, {"fac_emb", -2.0}, {"fac_pemb", 10.5}});
        addLine(*vente, "000001", "006", "SIROP DE MENTHE", 4, 3, 12, "3", {{"fac_art", "SIR1"}});
        const print::Document* printed = printedFirst(c.form);
        ASSERT_NE(printed, nullptr);
        const print::Document& d = *printed;
        savePdfIfAsked(d, QString("GV_vat_rows_%1_%2").arg(c.form).arg(c.exemptCarriage ? 8 : 6));
        const std::vector<print::TextOp> texts = d.textsOn(1);
        QStringList codes, charges;
        for (const print::TextOp& t : texts) {
            if (t.y <= 8800 || t.y >= 9700 || t.x >= 10250) continue;
            if (t.x <= 500) codes << t.text;
            if (t.x == 1100) charges << t.text;
        }
        QStringList expected = {"F/F", "PORT"};
        if (c.exemptCarriage) expected << "PORT EXO" << "FRANCO PORT";
        EXPECT_EQ(charges, expected);
        EXPECT_EQ(codes.mid(0, 4), QStringList({"0", "1", "2", "3"}));
        expectTotalsBlockClear(texts);
        ui::forms::unloadAll();
        processEvents();
    }
}

// The figures of a line, of the VAT summary and the net to pay stand
// inside their cells, between the rules around them, up to the largest their
// fields hold: an amount of 10 000,00 crossed the rule on its left.
TEST_F(ExciseForms, LargeAmountsStayInsideTheirCells) {
    struct Case {
        const char* form;
        double quantity, price, amount;
        double packages, packagePrice;   // the deposit charged: their product
    };
    const Case cases[] = {{"GV_facedt", 400, 25, 10000, 400, 25},
                          {"GV_facedt", 9999999, 99999.9999, 999999999.99, 0, 0},
                          {"GV_facedt", 9999, 25, 249975, 9999, 99999.99},
                          {"GV_facedt", 1, 999999999.99, 999999999.99, 0, 0},
                          {"GV_facedt_une", 400, 25, 10000, 400, 25},
                          {"GV_facedt_une", 9999999, 99999.9999, 999999999.99, 0, 0},
                          {"GV_facedt_une", 9999, 25, 249975, 9999, 99999.99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + std::to_string(c.amount) + " " + std::to_string(c.packagePrice));
        vente->execute("delete from strfacent");
        vente->execute("delete from strfaclig");
        addHeader(*vente, "000001", "000010", "15/03/2013", {{"fac_datf", "20130315"}, {"fac_rglt", "01"}});
        addLine(*vente, "000001", "001", "EAU DE SOURCE", c.quantity, c.price, c.amount, "0",
                {{"fac_art", "EAU1"}, {"fac_nc", c.quantity}, {"fac_qc", c.quantity}, {"fac_cu", 0.75},
                 {"fac_emb", c.packages}, {"fac_pemb", c.packagePrice}});
        const print::Document* printed = printedFirst(c.form);
        ASSERT_NE(printed, nullptr);
        const print::Document& d = *printed;
        savePdfIfAsked(d, QString("GV_amounts_%1_%2").arg(c.form).arg(c.amount, 0, 'f', 0));
        EXPECT_TRUE(d.contains(c.amount > 1e6 ? "999999999,99" : c.amount > 1e5 ? "249975,00" : "10000,00"));
        EXPECT_EQ(testing_support::misplacedTexts(d, 1).join(" | ").toStdString(), "");
        ui::forms::unloadAll();
        processEvents();
    }
}

TEST_F(ExciseForms, VatOfCodeTwoFollowsTheDatedRateSource) {
    addInvoice(*vente, "000002", {{"fac_datf", "20150315"}, {"fac_ncl", "N"}});
    vente->execute("update strfacent set fac_fdat = '15/03/2015' where fac_no = '000002'");
    open("GV_facedt", "FAC", "000002", "000002")->Cmdedt->click();
    processEvents();
    // 20 % of 156,00 from 2014, not 19,6 %.
    EXPECT_DOUBLE_EQ(header("000002", "fac_tv2").toDouble(), 31.2);
}

TEST_F(ExciseForms, BillsAreRemovedWhenNoLongerByBillButARemittedOneStays) {
    addInvoice(*vente, "000001", {{"fac_rglt", "01"}});
    addInvoice(*vente, "000002", {{"fac_rglt", "01"}});
    testing_support::addRow(*vente, "strtraite", {{"trt_fact", "000001"}, {"trt_cpt", "N"}, {"trt_ttc", 1.0}});
    testing_support::addRow(*vente, "strtraite", {{"trt_fact", "000002"}, {"trt_cpt", "A"}, {"trt_ttc", 1.0}});
    open("GV_facedt", "FAC", "000001", "000002")->Cmdedt->click();
    processEvents();
    EXPECT_EQ(vente->scalar("select count(*) from strtraite where trt_fact = '000001'").toInt(), 0);
    EXPECT_EQ(bill("000002", "trt_cpt"), "A");
    EXPECT_DOUBLE_EQ(bill("000002", "trt_ttc").toDouble(), 1);
    // Paid by bill again: a remitted bill is kept as it is, never rewritten.
    vente->execute("update strfacent set fac_rglt = '05'");
    open("GV_facedt", "FAC", "000001", "000002")->Cmdedt->click();
    processEvents();
    EXPECT_DOUBLE_EQ(bill("000001", "trt_ttc").toDouble(), 206.48);
    EXPECT_DOUBLE_EQ(bill("000002", "trt_ttc").toDouble(), 1);
}

// A re-print makes the bill due to print again, whether its amount changed
// or not; a remitted one is not touched.
TEST_F(ExciseForms, AReprintMakesItsBillDueToPrintAgainUnlessRemitted) {
    addInvoice(*vente, "000001");
    addInvoice(*vente, "000002");
    testing_support::addRow(*vente, "strtraite", {{"trt_fact", "000001"}, {"trt_edit", "O"}, {"trt_ttc", 263.05}});
    testing_support::addRow(*vente, "strtraite",
                            {{"trt_fact", "000002"}, {"trt_edit", "X"}, {"trt_cpt", "A"}, {"trt_ttc", 263.05}});
    open("GV_facedt", "FAC", "000001", "000002", "RED")->Cmdedt->click();
    processEvents();
    EXPECT_DOUBLE_EQ(bill("000001", "trt_ttc").toDouble(), 206.48);
    EXPECT_EQ(bill("000001", "trt_edit") + "/" + bill("000001", "trt_cpt"), "N/N");
    EXPECT_EQ(bill("000002", "trt_edit") + "/" + bill("000002", "trt_cpt"), "X/A");
    EXPECT_DOUBLE_EQ(bill("000002", "trt_ttc").toDouble(), 263.05);
    // Printed since, then the invoice printed again unchanged: due to print again.
    vente->execute("update strtraite set trt_edit = 'O' where trt_fact = '000001'");
    open("GV_facedt", "FAC", "000001", "000001", "RED")->Cmdedt->click();
    processEvents();
    EXPECT_DOUBLE_EQ(bill("000001", "trt_ttc").toDouble(), 206.48);
    EXPECT_EQ(bill("000001", "trt_edit") + "/" + bill("000001", "trt_cpt"), "N/N");
}

// The bill step runs whatever the kind: a delivery note no longer paid by
// bill loses the bill left of it.
TEST_F(ExciseForms, EveryKindLosesABillItIsNoLongerPaidBy) {
    addInvoice(*bonliv, "000007", {{"fac_rglt", "01"}});
    testing_support::addRow(*bonliv, "strtraite", {{"trt_fact", "000007"}, {"trt_cpt", "N"}});
    open("GV_facedt", "BLV", "000007", "000007")->Cmdedt->click();
    processEvents();
    EXPECT_EQ(bonliv->scalar("select count(*) from strtraite").toInt(), 0);
}

TEST_F(ExciseForms, CreditNoteCopiesAndPageBreaks) {
    addHeader(*vente, "000003", "000010", "15/03/2013", {{"fac_datf", "20130315"}, {"fac_qtl", "57"}});
    for (int i = 1; i <= 17; ++i)
        addLine(*vente, "000003", QString("%1").arg(i, 3, 10, QChar('0')), "RETOUR", -1, 2, -2, "2");
    zendaro->execute("update strclient set clt_exem = 1");
    open("GV_facedt", "FAC", "000003", "000003", "RED")->Cmdedt->click();
    processEvents();
    const print::Document& d = printer().last();
    savePdfIfAsked(d, "GV_facedt_credit_note");
    // Two copies of two pages each, every copy on sheets of its own.
    EXPECT_EQ(d.pages, 4);
    EXPECT_EQ(textAt(d, 1, 6000, 2900), "AVOIR N° 000003 du 15/03/2013  (B.Livraison N° 000057 )");
    EXPECT_EQ(textAt(d, 1, 1000, 8200), "MONTANTS A REPORTER :");
    EXPECT_EQ(textAt(d, 1, 14000, 9450), "Page : 1");   // its descenders clear of the block's foot
    EXPECT_EQ(textAt(d, 3, 6000, 2900), textAt(d, 1, 6000, 2900));
    EXPECT_DOUBLE_EQ(header("000003", "fac_ttc").toDouble(), -40.66);
}

TEST_F(ExciseForms, RangeQuestionHasAWayOut) {
    addInvoice(*vente, "000001");
    int dialogs = 0;
    shell::setPrinterDialogScript([&](shell::PrinterChoice&) { return ++dialogs == 1; });   // the second is cancelled
    ExciseForm* f = open("GV_facedt", "FAC", "000001", "000001");
    answer({ui::vbNo});
    f->Cmdedt->click();
    processEvents();
    EXPECT_EQ(prints(), 0);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(shown("Edition de la facture sur l'imprimante ? "), 1);
    EXPECT_TRUE(ui::forms::isLoaded("GV_facedt"));
    // The printer confirmed in the dialog prints.
    shell::setPrinterDialogScript({});
    answer({ui::vbNo});
    f->Cmdedt->click();
    processEvents();
    EXPECT_EQ(prints(), 1);
}

TEST_F(ExciseForms, OneDocumentFlowOffersTheDepositReturnSheet) {
    addInvoice(*vente, "000001");
    ExciseForm* f = open("GV_facedt_une", "FAC", "000001", "000001");
    // Print: Yes; sheet: Yes; its printer: Yes.
    answer({ui::vbYes, ui::vbYes, ui::vbYes});
    f->Cmdedt->click();
    processEvents();
    ASSERT_EQ(prints(), 2);
    EXPECT_EQ(shown("Edition de la facture/BL sur l'imprimante ? "), 1);
    EXPECT_EQ(shown("Voulez-vous éditer un bordereau de déconsigne ? "), 1);
    const print::Document& invoice = printer().documents()[0];
    EXPECT_EQ(textAt(invoice, 1, 12000, 9700), "LAISSEZ PASSER LES RECIPIENTS CI-DESSOUS");
    const print::Document& note = printer().last();
    savePdfIfAsked(note, "GV_facedt_une_deposit_return");
    EXPECT_EQ(note.orientation, QPageLayout::Portrait);
    EXPECT_EQ(textAt(note, 1, 1000, 5000), "Bon de Déconsigne N° BD-000001  du 15/03/2013");
    EXPECT_EQ(textAt(note, 1, 100, 400), "12 RUE DES BRASSEURS");
    expectGolden(note, "GV_facedt_une_deposit_return");
    EXPECT_FALSE(ui::forms::isLoaded("GV_facedt_une"));

    // Declined twice: nothing printed, the deposit question still comes.
    clearMessages();
    f = open("GV_facedt_une", "FAC", "000001", "000001");
    answer({ui::vbNo, ui::vbNo, ui::vbNo});
    f->Cmdedt->click();
    processEvents();
    EXPECT_EQ(prints(), 2);
    EXPECT_EQ(shown("Voulez-vous éditer une facture/BL ? "), 1);
    EXPECT_EQ(shown("Voulez-vous éditer un bordereau de déconsigne ? "), 1);
    EXPECT_FALSE(ui::forms::isLoaded("GV_facedt_une"));
}

TEST_F(ExciseForms, DepositReturnNotesOfARangeKeepTheCustomerFilter) {
    addInvoice(*vente, "000001");
    addInvoice(*vente, "000002");
    addCustomer(*zendaro, "000020", 0, {{"clt_csg", "O"}, {"clt_nom", "AUBERGE"}, {"clt_int", "M."}});
    addHeader(*vente, "000003", "000020", "16/03/2013", {{"fac_nom", "AUBERGE"}});
    addCustomer(*zendaro, "000030", 0, {{"clt_csg", "N"}});
    addHeader(*vente, "000004", "000030", "16/03/2013");
    addHeader(*vente, "000005", "000099", "16/03/2013");   // a customer gone from the file
    open("GV_facedt", "BCG", "000001", "000005");   // from the re-print dialog: no question
    processEvents();
    ASSERT_EQ(prints(), 1);
    const print::Document& d = printer().last();
    EXPECT_EQ(d.pages, 3);
    // Ordered by the name on the invoice: AUBERGE first.
    EXPECT_EQ(textAt(d, 1, 7000, 2900), "M. AUBERGE");
    EXPECT_EQ(textAt(d, 2, 1000, 5000), "Bon de Déconsigne N° BD-000001  du 15/03/2013");
    EXPECT_EQ(textsAt(d, 1, 13900).size(), 1);
    EXPECT_TRUE(ui::forms::isLoaded("GV_facedt"));
    ui::forms::unloadAll();
    processEvents();

    shell::PrintRequest oneCustomer = listPrint("BCG", "000001", "000005");
    oneCustomer.customer = "000020";
    answer({ui::vbYes});
    handOff("GV_facedt", oneCustomer);
    processEvents();
    EXPECT_EQ(printer().last().pages, 1);
    EXPECT_EQ(textAt(printer().last(), 1, 7000, 2900), "M. AUBERGE");
}

TEST_F(ExciseForms, DeliveryNoteWithoutBillAndItsDutyLine) {
    addInvoice(*bonliv, "000007");
    testing_support::addRow(*bonliv, "strtraite", {{"trt_fact", "000007"}, {"trt_cpt", "N"}});
    open("GV_facedt", "BLV", "000007", "000007")->Cmdedt->click();
    processEvents();
    const print::Document& d = printer().last();
    savePdfIfAsked(d, "GV_facedt_delivery_note");
    EXPECT_EQ(textAt(d, 1, 6000, 2900), "BON LIVRAISON N° 000007 du 15/03/2013");
    EXPECT_EQ(textAt(d, 1, 1000, 7800), "TOTAUX HT DU BON DE LIVRAISON   ( Dont Droits sur les alcools :     28,38 €)");
    EXPECT_FALSE(d.contains("Mode de règlement"));
    EXPECT_FALSE(d.contains("Code Client : "));
    // A delivery note has no bill: its row is left alone.
    EXPECT_EQ(bonliv->scalar("select count(*) from strtraite").toInt(), 1);
}

TEST_F(ExciseForms, LocalFormReadsTheLocalCopiesAndChargesEveryFamily) {
    const QString local = localDir() + "/c/zendaro_zarezoz/local/";
    QDir().mkpath(local);
    ASSERT_TRUE(QFile::copy(dataDir() + "zendaro.mdb", local + "zendaro.mdb"));
    ASSERT_TRUE(QFile::copy(dataDir() + "vente.mdb", local + "vente.mdb"));
    auto localVente = db::Database::open(local + "vente.mdb");
    addInvoice(*localVente, "000001");
    localVente->execute("update strfaclig set fac_fam = '100' where fac_lg = '001'");
    ExciseForm* f = open("GV_local_facedt_une", "FAC", "000001", "000001");
    ASSERT_NE(f, nullptr);
    answer({ui::vbYes, ui::vbNo});
    f->Cmdedt->click();
    processEvents();
    ASSERT_EQ(prints(), 1);
    EXPECT_TRUE(textsAt(printer().last(), 1, 4050).contains("0,045"));
    EXPECT_DOUBLE_EQ(localVente->scalar("select fac_acc from strfacent where fac_no = '000001'").toDouble(), 1.08);
    // The data folder's invoices are not touched: it has none.
    EXPECT_EQ(vente->scalar("select count(*) from strfacent").toInt(), 0);
}

TEST_F(ExciseForms, PreviewAndNavigation) {
    addInvoice(*vente, "000001");
    addInvoice(*vente, "000004");
    ExciseForm* f = open("GV_facedt", "FAC", "000002", "000009");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(gl_num_deb, "000004");
    EXPECT_TRUE(f->Visu->drawing().contains("FACTURE N° 000004 du 15/03/2013"));
    EXPECT_TRUE(f->Visu->drawing().contains("TOTAL HT :"));
    f->Cmdsuite->click();
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("GV_facedt"));
    // The source "NON" finds the number in the archive.
    auto historic = db::Database::open(dataDir() + "historic.mdb");
    addInvoice(*historic, "000100");
    shell::PrintRequest archive = listPrint("FAC", "000100", "000100", "EDT");
    archive.source = "NON";
    f = static_cast<ExciseForm*>(handOff("GV_facedt", archive));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Visu->drawing().contains("FACTURE N° 000100 du 15/03/2013"));
    ui::forms::unloadAll();
    archive.first = archive.current = archive.last = "000200";
    handOff("GV_facedt", archive);
    EXPECT_EQ(lastMessage(), "facture inconnue");
}

TEST_F(ExciseForms, DepositNotesAreInvoicesInTheBeverageEditionOnly) {
    auto bons = db::Database::open(dataDir() + "bons.mdb");
    addInvoice(*bons, "000008");
    for (const char* edition : {"GV", "XA"}) {
        setEdition(edition);
        open("GV_facedt", "CSG", "000008", "000008")->Cmdedt->click();
        processEvents();
        const print::Document& d = printer().last();
        const bool gv = QString(edition) == "GV";
        EXPECT_EQ(textAt(d, 1, 6000, 2900), QString(gv ? "FACTURE N° " : "BON CONSIGNATION N° ") + "000008 du 15/03/2013");
        EXPECT_EQ(d.contains("Code Client : 000010"), gv) << edition;
        EXPECT_FALSE(d.contains("Mode de règlement"));
    }
    // A deposit note paid by bill gets its bill in its own file.
    EXPECT_EQ(bons->scalar("select count(*) from strtraite where trt_fact = '000008'").toInt(), 1);
}

TEST_F(ExciseForms, MissingCustomerAndMissingRateStillPrint) {
    addInvoice(*vente, "000009", {{"fac_sai", "FRF"}, {"fac_eur", 0.0}, {"fac_rglt", "01"}});
    vente->execute("update strfacent set fac_cde = '000099' where fac_no = '000009'");
    auto* f = open("GV_facedt_une", "FAC", "000009", "000009");
    answer({ui::vbYes});
    f->Cmdedt->click();
    processEvents();
    ASSERT_EQ(prints(), 1);
    const print::Document& d = printer().last();
    EXPECT_EQ(d.pages, 1);   // one copy
    EXPECT_EQ(textAt(d, 1, 11500, 2900), "  N° Intracommunautaire :");
    EXPECT_FALSE(d.contains("Soit : "));   // no rate: no other currency
    // No deposit question for a customer the file does not know.
    EXPECT_EQ(shown("Voulez-vous éditer un bordereau de déconsigne ? "), 0);
    EXPECT_FALSE(ui::forms::isLoaded("GV_facedt_une"));
}

// The CNAM levy leaves a fraction of a cent in the net to pay (9,1111): the
// other currency is the value of the net as printed.
TEST_F(ExciseForms, OtherCurrencyIsTheValueOfTheNetAsPrinted) {
    addInvoice(*vente, "000010", {{"fac_rem", 0.01}, {"fac_eur", 655957.0}, {"fac_sai", "EUR"}, {"fac_rglt", "01"}});
    auto* f = open("GV_facedt", "FAC", "000010", "000010");
    answer({ui::vbYes});
    f->Cmdedt->click();
    processEvents();
    ASSERT_EQ(prints(), 1);
    const print::Document& d = printer().last();
    EXPECT_EQ(textAt(d, 1, 13948, 9100), "206,45  EUR");   // 206,4511
    EXPECT_TRUE(d.contains("Soit : 1 354,22 FRF")) << "206,45 × 6,55957, not the 1 354,23 of 206,4511";
}

// The deposit-return note names the firm its address belongs to: the
// settings' name, else the company row's, never another firm's.
TEST_F(ExciseForms, DepositReturnNoteNamesTheFirmOfItsAddress) {
    addInvoice(*vente, "000001");
    zendaro->execute("update strspecif set spe_nom = 'BOISSONS DU CENTRE', spe_pied = '3 rue des Caves\r\n69000 LYON'");
    {
        // No letterhead of the settings: the company row gives it whole.
        QSettings ini(shell::settingsFile(), QSettings::IniFormat);
        ini.remove("GV_facedt/rue");
        ini.remove("GV_facedt/ville");
    }
    auto note = [&] {
        ExciseForm* f = open("GV_facedt_une", "FAC", "000001", "000001");
        answer({ui::vbYes, ui::vbYes, ui::vbYes});
        f->Cmdedt->click();
        processEvents();
        return textAt(printer().last(), 1, 100, 100) + " / " + textAt(printer().last(), 1, 100, 400);
    };
    EXPECT_EQ(note(), "BOISSONS DU CENTRE / 3 rue des Caves");
    QSettings(shell::settingsFile(), QSettings::IniFormat).setValue("GV_facedt/nom", "BRASSERIE DU NORD");
    EXPECT_EQ(note(), "BRASSERIE DU NORD / 3 rue des Caves");
}
