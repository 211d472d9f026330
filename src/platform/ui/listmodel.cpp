#include "platform/ui/listmodel.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QPromise>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>

namespace ui {

QString QueryModel::Row::text(const QString& field) const { return m_.text(row_, field); }
QVariant QueryModel::Row::value(const QString& field) const { return m_.value(row_, field); }

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent) {}
QueryModel::~QueryModel() { stopCountApart(); }

template <class F>
void QueryModel::changeRows(F&& change) {
    const int columnsBefore = columnCount();
    const int before = rowCount();
    told_ = before;   // what the views know until they are told otherwise
    change();
    forgetShown();
    const int after = int(leading_.size()) + shown_ + int(trailing_.size());
    if (columnCount() == columnsBefore && columnsBefore > 0 && after == before && before > 0 && shownInGrid_ &&
        !rowText_) {
        // As many rows as before (a list of a million rows read again, a
        // letter typed in a search): its grid keeps its rows and only their
        // texts change. Taking a million rows out and back costs a grid's
        // headers milliseconds per reading; the grid drops its current row
        // and selection as it would for rows taken out (rowsRefilled).
        told_ = -1;
        emit rowsRefilled();
        // what else pointed at a row points at none, as for rows taken out
        const QModelIndexList kept = persistentIndexList();
        if (!kept.isEmpty()) changePersistentIndexList(kept, QModelIndexList(kept.size()));
        emit dataChanged(index(0, 0), index(after - 1, columnCount() - 1));
        emit rowsReplaced();
        return;
    }
    if (before > 0) {
        beginRemoveRows(QModelIndex(), 0, before - 1);
        told_ = 0;
        endRemoveRows();
    }
    told_ = 0;
    if (columnCount() != columnsBefore) {
        beginResetModel();
        told_ = -1;
        endResetModel();
    } else {
        if (after > 0) {
            beginInsertRows(QModelIndex(), 0, after - 1);
            told_ = -1;
            endInsertRows();
        }
        told_ = -1;
    }
    emit rowsReplaced();
}

void QueryModel::setShownInGrid(bool inGrid) {
    shownInGrid_ = inGrid;
    if (!inGrid) makeRoomForEnd();
}

void QueryModel::setQuery(db::DatabasePtr db, const QString& sql, const QVariantList& params, const QStringList& fields) {
    auto q = std::make_unique<db::PagedQuery>(db, sql, params, fields);
    changeRows([&] {
        db_ = std::move(db);
        query_ = std::move(q);
        fields_ = fields;
        columns_.clear();
        if (fields_.isEmpty())
            for (int i = 0; i < query_->fieldCount(); ++i) columns_.push_back(i);
        else
            for (const QString& f : fields_) columns_.push_back(query_->fieldIndex(f));
        startRows();
    });
}

// The first page gives the rows shown at once; the count follows. A grid's
// list shows meanwhile as many rows as its table can hold at most, the
// second half read from the end, so that its end is there before the count.
// Those rows wait for the user to rest (kPresizeDelayMs) when the grid has
// other rows now: a reading at each letter typed would otherwise set aside a
// million rows each time. A grid holding that many already keeps them.
static constexpr int kPresizeDelayMs = 150;

void QueryModel::startRows() {
    stopCountApart();
    ++generation_;
    shown_ = split_ = known_ = 0;
    counted_ = false;
    presizePending_ = false;
    if (!query_) return;
    try {
        shown_ = split_ = known_ = query_->knownRows();
        if (!query_->counted() && !rowText_) {
            const int most = query_->rowsAtMost();
            if (most > shown_) {
                const int lead = int(leading_.size()), trail = int(trailing_.size());
                if (shownInGrid_ && told_ != lead + most + trail) {
                    presizePending_ = true;
                } else {
                    split_ = qMax(known_, most / 2);
                    shown_ = most;
                }
            }
        }
    } catch (const std::exception& e) {
        qWarning() << "list rows:" << e.what();
        shown_ = split_ = known_;
        presizePending_ = false;
        return;
    }
    if (query_->counted()) {
        counted_ = true;
        return;
    }
    const int generation = generation_;
    if (presizePending_)
        QTimer::singleShot(kPresizeDelayMs, this, [this, generation] {
            if (generation == generation_) makeRoomForEnd();
        });
    // A combo box's rows are counted when its list is first shown or
    // scrolled (fetchMore), not with every reading.
    if (rowText_) return;
    if (!countApart()) {
        QTimer::singleShot(30, this, [this, generation] {
            if (generation == generation_) completeCount();
        });
    }
}

