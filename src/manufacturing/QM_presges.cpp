// "Les Prestations": the services file.
#include "manufacturing/QM_presges.h"

#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"
#include "shell/guarded.h"
#include "stock/movements.h"

namespace manufacturing {

// Keeps the services file one card at a time, moving between browsing, adding and modifying
// through the flags gl_ajout and gl_modif. Rs1 is the cursor behind the card and DBGrid1 shows the
// list. Edits pass from cmdValide_Click or txtrefdup_LostFocus to writeCard, then to
// cmdAnnule_Click, which reads the file again and looks for the card named by anc_ref. ShowService
// keeps the values it read in shownRow_, and writeCard compares them with the row before an
// update. Leaving a field also starts work: a label search, a duplicate or a check of the
// reference.
masters::SqlQuery allServices() { return {QStringLiteral("select * from strprestation"), {}}; }

masters::SqlQuery serviceByRef(const QString& ref) {
    return {QStringLiteral("select * from strprestation where pres_ref = ?"), {ref}};
}

masters::SqlQuery servicesByLabel(const QString& label) {
    // The trimmed length and text are both bound: " Per " asks for labels whose first 3 characters
    // are "Per". An empty label asks for 0 characters, which matches each row whose label is not
    // null.
    const QString t = label.trimmed();
    return {QStringLiteral("select * from strprestation where substr(pres_lib, 1, ?) = ?"), {int(t.size()), t}};
}

// Sorts on the number in the reference, so 9 comes before 10; sorted as text, 10 would come first.
QString serviceCodeOrder() { return QStringLiteral(" order by val(pres_ref)"); }

QStringList serviceFields() {
    return {QStringLiteral("pres_ref"), QStringLiteral("pres_lib"), QStringLiteral("pres_ch")};
}

QString hourlyCostText(const QString& typed) {
    const auto v = stock::typedNumber(typed);
    return vb::Format(v.value_or(0), QStringLiteral("####0.0000"));
}

} // namespace manufacturing

using namespace manufacturing;

namespace {
// Same order as serviceFields: DBGrid1_HeadClick uses the clicked column as an index into that
// list.
const QStringList kServiceHeadings{QStringLiteral("Référence"), QStringLiteral("Désignation"),
                                   QStringLiteral("Cout horaire")};
}

