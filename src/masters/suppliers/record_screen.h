#pragma once
// What the supplier and dealer screens do alike: a list view (grid, selection
// frame, "Votre choix" buttons) and a card view (code, name, address,
// telephones, customer code, validate and cancel), opening a card on the
// grid's current record, deleting it, going back to the list in code order,
// and the question before leaving a card that was changed. Each screen gives
// its table, code field and texts, and builds its own selection and card.
#include "masters/common/selection_frame.h"
#include "masters/common/sql_query.h"
#include "masters/suppliers/supplier_rules.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/forms.h"
#include "platform/ui/layout.h"
#include "shell/globals.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace masters::suppliers {

// The card's code, name and address fields: their widths and texts, and the
// screen's handlers of the code and name boxes.
struct ContactRows {
    int codeWidth, codeLength, nameLength, addressLength;
    const char* nameLabel;
    const char* addressCaption;
    ui::layout::Handlers onCode = {};
    ui::layout::Handlers onName = {};
};

// What tells one record screen from the other.
struct RecordScreenTable {
    const char* table;           // the file's table
    const char* codeField;       // its key
    const char* noneSelected;    // message when the grid has no current row
    const char* deleteQuestion;  // question before a delete, followed by the code and " ? "
    VbBool* adding;              // the shared mode flags of the card
    VbBool* modifying;
};

class RecordScreen : public ui::Form {
public:
    ~RecordScreen() override;

    void Form_Unload(bool& cancel) override;

    // The list's statement with its bound values (selection and order).
    const SqlQuery& listQuery() const { return listQuery_; }
    // The selection without its order clause.
    virtual const SqlQuery& selectionQuery() const = 0;

    // ---------------------------------------------------------------- list state
    ui::DataGrid* DBGrid1;
    ui::Label* DBGrid1Caption;
    ui::Frame *Frame8, *Frame16, *Frame17, *Frame18;
    ui::TextBox *selcodd, *selcodf, *selnomd, *selnomf;
    ui::ComboBox *Combo10, *Combo11, *Combo12, *Combo13;
    std::array<ui::OptionButton*, 2> Option3;   // sort: 0 "Code", 1 "Nom"
    ui::Frame* Frame3;                          // "Votre choix"
    ui::CommandButton *cmdajout, *cmdmodifier, *cmdsupprime, *CmdImp, *cmdexcel, *cmdquitte;

    // ---------------------------------------------------------------- card state
    ui::Frame* Frame100;
    ui::TextBox *Txtcod, *Txtnom, *Txtresp, *Txtad1, *Txtad2, *Txtad3, *Txtcp, *Txtvil;
    ui::TextBox *Txttel, *Txtfax, *Txttel2, *txtfax2, *Txtmail, *Txtclt;
    ui::CommandButton *cmdValide, *cmdAnnule;

    // ---------------------------------------------------------------- state
    db::DatabasePtr Db1;
    db::RecordsetPtr Rs1;
    ui::QueryModel* listModel_ = nullptr;
    QString req_sql;   // readable copy of the list's statement
    double Y = 0;

    // ---------------------------------------------------------------- handlers alike on both screens
    void cmdmodifier_Click();
    void cmdsupprime_Click();
    void cmdAnnule_Click();
    void cmdquitte_Click();
    void DBGrid1_DblClick();
    void Option3_Click(int index);
    void SelectionBox_Change();
    void SelectionCombo_LostFocus();

protected:
    RecordScreen(QWidget* parent, const RecordScreenTable& table);

    // The rows of the controls both screens have, for the screen's table, in
    // pixels inside their frame. The selection frame's code and name bounds
    // (Frame17, Frame18 and the sort option inside Frame16) with the widths
    // of their fields.
    void appendSelectionRows(std::vector<ui::layout::Item>& rows, int codeLength, int nameLength);
    // The card's code, name and contact frame (Frame1) and address frame (Frame2).
    void appendContactRows(std::vector<ui::layout::Item>& rows, const ContactRows& c);
    // The telephones and e-mail, into the frame `phoneFrame` made by the caller.
    void appendPhoneRows(std::vector<ui::layout::Item>& rows, const char* phoneFrame);
    // Once the screen's table is built: the list grid's title and headings,
    // the sort option on "Code" and the list view shown.
    void finishSharedControls(const QStringList& headings);

