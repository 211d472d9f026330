#pragma once
namespace stock {
// Registers the stock screens by name.
void registerForms();
} // namespace stock
