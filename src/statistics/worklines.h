#pragma once
// The work lines of a statistic read forward, a short chunk of rows at a
// time by their place in the statistic: between two pages nothing is held
// open on the work file, and memory does not grow with the statistic.
#include "platform/db/db.h"
#include "platform/vb/money.h"

#include <QHash>
#include <memory>

namespace statistics {

class WorkLines {
public:
    // The fields the screen view reads; a print may ask for more.
    static QStringList viewFields();
    WorkLines(db::DatabasePtr work, const QString& run, int chunk = 500, const QStringList& fields = viewFields());
    // Back to the first line.
    void moveFirst();
    bool eof() const;
    void moveNext();
    // Fields of the current line; Null gives "" and 0.
    QString text(const char* field) const;
    double number(const char* field) const;
    vb::Money money(const char* field) const;
    // fac_ht less the document's overall discount fac_remf (per cent).
    vb::Money net() const;
    // fac_art without its surrounding blanks, then fac_cok: the article as shown.
    QString articleKey() const;
    // The same pair kept apart, for comparisons ("AB" "C01" is not "ABC" "01").
    QString articlePair() const;
    // A key of articlePair() as it is shown.
    static QString shown(const QString& key) { return QString(key).remove(kPairSeparator); }
    static constexpr QChar kPairSeparator = QChar(0x1F);
    int count() const;

private:
    void load();
    // The place of a field in the lines read (the same for every chunk).
    int at(const char* field) const;
    db::DatabasePtr work_;
    QString run_;
    int chunk_;
    QString sql_;
    qint64 last_ = 0;     // place of the last line read
    bool exhausted_ = false;
    std::unique_ptr<db::Recordset> rs_;
    mutable QHash<const char*, int> places_;
};

} // namespace statistics
