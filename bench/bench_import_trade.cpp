// The article import and the trade invoice list, beside plain SQLite doing
// the same work in the same run (taken in turns, wall time to the last commit):
//  - loading a VK import file of 100,000 articles into newarticle.mdb, then
//    creating the articles with their stock entry at "DEP049" (movement,
//    counters and prices, depot row), each step one transaction; then a file
//    of a quarter of the articles, for the import's growth;
//  - the trade invoice list over 1,000,000 invoices: the commission check of
//    every invoice, the total of the shown selection and its first screenful.
#include "bench_support.h"
#include "documents/trade/trade_rules.h"
#include "imports/import_rules.h"
#include "platform/db/cursor.h"
#include "platform/os/os.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace benchsupport;

namespace {

// The environment variable overrides the default row count; the quarter run divides whichever
// count results.
const int kImportRows = positiveEnv("ZENDARO_BENCH_IMPORT_ROWS", sized(100000, 4));

// Builds the text of an import file: one header line, then one line per article, with CR LF line
// ends and a semicolon after the last field. Numbers follow the row index, so the file is the same
// in every run. Row 31 gives IMP0000031, sale price 131, purchase price "41,25" (40 + 31 % 30) and
// quantity 4 (1 + 31 % 7). The zero-padded number keeps text order equal to numeric order below
// ten million rows.
QByteArray importFile(int rows) {
    QString text = QStringLiteral("ref;libelle;oe;pv;pa;qte;cptv;cpta;type;code;remise;refstk;\r\n");
    for (int i = 0; i < rows; ++i)
        text += QStringLiteral("IMP%1;Radiateur aluminium modèle %1;OE%1;%2;%3;%4;706100;607100;radiateur;5;R1;id;\r\n")
                    .arg(i, 7, 10, QLatin1Char('0'))
                    .arg(100 + i % 50)
                    .arg(QStringLiteral("%1,25").arg(40 + i % 30))
                    .arg(1 + i % 7);
    // The accented letter of the label becomes a single byte here, so whoever reads these bytes
    // must decode them as Windows-1252 and not as UTF-8.
    return os::toWindows1252(text);
}

// A file of every article to import (scale 1) or of a quarter of them
// (kGrowth), into a folder of its own.
struct ImportData : DataFolder {
    // Built once with the folder and then shared by both sides, so generating the text stays out
    // of the measured times.
    QByteArray bytes;
    explicit ImportData(int scale) : bytes(importFile(kImportRows / scale)) {}
    // Puts the folder back to no articles, depot rows or movements before a turn. Both sides use
    // the same folder, so without this the second one would find the articles of the first and add
    // its quantities to their stock. The work file is not emptied here.
    void clear() const {
        db::Database::open(file("zendaro.mdb"))->execute("delete from strarticle");
        db::Database::open(file("zendaro.mdb"))->execute("delete from strdepot");
        db::Database::open(file("stocks.mdb"))->execute("delete from strmvtstk");
    }
};

// Returns the wall time of the program's import in milliseconds. Clearing comes before the timed
// part, while opening the work database, loading the file and creating the articles all fall
// inside it.
double programImport(ImportData& d) {
    d.clear();
    return wallMs([&] {
        // A second clock inside the timed part splits it in two: the time up to the end of the
        // load, and the rest for the articles and their stock.
        const auto t0 = Clock::now();
        db::DatabasePtr work = masters::imports::openWorkDatabase(d.folder);
        const auto loaded = masters::imports::loadImportFile(*work, masters::imports::multiDepotImport(), d.bytes,
                                                             masters::imports::LabelRule::Check, "bench.csv");
        const double loadMs = msSince(t0);
        // This date must stay equal to the literals '20261218' and '18/12/2026' in the SQL of
        // plainImport: the inventory date of every card is part of the digest that compares the
        // two sides.
        const auto r = masters::imports::integrateArticles(d.folder, QDate(2026, 12, 18));
        std::printf("(information) load %.0f ms, creation and stock %.0f ms\n", loadMs, msSince(t0) - loadMs);
        return loaded.rows + r.created;
    });
}

// The same rows written by hand: the work table, then per row one article,
// one movement, the counters and the depot row, two transactions.
double plainImport(ImportData& d) {
    d.clear();
    return wallMs([&] {
        // The program's own function cuts the bytes into lines, so both sides start from the same
        // lines; its cost counts in the plain time too.
        const QStringList lines = masters::imports::importFileLines(d.bytes);
        sqlite3* h = plainOpen(d.file("newarticle.mdb"));
        exec(h, "BEGIN IMMEDIATE");
        // The old work rows are deleted inside the transaction that writes the new ones, so one
        // commit replaces the whole content. No table is created here: both must already exist in
        // the file.
        exec(h, "delete from strtxt");
        exec(h, "delete from strnewarticle");
        sqlite3_stmt *txt, *row;
        sqlite3_prepare_v2(h, "insert into strtxt (x_texte) values (?)", -1, &txt, nullptr);
        sqlite3_prepare_v2(h, "insert into strnewarticle (reference, libelle, oelib, PV, pa, qte, cptv, cpta, Type, "
                              "\"code-typ\", remise, ref_stk) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &row, nullptr);
        for (int i = 0; i < lines.size(); ++i) {
            // Every line is kept in strtxt with "FIN" appended, the header included. That is why
            // the header is skipped only after this insert: it has a text row but no article row.
            const QString line = lines[i] + "FIN";
            bindText(txt, 1, line.toUtf8());
            sqlite3_step(txt);
            sqlite3_reset(txt);
            if (i == 0) continue;
            // The semicolon at the end of a line yields a thirteenth, empty field, which the loop
            // leaves out. A line must have at least twelve fields, since f[k] is read without a
            // length check.
            const QStringList f = lines[i].split(';');
            for (int k = 0; k < 12; ++k) {
                if (k >= 3 && k <= 5)
                    sqlite3_bind_double(row, k + 1, QString(f[k]).replace(',', '.').toDouble());
                else if (k == 9)   // the type code as the card keeps it ("005")
                    bindText(row, k + 1, masters::imports::typeCodeText(f[k]).toUtf8());
                else
                    bindText(row, k + 1, f[k].toUtf8());
            }
            sqlite3_step(row);
            // A statement that has been stepped must be reset before new values can be bound to
            // it. The reset keeps the old bindings, so each turn of the loop has to bind all
            // twelve parameters again.
            sqlite3_reset(row);
        }
        sqlite3_finalize(txt);
        sqlite3_finalize(row);
        // The commit has to come before the second connection below attaches this file, which
        // would otherwise not see the new rows.
        exec(h, "COMMIT");
        sqlite3_close(h);

        // One connection with the stock and work files attached lets a single transaction cover
        // the cards, the movements and the depot rows.
        sqlite3* z = plainOpen(d.file("zendaro.mdb"));
        exec(z, "attach database '" + d.file("stocks.mdb") + "' as stk");
        exec(z, "attach database '" + d.file("newarticle.mdb") + "' as work");
        exec(z, "BEGIN IMMEDIATE");
        sqlite3_stmt *rows, *found, *article, *move, *counters, *depot;
        // The columns are read below by position, and this order differs from that of the insert
        // above: 2 is the sale price, 3 the purchase price, 4 the quantity, 10 the stock
        // reference. The name code-typ needs its quotes because of the hyphen.
        sqlite3_prepare_v2(z, "select reference, libelle, PV, pa, qte, oelib, remise, cptv, cpta, \"code-typ\", ref_stk"
                              " from work.strnewarticle order by reference",
                           -1, &rows, nullptr);
        // Serves both passes: the first only asks whether the card exists, the second reads its
        // three stock counters and its current average price.
        sqlite3_prepare_v2(z, "select stk1_art, stk2_art, stk3_art, pri_eur from strarticle where ref_art = ? and "
                              "col_art = '000'",
                           -1, &found, nullptr);
        // The whole card the import writes: its key, labels, accounts, stock
        // reference and prices, and the fixed values of a new article.
        sqlite3_prepare_v2(z, "insert or ignore into strarticle (ref_art, col_art, drt_art, annee_art, h_art, l_art, e_art,"
                              " ori_art, ori2_art, esa_art, esb_art, ref_stk, col_stk, fam_art, sfam_art, lib_art, memo_art,"
                              " tva_art, rem_art, rempa_art, cpt_art, cpte_art, stk1_art, stk2_art, stk3_art, inv_art, stk_art,"
                              " rad_art, pau_art, cpa_art, img_art, dpr_eur, pri_eur, mtk_art, ta1_eur, ta2_eur, ta3_eur,"
                              " ta4_eur, ta5_eur, ta6_eur, ta7_eur, ta8_eur, ta9_eur, ta10_eur, ta11_eur, ta12_eur, ta13_eur,"
                              " ta14_eur, ta15_eur, ta16_eur, ta17_eur, ta18_eur, ta19_eur, ta20_eur)"
                              " values (?1, '000', 'N', '', '', '', '', ?2, '', '', '', ?3, '000', '000', '000',"
                              " substr(?4, 1, 60), '', '2', '0', ?5, substr(?6, 1, 6) || '000', substr(?7, 1, 6) || '000',"
                              " 0, 0, 0, '20261218', 'O', 'N', 'O', ?8, '', ?9, 0, 0, ?10,"
                              " 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
                           -1, &article, nullptr);
        // The movement number is the highest one so far plus one. The subquery sees the rows
        // already inserted in this transaction, so the numbers run on from 1 in an emptied table.
        sqlite3_prepare_v2(z, "insert into stk.strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, dat_stk, tri_stk, "
                              "dep_stk, trs_stk, id_stk) values (?, '000', 'E', ?, ?, '18/12/2026', '20261218', 'DEP049', "
                              "'N', (select coalesce(max(id_stk), 0) + 1 from stk.strmvtstk))",
                           -1, &move, nullptr);
        // Sets the counter and prices to absolute values worked out by the caller and adds nothing
        // itself, so the card must be read again before each update.
        sqlite3_prepare_v2(z, "update strarticle set stk2_art = ?, dpr_eur = ?, pri_eur = ? where ref_art = ? and "
                              "col_art = '000'",
                           -1, &counters, nullptr);
        sqlite3_prepare_v2(z, "insert into strdepot (dep_ref, dep_col, dep_dep, dep_dinv, dep_invd, dep_inv, dep_ent, "
                              "dep_sor, dep_stk, dep_pam, dep_mini) values (?, '000', 'DEP049', '00/00/0000', "
                              "'00000000', 0, ?, 0, ?, 0, 0)",
                           -1, &depot, nullptr);
        // First pass: create the missing cards. Both passes write only to tables other than the
        // one being read, so the open cursor on the work rows is not disturbed.
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const QByteArray ref = columnText(rows, 0).toUtf8();
            bindText(found, 1, ref);
            // The result is noted before the reset ends the read. A reference that appears twice
            // in the file gets one card, because the second row finds the card of the first, but
            // the second pass still books a movement for each row.
            const bool exists = sqlite3_step(found) == SQLITE_ROW;
            sqlite3_reset(found);
            if (!exists) {
                const QString stk = columnText(rows, 10);
                bindText(article, 1, ref);
                // Copies the value with its stored type, a null included, without going through
                // text. It has to happen while rows still stands on this row.
                sqlite3_bind_value(article, 2, sqlite3_column_value(rows, 5));
                // An empty stock reference or the word "id" means that the article is its own
                // stock reference. The generated file always has "id", so IMP0000031 is stocked
                // under IMP0000031.
                bindText(article, 3, stk.isEmpty() || stk == "id" ? ref : stk.toUtf8());
                bindText(article, 4, columnText(rows, 1).toUtf8());
                sqlite3_bind_value(article, 5, sqlite3_column_value(rows, 6));
                // The insert keeps the first six characters of an account and appends three zeros:
                // 706100 is stored as 706100000.
                sqlite3_bind_value(article, 6, sqlite3_column_value(rows, 7));
                sqlite3_bind_value(article, 7, sqlite3_column_value(rows, 8));
                sqlite3_bind_value(article, 8, sqlite3_column_value(rows, 9));
                // The purchase price goes to dpr_eur and the sale price, bound next, to ta1_eur.
                // The average price pri_eur starts at 0 and is set by the second pass.
                sqlite3_bind_double(article, 9, sqlite3_column_double(rows, 3));
                sqlite3_bind_double(article, 10, sqlite3_column_double(rows, 2));
                sqlite3_step(article);
                sqlite3_reset(article);
            }
        }
        // Rewinds the same query, so that the second pass sees every row again, now with a card
        // for each reference.
        sqlite3_reset(rows);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const QByteArray ref = columnText(rows, 0).toUtf8();
            const double pa = sqlite3_column_double(rows, 3), q = sqlite3_column_double(rows, 4);
            bindText(move, 1, ref);
            sqlite3_bind_double(move, 2, q);
            sqlite3_bind_double(move, 3, pa);
            sqlite3_step(move);
            sqlite3_reset(move);
            bindText(found, 1, ref);
            sqlite3_step(found);
            // Stock before this entry: opening quantity plus entries minus issues, the three
            // counters in the order the query returns them. It is 0 for a card just created.
            const double s = sqlite3_column_double(found, 0) + sqlite3_column_double(found, 1) -
                             sqlite3_column_double(found, 2);
            // Value of the old stock at its average price plus the value of the entry; divided by
            // the new stock it gives the new average. A new article with 4 pieces at 41.25 gives
            // 165 / 4 = 41.25; a further 2 at 44.25 would give 253.5 / 6 = 42.25. Generated
            // quantities are at least 1, so the divisor is not zero.
            const double v = sqlite3_column_double(found, 3) * s + pa * q;
            const double e = sqlite3_column_double(found, 1) + q;
            sqlite3_reset(found);
            sqlite3_bind_double(counters, 1, e);
            sqlite3_bind_double(counters, 2, pa);
            sqlite3_bind_double(counters, 3, v / (s + q));
            bindText(counters, 4, ref);
            sqlite3_step(counters);
            sqlite3_reset(counters);
            bindText(depot, 1, ref);
            sqlite3_bind_double(depot, 2, q);
            sqlite3_bind_double(depot, 3, q);
            sqlite3_step(depot);
            sqlite3_reset(depot);
        }
        // The statements are finalized before the close, because sqlite3_close refuses to close a
        // connection that still has any.
        for (sqlite3_stmt* st : {rows, found, article, move, counters, depot}) sqlite3_finalize(st);
        exec(z, "COMMIT");
        sqlite3_close(z);
        return 1;
    });
}

