#pragma once
// The article file screen "Zarezoz des articles": the list of the articles
// with its selection frame, the article card, the supplier prices, the list
// prints, the sale-price recalculation and the CSV export.
//
// The screen is split by role:
//   XA_artges.cpp           window, load, list buttons, look-up lists, selection
//   XA_artges_card.cpp      showing, clearing, field handlers and saving the card
//   XA_artges_supplier.cpp  supplier prices, previous / next, manufacturing sheet
//   XA_artges_prints.cpp    print driver, plain list, tariff list, inventory
//                           valuation, product sheet, price recalculation
//   XA_artges_restock.cpp   restock report and proposals, below-minimum list
//   XA_artges_export.cpp    CSV export
// The screen is also the base of the edition article files (VK_artges ...):
// an edition screen passes its profile (name, caption, list columns, a few
// behaviours) to the protected constructor, adds or moves controls in
// editionItems() (its rows name its own handlers, also in place of the
// base's), sets its controls up once built in setUpEditionControls() and
// overrides the virtual steps that differ (look-up lists, selection, card
// filling, codes checked on saving, writing, deleting, product sheet).
#include "data/articles.h"
#include "masters/articles/art_prints.h"
#include "masters/articles/art_rows.h"
#include "masters/articles/articlerules.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"

#include <array>

namespace data { class WriteSession; }
#include <functional>
#include <utility>
#include <vector>

namespace masters::articles {
// What tells one article file screen from another beside its own controls.
struct ArticleScreenProfile {
    QString name = QStringLiteral("XA_artges");
    QString caption = QStringLiteral("Zarezoz des articles");
    // The article table the screen lists, reads and writes: a name of the
    // catalogue set here, never taken from what is typed.
    QString table = kArticleTable;
    // The list grid: headings and fields of its columns, the column shown
    // as an amount (-1: none).
    QStringList listHeadings;
    QStringList listFields;
    int amountColumn = -1;
    // The recalculation frame: the first box names the column written (else
    // the column read); a question is asked before anything is written.
    bool recalculationTargetFirst = false;
    bool recalculationAsks = true;
    // A card saved without a designation is refused.
    bool labelRequired = true;
    // A supplier price needs a supplier; its deletion asks first.
    bool supplierRequired = false;
    bool supplierDeleteAsks = false;
    // "4 - Réapprovisionnement" is the restock report with its proposals;
    // no list print (done, cancelled or failed) closes the screen.
    bool restockReport = false;
    bool printsKeepScreen = false;
    // The inventory valuation's own settings (stock flag, beverage columns).
    ValuationSettings valuation;
    // The tariff list's margin in three cells with a totals line.
    bool tariffCoefficientAndTotals = false;
    // An opening that fails closes the screen with the reason (else the
    // screen stays open as far as it was set up).
    bool failedOpeningCloses = false;
    // The card offers the product sheet (cmdimpfiche and its frame Frame16).
    bool productSheet = true;
    // Said when the card has no key to file a supplier price under.
    QString supplierKeyMissing = QStringLiteral(" Référence obligatoire");
};
// The profile of the standard article file.
ArticleScreenProfile standardArticleProfile();
} // namespace masters::articles

class XA_artges : public ui::Form {
    Q_OBJECT
public:
    XA_artges();
    ~XA_artges() override;
    const masters::articles::ArticleScreenProfile& profile() const { return profile_; }

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    // Closing with a card holding changes asks first; Escape is the card's Annuler.
    bool hasUnsavedChanges() const override { return cardChanged(); }
    bool saveChanges() override;
    ui::CommandButton* escapeButton() const override;

    // ---- list and its buttons
    void cmdajout_Click();
    void cmdmodifier_Click();
    void DBGrid1_DblClick();
    void cmddouble_Click();
    virtual void cmdsupprime_Click();
    void cmdAnnule_Click();
    void cmdquitte_Click();
    void Image1_Click();          // picture frame shown / hidden
    void Image2_Click();          // stock movements of the article

    // ---- selection
    virtual void BuildArticleSelection();
    void selref_Change();
    void selcol_Change();
    void selstk_Change();
    void Combo1_LostFocus();
    void Combo1_Click();
    void Combo2_LostFocus();
    void Combo2_Click();
    void Combo3_LostFocus();
    void Combo3_Click();
    void DBGrid1_HeadClick(int col);

