#pragma once
namespace masters::customers {
// Makes this area's screens known to the form registry by name.
void registerForms();
} // namespace masters::customers
