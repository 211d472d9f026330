#include "documents/forms.h"

#include "documents/XA_facges.h"
#include "documents/XA_trsblv.h"
#include "documents/XA_trscde.h"
#include "documents/XA_trsdev.h"
#include "platform/ui/forms.h"

namespace documents {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_facges);
    ZENDARO_FORM_FACTORY(XA_trscde);
    ZENDARO_FORM_FACTORY(XA_trsblv);
    ZENDARO_FORM_FACTORY(XA_trsdev);
}

} // namespace documents
