#pragma once
// Rules of the prospect file that need no window: the card as field values,
// its write into a record, the code ranges of the sites, the save (a code
// taken inside the write, an edit only over an unchanged row) and the
// transfer of a prospect into the customer file.
#include "masters/common/sql_query.h"
#include "masters/customers/customer_rules.h"
#include "platform/db/db.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace masters::prospects {

using masters::SqlQuery;
using masters::customers::CodeRange;

inline const QString kTransferredMark = QStringLiteral("T");
inline const QString kNewMark = QStringLiteral("N");
using masters::customers::kDeletedMark;

// The fields of the card's text boxes written as typed, in the order of the
// table (clt_int to clt_vill).
const QStringList& prospectBoxFields();
// The card: field name → text (clt_cod, the box fields, clt_exp, clt_memo,
// clt_cdf, clt_cdsf, clt_rep, clt_0 .. clt_9).
using ProspectCard = QMap<QString, QString>;
// The card of the current record (Null reads as empty; family, sub-family and
// representative as "000", "000", "00" when Null, the export flag as "N").
ProspectCard prospectCardOf(const db::Recordset& rs);
// Writes the card into the current record (in add or edit mode): the code on
// six digits, the account "411" + that code, the département from the postal
// code. The transfer mark is not written.
void writeProspect(db::Recordset& rs, const ProspectCard& card);

// Range of the codes of new prospects, and of the customers a transfer adds,
// for the site code gl_uti: Ostrane below "720000", Le Tarbel below "DEP000", any
// other site the six-digit codes.
CodeRange prospectCodeRange(const QString& site);

// Saving a card. `numbered`: a new card under the code the screen proposed,
// which takes the next free code of the site's range inside the write.
// Editing writes only over the row as `image` holds it.
struct SaveOutcome {
    enum Status { Saved, Exists, Missing, RangeFull } status = Saved;
    QString code;   // the code written
};
SaveOutcome saveProspect(db::Database& db, const ProspectCard& card, bool adding, bool numbered, const QString& site,
                         const db::RowImage& image);

// Turns a prospect into a customer in one transaction: the customer takes
// the next code of the site's range, its account is "411" + that code; the
// prospect is then deleted or marked "T". A prospect already marked "T" is
// refused, as is one another workstation changed since `image` was read.
struct TransferOutcome {
    enum Status { Done, AlreadyTransferred, Missing, RangeFull } status = Done;
    QString customerCode;
};
TransferOutcome transferProspect(db::Database& db, const QString& prospectCode, const QString& site, bool deleteProspect,
                                 const db::RowImage& image = {});

// The prospect list: every prospect in the order of a column ("Code", "Nom",
// "C.Postal", "Ville"), or those whose name begins with `name` in name order.
QStringList prospectListFields();
QStringList prospectListCaptions();
SqlQuery prospectListQuery(int orderColumn);
SqlQuery prospectNameQuery(const QString& name);

} // namespace masters::prospects