// What an import left: the articles' cards and counters, the movements and
// the depot rows.
QString importLeft(ImportData& d) {
    // The cards are compared column by column, the movements and depot rows only by their count
    // and summed quantities. Those two rows are padded with nulls because every branch of a union
    // must have the same number of columns. The average price pri_eur is not in the list, so the
    // digest says nothing about it.
    return digestOf(d.file("zendaro.mdb"), {{"stk", d.file("stocks.mdb")}},
                    "select * from (select ref_art, col_art, drt_art, annee_art, h_art, l_art, e_art, ori_art, ori2_art,"
                    " esa_art, esb_art, ref_stk, col_stk, fam_art, sfam_art, lib_art, memo_art, tva_art, rem_art,"
                    " rempa_art, cpt_art, cpte_art, stk1_art, stk2_art, stk3_art, inv_art, stk_art, rad_art, pau_art,"
                    " cpa_art, img_art, dpr_eur, mtk_art, ta1_eur, ta2_eur, ta20_eur from strarticle order by ref_art)"
                    " union all select count(*), total(qte_stk), null, null, null, null, null, null, null, null, null,"
                    " null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,"
                    " null, null, null, null, null, null, null, null, null from stk.strmvtstk"
                    " union all select count(*), total(dep_ent), total(dep_stk), null, null, null, null, null, null,"
                    " null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,"
                    " null, null, null, null, null, null, null, null, null, null, null from strdepot");
}

