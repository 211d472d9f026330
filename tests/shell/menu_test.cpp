/*
 * Exercises the main menu through a test fixture: a helper sets the edition and user code, may
 * write a workstation file, and loads the menu, whose loading already applies the rules under
 * test. The tests then read the state of menu entries, or click them and compare the globals,
 * recorded screen openings, messages and started programs with what is expected. Since globals,
 * recorded lists and files outlive a single menu, inputs must be set before loading, and a test
 * that goes through several editions closes one menu before it opens the next.
 */
#include "fakes.h"
#include "platform/os/os.h"
#include "platform/ui/forms.h"
#include "shell/XA_menu.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "support/fixture.h"

#include <QAction>
#include <QFile>
#include <QSettings>

using testing_support::AppFixture;
using namespace shell_tests;

namespace {
// Fixture shared by the menu tests. The menu is configured through globals and files and not
// through arguments, so the helpers below put these in place before a load and take them away
// after it.
class MainMenu : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        shell::registerForms();
        registerFakes();
    }
    // The edition, gl_uti and CODVQD.IR must be in place before the load, because the menu settles
    // its entries, labels and gl_typ_doc while loading. Leaving out uti also matters: it empties
    // gl_uti, so the user of the previous pass does not carry over. An empty vqd writes no file.
    XA_menu& open(const QString& edition, const QString& uti = QString(), const QString& vqd = QString()) {
        setEdition(edition);
        gl_uti = uti;
        if (!vqd.isEmpty()) writeAppFile("CODVQD.IR", vqd);
        return ui::forms::load<XA_menu>();
    }
    // Unloads every form, including a document manager opened by the menu itself, so m must not be
    // used afterwards. Events run before the recorded openings are cleared, so that late effects
    // of the unloading do not count in the next pass. Messages are not cleared here; a test that
    // counts them per pass calls clearMessages itself.
    void close(XA_menu& m) {
        ui::forms::unloadAll();
        processEvents();
        ui::resetEnd();
        openings().clear();
        QFile::remove(appDir() + "/CODVQD.IR");
    }
    // 'E' selectable, 'D' shown disabled, 'H' hidden, '-' not looked at.
    static char state(XA_menu& m, const QString& name) {
        QAction* a = m.item(name);
        // '?' matches no letter used in the tables, so a misspelt or removed entry shows up as a
        // failed comparison and not as a null dereference.
        if (!a) return '?';
        // Visibility comes first: Qt treats a hidden action as not available either, so testing
        // isEnabled first could report a hidden entry as 'D'.
        if (!a->isVisible()) return 'H';
        return a->isEnabled() ? 'E' : 'D';
    }
};
} // namespace

