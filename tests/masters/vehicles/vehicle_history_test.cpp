/*
 * Checks two forms, the invoice history of one registration (XA_vehhis) and the follow-up of one
 * make (XA_vehsuivi), from database rows through the grids to the printed pages. Vehicles go into
 * zendaro.mdb and invoices into vente.mdb before a search is run; the search result is what gets
 * printed. The printer records its documents, so a page is read back as texts with their position
 * and font. The global gl_spe_cod chooses the edition, and with it the letterhead and title, so it
 * is set before printing.
 */
#include "masters/vehicles/XA_vehhis.h"

#include "masters/vehicles/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/pages.h"
#include "support/rows.h"

#include <QSettings>

using namespace masters::vehicles;
using testing_support::addRow;
using testing_support::gridColumn;

namespace {

class VehicleHistory : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        masters::vehicles::registerForms();
        // The history title prints today's date, so a fixed day keeps "au 04/05/2026" true
        // whenever the tests run.
        vb::setToday(QDate(2026, 5, 4));
        db_ = db::Database::open(dataDir() + "zendaro.mdb");
        vente_ = db::Database::open(dataDir() + "vente.mdb");
    }
    // Writes the header and its line "000". The date is given twice, as shown (fdat, 05/02/2024)
    // and as sorted (datf, 20240205), and the caller must keep both on the same day. The mileage
    // goes on line "000" alone, not on the header.
    void invoice(const QString& no, const QString& clt, const QString& imm, const QString& fdat, const QString& datf) {
        addRow(*vente_, "strfacent", {{"fac_no", no}, {"fac_cde", clt}, {"fac_imm", imm}, {"fac_fdat", fdat}, {"fac_datf", datf}});
        addRow(*vente_, "strfaclig", {{"fac_no", no}, {"fac_lg", "000"}, {"fac_cde", clt}, {"fac_imm", imm}, {"fac_km", 42000}});
    }
    // Adds one article or text line under an invoice. The three named arguments are put in last,
    // so they win over the same keys in extra.
    void line(const QString& no, const QString& lg, const QString& imm, const QVariantMap& extra) {
        QVariantMap r = extra;
        r["fac_no"] = no;
        r["fac_lg"] = lg;
        r["fac_imm"] = imm;
        addRow(*vente_, "strfaclig", r);
    }
    db::DatabasePtr db_, vente_;
};

TEST_F(VehicleHistory, ListsAndPrintsTheInvoicesOfARegistration) {
    gl_spe_cod = "OZ";
    gl_spe_nom = "GARAGE";
    addRow(*db_, "strvehicule", {{"veh_clt", "000001"}, {"veh_imm", "AB123CD"}});
    // Has no invoice at all, for the "Aucune facture" case at the end.
    addRow(*db_, "strvehicule", {{"veh_clt", "000002"}, {"veh_imm", "XY000ZZ"}});
    invoice("000010", "000001", "AB123CD", "05/02/2024", "20240205");
    line("000010", "001", "AB123CD", {{"fac_lib", "VIDANGE"}, {"fac_qtel", 1}, {"fac_ht", 80}});
    // A TXT line prints its memo, one row for each line break; "trois" on paper shows that the
    // third row was reached.
    line("000010", "002", "AB123CD", {{"fac_cok", "TXT"}, {"fac_memo", "un\r\ndeux\r\ntrois"}});
    invoice("000011", "000001", "AB123CD", "01/03/2024", "20240301");
    line("000011", "001", "AB123CD", {{"fac_lib", "PNEU"}, {"fac_libs", "AVANT"}, {"fac_qtel", 2}, {"fac_ht", 0}});
    auto& f = *static_cast<XA_vehhis*>(ui::forms::load("XA_vehhis"));
    f.DBGrid1->setRow(0);
    f.DBGrid1_DblClick();
    ASSERT_TRUE(f.DBGrid3->isVisibleTo(&f));
    // Newest invoice first: March (000011) before February (000010).
    EXPECT_EQ(gridColumn(f.DBGrid3, 0), (QStringList{"000011", "000010"}));
    EXPECT_EQ(gridColumn(f.DBGrid4, 1), (QStringList{"000", "001", "000", "001", "002"}));
    f.DBGrid3_HeadClick(1);   // the date sorts on its sortable twin
    // Sorted as shown, "01/03/2024" would come before "05/02/2024" and put 000011 first. Sorted on
    // fac_datf, 20240205 comes before 20240301, so 000010 leads.
    EXPECT_EQ(gridColumn(f.DBGrid3, 0), (QStringList{"000010", "000011"}));
    EXPECT_TRUE(gl_req_sql.contains("fac_datf"));

    f.CmdImp_Click();
    ASSERT_FALSE(printer().documents().empty());
    const print::Document& d = printer().last();
    EXPECT_EQ(d.pages, 1);
    EXPECT_TRUE(d.contains("Historique Immatriculation : AB123CD au 04/05/2026 (page n° 1)"));
    EXPECT_TRUE(d.contains("Facture N° 000011 du 01/03/2024"));
    EXPECT_TRUE(d.contains("Kms : 42000"));
    EXPECT_TRUE(d.contains("trois"));
    for (const auto& t : d.textsOn(1)) EXPECT_NE(t.text.trimmed(), "0,00");   // a zero amount is left blank
    EXPECT_TRUE(d.contains("80,00"));

    // a registration without lines in the file
    f.ResetSearch();
    f.DBGrid1->setRow(1);
    f.DBGrid1_DblClick();
    EXPECT_EQ(lastMessage(), "Aucune facture");
    EXPECT_TRUE(f.DBGrid1->isVisibleTo(&f));
}

