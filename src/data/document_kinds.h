#pragma once
// The kinds of documents, and the one mapping between a kind and the code
// stored for it (fac_typ, gl_typ_doc, the print hand-offs: "FAC", "BLV"...).
// The kind is named documents::Kind everywhere; it sits with the data so that
// the shell's requests and every area above can carry it.
#include <QString>

namespace documents {

// Document kinds, numbered as the document manager's kind choice numbers
// them. APO and CDF are the supplier kinds (calls for tenders, supplier
// orders). FBL and BCG are asked of the print forms only: invoices made from
// delivery notes, and the deconsignation notes of the consignment file.
enum class Kind { CDE = 0, DEV = 1, CSG = 2, BLV = 3, FAC = 4, FAH = 5, APO = 6, CDF = 7, FBL = 8, BCG = 9, Other = 10 };
// A kind of the supplier document manager.
inline bool isSupplierKind(Kind k) { return k == Kind::APO || k == Kind::CDF; }
// A kind only print forms are asked for; no document manager lists it.
inline bool isPrintOnlyKind(Kind k) { return k == Kind::FBL || k == Kind::BCG; }
Kind kindFromCode(const QString& code);   // "FAC" → Kind::FAC; anything else Other
QString kindCode(Kind k);                 // "" for Other

} // namespace documents
