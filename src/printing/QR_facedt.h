#pragma once
// The QIR print form: the VARDELLE page in "bank gothic medium" with black
// rules, seven line columns (gross price and line discount before the net
// price), and a letterhead chosen on the window between the firm's two
// trade names. Quotes are titled "DEVIS N° " on paper and on screen.
#include "printing/layout_form.h"

#include <array>

class QR_facedt : public printing::LayoutForm {
    Q_OBJECT
public:
    QR_facedt();
    static printing::PrintFormSetup formSetup();
    static printing::PageLayout pageLayout();

    ui::Frame* Frame1 = nullptr;                       // "Choisir l'entete à imprimer"
    std::array<ui::OptionButton*, 2> Option1{};        // the first and the second letterhead

    // Whether the pages carry the first letterhead (read at every page).
    bool firstLetterhead() const;

protected:
    void Form_Load() override;
    void printLetterhead(print::PrintSurface& p) override;
    bool hasOwnLetterhead() const override;

private:
    QImage logos_[2];
};
