// The customer screen's window: its controls (one table, whose rows name
// their handlers) and the option groups.
#include "masters/customers/XA_cltges.h"

#include "platform/ui/layout.h"
#include "shell/globals.h"

// Builds the customer screen as one window with two states: the list with its selection frame and
// choice buttons, and the customer card in Frame100. The constructor names the form and lets
// buildControls lay out one table of rows, in which the event handlers are bound as well. The
// option buttons are then put into exclusive groups, and showOptionDefaults sets the card's
// starting choices. That order matters: the grouping reads the control members, and the defaults
// look up the group of the buttons they clear. The edition settings come from the shell and decide
// whether the D4 choice starts filled. The window opens on the list, with the card hidden.
XA_cltges::XA_cltges(QWidget* parent) : ui::Form(parent) {
    // Qt's object name is the key for findChild and for style sheet selectors. It is separate from
    // the caption set next, so the visible wording can change without touching any lookup by name.
    setObjectName(QStringLiteral("XA_cltges"));
    setCaption(QStringLiteral("Zarezoz des clients"));
    // Everything after this call may use the controls; nothing before it may. buildControls also
    // leaves the card hidden and the options at their starting values, so the constructor has only
    // the size left to set.
    buildControls();
    // The whole width of the smallest display (1366 by 768) for the card's
    // four columns; the list takes what its selection frame leaves.
    resize(1340, 720);
}

// No clean-up code is needed for the button groups: buildControls creates them with the form as
// parent, and Qt deletes a parent's children along with it. Deleting them here through groups_ as
// well would be redundant work on objects the form already owns.
XA_cltges::~XA_cltges() = default;

