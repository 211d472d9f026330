#include "masters/articles/forms.h"

#include "masters/articles/GV_artges.h"
#include "masters/articles/VK_artges.h"
#include "masters/articles/XA_artges.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"

namespace masters::articles {

void registerForms() {
    ZENDARO_FORM_FACTORY(XA_artges);
    ZENDARO_FORM_FACTORY(VK_artges);
    ZENDARO_FORM_FACTORY(GV_artges);
    // The article file as of 2012 is the beverage screen on its own table,
    // with the excise rates in force on the day it is opened.
    ui::forms::registerFactory(QStringLiteral("GV_artges2012"), [] {
        return static_cast<ui::Form*>(
            new GV_artges(beverage::articleFile2012Profile(vb::Date().toString(QStringLiteral("yyyyMMdd")))));
    });
}

} // namespace masters::articles
