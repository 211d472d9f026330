#pragma once
// A head-office data folder (the fixture's) and folders beside it: a second
// data folder, the local folder's files, the representatives' folders; rows
// added by field/value pairs and read back as text.
#include "data/localfolder.h"
#include "platform/db/db.h"
#include "platform/os/os.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace exchange_test {

class ExchangeFixture : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // A second data folder made from the same template, before any change.
        repDir_ = appDir() + "/rep/";
        QDir().mkpath(repDir_);
        for (const QString& f : QDir(dataDir()).entryList(QDir::Files)) QFile::copy(dataDir() + f, repDir_ + f);
    }
    QString repDir() const { return repDir_; }

    static db::DatabasePtr open(const QString& path) { return db::Database::open(os::findPath(path)); }
    db::DatabasePtr server(const QString& file) const { return open(dataDir() + file); }
    db::DatabasePtr local(const QString& file) const { return data::openLocalFile(file); }

    static void add(const db::DatabasePtr& d, const QString& table, const QVariantMap& row) {
        testing_support::addRow(*d, table, row);
    }
    static QString text(const db::DatabasePtr& d, const QString& sql, const QVariantList& params = {}) {
        return d->scalar(sql, params).toString();
    }
    static int count(const db::DatabasePtr& d, const QString& table, const QString& where = QString()) {
        return d->scalar("select count(*) from " + table + (where.isEmpty() ? QString() : " where " + where)).toInt();
    }
    // A document header with `lines` lines ("000" and the next ones).
    static void document(const db::DatabasePtr& d, const QString& no, const QString& lg, int lines,
                         const QVariantMap& more = {}) {
        QVariantMap h{{"fac_no", no}, {"fac_lg", lg}, {"fac_cde", "000001"}, {"fac_nom", "CLIENT " + no},
                      {"fac_ht", 10.5}, {"fac_cpt", "N"}};
        for (auto it = more.begin(); it != more.end(); ++it) h[it.key()] = it.value();
        add(d, "strfacent", h);
        for (int i = 0; i < lines; ++i)
            add(d, "strfaclig", {{"fac_no", no}, {"fac_lg", QString("%1").arg(i, 3, 10, QChar('0'))},
                                  {"fac_cde", h.value("fac_cde")}, {"fac_art", i ? "ART" : ""}, {"fac_ht", 5.25}});
    }
    static void bill(const db::DatabasePtr& d, const QString& no) {
        add(d, "strtraite", {{"trt_fact", no}, {"trt_cde", "000001"}, {"trt_ttc", 12.6}});
    }
    // "no:lg" of every header, in number order.
    static QString headers(const db::DatabasePtr& d) {
        return text(d, "select group_concat(x, ' ') from (select fac_no || ':' || fac_lg as x from strfacent order by fac_no)");
    }
    // A file's bytes, to show it was left whole.
    static QByteArray bytes(const QString& path) {
        QFile f(os::findPath(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QString repDir_;
};

} // namespace exchange_test
