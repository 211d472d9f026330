// Provisional inventory screen: entering a line (article look-up, count in
// cases or units, deposit packages, amounts), saving, cancelling, deleting.
#include "stock/GV_inventaire.h"
#include "shell/guarded.h"

#include "platform/db/cursor.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"
#include "stock/movements.h"
#include "stock/stock_grids.h"

using namespace stock;
using vb::Money;

namespace {
// Two overloads, so that Money values are formatted as Money and do not pass through a double on
// the way to a box.
QString fmt(double v, const char* mask) { return vb::Format(v, QString::fromLatin1(mask)); }
QString fmt(const Money& m, const char* mask) { return vb::Format(m, QString::fromLatin1(mask)); }
// Has no sort, like each query stored in req_sql1: callers append their own order or limit to it.
SqlText allArticles() { return {QStringLiteral("select * from strarticle"), {}}; }
// Kept apart from the queries so that a heading click can replace it. The leading blank is needed
// because the text is joined directly to the statement.
const QString kByRef = QStringLiteral(" order by ref_art, col_art");
} // namespace

// Both flags are globals. cmdajout_l_Click sets gl_ajout and Cmdsupprime_l_Click clears both, but
// saving and cancelling leave them alone, so the handlers also test that Frame1 is visible.
bool GV_inventaire::entering() const { return gl_ajout == vbTrue || gl_modif == vbTrue; }

bool GV_inventaire::hasUnsavedChanges() const {
    // isVisibleTo(this) tells whether the entry frame is open within the form, even while the form
    // itself is not on screen. An entry without a reference does not count as unsaved.
    return Frame1->isVisibleTo(this) && !Txtart->Text().trimmed().isEmpty();
}

bool GV_inventaire::saveChanges() {
    cmdvalide_l_Click();
    // cmdvalide_l_Click returns nothing, so success is read from the frame: it is hidden only
    // after the line has been written, and each refusal leaves it open.
    return !Frame1->isVisibleTo(this);
}

ui::CommandButton* GV_inventaire::escapeButton() const { return Frame1->isVisibleTo(this) ? cmdannul_l : nullptr; }

// ---------------------------------------------------------------- starting a line

void GV_inventaire::cmdajout_l_Click() {
    if (!Db2) return;
    selectLinesOfDate(QStringLiteral(" ORDER BY fac_lg"));
    // Only a proposal: saveInventoryLine returns the number really given, and the box is updated
    // then. An empty answer means no number can be given, and the entry is not opened.
    const QString number = proposedLineNumber(gl_chemin, date());
    if (number.isEmpty()) {
        ui::MsgBox(noLineNumberText(date()));
        return;
    }
    Txtlg->setText(number);
    Txtlg->setVisible(true);
    gl_ajout = vbTrue;
    gl_modif = vbFalse;
    Frame1->setVisible(true);
    // Stays hidden until Txtcok_LostFocus finds an article with a deposit. The visibility of this
    // frame is what tells the amounts to count packages.
    Frame2->setVisible(false);
    Txtart->setText(QString());
    Txtlib->setText(QString());
    Txtori->setText(QString());
    Txtcok->setText(QStringLiteral("000"));
    // These boxes start at "0" because the look-up leaves a box alone when the article has no
    // value for it.
    for (ui::TextBox* b : {Txtpa, Txtht, txttot, txtnc, txtcu, txtqc, txtvo, txtva, txtap, Txtemb, txtpemb})
        b->setText(QStringLiteral("0"));
    // Emptying the reference and label boxes above can itself start searches. Setting the
    // selection afterwards makes the list start from all articles in reference order, whatever
    // those searches left.
    req_sql1 = allArticles();
    showArticles(req_sql1, kByRef);
    DBGrid1->setVisible(true);
    Txtart->setFocus();
}

// ---------------------------------------------------------------- searches

