// Delivery-note invoicing screen: criteria, generation data, the selection
// and its list, the list of unbilled notes, the release of this
// workstation's reservations, and the invoice run with its hand-off.
#include "documents/XA_blges.h"

#include "documents/guarded.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/requests.h"
#include "shell/mvfinit.h"

#include <QDate>

using namespace documents;
using namespace documents::blv;

namespace {

// Turns waiting delivery notes into invoices, in steps that each show their own part of the
// window. cmdValide_Click leads from the choice of one note, one customer or a period to the
// dates, and Cmdvalid_edt_Click builds the selection, reserving the notes in the period case.
// Cmdfact_Click hands the selected notes to invoiceNotes, reports the result, passes the new
// invoices to printing and closes. The notes_ list links these steps: while it is empty no run can
// start. Form_Unload goes through Cmdfinvisu_Click, which gives this workstation's reservations
// back.
const shell::DocumentEdition& documentsEdition() { return shell::edition().documents; }

// What a run made: "Facture créée : n° 000041.", "3 factures créées : n° 000041
// à 000043.", or the numbers one by one when others came in between.
QString invoicesMadeText(const QStringList& invoices) {
    // The list must hold at least one number, since first() and last() are read below;
    // Cmdfact_Click tests for that before it calls.
    if (invoices.size() == 1) return QStringLiteral("Facture créée : n° %1.").arg(invoices.first());
    bool following = true;
    // Compares each number with the one before it and stops at the first gap. For 000041, 000042,
    // 000044 the third is not 42 + 1, so the numbers are joined with commas; without the gap the
    // text would give only the first and last.
    for (qsizetype i = 1; i < invoices.size() && following; ++i)
        following = invoices[i].toLongLong() == invoices[i - 1].toLongLong() + 1;
    const QString numbers = following ? invoices.first() + QStringLiteral(" à ") + invoices.last()
                                      : invoices.join(QStringLiteral(", "));
    return QStringLiteral("%1 factures créées : n° %2.").arg(invoices.size()).arg(numbers);
}

// A date mask holding a real date "dd/mm/yyyy".
bool realDate(const ui::MaskedDate* box) {
    // Text of any other length is refused, whatever IsDate makes of it: "1/2/24" fails on its
    // size, while "01/02/2024" goes on to the date test.
    const QString t = box->Text();
    return !box->isEmpty() && t.size() == 10 && vb::IsDate(t);
}

// Hands the run's invoices to a print form by name; a form missing from this
// build says so and the caller goes on.
void openPrintForm(const QString& name, const shell::PrintRequest& request) {
    if (!ui::forms::hasFactory(name)) {
        ui::MsgBox(QStringLiteral("L'édition ") + name + QStringLiteral(" n'est pas disponible dans cette version : ") +
                   shell::notAvailableText());
        return;
    }
    ui::forms::show(name, request);
}

} // namespace

