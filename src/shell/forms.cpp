/*
 * Ties four screen classes to the form registry, from which they are opened by name.
 */
#include "shell/forms.h"

#include "shell/XA_menu.h"
#include "shell/zcmodcs.h"
#include "shell/zcsecret.h"

namespace shell {

void registerForms() {
    ZENDARO_FORM_FACTORY(zcsecret);
    ZENDARO_FORM_FACTORY(XA_menu);
    ZENDARO_FORM_FACTORY(zcmodcs1);
    ZENDARO_FORM_FACTORY(zcmodcs2);
}

} // namespace shell
