/*
 * Turns static tables of rows into menu-only windows, and a chosen row into a request to a
 * statistics screen. build() makes the bar from a table and connects the rows that name a screen;
 * a trigger then reaches the virtual choose(), which records the kind in gl_mode, passes it to the
 * statistics screens already open and opens the target. The sales menu adds entry states that
 * depend on the edition and the user, and a check before the orders statistics. The supplier menu
 * uses the shared behaviour as it is. The tables must outlive the windows, because the handlers
 * keep pointers to their rows.
 */
#include "statistics/XA_menustat.h"

#include "platform/ui/msgbox.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"
#include "shell/requests.h"
#include "statistics/kinds.h"
#include "statistics/stat_profile.h"

#include <QMenu>
#include <QSet>
#include <QVBoxLayout>

namespace statistics {

// Meant to run once per window, from the constructor of the derived class: it creates the layout
// and fills the three lookups that click(), item() and Form_Load() rely on. The caller's table
// must have static lifetime, as both tables here do.
void StatisticsMenu::build(std::span<const Entry> entries) {
    setCaption(QStringLiteral("ZENDARO"));
    std::vector<shell::MenuEntry> bar;
    // The shared menu builder gets the parent, name and caption alone; kind and screen stay in the
    // table and are read again when the entry is chosen.
    for (const Entry& e : entries) bar.push_back({e.parent, e.name, e.caption});
    shell::MenuBarEntries built;
    menuBar = shell::buildMenuBar(this, bar, built);
    items_ = built.items;
    menus_ = built.menus;
    order_ = built.order;
    for (const Entry& e : entries) {
        // Rows that became submenus, and rows without a screen, get no handler. "mnu3_sta_clt2",
        // for example, appears in the menu but choosing it does nothing. This test is also why
        // choose() may use e.screen without checking it for null.
        if (!e.screen || menus_.contains(QString::fromUtf8(e.name))) continue;
        // The address is that of the table's own row, not of a loop copy, so it stays valid after
        // build() returns. The span itself is gone by then, hence the capture of the pointer by
        // value.
        const Entry* entry = &e;
        // choose() is virtual and is resolved when the entry is triggered, long after
        // construction, so the override of XA_menustat is reached although the connection is made
        // in the base class.
        connect(items_.value(QString::fromUtf8(e.name)), &QAction::triggered, this, [this, entry] { choose(*entry); });
    }
    // The menu bar across the whole window.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addStretch();
    // Wide enough for every entry of the bar and the window's caption, high
    // enough to be found and moved, whatever the entries an edition shows.
    const QSize hint = menuBar->sizeHint();
    // A bar that asks for 250 by 22 pixels gives a window of 360 by 82; one that asks for 900 by
    // 22 gives 900 by 82.
    setMinimumSize(std::max(hint.width(), 360), hint.height() + 60);
    resize(minimumSize());
}

// An unknown name gives a null action from the hash and is ignored, like a disabled entry. The
// walk up the parents follows QObject ownership, so it relies on an action being owned by the menu
// that shows it.
void StatisticsMenu::click(const QString& name) {
    QAction* a = items_.value(name);
    if (!a || !a->isEnabled()) return;
    // A disabled submenu makes its entries unreachable.
    for (QObject* o = a->parent(); o; o = o->parent())
        if (auto* m = qobject_cast<QMenu*>(o); m && !m->menuAction()->isEnabled()) return;
    // Triggering the action sends the call through the same connection as a mouse choice,
    // including the checks made in choose().
    a->trigger();
}

// Reached only for rows that name a screen. The order matters for a row with a kind: gl_mode
// first, then the screens already open, then the opening of the target, so that they agree on one
// kind.
void StatisticsMenu::choose(const Entry& e) {
    const QString screen = QString::fromLatin1(e.screen);
    // Rows such as "mnu3_gra" have a screen but no kind. They open it without a request and leave
    // gl_mode and the open statistics screens as they were.
    if (!e.kind) {
        shell::openScreen(screen);
        return;
    }
    // The kind goes with the request; gl_mode keeps the last kind chosen.
    const StatisticKind* kind = statisticKind(QString::fromLatin1(e.kind));
    // A kind that the lookup does not know stops here, before gl_mode is changed or a screen
    // opened.
    if (!kind) return;
    // The text is rebuilt from the number of the kind found, and the request below copies it from
    // gl_mode, so a screen reads the same value whether it uses its request or the global.
    gl_mode = QString::number(kind->number);
    const shell::StatisticRequest request{gl_mode};
    // The kind last chosen, in either menu, is the one every statistics
    // screen open builds at its next validation, as the one opened now does.
    for (const QString& name : statisticsScreens())
        if (ui::Form* open = ui::forms::find(name)) open->setRequest(request);
    // The request is passed again here because a target that was not open yet was not reached by
    // the loop.
    shell::openScreen(screen, request);
}

namespace {

// Rows share this name, so the sales entries change target together.
const char* const kSales = "XA_staedt";

// Each row names its parent, and a parent stands before its children. The name is the key of
// items_ and must be unique within the table; the kind need not be. "mnu3_sta_sfc0" and
// "mnu3_sta_sfc0_vk" both ask for kind 10, one under the caption for the customer sub-family and
// the other under the one for the sector. A row with neither kind nor screen is a submenu if
// others name it as parent, otherwise an entry without action.
const StatisticsMenu::Entry kSalesEntries[] = {
    {"", "mnu3_gra", "&Calcul/Edition Gratuites", nullptr, "GV_gratuite"},
    {"", "mnu3_d4", "&Calcul/Edition D4", nullptr, "GV_d4"},
    {"", "mnu3_sta", "&Statistiques", nullptr, nullptr},
    {"mnu3_sta", "mnu3_sta_clt", "c.a. par &Client", nullptr, nullptr},
    {"mnu3_sta_clt", "mnu3_sta_clt0", "c.a. par &Client", "1", kSales},
    {"mnu3_sta_clt", "mnu3_sta_clt1", "c.a. par client / &Article", "5", kSales},
    {"mnu3_sta_clt", "mnu3_sta_clt2", "c.a. par client / &Famille article", nullptr, nullptr},
    {"mnu3_sta_clt", "mnu3_sta_clt3", "c.a. par client / &Sous famille article", nullptr, nullptr},
    {"mnu3_sta_clt", "mnu3_sta_clt3_vk", "c.a. par client / &Marque", nullptr, nullptr},
    {"mnu3_sta_clt", "mnu3_sta_clt4", "c.a. par client / &Représentant", nullptr, nullptr},
    {"mnu3_sta_clt", "mnu3_sta_clt17", "c.a. par client / &Récap qte", "17", kSales},
    {"mnu3_sta", "mnu3_sta_fcl", "c.a. par &Famille client", nullptr, nullptr},
    {"mnu3_sta_fcl", "mnu3_sta_fcl0", "c.a. par &Famille client ", "9", kSales},
    {"mnu3_sta_fcl", "mnu3_sta_fcl5", "c.a. par famille client / &Client ", "18", kSales},
    {"mnu3_sta_fcl", "mnu3_sta_fcl1", "c.a. par famille client / &Article", nullptr, nullptr},
    {"mnu3_sta_fcl", "mnu3_sta_fcl2", "c.a. par famille client / &Famille article", nullptr, nullptr},
    {"mnu3_sta_fcl", "mnu3_sta_fcl3", "c.a. par famille client / &Sous famille article", nullptr, nullptr},
    {"mnu3_sta_fcl", "mnu3_sta_fcl3_vk", "c.a. par famille client / &Marque", nullptr, nullptr},
    {"mnu3_sta_fcl", "mnu3_sta_fcl4", "c.a. par famille client / &Représentant", nullptr, nullptr},
    {"mnu3_sta", "mnu3_sta_sfc", "c.a. par &Sous famille client", nullptr, nullptr},
    {"mnu3_sta_sfc", "mnu3_sta_sfc0", "c.a. par &Sous famille client", "10", kSales},
    {"mnu3_sta_sfc", "mnu3_sta_sfc1", "c.a. par sous famille / &Article", "16", kSales},
    {"mnu3_sta_sfc", "mnu3_sta_sfc2", "c.a. par sous famille / &Famille article", nullptr, nullptr},
    {"mnu3_sta_sfc", "mnu3_sta_sfc3", "c.a. par sous famille / &Sous famille article", nullptr, nullptr},
    {"mnu3_sta_sfc", "mnu3_sta_sfc4", "c.a. par sous famille / &Représentant", nullptr, nullptr},
    {"mnu3_sta", "mnu3_sta_sfc_vk", "c.a. par &Secteur", nullptr, nullptr},
    {"mnu3_sta_sfc_vk", "mnu3_sta_sfc0_vk", "c.a. par &Secteur", "10", kSales},
    {"mnu3_sta_sfc_vk", "mnu3_sta_sfc1_vk", "c.a. par secteur / &Article", "16", kSales},
    {"mnu3_sta_sfc_vk", "mnu3_sta_sfc2_vk", "c.a. par secteur / &Famille article", nullptr, nullptr},
    {"mnu3_sta_sfc_vk", "mnu3_sta_sfc3_vk", "c.a. par secteur / &Marque", nullptr, nullptr},
    {"mnu3_sta_sfc_vk", "mnu3_sta_sfc4_vk", "c.a. par secteur / &Représentant", nullptr, nullptr},
    {"mnu3_sta", "mnu3_sta_art", "c.a. par &Article", nullptr, nullptr},
    {"mnu3_sta_art", "mnu3_sta_art0", "c.a. par &Article", "2", kSales},
    {"mnu3_sta_art", "mnu3_sta_art1", "c.a. par article / &Client", "6", kSales},
    {"mnu3_sta_art", "mnu3_sta_art2", "c.a. par article / &Famille client", nullptr, nullptr},
    {"mnu3_sta_art", "mnu3_sta_art3", "c.a. par article / &Sous famille client", nullptr, nullptr},
    {"mnu3_sta_art", "mnu3_sta_art4", "c.a. par article / &Représentant", nullptr, nullptr},
    {"mnu3_sta", "mnu3_sta_far", "c.a. par &Famille article", nullptr, nullptr},
    {"mnu3_sta_far", "mnu3_sta_far0", "c.a. par &Famille article", "3", kSales},
    {"mnu3_sta_far", "mnu3_sta_far5ss", "c.a. par famille article / &S-sous Famille / article", "11", kSales},
    {"mnu3_sta_far", "mnu3_sta_far5", "c.a. par famille article / &Article", "7", kSales},
    {"mnu3_sta_far", "mnu3_sta_far1", "c.a. par famille article / &Client", nullptr, nullptr},
    {"mnu3_sta_far", "mnu3_sta_far2", "c.a. par famille article / &Famille client", nullptr, nullptr},
    {"mnu3_sta_far", "mnu3_sta_far3", "c.a. par famille article / &Sous famille client", nullptr, nullptr},
    {"mnu3_sta_far", "mnu3_sta_far4", "c.a. par famille article / &Représentant", nullptr, nullptr},
    {"mnu3_sta", "mnu3_sta_sfa", "c.a. par &Sous famille article", nullptr, nullptr},
    {"mnu3_sta_sfa", "mnu3_sta_sfa0", "c.a. par &Sous famille article", "4", kSales},
    {"mnu3_sta_sfa", "mnu3_sta_sfa5", "c.a. par sous famille / &Article", "8", kSales},
    {"mnu3_sta_sfa", "mnu3_sta_sfa1", "c.a. par sous famille / &Client", "14", kSales},
    {"mnu3_sta_sfa", "mnu3_sta_sfa2", "c.a. par sous famille / &Famille client", nullptr, nullptr},
    {"mnu3_sta_sfa", "mnu3_sta_sfa3", "c.a. par sous famille / &Sous famille client", nullptr, nullptr},
    {"mnu3_sta_sfa", "mnu3_sta_sfa4", "c.a. par sous famille / &Représentant", nullptr, nullptr},
    {"mnu3_sta", "mnu3_sta_ssfa", "c.a. par &Sous/Sous famille article", nullptr, nullptr},
    {"mnu3_sta_ssfa", "mnu3_sta_ssfa1", "c.a. par client/sous-sous famille art/article", "19", kSales},
    {"mnu3_sta_ssfa", "mnu3_sta_ssfa2", "c.a. par sous-sous famille art/client", "28", kSales},
    {"mnu3_sta_ssfa", "mnu3_sta_ssfa3", "c.a. par sous-sous famille art/article", "27", kSales},
    {"mnu3_sta", "mnu3_sta_sfa_vk", "c.a. par &Marque", nullptr, nullptr},
    {"mnu3_sta_sfa_vk", "mnu3_sta_sfa0_vk", "c.a. par &Marque", "4", kSales},
    {"mnu3_sta_sfa_vk", "mnu3_sta_sfa5_vk", "c.a. par marque / &Article", "8", kSales},
    {"mnu3_sta_sfa_vk", "mnu3_sta_sfa1_vk", "c.a. par marque / &Client", "14", kSales},
    {"mnu3_sta_sfa_vk", "mnu3_sta_sfa2_vk", "c.a. par marque / &Famille client", nullptr, nullptr},
    {"mnu3_sta_sfa_vk", "mnu3_sta_sfa3_vk", "c.a. par marque / &Secteur", nullptr, nullptr},
    {"mnu3_sta_sfa_vk", "mnu3_sta_sfa4_vk", "c.a. par marque / &Représentant", nullptr, nullptr},
    {"mnu3_sta", "mnu3_sta_rep", "c.a. par &Représentant", nullptr, nullptr},
    {"mnu3_sta_rep", "mnu3_sta_rep0", "c.a. par représentant ", "30", kSales},
    {"mnu3_sta_rep", "mnu3_sta_rep1", "c.a. par représentant / &Client", "31", kSales},
    {"mnu3_sta_rep", "mnu3_sta_rep2", "c.a. par représentant / &Famille client", "32", kSales},
    {"mnu3_sta_rep", "mnu3_sta_rep3", "c.a. par représentant / &Sous famille client", "33", kSales},
    {"mnu3_sta_rep", "mnu3_sta_rep4", "c.a. par représentant / &Article", "34", kSales},
    {"mnu3_sta_rep", "mnu3_sta_rep5", "c.a. par représentant / fa&Mille article", "35", kSales},
    {"mnu3_sta_rep", "mnu3_sta_rep6", "c.a. par représentant / s&Ous famille article", "36", kSales},
    {"mnu3_sta_rep", "mnu3_sta_rep6_vk", "c.a. par représentant / &Marque", "36", kSales},
    {"mnu3_sta", "mnu3_sta_comm", "c.a. par &Commercial", nullptr, nullptr},
    {"mnu3_sta_comm", "mnu3_sta_comm0", "c.a. par &Commercial", "20", kSales},
    {"mnu3_sta_comm", "mnu3_sta_comm1", "c.a. par commercial / &Client", "21", kSales},
    {"mnu3_sta_comm", "mnu3_sta_comm2", "c.a. par commercial / &Famille client", "22", kSales},
    {"mnu3_sta_comm", "mnu3_sta_comm3", "c.a. par commercial / &Sous famille client", "23", kSales},
    {"mnu3_sta_comm", "mnu3_sta_comm4", "c.a. par commercial / &Article", "24", kSales},
    {"mnu3_sta_comm", "mnu3_sta_comm5", "c.a. par commercial / fa&Mille article", "25", kSales},
    {"mnu3_sta_comm", "mnu3_sta_comm6", "c.a. par commercial / s&Ous famille article", "26", kSales},
    {"mnu3_sta_comm", "mnu3_sta_comm6_vk", "c.a. par commercial / &Marque", "26", kSales},
    {"mnu3_sta", "mnu3_sta_fac", "c.a. par &Facture", "12", kSales},
    {"mnu3_sta", "mnu3_sta_dep", "c.a. par &Département", nullptr, nullptr},
    {"mnu3_sta_dep", "mnu3_sta_dep0", "c.a. par &Département", "13", kSales},
    {"mnu3_sta_dep", "mnu3_sta_dep1", "c.a. par département/&Client", "15", kSales},
    {"mnu3_sta", "mnu3_sta_mois", "c.a. cumulé par mois", "99", kSales},
    {"mnu3_sta", "mnu3_sta_2ann", "c.a. cumulé sur 2 ans", nullptr, nullptr},
    {"mnu3_sta_2ann", "mnu3_sta_ann_clt", "comparatif par &Client", "98", kSales},
    {"mnu3_sta_2ann", "mnu3_sta_ann_art", "comparatif par &Article (ca)", "97", kSales},
    {"mnu3_sta_2ann", "mnu3_sta_ann_qte", "comparatif par a&Rticle (qté)", "96", kSales},
    {"mnu3_sta", "mnu3_sta_int", "&Intitulé des stats", nullptr, "XA_staint"},
    {"", "mnu3_sta_cde", "stat en cours &Cde", nullptr, nullptr},
    {"mnu3_sta_cde", "mnu3_sta_cde_clt0", "c.a. par &Client", "1", "IR_staedt"},
    {"mnu3_sta_cde", "mnu3_sta_cde_art0", "c.a. par &Article", "2", "IR_staedt"},
};

// Names such as "mnu3_sta_clt0" are used in the sales table too; they do not clash because each
// window keeps its own items_. The kind numbers are shared as well: 1 is the customer statistic
// there and the supplier statistic here, the difference being made by the screen that receives it.
const StatisticsMenu::Entry kSupplierEntries[] = {
    {"", "mnu3_sta", "&Statistiques", nullptr, nullptr},
    {"mnu3_sta", "mnu3_sta_clt", "c.a. par &Fournisseurs", nullptr, nullptr},
    {"mnu3_sta_clt", "mnu3_sta_clt0", "c.a. par &Fournisseur", "1", "XA_staedtfrs"},
    {"mnu3_sta_clt", "mnu3_sta_clt1", "c.a. par fournisseur / &Article", "5", "XA_staedtfrs"},
    {"mnu3_sta", "mnu3_sta_art", "c.a. par &Article", nullptr, nullptr},
    {"mnu3_sta_art", "mnu3_sta_art0", "c.a. par &Article", "2", "XA_staedtfrs"},
    {"mnu3_sta_art", "mnu3_sta_art1", "c.a. par article / &Fournisseur", "6", "XA_staedtfrs"},
};

} // namespace

} // namespace statistics

