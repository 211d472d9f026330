// Manufacturing sheet: line mode, the line editor with its material and
// service look-ups, the line writes and the costs of the sheet.
#include "manufacturing/QM_fabfic.h"

#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/guarded.h"

using namespace manufacturing;

namespace {
// Runs the editing of a sheet's lines and works out the sheet's costs. showCosts fills DBGrid4 and
// shownLines_ from the same sheet, and the row picked in the grid is then the index of the line to
// change or delete. The editor is filled by LoadLineEditor or by a look-up, each cost is worked
// out when its box loses the focus, and Cmdvalide_l_Click builds the line to save from what the
// editor shows. gl_ajout and gl_modif tell it whether to add or to change, lineId_ which line.
// ShowSheetLines ends the edit and brings back the line buttons.
const QStringList kSheetLineFields{"fab_typ", "fab_mat", "fab_fou", "fab_pres", "fab_lib", "fab_qte", "fab_coutm",
                                   "fab_tps", "fab_coutp"};
const QStringList kSheetLineHeadings{"Type", "Matiere", "Fournis", "prestation", "Libellé", "Qté %", "Cout Matière",
                                     "temps", "Cout Prestation"};
// DBGrid1_HeadClick sorts by the name at the clicked column's index, so this order must stay that
// of the grid's columns. The same holds for kServiceColumns and DBGrid2.
const QStringList kMaterialColumns{"ref_art", "lib_art", "dpr_eur", "ori_art"};
const QStringList kServiceColumns{"pres_ref", "pres_lib", "pres_ch"};
const QStringList kServiceColumnHeadings{"Référence", "Désignation", "Cout horaire"};
} // namespace

// ---------------------------------------------------------------- costs

void QM_fabfic::showCosts() {
    // Zero first: if the reading below stops midway, the totals of the sheet shown before do not
    // stay beside this one.
    for (ui::Label* l : {lblcout, lblcoutmat, lblcoutpres}) l->setCaption(QStringLiteral("0"));
    if (!lines_) lines_ = new ui::QueryModel(this);
    // Rows of type '0' are left out, so the grid holds only lines. sheetOrder() must give the
    // order of readSheetLines below, since a grid row is used as an index into shownLines_.
    lines_->setQuery(Db4,
                     QStringLiteral("select * from strfabrication where fab_ref = ? and fab_col = ? and fab_typ <> '0'") +
                         sheetOrder(),
                     {txtref->Text(), txtcol->Text()}, kSheetLineFields);
    lines_->setHeadings(kSheetLineHeadings);
    DBGrid4->setModel(lines_);
    DBGrid4->setVisible(true);
    shownLines_ = readSheetLines(*Db4, txtref->Text(), txtcol->Text());
    totals = sheetCosts(shownLines_, perRun());
    lblcout->setCaption(costText(totals.total));
    lblcoutmat->setCaption(costText(totals.materials));
    lblcoutpres->setCaption(costText(totals.services));
}

// Costs the same sheet for the quantity in txtuni_moy instead of the one from perRun(). The lines
// are read again from Db4, so shownLines_ and totals are left alone; a text that is no number
// counts as 0.
void QM_fabfic::ComputeAverageCosts() {
    for (ui::Label* l : {lblcout_moy, lblcoutmat_moy, lblcoutpres_moy}) l->setCaption(QStringLiteral("0"));
    shell::guarded([this] {
        if (!Db4) return;
        averages = sheetCosts(readSheetLines(*Db4, txtref->Text(), txtcol->Text()),
                              typedNumber(txtuni_moy->Text()).value_or(0));
        lblcout_moy->setCaption(costText(averages.total));
        lblcoutmat_moy->setCaption(costText(averages.materials));
        lblcoutpres_moy->setCaption(costText(averages.services));
    });
}

void QM_fabfic::txtuni_moy_LostFocus() {
    if (!typedNumber(txtuni_moy->Text())) txtuni_moy->setText(QStringLiteral("0"));
    ComputeAverageCosts();
}

// ---------------------------------------------------------------- line mode

void QM_fabfic::cmdmaj_Click() { showOnly({Frmoptl}, {cmdmaj, cmdsup}); }

void QM_fabfic::Cmdquitte_l_Click() { showOnly({cmdsup, cmdmaj}, {Frame2, Frmoptl}); }

// Opens the editor for a new line, as a material at first. The option is set before
// ClearLineEditor, which reads it to choose between the material and the service frame.
void QM_fabfic::Cmdajout_l_Click() {
    gl_ajout = vbTrue;
    gl_modif = vbFalse;
    lineId_ = 0;
    showOnly({Frame2, frmmajl}, {Frmoptl});
    Option1[0]->setValue(true);
    ClearLineEditor();
}

