#pragma once
namespace documents::trade {
// Makes this area's screens known to the form registry by name.
void registerForms();
} // namespace documents::trade
