#pragma once
// The maintenance utilities screen: one frame per lettered job, chosen by the
// letter the opener wrote into gl_mode. The frames, their texts, buttons and
// run handlers come from one letter table; the work of every job is in
// utility_jobs.h.
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QHash>
#include <functional>

namespace ui {
class QueryModel;
}

class zoutmaj : public ui::Form {
    Q_OBJECT
public:
    zoutmaj();
    ~zoutmaj() override;

    void Form_Load() override;

    // The letter table: what each letter shows and runs.
    struct Letter {
        const char* letters;        // "P", "IX" (I and X share their frame)
        int frame;                  // Frame1 .. Frame26
        const char* run;            // run button and its caption
        const char* runCaption;
        const char* abandon;        // abandon button ("&Abandon")
        const char* title;          // "" when the frame has none
        const char* text;
        const char* input;          // "" none, "Mskdat.." a date box, "txtan" the year box
        void (zoutmaj::*click)();
    };
    static const std::vector<Letter>& letters();
    // The frame a letter shows (nullptr for a letter no frame answers).
    ui::Frame* frameOf(const QString& letter) const;
    ui::Frame* frame(int n) const { return frames_.value(n); }
    ui::CommandButton* button(const QString& name) const { return buttons_.value(name); }
    ui::MaskedDate* dateBox(const QString& name) const { return dates_.value(name); }

    // Run buttons.
    void cmdok_Click();       // P
    void cmdValide_Click();   // D
    void cmdvalid_Click();    // I, X
    void Cmdvali_Click();     // R
    void cmdoka_Click();      // A: the list
    void cmdarch_Click();     // A: the archiving
    void cmdokadd_Click();    // L
    void cmdvalf_Click();     // F
    void cmdvalg_Click();     // G
    void cmdval9_Click();     // B
    void cmdok10_Click();     // C
    void cmdval11_Click();    // H
    void Cmdval12_Click();    // E
    void Cmdval13_Click();    // J
    void Cmdval14_Click();    // K
    void cmdval15_Click();    // Z
    void Cmdval16_Click();    // M
    void Cmdval17_Click();    // N
    void Cmdval18_Click();    // O
    void Cmdval19_Click();    // Q
    void Cmdval20_Click();    // S
    void Cmdval21_Click();    // T
    void Cmdval22_Click();    // U
    void Cmdval23_Click();    // V
    void Cmdval24_Click();    // W
    void Cmdval25_Click();    // 1
    void Cmdval26_Click();    // Y
    // Lists of jobs U and V.
    void DBGrid3_DblClick();
    void DBGrid2_DblClick();
    void DBGrid4_DblClick();
    void DBGrid5_DblClick();
    // Every abandon button and cmdquitte: the screen closes, nothing asked.
    void cmdquitte_Click();

    ui::Frame *Frame98, *Frame99;
    ui::TextBox* txtan;
    ui::CommandButton *cmdarch, *cmdquitte;
    ui::DataGrid *DBGrid1, *DBGrid2, *DBGrid3, *DBGrid4, *DBGrid5;

private:
    // The job runner: hourglass, the work, pointer back, then its message
    // (none when empty) and, when asked, the close. An error is reported and
    // the screen stays (each job is one transaction: nothing was written).
    bool run(const std::function<QString()>& work, bool close);
    std::optional<QString> typedDay(ui::MaskedDate* box);
    void showLists(ui::DataGrid* source, ui::DataGrid* exchange, bool sheets);
    void refreshLists();
    // A double click on a list of jobs U and V: the work on the key of the
    // current row, then both lists read again.
    void listDoubleClick(ui::DataGrid* grid, const char* letter,
                         const std::function<QString(const QString& ref, const QString& col)>& work);
    QHash<int, ui::Frame*> frames_;
    QHash<QString, ui::CommandButton*> buttons_;
    QHash<QString, ui::MaskedDate*> dates_;
    ui::QueryModel *invoices_ = nullptr, *source_ = nullptr, *exchange_ = nullptr;
    QStringList listed_;   // the invoices listed for archiving
};
