#include "masters/params/forms.h"

#include "platform/ui/forms.h"

namespace masters::params {

void registerForms() {
}

} // namespace masters::params
