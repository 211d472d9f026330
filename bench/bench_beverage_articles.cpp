// The beverage article file beside plain SQLite doing the same work in the
// same run, in turns, on connections opened with the same settings:
//   - the list over 1,000,000 articles: the screen's first selection (the
//     articles not deleted, reference order) through the list model, first
//     rows shown, beside the same statement's first page read plainly;
//   - the retrocession recalculation run over 100,000 articles (prices from
//     the parameters of their sub-sub-family, cellar price, one
//     transaction), wall time to the end of its commit, beside plain SQLite
//     reading the same columns, computing the same prices and writing them
//     in one transaction;
//   - the family codes of invoice lines over 1,000,000 lines of vente.mdb
//     and 1,000,000 of historic.mdb: 200 articles saved with new codes, each
//     save rewriting its lines in both files in one transaction, beside the
//     same statements run plainly.
// The big files are made once (outside every timed part, in a child process)
// and kept in $ZENDARO_BENCH_DIR; $ZENDARO_BENCH_ROWS sets their number.
// Prints the ratios and the memory.
#include "bench_support.h"
#include "data/writesession.h"
#include "masters/articles/gv_rules.h"
#include "platform/db/db.h"
#include "platform/ui/listmodel.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>
#include <cstdio>
#include <sqlite3.h>

using namespace masters::articles;
using namespace benchsupport;

