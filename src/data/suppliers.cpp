/*
 * Turns rows of the supplier and dealer tables into typed records and back. One list per record
 * pairs each column name with its member, and both directions walk that list, so a column added
 * there is read and written alike. The read functions take the recordset's current row; the set
 * functions need an add or edit already begun on it.
 */
#include "data/suppliers.h"

namespace data {

namespace {

// Every field of a supplier with its column, in the order the card writes
// them; the reader and the writer walk this one list.
template <class S, class V> void supplierFields(S& s, V& v) {
    v(QStringLiteral("fou_cod"), s.code);
    v(QStringLiteral("fou_nom"), s.name);
    v(QStringLiteral("fou_resp"), s.manager);
    v(QStringLiteral("fou_ad1"), s.address1);
    v(QStringLiteral("fou_ad2"), s.address2);
    v(QStringLiteral("fou_ad3"), s.address3);
    v(QStringLiteral("fou_cp"), s.postcode);
    v(QStringLiteral("fou_vil"), s.town);
    v(QStringLiteral("fou_fax"), s.fax);
    v(QStringLiteral("fou_tel"), s.phone);
    v(QStringLiteral("fou_fax2"), s.fax2);
    v(QStringLiteral("fou_tel2"), s.phone2);
    v(QStringLiteral("fou_mail"), s.mail);
    v(QStringLiteral("fou_clt"), s.customer);
    v(QStringLiteral("fou_memo"), s.memo);
    v(QStringLiteral("fou_port"), s.carriage);
    v(QStringLiteral("fou_reglt"), s.paymentTerms);
    v(QStringLiteral("fou_chemin"), s.documentsFolder);
    v(QStringLiteral("fou_exp"), s.exported);
}

// The record type is a template parameter so that the same list can bind to a const record when
// writing and to a changeable one when reading.
template <class D, class V> void dealerFields(D& d, V& v) {
    v(QStringLiteral("con_cod"), d.code);
    v(QStringLiteral("con_nom"), d.name);
    v(QStringLiteral("con_resp"), d.manager);
    v(QStringLiteral("con_ad1"), d.address1);
    v(QStringLiteral("con_ad2"), d.address2);
    v(QStringLiteral("con_ad3"), d.address3);
    v(QStringLiteral("con_cp"), d.postcode);
    v(QStringLiteral("con_vil"), d.town);
    v(QStringLiteral("con_fax"), d.fax);
    v(QStringLiteral("con_tel"), d.phone);
    v(QStringLiteral("con_fax2"), d.fax2);
    v(QStringLiteral("con_tel2"), d.phone2);
    v(QStringLiteral("con_mail"), d.mail);
    v(QStringLiteral("con_typ"), d.type);
    v(QStringLiteral("con_clt"), d.customer);
}

// A function template cannot be passed as an argument by its bare name; these generic lambdas wrap
// the lists in objects that records::read and records::write can take.
const auto kSupplierFields = [](auto& s, auto& v) { supplierFields(s, v); };
const auto kDealerFields = [](auto& d, auto& v) { dealerFields(d, v); };

} // namespace

SupplierRecord supplierOf(const db::Recordset& rs) { return records::read<SupplierRecord>(rs, kSupplierFields); }
DealerRecord dealerOf(const db::Recordset& rs) { return records::read<DealerRecord>(rs, kDealerFields); }

// Walks the list that supplierOf reads with, so a record read and set again goes back to the same
// columns.
void setSupplierFields(db::Recordset& rs, const SupplierRecord& s) { records::write(rs, s, kSupplierFields); }
void setDealerFields(db::Recordset& rs, const DealerRecord& d) { records::write(rs, d, kDealerFields); }

} // namespace data
