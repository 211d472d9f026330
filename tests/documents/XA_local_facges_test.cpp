// The local document manager driven by its controls: it works on the
// workstation's local files only, leaves the marker header out of its list
// while numbering after it, hands its documents to printing with the local
// folder, deletes them there, and may be open beside the standard manager.
#include "documents/XA_local_facges.h"
#include "data/localfolder.h"
#include "documents/core/doc_header.h"
#include "documents/core/doc_list.h"
#include "documents/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/requests.h"

using namespace documents;

namespace {

class LocalDocumentManager : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        shell::registerForms();
        documents::registerForms();
        testing_support::standInPrintForm("MQ_facedt");
        vb::setToday(QDate(2026, 5, 4));
        server_ = db::Database::open(dataDir() + "vente.mdb");
        local_ = data::openLocalFile("vente.mdb");
        localZen_ = data::openLocalFile("zendaro.mdb");
        // This name is written to the local master file alone, so a test that reads "LOCAL DUPONT"
        // shows that the customer came from there. "insert or replace" lets the row take the place
        // of a seeded customer with the same code.
        localZen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_vil, clt_ad1, clt_cp, clt_rglt, "
                           "clt_rep, clt_exp) values ('000001', 'LOCAL DUPONT', 'PARIS', '1 RUE', '75001', '02', "
                           "'00', 'N')");
        gl_typ_doc = "DEV";   // whatever another screen left
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        ui::forms::unregisterFactory("MQ_facedt");
        AppFixture::TearDown();
    }
    // An empty lg is stored as NULL, not as an empty string, which is how a test makes a header
    // without fac_lg. The customer name is built from the code ("CLIENT 000001"), so it differs
    // from the name in the master file and shows whether a row was rewritten.
    static void header(db::Database& d, const QString& no, const QString& lg, const QString& cde) {
        d.execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_ht, fac_ttc, fac_datf, fac_fdat) "
                  "values (?, ?, ?, ?, 10, 12, '20260501', '01/05/2026')",
                  {no, lg.isEmpty() ? QVariant() : QVariant(lg), cde, "CLIENT " + cde});
    }
    // The check is an EXPECT because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns a reference.
    XA_local_facges& open() {
        auto* f = static_cast<XA_local_facges*>(ui::forms::load("XA_local_facges"));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Reads the rows from top to bottom, so comparing with a list checks the order and the number
    // of rows as well as their content.
    static QStringList column(const ui::DataGrid* g, int col) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << g->cell(r, col);
        return out;
    }
    // The condition is pasted into the SQL as it stands; the default "1" is true for every row and
    // counts the whole header table of the local vente.mdb.
    int localHeaders(const QString& where = "1") {
        return local_->scalar("select count(*) from strfacent where " + where).toInt();
    }
    db::DatabasePtr server_, local_, localZen_;
};

} // namespace

TEST_F(LocalDocumentManager, ListsTheLocalDocumentsWithoutTheMarker) {
    header(*local_, "000040", "DEB", "000001");
    header(*local_, "000041", "ENT", "000001");
    header(*local_, "000042", "", "000001");   // a header without fac_lg is listed
    header(*server_, "000099", "ENT", "000001");
    XA_local_facges& f = open();
    EXPECT_EQ(f.objectName(), "XA_local_facges");
    EXPECT_EQ(f.windowTitle(), "Zarezoz des documents");
    // SetUp left "DEV" in this global, so "FAC" can only come from the opening of the manager.
    EXPECT_EQ(gl_typ_doc, "FAC");
    EXPECT_EQ(f.chemin_local, "c:\\zendaro_zarezoz\\local\\");
    EXPECT_EQ(f.Combo10->ListCount(), 7);
    EXPECT_EQ(f.Combo10->Text(), "Les Bons de livraison - Local");
    EXPECT_EQ(f.gridCaption(f.DBGrid3), "Les Bons de livraison en local");
    EXPECT_EQ(f.DBGrid3->palette().color(QPalette::Base), QColor(255, 128, 128));
    // The highest number comes first. 000040 is dropped as the marker and 000099 exists only in
    // the data folder. 000042 has a NULL fac_lg: a bare comparison with 'DEB' would give NULL in
    // SQL and lose that row.
    EXPECT_EQ(column(f.DBGrid3, 0), (QStringList{"000042", "000041"}));
    EXPECT_EQ(f.Combo1->List(1), "000001 # LOCAL DUPONT # PARIS");   // the local customers
    EXPECT_TRUE(messages().empty());
}

