// The local folder's screen: copy of master data, return of local invoices.
#include "exchange/XA_local_fic.h"

#include "platform/print/surface.h"

#include "data/localfolder.h"
#include "exchange/localcopy.h"
#include "platform/os/os.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/ui/msgbox.h"
#include "shell/edition.h"
#include "shell/globals.h"

#include <QBoxLayout>
#include <QStyle>

using namespace exchange;

namespace {
const QString kLocalManager = QStringLiteral("XA_local_facges");

} // namespace

// Builds the controls of both modes, and Form_Load later shows the frame that gl_mode asks for. In
// Frame1's grid the full-database box spans the three columns of row 0, the three table boxes
// share row 1, and the start button's row spans row 2.
XA_local_fic::XA_local_fic() {
    using namespace ui::layout;
    using S = XA_local_fic;
    setObjectName(QStringLiteral("XA_local_fic"));
    setCaption(QStringLiteral("Transfert à partir du serveur des fichiers pour facturation en local"));
    // The captions come from masterCopies(), the same table the copy loop goes through, so that a
    // box can't announce another table than the one it copies. A name without an entry gives an
    // empty caption.
    const auto copyCaption = [](const char* box) {
        for (const MasterCopy& m : masterCopies())
            if (qstrcmp(m.check, box) == 0) return QString::fromUtf8(m.caption);
        return QString();
    };
    // Articles, special prices and customers side by side, as the screen always showed them.
    // clang-format off
    const Item items[] = {
        // name            member                                                 caption                 in        place
        {"Frame1",         Frame1,                                                "",                     "",       down()},
        {"Check4",         Check4,                                                "la base de données ZENDARO complète (attention les postes doivent être fermés)",
                                                                                                          "Frame1", cell(0, 0, 1, 3)},
        {"Check2",         Check2,                                                copyCaption("Check2"),  "Frame1", cell(1, 0)},
        {"Check3",         Check3,                                                copyCaption("Check3"),  "Frame1", cell(1, 1)},
        {"Check1",         Check1,                                                copyCaption("Check1"),  "Frame1", cell(1, 2)},
        {"run",            rowGroup(),                                            "",                     "Frame1", cell(2, 0, 1, 3)},
        {"cmdvalide_fic",  pictureButton(cmdvalide_fic, QStyle::SP_DialogApplyButton), "",               "run",    across(),
                                                                                  {.tip = "Lancer les copies"}, click(&S::cmdvalide_fic_Click)},
        {"Label1",         Label1,                                                "Lancement des copies du fichier du serveur",
                                                                                                          "run",    across()},
        {"",               stretch(),                                             "",                     "run",    across()},
        {"Frame2",         Frame2,                                                "",                     "",       down()},
        {"cmdvalide_fac",  pictureButton(cmdvalide_fac, QStyle::SP_DialogApplyButton), "",               "Frame2", across(),
                                                                                  {.tip = "Transférer les factures"}, click(&S::cmdvalide_fac_Click)},
        {"Label2",         Label2,                                                "Transfert des factures sur le serveur",
                                                                                                          "Frame2", across()},
        {"",               stretch(),                                             "",                     "Frame2", across()},
    };
    // clang-format on
    build(this, items);
    keepWindowMargin(this);
    // Only one frame is shown: it stays at the top.
    static_cast<QBoxLayout*>(contentArea()->layout())->addStretch(0);
    resize(720, 220);
}

// Finds a box by its Qt object name. findChild gives null for an unknown name and the callers use
// the result at once, so each entry of masterCopies() needs a box of that name in the
// constructor's table.
ui::CheckBox* XA_local_fic::check(const char* name) const {
    return findChild<ui::CheckBox*>(QString::fromLatin1(name));
}

// Both frames are hidden before the mode is looked at, so a mode that is neither "FIC" nor the
// invoice kind leaves the form without a frame.
void XA_local_fic::Form_Load() {
    Frame1->hide();
    Frame2->hide();
    if (gl_mode == QLatin1String("FIC")) Frame1->show();
    if (documents::kindFromCode(gl_mode) == documents::Kind::FAC) Frame2->show();
}

