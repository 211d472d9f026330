#pragma once
#include "shell/requests.h"
// The document manager "Zarezoz des documents": the list of the documents of
// one kind with its searches, sorts, deletion and hand-offs to printing and
// conversion (frame Frame200), and the document itself in its header, lines
// and footer tabs (frame Frame100). Edition differences come from the
// edition's profile (facges_profile.h).
#include "documents/core/doc_lines.h"
#include "documents/core/doc_header.h"
#include "documents/core/doc_list.h"
#include "documents/core/facges_profile.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/forms.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"

#include <QAction>
#include <array>
#include <functional>
#include <type_traits>
#include <vector>

namespace documents {
// A picture that answers a double click (the shortage lists).
class PictureBox : public ui::Label {
    Q_OBJECT
public:
    using ui::Label::Label;
};
} // namespace documents

class XA_facges : public ui::Form {
    Q_OBJECT
public:
    explicit XA_facges(QWidget* parent = nullptr);
    ~XA_facges() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    // Back on the list (a print form closed, another screen or another
    // workstation changed documents meanwhile): the list reads the file
    // again and stays on the document it stood on, where it still exists.
    void Form_Activate() override;
    // Leaving the line's memo box (a memo box raises no LostFocus of its own).
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---------------------------------------------------------------- entry state
    // What this window is entering is its own: a document or a line being
    // added or changed, and the document's mode ("CRE", "MAJ"). Other screens
    // read the first two in gl_ajout and gl_modif, written from here and
    // never read back, so that another manager open beside this one, a
    // message box, a look-up, the print form or another program taking the
    // focus changes nothing in what the next click does.
    bool adding() const { return ajout_; }
    bool changing() const { return modif_; }
    const QString& documentMode() const { return modeDoc_; }
    // Lines written or deleted since the document was started or opened,
    // whose totals only the final save (and its print) writes: a line
    // validated, changed or deleted ends the line's entry, not the document's.
    bool linesUnsettled() const { return linesTouched_; }

    const documents::FacgesProfile& profile() const { return *profile_; }
    documents::Context context() const;
    // The list's selection as last applied (with its values).
    const documents::ListQuery& listQuery() const { return req_list_; }
    // The list's rows, read a page at a time as the grid is scrolled.
    ui::QueryModel* listModel() const { return listModel_; }

    // ---------------------------------------------------------------- list (Frame200)
    ui::Frame* Frame200;
    ui::ComboBox* Combo10;        // document kind
    ui::ComboBox* Combo1;         // customer filter
    ui::TextBox *selclt, *selnom, *Selfac, *selmontht, *selmontttc;
    ui::Label *Label36, *Label28, *Label29, *Label30, *Label31;
    ui::Frame* Frame7;            // depot filter (VK)
    std::array<ui::OptionButton*, 4> Option1;   // "Ostrane", "Le Tarbel", "Ivrene", "Tous"
    ui::DataGrid* DBGrid3;        // the documents
    ui::DataGrid* DBGrid1;        // stock-shortage lists (GV)
    ui::Label *lbltitre3, *lbltitre1;   // captions of DBGrid3 and DBGrid1
    // Caption of a grid, shown above it (DBGrid3, DBGrid1).
    QString gridCaption(ui::DataGrid* g) const { return g->windowTitle(); }
    void setGridCaption(ui::DataGrid* g, const QString& caption);
    documents::PictureBox *Image1, *Image2;
    ui::CommandButton *cmdajout1, *cmdajout2, *cmdedit, *cmdsupprime, *cmdconsig;
    ui::CommandButton *cmdtransfert1, *cmdtransfert2, *cmdtransec1, *cmdtransec2;
    ui::Label *lblsolcpt, *montant_sold, *lblrelance;
    ui::MemoBox* txtmemo_clt;
    ui::DataGrid* DBGrid9;        // customer look-up

