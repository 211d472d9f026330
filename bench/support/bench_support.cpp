/*
 * Builds the data folders that benchmarks run on, does the same work through plain SQLite calls
 * for comparison, and prints times, growth and memory. A DataFolder creates the files, and filling
 * code writes generated rows that depend on the row number alone, so two fills of equal size hold
 * the same rows. The plain side goes through plainOpen and plainAttach; its results are reduced to
 * texts or keyed sums and compared with the program's, and a difference ends the process in
 * stopBenchmark. Timings gathered in Turns are reduced to medians before printing. Environment
 * variables set sizes, turns and sections, and some of them are read once and kept, so they have
 * to be set before the first call.
 */
#include "bench_support.h"

#include "data/catalogue.h"
#include "shell/globals.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace benchsupport {

namespace {

// Callers append file names straight to the folder, so the path has to end in exactly one added
// slash; a path that already has one is left alone.
QString withSlash(QString path) {
    if (!path.endsWith('/')) path += '/';
    return path;
}

// Runs one statement over `count` rows inside one transaction; `bind`
// binds the row of number i. The page cache is made large for the fill (the
// rows go into several indexes in no particular order) and set back after.
void fillRows(db::Database& d, const char* sql, int count, const std::function<void(sqlite3_stmt*, int)>& bind) {
    sqlite3* h = d.handle();
    // A negative cache_size counts KiB rather than pages, so this is 256 MiB whatever the page
    // size of the file.
    sqlite3_exec(h, "PRAGMA cache_size = -262144", nullptr, nullptr, nullptr);
    db::Transaction tx(d);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
    for (int i = 0; i < count; ++i) {
        // Bindings survive sqlite3_reset, so `bind` has to set each parameter for every row, with
        // an explicit null where there is no value; a parameter left out would keep the previous
        // row's value.
        bind(st, i);
        const int rc = sqlite3_step(st);
        // The result of the step is kept in rc before the reset, which readies the statement for
        // the next row whether or not this one succeeded.
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) {
            // The message belongs to the connection and later SQLite calls may overwrite it, so it
            // is copied before the statement is finalized.
            const std::string msg = sqlite3_errmsg(h);
            sqlite3_finalize(st);
            throw std::runtime_error(msg);
        }
    }
    sqlite3_finalize(st);
    // Reached only when all rows went in, since a failed row throws before this; the statement is
    // finalized first so that nothing is still open on the connection at commit.
    tx.commit();
    sqlite3_exec(h, "PRAGMA cache_size = -2000", nullptr, nullptr, nullptr);
}

void bindNumber(sqlite3_stmt* st, int index, double v) { sqlite3_bind_double(st, index, v); }

// Rounds to two decimals by way of whole cents: 1.234 becomes 123.4, then 123, then 1.23.
double cents(double v) { return double(qRound64(v * 100)) / 100; }

// 64 surnames, and 32 first names below. addCustomers divides by 64 and by 2048 (64 * 32) to draw
// surname, first name and initial independently, so a change of either length calls for a change
// of those divisors.
const char* const kSurnames[] = {
    "MARTIN", "BERNARD", "THOMAS", "PETIT", "ROBERT", "RICHARD", "DURAND", "DUBOIS", "MOREAU", "LAURENT", "SIMON",
    "MICHEL", "LEFEBVRE", "LEROY", "ROUX", "DAVID", "BERTRAND", "MOREL", "FOURNIER", "GIRARD", "BONNET", "DUPONT",
    "LAMBERT", "FONTAINE", "ROUSSEAU", "VINCENT", "MULLER", "LEFEVRE", "FAURE", "ANDRE", "MERCIER", "BLANC", "GUERIN",
    "BOYER", "GARNIER", "CHEVALIER", "FRANCOIS", "LEGRAND", "GAUTHIER", "GARCIA", "PERRIN", "ROBIN", "CLEMENT",
    "MORIN", "NICOLAS", "HENRY", "ROUSSEL", "MATHIEU", "GAUTIER", "MASSON", "MARCHAND", "DUVAL", "DENIS", "DUMONT",
    "MARIE", "LEMAIRE", "NOEL", "MEYER", "DUFOUR", "MEUNIER", "BRUN", "BLANCHARD", "GIRAUD", "JOLY"};
const char* const kFirstNames[] = {
    "JEAN", "PIERRE", "MICHEL", "ANDRE", "PHILIPPE", "ALAIN", "BERNARD", "JACQUES", "DANIEL", "CHRISTIAN", "PATRICK",
    "NICOLAS", "MARIE", "NATHALIE", "ISABELLE", "SYLVIE", "CATHERINE", "FRANCOISE", "MONIQUE", "CHRISTINE", "SOPHIE",
    "SANDRINE", "VALERIE", "CELINE", "JULIEN", "LAURENT", "OLIVIER", "THIERRY", "PASCAL", "ERIC", "DAVID", "STEPHANE"};
const char* const kTrades[] = {"SARL", "SAS", "EURL", "BOULANGERIE", "GARAGE", "CAFE", "HOTEL", "RESTAURANT",
                               "BOUCHERIE", "PHARMACIE", "CAVE", "EPICERIE"};
const char* const kStreets[] = {"RUE DE LA GARE", "AVENUE DE LA REPUBLIQUE", "RUE VICTOR HUGO", "PLACE DE L'EGLISE",
                                "RUE DU MOULIN", "BOULEVARD PASTEUR", "RUE JEAN JAURES", "CHEMIN DES VIGNES",
                                "RUE DES ECOLES", "ROUTE NATIONALE", "RUE DU GENERAL DE GAULLE", "ALLEE DES TILLEULS"};
