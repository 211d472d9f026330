/*
 * Turns waiting delivery notes into invoices, copying header and lines from the bonliv database
 * into the sales database and marking each note as invoiced. A caller picks notes with
 * waitingNotes or reservedNotes, reduces them to NoteRef with notesOf and passes them to
 * invoiceNotes, which hands the run to Invoicer. Each invoice has its own transaction, so a
 * failure leaves the earlier invoices in place. Numbers come from a series chosen by edition and
 * depot, where seriesWhere and nextInSeries must describe the same ranges. Reserving and releasing
 * notes rely on the workstation name shared through stationName.
 */
#include "documents/blv_invoice.h"

#include "data/textforms.h"
#include "data/writesession.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"

#include <QDate>
#include <QSysInfo>
#include <cmath>

namespace documents::blv {

namespace {

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The modulo keeps the table index in range for a month such as 13, but the leap-year test sees
// only month 2, so 14 would give 28 in any year. dueDate therefore calls rollMonth first.
int lengthOf(int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) return isLeap(year) ? 29 : 28;
    return days[(month - 1 + 1200) % 12];
}
// Brings a month past December (or before January) back into its year.
void rollMonth(int& month, int& year) {
    while (month > 12) {
        month -= 12;
        ++year;
    }
    while (month < 1) {
        month += 12;
        --year;
    }
}

// The static inside the function gives workstation and setWorkstation one shared name, created on
// first use. Empty means not yet determined.
QString& stationName() {
    static QString name;
    return name;
}

std::function<void(const QString&)>& afterNoteHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

bool filled(const QVariant& v) { return !v.isNull() && !v.toString().trimmed().isEmpty(); }
// The empty date mask counts as no date. writeHeader stores that same mask in fac_cdat for
// invoices that don't come from a single note.
bool filledDate(const QVariant& v) { return filled(v) && v.toString() != QLatin1String("__/__/____"); }

// Values are bound through one mark per column, so cols and vals must have the same length and
// order. The table and column names are joined into the SQL as they are and must come from code,
// not from data.
void insertRow(db::Database& d, const QString& table, const QStringList& cols, const QVariantList& vals) {
    QString marks;
    for (int i = 0; i < cols.size(); ++i) marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    d.execute(QStringLiteral("insert into ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
                  QStringLiteral(") values (") + marks + QLatin1Char(')'),
              vals);
}

// A row being put together: field names and values in the order written.
struct Row {
    QStringList cols;
    QVariantList vals;
    // Setting a field again replaces its value in place. copySisterLine relies on this to override
    // fac_cde after copyCommon has set it; appending instead would name the column twice in the
    // insert.
    void set(const QString& c, const QVariant& v) {
        const int i = cols.indexOf(c);
        if (i >= 0) {
            vals[i] = v;
            return;
        }
        cols << c;
        vals << v;
    }
};

// "Réf: <frn>" and " du <cdat>" of a heading or note text line.
QString referenceText(const db::Recordset& note) {
    // With a date but no reference the text starts with the blank of " du ". The cut at 40
    // characters applies to both parts together, so a long reference can push the date out.
    QString t;
    if (filled(note.value("fac_frn"))) t = QStringLiteral("Réf: ") + note.text("fac_frn");
    if (filledDate(note.value("fac_cdat"))) t += QStringLiteral(" du ") + note.text("fac_cdat");
    return t.left(40);
}

// Decides what writeHeader takes from the note. OneNote keeps the note's own reference, dates and
// amounts; Grouped and Sister blank or zero them, as several notes can share the header; Sister
// also puts the sister firm in place of the customer.
enum class HeaderKind { OneNote, Grouped, Sister };

// found stays false when the code has no client row. bl is the grouping switch read by
// runCustomers, and ffac set to "N" exempts the customer from the surcharge.
struct Customer {
    bool found = false;
    QVariant rglt, bl, ffac;
};

// Runs one request: runCustomers or runSister walks the notes, and invoiceOf builds one invoice
// per call. Results gather in out_, which run returns even after a failure. An instance is meant
// for one request, since out_ isn't reset between runs.
class Invoicer {
public:
    explicit Invoicer(const RunRequest& r)
        : r_(r), s_(r.dataFolder, QStringLiteral("vente.mdb")), ed_(r.edition) {
        // The sales database is the main one; the other two are attached, and the queries reach
        // them through the prefixes bonliv and zendaro.
        s_.attach(QStringLiteral("bonliv.mdb")).attach(QStringLiteral("zendaro.mdb"));
        datf_ = sortableOf(r.invoiceDate);
        series_ = seriesOf(r.edition, r.uti, r.sister);
    }

    RunResult run() {
        try {
            // Invoices committed before an exception stay committed and stay listed in
            // out_.invoices; only the one in progress is missing. Database errors have their own
            // handler because they also carry a number.
            if (r_.sister) runSister();
            else runCustomers();
        } catch (const db::RuntimeError& e) {
            out_.failed = true;
            out_.errorNumber = e.number();
            out_.errorText = e.description();
        } catch (const std::exception& e) {
            out_.failed = true;
            out_.errorText = QString::fromLocal8Bit(e.what());
        }
        return out_;
    }

private:
    // Running state of the invoice being built. number stays empty until a first note qualifies,
    // and lg is the last line number used, so the next note continues from there.
    struct Invoice {
        QString number;
        int lg = 0;
        bool grouped = false;
        QString customer;     // header's customer (GV surcharge)
        QString noteCustomer; // fac_cde of the note the header came from
        vb::Money port, exo;
        int notes = 0;
        QString rglt, due;    // payment code and due date of the header
    };

    const shell::DocumentEdition& docs() const { return shell::editionOf(ed_).documents; }

    Customer customer(const QString& code) {
        Customer c;
        auto rs = db::Recordset::open(s_.database(),
                                      QStringLiteral("select clt_rglt, clt_bl, clt_ffac from zendaro.strclient where clt_cod = ?"),
                                      {code});
        if (rs->eof()) return c;
        c.found = true;
        c.rglt = rs->value(0);
        c.bl = rs->value(1);
        c.ffac = rs->value(2);
        return c;
    }

    db::RecordsetPtr noteHeader(const QString& no) {
        return db::Recordset::open(s_.database(), QStringLiteral("select * from bonliv.strfacent where fac_no = ?"), {no});
    }
    db::RecordsetPtr noteLines(const QString& no) {
        return db::Recordset::open(s_.database(),
                                   QStringLiteral("select * from bonliv.strfaclig where fac_no = ? order by fac_no, fac_lg"),
                                   {no});
    }
    static int copiedLines(db::Recordset& lines) {
        int n = 0;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext())
            if (lines.text("fac_lg") != QLatin1String("000")) ++n;
        return n;
    }

    // Still waiting: in the waiting state of the run, or reserved by this
    // workstation.
    bool stillWaiting(const db::Recordset& note) const {
        // The state is read again here because the list of notes was made earlier. A note listed
        // twice is skipped the second time, as markNote has changed its state by then.
        if (note.eof()) return false;
        const QString state = note.text("fac_cpt");
        if (state == (r_.sister ? kSisterWaiting : kWaiting)) return true;
        // The test for an empty station keeps a run without a name from claiming reservations
        // whose fac_resp is empty too.
        return state == kReserved && note.text("fac_resp") == r_.station && !r_.station.isEmpty();
    }

    // Takes the invoice number inside the transaction.
    std::optional<QString> takeNumber() {
        // max returns null when the series holds no invoice; the empty string then makes
        // nextInSeries start at 1.
        const QVariant v = s_->scalar(QStringLiteral("select max(fac_no) from main.strfacent") + seriesWhere(series_));
        return nextInSeries(series_, v.isNull() ? QString() : v.toString());
    }

    void writeHeader(const db::Recordset& note, HeaderKind kind, Invoice& inv, const QString& rglt) {
        const bool gv = docs().beverage, vk = docs().multiDepot;
        // An unknown payment code gives no term, and dueDate then falls back to the invoice date.
        const QString due = dueDate(r_.invoiceDate, findTerm(*s_, rglt, QStringLiteral("zendaro")));
        Row h;
        auto note_ = [&](const char* f) { return note.value(f); };
        const bool sister = kind == HeaderKind::Sister;
        const QString empty;
        h.set("fac_no", inv.number);
        h.set("fac_lg", QStringLiteral("ENT"));
        // A one-note invoice in the beverage edition keeps the note's own fac_bl and stores the
        // note number in fac_qtl. In the other cases fac_bl holds the note number, which for
        // several notes is that of the first one written.
        h.set("fac_bl", kind == HeaderKind::OneNote && gv ? note_("fac_bl") : note_("fac_no"));
        if (kind == HeaderKind::OneNote && gv) h.set("fac_qtl", note_("fac_no"));
        h.set("fac_cde", sister ? kSisterFirm : note_("fac_cde"));
        h.set("fac_int", sister ? QVariant(empty) : note_("fac_int"));
        h.set("fac_nom", sister ? note_("fac_ad1") : note_("fac_nom"));
        for (const char* f : {"fac_ad1", "fac_ad2", "fac_ad3", "fac_cp", "fac_vil", "fac_liv1", "fac_liv2", "fac_liv3",
                              "fac_liv4"})
            h.set(f, sister ? QVariant(empty) : note_(f));
        if (sister || docs().deliveryReference) h.set("fac_blint", note_("fac_blint"));
        h.set("fac_rep", note_("fac_rep"));
        h.set("fac_frn", kind == HeaderKind::OneNote ? note_("fac_frn") : QVariant(QStringLiteral(" ")));
        h.set("fac_cdat", kind == HeaderKind::OneNote ? note_("fac_cdat") : QVariant(QStringLiteral("__/__/____")));
        h.set("fac_fdat", r_.invoiceDate);
        h.set("fac_edat", due);
        h.set("fac_datc", kind == HeaderKind::OneNote ? note_("fac_datc") : QVariant(QStringLiteral(" ")));
        h.set("fac_datf", datf_);
        for (const char* f : {"fac_ad1c", "fac_ad2c", "fac_ad3c", "fac_cpc", "fac_vilc"})
            h.set(f, sister ? QVariant(empty) : note_(f));
        h.set("fac_sai", note_("fac_sai"));
        h.set("fac_eur", note_("fac_eur"));
        h.set("fac_nic", note_("fac_nic"));
        h.set("fac_rglt", rglt);
        h.set("fac_esc", note_("fac_esc"));
        // Zero for an invoice that can hold several notes. finishInvoice later fills fac_port and
        // fac_exo of a grouped one with the totals of its notes; a sister invoice keeps the zeros.
        for (const char* f : {"fac_rem", "fac_maj", "fac_acpt", "fac_port", "fac_exo"})
            h.set(f, kind == HeaderKind::OneNote ? note_(f) : QVariant(0.0));
        h.set("fac_fco", kind == HeaderKind::OneNote ? note_("fac_fco") : QVariant(QStringLiteral("0")));
        // The new invoice starts in the same waiting state its notes had before the run.
        h.set("fac_cpt", sister ? kSisterWaiting : kWaiting);
        h.set("fac_dop", note_("fac_dop"));
        if (vk) h.set("fac_dep", note_("fac_dep"));
        if (gv && kind == HeaderKind::OneNote)
            for (const char* f : {"fac_acc", "fac_consig", "fac_decons", "fac_tvmaj"}) h.set(f, note_(f));
        insertRow(*s_, QStringLiteral("main.strfacent"), h.cols, h.vals);
        insertRow(*s_, QStringLiteral("main.strfaclig"), {QStringLiteral("fac_no"), QStringLiteral("fac_lg")},
                  {inv.number, QStringLiteral("000")});
        // Both codes are kept because they differ for a sister invoice: customer is then the
        // sister firm, while noteCustomer still names the customer of the first note.
        inv.noteCustomer = note.text("fac_cde");
        inv.customer = sister ? kSisterFirm : note.text("fac_cde");
        inv.rglt = rglt;
        inv.due = due;
    }

    // Writes a text line, article TX with zero quantities and prices, that separates the notes on
    // an invoice. lg must already be advanced by the caller.
    void writeHeading(const db::Recordset& note, const Invoice& inv, int lg) {
        Row l;
        l.set("fac_no", inv.number);
        l.set("fac_lg", data::line3(lg));
        l.set("fac_art", QStringLiteral("TX"));
        l.set("fac_cok", QStringLiteral("000"));
        const QString blv = QStringLiteral("BON LIVRAISON N° ");
        // The first matching edition setting wins. If none applies, fac_lib is not set at all and
        // the insert leaves that column to its default.
        if (docs().noteNumberAndDateLine)
            l.set("fac_lib", blv + note.text("fac_no") + QStringLiteral(" du ") + note.text("fac_fdat"));
        else if (docs().multiDepot && !note.value("fac_blint").isNull())
            l.set("fac_lib", (blv + note.text("fac_blint")).left(62));
        else if (docs().shippingNotes && !note.value("fac_blint").isNull())
            l.set("fac_lib", (QStringLiteral("COLISSAGE/EXPEDITION N° ") + note.text("fac_blint")).left(62));
        l.set("fac_libs", referenceText(note));
        for (const char* f : {"fac_qtel", "fac_pa", "fac_px", "fac_remx", "fac_remf", "fac_tar", "fac_tva"}) l.set(f, 0.0);
        if (docs().multiDepot) l.set("fac_cat", 0.0);
        l.set("fac_cde", note.value("fac_cde"));
        l.set("fac_cpta", QStringLiteral("000000000"));
        l.set("fac_rep", QStringLiteral("00"));
        l.set("fac_ori", QStringLiteral("X"));
        l.set("fac_bl", note.value("fac_no"));
        l.set("fac_dat", datf_);
        // The note's fac_port and fac_exo travel in fac_ht and fac_pv of the heading. A sum of
        // fac_ht over the invoice therefore includes them, as in finishInvoice.
        l.set("fac_ht", note.value("fac_port").isNull() ? QVariant(0.0) : note.value("fac_port"));
        l.set("fac_pv", note.value("fac_exo").isNull() ? QVariant(0.0) : note.value("fac_exo"));
        insertRow(*s_, QStringLiteral("main.strfaclig"), l.cols, l.vals);
    }

    // The fields every copied line takes from its note line.
    void copyCommon(Row& l, const db::Recordset& line, const Invoice& inv, int lg) const {
        auto src = [&](const char* f) { return line.value(f); };
        l.set("fac_no", inv.number);
        l.set("fac_lg", data::line3(lg));
        // Each copied line keeps its own note number, so a grouped invoice can still be traced
        // back line by line.
        l.set("fac_bl", src("fac_no"));
        for (const char* f : {"fac_art", "fac_cok", "fac_fam", "fac_sfam", "fac_lib", "fac_libs", "fac_qtel", "fac_pa",
                              "fac_px", "fac_remx", "fac_pv", "fac_ht", "fac_tar", "fac_tva", "fac_cde", "fac_cpta",
                              "fac_rep", "fac_ori", "fac_uni"})
            l.set(f, src(f));
        l.set("fac_dat", datf_);
        for (const char* f : {"fac_cfm", "fac_csf", "fac_remf", "fac_nbre"}) l.set(f, src(f));
        l.set("fac_refstk", src("fac_refstk"));
        l.set("fac_colstk", src("fac_colstk"));
    }
    // VK: postcode and catalogue price (the price when it has none), depot
    // and print reference.
    void copyMultiDepot(Row& l, const db::Recordset& line) const {
        l.set("fac_cp", line.value("fac_cp").isNull() ? QVariant(QStringLiteral("00000")) : line.value("fac_cp"));
        l.set("fac_cat", line.value("fac_cat").isNull() ? line.value("fac_px") : line.value("fac_cat"));
        // copySisterLine calls this method whatever the edition, so the depot columns need their
        // own check here even though copyLine has already tested the same setting.
        if (docs().multiDepot) {
            l.set("fac_dep", line.value("fac_dep"));
            l.set("ref_edt", line.value("ref_edt"));
        }
    }

    void copyLine(const db::Recordset& line, const Invoice& inv, int lg) {
        Row l;
        copyCommon(l, line, inv, lg);
        auto src = [&](const char* f) { return line.value(f); };
        // A blank memo is stored as the word VIDE rather than left empty. The shipping-notes
        // edition doesn't write the column.
        if (!docs().shippingNotes) l.set("fac_memo", filled(src("fac_memo")) ? src("fac_memo") : QVariant(QStringLiteral("VIDE")));
        if (docs().multiDepot) copyMultiDepot(l, line);
        if (docs().beverage)
            for (const char* f : {"fac_nc", "fac_cu", "fac_qc", "fac_vo", "fac_va", "fac_ap", "fac_emb", "fac_pemb",
                                  "fac_gra", "fac_cnam", "fac_drt", "fac_dl", "fac_cl"})
                l.set(f, src(f));
        insertRow(*s_, QStringLiteral("main.strfaclig"), l.cols, l.vals);
    }

    void markNote(const QString& no, const QString& state) {
        // Clearing fac_resp and fac_rese along with the state ends any reservation, so
        // releaseReservations can't put an invoiced note back to waiting.
        s_->execute(QStringLiteral("update bonliv.strfacent set fac_cpt = ?, fac_resp = null, fac_rese = null where fac_no = ?"),
                    {state, no});
    }
    void markLines(const QString& no, bool withLine000) {
        s_->execute(QStringLiteral("update bonliv.strfaclig set fac_uni = 'T' where fac_no = ?") +
                        (withLine000 ? QString() : QStringLiteral(" and fac_lg <> '000'")),
                    {no});
    }

    // The payment code of the invoice: the customer's, else the note's.
    static QString paymentCode(const Customer& c, const db::Recordset& note) {
        if (c.found && filled(c.rglt)) return c.rglt.toString();
        return note.text("fac_rglt");
    }

    // GV surcharge of a customer's invoice.
    double surchargeOf(const QString& code) {
        const Customer c = customer(code);
        // Only an explicit "N" exempts: a known customer whose clt_ffac is null or empty pays the
        // surcharge, while an unknown customer gets 0.
        return c.found && c.ffac.toString() != QLatin1String("N") ? r_.surcharge : 0.0;
    }

    // What the header gets once its notes are written.
    void finishInvoice(Invoice& inv) {
        // Only a grouped header needs the totals, since a one-note header has already copied both
        // amounts from its note.
        if (inv.grouped)
            s_->execute(QStringLiteral("update main.strfacent set fac_port = ?, fac_exo = ? where fac_no = ?"),
                        {inv.port.toVariant(), inv.exo.toVariant(), inv.number});
        // Overwrites the fac_maj that writeHeader copied or zeroed, so in this edition the
        // customer's setting decides and not the note.
        if (docs().beverage && !r_.sister)
            s_->execute(QStringLiteral("update main.strfacent set fac_maj = ? where fac_no = ?"),
                        {surchargeOf(inv.customer), inv.number});
        // VK: this customer's payment code follows the invoice's total
        // before tax, known once its lines are written.
        if (docs().multiDepot && inv.noteCustomer == QLatin1String("720572")) {
            const double total =
                s_->scalar(QStringLiteral("select sum(fac_ht) from main.strfaclig where fac_no = ? and fac_lg <> '000'"),
                           {inv.number})
                    .toDouble();
            // The limit itself belongs to the lower side: a total of 127 gives code 03, 127.01
            // gives 15. The due date depends on the code, so it is worked out again and both are
            // stored together.
            inv.rglt = total > 127 ? QStringLiteral("15") : QStringLiteral("03");
            inv.due = dueDate(r_.invoiceDate, findTerm(*s_, inv.rglt, QStringLiteral("zendaro")));
            s_->execute(QStringLiteral("update main.strfacent set fac_rglt = ?, fac_edat = ? where fac_no = ?"),
                        {inv.rglt, inv.due, inv.number});
        }
    }

    // ---------------------------------------------------------------- own customers

    void runCustomers() {
        const auto& notes = r_.notes;
        size_t i = 0;
        while (i < notes.size()) {
            const Customer c = customer(notes[i].cde);
            // Grouping is the default: an unknown customer, or a null or empty switch, counts as
            // "O". Only "N" or the run's one-note mode gives each note its own invoice.
            QString sw = QStringLiteral("O");
            if (c.found && !c.bl.isNull()) sw = c.bl.toString();
            if (sw.isEmpty()) sw = QStringLiteral("O");
            if (r_.oneNoteMode) sw = QStringLiteral("N");
            size_t end = i + 1;
            const bool grouped = sw != QLatin1String("N");
            if (grouped)
                while (end < notes.size() && notes[end].cde == notes[i].cde) ++end;
            // A group too long for one invoice goes round again with the notes that are left. Each
            // successful call moves i by at least one note, so the loop ends.
            while (i < end)
                if (!invoiceOf(grouped ? HeaderKind::Grouped : HeaderKind::OneNote, c, i, end)) return;
        }
    }

    // Line numbers a note with n lines to copy takes on an invoice.
    int numbersFor(HeaderKind kind, int n) const {
        // Must agree with the steps in writeOwnNote and writeSisterNote, because invoiceOf uses it
        // to decide whether a note fits. For 10 lines a sister note takes 4 + 10 = 14 numbers, a
        // grouped one 3 + 30 = 33, and a one-note invoice 30, or 35 in the trade edition.
        switch (kind) {
        case HeaderKind::Sister: return 4 + n;
        case HeaderKind::Grouped: return 3 + 3 * n;
        case HeaderKind::OneNote: break;
        }
        return (docs().trade ? 5 : 0) + 3 * n;
    }

    // One invoice from the notes [k, end) that are still waiting, as many as
    // its line numbers hold (one alone for a one-note invoice), in one
    // transaction; k is moved past them. False when the run must stop (the
    // series is full).
    bool invoiceOf(HeaderKind kind, const Customer& c, size_t& k, size_t end) {
        // One transaction covers the number, the invoice and the marks on its notes, so a note
        // isn't marked as invoiced without its invoice being stored.
        db::Transaction tx(*s_);
        Invoice inv;
        inv.grouped = kind == HeaderKind::Grouped;
        while (k < end) {
            const QString no = r_.notes[k].no;
            auto note = noteHeader(no);
            if (!stillWaiting(*note)) {
                out_.skipped << no;
                ++k;
                continue;
            }
            auto lines = noteLines(no);
            // Checked before anything of the note is written, as a note isn't split over two
            // invoices. inv.lg is 0 until a first note is written, so one that fails then would
            // not fit on an empty invoice either and is reported as too long.
            if (inv.lg + numbersFor(kind, copiedLines(*lines)) > kLastInvoiceLine) {
                if (inv.notes > 0) break;   // the next invoice takes it
                out_.tooLong << no;
                ++k;
                continue;
            }
            // The number is taken only when a first note qualifies, so a group of skipped notes
            // uses none. If the series is full, nothing has been written yet for this invoice.
            if (inv.number.isEmpty()) {
                const std::optional<QString> number = takeNumber();
                if (!number) {
                    out_.seriesFull = true;
                    return false;
                }
                inv.number = *number;
                writeHeader(*note, kind, inv,
                            kind == HeaderKind::Sister ? note->text("fac_rglt") : paymentCode(c, *note));
            }
            if (kind == HeaderKind::Sister) writeSisterNote(*note, *lines, inv);
            else writeOwnNote(*note, *lines, inv, kind);
            ++inv.notes;
            ++k;
            // The hook runs inside the open transaction, after the note is written and before the
            // commit. A standard exception thrown from it ends the run through the handlers in
            // run, with this invoice uncommitted.
            if (afterNoteHook()) afterNoteHook()(no);
            if (kind == HeaderKind::OneNote) break;
        }
        if (inv.number.isEmpty()) return true;   // nothing left to invoice: nothing written
        finishInvoice(inv);
        tx.commit();
        // Recorded after the commit, so the result lists only invoices that were really stored.
        out_.invoices << inv.number;
        out_.notesInvoiced += inv.notes;
        out_.lastCustomer = inv.customer;
        out_.lastPaymentCode = inv.rglt;
        out_.lastDueDate = inv.due;
        out_.lastLine = inv.lg;
        return true;
    }

    void writeOwnNote(const db::Recordset& note, db::Recordset& lines, Invoice& inv, HeaderKind kind) {
        const QString no = note.text("fac_no");
        markNote(no, kInvoiced);
        // These steps must match numbersFor. A grouped note with two lines, starting from 0, puts
        // its heading at 3 and the lines at 6 and 9; a one-note trade invoice has them at 5, 8 and
        // 11.
        const int heading = kind == HeaderKind::Grouped ? 3 : (docs().trade ? 5 : 0);
        if (heading) {
            inv.lg += heading;
            writeHeading(note, inv, inv.lg);
        }
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            if (lines.text("fac_lg") == QLatin1String("000")) continue;
            inv.lg += 3;
            copyLine(lines, inv, inv.lg);
        }
        markLines(no, kind == HeaderKind::Grouped);
        // Summed for every kind, but finishInvoice stores the sums only for a grouped invoice.
        inv.port += note.money("fac_port");
        inv.exo += note.money("fac_exo");
    }

