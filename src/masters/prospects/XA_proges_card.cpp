// Prospect screen: the card (show, write, clear, lock), browsing, searches
// and the panels.
#include "masters/prospects/XA_proges.h"

#include "data/textforms.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"

using namespace masters::prospects;

// Both flags are reset before the database is opened, so a failed load does not leave the form in
// add or change mode; cmdrecnom_Click() refuses to run when either is set.
void XA_proges::Form_Load() {
    gl_ajout_clt = vbFalse;
    gl_modif_clt = vbFalse;
    try {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        setDatabase(Db1);
        answers->loadCaptions();
        showBrowse();
        frmstat->setVisible(true);
        frmpro->setVisible(false);
        // The form opens on the highest code. This comes last because ShowProspect() needs Db1,
        // and an empty file is handled by move().
        cmdLast_Click();
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
    // Outside the try block, so the pointer returns to normal after a failure too.
    ui::setMousePointer(ui::vbDefault);
}

// ------------------------------------------------------------------ card

bool XA_proges::ShowProspect(const QString& code) {
    if (!Db1) return false;
    auto rs = db::Recordset::open(Db1, QStringLiteral("Select * from strprospect where clt_cod = ?"), {code});
    // Leaves before anything is cleared: with an unknown code the card on screen, anc_clt and
    // cardImage_ stay as they were.
    if (rs->recordCount() == 0) return false;
    ClearCard();
    const ProspectCard card = prospectCardOf(*rs);
    // Taken from the row and not from the argument; codeAt() starts from it to find the next and
    // previous prospects.
    anc_clt = card.value(QStringLiteral("clt_cod"));
    Txtcod->setText(anc_clt);
    for (auto& [field, box] : boxes_) box->setText(card.value(field));
    txtmemo->setPlainText(card.value(QStringLiteral("clt_memo")));
    txtexp->setText(card.value(QStringLiteral("clt_exp")));
    // a value other than "O" or "N" leaves the choice as it was
    if (txtexp->Text() == QLatin1String("O")) Option1[1]->setChecked(true);
    else if (txtexp->Text() == QLatin1String("N")) Option1[0]->setChecked(true);
    // The labels are looked up from the texts of the boxes, so the boxes must be filled first.
    lblcdf->setCaption(codeLabel(*Db1, familyTable(), Txtcdf->Text()));
    Lblcdsf->setCaption(codeLabel(*Db1, subFamilyTable(), Txtcdsf->Text()));
    Lblrep->setCaption(codeLabel(*Db1, representativeTable(), Txtrep->Text()));
    for (int i = 0; i < 10; ++i) lblclt[size_t(i)]->setCaption(answerLabel(*Db1, i, Txtclt[size_t(i)]->Text()));
    trsMark_ = card.value(QStringLiteral("clt_trs"));
    Label7->setCaption(trsMark_ == kTransferredMark ? QStringLiteral("PROSPECT TRANSFERE") : QString());
    // Keeps the row as it was read, to match the card now shown; move() clears it when there is no
    // prospect.
    cardImage_ = db::RowImage::of(*rs);
    LockCard();
    return true;
}

// Gathers the card into field values without saving or checking them. The code is put on six
// digits, so "42" is returned as "000042", and the export flag comes from the buttons, not from
// txtexp.
ProspectCard XA_proges::WriteProspect() const {
    ProspectCard card;
    card[QStringLiteral("clt_cod")] = data::code6(Txtcod->Text());
    for (auto& [field, box] : boxes_) card[field] = box->Text();
    card[QStringLiteral("clt_exp")] = Option1[1]->isChecked() ? QStringLiteral("O") : QStringLiteral("N");
    card[QStringLiteral("clt_memo")] = txtmemo->toPlainText();
    return card;
}

// Leaves Txtcod, Label7 and anc_clt alone: each caller sets the ones it needs.
void XA_proges::ClearCard() {
    for (auto& [field, box] : boxes_) box->setText(QString());
    txtexp->setText(QStringLiteral("N"));
    txtmemo->setPlainText(QString());
    for (ui::Label* l : {lblcdf, Lblcdsf, Lblrep}) l->setCaption(QString());
    for (ui::Label* l : lblclt) l->setCaption(QString());
}

void XA_proges::LockCard() {
    for (QWidget* w : lockable_) w->setEnabled(false);
}

void XA_proges::UnlockCard() {
    for (QWidget* w : lockable_) w->setEnabled(true);
}

// Shows one address and hides the other two; f must be one of the three frames, or none would be
// visible.
void XA_proges::showAddress(ui::Frame* f) {
    for (ui::Frame* a : {Frame2, Frame3, Frame4}) a->setVisible(a == f);
}

// The address frames lie inside frmpro, so that panel is brought up first; the same holds for the
// next two handlers.
void XA_proges::Cmdcli_Click() {
    Cmdpro_Click();
    showAddress(Frame2);
}
void XA_proges::Cmdfac_Click() {
    Cmdpro_Click();
    showAddress(Frame3);
}
void XA_proges::Cmdliv_Click() {
    Cmdpro_Click();
    showAddress(Frame4);
}

void XA_proges::cmdstat_Click() {
    frmpro->setVisible(false);
    frmstat->setVisible(true);
    try {
        answers->loadCaptions();
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
}

void XA_proges::Cmdpro_Click() {
    frmstat->setVisible(false);
    frmpro->setVisible(true);
}

void XA_proges::Option1_Click(int index) { txtexp->setText(index == 1 ? QStringLiteral("O") : QStringLiteral("N")); }

// ------------------------------------------------------------------ states

void XA_proges::showBrowse() {
    // "cardPanels" has no member and is found by name. The choice between frmstat and frmpro
    // inside it is not changed, so the user returns to the same panel.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, findChild<QWidget*>(QStringLiteral("cardPanels")), Frame8, Frmopt})
        if (w) w->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{frmmaj, Frame99, DBGrid1}) w->setVisible(false);
}

// Starts from showBrowse() to leave any list or code search, then swaps the browsing buttons for
// the two that end an entry.
void XA_proges::showEntry() {
    showBrowse();
    Frmopt->setVisible(false);
    frmmaj->setVisible(true);
    showAddress(Frame2);
}

void XA_proges::showList(const masters::SqlQuery& q) {
    if (!listModel_) listModel_ = new ui::QueryModel(this);
    // The query runs before anything is hidden, so a failure leaves the card in view. Frame99 is
    // not touched, which keeps the code box open while the list is sorted.
    listModel_->setQuery(Db1, q.sql, q.params, prospectListFields());
    listModel_->setHeadings(prospectListCaptions());
    DBGrid1->setModel(listModel_);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, findChild<QWidget*>(QStringLiteral("cardPanels")), Frame8,
                                                      Frmopt, frmmaj})
        if (w) w->setVisible(false);
    DBGrid1->setVisible(true);
}

