#include "shell/edition.h"
#include "shell/globals.h"
#include "support/sources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------- resolution

TEST(Edition, ResolvedPerCode) {
    struct Case {
        const char* code;
        const char* logo;
        documents::Kind defaultKind;
        bool managerOpens;
        const char* articleScreen;
        const char* movementGrid;
        bool specialPrices;
        const char* reprintForm;       // first form of the re-print dialog
        const char* paperBillDrawer;
        bool depotDocuments;
    };
    const Case cases[] = {
        {"XA", "", documents::Kind::FAC, true, "XA_artges", "DBGrid6", true, "MQ_facedt", "", false},
        {"VK", "imgvk", documents::Kind::BLV, false, "VK_artges", "DBGrid4", true, "", "VOSKEL FRERES SARL", true},
        {"GV", "imggv", documents::Kind::FAC, false, "GV_artges", "DBGrid6", true, "GV_facedt", "", false},
        {"IR", "", documents::Kind::FAC, false, "XA_artges", "DBGrid2", true, "IR_facedt", "", false},
        {"QM", "imgqm", documents::Kind::FAC, true, "XA_artges", "DBGrid2", true, "MQ_facedt", "FRANCE QUILBRANE", false},
        {"OZ", "", documents::Kind::FAC, true, "XA_artges", "DBGrid2", false, "ZH_facedt", "", false},
        {"QV", "", documents::Kind::FAC, true, "XA_artges", "DBGrid2", true, "QV_facedt", "", false},
        {"UE", "", documents::Kind::FAC, true, "XA_artges", "DBGrid2", true, "UE_facedt", "", false},
        {"ZZ", "", documents::Kind::FAC, true, "XA_artges", "DBGrid2", true, "MQ_facedt", "", false},   // a code named nowhere
        {"", "", documents::Kind::FAC, true, "XA_artges", "DBGrid2", true, "MQ_facedt", "", false},
    };
    for (const Case& c : cases) {
        const shell::Edition& e = shell::editionOf(c.code);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(e.code, c.code);
        EXPECT_EQ(e.menu.logo, c.logo);
        EXPECT_EQ(e.menu.defaultKind, c.defaultKind);
        EXPECT_EQ(e.menu.opensDocumentManager, c.managerOpens);
        EXPECT_EQ(e.menu.articleScreen, c.articleScreen);
        EXPECT_EQ(e.stock.movementGrid, c.movementGrid);
        EXPECT_EQ(e.params.specialPrices, c.specialPrices);
        EXPECT_EQ(e.printing.reprintForms.value(0), c.reprintForm);
        EXPECT_EQ(e.bills.paperBillDrawer, c.paperBillDrawer);
        EXPECT_EQ(e.documents.multiDepot, c.depotDocuments);
    }
    // Hooks: the site label beside the logo, the search's print form per depot.
    EXPECT_EQ(shell::editionOf("VK").menu.siteLabel("45"), "IVRENE");
    EXPECT_EQ(shell::editionOf("QM").menu.siteLabel("AT"), "ATELIER");
    EXPECT_EQ(shell::editionOf("VK").printing.searchForm("72"), "VK_facedt72");
    EXPECT_EQ(shell::editionOf("VK").printing.searchForm("10"), "");
    EXPECT_EQ(shell::editionOf("OZ").printing.searchForm("49"), "ZH_facedt");
    EXPECT_TRUE(shell::editionOf("OZ").printing.reprintAsksSheetBySheet);
    // The editions named for the parts written for them alone.
    EXPECT_TRUE(shell::editionOf(shell::editionCodes().beverage).stock.beverage);
    EXPECT_TRUE(shell::editionOf(shell::editionCodes().standard).documents.localInvoiceBlocks);
}

TEST(Edition, FollowsTheEditionCode) {
    const QString kept = gl_spe_cod;
    gl_spe_cod = "GV";
    EXPECT_EQ(shell::edition().code, "GV");
    EXPECT_EQ(&shell::edition(), &shell::editionOf("GV"));   // resolved once
    EXPECT_EQ(shell::setEdition("VK").menu.defaultKind, documents::Kind::BLV);
    EXPECT_EQ(gl_spe_cod, "VK");
    gl_spe_cod = kept;
}

// ---------------------------------------------------------------- menu table