// Loads the menu once per edition, with no user code and no CODVQD.IR, so the table describes the
// edition rules alone. The user and workstation rules come on top of them in the next test.
TEST_F(MainMenu, EditionTable) {
    const QStringList editions = {"XA", "VK", "GV", "IR", "QM", "TL", "YB", "EH", "UE", "OZ"};
    struct Row {
        const char* item;
        const char* states;   // one letter per edition, in the order above
    };
    // Each string needs exactly one letter per edition, as it is indexed by the edition's
    // position. For example "EDEDEDEDDD" for mnu2_vte_csg means selectable in XA, GV, QM and YB
    // and disabled in the other six. A new edition needs a new letter in every row. The
    // mnu_autre_spe rows end in '-' because their parent mnu_autre is hidden in the last four
    // editions.
    const Row rows[] = {
        {"mnu1_fic_pro_ges", "EEDDDDDDDD"},
        {"mnu2_ach", "DDDEDDDDDD"},
        {"mnu2_vte_cde_ir", "DDDEDDDDDD"},
        {"mnu1_fic_veh", "DDDDDDDDDE"},
        {"mnu1_fic_art_stk_gv", "DDEDDDDDDD"},
        {"mnu1_fic_art_stk_und", "EDEEEEEEEE"},
        {"mnu1_fic_art_stk_mul", "DEDDDDDDDD"},
        {"mnu2_fac_cde_type", "EDEEDEEEEE"},
        {"mnu2_fac_cde_sai", "EDEEDEEEEE"},
        {"mnu2_fac_lan_fab", "EDDEEEEEEE"},
        {"mnu2_fac_cde_tra", "EDDEEEEEEE"},
        {"mnu1_fic_pres", "DDDDEDDDDD"},
        {"mnu1_fic_fab", "DDDDEDDDDD"},
        {"mnu1_fic_art_stk_qm", "DDDDEDDDDD"},
        {"mnu2_vte_cde", "DEEDEDDDDD"},
        {"mnu2_vte_csg", "EDEDEDEDDD"},
        {"mnu2_vte_dev", "EEEEEEDEEE"},
        {"mnu2_vte_fac", "EEEEEEDEEE"},
        {"mnu2_vte_ttr", "EEEEEEDEEE"},
        {"mnu2_vte_fac_rf", "DEDDDDDDDD"},
        {"mnu1_fic_conces", "DEDDDDDDDD"},
        {"mnu2_vte_trs", "EEDDDDDDDD"},
        {"mnu2_bt_cpt", "EEDDDDDDDD"},
        {"mnu2_vte_fac_fbl", "EEEEDEDDDD"},
        {"mnu2_vte_liv", "EEEEDEDDDD"},
        {"mnu2_vte_mag", "DEEDDDDDDD"},
        {"mnu2_vte_fac_gv", "DDEDDDDDDD"},
        {"mnu_autre", "EEEEEEHHHH"},
        {"mnu_autre_spe99", "EEEEEE----"},
        {"mnu_autre_spe7_GV", "EEEEEE----"},
        {"mnu_autre_spe3", "HHHHHE----"},
        {"mnu_autre_spe8", "HDHHHH----"},   // selectable only at depot "49"
        {"mnu_autre_spe7", "HHHHEH----"},
        {"mnu_autre_spe9", "HHHEHH----"},
        {"mnu_autre_spe10", "HHHEHH----"},
        {"mnu_autre_spe1", "HHEHHH----"},
        {"mnu_autre_spe6", "HHEHHH----"},
        {"mnu_cpt", "EEEEEEEHEE"},
        {"mnu4_out_rec_fac", "EDEDDDDDDD"},
        {"mnu_util", "DDEDDDDDDD"},
        {"mnu4_out_rea_fac", "DDDDDDDDDD"},
        {"mnu_help", "DDDDDDDDDD"},
        {"mnu_qm1", "DDDDDDDDDD"},
        {"mnu2_vte_trs_local", "EEEEEEEEEE"},
        {"mnu_autre_ir_ferlin", "EEEEEEEEEE"},
        {"mnu1_fic_clt_ges", "EEEEEEEEEE"},
        {"mnu1_fic_mot", "EEEEEEEEEE"},
        {"mnu1_fic_qui", "EEEEEEEEEE"},
    };
    for (int i = 0; i < editions.size(); ++i) {
        XA_menu& m = open(editions[i]);
        // The load also sets the starting document kind: "BLV" for VK and "FAC" for the other
        // nine. The click tests further down rely on this value where an entry refuses to act.
        EXPECT_EQ(gl_typ_doc, editions[i] == "VK" ? "BLV" : "FAC") << editions[i].toStdString();
        for (const Row& r : rows) {
            const char want = r.states[i];
            if (want == '-') continue;
            // EXPECT and not ASSERT, so that one run lists all the differing entries of an
            // edition; the edition and entry names in the message locate the cell of the table.
            EXPECT_EQ(state(m, r.item), want) << editions[i].toStdString() << " " << r.item;
        }
        close(m);
    }
}

