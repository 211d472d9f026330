// Entry frame of the parameter screen: blank entry, the row under the grid's
// cursor into the boxes, the boxes into the row, and the checks on leaving a box.
#include "masters/params/XA_parges.h"

#include "platform/vb/vb.h"
#include "shell/globals.h"

using namespace masters::params;

// The boxes start at "0" rather than blank because WriteRecord copies the price and retrocession
// boxes to the row as plain text. The three payment-term boxes are reset only for table 08.
void XA_parges::ClearEntryFields() {
    Txtcod->setText(QString());
    Txtlib->setText(QString());
    if (txt_sel == QLatin1String("08")) {
        txta->setText("0");
        txtb->setText("0");
        txtc->setText("0");
    }
    for (ui::TextBox* b : {txttar_pvt, txtcol, txtlitre, txtcol_c, txtlitre_c}) b->setText("0");
}

// Takes the row from the grid's cursor, not from the recordset's own position. Grids that add rows
// show one blank line past the data: with 3 records, rows 0 to 2 pass and row 3 raises.
int XA_parges::currentRow() const {
    ui::DataGrid* g = visibleGrid();
    const int r = g ? g->Row() : -1;
    if (!Rs1 || r < 0 || r >= Rs1->recordCount()) db::raise(db::errNoCurrentRecord, db::errorText(db::errNoCurrentRecord));
    return r;
}

// Besides filling the boxes, this keeps the row's key and image for the validation that follows.
// Both are set before the first box is filled, so a Null field that throws midway leaves them set
// and the boxes partly filled.
void XA_parges::ShowSelectedRecord() {
    if (!table_ || table_->gridOnly) return;
    const ParamTable& t = *table_;
    // The grid's cursor and the recordset move separately; without this step the image and the
    // boxes could come from another row.
    Rs1->setAbsolutePosition(currentRow());
    // What Validate checks the row against before writing over it.
    modifiedImage_ = db::RowImage::of(*Rs1);
    // A cell copied into a box must hold a value: a field left without one (rows
    // written by other programs) stops the load, and Modify reports it.
    auto text = [&](const QString& field) {
        const QVariant v = Rs1->value(field);
        if (v.isNull() || !v.isValid()) throw db::RuntimeError(94, QStringLiteral("Utilisation incorrecte de Null"));
        return vb::Str(v);
    };

    if (t.number == QLatin1String("10")) {
        // The key keeps the raw field values in the order customer, article, third code, not the
        // text of the boxes.
        modifiedKey_ = {Rs1->value("tar_clt"), Rs1->value("tar_ref"), Rs1->value("tar_col")};
        txttar_clt->setText(text("tar_clt"));
        txttar_ref->setText(text("tar_ref"));
        txttar_col->setText(text("tar_col"));
        txttar_pvt->setText(text("tar_pvt"));
        ShowSpecialPriceCustomer();
        // aig is read after the customer step, so a 9 at this point leaves the article step out.
        if (aig != 9) ShowSpecialPriceArticle();
        return;
    }

    modifiedKey_ = {Rs1->value(t.codeField())};
    // The whole key shows, even when it is longer than what can be typed.
    Txtcod->setMaxLength(32767);
    Txtcod->setText(text(t.codeField()));
    Txtlib->setText(text(t.labelField()));
    if (t.number == QLatin1String("08")) {
        txta->setText(text("a"));
        txtb->setText(text("b"));
        txtc->setText(text("c"));
    }
    if (t.table == QLatin1String("strparassf")) {
        txttyp->setText(text("retro_typ"));
        const int option = retroOption(txttyp->Text());
        // Zeroing first means only the boxes of the row's option carry values. With option 2 and 5
        // litres, txtlitre shows 5 and the others 0; retro_col is not read, so a Null there does
        // not stop the load.
        for (ui::TextBox* b : {txtcol, txtlitre, txtcol_c, txtlitre_c}) b->setText("0");
        if (option >= 0) Option1[size_t(option)]->setValue(true);
        switch (option) {
        case 1: txtcol->setText(text("retro_col")); break;
        case 2: txtlitre->setText(text("retro_litre")); break;
        case 3:
            txtcol_c->setText(text("retro_col"));
            txtlitre_c->setText(text("retro_litre"));
            break;
        default: break;
        }
    }
}

