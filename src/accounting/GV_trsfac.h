#pragma once
// "Transfert ETS GARVELINE ": the GV edition's choice of the invoices to
// transfer; validation copies them into the workstation's work file and
// hands over to GV_trsfac0, which posts them.
#include "accounting/screen_common.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class GV_trsfac : public accounting::InvoiceListForm {
    Q_OBJECT
public:
    GV_trsfac();
    void Form_Load() override;

    void cmdok_Click();
    void cmdValide_Click();
    void Cmdabandon_Click();

private:
    db::DatabasePtr Db1;   // vente.mdb
};

// "Transfert Factures Garveline TERMINE": its load posts the work copy.
class GV_trsfac0 : public ui::Form {
    Q_OBJECT
public:
    GV_trsfac0();
    void Form_Load() override;
    ui::Label* Label1 = nullptr;
};
