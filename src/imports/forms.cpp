/*
 * Registers both editions of the article import screen, VK_import and GV_import.
 */
#include "imports/forms.h"

#include "imports/VK_import.h"
#include "platform/ui/forms.h"

namespace masters::imports {

void registerForms() {
    ZENDARO_FORM_FACTORY(VK_import);
    ZENDARO_FORM_FACTORY(GV_import);
}

} // namespace masters::imports
