/*
 * Computes the free-goods balances of customers over a period within one year, then prints them as
 * a statement. The screen is the shared statistics form XA_staedt with its own profile and date
 * rules. cmdValide_Click checks the dates, copies the selected lines to a work table and rebuilds
 * the balances; CmdImp_Click reads them back, prints them and, for a year end, writes the history.
 * The two steps are tied by histo_grat and by the signature in balances, so the computation must
 * come before the print.
 */
#include "documents/GV_gratuite.h"

#include "data/letterhead.h"
#include "documents/core/free_goods.h"
#include "platform/db/db.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"
#include "statistics/stat_profile.h"
#include "statistics/worktable.h"

namespace {

// Takes over the beverage sales profile and changes only the screen name and the caption.
statistics::StatProfile gratuiteProfile() {
    statistics::StatProfile p = statistics::beverageSalesProfile();
    p.screen = QStringLiteral("GV_gratuite");
    p.caption = QStringLiteral("Calcul des gratuités");
    return p;
}

// "dd/mm/yyyy" → "yyyymmdd" by its characters ("_" kept, so an incomplete
// box sorts after every digit).
QString boxSortableText(const QString& t) { return t.mid(6, 4) + t.mid(3, 2) + t.left(2); }

} // namespace

GV_gratuite::GV_gratuite() : XA_staedt(gratuiteProfile()) {
    resize(1000, 640);
    using namespace ui::layout;
    // The date boxes are created by the base form; this adds the handlers of this class to them.
    wireRows(table(), {{"Mskdeb", lostFocus(&GV_gratuite::Mskdeb_LostFocus)}, {"Mskfin", lostFocus(&GV_gratuite::Mskfin_LostFocus)}},
             this);
}

GV_gratuite::~GV_gratuite() = default;

void GV_gratuite::Form_Load() {
    // The base form loads first, and the choices made below are laid over its state.
    XA_staedt::Form_Load();
    Label4->hide();
    // The fixed choices stay hidden; sub-sub-family and salesperson are not offered.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame17, Frame18, Frame21, Frame23, Frame24, Frame25, Frame27})
        w->hide();
    Option1[17]->show();
    Mskdeb->setText(QStringLiteral("01/01/____"));
    Mskfin->setText(ui::MaskedDate::emptyText());
    histo_grat = QStringLiteral("N");
    rowsFound = 0;
}

// A period starts on 1 January, so only the year typed is kept: "15/03/2024" becomes "01/01/2024",
// and the end box becomes "__/__/2024" with its day and month to fill in.
void GV_gratuite::Mskdeb_LostFocus() {
    const QString year = Mskdeb->Text().right(4);
    Mskdeb->setText(QStringLiteral("01/01/") + year);
    Mskfin->setText(QStringLiteral("__/__/") + year);
}

// Forces the end into the start's year: "30/06/2023" with a start in 2024 becomes "30/06/2024".
void GV_gratuite::Mskfin_LostFocus() { Mskfin->setText(Mskfin->Text().left(6) + Mskdeb->Text().right(4)); }

void GV_gratuite::cmdAnnule_Click() {
    ui::setMousePointer(ui::vbDefault);
    ui::forms::unload(this);
}

