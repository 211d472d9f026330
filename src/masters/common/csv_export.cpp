/*
 * Turns the rows of a query into a CSV file, then tells the user and hands the file to the desktop
 * to open. runCsvExport drives the sequence: it runs the query, stops with a message when there is
 * no row, and otherwise has writeCsvFile write the header and one line per row through the
 * caller's lineOf. csvLine and csvFieldsLine build such lines from values or from named fields.
 */
#include "masters/common/csv_export.h"

#include "platform/os/os.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/mvfinit.h"

#include <QDir>
#include <stdexcept>

namespace masters {

QString csvValue(const QString& value) { return os::csvField(value); }

QString csvLine(const QStringList& values) {
    QStringList out;
    out.reserve(values.size());
    for (const QString& v : values) out << csvValue(v);
    return out.join(QLatin1Char(','));
}

QString csvFieldsLine(const db::Cursor& row, const QStringList& fields) {
    QStringList values;
    values.reserve(fields.size());
    for (const QString& f : fields) {
        const int i = row.fieldIndex(f);
        // A field the cursor doesn't have gives an empty value, so later columns keep their place
        // under the header.
        values << (i >= 0 ? vb::Str(row.value(i)) : QString());
    }
    return csvLine(values);
}

QString csvExportPath(const QString& dataFolder, const QString& prefix, const QDate& day) {
    // No separator is added, so dataFolder must end with one: "D:/x/", "ART" and 5 March 2024 give
    // "D:/x/ART20240305.csv".
    return dataFolder + prefix + vb::Format(day, QStringLiteral("yyyymmdd")) + QStringLiteral(".csv");
}

int writeCsvFile(db::Cursor& rows, const QString& path, const QString& header, const CsvLineOf& lineOf, int* replaced) {
    os::TextFileWriter out(path);
    if (!out.isOpen())
        throw std::runtime_error(("Impossible de créer le fichier " + path + " : " + out.errorString()).toStdString());
    out.writeLine(header);
    int count = 0;
    // A cursor already on a row starts there; calling next() first would lose the row runCsvExport
    // fetched for its empty test.
    for (bool more = rows.onRow() || rows.next(); more; more = rows.next()) {
        out.writeLine(lineOf(rows));
        ++count;
    }
    if (!out.commit())
        throw std::runtime_error(("Impossible d'écrire le fichier " + path + " : " + out.errorString()).toStdString());
    // Set only after a successful commit; a null pointer means the caller doesn't want the count.
    if (replaced) *replaced = out.replacedCharacters();
    return count;
}

void announceCsvFile(const QString& path, const QString& note) {
    ui::MsgBox(QStringLiteral("FICHIER ") + path + QStringLiteral("TERMINE") +
               (note.isEmpty() ? QString() : QStringLiteral("\r\n") + note));

    // The spreadsheet program opens the file on its own: the screens go on.
    ui::setMousePointer(ui::vbHourglass);
    const bool opened = os::openWithDesktop(path);
    ui::setMousePointer(ui::vbDefault);
    if (!opened) {
        ui::MsgBox(QStringLiteral("Acces Excel impossible ") + QStringLiteral("\r\n") +
                   QStringLiteral("Aucun tableur n'a pu ouvrir le fichier ") +
                   QDir::toNativeSeparators(os::nativePath(path)));
    }
}

// Returns an empty string, with no file created, when the query has no row; otherwise the path,
// even if no program opened the file.
QString runCsvExport(const QString& path, const QString& header, const db::DatabasePtr& database, const QString& sql,
                     const QVariantList& params, const CsvLineOf& lineOf, const QString& emptyMessage) {
    int replaced = 0;
    ui::setMousePointer(ui::vbHourglass);
    db::Cursor rows(database, sql, params);
    if (!rows.next()) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(emptyMessage, ui::vbOKOnly + ui::vbExclamation);
        return QString();
    }
    writeCsvFile(rows, path, header, lineOf, &replaced);
    ui::setMousePointer(ui::vbDefault);
    announceCsvFile(path, os::replacedCharactersNote(replaced));
    return path;
}

} // namespace masters
