#include "data/document_states.h"

namespace data {

QString stateLetter(DocumentState s) {
    switch (s) {
    case DocumentState::Open: return QStringLiteral(DOC_OPEN_LETTER);
    case DocumentState::Transferred: return QStringLiteral(DOC_TRANSFERRED_LETTER);
    case DocumentState::SisterOpen: return QStringLiteral(DOC_SISTER_OPEN_LETTER);
    case DocumentState::SisterTransferred: return QStringLiteral(DOC_SISTER_TRANSFERRED_LETTER);
    }
    return QString();
}

bool isStateLetter(const QString& letter, DocumentState s) { return letter == stateLetter(s); }

QString stateSql(DocumentState s) { return QLatin1Char('\'') + stateLetter(s) + QLatin1Char('\''); }

DocumentState afterTransfer(DocumentState s) {
    switch (s) {
    case DocumentState::Open:
    case DocumentState::Transferred: return DocumentState::Transferred;
    case DocumentState::SisterOpen:
    case DocumentState::SisterTransferred: return DocumentState::SisterTransferred;
    }
    return s;
}

} // namespace data
