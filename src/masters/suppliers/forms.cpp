#include "masters/suppliers/forms.h"

#include "masters/suppliers/VK_conges.h"
#include "masters/suppliers/XA_fouges.h"
#include "platform/ui/forms.h"

namespace masters::suppliers {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_fouges);
    ZENDARO_FORM_FACTORY(VK_conges);
}

} // namespace masters::suppliers
