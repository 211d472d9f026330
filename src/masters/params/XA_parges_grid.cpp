// Grids of the parameter screen: the list in its standard order, heading
// sorts, double clicks, and the tables changed in the grid itself.
#include "masters/params/XA_parges.h"

#include "data/numberboxes.h"

#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/mvfinit.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

using namespace masters::params;

ui::DataGrid* XA_parges::makeGrid(const ParamTable& t) {
    auto* g = new ui::DataGrid(this, t.grid);
    QStringList headings;
    for (const GridColumn& c : t.columns) headings << c.heading;
    g->setHeadings(headings);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setVisible(false);
    // Tables whose values are changed in place (the special prices too).
    const bool editable = t.gridOnly || t.table == QLatin1String("strtarspe");
    g->setEditable(editable);
    // Where a double click opens the row, typing starts the cell change.
    if (editable && t.doubleClick) g->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    if (t.grid != QLatin1String("DBGrid9"))
        connect(g, &ui::DataGrid::HeadClick, this, [this, g](int col) { DBGrid_HeadClick(g, col); });
    if (t.doubleClick) connect(g, &ui::DataGrid::DblClick, this, [this, g] { DBGrid_DblClick(g); });
    if (editable)
        connect(g, &ui::DataGrid::CellChanged, this, [this, g](int row, int col) { DBGrid_CellChanged(g, row, col); });
    if (t.gridAddDelete) g->installEventFilter(this);
    // The number columns typed in place keep their range on the grid, as a
    // number box keeps its own.
    for (int c = 0; c < int(t.columns.size()); ++c)
        if (const auto kind = t.columns[size_t(c)].kind) data::declareNumberColumn(g, c, *kind);
    return g;
}

ui::DataGrid* XA_parges::visibleGrid() const {
    if (!table_) return nullptr;
    auto it = grids.find(table_->grid);
    return it == grids.end() ? nullptr : it->second;
}

void XA_parges::RefreshTableGrid() {
    Frame1->setVisible(true);
    Frame2->setVisible(false);
    ui::setMousePointer(ui::vbDefault);
    if (!table_) return;
    Select s{req_fic, {}};
    // The last selection of special prices stays in force until the screen closes.
    if (txt_sel == QLatin1String("10") && !req_tar.sql.isEmpty()) s = req_tar;
    s.sql += table_->order;
    req_sql = s;
    openList(s);
}

void XA_parges::openList(const Select& s) {
    if (!Db1) db::raise(db::errFileNotFound, db::errorText(db::errFileNotFound));
    Rs1 = db::Recordset::open(Db1, s.sql, s.params);
    // A cell typed in takes no more than its text field holds.
    if (ui::DataGrid* g = visibleGrid(); g && table_ && Db1->tableExists(table_->table)) {
        const std::vector<db::FieldInfo> fields = Db1->fields(table_->table);
        for (int c = 0; c < int(table_->columns.size()); ++c) {
            int size = 0;
            for (const db::FieldInfo& f : fields)
                if (f.type == db::FieldType::Text && f.name.compare(table_->columns[size_t(c)].field, Qt::CaseInsensitive) == 0)
                    size = f.size;
            g->setColumnMaxLength(c, size);
        }
    }
    fillGrid();
}

QString XA_parges::cellText(const GridColumn& c, const QVariant& v) const {
    if (v.isNull() || !v.isValid()) return QString();
    switch (c.format) {
    case CellFormat::Fixed: return vb::Format(v, "Fixed");
    case CellFormat::Currency: return vb::Format(v, "Currency");
    case CellFormat::General:
    case CellFormat::Text: break;
    }
    return vb::Str(v);
}

QVariant XA_parges::cellValue(const GridColumn& c, const QString& text) const {
    if (c.format == CellFormat::Text) return text;
    // Numbers: the currency sign and group separators of the display go.
    QString t = text;
    t.remove(QChar(0x20AC));
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    t = t.trimmed();
    if (t.isEmpty()) return QVariant();
    return t;
}

void XA_parges::fillGrid() {
    ui::DataGrid* g = visibleGrid();
    if (!g || !Rs1 || !table_) return;
    gridWriting_ = true;
    std::vector<QStringList> rows;
    rows.reserve(size_t(Rs1->recordCount()));
    for (int r = 0; r < Rs1->recordCount(); ++r) {
        Rs1->setAbsolutePosition(r);
        QStringList cells;
        for (const GridColumn& c : table_->columns) cells << cellText(c, Rs1->value(c.field));
        rows.push_back(cells);
    }
    // The grids that add rows end with an empty line to type the new row in.
    if (table_->gridAddDelete) rows.push_back(QStringList());
    g->setRows(rows);
    if (Rs1->recordCount() > 0) {
        Rs1->moveFirst();
        g->setRow(0);
    }
    gridWriting_ = false;
}

