#pragma once
// The controls the trade operations screen is built of, as rows of its
// layout tables: buttons with a picture, masked months and dates.
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"

#include <QStyle>

namespace documents::trade::parts {

// A button with a picture beside its caption; a picture button has no
// caption and says what it does as its tip.
inline ui::layout::Slot withIcon(ui::CommandButton*& member, QStyle::StandardPixmap icon) {
    return ui::layout::Slot(member, [icon](QWidget* parent, const QString& name, const QString& caption,
                                           const ui::layout::Options&) -> QWidget* {
        auto* b = new ui::CommandButton(caption, parent, name);
        b->setIcon(parent->style()->standardIcon(icon));
        return b;
    });
}

// A month "##/####" or a date "##/##/####". A filter box shows its month
// ("mmm-yyyy") or its date ("dd-mmm-yyyy") by name while it is not edited.
enum class Shown { AsTyped, ByName };
inline ui::layout::Slot masked(ui::MaskedDate*& member, bool month, Shown shown) {
    return ui::layout::Slot(member, [month, shown](QWidget* parent, const QString& name, const QString&,
                                                   const ui::layout::Options&) -> QWidget* {
        auto* m = new ui::MaskedDate(parent, name);
        if (month) m->setMask(QStringLiteral("##/####"));
        if (shown == Shown::ByName) m->setFormat(month ? QStringLiteral("mmm-yyyy") : QStringLiteral("dd-mmm-yyyy"));
        m->setFixedWidth(ui::widthForChars(m, month ? 9 : 11));
        return m;
    });
}
inline ui::layout::Slot monthBox(ui::MaskedDate*& member, Shown shown = Shown::ByName) { return masked(member, true, shown); }
inline ui::layout::Slot dateBox(ui::MaskedDate*& member, Shown shown = Shown::AsTyped) { return masked(member, false, shown); }

} // namespace documents::trade::parts