// Checks what the user code and the content of CODVQD.IR change compared with the edition table.
// Each block opens its own menu and closes it, so that no rule of one block leaks into the next.
TEST_F(MainMenu, UserAndWorkstationRules) {
    {
        XA_menu& m = open("VK", "49");
        // The table has 'D' for this entry in VK without a user; user "49" turns it into 'E'.
        EXPECT_EQ(state(m, "mnu_autre_spe8"), 'E');
        EXPECT_EQ(m.Label3->text(), "OSTRANE");
        // isVisibleTo asks whether the frame would show if the menu did, so the answer does not
        // depend on the menu window being on screen.
        EXPECT_TRUE(m.Frame2->isVisibleTo(&m));
        close(m);
    }
    for (auto [uti, site] : std::vector<std::pair<QString, QString>>{{"45", "IVRENE"}, {"72", "LE TARBEL"}}) {
        XA_menu& m = open("VK", uti);
        EXPECT_EQ(m.Label3->text(), site);
        close(m);
    }
    {
        // User "AT" gets a reduced menu in QM: whole branches are disabled but stay visible, hence
        // 'D' and not 'H'. Of these entries, mnu1_fic_veh is already disabled for QM by the
        // edition. The second list guards against closing too much.
        XA_menu& m = open("QM", "AT");
        EXPECT_EQ(m.Label4->text(), "ATELIER");
        for (const char* n : {"mnu2_vte", "mnu2_ach", "mnu3_sta", "mnu4_out", "mnu5_ind", "mnu_autre", "mnu_cle",
                              "mnu_zdr", "mnu1_fic_par", "mnu1_fic_art_ges", "mnu1_fic_veh"})
            EXPECT_EQ(state(m, n), 'D') << n;
        for (const char* n : {"mnu1_fic_clt_ges", "mnu1_fic_fou_ges", "mnu1_fic_art_stk", "mnu1_fic_tarif", "mnu1_fic_mot",
                              "mnu1_fic_qui"})
            EXPECT_EQ(state(m, n), 'E') << n;
        close(m);
    }
    {
        // A user code without a rule of its own gets the complete menu, so mnu2_vte is selectable
        // again.
        XA_menu& m = open("QM", "ZZ");
        EXPECT_EQ(m.Label4->text(), "COMPLET");
        EXPECT_EQ(state(m, "mnu2_vte"), 'E');
        close(m);
    }
    {
        // "TS" reaches gl_vqd through CODVQD.IR and takes entries away from the IR edition:
        // mnu2_vte_fac, for one, is 'E' for IR in the edition table and 'D' here.
        XA_menu& m = open("IR", "", "TS");
        EXPECT_EQ(gl_vqd, "TS");
        for (const char* n : {"mnu1_fic_art_stk", "mnu1_fic_par", "mnu2_vte_fac", "mnu3_sta", "mnu_zdr",
                              "mnu_autre_ir_tessac", "mnu_autre_ir_export_rep"})
            EXPECT_EQ(state(m, n), 'D') << n;
        EXPECT_EQ(state(m, "mnu_autre_ir_export"), 'E');
        close(m);
    }
    {
        // The opposite choice from "TS" for two entries: "WQ" loses the export but keeps
        // mnu_autre_ir_tessac, and the statistics stay open. The two codes therefore cannot share
        // one rule.
        XA_menu& m = open("IR", "", "WQ");
        EXPECT_EQ(state(m, "mnu_autre_ir_olmer"), 'D');
        EXPECT_EQ(state(m, "mnu_autre_ir_export"), 'D');
        EXPECT_EQ(state(m, "mnu_autre_ir_tessac"), 'E');
        EXPECT_EQ(state(m, "mnu3_sta"), 'E');
        close(m);
    }
}

TEST_F(MainMenu, SetUpReadsTheFilesAndOpensTheDocumentManager) {
    writeAppFile("CHEMIN.IR", "  /docs/clients  ");
    writeAppFile("CODVQD.MVI", "GV6");
    // Filled beforehand so that the empty values checked after the load prove that the menu clears
    // them.
    gl_ref_art = "REF";
    gl_col_art = "01";
    {
        XA_menu& m = open("XA", "secret");
        // The spaces around the path in CHEMIN.IR are trimmed before it reaches the global.
        EXPECT_EQ(gl_chemin_doc, "/docs/clients");
        EXPECT_EQ(gl_vqd, "");   // CODVQD.MVI counts only in GV
        EXPECT_EQ(gl_ref_art, "");
        EXPECT_EQ(gl_col_art, "");
        EXPECT_EQ(m.caption(), "ZENDARO ZAREZOZ COMMERCIALE - NOUVELLE SOCIETE");
        // ASSERT, because the next lines index the first opening. Exactly one is expected: the
        // set-up opens the manager once, on the edition's starting kind.
        ASSERT_EQ(openings().size(), 1u);
        EXPECT_EQ(openings()[0].screen, "XA_facges");
        EXPECT_EQ(openings()[0].typDoc, "FAC");
        close(m);
    }
    struct Case {
        const char* edition;
        const char* uti;
        bool opens;
    };
    // Whether the manager opens depends on both edition and user: XA opened it above under another
    // user code, but does not under "49".
    for (const Case& c : {Case{"UE", "", true}, Case{"VK", "49", false}, Case{"IR", "", false}, Case{"GV", "", false},
                          Case{"XA", "49", false}}) {
        XA_menu& m = open(c.edition, c.uti);
        EXPECT_EQ(openedNames().contains("XA_facges"), c.opens) << c.edition << " " << c.uti;
        // CODVQD.MVI is still there from the start of the test, since close removes CODVQD.IR
        // only. The same file that XA ignored above now gives GV its value.
        if (QString(c.edition) == "GV") { EXPECT_EQ(gl_vqd, "GV6"); }
        close(m);
    }
}

