#pragma once
namespace masters::prospects {
// Makes this area's screens known to the form registry by name.
void registerForms();
} // namespace masters::prospects