// ---------------------------------------------------------------- invoice list

struct InvoiceData : DataFolder {
    // The filling function gets the folder as its argument because it runs while the base class is
    // being constructed, before this object can be used.
    InvoiceData()
        : DataFolder(keptFolder("trade_invoices"), [](const QString& folder) {
              sqlite3* h = plainOpen(folder + "negoce.mdb");
              // One transaction for all the rows; otherwise every insert would be a commit of its
              // own.
              exec(h, "BEGIN");
              sqlite3_stmt* st;
              sqlite3_prepare_v2(h, "insert into strfacture (fac_nom_agent, fac_agent, fac_rep, fac_cod_clt, fac_nom_clt, "
                                    "fac_no, fac_dat, fac_dat_tri, fac_reglt, fac_reglt_tri, fac_mont, fac_emb, "
                                    "fac_mon_comm, fac_memo, fac_taux, fac_comm) values (?, ?, ?, ?, 'CLIENT', ?, ?, ?, "
                                    "'__/__/____', '________', ?, 0, ?, ' ', 7.5, ?)",
                                 -1, &st, nullptr);
              const int n = benchRows();
              for (int i = 0; i < n; ++i) {
                  // Even numbers belong to the KWT agent, so the list's agent condition keeps half
                  // of the invoices.
                  const bool kwt = i % 2 == 0;
                  const QDate day = salesDate(i + 1, n);
                  bindText(st, 1, kwt ? "KWT" : "L.MORVANE");
                  bindText(st, 2, kwt ? "KWT" : "UVR");
                  bindText(st, 3, i % 3 == 0 ? "FL" : "IR");
                  bindText(st, 4, salesCustomer(i + 1).toUtf8());
                  bindText(st, 5, QStringLiteral("F%1").arg(i, 8, 10, QLatin1Char('0')).toUtf8());
                  // The date is stored twice: the day-first form is the one filtered by its last
                  // seven characters, the year-first form sorts correctly as text.
                  bindText(st, 6, day.toString("dd/MM/yyyy").toUtf8());
                  bindText(st, 7, day.toString("yyyyMMdd").toUtf8());
                  // Amounts repeat every 1,000 invoices, from 100 to 1,468.63, and serve both as
                  // invoice amount and as commission base.
                  const double amount = 100 + (i % 1000) * 1.37;
                  sqlite3_bind_double(st, 8, amount);
                  sqlite3_bind_double(st, 9, amount);
                  // The rate must match the 7.5 written to fac_taux in the insert. The stored
                  // commission then already agrees with its base and rate, and the check in the
                  // list is not turned into a mass of rewrites.
                  const vb::Money comm = documents::trade::commissionOf(vb::Money::fromDouble(amount), 7.5);
                  sqlite3_bind_double(st, 10, comm.toDouble());
                  sqlite3_step(st);
                  sqlite3_reset(st);
              }
              sqlite3_finalize(st);
              exec(h, "COMMIT");
              sqlite3_close(h);
          }) {}
};

