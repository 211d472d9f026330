#pragma once
namespace masters::params {
// Makes this area's screens known to the form registry by name.
void registerForms();
} // namespace masters::params
