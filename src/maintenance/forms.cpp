/*
 * Registers the maintenance screens with the form factory macro, then installs the menu utilities,
 * all through the single entry point registerForms.
 */
#include "maintenance/forms.h"

#include "maintenance/XA_outils.h"
#include "maintenance/menu_utilities/menu_hooks.h"
#include "maintenance/search/XA_recttc.h"
#include "maintenance/utilities/zoutmaj.h"
#include "platform/ui/forms.h"

namespace maintenance {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_outils);
    ZENDARO_FORM_FACTORY(zoutmaj);
    ZENDARO_FORM_FACTORY(XA_recttc);
    installMenuUtilities();
}

} // namespace maintenance
