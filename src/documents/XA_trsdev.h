#pragma once
// Conversion screen: a quote into an invoice (a delivery note in the multi-depot edition).
#include "documents/XA_trs_screen.h"

class XA_trsdev : public documents::ConversionScreen {
    Q_OBJECT
public:
    XA_trsdev() : ConversionScreen(documents::Conversion::QuoteToInvoice, QStringLiteral("XA_trsdev")) {}
};