// The rows set aside for the end: after the rows read from the start, the
// second half of the table's room read from the end.
void QueryModel::makeRoomForEnd() {
    if (!presizePending_) return;
    presizePending_ = false;
    if (!query_ || counted_) return;
    if (query_->counted()) {   // counted meanwhile by its rows read from both ends
        completeCount();
        return;
    }
    int most = 0;
    try {
        most = query_->rowsAtMost();
    } catch (const std::exception& e) {
        qWarning() << "list rows:" << e.what();
        return;
    }
    if (most <= shown_) return;
    const int lead = int(leading_.size());
    beginInsertRows(QModelIndex(), lead + shown_, lead + most - 1);
    split_ = qMax(shown_, most / 2);
    shown_ = most;
    endInsertRows();
}

// The rows are counted on a connection of the worker's own, reading the file
// as it is then, while the window goes on answering; the count comes back to
// this thread as an event, and is dropped when the list was read again
// meanwhile. A connection inside a transaction sees rows no other connection
// sees yet: its lists are counted on it, after the first rows are shown.
// The counts run in a pool of their own, at the lowest priority the system
// gives (on one processor the window goes first). A count no longer wanted
// (the list read again, in another order, or closed) is stopped: the counts
// of a user clicking heading after heading do not queue up before the count
// of the list shown.
static QThreadPool& countPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(2);
        p->setThreadPriority(QThread::IdlePriority);
        return p;
    }();
    return *pool;
}

bool QueryModel::countApart() {
    if (!db_ || db_->inTransaction() || db_->path().isEmpty() || countsHere_) return false;
    if (countPending_ == generation_) return true;   // already on its way
    struct Job {
        QString path, sql;
        QVariantList params;
        QList<QPair<QString, QString>> attached;
        QPromise<qint64> promise;
        std::shared_ptr<db::CountStop> stop = std::make_shared<db::CountStop>();
    };
    auto job = std::make_shared<Job>();
    try {
        job->path = db_->path();
        job->sql = query_->countSql();
        job->params = query_->params();
        job->attached = db_->attachedFiles();
    } catch (const std::exception&) {
        return false;
    }
    auto* watcher = new QFutureWatcher<qint64>(this);
    const int generation = generation_;
    connect(watcher, &QFutureWatcher<qint64>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != generation_ || !query_) return;
        if (query_->counted()) {
            // counted meanwhile by its rows read from both ends: placed now
            if (!counted_) completeCount();
            return;
        }
        const qint64 n = watcher->future().resultCount() > 0 ? watcher->result() : -1;
        if (n < 0) completeCount();   // not counted apart (an engine error): here
        else showCount(int(n));
    });
    watcher->setFuture(job->promise.future());
    job->promise.start();
    countPending_ = generation_;
    countStop_ = job->stop;
    countPool().start([job] {
        const std::optional<qint64> n = db::countApart(job->path, job->attached, job->sql, job->params, job->stop.get());
        job->promise.addResult(n ? *n : -1);
        job->promise.finish();
    });
    return true;
}

void QueryModel::stopCountApart() {
    if (countStop_) countStop_->stop();
    countStop_.reset();
}

void QueryModel::showCount(int n) {
    if (!query_) return;
    query_->setCount(n);
    completeCount();
}

void QueryModel::setCountsHere(bool here) { countsHere_ = here; }

// The count places the rows: those read from the end keep their distance
// from the last row, the rows missing or too many are those between.
void QueryModel::completeCount() {
    if (!query_) return;
    int n = shown_;
    try {
        n = query_->rowCount();
    } catch (const std::exception& e) {
        qWarning() << "list count:" << e.what();
        return;
    }
    const int lead = int(leading_.size());
    const bool placed = !counted_ && split_ < shown_;
    counted_ = true;
    presizePending_ = false;   // the rows come counted
    if (n > shown_) {
        // the rows missing come before those read from the end (at the end
        // when none is)
        const bool none = split_ == shown_;
        beginInsertRows(QModelIndex(), lead + split_, lead + split_ + n - shown_ - 1);
        shown_ = n;
        if (none) split_ = n;
        endInsertRows();
    } else if (n < shown_) {
        // As many rows from the end as there are, the others from the start;
        // fewer rows than were read from the end are all those of the start,
        // unless the list is looked at near its end: the rows in view stay.
        int fromEnd = qMin(shown_ - split_, n);
        if (fromEnd == n && n <= split_ && !query_->lastUsedFromEnd()) fromEnd = 0;
        const int first = n - fromEnd;
        beginRemoveRows(QModelIndex(), lead + first, lead + shown_ - fromEnd - 1);
        shown_ = n;
        split_ = first;
        endRemoveRows();
    }
    // the rows from the end are numbered now
    if (placed && split_ < shown_) emit headerDataChanged(Qt::Vertical, lead + split_, lead + shown_ - 1);
}

