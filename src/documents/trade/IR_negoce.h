#pragma once
// "Zarezoz des opérations de Négoce": the firm's business as an intermediary
// for its two principals. One window: the read-only customer list and card,
// the order acknowledgements (list, per customer, entry, deletion), the
// principals' invoices with their commission (list, per customer, entry
// against the acknowledgements it covers, deletion), the commission export
// and payment schedule, the phone directory and the customer export. The
// button bar on the right switches between the views; the rules live in
// trade_rules.
#include "documents/trade/trade_rules.h"
#include "masters/common/sql_query.h"
#include "platform/db/db.h"
#include "platform/print/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QBoxLayout>
#include <array>
#include <utility>
#include <vector>

class IR_negoce : public ui::Form {
    Q_OBJECT
public:
    IR_negoce();
    ~IR_negoce() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // Button bar
    void Cmdsaiar_Click();
    void Cmdsaifac_Click();
    void cmdaffar_Click();
    void cmdaffac_Click();
    void cmdclt_Click();
    void cmdquitte_Click();

    // Customers: selection, list, card
    void BuildCustomerSelection();
    void Selection_Change();   // a box, list or option of the selection: the list again
    void Combo3_Click();
    void Combo4_Click();
    void Combo5_Click();
    void DBGrid1_DblClick();
    void DBGrid1_HeadClick(int col);
    void cmdprecedent_Click();
    void cmdsuivant_Click();
    void cmdAnnule_Click();
    void ShowCustomer(const QString& code);
    void ClearCustomer();
    void DBGrid2_DblClick();
    void CmdImp_Click();
    void cmdexcel_Click();

    // Acknowledgements
    void cmdmemo2_Click();
    void PrepareAcknowledgementEntry();
    void cmdvalide_l_Click();
    void cmdannul_l_Click();
    void DBGrid3_DblClick();
    void DBGrid3_HeadClick(int col);
    void MskdebAR_LostFocus();
    void MskfinAR_LostFocus();
    void Mskdat_LostFocus();
    void Mskdelai_LostFocus();
    void txtnumar_LostFocus();
    void txtmontar_LostFocus();
    void Combo51_Click();

    // Invoices
    void cmdmemo1_Click();
    void ClearInvoiceEntry();
    void UpdateInvoiceAmounts();
    void cmdvalide_f_Click();
    void cmdannul_f_Click();
    void DBGrid4_DblClick();
    void DBGrid4_HeadClick(int col);
    void RefreshAcknowledgementPicks();
    void ReleaseSelectedAcknowledgements();
    void DBGrid5_DblClick();
    void DBGrid6_DblClick();
    void DBGrid5_HeadClick(int col);
    void DBGrid6_HeadClick(int col);
    void Option2_Click(int index);
    void Option4_Click(int index);
    void MskdebFA_LostFocus();
    void MskfinFA_LostFocus();
    void mskdatf_LostFocus();
    void mskdatr_LostFocus();
    void Txtno_LostFocus();
    void txtmont_fac_LostFocus();
    void txtmont_emb_LostFocus();
    void cmdexcel_rglt_Click();
    void cmdimp_rglt_Click();
    // The payment schedule of the invoices a cursor walks (it stands on the
    // first): one line each, 46 a page, the total on the last page.
    void PrintCommissionSchedule(print::ReportRunner& r, db::Cursor& rows);
    double PrintScheduleHeader(print::PrintSurface& p);

    // Button bar
    ui::Frame* Frame7;
    ui::Label* lbltot;
    ui::CommandButton *Cmdsaiar, *Cmdsaifac, *cmdaffar, *cmdaffac, *cmdsaitaux, *Cmdsaicomm, *cmdclt;

    // Customer list and selection
    ui::DataGrid* DBGrid1;
    ui::Frame *Frame8, *Frame3;
    ui::TextBox *selcodd, *selcodf, *selnomd, *selnomf;
    ui::ComboBox *Combo10, *Combo11;   // customers by code: start and end of the range
    ui::ComboBox *Combo12, *Combo13;   // customers by name and town
    ui::ComboBox *Combo30, *Combo40, *Combo50;
    ui::CheckBox* Check10;
    std::array<ui::OptionButton*, 2> Option3{};
    ui::CommandButton *CmdImp, *cmdexcel, *cmdquitte;

