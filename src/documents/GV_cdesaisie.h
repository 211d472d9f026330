#pragma once
// "Saisie rapide d'une commande" (beverage edition): a customer's standard
// order listed with a quantity typed against each line it wants this time,
// articles and text lines added on the spot, and the lines with a quantity
// turned into an invoice or a delivery note, printed as an order sheet and
// found in the document manager.
#include "data/document_kinds.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"

#include <vector>

class GV_cdesaisie : public ui::Form {
    Q_OBJECT
public:
    GV_cdesaisie();
    ~GV_cdesaisie() override;
    void Form_Load() override;

    void ResetEntry();
    void Combo1b_Click();
    void Combo1b_LostFocus();
    void Txtcde_LostFocus();
    void Txtnom_GotFocus();
    void Txtnom_Change();
    void DBGrid2_HeadClick(int col);
    void DBGrid2_CellChanged(int row, int col);
    void DBGrid3_HeadClick(int col);
    void Image2_Click();
    void cmdajout2_Click();
    void cmdtransfert2_Click();
    void cmdtransfert4_Click();
    // Line search and additions.
    void Txtart_GotFocus();
    void txtdesig_GotFocus();
    void Txtart_Change();
    void Txtcok_Change();
    void txtdesig_Change();
    void DBGrid3_DblClick();
    void ShowTextLineFrame();
    void cmdValide_Click();

    ui::Frame* Frame1;
    ui::TextBox* Txtcde;
    ui::TextBox* Txtnom;
    ui::ComboBox* Combo1b;
    ui::TextBox* txtmemo_clt;
    ui::DataGrid* DBGrid2;       // "Les Lignes de la Commande Type"
    ui::Frame* Frame2;           // "Recherche sur les Articles"
    ui::TextBox* Txtart;
    ui::TextBox* Txtcok;
    ui::TextBox* txtdesig;
    ui::DataGrid* DBGrid3;       // "Les Articles"
    ui::Frame* Frame3;
    ui::MemoBox* txtmemo;
    ui::CommandButton* cmdValide;
    ui::CommandButton* Image2;
    ui::CommandButton* cmdajout2;
    ui::CommandButton* cmdajout1;
    ui::CommandButton* cmdtransfert2;
    ui::CommandButton* cmdtransfert1;
    ui::CommandButton* cmdtransfert4;
    ui::CommandButton* cmdtransfert3;

    db::DatabasePtr Db1;         // zendaro.mdb
    db::DatabasePtr Db2;         // typecde.mdb
    double aig_clt = 0;
    QString aig_visu = QStringLiteral("C");   // "C" all the lines, "T" those with a quantity
    QString x_choix;
    QString x_transfert = QStringLiteral("N");
    QString lastDocument;        // number of the last document written

private:
    struct ShownLine {
        QString line;
        double quantity = 0;     // as read: a typed quantity saves only over it
        QString secondRef;       // "Réf 2" as read, likewise
    };
    // The customer's lines other than "000" under a condition, in an order.
    void showLines(const QString& condition, const QVariantList& params, const QString& order);
    void showArticles(const QString& condition, const QVariantList& params, const QString& order);
    void transfer(documents::Kind kind, const QString& file, const QString& question);
    void searchReference(const QString& r);
    QString customer() const { return Txtcde->Text(); }
    QString linesCondition_;
    QVariantList linesParams_;
    QString articlesCondition_;
    QVariantList articlesParams_;
    std::vector<ShownLine> shown_;
    bool filling_ = false;
    ui::QueryModel* Data3;
};