// An invoice saved by the document manager: its line "000" carries neither
// the registration nor the mileage, which stand on the header and on the
// article lines. Each invoice still gets its heading, with the header's
// mileage, and its lines stay under it.
TEST_F(VehicleHistory, HeadsEachInvoiceWhoseLineZeroHasNoRegistration) {
    gl_spe_cod = "OZ";
    gl_spe_nom = "GARAGE";
    addRow(*db_, "strvehicule", {{"veh_clt", "000001"}, {"veh_imm", "AB123CD"}});
    // No fac_fdat is written, so the heading's 05/11/2026 has to be made from the eight digits
    // 20261105.
    for (const auto& [no, datf, km] : {std::tuple{"000020", "20261105", 46500}, std::tuple{"000021", "20261220", 51200}}) {
        addRow(*vente_, "strfacent", {{"fac_no", no}, {"fac_cde", "000001"}, {"fac_imm", "AB123CD"}, {"fac_km", km},
                                      {"fac_datf", datf}});
        addRow(*vente_, "strfaclig", {{"fac_no", no}, {"fac_lg", "000"}, {"fac_cde", "000001"}, {"fac_dat", datf}});
    }
    line("000020", "005", "AB123CD", {{"fac_lib", "VIDANGE MOTEUR"}, {"fac_qtel", 1.5}, {"fac_ht", 74.99}, {"fac_km", 46500}});
    line("000021", "005", "AB123CD", {{"fac_lib", "PLAQUETTES"}, {"fac_qtel", 1}, {"fac_ht", 120}, {"fac_km", 51200}});
    auto& f = *static_cast<XA_vehhis*>(ui::forms::load("XA_vehhis"));
    f.DBGrid1->setRow(0);
    f.DBGrid1_DblClick();
    ASSERT_TRUE(f.DBGrid4->isVisibleTo(&f));
    f.CmdImp_Click();
    ASSERT_FALSE(printer().documents().empty());
    const print::Document& d = printer().last();
    // Height of the first text on page 1 that starts with the given words; y grows down the page.
    // A missing text is recorded as a failure and gives -1, so the remaining comparisons still
    // run.
    const auto yOf = [&](const QString& text) {
        for (const auto& t : d.textsOn(1))
            if (t.text.startsWith(text)) return t.y;
        ADD_FAILURE() << "not printed: " << text.toStdString();
        return -1.0;
    };
    EXPECT_TRUE(d.contains("Facture N° 000021 du 20/12/2026          Kms : 51200"));
    EXPECT_TRUE(d.contains("Facture N° 000020 du 05/11/2026          Kms : 46500"));
    // newest first, each invoice's line below its own heading
    EXPECT_LT(yOf("Facture N° 000021"), yOf("PLAQUETTES"));
    // The older invoice's heading must come after the newer one's last line; headings printed
    // together at the top would fail here.
    EXPECT_LT(yOf("PLAQUETTES"), yOf("Facture N° 000020"));
    EXPECT_LT(yOf("Facture N° 000020"), yOf("VIDANGE MOTEUR"));
}

