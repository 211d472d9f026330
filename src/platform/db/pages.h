#pragma once
// Rows of a query read a page at a time, by position, for lists on screen
// that may hold a million rows. Pages are read by key (the sort keys and the
// rowid of the last row of the page before), not by counting rows from the
// start, so a page deep in the list costs what the first one costs. Each
// page is one short statement run to its end: no statement stays open and no
// lock is held between pages. A bounded number of pages is kept, so memory
// does not grow with the file.
//
// A page nearer the end of the list than to a page already read (the last
// page, once the rows are counted) is read the other way: the order reversed,
// from the end or from the first row of a later page read, so the end of a
// million rows costs what the start costs.
//
// The end of a list is also reached before its rows are counted: rows are
// then found by their distance from the last row (0: the last row), in pages
// of rows counted from the end, read the other way from the end or from the
// nearest such page read, or in the list's order from the nearest one before.
// A row read both from the start and from the end gives the count.
//
// The query is "select <fields or *> from <table> [where ...] [order by ...]"
// with '?' values; the order is done by the database (its indexes serve the
// list's sort orders). Other queries (joins, groups) are read by position.
#include "platform/db/db.h"

#include <list>
#include <map>

namespace db {

class PagedQuery {
public:
    // `fields`, when given, are the only columns read (in place of "*").
    PagedQuery(DatabasePtr db, const QString& sql, const QVariantList& params = {}, const QStringList& fields = {},
               int pageSize = 200, int keptPages = 40);

    // Rows of the query (counted once; refresh() counts again).
    int rowCount();
    // Rows known without counting them apart: the count when known, else
    // the rows of the pages read so far (the first page is read). A page
    // shorter than the others gives the count, and so does a selection (a
    // where) of at most five pages of rows, counted within a bounded number
    // of the engine's steps.
    int knownRows();
    bool counted() const { return count_ >= 0; }
    // The statement that counts the rows, for a count run elsewhere (on
    // another connection); its result is then given by setCount().
    QString countSql() const;
    // Takes a count made elsewhere, unless the rows are counted already.
    void setCount(int rows);
    int pageSize() const { return pageSize_; }
    int fieldCount() const { return int(fields_.size()); }
    const FieldInfo& fieldInfo(int i) const { return fields_.at(size_t(i)); }
    int fieldIndex(const QString& name) const;   // -1 when unknown

    // A field of a row (0-based); Null past the end (the file changed).
    QVariant value(int row, int field);
    QString text(int row, int field);
    // The rowid of a row (-1 when the query has none or past the end).
    qint64 rowid(int row);

    // The rows the query may give at most, without counting them (the
    // table's largest rowid): -1 when not known (other queries than a simple
    // select). Read once per reading.
    int rowsAtMost();
    // The same for the row at `distance` from the last row of the list (0:
    // the last row), read from the end without counting the rows; Null before
    // the first row.
    QVariant valueFromEnd(int distance, int field);
    QString textFromEnd(int distance, int field);
    qint64 rowidFromEnd(int distance);

    // One page of rows, read when it is not kept, for callers that take a
    // whole page at once (a list turning a page into its shown texts). The
    // view stays valid until another page is read or the query refreshed.
    class PageView {
    public:
        int count() const { return rows_ ? count_ : 0; }
        QString text(int row, int field) const;
        QVariant value(int row, int field) const;
    private:
        friend class PagedQuery;
        const RowStore* rows_ = nullptr;
        const std::vector<FieldInfo>* fields_ = nullptr;
        int count_ = 0;
    };
    PageView pageView(int index);
    // The page of the rows at distances index * pageSize() and on from the
    // last row: its row i is at distance index * pageSize() + i (the nearest
    // to the end first). Simple selects only.
    PageView endPageView(int index);

    // Forgets the pages and the count: the next reads see the file as it is.
    void refresh();

