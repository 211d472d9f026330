#pragma once
// Conversion screen: a quote into an acknowledged customer order.
#include "documents/XA_trs_screen.h"

class IR_trsarcde : public documents::ConversionScreen {
    Q_OBJECT
public:
    IR_trsarcde() : ConversionScreen(documents::Conversion::QuoteToOrder, QStringLiteral("IR_trsarcde")) {}
};