void XA_proges::browseEnabled(bool on) {
    // cmdajout and cmdquitte are left out on purpose of this list's use: with an empty file,
    // adding and leaving must still work.
    for (ui::CommandButton* b : {cmdFirst, CmdPrecede, cmdsuivant, cmdLast, cmdmodifier, cmdsupprime, cmdtrs}) b->setEnabled(on);
}

// ------------------------------------------------------------------ browsing

QString XA_proges::codeAt(Step step) const {
    QString sql;
    QVariantList params;
    switch (step) {
    case Step::First: sql = QStringLiteral("select min(clt_cod) from strprospect"); break;
    case Step::Last: sql = QStringLiteral("select max(clt_cod) from strprospect"); break;
    // With 000010, 000020 and 000030 stored and anc_clt at 000020, Next gives 000030 and Previous
    // 000010. Codes are compared as text, which follows number order because they have six digits.
    case Step::Next: sql = QStringLiteral("select min(clt_cod) from strprospect where clt_cod > ?"); params << anc_clt; break;
    case Step::Previous: sql = QStringLiteral("select max(clt_cod) from strprospect where clt_cod < ?"); params << anc_clt; break;
    }
    const QVariant v = Db1->scalar(sql, params);
    // min and max over no rows give null, returned as an empty string: no prospect on that side.
    // Db1 must be open, which move() checks.
    return v.isNull() ? QString() : v.toString();
}

