#pragma once
namespace accounting {
// Registers the screens of the accounting transfer.
void registerForms();
} // namespace accounting
