// The prospect screen's window: its controls (one table), the card's boxes
// and the connection of the handlers.
#include "masters/prospects/XA_proges.h"

#include "platform/ui/layout.h"

#include <QByteArray>
#include <deque>

using namespace masters::prospects;

// Builds the window only. Db1 stays null until Form_Load() opens the database, and until then
// ShowProspect() returns false and move() does nothing.
XA_proges::XA_proges(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("XA_proges"));
    setCaption(QStringLiteral("Zarezoz des Prospects"));
    buildControls();
    connectHandlers();
    resize(1180, 700);
}

XA_proges::~XA_proges() = default;

// Builds the window from one table whose rows give a control's name, member, caption, container
// and place, with containers listed above the rows that use them. Handlers are bound in the same
// rows through click(), lostFocus(), dblClick() and headClick(), so a new control gets its handler
// there. The container "cardPanels" has no member: showBrowse() and showList() look it up by that
// name and skip it when it is not found, so renaming the row would leave the panels out of their
// switching without any error.
void XA_proges::buildControls() {
    using namespace ui::layout;
    // Tighter spacing shared by Frame1, Frame8, Frmopt and frmmaj; changing it here changes the
    // four together.
    const int dense = 3;
    // clang-format off
    std::vector<Item> items = {
        // name               member            caption                                   in            place
        {"main",              rowGroup(),       "",                                       "",           down(1)},
        {"cardColumn",        columnGroup(),    "",                                       "main",       across(1)},
        {"Frame1",            Frame1,           "Fiche Prospect",                         "cardColumn", down(), {.spacing = dense}},
        {"",                  label(),          "Code",                                   "Frame1",     cell(0, 0)},
        {"Txtcod",            Txtcod,           "",                                       "Frame1",     cell(0, 1), {.length = 6}, lostFocus(&XA_proges::Txtcod_LostFocus)},
        {"Txtint",            Txtint,           "",                                       "Frame1",     cell(0, 2), {.length = 5}},
        {"",                  label(),          "Nom ",                                   "Frame1",     cell(0, 3)},
        {"Txtnom",            Txtnom,           "",                                       "Frame1",     cell(0, 4), {.length = 30}, lostFocus(&XA_proges::Txtnom_LostFocus)},
        {"Label7",            Label7,           "",                                       "Frame1",     cell(0, 5, 1, 2)},
        {"",                  label(),          "Responsable",                            "Frame1",     cell(1, 0, 1, 3)},
        {"Txtresp",           Txtresp,          "",                                       "Frame1",     cell(1, 3, 1, 2), {.length = 30}},
        {"",                  label(),          "N° Intracommunautaire",                  "Frame1",     cell(1, 5)},
        {"Txtnic",            Txtnic,           "",                                       "Frame1",     cell(1, 6), {.length = 20}},

        {"cardPanels",        panel(),          "",                                       "cardColumn", down(1)},
        // administrative panel
        {"frmpro",            frmpro,           "",                                       "cardPanels", down(1), {.hidden = true}},
        {"addresses",         columnGroup(),    "",                                       "frmpro",     cell(0, 0)},
        {"Frame2",            Frame2,           "Adresse du Client",                      "addresses",  down()},
        {"Txtad1",            Txtad1,           "",                                       "Frame2",     down(), {.length = 25}},
        {"Txtad2",            Txtad2,           "",                                       "Frame2",     down(), {.length = 25}},
        {"Txtad3",            Txtad3,           "",                                       "Frame2",     down(), {.length = 25}},
        {"Txtcp",             Txtcp,            "",                                       "Frame2",     down(), {.length = 5}},
        {"Txtvil",            Txtvil,           "",                                       "Frame2",     down(), {.length = 25}},
        {"Frame3",            Frame3,           "Adresse Facture",                        "addresses",  down(), {.hidden = true}},
        {"Txtadf1",           Txtadf1,          "",                                       "Frame3",     down(), {.length = 25}},
        {"Txtadf2",           Txtadf2,          "",                                       "Frame3",     down(), {.length = 25}},
        {"Txtadf3",           Txtadf3,          "",                                       "Frame3",     down(), {.length = 25}},
        {"Txtcpf",            Txtcpf,           "",                                       "Frame3",     down(), {.length = 5}},
        {"Txtvilf",           Txtvilf,          "",                                       "Frame3",     down(), {.length = 25}},
        {"Frame4",            Frame4,           "Adresse Livraison",                      "addresses",  down(), {.hidden = true}},
        {"Txtadl1",           Txtadl1,          "",                                       "Frame4",     down(), {.length = 25}},
        {"Txtadl2",           Txtadl2,          "",                                       "Frame4",     down(), {.length = 25}},
        {"Txtadl3",           Txtadl3,          "",                                       "Frame4",     down(), {.length = 25}},
        {"Txtcpl",            Txtcpl,           "",                                       "Frame4",     down(), {.length = 5}},
        {"Txtvill",           Txtvill,          "",                                       "Frame4",     down(), {.length = 25}},
        {"phones",            columnGroup(),    "",                                       "frmpro",     cell(0, 1, 2, 1)},
        {"Frame5",            Frame5,           "",                                       "phones",     down()},
        {"",                  label(),          "N° Téléphone",                           "Frame5",     cell(0, 0)},
        {"Txttel",            Txttel,           "",                                       "Frame5",     cell(0, 1), {.length = 15}},
        {"Txttel2",           Txttel2,          "",                                       "Frame5",     cell(1, 1), {.length = 15}},
        {"",                  label(),          "N° Télécopie",                           "Frame5",     cell(2, 0)},
        {"Txtfax",            Txtfax,           "",                                       "Frame5",     cell(2, 1), {.length = 15}},
        {"txtfax2",           txtfax2,          "",                                       "Frame5",     cell(3, 1), {.length = 15}},
        {"",                  label(),          "E-mail",                                 "Frame5",     cell(4, 0)},
        {"Txtmail",           Txtmail,          "",                                       "Frame5",     cell(4, 1), {.length = 30}},
        {"Frame7",            Frame7,           "Exportation",                            "phones",     down()},
        {"Option1(0)",        Option1[0],       "Non",                                    "Frame7",     across(), {}, click(&XA_proges::Option1_Click, 0)},
        {"Option1(1)",        Option1[1],       "Oui",                                    "Frame7",     across(), {}, click(&XA_proges::Option1_Click, 1)},
        {"txtexp",            txtexp,           "",                                       "Frame7",     loose(), {.length = 1, .hidden = true}},
        {"",                  stretch(),        "",                                       "phones",     down()},
        {"Frame14",           Frame14,          "Observations ",                          "frmpro",     cell(1, 0)},
        {"txtmemo",           txtmemo,          "",                                       "Frame14",    down()},
    };
    // Must outlive build(), hence a local of the method and not of a smaller block. A deque is
    // used because growing it at the end leaves existing elements where they are, so a pointer
    // taken to one name survives the next being added; a vector could move them.
    std::deque<QByteArray> names;
    // The qualification controls go into "cardPanels", the container that also holds frmpro. The
    // two panels share that space and take turns: cmdstat_Click() hides frmpro and shows frmstat,
    // and Cmdpro_Click() does the reverse. The call needs "cardPanels" to be defined, so it
    // follows the first table.
    addLayoutItems(items, "cardPanels", names);
    // DBGrid1 lies in the same column as Frame1 and "cardPanels" and starts hidden; showList()
    // hides those two when it shows the grid, and showBrowse() swaps them back. The "bottom" row
    // works the same way with three frames: Frmopt for browsing, frmmaj during an entry and
    // Frame99 for a code search. Frmopt is the one visible at the start. A frame added to this row
    // must also be handled in showBrowse(), showEntry() and showList().
    const std::vector<Item> rest = {
        // the list, in place of the card during the searches
        {"DBGrid1Caption",    gridCaption("DBGrid1"), "",                                 "cardColumn", down()},
        {"DBGrid1",           DBGrid1,          "LES PROSPECTS",                          "cardColumn", down(1), {.hidden = true, .headings = prospectListCaptions()}, {dblClick(&XA_proges::DBGrid1_DblClick), headClick(&XA_proges::DBGrid1_HeadClick)}},

        {"Frame8",            Frame8,           "",                                       "main",       across(), {.spacing = dense}},
        {"cmdtrs",            cmdtrs,           "&Transfert client",                      "Frame8",     down(), {}, click(&XA_proges::cmdtrs_Click)},
        {"cmdstat",           cmdstat,          "&Statistique",                           "Frame8",     down(), {}, click(&XA_proges::cmdstat_Click)},
        {"Cmdcli",            Cmdcli,           "Adresse  prospect",                      "Frame8",     down(), {}, click(&XA_proges::Cmdcli_Click)},
        {"Cmdfac",            Cmdfac,           "Adresse  Facture",                       "Frame8",     down(), {}, click(&XA_proges::Cmdfac_Click)},
        {"Cmdliv",            Cmdliv,           "Adresse  Livraison",                     "Frame8",     down(), {}, click(&XA_proges::Cmdliv_Click)},
        {"Cmdpro",            Cmdpro,           "&Administratif",                         "Frame8",     down(), {}, click(&XA_proges::Cmdpro_Click)},
        {"cmdvisu",           cmdvisu,          "Visu     Edition",                       "Frame8",     down(), {}, click(&XA_proges::cmdvisu_Click)},
        {"cmdreccod",         cmdreccod,        "Recherche code",                         "Frame8",     down(), {}, click(&XA_proges::cmdreccod_Click)},
        {"cmdrecnom",         cmdrecnom,        "Recherche nom",                          "Frame8",     down(), {}, click(&XA_proges::cmdrecnom_Click)},
        {"",                  stretch(),        "",                                       "Frame8",     down()},

        {"bottom",            rowGroup(),       "",                                       "",           down()},
        {"Frmopt",            Frmopt,           "Options",                                "bottom",     across(1), {.spacing = dense}},
        {"cmdFirst",          cmdFirst,         "|<&Début",                               "Frmopt",     across(), {}, click(&XA_proges::cmdFirst_Click)},
        {"CmdPrecede",        CmdPrecede,       "&Précédent",                             "Frmopt",     across(), {}, click(&XA_proges::CmdPrecede_Click)},
        {"cmdsuivant",        cmdsuivant,       "&Suivant",                               "Frmopt",     across(), {}, click(&XA_proges::cmdsuivant_Click)},
        {"cmdLast",           cmdLast,          "&Fin>|",                                 "Frmopt",     across(), {}, click(&XA_proges::cmdLast_Click)},
        {"cmdmodifier",       cmdmodifier,      "&Modifier",                              "Frmopt",     across(), {}, click(&XA_proges::cmdmodifier_Click)},
        {"cmdajout",          cmdajout,         "&Ajouter",                               "Frmopt",     across(), {}, click(&XA_proges::cmdajout_Click)},
        {"cmdsupprime",       cmdsupprime,      "&Supprimer",                             "Frmopt",     across(), {}, click(&XA_proges::cmdsupprime_Click)},
        {"cmdquitte",         cmdquitte,        "Quitter",                                "Frmopt",     across(), {}, click(&XA_proges::cmdquitte_Click)},
        {"frmmaj",            frmmaj,           "Mise à jour",                            "bottom",     across(1), {.hidden = true, .spacing = dense}},
        {"cmdValide",         cmdValide,        "&Valider",                               "frmmaj",     across(), {}, click(&XA_proges::cmdValide_Click)},
        {"cmdAnnule",         cmdAnnule,        "&Annuler",                               "frmmaj",     across(), {}, click(&XA_proges::cmdAnnule_Click)},
        {"",                  stretch(),        "",                                       "frmmaj",     across()},
        {"Frame99",           Frame99,          "Saisie Code",                            "bottom",     across(1), {.hidden = true}},
        {"txt99",             txt99,            "",                                       "Frame99",    across(), {.length = 6}, lostFocus(&XA_proges::txt99_LostFocus)},
        {"",                  stretch(),        "",                                       "Frame99",    across()},
    };
    // clang-format on
    items.insert(items.end(), rest.begin(), rest.end());
    // The member pointers have no initial value in the header, so everything that dereferences or
    // copies them has to stay below this call: the settings just after it, boxes_, lockable_ and
    // makeLookups().
    build(this, items);
    // Keeps the observations box usable, at 80 pixels or more, when the addresses above it claim
    // the height.
    txtmemo->setMinimumHeight(80);
    // "Non" is the starting choice, in line with the "N" that ClearCard() writes in txtexp. It
    // matters because ShowProspect() does not touch the buttons when the stored value is neither
    // "O" nor "N", and WriteProspect() takes the flag from the buttons.
    Option1[0]->setChecked(true);
    // The font is copied, changed and set back, because font() gives read-only access. Only the
    // weight differs, so the label keeps the family and size of the form.
    QFont bold = Label7->font();
    bold.setBold(true);
    Label7->setFont(bold);

    // The link between stored fields and boxes. ShowProspect() fills the boxes from it,
    // WriteProspect() reads them back and ClearCard() empties them, so a new plain text field
    // needs a column in strprospect and one pair here, with no change in those three. Some fields
    // are left out because they need special treatment: clt_cod is the key and is put on six
    // digits, clt_exp comes from the option buttons, and clt_memo lives in a memo box, which is
    // not a TextBox. clt_trs is left out too: it is only read, to set the mark shown in Label7.
    boxes_ = {{"clt_int", Txtint},   {"clt_nom", Txtnom},   {"clt_resp", Txtresp}, {"clt_nic", Txtnic},
              {"clt_ad1", Txtad1},   {"clt_ad2", Txtad2},   {"clt_ad3", Txtad3},   {"clt_cp", Txtcp},
              {"clt_vil", Txtvil},   {"clt_fax", Txtfax},   {"clt_tel", Txttel},   {"clt_fax2", txtfax2},
              {"clt_tel2", Txttel2}, {"clt_mail", Txtmail}, {"clt_adf1", Txtadf1}, {"clt_adf2", Txtadf2},
              {"clt_adf3", Txtadf3}, {"clt_cpf", Txtcpf},   {"clt_vilf", Txtvilf}, {"clt_adl1", Txtadl1},
              {"clt_adl2", Txtadl2}, {"clt_adl3", Txtadl3}, {"clt_cpl", Txtcpl},   {"clt_vill", Txtvill},
              {"clt_cdf", Txtcdf},   {"clt_cdsf", Txtcdsf}, {"clt_rep", Txtrep}};
    // Adds the ten answers, "clt_0" with Txtclt[0] up to "clt_9" with Txtclt[9]. The number in the
    // field name equals the index in Txtclt and lblclt, and ShowProspect() passes the same index
    // to answerLabel(), so these orders must stay the same. With the 27 pairs above, boxes_ holds
    // 37.
    for (int i = 0; i < 10; ++i) boxes_.emplace_back(QStringLiteral("clt_%1").arg(i), Txtclt[size_t(i)]);
    // What LockCard() disables and UnlockCard() enables, beyond the boxes in boxes_: the code,
    // export flag and memo, then the labels and buttons of the family, sub-family and
    // representative. This is an assignment, so it must come before the push_back calls, which
    // would otherwise be lost.
    lockable_ = {Txtcod, txtexp, txtmemo, lblcdf, Lblcdsf, Lblrep, Cmdrep, Cmdcfm, Cmdcsf};
    // Runs after the ten answers have joined boxes_; placed earlier, it would leave their boxes
    // out, and they would stay editable on a locked card. The 9 widgets above and these 37 make
    // 46.
    for (auto& [field, box] : boxes_) lockable_.push_back(box);
    // The answers' buttons and labels follow, two for each of the ten, which brings lockable_ to
    // 66 widgets.
    for (size_t i = 0; i < 10; ++i) {
        lockable_.push_back(cmdclt[i]);
        lockable_.push_back(lblclt[i]);
    }

    // Passes the grid by its pointer, so it has to follow build(). The lookups of this form thus
    // share DBGrid1 with the searches, whereas XA_proedt passes none.
    makeLookups(this, DBGrid1);
}

void XA_proges::connectHandlers() {
}

#include "moc_XA_proges.cpp"
