// Clicking around every screen as a counter clerk might: every visible and
// enabled button, option, check box, list row, grid row, grid heading and
// label of every screen, with text typed into its boxes, from several states
// (a record on the card, a list box chosen, the rows emptied by another
// workstation), and every entry of the main menu a user can reach, with one
// company or several. Message boxes get a rotating script of answers.
// Nothing may crash (the tests run under the address and undefined behaviour
// sanitizers) and no exception may leave a screen's handler (the program
// would stop). ZENDARO_ROBUST_TRACE=1 prints each action and message, to find
// the action of a crash, and the time each screen took.
//
// Editions. Each screen is walked in its representative editions: one for
// each behaviour its code has. They are derived from the screen's code: every
// edition code its files name (the files of the screen's class, XA_art*.cpp
// for XA_artges, and the files of its folder they include, transitively: the
// domain rules it calls) behaves in its own way, and every edition they do
// not name behaves as the standard one, so one unnamed edition stands for all
// of them. A screen opened on several document kinds (several lines of the
// same screen and mode) may share its editions out among its kinds: each
// edition is then walked in at least one kind, and every kind in several
// editions. The settings of the edition model (shell/edition.h) a screen's
// files read tell editions apart the same way: editions whose settings there
// differ behave apart, and one of each is walked.
// EditionsOfTheWalk.EveryBehaviourOfEachScreenIsWalked makes the same
// derivation from the sources and fails when a screen's lines miss one.
// `./test --full` (ZENDARO_FULL_WALK=1) walks every screen in every edition.
//
// Bounds. Each walk of a screen in an edition stops after kMaxActions actions
// (it says so on the output), whatever the time they take, so that a walk
// covers the same on every machine; the screen list holds the screens, so the
// time grows with the program, not with its square.
#include "data/catalogue.h"
#include "data/numberboxes.h"
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/factories.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "program/program.h"
#include "platform/os/os.h"
#include "shell/XA_menu.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/modulread.h"
#include "support/fixture.h"
#include "program/editions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using program_tests::kEditions;

// Screens of the program, with the globals the main menu sets before opening
// them and their representative editions (see the top of this file). Adding
// a screen is one line. A line without editions is walked in every edition.
struct ScreenCase {
    const char* name;
    const char* mode;                     // gl_mode
    std::vector<const char*> editions = {};
    const char* typ = "FAC";              // gl_typ_doc
};
const ScreenCase kScreens[] = {
    {"zcsecret", "", {"XA", "VK", "QM"}},
    {"XA_menu", "", {"XA", "GV", "VK", "QM", "IR", "OZ", "OJ", "WU", "AT", "TL", "YB", "EH", "QR"}},
    {"zcmodcs1", "", {"XA", "VK", "QM"}},
    {"zcmodcs2", "", {"XA", "VK", "QM"}},
    {"XA_parges", "", {"XA", "GV", "VK", "QM", "OZ", "OJ", "TL", "IR"}},
    {"XA_cltges", "", {"XA", "GV", "VK", "QM", "IR", "OZ", "OJ"}},
    {"XA_proges", "", {"XA", "VK"}},
    {"XA_proedt", "", {"XA"}},
    {"XA_suivi", "", {"XA"}},
    {"XA_vehges", "", {"OZ", "XA"}},
    {"QM_presges", "", {"QM"}},
    {"QM_presedt", "", {"QM"}},
    {"QM_fabfic", "", {"QM", "XA"}},
    {"QM_fabmini", "", {"QM"}},
    {"QM_stkfab", "", {"QM"}},
    {"QM_stkges", "", {"QM", "XA"}},
    {"XA_vehhis", "", {"OZ", "OJ", "XA"}},
    {"XA_vehsuivi", "", {"OZ", "OJ", "XA"}},
    {"GV_tarif", "", {"GV"}},
    {"XA_artges", "", {"XA", "GV", "QM", "WU", "QR", "DQ", "UE", "JQ", "VK"}},
    {"XA_artges", "I", {"XA", "GV", "QM", "WU", "QR", "DQ", "UE", "JQ", "VK"}},
    {"XA_artges", "R", {"XA", "GV", "QM", "WU", "QR", "DQ", "UE", "JQ", "VK"}},
    // The multi-depot article file: its prints at once ("I", "R") are the
    // base screen's, walked above in VK.
    {"VK_artges", "", {"VK", "XA", "GV", "QM", "QR", "JQ"}},
    // The beverage article file: its prints at once ("I", "R") are the base
    // screen's, walked above.
    {"GV_artges", "", {"GV", "XA", "QM", "QR", "JQ", "VK"}},
    // The article file as of 2012: the same class on its own table.
    {"GV_artges2012", "", {"GV", "XA", "QM", "QR", "JQ", "VK"}},
    {"XA_fouges", "", {"XA", "GV", "IR", "TL"}},
    {"VK_conges", "", {"XA", "GV"}},
    // "BL": the stock-movement screen opened for supplier delivery notes (gl_stk_bl "O").
    {"XA_stkges", "", {"XA", "GV", "VK", "QM", "JQ", "IR"}},
    {"XA_stkges", "BL", {"XA", "GV", "VK", "QM", "JQ", "IR"}},
    {"XA_stkedt", "", {"XA", "GV", "VK", "QM", "IR"}},
    {"FRS_visubl", "", {"XA", "GV", "VK", "QM", "IR"}},
    {"XA_stkstat", "", {"XA", "GV", "VK", "QM", "IR"}},
    {"XA_stkcal", "C", {"XA", "GV", "VK", "QM", "IR"}},
    {"VK_stkcal", "C", {"VK", "XA", "GV", "QM", "IR"}},
    {"VK_stkcal", "I", {"VK", "XA", "GV", "QM", "IR"}},
    {"VK_stkincedt", "", {"VK", "XA", "GV", "QM", "IR"}},
    {"XA_stkcal", "I", {"XA", "GV", "VK", "QM", "IR"}},
    {"XA_outils", "", {"XA", "GV", "VK", "OZ"}},
    {"IR_extract", "FERLIN", {"IR"}},
    {"IR_extract", "TESSAC", {"IR"}},
    {"IR_extract", "COMM", {"IR"}},
    {"IR_extract", "EXPORT", {"IR"}},
    {"IR_extract", "OLMER", {"IR"}},
    {"XA_local_fic", "FIC", {"XA", "QM", "VK", "GV", "OZ", "OJ"}},
    {"XA_local_fic", "FAC", {"XA", "QM", "VK", "GV", "OZ", "OJ"}},
    // The maintenance utilities, one walk per frame of the letter table.
    {"zoutmaj", "P", {"GV"}},
    {"zoutmaj", "D", {"XA"}},
    {"zoutmaj", "I", {"XA"}},
    {"zoutmaj", "X", {"XA"}},
    {"zoutmaj", "R", {"XA"}},
    {"zoutmaj", "A", {"GV", "VK"}},
    {"zoutmaj", "L", {"XA"}},
    {"zoutmaj", "F", {"XA"}},
    {"zoutmaj", "G", {"XA"}},
    {"zoutmaj", "B", {"GV"}},
    {"zoutmaj", "C", {"XA"}},
    {"zoutmaj", "H", {"XA"}},
    {"zoutmaj", "E", {"GV"}},
    {"zoutmaj", "J", {"XA"}},
    {"zoutmaj", "K", {"XA"}},
    {"zoutmaj", "Z", {"VK"}},
    {"zoutmaj", "M", {"XA"}},
    {"zoutmaj", "N", {"XA"}},
    {"zoutmaj", "O", {"XA"}},
    {"zoutmaj", "Q", {"QM"}},
    {"zoutmaj", "S", {"QM"}},
    {"zoutmaj", "T", {"QM"}},
    {"zoutmaj", "U", {"QM"}},
    {"zoutmaj", "V", {"QM"}},
    {"zoutmaj", "W", {"QM"}},
    {"zoutmaj", "1", {"XA"}},
    {"zoutmaj", "Y", {"XA"}},
    {"XA_recttc", "", {"XA", "GV"}},
    {"GV_inventaire", "", {"XA", "GV", "VK", "QM", "IR"}},
    {"XA_trtlcr", "", {"XA"}},
    {"XA_lcrned", "", {"XA", "VK", "QM"}},
    {"XA_lcrncpt", "", {"XA", "VK", "QM"}},
    {"XA_trtedt", "", {"XA", "VK", "QM"}},
    {"VK_lcrdsk", "", {"XA", "VK", "QM"}},
    {"GV_lcrdsk", "", {"XA", "VK", "QM"}},
    {"VK_lcredk", "", {"XA", "VK", "QM"}},
    {"GV_lcredk", "", {"XA", "VK", "QM"}},
    {"VK_lcrmaj", "", {"XA", "VK", "QM"}},
    {"GV_lcrmaj", "", {"XA", "VK", "QM"}},
    {"GV_lcrann", "", {"XA", "VK"}},
    {"XA_trsfac", "", {"XA", "VK", "IR", "QM"}},
    {"GV_trsfac", "", {"GV", "VK", "XA", "QM"}},
    {"GV_trsfac0", "", {"GV", "VK", "XA", "QM"}},
    {"VK_trscpt", "", {"VK", "XA", "QM"}},
    // The document manager: its code names every edition but AT. Invoices
    // are walked in every edition; the other kinds share the editions out,
    // with the standard, GV and VK ones in each (see the top of this file).
    {"XA_facges", "", {}, "FAC"},
    {"XA_facges", "", {"XA", "GV", "VK", "QM", "OJ", "AT", "UE"}, "DEV"},
    {"XA_facges", "", {"XA", "GV", "VK", "IR", "WU", "DQ", "YB"}, "BLV"},
    {"XA_facges", "", {"XA", "GV", "VK", "IR", "OZ", "QR", "TL", "EH", "JQ"}, "CDE"},
    {"XA_blges", "", {"XA", "VK", "GV", "IR", "TL"}, "BLV"},
    // The local document manager, on its local delivery notes.
    {"XA_local_facges", "", {"XA", "GV", "VK", "IR", "QM", "UE"}, "FAC"},
    // The supplier document manager, on its two kinds.
    {"IR_gesfoucde", "", {"IR"}, "APO"},
    {"IR_gesfoucde", "", {"IR"}, "CDF"},
    // The conversion screens: their rules name every edition but AT.
    {"XA_trscde", "", {}, "DEV"},
    {"XA_trsblv", "", {}, "BLV"},
    {"XA_trsdev", "", {}, "DEV"},
    {"IR_trscde", "", {"IR", "VK", "XA"}, "CDE"},
    {"IR_trsblv", "", {"IR", "VK", "XA"}, "BLV"},
    {"VK_trscde", "", {"IR", "VK", "XA"}, "CDE"},
    {"IR_trsarcde", "", {"IR", "VK", "XA"}, "DEV"},
    {"IR_trsao", "", {"IR", "VK", "XA"}, "APO"},
    {"IR_trsfrs", "", {"IR", "VK", "XA"}, "BLV"},
    // Re-print dialogs, document search, statements and recaps.
    {"XA_facedt", "", {"XA", "GV", "VK", "QM", "IR", "OZ", "WU", "QR", "DQ", "UE", "TL", "AT"}},
    {"XA_facedt", "", {"XA", "GV", "VK", "QM", "IR", "OZ", "WU", "QR", "DQ", "UE", "TL", "AT"}, "CDE"},
    {"XA_trsedt", "", {"XA", "QM"}},
    {"XA_trsges", "", {"VK", "XA"}},
    {"XA_facdiv", "", {"XA", "GV", "VK", "QM", "IR", "OZ", "WU", "QR", "DQ", "UE", "TL", "AT"}},
    {"XA_reledt", "", {"XA", "GV", "QM"}},
    {"XA_recapfac", "", {"XA", "VK", "QM"}},
    {"VK_recaptf", "", {"VK", "QM"}},
    {"GV_edtdiv", "", {"GV", "QM"}},
    {"GV_gratuite", "", {"GV", "XA"}},
    {"GV_d4", "", {"GV"}},
    {"GV_cdetyp", "", {"GV"}},
    {"GV_cdesaisie", "", {"GV"}},
    // The standard print form, on invoices and on quotes, and on the deposit
    // notes of the edition that keeps them in a file of their own.
    {"MQ_facedt", "", {"XA"}, "FAC"},
    {"MQ_facedt", "", {"XA"}, "DEV"},
    {"MQ_facedt", "", {"QM"}, "CSG"},
    // The print forms drawn from layout tables; they read no edition code,
    // so those whose edition the walk does not hold are walked in XA.
    {"QV_facedt", "", {"XA"}, "FAC"},
    {"QV_facedt", "", {"XA"}, "BLV"},
    {"YG_facedt", "", {"XA"}, "DEV"},
    {"NB_facedt", "", {"XA"}, "FAC"},
    {"DQ_facedt", "", {"DQ"}, "FAC"},
    {"UE_facedt", "", {"UE"}, "DEV"},
    {"QR_facedt", "", {"QR"}, "FAC"},
    {"XK_facedt", "", {"XA"}, "FAC"},
    {"WU_facedt", "", {"WU"}, "BLV"},
    {"YV_facedt", "", {"XA"}, "DEV"},
    {"TL_facedt", "", {"TL"}, "FAC"},
    {"ZH_facedt", "", {"OZ"}, "FAC"},
    {"zfacedtks", "", {"XA"}, "FAC"},
    {"VK_facedt49", "", {"VK"}, "CDE"},
    {"VK_facedt72", "", {"VK"}, "BLV"},
    {"VK_facedt45", "", {"VK"}, "FAC"},
    {"VK_facedt49b", "", {"VK"}, "FAC"},
    {"VK_facedt", "", {"VK"}, "DEV"},
    {"IR_facedt", "", {"IR"}, "BLV"},
    {"IR_facedt", "", {"IR"}, "CDF"},
    {"VK_trsedt", "", {"VK"}, "TRS"},
    {"GV_cdefrsedt", "", {"GV"}, "CDF"},
    {"XA_edtfou", "", {"IR"}, "CDE"},
    {"XA_edtfou", "", {"XA"}, "BON"},
    // The excise forms: deposit notes read as invoices in GV only.
    {"GV_facedt", "", {"GV", "XA"}, "FAC"},
    {"GV_facedt", "", {"GV"}, "CSG"},
    {"GV_facedt_une", "", {"GV", "XA"}, "FAC"},
    {"GV_local_facedt_une", "", {"GV", "XA"}, "FAC"},
    // Statistics: the menus, the sales statistics on a kind of each drawing, the headings.
    {"XA_menustat", "", {"XA", "GV", "VK", "QM", "IR", "YB", "EH", "OZ"}},
    {"XA_menustatfrs", "", {"XA", "GV", "VK", "QM", "IR", "YB", "EH", "OZ"}},
    {"XA_staedt", "1", {"XA", "GV", "VK", "QM", "IR", "YB", "EH", "OZ"}},
    {"XA_staedt", "17", {"XA", "GV", "VK", "QM", "IR", "YB", "EH", "OZ"}},
    {"IR_staedt", "1", {"XA", "GV", "VK", "QM", "IR", "YB", "EH", "OZ"}},
    {"XA_staedtfrs", "1", {"XA", "GV", "VK", "QM", "IR", "YB", "EH", "OZ"}},
    {"XA_staint", "", {"XA", "GV"}},
    {"VK_import", "", {"VK"}},
    {"GV_import", "", {"GV"}},
    {"IR_negoce", "", {"IR", "XA"}},
};

