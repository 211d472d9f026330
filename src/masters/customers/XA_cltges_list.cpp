// Customer screen: opening, the list with its selection and sort, previous
// and next, the standard-order lines and leaving the screen.
#include "masters/customers/XA_cltges.h"
#include "shell/edition.h"

#include "masters/common/list_screen.h"
#include "masters/common/selection_frame.h"
#include "platform/os/os.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace masters::customers;

// Runs before anything else in Form_Load because the list and the look-up fillers read through
// Db1. The query shown here is provisional: it is stored in neither req_clt nor listQuery_, so
// heading sorts and previous/next do nothing until BuildCustomerSelection has run. An error raised
// here goes to the handler in Form_Load and skips the rest of the set-up.
void XA_cltges::openCustomerFiles() {
    Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
    SqlQuery first{QStringLiteral("select * from strclient"), {}};
    // The bound is a quoted literal, so codes compare as text: '779999' is kept, '780000' and '79'
    // are not. The code and name range boxes repeat the same condition and must change together
    // with this one.
    if (edition().beverage) first.sql += QStringLiteral(" where clt_cod < '780000'");
    openList(first);

    // The look-up lists read their parameter tables when they are filled.

    // The other files are opened now; their rows are read when needed.
    if (edition().trade) {
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("documents.mdb")));
        Rs10 = db::Recordset::open(Db2, QStringLiteral("select * from strdocs"));
        Db8 = db::Database::open(shell::dataFile(QStringLiteral("negoce.mdb")));
        Txtmail->setMaxLength(50);
    }
    // Opened here for invoices only; in other cases cmdhisto_Click opens the same file into Db3
    // the first time the history is asked for.
    if (documents::kindFromCode(gl_typ_doc) == documents::Kind::FAC) Db3 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
    if (edition().beverage) {
        Db4 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
        Db5 = db::Database::open(shell::dataFile(QStringLiteral("historic.mdb")));
        db6 = db::Database::open(shell::dataFile(QStringLiteral("typecde.mdb")));
        // The first line of this text file gives the folder that holds compta.mdb. When it can't
        // be read, the error carries the native path of the file, and Db7 stays unopened.
        const auto line = os::readFirstLine(shell::appFile(QStringLiteral("CHEMINGV.ZC")));
        if (!line) db::raise(db::errFileNotFound, os::nativePath(shell::appFile(QStringLiteral("CHEMINGV.ZC"))));
        comptaFolder = line->trimmed();
        Db7 = db::Database::open(os::findPath(comptaFolder + QStringLiteral("compta.mdb")));
    }
}

// Resets the selection frame and fills its lists from Db1, which must be open. The optional boxes
// are filled only in the editions that show them.
void XA_cltges::fillSelectionLists() {
    // Clearing the boxes can fire their Change handlers, which lead to BuildCustomerSelection; it
    // returns at once while building_ is set, so no query runs on a half-cleared frame.
    building_ = true;
    selcodd->setText(QString());
    selcodf->setText(QString());
    selnomd->setText(QString());
    selnomf->setText(QString());
    building_ = false;

    FillTourDayCombo();
    FillCodeRangeCombos();
    FillNameRangeCombos();
    FillFamilySelectionCombo();
    FillSubFamilySelectionCombo();
    FillRepresentativeSelectionCombo();
    FillDiscountCodeSelectionCombo();
    FillSelectionTourDayCombo();

    // The optional boxes and their labels are all hidden first, so the edition blocks below only
    // have to show what they need.
    for (QWidget* w : {static_cast<QWidget*>(Combo70), static_cast<QWidget*>(Label30), static_cast<QWidget*>(Combo80),
                       static_cast<QWidget*>(Label20), static_cast<QWidget*>(Combo90), static_cast<QWidget*>(Label10)})
        w->setVisible(false);
    // With several depots the code and name range boxes give way to Combo70 and Combo90.
    // FillCodeRangeCombos and FillNameRangeCombos test the same flag and read no customers in that
    // case.
    if (edition().multiDepot) {
        for (QWidget* w : {static_cast<QWidget*>(Combo10), static_cast<QWidget*>(Combo11), static_cast<QWidget*>(Combo12),
                           static_cast<QWidget*>(Combo13), })
            w->setVisible(false);
        for (QWidget* w : {static_cast<QWidget*>(Combo70), static_cast<QWidget*>(Label30), static_cast<QWidget*>(Combo90),
                           static_cast<QWidget*>(Label10)})
            w->setVisible(true);
        FillDealerSelectionCombo();
        FillAutoDiscountSelectionCombo();
    }
    if (edition().salesperson) {
        FillSalesAgentSelectionCombo();
        Combo80->setVisible(true);
        Label20->setVisible(true);
    }
}