QM_presges::QM_presges(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("QM_presges"));
    setCaption(QStringLiteral("Les Prestations"));
    using namespace ui::layout;
    // clang-format off
    const Item items[] = {
        {"Frame1",      Frame1,      "",                    "",        down()},
        {"",            label(),     "Référence",           "Frame1",  cell(0, 0)},
        {"txtref",      txtref,      "",                    "Frame1",  cell(0, 1), {.length = 20}, lostFocus(&QM_presges::txtref_LostFocus)},
        {"",            label(),     "Désignation",         "Frame1",  cell(1, 0)},
        {"Txtlib",      Txtlib,      "",                    "Frame1",  cell(1, 1), {.length = 50}, lostFocus(&QM_presges::Txtlib_LostFocus)},
        {"",            label(),     "Cout Horaire",        "Frame1",  cell(2, 0)},
        {"txtch",       txtch,       "",                    "Frame1",  cell(2, 1), {.length = 20}, lostFocus(&QM_presges::txtch_LostFocus)},
        {"Frame19",     Frame19,     "Nouvelle Référence",  "",        down(), {.hidden = true}},
        {"txtrefdup",   txtrefdup,   "",                    "Frame19", across(), {.length = 20}, lostFocus(&QM_presges::txtrefdup_LostFocus)},
        {"",            stretch(),   "",                    "Frame19", across()},
        {"Frmopt",      Frmopt,      "Options",             "",        down()},
        {"cmdFirst",    cmdFirst,    "|<&Début",            "Frmopt",  across(), {}, click(&QM_presges::cmdFirst_Click)},
        {"CmdPrecede",  CmdPrecede,  "&Précédent",          "Frmopt",  across(), {}, click(&QM_presges::CmdPrecede_Click)},
        {"cmdsuivant",  cmdsuivant,  "&Suivant",            "Frmopt",  across(), {}, click(&QM_presges::cmdsuivant_Click)},
        {"cmdLast",     cmdLast,     "&Fin>|",              "Frmopt",  across(), {}, click(&QM_presges::cmdLast_Click)},
        {"cmdajout",    cmdajout,    "&Ajouter",            "Frmopt",  across(), {}, click(&QM_presges::cmdajout_Click)},
        {"cmddup",      cmddup,      "&Dupliquer",          "Frmopt",  across(), {}, click(&QM_presges::cmddup_Click)},
        {"cmdmodifier", cmdmodifier, "&Modifier",           "Frmopt",  across(), {}, click(&QM_presges::cmdmodifier_Click)},
        {"cmdsupprime", cmdsupprime, "&Supprimer",          "Frmopt",  across(), {}, click(&QM_presges::cmdsupprime_Click)},
        {"cmdquitte",   cmdquitte,   "Quitter",             "Frmopt",  across(), {}, click(&QM_presges::cmdquitte_Click)},
        {"frmmaj",      frmmaj,      "Mise à jour",         "",        down(), {.hidden = true}},
        {"cmdValide",   cmdValide,   "&Valider",            "frmmaj",  across(), {}, click(&QM_presges::cmdValide_Click)},
        {"cmdAnnule",   cmdAnnule,   "&Annuler",            "frmmaj",  across(), {}, click(&QM_presges::cmdAnnule_Click)},
        {"",            stretch(),   "",                    "frmmaj",  across()},
        {"Frame8",      Frame8,      "",                    "",        down()},
        {"cmdreccod",   cmdreccod,   "Recherche code",      "Frame8",  across(), {}, click(&QM_presges::cmdreccod_Click)},
        {"cmdrecnom",   cmdrecnom,   "Recherche désignation", "Frame8", across(), {}, click(&QM_presges::cmdrecnom_Click)},
        {"cmdvisu",     cmdvisu,     "Visu    Edition",     "Frame8",  across(), {}, click(&QM_presges::cmdvisu_Click)},
        {"",            stretch(),   "",                    "Frame8",  across()},
        {"DBGrid1Caption", gridCaption("DBGrid1"), "",      "",        down()},
        {"DBGrid1",     DBGrid1,     "LES PRESTATIONS",     "",        down(1), {.hidden = true, .headings = kServiceHeadings}, {dblClick(&QM_presges::DBGrid1_DblClick), headClick(&QM_presges::DBGrid1_HeadClick)}},
        {"",            stretch(),   "",                              "",       down(1)},
    };
    // clang-format on
    build(this, items);
    resize(900, 560);
}

QM_presges::~QM_presges() = default;

bool QM_presges::adding() const { return gl_ajout != vbFalse; }
bool QM_presges::modifying() const { return gl_modif != vbFalse; }

// Hiding comes first, so a widget named in both lists ends up visible.
void QM_presges::showFrames(std::initializer_list<QWidget*> shown, std::initializer_list<QWidget*> hidden) {
    for (QWidget* w : hidden) w->setVisible(false);
    for (QWidget* w : shown) w->setVisible(true);
}

void QM_presges::openRs1(const masters::SqlQuery& q) { Rs1 = db::Recordset::open(Db1, q.sql, q.params); }

void QM_presges::showGrid(const masters::SqlQuery& q) {
    if (!grid_) grid_ = new ui::QueryModel(this);
    grid_->setQuery(Db1, q.sql, q.params, serviceFields());
    grid_->setHeadings(kServiceHeadings);
    DBGrid1->setModel(grid_);
}

void QM_presges::Form_Load() {
    gl_ajout = vbFalse;
    gl_modif = vbFalse;
    shell::guarded([this] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("prestation.mdb")));
        openRs1(allServices());
        showGrid(masters::withOrder(allServices(), QStringLiteral(" order by pres_ref")));
        req_sql1 = allServices();
        Frame19->setVisible(false);
        DBGrid1->setVisible(false);
        if (Rs1->recordCount() > 0) {
            showLast();
        } else {
            for (QWidget* b : std::initializer_list<QWidget*>{cmdFirst, CmdPrecede, cmdsuivant, cmdLast, cmdmodifier,
                                                              cmdsupprime, cmddup})
                b->setEnabled(false);
        }
    });
    ui::setMousePointer(ui::vbDefault);
}

void QM_presges::ClearService() {
    txtref->setText(QString());
    Txtlib->setText(QString());
    txtch->setText(QStringLiteral("0"));
}