    // ---------------------------------------------------------------- sister firm

    void writeSisterNote(const db::Recordset& note, db::Recordset& lines, Invoice& inv) {
        const QString no = note.text("fac_no");
        markNote(no, kSisterInvoiced);
        writeDealerLines(note, inv, inv.lg + 3);
        // The two dealer lines take lg + 3 and lg + 4, and the copied lines follow one by one.
        // From 0 that gives 3 and 4, then 5, 6 and so on, which is the 4 + n of numbersFor.
        inv.lg += 4;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            if (lines.text("fac_lg") == QLatin1String("000")) continue;
            ++inv.lg;
            copySisterLine(lines, note, inv, inv.lg);
        }
        markLines(no, true);
    }


    void writeDealerLines(const db::Recordset& note, const Invoice& inv, int dealerLg) {
        const QString nic = note.text("fac_nic");
        // The first character of fac_nic is the dealer type and the next eight are the dealer
        // code: B12345678 gives B and 12345678. rewriteDealerKeys builds the field in this order.
        const QString type = nic.left(1), dealer = nic.mid(1, 8);
        QString label;
        // The agent wording appears only when the note has a fac_blint. Without one the label
        // starts directly with " : " and the dealer code.
        if (filled(note.value("fac_blint"))) {
            label = QStringLiteral("AGENT");
            const QVariant lib =
                s_->scalar(QStringLiteral("select typ_lib from zendaro.strtypconc where typ_type = ?"), {type});
            if (!lib.isNull()) label += lib.toString();
        }
        label += QStringLiteral(" : ") + dealer + QStringLiteral(" -- ") + note.text("fac_ad1c");
        // Builds both text lines, so they share the zero amounts, the sister firm as customer and
        // the dealer fields. It cuts the texts to 62 and 40 characters.
        auto textLine = [&](int lg, const QString& lib, const QString& libs) {
            Row l;
            l.set("fac_no", inv.number);
            l.set("fac_lg", data::line3(lg));
            l.set("fac_art", QStringLiteral("TX"));
            l.set("fac_cok", QStringLiteral("000"));
            l.set("fac_lib", lib.left(62));
            l.set("fac_libs", libs.left(40));
            for (const char* f : {"fac_qtel", "fac_pa", "fac_px", "fac_cat", "fac_remx", "fac_remf", "fac_pv", "fac_ht",
                                  "fac_tar", "fac_tva"})
                l.set(f, 0.0);
            l.set("fac_cde", kSisterFirm);
            l.set("fac_cpta", QStringLiteral("000000000"));
            l.set("fac_rep", QStringLiteral("00"));
            l.set("fac_ori", QStringLiteral("X"));
            l.set("fac_bl", note.value("fac_no"));
            l.set("fac_dat", datf_);
            l.set("fac_con", dealer);
            l.set("fac_typ", type);
            insertRow(*s_, QStringLiteral("main.strfaclig"), l.cols, l.vals);
        };
        textLine(dealerLg, label,
                 QStringLiteral(" pour : ") + note.text("fac_nom").left(23) + QStringLiteral(" (") + note.text("fac_cde") +
                     QLatin1Char(')'));
        textLine(dealerLg + 1,
                 filled(note.value("fac_blint")) ? QStringLiteral("BON LIVRAISON N° ") + note.text("fac_blint") : QString(),
                 referenceText(note));
    }

    void copySisterLine(const db::Recordset& line, const db::Recordset& note, const Invoice& inv, int lg) {
        Row l;
        copyCommon(l, line, inv, lg);
        const QString nic = note.text("fac_nic");
        // Replaces the customer that copyCommon took from the note line; this must come after that
        // call, or the copied value would win.
        l.set("fac_cde", kSisterFirm);
        copyMultiDepot(l, line);
        l.set("fac_con", nic.mid(1, 8));
        l.set("fac_typ", nic.left(1));
        insertRow(*s_, QStringLiteral("main.strfaclig"), l.cols, l.vals);
    }

    void runSister() {
        size_t k = 0;
        // Notes of all customers follow each other on one invoice until its line numbers run out.
        // The header, payment code included, comes from the first note written, so the empty
        // Customer isn't consulted.
        while (k < r_.notes.size())
            if (!invoiceOf(HeaderKind::Sister, Customer{}, k, r_.notes.size())) return;
    }


    // Held by reference: the request must outlive the Invoicer, as it does in invoiceNotes.
    const RunRequest& r_;
    data::WriteSession s_;
    QString ed_;
    QString datf_;
    Series series_ = Series::Whole;
    RunResult out_;
};

} // namespace