// Works in a fixed order: open the files, hide what depends on the edition, show what this edition
// uses, fill the lists, then lift loading_ and build the first real selection. A control that
// belongs to one edition must be hidden in the common part and shown in that edition's block.
void XA_cltges::Form_Load() {
    // While this is set, BuildCustomerSelection returns at once, so the handlers fired by filling
    // boxes and checking options don't query the list each time.
    loading_ = true;
    // A load that fails part-way is reported here, so that the screen still
    // opens as far as it was set up (with an empty list when the error came
    // early), also when another screen's handler opened it.
    try {
        openCustomerFiles();

        ui::setMousePointer(ui::vbHourglass);

        // Controls of every edition.
        cmdtypcde->setVisible(false);
        DBGrid17->setVisible(false);
        txtdatcre->setVisible(false);
        for (QWidget* w : {static_cast<QWidget*>(Frame23), static_cast<QWidget*>(Frame26), static_cast<QWidget*>(Frame24),
                           static_cast<QWidget*>(Frame20), static_cast<QWidget*>(Frame12), static_cast<QWidget*>(Frame13),
                           static_cast<QWidget*>(Frame15), static_cast<QWidget*>(Frame25), static_cast<QWidget*>(Frame10),
                           static_cast<QWidget*>(Frame19), static_cast<QWidget*>(Frame22), static_cast<QWidget*>(Frame21),
                           static_cast<QWidget*>(Check7)})
            w->setVisible(false);
        for (QWidget* w : {static_cast<QWidget*>(txtadl4), static_cast<QWidget*>(Combo8), static_cast<QWidget*>(Combo9),
                           static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo14), static_cast<QWidget*>(Label34),
                           static_cast<QWidget*>(Label35), static_cast<QWidget*>(Txtcrempa), static_cast<QWidget*>(txtcomm),
                           static_cast<QWidget*>(Label24), static_cast<QWidget*>(Label26)})
            w->setVisible(false);
        cmdhisto->setVisible(true);
        Check8->setChecked(false);
        Check9->setChecked(false);
        Check10->setChecked(false);
        // These three list columns are for the beverage edition, which shows them again below.
        for (int c : {5, 6, 7}) DBGrid1->setColumnHidden(c, true);

        if (edition().vehicles) Frame13->setVisible(true);
        if (edition().multiDepot) {
            for (QWidget* w : {static_cast<QWidget*>(txtdatcre), static_cast<QWidget*>(Txtcrempa),
                               static_cast<QWidget*>(Combo9), static_cast<QWidget*>(Label26)})
                w->setVisible(true);
            Label22->setCaption(QStringLiteral("Secteur"));
            if (gl_uti == shell::depots().ivrene.user) Label9->setCaption(QStringLiteral("Edition PV11"));
        }
        if (edition().beverage) {
            for (QWidget* w : {static_cast<QWidget*>(cmdtypcde), static_cast<QWidget*>(Frame20), static_cast<QWidget*>(Check7),
                               static_cast<QWidget*>(Frame15), static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo14),
                               static_cast<QWidget*>(Label34), static_cast<QWidget*>(Label35), static_cast<QWidget*>(Frame23),
                               static_cast<QWidget*>(Frame25), static_cast<QWidget*>(Frame26)})
                w->setVisible(true);
            for (int c : {5, 6, 7}) DBGrid1->setColumnHidden(c, false);
            // The program's own file name selects a read-only variant of the screen:
            // ZENDARO_COMPTA.exe, in upper or lower case, has the base name ZENDARO_COMPTA and
            // loses the add, modify, delete and validate buttons. Renaming the executable changes
            // this behaviour.
            const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
            if (exe.compare(QLatin1String("ZENDARO_COMPTA"), Qt::CaseInsensitive) == 0)
                for (QWidget* w : {static_cast<QWidget*>(cmdajout), static_cast<QWidget*>(cmdmodifier),
                                   static_cast<QWidget*>(cmdsupprime), static_cast<QWidget*>(cmdValide)})
                    w->setVisible(false);
        }
        if (edition().salesperson)
            for (QWidget* w : {static_cast<QWidget*>(txtadl4), static_cast<QWidget*>(Combo8), static_cast<QWidget*>(txtcomm),
                               static_cast<QWidget*>(Label24)})
                w->setVisible(true);

        fillSelectionLists();

        if (edition().trade) {
            Frame24->setVisible(true);
            lblchemin->setCaption(QStringLiteral("Enregistrés sous :  ") + gl_chemin_doc.trimmed());
            // The date is formatted as year, month, day and cut to four characters: 20240315 gives
            // 2024.
            const QString year = vb::Format(vb::Date(), QStringLiteral("yyyymmdd")).left(4);
            // Stays empty when no button of Option14 carries the current year as its text, and
            // then no button is checked here either.
            chemin_ir_an.clear();
            for (ui::OptionButton* o : Option14)
                if (o->text() == year) {
                    o->setChecked(true);
                    chemin_ir_an = year;
                }
            Frame13->setVisible(true);
            Label18->setCaption(QStringLiteral("Edition Stat ?"));
            Label17->setCaption(QStringLiteral("% Commission"));
            if (shell::tradeRepresentatives().isRepresentativeWorkstation(gl_vqd)) {
                Label17->setVisible(false);
                txtenc->setVisible(false);
            }
        }
        if (edition().beverage) selnomf->setVisible(false);

        FillCardCombos();

        // Checked while loading_ is still set, so Option3_Click builds nothing and the selection
        // is built just once, two lines below.
        Option3[1]->setChecked(true);
        // Must be lifted before the next call, which would otherwise return without building the
        // selection.
        loading_ = false;
        BuildCustomerSelection();
        showListState();
        gl_ajout_clt = vbFalse;
        gl_modif_clt = vbFalse;
        ui::setMousePointer(ui::vbDefault);
    } catch (const std::exception& e) {
        // The error may have come while building_ was set, in fillSelectionLists or
        // BuildCustomerSelection. Left set, it would block each later change of the selection.
        building_ = false;
        ui::reportError(e);
    }
    // Also reached after an error, when loading_ is still set; without this the selection boxes
    // would have no effect on a screen that did open.
    loading_ = false;
}

