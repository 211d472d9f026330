/*
 * Turns a strclient row into a CustomerRecord and back. One list pairs the columns with the
 * record's fields, and the reading and writing functions hand that list to the records helpers, so
 * a column added there is read and written alike. To change a customer, a caller opens the row
 * with openCustomer, reads it with customerOf and puts the new values on the pending edit with
 * setCustomerFields.
 */
#include "data/customers.h"

namespace data {

namespace {

// Every field of a customer with its column, in the order the card writes
// them; the reader and the writer walk this one list.
template <class C, class V> void customerFields(C& c, V& v) {
    // The record type is a template parameter so that one list serves a record being filled and
    // the const one setCustomerFields passes. The visitor must accept fields of QString, double
    // and vb::Money.
    v(QStringLiteral("clt_cod"), c.code);
    v(QStringLiteral("clt_int"), c.title);
    v(QStringLiteral("clt_nom"), c.name);
    v(QStringLiteral("clt_resp"), c.manager);
    v(QStringLiteral("clt_nic"), c.vatNumber);
    v(QStringLiteral("clt_ad1"), c.address1);
    v(QStringLiteral("clt_ad2"), c.address2);
    v(QStringLiteral("clt_ad3"), c.address3);
    v(QStringLiteral("clt_cp"), c.postcode);
    v(QStringLiteral("clt_vil"), c.town);
    v(QStringLiteral("clt_fax"), c.fax);
    v(QStringLiteral("clt_tel"), c.phone);
    v(QStringLiteral("clt_fax2"), c.fax2);
    v(QStringLiteral("clt_tel2"), c.phone2);
    v(QStringLiteral("clt_mail"), c.mail);
    v(QStringLiteral("clt_adf1"), c.billing1);
    v(QStringLiteral("clt_adf2"), c.billing2);
    v(QStringLiteral("clt_adf3"), c.billing3);
    v(QStringLiteral("clt_cpf"), c.billingPostcode);
    v(QStringLiteral("clt_vilf"), c.billingTown);
    v(QStringLiteral("clt_adl1"), c.delivery1);
    v(QStringLiteral("clt_adl2"), c.delivery2);
    v(QStringLiteral("clt_adl3"), c.delivery3);
    v(QStringLiteral("clt_adl4"), c.delivery4);
    v(QStringLiteral("clt_cpl"), c.deliveryPostcode);
    // The town columns differ by their last letter: clt_vilf is the invoicing town, clt_vill the
    // delivery town. A swap would compile, since both fields are texts.
    v(QStringLiteral("clt_vill"), c.deliveryTown);
    v(QStringLiteral("clt_bque"), c.bank);
    v(QStringLiteral("clt_guic"), c.branch);
    v(QStringLiteral("clt_ncpt"), c.account);
    v(QStringLiteral("clt_rib"), c.ribKey);
    v(QStringLiteral("clt_dom"), c.domiciliation);
    v(QStringLiteral("clt_rglt"), c.payment);
    v(QStringLiteral("clt_exp"), c.exported);
    v(QStringLiteral("clt_trt"), c.billKind);
    v(QStringLiteral("clt_cdf"), c.family);
    v(QStringLiteral("clt_cdsf"), c.subFamily);
    v(QStringLiteral("clt_rep"), c.representative);
    v(QStringLiteral("clt_tar"), c.tariff);
    v(QStringLiteral("clt_rem"), c.discount);
    v(QStringLiteral("clt_crem"), c.discountCode);
    v(QStringLiteral("clt_exem"), c.extraCopies);
    v(QStringLiteral("clt_pf1"), c.period1);
    v(QStringLiteral("clt_pf2"), c.period2);
    v(QStringLiteral("clt_pf3"), c.period3);
    v(QStringLiteral("clt_bl"), c.grouped);
    v(QStringLiteral("clt_edtr"), c.statement);
    v(QStringLiteral("clt_rbl"), c.reminder);
    // Not to be confused with clt_ncpt above, which is the bank account number.
    v(QStringLiteral("clt_cpt"), c.ledgerAccount);
    v(QStringLiteral("clt_memo"), c.memo);
    v(QStringLiteral("clt_enc"), c.outstanding);
    v(QStringLiteral("clt_ffac"), c.invoicePerDelivery);
    v(QStringLiteral("clt_gra"), c.freeGoods);
    v(QStringLiteral("clt_csg"), c.depositsFlag);
    v(QStringLiteral("clt_tsp"), c.transport);
    v(QStringLiteral("clt_tour1"), c.tourDay);
    v(QStringLiteral("clt_edt"), c.directory);
    v(QStringLiteral("clt_edt_rem"), c.discountPrinted);
    v(QStringLiteral("clt_edt_rel"), c.reminderLevel);
    v(QStringLiteral("clt_d4"), c.statementPeriod);
    v(QStringLiteral("clt_consig"), c.deposits);
    v(QStringLiteral("clt_deconsig"), c.depositsReturned);
    v(QStringLiteral("clt_concess"), c.dealer);
    v(QStringLiteral("clt_rempa"), c.autoDiscount);
    v(QStringLiteral("clt_datcre"), c.created);
    v(QStringLiteral("clt_comm"), c.salesperson);
    v(QStringLiteral("clt_chemin"), c.documentsFolder);
    v(QStringLiteral("clt_histo"), c.garageHistory);
    v(QStringLiteral("clt_dat_rel"), c.reminderDate);
    v(QStringLiteral("clt_mon_rel"), c.reminderAmount);
    v(QStringLiteral("clt_stat"), c.stat);
    v(QStringLiteral("clt_cafe"), c.cafe);
    v(QStringLiteral("clt_deb"), c.from);
    v(QStringLiteral("clt_fin"), c.to);
    v(QStringLiteral("clt_memo_2"), c.memo2);
}

// A function template cannot be passed as an argument before its types are known; this generic
// lambda can, and lets the helpers pick the types for reading or writing.
const auto kCustomerFields = [](auto& c, auto& v) { customerFields(c, v); };

} // namespace

CustomerRecord customerOf(const db::Recordset& rs) { return records::read<CustomerRecord>(rs, kCustomerFields); }
CustomerRecord customerOf(const db::Cursor& c) { return records::read<CustomerRecord>(c, kCustomerFields); }

// Selects all columns so that customerOf can fill the whole record from the row. The code is bound
// as text and must carry its leading zeros, as in "000123".
db::RecordsetPtr openCustomer(const db::DatabasePtr& db, const QString& code) {
    return db::Recordset::open(db, QStringLiteral("select * from strclient where clt_cod = ?"), {code});
}

// A record read from a shorter column list can be written back: the columns it does not hold keep
// their stored values.
void setCustomerFields(db::Recordset& rs, const CustomerRecord& c) { records::write(rs, c, kCustomerFields); }

} // namespace data
