// Every document print form at every length from one line to eighty: with
// and without second labels and memos, one copy and several, and with
// labels, second labels and memo rows as long as their fields hold, in wide
// and narrow letters (the forms print in proportional and fixed fonts).
// Nothing printed may stand on another text, leave the page or what an
// office printer prints of it (all but 4.2 mm round an A4 sheet), or cross a
// rule of the frame it does not belong to, and no row of a line may stand
// below the line table, whatever the length puts at the foot of a page. The
// customer's reference and VAT number as long as their boxes take, and the
// largest figures a document holds, keep to the same rules.
#include "data/letterhead.h"
#include "printing/XA_edtfou.h"
#include "printing/forms.h"
#include "printing/print_frame.h"

#include "print_testdata.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/pages.h"

#include <QFile>
#include <QImage>
#include <QRectF>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

using namespace print_testdata;

namespace {

constexpr int kLongest = 80;
// The least size a heading of a table reads at.
constexpr double kLegibleHeading = 6;
// What an office printer leaves unprinted round an A4 sheet: 4.2 mm, in
// twips. The forms' twips start at the corner of the printable area, so that
// a text printed past the sheet less twice that margin is lost.
constexpr double kPrintableMargin = 4.2 / 25.4 * 1440;

// What the lines of the documents hold.
enum class Lines {
    Plain,   // short labels; the last line alone with a second label
    Rich,    // a second label on each line, a memo of two rows every fifth
    Full,    // labels and second labels of their fields' full length, long memo rows
};

// A text of exactly `length` characters: the line's mark, then words, or
// wide capitals (in one word, or in words).
QString fullText(int k, int length, int style) {
    static const QString words = QStringLiteral(
        "joint torique nitrile diamètre intérieur raccord laiton femelle coudé filetage gaz cylindrique ");
    static const QString wideWords = QStringLiteral("MWMWMW WMWMWM MWWMWM ");
    QString t = QStringLiteral("L%1 ").arg(k, 3, 10, QLatin1Char('0'));
    while (t.size() < length) {
        if (style == 0) t += words;
        else if (style == 1) t += QLatin1Char('W');
        else t += wideWords;
    }
    return t.left(length);
}

class FormLengths : public EveryFormFixture {
protected:
    // Documents "000001" to "000080", the n-th with n lines.
    void addDocuments(Lines kind) {
        const bool rich = kind == Lines::Rich;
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
                if (kind == Lines::Full) {
                    addFullLine(no, lg, k);
                    continue;
                }
                if (rich && k % 5 == 0) {
                    addTextLine(*vente, no, lg, lineText("Livraison le matin au quai " + QString::number(k)) + "\r\n" +
                                                    lineText("Sonner deux fois"));
                    continue;
                }
                QVariantMap extra{{"fac_uni", "U"}};
                // Plain documents: the last line alone on two rows.
                if (rich || k == n) extra["fac_libs"] = lineText("second libellé " + QString::number(k));
                addLine(*vente, no, lg, lineText("ARTICLE NUMERO " + QString::number(k)), 3, 12.5 + k, 3 * (12.5 + k),
                        k % 3 == 0 ? "1" : "2", extra);
            }
        }
    }
    // A line as long as its fields hold: the label (62) and second label
    // (40) in the three kinds of letters by turn, one line in four without a
    // second label (its label then shares its row with the figures), every
    // fifth line a memo whose rows are longer than any column; the prices
    // with three and four decimals by turn.
    void addFullLine(const QString& no, const QString& lg, int k) {
        if (k % 5 == 0) {
            addTextLine(*vente, no, lg, lineText(fullText(k, 150, k % 3)) + "\r\n" + lineText(fullText(k, 90, (k + 1) % 3)));
            return;
        }
        const double price = 12.5 + k + (k % 2 ? 0.125 : 0.0125);
        QVariantMap extra{{"fac_uni", "U"}, {"fac_px", price}};
        // Every other line an article code of thirteen figures (a bar code);
        // every seventh a discount beside it.
        if (k % 2 == 0) extra["fac_art"] = QString("37601234%1").arg(k, 5, 10, QLatin1Char('0'));
        if (k % 7 == 0) extra["fac_remx"] = 12.5;
        if (k % 4 != 1) extra["fac_libs"] = lineText(fullText(k, 40, (k + 1) % 3));
        addLine(*vente, no, lg, lineText(fullText(k, 62, k % 3)), 3, price, std::round(3 * price * 100) / 100,
                k % 3 == 0 ? "1" : "2", extra);
    }
    // A text of a line: its rows are the line's own (checked under the table).
    QString lineText(const QString& t) {
        lineTexts_.insert(t);
        return t;
    }
    // Whether a printed text is a row of a line's label, second label or memo.
    bool isLineRow(const QString& text) const {
        // The same texts come back on every page and in every document.
        const auto known = rowsSeen_.constFind(text);
        if (known != rowsSeen_.constEnd()) return *known;
        const QString t = text.trimmed();
        const bool row = t.size() >= 3 &&
                         std::any_of(lineTexts_.begin(), lineTexts_.end(), [&](const QString& l) { return l.contains(t); });
        rowsSeen_.insert(text, row);
        return row;
    }
    // Prints the documents from `first` to `last` and gives the pages printed.
    const print::Document& printRange(const DocumentForm& c, const QString& mode, int first, int last) {
        rowSizes(c);
        return printDocuments(c, mode, first, last);
    }
    // The sizes a form prints its figures at when they fit: those of a
    // document of small figures with every row of the totals, which prints
    // nothing smaller (learnt once, before the form's first print).
    // The sizes a form prints its figures at, learnt once per form.
    static QHash<QString, QSet<double>>& knownRowSizes() {
        static QHash<QString, QSet<double>> known;
        return known;
    }
    static QString rowKey(const DocumentForm& c) { return QString(c.form) + ' ' + c.edition + ' ' + c.depot; }
    // The forms that do not print invoices (the supplier orders, the
    // transfer notes) learn them from a print of an ordinary document.
    static void learnRowSizes(const DocumentForm& c, const print::Document& ordinary) {
        QSet<double> sizes;
        for (const print::TextOp& t : ordinary.texts)
            if (testing_support::isFigure(t.text)) sizes.insert(t.fontSize);
        knownRowSizes().insert(rowKey(c), sizes);
    }
    const QSet<double>& rowSizes(const DocumentForm& c) {
        QHash<QString, QSet<double>>& known = knownRowSizes();
        const QString key = rowKey(c);
        if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
        const bool invoiceForm = std::any_of(std::begin(kDocumentForms), std::end(kDocumentForms), [&](const DocumentForm& f) {
            return QString(f.form) == c.form;
        });
        if (!invoiceForm) {
            ADD_FAILURE() << c.form << ": the sizes of its figures were not learnt from an ordinary document";
            return *known.insert(key, {});
        }
        constexpr int reference = 900001;
        const QString no = QString::number(reference);
        addHeader(*vente, no, "000010", "12/03/2015",
                  {{"fac_rem", 5.0}, {"fac_esc", 2.0}, {"fac_port", 1.0}, {"fac_exo", 1.0}, {"fac_acpt", 1.0}});
        addLine(*vente, no, "001", "ARTICLE", 1, 1, 1, "2", {{"fac_uni", "U"}, {"fac_px", 1.0}, {"fac_remx", 1.0}});
        QSet<double> sizes;
        for (const print::TextOp& t : printDocuments(c, "RED", reference, reference).texts)
            if (testing_support::isFigure(t.text)) sizes.insert(t.fontSize);
        vente->execute("delete from strfacent where fac_no = ?", {no});
        vente->execute("delete from strfaclig where fac_no = ?", {no});
        vente->execute("delete from strtraite where trt_fact = ?", {no});
        return *known.insert(key, sizes);
    }
    const print::Document& printDocuments(const DocumentForm& c, const QString& mode, int first, int last) {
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
    // The print of "&Edition" of a form handed the documents `first` to
    // `last` of `kind` in `mode`, its first `questions` questions answered
    // `reply`; null when nothing was printed.
    const print::Document* printEdition(const char* form, const QString& kind, const QString& first, const QString& last,
                                        int reply, const QString& mode = "EDT", int questions = 1) {
        ui::Form* f = handOffTo(form, kind, first, last, mode);
        if (!f) return nullptr;
        const size_t before = printer().documents().size();
        for (int i = 0; i < questions; ++i) answer({reply});
        static_cast<printing::PrintForm*>(f)->Cmdedt->click();
        processEvents();
        clearAnswers();
        ui::forms::unloadAll();
        processEvents();
        return printer().documents().size() == before + 1 ? &printer().last() : nullptr;
    }
    // Prints the invoice "000001" on a form of its edition, its every
    // question answered `reply`.
    const print::Document* printAnswered(const DocumentForm& c, int reply) {
        setEdition(c.edition);
        gl_uti = c.depot;
        return printEdition(c.form, "FAC", "000001", "000001", reply, "RED", 10);
    }
    void nameFirm() {
        zendaro->execute("update strspecif set spe_nom = 'GARAGE DU PONT', spe_pied = ?",
                         {data::companyFooter({"4 RUE DU PONT", "69000 LYON"}, "123 456 789 00012", "FR 12 123456789")});
    }
    static bool oneDocument(const DocumentForm& c) { return QString(c.form) == "GV_facedt_une"; }
    // The multi-depot forms, which draw their column frame and its heads
    // themselves.
    static bool depotFrame(const DocumentForm& c) {
        return QString(c.form) == "IR_facedt" || QString(c.form).startsWith("VK_facedt");
    }
    // Where the rows of the lines may stand: between the ends of the rule
    // that closes the designation column (the first rule right of the first
    // row, down the height of that row); none on paper without rules.
    struct Body {
        double top = 0, bottom = 0;
        bool ruled = false;
    };
    Body bodyOf(const print::Document& d) const {
        Body b;
        for (const print::TextOp& t : d.textsOn(1)) {
            if (!isLineRow(t.text)) continue;
            const QRectF row = letterBox(t);
            double x = 1e9;
            for (const print::LineOp& l : d.linesOn(1)) {
                const auto side = [&](double lx) {
                    if (lx > row.right() && lx < x && std::min(l.y1, l.y2) <= row.top() && std::max(l.y1, l.y2) >= row.bottom()) {
                        x = lx;
                        b = {std::min(l.y1, l.y2), std::max(l.y1, l.y2), true};
                    }
                };
                if (l.box) {
                    side(l.x1);
                    side(l.x2);
                } else if (l.x1 == l.x2) {
                    side(l.x1);
                }
            }
            return b;
        }
        return b;
    }
    // What is wrong on a page: texts over texts, past the paper, over rules,
    // rows of lines outside the line table.
    QStringList faults(const print::Document& d, int page, const Body& body) const {
        std::vector<print::TextOp> texts = d.textsOn(page);
        std::erase_if(texts, [](const print::TextOp& t) {
            return t.text.trimmed().isEmpty() || testing_support::isRuleText(t.text);
        });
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
            if (a.left() < -1 || a.top() < -1 || a.right() > width || a.bottom() > height) out << "past the paper: " + name(i);
            else if (a.right() > width - 2 * kPrintableMargin || a.bottom() > height - 2 * kPrintableMargin)
                out << "past the printable margin: " + name(i);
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
        // The rows of the lines stay in the line table; on paper without
        // rules, above the number of the page.
        double foot = 1e9;
        for (const print::TextOp& t : texts)
            if (t.text.startsWith("Page : ")) foot = std::min(foot, t.y);
        for (size_t i = 0; i < texts.size(); ++i) {
            if (!isLineRow(texts[i].text)) continue;
            const QRectF& a = boxes[i];
            if (body.ruled ? (a.top() < body.top || a.bottom() > body.bottom) : a.bottom() > foot)
                out << "outside the line table: " + name(i);
        }
        return out;
    }
    // Texts that come nearer a rule than the room the figures keep from
    // theirs, and texts of a row that run into the next one.
    static QStringList roomFaults(const print::Document& d, int page) {
        QStringList out;
        for (const QString& f : testing_support::textsNearRules(d, page)) out << "near a rule: " + f;
        for (const QString& f : testing_support::textsRunTogether(d, page)) out << "run together: " + f;
        return out;
    }
    static const char* nameOf(Lines kind) {
        return kind == Lines::Plain ? "plain" : kind == Lines::Rich ? "rich" : "full";
    }
    // What is out of its place on a page: a figure off the baseline of its
    // row (printed smaller, it rides above the others), a rule or a frame
    // whose ink runs past what the printer prints.
    QStringList placeFaults(const DocumentForm& c, const print::Document& d, int page) {
        QStringList out;
        for (const QString& f : testing_support::figuresOffTheirRow(d, page, rowSizes(c))) out << "off its row: " + f;
        for (const print::TextOp& t : testing_support::headingTexts(d, page))
                if (t.fontSize < kLegibleHeading)
                    out << QString("heading at %1 pt: %2 at %3,%4").arg(t.fontSize).arg(t.text.trimmed()).arg(t.x).arg(t.y);
        for (const QString& r : testing_support::rulesPast(d, page, printableArea(d).right()))
            out << "past the printable edge: " + r;
        return out;
    }
    void checkPages(const DocumentForm& c, Lines kind, const print::Document& d, int& bad) {
        const Body body = bodyOf(d);
        for (int page = 1; page <= d.pages && bad < 2; ++page) {
            QStringList f = faults(d, page, body);
            f << placeFaults(c, d, page);
            f << roomFaults(d, page);
            if (f.isEmpty()) continue;
            ++bad;
            ADD_FAILURE() << c.form << " " << c.edition << " " << nameOf(kind) << " page " << page << ": "
                          << f.join(" | ").toStdString();
        }
    }
    void check(const DocumentForm& c, Lines kind, const QString& mode) {
        SCOPED_TRACE(std::string(c.form) + " " + c.edition + " " + nameOf(kind) + " " + mode.toStdString());
        lineTexts_.clear();
        rowsSeen_.clear();
        addDocuments(kind);
        int bad = 0;
        if (oneDocument(c)) {
            // One run a document.
            for (int n = 1; n <= kLongest; ++n) {
                const print::Document& d = printRange(c, mode, n, n);
                checkPages(c, kind, d, bad);
                if (n == 1 || n == 30 || n == 60)
                    savePdfIfAsked(d, QString("lengths_%1_%2_%3_%4").arg(c.form, c.edition, nameOf(kind)).arg(n));
            }
            return;
        }
        const print::Document& d = printRange(c, mode, 1, kLongest);
        ASSERT_GT(d.pages, kLongest);
        checkPages(c, kind, d, bad);
        savePdfIfAsked(d, QString("lengths_") + c.form + "_" + c.edition + "_" + nameOf(kind));
    }
    QSet<QString> lineTexts_;
    mutable QHash<QString, bool> rowsSeen_;
};

} // namespace