// Fills the card from the current record of Rs1 and raises an error when there is none. Clearing
// first gives null fields their defaults: a null label stays empty, and a null cost stays "0",
// which hourlyCostText then turns into "0,0000".
void QM_presges::ShowService() {
    ClearService();
    if (!Rs1 || Rs1->eof() || Rs1->bof()) db::raise(db::errNoCurrentRecord);
    anc_ref = Rs1->text("pres_ref");
    txtref->setText(anc_ref);
    if (!Rs1->value("pres_lib").isNull()) Txtlib->setText(Rs1->text("pres_lib"));
    if (!Rs1->value("pres_ch").isNull()) txtch->setText(vb::Format(Rs1->number("pres_ch"), QStringLiteral("####0.0000")));
    txtch->setText(hourlyCostText(txtch->Text()));
    // Raw values, nulls included, in the order pres_ref, pres_lib, pres_ch; writeCard builds its
    // list the same way, so a change to one must be made in both.
    shownRow_ = {Rs1->value("pres_ref"), Rs1->value("pres_lib"), Rs1->value("pres_ch")};
}

void QM_presges::showLast() {
    if (!Rs1 || Rs1->recordCount() == 0) return;
    Rs1->moveLast();
    ShowService();
}

void QM_presges::cmdFirst_Click() {
    if (!Rs1 || Rs1->recordCount() == 0) return;
    Rs1->moveFirst();
    ShowService();
}

void QM_presges::CmdPrecede_Click() {
    if (!Rs1 || Rs1->recordCount() == 0) return;
    Rs1->movePrevious();
    // Stepping back from the first card leaves the cursor before the start, where ShowService
    // would raise an error; moving to the first record keeps that card on screen.
    if (Rs1->bof()) Rs1->moveFirst();
    ShowService();
}

void QM_presges::cmdsuivant_Click() {
    if (!Rs1 || Rs1->recordCount() == 0) return;
    Rs1->moveNext();
    if (Rs1->eof()) Rs1->moveLast();
    ShowService();
}

void QM_presges::cmdLast_Click() { showLast(); }

void QM_presges::cmdajout_Click() {
    // The flag must be up before the user leaves Txtlib, otherwise Txtlib_LostFocus would take the
    // new label for a search.
    gl_ajout = vbTrue;
    gl_modif = vbFalse;
    showFrames({Frame1, frmmaj}, {Frmopt});
    ClearService();
    txtref->setFocus();
}

void QM_presges::cmdmodifier_Click() {
    if (!Rs1 || Rs1->eof() || Rs1->bof()) db::raise(db::errNoCurrentRecord);
    // Reads the service again, so shownRow_ holds its values as the edit starts. If it has been
    // deleted meanwhile, ShowService raises an error before gl_modif is set.
    openRs1(serviceByRef(Rs1->text("pres_ref")));
    ShowService();
    gl_ajout = vbFalse;
    gl_modif = vbTrue;
    showFrames({Frame1, frmmaj}, {Frmopt});
    Txtlib->setFocus();
}

void QM_presges::cmdsupprime_Click() {
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer cette fiche ? "), ui::vbYesNo + ui::vbQuestion) ==
        ui::vbNo) {
        cmdAnnule_Click();
        return;
    }
    if (!Rs1 || Rs1->eof() || Rs1->bof()) db::raise(db::errNoCurrentRecord);
    anc_ref = Rs1->text("pres_ref");
    {
        db::Transaction t(*Db1);
        // Only the lowest rowid is deleted, even when a reference occurs twice: with the same
        // pres_ref at rowids 4 and 9, row 4 goes and cmdAnnule_Click then finds row 9.
        Db1->execute(QStringLiteral("delete from strprestation where rowid = (select rowid from strprestation"
                                    " where pres_ref = ? order by rowid limit 1)"),
                     {anc_ref});
        t.commit();
    }
    cmdAnnule_Click();
}

// The displayed label and cost stay in their boxes and become the copy's; only a new reference is
// asked for. Frame19 has no button to confirm: the copy is written when txtrefdup loses the focus.
void QM_presges::cmddup_Click() {
    showFrames({Frame1, Frame19}, {Frmopt});
    gl_ajout = vbTrue;
    txtrefdup->setText(QString());
    txtrefdup->setFocus();
}

