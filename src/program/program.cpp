#include "program/program.h"

#include "accounting/forms.h"
#include "data/catalogue.h"
#include "finance/forms.h"
#include "documents/forms.h"
#include "documents/trade/forms.h"
#include "exchange/forms.h"
#include "maintenance/forms.h"
#include "manufacturing/forms.h"
#include "masters/articles/forms.h"
#include "masters/customers/forms.h"
#include "imports/forms.h"
#include "masters/params/forms.h"
#include "masters/prospects/forms.h"
#include "masters/vehicles/forms.h"
#include "masters/suppliers/forms.h"
#include "platform/os/os.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "printing/forms.h"
#include "shell/edition.h"
#include "shell/forms.h"
#include "shell/startup.h"
#include "statistics/forms.h"
#include "stock/forms.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

namespace program {

void registerAllForms() {
    static bool done = false;
    if (done) return;
    done = true;
    shell::registerForms();
    masters::params::registerForms();
    masters::customers::registerForms();
    masters::prospects::registerForms();
    masters::vehicles::registerForms();
    masters::articles::registerForms();
    stock::registerForms();
    masters::suppliers::registerForms();
    finance::registerForms();
    accounting::registerForms();
    documents::registerForms();
    printing::registerForms();
    statistics::registerForms();
    maintenance::registerForms();
    exchange::registerForms();
    manufacturing::registerForms();
    masters::imports::registerForms();
    documents::trade::registerForms();
}

void initApplication() {
    shell::initApplicationSettings();
    registerAllForms();
}

int dataFolderCommand(const QStringList& args) {
    QString folder;
    data::FolderOptions options;   // a new folder asked for no edition is made for the standard one
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--create-data" && i + 1 < args.size()) folder = args[++i];
        else if (args[i] == "--edition" && i + 1 < args.size()) {
            options.edition = args[++i];
            options.editionAsked = true;
        } else if (args[i] == "--company" && i + 1 < args.size()) {
            options.companyName = args[++i];
            options.companyAsked = true;
        }
        else if (args[i] == "--address" && i + 1 < args.size()) options.address << args[++i];
        else if (args[i] == "--siret" && i + 1 < args.size()) options.siret = args[++i];
        else if (args[i] == "--vat-number" && i + 1 < args.size()) options.vatNumber = args[++i];
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: zendaro --create-data DOSSIER [--edition XA] [--company NOM] [--address LIGNE]... "
                             "[--siret NUMERO] [--vat-number NUMERO]\n");
        return 2;
    }
    if (options.editionAsked) {
        // a mistyped code would make a folder that no edition's screens and
        // forms read as their own
        const shell::EditionCodes& editions = shell::editionCodes();
        const QString asked = options.edition.trimmed().toUpper();
        if (!editions.all.contains(asked)) {
            std::fprintf(stderr, "%s\n",
                         QStringLiteral("L'édition \"%1\" n'existe pas : rien n'a été créé ni modifié. Les éditions "
                                        "du programme sont %2 (%3 est l'édition standard).")
                             .arg(options.edition, editions.all.join(QStringLiteral(", ")), editions.standard)
                             .toUtf8()
                             .constData());
            return 2;
        }
        options.edition = asked;
    }
    options.appFolder = os::appDir();
    try {
        for (const QString& line : createDataFolder(folder, options))
            std::printf("%s\n", line.toUtf8().constData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

QString helpText() {
    return QStringLiteral(
        "Usage : zendaro [--app-dir DOSSIER]\n"
        "        zendaro --create-data DOSSIER [--edition XA] [--company NOM] [--address LIGNE]...\n"
        "                [--siret NUMERO] [--vat-number NUMERO] [--app-dir DOSSIER]\n"
        "\n"
        "Sans option, le programme ouvre l'écran de connexion sur le dossier de données que\n"
        "désigne CHEMIN.ZC du dossier d'application.\n"
        "\n"
        "Sur un dossier existant, --create-data ajoute les fichiers, tables et champs qui manquent\n"
        "et les lignes de départ (codes TVA, règlements, codes proposés par les nouvelles fiches)\n"
        "que le dossier n'a jamais reçues, chacune affichée ; une ligne reçue puis supprimée n'est\n"
        "pas remise, et aucune ligne n'est modifiée.\n"
        "\n"
        "Options :\n"
        "  --app-dir DOSSIER      dossier d'application (sinon la variable ZENDARO_APP_DIR,\n"
        "                         sinon le dossier du programme)\n"
        "  --create-data DOSSIER  crée ou met à jour le dossier de données DOSSIER, sans fenêtre\n"
        "  --edition CODE         code d'édition d'un nouveau dossier de données (XA par défaut) ;\n"
        "                         sur un dossier existant, ce doit être le sien : une autre\n"
        "                         édition est refusée et rien n'est modifié ; un dossier dont\n"
        "                         la ligne de société a été supprimée la reprend, de cette\n"
        "                         édition (et de la société --company), sans autre changement\n"
        "  --company NOM          nom de la société d'un nouveau dossier de données (un dossier\n"
        "                         existant garde le sien : un autre nom est signalé, non appliqué)\n"
        "  --address LIGNE        ligne d'adresse de la société d'un nouveau dossier (à répéter\n"
        "                         pour chaque ligne)\n"
        "  --siret NUMERO         numéro SIRET de la société d'un nouveau dossier\n"
        "  --vat-number NUMERO    numéro de TVA intracommunautaire de la société d'un nouveau dossier\n"
        "  -h, --help             affiche cette aide et s'arrête\n");
}

int run(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (args.contains("--help") || args.contains("-h")) {
        std::fputs(helpText().toUtf8().constData(), stdout);
        return 0;
    }
    if (args.contains("--create-data")) {
        // No window: the fonts of the letterhead picture are enough.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        os::initAppDir(args);
        return dataFolderCommand(args);
    }
    ui::Application app(argc, argv);
    initApplication();
    os::initAppDir(args);
    app.setQuitOnLastWindowClosed(false);
    // The login screen is the first screen; it ends the program itself when
    // the start-up fails.
    ui::forms::show(QStringLiteral("zcsecret"));
    if (ui::endRequested()) return 0;
    return app.exec();
}

} // namespace program