TEST_F(MainMenu, LogoOfTheEditionOnly) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    // Only GV gets a logo file. ASSERT stops here if the image cannot be written, as the GV checks
    // below would otherwise fail for an unrelated reason.
    ASSERT_TRUE(img.save(appDir() + "/logo_GV.BMP", "BMP"));
    XA_menu& xa = open("XA");
    // A logo file exists, but for another edition, so XA must leave the image hidden.
    EXPECT_FALSE(xa.Imglogo->isVisibleTo(&xa));
    close(xa);
    XA_menu& gv = open("GV");
    EXPECT_TRUE(gv.Imglogo->isVisibleTo(&gv));
    EXPECT_TRUE(gv.imggv->isVisibleTo(&gv));
    EXPECT_FALSE(gv.imgvk->isVisibleTo(&gv));
    close(gv);
}

// Loading the menu in VK upgrades the article table. The test loads it twice on the same database:
// the first load must add the field, the second must find it and leave the table alone.
TEST_F(MainMenu, VkAddsTheArticleVersionOnce) {
    auto d = db::Database::open(dataDir() + "zendaro.mdb");
    // An article table of an older installation, without the field.
    d->execute("DROP TABLE IF EXISTS strarticle");
    d->execute("CREATE TABLE strarticle (ref_art TEXT)");
    // Reads the field list again at each call, so the same check serves before and after the
    // upgrade.
    auto hasVersion = [&] {
        for (const db::FieldInfo& f : d->fields("strarticle"))
            if (f.name == "version") return true;
        return false;
    };
    // Without this precondition the check after the load would prove nothing, as the field might
    // have been there from the start.
    ASSERT_FALSE(hasVersion());
    XA_menu& m = open("VK", "45");
    EXPECT_TRUE(hasVersion());
    close(m);
    XA_menu& again = open("VK", "45");
    // Messages are not cleared in between, so this covers both loads: neither the upgrade nor the
    // repeated load may tell the user anything.
    EXPECT_TRUE(messages().empty());
    close(again);
}

TEST_F(MainMenu, UnreadableDataFolderEndsWithAMessage) {
    // The folder is never created. The file must be written before the load, because the path is
    // read while the menu loads; the form is then loaded directly, since the edition plays no part
    // here.
    writeAppFile("CHEMIN.ZC", appDir() + "/nowhere/");
    ui::forms::load<XA_menu>();
    EXPECT_TRUE(ended());
    ASSERT_FALSE(messages().empty());
    EXPECT_TRUE(lastMessage().contains("ne peuvent pas être lues")) << lastMessage().toStdString();
}