XA_blges::XA_blges(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("XA_blges"));
    setCaption(QStringLiteral("Génération de factures à partir de Bons Livraison"));
    using namespace ui::layout;
    // Each row gives the name, the member, the caption, the container's name, the place, the
    // options and the handler, and a container's own row stands above the rows that name it.
    // Frame2, Frame3 and Frame4 share the "criteria" panel because only the frame of the chosen
    // option is shown. The Option2 rows carry no handler here; theirs is connected at the end of
    // the constructor.
    const Item items[] = {
        {"top", panel(), QString(), "", down()},
        {"Frame1", Frame1, QStringLiteral("Sélection des Bons à Facturer"), "top", across()},
        {"Option1(0)", Option1[0], QStringLiteral("Un Bon de Livraison"), "Frame1", down(), {}, click(&XA_blges::Option1_Click, 0)},
        {"Option1(1)", Option1[1], QStringLiteral("Un Client"), "Frame1", down(), {}, click(&XA_blges::Option1_Click, 1)},
        {"Option1(2)", Option1[2], QStringLiteral("Une Période de facturation"), "Frame1", down(), {}, click(&XA_blges::Option1_Click, 2)},
        {"Frame5", Frame5, QString(), "Frame1", down()},
        {"cmdValide", cmdValide, QStringLiteral("&Valider"), "Frame5", across(), {}, click(&XA_blges::cmdValide_Click)},
        {"cmdAnnule", cmdAnnule, QStringLiteral("&Annuler"), "Frame5", across(), {}, click(&XA_blges::cmdAnnule_Click)},
        {"", stretch(), QString(), "Frame1", down()},
        {"criteria", panel(), QString(), "top", across(1)},
        {"Frame2", Frame2, QString(), "criteria", down()},
        {"", label(), QStringLiteral("N° du bon à facturer "), "Frame2", across()},
        {"Txtnbl", Txtnbl, QString(), "Frame2", across(), {.length = 6}, lostFocus(&XA_blges::Txtnbl_LostFocus)},
        {"", stretch(), QString(), "Frame2", across()},
        {"Frame3", Frame3, QString(), "criteria", down()},
        {"", label(), QStringLiteral("N° du client à facturer "), "Frame3", across()},
        {"Txtclt", Txtclt, QString(), "Frame3", across(), {.length = 6}, lostFocus(&XA_blges::Txtclt_LostFocus)},
        {"", stretch(), QString(), "Frame3", across()},
        {"Frame4", Frame4, QString(), "criteria", down()},
        {"", label(), QStringLiteral("N° période à facturer (=9 si toutes)"), "Frame4", across()},
        {"Txtper", Txtper, QString(), "Frame4", across(), {.length = 1}, lostFocus(&XA_blges::Txtper_LostFocus)},
        {"", stretch(), QString(), "Frame4", across()},
        {"", stretch(), QString(), "criteria", down()},
        {"Frame6", Frame6, QStringLiteral("Génération des factures suite à la sélection ci-dessus"), "", down()},
        {"", label(), QStringLiteral("Date de facturation"), "Frame6", cell(0, 0)},
        {"Mskdatfac", Mskdatfac, QString(), "Frame6", cell(0, 1)},
        {"", label(), QStringLiteral("Nous transférerons les Bons dont la date est inférieure ou égale au"), "Frame6",
         cell(1, 0)},
        {"Mskdatliv", Mskdatliv, QString(), "Frame6", cell(1, 1)},
        {"Frame8", Frame8, QStringLiteral("Choix du transfert"), "Frame6", cell(2, 0)},
        {"Option2(0)", Option2[0], QStringLiteral("Telmor France"), "Frame8", across()},
        {"Option2(1)", Option2[1], QStringLiteral("Autres"), "Frame8", across()},
        {"Frame9", Frame9, QStringLiteral("TYPE DE CONCESSIONNAIRE"), "Frame6", cell(2, 1)},
        {"Combo1", Combo1, QString(), "Frame9", across(), {.editable = false, .minWidth = 220}, lostFocus(&XA_blges::Combo1_LostFocus)},
        {"lblcon", lblcon, QString(), "Frame9", across(), {.hidden = true}},
        {"txtcon", txtcon, QString(), "Frame9", across(), {.length = 3, .hidden = true}},
        {"Frame7", Frame7, QString(), "Frame6", cell(3, 0, 1, 2)},
        {"Cmdvalid_edt", Cmdvalid_edt, QStringLiteral("&Valider"), "Frame7", across(), {}, click(&XA_blges::Cmdvalid_edt_Click)},
        {"Cmdannul_edt", Cmdannul_edt, QStringLiteral("&Annuler"), "Frame7", across(), {}, click(&XA_blges::Cmdannul_edt_Click)},
        {"", stretch(), QString(), "Frame7", across()},
        {"DBGrid1", DBGrid1, QString(), "", down(1), {.minHeight = 380}},
        {"buttons", panel(), QString(), "", down()},
        {"cmdvisu", cmdvisu, QStringLiteral("Visualisation de tous les Bons non facturés"), "buttons", across(), {}, click(&XA_blges::cmdvisu_Click)},
        {"Cmdfact", Cmdfact, QStringLiteral("&Création des factures"), "buttons", across(), {}, click(&XA_blges::Cmdfact_Click)},
        {"Cmdfinvisu", Cmdfinvisu, QStringLiteral("&Quitter"), "buttons", across(), {}, click(&XA_blges::Cmdfinvisu_Click)},
        {"", stretch(), QString(), "buttons", across()},
        {"Txtrglt", Txtrglt, QString(), "buttons", across(), {.length = 2, .hidden = true}},
        {"Mskdatech", Mskdatech, QString(), "buttons", across(), {.hidden = true}},
        {"", stretch(), QString(), "", down()},   // the room the hidden list leaves
    };
    build(this, items);
    // Both dates show as "17-janv.-2024" once the user has left them.
    Mskdatfac->setFormat(QStringLiteral("dd-mmm-yyyy"));
    Mskdatliv->setFormat(QStringLiteral("dd-mmm-yyyy"));
    // The presets match what is left visible below: the period option goes with Frame4, the only
    // criteria frame not hidden, and "Autres" goes with the hidden dealer type frame. Option2 has
    // no handler connected yet, so its preset does not reach Option2_Click.
    Option1[2]->setChecked(true);
    Option2[1]->setChecked(true);
    Frame6->hide();
    Cmdfinvisu->hide();
    Cmdfact->hide();
    DBGrid1->hide();
    Frame2->hide();
    Frame3->hide();
    Frame9->hide();
    // The size is given in twips and divided by the screen's ratio: at 15 twips per pixel, 10500
    // by 8000 becomes 700 by 533 pixels, the fraction being cut off.
    resize(int(10500 / ui::twipsPerPixelX()), int(8000 / ui::twipsPerPixelY()));

    model_ = new ui::QueryModel(this);
    // These seven headings pair by position with the seven fields listed in showSelection, so a
    // column must be added, removed or moved in both. The empty heading belongs to fac_nic.
    model_->setHeadings({QStringLiteral("N° BON"), QStringLiteral("N° Client"), QStringLiteral("Nom du Client"), QString(),
                         QStringLiteral("Date BL"), QStringLiteral("C.P."), QStringLiteral("Ville")});

    // The index is captured by value because the loop variable is gone when the click arrives. The
    // guard is there because choosing the first option reads the dealer types from a database.
    for (int i = 0; i < 2; ++i)
        connect(Option2[size_t(i)], &ui::OptionButton::Click, this, [this, i] { guarded([&] { Option2_Click(i); }); });
}

