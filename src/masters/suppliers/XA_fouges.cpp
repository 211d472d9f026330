// Supplier screen: its controls, opening, the list with its selection and
// sort, and leaving the screen.
#include "masters/suppliers/XA_fouges.h"

#include "data/document_queries.h"
#include "masters/common/list_screen.h"
#include "masters/common/lookup_combos.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileInfo>

using namespace masters;
using namespace masters::suppliers;

namespace {

// The add and change flags are handed over by address, so the base class and the handlers of this
// screen work on the same two globals.
const RecordScreenTable kSupplierTable = {"strfournis", "fou_cod", "Aucun fournisseur sélectionné dans la liste",
                                          "Etes-vous sûr de vouloir supprimer la fiche : ", &gl_ajout_fic, &gl_modif_fic};

} // namespace

// Only the controls are made here. The databases are opened and the lists filled in Form_Load, so
// until then Db1 is null and the handlers that test it return at once.
XA_fouges::XA_fouges(QWidget* parent) : RecordScreen(parent, kSupplierTable) {
    setObjectName(QStringLiteral("XA_fouges"));
    setCaption(QStringLiteral("Zarezoz des fournisseurs"));
    buildControls();
    setFixedSize(1010, 635);
}

XA_fouges::~XA_fouges() = default;

