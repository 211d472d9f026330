#pragma once
// Conversion screen: a delivery note into an invoice.
#include "documents/XA_trs_screen.h"

class XA_trsblv : public documents::ConversionScreen {
    Q_OBJECT
public:
    XA_trsblv() : ConversionScreen(documents::Conversion::DeliveryNoteToInvoice, QStringLiteral("XA_trsblv")) {}
};
