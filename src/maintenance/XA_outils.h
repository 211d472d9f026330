#pragma once
// The maintenance jobs screen: a list of the numbered one-shot jobs the
// edition offers and, for the job chosen, its frame with its inputs, a run
// button and an abandon button. The work of every job is in jobs.h; the
// screen reads its inputs, asks before a deletion, shows progress and the
// closing message.
#include "maintenance/jobs.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>
#include <functional>

namespace ui {
class QueryModel;
}

class XA_outils : public ui::Form {
    Q_OBJECT
public:
    XA_outils();
    ~XA_outils() override;

    void Form_Load() override;
    void FillJobList();
    void Combo1_Click();
    void Option1_Click(int index);

    // Job 01 and its operations.
    void cmdval1_Click();
    // Job 02.
    void cmdval2_Click();
    // Job 03 (depot and beverage inventories), 04, 05.
    void cmdval3_Click();
    void cmdval3b_Click();
    void cmdval4_Click();
    void cmdval5_Click();
    // Jobs 06 to 09, 11 to 14.
    void cmdval6_Click();
    void cmdval7_Click();
    void cmdval8_Click();
    void cmdval9_Click();
    void cmdval11_Click();
    void Cmdval12_Click();
    void Cmdval13_Click();
    void Cmdval14_Click();
    void cmdval13_ok_Click();
    void cmdval14_ok_Click();
    void DBGrid1_HeadClick(int col);
    // Job 15: the recomputes were run when the rates changed; the buttons say so.
    void cmdvalsabet_Click();
    void cmdval15_Click();
    // Jobs 16 to 20.
    void Cmdval16_Click();
    void Cmdval17_Click();
    void Cmdval18_Click();
    void Cmdval19_Click();
    void Cmdval20_Click();
    // Every abandon button: the screen closes, with no question.
    void abandon();

    // Leaving a date box: "date non valide" for a text that is not a date.
    void dateBox_LostFocus(ui::MaskedDate* box);

    ui::ComboBox* Combo1;
    ui::Frame *Frame1, *Frame2, *Frame3, *Frame3b, *Frame4, *Frame5, *Frame6, *Frame7, *Frame8, *Frame9;
    ui::Frame *Frame10, *Frame11, *Frame12, *Frame13, *Frame14, *Frame15, *Frame16, *Frame17, *Frame18, *Frame19,
        *Frame20;
    std::array<ui::OptionButton*, 9> Option1{};
    std::array<ui::OptionButton*, 1> Option2{};
    std::array<ui::OptionButton*, 6> Option3{};
    ui::MaskedDate *mskdatinv, *mskdatstk, *mskdatdeb, *mskdatfin, *mskconsig, *Mskdatfac;
    ui::CommandButton *cmdval1, *cmdval2, *cmdval3, *cmdval3b, *cmdval4, *cmdval5, *cmdval6, *cmdval7, *cmdval8,
        *cmdval9, *cmdval11, *Cmdval12, *Cmdval13, *Cmdval14, *cmdval15, *cmdvalsabet, *Cmdval16, *Cmdval17,
        *Cmdval18, *Cmdval19, *Cmdval20;
    ui::CommandButton *cmdabd1, *cmdabd2, *cmdabd3, *cmdabd3b, *cmdabd4, *cmdabd5, *cmdabd6, *cmdabd7, *cmdabd8,
        *cmdabd9, *cmdabd11, *Cmdabd12, *Cmdabd13, *Cmdabd14, *Cmdabd15, *Cmdabd16, *Cmdabd17, *Cmdabd18, *Cmdabd19,
        *Cmdabd20;
    ui::DataGrid* DBGrid1;
    ui::CommandButton *cmdval13_ok, *cmdval14_ok;

    // The frame of every job, the order of the list.
    std::vector<ui::Frame*> jobFrames() const;

private:
    // The run and exit buttons show an icon and a tip instead of a caption.
    void showPictureButtons();
    enum class After { Stay, Close };
    // The job runner: hourglass, the work, the pointer back, the closing
    // message and, for the jobs that end the screen, its closing. An error
    // is reported (nothing was written: every job is one transaction) and
    // the screen stays with the job's frame.
    void runJob(const std::function<QString()>& work, After after);
    // A job of the data folder whose end closes the screen with its message.
    void runAndClose(const std::function<int(const QString&)>& job, const char* message);
    // A count shown and confirmed before a deletion.
    bool confirmCount(int count, const QString& what);
    // The sortable date of a box; "date non valide" (and empty) when the box
    // holds no date.
    std::optional<QString> requiredDate(ui::MaskedDate* box);
    void listArticles(const QString& selection, ui::Frame* frame, ui::CommandButton* ok);
    QString lastRun_;   // the last job's closing message (tests)
    ui::QueryModel* articles_ = nullptr;
    QString articleSelection_;   // req_art: the listed articles, without an order
};
