#include "statistics/worktable.h"
#include "data/document_states.h"

#include "data/catalogue.h"
#include "platform/os/os.h"
#include "statistics/kinds.h"
#include "statistics/selection.h"

#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace statistics {

namespace {

// Target fields of a work line, and the expression of each over a sales
// line `l`, its customer `c` and its article `a`.
struct Column {
    const char* field;
    QString expr;
};

std::vector<Column> copyColumns(const StatProfile& p) {
    const CopyKind kind = p.copy;
    std::vector<Column> cols;
    for (const char* f : {"fac_no", "fac_lg"}) cols.push_back({f, QStringLiteral("l.") + f});
    cols.push_back({"fac_art", p.trimmedArticles ? QStringLiteral("trim(l.fac_art)") : QStringLiteral("l.fac_art")});
    for (const char* f : {"fac_cok", "fac_fam", "fac_sfam", "fac_lib", "fac_libs", "fac_qtel", "fac_pa", "fac_px",
                          "fac_remf", "fac_remx", "fac_pv", "fac_ht", "fac_tar", "fac_tva", "fac_cde", "fac_cpta",
                          "fac_rep", "fac_ori", "fac_bl", "fac_uni", "fac_dat", "fac_cfm", "fac_csf", "fac_nbre",
                          "fac_imm", "fac_km", "fac_emb", "fac_pemb", "fac_memo"})
        cols.push_back({f, QStringLiteral("l.") + f});
    // The fields the line entry leaves empty come from the party and the
    // article, so that the kinds grouped on them have real groups: the
    // postcode and the salesperson of the customer (the supplier has a
    // postcode, no salesperson), the sub-sub-family of the article. A value
    // the line carries stands.
    auto orElse = [](const char* field, const QString& other) {
        return QStringLiteral("coalesce(nullif(l.%1, ''), %2)").arg(QLatin1String(field), other);
    };
    cols.push_back({"fac_ssfam", orElse("fac_ssfam", QStringLiteral("a.ssfam_art"))});
    cols.push_back({"fac_cp", orElse("fac_cp", p.suppliers ? QStringLiteral("c.fou_cp") : QStringLiteral("c.clt_cp"))});
    cols.push_back({"fac_comm", p.suppliers ? QStringLiteral("l.fac_comm") : orElse("fac_comm", QStringLiteral("c.clt_comm"))});
    cols.push_back({"fac_s1", QStringLiteral("coalesce(nullif(a.stat1_art, ''), '0')")});
    cols.push_back({"fac_s2", QStringLiteral("coalesce(nullif(a.stat2_art, ''), '0')")});
    if (p.suppliers) {
        // A supplier carries no flag: "N" tells a code missing from the supplier file.
        if (kind == CopyKind::Customer)
            cols.push_back({"fac_nom", QStringLiteral("case when c.fou_cod is null then 'INCONNU' else c.fou_nom end")});
        if (kind == CopyKind::Flagged || kind == CopyKind::Beverage)
            cols.push_back({"fac_cgra", QStringLiteral("case when c.fou_cod is null then 'N' else '' end")});
        return cols;
    }
    if (kind == CopyKind::Customer)
        cols.push_back({"fac_nom", QStringLiteral("case when c.clt_cod is null then 'INCONNU' else c.clt_nom end")});
    if (kind == CopyKind::Flagged || kind == CopyKind::Beverage)
        cols.push_back({"fac_cgra", QStringLiteral("case when c.clt_cod is null then 'N' else c.clt_csg end")});
    return cols;
}

QString fieldList(const std::vector<Column>& cols) {
    QStringList f;
    for (const Column& c : cols) f << QString::fromLatin1(c.field);
    return f.join(QStringLiteral(", "));
}

struct Source {
    QString path;
    // The kind of document of the lines: "F" invoices (current and
    // archived), "C" supplier orders, "B" deposit notes.
    QString origin;
    bool memo = true;   // the lines' notes copied (not those of the current supplier orders)
};

std::vector<Source> sourcesOf(const Statistic& s, const StatProfile& p, const Folders& f) {
    std::vector<Source> out;
    const QString lines = p.linesFile == QLatin1String("bons.mdb") ? QStringLiteral("B")
                          : p.suppliers                          ? QStringLiteral("C")
                                                                 : QStringLiteral("F");
    out.push_back({(p.linesInDataFolder ? f.data : f.statistics) + p.linesFile, lines, !p.suppliers});
    if (p.historyFiles) {
        if (s.history) {
            out.push_back({f.statistics + QStringLiteral("historic.mdb"), QStringLiteral("F")});
            if (s.from.left(4) < QLatin1String("2011"))
                out.push_back({f.statistics + QStringLiteral("histovte.mdb"), QStringLiteral("F")});
        }
        if (s.depositNotes) out.push_back({f.data + QStringLiteral("bons.mdb"), QStringLiteral("B")});
    }
    return out;
}

// A deferred transaction of the work file: the attached shared files are
// only read, so they get no write lock.
class WorkTransaction {
public:
    explicit WorkTransaction(db::Database& d) : d_(d) { d_.execute(QStringLiteral("BEGIN")); }
    ~WorkTransaction() {
        if (!done_) {
            try {
                d_.execute(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
        }
    }
    void commit() {
        d_.execute(QStringLiteral("COMMIT"));
        done_ = true;
    }

private:
    db::Database& d_;
    bool done_ = false;
};

class Attachment {
public:
    Attachment(db::Database& d, const QString& path, const QString& alias) : d_(d), alias_(alias) {
        d_.attach(path, alias);
    }
    ~Attachment() {
        try {
            d_.detach(alias_);
        } catch (...) {
        }
    }

private:
    db::Database& d_;
    QString alias_;
};

QString ordered(const QStringList& order) {
    QStringList terms = order;
    terms << QStringLiteral("rowid");
    return QStringLiteral(" order by ") + terms.join(QStringLiteral(", "));
}

} // namespace

db::DatabasePtr openWorkTable(const Folders& folders) {
    return data::openWorkFile(folders.workFile, QStringLiteral("tricpt.mdb"));
}

namespace {

QStringList groupFields(const Statistic& s, const StatProfile& p) {
    // The walkers read of a line its kind's keys, its label and its net
    // amount and quantity; the margin (purchase price of each line) and the
    // beverage deposits (taken by their sign) need every line.
    if (s.margin || p.print.deposits) return {};
    const StatisticKind* k = statisticKind(s.kind);
    return k ? k->groups : QStringList();
}

// The sums of a statistic's groups, kept as the lines are read: the net
// amounts (less the document's discount) and quantities summed exactly in
// the money type, and of each group the keys, label and origin of its first
// line. Rows read: the keys, then fac_lib, fac_ht, fac_remf, fac_qtel,
// fac_src, stat_first.
//
// A statistic may have hundreds of thousands of groups: their keys and
// values are kept as bytes in two buffers and found through a table of
// places, so that a line costs one look-up in memory that stays together,
// and the groups are sorted and forgotten without a value to free each.
class GroupSums {
public:
    explicit GroupSums(int keys) : keys_(keys) {}
    GroupSums(const GroupSums&) = delete;
    GroupSums& operator=(const GroupSums&) = delete;

