// Document manager, header half: the customer on the header, the fill-in from
// the customer card, the representative and payment-term combos and the due
// date, the depot and the dealer (VK), the customer's balance, the vehicle
// block, the excise number (GV) and the checks of the footer boxes.
#include "documents/XA_facges.h"
#include "data/document_states.h"
#include "shell/edition.h"

#include "data/document_queries.h"
#include "data/textforms.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace documents;

// ---------------------------------------------------------------- controls

void XA_facges::setUpHeaderControls() {
    // Option2[1] is the "non" of the "Franco :" pair in the footer, so a header starts without
    // free carriage until "oui" is chosen.
    Option2[1]->setChecked(true);
    Combo16->setVisible(false);   // the representative list of the multi-depot edition
    DBGrid5->setHeadings({QStringLiteral("N° Document"), QStringLiteral("Ligne"), QStringLiteral("Article"), QString(),
                          QStringLiteral("désignation"), QStringLiteral("Quantité"), QStringLiteral("% Rem"),
                          QStringLiteral("P.Vente"), QStringLiteral("HT ligne")});
}

// ---------------------------------------------------------------- the customer

void XA_facges::Txtcde_GotFocus() {
    // This only tells the user. The box still takes typing, and Txtcde_LostFocus makes the same
    // test again before it would read a card.
    if (txttelmor->Text() == QLatin1String("O") && modif_)
        ui::MsgBox(QStringLiteral(" impossible de modifier le client/telmor"));
}

// Turns the code in Txtcde into a filled header. The customer list and the vehicle grid put their
// code in the box and then call this, so a typed code and a picked one follow one path. Rs1 is
// left open on the card, where the fill-in and Option4_Click read it.
void XA_facges::Txtcde_LostFocus() {
    if (!Db1) return;
    // An empty box becomes the "no customer" code first, so both cases leave by the same exit
    // below.
    if (Txtcde->Text().isEmpty()) Txtcde->setText(data::kNoCustomer);
    if (Txtcde->Text() == data::kNoCustomer) {
        Txtnom->setText(QString());
        // The name is gone: a new document reads its next card again.
        if (!modif_) txtanccde.clear();
        return;
    }
    if (txttelmor->Text() == QLatin1String("O") && modif_) {
        ui::MsgBox(QStringLiteral(" impossible de modifier le client/telmor"));
        return;
    }
    // The code is brought to its stored form before the comparison and the query, so that both
    // work on the same text.
    Txtcde->setText(data::code6(Txtcde->Text()));
    // Announces a name written by the program: the next Txtnom_Change finds 1, sets it back to 0
    // and returns instead of searching for customers by that name.
    aig_clt = 1;
    // For an unchanged customer the card is not read again, which keeps the header fields edited
    // since the last fill-in.
    if (Txtcde->Text() == txtanccde) return;
    const Party& party = profile_->party;
    // Table and column names come from the profile and are built into the text, while the code
    // itself is bound as a parameter. The profile's own restriction is joined with " and" because
    // a condition already stands before it.
    req_sql = QStringLiteral("Select * from %1 where %2 = ?").arg(party.table, party.field("cod"));
    req_sql += profile_->customersBelowCondition(" and");
    Rs1 = db::Recordset::open(Db1, req_sql, {Txtcde->Text()});
    if (Rs1->eof()) {
        ui::MsgBox(party.unknownCode);
        return;
    }
    FillHeaderFromParty();
    if (DBGrid3->isHidden()) Txtfrn->setFocus();
    // The customer's vehicles are offered only while no registration is entered. DBGrid13_DblClick
    // relies on this: it fills txtimm before it comes here, so the grid it has just closed does
    // not open again.
    if (profile_->vehicleBlock && txtimm->Text().isEmpty() && !Txtcde->Text().isEmpty())
        showCustomerVehicles(Txtcde->Text());
}

