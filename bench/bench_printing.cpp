// Printing 1,000 invoices of 12 lines and a text each to a PDF file through the standard
// print form, through the garage form and through the head office's and the
// full-page invoice forms of the multi-depot edition (one job: page headers, lines,
// totals; at the first printing the totals are also written back into every
// header, and the garage form's bills of the invoices paid by bill),
// reported in pages per second, beside plain SQLite reading the same headers,
// lines and customers in the same run.
#include "bench_support.h"
#include "platform/db/db.h"
#include "platform/print/surface.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "printing/MQ_facedt.h"
#include "printing/forms.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/requests.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

const int kInvoices = benchsupport::sized(1000);
const int kLines = 12;

struct Data : benchsupport::DataFolder {
    Data() {
        auto zendaro = db::Database::open(folder + "zendaro.mdb");
        for (int c = 1; c <= 50; ++c)
            zendaro->execute("insert into strclient (clt_cod, clt_nom, clt_exem, clt_nic) values (?, ?, 0, 'FR000')",
                             {QString("%1").arg(c, 6, 10, QChar('0')), QString("CLIENT %1").arg(c)});
        auto vente = db::Database::open(folder + "vente.mdb");
        db::Transaction tx(*vente);
        for (int i = 1; i <= kInvoices; ++i) {
            const QString no = QString("%1").arg(i, 6, 10, QChar('0'));
            vente->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_ad1c, fac_cpc, fac_vilc, fac_fdat, "
                           "fac_edat, fac_sai, fac_eur, fac_rglt, fac_fco, fac_cdat, fac_rem, fac_esc, fac_port) "
                           "values (?, 'ENT', ?, ?, '12 RUE DU PORT', '69000', 'LYON', '12/03/2026', '12/04/2026', 'EUR', "
                           "100000, '01', 'N', '__/__/____', 5, 0, 15)",
                           {no, QString("%1").arg(1 + i % 50, 6, 10, QChar('0')), QString("CLIENT %1").arg(1 + i % 50)});
            vente->execute("insert into strfaclig (fac_no, fac_lg) values (?, '000')", {no});
            vente->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_memo, fac_qtel, fac_pv, fac_ht) "
                           "values (?, '013', 'TX', 'TXT', ?, 0, 0, 0)",
                           {no, QString("Livraison à l'atelier\r\nMerci de votre confiance")});
            for (int l = 1; l <= kLines; ++l)
                vente->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_lib, fac_qtel, fac_pv, fac_ht, "
                               "fac_tva) values (?, ?, ?, '000', ?, ?, 12.5, ?, ?)",
                               {no, QString("%1").arg(l, 3, 10, QChar('0')), QString("ART%1").arg(l),
                                QString("Article numéro %1 de la facture").arg(l), double(l), 12.5 * l, l % 3 ? 2.0 : 1.0});
        }
        tx.commit();
        makeCurrent("XA");
        gl_spe_nom = "SOCIETE";
    }
};

Data& invoices() {
    static Data d;
    return d;
}

// One print run of the whole range through a form, to `pdf`.
void printRange(const QString& pdf, const QString& form) {
    QFile::remove(pdf);
    // The request the invoice list's print button hands: the whole range, to print.
    const shell::PrintRequest request{documents::Kind::FAC, "000001", QString("%1").arg(kInvoices, 6, 10, QChar('0')), "000001", "EDT", "FAC", "N"};
    auto* f = static_cast<printing::PrintForm*>(ui::forms::show(form, request));
    f->Cmdedt_Click();
}

