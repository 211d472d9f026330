#pragma once
// "Les Bons de Transfert": the transfer notes between depots (bontrs.mdb) of
// the multi-depot edition. The document manager's screen with the transfer
// notes' own list (depot ranges, customer), header (departure and arrival
// depots), lines (article, quantity) and deletions; every stored line moves
// its quantity from the departure depot's stock to the arrival depot's
// (stock/transfers.h), a deletion gives it back.
//
// The list face is Frame200 with its filters, the note face Frame100 with the
// header (Frame1), the tabs Option100 "Entete" / "Lignes", the line buttons
// (Frame300), the line entry (Frame5) and the grids. Controls the transfer
// notes have no use for stay hidden.
#include "data/documents.h"
#include "documents/XA_facges.h"

class XA_trsges : public XA_facges {
    Q_OBJECT
public:
    explicit XA_trsges(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // ---------------------------------------------------------------- list
    // The list's depot ranges ("Ostrane", "Le Tarbel", "Ivrene", "Tous").
    std::array<ui::OptionButton*, 4> Option2;
    QString req_sql3;             // the list's selection without its order
    QVariantList req_params3;     // ... and its values
    void RefreshTransferList();
    void Option2_Click(int index);
    void Combo1_LostFocus();
    void selclt_Change();
    void selnom_Change();
    void DBGrid3_HeadClick(int col);
    void DBGrid3_DblClick() { OpenTransferNote(); }
    void cmdedit_Click();

    // ---------------------------------------------------------------- header
    // The arrival depot ("Ostrane", "Le Tarbel", "Autres", "Ivrène"); the
    // departure depot is Option5 in Frame27.
    ui::Frame* Frame28;
    std::array<ui::OptionButton*, 4> Option1;
    ui::TextBox *txtdepd, *txtdepa;   // departure and arrival depot codes
    void StartNewTransferNote();
    void OpenTransferNote();
    void ClearTransferHeader();
    void FillHeaderFromCustomer(const QString& code);
    bool CheckAndSaveTransferHeader();
    void RefreshTransferLines();
    void Option100_Click(int index);
    void Option5_Click(int index);
    void Option1_Click(int index);
    void DBGrid1_DblClick();
    void Txtcde_LostFocus();
    void Txtnom_Change();
    void Combo1b_LostFocus();

    // ---------------------------------------------------------------- lines
    void cmdajout_l_Click();
    void Txtart_Change();
    void DBGrid2_DblClick();
    void DBGrid2_HeadClick(int col);
    void Txtart_LostFocus();
    void Txtcok_LostFocus();
    void Txtqtel_LostFocus();
    void cmdvalide_l_Click();
    void cmdannul_l_Click();
    void Cmdsupprime_l_Click();
    // Deletes the whole note the screen holds, with the stock given back.
    // The screen offers no control for it.
    void DeleteTransferNote();

    // The note as its boxes showed it when opened for change (a header edit
    // is what differs from it), and its header as the file held it then
    // (header edits are saved only over it unchanged).
    std::optional<data::DocumentHeader> opened;
    std::optional<data::DocumentHeader> storedWhenOpened;

private:
    void hideUnusedControls();
    void connectTransferHandlers();
    void fillCustomerCombo();
    void applyList(const QString& order);
    void showFace(bool note);
    // The list face, nothing being added or changed.
    void showList();
    void selectDepot(std::array<ui::OptionButton*, 4>& group, const QString& code);
    void setHeaderInputsEnabled(bool on);
    data::DocumentHeader headerFromBoxes() const;
    bool saveChangedHeader();
    void showArticles(const QString& where, const QVariantList& params, const QString& order);
    void pickArticle(const QString& ref, const QString& col);
    void closeEntry();
    bool entryPending() const;
    void handToPrintForm(const QString& mode, const QString& number);
    QString currentListNumber() const;

    bool settingDepots_ = false;   // options selected by the program, not clicked
    ui::QueryModel* transferList_ = nullptr;
    ui::QueryModel* articles_ = nullptr;
    ui::QueryModel* customers_ = nullptr;
    ui::QueryModel* depots_ = nullptr;
    // The lines DBGrid4 shows, as they were read, row for row.
    std::vector<data::DocumentLine> shownLines_;
};