    QString sql() const { return sql_; }
    QVariantList params() const { return params_; }
    // How pages are found: true when by key, false when by position.
    bool keyed() const { return keyed_; }
    // The index columns ordered after the sort keys so that the index gives
    // the rows in their order (empty when the keys and rowid need no sort).
    QStringList tieBreak() const { return ties_; }
    // Statements run so far for pages and counts, and the engine's steps they
    // took (for tests and measures: a page read by key takes about the steps
    // of its rows).
    int statementsRun() const { return statements_; }
    qint64 engineSteps() const { return steps_; }
    // Pages read from the end of the list (order reversed), for tests.
    int pagesReadFromEnd() const { return fromEnd_; }
    // Whether the page used last holds rows counted from the end (the list
    // is looked at near its end).
    bool lastUsedFromEnd() const { return !recent_.empty() && recent_.front() <= -2; }

private:
    struct Page {
        RowStore rows;
        std::vector<qint64> rowids;
        int count = 0;
    };
    struct SortKey {
        QString expr;
        bool desc = false;
    };
    void parse();
    void chooseTieBreak();
    QStringList keyExpressions() const;
    QString pageHead() const;
    QString pageOrder() const;
    QString upwardRange() const;
    QString downwardRange() const;
    QVariantList downwardParams(const QVariantList& anchor) const;
    QString reverseOrder() const;
    QVariantList rowKeys(sqlite3_stmt* st, int from) const;
    // The nearest page before (after) `index` whose last (first) row's keys
    // are known and usable as a starting point, -1 when none.
    int anchorBefore(int index) const;
    int anchorAfter(int index) const;
    // Reads page `index` in reversed order from the end or from a later
    // page; false when the rows read do not make the page (a file changed):
    // nothing is kept.
    bool loadFromEnd(int index, Page& into);
    // Reads the page of rows counted from the end.
    void loadEndPage(int index, Page& into);
    // Rows after the row of `anchor`'s keys (from the first row when none),
    // in the list's order, `skip` rows left out, at most `take` appended to
    // the page. The keys of the first row appended and of the page's row
    // `take` are noted. `index` < 0: the statement is only prepared.
    void readAfter(const QVariantList* anchor, qint64 skip, int take, int index, Page& into, QVariantList& nth,
                   QVariantList& head1);
    // The same the other way: rows before the anchor's row (from the last
    // row when none), the order reversed.
    void readBefore(const QVariantList* anchor, qint64 skip, int take, Page& into, QVariantList& nth,
                    QVariantList& head1);
    // A row read both from the start and from the end tells the count.
    void meetEnds();
    void countFew();
    Page& page(int index);
    // Pages are kept under one key: a page of rows from the start by its
    // index, a page of rows from the end by -2 - its index.
    Page& cachedPage(int key);
    // Pages forgotten keep their room for the next ones read (a list scrolled
    // or read again then asks the system for no new memory).
    Page sparePage();
    void keepSpare(Page&& p);
    void load(int index, Page& into);
    // The stages of load: one statement whose rows are appended to the page
    // (how many; the page's first and last keys noted), and the page of a
    // simple query read from the nearest known page before it.
    int runPageStatement(const QString& sql, const QVariantList& params, int index, int nth, Page& into,
                         QVariantList& last, QVariantList& head1);
    void loadKeyedPage(int index, Page& into, QVariantList& last, QVariantList& head1);
    void describe();

    DatabasePtr db_;
    QString sql_;
    QVariantList params_;
    QStringList wanted_;
    int pageSize_;
    int keptPages_;

    // the statement taken apart
    bool keyed_ = false;
    QString select_, from_, where_, qual_;
    std::vector<SortKey> keys_;
    QString order_;
    bool allDown_ = false;   // one key, downwards
    QStringList ties_;       // index columns after the keys, ordered with them
    int keyColumns_ = 0;     // trailing key columns of each page statement

    std::vector<FieldInfo> fields_;
    bool described_ = false;
    int count_ = -1;
    int known_ = 0;
    std::map<int, Page> pages_;
    std::list<int> recent_;                     // most recent first
    std::vector<Page> spare_;
    std::map<int, QVariantList> lastKeys_;      // page -> keys and rowid of its last row
    std::map<int, QVariantList> firstKeys_;     // page -> keys and rowid of its first row
    // pages of rows from the end -> keys and rowid of their first (last) row in the list's order
    std::map<int, QVariantList> endFirstKeys_, endLastKeys_;
    int endPages_ = 0;                          // pages from the end kept
    int atMost_ = -2;                           // rowsAtMost(), -2 until read
    bool triedFew_ = false;                     // countFew() tried for this reading
    int statements_ = 0;
    int fromEnd_ = 0;
    qint64 steps_ = 0;
    mutable QHash<QString, int> names_;
};

// Selections written so that an index serves them: "starts with t" is
// `field >= t and field < prefixEnd(t)` (both with the field's collation), not
// a comparison of substr(field, 1, n), which reads every row.
QString prefixEnd(const QString& text);

} // namespace db
