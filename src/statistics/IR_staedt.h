#pragma once
// "Edition des Statistiques sur commandes  en cours": the statistics of the
// customer orders still in progress, the sales statistics screen on the
// orders profile (lines of commande.mdb whose order is open, customers
// flagged "O").
#include "statistics/XA_staedt.h"

class IR_staedt : public XA_staedt {
    Q_OBJECT
public:
    IR_staedt();
};
