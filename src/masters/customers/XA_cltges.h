#pragma once
// The customer screen "Zarezoz des clients": the list of customers with its
// selection frame, and the card of one customer (add, change, delete), with
// the frames of each edition.
#include "masters/customers/clt_prints.h"
#include "masters/customers/customer_rules.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"
#include "shell/edition.h"

#include <QButtonGroup>
#include <array>
#include <optional>
#include <vector>

class XA_cltges : public ui::Form {
    Q_OBJECT
public:
    explicit XA_cltges(QWidget* parent = nullptr);
    ~XA_cltges() override;

    void Form_Load() override;
    // Closing with a card holding changes asks first; Escape is the card's Annuler.
    bool hasUnsavedChanges() const override;
    bool saveChanges() override;
    ui::CommandButton* escapeButton() const override;

    // The list's statement with its bound values (selection and order), as
    // previous, next, cancel and the printouts run it again.
    const masters::customers::SqlQuery& listQuery() const { return listQuery_; }
    // The selection without its order clause.
    const masters::customers::SqlQuery& selectionQuery() const { return req_clt; }

    // ---------------------------------------------------------------- list state
    ui::DataGrid* DBGrid1;
    ui::Frame* Frame8;            // "Sélection de vos clients"
    ui::Frame* Frame16;           // "Paramétrages divers du client" (selection)
    ui::Frame* Frame17;           // "Tranche de codes"
    ui::Frame* Frame18;           // "Tranche de noms"
    ui::TextBox *selcodd, *selcodf, *selnomd, *selnomf;
    ui::ComboBox *Combo10, *Combo11, *Combo12, *Combo13, *Combo14;
    ui::ComboBox *Combo30, *Combo40, *Combo50, *Combo60, *Combo70, *Combo80, *Combo90;
    ui::Label *Label29, *Label28, *Label27, *Label13, *Label30, *Label10, *Label20, *Label35, *Label31;
    std::array<ui::OptionButton*, 2> Option3;     // sort: 0 "Code", 1 "Nom"
    ui::CheckBox *Check8, *Check9, *Check10;

    ui::Frame* Frame3;            // "Votre choix"
    ui::CommandButton *cmdajout, *cmdmodifier, *cmdsupprime, *CmdImp, *cmdexcel, *cmdquitte;
    ui::Frame* Frame23;           // "Editions possibles" (GV)
    std::array<ui::OptionButton*, 4> Option11;

    // ---------------------------------------------------------------- card state
    ui::Frame* Frame100;
    ui::TextBox *Txtcod, *Txtint, *Txtnom, *Txtresp, *Txtnic, *Txtexp;
    std::array<ui::OptionButton*, 2> Option1;     // "Exportation": 0 "Non", 1 "Oui"
    ui::Label* txtdatcre;
    ui::Frame *Frame4, *Frame5, *Frame6;          // client, invoicing and delivery addresses
    ui::TextBox *Txtad1, *Txtad2, *Txtad3, *Txtcp, *Txtvil;
    ui::TextBox *Txtadf1, *Txtadf2, *Txtadf3, *Txtcpf, *Txtvilf;
    ui::TextBox *Txtadl1, *Txtadl2, *Txtadl3, *txtadl4, *Txtcpl, *Txtvill;
    ui::TextBox *Txttel, *Txtfax, *Txttel2, *Txtfax2, *Txtmail;
    ui::Frame* Frame20;           // directory and discount printing (GV)
    std::array<ui::OptionButton*, 2> Option9;     // 0 "à éditer", 1 "ne pas éditer"
    std::array<ui::OptionButton*, 2> Option10;    // 0 "Oui", 1 "Non"

    ui::Frame* Frame9;            // "Règlement"
    ui::ComboBox* Combo2;
    ui::TextBox *Txtrglt, *txtenc, *txttrt;
    ui::Label* Label17;
    std::array<ui::OptionButton*, 2> Option6;     // "Effets :": 0 "Traite", 1 "Lcr"
    ui::TextBox *Txtbque, *Txtguic, *Txtncpt, *Txtrib, *Txtdom;
    ui::Label* lblrelance;
    ui::Frame* Frame26;           // "Zarezoz de la D4" (GV)
    std::array<ui::OptionButton*, 5> Option13;

    ui::Frame* Frame11;           // "Paramétrages divers du client"
    ui::TextBox *Txtcdf, *Txtcdsf, *Txtrep, *txtcomm, *Txtcrem, *Txtcrempa, *Txtrem, *Txttar;
    ui::ComboBox *Combo1, *Combo3, *Combo4, *Combo5, *Combo6, *Combo7, *Combo8, *Combo9;
    ui::Label *Label22, *Label24, *Label26, *Label34;

    ui::Frame* Frame7;            // "Edition Factures"
    ui::CheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6, *Check7;
    ui::TextBox* txtexem;
    ui::Frame* Frame25;           // "Edition de Relances" (GV)
    std::array<ui::OptionButton*, 5> Option12;