void GV_gratuite::cmdValide_Click() {
    const QString start = Mskdeb->Text(), end = Mskfin->Text();
    const QString blank = ui::MaskedDate::emptyText();
    int errors = 0;
    // Counts refusals instead of stopping at the first, so the user sees each date problem before
    // the operation is abandoned.
    const auto refuse = [&](const char* text) {
        ui::MsgBox(QString::fromUtf8(text));
        ++errors;
    };
    if (start == blank || end == blank) refuse("date obligatoire");
    if (start != blank && start != QLatin1String("01/01/____") && !vb::IsDate(start)) refuse("date début non valide");
    if (end != blank && !vb::IsDate(end)) refuse("date fin non valide");
    // Also catches a start without a year, which the check above lets pass: "01/01/____" gives
    // "____0101", and "20241231" sorts before it because digits come before "_".
    if (boxSortableText(end) < boxSortableText(start)) refuse("date fin < date début");
    if (errors != 0) {
        ui::MsgBox(QStringLiteral("Opération abandonnée"));
        cmdAnnule_Click();
        return;
    }
    // Reset on each run so that an earlier "yes" does not carry over; only a period ending on
    // 31/12 can set it to "O".
    histo_grat = QStringLiteral("N");
    if (end.left(5) == QLatin1String("31/12") &&
        ui::MsgBox(QStringLiteral("Voulez-vous regénérer l'histo gratuité des clients ? "), ui::vbYesNo + ui::vbQuestion) ==
            ui::vbYes)
        histo_grat = QStringLiteral("O");
    // Upper-cased in the boxes themselves, before the selection below reads them.
    txtselref->setText(txtselref->Text().toUpper());
    txtselcok->setText(txtselcok->Text().toUpper());

    documents::FreeGoodsSelection s;
    s.from = boxSortableText(start);
    s.to = boxSortableText(end);
    // A box counts only when its option is chosen; text left in the others is passed as an empty
    // string. Option 16 governs both ends of the customer range, and option 10 both article and
    // colour.
    const auto box = [&](int option, ui::TextBox* b) { return Option1[size_t(option)]->value() ? b->Text().trimmed() : QString(); };
    s.customer = box(1, txtselclt);
    s.firstCustomer = box(16, txtcdeb);
    s.lastCustomer = box(16, txtcfin);
    s.customerFamily = box(3, txtselfam);
    s.customerSubFamily = box(5, txtselsfa);
    s.article = box(10, txtselref);
    s.colour = box(10, txtselcok);
    s.articleFamily = box(9, txtselfama);
    s.articleSubFamily = box(6, txtselsfaa);
    s.representative = box(13, txtselrep);
    s.concernedOnly = Option1[17]->value();

    ui::setMousePointer(ui::vbHourglass);
    try {
        statistics::Folders folders{gl_chemin, gl_chemin};
        db::DatabasePtr work = statistics::openWorkTable(folders);
        rowsFound = documents::copyFreeGoodsLines(*work, gl_chemin, s);
        gl_nb_enr = rowsFound;
        if (rowsFound == 0) {
            ui::setMousePointer(ui::vbDefault);
            ui::MsgBox(QStringLiteral("Edition vide"));
            cmdAnnule_Click();
            return;
        }
        // The signature of the balances just written is stored in balances, which CmdImp_Click
        // compares before printing.
        documents::rebuildFreeGoodsBalances(*work, gl_chemin, start, s.concernedOnly, &balances);
    } catch (const std::exception& e) {
        // The pointer is restored before the error is shown, and the screen stays open for another
        // try.
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
        return;
    }
    // The selection gives way to the print panel. CmdImp_Click still reads both date boxes, so
    // their text must stay as computed.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame7, Frame2, Frame10, Frame17, Frame19, Frame18, Frame21,
                                                      Frame23, Frame24, Frame25})
        w->hide();
    FrmVisu->show();
    ui::setMousePointer(ui::vbDefault);
}

void GV_gratuite::CmdImp_Click() {
    print::PrintSurface& p = print::Printer();
    // named before the dialog, which proposes a PDF file of that name: else
    // the name of whatever was printed last
    p.setDocumentTitle(QStringLiteral("Gratuités du ") + Mskdeb->Text() + QStringLiteral(" au ") + Mskfin->Text());
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        p.killDoc();
        p.setOrientation(QPageLayout::Portrait);
        ui::forms::unload(this);
        return;
    }
    ui::setMousePointer(ui::vbHourglass);
    FrmVisu->hide();
    try {
        db::DatabasePtr gratuite = db::Database::open(gl_chemin + QStringLiteral("gratuite.mdb"));
        db::DatabasePtr histo = db::Database::open(gl_chemin + QStringLiteral("histograt.mdb"));
        const std::vector<documents::FreeGoodsBalance> rows = documents::readFreeGoodsBalances(*gratuite);
        // The balances are one table for the whole firm: rows another
        // workstation's run wrote since are neither printed as this
        // period's nor carried into the history.
        if (documents::freeGoodsSignature(rows) != balances) {
            // The job is dropped and the orientation reset before the message, so nothing reaches
            // the printer.
            p.killDoc();
            p.setOrientation(QPageLayout::Portrait);
            ui::setMousePointer(ui::vbDefault);
            ui::MsgBox(QStringLiteral("Les soldes de gratuités ont été recalculés sur un autre poste depuis votre calcul : "
                                      "rien n'a été imprimé. Relancez le calcul puis l'édition."),
                       ui::vbExclamation);
            ui::forms::unload(this);
            return;
        }
        const QString start = Mskdeb->Text();
        // The year-end flag is true only after a "yes" to the question asked for a period ending
        // on 31/12.
        documents::StatementRequest r{start, Mskfin->Text(), histo_grat == QLatin1String("O"),
                                      data::CompanyIdentity::read(*db::Database::open(gl_chemin + QStringLiteral("zendaro.mdb"))).name};
        // The callback looks up in the history what each balance carries over at the start of the
        // period.
        documents::printFreeGoodsStatement(p, rows, r, [&](const documents::FreeGoodsBalance& b) {
            return documents::historyCarry(*histo, b, start);
        });
        // The result decides on the history: after a failed print it is left as it was, and the
        // printer's error is shown.
        const bool sent = p.endDoc();
        // the carry of a year end is kept once the statement is printed
        if (sent && r.yearEnd) documents::writeYearEndHistory(*histo, rows, documents::nextYearStart(r.endText));
        if (!sent) ui::MsgBox(QStringLiteral("Erreur d'impression : ") + p.lastError());
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
        p.endDoc();
    }
    // The printer object is shared by the program's documents, so it is put back to portrait for
    // the next one.
    p.setOrientation(QPageLayout::Portrait);
    ui::setMousePointer(ui::vbDefault);
    ui::forms::unload(this);
}

#include "moc_GV_gratuite.cpp"