// Exact counterpart of showCardState: the list with its two frames and the card frame are never
// meant to be visible together, so a widget added to one method needs its opposite in the other.
void XA_cltges::showListState() {
    Frame100->setVisible(false);
    DBGrid1->setVisible(true);
    Frame3->setVisible(true);
    Frame8->setVisible(true);
}

void XA_cltges::showCardState() {
    DBGrid1->setVisible(false);
    Frame3->setVisible(false);
    Frame8->setVisible(false);
    Frame100->setVisible(true);
}

void XA_cltges::openList(const SqlQuery& q) { showInList(q.sql, q.params); }

// The rows of a query in the list grid: only the rows in view are read.
void XA_cltges::showInList(const QString& sql, const QVariantList& params) {
    // One model is created on first use, with the form as its parent, and then reused; each later
    // call only gives it a new query.
    if (!listModel_) listModel_ = new ui::QueryModel(this);
    listModel_->setQuery(Db1, sql, params, listColumnFields());
    DBGrid1->setModel(listModel_);
    // Puts the selection on the first row after each reload, so an earlier position in the grid is
    // lost; an empty result has no row to select.
    if (DBGrid1->rowCount() > 0) DBGrid1->setRow(0);
}

// Shows the rows of Rs1's query (one customer, a print's selection) in the list.
void XA_cltges::fillListGrid() {
    // Changes only what the grid shows. listQuery_ is left alone, so previous and next still walk
    // through the last selection, not through the rows of Rs1. Without Rs1 the grid is emptied.
    if (Rs1) showInList(Rs1->sql(), Rs1->params());
    else if (listModel_) listModel_->clear();
}