using namespace statistics;

// The states that depend on the edition and the user are left to Form_Load(); what is set here
// holds for a window that has not been loaded yet.
XA_menustat::XA_menustat() {
    setObjectName(QStringLiteral("XA_menustat"));
    build(kSalesEntries);
    // Disabled until Form_Load() finds a state 'E' for it. The result of the lookup is used
    // without a null test, so the row must keep this name in kSalesEntries.
    items_.value(QStringLiteral("mnu3_sta_far5ss"))->setEnabled(false);
}

// Needs gl_spe_cod and gl_uti, which the login sets, so the window has to be loaded after it. 'H'
// hides an entry, 'E' enables it and another letter disables it. An entry without a state keeps
// what the constructor gave it.
void XA_menustat::Form_Load() {
    for (const MenuItemState& s : salesMenuStates(gl_spe_cod, gl_uti)) {
        QAction* a = items_.value(s.item);
        // A state may name an entry that is absent from the table; it is skipped.
        if (!a) continue;
        if (s.state == 'H') a->setVisible(false);
        else a->setEnabled(s.state == 'E');
    }
}

// The check comes before the shared handling so that a refused entry leaves gl_mode, and the kind
// of the screens already open, unchanged.
void XA_menustat::choose(const Entry& e) {
    if (QLatin1String(e.screen) == QLatin1String("IR_staedt") && !ordersStatisticsOffered(gl_spe_cod)) {
        ui::MsgBox(QStringLiteral("ce choix n'est pas disponible"));
        return;
    }
    StatisticsMenu::choose(e);
}

// Has no Form_Load() of its own, so the edition and user states of the sales menu are not applied
// to these entries.
XA_menustatfrs::XA_menustatfrs() {
    setObjectName(QStringLiteral("XA_menustatfrs"));
    build(kSupplierEntries);
}

#include "moc_XA_menustat.cpp"