XA_blges::~XA_blges() = default;

// The edition is tested as well as the button, so an edition without several depots never makes a
// sister-firm run. The selection, the release and the run all take their answer from here.
bool XA_blges::sister() const { return documentsEdition().multiDepot && Option2[0]->value(); }

// ---------------------------------------------------------------- load

void XA_blges::Form_Load() {
    // Must be set before the release further down, which finds the reservations to give back by
    // this workstation's name.
    station_ = workstation();
    guarded([&] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("bonliv.mdb")));
        db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
        auto zen = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        // Stays zero outside the beverage edition. Cmdfact_Click passes it to the run as the
        // surcharge.
        xt_maj = 0;
        if (documentsEdition().beverage)
            xt_maj = zen->scalar(QStringLiteral("select par1_max from strparfac where par1_cde = '6'")).toDouble();
        if (documentsEdition().multiDepot) {
            zen->scalar(QStringLiteral("select count(*) from strconcess"));
            zen->scalar(QStringLiteral("select count(*) from strtypconc"));
        } else {
            Frame8->hide();
        }
        // Reservations this workstation left behind when it stopped without
        // closing the screen go back to the state they came from.
        const int released = releaseReservations(gl_chemin, station_);
        if (released > 0)
            ui::MsgBox(QString::number(released) +
                       QStringLiteral(" bon(s) réservé(s) par une sélection interrompue de ce poste ont été rendus à "
                                      "leur état d'origine."));
    });
    // Repeated outside the guarded block, so that the transfer choice is hidden even when an error
    // ended that block before its else branch.
    if (!documentsEdition().multiDepot) Frame8->hide();
    Txtclt->setText(QString());
    Txtnbl->setText(QString());
    Txtper->setText(QString());
    DBGrid1->hide();
    ui::setMousePointer(ui::vbDefault);
    Frame2->hide();
    Frame3->hide();
    Frame9->hide();
    Frame4->show();
}

// However the window closes, the reservations are given back here, so a selection that was never
// invoiced does not keep its notes from the other workstations.
void XA_blges::Form_Unload(bool&) { Cmdfinvisu_Click(); }

// ---------------------------------------------------------------- criteria

void XA_blges::Option1_Click(int index) {
    Frame2->setVisible(index == 0);
    Frame3->setVisible(index == 1);
    Frame4->setVisible(index == 2);
    // criteria() passes on all three boxes without saying which option is chosen. Emptying the two
    // others keeps a number typed under an earlier option from narrowing the new selection.
    if (index != 0) Txtnbl->setText(QString());
    if (index != 1) Txtclt->setText(QString());
    if (index != 2) Txtper->setText(QString());
    ui::TextBox* focus = index == 0 ? Txtnbl : index == 1 ? Txtclt : Txtper;
    // Focus is given only to a box that is on screen; it may not be yet if the option changes
    // before the window is shown.
    if (focus->isVisible()) focus->setFocus();
}