// Postcode and name are kept as a pair so that a customer's address is consistent.
struct Town { const char* cp; const char* name; };
const Town kTowns[] = {
    {"75011", "PARIS"}, {"69003", "LYON"}, {"13008", "MARSEILLE"}, {"31000", "TOULOUSE"}, {"33000", "BORDEAUX"},
    {"44000", "NANTES"}, {"67000", "STRASBOURG"}, {"59000", "LILLE"}, {"35000", "RENNES"}, {"51100", "REIMS"},
    {"76600", "LE HAVRE"}, {"42000", "SAINT ETIENNE"}, {"83000", "TOULON"}, {"38000", "GRENOBLE"}, {"21000", "DIJON"},
    {"49000", "ANGERS"}, {"30000", "NIMES"}, {"63000", "CLERMONT FERRAND"}, {"72000", "LE MANS"}, {"37000", "TOURS"},
    {"80000", "AMIENS"}, {"87000", "LIMOGES"}, {"25000", "BESANCON"}, {"66000", "PERPIGNAN"}, {"57000", "METZ"},
    {"29200", "BREST"}, {"14000", "CAEN"}, {"68100", "MULHOUSE"}, {"76000", "ROUEN"}, {"54000", "NANCY"},
    {"86000", "POITIERS"}, {"64000", "PAU"}};
const char* const kBanks[] = {"CREDIT AGRICOLE", "BNP PARIBAS", "SOCIETE GENERALE", "CREDIT MUTUEL", "LA POSTE",
                              "CAISSE D'EPARGNE", "LCL", "BANQUE POPULAIRE"};
// The 16 goods, 8 materials and 8 shapes match the divisors 16, 128 and 1024 in addArticles, which
// step to the next list once the one before has gone round.
const char* const kGoods[] = {"VIS", "ECROU", "RONDELLE", "BOULON", "CHEVILLE", "TUBE", "RACCORD", "JOINT",
                              "ROBINET", "CABLE", "GAINE", "PLAQUE", "PROFILE", "CORNIERE", "CHARNIERE", "SERRURE"};
const char* const kMaterials[] = {"INOX", "ACIER", "LAITON", "ZINGUE", "PVC", "CUIVRE", "ALUMINIUM", "NOIR"};
const char* const kShapes[] = {"TETE FRAISEE", "TETE RONDE", "HEXAGONAL", "A SOUDER", "FILETE", "COUDE 90",
                               "DROIT", "RENFORCE"};

// Wraps round the list, so an index of 18 in a list of 16 gives entry 2. The index must not be
// negative: its remainder would be negative too and turn into a huge size_t.
template <class T, size_t N>
const T& pick(const T (&list)[N], long long i) { return list[size_t(i % static_cast<long long>(N))]; }

// Pads with zeros on the left but never cuts: 7 in width 3 gives 007, while 1234 in width 3 stays
// 1234. Callers therefore reduce the value with a modulo first where the width has to hold.
QByteArray digits(long long v, int width) { return QByteArray::number(v).rightJustified(width, '0'); }

} // namespace

// ------------------------------------------------------------------ folder

QString keptFolder(const QString& name) {
    QString d = qEnvironmentVariable("ZENDARO_BENCH_DIR");
    // An unset variable and one set to nothing are treated alike: both fall back to the system's
    // temporary folder.
    if (d.isEmpty()) d = QDir::tempPath() + "/zendaro_bench";
    return withSlash(d) + name + '/';
}

void readIntoSystemCache(const QString& folder) {
    const auto t0 = Clock::now();
    qint64 bytes = 0;
    // One buffer of 1 MiB is reused for all files and its content is thrown away; only the reading
    // matters, as it leaves the pages in the system's cache and keeps the first measure from
    // paying for the disk.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (const QFileInfo& fi : QDir(folder).entryInfoList({"*.mdb"}, QDir::Files)) {
        QFile f(fi.filePath());
        if (!f.open(QIODevice::ReadOnly)) continue;
        // The loop ends on 0 at the end of the file as well as on -1 for a read error, so the
        // printed total counts only bytes actually read.
        for (qint64 n; (n = f.read(buffer.data(), buffer.size())) > 0;) bytes += n;
    }
    std::printf("data folder read into the system's cache before the measures: %.0f MB in %.1f s\n", double(bytes) / 1e6,
                msSince(t0) / 1000);
}

QString sixDigits(int n) { return QString::number(n).rightJustified(6, '0'); }
// Spreads the invoices evenly over 730 days from 1 January 2024: of 1000 invoices, number 500
// falls 365 days later, on 31 December 2024. The product is taken in 64 bits because about three
// million invoices times 730 would overflow an int. `invoices` must not be 0.
QDate salesDate(int invoice, int invoices) { return QDate(2024, 1, 1).addDays(qint64(invoice) * 730 / invoices); }
// Codes start at 1 and go round: at full size and scale 1, invoice 4999 gives 005000 and invoice
// 5000 gives 000001 again. The multiple of 4 passed to sized keeps at least four customers in a
// smoke run, so a scale of up to 4 cannot bring the divisor to 0.
QString salesCustomer(int invoice, int scale) { return sixDigits(invoice % (sized(5000, 4) / scale) + 1); }
QString salesArticle(int invoice, int line, int scale) {
    return "ART" + QString::number((invoice * 7 + line) % (sized(20000, 4) / scale)).rightJustified(5, '0');
}

