#pragma once
namespace finance {
// Registers the screens of bills of exchange and bank files.
void registerForms();
} // namespace finance