bool fullWalk() { return qEnvironmentVariableIntValue("ZENDARO_FULL_WALK") != 0; }

std::vector<const char*> editionsOf(const ScreenCase& sc) {
    if (fullWalk() || sc.editions.empty()) return {std::begin(kEditions), std::end(kEditions)};
    return sc.editions;
}

// One walk: a screen (with its mode) in one edition.
struct WalkCase {
    const ScreenCase* screen;
    const char* edition;
};
std::vector<WalkCase> walkCases() {
    std::vector<WalkCase> out;
    for (const ScreenCase& sc : kScreens)
        for (const char* e : editionsOf(sc)) out.push_back({&sc, e});
    return out;
}
std::string walkName(const ::testing::TestParamInfo<WalkCase>& info) {
    std::string n = std::string(info.param.screen->name) + (*info.param.screen->mode ? "_" : "") +
                    info.param.screen->mode +
                    (std::string(info.param.screen->typ) == "FAC" ? "" : std::string("_") + info.param.screen->typ) + "_" +
                    info.param.edition;
    return n;
}

// The main menu's own editions serve the walks through its entries.
std::vector<const char*> menuEditions() {
    for (const ScreenCase& sc : kScreens)
        if (std::string(sc.name) == "XA_menu") return editionsOf(sc);
    return {std::begin(kEditions), std::end(kEditions)};
}

// A control of a screen, found again by its kind, name and rank among the
// controls of that kind and name (screens may be unloaded and reloaded).
enum class Kind { Button, Option, Check, Combo, Grid, Enter, Date, Picture };
struct ControlRef {
    Kind kind;
    QString name;
    int rank;
};

const char* kindName(Kind k) {
    switch (k) {
    case Kind::Button: return "button";
    case Kind::Option: return "option";
    case Kind::Check: return "check";
    case Kind::Combo: return "combo";
    case Kind::Grid: return "grid";
    case Kind::Enter: return "enter in";
    case Kind::Date: return "date in";
    case Kind::Picture: return "label";
    }
    return "";
}

// The rank-th control of that name (in the order collect numbers them): the
// search by name compares names before it casts, which costs the walk a
// tenth less than casting every child of the screen at each action.
template <class T>
T* findControl(ui::Form* f, const QString& name, int rank) {
    if (name.isEmpty()) {   // an unnamed control: a null name would match every one
        int seen = 0;
        for (T* c : f->findChildren<T*>())
            if (c->objectName().isEmpty() && seen++ == rank) return c;
        return nullptr;
    }
    const QList<T*> named = f->findChildren<T*>(name);
    return rank >= 0 && rank < named.size() ? named[rank] : nullptr;
}

// The controls of one kind, in the screen's order, starting at a given place
// (so that a button that changes the screen's state is not always first).
template <class T>
void collect(ui::Form* f, Kind kind, int start, std::vector<ControlRef>& out) {
    QHash<QString, int> ranks;
    std::vector<ControlRef> all;
    for (T* c : f->findChildren<T*>()) all.push_back({kind, c->objectName(), ranks[c->objectName()]++});
    for (size_t i = 0; i < all.size(); ++i) out.push_back(all[(i + size_t(start)) % all.size()]);
}

bool usable(QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// An entry the user can reach: it and every menu above it can be chosen.
bool reachable(QAction* a, int depth = 0) {
    if (!a || !a->isEnabled() || !a->isVisible() || depth > 10) return false;
    for (QObject* o : a->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o))
            if (!reachable(menu->menuAction(), depth + 1)) return false;
    return true;
}