void writeSales(const QString& folder, const std::function<void(sqlite3*)>& write) {
    sqlite3* db = nullptr;
    // Opened without the create flag, so vente.mdb has to exist already; a missing file is an
    // error rather than a new empty database.
    if (sqlite3_open_v2((folder + "vente.mdb").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("vente.mdb not opened");
    sqlite3_exec(db, "PRAGMA cache_size = -262144", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // `write` runs inside the open transaction and must not end it: a commit of its own would make
    // the COMMIT below fail and the sales be reported as not written.
    write(db);
    const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The connection is closed before the result is looked at, so a failed commit does not leave
    // it open when the exception is thrown. Closing also ends the large cache, which is why it is
    // not set back.
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("sales not written");
}

DataFolder::DataFolder() : temp_(std::make_unique<QTemporaryDir>()) {
    if (!temp_->isValid()) throw std::runtime_error("no temporary folder");
    // The data sits inside the temporary directory, which QTemporaryDir deletes with the object,
    // so the folder lives only as long as this DataFolder.
    folder = temp_->path() + "/data/";
    data::createOrUpdateDataFolder(folder);
}

DataFolder::DataFolder(const QString& path, const std::function<void(const QString&)>& fill) : folder(withSlash(path)) {
    // The marker file is written last, after `fill` has returned. A build that broke off has no
    // marker and is removed and started again, while a folder with one is reused and `fill` is not
    // called; after a change to `fill` the old folder therefore has to be deleted by hand.
    const QString made = folder + "made";
    if (QFileInfo::exists(made)) return;
    const auto t0 = Clock::now();
    if (smokeRun()) {
        // A smoke run's folder is small and made afresh: made here, not in
        // a child, since a process that already runs Qt's threads (a screen
        // of an earlier measure) can fork a child that waits forever on a
        // lock one of them held.
        QDir(folder).removeRecursively();
        data::createOrUpdateDataFolder(folder);
        fill(folder);
        QFile f(made);
        if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("the data folder could not be made");
        std::printf("data folder %s made in %.1f s\n", qPrintable(folder), msSince(t0) / 1000);
        return;
    }
    // Text still waiting in the stdio buffers would be copied into the child by fork and printed
    // twice.
    std::fflush(nullptr);
    // The folder is built in a child process, so the memory the fill takes and whatever state it
    // leaves behind vanish with the child and do not raise this process's resident or peak
    // figures.
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int rc = 0;
        // An exception cannot cross to the parent process, so it is turned into a message and an
        // exit code here.
        try {
            QDir(folder).removeRecursively();
            data::createOrUpdateDataFolder(folder);
            fill(folder);
            QFile f(made);
            if (!f.open(QIODevice::WriteOnly)) rc = 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "data folder not made: %s\n", e.what());
            rc = 1;
        }
        // _exit skips the exit handlers and static destructors inherited from the parent, which
        // must not run in the child, but it also skips the flushing of stdio, so that is done by
        // hand first.
        std::fflush(nullptr);
        _exit(rc);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code, so WIFEXITED is asked before WEXITSTATUS; the
    // marker is checked as well, as the final proof that the fill ran to its end.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !QFileInfo::exists(made))
        throw std::runtime_error("the data folder could not be made");
    std::printf("data folder %s made in %.1f s\n", qPrintable(folder), msSince(t0) / 1000);
}

DataFolder::~DataFolder() = default;

// Writes process-wide globals although the method is const: the folder made current last holds for
// all program code that reads them, so a benchmark with several folders has to call this again at
// each switch.
void DataFolder::makeCurrent(const QString& edition) const {
    gl_chemin = folder;
    gl_spe_cod = edition;
}

// ------------------------------------------------------------------ rows

QString articleRef(int i) { return QStringLiteral("REF%1").arg(i, 7, 10, QChar('0')); }
QString customerCode(int i) { return QStringLiteral("%1").arg(i, 6, 10, QChar('0')); }

void addArticles(db::Database& zendaro, int count) {
    static const char* sql =
        "INSERT INTO strarticle (ref_art, col_art, lib_art, memo_art, fac_art, fam_art, sfam_art, stk_ges, ref_stk, "
        "col_stk, art_stk, inv_art, stk1_art, stk2_art, stk3_art, mtk_art, dpr_eur, pri_eur, ta1_eur, ta2_eur, ta3_eur, "
        "poid_art, mini_cde, maxi_cde, stk_art) "
        "VALUES (?1, '000', ?2, ?3, ?4, ?5, ?6, 'O', ?1, '000', 'O', '20260102', ?7, ?8, ?9, 20, ?10, ?11, ?12, ?13, ?14, "
        "?15, 5, ?16, 'O')";
    // Number 1 gives k = 7919 and the text SERRURE ALUMINIUM COUDE 90 3X17: 7919 % 16 is 15, 494 %
    // 8 is 6, 61 % 8 is 5, then 2 + 1 and 10 + 7. Neighbouring rows so get unrelated texts, and an
    // index on the text is not filled in order.
    fillRows(zendaro, sql, count, [](sqlite3_stmt* st, int i) {
        const long long k = (long long)i * 7919;   // spreads the texts over the rows
        bindText(st, 1, articleRef(i).toUtf8());
        bindText(st, 2, QByteArray(pick(kGoods, k)) + ' ' + pick(kMaterials, k / 16) + ' ' + pick(kShapes, k / 128) +
                            ' ' + QByteArray::number(2 + i % 12) + 'X' + QByteArray::number(10 + (k / 1024) % 90));
        if (i % 20 == 0) bindText(st, 3, "Conditionnement par 10.\r\nDelai fournisseur 8 jours.");
        else sqlite3_bind_null(st, 3);
        bindText(st, 4, "F" + digits(k % 1000000, 8));
        // The second number moves on only after 50 articles, so each run of 1000 articles covers
        // all 50 * 20 pairs of family and subfamily once.
        bindText(st, 5, digits(i % 50, 3));
        bindText(st, 6, digits((i / 50) % 20, 3));
        // a stock under the alert stock of 20: inventory + entries - exits
        const int inventory = 10 + i % 40, entries = i % 25, stock = i % 15;
        // The three numbers are chosen so that the stock left is i % 15, at most 14. For i = 17
        // they are 27 in the inventory, 17 entries and 42 exits, which leaves 2. Exits never fall
        // below 0, because the three remainders agree modulo 5.
        bindNumber(st, 7, inventory);
        bindNumber(st, 8, entries);
        bindNumber(st, 9, inventory + entries - stock);
        // Costs run from 1.00 to 100.75 in steps of 0.25, and the other prices are fixed shares of
        // it, each rounded to cents: i = 2 costs 1.50 and gets 1.47, 2.40, 2.28 and 2.16.
        const double cost = cents(1.0 + (i % 400) / 4.0);
        bindNumber(st, 10, cost);
        bindNumber(st, 11, cents(cost * 0.98));
        bindNumber(st, 12, cents(cost * 1.6));
        bindNumber(st, 13, cents(cost * 1.52));
        bindNumber(st, 14, cents(cost * 1.44));
        bindNumber(st, 15, (i % 50) / 10.0);
        bindNumber(st, 16, i % 3 == 0 ? 50 : 0);
    });
}

void addCustomers(db::Database& zendaro, int count) {
    static const char* sql =
        "INSERT INTO strclient (clt_cod, clt_nom, clt_resp, clt_nic, clt_ad1, clt_ad2, clt_cp, clt_vil, clt_tel, "
        "clt_fax, clt_mail, clt_bque, clt_guic, clt_ncpt, clt_rib, clt_dom, clt_rglt, clt_cdf, clt_cdsf, clt_rep, "
        "clt_tar, clt_rem, clt_cpt, clt_datcre, clt_memo) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, "
        "?23, ?24, ?25)";
    fillRows(zendaro, sql, count, [](sqlite3_stmt* st, int i) {
        // Surname, first name and initial are drawn from k like the digits of one number with 64 *
        // 32 * 26 = 53248 values. 7919 shares no factor with that, so persons' names only start to
        // repeat after 53248 customers.
        const long long k = (long long)i * 7919;
        const QByteArray code = customerCode(i).toUtf8();
        const QByteArray surname = pick(kSurnames, k), first = pick(kFirstNames, k / 64);
        const QByteArray initial(1, char('A' + (k / 2048) % 26));
        // one customer in four is a firm
        const bool firm = i % 4 == 0;
        const QByteArray name = firm ? QByteArray(pick(kTrades, k / 7)) + ' ' + surname + ' ' + initial
                                     : surname + ' ' + first + ' ' + initial;
        const Town& town = pick(kTowns, k / 3);
        bindText(st, 1, code);
        // Cut to 30 bytes; the name parts are plain ASCII, so the cut cannot split a character.
        bindText(st, 2, name.left(30));
        bindText(st, 3, ((i % 2 ? "M. " : "MME ") + first + ' ' + surname).left(30));
        if (firm) bindText(st, 4, "FR" + digits(k % 100000000000LL, 11));
        else sqlite3_bind_null(st, 4);
        bindText(st, 5, QByteArray::number(1 + i % 180) + ' ' + pick(kStreets, k / 5));
        if (i % 5 == 0) bindText(st, 6, "BATIMENT " + QByteArray(1, char('A' + i % 6)));
        else sqlite3_bind_null(st, 6);
        bindText(st, 7, town.cp);
        bindText(st, 8, town.name);
        // Five pairs of digits parted by blanks, 14 characters in all: customer 4 has k = 31676
        // and gets 05 76 16 04 00.
        const QByteArray phone = "0" + QByteArray::number(1 + i % 5) + ' ' + digits(k % 100, 2) + ' ' +
                                 digits((k / 100) % 100, 2) + ' ' + digits(i % 100, 2) + ' ' + digits((i / 100) % 100, 2);
        bindText(st, 9, phone);
        // The first 12 characters end with the blank before the last pair, so the fax number is
        // the phone number with its last pair replaced: 05 76 16 04 99 for customer 4.
        if (firm) bindText(st, 10, phone.left(12) + "99");
        else sqlite3_bind_null(st, 10);
        if (i % 5 < 3) bindText(st, 11, (first + '.' + surname).toLower() + "@exemple.fr");
        else sqlite3_bind_null(st, 11);
        bindText(st, 12, digits(10000 + (k % 8) * 1111, 5));
        bindText(st, 13, digits(k % 100000, 5));
        bindText(st, 14, digits(k % 100000000000LL, 11));
        bindText(st, 15, digits(k % 97, 2));
        bindText(st, 16, QByteArray(pick(kBanks, k / 11)) + ' ' + town.name);
        bindText(st, 17, digits(1 + i % 5, 2));
        bindText(st, 18, digits(i % 20, 3));
        bindText(st, 19, digits(i % 7, 3));
        bindText(st, 20, digits(i % 10, 2));
        bindText(st, 21, QByteArray::number(1 + i % 4));
        bindNumber(st, 22, i % 10 == 0 ? 5 : 0);
        bindText(st, 23, "411" + code);
        // The day stops at 28 so that the date exists in any month: customer 30 gets month 7 and
        // day 3, so 20260703.
        bindText(st, 24, "2026" + digits(1 + i % 12, 2) + digits(1 + i % 28, 2));
        if (i % 25 == 0) bindText(st, 25, "Livrer le matin.\r\nFermé le lundi.");
        else sqlite3_bind_null(st, 25);
    });
}

// ------------------------------------------------------------------ plain SQLite

int stepAll(sqlite3_stmt* st, qsizetype* bytes, QStringList* firstColumn) {
    int rows = 0;
    // Consumes the statement: it is finalized below and the caller must not use it again.
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        if (firstColumn) *firstColumn << columnText(st, 0);
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            // Each value is fetched as text, so the plain side pays for the conversion too;
            // DoNotOptimize keeps the compiler from dropping a fetch whose result nobody uses.
            // Asking for the bytes afterwards gives the length of that text.
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            if (bytes) *bytes += sqlite3_column_bytes(st, c);
        }
    }
    sqlite3_finalize(st);
    return rows;
}

