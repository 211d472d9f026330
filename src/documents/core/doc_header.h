#pragma once
// Rules of the document header, without a window: the boxes of the header and
// footer as one card, the due date of a payment term, the number series of a
// kind, the fill-in from a customer card, the header record written from the
// card (with its line "000", the rewrite of the lines, the vehicle file), the
// customer's account balance, the running total and the footer checks.
#include "data/documents.h"
#include "documents/core/facges_profile.h"
#include "platform/db/db.h"
#include "platform/vb/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace documents {

// ---------------------------------------------------------------- the card

// What the header and footer boxes and the form's header copies hold. The
// members carry the names of the boxes and variables they mirror.
struct HeaderCard {
    // identity and customer
    QString Txtno, Txtcde, Txtint, Txtnom;
    QString txtad1c, txtad2c, txtad3c, txtcpc, txtvilc;   // "Adresse du Client"
    QString Txtad1, Txtad2, Txtad3, Txtcp, Txtvil;         // "Adresse Facture"
    QString Txtliv1, Txtliv2, Txtliv3, Txtliv4, txtliv5;   // "Adresse Livraison"
    QString txtcomm, Txtrep = QStringLiteral("00"), Txtfrn, Txtnic, Txtnumbl, txtnemp;
    QString txtmemoc, txtmemo_clt;
    // dates as their masks show them
    QString mskcdat = QStringLiteral("__/__/____"), Mskfdat = QStringLiteral("__/__/____"),
            Mskedat = QStringLiteral("__/__/____");
    // footer
    QString Txtrglt = QStringLiteral("01");
    QString Txtesc = QStringLiteral("0"), Txtrem = QStringLiteral("0"), Txtmaj = QStringLiteral("0"),
            Txtacpt = QStringLiteral("0"), Txtport = QStringLiteral("0"), Txtexo = QStringLiteral("0");
    bool franco = false;   // Option2(0) "oui"
    QString txtexp = QStringLiteral("N"), txtncl = QStringLiteral("N"), txttelmor = QStringLiteral("N");
    // vehicle block
    QString txtimm, txtkm = QStringLiteral("0"), txtmarque, txtmodele, txtvin, txtradio, txtsec, txtcle, txtmoteur,
            mskmmaa = QStringLiteral("__/____");
    // header copies of the form
    QString txtanccde, txtcfm = QStringLiteral("000"), txtcsf = QStringLiteral("000"), txttar = QStringLiteral("1"),
            Txtremf = QStringLiteral("0"), txtcrem = QStringLiteral("0"), txtcrempa = QStringLiteral("00"),
            txtcsg = QStringLiteral("N"), txttyp, txttypcode, txtdep;
    QString Txtsai = QStringLiteral("FRF");
    double Txteur = 655957;
    QString Txtdatf, Txtdatc;
    // supplier documents: the delivery dates of an order and the supplier's
    // payment text (Label18)
    QString mskdlp = QStringLiteral("__/__/____"), mskliv = QStringLiteral("__/__/____");
    QString modeRglt;

    friend bool operator==(const HeaderCard&, const HeaderCard&) = default;
};

// Whether two cards hold the same entry: every box, date and choice the
// user can change, the currency, and the depot and dealer type chosen. What
// the header check takes again from the party's card (families, tariff,
// discount codes, export flag, payment text) and the sortable dates do not
// count.
bool sameEntry(const HeaderCard& a, const HeaderCard& b);

// The delivery fourth line of a customer: postcode, a blank, the first 24
// characters of the town.
QString deliveryLine4(const QString& cp, const QString& town);
// "dd/mm/yyyy" → "yyyymmdd" as the header check joins the characters.
QString joinedDate(const QString& ddmmyyyy);
// A date mask holding a real date.
bool isRealDate(const QString& ddmmyyyy);

// ---------------------------------------------------------------- opening a stored document

// A document posted to the accounts ("T", or "F" for the sister firm): it is
// no longer changed.
bool isTransferred(const data::DocumentHeader& h);
inline const QString kBadDocumentNumberText =
    QStringLiteral("Le numéro « %1 » n'est pas un numéro de document : tapez un nombre de 1 à 999999.");
// The same for the mark fac_cpt as stored: "T" or "F".
bool isTransferredMark(const QString& facCpt);
// What the card of a document opened for change shows: the stored header set
// over the card as it stands. A text the header leaves Null keeps its box; the
// vehicle make, model and VIN come from the delivery lines when the vehicle
// block writes them there (`vehicleBlock`); the note reference only where the
// screen shows it (`reference`).
void fillCardForChange(const FacgesProfile& p, HeaderCard& c, const data::DocumentHeader& h, bool vehicleBlock,
                       bool reference);
// The vehicle of the card's registration for the customer (strvehicule of
// zendaro.mdb): make, model, VIN, engine and first registration where the
// file holds them.
void fillVehicleFromFile(db::Database& zendaro, HeaderCard& c, const QString& customer);

// ---------------------------------------------------------------- due date

