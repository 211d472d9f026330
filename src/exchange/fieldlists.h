#pragma once
// The fields that travel between two copies of a table, in the order they are
// written: one place for every exchange (representatives, the local folder,
// the sites). A list names fields that both copies hold under the same name;
// each value goes across unchanged (a Null stays Null) and a field outside the
// list holds the target table's default in a new row.
#include <QString>
#include <QStringList>
#include <vector>

namespace exchange {

struct FieldList {
    QString table;
    QStringList fields;
};

// Customers and articles created at head office from a representative's main
// database, or put back into a representative's new copy of head office's
// (51 customer fields, 69 article fields).
const FieldList& exchangedCustomerFields();
const FieldList& exchangedArticleFields();

// Master data copied into the local folder: customers, articles and special
// prices. Beside the fields the copy always carried, the fields the local
// document manager reads (clt_adl4, clt_comm, clt_concess, clt_rempa,
// poid_art, enc_art, pau_art, rempa_art).
const FieldList& localCustomerFields();
const FieldList& localArticleFields();
const FieldList& localSpecialPriceFields();

// Documents: the header and line fields every edition exchanges (quotes
// integrated at head office, local documents returned to the data folder),
// and the bill-of-exchange fields of a returned invoice.
const FieldList& documentHeaderFields();
const FieldList& documentLineFields();
const FieldList& billFields();

// The multi-depot edition's sites: what travels through the site exchange
// database extract.mdb (customers, prospects, transfer notes, delivery notes
// and invoices) and what head office pushes into a site's main database.
const FieldList& siteCustomerFields();          // 55 fields
const FieldList& siteProspectFields();          // 43 fields
const FieldList& siteTransferHeaderFields();    // 28 fields
const FieldList& siteTransferLineFields();      // 12 fields
const FieldList& siteDocumentHeaderFields();    // 55 fields
const FieldList& siteDocumentLineFields();      // 33 fields
// A site article head office lacks (86 fields, counters and version included).
const FieldList& siteArticleFields();
// A stock movement recorded at a site, as it travels to head office.
const FieldList& siteMovementFields();
// What head office's articles write over a site's (key and counters apart).
const FieldList& pushedArticleFields();
// The supplier file replacing a site's.
const FieldList& pushedSupplierFields();
// The parameter tables pushed to a site, each with its key.
struct KeyedList {
    FieldList list;
    QStringList key;
};
const std::vector<KeyedList>& pushedParameterTables();

// A list with further fields after its own (an edition's further fields).
FieldList extended(const FieldList& list, const QStringList& further);

} // namespace exchange