class RobustnessWalk : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        clock_.start();
        program::registerAllForms();
        // The walk presses controls; it paints each screen once (see
        // exercise), not after every action.
        ui::forms::setPaintedForTests(false);
        trace_ = qEnvironmentVariableIsSet("ZENDARO_ROBUST_TRACE");
        // Message boxes get a rotating script of answers.
        ui::setResponder([this](const ui::ShownMessage& m) { return nextAnswer(m); });
        os::setOpenHandler([](const QString&) { return true; });
        os::setStartHandler([](const QString&, const QStringList&) { return true; });
        shell::setFolderPicker([](QWidget*, const QString&) { return QString(); });
        shell::setFilePicker([](QWidget*, const QString&, const QString&) { return QString(); });
        shell::setOpenWithChooser([](const QString&, QWidget*) { return QString(); });
        vb::setToday(QDate(2026, 5, 4));
        vb::setNow(QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
    }
    void TearDown() override {
        if (trace_) {
            resetScreens();
            std::fprintf(stderr, "[robust] top-level widgets left: %d\n", int(QApplication::topLevelWidgets().size()));
            for (QWidget* w : QApplication::topLevelWidgets())
                std::fprintf(stderr, "[robust]   %s %s\n", w->metaObject()->className(), w->objectName().toLocal8Bit().constData());
        }
        shell::setFolderPicker({});
        shell::setFilePicker({});
        shell::setOpenWithChooser({});
        ui::forms::setPaintedForTests(true);
        AppFixture::TearDown();
    }

    int nextAnswer(const ui::ShownMessage& m) {
        static const int rotation[] = {ui::vbYes, ui::vbNo, ui::vbOK, ui::vbCancel};
        const int n = answers_++;
        if (trace_) std::fprintf(stderr, "[robust]   message: %s\n", m.prompt.toLocal8Bit().constData());
        const int a = rotation[n % 4];
        // Only the buttons the box offers can be pressed.
        switch (m.buttons()) {
        case ui::vbYesNo: return (a == ui::vbYes || a == ui::vbOK) ? int(ui::vbYes) : int(ui::vbNo);
        case ui::vbYesNoCancel: return a == ui::vbOK ? int(ui::vbYes) : a;
        case ui::vbOKCancel: return (a == ui::vbCancel || a == ui::vbNo) ? int(ui::vbCancel) : int(ui::vbOK);
        case ui::vbAbortRetryIgnore: return (n % 2) ? int(ui::vbIgnore) : int(ui::vbAbort);
        case ui::vbRetryCancel: return int(ui::vbCancel);
        default: return int(ui::vbOK);
        }
    }

    db::DatabasePtr filled(const QString& file) {
        db::DatabasePtr& d = fillConnections_[file];
        if (!d) d = db::Database::open(dataDir() + file);
        return d;
    }

    // A few rows the screens list and look up, written to their own tables.
    void fillData() {
        QElapsedTimer took;
        took.start();
        // Each file's rows in one write, through connections kept for the
        // whole walk (a commit per row and the schema read again at each
        // opening made this the walk's dearest step).
        auto zen = filled("zendaro.mdb");
        db::Transaction zenWrite(*zen);
        zen->execute("INSERT OR REPLACE INTO strclient (clt_cod, clt_nom, clt_vil, clt_cp, clt_d4) VALUES (?, ?, ?, ?, ?)",
                     {"000001", "DUPONT SARL", "PARIS", "75000", "M"});
        // (a customer of the free-goods scheme)
        zen->execute("INSERT OR REPLACE INTO strclient (clt_cod, clt_nom, clt_vil, clt_cp, clt_gra) VALUES (?, ?, ?, ?, ?)",
                     {"000002", "MARTIN", "LYON", "69000", "O"});
        // Rows as old files and imports leave them: only the key, odd dates,
        // codes of rows that do not exist, quotes in the texts.
        zen->execute("INSERT OR REPLACE INTO strclient (clt_cod, clt_nom, clt_rep, clt_tar, clt_cdf, clt_rglt) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {"000003", QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        zen->execute("INSERT OR REPLACE INTO strclient (clt_cod, clt_nom, clt_datcre, clt_cdf, clt_rep, clt_tar, clt_chemin) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {"000004", "L'ATELIER D'EN FACE", "2026", "999", "ZZ", "9", "DOCS"});
        // Customers whose codes are texts the walk types in the rounds that
        // type a real date: a new document's header is then saved and the
        // walk goes on to its lines ("-5,5" also below the GV bound).
        for (const char* code : {"VIS", "-5,5"})
            zen->execute("INSERT OR REPLACE INTO strclient (clt_cod, clt_nom, clt_vil, clt_rglt) VALUES (?, ?, ?, ?)",
                         {code, "VIS ET BOULONS", "LILLE", "01"});
        zen->execute("INSERT OR REPLACE INTO strarticle (ref_art, col_art, lib_art, fam_art, sfam_art, stk_ges) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {"VIDE", "", QVariant(), QVariant(), QVariant(), QVariant()});
        zen->execute("INSERT OR REPLACE INTO strarticle (ref_art, col_art, lib_art, fam_art, stk_ges, ref_stk, col_stk, "
                     "stk1_art, inv_art) VALUES (?,?,?,?,?,?,?,?,?)",
                     {"L'ECROU", "9", "ECROU 'SPECIAL'", "999", "O", "ABSENT", "000", -3.5, "2026"});
        zen->execute("INSERT OR REPLACE INTO strparafm (num_fam, nom_fam) VALUES (?, ?)", {"010", "Visserie"});
        zen->execute("INSERT OR REPLACE INTO strparasf (num_sfam, nom_sfam) VALUES (?, ?)", {"002", "Vis"});
        zen->execute("INSERT OR REPLACE INTO strparcfm (fam_clt, fam_lib) VALUES (?, ?)", {"001", "Bars"});
        zen->execute("DELETE FROM strparrem WHERE rem_art = ? AND rem_clt = ?", {"5", "1"});
        zen->execute("INSERT INTO strparrem (rem_art, rem_clt, rem_rem, rem_lib) VALUES (?, ?, ?, ?)", {"5", "1", 10, "Remise"});
        zen->execute("INSERT OR REPLACE INTO strfournis (fou_cod, fou_nom) VALUES (?, ?)", {"000001", "ACIERS DU NORD"});
        zen->execute("INSERT OR REPLACE INTO strfournis (fou_cod, fou_nom, fou_clt, fou_exp, fou_chemin) VALUES (?, ?, ?, ?, ?)",
                     {"A'B", "L'USINE, \"BIS\"", "999998", "X", "DOCS"});
        zen->execute("INSERT OR REPLACE INTO strconcess (con_cod, con_nom, con_typ, con_clt) VALUES (?, ?, ?, ?)",
                     {"C01", "GARAGE D'EN HAUT", "ZZ", "000001"});
        zen->execute("INSERT OR REPLACE INTO strconcess (con_cod) VALUES (?)", {"C02"});
        zen->execute("INSERT OR REPLACE INTO strarticle (ref_art, col_art, lib_art, stk_ges, ref_stk, col_stk, art_stk, stk1_art, "
                     "inv_art, ta1_eur, stat1_art, stat2_art) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                     {"VIS", "001", "VIS 6X20", "O", "VIS", "001", "O", 12.0, "20260101", 10.0, "1", "1"});
        zen->execute("INSERT OR REPLACE INTO strarticle (ref_art, col_art, lib_art, ta1_eur) VALUES (?,?,?,?)",
                     {"ECROU", "002", "ECROU 6", 0.5});
        zenWrite.commit();
        // Stock movements and waiting supplier-note lines, some with missing values.
        auto stk = filled("stocks.mdb");
        db::Transaction stkWrite(*stk);
        stk->execute("DELETE FROM strmvtstk");
        stk->execute("INSERT INTO strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, dat_stk, tri_stk, id_stk) "
                     "VALUES (?,?,?,?,?,?,?,?)", {"VIS", "001", "E", 2.0, 1.5, "01/01/2026", "20260101", 1});
        stk->execute("INSERT INTO strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, dat_stk, tri_stk) "
                     "VALUES (?,?,?,?,?,?,?)", {"L'ECROU", "9", "I", QVariant(), QVariant(), QVariant(), "2026"});
        stkWrite.commit();
        auto frsStock = filled("frs_stock.mdb");
        db::Transaction frsWrite(*frsStock);
        frsStock->execute("DELETE FROM strmvtstk");
        frsStock->execute("INSERT INTO strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, dat_stk, tri_stk, cle_stk, "
                          "frs_ref, fou_stk) VALUES (?,?,?,?,?,?,?,?,?,?)",
                          {"VIS", "000", "E", 2.0, 0.0, "01/05/2012", "20120501", "201205010001", "S'1", "000001"});
        frsStock->execute("INSERT INTO strmvtstk (eta_stk, qte_stk, tri_stk, cle_stk) VALUES (?,?,?,?)",
                          {"E", QVariant(), "20120502", "201205020001"});
        frsWrite.commit();
        // Documents of each kind: a transferred one, one with odd values.
        for (const char* file : {"vente.mdb", "devis.mdb", "bonliv.mdb", "commande.mdb", "bons.mdb"}) {
            auto d = filled(file);
            db::Transaction write(*d);
            // (each with the registration a header is saved with; the first two dated)
            d->execute("INSERT OR REPLACE INTO strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_ht, fac_ttc, fac_cpt, fac_ncl, "
                       "fac_imm, fac_fdat, fac_datf) VALUES (?, 'ENT', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {"000001", "000001", "DUPONT SARL", 10.5, 12.6, "N", "N", "AB-123-CD", "04/05/2026", "20260504"});
            d->execute("INSERT OR REPLACE INTO strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_cpt, fac_imm, fac_fdat, fac_datf) "
                       "VALUES (?, 'ENT', ?, ?, ?, ?, ?, ?)",
                       {"000002", "000004", "L'ATELIER D'EN FACE", "T", "AB-123-CD", "04/05/2026", "20260504"});
            d->execute("INSERT OR REPLACE INTO strfacent (fac_no, fac_lg, fac_imm) VALUES (?, 'ENT', ?)", {"000003", "AB-123-CD"});
            d->execute("INSERT OR REPLACE INTO strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_qtel, fac_refstk, fac_colstk, "
                       "fac_dep, fac_cde, fac_dat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {"000001", "001", "VIS", "001", 2.0, "VIS", "001", "DEP049", "000001", "20260504"});
            d->execute("INSERT OR REPLACE INTO strfaclig (fac_no, fac_lg, fac_art, fac_cok) VALUES (?, ?, ?, ?)",
                       {"000001", "002", "TX", "TXT"});
            // a line of the free-goods scheme's customer
            d->execute("INSERT OR REPLACE INTO strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_qtel, fac_cde, fac_dat) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)", {"000002", "001", "VIS", "001", 3.0, "000002", "20260504"});
            write.commit();
        }
        // A customer's standard order and an article's manufacturing sheet.
        auto orders = filled("typecde.mdb");
        db::Transaction ordersWrite(*orders);
        orders->execute("DELETE FROM strtyplig");
        orders->execute("INSERT INTO strtyplig (fac_no, fac_cde, fac_lg, fac_art, fac_cok, fac_lib, fac_pv, fac_qtel) "
                        "VALUES (?,?,?,?,?,?,?,?)", {"000001", "000001", "001", "VIS", "001", "VIS 6X20", 10.0, 0.0});
        ordersWrite.commit();
        auto sheets = filled("fabrication.mdb");
        db::Transaction sheetsWrite(*sheets);
        sheets->execute("DELETE FROM strfabrication");
        sheets->execute("INSERT INTO strfabrication (fab_ref, fab_col, fab_desig, fab_typ, fab_uni, fab_mini, fab_id) "
                        "VALUES (?,?,?,?,?,?,?)", {"VIS", "001", "VIS 6X20", "0", 10.0, 1.0, 1});
        sheetsWrite.commit();
        // A proposal to manufacture the restock report left.
        auto proposals = filled("ordre.mdb");
        proposals->execute("DELETE FROM strordrefab");
        proposals->execute("INSERT INTO strordrefab (lan_ref, lan_col, lan_qte) VALUES (?, ?, ?)", {"VIS", "001", 5.0});
        if (trace_) std::fprintf(stderr, "[robust]   data filled in %lld ms\n", (long long)took.elapsed());
        // The application folder's files, as the data-folder command writes them.
        data::writeApplicationFiles(appDir(), dataDir());
    }

    void note(const QString& what) {
        current_ = what;
        if (trace_) std::fprintf(stderr, "[robust] %s\n", what.toLocal8Bit().constData());
    }

    // Runs one action; an exception that leaves it is a failure.
    template <class F>
    void act(const QString& what, F&& f) {
        if (spent()) return;
        ++actions_;
        note(what);
        QElapsedTimer took;
        took.start();
        try {
            f();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception escaped: " << what.toStdString() << ": " << e.what();
        } catch (...) {
            ADD_FAILURE() << "exception escaped: " << what.toStdString();
        }
        try {
            processEvents();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception escaped after: " << what.toStdString() << ": " << e.what();
        }
        ui::resetEnd();
        if (trace_) std::fprintf(stderr, "[robust]   took %lld ms\n", (long long)took.elapsed());
    }

    // The walk's bounds are reached: every further action is skipped.
    // The bound is in actions, never in time: a walk covers the same on a
    // slow machine as on a fast one.
    bool spent() {
        if (!spent_ && actions_ >= kMaxActions) {
            spent_ = true;
            std::fprintf(stderr, "[robust] walk bounded after %d actions, %lld s (last: %s)\n", actions_,
                         (long long)(clock_.elapsed() / 1000), current_.toLocal8Bit().constData());
        }
        return spent_;
    }

    ui::Form* screen(const QString& name) {
        if (spent()) return nullptr;
        ui::Form* f = ui::forms::find(name);
        if (f && f->isVisible()) return f;
        if (reopenings_ >= kMaxReopenings) return nullptr;
        ++reopenings_;
        act(name + " reopened", [&] { ui::forms::show(name); });
        return ui::forms::find(name);
    }

    // Presses, clicks and picks everything of a screen, in a fixed order, a
    // few rounds over (what a round shows, the next one presses).
    void exercise(const QString& name) {
        ui::Form* f = nullptr;
        ui::resetRecording();
        act(name + " shown", [&] { f = ui::forms::show(name); });
        expectNoEngineError(name);
        if ((f = ui::forms::find(name)) && f->isVisible())
            act(name + " painted", [&] {
                f->setUpdatesEnabled(true);
                f->grab();
                f->setUpdatesEnabled(false);
            });
        reopenings_ = 0;
        for (int round = 0; round < kRounds; ++round) {
            f = screen(name);
            if (!f) return;   // the screen declined to open (told the user)
            // Each round starts with another kind of control.
            static const Kind order[] = {Kind::Grid,  Kind::Button, Kind::Option, Kind::Check,
                                         Kind::Combo, Kind::Enter,  Kind::Date,   Kind::Picture};
            std::vector<ControlRef> controls;
            const int start = round * 3;
            for (int k = 0; k < 8; ++k) {
                switch (order[(k + round) % 8]) {
                case Kind::Picture: collect<ui::Label>(f, Kind::Picture, start, controls); break;
                case Kind::Date: collect<ui::MaskedDate>(f, Kind::Date, start, controls); break;
                case Kind::Button: collect<ui::CommandButton>(f, Kind::Button, start, controls); break;
                case Kind::Option: collect<ui::OptionButton>(f, Kind::Option, start, controls); break;
                case Kind::Check: collect<ui::CheckBox>(f, Kind::Check, start, controls); break;
                case Kind::Combo: collect<ui::ComboBox>(f, Kind::Combo, start, controls); break;
                case Kind::Grid: collect<ui::DataGrid>(f, Kind::Grid, start, controls); break;
                case Kind::Enter: collect<ui::TextBox>(f, Kind::Enter, start, controls); break;
                }
            }
            walk(name, round, controls);
        }
        if (ui::Form* s = ui::forms::find(name)) act(name + " closed by its window", [&] { s->close(); });
        exerciseEachButton(name);
    }

    // From the opening state with the first row of each list chosen, each
    // button that can be pressed, then every button and list once more.
    void exerciseEachButton(const QString& name) {
        resetScreens();
        ui::Form* f = nullptr;
        act(name + " shown", [&] { f = ui::forms::show(name); });
        f = ui::forms::find(name);
        if (!f || f->findChildren<ui::DataGrid*>().isEmpty()) return;   // the screens with lists
        std::vector<ControlRef> firsts;
        collect<ui::CommandButton>(f, Kind::Button, 0, firsts);
        // A screen that opens on an empty list fills it from its first list
        // box (the table or the kind to show): each of its rows is a start.
        bool emptyLists = true;
        for (ui::DataGrid* g : f->findChildren<ui::DataGrid*>())
            if (usable(g) && g->rowCount() > 0) emptyLists = false;
        ControlRef chooser{Kind::Combo, QString(), -1};
        int choices = 1;
        if (emptyLists) {
            QHash<QString, int> ranks;
            for (ui::ComboBox* c : f->findChildren<ui::ComboBox*>()) {
                const int rank = ranks[c->objectName()]++;
                if (usable(c) && c->count() > 1) {
                    chooser = {Kind::Combo, c->objectName(), rank};
                    choices = std::min(c->count(), kMaxComboRows);
                    break;
                }
            }
        }
        // Each button first from one of the first rows, the rows taken in
        // turn so that each of them is a start too: every button and every
        // row once, not every pair (each pair cost a fresh screen, and the
        // rows are each walked whole in the rounds above).
        if (firsts.empty()) return;
        const size_t rows = size_t(std::min(choices, 3));
        const size_t starts = std::max(firsts.size(), rows);
        for (size_t n = 0; n < starts; ++n) {
            if (spent()) return;
            const size_t i = n % firsts.size();
            const int choice = int(n % rows);
            resetScreens();
            fillData();   // rows deleted by the previous presses come back
            act(name + " shown", [&] { ui::forms::show(name); });
            reopenings_ = 0;
            f = screen(name);
            if (!f) return;
            if (chooser.rank >= 0)
                if (ui::ComboBox* c = findControl<ui::ComboBox>(f, chooser.name, chooser.rank); usable(c) && choice < c->count())
                    act(name + " " + chooser.name + " row " + QString::number(choice), [&] { c->setListIndex(choice); });
            f = screen(name);
            if (!f) return;
            std::vector<ControlRef> grids;
            collect<ui::DataGrid>(f, Kind::Grid, 0, grids);
            for (const ControlRef& g : grids) {
                ui::Form* s = screen(name);
                ui::DataGrid* grid = s ? findControl<ui::DataGrid>(s, g.name, g.rank) : nullptr;
                if (usable(grid) && grid->rowCount() > 0) act(name + " first row of " + g.name, [&] { grid->clickRow(0); });
            }
            const ControlRef& b = firsts[i];
            ui::Form* s = screen(name);
            if (!s || !usable(findControl<ui::CommandButton>(s, b.name, b.rank))) continue;
            act(name + " first press " + b.name, [&] { findControl<ui::CommandButton>(s, b.name, b.rank)->click(); });
            s = screen(name);
            if (!s) continue;
            // The buttons last to first (a cancel button placed before its
            // confirm button would otherwise always end the state first).
            std::vector<ControlRef> then;
            collect<ui::CommandButton>(s, Kind::Button, 0, then);
            std::reverse(then.begin(), then.end());
            collect<ui::CheckBox>(s, Kind::Check, 0, then);
            collect<ui::TextBox>(s, Kind::Enter, 0, then);
            collect<ui::MaskedDate>(s, Kind::Date, 0, then);
            collect<ui::Label>(s, Kind::Picture, 0, then);
            collect<ui::DataGrid>(s, Kind::Grid, 0, then);
            collect<ui::OptionButton>(s, Kind::Option, 0, then);
            collect<ui::CommandButton>(s, Kind::Button, int(i), then);
            walk(name, 100 + int(i), then);
        }
    }

    void walk(const QString& name, int round, const std::vector<ControlRef>& controls) {
        for (const ControlRef& c : controls) {
            const QString what = name + " round " + QString::number(round) + " " + kindName(c.kind) + " " + c.name;
            SCOPED_TRACE(what.toStdString());
            switch (c.kind) {
            case Kind::Button:
                if (ui::Form* s = screen(name); s && usable(findControl<ui::CommandButton>(s, c.name, c.rank)))
                    act(what, [&] { findControl<ui::CommandButton>(s, c.name, c.rank)->click(); });
                break;
            case Kind::Option:
                if (ui::Form* s = screen(name); s && usable(findControl<ui::OptionButton>(s, c.name, c.rank)))
                    act(what, [&] { findControl<ui::OptionButton>(s, c.name, c.rank)->click(); });
                break;
            case Kind::Check:
                if (ui::Form* s = screen(name); s && usable(findControl<ui::CheckBox>(s, c.name, c.rank)))
                    act(what, [&] { findControl<ui::CheckBox>(s, c.name, c.rank)->click(); });
                break;
            case Kind::Enter:
                if (ui::Form* s = screen(name); s && usable(findControl<ui::TextBox>(s, c.name, c.rank)))
                    act(what, [&] {
                        // What a clerk might type, from nothing to nonsense, then Enter.
                        static const char* const typed[] = {"", "1", "ABC'D", "-5,5", "99999999999999", "%", "000001", "VIS"};
                        // The focus comes in, the text is typed over, Enter, the focus leaves.
                        auto again = [&] {
                            ui::Form* g = ui::forms::find(name);
                            ui::TextBox* b = g ? findControl<ui::TextBox>(g, c.name, c.rank) : nullptr;
                            return usable(b) ? b : nullptr;
                        };
                        ui::TextBox* box = again();
                        emit box->GotFocus();
                        if ((box = again())) {
                            box->selectAll();
                            box->typeText(QString::fromLatin1(typed[round % 8]));
                        }
                        if ((box = again())) box->pressKey(13);
                        if ((box = again())) {
                            bool cancel = false;
                            emit box->Validate(cancel);
                            if (!cancel && (box = again())) emit box->LostFocus();
                        }
                    });
                break;
            case Kind::Picture:
                if (ui::Form* s = screen(name); s && usable(findControl<ui::Label>(s, c.name, c.rank)))
                    act(what, [&] { emit findControl<ui::Label>(s, c.name, c.rank)->Click(); });
                break;
            case Kind::Date:
                if (ui::Form* s = screen(name); s && usable(findControl<ui::MaskedDate>(s, c.name, c.rank)))
                    act(what, [&] {
                        static const char* const typed[] = {"", "31/02/2026", "99/99/9999", "04/05/2026"};
                        auto again = [&] {
                            ui::Form* g = ui::forms::find(name);
                            ui::MaskedDate* b = g ? findControl<ui::MaskedDate>(g, c.name, c.rank) : nullptr;
                            return usable(b) ? b : nullptr;
                        };
                        ui::MaskedDate* box = again();
                        emit box->GotFocus();
                        if ((box = again())) box->setText(QString::fromLatin1(typed[round % 4]));
                        if ((box = again())) {
                            bool cancel = false;
                            emit box->Validate(cancel);
                            if (!cancel && (box = again())) emit box->LostFocus();
                        }
                    });
                break;
            case Kind::Combo:
                for (int i = 0; i < kMaxComboRows; ++i) {
                    ui::Form* s = screen(name);
                    ui::ComboBox* box = s ? findControl<ui::ComboBox>(s, c.name, c.rank) : nullptr;
                    if (!usable(box) || i >= box->ListCount()) break;
                    act(what + " row " + QString::number(i), [&] { box->setListIndex(i); });
                }
                if (ui::Form* s = screen(name)) {
                    ui::ComboBox* box = findControl<ui::ComboBox>(s, c.name, c.rank);
                    if (usable(box) && box->isEditable())
                        act(what + " typed", [&] {
                            emit box->GotFocus();
                            box->setText(QStringLiteral("ZZ'9"));
                            if (ui::Form* g = ui::forms::find(name))
                                if (ui::ComboBox* b = findControl<ui::ComboBox>(g, c.name, c.rank)) emit b->LostFocus();
                        });
                }
                break;
            case Kind::Grid:
                for (int step = 0;; ++step) {
                    ui::Form* s = screen(name);
                    ui::DataGrid* g = s ? findControl<ui::DataGrid>(s, c.name, c.rank) : nullptr;
                    if (!usable(g)) break;
                    if (step == 0) {
                        if (g->rowCount() > 0) act(what + " click", [&] { g->clickRow(0); });
                    } else if (step == 1) {
                        if (g->rowCount() > 0) act(what + " double click", [&] { g->doubleClickRow(0); });
                    } else if (step == 2) {
                        const int last = g->rowCount() - 1;
                        if (last > 0) act(what + " click last row", [&] { g->clickRow(last); });
                    } else if (step == 3) {
                        const int last = g->rowCount() - 1;
                        if (last > 0) act(what + " double click last row", [&] { g->doubleClickRow(last); });
                    } else if (step - 4 < std::min(g->columnCount(), kMaxHeadings)) {
                        act(what + " heading " + QString::number(step - 4), [&] { g->clickHeading(step - 4); });
                    } else {
                        break;
                    }
                }
                break;
            }
        }
    }

    // Every entry of the main menu that can be chosen, once.
    void exerciseMenu() {
        XA_menu* m = nullptr;
        act("XA_menu loaded", [&] { m = &ui::forms::load<XA_menu>(); });
        m = ui::forms::findTyped<XA_menu>();
        if (!m) return;
        const QStringList names = m->itemNames();
        for (const QString& n : names) {
            m = ui::forms::findTyped<XA_menu>();
            if (!m) {
                act("XA_menu reloaded", [&] { ui::forms::load<XA_menu>(); });
                m = ui::forms::findTyped<XA_menu>();
                if (!m) return;
            }
            QAction* a = m->item(n);
            if (!a || a->menu() || !reachable(a)) continue;
            SCOPED_TRACE(n.toStdString());
            gl_typ_doc = gl_spe_cod == QLatin1String("VK") ? QStringLiteral("BLV") : QStringLiteral("FAC");
            act("XA_menu entry " + n, [&] { a->trigger(); });
            // The screens it opened are closed before the next entry.
            for (ui::Form* f : ui::forms::loaded())
                if (f->name() != QLatin1String("XA_menu")) act("unload " + f->name(), [&] { ui::forms::unload(f); });
            processEvents();
        }
    }

    // A screen opened on a data folder as the data-folder command makes it
    // (with the walk's rows) shows no engine error: every file and one-line
    // file it opens is there. Checked on the messages since the last reset of
    // the recording.
    void expectNoEngineError(const QString& name) {
        for (const ui::ShownMessage& m : ui::shownMessages())
            EXPECT_FALSE(m.prompt.contains(QStringLiteral("Numéro d'erreur")) || m.prompt.contains(QStringLiteral("err:")))
                << name.toStdString() << " opened: " << m.prompt.toStdString();
    }

    void resetScreens() {
        ui::forms::unloadAll();
        processEvents();
        ui::resetEnd();
    }

    static constexpr int kMaxActions = 20000;
    static constexpr int kRounds = 6;
    static constexpr int kMaxReopenings = 40;
    static constexpr int kMaxComboRows = 30;
    static constexpr int kRecordRows = 4;   // records the hostile walk types on one box at a time
    static constexpr int kOneBoxTries = 5;  // values within its range a box is given one at a time
    static constexpr int kMaxHeadings = 60;
    bool trace_ = false;
    int answers_ = 0;
    int reopenings_ = 0;
    QHash<QString, db::DatabasePtr> fillConnections_;
    QString current_;
    QElapsedTimer clock_;
    int actions_ = 0;
    bool spent_ = false;
};

class ScreensRobustness : public RobustnessWalk, public ::testing::WithParamInterface<WalkCase> {};
class MainMenuRobustness : public RobustnessWalk, public ::testing::WithParamInterface<const char*> {};

// Every control of the screen, from its opening, which must show no engine
// error (see expectNoEngineError), through a few rounds over its controls.
TEST_P(ScreensRobustness, EveryControl) {
    const ScreenCase& sc = *GetParam().screen;
    setEdition(QString::fromLatin1(GetParam().edition));
    fillData();
    const QString name = QString::fromLatin1(sc.name);
    ASSERT_TRUE(ui::forms::hasFactory(name)) << sc.name;
    gl_mode = QString::fromLatin1(sc.mode);
    gl_stk_bl = gl_mode == QLatin1String("BL") ? QStringLiteral("O") : QStringLiteral("N");
    gl_typ_doc = QString::fromLatin1(sc.typ);
    exercise(name);
    resetScreens();
    if (trace_) std::fprintf(stderr, "[robust] %s %s: %lld ms\n", GetParam().edition, sc.name, (long long)clock_.elapsed());
}

// Another workstation empties the files while a record is on the screen:
// each button is then pressed, from a fresh screen each time.
TEST_P(ScreensRobustness, EveryButtonAfterTheRowsVanish) {
    setEdition(QString::fromLatin1(GetParam().edition));
    {
        const ScreenCase& sc = *GetParam().screen;
        const QString name = QString::fromLatin1(sc.name);
        gl_mode = QString::fromLatin1(sc.mode);
        gl_stk_bl = gl_mode == QLatin1String("BL") ? QStringLiteral("O") : QStringLiteral("N");
        gl_typ_doc = QString::fromLatin1(sc.typ);
        std::vector<ControlRef> buttons;
        bool withLists = false;
        for (size_t i = 0; i == 0 || i < buttons.size(); ++i) {
            if (spent()) break;
            resetScreens();
            fillData();
            act(name + " shown", [&] { ui::forms::show(name); });
            ui::Form* f = ui::forms::find(name);
            if (!f) break;
            if (i == 0) {
                withLists = !f->findChildren<ui::DataGrid*>().isEmpty();
                collect<ui::CommandButton>(f, Kind::Button, 0, buttons);
            }
            if (!withLists || buttons.empty()) break;
            // A list that opens empty is filled from its first list box.
            bool rows = false;
            for (ui::DataGrid* g : f->findChildren<ui::DataGrid*>()) rows = rows || (usable(g) && g->rowCount() > 0);
            if (!rows)
                for (ui::ComboBox* c : f->findChildren<ui::ComboBox*>())
                    if (usable(c) && c->count() > 1) {
                        act(name + " " + c->objectName() + " row 1", [&] { c->setListIndex(1); });
                        break;
                    }
            if (!(f = screen(name))) continue;
            for (ui::DataGrid* g : f->findChildren<ui::DataGrid*>())
                if (usable(g) && g->rowCount() > 0) {
                    act(name + " double click " + g->objectName(), [&] { g->doubleClickRow(0); });
                    break;
                }
            {
                auto zen = filled("zendaro.mdb");
                auto tables = db::Recordset::open(zen, "select name from sqlite_master where type = 'table' and name <> ?",
                                                  {"strspecif"});
                QStringList names;
                for (; !tables->eof(); tables->moveNext()) names << tables->text("name");
                for (const QString& t : names) zen->execute("DELETE FROM \"" + t + "\"");
            }
            if (!(f = screen(name))) continue;
            std::vector<ControlRef> press{buttons[i]};
            collect<ui::CommandButton>(f, Kind::Button, int(i), press);
            walk(name, 200 + int(i), press);
        }
        resetScreens();
    }
}

// Several companies: the main menu opens on the company list and asks for
// the chosen company's password; one company's folder no longer exists.
TEST_P(MainMenuRobustness, WithCompanies) {
    setEdition(QString::fromLatin1(GetParam()));
    fillData();
    const data::FileDef* def = data::Catalogue::instance().findFile("societe.mdb");
    ASSERT_NE(def, nullptr);
    {
        auto d = db::Database::openOrCreate(appDir() + "/societe.mdb");
        data::ensureFile(*d, *def, false);
        d->execute("INSERT INTO strsociete (soc_nom, soc_chemin, soc_mot, soc_uti) VALUES (?, ?, ?, 'N')",
                   {"DUPONT", dataDir(), "1"});
        d->execute("INSERT INTO strsociete (soc_nom, soc_chemin, soc_mot, soc_uti) VALUES (?, ?, ?, 'N')",
                   {"ANCIENNE", appDir() + "/absent/", ""});
        d->execute("INSERT INTO strsociete (soc_nom, soc_chemin, soc_mot, soc_uti) VALUES (?, ?, ?, 'N')",
                   {QVariant(), QVariant(), QVariant()});
    }
    exercise(QStringLiteral("XA_menu"));
    resetScreens();
    exerciseMenu();
    resetScreens();
    // A company chosen with its password, then one whose folder is gone.
    for (const auto& [company, word] : {std::pair<QString, QString>{"DUPONT", "1"}, {"ANCIENNE", ""}}) {
        SCOPED_TRACE(company.toStdString());
        gl_chemin = dataDir();
        act("XA_menu loaded", [&] { ui::forms::load<XA_menu>(); });
        XA_menu* m = ui::forms::findTyped<XA_menu>();
        ASSERT_NE(m, nullptr);
        for (int r = 0; r < m->DBGrid1->rowCount(); ++r)
            if (m->DBGrid1->cell(r, 0) == company) act("XA_menu company " + company, [&] { m->DBGrid1->doubleClickRow(r); });
        if ((m = ui::forms::findTyped<XA_menu>())) {
            act("XA_menu password", [&] {
                m->txtmot->typeText(word);
                m->txtmot->pressKey(13);
            });
        }
        exerciseMenu();
        resetScreens();
    }
}

TEST_P(MainMenuRobustness, EveryEntry) {
    setEdition(QString::fromLatin1(GetParam()));
    fillData();
    exerciseMenu();
    resetScreens();
}

// ---------------------------------------------------------------- line entry
// The walk above saves headers and reaches the lines tab of the document
// manager, but types no line there. This piece opens a document of the list,
// goes to its lines and types lines as a clerk would: a known article with a
// quantity, a price and a discount, a price with VAT, an unknown article, a
// quantity and a price in letters, a text line; then it changes one line and
// deletes another. Besides crashes and escaped exceptions, a data-access
// report ("err:") is a failure here: every entry above is the user's, and each
// gets its own clear message.
struct LineEntryCase {
    const char* edition;
    const char* typ;
};
const LineEntryCase kLineEntryCases[] = {
    {"XA", "FAC"}, {"GV", "FAC"}, {"VK", "BLV"}, {"QM", "BLV"}, {"JQ", "FAC"}, {"EH", "DEV"},
    {"UV", "FAC"}, {"XK", "FAC"}, {"TL", "CSG"}, {"IR", "CDE"}, {"YB", "FAC"},
};

class LineEntryRobustness : public RobustnessWalk, public ::testing::WithParamInterface<LineEntryCase> {
protected:
    // The control of the manager, when it is on screen and can be used.
    template <class T>
    T* control(const char* name) {
        ui::Form* f = ui::forms::find(QStringLiteral("XA_facges"));
        T* c = f && f->isVisible() ? findControl<T>(f, QString::fromLatin1(name), 0) : nullptr;
        return usable(c) ? c : nullptr;
    }
    void press(const char* name) {
        if (auto* b = control<ui::CommandButton>(name)) act(QStringLiteral("press ") + name, [&] { b->click(); });
    }
    void choose(const char* name) {
        if (auto* o = control<ui::OptionButton>(name)) act(QStringLiteral("choose ") + name, [&] { o->click(); });
    }
    // The focus comes in, the text is typed over, the focus leaves.
    void type(const char* name, const QString& text) {
        if (!control<ui::TextBox>(name)) return;
        act(QStringLiteral("type '%1' in %2").arg(text, QString::fromLatin1(name)), [&] {
            if (auto* b = control<ui::TextBox>(name)) emit b->GotFocus();
            if (auto* b = control<ui::TextBox>(name)) {
                b->selectAll();
                b->typeText(text);
            }
            if (auto* b = control<ui::TextBox>(name)) {
                bool cancel = false;
                emit b->Validate(cancel);
                if (!cancel)
                    if ((b = control<ui::TextBox>(name))) emit b->LostFocus();
            }
        });
    }
    void gridRow(const char* grid, int row, bool twice) {
        auto* g = control<ui::DataGrid>(grid);
        if (!g || row >= g->rowCount()) return;
        act(QStringLiteral("%1 row %2 of %3").arg(twice ? "double click" : "click").arg(row).arg(grid), [&] {
            if (twice) g->doubleClickRow(row);
            else g->clickRow(row);
        });
    }
    struct TypedLine {
        const char *art, *cok, *qtel, *px, *remx;
        bool ttc;   // the price typed with VAT
    };
    void enterLine(const TypedLine& l) {
        press("cmdajout_l");
        type("Txtart", QString::fromUtf8(l.art));
        type("Txtcok", QString::fromUtf8(l.cok));
        type("Txtlib", QStringLiteral("Désignation d'essai"));
        type("txtnc", QString::fromUtf8(l.qtel));   // GV: cases, then units
        type("txtqc", QString::fromUtf8(l.qtel));
        type("Txtqtel", QString::fromUtf8(l.qtel));
        if (l.ttc) choose("Option3(1)");
        type("Txtpx", QString::fromUtf8(l.px));
        type("Txtremx", QString::fromUtf8(l.remx));
        type("txtmemo", QStringLiteral("Livré lundi"));
        press("cmdvalide_l");
        press("cmdannul_l");   // a line refused for correction is abandoned
    }
};

TEST_P(LineEntryRobustness, LinesTyped) {
    const LineEntryCase& c = GetParam();
    setEdition(QString::fromLatin1(c.edition));
    fillData();
    for (const char* file : {"vente.mdb", "devis.mdb", "bonliv.mdb", "commande.mdb", "bons.mdb"})
        filled(file)->execute("UPDATE strfacent SET fac_fdat = '04/05/2026', fac_datf = '20260504', fac_sai = 'EUR', "
                              "fac_imm = 'AB-123-CD' "
                              "WHERE fac_no = '000001'");
    // Questions: never print instead of opening; yes to the deletion.
    ui::setResponder([this](const ui::ShownMessage& m) {
        if (m.prompt.startsWith(QLatin1String("err:")))
            ADD_FAILURE() << "data-access report after " << current_.toStdString() << ": " << m.prompt.toStdString();
        if (m.prompt.startsWith(QLatin1String("Voulez-vous imprimer"))) return int(ui::vbNo);
        if (m.buttons() == ui::vbYesNo) return int(ui::vbYes);
        return nextAnswer(m);
    });
    gl_mode = QString();
    gl_typ_doc = QString::fromLatin1(c.typ);
    act("XA_facges shown", [&] { ui::forms::show(QStringLiteral("XA_facges")); });
    // The document of the list (in VK under one of the depot options).
    int row = -1;
    for (const char* depot : {"", "Option1(0)", "Option1(1)", "Option1(2)"}) {
        if (*depot) choose(depot);
        if (auto* list = control<ui::DataGrid>("DBGrid3"))
            for (int r = 0; r < list->rowCount() && row < 0; ++r)
                if (list->cell(r, 0) == QLatin1String("000001")) row = r;
        if (row >= 0) break;
    }
    ASSERT_GE(row, 0) << "document 000001 not listed";
    gridRow("DBGrid3", row, true);
    choose("Option100(1)");
    ASSERT_NE(control<ui::Frame>("Frame300"), nullptr) << "the lines tab did not open";
    const TypedLine lines[] = {
        {"vis", "001", "3", "12,5", "10", false},       // found by its start, priced, discounted
        {"VIS", "001", "2", "120", "0", true},          // a price with VAT
        {"INCONNU", "000", "1", "1", "0", false},       // no such article
        {"VIS", "001", "abc", "x'y", "%", false},       // letters in the numbers
        {"VIS", "001", "-2", "99999999999999", "150", false},
        {"TX", "000", "", "", "", false},               // a label-only line
        {"", "", "", "", "", false},                    // nothing typed
    };
    for (const TypedLine& l : lines) enterLine(l);
    // An article found by its label and chosen in the grid; its storage
    // reference does not exist.
    press("cmdajout_l");
    type("Txtlib", QStringLiteral("%SPECIAL"));
    gridRow("DBGrid2", 0, true);
    type("Txtcok", QStringLiteral("9"));
    type("Txtqtel", QStringLiteral("1,5"));
    type("Txtpx", QStringLiteral("2"));
    press("cmdvalide_l");
    press("cmdannul_l");
    // Change the first line, then delete the last one.
    gridRow("DBGrid4", 0, true);
    type("Txtqtel", QStringLiteral("4"));
    type("Txtpx", QStringLiteral("11"));
    press("cmdvalide_l");
    press("cmdannul_l");
    if (auto* g = control<ui::DataGrid>("DBGrid4"); g && g->rowCount() > 0) gridRow("DBGrid4", g->rowCount() - 1, false);
    press("Cmdsupprime_l");
    resetScreens();
}

// ---------------------------------------------------------------- hostile input
// What a hostile or careless user types into every box: letters with control
// characters among them, numbers beyond any field, NaN, a second separator, a
// text longer than any field, quotes and semicolons, an emoji, nothing. Each
// value goes into every box of the screen that can be typed in, as the screen
// opens, on its first record and on a new card, and the screen's save and run
// buttons are pressed. Besides crashes and escaped exceptions, a failure is:
// an engine error shown ("Numéro d'erreur", "err:", the engine's own texts);
// a value stored outside its field: a number beyond what the boxes filling it
// take (numberboxes.h) or its type holds, a text in a number field, a text
// longer than its field, a control character (a memo keeps its lines and
// tabs), half a character; and a typed text stored otherwise than typed, other
// than by the cuts a screen makes on purpose: without its control characters,
// cut to its field, its apostrophes made spaces where the card says so.
// Then one hostile box at a time, the other boxes as the first records of the
// screen's list hold them: a number box gets the values beyond the range its
// screen declares for it, and a figure of its own that finds the field it
// fills (that field is then read against the box's range, negative values of
// a box without sign included), which a save must store: a declared box that
// drops a figure of its own range fails; every box gets the values until one
// is stored. The number columns a grid typed in place declares are typed the
// same way, one cell at a time. A card that stores no value so fails. The
// saves are the one list kSaveActions; a screen's record is the first row of
// its list, or reached the way kRecordWays says.
// Each screen's walk says how many boxes it typed into and how often it
// pressed a save or run button, and fails when it never reached one, when
// none of its saves wrote (unless kNoWriteSaves says why it has no such
// save) or when its bound in actions (not in time: the walk covers the same
// on any machine) stopped it before every value was typed.
//
// Bounds: per commit each screen of the list below in the first edition of
// its line; `./test --full` walks every screen of the walk in the
// representative editions of its line.
const QString kLongText = QString(QStringLiteral("0123456789")).repeated(30);
const QString kQuoted = QStringLiteral("L'A;\"B\";C");
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x8D\xBA");
const QString kControls = QString("A") + QChar(0x01) + "B" + QChar(0x07) + "C" + QChar(0x1B) + "D";
QStringList hostileValues() {
    // "12345678": a price a box may take, a quantity no box may; "-4321,5": a
    // figure of either sign may take it, a box that holds no negative may not.
    return {kControls, QStringLiteral("1e308"), QStringLiteral("-1e9"), QStringLiteral("12345678"), QStringLiteral("-4321,5"),
            QStringLiteral("NaN"), QStringLiteral("12,5,5"), kLongText, kQuoted, kEmoji, QString()};
}
// The screens of the hostile walk per commit: cards, lines, footers,
// selections and runs whose boxes reach the files.
const char* const kHostileScreens[] = {"XA_trsges", "GV_artges", "GV_artges2012", "VK_artges", "XA_artges",
                                       "GV_gratuite", "GV_cdetyp", "GV_cdesaisie", "IR_negoce", "QM_fabfic",
                                       "QM_fabmini", "XA_outils", "XA_staedt", "XA_staedtfrs", "IR_staedt",
                                       "XA_facges", "XA_cltges", "XA_parges", "GV_tarif", "GV_d4", "XA_recttc"};
// The save actions of the screens, one list for the whole walk: the buttons
// whose name says they save or run, on every screen, and the saves a screen
// names its own way. A save without a button is the screen's window closed:
// the screens that write what was typed as they close.
struct SaveAction {
    const char* screen;   // "" for every screen
    const char* button;   // a regular expression on the button's name; "" for the window's close
};
const SaveAction kSaveActions[] = {
    {"", "^(cmd(val|ok|maj|calcul|transfert|tarspeok|fab|exe|lance)|btok)"},
    {"QM_fabfic", "^cmdquitte$"},   // "&Enregistrer": the sheet's head row
    {"GV_tarif", ""},               // "Voulez-vous enregistrer ces nouveaux tarifs ?" as it closes
};
bool isSaveButton(const QString& screen, const QString& button) {
    for (const SaveAction& a : kSaveActions) {
        if ((*a.screen && screen != QLatin1String(a.screen)) || !*a.button) continue;
        if (QRegularExpression(QString::fromLatin1(a.button), QRegularExpression::CaseInsensitiveOption).match(button).hasMatch())
            return true;
    }
    return false;
}
bool savesOnClose(const QString& screen) {
    return std::any_of(std::begin(kSaveActions), std::end(kSaveActions),
                       [&](const SaveAction& a) { return screen == QLatin1String(a.screen) && !*a.button; });
}
// The name the walk gives the close of a screen among its save actions.
const QString kWindowClosed = QStringLiteral("(window closed)");

// The screens of the list per commit whose saves write nothing to the data
// files, and why; every other screen of the list fails when none of its saves
// wrote.
const std::pair<const char*, const char*> kNoWriteSaves[] = {
    {"XA_recttc", "a search of the invoices of an amount: it writes nothing"},
    {"XA_staedt", "a statistic: it writes the workstation's own work table, not the data files"},
    {"IR_staedt", "a statistic: it writes the workstation's own work table, not the data files"},
    {"XA_staedtfrs", "a statistic: it writes the workstation's own work table, not the data files"},
};
const char* noWriteReason(const char* screen) {
    for (const auto& [s, why] : kNoWriteSaves)
        if (qstrcmp(s, screen) == 0) return why;
    return nullptr;
}

// Screens whose records are not the rows of their first list as it opens:
// what the walk does before it reads the list (a button pressed, or a code
// typed into a box: "Txtcde=000001"), the list of the records, and what it
// does on the record shown (the entry its boxes are in).
struct RecordWay {
    const char* screen;
    const char* before;
    const char* list;    // "" the screen's first list
    const char* after;
};
const RecordWay kRecordWays[] = {
    {"XA_trsges", "", "DBGrid3", ""},
    {"QM_fabfic", "cmdvisu", "DBGrid5", ""},      // the sheets
    {"GV_tarif", "Cmdvalclt", "DBGrid1", ""},     // the prices of the customer the list box proposes
    {"GV_cdesaisie", "Txtcde=000001", "DBGrid2", ""},   // a customer's standard order
    {"GV_d4", "", "DBGrid1", "cmdajout_l"},       // a customer's amounts, a new one
};
const RecordWay* recordWayOf(const QString& screen) {
    for (const RecordWay& w : kRecordWays)
        if (screen == QLatin1String(w.screen)) return &w;
    return nullptr;
}

// The line of a screen the hostile walk takes per commit: the first line of
// a screen of kHostileScreens (its first kind and mode).
bool walkedPerCommit(const ScreenCase& sc) {
    const bool listed = std::any_of(std::begin(kHostileScreens), std::end(kHostileScreens),
                                    [&](const char* n) { return qstrcmp(n, sc.name) == 0; });
    const auto first = std::find_if(std::begin(kScreens), std::end(kScreens),
                                    [&](const ScreenCase& s) { return qstrcmp(s.name, sc.name) == 0; });
    return listed && first == &sc;
}

std::vector<WalkCase> hostileCases() {
    std::vector<WalkCase> out;
    for (const ScreenCase& sc : kScreens) {
        if (fullWalk()) {   // every screen, in the representative editions of its line
            for (const char* e : sc.editions.empty() ? std::vector<const char*>(std::begin(kEditions), std::end(kEditions))
                                                      : sc.editions)
                out.push_back({&sc, e});
            continue;
        }
        // one line per screen: its first kind and mode
        if (walkedPerCommit(sc)) out.push_back({&sc, editionsOf(sc).front()});
    }
    return out;
}

// The range of a number field by its type: what the type holds, at most the
// largest amount of a box. A field the walk saw a box with a declared kind
// fill takes that box's range (HostileInput::rangeOfField).
using data::NumberRange;
NumberRange rangeOfType(const data::FieldDef& f) {
    switch (f.type) {
    case db::FieldType::Byte: return {0, 255};
    case db::FieldType::Integer: return {-32768, 32767};
    case db::FieldType::Long: return {-2147483648.0, 2147483647.0};
    default: return {-data::kAmountLimit, data::kAmountLimit};
    }
}

// A text holds only whole characters: no surrogate without its pair, no
// replacement character left where a half was stored.
bool wholeCharacters(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QChar(QChar::ReplacementCharacter)) return false;
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
        else if (s[i].isSurrogate()) return false;
    }
    return true;
}

// The first control character of a text ("" when none); a memo keeps its
// lines and tabs.
QString controlIn(const QString& s, bool memo) {
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (memo && (u == '\t' || u == '\n' || u == '\r')) continue;
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) return QStringLiteral("U+%1").arg(int(u), 4, 16, QChar('0'));
    }
    return QString();
}