// The list of one principal and one month, as the screen shows it.
// What the last list showed: its first page (by the invoice numbers) and the
// total of the selection; each plain turn's is compared with the program's.
QString g_listShown;

// Times the refresh of the commissions, the total and the first 40 rows. The keys and the total
// leave the timed part through captured variables, and the text to compare is made from them
// afterwards.
double programList(InvoiceData& d) {
    QStringList keys;
    double sum = 0;
    const double ms = wallMs([&] {
        db::DatabasePtr negoce = db::Database::open(d.file("negoce.mdb"));
        const int rewritten = documents::trade::refreshCommissions(*negoce);
        documents::trade::InvoiceFilter f;
        f.kwt = true;
        f.month = "03/2025";
        // The total and the page are both built from this one selection, so they cover the same
        // invoices.
        const documents::trade::Selection s = documents::trade::invoiceSelection(f);
        const vb::Money total = documents::trade::sumOf(*negoce, "strfacture", "fac_mont", s);
        db::Cursor page(negoce, s.sql("strfacture", "fac_dat_tri desc") + " limit 40", s.params);
        int rows = 0;
        while (page.next()) {
            ++rows;
            keys << page.text(page.fieldIndex("fac_no"));
        }
        sum = total.toDouble();
        return rewritten + rows + int(total.toDouble() > 0);
    });
    // Both sides write their total with two decimals, so differences far below a cent between an
    // exact sum and a floating-point one do not show.
    g_listShown = shownRows(keys, QString(", total %1").arg(sum, 0, 'f', 2));
    return ms;
}

