#include "documents/forms.h"

#include "documents/XA_blges.h"
#include "documents/XA_facges.h"
#include "platform/ui/forms.h"

namespace documents {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_facges);
    ZENDARO_FORM_FACTORY(XA_blges);
}

} // namespace documents
