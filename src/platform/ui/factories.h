#pragma once
// Taking a screen's factory back out of the registry.
#include <QString>

namespace ui::forms {

// Forgets the factory of a screen (a test that stood in a screen of its own).
void unregisterFactory(const QString& name);

} // namespace ui::forms