// The same three steps in SQL. It leaves its result in the same global as programList, so each
// side's text must be read before the other side runs.
double plainList(InvoiceData& d) {
    QStringList keys;
    double sum = 0;
    const double ms = wallMs([&] {
        sqlite3* h = plainOpen(d.file("negoce.mdb"));
        exec(h, "BEGIN IMMEDIATE");
        // The condition limits the writes to rows whose commission differs from the computed one.
        // For 101.37 at 7.5 percent the product is 7.60275, which rounds to 7.60.
        exec(h, "update strfacture set fac_comm = round(fac_mon_comm * fac_taux / 100.0, 2) where "
                "fac_comm <> round(fac_mon_comm * fac_taux / 100.0, 2)");
        exec(h, "COMMIT");
        sqlite3_stmt* st;
        sqlite3_prepare_v2(h, "select sum(fac_mont) from strfacture where fac_agent = 'KWT' and substr(fac_dat, -7) = "
                              "'03/2025'",
                           -1, &st, nullptr);
        // A sum over no rows is null, which reads as 0 here.
        if (sqlite3_step(st) == SQLITE_ROW) sum = sqlite3_column_double(st, 0);
        sqlite3_finalize(st);
        sqlite3_prepare_v2(h, "select * from strfacture where fac_agent = 'KWT' and substr(fac_dat, -7) = '03/2025' "
                              "order by fac_dat_tri desc limit 40",
                           -1, &st, nullptr);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            // Fetches every column as text; DoNotOptimize keeps the compiler from dropping reads
            // whose result is not used.
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            keys << namedColumns(st, {"fac_no"});
        }
        sqlite3_finalize(st);
        sqlite3_close(h);
        return rows;
    });
    g_listShown = shownRows(keys, QString(", total %1").arg(sum, 0, 'f', 2));
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // No benchmark is registered with the library here; the turns are run directly below.
    benchmark::Initialize(&argc, argv);
    {
        resetPeak();
        // One comparison at a given scale: each import in turn on the same folder, with importLeft
        // giving what is compared.
        const auto import = [](int scale) {
            ImportData& d = dataAtScale<ImportData>(scale);
            return inTurnsCompared(
                1, QStringLiteral("articles, movements and depot rows left by the two imports"),
                [&] { return programImport(d); }, [&] { return plainImport(d); }, [&] { return importLeft(d); });
        };
        const BothSizes t = bothSizesInTurns(3, import);
        printTurns(QStringLiteral("VK import of %1 articles with their stock").arg(kImportRows), t.whole, 2.0);
        // The same integer division as in ImportData, so the printed size is the number of rows
        // really imported.
        printGrowth("the VK import", kImportRows / kGrowth, t.quarter, kImportRows, t.whole);
        printMemory();
    }
    {
        const auto t0 = Clock::now();
        InvoiceData d;
        std::printf("%d trade invoices in %s (%.1f s)\n", benchRows(), qPrintable(d.folder), msSince(t0) / 1000);
        // Comes after the invoices are prepared, so that the memory figure is about the lists and
        // not about filling the folder.
        resetPeak();
        const Turns t = inTurnsCompared(3, "the trade invoice list", [&] { return programList(d); }, [&] { return plainList(d); },
                                        [] { return g_listShown; });
        printTurns(QStringLiteral("trade invoice list over %1 invoices").arg(benchRows()), t, 2.0);
        printMemory();
    }
    benchmark::Shutdown();
    return 0;
}
