// Maintenance jobs screen: the job list of the edition, one frame per job,
// and the job runner every run button goes through.
#include "maintenance/XA_outils.h"
#include "shell/guarded.h"

#include "data/writesession.h"
#include "maintenance/progress.h"
#include "maintenance/runner.h"
#include "maintenance/settings.h"
#include "masters/common/csv_export.h"
#include "platform/db/cursor.h"
#include "platform/print/report.h"
#include "platform/print/surface.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"
#include "stock/stock_grids.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QStyle>

using namespace maintenance;
using stock::keepFocus;
using stock::refocusing;

namespace {

using shell::MaintenanceEdition;

// The job list: entry text as stored, and whether the edition offers it.
struct JobEntry {
    // The entry must start with two digits: Combo1_Click cuts off the first two characters and
    // reads them as the job number. The text is UTF-8, hence the fromUtf8 in FillJobList.
    const char* text;
    // A plain function pointer, so a condition can look at nothing but the edition flags handed to
    // it.
    bool (*offered)(const MaintenanceEdition&);
};
// Gives unconditional entries a function too, so FillJobList can call offered on every row without
// testing for null.
bool always(const MaintenanceEdition&) { return true; }
// The same beverageJobs flag also decides the visibility of Option1[3], the archives and
// sub-sub-family settings of job 05 and the supplier notes of job 16.
bool beverage(const MaintenanceEdition& m) { return m.beverageJobs; }
bool depots(const MaintenanceEdition& m) { return m.depotJobs; }
bool supplierPrices(const MaintenanceEdition& m) { return m.supplierPriceJob; }

// The table order is the order on screen, but a job is recognised by its leading number, not by
// its position. When an edition leaves out 07, entry 08 moves up one place and still opens Frame8.
// A new job needs a row here, a frame named "Frame" plus its number without a leading zero, and
// that frame in jobFrames(). Jobs 03 and 04 are listed in every edition, but Combo1_Click decides
// whether a frame opens for them.
const JobEntry kJobs[] = {
    {"01 - Maintenance Articles ", always},
    {"02 - Maintenance Mouvements de stock", always},
    {"03 - Intégration de l'inventaire", always},
    {"04 - Mise à jour fichier des ventes Garage", always},
    {"05 - Mise à jour des lignes de facture pour les statistiques", always},
    {"06 - Mise à jour Clients : Edition Annuaire", always},
    {"07 - Regénérer fournisseur/reference/PA ", supplierPrices},
    {"08 - Recalcul des Consignes/Déconsignes ", beverage},
    {"09 - option Recalcul auto des retro pour tous les articles  ", beverage},
    {"11 - Effacement des articles non facturés depuis le 1 avril 2007", beverage},
    {"12 - Extraction des clients qui ont eu une facture", always},
    {"13 - Effacement des articles qté inventaire 1/4/2010 = 0 etc..", beverage},
    {"14 - maj des fiches (A)lcools, cotisations cpam à partir de 20°", beverage},
    {"15 - Recalcul des prix de vente (changt taux des droits au 1/1/2013)", beverage},
    {"16 - remplacement apostrophe dans noms/libellés par espace", always},
    {"17 - commande C10 : zone null = 0 - commande frs", beverage},
    {"18 - génération de la clé des mvts stocks / bl fournisseurs", beverage},
    {"19 - renumérotation des lignes des cdes types", beverage},
    {"20 - mise à jour du PA sur les BT entre dépôts", depots},
};
// The prompt begins with letters, so its first two characters convert to 0, the value Combo1_Click
// treats as no job chosen.
const char* const kNoJob = "Veuillez choisir votre maintenance";

// The grid of jobs 13 and 14: heading and field.
const std::pair<const char*, const char*> kArticleColumns[] = {
    {"Référence", "ref_art"},  {"", "col_art"},           {"libellé", "lib_art"},      {"TVA", "tva_art"},
    {"Famille", "fam_art"},    {"S/Famille", "sfam_art"}, {"S/S/Famille", "ssfam_art"}, {"Date Inv", "inv_art"},
    {"Inventaire", "stk1_art"}, {"Entrées", "stk2_art"},  {"Sorties", "stk3_art"},     {"Type A/B", "uni_art"},
    {"Droit", "drt_art"},      {"Vin", "typ_vin"},        {"Cpam", "tax_art"},         {"AP", "ta13_art"},
};

// Gives the model its fields in the order of kArticleColumns. DBGrid1_HeadClick turns a clicked
// column number back into a field through the same table, so both must keep one order.
QStringList articleFields() {
    QStringList fields;
    for (const auto& [heading, field] : kArticleColumns) fields << QString::fromLatin1(field);
    return fields;
}

// Positions and sizes are in twips, 1440 to the inch. One rectangle serves every job frame, so the
// frames lie on top of each other and only visibility tells them apart.
constexpr int kFrameLeft = 120, kFrameTop = 720, kFrameWidth = 9400, kFrameHeight = 6200;
// These offsets count from the frame's own corner. The abandon button spans 6500 to 7700 and the
// run button 7900 to 9100, within the frame width of 9400; both end at 5200 + 800 = 6000, within
// the height of 6200.
constexpr int kRunLeft = 7900, kAbandonLeft = 6500, kButtonsTop = 5200;

} // namespace

