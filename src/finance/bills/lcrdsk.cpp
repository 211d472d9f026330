#include "finance/bills/lcrdsk.h"

#include "finance/bills/bill_prints.h"
#include "finance/bills/screen_common.h"
#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace finance {

RemittanceScreen::RemittanceScreen(BankFileKind kind, const QString& name)
    : kind_(kind), settings_(remittanceSettings(kind)) {
    const bool vk = kind == BankFileKind::VK;
    setObjectName(name);
    setCaption(vk ? QStringLiteral("Traites") : QStringLiteral("Lcr/Prélèvement automatique"));
    resize(int(15000 / ui::twipsPerPixelX()), int(9500 / ui::twipsPerPixelY()));
    auto* main = new QVBoxLayout(this);
    Label1 = new ui::Label(QStringLiteral("Génération des LCR sur ") + bankFileCaption(settings_), this, "Label1");
    main->addWidget(Label1);
    auto* top = new QGridLayout;
    Label2 = new ui::Label(QStringLiteral("dont la date d'échéance est égale à"), this, "Label2");
    Mskdate = new ui::MaskedDate(this, "Mskdate");
    cmdValide = new ui::CommandButton(vk ? QStringLiteral("&Valider") : QStringLiteral("Valider"), this, "cmdValide");
    cmdAnnule = new ui::CommandButton(vk ? QStringLiteral("&Annuler") : QStringLiteral("Annuler"), this, "cmdAnnule");
    top->addWidget(Label2, 0, 0);
    top->addWidget(Mskdate, 0, 1);
    top->addWidget(cmdValide, 0, 2);
    top->addWidget(cmdAnnule, 0, 3);
    Frame1 = new ui::Frame(QStringLiteral("CHOISIR LA BANQUE "), this, "Frame1");
    auto* banks = new QHBoxLayout(Frame1);
    for (int i = 0; i < 2; ++i) {
        Option1[size_t(i)] = new ui::OptionButton(settings_.banks[size_t(i)].caption, Frame1, QStringLiteral("Option1_%1").arg(i));
        banks->addWidget(Option1[size_t(i)]);
    }
    Option1[0]->setChecked(true);
    top->addWidget(Frame1, 1, 0, 1, 2);
    Label3 = new ui::Label(vk ? QStringLiteral("N° Remise ") : QStringLiteral("Référence de la remise (6 car)"), this, "Label3");
    txtreference = new ui::TextBox(this, "txtreference");
    txtreference->setMaxLength(6);
    top->addWidget(Label3, 2, 0);
    top->addWidget(txtreference, 2, 1);
    main->addLayout(top);
    DBGrid1 = new ui::DataGrid(this, "DBGrid1");
    DBGrid1->setEditable(true);
    main->addWidget(DBGrid1, 1);
    auto* bottom = new QHBoxLayout;
    Cmdlcr = new ui::CommandButton(vk ? QStringLiteral("&Valider") : QStringLiteral("Créer le fichier"), this, "Cmdlcr");
    Cmdabandon = new ui::CommandButton(vk ? QStringLiteral("&Annuler") : QStringLiteral("Abandon"), this, "Cmdabandon");
    bottom->addStretch();
    bottom->addWidget(Cmdlcr);
    bottom->addWidget(Cmdabandon);
    main->addLayout(bottom);
    // Before a selection the list is hidden: the rest stays at the top.
    main->addStretch(0);
    connect(cmdValide, &ui::CommandButton::Click, this, &RemittanceScreen::cmdValide_Click);
    connect(cmdAnnule, &ui::CommandButton::Click, this, &RemittanceScreen::cmdAnnule_Click);
    connect(Cmdlcr, &ui::CommandButton::Click, this, &RemittanceScreen::Cmdlcr_Click);
    connect(Cmdabandon, &ui::CommandButton::Click, this, &RemittanceScreen::Cmdabandon_Click);
    connect(DBGrid1, &ui::DataGrid::CellChanged, this, &RemittanceScreen::DBGrid1_CellChanged);
}

void RemittanceScreen::showSelection(bool on) {
    Cmdabandon->setVisible(on);
    Cmdlcr->setVisible(on);
    DBGrid1->setVisible(on);
    Frame1->setVisible(on);
}

void RemittanceScreen::Form_Load() {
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
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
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
        selectedDate_.clear();
        return;
    }
    Rs1 = std::move(rs);
    selectedDate_ = date;
    fillBillGrid(DBGrid1, lcrListColumns(), *Rs1);
    showSelection(true);
}

void RemittanceScreen::DBGrid1_CellChanged(int row, int col) {
    billGridCellChanged(DBGrid1, lcrListColumns(), Db1, row, col);
}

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
    const QStringList missing = missingRemittanceSettings(settings_, bank);
    if (!missing.isEmpty()) {
        ui::MsgBox(missingRemittanceSettingsText(settings_, missing), ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    Cmdabandon->hide();
    Cmdlcr->hide();
    ui::setMousePointer(ui::vbHourglass);
    // The file is made for the due date of the selection shown, whatever the
    // date box holds now.
    bool ok = guarded([&] {
        done_ = createRemittance(Db1, settings_, bank, selectedDate_, txtreference->Text(), vb::Date());
    });
    ui::setMousePointer(ui::vbDefault);
    if (!ok) {
        ui::MsgBox(QStringLiteral("La remise n'a pas été créée : le fichier et les traites sont restés en l'état"));
        Cmdabandon->show();
        Cmdlcr->show();
        return;
    }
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
    endBillPrint(!ok);
    if (!ok) ui::MsgBox(QStringLiteral("relancer l'édition"));
    cmdAnnule_Click();
}

void RemittanceScreen::cmdAnnule_Click() { Cmdabandon_Click(); }

void RemittanceScreen::Cmdabandon_Click() { ui::forms::unload(this); }

void RemittanceScreen::Form_Unload(bool&) {
    // Kept: the screen closes even when the marks cannot be given back.
    if (Db1) guarded([&] { releaseOkMarks(Db1); });
}

} // namespace finance

#include "moc_lcrdsk.cpp"
