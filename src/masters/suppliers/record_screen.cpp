// What the supplier and dealer screens do alike.
#include "masters/suppliers/record_screen.h"

#include "masters/common/list_screen.h"
#include "masters/suppliers/supplier_rules.h"
#include "platform/ui/msgbox.h"
#include "shell/mvfinit.h"

#include <QButtonGroup>
#include <QSignalBlocker>

namespace masters::suppliers {

namespace {
const QString kMissing = QStringLiteral("Ce code n'existe pas");
} // namespace

using K = Kind;

void appendSelectionRows(std::vector<ControlRow>& rows, int codeLength, int nameLength) {
    rows.insert(rows.end(), {
        {K::Frame, "Frame17", "Frame16", "Tranche de codes", 5, 20, 260, 105},
        {K::Text, "selcodd", "Frame17", "", 10, 22, 115, 22, codeLength},
        {K::Text, "selcodf", "Frame17", "", 135, 22, 115, 22, codeLength},
        {K::Combo, "Combo10", "Frame17", "", 10, 48, 240, 24},
        {K::Combo, "Combo11", "Frame17", "", 10, 75, 240, 24},
        {K::Frame, "Frame18", "Frame16", "Tranche de noms", 5, 130, 260, 105},
        {K::Text, "selnomd", "Frame18", "", 10, 22, 115, 22, nameLength},
        {K::Text, "selnomf", "Frame18", "", 135, 22, 115, 22, nameLength},
        {K::Combo, "Combo12", "Frame18", "", 10, 48, 240, 24},
        {K::Combo, "Combo13", "Frame18", "", 10, 75, 240, 24},
        {K::Label, "Label31", "Frame16", "Trié par", 10, 248, 60, 20},
        {K::Option, "Option3(0)", "Frame16", "Code", 75, 246, 70, 22},
        {K::Option, "Option3(1)", "Frame16", "Nom", 150, 246, 70, 22},
    });
}

void appendContactRows(std::vector<ControlRow>& rows, const ContactRows& c) {
    rows.insert(rows.end(), {
        {K::Frame, "Frame1", "Frame100", "", 10, 15, 480, 110},
        {K::Label, "Label1", "Frame1", "Code", 10, 20, 85, 20},
        {K::Text, "Txtcod", "Frame1", "", 100, 18, c.codeWidth, 22, c.codeLength},
        {K::Label, "Label2", "Frame1", c.nameLabel, 10, 48, 85, 20},
        {K::Text, "Txtnom", "Frame1", "", 100, 46, 370, 22, c.nameLength},
        {K::Label, "Label3", "Frame1", "Responsable", 10, 76, 85, 20},
        {K::Text, "Txtresp", "Frame1", "", 100, 74, 370, 22, 30},
        {K::Frame, "Frame2", "Frame100", c.addressCaption, 10, 130, 480, 170},
        {K::Text, "Txtad1", "Frame2", "", 10, 24, 460, 22, c.addressLength},
        {K::Text, "Txtad2", "Frame2", "", 10, 52, 460, 22, c.addressLength},
        {K::Text, "Txtad3", "Frame2", "", 10, 80, 460, 22, c.addressLength},
        {K::Text, "Txtcp", "Frame2", "", 10, 108, 80, 22, 5},
        {K::Text, "Txtvil", "Frame2", "", 100, 108, 370, 22, c.addressLength},
    });
}

void appendPhoneRows(std::vector<ControlRow>& rows, const char* phoneFrame) {
    rows.insert(rows.end(), {
        {K::Label, "Label4", phoneFrame, "N° Téléphone", 10, 20, 130, 20},
        {K::Text, "Txttel", phoneFrame, "", 150, 18, 160, 22, 15},
        {K::Text, "Txttel2", phoneFrame, "", 320, 18, 160, 22, 15},
        {K::Label, "Label5", phoneFrame, "N° Télécopie", 10, 48, 130, 20},
        {K::Text, "Txtfax", phoneFrame, "", 150, 46, 160, 22, 15},
        {K::Text, "txtfax2", phoneFrame, "", 320, 46, 160, 22, 15},
        {K::Label, "Label6", phoneFrame, "@mail", 10, 76, 130, 20},
        {K::Text, "Txtmail", phoneFrame, "", 150, 74, 330, 22, 50},
    });
}

RecordScreen::RecordScreen(QWidget* parent, const RecordScreenTable& table) : ui::Form(parent), table_(table) {}

RecordScreen::~RecordScreen() = default;

void RecordScreen::takeSharedControls(const ControlTable& t, const QStringList& headings) {
    DBGrid1 = t.get<ui::DataGrid>("DBGrid1");
    DBGrid1Caption = t.get<ui::Label>("DBGrid1Caption");
    DBGrid1Caption->setAlignment(Qt::AlignCenter);
    DBGrid1->setHeadings(headings);
    Frame8 = t.get<ui::Frame>("Frame8");
    Frame16 = t.get<ui::Frame>("Frame16");
    Frame17 = t.get<ui::Frame>("Frame17");
    Frame18 = t.get<ui::Frame>("Frame18");
    selcodd = t.get<ui::TextBox>("selcodd");
    selcodf = t.get<ui::TextBox>("selcodf");
    selnomd = t.get<ui::TextBox>("selnomd");
    selnomf = t.get<ui::TextBox>("selnomf");
    Combo10 = t.get<ui::ComboBox>("Combo10");
    Combo11 = t.get<ui::ComboBox>("Combo11");
    Combo12 = t.get<ui::ComboBox>("Combo12");
    Combo13 = t.get<ui::ComboBox>("Combo13");
    Option3 = {t.get<ui::OptionButton>("Option3(0)"), t.get<ui::OptionButton>("Option3(1)")};
    Frame3 = t.get<ui::Frame>("Frame3");
    cmdajout = t.get<ui::CommandButton>("cmdajout");
    cmdmodifier = t.get<ui::CommandButton>("cmdmodifier");
    cmdsupprime = t.get<ui::CommandButton>("cmdsupprime");
    CmdImp = t.get<ui::CommandButton>("CmdImp");
    cmdexcel = t.get<ui::CommandButton>("cmdexcel");
    cmdquitte = t.get<ui::CommandButton>("cmdquitte");

    Frame100 = t.get<ui::Frame>("Frame100");
    Txtcod = t.get<ui::TextBox>("Txtcod");
    Txtnom = t.get<ui::TextBox>("Txtnom");
    Txtresp = t.get<ui::TextBox>("Txtresp");
    Txtad1 = t.get<ui::TextBox>("Txtad1");
    Txtad2 = t.get<ui::TextBox>("Txtad2");
    Txtad3 = t.get<ui::TextBox>("Txtad3");
    Txtcp = t.get<ui::TextBox>("Txtcp");
    Txtvil = t.get<ui::TextBox>("Txtvil");
    Txttel = t.get<ui::TextBox>("Txttel");
    Txtfax = t.get<ui::TextBox>("Txtfax");
    Txttel2 = t.get<ui::TextBox>("Txttel2");
    txtfax2 = t.get<ui::TextBox>("txtfax2");
    Txtmail = t.get<ui::TextBox>("Txtmail");
    Txtclt = t.get<ui::TextBox>("Txtclt");
    cmdValide = t.get<ui::CommandButton>("cmdValide");
    cmdAnnule = t.get<ui::CommandButton>("cmdAnnule");

    auto* sort = new QButtonGroup(this);
    for (ui::OptionButton* o : Option3) sort->addButton(o);
    Option3[0]->setChecked(true);
    Frame100->setVisible(false);
}

void RecordScreen::connectSharedHandlers(std::initializer_list<ui::ComboBox*> selectionCombos) {
    connect(cmdmodifier, &ui::CommandButton::Click, this, &RecordScreen::cmdmodifier_Click);
    connect(cmdsupprime, &ui::CommandButton::Click, this, &RecordScreen::cmdsupprime_Click);
    connect(cmdAnnule, &ui::CommandButton::Click, this, &RecordScreen::cmdAnnule_Click);
    connect(cmdquitte, &ui::CommandButton::Click, this, &RecordScreen::cmdquitte_Click);
    connect(DBGrid1, &ui::DataGrid::DblClick, this, &RecordScreen::DBGrid1_DblClick);
    for (int i = 0; i < 2; ++i)
        connect(Option3[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option3_Click(i); });
    for (ui::TextBox* b : {selcodd, selcodf, selnomd, selnomf})
        connect(b, &ui::TextBox::Change, this, &RecordScreen::SelectionBox_Change);
    for (ui::ComboBox* c : selectionCombos) {
        connect(c, &ui::ComboBox::LostFocus, this, &RecordScreen::SelectionCombo_LostFocus);
        connect(c, &ui::ComboBox::Click, this, &RecordScreen::SelectionCombo_LostFocus);
    }
}

void RecordScreen::loadScreen(const std::function<void()>& openAndFill) {
    loading_ = true;
    // Kept: a screen whose files cannot be opened still opens, empty.
    try {
        openAndFill();
        {
            const QSignalBlocker quiet(Option3[0]);
            Option3[0]->setChecked(true);
        }
        loading_ = false;
        rebuildSelection();
        showListState();
        *table_.adding = vbFalse;
        *table_.modifying = vbFalse;
        ui::setMousePointer(ui::vbDefault);
    } catch (const std::exception& e) {
        loading_ = false;
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
    }
    loading_ = false;
}

// ------------------------------------------------------------------ views and list

void RecordScreen::showListState() {
    Frame100->setVisible(false);
    DBGrid1->setVisible(true);
    DBGrid1Caption->setVisible(true);
    Frame3->setVisible(true);
    Frame8->setVisible(true);
}

void RecordScreen::showCardState() {
    DBGrid1->setVisible(false);
    DBGrid1Caption->setVisible(false);
    Frame3->setVisible(false);
    Frame8->setVisible(false);
    Frame100->setVisible(true);
}

void RecordScreen::showNewCard() {
    *table_.adding = vbTrue;
    *table_.modifying = vbFalse;
    ui::setMousePointer(ui::vbDefault);
    showCardState();
    Txtcod->setEnabled(true);
    readRow_.clear();
}

void RecordScreen::openList(const SqlQuery& q) {
    if (!listModel_) listModel_ = new ui::QueryModel(this);
    listModel_->setQuery(Db1, q.sql, q.params, listFields());
    DBGrid1->setModel(listModel_);
    if (DBGrid1->rowCount() > 0) DBGrid1->setRow(0);
}

void RecordScreen::openRecord(const SqlQuery& q) { Rs1 = db::Recordset::open(Db1, q.sql, q.params); }

void RecordScreen::Option3_Click(int) { rebuildSelection(); }
void RecordScreen::SelectionBox_Change() { rebuildSelection(); }
void RecordScreen::SelectionCombo_LostFocus() { rebuildSelection(); }

void RecordScreen::DBGrid1_DblClick() { cmdmodifier_Click(); }

void RecordScreen::cmdquitte_Click() { ui::forms::unload(this); }

void RecordScreen::Form_Unload(bool& cancel) {
    if (Frame100->isHidden() || !cardChanged()) return;
    if (ui::MsgBox(QStringLiteral("Les modifications de cette fiche ne sont pas enregistrées. Voulez-vous quitter sans les "
                                  "enregistrer ?"),
                   ui::vbYesNo + ui::vbQuestion) == ui::vbNo)
        cancel = true;
}

// ------------------------------------------------------------------ modify

void RecordScreen::cmdmodifier_Click() {
    if (!Db1) return;   // the screen could not open its files
    const int row = DBGrid1->Row();
    if (row < 0 || row >= DBGrid1->rowCount()) {
        ui::MsgBox(QString::fromUtf8(table_.noneSelected), ui::vbOKOnly);
        return;
    }
    const QString code = DBGrid1->cell(row, 0);
    Txtcod->setText(code);
    openRecord(recordByCode(code));
    if (Rs1->recordCount() == 0) {
        ui::MsgBox(kMissing, ui::vbOKOnly);
        cmdAnnule_Click();
        return;
    }
    showRecord();
    showCardState();
    *table_.adding = vbFalse;
    *table_.modifying = vbTrue;
    Txtcod->setEnabled(false);
    Txtnom->setFocus();
}

// ------------------------------------------------------------------ save

std::optional<bool> RecordScreen::cardToSave(const QString& missingCode) {
    if (Txtcod->Text().isEmpty()) {
        ui::MsgBox(missingCode, ui::vbOKOnly);
        Txtcod->setFocus();
        return std::nullopt;
    }
    if (Txtnom->Text().isEmpty()) {
        ui::MsgBox(QStringLiteral(" Nom obligatoire"), ui::vbOKOnly);
        Txtnom->setFocus();
        return std::nullopt;
    }
    const bool adding = *table_.adding == vbTrue;
    const bool modifying = !adding && *table_.modifying == vbTrue;
    if ((!adding && !modifying) || !Db1 || Frame100->isHidden()) return std::nullopt;
    return adding;
}

bool RecordScreen::saveCardOf(const QString& code, bool adding, const std::function<void(db::Recordset&)>& write) {
    // Kept: a refused save says why and leaves the card open with what was
    // typed.
    try {
        const SaveOutcome outcome = saveCard(*Db1, recordByCode(code), adding, readRow_, write);
        if (outcome == SaveOutcome::Saved) return true;
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(outcome == SaveOutcome::Exists ? kCodeExists : kMissing, ui::vbOKOnly);
        if (outcome == SaveOutcome::Exists) Txtcod->setFocus();
    } catch (const db::RuntimeError& e) {
        ui::setMousePointer(ui::vbDefault);
        if (e.number() == kChangedMeanwhile) {
            // the card stays open with what was typed
            ui::MsgBox(e.description(), ui::vbOKOnly + ui::vbExclamation);
        } else if (e.number() == db::errDuplicateKey && adding) {
            // another workstation took the code in the meantime
            ui::MsgBox(kCodeExists, ui::vbOKOnly);
        } else {
            ShowDataAccessError(e);
        }
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
    }
    return false;
}

// ------------------------------------------------------------------ delete

void RecordScreen::cmdsupprime_Click() {
    if (!Db1) return;
    const int row = DBGrid1->Row();
    if (row < 0 || row >= DBGrid1->rowCount()) {
        ui::MsgBox(QString::fromUtf8(table_.noneSelected), ui::vbOKOnly);
        return;
    }
    const QString code = DBGrid1->cell(row, 0);
    Txtcod->setText(code);
    if (ui::MsgBox(QString::fromUtf8(table_.deleteQuestion) + code + QStringLiteral(" ? "), ui::vbYesNo + ui::vbQuestion) ==
        ui::vbYes) {
        Db1->execute(QStringLiteral("delete from ") + QLatin1String(table_.table) + QStringLiteral(" where ") +
                         QLatin1String(table_.codeField) + QStringLiteral(" = ?"),
                     {code});
    }
    cmdAnnule_Click();
}

// ------------------------------------------------------------------ cancel

void RecordScreen::cmdAnnule_Click() {
    ui::setMousePointer(ui::vbDefault);
    // Kept: the card is left for the list even when the list cannot be read.
    try {
        // Back to the selection, always in code order.
        if (Db1 && !selectionQuery().sql.isEmpty()) {
            listQuery_ = withOrder(selectionQuery(), QStringLiteral(" Order by ") + QLatin1String(table_.codeField));
            req_sql = inlineLiterals(listQuery_);
            openList(listQuery_);
        }
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
    showListState();
    Txtcod->setEnabled(true);
}

} // namespace masters::suppliers
