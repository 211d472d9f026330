#pragma once
// Hooks of the screen registry for the tests.
#include <QString>

namespace ui::forms {

// Forgets the factory of a screen (a test that stood in a screen of its own).
void unregisterFactory(const QString& name);

// Screens made from now on paint nothing (they are still shown, laid out and
// sent every event): the long walks over every control do not spend their
// time filling pixels nobody looks at. Screens paint by default.
void setPaintedForTests(bool painted);

} // namespace ui::forms