    // Takes one line read; it is summed with the next few, so that the places
    // of their groups are fetched from memory while the next lines are read.
    void add(sqlite3_stmt* st) {
        Pending& line = pending_[pendingCount_];
        line.key.clear();
        line.values.clear();
        for (int i = 0; i < keys_; ++i) {
            sqlite3_value* v = sqlite3_column_value(st, i);
            const int type = sqlite3_value_type(v);
            textKeys_ = textKeys_ && (type == SQLITE_TEXT || type == SQLITE_NULL);
            keyOf(line.key, v);
            putValue(line.values, v);
        }
        line.keysEnd = line.values.size();
        putValue(line.values, sqlite3_column_value(st, keys_));
        putValue(line.values, sqlite3_column_value(st, keys_ + 4));
        line.first = sqlite3_column_int64(st, keys_ + 5);
        line.net = db::moneyOfValue(sqlite3_column_value(st, keys_ + 1))
                       .lessPercent(db::numberOfValue(sqlite3_column_value(st, keys_ + 2)));
        line.quantity = db::moneyOfValue(sqlite3_column_value(st, keys_ + 3));
        line.hash = std::hash<std::string_view>()(line.key);
        if (!places_.empty()) __builtin_prefetch(&places_[line.hash & (places_.size() - 1)]);
        if (++pendingCount_ == kAhead) settle();
    }

    // Sums the lines taken and not yet summed, in the order they were read.
    void settle() {
        // Their groups fetched first (a hint: the look-ups below decide).
        if (!places_.empty())
            for (int i = 0; i < pendingCount_; ++i)
                if (const quint32 p = places_[pending_[i].hash & (places_.size() - 1)]) __builtin_prefetch(&groups_[p - 1]);
        for (int i = 0; i < pendingCount_; ++i) sum(pending_[i]);
        pendingCount_ = 0;
    }

