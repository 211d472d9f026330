#pragma once
// What sets one statistics screen of one edition apart: the files its lines
// come from, the criteria it shows, how its lines are copied into the work
// table, its wording, and the statistics menu's rules. Built once from the
// edition code; screens and rules ask the profile, never the code.
#include <QString>
#include <QStringList>
#include <vector>

namespace statistics {

// Where the work lines of a statistic get the fields the sales lines lack.
enum class CopyKind {
    Plain,      // the sales lines as they are
    Customer,   // KS: fac_nom from the customer ("INCONNU" when none)
    Flagged,    // IR: fac_cgra from the customer ("N" when none); only "O" lines are shown
    Beverage,   // GV: fac_cgra, history files, deposit notes, family criteria on the work lines
};

struct StatProfile {
    QString screen;                 // "XA_staedt"
    QString caption;                // window caption

    // Files of the lines: the sales file in the statistics folder, or the
    // deposit notes of the data folder (YB).
    QString linesFile = QStringLiteral("vente.mdb");
    bool linesInDataFolder = false;
    CopyKind copy = CopyKind::Plain;
    bool historyFiles = false;      // GV: historic.mdb, histovte.mdb (before 2011), bons.mdb on request
    bool localCopies = false;       // GV: one workstation reads local copies of the sales files
    QString localCopyWorkstation;   // the code (CODVQD.MVI) of that workstation
    QStringList localCopyFiles;     // the files that workstation copies from the server
    bool concernedOnly = false;     // IR: the statistic keeps the lines of customers flagged "O"
    bool openOrdersOnly = false;    // orders: only the lines whose order header is still open (fac_cpt "N")

    // The party of a line (fac_cde): the customer, or the supplier of a
    // supplier order.
    bool suppliers = false;
    QString partyFrame = QStringLiteral("Clients");   // caption of the party criteria
    bool partyFamilies = true;      // "Famille Clients", "Sous Famille Clients", "Famille Articles", ... shown
    bool trimmedArticles = true;    // the copy trims fac_art (supplier lines keep it as stored)

    // Criteria shown.
    bool beverageCriteria = false;  // GV: free goods, deposit notes, customer name, sub-sub-family, "concernés"
    bool salespersonCriteria = false;   // QM: "Commercial"
    bool warningLine = false;       // VK, GV: Label4
    bool marginQuestion = false;    // GV: "Voulez-vous recalculer vos prix d'achat ? "
    bool marginChoice = true;       // "Edition de la marge" offered
    bool familiesOnWorkLines = false;   // GV: article family criteria apply to the work lines
    bool excludesDateLines = false; // EH: lines of article "DATE" are left out
    bool freeGoodsChoice = false;   // GV: "Gratuité /Promotion" Non leaves out "GRA" and "PRO"

    // Wording and look-ups.
    bool brandWording = false;      // VK: "Marque" and "Secteur" in titles and heads
    bool statisticName = false;     // GV: customer look-up gives the heading, town and clt_gra
    bool ordersLayouts = false;     // orders: the printed kinds of the order statistics

    // The printed statistic.
    struct PrintLook {
        bool wideColumns = false;       // GV, QM: columns end at 7000, 8000, 9000 (else 6000, 7000, 8500)
        bool deposits = false;          // GV: deposits charged and returned in place of the margin
        bool typedTitles = false;       // GV: "Voulez-vous changer le titre ? " and the four title boxes
        bool wholeQuantities = false;   // QM: quantities "####0"
        bool bareArticleCodes = false;  // QM: the article code without its variant
        bool smallArticleKeys = false;  // XK: the article key of a line per article at 7 pt
        bool customerTown = false;      // GV: a line per customer reads code-name-town at 8 pt
        bool customerQuestions = false; // GV: customer/article asks for the unit price and a page per customer
    } print;
};

// The sales statistics screen XA_staedt of an edition.
StatProfile salesProfile(const QString& edition);
// The sales statistics of the beverage edition (free goods work on them).
StatProfile beverageSalesProfile();
// The statistics of the customer orders in progress, IR_staedt: the same in
// every edition it is offered in.
StatProfile ordersProfile();
// The statistics of the supplier orders, XA_staedtfrs, of an edition: the
// supplier stands where the sales statistics have the customer.
StatProfile supplierProfile(const QString& edition);

// The statistics screens: each builds the kind last chosen in a statistics menu.
QStringList statisticsScreens();

// A fixed caption in a statistic's wording: the supplier statistics say
// "Fournisseur" wherever the sales ones say "Client", "client" or "CLIENT".
QString partyWords(const QString& caption, bool suppliers);

// The statistics menus. An entry's state: 'E' selectable, 'D' disabled, 'H'
// hidden. Every entry not listed is selectable.
struct MenuItemState {
    QString item;
    char state;
};
std::vector<MenuItemState> salesMenuStates(const QString& edition, const QString& user);
// "stat en cours &Cde" hands its kinds to the order statistics.
bool ordersStatisticsOffered(const QString& edition);

} // namespace statistics