    // The screen's own parts.
    virtual void rebuildSelection() = 0;          // the selection builder of the screen
    virtual SqlQuery recordByCode(const QString& code) const = 0;
    virtual void showRecord() = 0;                // current row of Rs1 to the card
    virtual bool cardChanged() const = 0;
    virtual QStringList listFields() const = 0;   // the grid's columns

    void showListState();
    void showCardState();
    // The list grid over a selection: its rows read as they are scrolled.
    void openList(const SqlQuery& q);
    // One record into Rs1 (the card's row).
    void openRecord(const SqlQuery& q);
    // The card shown for a new record: adding, code box open, nothing read.
    void showNewCard();

    // The start of a validate: the code (`missingCode` when empty) and the
    // name typed, and a card being added or modified. Returns whether the card
    // is a new one; nothing when there is nothing to save.
    std::optional<bool> cardToSave(const QString& missingCode);
    // A refusal of the card's save said, the focus on its box.
    void showRefusal(const CardRefusal& refusal);
    // The end of a validate: the checks and the write in one transaction, the
    // messages once it is over so that no file stays locked while a message
    // waits. Returns true when the card was written; the card stays with what
    // was typed otherwise.
    // `nextCode`, when given, numbers a new card inside the write: a code
    // another workstation took meanwhile gives way to the free code it
    // returns, shown in the code box; `saved` receives the code written.
    bool saveCardOf(const QString& code, bool adding, const std::function<void(db::Recordset&)>& write,
                    const std::function<std::optional<QString>(db::Database&)>& nextCode = {}, QString* saved = nullptr);

    // Load: `openAndFill` opens the files and fills the screen; then the sort
    // option back on "Code", the list built on the whole file, the list view
    // and the card's mode flags cleared. A failure is reported and the screen
    // stays as far as it got.
    void loadScreen(const std::function<void()>& openAndFill);

    // The bounds of the selection frame and the sort option.
    template <class In>
    void readSelectionFrame(In& in) const {
        masters::readSelectionFrame(in, *this);
    }

    // The boxes both records have, card to record and record to card.
    template <class R>
    void readContactBoxes(R& r) const {
        r.cod = Txtcod->Text();
        r.nom = Txtnom->Text();
        r.resp = Txtresp->Text();
        r.ad1 = Txtad1->Text();
        r.ad2 = Txtad2->Text();
        r.ad3 = Txtad3->Text();
        r.cp = Txtcp->Text();
        r.vil = Txtvil->Text();
        r.tel = Txttel->Text();
        r.fax = Txtfax->Text();
        r.tel2 = Txttel2->Text();
        r.fax2 = txtfax2->Text();
        r.mail = Txtmail->Text();
        r.clt = Txtclt->Text();
    }
    // Every box but the code and the customer code.
    template <class R>
    void showContactBoxes(const R& r) {
        Txtnom->setText(r.nom);
        Txtresp->setText(r.resp);
        Txtad1->setText(r.ad1);
        Txtad2->setText(r.ad2);
        Txtad3->setText(r.ad3);
        Txtcp->setText(r.cp);
        Txtvil->setText(r.vil);
        Txtfax->setText(r.fax);
        Txttel->setText(r.tel);
        txtfax2->setText(r.fax2);
        Txttel2->setText(r.tel2);
        Txtmail->setText(r.mail);
    }

    SqlQuery listQuery_;
    QVariantList readRow_;   // the row as read when the card opened
    bool loading_ = false;
    const RecordScreenTable& table_;
};

} // namespace masters::suppliers
