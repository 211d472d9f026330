// Document manager: every control of the screen, declared in one table (name,
// member, caption, container, place and size in twips, options, the handlers
// of its events, maximum length of a box) read by one builder. The table lists each container's
// controls in the order they are stacked: a control declared later lies over
// the ones before it where they share room (the lines and footer frames over
// the header frame, the sub-frames of a line over each other).
#include "documents/XA_facges.h"

#include "platform/ui/layout.h"

#include <QAbstractScrollArea>
#include <QLineEdit>

namespace {

// A row of the table: the control, and the maximum length of a box (the box
// keeps the width of its place).
struct Control {
    // The inner braces of a row fill this member and the outer ones the Control around it, so the
    // optional length stands after the inner closing brace. Fields left out at the end keep their
    // defaults, but one skipped in the middle needs an empty {} to hold its place: Combo10 has no
    // options, so {} stands between its place and its handlers. The container is given by the name
    // of another row, "" for the two full-size frames, Frame200 and Frame100. A container's row
    // stands before the rows that name it; keep that order when adding controls.
    ui::layout::Item item;
    // Zero means that the row sets no limit: the last loop of buildControls skips it and the box
    // keeps the default of its class. A positive value is a count of characters, such as 13 for
    // Txtart or 62 for Txtlib. Give one just to a row whose control is a QLineEdit, because the
    // loop asks for the control under that type. The rows that have a limit start with an empty
    // text, so setting it cuts nothing. The limit says nothing about the width on screen, which
    // comes from the place: Txtori takes one character and is 360 twips wide.
    int maxLength = 0;
};

} // namespace