void QM_fabfic::Cmdmodifier_l_Click() {
    const int row = DBGrid4->Row();
    // Row() is negative when no line is chosen; the upper bound keeps the index inside
    // shownLines_, which is filled apart from the grid's model.
    if (row < 0 || row >= int(shownLines_.size())) {
        ui::MsgBox(QStringLiteral("Choisissez d'abord une ligne de la fiche"));
        return;
    }
    gl_modif = vbTrue;
    gl_ajout = vbFalse;
    showOnly({Frame2, frmmajl}, {Frmoptl});
    ClearLineEditor();
    LoadLineEditor();
}

void QM_fabfic::Cmdsupprime_l_Click() {
    const int row = DBGrid4->Row();
    if (row < 0 || row >= int(shownLines_.size())) {
        ui::MsgBox(QStringLiteral("Choisissez d'abord une ligne de la fiche"));
        return;
    }
    showOnly({Frame2}, {Frmoptl});
    // Shows the user the line about to go and, above all, sets lineId_, which deleteLine uses. The
    // save and cancel frame is not shown, as nothing is edited here.
    LoadLineEditor();
    if (ui::MsgBox(QStringLiteral("Etes-vous certain de vouloir supprimer cette ligne ? "), ui::vbYesNo + ui::vbQuestion) ==
        ui::vbNo) {
        showOnly({Frmoptl}, {Frame2});
        return;
    }
    shell::guarded([this] { deleteLine(*Db4, lineId_); });
    ShowManufacturingSheet();
}

void QM_fabfic::Cmdannul_l_Click() {
    showOnly({Frmoptl}, {Frame2, frmmajl});
    ShowManufacturingSheet();
}

void QM_fabfic::Option1_Click(int index) {
    frmmat->setVisible(index == 0);
    frmpres->setVisible(index == 1);
}

void QM_fabfic::ClearLineEditor() {
    Option1_Click(Option1[1]->value() ? 1 : 0);
    txtmat->setText(QString());
    lbllib->setCaption(QString());
    txtqte->setText(QStringLiteral("0"));
    lblpu->setCaption(QStringLiteral("0"));
    lblcoutm->setCaption(QStringLiteral("0"));
    txtpres->setText(QString());
    msktps->setText(QStringLiteral("00:00:00"));
    lblch->setCaption(QStringLiteral("0"));
    lblcoutp->setCaption(QStringLiteral("0"));
}

// Fills both halves of the editor from the chosen line, the unused half with blanks and zeros, so
// nothing of a line loaded earlier stays there. Cmdsupprime_l_Click relies on this, since it does
// not clear the editor first.
void QM_fabfic::LoadLineEditor() {
    const int row = DBGrid4->Row();
    if (row < 0 || row >= int(shownLines_.size())) return;
    // The line chosen, by its own number: two lines of one material are two lines.
    const SheetLine chosen = shownLines_[size_t(row)];
    lineId_ = chosen.id;
    if (chosen.type == QLatin1String("M")) {
        Option1[0]->setValue(true);
        Option1_Click(0);
        txtmat->setText(chosen.material);
        lbllib->setCaption(chosen.label);
        txtqte->setText(vb::Format(chosen.quantity, QStringLiteral("General Number")));
        lblpu->setCaption(costText(chosen.unitPrice));
        lblcoutm->setCaption(costText(chosen.materialCost));
        txtpres->setText(QString());
        msktps->setText(QStringLiteral("00:00:00"));
        lblch->setCaption(QStringLiteral("0"));
        lblcoutp->setCaption(QStringLiteral("0"));
        // txtqte_LostFocus multiplies from totpu, not from the label. With the line's own price
        // put here, a new quantity is costed at the price saved in the line, until another article
        // is taken.
        totpu = chosen.unitPrice;
        txtqte->setFocus();
    } else {
        Option1[1]->setValue(true);
        Option1_Click(1);
        txtpres->setText(chosen.service);
        lbllib->setCaption(chosen.label);
        msktps->setText(chosen.time.isEmpty() ? QStringLiteral("00:00:00") : chosen.time);
        lblch->setCaption(costText(chosen.hourlyCost));
        lblcoutp->setCaption(costText(chosen.serviceCost));
        totch = chosen.hourlyCost;
        txtmat->setText(QString());
        txtqte->setText(QStringLiteral("0"));
        lblpu->setCaption(QStringLiteral("0"));
        lblcoutm->setCaption(QStringLiteral("0"));
        msktps->setFocus();
    }
}