// Besides answering, it tells the user what to close, so a caller has only to return when the
// result is true.
bool XA_local_fic::localManagerOpen() const {
    if (!ui::forms::isLoaded(kLocalManager)) return false;
    ui::MsgBox(QStringLiteral("La gestion des bons de livraison en local est ouverte sur ce poste : "
                              "veuillez la fermer avant de lancer le transfert."),
               ui::vbExclamation);
    return true;
}

// Copies the ticked tables one after the other, then the whole database if Check4 is ticked. The
// form closes when the run has finished; a stopped run leaves it open with its ticks, ready to be
// started again.
void XA_local_fic::cmdvalide_fic_Click() {
    if (localManagerOpen()) return;
    const bool done = steps_.run([this] {
        chemin_local = data::kLocalFolder;
        // Check4 has its own test because the loop over masterCopies() sees only the boxes of the
        // single tables.
        bool ticked = Check4->value();
        for (const MasterCopy& m : masterCopies()) ticked = ticked || check(m.check)->value();
        if (!ticked) return;   // nothing read nor written
        // The local files the local invoicing works with, made when missing.
        steps_.begin(QStringLiteral("la création des fichiers locaux"));
        // Must come before the copies, which write into these local files.
        data::ensureLocalFiles(shell::edition().exchanges.returnedFiles);
        steps_.end();
        // The order of masterCopies() is the order of the copies, whatever the order of the boxes
        // on the screen.
        for (const MasterCopy& m : masterCopies()) {
            if (!check(m.check)->value()) continue;
            const QString announcement = QString::fromUtf8(m.announcement);
            ui::MsgBox(announcement);
            ui::setMousePointer(ui::vbHourglass);
            // Turns the announcement into the name of the step by lowering its first letter: one
            // that begins with "Fichier" gives "le fichier".
            steps_.begin(QStringLiteral("le ") + announcement.left(1).toLower() + announcement.mid(1));
            copyMasterTable(gl_chemin, m);
            steps_.end();
            ui::setMousePointer(ui::vbDefault);
        }
        // Independent of the table copies: it may be ticked alone or with them, and then runs
        // last.
        if (Check4->value()) {
            ui::MsgBox(QStringLiteral("copie de : ") + os::nativePath(serverMasterPath(gl_chemin)) + QStringLiteral(" sur ") +
                       os::nativePath(data::localFilePath(QStringLiteral("zendaro.mdb"))));
            steps_.begin(QStringLiteral("la copie du fichier zendaro.mdb"));
            copyWholeMasterFile(gl_chemin);
            steps_.end();
            ui::setMousePointer(ui::vbDefault);
        }
    });
    if (done) ui::forms::unload(this);
}