// Clicks one entry per case on a freshly loaded menu and compares the screen opened, the globals
// left for that screen and the message shown. An entry passes its choice on through gl_typ_doc and
// gl_mode, so a wrong global would open the right screen on the wrong data.
TEST_F(MainMenu, EntriesWriteTheirGlobalsAndOpenTheirScreen) {
    struct Case {
        const char* edition;
        const char* uti;
        const char* item;
        const char* screen;   // "" = nothing opens
        const char* typDoc;   // expected gl_typ_doc afterwards (nullptr: not looked at)
        const char* mode;     // expected gl_mode afterwards (nullptr: not looked at)
        const char* message;  // expected message ("" = none)
    };
    // The same entry can differ by edition and user. mnu2_fac_cde_ges opens on "BLV" in XA and on
    // "CDE" in GV; in VK, user "45" gets a message, no screen, and gl_typ_doc keeps its starting
    // "BLV". For the VK extracts gl_typ_doc carries a site code such as "72". A screen and a
    // message may also come together, as with mnu_autre_ir_export.
    const Case cases[] = {
        {"XA", "", "mnu1_fic_clt_ges", "XA_cltges", nullptr, nullptr, ""},
        {"XA", "", "mnu1_fic_par", "XA_parges", nullptr, nullptr, ""},
        {"XA", "", "mnu2_fac_dev_ges", "XA_facges", "DEV", nullptr, ""},
        {"XA", "", "mnu2_fac_liv_edt", "XA_facedt", "BLV", nullptr, ""},
        // Each kind the entries open their screen on (the editions' own kind
        // at the set-up differs from it).
        {"XA", "", "mnu2_fac_dev_edt", "XA_facedt", "DEV", nullptr, ""},
        {"XA", "", "mnu2_fac_liv_ges", "XA_facges", "BLV", nullptr, ""},
        {"VK", "49", "mnu2_vte_fac_ges", "XA_facges", "FAC", nullptr, ""},
        {"VK", "49", "mnu2_vte_fac_edt", "XA_facedt", "FAC", nullptr, ""},
        {"IR", "", "mnu2_vte_cde_ir_ges", "XA_facges", "CDE", nullptr, ""},
        {"XA", "", "mnu2_fac_cde_csg", "XA_facges", "CSG", nullptr, ""},
        {"XA", "", "mnu2_fac_csg_edt", "XA_facedt", "CSG", nullptr, ""},
        {"IR", "", "mnu2_ach_1", "IR_gesfoucde", "CDF", nullptr, ""},
        {"XA", "", "mnu2_fac_cde_ges", "XA_facges", "BLV", nullptr, ""},
        {"GV", "", "mnu2_fac_cde_ges", "XA_facges", "CDE", nullptr, ""},
        {"GV", "", "mnu2_fac_cde_edt", "XA_facedt", "BLV", nullptr, ""},
        {"VK", "49", "mnu2_fac_cde_edt", "XA_facedt", "CDE", nullptr, ""},
        {"VK", "45", "mnu2_fac_cde_ges", "", "BLV", nullptr, "choix possible uniquement à Ostrane"},
        {"VK", "72", "mnu2_fac_cde_edt", "", "BLV", nullptr, "choix possible uniquement à Ostrane"},
        {"XA", "72", "mnu2_vte_fac_fbl", "", "FAC", nullptr, "choix impossible au Tarbel"},
        {"XA", "", "mnu2_vte_fac_fbl", "XA_blges", "BLV", nullptr, ""},
        {"GV", "", "mnu2_vte_cpt", "GV_trsfac", nullptr, nullptr, ""},
        {"TL", "", "mnu2_vte_cpt", "XA_trsfac", nullptr, nullptr, ""},
        {"XA", "", "mnu2_vte_tne", "", nullptr, nullptr, "choix non disponible"},
        {"XA", "", "mnu2_vte_lcr", "", nullptr, nullptr, ""},
        {"VK", "45", "mnu2_vte_lcr", "VK_lcrdsk", nullptr, nullptr, ""},
        {"XA", "", "mnu2_vte_lcpt", "", nullptr, nullptr,
         "Ce choix n'est pas disponible pour vous... Voir avec Molvera Service"},
        {"GV", "", "mnu2_vte_lcpt", "XA_lcrncpt", nullptr, nullptr, ""},
        {"VK", "", "mnu1_fic_art_ges", "VK_artges", nullptr, "", ""},
        {"VK", "49", "mnu1_fic_art_stk_edt3", "VK_artges", nullptr, "I", ""},
        {"VK", "72", "mnu1_fic_art_stk_edt4", "VK_artges", nullptr, "R", ""},
        {"GV", "", "mnu1_fic_art_stk_edt3", "GV_artges", nullptr, "I", ""},
        {"UE", "", "mnu1_fic_art_stk_edt4", "XA_artges", nullptr, "R", ""},
        {"XA", "", "mnu1_fic_art_stk_bl", "", nullptr, nullptr, "choix impossible.. Voir avec Molvera Service"},
        {"XA", "", "mnu1_fic_tarif", "", nullptr, nullptr,
         "ce choix n'est pas disponible pour vous.. Contacter Molvera Service"},
        {"GV", "", "mnu1_fic_tarif", "GV_tarif", nullptr, nullptr, ""},
        {"QM", "AT", "mnu1_fic_art_stk_ges", "QM_stkges", nullptr, nullptr, "appeler Molvera Service"},
        {"VK", "45", "mnu4_out_arc", "", nullptr, "", ""},
        {"VK", "49", "mnu4_out_arc", "zoutmaj", nullptr, "A", ""},
        {"OZ", "", "mnu4_out_arc", "zoutmaj", nullptr, "A", ""},
        {"XA", "", "mnu4_out_liv_raz", "zoutmaj", nullptr, "Y", ""},
        {"XA", "", "mnu4_out_maint", "XA_outils", nullptr, "", ""},
        {"GV", "", "mnu1_fic_art_stk_out", "XA_outils", nullptr, "2", ""},
        {"XA", "", "mnu4_out_cde_num", "", nullptr, "", ""},
        {"XA", "", "mnu4_out_cde_raz", "", nullptr, "", ""},
        {"QM", "", "mnu_peran_1_fab", "zoutmaj", nullptr, "W", ""},
        {"IR", "", "mnu2_ach_0", "IR_gesfoucde", "APO", nullptr, ""},
        {"IR", "", "mnu_autre_ir_olmer", "IR_extract", nullptr, "OLMER", ""},
        {"IR", "", "mnu_autre_ir_export", "IR_extract", nullptr, "COMM",
         "Veuillez recopier vos données par le logiciel de transfert de fichiers dans le dossier portant votre nom"},
        {"IR", "", "mnu_autre_ir_ferlin", "IR_extract", nullptr, "FERLIN", ""},
        {"XA", "", "mnu2_vte_trs_local", "XA_local_fic", nullptr, "FAC", ""},
        {"VK", "49", "mnu_autre_72", "VK_extract", "72", "0", ""},
        {"VK", "49", "mnu_autre_45frs", "VK_extract", "45", "2", ""},
        {"VK", "49", "mnu_autre_72stk", "VK_extractstk", "72", "", ""},
        {"XA", "", "mnu1_fic_art_stk_cal", "", nullptr, "C", "Cette fonction n'est pas encore disponible."},
        {"XA", "", "mnu5_ind", "", nullptr, nullptr, "Cette fonction n'est pas encore disponible."},
        {"XA", "", "mnu4_out_fac_num", "", nullptr, nullptr, "Cette fonction n'est pas encore disponible."},
    };
    for (const Case& c : cases) {
        XA_menu& m = open(c.edition, c.uti);
        // With the manager gone, an entry that opens it has to load it anew, and entries that
        // refuse to work beside it are not disturbed.
        ui::forms::unload("XA_facges");   // opened by the set-up in some editions
        processEvents();
        // Cleared after the unloading and just before the click, so that what is recorded comes
        // from the click alone.
        openings().clear();
        clearMessages();
        // An expected mode of "" thus means that the entry left it empty. gl_typ_doc is
        // deliberately left alone, because refused entries are expected to keep the value from the
        // load.
        gl_mode.clear();
        gl_stk_bl.clear();
        m.click(c.item);
        const std::string what = std::string(c.edition) + " " + c.uti + " " + c.item;
        QStringList expected;
        if (*c.screen) expected << c.screen;
        // The whole list is compared, so an additional screen fails the case just as a missing one
        // does.
        EXPECT_EQ(openedNames(), expected) << what;
        if (c.typDoc) { EXPECT_EQ(gl_typ_doc, c.typDoc) << what; }
        if (c.mode) { EXPECT_EQ(gl_mode, c.mode) << what; }
        if (*c.message) {
            // Exactly one message, checked with ASSERT because the lines below read the first and
            // the last entry of the list.
            ASSERT_EQ(messages().size(), 1u) << what;
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << what;
            EXPECT_EQ(messages()[0].style, int(ui::vbOKOnly)) << what;
        } else {
            EXPECT_TRUE(messages().empty()) << what << " " << lastMessage().toStdString();
        }
        close(m);
    }
}