void GV_inventaire::Txtart_Change() {
    // One-shot switch set by pick(): the change caused by filling the box is swallowed once, and
    // the next one searches again.
    if (aig_clt == 1) {
        aig_clt = 0;
        return;
    }
    shell::guarded([this] {
        if (!Db1) return;
        const QString t = Txtart->Text().trimmed();
        // Compares the first characters of the reference, as many as were typed, without regard to
        // case: "vin" matches "VIN01". Unlike with LIKE, a typed % or _ has no special meaning. An
        // empty box selects all articles.
        req_sql1 = t.isEmpty() ? allArticles()
                               : SqlText{QStringLiteral("select * from strarticle where substr(ref_art, 1, ?) = ?"
                                                        " collate nocase"),
                                         {int(t.size()), t}};
        showArticles(req_sql1, kByRef);
        // Exactly one article: picked at once.
        db::Cursor two(Db1, req_sql1.sql + QStringLiteral(" limit 2"), req_sql1.params);
        // Two rows are enough to tell one article from several, so found ends at 0, 1 or 2 and
        // only the first row is remembered.
        int found = 0;
        QString ref, col;
        while (two.next()) {
            if (found++ == 0) {
                ref = two.text("ref_art");
                col = two.text("col_art");
            }
        }
        if (found == 1) {
            // With one match left the reference completes itself: if only AB12 begins with AB1,
            // typing AB1 fills in AB12 and its colour.
            DBGrid1->setVisible(false);
            pick(ref, col);
        } else if (found > 1) {
            DBGrid1->setVisible(true);
        }
    });
}

void GV_inventaire::Txtlib_Change() {
    // The label search serves only while no reference is entered. It also keeps quiet when the
    // look-up writes the article's label into the box, since the reference is filled by then.
    if (!Txtart->Text().isEmpty()) return;
    shell::guarded([this] {
        if (!Db1) return;
        const QString t = Txtlib->Text().trimmed();
        const SqlText q = t.isEmpty() ? SqlText{QStringLiteral("select * from strarticle where lib_art is not null"), {}}
                                      : SqlText{QStringLiteral("select * from strarticle where substr(lib_art, 1, ?) = ?"
                                                               " collate nocase"),
                                                {int(t.size()), t}};
        // This query is not stored in req_sql1, which keeps the last selection made by reference.
        showArticles(q, QStringLiteral(" order by lib_art"));
        DBGrid1->setVisible(true);
    });
}

void GV_inventaire::DBGrid1_DblClick() {
    const int row = DBGrid1->Row();
    if (row < 0 || row >= DBGrid1->rowCount()) return;
    // Cells 0 and 1 are ref_art and col_art, the first two entries of articleFields().
    pick(DBGrid1->cell(row, 0), DBGrid1->cell(row, 1));
}

void GV_inventaire::pick(const QString& ref, const QString& col) {
    // The reference put in the box must not start a search; a box that
    // already holds it raises no change, so the switch is only set when it
    // will be consumed.
    if (Txtart->Text() != ref) aig_clt = 1;
    Txtart->setText(ref);
    Txtcok->setText(col);
    // "TX" is a text line without an article look-up: its colour is forced to "000" and the user
    // goes straight to the label. For other references the focus goes to the colour box, and
    // leaving that box runs the look-up.
    if (ref != QLatin1String("TX")) {
        Txtart->setText(ref.toUpper());
        Txtcok->setText(col.toUpper());
        if (Frame1->isVisible()) Txtcok->setFocus();
    } else {
        Txtcok->setText(QStringLiteral("000"));
        if (Frame1->isVisible()) Txtlib->setFocus();
    }
}

// ---------------------------------------------------------------- look-up

void GV_inventaire::Txtcok_LostFocus() {
    // Each LostFocus handler here does nothing while refocusing() is true, as these handlers move
    // the focus themselves through keepFocus. An empty reference is let through, so the user can
    // leave the box without choosing an article.
    if (refocusing() || Txtart->Text().isEmpty() || !Frame1->isVisible()) return;
    shell::guarded([this] {
        if (!Db1) return;
        Txtart->setText(Txtart->Text().toUpper());
        Txtcok->setText(Txtcok->Text().toUpper());
        // Hidden after the upper-casing, because changing the text of Txtart can start a search
        // that shows the list again.
        DBGrid1->setVisible(false);
        db::RecordsetPtr art =
            db::Recordset::open(Db1, QStringLiteral("select * from strarticle where ref_art = ? and col_art = ?"),
                                {Txtart->Text(), Txtcok->Text()});
        if (art->eof()) {
            ui::MsgBox(QStringLiteral("Article inconnu"));
            // Emptying the reference raises its change handler, which puts all articles back in
            // the list for a new choice.
            Txtart->setText(QString());
            Txtcok->setText(QStringLiteral("000"));
            keepFocus(Txtart);
            return;
        }
        // A null or empty field leaves the box as it is, so an amount set to "0" when the entry
        // was opened stays a readable number.
        auto copy = [&art](const char* field, ui::TextBox* box) {
            const QVariant v = art->value(field);
            if (!v.isNull() && !v.toString().isEmpty()) box->setText(art->text(field));
        };
        copy("fam_art", Txtfam);
        copy("sfam_art", Txtsfam);
        copy("uni_art", Txtori);
        copy("lib_art", Txtlib);
        copy("dpr_eur", Txtpa);
        // Type "A" is counted in units, from txtqc, with its content taken from ta11_art. Other
        // types are counted in cases, from txtnc, with the content from ta12_art.
        const bool single = art->text("uni_art") == QLatin1String("A");
        copy(single ? "ta11_art" : "ta12_art", txtcu);
        copy("ta13_art", txtvo);
        copy("ta16_art", txtpemb);
        copy("ta17_art", Txtpx);
        const bool deposit = art->text("fac_art") == QLatin1String("OUI");
        QWidget* next = nullptr;
        if (!single) {
            Frame2->setVisible(deposit);
            next = txtnc;
        } else {
            next = txtqc;
        }
        // The save and cancel buttons appear once an article has been found.
        Frame4->setVisible(true);
        // An article without a label sends the user to the label box first; Txtlib_LostFocus then
        // goes on to the count.
        keepFocus(Txtlib->Text().isEmpty() ? static_cast<QWidget*>(Txtlib) : next);
    });
}

