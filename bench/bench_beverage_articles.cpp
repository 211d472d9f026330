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
//     same statements run plainly;
//   - the list and the retrocession run again on the article file as of 2012
//     (its own table strart2012, named by its profile);
//   - each retrocession run again on a folder of a quarter of the articles,
//     the two sizes in alternation, for its growth.
// The big files are made once (outside every timed part, in a child process)
// and kept in $ZENDARO_BENCH_DIR; $ZENDARO_BENCH_ROWS sets their number,
// $ZENDARO_BENCH_TURNS the turns of each comparison and $ZENDARO_BENCH_CASES
// the comparisons run (a comma list of list, retro, lines, list2012,
// retro2012; all by default). Prints the ratios and the memory.
#include "bench_support.h"
#include "data/writesession.h"
#include "masters/articles/gv_rules.h"
#include "platform/db/db.h"
#include "platform/ui/listmodel.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <cstdio>
#include <sqlite3.h>

using namespace masters::articles;
using namespace benchsupport;

namespace {

const int kRows = benchRows();
const int kRecalculated = sized(100000);
const int kShown = 40;
const int kSaves = sized(200);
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

// The article file as of 2012: its table, as its profile names it.
const QString& table2012() {
    static const QString t = beverage::articleFile2012Profile(QStringLiteral("20130101")).table;
    return t;
}

// Moves the articles of strarticle into another article table (the fields
// both tables have).
void moveArticlesTo(const QString& folder, const QString& table) {
    sqlite3* h = plainOpen(folder + "zendaro.mdb");
    auto columns = [h](const QString& t) {
        QStringList names;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, ("pragma table_info(" + t + ")").toUtf8().constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) names << columnText(st, 1);
        sqlite3_finalize(st);
        return names;
    };
    const QStringList from = columns(QStringLiteral("strarticle"));
    QStringList common;
    for (const QString& c : columns(table))
        if (from.contains(c, Qt::CaseInsensitive)) common << c;
    exec(h, "BEGIN");
    exec(h, "insert into " + table + " (" + common.join(',') + ") select " + common.join(',') + " from strarticle");
    exec(h, "delete from strarticle");
    exec(h, "COMMIT");
    sqlite3_close(h);
}

