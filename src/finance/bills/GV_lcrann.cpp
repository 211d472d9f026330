/*
 * Cancels one remittance of direct debits or LCR, named by its due date and its reference.
 * Form_Load opens vente.mdb into Db1, and cmdValide_Click does the rest in one pass: it checks the
 * two boxes, counts the bills concerned, asks for confirmation, then hands the cancellation to
 * cancelRemittance. The bank file is looked at last, because what the user is told depends on
 * whether the cancellation emptied it.
 */
#include "finance/bills/GV_lcrann.h"

#include "finance/bills/screen_common.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"


using namespace finance;

GV_lcrann::GV_lcrann() {
    using namespace ui::layout;
    using S = GV_lcrann;
    setObjectName(QStringLiteral("GV_lcrann"));
    setCaption(QStringLiteral("Lcr/Prélèvement automatique"));
    // clang-format off
    const Item items[] = {
        // name            member         caption                                              in   place
        {"Label1",         Label1,        "Annulation d'une remise de prélèvements / LCR",   "",  cell(0, 0, 1, 2)},
        {"Label2",         Label2,        "dont la date d'échéance est égale à",              "",  cell(1, 0)},
        {"Mskdate",        Mskdate,       "",                                                  "",  cell(1, 1)},
        {"Label3",         Label3,        "Référence de la remise (7car)",                    "",  cell(2, 0)},
        {"txtreference",   txtreference,  "",                                                  "",  cell(2, 1), {.maxLength = 7}},
        {"cmdValide",      cmdValide,     "Valider",                                           "",  cell(3, 1), {}, click(&S::cmdValide_Click)},
    };
    // clang-format on
    build(this, items);
    keepWindowMargin(this);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
}

void GV_lcrann::Form_Load() {
    Mskdate->setText(QString());
    txtreference->setText(QString());
    // When the open throws, Db1 stays null, which cmdValide_Click tests before anything else.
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
    // The count and the cancellation take the same date and reference, so the number the user
    // confirms is that of the remittance named in the boxes.
    Query q = cancellableQuery(due, ref);
    const int count = db::Recordset::open(Db1, q.sql, q.params)->recordCount();
    if (count == 0) {
        ui::MsgBox(QStringLiteral("Aucune LCR/Prélèvement pour cette date/référence"));
        return;
    }
    // An answer other than Yes leaves before the first write, with the form still open on what was
    // typed.
    if (ui::MsgBox(QStringLiteral(" il y a ") + QString::number(count) + QStringLiteral(" écritures à effacer"),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    // Starts false and is set through the pointer by cancelRemittance; it decides below whether
    // the bank file needs a word to the user.
    bool emptied = false;
    cancelRemittance(Db1, s, due, ref, &emptied);
    QString done = QStringLiteral("Traitement terminé");
    // A file that does not hold this remittance as it was made (a later one,
    // or this one corrected since) is kept: the user must know it is still there.
    if (!emptied && bankFileHoldsRemittance(bankFilePath(s)))
        done += QStringLiteral("\nLe fichier ") + bankFileCaption(s) +
                QStringLiteral(" n'a pas été vidé : il ne porte pas cette remise telle qu'elle a été créée "
                               "(une autre remise, ou un fichier corrigé depuis). Vérifiez-le avant de le transmettre à la banque.");
    ui::MsgBox(done);
    ui::forms::unload(this);
}

#include "moc_GV_lcrann.cpp"
