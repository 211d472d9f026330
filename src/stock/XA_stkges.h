#pragma once
// The stock-movement screen "Entrées / Sorties de stock": the movement list
// and its selection, the entry of a movement with its article look-up, the
// posting and the deletion, and in the beverage edition the supplier
// delivery notes waiting to be taken into stock.
//
// The screen is split by role:
//   XA_stkges.cpp         window, load, edition profile, list state
//   XA_stkges_entry.cpp   Add, Cancel, Quit, Print, entry fields, look-ups
//   XA_stkges_post.cpp    posting and deletion
//   XA_stkges_lists.cpp   movement list, article list, combos, heading sorts
//   XA_stkges_notes.cpp   waiting supplier notes, matching, print, bulk validation
// Domain rules are in movements.h, pending_notes.h and stock_prints.h.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/forms.h"
#include "stock/movements.h"
#include "stock/pending_notes.h"

#include <array>

namespace stock {
// What differs by edition on the stock-movement screen.
struct StkgesProfile {
    QString edition;
    bool multiDepot = false;        // VK: depot frame, customer combo, depot column
    bool supplierCombo = false;     // GV, VK, XA
    bool beverage = false;          // GV: price frame, waiting notes
    bool resetDateAndComments = false;   // JQ: every new movement starts from today
    bool manufacturing = false;     // QM: stock flag checked at the look-up
    QString movementGrid;           // "DBGrid4" (VK), "DBGrid6" (XA, GV), "DBGrid2"
};
StkgesProfile stkgesProfile(const QString& edition);
} // namespace stock

class XA_stkges : public ui::Form {
    Q_OBJECT
public:
    XA_stkges();
    ~XA_stkges() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    // A movement being typed is asked about before the screen is left;
    // Escape is the entry's Annuler.
    bool hasUnsavedChanges() const override;
    bool saveChanges() override;
    ui::CommandButton* escapeButton() const override;

    // ---- list state buttons
    void cmdajout_Click();
    void cmdsupprime_Click();
    void CmdImp_Click();
    void cmdquitte_Click();

    // ---- entry
    void ResetEntryFields();
    void Option1_Click(int index);
    void Combo10_LostFocus();
    void Combo1_LostFocus();
    void txtfou_LostFocus();
    void txtref_Change();
    void txtcol_Change();
    void Txtlib_Change();
    void txtcol_LostFocus();
    void txteta_LostFocus();
    void txtqte_GotFocus();
    void txtqte_LostFocus();
    void txtpri_GotFocus();
    void txtpri_LostFocus();
    void mskdatstk_LostFocus();
    void cmdAnnule_Click();
    void cmdValide_Click();

    // ---- lists
    void RefreshMovementList();
    void RefreshArticleList();
    void followTypedArticle();
    void FillCustomerCombo();
    void FillSupplierCombo();
    void Option2_Click(int index);
    void selref_Change();
    void selcol_Change();
    void DBGrid1_DblClick();
    void DBGrid1_HeadClick(int col);
    void MovementGrid_HeadClick(int col);

    // ---- waiting supplier notes (GV)
    void RefreshPendingNotes();
    void selcode_LostFocus();
    void selbl_LostFocus();
    void selmm_LostFocus();
    void selfam_LostFocus();
    void selsfam_LostFocus();
    void selssfam_LostFocus();
    void DBGrid10_HeadClick(int col);
    void DBGrid10_DblClick();
    void Txtart_Change();
    void txtlibart_Change();
    void SearchOwnArticles();
    void DBGrid3_DblClick();
    void cmdval_ref_zen_Click();
    void ShowPendingMovement();
    void cmdimp_stk_Click();
    void cmdvalsup_Click();

    // The grid of the edition that shows the movements.
    ui::DataGrid* movementGrid() const;
    const stock::StkgesProfile& profile() const { return profile_; }
    // Row of the movement grid as the journal holds it (empty when none).
    // The movement of the list row chosen, read again; none with `gone` set
    // when it is no longer the one the list shows.
    std::optional<stock::MovementRow> currentMovement(bool& gone) const;

    // ---- controls
    ui::Frame* Frame1;              // "Votre choix"
    ui::CommandButton* cmdajout;
    ui::CommandButton* cmdsupprime;
    ui::CommandButton* CmdImp;
    ui::CommandButton* cmdquitte;

    ui::Frame* Frame2;
    std::array<ui::OptionButton*, 4> Option2;
    ui::Label* Label1;              // "Etat des mouvements "
    ui::Label* Label2;              // "Référence de Stockage"
    ui::TextBox* selref;
    ui::TextBox* selcol;

