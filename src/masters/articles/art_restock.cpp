/*
 * Works out which articles of a selection have run low, replaces the stored proposals for them and
 * prints the list. The selection is read once into RestockLine records, and both the database
 * writing and the printing work from that same vector, so the proposals and the paper agree.
 * Whether a manufacturing sheet exists for the reference decides the path of a line: its launch
 * quantity goes to strordrefab, otherwise a computed order quantity goes to strordrecde. The
 * printing reads no data of its own, and it needs the lines in selection order because its page
 * breaks rest on a flag set during the reading.
 */
#include "masters/articles/art_restock.h"

#include "masters/articles/art_prints.h"
#include "platform/print/surface.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"

#include <QHash>

namespace masters::articles {

double stockQuantity(const RestockFigures& f) { return f.inventory + f.entries - f.exits; }

double theoreticalStock(const RestockFigures& f) {
    return stockQuantity(f) + f.inManufacture - f.customerOrders + f.supplierOrders;
}

// The steps build on each other, so their order matters. With an alert of 10, a theoretical stock
// of 4 gives 10 and one of -3 gives 13; a minimum of 25 then raises either to 25. A maximum of 0
// means none is set, and a maximum can only raise the quantity, never cap it.
double orderQuantity(double theoretical, double alert, double minimum, double maximum) {
    double q = theoretical < 0 ? alert - theoretical : alert;
    if (q < minimum) q = minimum;
    if (maximum != 0) {
        const double d = q - theoretical;
        if (d < maximum) q += maximum - d;
    }
    return q;
}

namespace {
// Quantities are kept as their two-decimal text would give them.
double twoDecimals(double v) { return vb::RoundHalfAway(v, 2); }
} // namespace

namespace {

// Text compared as the database compares its text columns (letter case of
// ASCII letters ignored).
QString foldedKey(const QString& text) {
    QString k = text;
    // Only a to z are folded, so accented letters that differ in case stay different keys.
    for (QChar& c : k)
        if (c.unicode() >= u'a' && c.unicode() <= u'z') c = QChar(c.unicode() - 32);
    return k;
}

// The map key is folded, so the reference is kept here as stored for writing into the proposals.
struct SheetHead {
    QString reference;   // fab_ref as stored
    double launchQuantity = 0;
};

// First line of every manufacturing sheet in fab_ref, fab_typ order (the head
// line "0" sorts first), read in one pass.
QHash<QString, SheetHead> sheetHeads(const db::DatabasePtr& manufacturing) {
    QHash<QString, SheetHead> heads;
    // Without a sheet file the map stays empty and every listed article becomes an order.
    if (!manufacturing) return heads;
    ArticleCursor cur({manufacturing, QStringLiteral("select fab_ref, fab_uni from strfabrication order by fab_ref, fab_typ"), {}},
                      {"fab_ref", "fab_uni"});
    while (cur.next()) {
        const QString key = foldedKey(cur.text(0));
        // The rows arrive sorted, so the first one met for a key is the head line; inserting
        // without this test would let later lines of the sheet overwrite it.
        if (!heads.contains(key)) heads.insert(key, {cur.text(0), cur.number(1)});
    }
    return heads;
}

} // namespace

std::vector<RestockLine> buildRestockLines(const ArticleSelection& sel, const db::DatabasePtr& manufacturing) {
    // These are positions in the field list below; the two must keep the same order.
    enum { Ref, Col, Lib, Stk1, Stk2, Stk3, Fab, Enc, EncFrs, Mtk, Mini, Maxi };
    ArticleCursor cur(sel, {"ref_art", "col_art", "lib_art", "stk1_art", "stk2_art", "stk3_art", "fab_art",
                            "enc_art", "enc_frs", "mtk_art", "mini_cde", "maxi_cde"});
    const QHash<QString, SheetHead> heads = sheetHeads(manufacturing);
    std::vector<RestockLine> lines;
    while (cur.next()) {
        // Set before the alert test, so that an article which is read but not listed still counts
        // as following the last line.
        if (!lines.empty()) lines.back().recordFollows = true;
        RestockFigures f;
        f.inventory = cur.number(Stk1);
        f.entries = cur.number(Stk2);
        f.exits = cur.number(Stk3);
        f.inManufacture = cur.number(Fab);
        f.customerOrders = cur.number(Enc);
        f.supplierOrders = cur.number(EncFrs);
        f.alert = cur.number(Mtk);
        f.minimum = cur.number(Mini);
        f.maximum = cur.number(Maxi);
        const double t = theoreticalStock(f);
        // The comparison is strict: stock of 10 + 5 - 8, less 4 on customer orders, plus 2 on
        // supplier orders gives 5, which is listed for an alert of 6 but not for 5.
        if (!(t < f.alert)) continue;

        RestockLine l;
        l.reference = cur.text(Ref);
        l.colour = cur.text(Col);
        l.label = cur.text(Lib);
        l.labelNull = cur.isNull(Lib);
        l.figures = f;
        l.theoretical = t;
        // The sheet is found by the reference alone, whatever the colour.
        const auto head = heads.constFind(foldedKey(l.reference));
        if (head != heads.constEnd()) {
            l.manufacture = true;
            l.sheetReference = head->reference;
            // The launch quantity is taken as it stands; alert, minimum and maximum play no part
            // in it.
            l.quantity = head->launchQuantity;
        } else {
            l.quantity = twoDecimals(orderQuantity(t, f.alert, f.minimum, f.maximum));
        }
        lines.push_back(std::move(l));
    }
    return lines;
}

void writeRestockProposals(db::Database& orders, const std::vector<RestockLine>& lines) {
    db::Transaction tr(orders);
    // Both tables are emptied even when there are no lines, so an empty result clears the earlier
    // proposals once committed.
    orders.execute(QStringLiteral("delete from strordrefab"));
    orders.execute(QStringLiteral("delete from strordrecde"));
    const QString fab = QStringLiteral(
        "insert into strordrefab (lan_ref, lan_col, lan_typ, lan_qte) values (?, '000', 'FAB', ?)");
    const QString cde = QStringLiteral(
        "insert into strordrecde (lan_ref, lan_col, lan_typ, lan_qte, lan_fou) values (?, ?, 'CDE', ?, '000000')");
    for (const RestockLine& l : lines) {
        // A manufacturing proposal carries the sheet's own reference and the fixed colour '000',
        // while an order keeps the article's reference and colour.
        if (l.manufacture) orders.execute(fab, {l.sheetReference, l.quantity});
        else orders.execute(cde, {l.reference, l.colour, l.quantity});
    }
    tr.commit();
}

StockFrame restockFrame() {
    StockFrame f;
    f.landscape = true;
    // The right edges used in printRestockLines lie between these rules (6200 between 5500 and
    // 6400), so a column must be moved in both places.
    f.rules = {1300, 5500, 6400, 7300, 8200, 9100, 10000, 10900, 11800, 12700, 13600, 14500, 15400};
    f.headings = {{200, QStringLiteral("REF.")},      {1500, QStringLiteral("DESIGNATION")},
                  {5600, QStringLiteral("Invent")},   {6500, QStringLiteral("Entrées")},
                  {7400, QStringLiteral("Sorties")},  {8300, QStringLiteral("En Fab.")},
                  {9200, QStringLiteral("Cde Clts")}, {10100, QStringLiteral("Cde Frs")},
                  {10950, QStringLiteral("S.THEO")},  {11900, QStringLiteral("Alerte")},
                  {12900, QStringLiteral("Mini")},    {13800, QStringLiteral("Maxi")},
                  {14600, QStringLiteral("A Fabr.")}, {15500, QStringLiteral("A Cder")}};
    return f;
}

void printRestockLines(print::PrintSurface& p, const QString& title, const std::vector<RestockLine>& lines) {
    const StockFrame frame = restockFrame();
    // One instance serves the whole report, so repeated values reuse their formatted text.
    NumberTexts number(QStringLiteral("###0.00"));
    printStockFrame(p, title, frame);
    double Y = 700;
    for (const RestockLine& l : lines) {
        const RestockFigures& f = l.figures;
        Y += 200;
        p.setFontSize(7);
        p.printAt(70, Y, l.reference);
        p.setFontSize(6);
        if (!l.label.isEmpty()) p.printAt(1350, Y, l.label);
        p.setFontSize(8);
        const std::pair<double, double> cells[] = {
            {6200, f.inventory},      {7100, f.entries},        {8000, f.exits},
            {8900, f.inManufacture},  {9800, f.customerOrders}, {10700, f.supplierOrders},
            {11600, l.theoretical},   {12500, f.alert},         {13400, f.minimum},
            {14300, f.maximum},
        };
        for (const auto& [edge, v] : cells) p.printRight(edge, Y, number(v));
        // Only one of the last two columns is filled: 15200 ends "A Fabr." and 16100 ends "A
        // Cder".
        p.printRight(l.manufacture ? 15200 : 16100, Y, number(l.quantity));
        // Tested after the line is drawn: the first line stands at 900, and the 53rd, at 11300, is
        // the first past the limit.
        if (l.recordFollows && Y > 11200) {
            p.newPage();
            printStockFrame(p, title, frame);
            Y = 700;
        }
    }
    p.endDoc();
}

RestockResult printRestockReport(print::PrintSurface& p, const ArticleSelection& sel, const QString& title,
                                 const QString& dataFolder) {
    // Everything is read first, then the proposals are replaced in one go, and
    // only then is the report printed: a failure on the way leaves the
    // proposals of the previous run whole.
    auto manufacturing = db::Database::open(dataFolder + QStringLiteral("fabrication.mdb"));
    const std::vector<RestockLine> lines = buildRestockLines(sel, manufacturing);
    auto orders = db::Database::open(dataFolder + QStringLiteral("ordre.mdb"));
    writeRestockProposals(*orders, lines);
    printRestockLines(p, title, lines);
    RestockResult r;
    r.listed = int(lines.size());
    // Each line adds to exactly one counter, so the two add up to listed.
    for (const RestockLine& l : lines) (l.manufacture ? r.toManufacture : r.toOrder) += 1;
    return r;
}

bool openManufacturingLaunch() {
    const QString name = QStringLiteral("QM_fabmini");
    if (!ui::forms::hasFactory(name) && !ui::forms::isLoaded(name)) return false;
    ui::forms::show(name);
    return true;
}

} // namespace masters::articles
