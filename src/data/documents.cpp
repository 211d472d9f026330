/*
 * Moves document headers and lines between the tables strfacent and strfaclig and their record
 * structs. Two templates list the fields with their columns, and a visitor passed to them decides
 * what happens: one reads a row into a record, one turns a record into bound values, one collects
 * the column names. Values and names are matched by position, so they rely on both visitors
 * walking the same list. Writing looks a row up by its number and line, then adds or edits it;
 * copying between records writes one to values and reads chosen columns back into the other.
 */
#include "data/documents.h"

#include "data/textforms.h"
#include "platform/db/cursor.h"

#include <QHash>


namespace data {

using vb::Money;

// The namespace is spelled out because, inside the class, the plain name would find this member
// and not the free function that takes a date.
QString DocumentHeader::dateText() const { return data::dateText(date); }
QString DocumentHeader::sortDate() const { return sortableDate(date); }
QString DocumentHeader::dueDateText() const { return data::dateText(dueDate); }
QString DocumentHeader::orderDateText() const { return data::dateText(orderDate); }
QString DocumentLine::sortDate() const { return sortableDate(date); }
// Either marker is enough, and both comparisons are exact, case included.
bool DocumentLine::isTextLine() const {
    return article == QLatin1String("TX") || colour == QLatin1String("TXT");
}

namespace {

// Every field of a header with its column; the reader and the writer walk
// this one list.
template <class H, class V> void headerFields(H& h, V& v) {
    // The order of these calls fixes each field's position for names, values and column plans
    // alike. A date takes two places: the 27 texts before the order date fill 0 to 26, so fac_cdat
    // is 27, fac_datc 28 and fac_fdat 29.
    v.text("fac_no", h.number);
    v.text("fac_lg", h.line);
    v.text("fac_cde", h.customer);
    v.text("fac_int", h.contact);
    v.text("fac_nom", h.name);
    v.text("fac_ad1", h.address1);
    v.text("fac_ad2", h.address2);
    v.text("fac_ad3", h.address3);
    v.text("fac_cp", h.postcode);
    v.text("fac_vil", h.town);
    v.text("fac_liv1", h.delivery1);
    v.text("fac_liv2", h.delivery2);
    v.text("fac_liv3", h.delivery3);
    v.text("fac_liv4", h.delivery4);
    v.text("fac_liv5", h.delivery5);
    v.text("fac_ad1c", h.billing1);
    v.text("fac_ad2c", h.billing2);
    v.text("fac_ad3c", h.billing3);
    v.text("fac_cpc", h.billingPostcode);
    v.text("fac_vilc", h.billingTown);
    v.text("fac_blint", h.noteReference);
    v.text("fac_comm", h.commercial);
    v.text("fac_dep", h.depot);
    v.text("fac_depd", h.departureDepot);
    v.text("fac_depa", h.arrivalDepot);
    v.text("fac_rep", h.representative);
    v.text("fac_frn", h.supplier);
    // A blank order date is stored empty: no order date, not the mask.
    v.date("fac_cdat", "fac_datc", h.orderDate, "");
    v.date("fac_fdat", "fac_datf", h.date);
    v.date("fac_edat", "fac_date", h.dueDate);
    v.text("fac_sai", h.currency);
    v.number("fac_eur", h.rate);
    v.text("fac_nic", h.nic);
    v.text("fac_rglt", h.payment);
    v.number("fac_esc", h.earlyPayment);
    v.number("fac_rem", h.discount);
    v.money("fac_maj", h.surcharge);
    v.money("fac_acpt", h.deposit);
    v.money("fac_port", h.carriage);
    v.money("fac_exo", h.exemptCarriage);
    v.text("fac_fco", h.carriagePaid);
    v.text("fac_cpt", h.mark);
    v.text("fac_dop", h.vatExemption);
    v.text("fac_ncl", h.secondMark);
    v.text("fac_bl", h.notes);
    v.text("fac_imm", h.registration);
    v.text("fac_imm_new", h.currentRegistration);
    v.number("fac_km", h.km);
    v.text("fac_radio", h.radioCode);
    v.text("fac_sec", h.securityCode);
    v.text("fac_cle", h.keyCode);
    v.money("fac_ht", h.ht);
    v.money("fac_ttc", h.ttc);
    v.money("fac_tv1", h.tv1);
    v.money("fac_tv2", h.tv2);
    v.money("fac_tv3", h.tv3);
    v.money("fac_tvp", h.carriageVat);
    v.money("fac_mes", h.earlyPaymentAmount);
    v.money("fac_par", h.levy);
    v.money("fac_ffa", h.levyVat);
    v.text("fac_ch", h.ch);
    v.text("fac_qtl", h.deliveryNoteNumber);
    v.money("fac_acc", h.excise);
    v.money("fac_tvmaj", h.surchargeVat);
    v.money("fac_consig", h.depositsCharged);
    v.money("fac_decons", h.depositsReturned);
    v.text("fac_resp", h.reservedBy);
    v.text("fac_rese", h.reservedFrom);
    v.text("fac_dlp", h.plannedDelivery);
    v.text("fac_dlp_tri", h.plannedDeliverySort);
    v.text("fac_liv", h.delivered);
    v.text("fac_liv_tri", h.deliveredSort);
    v.text("mode_rglt", h.paymentText);
}

// Works like the header list: a field added here is at once read, written and copied. The type of
// the member picks the overload, so an optional amount or number keeps Null apart from zero.
template <class L, class V> void lineFields(L& l, V& v) {
    v.text("fac_no", l.number);
    v.text("fac_lg", l.line);
    v.text("fac_art", l.article);
    v.text("fac_cok", l.colour);
    v.text("fac_fam", l.family);
    v.text("fac_sfam", l.subFamily);
    v.text("fac_ssfam", l.subSubFamily);
    v.text("fac_lib", l.label);
    v.text("fac_libs", l.label2);
    v.number("fac_qtel", l.quantity);
    v.money("fac_pa", l.purchasePrice);
    v.money("fac_px", l.price);
    v.number("fac_remx", l.discount);
    v.money("fac_pv", l.netPrice);
    v.money("fac_ht", l.ht);
    v.money("fac_tar", l.tariff);
    // Visited as a code, not as text: the record holds a string, while the stored value is a
    // number whenever the string can be read as one.
    v.code("fac_tva", l.vatCode);
    v.text("fac_cde", l.customer);
    v.text("fac_cpta", l.account);
    v.text("fac_rep", l.representative);
    v.text("fac_comm", l.commercial);
    v.text("fac_ori", l.unitCode);
    v.text("fac_bl", l.note);
    v.text("fac_uni", l.unit);
    v.sortDate("fac_dat", l.date);
    v.text("fac_cfm", l.customerFamily);
    v.text("fac_csf", l.customerSubFamily);
    v.number("fac_remf", l.lineDiscount);
    v.text("fac_nbre", l.count);
    v.text("fac_memo", l.memo);
    v.money("fac_cat", l.catalogue);
    v.text("fac_dep", l.depot);
    v.number("fac_nc", l.cases);
    v.number("fac_cu", l.unitContent);
    v.number("fac_qc", l.packs);
    v.number("fac_vo", l.alcoholStrength);
    v.number("fac_va", l.volume);
    v.number("fac_ap", l.pureAlcohol);
    v.number("fac_emb", l.packages);
    v.money("fac_pemb", l.packagePrice);
    v.text("fac_gra", l.freeGoods);
    v.text("fac_cnam", l.levyFlag);
    v.money("fac_drt", l.duty);
    v.number("fac_dl", l.dl);
    v.number("fac_cl", l.cl);
    v.text("fac_refstk", l.stockRef);
    v.text("fac_colstk", l.stockColour);
    v.text("ref_edt", l.printRef);
    v.text("fac_code", l.code);
    v.text("fac_cp", l.postcode);
    v.money("fac_ttc", l.ttc);
    v.text("fac_imm", l.registration);
    v.number("fac_km", l.km);
    v.number("fac_joueur", l.player);
    v.number("fac_ligne", l.lineRef);
    v.text("fac_con", l.dealer);
    v.text("fac_typ", l.type);
    v.text("fac_depd", l.sendingDepot);
    v.text("fac_depa", l.receivingDepot);
    v.money("fac_pri", l.costPrice);
    v.text("fac_cpt", l.mark);
}

// ---------------------------------------------------------------- reading

// Reads the fields of the current row of a recordset or a cursor. With a
// plan, the column of each field is found by its name on the first row only
// and kept, in the order the fields are read, for the rows after it.
template <class Row> struct FieldReader {
    // Held by reference, so the row must outlive the reader.
    const Row& row;
    std::vector<int>* plan = nullptr;
    // Counts the lookups made for the current row. Each row gets a new reader, so it starts again
    // at 0 while the plan lives on.
    size_t next = 0;
    int indexOf(const char* name) {
        // Kept positions are handed out by call order and the name is not checked, so the rows
        // sharing a plan must have the same column layout.
        if (plan && next < plan->size()) return (*plan)[next++];
        const int i = row.fieldIndex(QString::fromLatin1(name));
        if (plan) {
            // A missing column is kept too, as a negative index; skipping it would shift the later
            // fields onto the wrong columns.
            plan->push_back(i);
            ++next;
        }
        return i;
    }
    // The column's value; nullopt when the row has no such column.
    std::optional<QVariant> get(const char* name) {
        const int i = indexOf(name);
        // Without the column the callers leave the member as it was. Partial selects then keep the
        // record's defaults, and the copy functions below rely on it to leave unlisted fields
        // alone.
        if (i < 0) return std::nullopt;
        return row.value(i);
    }
    void text(const char* name, QString& out) {
        if (auto x = get(name)) out = x->isNull() ? QString() : x->toString();
    }
    // Gives a code the same text whether the column holds a number or a string: 20.0 becomes "20",
    // 5.5 becomes "5.5", and a string is kept as it stands.
    void code(const char* name, QString& out) {
        auto x = get(name);
        if (!x) return;
        if (x->isNull()) {
            out = QString();
        } else if (x->typeId() == QMetaType::Double || x->typeId() == QMetaType::Float) {
            const double d = x->toDouble();
            out = d == qint64(d) ? QString::number(qint64(d)) : QString::number(d);
        } else {
            out = x->toString();
        }
    }
    void money(const char* name, Money& out) {
        if (auto x = get(name)) out = Money::fromVariant(*x);
    }
    void money(const char* name, std::optional<Money>& out) {
        if (auto x = get(name)) out = x->isNull() ? std::nullopt : std::optional<Money>(Money::fromVariant(*x));
    }
    // Null reads as 0 here; the optional overload below keeps it as no value.
    void number(const char* name, double& out) {
        if (auto x = get(name)) out = x->isNull() ? 0.0 : x->toDouble();
    }
    void number(const char* name, std::optional<double>& out) {
        if (auto x = get(name)) out = x->isNull() ? std::nullopt : std::optional<double>(x->toDouble());
    }
    // The text column wins, and the sortable one is used when the text is Null or gives no valid
    // date. If neither does, the member becomes an invalid date. The unnamed last parameter is the
    // writer's blank text, accepted so that the same field list compiles for both.
    void date(const char* textName, const char* sortName, QDate& out, const char* = nullptr) {
        // Both columns are fetched before either is tested, so that every row makes the same
        // number of lookups and the plan stays in step.
        const std::optional<QVariant> text = get(textName), sort = get(sortName);
        if (!text && !sort) return;
        QDate d;
        if (text && !text->isNull()) d = dateFromText(text->toString());
        if (!d.isValid() && sort && !sort->isNull()) d = dateFromSortable(sort->toString().trimmed());
        out = d;
    }
    void sortDate(const char* name, QDate& out) {
        if (auto x = get(name)) out = x->isNull() ? QDate() : dateFromSortable(x->toString().trimmed());
    }
};

// Starts from a default record, so a field whose column is absent keeps its default. With no plan,
// each column is looked up by name for this row.
template <class Row> DocumentHeader readHeaderRow(const Row& row, std::vector<int>* plan = nullptr) {
    DocumentHeader h;
    FieldReader<Row> r{row, plan};
    headerFields(h, r);
    return h;
}
template <class Row> DocumentLine readLineRow(const Row& row, std::vector<int>* plan = nullptr) {
    DocumentLine l;
    FieldReader<Row> r{row, plan};
    lineFields(l, r);
    return l;
}

// ---------------------------------------------------------------- writing

// The columns of a record, in the order its fields are visited: their names
// (lower case) and the place of each name.
struct FieldNames {
    QStringList list;
    // Gives the index of a name in the list, which is also the index of its value in a FieldWriter
    // filled from the same field list.
    QHash<QString, int> ordinal;
};
struct NameCollector {
    FieldNames& names;
    void put(const char* name) {
        // The size is taken before the name is appended, so it is the place the name is about to
        // get.
        names.ordinal.insert(QString::fromLatin1(name), int(names.list.size()));
        names.list << QString::fromLatin1(name);
    }
    template <class T> void text(const char* name, const T&) { put(name); }
    template <class T> void code(const char* name, const T&) { put(name); }
    template <class T> void money(const char* name, const T&) { put(name); }
    template <class T> void number(const char* name, const T&) { put(name); }
    // Adds two names, text form first, because the writer puts two values in that order.
    void date(const char* textName, const char* sortName, const QDate&, const char* = nullptr) {
        put(textName);
        put(sortName);
    }
    void sortDate(const char* name, const QDate&) { put(name); }
};
template <class Record, class Fields> FieldNames namesOf(Fields fields) {
    FieldNames n;
    NameCollector c{n};
    // The values are ignored; an empty record is needed just to walk the field list.
    const Record r;
    fields(r, c);
    return n;
}
// Built on the first call and shared afterwards; the list depends on the code alone, not on the
// data or on the columns of a table.
const FieldNames& headerNames() {
    static const FieldNames names =
        namesOf<DocumentHeader>([](const DocumentHeader& h, NameCollector& c) { headerFields(h, c); });
    return names;
}
const FieldNames& lineNames() {
    static const FieldNames names = namesOf<DocumentLine>([](const DocumentLine& l, NameCollector& c) { lineFields(l, c); });
    return names;
}

// The fields of a record as bound values, in the order of its names.
struct FieldWriter {
    QVariantList values;
    FieldWriter() { values.reserve(80); }
    // The name is dropped: a value is known by its position alone, so each visit must put exactly
    // as many values as NameCollector puts names.
    void put(const char*, QVariant v) { values << std::move(v); }
    // A null string is stored as Null, an empty one as empty text.
    void text(const char* name, const QString& v) { put(name, v.isNull() ? QVariant() : QVariant(v)); }
    // A null string gives Null, "20" gives the number 20, and text that is not a number, such as
    // "A1", is kept as typed.
    void code(const char* name, const QString& v) {
        if (v.isNull()) return put(name, QVariant());
        if (v.trimmed().isEmpty()) return put(name, 0.0);   // no code typed: stored as 0
        bool ok = false;
        const double d = v.trimmed().toDouble(&ok);
        put(name, ok ? QVariant(d) : QVariant(v));
    }
    void money(const char* name, const Money& v) { put(name, v.toStored()); }
    void money(const char* name, const std::optional<Money>& v) { put(name, v ? v->toStored() : QVariant()); }
    void number(const char* name, double v) { put(name, v); }
    void number(const char* name, const std::optional<double>& v) { put(name, v ? QVariant(*v) : QVariant()); }
    // A header date: no date is the empty mask the date boxes show, and no
    // sortable form.
    void date(const char* textName, const char* sortName, const QDate& d, const char* blank = "__/__/____") {
        put(textName, d.isValid() ? dateText(d) : QString::fromLatin1(blank));
        put(sortName, d.isValid() ? QVariant(sortableDate(d)) : QVariant());
    }
    void sortDate(const char* name, const QDate& d) { put(name, d.isValid() ? QVariant(sortableDate(d)) : QVariant()); }
};

// Sets the fields of the pending add or edit: the columns the recordset has,
// or only those of `only` (the writer's names are lower case: a name of
// `only` is looked up as it stands, then lowered).
void setFields(db::Recordset& rs, const FieldWriter& w, const FieldNames& names, const QStringList& only) {
    // An empty list means every field, not none. Columns the recordset lacks are passed over, so a
    // table with fewer columns can still be written.
    if (only.isEmpty()) {
        for (int i = 0; i < names.list.size(); ++i) {
            const int index = rs.fieldIndex(names.list[i]);
            if (index >= 0) rs.setValue(index, w.values[i]);
        }
        return;
    }
    for (const QString& name : only) {
        auto it = names.ordinal.constFind(name);
        if (it == names.ordinal.constEnd()) it = names.ordinal.constFind(name.toLower());
        // A name that is not a field of the record is skipped without an error.
        if (it == names.ordinal.constEnd()) continue;
        const int index = rs.fieldIndex(name);
        if (index >= 0) rs.setValue(index, w.values[*it]);
    }
}

// Writes a row of `table` keyed by fac_no and fac_lg: rewritten when it
// exists, else added.
void writeRow(db::Database& db, const QString& schema, const QString& table, const FieldWriter& w,
              const FieldNames& names, const QStringList& only, RowWrite mode) {
    // An attached schema is put before the table, as in "vente.strfaclig"; an empty one or "main"
    // leaves the bare name.
    const QString target = schema.isEmpty() || schema == QLatin1String("main") ? table : schema + '.' + table;
    // The key comes from the record itself, so number and line must be set: a Null matches no row
    // in the select below, and the write would go on as an add.
    const QVariant no = w.values[names.ordinal.value(QStringLiteral("fac_no"))];
    const QVariant lg = w.values[names.ordinal.value(QStringLiteral("fac_lg"))];
    db::RecordsetPtr rs = db::Recordset::open(
        db.shared_from_this(), QStringLiteral("select * from %1 where fac_no = ? and fac_lg = ?").arg(target), {no, lg});
    rs->addWithoutReadingBack();   // the row is written and the recordset dropped: nothing reads it back
    // A missing row is added whatever the mode. An existing one raises the duplicate key error in
    // Add mode, before any field is set; otherwise it is edited.
    if (rs->eof()) rs->addNew();
    else if (mode == RowWrite::Add) db::raise(db::errDuplicateKey);
    else rs->edit();
    // With a non-empty `only`, an added row gets just the columns named there, so it must include
    // fac_no and fac_lg for the new row to carry its key.
    setFields(*rs, w, names, only);
    rs->update();
}

// A row made of some fields of a record, read back into another record.
struct WrittenRow {
    // The three members are references, so the writer, the names and the column list must outlive
    // this object; the copy functions keep them alive for the whole call.
    const FieldWriter& w;
    const FieldNames& names;
    const QStringList& columns;
    int fieldIndex(const QString& name) const {
        // A column that was not asked for is reported as missing, which makes FieldReader leave
        // the target's member untouched.
        if (!columns.contains(name, Qt::CaseInsensitive)) return -1;
        return names.ordinal.value(name, -1);
    }
    QVariant value(int i) const { return w.values[i]; }
};

} // namespace

DocumentHeader headerOf(const db::Recordset& rs) { return readHeaderRow(rs); }
DocumentHeader headerOf(const db::Cursor& c) { return readHeaderRow(c); }
DocumentLine lineOf(const db::Recordset& rs) { return readLineRow(rs); }
DocumentLine lineOf(const db::Cursor& c) { return readLineRow(c); }
// The plan is a member, filled by the first row and reused for later ones. Use one reader per
// query: with another column order it would read the wrong columns.
DocumentHeader HeaderReader::operator()(const db::Cursor& c) { return readHeaderRow(c, &plan_); }
DocumentLine LineReader::operator()(const db::Cursor& c) { return readLineRow(c, &plan_); }

std::optional<DocumentHeader> readDocumentHeader(db::Database& db, const QString& number, const QString& schema) {
    // The header is the row whose line is 'ENT'. shared_from_this needs the database to be owned
    // by a shared pointer already.
    db::Cursor c(db.shared_from_this(),
                 QStringLiteral("select * from \"%1\".strfacent where fac_no = ? and fac_lg = 'ENT'").arg(schema), {number});
    if (!c.next()) return std::nullopt;
    return headerOf(c);
}

std::vector<DocumentLine> readDocumentLines(db::Database& db, const QString& number, bool withZero,
                                            const QString& schema) {
    std::vector<DocumentLine> out;
    // Line "000" is left out unless asked for. The order is that of the stored line values, and a
    // document without lines gives an empty vector.
    db::Cursor c(db.shared_from_this(),
                 QStringLiteral("select * from \"%1\".strfaclig where fac_no = ?%2 order by fac_lg")
                     .arg(schema, withZero ? QString() : QStringLiteral(" and fac_lg <> '000'")),
                 {number});
    // Declared outside the loop so that the columns are looked up by name for the first row alone.
    LineReader read;
    while (c.next()) out.push_back(read(c));
    return out;
}

// The row written is the one named by the record's own line field. It must be "ENT" for
// readDocumentHeader to find the header again.
void writeDocumentHeader(db::Database& db, const DocumentHeader& h, const QString& schema, const QStringList& only,
                         RowWrite mode) {
    FieldWriter w;
    headerFields(h, w);
    writeRow(db, schema, QStringLiteral("strfacent"), w, headerNames(), only, mode);
}

void writeDocumentLine(db::Database& db, const DocumentLine& l, const QString& schema, const QStringList& only,
                       RowWrite mode) {
    writeDocumentLines(db, {l}, schema, only, mode);
}

void writeDocumentLines(db::Database& db, const std::vector<DocumentLine>& lines, const QString& schema,
                        const QStringList& only, RowWrite mode) {
    // Each line is looked up and written on its own, and no transaction is opened here. If the
    // third line raises in Add mode, the first two are already written, so a caller that needs all
    // or nothing must provide the transaction.
    for (const DocumentLine& l : lines) {
        FieldWriter w;
        lineFields(l, w);
        writeRow(db, schema, QStringLiteral("strfaclig"), w, lineNames(), only, mode);
    }
}

// Sets fields without saving: the caller first calls addNew or edit on the recordset, and update
// afterwards.
void setHeaderFields(db::Recordset& rs, const DocumentHeader& h, const QStringList& only) {
    FieldWriter w;
    headerFields(h, w);
    setFields(rs, w, headerNames(), only);
}

// Same contract as setHeaderFields. The key columns are set like any other, so editing with a
// different number or line in the record changes the row's key.
void setLineFields(db::Recordset& rs, const DocumentLine& l, const QStringList& only) {
    FieldWriter w;
    lineFields(l, w);
    setFields(rs, w, lineNames(), only);
}

// Copies by way of the stored form: the source is written to values and the listed columns are
// read back into the target. Here an empty list copies nothing, unlike an empty `only` when
// writing. Column names are matched without regard to case.
void copyHeaderFields(DocumentHeader& to, const DocumentHeader& from, const QStringList& columns) {
    FieldWriter w;
    headerFields(from, w);
    const WrittenRow row{w, headerNames(), columns};
    // No plan is passed, so each field asks WrittenRow by name whether it was listed.
    FieldReader<WrittenRow> r{row};
    headerFields(to, r);
}

// Going through the stored form can change a value: an empty VAT code is written as 0 and so
// arrives in the target as "0", while a null one stays null.
void copyLineFields(DocumentLine& to, const DocumentLine& from, const QStringList& columns) {
    FieldWriter w;
    lineFields(from, w);
    const WrittenRow row{w, lineNames(), columns};
    FieldReader<WrittenRow> r{row};
    lineFields(to, r);
}

} // namespace data
