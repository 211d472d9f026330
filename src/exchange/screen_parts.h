#pragma once
// What the exchange screens share: their picture buttons.
#include "platform/ui/controls.h"

#include <QStyle>

namespace exchange {

inline ui::CommandButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip) {
    auto* b = new ui::CommandButton(QString(), parent, QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(32, 32));
    b->setToolTip(tip);
    return b;
}

} // namespace exchange