// First printing (the totals are written into every header) when
// `firstPrinting`, else a re-print (the totals are already there).
void printInvoicesToPdf(benchmark::State& state, bool firstPrinting, const QString& form = QStringLiteral("MQ_facedt")) {
    invoices();
    // ZENDARO_BENCH_PDF keeps the file printed, to look at its pages.
    const QString pdf = qEnvironmentVariable("ZENDARO_BENCH_PDF", invoices().folder + "factures.pdf");
    shell::setPrinterDialogScript([&](shell::PrinterChoice& c) {
        c.toPdf = true;
        c.pdfFile = pdf;
        return true;
    });
    ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbNo); });   // no letterhead
    auto vente = db::Database::open(invoices().folder + "vente.mdb");
    for (auto _ : state) {
        state.PauseTiming();
        if (firstPrinting) vente->execute("update strfacent set fac_ttc = null");
        state.ResumeTiming();
        printRange(pdf, form);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // Each invoice of 12 lines and a text fills one page.
    const int pages = kInvoices;
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pdf_kB"] = double(QFileInfo(pdf).size()) / 1024.0;
}
void BM_FirstPrintingToPdf(benchmark::State& state) { printInvoicesToPdf(state, true); }
void BM_ReprintToPdf(benchmark::State& state) { printInvoicesToPdf(state, false); }
void BM_GarageFirstPrintingToPdf(benchmark::State& state) {
    // Every tenth invoice is paid by bill: its bill is written too.
    db::Database::open(invoices().folder + "vente.mdb")
        ->execute("update strfacent set fac_rglt = '05', fac_maj = 2 where cast(fac_no as integer) % 10 = 0");
    printInvoicesToPdf(state, true, QStringLiteral("ZH_facedt"));
}

void BM_DepotFirstPrintingToPdf(benchmark::State& state) {
    // Every tenth invoice is paid by bill (code 60): its bill is written too.
    db::Database::open(invoices().folder + "vente.mdb")
        ->execute("update strfacent set fac_rglt = '60' where cast(fac_no as integer) % 10 = 0");
    printInvoicesToPdf(state, true, QStringLiteral("VK_facedt49"));
}

void BM_DepotInvoiceFirstPrintingToPdf(benchmark::State& state) {
    // The invoices on the full-page letterhead (without its picture file).
    printInvoicesToPdf(state, true, QStringLiteral("VK_facedt49b"));
}

// Baseline: the same headers, lines and customers read with plain SQLite.
void BM_PlainReadSameRows(benchmark::State& state) {
    invoices();
    const QByteArray vente = (invoices().folder + "vente.mdb").toUtf8();
    const QByteArray zendaro = (invoices().folder + "zendaro.mdb").toUtf8();
    for (auto _ : state) {
        sqlite3* v = benchsupport::plainOpen(QString::fromUtf8(vente));
        sqlite3* z = benchsupport::plainOpen(QString::fromUtf8(zendaro));
        sqlite3_stmt *h = nullptr, *l = nullptr, *c = nullptr;
        sqlite3_prepare_v2(v, "select * from strfacent where fac_no = ?", -1, &h, nullptr);
        sqlite3_prepare_v2(v, "select * from strfaclig where fac_no = ? and fac_lg <> '000' order by fac_lg", -1, &l, nullptr);
        sqlite3_prepare_v2(z, "select * from strclient where clt_cod = ?", -1, &c, nullptr);
        double sum = 0;
        for (int i = 1; i <= kInvoices; ++i) {
            const QByteArray no = QString("%1").arg(i, 6, 10, QChar('0')).toUtf8();
            sqlite3_bind_text(h, 1, no.constData(), -1, SQLITE_TRANSIENT);
            QByteArray cde;
            while (sqlite3_step(h) == SQLITE_ROW) cde = reinterpret_cast<const char*>(sqlite3_column_text(h, 2));
            sqlite3_reset(h);
            sqlite3_bind_text(c, 1, cde.constData(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(c) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(c, 1));
            sqlite3_reset(c);
            sqlite3_bind_text(l, 1, no.constData(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(l) == SQLITE_ROW) {
                for (int k = 0; k < sqlite3_column_count(l); ++k) benchmark::DoNotOptimize(sqlite3_column_text(l, k));
                sum += sqlite3_column_double(l, 14);
            }
            sqlite3_reset(l);
        }
        sqlite3_finalize(h);
        sqlite3_finalize(l);
        sqlite3_finalize(c);
        sqlite3_close(v);
        sqlite3_close(z);
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_FirstPrintingToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReprintToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_GarageFirstPrintingToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DepotFirstPrintingToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DepotInvoiceFirstPrintingToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainReadSameRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    printing::registerForms();
    print::setPrinter(std::make_unique<print::PrinterSurface>());
    benchmark::Initialize(&argc, argv);
    invoices();
    benchmark::RunSpecifiedBenchmarks();
    benchsupport::printMemory();
    benchmark::Shutdown();
    return 0;
}
