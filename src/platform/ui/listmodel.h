#pragma once
// A list on screen over a query: rows are read a page at a time as they are
// scrolled into view (db::PagedQuery), sorts are done by the database.
//
// Grid (ui::DataGrid):
//     auto* m = new ui::QueryModel(grid);
//     m->setHeadings({"Code", "Nom", "Ville"});
//     m->setQuery(db, "select * from strclient where clt_nom >= ? order by clt_nom", {typed},
//                 {"clt_cod", "clt_nom", "clt_vil"});      // one column per field
//     m->setFormat(2, [](const QVariant& v) { return vb::Format(v, "Currency"); });   // optional
//     grid->setModel(m);
//     // heading click: run setQuery again with the new order clause
//     // after a save or a delete: m->refresh()
//     QString code = grid->cell(grid->Row(), 0);           // or m->text(row, "clt_cod")
//
// Combo box (ui::ComboBox) listing one row per customer or article:
//     m->setLeadingRows({"999999 # Tous les clients"});     // fixed rows before the query's
//     m->setRowText([](const ui::QueryModel::Row& r) { return r.text("clt_cod") + " # " + r.text("clt_nom"); });
//     combo->setListModel(m);                               // never measures all its items
//
// Opening reads the first page only; the rows are counted by one statement
// run apart in a worker thread on its own connection, whose result comes
// back as an event (or at once by completeCount()). Until then a grid's list
// holds as many rows as its table can hold at most, the second half of them
// read from the end (by their distance from the last row), set aside once the
// user rests or goes to the end: Ctrl+End or the scroll bar at its bottom
// show the true last rows at once, and the rows
// shown from the end keep their distance from it when the count places them
// (rows are added or taken away in the middle). A grid's cell text is made from
// the query's kept page when it is asked for (one text per cell, which the
// view takes anyway); a combo box's row texts are joined once per page and a
// few such pages kept. Memory stays bounded.
#include "platform/db/pages.h"

#include <QAbstractTableModel>
#include <functional>
#include <memory>

namespace ui {

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // One row of the query, read through the model (for row texts).
    class Row {
    public:
        Row(QueryModel& m, int row) : m_(m), row_(row) {}
        QString text(const QString& field) const;
        QVariant value(const QString& field) const;
    private:
        QueryModel& m_;
        int row_;
    };

    explicit QueryModel(QObject* parent = nullptr);
    ~QueryModel() override;

    // Runs a query (SQL with '?' values); `fields` are the columns shown (all
    // the query's columns when empty). Raises the engine's error on bad SQL.
    void setQuery(db::DatabasePtr db, const QString& sql, const QVariantList& params = {},
                  const QStringList& fields = {});
    // No rows (the list before its first query, or after a failure).
    void clear();
    // Reads the file again (after a save, a delete, another workstation's changes).
    void refresh();

    void setHeadings(const QStringList& headings);
    QStringList headings() const { return headings_; }
    void setFormat(int column, std::function<QString(const QVariant&)> format);
    // One text per row (for combo boxes): the model then has one column.
    void setRowText(std::function<QString(const Row&)> rowText);
    // Fixed rows shown before the query's rows (a combo's "all" row).
    void setLeadingRows(const QStringList& rows);
    int leadingRows() const { return int(leading_.size()); }
    // Fixed rows shown after the query's rows (a combo's "unknown" row).
    void setTrailingRows(const QStringList& rows);

    QString sql() const { return query_ ? query_->sql() : QString(); }
    QVariantList params() const { return query_ ? query_->params() : QVariantList(); }
    db::DatabasePtr database() const { return db_; }
    // The query's own rows (leading rows not counted).
    int queryRowCount() const;
    // The query's rows known without counting them: all of them when the
    // list is counted or holds less than a page, else at least a page.
    int knownQueryRows() const { return counted_ ? shown_ : known_; }
    // Whether the rows shown are the rows counted (not yet while a grid's
    // list shows as many rows as its table can hold).
    bool counted() const { return counted_; }
    // A field of a row of the model (leading rows give Null).
    QVariant value(int row, const QString& field) const;
    QString text(int row, const QString& field) const;
    // The model's row showing a query row with this value of a field, -1 when
    // none is among the first `limit` rows.
    int findRow(const QString& field, const QVariant& value, int limit = 2000) const;
    // The rowid of the row of the model (-1 when none).
    qint64 rowid(int row) const;
    db::PagedQuery* query() const { return query_.get(); }