struct TermRule {
    int a = 0;   // 1 = end of month
    int b = 0;   // 1..7 months, 8 = ten days, 9 = forty-five days
    int c = 0;   // fixed day, 0 = none
};
struct PaymentTermRow {
    QString code;
    QVariant label;   // lib_rglt (may be Null)
    TermRule rule;
};
// The payment term of a code (the code as a bound value).
std::optional<PaymentTermRow> findPaymentTerm(db::Database& zendaro, const QString& code);
// Days of a month, with the real leap-year rule.
int monthLength(int month, int year);
// Due date of a document date "dd/mm/yyyy" under a payment term: the GV rule
// (code "11" is a fixed rule and needs no term) or the standard rule; without
// a term, or with a document date that is not a date, the document date.
QString dueDate(bool gvRule, const QString& code, const QString& documentDate, const std::optional<TermRule>& term);

// ---------------------------------------------------------------- numbering

// Series of the next number of a kind, as a where clause on fac_no
// ("" = the whole file).
QString seriesClause(const Context& c, Kind k);
// The number after the highest of a series: "000001" for an empty series,
// nullopt after "999999".
std::optional<QString> numberAfter(const QString& highest);
// Highest number of a series in the document file ("" when empty).
QString highestNumber(db::Database& docs, const QString& clause, const QString& schema = QString());
// The number the next one of a kind's series follows: the highest of the
// series or, for an empty series, the number just below its first one ("" for
// a series that starts at "000001"; "450000" and "720000" for the depots
// Ivrene and Le Tarbel of the multi-depot edition, whose series lie above them).
QString lastOfSeries(db::Database& docs, const Context& c, Kind k);
// The header the document file stands on after the depot totals of a final
// save: the first one, in key order, whose number is not below the given
// number, else the last one ("" when the file holds none).
QString headerAtOrAfter(db::Database& docs, const QString& number);
// The first number past a series ("" = none below "999999"): the data folder's
// invoices of the editions whose local invoices lie above them, and each
// block of local invoices.
QString seriesEnd(const Context& c, Kind k);
// The next number of a series: after its highest (or its start) and before
// its end; nullopt when the series is full.
std::optional<QString> nextOfSeries(db::Database& docs, const Context& c, Kind k);
// The block of the local invoices of a workstation: the number it follows and
// the first number past it ("" for the last block). The code's digit "0" to
// "9" picks the block; any other code takes the first.
struct NumberBlock {
    QString after;
    QString below;
};
NumberBlock localInvoiceBlock(const QString& workstation);
inline constexpr int kLocalInvoicesFrom = 500000;
inline constexpr int kLocalInvoiceBlockSize = 50000;
inline const QString kSeriesFullText = QStringLiteral("Plus aucun numéro libre dans cette série de documents");

// ---------------------------------------------------------------- fill-in from the customer

struct CustomerFill {
    bool refused = false;            // "FICHE SUPPRIMEE"
    bool computeDueDate = false;     // a new document takes the customer's term
    bool dealerBlock = false;        // VK delivery note
    QVariant dealerCode;             // clt_concess (VK delivery note)
    QString reminder;                // "Relance du : ..." ("" = label untouched)
    bool countDocuments = false;     // EH: Txtfrn from the customer's documents
};
inline const QString kDeletedCardText = QStringLiteral("Impossible cette fiche est supprimée");
// A customer card marked deleted ("FICHE SUPPRIMEE") takes no document (the
// GV deposit notes excepted).
bool deletedCardRefused(const db::Recordset& clt, const QString& edition, Kind k);
// Copies the customer row into the card (a Null field leaves the card's value).
CustomerFill fillFromCustomer(HeaderCard& card, const db::Recordset& clt, const QString& edition, Kind k, bool adding);
// ---------------------------------------------------------------- fill-in from the supplier

// Copies the supplier row (strfournis) into the card: its code, and each of
// name, address and memo the row holds (a Null field leaves the card's
// value). False for a deleted card ("FICHE SUPPRIMEE"): nothing is copied.
bool fillFromSupplier(HeaderCard& card, const db::Recordset& fou);
// What the header check reads of the supplier: its export flag ("N" when the
// card holds none) and its payment text ("*" when none).
struct SupplierTerms {
    QString exportFlag;
    QString paymentText;
};
SupplierTerms supplierTerms(const db::Recordset& fou);

// The header check's copies of the customer codes (txtexp first "N"; GV
// deposit flag first "N").
void copyCustomerCodes(HeaderCard& card, const db::Recordset& clt, const QString& edition);
// "Relance du : <date> pour <amount> €" for a reminder above 0, else "".
QString reminderText(const QVariant& date, const QVariant& amount);
// EH: reference of the customer's next document, "<code>/<count>".
QString customerDocumentReference(db::Database& docs, const QString& customer, const QString& excludedNumber);