void QueryModel::noticeCount() const {
    if (counted_ || !query_ || !query_->counted() || noticed_ == generation_) return;
    noticed_ = generation_;
    auto* self = const_cast<QueryModel*>(this);
    const int generation = generation_;
    QMetaObject::invokeMethod(
        self, [self, generation] { if (generation == self->generation_ && !self->counted_) self->completeCount(); },
        Qt::QueuedConnection);
}

QVariant QueryModel::queryValue(int r, int f) const {
    const QVariant v = fromEnd(r) ? query_->valueFromEnd(distanceOf(r), f) : query_->value(r, f);
    noticeCount();
    return v;
}

QString QueryModel::queryText(int r, int f) const {
    const QString t = fromEnd(r) ? query_->textFromEnd(distanceOf(r), f) : query_->text(r, f);
    noticeCount();
    return t;
}

qint64 QueryModel::rowid(int row) const {
    const int r = row - int(leading_.size());
    if (!query_ || r < 0 || r >= shown_) return -1;
    try {
        const qint64 id = fromEnd(r) ? query_->rowidFromEnd(distanceOf(r)) : query_->rowid(r);
        noticeCount();
        return id;
    } catch (const std::exception& e) {
        qWarning() << "list row:" << e.what();
        return -1;
    }
}

bool QueryModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && query_ && !counted_;
}

// The view reached the end of the rows known before the count: the count
// is asked for apart (the rows come when it arrives), or made here.
void QueryModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !query_ || counted_) return;
    if (presizePending_) {   // the end of the rows read: the rows for the list's end now
        makeRoomForEnd();
        return;
    }
    if (query_->counted() || !countApart()) completeCount();
}

void QueryModel::clear() {
    changeRows([&] {
        query_.reset();
        startRows();
    });
}

void QueryModel::refresh() {
    changeRows([&] {
        if (query_) query_->refresh();
        startRows();
    });
}

