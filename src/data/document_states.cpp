/*
 * Maps each document state to its stored letter and back, and tells which state a transfer leads
 * to. One switch holds the letters; the comparison, the reverse lookup and the SQL form all go
 * through it, so they cannot disagree.
 */
#include "data/document_states.h"

namespace data {

QString stateLetter(DocumentState s) {
    switch (s) {
    case DocumentState::Open: return QStringLiteral(DOC_OPEN_LETTER);
    case DocumentState::Transferred: return QStringLiteral(DOC_TRANSFERRED_LETTER);
    case DocumentState::SisterOpen: return QStringLiteral(DOC_SISTER_OPEN_LETTER);
    case DocumentState::SisterTransferred: return QStringLiteral(DOC_SISTER_TRANSFERRED_LETTER);
    case DocumentState::Reserved: return QStringLiteral(DOC_RESERVED_LETTER);
    }
    return QString();
}

std::optional<DocumentState> stateOfLetter(const QString& letter) {
    // A state left out of this list would still have a letter but would not be recognised when
    // read back.
    for (DocumentState s : {DocumentState::Open, DocumentState::Transferred, DocumentState::SisterOpen,
                            DocumentState::SisterTransferred, DocumentState::Reserved})
        if (isStateLetter(letter, s)) return s;
    return std::nullopt;
}

bool isStateLetter(const QString& letter, DocumentState s) { return letter == stateLetter(s); }

QString stateSql(DocumentState s) { return QLatin1Char('\'') + stateLetter(s) + QLatin1Char('\''); }

// The sister firm's side is kept: "R" gives "F", while "N" and "E" give "T". An already
// transferred state maps to itself.
DocumentState afterTransfer(DocumentState s) {
    switch (s) {
    case DocumentState::Open:
    case DocumentState::Reserved:
    case DocumentState::Transferred: return DocumentState::Transferred;
    case DocumentState::SisterOpen:
    case DocumentState::SisterTransferred: return DocumentState::SisterTransferred;
    }
    return s;
}

} // namespace data