// 'E' selectable, 'D' disabled, 'H' hidden after the whole table; '.' the
// table leaves the entry alone (as the screen defines it: selectable).
char stateOf(const std::vector<shell::MenuState>& states, const char* item) {
    bool visible = true, enabled = true, touched = false;
    for (const shell::MenuState& s : states)
        if (s.item == QLatin1String(item)) {
            touched = true;
            (s.setsVisible ? visible : enabled) = s.on;
        }
    if (!touched) return '.';
    return !visible ? 'H' : enabled ? 'E' : 'D';
}

TEST(Edition, MainMenuTable) {
    struct Login {
        const char* edition;
        const char* uti;
        const char* vqd;
    };
    const Login logins[] = {{"XA", "", ""}, {"VK", "49", ""}, {"VK", "45", ""}, {"GV", "", ""},
                            {"QM", "AT", ""}, {"IR", "", "TS"}, {"UE", "49", ""}};
    struct Row {
        const char* item;
        const char* states;   // one per login above
    };
    const Row table[] = {
        {"mnu1_fic_pro_ges", "EEEDDDD"},
        {"mnu1_fic_art_stk_und", ".DD...."},    // disabled in VK, else left alone
        {"mnu2_fac_cde_type", "EDDEDEE"},       // disabled in QM and VK
        {"mnu2_fac_lan_fab", ".DDD..."},        // disabled in GV and VK
        {"mnu2_vte_csg", "EDDEEDD"},            // XA, GV, QM, YB
        {"mnu2_vte_fac_fbl", "EEEEDED"},        // the representatives keep it in IR
        {"mnu2_vte_liv", "EEEEDDD"},            // ... but not the delivery notes
        {"mnu_autre", "EEEEDEH"},               // shown in XA GV TL VK IR QM; the workshop has it disabled
        {"mnu_autre_spe8", "HEDHHHH"},          // shown in VK, selectable at depot "49" only
        {"mnu_autre_spe1", "HHHEHHH"},          // the customer programs of GV
        {"mnu_util", "DDDEDDD"},                // GV only
        {"mnu3_sta", "....DD."},                // workshop of QM, representatives of IR
        {"mnu1_fic_art_stk", ".....D."},        // representatives of IR
        {"mnu1_fic_clt_ges", "......."},        // never touched
    };
    for (int i = 0; i < int(std::size(logins)); ++i) {
        const Login& l = logins[i];
        const auto states = shell::mainMenuStates(l.edition, l.uti, l.vqd);
        for (const Row& r : table)
            EXPECT_EQ(stateOf(states, r.item), r.states[i]) << l.edition << "/" << l.uti << "/" << l.vqd << " " << r.item;
    }
    // The representatives' workstations lose the Tessac exchanges; the other workstations keep them.
    EXPECT_EQ(stateOf(shell::mainMenuStates("IR", "", "TS"), "mnu_autre_ir_tessac"), 'D');
    EXPECT_EQ(stateOf(shell::mainMenuStates("IR", "", "WQ"), "mnu_autre_ir_tessac"), '.');
    EXPECT_EQ(stateOf(shell::mainMenuStates("IR", "", "WQ"), "mnu_autre_ir_export"), 'D');
}

// ---------------------------------------------------------------- edition codes stay in the model

// A literal code, its quoted code captured ("GV", QLatin1String("GV")), and
// what holds the edition's code: the edition code, an edition variable.
const QString kCodeLiteral = R"((?:QLatin1String|QStringLiteral|QString)?\(?("[A-Z][A-Z0-9]")\)?)";
const QString kEditionHeld = R"((?:gl_spe_cod|\bspe_cod\b|\b\w*[Ee]dition\b|\be\b)(?:\(\))?)";
// A literal code compared with the edition's, either way round.
const QRegularExpression kEditionIsCode(kEditionHeld + R"(\s*[!=]=\s*)" + kCodeLiteral);
const QRegularExpression kCodeIsEdition(kCodeLiteral + R"(\s*[!=]=\s*)" + kEditionHeld);

