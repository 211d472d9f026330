#pragma once
namespace manufacturing {
// Registers the manufacturing screens by name.
void registerForms();
} // namespace manufacturing
