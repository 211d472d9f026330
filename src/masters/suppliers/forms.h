#pragma once
namespace masters::suppliers {
// Makes this area's screens known to the form registry by name.
void registerForms();
} // namespace masters::suppliers
