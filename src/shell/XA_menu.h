#pragma once
// Main menu of the program: the menu bar of every function, set up per
// edition, and in a multi-company installation the choice of the company.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QHash>
#include <QMenuBar>
#include <functional>
#include <span>

class QListWidget;

class XA_menu : public ui::Form {
    Q_OBJECT
public:
    XA_menu();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // Set-up of the menu for the data folder gl_chemin (company record,
    // logos, edition table, default document kind, document manager).
    // False when the data folder cannot be read; the user was told.
    bool ConfigureMainMenu();
    // Multi-company mode: the password typed for the chosen company.
    void CheckCompanyPassword();
    // The customer program GVZEND.EXE of the "&Spécifiques" items.
    void RunCustomerProgram();
    // Purge of the quotes or invoices named by xtypnum (document utilities).
    void PurgeDocuments();

    // The menu entries by their names (mnu1_fic, mnu1_fic_clt_ges ...).
    QMenuBar* menuBar;
    QAction* item(const QString& name) const { return items_.value(name); }
    QMenu* submenu(const QString& name) const { return menus_.value(name); }
    QStringList itemNames() const { return order_; }
    // Chooses an entry as the user would: nothing happens when it is disabled.
    void click(const QString& name);

    // Background, logos and labels.
    ui::Label* Imglogo;
    ui::Frame* Frame4;
    ui::Label* imgvk;
    ui::Label* imggv;
    ui::Label* imgnb;
    ui::Label* imgwu;
    ui::Label* imgqm;
    ui::Label* Imgek;
    ui::Frame* Frame2;
    ui::Label* Label3;      // site of the depot (VK)
    ui::Label* Label4;      // "ATELIER" / "COMPLET" (QM)
    ui::Frame* Frame5;      // backup utility: the folder of the removable disk
    ui::TextBox* txtdisk;
    ui::CommandButton* cmddisk;   // chooses the folder
    ui::CommandButton* cmdok;

    // Next-number entry of the document utilities.
    ui::Frame* Frame1;
    ui::TextBox* Txtnum;

    // Company list, company password, data-folder chooser.
    ui::Label* Label1;      // "LES DIFFERENTES SOCIETES"
    ui::DataGrid* DBGrid1;
    ui::Frame* Frame6;
    ui::Label* Label2;      // "Mot de passe: "
    ui::TextBox* txtmot;
    ui::Frame* Frame7;
    ui::Frame* Frame8;
    ui::Label* Label5;      // "Dossier :"
    ui::TextBox* Dir1;      // the browsed folder
    ui::CommandButton* cmdparcourir;
    QListWidget* File1;     // "capex*.doc" of the browsed folder
    ui::CommandButton* Cmdvalide;
    ui::CommandButton* cmdannule;

    // Form variables.
    QString aig;            // "CS" while a company is being chosen
    QString xtypnum;        // document kind of the next-number entry or the purge
    db::DatabasePtr Db1;    // societe.mdb
    db::RecordsetPtr Rs1;   // the companies, by name

    // Company list and chooser.
    void DBGrid1_DblClick();
    void txtmot_KeyPress(int& keyAscii);
    void Dir1_Change();
    void cmdparcourir_Click();
    void cmdValide_Click();
    void cmdAnnule_Click();
    void Txtnum_LostFocus();
    void Txtnum_KeyPress(int& keyAscii);
    // Compaction, and the backup of the data folder to a removable disk.
    void mnu5_ind_Click();
    void mnu_cle_Click();
    // The laptop utilities of "Transfert fichiers QMquil"; their items stay
    // unavailable, as the screen always had them.
    void mnu_qm1_Click();
    void mnu_qm2_Click();
    void mnu_qm3_Click();
    void cmddisk_Click();
    void cmdok_Click();