namespace {
// The check sum of a row that the triggers of an exchanged file write
// (row_sum): SHA-256 over each value's kind and bytes, a number as a real
// whether the engine hands it over as an integer or a real; written here by
// hand, so that the plain side keeps the same sums as the program.
void plainRowSum(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QByteArray bytes;
    // Each value goes in as a letter for its kind followed by its raw bytes, with a length in
    // front of texts and blobs, so that "ab", "c" and "a", "bc" give different sums.
    const auto append = [&bytes](const void* p, size_t n) { bytes.append(static_cast<const char*>(p), qsizetype(n)); };
    for (int i = 0; i < argc; ++i) {
        sqlite3_value* v = argv[i];
        const int type = sqlite3_value_type(v);
        if (type == SQLITE_NULL) {
            bytes.append('N');
        } else if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            const sqlite3_int64 n = sqlite3_value_int64(v);
            const double d = type == SQLITE_FLOAT ? sqlite3_value_double(v) : double(n);
            // Up to 2^53 in size an integer has an exact double, so 5 and 5.0 both go in as the
            // real 5.0 and the sum does not depend on how the column stored it. Past that range
            // neighbouring integers can share a double, so the full 64 bits are kept under a
            // letter of their own.
            if (type == SQLITE_FLOAT || (d >= -9007199254740992.0 && d <= 9007199254740992.0)) {
                bytes.append('R');
                append(&d, sizeof d);
            } else {
                bytes.append('I');
                append(&n, sizeof n);
            }
        } else {
            const bool text = type == SQLITE_TEXT;
            // The text is fetched before its size is asked, since fetching may convert the value
            // to UTF-8 and the size has to be that of the converted form.
            const void* p = text ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
            const qint32 size = sqlite3_value_bytes(v);
            bytes.append(text ? 'T' : 'B');
            append(&size, sizeof size);
            // An empty blob comes as a null pointer, so there is nothing to append; its letter and
            // its size of 0 still set it apart from a null value.
            if (p && size > 0) append(p, size_t(size));
        }
    }
    const QByteArray hex = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    sqlite3_result_text(ctx, hex.constData(), int(hex.size()), SQLITE_TRANSIENT);
}
} // namespace

