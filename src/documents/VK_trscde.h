#pragma once
// Conversion screen: a multi-depot order into a delivery note priced again, with the orders not yet delivered.
#include "documents/XA_trs_screen.h"

class VK_trscde : public documents::ConversionScreen {
    Q_OBJECT
public:
    VK_trscde() : ConversionScreen(documents::Conversion::DepotOrderToDeliveryNote, QStringLiteral("VK_trscde")) {}
};