    // ---------------------------------------------------------------- document (Frame100)
    ui::Frame* Frame100;
    std::array<ui::OptionButton*, 3> Option100;  // "Entete", "Lignes", "Pied"
    ui::TextBox *Txtno, *Txtcde, *Txtnom, *Txtrep, *Txtfrn, *txtliv5, *txtcomm;
    ui::ComboBox *Combo1b, *Combo6, *Combo16, *Combo14;
    ui::MaskedDate* Mskfdat;
    ui::Label *Label2, *Label3, *Label4, *Label41, *Label47;
    ui::Frame *Frame6, *Frame8, *Frame13, *Frame14, *Frame15, *Frame20, *Frame21, *Frame22, *Frame23, *Frame27,
        *Frame29, *Frame30, *Frame31;
    ui::Frame* Frame300;          // "Lignes"
    ui::Frame* Frame5;            // line entry
    ui::TextBox* Txtqtel;
    ui::DataGrid *DBGrid4, *DBGrid2, *DBGrid11, *DBGrid13, *DBGrid17, *DBGrid5;
    ui::CommandButton* cmdtypcde;
    ui::Frame* Frame9;            // "Pied de la facture"
    ui::TextBox *Txtrem, *Txtesc;

    // ---------------------------------------------------------------- form state
    db::DatabasePtr Db1, Db2, Db4, db6, Db7;
    QString req_sql;
    double aig_option = 0;
    double aig_clt = 0;
    double xt_maj = 0;
    QString txttyp;
    double nbre_combo1 = 0, nbre_combo1b = 0, nbre_combo6 = 0, nbre_combo16 = 0;
    // Memos of the text articles read at opening, by reference ("DECHET",
    // "OP0", ...); txtmemo_dechet is "DECHET"'s (IR: "LIBELLE"'s).
    QHash<QString, QString> txtmemo_art;
    QString txtmemo_dechet;
    QString gv_ostr;
    QString req_fic18;            // shortage selection without its order

    // ---------------------------------------------------------------- procedures
    virtual void RefreshDocumentList();
    virtual void OpenDocumentForChange();
    virtual bool CheckAndNumberHeader();
    void TransferDocument(documents::TransferButton b);
    // A quote to a delivery note (XA_trscde), from the menu of the list of
    // quotes where their transfer button makes invoices.
    void HandQuoteToDeliveryNote();

    // ---------------------------------------------------------------- handlers
    void Combo10_Click();
    void Combo10_LostFocus();
    void Combo1_Click();
    void Combo1_LostFocus();
    void selclt_LostFocus();
    void selnom_Change();
    void Selfac_LostFocus();
    void selmontht_LostFocus();
    void selmontttc_LostFocus();
    void Option1_Click(int index);
    void DBGrid3_Click();
    void DBGrid3_DblClick();
    void DBGrid3_HeadClick(int col);
    void DBGrid1_HeadClick(int col);
    void Image1_DblClick();
    void Image2_DblClick();
    void cmdedit_Click();
    void cmdsupprime_Click();
    void cmdtransfert1_Click();
    void cmdtransfert2_Click();
    void cmdtransec1_Click();
    void cmdtransec2_Click();
    void cmdajout_Click();
    QAction* mnuTransfertBL = nullptr;   // menu of the document grid: "Transfert en BL"

    // ================================================================ lines half
    // The lines tab (XA_facges_lines*.cpp): the lines grid, the line frame and
    // its sub-frames, the line cycle and the field handlers of a line.
    ui::CommandButton *cmdajout_l, *Cmdsupprime_l, *cmdvalide_l, *cmdannul_l;
    ui::Frame *Frame7_l, *Frame12, *Frame16;   // validate/cancel, memo, "Saisie du Prix"
    ui::TextBox *Txtlg, *Txtart, *Txtcok, *Txtlib, *Txtlibs, *Txtpx, *Txtremx, *Txtpv, *Txtht, *Txtpa, *txtttc,
        *Txtuni, *Txtnbre, *Txtori;
    // hidden fields of the line
    ui::TextBox *Txtfam, *Txtsfam, *txtssfam, *Txttva, *Txtcpta, *Txtdat, *Txtbl, *Txtgra, *txtcnam, *txtdrt, *txtdl,
        *txtcl, *txtfac, *txtrefedt, *txtconsig, *txtdeconsig;
    // packaging, cases, catalogue, lineage, storage zone and dealer key
    ui::TextBox *Txtemb, *txtpemb, *txtnc, *txtcu, *txtqc, *txtvo, *txtva, *txtap, *txtcat, *txtjoueur, *txtligne,
        *txtrefstk, *txtcolstk, *txtcleconc;
    ui::MemoBox* txtmemo;
    ui::Label *Label17, *lblcon, *lblstk, *lblpoid;
    std::array<ui::OptionButton*, 2> Option3;   // "HT", "TTC"

