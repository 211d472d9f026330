#pragma once
namespace masters {
// Makes the record screens known to the form registry by name.
void registerForms();
} // namespace masters
