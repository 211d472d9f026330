#pragma once
// "Transfert à partir du serveur des fichiers pour facturation en local": in
// mode "FIC" the master data of the data folder copied into the local folder
// (customers, articles, special prices, or the whole main database); in mode
// "FAC" the invoices made in the local folder returned to the data folder.
#include "exchange/steprun.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "shell/edition.h"

class XA_local_fic : public ui::Form {
    Q_OBJECT
public:
    XA_local_fic();
    void Form_Load() override;

    void cmdvalide_fic_Click();
    void cmdvalide_fac_Click();

    ui::Frame *Frame1, *Frame2;
    ui::CheckBox *Check4, *Check2, *Check3, *Check1;
    ui::CommandButton *cmdvalide_fic, *cmdvalide_fac;
    ui::Label *Label1, *Label2;

    QString chemin_local;   // the local folder, as the program stores it

private:
    // The local document manager works on the local files: no copy nor
    // return while it is open on this workstation.
    bool localManagerOpen() const;
    // Offers to send the documents held back under the data folder's next
    // numbers and prints the changes; false when the user declines.
    bool resendHeldBack(const QStringList& numbers, const shell::ExchangeEdition& e);
    ui::CheckBox* check(const char* name) const;
    // The copies in progress, for what a full disk stops (each table copy
    // replaces the local table whole, so running it again is safe).
    exchange::StepRun steps_{QStringLiteral("relancez la copie.")};
    exchange::StepRun returns_{QStringLiteral("relancez le transfert : une facture déjà transférée ne le sera pas deux fois.")};
};
