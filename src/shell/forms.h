#pragma once
namespace shell {
// Makes the shell's screens known to the form registry by name.
void registerForms();
} // namespace shell