// A typed text the walk recognises in the files, and the forms it may take
// there: the text as typed without its control characters (with its
// apostrophes made spaces, for the cards that do so), cut to the field, or
// beginning (before a space) or ending a longer text the screen made of it.
struct TypedText {
    QString typed;
    QString mark;   // a piece of it nothing else in the files holds
};
const TypedText kRecognised[] = {{kQuoted, QStringLiteral("\"B\";")},
                                 {kLongText, QStringLiteral("0123456789")},
                                 {kControls, QStringLiteral("ABCD")}};
// `cuts`: the lengths of the boxes the text was typed in (a box may hold less
// than its field).
bool storedAsTyped(const QString& stored, const QString& typed, int size, const QSet<int>& cuts) {
    QString clean;
    for (QChar c : typed)
        if (controlIn(QString(c), false).isEmpty()) clean += c;
    QString spaced = clean;
    spaced.replace('\'', ' ');
    QList<int> lengths{size > 0 ? size : int(clean.size())};
    for (int n : cuts)
        if (n < lengths.front()) lengths << n;
    for (const QString& form : {clean, spaced}) {
        // (a longer text made of it: "... ABCD", or "ABCD # NANTES", a name and its town)
        if (stored.endsWith(form) || stored.startsWith(form + QLatin1Char(' '))) return true;
        for (int n : lengths)
            if (stored == form.left(n) || stored == vb::RTrim(form.left(n))) return true;
    }
    return false;
}

