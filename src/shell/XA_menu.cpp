#include "shell/XA_menu.h"

#include "platform/db/db.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

#include <QVBoxLayout>

XA_menu::XA_menu() {
    setObjectName("XA_menu");
    resize(900, 600);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName("menuBar");
    mnuFichiers = menuBar->addMenu(QStringLiteral("&Fichiers"));
    mnuFichiers->setObjectName("mnuFichiers");
    mnuQuitter = mnuFichiers->addAction(QStringLiteral("&Quitter"));
    mnuQuitter->setObjectName("mnuQuitter");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addStretch();
    connect(mnuQuitter, &QAction::triggered, this, &XA_menu::mnuQuitter_Click);
}

void XA_menu::Form_Load() {
    try {
        auto database = db::Database::open(gl_chemin + "zendaro.mdb");
        auto rs = db::Recordset::open(database, QStringLiteral("select * from strspecif"));
        if (!rs->eof()) {
            gl_spe_cod = rs->text("spe_cod").trimmed();
            gl_spe_nom = rs->text("spe_nom");
            gl_spe_pied = rs->text("spe_pied");
            gl_spe_mon = rs->text("spe_mon");
        }
    } catch (const db::RuntimeError& e) {
        ShowDataAccessError(e);
    }
    CentreForm(*this, QStringLiteral("ZENDARO ZAREZOZ COMMERCIALE - ") + gl_spe_nom, 0);
}

void XA_menu::Form_Unload(bool&) {
    // Closing the main menu ends the program.
    ui::EndProgram();
}

void XA_menu::mnuQuitter_Click() { ui::forms::unload(this); }
