#pragma once
// "Edition des Statistiques" of the supplier orders: the sales statistics
// screen on the supplier profile of the edition (lines of cdefou.mdb, the
// supplier where the sales statistics have the customer).
#include "statistics/XA_staedt.h"

class XA_staedtfrs : public XA_staedt {
    Q_OBJECT
public:
    XA_staedtfrs();
};