// ---------------------------------------------------------------- due date

std::optional<Term> findTerm(db::Database& zendaro, const QString& code, const QString& schema) {
    // An empty schema is for a connection opened on zendaro itself; Invoicer passes the name
    // because it has the database attached to the sales one.
    const QString table = schema.isEmpty() ? QStringLiteral("strparrgt") : schema + QStringLiteral(".strparrgt");
    auto rs = db::Recordset::open(
        zendaro.shared_from_this(),
        QStringLiteral("select a, b, c from ") + table + QStringLiteral(" where cde_rglt = ?"), {code});
    if (rs->eof()) return std::nullopt;
    return Term{rs->numberAt(0), rs->numberAt(1), rs->numberAt(2)};
}

// Applies b, then a, then c: b adds months, with any fraction counted as 15 days; a = 1 moves to
// the end of the month; a positive c moves to that day of the month. From 20/01/2023 with b = 1.5,
// month 2 and day 35 become 07/03/2023; a = 1 makes that 31/03, and c = 10 after it gives
// 10/04/2023. Without a term, or with an unreadable date, the text comes back unchanged.
QString dueDate(const QString& invoiceDate, const std::optional<Term>& term) {
    if (!term) return invoiceDate;
    const QDate d = data::dateFromText(invoiceDate);
    if (!d.isValid()) return invoiceDate;
    int day = d.day(), month = d.month(), year = d.year();
    const double b = term->b;
    const bool fraction = b != std::floor(b);
    month = int(std::floor(month + b));
    // Needed before lengthOf, whose February depends on the right year. December plus one month is
    // 13 and becomes January of the next year.
    rollMonth(month, year);
    if (fraction) {
        day += 15;
        const int len = lengthOf(month, year);
        // The day is at most 31 + 15 = 46 here, so taking off one month's length is enough: even
        // after February 18 remains.
        if (day > len) {
            ++month;
            day -= len;
        }
        rollMonth(month, year);
    } else if (day > lengthOf(month, year)) {
        // Whole months keep the day where they can and otherwise stop at the month's end:
        // 31/01/2024 plus one month is 29/02/2024.
        day = lengthOf(month, year);
    }
    if (term->a == 1) day = lengthOf(month, year);
    const int c = int(term->c);
    if (c > 0) {
        // If day c has already passed, the due date falls in the following month. The minimum
        // below keeps c = 31 valid in a shorter month, giving 30 in April.
        if (day > c) {
            ++month;
            rollMonth(month, year);
        }
        day = std::min(c, lengthOf(month, year));
    }
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------- boxes

QString numberBox(const QString& text) {
    // Pads a number to six digits, so 42 becomes 000042, the form compared with fac_no and
    // fac_cde. Blank or non-numeric text is returned exactly as typed, spaces included.
    const QString t = text.trimmed();
    if (t.isEmpty() || !vb::IsNumeric(t)) return text;
    return vb::Format(vb::Val(t), QStringLiteral("000000"));
}

QString periodBox(const QString& text) {
    // Drops leading zeros, so 03 becomes 3, the form reservePeriod compares with.
    const QString t = text.trimmed();
    if (t.isEmpty() || !vb::IsNumeric(t)) return text;
    return vb::Format(vb::Val(t), QStringLiteral("0"));
}

// A typed 0 becomes 000000 in numberBox and so means no filter, just like an empty box.
bool holdsCode(const QString& box) { return !box.isEmpty() && box != QLatin1String("000000"); }
bool holdsPeriod(const QString& box) { return !box.isEmpty() && box != QLatin1String("0"); }

// Reorders dd/mm/yyyy by fixed positions: 07/03/2024 becomes 20240307, where comparing as text is
// comparing by date. The input isn't checked, so the day and month need their leading zeros.
QString sortableOf(const QString& d) { return d.mid(6, 4) + d.mid(3, 2) + d.left(2); }

// ---------------------------------------------------------------- workstation

QString workstation() {
    // Determined once and then kept. The name is stored in fac_resp with each reservation, so
    // changing it in between leaves earlier reservations out of reach of this station's release.
    if (stationName().isEmpty()) {
        QString host = QSysInfo::machineHostName();
        stationName() = host.isEmpty() ? QStringLiteral("POSTE") : host.left(40);
    }
    return stationName();
}
// An empty name makes workstation look up the host name again on its next call.
void setWorkstation(const QString& name) { stationName() = name; }

// ---------------------------------------------------------------- selections

Selection waitingNotes(const Criteria& c) {
    Selection s;
    s.sql = QStringLiteral("Select * from strfacent WHERE fac_cpt = ? and fac_datf <= ?");
    // Parameters must be appended in the order of their question marks. The limit is compared as
    // text with fac_datf, so it has to be in the yyyymmdd form of sortableOf.
    s.params << (c.sister ? kSisterWaiting : kWaiting) << c.limit;
    if (holdsCode(c.nbl)) {
        s.sql += QStringLiteral(" and fac_no = ?");
        s.params << c.nbl;
    }
    if (holdsCode(c.clt)) {
        s.sql += QStringLiteral(" and fac_cde = ?");
        s.params << c.clt;
    }
    if (c.sister) {
        // Filters on the dealer type at the start of fac_nic, so rewriteDealerKeys has to run
        // first if the keys are out of date.
        s.sql += QStringLiteral(" and substr(fac_nic, 1, 1) = ?");
        s.params << c.dealerType;
        s.sql += QStringLiteral(" order by fac_ad1c, fac_cde, fac_no");
    } else {
        s.sql += QStringLiteral(" order by fac_cde, fac_no");
    }
    return s;
}

Selection reservedNotes(const Criteria& c, const QString& station) {
    Selection s;
    // Uses only the date limit and the station; the note and customer filters of the criteria are
    // not applied.
    s.sql = QStringLiteral("Select * from strfacent WHERE fac_cpt = ? and fac_datf <= ? and fac_resp = ?");
    s.params << kReserved << c.limit << station;
    s.sql += c.sister ? QStringLiteral(" order by fac_nic, fac_nom, fac_no") : QStringLiteral(" order by fac_cde, fac_no");
    return s;
}

Selection unbilledNotes() {
    // In SQL a null state fails both comparisons, so notes without a state are left out.
    return {QStringLiteral("Select * from strfacent WHERE fac_cpt <> 'T' and fac_cpt <> 'F' order by fac_cde,fac_no"), {}};
}

std::vector<NoteRef> notesOf(db::DatabasePtr bonliv, const Selection& s) {
    std::vector<NoteRef> out;
    QString sql = s.sql;
    // Replaces the first eight characters without checking them, so each selection passed here
    // must begin with "Select *". The conditions, their parameters and the order stay as they
    // were.
    sql.replace(0, QStringLiteral("Select *").size(), QStringLiteral("select fac_no, fac_cde"));
    auto rs = db::Recordset::open(bonliv, sql, s.params);
    for (; !rs->eof(); rs->moveNext()) out.push_back({rs->textAt(0), rs->textAt(1)});
    return out;
}

int rewriteDealerKeys(const QString& dataFolder) {
    data::WriteSession s(dataFolder, QStringLiteral("bonliv.mdb"));
    s.attach(QStringLiteral("zendaro.mdb"));
    db::Transaction tx(*s);
    auto notes = db::Recordset::open(s.database(), QStringLiteral("select fac_no, fac_cde from strfacent where fac_cpt = ?"),
                                     {kSisterWaiting});
    int n = 0;
    // The update changes fac_nic only, not the fac_cpt this selection filters on. All keys change
    // in one transaction or none do.
    for (; !notes->eof(); notes->moveNext()) {
        QString key;
        auto clt = db::Recordset::open(s.database(),
                                       QStringLiteral("select clt_concess from zendaro.strclient where clt_cod = ?"),
                                       {notes->textAt(1)});
        if (clt->eof()) {
            key = QStringLiteral("A000000000");
        } else {
            const QString concess = clt->textAt(0);
            const QVariant typ =
                s->scalar(QStringLiteral("select con_typ from zendaro.strconcess where con_cod = ?"), {concess});
            // The type comes first and the dealer code after it, so type B with code 12345678
            // gives B12345678. A dealer without a type gets A.
            key = (typ.isNull() ? QStringLiteral("A") : typ.toString()) + concess;
        }
        s->execute(QStringLiteral("update strfacent set fac_nic = ? where fac_no = ?"), {key.left(20), notes->textAt(0)});
        ++n;
    }
    tx.commit();
    return n;
}

int reservePeriod(const QString& dataFolder, const std::vector<NoteRef>& notes, const QString& period, bool sister,
                  const QString& station) {
    data::WriteSession s(dataFolder, QStringLiteral("bonliv.mdb"));
    s.attach(QStringLiteral("zendaro.mdb"));
    db::Transaction tx(*s);
    const QString waiting = sister ? kSisterWaiting : kWaiting;
    // The column name is joined into the SQL below, so it comes from these three fixed names and
    // not from the period text. An unknown period leaves it empty and reserves nothing, except 9,
    // which takes each note in the list.
    const QString field = period == QLatin1String("1")   ? QStringLiteral("clt_pf1")
                          : period == QLatin1String("2") ? QStringLiteral("clt_pf2")
                          : period == QLatin1String("3") ? QStringLiteral("clt_pf3")
                                                         : QString();
    int n = 0;
    for (const NoteRef& note : notes) {
        bool belongs = period == QLatin1String("9");
        if (!belongs && !field.isEmpty()) {
            const QVariant v = s->scalar(QStringLiteral("select ") + field +
                                             QStringLiteral(" from zendaro.strclient where clt_cod = ?"),
                                         {note.cde});
            belongs = v.toString() == QLatin1String("O");
        }
        if (!belongs) continue;
        // The right-hand sides use the row as it was, so fac_rese keeps the old state while
        // fac_cpt becomes reserved. The test on the waiting state leaves alone a note that another
        // station has reserved or invoiced since the list was made.
        n += s->execute(QStringLiteral("update strfacent set fac_cpt = ?, fac_rese = fac_cpt, fac_resp = ? "
                                       "where fac_no = ? and fac_cpt = ?"),
                        {kReserved, station, note.no, waiting});
    }
    tx.commit();
    return n;
}

int releaseReservations(const QString& dataFolder, const QString& station, const QString& limit, bool sister) {
    auto bonliv = db::Database::open(data::WriteSession::pathOf(dataFolder, QStringLiteral("bonliv.mdb")));
    db::Transaction tx(*bonliv);
    // Puts this station's notes back to the state saved in fac_rese, whether or not they were
    // sister notes; the sister argument only supplies the state when none was saved.
    int n = bonliv->execute(
        QStringLiteral("update strfacent set fac_cpt = coalesce(fac_rese, ?), fac_rese = null, fac_resp = null "
                       "where fac_cpt = ? and fac_resp = ?"),
        {sister ? kSisterWaiting : kWaiting, kReserved, station});
    // With a limit, reservations without a station and dated up to it are released too. Here the
    // sister argument alone sets the new state and fac_rese is ignored.
    if (!limit.isEmpty())
        n += bonliv->execute(QStringLiteral("update strfacent set fac_cpt = ?, fac_rese = null "
                                            "where fac_cpt = ? and (fac_resp is null or fac_resp = '') and fac_datf <= ?"),
                             {sister ? kSisterWaiting : kWaiting, kReserved, limit});
    tx.commit();
    return n;
}

// ---------------------------------------------------------------- the run

void setAfterNoteHook(std::function<void(const QString& note)> hook) { afterNoteHook() = std::move(hook); }

RunResult invoiceNotes(const RunRequest& r) {
    Invoicer inv(r);
    return inv.run();
}

Series seriesOf(const QString& edition, const QString& uti, bool sister) {
    const shell::DocumentEdition& d = shell::editionOf(edition).documents;
    // Sister runs use the depot series in every edition. Otherwise it applies only to user code 49
    // of the multi-depot edition, and this test comes before the beverage one.
    if (sister || (d.multiDepot && uti == QLatin1String("49"))) return Series::Depot49;
    if (d.beverage) return Series::BelowGV;
    return Series::Whole;
}

QString seriesWhere(Series s) {
    // Limits the search for the highest number to the series, so a number from another range can't
    // push it out of its own. fac_no is compared as text, which follows numeric order only while
    // the numbers have equal width.
    switch (s) {
    case Series::Depot49:
        return QStringLiteral(" where fac_no < '450000' or (fac_no > '490000' and fac_no < '720000')");
    case Series::BelowGV:
        return QStringLiteral(" where fac_no < '500000'");
    case Series::Whole:
        break;
    }
    return QString();
}

std::optional<QString> nextInSeries(Series s, const QString& highest) {
    // Val reads an empty string as 0, so an empty series starts at 1.
    qint64 next = qint64(vb::Val(highest)) + 1;
    if (next < 1) next = 1;
    switch (s) {
    case Series::Depot49:
        // The depot's numbers below 450000 go on above 490000.
        if (next >= 450000 && next <= 490000) next = 490001;
        if (next >= 720000) return std::nullopt;
        break;
    case Series::BelowGV:
        if (next >= 500000) return std::nullopt;
        break;
    case Series::Whole:
        if (next > 999999) return std::nullopt;
        break;
    }
    return data::code6(next);
}

} // namespace documents::blv