class HostileInput : public RobustnessWalk, public ::testing::WithParamInterface<WalkCase> {
protected:
    // The tables a file holds, their names in small letters.
    static QSet<QString> tablesOf(const db::DatabasePtr& d) {
        QSet<QString> present;
        for (auto t = db::Recordset::open(d, "select name from sqlite_master where type = 'table'"); !t->eof(); t->moveNext())
            present << t->text("name").toLower();
        return present;
    }
    // What the data files hold outside their fields, one line per fault.
    QSet<QString> faults() {
        QSet<QString> out;
        for (const data::FileDef& file : data::Catalogue::instance().files()) {
            if (file.location != data::Location::Data || !QFileInfo::exists(dataDir() + file.name)) continue;
            db::DatabasePtr d = filled(file.name);
            const QSet<QString> present = tablesOf(d);
            for (const data::TableDef& t : file.tables) {
                if (!present.contains(t.name.toLower())) continue;
                // Each row of the table once: the type the engine stored
                // each value as, and the value.
                std::vector<const data::FieldDef*> fields;
                QStringList columns;
                for (const data::FieldDef& f : t.fields) {
                    if (f.type == db::FieldType::Date || f.type == db::FieldType::Boolean) continue;
                    fields.push_back(&f);
                    columns << QStringLiteral("typeof(\"%1\"), \"%1\"").arg(f.name);
                }
                if (fields.empty()) continue;
                db::Cursor rows(d, "select " + columns.join(", ") + " from \"" + t.name + "\"");
                while (rows.next()) {
                    for (size_t i = 0; i < fields.size(); ++i) {
                        const data::FieldDef& f = *fields[i];
                        const QString type = rows.text(int(2 * i)), where = file.name + " " + t.name + "." + f.name;
                        if (type == QLatin1String("null")) continue;
                        const bool text = f.type == db::FieldType::Text || f.type == db::FieldType::Memo;
                        if (!text) {
                            if (type == QLatin1String("text") || type == QLatin1String("blob")) {
                                out << QStringLiteral("%1 holds the text %2").arg(where, rows.text(int(2 * i + 1)).left(60));
                                continue;
                            }
                            const double v = rows.number(int(2 * i + 1));
                            const NumberRange r = rangeOfField(where, f);
                            if (!std::isfinite(v) || v < r.low || v > r.high)
                                out << QStringLiteral("%1 holds %2, beyond %3 to %4")
                                           .arg(where, QString::number(v, 'g', 17), QString::number(r.low, 'f', 2),
                                                QString::number(r.high, 'f', 2));
                            continue;
                        }
                        const QString v = rows.text(int(2 * i + 1));
                        const bool memo = f.type == db::FieldType::Memo;
                        if (!memo && f.size > 0 && vb::CharCount(v) > f.size)
                            out << QStringLiteral("%1 holds %2 characters: %3").arg(where).arg(vb::CharCount(v)).arg(v.left(60));
                        if (const QString c = controlIn(v, memo); !c.isEmpty())
                            out << QStringLiteral("%1 holds the control character %2: %3").arg(where, c, v.left(60));
                        if (!wholeCharacters(v)) out << QStringLiteral("%1 holds half a character: %2").arg(where, v.left(60));
                        for (const TypedText& typed : kRecognised)
                            if (v.contains(typed.mark) && !storedAsTyped(v, typed.typed, memo ? 0 : f.size, boxLengths_))
                                out << QStringLiteral("%1 holds %2 for %3").arg(where, v.left(60), typed.typed.left(20));
                    }
                }
            }
        }
        return out;
    }
    // The range of a number field: its type's, narrowed to that of the box
    // seen to fill it.
    NumberRange rangeOfField(const QString& where, const data::FieldDef& f) const {
        const NumberRange type = rangeOfType(f);
        const auto kind = fieldKinds_.constFind(where);
        if (kind == fieldKinds_.cend()) return type;
        const NumberRange box = data::rangeOf(*kind);
        return {std::max(type.low, box.low), std::min(type.high, box.high)};
    }
    // The number fields of the data files named where a row holds `v`, as
    // "file table.field".
    QSet<QString> holding(double v, const QSet<QString>& files) {
        QSet<QString> out;
        for (const data::FileDef& file : data::Catalogue::instance().files()) {
            if (!files.contains(file.name)) continue;
            db::DatabasePtr d = filled(file.name);
            const QSet<QString> present = tablesOf(d);
            for (const data::TableDef& t : file.tables) {
                if (!present.contains(t.name.toLower())) continue;
                QStringList columns, names;
                QVariantList values;
                for (const data::FieldDef& f : t.fields) {
                    if (f.type == db::FieldType::Date || f.type == db::FieldType::Boolean || f.type == db::FieldType::Text ||
                        f.type == db::FieldType::Memo)
                        continue;
                    columns << QStringLiteral("coalesce(max(abs(\"%1\" - ?) < 0.000001), 0)").arg(f.name);
                    names << f.name;
                    values << v;
                }
                if (columns.isEmpty()) continue;
                db::Cursor row(d, "select " + columns.join(", ") + " from \"" + t.name + "\"", values);
                if (!row.next()) continue;
                for (int i = 0; i < int(names.size()); ++i)
                    if (row.number(i) != 0) out << file.name + " " + t.name + "." + names[i];
            }
        }
        return out;
    }
    // The save actions the screen shows: its save and run buttons, and the
    // tab of the document screens that saves their header.
    QStringList saveButtons(const QString& name) {
        QStringList buttons;
        for (ui::CommandButton* b : usableControls<ui::CommandButton>(name))
            if (isSaveButton(name, b->objectName())) buttons << b->objectName();
        for (ui::OptionButton* o : usableControls<ui::OptionButton>(name))
            if (o->objectName().startsWith(QLatin1String("Option100")) && !o->value()) {
                buttons << o->objectName();
                break;
            }
        buttons.removeDuplicates();
        // (the close last: the other saves first, on the screen still open)
        if (savesOnClose(name) && ui::forms::find(name)) buttons << kWindowClosed;
        return buttons;
    }
    // Presses one save action by name; whether something was written.
    bool pressSave(const QString& name, const QString& button, const QString& what) {
        const qint64 before = writes();
        act(what, [&] {
            if (button == kWindowClosed) {
                if (ui::Form* f = ui::forms::find(name)) f->close();
                return;
            }
            for (ui::CommandButton* b : usableControls<ui::CommandButton>(name))
                if (b->objectName() == button) return b->click();
            for (ui::OptionButton* o : usableControls<ui::OptionButton>(name))
                if (o->objectName() == button) return o->click();
        });
        const bool wrote = writes() != before;
        if (wrote) ++oneBoxWrites_;
        return wrote;
    }
    // Types a value into one box as a paste, then leaves it: the box's own
    // length and character rules apply, its checks run.
    template <class Box>
    bool typeInto(const QString& name, const QString& box, const QString& value, const QString& what) {
        bool took = false;
        act(what, [&] {
            auto again = [&]() -> Box* {
                for (Box* b : usableControls<Box>(name))
                    if (b->objectName() == box && !b->isReadOnly()) return b;
                return nullptr;
            };
            Box* b = again();
            if (!b) return;
            emit b->GotFocus();
            if ((b = again())) {
                boxesTyped_ << box;
                if (b->maxLength() < 32767) boxLengths_ << b->maxLength();
                took = true;
                b->selectAll();
                if (value.isEmpty()) b->del();
                else b->insert(value);
            }
            if ((b = again())) {
                bool cancel = false;
                emit b->Validate(cancel);
                if (!cancel && (b = again())) emit b->LostFocus();
            }
        });
        return took;
    }
    // A box refused gets back what the record holds, typed and left as the
    // user would (a code box sets its list back).
    void setBack(const QString& name, const QString& box, const QString& held) {
        for (ui::TextBox* t : usableControls<ui::TextBox>(name))
            if (t->objectName() == box)
                act(QStringLiteral("%1 one box: %2 set back").arg(name, box), [&] {
                    QPointer<ui::TextBox> back(t);
                    back->setText(held);
                    if (back) emit back->LostFocus();
                });
    }
    // The list of the records: the screen's first list, or the one named for
    // the screens whose first list is a look-up.
    ui::DataGrid* recordList(const QString& name) {
        const RecordWay* way = recordWayOf(name);
        for (ui::DataGrid* g : usableControls<ui::DataGrid>(name))
            if (!way || !*way->list || g->objectName() == QLatin1String(way->list)) return g;
        return nullptr;
    }
    // A step of a record's way: a button pressed, or "box=text" typed into a
    // box and left.
    void wayStep(const QString& name, const char* step) {
        const QString s = QString::fromLatin1(step);
        if (s.isEmpty()) return;
        const qsizetype eq = s.indexOf('=');
        if (eq < 0) {
            for (ui::CommandButton* b : usableControls<ui::CommandButton>(name))
                if (b->objectName() == s) return act(name + " " + s + " pressed", [&] { b->click(); });
            return;
        }
        for (ui::TextBox* t : usableControls<ui::TextBox>(name))
            if (t->objectName() == s.left(eq))
                return act(name + " " + s + " typed", [&] {
                    QPointer<ui::TextBox> box(t);
                    emit box->GotFocus();
                    if (box) box->setText(s.mid(eq + 1));
                    if (box) emit box->LostFocus();
                });
    }
    // The screen, shown, goes to the row of its list of records (the way its
    // line of kRecordWays says); false when the list has no such row.
    bool goToRecord(const QString& name, int row) {
        const RecordWay* way = recordWayOf(name);
        if (way) wayStep(name, way->before);
        ui::DataGrid* list = recordList(name);
        if (!list || list->rowCount() <= row) return false;
        act(QStringLiteral("%1 row %2").arg(name).arg(row), [&] { list->doubleClickRow(row); });
        if (way) wayStep(name, way->after);
        return true;
    }
    // The screen shown on the record its boxes start from: its first record
    // where its first list has one, else as it opens. False when it did not
    // open.
    bool showOnRecord(const ScreenCase& sc, int row = 0) {
        const QString name = QString::fromLatin1(sc.name);
        resetScreens();
        gl_mode = QString::fromLatin1(sc.mode);
        gl_stk_bl = gl_mode == QLatin1String("BL") ? QStringLiteral("O") : QStringLiteral("N");
        gl_typ_doc = QString::fromLatin1(sc.typ);
        act(name + " shown", [&] { ui::forms::show(name); });
        if (!ui::forms::find(name)) return false;
        onRecord_ = goToRecord(name, row);
        fromRecord_ = fromRecord_ || onRecord_;
        return true;
    }
    // One hostile box at a time, the others as the record holds them: each
    // box of the screen as it shows a record gets the values the range its
    // screen declares for it refuses (data::declareNumberBox), then the
    // others until one is stored. The field a box of a declared kind fills
    // takes the box's range in the scan of the files: a number stored there
    // beyond it, or negative where the box holds none, is a fault, whichever
    // way the walk typed it. Says which boxes stored a hostile value.
    void storeOneBoxAtATime(const ScreenCase& sc) {
        const QString name = QString::fromLatin1(sc.name);
        // The first records of the list in turn: a box a record leaves shut
        // (the alert stock of an article not held in stock) is typed on the
        // next record that opens it.
        QSet<QString> tried;
        for (int row = 0; row < kRecordRows && !spent(); ++row) {
            if (!showOnRecord(sc, row)) return;
            if (row > 0 && !onRecord_) return;   // no such row
            storeBoxesOfRecord(sc, row, tried);
        }
    }
    void storeBoxesOfRecord(const ScreenCase& sc, int row, QSet<QString>& tried) {
        const QString name = QString::fromLatin1(sc.name);
        QStringList boxes;
        for (ui::TextBox* b : usableControls<ui::TextBox>(name))
            if (!b->isReadOnly() && !tried.contains(b->objectName())) boxes << b->objectName();
        boxes.removeDuplicates();
        // (a written save shows the record again; after a refused one the
        // box is set back, and the next box starts from the record again: a
        // refused save may have changed other boxes)
        bool fresh = true;
        for (const QString& box : boxes) {
            if (spent()) return;
            tried << box;
            const ui::Form* shown = ui::forms::find(name);
            if ((!fresh || !(shown && shown->isVisible())) && !showOnRecord(sc, row)) return;
            fresh = true;
            ui::TextBox* b = nullptr;
            for (ui::TextBox* t : usableControls<ui::TextBox>(name))
                if (t->objectName() == box) b = t;
            if (!b || !usable(b) || b->isReadOnly()) continue;
            const QString held = b->Text();
            const std::optional<data::NumberKind> kind = data::declaredNumberKind(b);
            // the values the box's range refuses first, then the others, those
            // a box most often takes first (a text, nothing, a price), a few
            // of them: a code box that takes none of them takes no other
            QStringList values, beyond;
            QStringList hostile = hostileValues();
            std::stable_partition(hostile.begin(), hostile.end(), [](const QString& v) {
                return v == kControls || v.isEmpty() || v == QLatin1String("12345678") || v == kQuoted;
            });
            for (const QString& v : hostile) {
                const std::optional<double> n = data::numberIn(v);
                if (kind && n && !data::rangeOf(*kind).holds(*n)) beyond << v;
                else if (values.size() < kOneBoxTries) values << v;
            }
            values = beyond + values;
            bool stored = false;
            if (kind) {
                // The field the box fills: a figure of its range no file holds,
                // saved, is found where it went; that field then takes the
                // box's range in the scan of the files. Stored, it is the
                // box's value stored; saved and found nowhere, the box stores
                // nothing of what it takes.
                const Probe probe = nextProbe(*kind);
                const QHash<QString, qint64> before = versions();
                typeInto<ui::TextBox>(name, box, probe.text, QStringLiteral("%1 one box: its field found from %2").arg(name, box));
                bool wrote = false;
                for (const QString& button : saveButtons(name))
                    wrote = pressSave(name, button, QStringLiteral("%1 one box: %2 probed, then %3").arg(name, box, button)) || wrote;
                if (wrote) {
                    stored = noteProbe(box, probe, *kind, before);
                    if (!showOnRecord(sc, row)) return;
                } else {
                    // a figure of its range typed on a record and saved
                    // changes the record: a save that writes nothing drops it
                    if (onRecord_) boxesLost_ << box;
                    setBack(name, box, held);
                }
                for (ui::TextBox* t : usableControls<ui::TextBox>(name))
                    if (t->objectName() == box) b = t;
                if (!b || !usable(b)) {
                    (stored ? boxesStored_ : boxesNotStored_) << box;
                    continue;
                }
            }
            for (const QString& v : values) {
                const bool mustRefuse = beyond.contains(v);
                if (stored && !mustRefuse) break;
                if (!usable(b) && !showOnRecord(sc, row)) break;
                for (ui::TextBox* t : usableControls<ui::TextBox>(name))
                    if (t->objectName() == box) b = t;
                if (!b || !usable(b)) break;
                typeInto<ui::TextBox>(name, box, v, QStringLiteral("%1 one box: '%2' typed in %3").arg(name, v.left(12), box));
                bool wrote = false;
                for (const QString& button : saveButtons(name))
                    wrote = pressSave(name, button, QStringLiteral("%1 one box: '%2' in %3, then %4").arg(name, v.left(12), box, button)) ||
                            wrote;
                if (!wrote) {
                    fresh = false;
                    setBack(name, box, held);
                    continue;
                }
                stored = true;
                ++storedValues_;
                // a written save leaves the card as it saved it: the next
                // value starts from the record again
                if (!showOnRecord(sc, row)) return;
                fresh = true;
            }
            if (stored) boxesStored_ << box;
            else boxesNotStored_ << box;
        }
    }
    // A figure of a box's range that no file holds, of its own for each box
    // (4375, 4376 ... for a count or a quantity, whole for an article sold
    // by the case; 43,75, 44,75 ... for an amount; 10,25, 10,26 ... for a
    // rate; 0,4375, 0,4376 ... for a fraction), with no more decimals than
    // such a box shows.
    struct Probe {
        double value = 0;
        QString text;
    };
    Probe nextProbe(data::NumberKind kind) {
        const int k = probes_++;
        using K = data::NumberKind;
        const bool whole = kind == K::Count || kind == K::Quantity || kind == K::PositiveQuantity;
        const double value = whole                 ? 4375 + k
                             : kind == K::Percent  ? 10.25 + 0.01 * k
                             : kind == K::Fraction ? 0.4375 + 0.0001 * k
                                                   : 43.75 + k;
        const int decimals = whole ? 0 : kind == K::Fraction ? 4 : 2;
        return {value, QString::number(value, 'f', decimals).replace('.', ',')};
    }
    // After a save that wrote, with a box's probe typed: the fields of the
    // files written that hold it take the box's kind. True when one does (the
    // box's value stored); else the box stores nothing it takes.
    bool noteProbe(const QString& box, const Probe& probe, data::NumberKind kind, const QHash<QString, qint64>& before) {
        QSet<QString> written;   // the files the save wrote to
        const QHash<QString, qint64> after = versions();
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (before.value(it.key(), -1) != it.value()) written << it.key();
        const QSet<QString> fields = holding(probe.value, written);
        for (const QString& field : fields)
            if (!fieldKinds_.contains(field)) fieldKinds_.insert(field, kind);
        if (fields.isEmpty()) {
            boxesLost_ << box;
            return false;
        }
        ++storedValues_;
        return true;
    }
    // A number column of a grid typed in place, declared by its screen
    // (data::declareNumberColumn); the walk types in its first row.
    struct DeclaredCell {
        QPointer<ui::DataGrid> grid;
        int column = 0;
        data::NumberKind kind = data::NumberKind::Amount;
        QString box() const { return grid ? QStringLiteral("%1[%2]").arg(grid->objectName()).arg(column) : QString(); }
    };
    // The declared number columns of the grids the screen shows with rows.
    std::vector<DeclaredCell> declaredCells(const QString& name) {
        std::vector<DeclaredCell> out;
        for (ui::DataGrid* g : usableControls<ui::DataGrid>(name)) {
            if (g->rowCount() == 0) continue;
            for (int c = 0; c < g->columnCount(); ++c)
                if (const auto kind = data::declaredColumnKind(g, c)) out.push_back({g, c, *kind});
        }
        return out;
    }
    // A value typed into a cell and the cell left, as the grid's editor does.
    static void typeInCell(const DeclaredCell& cell, const QString& value) {
        if (!cell.grid || cell.grid->rowCount() == 0) return;
        cell.grid->setRow(0);
        cell.grid->setCell(0, cell.column, value);
    }
    // One cell at a time: each declared number column of the screen's grids
    // gets a figure of its own range (see nextProbe), then the values its
    // range refuses, the screen's saves pressed after each. A grid the screen
    // shows on demand is reached by a row of its first list box (the table
    // to show).
    void storeCellsOneAtATime(const ScreenCase& sc) {
        const QString name = QString::fromLatin1(sc.name);
        if (!showOnRecord(sc)) return;
        QStringList grids;   // the grids with declared columns, shown or not
        if (ui::Form* f = ui::forms::find(name))
            for (ui::DataGrid* g : f->findChildren<ui::DataGrid*>())
                for (int c = 0; c < g->columnCount(); ++c)
                    if (data::declaredColumnKind(g, c)) grids << g->objectName();
        grids.removeDuplicates();
        for (const QString& grid : grids) {
            int reachedBy = -1;   // the row of the list box that shows the grid
            const auto cellsOf = [&] {
                std::vector<DeclaredCell> out;
                for (const DeclaredCell& c : declaredCells(name))
                    if (c.grid->objectName() == grid) out.push_back(c);
                return out;
            };
            const auto reach = [&]() -> std::vector<DeclaredCell> {
                std::vector<DeclaredCell> cells = cellsOf();
                if (!cells.empty() || spent() || !showOnRecord(sc)) return cells;
                if (!(cells = cellsOf()).empty()) return cells;
                for (ui::ComboBox* c : usableControls<ui::ComboBox>(name)) {
                    if (c->ListCount() < 2) continue;
                    const QString combo = c->objectName();
                    const int last = std::min(c->ListCount(), kMaxComboRows) - 1;
                    for (int row = reachedBy > 0 ? reachedBy : 1; row <= last && cells.empty(); ++row) {
                        for (ui::ComboBox* again : usableControls<ui::ComboBox>(name))
                            if (again->objectName() == combo)
                                act(QStringLiteral("%1 one cell: %2 row %3").arg(name, combo).arg(row),
                                    [&] { again->setListIndex(row); });
                        if (!(cells = cellsOf()).empty()) reachedBy = row;
                        if (reachedBy > 0) break;
                    }
                    break;   // the first list box only
                }
                return cells;
            };
            // (named now: a save that closes the screen takes its grids with it)
            std::vector<std::tuple<int, data::NumberKind, QString>> columns;
            for (const DeclaredCell& c : reach()) columns.emplace_back(c.column, c.kind, c.box());
            for (const auto& [col, kind, box] : columns) {
                const auto typeAndSave = [&](const QString& value, const QString& what) {
                    for (const DeclaredCell& c : reach())
                        if (c.column == col) act(QStringLiteral("%1 one cell: %2 typed in %3").arg(name, what, box), [&] { typeInCell(c, value); });
                    for (const QString& button : saveButtons(name))
                        pressSave(name, button, QStringLiteral("%1 one cell: %2 in %3, then %4").arg(name, what, box, button));
                };
                const Probe probe = nextProbe(kind);
                const QHash<QString, qint64> before = versions();
                const qint64 written = writes();
                typeAndSave(probe.text, probe.text);
                if (writes() != written) {
                    ++oneBoxWrites_;
                    (noteProbe(box, probe, kind, before) ? boxesStored_ : boxesNotStored_) << box;
                } else {
                    boxesLost_ << box;   // a cell left is saved: one that writes nothing drops it
                    boxesNotStored_ << box;
                }
                for (const QString& v : hostileValues())
                    if (const std::optional<double> n = data::numberIn(v); n && !data::rangeOf(kind).holds(*n) && !spent())
                        typeAndSave(v, "'" + v.left(12) + "'");
            }
        }
    }
    template <class T>
    std::vector<T*> usableControls(const QString& name) {
        std::vector<T*> out;
        if (ui::Form* f = ui::forms::find(name); f && f->isVisible())
            for (T* c : f->findChildren<T*>())
                if (usable(c)) out.push_back(c);
        return out;
    }
    // The commits each data file has had from other connections than the
    // walk's own.
    QHash<QString, qint64> versions() {
        QHash<QString, qint64> out;
        for (const data::FileDef& file : data::Catalogue::instance().files())
            if (file.location == data::Location::Data && QFileInfo::exists(dataDir() + file.name))
                out.insert(file.name, filled(file.name)->scalar("PRAGMA data_version").toLongLong());
        return out;
    }
    // The commits the data files have had from other connections than the
    // walk's own: a save that wrote something moves it.
    qint64 writes() {
        qint64 n = 0;
        for (const data::FileDef& file : data::Catalogue::instance().files())
            if (file.location == data::Location::Data && QFileInfo::exists(dataDir() + file.name))
                n += filled(file.name)->scalar("PRAGMA data_version").toLongLong();
        return n;
    }
    // Types one value into every box that takes typing (a text box, the edit
    // field of a combo box without rows; a date box empty or partly filled
    // gets a real date, so that the save goes on to the other boxes), then presses the save and run
    // buttons; the boxes an option, a tab or an entry button makes usable are
    // typed in next, a few levels deep. The document screens save their
    // header as their lines tab is chosen: that choice is their save.
    void typeEverywhere(const QString& name, const QString& value, const QString& phase, int turn) {
        static const QRegularExpression opener(QStringLiteral("^(cmdajout|cmdsai|cmdd4)"), QRegularExpression::CaseInsensitiveOption);
        QSet<QString> typed, pressed;
        QHash<QString, int> entries;   // presses of each entry button
        bool typedNow = false;   // a box of this value was typed in
        // A save pressed after a value was typed, and whether it wrote.
        const auto saved = [&](const QString& what, const std::function<void()>& press) {
            const qint64 before = writes();
            act(what, press);
            if (spent()) return;
            const bool wrote = writes() != before;
            if (!typedNow) {
                ++runs_;   // pressed with nothing typed: what a screen without boxes has
                if (wrote) ++runsWritten_;
                return;
            }
            ++saves_;
            if (wrote) ++savesWritten_;
        };
        for (int level = 0; level < 4 && !spent(); ++level) {
            bool typedAtLevel = false;   // a text or an edit field of this level took the value
            QStringList boxes;
            for (ui::TextBox* b : usableControls<ui::TextBox>(name))
                if (!b->isReadOnly() && !typed.contains(b->objectName())) boxes << b->objectName();
            boxes.removeDuplicates();
            for (const QString& box : boxes) {
                typed << box;
                const QString what = QStringLiteral("%1 %2: '%3' typed in %4").arg(name, phase, value.left(12), box);
                if (typeInto<ui::TextBox>(name, box, value, what)) typedNow = typedAtLevel = true;
            }
            for (ui::ComboBox* c : usableControls<ui::ComboBox>(name)) {
                const QString box = c->objectName();
                if (!c->isEditable() || c->ListCount() > 1 || typed.contains(box)) continue;
                typed << box;
                act(QStringLiteral("%1 %2: '%3' typed in %4").arg(name, phase, value.left(12), box), [&] {
                    QPointer<ui::ComboBox> b(c);
                    emit b->GotFocus();
                    if (!b || !b->lineEdit()) return;
                    boxesTyped_ << box;
                    if (b->lineEdit()->maxLength() < 32767) boxLengths_ << b->lineEdit()->maxLength();
                    typedNow = typedAtLevel = true;
                    b->lineEdit()->selectAll();
                    if (value.isEmpty()) b->lineEdit()->del();
                    else b->lineEdit()->insert(value);
                    if (b) emit b->LostFocus();
                });
            }
            for (ui::MaskedDate* d : usableControls<ui::MaskedDate>(name)) {
                const QString box = d->objectName();
                // (an empty box, or one the screen left to be completed: "01/01/____")
                if (typed.contains(box) || (!d->isEmpty() && !d->Text().contains(QLatin1Char('_')))) continue;
                typed << box;
                act(QStringLiteral("%1 %2: a date typed in %3").arg(name, phase, box), [&] {
                    QPointer<ui::MaskedDate> b(d);
                    emit b->GotFocus();
                    if (!b) return;
                    boxesTyped_ << box;
                    typedNow = true;
                    b->setText(d->mask() == QLatin1String("##/####") ? QStringLiteral("05/2026") : QStringLiteral("04/05/2026"));
                    bool cancel = false;
                    if (b) emit b->Validate(cancel);
                    if (b && !cancel) emit b->LostFocus();
                });
            }
            // The number cells of the grids typed in place: a cell left is
            // its own save.
            for (const DeclaredCell& cell : declaredCells(name)) {
                const QString box = cell.box();
                if (typed.contains(box)) continue;
                typed << box;
                boxesTyped_ << box;
                typedNow = typedAtLevel = true;
                saved(QStringLiteral("%1 %2: '%3' typed in %4").arg(name, phase, value.left(12), box),
                      [&] { typeInCell(cell, value); });
            }
            // A code of each list rather than its prompt row (a code box
            // typed over sets its list back to it), so that the save reaches
            // the checks of the number and text boxes; each value takes
            // another row (a job, a kind) where the list has several.
            // (lists in a frame the card shows on demand, the accounts, too)
            ui::Form* form = ui::forms::find(name);
            for (ui::ComboBox* c : form ? form->findChildren<ui::ComboBox*>() : QList<ui::ComboBox*>())
                if (c->isEnabled() && c->ListCount() > 1 && c->currentIndex() <= 0) {
                    const int row = 1 + turn % std::min(c->ListCount() - 1, kMaxComboRows);
                    act(QStringLiteral("%1 %2: %3 row %4").arg(name, phase, c->objectName()).arg(row),
                        [&] { c->setListIndex(row); });
                }
            // The next level: a tab, an option or an entry button not yet
            // used (each value starts from another option).
            ui::OptionButton* option = nullptr;
            const auto options = usableControls<ui::OptionButton>(name);
            for (size_t i = 0; i < options.size() && !option; ++i) {
                ui::OptionButton* o = options[(i + size_t(turn)) % options.size()];
                if (!pressed.contains(o->objectName() + QString::number(quintptr(o))) && !o->value()) option = o;
            }
            // (an entry button is pressed twice at most: the first press of
            // some shows their view, the second opens the entry)
            ui::CommandButton* entry = nullptr;
            for (ui::CommandButton* b : usableControls<ui::CommandButton>(name))
                if (!entry && entries.value(b->objectName()) < 2 && opener.match(b->objectName()).hasMatch()) entry = b;
            // The saves, once a value is in the boxes this level shows (a
            // level of dates alone first opens the next one: the criteria
            // of a statistic its option shows).
            if (typedAtLevel || level == 3 || (!option && !entry)) {
                QStringList buttons;
                for (ui::CommandButton* b : usableControls<ui::CommandButton>(name))
                    if (isSaveButton(name, b->objectName())) buttons << b->objectName();
                buttons.removeDuplicates();
                saveSeen_ = saveSeen_ || !buttons.isEmpty() || savesOnClose(name);
                for (const QString& button : buttons)
                    for (ui::CommandButton* b : usableControls<ui::CommandButton>(name))
                        if (b->objectName() == button) {
                            saved(QStringLiteral("%1 %2: '%3' then %4 pressed").arg(name, phase, value.left(12), button),
                                  [&] { b->click(); });
                            break;
                        }
                if (savesOnClose(name))
                    if (ui::Form* f = ui::forms::find(name); f && f->isVisible())
                        saved(QStringLiteral("%1 %2: '%3' then the window closed").arg(name, phase, value.left(12)),
                              [&] { f->close(); });
                // what the saves showed or hid
                option = nullptr;
                const auto now = usableControls<ui::OptionButton>(name);
                for (size_t i = 0; i < now.size() && !option; ++i) {
                    ui::OptionButton* o = now[(i + size_t(turn)) % now.size()];
                    if (!pressed.contains(o->objectName() + QString::number(quintptr(o))) && !o->value()) option = o;
                }
                entry = nullptr;
                for (ui::CommandButton* b : usableControls<ui::CommandButton>(name))
                    if (!entry && entries.value(b->objectName()) < 2 && opener.match(b->objectName()).hasMatch()) entry = b;
            }
            if (option) {
                pressed << option->objectName() + QString::number(quintptr(option));
                const QString what =
                    QStringLiteral("%1 %2: option %3 (%4) chosen").arg(name, phase, option->objectName(), option->text());
                if (option->objectName().startsWith(QLatin1String("Option100"))) {
                    saveSeen_ = true;
                    saved(what, [&] { option->click(); });
                }
                else act(what, [&] { option->click(); });
            }
            if (entry && usable(entry)) {
                ++entries[entry->objectName()];
                act(QStringLiteral("%1 %2: %3 pressed").arg(name, phase, entry->objectName()), [&] { entry->click(); });
            }
        }
    }
    QHash<QString, data::NumberKind> fieldKinds_;   // "file table.field" -> the kind of the box seen to fill it
    QStringList boxesStored_, boxesNotStored_;      // one box at a time: those a value was stored from, the others
    QStringList boxesLost_;                         // declared boxes whose figure of their range a save stored nowhere
    int oneBoxWrites_ = 0;                          // saves one box at a time that wrote to the data files
    int storedValues_ = 0;                          // hostile values stored one box at a time
    int probes_ = 0;                                // the figures typed to find the fields of the boxes
    bool storing_ = false;                          // questions answered so that the save goes on
    bool fromRecord_ = false;                       // one box at a time started from a record of the screen's list
    bool onRecord_ = false;                         // the screen shows the record asked for
    QSet<QString> boxesTyped_;   // the boxes typed in, by name
    QSet<int> boxLengths_;       // their lengths
    int saves_ = 0;              // save or run buttons pressed after a value was typed
    int savesWritten_ = 0;       // those that wrote to the data files
    int runs_ = 0;               // save or run buttons pressed before any value was typed
    int runsWritten_ = 0;        // those that wrote to the data files
    bool saveSeen_ = false;      // a save or run button (or the tab that saves) could be pressed
};

