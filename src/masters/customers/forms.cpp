/*
 * Hands the classes XA_cltges and GV_tarif to the factory macro, which needs both headers.
 */
#include "masters/customers/forms.h"

#include "masters/customers/GV_tarif.h"
#include "masters/customers/XA_cltges.h"
#include "platform/ui/forms.h"

namespace masters::customers {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_cltges);
    ZENDARO_FORM_FACTORY(GV_tarif);
}

} // namespace masters::customers
