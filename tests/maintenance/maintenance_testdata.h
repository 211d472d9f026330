#pragma once
// A data folder for the maintenance job tests, with the files the jobs write
// open on connections of their own (as another workstation would see them).
#include "support/fixture.h"
#include "support/rows.h"

#include "platform/db/db.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QStringEncoder>
#include <functional>

namespace maintenance_test {

class MaintenanceFixture : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        zendaro = open("zendaro.mdb");
        stocks = open("stocks.mdb");
        vente = open("vente.mdb");
        historic = open("historic.mdb");
    }
    void TearDown() override {
        zendaro.reset();
        stocks.reset();
        vente.reset();
        historic.reset();
        AppFixture::TearDown();
    }
    db::DatabasePtr open(const QString& file) { return db::Database::open(dataDir() + file); }
    static void add(const db::DatabasePtr& d, const QString& table, const QVariantMap& values) {
        testing_support::addRow(*d, table, values);
    }
    void article(const QString& ref, QVariantMap more = {}) {
        more.insert("ref_art", ref);
        if (!more.contains("col_art")) more.insert("col_art", "000");
        add(zendaro, "strarticle", more);
    }
    void movement(const QString& ref, const QString& kind, const QString& tri, double qty, double price,
                  QVariantMap more = {}) {
        more.insert("ref_stk", ref);
        if (!more.contains("col_stk")) more.insert("col_stk", "000");
        more.insert("eta_stk", kind);
        more.insert("tri_stk", tri);
        more.insert("qte_stk", qty);
        more.insert("pri_stk", price);
        add(stocks, "strmvtstk", more);
    }
    // An invoice: its header and line "000", then article lines.
    void invoice(const db::DatabasePtr& d, const QString& no, const QString& day, const QString& customer,
                 const QStringList& articles, QVariantMap header = {}) {
        header.insert("fac_no", no);
        header.insert("fac_datf", day);
        header.insert("fac_cde", customer);
        add(d, "strfacent", header);
        add(d, "strfaclig", {{"fac_no", no}, {"fac_lg", "000"}, {"fac_art", ""}, {"fac_cde", customer}});
        int lg = 0;
        for (const QString& a : articles)
            add(d, "strfaclig", {{"fac_no", no}, {"fac_lg", QStringLiteral("%1").arg(++lg, 3, 10, QLatin1Char('0'))},
                                 {"fac_art", a}, {"fac_cde", customer}, {"fac_dat", day}});
    }
    QVariant value(const db::DatabasePtr& d, const QString& sql, const QVariantList& params = {}) {
        return d->scalar(sql, params);
    }
    void writeWindowsFile(const QString& name, const QString& text) {
        QFile f(dataDir() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QStringEncoder enc("windows-1252");
        f.write(enc(text));
    }

    db::DatabasePtr zendaro, stocks, vente, historic;
};

// A message of a long job is never shown under its progress window: the
// window is gone before the job's closing message or its refusal. Answers
// Yes to a question, OK to the rest.
struct ProgressAtMessages {
    ProgressAtMessages() {
        ui::setResponder([this](const ui::ShownMessage& m) {
            for (QWidget* w : QApplication::allWidgets())
                if (qobject_cast<QProgressDialog*>(w)) under << m.prompt;
            if (m.buttons() == ui::vbOKCancel || m.buttons() == ui::vbYesNo)
                if (onQuestion) onQuestion();
            return int(m.buttons() == ui::vbYesNo ? ui::vbYes : ui::vbOK);
        });
    }
    QStringList under;                 // the messages shown while a progress window was there
    std::function<void()> onQuestion;   // what happens while a question waits for its answer
};

} // namespace maintenance_test
