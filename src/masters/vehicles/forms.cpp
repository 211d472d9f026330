#include "masters/vehicles/forms.h"

#include "masters/vehicles/XA_vehges.h"
#include "platform/ui/forms.h"

namespace masters::vehicles {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_vehges);
}

} // namespace masters::vehicles