TEST_F(FormLengths, OneCopyOfPlainLines) {
    for (const DocumentForm& c : kDocumentForms) check(c, Lines::Plain, "RED");
}

TEST_F(FormLengths, SeveralCopiesWithSecondLabelsAndMemos) {
    zendaro->execute("update strclient set clt_exem = 1 where clt_cod = '000010'");
    for (const DocumentForm& c : kDocumentForms) check(c, Lines::Rich, "EDT");
}

// A label of its field's full length wraps in its column, with the second
// label and the memo rows, and the page turns before a line whose rows would
// go below the table.
TEST_F(FormLengths, LabelsOfTheirFullLengthStayInTheirColumn) {
    for (const DocumentForm& c : kDocumentForms) check(c, Lines::Full, "RED");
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
    for (const DocumentForm& c : kDocumentForms) {
        SCOPED_TRACE(std::string(c.form) + " " + c.edition);
        // A letterhead picture the folder was given at its making stands for the rows.
        QFile::remove(dataDir() + data::kLetterheadFile);
        // Every question answered yes: with the letterhead, on this printer.
        const print::Document* d = printAnswered(c, ui::vbYes);
        ASSERT_NE(d, nullptr);
        for (const char* text : {"GARAGE DU PONT", "4 RUE DU PONT", "69000 LYON", "123 456 789 00012", "FR 12 123456789"})
            EXPECT_TRUE(d->pageText(1).contains(text)) << text;
    }
}

