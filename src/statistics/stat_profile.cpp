/*
 * Builds the profile of each statistics screen from an edition code, then the wording and menu
 * states that go with it. salesProfile starts from the defaults of StatProfile and switches on
 * what an edition adds; supplierProfile takes that result and overrides it, so a change to the
 * sales rules also reaches the supplier screen unless it is reset there. ordersProfile starts from
 * the bare defaults and takes no edition. The menu rules are worked out separately, from the
 * edition and the user code.
 */
#include "statistics/stat_profile.h"

#include "shell/edition.h"

#include <QRegularExpression>

namespace statistics {

using shell::among;

// An edition named in none of the tests keeps the defaults: lines from vente.mdb in the statistics
// folder, copied as they are.
StatProfile salesProfile(const QString& edition) {
    StatProfile p;
    p.screen = QStringLiteral("XA_staedt");
    p.caption = QStringLiteral("Edition des Statistiques");
    const bool gv = among(edition, {"GV"});
    if (among(edition, {"YB"})) {
        p.linesFile = QStringLiteral("bons.mdb");
        p.linesInDataFolder = true;
    }
    if (among(edition, {"KS"})) p.copy = CopyKind::Customer;
    if (among(edition, {"IR"})) {
        p.copy = CopyKind::Flagged;
        p.concernedOnly = true;
    }
    if (gv) {
        p.copy = CopyKind::Beverage;
        p.historyFiles = true;
        p.localCopies = true;
        p.localCopyWorkstation = QStringLiteral("GV6");
        // The sales file must stay first: supplierProfile replaces entry 0 with its own lines
        // file.
        p.localCopyFiles = {QStringLiteral("vente.mdb"), QStringLiteral("historic.mdb"), QStringLiteral("histovte.mdb")};
        p.beverageCriteria = true;
        p.marginQuestion = true;
        // Moves the article family criteria from salesLineConditions to workLineConditions, which
        // also handles the sub-sub-family.
        p.familiesOnWorkLines = true;
        p.freeGoodsChoice = true;
        p.statisticName = true;
    }
    p.salespersonCriteria = among(edition, {"QM"});
    p.warningLine = among(edition, {"VK", "GV"});
    p.excludesDateLines = among(edition, {"EH"});
    p.brandWording = among(edition, {"VK"});
    // A reference, so that the settings below land in the profile returned and not in a copy.
    StatProfile::PrintLook& look = p.print;
    look.wideColumns = among(edition, {"GV", "QM"});
    look.deposits = gv;
    look.typedTitles = gv;
    look.customerTown = gv;
    look.customerQuestions = gv;
    look.wholeQuantities = among(edition, {"QM"});
    look.bareArticleCodes = among(edition, {"QM"});
    look.smallArticleKeys = among(edition, {"XK"});
    return p;
}

StatProfile beverageSalesProfile() { return salesProfile(QStringLiteral("GV")); }

StatProfile ordersProfile() {
    StatProfile p;
    p.screen = QStringLiteral("IR_staedt");
    p.caption = QStringLiteral("Edition des Statistiques sur commandes  en cours");
    p.linesFile = QStringLiteral("commande.mdb");
    p.linesInDataFolder = true;
    p.copy = CopyKind::Flagged;
    // Makes workLineConditions keep the lines whose fac_cgra is "O", the flag set by the Flagged
    // copy.
    p.concernedOnly = true;
    p.openOrdersOnly = true;
    p.ordersLayouts = true;
    return p;
}

StatProfile supplierProfile(const QString& edition) {
    StatProfile p = salesProfile(edition);
    p.screen = QStringLiteral("XA_staedtfrs");
    p.linesFile = QStringLiteral("cdefou.mdb");
    // Undoes what salesProfile set for YB before the test below sets it again with the file name,
    // so that both always change together.
    p.linesInDataFolder = false;
    if (among(edition, {"YB"})) {
        p.linesFile = QStringLiteral("bons.mdb");
        p.linesInDataFolder = true;
    }
    // Switches kindTitle and the other captions passed through partyWords to the supplier wording.
    p.suppliers = true;
    // A workstation with local copies copies every file the statistic reads
    // from the statistics folder: the supplier orders and the history files.
    if (p.localCopies) p.localCopyFiles.replace(0, p.linesFile);
    p.partyFrame = QStringLiteral("Fournisseurs");
    p.partyFamilies = false;
    p.trimmedArticles = false;
    // Supplier lines carry no customer flag: the whole work table is the statistic.
    p.concernedOnly = false;
    // No margin, no purchase-price refresh.
    p.marginQuestion = false;
    p.marginChoice = false;
    return p;
}

// The empty edition is enough here, since the screen names do not depend on the edition.
QStringList statisticsScreens() {
    return {salesProfile(QString()).screen, ordersProfile().screen, supplierProfile(QString()).screen};
}

QString partyWords(const QString& caption, bool suppliers) {
    if (!suppliers) return caption;
    // Whole words only: "QUANTITE TOTALE/CLIENT" becomes "QUANTITE TOTALE/Fournisseur", because
    // the slash ends a word, while "Clients" is left as it is.
    static const QRegularExpression word(QStringLiteral("\\b(Client|client|CLIENT)\\b"));
    QString out = caption;
    return out.replace(word, QStringLiteral("Fournisseur"));
}

std::vector<MenuItemState> salesMenuStates(const QString& edition, const QString& user) {
    std::vector<MenuItemState> out;
    // Gives one state to several entries. In the calls below "?:" binds looser than "||", so the
    // whole test before it picks the state.
    auto set = [&](std::initializer_list<const char*> items, char state) {
        for (const char* i : items) out.push_back({QString::fromLatin1(i), state});
    };
    const bool standard = among(edition, {"XA"});
    // User 49 of edition XA loses the entries of rules 3 and 5, which the other users of XA can
    // select.
    const bool user49 = user == QLatin1String("49");
    // 1. The headings of the statistics.
    set({"mnu3_sta_int"}, among(edition, {"GV", "XA"}) ? 'E' : 'D');
    // 2. Free goods and rebates of the beverage edition.
    set({"mnu3_gra", "mnu3_d4"}, among(edition, {"GV"}) ? 'E' : 'H');
    // 3. Salespersons.
    set({"mnu3_sta_comm"}, among(edition, {"QM"}) || (standard && !user49) ? 'E' : 'D');
    // 4. Départements.
    set({"mnu3_sta_dep"}, among(edition, {"VK", "XA", "UV"}) ? 'E' : 'D');
    // 5. Sub-sub-families and the quantity recap.
    set({"mnu3_sta_ssfa", "mnu3_sta_ssfa1", "mnu3_sta_clt17"},
        among(edition, {"GV"}) || (standard && !user49) ? 'E' : 'D');
    // 6. Sub-families, or brands and sectors.
    const bool vk = among(edition, {"VK"});
    set({"mnu3_sta_sfc", "mnu3_sta_sfa", "mnu3_sta_clt3", "mnu3_sta_fcl3", "mnu3_sta_rep6", "mnu3_sta_comm6"},
        vk ? 'D' : 'E');
    set({"mnu3_sta_sfc_vk", "mnu3_sta_sfa_vk", "mnu3_sta_clt3_vk", "mnu3_sta_fcl3_vk", "mnu3_sta_rep6_vk",
         "mnu3_sta_comm6_vk"},
        vk ? 'E' : 'D');
    // 7. Families, sub-families, sub-sub-families and articles.
    set({"mnu3_sta_far5ss"}, among(edition, {"GV"}) ? 'E' : 'D');
    return out;
}

bool ordersStatisticsOffered(const QString& edition) { return among(edition, {"IR"}); }


} // namespace statistics
