#pragma once
// "Transfert ETS GARVELINE ": the GV edition's choice of the invoices to
// transfer; validation copies them into the workstation's work file and
// hands over to GV_trsfac0, which posts them.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class GV_trsfac : public ui::Form {
    Q_OBJECT
public:
    GV_trsfac();
    void Form_Load() override;

    void Mskdat_LostFocus();
    void cmdok_Click();
    void cmdValide_Click();
    void Cmdabandon_Click();

    ui::Frame* Frame1 = nullptr;
    ui::Label* Label1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::MaskedDate* Mskdat = nullptr;
    ui::CommandButton* cmdok = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::CommandButton* cmdValide = nullptr;
    ui::CommandButton* Cmdabandon = nullptr;

    QStringList selected() const { return selected_; }

private:
    db::DatabasePtr Db1;   // vente.mdb
    ui::QueryModel* model_ = nullptr;
    QStringList selected_;
};

// "Transfert Factures Garveline TERMINE": its load posts the work copy.
class GV_trsfac0 : public ui::Form {
    Q_OBJECT
public:
    GV_trsfac0();
    void Form_Load() override;
    ui::Label* Label1 = nullptr;
};