// A customer card as long as its fields hold (title 5, name 30, address
// rows and town 25, postcode 5), copied into the document's addresses, in
// wide capitals: the block of the addressee stays inside its frame and on
// the paper, at a smaller size where it must, whole.
TEST_F(FormLengths, CustomerAddressesOfTheirCardsFullLengthStayInTheirFrame) {
    nameFirm();
    for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
    const QString title = QStringLiteral("MWMWM"), name = QStringLiteral("ETABLISSEMENTS MWMWMW DUPONTWM");
    const QString row = QStringLiteral("ZONE INDUSTRIELLE MWMWMWM"), town = QStringLiteral("AIX-EN-PROVENCE CEDEX MWM");
    ASSERT_EQ(name.size(), 30);
    ASSERT_EQ(row.size(), 25);
    ASSERT_EQ(town.size(), 25);
    QVariantMap extra{{"fac_int", title}, {"fac_nom", name}, {"fac_cp", "13100"}, {"fac_vil", town}, {"fac_cpc", "13100"},
                      {"fac_vilc", town}};
    for (const char* f : {"fac_ad1", "fac_ad2", "fac_ad3", "fac_ad1c", "fac_ad2c", "fac_ad3c"}) extra[f] = row;
    QVariantMap delivery{{"fac_liv4", "13100 " + town}};
    for (const char* f : {"fac_liv1", "fac_liv2", "fac_liv3", "fac_liv5"}) delivery[f] = row;
    addLine(*vente, "000001", "001", lineText("ARTICLE"), 1, 10, 10);
    for (const DocumentForm& c : kDocumentForms) {
        // The garage forms print the vehicle (make, model, VIN) from the
        // delivery rows, in cells of their own: a delivery address is not theirs.
        const bool garage = QString(c.form) == "ZH_facedt" || QString(c.form) == "zfacedtks";
        QVariantMap fields = extra;
        if (!garage) fields.insert(delivery);
        vente->execute("delete from strfacent");
        vente->execute("delete from strfaclig where fac_lg = '000'");
        addHeader(*vente, "000001", "000010", "12/03/2015", fields);
        const print::Document& d = printRange(c, "RED", 1, 1);
        const QString printed = d.pageText(1);
        int bad = 0;
        checkPages(c, Lines::Plain, d, bad);
        savePdfIfAsked(d, QString("addressee_") + c.form + "_" + c.edition);
        // Nothing of the addressee is lost on the way.
        EXPECT_TRUE(printed.contains(name)) << c.form << " " << c.edition;
        EXPECT_TRUE(printed.contains(row)) << c.form << " " << c.edition;
    }
}

// The vehicle of a garage document as long as its fields hold (make, model
// and VIN 40 characters, registration 15, a mileage of nine figures), in
// wide capitals and in a likely long vehicle: each value stands at its place
// in its own cell, at a smaller size where it must (not below 6 points),
// whole when it fits at that size and cut at the cell past it, and over no
// other text. The KS paper has no rules: its cells end where the next
// column of its data line begins (the registration under the model's).
TEST_F(FormLengths, VehicleCellsOfTheirFullLengthStayInTheirCells) {
    nameFirm();
    for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
    addLine(*vente, "000001", "001", lineText("VIDANGE"), 1, 10, 10);
    // A field, where its value prints, and its cell (left to right, top to bottom).
    struct Cell {
        const char* field;
        double x, y;
        QRectF cell;
    };
    struct Case {
        DocumentForm form;
        double size;   // the size of the row
        std::vector<Cell> cells;
    };
    const auto zh = [](double right) {
        return std::vector<Cell>{{"fac_liv1", 4100, 5200, QRectF(4000, 5000, 1500, 700)},
                                 {"fac_liv2", 5600, 5200, QRectF(5500, 5000, 1500, 700)},
                                 {"fac_imm", 7300, 5200, QRectF(7000, 5000, 1500, 700)},
                                 {"fac_km", 8800, 5200, QRectF(8500, 5000, 1000, 700)},
                                 {"fac_liv3", 9700, 5200, QRectF(9500, 5000, right - 9500, 700)}};
    };
    const std::vector<Cell> ks{{"fac_rep", 3100, 4900, QRectF(3100, 4900, 900, 200)},
                               {"fac_liv1", 4000, 4900, QRectF(4000, 4900, 1300, 200)},
                               {"fac_liv2", 5300, 4900, QRectF(5300, 4900, 2700, 200)},
                               {"fac_liv3", 8000, 4900, QRectF(8000, 4900, 2300, 200)},
                               {"fac_km", 10300, 4900, QRectF(10300, 4900, 11906 - 10300, 200)},
                               {"fac_imm", 6400, 5100, QRectF(6400, 5100, 1600, 200)}};
    const Case cases[] = {{{"ZH_facedt", "OZ"}, 9, zh(11500)}, {{"ZH_facedt", "YW"}, 9, zh(11150)},
                          {{"zfacedtks", "KS"}, 10, ks}};
    const QVariantMap wide{{"fac_liv1", QString(40, 'W')},
                           {"fac_liv2", QString("MWMWMWMWMW ").repeated(4).left(40)},
                           {"fac_liv3", QString("WM").repeated(20)},
                           {"fac_imm", QString("MW-").repeated(5)},
                           {"fac_km", 999999999.0},
                           {"fac_rep", QString(10, 'W')}};
    const QVariantMap likely{{"fac_liv1", "MERCEDES-BENZ"},
                             {"fac_liv2", "CLASSE E 220 CDI BREAK AVANTGARDE"},
                             {"fac_liv3", "WDD2120021A123456"},
                             {"fac_imm", "AB-123-CD"},
                             {"fac_km", 245210.0},
                             {"fac_rep", "ATELIER"}};
    print::RecordingSurface m;
    for (const Case& c : cases) {
        for (const QVariantMap* values : {&wide, &likely}) {
            // ZH prints the vehicle of an exempt document in 8 points.
            for (const bool exempt : {false, true}) {
                SCOPED_TRACE(std::string(c.form.form) + " " + c.form.edition + (values == &wide ? " wide" : " likely") +
                             (exempt ? " exempt" : ""));
                QVariantMap fields = *values;
                fields["fac_frn"] = QString("CDE ") + QString(46, 'W');
                if (exempt) fields["fac_dop"] = "E";
                ASSERT_EQ(wide["fac_liv1"].toString().size(), 40);
                ASSERT_EQ(wide["fac_liv2"].toString().size(), 40);
                ASSERT_EQ(wide["fac_liv3"].toString().size(), 40);
                ASSERT_EQ(wide["fac_imm"].toString().size(), 15);
                vente->execute("delete from strfacent");
                vente->execute("delete from strfaclig where fac_lg = '000'");
                addHeader(*vente, "000001", "000010", "12/03/2015", fields);
                const print::Document& d = printRange(c.form, "RED", 1, 1);
                int bad = 0;
                checkPages(c.form, Lines::Plain, d, bad);
                savePdfIfAsked(d, QString("vehicle_%1_%2_%3%4")
                                      .arg(c.form.form, c.form.edition, values == &wide ? "wide" : "likely",
                                           exempt ? "_exempt" : ""));
                const std::vector<print::TextOp> page = d.textsOn(1);
                const double rowSize = QString(c.form.form) == "ZH_facedt" && exempt ? 8 : c.size;
                for (const Cell& cell : c.cells) {
                    const QVariant v = fields[cell.field];
                    const QString value = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 0)
                                                                          : v.toString();
                    // At its place, on the baseline of its row when smaller.
                    const print::TextOp* t = nullptr;
                    for (const print::TextOp& o : page) {
                        m.setFont(o.fontName, rowSize, o.bold, o.italic, o.underline);
                        if (o.x == cell.x && std::abs(testing_support::baselineOf(o) - (cell.y + m.textAscent())) <= 1 && !o.text.isEmpty())
                            t = &o;
                    }
                    if (!t) {
                        ADD_FAILURE() << cell.field << " not printed on the row at " << cell.x << "," << cell.y;
                        continue;
                    }
                    const QRectF letters = letterBox(*t);
                    EXPECT_TRUE(cell.cell.contains(letters.adjusted(1, 1, -1, -1)))
                        << cell.field << " " << t->text.toStdString() << " at " << t->fontSize << " points ends at "
                        << letters.right() << " past " << cell.cell.right();
                    EXPECT_TRUE(value.startsWith(t->text)) << cell.field << " " << t->text.toStdString();
                    EXPECT_GE(t->fontSize, 6) << cell.field;
                    EXPECT_LE(t->fontSize, rowSize) << cell.field;
                    // Whole wherever the smallest size leaves it room.
                    m.setFont(t->fontName, 6, t->bold, t->italic, t->underline);
                    if (cell.x + m.textWidth(value) < cell.cell.right() - 60) {
                        EXPECT_EQ(t->text.toStdString(), value.toStdString()) << cell.field << " at " << t->fontSize << " points";
                    }
                }
            }
        }
    }
}

