/*
 * Reads the last bank remittance file back into a grid, either to print its slip or to correct its
 * lines and write them back. Loading cuts the file into lines, stores them in a shared work table
 * and keeps both the raw text and the cut lines in memory. An accepted cell edit goes to the table
 * and to the cut lines; the slip is printed from the table, while the correction is rebuilt from
 * the cut lines. The raw text serves at saving time to detect that the file has changed since it
 * was read.
 */
#include "finance/bills/lcrfile_screens.h"

#include "finance/bills/bill_prints.h"
#include "finance/bills/screen_common.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"

#include <QFileInfo>
#include <QBoxLayout>
#include <QSignalBlocker>
#include <vector>

namespace finance {

// Edition and role give four variants of one layout. txtmonnaie is created in all of them and
// merely hidden outside the VK slip, which lets Form_Load set its text for either VK role without
// a test.
RemittanceFileScreen::RemittanceFileScreen(BankFileKind kind, Role role, const QString& name)
    : kind_(kind), role_(role), settings_(remittanceSettings(kind)) {
    using namespace ui::layout;
    using S = RemittanceFileScreen;
    const bool vk = kind == BankFileKind::VK;
    const bool slip = role == Role::Slip;
    setObjectName(name);
    setCaption(slip ? QStringLiteral("Edition de la remise") : QStringLiteral("Modification du fichier LCR"));
    resize(int(15500 / ui::twipsPerPixelX()), int(9000 / ui::twipsPerPixelY()));
    const QString title = (slip ? QStringLiteral("Edition LCR sur ") : QStringLiteral("Modifications des LCR sur ")) +
                          bankFileCaption(settings_);
    // clang-format off
    std::vector<Item> items = {
        // name            member        caption         in         place
        {"Label1",         Label1,       title,          "",        down()},
        {"body",           rowGroup(),   "",             "",        down(1)},
        {"DBGrid1",        DBGrid1,      "",             "body",    across(1), {}, cellChanged(&S::DBGrid1_CellChanged)},
    };
    // The VK correction shows the acceptance codes beside the list.
    if (vk && !slip) items.insert(items.end(), {
        {"Frame1",         Frame1,       "CODE ACCEPTATION",                          "body",    across()},
        {"",               label(),      "0 : Lettre de change non acceptée",        "Frame1",  down()},
        {"",               label(),      "1 : Lettre de change acceptée",             "Frame1",  down()},
        {"",               label(),      "2 : Billet à ordre",                         "Frame1",  down()},
        {"",               label(),      "3 : Lettre de change à faire accepter",     "Frame1",  down()},
        {"",               stretch(),    "",                                           "Frame1",  down()},
    });
    // The boxes and the room after them share the width evenly.
    items.insert(items.end(), {
        {"bottom",         rowGroup(),   "",             "",        down()},
        {"",               label(),      "Nombre :",     "bottom",  across()},
        {"txtlcr",         txtlcr,       "",             "bottom",  across(1), {.readOnly = true}},
        {"",               label(),      "Montant :",    "bottom",  across()},
        {"txtmon",         txtmon,       "",             "bottom",  across(1), {.readOnly = true}},
        {"txtmonnaie",     txtmonnaie,   "",             "bottom",  across(1), {.hidden = !(vk && slip), .readOnly = true}},
        {"",               stretch(),    "",             "bottom",  across()},
    });
    // Only one of the two action buttons is created; the other pointer keeps its null default,
    // hence the tests on cmdValide in Form_Load.
    if (slip) items.push_back({"CmdImp", CmdImp, vk ? "&Editer" : "Editer", "bottom", across(), {}, click(&S::CmdImp_Click)});
    else items.push_back({"cmdValide", cmdValide, vk ? "&Valider" : "Valider", "bottom", across(), {}, click(&S::cmdValide_Click)});
    items.push_back({"cmdAnnule", cmdAnnule, vk ? "&Annuler" : "Annuler", "bottom", across(), {}, click(&S::cmdAnnule_Click)});
    // clang-format on
    build(this, items);
    keepWindowMargin(this);
    // A short list leaves the rest at the top.
    static_cast<QBoxLayout*>(contentArea()->layout())->addStretch(0);
    DBGrid1->setEditable(!slip);
}

// The order of this list is shared: fillGrid lays out headings and cells by it, and
// DBGrid1_CellChanged turns a column index back into a field. Index 6 is lcr10 in every variant.
std::vector<RemittanceFileScreen::Column> RemittanceFileScreen::columns() const {
    const bool vk = kind_ == BankFileKind::VK;
    std::vector<Column> c = {{vk ? QStringLiteral("N° ligne") : QString(), QStringLiteral("lcr0")},
                             {QStringLiteral("Nom du tiré"), QStringLiteral("lcr4")},
                             {QStringLiteral("Domiciliation"), QStringLiteral("lcr5")},
                             {QStringLiteral("Banque"), QStringLiteral("lcr7")},
                             {QStringLiteral("Guichet"), QStringLiteral("lcr8")},
                             {QStringLiteral("N° Compte"), QStringLiteral("lcr9")},
                             {QStringLiteral("Montant "), QStringLiteral("lcr10")}};
    // Added at the end, as index 7, so the indexes of the other columns stay the same in all
    // variants.
    if (vk && role_ == Role::Correction) c.push_back({QStringLiteral("accep"), QStringLiteral("lcr6")});
    return c;
}

// Reads the work table, so fillWorkTable must have run before. The headings, the cells and the
// edit handler all depend on the same columns() result.
void RemittanceFileScreen::fillGrid() {
    const auto cols = columns();
    QStringList headings;
    for (const Column& c : cols) headings << c.heading;
    DBGrid1->setHeadings(headings);
    // GV sorts by lcra first, so a grid row need not match its lcr_id. If the rows come out with
    // ids 2 then 1, ids_ holds {2, 1}, and an edit in row 0 reaches record 2.
    auto rs = db::Recordset::open(Db1, kind_ == BankFileKind::VK ? QStringLiteral("select * from strlcr order by lcr_id")
                                                                 : QStringLiteral("select * from strlcr order by lcra,lcr_id"));
    std::vector<QStringList> rows;
    // Rebuilt in the same loop as the rows, which keeps both lists aligned index by index.
    ids_.clear();
    for (; !rs->eof(); rs->moveNext()) {
        QStringList cells;
        for (const Column& c : cols) cells << rs->text(c.field);
        rows.push_back(cells);
        ids_.push_back(int(rs->number("lcr_id")));
    }
    // Without the blocker, filling the grid could be taken for user edits and sent to
    // DBGrid1_CellChanged.
    QSignalBlocker block(DBGrid1);
    DBGrid1->setRows(rows);
}

// The grid and the save button start hidden and appear only after a complete load. An early return
// or an exception leaves loaded_ false, and cmdValide_Click then does nothing.
void RemittanceFileScreen::Form_Load() {
    DBGrid1->hide();
    if (cmdValide) cmdValide->hide();
    guarded([&] {
        Db1 = openRemittanceWorkFile();
        // Before the first remittance there is no file to read yet.
        if (!QFileInfo::exists(bankFilePath(settings_))) {
            ui::MsgBox(QStringLiteral("Aucune remise n'a encore été créée : le fichier ") + bankFileCaption(settings_) +
                       QStringLiteral(" n'existe pas. Créez d'abord une remise."));
            return;
        }
        const QStringList lines = readBankFile(bankFilePath(settings_));
        // Kept exactly as read, before any cutting, because rewriteBankFile is given these lines
        // to recognise the file.
        fileLines_ = lines;
        const std::vector<RemittanceLine> rows = cutFile(kind_, lines);
        fillWorkTable(Db1, rows);
        rows_ = rows;
        if (rows.empty()) {
            ui::MsgBox(kind_ == BankFileKind::VK ? QStringLiteral("Cette disquette ne contient pas de lcr")
                                                 : QStringLiteral("Cet fichier ne contient pas de lcr"));
            return;
        }
        const SlipFigures f = slipFigures(kind_, rows);
        // VK takes its count from lcr0 of the last line, and the last character of lcr6 on the
        // first line goes to txtmonnaie: "AB" would show "B". GV uses the count worked out by
        // slipFigures. front() and back() need at least one line, which the empty test above
        // ensures.
        if (kind_ == BankFileKind::VK) {
            txtmonnaie->setText(rows.front().lcr6.right(1));
            txtlcr->setText(rows.back().lcr0);
        } else {
            txtlcr->setText(f.count);
        }
        // In both editions the amount shown is lcr10 of the last line, not a sum made here.
        txtmon->setText(rows.back().lcr10);
        fillGrid();
        DBGrid1->show();
        if (cmdValide) cmdValide->show();
        loaded_ = true;
    });
}

// A refused value is replaced in the grid by the stored one; an accepted value is written to the
// work table and then to rows_, from which the file is rebuilt.
void RemittanceFileScreen::DBGrid1_CellChanged(int row, int col) {
    if (role_ != Role::Correction || !Db1 || row < 0 || row >= int(ids_.size())) return;
    const auto cols = columns();
    if (col < 0 || col >= int(cols.size())) return;
    const Column& c = cols[size_t(col)];
    const QString typed = DBGrid1->cell(row, col);
    std::optional<QString> refusal;
    if (c.field == QLatin1String("lcr0")) refusal = QStringLiteral("Le numéro de ligne ne se modifie pas");
    // Read again by id, which provides the field size to check against and the old text to
    // restore. The record can be gone, since the table is shared; the edit is then dropped.
    auto rs = db::Recordset::open(Db1, QStringLiteral("select * from strlcr where lcr_id = ?"), {ids_[size_t(row)]});
    if (rs->eof()) return;
    const db::FieldInfo& fi = rs->fieldInfo(rs->fieldIndex(c.field));
    // A size of 0 or less means no length check. With a size of 5, five characters pass and six
    // are refused.
    if (!refusal && fi.size > 0 && typed.size() > fi.size)
        refusal = QStringLiteral("Texte trop long : %1 caractères au plus").arg(fi.size);
    if (refusal) {
        ui::MsgBox(*refusal);
        // Putting the old text back must not start this handler again.
        QSignalBlocker block(DBGrid1);
        DBGrid1->setCell(row, col, rs->text(c.field));
        return;
    }
    rs->edit();
    rs->setValue(c.field, typed);
    rs->update();
    // lcr_id counts from 1 and rows_ from 0, so id 3 is rows_[2]. This index comes from the id and
    // not from the grid row, because the GV grid is sorted differently.
    const size_t line = size_t(ids_[size_t(row)] - 1);
    if (line < rows_.size())
        if (QString* cell = lineField(rows_[line], c.field)) *cell = typed;
}

// Prints what the work table holds at this moment rather than the grid contents. The screen closes
// after a cancel, a failure or a success alike.
void RemittanceFileScreen::CmdImp_Click() {
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        endBillPrint(true);
        cmdAnnule_Click();
        return;
    }
    bool ok = guarded([&] {
        if (!Db1) return;
        printRemittanceSlip(print::Printer(), settings_, readWorkTable(Db1));
    });
    endBillPrint(!ok);
    cmdAnnule_Click();
}

