#pragma once
// The prospect screen "Zarezoz des Prospects": one prospect card at a time
// (identity, addresses, telephones, observations, export flag and the
// qualification panel), browsed in code order, searched by code or name,
// added, changed, deleted, and turned into a customer.
#include "masters/prospects/code_lookup.h"
#include "masters/prospects/prospect_rules.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>
#include <utility>
#include <vector>

namespace ui {
class QueryModel;
}

class XA_proges : public ui::Form, public masters::prospects::QualificationControls {
    Q_OBJECT
public:
    explicit XA_proges(QWidget* parent = nullptr);
    ~XA_proges() override;

    void Form_Load() override;
    bool hasUnsavedChanges() const override;
    bool saveChanges() override;
    ui::CommandButton* escapeButton() const override;

    // ---------------------------------------------------------------- card
    ui::Frame* Frame1;            // "Fiche Prospect"
    ui::TextBox *Txtcod, *Txtint, *Txtnom, *Txtresp, *Txtnic;
    ui::Label* Label7;            // "PROSPECT TRANSFERE"
    QWidget* frmpro;              // administrative panel
    ui::Frame *Frame2, *Frame3, *Frame4;   // client, invoice and delivery addresses
    ui::TextBox *Txtad1, *Txtad2, *Txtad3, *Txtcp, *Txtvil;
    ui::TextBox *Txtadf1, *Txtadf2, *Txtadf3, *Txtcpf, *Txtvilf;
    ui::TextBox *Txtadl1, *Txtadl2, *Txtadl3, *Txtcpl, *Txtvill;
    ui::Frame* Frame5;            // telephones
    ui::TextBox *Txttel, *Txttel2, *Txtfax, *txtfax2, *Txtmail;
    ui::Frame* Frame7;            // "Exportation"
    std::array<ui::OptionButton*, 2> Option1;   // 0 "Non", 1 "Oui"
    ui::TextBox* txtexp;
    ui::Frame* Frame14;           // "Observations "
    ui::MemoBox* txtmemo;

    ui::DataGrid* DBGrid1;        // "LES PROSPECTS"

    ui::Frame* Frame8;
    ui::CommandButton *cmdtrs, *cmdstat, *Cmdcli, *Cmdfac, *Cmdliv, *Cmdpro, *cmdvisu, *cmdreccod, *cmdrecnom;
    ui::Frame* Frmopt;            // "Options"
    ui::CommandButton *cmdFirst, *CmdPrecede, *cmdsuivant, *cmdLast, *cmdmodifier, *cmdajout, *cmdsupprime, *cmdquitte;
    ui::Frame* frmmaj;            // "Mise à jour"
    ui::CommandButton *cmdValide, *cmdAnnule;
    ui::Frame* Frame99;           // "Saisie Code"
    ui::TextBox* txt99;

    // ---------------------------------------------------------------- state
    db::DatabasePtr Db1;
    QString anc_clt;

    // ---------------------------------------------------------------- procedures
    // Shows the stored prospect `code` (false when it is not in the file).
    bool ShowProspect(const QString& code);
    masters::prospects::ProspectCard WriteProspect() const;
    void ClearCard();
    void LockCard();
    void UnlockCard();

    // ---------------------------------------------------------------- handlers
    void cmdFirst_Click();
    void CmdPrecede_Click();
    void cmdsuivant_Click();
    void cmdLast_Click();
    void cmdajout_Click();
    void cmdmodifier_Click();
    void cmdsupprime_Click();
    void cmdValide_Click();
    void cmdAnnule_Click();
    void cmdreccod_Click();
    void txt99_LostFocus();
    void cmdrecnom_Click();
    void Txtnom_LostFocus();
    void Txtcod_LostFocus();
    void DBGrid1_DblClick();
    void DBGrid1_HeadClick(int col);
    void cmdvisu_Click();
    void cmdquitte_Click();
    void cmdtrs_Click();
    void cmdstat_Click();
    void Cmdpro_Click();
    void Cmdcli_Click();
    void Cmdfac_Click();
    void Cmdliv_Click();
    void Option1_Click(int index);

private:
    void buildControls();
    void connectHandlers();
    void showAddress(ui::Frame* f);
    void showBrowse();
    void showEntry();
    void showList(const masters::SqlQuery& q);
    void browseEnabled(bool on);
    // The stored code next to `anc_clt` in code order (first, previous, next, last).
    enum class Step { First, Previous, Next, Last };
    QString codeAt(Step step) const;
    void move(Step step);
    std::vector<std::pair<QString, ui::TextBox*>> boxes_;   // field → card box
    std::vector<QWidget*> lockable_;
    ui::QueryModel* listModel_ = nullptr;
    db::RowImage cardImage_;
    QStringList cardState_;
    QString proposedCode_;
    QString trsMark_;
    bool nameEntry_ = false;   // the name box is a search
};