// Turns the table into controls, then does what a row cannot express. A row gives a name, the
// member, the caption, the name of its container, its place, and optional settings and handlers.
// An empty container name means the window itself. Containers are named by text, so renaming one
// means changing its children's rows too. For example, Option3(0) sits in sortBy, which sits in
// selectionCodes, then Frame16, Frame8 and listRow. The table lists a container above the rows
// placed in it; keep that order when adding rows.
void XA_cltges::buildControls() {
    using namespace ui::layout;
    // Frame8, Frame3 and Frame100 take this value, so changing it alters the density of both the
    // list and the card. The frames nested inside them set no spacing of their own in the table.
    // In the cells below, the numbers are row, column, rows spanned and columns spanned: selcodd
    // at (0, 0, 1, 2) and selcodf at (0, 2, 1, 2) share the first line, and Combo10 at (1, 0, 1,
    // 4) runs under both.
    const int dense = 3;   // room between and around the controls of the frames
    // A frame the screen keeps no member for.
    const auto frame = [] { return Slot(Slot::makerOf<ui::Frame>()); };
    // clang-format off
    const Item items[] = {
        // name               member            caption                                   in            place
        // ------------------------------------------------------------ list state
        // The list beside its selection frame, the choice frame under both.
        {"listRow",           rowGroup(),       "",                                       "",           down(1)},
        {"listCol",           columnGroup(),    "",                                       "listRow",    across(1)},
        {"DBGrid1Caption",    gridCaption("DBGrid1"), "",                                 "listCol",    down()},
        {"DBGrid1",           DBGrid1,          "LES CLIENTS",                            "listCol",    down(1), {.headings = masters::customers::listColumnCaptions()}, {dblClick(&XA_cltges::DBGrid1_DblClick), headClick(&XA_cltges::DBGrid1_HeadClick)}},
        {"Frame8",            Frame8,           "Sélection de vos clients",               "listRow",    across(), {.spacing = dense}},
        {"Frame16",           Frame16,          "Paramétrages divers du client",          "Frame8",     down()},
        {"Frame17",           Frame17,          "Tranche de codes",                       "Frame16",    down()},
        {"selcodd",           selcodd,          "",                                       "Frame17",    cell(0, 0, 1, 2), {.length = 6}, change(&XA_cltges::selcodd_Change)},
        {"selcodf",           selcodf,          "",                                       "Frame17",    cell(0, 2, 1, 2), {.length = 6}, change(&XA_cltges::selcodf_Change)},
        {"Combo10",           Combo10,          "",                                       "Frame17",    cell(1, 0, 1, 4), {}, {lostFocus(&XA_cltges::SelectionCombo_LostFocus), click(&XA_cltges::SelectionCombo_LostFocus)}},
        {"Combo11",           Combo11,          "",                                       "Frame17",    cell(2, 0, 1, 4), {}, {lostFocus(&XA_cltges::SelectionCombo_LostFocus), click(&XA_cltges::SelectionCombo_LostFocus)}},
        {"Frame18",           Frame18,          "Tranche de noms",                        "Frame16",    down()},
        {"selnomd",           selnomd,          "",                                       "Frame18",    cell(0, 0, 1, 2), {.length = 20}, change(&XA_cltges::selnomd_Change)},
        {"selnomf",           selnomf,          "",                                       "Frame18",    cell(0, 2, 1, 2), {.length = 20}, change(&XA_cltges::selnomf_Change)},
        {"Combo12",           Combo12,          "",                                       "Frame18",    cell(1, 0, 1, 4), {}, {lostFocus(&XA_cltges::SelectionCombo_LostFocus), click(&XA_cltges::SelectionCombo_LostFocus)}},
        {"Combo13",           Combo13,          "",                                       "Frame18",    cell(2, 0, 1, 4), {}, {lostFocus(&XA_cltges::SelectionCombo_LostFocus), click(&XA_cltges::SelectionCombo_LostFocus)}},
        {"selectionCodes",    panel(),          "",                                       "Frame16",    down()},
        {"Label31",           Label31,          "Trié par",                               "selectionCodes", cell(0, 0)},
        {"sortBy",            panel(),          "",                                       "selectionCodes", cell(0, 1, 1, 3)},
        {"Option3(0)",        Option3[0],       "Code",                                   "sortBy",     across(), {}, click(&XA_cltges::Option3_Click, 0)},
        {"Option3(1)",        Option3[1],       "Nom",                                    "sortBy",     across(), {}, click(&XA_cltges::Option3_Click, 1)},
        {"Label29",           Label29,          "Famille",                                "selectionCodes", cell(1, 0)},
        {"Combo30",           Combo30,          "",                                       "selectionCodes", cell(1, 1, 1, 3), {}, {lostFocus(&XA_cltges::SelectionCombo_LostFocus), click(&XA_cltges::SelectionCombo_LostFocus)}},
        {"Label28",           Label28,          "Sous-Famille",                           "selectionCodes", cell(2, 0)},
        {"Combo40",           Combo40,          "",                                       "selectionCodes", cell(2, 1, 1, 3), {}, {lostFocus(&XA_cltges::SelectionCombo_LostFocus), click(&XA_cltges::SelectionCombo_LostFocus)}},
        {"Label27",           Label27,          "Représentant",                           "selectionCodes", cell(3, 0)},
        {"Combo50",           Combo50,          "",                                       "selectionCodes", cell(3, 1, 1, 3), {}, {lostFocus(&XA_cltges::SelectionCombo_LostFocus), click(&XA_cltges::SelectionCombo_LostFocus)}},
        {"Label13",           Label13,          "Code Remise",                            "selectionCodes", cell(4, 0)},
        {"Combo60",           Combo60,          "",                                       "selectionCodes", cell(4, 1, 1, 3), {}, {lostFocus(&XA_cltges::SelectionCombo_LostFocus), click(&XA_cltges::SelectionCombo_LostFocus)}},
        {"Label30",           Label30,          "Concessionnaire",                        "selectionCodes", cell(5, 0)},
        {"Combo70",           Combo70,          "",                                       "selectionCodes", cell(5, 1, 1, 3)},
        {"Label10",           Label10,          "Remise P.Auto",                          "selectionCodes", cell(6, 0)},
        {"Combo90",           Combo90,          "",                                       "selectionCodes", cell(6, 1, 1, 3), {}, {lostFocus(&XA_cltges::SelectionCombo_LostFocus), click(&XA_cltges::SelectionCombo_LostFocus)}},
        {"Label20",           Label20,          "Commercial",                             "selectionCodes", cell(7, 0)},
        {"Combo80",           Combo80,          "",                                       "selectionCodes", cell(7, 1, 1, 3), {}, {lostFocus(&XA_cltges::SelectionCombo_LostFocus), click(&XA_cltges::SelectionCombo_LostFocus)}},
        {"selectionSwitches", panel(),          "",                                       "Frame8",     down()},
        {"Label35",           Label35,          "Jour tournée",                           "selectionSwitches", cell(0, 0)},
        {"Combo14",           Combo14,          "",                                       "selectionSwitches", cell(0, 1, 1, 3), {}, {lostFocus(&XA_cltges::SelectionCombo_LostFocus), click(&XA_cltges::SelectionCombo_LostFocus)}},
        {"Check8",            Check8,           "Edition Relevés",                        "selectionSwitches", cell(1, 0, 1, 4), {}, click(&XA_cltges::Check8_Click)},
        {"Check9",            Check9,           "Edition Relances",                       "selectionSwitches", cell(2, 0, 1, 4), {}, click(&XA_cltges::Check9_Click)},
        {"Check10",           Check10,          "Clients Actifs Seulement",               "selectionSwitches", cell(3, 0, 1, 4), {}, click(&XA_cltges::Check10_Click)},
        {"",                  stretch(),        "",                                       "Frame8",     down()},

        {"Frame3",            Frame3,           "Votre choix",                            "",           down(), {.spacing = dense}},
        {"cmdajout",          cmdajout,         "&Ajouter",                               "Frame3",     across(), {}, click(&XA_cltges::cmdajout_Click)},
        {"cmdmodifier",       cmdmodifier,      "&Modifier",                              "Frame3",     across(), {}, click(&XA_cltges::cmdmodifier_Click)},
        {"cmdsupprime",       cmdsupprime,      "&Supprimer",                             "Frame3",     across(), {}, click(&XA_cltges::cmdsupprime_Click)},
        {"CmdImp",            CmdImp,           "&Imprimer",                              "Frame3",     across(), {}, click(&XA_cltges::CmdImp_Click)},
        {"cmdexcel",          cmdexcel,         "E&xcel",                                 "Frame3",     across(), {}, click(&XA_cltges::cmdexcel_Click)},
        {"cmdquitte",         cmdquitte,        "&Quitter",                               "Frame3",     across(), {}, click(&XA_cltges::cmdquitte_Click)},
        {"",                  stretch(),        "",                                       "Frame3",     across()},
        {"Frame23",           Frame23,          "Editions possibles",                     "Frame3",     across()},
        {"Option11(0)",       Option11[0],      "Liste",                                  "Frame23",    across()},
        {"Option11(1)",       Option11[1],      "Annuaire",                               "Frame23",    across()},
        {"Option11(2)",       Option11[2],      "Clients à Remise",                       "Frame23",    across()},
        {"Option11(3)",       Option11[3],      "Etat des Consignes",                     "Frame23",    across()},

        // ------------------------------------------------------------ card state
        // The identity on two lines, then four columns of frames.
        {"Frame100",          Frame100,         "",                                       "",           down(1), {.hidden = true, .spacing = dense}},
        {"cardIdentity",      panel(),          "",                                       "Frame100",   cell(0, 0, 1, 4, Qt::AlignLeft)},
        {"",                  label(),          "Code",                                   "cardIdentity", cell(0, 0)},
        {"Txtcod",            Txtcod,           "",                                       "cardIdentity", cell(0, 1), {.length = 6}, lostFocus(&XA_cltges::Txtcod_LostFocus)},
        {"Txtint",            Txtint,           "",                                       "cardIdentity", cell(0, 2), {.length = 5}},
        {"",                  label(),          "Nom ",                                   "cardIdentity", cell(0, 3)},
        {"Txtnom",            Txtnom,           "",                                       "cardIdentity", cell(0, 4), {.length = 30}, lostFocus(&XA_cltges::Txtnom_LostFocus)},
        {"",                  label(),          "Responsable",                            "cardIdentity", cell(0, 5)},
        {"Txtresp",           Txtresp,          "",                                       "cardIdentity", cell(0, 6), {.length = 30}},
        {"",                  label(),          "N° Intracommunautaire",                  "cardIdentity", cell(1, 0, 1, 4)},
        {"Txtnic",            Txtnic,           "",                                       "cardIdentity", cell(1, 4, 1, 1, Qt::AlignLeft), {.length = 20}},
        {"Frame2",            frame(),          "Exportation",                            "cardIdentity", cell(0, 7, 2, 1)},
        {"Option1(0)",        Option1[0],       "Non",                                    "Frame2",     across(), {}, click(&XA_cltges::Option1_Click, 0)},
        {"Option1(1)",        Option1[1],       "Oui",                                    "Frame2",     across(), {}, click(&XA_cltges::Option1_Click, 1)},
        {"Txtexp",            Txtexp,           "",                                       "cardIdentity", loose(), {.length = 1, .hidden = true}},
        {"txtdatcre",         txtdatcre,        "",                                       "cardIdentity", cell(0, 8, 2, 1)},
        {"cardColumn1",       columnGroup(),    "",                                       "Frame100",   cell(1, 0)},
        {"cardColumn2",       columnGroup(),    "",                                       "Frame100",   cell(1, 1)},
        {"cardColumn3",       columnGroup(),    "",                                       "Frame100",   cell(1, 2)},
        {"cardColumn4",       columnGroup(),    "",                                       "Frame100",   cell(1, 3)},

        {"Frame4",            Frame4,           "Adresse du Client",                      "cardColumn1", down()},
        {"Txtad1",            Txtad1,           "",                                       "Frame4",     down(), {.length = 25}},
        {"Txtad2",            Txtad2,           "",                                       "Frame4",     down(), {.length = 25}},
        {"Txtad3",            Txtad3,           "",                                       "Frame4",     down(), {.length = 25}},
        {"Txtcp",             Txtcp,            "",                                       "Frame4",     down(), {.length = 5}},
        {"Txtvil",            Txtvil,           "",                                       "Frame4",     down(), {.length = 25}},
        {"Frame5",            Frame5,           "Adresse Facture",                        "cardColumn1", down()},
        {"Txtadf1",           Txtadf1,          "",                                       "Frame5",     down(), {.length = 25}},
        {"Txtadf2",           Txtadf2,          "",                                       "Frame5",     down(), {.length = 25}},
        {"Txtadf3",           Txtadf3,          "",                                       "Frame5",     down(), {.length = 25}},
        {"Txtcpf",            Txtcpf,           "",                                       "Frame5",     down(), {.length = 5}},
        {"Txtvilf",           Txtvilf,          "",                                       "Frame5",     down(), {.length = 25}},
        {"Frame6",            Frame6,           "Adresse Livraison",                      "cardColumn2", down()},
        {"Txtadl1",           Txtadl1,          "",                                       "Frame6",     down(), {.length = 25}},
        {"Txtadl2",           Txtadl2,          "",                                       "Frame6",     down(), {.length = 25}},
        {"Txtadl3",           Txtadl3,          "",                                       "Frame6",     down(), {.length = 25}},
        {"txtadl4",           txtadl4,          "",                                       "Frame6",     down(), {.length = 30}},
        {"Txtcpl",            Txtcpl,           "",                                       "Frame6",     down(), {.length = 5}},
        {"Txtvill",           Txtvill,          "",                                       "Frame6",     down(), {.length = 25}},

        {"cardPhones",        panel(),          "",                                       "cardColumn2", down()},
        {"",                  label(),          "N° Téléphone",                           "cardPhones", cell(0, 0)},
        {"Txttel",            Txttel,           "",                                       "cardPhones", cell(0, 1), {.length = 15}},
        {"",                  label(),          "",                                       "cardPhones", cell(1, 0)},
        {"Txttel2",           Txttel2,          "",                                       "cardPhones", cell(1, 1), {.length = 15}},
        {"",                  label(),          "N° Télécopie",                           "cardPhones", cell(2, 0)},
        {"Txtfax",            Txtfax,           "",                                       "cardPhones", cell(2, 1), {.length = 15}},
        {"",                  label(),          "",                                       "cardPhones", cell(3, 0)},
        {"Txtfax2",           Txtfax2,          "",                                       "cardPhones", cell(3, 1), {.length = 15}},
        {"",                  label(),          "@mail",                                  "cardPhones", cell(4, 0)},
        {"Txtmail",           Txtmail,          "",                                       "cardPhones", cell(4, 1), {.length = 30, .chars = 18}},
        {"Frame20",           Frame20,          "",                                       "cardPhones", cell(5, 0, 1, 2)},
        {"",                  label(),          "Edition de l'annuaire :",                "Frame20",    cell(0, 0)},
        {"directoryPrint",    panel(),          "",                                       "Frame20",    cell(1, 0)},
        {"Option9(0)",        Option9[0],       "à éditer",                               "directoryPrint", across()},
        {"Option9(1)",        Option9[1],       "ne pas éditer",                          "directoryPrint", across()},
        {"",                  label(),          "Edition remise/client :",                "Frame20",    cell(2, 0)},
        {"discountPrint",     panel(),          "",                                       "Frame20",    cell(3, 0)},
        {"Option10(0)",       Option10[0],      "Oui",                                    "discountPrint", across()},
        {"Option10(1)",       Option10[1],      "Non",                                    "discountPrint", across()},

        {"Frame9",            Frame9,           "Règlement",                              "cardColumn3", down(), {.stretchColumn = 1}},
        {"Combo2",            Combo2,           "",                                       "Frame9",     cell(0, 0, 1, 2), {}, {lostFocus(&XA_cltges::Combo2_LostFocus), click(&XA_cltges::Combo2_Click)}},
        {"Txtrglt",           Txtrglt,          "",                                       "Frame9",     loose(), {.length = 2, .hidden = true}, lostFocus(&XA_cltges::Txtrglt_LostFocus)},
        {"Label17",           Label17,          "Encours autorisé",                       "Frame9",     cell(1, 0)},
        {"txtenc",            txtenc,           "",                                       "Frame9",     cell(1, 1)},
        {"",                  label(),          "Effets :",                               "Frame9",     cell(2, 0)},
        {"billKind",          panel(),          "",                                       "Frame9",     cell(2, 1)},
        {"Option6(0)",        Option6[0],       "Traite",                                 "billKind",   across(), {}, click(&XA_cltges::Option6_Click, 0)},
        {"Option6(1)",        Option6[1],       "Lcr",                                    "billKind",   across(), {}, click(&XA_cltges::Option6_Click, 1)},
        {"txttrt",            txttrt,           "",                                       "Frame9",     loose(), {.length = 1, .hidden = true}},
        {"",                  label(),          "Banque",                                 "Frame9",     cell(3, 0)},
        {"Txtbque",           Txtbque,          "",                                       "Frame9",     cell(3, 1), {.length = 5}},
        {"",                  label(),          "Guichet",                                "Frame9",     cell(4, 0)},
        {"Txtguic",           Txtguic,          "",                                       "Frame9",     cell(4, 1), {.length = 5}},
        {"",                  label(),          "N° Compte",                              "Frame9",     cell(5, 0)},
        {"Txtncpt",           Txtncpt,          "",                                       "Frame9",     cell(5, 1), {.length = 11}},
        {"",                  label(),          "Rib",                                    "Frame9",     cell(6, 0)},
        {"Txtrib",            Txtrib,           "",                                       "Frame9",     cell(6, 1), {.length = 2}},
        {"",                  label(),          "Domiciliation",                          "Frame9",     cell(7, 0)},
        {"Txtdom",            Txtdom,           "",                                       "Frame9",     cell(7, 1), {.length = 25}},
        {"lblrelance",        lblrelance,       "Relance du :",                           "Frame9",     cell(8, 0, 1, 2)},
        {"Frame26",           Frame26,          "Zarezoz de la D4",                       "Frame9",     cell(9, 0, 1, 2)},
        {"Option13(0)",       Option13[0],      "concerné par la D4 mensuelle",           "Frame26",    down()},
        {"Option13(1)",       Option13[1],      "concerné par la D4 trimestrielle",       "Frame26",    down()},
        {"Option13(2)",       Option13[2],      "concerné par la D4 semestrielle",        "Frame26",    down()},
        {"Option13(3)",       Option13[3],      "concerné par la D4 annuelle",            "Frame26",    down()},
        {"Option13(4)",       Option13[4],      "pas concerné par la D4 ",                "Frame26",    down()},

        {"Frame11",           Frame11,          "Paramétrages divers du client",          "cardColumn4", down(), {.stretchColumn = 2}},
        {"",                  label(),          "Famille",                                "Frame11",    cell(0, 0)},
        {"Txtcdf",            Txtcdf,           "",                                       "Frame11",    cell(0, 1), {.length = 3, .maxWidth = 60}, lostFocus(&XA_cltges::Txtcdf_LostFocus)},
        {"Combo3",            Combo3,           "",                                       "Frame11",    cell(0, 2), {}, {lostFocus(&XA_cltges::Combo3_LostFocus), click(&XA_cltges::Combo3_Click)}},
        {"Label22",           Label22,          "Sous-Famille",                           "Frame11",    cell(1, 0)},
        {"Txtcdsf",           Txtcdsf,          "",                                       "Frame11",    cell(1, 1), {.length = 3, .maxWidth = 60}, lostFocus(&XA_cltges::Txtcdsf_LostFocus)},
        {"Combo4",            Combo4,           "",                                       "Frame11",    cell(1, 2), {}, {lostFocus(&XA_cltges::Combo4_LostFocus), click(&XA_cltges::Combo4_Click)}},
        {"",                  label(),          "Représentant",                           "Frame11",    cell(2, 0)},
        {"Txtrep",            Txtrep,           "",                                       "Frame11",    cell(2, 1), {.length = 2, .maxWidth = 60}, lostFocus(&XA_cltges::Txtrep_LostFocus)},
        {"Combo5",            Combo5,           "",                                       "Frame11",    cell(2, 2), {}, {lostFocus(&XA_cltges::Combo5_LostFocus), click(&XA_cltges::Combo5_Click)}},
        {"Label24",           Label24,          "Commercial",                             "Frame11",    cell(3, 0)},
        {"txtcomm",           txtcomm,          "",                                       "Frame11",    cell(3, 1), {.length = 10, .maxWidth = 100}, lostFocus(&XA_cltges::txtcomm_LostFocus)},
        {"Combo8",            Combo8,           "",                                       "Frame11",    cell(3, 2), {}, {lostFocus(&XA_cltges::Combo8_LostFocus), click(&XA_cltges::Combo8_Click)}},
        {"",                  label(),          "Code Remise",                            "Frame11",    cell(4, 0)},
        {"Txtcrem",           Txtcrem,          "",                                       "Frame11",    cell(4, 1), {.length = 1, .maxWidth = 60}, lostFocus(&XA_cltges::Txtcrem_LostFocus)},
        {"Combo6",            Combo6,           "",                                       "Frame11",    cell(4, 2), {}, {lostFocus(&XA_cltges::Combo6_LostFocus), click(&XA_cltges::Combo6_Click)}},
        {"Label26",           Label26,          "Remise P.Auto",                          "Frame11",    cell(5, 0)},
        {"Txtcrempa",         Txtcrempa,        "",                                       "Frame11",    cell(5, 1), {.length = 2, .maxWidth = 60}, lostFocus(&XA_cltges::Txtcrempa_LostFocus)},
        {"Combo9",            Combo9,           "",                                       "Frame11",    cell(5, 2), {}, {lostFocus(&XA_cltges::Combo9_LostFocus), click(&XA_cltges::Combo9_Click)}},
        {"",                  label(),          "% Remise systématique",                  "Frame11",    cell(6, 0)},
        {"Txtrem",            Txtrem,           "",                                       "Frame11",    cell(6, 1), {.maxWidth = 60}},
        {"",                  label(),          "Tarif de vente",                         "Frame11",    cell(7, 0)},
        {"Txttar",            Txttar,           "",                                       "Frame11",    cell(7, 1), {.length = 2, .maxWidth = 60}, lostFocus(&XA_cltges::Txttar_LostFocus)},
        {"Label34",           Label34,          "Jour de Tournée",                        "Frame11",    cell(8, 0)},
        {"Combo1",            Combo1,           "",                                       "Frame11",    cell(8, 1, 1, 2)},

        {"Frame7",            Frame7,           "Edition Factures",                       "cardColumn4", down()},
        {"Check1",            Check1,           "Période 1",                              "Frame7",     cell(0, 0)},
        {"Check2",            Check2,           "Période 2",                              "Frame7",     cell(1, 0)},
        {"Check3",            Check3,           "Période 3",                              "Frame7",     cell(2, 0)},
        {"Check4",            Check4,           "Groupées",                               "Frame7",     cell(0, 1)},
        {"Check5",            Check5,           "Relevé",                                 "Frame7",     cell(1, 1)},
        {"Check6",            Check6,           "Relance",                                "Frame7",     cell(2, 1)},
        {"Check7",            Check7,           "F/facture",                              "Frame7",     cell(3, 0, 1, 2)},
        {"",                  label(),          "Nombre Exemplaires en sus",              "Frame7",     cell(4, 0)},
        {"txtexem",           txtexem,          "",                                       "Frame7",     cell(4, 1), {.length = 2}},
        {"Frame25",           Frame25,          "Edition de Relances",                    "Frame7",     cell(5, 0, 1, 2)},
        {"Option12(0)",       Option12[0],      "Client",                                 "Frame25",    across()},
        {"Option12(1)",       Option12[1],      "JX",                                     "Frame25",    across()},
        {"Option12(2)",       Option12[2],      "KZ",                                     "Frame25",    across()},
        {"Option12(3)",       Option12[3],      "WV",                                     "Frame25",    across()},
        {"Option12(4)",       Option12[4],      "HZ",                                     "Frame25",    across()},

        {"Frame14",           Frame14,          "Observations sur ce client",             "cardColumn1", down(1)},
        {"txtmemo",           txtmemo,          "",                                       "Frame14",    down()},

        // Switches of some editions, under the columns they fit.
        {"Frame10",           Frame10,          "Consignation",                           "cardColumn2", down()},
        {"Option2(0)",        Option2[0],       "Oui",                                    "Frame10",    across()},
        {"Option2(1)",        Option2[1],       "Non",                                    "Frame10",    across()},
        {"Frame21",           Frame21,          "",                                       "cardColumn2", down()},
        {"Label9",            Label9,           "Edition PV1",                            "Frame21",    across()},
        {"Option2(2)",        Option2[2],       "Oui",                                    "Frame21",    across()},
        {"Option2(3)",        Option2[3],       "Non",                                    "Frame21",    across()},
        {"txtcsg",            txtcsg,           "",                                       "Frame21",    loose(), {.length = 1, .hidden = true}},
        {"Frame22",           Frame22,          "",                                       "cardColumn1", down()},
        {"",                  label(),          "Valeur des Consignes",                   "Frame22",    cell(0, 0)},
        {"txtconsig",         txtconsig,        "",                                       "Frame22",    cell(0, 1), {.maxWidth = 110, .readOnly = true}},
        {"",                  label(),          "Valeur des Déconsignes",                 "Frame22",    cell(1, 0)},
        {"txtdeconsig",       txtdeconsig,      "",                                       "Frame22",    cell(1, 1), {.maxWidth = 110, .readOnly = true}},
        {"",                  label(),          "Différence des valeurs",                 "Frame22",    cell(2, 0)},
        {"txtdiffconsig",     txtdiffconsig,    "",                                       "Frame22",    cell(2, 1), {.maxWidth = 110, .readOnly = true}},
        {"Frame19",           Frame19,          "Maj Auto   tarifs spéciaux",             "cardColumn3", down()},
        {"Option8(0)",        Option8[0],       "Oui",                                    "Frame19",    across()},
        {"Option8(1)",        Option8[1],       "Non",                                    "Frame19",    across()},
        {"txttsp",            txttsp,           "",                                       "Frame19",    loose(), {.length = 1, .hidden = true}},
        {"Frame15",           Frame15,          "Client concerné par les gratuites ? ",   "cardColumn3", down()},
        {"Option5(0)",        Option5[0],       "Oui",                                    "Frame15",    across()},
        {"Option5(1)",        Option5[1],       "Non",                                    "Frame15",    across()},
        {"txtgra",            txtgra,           "",                                       "Frame15",    loose(), {.length = 1, .hidden = true}},
        {"Frame12",           Frame12,          "Concessionnaire",                        "cardColumn3", down()},
        {"",                  label(),          "ce client dépend d'un concessionnaire ? ", "Frame12",  cell(0, 0, 1, 2)},
        {"Option7(0)",        Option7[0],       "Oui",                                    "Frame12",    cell(1, 0), {}, click(&XA_cltges::Option7_Click, 0)},
        {"Option7(1)",        Option7[1],       "Non",                                    "Frame12",    cell(1, 1), {}, click(&XA_cltges::Option7_Click, 1)},
        {"Combo7",            Combo7,           "",                                       "Frame12",    cell(2, 0, 1, 2), {}, {lostFocus(&XA_cltges::Combo7_LostFocus), click(&XA_cltges::Combo7_Click)}},
        {"txtconcess",        txtconcess,       "",                                       "Frame12",    loose(), {.hidden = true}, lostFocus(&XA_cltges::txtconcess_LostFocus)},
        {"Frame13",           Frame13,          "",                                       "cardColumn3", down()},
        {"Label18",           Label18,          "Historique garage",                      "Frame13",    across()},
        {"Option4(0)",        Option4[0],       "Oui",                                    "Frame13",    across(), {}, click(&XA_cltges::Option4_Click, 0)},
        {"Option4(1)",        Option4[1],       "Non",                                    "Frame13",    across(), {}, click(&XA_cltges::Option4_Click, 1)},
        {"txthisto",          txthisto,         "",                                       "Frame13",    loose(), {.length = 1, .hidden = true}},

        {"Frame24",           Frame24,          "Documents du Client",                    "cardColumn2", down(4)},
        {"lblchemin",         lblchemin,        "",                                       "Frame24",    cell(0, 0, 1, 4)},
        {"",                  label(),          "Nom du dossier",                         "Frame24",    cell(1, 0, 1, 2)},
        {"txtchemin",         txtchemin,        "",                                       "Frame24",    cell(1, 2, 1, 2), {.length = 15}, lostFocus(&XA_cltges::txtchemin_LostFocus)},
        {"Option14(0)",       Option14[0],      "2011",                                   "Frame24",    cell(2, 0), {}, click(&XA_cltges::Option14_Click, 0)},
        {"Option14(1)",       Option14[1],      "2012",                                   "Frame24",    cell(2, 1), {}, click(&XA_cltges::Option14_Click, 1)},
        {"Option14(2)",       Option14[2],      "2013",                                   "Frame24",    cell(2, 2), {}, click(&XA_cltges::Option14_Click, 2)},
        {"Option14(3)",       Option14[3],      "2014",                                   "Frame24",    cell(2, 3), {}, click(&XA_cltges::Option14_Click, 3)},
        {"Option14(4)",       Option14[4],      "2015",                                   "Frame24",    cell(3, 0), {}, click(&XA_cltges::Option14_Click, 4)},
        {"Option14(5)",       Option14[5],      "2016",                                   "Frame24",    cell(3, 1), {}, click(&XA_cltges::Option14_Click, 5)},
        {"Option14(6)",       Option14[6],      "2017",                                   "Frame24",    cell(3, 2), {}, click(&XA_cltges::Option14_Click, 6)},
        {"DBGrid2",           DBGrid2,          "",                                       "Frame24",    cell(4, 0, 1, 4), {.headings = {QStringLiteral("Nom du document")}}, dblClick(&XA_cltges::DBGrid2_DblClick)},

        // The frames of each column keep their height; the rest stays below.
        {"",                  stretch(),        "",                                       "cardColumn2", down()},
        {"",                  stretch(),        "",                                       "cardColumn3", down()},
        {"",                  stretch(),        "",                                       "cardColumn4", down()},

        {"cardButtons",       panel(),          "",                                       "Frame100",   cell(2, 0, 1, 4)},
        {"cmdValide",         cmdValide,        "&Valider",                               "cardButtons", across(), {}, click(&XA_cltges::cmdValide_Click)},
        {"cmdAnnule",         cmdAnnule,        "A&nnuler",                               "cardButtons", across(), {}, click(&XA_cltges::cmdAnnule_Click)},
        {"cmdprecedent",      cmdprecedent,     "<",                                      "cardButtons", across(), {}, click(&XA_cltges::cmdprecedent_Click)},
        {"cmdsuivant",        cmdsuivant,       ">",                                      "cardButtons", across(), {}, click(&XA_cltges::cmdsuivant_Click)},
        {"cmdtypcde",         cmdtypcde,        "Commande type",                          "cardButtons", across(), {}, click(&XA_cltges::cmdtypcde_Click)},
        {"cmdhisto",          cmdhisto,         "Historique",                             "cardButtons", across(), {}, click(&XA_cltges::cmdhisto_Click)},
        {"",                  stretch(),        "",                                       "cardButtons", across()},

        // The standard order (GV) lies over the card's two right-hand columns,
        // the history over the whole card: the card's buttons stay in view
        // below them, and both follow the card's size.
        {"standardOrder",     columnGroup(),    "",                                       "Frame100",   cell(1, 2, 1, 2), {.spacing = 0}},
        {"DBGrid17Caption",   gridCaption("DBGrid17"), "",                                "standardOrder", down()},
        {"DBGrid17",          DBGrid17,         "",                                       "standardOrder", down(1), {.hidden = true, .headings = {
             QStringLiteral(" Client"), QStringLiteral(" Ligne"), QStringLiteral("Référence"), QStringLiteral("Réf 2"),
             QStringLiteral("Désignation"), QStringLiteral("Dernier PVU"), QStringLiteral("Dernière Cde"), QStringLiteral("date tri")}}},
        {"DBGrid5",           DBGrid5,          "",                                       "Frame100",   cell(0, 0, 2, 4), {.hidden = true}},
    };
    // clang-format on
    const Built b = build(this, items);
    // The standard order's title hides what lies under it.
    b.find(QStringLiteral("DBGrid17Caption"))->setAutoFillBackground(true);
    // The card's look-up lists beside their code boxes show the start of
    // their rows; the list opens as wide as its rows.
    for (ui::ComboBox* c : {Combo1, Combo2, Combo3, Combo4, Combo5, Combo6, Combo7, Combo8, Combo9})
        c->setMinimumContentsLength(12);
    // A widget placed inside another has no title bar, so this text does not appear on the grid's
    // own frame. Both the grid's row and its DBGrid17Caption row have an empty caption in the
    // table, which makes this the one place here that gives the wording. It has to follow the
    // build, since the grid is used through its member. The grid is still hidden at this point,
    // and setting a title does not show it.
    DBGrid17->setWindowTitle(QStringLiteral("Les Lignes de la Commande Type"));

    // Each option array is one group of its own.
    auto group = [&](std::initializer_list<ui::OptionButton*> buttons) {
        // A QButtonGroup is exclusive from the start: checking one of its buttons unchecks the one
        // checked before. It draws nothing and does not depend on where the buttons are placed.
        // The form is its parent and so its owner, and the group lives as long as the window.
        auto* g = new QButtonGroup(this);
        // No id is passed, so Qt hands out negative ids of its own, starting at -2. The group's
        // checkedId() is therefore not the array index: to learn which option is chosen, test the
        // array's buttons or compare with checkedButton(). A button belongs to one group at a
        // time, and adding it to a second group takes it out of the first.
        for (ui::OptionButton* b : buttons) g->addButton(b);
        // The position in groups_ follows the order of the calls below and not the number in the
        // option's name: Option3 is added first, Option11 second, Option1 third and Option14
        // fifteenth. Inserting a call in the middle shifts the groups after it.
        groups_.push_back(g);
    };
    // The sort order of the list, by code or by name. It belongs to the list state, and
    // showOptionDefaults leaves it alone; its starting button is checked further down. The braces
    // copy the pointers at the moment of the call, which is why the grouping must wait until the
    // controls are built.
    group({Option3[0], Option3[1]});
    // The four kinds of printout offered beside the list's buttons. Their rows bind no handler, so
    // a change here triggers nothing through the table, and the choice has to be read when it is
    // needed. No step in this function checks one of them. Once the user has picked one, the
    // exclusive group lets them switch to another but not go back to none by clicking.
    group({Option11[0], Option11[1], Option11[2], Option11[3]});
    // Export choice, with "Non" at index 0 and "Oui" at index 1. The other yes/no pairs of the
    // card, such as Option2, Option4, Option5, Option7, Option8 and Option10, have them the other
    // way round. Code that turns an index into yes or no cannot be shared between this pair and
    // those without reversing it.
    group({Option1[0], Option1[1]});
    // Whether the customer is printed in the directory. The pair may have no button checked,
    // because showOptionDefaults clears both. Code reading it must allow for three cases: to
    // print, not to print, and not chosen.
    group({Option9[0], Option9[1]});
    // Printing of the customer's discount, "Oui" at index 0 and "Non" at index 1. As with the
    // directory pair, both buttons are cleared by showOptionDefaults, so testing one button for
    // false does not prove that the other is checked. The two pairs share Frame20 but sit in
    // separate panels and separate groups, so answering one question leaves the other as it was.
    group({Option10[0], Option10[1]});
    // The kind of bill, "Traite" at 0 and "Lcr" at 1. Both rows bind Option6_Click with their
    // index, and the defaults check index 1, so this pair starts with a choice made.
    group({Option6[0], Option6[1]});
    // The D4 choice runs from the most frequent to the least: monthly, quarterly, half-yearly and
    // yearly at 0 to 3, then "not concerned" at 4. Index 4 is an explicit answer and differs from
    // having no button checked, which is how the group starts outside the beverage edition.
    // Inserting a period before the last one would move the index that showOptionDefaults checks.
    group({Option13[0], Option13[1], Option13[2], Option13[3], Option13[4]});
    // Five choices for the reminders, of which the defaults check index 0, "Client". All five
    // buttons must be listed here: one left out would no longer be unchecked by this group when
    // another is chosen, and two could appear checked together.
    group({Option12[0], Option12[1], Option12[2], Option12[3], Option12[4]});
    // Option2 is one array of four buttons but holds two separate questions. Indexes 0 and 1 are
    // the "Consignation" answer in Frame10 and form their own group.
    group({Option2[0], Option2[1]});
    // Indexes 2 and 3 of the same array answer "Edition PV1" in Frame21. If all four were in one
    // group, the defaults would fail: checking Option2[3] would uncheck Option2[1], which had been
    // checked just before, and the deposit question would be left without an answer.
    group({Option2[2], Option2[3]});
    // Automatic update of the special prices, "Oui" at 0 and "Non" at 1. Among the yes/no pairs
    // that get a default, this is the one that starts at "Oui"; the others start at "Non".
    group({Option8[0], Option8[1]});
    // The free goods question, "Oui" at 0 and "Non" at 1, starting at index 1. The rows bind no
    // handler, so checking a button does nothing more through the table than move the mark.
    group({Option5[0], Option5[1]});
    // Whether the customer depends on a dealer. The defaults clear both buttons, so "not answered"
    // can be told apart from "Non". Both rows bind Option7_Click with their index, 0 for "Oui" and
    // 1 for "Non"; swapping the captions without the indexes would reverse the meaning for that
    // handler.
    group({Option7[0], Option7[1]});
    // The garage history question, "Oui" at 0 and "Non" at 1, starting at index 1. Its rows bind
    // Option4_Click, unlike those of the free goods pair.
    group({Option4[0], Option4[1]});
    // The year of the customer's documents. The captions run without a gap from 2011 to 2017, so
    // the year is 2011 plus the index: index 3 is 2014 and index 6 is 2017. A further year needs a
    // larger array, a table row with the next index and an entry in this list. showOptionDefaults
    // does not touch this group, so a year already chosen stays chosen when the card's defaults
    // are shown again.
    group({Option14[0], Option14[1], Option14[2], Option14[3], Option14[4], Option14[5], Option14[6]});

    // This must come after the grouping. Before it, o->group() would return null, the switch to a
    // non-exclusive group would be skipped, and checking a default would not uncheck its partner
    // through the group.
    showOptionDefaults();
    // The list starts sorted by name. This is set here and not in showOptionDefaults because that
    // method deals with the card's options: calling it again for another card must not change the
    // sort the user has picked for the list.
    Option3[1]->setChecked(true);

    // The card's table row already asks for a hidden frame; this repeats it as the last step, so
    // the window opens on the list whatever the steps above did. Hiding the frame takes its
    // contents out of view too. When it is shown later, controls that were hidden by their own
    // rows, such as DBGrid17, DBGrid5 and the one-character boxes, stay hidden until they are
    // shown themselves.
    Frame100->setVisible(false);
}