void XA_parges::showGridRow(ui::DataGrid* g, int row) {
    gridWriting_ = true;
    if (row < Rs1->recordCount()) {
        Rs1->setAbsolutePosition(row);
        for (int c = 0; c < int(table_->columns.size()); ++c)
            g->setCell(row, c, cellText(table_->columns[size_t(c)], Rs1->value(table_->columns[size_t(c)].field)));
    } else {
        for (int c = 0; c < int(table_->columns.size()); ++c) g->setCell(row, c, QString());
    }
    gridWriting_ = false;
}

void XA_parges::DBGrid_HeadClick(ui::DataGrid* grid, int col) {
    if (!table_ || grid != visibleGrid()) return;
    const QString order = headingOrder(*table_, col);
    if (order.isEmpty()) return;
    // The standard order (and the selection of special prices) comes back
    // with the next return to the list.
    openList({req_fic + order, {}});
}

void XA_parges::DBGrid_DblClick(ui::DataGrid* grid) {
    if (!table_ || grid != visibleGrid() || table_->gridOnly) return;
    // An entry being typed is finished with Validate or Cancel first.
    if (!Frame2->isHidden()) return;
    cmdmodifier_Click();
}

void XA_parges::DBGrid_CellChanged(ui::DataGrid* g, int row, int col) {
    if (gridWriting_ || !table_ || g != visibleGrid() || !Rs1) return;
    if (col < 0 || col >= int(table_->columns.size())) return;
    const GridColumn& c = table_->columns[size_t(col)];
    const QVariant value = cellValue(c, g->cell(row, col));
    // A number column refuses letters in plain words before anything is
    // written; the cell shows again what the table holds.
    if (c.format != CellFormat::Text && value.isValid() && !data::numberIn(value.toString())) {
        const QString heading = c.heading.trimmed();
        ui::MsgBox((heading.isEmpty() ? QStringLiteral("Cette colonne") : QStringLiteral("La colonne « %1 »").arg(heading)) +
                       QStringLiteral(" doit contenir un nombre : rien n'a été enregistré."),
                   ui::vbOKOnly + ui::vbExclamation);
        showGridRow(g, row);
        return;
    }
    // A number beyond its column's range (a rate above 100, an amount beyond
    // the largest one) is refused in the words of its kind of box, and so is
    // an emptied cell: a rate without a value would leave its readers to
    // make one up.
    if (c.kind) {
        const data::NumberReading r = data::readNumberBox(value.toString(), {c.subject, *c.kind, true});
        if (!r.accepted()) {
            QString refusal = r.refusal;
            if (refusal.endsWith(QLatin1Char('.'))) refusal.chop(1);
            ui::MsgBox(refusal + QStringLiteral(" : rien n'a été enregistré."), ui::vbOKOnly + ui::vbExclamation);
            showGridRow(g, row);
            return;
        }
    }
    try {
        if (row >= Rs1->recordCount()) {
            // The empty last line of a grid that adds rows.
            if (!table_->gridAddDelete) return;
            Rs1->addNew();
            Rs1->setValue(c.field, value);
            Rs1->update();
            gridWriting_ = true;
            g->addRow(QStringList());
            gridWriting_ = false;
        } else {
            Rs1->setAbsolutePosition(row);
            Rs1->edit();
            Rs1->setValue(c.field, value);
            Rs1->update();
        }
        showGridRow(g, row);
    } catch (const db::RuntimeError& e) {
        // Kept: the refused change is dropped and the cell shows what the
        // table holds.
        Rs1->cancelUpdate();
        ShowDataAccessError(e);
        showGridRow(g, row);
    }
}

void XA_parges::DeleteGridRow(ui::DataGrid* g) {
    if (!table_ || !table_->gridAddDelete || g != visibleGrid() || !Rs1) return;
    const int row = g->Row();
    if (row < 0 || row >= Rs1->recordCount()) return;
    Rs1->setAbsolutePosition(row);
    QStringList key;
    for (const QString& k : table_->key) key << Rs1->text(k);
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer le code ") + key.join("-") + QStringLiteral("? "),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    Rs1->setAbsolutePosition(row);
    try {
        Rs1->deleteCurrent();
    } catch (const db::RuntimeError& e) {
        // Kept: a row another workstation changed or deleted meanwhile is
        // not deleted unseen; the grid shows again what the table holds, in
        // the order it had.
        ShowDataAccessError(e);
        Rs1->requery();
        fillGrid();
        return;
    }
    gridWriting_ = true;
    g->removeRow(row);
    gridWriting_ = false;
}

bool XA_parges::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* g = qobject_cast<ui::DataGrid*>(watched);
        auto* k = static_cast<QKeyEvent*>(event);
        if (g && k->key() == Qt::Key_Delete) {
            DeleteGridRow(g);
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}
