#pragma once
// "Transfert ": posting of the invoices and credit notes up to a date to the
// accounting file, one piece per invoice; in the IR edition also the
// rebuilding of the export file for the outside accounting package.
#include "accounting/posting.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>
#include <memory>

class XA_trsfac : public ui::Form {
    Q_OBJECT
public:
    XA_trsfac();
    ~XA_trsfac() override;
    void Form_Load() override;

    void Mskdat_LostFocus();
    void cmdok_Click();
    void cmdValide_Click();
    void Cmdabandon_Click();
    void Cmdciel_Click();

    ui::Label* Label1 = nullptr;
    ui::Frame* Frame1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::MaskedDate* Mskdat = nullptr;
    ui::CommandButton* cmdok = nullptr;
    ui::Frame* Frame2 = nullptr;
    std::array<ui::OptionButton*, 2> Option1{};
    ui::DataGrid* DBGrid1 = nullptr;
    ui::CommandButton* cmdValide = nullptr;
    ui::CommandButton* Cmdabandon = nullptr;
    ui::Frame* Frame3 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::Label* Label4 = nullptr;
    ui::CommandButton* Cmdciel = nullptr;

    // The invoices listed by the last selection, in date then number order.
    QStringList selected() const { return selected_; }

private:
    void finish(const QString& summary);
    std::unique_ptr<accounting::InvoiceTransfer> transfer_;
    ui::QueryModel* model_ = nullptr;
    QStringList selected_;
    QString datfac;
};
