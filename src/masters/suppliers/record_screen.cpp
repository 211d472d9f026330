// What the supplier and dealer screens do alike.
#include "masters/suppliers/record_screen.h"

#include "masters/common/list_screen.h"
#include "masters/suppliers/supplier_rules.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/layout_window.h"
#include "shell/mvfinit.h"

#include <QButtonGroup>
#include <QSignalBlocker>

namespace masters::suppliers {

using namespace ui::layout;

void RecordScreen::appendSelectionRows(std::vector<Item>& rows, int codeLength, int nameLength) {
    using S = RecordScreen;
    const Handlers selectionCombo = {lostFocus(&S::SelectionCombo_LostFocus), click(&S::SelectionCombo_LostFocus)};
    rows.insert(rows.end(), {
        {"Frame17", Frame17, "Tranche de codes", "Frame16", pixels(5, 20, 260, 105)},
        {"selcodd", selcodd, "", "Frame17", pixels(10, 22, 115, 22), {.maxLength = codeLength}, change(&S::SelectionBox_Change)},
        {"selcodf", selcodf, "", "Frame17", pixels(135, 22, 115, 22), {.maxLength = codeLength}, change(&S::SelectionBox_Change)},
        {"Combo10", Combo10, "", "Frame17", pixels(10, 48, 240, 24), {}, selectionCombo},
        {"Combo11", Combo11, "", "Frame17", pixels(10, 75, 240, 24), {}, selectionCombo},
        {"Frame18", Frame18, "Tranche de noms", "Frame16", pixels(5, 130, 260, 105)},
        {"selnomd", selnomd, "", "Frame18", pixels(10, 22, 115, 22), {.maxLength = nameLength}, change(&S::SelectionBox_Change)},
        {"selnomf", selnomf, "", "Frame18", pixels(135, 22, 115, 22), {.maxLength = nameLength}, change(&S::SelectionBox_Change)},
        {"Combo12", Combo12, "", "Frame18", pixels(10, 48, 240, 24), {}, selectionCombo},
        {"Combo13", Combo13, "", "Frame18", pixels(10, 75, 240, 24), {}, selectionCombo},
        {"Label31", label(), "Trié par", "Frame16", pixels(10, 248, 60, 20)},
        {"Option3(0)", Option3[0], "Code", "Frame16", pixels(75, 246, 70, 22), {}, click(&S::Option3_Click, 0)},
        {"Option3(1)", Option3[1], "Nom", "Frame16", pixels(150, 246, 70, 22), {}, click(&S::Option3_Click, 1)},
    });
}

void RecordScreen::appendContactRows(std::vector<Item>& rows, const ContactRows& c) {
    rows.insert(rows.end(), {
        {"Frame1", frame(), "", "Frame100", pixels(10, 15, 480, 110)},
        {"Label1", label(), "Code", "Frame1", pixels(10, 20, 85, 20)},
        {"Txtcod", Txtcod, "", "Frame1", pixels(100, 18, c.codeWidth, 22), {.maxLength = c.codeLength}, c.onCode},
        {"Label2", label(), c.nameLabel, "Frame1", pixels(10, 48, 85, 20)},
        {"Txtnom", Txtnom, "", "Frame1", pixels(100, 46, 370, 22), {.maxLength = c.nameLength}, c.onName},
        {"Label3", label(), "Responsable", "Frame1", pixels(10, 76, 85, 20)},
        {"Txtresp", Txtresp, "", "Frame1", pixels(100, 74, 370, 22), {.maxLength = 30}},
        {"Frame2", frame(), c.addressCaption, "Frame100", pixels(10, 130, 480, 170)},
        {"Txtad1", Txtad1, "", "Frame2", pixels(10, 24, 460, 22), {.maxLength = c.addressLength}},
        {"Txtad2", Txtad2, "", "Frame2", pixels(10, 52, 460, 22), {.maxLength = c.addressLength}},
        {"Txtad3", Txtad3, "", "Frame2", pixels(10, 80, 460, 22), {.maxLength = c.addressLength}},
        {"Txtcp", Txtcp, "", "Frame2", pixels(10, 108, 80, 22), {.maxLength = 5}},
        {"Txtvil", Txtvil, "", "Frame2", pixels(100, 108, 370, 22), {.maxLength = c.addressLength}},
    });
}

void RecordScreen::appendPhoneRows(std::vector<Item>& rows, const char* phoneFrame) {
    rows.insert(rows.end(), {
        {"Label4", label(), "N° Téléphone", phoneFrame, pixels(10, 20, 130, 20)},
        {"Txttel", Txttel, "", phoneFrame, pixels(150, 18, 160, 22), {.maxLength = 15}},
        {"Txttel2", Txttel2, "", phoneFrame, pixels(320, 18, 160, 22), {.maxLength = 15}},
        {"Label5", label(), "N° Télécopie", phoneFrame, pixels(10, 48, 130, 20)},
        {"Txtfax", Txtfax, "", phoneFrame, pixels(150, 46, 160, 22), {.maxLength = 15}},
        {"txtfax2", txtfax2, "", phoneFrame, pixels(320, 46, 160, 22), {.maxLength = 15}},
        {"Label6", label(), "@mail", phoneFrame, pixels(10, 76, 130, 20)},
        {"Txtmail", Txtmail, "", phoneFrame, pixels(150, 74, 330, 22), {.maxLength = 50}},
    });
}

RecordScreen::RecordScreen(QWidget* parent, const RecordScreenTable& table) : ui::Form(parent), table_(table) {}

RecordScreen::~RecordScreen() = default;

void RecordScreen::finishSharedControls(const QStringList& headings) {
    DBGrid1Caption->setAlignment(Qt::AlignCenter);
    DBGrid1->setWindowTitle(DBGrid1Caption->text());
    DBGrid1->setHeadings(headings);
    auto* sort = new QButtonGroup(this);
    for (ui::OptionButton* o : Option3) sort->addButton(o);
    Option3[0]->setChecked(true);
    Frame100->setVisible(false);
    ui::layout::keepWindowMargin(this);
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
        ui::MsgBox(kCodeMissing, ui::vbOKOnly);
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

void RecordScreen::showRefusal(const CardRefusal& refusal) {
    ui::MsgBox(refusal.message, ui::vbOKOnly);
    if (refusal.focus == QLatin1String("Txtcod")) Txtcod->setFocus();
    if (refusal.focus == QLatin1String("Txtnom")) Txtnom->setFocus();
}

std::optional<bool> RecordScreen::cardToSave(const QString& missingCode) {
    if (const std::optional<CardRefusal> refusal = recordCardRefusal(Txtcod->Text(), Txtnom->Text(), missingCode)) {
        showRefusal(*refusal);
        return std::nullopt;
    }
    const bool adding = *table_.adding == vbTrue;
    const bool modifying = !adding && *table_.modifying == vbTrue;
    if ((!adding && !modifying) || !Db1 || Frame100->isHidden()) return std::nullopt;
    return adding;
}

bool RecordScreen::saveCardOf(const QString& code, bool adding, const std::function<void(db::Recordset&)>& write,
                              const std::function<std::optional<QString>(db::Database&)>& nextCode, QString* saved) {
    // Kept: a refused save says why and leaves the card open with what was
    // typed.
    try {
        std::optional<CardRefusal> refused;
        {
            // The code is checked and taken in the same write as the card.
            db::Transaction tx(*Db1);
            QString written = code;
            if (adding && nextCode &&
                Db1->scalar(QStringLiteral("select count(*) from ") + QLatin1String(table_.table) + QStringLiteral(" where ") +
                                QLatin1String(table_.codeField) + QStringLiteral(" = ?"),
                            {code})
                        .toInt() > 0) {
                if (const std::optional<QString> next = nextCode(*Db1)) written = *next;
            }
            Txtcod->setText(written);
            try {
                refused = saveRefusal(saveCard(*Db1, recordByCode(written), adding, readRow_, write));
                if (!refused) tx.commit();
            } catch (...) {
                Txtcod->setText(code);
                throw;
            }
            if (refused) Txtcod->setText(code);
            else if (saved) *saved = written;
        }
        if (!refused) return true;
        ui::setMousePointer(ui::vbDefault);
        showRefusal(*refused);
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