    // ---- look-up lists
    void FillFamilySelection();
    void FillSubFamilySelection();
    void FillArticleTypeList();
    void FillPrintKindList();
    void FillVatCombo();
    void FillSalesAccountFrance();
    void FillSalesAccountExport();
    void FillFamilyCombo();
    void FillSubFamilyCombo();
    void FillDiscountCombo();
    void FillSupplierCombo();

    // ---- card
    virtual void ShowArticle();
    virtual void ClearArticle();
    void cmdValide_Click();
    // The card as the article it saves: the fields its edition writes (the
    // others are left as they stand); `stored` is the article as the file
    // holds it (nothing held for a new one).
    virtual data::ArticleRecord cardRecord(const data::ArticleRecord& stored);
    // The fields of the manufacturing edition (minimum and maximum to order,
    // sort keys, a new article's counters); nothing in the other editions.
    void writeManufacturingFields(data::ArticleRecord& a, bool stocked);
    void txtref_LostFocus();
    virtual void txtcol_LostFocus();
    void Txtlib_GotFocus();
    void txtimg_LostFocus();
    virtual void Option3_Click(int index);
    void txtrefstk_LostFocus();
    virtual void txtcolstk_LostFocus();
    void Combo4_LostFocus();
    void Combo4_Click();
    void Combo5_LostFocus();
    void Combo5_Click();
    void Combo6_LostFocus();
    void Combo6_Click();
    virtual void Combo7_LostFocus();
    void Combo7_Click();
    void Combo8_LostFocus();
    void Combo8_Click();
    void Combo10_LostFocus();
    void Combo10_Click();
    // A code typed in a code box puts its list on that code (or on the list's
    // first row when no row has it), so that leaving the list afterwards does
    // not write another code back over the one typed.
    void Txttva_LostFocus();
    void txtcpt_LostFocus();
    void txtcpte_LostFocus();
    void Txtfam_LostFocus();
    void Txtsfam_LostFocus();
    void Txtrem_LostFocus();

    // ---- supplier prices
    void Image3_Click();
    void Combo12_LostFocus();
    void Combo12_Click();
    void DBGrid4_Click();
    void cmdfouval_Click();
    void cmdsupval_Click();

    // ---- navigation and manufacturing sheet
    void cmdprecedent_Click();
    void cmdsuivant_Click();
    void cmdfab_Click();
    void cmdfab1_Click();

    // ---- prints, recalculation, export (XA_artges_prints.cpp,
    //      XA_artges_restock.cpp, XA_artges_export.cpp)
    void CmdImp_Click();
    void cmdtarval_Click();
    void PrintChosenList();
    void PrintListHeader();
    void PrintTariffList();
    void PrintTariffHeader();
    void PrintInventoryValuation();
    void PrintValuationHeader();
    void PrintRestockReport();
    void PrintRestockHeader();
    void PrintBelowMinimumList();
    void PrintBelowMinimumHeader();
    void cmdimpfiche_Click();
    void cmdvalfax_Click();
    void cmdcalcul_Click();
    void txtcoeff_LostFocus();
    void Image6_Click();
    void cmdexcel_Click();

    // ---- the window
    ui::DataGrid* DBGrid1;        // "LES ARTICLES", bound to Rs1

    ui::Frame* Frame3;            // "Votre choix"
    ui::CommandButton* cmdajout;
    ui::CommandButton* cmdmodifier;
    ui::CommandButton* cmdsupprime;
    ui::CommandButton* cmddouble;
    ui::CommandButton* cmdexcel;
    ui::CommandButton* CmdImp;
    ui::CommandButton* cmdquitte;
    ui::CommandButton* cmdcalcul;

    ui::Frame* Frame1;            // "Sélection de vos articles"
    ui::Label* Label1;            // "Référence :"
    ui::TextBox* selref;
    ui::TextBox* selcol;
    ui::Label* Label8;            // "Référence de Stockage"
    ui::TextBox* selstk;
    ui::Label* Label2;            // "Sélectionner la famille"
    ui::ComboBox* Combo1;
    ui::Label* Label3;            // "Sélectionner la sous-famille"
    ui::ComboBox* Combo2;
    ui::Label* Label10;           // "Sélectionner le type d'article"
    ui::ComboBox* Combo3;
    ui::Label* Label15;           // "Sélectionner le type d'édition"
    ui::ComboBox* Combo9;
    ui::Label* Label16;           // "Titre de l'édition"
    ui::TextBox* txtedt;