TEST_P(HostileInput, EveryBoxRefusesWhatItsFieldCannotHold) {
    const ScreenCase& sc = *GetParam().screen;
    setEdition(QString::fromLatin1(GetParam().edition));
    const QString name = QString::fromLatin1(sc.name);
    ui::setResponder([this](const ui::ShownMessage& m) {
        static const QStringList engine = {QStringLiteral("Numéro d'erreur"), QStringLiteral("err:"),
                                           QStringLiteral("Erreur de conversion"), QStringLiteral("disk is full"),
                                           QStringLiteral("Afficher la liste des erreurs")};
        for (const QString& e : engine)
            if (m.prompt.contains(e))
                ADD_FAILURE() << "engine error after " << current_.toStdString() << ": " << m.prompt.toStdString();
        if (m.prompt.startsWith(QLatin1String("Voulez-vous imprimer"))) return int(ui::vbNo);
        // one box at a time, the save goes on where it asks
        if (storing_ && (m.buttons() == ui::vbYesNo || m.buttons() == ui::vbYesNoCancel)) return int(ui::vbYes);
        if (storing_ && m.buttons() == ui::vbOKCancel) return int(ui::vbOK);
        return nextAnswer(m);
    });
    // A user of a depot: a new transfer note starts from its depots.
    gl_uti = QStringLiteral("49");
    fillData();
    for (const char* depot : {"DEP049", "DEP072", "DEP045"})
        filled("zendaro.mdb")->execute("INSERT OR REPLACE INTO strclient (clt_cod, clt_nom, clt_vil) VALUES (?, ?, 'ANGERS')",
                                       {depot, QStringLiteral("DEPOT ") + depot});
    // Two customers whose cards are not marked deleted: the lists that leave
    // the deleted ones out show them.
    filled("zendaro.mdb")->execute("UPDATE strclient SET clt_resp = '' WHERE clt_cod IN ('000001', '000002')");
    // Each customer on a delivery round: the beverage card saves a customer
    // only with its round.
    filled("zendaro.mdb")->execute("UPDATE strclient SET clt_tour1 = 'Lundi'");
    const QSet<QString> before = faults();
    QStringList untyped;   // the values the walk's bound left out
    int turn = 0;
    for (const QString& value : hostileValues()) {
        ++turn;
        if (spent()) {
            untyped << value.left(12);
            continue;
        }
        // as the screen opens, on its first record, on a new card
        // (the inner tab: a new card left as the screen fills it, its next
        // tab and that tab's new entry, as for the lines of a new note)
        for (const char* phase : {"opened", "first record", "new card", "inner tab"}) {
            resetScreens();
            gl_mode = QString::fromLatin1(sc.mode);
            gl_stk_bl = gl_mode == QLatin1String("BL") ? QStringLiteral("O") : QStringLiteral("N");
            gl_typ_doc = QString::fromLatin1(sc.typ);
            act(name + " shown", [&] { ui::forms::show(name); });
            if (!ui::forms::find(name)) break;
            if (qstrcmp(phase, "opened") == 0) {
                // typed in as it opens
            } else if (qstrcmp(phase, "first record") == 0) {
                if (!goToRecord(name, 0)) continue;
            } else {
                static const QRegularExpression add(QStringLiteral("^cmdajout"), QRegularExpression::CaseInsensitiveOption);
                QSet<QString> used;
                const int depth = qstrcmp(phase, "new card") == 0 ? 1 : 4;
                for (int level = 0; level < depth; ++level) {
                    if (level > 0)
                        for (ui::OptionButton* o : usableControls<ui::OptionButton>(name))
                            if (o->objectName().startsWith(QLatin1String("Option100")) && !o->value() &&
                                !used.contains(o->objectName())) {
                                used << o->objectName();
                                act(name + " tab " + o->objectName() + " chosen", [&] { o->click(); });
                                break;
                            }
                    // the add button that says most ("Nouveau document" rather than "+")
                    ui::CommandButton* b = nullptr;
                    for (ui::CommandButton* c : usableControls<ui::CommandButton>(name))
                        if (!used.contains(c->objectName()) && add.match(c->objectName()).hasMatch() &&
                            (!b || c->text().size() > b->text().size()))
                            b = c;
                    if (!b) continue;
                    used << b->objectName();
                    act(name + " " + b->objectName() + " pressed", [&] { b->click(); });
                }
                if (used.isEmpty()) continue;
            }
            typeEverywhere(name, value, QString::fromLatin1(phase), turn);
        }
    }
    // One hostile box at a time on the record the screen shows.
    QElapsedTimer oneBox;
    oneBox.start();
    storing_ = true;
    storeOneBoxAtATime(sc);
    storeCellsOneAtATime(sc);
    storing_ = false;
    resetScreens();
    gl_uti.clear();
    const QSet<QString> after = faults();
    for (const QString& f : after)
        if (!before.contains(f)) ADD_FAILURE() << "stored outside its field: " << f.toStdString();
    const QString reached = saves_ > 0 ? QStringLiteral("save reached %1 times (%2 wrote to the files)").arg(saves_).arg(savesWritten_)
                            : boxesTyped_.isEmpty() && runs_ > 0 ? QStringLiteral("no box to type in, run pressed %1 times").arg(runs_)
                            : saveSeen_                          ? QStringLiteral("save never reached")
                                                                 : QStringLiteral("no save or run button");
    std::fprintf(stderr, "[hostile] %s %s: %d boxes typed in, %s, %d actions\n", sc.name, GetParam().edition,
                 int(boxesTyped_.size()), qPrintable(reached), actions_);
    std::fprintf(stderr, "[hostile] %s %s: one box at a time, %d values stored from %d boxes (%lld ms, %d saves wrote); none from %s\n",
                 sc.name, GetParam().edition, storedValues_, int(boxesStored_.size()), (long long)oneBox.elapsed(), oneBoxWrites_,
                 qPrintable(boxesNotStored_.join(' ')));
    // A screen without a box to type in (a run of proposals) has its run
    // button pressed as it stands. The screens of the list per commit all
    // save or run something; of the others (`--full`: print forms,
    // look-ups, prints at once), a screen without a save only says so.
    if (!fullWalk() || saveSeen_) {
        if (boxesTyped_.isEmpty()) EXPECT_GT(runs_, 0) << sc.name << ": no box to type in and no run button pressed";
        else EXPECT_GT(saves_, 0) << sc.name << ": no save or run button was pressed after a value was typed";
    }
    const bool listed = walkedPerCommit(sc);
    // A card (a screen whose saves write) typed one box at a time on one of
    // its records stores what its boxes take: a card that stores nothing so
    // saves nothing the walk can check.
    if (fromRecord_ && (listed ? !noWriteReason(sc.name) : savesWritten_ + runsWritten_ + oneBoxWrites_ > 0) &&
        !(boxesStored_.isEmpty() && boxesNotStored_.isEmpty())) {
        EXPECT_GT(storedValues_, 0) << sc.name << ": typed one box at a time on its first record, no box stored a hostile value ("
                                    << boxesNotStored_.join(' ').toStdString() << ")";
    }
    // A screen of the list per commit writes what it is given: one whose
    // saves never wrote checks nothing, unless its line of kNoWriteSaves says
    // why it has no save that writes.
    if (const char* why = noWriteReason(sc.name)) {
        EXPECT_EQ(savesWritten_ + runsWritten_ + oneBoxWrites_, 0) << sc.name << " writes, yet kNoWriteSaves says: " << why;
    } else if (listed) {
        EXPECT_GT(savesWritten_ + runsWritten_ + oneBoxWrites_, 0) << sc.name << ": none of its saves wrote to the data files";
    }
    // A box that declares its range, given a figure of that range on a
    // record (or a cell typed in place) and saved, stores it.
    EXPECT_TRUE(boxesLost_.isEmpty()) << sc.name << ": typed a figure of their range, saved, and stored nowhere: "
                                      << boxesLost_.join(' ').toStdString();
    EXPECT_TRUE(untyped.isEmpty()) << sc.name << ": the walk's bound of " << kMaxActions << " actions left out "
                                   << untyped.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Walk, HostileInput, ::testing::ValuesIn(hostileCases()), walkName);

