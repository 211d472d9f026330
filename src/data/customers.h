#pragma once
// A customer as a typed record: a row of strclient (zendaro.mdb, and the
// copies other files keep of it), every column a field (see
// record_fields.h). The table is declared in schema/customers.cpp; its
// column names appear once more here, in the list the one reader and the one
// writer walk (customers.cpp).
//
// Texts are texts (flags "O"/"N", codes with their leading zeros); the
// discount and the authorised outstanding are numbers (the outstanding is the
// commission percentage in the trade edition); deposits and the reminder
// amount are vb::Money.
#include "data/record_fields.h"

namespace data {

struct CustomerRecord {
    Field<QString> code;                       // clt_cod (six digits)
    Field<QString> title;                      // clt_int ("SARL", "M.")
    Field<QString> name;                       // clt_nom
    Field<QString> manager;                    // clt_resp ("FICHE SUPPRIMEE": a deleted customer kept for the accounts)
    Field<QString> vatNumber;                  // clt_nic (intracommunity VAT number)
    Field<QString> address1, address2, address3;   // clt_ad1 .. clt_ad3
    Field<QString> postcode;                   // clt_cp
    Field<QString> town;                       // clt_vil
    Field<QString> fax;                        // clt_fax
    Field<QString> phone;                      // clt_tel
    Field<QString> fax2;                       // clt_fax2
    Field<QString> phone2;                     // clt_tel2
    Field<QString> mail;                       // clt_mail
    Field<QString> billing1, billing2, billing3;   // clt_adf1 .. clt_adf3 (invoicing address)
    Field<QString> billingPostcode;            // clt_cpf
    Field<QString> billingTown;                // clt_vilf
    Field<QString> delivery1, delivery2, delivery3;   // clt_adl1 .. clt_adl3 (delivery address)
    Field<QString> delivery4;                  // clt_adl4 (the salesperson editions' fourth line)
    Field<QString> deliveryPostcode;           // clt_cpl
    Field<QString> deliveryTown;               // clt_vill
    Field<QString> bank;                       // clt_bque (bank code)
    Field<QString> branch;                     // clt_guic (branch code)
    Field<QString> account;                    // clt_ncpt (account number)
    Field<QString> ribKey;                     // clt_rib
    Field<QString> domiciliation;              // clt_dom
    Field<QString> payment;                    // clt_rglt (payment mode code)
    Field<QString> exported;                   // clt_exp ("O": export customer)
    Field<QString> billKind;                   // clt_trt ("T": bill of exchange, "L": LCR)
    Field<QString> family;                     // clt_cdf
    Field<QString> subFamily;                  // clt_cdsf
    Field<QString> representative;             // clt_rep
    Field<QString> tariff;                     // clt_tar (tariff column, "1" to "20")
    Field<double> discount;                    // clt_rem (percent)
    Field<QString> discountCode;               // clt_crem
    Field<double> extraCopies;                 // clt_exem (a whole number)
    Field<QString> period1, period2, period3;  // clt_pf1 .. clt_pf3 (invoice printing periods)
    Field<QString> grouped;                    // clt_bl (grouped invoices)
    Field<QString> statement;                  // clt_edtr (statements printed)
    Field<QString> reminder;                   // clt_rbl (reminders printed)
    Field<QString> ledgerAccount;              // clt_cpt ("411" and the code)
    Field<QString> memo;                       // clt_memo
    Field<double> outstanding;                 // clt_enc (trade edition: the commission percentage)
    // The beverage edition.
    Field<QString> invoicePerDelivery;         // clt_ffac ("F/facture")
    Field<QString> freeGoods;                  // clt_gra
    // clt_csg: deposits (beverage), "Edition PV1" (multi-depot), "Edition
    // Stat ?" (trade).
    Field<QString> depositsFlag;
    Field<QString> transport;                  // clt_tsp
    Field<QString> tourDay;                    // clt_tour1
    Field<QString> directory;                  // clt_edt (printed in the directory)
    Field<QString> discountPrinted;            // clt_edt_rem
    Field<vb::Money> deposits;                 // clt_consig
    Field<vb::Money> depositsReturned;         // clt_deconsig
    Field<QString> reminderLevel;              // clt_edt_rel ("00", "JX", "KZ", "WV", "HZ")
    Field<QString> statementPeriod;            // clt_d4 ("M", "T", "S", "A", "N")
    // The multi-depot edition.
    Field<QString> dealer;                     // clt_concess ("000000000": none)
    Field<QString> autoDiscount;               // clt_rempa
    Field<QString> created;                    // clt_datcre (yyyymmdd)
    Field<QString> salesperson;                // clt_comm
    Field<QString> documentsFolder;            // clt_chemin (trade edition)
    Field<QString> garageHistory;              // clt_histo
    // Shown by the card, written by the reminders.
    Field<QString> reminderDate;               // clt_dat_rel
    Field<vb::Money> reminderAmount;           // clt_mon_rel
    // Kept by other programs and the maintenance jobs.
    Field<QString> stat;                       // clt_stat
    Field<QString> cafe;                       // clt_cafe
    Field<QString> from, to;                   // clt_deb, clt_fin
    Field<QString> memo2;                      // clt_memo_2

    friend bool operator==(const CustomerRecord&, const CustomerRecord&) = default;
};

// The customer of the current row of a recordset or cursor on strclient
// (any column list: the columns it lacks are not held).
CustomerRecord customerOf(const db::Recordset& rs);
CustomerRecord customerOf(const db::Cursor& c);

// The recordset on the customer of `code` (no row when there is none), to
// read it into a record or to change it.
db::RecordsetPtr openCustomer(const db::DatabasePtr& db, const QString& code);

// Sets the held fields of `c` on the pending add or edit of a recordset on
// strclient; the recordset checks each value as it is set.
void setCustomerFields(db::Recordset& rs, const CustomerRecord& c);

} // namespace data
