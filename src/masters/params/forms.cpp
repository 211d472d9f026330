/*
 * Registers the XA_parges screen through the form factory macro when registerForms is called.
 */
#include "masters/params/forms.h"

#include "masters/params/XA_parges.h"
#include "platform/ui/forms.h"

namespace masters::params {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_parges);
}

} // namespace masters::params