    // Entries with a rule of their own.
    void mnu1_fic_art_ges_Click();
    void mnu1_fic_art_stk_ges_Click();
    void mnu1_fic_art_stk_bl_Click();
    void mnu1_fic_art_stk_visu_Click();
    void mnu1_fic_art_stk_edt3_Click();
    void mnu1_fic_art_stk_edt4_Click();
    void mnu1_fic_tarif_Click();
    void mnu1_fic_qui_Click();
    void mnu2_fac_cde_ges_Click();
    void mnu2_fac_cde_edt_Click();
    void mnu2_vte_fac_fbl_Click();
    void mnu2_vte_cpt_Click();
    void mnu2_vte_tne_Click();
    void mnu2_vte_lcr_Click();
    void mnu2_vte_maj_Click();
    void mnu2_vte_edk_Click();
    void mnu2_vte_lcpt_Click();
    void mnu4_out_arc_Click();
    void mnu4_out_dev_num_Click();
    void mnu4_out_liv_num_Click();
    void mnu4_out_fac_num_Click();
    void mnu4_out_dev_raz_Click();
    void mnu4_out_fac_raz_Click();
    void mnu_autre_ir_export_Click();
    void mnu_cpt_Click();
    void mnu_util_Click();

private:
    void buildMenus();
    void connectEntries();
    void applyEditionTable();
    void showCompanyList();
    void enableTopMenus(bool on);
    void openArticleFile();
    void showNextNumberFrame(const QString& kind, const QString& caption);
    void startSibling(const QString& key, const QString& exeName);

    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QStringList order_;
    QString companyWord_;   // soc_mot of the chosen row (digest, or an older clear word)
};

namespace shell {

// One entry of a menu bar: its parent ("" = the bar), its name and caption.
// An entry named as the parent of others is a submenu.
struct MenuEntry {
    const char* parent;
    const char* name;
    const char* caption;
};
// What a menu bar made from a table holds, by entry name.
struct MenuBarEntries {
    QHash<QString, QAction*> items;   // every entry (a submenu's own action too)
    QHash<QString, QMenu*> menus;     // the submenus
    QStringList order;                // the names in menu order
};
// The menu bar of `owner` made from a table in menu order.
QMenuBar* buildMenuBar(QWidget* owner, std::span<const MenuEntry> entries, MenuBarEntries& out);

// Opens a screen by its name, handing it what it is opened for (a request of
// shell/requests.h; none: the screen reads the hand-off globals its caller
// wrote). A screen of a part of the program not installed yet gives a notice
// instead. True when the screen is shown.
bool openScreen(const QString& name, std::any request = {});
// Hands documents over to a print form: a print form left open by an earlier
// hand-off is closed and loaded again so that it starts on the new documents
// (one still printing is only brought to the front). Without a request the
// form reads the print globals its caller wrote. True when the form is shown.
bool openPrintForm(const QString& name, std::any request = {});
QString notAvailableText();

// Path of a sibling program: the setting "programmes/<key>" of zendaro.ini,
// else the application folder and the program's name.
QString siblingProgramPath(const QString& key, const QString& exeName);
// The file-transfer program the representatives and head office move the
// exchange folders with ([echanges] programme_transfert of zendaro.ini),
// named by the exchange messages.
QString transferProgram();

// Procedures of the document utilities that live on the main menu: the purge
// of quotes or invoices and the next number typed in Txtnum. Installed by the
// part of the program that owns those files; without them the entries say
// the function is not available.
struct MenuUtilities {
    std::function<void(XA_menu&)> purgeDocuments;
    std::function<void(XA_menu&)> nextNumberEntered;
    std::function<void(XA_menu&)> compact;
    std::function<void(XA_menu&)> backup;
    // The QM edition's laptop: every database file to it, its manufacturing
    // files and its prices back.
    std::function<void(XA_menu&)> copyToLaptop;
    std::function<void(XA_menu&)> importManufacturingFiles;
    std::function<void(XA_menu&)> importLaptopPrices;
};
void setMenuUtilities(MenuUtilities utilities);

// Choice of a folder for the data-folder chooser (tests replace it).
using FolderPicker = std::function<QString(QWidget* owner, const QString& start)>;
void setFolderPicker(FolderPicker picker);
// Choice of a file to read (tests replace it); "" when the user gives up.
using FilePicker = std::function<QString(QWidget* owner, const QString& title, const QString& filter)>;
void setFilePicker(FilePicker picker);
QString pickFile(QWidget* owner, const QString& title, const QString& filter);

} // namespace shell