void QM_presges::txtrefdup_LostFocus() {
    if (!Frame19->isVisibleTo(this)) return;
    shell::guarded([this] {
        const QString ref = txtrefdup->Text().trimmed().toUpper();
        txtrefdup->setText(ref);
        if (ref.isEmpty()) {
            ui::MsgBox(QStringLiteral(" Référence obligatoire"));
        } else if (writeCard(ref, true)) {
            // Moving anc_ref makes cmdAnnule_Click open the copy; after an empty or refused
            // reference it still names the source, whose card comes back.
            anc_ref = ref;
        }
        Frame19->setVisible(false);
        cmdAnnule_Click();
    });
}

// The common way back to browsing, after a cancel, a save or a deletion. Both flags stay up until
// the file has been read, so a failed read leaves the mode as it was. The search for anc_ref stops
// at the first match in file order; if the service is gone, the last one is shown.
void QM_presges::cmdAnnule_Click() {
    openRs1(allServices());
    showGrid(allServices());
    gl_modif = vbFalse;
    gl_ajout = vbFalse;
    ui::setMousePointer(ui::vbDefault);
    Frmopt->setVisible(true);
    frmmaj->setVisible(false);
    Frame19->setVisible(false);
    Frame1->setVisible(true);
    if (Rs1->recordCount() == 0) {
        ClearService();
        return;
    }
    for (Rs1->moveFirst(); !Rs1->eof(); Rs1->moveNext())
        if (Rs1->text("pres_ref") == anc_ref) {
            ShowService();
            return;
        }
    showLast();
}

bool QM_presges::writeCard(const QString& ref, bool add) {
    bool refused = false;
    QString message;
    {
        db::Transaction t(*Db1);
        // When a reference occurs twice the lowest rowid is taken, the same row that
        // cmdsupprime_Click would delete. The update then goes by this rowid, so a second row with
        // that reference is left alone.
        const QVariant found = Db1->scalar(QStringLiteral("select rowid from strprestation where pres_ref = ?"
                                                          " order by rowid limit 1"),
                                           {ref});
        if (add && !found.isNull()) {
            refused = true;
            message = QStringLiteral("Cette Référence existe déjà");
        } else if (!add && found.isNull()) {
            refused = true;
            message = QStringLiteral("Cette Référence n'existe pas");
        } else {
            const double cost = stock::typedNumber(txtch->Text()).value_or(0);
            if (add) {
                Db1->execute(QStringLiteral("insert into strprestation (pres_ref, pres_lib, pres_ch) values (?, ?, ?)"),
                             {ref, Txtlib->Text(), cost});
            } else {
                // the row is saved only when it is still as it was shown
                auto rs = db::Recordset::open(Db1, QStringLiteral("select * from strprestation where rowid = ?"), {found});
                const QVariantList now{rs->value("pres_ref"), rs->value("pres_lib"), rs->value("pres_ch")};
                // If the card showed a cost of 10 and another user has since saved 12, the lists
                // differ and the error stops the update, so the 12 is not overwritten.
                if (now != shownRow_) db::raise(db::errDataChanged);
                Db1->execute(QStringLiteral("update strprestation set pres_lib = ?, pres_ch = ? where rowid = ?"),
                             {Txtlib->Text(), cost, found});
            }
            t.commit();
        }
    }
    // Shown after the block has ended, so the transaction is not held open while the message waits
    // for an answer.
    if (refused) ui::MsgBox(message);
    return !refused;
}

void QM_presges::cmdValide_Click() {
    ui::setMousePointer(ui::vbHourglass);
    const QString ref = txtref->Text().trimmed().toUpper();
    if (ref.isEmpty()) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QStringLiteral(" Référence obligatoire"));
        txtref->setFocus();
        return;
    }
    // Done before writeCard, which reads the cost back from this box; text that is not a number is
    // stored as 0.
    txtch->setText(hourlyCostText(txtch->Text()));
    if (writeCard(ref, adding())) anc_ref = ref;
    cmdAnnule_Click();
}

void QM_presges::txtref_LostFocus() {
    if (txtref->Text().isEmpty()) return;
    shell::guarded([this] {
        txtref->setText(txtref->Text().toUpper());
        if (adding()) {
            // An early warning only: writeCard looks again when saving, as another user may have
            // added the reference in between.
            if (!Db1->scalar(QStringLiteral("select 1 from strprestation where pres_ref = ?"), {txtref->Text()}).isNull()) {
                ui::MsgBox(QStringLiteral("cette référence existe déjà"));
                txtref->setText(QString());
                txtref->setFocus();
            }
        } else if (modifying()) {
            ui::MsgBox(QStringLiteral("Impossible de modifier la référence"));
            ShowService();
        }
    });
}