// The big article file of the list, in `table`.
DataFolder& listFolder(const QString& table) {
    auto fill = [table](const QString& folder) {
        auto d = db::Database::open(folder + "zendaro.mdb");
        addArticles(*d, kRows);
        d.reset();
        addBeverageFields(folder);
        if (table != QLatin1String("strarticle")) moveArticlesTo(folder, table);
    };
    if (table == QLatin1String("strarticle")) {
        static DataFolder f(keptFolder("beverage_articles_" + QString::number(kRows)), fill);
        return f;
    }
    static DataFolder f2012(keptFolder("beverage_articles2012_" + QString::number(kRows)), fill);
    return f2012;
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

// The articles of a retrocession run in `table`: all of them (scale 1), or a
// quarter (kGrowth).
struct Recalc : DataFolder {
    Recalc(const QString& table, int scale) : table(table), articles(kRecalculated / scale) {
        auto d = db::Database::open(file("zendaro.mdb"));
        addArticles(*d, articles);
        d.reset();
        addBeverageFields(folder);
        if (table != QLatin1String("strarticle")) moveArticlesTo(folder, table);
    }
    QString table;
    int articles;
};

int g_scale = 1;   // the articles of the retrocession runs in use
Recalc& recalcData(const QString& table) {
    static std::map<std::pair<QString, int>, std::unique_ptr<Recalc>> made;
    std::unique_ptr<Recalc>& r = made[{table, g_scale}];
    if (!r) r = std::make_unique<Recalc>(table, g_scale);
    return *r;
}

const QStringList& listFields() {
    static const QStringList f = {"ref_art",  "col_art",  "lib_art",  "tva_art",  "fam_art",  "sfam_art",
                                  "ssfam_art", "ta1_eur", "tri1",     "tri2",     "tri3",     "tri4",
                                  "dpr_eur",  "pri_eur",  "ta18_art", "ta10_eur", "ta19_art", "ta11_eur",
                                  "ta17_art", "uni_art",  "drt_art",  "typ_vin",  "d4_art",   "art_suc"};
    return f;
}

QString listStatement(const QString& table) {
    return "Select * from " + table + " where esa_art = ? Order by ref_art,col_art";
}

// The keys of the rows the last list showed (both sides must show the same).
QString g_lastList;

// The layer: the list model over the screen's statement, the rows in view read.
double layerList(const QString& table) {
    const auto t0 = Clock::now();
    auto d = db::Database::open(listFolder(table).file("zendaro.mdb"));
    ui::QueryModel m;
    m.setQuery(d, listStatement(table), {QStringLiteral("OK")}, listFields());
    qsizetype chars = 0;
    for (int r = 0; r < kShown && r < m.rowCount(); ++r)
        for (int k = 0; k < m.columnCount(); ++k) chars += m.data(m.index(r, k)).toString().size();
    benchmark::DoNotOptimize(chars);
    const double ms = msSince(t0);
    QStringList keys;
    for (int r = 0; r < kShown && r < m.rowCount(); ++r)
        keys << m.data(m.index(r, 0)).toString() + "/" + m.data(m.index(r, 1)).toString();
    g_lastList = shownRows(keys);
    return ms;
}

// Plain SQLite: the same statement, its first page read and decoded.
double plainList(const QString& table) {
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(listFolder(table).file("zendaro.mdb"));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, (listStatement(table) + " limit 200").toUtf8().constData(), -1, &st, nullptr);
    bindText(st, 1, "OK");
    qsizetype chars = 0;
    int row = 0;
    QStringList keys;
    while (sqlite3_step(st) == SQLITE_ROW)
        if (row++ < kShown) {
            for (int k = 0; k < sqlite3_column_count(st); ++k) chars += columnText(st, k).size();
            keys << namedColumns(st, {"ref_art", "col_art"});
        }
    sqlite3_finalize(st);
    sqlite3_close(h);
    benchmark::DoNotOptimize(chars);
    const double ms = msSince(t0);
    g_lastList = shownRows(keys);
    return ms;
}

// Each run starts with every cellar price marked, outside the clock, so that
// what a side leaves is what it wrote (every article then has its report line
// on both sides).
void markCellarPrices(const QString& table) {
    db::Database::open(recalcData(table).file("zendaro.mdb"))->execute("update " + table + " set ta11_eur = -1");
}

// What a run left: both prices of every article, in key order.
QString retrocessionLeft(const QString& table) {
    return digestOf(recalcData(table).file("zendaro.mdb"), {},
                    ("select ref_art, col_art, printf('%.3f', ta10_eur), printf('%.3f', ta11_eur) from " + table +
                     " order by ref_art, col_art")
                        .toUtf8()
                        .constData());
}

// The program's run over every article, to the end of its commit (the
// report lines are made, not printed).
double layerRetro(const QString& table) {
    Recalc& r = recalcData(table);
    markCellarPrices(table);
    const auto t0 = Clock::now();
    auto d = db::Database::open(r.file("zendaro.mdb"));
    qsizetype chars = 0;
    const beverage::RetrocessionRun run =
        beverage::recalculateRetrocession(*d, table, false, [&](const QString& ref, vb::Money b, vb::Money a) {
            chars += beverage::retrocessionReportLine(ref, b, a).size();
        });
    if (run.articles != r.articles) stopBenchmark(QString("not every article was written (%1)").arg(run.articles));
    benchmark::DoNotOptimize(chars);
    return msSince(t0);
}

