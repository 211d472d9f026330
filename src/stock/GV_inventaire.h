#pragma once
// The provisional inventory of the beverage edition: the lines counted for an
// inventory date, entered with an article look-up, counted in cases or units
// with their deposit packages, valued, recalculated, printed and transferred
// into the movement journal. The rules and writes are in stock/inventory.h,
// the print in stock/inventory_print.h.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"
#include "stock/inventory.h"

class GV_inventaire : public ui::Form {
    Q_OBJECT
public:
    GV_inventaire();
    ~GV_inventaire() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    // A line being entered is an unsaved card.
    bool hasUnsavedChanges() const override;
    bool saveChanges() override;
    ui::CommandButton* escapeButton() const override;
    void cmdvaldate_Click();
    // Lines
    void cmdajout_l_Click();
    void Txtart_Change();
    void Txtlib_Change();
    void DBGrid1_HeadClick(int col);
    void DBGrid1_DblClick();
    void Txtcok_LostFocus();
    void Txtlib_LostFocus();
    // Count, amounts, save and delete
    void txtnc_LostFocus();
    void txtqc_LostFocus();
    void Txtqtel_GotFocus();
    void Txtqtel_LostFocus();
    void Txtemb_LostFocus();
    void txtpemb_LostFocus();
    void cmdvalide_l_GotFocus();
    void cmdvalide_l_Click();
    void cmdannul_l_Click();
    void Cmdsupprime_l_Click();
    // Valuation, recalculation, print, transfer
    void cmdcalinv_Click();
    void cmdrecal_Click();
    void DBGrid2_HeadClick(int col);
    void CmdImp_Click();
    void cmdtransfert_Click();

    // Date frame
    ui::Frame* Frame5;
    ui::MaskedDate* Mskfin;           // "date Inventaire"
    ui::CommandButton* cmdvaldate;
    ui::CommandButton* cmdcalinv;
    ui::CommandButton* cmdrecal;
    ui::CommandButton* CmdImp;
    ui::CommandButton* cmdtransfert;
    // Lists
    ui::Label* Label2;                // "SAISIE DE L'INVENTAIRE"
    ui::DataGrid* DBGrid2;            // the lines of the date
    ui::DataGrid* DBGrid1;            // "LES ARTICLES"
    ui::Frame* Frame3;                // "Lignes"
    ui::CommandButton* cmdajout_l;
    ui::CommandButton* Cmdsupprime_l;
    // Entry
    ui::Frame* Frame1;
    ui::TextBox* Txtlg;
    ui::TextBox* Txtart;
    ui::TextBox* Txtcok;
    ui::TextBox* Txtlib;
    ui::TextBox* Txtqtel;
    ui::TextBox* Txtpa;
    ui::TextBox* Txtpx;
    ui::TextBox* Txtht;
    ui::TextBox* txttot;
    ui::TextBox* Txtfam;
    ui::TextBox* Txtsfam;
    ui::TextBox* Txtori;
    ui::Frame* Frame15;
    ui::TextBox* txtnc;
    ui::TextBox* txtcu;
    ui::TextBox* txtqc;
    ui::TextBox* txtva;
    ui::TextBox* txtvo;
    ui::TextBox* txtap;
    ui::Frame* Frame2;                // "EMBALLAGES"
    ui::TextBox* Txtemb;
    ui::TextBox* txtpemb;
    ui::Frame* Frame4;
    ui::CommandButton* cmdvalide_l;
    ui::CommandButton* cmdannul_l;

    db::DatabasePtr Db1;              // zendaro.mdb
    db::DatabasePtr Db2;              // inventaire.mdb
    db::DatabasePtr Db3;              // stocks.mdb
    ui::QueryModel* lines_ = nullptr;   // current selection of lines, read as it is scrolled
    stock::SqlText linesShown_;                // its statement
    ui::QueryModel* Data1 = nullptr;  // current article selection
    stock::SqlText req_sql1;          // last reference selection, without its sort
    double aig_clt = 0;
    vb::Money xemb;                   // deposit value of the line being entered

private:
    QString date() const { return Mskfin->Text(); }
    void selectLines(const QString& where, const QVariantList& params, const QString& sort);
    void selectLinesOfDate(const QString& sort);
    void showArticles(const stock::SqlText& q, const QString& sort);
    void pick(const QString& ref, const QString& col);
    bool entering() const;
    bool ComputeLineAmounts();
    bool numberIn(ui::TextBox* box, double& value);
    // The same for a box the user leaves: a text that is no number is said
    // ("Valeur non numérique : 3x") and stays in the box; an empty box is
    // refused silently.
    bool typedNumberIn(ui::TextBox* box, double& value);
    void finishAsCancel();
    void recalculate(bool report);
};