// Labels as long as their fields hold (60 characters, wide capitals) stop
// short of the figures of their line and of the heading box's side; every
// letter of them stays on the page.
TEST_F(VehicleHistory, LongLabelsStayClearOfTheFigures) {
    gl_spe_cod = "OZ";
    gl_spe_nom = "GARAGE";
    // Sixty capital M take far more width than sixty ordinary letters, so this is the hardest
    // label to fit.
    const QString wide = QString(60, QChar('M'));
    const QString words = "REMPLACEMENT COMPLET DU KIT DE DISTRIBUTION AVEC POMPE A EAU";   // 60
    addRow(*db_, "strvehicule", {{"veh_clt", "000001"}, {"veh_imm", "AB123CD"}});
    invoice("000010", "000001", "AB123CD", "05/02/2024", "20240205");
    // The widest label beside the longest figures leaves the least room. Amounts are grouped by
    // thousands, 123 456,78, while the quantity is not, 12345,50.
    line("000010", "001", "AB123CD", {{"fac_lib", wide}, {"fac_qtel", 12345.5}, {"fac_ht", 123456.78}});
    line("000010", "002", "AB123CD", {{"fac_lib", words}, {"fac_qtel", 0}, {"fac_ht", 99999.99}});
    line("000010", "003", "AB123CD", {{"fac_lib", words}, {"fac_libs", wide}, {"fac_qtel", 1.5}, {"fac_ht", 74.99}});
    // The second memo row holds 120 letters, too wide for one printed row.
    line("000010", "004", "AB123CD", {{"fac_cok", "TXT"}, {"fac_memo", "court\r\n" + wide + wide}});
    auto& f = *static_cast<XA_vehhis*>(ui::forms::load("XA_vehhis"));
    f.DBGrid1->setRow(0);
    f.DBGrid1_DblClick();
    f.CmdImp_Click();
    ASSERT_FALSE(printer().documents().empty());
    const print::Document& d = printer().last();
    testing_support::savePdfIfAsked(d, "vehhis_long_labels");
    EXPECT_TRUE(testing_support::misplacedTexts(d, 1).isEmpty()) << testing_support::misplacedTexts(d, 1).join(" | ").toStdString();
    // Used just to measure text widths; nothing is printed on it.
    print::RecordingSurface m;
    // the memo's row twice as wide as the page goes on under itself, whole
    QString memo;
    for (const print::TextOp& t : d.textsOn(1))
        if (t.text.startsWith("MMM") && t.text != wide) memo += t.text;
    EXPECT_EQ(memo, wide + wide);
    for (const QString& text : {wide, words}) {
        SCOPED_TRACE(text.toStdString());
        int found = 0;
        for (const print::TextOp& t : d.textsOn(1)) {
            if (t.text != text) continue;
            ++found;
            // The width depends on the font, so each text is measured in the one it was printed
            // with.
            m.setFont(t.fontName, t.fontSize, t.bold, t.italic, t.underline);
            // The right end of the label must not pass 10140, which keeps 60 clear of the box's
            // side.
            EXPECT_LE(t.x + m.textWidth(t.text), 10200 - 60);
            // A label may be shrunk to fit, but not below 5 points.
            EXPECT_GE(t.fontSize, 5);
        }
        EXPECT_GE(found, 1);   // printed whole, never cut
    }
    for (const char* figure : {"12345,50", "123 456,78", "99 999,99", "1,50", "74,99"}) EXPECT_TRUE(d.contains(figure)) << figure;
}