    size_t size() {
        settle();
        return groups_.size();
    }
    // Some groups were already written out as work lines, to be summed again.
    bool spilled() const { return spilled_; }
    // Every key read was a text or Null: the groups can be put in the order
    // the database would give them (BINARY collation) without it.
    bool textKeys() const { return textKeys_; }

    // Writes one line per group through `insert` (the keys, fac_lib, fac_ht,
    // fac_remf, fac_qtel, fac_src, stat_first), then forgets the groups.
    void writeTo(db::Database& work, const QString& insert) {
        settle();
        std::vector<const Group*> all;
        all.reserve(groups_.size());
        for (const Group& g : groups_) all.push_back(&g);
        write(work, insert, {}, all);
        spilled_ = true;
        clear();
    }

    // Writes the groups straight as the statistic's work lines, ordered on
    // the keys at `order` then on their first line, as ORDER BY would order
    // text keys; `insert` takes the run, then what writeTo writes but
    // stat_first. Only when no group was written out and the keys are texts.
    void writeOrdered(db::Database& work, const QString& insert, const QVariant& run, const std::vector<int>& order) {
        settle();
        // Where each key of the order begins among a group's values.
        std::vector<size_t> at(groups_.size() * order.size());
        std::vector<size_t> starts(static_cast<size_t>(keys_), 0);
        for (size_t g = 0; g < groups_.size(); ++g) {
            size_t p = groups_[g].values;
            for (int k = 0; k < keys_; ++k) {
                starts[size_t(k)] = p;
                p = skipValues(p, 1);
            }
            for (size_t o = 0; o < order.size(); ++o) at[g * order.size() + o] = starts[size_t(order[o])];
        }
        std::vector<size_t> sorted(groups_.size());
        for (size_t g = 0; g < sorted.size(); ++g) sorted[g] = g;
        const char* bytes = values_.data();
        std::sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
            for (size_t o = 0; o < order.size(); ++o) {
                const char* x = bytes + at[a * order.size() + o];
                const char* y = bytes + at[b * order.size() + o];
                const bool xNull = *x == 'z', yNull = *y == 'z';
                if (xNull || yNull) {
                    if (xNull != yNull) return xNull;   // Null first
                    continue;
                }
                const int c = textOf(x).compare(textOf(y));
                if (c != 0) return c < 0;
            }
            return groups_[a].first < groups_[b].first;
        });
        std::vector<const Group*> all;
        all.reserve(sorted.size());
        for (size_t g : sorted) all.push_back(&groups_[g]);
        write(work, insert, run, all);
        clear();
    }

private:
    // A line read, its sums taken and its values kept as putValue writes
    // them: the keys, then fac_lib and fac_src.
    struct Pending {
        size_t hash = 0;
        std::string key;
        std::string values;
        size_t keysEnd = 0;
        vb::Money net, quantity;
        qint64 first = 0;
    };
    static constexpr int kAhead = 16;

    void sum(const Pending& line) {
        Group* g = find(line.hash, line.key);
        if (!g) {
            Group fresh;
            fresh.hash = line.hash;
            fresh.key = keyBytes_.size();
            fresh.keyLength = line.key.size();
            keyBytes_ += line.key;
            fresh.values = values_.size();
            values_ += line.values;
            fresh.first = line.first;
            groups_.push_back(fresh);
            place(groups_.size() - 1);
            g = &groups_.back();
        } else if (line.first < g->first) {
            // An earlier line gives the group its label and origin: the keys
            // stay those first read.
            const size_t keysEnd = skipValues(g->values, keys_);
            const std::string keys = values_.substr(g->values, keysEnd - g->values);
            g->values = values_.size();
            values_ += keys;
            values_.append(line.values, line.keysEnd, std::string::npos);
            g->first = line.first;
        }
        g->net = g->net + line.net;
        g->quantity = g->quantity + line.quantity;
    }

    struct Group {
        size_t hash = 0;
        size_t key = 0, keyLength = 0;   // the grouping key, in keyBytes_
        size_t values = 0;               // the keys, fac_lib and fac_src as read, in values_
        vb::Money net;
        vb::Money quantity;
        qint64 first = 0;
    };

