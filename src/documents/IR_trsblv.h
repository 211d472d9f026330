#pragma once
// Conversion screen: a delivery note into an invoice, with the notes not yet invoiced.
#include "documents/XA_trs_screen.h"

class IR_trsblv : public documents::ConversionScreen {
    Q_OBJECT
public:
    IR_trsblv() : ConversionScreen(documents::Conversion::ChainedNoteToInvoice, QStringLiteral("IR_trsblv")) {}
};