// The kind box lists the local documents of every kind: each entry sets its
// kind and lists that kind's local file, never the data folder's; the
// manager's own entry leaves the kind as it is.
TEST_F(LocalDocumentManager, TheKindBoxListsEachKindsLocalDocuments) {
    // The same leading digit does not mean the same thing in each edition. "0" gives CDE from
    // commande.mdb in XA but BLV from bonliv.mdb in QM, and "2" reads bons.mdb in XA and GV but
    // veldrin.mdb in QM. The caption is therefore checked apart from the kind.
    const struct {
        const char* edition;
        const char* entry;
        const char* kind;
        const char* file;
        const char* caption;
    } cases[] = {
        {"XA", "0 - Les Commandes", "CDE", "commande.mdb", "Les Commandes"},
        {"XA", "1 - Les Proformas ou Devis", "DEV", "devis.mdb", "Les Proformas ou Devis"},
        {"XA", "2 - Les Bons de consignation", "CSG", "bons.mdb", "Les Bons de consignation"},
        {"XA", "3 - Les Bons de Livraison", "BLV", "bonliv.mdb", "Les Bons de Livraison"},
        {"XA", "4 - Les Factures", "FAC", "vente.mdb", "Les Factures"},
        {"XA", "5 - Les Factures archivées", "FAH", "historic.mdb", "Les Factures archivées"},
        {"XA", "Les Bons de livraison - Local", "FAC", "vente.mdb", "Les Bons de livraison en local"},
        {"XA", "3", "BLV", "bonliv.mdb", "Les Bons de Livraison"},   // typed
        {"QM", "0 - Les Commandes", "BLV", "bonliv.mdb", "Les Commandes"},
        {"QM", "2 - Les Bons VELDRIN", "CSG", "veldrin.mdb", "Les Bons VELDRIN"},
        {"GV", "2 - Les Bons Statistiques", "CSG", "bons.mdb", "Les Bons Statistiques"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.entry);
        setEdition(c.edition);
        const db::DatabasePtr local = data::openLocalFile(c.file);
        // Several cases use the same file, so the local headers are emptied first. One row on each
        // side is then enough: a list of exactly 000007 excludes both leftovers and the data
        // folder's 000099.
        local->execute("delete from strfacent");
        header(*local, "000007", "ENT", "000001");
        header(*db::Database::open(dataDir() + c.file), "000099", "ENT", "000001");
        XA_local_facges& f = open();
        ASSERT_EQ(f.Combo10->ListCount(), 7);
        f.Combo10->setText(QString::fromUtf8(c.entry));
        f.Combo10_Click();
        EXPECT_EQ(gl_typ_doc, c.kind);
        EXPECT_EQ(f.gridCaption(f.DBGrid3), QString::fromUtf8(c.caption));
        EXPECT_EQ(column(f.DBGrid3, 0), QStringList{"000007"});
        EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
        // The form is unloaded before the next round changes the edition, so that each case opens
        // the manager under its own edition.
        ui::forms::unloadAll();
        processEvents();
        db::Database::open(dataDir() + c.file)->execute("delete from strfacent");
    }
    // The manager's own entry leaves the kind chosen as it is.
    {
        setEdition("XA");
        XA_local_facges& f = open();
        // The table's case for the manager's own entry ends on FAC, which is also the kind set at
        // opening, so it cannot tell "left alone" from "set to FAC". Choosing the quotes first
        // makes the difference visible: DEV must survive.
        f.Combo10->setText("1 - Les Proformas ou Devis");
        f.Combo10_Click();
        f.Combo10->setText("Les Bons de livraison - Local");
        f.Combo10_Click();
        EXPECT_EQ(gl_typ_doc, "DEV");
        EXPECT_EQ(f.gridCaption(f.DBGrid3), "Les Proformas ou Devis");
        ui::forms::unloadAll();
        processEvents();
    }
    // The multi-depot edition's local copy holds its delivery notes only.
    setEdition("VK");
    gl_uti = "49";   // the list shows the depot's own numbers
    data::openLocalFile("bonliv.mdb")->execute("delete from strfacent");
    header(*data::openLocalFile("bonliv.mdb"), "000008", "ENT", "000001");
    header(*data::openLocalFile("devis.mdb"), "000009", "ENT", "000001");
    XA_local_facges& f = open();
    EXPECT_EQ(f.Combo10->ListCount(), 1);
    // In XA, entry 1 stands for the quotes. Here the box has a single entry, so a typed "1" must
    // leave the kind at BLV and list 000008 from bonliv.mdb, not 000009 from devis.mdb.
    f.Combo10->setText("1");
    f.Combo10_LostFocus();
    EXPECT_EQ(gl_typ_doc, "BLV");
    EXPECT_EQ(column(f.DBGrid3, 0), QStringList{"000008"});
}

