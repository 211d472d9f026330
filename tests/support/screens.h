#pragma once
// Checks of a screen's layout as shown: its controls fit its window, so
// nothing has to be scrolled to reach them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QScrollArea>
#include <QWidget>

namespace testing_support {

// The screen's content (the controls shown now) fits its window without
// scrolling; `when` names the state in the failure message.
inline ::testing::AssertionResult fitsWithoutScrolling(const QWidget* form, const char* when) {
    const auto* area = form->findChild<const QScrollArea*>(QStringLiteral("contentScroll"));
    if (!area || !area->widget()) return ::testing::AssertionFailure() << "no content area";
    const QSize need = area->widget()->minimumSizeHint(), room = area->size();
    if (need.width() <= room.width() && need.height() <= room.height()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << form->objectName().toStdString() << " " << when << ": needs " << need.width()
                                         << "x" << need.height() << ", has " << room.width() << "x" << room.height();
}

// The user tabs into the box and out of it again: its GotFocus, Validate
// and LostFocus handlers run as they would.
inline void passThrough(QWidget* box) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason), out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    QApplication::sendEvent(box, &out);
}

} // namespace testing_support