// ---------------------------------------------------------------- materials

void QM_fabfic::cmdmat_Click() {
    if (!Db3) return;
    // Kept without its order, so that a click on a heading can sort the same selection by another
    // column.
    req_sql1 = {QStringLiteral("select * from strarticle"), {}};
    showArticles(DBGrid1, masters::withOrder(req_sql1, articleOrder()));
    showOnly({DBGrid1}, {Frame1, Frame2, DBGrid2, DBGrid3, DBGrid4});
}

// Looks the typed text up as the start of a reference. A single match is taken at once, otherwise
// the list opens: with A1 and A10 both in the table, typing A1 finds two rows and the user has to
// choose, although A1 is a full reference.
void QM_fabfic::txtmat_LostFocus() {
    txtmat->setText(txtmat->Text().toUpper());
    shell::guarded([this] {
        if (!Db3) return;
        const QString prefix = txtmat->Text().trimmed();
        req_sql1 = {QStringLiteral("select * from strarticle where substr(ref_art, 1, ?) = ?"), {int(prefix.size()), prefix}};
        showArticles(DBGrid1, masters::withOrder(req_sql1, articleOrder()));
        // The count is completed before it is tested, since a partial one could pass for a single
        // match.
        articles_->completeCount();
        if (articles_->queryRowCount() == 1) {
            takeArticle(0);
            return;
        }
        showOnly({DBGrid1}, {Frame1, Frame2, DBGrid2, DBGrid3, DBGrid4});
    });
}

// Takes a row of articles_ as last filled, so the row number must come from that same result. The
// price goes into totpu for the later quantity, and the focus moves only once Frame2, hidden
// during the look-up, is back.
void QM_fabfic::takeArticle(int row) {
    txtmat->setText(articles_->text(row, QStringLiteral("ref_art")));
    lbllib->setCaption(articles_->text(row, QStringLiteral("lib_art")));
    totpu = vb::Money::fromVariant(articles_->value(row, QStringLiteral("dpr_eur")));
    lblpu->setCaption(costText(totpu));
    showOnly({Frame1, DBGrid4, Frame2}, {DBGrid1});
    txtqte->setFocus();
}

void QM_fabfic::DBGrid1_DblClick() {
    const int row = DBGrid1->Row();
    // articles_ is null until a first look-up has run, and Row() is negative when nothing is
    // selected.
    if (!articles_ || row < 0 || row >= DBGrid1->rowCount()) return;
    takeArticle(row);
}

void QM_fabfic::DBGrid1_HeadClick(int col) {
    if (col < 0 || col >= kMaterialColumns.size()) return;
    // A column name cannot be bound as a parameter, so it is joined to the SQL text; it comes from
    // the fixed list, within the bounds checked above.
    shell::guarded([this, col] { showArticles(DBGrid1, masters::withOrder(req_sql1, " Order By " + kMaterialColumns[col])); });
}

void QM_fabfic::txtqte_LostFocus() {
    const auto q = typedNumber(txtqte->Text());
    // A text that is no number goes back to 0 and keeps the user in the box; the cost label is not
    // touched.
    if (!q) {
        txtqte->setText(QStringLiteral("0"));
        txtqte->setFocus();
        return;
    }
    lblcoutm->setCaption(costText(materialCost(*q, totpu)));
}

// ---------------------------------------------------------------- services

void QM_fabfic::showServices(const masters::SqlQuery& q) {
    if (!services_) services_ = new ui::QueryModel(this);
    services_->setQuery(Db2, q.sql, q.params, kServiceColumns);
    services_->setHeadings(kServiceColumnHeadings);
    DBGrid2->setModel(services_);
}

void QM_fabfic::cmdpres_Click() {
    if (!Db2) return;
    req_sql2 = {QStringLiteral("select * from strprestation"), {}};
    // Sorted by the number in the reference, so 9 comes before 10; the search in txtpres_LostFocus
    // sorts as text, where 10 comes before 9.
    showServices(masters::withOrder(req_sql2, QStringLiteral(" order by val(pres_ref)")));
    showOnly({DBGrid2}, {Frame1, Frame2, DBGrid1, DBGrid3, DBGrid4});
}