// The window is described as a table of rows (name, member, caption, parent frame, place) that
// build() turns into controls. A parent is given by its name, so renaming a frame means changing
// each row that refers to it, including the names passed to the append helpers.
void XA_fouges::buildControls() {
    using namespace ui::layout;
    using S = XA_fouges;
    // Positions in pixels inside their frame.
    std::vector<Item> rows = {
        // ---------------------------------------------------------- list
        {"DBGrid1Caption", DBGrid1Caption, "LES FOURNISSEURS", "", pixels(10, 5, 700, 20)},
        {"DBGrid1", DBGrid1, "", "", pixels(10, 25, 700, 600), {},
         {dblClick(&S::DBGrid1_DblClick), headClick(&S::DBGrid1_HeadClick)}},
        {"Frame8", Frame8, "Sélection de vos fournisseurs", "", pixels(720, 5, 280, 330)},
        {"Frame16", Frame16, "Paramétrages divers du client", "Frame8", pixels(5, 20, 270, 305)},
    };
    appendSelectionRows(rows, 6, 50);
    // Frame100 starts at 5,5 and measures 1000 by 625, so it lies over the grid and the frames of
    // the list: card and list share the same area of the window.
    rows.insert(rows.end(), {
        {"Frame3", Frame3, "Votre choix", "", pixels(720, 345, 280, 280)},
        {"cmdajout", cmdajout, "&Ajouter", "Frame3", pixels(20, 25, 240, 34), {}, click(&S::cmdajout_Click)},
        {"cmdmodifier", cmdmodifier, "&Modifier", "Frame3", pixels(20, 66, 240, 34), {}, click(&S::cmdmodifier_Click)},
        {"cmdsupprime", cmdsupprime, "&Supprimer", "Frame3", pixels(20, 107, 240, 34), {}, click(&S::cmdsupprime_Click)},
        {"CmdImp", CmdImp, "&Imprimer", "Frame3", pixels(20, 148, 240, 34), {}, click(&S::CmdImp_Click)},
        {"cmdexcel", cmdexcel, "E&xcel", "Frame3", pixels(20, 189, 240, 34), {}, click(&S::cmdexcel_Click)},
        {"cmdquitte", cmdquitte, "&Quitter", "Frame3", pixels(20, 230, 240, 34), {}, click(&S::cmdquitte_Click)},
        // ---------------------------------------------------------- card
        {"Frame100", Frame100, "", "", pixels(5, 5, 1000, 625)},
    });
    appendContactRows(rows, {100, 6, 50, 30, "Nom", "Adresse du Fournisseur", lostFocus(&S::Txtcod_LostFocus),
                             lostFocus(&S::Txtnom_LostFocus)});
    rows.push_back({"Frame5", frame(), "", "Frame100", pixels(500, 15, 490, 190)});
    appendPhoneRows(rows, "Frame5");
    // Combo2 runs the same handler on a click and on leaving, so Txtclt follows the choice at
    // once. Its limit of 6 characters matches the six that the handler cuts from the chosen row.
    rows.insert(rows.end(), {
        {"Label7", label(), "Mode Règlement", "Frame5", pixels(10, 104, 130, 20)},
        {"txtreglt", txtreglt, "", "Frame5", pixels(150, 102, 330, 22), {.maxLength = 50}},
        {"Label8", label(), "Port   Habituel", "Frame5", pixels(10, 132, 130, 20)},
        {"Txtport", Txtport, "", "Frame5", pixels(150, 130, 330, 22), {.maxLength = 30}},
        {"Frame6", frame(), "Code client (si ce fournisseur est aussi un client", "Frame100", pixels(500, 210, 490, 90)},
        {"Combo2", Combo2, "", "Frame6", pixels(10, 30, 370, 24), {},
         {lostFocus(&S::Combo2_LostFocus), click(&S::Combo2_LostFocus)}},
        {"Txtclt", Txtclt, "", "Frame6", pixels(390, 31, 90, 22), {.maxLength = 6}},
        {"Frame7", frame(), "Observations sur ce client", "Frame100", pixels(10, 305, 480, 160)},
        {"txtmemo", txtmemo, "", "Frame7", pixels(10, 22, 460, 128)},
        {"Frame4", Frame4, "FOURNISSEUR export  ?", "Frame100", pixels(10, 470, 480, 60)},
        {"Option1(0)", Option1[0], "NON - Soumis à TVA", "Frame4", pixels(10, 26, 220, 22)},
        {"Option1(1)", Option1[1], "OUI - Non Soumis à TVA", "Frame4", pixels(240, 26, 230, 22)},
        {"Frame24", Frame24, "Documents du Fournisseur", "Frame100", pixels(500, 305, 490, 260)},
        {"lblchemin", lblchemin, "", "Frame24", pixels(10, 22, 470, 20)},
        {"Label9", label(), "Nom du dossier", "Frame24", pixels(10, 50, 110, 20)},
        {"txtchemin", txtchemin, "", "Frame24", pixels(120, 48, 360, 22), {.maxLength = 50}, lostFocus(&S::txtchemin_LostFocus)},
        {"DBGrid2", DBGrid2, "", "Frame24", pixels(10, 78, 470, 172), {.headings = {QStringLiteral("Nom du document")}},
         dblClick(&S::DBGrid2_DblClick)},
        {"cmdValide", cmdValide, "&Valider", "Frame100", pixels(10, 570, 150, 40), {}, click(&S::cmdValide_Click)},
        {"cmdAnnule", cmdAnnule, "A&nnuler", "Frame100", pixels(170, 570, 150, 40), {}, click(&S::cmdAnnule_Click)},
        {"cmdfou", cmdfou, "&Génaration fichier pelvane", "Frame100", pixels(500, 574, 300, 34), {}, click(&S::cmdfou_Click)},
    });
    const Built built = build(this, rows);
    // Label31 has no row of its own above: it comes from the shared rows, so its pointer can be
    // fetched only once build() has run.
    Label31 = built.get<ui::Label>("Label31");
    finishSharedControls(supplierColumnCaptions());

    // The export flag is a group of its own.
    auto* g = new QButtonGroup(this);
    // A QButtonGroup is exclusive by default: checking one option clears the other, so cardRecord
    // finds at most one of them checked.
    for (ui::OptionButton* o : Option1) g->addButton(o);
}

const shell::SupplierEdition& XA_fouges::edition() const { return shell::edition().suppliers; }

