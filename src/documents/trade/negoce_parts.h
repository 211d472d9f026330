#pragma once
// The controls the trade operations screen is built of: boxes, masked
// months and dates, buttons with a picture, captions.
#include "platform/ui/controls.h"

#include <QLabel>
#include <QStyle>

namespace documents::trade::parts {

inline ui::TextBox* textBox(QWidget* parent, const char* name, int width = 0) {
    auto* b = new ui::TextBox(parent, QString::fromLatin1(name));
    if (width > 0) b->setMaximumWidth(width);
    return b;
}

// A month "##/####" or a date "##/##/####". A filter box shows its month
// ("mmm-yyyy") or its date ("dd-mmm-yyyy") by name while it is not edited.
enum class Shown { AsTyped, ByName };
inline ui::MaskedDate* masked(QWidget* parent, const char* name, bool month, Shown shown = Shown::AsTyped) {
    auto* m = new ui::MaskedDate(parent, QString::fromLatin1(name));
    if (month) m->setMask(QStringLiteral("##/####"));
    if (shown == Shown::ByName) m->setFormat(month ? QStringLiteral("mmm-yyyy") : QStringLiteral("dd-mmm-yyyy"));
    m->setFixedWidth(ui::widthForChars(m, month ? 9 : 11));
    return m;
}

// A button with its caption and a picture beside it (none: caption alone);
// a picture button has no caption and says what it does as a tip.
inline ui::CommandButton* button(QWidget* parent, const char* name, const QString& caption,
                                 QStyle::StandardPixmap icon = QStyle::SP_CustomBase, const QString& tip = QString()) {
    auto* b = new ui::CommandButton(caption, parent, QString::fromLatin1(name));
    if (icon != QStyle::SP_CustomBase) b->setIcon(parent->style()->standardIcon(icon));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}
inline ui::CommandButton* picture(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip) {
    return button(parent, name, QString(), icon, tip);
}

inline QLabel* caption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

} // namespace documents::trade::parts
