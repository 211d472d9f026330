/*
 * Hands the accounting transfer's four screen classes to the form factory macro, so their headers
 * are included here.
 */
#include "accounting/forms.h"

#include "accounting/GV_trsfac.h"
#include "accounting/VK_trscpt.h"
#include "accounting/XA_trsfac.h"
#include "platform/ui/forms.h"

namespace accounting {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_trsfac);
    ZENDARO_FORM_FACTORY(GV_trsfac);
    ZENDARO_FORM_FACTORY(GV_trsfac0);
    ZENDARO_FORM_FACTORY(VK_trscpt);
}

} // namespace accounting