TEST_F(LocalDocumentManager, TheMarkerIsLeftOutOfEverySelection) {
    const FacgesProfile& p = localDocumentsProfile("XA");
    // A default search leaves only the marker's condition. In the second case the customer is
    // bound as typed, "12,50" is bound as the number 12.5, and the two "0" fields add nothing. In
    // the third, neither customer "999999" nor "12'", which is no number, adds a condition; only
    // the depot's does. Conditions and parameters have to stay in the same order, since the
    // placeholders are positional.
    struct Case {
        ListSearch search;
        const char* selection;
        QVariantList params;
    } cases[] = {
        {ListSearch{}, "Select * from strfacent where coalesce(fac_lg, '') <> 'DEB' ", {}},
        {ListSearch{"O'B", "0", "12,50", "0", AllDepots},
         "Select * from strfacent where fac_cde = ? and fac_ht >= ? and coalesce(fac_lg, '') <> 'DEB' ",
         {"O'B", 12.5}},
        {ListSearch{"999999", "12'", "0", "0", Depot72},
         "Select * from strfacent where coalesce(fac_lg, '') <> 'DEB' and fac_no > '720000'", {}},
    };
    for (const Case& c : cases) {
        const ListQuery q = buildListQuery(p, c.search);
        EXPECT_EQ(q.selection.toStdString(), c.selection);
        EXPECT_EQ(q.params, c.params) << c.selection;
    }
    EXPECT_EQ(buildListQuery(p, ListSearch{}).order, " order by fac_no DESC");
    // The marker's condition belongs to the local profile; the standard manager's selection must
    // stay without it.
    EXPECT_FALSE(buildListQuery(facgesProfile("XA"), ListSearch{}).selection.contains("DEB"));
}

TEST_F(LocalDocumentManager, PrintFormPerEdition) {
    // Most rows depend on the edition alone, and an empty form name is an expected answer for UE,
    // DQ and QR. VK also looks at the depot, the kind and the customer: at depot 72 a delivery
    // note prints on VK_facedt45 for 450001 but on VK_facedt72 for 000001. GV chooses by ostr, "N"
    // or "O".
    struct Case {
        const char* edition;
        const char* uti;
        Kind kind;
        const char* customer;
        const char* ostr;
        const char* form;
    } cases[] = {
        {"XA", "", Kind::FAC, "000001", "", "MQ_facedt"},  {"OZ", "", Kind::FAC, "", "", "ZH_facedt"},
        {"YW", "", Kind::FAC, "", "", "ZH_facedt"},        {"IR", "", Kind::FAC, "", "", "IR_facedt"},
        {"UB", "", Kind::FAC, "", "", "YV_facedt"},        {"KS", "", Kind::FAC, "", "", "zfacedtks"},
        {"XK", "", Kind::FAC, "", "", "XK_facedt"},        {"UE", "", Kind::FAC, "", "", ""},
        {"DQ", "", Kind::FAC, "", "", ""},                 {"QR", "", Kind::FAC, "", "", ""},
        {"VK", "72", Kind::BLV, "450001", "", "VK_facedt45"}, {"VK", "72", Kind::BLV, "000001", "", "VK_facedt72"},
        {"VK", "49", Kind::BLV, "000001", "", "VK_facedt49"}, {"VK", "72", Kind::FAC, "000001", "", "VK_facedt49b"},
        {"GV", "", Kind::FAC, "", "N", "GV_local_facedt_une"}, {"GV", "", Kind::FAC, "", "O", "GV_facedt"},
    };
    for (const Case& c : cases) {
        const QString e = QString::fromLatin1(c.edition);
        EXPECT_EQ(printFormFor(localDocumentsProfile(e), Context{e, QString::fromLatin1(c.uti), QString()}, c.kind,
                               QString::fromLatin1(c.ostr), QString::fromLatin1(c.customer)),
                  QString::fromLatin1(c.form))
            << c.edition << c.uti << c.customer;
    }
    // fixedKind is optional. The line and deletion tests fall back on Kind::Other where it is
    // empty, so these two values decide which kind they book under.
    EXPECT_EQ(localDocumentsProfile("VK").fixedKind, documents::Kind::BLV);
    EXPECT_EQ(localDocumentsProfile("GV").fixedKind, documents::Kind::FAC);
}