// The customer's reference as long as the header box takes it (its field's
// 50 characters) with the order date after it, and the customer's VAT number
// as long as its field holds (20), in wide capitals and in words: every form
// prints what it prints of a short reference and number whole, on the page
// inside the printable margin, over no other text and across no rule, at a
// smaller size or on a second row where it must.
TEST_F(FormLengths, LongReferencesAndVatNumbersStayWholeOnThePage) {
    nameFirm();
    for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
    addLine(*vente, "000001", "001", lineText("ARTICLE"), 1, 10, 10);
    const auto squeezed = [](QString t) { return t.remove(' '); };
    struct Values {
        const char* name;
        QString reference, nic;
    };
    const Values shortOnes{"short", "CDE 4512", "FR12345678901"};
    const Values longOnes[] = {{"wide", QString("MWMWMWMWMW ").repeated(5).left(50), QString("FRWM").repeated(5)},
                               {"one word", QString(50, 'W'), QString(20, 'W')},
                               {"words", fullText(1, 50, 0), "FR 12 345 678 901 23"}};
    for (const Values& v : longOnes) {
        EXPECT_EQ(v.reference.size(), 50);
        EXPECT_EQ(v.nic.size(), 20);
    }
    const auto print = [&](const DocumentForm& c, const Values& v, bool exempt) -> const print::Document& {
        zendaro->execute("update strclient set clt_nic = ? where clt_cod = '000010'", {v.nic});
        vente->execute("delete from strfacent");
        vente->execute("delete from strfaclig where fac_lg = '000'");
        QVariantMap fields{{"fac_frn", v.reference}, {"fac_cdat", "01/03/2015"}, {"fac_nic", v.nic}};
        if (exempt) fields["fac_dop"] = "E";
        addHeader(*vente, "000001", "000010", "12/03/2015", fields);
        return printRange(c, "RED", 1, 1);
    };
    for (const DocumentForm& c : kDocumentForms) {
        for (const bool exempt : {false, true}) {
            const QString shortPage = squeezed(print(c, shortOnes, exempt).pageText(1));
            const bool printsReference = shortPage.contains(squeezed(shortOnes.reference));
            const bool printsNic = shortPage.contains(squeezed(shortOnes.nic));
            for (const Values& v : longOnes) {
                SCOPED_TRACE(std::string(c.form) + " " + c.edition + " " + v.name + (exempt ? " exempt" : ""));
                const print::Document& d = print(c, v, exempt);
                int bad = 0;
                checkPages(c, Lines::Plain, d, bad);
                savePdfIfAsked(d, QString("reference_%1_%2_%3%4").arg(c.form, c.edition, v.name, exempt ? "_exempt" : ""));
                const QString page = squeezed(d.pageText(1));
                if (printsReference) {
                    EXPECT_TRUE(page.contains(squeezed(v.reference + " du 01/03/2015")))
                        << c.form << " " << c.edition << ": the reference is not whole";
                }
                if (printsNic) {
                    EXPECT_TRUE(page.contains(squeezed(v.nic))) << c.form << " " << c.edition << ": the VAT number is not whole";
                }
            }
        }
    }
}


// The largest figures a document holds: a line of the largest quantity a
// line takes (9 999 999, in cases and packs too, after the count of its
// packages), and a line whose price and amount bring the total
// with tax as near the largest amount (999 999 999,99) as the standard rate
// allows (999 999 999,98); then a line of the largest price and amount, with
// a discount and an early-payment rate of their largest short of 100 (99,99);
// then a price of seven figures. The lines carry their unit. Every figure
// stays inside its cell and on the page, over no other text, clear of its
// rules and of the unit, and the net to pay is printed whole.
TEST_F(FormLengths, TheLargestAmountsStayInTheirCells) {
    nameFirm();
    for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
    addHeader(*vente, "000001", "000010", "12/03/2015");
    // The beverage edition's cases and packs of the same line as large; the
    // count and kind of its packages before the quantity; the unit, which
    // the forms print beside the quantity or the price.
    addLine(*vente, "000001", "001", lineText("ECROU"), 9999999, 0.01, 99999.99, "2",
            {{"fac_px", 0.01}, {"fac_nc", 9999999.0}, {"fac_qc", 9999999.0}, {"fac_nbre", "12"}, {"fac_ori", "S"},
             {"fac_uni", "U"}});
    addLine(*vente, "000001", "002", lineText("INSTALLATION"), 1, 833233333.33, 833233333.33, "2",
            {{"fac_px", 833233333.33}, {"fac_uni", "U"}});
    addHeader(*vente, "000002", "000010", "12/03/2015", {{"fac_rem", 99.99}, {"fac_esc", 99.99}});
    addLine(*vente, "000002", "001", lineText("INSTALLATION"), 1, 999999999.99, 999999999.99, "2",
            {{"fac_px", 999999999.99}, {"fac_uni", "U"}});
    // A price of seven figures after its unit.
    addHeader(*vente, "000003", "000010", "12/03/2015");
    addLine(*vente, "000003", "001", lineText("PORTAIL"), 1, 99999.99, 99999.99, "2", {{"fac_px", 99999.99}, {"fac_uni", "U"}});
    for (const DocumentForm& c : kDocumentForms) {
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(std::string(c.form) + " " + c.edition + " document " + std::to_string(n));
            const print::Document& d = printRange(c, "RED", n, n);
            int bad = 0;
            checkPages(c, Lines::Plain, d, bad);
            savePdfIfAsked(d, QString("largest_%1_%2_%3").arg(c.form, c.edition).arg(n));
            if (n == 1) {
                // Grouped by each form's own mask ("999 999 999,98", GV's "999999 999,98").
                EXPECT_TRUE(d.pageText(1).remove(QLatin1Char(' ')).contains("999999999,98"))
                    << c.form << " " << c.edition << ": the net to pay";
            }
        }
    }
}

