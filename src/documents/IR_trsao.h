#pragma once
// Conversion screen: a call for tenders into a supplier order.
#include "documents/XA_trs_screen.h"

class IR_trsao : public documents::ConversionScreen {
    Q_OBJECT
public:
    IR_trsao() : ConversionScreen(documents::Conversion::TendersToSupplierOrder, QStringLiteral("IR_trsao")) {}
};