    // form variables of the line
    QString req_sql2;
    db::RecordsetPtr Rs2, rs13, rs15, Rsloc;
    QString xref, xcol, xdep, txtstkart, txtaccise, qm_art, qm_col;
    double qmstk = 0, qmmtk = 0, poidun = 0, xtaux = 0, uni_ttc = 0, uni_ttc2 = 0, qm_qtel = 0;

    // procedures of the lines
    void WriteDocumentLine();
    void ComputeLineAmounts();
    void DetermineLinePrice();
    void LoadLineFields();
    void ShowLineSelection();                   // the lines grid on the document's lines

    // handlers of the lines
    void cmdajout_l_Click();
    void cmdvalide_l_Click();
    void cmdannul_l_Click();
    void Cmdsupprime_l_Click();
    void DBGrid4_DblClick();
    void Txtart_GotFocus();
    void Txtart_Change();
    void Txtart_LostFocus();
    void Txtlib_Change();
    void Txtlib_LostFocus();
    void Txtlibs_LostFocus();
    void txtmemo_LostFocus();
    void DBGrid2_HeadClick(int col);
    void DBGrid2_DblClick();
    void Txtcok_GotFocus();
    void Txtcok_KeyPress(int& keyAscii);
    void Txtcok_LostFocus();
    void Txtori_GotFocus();
    void Txtqtel_GotFocus();
    void Txtqtel_LostFocus();
    void txtnc_LostFocus();
    void txtqc_LostFocus();
    void Txtemb_LostFocus();
    void txtpemb_LostFocus();
    void Option2_Click(int index);
    void Txtpx_LostFocus();
    void Txtremx_LostFocus();
    void Txtpv_LostFocus();
    void Txtht_LostFocus();
    void Option3_Click(int index);
    void cmdconsig_Click();
    void cmdtypcde_Click();
    void DBGrid17_DblClick();
    void DBGrid17_HeadClick(int col);
    void Combo14_LostFocus();
    void txtjoueur_LostFocus();
    void txtligne_LostFocus();
    void txtcat_GotFocus();
    // ================================================================ end of the lines half

    // ================================================================ header half
    // Header, vehicle block, dealer and depot, footer: the controls, the form
    // variables the lines read, and the procedures of the header.
    ui::Frame* Frame1;            // the header
    ui::TextBox *Txtint, *txtad1c, *txtad2c, *txtad3c, *txtcpc, *txtvilc;
    ui::TextBox *Txtad1, *Txtad2, *Txtad3, *Txtcp, *Txtvil;
    ui::TextBox *Txtliv1, *Txtliv2, *Txtliv3, *Txtliv4, *Txtnic, *Txtnumbl;
    ui::Label* Label27;           // "N° et Date Bon Livraison"
    ui::MaskedDate* mskcdat;      // date of the customer's reference
    ui::MemoBox* txtmemoc;
    ui::TextBox *txtexp, *txtncl, *txttelmor;   // hidden flag boxes
    // vehicle block (Frame6)
    ui::TextBox *txtimm, *txtkm, *txtmarque, *txtmodele, *txtvin, *txtradio, *txtsec, *txtcle, *txtmoteur;
    ui::MaskedDate* mskmmaa;      // month and year of the vehicle, "__/____" when not given
    ui::CommandButton* cmdhisto;
    // dealer (Frame22) and depot (Frame27), VK
    std::array<ui::OptionButton*, 2> Option4;   // "Oui", "Non"
    ui::Label *txtnomconc, *lbltyp;
    std::array<ui::OptionButton*, 4> Option5;   // "Ostrane", "Le Tarbel", "Autres", "Ivrène"
    // footer (Frame9)
    ui::TextBox *Txtrglt, *Txtmaj, *Txtacpt, *Txtexo, *Txtport;
    ui::MaskedDate* Mskedat;
    ui::Label *Label18, *Label19, *Label22, *Label23;
    ui::Frame* Frame10;           // "Frais de Port"
    std::array<ui::OptionButton*, 2> Option2;   // "oui", "non"
    ui::TextBox *txtnemp, *txtconge;
    // supplier documents: the currency (header) and the delivery dates of an
    // order (Frame13)
    ui::Label *Label13, *Label15, *Label16;
    ui::ComboBox* Combo4;
    ui::MaskedDate *mskdlp, *mskliv;
    ui::CommandButton* cmdconge;
    ui::Label* lblht;             // running total ("Cumul HT")

