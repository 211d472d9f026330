/*
 * Walks one run's rows of strstat1 forward in rowid order, a chunk at a time. The constructor
 * builds the query and loads the first chunk; moveNext loads another once the current one is used
 * up, resuming after the rowid kept in last_. The field readers work on the row the recordset
 * stands on, so callers test eof first.
 */
#include "statistics/worklines.h"

namespace statistics {

QStringList WorkLines::viewFields() {
    return {"fac_no",  "fac_cde", "fac_art", "fac_cok", "fac_lib", "fac_fam", "fac_sfam", "fac_ssfam", "fac_cfm", "fac_csf",
            "fac_cp",  "fac_comm", "fac_rep", "fac_dat", "fac_qtel", "fac_ht", "fac_remf", "fac_s1",  "fac_s2"};
}

WorkLines::WorkLines(db::DatabasePtr work, const QString& run, int chunk, const QStringList& fields)
    : work_(std::move(work)), run_(run), chunk_(chunk) {
    // Rowid order is the statistic's order, because the work lines are inserted already sorted.
    sql_ = QStringLiteral("select rowid as stat_pos, %1 from strstat1 indexed by strstat1_Place "
                          "where stat_run = ? and rowid > ? order by rowid limit ?")
               .arg(fields.join(QStringLiteral(", ")));
    moveFirst();
}

void WorkLines::moveFirst() {
    last_ = 0;
    exhausted_ = false;
    load();
}

void WorkLines::load() {
    rs_ = db::Recordset::open(work_, sql_, {run_, last_, chunk_});
    if (rs_->eof()) {
        exhausted_ = true;
        return;
    }
    rs_->moveLast();
    last_ = qint64(rs_->number("stat_pos"));
    // A short chunk proves the end and saves a query. With 1000 lines in chunks of 500 the second
    // is full, so a third, empty load ends the walk.
    if (rs_->recordCount() < chunk_) exhausted_ = true;
    rs_->moveFirst();
}

bool WorkLines::eof() const { return !rs_ || rs_->eof(); }

void WorkLines::moveNext() {
    if (eof()) return;
    rs_->moveNext();
    if (rs_->eof() && !exhausted_) load();
}

int WorkLines::at(const char* field) const {
    // The cache compares pointers, not text: pass string literals, not a reused buffer.
    auto it = places_.constFind(field);
    if (it != places_.constEnd()) return *it;
    const int place = rs_->fieldIndex(QString::fromLatin1(field));
    if (place < 0) rs_->value(field);   // raises the recordset's error for an unknown field
    places_.insert(field, place);
    return place;
}

QString WorkLines::text(const char* field) const { return rs_->textAt(at(field)); }
double WorkLines::number(const char* field) const { return rs_->numberAt(at(field)); }
vb::Money WorkLines::money(const char* field) const { return rs_->moneyAt(at(field)); }

vb::Money WorkLines::net() const {
    return money("fac_ht").lessPercent(number("fac_remf"));
}

QString WorkLines::articleKey() const { return text("fac_art").trimmed() + text("fac_cok"); }

QString WorkLines::articlePair() const { return text("fac_art").trimmed() + kPairSeparator + text("fac_cok"); }

int WorkLines::count() const {
    // Counts the whole run, wherever the reader stands.
    return work_->scalar(QStringLiteral("select count(*) from strstat1 where stat_run = ?"), {run_}).toInt();
}

} // namespace statistics
