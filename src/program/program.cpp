/*
 * Starts the program from its command line, either printing the help, creating or updating a data
 * folder without a window, or opening the login screen. run picks the path from the raw words, and
 * the two other than help then have readCommandLine turn Qt's argument list into a CommandLine
 * whose error text, when not empty, ends the run with exit code 2. One option table, kOptions,
 * serves the parser, the checks and the wording of refusals. The window path must register the
 * forms before it shows one by name; the data folder path registers none.
 */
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
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <cstdio>

namespace program {

// The static flag makes a second call return at once, so each module registers its forms once per
// process however often initialisation is asked for.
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

// Called on the window path only, after the command line has been accepted, so a refused line
// leaves the settings and forms untouched.
void initApplication() {
    shell::initApplicationSettings();
    registerAllForms();
}

namespace {

// The options of the command line: those that take a value name it.
struct OptionDef {
    // Without dashes; shown() puts them back for messages.
    const char* name;
    const char* value;   // null: a flag
    bool dataFolder;     // only with --create-data
};
// The usage and help texts are written by hand, so a new row has to be described there as well.
// "h" has its own row so that optionNamed knows it, though the parser receives it together with
// "help". The order of the rows decides which mistake is reported first when a line has several.
constexpr OptionDef kOptions[] = {
    {"app-dir", "DOSSIER", false}, {"create-data", "DOSSIER", false}, {"edition", "CODE", true},
    {"company", "NOM", true},      {"address", "LIGNE", true},        {"siret", "NUMERO", true},
    {"vat-number", "NUMERO", true}, {"help", nullptr, false},         {"h", nullptr, false},
};

// Matches the whole name, case included; null when the table has no such row. The pointer refers
// to the constant table, so callers may keep it.
const OptionDef* optionNamed(const QString& name) {
    for (const OptionDef& o : kOptions)
        if (name == QLatin1String(o.name)) return &o;
    return nullptr;
}

// An option as the user types it: "--edition", "-h".
QString shown(const QString& name) { return (name.size() > 1 ? QStringLiteral("--") : QStringLiteral("-")) + name; }

// The name a word of the command line gives an option, known or not
// ("--edition=VK", "-edition": edition); "" for a word that is no option.
QString nameOfWord(const QString& word) {
    // A lone "-" or "--" names no option, so both give an empty name.
    if (!word.startsWith(QLatin1Char('-')) || word == QLatin1String("-") || word == QLatin1String("--")) return {};
    // For "--edition=VK" two characters are dropped, leaving "edition=VK", and the part before the
    // first "=" is "edition".
    return word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1).section(QLatin1Char('='), 0, 0);
}

// The option of the command line a word names, "" for none.
QString optionOfWord(const QString& word) {
    // Unlike nameOfWord, this filters by the table: "-5" or "--bogus" gives an empty string, which
    // lets such words pass as ordinary values.
    const QString name = nameOfWord(word);
    return optionNamed(name) ? name : QString();
}

// Meant for options that take a value, since the message quotes the value's name: for company it
// reads "L'option --company attend une valeur (NOM)." Both callers check o.value first.
QString missingValue(const OptionDef& o) {
    return QStringLiteral("L'option %1 attend une valeur (%2).")
        .arg(shown(QLatin1String(o.name)), QLatin1String(o.value));
}

// Why the parser refused the words: an unknown option, or a value missing
// after the last word, or given to a flag.
QString refusal(const QCommandLineParser& parser, const QStringList& args) {
    // Unknown names come first, because they explain the refusal better than anything found by
    // scanning the known options.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        // as typed: "-bogus", "--editon"
        QString typed = shown(unknown.first());
        // The parser reports names without their dashes, and shown() would turn a typed "-bogus"
        // into "--bogus". The words are searched again to quote the user's own spelling; index 0
        // is the program's name.
        for (int i = 1; i < args.size(); ++i)
            if (nameOfWord(args[i]) == unknown.first()) {
                // Cuts the value off, so "-bogus=3" is quoted as "-bogus".
                typed = args[i].section(QLatin1Char('='), 0, 0);
                break;
            }
        return QStringLiteral("Option inconnue : %1.").arg(typed);
    }
    for (int i = 1; i < args.size(); ++i) {
        const QString name = optionOfWord(args[i]);
        const OptionDef* o = name.isEmpty() ? nullptr : optionNamed(name);
        if (!o) continue;
        const bool valued = args[i].contains(QLatin1Char('='));
        // Only the last word can lack a value here: anywhere else the parser takes the following
        // word as the value, even one that begins with a dash. readCommandLine catches that case
        // after parsing.
        if (o->value && !valued && i + 1 == args.size()) return missingValue(*o);
        if (!o->value && valued) return QStringLiteral("L'option %1 ne prend pas de valeur.").arg(shown(name));
    }
    // Fallback for a refusal neither test explains; it passes on Qt's own error text.
    return QStringLiteral("Ligne de commande incorrecte : %1").arg(parser.errorText());
}

