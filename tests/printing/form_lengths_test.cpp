// Every document print form at every length from one line to eighty: with
// and without second labels and memos, one copy and several. Nothing printed
// may stand on another text, leave the page, or cross a rule of the frame
// it does not belong to, whatever the length puts at the foot of a page.
#include "data/letterhead.h"
#include "printing/forms.h"
#include "printing/print_frame.h"

#include "print_testdata.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/pages.h"

#include <QFile>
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
    // Documents "000001" to "000080", the n-th with n lines, the last one
    // with a second label; `rich`: each line with a second label, and every
    // fifth a memo of two rows.
    void addDocuments(bool rich) {
        // The firm of a new folder: its name and rows stand in the head of
        // the forms that have no letterhead of their own.
        nameFirm();
        for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
        // A payment term as long as its field holds (30), not paid by bill.
        zendaro->execute("delete from strparrgt where cde_rglt = '01'");
        testing_support::addRow(*zendaro, "strparrgt",
                                {{"cde_rglt", "01"}, {"lib_rglt", "Traite acceptée 60 j. fin mois"}});
        for (int n = 1; n <= kLongest; ++n) {
            const QString no = QString("%1").arg(n, 6, 10, QLatin1Char('0'));
            addHeader(*vente, no, "000010", "12/03/2015",
                      {{"fac_rem", 5.0}, {"fac_esc", 2.0}, {"fac_port", 15.0}, {"fac_frn", "CDE 4512"},
                       {"fac_cdat", "01/03/2015"}, {"fac_int", "M."}, {"fac_ncl", rich ? "O" : "N"}});
            for (int k = 1; k <= n; ++k) {
                const QString lg = QString("%1").arg(k, 3, 10, QLatin1Char('0'));
                if (rich && k % 5 == 0) {
                    addTextLine(*vente, no, lg, "Livraison le matin au quai " + QString::number(k) + "\r\nSonner deux fois");
                    continue;
                }
                QVariantMap extra{{"fac_uni", "U"}};
                // Plain documents: the last line alone on two rows.
                if (rich || k == n) extra["fac_libs"] = "second libellé " + QString::number(k);
                addLine(*vente, no, lg, "ARTICLE NUMERO " + QString::number(k), 3, 12.5 + k, 3 * (12.5 + k),
                        k % 3 == 0 ? "1" : "2", extra);
            }
        }
    }
    // Prints the documents from `first` to `last` and gives the pages printed.
    const print::Document& printRange(const LengthCase& c, const QString& mode, int first, int last) {
        setEdition(c.edition);
        gl_uti = c.depot;
        const size_t before = printer().documents().size();
        const auto number = [](int n) { return QString("%1").arg(n, 6, 10, QLatin1Char('0')); };
        ui::Form* f = handOffTo(c.form, "FAC", number(first), number(last), mode);
        EXPECT_NE(f, nullptr);
        // The one-document form asks whether to print at all: yes.
        for (int i = 0; i < 40; ++i) answer({oneDocument(c) ? ui::vbYes : ui::vbNo});
        if (f) static_cast<printing::PrintForm*>(f)->Cmdedt->click();
        processEvents();
        clearAnswers();
        EXPECT_EQ(printer().documents().size(), before + 1) << (messages().empty() ? std::string() : messages().back().prompt.toStdString());
        ui::forms::unloadAll();
        processEvents();
        return printer().last();
    }
    void nameFirm() {
        zendaro->execute("update strspecif set spe_nom = 'GARAGE DU PONT', spe_pied = ?",
                         {data::companyFooter({"4 RUE DU PONT", "69000 LYON"}, "123 456 789 00012", "FR 12 123456789")});
    }
    static bool oneDocument(const LengthCase& c) { return QString(c.form) == "GV_facedt_une"; }
    // What is wrong on a page: texts over texts, past the paper, over rules.
    static QStringList faults(const print::Document& d, int page) {
        std::vector<print::TextOp> texts = d.textsOn(page);
        std::erase_if(texts, [](const print::TextOp& t) { return t.text.trimmed().isEmpty(); });
        const std::vector<print::LineOp> rules = d.linesOn(page);
        // The letters, not the cell's foot under the descenders.
        std::vector<QRectF> boxes;
        for (const print::TextOp& t : texts) boxes.push_back(letterBox(t).adjusted(1, 1, -1, -1));
        // The paper (A4, in twips), which the PDF prints whole.
        const bool landscape = d.orientation == QPageLayout::Landscape;
        const double width = landscape ? 16838 : 11906, height = landscape ? 11906 : 16838;
        QStringList out;
        const auto name = [&](size_t i) {
            return texts[i].text.trimmed().left(40) +
                   QString("@%1,%2 w%3").arg(texts[i].x).arg(texts[i].y).arg(boxes[i].width());
        };
        for (size_t i = 0; i < texts.size(); ++i) {
            const QRectF& a = boxes[i];
            if (a.left() < -1 || a.right() > width || a.bottom() > height) out << "past the paper: " + name(i);
            const auto across = [&](double x1, double y1, double x2, double y2) {
                if (x1 == x2)
                    return x1 > a.left() && x1 < a.right() && std::max(y1, y2) > a.top() && std::min(y1, y2) < a.bottom();
                if (y1 == y2)
                    return y1 > a.top() && y1 < a.bottom() && std::max(x1, x2) > a.left() && std::min(x1, x2) < a.right();
                return false;
            };
            for (const print::LineOp& l : rules) {
                const bool crosses = l.box ? (!l.filled && (across(l.x1, l.y1, l.x1, l.y2) || across(l.x2, l.y1, l.x2, l.y2) ||
                                                            across(l.x1, l.y1, l.x2, l.y1) || across(l.x1, l.y2, l.x2, l.y2)))
                                           : across(l.x1, l.y1, l.x2, l.y2);
                if (crosses) {
                    out << "over a rule: " + name(i) + QString(" rule %1,%2-%3,%4").arg(l.x1).arg(l.y1).arg(l.x2).arg(l.y2);
                    break;
                }
            }
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (a.intersects(boxes[j])) out << name(i) + " / " + name(j);
        }
        return out;
    }
    void checkPages(const LengthCase& c, bool rich, const print::Document& d, int& bad) {
        for (int page = 1; page <= d.pages && bad < 2; ++page) {
            const QStringList f = faults(d, page);
            if (f.isEmpty()) continue;
            ++bad;
            ADD_FAILURE() << c.form << " " << c.edition << (rich ? " rich" : " plain") << " page " << page << ": "
                          << f.join(" | ").toStdString();
        }
    }
    void check(const LengthCase& c, bool rich, const QString& mode) {
        SCOPED_TRACE(std::string(c.form) + " " + c.edition + (rich ? " rich " : " plain ") + mode.toStdString());
        addDocuments(rich);
        int bad = 0;
        if (oneDocument(c)) {
            // One run a document.
            for (int n = 1; n <= kLongest; ++n) checkPages(c, rich, printRange(c, mode, n, n), bad);
            return;
        }
        const print::Document& d = printRange(c, mode, 1, kLongest);
        ASSERT_GT(d.pages, kLongest);
        checkPages(c, rich, d, bad);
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

// A new data folder holds no letterhead picture and no settings of the
// forms: every form names the firm that sends the page, with its address,
// SIRET and VAT number, from its company row (when the user asks for a
// letterhead, on the forms that ask).
TEST_F(FormLengths, EveryFormNamesTheFirmThatSendsIt) {
    nameFirm();
    for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addLine(*vente, "000001", "001", "ARTICLE", 1, 10, 10);
    for (const LengthCase& c : kLengthForms) {
        SCOPED_TRACE(std::string(c.form) + " " + c.edition);
        // A letterhead picture the folder was given at its making stands for the rows.
        QFile::remove(dataDir() + data::kLetterheadFile);
        setEdition(c.edition);
        gl_uti = c.depot;
        const size_t before = printer().documents().size();
        ui::Form* f = handOffTo(c.form, "FAC", "000001", "000001", "RED");
        ASSERT_NE(f, nullptr);
        // Every question answered yes: with the letterhead, on this printer.
        for (int i = 0; i < 10; ++i) answer({ui::vbYes});
        static_cast<printing::PrintForm*>(f)->Cmdedt->click();
        processEvents();
        clearAnswers();
        ui::forms::unloadAll();
        processEvents();
        ASSERT_EQ(printer().documents().size(), before + 1);
        const print::Document& d = printer().last();
        for (const char* text : {"GARAGE DU PONT", "4 RUE DU PONT", "69000 LYON", "123 456 789 00012", "FR 12 123456789"})
            EXPECT_TRUE(d.pageText(1).contains(text)) << text;
    }
}
