#pragma once
// Reading the article screen's current selection row by row, for the list
// prints, the restock report and the export: the selection's SQL and its
// bound values are run again and each row is read as it comes, so lists of
// any length take little memory.
#include "platform/db/cursor.h"
#include "platform/db/db.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace masters::articles {

// The articles a list works on: the SQL of the screen's list (with its sort
// clause) and the values bound to its placeholders.
struct ArticleSelection {
    db::DatabasePtr db;
    QString sql;
    QVariantList params;
};

// The selection a list recordset was opened on (an empty selection when the
// list is not open).
ArticleSelection selectionOf(const db::DatabasePtr& db, const db::Recordset* list,
                             const QString& table = QStringLiteral("strarticle"));

// Steps through the rows of a selection (the layer's forward-only cursor).
// Fields are named once; a field the query does not return reads as Null
// (text "" and number 0).
class ArticleCursor {
public:
    ArticleCursor(const ArticleSelection& selection, const QStringList& fields);
    ~ArticleCursor();
    ArticleCursor(const ArticleCursor&) = delete;
    ArticleCursor& operator=(const ArticleCursor&) = delete;

    // Moves to the next row; false at the end of the selection.
    bool next();

    // Field i of the list given at construction.
    bool isNull(int i) const;
    QString text(int i) const;
    double number(int i) const;
    QVariant value(int i) const;

private:
    db::Cursor cur_;
    std::vector<int> columns_;   // cursor column per field, -1 when absent
};

// Texts of numbers in one Format mask, remembered: the stock lists print the
// same few quantities (zero above all) over and over.
class NumberTexts {
public:
    explicit NumberTexts(QString mask) : mask_(std::move(mask)) {}
    QString operator()(double value);
private:
    QString mask_;
    QHash<double, QString> memo_;
};

// The key (reference, colour) of the article one step from (ref, col) in the
// selection's order, walked with a cursor: the next or previous row, kept
// within the selection; nothing when no row holds (ref, col).
std::optional<std::pair<QString, QString>> neighbourArticle(const ArticleSelection& selection, const QString& ref,
                                                            const QString& col, bool forward);

// True when the selection holds at least one row.
bool selectionHasRows(const ArticleSelection& selection);

} // namespace masters::articles
