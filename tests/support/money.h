#pragma once
// Amounts written in tests as text: m("12.50"), m("-0,0001").
#include "platform/vb/money.h"

#include <QString>
#include <gtest/gtest.h>

namespace testing_support {

// The amount of a text; a text that is no amount fails the test.
inline vb::Money m(const char* text) {
    const auto v = vb::Money::parse(QString::fromUtf8(text));
    EXPECT_TRUE(v.has_value()) << text;
    return v.value_or(vb::Money());
}

} // namespace testing_support
