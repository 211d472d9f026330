/*
 * Lists the customers of strclient and lets the user type the statistics heading of each one. The
 * model keeps typed headings in a map keyed by row number, apart from the rows it read, until
 * leaving the row, sorting or closing the screen sends them through saveRow. That method compares
 * the stored customer with the row as read before it writes. The list is read again after a save
 * attempt, so entries leave the map before row numbers can change meaning.
 */
#include "statistics/XA_staint.h"

#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

#include <QApplication>
#include <QItemSelectionModel>

namespace statistics {

Qt::ItemFlags HeadingsModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags f = ui::QueryModel::flags(index);
    return index.column() == kHeadingColumn ? f | Qt::ItemIsEditable : f & ~Qt::ItemIsEditable;
}

// A typed heading hides the one read, for display and editing; other roles and columns come from
// the query.
QVariant HeadingsModel::data(const QModelIndex& index, int role) const {
    if (index.isValid() && index.column() == kHeadingColumn && (role == Qt::DisplayRole || role == Qt::EditRole))
        if (auto it = typed_.find(index.row()); it != typed_.end()) return it->second;
    return ui::QueryModel::data(index, role);
}

// Records the text in typed_ only; the database is written later by saveRow.
bool HeadingsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != kHeadingColumn) return false;
    const QString heading = value.toString();
    // Typing the stored heading again drops the entry: with ABC stored, XYZ adds one and ABC then
    // removes it, leaving nothing to save for that row.
    if (heading == text(index.row(), QStringLiteral("clt_stat"))) typed_.erase(index.row());
    else typed_[index.row()] = heading;
    emit dataChanged(index, index);
    return true;
}

} // namespace statistics

namespace {

const char* const kHeadingFields[] = {"clt_cod", "clt_nom", "clt_stat"};

QStringList shownFields() {
    return {QStringLiteral("clt_cod"), QStringLiteral("clt_nom"), QStringLiteral("clt_stat")};
}

} // namespace

XA_staint::XA_staint() {
    setObjectName(QStringLiteral("XA_staint"));
    setCaption(QStringLiteral("Les intitulés des statistiques"));
    using namespace ui::layout;
    const Item items[] = {
        {"", gridCaption("DBGrid1"), QString(), "", down()},
        {"DBGrid1", DBGrid1, QString(), "", down(1),
         {.minWidth = 700, .minHeight = 400, .tip = QStringLiteral("LES CLIENTS ET LEURS INTITULES"),
          .headings = {QStringLiteral("Code"), QStringLiteral("Nom du Client"), QStringLiteral("Intitulé  Stat")}},
         headClick(&XA_staint::DBGrid1_HeadClick)},
    };
    build(this, items);
    // The whole list's width and a screenful of customers, on the smallest display.
    resize(760, 560);
    Data1 = new statistics::HeadingsModel(this);
    Data1->setHeadings({QStringLiteral("Code"), QStringLiteral("Nom du Client"), QStringLiteral("Intitulé  Stat")});
}

void XA_staint::Form_Load() {
    gl_ajout = false;
    gl_modif = false;
    try {
        db_ = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        req_sql = QStringLiteral("select * from strclient");
        Data1->setQuery(db_, req_sql + QStringLiteral(" order by clt_cod"), {}, shownFields());
        DBGrid1->setModel(Data1);
        // Typing starts the change of a heading; neither rows added nor deleted.
        DBGrid1->setEditable(true);
        // A heading typed takes no more than its field holds.
        for (const db::FieldInfo& field : db_->fields(QStringLiteral("strclient")))
            if (field.type == db::FieldType::Text && field.name.compare(QLatin1String("clt_stat"), Qt::CaseInsensitive) == 0)
                DBGrid1->setColumnMaxLength(statistics::HeadingsModel::kHeadingColumn, field.size);
        // Connected after setModel because Qt gives the view a new selection model there.
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex&, const QModelIndex& previous) {
                    if (previous.isValid()) DBGrid1_RowLeft(previous.row());
                });
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
    ui::setMousePointer(ui::vbDefault);
}

void XA_staint::Form_Unload(bool& cancel) {
    // The heading being typed is committed by its editor, then saved with the others.
    if (QWidget* editor = QApplication::focusWidget(); editor && editor->parentWidget() == DBGrid1->viewport())
        QMetaObject::invokeMethod(DBGrid1, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
    if (!saveTyped()) cancel = true;
}

void XA_staint::DBGrid1_HeadClick(int col) {
    // db_ is null when the open in Form_Load failed. Column 1, for example, sorts by clt_nom.
    if (!db_ || col < 0 || col > 2) return;
    // What was typed is saved before the rows move.
    saveTyped();
    // The sort is one of three fixed fields.
    try {
        Data1->setQuery(db_, req_sql + QStringLiteral(" Order By ") + QString::fromLatin1(kHeadingFields[col]), {},
                        shownFields());
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
    }
}

void XA_staint::DBGrid1_RowLeft(int row) {
    auto it = Data1->typed().find(row);
    if (it == Data1->typed().end()) return;
    // Copied first, since the erase destroys the entry that holds the text.
    const QString heading = it->second;
    Data1->typed().erase(it);
    saveRow(row, heading);
    reread();
}

bool XA_staint::saveTyped() {
    bool saved = true;
    // The map is emptied before the loop, so a heading whose save fails is not tried again by a
    // later call.
    const std::map<int, QString> typed = std::exchange(Data1->typed(), {});
    // saveRow stands left of && so that the remaining rows are still tried after one fails.
    for (const auto& [row, heading] : typed) saved = saveRow(row, heading) && saved;
    if (!typed.empty()) reread();
    return saved;
}

bool XA_staint::saveRow(int row, const QString& heading) {
    if (!db_) return false;
    try {
        const QString code = Data1->text(row, QStringLiteral("clt_cod"));
        db::Transaction tx(*db_);
        auto rs = db::Recordset::open(db_, QStringLiteral("select * from strclient where clt_cod = ?"), {code});
        // The customer as the list read it, or another workstation changed it
        // meanwhile and nothing is overwritten.
        if (rs->eof()) db::raise(db::errRecordDeleted);
        // A difference in any of the three fields raises before edit, so nothing is written.
        // Data1->value can serve as the reference because setData writes only to typed_.
        for (const QString& f : shownFields())
            if (rs->value(f) != Data1->value(row, f)) db::raise(db::errDataChanged);
        rs->edit();
        (*rs)["clt_stat"] = heading;
        rs->update();
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
        return false;
    }
}

// Keeps the selection on the same customer rather than the same row number: in a list sorted by
// heading, a customer saved at row 4 may come back at row 9, and row 9 is then selected. If the
// code is no longer found, the old row number is used.
void XA_staint::reread() {
    const int at = DBGrid1->Row();
    const QString code = at >= 0 ? Data1->text(at, QStringLiteral("clt_cod")) : QString();
    // Without the blocker, a change of current row during the refresh could run DBGrid1_RowLeft
    // and start another save.
    const QSignalBlocker quiet(DBGrid1->selectionModel());
    Data1->refresh();
    const int found = code.isEmpty() ? -1 : Data1->findRow(QStringLiteral("clt_cod"), code);
    DBGrid1->setRow(found >= 0 ? found : at);
}

#include "moc_XA_staint.cpp"