// A line that compares an edition code with a literal code: the edition
// code, an edition variable, the edition predicates of a screen.
bool comparesEditionCode(const QString& line) {
    static const QRegularExpression patterns[] = {
        kEditionIsCode,
        kCodeIsEdition,
        QRegularExpression(R"(\bin\(\s*)" + kEditionHeld + R"(\s*,\s*\{\s*")"),
        QRegularExpression(R"(\b(?:isEdition|is|among)\s*\(\s*"[A-Z][A-Z0-9]")"),
        QRegularExpression(R"(\bisEdition\s*\()"),
        QRegularExpression(R"(\bis[A-Z]{2}\s*\()"),
        // A list of edition codes.
        QRegularExpression(R"(\{\s*"[A-Z][A-Z0-9]"\s*,\s*"[A-Z][A-Z0-9]")"),
    };
    // Most lines hold no code literal and no predicate: they are passed at once.
    static const QRegularExpression candidate(R"("[A-Z][A-Z0-9]"|\bis[A-Z]{2}\s*\(|isEdition)");
    if (!candidate.match(line).hasMatch()) return false;
    for (const QRegularExpression& p : patterns)
        if (p.match(line).hasMatch()) return true;
    return false;
}

// A line that names a site's code as a literal: a depot's user code or a
// representative's workstation, which code outside the model asks for by
// name (shell::depots(), shell::tradeRepresentatives()).
bool namesSiteCode(const QString& line) {
    static const QRegularExpression code(R"re("(?:45|49|72|FL|TS|WQ)")re");
    return code.match(line).hasMatch();
}

// A line that names an edition's code as a literal, alone or in a list of
// codes ("GV", "OZ KS OJ"), whatever it is compared with or handed to: code
// outside the model asks the model (its blocks, shell::editionCodes()).
// The codes are every edition the model and its profiles tell apart.
bool namesEditionCode(const QString& line) {
    static const QString one = "(?:" + shell::editionCodes().all.join('|') + ")";
    static const QRegularExpression code(QStringLiteral("\"") + one + QStringLiteral("(?: ") + one +
                                         QStringLiteral(")*\""));
    return code.match(line).hasMatch();
}

// The codes a line compares the edition with, or hands to an edition test:
// those of the comparisons alone, not every quoted code of the line
// (`e == QLatin1String("QM")) m.workshopUser = QStringLiteral("AT")`
// compares QM alone: AT is the workshop user's code).
QStringList comparedCodes(const QString& line) {
    static const QRegularExpression comparisons[] = {
        kEditionIsCode,
        kCodeIsEdition,
        QRegularExpression(R"(\bin\(\s*)" + kEditionHeld + R"(\s*,\s*\{([^}]*)\})"),
        QRegularExpression(R"re(\b(?:isEdition|is|among)\s*\(\s*(?:\w+\s*,\s*)?("[A-Z][A-Z0-9](?: [A-Z][A-Z0-9])*"))re"),
        // a list of edition codes
        QRegularExpression(R"re(\{(\s*"[A-Z][A-Z0-9]"(?:\s*,\s*"[A-Z][A-Z0-9]")+)\s*\})re"),
    };
    static const QRegularExpression codes(R"re("([A-Z][A-Z0-9](?: [A-Z][A-Z0-9])*)")re");
    QStringList out;
    for (const QRegularExpression& c : comparisons)
        for (auto m = c.globalMatch(line); m.hasNext();)
            for (auto it = codes.globalMatch(m.next().captured(1)); it.hasNext();) out << it.next().captured(1).split(' ');
    out.removeDuplicates();   // a list handed to in() is a list too
    return out;
}

