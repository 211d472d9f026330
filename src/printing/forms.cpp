/*
 * Puts the program's print forms within reach of callers that know them only by name. One function
 * makes a run of registrations, one form each, and it has to run before a caller loads any of
 * these forms.
 */
#include "printing/forms.h"

#include "platform/ui/forms.h"
#include "printing/DQ_facedt.h"
#include "printing/GV_cdefrsedt.h"
#include "printing/IR_facedt.h"
#include "printing/MQ_facedt.h"
#include "printing/NB_facedt.h"
#include "printing/QR_facedt.h"
#include "printing/QV_facedt.h"
#include "printing/TL_facedt.h"
#include "printing/UE_facedt.h"
#include "printing/VK_facedt.h"
#include "printing/VK_trsedt.h"
#include "printing/XA_edtfou.h"
#include "printing/WU_facedt.h"
#include "printing/XK_facedt.h"
#include "printing/YG_facedt.h"
#include "printing/YV_facedt.h"
#include "printing/ZH_facedt.h"
#include "printing/excise/excise_form.h"
#include "printing/zfacedtks.h"

namespace printing {

// No text name is passed beside the form, only its identifier, so renaming a form here also
// affects the callers that ask for it by name. A new form needs its declaration included above and
// its own entry here.
void registerForms() {
    ZENDARO_FORM_FACTORY(MQ_facedt);
    ZENDARO_FORM_FACTORY(QV_facedt);
    ZENDARO_FORM_FACTORY(YG_facedt);
    ZENDARO_FORM_FACTORY(NB_facedt);
    ZENDARO_FORM_FACTORY(DQ_facedt);
    ZENDARO_FORM_FACTORY(UE_facedt);
    ZENDARO_FORM_FACTORY(QR_facedt);
    ZENDARO_FORM_FACTORY(XK_facedt);
    ZENDARO_FORM_FACTORY(WU_facedt);
    ZENDARO_FORM_FACTORY(YV_facedt);
    ZENDARO_FORM_FACTORY(TL_facedt);
    ZENDARO_FORM_FACTORY(ZH_facedt);
    ZENDARO_FORM_FACTORY(zfacedtks);
    // The suffixed forms have no header of their own name among the includes; each is a separate
    // entry, not an option of VK_facedt.
    ZENDARO_FORM_FACTORY(VK_facedt49);
    ZENDARO_FORM_FACTORY(VK_facedt72);
    ZENDARO_FORM_FACTORY(VK_facedt45);
    ZENDARO_FORM_FACTORY(VK_facedt49b);
    ZENDARO_FORM_FACTORY(VK_facedt);
    ZENDARO_FORM_FACTORY(IR_facedt);
    ZENDARO_FORM_FACTORY(VK_trsedt);
    ZENDARO_FORM_FACTORY(GV_cdefrsedt);
    ZENDARO_FORM_FACTORY(XA_edtfou);
    ZENDARO_FORM_FACTORY(GV_facedt);
    ZENDARO_FORM_FACTORY(GV_facedt_une);
    ZENDARO_FORM_FACTORY(GV_local_facedt_une);
}

} // namespace printing
