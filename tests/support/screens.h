#pragma once
// Checks of a screen's layout as shown: its controls fit its window, so
// nothing has to be scrolled to reach them.
#include <gtest/gtest.h>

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

} // namespace testing_support