// The refusal of a command line: why, and the usage, on the error output.
int refused(const QString& why) {
    // The usage text ends with a line break, so the help hint starts on its own line.
    std::fprintf(stderr, "%s\n%sAide : zendaro --help\n", why.toUtf8().constData(), usageText().toUtf8().constData());
    return 2;
}

} // namespace

// Expects the program's name as the first entry, as QCommandLineParser does. It stops at the first
// mistake and returns with error set, the remaining fields unfilled, so callers must test error
// before using anything else.
CommandLine readCommandLine(const QStringList& args) {
    QCommandLineParser parser;
    // "-app-dir" is --app-dir, and "-bogus" one unknown option, not six
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Giving an option a value name is what makes the parser demand a value. A flag other than
    // help would need its own branch here, or the parser would treat it as unknown.
    for (const OptionDef& o : kOptions) {
        const QString name = QLatin1String(o.name);
        if (o.value) parser.addOption(QCommandLineOption(name, QString(), QLatin1String(o.value)));
        else if (name == QLatin1String("help"))   // with its short name, "h"
            parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), name}));
    }
    CommandLine line;
    // parse() only reports failure, where process() would print a message and exit by itself; the
    // caller keeps control of the wording and the exit code.
    if (!parser.parse(args)) {
        line.error = refusal(parser, args);
        return line;
    }
    // A value that is itself an option: the value before it was forgotten
    // ("--company --edition VK").
    for (const OptionDef& o : kOptions) {
        if (!o.value) continue;
        // values() holds every occurrence, so each repeated --address is checked. This must run
        // before the test for stray words: in "--company --edition VK" the company becomes
        // "--edition" and VK is left over, and the useful message is the one about --company.
        for (const QString& v : parser.values(QLatin1String(o.name)))
            if (!optionOfWord(v).isEmpty()) {
                line.error = missingValue(o);
                return line;
            }
    }
    // Typically an unquoted value: "--company GARAGE MARTIN" sets the company to GARAGE and leaves
    // MARTIN here.
    if (!parser.positionalArguments().isEmpty()) {
        line.error = QStringLiteral("Argument inattendu : \"%1\" (une valeur qui contient des blancs s'écrit entre "
                                    "guillemets).")
                         .arg(parser.positionalArguments().first());
        return line;
    }
    line.createData = parser.isSet(QStringLiteral("create-data"));
    // Options that describe a data folder are refused, not ignored, when no folder is being
    // created or updated.
    for (const OptionDef& o : kOptions)
        if (o.dataFolder && !line.createData && parser.isSet(QLatin1String(o.name))) {
            line.error =
                QStringLiteral("L'option %1 ne sert qu'avec --create-data DOSSIER.").arg(shown(QLatin1String(o.name)));
            return line;
        }
    // Kept apart from the value, so that an absent option differs from one given an empty folder.
    line.appDirGiven = parser.isSet(QStringLiteral("app-dir"));
    line.appDir = parser.value(QStringLiteral("app-dir"));
    line.folder = parser.value(QStringLiteral("create-data"));
    data::FolderOptions& options = line.options;   // a new folder asked for no edition is made for the standard one
    if (parser.isSet(QStringLiteral("edition"))) {
        // Stored as typed; dataFolderCommand trims, upper-cases and checks it. Without the option,
        // the default held by FolderOptions stays and editionAsked is not set.
        options.edition = parser.value(QStringLiteral("edition"));
        options.editionAsked = true;
    }
    if (parser.isSet(QStringLiteral("company"))) {
        options.companyName = parser.value(QStringLiteral("company"));
        options.companyAsked = true;
    }
    // One entry per --address, in the order typed, whereas value() keeps the last one when an
    // option is repeated.
    options.address = parser.values(QStringLiteral("address"));
    options.siret = parser.value(QStringLiteral("siret"));
    options.vatNumber = parser.value(QStringLiteral("vat-number"));
    return line;
}