TEST_F(LocalDocumentManager, ANewDocumentIsNumberedAfterTheMarkerAndWrittenLocally) {
    // The marker holds the highest local number, so the next document must be 500041. Numbering
    // that skipped the marker, or read the data folder's 000041, would give another result.
    header(*local_, "500040", "DEB", "000001");
    header(*server_, "000041", "ENT", "000001");   // the server's numbers are not the local ones
    XA_local_facges& f = open();
    f.StartNewDocument();
    // The code is typed short on purpose: leaving the field has to find customer 000001 from "1".
    f.Txtcde->setText("1");
    f.Txtcde_LostFocus();
    EXPECT_EQ(f.Txtnom->Text(), "LOCAL DUPONT");
    f.txtimm->setText("AB'12");   // an apostrophe reaches the file as typed
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_EQ(f.Txtno->Text(), "500041");
    EXPECT_EQ(localHeaders("fac_no = '500041' and fac_lg = 'ENT'"), 1);
    // A new document is two rows: its header 'ENT' and a line '000' in strfaclig. The deletion
    // test relies on the same pair.
    EXPECT_EQ(local_->scalar("select count(*) from strfaclig where fac_no = '500041' and fac_lg = '000'").toInt(), 1);
    EXPECT_EQ(server_->scalar("select count(*) from strfacent").toInt(), 1);
    // The count alone would miss an overwritten row; the name given by header() shows that the
    // data folder's document was not rewritten.
    EXPECT_EQ(server_->scalar("select fac_nom from strfacent").toString(), "CLIENT 000001");
    // The footer's save hands the document to printing with the local folder.
    f.Option100[2]->setValue(true);
    processEvents();
    bool cancel = false;
    // With a document open on its footer, the unload handler does the final save: it hands over
    // the print request, hides the entry frame and goes back to the list. The list then shows
    // 500041 without the marker.
    f.Form_Unload(cancel);
    processEvents();
    const std::optional<shell::PrintRequest> r = testing_support::handedPrintRequest();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->current, "500041");
    EXPECT_EQ(r->folder, data::kLocalFolder);
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_EQ(column(f.DBGrid3, 0), QStringList{"500041"});
}