// The figures of lines as large as an ordinary document holds (prices of
// four figures before the comma, amounts of five, the currency after them
// where the form prints it): each fits its column at the size of its row,
// and none is printed smaller.
TEST_F(FormLengths, OrdinaryFiguresOfTheLinesKeepTheSizeOfTheirRow) {
    nameFirm();
    for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addLine(*vente, "000001", "001", lineText("ARTICLE UN"), 12, 1028.81, 12345.67, "2",
            {{"fac_uni", "U"}, {"fac_px", 1100.0}, {"fac_remx", 6.47}});
    addLine(*vente, "000001", "002", lineText("ARTICLE DEUX"), 30, 3333.33, 99999.90, "2", {{"fac_uni", "U"}, {"fac_px", 3333.33}});
    const QStringList figures{"12,00", "1028,81", "1100,00", "6,47", "12345,67", "30,00", "3333,33", "99999,90"};
    std::vector<DocumentForm> forms(std::begin(kDocumentForms), std::end(kDocumentForms));
    forms.push_back({"YV_facedt", "UB"});   // the other edition that prints with it
    for (const DocumentForm& c : forms) {
        SCOPED_TRACE(std::string(c.form) + " " + c.edition);
        const print::Document& d = printRange(c, "RED", 1, 1);
        savePdfIfAsked(d, QString("ordinary_%1_%2").arg(c.form, c.edition));
        QStringList smaller;
        for (const print::TextOp& t : d.textsOn(1))
            for (const QString& f : figures)
                if ((t.text.trimmed() == f || t.text.trimmed().startsWith(f + ' ')) && !rowSizes(c).contains(t.fontSize))
                    smaller << QString("%1 at %2 pt").arg(t.text.trimmed()).arg(t.fontSize);
        EXPECT_EQ(smaller.join(" | ").toStdString(), "") << c.form << " " << c.edition;
    }
}

// Documents whose totals bring more and more rows: two VAT codes and the
// carriage; the codes "0" to "3" and the carriage; with the fee as well
// (GV's summary of six rows); and with the exempt carriage and the
// carriage-paid mention (eight). Every row stays inside its block, clear of
// the rules round it.
TEST_F(FormLengths, TotalsBlocksHoldTheirRowsClearOfTheirRules) {
    nameFirm();
    for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
    struct Case {
        const char* name;
        QStringList codes;
        bool fee, exemptCarriage;
    };
    const Case cases[] = {{"three rows", {"1", "2"}, false, false},
                          {"five rows", {"0", "1", "2", "3"}, false, false},
                          {"six rows", {"0", "1", "2", "3"}, true, false},
                          {"eight rows", {"0", "1", "2", "3"}, true, true}};
    const auto number = [](int n) { return QString("%1").arg(n, 6, 10, QLatin1Char('0')); };
    int n = 0;
    for (const Case& c : cases) {
        const QString no = number(++n);
        QVariantMap header{{"fac_port", 15.0}};
        if (c.fee) header["fac_maj"] = 3.0;
        if (c.exemptCarriage) {
            header["fac_exo"] = 7.5;
            header["fac_fco"] = "O";
        }
        addHeader(*vente, no, "000010", "12/03/2015", header);
        int k = 0;
        for (const QString& code : c.codes)
            addLine(*vente, no, number(++k).right(3), lineText("ARTICLE AU TAUX " + code), 2, 10, 20, code);
    }
    for (const DocumentForm& f : kDocumentForms) {
        for (n = 1; n <= int(std::size(cases)); ++n) {
            SCOPED_TRACE(std::string(f.form) + " " + f.edition + " " + cases[n - 1].name);
            const print::Document& d = printRange(f, "RED", n, n);
            int bad = 0;
            checkPages(f, Lines::Plain, d, bad);
            savePdfIfAsked(d, QString("totals_%1_%2_%3").arg(f.form, f.edition).arg(n));
        }
    }
}

// Totals before tax of every length, from one figure before the comma to
// the thirteen characters two lines of the largest amount add up to
// (1999999999,98): each total, and what follows from it, keeps the room of
// the figures from its rules and stays inside its cell.
TEST_F(FormLengths, TotalsOfEveryLengthKeepTheirRoomFromTheirRules) {
    nameFirm();
    for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
    constexpr int kLengths = 10;
    const auto number = [](int n) { return QString("%1").arg(n, 6, 10, QLatin1Char('0')); };
    for (int digits = 1; digits <= kLengths; ++digits) {
        const QString no = number(digits);
        addHeader(*vente, no, "000010", "12/03/2015");
        if (digits < kLengths) {
            const double amount = std::pow(10.0, digits) - 0.01;
            addLine(*vente, no, "001", lineText("ARTICLE"), 1, amount, amount, "2", {{"fac_px", amount}});
        } else {
            for (const char* lg : {"001", "002"})
                addLine(*vente, no, lg, lineText("ARTICLE"), 1, 999999999.99, 999999999.99, "2", {{"fac_px", 999999999.99}});
        }
    }
    for (const DocumentForm& c : kDocumentForms) {
        for (int digits = 1; digits <= kLengths; ++digits) {
            SCOPED_TRACE(std::string(c.form) + " " + c.edition + " " + std::to_string(digits) + " figures");
            const print::Document& d = printRange(c, "RED", digits, digits);
            int bad = 0;
            checkPages(c, Lines::Plain, d, bad);
            if (digits == kLengths) savePdfIfAsked(d, QString("total_%1_%2").arg(c.form, c.edition));
        }
        const print::Document& d = printRange(c, "RED", kLengths, kLengths);
        EXPECT_TRUE(d.pageText(1).contains("1999999999,98")) << c.form << " " << c.edition << ": the total before tax";
    }
}

