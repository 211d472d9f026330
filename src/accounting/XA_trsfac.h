#pragma once
// "Transfert ": posting of the invoices and credit notes up to a date to the
// accounting file, one piece per invoice; in the IR edition also the
// rebuilding of the export file for the outside accounting package.
#include "accounting/posting.h"
#include "accounting/screen_common.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>
#include <memory>

class XA_trsfac : public accounting::InvoiceListForm {
    Q_OBJECT
public:
    XA_trsfac();
    ~XA_trsfac() override;
    void Form_Load() override;

    void cmdok_Click();
    void cmdValide_Click();
    void Cmdabandon_Click();
    void Cmdciel_Click();

    ui::Frame* Frame2 = nullptr;
    std::array<ui::OptionButton*, 2> Option1{};
    ui::Frame* Frame3 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::Label* Label4 = nullptr;
    ui::CommandButton* Cmdciel = nullptr;

private:
    void finish(const QString& summary);
    std::unique_ptr<accounting::InvoiceTransfer> transfer_;
    QString datfac;
};
