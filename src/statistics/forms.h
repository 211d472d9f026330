#pragma once
namespace statistics {
// Registers the statistics menus and screens.
void registerForms();
} // namespace statistics
