/*
 * Lets the user browse customers and their vehicles in two linked lists, and add, change or delete
 * a vehicle on a card in the same window. Choosing a customer narrows both lists and offers the
 * choice buttons; adding or changing opens the card, whose validation hands the typed values to
 * saveVehicle. The base statements req_sql1 (vehicles) and req_sql2 (customers) are kept without
 * an order clause, so a heading click sorts what is currently selected. The flags gl_ajout_fic and
 * gl_modif_fic tell the validation which operation is pending, and cmdAnnule_Click brings the
 * window back to its lists after a save, a deletion or a cancel.
 */
#include "masters/vehicles/XA_vehges.h"

#include "data/textforms.h"
#include "data/writesession.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace masters::vehicles;

// The window is described by a table: the fourth column names the container of each row, and a
// container is listed ahead of the rows it holds. Frame99 and Frame3 start hidden, because the
// choice buttons need a customer and the card needs an addition or a change in progress. Txtcod is
// read-only: its value comes from the lists or from gl_clt_sel.
XA_vehges::XA_vehges(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("XA_vehges"));
    setCaption(QStringLiteral("Zarezoz des Véhicules"));
    using namespace ui::layout;
    // clang-format off
    const Item items[] = {
        // name               member            caption                                   in            place
        {"DBGrid2Caption",    gridCaption("DBGrid2"), "",                                 "",           down()},
        {"DBGrid2",           DBGrid2,          "LISTE DES CLIENTS",                      "",           down(1), {.headings = customerListCaptions()}, {dblClick(&XA_vehges::DBGrid2_DblClick), headClick(&XA_vehges::DBGrid2_HeadClick)}},
        {"choice",            rowGroup(),       "",                                       "",           down()},
        {"Frame99",           Frame99,          "Votre choix",                            "choice",     across(), {.hidden = true}},
        {"cmdajout",          cmdajout,         "&Ajouter",                               "Frame99",    across(), {}, click(&XA_vehges::cmdajout_Click)},
        {"cmdmodifier",       cmdmodifier,      "&Modifier",                              "Frame99",    across(), {}, click(&XA_vehges::cmdmodifier_Click)},
        {"cmdsupprime",       cmdsupprime,      "&Supprimer",                             "Frame99",    across(), {}, click(&XA_vehges::cmdsupprime_Click)},
        {"cmdrec",            cmdrec,           "&Autre recherche",                       "Frame99",    across(), {}, click(&XA_vehges::cmdrec_Click)},
        {"search",            panel(),          "",                                       "choice",     across()},
        {"cmdimm",            cmdimm,           "Recherche immat",                        "search",     across(), {}, click(&XA_vehges::cmdimm_Click)},
        {"Label2",            Label2,           "Immatriculation",                        "search",     across()},
        {"txtrecimm",         txtrecimm,        "",                                       "search",     across(), {.length = 9}, change(&XA_vehges::txtrecimm_Change)},
        {"",                  stretch(),        "",                                       "choice",     across()},
        {"DBGrid1Caption",    gridCaption("DBGrid1"), "",                                 "",           down()},
        {"DBGrid1",           DBGrid1,          "LES VEHICULES",                          "",           down(1), {.headings = vehicleListCaptions()}, {dblClick(&XA_vehges::DBGrid1_DblClick), headClick(&XA_vehges::DBGrid1_HeadClick)}},
        {"Frame3",            Frame3,           "Véhicule",                               "",           down(), {.hidden = true}},
        {"",                  label(),          "Client",                                 "Frame3",     cell(0, 0)},
        {"Txtcod",            Txtcod,           "",                                       "Frame3",     cell(0, 1), {.length = 6, .readOnly = true}},
        {"",                  label(),          "Immatriculation",                        "Frame3",     cell(1, 0)},
        {"txtimm",            txtimm,           "",                                       "Frame3",     cell(1, 1), {.length = 9}, lostFocus(&XA_vehges::txtimm_LostFocus)},
        {"",                  label(),          "Marque",                                 "Frame3",     cell(1, 2)},
        {"txtmar",            txtmar,           "",                                       "Frame3",     cell(1, 3), {.length = 10}, lostFocus(&XA_vehges::txtmar_LostFocus)},
        {"",                  label(),          "Modèle",                                 "Frame3",     cell(1, 4)},
        {"txtmod",            txtmod,           "",                                       "Frame3",     cell(1, 5), {.length = 10}, lostFocus(&XA_vehges::txtmod_LostFocus)},
        {"",                  label(),          "V.I.N.",                                 "Frame3",     cell(2, 0)},
        {"txtvin",            txtvin,           "",                                       "Frame3",     cell(2, 1), {.length = 20}, lostFocus(&XA_vehges::txtvin_LostFocus)},
        {"",                  label(),          "MM/AA",                                  "Frame3",     cell(2, 2)},
        {"mskmmaa",           mskmmaa,          "",                                       "Frame3",     cell(2, 3)},
        {"",                  label(),          "Dernier kilométrage connu",              "Frame3",     cell(2, 4)},
        {"txtkm",             txtkm,            "",                                       "Frame3",     cell(2, 5), {.length = 9}, lostFocus(&XA_vehges::txtkm_LostFocus)},
        {"",                  label(),          "N° Moteur",                              "Frame3",     cell(3, 0)},
        {"txtmoteur",         txtmoteur,        "",                                       "Frame3",     cell(3, 1, 1, 3), {.length = 30}},
        {"Frame6",            Frame6,           "",                                       "Frame3",     cell(4, 0, 1, 6)},
        {"",                  label(),          "Auto Radio",                             "Frame6",     across()},
        {"txtradio",          txtradio,         "",                                       "Frame6",     across(), {.length = 10}, lostFocus(&XA_vehges::txtradio_LostFocus)},
        {"",                  label(),          "Sécurité",                               "Frame6",     across()},
        {"txtsec",            txtsec,           "",                                       "Frame6",     across(), {.length = 10}, lostFocus(&XA_vehges::txtsec_LostFocus)},
        {"",                  label(),          "Code clé",                               "Frame6",     across()},
        {"txtcle",            txtcle,           "",                                       "Frame6",     across(), {.length = 10}, lostFocus(&XA_vehges::txtcle_LostFocus)},
        {"buttons",           panel(),          "",                                       "Frame3",     cell(5, 0, 1, 6)},
        {"cmdValide",         cmdValide,        "&Valider",                               "buttons",    across(), {}, click(&XA_vehges::cmdValide_Click)},
        {"cmdAnnule",         cmdAnnule,        "&Annuler",                               "buttons",    across(), {}, click(&XA_vehges::cmdAnnule_Click)},
        {"",                  stretch(),        "",                                       "buttons",    across()},
    };
    // clang-format on
    build(this, items);
    mskmmaa->setMask(QStringLiteral("##/####"));
    resize(1000, 680);
}