// Lays the whole screen out from one table, in which each row gives an object name, the member
// that holds the control, the caption, the parent's name, the place, and optional properties and
// handlers. Which parts are visible at the start is settled later, in Form_Load.
XA_outils::XA_outils() {
    setObjectName("XA_outils");
    setCaption(QStringLiteral("Les Outils de maintenance"));
    using namespace ui::layout;
    const Place jobPlace = twips(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    const Place run = twips(kRunLeft, kButtonsTop, 1200, 800);
    const Place quit = twips(kAbandonLeft, kButtonsTop, 1200, 800);
    // Leaving is the same for every job, so all the abandon buttons share one handler.
    const Handlers abandons = click(&XA_outils::abandon);
    // One check serves all six date boxes; the handler receives the box that lost the focus.
    const Handlers dateLeft = lostFocus(&XA_outils::dateBox_LostFocus);
    // The object names are more than labels. Combo1_Click finds a frame by the name "Frame" plus
    // the job number, and its run button by the prefix "cmdval", so renaming a row can stop a job
    // from opening or from getting the focus. The Option1 rows follow the order on screen, where
    // index 7 stands between 4 and 5; cmdval1_Click works by index, so moving a row is harmless
    // but renumbering it changes the job that runs.
    const Item items[] = {
        {"Combo1", Combo1, "", "", twips(240, 240, 7000, 315), {.editable = false}, click(&XA_outils::Combo1_Click)},
        // ---------------------------------------------------------- job 01
        {"Frame1", Frame1, "Maintenance des fiches ARTICLES", "", jobPlace},
        {"Option1(0)", Option1[0], "Prix Achat Moyen = Dernier Prix Achat", "Frame1", twips(240, 360, 5200, 285), {}, click(&XA_outils::Option1_Click, 0)},
        {"Option1(1)", Option1[1], "Prix Achat Moyen = Prix  à l'Inventaire", "Frame1", twips(240, 720, 5200, 285), {}, click(&XA_outils::Option1_Click, 1)},
        {"Frame10", Frame10, "", "Frame1", twips(5500, 600, 3000, 500)},
        {"", label(), "du", "Frame10", twips(120, 140, 300, 285)},
        {"mskdatinv", mskdatinv, "", "Frame10", twips(480, 100, 1500, 315), {}, dateLeft},
        {"Option1(2)", Option1[2], "Prix à l'Inventaire  = Dernier Prix Achat", "Frame1", twips(240, 1080, 5200, 285), {}, click(&XA_outils::Option1_Click, 2)},
        {"Option1(3)", Option1[3], "Prix à l'Inventaire  =  Dernier Prix Achat - Droits Accises", "Frame1",
         twips(240, 1440, 6000, 285), {}, click(&XA_outils::Option1_Click, 3)},
        {"Option1(4)", Option1[4], "Recalcul du Prix d'Achat Moyen", "Frame1", twips(240, 1800, 5200, 285), {}, click(&XA_outils::Option1_Click, 4)},
        {"Option1(7)", Option1[7], "Recalcul du Prix d'Achat Moyen pour les statistiques", "Frame1",
         twips(240, 2160, 6000, 285), {}, click(&XA_outils::Option1_Click, 7)},
        {"Option1(5)", Option1[5], "Arrondir à 3 décimales le PA Moyen", "Frame1", twips(240, 2520, 5200, 285), {}, click(&XA_outils::Option1_Click, 5)},
        {"Option1(8)", Option1[8], "Accéder au fichier Articles 2012", "Frame1", twips(240, 2880, 5200, 285), {}, click(&XA_outils::Option1_Click, 8)},
        {"Option1(6)", Option1[6], "Recalcul des zones : droits acciseset  PV hors droits ", "Frame1",
         twips(240, 3240, 6000, 285), {}, click(&XA_outils::Option1_Click, 6)},
        {"", label(), " droit 1 : 16.8905      droit  3 : 9.1880    droit   5: 1.8315", "Frame1",
         twips(600, 3600, 6000, 255)},
        {"", label(), "bière et cidre en fonction de la fiche article", "Frame1", twips(600, 3880, 6000, 255)},
        {"cmdabd1", cmdabd1, "", "Frame1", quit, {}, abandons},
        {"cmdval1", cmdval1, "", "Frame1", run, {}, click(&XA_outils::cmdval1_Click)},
        // ---------------------------------------------------------- job 02
        {"Frame2", Frame2, "Maintenance des mouvements de stocks", "", jobPlace},
        {"Option2(0)", Option2[0], "Epuration des mouvements de stocks  ", "Frame2", twips(240, 480, 5000, 285)},
        {"", label(), "dont la date est inférieur au ", "Frame2", twips(600, 960, 2600, 285)},
        {"mskdatstk", mskdatstk, "", "Frame2", twips(3300, 920, 1500, 315), {}, dateLeft},
        {"cmdabd2", cmdabd2, "", "Frame2", quit, {}, abandons},
        {"cmdval2", cmdval2, "", "Frame2", run, {}, click(&XA_outils::cmdval2_Click)},
        // ---------------------------------------------------------- job 03
        {"Frame3", Frame3, "Intégration de l'inventaire", "", jobPlace},
        {"", label(), "Inventaire du 45", "Frame3", twips(240, 480, 5000, 285)},
        {"cmdabd3", cmdabd3, "", "Frame3", quit, {}, abandons},
        {"cmdval3", cmdval3, "", "Frame3", run, {}, click(&XA_outils::cmdval3_Click)},
        {"Frame3b", Frame3b, "Intégration de l'inventaire", "", jobPlace},
        {"", label(), "Inventaire Ets Garveline", "Frame3b", twips(240, 480, 5000, 285)},
        {"cmdabd3b", cmdabd3b, "", "Frame3b", quit, {}, abandons},
        {"cmdval3b", cmdval3b, "", "Frame3b", run, {}, click(&XA_outils::cmdval3b_Click)},
        // ---------------------------------------------------------- job 04
        {"Frame4", Frame4, "Mise à jour des fcatures - Garage de la Brossin", "", jobPlace},
        {"", label(), "mise à jour du 25 Aout 2008", "Frame4", twips(240, 480, 5000, 285)},
        {"cmdabd4", cmdabd4, "", "Frame4", quit, {}, abandons},
        {"cmdval4", cmdval4, "", "Frame4", run, {}, click(&XA_outils::cmdval4_Click)},
        // ---------------------------------------------------------- job 05
        {"Frame5", Frame5, "", "", jobPlace},
        {"", label(), "Dans la base de données des lignes de facture ", "Frame5", twips(240, 240, 6000, 285)},
        {"", label(), "Période de facturation à considérer  :", "Frame5", twips(240, 600, 3400, 285)},
        {"", label(), "du", "Frame5", twips(3800, 600, 300, 285)},
        {"mskdatdeb", mskdatdeb, "", "Frame5", twips(4150, 560, 1500, 315), {}, dateLeft},
        {"", label(), "au", "Frame5", twips(5850, 600, 300, 285)},
        {"mskdatfin", mskdatfin, "", "Frame5", twips(6200, 560, 1500, 315), {}, dateLeft},
        {"", label(), "Nous allons mettre à jour la valeur que vous choissirez dans la liste ci-dessous", "Frame5",
         twips(240, 1080, 8000, 285)},
        {"Option3(0)", Option3[0], "du Prix d'achat moyen de l'article", "Frame5", twips(480, 1440, 6000, 285)},
        {"Option3(1)", Option3[1], "Code Famille/sous-famille/s-sous famille de l'article", "Frame5",
         twips(480, 1800, 6000, 285)},
        {"Option3(2)", Option3[2], "Code Famille/sous-famille du client", "Frame5", twips(480, 2160, 6000, 285)},
        {"Option3(3)", Option3[3], "de la date de facturation", "Frame5", twips(480, 2520, 6000, 285)},
        {"Option3(4)", Option3[4], "de la cotisation cpam pour janvier 2012", "Frame5", twips(480, 2880, 6000, 285)},
        {"Option3(5)", Option3[5], "des codes droits (codification janvier 2013)", "Frame5",
         twips(480, 3240, 6000, 285)},
        {"cmdabd5", cmdabd5, "", "Frame5", quit, {}, abandons},
        {"cmdval5", cmdval5, "", "Frame5", run, {}, click(&XA_outils::cmdval5_Click)},
        // ---------------------------------------------------------- job 06
        {"Frame6", Frame6, "", "", jobPlace},
        {"", label(), "Mise à jour des fiches Clients", "Frame6", twips(240, 360, 8000, 285)},
        {"", label(), "Nous allons ajouter une zone \"Edition sur l'annuaire\" dans la fiche clients", "Frame6",
         twips(240, 720, 8000, 285)},
        {"cmdabd6", cmdabd6, "", "Frame6", quit, {}, abandons},
        {"cmdval6", cmdval6, "", "Frame6", run, {}, click(&XA_outils::cmdval6_Click)},
        // ---------------------------------------------------------- job 07
        {"Frame7", Frame7, "Regénération des références/fournisseurs", "", jobPlace},
        {"", label(), "strfouach", "Frame7", twips(240, 480, 5000, 285)},
        {"cmdabd7", cmdabd7, "", "Frame7", quit, {}, abandons},
        {"cmdval7", cmdval7, "", "Frame7", run, {}, click(&XA_outils::cmdval7_Click)},
        // ---------------------------------------------------------- job 08
        {"Frame8", Frame8, "Recalcul des Consignes et Déconsignes", "", jobPlace},
        {"", label(), "Recalcul à partir du ", "Frame8", twips(240, 520, 2000, 285)},
        {"mskconsig", mskconsig, "", "Frame8", twips(2300, 480, 1500, 315), {}, dateLeft},
        {"cmdabd8", cmdabd8, "", "Frame8", quit, {}, abandons},
        {"cmdval8", cmdval8, "", "Frame8", run, {}, click(&XA_outils::cmdval8_Click)},
        // ---------------------------------------------------------- job 09
        {"Frame9", Frame9, "Option Recalcul des Tarifs de Rétrocession", "", jobPlace},
        {"", label(), "Option recalcul des rétrocession en automatique", "Frame9", twips(240, 480, 6000, 285)},
        {"cmdabd9", cmdabd9, "", "Frame9", quit, {}, abandons},
        {"cmdval9", cmdval9, "", "Frame9", run, {}, click(&XA_outils::cmdval9_Click)},
        // ---------------------------------------------------------- jobs 11 to 14
        {"Frame11", Frame11, "", "", jobPlace},
        {"", label(), "on efface les fiches articles si non facturé depuis le 1/4/2007 et si le stock est egal à 0",
         "Frame11", twips(240, 360, 8800, 285)},
        {"cmdabd11", cmdabd11, "", "Frame11", quit, {}, abandons},
        {"cmdval11", cmdval11, "", "Frame11", run, {}, click(&XA_outils::cmdval11_Click)},
        {"Frame12", Frame12, "", "", jobPlace},
        {"", label(), "Extraction des clients qui ont eu une facture depuis le ", "Frame12",
         twips(240, 400, 5000, 285)},
        {"Mskdatfac", Mskdatfac, "", "Frame12", twips(5300, 360, 1500, 315), {}, dateLeft},
        {"Cmdabd12", Cmdabd12, "", "Frame12", quit, {}, abandons},
        {"Cmdval12", Cmdval12, "", "Frame12", run, {}, click(&XA_outils::Cmdval12_Click)},
        {"Frame13", Frame13, "", "", jobPlace},
        {"", label(), "on efface les fiches articles si  :  Qté Inventaire au 1/4/2010 =0    Qté entrée/sortie de stock=0",
         "Frame13", twips(240, 360, 8800, 285)},
        {"Cmdabd13", Cmdabd13, "", "Frame13", quit, {}, abandons},
        {"Cmdval13", Cmdval13, "", "Frame13", run, {}, click(&XA_outils::Cmdval13_Click)},
        {"Frame14", Frame14, "", "", jobPlace},
        {"", label(), "Mise à jour du code cotisation CPAM Cotisation si alcool > 18°", "Frame14",
         twips(240, 360, 8800, 285)},
        {"Cmdabd14", Cmdabd14, "", "Frame14", quit, {}, abandons},
        {"Cmdval14", Cmdval14, "", "Frame14", run, {}, click(&XA_outils::Cmdval14_Click)},
        // ---------------------------------------------------------- job 15
        {"Frame15", Frame15, "", "", jobPlace},
        {"Label20", label(), "Mise à jour du prix de vente 1 suite aux modifs droits au 1/1/2013", "Frame15",
         twips(240, 240, 8000, 285)},
        {"Label21", label(), "code 1 = 16.8905 au lieu de 16.60", "Frame15", twips(480, 600, 5000, 255)},
        {"Label24", label(), "code 3 = 9.1880   au lieu de 9.03", "Frame15", twips(480, 880, 5000, 255)},
        {"Label22", label(), "code 5 = 1.8315   au lieu de 1.80", "Frame15", twips(480, 1160, 5000, 255)},
        {"Label35", label(), "bière    = 7.20       au lieu de 2.75", "Frame15", twips(480, 1440, 5000, 255)},
        {"Label36", label(), "cidre = 1.29", "Frame15", twips(480, 1720, 5000, 255)},
        {"Label38", label(), "recalcul 7.2/3.6", "Frame15", twips(480, 2000, 5000, 255)},
        {"cmdvalsabet", cmdvalsabet, "", "Frame15", twips(kRunLeft - 2800, kButtonsTop, 1200, 800), {}, click(&XA_outils::cmdvalsabet_Click)},
        {"Cmdabd15", Cmdabd15, "", "Frame15", quit, {}, abandons},
        {"cmdval15", cmdval15, "", "Frame15", run, {}, click(&XA_outils::cmdval15_Click)},
        // ---------------------------------------------------------- jobs 16 to 20
        {"Frame16", Frame16, "", "", jobPlace},
        {"", label(), "Remplacement de l'apostrophe par un espace dans :", "Frame16", twips(240, 360, 8000, 285)},
        {"", label(), "les noms de clients et de fournisseurs", "Frame16", twips(600, 720, 6000, 285)},
        {"", label(), "les libellés des articles", "Frame16", twips(600, 1080, 6000, 285)},
        {"Cmdabd16", Cmdabd16, "", "Frame16", quit, {}, abandons},
        {"Cmdval16", Cmdval16, "", "Frame16", run, {}, click(&XA_outils::Cmdval16_Click)},
        {"Frame17", Frame17, "", "", jobPlace},
        {"", label(), "Remplacement des zones null (cde C10)", "Frame17", twips(240, 360, 8000, 285)},
        {"", label(), "pro_qtec_cols =0", "Frame17", twips(600, 720, 4000, 255)},
        {"", label(), "pro_cou =0", "Frame17", twips(600, 1000, 4000, 255)},
        {"", label(), "pro_uni =0", "Frame17", twips(600, 1280, 4000, 255)},
        {"", label(), "pro_pal=\"N\"", "Frame17", twips(600, 1560, 4000, 255)},
        {"Cmdabd17", Cmdabd17, "", "Frame17", quit, {}, abandons},
        {"Cmdval17", Cmdval17, "", "Frame17", run, {}, click(&XA_outils::Cmdval17_Click)},
        {"Frame18", Frame18, "", "", jobPlace},
        {"", label(), "Génération cle_stk dans strmvtstk de frs_stock", "Frame18", twips(240, 360, 8000, 285)},
        {"Cmdabd18", Cmdabd18, "", "Frame18", quit, {}, abandons},
        {"Cmdval18", Cmdval18, "", "Frame18", run, {}, click(&XA_outils::Cmdval18_Click)},
        {"Frame19", Frame19, "", "", jobPlace},
        {"", label(), "Renumérotation des lignes des commandes types", "Frame19", twips(240, 360, 8000, 285)},
        {"Cmdabd19", Cmdabd19, "", "Frame19", quit, {}, abandons},
        {"Cmdval19", Cmdval19, "", "Frame19", run, {}, click(&XA_outils::Cmdval19_Click)},
        {"Frame20", Frame20, "", "", jobPlace},
        {"", label(), "Recherche du PA et mise des BT entre dépôts", "Frame20", twips(240, 360, 8000, 285)},
        {"Cmdabd20", Cmdabd20, "", "Frame20", quit, {}, abandons},
        {"Cmdval20", Cmdval20, "", "Frame20", run, {}, click(&XA_outils::Cmdval20_Click)},
        // ---------------------------------------------------------- grid of jobs 13 and 14
        {"DBGrid1", DBGrid1, "", "", twips(120, 120, kFrameWidth, kFrameHeight - 200), {}, headClick(&XA_outils::DBGrid1_HeadClick)},
        {"cmdval13_ok", cmdval13_ok, "Supprimer les articles listés", "", twips(kRunLeft - 1600, 6300, 2800, 450), {}, click(&XA_outils::cmdval13_ok_Click)},
        {"cmdval14_ok", cmdval14_ok, "Mettre à jour les articles listés", "", twips(kRunLeft - 1600, 6300, 2800, 450), {}, click(&XA_outils::cmdval14_ok_Click)},
    };
    // The member pointers are used from here on, so nothing that touches a control may be placed
    // before this call.
    build(this, items);
    // The form size is converted from twips to pixels and cut to whole pixels: at 15 twips per
    // pixel, 9700 by 7200 becomes 646 by 480.
    resize(int(9700 / ui::twipsPerPixelX()), int(7200 / ui::twipsPerPixelY()));
    DBGrid1->setToolTip(QStringLiteral("LES ARTICLES"));
    // The run and abandon buttons have empty captions in the table, so without this step they
    // would show nothing.
    showPictureButtons();
    for (ui::MaskedDate* box : {mskdatinv, mskdatstk, mskdatdeb, mskdatfin, mskconsig, Mskdatfac})
        box->setFormat(QStringLiteral("dd-mmm-yyyy"));
}

// Picture buttons: an icon and a tip in place of a caption.
void XA_outils::showPictureButtons() {
    // The icons come from the current Qt style, so no image files have to be supplied with the
    // program.
    const QIcon ok = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon door = style()->standardIcon(QStyle::SP_DialogCloseButton);
    // cmdval13_ok and cmdval14_ok are left out on purpose of both lists: they carry a written
    // caption that says what will happen to the listed articles. A new run button has to be added
    // here by hand.
    for (ui::CommandButton* b : {cmdval1, cmdval2, cmdval3, cmdval3b, cmdval4, cmdval5, cmdval6, cmdval7, cmdval8,
                                 cmdval9, cmdval11, Cmdval12, Cmdval13, Cmdval14, cmdval15, cmdvalsabet, Cmdval16,
                                 Cmdval17, Cmdval18, Cmdval19, Cmdval20}) {
        b->setIcon(ok);
        b->setIconSize(QSize(32, 32));
        b->setToolTip(QStringLiteral("OK"));
    }
    for (ui::CommandButton* b : {cmdabd1, cmdabd2, cmdabd3, cmdabd3b, cmdabd4, cmdabd5, cmdabd6, cmdabd7, cmdabd8,
                                 cmdabd9, cmdabd11, Cmdabd12, Cmdabd13, Cmdabd14, Cmdabd15, Cmdabd16, Cmdabd17,
                                 Cmdabd18, Cmdabd19, Cmdabd20}) {
        b->setIcon(door);
        b->setIconSize(QSize(32, 32));
        b->setToolTip(QStringLiteral("Sortir"));
    }
}

XA_outils::~XA_outils() = default;

// Serves both to hide all the frames and to look one up by name. Frame10 is not in the list
// because it is the date panel inside Frame1, not a job. Frame3b is there so that it gets hidden
// with the others.
std::vector<ui::Frame*> XA_outils::jobFrames() const {
    return {Frame1,  Frame2,  Frame3,  Frame3b, Frame4,  Frame5,  Frame6,  Frame7,  Frame8,  Frame9,  Frame11,
            Frame12, Frame13, Frame14, Frame15, Frame16, Frame17, Frame18, Frame19, Frame20};
}

// Puts the screen in its starting state: job list filled, no job frame, no article grid, and one
// option preselected in each group.
void XA_outils::Form_Load() {
    // A job list that cannot be read is reported; the screen still opens.
    shell::guarded([this] { FillJobList(); });
    for (ui::Frame* f : jobFrames()) f->setVisible(false);
    // The date panel belongs to Option1[1], while the option preselected below is Option1[0].
    Frame10->setVisible(false);
    DBGrid1->setVisible(false);
    // The two confirming buttons share one place on the form; listArticles shows the one that fits
    // the list.
    cmdval13_ok->setVisible(false);
    cmdval14_ok->setVisible(false);
    // The option that subtracts excise duties is offered only where the edition has the beverage
    // jobs.
    Option1[3]->setVisible(shell::edition().maintenance.beverageJobs);
    // A preselected option in each group means a run button finds a choice even when the user has
    // clicked none.
    Option1[0]->setChecked(true);
    Option2[0]->setChecked(true);
    // Option 5 is also the one for which cmdval5_Click demands a minimum start date.
    Option3[5]->setChecked(true);
}

void XA_outils::FillJobList() {
    // Emptied first, so that filling the list again does not double its entries.
    Combo1->Clear();
    Combo1->AddItem(QString::fromUtf8(kNoJob));
    const MaintenanceEdition& m = shell::edition().maintenance;
    for (const JobEntry& j : kJobs)
        if (j.offered(m)) Combo1->AddItem(QString::fromUtf8(j.text));
    // Selects the prompt. Should this selection fire the click handler, the prompt reads as job 0
    // and no frame opens.
    Combo1->setListIndex(0);
}

// Opens the frame of the chosen job. The number comes from the entry text, most frames are found
// by name, and jobs 03 and 04 are decided by the edition. The focus then goes to the run button of
// the frame.
void XA_outils::Combo1_Click() {
    // gl_mode is a global, so the two characters, such as "07", stay readable outside this screen;
    // cmdval1_Click clears it before opening another one.
    gl_mode = Combo1->Text().left(2);
    // All frames share one rectangle, so the previous one has to go before the next is shown.
    for (ui::Frame* f : jobFrames()) f->setVisible(false);
    Frame10->setVisible(false);
    const MaintenanceEdition& m = shell::edition().maintenance;
    ui::Frame* shown = nullptr;
    // toInt reads base 10, so "08" gives 8 in spite of the leading zero, and text that is not a
    // number gives 0.
    const int job = gl_mode.toInt();
    switch (job) {
    // Job 03 has two frames, whose run buttons integrate different inventory variants. An edition
    // with neither variant gets no frame, although the entry is in the list.
    case 3:
        shown = m.inventory == MaintenanceEdition::Inventory::Depot      ? Frame3
                : m.inventory == MaintenanceEdition::Inventory::Beverage ? Frame3b
                                                                         : nullptr;
        break;
    // Tested here because the job list offers entry 04 in every edition.
    case 4: shown = m.garageJob ? Frame4 : nullptr; break;
    default: {
        const std::vector<ui::Frame*> frames = jobFrames();
        // The number is written without a leading zero: entry "08 - ..." gives 8 and matches
        // "Frame8". A number without a frame leaves shown null.
        for (ui::Frame* f : frames)
            if (f != Frame3b && f->objectName() == QStringLiteral("Frame%1").arg(job)) shown = f;
    }
    }
    // Reached with nothing to show for the prompt, for a job the edition lacks, or for a number
    // without a frame; the screen then keeps only its list.
    if (!shown || job == 0) return;
    shown->setVisible(true);
    // The comparison ignores case because the names are written both as "cmdval1" and "Cmdval12".
    // Frame15 holds two buttons with this prefix, and cmdvalsabet is excluded so that cmdval15
    // gets the focus.
    for (ui::CommandButton* b : shown->findChildren<ui::CommandButton*>())
        if (b->objectName().startsWith(QLatin1String("cmdval"), Qt::CaseInsensitive) && b != cmdvalsabet) {
            b->setFocus();
            break;
        }
}

// The index passed in is ignored: the handler reads the state of Option1[1] itself, so any option
// of the group can call it, and the date panel shows just while that option is selected.
void XA_outils::Option1_Click(int) { Frame10->setVisible(Option1[1]->isChecked()); }

void XA_outils::dateBox_LostFocus(ui::MaskedDate* box) {
    // An empty box may be left without complaint, so the user can move on or abandon the job;
    // whether a date is needed is decided when the job is run. The check is also skipped while
    // refocusing() holds.
    if (refocusing() || box->isEmpty()) return;
    // sortableOfBox gives no value for text it cannot read as a date, so a result of any kind
    // means the entry is accepted.
    if (sortableOfBox(box->Text())) return;
    ui::MsgBox(QStringLiteral("date non valide"));
    keepFocus(box);
}

// Every caller in this file makes this its last step, since the screen is being unloaded; code
// added after a call should not use the controls.
void XA_outils::abandon() { ui::forms::unload(this); }

// ---------------------------------------------------------------- the runner

void XA_outils::runJob(const std::function<QString()>& work, After after) {
    // Emptied before the work starts, so that a failed run cannot leave the message of an earlier
    // one behind. Cmdval12_Click relies on this to know whether to go on.
    lastRun_.clear();
    const std::optional<QString> message = runWithHourglass(work);
    // Without a message the work did not complete. The screen stays open even with After::Close,
    // so the user can try again.
    if (!message) return;
    lastRun_ = *message;
    // A job that returns an empty text finishes silently; Cmdval20_Click uses this to give its own
    // message after printing.
    if (!message->isEmpty()) ui::MsgBox(*message);
    if (after == After::Close) abandon();
}

// The short form for jobs that need only the data folder and have a fixed closing message. It fits
// any function that takes the folder and returns an int.
void XA_outils::runAndClose(const std::function<int(const QString&)>& job, const char* message) {
    // The folder is copied from the global at the click, so the job keeps one folder from start to
    // finish.
    const QString folder = gl_chemin;
    runJob(
        [&] {
            // The returned int is dropped, so the closing message is the same however much the job
            // changed.
            job(folder);
            return QString::fromUtf8(message);
        },
        After::Close);
}

// Puts the count before the text and the question below it: 12 with "fiche(s) article vont être
// supprimées." asks about "12 fiche(s) article vont être supprimées." Any answer other than Yes
// counts as a refusal.
bool XA_outils::confirmCount(int count, const QString& what) {
    return ui::MsgBox(QString::number(count) + QLatin1Char(' ') + what + QStringLiteral("\nConfirmez-vous ?"),
                      ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
}

// Reads a date that the job cannot do without. Unlike dateBox_LostFocus it makes no exception for
// an empty box. The result is in sortable form, so callers can compare two dates as text; no value
// means the user has already been told and the caller just returns.
std::optional<QString> XA_outils::requiredDate(ui::MaskedDate* box) {
    std::optional<QString> day = sortableOfBox(box->Text());
    if (!day) {
        ui::MsgBox(QStringLiteral("date non valide"));
        keepFocus(box);
    }
    return day;
}

// ---------------------------------------------------------------- job 01

void XA_outils::cmdval1_Click() {
    // Copied once, so the check, the option chosen and the work all concern the same folder.
    const QString folder = gl_chemin;
    int option = 0;
    // Looks for the selected radio button; the index found is the case number in the switch below.
    // Should none be selected, option 0 stands.
    for (int i = 0; i < int(Option1.size()); ++i)
        if (Option1[size_t(i)]->isChecked()) option = i;
    // Option 8 calculates nothing and opens another screen, so it is dealt with before the runner
    // and gives no closing message.
    if (option == 8) {
        // gl_mode still holds the "01" of the job list; it is cleared so that the screen opened
        // next does not find it.
        gl_mode.clear();
        shell::openScreen(QStringLiteral("GV_artges2012"));
        return;
    }
    // The prices of an inventory day: without a day there is nothing to read,
    // and "Traitement terminé" would say the prices were taken.
    std::optional<QString> inventoryDay;
    // The date is read only for option 1, because && stops at the first false test. The other
    // options never look at the box, whatever it contains.
    if (option == 1 && !(inventoryDay = requiredDate(mskdatinv))) return;
    runJob(
        [&]() -> QString {
            // Covers options 0 to 7, as option 8 has already returned. inventoryDay is read only
            // in case 1, which cannot be reached without a valid date.
            switch (option) {
            case 0: copyLastPriceToAveragePrice(folder); return QStringLiteral("Traitement terminé");
            case 1: averagePriceFromInventory(folder, *inventoryDay); return QStringLiteral("Traitement terminé");
            case 2: inventoryPriceFromLastPrice(folder); return QStringLiteral("traitement terminé");
            case 3: inventoryValueLessDuties(folder); return QStringLiteral("traitement terminé");
            case 4: recomputeAveragePrice(folder); return QStringLiteral("traitement terminé");
            case 5: roundAveragePrice(folder); return QStringLiteral("Traitement terminé");
            case 6:
                recomputeDutyFields(folder);
                return QStringLiteral("Mise à jour des valeurs droits accises et prix de vente hors droits accises  "
                                      "-- terminée");
            case 7: {
                // The progress display lives just as long as this case, so it is gone before the
                // runner shows the closing message.
                JobProgress progress(this, caption());
                rebuildMonthlyPurchasePrices(folder, progress.callback());
                return QStringLiteral("traitement terminé");
            }
            }
            // Not reached for options 0 to 7; it gives the lambda a result on every path, and an
            // empty text would show no message.
            return QString();
        },
        After::Stay);
}

// ---------------------------------------------------------------- job 02

void XA_outils::cmdval2_Click() {
    const QString folder = gl_chemin;
    // Does not use requiredDate: a missing or invalid date leaves the count untouched, and the
    // user is told that there is nothing to delete.
    std::optional<QString> day = sortableOfBox(mskdatstk->Text());
    MovementsToPurge counted;
    if (day) {
        // The count runs outside runJob, so a database error has to be caught and reported here;
        // nothing has been deleted at that point.
        try {
            counted = movementsUpTo(folder, *day);
        } catch (const std::exception& e) {
            ShowDataAccessError(e);
            return;
        }
    }
    if (counted.count == 0) {
        ui::MsgBox(QStringLiteral("Aucun mouvement à effacer"));
        return;
    }
    // The question repeats the date as the user typed it, not its sortable form, and says that the
    // day itself is included.
    if (!confirmCount(counted.count, QStringLiteral("mouvement(s) de stock datés jusqu'au ") + mskdatstk->Text() +
                                 QStringLiteral(" inclus vont être effacés.")))
        return;
    runJob(
        [&] {
            // Takes lastRow from the count along with the date, so the purge works with the bounds
            // that were established before the user agreed. The date has a value here, because a
            // count other than zero comes only from the branch that had one.
            purgeMovementsUpTo(folder, *day, counted.lastRow);
            return QStringLiteral("traitement terminé");
        },
        After::Stay);
}

// ---------------------------------------------------------------- jobs 03 and 04

namespace {
// Builds the work for job 03 without starting it; cmdval3_Click and cmdval3b_Click pass it to the
// runner with their own variant.
std::function<QString()> inventoryWork(InventoryVariant variant) {
    const QString folder = gl_chemin;
    // Folder and variant are captured by value, because this function has returned by the time the
    // work runs.
    return [folder, variant] {
        // The inventory is read from extraction.mdb, which is looked up in the same data folder as
        // the one being updated.
        const InventoryRun r =
            integrateInventory(folder, data::WriteSession::pathOf(folder, "extraction.mdb"), variant);
        // Shown from within the work, so the user learns of the unread lines before the closing
        // message, and the lines that could be read have still been processed.
        if (r.skippedLines > 0)
            ui::MsgBox(QString::number(r.skippedLines) +
                       QStringLiteral(" ligne(s) sans tabulation n'ont pas été lues."));
        return QStringLiteral("Ok Termine");
    };
}
} // namespace

// The variants match the frames Combo1_Click opens: Frame3 for the depot edition, Frame3b for the
// beverage edition.
void XA_outils::cmdval3_Click() { runJob(inventoryWork(InventoryVariant::Depot), After::Close); }
void XA_outils::cmdval3b_Click() { runJob(inventoryWork(InventoryVariant::Beverage), After::Close); }

void XA_outils::cmdval4_Click() { runAndClose(copyVehicleToInvoiceLines, "MAJ Garage terminée"); }

// ---------------------------------------------------------------- job 05

void XA_outils::cmdval5_Click() {
    const QString folder = gl_chemin;
    int option = 0;
    for (int i = 0; i < int(Option3.size()); ++i)
        if (Option3[size_t(i)]->isChecked()) option = i;
    // A period of two dates: an empty box would select nothing or everything.
    const std::optional<QString> from = requiredDate(mskdatdeb);
    // Returns after the first bad date, so the user gets one message at a time and the focus stays
    // on the box to correct.
    if (!from) return;
    const std::optional<QString> to = requiredDate(mskdatfin);
    if (!to) return;
    // Comparing the texts orders the dates correctly because both are in sortable form. Only the
    // duty codes option has this limit, and a start date equal to the limit is accepted.
    if (option == 5 && *from < QLatin1String(settings::kDutyCodesFrom)) {
        ui::MsgBox(QStringLiteral("date début doit être supérieure au 01/01/2013"));
        return;
    }
    // Equal dates pass, which gives a period of a single day.
    if (*to < *from) {
        ui::MsgBox(QStringLiteral("date fin < date début"));
        return;
    }
    const shell::Edition& ed = shell::edition();
    LineUpdate u;
    // The radio index is cast straight to the enumeration, so the values of LineValue must follow
    // the order of the Option3 buttons. Inserting an option in the middle would make the later
    // ones update the wrong field.
    u.value = LineValue(option);
    u.from = *from;
    u.to = *to;
    // Archives and the sub-sub-family code both follow the beverage flag; other editions have the
    // update run without them.
    u.archives = ed.maintenance.beverageJobs;
    u.subSubFamily = ed.maintenance.beverageJobs;
    runJob(
        [&]() -> QString {
            // Declared inside the work so that the progress display ends with it, before the
            // closing message appears.
            JobProgress progress(this, caption());
            // The count appears only in the message for the invoice date; the other values report
            // completion without a figure.
            const int n = updateInvoiceLines(folder, u, progress.callback());
            switch (u.value) {
            case LineValue::PurchasePrice: return QStringLiteral("MAJ P.Achat terminée");
            case LineValue::ArticleFamilies:
            case LineValue::CustomerFamilies: return QStringLiteral("MAJ codes terminée");
            case LineValue::InvoiceDate:
                return QStringLiteral("MAJ date de facturation terminée : ") + QString::number(n) +
                       QStringLiteral("  modifications effectuées");
            case LineValue::ContributionCode: return QStringLiteral("MAJ cotisaton SS terminée");
            case LineValue::ExciseCodes: return QStringLiteral("MAJ Droit terminée");
            }
            return QString();
        },
        After::Close);
}

// ---------------------------------------------------------------- jobs 06 to 09

void XA_outils::cmdval6_Click() { runAndClose(fillDirectoryFlag, "MAJ Clients terminée"); }

void XA_outils::cmdval7_Click() { runAndClose(moveSupplierPricesToStockReference, "Regénération terminée"); }

void XA_outils::cmdval8_Click() {
    const QString folder = gl_chemin;
    const std::optional<QString> day = requiredDate(mskconsig);
    if (!day) return;
    // Folder and day are copied into the work. The day is dereferenced without a test because the
    // handler has already returned when there was none.
    runJob([folder, day] { recomputeDeposits(folder, *day); return QStringLiteral("MAJ codes terminée"); },
           After::Close);
}

void XA_outils::cmdval9_Click() { runAndClose(setAutomaticRetrocession, "Traitement terminée"); }

// ---------------------------------------------------------------- jobs 11 to 14

void XA_outils::cmdval11_Click() {
    // This job only marks articles and deletes none; its closing message tells the user that the
    // deletion remains to be done by hand in another tool.
    runAndClose(markSoldArticles, "Traitement terminée -faire la suppression sous visdata avec Kapoun ");
}

// Works in two stages: the first flags the customers through the runner, the second writes the
// flagged ones to a CSV file. The screen closes only when both have gone through.
void XA_outils::Cmdval12_Click() {
    const QString folder = gl_chemin;
    const std::optional<QString> day = requiredDate(Mskdatfac);
    if (!day) return;
    // Declared outside the work because the runner passes back only a message, while the second
    // stage needs the number.
    int flagged = 0;
    runJob(
        [&] {
            flagged = markInvoicedCustomers(folder, *day);
            return QStringLiteral("Traitement terminée - Nous allons générer le fichier Excel");
        },
        After::Stay);
    // The message of this job is never empty, so an empty lastRun_ can only mean that the run did
    // not complete.
    if (lastRun_.isEmpty()) return;   // the flags could not be written
    // With no customer flagged, no file is written and the screen simply closes.
    if (flagged > 0) {
        try {
            // The export runs outside runJob, so it has to set the pointer, restore it and catch
            // errors itself.
            ui::setMousePointer(ui::vbHourglass);
            const QString path = customerExportPath(folder, *day);
            // Takes the customers whose clt_cafe is 'O', in order of customer code.
            db::Cursor rows(db::Database::open(data::WriteSession::pathOf(folder, "zendaro.mdb")),
                            "select * from strclient where clt_cafe = 'O' order by clt_cod");
            // The fields are written in the order of this list, so customerExportHeader() has to
            // name its columns in the same order.
            const QStringList fields = customerExportFields();
            masters::writeCsvFile(rows, path, customerExportHeader(),
                                  [&](const db::Cursor& row) { return masters::csvFieldsLine(row, fields); });
            ui::setMousePointer(ui::vbDefault);
            // The spreadsheet opens beside the program, which keeps responding.
            masters::announceCsvFile(path);
        } catch (const std::exception& e) {
            // The pointer is restored before the error message, otherwise the hourglass would stay
            // on after a failed export.
            ui::setMousePointer(ui::vbDefault);
            ShowDataAccessError(e);
            // Leaves the screen open after a failed export, so the job can be run again.
            return;
        }
    }
    abandon();
}

// First step of jobs 13 and 14: shows the articles concerned and changes nothing. The actual work
// starts from the button passed as ok.
void XA_outils::listArticles(const QString& selection, ui::Frame* frame, ui::CommandButton* ok) {
    // Kept without any sort clause, so that DBGrid1_HeadClick can append another one to the same
    // selection.
    articleSelection_ = selection;
    // Created on first use and owned by this screen; later lists reuse it. Until then the pointer
    // is null, which the other grid handlers test for.
    if (!articles_) articles_ = new ui::QueryModel(this);
    // The headings contain accents and are read as UTF-8; the field names are plain ASCII, so
    // Latin-1 is enough in articleFields().
    QStringList headings;
    for (const auto& [heading, field] : kArticleColumns) headings << QString::fromUtf8(heading);
    articles_->setHeadings(headings);
    // The list starts sorted by article reference.
    articles_->setQuery(db::Database::open(data::WriteSession::pathOf(gl_chemin, "zendaro.mdb")),
                        selection + QStringLiteral(" order by ref_art"), {}, articleFields());
    DBGrid1->setModel(articles_);
    // The grid covers the place of the job list, and hiding the list also prevents a change of job
    // while articles are waiting for confirmation.
    Combo1->setVisible(false);
    frame->setVisible(false);
    DBGrid1->setVisible(true);
    ok->setVisible(true);
}

void XA_outils::Cmdval13_Click() { listArticles(cleanupSelection(), Frame13, cmdval13_ok); }
void XA_outils::Cmdval14_Click() { listArticles(levySelection(), Frame14, cmdval14_ok); }

// Sorts the list on the clicked column by running the stored selection again with a new order. The
// sort is ascending each time, so a second click on the same heading does not reverse it.
void XA_outils::DBGrid1_HeadClick(int col) {
    // Stops when no list has been loaded and keeps the column number within the table it is about
    // to index.
    if (!articles_ || col < 0 || col >= int(std::size(kArticleColumns))) return;
    const QString field = QString::fromLatin1(kArticleColumns[col].second);
    // The field comes from the grid's own columns, never from the user.
    shell::guarded([&] {
        // Uses the database the model already has open, and the same field list, so the columns
        // stay in place and only the rows move.
        articles_->setQuery(articles_->database(), articleSelection_ + QStringLiteral(" order by ") + field, {},
                            articleFields());
    });
}

void XA_outils::cmdval13_ok_Click() {
    // Without a model the count is 0, which skips the question below.
    const int count = articles_ ? articles_->queryRowCount() : 0;
    // The question is asked only when there is something to delete; with an empty list the job
    // runs straight away and closes the screen.
    if (count > 0 && !confirmCount(count, QStringLiteral("fiche(s) article vont être supprimées.")))
        return;
    // The deletion receives just the folder, not the rows of the grid, so the sorting chosen by
    // the user has no effect on it.
    runAndClose(deleteCleanupArticles, "Traitement terminée");
}

// Unlike the deletion of job 13, this update starts without a further question; the list on screen
// is all the user gets to check beforehand.
void XA_outils::cmdval14_ok_Click() { runAndClose(flagLevyArticles, "Traitement terminée"); }

// ---------------------------------------------------------------- job 15

void XA_outils::cmdvalsabet_Click() { ui::MsgBox(QStringLiteral("choix déjà réalisé par Sabet le 31 décembre 2012")); }
// The run buttons of job 15 only display a message: no price is recalculated from this screen.
void XA_outils::cmdval15_Click() { ui::MsgBox(QStringLiteral("choix déjà réalisé par Sabet le 28 décembre 2012")); }

// ---------------------------------------------------------------- jobs 16 to 20

void XA_outils::Cmdval16_Click() {
    // Beverage editions have the supplier notes treated as well as the names and labels.
    const bool supplierNotes = shell::edition().maintenance.beverageJobs;
    // The lambda is there to carry the extra flag, because runAndClose hands a job only the
    // folder.
    runAndClose([supplierNotes](const QString& folder) { return replaceApostrophes(folder, supplierNotes); },
                "MAJ terminée");
}

// Like the two jobs that follow, it needs no input from the frame, so the function goes to
// runAndClose as it is.
void XA_outils::Cmdval17_Click() { runAndClose(fillSupplierReferenceBlanks, "MAJ terminée"); }

void XA_outils::Cmdval18_Click() { runAndClose(numberSupplierMovements, "MAJ terminée"); }

void XA_outils::Cmdval19_Click() { runAndClose(renumberStandardOrderLines, "MAJ terminée"); }

// Job 20: the prices are written in one transaction, then the report of the
// lines without a price is printed; a report that cannot be printed is asked
// again by running the job again (the prices come out the same).
void XA_outils::Cmdval20_Click() {
    const QString folder = gl_chemin;
    // One text serves the three ways this job can fail: printer dialog cancelled, prices not
    // written, report not printed. The remedy is the same in each case.
    const QString failed = QStringLiteral("Problème d'édition du rapport - relancer le traitement");
    // The printer is chosen before anything is written, so cancelling here leaves the prices as
    // they were.
    if (ShowPrinterDialog(this) == cdlCancel) {
        ui::MsgBox(failed);
        abandon();
        return;
    }
    TransferPriceRun result;
    // Set as the last step of the work. The job returns an empty message, so lastRun_ is empty
    // after success as well as after failure and cannot tell them apart.
    bool written = false;
    runJob(
        [&] {
            result = updateTransferPrices(folder);
            written = true;
            // Empty on purpose: the outcome is announced only after the report has been printed.
            return QString();
        },
        After::Stay);
    // The runner does not say that a job failed, so the flag is checked before printing a report
    // that would have no content.
    if (!written) {
        ui::MsgBox(failed);
        abandon();
        return;
    }
    using namespace settings;
    print::ReportSetup setup;
    setup.title = QStringLiteral("Maj des P.Achat - BT entre dépôts");
    setup.bottom = 1e9;   // the body breaks its pages itself
    // Draws nothing and only returns the height at which the body begins; the title is printed by
    // the body itself.
    setup.header = [](print::PrintSurface&) { return kReportFirstY; };
    print::ReportRunner runner(print::Printer(), setup);
    const print::ReportOutcome outcome = runner.run([&](print::ReportRunner& r) {
        // Printed once, before the loop, so the title stands on the first page and the following
        // pages carry lines only.
        r.surface().printAt(kReportLeft, kReportTitleY, setup.title);
        r.y = kReportFirstY;
        for (const QString& line : result.report) {
            // The height is tested before the step is added, so the last line of a page can stand
            // up to one kReportStep below kReportBottom. Allow for that when changing these
            // settings.
            if (r.y > kReportBottom) {
                r.newPage();
                r.y = kReportFirstY;
            }
            // Moves down before printing, so the first line of each page stands one step below
            // kReportFirstY.
            r.y += kReportStep;
            r.surface().printAt(kReportLeft, r.y, line);
        }
        // The closing sentence is set apart from the list and is printed even when the report has
        // no lines, so an empty report still shows that the check was made.
        r.y += kReportEndGap;
        r.surface().printAt(kReportLeft, r.y, QStringLiteral("Les contrôles de cohérence des contenus sont terminés"));
    });
    // By now the prices are written whatever the outcome, so the failure text here concerns the
    // printing alone.
    ui::MsgBox(outcome == print::ReportOutcome::Printed ? QStringLiteral("MAJ terminée") : failed);
    abandon();
}

#include "moc_XA_outils.cpp"