sqlite3* plainOpen(const QString& path) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw std::runtime_error(("cannot open " + path).toStdString());
    // The plain side waits as long for a locked file as the program's own engine does, so neither
    // gives up earlier than the other.
    sqlite3_busy_timeout(h, db::Engine::busyTimeoutMs());
    sqlite3_extended_result_codes(h, 1);
    // Triggers of the opened file may call row_sum, and functions belong to a connection, so
    // without this a plain write that fires them would fail. -1 accepts a row of any number of
    // columns.
    sqlite3_create_function_v2(h, "row_sum", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, plainRowSum,
                               nullptr, nullptr, nullptr);
    return h;
}

double plainWriteMs(const QString& mainPath, const std::vector<std::pair<QString, QString>>& attached, const char* sql) {
    const auto t0 = Clock::now();
    sqlite3* h = plainOpen(mainPath);
    plainAttach(h, attached);
    // Takes the write lock at once instead of at the first change; the attached files are already
    // there, so they are covered as well.
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK)
        stopBenchmark(QStringLiteral("plain statement failed: %1").arg(QString::fromUtf8(err ? err : "")));
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    // The time covers opening, attaching, the statements and the commit; closing the connection
    // comes after the clock has stopped.
    const double ms = msSince(t0);
    sqlite3_close(h);
    return ms;
}

void stopBenchmark(const QString& why) {
    std::printf("benchmark stopped: %s\n", why.toUtf8().constData());
    std::fflush(stdout);
    // Does not return, and callers rely on it: they go on to use statements and results that would
    // be invalid after a failure. No destructors or exit handlers run, so stdout is flushed by
    // hand and a temporary data folder stays on disk.
    std::_Exit(1);
}

void plainAttach(sqlite3* h, const std::vector<std::pair<QString, QString>>& attached) {
    for (const auto& [alias, path] : attached)
        exec(h, QStringLiteral("attach '%1' as %2").arg(path, alias));
}

// Each attached file has a page cache of its own, so the size is set schema by schema; the minus
// sign makes the number KiB.
void plainBatchCache(sqlite3* h, const QStringList& schemas) {
    for (const QString& schema : schemas)
        exec(h, QStringLiteral("pragma \"%1\".cache_size = -%2").arg(schema).arg(db::kBatchCacheKiB));
}

QString digestOf(const QString& mainPath, const std::vector<std::pair<QString, QString>>& attached, const char* sql) {
    sqlite3* h = plainOpen(mainPath);
    plainAttach(h, attached);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        stopBenchmark(QStringLiteral("result query failed: %1").arg(QString::fromUtf8(sqlite3_errmsg(h))));
    // The digest depends on the order of the rows, so the query needs an order that is the same on
    // both sides.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    qint64 rows = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            // A null goes in as the byte 1, which keeps it apart from an empty text. The bytes 1f
            // after each column and 1e after each row mark where values end, so "ab", "" and "a",
            // "b" do not hash alike.
            hash.addData(QByteArrayView(t ? t : "\x01", t ? sqlite3_column_bytes(st, c) : 1));
            hash.addData(QByteArrayView("\x1f", 1));
        }
        hash.addData(QByteArrayView("\x1e", 1));
    }
    // A step that fails also ends the loop; without this check a result cut short would get a
    // digest that looks like any other.
    if (rc != SQLITE_DONE) stopBenchmark(QStringLiteral("result query failed: %1").arg(QString::fromUtf8(sqlite3_errmsg(h))));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return QStringLiteral("%1 rows %2").arg(rows).arg(QString::fromLatin1(hash.result().toHex().left(16)));
}

