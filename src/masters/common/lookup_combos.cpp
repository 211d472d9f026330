/*
 * Fills look-up lists in two ways: fillLookupCombos reads the whole query into memory and copies
 * the rows into each combo, while fillLookupLists sets one shared QueryModel on all of them. The
 * other functions find a row by its code or show a row or text. Signals are blocked while a combo
 * itself is changed, so the screen's handlers do not run.
 */
#include "masters/common/lookup_combos.h"

#include "masters/common/lookup_rows.h"
#include "platform/ui/listmodel.h"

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

void fillLookupLists(std::initializer_list<ui::ComboBox*> combos, const db::DatabasePtr& database, const QString& sql,
                     const QStringList& pattern, const QStringList& firstRows) {
    if (combos.size() == 0) return;
    ui::ComboBox* owner = *combos.begin();
    // A second fill finds the model by its object name and reuses it. As a child of the first
    // combo it is deleted with that combo.
    auto* model = owner->findChild<ui::QueryModel*>(QStringLiteral("lookupRows"), Qt::FindDirectChildrenOnly);
    if (!model) {
        model = new ui::QueryModel(owner);
        model->setObjectName(QStringLiteral("lookupRows"));
    }
    model->setLeadingRows(firstRows);
    // The pattern is captured by value because the model calls this while rows are read, after
    // this function has returned.
    model->setRowText([pattern](const ui::QueryModel::Row& r) {
        QString row;
        for (int i = 0; i < pattern.size(); ++i) row += i % 2 == 1 ? pattern.at(i) : r.text(pattern.at(i));
        return row;
    });
    model->setQuery(database, sql);
    for (ui::ComboBox* c : combos) {
        const QSignalBlocker quiet(c);
        c->setListModel(model);
        if (c->count() > 0) c->setCurrentIndex(0);
    }
}

int rowIndexOfCode(const ui::ComboBox& combo, const QString& code) {
    for (int i = 0; i < combo.count(); ++i) {
        const QString row = combo.itemText(i);
        // Rows without "#" are passed over, since rowCode would return their whole text as a code.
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