    // form variables of the header (the lines read the header copies)
    db::RecordsetPtr rs3, rs4, Rs1;
    QString txtanccde, txtcfm, txtcsf, txttar, Txtremf, txtcrem, txtcrempa, txtcsg, txttypcode, txtdep;
    QString Txtsai = QStringLiteral("FRF");
    double Txteur = 655957;
    QString Txtdatf, Txtdatc, xvalide = QStringLiteral("N"), anc_rglt, presence_alcool = QStringLiteral("N");
    QString txtcode;
    double aig_opt = 0;

    // procedures of the header
    void StartNewDocument();
    virtual void ClearDocumentFields();
    void AbandonHeaderEntry();
    bool SaveDocumentHeader();
    void ShowSavedDocument();
    void ComputeRunningTotal();
    void showLinesTotal(db::Recordset& rs, bool* alcohol = nullptr);   // "Cumul HT" from the lines of rs
    void LoadHeaderFields();
    void FillHeaderFromCustomer();
    // The header filled from the party row Rs1 the code box found.
    virtual void FillHeaderFromParty() { FillHeaderFromCustomer(); }
    void ComputeDueDate();
    virtual void PrepareFooter();
    void ShowCustomerBalance();
    // The header and footer boxes as one card, and back.
    virtual documents::HeaderCard readCard() const;
    virtual void showCard(const documents::HeaderCard& card);

    // handlers of the header
    void Option100_Click(int index);
    void cmdajout2_Click() { StartNewDocument(); }
    void Mskfdat_LostFocus();
    void Txtcde_GotFocus();
    void Txtcde_LostFocus();
    void Txtnom_GotFocus();
    void Txtnom_Change();
    void Combo1b_Click() { Combo1b_LostFocus(); }
    void Combo1b_LostFocus();
    void Combo16_Click() { Combo16_LostFocus(); }
    void Combo16_LostFocus();
    void Combo6_Click() { Combo6_LostFocus(); }
    void Combo6_GotFocus() { combo6AtEntry_ = Combo6->Text(); }
    void Combo6_LostFocus();
    void Txtrglt_GotFocus() { txtrgltAtEntry_ = Txtrglt->Text().trimmed(); }
    void Txtrglt_LostFocus();
    void Option5_Click(int index);
    void DBGrid9_DblClick();
    void Option4_Click(int index);
    void txtimm_Change();
    void DBGrid13_DblClick();
    void cmdhisto_Click();
    void DBGrid5_DblClick();
    void cmdconge_Click();
    void Txtrem_LostFocus();
    void Txtesc_LostFocus();
    void Txtmaj_LostFocus();
    void Txtacpt_LostFocus();
    void Txtexo_LostFocus();
    void Txtport_LostFocus();
    // Entering a footer box selects its text, so that typing replaces it.
    void Txtrem_GotFocus() { Txtrem->selectAll(); }
    void Txtesc_GotFocus() { Txtesc->selectAll(); }
    void Txtmaj_GotFocus() { Txtmaj->selectAll(); }
    void Txtacpt_GotFocus() { Txtacpt->selectAll(); }
    void Txtexo_GotFocus() { Txtexo->selectAll(); }
    void Txtport_GotFocus() { Txtport->selectAll(); }
    // ================================================================ end of the header half

protected:
    // A screen built on the engine whose controls answer handlers of its own
    // (the transfer notes) has the engine wire none of its handlers.
    enum class EngineHandlers { Wired, None };
    XA_facges(QWidget* parent, EngineHandlers handlers);
    // The controls of the engine's table by their rows' names: a screen built
    // on it adds handlers to its rows, or gives them their only ones
    // (EngineHandlers::None), through ui::layout::wireRows.
    const ui::layout::Built& table() const { return table_; }
    // The profile the screen opens with: the edition's.
    virtual const documents::FacgesProfile& screenProfile() const;
    // Every control of the screen and its handlers, from one table
    // (XA_facges_layout.cpp; the transfer notes take the controls alone),
    // then what each half sets on its controls. connectHandlers wires the
    // list's menu, an action and no control of the table.
    void buildControls(EngineHandlers handlers);
    void setUpListControls();
    void setUpHeaderControls();
    void setUpLineControls();
    void connectHandlers();
    // Connects a control's event to its handler through the program's one
    // catch (ui::dispatch): an error escaping the handler is reported there,
    // also when the event is raised from code.
    template <class Sender, class Signal, class Handler>
    void on(Sender* sender, Signal signal, Handler handler) {
        connect(sender, signal, this, [this, handler](auto&&... args) {
            ui::dispatch([&] {
                if constexpr (std::is_member_function_pointer_v<Handler>) std::invoke(handler, this, args...);
                else handler(args...);
            });
        });
    }
    // A control placed again in twips within its container (a screen built
    // on the engine whose layout differs from the table's).
    static void place(QWidget* w, int x, int y, int width, int height);
    void layOutForEdition();
    void setUpKindChoice();
    void openFiles();
    void fillCustomerCombos();
    void fillParameterCombos();
    void readTextArticles();
    void applyListQuery(const documents::ListQuery& q);
    void showShortageList(const QString& type, const QString& caption);
    void applyShortageQuery(const QString& sql);
    void applyListButtons();
    void showDepotTotals();
    QString currentNumber() const;          // "" when the list has no current row
    documents::Kind kind() const;
    // The print request of the manager's documents from first to last.
    shell::PrintRequest printRequest(const QString& first, const QString& last, const QString& mode) const;
    documents::ListSearch listSearch() const;
    // The folder of the manager's files: the data folder, or the local
    // folder of the local manager (stored form, with its closing separator).
    QString folder() const;
    QString dataFile(const QString& name) const;

