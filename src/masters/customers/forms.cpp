#include "masters/customers/forms.h"

#include "platform/ui/forms.h"

namespace masters::customers {

void registerForms() {
}

} // namespace masters::customers