void XA_facges::showCustomerVehicles(const QString& customer) {
    req_sql = QStringLiteral("Select * from strvehicule where veh_clt = ? order by veh_clt,veh_imm");
    auto rs = db::Recordset::open(Db1, req_sql, {customer});
    // A customer without vehicles shows no empty grid over the addresses.
    if (rs->eof()) DBGrid13->setVisible(false);
    else showVehicles(std::move(rs));
}

// Column 1 must stay the registration, because DBGrid13_DblClick reads it from there. An empty
// result still shows the grid; showCustomerVehicles tests for that case beforehand.
void XA_facges::showVehicles(db::RecordsetPtr rs) {
    std::vector<QStringList> rows;
    for (; !rs->eof(); rs->moveNext())
        rows.push_back({rs->text("veh_clt"), rs->text("veh_imm"), rs->text("veh_km"), rs->text("veh_mar"),
                        rs->text("veh_mod"), rs->text("veh_vin"), rs->text("veh_mmaa")});
    DBGrid13->setRows(rows);
    DBGrid13->setVisible(true);
    DBGrid13->raise();
}

// Entering an empty name box drops a flag left over from a fill-in; otherwise the first character
// typed would be swallowed without a search.
void XA_facges::Txtnom_GotFocus() {
    if (Txtnom->Text().isEmpty()) aig_clt = 0;
}

