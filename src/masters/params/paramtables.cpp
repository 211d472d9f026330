/*
 * Builds a ParamTable value for each parameter table, with one small builder per table. tablesOf
 * puts together those an edition offers, and tableListRows and findTable read that result, while
 * allGrids gathers the grids regardless of edition. Other functions turn keys, heading clicks and
 * the special price choice into SQL clauses, check payment term entries, and join or split the
 * pick list texts. The print routines draw rows on a surface handed to them and handle page breaks
 * themselves. Tables are built afresh on each call, so a caller may change its copy without
 * affecting others.
 */
#include "masters/params/paramtables.h"

#include "platform/print/surface.h"
#include "platform/vb/vb.h"

#include <cmath>
#include "shell/edition.h"

namespace masters::params {

namespace {

// Asks about the edition named by the argument, which need not be the one that is running.
bool multiDepot(const QString& e) { return shell::editionOf(e).params.multiDepot; }

// The code must come first and the label second, because codeField() and labelField() read columns
// 0 and 1 by position.
std::vector<GridColumn> codeLabel(const QString& code, const QString& label) {
    return {{QStringLiteral("Code "), code}, {QStringLiteral("Libellé "), label}};
}

// Builds the common kind of table: one key field, which is also the sort field, and two columns.
// For table 01 this gives the list row "01 # Famille Client", the key fam_clt and the order "
// order by fam_clt". The flags keep their defaults, so a builder that needs printable sets it
// afterwards.
ParamTable simple(const QString& number, const QString& name, const QString& caption, const QString& table,
                  const QString& grid, const QString& code, const QString& label, int codeLimit, int labelLimit) {
    ParamTable t;
    t.number = number;
    t.listRow = number + " # " + name;
    t.caption = caption;
    t.table = table;
    t.grid = grid;
    t.key = {code};
    t.columns = codeLabel(code, label);
    // The leading space lets the clause be put straight after baseSelect(); without it the table
    // name and the word order would run together.
    t.order = " order by " + code;
    t.codeLimit = codeLimit;
    t.labelLimit = labelLimit;
    return t;
}

ParamTable t01() {
    return simple("01", "Famille Client", "LES FAMILLES CLIENTS", "strparcfm", "DBGrid1", "fam_clt", "fam_lib", 3, 30);
}
// The multi-depot edition keeps sectors and makes in tables 02 and 04.
ParamTable t02(bool sectors) {
    // Both variants use the same table, grid and fields; only the list row and the caption differ.
    if (sectors)
        return simple("02", "Secteur Client", "LES SECTEURS CLIENT", "strparcsf", "DBGrid2", "sfam_clt", "sfam_lib", 3, 30);
    return simple("02", "Sous-Famille Client", "LES SOUS-FAMILLES CLIENTS", "strparcsf", "DBGrid2", "sfam_clt", "sfam_lib",
                  3, 30);
}
ParamTable t03() {
    ParamTable t = simple("03", "Famille Article", "LES FAMILLES ARTICLES", "strparafm", "DBGrid3", "num_fam", "nom_fam", 3, 30);
    t.printable = true;
    return t;
}
ParamTable t04(bool makes) {
    // The makes variant returns before printable is set, so it stays off there, although rows of
    // both variants live in strparasf.
    if (makes) return simple("04", "Marque", "LES MARQUES", "strparasf", "DBGrid4", "num_sfam", "nom_sfam", 3, 30);
    ParamTable t = simple("04", "Sous-Famille Article", "LES SOUS-FAMILLES ARTICLES", "strparasf", "DBGrid4", "num_sfam",
                          "nom_sfam", 3, 30);
    t.printable = true;
    return t;
}
ParamTable t05gv() {
    ParamTable t = simple("05", "Sous-Sous-Famille Article", "LES SOUS-SOUS-FAMILLES ARTICLES = Code Calcul rétrocession",
                          "strparassf", "DBGrid51", "num_ssfam", "nom_ssfam", 3, 30);
    // Added behind the first two columns, so codeField() and labelField() still give num_ssfam and
    // nom_ssfam.
    t.columns.push_back({"Type", "retro_typ"});
    t.columns.push_back({"retro/col", "retro_col", CellFormat::General});
    t.columns.push_back({"retro/litre", "retro_litre", CellFormat::General});
    t.printable = true;
    return t;
}
// Shares number 05 with t05gv but has its own table and grid, and allows codes of up to 10
// characters.
ParamTable t05qm() {
    return simple("05", "Commercial", "LES COMMERCIAUX", "strparcomm", "DBGrid50", "comm_cod", "comm_nom", 10, 30);
}
ParamTable t06() {
    return simple("06", "Représentant", "LES REPRESENTANTS", "strparrep", "DBGrid6", "rep_cod", "rep_nom", 2, 30);
}
ParamTable t07() {
    return simple("07", "Transporteur", "LES TRANSPORTEURS", "strpartrs", "DBGrid7", "trs_cod", "trs_nom", 3, 30);
}
ParamTable t08() {
    ParamTable t = simple("08", "Modes de règlement", "LES MODES DE REGLEMENT", "strparrgt", "DBGrid8", "cde_rglt",
                          "lib_rglt", 2, 30);
    // These three number columns have no kind, so no range is laid down for what is typed into
    // them.
    t.columns.push_back({"", "a", CellFormat::General});
    t.columns.push_back({"", "b", CellFormat::General});
    t.columns.push_back({"", "c", CellFormat::General});
    return t;
}
ParamTable t09() {
    ParamTable t;
    t.number = "09";
    t.listRow = "09 # Facturation --> Comptabilité";
    t.caption = "LES PARAMETRES DE FACTURATION";
    t.table = "strparfac";
    t.grid = "DBGrid9";
    t.key = {"par1_cde"};
    t.columns = {{"Code ", "par1_cde"},
                 {"Libellé ", "par1_lib"},
                 {"Imputation comptable", "par1_cpt"},
                 // an amount (the surcharge of code "6"), a rate in percent (the VAT rate of a code)
                 {"Valeur Maximale", "par1_max", CellFormat::Currency, data::NumberKind::PositiveAmount,
                  "La valeur maximale"},
                 {"Taux", "par1_tx", CellFormat::Fixed, data::NumberKind::Percent, "Le taux"}};
    // No order clause is given for this table, so order stays empty.
    t.gridOnly = true;
    t.doubleClick = false;
    return t;
}
ParamTable t10() {
    ParamTable t;
    t.number = "10";
    t.listRow = "10 # Tarifs spéciaux";
    t.caption = "LES TARIFS SPECIAUX";
    t.table = "strtarspe";
    t.grid = "DBGrid10";
    // Three fields make up the key, and rowSelect expects their values in this order. The grid
    // columns stand in another order, with the colour fifth, so a column position cannot serve as
    // a key position.
    t.key = {"tar_clt", "tar_ref", "tar_col"};
    t.columns = {{"Client", "tar_clt"},
                 {"Nom du CLient", "tar_nom"},
                 {"Tarif Spécial", "tar_pvt", CellFormat::General, data::NumberKind::PositiveAmount, "Le tarif spécial"},
                 {"Référence", "tar_ref"},
                 {"", "tar_col"},
                 {"Désignation Référence", "tar_lib"}};
    t.order = " order by tar_clt,tar_ref,tar_col";
    t.codeLimit = 30;
    t.labelLimit = 30;
    t.printable = true;
    return t;
}
ParamTable t11() {
    return simple("11", "Unités de facturation", "LES UNITES DE FACTURATION", "strparuni", "DBGrid11", "uni_cod", "uni_nom", 1,
                  8);
}
// Builds a discount table whose field names come from one prefix: "rem" gives rem_art, rem_clt,
// rem_rem and rem_lib. Article and customer must stay in columns 0 and 1, since headingOrder pairs
// these two when sorting.
ParamTable crossDiscount(const QString& number, const QString& name, const QString& caption, const QString& table,
                         const QString& grid, const QString& prefix) {
    ParamTable t;
    t.number = number;
    t.listRow = number + " # " + name;
    t.caption = caption;
    t.table = table;
    t.grid = grid;
    t.key = {prefix + "_art", prefix + "_clt"};
    t.columns = {{"Article", prefix + "_art"},
                 {"CLient", prefix + "_clt"},
                 {"Taux Remise", prefix + "_rem", CellFormat::Fixed, data::NumberKind::Percent, "Le taux de remise"},
                 {"Libellé ", prefix + "_lib"}};
    t.gridOnly = true;
    t.doubleClick = false;
    return t;
}
ParamTable t12() {
    return crossDiscount("12", "Remises croisées", "LES REMISES CROISEES", "strparrem", "DBGrid12", "rem");
}
ParamTable t13() {
    return crossDiscount("13", "Remises croisées Pièces Auto", "LES REMISES CROISEES - PIECES AUTO -", "strparrempa",
                         "DBGrid13", "rempa");
}
ParamTable t14() {
    return simple("14", "Types Pièces Auto", "LES TYPES PIECES AUTO ", "strpartype", "DBGrid14", "num_type", "nom_type", 3,
                  30);
}
ParamTable t15() {
    ParamTable t;
    t.number = "15";
    t.listRow = "15 # Types Concessionnaire";
    t.caption = "LES TYPES DE CONCESSIONNAIRES";
    t.table = "strtypconc";
    t.grid = "DBGrid15";
    t.key = {"typ_code"};
    // The short form stands second, so labelField() gives typ_type here and not typ_lib.
    t.columns = {{"Code ", "typ_code"}, {"Abrégé", "typ_type"}, {"Libellé ", "typ_lib"}};
    t.gridOnly = true;
    t.gridAddDelete = true;
    t.doubleClick = false;
    return t;
}
ParamTable t16() {
    ParamTable t;
    t.number = "16";
    t.listRow = "16 # Catalogue Concessionnaire";
    t.caption = "LE CATALOGUE CONCESSIONNAIRE";
    t.table = "strcleconc";
    t.grid = "DBGrid16";
    // A row is identified by reference and code together, so the same reference may appear under
    // several codes.
    t.key = {"cle_ref", "cle_code"};
    t.columns = {{"Référence", "cle_ref"}, {"Code", "cle_code"}, {"Libellé ", "cle_lib"}};
    t.gridOnly = true;
    t.gridAddDelete = true;
    t.doubleClick = false;
    return t;
}
ParamTable t17() {
    return simple("17", "Les monnaies", "LES MONNAIES", "strmonnaie", "DBGrid17", "mon_cle", "mon_lib", 3, 20);
}

// The tables of an edition in the order of its list.
std::vector<ParamTable> tablesOf(const QString& e) {
    // Tables are added in rising number order. Those not offered leave a gap: without special
    // prices the list goes from 09 straight to 11.
    std::vector<ParamTable> v{t01(), t02(multiDepot(e)), t03(), t04(multiDepot(e))};
    const shell::ParamEdition& p = shell::editionOf(e).params;
    // Both variants carry number 05. If an edition had both flags set, findTable would return this
    // one, as it comes first.
    if (p.beverage) v.push_back(t05gv());
    if (p.manufacturing) v.push_back(t05qm());
    v.push_back(t06());
    v.push_back(t07());
    v.push_back(t08());
    v.push_back(t09());
    if (p.specialPrices) v.push_back(t10());
    v.push_back(t11());
    v.push_back(t12());
    if (multiDepot(e)) {
        v.push_back(t13());
        v.push_back(t14());
        v.push_back(t15());
        v.push_back(t16());
    }
    v.push_back(t17());
    return v;
}

QString editionLine(int page) {
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = vb::Now();
    return QStringLiteral("Edition du : ") + vb::Format(now.date(), "dd/mm/yyyy") + QStringLiteral(" à ") +
           vb::Format(now, "hh:mm") + QStringLiteral("  /  Page : ") + QString::number(page);
}

// Called once at the start of a run and not repeated after a page break, so the headers and rows
// of later pages count on these settings.
void blackDrawing(print::PrintSurface& p) {
    // Plain thin black lines, no fill.
    p.setForeColor(Qt::black);
    p.setDrawWidth(1);
}

} // namespace

// No table has the number 00, so findTable returns nothing for this row.
QString firstListRow() { return QStringLiteral("00 # Choisissez une table de paramètres"); }

// The prompt takes row 0, so table i of the edition stands in row i + 1. Because of the gaps, a
// row position is not a table number.
QStringList tableListRows(const QString& edition) {
    QStringList rows{firstListRow()};
    for (const ParamTable& t : tablesOf(edition)) rows << t.listRow;
    return rows;
}

// Compares the numbers as text, so "01" is found but "1" is not. The result is a copy, since the
// list built for the search is gone after the return.
std::optional<ParamTable> findTable(const QString& number, const QString& edition) {
    for (const ParamTable& t : tablesOf(edition))
        if (t.number == number) return t;
    return std::nullopt;
}

std::vector<ParamTable> allGrids() {
    // Tables 02 and 04 appear once because their variants share a grid, while both forms of 05 are
    // needed for DBGrid50 and DBGrid51. The captions of 02 and 04 are therefore those of the plain
    // variant; findTable gives the wording of an edition.
    return {t01(), t02(false), t03(), t04(false), t05qm(), t05gv(), t06(), t07(), t08(), t09(),
            t10(), t11(), t12(), t13(), t14(), t15(), t16(), t17()};
}

// keyValues must hold one value per key field, in the order of t.key; the count is not checked
// here. For table 16 the condition reads " where cle_ref = ? and cle_code = ?", with the reference
// first.
Select rowSelect(const ParamTable& t, const QVariantList& keyValues) {
    QStringList where;
    for (const QString& k : t.key) where << k + " = ?";
    return {t.baseSelect() + " where " + where.join(" and "), keyValues};
}

// A column outside the grid gives an empty clause. In strparrem, column 1 gives " Order By
// rem_clt,rem_art", so the rows of one customer are sorted by article, while column 2 sorts by
// rem_rem alone.
QString headingOrder(const ParamTable& t, int column) {
    if (column < 0 || column >= int(t.columns.size())) return QString();
    const bool cross = t.table == QLatin1String("strparrem") || t.table == QLatin1String("strparrempa");
    if (cross && column == 0) return " Order By " + t.columns[0].field + "," + t.columns[1].field;
    if (cross && column == 1) return " Order By " + t.columns[1].field + "," + t.columns[0].field;
    return " Order By " + t.columns[size_t(column)].field;
}

bool acceptEndOfMonth(const QString& text) { return text == QLatin1String("0") || text == QLatin1String("1"); }

// The whole text must match an entry, so an empty box or "01" is refused.
bool acceptDelay(const QString& text) {
    static const QStringList ok{"0", "1", "2", "3", "8", "9"};
    return ok.contains(text);
}

bool acceptDay(const QString& text) {
    // The day of the month the payment falls on, 0 for none: a whole day of
    // a month, never a negative or a fraction of a day.
    const double day = vb::Val(text);
    // The comparison with floor refuses fractions: 15.5 becomes 15 and differs. Both 0 and 31
    // pass, while -1 and 32 do not.
    return day >= 0 && day <= 31 && day == std::floor(day);
}

// The " # " after the code is what customerCodeOf looks for, so the two must change together.
QString CustomerEntry::text() const { return code + " # " + name + " - " + town; }

QString ArticleEntry::text() const { return ref + " # " + col + " - " + label + " / PV " + price; }

// Cuts at the first " # ", so a later one inside the name does no harm. Without the mark the first
// six characters count as the code, and a shorter text is returned whole.
QString customerCodeOf(const QString& entryText) {
    const int h = entryText.indexOf(QStringLiteral(" # "));
    return h >= 0 ? entryText.left(h) : entryText.left(6);
}

// Both results are cleared first and stay empty when the text has no " # ". For "A10 # 001 - Lamp"
// the mark is at 3, start is 6 and the dash mark at 9, which gives reference A10 and colour 001.
void articleKeyOf(const QString& entryText, QString& ref, QString& col) {
    ref.clear();
    col.clear();
    const int h = entryText.indexOf(QStringLiteral(" # "));
    if (h < 0) return;
    ref = entryText.left(h);
    const int start = h + 3;
    // Searching from start skips a " - " inside the reference; if none follows, the rest of the
    // text is taken as the colour.
    const int d = entryText.indexOf(QStringLiteral(" - "), start);
    col = d >= 0 ? entryText.mid(start, d - start) : entryText.mid(start);
}

QString specialPriceName(const CustomerEntry& e) { return e.name; }

// The leading space counts towards the 30 characters, so at most 29 characters of the label are
// kept.
QString specialPriceLabel(const ArticleEntry& e) { return vb::Left(" " + e.label, 30); }

// Conditions and values are added side by side, so each placeholder meets its own value. Customer
// 000123 with reference 999999 gives " where tar_clt = ?" and " order by tar_ref,tar_col", and the
// colour passed in is not used.
PriceSelection specialPriceSelection(const QString& customer, const QString& ref, const QString& col) {
    PriceSelection s;
    QStringList conditions;
    const bool allCustomers = customer == kAll;
    const bool allArticles = ref == kAll;
    if (!allCustomers) {
        conditions << QStringLiteral("tar_clt = ?");
        s.params << customer;
    }
    if (!allArticles) {
        // The colour is always matched together with a chosen reference.
        conditions << QStringLiteral("tar_ref = ?") << QStringLiteral("tar_col = ?");
        s.params << ref << col;
    }
    // Written only when there is a condition, as a where with nothing behind it would be invalid
    // SQL.
    if (!conditions.isEmpty()) s.where = " where " + conditions.join(" and ");
    // Sorts by the key fields the conditions leave open; with customer and article both chosen
    // none is open, and order stays empty.
    if (allCustomers && allArticles) s.order = QStringLiteral(" order by tar_clt,tar_ref,tar_col");
    else if (allArticles) s.order = QStringLiteral(" order by tar_ref,tar_col");
    else if (allCustomers) s.order = QStringLiteral(" order by tar_clt");
    return s;
}

QString retroLetter(int option) {
    switch (option) {
    case 0: return QStringLiteral("M");
    case 1: return QStringLiteral("C");
    case 2: return QStringLiteral("L");
    case 3: return QStringLiteral("D");
    default: return QString();
    }
}

// Reverse of retroLetter, so a letter added to one must be added to the other: option 2 gives "L",
// and "L" gives 2. The comparison is case-sensitive, so "l" gives -1.
int retroOption(const QString& letter) {
    if (letter == QLatin1String("M")) return 0;
    if (letter == QLatin1String("C")) return 1;
    if (letter == QLatin1String("L")) return 2;
    if (letter == QLatin1String("D")) return 3;
    return -1;
}

// Any number other than 04 and 05 falls through to the article families, so the caller must pass
// only numbers that have such a list.
FamilyList familyListOf(const QString& number) {
    if (number == QLatin1String("04")) return {QStringLiteral("Les Sous-Familles Article"), "num_sfam", "nom_sfam"};
    if (number == QLatin1String("05")) return {QStringLiteral("Les Sous-sous-Familles Article"), "num_ssfam", "nom_ssfam"};
    return {QStringLiteral("Les Familles Article"), "num_fam", "nom_fam"};
}

// Needs a recordset with at least one row, which the caller checks beforehand. The first row
// stands at 600 and the last at 14800, which makes 72 rows a page.
void printFamilyList(print::PrintSurface& p, const FamilyList& list, db::Recordset& rs) {
    blackDrawing(p);
    auto header = [&] {
        p.setFont(QStringLiteral("VERDANA"), 8, true);
        p.printAt(100, 50, list.title);
        p.setFontBold(false);
        // The page number is read when the header is drawn, so calling header after newPage prints
        // the new page's number.
        p.printAt(7000, 300, editionLine(p.page()));
    };
    header();
    rs.moveFirst();
    double y = 400;
    while (!rs.eof()) {
        // Raised before the row is drawn, which is why y starts at 400 for a first row at 600 and
        // is set to 600 itself after a page break.
        y += 200;
        if (y > kPageLimit) {
            p.newPage();
            header();
            y = 600;
        }
        p.setFont(QStringLiteral("VERDANA"), 8, false);
        p.printAt(100, y, rs.text(list.codeField) + "  -  " + rs.text(list.nameField));
        rs.moveNext();
    }
}

// Same loop as printFamilyList within a ruled frame, and it likewise needs at least one row. Rows
// run from 1000 to 14800, 70 to a page, which keeps them inside the frame ending at 15000.
void printSpecialPriceList(print::PrintSurface& p, db::Recordset& rs) {
    blackDrawing(p);
    auto header = [&] {
        p.setFont(QStringLiteral("VERDANA"), 8, true);
        p.printAt(100, 50, QStringLiteral("Tarifs Spéciaux"));
        p.printAt(7000, 300, editionLine(p.page()));
        p.box(50, 500, 11500, 15000);
        p.line(50, 850, 11500, 850);
        p.line(4800, 500, 4800, 15000);
        p.line(5800, 500, 5800, 15000);
        // Starts at 850, below the heading rule, because the one article heading covers both the
        // reference columns and the label column.
        p.line(7900, 850, 7900, 15000);
        p.printAt(1000, 600, QStringLiteral("CLIENT"));
        p.printAt(4900, 600, QStringLiteral("Tarif"));
        p.printAt(6500, 600, QStringLiteral("Référence Article"));
        p.setFontBold(false);
    };
    header();
    double y = 800;
    rs.moveFirst();
    while (!rs.eof()) {
        y += 200;
        if (y > kPageLimit) {
            p.newPage();
            header();
            // Must match the first page, where 800 plus the step of 200 gives 1000; a smaller
            // value would bring the row closer to the heading rule at 850.
            y = 1000;
        }
        p.setFont(QStringLiteral("VERDANA"), 8, false);
        p.printAt(100, y, rs.text("tar_clt") + "  -  " + rs.text("tar_nom"));
        // Right-aligned at 5500, inside the price column from 4800 to 5800; with three fixed
        // decimals the figures line up.
        p.printRight(5500, y, vb::Format(rs.value("tar_pvt"), "# ##0.000"));
        p.printAt(6000, y, rs.text("tar_ref"));
        p.printAt(7500, y, rs.text("tar_col"));
        p.printAt(8000, y, rs.text("tar_lib"));
        rs.moveNext();
    }
}

} // namespace masters::params
