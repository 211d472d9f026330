// Every document print form at every length from one line to eighty: with
// and without second labels and memos, one copy and several. Nothing printed
// may stand on another text, leave the page, or cross a rule of the frame
// it does not belong to, whatever the length puts at the foot of a page.
#include "printing/forms.h"

#include "print_testdata.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/pages.h"

#include <QRectF>

using namespace print_testdata;

namespace {

struct LengthCase {
    const char* form;
    const char* edition;
    const char* depot = "";
};
const LengthCase kLengthForms[] = {
    {"MQ_facedt", "XA"},   {"QV_facedt", "QV"},     {"YG_facedt", "YG"},     {"NB_facedt", "NB"},
    {"DQ_facedt", "DQ"},   {"UE_facedt", "UE"},     {"QR_facedt", "QR"},     {"XK_facedt", "XK"},
    {"WU_facedt", "WU"},   {"YV_facedt", "YV"},     {"TL_facedt", "TL"},     {"ZH_facedt", "OZ"},
    {"ZH_facedt", "YW"},   {"zfacedtks", "KS"},     {"VK_facedt49", "VK", "49"}, {"VK_facedt72", "VK", "49"},
    {"VK_facedt45", "VK", "49"}, {"VK_facedt49b", "VK", "49"}, {"VK_facedt", "VK", "49"},
    {"IR_facedt", "IR"},   {"GV_facedt", "GV"},     {"GV_facedt_une", "GV"},
};
constexpr int kLongest = 80;

class FormLengths : public PrintFormFixture {
protected:
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        gl_uti.clear();
        PrintFormFixture::TearDown();
    }
    // Documents "000001" to "000080", the n-th with n lines; `rich`: each
    // line with a second label, and every fifth a memo of two rows.
    void addDocuments(bool rich) {
        for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
        for (int n = 1; n <= kLongest; ++n) {
            const QString no = QString("%1").arg(n, 6, 10, QLatin1Char('0'));
            addHeader(*vente, no, "000010", "12/03/2015",
                      {{"fac_rem", 5.0}, {"fac_esc", 2.0}, {"fac_port", 15.0}, {"fac_frn", "CDE 4512"},
                       {"fac_cdat", "01/03/2015"}, {"fac_int", "M."}});
            for (int k = 1; k <= n; ++k) {
                const QString lg = QString("%1").arg(k, 3, 10, QLatin1Char('0'));
                if (rich && k % 5 == 0) {
                    addTextLine(*vente, no, lg, "Livraison le matin au quai " + QString::number(k) + "\r\nSonner deux fois");
                    continue;
                }
                QVariantMap extra{{"fac_uni", "U"}};
                if (rich) extra["fac_libs"] = "second libellé " + QString::number(k);
                addLine(*vente, no, lg, "ARTICLE NUMERO " + QString::number(k), 3, 12.5 + k, 3 * (12.5 + k),
                        k % 3 == 0 ? "1" : "2", extra);
            }
        }
    }
    const print::Document& printAll(const LengthCase& c, const QString& mode) {
        setEdition(c.edition);
        gl_uti = c.depot;
        const size_t before = printer().documents().size();
        ui::Form* f = handOffTo(c.form, "FAC", "000001", QString("%1").arg(kLongest, 6, 10, QLatin1Char('0')), mode);
        EXPECT_NE(f, nullptr);
        for (int i = 0; i < 40; ++i) answer({ui::vbNo});
        if (f) static_cast<printing::PrintForm*>(f)->Cmdedt->click();
        processEvents();
        EXPECT_EQ(printer().documents().size(), before + 1);
        ui::forms::unloadAll();
        processEvents();
        return printer().last();
    }
    // What is wrong on a page: texts over texts, past the paper, over rules.
    static QStringList faults(const print::Document& d, int page) {
        const std::vector<print::TextOp> texts = d.textsOn(page);
        const std::vector<print::LineOp> rules = d.linesOn(page);
        // The paper (A4, in twips), which the PDF prints whole.
        const bool landscape = d.orientation == QPageLayout::Landscape;
        const double width = landscape ? 16838 : 11906, height = landscape ? 11906 : 16838;
        QStringList out;
        const auto name = [](const print::TextOp& t) {
            return t.text.trimmed().left(40) + QString("@%1,%2").arg(t.x).arg(t.y);
        };
        for (size_t i = 0; i < texts.size(); ++i) {
            const print::TextOp& t = texts[i];
            if (t.text.trimmed().isEmpty()) continue;
            // The letters, not the cell's foot under the descenders.
            const QRectF a = letterBox(t).adjusted(1, 1, -1, -1);
            if (a.left() < 0 || a.right() > width || a.bottom() > height) out << "past the paper: " + name(t);
            for (const print::LineOp& l : rules) {
                const auto across = [&](double x1, double y1, double x2, double y2) {
                    if (x1 == x2) return x1 > a.left() && x1 < a.right() && std::max(y1, y2) > a.top() && std::min(y1, y2) < a.bottom();
                    if (y1 == y2) return y1 > a.top() && y1 < a.bottom() && std::max(x1, x2) > a.left() && std::min(x1, x2) < a.right();
                    return false;
                };
                const bool crosses = l.box ? (!l.filled && (across(l.x1, l.y1, l.x1, l.y2) || across(l.x2, l.y1, l.x2, l.y2) ||
                                                            across(l.x1, l.y1, l.x2, l.y1) || across(l.x1, l.y2, l.x2, l.y2)))
                                           : across(l.x1, l.y1, l.x2, l.y2);
                if (crosses) {
                    out << "over a rule: " + name(t) + QString(" rule %1,%2-%3,%4").arg(l.x1).arg(l.y1).arg(l.x2).arg(l.y2);
                    break;
                }
            }
            for (size_t j = i + 1; j < texts.size(); ++j) {
                if (texts[j].text.trimmed().isEmpty()) continue;
                if (a.intersects(letterBox(texts[j]).adjusted(1, 1, -1, -1))) out << name(t) + " / " + name(texts[j]);
            }
        }
        return out;
    }
    void check(const LengthCase& c, bool rich, const QString& mode) {
        SCOPED_TRACE(std::string(c.form) + " " + c.edition + (rich ? " rich " : " plain ") + mode.toStdString());
        addDocuments(rich);
        const print::Document& d = printAll(c, mode);
        ASSERT_GT(d.pages, kLongest);
        int bad = 0;
        for (int page = 1; page <= d.pages && bad < 2; ++page) {
            const QStringList f = faults(d, page);
            if (f.isEmpty()) continue;
            ++bad;
            ADD_FAILURE() << c.form << " " << c.edition << (rich ? " rich" : " plain") << " page " << page << ": " << f.join(" | ").toStdString();
        }
        savePdfIfAsked(d, QString("lengths_") + c.form + "_" + c.edition + (rich ? "_rich" : "_plain"));
    }
};

} // namespace

TEST_F(FormLengths, OneCopyOfPlainLines) {
    for (const LengthCase& c : kLengthForms) check(c, false, "RED");
}

TEST_F(FormLengths, SeveralCopiesWithSecondLabelsAndMemos) {
    zendaro->execute("update strclient set clt_exem = 1 where clt_cod = '000010'");
    for (const LengthCase& c : kLengthForms) check(c, true, "EDT");
}