    ui::Frame* Frame14;           // "Observations sur ce client"
    ui::MemoBox* txtmemo;

    ui::Frame* Frame10;           // "Consignation" (GV)
    ui::Frame* Frame21;           // "Edition PV1" (VK)
    std::array<ui::OptionButton*, 4> Option2;     // 0/1 GV "Oui"/"Non", 2/3 VK "Oui"/"Non"
    ui::Label* Label9;
    ui::TextBox* txtcsg;
    ui::Frame* Frame22;           // deposit values (GV)
    ui::TextBox *txtconsig, *txtdeconsig, *txtdiffconsig;
    ui::Frame* Frame19;           // "Maj Auto   tarifs spéciaux" (GV)
    std::array<ui::OptionButton*, 2> Option8;
    ui::TextBox* txttsp;
    ui::Frame* Frame15;           // free goods (GV)
    std::array<ui::OptionButton*, 2> Option5;
    ui::TextBox* txtgra;
    ui::Frame* Frame12;           // "Concessionnaire" (VK)
    std::array<ui::OptionButton*, 2> Option7;     // 0 "Oui", 1 "Non"
    ui::TextBox* txtconcess;
    ui::Frame* Frame13;           // "Historique garage" (IR: "Edition Stat ?")
    std::array<ui::OptionButton*, 2> Option4;     // 0 "Oui", 1 "Non"
    ui::Label* Label18;
    ui::TextBox* txthisto;
    ui::Frame* Frame24;           // "Documents du Client" (IR)
    ui::TextBox* txtchemin;
    ui::Label* lblchemin;
    std::array<ui::OptionButton*, 7> Option14;    // years 2011 .. 2017
    ui::DataGrid* DBGrid2;

    ui::CommandButton *cmdValide, *cmdAnnule, *cmdprecedent, *cmdsuivant, *cmdtypcde, *cmdhisto;
    ui::DataGrid* DBGrid17;       // standard-order lines (GV)
    ui::DataGrid* DBGrid5;        // vehicle history

    // ---------------------------------------------------------------- state
    db::DatabasePtr Db1, Db2, Db3, Db4, Db5, db6, Db7, Db8;
    db::RecordsetPtr Rs1, Rs10, Rs11, rs12, rs13, rs17, rs19;
    masters::customers::SqlQuery req_clt;
    QString req_sql;
    std::optional<masters::customers::ReportSelection> printSelection_;   // the last print's customers
    QString anc_clt, anc_cdf, anc_cdsf;
    double anc_enc = 0;
    QString chemin_ir_an;
    int PhWnd = 0;
    double nbre_combo1 = 0, nbre_combo2 = 0, nbre_combo3 = 0, nbre_combo4 = 0, nbre_combo5 = 0,
           nbre_combo6 = 0, nbre_combo7 = 0, nbre_combo8 = 0, nbre_combo9 = 0;
    double Y = 0;                 // line position of the printouts (twips)
    QString comptaFolder;         // folder named by CHEMINGV.ZC (GV)

    // ---------------------------------------------------------------- procedures
    void BuildCustomerSelection();
    void FillCardCombos();
    void FillTourDayCombo();
    void FillCodeRangeCombos();
    void FillNameRangeCombos();
    void FillFamilySelectionCombo();
    void FillSubFamilySelectionCombo();
    void FillRepresentativeSelectionCombo();
    void FillDiscountCodeSelectionCombo();
    void FillDealerSelectionCombo();
    void FillSalesAgentSelectionCombo();
    void FillAutoDiscountSelectionCombo();
    void FillSelectionTourDayCombo();
    void ResolvePaymentModeCombo();
    void ResolveFamilyCombo();
    void ResolveSubFamilyCombo();
    void ResolveRepresentativeCombo();
    void ResolveSalespersonCombo();
    void ResolveDiscountCodeCombo();
    void ResolveAutoDiscountCombo();
    void ResolveDealerCombo();
    void ShowCustomer();
    // The edition blocks of ShowCustomer: the beverage card, the multi-depot
    // card, the salesperson, documents and history choices.
    void showBeverageCard(const data::CustomerRecord& c, const masters::customers::CustomerCardFigures& figures);
    void showMultiDepotCard(const data::CustomerRecord& c, const masters::customers::CustomerCardFigures& figures);
    void showEditionChoices(const data::CustomerRecord& c, const masters::customers::CustomerCardFigures& figures);
    void ClearCustomer();
    // The stages of Form_Load: the files the screen reads, opened; the
    // selection lists of the list frame, filled.
    void openCustomerFiles();
    void fillSelectionLists();
    // The card as the customer it saves: the fields its edition writes
    // (the others are left as they stand).
    data::CustomerRecord cardRecord(bool adding);
    void ListDocuments(bool addFiles = true);
    void UpdateInvoiceLineCustomerFamilies(db::Database& save);