// A VAT of 123 456,78 (a base of 617 283,90 at the standard rate, its amount
// with tax 740 740,68): the amounts of the VAT table print at the size of
// their row wherever they fit their cell between its rules, the figures'
// gap off each, and smaller only where they do not. On the forms drawn from
// a layout table they fit.
TEST_F(FormLengths, VatTableAmountsKeepTheSizeOfTheirRowWhileTheyFitTheirCell) {
    nameFirm();
    for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addLine(*vente, "000001", "001", lineText("CHARPENTE"), 1, 617283.90, 617283.90, "2", {{"fac_px", 617283.90}});
    const QStringList amounts{"617283,90", "123456,78", "740740,68"};
    std::vector<DocumentForm> forms(std::begin(kDocumentForms), std::end(kDocumentForms));
    forms.push_back({"MQ_facedt", "QM"});
    print::RecordingSurface m;
    const auto overlap = [](const QRectF& a, const QRectF& b) {
        return std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) >= std::min(a.height(), b.height()) / 2;
    };
    for (const DocumentForm& c : forms) {
        SCOPED_TRACE(std::string(c.form) + " " + c.edition);
        const print::Document& d = printRange(c, "RED", 1, 1);
        savePdfIfAsked(d, QString("vat_%1_%2").arg(c.form, c.edition));
        const std::vector<print::TextOp> texts = d.textsOn(1);
        const std::vector<print::LineOp> lines = d.linesOn(1);
        // The row of the VAT table: the rate of the standard code, at the row's size.
        const auto rate = std::find_if(texts.begin(), texts.end(), [](const print::TextOp& t) { return t.text.trimmed() == "20,00"; });
        if (rate == texts.end()) continue;   // a table without rates
        const QRectF rateInk = testing_support::inkBox(*rate);
        QStringList smaller;
        int atRowSize = 0;
        for (const print::TextOp& t : texts) {
            const QRectF ink = testing_support::inkBox(t);
            if (!amounts.contains(t.text.trimmed()) || !overlap(ink, rateInk)) continue;
            // Its cell: the upright rules nearest its letters on either side.
            double left = -1e9, right = 1e9;
            for (const print::LineOp& l : lines) {
                const auto side = [&](double x) {
                    if (std::min(l.y1, l.y2) > ink.top() || std::max(l.y1, l.y2) < ink.bottom()) return;
                    if (x <= ink.left()) left = std::max(left, x);
                    if (x >= ink.right()) right = std::min(right, x);
                };
                if (l.box) {
                    side(l.x1);
                    side(l.x2);
                } else if (l.x1 == l.x2) {
                    side(l.x1);
                }
            }
            m.setFont(t.fontName, rate->fontSize, t.bold, t.italic, t.underline);
            const bool fits = m.textWidth(t.text) + 2 * printing::kColumnGap <= right - left;
            if (t.fontSize == rate->fontSize) ++atRowSize;
            else if (fits && t.fontSize < rate->fontSize) smaller << QString("%1 at %2 pt in a row of %3 pt").arg(t.text.trimmed()).arg(t.fontSize).arg(rate->fontSize);
        }
        EXPECT_EQ(smaller.join(" | ").toStdString(), "");
        // The excise and multi-depot forms set out their totals blocks
        // in rows of their own.
        const bool layoutTable = !depotFrame(c) && !QString(c.form).startsWith("GV_facedt");
        if (layoutTable) { EXPECT_EQ(atRowSize, 3) << "the base, the VAT and the amount with tax at the row's size"; }
    }
}

// The garage edition with pictures prints the payment terms under its VAT
// frame, over the banner at the foot of the sheet: the row's letters stand
// clear of both, with the room a figure keeps beside its rule.
TEST_F(FormLengths, GaragePaymentTermsStandClearOfTheFrameAndTheBanner) {
    nameFirm();
    for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
    addHeader(*vente, "000001", "000010", "12/03/2015");
    addLine(*vente, "000001", "001", lineText("VIDANGE"), 1, 80, 80, "2");
    QImage banner(747, 129, QImage::Format_RGB32);
    banner.fill(Qt::gray);
    ASSERT_TRUE(banner.save(dataDir() + "YW_pied.bmp"));
    for (const int reply : {ui::vbYes, ui::vbNo}) {
        SCOPED_TRACE(reply == ui::vbYes ? "with the letterhead" : "on pre-printed paper");
        const print::Document* printed = printAnswered({"ZH_facedt", "YW"}, reply);
        ASSERT_NE(printed, nullptr);
        const print::Document& d = *printed;
        const print::TextOp* terms = firstStarting(d, "Mode de règlement");
        ASSERT_NE(terms, nullptr);
        const QRectF ink = testing_support::inkBox(*terms);
        // The nearest rule across over its letters, and what stands under them.
        double above = -1e9, below = 1e9;
        for (const testing_support::RuleSide& r : testing_support::ruleSides(d, 1)) {
            if (r.y1 != r.y2 || r.x2 < ink.left() || r.x1 > ink.right()) continue;
            if (r.y1 <= ink.top()) above = std::max(above, r.y1 + r.half);
            else below = std::min(below, r.y1 - r.half);
        }
        for (const print::PictureOp& pic : d.pictures)
            if (pic.page == 1 && pic.y >= ink.top()) below = std::min(below, pic.y);
        if (reply == ui::vbYes) { EXPECT_LT(below, 1e9) << "the banner"; }
        EXPECT_GE(ink.top() - above, testing_support::kRoomBesideRule) << "under the VAT frame";
        EXPECT_GE(below - ink.bottom(), testing_support::kRoomBesideRule) << "over what is under it";
        int bad = 0;
        checkPages({"ZH_facedt", "YW"}, Lines::Plain, d, bad);
        savePdfIfAsked(d, QString("terms_ZH_facedt_YW_%1").arg(reply == ui::vbYes ? "letterhead" : "preprinted"));
    }
}

namespace {

// The forms of the multi-depot edition and of the handling-equipment one,
// which print their total before tax in the amount column of the lines.
bool depotForm(const DocumentForm& c) { return QString(c.form).startsWith("VK_") || QString(c.form) == "IR_facedt"; }

// The VAT codes of a page ("0" to "5" alone) that stand nearer a figure
// after them on their row than two blanks: with no more than the blank
// that parts the groups of a grouped figure they read as one number.
QStringList codesRunIntoFigures(const print::Document& d, int page) {
    static const QRegularExpression code(QStringLiteral("^[0-5]$"));
    const std::vector<print::TextOp> texts = d.textsOn(page);
    print::RecordingSurface m;
    QStringList out;
    for (const print::TextOp& a : texts) {
        if (!code.match(a.text.trimmed()).hasMatch()) continue;
        const QRectF ink = testing_support::inkBox(a);
        m.setFont(a.fontName, a.fontSize, a.bold, a.italic, a.underline);
        const double apart = 2 * m.textWidth(QStringLiteral(" "));
        for (const print::TextOp& b : texts) {
            if (&b == &a || !testing_support::isFigure(b.text)) continue;
            const QRectF figure = testing_support::inkBox(b);
            const double shared = std::min(ink.bottom(), figure.bottom()) - std::max(ink.top(), figure.top());
            if (shared < std::min(ink.height(), figure.height()) / 2 || figure.left() < ink.right()) continue;
            if (figure.left() - ink.right() < apart)
                out << QStringLiteral("%1 at (%2, %3) %4 twips before %5")
                           .arg(a.text.trimmed())
                           .arg(a.x)
                           .arg(a.y)
                           .arg(figure.left() - ink.right(), 0, 'f', 1)
                           .arg(b.text.trimmed());
        }
    }
    return out;
}

} // namespace

