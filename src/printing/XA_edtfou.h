#pragma once
// The print screen of supplier orders and supplier return notes: a range of
// numbers (and one supplier or all), complete or remainder, the number of
// copies, then the printer.
#include "data/document_kinds.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QImage>
#include <array>

class XA_edtfou : public ui::Form {
    Q_OBJECT
public:
    XA_edtfou();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Option2_Click(int index);
    void txtnumfou_LostFocus();
    void txtfirstfac_LostFocus();
    void txtlastfac_LostFocus();
    void cmdValide_Click();
    void cmdok_Click();
    void cmdAnnule_Click();

    ui::Frame* Frame1 = nullptr;       // the selection
    ui::Frame* Frame5 = nullptr;
    std::array<ui::OptionButton*, 2> Option2{};   // "Tous les fournisseurs", "Un seul fournisseur"
    ui::Frame* Frame6 = nullptr;       // "Saisir le n° du fournisseur"
    ui::TextBox* txtnumfou = nullptr;
    ui::Label* txtnomfou = nullptr;
    ui::Label* Label1 = nullptr;
    ui::TextBox* txtfirstfac = nullptr;
    ui::Label* Label2 = nullptr;
    ui::TextBox* txtlastfac = nullptr;
    ui::Frame* frmmaj = nullptr;
    ui::CommandButton* cmdValide = nullptr;
    ui::CommandButton* cmdAnnule = nullptr;
    ui::Frame* Frame2 = nullptr;       // the print options
    ui::Frame* Frame3 = nullptr;       // "Type d'édition"
    std::array<ui::OptionButton*, 2> Option1{};   // "Complète", "Reliquat"
    ui::Frame* Frame4 = nullptr;
    ui::Label* Label6 = nullptr;       // "Nbre d'exemplaires"
    ui::TextBox* txtexpfa = nullptr;
    ui::CommandButton* cmdok = nullptr;

private:
    void lookUpSupplier();
    void PrintSelectedOrders();

    db::DatabasePtr Db1;   // cdefou.mdb or bonfou.mdb
    db::DatabasePtr Db2;   // trafic.mdb
    // The orders (Kind::CDE) or the return notes (any other kind).
    documents::Kind kind_ = documents::Kind::CDE;
    QImage imgent_, imgpied_;
};
