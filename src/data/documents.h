#pragma once
// A document as a typed record: its header (strfacent, line "ENT") and its
// lines (strfaclig, "000" written with every header), the same shape in every
// document file (vente.mdb, bonliv.mdb, devis.mdb, commande.mdb, bons.mdb,
// historic.mdb ...). The tables are declared in schema/documents.cpp; the
// column names appear once more here, in the one reader and the one writer
// (documents.cpp), so code that reads or writes a document through these
// records cannot misspell a field.
//
// Amounts are vb::Money; quantities and rates are doubles that the amount
// arithmetic reads as their shortest decimal form (vb::ExactValue, Money's
// products), so 1,1 × 3 stays 3,3; dates are QDate (invalid: none), a header
// date kept in its two stored forms "dd/mm/yyyy" (no date: the empty mask
// "__/__/____" the date boxes show) and "yyyymmdd" (no date: Null); codes and
// flags are texts.
//
// Null: a Null text reads as a null QString and an empty one as an empty
// QString; the writer gives each back as it was read. A Null number reads as
// 0 and is written back as 0, except the few fields whose Null the program
// tells apart (std::optional). A column the file does not have (the
// reservation fields exist in bonliv.mdb only) keeps its default on reading
// and is not written.
#include "platform/db/db.h"
#include "platform/vb/money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Cursor;
}

namespace data {

// The customers whose standard-order lines keep their numbers: the
// renumbering of standard orders and the document lines leave them as typed.
inline constexpr const char* kStandardOrdersKeptFrom = "000052";
inline constexpr const char* kStandardOrdersKeptTo = "000073";

// The header of a document (strfacent).
struct DocumentHeader {
    QString number;                    // fac_no
    QString line = QStringLiteral("ENT");   // fac_lg
    QString customer;                  // fac_cde
    QString contact;                   // fac_int
    QString name;                      // fac_nom
    QString address1, address2, address3;   // fac_ad1 .. fac_ad3
    QString postcode;                  // fac_cp
    QString town;                      // fac_vil
    QString delivery1, delivery2, delivery3, delivery4, delivery5;   // fac_liv1 .. fac_liv5
    QString billing1, billing2, billing3;   // fac_ad1c .. fac_ad3c
    QString billingPostcode;           // fac_cpc
    QString billingTown;               // fac_vilc
    QString noteReference;             // fac_blint (delivery notes of an invoice)
    QString commercial;                // fac_comm
    QString depot;                     // fac_dep
    QString departureDepot;            // fac_depd (transfer notes)
    QString arrivalDepot;              // fac_depa (transfer notes)
    QString representative;            // fac_rep
    QString supplier;                  // fac_frn
    QDate orderDate;                   // fac_cdat / fac_datc
    QDate date;                        // fac_fdat / fac_datf
    QDate dueDate;                     // fac_edat / fac_date
    QString currency;                  // fac_sai (Null: the firm's currency)
    std::optional<double> rate;        // fac_eur (rate × 100000)
    QString nic;                       // fac_nic
    QString payment;                   // fac_rglt (payment code)
    double earlyPayment = 0;           // fac_esc (percent)
    double discount = 0;               // fac_rem (percent)
    vb::Money surcharge;               // fac_maj
    vb::Money deposit;                 // fac_acpt
    vb::Money carriage;                // fac_port
    vb::Money exemptCarriage;          // fac_exo
    QString carriagePaid;              // fac_fco ("O": carriage paid, "franco")
    QString mark;                      // fac_cpt (posting mark; Null: never posted)
    QString vatExemption;              // fac_dop ("E": VAT-exempt, the exemption notice printed)
    // fac_ncl: GV "O": travels with the accompanying document of excise
    // goods; "T": turned into a supplier order.
    QString secondMark;
    QString notes;                     // fac_bl
    QString registration;              // fac_imm
    QString currentRegistration;       // fac_imm_new (KS: the vehicle's registration now)
    double km = 0;                     // fac_km
    QString radioCode;                 // fac_radio (car radio code)
    QString securityCode;              // fac_sec
    QString keyCode;                   // fac_cle
    vb::Money ht;                      // fac_ht
    vb::Money ttc;                     // fac_ttc
    vb::Money tv1, tv2, tv3;           // fac_tv1 .. fac_tv3
    vb::Money carriageVat;             // fac_tvp
    vb::Money earlyPaymentAmount;      // fac_mes
    vb::Money levy;                    // fac_par (excise levy on alcohol, GV)
    vb::Money levyVat;                 // fac_ffa (VAT on the levy; the surcharge amount elsewhere)
    QString ch;                        // fac_ch
    QString deliveryNoteNumber;        // fac_qtl (GV: the note a one-note invoice was made from)
    vb::Money excise;                  // fac_acc
    vb::Money surchargeVat;            // fac_tvmaj
    vb::Money depositsCharged, depositsReturned;   // fac_consig, fac_decons
    QString reservedBy;                // fac_resp (bonliv.mdb)
    QString reservedFrom;              // fac_rese (bonliv.mdb)
    // Supplier documents (cdefou.mdb, apofou.mdb): the delivery dates of an
    // order as their boxes show them ("__/__/____": none) with their sortable
    // forms, and the supplier's payment text.
    QString plannedDelivery;           // fac_dlp
    QString plannedDeliverySort;       // fac_dlp_tri
    QString delivered;                 // fac_liv
    QString deliveredSort;             // fac_liv_tri
    QString paymentText;               // mode_rglt

