#include "masters/common/lookup_combos.h"

#include "masters/common/lookup_rows.h"

#include <QSignalBlocker>

namespace masters {

int fillLookupCombos(std::initializer_list<ui::ComboBox*> combos, const db::DatabasePtr& database, const QString& sql,
                     const QStringList& pattern, const QStringList& firstRows, const QStringList& lastRows) {
    QStringList rows = firstRows;
    auto rs = db::Recordset::open(database, sql);
    if (rs->recordCount() > 0)
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) rows << patternRowOf(*rs, pattern);
    rows << lastRows;
    for (ui::ComboBox* c : combos) {
        const QSignalBlocker quiet(c);
        c->Clear();
        c->addItems(rows);
        if (c->count() > 0) c->setCurrentIndex(0);
    }
    return int(rows.size());
}

int rowIndexOfCode(const ui::ComboBox& combo, const QString& code) {
    for (int i = 0; i < combo.count(); ++i) {
        const QString row = combo.itemText(i);
        if (!row.contains(QLatin1Char('#'))) continue;
        if (rowCode(row) == code) return i;
    }
    return -1;
}

void showComboRow(ui::ComboBox& combo, int index) {
    const QSignalBlocker quiet(&combo);
    combo.setCurrentIndex(index);
}

void showComboText(ui::ComboBox& combo, const QString& text) {
    const QSignalBlocker quiet(&combo);
    combo.setText(text);
}

} // namespace masters