// Takes a snapshot of the selection controls as plain values, so that buildCustomerSelection works
// without touching a widget. The part shared with other list screens is read by
// readSelectionFrame.
SelectionInput XA_cltges::selectionInput() const {
    SelectionInput in;
    in.edition = gl_spe_cod;
    masters::readSelectionFrame(in, *this);
    in.combo14 = Combo14->Text();
    in.combo30 = Combo30->Text();
    in.combo40 = Combo40->Text();
    in.combo50 = Combo50->Text();
    in.combo60 = Combo60->Text();
    in.combo70 = Combo70->Text();
    in.combo80 = Combo80->Text();
    in.combo90 = Combo90->Text();
    in.check8 = Check8->value() != 0;
    in.check9 = Check9->value() != 0;
    in.check10 = Check10->value() != 0;
    return in;
}

// Common end point of the selection handlers: reads the frame, turns it into a query and reloads
// the list. It does nothing while the screen is loading, while it is itself resetting boxes, or
// before Db1 is open.
void XA_cltges::BuildCustomerSelection() {
    if (building_ || loading_ || !Db1) return;
    const SelectionResult r = buildCustomerSelection(selectionInput());
    // Leaving a box without a change to the selection keeps the list, its sort order and its
    // current row.
    if (!r.changed) return;
    // Resetting the range boxes can fire their own handlers; the flag keeps these from starting a
    // second build inside this one.
    building_ = true;
    if (r.resetCombo10 && Combo10->count() > 0) Combo10->setListIndex(0);
    if (r.resetCombo11 && Combo11->count() > 0) Combo11->setListIndex(0);
    if (r.resetCombo12 && Combo12->count() > 0) Combo12->setListIndex(0);
    if (r.resetCombo13 && Combo13->count() > 0) Combo13->setListIndex(0);
    building_ = false;
    // Three forms of the query are kept. req_clt is the selection to which a heading click adds
    // its order, listQuery_ is what the list shows, with its parameters apart, and gl_req_sql is
    // the same query with the values written into the text, since a plain string can't carry
    // parameters.
    req_clt = r.where;
    listQuery_ = r.full;
    gl_req_sql = inlineLiterals(r.full);
    req_sql = gl_req_sql;
    openList(listQuery_);
}

// ------------------------------------------------------------------ fillers

void XA_cltges::fillSelectionCombo(ui::ComboBox* combo, const QString& sql, const QStringList& fields,
                                   const QString& allRow) {
    // The earlier value is put back at the end instead of false. During Form_Load it is true and
    // must remain so after each filler, or the next box filled would start a selection.
    const bool was = loading_;
    loading_ = true;
    // Opened before the box is cleared, so a query that fails leaves the old rows in place.
    const db::RecordsetPtr rs = db::Recordset::open(Db1, sql);
    combo->Clear();
    combo->AddItem(allRow);
    // moveFirst is called only when there is a row; an empty table leaves the box with its "all"
    // row alone.
    if (rs->recordCount() > 0) for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        combo->AddItem(lookupRowOf(*rs, fields));
    }
    // Row 0 is the "all" row added above, so this index exists whatever the table holds.
    combo->setListIndex(0);
    loading_ = was;
}

void XA_cltges::FillCodeRangeCombos() {
    const bool was = loading_;
    loading_ = true;
    // One row per customer: the boxes list the rows as they are scrolled.
    if (!codeRangeModel_) codeRangeModel_ = new ui::QueryModel(this);
    // The row at index 0 stands for no limit. It is set before the query, so both boxes can start
    // on it.
    codeRangeModel_->setLeadingRows({QStringLiteral("999999 # Tous les clients")});
    // Builds the text from the code, name and town: 001200, GARAGE and LYON give "001200 # GARAGE
    // - LYON".
    codeRangeModel_->setRowText([](const ui::QueryModel::Row& r) {
        return r.text(QStringLiteral("clt_cod")) + QStringLiteral(" # ") + r.text(QStringLiteral("clt_nom")) +
               QStringLiteral(" - ") + r.text(QStringLiteral("clt_vil"));
    });
    if (!edition().multiDepot) {
        // req_sql is shared with the list. In Form_Load this value is temporary, as
        // BuildCustomerSelection writes the list's own query there afterwards.
        req_sql = edition().beverage ? QStringLiteral("Select * from strclient where clt_cod < '780000' order by clt_cod")
                                  : QStringLiteral("Select * from strclient order by clt_cod ");
        codeRangeModel_->setQuery(Db1, req_sql, {}, {"clt_cod", "clt_nom", "clt_vil"});
    } else {
        codeRangeModel_->clear();
    }
    // Both ends of the range use the same model, so the customers are queried once for the two
    // boxes.
    Combo10->setListModel(codeRangeModel_);
    Combo11->setListModel(codeRangeModel_);
    Combo10->setListIndex(0);
    Combo11->setListIndex(0);
    loading_ = was;
}

