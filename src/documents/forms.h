#pragma once
namespace documents {
// Makes the document screens known to the form registry by name.
void registerForms();
} // namespace documents
