#pragma once
namespace maintenance {
// Registers the maintenance screens by name.
void registerForms();
} // namespace maintenance
