#pragma once
// "Fiche de fabrication": the manufacturing sheet of an article, its head
// row (quantity per run, minimum), its material and service lines with their
// costs, the totals per unit and for an average quantity, the choice of
// another article or sheet, the deletion of a sheet and its print.
//
//   QM_fabfic.cpp         window, load, header, choice, head row, deletion, print
//   QM_fabfic_lines.cpp   line mode, line editor, look-ups, line writes, costs
// The rules are in sheet_rules.h and sheet_print.h.
#include "manufacturing/sheet_rules.h"
#include "masters/common/sql_query.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>

namespace ui {
class QueryModel;
}

namespace manufacturing {
// The article order of the look-ups: by the family sort keys in the
// manufacturing edition, by reference and colour in the others.
QString articleOrder();
} // namespace manufacturing

class QM_fabfic : public ui::Form {
    Q_OBJECT
public:
    explicit QM_fabfic(QWidget* parent = nullptr);
    ~QM_fabfic() override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // ---- header
    ui::Frame* Frame1;   // "FICHE DE FABRICATION DE L'ARTICLE"
    ui::TextBox *txtref, *txtcol;
    ui::Label* lbldesig;
    ui::CommandButton *cmdreccod, *cmdquitte, *cmdmaj, *cmdvisu, *cmdimp;
    ui::Frame* Frame3;   // "Lancement Fabrication"
    ui::TextBox *txtmini, *txtuni;
    ui::Label *lblcoutmat, *lblcoutpres, *lblcout;
    ui::Frame* Frame4;   // "Valeur moyenne"
    ui::TextBox* txtuni_moy;
    ui::Label *lblcoutmat_moy, *lblcoutpres_moy, *lblcout_moy;
    ui::CommandButton* cmdsup;
    ui::DataGrid* DBGrid4;   // "LA FICHE DE FABRICATION"
    ui::DataGrid* DBGrid3;   // "LES ARTICLES"
    ui::DataGrid* DBGrid5;   // "LES FICHES DE FABRICATION"

    // ---- lines
    ui::Frame* Frmoptl;      // "Options / lignes de la fiche de fabrication"
    ui::CommandButton *Cmdajout_l, *Cmdmodifier_l, *Cmdsupprime_l, *Cmdquitte_l;
    ui::Frame* Frame2;       // "DESCRIPTION D'UNE LIGNE DE LA FICHE DE FABRICATION"
    std::array<ui::OptionButton*, 2> Option1;
    ui::Label* lbllib;
    ui::Frame* frmmat;       // "Les Matières Premières"
    ui::TextBox *txtmat, *txtqte;
    ui::CommandButton* cmdmat;
    ui::Label *lblpu, *lblcoutm;
    ui::Frame* frmpres;      // "Les Prestations"
    ui::TextBox* txtpres;
    ui::CommandButton* cmdpres;
    ui::Label *lblch, *lblcoutp;
    ui::MaskedDate* msktps;
    ui::Frame* frmmajl;      // "Mise à jour des lignes"
    ui::CommandButton *Cmdvalide_l, *Cmdannul_l;
    ui::DataGrid* DBGrid1;   // "LES MATIERES PREMIERES"
    ui::DataGrid* DBGrid2;   // "LES PRESTATIONS"

    // ---- state
    db::DatabasePtr Db2, Db3, Db4;   // prestation.mdb, zendaro.mdb, fabrication.mdb
    masters::SqlQuery req_sql1, req_sql2, req_sql3;
    vb::Money totpu, totch;
    manufacturing::SheetCosts totals, averages;
    qint64 lineId_ = 0;   // the line loaded into the editor
    std::vector<manufacturing::SheetLine> shownLines_;   // DBGrid4's lines, in its order

    // ---- procedures
    void ShowManufacturingSheet();
    void ShowSheetLines();
    void ClearLineEditor();
    void LoadLineEditor();
    void ComputeAverageCosts();
    void PrintSheets();

    // ---- handlers
    void txtref_LostFocus();
    void txtcol_LostFocus();
    void txtuni_LostFocus();
    void txtuni_moy_LostFocus();
    void cmdreccod_Click();
    void DBGrid3_DblClick();
    void DBGrid3_HeadClick(int col);
    void cmdvisu_Click();
    void DBGrid5_DblClick();
    void cmdquitte_Click();
    void cmdsup_Click();
    void cmdimp_Click();
    void cmdmaj_Click();
    void Cmdquitte_l_Click();
    void Cmdajout_l_Click();
    void Cmdmodifier_l_Click();
    void Cmdsupprime_l_Click();
    void Cmdannul_l_Click();
    void Cmdvalide_l_Click();
    void Option1_Click(int index);
    void cmdmat_Click();
    void txtmat_LostFocus();
    void DBGrid1_DblClick();
    void DBGrid1_HeadClick(int col);
    void txtqte_LostFocus();
    void cmdpres_Click();
    void txtpres_LostFocus();
    void DBGrid2_DblClick();
    void DBGrid2_HeadClick(int col);
    void msktps_LostFocus();

private:
    // Writes the head row; false, and nothing written, when a quantity is
    // refused (said, and the focus put back into its box).
    bool writeHeadRow();
    ui::TextBox* refusedHeadQuantity();
    void showCosts();
    void showArticles(ui::DataGrid* grid, const masters::SqlQuery& q);
    void showServices(const masters::SqlQuery& q);
    void takeArticle(int row);
    void takeService(int row);
    void showOnly(std::initializer_list<QWidget*> shown, std::initializer_list<QWidget*> hidden);
    double perRun() const;
    ui::QueryModel *articles_ = nullptr, *services_ = nullptr, *lines_ = nullptr, *sheets_ = nullptr;
    bool unloading_ = false;
    // The sheet as it was last shown: its key, its head row (none when it
    // had none) and the two quantities' texts then.
    QString shownRef_, shownCol_, shownUni_, shownMini_;
    std::optional<manufacturing::HeadRow> shownHead_;
    // The reference and colour the user refused to make a sheet for.
    QString declinedRef_, declinedCol_;
};