    // Counts the rows now (the count otherwise comes just after the first
    // rows are shown, counted apart in a worker thread, or when the list is
    // scrolled to its end).
    void completeCount();
    // Counts on the list's own connection, in this thread (after the first
    // rows are shown), instead of apart.
    void setCountsHere(bool here);
    // A model shown by a grid (which follows rowsRefilled and asks for the
    // rows of the list's end when it goes there): a reading of as many rows
    // as the last keeps its rows instead of taking them out and back, and
    // the rows set aside for the end wait until the user rests (a reference
    // typed letter by letter reads a list at each letter; a million rows
    // set aside cost milliseconds), unless the grid goes to its end first.
    void setShownInGrid(bool inGrid);
    // The rows set aside for the end of a list not yet counted, made now if
    // they wait; whether they wait.
    void makeRoomForEnd();
    bool endAwaitsRoom() const { return presizePending_; }

    // The text a cell shows (what data() gives, without a QVariant): a
    // grid reads its cells through it.
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The rows were replaced by those of a new reading (a query, a refresh):
    // a list then shows its first rows, as a new reading starts at the first.
    void rowsReplaced();
    // A reading of as many rows as the last one, refilled in place (see
    // setRefillInPlace): the rows' current row and selection are gone, as
    // if the rows had been taken out, and the views repaint them.
    void rowsRefilled();

private:
    // The row texts of one page of the query (combo boxes): `count` rows,
    // one after the other in one text (row i ends at ends[i]), so a page
    // makes one text, not one per row.
    struct ShownPage {
        int index = -1;
        int count = 0;
        QString texts;
        std::vector<quint32> ends;
        QString cell(size_t i) const {
            const quint32 b = i == 0 ? 0 : ends[i - 1];
            return QString(texts.constData() + b, qsizetype(ends[i] - b));
        }
    };
    static constexpr size_t kShownPages = 6;
    const ShownPage& shownPage(int index) const;
    QString queryCellText(int queryRow, int column) const;
    void forgetShown() const;
    int fieldOf(int column) const;
    void startRows();
    bool countApart();
    // The count made apart for a reading no longer shown is stopped, so that
    // the next reading's count does not wait behind it.
    void stopCountApart();
    void showCount(int n);
    // The rows of the query are read by their place from the start, or
    // (from split_ on) by their distance from the last row.
    bool fromEnd(int queryRow) const { return queryRow >= split_; }
    int distanceOf(int queryRow) const { return shown_ - 1 - queryRow; }
    QVariant queryValue(int queryRow, int field) const;
    QString queryText(int queryRow, int field) const;
    // The query learnt its count while rows were read: the model takes it
    // once the view has done asking.
    void noticeCount() const;
    // Changes the rows without a reset when the columns stay (a grid's
    // columns keep their widths and hidden state).
    template <class F> void changeRows(F&& change);
    int told_ = -1;   // while the rows change, the row count the views know
    bool shownInGrid_ = false;
    bool presizePending_ = false;   // the rows for the end wait for the user to rest
    bool countsHere_ = false;
    int shown_ = 0;          // query rows the model reports
    int split_ = 0;          // the first of them read from the end
    int known_ = 0;          // query rows known without counting
    bool counted_ = false;   // shown_ is the count
    mutable int noticed_ = -1;   // the reading whose count is to be taken
    int generation_ = 0;     // the query a pending count belongs to
    int countPending_ = -1;  // the reading whose count runs apart
    std::shared_ptr<db::CountStop> countStop_;   // and how to stop it
    db::DatabasePtr db_;
    std::unique_ptr<db::PagedQuery> query_;
    QStringList fields_;
    std::vector<int> columns_;   // query field of each column
    QStringList headings_;
    QStringList leading_;
    QStringList trailing_;
    std::vector<std::function<QString(const QVariant&)>> formats_;
    std::function<QString(const Row&)> rowText_;
    mutable std::vector<ShownPage> shownPages_;   // most recent first
};

} // namespace ui
