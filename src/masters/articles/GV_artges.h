#pragma once
// The article file of the beverage edition, "Zarezoz des articles": the
// article file screen with the excise duty of each article (spirits code,
// beer and cider duty), the price net of duty, the deposit, contribution and
// sugar flags, two statistics classes, the wine type, a third family level
// pricing the retrocession, the two retrocession prices, the special
// customer prices of an article, the recalculation of the retrocession
// prices and the mark of a deleted article.
//
// What differs from the standard article file lives here; the rest is the
// base screen's. The beverage rules are in gv_rules; the profile tells the
// beverage article files apart (article table, duty rates and captions).
// A few names of the standard screen are used otherwise in this one: the
// base's manufacturing counters and picture frame are this screen's
// FrameFab and FramePhoto, and Frame2, Frame15 are this screen's own.
//
//   GV_artges.cpp       window table, load, look-up lists, selection, delete
//   GV_artges_card.cpp  showing, clearing and writing the card, its handlers
//   GV_artges_runs.cpp  special prices, recalculation by coefficient,
//                       retrocession run
#include "masters/articles/XA_artges.h"
#include "masters/articles/gv_rules.h"

class GV_artges : public XA_artges {
    Q_OBJECT
public:
    GV_artges();
    explicit GV_artges(const masters::articles::beverage::BeverageProfile& beverage);
    const masters::articles::beverage::BeverageProfile& beverage() const { return beverage_; }

    void Form_Load() override;

    // ---- list and selection
    void cmdsupprime_Click() override;
    void BuildArticleSelection() override;
    void sellib_Change();
    void selqteuni_LostFocus();
    void Combo17_LostFocus();
    void Option12_Click();
    void Option13_Click();
    void Image7_Click();

    // ---- look-up lists
    void FillSelectionSubSubFamilyList();
    void FillSelectionDutyList();
    void FillSubSubFamilyList();
    void FillWineTypeList();
    void Combo11_LostFocus();
    void Combo11_Click();
    void txtssfam_LostFocus();
    void Combo7_LostFocus() override;

    // ---- card
    void ShowArticle() override;
    void ClearArticle() override;
    data::ArticleRecord cardRecord(const data::ArticleRecord& stored) override;
    void txtcol_LostFocus() override;
    void txtcolstk_LostFocus() override;
    void Option3_Click(int index) override;
    void Txtlib_LostFocus();
    void OptionCode_Click(int family);   // the code box of an option family
    // The card's margin line from P.Vente 1 and the last purchase price.
    void ShowMarginLine();

    // ---- special prices, recalculations (GV_artges_runs.cpp)
    void cmdtarspe1_Click();
    void cmdtarspe2_Click();
    void txtvalajt_LostFocus();
    void txttauajt_LostFocus();
    void cmdtarspeok_Click();
    void cmdtarspequit_Click();
    void cmdcalcul_Click();
    void Image6_Click();
    void cmdcalretro_Click();
    void PrintRetrocessionReportHeader(print::PrintSurface& p);

    // ---- selection frame
    ui::Label* Label4;                         // "Désignation article"
    ui::TextBox* sellib;
    ui::Label* Label17;                        // "Sélectionner le code droit / type de vins"
    ui::ComboBox* Combo17;
    ui::Frame* Frame27;                        // "Type"
    std::array<ui::OptionButton*, 3> Option12{}; // "A", "B", "Tous"
    std::array<ui::OptionButton*, 2> Option13{}; // "Article non supprimés", "Tous les articles"
    ui::TextBox* selqteuni;
    ui::CommandButton* cmdcalretro;            // "Recalcul Valeur de Rétrocession"