    // Printouts and export (their own files).
    void PrintCustomerList();
    void PrintPhoneDirectory();
    void PrintDepositState();
    void PrintCustomerListHeader();
    void PrintPhoneDirectoryHeader();
    void PrintDepositStateHeader();
    void reprint(masters::customers::CustomerReport report);

    // ---------------------------------------------------------------- handlers
    void cmdquitte_Click();
    void DBGrid1_DblClick();
    void DBGrid1_HeadClick(int col);
    void Check8_Click();
    void Check9_Click();
    void Check10_Click();
    void Option3_Click(int index);
    void selcodd_Change();
    void selcodf_Change();
    void selnomd_Change();
    void selnomf_Change();
    void SelectionCombo_LostFocus();
    void cmdprecedent_Click();
    void cmdsuivant_Click();
    void cmdtypcde_Click();
    void cmdajout_Click();
    void Txtcod_LostFocus();
    void cmdmodifier_Click();
    void cmdAnnule_Click();
    void cmdValide_Click();
    void cmdsupprime_Click();
    void Option1_Click(int index);
    void Option4_Click(int index);
    void Option6_Click(int index);
    void Option7_Click(int index);
    void Option14_Click(int index);
    void txtchemin_LostFocus();
    void DBGrid2_DblClick();
    void Combo2_LostFocus();
    void Combo3_LostFocus();
    void Combo4_LostFocus();
    void Combo5_LostFocus();
    void Combo6_LostFocus();
    void Combo7_LostFocus();
    void Combo8_LostFocus();
    void Combo9_LostFocus();
    void Combo2_Click();
    void Combo3_Click();
    void Combo4_Click();
    void Combo5_Click();
    void Combo6_Click();
    void Combo7_Click();
    void Combo8_Click();
    void Combo9_Click();
    void Txtrglt_LostFocus();
    void Txtcdf_LostFocus();
    void Txtcdsf_LostFocus();
    void Txtrep_LostFocus();
    void txtcomm_LostFocus();
    void Txtcrem_LostFocus();
    void Txtcrempa_LostFocus();
    void txtconcess_LostFocus();
    void Txtnom_LostFocus();
    void Txttar_LostFocus();
    // Printouts, export and history (their own files).
    void CmdImp_Click();
    void cmdexcel_Click();
    void cmdhisto_Click();

private:
    QStringList cardState_;   // the card as shown, to tell what was typed since
    void buildControls();
    void showListState();
    void showCardState();
    void moveInList(bool next);
    void openList(const masters::customers::SqlQuery& q);
    void fillListGrid();
    void selectCustomer(const QString& code);
    masters::customers::SelectionInput selectionInput() const;
    const shell::CustomerEdition& edition() const;
    // The option groups as the card shows them at the first use of the
    // screen (also the start of a new customer).
    void showOptionDefaults();
    // The code look-up shared by the resolvers: the row of `combo` whose code
    // is the text of `box` when `table` holds it, else the fallback row.
    void resolveCombo(ui::ComboBox* combo, ui::TextBox* box, const QString& table, const QString& key, double count,
                      bool fallbackFirst);
    void fillCodeCombo(ui::ComboBox* combo, const QString& sql, const QStringList& fields, const QStringList& extraRows,
                       double& count);
    void fillSelectionCombo(ui::ComboBox* combo, const QString& sql, const QStringList& fields, const QString& allRow);
    QString documentsFolder() const;
    // A refusal of the card's save said, the focus on its box.
    void showRefusal(const masters::customers::CardRefusal& refusal);
    db::DatabasePtr openSaveConnection();
    // The stages of cmdValide_Click: what the checks read from the card, the
    // questions asked before the write, the write (the code saved under;
    // nothing when no free code is left), the card once saved, a refused save.
    masters::customers::CustomerCardEntry cardEntry() const;
    void askBeforeCustomerSave(bool modifying, bool& families, bool& commissions);
    std::optional<QString> writeCustomerCard(const QString& code, bool adding, bool numbered, bool families,
                                             bool commissions);
    void customerCardSaved(const QString& code, const QString& saved);
    void customerSaveRefused(const db::RuntimeError& e, const QString& code, bool adding);
    // Fills the card again from the stored customer (after a refused save).
    void reloadCard(const QString& code);
    db::RowImage cardImage_;      // the customer as read when the card was filled
    QString proposedCode_;        // the code proposed for a new customer

    masters::customers::SqlQuery listQuery_;
    // The list grid's rows (read as they are scrolled into view) and the
    // customer lists of the code and name range boxes.
    ui::QueryModel* listModel_ = nullptr;
    ui::QueryModel* codeRangeModel_ = nullptr;
    ui::QueryModel* nameRangeModel_ = nullptr;
    void showInList(const QString& sql, const QVariantList& params);
    bool building_ = false;
    bool loading_ = false;
    std::vector<QButtonGroup*> groups_;
};
