#pragma once
// Printed layouts of the bill screens, drawn on any print surface in twips:
// the two pending-bill lists, the paper bill forms, the remittance bill form
// and the remittance slip.
#include "finance/bills/bankfile.h"
#include "platform/db/db.h"
#include "platform/print/surface.h"

namespace finance {

// "Liste des LCR non editees" / "Liste des LCR non transférées en compta",
// over the rows of the recordset from its first one.
void printPendingLcrList(print::PrintSurface& p, db::Recordset& rs);
void printUnpostedLcrList(print::PrintSurface& p, db::Recordset& rs);

// Drawer block of a paper bill: the edition's firm.
struct Drawer {
    QString name, street, town;
};
// The paper bill layout of an edition: "VK" (three to a page) or "QM" (two);
// nothing for any other edition. The drawer street and town lines are
// settings ([traite_VK] / [traite_QM] rue, ville of zendaro.ini).
bool hasPaperBillLayout(const QString& edition);
Drawer paperBillDrawer(const QString& edition);
// Prints one bill from y, then moves y to the next bill (new page when full).
void printPaperBill(print::PrintSurface& p, const QString& edition, const RemittanceBill& bill, const vb::Money& amount,
                    bool grouped, const QString& currency, double& y);

// One remittance bill form (three to a page).
void printRemittanceForm(print::PrintSurface& p, const Drawer& drawer, const RemittanceBill& bill, const vb::Money& amount,
                         double& y);
// The forms of a remittance: one per drawee group whose total is positive,
// printed with the values of the group's last bill.
void printRemittanceForms(print::PrintSurface& p, const Drawer& drawer, const std::vector<RemittanceBill>& bills);

// "######0.00" with the workstation's decimal separator: the amount rounded
// to the cent as the mask rounds it.
QString billAmount(const vb::Money& v);
// The amount of a cents zone of a bank file ("0000017015" is 170,15).
vb::Money fileAmount(const QString& centsZone);

// The remittance slip of a file read into lines.
struct SlipFigures {
    QString count;        // "000"
    vb::Money total;      // euros
    bool francs = false;  // VK header with "F" in column 81
};
SlipFigures slipFigures(BankFileKind kind, const std::vector<RemittanceLine>& rows);
void printRemittanceSlip(print::PrintSurface& p, const RemittanceSettings& s, const std::vector<RemittanceLine>& rows);

} // namespace finance
