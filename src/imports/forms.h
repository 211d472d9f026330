#pragma once
namespace masters::imports {
// Makes this area's screens known to the form registry by name.
void registerForms();
} // namespace masters::imports