// The due date of the footer may be typed over; one that is no date is
// refused on the final save, the document staying open as typed, where it
// was stored before as no due date at all.
TEST_F(LocalDocumentManager, AFooterDueDateThatIsNoDateIsRefused) {
    struct Case {
        const char* typed;
        bool refused;
    };
    // A day that does not exist and a half-filled mask are both refused. The untouched mask
    // "__/__/____" counts as no date typed and lets the save go through.
    const Case cases[] = {{"31/02/2027", true}, {"12/0_/____", true}, {"28/02/2027", false}, {"__/__/____", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        XA_local_facges& f = open();
        f.StartNewDocument();
        f.Txtcde->setText("1");
        f.Txtcde_LostFocus();
        f.txtimm->setText("AB12");
        f.Option100[1]->setValue(true);
        processEvents();
        // Documents of earlier rounds stay in the file, so each round reads back the number its
        // own document received.
        const QString no = f.Txtno->Text();
        // Read once the header is stored but before the final save, so that a refusal can be
        // checked against what the row held: the refused text must not reach it, even in part.
        const QVariant before = local_->scalar("select fac_edat from strfacent where fac_no = ? and fac_lg = 'ENT'", {no});
        f.Option100[2]->setValue(true);
        processEvents();
        f.Mskedat->setText(c.typed);
        testing_support::handedPrintRequest().reset();   // forget an earlier case's
        clearMessages();
        bool cancel = false;
        f.Form_Unload(cancel);
        processEvents();
        const QVariant stored = local_->scalar("select fac_edat from strfacent where fac_no = ? and fac_lg = 'ENT'", {no});
        if (c.refused) {
            EXPECT_EQ(lastMessage(), QStringLiteral("L'échéance « %1 » n'est pas une date : saisissez-la sous la forme "
                                                    "jj/mm/aaaa.")
                                         .arg(c.typed));
            EXPECT_FALSE(f.Frame100->isHidden());
            EXPECT_EQ(f.Mskedat->Text(), c.typed);
            EXPECT_EQ(stored, before);
            EXPECT_FALSE(testing_support::handedPrintRequest());
        } else {
            EXPECT_TRUE(f.Frame100->isHidden());
            EXPECT_TRUE(testing_support::handedPrintRequest());
            // For the empty mask only the passage of the save is checked, not what fac_edat then
            // holds.
            if (QString(c.typed) != "__/__/____") { EXPECT_EQ(stored.toString(), c.typed); }
        }
        ui::forms::unloadAll();
        processEvents();
    }
}

TEST_F(LocalDocumentManager, PrintsAndDeletesTheLocalDocument) {
    header(*local_, "000007", "ENT", "000001");
    local_->execute("insert into strfaclig (fac_no, fac_lg) values ('000007', '000')");
    local_->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_qtel) values ('000007', '001', "
                    "'VIS', '001', 2)");
    header(*server_, "000007", "ENT", "000001");   // a same-numbered server document stays
    server_->execute("insert into strfaclig (fac_no, fac_lg) values ('000007', '000')");
    XA_local_facges& f = open();
    f.DBGrid3->setRow(0);
    f.DBGrid3_Click();
    // Four globals are checked in one string: the document, the first and last number of the range
    // to print, and the source kind. A click on one row gives a range of that single document,
    // 000007 to 000007.
    EXPECT_EQ(gl_num_doc + gl_num_deb + gl_num_fin + gl_src_edt, "000007000007000007FAC");
    gl_clt_sel = "000099";   // left by a statement run: it filters nothing here
    f.cmdedit_Click();
    processEvents();
    const std::optional<shell::PrintRequest> r = testing_support::handedPrintRequest();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->folder, data::kLocalFolder);
    EXPECT_EQ(r->customer, "");
    EXPECT_EQ(r->mode, "RED");
    EXPECT_EQ(gl_mode_edt + gl_opt_edt, "REDN");
    EXPECT_TRUE(ui::forms::isLoaded("XA_local_facges"));   // the manager stays open
    f.DBGrid3->setRow(0);
    // The reply is queued before the handler runs, because the confirmation is asked inside the
    // call.
    answer({ui::vbYes});
    f.cmdsupprime_Click();
    processEvents();
    // An invoice keeps its header and line "000" and stays listed.
    EXPECT_EQ(localHeaders(), 1);
    // Of the two lines seeded, '001' goes and '000' remains.
    EXPECT_EQ(local_->scalar("select count(*) from strfaclig").toInt(), 1);
    EXPECT_EQ(f.DBGrid3->rowCount(), 1);
    EXPECT_EQ(server_->scalar("select count(*) from strfacent").toInt(), 1);
    EXPECT_EQ(server_->scalar("select count(*) from strfaclig").toInt(), 1);
}

