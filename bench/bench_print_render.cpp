// Rendering a recorded run page by page: 1,000 and 2,000 pages of a list
// (60 rows and their rules per page). The time per run must grow with the
// page count (about twice for twice the pages), not with its square. The
// baseline draws the same operations straight on the painter, as a run
// without a recording would.
#include "bench_support.h"
#include "platform/print/surface.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

print::Document makeRun(int pages) {
    print::RecordingSurface s;
    s.setFont("Arial", 8);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) s.newPage();
        s.printAt(100, 100, QStringLiteral("Page : %1").arg(page));
        for (int row = 0; row < 60; ++row) {
            const double y = 600 + row * 240;
            s.printAt(200, y, QStringLiteral("ART%1").arg(row));
            s.printAt(3000, y, QStringLiteral("Désignation de l'article %1").arg(row));
            s.line(100, y + 220, 11000, y + 220);
        }
    }
    s.endDoc();
    return s.last();
}

// A small target: the cost measured is the page lookup and the drawing calls.
void renderAll(const print::Document& d) {
    QImage img(80, 110, QImage::Format_RGB32);
    for (int page = 1; page <= d.pages; ++page) {
        QPainter p(&img);
        p.scale(80.0 / 11900, 110.0 / 16800);
        print::renderPage(p, d, page);
    }
}

void BM_RenderRecordedRun(benchmark::State& state) {
    const print::Document d = makeRun(int(state.range(0)));
    for (auto _ : state) renderAll(d);
    state.counters["pages"] = double(d.pages);
}
BENCHMARK(BM_RenderRecordedRun)->Arg(benchsupport::sized(1000))->Arg(benchsupport::sized(2000))->Unit(benchmark::kMillisecond);

// Baseline: the same drawing straight on the painter.
void BM_DrawDirectly(benchmark::State& state) {
    const int pages = int(state.range(0));
    const QFont f = print::twipsFont("Arial", 8, false, false, false);
    for (auto _ : state) {
        QImage img(80, 110, QImage::Format_RGB32);
        for (int page = 1; page <= pages; ++page) {
            QPainter p(&img);
            p.scale(80.0 / 11900, 110.0 / 16800);
            p.setFont(f);
            p.drawText(QPointF(100, 300), QStringLiteral("Page : %1").arg(page));
            for (int row = 0; row < 60; ++row) {
                const double y = 600 + row * 240;
                p.drawText(QPointF(200, y + 200), QStringLiteral("ART%1").arg(row));
                p.drawText(QPointF(3000, y + 200), QStringLiteral("Désignation de l'article %1").arg(row));
                p.drawLine(QPointF(100, y + 220), QPointF(11000, y + 220));
            }
        }
    }
}
BENCHMARK(BM_DrawDirectly)->Arg(benchsupport::sized(1000))->Arg(benchsupport::sized(2000))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchsupport::printMemory();
    return 0;
}
