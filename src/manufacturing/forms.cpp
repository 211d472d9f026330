/*
 * Hands the manufacturing form classes to the form factory in one call; a new screen needs both
 * its header and its factory line here.
 */
#include "manufacturing/forms.h"

#include "manufacturing/QM_fabfic.h"
#include "manufacturing/QM_fabmini.h"
#include "manufacturing/QM_presges.h"
#include "manufacturing/QM_stkges.h"
#include "platform/ui/forms.h"

namespace manufacturing {

void registerForms() {
    ZENDARO_FORM_FACTORY(QM_fabfic);
    ZENDARO_FORM_FACTORY(QM_fabmini);
    ZENDARO_FORM_FACTORY(QM_stkfab);
    ZENDARO_FORM_FACTORY(QM_stkges);
    ZENDARO_FORM_FACTORY(QM_presges);
    ZENDARO_FORM_FACTORY(QM_presedt);
}

} // namespace manufacturing
