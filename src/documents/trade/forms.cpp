/*
 * Adds the IR_negoce screen to the form registry through its factory macro.
 */
#include "documents/trade/forms.h"

#include "documents/trade/IR_negoce.h"
#include "platform/ui/forms.h"

namespace documents::trade {

void registerForms() { ZENDARO_FORM_FACTORY(IR_negoce); }

} // namespace documents::trade