// Plain SQLite: the rules read once, every article read in order, its prices
// computed exactly in ten-thousandths (as the stored amounts are) and rounded
// to three decimals, halves away from zero, as the program rounds them;
// written in one transaction.
double plainRetro(const QString& table) {
    Recalc& r = recalcData(table);
    markCellarPrices(table);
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
    sqlite3_prepare_v2(h, ("update " + table + " set ta10_eur = ?, ta11_eur = ? where ref_art = ? and col_art = ?").toUtf8().constData(),
                       -1, &up, nullptr);
    sqlite3_prepare_v2(h,
                       ("select ref_art, col_art, ssfam_art, dpr_eur, ta10_eur, ta11_eur, ta11_art, ta15_art from " + table +
                        " order by ref_art, col_art")
                           .toUtf8()
                           .constData(),
                       -1, &st, nullptr);
    qsizetype chars = 0;
    auto round3 = [](double v) { return std::round(v * 1000) / 1000; };
    auto units = [](double v) { return std::llround(v * 10000); };   // ten-thousandths
    auto halfAway = [](long long n, long long d) { return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d); };
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto it = rules.find(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        if (it == rules.end()) continue;
        const Rule& rule = it->second;
        const long long dpr = units(sqlite3_column_double(st, 3)), u = units(sqlite3_column_double(st, 6)),
                        w = units(sqlite3_column_double(st, 7)), fixed = units(rule.fixed), perUnit = units(rule.perUnit);
        long long amount = 0;   // in ten-thousandths squared
        if (rule.type == "C") amount = fixed * 10000;
        else if (rule.type == "L") amount = u > 0 ? perUnit * w : 0;
        else if (rule.type == "D") amount = u <= 10000 ? fixed * 10000 : perUnit * u;
        // the retrocession price in ten-thousandths: kept for "M", else rounded to three decimals
        const long long base = rule.type == "M" ? units(sqlite3_column_double(st, 4))
                                                : halfAway(dpr * 10000 + amount, 100000) * 10;
        const double retro = double(base) / 10000;
        const double cellar = double(halfAway(base * 113, 1000)) / 1000;   // 113 %, three decimals
        if (cellar != round3(sqlite3_column_double(st, 5)))
            chars += std::snprintf(nullptr, 0, "%s ancien : %.2f - nouveau : %.2f",
                                   reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_double(st, 5), cellar);
        sqlite3_bind_double(up, 1, retro);
        sqlite3_bind_double(up, 2, cellar);
        sqlite3_bind_text(up, 3, reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(up, 4, reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(up) != SQLITE_DONE) stopBenchmark(QString("plain side: %1").arg(sqlite3_errmsg(h)));
        sqlite3_reset(up);
    }
    sqlite3_finalize(st);
    sqlite3_finalize(up);
    exec(h, "COMMIT");
    sqlite3_close(h);
    benchmark::DoNotOptimize(chars);
    return msSince(t0);
}

// The code the last save of a side wrote, and what that side left: how many
// lines of each file carry it (each side writes its own turn's code, so a
// side that wrote nothing leaves none).
QString g_savedCode;
QString savedLinesLeft() {
    const QByteArray code = g_savedCode.toUtf8();
    return digestOf(linesFolder().file("vente.mdb"), {{"historic", linesFolder().file("historic.mdb")}},
                    ("select (select count(*) from main.strfaclig where fac_fam = '" + code + "' and fac_sfam = '" + code +
                     "' and fac_ssfam = '" + code + "'), (select count(*) from historic.strfaclig where fac_fam = '" + code +
                     "' and fac_sfam = '" + code + "' and fac_ssfam = '" + code + "')")
                        .constData());
}

// The articles whose codes change: every 100th of the sales articles.
QString savedArticle(int n) { return salesArticle(n * 100 + 1, 1); }

