/*
 * Defines the form registration call, whose body is empty here.
 */
#include "masters/forms.h"

#include "platform/ui/forms.h"

namespace masters {

void registerForms() {
}

} // namespace masters
