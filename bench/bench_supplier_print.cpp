// Printing 1,000 supplier orders of 12 lines each (two pages each) to a PDF file through the
// supplier-order print screen (one job: page headers, ruled lines, the VAT
// table, and at this complete print the totals written back into every
// header), beside plain SQLite reading the same headers, lines and rates, in
// turns (median of each side).
#include "bench_support.h"
#include "platform/db/db.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "printing/XA_edtfou.h"
#include "printing/forms.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

const int kOrders = benchsupport::sized(1000);
const int kLines = 12;

struct Data : benchsupport::DataFolder {
    Data() {
        auto trafic = db::Database::open(folder + "trafic.mdb");
        trafic->execute("insert into strparfac (par1_cde, par1_tx) values ('1', 5.5), ('2', 20), ('3', 10)");
        trafic->execute("insert into strparrgt (cde_rglt, lib_rglt) values ('02', '30 jours fin de mois')");
        auto orders = db::Database::open(folder + "cdefou.mdb");
        db::Transaction tx(*orders);
        for (int i = 1; i <= kOrders; ++i) {
            const QString no = benchsupport::sixDigits(i);
            orders->execute("insert into strcdee (fac_no, fac_lg, fac_clt, fac_nom, fac_l1, fac_l2, fac_datf, fac_datc, "
                            "fac_refc, fac_mon, fac_rem, fac_esc, fac_port, fac_rglt) values (?, 'ENT', ?, ?, 'ZONE NORD', "
                            "'44000 NANTES', '12/03/2026', '__/__/____', 'R12', 'EUR', 5, 0, 15, '02')",
                            {no, benchsupport::sixDigits(1 + i % 50), QString("FOURNISSEUR %1").arg(1 + i % 50)});
            for (int l = 1; l <= kLines; ++l)
                orders->execute("insert into strcdel (fac_no, fac_lg, fac_ref, fac_fref, fac_li1, fac_li2, fac_qte, fac_qrel, "
                                "fac_px, fac_pv, fac_ht, fac_ttc, fac_tva) values (?, ?, ?, ?, ?, 'COLIS DE 6', ?, 0, 12.5, "
                                "12.5, ?, ?, ?)",
                                {no, QString("%1").arg(l, 3, 10, QChar('0')), QString("REF%1").arg(l), QString("F%1").arg(l),
                                 QString("Article numéro %1 de la commande").arg(l), double(l), 12.5 * l, 15.0 * l,
                                 l % 3 ? "2" : "1"});
        }
        tx.commit();
        makeCurrent("IR");
    }
};

// The whole range printed through the screen, to `pdf`.
double printOrders(const QString& pdf) {
    QFile::remove(pdf);
    gl_typ_doc = "CDE";
    gl_mode_edt = "EDT";
    gl_num_deb = "000001";
    gl_num_fin = benchsupport::sixDigits(kOrders);
    auto* f = static_cast<XA_edtfou*>(ui::forms::show("XA_edtfou"));
    f->cmdok_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return double(QFileInfo(pdf).size());
}

// The same headers, lines, rates and payment terms read with plain SQLite.
double plainRead(const QString& folder) {
    sqlite3* o = benchsupport::plainOpen(folder + "cdefou.mdb");
    sqlite3* t = benchsupport::plainOpen(folder + "trafic.mdb");
    sqlite3_stmt *h = nullptr, *l = nullptr, *r = nullptr, *g = nullptr;
    sqlite3_prepare_v2(o, "select * from strcdee where fac_no = ?", -1, &h, nullptr);
    sqlite3_prepare_v2(o, "select * from strcdel where fac_no = ? and fac_lg <> '000' order by fac_no, fac_lg", -1, &l, nullptr);
    sqlite3_prepare_v2(t, "select par1_tx from strparfac", -1, &r, nullptr);
    sqlite3_prepare_v2(t, "select lib_rglt from strparrgt where cde_rglt = '02'", -1, &g, nullptr);
    double sum = 0;
    for (int i = 1; i <= kOrders; ++i) {
        const QByteArray no = benchsupport::sixDigits(i).toUtf8();
        for (sqlite3_stmt* s : {h, l}) {
            sqlite3_bind_text(s, 1, no.constData(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(s) == SQLITE_ROW)
                for (int k = 0; k < sqlite3_column_count(s); ++k) {
                    benchmark::DoNotOptimize(sqlite3_column_text(s, k));
                    sum += sqlite3_column_double(s, k);
                }
            sqlite3_reset(s);
        }
        for (sqlite3_stmt* s : {r, g}) {
            while (sqlite3_step(s) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
            sqlite3_reset(s);
        }
    }
    for (sqlite3_stmt* s : {h, l, r, g}) sqlite3_finalize(s);
    sqlite3_close(o);
    sqlite3_close(t);
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    printing::registerForms();
    ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbOK); });
    static Data data;
    // ZENDARO_BENCH_PDF keeps the file printed, to look at its pages.
    const QString pdf = qEnvironmentVariable("ZENDARO_BENCH_PDF", data.folder + "commandes.pdf");
    shell::setPrinterDialogScript([&](shell::PrinterChoice& c) {
        c.toPdf = true;
        c.pdfFile = pdf;
        return true;
    });
    benchsupport::resetPeak();
    const benchsupport::Turns t = benchsupport::inTurns(
        3, [&] { return benchsupport::wallMs([&] { return printOrders(pdf); }); },
        [&] { return benchsupport::wallMs([&] { return plainRead(data.folder); }); });
    benchsupport::printTurns(QStringLiteral("%1 supplier orders of %2 lines printed to PDF").arg(kOrders).arg(kLines), t, 0);
    // The aim: 1,000 orders under 15 s (about 130 pages a second), the
    // program's median from the user's click to the file written.
    benchsupport::printWithin(QStringLiteral("%1 supplier orders printed to PDF, program's median").arg(kOrders), t.layer(),
                              15000 * double(kOrders) / 1000,
                              QStringLiteral(" (%1 pages, %2 kB)").arg(2 * kOrders).arg(QFileInfo(pdf).size() / 1024));
    benchsupport::printMemory();
    return 0;
}