    // Card
    ui::Frame *Frame100, *Frame1, *Frame5;
    ui::TextBox *Txtcod, *Txtnom, *Txtint, *Txtresp, *Txtnic;
    ui::TextBox *Txtad1, *Txtad2, *Txtad3, *Txtcp, *Txtvil;            // the customer's address
    ui::TextBox *Txtadf1, *Txtadf2, *Txtadf3, *Txtcpf, *Txtvilf;       // invoice address
    ui::TextBox *Txtadl1, *Txtadl2, *Txtadl3, *txtadl4, *Txtcpl, *Txtvill;   // delivery address
    ui::TextBox *Txttel, *Txttel2, *Txtfax, *Txtfax2, *Txtmail;
    ui::TextBox *Txtcdf, *Txtcdsf, *Txtrep;
    ui::ComboBox *Combo3, *Combo4, *Combo5;   // their labels
    ui::TextBox* txtchemin;    // the customer's documents folder
    ui::Label* lblchemin;
    ui::DataGrid* DBGrid2;     // its files
    ui::TextBox* txtmemo;
    ui::CommandButton *cmdprecedent, *cmdsuivant, *cmdAnnule, *cmdmemo1, *cmdmemo2;

    // Acknowledgements
    ui::Frame *Frame102, *Frame101, *Frame13, *Frame9;
    ui::CheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6, *Check13;
    ui::MaskedDate *mskchoix, *MskdebAR, *MskfinAR, *mskchoix_clt;
    ui::Label* lbltotal;
    ui::DataGrid* DBGrid3;
    std::array<ui::OptionButton*, 2> Option1{};
    ui::TextBox *txtnumar, *txtmontar, *txtrep1;
    ui::MaskedDate *Mskdat, *Mskdelai;
    ui::ComboBox* Combo51;
    ui::MemoBox* txtmemoar;
    ui::CommandButton *cmdvalide_l, *cmdannul_l;

    // Invoices
    ui::Frame *Frame104, *Frame103, *Frame12, *Frame11, *Frame10;
    ui::CheckBox *Check11, *Check9, *Check7, *Check8, *Check12;
    ui::MaskedDate *msksel, *mskrglt, *MskdebFA, *MskfinFA, *msksel_clt, *mskrglt_clt;
    ui::Label *lblmontfac, *lbldbgrid5, *lbldbgrid6;
    ui::CommandButton *cmdexcel_rglt, *cmdimp_rglt, *cmdvalide_clt;
    ui::DataGrid *DBGrid4, *DBGrid5, *DBGrid6;
    std::array<ui::OptionButton*, 2> Option4{};
    std::array<ui::OptionButton*, 3> Option2{};
    ui::TextBox *Txtno, *txtmont_fac, *txtenc, *txtmont_emb, *txtmont_comm;
    ui::MaskedDate *mskdatf, *mskdatr;
    ui::MemoBox* txtfacmemo;
    ui::CommandButton *cmdvalide_f, *cmdannul_f;

    // Form state
    QString aig_sai = QStringLiteral("N");
    QString req_clt;
    documents::trade::Selection req_ar, req_fac;
    vb::Money tot_fac;
    QString entryToken() const { return token_; }

private:
    // The screen's layout tables, each making its panels with their controls
    // in the order the keys go through them, then the panels arranged.
    void buildBar();
    void buildCustomers(QWidget* host);
    void buildAcknowledgements(QWidget* host);
    void buildInvoices(QWidget* host);
    void arrangeViews(QWidget* views);
    void fitRangeCombos();
    void rangeBoundLeft(ui::MaskedDate* m, void (IR_negoce::*showList)());
    // An entry frame is open: asks before a view that would abandon it;
    // true when the view may go on (no entry, or the user left it).
    bool mayLeaveEntry();
    void abandonEntries();
    bool entryOpen() const;
    QString principalOfInvoice() const;
    QString repOfInvoice() const;
    documents::trade::AcknowledgementFilter acknowledgementFilter() const;
    documents::trade::InvoiceFilter invoiceFilter() const;
    void showAcknowledgements(const documents::trade::Selection& s, bool list);
    void showInvoices(const documents::trade::Selection& s, bool list);
    std::vector<std::pair<ui::TextBox*, const char*>> cardFields() const;
    std::vector<ui::TextBox*> cardBoxes() const;
    void showCustomerList(const masters::SqlQuery& query);
    void moveInList(bool next);
    void tickSilently(std::initializer_list<ui::CheckBox*> boxes);
    void fillCombos();
    void FillCustomerCodeCombos();
    void FillCustomerNameCombos();
    QStringList selectionCodes() const;
    bool representativeWorkstation() const;
    void amountLeft(ui::TextBox* box);
    void sortPicks(ui::DataGrid* grid, const documents::trade::Selection& s, int col);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* cardDetail_ = nullptr;
    QBoxLayout *mainLayout_ = nullptr, *listRow_ = nullptr;   // the card below its top: addresses, telephones, codes, notes, documents
    QWidget* picks_ = nullptr;   // the two pick lists with their captions and totals
    db::DatabasePtr master_, negoce_, docs_;
    QString token_;
    masters::SqlQuery customerQuery_;   // the selection, without its order (req_clt and its values)
    masters::SqlQuery listQuery_;       // the list as shown: the selection and its order
};