XA_vehges::~XA_vehges() = default;

// The registration, make, model, VIN and the radio, security and key codes
// are kept in capitals.
namespace {
void upperCase(ui::TextBox* b) { b->setText(b->Text().toUpper()); }
} // namespace
void XA_vehges::txtimm_LostFocus() { upperCase(txtimm); }
void XA_vehges::txtmar_LostFocus() { upperCase(txtmar); }
void XA_vehges::txtmod_LostFocus() { upperCase(txtmod); }
void XA_vehges::txtvin_LostFocus() { upperCase(txtvin); }
void XA_vehges::txtradio_LostFocus() { upperCase(txtradio); }
void XA_vehges::txtsec_LostFocus() { upperCase(txtsec); }
void XA_vehges::txtcle_LostFocus() { upperCase(txtcle); }

// A mileage that is not a number becomes 0.
void XA_vehges::txtkm_LostFocus() {
    // A blank box stays blank, and "0" is left alone even with spaces around it. Other text that
    // mileageOf reads as zero is replaced by "0".
    if (mileageOf(txtkm->Text()) == 0 && !txtkm->Text().trimmed().isEmpty() && txtkm->Text().trimmed() != QLatin1String("0"))
        txtkm->setText(QStringLiteral("0"));
}

// Both flags are cleared before the file is opened, so cmdValide_Click does nothing until a card
// has been opened. When the opening throws, the error is shown and the lists are not filled.
void XA_vehges::Form_Load() {
    gl_ajout_fic = vbFalse;
    gl_modif_fic = vbFalse;
    try {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        req_sql1 = allVehicles();
        req_sql2 = allCustomers();
        showVehicles(req_sql1, QStringLiteral(" order by veh_clt, veh_imm"));
        showCustomers(req_sql2, QString());
        Label2->setVisible(false);
        txtrecimm->setVisible(false);
        // A customer already chosen in gl_clt_sel sends the window straight to a new card for that
        // customer, without the registration search button.
        if (!gl_clt_sel.isEmpty()) {
            cmdimm->setVisible(false);
            cmdajout_Click();
        }
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

// The model is created on first use, belongs to the form through its Qt parent, and is then reused
// by later queries. `order` is simply appended to the statement, so a caller whose statement
// already ends with an order clause must pass an empty text. Errors are left to the caller.
void XA_vehges::showVehicles(const masters::SqlQuery& q, const QString& order) {
    if (!vehicles_) vehicles_ = new ui::QueryModel(this);
    vehicles_->setQuery(Db1, q.sql + order, q.params, vehicleListFields());
    vehicles_->setHeadings(vehicleListCaptions());
    DBGrid1->setModel(vehicles_);
}

// Works as showVehicles does, for the customer grid and its own model.
void XA_vehges::showCustomers(const masters::SqlQuery& q, const QString& order) {
    if (!customers_) customers_ = new ui::QueryModel(this);
    customers_->setQuery(Db1, q.sql + order, q.params, customerListFields());
    customers_->setHeadings(customerListCaptions());
    DBGrid2->setModel(customers_);
}

// Narrows both lists to one customer. The two base statements are replaced as well, so that later
// heading clicks sort this customer's rows and not the whole file. It catches nothing: callers
// wrap it in their own try.
void XA_vehges::showCustomerLists(const QString& customer) {
    req_sql2 = customerOnly(customer);
    req_sql1 = vehiclesOf(customer);
    showCustomers(req_sql2, QString());
    showVehicles(req_sql1, QStringLiteral(" order by veh_clt, veh_imm"));
}

// Gives an empty text when no valid row is current. Callers rely on this: an empty registration
// means that there is nothing to change or delete.
QString XA_vehges::vehicleRowField(int col) const {
    const int row = DBGrid1->Row();
    return row >= 0 && row < DBGrid1->rowCount() ? DBGrid1->cell(row, col) : QString();
}

// The chosen code is put in Txtcod even though the card is hidden. cmdajout_Click does not clear
// that box, so a vehicle added next belongs to this customer, and cmdAnnule_Click reads it to know
// which lists to show.
void XA_vehges::DBGrid2_DblClick() {
    const int row = DBGrid2->Row();
    if (!Db1 || row < 0 || row >= DBGrid2->rowCount()) return;
    Txtcod->setText(DBGrid2->cell(row, 0));
    try {
        showCustomerLists(Txtcod->Text());
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
    Frame99->setVisible(true);
    Frame3->setVisible(false);
}

void XA_vehges::DBGrid2_HeadClick(int col) {
    if (!Db1) return;
    // The sorted statement is built from req_sql2 without replacing it, so a second heading click
    // starts again from the unsorted selection instead of adding to the previous order.
    const masters::SqlQuery q = masters::withOrder(req_sql2, QStringLiteral(" order by ") + customerListFields().value(col));
    // The global receives a text with the parameter values written in, since a plain string cannot
    // carry the parameters separately.
    gl_req_sql = masters::inlineLiterals(q);
    showCustomers(q, QString());
}

// Sorts whichever selection req_sql1 holds at that moment: the whole file, one customer's vehicles
// or the result of a registration search. The column number indexes vehicleListFields(), the same
// list that feeds the grid, so both keep the same order.
void XA_vehges::DBGrid1_HeadClick(int col) {
    if (!Db1) return;
    const masters::SqlQuery q = masters::withOrder(req_sql1, QStringLiteral(" order by ") + vehicleListFields().value(col));
    gl_req_sql = masters::inlineLiterals(q);
    showVehicles(q, QString());
}

// Goes back to the complete lists and hides the choice buttons until a customer is chosen again.
void XA_vehges::cmdrec_Click() {
    if (!Db1) return;
    req_sql1 = allVehicles();
    req_sql2 = allCustomers();
    showVehicles(req_sql1, QStringLiteral(" order by veh_clt, veh_imm"));
    showCustomers(req_sql2, QString());
    Frame99->setVisible(false);
}

// The search box takes the place of its button. DBGrid1_DblClick does the reverse.
void XA_vehges::cmdimm_Click() {
    cmdimm->setVisible(false);
    Label2->setVisible(true);
    txtrecimm->setVisible(true);
    txtrecimm->setText(QString());
    txtrecimm->setFocus();
}

// Runs a new query at each change of the text. The result can mix several customers, hence the
// order by registration first and customer second, the opposite of the other vehicle lists.
void XA_vehges::txtrecimm_Change() {
    if (!Db1) return;
    req_sql1 = vehiclesByRegistration(txtrecimm->Text());
    showVehicles(req_sql1, QStringLiteral(" order by veh_imm, veh_clt"));
}

// ------------------------------------------------------------------ card

void XA_vehges::ClearVehicleCard() {
    // Txtcod is deliberately not in this list: cmdajout_Click depends on the customer code
    // surviving the clearing.
    for (ui::TextBox* b : {txtimm, txtmar, txtmod, txtvin, txtradio, txtcle, txtsec, txtmoteur}) b->setText(QString());
    mskmmaa->setText(QString());
    txtkm->setText(QStringLiteral("0"));
}

// Clearing first matters for the month and year: the masked box is written only when the row has a
// value, and would otherwise keep that of the vehicle shown before.
void XA_vehges::ShowVehicle(const db::Recordset& rs) {
    ClearVehicleCard();
    const VehicleCard c = vehicleCardOf(rs);
    Txtcod->setText(c.customer);
    txtimm->setText(c.registration);
    txtmar->setText(c.make);
    txtmod->setText(c.model);
    txtvin->setText(c.vin);
    if (!c.monthYear.isEmpty()) mskmmaa->setText(c.monthYear);
    txtradio->setText(c.radio);
    txtsec->setText(c.security);
    txtcle->setText(c.key);
    txtmoteur->setText(c.engine);
    txtkm->setText(c.mileage);
    // The image of the row as read goes to saveVehicle with the card. It must come from the same
    // recordset that filled the boxes, so that it describes what the user saw.
    cardImage_ = db::RowImage::of(rs);
}

// The values are matched to the members of VehicleCard by position. Several are plain texts, so
// swapping two would compile and store them in the wrong fields; note that the key code comes
// before the security code here.
VehicleCard XA_vehges::WriteVehicle() const {
    return {Txtcod->Text(), txtimm->Text(), txtmar->Text(), txtmod->Text(), txtvin->Text(), mskmmaa->Text(),
            txtkm->Text(), txtradio->Text(), txtcle->Text(), txtsec->Text(), txtmoteur->Text()};
}

// Unsaved changes exist only while the card is open in add or change mode and its boxes differ
// from the snapshot taken when it was opened. isHidden() looks at the frame's own state, so a
// window that is merely not on screen does not make the card count as closed.
bool XA_vehges::hasUnsavedChanges() const {
    if (Frame3->isHidden() || (gl_ajout_fic != vbTrue && gl_modif_fic != vbTrue)) return false;
    return ui::snapshotOf(Frame3) != cardState_;
}

// cmdValide_Click returns nothing, so success is deduced from the state it leaves: a successful
// save closes the card and clears the flags, while a refusal leaves the card open with its typed
// changes still pending.
bool XA_vehges::saveChanges() {
    cmdValide_Click();
    return !hasUnsavedChanges();
}

// With no card open there is nothing to cancel, hence no button.
ui::CommandButton* XA_vehges::escapeButton() const { return Frame3->isHidden() ? nullptr : cmdAnnule; }

void XA_vehges::cmdajout_Click() {
    ClearVehicleCard();
    gl_ajout_fic = vbTrue;
    gl_modif_fic = vbFalse;
    // A new vehicle has no row as read, so the image of a card opened earlier must not follow it
    // into the save.
    cardImage_.clear();
    Frame3->setVisible(true);
    if (!gl_clt_sel.isEmpty()) Txtcod->setText(gl_clt_sel);
    txtimm->setFocus();
    // Taken last, once the customer code is filled in, so that the preset values do not count as
    // changes by the user.
    cardState_ = ui::snapshotOf(Frame3);
}

void XA_vehges::cmdmodifier_Click() {
    // Both keys are read before showVehicles replaces the rows of the grid they come from.
    const QString customer = data::code6(vehicleRowField(0));
    const QString registration = vehicleRowField(1);
    if (!Db1 || registration.isEmpty()) return;
    try {
        auto rs = db::Recordset::open(Db1, QStringLiteral("Select * from strvehicule where veh_clt = ? and veh_imm = ?"),
                                      {customer, registration});
        // The base statement covers all the customer's vehicles, although the grid is about to
        // show only the chosen one. A heading click therefore brings back and sorts the customer's
        // full list.
        req_sql1 = vehiclesOf(customer);
        showVehicles({rs->sql(), rs->params()}, QString());
        // The vehicle may have been deleted since the list was read. The card is then not opened
        // and the flags stay as they were.
        if (rs->recordCount() == 0) return;
        ShowVehicle(*rs);
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
        return;
    }
    // The key under which the row is stored. The boxes may change afterwards, so saveVehicle
    // receives these to find the original row, and cmdValide_Click compares ancimm with the typed
    // registration.
    ancclt = Txtcod->Text();
    ancimm = txtimm->Text();
    gl_ajout_fic = vbFalse;
    gl_modif_fic = vbTrue;
    Frame99->setVisible(false);
    Frame3->setVisible(true);
    txtimm->setFocus();
    cardState_ = ui::snapshotOf(Frame3);
}

// Choosing a vehicle ends a registration search: its button comes back before the card opens.
void XA_vehges::DBGrid1_DblClick() {
    cmdimm->setVisible(true);
    Label2->setVisible(false);
    txtrecimm->setVisible(false);
    cmdmodifier_Click();
}

// The card's boxes receive the key even though the card is not opened, because the closing call to
// cmdAnnule_Click takes from Txtcod the customer whose lists it shows again. That call also runs
// when the user answers no or the deletion fails.
void XA_vehges::cmdsupprime_Click() {
    const QString customer = data::code6(vehicleRowField(0));
    const QString registration = vehicleRowField(1);
    if (!Db1 || registration.isEmpty()) return;
    Txtcod->setText(customer);
    txtimm->setText(registration);
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer cette immatriculation ? ") + registration,
                   ui::vbYesNo + ui::vbQuestion) == ui::vbYes) {
        try {
            // Customer and registration together identify the vehicle, so the same registration
            // under another customer is not touched.
            Db1->execute(QStringLiteral("delete from strvehicule where veh_clt = ? and veh_imm = ?"), {customer, registration});
        } catch (const std::exception& e) {
            ShowDataAccessError(e);
        }
    }
    cmdAnnule_Click();
}

// Also serves as the common ending of a save and of a deletion: it reloads the lists, closes the
// card, clears both flags and restores the pointer.
void XA_vehges::cmdAnnule_Click() {
    // back to the lists of the card's customer
    QString customer = Txtcod->Text();
    // Without a code on the card, the customer of the current vehicle row is used. If that is
    // empty too, the lists stay as they are and the choice buttons are hidden.
    if (customer.isEmpty()) customer = vehicleRowField(0);
    if (Db1 && !customer.isEmpty()) {
        try {
            showCustomerLists(customer);
        } catch (const std::exception& e) {
            ShowDataAccessError(e);
        }
    }
    Frame99->setVisible(!customer.isEmpty());
    Frame3->setVisible(false);
    gl_ajout_fic = vbFalse;
    gl_modif_fic = vbFalse;
    ui::setMousePointer(ui::vbDefault);
}

// Checks the card, asks about the history, then saves in one session. Each refusal returns before
// cmdAnnule_Click, so the card remains open with what was typed.
void XA_vehges::cmdValide_Click() {
    const bool adding = gl_ajout_fic == vbTrue;
    if ((!adding && gl_modif_fic != vbTrue) || !Db1) return;
    if (Txtcod->Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral(" N° client obligatoire"), ui::vbOKOnly);
        return;
    }
    // Repeated here because the validation can be reached while the focus is still in the box,
    // through saveChanges for instance, before txtimm_LostFocus has run. It also precedes the
    // comparison with ancimm: "ab123cd" typed over "AB123CD" is no change and raises no question.
    txtimm->setText(txtimm->Text().toUpper());
    if (txtimm->Text().isEmpty()) {
        ui::MsgBox(QStringLiteral(" Immatriculation obligatoire"), ui::vbOKOnly);
        txtimm->setFocus();
        return;
    }
    Txtcod->setText(data::code6(Txtcod->Text()));
    // the question comes before the write: no file stays locked while it waits
    bool carry = false;
    // Asked only for an existing vehicle whose registration changes. For an addition `carry` stays
    // false, as there is no former registration to replace.
    if (!adding && txtimm->Text() != ancimm)
        carry = ui::MsgBox(QStringLiteral("Voulez-vous modifier l'immatriculation dans l'historique véhicule ? "),
                           ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
    ui::setMousePointer(ui::vbHourglass);
    try {
        // The sales and history files are attached to the session, so that saveVehicle can work on
        // them through the single database it is given.
        auto session = data::WriteSession(gl_chemin, QStringLiteral("zendaro.mdb"))
                           .attach(QStringLiteral("vente.mdb"))
                           .attach(QStringLiteral("historic.mdb"))
                           .database();
        const VehicleSave s = saveVehicle(*session, WriteVehicle(), adding, ancclt, ancimm, carry,
                                          shell::edition().customers.headerRegistration, cardImage_);
        // The hourglass is removed before any message, since the window then waits for the user.
        // The two catch blocks do the same, as an exception skips this line.
        ui::setMousePointer(ui::vbDefault);
        if (s.status == VehicleSave::Exists) {
            // the card stays as typed: the registration has to change
            ui::MsgBox(QStringLiteral("Cette immatriculation/client existe déjà"), ui::vbOKOnly);
            txtimm->setFocus();
            return;
        }
        if (s.status == VehicleSave::Missing) {
            // Deleted on another workstation since its card was read: what
            // was typed stays on the card, which a new validation adds again.
            ui::MsgBox(QStringLiteral("Cette immatriculation/client n'existe pas") +
                           QStringLiteral("\n\n") + CardDeletedMeanwhileText(QStringLiteral("ce véhicule"), true),
                       ui::vbOKOnly + ui::vbExclamation);
            // The change becomes an addition: the next validation takes the adding path, does not
            // ask about the history and has no earlier row to compare with, hence the cleared
            // image.
            gl_ajout_fic = vbTrue;
            gl_modif_fic = vbFalse;
            cardImage_.clear();
            txtimm->setFocus();
            return;
        }
        // The saved content becomes the reference before the card closes, so what was just written
        // no longer counts as unsaved.
        cardState_ = ui::snapshotOf(Frame3);
        cmdAnnule_Click();
    } catch (const db::RuntimeError& e) {
        ui::setMousePointer(ui::vbDefault);
        // A row changed elsewhere gets its own explanation. The card is not closed, so the typed
        // values remain visible; other database errors get the general message.
        if (e.number() == db::errDataChanged)
            ui::MsgBox(db::errorText(db::errDataChanged) +
                           QStringLiteral("\n\nUn autre poste a modifié ce véhicule depuis que sa fiche a été lue : "
                                          "rien n'a été enregistré."),
                       ui::vbOKOnly + ui::vbExclamation);
        else
            ShowDataAccessError(e);
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        ShowDataAccessError(e);
    }
}

#include "moc_XA_vehges.cpp"
