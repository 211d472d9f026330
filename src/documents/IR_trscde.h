#pragma once
// Conversion screen: an order into a delivery note, with the orders not yet delivered.
#include "documents/XA_trs_screen.h"

class IR_trscde : public documents::ConversionScreen {
    Q_OBJECT
public:
    IR_trscde() : ConversionScreen(documents::Conversion::OrderToDeliveryNote, QStringLiteral("IR_trscde")) {}
};
