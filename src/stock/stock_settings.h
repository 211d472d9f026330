#pragma once
// Fixed values of the stock screens, in one place.
#include <QString>
#include <QStringList>
#include <vector>

namespace stock {

// Waiting supplier delivery-note lines are listed from this sortable date on
// (a text comparison "tri_stk > cut-off": deliveries from 1 April 2012).
inline const QString kPendingNotesCutOff = QStringLiteral("20120400");

// Second retrocession tariff = first retrocession tariff times this factor.
constexpr double kRetrocessionFactor = 1.13;

// Depots of the multi-depot edition: the option of the depot frame, its
// caption, the depot code written in the movements and the user code whose
// new movements default to it.
struct Depot {
    int option;          // element of Option1 in the "Dépôt mouvementé" frame
    QString caption;     // "OSTRANE"
    QString code;        // "DEP049"
    QString userCode;    // the user code of the depot (shell::Depot::user)
};
const std::vector<Depot>& depots();
// Option of the "CLIENT" choice: the depot is the customer code.
constexpr int kCustomerDepotOption = 2;
inline const QString kCustomerDepotCaption = QStringLiteral("CLIENT");
// The customer list's last row, "999999 # Client inconnu": a depot for a
// customer who has no card.
inline const QString kUnknownCustomerCode = QStringLiteral("999999");
// Depot code of an option (empty for the customer option or an unknown one).
QString depotCode(int option);
// Option selected by default for a user code, -1 when the user code has none.
int defaultDepotOption(const QString& userCode);

// Site that has taken over a movement once the exchange has sent it.
inline const QString kHeadOfficeName = QStringLiteral("Ostrane");

} // namespace stock
