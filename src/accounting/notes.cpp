/*
 * Posts transfer notes as accounting pieces. postTransferNotes lists the notes, then handles them
 * one at a time: it reads the mark again, lets noteLineAccount decide what becomes of a line,
 * stores that on the line, and turns the posted lines into entry pairs through noteEntries.
 * bontrs.mdb is opened with compta.mdb attached, so one transaction covers the note and its
 * entries; zendaro.mdb is a separate connection, read for the articles. Leaving a note's loop pass
 * before the commit drops whatever was written for it.
 */
#include "accounting/notes.h"
#include "data/document_states.h"

#include "data/document_jobs.h"
#include "data/writesession.h"
#include "platform/db/cursor.h"

namespace accounting {

using vb::Money;

// Depots and quantity are tested before the article, so a line that is not depot to depot, or has
// no quantity, comes back as transferred even when its article is unknown. Such a line gets no
// cost.
NoteLineAccount noteLineAccount(const NoteLine& l, bool found, const QVariant& account, const QVariant& cost) {
    NoteLineAccount r;
    const bool depots = l.depd.left(3) == QLatin1String("DEP") && l.depa.left(3) == QLatin1String("DEP");
    if (!depots || l.qte.isNull() || l.qte.toDouble() == 0) {
        r.account = kNotPosted;
        r.mark = data::stateLetter(data::DocumentState::Transferred);
        return r;
    }
    r.mark = data::stateLetter(data::DocumentState::Open);
    if (!found) {
        r.account = kNotPosted;
        return r;
    }
    r.account = account.toString();
    r.cost = cost;
    return r;
}

// Both entries start from one copy and differ in line number, side and depot. The depot code is
// the last two characters: with depa "DEP02" and depd "DEP01" the debit carries "02" and the
// credit "01".
std::vector<Entry> noteEntries(const QString& no, const QString& date, qint64 piece, int line, const QString& art,
                               const QString& cok, const QString& account, const Money& amount, const QString& depa,
                               const QString& depd) {
    Entry e;
    e.journal = kNotesJournal;
    e.piece = piece;
    e.label = QStringLiteral("BT ") + no + QStringLiteral(" - ") + art + '/' + cok;
    e.account = account;
    e.amount = amount;
    e.sortDate = date;
    // Relies on an eight-digit yyyymmdd text: "20080415" becomes "15/04/2008", while sortDate
    // keeps the original form.
    e.date = date.mid(6, 2) + '/' + date.mid(4, 2) + '/' + date.left(4);
    e.dueDate = e.date;
    Entry debit = e, credit = e;
    debit.line = line;
    debit.side = QStringLiteral("D");
    debit.ana1 = depa.right(2);
    credit.line = line + 1;
    credit.side = QStringLiteral("C");
    credit.ana1 = depd.right(2);
    return {debit, credit};
}

int countTransferNotes(const QString& dataFolder, const QString& cutoff) {
    auto db = db::Database::open(data::WriteSession::pathOf(dataFolder, QStringLiteral("bontrs.mdb")));
    return data::countTransferNotesToPost(*db, kNotesFirstDay, cutoff);
}

NotesSummary postTransferNotes(const QString& dataFolder, const QString& cutoff) {
    NotesSummary s;
    data::WriteSession session(dataFolder, QStringLiteral("bontrs.mdb"));
    session.attach(QStringLiteral("compta.mdb"));
    db::Database& db = *session;
    auto zendaro = db::Database::open(data::WriteSession::pathOf(dataFolder, QStringLiteral("zendaro.mdb")));

    struct Note {
        QString no, datf;
        QVariant mark;
    };
    // The list is read completely and its cursor closed by the inner block before the first
    // transaction starts, so the loop does not write under an open selection.
    std::vector<Note> notes;
    {
        const std::unique_ptr<db::Cursor> selected = data::transferNotesToPost(session.database(), kNotesFirstDay, cutoff);
        db::Cursor& c = *selected;
        while (c.next()) notes.push_back({c.text(0), c.text(1), c.value(2)});
    }
    s.selected = int(notes.size());
    for (const Note& n : notes) {
        db::Transaction t(db);
        // Still to post? Another workstation may have posted it meanwhile.
        const QVariant now = data::headerMark(db, n.no);
        // A null mark is passed over in the same way as a transferred one.
        if (now.isNull() || data::isStateLetter(now.toString(), data::DocumentState::Transferred)) {
            ++s.skipped;
            continue;
        }
        std::vector<NoteLine> lines;
        {
            const std::unique_ptr<db::Cursor> noteLines = data::transferNoteLines(session.database(), n.no);
            db::Cursor& c = *noteLines;
            while (c.next()) lines.push_back({c.text(0), c.text(1), c.text(2), c.text(3), c.text(4), c.value(5)});
        }
        if (lines.empty()) {
            ++s.withoutLines;
            continue;   // left unmarked
        }
        struct Posted {
            NoteLine line;
            QString account;
            Money cost;
        };
        std::vector<Posted> posted;
        for (const NoteLine& l : lines) {
            bool found = false;
            QVariant account, cost;
            {
                db::Cursor a(zendaro, QStringLiteral("select cpte_art, dpr_eur from strarticle where ref_art = ? and col_art = ?"),
                             {l.art, l.cok});
                if (a.next()) {
                    found = true;
                    account = a.value(0);
                    cost = a.value(1);
                }
            }
            const NoteLineAccount r = noteLineAccount(l, found, account, cost);
            // Written for posted and unposted lines alike, so the note shows what was decided for
            // each of them.
            data::setTransferLinePosting(db, n.no, l.lg, r.account, n.datf, r.cost, r.mark);
            // An article found without an account yields an empty text here; its line is stored
            // but produces no entries.
            if (r.account != kNotPosted && !r.account.isEmpty())
                posted.push_back({l, r.account, Money::fromVariant(r.cost)});
        }
        if (!posted.empty()) {
            // Numbers run per journal and month: for "20080415" the month is "200804", and a last
            // piece of 12 gives 13. A note takes a number only when it has something to post.
            const qint64 piece = lastPiece(db, QStringLiteral("compta.strecrit"), kNotesJournal, n.datf.left(6)) + 1;
            int counter = 0;
            std::vector<Entry> entries;
            for (const Posted& p : posted) {
                // Rounded per line, and the same amount goes to both sides, so the piece balances
                // by construction. A cost of 1.234 for a quantity of 3 gives 3.70.
                const Money amount = twoDecimals(p.cost * p.line.qte.toDouble());
                for (Entry& e : noteEntries(n.no, n.datf, piece, counter + 1, p.line.art, p.line.cok, p.account, amount,
                                            p.line.depa, p.line.depd))
                    entries.push_back(e);
                // Two entries were added: the first posted line uses numbers 1 and 2, the next 3
                // and 4.
                counter += 2;
            }
            insertEntries(db, QStringLiteral("compta.strecrit"), entries, EntryStyle::Note);
            ++s.posted;
        } else {
            ++s.markedOnly;
        }
        // Also reached when no line was posted, so that such a note is not taken again by the next
        // run.
        data::setHeaderMark(db, n.no, data::stateLetter(data::DocumentState::Transferred));
        t.commit();
    }
    return s;
}

} // namespace accounting
