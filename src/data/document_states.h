#pragma once
// The posting and transfer mark of a document (fac_cpt of strfacent and
// strfaclig): its states, the letters stored for them, and which state
// follows which. The letters appear here and nowhere else; SQL that compares
// the mark splices them from here (program constants, never typed values).
// The inventory files' own fac_cpt means something else and is not this.
#include <QString>
#include <optional>

// The stored letters, quoted for SQL text written as one literal
// ("... fac_cpt <> " DOC_TRANSFERRED_SQL " order by ..."): the statement stays
// the same text, so its plan stays the same.
#define DOC_OPEN_LETTER "N"
#define DOC_TRANSFERRED_LETTER "T"
#define DOC_SISTER_OPEN_LETTER "R"
#define DOC_SISTER_TRANSFERRED_LETTER "F"
#define DOC_RESERVED_LETTER "E"
#define DOC_OPEN_SQL "'" DOC_OPEN_LETTER "'"
#define DOC_TRANSFERRED_SQL "'" DOC_TRANSFERRED_LETTER "'"
#define DOC_SISTER_OPEN_SQL "'" DOC_SISTER_OPEN_LETTER "'"
#define DOC_SISTER_TRANSFERRED_SQL "'" DOC_SISTER_TRANSFERRED_LETTER "'"
#define DOC_RESERVED_SQL "'" DOC_RESERVED_LETTER "'"

namespace data {

enum class DocumentState {
    Open,                // "N": still open, may be changed, converted, posted
    Transferred,         // "T": converted into the next document, or posted to the accounts
    SisterOpen,          // "R": open, an invoice of the sister firm (multi-depot edition)
    SisterTransferred,   // "F": posted, for the sister firm
    // "E": a delivery note reserved by a period selection for one
    // workstation's invoicing run (fac_resp the workstation, fac_rese the
    // mark it had before).
    Reserved,
};

// The letter stored for a state.
QString stateLetter(DocumentState s);
// Whether a stored mark is the letter of a state (a Null or unknown mark is
// none of them).
bool isStateLetter(const QString& letter, DocumentState s);
// The letter quoted for SQL text ("'T'").
QString stateSql(DocumentState s);
// The state of a stored mark; none for a Null or unknown mark.
std::optional<DocumentState> stateOfLetter(const QString& letter);

// Which state follows which.
// Converting or posting a document: an open document becomes transferred,
// the sister firm's open one becomes the sister firm's transferred one. A
// reserved note becomes transferred; the sister firm's invoicing run, which
// knows the note was the sister firm's, marks it as its own open notes are
// marked (afterTransfer(SisterOpen)).
DocumentState afterTransfer(DocumentState s);
// A waiting delivery note (open, or the sister firm's open one) reserved by
// a period selection; released, it takes back the mark it had before.
inline DocumentState afterReserving(DocumentState) { return DocumentState::Reserved; }
// Reopening a transferred document (its conversion undone, a price
// corrected): it is open again.
inline DocumentState afterReopening(DocumentState) { return DocumentState::Open; }
// Posted or transferred: no longer changed.
inline bool isClosed(DocumentState s) { return s == DocumentState::Transferred || s == DocumentState::SisterTransferred; }

} // namespace data