    Group* find(size_t hash, const std::string& key) {
        if (places_.empty()) return nullptr;
        const size_t mask = places_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const quint32 p = places_[i];
            if (p == 0) return nullptr;
            Group& g = groups_[p - 1];
            if (g.hash == hash && g.keyLength == key.size() &&
                std::memcmp(keyBytes_.data() + g.key, key.data(), key.size()) == 0)
                return &g;
        }
    }
    // Puts group n in the table of places, which stays at most half full.
    void place(size_t n) {
        if ((groups_.size()) * 2 > places_.size()) {
            places_.assign(std::max<size_t>(1024, places_.size() * 2), 0);
            for (size_t g = 0; g < groups_.size(); ++g) placeOne(g);
            return;
        }
        placeOne(n);
    }
    void placeOne(size_t n) {
        const size_t mask = places_.size() - 1;
        size_t i = groups_[n].hash & mask;
        while (places_[i] != 0) i = (i + 1) & mask;
        places_[i] = quint32(n + 1);
    }

    // A value as read, its type kept: 'z' Null, 'i' an integer, 'f' a real,
    // 't' a text and 'b' a blob (their length, then their bytes).
    static void putValue(std::string& to, sqlite3_value* v) {
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: to += 'z'; return;
        case SQLITE_INTEGER: {
            const qint64 i = sqlite3_value_int64(v);
            to += 'i';
            to.append(reinterpret_cast<const char*>(&i), sizeof i);
            return;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            to += 'f';
            to.append(reinterpret_cast<const char*>(&d), sizeof d);
            return;
        }
        default: {
            const int n = sqlite3_value_bytes(v);
            const char* text = static_cast<const char*>(sqlite3_value_blob(v));
            to += sqlite3_value_type(v) == SQLITE_BLOB ? 'b' : 't';
            to.append(reinterpret_cast<const char*>(&n), sizeof n);
            if (n > 0) to.append(text, size_t(n));
        }
        }
    }
    // The place after `count` values from `at`.
    size_t skipValues(size_t at, int count) const {
        for (int k = 0; k < count; ++k) {
            const char tag = values_[at++];
            if (tag == 'i' || tag == 'f') {
                at += 8;
            } else if (tag == 't' || tag == 'b') {
                int n = 0;
                std::memcpy(&n, values_.data() + at, sizeof n);
                at += sizeof n + size_t(n);
            }
        }
        return at;
    }
    static std::string_view textOf(const char* value) {
        int n = 0;
        std::memcpy(&n, value + 1, sizeof n);
        return std::string_view(value + 1 + sizeof n, size_t(n));
    }
    // Binds the value at `at` and gives the place after it.
    const char* bind(sqlite3_stmt* st, int index, const char* at) const {
        switch (*at) {
        case 'z': sqlite3_bind_null(st, index); return at + 1;
        case 'i': {
            qint64 i = 0;
            std::memcpy(&i, at + 1, sizeof i);
            sqlite3_bind_int64(st, index, i);
            return at + 1 + sizeof i;
        }
        case 'f': {
            double d = 0;
            std::memcpy(&d, at + 1, sizeof d);
            sqlite3_bind_double(st, index, d);
            return at + 1 + sizeof d;
        }
        default: {
            const std::string_view t = textOf(at);
            if (*at == 'b') sqlite3_bind_blob(st, index, t.data(), int(t.size()), SQLITE_STATIC);
            else sqlite3_bind_text(st, index, t.data(), int(t.size()), SQLITE_STATIC);
            return t.data() + t.size();
        }
        }
    }

    // One statement per group; a run given goes first and the place last is
    // left out.
    void write(db::Database& work, const QString& insert, const QVariant& run, const std::vector<const Group*>& groups) {
        sqlite3_stmt* st = work.prepare(insert);
        const int at = run.isValid() ? 1 : 0;
        const QByteArray runText = run.toString().toUtf8();
        for (const Group* g : groups) {
            sqlite3_reset(st);
            if (at) sqlite3_bind_text(st, 1, runText.constData(), int(runText.size()), SQLITE_STATIC);
            const char* v = values_.data() + g->values;
            for (int i = 0; i < keys_ + 1; ++i) v = bind(st, at + i + 1, v);
            sqlite3_bind_double(st, at + keys_ + 2, double(g->net.raw()) / vb::Money::kScale);
            sqlite3_bind_int(st, at + keys_ + 3, 0);
            sqlite3_bind_double(st, at + keys_ + 4, double(g->quantity.raw()) / vb::Money::kScale);
            bind(st, at + keys_ + 5, v);
            if (!at) sqlite3_bind_int64(st, keys_ + 6, g->first);
            const int rc = sqlite3_step(st);
            if (rc != SQLITE_DONE) {
                sqlite3_reset(st);
                db::raiseFromSqlite(work.handle(), rc);
            }
        }
        sqlite3_reset(st);
    }

    // Keys told apart as GROUP BY ... COLLATE BINARY tells them: Null, a
    // number (1 and 1.0 alike) or the exact bytes of a text.
    static void keyOf(std::string& key, sqlite3_value* v) {
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: key += 'z'; return;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: {
            double d = sqlite3_value_double(v);
            if (d == 0) d = 0;   // -0 and 0 are one key
            char bytes[sizeof d];
            std::memcpy(bytes, &d, sizeof d);
            key += 'n';
            key.append(bytes, sizeof d);
            return;
        }
        default: {
            const int n = sqlite3_value_bytes(v);
            const char* text = static_cast<const char*>(sqlite3_value_blob(v));
            key += sqlite3_value_type(v) == SQLITE_BLOB ? 'b' : 't';
            key.append(reinterpret_cast<const char*>(&n), sizeof n);
            if (n > 0) key.append(text, size_t(n));
        }
        }
    }

    void clear() {
        pendingCount_ = 0;
        groups_.clear();
        places_.clear();
        keyBytes_.clear();
        values_.clear();
    }

    int keys_;
    bool spilled_ = false;
    bool textKeys_ = true;
    std::array<Pending, kAhead> pending_;
    int pendingCount_ = 0;
    std::vector<Group> groups_;
    std::vector<quint32> places_;   // 0: free, else a group's index + 1
    std::string keyBytes_, values_;
};