// The total before tax of the depot forms at every length it takes, from
// the amounts of an ordinary document to the largest: its figures keep the
// room of the line figures from the rules of the amount column, at the size
// of its row, whole with its currency; and a VAT code never reads as one
// number with a base of nine figures beside it.
TEST_F(FormLengths, DepotTotalsKeepTheirClearanceAtEveryLength) {
    nameFirm();
    for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
    struct Amount {
        double value;
        const char* code;
    };
    // The largest total with the standard rate brings the total with tax
    // to the largest amount; the largest amount itself with no VAT.
    const Amount amounts[] = {{99999.99, "2"},  {100000.00, "2"},     {123456.78, "1"},       {999999.99, "2"},
                              {123456789.12, "2"}, {833333333.32, "2"}, {999999999.99, "0"}};
    const auto number = [](int n) { return QString("%1").arg(n, 6, 10, QLatin1Char('0')); };
    int n = 0;
    for (const Amount& a : amounts) {
        addHeader(*vente, number(++n), "000010", "12/03/2015");
        addLine(*vente, number(n), "001", lineText("INSTALLATION"), 1, a.value, a.value, a.code, {{"fac_px", a.value}});
    }
    for (const DocumentForm& c : kDocumentForms) {
        if (!depotForm(c)) continue;
        for (n = 1; n <= int(std::size(amounts)); ++n) {
            const QString total = printing::figure(vb::Money::fromDouble(amounts[n - 1].value));
            SCOPED_TRACE(std::string(c.form) + " " + total.toStdString());
            const print::Document& d = printRange(c, "RED", n, n);
            int bad = 0;
            checkPages(c, Lines::Plain, d, bad);
            savePdfIfAsked(d, QString("depot_total_%1_%2").arg(c.form).arg(n));
            EXPECT_EQ(codesRunIntoFigures(d, 1).join(" | ").toStdString(), "");
            const print::TextOp* label = firstStarting(d, "TOTAL HORS TAXES");
            ASSERT_NE(label, nullptr);
            // The texts of its row, on its baseline, left to right.
            const print::TextOp* printed = nullptr;
            QString row;
            for (const print::TextOp& t : d.textsOn(1)) {
                if (std::abs(testing_support::baselineOf(t) - testing_support::baselineOf(*label)) > 1) continue;
                row += t.text;
                if (t.text.startsWith(total)) printed = &t;
            }
            ASSERT_NE(printed, nullptr) << "the total is not whole";
            EXPECT_TRUE(row.simplified().endsWith(total + " EUR")) << row.toStdString();
            EXPECT_EQ(printed->fontSize, label->fontSize) << "the total is not printed at the size of its row";
        }
    }
}

// The rows printed under the frames of the page head: the customer's
// reference as long as its field holds (50) with its date, beside its
// label, under the addressee's frame, and the payment terms as long as
// theirs (30) with the due date under the VAT table: each stands clear of
// the frame above it.
TEST_F(FormLengths, DepotRowsUnderTheFramesStandClearOfThem) {
    nameFirm();
    for (const char* t : {"strfacent", "strfaclig", "strtraite"}) vente->execute(QString("delete from ") + t);
    zendaro->execute("delete from strparrgt where cde_rglt = '01'");
    testing_support::addRow(*zendaro, "strparrgt", {{"cde_rglt", "01"}, {"lib_rglt", "Traite acceptée 60 j. fin mois"}});
    const QStringList references{QString("MWMWMWMWMW ").repeated(5).left(50), fullText(1, 50, 0)};
    const QStringList rows{"Votre Commande", "Mode de R", "Traite acceptée", references[0].left(10), references[1].left(10)};
    int n = 0;
    for (const QString& reference : references)
        for (const bool delivery : {false, true}) {
            const QString no = QString("%1").arg(++n, 6, 10, QLatin1Char('0'));
            QVariantMap fields{{"fac_frn", reference}, {"fac_cdat", "01/03/2015"}};
            if (delivery) {
                fields["fac_liv1"] = "ZONE NORD";
                fields["fac_liv2"] = "QUAI 4";
            }
            addHeader(*vente, no, "000010", "12/03/2015", fields);
            addLine(*vente, no, "001", lineText("ARTICLE"), 1, 10, 10);
        }
    for (const DocumentForm& c : kDocumentForms) {
        if (!depotForm(c)) continue;
        for (int k = 1; k <= n; ++k) {
            SCOPED_TRACE(std::string(c.form) + " document " + std::to_string(k));
            const print::Document& d = printRange(c, "RED", k, k);
            int bad = 0;
            checkPages(c, Lines::Plain, d, bad);
            savePdfIfAsked(d, QString("depot_rows_%1_%2").arg(c.form).arg(k));
            EXPECT_EQ(testing_support::textsUnderFrames(d, 1, rows).join(" | ").toStdString(), "");
        }
    }
}

namespace {

// The supplier orders and return notes of the print screen (XA_edtfou,
// cdefou.mdb and bonfou.mdb) and the beverage edition's supplier orders
// (GV_cdefrsedt), printed as the document forms are checked.
class SupplierOrderLengths : public FormLengths {
protected:
    void SetUp() override {
        FormLengths::SetUp();
        nameFirm();
        cdefou = db::Database::open(dataDir() + "cdefou.mdb");
        bonfou = db::Database::open(dataDir() + "bonfou.mdb");
        trafic = db::Database::open(dataDir() + "trafic.mdb");
        addSupplierTables(*trafic, "Traite acceptée 60 j. fin mois");
    }
    // A document of the print screen; `longReference`: the order's reference
    // as long as its field holds (30), in wide capitals, with the planned
    // delivery date after it and the patient's name beside it.
    void addScreenDocument(db::Database& d, const QString& no, bool longReference, const QVariantMap& extra = {}) {
        QVariantMap v{{"fac_no", no},         {"fac_lg", "ENT"},      {"fac_clt", "000007"},
                      {"fac_nom", "BOISSONS DU SUD"}, {"fac_l1", "ZONE NORD"}, {"fac_datf", "12/03/2015"},
                      {"fac_mon", "EUR"},     {"fac_rglt", "02"},     {"fac_refc", longReference ? QString(30, 'W') : QString("R12")},
                      {"fac_datc", "20/03/2015"}, {"fac_port", 15.0}, {"fac_fco", "O"}};
        if (longReference) v["fac_pat"] = "DUPONT JEAN";
        for (auto it = extra.begin(); it != extra.end(); ++it) v[it.key()] = it.value();
        testing_support::addRow(d, "strcdee", v);
    }
    void addScreenLine(db::Database& d, const QString& no, int lg, const QVariantMap& extra = {}) {
        QVariantMap v{{"fac_no", no},
                      {"fac_lg", QString("%1").arg(lg, 3, 10, QLatin1Char('0'))},
                      {"fac_ref", "REF"},
                      {"fac_fref", "F1"},
                      {"fac_li1", lineText(QString("ARTICLE %1").arg(lg))},
                      {"fac_li2", lineText(QString("SECOND LIBELLE %1").arg(lg))},
                      {"fac_tip", "1234567"},
                      {"fac_qte", 2.0},
                      {"fac_qrel", 1.0},
                      {"fac_px", 50.0},
                      {"fac_pv", 50.0},
                      {"fac_ht", 100.0},
                      {"fac_ttc", 120.0},
                      {"fac_tva", lg % 3 == 0 ? "1" : "2"}};
        for (auto it = extra.begin(); it != extra.end(); ++it) v[it.key()] = it.value();
        testing_support::addRow(d, "strcdel", v);
    }
    // The documents of the screen: an ordinary one; one with a long
    // reference; one of the largest figures (a quantity of 9 999 999, a
    // price and an amount of 999 999 999,99, a discount of 99,99 %, the
    // largest carriage, exempt carriage and deposit); a long order over
    // several pages.
    void addScreenDocuments(db::Database& d) {
        addScreenDocument(d, "000001", false);
        addScreenLine(d, "000001", 1);
        addScreenDocument(d, "000002", true);
        addScreenLine(d, "000002", 1);
        addScreenDocument(d, "000003", false, {{"fac_rem", 99.99}, {"fac_esc", 99.99}, {"fac_port", 999999.99},
                                               {"fac_exo", 999999.99}, {"fac_acpt", 999999.99}});
        addScreenLine(d, "000003", 1, {{"fac_qte", 9999999.0}, {"fac_qrel", 9999999.0}, {"fac_px", 0.01},
                                       {"fac_pv", 0.01}, {"fac_ht", 99999.99}, {"fac_ttc", 119999.99}});
        addScreenLine(d, "000003", 2, {{"fac_qte", 1.0}, {"fac_px", 999999999.99}, {"fac_pv", 999999999.99},
                                       {"fac_ht", 999999999.99}, {"fac_ttc", 999999999.99}, {"fac_remx", 99.99}});
        addScreenLine(d, "000003", 3, {{"fac_qte", 1.0}, {"fac_px", 1.2345}, {"fac_pv", 1.2345}, {"fac_ht", 1.23}});
        addScreenDocument(d, "000004", false);
        for (int lg = 1; lg <= 22; ++lg) addScreenLine(d, "000004", lg);
    }
    // Prints document `n` of the screen and gives the pages printed.
    const print::Document* printScreen(const char* kind, bool remainder, int n) {
        gl_typ_doc = kind;
        gl_mode_edt = "EDT";
        gl_num_deb = gl_num_fin = QString("%1").arg(n, 6, 10, QLatin1Char('0'));
        auto* f = qobject_cast<XA_edtfou*>(ui::forms::show("XA_edtfou"));
        if (!f) return nullptr;
        if (remainder) f->Option1[1]->setValue(true);
        const size_t before = printer().documents().size();
        f->cmdok->click();
        processEvents();
        ui::forms::unloadAll();
        processEvents();
        return printer().documents().size() == before + 1 ? &printer().last() : nullptr;
    }
    db::DatabasePtr cdefou, bonfou, trafic;
};

} // namespace

