/*
 * Turns a customer selection into a CSV file. The export opens a cursor on the caller's SQL and,
 * once a first row is there, hands it to the writer, which puts out the heading and then a line
 * per row. Recordset and cursor rows share one line template, so a customer gives the same text
 * whichever way it was read. Headings and values are separate lists, tied only by their order.
 */
#include "masters/customers/clt_export.h"

#include "masters/common/csv_export.h"

#include "platform/os/os.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/mvfinit.h"

#include <QHash>
#include <stdexcept>

namespace masters::customers {

namespace {

// The 16 values in the order of the 16 headings of customerCsvHeader; a column added, moved or
// dropped here needs the same change there, or the headings no longer match the values.
const char* const kColumns[] = {"clt_cod", "clt_int", "clt_nom", "clt_resp", "clt_ad1", "clt_ad2",
                                "clt_ad3", "clt_cp",  "clt_vil", "clt_tel",  "clt_tel2", "clt_fax",
                                "clt_fax2", "clt_cdf", "clt_cdsf", "clt_rep"};

// A field the selection lacks gives an empty value, so the columns after it keep their place.
QString fieldText(const db::Recordset& rs, const QString& name) {
    if (!rs.hasField(name)) return QString();
    return vb::Str(rs.value(name));
}
QString fieldText(const db::Cursor& row, const QString& name) {
    if (row.fieldIndex(name) < 0) return QString();
    return vb::Str(row.value(name));
}

// Row can be any type with a fieldText overload; the template holds the column order for both.
template <class Row>
QString csvLine(const Row& rs, bool irEdition, const QString& repName) {
    QStringList values;
    for (const char* c : kColumns) values << csvValue(fieldText(rs, QString::fromLatin1(c)));
    if (irEdition) {
        values << csvValue(repName) << csvValue(fieldText(rs, QStringLiteral("clt_enc")))
               << csvValue(fieldText(rs, QStringLiteral("clt_chemin")));
    }
    return values.join(QLatin1Char(','));
}

// Representative names read once per export.
class RepresentativeNames {
public:
    // Keeps a plain reference: the database must outlive this object and be held by a shared
    // pointer, as shared_from_this() needs one.
    explicit RepresentativeNames(db::Database& d) : db_(d) {}
    QString name(const QVariant& code) {
        // A customer without a representative costs no query.
        if (code.isNull()) return QString();
        const QString key = code.toString();
        auto it = cache_.constFind(key);
        if (it != cache_.constEnd()) return *it;
        QString found;
        auto rs = db::Recordset::open(db_.shared_from_this(), QStringLiteral("select * from strparrep where rep_cod = ?"),
                                      {key});
        if (rs->recordCount() > 0) {
            rs->moveFirst();
            found = vb::Str(rs->value(QStringLiteral("rep_nom")));
        }
        // A code without a record is kept too, with an empty name, so it is looked up once and not
        // again at each customer bearing it.
        cache_.insert(key, found);
        return found;
    }
private:
    db::Database& db_;
    QHash<QString, QString> cache_;
};

} // namespace


QString customerCsvHeader(bool irEdition) {
    QString h = QStringLiteral("Code,Int,Nom,Responsable,Adresse1,Adresse2,Adresse3,Cpostal,Ville,"
                               "Tel,Tel,Fax,Fax,Famille,sousfam,rep");
    // Same order as the three values csvLine appends: repName, clt_enc, clt_chemin.
    if (irEdition) h += QStringLiteral(",nom representant,commissions,lien");
    return h;
}

QString customerCsvFileName(const QDate& day) {
    // 5 March 2024 gives "Client_20240305.csv".
    return QStringLiteral("Client_") + vb::Format(day, QStringLiteral("yyyymmdd")) + QStringLiteral(".csv");
}

QString customerCsvLine(const db::Recordset& rs, bool irEdition, const QString& repName) {
    return csvLine(rs, irEdition, repName);
}
QString customerCsvLine(const db::Cursor& row, bool irEdition, const QString& repName) {
    return csvLine(row, irEdition, repName);
}

namespace {

// Writes the rows of a cursor standing on its first row (or at its end):
// the customers are read one after the other, whatever their number.
int writeRecords(db::Database& database, db::Cursor& row, bool onRow, const QString& path, bool irEdition, int* replaced = nullptr) {
    RepresentativeNames reps(database);
    os::TextFileWriter out(path);
    if (!out.isOpen())
        throw std::runtime_error(("Impossible de créer le fichier " + path + " : " + out.errorString()).toStdString());
    out.writeLine(customerCsvHeader(irEdition));
    int count = 0;
    const bool hasRep = row.fieldIndex(QStringLiteral("clt_rep")) >= 0;
    // The caller has already moved to the first row to learn whether there is one; starting with
    // next() here would lose that customer.
    for (bool more = onRow; more; more = row.next()) {
        // A selection without clt_rep passes an empty QVariant, which counts as Null and gives an
        // empty name.
        const QString rep = irEdition ? reps.name(hasRep ? row.value(QStringLiteral("clt_rep")) : QVariant()) : QString();
        out.writeLine(customerCsvLine(row, irEdition, rep));
        ++count;
    }
    // The file counts as written only once commit() succeeds; a failure must reach the caller
    // before anything is announced.
    if (!out.commit()) throw std::runtime_error(out.errorString().toStdString());
    if (replaced) *replaced = out.replacedCharacters();
    return count;
}

} // namespace

QString runCustomerCsvExport(db::Database& database, const QString& sql, const QVariantList& params,
                             const QString& dataFolder, const QDate& day, bool irEdition) {
    // The folder and the name are joined as they are, so dataFolder must end with its separator.
    const QString path = dataFolder + customerCsvFileName(day);
    int replaced = 0;
    // A failure (the list cannot be read, the file cannot be written) goes to
    // the caller: nothing is announced or opened.
    ui::setMousePointer(ui::vbHourglass);
    {
        // The block ends the cursor's life before the file is announced and opened.
        db::Cursor row(database.shared_from_this(), sql, params);
        // Tested before the writer exists, so an empty list leaves an earlier file of the same day
        // untouched.
        if (!row.next()) {
            ui::setMousePointer(ui::vbDefault);
            ui::MsgBox(QStringLiteral("Aucun client à exporter"), ui::vbOKOnly + ui::vbExclamation);
            return QString();
        }
        writeRecords(database, row, true, path, irEdition, &replaced);
    }
    ui::setMousePointer(ui::vbDefault);
    announceCsvFile(path, os::replacedCharactersNote(replaced));
    return path;
}

} // namespace masters::customers
