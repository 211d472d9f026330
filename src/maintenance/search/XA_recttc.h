#pragma once
// Invoice search by amount: the invoices whose total including tax equals the
// amount typed, in the invoice file, and in the GV edition in the fuel and
// brewer invoice files where they exist. Nothing is written.
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>

namespace ui {
class QueryModel;
}

class XA_recttc : public ui::Form {
    Q_OBJECT
public:
    XA_recttc();
    ~XA_recttc() override;

    void Form_Load() override;
    void txtmonlig_LostFocus();
    void cmdok_Click();
    void CmdFin_Click();
    void cmdAnnule_Click();
    void SearchBeverageInvoices();
    void SearchFuelInvoices();
    void SearchBrewerInvoices();

    // The amount as the search compares it (two decimals), nullopt when the
    // text is not a number.
    static std::optional<double> typedAmount(const QString& text);
    static QString searchSql();

    ui::Frame *Frame1, *Frame3;
    ui::TextBox* txtmonlig;
    ui::CommandButton *cmdok, *cmdAnnule, *CmdFin;
    std::array<ui::OptionButton*, 3> Option1{};
    ui::DataGrid *DBGrid1, *DBGrid2, *DBGrid3;

private:
    void search(int option);
    std::array<ui::QueryModel*, 3> models_{};
};
