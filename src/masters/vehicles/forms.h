#pragma once
namespace masters::vehicles {
// Makes this area's screens known to the form registry by name.
void registerForms();
} // namespace masters::vehicles
