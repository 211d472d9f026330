#pragma once
// The code look-ups of the prospect card and of the prospect list's criteria:
// a code box, the label naming its code, a button opening the list of the
// table's codes and that list, in which a double click chooses a code. The
// three parameter tables (families, sub-families, representatives) are
// looked up alike; the answers to a qualification question are the rows of
// strprostat for that question.
#include "platform/db/db.h"
#include "platform/ui/controls.h"

#include <QString>
#include <QStringList>
#include <QByteArray>
#include <array>
#include <deque>
#include <vector>

namespace ui {
class QueryModel;
namespace layout {
struct Item;
}
} // namespace ui

namespace masters::prospects {

struct CodeTable {
    QString table;
    QString codeField;
    QString labelField;
    QString unknownText;   // shown for a code the table does not hold
    QStringList headings;
};
const CodeTable& familyTable();
const CodeTable& subFamilyTable();
const CodeTable& representativeTable();

// The label of a code: the table's label (empty when Null), or its unknown
// text when no row holds the code as typed.
QString codeLabel(db::Database& db, const CodeTable& t, const QString& code);
// The label of an answer code of question n ("" when the question has no
// such answer).
QString answerLabel(db::Database& db, int question, const QString& code);
// The wording of each question, by number ("Code " when its row "LIB" is
// missing or names no question 0 to 9).
std::array<QString, 10> questionCaptions(db::Database& db);

// One look-up of a parameter table on a screen.
class CodeLookup : public QObject {
    Q_OBJECT
public:
    CodeLookup(QObject* parent, const CodeTable& table, ui::TextBox* box, ui::Label* label, ui::CommandButton* button,
               ui::DataGrid* grid);
    void setDatabase(db::DatabasePtr db) { db_ = std::move(db); }
    // The label of the code in the box (leaving the box).
    void lookUp();
    // The whole table in the list, shown (the button).
    void openList();
    // The list ordered by a column (a heading click).
    void sortList(int column);
    // The code and label of the list's current row (a double click).
    void choose();
    const CodeTable& table() const { return table_; }
    ui::DataGrid* grid() const { return grid_; }

private:
    void showRows(const QString& orderField);
    CodeTable table_;
    ui::TextBox* box_;
    ui::Label* label_;
    ui::DataGrid* grid_;
    db::DatabasePtr db_;
    ui::QueryModel* model_ = nullptr;
};

// The answer look-up: ten question buttons, answer boxes and labels, and
// the answer list of the question last opened.
class AnswerLookup : public QObject {
    Q_OBJECT
public:
    AnswerLookup(QObject* parent, std::array<ui::CommandButton*, 10> buttons, std::array<ui::TextBox*, 10> boxes,
                 std::array<ui::Label*, 10> labels, ui::DataGrid* grid, ui::TextBox* number);
    void setDatabase(db::DatabasePtr db) { db_ = std::move(db); }
    // The buttons take the wording of their question.
    void loadCaptions();
    // The answers of question i in the list ("Aucun code" when it has none).
    void openList(int question);
    void sortList(int column);
    void choose();

private:
    void showRows(const QString& orderField);
    std::array<ui::CommandButton*, 10> buttons_;
    std::array<ui::TextBox*, 10> boxes_;
    std::array<ui::Label*, 10> labels_;
    ui::DataGrid* grid_;
    ui::TextBox* number_;
    db::DatabasePtr db_;
    ui::QueryModel* model_ = nullptr;
};

// The qualification panel "Paramétrages divers" shared by the prospect card
// and the prospect list's criteria: the three code look-ups, the ten
// question rows and their lists.
struct QualificationControls {
    ui::Frame* frmstat = nullptr;
    ui::CommandButton *Cmdcfm = nullptr, *Cmdcsf = nullptr, *Cmdrep = nullptr;
    ui::TextBox *Txtcdf = nullptr, *Txtcdsf = nullptr, *Txtrep = nullptr;
    ui::Label *lblcdf = nullptr, *Lblcdsf = nullptr, *Lblrep = nullptr;
    std::array<ui::CommandButton*, 10> cmdclt{};
    std::array<ui::TextBox*, 10> Txtclt{};
    std::array<ui::Label*, 10> lblclt{};
    ui::TextBox* txtnum = nullptr;
    ui::DataGrid *DBGrid2 = nullptr, *DBGrid3 = nullptr, *DBGrid4 = nullptr, *DBGrid5 = nullptr;

    CodeLookup *family = nullptr, *subFamily = nullptr, *representative = nullptr;
    AnswerLookup* answers = nullptr;

    // The panel's rows of a screen's layout table, inside `in`; the names of
    // the arrays' members are kept in `names`.
    void addLayoutItems(std::vector<ui::layout::Item>& items, const char* in, std::deque<QByteArray>& names);
    // After the layout is built: the look-ups, and a code list opened hides
    // the other code lists and `alsoHidden`.
    void makeLookups(QObject* parent, ui::DataGrid* alsoHidden);
    void setDatabase(const db::DatabasePtr& db);
};

} // namespace masters::prospects