namespace {

const int kRows = benchRows();
const int kRecalculated = 100000;
const int kShown = 40;
const int kSaves = 200;
const int kInvoices = kRows / 10;   // ten lines each

// Beverage fields spread over the articles: state, sub-sub-family (four
// retrocession rules), purchase price, contents.
void addBeverageFields(const QString& folder) {
    sqlite3* h = plainOpen(folder + "zendaro.mdb");
    sqlite3_exec(h,
                 "update strarticle set esa_art = case when rowid % 50 = 0 then 'SUPPRIME' else 'OK' end, "
                 "ssfam_art = printf('%03d', rowid % 4), dpr_eur = (rowid % 1000) / 10.0, "
                 "ta10_eur = (rowid % 700) / 10.0, ta11_art = (rowid % 3) * 0.75, ta15_art = 0.75, ta18_art = rowid % 2",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(h,
                 "delete from strparassf; insert into strparassf (num_ssfam, nom_ssfam, retro_typ, retro_col, retro_litre) "
                 "values ('000', 'Main', 'M', 0, 0), ('001', 'Colis', 'C', 1.5, 0), ('002', 'Litre', 'L', 0, 2), "
                 "('003', 'Unite', 'D', 1.5, 0.5)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

DataFolder& listFolder() {
    static DataFolder f(keptFolder("beverage_articles_" + QString::number(kRows)), [](const QString& folder) {
        auto d = db::Database::open(folder + "zendaro.mdb");
        addArticles(*d, kRows);
        d.reset();
        addBeverageFields(folder);
    });
    return f;
}

// Lines of invoices in one file: invoice i, lines 1 to 10, article salesArticle(i, k).
void writeLines(sqlite3* h) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "insert into strfaclig (fac_no, fac_lg, fac_art, fac_fam, fac_sfam, fac_ssfam) "
                       "values (?, ?, ?, '000', '000', '000')",
                       -1, &st, nullptr);
    for (int i = 1; i <= kInvoices; ++i)
        for (int k = 1; k <= 10; ++k) {
            bindText(st, 1, sixDigits(i).toUtf8());
            bindText(st, 2, QString("%1").arg(k, 3, 10, QChar('0')).toUtf8());
            bindText(st, 3, salesArticle(i, k).toUtf8());
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    sqlite3_finalize(st);
}

DataFolder& linesFolder() {
    static DataFolder f(keptFolder("beverage_lines_" + QString::number(kRows)), [](const QString& folder) {
        writeSales(folder, writeLines);
        sqlite3* h = plainOpen(folder + "historic.mdb");
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        writeLines(h);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    });
    return f;
}

struct Recalc : DataFolder {
    Recalc() {
        auto d = db::Database::open(file("zendaro.mdb"));
        addArticles(*d, kRecalculated);
        d.reset();
        addBeverageFields(folder);
    }
};

Recalc& recalcData() {
    static Recalc r;
    return r;
}

const QStringList& listFields() {
    static const QStringList f = {"ref_art",  "col_art",  "lib_art",  "tva_art",  "fam_art",  "sfam_art",
                                  "ssfam_art", "ta1_eur", "tri1",     "tri2",     "tri3",     "tri4",
                                  "dpr_eur",  "pri_eur",  "ta18_art", "ta10_eur", "ta19_art", "ta11_eur",
                                  "ta17_art", "uni_art",  "drt_art",  "typ_vin",  "d4_art",   "art_suc"};
    return f;
}

const QString kList = QStringLiteral("Select * from strarticle where esa_art = ? Order by ref_art,col_art");

// The layer: the list model over the screen's statement, the rows in view read.
double layerList() {
    const auto t0 = Clock::now();
    auto d = db::Database::open(listFolder().file("zendaro.mdb"));
    ui::QueryModel m;
    m.setQuery(d, kList, {QStringLiteral("OK")}, listFields());
    qsizetype chars = 0;
    for (int r = 0; r < kShown && r < m.rowCount(); ++r)
        for (int k = 0; k < m.columnCount(); ++k) chars += m.data(m.index(r, k)).toString().size();
    benchmark::DoNotOptimize(chars);
    return msSince(t0);
}

// Plain SQLite: the same statement, its first page read and decoded.
double plainList() {
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(listFolder().file("zendaro.mdb"));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, (kList + " limit 200").toUtf8().constData(), -1, &st, nullptr);
    bindText(st, 1, "OK");
    qsizetype chars = 0;
    int row = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        if (row++ < kShown)
            for (int k = 0; k < sqlite3_column_count(st); ++k) chars += columnText(st, k).size();
    sqlite3_finalize(st);
    sqlite3_close(h);
    benchmark::DoNotOptimize(chars);
    return msSince(t0);
}

// The program's run over every article, to the end of its commit (the
// report lines are made, not printed).
double layerRetro() {
    Recalc& r = recalcData();
    const auto t0 = Clock::now();
    auto d = db::Database::open(r.file("zendaro.mdb"));
    qsizetype chars = 0;
    const beverage::RetrocessionRun run =
        beverage::recalculateRetrocession(*d, "strarticle", false, [&](const QString& ref, vb::Money b, vb::Money a) {
            chars += beverage::retrocessionReportLine(ref, b, a).size();
        });
    if (run.articles != kRecalculated) std::printf("not every article was written (%d)\n", run.articles);
    benchmark::DoNotOptimize(chars);
    return msSince(t0);
}

// Plain SQLite: the rules read once, every article read in order, its prices
// computed in doubles rounded to three decimals, written in one transaction.
double plainRetro() {
    Recalc& r = recalcData();
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(r.file("zendaro.mdb"));
    struct Rule { std::string type; double fixed, perUnit; };
    std::map<std::string, Rule> rules;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "select num_ssfam, retro_typ, retro_col, retro_litre from strparassf", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        rules[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = {
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_double(st, 2), sqlite3_column_double(st, 3)};
    sqlite3_finalize(st);
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(h, "update strarticle set ta10_eur = ?, ta11_eur = ? where ref_art = ? and col_art = ?", -1, &up, nullptr);
    sqlite3_prepare_v2(h,
                       "select ref_art, col_art, ssfam_art, dpr_eur, ta10_eur, ta11_eur, ta11_art, ta15_art from strarticle "
                       "order by ref_art, col_art",
                       -1, &st, nullptr);
    qsizetype chars = 0;
    auto round3 = [](double v) { return std::round(v * 1000) / 1000; };
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto it = rules.find(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        if (it == rules.end()) continue;
        const Rule& rule = it->second;
        const double dpr = sqlite3_column_double(st, 3), u = sqlite3_column_double(st, 6), w = sqlite3_column_double(st, 7);
        double amount = 0;
        if (rule.type == "C") amount = rule.fixed;
        else if (rule.type == "L") amount = u > 0 ? rule.perUnit * w : 0;
        else if (rule.type == "D") amount = u <= 1 ? rule.fixed : rule.perUnit * u;
        const double retro = rule.type == "M" ? sqlite3_column_double(st, 4) : round3(dpr + amount);
        const double cellar = round3(retro * 1.13);
        if (cellar != round3(sqlite3_column_double(st, 5)))
            chars += std::snprintf(nullptr, 0, "%s ancien : %.2f - nouveau : %.2f",
                                   reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_double(st, 5), cellar);
        sqlite3_bind_double(up, 1, retro);
        sqlite3_bind_double(up, 2, cellar);
        sqlite3_bind_text(up, 3, reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(up, 4, reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), -1, SQLITE_TRANSIENT);
        sqlite3_step(up);
        sqlite3_reset(up);
    }
    sqlite3_finalize(st);
    sqlite3_finalize(up);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    benchmark::DoNotOptimize(chars);
    return msSince(t0);
}

// The articles whose codes change: every 100th of the sales articles.
QString savedArticle(int n) { return salesArticle(n * 100 + 1, 1); }

// The program: one write session per save (vente and historic attached),
// the two files' lines rewritten in one transaction.
double layerLines(int turn) {
    const auto t0 = Clock::now();
    int lines = 0;
    const QString code = QString("%1").arg(turn % 1000, 3, 10, QChar('0'));
    for (int n = 0; n < kSaves; ++n) {
        data::WriteSession s(linesFolder().folder, QStringLiteral("zendaro.mdb"));
        s.attach(QStringLiteral("vente.mdb")).attach(QStringLiteral("historic.mdb"));
        lines += beverage::updateInvoiceLineFamilies(*s, savedArticle(n), code, code, code);
    }
    benchmark::DoNotOptimize(lines);
    return msSince(t0);
}

// Plain SQLite: the same connection, attachments and statements per save.
double plainLines(int turn) {
    const auto t0 = Clock::now();
    const QByteArray code = QString("%1").arg(turn % 1000, 3, 10, QChar('0')).toUtf8();
    int lines = 0;
    for (int n = 0; n < kSaves; ++n) {
        sqlite3* h = plainOpen(linesFolder().file("zendaro.mdb"));
        exec(h, "attach database '" + linesFolder().file("vente.mdb") + "' as vente");
        exec(h, "attach database '" + linesFolder().file("historic.mdb") + "' as historic");
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const QByteArray ref = savedArticle(n).toUtf8();
        for (const char* sql : {"update vente.strfaclig set fac_fam = ?, fac_sfam = ?, fac_ssfam = ? where fac_art = ?",
                                "update historic.strfaclig set fac_fam = ?, fac_sfam = ?, fac_ssfam = ? where fac_art = ? "
                                "and fac_no > '059020'"}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
            for (int i = 1; i <= 3; ++i) bindText(st, i, code);
            bindText(st, 4, ref);
            sqlite3_step(st);
            lines += sqlite3_changes(h);
            sqlite3_finalize(st);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    benchmark::DoNotOptimize(lines);
    return msSince(t0);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    listFolder();    // made (or found) outside the timed parts
    linesFolder();
    recalcData();
    benchmark::Initialize(&argc, argv);
    resetPeak();
    printTurns(QString("list of %1 articles not deleted, first rows").arg(kRows),
               inTurns(5, [] { return layerList(); }, [] { return plainList(); }), 2);
    printTurns(QString("retrocession run over %1 articles, to the commit").arg(kRecalculated),
               inTurns(3, [] { return layerRetro(); }, [] { return plainRetro(); }), 2);
    int turn = 0;
    printTurns(QString("%1 saves rewriting their invoice lines among %2 + %2 lines").arg(kSaves).arg(kRows),
               inTurns(3, [&] { return layerLines(++turn); }, [&] { return plainLines(++turn); }), 2);
    printMemory();
    return 0;
}