// Same customers as in the code range boxes, ordered by name and then town. The code still comes
// first in each row, so only the order helps to find a name.
void XA_cltges::FillNameRangeCombos() {
    const bool was = loading_;
    loading_ = true;
    if (!nameRangeModel_) nameRangeModel_ = new ui::QueryModel(this);
    nameRangeModel_->setLeadingRows({QStringLiteral("999999 # Tous les clients")});
    nameRangeModel_->setRowText([](const ui::QueryModel::Row& r) {
        return lookupRow({r.text(QStringLiteral("clt_cod")), r.text(QStringLiteral("clt_nom")), r.text(QStringLiteral("clt_vil"))});
    });
    if (!edition().multiDepot) {
        req_sql = edition().beverage ? QStringLiteral("Select * from strclient where clt_cod < '780000' order by clt_nom, clt_vil")
                                  : QStringLiteral("Select * from strclient order by clt_nom, clt_vil");
        nameRangeModel_->setQuery(Db1, req_sql, {}, {"clt_cod", "clt_nom", "clt_vil"});
    } else {
        nameRangeModel_->clear();
    }
    Combo12->setListModel(nameRangeModel_);
    Combo13->setListModel(nameRangeModel_);
    Combo12->setListIndex(0);
    Combo13->setListIndex(0);
    loading_ = was;
}

void XA_cltges::FillFamilySelectionCombo() {
    fillSelectionCombo(Combo30, QStringLiteral("Select * from strparcfm order by fam_clt"), {"fam_clt", "fam_lib"},
                       QStringLiteral("999 # Toutes les familles"));
}

void XA_cltges::FillSubFamilySelectionCombo() {
    fillSelectionCombo(Combo40, QStringLiteral("Select * from strparcsf order by sfam_clt"), {"sfam_clt", "sfam_lib"},
                       QStringLiteral("999 # Toutes les sous-familles"));
}

void XA_cltges::FillRepresentativeSelectionCombo() {
    fillSelectionCombo(Combo50, QStringLiteral("Select * from strparrep order by rep_cod"), {"rep_cod", "rep_nom"},
                       QStringLiteral("999 # Toutes les représentants"));
}

void XA_cltges::FillDiscountCodeSelectionCombo() {
    fillSelectionCombo(Combo60, QStringLiteral("Select * from strparrem order by rem_clt"),
                       {"rem_clt", "rem_art", "rem_rem"}, QStringLiteral("999 # Toutes les codes"));
}

void XA_cltges::FillDealerSelectionCombo() {
    fillSelectionCombo(Combo70, QStringLiteral("Select * from strconcess order by con_cod"),
                       {"con_cod", "con_nom", "con_cp con_vil"}, QStringLiteral("999 # Toutes les concessionnaires"));
}

void XA_cltges::FillSalesAgentSelectionCombo() {
    fillSelectionCombo(Combo80, QStringLiteral("Select * from strparcomm order by comm_cod"), {"comm_cod", "comm_nom"},
                       QStringLiteral("999 # Tous les commerciaux"));
}

void XA_cltges::FillAutoDiscountSelectionCombo() {
    fillSelectionCombo(Combo90, QStringLiteral("Select * from strparrempa order by rempa_clt"),
                       {"rempa_clt", "rempa_art", "rempa_rem", "rempa_lib"}, QStringLiteral("999 # Toutes les remises"));
}

// These rows come from selectionTourDays and not from a table, so Db1 isn't needed. Its first
// entry becomes the starting choice.
void XA_cltges::FillSelectionTourDayCombo() {
    const bool was = loading_;
    loading_ = true;
    Combo14->Clear();
    for (const QString& d : selectionTourDays()) Combo14->AddItem(d);
    Combo14->setListIndex(0);
    loading_ = was;
}

