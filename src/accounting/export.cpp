/*
 * Rebuilds the fixed-width export file and its work table in two passes over one query, inside one
 * transaction. exportRow() shapes an entry into thirteen texts and exportLine() checks their
 * widths and joins them; the first pass only checks, the second stores each row and writes its
 * line. The file is committed before the transaction, so that a file that fails still takes the
 * work rows back with it; each early return leaves the transaction uncommitted.
 */
#include "accounting/export.h"

#include "platform/db/cursor.h"
#include "platform/os/os.h"

namespace accounting {

using vb::Money;

namespace {

QString amountColumn(const Money& amount) {
    // "0000000000.00" with the workstation's decimal separator.
    QString t = amount.abs().toText(2);
    while (t.size() < 13) t.prepend('0');
    // 1234.5 fills the 13 characters as "0000001234,50"; a sign in front makes at least 14, which
    // exportLine() refuses.
    if (amount.isNegative()) t.prepend('-');
    return t;
}

QString padRight(const QString& s, int width) { return s.size() < width ? s + QString(width - s.size(), ' ') : s; }
QString padLeft(const QString& s, int width) { return s.size() < width ? QString(width - s.size(), ' ') + s : s; }

} // namespace

ExportRow exportRow(double piece, const QString& sortDate, const QVariant& dueDate, const QString& label,
                    const QString& account, const Money& amount, const QString& side) {
    ExportRow r;
    const qint64 p = qint64(piece);
    // Piece 42 becomes "00042"; from 100000 on there are six digits, which exportLine() refuses.
    r.c[0] = QStringLiteral("%1").arg(p, 5, 10, QChar('0'));
    r.c[1] = QStringLiteral("VT");
    r.c[2] = sortDate;
    const QString due = dueDate.toString();
    // "15/03/2024" becomes "20240315"; without a due date the entry's own date takes its place.
    r.c[3] = due.right(4) + due.mid(3, 2) + due.left(2);
    if (dueDate.isNull() || r.c[3].isEmpty()) r.c[3] = r.c[2];
    // The invoice number follows the 11 characters of a prefix such as "FACTURE No "; a label with
    // nothing after them leaves the field empty.
    r.c[4] = label.size() < 12 ? QString() : label.mid(11, 6);
    r.c[5] = account;
    // Cut as written: a character outside Windows-1252 is one "?" in the file.
    r.c[6] = os::asWindows1252(label).left(25);
    r.c[7] = amountColumn(amount);
    r.c[8] = side;
    r.c[9] = QString(12, ' ');
    r.c[10] = QString(6, ' ');
    r.c[11] = QString(34, ' ');
    r.c[12] = QStringLiteral(" ");
    return r;
}

// On success `error` is left untouched, so a caller that tests it must start with an empty text.
QString exportLine(const ExportRow& r, QString* error) {
    // Exact columns are joined without padding, so a short value would shift the line as much as a
    // long one. The others are padded and only have a maximum.
    struct Col { int index; int width; bool exact; const char* name; };
    const Col cols[] = {{0, 5, true, "numéro de pièce"}, {2, 8, true, "date"},          {4, 12, false, "numéro de facture"},
                        {5, 11, false, "compte"},         {6, 25, false, "libellé"},     {7, 13, true, "montant"},
                        {8, 1, true, "sens"},             {9, 12, false, "zone 10"},     {10, 6, false, "zone 11"},
                        {11, 34, false, "zone 12"},       {12, 1, true, "zone 13"}};
    for (const Col& c : cols) {
        const int n = int(r.c[size_t(c.index)].size());
        if (n > c.width || (c.exact && n != c.width)) {
            if (error)
                *error = QStringLiteral("Pièce %1 : la valeur « %2 » (%3) ne tient pas dans sa colonne de %4 caractères.")
                             .arg(r.c[0], r.c[size_t(c.index)].trimmed(), QString::fromUtf8(c.name))
                             .arg(c.width);
            return QString();
        }
    }
    const QString& c3 = r.c[2];
    const QString date = c3.right(2) + '/' + c3.mid(4, 2) + '/' + c3.left(4);
    // The widths add up to kExportLineLength: 5 + 2 + 10 + 10 + 12 + 11 + 25 + 13 + 1 + 12 + 6 +
    // 34 + 1 = 142.
    QString line = r.c[0] + r.c[1] + date + date + padRight(r.c[4], 12) + padRight(r.c[5], 11) + padRight(r.c[6], 25) +
                   r.c[7] + r.c[8] + padRight(r.c[9], 12) + padRight(r.c[10], 6) + padLeft(r.c[11], 34) + r.c[12];
    return line;
}

// The month sorts before the piece because piece numbers can repeat from one month to another.
// eachRow() reads these columns by index, so their order is fixed.
QString exportEntriesSql() {
    return QStringLiteral("select mvt_pie, tri_mvt, dech_mvt, mvt_lib, mvt_cpt, mvt_mon, mvt_cod from strecrit "
                          "where mvt_num='02' order by left(tri_mvt,6),mvt_pie,mvt_mvt");
}

namespace {
template <class F>
void eachRow(db::Database& compta, F f) {
    // shared_from_this() needs a database already held by a shared pointer.
    db::Cursor c(compta.shared_from_this(), exportEntriesSql());
    while (c.next())
        f(exportRow(c.number(0), c.text(1), c.value(2), c.text(3), c.text(4), Money::fromVariant(c.value(5)), c.text(6)));
}
} // namespace

ExportResult writeExport(db::Database& compta, const QString& filePath) {
    ExportResult res;
    // Both passes inside the write: no other workstation posts between the
    // check and the lines written. First pass: every line must fit before
    // anything changes.
    db::Transaction t(compta);
    QString error;
    int count = 0;
    eachRow(compta, [&](const ExportRow& r) {
        ++count;
        if (error.isEmpty()) exportLine(r, &error);
    });
    if (count == 0) {
        res.outcome = ExportResult::NoEntry;
        res.message = QStringLiteral("Aucune ecriture");
        return res;
    }
    if (!error.isEmpty()) {
        res.outcome = ExportResult::Refused;
        res.message = error + QStringLiteral("\nLe fichier ximport.TXT n'a pas été refait.");
        return res;
    }

    compta.execute(QStringLiteral("delete from strciel"));
    os::TextFileWriter file(filePath);
    const QString insert = QStringLiteral("insert into strciel (c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    eachRow(compta, [&](const ExportRow& r) {
        // The callback cannot stop eachRow(), so after an error the remaining rows are passed
        // over.
        if (!error.isEmpty()) return;
        // A line that no longer fits is never written as a short one.
        const QString line = exportLine(r, &error);
        if (!error.isEmpty()) return;
        QVariantList p;
        for (const QString& v : r.c) p << v;
        compta.execute(insert, p);
        // Totals are read back from the column text, so they add up what the line holds.
        const Money amount = Money::fromText(r.c[7]);
        if (r.c[8] == QLatin1String("D")) res.debit += amount;
        else if (r.c[8] == QLatin1String("C")) res.credit += amount;
        file.writeLine(line);
        ++res.lines;
    });
    if (!error.isEmpty()) {
        // Drops the totals and line count gathered from the rows before the error.
        res = ExportResult{};
        res.outcome = ExportResult::Refused;
        res.message = error + QStringLiteral("\nLe fichier ximport.TXT n'a pas été refait.");
        return res;   // neither the file nor the work rows are changed
    }
    if (!file.commit()) {
        res.outcome = ExportResult::Failed;
        res.message = file.errorString() + QStringLiteral("\nLe fichier ximport.TXT n'a pas été refait.");
        return res;   // the work rows are rolled back with the transaction
    }
    t.commit();
    res.message = QStringLiteral("FICHIER ximport.TXT TERMINE");
    const int replaced = file.replacedCharacters();
    if (replaced) res.message += '\n' + os::replacedCharactersNote(replaced);
    return res;
}

} // namespace accounting
