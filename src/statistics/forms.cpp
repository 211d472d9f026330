/*
 * Lists the form classes of the statistics module, menus and screens alike, for the form factory
 * macro; a new screen needs its include and its line here.
 */
#include "statistics/forms.h"

#include "platform/ui/forms.h"
#include "statistics/IR_staedt.h"
#include "statistics/XA_menustat.h"
#include "statistics/XA_staedt.h"
#include "statistics/XA_staedtfrs.h"
#include "statistics/XA_staint.h"

namespace statistics {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_menustat);
    ZENDARO_FORM_FACTORY(XA_menustatfrs);
    ZENDARO_FORM_FACTORY(XA_staedt);
    ZENDARO_FORM_FACTORY(IR_staedt);
    ZENDARO_FORM_FACTORY(XA_staedtfrs);
    ZENDARO_FORM_FACTORY(XA_staint);
}

} // namespace statistics