// Groups kept in memory at most; beyond, their sums so far are written as
// work lines and summed once more with the others at the end.
constexpr size_t kGroupsInMemory = 200000;

// How the lines of one statistic are copied: the columns, the conditions on
// the lines read and on the work lines, and the groups a summed copy keeps.
struct LineCopy {
    std::vector<Column> cols;
    QString fields;        // the work table's columns, fac_src last
    QStringList exprs;     // what each column reads
    int memoColumn = 0;
    Where where;           // on the lines read (alias "l."), a short period found by the index of the dates
    Where whereAsStored;   // the same, the lines read as stored
    QString from, to;      // the period ("yyyymmdd")
    Where final;           // on the work lines
    bool once = false;     // a line held by two invoice files is counted once
    QStringList groups;    // the keys of a summed copy (empty: one work line per line)
    bool summed = false;
    QString sumFields = QStringLiteral("fac_lib, fac_ht, fac_remf, fac_qtel, fac_src");
    QSet<QString> readFields;   // of a summed copy: the copied fields its sums read
};

// Every file is there before anything is read: a missing one is named and
// the earlier statistic stays as it was.
void checkSourcesExist(const std::vector<Source>& sources) {
    for (const Source& src : sources)
        if (!os::fileExists(src.path))
            db::raise(db::errFileNotFound, QStringLiteral("Fichier '%1' introuvable.").arg(src.path));
}

LineCopy planLineCopy(const Statistic& s, const StatProfile& p, const std::vector<Source>& sources, LineShape shape) {
    LineCopy c;
    c.cols = copyColumns(p);
    c.fields = fieldList(c.cols) + QStringLiteral(", fac_src");
    for (const Column& col : c.cols) c.exprs << col.expr;
    while (QLatin1String(c.cols[size_t(c.memoColumn)].field) != QLatin1String("fac_memo")) ++c.memoColumn;
    c.where = salesLineConditions(s, p, QStringLiteral("l."));
    c.whereAsStored = salesLineConditions(s, p, QStringLiteral("l."), PeriodRead::AsStored);
    c.from = s.from;
    c.to = s.to;
    int invoiceFiles = 0;
    for (const Source& src : sources) invoiceFiles += src.origin == QLatin1String("F");
    // A line held by two invoice files (an archived invoice still in the
    // current file) is counted once: the same line of the same invoice, its
    // number, line, date and customer alike.
    c.once = invoiceFiles > 1;
    c.final = workLineConditions(s, p);
    const QString filter = kindFilter(s.kind);
    if (!filter.isEmpty()) c.final.add(filter);

    // A statistic that reads of its lines only their keys, first label and
    // sums gets one work line per run of lines with the same keys: the net
    // amounts (less the document's discount) and quantities summed exactly in
    // the money type, the label and place of the run's first line kept. The
    // groups are summed in memory as the chunks of the shared files are read,
    // then written once (and summed once more with any written early).
    c.groups = shape == LineShape::AsTheKindReads && !c.once ? groupFields(s, p) : QStringList();
    c.summed = !c.groups.isEmpty();
    if (c.summed) {
        // What the sums read of the copied fields: the groups, the summed
        // fields and those the work-line conditions name.
        const QString read = c.groups.join(QLatin1Char(' ')) + QLatin1Char(' ') + c.sumFields + QLatin1Char(' ') + c.final.text();
        for (const Column& col : c.cols) {
            const QString field = QString::fromLatin1(col.field);
            if (read.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(field)))) c.readFields.insert(field);
        }
    }
    return c;
}

