#include "printing/forms.h"

#include "platform/ui/forms.h"
#include "printing/MQ_facedt.h"

namespace printing {

void registerForms() { ZENDARO_FORM_FACTORY(MQ_facedt); }

} // namespace printing
