#pragma once
namespace masters::articles {
// Makes this area's screens known to the form registry by name.
void registerForms();
} // namespace masters::articles
