#pragma once
// "Création /modifications Traites ou Lcr": the bill of one invoice entered or
// corrected by hand.
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class XA_trtlcr : public ui::Form {
    Q_OBJECT
public:
    XA_trtlcr();
    void Form_Load() override;
    // A bill being typed is asked about before Annuler, Escape or closing
    // throws it away.
    bool hasUnsavedChanges() const override;
    bool saveChanges() override;

    void txtfact_LostFocus();
    void Txtcde_LostFocus();
    void txtbque_LostFocus();
    void txtguic_LostFocus();
    void txtncpt_LostFocus();
    void txtrib_LostFocus();
    void txtttc_LostFocus();
    void cmdValide_Click();
    void cmdAnnule_Click();

    ui::Label* Label1;
    ui::Label* Label3;
    ui::TextBox* txtfact;
    ui::Frame* Frame1;
    ui::Label* Label2;
    ui::Label* Label4;
    ui::TextBox* Txtcde;
    ui::TextBox* txtttc;
    ui::TextBox* txtlcr;
    ui::TextBox* txtedit;
    ui::MaskedDate* Mskdate;
    ui::MaskedDate* Mskech;
    ui::TextBox* Txtnom;
    ui::TextBox* Txtad1;
    ui::TextBox* Txtad2;
    ui::TextBox* Txtad3;
    ui::TextBox* Txtcp;
    ui::TextBox* Txtvil;
    ui::Frame* Frame2;
    ui::TextBox* txtbque;
    ui::TextBox* txtguic;
    ui::TextBox* txtncpt;
    ui::TextBox* txtrib;
    ui::TextBox* txtdom;
    ui::CommandButton* cmdValide;
    ui::CommandButton* cmdAnnule;

private:
    void backToNumber();
    // Box and field pairs, in the order the record fills them.
    std::vector<std::pair<QWidget*, QString>> boxes() const;
    QString boxText(QWidget* w) const;
    db::DatabasePtr Db1, Db2;
    QHash<QString, QString> loaded_;   // field values of the bill as loaded
    // The stored fields as read at loading, and whether the bill existed:
    // validation finds there what another workstation wrote meanwhile.
    QHash<QString, QVariant> stored_;
    bool loadedExisting_ = false;
    QStringList shown_;   // the boxes as the loading filled them
    QStringList typed() const;
};