void XA_blges::Txtnbl_LostFocus() { Txtnbl->setText(numberBox(Txtnbl->Text())); }
void XA_blges::Txtclt_LostFocus() { Txtclt->setText(numberBox(Txtclt->Text())); }
void XA_blges::Txtper_LostFocus() { Txtper->setText(periodBox(Txtper->Text())); }

void XA_blges::cmdValide_Click() {
    Frame1->hide();
    cmdvisu->hide();
    Mskdatfac->setText(vb::Date().toString(QStringLiteral("dd/MM/yyyy")));
    Frame6->show();
    // Only the one-note choice gets today as its delivery limit. For a customer or a period the
    // user has to enter the limit, as Cmdvalid_edt_Click refuses a box without a real date.
    if (Option1[0]->value()) Mskdatliv->setText(vb::Date().toString(QStringLiteral("dd/MM/yyyy")));
    if (Mskdatliv->isVisible()) Mskdatliv->setFocus();
}

void XA_blges::cmdAnnule_Click() { ui::forms::unload(this); }
void XA_blges::Cmdannul_edt_Click() { ui::forms::unload(this); }

// ---------------------------------------------------------------- dealer types (VK)

void XA_blges::Option2_Click(int index) {
    // Both buttons lead here, so the index and the button's state are tested together: the type
    // list is loaded only when the first option is really the chosen one, and any other case hides
    // it.
    if (index == 0 && Option2[0]->value()) {
        Frame9->show();
        FillDealerTypes();
    } else {
        Frame9->hide();
    }
}

void XA_blges::FillDealerTypes() {
    Combo1->Clear();
    auto zen = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
    auto rs = db::Recordset::open(zen, QStringLiteral("select * from strtypconc"));
    if (rs->eof()) {
        ui::MsgBox(QStringLiteral("Problème type de Concessionnaire"));
        return;
    }
    // The code is put before the dash because Combo1_LostFocus gets it back by cutting the text
    // there.
    for (; !rs->eof(); rs->moveNext())
        Combo1->AddItem(rs->text("typ_type") + QStringLiteral("- ") + rs->text("typ_lib"));
    // The first type is preselected, which is possible because an empty table has already returned
    // above.
    Combo1->setListIndex(0);
}

void XA_blges::Combo1_LostFocus() {
    // A hidden box means that the choice has already been taken, so a further loss of focus must
    // not take it again. After the first pass the label stands in for the box.
    if (Combo1->isHidden()) return;
    const QString chosen = Combo1->Text();
    lblcon->setCaption(chosen);
    Combo1->hide();
    lblcon->show();
    // Cuts at the first dash: "A1- Nord" has it at position 2 and gives the code "A1". A code that
    // held a dash itself would be cut short, and a text without one leaves txtcon as it was.
    const int dash = chosen.indexOf(QLatin1Char('-'));
    if (dash >= 0) txtcon->setText(chosen.left(dash));
}

// ---------------------------------------------------------------- selection

Criteria XA_blges::criteria() const {
    Criteria c;
    c.nbl = Txtnbl->Text();
    c.clt = Txtclt->Text();
    c.per = Txtper->Text();
    // The limit comes from txtliv and not from the date box, so Cmdvalid_edt_Click has to set
    // txtliv before it calls this.
    c.limit = txtliv;
    c.sister = sister();
    c.dealerType = txtcon->Text();
    return c;
}

void XA_blges::showSelection(const Selection& s) {
    model_->setQuery(Db1, s.sql, s.params,
                     {QStringLiteral("fac_no"), QStringLiteral("fac_cde"), QStringLiteral("fac_nom"),
                      QStringLiteral("fac_nic"), QStringLiteral("fac_fdat"), QStringLiteral("fac_cpc"),
                      QStringLiteral("fac_vilc")});
    DBGrid1->setModel(model_);
}