// Builds the whole screen in one pass: the table is a local array, its Items go to build(), and
// the settings an Item doesn't carry are applied afterwards by name or member. With
// EngineHandlers::None the same controls are created but the handlers of the rows are not wired.
// Frame200 and Frame100 have the same place, 14400 by 10500 twips, and Frame100 starts hidden, so
// the list shows first. Row order matters wherever places overlap: DBGrid3 runs from 1560 to 9060
// (1560 + 7500) and DBGrid1 from 5100 to 9060 (5100 + 3960), so DBGrid1, declared later, covers
// the lower part of DBGrid3 when both are visible.
void XA_facges::buildControls(EngineHandlers handlers) {
    using namespace ui::layout;
    using S = XA_facges;
    // clang-format off
    const Control controls[] = {
        // ---------------------------------------------------------------- the list of the documents
        {{"Frame200", Frame200, "", "", twips(0, 0, 14400, 10500)}},
        {{"Combo10", Combo10, "", "Frame200", twips(120, 180, 3450, 360), {}, {click(&S::Combo10_Click), lostFocus(&S::Combo10_LostFocus)}}},
        {{"Label30", Label30, "Client", "Frame200", twips(3720, 240, 675, 300)}},
        {{"Combo1", Combo1, "", "Frame200", twips(4425, 180, 4950, 360), {}, {click(&S::Combo1_Click), lostFocus(&S::Combo1_LostFocus)}}},
        {{"selclt", selclt, "", "Frame200", twips(9450, 180, 975, 360), {}, lostFocus(&S::selclt_LostFocus)}},
        {{"Label31", Label31, "Nom", "Frame200", twips(10500, 240, 525, 300)}},
        {{"selnom", selnom, "", "Frame200", twips(11025, 180, 1800, 360), {}, change(&S::selnom_Change)}},
        {{"Image1", Image1, "Ruptures référence", "Frame200", twips(10500, 690, 1800, 420), {}, dblClick(&S::Image1_DblClick)}},
        {{"Image2", Image2, "Ruptures stock", "Frame200", twips(12420, 690, 1800, 420), {}, dblClick(&S::Image2_DblClick)}},
        {{"Label36", Label36, "Recherche Factures N° >=", "Frame200", twips(120, 780, 2475, 300)}},
        {{"Selfac", Selfac, "0", "Frame200", twips(2625, 720, 1050, 360), {}, lostFocus(&S::Selfac_LostFocus)}},
        {{"Label28", Label28, "Recherche montant HT >=", "Frame200", twips(3780, 780, 2445, 300)}},
        {{"selmontht", selmontht, "0", "Frame200", twips(6225, 720, 1275, 360), {}, lostFocus(&S::selmontht_LostFocus)}},
        {{"Label29", Label29, " TTC >=", "Frame200", twips(7575, 780, 825, 300)}},
        {{"selmontttc", selmontttc, "0", "Frame200", twips(8400, 720, 1275, 360), {}, lostFocus(&S::selmontttc_LostFocus)}},
        {{"Frame7", Frame7, "", "Frame200", twips(9750, 630, 4575, 510)}},
        {{"Option1(0)", Option1[0], "Ostrane", "Frame7", twips(90, 120, 1080, 330), {}, click(&S::Option1_Click, 0)}},
        {{"Option1(1)", Option1[1], "Le Tarbel", "Frame7", twips(1200, 120, 1200, 330), {}, click(&S::Option1_Click, 1)}},
        {{"Option1(2)", Option1[2], "Ivrene", "Frame7", twips(2430, 120, 990, 330), {}, click(&S::Option1_Click, 2)}},
        {{"Option1(3)", Option1[3], "Tous", "Frame7", twips(3450, 120, 990, 330), {}, click(&S::Option1_Click, 3)}},
        {{"lbltitre3", lbltitre3, "LES documents", "Frame200", twips(120, 1230, 14160, 330)}},
        {{"DBGrid3", DBGrid3, "", "Frame200", twips(120, 1560, 14160, 7500), {}, {click(&S::DBGrid3_Click), dblClick(&S::DBGrid3_DblClick), headClick(&S::DBGrid3_HeadClick)}}},
        {{"lbltitre1", lbltitre1, "", "Frame200", twips(120, 4770, 14160, 330)}},
        {{"DBGrid1", DBGrid1, "", "Frame200", twips(120, 5100, 14160, 3960), {}, headClick(&S::DBGrid1_HeadClick)}},
        {{"DBGrid9", DBGrid9, "", "Frame200", twips(4425, 570, 8400, 3300), {}, dblClick(&S::DBGrid9_DblClick)}},
        {{"cmdajout1", cmdajout1, "+", "Frame200", twips(120, 9180, 540, 480), {}, click(&S::cmdajout_Click)}},
        {{"cmdajout2", cmdajout2, "&Nouveau document", "Frame200", twips(690, 9180, 2250, 480), {}, click(&S::cmdajout_Click)}},
        {{"cmdedit", cmdedit, "&Imprimer", "Frame200", twips(3090, 9180, 1650, 480), {}, click(&S::cmdedit_Click)}},
        {{"cmdsupprime", cmdsupprime, "&Supprimer", "Frame200", twips(4890, 9180, 1650, 480), {}, click(&S::cmdsupprime_Click)}},
        {{"cmdtransfert1", cmdtransfert1, "»", "Frame200", twips(6690, 9180, 540, 480), {}, click(&S::cmdtransfert1_Click)}},
        {{"cmdtransfert2", cmdtransfert2, "Transfert en Facture", "Frame200", twips(7260, 9180, 3000, 480), {}, click(&S::cmdtransfert2_Click)}},
        {{"cmdtransec1", cmdtransec1, "»", "Frame200", twips(10410, 9180, 540, 480), {}, click(&S::cmdtransec1_Click)}},
        {{"cmdtransec2", cmdtransec2, "Transfert en Facture", "Frame200", twips(10980, 9180, 3000, 480), {}, click(&S::cmdtransec2_Click)}},
        {{"lblsolcpt", lblsolcpt, "", "Frame200", twips(120, 9810, 3000, 300)}},
        {{"montant_sold", montant_sold, "", "Frame200", twips(3150, 9810, 2250, 300)}},
        {{"lblrelance", lblrelance, "", "Frame200", twips(5475, 9810, 3750, 300)}},
        // ---------------------------------------------------------------- the document: tabs, number, date, customer, representative
        {{"Frame100", Frame100, "", "", twips(0, 0, 14400, 10500), {.hidden = true}}},
        // the customer's memo beside the lines (IR, GV)
        {{"txtmemo_clt", txtmemo_clt, "", "Frame100", twips(11040, 5190, 3240, 2400), {.hidden = true}}},
        {{"Option100(0)", Option100[0], "Entete", "Frame100", twips(120, 120, 1350, 360), {}, click(&S::Option100_Click, 0)}},
        {{"Option100(1)", Option100[1], "Lignes", "Frame100", twips(1500, 120, 1350, 360), {}, click(&S::Option100_Click, 1)}},
        {{"Option100(2)", Option100[2], "Pied", "Frame100", twips(2880, 120, 1350, 360), {}, click(&S::Option100_Click, 2)}},
        {{"Label1", label(), "N°", "Frame100", twips(120, 660, 450, 300)}},
        {{"Txtno", Txtno, "", "Frame100", twips(600, 600, 1050, 360)}},
        {{"Label4", Label4, "          du", "Frame100", twips(1680, 660, 1200, 300)}},
        {{"Mskfdat", Mskfdat, "", "Frame100", twips(2925, 600, 1425, 360), {}, lostFocus(&S::Mskfdat_LostFocus)}},
        {{"Label5", label(), "Client", "Frame100", twips(120, 1140, 900, 300)}},
        {{"Txtcde", Txtcde, "", "Frame100", twips(1050, 1080, 1050, 360), {}, {gotFocus(&S::Txtcde_GotFocus), lostFocus(&S::Txtcde_LostFocus)}}},
        {{"Txtnom", Txtnom, "", "Frame100", twips(2175, 1080, 3750, 360), {}, {gotFocus(&S::Txtnom_GotFocus), change(&S::Txtnom_Change)}}},
        {{"Combo1b", Combo1b, "", "Frame100", twips(6000, 1080, 4950, 360), {}, {click(&S::Combo1b_Click), lostFocus(&S::Combo1b_LostFocus)}}},
        {{"Label2", Label2, "Représentant", "Frame100", twips(120, 1620, 1350, 300)}},
        {{"Txtrep", Txtrep, "", "Frame100", twips(1500, 1560, 600, 360)}},
        {{"Combo16", Combo16, "", "Frame100", twips(2175, 1560, 3750, 360), {}, {click(&S::Combo16_Click), lostFocus(&S::Combo16_LostFocus)}}},
        {{"Label3", Label3, "Référence", "Frame100", twips(6000, 1620, 1200, 300)}},
        {{"Txtfrn", Txtfrn, "", "Frame100", twips(7275, 1560, 3675, 360)}},
        {{"txtliv5", txtliv5, "", "Frame100", twips(6000, 2040, 4950, 360)}},
        {{"Frame29", Frame29, "Commercial", "Frame100", twips(11100, 600, 3150, 840)}},
        {{"txtcomm", txtcomm, "", "Frame29", twips(150, 330, 2850, 360)}},
        {{"Frame27", Frame27, "Dépôt", "Frame100", twips(11100, 1500, 3150, 900)}},
        // the currency of a supplier document
        {{"Label13", Label13, "Monnaie", "Frame100", twips(11100, 2520, 900, 300), {.hidden = true}}},
        {{"Combo4", Combo4, "", "Frame100", twips(12030, 2460, 2220, 360), {.hidden = true}}},
        // ---------------------------------------------------------------- running total, delivery-note reference and the header frame
        {{"Label70", label(), "Cumul HT", "Frame100", twips(4470, 660, 930, 300)}},
        {{"lblht", lblht, "", "Frame100", twips(5430, 660, 1350, 300)}},
        {{"Label27", Label27, "N° et Date Bon Livraison", "Frame100", twips(6825, 660, 2475, 300)}},
        {{"Txtnumbl", Txtnumbl, "", "Frame100", twips(9330, 600, 1620, 360)}},
        {{"Frame1", Frame1, "", "Frame100", twips(120, 4950, 10800, 4650)}},
        {{"Label71", label(), "Adresse du Client", "Frame1", twips(120, 240, 3450, 270)}},
        {{"txtad1c", txtad1c, "", "Frame1", twips(120, 540, 3450, 330)}},
        {{"txtad2c", txtad2c, "", "Frame1", twips(120, 900, 3450, 330)}},
        {{"txtad3c", txtad3c, "", "Frame1", twips(120, 1260, 3450, 330)}},
        {{"txtcpc", txtcpc, "", "Frame1", twips(120, 1620, 900, 330)}},
        {{"txtvilc", txtvilc, "", "Frame1", twips(1080, 1620, 2490, 330)}},
        {{"Label72", label(), "Adresse Facture", "Frame1", twips(3690, 240, 3450, 270)}},
        {{"Txtad1", Txtad1, "", "Frame1", twips(3690, 540, 3450, 330)}},
        {{"Txtad2", Txtad2, "", "Frame1", twips(3690, 900, 3450, 330)}},
        {{"Txtad3", Txtad3, "", "Frame1", twips(3690, 1260, 3450, 330)}},
        {{"Txtcp", Txtcp, "", "Frame1", twips(3690, 1620, 900, 330)}},
        {{"Txtvil", Txtvil, "", "Frame1", twips(4650, 1620, 2490, 330)}},
        {{"Label73", label(), "Adresse Livraison", "Frame1", twips(7260, 240, 3450, 270)}},
        {{"Txtliv1", Txtliv1, "", "Frame1", twips(7260, 540, 3450, 330)}},
        {{"Txtliv2", Txtliv2, "", "Frame1", twips(7260, 900, 3450, 330)}},
        {{"Txtliv3", Txtliv3, "", "Frame1", twips(7260, 1260, 3450, 330)}},
        {{"Txtliv4", Txtliv4, "", "Frame1", twips(7260, 1620, 3450, 330)}},
        {{"Label74", label(), "Intitulé", "Frame1", twips(120, 2160, 900, 270)}},
        {{"Txtint", Txtint, "", "Frame1", twips(1050, 2100, 2520, 330)}},
        {{"Label75", label(), "N° Intracommunautaire", "Frame1", twips(3690, 2160, 2100, 270)}},
        {{"Txtnic", Txtnic, "", "Frame1", twips(5850, 2100, 2250, 330)}},
        {{"Label76", label(), "Date réf.", "Frame1", twips(8190, 2160, 900, 270)}},
        {{"mskcdat", mskcdat, "", "Frame1", twips(9150, 2100, 1500, 330)}},
        {{"Label77", label(), "Mémo", "Frame1", twips(120, 2640, 900, 270)}},
        {{"txtmemoc", txtmemoc, "", "Frame1", twips(1050, 2580, 9600, 900)}},
        {{"txtexp", txtexp, "N", "Frame1", twips(9000, 3750, 450, 330), {.hidden = true}}},
        {{"txtncl", txtncl, "N", "Frame1", twips(9600, 3750, 450, 330), {.hidden = true}}},
        // ---------------------------------------------------------------- the frames over the header
        {{"Frame6", Frame6, "", "Frame100", twips(120, 2550, 7050, 2250)}},
        {{"Frame13", Frame13, "N° Empreinte", "Frame100", twips(11100, 3420, 3150, 1680)}},
        {{"Frame21", Frame21, "FACTURE A  TELMOR FRANCE ", "Frame100", twips(11100, 5190, 3150, 750)}},
        {{"Frame22", Frame22, "Concessionnaire", "Frame100", twips(11100, 6000, 3150, 900)}},
        {{"Frame30", Frame30, "N° Empreinte", "Frame100", twips(11100, 7770, 3150, 750)}},
        {{"DBGrid13", DBGrid13, "", "Frame100", twips(120, 4950, 10800, 2250), {}, dblClick(&S::DBGrid13_DblClick)}},
        {{"Frame300", Frame300, "Lignes", "Frame100", twips(120, 5190, 3150, 780)}},
        {{"DBGrid5", DBGrid5, "", "Frame100", twips(120, 4950, 10800, 3000), {}, dblClick(&S::DBGrid5_DblClick)}},
        {{"cmdtypcde", cmdtypcde, "Commande type", "Frame100", twips(9300, 120, 1650, 420), {}, click(&S::cmdtypcde_Click)}},
        // ---------------------------------------------------------------- the footer ("Pied")
        {{"Frame9", Frame9, "Pied de la facture", "Frame100", twips(120, 2550, 10800, 4500)}},
        {{"Label60", label(), "% Remise", "Frame9", twips(150, 420, 1200, 300)}},
        {{"Txtrem", Txtrem, "", "Frame9", twips(1500, 360, 1050, 360), {}, {lostFocus(&S::Txtrem_LostFocus), gotFocus(&S::Txtrem_GotFocus)}}},
        {{"Label61", label(), "% Escompte", "Frame9", twips(150, 900, 1200, 300)}},
        {{"Txtesc", Txtesc, "", "Frame9", twips(1500, 840, 1050, 360), {}, {lostFocus(&S::Txtesc_LostFocus), gotFocus(&S::Txtesc_GotFocus)}}},
        // ---------------------------------------------------------------- the vehicle block
        {{"Label80", label(), "Immat", "Frame6", twips(120, 360, 675, 270)}},
        {{"txtimm", txtimm, "", "Frame6", twips(825, 300, 1350, 330), {}, change(&S::txtimm_Change)}, 9},
        {{"Label81", label(), "Kilométrage", "Frame6", twips(2250, 360, 1125, 270)}},
        {{"txtkm", txtkm, "0", "Frame6", twips(3420, 300, 1050, 330)}},
        {{"cmdhisto", cmdhisto, "Historique", "Frame6", twips(4575, 270, 1350, 390), {}, click(&S::cmdhisto_Click)}},
        {{"Label82", label(), "Marque", "Frame6", twips(120, 810, 675, 270)}},
        {{"txtmarque", txtmarque, "", "Frame6", twips(825, 750, 1350, 330)}},
        {{"Label83", label(), "Modèle", "Frame6", twips(2250, 810, 750, 270)}},
        {{"txtmodele", txtmodele, "", "Frame6", twips(3075, 750, 1350, 330)}},
        {{"Label84", label(), "VIN", "Frame6", twips(4500, 810, 450, 270)}},
        {{"txtvin", txtvin, "", "Frame6", twips(4950, 750, 1950, 330)}},
        {{"Label85", label(), "Auto Radio", "Frame6", twips(120, 1260, 1050, 270)}},
        {{"txtradio", txtradio, "", "Frame6", twips(1200, 1200, 1200, 330)}},
        {{"Label86", label(), "Code Sécurité", "Frame6", twips(2475, 1260, 1350, 270)}},
        {{"txtsec", txtsec, "", "Frame6", twips(3870, 1200, 1200, 330)}},
        {{"Label87", label(), "Code Clé", "Frame6", twips(5175, 1260, 825, 270)}},
        {{"txtcle", txtcle, "", "Frame6", twips(6000, 1200, 900, 330)}},
        {{"Label88", label(), "MM/AAAA", "Frame6", twips(120, 1710, 900, 270)}},
        {{"mskmmaa", mskmmaa, "", "Frame6", twips(1050, 1650, 1050, 330)}},
        {{"Label89", label(), "Moteur", "Frame6", twips(2250, 1710, 750, 270)}},
        {{"txtmoteur", txtmoteur, "", "Frame6", twips(3075, 1650, 2250, 330)}, 20},
        // ---------------------------------------------------------------- depot, sister firm, dealer, excise number
        {{"Option5(0)", Option5[0], "Ostrane", "Frame27", twips(90, 270, 1425, 300), {}, click(&S::Option5_Click, 0)}},
        {{"Option5(1)", Option5[1], "Le Tarbel", "Frame27", twips(1575, 270, 1500, 300), {}, click(&S::Option5_Click, 1)}},
        {{"Option5(2)", Option5[2], "Autres", "Frame27", twips(90, 570, 1425, 300), {}, click(&S::Option5_Click, 2)}},
        {{"Option5(3)", Option5[3], "Ivrène", "Frame27", twips(1575, 570, 1500, 300), {}, click(&S::Option5_Click, 3)}},
        {{"txttelmor", txttelmor, "N", "Frame21", twips(150, 300, 450, 330), {.hidden = true}}},
        {{"Option4(0)", Option4[0], "Oui", "Frame22", twips(90, 240, 750, 270), {}, click(&S::Option4_Click, 0)}},
        {{"Option4(1)", Option4[1], "Non", "Frame22", twips(870, 240, 750, 270), {}, click(&S::Option4_Click, 1)}},
        {{"txtnomconc", txtnomconc, "", "Frame22", twips(1650, 240, 1440, 270)}},
        {{"lbltyp", lbltyp, "", "Frame22", twips(90, 570, 3000, 270)}},
        {{"txtconge", txtconge, "", "Frame13", twips(150, 360, 1800, 360)}},
        {{"cmdconge", cmdconge, "OK", "Frame13", twips(2025, 330, 975, 420), {}, click(&S::cmdconge_Click)}},
        // the delivery dates of a supplier order
        {{"Label15", Label15, "Date livraison prévue", "Frame13", twips(150, 300, 2850, 270), {.hidden = true}}},
        {{"mskdlp", mskdlp, "", "Frame13", twips(150, 570, 1425, 330), {.hidden = true}}},
        {{"Label16", Label16, "Date livraison réelle", "Frame13", twips(150, 960, 2850, 270), {.hidden = true}}},
        {{"mskliv", mskliv, "", "Frame13", twips(150, 1230, 1425, 330), {.hidden = true}}},
        {{"txtnemp", txtnemp, "", "Frame30", twips(150, 300, 2850, 360)}},
        // ---------------------------------------------------------------- the footer, continued
        {{"Label22", Label22, "% Majoration", "Frame9", twips(150, 1380, 1275, 300)}},
        {{"Txtmaj", Txtmaj, "0", "Frame9", twips(1500, 1320, 1050, 360), {}, {lostFocus(&S::Txtmaj_LostFocus), gotFocus(&S::Txtmaj_GotFocus)}}},
        {{"Label23", Label23, "Acompte", "Frame9", twips(150, 1860, 1275, 300)}},
        {{"Txtacpt", Txtacpt, "0", "Frame9", twips(1500, 1800, 1350, 360), {}, {lostFocus(&S::Txtacpt_LostFocus), gotFocus(&S::Txtacpt_GotFocus)}}},
        {{"Label78", label(), "Montant Exonéré", "Frame9", twips(150, 2340, 1560, 300)}},
        {{"Txtexo", Txtexo, "0", "Frame9", twips(1725, 2280, 1350, 360), {}, {lostFocus(&S::Txtexo_LostFocus), gotFocus(&S::Txtexo_GotFocus)}}},
        {{"Frame10", Frame10, "Frais de Port", "Frame9", twips(3000, 300, 3750, 1350)}},
        {{"Label79", label(), "Montant HT", "Frame10", twips(150, 360, 1200, 300)}},
        {{"Txtport", Txtport, "0", "Frame10", twips(1425, 300, 1350, 360), {}, {lostFocus(&S::Txtport_LostFocus), gotFocus(&S::Txtport_GotFocus)}}},
        {{"Label90", label(), "Franco :", "Frame10", twips(150, 840, 825, 300)}},
        {{"Option2(0)", Option2[0], "oui", "Frame10", twips(1050, 810, 750, 300), {}, click(&S::Option2_Click, 0)}},
        {{"Option2(1)", Option2[1], "non", "Frame10", twips(1875, 810, 750, 300), {}, click(&S::Option2_Click, 1)}},
        {{"Combo6", Combo6, "", "Frame9", twips(7050, 360, 3600, 360), {}, {click(&S::Combo6_Click), lostFocus(&S::Combo6_LostFocus), gotFocus(&S::Combo6_GotFocus)}}},
        {{"Txtrglt", Txtrglt, "01", "Frame9", twips(7050, 840, 600, 360), {}, {lostFocus(&S::Txtrglt_LostFocus), gotFocus(&S::Txtrglt_GotFocus)}}},
        {{"Label18", Label18, "", "Frame9", twips(7725, 900, 3000, 300)}},
        {{"Label19", Label19, "Echéance", "Frame9", twips(7050, 1380, 1050, 300)}},
        {{"Mskedat", Mskedat, "", "Frame9", twips(8175, 1320, 1425, 360)}},
        // ---------------------------------------------------------------- the lines: their grid and the line frame with its sub-frames
        {{"DBGrid4", DBGrid4, "", "Frame100", twips(120, 2580, 14160, 2550), {}, dblClick(&S::DBGrid4_DblClick)}},
        // the article and standard-order look-ups, shown over the lines grid
        {{"DBGrid2", DBGrid2, "", "Frame100", twips(120, 2580, 14160, 2550), {}, {headClick(&S::DBGrid2_HeadClick), dblClick(&S::DBGrid2_DblClick)}}},
        {{"DBGrid17", DBGrid17, "", "Frame100", twips(120, 2580, 14160, 2550), {}, {dblClick(&S::DBGrid17_DblClick), headClick(&S::DBGrid17_HeadClick)}}},
        {{"Frame5", Frame5, "", "Frame100", twips(120, 5190, 14160, 5190), {.hidden = true}}},
        {{"Label41", Label41, "Unité Fact.", "Frame5", twips(6000, 780, 1290, 300)}},
        {{"Label47", Label47, "Nbre/Condt", "Frame5", twips(8100, 780, 1290, 300)}},
        {{"DBGrid11", DBGrid11, "", "Frame5", twips(4200, 150, 6150, 1650), {.hidden = true}}},
        {{"Frame15", Frame15, "", "Frame5", twips(120, 2400, 9540, 930)}},
        {{"Frame14", Frame14, "EMBALLAGES", "Frame5", twips(6840, 3420, 2850, 1200)}},
        {{"Frame20", Frame20, "Prix catalogue", "Frame5", twips(9750, 2400, 1560, 780)}},
        {{"Frame8", Frame8, "LIGNAGE", "Frame5", twips(6840, 3420, 3300, 1200)}},
        {{"Frame31", Frame31, "zone stockage + clé concessionnaire", "Frame5", twips(6840, 3330, 6300, 1020)}},
        {{"Combo14", Combo14, "", "Frame31", twips(150, 630, 2700, 360), {}, lostFocus(&S::Combo14_LostFocus)}},
        {{"Frame23", Frame23, "", "Frame5", twips(11400, 2400, 2640, 900)}},
        {{"cmdconsig", cmdconsig, "&Consignation", "Frame5", twips(9750, 4350, 1560, 450), {}, click(&S::cmdconsig_Click)}},
        // ---------------------------------------------------------------- the line buttons and the boxes of a line
        {{"cmdajout_l", cmdajout_l, "&Ajouter", "Frame300", twips(120, 270, 1350, 390), {}, click(&S::cmdajout_l_Click)}},
        {{"Cmdsupprime_l", Cmdsupprime_l, "&Supprimer", "Frame300", twips(1530, 270, 1350, 390), {}, click(&S::Cmdsupprime_l_Click)}},
        {{"Label6_l", label(), "N° Ligne", "Frame5", twips(120, 300, 900, 300)}},
        {{"Txtlg", Txtlg, "", "Frame5", twips(1050, 240, 660, 360)}, 3},
        {{"Label7_l", label(), "Référence ", "Frame5", twips(1830, 300, 1050, 300)}},
        {{"Txtart", Txtart, "", "Frame5", twips(2880, 240, 1950, 360), {}, {gotFocus(&S::Txtart_GotFocus), change(&S::Txtart_Change), lostFocus(&S::Txtart_LostFocus)}}, 13},
        {{"Txtcok", Txtcok, "", "Frame5", twips(4890, 240, 660, 360), {}, {gotFocus(&S::Txtcok_GotFocus), keyPress(&S::Txtcok_KeyPress), lostFocus(&S::Txtcok_LostFocus)}}, 3},
        {{"Txtlib", Txtlib, "", "Frame5", twips(5640, 240, 6600, 360), {}, {change(&S::Txtlib_Change), lostFocus(&S::Txtlib_LostFocus)}}, 62},
        {{"Label17", Label17, "Libellé sus", "Frame5", twips(120, 780, 1200, 300)}},
        {{"Txtlibs", Txtlibs, "", "Frame5", twips(1380, 720, 4500, 360), {}, lostFocus(&S::Txtlibs_LostFocus)}, 40},
        {{"Txtuni", Txtuni, "", "Frame5", twips(7350, 720, 660, 360)}, 3},
        {{"Txtnbre", Txtnbre, "", "Frame5", twips(9450, 720, 660, 360)}, 3},
        {{"Txtori", Txtori, "", "Frame5", twips(10200, 720, 360, 360), {}, gotFocus(&S::Txtori_GotFocus)}, 1},
        {{"Label8_l", label(), "Quantité", "Frame5", twips(120, 1260, 900, 300)}},
        // after the labels in the entry order: the quantity comes before the price
        {{"Txtqtel", Txtqtel, "", "Frame5", twips(1050, 1200, 1200, 360), {}, {gotFocus(&S::Txtqtel_GotFocus), lostFocus(&S::Txtqtel_LostFocus)}}, 10},
        {{"Label9_l", label(), "Prix Unitaire ", "Frame5", twips(2400, 1260, 1350, 300)}},
        {{"Txtpx", Txtpx, "", "Frame5", twips(3750, 1200, 1200, 360), {}, lostFocus(&S::Txtpx_LostFocus)}, 10},
        {{"Label10_l", label(), "% Rem ", "Frame5", twips(5040, 1260, 750, 300)}},
        {{"Txtremx", Txtremx, "", "Frame5", twips(5790, 1200, 750, 360), {}, lostFocus(&S::Txtremx_LostFocus)}, 5},
        {{"Label11_l", label(), "Prix Unitaire Net ", "Frame5", twips(6630, 1260, 1800, 300)}},
        {{"Txtpv", Txtpv, "", "Frame5", twips(8430, 1200, 1200, 360), {}, lostFocus(&S::Txtpv_LostFocus)}},
        {{"Label12_l", label(), "H.T. ligne ", "Frame5", twips(9750, 1260, 1050, 300)}},
        {{"Txtht", Txtht, "", "Frame5", twips(10800, 1200, 1440, 360), {}, lostFocus(&S::Txtht_LostFocus)}},
        {{"Label13_l", label(), "P.Achat Unitaire", "Frame5", twips(120, 1740, 1650, 300)}},
        {{"Txtpa", Txtpa, "", "Frame5", twips(1800, 1680, 1200, 360)}, 10},
        {{"Label14_l", label(), "TTC de la ligne", "Frame5", twips(3150, 1740, 1500, 300)}},
        {{"txtttc", txtttc, "", "Frame5", twips(4650, 1680, 1440, 360)}},
        {{"Frame16", Frame16, "Saisie du Prix", "Frame5", twips(6300, 1560, 2550, 660)}},
        {{"Option3(0)", Option3[0], "HT", "Frame16", twips(150, 270, 900, 330), {}, click(&S::Option3_Click, 0)}},
        {{"Option3(1)", Option3[1], "TTC", "Frame16", twips(1200, 270, 900, 330), {}, click(&S::Option3_Click, 1)}},
        {{"Frame12", Frame12, "", "Frame5", twips(120, 3420, 6600, 1650)}},
        {{"txtmemo", txtmemo, "", "Frame12", twips(120, 240, 6360, 1290)}},
        {{"Label15_l", label(), "Quantité", "Frame14", twips(120, 330, 1050, 300)}},
        {{"Txtemb", Txtemb, "", "Frame14", twips(1350, 270, 1200, 360), {}, lostFocus(&S::Txtemb_LostFocus)}, 10},
        {{"Label16_l", label(), "Prix Unitaire", "Frame14", twips(120, 750, 1200, 300)}},
        {{"txtpemb", txtpemb, "", "Frame14", twips(1350, 690, 1200, 360), {}, lostFocus(&S::txtpemb_LostFocus)}, 10},
        {{"Label18_l", label(), "Nb Caisse   Cont.Unitaire       Qté Cols     Volume Alcool          Volume  %           Alccol Pur", "Frame15", twips(120, 210, 9300, 270)}},
        {{"txtnc", txtnc, "", "Frame15", twips(120, 510, 1350, 330), {}, lostFocus(&S::txtnc_LostFocus)}},
        {{"txtcu", txtcu, "", "Frame15", twips(1650, 510, 1350, 330)}},
        {{"txtqc", txtqc, "", "Frame15", twips(3180, 510, 1350, 330), {}, lostFocus(&S::txtqc_LostFocus)}},
        // under the heading: the volume ("Volume Alcool"), then the strength ("Volume  %")
        {{"txtva", txtva, "", "Frame15", twips(4710, 510, 1350, 330)}},
        {{"txtvo", txtvo, "", "Frame15", twips(6240, 510, 1350, 330)}},
        {{"txtap", txtap, "", "Frame15", twips(7770, 510, 1350, 330)}},
        {{"txtcat", txtcat, "", "Frame20", twips(150, 300, 1260, 360), {}, gotFocus(&S::txtcat_GotFocus)}},
        {{"Label19_l", label(), "Nombre de participant(e)s", "Frame8", twips(120, 300, 2400, 300)}},
        {{"txtjoueur", txtjoueur, "", "Frame8", twips(2550, 240, 600, 360), {}, lostFocus(&S::txtjoueur_LostFocus)}, 2},
        {{"Label20_l", label(), "Nb Lignes/participant(e)s", "Frame8", twips(120, 780, 2400, 300)}},
        {{"txtligne", txtligne, "", "Frame8", twips(2550, 720, 600, 360), {}, lostFocus(&S::txtligne_LostFocus)}, 3},
        {{"txtrefstk", txtrefstk, "", "Frame31", twips(150, 240, 1950, 360)}},
        {{"txtcolstk", txtcolstk, "", "Frame31", twips(2160, 240, 660, 360)}},
        {{"lblcon", lblcon, "", "Frame31", twips(3000, 690, 600, 300)}},
        // the dealer key raises nothing: it is stored with its line (WriteDocumentLine)
        {{"txtcleconc", txtcleconc, "", "Frame31", twips(3660, 630, 2550, 360)}, 20},
        {{"lblstk", lblstk, "", "Frame23", twips(120, 240, 2550, 270)}},
        {{"lblpoid", lblpoid, "", "Frame23", twips(120, 540, 2550, 270)}},
        {{"Frame7_l", Frame7_l, "", "Frame5", twips(11400, 4350, 2640, 720), {.hidden = true}}},
        {{"cmdvalide_l", cmdvalide_l, "&Valider", "Frame7_l", twips(90, 180, 1200, 450), {}, click(&S::cmdvalide_l_Click)}},
        {{"cmdannul_l", cmdannul_l, "A&nnuler", "Frame7_l", twips(1350, 180, 1200, 450), {}, click(&S::cmdannul_l_Click)}},
        // ---------------------------------------------------------------- hidden fields of the line
        {{"Txtfam", Txtfam, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}, 3},
        {{"Txtsfam", Txtsfam, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}, 3},
        {{"txtssfam", txtssfam, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}, 3},
        {{"Txttva", Txttva, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}},
        {{"Txtcpta", Txtcpta, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}},
        {{"Txtdat", Txtdat, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}},
        {{"Txtbl", Txtbl, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}},
        {{"Txtgra", Txtgra, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}},
        {{"txtcnam", txtcnam, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}},
        {{"txtdrt", txtdrt, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}},
        {{"txtdl", txtdl, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}},
        {{"txtcl", txtcl, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}},
        {{"txtfac", txtfac, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}},
        {{"txtrefedt", txtrefedt, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}},
        {{"txtconsig", txtconsig, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}},
        {{"txtdeconsig", txtdeconsig, "", "Frame5", twips(0, 0, 0, 0), {.hidden = true}}},
    };
    // clang-format on
    std::vector<Item> items;
    // The size is taken from the array itself, so adding or removing a row needs no count to be
    // updated here. reserve() sets aside the room but leaves the vector empty, which is why the
    // loop below appends with push_back instead of writing to an index. Without it the result
    // would be the same, but the vector would grow in steps and move the Items already stored, and
    // with a table of this length that would happen several times.
    items.reserve(std::size(controls));
    // build() takes plain Items, so the lengths are left behind in controls, which must stay in
    // scope until the second loop has read them. The copy keeps the order of the table, and it
    // must: the stacking follows from it. DBGrid4, DBGrid2 and DBGrid17 share the place 120, 2580,
    // 14160 by 2550, and the two look-up grids can lie over the lines grid because their rows come
    // after it. Sorting or grouping the Items here would change which control covers which, with
    // no error to show for it.
    for (const Control& c : controls) items.push_back(c.item);
    // The transfer notes take these controls with handlers of their own.
    table_ = build(this, items, handlers == EngineHandlers::None ? Wiring::None : Wiring::Rows);
    // A reference to the member, not a second copy, so the look-ups below read the very result
    // that build() has just returned; binding it is harmless before the assignment, but reading
    // from it then would find no controls of this screen. The result is kept in table_ so that it
    // outlives this function, while controls and items end with it. Being const, the reference
    // can't be used to replace the table by mistake. The search for the scrolling area just below
    // gives null when no child has that name and type, hence the test before its focus policy is
    // changed.
    const Built& built = table_;
    // The scrolling area the table fills takes no focus itself: the screen
    // opens with the focus on its first control, as it always did.
    if (auto* area = findChild<QAbstractScrollArea*>(QStringLiteral("contentScroll"))) area->setFocusPolicy(Qt::NoFocus);
    // This has to follow build(), since the boxes are fetched from its result. The name of the row
    // is the key: the row "Txtlg" with 3 leads to the box built under "Txtlg", which then accepts
    // "120" but no fourth character. Names must therefore stay unique, and the suffix _l does that
    // for pairs such as Label13 and Label13_l or Frame7 and Frame7_l. The limit also holds for
    // text set by code: QLineEdit cuts it, so 70 characters put into Txtlib leave the first 62. It
    // is applied whether or not the handlers were wired.
    for (const Control& c : controls)
        if (c.maxLength > 0) built.get<QLineEdit>(QString::fromUtf8(c.item.name))->setMaxLength(c.maxLength);
    // Called after the build and after the lengths, so the controls exist and have their limits by
    // then, and it runs for both values of the handlers argument. The mask set next gives the box
    // its shape: two places, a slash, four places, so that "05/2019" fills it with seven
    // characters. It belongs here because a row of the table has no field for a mask. The mask by
    // itself does not compare the month with the range 01 to 12. If the format changes, the
    // caption "MM/AAAA" of Label88 beside the box has to change with it.
    declareNumberBoxes();
    // the vehicle's month and year go to the vehicle file as "mm/yyyy"
    mskmmaa->setMask(QStringLiteral("##/####"));
}
