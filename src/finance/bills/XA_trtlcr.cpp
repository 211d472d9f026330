/*
 * Creates or changes one bill of strtraite, found by its invoice number. Leaving the number box
 * opens the card, filled with default values or with the stored bill, and cmdValide_Click writes
 * it back and returns to the number. Between the two, loaded_ keeps the text the boxes showed,
 * stored_ the raw field values and loadedExisting_ whether the bill existed. Saving uses them to
 * tell what the user changed from what another workstation changed. The table returned by boxes()
 * drives loading, comparing, checking and writing alike.
 */
#include "finance/bills/XA_trtlcr.h"

#include "finance/bills/bills.h"
#include "finance/bills/screen_common.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_window.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"

using finance::guarded;

namespace {
// Applies a number mask to what was typed: "42" with the mask "000000" becomes "000042". Text that
// is not numeric is returned as typed, so it stays visible for the checks made on saving.
QString formatted(const QString& text, const QString& mask) {
    return vb::IsNumeric(text) ? vb::Format(vb::CDbl(text), mask) : text;
}
} // namespace

XA_trtlcr::XA_trtlcr() {
    using namespace ui::layout;
    using S = XA_trtlcr;
    setObjectName(QStringLiteral("XA_trtlcr"));
    setCaption(QString());
    // clang-format off
    const Item items[] = {
        // name          member        caption                                    in           place
        {"Label1",       Label1,       "Création /modifications Traites ou Lcr",  "",          down()},
        {"numberRow",    rowGroup(),   "",                                        "",          down()},
        {"Label3",       Label3,       "Facture N°",                              "numberRow", across()},
        {"txtfact",      txtfact,      "",                                        "numberRow", across(1), {.maxLength = 6}, lostFocus(&S::txtfact_LostFocus)},
        {"",             stretch(),    "",                                        "numberRow", across()},
        // ------------------------------------------------------------ the bill
        {"Frame1",       Frame1,       "",                                        "",          down()},
        {"Label2",       Label2,       "Facture N°",                              "Frame1",    cell(0, 0)},
        {"Label4",       Label4,       "",                                        "Frame1",    cell(0, 1)},
        {"",             label(),      "Client N°",                               "Frame1",    cell(1, 0)},
        {"Txtcde",       Txtcde,       "",                                        "Frame1",    cell(1, 1), {.maxLength = 6}, lostFocus(&S::Txtcde_LostFocus)},
        // The amount box holds what its own format "######0.00" gives (ten
        // characters): cut to eight, a bill of 123456,78 loaded as 123456,7
        // was written back eight cents short.
        {"",             label(),      "Montant",                                 "Frame1",    cell(2, 0)},
        {"txtttc",       txtttc,       "",                                        "Frame1",    cell(2, 1), {.maxLength = 10}, lostFocus(&S::txtttc_LostFocus)},
        {"",             label(),      "Euros",                                   "Frame1",    cell(2, 2)},
        {"",             label(),      "(L)cr  (T)raite",                         "Frame1",    cell(3, 0)},
        {"txtlcr",       txtlcr,       "",                                        "Frame1",    cell(3, 1), {.maxLength = 1}},
        {"",             label(),      "Editer ",                                 "Frame1",    cell(4, 0)},
        {"txtedit",      txtedit,      "",                                        "Frame1",    cell(4, 1), {.maxLength = 1}},
        {"",             label(),      "Date création",                           "Frame1",    cell(5, 0)},
        {"Mskdate",      Mskdate,      "",                                        "Frame1",    cell(5, 1)},
        {"",             label(),      "Date échéance",                           "Frame1",    cell(6, 0)},
        {"Mskech",       Mskech,       "",                                        "Frame1",    cell(6, 1)},
        {"address",      columnGroup(), "",                                       "Frame1",    cell(1, 3, 5, 2)},
        {"Txtnom",       Txtnom,       "",                                        "address",   down(), {.maxLength = 30}},
        {"Txtad1",       Txtad1,       "",                                        "address",   down(), {.maxLength = 25}},
        {"Txtad2",       Txtad2,       "",                                        "address",   down(), {.maxLength = 25}},
        {"Txtad3",       Txtad3,       "",                                        "address",   down(), {.maxLength = 25}},
        {"town",         rowGroup(),   "",                                        "address",   down()},
        {"Txtcp",        Txtcp,        "",                                        "town",      across(), {.maxLength = 5}},
        {"Txtvil",       Txtvil,       "",                                        "town",      across(1), {.maxLength = 25}},
        {"Frame2",       Frame2,       "Coordonnées Bancaires",                   "Frame1",    cell(6, 3, 3, 2)},
        {"txtbque",      txtbque,      "",                                        "Frame2",    cell(0, 0), {.maxLength = 5}, lostFocus(&S::txtbque_LostFocus)},
        {"txtguic",      txtguic,      "",                                        "Frame2",    cell(0, 1), {.maxLength = 5}, lostFocus(&S::txtguic_LostFocus)},
        {"txtncpt",      txtncpt,      "",                                        "Frame2",    cell(0, 2), {.maxLength = 11}, lostFocus(&S::txtncpt_LostFocus)},
        {"txtrib",       txtrib,       "",                                        "Frame2",    cell(0, 3), {.maxLength = 2}, lostFocus(&S::txtrib_LostFocus)},
        {"txtdom",       txtdom,       "",                                        "Frame2",    cell(1, 0, 1, 4), {.maxLength = 25}},
        // ------------------------------------------------------------ the buttons
        {"buttons",      rowGroup(),   "",                                        "",          down()},
        {"",             stretch(),    "",                                        "buttons",   across()},
        {"cmdValide",    cmdValide,    "&Valider",                                "buttons",   across(), {}, click(&S::cmdValide_Click)},
        {"cmdAnnule",    cmdAnnule,    "&Annuler",                                "buttons",   across(), {}, click(&S::cmdAnnule_Click)},
    };
    // clang-format on
    build(this, items);
    keepWindowMargin(this);
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Label1->setFont(f);
    // Comes after the title's font has been enlarged, so that the fit takes the larger text into
    // account.
    fitToControls(this);
    // Each call places its second box right after its first, so the calls must follow the chain
    // from its start. The path runs through the bill's own fields, from customer to due date,
    // before it enters the address.
    setTabOrder(Txtcde, txtttc);
    setTabOrder(txtttc, txtlcr);
    setTabOrder(txtlcr, txtedit);
    setTabOrder(txtedit, Mskdate);
    setTabOrder(Mskdate, Mskech);
    setTabOrder(Mskech, Txtnom);
}

