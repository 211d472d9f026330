#include "printing/forms.h"

#include "platform/ui/forms.h"
#include "printing/DQ_facedt.h"
#include "printing/MQ_facedt.h"
#include "printing/NB_facedt.h"
#include "printing/QV_facedt.h"
#include "printing/UE_facedt.h"
#include "printing/YG_facedt.h"

namespace printing {

void registerForms() {
    ZENDARO_FORM_FACTORY(MQ_facedt);
    ZENDARO_FORM_FACTORY(QV_facedt);
    ZENDARO_FORM_FACTORY(YG_facedt);
    ZENDARO_FORM_FACTORY(NB_facedt);
    ZENDARO_FORM_FACTORY(DQ_facedt);
    ZENDARO_FORM_FACTORY(UE_facedt);
}

} // namespace printing
