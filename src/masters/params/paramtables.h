#pragma once
// Rules of the parameter tables, without any window: which tables each edition
// offers, their grids and orders, the selects of one row, the checks of the
// entry boxes, the pick-list entries of the special prices and their reading
// back, the selection of special prices, and the printed lists.
#include "data/numberboxes.h"
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace print { class PrintSurface; }

namespace masters::params {

// How a grid column shows its number.
enum class CellFormat { Text, General, Fixed, Currency };

struct GridColumn {
    QString heading;   // "" for the columns without heading
    QString field;
    CellFormat format = CellFormat::Text;
    // A number typed in place: the range its cells take, and how a refusal
    // names it ("Le taux"); none for a column read as any number. A column of
    // a kind always holds a figure: its cell is not emptied into no value.
    std::optional<data::NumberKind> kind = std::nullopt;
    QString subject = QString();
};

// One table of the parameter screen as an edition offers it.
struct ParamTable {
    QString number;        // "01" .. "17"
    QString listRow;       // "01 # Famille Client"
    QString caption;       // grid caption
    QString table;         // strparcfm
    QString grid;          // DBGrid1
    QStringList key;       // fields compared by the row select
    std::vector<GridColumn> columns;
    QString order;         // standard order clause (" order by fam_clt"), "" for none
    int codeLimit = 3;
    int labelLimit = 30;
    bool gridOnly = false; // 09, 12, 13, 15, 16: changed in the grid itself
    bool gridAddDelete = false;   // 15, 16: the grid also adds and deletes rows
    bool printable = false;
    bool doubleClick = true;

    QString baseSelect() const { return QStringLiteral("select * from ") + table; }
    QString codeField() const { return columns.empty() ? QString() : columns[0].field; }
    QString labelField() const { return columns.size() < 2 ? QString() : columns[1].field; }
};

// The rows of the table list of an edition, "00 # Choisissez ..." first.
QStringList tableListRows(const QString& edition);
// The table an edition offers under a number; none when it offers none.
std::optional<ParamTable> findTable(const QString& number, const QString& edition);
// Every grid the screen holds (one per table and edition variant), by grid name.
std::vector<ParamTable> allGrids();
QString firstListRow();

// The select of the rows whose key equals the given values (bound parameters).
struct Select {
    QString sql;
    QVariantList params;
};
Select rowSelect(const ParamTable& t, const QVariantList& keyValues);

// Order of a heading click on a column (cross-discount grids sort on both
// codes for their first two columns).
QString headingOrder(const ParamTable& t, int column);

// Checks made on leaving the payment-term boxes.
bool acceptEndOfMonth(const QString& text);   // txta: "0" or "1"
bool acceptDelay(const QString& text);        // txtb: "0","1","2","3","8","9"
bool acceptDay(const QString& text);          // txtc: leading number at most 31

// Pick-list entries of the special prices.
struct CustomerEntry {
    QString code, name, town;
    QString text() const;   // code # name - town
};
struct ArticleEntry {
    QString ref, col, label, price;
    QString text() const;   // ref # col - label / PV price
};
inline const QString kAllCustomersEntry = QStringLiteral("999999 # Tous les clients");
inline const QString kAllArticlesEntry = QStringLiteral("999999 # 999 - Tous les articles");
inline const QString kAll = QStringLiteral("999999");

// Reading an entry's text back when nothing else is known of it (a typed text):
// the key stands before the first " # ", the colour before the next " - ".
QString customerCodeOf(const QString& entryText);
void articleKeyOf(const QString& entryText, QString& ref, QString& col);

// The copies of the customer name and article label a special price keeps.
QString specialPriceName(const CustomerEntry& e);
QString specialPriceLabel(const ArticleEntry& e);   // " " + label, 30 characters at most

// Selection of special prices from the selection frame: "999999" stands for
// all customers or all articles.
struct PriceSelection {
    QString where;           // "" or " where ..." with '?' placeholders
    QVariantList params;
    QString order;           // order clause, may be ""
    QString sql() const { return QStringLiteral("select * from strtarspe") + where + order; }
};
PriceSelection specialPriceSelection(const QString& customer, const QString& ref, const QString& col);

// Retrocession mode of an article sub-sub-family from its option (0..3) and back.
QString retroLetter(int option);   // "M","C","L","D"; "" otherwise
int retroOption(const QString& letter);   // -1 when none

// Printed lists. Both print the rows of the recordset from its first to its
// last row and leave the run open (the caller ends it).
struct FamilyList {
    QString title;
    QString codeField;
    QString nameField;
};
FamilyList familyListOf(const QString& number);   // 03, 04, 05
void printFamilyList(print::PrintSurface& p, const FamilyList& list, db::Recordset& rs);
void printSpecialPriceList(print::PrintSurface& p, db::Recordset& rs);
// Line limit of the portrait lists and the heights rows start at.
constexpr double kPageLimit = 14800;

} // namespace masters::params
