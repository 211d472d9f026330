#pragma once
// Checks of a screen's layout as shown: its controls fit its window, so
// nothing has to be scrolled to reach them.
#include <gtest/gtest.h>

#include "platform/ui/controls.h"

#include <algorithm>
#include <map>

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

// Every button shown on the form whose caption holds a word has an access key
// (Alt+letter), and no two buttons shown share one; `when` names the state.
inline void expectOwnAccessKeys(QWidget& form, const char* when) {
    SCOPED_TRACE(when);
    std::map<QString, QStringList> byKey;
    for (ui::CommandButton* b : form.findChildren<ui::CommandButton*>()) {
        if (!b->isVisibleTo(&form)) continue;
        const QString caption = b->text();
        const bool word = std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); });
        if (word || !b->shortcut().isEmpty()) byKey[b->shortcut().toString()] << b->objectName() + " \"" + caption + "\"";
    }
    ASSERT_FALSE(byKey.empty());
    for (const auto& [key, buttons] : byKey) {
        EXPECT_FALSE(key.isEmpty()) << "no access key: " << buttons.join(", ").toStdString();
        EXPECT_EQ(buttons.size(), 1) << key.toStdString() << ": " << buttons.join(", ").toStdString();
    }
}

// The user tabs into the box and out of it again: its GotFocus, Validate
// and LostFocus handlers run as they would.
inline void passThrough(QWidget* box) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason), out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    QApplication::sendEvent(box, &out);
}

} // namespace testing_support