// The refusal depends on the document manager being visible, not merely loaded, so the test shows
// and hides the one that XA opens during its set-up.
TEST_F(MainMenu, ArticlesRefusedWhileInvoicing) {
    XA_menu& m = open("XA");
    ASSERT_TRUE(ui::forms::isLoaded("XA_facges"));
    ui::forms::find("XA_facges")->show();
    openings().clear();
    // Set so that the empty value below shows that the click resets the mode even when the entry
    // is refused.
    gl_mode = "I";
    m.click("mnu1_fic_art_ges");
    EXPECT_EQ(lastMessage(), "impossible.. vous etes en facturation");
    EXPECT_EQ(gl_mode, "");
    EXPECT_TRUE(openings().empty());
    // Hidden manager: the article file opens; the inventory entry never asks.
    ui::forms::find("XA_facges")->hide();
    m.click("mnu1_fic_art_ges");
    ui::forms::find("XA_facges")->show();
    m.click("mnu1_fic_art_stk_edt3");   // already open: only raised
    // One opening for two accepted clicks: the first loaded the article screen, the inventory
    // entry only raised it, yet still set gl_mode to "I".
    EXPECT_EQ(openedNames(), QStringList{"XA_artges"});
    EXPECT_EQ(gl_mode, "I");
}

// Two entries lead to the same stock screen. Coming from delivery notes keeps the current article
// and sets gl_stk_bl to "O"; the direct entry empties the article and sets "N".
TEST_F(MainMenu, StockMovementsClearTheArticleButNotAfterDeliveryNotes) {
    XA_menu& m = open("GV");
    gl_ref_art = "A1";
    m.click("mnu1_fic_art_stk_bl");
    EXPECT_EQ(gl_ref_art, "A1");
    EXPECT_EQ(gl_stk_bl, "O");
    // The screen is unloaded so that the second entry starts from the same situation as the first,
    // with no stock screen loaded.
    ui::forms::unload("XA_stkges");
    processEvents();
    m.click("mnu1_fic_art_stk_ges");
    EXPECT_EQ(gl_ref_art, "");
    EXPECT_EQ(gl_stk_bl, "N");
}