// The program: one write session per save (vente and historic attached),
// the two files' lines rewritten in one transaction.
double layerLines(int turn) {
    const auto t0 = Clock::now();
    int lines = 0;
    const QString code = QString("%1").arg(turn % 1000, 3, 10, QChar('0'));
    g_savedCode = code;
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
    g_savedCode = QString::fromUtf8(code);
    int lines = 0;
    for (int n = 0; n < kSaves; ++n) {
        sqlite3* h = plainOpen(linesFolder().file("zendaro.mdb"));
        exec(h, "attach database '" + linesFolder().file("vente.mdb") + "' as vente");
        exec(h, "attach database '" + linesFolder().file("historic.mdb") + "' as historic");
        exec(h, "BEGIN IMMEDIATE");
        const QByteArray ref = savedArticle(n).toUtf8();
        for (const char* sql : {"update vente.strfaclig set fac_fam = ?, fac_sfam = ?, fac_ssfam = ? where fac_art = ?",
                                "update historic.strfaclig set fac_fam = ?, fac_sfam = ?, fac_ssfam = ? where fac_art = ? "
                                "and fac_no > '059020'"}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
            for (int i = 1; i <= 3; ++i) bindText(st, i, code);
            bindText(st, 4, ref);
            if (sqlite3_step(st) != SQLITE_DONE) stopBenchmark(QString("plain side: %1").arg(sqlite3_errmsg(h)));
            lines += sqlite3_changes(h);
            sqlite3_finalize(st);
        }
        exec(h, "COMMIT");
        sqlite3_close(h);
    }
    benchmark::DoNotOptimize(lines);
    return msSince(t0);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList only = qEnvironmentVariable("ZENDARO_BENCH_CASES").split(',', Qt::SkipEmptyParts);
    auto wanted = [&only](const char* name) { return only.isEmpty() || only.contains(QLatin1String(name)); };
    const int turns = positiveEnv("ZENDARO_BENCH_TURNS", 3);
    const QString current = QStringLiteral("strarticle");
    // The data of the cases run, made (or found) outside the timed parts.
    if (wanted("list")) listFolder(current);
    if (wanted("list2012")) listFolder(table2012());
    for (int scale : {kGrowth, 1}) {
        g_scale = scale;
        if (wanted("retro")) recalcData(current);
        if (wanted("retro2012")) recalcData(table2012());
    }
    if (wanted("lines")) linesFolder();
    benchmark::Initialize(&argc, argv);
    resetPeak();
    auto list = [&](const QString& table, const char* file) {
        printTurns(QString("list of %1 articles not deleted%2, first rows").arg(kRows).arg(file),
                   inTurnsCompared(std::max(turns, 5), QString("articles shown%1").arg(file), [&] { return layerList(table); },
                                   [&] { return plainList(table); }, [] { return g_lastList; }),
                   2);
    };
    auto retro = [&](const QString& table, const char* file) {
        const BothSizes t = bothSizesInTurns(turns, [&](int scale) {
            g_scale = scale;
            return inTurnsCompared(1, QString("retrocession prices%1").arg(file), [&] { return layerRetro(table); },
                                   [&] { return plainRetro(table); }, [&] { return retrocessionLeft(table); });
        });
        printTurns(QString("retrocession run over %1 articles%2, to the commit").arg(kRecalculated).arg(file), t.whole, 2);
        printGrowth(QString("the retrocession run%1").arg(file), kRecalculated / kGrowth, t.quarter, kRecalculated, t.whole);
    };
    if (wanted("list")) list(current, "");
    if (wanted("retro")) retro(current, "");
    if (wanted("list2012")) list(table2012(), " (file as of 2012)");
    if (wanted("retro2012")) retro(table2012(), " (file as of 2012)");
    if (wanted("lines")) {
        int turn = 0;
        printTurns(QString("%1 saves rewriting their invoice lines among %2 + %2 lines").arg(kSaves).arg(kRows),
                   inTurnsCompared(turns, "invoice lines rewritten", [&] { return layerLines(++turn); },
                                   [&] { return plainLines(++turn); }, savedLinesLeft),
                   2);
    }
    printMemory();
    return 0;
}