// Searches customers while a name is typed and puts the matches in Combo1b. An empty name lists
// all customers the profile allows.
void XA_facges::Txtnom_Change() {
    if (aig_clt == 1) {
        aig_clt = 0;
        return;
    }
    // Once a customer is chosen, the name is just text of this document, and editing it must not
    // start a search or replace the customer.
    if (Txtcde->Text() != data::kNoCustomer && !Txtcde->Text().isEmpty()) return;
    if (!Db1) return;
    const Party& party = profile_->party;
    const QString nom = party.field("nom");
    QString where = profile_->customersBelowCondition(" where");
    QVariantList params;
    QString text = vb::Trim(Txtnom->Text());
    if (!text.isEmpty()) {
        if (!profile_->customersBelow.isEmpty()) text.replace(QLatin1Char('\''), QLatin1Char(' '));
        QString cond;
        // A leading % searches inside the name: "%dup" binds "dup" and finds it at any position. A
        // lone "%" has nothing to look for yet, so the list stays as it was.
        if (text.startsWith(QLatin1Char('%'))) {
            if (text.size() == 1) return;
            cond = QStringLiteral("instr(upper(%1), upper(?)) > 0").arg(nom);
            params << vb::Trim(text.mid(1));
        } else {
            // Without the % the name must begin with the text: "dup" binds 3 and "dup", comparing
            // the first three characters without regard to ASCII case. The length has to be bound
            // before the text, in the order of the placeholders.
            cond = QStringLiteral("substr(%1, 1, ?) = ? COLLATE NOCASE").arg(nom);
            params << int(text.size()) << text;
        }
        where += (where.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + cond;
    }
    req_sql = QStringLiteral("Select * from ") + party.table + where + QStringLiteral(" order by ") + nom;
    showCustomerChoice(QStringLiteral("Select %1, %2, %3 from %4").arg(party.field("cod"), nom, party.field("vil"), party.table) +
                           where + QStringLiteral(" order by ") + nom,
                       params, QString());
    // A single match is taken at once: the list already stands on that row, so its code goes to
    // Txtcde as if the user had left the list. No leading row is passed here, so a count of 1
    // means one customer.
    if (nbre_combo1b == 1) Combo1b_LostFocus();
}

// Fills Combo1b from a query, reusing one model owned by the form. The query must return the
// profile's code, name and town columns, since the row text is built from them.
void XA_facges::showCustomerChoice(const QString& sql, const QVariantList& params, const QString& leadingRow) {
    const Party& party = profile_->party;
    const QString cod = party.field("cod"), nom = party.field("nom"), vil = party.field("vil");
    if (!customerModelB_) customerModelB_ = new ui::QueryModel(this);
    customerModelB_->setRowText([cod, nom, vil](const ui::QueryModel::Row& r) {
        // The code must come first in the row, because Combo1b_LostFocus takes the first six
        // characters of the text as the customer.
        return r.text(cod) + QStringLiteral(" # ") + r.text(nom) + QStringLiteral(" # ") + r.text(vil);
    });
    customerModelB_->setLeadingRows(leadingRow.isEmpty() ? QStringList{} : QStringList{leadingRow});
    customerModelB_->setQuery(Db1, sql, params, {cod, nom, vil});
    // Changing the model and the index would otherwise raise the combo's own events while the list
    // is only half set up.
    Combo1b->blockSignals(true);
    Combo1b->setListModel(customerModelB_);
    // exact for a short list (the one-customer case), at least a page otherwise
    nbre_combo1b = customerModelB_->leadingRows() + customerModelB_->knownQueryRows();
    if (nbre_combo1b > 0) Combo1b->setListIndex(0);
    else Combo1b->setText(QString());
    Combo1b->blockSignals(false);
}

// Makes Combo1b show the customer already in Txtcde. The rows at hand are tried first, and a query
// is run only when the customer is not among them.
void XA_facges::showChosenCustomer() {
    const QString code = Txtcde->Text();
    if (!Db1 || code.isEmpty() || code == data::kNoCustomer) return;
    const Party& party = profile_->party;
    const QString cod = party.field("cod");
    int row = customerModelB_ ? customerModelB_->findRow(cod, code) : -1;
    if (row < 0) {
        // Not among the rows the list holds: the list gives way to the customer.
        QString where = QStringLiteral(" where %1 = ?").arg(cod);
        where += profile_->customersBelowCondition(" and");
        // The new list holds the choose row at index 0 and this customer below it, so the second
        // findRow is expected to succeed. If the profile's restriction excludes the customer, the
        // row stays -1 and the selection is left alone.
        showCustomerChoice(QStringLiteral("Select %1, %2, %3 from %4").arg(cod, party.field("nom"), party.field("vil"), party.table) +
                               where,
                           {code}, party.chooseRow);
        row = customerModelB_->findRow(cod, code);
    }
    if (row < 0) return;
    Combo1b->blockSignals(true);
    Combo1b->setListIndex(row);
    Combo1b->blockSignals(false);
}

void XA_facges::Combo1b_LostFocus() {
    Txtcde->setText(Combo1b->Text().left(6));
    Txtcde_LostFocus();
}

// A text that carries no code leaves the representative in Txtrep unchanged.
void XA_facges::Combo16_LostFocus() {
    const QString code = comboCode(Combo16->Text());
    if (!code.isEmpty()) Txtrep->setText(code);
}

// Shows the first row whose code matches. With an empty code or no match the combo keeps its text,
// so a code the list lacks is not replaced by a wrong row.
void XA_facges::selectComboRow(ui::ComboBox* combo, const QString& code) {
    // Taken once before the loop, as the text that tells comboRowCode how to read the rows.
    const QString shown = combo->Text();
    for (int i = 0; i < combo->ListCount(); ++i) {
        if (comboRowCode(shown, combo->List(i)) == code && !code.isEmpty()) {
            combo->blockSignals(true);
            combo->setText(combo->List(i));
            combo->blockSignals(false);
            return;
        }
    }
}

// Reads the header's controls into a card, lets fillFromCustomer complete it from Rs1 and writes
// it back. Rs1 must stand on the customer's record when this is called.
void XA_facges::FillHeaderFromCustomer() {
    HeaderCard c = readCard();
    const CustomerFill fill = fillFromCustomer(c, *Rs1, profile_->edition, kind(), ajout_);
    // Tested before showCard, so nothing of a refused customer reaches the header; only the code
    // is emptied.
    if (fill.refused) {
        ui::MsgBox(kDeletedCardText);
        Txtcde->setText(QString());
        return;
    }
    // Set again here because DBGrid9_DblClick reaches this method without passing through
    // Txtcde_LostFocus.
    aig_clt = 1;
    showCard(c);
    showChosenCustomer();
    // The combos follow the codes, so this and the due date must come after showCard, which writes
    // the codes they read.
    selectComboRow(Combo6, Txtrglt->Text());
    if (fill.computeDueDate) ComputeDueDate();
    selectComboRow(Combo16, Txtrep->Text());
    if (fill.dealerBlock) {
        Frame21->setVisible(true);
        if (ajout_) {
            Option4[0]->setVisible(true);
            Option4[1]->setVisible(true);
        }
        Frame22->setVisible(true);
        showDealer(fill.dealerCode);
    }
    if (fill.countDocuments && Db2)
        Txtfrn->setText(customerDocumentReference(*Db2, Txtcde->Text(), modif_ ? Txtno->Text() : QString()));
    if (!fill.reminder.isEmpty()) lblrelance->setCaption(fill.reminder);
}

// Sets the dealer block from the customer's dealer code. Null leaves just "N"; "000000000" means
// no dealer and selects "Non"; any other code selects "Oui" and "O", even when the dealer cannot
// be found.
void XA_facges::showDealer(const QVariant& dealerCode) {
    txttelmor->setText(QStringLiteral("N"));
    if (dealerCode.isNull()) return;
    const QString code = vb::Str(dealerCode);
    // Checking an option raises Option4_Click, which would treat it as the user's choice and might
    // open the dealer grid. The flag silences it and has to be lowered again on each way out.
    optionFromCode_ = true;
    if (code == QLatin1String("000000000")) {
        txtnomconc->setCaption(QStringLiteral("AUCUN"));
        Option4[1]->setChecked(true);
        txttelmor->setText(QStringLiteral("N"));
        lbltyp->setCaption(QString());
        txttypcode.clear();
        optionFromCode_ = false;
        return;
    }
    Option4[0]->setChecked(true);
    optionFromCode_ = false;
    txttelmor->setText(QStringLiteral("O"));
    const std::optional<Dealer> d = findDealer(*Db1, code);
    if (!d) {
        // The code is shown in the caption so that the user can see which dealer is not on file.
        txtnomconc->setCaption(QStringLiteral("Inconnu (") + code + QLatin1Char(')'));
        return;
    }
    showDealerRecord(*d);
}

// The dealer's name, its type and the type's code (each only when set).
void XA_facges::showDealerRecord(const Dealer& d) {
    if (!d.typ.isNull()) txttyp = vb::Str(d.typ);
    if (!d.nom.isNull()) txtnomconc->setCaption(vb::Str(d.nom));
    // The type is looked up by txttyp, so it has to be set from the dealer before this line.
    if (const std::optional<DealerType> t = findDealerType(*Db1, txttyp)) {
        if (!t->label.isNull()) lbltyp->setCaption(vb::Str(t->label));
        if (!t->code.isNull()) txttypcode = vb::Str(t->code);
    }
}

// ---------------------------------------------------------------- payment terms and due date

void XA_facges::Combo6_LostFocus() {
    // Passing through the list without choosing another term changes nothing:
    // neither the term (a code the list lacks stays) nor a due date typed by hand.
    if (Combo6->Text() == combo6AtEntry_) return;
    // Remembered even when the text holds no code, so that leaving the list again with the same
    // text does nothing.
    combo6AtEntry_ = Combo6->Text();
    const QString code = comboCode(Combo6->Text());
    if (code.isEmpty()) return;   // a text without " # " carries no code
    // ComputeDueDate reads the term from this box, so the code has to be in place before the call.
    Txtrglt->setText(code);
    ComputeDueDate();
}

void XA_facges::Txtrglt_LostFocus() {
    // A code typed over the term's follows as one chosen in the list: the
    // list and the term's label show it, and the due date is its own. A code
    // the table lacks is left to the save, which refuses it.
    const QString code = Txtrglt->Text().trimmed();
    if (code == txtrgltAtEntry_ || code.isEmpty() || !Db1) return;
    // Recorded before the table is asked, so an unknown code is not looked up again each time the
    // box is left.
    txtrgltAtEntry_ = code;
    // The beverage code "11" has its own rule and no row to look up.
    const bool ownRule = profile_->beverageHeader && code == QLatin1String("11");
    if (!ownRule && !findPaymentTerm(*Db1, code)) return;
    selectComboRow(Combo6, code);
    // The list has just been moved by the program. Without this, merely passing through Combo6
    // later would look like a new choice and overwrite a due date typed by hand.
    combo6AtEntry_ = Combo6->Text();
    ComputeDueDate();
}

// Works out Mskedat from the term in Txtrglt and the document date in Mskfdat. An unknown term
// makes the two dates equal: a document of the 12th is then due on the 12th.
void XA_facges::ComputeDueDate() {
    if (!Db1) return;
    const bool gv = profile_->beverageHeader;
    const QString code = Txtrglt->Text();
    if (gv && code == QLatin1String("11")) {
        // No term row is read for this code, so the rule is passed as empty and dueDate works from
        // the code alone.
        Mskedat->setText(dueDate(true, code, Mskfdat->Text(), std::nullopt));
        return;
    }
    req_sql = QStringLiteral("Select * from strparrgt where cde_rglt = ?");
    const std::optional<PaymentTermRow> term = findPaymentTerm(*Db1, code);
    if (!term) {
        Mskedat->setText(Mskfdat->Text());
        return;
    }
    // Emptied first, so that a term without a label does not leave the previous term's label
    // standing.
    Label18->setCaption(QString());
    if (!term->label.isNull()) Label18->setCaption(vb::Str(term->label));
    Mskedat->setText(dueDate(gv, code, Mskfdat->Text(), term->rule));
}

// Refreshes the label alone and leaves the due date untouched, unlike ComputeDueDate. An unknown
// code leaves the label as it is.
void XA_facges::showTermLabel() {
    if (!Db1) return;
    if (const std::optional<PaymentTermRow> term = findPaymentTerm(*Db1, Txtrglt->Text()))
        Label18->setCaption(term->label.isNull() ? QString() : vb::Str(term->label));
}

// ---------------------------------------------------------------- depot (VK)

namespace {
// Gives the index in the Option5 group: "DEP072" gives 1, "Le Tarbel". Any other code, the empty
// one included, gives 2, "Autres", and the frame title then tells which depot it is.
int depotOption(const QString& dep) {
    if (dep == QLatin1String("DEP049")) return 0;
    if (dep == QLatin1String("DEP072")) return 1;
    if (dep == QLatin1String("DEP045")) return 3;
    return 2;
}
} // namespace

void XA_facges::showDepot(const QString& dep) {
    // Keeps Option5_Click from taking this for a click; it would otherwise refuse the change or
    // open the depot grid.
    optionFromCode_ = true;
    Option5[size_t(depotOption(dep))]->setChecked(true);
    optionFromCode_ = false;
    Frame27->setTitle(QStringLiteral("Dépôt : ") + dep);
}

void XA_facges::Option5_Click(int) {
    if (optionFromCode_) return;
    // While the footer frame is shown the depot is fixed. The click has already moved the option,
    // so showDepot puts it back to what txtdep holds.
    if (!Frame9->isHidden()) {
        showDepot(txtdep);
        return;
    }
    // An existing document keeps its depot; only one being added may change it.
    if (!ajout_) {
        ui::MsgBox(QStringLiteral("Impossible de modifier le depot"));
        showDepot(txtdep);
        return;
    }
    if (Option5[0]->isChecked() || Option5[1]->isChecked() || Option5[3]->isChecked()) {
        txtdep = Option5[0]->isChecked()   ? QStringLiteral("DEP049")
                 : Option5[1]->isChecked() ? QStringLiteral("DEP072")
                                           : QStringLiteral("DEP045");
        Frame27->setTitle(QStringLiteral("Dépôt : ") + txtdep);
        return;
    }
    // "Autres" has no code of its own: txtdep stays empty until DBGrid9_DblClick puts the picked
    // customer's code in it.
    txtdep.clear();
    if (!Db1) return;
    req_sql = QStringLiteral("Select * from strclient order by clt_cod");
    Rs1 = db::Recordset::open(Db1, req_sql);
    std::vector<QStringList> rows;
    for (; !Rs1->eof(); Rs1->moveNext())
        rows.push_back({Rs1->text("clt_cod"), Rs1->text("clt_nom"), Rs1->text("clt_resp"), Rs1->text("clt_cp"),
                        Rs1->text("clt_vil")});
    // The loop has left the recordset past its last row, and moving to the first is possible only
    // when there is one.
    if (Rs1->recordCount() > 0) Rs1->moveFirst();
    showPickGrid(PickGrid::Depot, rows,
                 {QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Responsable"),
                  QStringLiteral("C.Postal"), QStringLiteral("Ville")});
}

// The customer grid, shown over the document for a choice (depot "Autres",
// the customer's dealer), then given back to the list.
void XA_facges::showPickGrid(PickGrid use, const std::vector<QStringList>& rows, const QStringList& headings) {
    // Tells DBGrid9_DblClick what the double-click will mean. Whoever asks must supply the code in
    // column 0 of the rows.
    pick_ = use;
    DBGrid9->setParent(Frame100);
    DBGrid9->setGeometry(8, 170, 720, 300);
    DBGrid9->setHeadings(headings);
    DBGrid9->setRows(rows);
    DBGrid9->setVisible(true);
    DBGrid9->raise();
}

// Undoes what showPickGrid changed: purpose, parent, place and headings. DBGrid9 is a single
// control shared with the list, which needs all four back.
void XA_facges::hidePickGrid() {
    pick_ = PickGrid::None;
    DBGrid9->setVisible(false);
    DBGrid9->setParent(Frame200);
    DBGrid9->setGeometry(295, 38, 560, 220);
    DBGrid9->setHeadings({QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Responsable"),
                          QStringLiteral("C.Postal"), QStringLiteral("Ville")});
    DBGrid9->setVisible(false);
}

void XA_facges::DBGrid9_DblClick() {
    if (pick_ == PickGrid::None) return;   // the list's look-up grid
    const int r = DBGrid9->Row();
    const QString code = (r >= 0 && r < DBGrid9->rowCount()) ? DBGrid9->cell(r, 0) : QString();
    // Both the code and the purpose are copied before hidePickGrid, which resets pick_ to None.
    const PickGrid use = pick_;
    hidePickGrid();
    if (use == PickGrid::Depot) {
        txtdep = code;
        Frame27->setTitle(QStringLiteral("Dépôt : ") + txtdep);
        return;
    }
    // The dealer picked becomes the customer's dealer, then the header is filled again.
    Frame1->setVisible(true);
    // Frame1 was hidden by Option4_Click and is shown again before this test, so leaving without a
    // choice does not lose the addresses.
    if (code.isEmpty() || !Db1) return;
    Rs1 = db::Recordset::open(Db1, QStringLiteral("select * from strclient where clt_cod = ?"), {Txtcde->Text()});
    // The dealer is written into the customer's record only when the code finds exactly one.
    if (Rs1->recordCount() != 1) return;
    Rs1->edit();
    Rs1->setValue(QStringLiteral("clt_concess"), code);
    Rs1->update();
    // Read again after the update, so the fill-in works from the stored record with its new
    // dealer.
    Rs1->requery();
    FillHeaderFromCustomer();
}

// ---------------------------------------------------------------- dealer (VK)

void XA_facges::Option4_Click(int index) {
    // Two kinds of click are ignored: those raised by showDealer or by this method itself, and
    // those made while no document is being added or modified.
    if (optionFromCode_) return;
    if (!ajout_ && !modif_) return;
    if (index == 1 && Option4[1]->isChecked()) {
        txtnomconc->setCaption(QStringLiteral("AUCUN"));
        txttelmor->setText(QStringLiteral("N"));
        lbltyp->setCaption(QString());
        txttypcode.clear();
        return;
    }
    // "AUCUN" also serves as a marker: showDealerRecord replaces it only when the dealer has a
    // name. If it still stands afterwards, the customer has no usable dealer and the pick grid
    // opens.
    txtnomconc->setCaption(QStringLiteral("AUCUN"));
    optionFromCode_ = true;
    Option4[0]->setChecked(true);
    optionFromCode_ = false;
    txttelmor->setText(QStringLiteral("O"));
    if (!Rs1 || Rs1->eof() || !Db1) return;
    const std::optional<Dealer> d = findDealer(*Db1, Rs1->text("clt_concess"));
    if (d) showDealerRecord(*d);
    if (txtnomconc->Caption() != QLatin1String("AUCUN")) return;
    // No dealer yet: the dealers by name, to pick the customer's one.
    auto dealers = db::Recordset::open(Db1, QStringLiteral("Select * from strconcess order by con_nom"));
    std::vector<QStringList> rows;
    for (; !dealers->eof(); dealers->moveNext())
        rows.push_back({dealers->text("con_cod"), dealers->text("con_nom"), dealers->text("con_typ"),
                        dealers->text("con_cp"), dealers->text("con_vil")});
    // The grid reaches down to 470 (170 + 300) while Frame1 starts at 330, so the addresses would
    // lie in the same place. DBGrid9_DblClick shows them again.
    Frame1->setVisible(false);
    showPickGrid(PickGrid::Dealer, rows,
                 {QStringLiteral("Code"), QStringLiteral("Concessionnaire"), QStringLiteral("Type"),
                  QStringLiteral("C.Postal"), QStringLiteral("Ville")});
}

// ---------------------------------------------------------------- balance

void XA_facges::ShowCustomerBalance() {
    // In the multi-depot edition, the two depots tested here get no balance, and the accounts
    // database is not opened for them.
    if (profile_->multiDepot && (context().atDepot(shell::depots().tarbel.user) || context().atDepot(shell::depots().ivrene.user))) return;
    // With the list on screen the customer is that of the current row, column 1; otherwise it is
    // the one already in Txtcde.
    if (!DBGrid3->isHidden()) {
        const int r = DBGrid3->Row();
        if (r >= 0 && r < DBGrid3->rowCount()) Txtcde->setText(DBGrid3->cell(r, 1));
    }
    // Opened on first need and kept for the following balances.
    if (!Db4) Db4 = db::Database::open(dataFile(QStringLiteral("compta.mdb")));
    const Balance b = customerBalance(*Db4, Txtcde->Text());
    lblsolcpt->setCaption(b.label);
    montant_sold->setCaption(b.amount);
}

// ---------------------------------------------------------------- vehicle block

void XA_facges::txtimm_Change() {
    // Runs on each change of the registration, including one made by the program, and shows the
    // grid again with the vehicles found.
    if (!Db1) return;
    const VehicleSearch s = vehicleSearch(txtimm->Text(), Txtcde->Text());
    req_sql = s.sql;
    showVehicles(db::Recordset::open(Db1, s.sql, s.params));
}

void XA_facges::DBGrid13_DblClick() {
    const int r = DBGrid13->Row();
    if (r < 0 || r >= DBGrid13->rowCount() || !Db1) return;
    // Setting the box runs txtimm_Change, which refills the grid, so row r may now be another
    // vehicle. From here on the registration is read from the box, not from the grid.
    txtimm->setText(DBGrid13->cell(r, 1));
    QString sql = QStringLiteral("Select * from strvehicule where veh_imm = ?");
    QVariantList params{txtimm->Text()};
    const QString customer = Txtcde->Text();
    // A registration may be on file for several customers, so a known customer narrows the search.
    // Without one, the first by customer code is taken.
    if (!customer.isEmpty() && customer != data::kNoCustomer) {
        sql += QStringLiteral(" and veh_clt = ?");
        params << customer;
    }
    auto rs = db::Recordset::open(Db1, sql + QStringLiteral(" order by veh_imm,veh_clt"), params);
    // Must come after txtimm is set, because that change has just shown the grid again.
    DBGrid13->setVisible(false);
    if (rs->eof()) return;   // deleted meanwhile on another workstation
    txtkm->setText(rs->text("veh_km"));
    // A field not filled on the vehicle's record keeps what was typed in the box. The mileage
    // above is taken over in every case.
    auto setIf = [&](ui::TextBox* box, const char* field) {
        if (!rs->value(field).isNull()) box->setText(rs->text(field));
    };
    setIf(txtmarque, "veh_mar");
    setIf(txtmodele, "veh_mod");
    setIf(txtvin, "veh_vin");
    setIf(txtradio, "veh_radio");
    setIf(txtsec, "veh_sec");
    setIf(txtcle, "veh_cle");
    if (!rs->value("veh_mmaa").isNull()) mskmmaa->setText(rs->text("veh_mmaa"));
    setIf(txtmoteur, "veh_moteur");
    if (!rs->value("veh_clt").isNull()) Txtcde->setText(rs->text("veh_clt"));
    // Brings in the vehicle's owner through the usual path; if it is the customer already read,
    // the header is left as it is.
    Txtcde_LostFocus();
}

void XA_facges::cmdhisto_Click() {
    // The same button closes the history, so a second click runs no query.
    if (!DBGrid5->isHidden()) {
        DBGrid5->setVisible(false);
        return;
    }
    // The lines already invoiced for the registration, newest document first.
    auto vente = db::Database::open(dataFile(QStringLiteral("vente.mdb")));
    auto rs = data::registrationLinesNewestFirst(*vente, txtimm->Text());
    std::vector<QStringList> rows;
    for (; !rs->eof(); rs->moveNext())
        rows.push_back({rs->text("fac_no"), rs->text("fac_lg"), rs->text("fac_art"), rs->text("fac_cok"),
                        rs->text("fac_lib"), rs->text("fac_qtel"), rs->text("fac_remx"), rs->text("fac_pv"),
                        rs->text("fac_ht")});
    DBGrid5->setRows(rows);
    DBGrid5->setVisible(true);
    DBGrid5->raise();
}

void XA_facges::DBGrid5_DblClick() { DBGrid5->setVisible(false); }

// ---------------------------------------------------------------- excise number (GV)

void XA_facges::cmdconge_Click() {
    Frame13->setVisible(false);
    if (!rs3 || rs3->eof()) return;
    const QString cpt = rs3->text("fac_cpt");
    // The number may be corrected on a transferred document, and on a sister-transferred one only
    // where the profile allows it. In other states the frame just closes and nothing is saved.
    const bool corrects = data::isStateLetter(cpt, data::DocumentState::Transferred) ||
                          (profile_->correctsExciseNumber && data::isStateLetter(cpt, data::DocumentState::SisterTransferred));
    if (!corrects) return;
    saveExciseNumber(folder(), documentFile(*profile_, kind()), rs3->text("fac_no"), txtconge->Text(), rs3Image_);
    // Back on the list, which shows the corrected number.
    Frame100->setVisible(false);
    RefreshDocumentList();
}

// ---------------------------------------------------------------- footer boxes

void XA_facges::checkBox(ui::TextBox* box, bool rate) {
    // Checks a footer box as it is left. A blank becomes "0" before the rate test, so checkRate
    // receives a number. An unusual rate only brings a warning and stays in the box.
    if (numberBoxRefused(box)) return;   // told; the box keeps what was typed
    if (box->Text().trimmed().isEmpty()) box->setText(QStringLiteral("0"));
    if (rate && checkRate(box->Text()).warn) ui::MsgBox(kRateWarningText);
}

// The discount, early-payment and surcharge boxes hold percentages and get the rate test; the
// three boxes after them hold amounts, for which a large value is normal.
void XA_facges::Txtrem_LostFocus() { checkBox(Txtrem, true); }
void XA_facges::Txtesc_LostFocus() { checkBox(Txtesc, true); }
void XA_facges::Txtmaj_LostFocus() { checkBox(Txtmaj, true); }
void XA_facges::Txtacpt_LostFocus() { checkBox(Txtacpt, false); }
void XA_facges::Txtexo_LostFocus() { checkBox(Txtexo, false); }
void XA_facges::Txtport_LostFocus() { checkBox(Txtport, false); }
