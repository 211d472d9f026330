/*
 * Describes the printed page of each statistic kind as data: title, column head, columns and a
 * list of levels from the outermost group down to the printed line. The level helpers take a level
 * by value, set a few fields and return it, so they nest, and a field set after a helper call
 * overrides the helper's choice. makeLayouts assembles the table by kind number; salesLayout and
 * ordersLayout each keep their own table made by it, the second with small changes. layoutTitle
 * and layoutHead choose between the usual and the brand wording.
 */
#include "statistics/print_layout.h"

#include <map>

namespace statistics {

namespace {

const char* const kCustomerHead = heads::kCustomer;
const char* const kArticleHead = heads::kArticle;
const char* const kFamilyHead = heads::kFamily;
const char* const kSubFamilyHead = heads::kSubFamily;
// Printed with its own blanks: the head is not padded to 39 characters.
const char* const kBrandHead = "Code et Libellé Marque   ";
const char* const kCustomerFamilyHead = heads::kCustomerFamily;
const char* const kSectorHead = heads::kSector;
const char* const kPersonHead = heads::kPerson;

// ------------------------------------------------------------ levels

// A level per group of one field (or of a derived key).
PrintLevel keyed(KeyOf key, const char* field = "") {
    PrintLevel l;
    l.key = key;
    l.field = field;
    return l;
}
PrintLevel byField(const char* field, NameOf lookup) {
    PrintLevel l = keyed(KeyOf::Field, field);
    l.name = NameFrom::Lookup;
    l.lookup = lookup;
    return l;
}
PrintLevel byCustomer() { return byField("fac_cde", NameOf::Customer); }
PrintLevel byArticle(NameFrom label = NameFrom::FirstLabel45) {
    // Article names are not looked up: they come from the fac_lib of the group's first line, cut
    // to 45 characters unless the caller asks for FirstLabel.
    PrintLevel l = keyed(KeyOf::Article);
    l.name = label;
    return l;
}

// One printed line per group, 300 apart, with the page-break rule after it.
PrintLevel line300(PrintLevel l, LineText text = LineText::Joined, const char* sep = "    ") {
    l.text = text;
    l.sep = sep;
    l.step = 300;
    l.breakAfter = true;
    return l;
}
// A line inside a group, 200 apart.
PrintLevel line200(PrintLevel l, LineText text, const char* sep = "   ", int nameX = 1000) {
    l.text = text;
    l.sep = sep;
    l.nameX = nameX;
    l.step = 200;
    l.breakAfter = true;
    return l;
}
// A group on pages of its own: heading in the header's band, total line.
PrintLevel groupPages(PrintLevel l, const char* word, const char* total) {
    l.heading = PrintLevel::Band;
    l.word = word;
    l.total = total;
    l.newPageAfter = true;
    return l;
}

// A bold total line "TOTAUX -- " followed by the level's heading.
PrintLevel headedTotal(PrintLevel l, int step, int x) {
    l.total = "TOTAUX -- ";
    // The word a caller gives the level therefore shows in its total too: the family total of kind
    // 11 starts "TOTAUX -- Famille ".
    l.totalWithHeading = true;
    l.totalStep = step;
    l.totalX = x;
    l.totalBold = true;
    return l;
}

// ------------------------------------------------------------ quantity recap

const std::vector<Caption> kRecapCategories = {
    {"1", "TOTAL ANISES/WHISKY/SUZE : ", "( 8+1 )"},
    {"2", "TOTAL CREMES/PORTO : ", "( 6+1 )"},
    {"3", "TOTAL MARTINI/GET/MENTHE P. : ", "( 7+1 )"},
    {"4", "TOTAL SIROPS : ", "( 6+1 )"},
    {"5", "TOTAL AUTRES : ", "( 12+1 )"},
    {"6", "TOTAL BOOMERANG : ", ""},
    {"7", "TOTAL SMIRNOFF ICE : ", ""},
};
// These captions go with the fac_s2 values from 1 up; '0' needs none, because the filter of kind
// 17 in the kinds table leaves such lines out.
const std::vector<Caption> kRecapContainers = {
    {"1", "NBRE DE BOUTEILLES : ", ""},
    {"2", "NBRE DE MAGNUMS : ", ""},
    {"3", "NBRE DE GALLONS : ", ""},
};

// ------------------------------------------------------------ the rows

PrintLayout oneLine(const char* title, const char* head, PrintLevel level, bool atLabel) {
    PrintLayout l;
    l.title = title;
    l.head = head;
    l.levels = {level};
    l.totalAtLabel = atLabel;
    return l;
}

PrintLayout twoLevels(const char* title, const char* head, PrintLevel group, PrintLevel line) {
    PrintLayout l;
    l.title = title;
    l.head = head;
    // Outermost first, in step with the kind's sort order; the second level is the printed line.
    l.levels = {group, line};
    return l;
}

// The salesperson (20-26) and representative (30-36) kinds.
PrintLayout person(int kind) {
    // Only 20 to 26 and 30 to 36 are passed in, so one comparison tells the two series apart.
    const bool salesperson = kind < 30;
    const PrintLevel group = byField(salesperson ? "fac_comm" : "fac_rep",
                                     salesperson ? NameOf::Salesperson : NameOf::Representative);
    const char* word = salesperson ? "Commercial " : "Représentant ";
    const char* total = salesperson ? "CA TOTAL DE CE COMMERCIAL" : "CA TOTAL DE CE REPRESENTANT";
    struct Sub {
        const char* title;      // after "Statistiques par Commercial / "
        const char* brandTitle;
        const char* head;
        const char* brandHead;
    };
    static const Sub subs[] = {
        {"", nullptr, kPersonHead, nullptr},
        {"Client", nullptr, kCustomerHead, nullptr},
        {"Fam.client", nullptr, kCustomerFamilyHead, nullptr},
        {"S.fam. client", nullptr, "Code et Libellé Sous-Famille Client", kSectorHead},
        {"Article", nullptr, kArticleHead, nullptr},
        {"Fam.article", nullptr, kFamilyHead, nullptr},
        {"S.fam. article", "Marque", kSubFamilyHead, kBrandHead},
    };
    // 23 and 33 both give row 3. There are seven rows, so a last digit above 6 has no place here;
    // 27 and 28 are built by subSubFamily.
    const int sub = kind % 10;
    static std::map<int, QByteArray> titles;   // the row keeps pointers to them
    auto titleOf = [&](const char* what, int key) -> const char* {
        // The entry does not move while later kinds add theirs, so the pointer returned stays good
        // as long as the text is not assigned again. Brand titles have keys of their own, 1026
        // beside 26.
        QByteArray& t = titles[key];
        if (t.isEmpty()) {   // made once: the rows of every table point at it
            t = QByteArray(salesperson ? "Statistiques par Commercial" : "Statistiques par Représentant");
            // Kind 20 passes an empty tail and keeps the bare title; kind 21 becomes "Statistiques
            // par Commercial / Client".
            if (*what) t += QByteArray(" / ") + what;
        }
        return t.constData();
    };
    PrintLayout l;
    l.title = titleOf(subs[sub].title, kind);
    if (subs[sub].brandTitle) l.brandTitle = titleOf(subs[sub].brandTitle, kind + 1000);
    l.head = subs[sub].head;
    l.brandHead = subs[sub].brandHead;
    // Here the person is the printed line itself, so there is no group with pages of its own.
    if (sub == 0) {
        l.levels = {line300(group)};
        return l;
    }
    PrintLevel g = groupPages(group, word, total);
    g.totalBold = true;
    g.boldStays = true;
    PrintLevel d;
    switch (sub) {
    case 1: d = line200(byCustomer(), LineText::Joined); break;
    case 2: d = line200(byField("fac_cfm", NameOf::CustomerFamily), LineText::Joined); break;
    case 3: d = line200(byField("fac_csf", NameOf::CustomerSubFamily), LineText::Joined); break;
    case 4:
        // The two series print their articles differently: 24 cuts the label to 45 characters and
        // sets it apart from the code, 34 joins the whole label to it.
        d = salesperson ? line200(byArticle(), LineText::Apart) : line200(byArticle(NameFrom::FirstLabel), LineText::Joined);
        break;
    case 5: d = line200(byField("fac_fam", NameOf::Family), LineText::Joined); break;
    // Only 6 arrives here, since 0 has returned above.
    default: d = line200(byField("fac_sfam", NameOf::SubFamily), LineText::Joined); break;
    }
    l.levels = {g, d};
    return l;
}

PrintLayout comparison(int kind) {
    // The trimmed key leaves fac_cok out, so all lines of an article are compared together,
    // whereas kind 2 gives each fac_cok a line.
    PrintLevel level = kind == 98 ? byCustomer() : keyed(KeyOf::TrimmedArticle);
    if (kind != 98) {
        // Unlike byCustomer(), keyed() sets no name source, so the label has to be asked for here.
        level.name = NameFrom::FirstLabel;
        level.textSize = 7;
    }
    PrintLayout l = oneLine("Statistique comparative", "", line300(level), true);
    l.columns = Columns::Compare;
    l.grandTotal = false;
    l.comparison = true;
    // The result is dereferenced at once, so a kind handed to this function must exist in the
    // kinds table. Of the three passed in, only 96 has the flag: it closes on the quantity text,
    // 97 and 98 on the amount text.
    const bool quantities = statisticKind(kind)->quantities;
    l.comparesQuantity = quantities;
    l.closing = quantities ? "Quantité Totale Vendue " : "CA TOTAL REALISE ";
    l.closingOnNewPage = quantities;
    return l;
}

// Family, sub-family, sub-sub-family and article.
PrintLayout fourLevels() {
    // The three groups differ in field, word and style of heading; the total line, 200 high at X
    // 1000, is common to them.
    auto level = [](const char* field, NameOf lookup, const char* word, PrintLevel::Heading heading) {
        PrintLevel l = headedTotal(byField(field, lookup), 200, 1000);
        l.heading = heading;
        l.word = word;
        return l;
    };
    PrintLevel family = level("fac_fam", NameOf::Family, "Famille ", PrintLevel::Band);
    family.keepWithTitles = true;
    // Only the family ends its page; the two levels inside it print their headings as lines
    // further down the same page.
    family.newPageAfter = true;
    PrintLevel sub = level("fac_sfam", NameOf::SubFamily, "Sous-Famille ", PrintLevel::Line);
    sub.headStep = 500;
    PrintLevel subSub = level("fac_ssfam", NameOf::SubSubFamily, "Sous-Sous-Famille ", PrintLevel::Line);
    PrintLayout l;
    // Four levels serve the five order fields of kind 11, because the article level keys on
    // fac_art and fac_cok together. The sequence must follow that order, or the groups would not
    // be runs of consecutive rows.
    l.levels = {family, sub, subSub, line200(byArticle(), LineText::Apart)};
    l.decimals = true;
    return l;
}

// Customer, sub-sub-family, article.
PrintLayout customerSubSubFamily() {
    PrintLevel customer = headedTotal(byCustomer(), 500, 1500);
    customer.heading = PrintLevel::Band;
    customer.word = "Client ";
    customer.headX = 4000;
    customer.headY = 700;
    customer.repeatHeading = true;
    customer.keepWithTitles = true;
    customer.newPageAfter = true;
    PrintLevel subSub = headedTotal(byField("fac_ssfam", NameOf::SubSubFamily), 500, 1500);
    subSub.heading = PrintLevel::Text;
    subSub.word = "S/sous Famille : ";
    subSub.ruleAfterTotal = true;
    PrintLevel article = line200(byArticle(NameFrom::FirstLabel), LineText::Apart, "", 1500);
    // line200 has just set the step to 200, so this override has to stay after the call.
    article.step = 250;
    article.bareCode = false;
    PrintLayout l;
    l.head = kArticleHead;
    l.columns = Columns::Narrow;
    l.levels = {customer, subSub, article};
    l.grandTotal = false;
    return l;
}

// Sub-sub-family, then article (27) or customer (28).
PrintLayout subSubFamily(bool articles) {
    // Kinds 27 and 28 share this group and its positions; they differ in the inner level, which is
    // article or customer, and in the column head that goes with it.
    PrintLevel group = groupPages(byField("fac_ssfam", NameOf::SubSubFamily), "S/sous Famille : ",
                                  "CA TOTAL DE CETTE S/Sous-FAMILLE ");
    group.headX = 4000;
    group.headY = 700;
    group.repeatHeading = true;
    group.totalBold = true;
    PrintLevel line = articles ? line200(byArticle(NameFrom::FirstLabel), LineText::Apart, "", 1500)
                               : line200(byCustomer(), LineText::Apart, "", 1500);
    line.bareCode = false;
    PrintLayout l = twoLevels("", articles ? kArticleHead : kCustomerHead, group, line);
    l.columns = Columns::Narrow;
    l.grandTotal = false;
    return l;
}

// Quantity recap by customer, category, container and article.
PrintLayout quantityRecap() {
    PrintLevel customer = groupPages(byCustomer(), "CLIENT ", "QUANTITE TOTALE/CLIENT  ");
    customer.headY = 700;
    // The edges move left with depth: 8000 for customer and category, 7000 for the container, 6000
    // for the article. Changing one means checking it against its neighbours.
    customer.edge = 8000;
    PrintLevel category = keyed(KeyOf::Field, "fac_s1");
    // The level holds the address of the captions, not a copy, and copied layouts share it; the
    // table must therefore live as long as the layouts, which a namespace constant does.
    category.captions = &kRecapCategories;
    category.totalStep = 300;
    category.totalX = 4000;
    category.ratioX = 9000;
    category.edge = 8000;
    category.afterTotal = 200;
    category.breakAfter = true;
    PrintLevel container = keyed(KeyOf::Field, "fac_s2");
    container.captions = &kRecapContainers;
    container.totalStep = 300;
    container.totalX = 4000;
    container.edge = 7000;
    container.breakAfter = true;
    PrintLevel article = line200(byArticle(), LineText::Joined);
    article.edge = 6000;
    PrintLayout l;
    l.columns = Columns::Quantity;
    l.levels = {customer, category, container, article};
    l.grandTotal = false;
    return l;
}

// Every call returns a fresh table, and both public functions make one. Assigning m[n] replaces
// the whole entry, so brand texts and flags set through m[n] have to follow the assignment.
std::map<int, PrintLayout> makeLayouts() {
    std::map<int, PrintLayout> m;
    // One line per group, printed by the run itself: the grand total's label at X 100.
    PrintLevel month = line300(keyed(KeyOf::Month));
    month.name = NameFrom::Month;
    m[99] = oneLine("", "", month, true);
    PrintLevel customer = line300(byCustomer());
    // The level is copied into m[1] on the next line, so a change made to this variable afterwards
    // would not reach the layout.
    customer.withTown = true;
    m[1] = oneLine("Statistiques par Client", kCustomerHead, customer, true);
    PrintLevel article = line300(byArticle(), LineText::Apart);
    article.smallKey = true;
    m[2] = oneLine("Statistiques par Article", kArticleHead, article, true);
    m[12] = oneLine("Statistiques par Facture", "N° Facture", line300(keyed(KeyOf::Field, "fac_no"), LineText::CodeAlone), true);
    m[3] = oneLine("Statistiques par Famille Article", kFamilyHead, line300(byField("fac_fam", NameOf::Family)), true);
    m[4] = oneLine("Statistiques par Sous Famille Article", kSubFamilyHead, line300(byField("fac_sfam", NameOf::SubFamily)), true);
    m[4].brandTitle = "Statistiques par Marque";
    m[4].brandHead = kBrandHead;
    m[9] = oneLine("Statistiques par Famille Client", kCustomerFamilyHead, line300(byField("fac_cfm", NameOf::CustomerFamily)), true);
    m[10] = oneLine("Statistiques par Sous Famille Client", "Code et Libellé Sous Famille Client",
                    line300(byField("fac_csf", NameOf::CustomerSubFamily)), true);
    m[10].brandTitle = "Statistiques par Secteur Client";
    m[10].brandHead = kSectorHead;
    // Départements: a procedure of its own, the grand total's label at X 0.
    m[13] = oneLine("Statistiques par Département", "N° Département", line300(keyed(KeyOf::Department), LineText::CodeAlone),
                    false);

    // A group per page, a line per customer or article, the group's total.
    PrintLevel client = groupPages(byCustomer(), "Client ", "CA TOTAL DE CE CLIENT ");
    client.headSep = "  ";
    client.headY = 300;
    m[5] = twoLevels("Statistiques par Client/Article", kArticleHead, client, line200(byArticle(), LineText::Apart));
    m[5].customerPages = true;
    // Kind 6 is kind 5 with its levels exchanged: the article now heads the page with its whole
    // first label, and the customers are the lines.
    m[6] = twoLevels("Statistiques par Article/Client", kCustomerHead,
                     groupPages(byArticle(NameFrom::FirstLabel), "", "CA TOTAL DE CET ARTICLE"),
                     line200(byCustomer(), LineText::Joined));
    m[7] = twoLevels("Statistiques par Famille Article/Article", kArticleHead,
                     groupPages(byField("fac_fam", NameOf::Family), "Famille ", "CA TOTAL DE CETTE FAMILLE "),
                     line200(byArticle(), LineText::Apart));
    // The print has its own wording, separate from the screen view's: this group is headed "Type
    // ", where the view of kind 8 says "S/Famille ".
    m[8] = twoLevels("Statistiques par Sous Famille/Article", kArticleHead,
                     groupPages(byField("fac_sfam", NameOf::SubFamily), "Type ", "CA TOTAL DE CE TYPE ARTICLE "),
                     line200(byArticle(), LineText::Apart));
    m[8].brandTitle = "Statistiques par marque/Article";
    m[14] = twoLevels("", "", groupPages(byField("fac_sfam", NameOf::SubFamily), "S/famille ", "CA TOTAL DE CETTE S/FAMILLE ARTICLE "),
                      line200(byCustomer(), LineText::Joined, " "));
    m[15] = twoLevels("", "", groupPages(keyed(KeyOf::Department), "Département ", "CA TOTAL DE CE DEPARTEMENT "),
                      line200(byCustomer(), LineText::Joined, " "));
    m[16] = twoLevels("", "",
                      groupPages(byField("fac_csf", NameOf::CustomerSubFamily), "S/famille ", "CA TOTAL S/FAMILLE CLIENT "),
                      line200(byArticle(), LineText::Apart));
    m[18] = twoLevels("", "",
                      groupPages(byField("fac_cfm", NameOf::CustomerFamily), "Famille Client ", "CA TOTAL DE CETTE FAMILLE CLIENT"),
                      line200(byCustomer(), LineText::Joined, "   "));
    m[11] = fourLevels();
    m[17] = quantityRecap();
    m[19] = customerSubSubFamily();
    m[27] = subSubFamily(true);
    m[28] = subSubFamily(false);
    // The series stops at 26 because 27 and 28 are filled above with another structure and 29 is
    // no kind.
    for (int kind = 20; kind <= 26; ++kind) m[kind] = person(kind);
    for (int kind = 30; kind <= 36; ++kind) m[kind] = person(kind);
    for (int kind : {96, 97, 98}) m[kind] = comparison(kind);
    return m;
}

} // namespace

const PrintLayout* salesLayout(int kind) {
    // A number unknown to the kinds table gives nullptr, and so does a known kind without a
    // layout, so callers need a single test.
    if (!statisticKind(kind)) return nullptr;
    static const std::map<int, PrintLayout> layouts = makeLayouts();
    auto it = layouts.find(kind);
    // The table is not changed once built, so the address of an entry stays good for later calls.
    return it == layouts.end() ? nullptr : &it->second;
}

const PrintLayout* ordersLayout(int kind) {
    // Built once, apart from the sales table, so that the changes made here do not reach
    // salesLayout. In m[6], back() is the customer line, the inner of two levels; the article
    // group keeps its text. 97 and 98 need no change, as their closingOnNewPage is already off.
    static const std::map<int, PrintLayout> layouts = [] {
        std::map<int, PrintLayout> m = makeLayouts();
        // The name of a customer under an article stands at the next print zone.
        m[6].levels.back().text = LineText::Zoned;
        // The quantity comparison closes on a new page only when asked.
        m[96].closingOnNewPage = false;
        return m;
    }();
    if (!statisticKind(kind)) return nullptr;
    auto it = layouts.find(kind);
    return it == layouts.end() ? nullptr : &it->second;
}

QString layoutTitle(const PrintLayout& l, bool brand) {
    // A layout without a brand title falls back to its usual one, so brand may be passed for any
    // kind. The literals hold accents, hence the conversion from UTF-8.
    return QString::fromUtf8(brand && l.brandTitle ? l.brandTitle : l.title);
}

QString layoutHead(const PrintLayout& l, bool brand) {
    const QString head = QString::fromUtf8(brand && l.brandHead ? l.brandHead : l.head);
    // A trailing blank marks a head that brings its own spacing, as kBrandHead does; a blank added
    // to the end of another head would switch its padding off.
    if (head.isEmpty() || head.endsWith(QLatin1Char(' '))) return head;
    // The width counts characters, not UTF-8 bytes, since the text is already converted: "N°
    // Facture" has 10 and receives 29 blanks. A head longer than 39 is not cut.
    return head.leftJustified(39, QLatin1Char(' '));
}

} // namespace statistics