    // ---- card
    ui::TextBox* Txtfrn;
    ui::Label* Image7;                         // unlocks the sales accounts
    ui::ComboBox* Combo11;                     // sub-sub-family
    ui::TextBox* txtssfam;
    std::array<ui::OptionButton*, 8> Option1{};  // duty code: the profile's buttons
    ui::TextBox* txtdrt;
    ui::Frame* Frame12;                        // "Type"
    std::array<ui::OptionButton*, 2> Option2{};
    ui::TextBox* Txtuni;
    ui::Frame* Frame17;                        // "Consigné"
    std::array<ui::OptionButton*, 2> Option7{};
    ui::TextBox* txtcsg;
    ui::Frame* Frame19;                        // "Cotisation"
    std::array<ui::OptionButton*, 2> Option8{};
    ui::TextBox* txttax;
    ui::Frame* Frame2;                         // "Sucré"
    std::array<ui::OptionButton*, 2> Option14{};
    ui::Frame* Frame15;                        // "Droits Payés"
    std::array<ui::OptionButton*, 2> Option16{};
    ui::ComboBox* Combo16;                     // wine type
    ui::Frame* Frame11;                        // "Code Statistiques"
    std::array<ui::OptionButton*, 8> Option5{};  // "Récap Stat :"
    ui::TextBox* txtstat1;
    std::array<ui::OptionButton*, 5> Option6{};  // "Contenance :"
    ui::TextBox* txtstat2;
    ui::TextBox* txtobs;
    ui::TextBox* txtta10c;                     // "Rétrocession Cave (P.Vente 11)"
    ui::Frame* Frame28;                        // beer and cider duty
    std::array<ui::OptionButton*, 3> Option17{};
    ui::TextBox* txttada;                      // "D.Accises/Vte"
    ui::TextBox* txttapvhd;                    // "PV hors droits"
    ui::Frame* Frame22;                        // "Recalcul Automatique" of P.Vente 10
    std::array<ui::OptionButton*, 2> Option10{};
    ui::Frame* Frame26;                        // "Recalcul Automatique" of P.Vente 11
    std::array<ui::OptionButton*, 2> Option11{};
    ui::Label* lblmarge;
    ui::Label* Label75;                        // "Qté en cde fournisseur"
    ui::TextBox* txtcdef;
    ui::Label* Label9;                         // "Prix à l'entrée en stock"
    std::array<ui::OptionButton*, 2> Option15{};
    ui::Label* Label59;                        // "Dernier PA 2012"
    ui::Label* cmdtarspe1;                     // picture button: special prices
    ui::CommandButton* cmdtarspe2;             // "&Tarifs Spéciaux"

    // ---- special prices
    ui::Frame* Frame20;                        // "Les Tarifs spéciaux"
    ui::DataGrid* DBGrid8;
    ui::TextBox* txtvalajt;
    ui::TextBox* txttauajt;
    std::array<ui::OptionButton*, 2> Option9{};
    ui::CommandButton* cmdtarspeok;
    ui::CommandButton* cmdtarspequit;

    // ---- recalculation by coefficient
    ui::ComboBox* Combo13;                     // "X" or "+"

    // ---- form variables
    QString chemin_cpta;                       // the accounting folder of CHEMINGV.ZC
    QString txtsucre = QStringLiteral("N");    // the sugar flag (no box)
    QString anc_fam, anc_sfam, anc_ssfam, anc_txtta1;

protected:
    void editionItems(std::vector<ui::layout::Item>& items) override;
    void setUpEditionControls() override;
    void FillSelectionLists() override;
    void FillCardLists() override;
    void editionLoaded() override;
    std::vector<QWidget*> cardAreas() const override;
    void cardCodes(std::vector<QString>& texts, std::vector<ui::ComboBox*>& lists) override;
    void editionCardEntry(masters::articles::CardEntry& entry) const override;
    void focusRefused(const masters::articles::CardCheck& check) override;
    bool cardReadyToWrite() override;
    void attachCardFiles(data::WriteSession& save) override;
    void writeCardFollowUps(db::Database& session) override;
    void cardSaved() override;
    void addCardState(QStringList& state) const override;
    QString accountingFile() const override;

private:
    // The stages of ShowArticle: the code lists, the stock block, the prices.
    void showBeverageCodeLists(const data::ArticleRecord& a);
    void showBeverageStock(const data::ArticleRecord& a);
    void showBeveragePrices(const data::ArticleRecord& a);
    void ApplyFamilyRules();
    void showSpecialPrices();
    masters::articles::beverage::ExciseInput exciseInput() const;
    const masters::articles::beverage::BeverageProfile beverage_;
    // Follow-ups of the save being written.
    bool rewriteLines_ = false;
    bool retroAfterSave_ = false;
    bool specialAfterSave_ = false;
    QString retroMissing_;
};
