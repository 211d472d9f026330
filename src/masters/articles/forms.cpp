#include "masters/articles/forms.h"

#include "platform/ui/forms.h"

namespace masters::articles {

void registerForms() {
}

} // namespace masters::articles
