#include "finance/bills/GV_lcrann.h"

#include "finance/bills/screen_common.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"

#include <QGridLayout>

using namespace finance;

GV_lcrann::GV_lcrann() {
    setObjectName(QStringLiteral("GV_lcrann"));
    setCaption(QStringLiteral("Lcr/Prélèvement automatique"));
    auto* g = new QGridLayout(this);
    Label1 = new ui::Label(QStringLiteral("Annulation d'une remise de prélèvements / LCR"), this, "Label1");
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    Label2 = new ui::Label(QStringLiteral("dont la date d'échéance est égale à"), this, "Label2");
    Mskdate = new ui::MaskedDate(this, "Mskdate");
    Label3 = new ui::Label(QStringLiteral("Référence de la remise (7car)"), this, "Label3");
    txtreference = new ui::TextBox(this, "txtreference");
    txtreference->setMaxLength(7);
    cmdValide = new ui::CommandButton(QStringLiteral("Valider"), this, "cmdValide");
    g->addWidget(Label1, 0, 0, 1, 2);
    g->addWidget(Label2, 1, 0);
    g->addWidget(Mskdate, 1, 1);
    g->addWidget(Label3, 2, 0);
    g->addWidget(txtreference, 2, 1);
    g->addWidget(cmdValide, 3, 1);
    connect(cmdValide, &ui::CommandButton::Click, this, &GV_lcrann::cmdValide_Click);
}

void GV_lcrann::Form_Load() {
    Mskdate->setText(QString());
    txtreference->setText(QString());
    guarded([&] { Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb"))); });
}

void GV_lcrann::cmdValide_Click() {
    if (!Db1 || !dueDateTyped(Mskdate)) return;
    if (txtreference->Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Saisir une référence"));
        txtreference->setFocus();
        return;
    }
    const QString due = Mskdate->Text(), ref = txtreference->Text();
    // The edition's own bank file: the debits' file in GV, the bills' in VK.
    const RemittanceSettings s =
        remittanceSettings(shell::edition().bills.multiDepotBankFile ? BankFileKind::VK : BankFileKind::GV);
    Query q = cancellableQuery(due, ref);
    const int count = db::Recordset::open(Db1, q.sql, q.params)->recordCount();
    if (count == 0) {
        ui::MsgBox(QStringLiteral("Aucune LCR/Prélèvement pour cette date/référence"));
        return;
    }
    if (ui::MsgBox(QStringLiteral(" il y a ") + QString::number(count) + QStringLiteral(" écritures à effacer"),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    cancelRemittance(Db1, s, due, ref);
    ui::MsgBox(QStringLiteral("Traitement terminé"));
    ui::forms::unload(this);
}

#include "moc_GV_lcrann.cpp"
