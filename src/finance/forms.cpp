/*
 * Registers the bill and bank file screens through ZENDARO_FORM_FACTORY, one call for each screen
 * class. The macro receives the class itself, so its header must be included here; XA_lcrned and
 * XA_lcrncpt share pending_lists.h.
 */
#include "finance/forms.h"

#include "finance/bills/GV_lcrann.h"
#include "finance/bills/XA_trtedt.h"
#include "finance/bills/XA_trtlcr.h"
#include "finance/bills/lcrdsk.h"
#include "finance/bills/lcrfile_screens.h"
#include "finance/bills/pending_lists.h"
#include "platform/ui/forms.h"

namespace finance {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_trtlcr);
    ZENDARO_FORM_FACTORY(XA_lcrned);
    ZENDARO_FORM_FACTORY(XA_lcrncpt);
    ZENDARO_FORM_FACTORY(XA_trtedt);
    ZENDARO_FORM_FACTORY(VK_lcrdsk);
    ZENDARO_FORM_FACTORY(GV_lcrdsk);
    ZENDARO_FORM_FACTORY(VK_lcredk);
    ZENDARO_FORM_FACTORY(GV_lcredk);
    ZENDARO_FORM_FACTORY(VK_lcrmaj);
    ZENDARO_FORM_FACTORY(GV_lcrmaj);
    ZENDARO_FORM_FACTORY(GV_lcrann);
}

} // namespace finance
