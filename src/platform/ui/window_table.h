#pragma once
// For a screen whose controls used to be laid on the window itself and are
// now built from a layout table into its scrolling content area: the screen
// keeps the look and keys it had.
#include "platform/ui/forms.h"

#include <QLayout>
#include <QStyle>

namespace ui::layout {

// The controls keep the window's own margin (the content area would take a
// child widget's), and the scrolling area takes no focus itself, so the
// screen opens on its first control.
inline void keepWindowLook(Form& screen) {
    if (QLayout* l = screen.contentArea()->layout()) {
        const int margin = screen.style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &screen);
        l->setContentsMargins(margin, margin, margin, margin);
    }
    if (auto* scroll = screen.findChild<QWidget*>(QStringLiteral("contentScroll"))) scroll->setFocusPolicy(Qt::NoFocus);
}

} // namespace ui::layout
