#pragma once
// Posting of the transfer notes between depots (VK): every note dated from
// 1 April 2008 up to a cut-off and not yet posted becomes one piece of the
// miscellaneous-operations journal "17", a debit and a credit of the line's
// cost on the article's account per posted line, the debit on the receiving
// depot and the credit on the sending one. Each note (its lines, its piece
// and its mark) is written in one transaction.
#include "accounting/entries.h"

#include <QStringList>

namespace accounting {

inline const QString kNotesJournal = QStringLiteral("17");
inline const QString kNotesFirstDay = QStringLiteral("20080401");

struct NoteLine {
    QString lg, art, cok, depd, depa;
    QVariant qte;
};
// What a note line receives: its account ("999999999" when not posted), its
// cost price (when the article is found) and its mark.
struct NoteLineAccount {
    QString account;
    QVariant cost;
    QString mark;
};
NoteLineAccount noteLineAccount(const NoteLine& l, bool articleFound, const QVariant& articleAccount,
                                const QVariant& articleCost);

// The two entries of a posted line (line counter `line` for the debit).
std::vector<Entry> noteEntries(const QString& noteNumber, const QString& noteDate, qint64 piece, int line,
                               const QString& art, const QString& cok, const QString& account, const vb::Money& amount,
                               const QString& depa, const QString& depd);

struct NotesSummary {
    int selected = 0;
    int posted = 0;           // notes that received a piece
    int markedOnly = 0;       // notes marked without a posted line
    int withoutLines = 0;     // notes with only their line "000": left as they are
    int skipped = 0;          // posted meanwhile by another workstation
};

// Posts the notes up to `cutoff` from bontrs.mdb of `dataFolder` into its
// compta.mdb, reading the articles of zendaro.mdb.
NotesSummary postTransferNotes(const QString& dataFolder, const QString& cutoff);
// The notes the run would take.
int countTransferNotes(const QString& dataFolder, const QString& cutoff);

} // namespace accounting
