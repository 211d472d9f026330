#pragma once
// The article file of the multi-depot edition, "Zarezoz des articles - ETS
// VOSKEL FRERES -": the article file screen with radiators and car parts
// (year, core dimensions, part type, origin, Citroën and Peugeot
// references), a storage-only switch, the stock of the stock reference in
// every depot checked against the article's counters, and the list
// selection on all of these.
//
// What differs from the standard article file lives here; the rest is the
// base screen's. A few names of the standard screen are used otherwise in
// this one: the base's tariff frame, tariff boxes and list-kind box are this
// screen's Frame17, Check2 and Combo13 (their object names), and the names
// Frame2, Frame8, Check1 and Combo9 are this screen's own controls below.
//
//   VK_artges.cpp       window table, load, look-up lists, selection, delete
//   VK_artges_card.cpp  showing, clearing and laying out the card, the depot
//                       panel, the codes checked on saving and the writing
#include "masters/articles/XA_artges.h"
#include "masters/articles/art_depots.h"

class VK_artges : public XA_artges {
    Q_OBJECT
public:
    VK_artges();

    // ---- list and selection
    void cmdsupprime_Click() override;
    void BuildArticleSelection() override;
    void Option1_Click(int index);
    void Check3_Click();

    // ---- look-up lists
    void FillFamilySelection();
    void FillBrandSelection();
    void FillTypeSelection();
    void FillVatList();
    void FillSalesAccountList();
    void FillPurchaseAccountList();
    void FillFamilyList();
    void FillBrandList();
    void FillTypeList();
    void FillDiscountList();
    void FillAutoPartsDiscountList();
    void Combo9_LostFocus();
    void Combo9_Click();
    void Combo11_LostFocus();
    void Combo11_Click();
    // The type and discount codes typed put their lists on them, as the base
    // card's code boxes do.
    void txtcpa_LostFocus();
    void txtrempa_LostFocus();

    // ---- card
    void ShowArticle() override;
    void ClearArticle() override;
    data::ArticleRecord cardRecord(const data::ArticleRecord& stored) override;
    void txtcol_LostFocus() override;
    void txtcolstk_LostFocus() override;
    void Option3_Click(int index) override;
    void Option2_Click(int index);
    void Check1_Click();
    void lockAlertStock();
    void DBGrid4_DblClick();
    // The stock panel for a stock reference: its depot rows and supplier
    // prices; the indicator is set when `indicator` is true.
    void RefreshStockPanel(const QString& ref, const QString& col, bool showing, bool indicator);
    // The depot rows of a stock reference into the depot grid; their total.
    double ShowDepotRows(const QString& ref, const QString& col);

    // ---- the selection frame's own fields
    ui::Frame* Frame2;                         // "Type Articles"
    std::array<ui::OptionButton*, 3> Option1;  // 0 "Radiateurs", 1 "P. Auto", 2 "Tous types"
    ui::TextBox* selori;
    ui::TextBox* selesa;
    ui::TextBox* selesb;
    ui::TextBox* selann;
    ui::TextBox* selh;
    ui::TextBox* sell;
    ui::TextBox* sele;
    ui::CheckBox* Check3;                      // "Stockage uniquement"
    ui::TextBox* selversion;

    // ---- the card's own fields
    ui::CheckBox* Check1;                      // "Stockage uniquement"
    ui::Frame* Frame8;                         // "Type Articles"
    std::array<ui::OptionButton*, 3> Option2;  // 0 "Radiateurs", 1 "P. Auto", 2 "Autres"
    ui::TextBox* txtrad;
    ui::TextBox* txtpau;
    ui::TextBox* txtannee;
    ui::TextBox* txth;
    ui::TextBox* txtl;
    ui::TextBox* txte;
    ui::Frame* Frame11;                        // "Les Pièces Auto"
    ui::ComboBox* Combo9;                      // car-part type
    ui::TextBox* txtcpa;
    ui::ComboBox* Combo11;                     // car-part discount code
    ui::TextBox* txtrempa;
    ui::Frame* Frame12;                        // origin references
    ui::TextBox* Txtori;
    ui::TextBox* txtori2;
    ui::TextBox* txtesa;
    ui::TextBox* txtesb;
    ui::DataGrid* DBGrid3;                     // depot stock: "DEPOT", "Stock", "Alerte"
    ui::Label* lblstock;                       // "OK" / "INCOHERENCE"

    // The base's controls under this screen's names.
    ui::ComboBox*& Combo13;                    // list kinds
    ui::Frame*& Frame17;                       // tariff choice
    std::array<ui::CheckBox*, 24>& Check2;     // tariff columns

    db::RecordsetPtr rs3;                      // depot rows of the card's stock reference

protected:
    void editionItems(std::vector<ui::layout::Item>& items) override;
    void setUpEditionControls() override;
    void FillSelectionLists() override;
    void FillCardLists() override;
    void editionLoaded() override;
    std::vector<QWidget*> cardAreas() const override;
    void cardCodes(std::vector<QString>& texts, std::vector<ui::ComboBox*>& lists) override;
    void cardSaved() override;
    std::pair<QString, QString> supplierPriceKey() const override;
    void addCardState(QStringList& state) const override;
    masters::articles::ProductSheet productSheet() const override;

private:
    void ResetStorageOnly();
};