INSTANTIATE_TEST_SUITE_P(Walk, LineEntryRobustness, ::testing::ValuesIn(kLineEntryCases),
                         [](const ::testing::TestParamInfo<LineEntryCase>& info) {
                             return std::string("XA_facges_lines_") + info.param.typ + "_" + info.param.edition;
                         });

INSTANTIATE_TEST_SUITE_P(Walk, ScreensRobustness, ::testing::ValuesIn(walkCases()), walkName);
INSTANTIATE_TEST_SUITE_P(Editions, MainMenuRobustness, ::testing::ValuesIn(menuEditions()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The representative editions of each screen's line cover every behaviour
// its code has: every edition named in the screen's files and the files of
// its folder they include, and one edition they do not name.
QString sourceDir() {
    QString dir = qEnvironmentVariable("ZENDARO_SOURCE_DIR");
    if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath() + "/../../..";
    return QDir(dir).exists("src/program") ? QDir(dir).absolutePath() : QString();
}

// The files of a screen: those of the file that declares its class
// (XA_artges.h: XA_artges*.cpp), then what they include from their folder.
QStringList screenFiles(const QString& src, const QString& screen) {
    const QRegularExpression declares("\\bclass\\s+" + QRegularExpression::escape(screen) + "\\b\\s*[:{]");
    QString stem, folder;
    QDirIterator it(src, {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext() && stem.isEmpty()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && declares.match(QString::fromUtf8(f.readAll())).hasMatch()) {
            stem = QFileInfo(path).completeBaseName();
            folder = QFileInfo(path).absolutePath();
        }
    }
    if (stem.isEmpty()) return {};
    QStringList todo;
    for (const QFileInfo& fi : QDir(folder).entryInfoList({"*.h", "*.cpp"}, QDir::Files))
        if (fi.completeBaseName() == stem || fi.completeBaseName().startsWith(stem + "_")) todo << fi.absoluteFilePath();
    QStringList seen;
    const QRegularExpression include("#include \"([^\"]+)\"");
    while (!todo.isEmpty()) {
        const QString path = todo.takeLast();
        if (seen.contains(path)) continue;
        seen << path;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (auto m = include.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
            const QString included = m.next().captured(1);
            // The edition model holds the settings of every edition and is
            // no screen's own code: the check reads the codes a screen's own
            // files name.
            if (included == QLatin1String("shell/edition.h")) continue;
            const QFileInfo inc(src + "/" + included);
            if (inc.absolutePath() != folder) continue;
            for (const char* ext : {".h", ".cpp"}) {
                const QString p = folder + "/" + inc.completeBaseName() + ext;
                if (QFileInfo::exists(p)) todo << p;
            }
        }
    }
    return seen;
}

// What a screen's files read of the edition model: per block, its settings
// named in the files. A block is read through shell::edition() or
// editionOf(...) followed by its name, or through its type (a screen's own
// edition() giving its block); its settings are those the files name after a
// dot.
using EditionReads = QHash<QString, QStringList>;
EditionReads editionReads(const QString& text) {
    static const QRegularExpression chain("\\beditionOf\\s*\\((?:[^()]|\\([^()]*\\))*\\)\\s*\\.\\s*(\\w+)|"
                                          "\\bedition\\(\\)\\s*\\.\\s*(\\w+)");
    static const QRegularExpression type("\\b(Menu|Param|Customer|Supplier|Article|Document|Stock|Accounting|Bill|"
                                         "Statistics|Exchange|Printing)Edition\\b");
    static const QHash<QString, QString> blockOfType = {
        {"Menu", "menu"},         {"Param", "params"},     {"Customer", "customers"}, {"Supplier", "suppliers"},
        {"Article", "articles"},  {"Document", "documents"}, {"Stock", "stock"},      {"Accounting", "accounting"},
        {"Bill", "bills"},        {"Statistics", "statistics"}, {"Exchange", "exchanges"}, {"Printing", "printing"}};
    const QStringList blocks = shell::editionBlocks();
    QSet<QString> read;
    for (auto m = chain.globalMatch(text); m.hasNext();) {
        const auto hit = m.next();
        const QString name = hit.captured(1).isEmpty() ? hit.captured(2) : hit.captured(1);
        if (blocks.contains(name)) read << name;
    }
    for (auto m = type.globalMatch(text); m.hasNext();) read << blockOfType.value(m.next().captured(1));
    EditionReads out;
    for (const QString& b : read) {
        QStringList named;
        for (const QString& setting : shell::blockSettings(b))
            if (text.contains(QRegularExpression("\\.\\s*" + setting + "\\b"))) named << setting;
        if (!named.isEmpty()) out.insert(b, named);
    }
    return out;
}

QString readsFingerprint(const EditionReads& reads, const QString& code) {
    QStringList blocks = reads.keys();
    blocks.sort();
    QString out;
    for (const QString& b : blocks) out += b + ":\n" + shell::settingsFingerprint(shell::editionOf(code), b, reads.value(b)) + "\n";
    return out;
}

TEST(EditionsOfTheWalk, EveryBehaviourOfEachScreenIsWalked) {
    const QString root = sourceDir();
    if (root.isEmpty()) GTEST_SKIP() << "sources not found (ZENDARO_SOURCE_DIR)";
    QStringList codes;
    for (const char* e : kEditions) codes << QString::fromLatin1(e);
    const QRegularExpression named("\"(" + codes.join('|') + ")\"");
    // The editions of a screen and mode: those of all its lines (kinds).
    QHash<QString, QSet<QString>> editionsOfScreen;
    QSet<QString> everyEdition;
    for (const ScreenCase& sc : kScreens) {
        const QString key = QString::fromLatin1(sc.name) + "/" + sc.mode;
        if (sc.editions.empty()) everyEdition << key;
        for (const char* e : sc.editions) editionsOfScreen[key] << QString::fromLatin1(e);
    }
    for (const ScreenCase& sc : kScreens) {
        if (sc.editions.empty()) continue;   // walked in every edition
        const QString key = QString::fromLatin1(sc.name) + "/" + sc.mode;
        for (const char* e : sc.editions)
            EXPECT_TRUE(codes.contains(QString::fromLatin1(e))) << sc.name << ": unknown edition " << e;
        if (everyEdition.contains(key)) continue;   // another kind walks every edition
        // A screen registered as another screen's class opened with its own
        // profile reads that class's files.
        static const QHash<QString, QString> kProfileScreens = {{"GV_artges2012", "GV_artges"}};
        const QString screen = QString::fromLatin1(sc.name);
        const QStringList files = screenFiles(root + "/src", kProfileScreens.value(screen, screen));
        if (files.isEmpty()) {
            ADD_FAILURE() << sc.name << ": no header declares this screen's class";
            continue;
        }
        QSet<QString> inCode;
        for (const QString& path : files) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) continue;
            for (auto m = named.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) inCode << m.next().captured(1);
        }
        const QSet<QString> listed = editionsOfScreen.value(key);
        QStringList missing;
        for (const QString& c : codes)
            if (inCode.contains(c) && !listed.contains(c)) missing << c;
        bool standard = false;   // one edition the code does not name
        for (const QString& e : listed) standard = standard || !inCode.contains(e);
        EXPECT_TRUE(missing.isEmpty()) << sc.name << " mode '" << sc.mode << "': its code names "
                                       << missing.join(' ').toStdString() << ", missing from its editions";
        EXPECT_TRUE(standard) << sc.name << " mode '" << sc.mode
                              << "': no edition stands for those its code does not name";
        // The settings of the edition model the screen's files read: editions
        // whose settings differ there behave apart, and one of each must be
        // walked.
        QString text;
        for (const QString& path : files) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) text += QString::fromUtf8(f.readAll());
        }
        const EditionReads reads = editionReads(text);
        if (reads.isEmpty()) continue;
        QHash<QString, QStringList> alike;   // fingerprint -> editions
        for (const QString& c : codes) alike[readsFingerprint(reads, c)] << c;
        QStringList blocks = reads.keys();
        blocks.sort();
        for (auto it = alike.cbegin(); it != alike.cend(); ++it) {
            bool walked = false;
            for (const QString& e : it.value()) walked = walked || listed.contains(e);
            EXPECT_TRUE(walked) << sc.name << " mode '" << sc.mode << "': the editions " << it.value().join(' ').toStdString()
                                << " set what it reads of the edition model (" << blocks.join(' ').toStdString()
                                << ") apart from every edition walked";
        }
    }
}

} // namespace
