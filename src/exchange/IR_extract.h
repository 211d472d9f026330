#pragma once
// "Intégration des fichiers envoyés par les commerciaux": the exchange of
// databases between head office and its sales representatives (IR). The
// mode word the main menu writes decides what the load does: "COMM" copies
// the representative's data for head office, "EXPORT" prepares head office's
// copies for both representatives, "OLMER" updates a representative's
// workstation from them, "FERLIN" and "TESSAC" show the picker of the
// representative's folder, from which head office integrates his main
// database or his quotes.
#include "exchange/steprun.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class QListWidget;

class IR_extract : public ui::Form {
    Q_OBJECT
public:
    IR_extract();
    void Form_Load() override;

    void cmdAnnule_Click();
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_Click();
    void File1_Click();
    void cmdannul_integ_Click();
    void cmdvalide_integ_Click();

    void CopyRepresentativeData();
    void PrepareRepresentativeCopies();
    void ImportHeadOfficeCopies();
    void IntegrateCustomersAndArticles();
    void IntegrateQuotes();

    // The folder list shows `path` (as the program stores it) and raises its Change.
    void setDir1Path(const QString& path);

    ui::Frame *Frame1, *Frame2, *Frame3;
    ui::ComboBox* Drive1;
    QListWidget* Dir1;     // the folder shown, its parent ("..") and its sub-folders
    QListWidget* File1;    // its "*.mdb" files
    ui::CommandButton* cmdAnnule;
    ui::Label *Label5, *Label1, *lbl_fic_name_csv, *lbl_fic_name_mdb, *Label2;
    ui::CommandButton *cmdvalide_integ, *cmdannul_integ;

    QString chemin_txt;   // the folder of the folder list, without a final separator
    QString name_fic;     // chemin_txt, "\" and the picked file
    QString name_fic1;    // the picked file's name in capitals

private:
    // The run in progress: what stops it is told plainly, with what was kept.
    exchange::StepRun steps_{QStringLiteral("recommencez.")};
};
