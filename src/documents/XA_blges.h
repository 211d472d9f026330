#pragma once
// "Génération de factures à partir de Bons Livraison": the waiting delivery
// notes of one note, one customer or one invoicing period are selected up to
// a delivery date (a period's notes reserved for this workstation), listed,
// and turned into invoices in one run: one per note or one per customer, or
// in the VK edition one invoice to the sister firm. The rules and the run are
// in blv_invoice.h.
#include "documents/core/blv_invoice.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"

#include <array>
#include <vector>

class XA_blges : public ui::Form {
    Q_OBJECT
public:
    explicit XA_blges(QWidget* parent = nullptr);
    ~XA_blges() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // ---------------------------------------------------------------- controls
    ui::Frame* Frame1;                        // "Sélection des Bons à Facturer"
    std::array<ui::OptionButton*, 3> Option1; // note, customer, period
    ui::Frame* Frame5;
    ui::CommandButton *cmdValide, *cmdAnnule;
    ui::Frame *Frame2, *Frame3, *Frame4;      // the criterion boxes
    ui::TextBox *Txtnbl, *Txtclt, *Txtper;
    ui::Frame* Frame6;                        // generation data
    ui::MaskedDate *Mskdatfac, *Mskdatliv;
    ui::Frame* Frame8;                        // "Choix du transfert" (VK)
    std::array<ui::OptionButton*, 2> Option2; // "Telmor France", "Autres"
    ui::Frame* Frame9;                        // "TYPE DE CONCESSIONNAIRE"
    ui::ComboBox* Combo1;
    ui::Label* lblcon;
    ui::TextBox* txtcon;                      // dealer type code (hidden)
    ui::Frame* Frame7;
    ui::CommandButton *Cmdvalid_edt, *Cmdannul_edt;
    ui::CommandButton *cmdvisu, *Cmdfinvisu, *Cmdfact;
    ui::DataGrid* DBGrid1;
    ui::TextBox* Txtrglt;                     // hidden work boxes
    ui::MaskedDate* Mskdatech;

    // ---------------------------------------------------------------- screen state
    db::DatabasePtr Db1;                      // bonliv.mdb
    QString txtliv;                           // delivery-date limit "yyyymmdd"
    double xt_maj = 0;                        // GV surcharge value
    QString Txtno, Txtlg, xclt_rglt, Txtdatf;
    // The notes of the current selection, in its order (what the run invoices).
    const std::vector<documents::blv::NoteRef>& selection() const { return notes_; }
    // What the last run did (tests).
    const documents::blv::RunResult& lastRun() const { return lastRun_; }

    // ---------------------------------------------------------------- handlers
    void Option1_Click(int index);
    void Txtnbl_LostFocus();
    void Txtclt_LostFocus();
    void Txtper_LostFocus();
    void cmdValide_Click();
    void Cmdvalid_edt_Click();
    void cmdvisu_Click();
    void Cmdfinvisu_Click();
    void Cmdfact_Click();
    void Option2_Click(int index);
    void Combo1_LostFocus();
    void cmdAnnule_Click();
    void Cmdannul_edt_Click();
    void FillDealerTypes();

private:
    bool sister() const;
    documents::blv::Criteria criteria() const;
    void showSelection(const documents::blv::Selection& s);
    void handOver();
    QString station_;
    ui::QueryModel* model_ = nullptr;
    std::vector<documents::blv::NoteRef> notes_;
    documents::blv::RunResult lastRun_;
};