void QueryModel::setHeadings(const QStringList& headings) {
    const int before = columnCount();
    const bool reset = !rowText_ && qMax(qMax(int(columns_.size()), int(fields_.size())), int(headings.size())) != before;
    if (reset) beginResetModel();
    headings_ = headings;
    forgetShown();
    if (reset) endResetModel();
    else if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void QueryModel::setFormat(int column, std::function<QString(const QVariant&)> format) {
    if (column < 0) return;
    if (int(formats_.size()) <= column) formats_.resize(size_t(column) + 1);
    formats_[size_t(column)] = std::move(format);
    forgetShown();
}

void QueryModel::setRowText(std::function<QString(const Row&)> rowText) {
    changeRows([&] { rowText_ = std::move(rowText); });
}

void QueryModel::setLeadingRows(const QStringList& rows) {
    changeRows([&] { leading_ = rows; });
}

void QueryModel::setTrailingRows(const QStringList& rows) {
    changeRows([&] { trailing_ = rows; });
}

int QueryModel::queryRowCount() const {
    const_cast<QueryModel*>(this)->completeCount();
    return shown_;
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    if (told_ >= 0) return told_;
    return int(leading_.size()) + shown_ + int(trailing_.size());
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    if (rowText_) return 1;
    // the columns asked for stay while no query runs (a failed or cleared list)
    return qMax(qMax(int(columns_.size()), int(fields_.size())), int(headings_.size()));
}

int QueryModel::fieldOf(int column) const {
    return column >= 0 && column < int(columns_.size()) ? columns_[size_t(column)] : -1;
}

QVariant QueryModel::value(int row, const QString& field) const {
    const int r = row - int(leading_.size());
    if (!query_ || r < 0 || r >= shown_) return QVariant();
    try {
        return queryValue(r, query_->fieldIndex(field));
    } catch (const std::exception& e) {
        qWarning() << "list row:" << e.what();
        return QVariant();
    }
}

QString QueryModel::text(int row, const QString& field) const {
    const int r = row - int(leading_.size());
    if (!query_ || r < 0 || r >= shown_) return QString();
    try {
        return queryText(r, query_->fieldIndex(field));
    } catch (const std::exception& e) {
        qWarning() << "list row:" << e.what();
        return QString();
    }
}

int QueryModel::findRow(const QString& field, const QVariant& value, int limit) const {
    if (!query_) return -1;
    const int f = query_->fieldIndex(field);
    if (f < 0) return -1;
    const QString wanted = value.toString();
    const int n = qMin(queryRowCount(), limit);   // counts the rows first
    try {
        for (int r = 0; r < n; ++r)
            if (queryText(r, f).compare(wanted, Qt::CaseInsensitive) == 0) return r + int(leading_.size());
    } catch (const std::exception&) {
    }
    return -1;
}

void QueryModel::forgetShown() const { shownPages_.clear(); }

// The row texts of one page, made when the page is first shown: a combo box
// then costs a look-up per row as it is scrolled and painted.
const QueryModel::ShownPage& QueryModel::shownPage(int index) const {
    if (!shownPages_.empty() && shownPages_.front().index == index) return shownPages_.front();
    for (size_t i = 1; i < shownPages_.size(); ++i) {
        if (shownPages_[i].index != index) continue;
        std::rotate(shownPages_.begin(), shownPages_.begin() + qsizetype(i), shownPages_.begin() + qsizetype(i) + 1);
        return shownPages_.front();
    }
    // the page evicted gives its room to the new one
    ShownPage p;
    if (shownPages_.size() >= kShownPages) {
        p = std::move(shownPages_.back());
        shownPages_.pop_back();
        p.texts.resize(0);
        p.ends.clear();
    }
    p.index = index;
    p.count = query_->pageView(index).count();
    // the row text reads its fields through the model
    const int first = int(leading_.size()) + index * query_->pageSize();
    p.ends.reserve(size_t(p.count));
    for (int r = 0; r < p.count; ++r) {
        p.texts.append(rowText_(Row(const_cast<QueryModel&>(*this), first + r)));
        p.ends.push_back(quint32(p.texts.size()));
    }
    shownPages_.insert(shownPages_.begin(), std::move(p));
    return shownPages_.front();
}

// A grid's cell is made from its page as it is asked for: the page is kept by
// the query, and a text made per cell is what the view takes anyway.
QString QueryModel::queryCellText(int r, int column) const {
    const int size = query_->pageSize();
    const int i = r % size;
    if (rowText_) {
        const ShownPage& p = shownPage(r / size);
        if (i < p.count) return p.cell(size_t(i));
        // a row past those the file holds now (it changed since it was counted)
        return rowText_(Row(const_cast<QueryModel&>(*this), r + int(leading_.size())));
    }
    const int f = fieldOf(column);
    if (f < 0) return QString();
    const bool end = fromEnd(r);
    const int at = end ? distanceOf(r) : r;
    const db::PagedQuery::PageView view = end ? query_->endPageView(at / size) : query_->pageView(at / size);
    noticeCount();
    const size_t c = size_t(column);
    const bool formatted = c < formats_.size() && formats_[c];
    if (at % size < view.count()) return formatted ? formats_[c](view.value(at % size, f)) : view.text(at % size, f);
    return formatted ? formats_[c](QVariant()) : QString();
}

QString QueryModel::cellText(int row, int column) const {
    const int lead = int(leading_.size());
    if (row < 0 || column < 0) return QString();
    if (row < lead) return column == 0 ? leading_[row] : QString();
    if (row >= lead + shown_) {
        const int t = row - lead - shown_;
        return column == 0 && t < int(trailing_.size()) ? trailing_[t] : QString();
    }
    if (!query_) return QString();
    try {
        return queryCellText(row - lead, rowText_ ? 0 : column);
    } catch (const std::exception& e) {
        qWarning() << "list row:" << e.what();
        return QString();
    }
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return QVariant();
    const int row = index.row();
    const int lead = int(leading_.size());
    if (row < lead || row >= lead + shown_) return index.column() == 0 ? QVariant(cellText(row, 0)) : QVariant();
    if (!query_ || (!rowText_ && fieldOf(index.column()) < 0)) return QVariant();
    return cellText(row, index.column());
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Vertical) {
        // a row read from the end has no number until the rows are counted
        const int r = section - int(leading_.size());
        if (!counted_ && r >= split_ && r < shown_) return QVariant();
        return section + 1;
    }
    if (section >= 0 && section < headings_.size()) return headings_[section];
    if (query_ && !rowText_) {
        const int f = fieldOf(section);
        if (f >= 0) return query_->fieldInfo(f).name;
    }
    return QVariant();
}

} // namespace ui

#include "moc_listmodel.cpp"
