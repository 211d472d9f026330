#pragma once
// Work lines and sales lines written for the statistics tests.
#include "platform/db/db.h"

#include <QString>
#include <QVariant>

namespace stat_tests {

// One line; fields left empty are written Null.
struct Line {
    QString cde{};
    QString art{};
    QString cok = QStringLiteral("000");
    QString lib{};
    double ht = 0;
    double remf = 0;
    double qte = 0;
    QString dat = QStringLiteral("20240115");
    QString fam{}, sfam{}, ssfam{}, cfm{}, csf{}, cp{}, comm{}, rep{}, no = QStringLiteral("000001"), lg = QStringLiteral("001");
    QString s1{}, s2{};
    bool nullAmount = false;
    double pa = 0;
    QVariant emb{};           // deposit of the line (Null when not given)
};

// Every parameter table the statistics name a group by, with `name` as the
// name of its code: F1, S1, T1 (article families), C1, D1 (customer
// families), R1 (salesperson) and CO (representative).
inline void nameEveryGroup(db::Database& masters, const QString& name) {
    masters.execute("insert into strparafm (num_fam, nom_fam) values ('F1', ?)", {name});
    masters.execute("insert into strparasf (num_sfam, nom_sfam) values ('S1', ?)", {name});
    masters.execute("insert into strparassf (num_ssfam, nom_ssfam) values ('T1', ?)", {name});
    masters.execute("insert into strparcfm (fam_clt, fam_lib) values ('C1', ?)", {name});
    masters.execute("insert into strparcsf (sfam_clt, sfam_lib) values ('D1', ?)", {name});
    masters.execute("insert into strparrep (rep_cod, rep_nom) values ('R1', ?)", {name});
    masters.execute("insert into strparcomm (comm_cod, comm_nom) values ('CO', ?)", {name});
}

inline QVariant orNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Into a work table under a screen's name, or into strfaclig of a sales file (run empty).
inline void write(db::Database& d, const Line& l, const QString& run = QString()) {
    const QString fields = QStringLiteral(
        "fac_no, fac_lg, fac_cde, fac_art, fac_cok, fac_lib, fac_ht, fac_remf, fac_qtel, fac_dat, fac_fam, fac_sfam, "
        "fac_ssfam, fac_cfm, fac_csf, fac_cp, fac_comm, fac_rep, fac_pa, fac_emb");
    QVariantList v{l.no,          l.lg,          orNull(l.cde),   orNull(l.art),  orNull(l.cok),  orNull(l.lib),
                   l.nullAmount ? QVariant() : QVariant(l.ht),      l.remf,          l.qte,         l.dat,
                   orNull(l.fam), orNull(l.sfam), orNull(l.ssfam), orNull(l.cfm), orNull(l.csf), orNull(l.cp),
                   orNull(l.comm), orNull(l.rep), l.pa,          l.emb};
    if (run.isEmpty()) {
        d.execute(QStringLiteral("insert into strfaclig (%1) values (%2)").arg(fields, QStringLiteral("?, ").repeated(v.size() - 1) + "?"), v);
    } else {
        v << run << orNull(l.s1) << orNull(l.s2);
        d.execute(QStringLiteral("insert into strstat1 (%1, stat_run, fac_s1, fac_s2) values (%2)")
                      .arg(fields, QStringLiteral("?, ").repeated(v.size() - 1) + "?"),
                  v);
    }
}

} // namespace stat_tests
