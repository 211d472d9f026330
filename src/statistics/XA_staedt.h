#pragma once
// "Edition des Statistiques": the sales statistics screen. The menu hands it
// a kind in its request (shell::StatisticRequest; a screen opened without one
// reads gl_mode); "&Valider" takes the statistic (the kind at that moment, the
// period, the criteria of the options shown, the choices), copies its lines
// into the workstation's work table and shows it page by page; "&Edition"
// prints it and closes the screen.
#include "platform/print/preview.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/layout.h"
#include "statistics/names.h"
#include "statistics/stat_profile.h"
#include "statistics/statistic.h"
#include "statistics/view.h"
#include "statistics/worklines.h"

#include <array>
#include <memory>

class XA_staedt : public ui::Form {
    Q_OBJECT
public:
    XA_staedt();
    // A statistics screen of another profile (its name is the profile's screen).
    explicit XA_staedt(const statistics::StatProfile& profile);
    ~XA_staedt() override;
    void Form_Load() override;

    // Period.
    ui::Frame* Frame1;
    ui::MaskedDate* Mskdeb;
    ui::MaskedDate* Mskfin;
    // Customers.
    ui::Frame* Frame2;
    ui::Frame* Frame3;
    ui::Frame* Frame4;
    ui::TextBox* txtselclt;
    ui::Frame* Frame26;
    ui::TextBox* txtcdeb;
    ui::TextBox* txtcfin;
    ui::Frame* Frame6;
    ui::Frame* Frame5;
    ui::TextBox* txtselfam;
    ui::Frame* Frame8;
    ui::Frame* Frame9;
    ui::TextBox* txtselsfa;
    // Articles.
    ui::Frame* Frame10;
    ui::Frame* Frame11;
    ui::Frame* Frame12;
    ui::TextBox* txtselsfaa;
    ui::Frame* Frame13;
    ui::Frame* Frame14;
    ui::TextBox* txtselfama;
    ui::Frame* Frame15;
    ui::Frame* Frame16;
    ui::TextBox* txtselref;
    ui::TextBox* txtselcok;
    ui::Frame* Frame27;
    ui::Frame* Frame28;
    ui::TextBox* txtselssfaa;
    // Representative, salesperson.
    ui::Frame* Frame19;
    ui::Frame* Frame20;
    ui::TextBox* txtselrep;
    ui::Frame* Frame21;
    ui::Frame* Frame22;
    ui::TextBox* txtselcomm;
    std::array<ui::OptionButton*, 20> Option1{};
    // Choices.
    ui::Frame* Frame18;   // "Edition de la marge"
    std::array<ui::OptionButton*, 2> Option3{};
    ui::Frame* Frame17;   // "Gratuité /Promotion"
    std::array<ui::OptionButton*, 2> Option2{};
    ui::Frame* Frame25;   // "Bons de Consignation"
    std::array<ui::OptionButton*, 2> Option6{};
    ui::Frame* Frame24;   // "Nom Client"
    std::array<ui::OptionButton*, 2> Option5{};
    ui::Frame* Frame23;   // "Historique", never shown
    std::array<ui::OptionButton*, 2> Option4{};
    // Buttons.
    ui::Frame* Frame7;
    ui::CommandButton* cmdValide;
    ui::CommandButton* cmdAnnule;
    ui::Frame* FrmVisu;
    ui::CommandButton* CmdDebut;   // "CmdDébut"
    ui::CommandButton* CmdFin;
    ui::CommandButton* Cmdsuite;
    ui::CommandButton* CmdImp;
    ui::Label* Label4;
    ui::TextBox* xtitre;
    ui::TextBox* xtitre2;
    ui::TextBox* xtitre3;
    ui::TextBox* xtitre4;
    ui::CommandButton* cmdok;
    // The page of the statistic, drawn as on paper.
    print::PreviewCanvas* Visu;

    void Option1_Click(int index);
    // A screen built on this one (the free goods) runs its own validation and print.
    virtual void cmdValide_Click();
    virtual void cmdAnnule_Click();
    void CmdFin_Click();
    void Cmdsuite_Click();
    virtual void CmdImp_Click();
    void cmdok_Click();
    // The print run of the statistic taken at the last validation.
    void impstat();
    // The kind the next validation takes.
    QString requestedKind() const;
    void debutvisu();
    // Leaving a customer code box: six digits with leading zeros.
    void customerCode_LostFocus(ui::TextBox* box);

    // The statistic taken at the last validation, and its folders.
    const statistics::Statistic& statistic() const { return stat_; }
    const statistics::StatProfile& profile() const { return profile_; }
    QString chemin_stat;
    // The controls of the screen's table by their rows' names: a screen built
    // on it adds handlers to its rows (ui::layout::wireRows).
    const ui::layout::Built& table() const { return table_; }

private:
    // The parts of the screen's table (see the constructor).
    std::vector<ui::layout::Item> periodAndCustomerItems();
    std::vector<ui::layout::Item> articleItems();
    std::vector<ui::layout::Item> choiceItems();
    std::vector<ui::layout::Item> runAndViewItems();
    statistics::Statistic takeStatistic() const;
    // The local-copy workstation (profile): the local copies of the sales files, refreshed on request.
    // False when the statistics cannot be opened on them (copies that do not go together).
    bool localCopies();
    bool copiebases();

    statistics::StatProfile profile_;
    statistics::Statistic stat_;
    std::unique_ptr<statistics::WorkLines> lines_;
    std::unique_ptr<statistics::NameLookups> names_;
    std::unique_ptr<statistics::StatisticView> view_;
    ui::layout::Built table_;
};
