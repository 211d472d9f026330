// Writes the seed corpus of the database readers with the program's own
// writers, so that each seed carries its check sums as a real file does: a
// site's exchange database made by the extraction, a representative's files
// as he sends them, head office's copies for him, a workstation's local
// invoices written through the file's triggers. Beside each sound seed, some
// whose rows no longer match their sums, and older files without sums. The
// files are made small (512-byte pages) for the fuzzer.
//   fuzz_seeds CORPUS_FOLDER      (fuzz/make-seeds runs it)
#include "common.h"
#include "data/localfolder.h"
#include "exchange/representatives.h"
#include "exchange/sites.h"

#include <cstdio>

using namespace exchange;

namespace {

QString out;   // the corpus folder

db::DatabasePtr openFile(const QString& path) { return db::Database::open(path); }
void add(const QString& path, const QString& sql, const QVariantList& params = {}) { openFile(path)->execute(sql, params); }

// A copy of `file`, changed by `sql` when given (behind the sums' back), in
// 512-byte pages, under `name` of the target's corpus, after `prefix`. Its
// indexes go (the readers need none), and the tables but `tables` when given.
void seed(const QString& file, const QString& target, const QString& name, const QStringList& sql = {},
          const QByteArray& prefix = {}, const QStringList& tables = {}) {
    const QString work = fuzzing::scratch().root.path() + "/seed.mdb";
    QFile::remove(work);
    db::copyDatabaseFile(file, work);
    {
        db::DatabasePtr d = openFile(work);
        for (const QString& s : sql) d->execute(s);
        QStringList dropped;
        {
            db::RecordsetPtr rs = db::Recordset::open(
                d, "SELECT type, name FROM sqlite_master WHERE (type = 'index' AND sql IS NOT NULL) OR type = 'table'");
            for (; !rs->eof(); rs->moveNext()) {
                const QString kind = rs->textAt(0), what = rs->textAt(1);
                if (kind == "index") dropped << "DROP INDEX IF EXISTS \"" + what + "\"";
                else if (!tables.isEmpty() && !tables.contains(what, Qt::CaseInsensitive))
                    dropped << "DROP TABLE \"" + what + "\"";
            }
        }
        for (const QString& s : dropped) d->execute(s);
        d->execute("PRAGMA page_size = 512");
        d->execute("VACUUM");
    }
    QFile in(work);
    in.open(QIODevice::ReadOnly);
    QDir().mkpath(out + "/" + target);
    QFile f(out + "/" + target + "/" + name);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(prefix + in.readAll());
    std::printf("%s/%s\n", qPrintable(target), qPrintable(name));
}

// Documents of a kind: two headers with their lines (the depots where the
// file has them).
void documents(const QString& path, const QString& first) {
    db::DatabasePtr d = openFile(path);
    const auto has = [&d](const char* table, const char* field) {
        for (const db::FieldInfo& f : d->fields(QString::fromLatin1(table)))
            if (f.name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    const bool transfer = has("strfacent", "fac_depd");
    const QString lineDepot = has("strfaclig", "fac_dep") ? ", fac_dep" : transfer ? ", fac_depd" : "";
    for (int n = 0; n < 2; ++n) {
        const QString no = QString::number(first.toInt() + n).rightJustified(6, '0');
        d->execute(QString("INSERT INTO strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_fdat, fac_datf, fac_ht, fac_ttc, "
                           "fac_cpt%1) VALUES (?, 'ENT', '000001', 'CLIENT UN', '15/01/2025', '20250115', 10.5, 12.6, ?%2)")
                       .arg(transfer ? ", fac_depd, fac_depa" : "", transfer ? ", 'DEP045', 'DEP049'" : ""),
                   {no, n ? "R" : "N"});
        for (int l = 0; l < 3; ++l)
            d->execute(QString("INSERT INTO strfaclig (fac_no, fac_lg, fac_cde, fac_art, fac_cok, fac_lib, fac_qtel, fac_ht%1) "
                               "VALUES (?, ?, '000001', ?, '000', 'ROUE', ?, 5.25%2)")
                           .arg(lineDepot, lineDepot.isEmpty() ? "" : ", 'DEP045'"),
                       {no, QString::number(l).rightJustified(3, '0'), l ? "ART" + QString::number(l) : "", l * 1.5});
    }
}

void siteSeeds(const fuzzing::Scratch& s) {
    const QString site = s.root.path() + "/seedsite/";
    s.fresh(site);
    s.fresh(s.data);
    add(site + "zendaro.mdb", "INSERT INTO strclient (clt_cod, clt_nom, clt_vil, clt_bl, clt_rbl) VALUES ('000001', 'CLIENT UN', "
                              "'PARIS', 'O', 'N'), ('000002', 'CLIENT DEUX', NULL, NULL, 'O')");
    add(site + "zendaro.mdb", "INSERT INTO strprospect (clt_cod, clt_nom) VALUES ('P00001', 'PROSPECT')");
    add(site + "zendaro.mdb", "INSERT INTO strarticle (ref_art, col_art, lib_art, stk1_art, ta1_eur) VALUES ('ART1', '000', "
                              "'ARTICLE UN', 4, 9.9), ('ART2', '000', 'ARTICLE DEUX', 0, 1.5)");
    add(s.data + "zendaro.mdb", "INSERT INTO strarticle (ref_art, col_art, lib_art) VALUES ('ART2', '000', 'AU SIEGE')");
    documents(site + "bontrs.mdb", "450101");
    documents(site + "bonliv.mdb", "450201");
    documents(site + "vente.mdb", "450301");
    for (const char* kind : {"E", "S", "I"})
        add(site + "stocks.mdb", "INSERT INTO strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, tri_stk, dat_stk, dep_stk, "
                                 "trs_stk) VALUES ('ART1', '000', ?, 2.5, 3.25, '20250115', '15/01/2025', 'DEP045', 'N')",
            {QString::fromLatin1(kind)});
    using namespace exchange::sites;
    extractCustomers(site);
    extractSiteArticles(s.data, site);
    for (DocumentKind k : {DocumentKind::TransferNotes, DocumentKind::DeliveryNotes, DocumentKind::Invoices})
        extractDocuments(site, k);
    extractProspects(site);
    extractSiteMovements(site);
    const QString x = site + "extract.mdb";
    seed(x, "site_exchange", "sums.seed");
    seed(x, "site_exchange", "customer_changed.seed", {"UPDATE strclient SET clt_vil = 'QARIS' WHERE clt_cod = '000001'"});
    seed(x, "site_exchange", "article_changed.seed", {"UPDATE strarticle SET stk1_art = 40"});
    seed(x, "site_exchange", "line_changed.seed", {"UPDATE strfaclig SET fac_qtel = 30 WHERE fac_lg = '002'"});
    seed(x, "site_exchange", "movement_changed.seed", {"UPDATE strmvtstk SET qte_stk = 25 WHERE eta_stk = 'E'"});
    seed(x, "site_exchange", "sums_lost.seed", {"DROP TABLE strcontrole"});
    seed(x, "site_exchange", "older.seed",
         {"DROP TABLE strcontrole", "DROP TABLE strarticle", "DROP TABLE strmvtstk", "PRAGMA user_version = 0"});
}

void representativeSeeds(const fuzzing::Scratch& s) {
    const Representative& r = *representativeOf(representatives().front().workstation);
    const QString mine = s.root.path() + "/seedrep/";
    s.fresh(mine);
    add(mine + "zendaro.mdb", "INSERT INTO strclient (clt_cod, clt_nom) VALUES ('123', 'NOUVEAU'), ('000007', 'CLIENT SEPT')");
    add(mine + "zendaro.mdb", "INSERT INTO strarticle (ref_art, col_art, lib_art, ta1_eur) VALUES ('ART9', '000', 'ARTICLE NEUF', "
                              "9.9)");
    documents(mine + "devis.mdb", "110001");
    // As he sends them: copies with the sums of what head office takes.
    copyWholeFiles(representativeDataCopies(mine, r));
    const QString sent = os::nativePath(r.exchangeFolder);
    const QStringList read{"strclient", "strarticle", "strcontrole"};
    seed(sent + "/zendaro.mdb", "representative", "zendaro", {}, QByteArray(1, '\0'), read);
    seed(sent + "/zendaro.mdb", "representative", "zendaro_changed", {"UPDATE strclient SET clt_nom = 'AUTRE'"},
         QByteArray(1, '\0'), read);
    seed(sent + "/zendaro.mdb", "representative", "zendaro_older", {"DROP TABLE strcontrole", "PRAGMA user_version = 0"},
         QByteArray(1, '\0'), read);
    seed(sent + "/devis.mdb", "representative", "devis", {}, QByteArray(1, '\1'));
    seed(sent + "/devis.mdb", "representative", "devis_changed", {"UPDATE strfaclig SET fac_ht = 99 WHERE fac_lg = '001'"},
         QByteArray(1, '\1'));
    // Head office's copies for him.
    s.fresh(s.data);
    add(s.data + "zendaro.mdb", "INSERT INTO strclient (clt_cod, clt_nom) VALUES ('000100', 'CLIENT DU SIEGE')");
    add(s.data + "zendaro.mdb", "INSERT INTO strarticle (ref_art, col_art, lib_art) VALUES ('ART5', '000', 'ARTICLE DU SIEGE')");
    documents(s.data + "commande.mdb", "000501");
    prepareRepresentativeCopies(s.data);
    const QString update = os::nativePath(r.updateFolder);
    seed(update + "/commande.mdb", "representative", "update_commande", {}, QByteArray(1, '\2'));
    seed(update + "/commande.mdb", "representative", "update_commande_changed",
         {"UPDATE strfacent SET fac_ttc = 1 WHERE fac_no = '000501'"}, QByteArray(1, '\2'));
    seed(update + "/zendaro.mdb", "representative", "update_zendaro", {}, QByteArray(1, '\3'));
}

void localSeeds(const fuzzing::Scratch& s) {
    const QString local = data::localFilePath("vente.mdb");
    QFile::remove(local);
    {
        // Written through the file's triggers, as the local manager writes.
        db::DatabasePtr d = data::openLocalFile("vente.mdb");
        d->execute("INSERT INTO strfacent (fac_no, fac_lg) VALUES ('000100', 'DEB')");
    }
    documents(local, "000101");
    add(local, "INSERT INTO strtraite (trt_fact, trt_cde, trt_ttc) VALUES ('000101', '000001', 12.6), ('000000', '', 0)");
    add(local, "UPDATE strfaclig SET fac_qtel = 4 WHERE fac_lg = '001'");
    const QStringList read{"strfacent", "strfaclig", "strtraite", "strcontrole"};
    seed(local, "local_return", "sums.seed", {}, {}, read);
    // Changed behind the program's back: the triggers left out.
    seed(local, "local_return", "changed.seed",
         {"DROP TRIGGER zsum_strfaclig_upd", "UPDATE strfaclig SET fac_qtel = 40 WHERE fac_lg = '002'"}, {}, read);
    (void)s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds CORPUS_FOLDER\n");
        return 2;
    }
    const fuzzing::Scratch& s = fuzzing::scratch();
    out = QString::fromLocal8Bit(argv[1]);
    siteSeeds(s);
    representativeSeeds(s);
    localSeeds(s);
    return 0;
}