// The statement that copies one chunk of a source's lines (statistic
// selection: its conditions are built from the statistic's choices).
QString sourceLinesSql(const LineCopy& c, const StatProfile& p, const Source& src, PeriodRead read) {
    QStringList sourceExprs = c.exprs;
    if (!src.memo) sourceExprs.replace(c.memoColumn, QStringLiteral("null"));
    QString select;
    // A copy that writes every field reads the party and the article of each
    // line; a summed one names only what its groups, sums and conditions read,
    // and looks a line's party or article up only when one of those needs it.
    bool party = true, article = true;
    if (c.summed) {
        party = article = false;
        QStringList named;
        for (size_t i = 0; i < c.cols.size(); ++i) {
            const QString field = QString::fromLatin1(c.cols[i].field);
            if (!c.readFields.contains(field)) continue;
            const QString& expr = sourceExprs[int(i)];
            static const QRegularExpression partyField(QStringLiteral("\\bc\\.")), articleField(QStringLiteral("\\ba\\."));
            party = party || expr.contains(partyField);
            article = article || expr.contains(articleField);
            named << expr + QStringLiteral(" as ") + field;
        }
        select = QStringLiteral("select %1, ? as fac_src, ? + l.rowid as stat_first from s.strfaclig l ")
                     .arg(named.join(QStringLiteral(", ")));
    } else {
        select = QStringLiteral("select %1, ?, 0 from s.strfaclig l ").arg(sourceExprs.join(QStringLiteral(", ")));
    }
    if (party)
        select += p.suppliers ? QStringLiteral("left join z.strfournis c on c.fou_cod = l.fac_cde ")
                              : QStringLiteral("left join z.strclient c on c.clt_cod = l.fac_cde ");
    if (article)
        select += QStringLiteral("left join z.strarticle a on a.ref_art = trim(l.fac_art) and a.col_art = l.fac_cok ");
    // the chunk's rowids bound the lines read as stored; through the index
    // of the dates they are only tested ("+")
    select += read == PeriodRead::AsStored ? QStringLiteral("where l.rowid > ? and l.rowid <= ? and ")
                                           : QStringLiteral("where +l.rowid > ? and +l.rowid <= ? and ");
    select += (read == PeriodRead::AsStored ? c.whereAsStored : c.where).text();
    // An order counts by its own header, read in the same statement as
    // its lines; a line without its header is left out. The header is
    // found by its number: "+" keeps the index of the transfer mark (most
    // orders are open) from being chosen, which would read every open
    // order's entry for each line.
    if (p.openOrdersOnly)
        select += QStringLiteral(" and exists (select 1 from s.strfacent h where h.fac_no = l.fac_no and +h.fac_cpt = " DOC_OPEN_SQL ")");
    const bool dedupe = c.once && src.origin == QLatin1String("F");
    if (dedupe)
        select += QStringLiteral(" and not exists (select 1 from temp.statlines w where "
                                 "w.fac_no = l.fac_no and w.fac_lg = l.fac_lg and w.fac_src = 'F' and "
                                 "w.fac_dat is l.fac_dat and w.fac_cde is l.fac_cde)");
    if (c.summed)
        return QStringLiteral("select %1, %2, stat_first from (%3)%4")
            .arg(c.groups.join(QStringLiteral(", ")), c.sumFields, select,
                 c.final.conditions.isEmpty() ? QString() : QStringLiteral(" where ") + c.final.text());
    return QStringLiteral("insert into temp.statlines (%1, stat_first) %2").arg(c.fields, select);
}

// The statement writing a group's sums as a line of `table`: the keys,
// fac_lib, fac_ht, fac_remf, fac_qtel, fac_src, then stat_first into the
// gathered lines or, into the work table, the run first.
QString groupInsert(const LineCopy& c, bool workTable) {
    QStringList marks;
    for (int i = 0; i < c.groups.size() + 6; ++i) marks << QStringLiteral("?");
    const QString keys = c.groups.join(QStringLiteral(", "));
    return workTable ? QStringLiteral("insert into main.strstat1 (stat_run, %1, %2) values (%3)").arg(keys, c.sumFields, marks.join(QStringLiteral(", ")))
                     : QStringLiteral("insert into temp.statlines (%1, %2, stat_first) values (%3)")
                           .arg(keys, c.sumFields, marks.join(QStringLiteral(", ")));
}

