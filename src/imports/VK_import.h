#pragma once
// "Importation Articles": the import of an article file in three steps, one
// click each (the file loaded into newarticle.mdb, the coherence report, the
// article file updated). One screen for both editions: VK_import creates the
// articles with their stock at depot "DEP049", GV_import updates the purchase
// prices of existing articles; the profile says which.
#include "imports/import_rules.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>
#include <functional>

class QListWidget;

class ArticleImport : public ui::Form {
    Q_OBJECT
public:
    explicit ArticleImport(const masters::imports::ImportProfile& profile);
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void cmdvalide_choix_Click();
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_Click();
    void File1_Click();
    void cmdAnnule_Click();
    void cmdvalide_integration_Click();

    // Steps 2 and 3 and the report's page header.
    void CheckImportCoherence();
    void IntegrateImportedArticles();      // VK
    void UpdateImportedPurchasePrices();   // GV
    void PrintReportHeader();
    // One line of the report by its rule: a new page past 14000 twips, then
    // 200 twips down, at 100 from the left.
    void PrintReportLine(const QString& text);

    // The folder list shows `path` and raises its Change.
    void setDir1Path(const QString& path);

    const masters::imports::ImportProfile& profile() const { return profile_; }

    ui::Label* Label1;
    ui::Frame *Frame2, *Frame4, *Frame1, *Frame3;
    std::array<ui::OptionButton*, 3> Option1{};
    std::vector<ui::OptionButton*> Option2;
    ui::Label* Label2;
    ui::CommandButton* cmdvalide_choix;
    ui::ComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;
    ui::CommandButton* cmdAnnule;
    ui::Label *Label3, *lbl_fic_name, *Label4, *lbl_bdd_name;
    ui::CommandButton* cmdvalide_integration;

    QString chemin_txt;       // the folder of the folder list
    QString name_fic;         // chemin_txt, "\" and the chosen file
    QString rapport_texte;    // the report's title
    double Y = 0;             // the report's last line position, in twips

private:
    void Option1_Click(int index);
    // The print job of the report failed or was cancelled: ended, back to
    // portrait, the message, and the screen closes.
    void reportFailed(bool cancelled);
    int chosenStep() const;
    // Runs step 3, prints its report lines on the open job, says how it ended.
    void offerReload();
    void runLastStep(const std::function<masters::imports::IntegrationResult()>& step);
    const masters::imports::ImportProfile& profile_;
    bool jobOpen_ = false;
    QString loaded_;          // the signature of the file this screen loaded (step 1), empty before
};

class VK_import : public ArticleImport {
    Q_OBJECT
public:
    VK_import() : ArticleImport(masters::imports::multiDepotImport()) {}
};

class GV_import : public ArticleImport {
    Q_OBJECT
public:
    GV_import() : ArticleImport(masters::imports::beverageImport()) {}
};