void XA_proges::move(Step step) {
    if (!Db1) return;
    try {
        QString code = codeAt(step);
        // past either end the card stays at that end
        if (code.isEmpty() && (step == Step::Next || step == Step::Previous)) code = codeAt(step == Step::Next ? Step::Last : Step::First);
        if (code.isEmpty() || !ShowProspect(code)) {
            // an empty file: an empty card, nothing to browse
            ClearCard();
            // ClearCard() leaves these, so they are emptied here; otherwise the last prospect's
            // code would remain on an empty card.
            Txtcod->setText(QString());
            Label7->setCaption(QString());
            anc_clt.clear();
            cardImage_.clear();
            LockCard();
            browseEnabled(false);
            return;
        }
        browseEnabled(true);
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
}

void XA_proges::cmdFirst_Click() { move(Step::First); }
void XA_proges::CmdPrecede_Click() { move(Step::Previous); }
void XA_proges::cmdsuivant_Click() { move(Step::Next); }
void XA_proges::cmdLast_Click() { move(Step::Last); }

// ------------------------------------------------------------------ searches

void XA_proges::cmdreccod_Click() {
    if (!Db1) return;
    try {
        showList(prospectListQuery(0));
        // Comes after showList(), and the focus after that, since a hidden box cannot take it.
        Frame99->setVisible(true);
        txt99->setFocus();
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
}

void XA_proges::txt99_LostFocus() {
    // The focus is also lost when showBrowse() hides Frame99; the first test stops that second
    // call. A blank box leaves the list open.
    if (Frame99->isHidden() || txt99->Text().trimmed().isEmpty() || !Db1) return;
    txt99->setText(data::code6(txt99->Text()));
    const QString code = txt99->Text();
    showBrowse();
    if (!ShowProspect(code)) {
        ui::MsgBox(QStringLiteral("Code inconnu"), ui::vbOKOnly);
        cmdLast_Click();
    }
}

void XA_proges::cmdrecnom_Click() {
    if (!Db1 || gl_ajout_clt == vbTrue || gl_modif_clt == vbTrue) return;
    ClearCard();
    UnlockCard();
    Label7->setCaption(QString());
    Txtcod->setText(QStringLiteral("000000"));
    // Must follow UnlockCard(), which enables Txtcod; only the name is to be typed. anc_clt is
    // unchanged, so browsing resumes from the last prospect shown.
    Txtcod->setEnabled(false);
    nameEntry_ = true;
    Txtnom->setFocus();
}

void XA_proges::Txtnom_LostFocus() {
    if (!nameEntry_ || !Db1) return;
    // Cleared before showList(), which hides the name box and may cause another loss of focus; the
    // search then runs once.
    nameEntry_ = false;
    try {
        showList(prospectNameQuery(Txtnom->Text()));
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
}

void XA_proges::DBGrid1_DblClick() {
    const int row = DBGrid1->Row();
    // Read before showBrowse() hides the grid. A row out of range gives an empty code, which leads
    // to the last card.
    const QString code = row >= 0 && row < DBGrid1->rowCount() ? DBGrid1->cell(row, 0) : QString();
    showBrowse();
    if (code.isEmpty()) {
        cmdLast_Click();
        return;
    }
    if (!ShowProspect(code)) {
        ui::MsgBox(QStringLiteral("Code inconnu"), ui::vbOKOnly);
        cmdLast_Click();
    } else {
        browseEnabled(true);
    }
}

void XA_proges::DBGrid1_HeadClick(int col) {
    if (!Db1) return;
    try {
        showList(prospectListQuery(col));
    } catch (const std::exception& e) {
        ui::reportError(e);
    }
}

void XA_proges::cmdvisu_Click() {
    gl_opt_edt = QStringLiteral("XXX");
    // Does nothing when no such form is registered.
    if (ui::forms::hasFactory(QStringLiteral("XA_proedt"))) ui::forms::show(QStringLiteral("XA_proedt"));
}

void XA_proges::cmdquitte_Click() { ui::forms::unload(this); }
