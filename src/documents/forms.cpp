/*
 * Ties the document screens to the form registry, so that they can be opened by name without the
 * caller including their headers. Registration has to come before the first opening by name:
 * loadPrintForm asks the registry whether a factory exists and reports the form as missing if
 * there is none.
 */
#include "documents/forms.h"

#include "documents/GV_cdesaisie.h"
#include "documents/GV_cdetyp.h"
#include "documents/GV_d4.h"
#include "documents/GV_edtdiv.h"
#include "documents/GV_gratuite.h"
#include "documents/IR_gesfoucde.h"
#include "documents/IR_trscde.h"
#include "documents/IR_trsblv.h"
#include "documents/VK_trscde.h"
#include "documents/IR_trsarcde.h"
#include "documents/IR_trsao.h"
#include "documents/IR_trsfrs.h"
#include "documents/VK_recaptf.h"
#include "documents/XA_blges.h"
#include "documents/XA_facdiv.h"
#include "documents/XA_facedt.h"
#include "documents/XA_facges.h"
#include "documents/XA_local_facges.h"
#include "documents/XA_trsblv.h"
#include "documents/XA_trscde.h"
#include "documents/XA_trsdev.h"
#include "documents/XA_recapfac.h"
#include "documents/XA_reledt.h"
#include "documents/XA_trsedt.h"
#include "documents/XA_trsges.h"
#include "platform/ui/forms.h"

namespace documents {

// A new screen needs both its header above and a line here. Leaving out the line still compiles,
// and the gap shows only at run time, when something asks for the form by its name.
void registerForms() {
    ZENDARO_FORM_FACTORY(XA_facges);
    ZENDARO_FORM_FACTORY(IR_gesfoucde);
    ZENDARO_FORM_FACTORY(XA_local_facges);
    ZENDARO_FORM_FACTORY(XA_blges);
    ZENDARO_FORM_FACTORY(XA_trscde);
    ZENDARO_FORM_FACTORY(XA_trsblv);
    ZENDARO_FORM_FACTORY(XA_trsdev);
    ZENDARO_FORM_FACTORY(IR_trscde);
    ZENDARO_FORM_FACTORY(IR_trsblv);
    ZENDARO_FORM_FACTORY(VK_trscde);
    ZENDARO_FORM_FACTORY(IR_trsarcde);
    ZENDARO_FORM_FACTORY(IR_trsao);
    ZENDARO_FORM_FACTORY(IR_trsfrs);
    ZENDARO_FORM_FACTORY(XA_facedt);
    ZENDARO_FORM_FACTORY(XA_trsedt);
    ZENDARO_FORM_FACTORY(XA_trsges);
    ZENDARO_FORM_FACTORY(XA_facdiv);
    ZENDARO_FORM_FACTORY(XA_reledt);
    ZENDARO_FORM_FACTORY(XA_recapfac);
    ZENDARO_FORM_FACTORY(VK_recaptf);
    ZENDARO_FORM_FACTORY(GV_edtdiv);
    ZENDARO_FORM_FACTORY(GV_gratuite);
    ZENDARO_FORM_FACTORY(GV_d4);
    ZENDARO_FORM_FACTORY(GV_cdetyp);
    ZENDARO_FORM_FACTORY(GV_cdesaisie);
}

} // namespace documents