    const documents::FacgesProfile* profile_ = nullptr;
    // The entry state (see adding()) and its setters, which publish it.
    bool ajout_ = false, modif_ = false;
    QString modeDoc_;
    void setAdding(bool on);
    void setChanging(bool on);
    void setDocumentMode(const QString& mode);
    bool linesTouched_ = false;   // a line written or deleted since the document was opened
    documents::Kind kind_ = documents::Kind::Other;   // the kind of documents managed
    documents::ListQuery req_list_;        // the list's selection (req_sql3 with its values)
    documents::ListQuery shown_;           // what the grid shows (a heading sort, a single document)
    ui::QueryModel* listModel_ = nullptr;
    ui::QueryModel* customerModel_ = nullptr;    // Combo1's customers
    ui::QueryModel* customerModelB_ = nullptr;   // Combo1b's customers

    // ---- lines half
    void showArticles(const QString& where, const QVariantList& params, const QString& order);
    void chooseArticle(const QString& ref, const QString& col);
    void showStandardOrder(const QString& order);
    void closeLineFrame();
    double lineVatRate();
    documents::AmountInput lineAmountInput();   // the boxes the line computation reads
    QString loadedLineTtc();                    // amount with VAT of the line the boxes hold
    void convertTtcPrice();
    data::DocumentLine lineValues() const;
    QString lineDocumentFile() const;
    bool lineNumbersAreNumbers();
    // The line number typed in Txtlg with three digits; a wrong one told,
    // the focus back in the box.
    std::optional<QString> typedLineBox();
    // ---- number and text boxes (XA_facges_boxes.cpp)
    void declareNumberBoxes();                  // each number box carries the kind it reads
    bool numberBoxRefused(ui::TextBox* box);    // a wrong number told, the focus back in it
    bool footerNumbersRefused();              // the first wrong header or footer number told
    bool footerDueDateRefused();              // a footer due date that is no date told
    bool headerCodesRefused();                // a typed code its parameter table lacks told
    void limitTextBoxes();                    // text boxes hold what their field holds
    virtual void showTabFrames();             // the header's frames on the header tab only
    void showDealerKey(const QString& dealerType);
    db::RowImage rs4Image_;       // the line as loaded for change
    std::optional<data::DocumentLine> loadedLine_;   // the line as loaded for change
    // The header's copies a loaded line overwrites (txtcfm, txtcsf, Txtremf),
    // given back to the next new line.
    std::optional<std::array<QString, 3>> headerCopies_;
    QString pxConverted_;         // the price box as the last TTC conversion left it
    QString pxTyped_;             // ... and as it was typed before it
    QString proposedLine_;        // the number a new line was proposed
    // The article (reference and colour) the line's boxes were filled for:
    // leaving the article boxes on it again reads nothing again, so that a
    // stored or typed price and discount stay until the article changes.
    QString filledArticle_;
    QString articleKey() const;
    // A reference chosen because what was typed named one article only: the
    // rest of its reference, which the keys typed next into the colour box
    // may go on typing.
    QString typedAhead_;
    QString articleWhere_;        // the reference selection (req_sql2) and its values
    QVariantList articleParams_;
    ui::QueryModel* articleModel_ = nullptr;
    ui::QueryModel* standardOrderModel_ = nullptr;
    // ---- header half
    void backToHeader();
    void backToList();            // the document hidden, the list shown again
    void enterChange();           // a stored document opened for change
    // The document date checked ("date obligatoire", back on the header) and
    // the sortable dates taken from the date boxes.
    bool takeHeaderDates();
    void selectComboRow(ui::ComboBox* combo, const QString& code);
    void showCustomerVehicles(const QString& customer);
    void showDealer(const QVariant& dealerCode);
    void reloadDealer(bool selectYes);
    void showDealerRecord(const documents::Dealer& d);
    void showVehicles(db::RecordsetPtr rs);
    void showTermLabel();
    void showCustomerChoice(const QString& sql, const QVariantList& params, const QString& leadingRow);
    void showChosenCustomer();    // Combo1b on the row of the customer in Txtcde
    void showDepot(const QString& dep);
    void proposeDeliveryNumber();
    QString deliveryReference() const;
    void setFieldsEnabled(bool on);
    void setTabs(bool header, bool lines, bool footer);
    void showSingleDocument(const QString& number);
    void checkBox(ui::TextBox* box, bool rate);
    documents::SaveRequest saveRequest(documents::SaveMode mode) const;
    // The stages of Txtcok_LostFocus once the article is read: its stock shown,
    // its codes (VAT, account, units, beverage values) in the line's boxes, the
    // box the entry goes on to.
    void showLineArticleStock(const documents::FacgesProfile& p, const db::Recordset& a);
    void fillLineArticleCodes(const documents::FacgesProfile& p, const db::Recordset& a, const QVariantMap& article,
                              const QString& cok);
    void focusAfterLineArticle(const documents::FacgesProfile& p, const QVariantMap& article, const QString& cok);
    // The stages of LoadLineFields: the line's customer, the line frame made
    // ready for a change, the boxes of a priced line, its stock.
    void showLineCustomer(const documents::FacgesProfile& p, const data::DocumentLine& line);
    void setUpLineChange(const documents::FacgesProfile& p);
    void fillPricedLineBoxes(const documents::FacgesProfile& p, const documents::LineCard& c);
    void showLoadedLineStock(const documents::FacgesProfile& p, const data::DocumentLine& line,
                             const documents::LineCard& c);
    // The stages of SaveDocumentHeader: the questions asked before the write,
    // the refusal of a save that wrote nothing, the document shown once whole.
    void askBeforeHeaderSave(documents::SaveRequest& r, const documents::HeaderCard& card, documents::SaveMode mode);
    bool headerSaveRefused(documents::SaveStatus status);
    void showFinishedDocument(const QString& number);
    bool vehicleBlockInUse() const;
    db::RowImage rs3Image_;       // the header as read, for the save
    // The card of the document opened for change as it was loaded (or last
    // written): a save from a card that still holds it writes nothing.
    std::optional<documents::HeaderCard> loadedCard_;
    void noteLoadedCard() { loadedCard_ = readCard(); }
    // Changed meanwhile on another workstation: nothing was written. Asks
    // whether to read the document again; false leaves what was typed.
    bool askReloadDocument();
    QString combo6AtEntry_;       // the payment term shown when Combo6 was entered
    QString txtrgltAtEntry_;      // the payment code when Txtrglt was entered
    bool optionFromCode_ = false; // an option selected by the code, not clicked
    // What the customer grid DBGrid9 is showing over the document.
    enum class PickGrid { None, Depot, Dealer };
    PickGrid pick_ = PickGrid::None;
    void showPickGrid(PickGrid use, const std::vector<QStringList>& rows, const QStringList& headings);
    void hidePickGrid();

private:
    ui::layout::Built table_;   // the engine table's controls by name (table())
};
