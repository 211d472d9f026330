// Document manager, header half: the controls of the header, the vehicle
// block, the dealer and depot frames and the footer.
#include "documents/XA_facges.h"
#include "documents/facges_layout.h"

namespace documents::layout {

namespace {
// clang-format off
const ControlSpec kHeader[] = {
    {C::Label,   "Label70",  -1, "Frame100", "Cumul HT",                       298,  44,  62,  20},
    {C::Label,   "lblht",    -1, "Frame100", "",                               362,  44,  90,  20},
    {C::Label,   "Label27",  -1, "Frame100", "N° et Date Bon Livraison",       455,  44, 165,  20},
    {C::Text,    "Txtnumbl", -1, "Frame100", "",                               622,  40, 108,  24},
    // ------------------------------------------------ the header frame
    {C::Frame,   "Frame1",   -1, "Frame100", "",                                 8, 330, 720, 310},
    {C::Label,   "Label71",  -1, "Frame1",   "Adresse du Client",                8,  16, 230,  18},
    {C::Text,    "txtad1c",  -1, "Frame1",   "",                                 8,  36, 230,  22},
    {C::Text,    "txtad2c",  -1, "Frame1",   "",                                 8,  60, 230,  22},
    {C::Text,    "txtad3c",  -1, "Frame1",   "",                                 8,  84, 230,  22},
    {C::Text,    "txtcpc",   -1, "Frame1",   "",                                 8, 108,  60,  22},
    {C::Text,    "txtvilc",  -1, "Frame1",   "",                                72, 108, 166,  22},
    {C::Label,   "Label72",  -1, "Frame1",   "Adresse Facture",                246,  16, 230,  18},
    {C::Text,    "Txtad1",   -1, "Frame1",   "",                               246,  36, 230,  22},
    {C::Text,    "Txtad2",   -1, "Frame1",   "",                               246,  60, 230,  22},
    {C::Text,    "Txtad3",   -1, "Frame1",   "",                               246,  84, 230,  22},
    {C::Text,    "Txtcp",    -1, "Frame1",   "",                               246, 108,  60,  22},
    {C::Text,    "Txtvil",   -1, "Frame1",   "",                               310, 108, 166,  22},
    {C::Label,   "Label73",  -1, "Frame1",   "Adresse Livraison",              484,  16, 230,  18},
    {C::Text,    "Txtliv1",  -1, "Frame1",   "",                               484,  36, 230,  22},
    {C::Text,    "Txtliv2",  -1, "Frame1",   "",                               484,  60, 230,  22},
    {C::Text,    "Txtliv3",  -1, "Frame1",   "",                               484,  84, 230,  22},
    {C::Text,    "Txtliv4",  -1, "Frame1",   "",                               484, 108, 230,  22},
    {C::Label,   "Label74",  -1, "Frame1",   "Intitulé",                         8, 144,  60,  18},
    {C::Text,    "Txtint",   -1, "Frame1",   "",                                70, 140, 168,  22},
    {C::Label,   "Label75",  -1, "Frame1",   "N° Intracommunautaire",          246, 144, 140,  18},
    {C::Text,    "Txtnic",   -1, "Frame1",   "",                               390, 140, 150,  22},
    {C::Label,   "Label76",  -1, "Frame1",   "Date réf.",                      546, 144,  60,  18},
    {C::Date,    "mskcdat",  -1, "Frame1",   "",                               610, 140, 100,  22},
    {C::Label,   "Label77",  -1, "Frame1",   "Mémo",                             8, 176,  60,  18},
    {C::Memo,    "txtmemoc", -1, "Frame1",   "",                                70, 172, 640,  60},
    {C::Text,    "txtexp",   -1, "Frame1",   "N",                              600, 250,  30,  22},
    {C::Text,    "txtncl",   -1, "Frame1",   "N",                              640, 250,  30,  22},
    // ------------------------------------------------ the vehicle block
    {C::Label,   "Label80",  -1, "Frame6",   "Immat",                            8,  24,  45,  18},
    {C::Text,    "txtimm",   -1, "Frame6",   "",                                55,  20,  90,  22},
    {C::Label,   "Label81",  -1, "Frame6",   "Kilométrage",                    150,  24,  75,  18},
    {C::Text,    "txtkm",    -1, "Frame6",   "0",                              228,  20,  70,  22},
    {C::Button,  "cmdhisto", -1, "Frame6",   "Historique",                     305,  18,  90,  26},
    {C::Label,   "Label82",  -1, "Frame6",   "Marque",                           8,  54,  45,  18},
    {C::Text,    "txtmarque",-1, "Frame6",   "",                                55,  50,  90,  22},
    {C::Label,   "Label83",  -1, "Frame6",   "Modèle",                         150,  54,  50,  18},
    {C::Text,    "txtmodele",-1, "Frame6",   "",                               205,  50,  90,  22},
    {C::Label,   "Label84",  -1, "Frame6",   "VIN",                            300,  54,  30,  18},
    {C::Text,    "txtvin",   -1, "Frame6",   "",                               330,  50, 130,  22},
    {C::Label,   "Label85",  -1, "Frame6",   "Auto Radio",                       8,  84,  70,  18},
    {C::Text,    "txtradio", -1, "Frame6",   "",                                80,  80,  80,  22},
    {C::Label,   "Label86",  -1, "Frame6",   "Code Sécurité",                  165,  84,  90,  18},
    {C::Text,    "txtsec",   -1, "Frame6",   "",                               258,  80,  80,  22},
    {C::Label,   "Label87",  -1, "Frame6",   "Code Clé",                       345,  84,  55,  18},
    {C::Text,    "txtcle",   -1, "Frame6",   "",                               400,  80,  60,  22},
    {C::Label,   "Label88",  -1, "Frame6",   "MM/AAAA",                          8, 114,  60,  18},
    {C::Text,    "mskmmaa",  -1, "Frame6",   "__/____",                         70, 110,  70,  22},
    {C::Label,   "Label89",  -1, "Frame6",   "Moteur",                         150, 114,  50,  18},
    {C::Text,    "txtmoteur",-1, "Frame6",   "",                               205, 110, 150,  22},
    // ------------------------------------------------ depot, sister firm, dealer, excise number
    {C::Option,  "Option5",   0, "Frame27",  "Ostrane",                          6,  18,  95,  20},
    {C::Option,  "Option5",   1, "Frame27",  "Le Tarbel",                      105,  18, 100,  20},
    {C::Option,  "Option5",   2, "Frame27",  "Autres",                           6,  38,  95,  20},
    {C::Option,  "Option5",   3, "Frame27",  "Ivrène",                         105,  38, 100,  20},
    {C::Text,    "txttelmor",-1, "Frame21",  "N",                               10,  20,  30,  22},
    {C::Option,  "Option4",   0, "Frame22",  "Oui",                              6,  16,  50,  18},
    {C::Option,  "Option4",   1, "Frame22",  "Non",                             58,  16,  50,  18},
    {C::Label,   "txtnomconc",-1,"Frame22",  "",                               110,  16,  96,  18},
    {C::Label,   "lbltyp",   -1, "Frame22",  "",                                 6,  38, 200,  18},
    {C::Text,    "txtconge", -1, "Frame13",  "",                                10,  24, 120,  24},
    {C::Button,  "cmdconge", -1, "Frame13",  "OK",                             135,  22,  65,  28},
    {C::Text,    "txtnemp",  -1, "Frame30",  "",                                10,  20, 190,  24},
    // ------------------------------------------------ the footer
    {C::Label,   "Label22",  -1, "Frame9",   "% Majoration",                    10,  92,  85,  20},
    {C::Text,    "Txtmaj",   -1, "Frame9",   "0",                              100,  88,  70,  24},
    {C::Label,   "Label23",  -1, "Frame9",   "Acompte",                         10, 124,  85,  20},
    {C::Text,    "Txtacpt",  -1, "Frame9",   "0",                              100, 120,  90,  24},
    {C::Label,   "Label78",  -1, "Frame9",   "Montant Exonéré",                 10, 156,  90,  20},
    {C::Text,    "Txtexo",   -1, "Frame9",   "0",                              100, 152,  90,  24},
    {C::Frame,   "Frame10",  -1, "Frame9",   "Frais de Port",                  200,  20, 250,  90},
    {C::Label,   "Label79",  -1, "Frame10",  "Montant HT",                      10,  24,  80,  20},
    {C::Text,    "Txtport",  -1, "Frame10",  "0",                               95,  20,  90,  24},
    {C::Label,   "Label90",  -1, "Frame10",  "Franco :",                        10,  56,  55,  20},
    {C::Option,  "Option2",   0, "Frame10",  "oui",                             70,  54,  50,  20},
    {C::Option,  "Option2",   1, "Frame10",  "non",                            125,  54,  50,  20},
    {C::Combo,   "Combo6",   -1, "Frame9",   "",                               470,  24, 240,  24},
    {C::Text,    "Txtrglt",  -1, "Frame9",   "01",                             470,  56,  40,  24},
    {C::Label,   "Label18",  -1, "Frame9",   "",                               515,  60, 200,  20},
    {C::Label,   "Label19",  -1, "Frame9",   "Echéance",                       470,  92,  70,  20},
    {C::Date,    "Mskedat",  -1, "Frame9",   "",                               545,  88,  95,  24},
};
// clang-format on
} // namespace

// The rows give kind, name, index, parent, caption, then left, top, width and height. Positions
// count from the parent: txtimm lies 55 across and 20 down inside Frame6. Index -1 marks a single
// control; other values are places in a group and must match the form's code, as Option5 index 3,
// "Ivrène", is what depotOption returns for "DEP045". Frame1 and Frame10 stand before the controls
// they hold, an order to keep when adding rows. The table is static, so the span stays valid for
// the whole run and callers own nothing.
std::span<const ControlSpec> headerControls() { return kHeader; }

} // namespace documents::layout
