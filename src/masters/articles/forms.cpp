#include "masters/articles/forms.h"

#include "masters/articles/GV_artges.h"
#include "masters/articles/VK_artges.h"
#include "masters/articles/XA_artges.h"
#include "platform/ui/forms.h"

namespace masters::articles {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_artges);
    ZENDARO_FORM_FACTORY(VK_artges);
    ZENDARO_FORM_FACTORY(GV_artges);
}

} // namespace masters::articles
