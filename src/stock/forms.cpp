/*
 * Hands the eight stock screen classes to the form factory, one macro call per class. A new stock
 * screen needs its declaration included here and its own call in registerForms.
 */
#include "stock/forms.h"

#include "platform/ui/forms.h"
#include "stock/FRS_visubl.h"
#include "stock/GV_inventaire.h"
#include "stock/VK_stkincedt.h"
#include "stock/XA_stkcal.h"
#include "stock/XA_stkedt.h"
#include "stock/XA_stkges.h"
#include "stock/XA_stkstat.h"

namespace stock {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_stkges);
    ZENDARO_FORM_FACTORY(XA_stkedt);
    ZENDARO_FORM_FACTORY(FRS_visubl);
    ZENDARO_FORM_FACTORY(XA_stkcal);
    ZENDARO_FORM_FACTORY(VK_stkcal);
    ZENDARO_FORM_FACTORY(VK_stkincedt);
    ZENDARO_FORM_FACTORY(GV_inventaire);
    ZENDARO_FORM_FACTORY(XA_stkstat);
}

} // namespace stock