// ------------------------------------------------------------------ handlers

void XA_cltges::cmdquitte_Click() { ui::forms::unload(this); }

void XA_cltges::DBGrid1_DblClick() { cmdmodifier_Click(); }

// Sorts by adding an order clause to req_clt, which holds the selection, and not to listQuery_, so
// a second click replaces the first order instead of adding to it. A column without a clause
// leaves the list as it is. The next changed selection goes back to the order built by
// buildCustomerSelection.
void XA_cltges::DBGrid1_HeadClick(int col) {
    if (req_clt.sql.isEmpty() || !Db1) return;
    const QString clause = headingOrderClause(gl_spe_cod, col);
    if (clause.isEmpty()) return;
    listQuery_ = withOrder(req_clt, clause);
    gl_req_sql = inlineLiterals(listQuery_);
    req_sql = gl_req_sql;
    openList(listQuery_);
}

// These handlers may fire at any time, also during loading; the checks at the start of
// BuildCustomerSelection decide whether there is work to do, so none are needed here.
void XA_cltges::Check8_Click() { BuildCustomerSelection(); }
void XA_cltges::Check9_Click() { BuildCustomerSelection(); }
void XA_cltges::Check10_Click() { BuildCustomerSelection(); }
void XA_cltges::Option3_Click(int) { BuildCustomerSelection(); }
void XA_cltges::selcodd_Change() { BuildCustomerSelection(); }
void XA_cltges::selcodf_Change() { BuildCustomerSelection(); }
void XA_cltges::selnomd_Change() { BuildCustomerSelection(); }
void XA_cltges::selnomf_Change() { BuildCustomerSelection(); }
void XA_cltges::SelectionCombo_LostFocus() { BuildCustomerSelection(); }

// Moves the card, not the grid row: the starting point is the code in Txtcod, and neighbourCode
// looks for the one beside it in listQuery_. After a heading click, next therefore follows the new
// order.
void XA_cltges::moveInList(bool next) {
    // The standard-order lines on view belong to the customer being left.
    DBGrid17->setVisible(false);
    if (!Db1 || listQuery_.sql.isEmpty()) return;
    // the current list in its current order, read again row by row
    req_sql = gl_req_sql;
    openList(listQuery_);
    const std::optional<QString> code = neighbourCode(Db1, listQuery_, Txtcod->Text(), next);
    if (!code) return;   // empty list: the card stays as it is
    Rs1 = data::openCustomer(Db1, *code);
    if (Rs1->recordCount() == 0) return;   // removed meanwhile by another workstation
    ShowCustomer();
}

void XA_cltges::cmdprecedent_Click() { moveInList(false); }
void XA_cltges::cmdsuivant_Click() { moveInList(true); }

// A second click closes the grid again. The lines are read afresh at each opening, for the code
// then in Txtcod.
void XA_cltges::cmdtypcde_Click() {
    if (!DBGrid17->isHidden()) {
        DBGrid17->setVisible(false);
        return;
    }
    // db6 is opened for the beverage edition only.
    if (!db6) return;
    rs17 = db::Recordset::open(db6, QStringLiteral("Select * from strtyplig where fac_no = ? order by fac_art, fac_cok"),
                               {Txtcod->Text()});
    // The cells are placed by position, so their order must match the columns of DBGrid17. The
    // price is formatted with two decimals.
    std::vector<QStringList> rows;
    if (rs17->recordCount() > 0)
        for (rs17->moveFirst(); !rs17->eof(); rs17->moveNext())
            rows.push_back({rs17->text("FAC_NO"), rs17->text("FAC_LG"), rs17->text("FAC_ART"), rs17->text("FAC_COK"),
                            rs17->text("FAC_LIB"), vb::Format(rs17->number("FAC_PV"), QStringLiteral("Fixed")),
                            rs17->text("FAC_DATF"), rs17->text("FAC_DAT")});
    // Set also when no line was found, so the rows of the customer shown before don't stay in the
    // grid.
    DBGrid17->setRows(rows);
    DBGrid17->setWindowTitle(QStringLiteral("Les Lignes de la Commande Type du client : ") + Txtcod->Text());
    DBGrid17->setVisible(true);
}
