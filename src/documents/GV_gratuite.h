#pragma once
// "Calcul des gratuités" (beverage edition): the criteria of the sales
// statistics screen, a period always within one calendar year from its first
// of January; "&Valider" copies and categorises the invoice lines of the
// period and rebuilds the customers' free-goods balances, "&Edition" prints
// the statement (and at a year end writes the carry into the history).
#include "statistics/XA_staedt.h"

class GV_gratuite : public XA_staedt {
    Q_OBJECT
public:
    GV_gratuite();
    ~GV_gratuite() override;
    void Form_Load() override;

    void Mskdeb_LostFocus();
    void Mskfin_LostFocus();
    void cmdValide_Click() override;
    void cmdAnnule_Click() override;
    void CmdImp_Click() override;

    QString histo_grat = QStringLiteral("N");   // "O": write the year-end history with the statement
    int rowsFound = 0;                          // lines of the final selection of the last run
    QString balances;                           // signature of the balances this run wrote
};