    // ---- the card
    ui::Frame* Frame4;
    ui::Label* Label11;           // "Référence"
    ui::TextBox* txtref;
    ui::TextBox* txtcol;
    ui::TextBox* Txtlib;
    ui::CommandButton* cmdprecedent;
    ui::CommandButton* cmdsuivant;
    ui::Frame* Frame6;
    ui::CommandButton* cmdAnnule;
    ui::CommandButton* cmdValide;
    ui::CommandButton* cmdimpfiche;

    ui::Frame* Frame9;            // "Comptabilité"
    ui::Label* Label12;           // "TVA"
    ui::ComboBox* Combo4;
    ui::TextBox* Txttva;
    ui::Label* Label13;           // "N° Compte Vente  France   "
    ui::ComboBox* Combo5;
    ui::TextBox* txtcpt;
    ui::Label* Label14;           // "N° Compte Vente  Export"
    ui::ComboBox* Combo6;
    ui::TextBox* txtcpte;

    ui::Frame* Frame10;
    ui::Label* Label5;            // "Famille"
    ui::ComboBox* Combo7;
    ui::TextBox* Txtfam;
    ui::Label* Label6;            // "Sous-Famille"
    ui::ComboBox* Combo8;
    ui::TextBox* Txtsfam;
    ui::Label* Label7;            // "Code Remise"
    ui::ComboBox* Combo10;
    ui::TextBox* Txtrem;

    ui::Frame* Frame13;           // "Article tenu en stock ?"
    std::array<ui::OptionButton*, 2> Option3;   // 0 "Oui", 1 "Non"
    ui::TextBox* txtstk;

    ui::Frame* Frame14;           // "Les Prix de Vente"
    std::array<ui::Label*, 21> LabelTa;         // "P.Vente 1" .. "P.Vente 20" (index 1..20)
    std::array<ui::TextBox*, 21> txtta;         // txtta1 .. txtta20 (index 1..20)
    ui::Label* Label20;           // "Unité de facturation"
    ui::TextBox* txtfac;
    ui::Label* Label21;           // "Son nom"
    ui::TextBox* txtimg;
    ui::Label* Image1;            // picture button: picture frame

    ui::Frame* Frame15;
    ui::Label* Imgart;            // the article picture

    ui::Frame* Frame21;           // stock block
    ui::TextBox* txtinv;
    ui::TextBox* txtstk1;
    ui::TextBox* txtstk2;
    ui::TextBox* txtstk3;
    ui::TextBox* txtqtestk;
    ui::TextBox* txtmtk;
    ui::TextBox* txtdpre;
    ui::TextBox* txtprie;
    ui::Frame* Frame23;           // "Référence de Stockage"
    ui::TextBox* txtrefstk;
    ui::TextBox* txtcolstk;
    ui::DataGrid* DBGrid4;        // "Les Fournisseurs de cette référence", bound to Rs6
    ui::Label* Image3;            // picture button: new supplier price
    ui::Label* Image2;            // picture button: stock movements
    ui::Frame* Frame2;            // manufacturing counters (QM)
    ui::TextBox* txtenc;
    ui::TextBox* txtfab;
    ui::TextBox* txtencf;
    ui::TextBox* txtmini;
    ui::TextBox* txtmaxi;
    ui::Label* cmdfab;            // picture button: manufacturing sheet
    ui::CommandButton* cmdfab1;   // "&Fiche de fabrication"

    ui::Frame* Frame5;            // supplier price entry
    ui::ComboBox* Combo12;
    ui::TextBox* txtfouachfou;
    ui::TextBox* txtfouachnom;
    ui::TextBox* txtfouachcode;
    ui::TextBox* txtfouachpa;
    ui::TextBox* txtfouachpm2;
    ui::CommandButton* cmdfouval;
    ui::CommandButton* cmdsupval;

    ui::Frame* Frame7;            // "Commentaires"
    ui::MemoBox* txtmemo;

    ui::Frame* Frame16;           // "Edition d'une fiche produit"
    ui::TextBox* txtfax1;
    ui::TextBox* txtfax2;
    ui::TextBox* txtfax3;
    ui::TextBox* txtfax4;
    ui::CommandButton* cmdvalfax;