void XA_blges::Cmdvalid_edt_Click() {
    if (sister()) rewriteDealerKeys(gl_chemin);
    gl_mode_edt = QStringLiteral("EDT");
    if (!realDate(Mskdatliv) || !realDate(Mskdatfac)) {
        ui::MsgBox(QStringLiteral("date maxi livraison incorrecte"));
        return;
    }
    // The boxes are put in form again although leaving them already does so: cmdValide_Click keeps
    // their frame in view, so they can still be changed at this stage, and the values are read
    // just below.
    Txtnbl->setText(numberBox(Txtnbl->Text()));
    Txtclt->setText(numberBox(Txtclt->Text()));
    Txtper->setText(periodBox(Txtper->Text()));
    // One note asked for: without its number every waiting note would
    // be invoiced.
    if (Option1[0]->value() && !holdsCode(Txtnbl->Text())) {
        ui::MsgBox(QStringLiteral("Saisissez le numéro du bon de livraison à facturer."));
        if (Txtnbl->isVisible()) Txtnbl->setFocus();
        return;
    }
    ui::setMousePointer(ui::vbHourglass);
    // Set only once both dates have passed the check. It is also kept for later, as
    // Cmdfinvisu_Click gives the same limit to the release of the reservations.
    txtliv = sortableOf(Mskdatliv->Text());
    const Criteria c = criteria();
    Selection s = waitingNotes(c);
    // notes_ is what the run will invoice, while the grid only displays the query. Both come from
    // the same selection, so they must be refreshed together.
    notes_ = notesOf(Db1, s);
    if (notes_.empty()) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QStringLiteral("AUCUN BON A FACTURER"));
        return;
    }
    ui::MsgBox(QStringLiteral("Il y a ") + QString::number(notes_.size()) + QStringLiteral(" Bons à facturer"));
    // Only a period reserves its notes. The selection is then read again, limited to what is
    // reserved for this workstation, so the list and the run may hold fewer notes than the count
    // just announced.
    if (holdsPeriod(Txtper->Text())) {
        reservePeriod(gl_chemin, notes_, Txtper->Text(), c.sister, station_);
        s = reservedNotes(c, station_);
        notes_ = notesOf(Db1, s);
        // Notes were found above, yet none may have ended up reserved for this workstation. The
        // screen then stays on the dates, and the empty list keeps a run from starting.
        if (notes_.empty()) {
            ui::setMousePointer(ui::vbDefault);
            ui::MsgBox(QStringLiteral("AUCUN BON A FACTURER"));
            return;
        }
    }
    showSelection(s);
    ui::setMousePointer(ui::vbDefault);
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3),
                       static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame6), static_cast<QWidget*>(cmdvisu)})
        w->hide();
    Cmdfinvisu->show();
    Cmdfact->show();
    DBGrid1->show();
}

// ---------------------------------------------------------------- lists

void XA_blges::cmdvisu_Click() {
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3),
                       static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame6)})
        w->hide();
    guarded([&] {
        if (!Db1) return;
        notes_.clear();   // nothing can be invoiced from this list
        const Selection s = unbilledNotes();
        showSelection(s);
        if (model_->queryRowCount() > 0) {
            // The creation button is left out on purpose: this list is for reading only, and
            // leaving it goes through Cmdfinvisu_Click.
            Cmdfinvisu->show();
            DBGrid1->show();
            cmdvisu->hide();
        } else {
            ui::MsgBox(QStringLiteral("TOUS LES BONS SONT FACTURES"));
        }
    });
}

void XA_blges::Cmdfinvisu_Click() {
    guarded([&] {
        // Without a data folder there is nowhere to release anything. Otherwise the limit and the
        // sister choice of the last selection go along, unlike the release at load, which knows
        // only the workstation.
        if (!gl_chemin.isEmpty()) releaseReservations(gl_chemin, station_, txtliv, sister());
    });
    notes_.clear();
    // The grid's model is emptied as well as hidden, so that the rows of the old selection are not
    // found there when the grid is shown again.
    model_->clear();
    Cmdfinvisu->hide();
    DBGrid1->hide();
    Cmdfact->hide();
    cmdvisu->show();
    Frame1->show();
    // The frames are chosen by what the boxes hold and not by the option buttons. Since
    // Option1_Click empties the other boxes, going back from a list shows the frame of the
    // criterion that was used, with its value still in it.
    Frame2->setVisible(holdsCode(Txtnbl->Text()));
    Frame3->setVisible(holdsCode(Txtclt->Text()));
    Frame4->setVisible(holdsPeriod(Txtper->Text()));
}

// ---------------------------------------------------------------- the run