// The letterhead and title of each edition: the garage's texts from the
// history's settings, else from the company row; none in the other editions.
TEST_F(VehicleHistory, LetterheadOfEachEdition) {
    // The footer text supplies the address rows. Its third row, SIRET 123, is in none of the lists
    // below, so printing it above the heading box would fail the count.
    db_->execute("UPDATE strspecif SET spe_nom = ?, spe_pied = ?", {"GARAGE DU PORT", "12 quai Est\r\n29200 BREST\r\nSIRET 123"});
    {
        // The block matters: QSettings writes its pending values to the file when it is destroyed,
        // here before the form is loaded.
        QSettings ini(appDir() + "/zendaro.ini", QSettings::IniFormat);
        ini.setValue("XA_vehhis/activite1", "Mécanique");
        ini.setValue("XA_vehhis/dirigeant", "M. Le Goff");
        ini.setValue("XA_vehhis/forme", "SARL au capital de 8000 €");
    }
    addRow(*db_, "strvehicule", {{"veh_clt", "000001"}, {"veh_imm", "AB123CD"}});
    invoice("000010", "000001", "AB123CD", "05/02/2024", "20240205");
    line("000010", "001", "AB123CD", {{"fac_lib", "VIDANGE MOTEUR ET REMPLACEMENT DU FILTRE A HUILE"}, {"fac_libs", "HUILE 5W30 SYNTHESE"},
                                      {"fac_qtel", 5}, {"fac_ht", 1234.5}});
    line("000010", "002", "AB123CD", {{"fac_cok", "TXT"}, {"fac_memo", "Contrôle des freins\r\nPlaquettes à changer"}});
    // A text expected on the page with its exact position and font size. An empty text stands for
    // the title, which is filled in when the comparison is made.
    struct Placed {
        const char* text;
        double x, y, size;
    };
    const QString title = "Historique Immatriculation : AB123CD au 04/05/2026 (page n° 1)";
    struct Case {
        const char* edition;
        std::vector<Placed> texts;   // every text above the heading box
        double titleX;                // 0: no title (the title is in 10 points)
    };
    // OJ and OZ take texts from the settings: OZ prints the dirigeant where OJ and KS print the
    // first address row, and OJ adds the forme lower down. KS uses the company row alone. XA and
    // GV must leave the whole area blank.
    const Case cases[] = {
        {"OJ",
         {{"GARAGE DU PORT", 200, 200, 12}, {"Mécanique", 6000, 200, 12}, {"12 quai Est", 200, 500, 12},
          {"29200 BREST", 200, 800, 12}, {"SARL au capital de 8000 €", 200, 2800, 10}},
         4500},
        {"OZ", {{"GARAGE DU PORT", 200, 200, 12}, {"M. Le Goff", 200, 500, 12}, {"Mécanique", 6500, 500, 12},
                {"29200 BREST", 200, 800, 12}},
         4500},
        {"KS", {{"GARAGE DU PORT", 200, 200, 12}, {"12 quai Est", 200, 500, 12}, {"29200 BREST", 200, 800, 12}}, 4200},
        {"XA", {}, 0},
        {"GV", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        // Set before the form is loaded, and the form is unloaded at the end of the pass, so each
        // edition starts from a new load.
        gl_spe_cod = c.edition;
        auto& f = *static_cast<XA_vehhis*>(ui::forms::load("XA_vehhis"));
        f.DBGrid1->setRow(0);
        f.DBGrid1_DblClick();
        f.CmdImp_Click();
        const print::Document& d = printer().last();
        std::vector<Placed> want = c.texts;
        // The title is at the same height in the three editions that have one; just its x differs,
        // 4200 in KS and 4500 in OJ and OZ.
        if (c.titleX > 0) want.push_back({"", c.titleX, 2500, 10});
        std::vector<print::TextOp> above;
        for (const print::TextOp& t : d.textsOn(1))
            if (t.y < 3500) above.push_back(t);
        testing_support::savePdfIfAsked(d, QString("vehhis_") + c.edition);
        EXPECT_TRUE(testing_support::misplacedTexts(d, 1).isEmpty()) << testing_support::misplacedTexts(d, 1).join(" | ").toStdString();
        // Equal counts catch a text too many, which the search by wording below would not notice.
        // For XA and GV this is the whole check: nothing may stand above 3500.
        ASSERT_EQ(above.size(), want.size());
        for (const Placed& w : want) {
            // The expected texts are UTF-8, so they are decoded before comparing; "Mécanique"
            // would not match otherwise.
            const QString text = *w.text ? QString::fromUtf8(w.text) : title;
            const auto it = std::find_if(above.begin(), above.end(), [&](const print::TextOp& t) { return t.text == text; });
            ASSERT_NE(it, above.end()) << text.toStdString();
            EXPECT_EQ(it->x, w.x) << text.toStdString();
            EXPECT_EQ(it->y, w.y) << text.toStdString();
            EXPECT_EQ(it->fontSize, w.size) << text.toStdString();
            EXPECT_TRUE(it->bold) << text.toStdString();
        }
        ui::forms::unload(&f);
    }
}

// The follow-up search looks up the latest invoice of each vehicle of a make and stores its date
// on the vehicle row. The date box then acts as a lower limit on that date.
TEST_F(VehicleHistory, MakeFollowUpStoresTheLatestInvoiceAndPrintsThirtySevenAPage) {
    for (int i = 1; i <= 38; ++i) {
        // Padded to three digits, AA001 to AA038, so that the order as text is also the order of
        // the numbers.
        const QString imm = QString("AA%1").arg(i, 3, 10, QChar('0'));
        addRow(*db_, "strvehicule", {{"veh_clt", "000001"}, {"veh_imm", imm}, {"veh_mar", "RENAULT"}});
        invoice(QString("%1").arg(100 + i, 6, 10, QChar('0')), "000001", imm, "10/01/2025", "20250110");
    }
    // The older invoice has the higher number and is added last, so taking the last row or the
    // highest number would give 2018 instead of 31/12/2019.
    addRow(*db_, "strvehicule", {{"veh_clt", "000002"}, {"veh_imm", "OLD1"}, {"veh_mar", "RENAULT"}});
    invoice("000005", "000002", "OLD1", "31/12/2019", "20191231");
    invoice("000006", "000002", "OLD1", "02/01/2018", "20180102");
    // A vehicle of the make without any invoice: it gets a zero date and is not counted.
    addRow(*db_, "strvehicule", {{"veh_clt", "000003"}, {"veh_imm", "NONE"}, {"veh_mar", "RENAULT"}});
    auto& f = *static_cast<XA_vehsuivi*>(ui::forms::load("XA_vehsuivi"));
    // The make is typed in lower case while the rows hold RENAULT.
    f.txtmarq->setText("renault");
    // January has no 32nd, so the search stops with a message.
    f.Mskdate->setText("32/01/2020");
    f.cmdrec_Click();
    EXPECT_EQ(lastMessage(), "Date invalide");
    f.Mskdate->setText("");
    f.cmdrec_Click();
    // No date means no limit: 38 vehicles plus OLD1 make 39, with NONE left out.
    EXPECT_EQ(f.Label2->Caption(), "il y a 39 immatriculations");
    EXPECT_EQ(db_->scalar("select veh_date from strvehicule where veh_imm = 'OLD1'").toString(), "31/12/2019");
    EXPECT_EQ(db_->scalar("select veh_tridate from strvehicule where veh_imm = 'NONE'").toString(), "00000000");
    f.Mskdate->setText("01/01/2020");
    f.cmdrec_Click();
    // OLD1 was last invoiced on 31/12/2019, one day before the limit, so 38 remain.
    EXPECT_EQ(f.Label2->Caption(), "il y a 38 immatriculations");
    f.CmdImp_Click();
    const print::Document& d = printer().last();
    // 38 rows at 37 a page: the second page holds just AA038.
    EXPECT_EQ(d.pages, 2);
    EXPECT_TRUE(d.pageText(1).contains("AA037"));
    EXPECT_FALSE(d.pageText(1).contains("AA038"));
    EXPECT_TRUE(testing_support::textsAt(d, 1, 2500).isEmpty());   // no title but in KS
    EXPECT_TRUE(testing_support::misplacedTexts(d, 1).isEmpty()) << testing_support::misplacedTexts(d, 1).join(" | ").toStdString();
    testing_support::savePdfIfAsked(d, "vehsuivi_XA");
    db_->execute("UPDATE strspecif SET spe_nom = ?, spe_pied = ?", {"GARAGE DU PORT", "12 quai Est\r\n29200 BREST"});
    // The form was loaded before the edition and the company row changed, yet prints with the new
    // ones: both are read at printing time.
    gl_spe_cod = "KS";
    f.CmdImp_Click();
    const print::Document& ks = printer().last();
    EXPECT_EQ(testing_support::textsAt(ks, 2, 500), QStringList{"12 quai Est"});
    EXPECT_EQ(testing_support::textsAt(ks, 2, 800), QStringList{"29200 BREST"});
    // Read on page 2, as are the address rows, to show that letterhead and title are repeated with
    // their own page number. The make is printed in capitals though typed in lower case.
    EXPECT_EQ(testing_support::textsAt(ks, 2, 2500), QStringList{"Historique Marque : RENAULT facture >= 01/01/2020 (page n° 2)"});
    EXPECT_TRUE(testing_support::misplacedTexts(ks, 1).isEmpty()) << testing_support::misplacedTexts(ks, 1).join(" | ").toStdString();
    testing_support::savePdfIfAsked(ks, "vehsuivi_KS");
    f.txtmarq->setText("peugeot");
    f.cmdrec_Click();
    // A make without vehicles gets a sentence of its own rather than a count of 0.
    EXPECT_EQ(f.Label2->Caption(), "il n'y a aucune immatriculation");
}

} // namespace