// Puts the card's options back to their starting choices in three steps: check the defaults, clear
// the groups that start without an answer, then apply the edition's D4 choice. It can be run again
// over a filled card. The first loop names just the button to check and relies on the exclusive
// group to uncheck the other: with Option1[1] on, checking Option1[0] turns it off. The edition
// step must come last, because the second loop clears Option13[4]. Option3, Option11 and Option14
// are not part of the card's defaults and keep their state.
void XA_cltges::showOptionDefaults() {
    // "Non" for the export, the deposits, "Edition PV1", the free goods and
    // the history; "Oui" for the automatic special prices; "Lcr"; "Client"
    // for the reminders.
    for (ui::OptionButton* o : {Option1[0], Option2[1], Option2[3], Option5[1], Option4[1], Option8[0], Option6[1], Option12[0]})
        o->setChecked(true);
    // No choice for the D4, the telephone directory, the discount printing
    // and the dealer (a group keeps one choice once made: let go of it).
    for (ui::OptionButton* o : {Option13[0], Option13[1], Option13[2], Option13[3], Option13[4], Option9[0], Option9[1],
                                Option10[0], Option10[1], Option7[0], Option7[1]}) {
        // group() returns null for a button that is in no group, and the tests on g allow for
        // that. The group is looked up afresh for each button, since the list mixes the buttons of
        // four groups: Option13, Option9, Option10 and Option7.
        QButtonGroup* g = o->group();
        // Qt ignores setChecked(false) on the checked button of an exclusive group, so without
        // this line the previous choice would survive and be shown on the next card.
        if (g) g->setExclusive(false);
        // For a button that is already off this changes nothing. With Option13[2] checked, the
        // turns for indexes 0 and 1 have no effect, the turn for index 2 clears it, and those for
        // 3 and 4 find nothing left to clear. That is why every button of the group is listed: any
        // of them may be the one that was on.
        o->setChecked(false);
        // The rule of one choice is restored at once, before the next button is handled; left off,
        // the user could check two answers of the same question. Turning it back on does not
        // uncheck anything by itself, which is fine here because this loop only clears buttons and
        // so cannot leave two of them checked.
        if (g) g->setExclusive(true);
    }
    // GV: every customer is placed for the D4, "not concerned" to start with.
    if (edition().beverage) Option13[4]->setChecked(true);
}

// A short way to the customer part of the shell's edition settings. It returns a reference and
// copies nothing, and asks the shell at each call, so a caller sees the settings as they are at
// that moment. showOptionDefaults uses it for the beverage flag: when true, Option13[4] is
// checked; when false, the D4 group stays without a choice.
const shell::CustomerEdition& XA_cltges::edition() const { return shell::edition().customers; }

#include "moc_XA_cltges.cpp"
