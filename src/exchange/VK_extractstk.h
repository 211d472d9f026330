#pragma once
// "Extraction/intégration des mouvements de stocks": the stock movements
// recorded at a site (gl_typ_doc: Ivrene or Le Tarbel) brought into head office's
// journal and posted to head office's articles and depot stock. The exchange
// starts once the window shows, its progress on the screen.
#include "exchange/steprun.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class QProgressBar;

class VK_extractstk : public ui::Form {
    Q_OBJECT
public:
    VK_extractstk();
    void Form_Load() override;
    // The whole exchange: transfer, then posting, then the closing messages.
    void RunExchange();

    ui::Label* Label1;        // what is being done
    QProgressBar* Progress1;  // movements posted
    QString chemin_ext;       // the site folder ("" when unusable)

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString site_;
    bool pending_ = false;    // loaded, not yet run
    exchange::StepRun steps_{QStringLiteral("relancez l'échange des mouvements : ce qui est déjà fait ne sera pas pris deux fois.")};
};