void requireSame(const QString& what, const QString& program, const QString& plain) {
    if (program != plain)
        stopBenchmark(QStringLiteral("%1 differ: program %2, plain %3").arg(what, program, plain));
}

KeyedSums keyedSums(const QString& mainPath, const std::vector<std::pair<QString, QString>>& attached, const QByteArray& sql) {
    sqlite3* h = plainOpen(mainPath);
    plainAttach(h, attached);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        stopBenchmark(QStringLiteral("result query failed: %1").arg(QString::fromUtf8(sqlite3_errmsg(h))));
    KeyedSums out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // The first column is the key and the second the sum, added together so that keys and sums
        // have equal length. The query has to order its rows, since requireSameSums compares them
        // by position.
        out.keys << columnText(st, 0);
        out.sums.push_back(sqlite3_column_double(st, 1));
    }
    if (rc != SQLITE_DONE) stopBenchmark(QStringLiteral("result query failed: %1").arg(QString::fromUtf8(sqlite3_errmsg(h))));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

void requireSameSums(const QString& what, const KeyedSums& program, const KeyedSums& plain, double tolerance) {
    // Two empty results would be equal and pass, although nothing had been compared, so an empty
    // one stops the run first.
    if (program.keys.isEmpty()) stopBenchmark(QStringLiteral("%1: the program left no rows").arg(what));
    if (program.keys != plain.keys)
        stopBenchmark(QStringLiteral("%1: the program left %2 rows, the plain side %3 (or other keys)")
                          .arg(what)
                          .arg(program.keys.size())
                          .arg(plain.keys.size()));
    // The keys are equal by now, so both lists of sums have the same length and the same index
    // means the same key. The tolerance is absolute and allows for reals added up in a different
    // order: with 0.01, 10.000 against 10.005 passes.
    for (size_t i = 0; i < program.sums.size(); ++i)
        if (std::abs(program.sums[i] - plain.sums[i]) > tolerance)
            stopBenchmark(QStringLiteral("%1: %2 is %3 by the program, %4 by the plain side")
                              .arg(what, program.keys[int(i)])
                              .arg(program.sums[i], 0, 'f', 4)
                              .arg(plain.sums[i], 0, 'f', 4));
}

