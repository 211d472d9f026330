#pragma once
// Conversion screen: a delivery note into a supplier order.
#include "documents/XA_trs_screen.h"

class IR_trsfrs : public documents::ConversionScreen {
    Q_OBJECT
public:
    IR_trsfrs() : ConversionScreen(documents::Conversion::NoteToSupplierOrder, QStringLiteral("IR_trsfrs")) {}
};
