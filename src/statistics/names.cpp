/*
 * Turns a code into the name to show, with one query per call and no cache, and gives a fixed text
 * when no row is found. Customers take a path of their own because their look-up also leaves town_
 * and gra_ for the getters, which must be read before the next customer is looked up.
 */
#include "statistics/names.h"

#include "statistics/stat_profile.h"

namespace statistics {

NameLookups::NameLookups(db::DatabasePtr masters, bool townAndGra) : db_(std::move(masters)), townAndGra_(townAndGra) {}

QString NameLookups::name(NameOf what, const QString& code) {
    struct Table {
        const char* sql;
        const char* missing;
    };
    // The rows stand in the order of NameOf, whose value is the index: Family is 1 and reads
    // strparafm. The customer row needs no query, as both customer branches return earlier.
    static const Table tables[] = {
        {"", "Client Inconnu"},
        {"select nom_fam from strparafm where num_fam = ?", "Famille Inconnue"},
        {"select nom_sfam from strparasf where num_sfam = ?", "Sous Famille Article Inconnu"},
        {"select nom_ssfam from strparassf where num_ssfam = ?", "Sous S/Famille Article Inconnu"},
        {"select fam_lib from strparcfm where fam_clt = ?", "Famille Client Inconnu"},
        {"select sfam_lib from strparcsf where sfam_clt = ?", "Sous Famille Client Inconnu"},
        {"select rep_nom from strparrep where rep_cod = ?", "Représentant Inconnu"},
        {"select comm_nom from strparcomm where comm_cod = ?", "Commercial Inconnu"},
    };
    const Table& t = tables[int(what)];
    if (what == NameOf::Customer && suppliers_) {
        town_.clear();
        auto rs = db::Recordset::open(db_, QStringLiteral("select fou_nom from strfournis where fou_cod = ?"), {code});
        return rs->eof() ? QStringLiteral("Fournisseur Inconnu") : rs->text("fou_nom");
    }
    if (what == NameOf::Customer) {
        auto rs = db::Recordset::open(db_, QStringLiteral("select clt_nom, clt_stat, clt_vil, clt_gra from strclient where clt_cod = ?"), {code});
        if (rs->eof()) {
            town_.clear();
            return QString::fromUtf8(t.missing);
        }
        const QString nom = rs->text("clt_nom");
        // The heading is considered only with townAndGra_ on; otherwise setStatisticName changes
        // nothing.
        if (!townAndGra_) return nom;
        town_ = rs->text("clt_vil");
        gra_ = rs->text("clt_gra");
        if (!heading_) return nom;
        const QString heading = rs->text("clt_stat");
        return heading.isEmpty() ? nom : heading;
    }
    auto rs = db::Recordset::open(db_, QString::fromLatin1(t.sql), {code});
    if (rs->eof()) return partyWords(QString::fromUtf8(t.missing), suppliers_);
    // Each query selects one column, so field 0 is the name whatever its table calls it.
    return rs->text(rs->fieldInfo(0).name);
}

} // namespace statistics
