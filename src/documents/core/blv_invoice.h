#pragma once
// Invoicing of delivery notes without a window: the due date of an invoice
// made from notes, the formats of the criterion boxes, the selections of the
// waiting notes, the period reservations (each one carrying the workstation
// that made it and the state it came from), the rewrite of the dealer keys
// (VK), and the invoice run itself.
//
// The run writes each invoice (its number, header, line "000", heading and
// copied lines, the marks on the notes and the totals) in one transaction
// across vente.mdb, bonliv.mdb and zendaro.mdb, and checks inside it that
// every note is still waiting: a note invoiced or reserved meanwhile by
// another workstation is left alone, so that no note is ever invoiced twice.
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace documents::blv {

// A delivery note's state (fac_cpt of its header) is a data::DocumentState:
// waiting for its own customer (Open) or, VK, for the sister firm
// (SisterOpen); Reserved by a period selection; invoiced (Transferred,
// SisterTransferred).
// The sister firm's customer code (VK).
inline const QString kSisterFirm = QStringLiteral("000155");
// Last line number an invoice made here uses ("999" stays free).
inline constexpr int kLastInvoiceLine = 998;

// ---------------------------------------------------------------- due date

// A payment term as the due date reads it (an empty field counts as 0).
struct Term {
    double a = 0;   // 1 = end of the month
    double b = 0;   // months to add; a fraction adds fifteen days
    double c = 0;   // day of the month payment falls on, 0 = none
};
// The term of a payment code (strparrgt of zendaro.mdb, the code bound).
std::optional<Term> findTerm(db::Database& zendaro, const QString& code, const QString& schema = QString());
// Due date "dd/mm/yyyy" of an invoice dated "dd/mm/yyyy" under a term; the
// invoice date itself without a term (or when it is not a date). A fixed
// day the month does not have becomes the month's last day; February has 29
// days in the leap years of the calendar (2000 yes, 2100 no).
QString dueDate(const QString& invoiceDate, const std::optional<Term>& term);

// ---------------------------------------------------------------- criterion boxes

// Note and customer boxes: a number with six digits, other texts as typed.
QString numberBox(const QString& text);
// Period box: a number without leading zeros, other texts as typed.
QString periodBox(const QString& text);
// A note or customer box that holds a criterion (neither empty nor "000000").
bool holdsCode(const QString& box);
// A period box that holds a criterion (neither empty nor "0").
bool holdsPeriod(const QString& box);
// "dd/mm/yyyy" → "yyyymmdd" by its characters.
QString sortableOf(const QString& ddmmyyyy);

// ---------------------------------------------------------------- workstation

// This workstation's name in the reservations: the machine's host name
// (tests and a second program on one machine may set another).
QString workstation();
void setWorkstation(const QString& name);

// ---------------------------------------------------------------- selections

struct Criteria {
    QString nbl, clt, per;   // the boxes, already reformatted
    QString limit;           // delivery-date limit "yyyymmdd"
    bool sister = false;     // VK "Telmor France"
    QString dealerType;      // txtcon
};
struct Selection {
    QString sql;
    QVariantList params;
};
// The waiting notes of the criteria.
Selection waitingNotes(const Criteria& c);
// The notes this workstation reserved up to the date limit.
Selection reservedNotes(const Criteria& c, const QString& station);
// Every note not invoiced yet (consultation).
Selection unbilledNotes();

struct NoteRef {
    QString no, cde;
};
// The notes of a selection, in its order.
std::vector<NoteRef> notesOf(db::DatabasePtr bonliv, const Selection& s);

// VK sister-firm transfer: the dealer key of every note waiting for the
// sister firm, from its customer's dealer. One transaction; returns the
// notes rewritten.
int rewriteDealerKeys(const QString& dataFolder);

// Reserves ("E") the notes of an invoicing period ("9" every note), each
// only while it is still in the waiting state of the transfer; the mark
// carries the workstation and the state the note came from. One
// transaction; returns the notes reserved.
int reservePeriod(const QString& dataFolder, const std::vector<NoteRef>& notes, const QString& period, bool sister,
                  const QString& station);

// Gives the workstation's reservations back to the state they came from.
// With a date limit, reservations that carry no workstation (left by an
// older program) up to that date go back too, to "R" with the sister-firm
// transfer, else "N". Returns the notes released.
int releaseReservations(const QString& dataFolder, const QString& station, const QString& limit = QString(),
                        bool sister = false);

// ---------------------------------------------------------------- the run

struct RunRequest {
    QString dataFolder;
    QString edition;          // gl_spe_cod
    QString uti;              // gl_uti
    QString station;          // the workstation running it
    QString invoiceDate;      // "dd/mm/yyyy", a real date
    bool oneNoteMode = false; // "Un Bon de Livraison": one invoice per note
    bool sister = false;      // VK "Telmor France": one invoice to the sister firm
    double surcharge = 0;     // GV surcharge value (par1_max of the VAT code "6")
    std::vector<NoteRef> notes;   // the selection, ordered by customer then note
};
struct RunResult {
    QStringList invoices;     // numbers written, in order
    int notesInvoiced = 0;
    QStringList skipped;      // invoiced or reserved meanwhile by another workstation
    QStringList tooLong;      // more lines than one invoice can number
    bool seriesFull = false;  // the series had no number left; the run stopped there
    bool failed = false;      // an engine error stopped the run (the invoice under way rolled back)
    int errorNumber = 0;
    QString errorText;
    // The last invoice written, as its header builder leaves the screen's
    // work boxes: its customer ("000155" for the sister firm), the payment
    // code its due date was computed from, that due date "dd/mm/yyyy" and
    // its last line number.
    QString lastCustomer, lastPaymentCode, lastDueDate;
    int lastLine = 0;
};
// Tests: called inside each invoice's transaction after every note written.
void setAfterNoteHook(std::function<void(const QString& note)> hook);

RunResult invoiceNotes(const RunRequest& r);

// The series an invoice of the run takes its number in, and the next number
// after the highest one of it ("000001" for an empty series; nullopt when the
// series has no number left).
enum class Series { Whole, Depot49, BelowGV };
Series seriesOf(const QString& edition, const QString& uti, bool sister);
std::optional<QString> nextInSeries(Series s, const QString& highest);
QString seriesWhere(Series s);   // "" or " where ..."

inline const QString kInvoiceSeriesFullText = QStringLiteral("Plus aucun numéro libre dans la série des factures : facturation arrêtée.");

} // namespace documents::blv