void bindText(sqlite3_stmt* st, int index, const QByteArray& text) {
    // SQLite takes its own copy of the bytes, so callers may pass temporaries. An empty array is
    // stored as an empty text, not as null; a null has to be bound explicitly.
    sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

QString columnText(sqlite3_stmt* st, int column) {
    // A null column comes out as an empty text; code that has to tell the two apart asks for the
    // column type first, as termsOf does.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)), sqlite3_column_bytes(st, column));
}

QString namedColumns(sqlite3_stmt* st, const QStringList& names) {
    QStringList values(names.size());
    for (int col = 0; col < sqlite3_column_count(st); ++col) {
        // Values land in the order of `names`, whatever the order in the statement, and a name the
        // statement lacks leaves its place empty: names a, b, c over a row with c = 3 and a = 1
        // give 1//3.
        const qsizetype at = names.indexOf(QString::fromUtf8(sqlite3_column_name(st, col)));
        if (at >= 0) values[at] = columnText(st, col);
    }
    return values.join(QLatin1Char('/'));
}

QString shownRows(const QStringList& keys, const QString& more) {
    return QStringLiteral("%1 rows shown [%2]%3").arg(keys.size()).arg(keys.join(QLatin1Char(' ')), more);
}

namespace {

// The terms of a simple select's order (column names, without their
// direction) and its table.
QStringList orderTerms(const QString& sql) {
    // The greedy start finds the last "order by", so one in a subselect before it is passed over.
    // All text after it counts as terms, so the order has to be the last clause of the select.
    static const QRegularExpression orderBy(QStringLiteral("^.*\\border\\s+by\\s+(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = orderBy.match(sql);
    QStringList terms;
    if (!m.hasMatch()) return terms;
    static const QRegularExpression direction(QStringLiteral("\\s+(asc|desc)$"), QRegularExpression::CaseInsensitiveOption);
    // Drops the direction and any table prefix: "order by a.Nom desc, cp" gives Nom and cp.
    for (QString t : m.captured(1).split(QLatin1Char(','))) terms << t.trimmed().remove(direction).section(QLatin1Char('.'), -1);
    return terms;
}

QString tableOf(const QString& sql) {
    static const QRegularExpression from(QStringLiteral("\\bfrom\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    return from.match(sql).captured(1);
}

void bindValues(sqlite3_stmt* st, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        // Parameters count from 1 in SQLite and from 0 in the list. Integers and reals keep their
        // kind, because SQLite may compare a number and a text holding the same digits as
        // different; the remaining kinds go in as text.
        if (v.isNull()) sqlite3_bind_null(st, i + 1);
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) sqlite3_bind_int64(st, i + 1, v.toLongLong());
        else if (v.typeId() == QMetaType::Double) sqlite3_bind_double(st, i + 1, v.toDouble());
        else bindText(st, i + 1, v.toString().toUtf8());
    }
}

// The order's terms of the statement's row, joined by "/".
QString termsOf(sqlite3_stmt* st, const std::vector<int>& cols) {
    QStringList values;
    for (int c : cols) values << (sqlite3_column_type(st, c) == SQLITE_NULL ? QStringLiteral("<null>") : columnText(st, c));
    return values.join(QLatin1Char('/'));
}

std::vector<int> termColumns(sqlite3_stmt* st, const QStringList& terms, const QString& sql) {
    std::vector<int> cols;
    for (const QString& t : terms) {
        int found = -1;
        // Stops at the first column whose name matches without regard to case. A term that is not
        // a column of the result ends the benchmark, since its rows could not be compared.
        for (int k = 0; k < sqlite3_column_count(st) && found < 0; ++k)
            if (t.compare(QString::fromUtf8(sqlite3_column_name(st, k)), Qt::CaseInsensitive) == 0) found = k;
        if (found < 0) stopBenchmark(QStringLiteral("the order term %1 is not a column of: %2").arg(t, sql));
        cols.push_back(found);
    }
    return cols;
}

} // namespace

QString plainLastRows(const QString& path, const QString& sql, const QVariantList& params, int rows) {
    const QStringList terms = orderTerms(sql);
    if (terms.isEmpty()) stopBenchmark(QStringLiteral("a list without an order: ") + sql);
    sqlite3* h = plainOpen(path);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        stopBenchmark(QStringLiteral("cannot prepare: ") + sql);
    bindValues(st, params);
    const std::vector<int> cols = termColumns(st, terms, sql);
    QStringList last;
    while (sqlite3_step(st) == SQLITE_ROW) {
        last << termsOf(st, cols);
        // Keeps a sliding window while the whole list is read: with 3 rows asked out of 5, the
        // first two drop out. A shorter list is returned whole.
        if (last.size() > rows) last.removeFirst();
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return last.join(QLatin1Char('\n'));
}

QString rowsByRowid(const QString& path, const QString& sql, const std::vector<qint64>& rowids) {
    const QStringList terms = orderTerms(sql);
    sqlite3* h = plainOpen(path);
    sqlite3_stmt* st = nullptr;
    const QString one = QStringLiteral("select * from %1 where rowid = ?").arg(tableOf(sql));
    if (sqlite3_prepare_v2(h, one.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        stopBenchmark(QStringLiteral("cannot prepare: ") + one);
    // The columns are looked up by name once, before the first row, since `select *` may place
    // them differently from the list's own select.
    const std::vector<int> cols = termColumns(st, terms, sql);
    QStringList out;
    for (qint64 id : rowids) {
        sqlite3_bind_int64(st, 1, id);
        // The rows come in the order of the given ids and in the same form as in plainLastRows, so
        // the two texts can be compared. An id that finds nothing leaves a visible mark rather
        // than a missing line.
        out << (sqlite3_step(st) == SQLITE_ROW ? termsOf(st, cols) : QStringLiteral("<no row %1>").arg(id));
        // SQLite refuses a new binding while the statement is still in a row, so it is reset
        // before the next id.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out.join(QLatin1Char('\n'));
}

// ------------------------------------------------------------------ memory

namespace {
double statusMb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray k(key);
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(k)) return line.mid(k.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}
} // namespace

double residentMb() { return statusMb("VmRSS:"); }
double peakMb() { return statusMb("VmHWM:"); }

void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 to clear_refs makes Linux lower the recorded peak to the present resident size, so
    // a later peakMb covers only what came after. If the file cannot be opened, the old peak
    // stays.
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

int positiveEnv(const char* name, int otherwise) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    // An unset variable, a text that is no number, 0 and negative numbers all give the fallback.
    return ok && n > 0 ? n : otherwise;
}

int& pairsRun() {
    // One counter for the whole process, handed out by reference so that callers can change it.
    static int pairs = 0;
    return pairs;
}

bool plainFirstInPair(int pair) {
    static const bool programAlwaysFirst = qEnvironmentVariable("ZENDARO_BENCH_FIRST") == QLatin1String("program");
    static const bool plainAlwaysFirst = qEnvironmentVariable("ZENDARO_BENCH_FIRST") == QLatin1String("plain");
    if (plainAlwaysFirst) return true;
    // By default the sides take turns: the program goes first in pairs 0, 2, 4 and the plain side
    // in 1, 3, 5, so an advantage of going second does not always fall to the same side.
    return !programAlwaysFirst && pair % 2 != 0;
}

int growthTurns(int asked) {
    // Set, the environment's number holds for every growth, whatever the
    // benchmark asks by default.
    const int set = positiveEnv("ZENDARO_BENCH_TURNS", 0);
    // The environment's number wins even over a smoke run, which otherwise makes do with two
    // turns.
    if (set <= 0 && smokeRun()) return 2;
    const int turns = set > 0 ? set : std::max(asked, kGrowthLeastTurns);
    // Rounded up to an even number, 5 to 6 while 6 stays, so that sides taking turns at going
    // first do so equally often.
    return turns + turns % 2;
}

bool sectionWanted(const char* section) {
    const QString only = qEnvironmentVariable("ZENDARO_BENCH_SECTIONS");
    // The names are compared exactly, so the list must have no blanks round its commas.
    return only.isEmpty() || only.split(QLatin1Char(',')).contains(QLatin1String(section));
}

bool smokeRun() {
    // Read once, so that all sizes within one process follow the same answer.
    static const bool smoke = positiveEnv("ZENDARO_BENCH_SMOKE", 0) > 0;
    return smoke;
}

int sized(int full, int multiple) {
    if (!smokeRun()) return full;
    // Rounds the reduced size up to the multiple: a reduced size of 5 with a multiple of 4 gives
    // (5 + 3) / 4 * 4 = 8. A size that shrinks to 0 is lifted to one multiple below; the full size
    // is returned unrounded.
    const int small = (full / kSmokeDivisor + multiple - 1) / multiple * multiple;
    return std::max(small, multiple);
}

// A number from the environment is taken as it stands, in a smoke run too.
int benchRows() { return positiveEnv("ZENDARO_BENCH_ROWS", sized(1000000)); }
int benchPieces(int otherwise) { return positiveEnv("ZENDARO_BENCH_PIECES", otherwise); }

double processorMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
    // User and system time of all threads of this process, so it can exceed the time on the clock;
    // child processes are not counted.
    return ms(u.ru_utime) + ms(u.ru_stime);
}

namespace {
double& toldProcessorMs() {
    // -1 means that no time has been told since the last take.
    static double told = -1;
    return told;
}
} // namespace

void tellProcessorMs(double ms) { toldProcessorMs() = ms; }
// Taking the value also clears it, so one measure's time cannot be counted again for the next.
double takeToldProcessorMs() { return std::exchange(toldProcessorMs(), -1.0); }

void printMemory(const char* what) {
    std::printf("%s: %.1f MB resident, peak %.1f MB\n", what, residentMb(), peakMb());
    std::fflush(stdout);
}

namespace {
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An even count gives the mean of the two middle values: 4, 1, 3, 2 gives 2.5. The list is a
    // copy, so sorting leaves the caller's order of turns untouched.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
} // namespace

double Turns::layer() const { return median(layerMs); }
double Turns::plain() const { return median(plainMs); }

void printTurns(const QString& what, const Turns& t, double aim) {
    std::printf("%-46s program %9.2f ms  plain %9.2f ms  ratio %5.2fx", what.toUtf8().constData(), t.layer(), t.plain(),
                t.ratio());
    // An aim of 0 or less prints no verdict, and a missed aim is only reported; the run goes on.
    if (aim > 0) std::printf(" (aim: under %.1fx, %s)", aim, t.ratio() < aim ? "met" : "MISSED");
    std::printf("  [median of %d, in turns]\n", int(t.layerMs.size()));
    std::fflush(stdout);
    // Prints a second line for the processor time by calling itself; this ends because the Turns
    // handed on is expected to hold no processor time of its own.
    if (t.hasProcessorTime()) printTurns(what + QStringLiteral(", processor time"), t.processorTime(), aim);
}

void printWithin(const QString& what, double ms, double aimMs, const QString& more) {
    std::printf("%s: %.1f ms (aim: under %.0f ms, %s)%s\n", what.toUtf8().constData(), ms, aimMs, ms < aimMs ? "met" : "MISSED",
                more.toUtf8().constData());
    std::fflush(stdout);
}

namespace {
std::string listOf(const std::vector<double>& v) {
    std::string out;
    char one[16];
    for (double x : v) {
        std::snprintf(one, sizeof one, "%s%.2f", out.empty() ? "" : " ", x);
        out += one;
    }
    return out;
}
// Each turn's growth, when each long run sat between two short ones (0 for a
// turn whose short runs took no time).
std::vector<double> growthsByTurn(const std::vector<double>& small, const std::vector<double>& large) {
    std::vector<double> g;
    // Works only if there are exactly two short runs for each long one; otherwise the empty result
    // tells growthOf to use medians instead.
    if (large.empty() || small.size() != 2 * large.size()) return g;
    for (size_t i = 0; i < large.size(); ++i) {
        // The mean of the short runs before and after cancels a steady drift of the machine: short
        // runs of 10 and 12 ms round a long one of 44 ms give 44 / 11 = 4.
        const double shortTurns = (small[2 * i] + small[2 * i + 1]) / 2;
        g.push_back(shortTurns > 0 ? large[i] / shortTurns : 0);
    }
    return g;
}
double growthOf(const std::vector<double>& small, const std::vector<double>& large) {
    std::vector<double> g;
    for (double x : growthsByTurn(small, large))
        if (x > 0) g.push_back(x);   // a turn with no short time measured tells nothing
    // The median is taken over the growths of single turns, so one disturbed turn weighs little.
    // Without usable turns it falls back to the ratio of the two medians, or to 0 when no short
    // time was measured.
    if (!g.empty()) return median(g);
    const double s = median(small);
    return s > 0 ? median(large) / s : 0;
}
} // namespace

void printGrowth(const QString& what, int small, const Turns& atSmall, int large, const Turns& atLarge) {
    const double program = growthOf(atSmall.layerMs, atLarge.layerMs);
    const double plain = growthOf(atSmall.plainMs, atLarge.plainMs);
    const double files = double(large) / small;
    // The stricter of two limits: from 1000 to 4000 files the first is 4.4, and with a plain
    // growth of 3.5 the second is 3.85, so the program has to stay under 3.85.
    const double aim = std::min(1.1 * files, 1.1 * plain);
    std::printf("growth of %s: program %.1f ms at %d, %.1f ms at %d: %.2fx; plain %.1f ms, %.1f ms: %.2fx; for files %.0fx "
                "as large (aim: under %.2fx, the lower of %.1fx and the plain side's growth plus 10%%, %s)  [%d turns%s]\n",
                what.toUtf8().constData(), atSmall.layer(), small, atLarge.layer(), large, program, atSmall.plain(),
                atLarge.plain(), plain, files, aim, 1.1 * files, program < aim ? "met" : "MISSED", int(atLarge.layerMs.size()),
                atSmall.layerMs.size() == 2 * atLarge.layerMs.size() ? ", each long one between two short ones" : "");
    // The two sides' growths of each turn side by side: how far one turn's
    // growth moves from the next, and whether the two sides move together.
    const std::vector<double> ours = growthsByTurn(atSmall.layerMs, atLarge.layerMs),
                              theirs = growthsByTurn(atSmall.plainMs, atLarge.plainMs);
    if (!ours.empty() && ours.size() == theirs.size()) {
        std::vector<double> over;
        for (size_t i = 0; i < ours.size(); ++i)
            if (ours[i] > 0 && theirs[i] > 0) over.push_back(ours[i] / theirs[i]);
        // minmax_element on an empty list gives end iterators, which must not be read, so the line
        // is left out when no turn had a growth on both sides.
        if (!over.empty()) {
            const auto [least, most] = std::minmax_element(over.begin(), over.end());
            std::printf("  turn by turn, the program's growth over the plain side's: median %.2f (%.2f to %.2f); program %s; "
                        "plain %s\n", median(over), *least, *most, listOf(ours).c_str(), listOf(theirs).c_str());
        }
    }
    std::fflush(stdout);
}

} // namespace benchsupport