// Only fills fields: the caller must have put Rs1 in add or edit mode beforehand and must call
// update afterwards. The edit mode decides whether the key fields are written.
void XA_parges::WriteRecord() {
    if (!table_) return;
    const ParamTable& t = *table_;
    db::Recordset& rs = *Rs1;
    const bool adding = rs.editMode() == db::EditMode::Add;

    if (t.number == QLatin1String("10")) {
        if (adding) {
            rs["tar_clt"] = txttar_clt->Text();
            rs["tar_ref"] = txttar_ref->Text();
            rs["tar_col"] = txttar_col->Text();
        }
        // Name and label are stored in the price row as copies and looked up again on modification
        // too, so changing a price also renews them.
        rs["tar_nom"] = customerNameFor(txttar_clt->Text());
        rs["tar_lib"] = articleLabelFor(txttar_ref->Text(), txttar_col->Text());
        rs["tar_pvt"] = txttar_pvt->Text();
        return;
    }

    // The key of an existing row does not change.
    if (adding) rs[t.codeField()] = Txtcod->Text();
    rs[t.labelField()] = Txtlib->Text();

    if (t.number == QLatin1String("08")) {
        // Val reads the leading number and gives 0 for an empty box, so these fields receive
        // numbers, not text.
        rs["a"] = vb::Val(txta->Text());
        rs["b"] = vb::Val(txtb->Text());
        rs["c"] = vb::Val(txtc->Text());
    } else if (t.table == QLatin1String("strparassf")) {
        // Stays -1 when no button is chosen; the row's retrocession fields are then left
        // untouched.
        int option = -1;
        for (int i = 0; i < 4; ++i)
            if (Option1[size_t(i)]->value()) {
                option = i;
                break;
            }
        if (option >= 0) rs["retro_typ"] = retroLetter(option);
        switch (option) {
        case 0:
            for (ui::TextBox* b : {txtcol, txtlitre, txtcol_c, txtlitre_c}) b->setText("0");
            rs["retro_col"] = txtcol->Text();
            rs["retro_litre"] = txtlitre->Text();
            break;
        case 1:
            // Clearing comes before reading, so a leftover from another option is not stored:
            // txtcol 6 with an old txtlitre 2 writes 6 and 0.
            for (ui::TextBox* b : {txtlitre, txtcol_c, txtlitre_c}) b->setText("0");
            rs["retro_col"] = txtcol->Text();
            rs["retro_litre"] = txtlitre->Text();
            break;
        case 2:
            for (ui::TextBox* b : {txtcol, txtcol_c, txtlitre_c}) b->setText("0");
            rs["retro_col"] = txtcol->Text();
            rs["retro_litre"] = txtlitre->Text();
            break;
        case 3:
            // This option has its own pair of boxes, but they feed the same two fields as the
            // single-quantity options.
            for (ui::TextBox* b : {txtlitre, txtcol}) b->setText("0");
            rs["retro_col"] = txtcol_c->Text();
            rs["retro_litre"] = txtlitre_c->Text();
            break;
        default: break;
        }
        // Must stay after the switch, which reads these boxes.
        for (ui::TextBox* b : {txtcol, txtlitre, txtcol_c, txtlitre_c}) b->setText("0");
    } else if (t.table == QLatin1String("strmonnaie")) {
        // No box feeds this field; it is set to 1 on additions and modifications alike.
        rs["mon_euro"] = 1;
    }
}

// WriteRecord stores the code as the box holds it, so upper case is settled here.
void XA_parges::Txtcod_LostFocus() { Txtcod->setText(vb::UCase(Txtcod->Text())); }

// The check returns true for accepted text, and cancel is its opposite: true keeps the focus in
// the box. The next two handlers work the same way.
void XA_parges::txta_Validate(bool& cancel) { cancel = !acceptEndOfMonth(txta->Text()); }

void XA_parges::txtb_Validate(bool& cancel) { cancel = !acceptDelay(txtb->Text()); }

void XA_parges::txtc_Validate(bool& cancel) { cancel = !acceptDay(txtc->Text()); }

// Text that is not a number, such as "abc" or an empty box, becomes "0" here, since WriteRecord
// passes the price on unchecked.
void XA_parges::txttar_pvt_LostFocus() {
    if (!vb::IsNumeric(txttar_pvt->Text())) txttar_pvt->setText("0");
}