// The stock movement exchange runs as its screen loads: chosen again, for
// the same site or the other, while its screen of the earlier run is still
// open, it runs again for the site chosen.
TEST_F(MainMenu, TheStockMovementExchangeRunsForEachChoice) {
    XA_menu& m = open("VK", "49");
    ui::forms::unload("XA_facges");
    processEvents();
    openings().clear();
    m.click("mnu_autre_45stk");
    processEvents();
    ASSERT_TRUE(ui::forms::isLoaded("VK_extractstk"));
    m.click("mnu_autre_72stk");
    processEvents();
    m.click("mnu_autre_72stk");
    processEvents();
    // Three clicks must give three openings, unlike the article screen, which is only raised when
    // it is already loaded. The repeated "72" covers the same site chosen twice, the change from
    // "45" to "72" the other site.
    ASSERT_EQ(openedNames(), (QStringList{"VK_extractstk", "VK_extractstk", "VK_extractstk"}));
    EXPECT_EQ(openings()[0].typDoc, "45");
    EXPECT_EQ(openings()[1].typDoc, "72");
    EXPECT_EQ(openings()[2].typDoc, "72");
    EXPECT_TRUE(ui::forms::isLoaded("VK_extractstk"));
    close(m);
}

TEST_F(MainMenu, SiblingProgramsByTheirConfiguredPath) {
    QStringList started;
    // Records the program path instead of starting anything; returning true tells the menu that
    // the start succeeded.
    os::setStartHandler([&](const QString& program, const QStringList&) {
        started << program;
        return true;
    });
    XA_menu& m = open("GV");
    // Missing program: a clear message, the menu stays.
    m.click("mnu_cpt");
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(lastMessage().contains("ZENDARO_COMPTA.EXE")) << lastMessage().toStdString();
    EXPECT_FALSE(ended());
    EXPECT_TRUE(ui::forms::isLoaded("XA_menu"));

    writeAppFile("ZENDARO_COMPTA.EXE", "x");
    // The trailing spaces must be trimmed before the program name is appended, otherwise the path
    // checked below would contain them.
    gl_chemin_app = appDir() + "   ";
    m.click("mnu_cpt");
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], appDir() + "/ZENDARO_COMPTA.EXE");

    // A configured path wins; the customer program of the specific entries.
    QSettings s(appDir() + "/zendaro.ini", QSettings::IniFormat);
    s.setValue("programmes/gvzend", localDir() + "/gv/GVZEND.EXE");
    // Writes the setting to the file at once, so that the menu can read it through its own
    // settings object.
    s.sync();
    // A copy also exists in the program folder. Both candidates are present, so the path started
    // below shows that the configured one takes precedence and not merely that the other was
    // missing.
    writeAppFile("GVZEND.EXE", "x");
    QDir().mkpath(localDir() + "/gv");
    QFile f(localDir() + "/gv/GVZEND.EXE");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    m.click("mnu_autre_spe2");
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[1], localDir() + "/gv/GVZEND.EXE");

    // Refused start.
    os::setStartHandler([](const QString&, const QStringList&) { return false; });
    // Drops the earlier "missing program" message, so that the text checked next can only come
    // from the refused start.
    clearMessages();
    m.click("mnu_cpt");
    EXPECT_TRUE(lastMessage().contains("n'a pas pu être lancé")) << lastMessage().toStdString();
}