// How the period's lines of the file attached as "s" are found, from its
// first and last line dates (each an end of the index of the dates; a date
// left blank is none).
PeriodRead linesRead(db::Database& work, const LineCopy& c, qint64 lines) {
    const QString dated = QStringLiteral(" from s.strfaclig where fac_dat between '10000101' and '99991231'");
    const QString first = work.scalar(QStringLiteral("select min(fac_dat)") + dated).toString();
    const QString last = work.scalar(QStringLiteral("select max(fac_dat)") + dated).toString();
    return periodRead(c.from, c.to, first, last, lines, kChunkRows);
}

// Reads the lines of every source, chunk by chunk, into temp.statlines, or
// for a summed copy into `sums` (written to temp.statlines when they grow
// beyond what is kept in memory).
void gatherStatLines(db::Database& work, const LineCopy& c, const StatProfile& p, const std::vector<Source>& sources,
                     const Folders& folders, GroupSums& sums) {
    const QString writeSums = groupInsert(c, false);
    {
        Attachment masters(work, folders.data + QStringLiteral("zendaro.mdb"), QStringLiteral("z"));
        qint64 place = 0;   // the lines of a later file come after those of the earlier ones
        for (const Source& src : sources) {
            Attachment lines(work, src.path, QStringLiteral("s"));
            const qint64 last = work.scalar(QStringLiteral("select max(rowid) from s.strfaclig")).toLongLong();
            const QString sql = sourceLinesSql(c, p, src, linesRead(work, c, last));
            for (qint64 from = 0; from < last; from += kChunkRows) {
                QVariantList params{src.origin};
                if (c.summed) params << place;
                params << from << from + kChunkRows;
                params << c.where.params;
                if (c.summed) params << c.final.params;
                WorkTransaction chunk(work);
                if (c.summed) {
                    db::eachRow(work, sql, params, [&](sqlite3_stmt* st) { sums.add(st); });
                    if (sums.size() > kGroupsInMemory) sums.writeTo(work, writeSums);
                } else {
                    work.execute(sql, params);
                }
                chunk.commit();
            }
            place += last;
        }
    }

    // Groups that all stayed in memory are written straight as work lines.
    if (sums.spilled() && sums.size() > 0) {
        WorkTransaction written(work);
        sums.writeTo(work, writeSums);
        written.commit();
    }
}

// Where each field of a kind's order stands among its group keys; empty when
// the order reads something else (an expression).
std::vector<int> orderAmongGroups(const LineCopy& c, const QString& kind) {
    std::vector<int> at;
    for (const QString& term : kindOrder(kind)) {
        const int i = int(c.groups.indexOf(term));
        if (i < 0) return {};
        at.push_back(i);
    }
    return at;
}

// Takes the screen's earlier statistic out of the work table. A table holding
// nothing else is emptied whole, which costs less than taking its lines out
// one by one; so is one where the other screens' lines are much fewer than
// the screen's own: theirs are set aside and put back with their places, so
// that a statistic on view on another screen reads on as it was.
void replaceEarlierLines(db::Database& work, const QString& run) {
    // The other screens' lines, each part found by the index of the runs.
    const QStringList others{QStringLiteral("stat_run is null"), QStringLiteral("stat_run < ?"), QStringLiteral("stat_run > ?")};
    const auto paramsOf = [&](const QString& part) { return part.contains(QLatin1Char('?')) ? QVariantList{run} : QVariantList(); };
    qint64 kept = 0;
    for (const QString& part : others)
        kept += work.scalar(QStringLiteral("select count(*) from main.strstat1 where %1").arg(part), paramsOf(part)).toLongLong();
    if (kept == 0) {
        work.execute(QStringLiteral("delete from main.strstat1"));
        return;
    }
    // Setting a line aside and putting it back costs a few times what taking
    // one out does.
    const qint64 enough = kept * 4 + 1;
    const qint64 own =
        work.scalar(QStringLiteral("select count(*) from (select 1 from main.strstat1 where stat_run = ? limit ?)"), {run, enough})
            .toLongLong();
    if (own < enough) {
        work.execute(QStringLiteral("delete from main.strstat1 where stat_run = ?"), {run});
        return;
    }
    const QString fields =
        work.scalar(QStringLiteral("select group_concat(name, ', ') from pragma_table_info('strstat1', 'main')")).toString();
    work.execute(QStringLiteral("drop table if exists temp.statkept"));
    work.execute(QStringLiteral("create temp table statkept as select rowid as stat_place, %1 from main.strstat1 where 0").arg(fields));
    for (const QString& part : others)
        work.execute(QStringLiteral("insert into temp.statkept select rowid, %1 from main.strstat1 where %2").arg(fields, part),
                     paramsOf(part));
    work.execute(QStringLiteral("delete from main.strstat1"));
    work.execute(QStringLiteral("insert into main.strstat1 (rowid, %1) select stat_place, %1 from temp.statkept order by stat_place")
                     .arg(fields));
    work.execute(QStringLiteral("drop table temp.statkept"));
}

