#pragma once
#include "shell/requests.h"
// "Visualisation/Réédition de Documents": a range of document numbers and a
// few print choices handed over to the print form of the edition, which
// previews and prints them again. The dialog itself prints nothing.
#include "documents/core/doc_search.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <array>


class XA_facedt : public ui::Form {
    Q_OBJECT
public:
    XA_facedt();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void cmdValide_Click();
    void cmdvisu_Click();
    void Txtfirst_LostFocus();
    void Txtlast_LostFocus();
    void Txtclt_LostFocus();

    // What the boxes and options hold.
    documents::ReprintChoice choice() const;

    ui::Label* Label2;            // title
    ui::Label *Label4, *Label5;   // "Du Numéro", "au Numéro "
    ui::TextBox *Txtfirst, *Txtlast, *Txtclt;
    ui::Label *Label1, *Label3;
    ui::Frame* Frame2;            // invoice file
    std::array<ui::OptionButton*, 3> Option2;
    ui::Frame* Frame3;            // "Documents"
    std::array<ui::OptionButton*, 2> Option4;
    ui::Frame* Frame4;            // "Nombre Exemplaires"
    std::array<ui::OptionButton*, 2> Option3;
    ui::Frame* Frame1;            // "Génération traites/lcr"
    std::array<ui::OptionButton*, 2> Option1;
    ui::CommandButton* cmdValide;
    ui::CommandButton* cmdvisu;

private:
    // VK: the first invoice of the request's file from its first number;
    // false when there is none.
    bool invoicesFromFirstNumber(const shell::PrintRequest& r);
    db::DatabasePtr Db1;
    documents::Kind kind_ = documents::Kind::Other;   // the kind of documents re-printed
};