void XA_fouges::Form_Load() {
    loadScreen([&] {
        if (edition().trade) {
            // Files of older versions get the two fields the IR edition reads.
            ui::setMousePointer(ui::vbHourglass);
            addFieldWithValue(shell::dataFile(QStringLiteral("cdefou.mdb")), data::documentHeaderTable(),
                              QStringLiteral("mode_rglt"), 50, QStringLiteral("*"));
            // This has to come before Db1 is opened on the same file, so that the screen reads a
            // table that already has fou_exp. The value N is the one ShowSupplier shows as "NON -
            // Soumis à TVA".
            addFieldWithValue(shell::dataFile(QStringLiteral("zendaro.mdb")), QStringLiteral("strfournis"),
                              QStringLiteral("fou_exp"), 1, QStringLiteral("N"));
        }
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));

        Frame4->setVisible(false);
        if (edition().trade) {
            Frame4->setVisible(true);
            // Db2 is opened in the trade edition only. Elsewhere it stays null, and
            // ListSupplierDocuments and txtchemin_LostFocus take that as the sign to do nothing.
            Db2 = db::Database::open(shell::dataFile(QStringLiteral("documents.mdb")));
        }
        for (ui::TextBox* b : {selcodd, selcodf, selnomd, selnomf}) b->setText(QString());
        FillCodeRangeCombos();
        FillNameRangeCombos();

        cmdfou->setVisible(false);
        if (edition().beverage) {
            const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
            // The name of the running program decides whether the add, change, delete and save
            // buttons are hidden, so renaming the executable changes what the screen offers. Case
            // is ignored and only the last suffix is dropped: "zendaro_zarezoz.exe" matches,
            // "ZENDARO_ZAREZOZ.2.exe" does not.
            if (exe.compare(QLatin1String("ZENDARO_ZAREZOZ"), Qt::CaseInsensitive) == 0)
                for (QWidget* w : {static_cast<QWidget*>(cmdajout), static_cast<QWidget*>(cmdmodifier),
                                   static_cast<QWidget*>(cmdsupprime), static_cast<QWidget*>(cmdValide)})
                    w->setVisible(false);
        }
        if (edition().supplierButton) cmdfou->setVisible(true);
        Frame24->setVisible(false);
        if (edition().trade) {
            Frame24->setVisible(true);
            lblchemin->setCaption(QStringLiteral("Enregistrés sous :  ") + gl_chemin_doc.trimmed());
        }
    });
}

QStringList XA_fouges::listFields() const { return supplierColumnFields(); }

SqlQuery XA_fouges::recordByCode(const QString& code) const { return supplierByCode(code); }

// ------------------------------------------------------------------ selection

void XA_fouges::BuildSupplierSelection() {
    // Turns the selection frame into the queries of the screen. The form without an order clause
    // is kept in req_fou as the base for heading clicks, while the full form feeds both the list
    // and the printout. Running it again therefore drops a sort chosen by heading.
    if (loading_ || !Db1) return;
    SupplierSelectionInput in;
    readSelectionFrame(in);
    const SelectionResult r = buildSupplierSelection(in);
    req_fou = r.where;
    listQuery_ = r.full;
    req_edition = r.full;
    // The same query with its parameters written into the text, for use where only a plain SQL
    // string can be passed on.
    req_sql = inlineLiterals(r.full);
    openList(listQuery_);
}

void XA_fouges::FillCodeRangeCombos() {
    // The rows start with the code but are sorted by name, then town. The "999999" row has the
    // same "code # name" shape as the others, so it can be taken apart in the same way.
    fillLookupLists({Combo10, Combo11}, Db1, QStringLiteral("Select * from strfournis order by fou_nom,fou_vil"),
                    {"fou_cod", " # ", "fou_nom", " # ", "fou_vil"}, {QStringLiteral("999999 # Tous les fournisseurs")});
}

// Same query and same row layout as the code lists; a change to one usually belongs in the other
// too.
void XA_fouges::FillNameRangeCombos() {
    fillLookupLists({Combo12, Combo13}, Db1, QStringLiteral("Select * from strfournis order by fou_nom,fou_vil"),
                    {"fou_cod", " # ", "fou_nom", " # ", "fou_vil"}, {QStringLiteral("999999 # Tous les fournisseurs")});
}

void XA_fouges::DBGrid1_HeadClick(int col) {
    // An empty req_fou means that no selection has been built yet, so there is nothing to sort.
    if (!Db1 || req_fou.sql.isEmpty()) return;
    const QString clause = supplierHeadingOrder(gl_spe_cod, col);
    // A column without an order clause leaves the list and the print query as they are.
    if (clause.isEmpty()) return;
    // The clause is added to req_fou and not to listQuery_, which may already end in one: a second
    // click replaces the first sort instead of adding another "order by".
    listQuery_ = withOrder(req_fou, clause);
    // The printed list that follows keeps the selection, in code order.
    req_edition = withOrder(req_fou, QStringLiteral(" Order by fou_cod"));
    // Here req_sql follows the list on screen; CmdImp_Click sets it again from req_edition before
    // printing.
    req_sql = inlineLiterals(listQuery_);
    openList(listQuery_);
}

#include "moc_XA_fouges.cpp"
