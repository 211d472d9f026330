#pragma once
// "Extraction automatique": head office's exchanges with the multi-depot
// edition's sites Ivrene and Le Tarbel (gl_typ_doc). The mode word the main menu
// writes (gl_mode) decides the panel: "0" the month end (the site's customers,
// prospects and documents extracted into its extract.mdb and integrated at
// head office, then the site's articles and depot stock refreshed), "1" the
// customers and prospects taken in and the articles and parameters pushed,
// "2" the supplier file pushed.
#include "exchange/steprun.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>

class VK_extract : public ui::Form {
    Q_OBJECT
public:
    VK_extract();
    void Form_Load() override;

    void cmdextract_Click();
    void cmdextract2_Click();
    void cmdquitte_Click();
    void Cmdquitte2_Click();

    void ExtractSiteCustomers();
    void ExtractMonthEnd();
    void IntegrateMonthEnd();

    ui::Frame *Frame1, *Frame2, *Frame3, *Frame4, *Frame5;
    ui::Label *Label1, *Label16, *Label13, *Label14, *Label15;
    ui::CommandButton *cmdextract, *Cmdquitte, *cmdextract2, *Cmdquitte2;
    std::array<ui::CheckBox*, 11> Check1{};   // no box 8
    std::array<ui::CheckBox*, 12> Check2{};

    QString chemin_ext;   // the site folder read by the load step ("" when unusable)

private:
    // The run failed: the action panel comes back so that the user may retry or leave.
    void runFailed();
    QString site_, mode_;   // what the load step read the folder for
    // The steps of the run in progress, for what a full disk stops.
    exchange::StepRun steps_{QStringLiteral("relancez le traitement : ce qui est déjà fait ne sera pas pris deux fois.")};
};
