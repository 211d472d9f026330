// Printing 1,000 beverage invoices of 12 article lines (beer, spirits with
// the CNAM levy, packaging) to a PDF file through the excise print form
// GV_facedt (one landscape job: page headers, lines, duties, totals, and at
// every printing the totals written back into every header and the bills of
// the invoices paid by bill), beside plain SQLite reading the same headers,
// lines and customers; the two sides are taken in turns and their wall times
// compared.
#include "bench_support.h"
#include "platform/db/db.h"
#include "platform/print/surface.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "printing/excise/excise_form.h"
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
            zendaro->execute("insert into strclient (clt_cod, clt_nom, clt_exem, clt_nic, clt_csg) values (?, ?, 0, 'FR000', 'O')",
                             {QString("%1").arg(c, 6, 10, QChar('0')), QString("CLIENT %1").arg(c)});
        auto vente = db::Database::open(folder + "vente.mdb");
        db::Transaction tx(*vente);
        for (int i = 1; i <= kInvoices; ++i) {
            const QString no = QString("%1").arg(i, 6, 10, QChar('0'));
            vente->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_ad1c, fac_cpc, fac_vilc, fac_fdat, "
                           "fac_datf, fac_edat, fac_sai, fac_eur, fac_rglt, fac_fco, fac_cdat, fac_rem, fac_esc, fac_port, "
                           "fac_ncl) values (?, 'ENT', ?, ?, '12 RUE DU PORT', '59000', 'LILLE', '12/03/2026', '20260312', "
                           "'12/04/2026', 'EUR', 655957, ?, 'N', '__/__/____', 5, 0, 15, 'O')",
                           {no, QString("%1").arg(1 + i % 50, 6, 10, QChar('0')), QString("CLIENT %1").arg(1 + i % 50),
                            i % 10 ? QString("01") : QString("05")});
            vente->execute("insert into strfaclig (fac_no, fac_lg) values (?, '000')", {no});
            for (int l = 1; l <= kLines; ++l) {
                const bool beer = l % 2;
                vente->execute(
                    "insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_lib, fac_qtel, fac_pv, fac_ht, fac_tva, "
                    "fac_fam, fac_nbre, fac_dl, fac_cl, fac_nc, fac_cu, fac_qc, fac_va, fac_vo, fac_ap, fac_drt, fac_cnam, "
                    "fac_emb, fac_pemb) values (?, ?, ?, '000', ?, ?, ?, ?, 2, ?, '6', ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 0.5)",
                    {no, QString("%1").arg(l, 3, 10, QChar('0')), QString("ART%1").arg(l),
                     QString(beer ? "Bière blonde numéro %1" : "Whisky numéro %1").arg(l), 24.0, beer ? 1.5 : 20.0,
                     beer ? 36.0 : 480.0, beer ? "010" : "100", beer ? 5.0 : 0.0, beer ? 0.25 : 0.0, beer ? 0.25 : 0.7,
                     24.0, beer ? 6.0 : 16.8, beer ? 0.05 : 0.4, beer ? 0.3 : 6.72, beer ? "" : "1", beer ? "N" : "O",
                     beer ? 1.0 : -1.0});
            }
        }
        tx.commit();
        makeCurrent("GV");
    }
};

Data& invoices() {
    static Data d;
    return d;
}

QString pdfFile() { return qEnvironmentVariable("ZENDARO_BENCH_PDF", invoices().folder + "accises.pdf"); }

// One print run of the whole range through GV_facedt, to the PDF file.
double printRange() {
    QFile::remove(pdfFile());
    // The request the invoice list's print button hands: the whole range, to print.
    const shell::PrintRequest request{documents::Kind::FAC, "000001", QString("%1").arg(kInvoices, 6, 10, QChar('0')), "000001", "EDT", "FAC", "N"};
    return benchsupport::wallMs([&] {
        auto* f = static_cast<printing::PrintForm*>(ui::forms::show(QStringLiteral("GV_facedt"), request));
        f->Cmdedt_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return 0;
    });
}

// Every column of the rows of a statement, which is then reset for the next number.
void readRows(sqlite3_stmt* st, qsizetype& bytes) {
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            bytes += sqlite3_column_bytes(st, c);
        }
    sqlite3_reset(st);
}

// The same headers, lines and customers read with plain SQLite.
double plainRead() {
    return benchsupport::wallMs([] {
        sqlite3* v = benchsupport::plainOpen(invoices().folder + "vente.mdb");
        sqlite3* z = benchsupport::plainOpen(invoices().folder + "zendaro.mdb");
        sqlite3_stmt *h = nullptr, *l = nullptr, *c = nullptr;
        sqlite3_prepare_v2(v, "select * from strfacent where fac_no = ?", -1, &h, nullptr);
        sqlite3_prepare_v2(v, "select * from strfaclig where fac_no = ? and fac_lg <> '000' order by fac_lg", -1, &l, nullptr);
        sqlite3_prepare_v2(z, "select * from strclient where clt_cod = ?", -1, &c, nullptr);
        qsizetype bytes = 0;
        for (int i = 1; i <= kInvoices; ++i) {
            const QByteArray no = QString("%1").arg(i, 6, 10, QChar('0')).toUtf8();
            benchsupport::bindText(h, 1, no);
            QByteArray cde;
            while (sqlite3_step(h) == SQLITE_ROW) cde = reinterpret_cast<const char*>(sqlite3_column_text(h, 2));
            sqlite3_reset(h);
            benchsupport::bindText(c, 1, cde);
            readRows(c, bytes);
            benchsupport::bindText(l, 1, no);
            readRows(l, bytes);
        }
        sqlite3_finalize(h);
        sqlite3_finalize(l);
        sqlite3_finalize(c);
        sqlite3_close(v);
        sqlite3_close(z);
        return bytes;
    });
}

void BM_ExciseInvoicesToPdf(benchmark::State& state) {
    invoices();
    shell::setPrinterDialogScript([](shell::PrinterChoice& c) {
        c.toPdf = true;
        c.pdfFile = pdfFile();
        return true;
    });
    ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbYes); });   // print on this printer
    benchsupport::resetPeak();
    benchsupport::Turns turns;
    for (auto _ : state) {
        turns = benchsupport::inTurns(3, printRange, plainRead);
        state.SetIterationTime(turns.layer() / 1000.0);
    }
    state.counters["pages"] = kInvoices;
    state.counters["pages/s"] = turns.layer() > 0 ? kInvoices * 1000.0 / turns.layer() : 0;
    state.counters["pdf_kB"] = double(QFileInfo(pdfFile()).size()) / 1024.0;
    // Printing is drawing: a page costs far more than reading its rows.
    benchsupport::printTurns(QStringLiteral("1 000 factures accises en PDF / lecture SQLite"), turns, 0);
    benchsupport::printMemory("mémoire");
}

BENCHMARK(BM_ExciseInvoicesToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    printing::registerForms();
    print::setPrinter(std::make_unique<print::PrinterSurface>());
    benchmark::Initialize(&argc, argv);
    invoices();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
