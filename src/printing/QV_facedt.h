#pragma once
// The QUOVAN print form: invoices, delivery notes and proformas on the
// family's page, without letterhead, with the conditions-of-sale line under
// the payment terms of an invoice.
#include "printing/layout_form.h"

class QV_facedt : public printing::LayoutForm {
    Q_OBJECT
public:
    QV_facedt();
    static printing::PrintFormSetup formSetup();
    static printing::PageLayout pageLayout();
};