// Works as txtmat_LostFocus does, on the services: one reference starting with the typed text is
// taken directly, none or several open the list.
void QM_fabfic::txtpres_LostFocus() {
    txtpres->setText(txtpres->Text().toUpper());
    shell::guarded([this] {
        if (!Db2) return;
        const QString prefix = txtpres->Text().trimmed();
        req_sql2 = {QStringLiteral("select * from strprestation where substr(pres_ref, 1, ?) = ?"),
                    {int(prefix.size()), prefix}};
        showServices(masters::withOrder(req_sql2, QStringLiteral(" order by pres_ref")));
        services_->completeCount();
        if (services_->queryRowCount() == 1) {
            takeService(0);
            return;
        }
        showOnly({DBGrid2}, {Frame1, Frame2, DBGrid1, DBGrid3, DBGrid4});
    });
}

void QM_fabfic::takeService(int row) {
    txtpres->setText(services_->text(row, QStringLiteral("pres_ref")));
    lbllib->setCaption(services_->text(row, QStringLiteral("pres_lib")));
    totch = vb::Money::fromVariant(services_->value(row, QStringLiteral("pres_ch")));
    // msktps_LostFocus reads the hourly cost back from this caption, so it must be set before the
    // time is entered.
    lblch->setCaption(costText(totch));
    showOnly({Frame1, DBGrid4, Frame2}, {DBGrid2});
    msktps->setFocus();
}

void QM_fabfic::DBGrid2_DblClick() {
    const int row = DBGrid2->Row();
    if (!services_ || row < 0 || row >= DBGrid2->rowCount()) return;
    takeService(row);
}

void QM_fabfic::DBGrid2_HeadClick(int col) {
    if (col < 0 || col >= kServiceColumns.size()) return;
    shell::guarded([this, col] { showServices(masters::withOrder(req_sql2, " Order By " + kServiceColumns[col])); });
}

void QM_fabfic::msktps_LostFocus() {
    if (msktps->Text() == QLatin1String("00:00:00")) return;
    const QString t = filledTime(msktps->Text());
    // The completed time goes back into the box before the cost is worked out, so the cost and the
    // time saved later rest on the same text.
    msktps->setText(t);
    lblcoutp->setCaption(costText(serviceCost(durationOf(t), costOf(lblch->Caption()))));
}

// ---------------------------------------------------------------- writing a line

void QM_fabfic::Cmdvalide_l_Click() {
    if (gl_ajout == vbFalse && gl_modif == vbFalse) return;
    shell::guarded([this] {
        const bool material = Option1[0]->value();
        SheetLine l;
        l.type = material ? QStringLiteral("M") : QStringLiteral("P");
        l.label = lbllib->Caption().left(50);
        // Stays for a service, and for a material whose article is not found or has no ori_art.
        l.supplier = QStringLiteral("000000");
        if (material) {
            l.material = txtmat->Text();
            l.quantity = typedNumber(txtqte->Text()).value_or(0);
            l.unitPrice = costOf(lblpu->Caption());
            l.materialCost = costOf(lblcoutm->Caption());
            // Several articles can share a reference, so the lowest rowid decides and the same one
            // is picked each time.
            const QVariant supplier = Db3->scalar(QStringLiteral("select ori_art from strarticle where ref_art = ?"
                                                                 " order by rowid limit 1"),
                                                  {l.material});
            if (!supplier.isNull()) l.supplier = supplier.toString();
        } else {
            l.service = txtpres->Text();
            l.time = msktps->Text();
            l.hourlyCost = costOf(lblch->Caption());
            l.serviceCost = costOf(lblcoutp->Caption());
        }
        const qint64 id = gl_modif != vbFalse ? lineId_ : 0;
        // An addition passes 0 to saveLine, so a change with no line loaded is stopped here before
        // the call. That case and a refused change both give the message, then close the editor
        // and show the sheet again.
        if (gl_modif != vbFalse &&
            (id == 0 || !saveLine(*Db4, txtref->Text(), txtcol->Text(), lbldesig->Caption(), l, id))) {
            ui::MsgBox(QStringLiteral("Cette matière/prestation n'est pas enregistrée"));
            Cmdannul_l_Click();
            return;
        }
        if (gl_modif == vbFalse) saveLine(*Db4, txtref->Text(), txtcol->Text(), lbldesig->Caption(), l, 0);
        ShowSheetLines();
    });
}

// Ends the edit: with both flags down, another click on the save button returns at once. Frame1
// comes back before showCosts fills the grid, and the line buttons come last, with the sheet's own
// update and delete buttons hidden as in line mode.
void QM_fabfic::ShowSheetLines() {
    gl_modif = vbFalse;
    gl_ajout = vbFalse;
    showOnly({Frame1}, {DBGrid1, DBGrid2, DBGrid3, Frame2});
    shell::guarded([this] { showCosts(); });
    showOnly({Frmoptl}, {cmdmaj, cmdsup, frmmajl});
}