    // The date in its stored forms ("" when none).
    QString dateText() const;          // fac_fdat
    QString sortDate() const;          // fac_datf
    QString dueDateText() const;       // fac_edat
    QString orderDateText() const;     // fac_cdat

    friend bool operator==(const DocumentHeader&, const DocumentHeader&) = default;
};

// One line of a document (strfaclig).
struct DocumentLine {
    QString number;                    // fac_no
    QString line;                      // fac_lg ("000": the line written with the header)
    QString article;                   // fac_art
    QString colour;                    // fac_cok
    QString family, subFamily, subSubFamily;   // fac_fam, fac_sfam, fac_ssfam
    QString label;                     // fac_lib
    QString label2;                    // fac_libs
    double quantity = 0;               // fac_qtel
    vb::Money purchasePrice;           // fac_pa
    std::optional<vb::Money> price;    // fac_px (Null: no price typed; the net price stands for it)
    double discount = 0;               // fac_remx (percent)
    vb::Money netPrice;                // fac_pv
    vb::Money ht;                      // fac_ht
    vb::Money tariff;                  // fac_tar
    QString vatCode;                   // fac_tva (stored as a number: "2")
    QString customer;                  // fac_cde
    QString account;                   // fac_cpta
    QString representative;            // fac_rep
    QString commercial;                // fac_comm
    QString unitCode;                  // fac_ori
    QString note;                      // fac_bl
    QString unit;                      // fac_uni
    QDate date;                        // fac_dat (yyyymmdd)
    QString customerFamily;            // fac_cfm
    QString customerSubFamily;         // fac_csf
    double lineDiscount = 0;           // fac_remf (percent)
    QString count;                     // fac_nbre
    QString memo;                      // fac_memo
    std::optional<vb::Money> catalogue;   // fac_cat (Null: the price stands for it)
    QString depot;                     // fac_dep
    // GV: cases, content of a unit, packs, alcohol strength, volume (content
    // times packs) and pure alcohol (strength times volume).
    double cases = 0, unitContent = 0, packs = 0, alcoholStrength = 0, volume = 0, pureAlcohol = 0;   // fac_nc .. fac_ap
    double packages = 0;               // fac_emb
    vb::Money packagePrice;            // fac_pemb
    QString freeGoods;                 // fac_gra ("O": free goods)
    QString levyFlag;                  // fac_cnam ("O": the alcohol levy applies)
    vb::Money duty;                    // fac_drt
    double dl = 0, cl = 0;             // fac_dl, fac_cl
    QString stockRef;                  // fac_refstk
    QString stockColour;               // fac_colstk
    QString printRef;                  // ref_edt
    QString code;                      // fac_code
    QString postcode;                  // fac_cp
    vb::Money ttc;                     // fac_ttc
    QString registration;              // fac_imm
    double km = 0;                     // fac_km
    double player = 0;                 // fac_joueur
    double lineRef = 0;                // fac_ligne
    QString dealer;                    // fac_con
    QString type;                      // fac_typ
    QString sendingDepot;              // fac_depd
    QString receivingDepot;            // fac_depa
    vb::Money costPrice;               // fac_pri
    QString mark;                      // fac_cpt

