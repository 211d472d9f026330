#include "maintenance/forms.h"

#include "maintenance/XA_outils.h"
#include "platform/ui/forms.h"

namespace maintenance {

void registerForms() { ZENDARO_FORM_FACTORY(XA_outils); }

} // namespace maintenance