void QM_presges::txtch_LostFocus() { txtch->setText(hourlyCostText(txtch->Text())); }

void QM_presges::cmdreccod_Click() {
    // req_sql1 is kept without an order, because DBGrid1_HeadClick adds its own; a stored order
    // would leave two order clauses in the select.
    req_sql1 = allServices();
    const masters::SqlQuery q = masters::withOrder(req_sql1, serviceCodeOrder());
    openRs1(q);
    showGrid(q);
    showFrames({DBGrid1}, {Frame1, Frmopt, Frame19});
}

// Only prepares the search; it runs in Txtlib_LostFocus once the user has typed a label and left
// the box.
void QM_presges::cmdrecnom_Click() {
    DBGrid1->setVisible(false);
    ClearService();
    if (Txtlib->isVisible()) Txtlib->setFocus();
}

void QM_presges::Txtlib_LostFocus() {
    if (adding() || modifying()) return;
    shell::guarded([this] {
        req_sql1 = servicesByLabel(Txtlib->Text());
        const masters::SqlQuery q = masters::withOrder(req_sql1, QStringLiteral(" order by pres_lib"));
        openRs1(q);
        showGrid(q);
        if (Rs1->recordCount() > 0) showFrames({DBGrid1}, {Frame1, Frmopt, frmmaj});
        else ui::MsgBox(QStringLiteral("Aucune prestation "));
    });
}

void QM_presges::DBGrid1_DblClick() {
    const int row = DBGrid1->Row();
    if (!grid_ || row < 0 || row >= DBGrid1->rowCount()) return;
    shell::guarded([this, row] {
        // Saved before showGrid reloads the list, since the row number means nothing in the new
        // selection; the loop below compares with this text.
        txtref->setText(DBGrid1->cell(row, 0));
        showFrames({Frame1}, {frmmaj, DBGrid1});
        openRs1(allServices());
        showGrid(allServices());
        for (Rs1->moveFirst(); !Rs1->eof(); Rs1->moveNext())
            if (Rs1->text("pres_ref") == txtref->Text()) {
                ShowService();
                break;
            }
        if (Rs1->eof()) showLast();
        Frmopt->setVisible(true);
    });
}

void QM_presges::DBGrid1_HeadClick(int col) {
    const QStringList fields = serviceFields();
    if (col < 0 || col >= fields.size()) return;
    shell::guarded([this, col, &fields] {
        const masters::SqlQuery q = masters::withOrder(req_sql1, QStringLiteral(" Order By ") + fields[col]);
        // gl_req_sql receives one string without bound values, so after a label search the prefix
        // and its length are written into the text itself.
        gl_req_sql = masters::inlineLiterals(q);
        openRs1(q);
        showGrid(q);
    });
}

void QM_presges::cmdvisu_Click() { shell::openScreen(QStringLiteral("QM_presedt")); }

void QM_presges::cmdquitte_Click() { ui::forms::unload(this); }

bool QM_presges::hasUnsavedChanges() const {
    if (!adding() && !modifying()) return false;
    // The cost is not looked at, as ClearService itself puts "0" there. While duplicating, the
    // source's reference is still in txtref, so this is true at once.
    if (adding()) return !txtref->Text().isEmpty() || !Txtlib->Text().isEmpty();
    // Costs are compared as numbers, so "12,5" and "12,5000" count as equal. The size test covers
    // the time before a card has been shown, when shownRow_ is still empty.
    return shownRow_.size() == 3 && (Txtlib->Text() != shownRow_[1].toString() ||
                                     stock::typedNumber(txtch->Text()).value_or(0) != shownRow_[2].toDouble());
}

bool QM_presges::saveChanges() {
    // A save that fails is reported; the card then stays open with what was typed.
    shell::guarded([this] { cmdValide_Click(); });
    // The flags tell the outcome: cmdAnnule_Click lowers them at the end of cmdValide_Click, while
    // an error in the write or an empty reference leaves one up.
    return !adding() && !modifying();
}

#include "moc_QM_presges.cpp"
