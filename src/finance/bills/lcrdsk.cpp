/*
 * Turns the bills due on one date into a bank remittance file, then offers to print their forms.
 * Loading copies the records of the current bank file and opens the database; validating a date
 * runs the query, fills the grid and remembers that date. Creation works from the remembered date,
 * not from the grid rows, and hands over the copied records so that a file changed in the meantime
 * is reported. The cancel, abandon and print paths end in the same unload, whose handler gives
 * back the marks.
 */
#include "finance/bills/lcrdsk.h"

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

#include <QBoxLayout>

namespace finance {

// settings_ is read in the initializer list because the item table below already takes the bank
// and file captions from it. The table places the controls and connects their handlers; its "in"
// column names the container, so both Option1 buttons sit inside Frame1.
RemittanceScreen::RemittanceScreen(BankFileKind kind, const QString& name)
    : kind_(kind), settings_(remittanceSettings(kind)) {
    using namespace ui::layout;
    using S = RemittanceScreen;
    // In this constructor the edition changes captions and shortcut keys; layout and handlers are
    // the same for both.
    const bool vk = kind == BankFileKind::VK;
    setObjectName(name);
    setCaption(vk ? QStringLiteral("Traites") : QStringLiteral("Lcr/Prélèvement automatique"));
    // Sizes are given in twips and divided per axis: at 15 twips per pixel, 15000 by 9500 gives
    // 1000 by 633 pixels, the fraction being dropped.
    resize(int(15000 / ui::twipsPerPixelX()), int(9500 / ui::twipsPerPixelY()));
    // clang-format off
    const Item items[] = {
        // name            member         caption                                                       in         place
        {"Label1",         Label1,        QStringLiteral("Génération des LCR sur ") + bankFileCaption(settings_), "", down()},
        {"top",            panel(),       "",                                                           "",        down()},
        {"Label2",         Label2,        "dont la date d'échéance est égale à",                       "top",     cell(0, 0)},
        {"Mskdate",        Mskdate,       "",                                                           "top",     cell(0, 1)},
        {"cmdValide",      cmdValide,     vk ? "&Valider" : "Valider",                                  "top",     cell(0, 2), {}, click(&S::cmdValide_Click)},
        {"cmdAnnule",      cmdAnnule,     vk ? "&Annuler" : "Annuler",                                  "top",     cell(0, 3), {}, click(&S::cmdAnnule_Click)},
        {"Frame1",         Frame1,        "CHOISIR LA BANQUE ",                                         "top",     cell(1, 0, 1, 2)},
        {"Option1_0",      Option1[0],    settings_.banks[0].caption,                                   "Frame1",  across()},
        {"Option1_1",      Option1[1],    settings_.banks[1].caption,                                   "Frame1",  across()},
        {"Label3",         Label3,        vk ? "N° Remise " : "Référence de la remise (6 car)",        "top",     cell(2, 0)},
        {"txtreference",   txtreference,  "",                                                           "top",     cell(2, 1), {.maxLength = 6}},
        {"DBGrid1",        DBGrid1,       "",                                                           "",        down(1), {}, cellChanged(&S::DBGrid1_CellChanged)},
        {"bottom",         rowGroup(),    "",                                                           "",        down()},
        {"",               stretch(),     "",                                                           "bottom",  across()},
        {"Cmdlcr",         Cmdlcr,        vk ? "&Valider" : "Créer le fichier",                         "bottom",  across(), {}, click(&S::Cmdlcr_Click)},
        {"Cmdabandon",     Cmdabandon,    vk ? "&Annuler" : "Abandon",                                  "bottom",  across(), {}, click(&S::Cmdabandon_Click)},
    };
    // clang-format on
    build(this, items);
    keepWindowMargin(this);
    // Before a selection the list is hidden: the rest stays at the top.
    static_cast<QBoxLayout*>(contentArea()->layout())->addStretch(0);
    // One bank is chosen from the start, so Cmdlcr_Click can read "Option1[1] not set" as bank 0.
    Option1[0]->setChecked(true);
    DBGrid1->setEditable(true);
}

// The date row and the reference box are left out, so a reference can be typed before or after the
// selection is shown.
void RemittanceScreen::showSelection(bool on) {
    Cmdabandon->setVisible(on);
    Cmdlcr->setVisible(on);
    DBGrid1->setVisible(on);
    Frame1->setVisible(on);
}

// The order matters: copy of the file, question, then database. Answering No unloads before Db1 is
// opened, and Form_Unload then has no marks to release.
void RemittanceScreen::Form_Load() {
    // The file as it stands when the user is asked about it: a remittance
    // another workstation writes there while the question waits is not the
    // one the user agreed to replace. Unreadable, it is read again below and
    // the error reported there.
    std::optional<QStringList> asked;
    // A failed read leaves the optional empty, which differs from a file read successfully with no
    // records: only the failure causes a second read.
    try {
        asked = bankFileRecords(settings_);
    } catch (const std::exception&) {
    }
    // The file of the last remittance is replaced only by a new one, and
    // only after the user says it went to the bank.
    if (bankFileHoldsRemittance(bankFilePath(settings_)) &&
        ui::MsgBox(QStringLiteral("Avez-vous transmis le dernier fichier créé, il va être effacé ? "),
                   ui::vbYesNo + ui::vbQuestion) == ui::vbNo) {
        ui::forms::unload(this);
        return;
    }
    showSelection(false);
    if (kind_ == BankFileKind::GV) txtreference->setText(QString());
    guarded([&] {
        // If this second read throws as well, the database is not opened; Db1 stays null and
        // cmdValide_Click returns at once.
        fileReplaced_ = asked ? *asked : bankFileRecords(settings_);
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
        // The condition 0 = 1 matches no row, so Rs1 exists but is empty until a date has been
        // validated.
        Rs1 = db::Recordset::open(Db1, QStringLiteral("select * from strtraite where 0 = 1"));
    });
}

void RemittanceScreen::cmdValide_Click() {
    if (!Db1 || !dueDateTyped(Mskdate)) return;
    const QString date = Mskdate->Text();
    Query q = remittanceQuery(date);
    auto rs = db::Recordset::open(Db1, q.sql, q.params);
    if (rs->recordCount() == 0) {
        ui::MsgBox(kind_ == BankFileKind::VK ? QStringLiteral("Aucune traite pour cette date")
                                             : QStringLiteral("Aucune LCR/Prélèvement pour cette date"));
        Rs1 = std::move(rs);
        // An earlier selection may have set a date. Clearing it makes Cmdlcr_Click return without
        // creating anything for that older date.
        selectedDate_.clear();
        return;
    }
    Rs1 = std::move(rs);
    // Stored only once rows were found, so a non-empty selectedDate_ goes with an Rs1 that had
    // bills.
    selectedDate_ = date;
    fillBillGrid(DBGrid1, lcrListColumns(), *Rs1);
    showSelection(true);
}

// The column list must be the one that filled the grid, since col is an index into it.
void RemittanceScreen::DBGrid1_CellChanged(int row, int col) {
    billGridCellChanged(DBGrid1, lcrListColumns(), Db1, row, col);
}

// The checks come first and leave the bank file and the bills alone. After that there are four
// outcomes: an exception brings both buttons back, a changed file or an empty result brings back
// only Cmdabandon, and success leads to printing or closing.
void RemittanceScreen::Cmdlcr_Click() {
    if (txtreference->Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("veuillez saisir un N° de référence"));
        txtreference->setFocus();
        return;
    }
    if (!Db1 || !Rs1 || Rs1->recordCount() == 0 || selectedDate_.isEmpty()) return;
    // The settings are read again: they may have been written since the
    // screen opened.
    settings_ = remittanceSettings(kind_);
    const int bank = Option1[1]->value() ? 1 : 0;
    // Checked for the chosen bank only, and before the buttons are hidden, so the user can
    // complete the settings and click again on this same screen.
    const QStringList missing = missingRemittanceSettings(settings_, bank);
    if (!missing.isEmpty()) {
        ui::MsgBox(missingRemittanceSettingsText(settings_, missing), ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    // With both buttons hidden, neither a second creation nor an abandon can be clicked while this
    // one runs.
    Cmdabandon->hide();
    Cmdlcr->hide();
    ui::setMousePointer(ui::vbHourglass);
    // The file is made for the due date of the selection shown, whatever the
    // date box holds now.
    bool ok = guarded([&] {
        done_ = createRemittance(Db1, settings_, bank, selectedDate_, txtreference->Text(), vb::Date(), fileReplaced_);
    });
    // Restored before the result is looked at, so each message below appears with the normal
    // pointer.
    ui::setMousePointer(ui::vbDefault);
    if (!ok) {
        ui::MsgBox(QStringLiteral("La remise n'a pas été créée : le fichier et les traites sont restés en l'état"));
        Cmdabandon->show();
        Cmdlcr->show();
        return;
    }
    // Cmdlcr stays hidden here: fileReplaced_ is filled only in Form_Load, so another try would
    // compare with the same outdated copy.
    if (done_.fileChanged) {
        ui::MsgBox(QStringLiteral("Une autre remise a été créée dans le fichier ") + bankFileCaption(settings_) +
                       QStringLiteral(" depuis l'ouverture de cet écran (sur un autre poste) : elle n'a peut-être pas "
                                      "encore été transmise à la banque.\nLa remise n'a pas été créée et aucune traite n'a "
                                      "été marquée. Fermez cet écran et rouvrez-le."),
                   ui::vbOKOnly + ui::vbExclamation);
        Cmdabandon->show();
        return;
    }
    // createRemittance receives the date and not the recordset, so its list of bills can be empty
    // even though the grid showed some.
    if (done_.bills.empty()) {
        ui::MsgBox(kind_ == BankFileKind::VK ? QStringLiteral("Aucune traite pour cette date")
                                             : QStringLiteral("Aucune LCR/Prélèvement pour cette date"));
        Cmdabandon->show();
        return;
    }
    ui::MsgBox(QStringLiteral("Traitement terminé"));
    if (ui::MsgBox(QStringLiteral("Voulez-vous editer ses LCR? "), ui::vbYesNo + ui::vbQuestion) == ui::vbYes)
        PrintRemittanceBills();
    else
        Cmdabandon_Click();
}

// The remittance already exists at this point. Cancelling the printer dialog or failing to print
// undoes nothing in it, but the screen closes in each case and done_ goes with it.
void RemittanceScreen::PrintRemittanceBills() {
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        endBillPrint(true);
        ui::MsgBox(QStringLiteral("relancer l'édition"));
        cmdAnnule_Click();
        return;
    }
    bool ok = guarded([&] {
        printRemittanceForms(print::Printer(), Drawer{settings_.drawerName, settings_.drawerStreet, settings_.drawerTown},
                             done_.bills);
    });
    // The flag is true for a cancelled or failed print and false for a completed one.
    endBillPrint(!ok);
    if (!ok) ui::MsgBox(QStringLiteral("relancer l'édition"));
    cmdAnnule_Click();
}

void RemittanceScreen::cmdAnnule_Click() { Cmdabandon_Click(); }

void RemittanceScreen::Cmdabandon_Click() { ui::forms::unload(this); }

// The cancel argument is left unnamed and untouched, so this handler does not hold the screen
// open. Db1 is null when loading stopped early.
void RemittanceScreen::Form_Unload(bool&) {
    // Kept: the screen closes even when the marks cannot be given back.
    if (Db1) guarded([&] { releaseOkMarks(Db1); });
}

} // namespace finance

#include "moc_lcrdsk.cpp"
