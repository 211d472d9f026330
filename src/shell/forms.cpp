#include "shell/forms.h"

#include "shell/XA_menu.h"
#include "shell/zcsecret.h"

namespace shell {

void registerForms() {
    ZENDARO_FORM_FACTORY(zcsecret);
    ZENDARO_FORM_FACTORY(XA_menu);
}

} // namespace shell