    ui::Frame* Frame8;            // "Sélection Edition des tarifs"
    std::array<ui::CheckBox*, 24> Check1;
    std::array<ui::OptionButton*, 2> Option4;   // 0 "Edition Portrait", 1 "Edition Paysage"
    ui::Label* Label18;           // "Attention ! maximum 7 cases cochées"
    ui::Label* Label19;           // "Attention ! marge calculée sur le dernier PV sélectionné"
    ui::CommandButton* cmdtarval;

    ui::Frame* Frame18;           // sale-price recalculation
    ui::Label* Label68;           // "POUR TOUS ARTICLES SELECTIONNES"
    ui::ComboBox* Combo14;
    ui::Label* Label67;           // "X"
    ui::TextBox* txtcoeff;
    ui::Label* Label70;           // "="
    ui::ComboBox* Combo15;
    ui::Label* Label69;           // "Coefficient  exemple : 1.25"
    ui::Label* Label66;           // "Recalcul selon la formule ci-dessus"
    ui::Label* Image6;            // picture button: run the recalculation

    // ---- databases and recordsets, opened by the load, held until unload
    db::DatabasePtr Db1;          // zendaro.mdb
    db::DatabasePtr Db2;          // compta.mdb
    db::DatabasePtr Db10;         // fabrication.mdb (QM)
    db::DatabasePtr Db11;         // ordre.mdb (QM)
    db::RecordsetPtr Rs1;         // the list, or the article of the card
    db::RecordsetPtr rs4;         // last parameter table read by a look-up
    db::RecordsetPtr rs5;         // strplan
    db::RecordsetPtr Rs6;         // supplier prices of the card
    db::RecordsetPtr Rs10;        // strfabrication (QM)
    db::RecordsetPtr Rs11;        // strordrefab (QM)
    db::RecordsetPtr rs12;        // strordrecde (QM)

    // ---- form variables
    masters::articles::SqlText req_sql;   // query of the list or of the article shown
    masters::articles::SqlText req_art;   // the selection without its sort clause
    masters::articles::SqlText req_loc;   // the list as sorted by a heading click

    // State of the list prints (used by the print files only).
    double Y = 0;
    double max_x = 0;
    double max_y = 0;
    QString texte;
    std::array<QString, 8> t;     // t[1]..t[7]: tariff heading slots
    std::array<QString, 8> p;     // p[1]..p[7]: tariff cell slots

    // A look-up list: its first row (none when empty), then one row per record.
    static void fillLookup(ui::ComboBox* combo, const QString& first, db::Recordset& rs,
                           const std::function<QString(db::Recordset&)>& row);
    // "code- label" of a record.
    static QString codeRow(db::Recordset& r, const char* code, const char* label);

    // Reads the list grid's rows again (after a change of the file).
    void showList();
    // The articles the list shows now (its query and values), for the prints,
    // the recalculation and the export.
    masters::articles::ArticleSelection listSelection() const;
    // Shows Rs6 in the supplier-price grid.
    void showSupplierPrices();

protected:
    // An edition screen: built by setUp() once its own members exist.
    explicit XA_artges(masters::articles::ArticleScreenProfile profile);
    void setUp();

