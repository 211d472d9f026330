/*
 * Registers the three vehicle forms with the form registry; a new form in this area needs its own
 * line here.
 */
#include "masters/vehicles/forms.h"

#include "masters/vehicles/XA_vehges.h"
#include "masters/vehicles/XA_vehhis.h"
#include "platform/ui/forms.h"

namespace masters::vehicles {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_vehges);
    ZENDARO_FORM_FACTORY(XA_vehhis);
    ZENDARO_FORM_FACTORY(XA_vehsuivi);
}

} // namespace masters::vehicles
