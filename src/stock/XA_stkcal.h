#pragma once
// The stock recalculation screen, opened by the main menu for one of two jobs
// (gl_mode): "C" rebuilds every article's stock counters from the journal and
// the invoiced quantities of a date range; "I" writes inventory movements
// from the articles' current stock. Each job runs once and closes the screen.
// The work itself is in stock/recalc.h.
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "stock/recalc.h"

class XA_stkcal : public ui::Form {
    Q_OBJECT
public:
    XA_stkcal();
    ~XA_stkcal() override;

    void Form_Load() override;
    void Mskdeb_LostFocus();
    void Mskfin_LostFocus();
    void cmdcalcul_Click();
    void Cmdcalpl_Click();
    void mskdatinv_LostFocus();
    void cmdval_Click();

    ui::Frame* Frame1;             // recalculation (mode "C")
    ui::MaskedDate* Mskdeb;        // "depuis le : "
    ui::MaskedDate* Mskfin;        // "jusqu'au : "
    ui::CommandButton* cmdcalcul;  // recalculation of every edition but GV
    ui::CommandButton* Cmdcalpl;   // GV recalculation
    ui::Frame* Frame2;             // inventory generation (mode "I")
    ui::MaskedDate* mskdatinv;     // "date inventaire"
    ui::CommandButton* cmdval;

    QString xdate = QStringLiteral("00000000");    // start, "yyyymmdd"
    QString xdatef = QStringLiteral("00000000");   // end, "yyyymmdd"
    QString datinv;                                // inventory date "dd/mm/yyyy"

    // Tests: stop the next recalculation when this article is reached
    // (as the progress window's "Annuler" would).
    QString stopAtArticle;

private:
    void recalculate();
    QString dateOf(ui::MaskedDate* box, const QString& refusal, bool& refused);
};