struct Dealer {
    QVariant typ, nom, ad1, ad2, vil, clt;
};
std::optional<Dealer> findDealer(db::Database& zendaro, const QString& code);
struct DealerType {
    QVariant code, label;
};
std::optional<DealerType> findDealerType(db::Database& zendaro, const QString& type);

// Code of a look-up combo row, by the width of the code in the text shown
// ("01 # Comptant" → "01"); when the text shown holds no " #", the row's own
// code (its text before " #").
QString comboRowCode(const QString& shown, const QString& row);
// Code carried by a combo text: the text before its first " #" ("" without "#").
QString comboCode(const QString& text);

// ---------------------------------------------------------------- saving

enum class SaveMode { Add, Change, Neither };

// What a save needs beside the card, settled before the write begins (the
// questions are asked before, so that no lock is held while a box is shown).
struct SaveRequest {
    QString dataFolder;         // gl_chemin
    QString documentFile;       // "vente.mdb"...
    Context ctx;
    Kind kind = Kind::FAC;
    SaveMode mode = SaveMode::Neither;
    bool renumber = false;      // a new document other than a delivery note takes its number in the write
    bool fromFooter = false;    // the footer frame is shown
    bool vehicleBlockInUse = true;   // the vehicle block writes the delivery lines
    bool addVehicle = false;    // "Voulez-vous enregistrer cette immatriculation ?" answered Yes
    std::optional<Dealer> sisterDealer;   // VK sister-firm invoicing: the customer's dealer
    struct OrderAddress {
        bool dealerFound = false;
        QString blint;
        std::optional<QStringList> customerAddress;   // ad1c, ad2c, ad3c, cpc, vilc
    } order;                    // VK customer order: the dealer's customer
    std::optional<QString> qmTotal;   // QM final save: fac_ht from the running total
    db::RowImage image;         // the header as read when the document was opened
    // The screen's profile (none: the document manager's of the edition): a
    // change of customer moves the GV deposits its lines booked from the old
    // customer's totals to the new one's.
    const FacgesProfile* profile = nullptr;
};

enum class SaveStatus { Saved, NumberUsed, NumberMissing, SeriesFull };
struct SaveOutcome {
    SaveStatus status = SaveStatus::Saved;
    QString number;
};

// Writes the header from the card in one transaction across the document
// file and zendaro.mdb: a new header with its line "000" (taking the next
// number of its series inside the write when asked), or the changed header
// (only when it is still as it was read) with the rewrite of its lines, and
// the vehicle file. Boxes of the footer left empty are stored as 0 and set to
// "0" in the card.
SaveOutcome saveHeader(HeaderCard& card, const SaveRequest& r);
// The header record a save writes from the card, over the stored header (or
// a new one), with the columns the save writes; the record writer writes
// those columns alone.
struct HeaderWrite {
    data::DocumentHeader header;
    QStringList columns;
};
HeaderWrite headerWrite(HeaderCard& card, const SaveRequest& r, data::DocumentHeader base);
// VAT code and account of an article line for a customer.
struct LineAccount {
    QString tva, cpta;
};
LineAccount lineAccount(const db::Recordset& article, bool exportCustomer);
// QM: the corrected invoicing address of a stored document.
void saveInvoicingAddress(const QString& dataFolder, const QString& documentFile, const HeaderCard& card,
                          const db::RowImage& image);

// IR: the text lines of a new document ("001" for a quote, then "999").
void writeAutomaticLines(const QString& dataFolder, const QString& documentFile, Kind k, const QString& number,
                         const QString& datf, const QString& memo);
// GV: the corrected excise number of a transferred document.
void saveExciseNumber(const QString& dataFolder, const QString& documentFile, const QString& number,
                      const QString& excise, const db::RowImage& image);

// ---------------------------------------------------------------- balance and totals

struct Balance {
    vb::Money debit, credit;
    QString label;    // lblsolcpt
    QString amount;   // montant_sold
};
// Balance of a customer's account "411" + code in the accounting file.
Balance customerBalance(db::Database& compta, const QString& customer);
// The leading number of a caption, spaces ignored, "." as decimal point.
double leadingNumber(const QString& caption);
// Running total of a document's lines without "000": "### ##0.00" (GV three
// decimals), the decimal separator of the regional settings.
QString runningTotalText(const vb::Money& total, bool gv);

// ---------------------------------------------------------------- footer

// A rate box left: "0" when not a number (focus back); a warning above 50.
struct BoxCheck {
    QString text;
    bool focusBack = false;
    bool warn = false;
};
BoxCheck checkRate(const QString& text);
BoxCheck checkAmount(const QString& text);
inline const QString kRateWarningText = QStringLiteral("Attention au taux de remise");

// ---------------------------------------------------------------- the vehicle file

struct VehicleSearch {
    QString sql;
    QVariantList params;
};
// Vehicles whose registration begins with the typed text, of the header's
// customer when it has one.
VehicleSearch vehicleSearch(const QString& typed, const QString& customer);
bool vehicleExists(db::Database& zendaro, const QString& customer, const QString& registration);

} // namespace documents
