#pragma once
// The names of every screen made through a factory of the form registry
// (platform/ui/forms.h), sorted: tests walk them all.
#include <QStringList>

namespace ui::forms {

QStringList registeredNames();

} // namespace ui::forms