void GV_inventaire::Txtlib_LostFocus() {
    if (refocusing() || !Frame1->isVisible()) return;
    // For a reference of thirteen zeros, or outside the beverage edition, the focus stays where
    // the user put it. Otherwise it goes to the unit count for type "A" and to the case count for
    // the rest.
    if (Txtart->Text() == QLatin1String("0000000000000") || !shell::edition().stock.beverage) return;
    keepFocus(Txtori->Text() == QLatin1String("A") ? txtqc : txtnc);
}

// ---------------------------------------------------------------- count

bool GV_inventaire::numberIn(ui::TextBox* box, double& value) {
    // On failure value is not written, so a caller that ignores the result keeps the figure it
    // started with.
    const std::optional<double> v = typedNumber(box->Text());
    if (!v) return false;
    value = *v;
    return true;
}

bool GV_inventaire::typedNumberIn(ui::TextBox* box, double& value) {
    if (numberIn(box, value)) return true;
    if (!box->Text().trimmed().isEmpty()) ui::MsgBox(nonNumericText(box->Text()));
    return false;
}

void GV_inventaire::txtnc_LostFocus() {
    if (refocusing() || !entering() || !Frame1->isVisible()) return;
    double cases = 0, perCase = 0;
    if (!typedNumberIn(txtnc, cases)) {
        keepFocus(txtnc);
        return;
    }
    // The count is brought to whole cases and written back, so the box shows the figure used
    // below.
    cases = wholeCases(cases);
    txtnc->setText(fmt(cases, "##0"));
    // The result is ignored on purpose of the 0 set above: a content that cannot be read counts as
    // 0, the quantity follows from that, and no message appears.
    numberIn(txtcu, perCase);
    txtqc->setText(fmt(unitsOfCases(perCase, cases), "####0.00"));
    Txtqtel->setText(txtqc->Text());
    // With a deposit, one package per case is proposed and the user can correct it; leaving Txtemb
    // then computes the amounts.
    if (Frame2->isVisibleTo(Frame1)) {
        Txtemb->setText(txtnc->Text());
        keepFocus(Txtemb);
        return;
    }
    double qty = 0;
    // A quantity of zero sends the user to txtqc to enter the units directly. Any other quantity
    // is priced at once.
    if (numberIn(Txtqtel, qty) && qty != 0) ComputeLineAmounts();
    else keepFocus(txtqc);
}

void GV_inventaire::txtqc_LostFocus() {
    if (refocusing() || !entering() || !Frame1->isVisible()) return;
    double units = 0, content = 0, strength = 0;
    if (!typedNumberIn(txtqc, units)) {
        keepFocus(txtqc);
        return;
    }
    const QString type = Txtori->Text();
    // Types "A" and "B" need a count other than zero. A line with another type, or none, may go on
    // with 0.
    if (units == 0 && (type == QLatin1String("A") || type == QLatin1String("B"))) {
        keepFocus(txtqc);
        return;
    }
    numberIn(txtvo, strength);
    // Without a strength there are no alcohol volumes to work out. The amounts are not computed
    // here, but cmdvalide_l_Click computes them before saving.
    if (strength == 0) {
        Txtqtel->setText(txtqc->Text());
        keepFocus(cmdvalide_l);
        return;
    }
    numberIn(txtcu, content);
    txtqc->setText(fmt(units, "####0.00"));
    const AlcoholVolumes v = alcoholVolumes(content, units, strength);
    txtva->setText(fmt(v.volume, "#0.00"));
    txtap->setText(fmt(v.pure, "#0.000"));
    Txtqtel->setText(txtqc->Text());
    if (Frame2->isVisibleTo(Frame1)) {
        Txtemb->setText(txtqc->Text());
        keepFocus(Txtemb);
    } else {
        keepFocus(cmdvalide_l);
    }
}

