#pragma once
// What the exchange screens share: their picture buttons.
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"

#include <QStyle>

namespace exchange {

// A layout table's row of a button showing one of the style's pictures
// (its row gives the tooltip that names it).
inline ui::layout::Slot pictureButton(ui::CommandButton*& member, QStyle::StandardPixmap icon) {
    return ui::layout::Slot(member, [icon](QWidget* parent, const QString& name, const QString&, const ui::layout::Options&) -> QWidget* {
        auto* b = new ui::CommandButton(QString(), parent, name);
        b->setIcon(parent->style()->standardIcon(icon));
        b->setIconSize(QSize(32, 32));
        return b;
    });
}

} // namespace exchange