void XA_blges::Cmdfact_Click() {
    // Stops a run when no selection stands behind the button, as after the list of unbilled notes
    // or once a run has used up its notes.
    if (notes_.empty()) return;
    RunRequest r;
    r.dataFolder = gl_chemin;
    r.edition = gl_spe_cod;
    r.uti = gl_uti;
    r.station = station_;
    r.invoiceDate = Mskdatfac->Text();
    r.oneNoteMode = Option1[0]->value();
    r.sister = sister();
    r.surcharge = xt_maj;
    // The request takes the notes before notes_ is cleared further down. From here on the run
    // depends on the request and no longer on the screen.
    r.notes = notes_;
    ui::setMousePointer(ui::vbHourglass);
    // Comes after the request is filled and so does not alter it. When the run makes an invoice,
    // the last customer's code replaces this one below.
    if (r.sister) Txtclt->setText(kSisterFirm);
    // Kept in a member because handOver reads the invoice numbers after this method has reported
    // them.
    lastRun_ = invoiceNotes(r);
    const RunResult& res = lastRun_;
    ui::setMousePointer(ui::vbDefault);
    // Cleared whatever the outcome, so the same notes cannot be sent to a second run from this
    // list.
    notes_.clear();
    if (!res.invoices.isEmpty()) {
        // The work boxes hold what the last invoice's header was built with.
        Txtno = res.invoices.last();
        Txtlg = QString::number(res.lastLine);
        xclt_rglt = res.lastPaymentCode;
        Txtclt->setText(res.lastCustomer);
        Txtrglt->setText(res.lastPaymentCode);
        Mskdatech->setText(res.lastDueDate);
        Txtdatf = sortableOf(r.invoiceDate);
    }
    // A failure does not end the method: the invoices made before it stand, so they are still
    // announced and handed to printing below.
    if (res.failed) {
        ShowDataAccessError(res.errorNumber, res.errorText);
        ui::MsgBox(QStringLiteral("Facturation interrompue : ") + QString::number(res.invoices.size()) +
                   QStringLiteral(" facture(s) créée(s) avant l'erreur. La facture en cours n'a pas été écrite : "
                                  "ses bons restent à facturer."));
    }
    if (res.seriesFull) ui::MsgBox(kInvoiceSeriesFullText);
    // Notes left out are named one by one, here and in the next message, because the rest of the
    // run succeeded and nothing else on the screen would show that they are missing.
    if (!res.skipped.isEmpty())
        ui::MsgBox(QString::number(res.skipped.size()) +
                   QStringLiteral(" bon(s) facturé(s) ou réservé(s) entre-temps par un autre poste n'ont pas été "
                                  "facturés ici : ") +
                   res.skipped.join(QStringLiteral(", ")));
    if (!res.tooLong.isEmpty())
        ui::MsgBox(QStringLiteral("Bon(s) non facturé(s) : trop de lignes pour une seule facture (") +
                   QString::number(kLastInvoiceLine) + QStringLiteral(" au plus) : ") +
                   res.tooLong.join(QStringLiteral(", ")));
    if (!res.invoices.isEmpty()) ui::MsgBox(invoicesMadeText(res.invoices), ui::vbOKOnly + ui::vbInformation);
    // Printing is handed over before the window closes, since handOver reads lastRun_ from this
    // form. Closing then runs the release in Form_Unload, which gives back reservations this
    // workstation still holds on notes that were not invoiced.
    handOver();
    cmdAnnule_Click();
}

// The run's invoices go to the edition's print form.
void XA_blges::handOver() {
    const shell::PrintingEdition& printing = shell::edition().printing;
    // Tested before the empty-run check, so such an edition shows this message even when the run
    // made no invoice, and no print form is opened for it.
    if (printing.deliveryInvoicingPrintedByHand) {
        ui::MsgBox(QStringLiteral("Tamsi, lance ton édition manuellement"));
        return;
    }
    if (lastRun_.invoices.isEmpty()) return;
    // The invoices of the run: from its first up to the last number of the series.
    // New invoices, printed for the first time with their bills, for every
    // customer: nothing of an earlier print applies.
    shell::PrintRequest request;
    request.kind = documents::Kind::FBL;
    // Printing starts at the first invoice of this run; an empty list has already returned above,
    // so first() is valid.
    request.first = request.current = lastRun_.invoices.first();
    request.last = QStringLiteral("450000");
    request.mode = QStringLiteral("EDT");
    request.source = shell::kSourceCurrent;
    request.option = QStringLiteral("O");
    guarded([&] {
        // An edition that names no form prints nothing and says nothing, whereas a form that is
        // named but not registered gives the message in openPrintForm.
        if (!printing.deliveryInvoicingForm.isEmpty()) openPrintForm(printing.deliveryInvoicingForm, request);
    });
}

#include "moc_XA_blges.cpp"
