/*
 * Copies waiting notes, headers and lines, from bonliv.mdb into invoices in vente.mdb. The
 * selection functions build SQL that notesOf turns into a list; reservePeriod and
 * releaseReservations hold notes for a workstation and let them go. invoiceNotes hands the list to
 * an Invoicer, which works through it in order, one transaction per invoice: notes are read, a
 * number is taken, header and lines are written, the notes are marked, the totals are set, and
 * then comes the commit. The list's order matters, since grouping joins neighbouring notes alone.
 * The functions at the end define the number ranges that takeNumber draws from.
 */
#include "documents/core/blv_invoice.h"
#include "data/document_states.h"

#include "data/documents.h"

#include "data/textforms.h"
#include "data/writesession.h"
#include "platform/db/cursor.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSysInfo>
#include <algorithm>
#include <cmath>

namespace documents::blv {

namespace {

using data::DocumentState;

// The state of a note waiting for a run: open, or the sister firm's open
// one in the sister firm's run.
DocumentState waitingState(bool sister) { return sister ? DocumentState::SisterOpen : DocumentState::Open; }
QString waitingMark(bool sister) { return data::stateLetter(waitingState(sister)); }

// Gregorian rule: 2000 is a leap year, 1900 is not.
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The callers roll the month into 1 to 12 first, so the test for February sees the real month.
// Adding 1200 keeps the table index from going negative.
int lengthOf(int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) return isLeap(year) ? 29 : 28;
    return days[(month - 1 + 1200) % 12];
}
// Brings a month past December (or before January) back into its year.
void rollMonth(int& month, int& year) {
    // Loops, not single steps, because a term may add more than a year: month 26 of 2023 becomes
    // month 2 of 2025.
    while (month > 12) {
        month -= 12;
        ++year;
    }
    while (month < 1) {
        month += 12;
        --year;
    }
}

// Built on first use and returned by reference, so that workstation() and setWorkstation() work on
// the same text.
QString& stationName() {
    static QString name;
    return name;
}

// Empty until setAfterNoteHook fills it. invoiceOf tests it before the call, because calling an
// empty std::function throws.
std::function<void(const QString&)>& afterNoteHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

// A column holding nothing but blanks counts as not filled, the same as a null one.
bool filled(const QVariant& v) { return !v.isNull() && !v.toString().trimmed().isEmpty(); }

// A record being put together with the columns it writes (the others stay
// empty on the new row).
template <class Record> struct Written {
    // Setting a field and marking its column are separate steps: a value put in r without its
    // column in the list is not asked to be written.
    Record r;
    QStringList columns{QStringLiteral("fac_no"), QStringLiteral("fac_lg")};
    Record* operator->() { return &r; }
    // Marks columns as written (a column marked twice is written once).
    void with(std::initializer_list<const char*> names) {
        for (const char* n : names) columns << QLatin1String(n);
    }
    // The same for a list made once (the columns every line of a kind writes).
    void with(const QStringList& names) { columns += names; }
};
using InvoiceHeaderRow = Written<data::DocumentHeader>;
using InvoiceLineRow = Written<data::DocumentLine>;

// "Réf: <frn>" and " du <cdat>" of a heading or note text line.
QString referenceText(const data::DocumentHeader& note) {
    // With both parts the text reads "Réf: X du ..."; with the date alone it starts at the blank
    // before "du". The cut at 40 is the length used for label2 on heading and dealer lines.
    QString t;
    if (filled(note.supplier)) t = QStringLiteral("Réf: ") + note.supplier;
    if (note.orderDate.isValid()) t += QStringLiteral(" du ") + note.orderDateText();
    return t.left(40);
}

// The kind decides how many notes an invoice takes, how its lines are numbered and which header
// fields come from the note. OneNote keeps the note's own amounts and order date, Grouped joins
// one customer's neighbouring notes, and Sister puts notes of different customers on invoices made
// out to kSisterFirm.
enum class HeaderKind { OneNote, Grouped, Sister };

// found tells a code without a row from a row whose columns are null. The values stay QVariant
// because runCustomers treats a null clt_bl and an empty one in separate steps.
struct Customer {
    bool found = false;
    QVariant rglt, bl, ffac;
};

// Holds one run. runCustomers and runSister differ in how they cut the list into ranges; both
// leave the writing to invoiceOf. What belongs to one invoice lives in an Invoice, what lasts for
// the run in the members. The request is held by reference and must outlive the object.
class Invoicer {
public:
    // vente.mdb is the main database and the two others are attached to the same session, so one
    // transaction covers the new invoice and the marks on its notes.
    explicit Invoicer(const RunRequest& r)
        : r_(r), s_(r.dataFolder, QStringLiteral("vente.mdb")), ed_(r.edition) {
        s_.attach(QStringLiteral("bonliv.mdb")).attach(QStringLiteral("zendaro.mdb"));
        // The run comes back to the same index pages of the invoice and note
        // files with every invoice: they stay in memory, whatever the size
        // of the files.
        s_->useBatchCache({QStringLiteral("main"), QStringLiteral("bonliv")});
        lineDate_ = data::dateFromText(data::textFromSortable(sortableOf(r.invoiceDate)));
        series_ = seriesOf(r.edition, r.uti, r.sister);
    }