    QString sortDate() const;          // fac_dat ("" when none)
    bool isTextLine() const;           // "TX" article or "TXT" colour: no stock

    friend bool operator==(const DocumentLine&, const DocumentLine&) = default;
};

// ---------------------------------------------------------------- reading

// The current row of a recordset or cursor on strfacent / strfaclig (any
// column list: the columns it lacks keep their defaults).
DocumentHeader headerOf(const db::Recordset& rs);
DocumentHeader headerOf(const db::Cursor& c);
DocumentLine lineOf(const db::Recordset& rs);
DocumentLine lineOf(const db::Cursor& c);
// The rows of one cursor read one after the other: the place of each column
// is found by name on the first row and kept for the next ones.
class HeaderReader {
public:
    DocumentHeader operator()(const db::Cursor& c);
private:
    std::vector<int> plan_;
};
class LineReader {
public:
    DocumentLine operator()(const db::Cursor& c);
private:
    std::vector<int> plan_;
};

// The header of document `number` in the file open on `db` (or attached as
// `schema`); nullopt when it has none.
std::optional<DocumentHeader> readDocumentHeader(db::Database& db, const QString& number,
                                                 const QString& schema = QStringLiteral("main"));
// Its lines in line order; "000" only when `withZero`.
std::vector<DocumentLine> readDocumentLines(db::Database& db, const QString& number, bool withZero = false,
                                            const QString& schema = QStringLiteral("main"));

// ---------------------------------------------------------------- writing

// How a write treats a row already there under the record's key.
enum class RowWrite {
    AddOrRewrite,   // rewritten
    Add,            // refused with the engine's duplicate-key error: a new document never overwrites one
};
// Writes the header (its key: number, "ENT"): adds it when the file has no
// such row, else rewrites the fields of the row: every field, or only the
// columns named in `only` (a new row leaves the others empty). Values are
// bound, never written into the SQL, and checked as a recordset checks them
// (text sizes, types). Run it inside the caller's transaction.
void writeDocumentHeader(db::Database& db, const DocumentHeader& h, const QString& schema = QStringLiteral("main"),
                         const QStringList& only = {}, RowWrite mode = RowWrite::AddOrRewrite);
// The same for lines (key: number, line).
void writeDocumentLine(db::Database& db, const DocumentLine& l, const QString& schema = QStringLiteral("main"),
                       const QStringList& only = {}, RowWrite mode = RowWrite::AddOrRewrite);
void writeDocumentLines(db::Database& db, const std::vector<DocumentLine>& lines,
                        const QString& schema = QStringLiteral("main"), const QStringList& only = {},
                        RowWrite mode = RowWrite::AddOrRewrite);

// The fields of a pending add or edit of a recordset on strfacent /
// strfaclig, from a record: every column the recordset has, or only those
// named in `only` (the fields an edition writes). The recordset checks each
// value as it is set (text sizes, types).
void setHeaderFields(db::Recordset& rs, const DocumentHeader& h, const QStringList& only = {});
void setLineFields(db::Recordset& rs, const DocumentLine& l, const QStringList& only = {});
// Copies the fields of the named columns of one record into another.
void copyHeaderFields(DocumentHeader& to, const DocumentHeader& from, const QStringList& columns);
void copyLineFields(DocumentLine& to, const DocumentLine& from, const QStringList& columns);

} // namespace data
