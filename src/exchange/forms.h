#pragma once
namespace exchange {
// Registers the exchange screens by name.
void registerForms();
} // namespace exchange
