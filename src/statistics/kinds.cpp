/*
 * Builds the table that describes each statistic kind and looks kinds up by number. Small factory
 * functions fill what a page shape has in common, makeKinds pushes the kinds and amends the entry
 * just pushed where it departs from its shape, and people adds two parallel series for
 * salespersons and representatives. The table is made on the first look-up and not changed
 * afterwards, so the pointers handed out stay good. A kind's order, groups and levels describe one
 * nesting and have to be changed together.
 */
#include "statistics/kinds.h"

#include <algorithm>
#include <map>

namespace statistics {

namespace {

ViewLevel looked(const char* field, NameOf lookup) { return {KeyOf::Field, field, NameFrom::Lookup, lookup}; }
const ViewLevel kCustomer = looked("fac_cde", NameOf::Customer);
const ViewLevel kArticle{KeyOf::Article, "", NameFrom::FirstLabel, NameOf::Customer};

StatisticKind kind(int number, QStringList order, ViewShape view, const char* title, const char* head = "") {
    StatisticKind k;
    k.number = number;
    k.order = order;
    // The groups key on the fields of the order (a kind ordered on an
    // expression says its fields itself).
    k.groups = order;
    k.view = view;
    k.title = title;
    k.head = head;
    return k;
}

// The single level goes into detail and outer keeps its defaults, since this shape has no group
// around its lines. Kinds that pass neither line nor edge get Joined and 5000.
StatisticKind oneLine(int number, QStringList order, ViewLevel level, const char* title, const char* head,
                      ViewLine line = ViewLine::Joined, int edge = 5000) {
    StatisticKind k = kind(number, order, ViewShape::OneLine, title, head);
    k.detail = level;
    k.line = line;
    k.edge = edge;
    return k;
}

// The order has to start with the key of outer and go on with that of detail. A group is a run of
// consecutive lines, so kind 5 sorted on fac_art first would scatter one customer over many
// groups.
StatisticKind perPage(int number, QStringList order, ViewLevel outer, const char* word, ViewLevel detail,
                      const char* total, const char* title, const char* head) {
    StatisticKind k = kind(number, order, ViewShape::GroupPerPage, title, head);
    k.outer = outer;
    k.word = word;
    k.detail = detail;
    k.total = total;
    return k;
}

// The salesperson (20 to 26) and representative (30 to 36) kinds.
void people(std::vector<StatisticKind>& out, bool salesperson) {
    const int base = salesperson ? 20 : 30;
    const char* field = salesperson ? "fac_comm" : "fac_rep";
    const ViewLevel person = looked(field, salesperson ? NameOf::Salesperson : NameOf::Representative);
    struct Sub {
        QStringList order;
        ViewLevel detail;
        const char* title;
        const char* brandTitle;
        const char* head;
        const char* brandHead;
    };
    // The index of a row is the last digit of the kind number, so moving a row renumbers its
    // kinds: row 4 is the article, giving 24 and 34.
    const Sub subs[] = {
        {{}, {}, "", nullptr, heads::kPerson, nullptr},
        {{"fac_cde"}, kCustomer, " / Client", nullptr, heads::kCustomer, nullptr},
        {{"fac_cfm"}, looked("fac_cfm", NameOf::CustomerFamily), " / Fam.client", nullptr, heads::kCustomerFamily, nullptr},
        {{"fac_csf"}, looked("fac_csf", NameOf::CustomerSubFamily), " / S.fam. client", nullptr, heads::kCustomerSubFamily,
         heads::kSector},
        {{"fac_art", "fac_cok"}, kArticle, " / Article", nullptr, heads::kArticle, nullptr},
        {{"fac_fam"}, looked("fac_fam", NameOf::Family), " / Fam.article", nullptr, heads::kFamily, nullptr},
        {{"fac_sfam"}, looked("fac_sfam", NameOf::SubFamily), " / S.fam. article", " / Marque", heads::kSubFamily, heads::kBrand},
    };
    // The titles live as long as the table.
    static std::map<int, QByteArray> titles;
    // StatisticKind keeps bare pointers, so the composed texts need an owner. Map entries do not
    // move when others are added, which keeps earlier pointers good. The key must be unique per
    // text: kind 26 files its title under 26 and its brand title under 1026.
    auto titleOf = [&](int key, const char* tail) {
        QByteArray& t = titles[key];
        t = QByteArray(salesperson ? "Statistiques par Commercial" : "Statistiques par Représentant") + tail;
        return t.constData();
    };
    for (int sub = 0; sub <= 6; ++sub) {
        const Sub& s = subs[sub];
        const int number = base + sub;
        // The person comes first, then the fields of the row: kind 24 sorts on fac_comm, fac_art,
        // fac_cok, and kind 20 on fac_comm alone.
        const QStringList order = QStringList{QString::fromLatin1(field)} + s.order;
        StatisticKind k = sub == 0 ? oneLine(number, order, person, "", s.head)
                                   : perPage(number, order, person, salesperson ? "Commercial " : "Représentant ", s.detail,
                                             salesperson ? "CA TOTAL DE CE COMMERCIAL " : "CA TOTAL DE CE REPRESENTANT ", "",
                                             s.head);
        k.title = titleOf(number, s.title);
        if (s.brandTitle) k.brandTitle = titleOf(number + 1000, s.brandTitle);
        k.brandHead = s.brandHead;
        out.push_back(k);
    }
}

std::vector<StatisticKind> makeKinds() {
    std::vector<StatisticKind> k;
    const ViewLevel family = looked("fac_fam", NameOf::Family);
    const ViewLevel subFamily = looked("fac_sfam", NameOf::SubFamily);
    const ViewLevel customerFamily = looked("fac_cfm", NameOf::CustomerFamily);
    const ViewLevel customerSubFamily = looked("fac_csf", NameOf::CustomerSubFamily);
    const ViewLevel department{KeyOf::Department, "fac_cp", NameFrom::None, NameOf::Customer};

    k.push_back(oneLine(1, {"fac_cde"}, kCustomer, "Statistiques par Client", heads::kCustomer));
    k.push_back(oneLine(2, {"fac_art", "fac_cok"}, kArticle, "Statistiques par Article", heads::kArticle, ViewLine::Split, 8000));
    k.push_back(oneLine(3, {"fac_fam"}, family, "Statistiques par Famille Article", heads::kFamily));
    k.push_back(oneLine(4, {"fac_sfam"}, subFamily, "Statistiques par Sous Famille Article", heads::kSubFamily));
    // back() is the kind pushed last, so these amendments must stay directly under their push; a
    // kind inserted between would take the wording instead.
    k.back().brandTitle = "Statistiques par Marque";
    k.back().brandHead = heads::kBrand;
    k.push_back(perPage(5, {"fac_cde", "fac_art", "fac_cok"}, kCustomer, "Client ", kArticle, "CA TOTAL DE CE CLIENT ",
                        "Statistiques par Client/Article", heads::kArticle));
    k.push_back(perPage(6, {"fac_art", "fac_cok", "fac_cde"}, kArticle, "", kCustomer, "CA TOTAL DE CET ARTICLE",
                        "Statistiques par Article/Client", heads::kCustomer));
    k.push_back(perPage(7, {"fac_fam", "fac_art", "fac_cok"}, family, "Famille ", kArticle, "CA TOTAL DE CETTE FAMILLE ",
                        "Statistiques par Famille Article/Article", heads::kArticle));
    k.push_back(perPage(8, {"fac_sfam", "fac_art", "fac_cok"}, subFamily, "S/Famille ", kArticle,
                        "CA TOTAL DE CETTE FAMILLE ARTICLE ", "Statistiques par Sous Famille Article/Article", heads::kArticle));
    k.back().brandTitle = "Statistiques par Marque/Article";
    k.push_back(oneLine(9, {"fac_cfm"}, customerFamily, "Statistiques par Famille Client", heads::kCustomerFamily));
    k.push_back(oneLine(10, {"fac_csf"}, customerSubFamily, "Statistiques par Sous Famille Client", heads::kCustomerSubFamily));
    k.back().brandTitle = "Statistiques par Secteur Client";
    k.back().brandHead = heads::kSector;
    k.push_back(kind(11, {"fac_fam", "fac_sfam", "fac_ssfam", "fac_art", "fac_cok"}, ViewShape::FourLevels,
                     "Statistiques par Famille /S_Famille / SS_Famille /Article", heads::kArticle));
    k.push_back(oneLine(12, {"fac_no"}, {KeyOf::Field, "fac_no"}, "Statistiques par Facture", "N° Facture", ViewLine::KeyAlone));
    // Sorting on the whole fac_cp is enough here: values with the same first two characters are
    // neighbours, so 75001 and 75012 fall in one run, 75.
    k.push_back(oneLine(13, {"fac_cp"}, department, "Statistiques par Département", "N° Département", ViewLine::KeyAlone));
    k.push_back(perPage(14, {"fac_sfam", "fac_cde"}, subFamily, "S/Famille ", kCustomer, "CA TOTAL DE CETTE S/FAMILLE ARTICLE ",
                        "Statistiques par Sous Famille Article/Client", heads::kCustomer));
    k.back().brandTitle = "Statistiques par Marque/Client";
    // Sorted on the two characters, not on the whole fac_cp: otherwise a customer with lines under
    // 75001 and 75012 could come up twice in department 75.
    k.push_back(perPage(15, {"substr(fac_cp, 1, 2)", "fac_cde"}, department, "Département : ", kCustomer,
                        "CA TOTAL DE CE DEPARTEMENT ", "Statistiques par Département/Client", heads::kCustomer));
    // kind() copied the order into the groups, expression included; the groups need the plain
    // field names, so they are set again.
    k.back().groups = {"fac_cp", "fac_cde"};
    k.push_back(perPage(16, {"fac_csf", "fac_art", "fac_cok"}, customerSubFamily, "S/Famille ", kArticle,
                        "CA TOTAL DE CETTE S/FAMILLE ", "Statistiques par Sous Famille client/Article", heads::kArticle));
    k.back().brandTitle = "Statistiques par Secteur client/Article";
    k.push_back(kind(17, {"fac_cde", "fac_s1", "fac_s2", "fac_art", "fac_cok"}, ViewShape::QuantityRecap,
                     "Statistiques par Client/Récap. quantité", heads::kArticle));
    k.back().filter = QStringLiteral("fac_s1 <> '0' and fac_s2 <> '0'");
    k.push_back(perPage(18, {"fac_cfm", "fac_cde"}, customerFamily, "Famille Client ", kCustomer,
                        "CA TOTAL DE CETTE FAMILLE CLIENT ", "Statistiques par Famille Client / Client", heads::kCustomer));
    k.back().lastTotal = "CA TOTAL DE CETTE FAMILLE CLIENT";
    k.push_back(kind(19, {"fac_cde", "fac_ssfam", "fac_art", "fac_cok"}, ViewShape::HeaderOnly, ""));
    people(k, true);
    k.push_back(kind(27, {"fac_ssfam", "fac_art", "fac_cok"}, ViewShape::HeaderOnly, ""));
    k.push_back(kind(28, {"fac_ssfam", "fac_cde"}, ViewShape::HeaderOnly, ""));
    people(k, false);
    // This key leaves fac_cok out, so lines of one article with different fac_cok values are
    // compared as a single article, unlike under kArticle.
    const ViewLevel trimmedArticle{KeyOf::TrimmedArticle, "", NameFrom::FirstLabel, NameOf::Customer};
    // 96 and 97 share their order, title and level; the quantities flag alone tells them apart.
    k.push_back(kind(96, {"fac_art", "fac_dat"}, ViewShape::TwoYears, "C.A. SUR 2 ANS"));
    k.back().detail = trimmedArticle;
    k.back().quantities = true;
    k.push_back(kind(97, {"fac_art", "fac_dat"}, ViewShape::TwoYears, "C.A. SUR 2 ANS"));
    k.back().detail = trimmedArticle;
    k.push_back(kind(98, {"fac_cde", "fac_dat"}, ViewShape::TwoYears, "C.A. SUR 2 ANS"));
    k.back().detail = kCustomer;
    k.push_back(oneLine(99, {"fac_dat"}, {KeyOf::Month, "fac_dat", NameFrom::Month}, "C.A. PAR MOIS", ""));
    // The pushes above already run in number order; sorting keeps that promise wherever a new kind
    // is pushed. It has to come last because back() relies on the push order.
    std::sort(k.begin(), k.end(), [](const StatisticKind& a, const StatisticKind& b) { return a.number < b.number; });
    return k;
}

} // namespace

const std::vector<StatisticKind>& statisticKinds() {
    static const std::vector<StatisticKind> kinds = makeKinds();
    return kinds;
}

const StatisticKind* statisticKind(int number) {
    for (const StatisticKind& k : statisticKinds())
        if (k.number == number) return &k;
    return nullptr;
}

// Text that is not a whole number, an empty one included, gives nullptr just as an unknown number
// does; the 0 of a failed conversion is not searched for.
const StatisticKind* statisticKind(const QString& number) {
    bool ok = false;
    const int n = number.toInt(&ok);
    return ok ? statisticKind(n) : nullptr;
}

} // namespace statistics