void GV_inventaire::Txtqtel_GotFocus() {
    if (!Frame1->isVisible()) return;
    // An empty quantity becomes "0" so that it reads as a number. Other text that is no number
    // gets no message on entering the box, only on leaving it.
    if (Txtqtel->Text().isEmpty()) Txtqtel->setText(QStringLiteral("0"));
    double qty = 0;
    if (numberIn(Txtqtel, qty)) ComputeLineAmounts();
    Txtqtel->selectAll();
}

void GV_inventaire::Txtqtel_LostFocus() {
    if (refocusing() || !Frame1->isVisible()) return;
    if (Txtqtel->Text().isEmpty()) Txtqtel->setText(QStringLiteral("0"));
    double qty = 0;
    if (typedNumberIn(Txtqtel, qty)) ComputeLineAmounts();
    else keepFocus(Txtqtel);
}

void GV_inventaire::Txtemb_LostFocus() {
    if (refocusing() || !entering() || !Frame1->isVisible()) return;
    // Only checks that the box holds a number; ComputeLineAmounts reads the boxes again itself.
    double v = 0;
    if (typedNumberIn(Txtemb, v)) ComputeLineAmounts();
    else keepFocus(Txtemb);
}

void GV_inventaire::txtpemb_LostFocus() {
    if (refocusing() || !entering() || !Frame1->isVisible()) return;
    double v = 0;
    if (typedNumberIn(txtpemb, v)) ComputeLineAmounts();
    else keepFocus(txtpemb);
}

void GV_inventaire::cmdvalide_l_GotFocus() { ComputeLineAmounts(); }

// ---------------------------------------------------------------- amounts

bool GV_inventaire::ComputeLineAmounts() {
    // A box that holds no number is refused with the focus back in it (an
    // empty price box counts 0).
    auto read = [this](ui::TextBox* box, double& out) {
        // Differs from typedNumberIn, which refuses an empty box: here blank counts as 0.
        if (box->Text().trimmed().isEmpty()) {
            out = 0;
            return true;
        }
        if (numberIn(box, out)) return true;
        ui::MsgBox(nonNumericText(box->Text()));
        keepFocus(box);
        return false;
    };
    double qty = 0, pa = 0, px = 0, packages = 0, packagePrice = 0;
    // Reading stops at the first bad box, so the user gets one message and the focus goes to the
    // box it names.
    if (!read(Txtqtel, qty) || !read(Txtpa, pa) || !read(Txtpx, px)) return false;
    // Without the deposit frame the package count and price stay 0, whatever their boxes hold.
    const bool deposit = Frame2->isVisibleTo(Frame1);
    if (deposit && (!read(Txtemb, packages) || !read(txtpemb, packagePrice))) return false;
    const EntryAmounts a =
        entryAmounts(qty, Money::fromDouble(pa), Money::fromDouble(px), deposit, packages, Money::fromDouble(packagePrice));
    // The results go back into the boxes with fixed decimals, three for the quantity and four for
    // the purchase price. cmdvalide_l_Click saves from these texts, so the stored line agrees with
    // what is displayed.
    Txtqtel->setText(fmt(a.quantity, "####0.000"));
    Txtpa->setText(fmt(a.purchase, "###0.0000"));
    Txtpx->setText(fmt(a.price, "####0.000"));
    Txtht->setText(fmt(a.value, "####0.000"));
    txttot->setText(fmt(a.total, "####0.000"));
    // The deposit has no box of its own, so it is kept here until the line is saved.
    xemb = a.deposit;
    if (Frame1->isVisible()) keepFocus(cmdvalide_l);
    return true;
}

// ---------------------------------------------------------------- save, cancel, delete