// The single list of boxes and the fields they edit; a box missing here is neither loaded,
// compared nor saved. Its order is also the order of the checks, so it decides which refusal the
// user sees first. The invoice number is absent because it is the key and is written separately.
std::vector<std::pair<QWidget*, QString>> XA_trtlcr::boxes() const {
    return {{txtedit, "trt_edit"}, {txtlcr, "trt_lcr"},   {txtttc, "trt_ttc"},   {Mskdate, "trt_date"},
            {Mskech, "trt_ech"},   {txtbque, "trt_bque"}, {txtguic, "trt_guic"}, {txtncpt, "trt_ncpt"},
            {txtrib, "trt_rib"},   {txtdom, "trt_dom"},   {Txtnom, "trt_nom"},   {Txtad1, "trt_ad1"},
            {Txtad2, "trt_ad2"},   {Txtad3, "trt_ad3"},   {Txtcp, "trt_cp"},     {Txtvil, "trt_vil"},
            {Txtcde, "trt_cde"}};
}

// A widget that is not a MaskedDate is cast to TextBox without a test, so another kind of control
// in boxes() would need its own branch here and in the loading loop.
QString XA_trtlcr::boxText(QWidget* w) const {
    if (auto* m = qobject_cast<ui::MaskedDate*>(w)) return m->Text();
    return static_cast<ui::TextBox*>(w)->Text();
}

// The form starts on the invoice number alone. Db1 holds the bills and Db2 the customers; either
// stays null if its open throws, and the handlers that use it test for that.
void XA_trtlcr::Form_Load() {
    Frame1->hide();
    cmdValide->hide();
    cmdAnnule->show();
    guarded([&] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
    });
}

