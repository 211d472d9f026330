#pragma once
// A supplier and a dealer as typed records: a row of strfournis (zendaro.mdb,
// and the sister application's pelvane.mdb, which has the same columns) and
// a row of strconcess (the multi-depot edition's dealers), every column a
// field (see record_fields.h). The tables are declared in schema/suppliers.cpp
// and schema/customers.cpp; their column names appear once more here, in the
// lists the one reader and the one writer of each walk (suppliers.cpp).
// Every column is a text.
#include "data/record_fields.h"

namespace data {

struct SupplierRecord {
    Field<QString> code;                       // fou_cod (six digits when a number)
    Field<QString> name;                       // fou_nom
    Field<QString> manager;                    // fou_resp
    Field<QString> address1, address2, address3;   // fou_ad1 .. fou_ad3
    Field<QString> postcode;                   // fou_cp
    Field<QString> town;                       // fou_vil
    Field<QString> fax;                        // fou_fax
    Field<QString> phone;                      // fou_tel
    Field<QString> fax2;                       // fou_fax2
    Field<QString> phone2;                     // fou_tel2
    Field<QString> mail;                       // fou_mail
    Field<QString> customer;                   // fou_clt (its customer code, when it is a customer too)
    Field<QString> memo;                       // fou_memo
    Field<QString> carriage;                   // fou_port (usual carriage terms)
    Field<QString> paymentTerms;               // fou_reglt
    Field<QString> documentsFolder;            // fou_chemin (trade edition)
    Field<QString> exported;                   // fou_exp ("O": export supplier, not subject to VAT)

    friend bool operator==(const SupplierRecord&, const SupplierRecord&) = default;
};

struct DealerRecord {
    Field<QString> code;                       // con_cod ("000000000" is never a dealer)
    Field<QString> name;                       // con_nom
    Field<QString> manager;                    // con_resp
    Field<QString> address1, address2, address3;   // con_ad1 .. con_ad3
    Field<QString> postcode;                   // con_cp
    Field<QString> town;                       // con_vil
    Field<QString> fax;                        // con_fax
    Field<QString> phone;                      // con_tel
    Field<QString> fax2;                       // con_fax2
    Field<QString> phone2;                     // con_tel2
    Field<QString> mail;                       // con_mail
    Field<QString> type;                       // con_typ
    Field<QString> customer;                   // con_clt (the customer it is invoiced as)

    friend bool operator==(const DealerRecord&, const DealerRecord&) = default;
};

// The record of the current row of a recordset on strfournis / strconcess
// (any column list: the columns it lacks are not held).
SupplierRecord supplierOf(const db::Recordset& rs);
DealerRecord dealerOf(const db::Recordset& rs);

// Sets the held fields of a record on the pending add or edit of a recordset
// on its table; the recordset checks each value as it is set.
void setSupplierFields(db::Recordset& rs, const SupplierRecord& s);
void setDealerFields(db::Recordset& rs, const DealerRecord& d);

} // namespace data