    ui::Label* Label3;              // "LES MOUVEMENTS DE STOCK"
    ui::DataGrid* DBGrid2;
    ui::DataGrid* DBGrid4;
    ui::DataGrid* DBGrid6;

    ui::Frame* Frame3;
    ui::Frame* Frame4;
    ui::Label* Label4;              // "LES ARTICLES TENUS EN STOCK"
    ui::DataGrid* DBGrid1;
    ui::TextBox* Txtdat;
    ui::TextBox* txtref;
    ui::TextBox* txtcol;
    ui::TextBox* Txtlib;
    ui::Label* Label5;              // "(E)ntrée  (S)ortie ou (I)nventaire"
    ui::TextBox* txteta;
    ui::TextBox* txtqte;
    ui::TextBox* txtpri;
    ui::TextBox* txtcom;
    ui::MemoBox* txtmemo;
    ui::Label* Label7;              // "Date du mouvement"
    ui::MaskedDate* mskdatstk;
    ui::MaskedDate* mskdatjour;
    ui::TextBox* txtfou;
    ui::ComboBox* Combo1;
    ui::CommandButton* cmdValide;
    ui::CommandButton* cmdAnnule;
    ui::Label* Label6;              // "Stock actuel :"

    ui::Frame* Frame30;             // "Dépôt mouvementé"
    std::array<ui::OptionButton*, 4> Option1;
    ui::ComboBox* Combo10;
    ui::TextBox* Txtclt;

    ui::Frame* Frame7;
    std::array<ui::TextBox*, 11> txtta;   // txtta1 .. txtta10 (index 1..10)
    ui::Label* lblmarge;

    ui::Frame* Frame5;
    ui::TextBox* selcode;
    ui::TextBox* selbl;
    ui::TextBox* selmm;
    ui::TextBox* selfam;
    ui::TextBox* selsfam;
    ui::TextBox* selssfam;
    ui::DataGrid* DBGrid10;
    ui::CommandButton* cmdimp_stk;
    ui::CommandButton* cmdvalsup;
    ui::Frame* Frame6;
    ui::TextBox* Txtart;
    ui::TextBox* txtlibart;
    ui::DataGrid* DBGrid3;
    ui::CommandButton* cmdval_ref_zen;

    // ---- form variables
    db::DatabasePtr Db1;            // zendaro.mdb
    db::DatabasePtr Db2;            // stocks.mdb
    db::DatabasePtr Db4;            // frs_stock.mdb (GV)
    db::DatabasePtr Db5;            // frs_zendaro.mdb (GV)
    db::RecordsetPtr Rs1;           // own articles found
    ui::QueryModel* articles_ = nullptr;      // article list
    ui::QueryModel* ownArticles_ = nullptr;   // the same in the own-article grid
    ui::QueryModel* movements_ = nullptr;   // movement list
    ui::QueryModel* customers_ = nullptr;   // Combo10's rows
    ui::QueryModel* suppliers_ = nullptr;   // Combo1's rows
    db::RecordsetPtr Rs8;           // waiting lines
    stock::SqlText req_art;         // movement selection without its sort
    stock::SqlText req_dbg1;        // article selection without its sort
    stock::SqlText req_bl;          // waiting-line selection without its sort
    QString x_cle_stk;
    QString Txtnom;
    int aig_rec = 0;
    QString xdatjour;
    QString x_aig_bl;
    double val_esb = 0;
    QString x_fou_stk, x_nom_stk, x_dat_stk, x_tri_stk, x_frs_ref, x_qte_stk, x_liv_stk, x_ref_stk;

private:
    void buildWindow();
    // The stages of cmdValide_Click: the movement as typed (none, and the
    // refusal said, when a box is refused), the depot of the multi-depot
    // edition, and its posting.
    std::optional<stock::Movement> typedMovement();
    bool takeMovementDepot(stock::Movement& m);
    void postTypedMovement(const stock::Movement& m);
    void showMovements(const stock::SqlText& q);
    void showArticles(ui::DataGrid* grid);
    void showPending();
    void openArticles(const stock::SqlText& q);
    void showMarginLine(const QString& separator);
    void showListState();
    stock::PendingFilter pendingFilter() const;
    // The selection of the waiting lines the list shows: "Pointer" and the
    // print take it, not the boxes (a month refused is emptied without the
    // list being read again).
    stock::PendingFilter shownPending_;
    bool supplierNoteMode() const;
    // zendaro.mdb with stocks.mdb (and, in supplier-note mode, frs_stock.mdb)
    // attached, kept for the postings and deletions of this opening.
    db::Database& stockFiles();
    db::DatabasePtr stockFiles_;
    bool stockFilesNotes_ = false;
    QString stockFilesFolder_;

    stock::StkgesProfile profile_;
    QStringList entryState_;   // the entry frame as Add left it
};