// Opens the card for the number typed. The test on Frame1 stops a second run: hiding txtfact takes
// the focus from it and can raise this handler again, which would reset boxes already filled.
// Frame1 must therefore be shown before txtfact is hidden.
void XA_trtlcr::txtfact_LostFocus() {
    if (!Db1 || Frame1->isVisible()) return;
    txtfact->setText(formatted(txtfact->Text(), QStringLiteral("000000")));
    Frame1->show();
    Label4->setCaption(txtfact->Text());
    txtfact->hide();
    Label3->hide();
    // Starting values of a new bill. They are set for an existing one too, since a field that is
    // null in the file leaves its box as it stands here.
    txtedit->setText(QStringLiteral("N"));
    txtlcr->setText(QStringLiteral("L"));
    txtttc->setText(QStringLiteral("0"));
    const QString today = vb::Date().toString(QStringLiteral("dd/MM/yyyy"));
    Mskdate->setText(today);
    Mskech->setText(today);
    txtbque->setText(QStringLiteral("00000"));
    txtguic->setText(QStringLiteral("00000"));
    txtncpt->setText(QStringLiteral("00000000000"));
    txtrib->setText(QStringLiteral("00"));
    for (ui::TextBox* t : {txtdom, Txtnom, Txtad1, Txtad2, Txtad3, Txtvil}) t->setText(QString());
    Txtcp->setText(QStringLiteral("00000"));
    Txtcde->setText(QStringLiteral("000000"));
    // Cleared before the read, so nothing of the previous bill remains. If the read fails, the
    // card counts as a new bill, and saving is refused should the number turn out to exist.
    loaded_.clear();
    stored_.clear();
    loadedExisting_ = false;
    // Kept: the card opens even when the bill cannot be read.
    guarded([&] {
        auto rs = db::Recordset::open(Db1, QStringLiteral("Select * from strtraite where trt_fact = ?"), {txtfact->Text()});
        if (!rs->eof()) {
            gl_ajout = false;
            gl_modif = true;
            for (const auto& [w, field] : boxes()) {
                QVariant v = rs->value(field);
                // A null is not turned into empty text: the box keeps its default, for example
                // "00000" for a bank code.
                if (v.isNull()) continue;
                // Str reserves a place for the sign, so a positive amount starts with a space that
                // trimmed() removes.
                QString t = field == QLatin1String("trt_ttc") ? vb::Str(v).trimmed() : v.toString();
                if (auto* m = qobject_cast<ui::MaskedDate*>(w)) m->setText(t);
                else static_cast<ui::TextBox*>(w)->setText(t);
            }
            // Read back from the boxes after filling, because a mask or a maximum length can make
            // a box show something other than the field. loaded_ is what an untouched box is
            // recognised by; stored_ keeps the field values themselves, to compare with the file
            // on saving.
            for (const auto& [w, field] : boxes()) loaded_.insert(field, boxText(w));
            for (const auto& [w, field] : boxes()) stored_.insert(field, rs->value(field));
            // Set last: an exception during the load leaves it false, so a half-read bill cannot
            // pass for a loaded one.
            loadedExisting_ = true;
        } else {
            gl_ajout = true;
            gl_modif = false;
        }
    });
    cmdValide->show();
    // Taken once the defaults or the stored values are in place, so a card just opened does not
    // count as changed.
    shown_ = typed();
    Txtcde->setFocus();
}

// The texts follow the order of boxes(), which lets two lists be compared place by place.
QStringList XA_trtlcr::typed() const {
    QStringList t;
    for (const auto& [w, field] : boxes()) t << boxText(w);
    return t;
}

// isHidden() looks at the frame's own state, whereas isVisible() would also be false when the
// window around it is not shown, and typed changes would then go unnoticed.
bool XA_trtlcr::hasUnsavedChanges() const { return !Frame1->isHidden() && typed() != shown_; }

// cmdValide_Click returns no result, so the frame serves as one: it is hidden by backToNumber(),
// which that method calls after the commit.
bool XA_trtlcr::saveChanges() {
    cmdValide_Click();
    // Written: back to the number; refused: the bill stays as typed.
    return Frame1->isHidden();
}

// Copies the customer's name, address and bank details into the boxes, from where they are saved
// in the bill itself. An unknown number leaves the boxes as they were, so the details can be typed
// by hand.
void XA_trtlcr::Txtcde_LostFocus() {
    if (!Db2) return;
    Txtcde->setText(formatted(Txtcde->Text(), QStringLiteral("000000")));
    auto rs = db::Recordset::open(Db2, QStringLiteral("Select * from strclient where clt_cod = ?"), {Txtcde->Text()});
    if (rs->eof()) return;
    Txtnom->setText(rs->text("clt_nom"));
    Txtad1->setText(rs->text("clt_ad1"));
    Txtad2->setText(rs->text("clt_ad2"));
    Txtad3->setText(rs->text("clt_ad3"));
    Txtcp->setText(rs->text("clt_cp"));
    Txtvil->setText(rs->text("clt_vil"));
    txtbque->setText(rs->text("clt_bque"));
    txtguic->setText(rs->text("clt_guic"));
    txtncpt->setText(rs->text("clt_ncpt"));
    txtrib->setText(rs->text("clt_rib"));
    txtdom->setText(rs->text("clt_dom"));
}

