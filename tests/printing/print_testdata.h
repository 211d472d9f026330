#pragma once
// Documents, customers and lines for the print form tests.
#include "platform/db/db.h"
#include "platform/print/surface.h"
#include "platform/ui/forms.h"
#include "printing/forms.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/requests.h"
#include "support/fixture.h"
#include "support/pages.h"
#include "support/rows.h"

#include <QRectF>
#include <algorithm>
#include <QVariantMap>

namespace print_testdata {

// Every document print form, with the edition (and the depot) it prints in.
struct DocumentForm {
    const char* form;
    const char* edition;
    const char* depot = "";
};
inline const DocumentForm kDocumentForms[] = {
    {"MQ_facedt", "XA"},   {"QV_facedt", "QV"},     {"YG_facedt", "YG"},     {"NB_facedt", "NB"},
    {"DQ_facedt", "DQ"},   {"UE_facedt", "UE"},     {"QR_facedt", "QR"},     {"XK_facedt", "XK"},
    {"WU_facedt", "WU"},   {"YV_facedt", "YV"},     {"TL_facedt", "TL"},     {"ZH_facedt", "OZ"},
    {"ZH_facedt", "YW"},   {"zfacedtks", "KS"},     {"VK_facedt49", "VK", "49"}, {"VK_facedt72", "VK", "49"},
    {"VK_facedt45", "VK", "49"}, {"VK_facedt49b", "VK", "49"}, {"VK_facedt", "VK", "49"},
    {"IR_facedt", "IR"},   {"GV_facedt", "GV"},     {"GV_facedt_une", "GV"},
};

// A document header with the fields the print forms need; `extra` overrides.
inline void addHeader(db::Database& d, const QString& no, const QString& cde, const QString& fdat,
                      const QVariantMap& extra = {}) {
    QVariantMap v{{"fac_no", no},        {"fac_lg", "ENT"},       {"fac_cde", cde},       {"fac_nom", "DUPONT SARL"},
                  {"fac_ad1", "1 RUE"},  {"fac_cp", "69000"},     {"fac_vil", "LYON"},    {"fac_ad1c", "1 RUE DES LILAS"},
                  {"fac_cpc", "69000"},  {"fac_vilc", "LYON"},    {"fac_fdat", fdat},     {"fac_edat", "31/03/2015"},
                  {"fac_sai", "EUR"},    {"fac_eur", 100000.0},   {"fac_rglt", "01"},     {"fac_fco", "N"},
                  {"fac_cdat", "__/__/____"}, {"fac_cpt", "N"},   {"fac_rem", 0.0},       {"fac_esc", 0.0},
                  {"fac_port", 0.0},     {"fac_acpt", 0.0},       {"fac_exo", 0.0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) v[it.key()] = it.value();
    testing_support::addRow(d, "strfacent", v);
    testing_support::addRow(d, "strfaclig", {{"fac_no", no}, {"fac_lg", "000"}, {"fac_lib", ""}});
}

inline void addLine(db::Database& d, const QString& no, const QString& lg, const QString& lib, double qty, double pv,
                    double ht, const QVariant& tva = "2", const QVariantMap& extra = {}) {
    QVariantMap v{{"fac_no", no},   {"fac_lg", lg},   {"fac_art", "ART1"}, {"fac_cok", "000"}, {"fac_lib", lib},
                  {"fac_qtel", qty}, {"fac_pv", pv},  {"fac_ht", ht},       {"fac_tva", tva}};
    for (auto it = extra.begin(); it != extra.end(); ++it) v[it.key()] = it.value();
    testing_support::addRow(d, "strfaclig", v);
}

inline void addTextLine(db::Database& d, const QString& no, const QString& lg, const QString& memo) {
    testing_support::addRow(d, "strfaclig", {{"fac_no", no}, {"fac_lg", lg}, {"fac_art", "TX"}, {"fac_cok", "TXT"},
                                              {"fac_memo", memo}, {"fac_qtel", 0.0}, {"fac_pv", 0.0}, {"fac_ht", 0.0}});
}

inline void addCustomer(db::Database& zendaro, const QString& code, double copies = 0, const QVariantMap& extra = {}) {
    QVariantMap v{{"clt_cod", code}, {"clt_nom", "DUPONT SARL"}, {"clt_exem", copies}, {"clt_nic", "FR12345678901"},
                  {"clt_trt", "L"},  {"clt_bque", "12345"},      {"clt_guic", "00067"}, {"clt_ncpt", "00012345678"},
                  {"clt_rib", "90"}, {"clt_dom", "CIC LYON"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) v[it.key()] = it.value();
    testing_support::addRow(zendaro, "strclient", v);
}

// The supplier file (trafic.mdb) of the supplier prints: the VAT rates of
// the codes "1" to "3", the payment term "02" and the supplier "000007".
inline void addSupplierTables(db::Database& trafic, const QString& term) {
    for (const auto& [code, rate] : std::initializer_list<std::pair<const char*, double>>{{"1", 5.5}, {"2", 20.0}, {"3", 10.0}})
        testing_support::addRow(trafic, "strparfac", {{"par1_cde", code}, {"par1_tx", rate}});
    testing_support::addRow(trafic, "strparrgt", {{"cde_rglt", "02"}, {"lib_rglt", term}});
    testing_support::addRow(trafic, "strfournis", {{"fou_cod", "000007"}, {"fou_nom", "BOISSONS DU SUD"}});
}

// The text printed at (x, y) on a page, "" when none.
inline QString textAt(const print::Document& d, int page, double x, double y) {
    for (const print::TextOp& t : d.textsOn(page))
        if (qAbs(t.x - x) < 0.5 && qAbs(t.y - y) < 0.5) return t.text;
    return QString();
}

// The text printed from x on the row whose cells start at y: at y, or a
// little lower when it was printed smaller on the row's baseline.
inline QString textOnRow(const print::Document& d, int page, double x, double y) {
    for (const print::TextOp& t : d.textsOn(page))
        if (qAbs(t.x - x) < 0.5 && t.y > y - 0.5 && t.y < y + 20) return t.text;
    return QString();
}

// The text printed from x on the baseline of the row whose cells start at
// y in `rowSize` points: a text printed smaller to fit stands lower, on the
// same line. "" when none.
inline QString textOnBaseline(const print::Document& d, int page, double x, double y, double rowSize) {
    for (const print::TextOp& t : d.textsOn(page)) {
        if (qAbs(t.x - x) >= 0.5) continue;
        print::RecordingSurface s;
        s.setFont(t.fontName, rowSize, t.bold, t.italic, t.underline);
        if (qAbs(testing_support::baselineOf(t) - (y + s.textAscent())) < 0.5) return t.text;
    }
    return QString();
}

// The right edge of a text printed on row y that reads `text`, -1 when none.
inline double rightEdgeOf(const print::Document& d, int page, double y, const QString& text) {
    for (const print::TextOp& t : d.textsOn(page))
        if (qAbs(t.y - y) < 0.5 && t.text == text) {
            print::RecordingSurface s;
            s.setFont(t.fontName, t.fontSize, t.bold, t.italic, t.underline);
            return t.x + s.textWidth(t.text);
        }
    return -1;
}

using testing_support::savePdfIfAsked;

// The texts of a run that start with `text`: how many, and the first (null: none).
inline int countStarting(const print::Document& d, const QString& text) {
    return int(std::count_if(d.texts.begin(), d.texts.end(), [&](const print::TextOp& t) { return t.text.startsWith(text); }));
}
inline const print::TextOp* firstStarting(const print::Document& d, const QString& text) {
    for (const print::TextOp& t : d.texts)
        if (t.text.startsWith(text)) return &t;
    return nullptr;
}

// The box a text's letters take on its page, in twips: its width, and the
// height of its size (a point is 20 twips).
inline QRectF letterBox(const print::TextOp& t) {
    print::RecordingSurface s;
    s.setFont(t.fontName, t.fontSize, t.bold, t.italic, t.underline);
    return QRectF(t.x, t.y, s.textWidth(t.text), t.fontSize * 20);
}

// The texts whose letters' boxes lie inside `cell` on a page, from the top
// down, each with its size: "T 6 | V 6 | A 6".
inline QString textsInCell(const print::Document& d, int page, const QRectF& cell) {
    std::vector<print::TextOp> in;
    for (const print::TextOp& t : d.textsOn(page))
        if (!t.text.trimmed().isEmpty() && cell.contains(letterBox(t))) in.push_back(t);
    std::sort(in.begin(), in.end(), [](const print::TextOp& a, const print::TextOp& b) { return a.y < b.y; });
    QStringList out;
    for (const print::TextOp& t : in) out << QStringLiteral("%1 %2").arg(t.text).arg(t.fontSize);
    return out.join(QStringLiteral(" | "));
}

// What an office laser printer prints of an A4 sheet, in the forms' twips:
// it leaves 4.2 mm unprinted on every side, and the forms count from the
// corner of what it prints.
inline QRectF printableArea(const print::Document& d) {
    constexpr double margins = 2 * 4.2 / 25.4 * 1440;
    const bool landscape = d.orientation == QPageLayout::Landscape;
    return QRectF(0, 0, (landscape ? 16838 : 11906) - margins, (landscape ? 11906 : 16838) - margins);
}

// The texts of a page whose letters leave the printable area.
inline QStringList textsPastThePrintableArea(const print::Document& d, int page) {
    QStringList out;
    const QRectF area = printableArea(d);
    for (const print::TextOp& t : d.textsOn(page))
        if (!t.text.trimmed().isEmpty() && !area.contains(letterBox(t).adjusted(1, 1, -1, -1)))
            out << QStringLiteral("%1 at (%2, %3) ends at %4").arg(t.text).arg(t.x).arg(t.y).arg(letterBox(t).right());
    return out;
}

// The texts of a page a vertical rule or a side of a box runs through.
inline QStringList textsAcrossRules(const print::Document& d, int page) {
    QStringList out;
    const std::vector<print::LineOp> lines = d.linesOn(page);
    for (const print::TextOp& t : d.textsOn(page)) {
        if (t.text.trimmed().isEmpty()) continue;
        // The letters, not the cell's foot under the descenders.
        QRectF box = letterBox(t);
        box.setHeight(box.height() * 0.85);
        const auto across = [&](double x, double y1, double y2) {
            return x > box.left() + 1 && x < box.right() - 1 && std::max(y1, y2) > box.top() && std::min(y1, y2) < box.bottom();
        };
        for (const print::LineOp& l : lines)
            if ((!l.box && l.x1 == l.x2 && across(l.x1, l.y1, l.y2)) ||
                (l.box && (across(l.x1, l.y1, l.y2) || across(l.x2, l.y1, l.y2)))) {
                out << QStringLiteral("%1 at (%2, %3) across the rule at %4").arg(t.text).arg(t.x).arg(t.y).arg(l.box && !across(l.x1, l.y1, l.y2) ? l.x2 : l.x1);
                break;
            }
    }
    return out;
}

// A data folder with the print forms registered, one customer ("000010")
// and one payment term ("05", paid by bill).
class PrintFormFixture : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        printing::registerForms();
        vente = db::Database::open(dataDir() + "vente.mdb");
        zendaro = db::Database::open(dataDir() + "zendaro.mdb");
        zendaro->execute("delete from strparrgt");
        testing_support::addRow(*zendaro, "strparrgt", {{"cde_rglt", "05"}, {"lib_rglt", "LCR à 30 jours"}});
        addCustomer(*zendaro, "000010");
    }
    void TearDown() override {
        shell::setPrinterDialogScript({});
        AppFixture::TearDown();
    }
    // The request of the document list's print button: the current file, no
    // bills, a re-print unless `mode` says otherwise.
    static shell::PrintRequest listPrint(const QString& kind, const QString& first, const QString& last,
                                         const QString& mode = "RED") {
        return shell::PrintRequest{documents::kindFromCode(kind), first, last, first, mode, "FAC", "N"};
    }
    // The form loaded with a request.
    ui::Form* handOff(const QString& form, const shell::PrintRequest& request) { return ui::forms::show(form, request); }
    ui::Form* handOffTo(const QString& form, const QString& kind, const QString& first, const QString& last,
                        const QString& mode = "RED") {
        return handOff(form, listPrint(kind, first, last, mode));
    }
    QVariant header(const QString& no, const QString& field) {
        return vente->scalar("select " + field + " from strfacent where fac_no = ?", {no});
    }
    db::DatabasePtr vente, zendaro;
};

// The fixture of the tests that print through every document form: the
// forms and the depot of the workstation let go after each test.
class EveryFormFixture : public PrintFormFixture {
protected:
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        gl_uti.clear();
        PrintFormFixture::TearDown();
    }
};

} // namespace print_testdata