    // Turns exceptions into fields of the result, so a caller must look at failed. The lists
    // gathered before the error are returned with it, including the invoices already committed.
    RunResult run() {
        try {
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
    struct Invoice {
        // Empty until a note that fits has been found; invoiceOf reads that as "no header yet".
        QString number;
        // The last line number given out. The writers add to it first and then write, so it ends
        // as the number of the invoice's last line.
        int lg = 0;
        bool grouped = false;
        QString customer;     // header's customer (GV surcharge)
        QString noteCustomer; // fac_cde of the note the header came from
        // Sums of the carriage and exempt carriage of the notes taken by writeOwnNote.
        // finishInvoice stores them for a grouped invoice; a one-note header has the note's own
        // values already.
        vb::Money port, exo;
        int notes = 0;
        QString rglt, due;    // payment code and due date of the header
    };

    const shell::DocumentEdition& docs() const { return shell::editionOf(ed_).documents; }

    // The invoice's lines are added through one recordset opened on its new
    // number once the number is taken: the query, the table and the columns'
    // types are read once per invoice, not once per line. A line whose key
    // is already there is refused by the file's key, as a single add refuses it.
    void openLines(const QString& number) {
        lines_ = db::Recordset::open(s_.database(), QStringLiteral("select * from main.strfaclig where fac_no = ?"), {number});
        lines_->addWithoutReadingBack();   // the run never reads its lines back
    }
    // Needs openLines to have been called for this invoice. The fields and the column list travel
    // together, and the list decides what is stored.
    void addLine(const InvoiceLineRow& l) {
        lines_->addNew();
        data::setLineFields(*lines_, l.r, l.columns);
        lines_->update();
    }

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

    // The notes an invoice may take are read ahead inside its transaction, a
    // few at a time: one query for their headers and one for their lines to
    // copy (not "000", in line order), in place of two queries per note.
    // What is read is what a read per note would find: nothing else writes
    // the notes while the transaction holds the write lock, and a note this
    // run has invoiced is never taken again.
    struct NoteRead {
        // Stays empty when the number has lines but no header row; stillWaiting then answers false
        // and the note is skipped.
        std::optional<data::DocumentHeader> header;
        std::vector<data::DocumentLine> lines;
    };
    // Also the upper bound on the "?" marks, and so on the bound values, in each of the two
    // queries.
    static constexpr size_t kReadAhead = 32;

    void readAhead(size_t from, size_t end) {
        // Drops what earlier calls of noteAt returned by reference. invoiceOf is done with a note
        // and its lines before it asks for the next one, so it holds no reference across this
        // point.
        ahead_.clear();
        aheadFrom_ = from;
        aheadEnd_ = std::min(end, from + kReadAhead);
        QStringList marks;
        QVariantList numbers;
        // Marks and values grow together, so three notes give "?,?,?" and three numbers, used by
        // both queries. noteAt calls with a place below end, so the list in the brackets is not
        // empty.
        for (size_t i = from; i < aheadEnd_; ++i) {
            marks << QStringLiteral("?");
            numbers << r_.notes[i].no;
        }
        const QString in = marks.join(QLatin1Char(','));
        db::Cursor h(s_.database(),
                     QStringLiteral("select * from bonliv.strfacent where fac_lg = 'ENT' and fac_no in (%1)").arg(in), numbers);
        data::HeaderReader readHeader;
        while (h.next()) {
            data::DocumentHeader header = readHeader(h);
            // std::move is just a cast here: the key is read from header.number before the
            // assignment takes the header's contents. The line loop below relies on the same
            // order.
            ahead_[header.number].header = std::move(header);
        }
        db::Cursor l(s_.database(),
                     QStringLiteral("select * from bonliv.strfaclig where fac_no in (%1) and fac_lg <> '000' "
                                    "order by fac_no, fac_lg")
                         .arg(in),
                     numbers);
        data::LineReader readLine;
        while (l.next()) {
            data::DocumentLine line = readLine(l);
            ahead_[line.number].lines.push_back(std::move(line));
        }
    }
    // The note at place k of the run, read ahead up to `end` (k alone for
    // an invoice of one note).
    const NoteRead& noteAt(size_t k, size_t end) {
        // A place outside the window starts a new one at k. With the window at 0 to 32, asking for
        // place 32 reads from 32 on, up to end at most.
        if (k < aheadFrom_ || k >= aheadEnd_) readAhead(k, end);
        // Static because it is returned by reference and must outlive the call.
        static const NoteRead none;
        const auto it = ahead_.constFind(r_.notes[k].no);
        // A number listed twice in the run would still be found here with the waiting mark it had
        // when it was read. The check on invoicedHere_ makes its second appearance look like a
        // missing note, so it is skipped and not invoiced twice.
        return it == ahead_.constEnd() || invoicedHere_.contains(r_.notes[k].no) ? none : it.value();
    }

    // Still waiting: in the waiting state of the run, or reserved by this
    // workstation.
    bool stillWaiting(const std::optional<data::DocumentHeader>& note) const {
        if (!note) return false;
        const QString& state = note->mark;
        if (data::isStateLetter(state, waitingState(r_.sister))) return true;
        // A run without a station name matches no reservation, even where the note's own
        // reservedBy is empty too.
        return data::isStateLetter(state, DocumentState::Reserved) && note->reservedBy == r_.station && !r_.station.isEmpty();
    }

    // Takes the invoice number inside the transaction.
    std::optional<QString> takeNumber() {
        // The highest number is read while the transaction is open, so the header that uses up the
        // new number goes in under the same lock. An empty series gives null, and numbering then
        // starts at 1.
        const QVariant v = s_->scalar(QStringLiteral("select max(fac_no) from main.strfacent") + seriesWhere(series_));
        return nextInSeries(series_, v.isNull() ? QString() : v.toString());
    }

    void writeHeader(const data::DocumentHeader& note, HeaderKind kind, Invoice& inv, const QString& rglt) {
        const bool gv = docs().beverage, vk = docs().multiDepot;
        // An unknown payment code gives no term, and the due date is then the invoice date itself.
        const QString due = dueDate(r_.invoiceDate, findTerm(*s_, rglt, QStringLiteral("zendaro")));
        const bool sister = kind == HeaderKind::Sister, one = kind == HeaderKind::OneNote;
        const QString empty = QStringLiteral("");
        InvoiceHeaderRow h;
        h->number = inv.number;
        // A one-note invoice with the beverage setting keeps the note's own notes text, and the
        // note's number goes to deliveryNoteNumber. In the other cases the number of the first
        // note takes the notes field.
        h->notes = one && gv ? note.notes : note.number;
        h.with({"fac_bl"});
        if (one && gv) {
            h->deliveryNoteNumber = note.number;
            h.with({"fac_qtl"});
        }
        // A sister invoice is made out to kSisterFirm, with the note's address1 as its name and
        // none of the note's other address, delivery or billing fields. The customer behind the
        // note is named on the dealer line instead.
        h->customer = sister ? kSisterFirm : note.customer;
        h->contact = sister ? empty : note.contact;
        h->name = sister ? note.address1 : note.name;
        h->address1 = sister ? empty : note.address1;
        h->address2 = sister ? empty : note.address2;
        h->address3 = sister ? empty : note.address3;
        h->postcode = sister ? empty : note.postcode;
        h->town = sister ? empty : note.town;
        h->delivery1 = sister ? empty : note.delivery1;
        h->delivery2 = sister ? empty : note.delivery2;
        h->delivery3 = sister ? empty : note.delivery3;
        h->delivery4 = sister ? empty : note.delivery4;
        static const QStringList kPartyColumns{"fac_cde", "fac_int", "fac_nom", "fac_ad1", "fac_ad2", "fac_ad3",
            "fac_cp", "fac_vil", "fac_liv1", "fac_liv2", "fac_liv3", "fac_liv4"};
        h.with(kPartyColumns);
        if (sister || docs().deliveryReference) {
            h->noteReference = note.noteReference;
            h.with({"fac_blint"});
        }
        h->representative = note.representative;
        // Of several notes none can lend the header its reference; each note's supplier and order
        // date go on its own text line through referenceText.
        h->supplier = one ? note.supplier : QStringLiteral(" ");
        // An invoice of several notes has no order date.
        h->orderDate = one ? note.orderDate : QDate();
        h->date = data::dateFromText(r_.invoiceDate);
        h->dueDate = data::dateFromText(due);
        h->billing1 = sister ? empty : note.billing1;
        h->billing2 = sister ? empty : note.billing2;
        h->billing3 = sister ? empty : note.billing3;
        h->billingPostcode = sister ? empty : note.billingPostcode;
        h->billingTown = sister ? empty : note.billingTown;
        h->currency = note.currency;
        h->rate = note.rate;
        h->nic = note.nic;
        h->payment = rglt;
        h->earlyPayment = note.earlyPayment;
        // These amounts belong to a single note. Their columns are in kTermsColumns for all kinds,
        // so other invoices are written with the record's initial values, and finishInvoice then
        // fills in the carriage sums of a grouped one.
        if (one) {
            h->discount = note.discount;
            h->surcharge = note.surcharge;
            h->deposit = note.deposit;
            h->carriage = note.carriage;
            h->exemptCarriage = note.exemptCarriage;
        }
        h->carriagePaid = one ? note.carriagePaid : QStringLiteral("0");
        // The new invoice starts with the same waiting letter its notes had: open, or open for the
        // sister firm.
        h->mark = waitingMark(sister);
        h->vatExemption = note.vatExemption;
        static const QStringList kTermsColumns{"fac_rep", "fac_frn", "fac_cdat", "fac_datc", "fac_fdat", "fac_datf",
            "fac_edat", "fac_ad1c", "fac_ad2c", "fac_ad3c", "fac_cpc", "fac_vilc", "fac_sai", "fac_eur", "fac_nic",
            "fac_rglt", "fac_esc", "fac_rem", "fac_maj", "fac_acpt", "fac_port", "fac_exo", "fac_fco", "fac_cpt",
            "fac_dop"};
        h.with(kTermsColumns);
        if (vk) {
            h->depot = note.depot;
            h.with({"fac_dep"});
        }
        if (gv && one) {
            h->excise = note.excise;
            h->depositsCharged = note.depositsCharged;
            h->depositsReturned = note.depositsReturned;
            h->surchargeVat = note.surchargeVat;
            static const QStringList kBeverageColumns{"fac_acc", "fac_consig", "fac_decons", "fac_tvmaj"};
            h.with(kBeverageColumns);
        }
        data::writeDocumentHeader(*s_, h.r, QStringLiteral("main"), h.columns, data::RowWrite::Add);
        InvoiceLineRow zero;
        zero->number = inv.number;
        zero->line = QStringLiteral("000");
        addLine(zero);
        // The two differ on a sister invoice: noteCustomer keeps the note's customer while
        // customer is kSisterFirm.
        inv.noteCustomer = note.customer;
        inv.customer = sister ? kSisterFirm : note.customer;
        inv.rglt = rglt;
        inv.due = due;
    }

    // A text line of the invoice ("TX"), its amounts at 0.
    InvoiceLineRow textLine(const Invoice& inv, int lg, const QString& customer, const QString& bl) const {
        InvoiceLineRow l;
        l->number = inv.number;
        l->line = data::line3(lg);
        l->article = QStringLiteral("TX");
        l->colour = QStringLiteral("000");
        l->price = vb::Money();
        l->vatCode = QStringLiteral("0");
        l->customer = customer;
        l->account = QStringLiteral("000000000");
        l->representative = QStringLiteral("00");
        l->unitCode = QStringLiteral("X");
        l->note = bl;
        l->date = lineDate_;
        // Columns listed here with no assignment above, such as fac_qtel and fac_pa, are written
        // with the record's initial value. Callers add the columns of what they set themselves.
        static const QStringList kTextLineColumns{"fac_art", "fac_cok", "fac_qtel", "fac_pa", "fac_px", "fac_remx",
            "fac_remf", "fac_tar", "fac_tva", "fac_cde", "fac_cpta", "fac_rep", "fac_ori", "fac_bl", "fac_dat"};
        l.with(kTextLineColumns);
        return l;
    }

    // The first setting that applies chooses the label: number and date, then the depot's note
    // reference, then the shipping one.
    void writeHeading(const data::DocumentHeader& note, const Invoice& inv, int lg) {
        InvoiceLineRow l = textLine(inv, lg, note.customer, note.number);
        const QString blv = QStringLiteral("BON LIVRAISON N° ");
        if (docs().noteNumberAndDateLine)
            l->label = blv + note.number + QStringLiteral(" du ") + note.dateText();
        else if (docs().multiDepot && !note.noteReference.isNull())
            l->label = (blv + note.noteReference).left(62);
        else if (docs().shippingNotes && !note.noteReference.isNull())
            l->label = (QStringLiteral("COLISSAGE/EXPEDITION N° ") + note.noteReference).left(62);
        // Without a label the column is not marked, so fac_lib stays empty on the row.
        if (!l->label.isNull()) l.with({"fac_lib"});
        l->label2 = referenceText(note);
        if (docs().multiDepot) {
            l->catalogue = vb::Money();
            l.with({"fac_cat"});
        }
        // The note's carriage travels in the amount columns of its heading. It therefore counts in
        // the sum of fac_ht that finishInvoice takes over the invoice's lines.
        l->ht = note.carriage;
        l->netPrice = note.exemptCarriage;
        static const QStringList kHeadingColumns{"fac_libs", "fac_ht", "fac_pv"};
        l.with(kHeadingColumns);
        addLine(l);
    }

    // The fields every copied line takes from its note line.
    InvoiceLineRow copyCommon(const data::DocumentLine& line, const Invoice& inv, int lg) const {
        // The column list and the assignments below must stay in step: a field copied without its
        // column is lost, and a column without its assignment stores the initial value.
        InvoiceLineRow l;
        static const QStringList kCopiedColumns{"fac_art", "fac_cok", "fac_fam", "fac_sfam", "fac_lib", "fac_libs",
            "fac_qtel", "fac_pa", "fac_px", "fac_remx", "fac_pv", "fac_ht", "fac_tar", "fac_tva", "fac_cde", "fac_cpta",
            "fac_rep", "fac_ori", "fac_uni", "fac_cfm", "fac_csf", "fac_remf", "fac_nbre", "fac_refstk", "fac_colstk"};
        l.with(kCopiedColumns);
        // The fields of those columns, copied as they are (the writer stores
        // them as a copy through the columns would).
        l->article = line.article;
        l->colour = line.colour;
        l->family = line.family;
        l->subFamily = line.subFamily;
        l->label = line.label;
        l->label2 = line.label2;
        l->quantity = line.quantity;
        l->purchasePrice = line.purchasePrice;
        l->price = line.price;
        l->discount = line.discount;
        l->netPrice = line.netPrice;
        l->ht = line.ht;
        l->tariff = line.tariff;
        l->vatCode = line.vatCode;
        l->customer = line.customer;
        l->account = line.account;
        l->representative = line.representative;
        l->unitCode = line.unitCode;
        l->unit = line.unit;
        l->customerFamily = line.customerFamily;
        l->customerSubFamily = line.customerSubFamily;
        l->lineDiscount = line.lineDiscount;
        l->count = line.count;
        l->stockRef = line.stockRef;
        l->stockColour = line.stockColour;
        l->number = inv.number;
        l->line = data::line3(lg);
        // Links the invoice line back to the note it came from; number and line are the invoice's
        // own.
        l->note = line.number;
        l->date = lineDate_;
        l.with({"fac_bl", "fac_dat"});
        return l;
    }
    // VK: postcode and catalogue price (the price when it has none), depot
    // and print reference.
    void copyMultiDepot(InvoiceLineRow& l, const data::DocumentLine& line) const {
        l->postcode = line.postcode.isNull() ? QStringLiteral("00000") : line.postcode;
        l->catalogue = line.catalogue ? line.catalogue : line.price;
        l.with({"fac_cp", "fac_cat"});
        // Tested again here because copySisterLine calls this method under any edition, while
        // copyLine calls it for multiDepot alone.
        if (docs().multiDepot) {
            l->depot = line.depot;
            l->printRef = line.printRef;
            l.with({"fac_dep", "ref_edt"});
        }
    }

    void copyLine(const data::DocumentLine& line, const Invoice& inv, int lg) {
        InvoiceLineRow l = copyCommon(line, inv, lg);
        if (!docs().shippingNotes) {
            // A missing or blank memo is stored as the word VIDE. With shippingNotes the column is
            // not written at all.
            l->memo = filled(line.memo) ? line.memo : QStringLiteral("VIDE");
            l.with({"fac_memo"});
        }
        if (docs().multiDepot) copyMultiDepot(l, line);
        if (docs().beverage) {
            // Copied by column name, then appended to the columns so that addLine stores them.
            const QStringList beverage{"fac_nc",   "fac_cu",  "fac_qc",   "fac_vo",  "fac_va", "fac_ap", "fac_emb",
                                       "fac_pemb", "fac_gra", "fac_cnam", "fac_drt", "fac_dl", "fac_cl"};
            data::copyLineFields(l.r, line, beverage);
            l.columns << beverage;
        }
        addLine(l);
    }

    // Clears the reservation together with the state, so an invoiced note keeps neither its
    // station nor the state it would have gone back to.
    void markNote(const QString& no, const QString& state) {
        s_->execute(QStringLiteral("update bonliv.strfacent set fac_cpt = ?, fac_resp = null, fac_rese = null where fac_no = ?"),
                    {state, no});
    }
    void markLines(const QString& no, bool withLine000) {
        s_->execute(QStringLiteral("update bonliv.strfaclig set fac_uni = 'T' where fac_no = ?") +
                        (withLine000 ? QString() : QStringLiteral(" and fac_lg <> '000'")),
                    {no});
    }

    // The payment code of the invoice: the customer's, else the note's.
    static QString paymentCode(const Customer& c, const data::DocumentHeader& note) {
        if (c.found && filled(c.rglt)) return c.rglt.toString();
        return note.payment;
    }

    // GV surcharge of a customer's invoice.
    double surchargeOf(const QString& code) {
        const Customer c = customer(code);
        // Anything but "N", a null included, gets the run's surcharge; a code with no customer row
        // gets 0.
        return c.found && c.ffac.toString() != QLatin1String("N") ? r_.surcharge : 0.0;
    }

    // What the header gets once its notes are written.
    void finishInvoice(Invoice& inv) {
        // Runs after the last note and before the commit, because the carriage sums and the total
        // before tax are known only then.
        if (inv.grouped)
            s_->execute(QStringLiteral("update main.strfacent set fac_port = ?, fac_exo = ? where fac_no = ?"),
                        {inv.port.toVariant(), inv.exo.toVariant(), inv.number});
        // Replaces the surcharge that writeHeader may have copied from a single note.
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
            // A total of exactly 127 still gives "03"; 127.01 gives "15". The due date depends on
            // the code, so both are worked out again and stored together, and inv is updated for
            // the run's result.
            inv.rglt = total > 127 ? QStringLiteral("15") : QStringLiteral("03");
            inv.due = dueDate(r_.invoiceDate, findTerm(*s_, inv.rglt, QStringLiteral("zendaro")));
            s_->execute(QStringLiteral("update main.strfacent set fac_rglt = ?, fac_edat = ? where fac_no = ?"),
                        {inv.rglt, inv.due, inv.number});
        }
    }

    // ---------------------------------------------------------------- own customers

    void runCustomers() {
        // Relies on the list being sorted by customer. Notes of A, A, B, A make three ranges, the
        // last A apart from the first two, so an unsorted list gives more invoices, not wrong
        // ones.
        const auto& notes = r_.notes;
        size_t i = 0;
        while (i < notes.size()) {
            // One invoice per note needs the customer for its payment code
            // alone: read inside the invoice's transaction, with its notes.
            std::optional<Customer> c;
            if (!r_.oneNoteMode) c = customer(notes[i].cde);
            // Grouping is the default: a missing customer, a null or an empty clt_bl all end as
            // "O", and just "N" asks for an invoice per note. oneNoteMode comes last and overrides
            // the customer's choice.
            QString sw = QStringLiteral("O");
            if (c && c->found && !c->bl.isNull()) sw = c->bl.toString();
            if (sw.isEmpty()) sw = QStringLiteral("O");
            if (r_.oneNoteMode) sw = QStringLiteral("N");
            size_t end = i + 1;
            const bool grouped = sw != QLatin1String("N");
            if (grouped)
                while (end < notes.size() && notes[end].cde == notes[i].cde) ++end;
            // One range may need several invoices when its lines do not fit on one. invoiceOf
            // moves i itself, and each call that returns true has moved it by at least one note,
            // so the loop ends.
            while (i < end)
                if (!invoiceOf(grouped ? HeaderKind::Grouped : HeaderKind::OneNote, c, i, end)) return;
        }
    }

    // Line numbers a note with n lines to copy takes on an invoice.
    int numbersFor(HeaderKind kind, int n) const {
        // Must agree with the steps in writeOwnNote and writeSisterNote, or the check against
        // kLastInvoiceLine goes wrong. With 4 lines to copy a sister note takes 4 + 4 = 8 numbers,
        // a grouped one 3 + 12 = 15, and a single one 12, or 17 with the trade heading.
        switch (kind) {
        case HeaderKind::Sister: return 4 + n;
        case HeaderKind::Grouped: return 3 + 3 * n;
        case HeaderKind::OneNote: break;
        }
        return (docs().trade ? 5 : 0) + 3 * n;
    }

    // One invoice from the notes [k, end) that are still waiting, as many as
    // its line numbers hold (one alone for a one-note invoice), in one
    // transaction; k is moved past them. `known`: the customer read for the
    // grouping, else read here. False when the run must stop (the series is
    // full).
    bool invoiceOf(HeaderKind kind, const std::optional<Customer>& known, size_t& k, size_t end) {
        // Opened before any read, so the notes' states, the highest number and the writes belong
        // together. Leaving without the commit below keeps nothing of this invoice.
        db::Transaction tx(*s_);
        Invoice inv;
        inv.grouped = kind == HeaderKind::Grouped;
        aheadFrom_ = aheadEnd_ = 0;   // read afresh inside this transaction
        // A one-note invoice uses one note per transaction, so reading further ahead would be
        // thrown away by the next one.
        const size_t readEnd = kind == HeaderKind::OneNote ? k + 1 : end;
        while (k < end) {
            const QString no = r_.notes[k].no;
            const NoteRead& read = noteAt(k, readEnd);
            const std::optional<data::DocumentHeader>& note = read.header;
            // The list was made before this transaction, so a note may have been invoiced or
            // reserved elsewhere since. It is reported and passed over, and the invoice goes on
            // with the next.
            if (!stillWaiting(note)) {
                out_.skipped << no;
                ++k;
                continue;
            }
            const std::vector<data::DocumentLine>& lines = read.lines;
            // Checked before anything of the note is written, so a note goes on an invoice whole
            // or not at all. On an empty invoice inv.lg is 0: a note that fails even then can fit
            // nowhere and is reported as too long.
            if (inv.lg + numbersFor(kind, int(lines.size())) > kLastInvoiceLine) {
                if (inv.notes > 0) break;   // the next invoice takes it
                out_.tooLong << no;
                ++k;
                continue;
            }
            // The number is taken at the first note that fits, so a range with nothing left to
            // invoice uses none.
            if (inv.number.isEmpty()) {
                const std::optional<QString> number = takeNumber();
                if (!number) {
                    // Nothing has been written for this invoice yet. Returning false ends the
                    // outer loop as well, and the remaining notes keep their state.
                    out_.seriesFull = true;
                    return false;
                }
                inv.number = *number;
                openLines(inv.number);
                // A sister invoice keeps the note's payment code without looking at the customer.
                // In oneNoteMode known is empty and the customer is read here.
                const QString rglt = kind == HeaderKind::Sister
                                         ? note->payment
                                         : paymentCode(known ? *known : customer(r_.notes[k].cde), *note);
                writeHeader(*note, kind, inv, rglt);
            }
            if (kind == HeaderKind::Sister) writeSisterNote(*note, lines, inv);
            else writeOwnNote(*note, lines, inv, kind);
            ++inv.notes;
            invoicedHere_.insert(no);
            ++k;
            // Called with the transaction still open: the note is written but not committed. An
            // exception thrown by the hook ends the run without this invoice.
            if (afterNoteHook()) afterNoteHook()(no);
            if (kind == HeaderKind::OneNote) break;
        }
        if (inv.number.isEmpty()) return true;   // nothing left to invoice: nothing written
        finishInvoice(inv);
        tx.commit();
        lines_.reset();
        // Filled in after the commit, so a number in the result stands for an invoice that is in
        // the file. The last... fields describe the latest one committed.
        out_.invoices << inv.number;
        out_.notesInvoiced += inv.notes;
        out_.lastCustomer = inv.customer;
        out_.lastPaymentCode = inv.rglt;
        out_.lastDueDate = inv.due;
        out_.lastLine = inv.lg;
        return true;
    }

    // Marks the note, writes its heading if there is one, copies its lines and adds its carriage
    // to the sums.
    void writeOwnNote(const data::DocumentHeader& note, const std::vector<data::DocumentLine>& lines, Invoice& inv,
                      HeaderKind kind) {
        const QString& no = note.number;
        markNote(no, data::stateLetter(data::afterTransfer(DocumentState::Open)));
        // The heading's step, then 3 for each line. On a grouped invoice a first note with two
        // lines takes 3 for the heading, 6 and 9 for the lines, and the next heading gets 12.
        const int heading = kind == HeaderKind::Grouped ? 3 : (docs().trade ? 5 : 0);
        if (heading) {
            inv.lg += heading;
            writeHeading(note, inv, inv.lg);
        }
        for (const data::DocumentLine& line : lines) {
            inv.lg += 3;
            copyLine(line, inv, inv.lg);
        }
        markLines(no, kind == HeaderKind::Grouped);
        inv.port += note.carriage;
        inv.exo += note.exemptCarriage;
    }

    // ---------------------------------------------------------------- sister firm

    void writeSisterNote(const data::DocumentHeader& note, const std::vector<data::DocumentLine>& lines, Invoice& inv) {
        const QString& no = note.number;
        markNote(no, data::stateLetter(data::afterTransfer(DocumentState::SisterOpen)));
        // The dealer lines take lg + 3 and lg + 4, hence the step of 4 after them. A first note
        // with two lines uses 3 and 4, then 5 and 6; the next note's dealer lines are 9 and 10.
        writeDealerLines(note, inv, inv.lg + 3);
        inv.lg += 4;
        for (const data::DocumentLine& line : lines) {
            ++inv.lg;
            copySisterLine(line, note, inv, inv.lg);
        }
        markLines(no, true);
    }


    void writeDealerLines(const data::DocumentHeader& note, const Invoice& inv, int dealerLg) {
        // The key holds the dealer's type in its first character and the dealer in the next eight:
        // "B12345678" gives "B" and "12345678". rewriteDealerKeys builds keys in this form.
        const QString& nic = note.nic;
        const QString type = nic.left(1), dealer = nic.mid(1, 8);
        QString label;
        // Without a note reference the label starts at " : ". With one, "AGENT" and the type's
        // text come first, joined with no blank between them.
        if (filled(note.noteReference)) {
            label = QStringLiteral("AGENT");
            const QVariant lib =
                s_->scalar(QStringLiteral("select typ_lib from zendaro.strtypconc where typ_type = ?"), {type});
            if (!lib.isNull()) label += lib.toString();
        }
        label += QStringLiteral(" : ") + dealer + QStringLiteral(" -- ") + note.billing1;
        // Both dealer lines go through here, so they carry the same columns, the same dealer and
        // type, and the same cuts at 62 and 40 characters.
        auto write = [&](int lg, const QString& lib, const QString& libs) {
            InvoiceLineRow l = textLine(inv, lg, kSisterFirm, note.number);
            l->label = lib.left(62);
            l->label2 = libs.left(40);
            l->catalogue = vb::Money();
            l->dealer = dealer;
            l->type = type;
            static const QStringList kDealerColumns{"fac_lib", "fac_libs", "fac_cat", "fac_pv", "fac_ht", "fac_con",
                "fac_typ"};
            l.with(kDealerColumns);
            addLine(l);
        };
        // Cutting the name at 23 leaves room for the customer in the 40 characters of label2: 8
        // for " pour : ", 23, 2 for the bracket, a code of 6 and the closing bracket make 40.
        write(dealerLg, label,
              QStringLiteral(" pour : ") + note.name.left(23) + QStringLiteral(" (") + note.customer + QLatin1Char(')'));
        write(dealerLg + 1, filled(note.noteReference) ? QStringLiteral("BON LIVRAISON N° ") + note.noteReference : QString(),
              referenceText(note));
    }

    void copySisterLine(const data::DocumentLine& line, const data::DocumentHeader& note, const Invoice& inv, int lg) {
        InvoiceLineRow l = copyCommon(line, inv, lg);
        const QString& nic = note.nic;
        // Replaces the customer that copyCommon took from the note line, so it has to come after
        // that call.
        l->customer = kSisterFirm;
        copyMultiDepot(l, line);
        l->dealer = nic.mid(1, 8);
        l->type = nic.left(1);
        l.with({"fac_con", "fac_typ"});
        addLine(l);
    }

    void runSister() {
        // The whole list is one range, whoever the customers are: a new invoice begins when the
        // next note no longer fits. The empty Customer passed below is not used for this kind.
        size_t k = 0;
        while (k < r_.notes.size())
            if (!invoiceOf(HeaderKind::Sister, Customer{}, k, r_.notes.size())) return;
    }


    const RunRequest& r_;
    data::WriteSession s_;
    QString ed_;
    QDate lineDate_;   // the date of every line written, the invoice's date read back from its sortable form
    Series series_ = Series::Whole;
    RunResult out_;
    // Declared after s_, so it is destroyed before the session it reads and writes through.
    db::RecordsetPtr lines_;   // the lines of the invoice being written
    QHash<QString, NoteRead> ahead_;
    // Places in the run's list, from the first up to but not including the second. Equal bounds
    // mean that nothing is read ahead, which is how invoiceOf discards the window.
    size_t aheadFrom_ = 0, aheadEnd_ = 0;
    QSet<QString> invoicedHere_;   // notes written by this run
};

} // namespace

// ---------------------------------------------------------------- due date

std::optional<Term> findTerm(db::Database& zendaro, const QString& code, const QString& schema) {
    // The schema is joined into the text because a table name cannot be a bound value. It is given
    // when the table sits in an attached database and left empty when the database itself holds
    // it.
    const QString table = schema.isEmpty() ? QStringLiteral("strparrgt") : schema + QStringLiteral(".strparrgt");
    // shared_from_this needs a database already owned by a shared pointer; one made on the stack
    // will not do.
    auto rs = db::Recordset::open(
        zendaro.shared_from_this(),
        QStringLiteral("select a, b, c from ") + table + QStringLiteral(" where cde_rglt = ?"), {code});
    if (rs->eof()) return std::nullopt;
    return Term{rs->numberAt(0), rs->numberAt(1), rs->numberAt(2)};
}

// Adds the term's months, then moves to the month's end if asked, then to a fixed day. From
// 31/01/2023 with b = 1 the day is cut to 28/02/2023; c = 10 then gives 10/03/2023, because the
// 10th of February has passed. Without a term, or with a date that cannot be read, the text comes
// back unchanged.
QString dueDate(const QString& invoiceDate, const std::optional<Term>& term) {
    if (!term) return invoiceDate;
    const QDate d = data::dateFromText(invoiceDate);
    if (!d.isValid()) return invoiceDate;
    int day = d.day(), month = d.month(), year = d.year();
    const double b = term->b;
    // Any fraction counts as 15 days, whatever its size.
    const bool fraction = b != std::floor(b);
    // floor, not a plain cast, so that months going below zero round the right way: from
    // 10/01/2023 with b = -1.5, floor(-0.5) is -1, which rolls to November 2022, and 15 more days
    // give 25/11/2022.
    month = int(std::floor(month + b));
    rollMonth(month, year);
    if (fraction) {
        day += 15;
        const int len = lengthOf(month, year);
        // One step is enough: the day is at most 31 + 15 = 46, and 46 - 28 = 18 lies inside any
        // month. From 20/01/2023 with b = 1.5 the day is 35 in February, which becomes 07/03/2023.
        if (day > len) {
            ++month;
            day -= len;
        }
        rollMonth(month, year);
    } else if (day > lengthOf(month, year)) {
        day = lengthOf(month, year);
    }
    // Uses the month as it stands after the additions, so the last day is that of the month
    // reached, not of the invoice's.
    if (term->a == 1) day = lengthOf(month, year);
    const int c = int(term->c);
    if (c > 0) {
        // A day equal to c stays in its month; just a later one moves on to the next.
        if (day > c) {
            ++month;
            rollMonth(month, year);
        }
        // A c of 31 gives 30 in April and the last day of February.
        day = std::min(c, lengthOf(month, year));
    }
    // The zero padding keeps the fixed positions that sortableOf cuts at.
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------- boxes

QString numberBox(const QString& text) {
    // "42" becomes "000042". Empty or non-numeric text is handed back as typed, blanks included.
    const QString t = text.trimmed();
    if (t.isEmpty() || !vb::IsNumeric(t)) return text;
    return vb::Format(vb::Val(t), QStringLiteral("000000"));
}

// "02" becomes "2", the form that reservePeriod compares with.
QString periodBox(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || !vb::IsNumeric(t)) return text;
    return vb::Format(vb::Val(t), QStringLiteral("0"));
}

// Expects text that has been through numberBox: a bare "0" would count as a code.
bool holdsCode(const QString& box) { return !box.isEmpty() && box != QLatin1String("000000"); }
bool holdsPeriod(const QString& box) { return !box.isEmpty() && box != QLatin1String("0"); }

// "05/03/2024" becomes "20240305". It cuts at fixed positions, so day and month must have two
// digits.
QString sortableOf(const QString& d) { return d.mid(6, 4) + d.mid(3, 2) + d.left(2); }

// ---------------------------------------------------------------- workstation

QString workstation() {
    // The machine's name is looked up once and kept. It is stored as the owner of reservations and
    // compared with them later, so it must stay the same between reserving, invoicing and
    // releasing.
    if (stationName().isEmpty()) {
        QString host = QSysInfo::machineHostName();
        stationName() = host.isEmpty() ? QStringLiteral("POSTE") : host.left(40);
    }
    return stationName();
}
// Setting an empty name makes the next call of workstation() take the machine's name again.
void setWorkstation(const QString& name) { stationName() = name; }

// ---------------------------------------------------------------- selections

Selection waitingNotes(const Criteria& c) {
    Selection s;
    // The waiting notes are few beside those already invoiced: the index of
    // the marks finds them, except for one note asked by its number, which
    // its key finds ("+" keeps the marks' index from being chosen instead).
    const bool oneNote = holdsCode(c.nbl);
    s.sql = oneNote ? QStringLiteral("Select * from strfacent WHERE +fac_cpt = ? and fac_datf <= ?")
                    : QStringLiteral("Select * from strfacent WHERE fac_cpt = ? and fac_datf <= ?");
    // The values are bound by position, so each condition added below appends its "?" and its
    // value together.
    s.params << waitingMark(c.sister) << c.limit;
    if (oneNote) {
        s.sql += QStringLiteral(" and fac_no = ?");
        s.params << c.nbl;
    }
    if (holdsCode(c.clt)) {
        s.sql += QStringLiteral(" and fac_cde = ?");
        s.params << c.clt;
    }
    if (c.sister) {
        // Compares the first character of the key, the one writeDealerLines takes as the dealer's
        // type.
        s.sql += QStringLiteral(" and substr(fac_nic, 1, 1) = ?");
        s.params << c.dealerType;
        s.sql += QStringLiteral(" order by fac_ad1c, fac_cde, fac_no");
    } else {
        // Puts a customer's notes side by side, which runCustomers needs to group them.
        s.sql += QStringLiteral(" order by fac_cde, fac_no");
    }
    return s;
}

// Finds notes by state, date limit and station. The other criteria play no part, except that
// sister chooses the order.
Selection reservedNotes(const Criteria& c, const QString& station) {
    Selection s;
    s.sql = QStringLiteral("Select * from strfacent WHERE fac_cpt = ? and fac_datf <= ? and fac_resp = ?");
    s.params << data::stateLetter(DocumentState::Reserved) << c.limit << station;
    s.sql += c.sister ? QStringLiteral(" order by fac_nic, fac_nom, fac_no") : QStringLiteral(" order by fac_cde, fac_no");
    return s;
}

// The macros are string literals joined into the text at compile time. Reserved notes are
// included; a note whose fac_cpt is null is not, since a comparison with null is never true in
// SQL.
Selection unbilledNotes() {
    return {QStringLiteral("Select * from strfacent WHERE fac_cpt <> " DOC_TRANSFERRED_SQL " and fac_cpt <> " DOC_SISTER_TRANSFERRED_SQL " order by fac_cde,fac_no"), {}};
}

std::vector<NoteRef> notesOf(db::DatabasePtr bonliv, const Selection& s) {
    std::vector<NoteRef> out;
    QString sql = s.sql;
    // Swaps the first eight characters for the two columns needed, so a selection's text has to
    // begin with exactly "Select *".
    sql.replace(0, QStringLiteral("Select *").size(), QStringLiteral("select fac_no, fac_cde"));
    auto rs = db::Recordset::open(bonliv, sql, s.params);
    for (; !rs->eof(); rs->moveNext()) out.push_back({rs->textAt(0), rs->textAt(1)});
    return out;
}

// Rebuilds fac_nic of the notes open for the sister firm from their customer's dealer and that
// dealer's type. The count returned is of notes gone through, whether or not the key changed.
int rewriteDealerKeys(const QString& dataFolder) {
    data::WriteSession s(dataFolder, QStringLiteral("bonliv.mdb"));
    s.attach(QStringLiteral("zendaro.mdb"));
    db::Transaction tx(*s);
    auto notes = db::Recordset::open(s.database(), QStringLiteral("select fac_no, fac_cde from strfacent where fac_cpt = ?"),
                                     {waitingMark(true)});
    int n = 0;
    // The update below touches fac_nic alone, which is not part of this query's condition, so the
    // set being walked does not shift under it.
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
            // A dealer without a type gets "A". A type of "B" with dealer "12345678" gives
            // "B12345678".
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
    const QString waiting = waitingMark(sister);
    // The column name comes from this fixed list, never from the caller's text. An unknown period
    // leaves it empty and reserves nothing, while "9" takes the listed notes without reading their
    // customers.
    const QString field = period == QLatin1String("1")   ? QStringLiteral("clt_pf1")
                          : period == QLatin1String("2") ? QStringLiteral("clt_pf2")
                          : period == QLatin1String("3") ? QStringLiteral("clt_pf3")
                                                         : QString();
    int n = 0;
    // The update stores the old state in fac_rese for releaseReservations to put back; SQL reads
    // the right-hand sides from the row as it was, so the order of assignments does not matter. It
    // applies to notes still waiting, so one reserved meanwhile changes no row and is not counted.
    for (const NoteRef& note : notes) {
        bool belongs = period == QLatin1String("9");
        if (!belongs && !field.isEmpty()) {
            const QVariant v = s->scalar(QStringLiteral("select ") + field +
                                             QStringLiteral(" from zendaro.strclient where clt_cod = ?"),
                                         {note.cde});
            // A customer without a row, or with a null flag, gives empty text and does not belong.
            belongs = v.toString() == QLatin1String("O");
        }
        if (!belongs) continue;
        // Found by its number: "+" keeps the engine from reading every
        // waiting note through the index of the marks for each note.
        n += s->execute(QStringLiteral("update strfacent set fac_cpt = ?, fac_rese = fac_cpt, fac_resp = ? "
                                       "where fac_no = ? and +fac_cpt = ?"),
                        {data::stateLetter(DocumentState::Reserved), station, note.no, waiting});
    }
    tx.commit();
    return n;
}

int releaseReservations(const QString& dataFolder, const QString& station, const QString& limit, bool sister) {
    auto bonliv = db::Database::open(data::WriteSession::pathOf(dataFolder, QStringLiteral("bonliv.mdb")));
    db::Transaction tx(*bonliv);
    // Gives this station's notes the state they had before the reservation, or the waiting state
    // of the kind asked for when none was kept.
    int n = bonliv->execute(
        QStringLiteral("update strfacent set fac_cpt = coalesce(fac_rese, ?), fac_rese = null, fac_resp = null "
                       "where fac_cpt = ? and fac_resp = ?"),
        {waitingMark(sister), data::stateLetter(DocumentState::Reserved), station});
    // With a limit, reserved notes that name no station are freed as well, up to that date.
    // Reservations of other stations are left alone.
    if (!limit.isEmpty())
        n += bonliv->execute(QStringLiteral("update strfacent set fac_cpt = ?, fac_rese = null "
                                            "where fac_cpt = ? and (fac_resp is null or fac_resp = '') and fac_datf <= ?"),
                             {waitingMark(sister), data::stateLetter(DocumentState::Reserved), limit});
    tx.commit();
    return n;
}

// ---------------------------------------------------------------- the run

void setAfterNoteHook(std::function<void(const QString& note)> hook) { afterNoteHook() = std::move(hook); }

// The Invoicer opens its files in its constructor, outside the try of run(): an exception there
// reaches the caller, while one during the run comes back in the result.
RunResult invoiceNotes(const RunRequest& r) {
    Invoicer inv(r);
    return inv.run();
}

Series seriesOf(const QString& edition, const QString& uti, bool sister) {
    const shell::DocumentEdition& d = shell::editionOf(edition).documents;
    // Tested first, so a sister run takes this series whatever the edition's other settings.
    if (sister || (d.multiDepot && uti == shell::depots().ostrane.user)) return Series::Depot49;
    // Invoices made in the local folder lie above the data folder's.
    if (d.beverage || d.localInvoiceBlocks) return Series::BelowGV;
    return Series::Whole;
}

// Limits the search for the highest number to the series' own ranges and must match the jumps and
// ends in nextInSeries. The bounds are compared as text, which follows the numeric order as long
// as the numbers are six digits with leading zeros.
QString seriesWhere(Series s) {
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
    // Empty text counts as 0, so an empty series starts at 1.
    qint64 next = qint64(vb::Val(highest)) + 1;
    if (next < 1) next = 1;
    switch (s) {
    case Series::Depot49:
        // The depot's numbers below 450000 go on above 490000.
        if (next >= 450000 && next <= 490000) next = 490001;
        // After 449999 comes 490001, and after 719999 the series is full. An empty result makes
        // invoiceOf stop the run.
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