// The bank codes are text in which leading zeros count: "1234" becomes "01234". The longest, the
// account number, has 11 digits, which a double holds exactly, so the passage through CDbl loses
// none.
void XA_trtlcr::txtbque_LostFocus() { txtbque->setText(formatted(txtbque->Text(), QStringLiteral("00000"))); }
void XA_trtlcr::txtguic_LostFocus() { txtguic->setText(formatted(txtguic->Text(), QStringLiteral("00000"))); }
void XA_trtlcr::txtncpt_LostFocus() { txtncpt->setText(formatted(txtncpt->Text(), QStringLiteral("00000000000"))); }
void XA_trtlcr::txtrib_LostFocus() { txtrib->setText(formatted(txtrib->Text(), QStringLiteral("00"))); }
// Gives the amount two decimals, so 1500 is shown with two zeros after the separator.
void XA_trtlcr::txtttc_LostFocus() { txtttc->setText(formatted(txtttc->Text(), QStringLiteral("######0.00"))); }

// Saves the card in three passes over boxes(): has the file changed, is each typed value accepted,
// then the write. Nothing is put into the record before the first two have passed, and each
// refusal returns with the card open and the transaction uncommitted.
void XA_trtlcr::cmdValide_Click() {
    if (!Db1 || !Frame1->isVisible()) return;
    const QString fact = txtfact->Text().trimmed();
    // "000000" is what a typed 0 becomes after padding, so it is refused like an empty number.
    if (fact.isEmpty() || fact == QLatin1String("000000")) {
        ui::MsgBox(QStringLiteral("N° de facture obligatoire"));
        return;
    }
    // Begun before the bill is read again, so that the comparison with stored_ and the write that
    // follows belong to one transaction.
    db::Transaction tx(*Db1);
    auto rs = db::Recordset::open(Db1, QStringLiteral("Select * from strtraite where trt_fact = ?"), {fact});
    const bool exists = !rs->eof();
    // Every box is written: over a bill another workstation created, changed
    // or remitted since it was loaded, that would undo its change (a remitted
    // bill put back to "N" goes to the bank twice). Nothing is written then;
    // what was typed stays on the screen.
    bool changedElsewhere = exists != loadedExisting_;
    // Compares field values, not box texts, so a value that its box shows in another form is not
    // mistaken for a change.
    for (const auto& [w, field] : boxes())
        if (!changedElsewhere && exists && rs->value(field) != stored_.value(field)) changedElsewhere = true;
    if (changedElsewhere) {
        ui::MsgBox(QStringLiteral("Cette traite a été modifiée sur un autre poste depuis son ouverture : rien n'a été "
                                  "enregistré. Annulez et rouvrez-la pour reprendre ses valeurs."),
                   ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    // Every typed value goes through the checks a grid edit goes through;
    // a remitted bill refuses any change but the currency mark.
    for (const auto& [w, field] : boxes()) {
        const QString typed = boxText(w);
        // In an existing bill an untouched box is not checked, so an old value that today's checks
        // would refuse does not block a change to another field. In a new bill the defaults are
        // checked as well.
        if (exists && loaded_.value(field) == typed) continue;
        // An existing bill is judged on the change in view of its current record; a new one has no
        // record yet, so the value alone is checked. The first refusal puts the focus on the box
        // concerned and ends the save.
        auto refusal = exists ? finance::refuseBillChange(*rs, {field, typed})
                              : finance::refuseBillValue(*rs, {field, typed});
        if (refusal) {
            ui::MsgBox(*refusal);
            w->setFocus();
            return;
        }
    }
    if (exists) rs->edit();
    else rs->addNew();
    // The key is outside boxes() and has to be set here, or a new record would have no invoice
    // number.
    rs->setValue(QStringLiteral("trt_fact"), fact);
    for (const auto& [w, field] : boxes()) {
        // A box left as it was loaded keeps the stored value, whatever the
        // box could show of it.
        if (exists && loaded_.value(field) == boxText(w)) continue;
        // The amount is converted to a number before it is stored; the other boxes hand over their
        // text.
        if (field == QLatin1String("trt_ttc")) rs->setValue(field, vb::CDbl(boxText(w)));
        else rs->setValue(field, boxText(w));
    }
    // Written on each save, for new and existing bills alike, in line with the fixed "Euros" label
    // beside the amount.
    rs->setValue(QStringLiteral("trt_mon"), QStringLiteral("EUR"));
    rs->update();
    tx.commit();
    // Called after the commit, because hiding the card is what saveChanges() takes as proof that
    // the bill was written.
    backToNumber();
}

// Prepares the form for the next invoice. Frame1 has to be hidden, since txtfact_LostFocus does
// nothing while it is visible. The values remembered from the last bill can stay: they are reset
// when the next card opens.
void XA_trtlcr::backToNumber() {
    Frame1->hide();
    cmdValide->hide();
    cmdAnnule->show();
    txtfact->setText(QString());
    Label4->setCaption(txtfact->Text());
    txtfact->show();
    Label3->show();
    txtfact->setFocus();
}

void XA_trtlcr::cmdAnnule_Click() { ui::forms::unload(this); }

#include "moc_XA_trtlcr.cpp"