// Plans the return, asks, transfers, then offers to renumber what was held back. The button is
// hidden before the run starts, and the lambda only notes in unload that the form may close.
void XA_local_fic::cmdvalide_fac_Click() {
    if (localManagerOpen()) return;
    cmdvalide_fac->hide();
    chemin_local = data::kLocalFolder;
    const shell::ExchangeEdition& e = shell::edition().exchanges;
    // Set inside the run but acted on after it: returns_ is a member of this form, so the form
    // must not be unloaded while returns_ is still running.
    bool unload = false;
    const bool done = returns_.run([&] {
        // The plan is made before any question, since its count goes into the confirmation and its
        // clashes are listed first. With no document to send but some clashes, the confirmation is
        // skipped and only the renumbering is offered.
        const ReturnPlan plan = planReturn(gl_chemin, e);
        if (plan.documents == 0 && plan.clashes.isEmpty()) {
            ui::MsgBox(QStringLiteral("Aucune facture à transférer"));
            unload = true;
            return;
        }
        // The documents whose number the data folder holds stay here: listed,
        // and sent under a new number only when the user asks.
        if (!plan.clashes.isEmpty())
            ui::MsgBox(QStringLiteral("Ces numéros existent déjà dans le dossier de données ; ces factures restent en "
                                      "local :\n") +
                           plan.clashDetails.join(QLatin1Char('\n')),
                       ui::vbExclamation);
        // Starts as the clashes of the plan and is replaced after a transfer by what the transfer
        // really held back, which may be more.
        QStringList held = plan.clashes;
        if (plan.documents > 0) {
            if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir transférer les ") + QString::number(plan.documents) +
                               QStringLiteral(" factures "),
                           ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
                return;
            ui::setMousePointer(ui::vbHourglass);
            returns_.begin(QStringLiteral("le transfert des factures"));
            const ReturnOutcome out = returnLocalDocuments(gl_chemin, e);
            returns_.end();
            ui::setMousePointer(ui::vbDefault);
            // Another workstation may have saved one of these numbers in the
            // data folder while the question was shown: that document stayed
            // here, and the user is told so as for the ones listed before.
            QStringList late;
            // Keeps only the numbers the user hasn't yet been told of. With 12 in the plan's
            // clashes and 12 and 15 held by the transfer, only 15 is listed. A number without
            // details is shown bare.
            for (qsizetype i = 0; i < out.held.size(); ++i)
                if (!plan.clashes.contains(out.held.at(i))) late << out.heldDetails.value(i, out.held.at(i));
            if (!late.isEmpty())
                ui::MsgBox(QStringLiteral("Ces numéros ont été enregistrés dans le dossier de données pendant le transfert ; "
                                          "ces factures restent en local :\n") +
                               late.join(QLatin1Char('\n')),
                           ui::vbExclamation);
            held = out.held;
        }
        // The order of the tests matters: resendHeldBack asks its question whenever something is
        // held, whether or not a transfer took place. A refusal ends the run here only if there
        // was nothing to transfer; after a transfer, the closing message still follows.
        if (!held.isEmpty() && !resendHeldBack(held, e) && plan.documents == 0) return;
        ui::MsgBox(QStringLiteral("Fin du transfert"));
        ui::setMousePointer(ui::vbDefault);
        unload = true;
    });
    // A stopped run changed nothing it had not finished: the button comes
    // back so that the transfer may be started again, as the message says.
    if (!done) cmdvalide_fac->show();
    if (unload) ui::forms::unload(this);
}

// The result tells whether the user accepted, not whether a document was renumbered: it is true
// even when no number changed.
bool XA_local_fic::resendHeldBack(const QStringList& numbers, const shell::ExchangeEdition& e) {
    // The second button is the default, so pressing Enter by reflex answers no and leaves the
    // numbers alone.
    if (ui::MsgBox(QStringLiteral("Voulez-vous transférer ces factures sous un nouveau numéro donné par le dossier de "
                                  "données ?\nLe changement de numéro sera imprimé pour retrouver les exemplaires papier."),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) != ui::vbYes)
        return false;
    QStringList changes;
    // Each number is sent by its own call. One that gives no renumbering adds no line and doesn't
    // stop those that follow.
    for (const QString& no : numbers)
        if (const std::optional<Renumbering> r = resendUnderServerNumber(gl_chemin, e, no))
            changes << QStringLiteral("Facture locale N° %1 transférée sous le N° %2   (%3)").arg(r->from, r->to, r->details);
    if (changes.isEmpty()) return true;
    // The paper copies carry the local numbers: the change is printed.
    print::PrintSurface& p = print::Printer();
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    p.printAt(500, 500, QStringLiteral("Factures transférées sous un nouveau numéro le ") +
                            QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The heading stands at 500 and the lines start at 900, 250 apart. The first page takes 57
    // lines, the last at 14900; the next would fall at 15150 and opens a new page. Later pages
    // have no heading, start at 500 and take 59 lines, the last at exactly 15000.
    double y = 900;
    for (const QString& line : std::as_const(changes)) {
        if (y > 15000) {
            p.newPage();
            y = 500;
        }
        p.printAt(500, y, line);
        y += 250;
    }
    // A failed print is reported but doesn't end the method, so the user can still read the new
    // numbers in the message that follows.
    if (!p.endDoc()) ui::MsgBox(p.lastError(), ui::vbExclamation);
    ui::MsgBox(changes.join(QLatin1Char('\n')));
    return true;
}

#include "moc_XA_local_fic.cpp"
