/*
 * Gives the form registry one factory per prospect screen; a screen added to this area needs its
 * own line here.
 */
#include "masters/prospects/forms.h"

#include "masters/prospects/XA_proedt.h"
#include "masters/prospects/XA_proges.h"
#include "masters/prospects/XA_suivi.h"
#include "platform/ui/forms.h"

namespace masters::prospects {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_proges);
    ZENDARO_FORM_FACTORY(XA_proedt);
    ZENDARO_FORM_FACTORY(XA_suivi);
}

} // namespace masters::prospects
