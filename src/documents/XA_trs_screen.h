#pragma once
// The conversion screens: one document shown by its number, its new date and
// due date, and a single button that converts it. XA_trscde (quote to
// delivery note), XA_trsblv (delivery note to invoice) and XA_trsdev (quote to
// invoice) are one screen with a profile each (doc_convert.h).
#include "documents/core/doc_convert.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace documents {

class ConversionScreen : public ui::Form {
    Q_OBJECT
public:
    ConversionScreen(Conversion c, const QString& name);
    ~ConversionScreen() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void cmdValide_Click();

    const ConversionProfile& profile() const;
    // The number of the document the screen converts (shown in Label2).
    QString number() const { return number_; }

    ui::Label* Label1 = nullptr;         // text before the number
    ui::Label* Label2 = nullptr;         // the number
    ui::Label* Label3 = nullptr;         // text after the number
    ui::MaskedDate* Mskfdat = nullptr;   // date of the new document
    ui::MaskedDate* Mskedat = nullptr;   // its due date
    ui::CommandButton* cmdValide = nullptr;

private:
    void handOffToPrinting(const ConversionResult& r);
    void restoreManager();
    Conversion conversion_;
    QString number_;
    bool managerHidden_ = false;
};

} // namespace documents