// The orders and the return notes of the supplier-order print screen,
// complete and remainder, with a reference as long as its field holds and
// the largest figures: every text stays inside its column, clear of its
// rules and of the texts beside it, on the page.
TEST_F(SupplierOrderLengths, ScreenPrintsKeepTheirTextsAndFiguresInTheirCells) {
    addScreenDocuments(*cdefou);
    addScreenDocuments(*bonfou);
    struct Case {
        const char* kind;
        bool remainder;
    };
    for (const Case& c : {Case{"CDE", false}, Case{"CDE", true}, Case{"BON", false}}) {
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(std::string(c.kind) + (c.remainder ? " reliquat " : " ") + std::to_string(n));
            const print::Document* d = printScreen(c.kind, c.remainder, n);
            ASSERT_NE(d, nullptr);
            if (n == 4) { EXPECT_GE(d->pages, 3); }
            if (n == 1) learnRowSizes({"XA_edtfou", ""}, *d);
            int bad = 0;
            checkPages({"XA_edtfou", ""}, Lines::Plain, *d, bad);
            savePdfIfAsked(*d, QString("supplier_XA_edtfou_%1%2_%3").arg(c.kind, c.remainder ? "_reliquat" : "").arg(n));
            // The largest amount whole.
            if (n == 3 && !c.remainder) { EXPECT_TRUE(d->contains("999999999,99")) << c.kind; }
        }
    }
}

// The beverage edition's supplier orders, whole and remainder: a reference
// as long as its field holds, the largest quantities (9 999 999) in every
// column, the largest packings, over several pages.
TEST_F(SupplierOrderLengths, BeverageOrdersKeepTheirLargestQuantitiesInTheirCells) {
    const auto addOrder = [&](const QString& no, bool largest) {
        addHeader(*cdefou, no, "000007", "12/03/2015",
                  {{"fac_nom", "BOISSONS DU SUD"}, {"fac_cd1", "ZONE NORD"},
                   {"fac_frn", largest ? QString("MWMWMWMWMW ").repeated(5).left(50) : QString("OFFRE 12")},
                   {"fac_cdat", "01/03/2015"}});
        for (int i = 1; i <= (largest ? 40 : 2); ++i) {
            const double q = largest ? 9999999.0 : 10.0;
            testing_support::addRow(*cdefou, "strfaclig",
                                    {{"fac_no", no}, {"fac_lg", QString("%1").arg(i, 3, 10, QLatin1Char('0'))},
                                     {"fac_art", "BIERE"}, {"fac_lib", lineText(QString("LIGNE %1").arg(i))},
                                     {"fac_qte", q}, {"fac_cd", i % 2 ? "P" : "C"}, {"fac_pal", largest ? 99.0 : 5.0},
                                     {"fac_cou", largest ? 999.0 : 24.0}, {"fac_typ", "F"}, {"fac_con", "30"},
                                     {"fac_cdt", "6"}, {"fac_qtec", q}, {"fac_qtel", q}, {"fac_qter", q}});
        }
    };
    addOrder("000001", false);
    addOrder("000002", true);
    for (const bool remainder : {false, true}) {
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE(std::string(remainder ? "reliquat " : "complete ") + std::to_string(n));
            const QString no = QString("%1").arg(n, 6, 10, QLatin1Char('0'));
            const print::Document* printed = printEdition("GV_cdefrsedt", "CDF", no, no, remainder ? ui::vbNo : ui::vbYes);
            ASSERT_NE(printed, nullptr);
            const print::Document& d = *printed;
            if (n == 1) learnRowSizes({"GV_cdefrsedt", ""}, d);
            int bad = 0;
            checkPages({"GV_cdefrsedt", ""}, Lines::Plain, d, bad);
            savePdfIfAsked(d, QString("supplier_GV_cdefrsedt_%1_%2").arg(remainder ? "reliquat" : "complete").arg(n));
            if (n == 2) { EXPECT_TRUE(d.contains("9999999")); }
        }
    }
}

// The depots' transfer notes (VK_trsedt) of every depot, one short and one
// over several pages with a reference as long as its field holds: their
// texts stay inside their columns, clear of the rules, and the clauses of
// the conditions at the foot apart from their bold labels.
TEST_F(SupplierOrderLengths, TransferNotesKeepTheirTextsApart) {
    auto bontrs = db::Database::open(dataDir() + "bontrs.mdb");
    const auto addNote = [&](const QString& no, int lines, const QString& reference) {
        addHeader(*bontrs, no, "000010", "12/03/2015",
                  {{"fac_depd", "DEP049"}, {"fac_depa", "DEP072"}, {"fac_frn", reference}, {"fac_cdat", "01/03/2015"}});
        for (int i = 1; i <= lines; ++i)
            testing_support::addRow(*bontrs, "strfaclig",
                                    {{"fac_no", no}, {"fac_lg", QString("%1").arg(i, 3, 10, QLatin1Char('0'))},
                                     {"fac_art", "ART"}, {"fac_cok", "001"}, {"fac_lib", lineText(QString("FILTRE %1").arg(i))},
                                     {"fac_qtel", i == 1 ? 9999999.0 : 2.0}, {"fac_pv", 0.0}, {"fac_ht", 0.0}});
    };
    addNote("000001", 1, "CMD7");
    addNote("000002", 40, QString("MWMWMWMWMW ").repeated(5).left(50));
    // A reference of words, whose accents reach higher than capitals.
    addNote("000003", 1, fullText(1, 50, 0));
    for (const char* depot : {"45", "49", "72", "99"}) {
        SCOPED_TRACE(depot);
        gl_uti = depot;
        const print::Document* ordinary = printEdition("VK_trsedt", "TRS", "000001", "000001", ui::vbYes);
        ASSERT_NE(ordinary, nullptr);
        learnRowSizes({"VK_trsedt", "", depot}, *ordinary);
        const print::Document* printed = printEdition("VK_trsedt", "TRS", "000001", "000003", ui::vbYes);
        ASSERT_NE(printed, nullptr);
        const print::Document& d = *printed;
        ASSERT_GE(d.pages, 3);
        int bad = 0;
        checkPages({"VK_trsedt", "", depot}, Lines::Plain, d, bad);
        savePdfIfAsked(d, QString("transfer_VK_trsedt_%1").arg(depot));
        // The order reference under the addressee's frame stands clear of it.
        for (int page = 1; page <= d.pages; ++page)
            EXPECT_EQ(testing_support::textsUnderFrames(d, page, {"Votre Commande", "CMD7", "MWMWMWMWMW", "L001 joint"}).join(" | ").toStdString(), "")
                << "page " << page;
    }
}
