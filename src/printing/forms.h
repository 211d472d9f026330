#pragma once
// The print forms of the program, registered by name: callers hand documents
// over to them by name (the hand-off globals, then the form is loaded).
namespace printing {
void registerForms();
} // namespace printing
