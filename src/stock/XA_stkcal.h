#pragma once
// The stock recalculation screen, opened by the main menu for one of two jobs
// (gl_mode): "C" rebuilds the stock counters from the journal and the
// documents of a date range; "I" writes inventory movements from the current
// stock. Each job runs once and closes the screen. The work itself is in
// stock/recalc.h.
//
// Two members, one screen: XA_stkcal works on the articles' counters,
// VK_stkcal (multi-depot edition) on the stock per depot and then the
// articles' counters. Their differences are the screen's profile.
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "stock/recalc.h"

namespace stock {
struct StkcalProfile {
    const char* name;                    // the screen
    QString recalcCaption;               // Label1
    QStringList sources;                 // the sources listed under it
    bool depots = false;                 // the stock per depot (VK_stkcal)
};
const StkcalProfile& articleStkcalProfile();
const StkcalProfile& depotStkcalProfile();
} // namespace stock

class XA_stkcal : public ui::Form {
    Q_OBJECT
public:
    explicit XA_stkcal(const stock::StkcalProfile& profile = stock::articleStkcalProfile());
    const stock::StkcalProfile& profile() const { return profile_; }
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
    const stock::StkcalProfile& profile_;
    void recalculate();
    bool runDepotRecalculation(const stock::RecalcProgress& step);
    bool generationRefused();
    QString dateOf(ui::MaskedDate* box, const QString& refusal, bool& refused);
};

// The depot stock recalculation of the multi-depot edition.
class VK_stkcal : public XA_stkcal {
    Q_OBJECT
public:
    VK_stkcal() : XA_stkcal(stock::depotStkcalProfile()) {}
};