TEST(EditionCodes, TheCodesALineComparesTheEditionWith) {
    const struct {
        const char* line;
        const char* codes;
    } cases[] = {
        {R"(if (e == QLatin1String("QM")) m.workshopUser = QStringLiteral("AT");)", "QM"},
        {R"(const bool vk = e == QLatin1String("VK"), gv = e == QLatin1String("GV");)", "VK GV"},
        {R"(if (QLatin1String("XA") == edition) p.form = QStringLiteral("ZZ");)", "XA"},
        {R"(if (in(e, {"OZ", "KS", "OJ"})) header << "fac_imm";)", "OZ KS OJ"},
        {R"(m.opensDocumentManager = !among(e, "VK IR GV");)", "VK IR GV"},
        {R"(if (is("IR") || is("GV")) l.set("fac_lib", "TX");)", "IR GV"},
        {R"(static const QStringList none{"KS", "TL", "OJ"};)", "KS TL OJ"},
        {R"(return uti == QLatin1String("AT") ? QStringLiteral("ATELIER") : QStringLiteral("COMPLET");)", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(comparedCodes(QString::fromUtf8(c.line)).join(' ').toStdString(), c.codes) << c.line;
}

// Fingerprints tell editions apart by the settings asked for only.
TEST(Edition, FingerprintsOfTheSettingsRead) {
    const shell::Edition& xa = shell::editionOf("XA");
    const shell::Edition& gv = shell::editionOf("GV");
    for (const QString& b : shell::editionBlocks())
        if (b != "statistics" && b != "exchanges") { EXPECT_FALSE(shell::blockSettings(b).isEmpty()) << b.toStdString(); }
    EXPECT_NE(shell::settingsFingerprint(xa, "customers"), shell::settingsFingerprint(gv, "customers"));
    EXPECT_NE(shell::settingsFingerprint(xa, "customers", {"beverage"}), shell::settingsFingerprint(gv, "customers", {"beverage"}));
    EXPECT_EQ(shell::settingsFingerprint(xa, "customers", {"vehicles"}), shell::settingsFingerprint(gv, "customers", {"vehicles"}));
    EXPECT_EQ(shell::settingsFingerprint(xa, "customers", {"vehicles"}), "vehicles=0");
    // the small rules by their answers: the sites of VK, none in XA
    EXPECT_NE(shell::settingsFingerprint(xa, "menu", {"siteLabel"}), shell::settingsFingerprint(shell::editionOf("VK"), "menu", {"siteLabel"}));
    EXPECT_TRUE(shell::settingsFingerprint(xa, "nothing").isEmpty());
}

TEST(EditionCodes, RecognisedComparisons) {
    const struct {
        const char* line;
        bool compares;
    } cases[] = {
        {R"(if (gl_spe_cod == QLatin1String("GV")) x();)", true},
        {R"(const bool vk = ctx.edition == QLatin1String("VK");)", true},
        {R"(if (profile_->edition != QStringLiteral("QM")))", true},
        {R"(if (e == QLatin1String("TL") || e == QLatin1String("UV")))", true},
        {R"(if (QLatin1String("XA") == edition) ...)", true},
        {R"(if (in(e, {"OZ", "KS", "OJ"})) header << "fac_imm";)", true},
        {R"(if (isEdition("VK")) {)", true},
        {R"(bool isVK(const QString& e) { return true; })", true},
        {R"(if (is("IR") || is("GV")) l.set("fac_lib", text);)", true},
        {R"(static const QStringList none{"KS", "TL", "OJ"};)", true},
        {R"(if (gl_uti == QLatin1String("AT")) ...)", false},
        {R"(if (gl_vqd == QLatin1String("TS") || gl_vqd == QLatin1String("FL")))", false},
        {R"(if (txt_sel == QLatin1String("10")) Combo3->setFocus();)", false},
        {R"(if (Txtart->Text() == QLatin1String("TX")) return;)", false},
        {R"(const Edition& e = editionOf(code);)", false},
        {R"(isOn(rs.text("clt_bloq")))", false},
    };
    for (const auto& c : cases) EXPECT_EQ(comparesEditionCode(QString::fromUtf8(c.line)), c.compares) << c.line;
}

TEST(EditionCodes, RecognisedSiteCodes) {
    const struct {
        const char* line;
        bool names;
    } cases[] = {
        {R"(if (gl_uti == QLatin1String("49")) x();)", true},
        {R"(if (customer.startsWith(QLatin1String("72"))) ...)", true},
        {R"(if (c.atDepot("45")) return;)", true},
        {R"(if (gl_vqd == QLatin1String("TS") || gl_vqd == "FL"))", true},
        {R"({"mnu_autre_45", {{&gl_mode, "0"}, {&gl_typ_doc, "45"}}, "VK_extract"},)", true},
        {R"(if (gl_uti == shell::depots().ostrane.user) x();)", false},
        {R"(return {QString(), QStringLiteral("450000")};)", false},
        {R"({"mnu_autre_45", {{&gl_mode, "0"}, {&gl_typ_doc, ivrene}}, "VK_extract"},)", false},
        {R"(p.printForm = QStringLiteral("VK_facedt49");)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(namesSiteCode(QString::fromUtf8(c.line)), c.names) << c.line;
}

TEST(EditionCodes, RecognisedEditionCodes) {
    const struct {
        const char* line;
        bool names;
    } cases[] = {
        {R"(d->ctx.edition = QStringLiteral("GV");)", true},
        {R"(PostingRules rules = postingRules(QStringLiteral("GV"), true);)", true},
        {R"(return {t01(), t02("XA"), t03()};)", true},
        {R"(if (among(code, "OZ KS OJ")) x();)", true},
        {R"(if (code == QLatin1String("UJ")) x();)", true},
        {R"(shell::openScreen(QStringLiteral("XA_artges"));)", false},
        {R"(p.printForm = QStringLiteral("GV_facedt");)", false},
        {R"(if (gl_uti == QLatin1String("AT")) ...)", false},
        {R"(if (kind == QLatin1String("FAC")) ...)", false},
        {R"(const QString logo = QStringLiteral("imggv");)", false},
        {R"(d->ctx.edition = shell::editionCodes().beverage;)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(namesEditionCode(QString::fromUtf8(c.line)), c.names) << c.line;
}

using testsupport::sourceRoot;

// The program's editions, the list the data-folder command takes a new
// folder's edition from, are the editions the model knows: every code its
// rules and the profiles compare the edition with and the print-form table
// names, and none other (no user, depot or site code).
TEST(EditionCodes, TheProgramsEditionsAreThoseTheModelNames) {
    const QString root = sourceRoot();
    if (root.isEmpty()) GTEST_SKIP() << "sources not found (ZENDARO_SOURCE_DIR)";
    QStringList named;
    for (const shell::PrintFormRow& r : shell::printForms())
        for (const QString& code : QString::fromLatin1(r.editions).split(' ', Qt::SkipEmptyParts))
            if (code != "*") named << code;
    for (const char* file : {"src/shell/edition.cpp", "src/documents/core/facges_profile.cpp",
                             "src/statistics/stat_profile.cpp", "src/documents/core/conversion_profile.cpp"}) {
        QFile f(root + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        for (const QString& raw : QString::fromUtf8(f.readAll()).split('\n'))
            named << comparedCodes(testsupport::withoutComment(raw));
    }
    named.removeDuplicates();
    named.sort();
    EXPECT_EQ(named.join(' ').toStdString(), shell::editionCodes().all.join(' ').toStdString());
    // the workshop user's code is no edition
    EXPECT_FALSE(shell::editionCodes().all.contains(shell::editionOf("QM").menu.workshopUser));
}

TEST(EditionCodes, ComparedOnlyInTheEditionModelAndTheProfiles) {
    const QString root = sourceRoot();
    if (root.isEmpty()) GTEST_SKIP() << "sources not found (ZENDARO_SOURCE_DIR)";
    // The edition model, and the profiles of the families of screens: a whole
    // file, or the part of a file from the line that opens a profile builder
    // to the line that follows it. Nothing else is left out: a screen or a
    // print form named for an edition (VK_*, GV_* ...) asks the model as
    // every other file does. The data layer sits below the model, so the
    // edition a new data folder starts with is written in its options.
    struct Allowed {
        const char* file;
        const char* from = nullptr;
        const char* to = nullptr;
    };
    const Allowed allowed[] = {
        {"src/shell/edition.h"},
        {"src/shell/edition.cpp"},
        {"src/documents/core/facges_profile.h"},
        {"src/documents/core/facges_profile.cpp"},
        {"src/statistics/stat_profile.cpp"},
        {"src/documents/core/conversion_profile.cpp"},
        {"src/data/catalogue.h", "struct FolderOptions {", "};"},
    };
    QStringList found, sites, codes;
    testsupport::forEachSource(root, {"*.cpp", "*.h"}, [&](const QString& rel, const QString& text) {
        const Allowed* allowance = nullptr;
        for (const Allowed& a : allowed)
            if (rel == QLatin1String(a.file)) allowance = &a;
        if (allowance && !allowance->from) return;
        const QStringList lines = text.split('\n');
        bool inProfile = false;
        for (int i = 0; i < lines.size(); ++i) {
            if (allowance && lines[i].startsWith(QLatin1String(allowance->from))) inProfile = true;
            if (allowance && lines[i].startsWith(QLatin1String(allowance->to))) inProfile = false;
            if (inProfile) continue;
            const QString line = testsupport::withoutComment(lines[i]);
            if (comparesEditionCode(line)) found << rel + ":" + QString::number(i + 1) + ": " + lines[i].trimmed();
            if (namesSiteCode(line)) sites << rel + ":" + QString::number(i + 1) + ": " + lines[i].trimmed();
            if (namesEditionCode(line)) codes << rel + ":" + QString::number(i + 1) + ": " + lines[i].trimmed();
        }
    });
    EXPECT_TRUE(found.isEmpty()) << "edition codes compared outside the edition model (ask shell::edition()):\n"
                                 << found.join('\n').toStdString();
    EXPECT_TRUE(sites.isEmpty()) << "site codes written outside the edition model (ask shell::depots() or "
                                    "shell::tradeRepresentatives()):\n"
                                 << sites.join('\n').toStdString();
    EXPECT_TRUE(codes.isEmpty()) << "edition codes written outside the edition model (ask shell::edition() or "
                                    "shell::editionCodes()):\n"
                                 << codes.join('\n').toStdString();
}

// A print form of the documents named in a line of code: an edition's form
// ("MQ_facedt", "VK_facedt49b", "GV_local_facedt_une", "zfacedtks") or the
// supplier-order form; the re-print dialog (XA_facedt) is a screen.
bool namesPrintForm(const QString& line) {
    static const QRegularExpression form(
        QStringLiteral(R"re("(?!XA_facedt")(?:[A-Z]{2}_(?:local_)?facedt\w*|zfacedtks|[A-Z]{2}_cdefrsedt)")re"));
    return form.match(line).hasMatch();
}

TEST(PrintForms, RecognisedNames) {
    const struct {
        const char* line;
        bool names;
    } cases[] = {
        {R"(return QStringLiteral("MQ_facedt");)", true},
        {R"(if (invoices) return QStringLiteral("VK_facedt49b");)", true},
        {R"({"OZ", "ZH_facedt"}, {"KS", "zfacedtks"},)", true},
        {R"(: QStringLiteral("GV_local_facedt_une");)", true},
        {R"(p.supplierOrderForm = QStringLiteral("GV_cdefrsedt");)", true},
        {R"(shell::openScreen(QStringLiteral("XA_facedt"), request);)", false},
        {R"(p.printForm = shell::printFormOf(e, shell::FormUse::Conversion);)", false},
        {R"(shell::openScreen(QStringLiteral("XA_edtfou"));)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(namesPrintForm(QString::fromUtf8(c.line)), c.names) << c.line;
}

// Which form an edition prints with is said once, in the edition model's
// table (shell::printForms()): a second table of form names anywhere else
// (a profile, a screen, a hand-off) fails here. The form files name
// themselves, and the program registers every screen by its name.
TEST(PrintForms, NamedOnlyInTheOneTable) {
    const QString root = sourceRoot();
    if (root.isEmpty()) GTEST_SKIP() << "sources not found (ZENDARO_SOURCE_DIR)";
    QStringList found;
    testsupport::forEachSource(root, {"*.cpp", "*.h"}, [&](const QString& rel, const QString& text) {
        if (rel.startsWith(QLatin1String("src/printing/")) || rel.startsWith(QLatin1String("src/program/"))) return;
        const QStringList lines = text.split('\n');
        const bool model = rel == QLatin1String("src/shell/edition.cpp");
        bool inTable = false;
        for (int i = 0; i < lines.size(); ++i) {
            if (model && lines[i].startsWith(QLatin1String("const std::vector<PrintFormRow>& printForms() {"))) inTable = true;
            if (inTable && lines[i].startsWith(QLatin1String("}"))) inTable = false;
            if (inTable) continue;
            if (namesPrintForm(testsupport::withoutComment(lines[i])))
                found << rel + ":" + QString::number(i + 1) + ": " + lines[i].trimmed();
        }
    });
    EXPECT_TRUE(found.isEmpty()) << "print forms named outside the edition model's table (ask shell::printFormOf()):\n"
                                 << found.join('\n').toStdString();
}

} // namespace
