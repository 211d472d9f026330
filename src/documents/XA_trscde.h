#pragma once
// Conversion screen: a quote into a delivery note.
#include "documents/XA_trs_screen.h"

class XA_trscde : public documents::ConversionScreen {
    Q_OBJECT
public:
    XA_trscde() : ConversionScreen(documents::Conversion::QuoteToDeliveryNote, QStringLiteral("XA_trscde")) {}
};