TEST_F(LocalDocumentManager, OpensBesideTheStandardManagerEachOnItsOwnFiles) {
    header(*local_, "000001", "ENT", "000001");
    header(*server_, "000002", "ENT", "000001");
    // SetUp left "DEV", and the standard manager opens on the kind it finds in this global; its
    // list of invoices depends on this line.
    gl_typ_doc = "FAC";
    auto* standard = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
    ASSERT_NE(standard, nullptr);
    XA_local_facges& local = open();
    // Both lists are refreshed once both windows are open, so that a file or kind shared between
    // them would show up as the other one's number.
    standard->RefreshDocumentList();
    local.RefreshDocumentList();
    EXPECT_EQ(column(standard->DBGrid3, 0), QStringList{"000002"});
    EXPECT_EQ(column(local.DBGrid3, 0), QStringList{"000001"});
    EXPECT_EQ(standard->Combo10->Text(), "4 - Les Factures");
    EXPECT_EQ(local.Combo10->Text(), "Les Bons de livraison - Local");
}

TEST_F(LocalDocumentManager, EachManagerGoesOnWithItsOwnEntry) {
    gl_typ_doc = "DEV";
    auto* standard = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
    ASSERT_NE(standard, nullptr);
    standard->StartNewDocument();
    ASSERT_TRUE(standard->adding());
    EXPECT_EQ(gl_ajout, vbTrue);   // written for the screens that read it
    // Sends the activation event straight to the window, so the test does not depend on the window
    // system giving it the focus.
    const auto activate = [this](QWidget* w, bool on) {
        QEvent e(on ? QEvent::WindowActivate : QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(w, &e);
        processEvents();
    };
    activate(standard, false);
    XA_local_facges& local = open();   // its list writes "nothing being entered"
    activate(&local, true);
    EXPECT_FALSE(local.adding());
    EXPECT_EQ(gl_ajout, vbFalse);
    activate(&local, false);
    activate(standard, true);   // back on the quote being made: nothing swapped
    EXPECT_EQ(gl_ajout, vbFalse);
    EXPECT_TRUE(standard->adding());
    // Each click works on its own window's entry: the local list closes at
    // once, the standard manager gives up its creation.
    bool cancel = false;
    // With nothing being entered, cancel stays false and the window may close. The same variable
    // then goes to the standard manager still false, so the true found afterwards is that
    // manager's own: it drops the new document and keeps its window.
    local.Form_Unload(cancel);
    EXPECT_FALSE(cancel);
    standard->Form_Unload(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(lastMessage(), "Création non effectuée");
    EXPECT_TRUE(standard->Frame100->isHidden());
}

TEST_F(LocalDocumentManager, TheMenuItemOpensIt) {
    XA_menu& menu = ui::forms::load<XA_menu>();
    processEvents();
    // The item is found by its object name, so renaming it in the menu stops the test at the next
    // check.
    QAction* item = menu.findChild<QAction*>("mnu2_vte_fac_local");
    ASSERT_NE(item, nullptr);
    item->trigger();
    processEvents();
    ASSERT_TRUE(ui::forms::isLoaded("XA_local_facges"));
    EXPECT_EQ(ui::forms::find("XA_local_facges")->windowTitle(), "Zarezoz des documents");
}

TEST(LocalDueDates, ExamplesOfTheFooter) {
    // The first row adds one month to 31/01/2024 and stops at the last day of February, the 29th.
    // In the second, two months and an end of month give 31/01/2024, but 30/01/2024 for GV, which
    // is what 30/11/2023 plus two months gives. In the last, day 10 after the 5th falls in the
    // same month, while GV takes the 10th of the next one.
    struct Case {
        const char* date;
        int a, b, c;
        const char* standard;
        const char* gv;
    } cases[] = {
        {"31/01/2024", 0, 1, 0, "29/02/2024", "29/02/2024"},
        {"15/11/2023", 1, 2, 0, "31/01/2024", "30/01/2024"},
        {"15/01/2024", 1, 1, 10, "10/03/2024", "10/03/2024"},
        {"05/03/2024", 0, 0, 10, "10/03/2024", "10/04/2024"},
    };
    for (const Case& c : cases) {
        const TermRule t{c.a, c.b, c.c};
        EXPECT_EQ(dueDate(false, "02", c.date, t), c.standard) << c.date;
        EXPECT_EQ(dueDate(true, "02", c.date, t), c.gv) << "GV " << c.date;
    }
    EXPECT_EQ(dueDate(false, "ZZ", "05/03/2024", std::nullopt), "05/03/2024");   // a code without a term
}