    // ---- hooks of the edition screens
    // Adds, moves or renames rows of the window table before it is built.
    virtual void editionItems(std::vector<ui::layout::Item>& items) { (void)items; }
    // Captions, sizes and first choices of the controls once built.
    virtual void setUpEditionControls() {}
    // The look-up lists filled by the load: the selection's, then the card's.
    virtual void FillSelectionLists();
    virtual void FillCardLists();
    // Last step of the load before the mode word is read.
    virtual void editionLoaded() {}
    // The frames of the card hidden while a new key is typed.
    virtual std::vector<QWidget*> cardAreas() const;
    // The codes the save checks: the card's lists that must hold a code, as
    // the texts of their rows (a prompt or empty text lacks its code), with
    // the lists in the same order (for the focus). May change the card first.
    virtual void cardCodes(std::vector<QString>& texts, std::vector<ui::ComboBox*>& lists);
    // After a successful save, the card still shown.
    virtual void cardSaved() {}
    // The key under which the card's supplier prices are filed.
    virtual std::pair<QString, QString> supplierPriceKey() const;
    // The card's state for the unsaved-changes question (edition fields).
    virtual void addCardState(QStringList& state) const { (void)state; }
    // The product sheet of the card as shown.
    virtual masters::articles::ProductSheet productSheet() const;
    // The chart of accounts the sales account lists read.
    virtual QString accountingFile() const;
    // The questions of a save once the card's checks are passed (Rs1 on the
    // stored row, if any): false gives the save up. The checks themselves are
    // rules (checkCard), not here.
    virtual bool cardReadyToWrite() { return true; }
    // The edition card's own boxes the checks read, and the focus on the box
    // of a refusal of them (see checkCard).
    virtual void editionCardEntry(masters::articles::CardEntry& entry) const { (void)entry; }
    virtual void focusRefused(const masters::articles::CardCheck& check) { (void)check; }
    // The files the save writes beside the article (attached to its session)
    // and what it writes there, in the article's transaction.
    virtual void attachCardFiles(data::WriteSession& save) { (void)save; }
    virtual void writeCardFollowUps(db::Database& session) { (void)session; }
    // The stages of cmdValide_Click: what the checks read from the card (the
    // code lists taken once the key is accepted), a refusal shown, the write
    // (false when refused, told to the user), the card once saved.
    masters::articles::CardEntry cardEntry(const QString& ref, const QString& col, std::vector<ui::ComboBox*>& combos);
    void showCardRefusal(const masters::articles::CardCheck& check, const std::vector<ui::ComboBox*>& combos);
    bool writeArticleCard(const QString& ref, const QString& col);
    void articleCardSaved();
    // The stages of ShowArticle for an article that is not a text: its code
    // lists, its stock block.
    void showArticleCodes(const data::ArticleRecord& a);
    void showArticleStock(const data::ArticleRecord& a);
    // A box shows a field as stored; a Null field leaves it as the clearing
    // left it. A code box also puts its list on the code.
    static void showField(ui::TextBox* box, const data::Field<QString>& f);
    static void showField(ui::TextBox* box, const data::Field<double>& f);
    void showCode(ui::TextBox* box, ui::ComboBox* combo, const data::Field<QString>& f);
    // The stored article of a key in the screen's file; nothing when none.
    std::optional<data::ArticleRecord> storedArticle(const QString& ref, const QString& col) const;
    // The sale-price boxes written into ta1_eur.. by every article file.
    int cardPriceColumns_ = 20;
    // A picture button: a raised panel with its caption that acts on a click.
    static ui::layout::Slot picture(ui::Label*& member);

    masters::articles::ArticleScreenProfile profile_;
    // The list model (its query gives the prints their selection).
    ui::QueryModel* listModel_ = nullptr;
    void openList(const masters::articles::SqlText& q);
    // req_art sorted into the list (and gl_req_sql).
    void showSelection();
    // One article (by its key) into Rs1, shown alone in the list grid.
    void openArticle(const masters::articles::SqlText& q);
    void showCardView();
    bool positionCombo(ui::ComboBox* combo, const QString& code);
    void positionComboOrPrompt(ui::ComboBox* combo, const QString& code);
    void reportError(const std::exception& e);
    QString edition() const;
    void showPicture();
    // The number of articles in the list a recalculation passes; none says
    // so and gives 0.
    int articlesToRecalculate();
    // The picture of the article shown, from its own file only.
    void showArticlePicture();
    void setStockBlockFrom(const data::ArticleRecord& a, bool formatted);
    void reopenCardArticle();
    void openSupplierPrices();
    void rememberCard();
    bool confirmDiscard();
    // The fields every article file writes from its card: key, stock
    // reference, codes, label and comment, accounts, counters of a new
    // article, picture, purchase and sale prices.
    void writeCommonFields(data::ArticleRecord& a) const;
    // The list row's key into the card's key boxes and the delete question:
    // false when there is no row or the answer is No.
    bool askDeleteListRow();
    // The colour upper-cased and the card's key read again: true (said, the
    // card kept as typed) when a new article's key is already taken.
    bool keyTakenOnAdd();
    db::RowImage cardImage_;      // the article as read when the card was filled
    // The card's picture made smaller to fit this box (empty: at its own size).
    QSize pictureBox_;

private:
    void buildWindow();

protected:
    bool openByKeyFromList();
private:
    bool manufacturing() const;
    bool billingUnitEdition() const;
    void lockStockBoxes();
    void stepTo(bool forward);
    // Card content as shown or last saved, to tell unsaved changes.
    QStringList cardSnapshot() const;
    bool cardChanged() const;
    QStringList cardState_;
    // The supplier-price row clicked in the grid: its place and stored values.
    int fouRow_ = -1;
    QString fouFou_, fouCode_;
};
