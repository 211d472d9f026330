/*
 * Numbers, writes and deletes transfer notes and keeps the depot rows in step with their lines. A
 * stored line passes its checks, takes its depots from the note's header, moves its quantity and
 * is then written; a deletion sends the negated quantity through the same move, using the depots
 * and key kept on the line. Refusals in the line and deletion operations come before the first
 * write, and each operation commits last. Numbering works on bontrs.mdb alone, while whatever
 * touches stock opens it with zendaro.mdb attached.
 */
#include "stock/transfers.h"
#include "data/document_states.h"
#include "shell/edition.h"

#include "data/document_queries.h"
#include "data/writesession.h"

#include <algorithm>
#include <cmath>

namespace stock {

namespace {

const QString kZendaro = QStringLiteral("zendaro");

// bontrs.mdb with zendaro.mdb attached: the notes and the depot rows in one
// transaction.
data::WriteSession noteSession(const QString& dataFolder) {
    data::WriteSession s(dataFolder, QStringLiteral("bontrs.mdb"));
    // The notes answer to the schema name main and the attached depot rows to kZendaro, so calls
    // on depot rows must pass that name; their default is main.
    s.attach(QStringLiteral("zendaro.mdb"));
    return s;
}

QString threeDigits(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

} // namespace

TransferDefaults transferDefaults(const QString& uti) {
    if (uti == shell::depots().ostrane.user) return {kDepot49, kDepot72, kDepot72};
    if (uti == shell::depots().tarbel.user) return {kDepot72, kDepot49, kDepot49};
    if (uti == shell::depots().ivrene.user) return {kDepot45, kDepot49, kDepot49};
    return {QString(), kDepot49, kDepot49};
}

ArticleKey transferStockKey(db::Database& zendaro, const ArticleKey& article, const QString& schema) {
    const ArticleKey typed{article.ref.toUpper(), article.col.toUpper()};
    ArticleKey key = stockKeyOf(zendaro, typed, schema);
    // A blank stock reference drops its colour too, so the key takes both parts from the typed
    // article and does not mix two sources.
    if (key.ref.trimmed().isEmpty()) key = typed;
    return {key.ref.toUpper(), key.col.toUpper()};
}

void moveBetweenDepots(db::Database& zendaro, const ArticleKey& stockKey, const QString& departure,
                       const QString& arrival, double q, const QString& schema) {
    // Both rows take the same signed q, so the two stay matched: q = 3 adds 3 exits and 3 entries,
    // and q = -3 later takes both off again.
    addToDepot(zendaro, stockKey, departure, Kind::Exit, q, DepotRow::CreateMissing, schema);
    addToDepot(zendaro, stockKey, arrival, Kind::Entry, q, DepotRow::CreateMissing, schema);
}

QString missingDepotText(const QString& departure, const QString& arrival) {
    if (departure.trimmed().isEmpty() && arrival.trimmed().isEmpty())
        return QStringLiteral("Dépôt Départ et dépôt Arrivée obligatoires : choisissez-les avant de saisir les lignes.");
    if (departure.trimmed().isEmpty())
        return QStringLiteral("Dépôt Départ obligatoire : choisissez le dépôt d'où part la marchandise.");
    if (arrival.trimmed().isEmpty())
        return QStringLiteral("Dépôt Arrivée obligatoire : choisissez le dépôt où arrive la marchandise.");
    return QString();
}

// ---------------------------------------------------------------- notes

TransferSeries transferSeries(const QString& uti) {
    return {uti == shell::depots().ostrane.user ? QStringLiteral("450000") : QString()};
}

namespace {

std::optional<QString> numberAfter(const QString& highest, const QString& below) {
    // Examples with below = "450000": an empty highest gives "000001", "000041" gives "000042",
    // and "449999" gives nothing because "450000" reaches the bound. Padding to six digits is what
    // makes the text comparison agree with numeric order.
    const int next = highest.isEmpty() ? 1 : highest.toInt() + 1;
    if (next > 999999) return std::nullopt;
    const QString number = QStringLiteral("%1").arg(next, 6, 10, QLatin1Char('0'));
    if (!below.isEmpty() && number >= below) return std::nullopt;
    return number;
}

} // namespace

std::optional<QString> proposeTransferNumber(db::Database& bontrs, const QString& uti) {
    const TransferSeries s = transferSeries(uti);
    // Only reads: the number is not reserved, so addTransferNote tests it again when it writes.
    return numberAfter(data::highestDocumentNumber(bontrs, s.below), s.below);
}

NoteSaveResult addTransferNote(const QString& dataFolder, data::DocumentHeader header, const QString& uti) {
    data::WriteSession session(dataFolder, QStringLiteral("bontrs.mdb"));
    db::Database& db = *session;
    const TransferSeries s = transferSeries(uti);
    header.line = QStringLiteral("ENT");
    header.mark = data::stateLetter(data::DocumentState::Open);
    // Shared by both numbering paths, so the header and line "000" carry the same number whichever
    // path chose it.
    const auto write = [&](const QString& number) {
        header.number = number;
        data::writeDocumentHeader(db, header, QStringLiteral("main"), {}, data::RowWrite::Add);
        data::DocumentLine zero;
        zero.number = number;
        zero.line = QStringLiteral("000");
        data::writeDocumentLine(db, zero, QStringLiteral("main"), {QStringLiteral("fac_no"), QStringLiteral("fac_lg")},
                                data::RowWrite::Add);
    };
    // Opened before the free-number test, so that the test and the rows it leads to belong to one
    // transaction.
    db::Transaction tx(db);
    NoteSaveResult r;
    // The number proposed, while it is free and in the series; else the next
    // one of the series, taken inside the same write.
    const bool proposedFree =
        !header.number.isEmpty() && (s.below.isEmpty() || header.number < s.below) &&
        !data::documentExists(db, header.number);
    if (proposedFree) {
        write(header.number);
        r.number = header.number;
    } else {
        const std::optional<QString> n = db::takeNextNumber(
            db, data::documentNumberSeries(QString(), s.below, [&](const QString& highest) { return numberAfter(highest, s.below); }),
            write);
        if (!n) return {NoteSave::SeriesFull, QString()};
        r.number = *n;
    }
    tx.commit();
    return r;
}

QString nextTransferLine(db::Database& bontrs, const QString& number) {
    // Counting from the highest stored line reuses the number of a deleted last line: with 005 and
    // 010, deleting 010 makes the next one 010 again. deleteTransferLine can compare the shown
    // contents for that reason.
    return threeDigits(data::highestLineNumber(bontrs, number) + 5);
}

bool givesBackExactly(double quantity) {
    // Four decimals stay exact in a double up to about 1e11.
    return std::isfinite(quantity) && std::fabs(quantity) < 1e11;
}

LineStore storeTransferLine(const QString& dataFolder, const TransferLineEntry& e) {
    // NaN needs its own test: an ordering comparison with it is false, so the range test alone
    // would let it through.
    if (!std::isfinite(e.quantity) || std::fabs(e.quantity) > kTransferQuantityLimit) return LineStore::QuantityOutOfRange;
    data::WriteSession session = noteSession(dataFolder);
    db::Database& db = *session;
    db::Transaction tx(db);
    // Read inside the transaction, together with the duplicate test, so the state and depots
    // checked here are the ones the line is written with.
    const std::optional<data::HeaderMarks> header = data::headerMarks(db, e.number);
    if (!header) return LineStore::NoteMissing;
    if (data::isStateLetter(header->mark, data::DocumentState::Transferred)) return LineStore::NoteTransferred;
    if (data::documentHasLine(db, e.number, e.line)) return LineStore::LineExists;
    if (!missingDepotText(header->departureDepot, header->arrivalDepot).isEmpty()) return LineStore::DepotMissing;
    data::DocumentLine l;
    l.number = e.number;
    l.line = e.line;
    l.article = e.article.toUpper();
    l.colour = e.colour.toUpper();
    l.label = e.label;
    l.label2 = e.label2;
    l.quantity = e.quantity;
    // The depots are copied onto the line, and a give-back reads them from there, not from the
    // header.
    l.sendingDepot = header->departureDepot;
    l.receivingDepot = header->arrivalDepot;
    QStringList columns{"fac_no", "fac_lg", "fac_art", "fac_cok", "fac_lib", "fac_libs", "fac_qtel", "fac_depd",
                        "fac_depa"};
    if (!l.isTextLine()) {
        const ArticleKey key = transferStockKey(db, {l.article, l.colour}, kZendaro);
        l.stockRef = key.ref;
        l.stockColour = key.col;
        columns << QStringLiteral("fac_refstk") << QStringLiteral("fac_colstk");
        moveBetweenDepots(db, key, l.sendingDepot, l.receivingDepot, l.quantity, kZendaro);
    }
    data::writeDocumentLine(db, l, QStringLiteral("main"), columns, data::RowWrite::Add);
    tx.commit();
    return LineStore::Stored;
}

bool giveBackTransferLine(db::Database& db, const data::DocumentLine& line, const QString& zendaroSchema,
                          bool evenWithoutQuantity) {
    // True means nothing is left owing, so a line that moved no stock counts as given back.
    if (line.isTextLine() || (line.quantity == 0 && !evenWithoutQuantity)) return true;
    if (!givesBackExactly(line.quantity)) return false;
    // A line without a kept key falls back on the key its article resolves to now, which may
    // differ from the one it was moved under.
    const ArticleKey key = line.stockRef.trimmed().isEmpty()
                               ? transferStockKey(db, {line.article, line.colour}, zendaroSchema)
                               : ArticleKey{line.stockRef, line.stockColour};
    moveBetweenDepots(db, key, line.sendingDepot, line.receivingDepot, -line.quantity, zendaroSchema);
    return true;
}

NoteDeletion deleteTransferLine(const QString& dataFolder, const QString& number, const QString& lineNumber,
                                const std::optional<ShownTransferLine>& shown) {
    data::WriteSession session = noteSession(dataFolder);
    db::Database& db = *session;
    db::Transaction tx(db);
    const std::optional<data::HeaderMarks> mark = data::headerMarks(db, number);
    // A missing header does not stop the deletion of a line, unlike deleteTransferNote, which
    // returns NotFound.
    if (mark && data::isStateLetter(mark->mark, data::DocumentState::Transferred)) return NoteDeletion::Transferred;
    const std::vector<data::DocumentLine> lines = data::readDocumentLines(db, number);
    auto it = std::find_if(lines.begin(), lines.end(),
                           [&](const data::DocumentLine& l) { return l.line == lineNumber; });
    if (lineNumber == QLatin1String("000") || it == lines.end()) return NoteDeletion::NotFound;
    if (shown && (it->article.compare(shown->article, Qt::CaseInsensitive) != 0 ||
                  it->colour.compare(shown->colour, Qt::CaseInsensitive) != 0 || it->quantity != shown->quantity))
        return NoteDeletion::NotFound;
    // The line is deleted whatever this returns; false only changes the result reported.
    const bool exact = giveBackTransferLine(db, *it, kZendaro, true);
    data::deleteDocumentLine(db, number, lineNumber);
    tx.commit();
    return exact ? NoteDeletion::Deleted : NoteDeletion::DeletedDepotsUnchanged;
}

NoteDeletion deleteTransferNote(const QString& dataFolder, const QString& number) {
    data::WriteSession session = noteSession(dataFolder);
    db::Database& db = *session;
    db::Transaction tx(db);
    const std::optional<data::HeaderMarks> mark = data::headerMarks(db, number);
    if (!mark) return NoteDeletion::NotFound;
    if (data::isStateLetter(mark->mark, data::DocumentState::Transferred)) return NoteDeletion::Transferred;
    bool exact = true;
    // The call stands left of && so that it runs for each line: with exact first, one false would
    // skip the give-back of the lines after it.
    for (const data::DocumentLine& l : data::readDocumentLines(db, number)) exact = giveBackTransferLine(db, l, kZendaro) && exact;
    data::deleteDocumentRows(db, number);
    tx.commit();
    return exact ? NoteDeletion::Deleted : NoteDeletion::DeletedDepotsUnchanged;
}

} // namespace stock