// Quitting takes effect without a confirmation question, hence the empty message list.
TEST_F(MainMenu, QuitEndsTheProgram) {
    XA_menu& m = open("XA");
    m.click("mnu1_fic_qui");
    EXPECT_TRUE(ended());
    EXPECT_TRUE(messages().empty());
}

TEST_F(MainMenu, NextNumberFrameAndPurgesOfTheDocumentUtilities) {
    QStringList purged, entered;
    // The first callback handles the purges, the second a number entered in the frame. Each
    // records xtypnum, the letter by which the menu tells them which document kind is meant.
    shell::setMenuUtilities({[&](XA_menu& m) { purged << m.xtypnum; }, [&](XA_menu& m) { entered << m.xtypnum; }});
    // Removes the callbacks on any way out of the test, because they refer to its local lists and
    // to nothing that lives longer.
    struct Reset {
        ~Reset() { shell::setMenuUtilities({}); }
    } reset;
    XA_menu& m = open("XA");
    m.show();
    EXPECT_FALSE(m.Frame1->isVisibleTo(&m));
    m.Txtnum_LostFocus();   // hidden frame: the box does nothing
    EXPECT_TRUE(entered.isEmpty());
    struct Case {
        const char* item;
        const char* kind;
        const char* caption;
    };
    for (const Case& c : {Case{"mnu4_out_dev_num", "D", "Prochain n° Devis"}, Case{"mnu4_out_liv_num", "B", "Prochain n° Bons"},
                          Case{"mnu4_out_fac_num", "C", "Prochain n° Facture"}}) {
        // Hidden again before each click, so that a visible frame afterwards is due to this entry
        // and not to the previous one.
        m.Frame1->setVisible(false);
        m.click(c.item);
        EXPECT_EQ(m.xtypnum, c.kind) << c.item;
        EXPECT_EQ(m.Frame1->title(), QString::fromUtf8(c.caption)) << c.item;
        EXPECT_TRUE(m.Frame1->isVisibleTo(&m)) << c.item;
        // With the frame visible, leaving the box now calls the second callback with the letter of
        // the current entry, which gives "D", "B", "C" in the order of the clicks.
        m.Txtnum_LostFocus();
    }
    EXPECT_EQ(entered, (QStringList{"D", "B", "C"}));
    m.click("mnu4_out_dev_raz");
    m.click("mnu4_out_fac_raz");
    // The purges use letters of their own, "S" and "R", distinct from those of the numbers, and
    // run straight from the click.
    EXPECT_EQ(purged, (QStringList{"S", "R"}));
    // With the callbacks installed, the entries no longer answer that the function is not yet
    // available, as mnu4_out_fac_num does in the table of entries above.
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
}
