#pragma once
// Tests only: the statements the connections of the layer begin, shown to
// an observer (a test that asks the engine for the plan of a statement the
// code builds). The layer keeps the engine's trace of each connection for
// itself, so this is the one way to watch it.

struct sqlite3_stmt;

namespace db {

using StatementObserver = void (*)(sqlite3_stmt* statement);
// Null: none. One observer at a time, for every connection.
void setStatementObserverForTests(StatementObserver observer);

} // namespace db
