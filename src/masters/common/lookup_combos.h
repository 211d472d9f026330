#pragma once
// Look-up and filter lists filled from a query: rows made after a pattern of
// fields (see patternRowOf), with fixed rows before and after them.
#include "platform/db/db.h"
#include "platform/ui/controls.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace masters {

// Empties the lists, adds the first rows, one row per record of `sql` in its
// order, then the last rows, and shows each list's first row, without raising
// the lists' events. All lists get the same rows from one reading. Returns
// the number of rows of a list.
int fillLookupCombos(std::initializer_list<ui::ComboBox*> combos, const db::DatabasePtr& database, const QString& sql,
                     const QStringList& pattern, const QStringList& firstRows = {}, const QStringList& lastRows = {});

// The same for lists of any length (a file of a million suppliers): the
// rows are read as a list is scrolled, never all at once, through one list
// model the lists share (kept by the first list); no rows after the query's.
void fillLookupLists(std::initializer_list<ui::ComboBox*> combos, const db::DatabasePtr& database, const QString& sql,
                     const QStringList& pattern, const QStringList& firstRows = {});

// Index of the first row whose code (the text before " # ") is `code`; -1
// when no row has it.
int rowIndexOfCode(const ui::ComboBox& combo, const QString& code);

// Shows a row without raising the list's events.
void showComboRow(ui::ComboBox& combo, int index);
void showComboText(ui::ComboBox& combo, const QString& text);

} // namespace masters