// Builds the new lines, then writes them. Only a completed write closes the screen; the other
// outcomes leave it open with the corrections still in rows_.
void RemittanceFileScreen::cmdValide_Click() {
    if (!loaded_ || !Db1) return;
    // The lines as corrected here: the slip screen opened meanwhile fills the
    // work table again from the file, which would lose the corrections.
    Rewrite w = kind_ == BankFileKind::VK ? rewriteVK(rows_, txtlcr->Text()) : rewriteGV(rows_);
    if (!w.ok) {
        ui::MsgBox(w.error);
        return;
    }
    // The file is written whole or not at all, and only over the remittance
    // that was read: a remittance created (or cancelled) since, here or on
    // another workstation, is not replaced by the corrected old one.
    bool written = false;
    // There are two ways to fail: an exception makes guarded return false and ends the method
    // here, while a file that no longer matches fileLines_ leaves written false and leads to the
    // message below.
    if (!guarded([&] { written = rewriteBankFile(bankFilePath(settings_), fileLines_, w.lines); })) return;
    if (!written) {
        ui::MsgBox(QStringLiteral("Le fichier ") + bankFileCaption(settings_) +
                       QStringLiteral(" a changé depuis l'ouverture de cet écran (remise créée ou annulée entre-temps) : "
                                      "les corrections ne sont pas écrites et le fichier reste tel qu'il est.\n"
                                      "Fermez cet écran et rouvrez-le pour corriger le fichier actuel."),
                   ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    // Used here just to close the screen; the file has been written and nothing is undone.
    cmdAnnule_Click();
}

// gl_mode is shared with code outside this screen, and only the GV slip resets it, before
// unloading.
void RemittanceFileScreen::cmdAnnule_Click() {
    if (kind_ == BankFileKind::GV && role_ == Role::Slip) gl_mode = QString();
    ui::forms::unload(this);
}

} // namespace finance

#include "moc_lcrfile_screens.cpp"