void GV_inventaire::cmdvalide_l_Click() {
    if (!Frame1->isVisible()) return;
    if (Txtart->Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Saisir la référence de l'article"));
        keepFocus(Txtart);
        return;
    }
    // The article is looked up again as the colour box looks it up: one typed
    // and validated without leaving that box may not be in the file. The
    // line takes the reference and colour the look-up found, in upper case.
    // A text line ("TX", picked from the list) has no look-up.
    const QString ref = Txtart->Text().toUpper();
    const QString col = Txtcok->Text().toUpper();
    // Trimmed for this test only; the line keeps the reference as typed, in upper case.
    const bool textLine = ref.trimmed() == QLatin1String("TX");
    if (!textLine && Db1 &&
        Db1->scalar(QStringLiteral("select 1 from strarticle where ref_art = ? and col_art = ?"), {ref, col}).isNull()) {
        ui::MsgBox(QStringLiteral("Article inconnu"));
        keepFocus(Txtart);
        return;
    }
    // Computed again because a box may have been changed since the last calculation. It also
    // refreshes xemb, and a refused box stops the save.
    if (!ComputeLineAmounts()) return;
    shell::guarded([this, &ref, &col] {
        InventoryLine l;
        l.number = Txtlg->Text();
        l.ref = ref;
        l.col = col;
        l.label = Txtlib->Text();
        l.quantity = typedNumber(Txtqtel->Text()).value_or(0);
        l.purchase = Money::fromText(Txtpa->Text());
        l.price = Money::fromText(Txtpx->Text());
        l.value = Money::fromText(Txtht->Text());
        l.packages = typedNumber(Txtemb->Text()).value_or(0);
        l.packagePrice = Money::fromText(txtpemb->Text());
        l.deposit = xemb;
        l.total = Money::fromText(txttot->Text());
        l.family = Txtfam->Text();
        l.subFamily = Txtsfam->Text();
        l.date = date();
        const std::optional<QString> number = saveInventoryLine(gl_chemin, l);
        // With no number left nothing is saved, and the frame stays open with what was typed.
        if (!number) {
            ui::MsgBox(noLineNumberText(date()));
            return;
        }
        Txtlg->setText(*number);
        // Hidden as soon as the line is written and before the list is reloaded: if the reload
        // fails, saveChanges still sees that the save succeeded.
        Frame1->setVisible(false);
        selectLinesOfDate(QStringLiteral(" ORDER BY fac_lg desc"));
        cmdajout_l->setFocus();
    });
}

void GV_inventaire::finishAsCancel() {
    Frame1->setVisible(false);
    DBGrid1->setVisible(false);
    // Guarded separately so that the line list is shown again even when reloading it fails.
    shell::guarded([this] { selectLinesOfDate(QStringLiteral(" ORDER BY fac_lg")); });
    DBGrid2->setVisible(true);
}

void GV_inventaire::cmdannul_l_Click() { finishAsCancel(); }

void GV_inventaire::Cmdsupprime_l_Click() {
    // Deleting gives up any line being entered: with both flags cleared, the count and package
    // handlers no longer react.
    gl_modif = vbFalse;
    gl_ajout = vbFalse;
    const int row = DBGrid2->Row();
    if (row < 0 || row >= DBGrid2->rowCount()) {
        finishAsCancel();
        return;
    }
    // Read before the selection below replaces the rows, after which this row index no longer
    // points to the same line.
    const QString number = DBGrid2->cell(row, 0);
    // The line as the list shows it: another workstation may have deleted
    // it and given its number to a line of its own since.
    std::optional<ShownInventoryLine> shown;
    // The values are taken only when the grid really shows the line model; otherwise shown stays
    // empty and the deletion is called without them.
    if (lines_ && DBGrid2->queryModel() == lines_)
        shown = ShownInventoryLine{lines_->text(row, QStringLiteral("fac_art")), lines_->text(row, QStringLiteral("fac_cok")),
                                   lines_->value(row, QStringLiteral("fac_qte")).toDouble()};
    Txtlg->setText(number);
    shell::guarded([this, &number, &shown] {
        // Narrows the list to the one line, so the question is asked with that line on display.
        selectLines(QStringLiteral("fac_date = ? and fac_lg = ?"), {date(), number}, QString());
        if (ui::MsgBox(QStringLiteral("êtes-vous sûr de vouloir supprimer cette ligne ?"),
                       ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
            return;
        // A successful deletion needs no message, as the list is reloaded below. A line already
        // transferred, or no longer found, is explained to the user.
        switch (deleteInventoryLine(gl_chemin, date(), number, shown)) {
        case LineDeletion::Deleted: break;
        case LineDeletion::Transferred: ui::MsgBox(transferredLineText()); break;
        case LineDeletion::NotFound: ui::MsgBox(goneLineText(), ui::vbExclamation); break;
        }
    });
    // Reached after a refusal too, since the return above leaves only the guarded function. It
    // closes the entry and brings back the full list of the date.
    finishAsCancel();
}
