/*
 * Registers a factory for each of four exchange screens, whose headers are included here because
 * the macro takes their class names.
 */
#include "exchange/forms.h"

#include "exchange/IR_extract.h"
#include "exchange/VK_extract.h"
#include "exchange/VK_extractstk.h"
#include "exchange/XA_local_fic.h"
#include "platform/ui/forms.h"

namespace exchange {

void registerForms() {
    ZENDARO_FORM_FACTORY(IR_extract);
    ZENDARO_FORM_FACTORY(VK_extract);
    ZENDARO_FORM_FACTORY(VK_extractstk);
    ZENDARO_FORM_FACTORY(XA_local_fic);
}

} // namespace exchange
