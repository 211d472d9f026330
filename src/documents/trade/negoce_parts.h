#pragma once
// The controls the trade operations screen is built of: boxes, masked
// months and dates, buttons with a picture, captions.
#include "platform/ui/controls.h"

#include <QBoxLayout>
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

// A list's filter strip in two rows: the boxes, then (its total at the right
// end of the first row) the month boxes with their captions, the whole-year
// hint and the range of dates "visualisation du ... au ...".
struct MonthBox {
    QString caption;
    ui::MaskedDate* box;
};
inline QHBoxLayout* filterStrip(ui::Frame* strip, std::initializer_list<MonthBox> months, ui::MaskedDate* from,
                                ui::MaskedDate* to, ui::Label* total) {
    auto* rows = new QVBoxLayout(strip);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    auto* boxes = new QHBoxLayout;
    auto* dates = new QHBoxLayout;
    rows->addLayout(boxes);
    rows->addLayout(dates);
    for (const MonthBox& m : months) {
        dates->addWidget(caption(strip, m.caption));
        dates->addWidget(m.box);
    }
    dates->addWidget(caption(strip, QStringLiteral("Pour une année complète saisir 00/aaaa")));
    dates->addSpacing(20);
    dates->addWidget(caption(strip, QStringLiteral("visualisation du ")));
    dates->addWidget(from);
    dates->addWidget(caption(strip, QStringLiteral("au")));
    dates->addWidget(to);
    dates->addStretch();
    boxes->addStretch();
    boxes->addWidget(total);
    // The boxes go before the total.
    return boxes;
}

} // namespace documents::trade::parts
