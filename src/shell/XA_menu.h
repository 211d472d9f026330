#pragma once
// Main menu of the program.
#include "platform/ui/forms.h"

#include <QMenuBar>

class XA_menu : public ui::Form {
    Q_OBJECT
public:
    XA_menu();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    QMenuBar* menuBar;
    QMenu* mnuFichiers;
    QAction* mnuQuitter;

    void mnuQuitter_Click();
};