// Replaces the screen's earlier statistic with the gathered lines, in the
// statistic's order; the number of work lines written.
int writeStatLines(db::Database& work, const LineCopy& c, const Statistic& s, const StatProfile& p,
                   const Folders& folders, GroupSums& sums) {
    const QString run = p.screen;
    std::unique_ptr<Attachment> prices;
    if (s.margin && p.marginQuestion)
        prices = std::make_unique<Attachment>(work, folders.data + QStringLiteral("suivipa.mdb"), QStringLiteral("pa"));
    // The statistic replaces the screen's earlier one at once.
    WorkTransaction tx(work);
    if (prices) {
        // Purchase price of the latest month not after the line's month.
        const QString latest = QStringLiteral(
            "from pa.strpa p where p.pa_ref = statlines.fac_art and p.pa_aaaamm <= substr(statlines.fac_dat, 1, 6)");
        work.execute(QStringLiteral("update temp.statlines set fac_pa = (select p.pa_pamp %1 "
                                    "order by p.pa_aaaamm desc, p.rowid desc limit 1) where exists (select 1 %1)")
                         .arg(latest));
    }
    replaceEarlierLines(work, run);
    int count = 0;
    const std::vector<int> order = c.summed ? orderAmongGroups(c, s.kind) : std::vector<int>();
    if (c.summed && !sums.spilled() && sums.textKeys() && !order.empty()) {
        count = int(sums.size());
        sums.writeOrdered(work, groupInsert(c, true), run, order);
    } else if (c.summed) {
        if (sums.size() > 0) sums.writeTo(work, groupInsert(c, false));
        QStringList binaryGroups;
        for (const QString& g : c.groups) binaryGroups << g + QStringLiteral(" collate binary");
        count = work.execute(QStringLiteral("insert into main.strstat1 (stat_run, %1, %2) select ?, %1, fac_lib, "
                                            "money_sum(fac_ht), 0, money_sum(fac_qtel), fac_src from temp.statlines "
                                            "group by %3 order by %4, min(stat_first)")
                                 .arg(c.groups.join(QStringLiteral(", ")), c.sumFields,
                                      binaryGroups.join(QStringLiteral(", ")), kindOrder(s.kind).join(QStringLiteral(", "))),
                             {run});
    } else {
        QVariantList params{run};
        params << c.final.params;
        count = work.execute(QStringLiteral("insert into main.strstat1 (stat_run, %1) select ?, %1 from temp.statlines%2%3")
                                 .arg(c.fields, c.final.conditions.isEmpty() ? QString() : QStringLiteral(" where ") + c.final.text(),
                                      ordered(kindOrder(s.kind))),
                             params);
    }
    tx.commit();
    return count;
}

} // namespace

int prepareWorkLines(const Statistic& s, const StatProfile& p, const Folders& folders, LineShape shape) {
    db::DatabasePtr work = openWorkTable(folders);
    const std::vector<Source> sources = sourcesOf(s, p, folders);
    checkSourcesExist(sources);
    const LineCopy copy = planLineCopy(s, p, sources, shape);

    // The lines are first gathered in a table of this connection only, then
    // written in the statistic's order. A statistic may write hundreds of
    // thousands of work lines: with a batch job's page cache they are written
    // out at the commit, not spilled to the file page by page on the way.
    work->useBatchCache({QStringLiteral("main"), QStringLiteral("temp")});
    work->execute(QStringLiteral("drop table if exists temp.statlines"));
    work->execute(QStringLiteral("create temp table statlines as select *, 0 as stat_first from main.strstat1 where 0"));
    if (copy.once) work->execute(QStringLiteral("create index temp.statlines_key on statlines (fac_no, fac_lg, fac_src)"));
    struct DropLines {
        db::Database& d;
        ~DropLines() {
            try {
                d.execute(QStringLiteral("drop table if exists temp.statlines"));
            } catch (...) {
            }
        }
    } dropLines{*work};

    GroupSums sums(int(copy.groups.size()));
    gatherStatLines(*work, copy, p, sources, folders, sums);
    return writeStatLines(*work, copy, s, p, folders, sums);
}

} // namespace statistics