// Returns the exit code: 0 when done, 2 when the command line or the edition is refused before
// createDataFolder is called, 1 when that call throws.
int dataFolderCommand(const QStringList& args) {
    CommandLine line = readCommandLine(args);
    if (!line.error.isEmpty()) return refused(line.error);
    // Also reached with "--create-data=", where the option counts as set but its value is empty.
    if (line.folder.isEmpty()) return refused(QStringLiteral("Le dossier de données manque : --create-data DOSSIER."));
    data::FolderOptions& options = line.options;
    const shell::EditionCodes& editions = shell::editionCodes();
    if (options.editionAsked) {
        // a mistyped code would make a folder that no edition's screens and
        // forms read as their own
        const QString asked = options.edition.trimmed().toUpper();
        // The lookup is case sensitive, hence the normalising above: " vk " is compared as "VK".
        // The message quotes the code as the user typed it.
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
    options.editions = editions.all;
    // Has to precede the next line, which reads the application folder back into the options.
    if (line.appDirGiven) os::setAppDir(line.appDir);
    options.appFolder = os::appDir();
    try {
        // The lines are printed once the whole call has returned; if it throws, none of them
        // appears and only the error is written.
        for (const QString& l : createDataFolder(line.folder, options)) std::printf("%s\n", l.toUtf8().constData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

// Shared by refusals and the head of the help text; the closing line break matters to both.
QString usageText() {
    return QStringLiteral(
        "Usage : zendaro [--app-dir DOSSIER]\n"
        "        zendaro --create-data DOSSIER [--edition XA] [--company NOM] [--address LIGNE]...\n"
        "                [--siret NUMERO] [--vat-number NUMERO] [--app-dir DOSSIER]\n");
}

// The default edition XA is spelled out in the text, so a change of default has to be made here by
// hand.
QString helpText() {
    return usageText() + QStringLiteral(
        "\n"
        "Sans option, le programme ouvre l'écran de connexion sur le dossier de données que\n"
        "désigne CHEMIN.ZC du dossier d'application.\n"
        "\n"
        "Sur un dossier existant, --create-data ajoute les fichiers, tables et champs qui manquent\n"
        "et les lignes de départ (codes TVA, règlements, codes proposés par les nouvelles fiches)\n"
        "que le dossier n'a jamais reçues, chacune affichée ; une ligne reçue puis supprimée n'est\n"
        "pas remise, et aucune ligne n'est modifiée.\n"
        "\n"
        "Sans --edition, la mise à jour d'un dossier dont l'édition n'est plus connue est refusée\n"
        "et rien n'est écrit : un dossier dont la ligne de société (table strspecif de\n"
        "zendaro.mdb) a été supprimée, ou dont le code d'édition est vide ou n'est aucune des\n"
        "éditions du programme, et un dossier dont zendaro.mdb manque ou ne contient aucune table\n"
        "alors que ses autres fichiers ont les leurs. Pour le premier et le deuxième, relancez la\n"
        "commande avec --edition CODE --company NOM : la ligne de société prend cette édition et\n"
        "ce nom, rien d'autre ne change. Pour le dernier, remettez la copie de sauvegarde de\n"
        "zendaro.mdb, ou relancez avec --edition CODE --company NOM pour en faire un nouveau (les\n"
        "autres fichiers gardent leurs données).\n"
        "\n"
        "Options :\n"
        "  --app-dir DOSSIER      dossier d'application (sinon la variable ZENDARO_APP_DIR,\n"
        "                         sinon le dossier du programme)\n"
        "  --create-data DOSSIER  crée ou met à jour le dossier de données DOSSIER, sans fenêtre\n"
        "  --edition CODE         code d'édition d'un nouveau dossier de données (XA par défaut) ;\n"
        "                         sur un dossier existant, ce doit être le sien : une autre\n"
        "                         édition est refusée et rien n'est modifié ; un dossier dont\n"
        "                         l'édition n'est plus connue (voir plus haut) prend l'édition\n"
        "                         CODE : sa ligne de société reçoit ce code (et le nom\n"
        "                         --company) ; s'il a perdu zendaro.mdb, un nouveau zendaro.mdb\n"
        "                         est fait pour cette édition et cette société\n"
        "  --company NOM          nom de la société d'un nouveau dossier de données (un dossier\n"
        "                         existant garde le sien : un autre nom est signalé, non appliqué)\n"
        "  --address LIGNE        ligne d'adresse de la société d'un nouveau dossier (à répéter\n"
        "                         pour chaque ligne)\n"
        "  --siret NUMERO         numéro SIRET de la société d'un nouveau dossier\n"
        "  --vat-number NUMERO    numéro de TVA intracommunautaire de la société d'un nouveau dossier\n"
        "  -h, --help             affiche cette aide et s'arrête\n"
        "\n"
        "Une option inconnue, une option sans sa valeur ou un mot de trop sont refusés (code de\n"
        "sortie 2) : rien n'est écrit et le programme ne démarre pas. Une valeur qui contient des\n"
        "blancs s'écrit entre guillemets : --company \"GARAGE MARTIN\".\n");
}

namespace {

// Whether a word of the command line, the program's name apart, is the
// option `name` ("--create-data", "--create-data=D/").
bool given(const QStringList& args, const char* name) {
    // The min keeps the start within range for an empty list. A word standing in a value's place
    // matches too, and readCommandLine then refuses the line.
    return std::any_of(args.begin() + std::min<qsizetype>(1, args.size()), args.end(),
                       [&](const QString& a) { return optionOfWord(a) == QLatin1String(name); });
}


} // namespace

int run(int argc, char** argv) {
    QStringList args;
    // This list only serves to choose the path; the options themselves are read later from Qt's
    // own argument list.
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    // before any window: the help needs no display
    if (args.contains("--help") || args.contains("-h") || args.contains("-help")) {
        std::fputs(helpText().toUtf8().constData(), stdout);
        return 0;
    }
    if (given(args, "create-data")) {
        // No window: the fonts of the letterhead picture are enough.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // The platform variable has to be set before this object is built, since its constructor
        // loads the platform plugin. A value already set by the user is kept. No event loop is
        // started: the object only has to live until the command returns.
        QGuiApplication app(argc, argv);
        // read once the options of Qt itself (-platform...) are taken out
        return dataFolderCommand(QCoreApplication::arguments());
    }
    ui::Application app(argc, argv);
    const CommandLine line = readCommandLine(QCoreApplication::arguments());
    if (!line.error.isEmpty()) return refused(line.error);
    initApplication();
    // the application folder the line names, else the default one
    os::initAppDir(line.appDirGiven ? QStringList{QStringLiteral("--app-dir"), line.appDir} : QStringList{});
    // Otherwise a moment with no window open, such as between two screens, would end the event
    // loop.
    app.setQuitOnLastWindowClosed(false);
    // The login screen is the first screen; it ends the program itself when
    // the start-up fails.
    ui::forms::show(QStringLiteral("zcsecret"));
    // A quit asked for before exec() has no effect on the loop that starts afterwards, so an end
    // requested while the screen was being shown is tested here.
    if (ui::endRequested()) return 0;
    return app.exec();
}

} // namespace program
