#pragma once
// The conversion screens: one document shown by its number, its new date and
// due date, and a single button that converts it. XA_trscde (quote to
// delivery note), XA_trsblv (delivery note to invoice), XA_trsdev (quote to
// invoice), and the chain of the trade and multi-depot editions (IR_trsarcde,
// IR_trscde, IR_trsblv, IR_trsao, IR_trsfrs, VK_trscde) are one screen with a
// profile each (doc_convert.h). Three of them also list the documents still
// waiting for their conversion; opened without a number they show only that
// list.
#include "documents/core/doc_convert.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace ui {
class DataGrid;
class QueryModel;
} // namespace ui

namespace documents {

class ConversionScreen : public ui::Form {
    Q_OBJECT
public:
    ConversionScreen(Conversion c, const QString& name);
    ~ConversionScreen() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void cmdValide_Click();
    // The pending list (screens that have one).
    void cmdvisu_Click();
    void cmdquitte_Click();

    const ConversionProfile& profile() const;
    // The number of the document the screen converts (shown in Label2).
    QString number() const { return number_; }

    QWidget* Frame1 = nullptr;           // the document and its button
    ui::Label* Label1 = nullptr;         // text before the number
    ui::Label* Label2 = nullptr;         // the number
    ui::Label* Label3 = nullptr;         // text after the number
    ui::Label* Label4 = nullptr;         // caption of the date
    ui::Label* Label5 = nullptr;         // caption of the due date
    ui::MaskedDate* Mskfdat = nullptr;   // date of the new document
    ui::MaskedDate* Mskedat = nullptr;   // its due date
    ui::CommandButton* cmdValide = nullptr;
    // The pending list (nullptr on the screens without one).
    ui::DataGrid* DBGrid1 = nullptr;
    ui::CommandButton* cmdvisu = nullptr;
    ui::CommandButton* cmdquitte = nullptr;

private:
    bool showsDates() const;
    void handOffToPrinting(const ConversionResult& r);
    void reopenManager(const ConversionResult& r);
    void restoreManager();
    Conversion conversion_;
    QString number_;
    QString folder_;      // the folder of the documents: the data folder, or the one the request names
    bool managerHidden_ = false;
    ui::QueryModel* model_ = nullptr;
};

} // namespace documents
