// The trade operations screen: its panels, the load, the button bar and the
// customer tab (selection, list, card).
#include "documents/trade/IR_negoce.h"

#include "documents/trade/negoce_parts.h"

#include "masters/common/csv_export.h"
#include "masters/common/documents_folder.h"
#include "masters/common/lookup_combos.h"
#include "masters/common/selection_frame.h"
#include "masters/customers/clt_prints.h"
#include "masters/customers/customer_rules.h"
#include "platform/db/cursor.h"
#include "platform/print/surface.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/guarded.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"

#include <QDate>
#include <QEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QScrollArea>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

using namespace documents::trade;
using namespace documents::trade::parts;

namespace {

const QString kFinishEntry = QStringLiteral("Veuillez terminer votre saisie");
// First row of the four code and name range lists. BuildCustomerSelection puts a list back to this
// "all" state by choosing index 0, so the row must stay at the top.
const QString kAllCustomersRow = QStringLiteral("999999 # Tous les clients");
// The three "Inconnu" captions serve twice: fillCombos adds them as last rows and codeBack
// recognises them by comparing the whole text. If the two uses differed by one character, codeBack
// would take the caption for a real row and copy its first letters, "Inc", into the code box.
const QString kUnknownFamily = QStringLiteral("Inconnu - Créer cette famille");
const QString kUnknownSubFamily = QStringLiteral("Inconnu - Créer cette sous-famille");
const QString kUnknownRepresentative = QStringLiteral("Inconnu - Créer ce représentant");

// Cuts the code from the start of the row text by a fixed width, so "012 # Garages" with width 3
// gives "012". This relies on codes that fill the width, since what follows the code in the row is
// the " # " separator.
void codeBack(ui::ComboBox* combo, ui::TextBox* codeBox, int width, const QString& unknown) {
    if (combo->Text() != unknown) codeBox->setText(combo->Text().left(width));
}

// Shows the row of `code` in a look-up combo, else its last row ("Inconnu - Créer ...").
void lookUp(ui::ComboBox* combo, const QString& code) {
    // Signals are held while the row is chosen here, because the look-ups' click handlers write
    // the code back to the box that this call has just read.
    QSignalBlocker b(combo);
    // The code is the part of the row before the first '#', trimmed on both sides, so the blanks
    // around the separator do not matter. An empty code matches no row and falls through to the
    // last one.
    for (int i = 0; i < combo->ListCount(); ++i)
        if (combo->List(i).section(QLatin1Char('#'), 0, 0).trimmed() == code.trimmed() && !code.trimmed().isEmpty()) {
            combo->setListIndex(i);
            return;
        }
    // Works only while the "Inconnu" row is the last of the list. With an empty list the index
    // becomes -1, which means no row chosen.
    combo->setListIndex(combo->ListCount() - 1);
}

} // namespace

// The order of the steps matters. The three build calls make the panels that arrangeViews then
// puts into the layout, so arranging must come after them. The button bar stands outside the
// scrolled part and stays in view however tall the panels get.
IR_negoce::IR_negoce() {
    setObjectName(QStringLiteral("IR_negoce"));
    setCaption(QStringLiteral("Zarezoz des opérations de Négoce"));
    auto* top = new QHBoxLayout(this);
    auto* views = new QWidget(this);
    buildCustomers(views);
    buildAcknowledgements(views);
    buildInvoices(views);
    arrangeViews(views);
    // Panels drawn over one another: a combination taller than the window
    // scrolls inside it rather than growing it.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the panels grow with the window when there is room; scroll bars come in once their
    // minimum size exceeds the visible part.
    scroll->setWidgetResizable(true);
    scroll->setWidget(views);
    top->addWidget(scroll, 1);
    // Creates Frame7, so it has to run before Frame7 is added to the layout.
    buildBar();
    top->addWidget(Frame7);
    resize(1340, 720);
}

IR_negoce::~IR_negoce() = default;

// From the top: the filter strips, the list with its selection, the card,
// then the areas that cover its lower part. The tables made the panels in
// the order the keys go through them, which is not this one.
void IR_negoce::arrangeViews(QWidget* views) {
    // The outer layout and the list row are kept in members because eventFilter changes the
    // stretch between them each time the list is shown or hidden.
    auto* main = mainLayout_ = new QVBoxLayout(views);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(Frame102);
    main->addWidget(Frame104);
    auto* listRow = listRow_ = new QHBoxLayout;
    listRow->addWidget(DBGrid1, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(Frame8);
    side->addWidget(Frame3);
    side->setAlignment(Qt::AlignTop);
    listRow->addLayout(side, 0);
    main->addLayout(listRow, 1);
    main->addWidget(Frame100);
    main->addWidget(Frame101, 1);
    main->addWidget(Frame103, 1);
    main->addStretch(0);   // a card alone stays at the top
    // An area shown over the card covers all but its top: code, name and
    // the card's buttons stay in view.
    Frame101->installEventFilter(this);
    // With Frame101 and DBGrid1, this makes three watched widgets. eventFilter tells them apart by
    // pointer, so a further area that covers the card needs both a filter here and a test there.
    Frame103->installEventFilter(this);
    DBGrid1->installEventFilter(this);
}

// ShowToParent and HideToParent follow a widget's own show() and hide() calls even while the
// window itself is not on screen, so the hiding done in Form_Load is handled too. The isHidden()
// tests match this: they look at the widget's own state, not at its parents'. cardDetail_ returns
// only when both areas are hidden, so closing Frame101 while Frame103 is open leaves it covered.
bool IR_negoce::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        if (watched == Frame101 || watched == Frame103)
            cardDetail_->setVisible(Frame101->isHidden() && Frame103->isHidden());
        // The list takes the room left while it is shown; a card alone stays at the top.
        if (watched == DBGrid1) mainLayout_->setStretchFactor(listRow_, DBGrid1->isHidden() ? 0 : 1);
    }
    // The events are watched, not consumed: the base class still gets them and decides the result.
    return ui::Form::eventFilter(watched, event);
}

// Fills the right-hand bar from a table, one row per button, top to bottom. Two pairs of buttons
// share a handler: the rates button opens the customer list like the customers button, and the
// commissions button opens the invoices view. A change to either handler therefore affects two
// buttons.
void IR_negoce::buildBar() {
    using namespace ui::layout;
    using S = IR_negoce;
    Frame7 = new ui::Frame(QString(), this, "Frame7");
    Frame7->setFixedWidth(215);
    const Options tall{.minHeight = 44};
    // clang-format off
    const Item items[] = {
        // name          member                                                    caption                   in  place
        {"lbltot",       lbltot,                                                   "",                       "", down()},
        {"Cmdsaiar",     withIcon(Cmdsaiar, QStyle::SP_FileDialogNewFolder),       "&Saisie AR Commande",    "", down(), tall, click(&S::Cmdsaiar_Click)},
        {"Cmdsaifac",    withIcon(Cmdsaifac, QStyle::SP_FileIcon),                 "&Saisie Factures",       "", down(), tall, click(&S::Cmdsaifac_Click)},
        {"cmdaffar",     withIcon(cmdaffar, QStyle::SP_FileDialogDetailedView),    "&Infos AR Commande",     "", down(), tall, click(&S::cmdaffar_Click)},
        {"cmdaffac",     withIcon(cmdaffac, QStyle::SP_FileDialogContentsView),    "&Infos Factures",        "", down(), tall, click(&S::cmdaffac_Click)},
        // The rates are kept on the customer cards; the commissions are the invoices' list.
        {"cmdsaitaux",   withIcon(cmdsaitaux, QStyle::SP_FileDialogInfoView),      "&Taux commissions",      "", down(), tall, click(&S::cmdclt_Click)},
        {"Cmdsaicomm",   withIcon(Cmdsaicomm, QStyle::SP_DialogYesButton),         "&Comissions",            "", down(), tall, click(&S::cmdaffac_Click)},
        {"cmdclt",       withIcon(cmdclt, QStyle::SP_DirHomeIcon),                 "&Clients",               "", down(), tall, click(&S::cmdclt_Click)},
        {"",             stretch(),                                                "",                       "", down()},
    };
    // clang-format on
    build(Frame7, items);
    // The bar has a fixed width of 215, so a long total has to break onto further lines instead of
    // being cut off.
    lbltot->setWordWrap(true);
    // Starts from the label's own font so that only the weight changes, while family and size stay
    // those of the screen.
    QFont bold = lbltot->font();
    bold.setBold(true);
    lbltot->setFont(bold);
}

// The table describes widgets by name, and the "in" column names the container. In this table a
// container's row stands above the rows placed in it. Rows marked loose() get no place here:
// arrangeViews puts DBGrid1, Frame8, Frame3 and Frame100 into the screen, so a new loose panel
// must be added there too.
void IR_negoce::buildCustomers(QWidget* host) {
    using namespace ui::layout;
    using S = IR_negoce;
    const QMargins strip(4, 2, 4, 2), below(4, 0, 4, 2);
    // Typed bounds run the selection again at each change of their text. The lists run it on a
    // pick and again when they lose focus, which covers text typed into the editable ones. Every
    // such call rereads the whole frame, so no handler needs to know which box changed.
    const Handlers selection{change(&S::Selection_Change)};
    const Handlers range{click(&S::Selection_Change), lostFocus(&S::Selection_Change)};
    const Options line{.spacing = 1, .margins = below};   // an address: its lines close together
    // clang-format off
    const Item items[] = {
        // name            member                                                 caption                                  in             place
        {"DBGrid1",        DBGrid1,                                               "",                                      "",            loose(),
                           {.minHeight = 180}, {dblClick(&S::DBGrid1_DblClick), headClick(&S::DBGrid1_HeadClick)}},
        // The ranges: a typed bound, else the customer picked in the list beside it.
        {"Frame8",         Frame8,                                                "Sélection de vos clients",              "",            loose(), {.stretchColumn = 2}},
        {"selcodd",        selcodd,                                               "",                                      "Frame8",      cell(1, 1), {.maxWidth = 70, .maxLength = 6}, selection},
        {"selcodf",        selcodf,                                               "",                                      "Frame8",      cell(2, 1), {.maxWidth = 70, .maxLength = 6}, selection},
        {"selnomd",        selnomd,                                               "",                                      "Frame8",      cell(4, 1), {.maxWidth = 100, .maxLength = 20}, selection},
        {"selnomf",        selnomf,                                               "",                                      "Frame8",      cell(5, 1), {.maxWidth = 100, .maxLength = 20}, selection},
        {"Combo10",        Combo10,                                               "",                                      "Frame8",      cell(1, 2), {}, range},
        {"Combo11",        Combo11,                                               "",                                      "Frame8",      cell(2, 2), {}, range},
        {"Combo12",        Combo12,                                               "",                                      "Frame8",      cell(4, 2), {}, range},
        {"Combo13",        Combo13,                                               "",                                      "Frame8",      cell(5, 2), {}, range},
        {"",               label(),                                               "Tranche de codes",                      "Frame8",      cell(0, 0, 1, 3)},
        {"",               label(),                                               "de",                                    "Frame8",      cell(1, 0)},
        {"",               label(),                                               "à",                                     "Frame8",      cell(2, 0)},
        {"",               label(),                                               "de",                                    "Frame8",      cell(4, 0)},
        {"",               label(),                                               "à",                                     "Frame8",      cell(5, 0)},
        {"",               label(),                                               "Tranche de noms",                       "Frame8",      cell(3, 0, 1, 3)},
        {"Combo30",        Combo30,                                               "",                                      "Frame8",      cell(6, 1, 1, 2), {.editable = false}, range},
        {"Combo40",        Combo40,                                               "",                                      "Frame8",      cell(7, 1, 1, 2), {.editable = false}, range},
        {"Combo50",        Combo50,                                               "",                                      "Frame8",      cell(8, 1, 1, 2), {.editable = false}, range},
        {"",               label(),                                               "Famille",                               "Frame8",      cell(6, 0)},
        {"",               label(),                                               "s/famille",                             "Frame8",      cell(7, 0)},
        {"",               label(),                                               "Représentant",                          "Frame8",      cell(8, 0)},
        {"Check10",        Check10,                                               "Clients Actifs Seulement",              "Frame8",      cell(9, 0, 1, 3), {}, click(&S::Selection_Change)},
        {"order",          rowGroup(),                                            "",                                      "Frame8",      cell(10, 0, 1, 3)},
        {"",               label(),                                               "Trié par",                              "order",       across()},
        {"Option3_0",      Option3[0],                                            "Code",                                  "order",       across(), {}, click(&S::Selection_Change)},
        {"Option3_1",      Option3[1],                                            "Nom",                                   "order",       across(), {}, click(&S::Selection_Change)},
        {"",               stretch(),                                             "",                                      "order",       across()},

        {"Frame3",         Frame3,                                                "Votre choix",                           "",            loose()},
        {"CmdImp",         withIcon(CmdImp, QStyle::SP_FileDialogListView),       "Imprimer",                              "Frame3",      across(), {}, click(&S::CmdImp_Click)},
        {"cmdexcel",       withIcon(cmdexcel, QStyle::SP_DialogSaveButton),       "Excel",                                 "Frame3",      across(), {}, click(&S::cmdexcel_Click)},
        {"cmdquitte",      withIcon(cmdquitte, QStyle::SP_DialogCloseButton),     "Quitter",                               "Frame3",      across(), {}, click(&S::cmdquitte_Click)},

        // The card: its identity and buttons stay in view under the areas shown over the rest.
        {"Frame100",       Frame100,                                              "Visualisation des documents de ce client", "",         loose(), {.margins = strip, .rowSpacing = 2}},
        {"Frame1",         Frame1,                                                "",                                      "Frame100",    cell(0, 0, 1, 3), {.margins = strip}},
        {"",               label(),                                               "Code",                                  "Frame1",      across()},
        {"Txtcod",         Txtcod,                                                "",                                      "Frame1",      across(), {.maxWidth = 80, .readOnly = true}},
        {"",               label(),                                               "Nom ",                                  "Frame1",      across()},
        {"Txtnom",         Txtnom,                                                "",                                      "Frame1",      across(2)},
        {"Txtint",         Txtint,                                                "",                                      "Frame1",      across(), {.maxWidth = 80}},
        {"",               label(),                                               "Responsable",                           "Frame1",      across()},
        {"Txtresp",        Txtresp,                                               "",                                      "Frame1",      across(1)},
        {"",               label(),                                               "N° Intracommunautaire",                 "Frame1",      across()},
        {"Txtnic",         Txtnic,                                                "",                                      "Frame1",      across(), {.maxWidth = 150}},
        {"cardButtons",    rowGroup(),                                            "",                                      "Frame100",    cell(1, 0, 1, 3), {.margins = QMargins(4, 0, 4, 0)}},
        {"cmdprecedent",   withIcon(cmdprecedent, QStyle::SP_ArrowLeft),          "",                                      "cardButtons", across(), {.tip = "Client précédent"}, click(&S::cmdprecedent_Click)},
        {"cmdsuivant",     withIcon(cmdsuivant, QStyle::SP_ArrowRight),           "",                                      "cardButtons", across(), {.tip = "Client suivant"}, click(&S::cmdsuivant_Click)},
        {"cmdmemo2",       withIcon(cmdmemo2, QStyle::SP_FileDialogDetailedView), "&Infos AR Commande",                    "cardButtons", across(), {}, click(&S::cmdmemo2_Click)},
        {"cmdmemo1",       withIcon(cmdmemo1, QStyle::SP_FileDialogContentsView), "&Infos Factures",                       "cardButtons", across(), {}, click(&S::cmdmemo1_Click)},
        {"",               stretch(),                                             "",                                      "cardButtons", across()},
        {"cmdAnnule",      withIcon(cmdAnnule, QStyle::SP_ArrowBack),             "Retour à la liste",                     "cardButtons", across(), {}, click(&S::cmdAnnule_Click)},
        // The rest of the card: hidden under the acknowledgements and the invoices.
        {"cardDetail",     cardDetail_,                                           "",                                      "Frame100",    cell(2, 0, 1, 3),
                           {.margin = 0, .rowSpacing = 2, .stretchColumns = {0, 1, 2}}},
        // The three addresses side by side: three lines, then postcode and town.
        {"Frame2",         frame(),                                               "Adresse du Client",                     "cardDetail",  cell(0, 0), line},
        {"Txtad1",         Txtad1,                                                "",                                      "Frame2",      down()},
        {"Txtad2",         Txtad2,                                                "",                                      "Frame2",      down()},
        {"Txtad3",         Txtad3,                                                "",                                      "Frame2",      down()},
        {"town2",          rowGroup(),                                            "",                                      "Frame2",      down()},
        {"Txtcp",          Txtcp,                                                 "",                                      "town2",       across(), {.maxWidth = 70}},
        {"Txtvil",         Txtvil,                                                "",                                      "town2",       across(1)},
        {"Frame4",         frame(),                                               "Adresse Facture",                       "cardDetail",  cell(0, 1), line},
        {"Txtadf1",        Txtadf1,                                               "",                                      "Frame4",      down()},
        {"Txtadf2",        Txtadf2,                                               "",                                      "Frame4",      down()},
        {"Txtadf3",        Txtadf3,                                               "",                                      "Frame4",      down()},
        {"town4",          rowGroup(),                                            "",                                      "Frame4",      down()},
        {"Txtcpf",         Txtcpf,                                                "",                                      "town4",       across(), {.maxWidth = 70}},
        {"Txtvilf",        Txtvilf,                                               "",                                      "town4",       across(1)},
        {"Frame6",         frame(),                                               "Adresse Livraison",                     "cardDetail",  cell(0, 2), line},
        {"Txtadl1",        Txtadl1,                                               "",                                      "Frame6",      down()},
        {"Txtadl2",        Txtadl2,                                               "",                                      "Frame6",      down()},
        {"Txtadl3",        Txtadl3,                                               "",                                      "Frame6",      down()},
        {"txtadl4",        txtadl4,                                               "",                                      "Frame6",      down()},
        {"town6",          rowGroup(),                                            "",                                      "Frame6",      down()},
        {"Txtcpl",         Txtcpl,                                                "",                                      "town6",       across(), {.maxWidth = 70}},
        {"Txtvill",        Txtvill,                                               "",                                      "town6",       across(1)},
        // Telephones and mail
        {"Frame5",         Frame5,                                                "",                                      "cardDetail",  cell(1, 0, 1, 3), {.margins = strip}},
        {"",               label(),                                               "N° Téléphone",                          "Frame5",      across()},
        {"Txttel",         Txttel,                                                "",                                      "Frame5",      across(), {.maxWidth = 120}},
        {"Txttel2",        Txttel2,                                               "",                                      "Frame5",      across(), {.maxWidth = 120}},
        {"",               label(),                                               "N° Télécopie",                          "Frame5",      across()},
        {"Txtfax",         Txtfax,                                                "",                                      "Frame5",      across(), {.maxWidth = 120}},
        {"Txtfax2",        Txtfax2,                                               "",                                      "Frame5",      across(), {.maxWidth = 120}},
        {"",               label(),                                               "E-mail",                                "Frame5",      across()},
        {"Txtmail",        Txtmail,                                               "",                                      "Frame5",      across(1)},
        // Codes with their look-ups; the keys go through the codes, then the look-ups.
        {"Frame14",        frame(),                                               "Paramétrages divers du client",         "cardDetail",  cell(2, 0, 1, 3),
                           {.margins = below, .stretchColumns = {2, 5, 8}}},
        {"Txtcdf",         Txtcdf,                                                "",                                      "Frame14",     cell(0, 1), {.maxWidth = 50}},
        {"Txtcdsf",        Txtcdsf,                                               "",                                      "Frame14",     cell(0, 4), {.maxWidth = 50}},
        {"Txtrep",         Txtrep,                                                "",                                      "Frame14",     cell(0, 7), {.maxWidth = 40}},
        {"Combo3",         Combo3,                                                "",                                      "Frame14",     cell(0, 2), {.editable = false}, click(&S::Combo3_Click)},
        {"Combo4",         Combo4,                                                "",                                      "Frame14",     cell(0, 5), {.editable = false}, click(&S::Combo4_Click)},
        {"Combo5",         Combo5,                                                "",                                      "Frame14",     cell(0, 8), {.editable = false}, click(&S::Combo5_Click)},
        {"",               label(),                                               "Famille",                               "Frame14",     cell(0, 0)},
        {"",               label(),                                               "Sous-Famille",                          "Frame14",     cell(0, 3)},
        {"",               label(),                                               "Représentant",                          "Frame14",     cell(0, 6)},
        // Observations, and the customer's documents folder with its files.
        {"Frame15",        frame(),                                               "Observations sur ce client bureau",     "cardDetail",  cell(3, 0), {.margins = below}},
        {"txtmemo",        txtmemo,                                               "",                                      "Frame15",     down()},
        {"",               stretch(),                                             "",                                      "Frame15",     down()},
        {"Frame16",        frame(),                                               "Documents du Client",                   "cardDetail",  cell(3, 1, 1, 2),
                           {.stretchColumn = 1, .margins = below}},
        {"txtchemin",      txtchemin,                                             "",                                      "Frame16",     cell(1, 0, 1, 1, Qt::AlignTop), {.maxWidth = 160, .readOnly = true}},
        {"lblchemin",      lblchemin,                                             "",                                      "Frame16",     cell(0, 0)},
        {"DBGrid2",        DBGrid2,                                               "",                                      "Frame16",     cell(0, 1, 2, 1),
                           {.headings = {"Nom du document"}, .maxHeight = 70}, dblClick(&S::DBGrid2_DblClick)},
    };
    // clang-format on
    build(host, items);
    // The card is a view of the customer file: nothing typed on it is kept.
    for (ui::TextBox* t : cardBoxes()) t->setReadOnly(true);
    fitRangeCombos();
}

// The rows of the ranges are long (code, name, town): the list opens wider
// than the box, and the box shows the start of the row chosen.
void IR_negoce::fitRangeCombos() {
    // Applies to the four editable range lists only. The family, sub-family and representative
    // lists below them keep their default width.
    for (ui::ComboBox* combo : {Combo10, Combo11, Combo12, Combo13}) {
        combo->setMinimumContentsLength(18);
        // The width now comes from the 18 characters set above and not from the longest row.
        // Without this policy one long customer name could widen the whole selection panel and
        // take that room from the list.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->view()->setMinimumWidth(ui::widthForChars(combo, 36));
        // The combo is also the context object of the connection, so the handler goes away with
        // it. The line edit exists only while the combo is editable, hence the test. Putting the
        // cursor at 0 scrolls a long row back to its code.
        connect(combo, &QComboBox::currentIndexChanged, combo, [combo] {
            if (combo->lineEdit()) combo->lineEdit()->setCursorPosition(0);
        });
    }
}

// A selection whose customers cannot be read is reported and the list left
// empty, so that no customers of another selection stay shown; the handler
// that set the box goes on.
void IR_negoce::Selection_Change() {
    // A true result means the body ran to its end, and the list is then already up to date. Only
    // the failed case goes on to the clearing below.
    if (shell::guarded([this] { BuildCustomerSelection(); })) return;
    // The grid has no model until showCustomerList has run once, so a failure on the very first
    // selection finds nothing to clear.
    if (ui::QueryModel* list = DBGrid1->queryModel()) list->clear();
}

// The code of the row picked in a look-up goes back to its box; the last
// row ("Inconnu - Créer ...") leaves it as it is.
void IR_negoce::Combo3_Click() { codeBack(Combo3, Txtcdf, 3, kUnknownFamily); }
void IR_negoce::Combo4_Click() { codeBack(Combo4, Txtcdsf, 3, kUnknownSubFamily); }
void IR_negoce::Combo5_Click() { codeBack(Combo5, Txtrep, 2, kUnknownRepresentative); }

// ---------------------------------------------------------------- load and unload

bool IR_negoce::representativeWorkstation() const {
    // Asked again at each use: once in Form_Load to hide the entry buttons, and on every list
    // refresh to hide the commission column.
    return shell::tradeRepresentatives().isRepresentativeWorkstation(gl_vqd);
}

// Brings the screen to its starting state: list and selection visible, card and areas hidden.
// Inside the guarded part the order counts. The databases come first because the steps after them
// read from them, and the look-up lists are filled before BuildCustomerSelection reads their text.
void IR_negoce::Form_Load() {
    // Done before the guarded part, so the panels start hidden even when a database cannot be
    // opened.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame9, Frame11, Frame100, Frame101, Frame102, Frame103, Frame104,
                                                      picks_, lbldbgrid5, lbldbgrid6, Frame12, Frame13})
        w->hide();
    shell::guarded([this] {
        // A failure here skips the remaining steps of the load, and the databases not yet reached
        // stay unset. That is why BuildCustomerSelection tests master_, ShowCustomer tests docs_
        // and abandonEntries tests negoce_ before use.
        master_ = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        negoce_ = db::Database::open(shell::dataFile(QStringLiteral("negoce.mdb")));
        docs_ = db::Database::open(shell::dataFile(QStringLiteral("documents.mdb")));
        lblchemin->setCaption(QStringLiteral("Enregistrés sous :  ") + gl_chemin_doc.trimmed());
        ui::setMousePointer(ui::vbHourglass);
        // The picks an interrupted entry of this workstation left behind.
        releasePicksWithPrefix(*negoce_, workstationPrefix(gl_vqd));
        // A representative's workstation can consult but not enter: the two entry buttons, the
        // rates and the commissions disappear from the bar, while the two information buttons and
        // the customers button stay.
        if (representativeWorkstation()) {
            for (QWidget* w : std::initializer_list<QWidget*>{Cmdsaiar, Cmdsaifac, cmdsaitaux, Cmdsaicomm}) w->hide();
        }
        // Tells what waits for a customer to be picked: "A" an acknowledgement entry, "F" an
        // invoice entry, "N" nothing. DBGrid1_DblClick acts on it and puts it back to "N".
        aig_sai = QStringLiteral("N");
        fillCombos();
        {
            // Setting the two defaults would otherwise run Selection_Change while the frame is
            // only half set. The single call below reads both at once: active customers only,
            // sorted by name.
            QSignalBlocker b(Check10), o(Option3[1]);
            Check10->setValue(1);
            Option3[1]->setChecked(true);
        }
        BuildCustomerSelection();
        gl_modif = false;
        gl_ajout = false;
    });
    // Stands after the guarded block and not at its end, so the hourglass also goes away when the
    // load fails halfway.
    ui::setMousePointer(ui::vbDefault);
}

// An entry counts as open while its panel is not explicitly hidden. isVisible() would not do here,
// as it is also false when a parent or the window itself is not on screen.
bool IR_negoce::entryOpen() const { return !Frame9->isHidden() || !Frame11->isHidden(); }

// Refuses to close while an entry is open and, unlike mayLeaveEntry, offers no way to give it up
// from here. With no entry open, cancel keeps the value the caller gave it.
void IR_negoce::Form_Unload(bool& cancel) {
    if (entryOpen()) {
        ui::MsgBox(kFinishEntry);
        cancel = true;
    }
}

void IR_negoce::cmdquitte_Click() { ui::forms::unload(this); }

// Call this before changing any panel. True means that no entry is open any more: either there was
// none, or the user agreed and abandonEntries has already closed it. False means the user wants to
// go on, and nothing has been touched.
bool IR_negoce::mayLeaveEntry() {
    if (!entryOpen()) return true;
    if (ui::MsgBox(QStringLiteral("Une saisie est en cours : voulez-vous l'abandonner ?"), ui::vbYesNo | ui::vbQuestion) !=
        ui::vbYes)
        return false;
    abandonEntries();
    return true;
}

void IR_negoce::abandonEntries() {
    // The test must come before the panels are hidden, because Frame11 being shown is the only
    // sign here that picks are held under token_. The release is guarded on its own, so an error
    // is reported and the panels below still close.
    if (!Frame11->isHidden() && negoce_) shell::guarded([this] { releasePicks(*negoce_, token_); });
    Frame9->hide();
    Frame11->hide();
}

// ---------------------------------------------------------------- look-ups

void IR_negoce::fillCombos() {
    // Writes rows as "code # label", the form that lookUp splits at '#' and codeBack cuts from the
    // left, so the three must change together. The table and column names are joined into the SQL
    // text, so pass fixed names only, not typed text. An empty last argument means no "all" row.
    auto fill = [this](ui::ComboBox* c, const QString& table, const QString& code, const QString& lib, const QString& all) {
        c->Clear();
        if (!all.isEmpty()) c->AddItem(all);
        db::Cursor rows(master_, QStringLiteral("select ") + code + QStringLiteral(", ") + lib + QStringLiteral(" from ") +
                                     table + QStringLiteral(" order by ") + code);
        while (rows.next()) c->AddItem(rows.text(0) + QStringLiteral(" # ") + rows.text(1));
    };
    FillCustomerCodeCombos();
    FillCustomerNameCombos();
    // Clearing, filling and choosing a row all move the current index, which would start
    // Selection_Change on lists that are still half filled. The blockers last until the end of the
    // function and so also cover the setListIndex calls on its last line.
    QSignalBlocker b30(Combo30), b40(Combo40), b50(Combo50), b51(Combo51);
    fill(Combo30, QStringLiteral("strparcfm"), QStringLiteral("fam_clt"), QStringLiteral("fam_lib"),
         QStringLiteral("999 # Toutes les familles"));
    fill(Combo40, QStringLiteral("strparcsf"), QStringLiteral("sfam_clt"), QStringLiteral("sfam_lib"),
         QStringLiteral("999 # Toutes les sous-familles"));
    fill(Combo50, QStringLiteral("strparrep"), QStringLiteral("rep_cod"), QStringLiteral("rep_nom"),
         QStringLiteral("999 # Toutes les représentants"));
    // Combo51 and the three look-ups of the card get no "all" row, since they stand for one value
    // and not for a filter.
    fill(Combo51, QStringLiteral("strparrep"), QStringLiteral("rep_cod"), QStringLiteral("rep_nom"), QString());
    QSignalBlocker b3(Combo3), b4(Combo4), b5(Combo5);
    fill(Combo3, QStringLiteral("strparcfm"), QStringLiteral("fam_clt"), QStringLiteral("fam_lib"), QString());
    fill(Combo4, QStringLiteral("strparcsf"), QStringLiteral("sfam_clt"), QStringLiteral("sfam_lib"), QString());
    fill(Combo5, QStringLiteral("strparrep"), QStringLiteral("rep_cod"), QStringLiteral("rep_nom"), QString());
    // Added after the real rows because lookUp falls back on the last row for a code it cannot
    // find. Any row added after these would take over that role.
    Combo3->AddItem(kUnknownFamily);
    Combo4->AddItem(kUnknownSubFamily);
    Combo5->AddItem(kUnknownRepresentative);
    // Row 0 is the "all" row of each of the three filters, so the first selection is not narrowed
    // by family, sub-family or representative.
    for (ui::ComboBox* c : {Combo30, Combo40, Combo50}) c->setListIndex(0);
}

// Every customer, in code order: "code # name - town", after the "all" row.
void IR_negoce::FillCustomerCodeCombos() {
    // The list in braces alternates columns and the text put between them, so a row reads like
    // "000123 # Garage Nord - Lille". Both lists get the same rows, one for the lower and one for
    // the upper bound.
    masters::fillLookupLists({Combo10, Combo11}, master_, QStringLiteral("select * from strclient order by clt_cod"),
                             {"clt_cod", " # ", "clt_nom", " - ", "clt_vil"}, {kAllCustomersRow});
}

// Every customer, by name then town: "code # name # town".
void IR_negoce::FillCustomerNameCombos() {
    // Although sorted by name, the rows still begin with the code. Here '#' separates all three
    // parts, so a hyphen inside a name cannot be confused with the start of the town.
    masters::fillLookupLists({Combo12, Combo13}, master_,
                             QStringLiteral("select * from strclient order by clt_nom, clt_vil"),
                             {"clt_cod", " # ", "clt_nom", " # ", "clt_vil"}, {kAllCustomersRow});
}

// ---------------------------------------------------------------- customers

void IR_negoce::BuildCustomerSelection() {
    // Without the customer database the list stays as it is and no error is raised. This happens
    // when the load stopped before opening it and the user then changes a filter.
    if (!master_) return;
    // The trade list has no edition rule of its own: the default edition's.
    masters::customers::SelectionInput in;
    // The shared reader takes its part of the selection frame from this form; the three filter
    // lists and the active-only box are copied by hand below. A new filter needs a line here as
    // well as a handler in the table.
    masters::readSelectionFrame(in, *this);
    in.combo30 = Combo30->Text();
    in.combo40 = Combo40->Text();
    in.combo50 = Combo50->Text();
    in.check10 = Check10->value() != 0;
    const masters::customers::SelectionResult r = masters::customers::buildCustomerSelection(in);
    // Leaves early when the rules find nothing new to show. The stored queries and the rows on
    // screen then stay untouched, including an order chosen by a click on a heading.
    if (!r.changed) return;
    // A typed bound wins over its list, which goes back to "all".
    const std::pair<bool, ui::ComboBox*> resets[] = {
        {r.resetCombo10, Combo10}, {r.resetCombo11, Combo11}, {r.resetCombo12, Combo12}, {r.resetCombo13, Combo13}};
    // Each flag is paired with its list. With a bound typed in selcodd and resetCombo10 set,
    // Combo10 goes from the customer picked there back to row 0. A list already on row 0 is left
    // alone.
    for (const auto& [reset, combo] : resets)
        if (reset && combo->ListIndex() != 0) {
            // Without this the change of row would start Selection_Change again from inside the
            // selection being built.
            QSignalBlocker quiet(combo);
            combo->setListIndex(0);
        }
    // Kept apart from r.full, which is the query the list shows, because DBGrid1_HeadClick appends
    // its own "Order By" to this one. An order already present here would give a second clause.
    customerQuery_ = r.where;
    // Holds the text alone; the values that go with it stay in customerQuery_.params.
    req_clt = r.where.sql;
    showCustomerList(r.full);
}

// Everything that shows the list goes through here, and listQuery_ records what is on screen.
// Printing, the Excel export and the previous and next buttons all run that query again, so they
// follow the rows and the order the user sees.
void IR_negoce::showCustomerList(const masters::SqlQuery& query) {
    listQuery_ = query;
    // A copy with the values written into the text, so it can be used without a separate parameter
    // list.
    gl_req_sql = masters::inlineLiterals(query);
    // One model is made the first time and reused afterwards. The grid is its parent and deletes
    // it when the grid goes.
    auto* model = DBGrid1->queryModel() ? DBGrid1->queryModel() : new ui::QueryModel(DBGrid1);
    // The column order here is tied to the headings below, to the fields table in
    // DBGrid1_HeadClick and to the hidden column number 8. Inserting a column means changing all
    // four.
    model->setQuery(master_, query.sql, query.params,
                    {"clt_cod", "clt_nom", "clt_cp", "clt_vil", "clt_tel", "clt_cdf", "clt_cdsf", "clt_rep", "clt_enc"});
    if (!DBGrid1->queryModel()) DBGrid1->setModel(model);
    DBGrid1->setHeadings({"Code", "Nom", "C.Postal", "Ville", "Téléphone", "Famille", "s/famille", "Représentant", "% Comm"});
    // Column 8 is the commission rate, clt_enc, which is not shown on a representative's
    // workstation. It is set after each query together with the headings.
    DBGrid1->setColumnHidden(8, representativeWorkstation());
    DBGrid1->fitColumns();
}

void IR_negoce::DBGrid1_HeadClick(int col) {
    // Same order as the columns of showCustomerList: a click on column 3, the town, gives " Order
    // By clt_vil".
    static const char* const fields[] = {"clt_cod", "clt_nom", "clt_cp",  "clt_vil", "clt_tel",
                                         "clt_cdf", "clt_cdsf", "clt_rep", "clt_enc"};
    // The upper limit is the last index of the fields table, so it must follow any change in its
    // length. The query is empty until a first selection has succeeded.
    if (col < 0 || col > 8 || customerQuery_.sql.isEmpty()) return;
    shell::guarded([&] {
        showCustomerList(masters::withOrder(customerQuery_, QStringLiteral(" Order By ") + QString::fromLatin1(fields[col])));
    });
}

// Returns from any area to the customer list. The question about an open entry comes first,
// because the loop below hides both entry panels without releasing anything. The rates button and
// the way back from the card use this handler too.
void IR_negoce::cmdclt_Click() {
    if (!mayLeaveEntry()) return;
    Frame12->hide();
    Frame13->hide();
    // Guarded on its own, so the list and its selection panel come back even when the customers
    // cannot be read.
    shell::guarded([this] { BuildCustomerSelection(); });
    DBGrid1->show();
    Frame3->show();
    Frame8->show();
    // Hiding Frame101 and Frame103 also passes through eventFilter, which makes the rest of the
    // card visible again for the next customer.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame100, Frame101, Frame9, Frame102, Frame103, Frame11, Frame104})
        w->hide();
    // Undoes the disabling done by DBGrid1_DblClick when it opened the card.
    Txtcod->setEnabled(true);
    lbltot->setCaption(QString());
}

// The card's boxes filled from the customer record, in the order they are
// filled; the rate is the invoice entry's.
std::vector<std::pair<ui::TextBox*, const char*>> IR_negoce::cardFields() const {
    // The single link between boxes and columns: ShowCustomer fills from it and cardBoxes derives
    // its list from it. Txtcod is missing because ShowCustomer sets it separately, and txtadl4
    // because no column is given for it. The pointers are read at the time of the call, so the
    // boxes must already be built.
    return {{Txtint, "clt_int"},   {Txtnom, "clt_nom"},   {Txtresp, "clt_resp"}, {Txtnic, "clt_nic"},
            {Txtad1, "clt_ad1"},   {Txtad2, "clt_ad2"},   {Txtad3, "clt_ad3"},   {Txtcp, "clt_cp"},
            {Txtvil, "clt_vil"},   {Txtfax, "clt_fax"},   {Txttel, "clt_tel"},   {Txtfax2, "clt_fax2"},
            {Txttel2, "clt_tel2"}, {Txtmail, "clt_mail"}, {Txtadf1, "clt_adf1"}, {Txtadf2, "clt_adf2"},
            {Txtadf3, "clt_adf3"}, {Txtcpf, "clt_cpf"},   {Txtvilf, "clt_vilf"}, {Txtadl1, "clt_adl1"},
            {Txtadl2, "clt_adl2"}, {Txtadl3, "clt_adl3"}, {Txtcpl, "clt_cpl"},   {Txtvill, "clt_vill"},
            {txtenc, "clt_enc"},   {txtmemo, "clt_memo"}, {Txtcdf, "clt_cdf"},   {Txtcdsf, "clt_cdsf"},
            {Txtrep, "clt_rep"}};
}

// Used for two things: locking the boxes in buildCustomers and blanking them in ClearCustomer. The
// rate box is left out, so it is not locked with the card, and ClearCustomer gives it its own
// default. txtadl4 is added by hand, as cardFields does not have it.
std::vector<ui::TextBox*> IR_negoce::cardBoxes() const {
    std::vector<ui::TextBox*> boxes;
    for (const auto& [box, field] : cardFields())
        if (box != txtenc) boxes.push_back(box);
    boxes.push_back(txtadl4);
    return boxes;
}

void IR_negoce::ClearCustomer() {
    for (ui::TextBox* t : cardBoxes()) t->setText(QString());
    // The defaults come after the loop, which has just blanked these same boxes. A customer whose
    // family or representative is null keeps them, as ShowCustomer skips null columns.
    Txtcdf->setText(QStringLiteral("000"));
    Txtcdsf->setText(QStringLiteral("000"));
    Txtrep->setText(QStringLiteral("00"));
    txtenc->setText(QStringLiteral("0"));
    txtchemin->setText(QString());
}

// Clearing comes first because null columns are skipped further down; without it they would keep
// showing the previous customer's values. The steps then go from the record to what depends on it:
// boxes, folder, look-ups and any open area.
void IR_negoce::ShowCustomer(const QString& code) {
    ClearCustomer();
    db::Cursor c(master_, QStringLiteral("select * from strclient where clt_cod = ?"), {code});
    if (!c.next()) return;
    Txtcod->setText(c.text("clt_cod"));
    // Goes through the card's boxes and the rate in one pass. The rate is turned into text as an
    // amount, while the other values are shown as they are stored.
    for (const auto& [b, f] : cardFields())
        if (!c.isNull(QString::fromLatin1(f))) {
            const QVariant v = c.value(QString::fromLatin1(f));
            b->setText(b == txtenc ? vb::Money::fromVariant(v).toText() : v.toString());
        }
    // The folder name is the one stored for the customer or, when that is null, the customer's
    // code. Both are put in capitals, so code "ab12" without a stored folder gives "AB12".
    txtchemin->setText((c.isNull(QStringLiteral("clt_chemin")) ? Txtcod->Text() : c.text(QStringLiteral("clt_chemin"))).toUpper());
    // The base folder and the customer's folder are joined without a separator, so gl_chemin_doc
    // has to end with one. DBGrid2_DblClick builds the same path again to open a file, and the two
    // must stay alike.
    if (docs_) masters::showFolderDocuments(*DBGrid2, *docs_, gl_chemin_doc + txtchemin->Text().trimmed(), true);
    // Placed after the boxes are filled, since the codes are read from them. A code missing from
    // its table shows the "Inconnu" row, and the box keeps the code.
    lookUp(Combo3, Txtcdf->Text());
    lookUp(Combo4, Txtcdsf->Text());
    lookUp(Combo5, Txtrep->Text());
    // An area open over the card is loaded again, so that it follows the customer when the user
    // moves through the list. The invoices are not reloaded while Frame11 is open, which leaves a
    // running entry alone.
    if (!Frame101->isHidden()) cmdmemo2_Click();
    if (!Frame103->isHidden() && Frame11->isHidden()) cmdmemo1_Click();
}

// Opens the card of the chosen customer and then goes on with the entry that was waiting for one,
// if any. The card is filled before the panels change, so an error while reading it leaves the
// list on screen.
void IR_negoce::DBGrid1_DblClick() {
    const int row = DBGrid1->Row();
    if (row < 0 || !DBGrid1->queryModel()) return;
    shell::guarded([&] {
        // Reads the code by column name, so the position of the columns in the grid does not
        // matter.
        const QString code = DBGrid1->queryModel()->text(row, QStringLiteral("clt_cod"));
        const QString resp =
            master_->scalar(QStringLiteral("select clt_resp from strclient where clt_cod = ?"), {code}).toString();
        // A deleted customer keeps its record and is marked by this exact text in the contact
        // column. The value is read afresh from the database, so a deletion made since the list
        // was loaded is noticed.
        if (resp == QLatin1String("FICHE SUPPRIMEE")) {
            ui::MsgBox(QStringLiteral("Impossible cette fiche est supprimée"));
            return;
        }
        ShowCustomer(code);
        DBGrid1->hide();
        Frame3->hide();
        Frame8->hide();
        Frame100->show();
        // The code cannot be changed while the card is open; cmdclt_Click enables the box again.
        Txtcod->setEnabled(false);
        if (aig_sai == QLatin1String("A")) {
            // The boxes are ticked without signals so that their handlers do not run one by one.
            // The area is then loaded once, by the call that follows.
            tickSilently({Check1, Check2, Check3, Check4, Check5, Check6, Check13});
            cmdmemo2_Click();
            PrepareAcknowledgementEntry();
            // From here on entryOpen() is true, which blocks moving to another customer and
            // closing the window.
            Frame9->show();
            aig_sai = QStringLiteral("N");
        } else if (aig_sai == QLatin1String("F")) {
            // Reset before the call, so Cmdsaifac_Click starts with no entry waiting. If it fails,
            // a later double-click opens a plain card.
            aig_sai = QStringLiteral("N");
            Cmdsaifac_Click();
        }
    });
}

void IR_negoce::DBGrid2_DblClick() {
    const int row = DBGrid2->Row();
    // A double-click on the empty part of the grid gives no row, and a customer without documents
    // gives no rows at all. Both are ignored.
    if (row < 0 || DBGrid2->rowCount() == 0) return;
    const QString name = DBGrid2->cell(row, 0);
    shell::guarded([&] {
        // With base folder "D:\Docs\", customer folder "AB12" and file "plan.pdf" the path becomes
        // "D:\Docs\AB12\plan.pdf". The backslash is added only before the file name.
        masters::openFolderDocument(this, gl_chemin_doc + txtchemin->Text().trimmed() + QLatin1Char('\\') + name, name);
    });
}

void IR_negoce::cmdprecedent_Click() { moveInList(false); }
void IR_negoce::cmdsuivant_Click() { moveInList(true); }

// The customer before or after the card's in the list's order; one not in
// the list gives the last.
void IR_negoce::moveInList(bool next) {
    // An open entry belongs to the customer on the card, so the card must not move to another one
    // under it.
    if (entryOpen()) {
        ui::MsgBox(QStringLiteral("Veuillez terminer votre saisie..."));
        return;
    }
    if (listQuery_.sql.isEmpty()) return;
    shell::guarded([&] {
        // Runs the list's own query, so "next" means next on screen. With the rows 000300, 000100,
        // 000200 and the card on 000100, next gives 000200 and previous gives 000300. With no code
        // in return the card stays as it is.
        const std::optional<QString> code = masters::customers::neighbourCode(master_, listQuery_, Txtcod->Text(), next);
        if (code) ShowCustomer(*code);
    });
}

// Stricter than the customers button: an open entry stops the return here, with no offer to
// abandon it. The question in cmdclt_Click therefore does not come up on this path.
void IR_negoce::cmdAnnule_Click() {
    ui::setMousePointer(ui::vbDefault);
    if (entryOpen()) {
        ui::MsgBox(QStringLiteral("Veuillez terminer votre saisie..."));
        return;
    }
    cmdclt_Click();
}

// The customers of the list as a phone directory on landscape pages; printed,
// the screen closes. An empty list or a cancelled printer choice leaves it open.
void IR_negoce::CmdImp_Click() {
    if (!master_ || listQuery_.sql.isEmpty()) return;
    shell::guarded([this] {
        // Reads the customers again with the list's query and values, so the directory has the
        // rows and the order seen on screen.
        db::Cursor rows(master_, listQuery_.sql, listQuery_.params);
        // This step tests for an empty list and also places the cursor on the first customer. The
        // printing routine receives it in that state, so it must print the current row before
        // moving on.
        if (!rows.next()) {
            ui::MsgBox(QStringLiteral("Aucun client dans la sélection"));
            return;
        }
        using masters::customers::CustomerReport;
        // Set before the printer dialog, and so before any page is started. The report kind is the
        // same one passed to the printing call below; change both together.
        print::Printer().setDocumentTitle(masters::customers::customerReportTitle(CustomerReport::WholeDirectory));
        if (ShowPrinterDialog(this, 0) == cdlCancel) return;
        // Landscape pages; the job ends and the printer is back to portrait
        // inside, after an error too.
        if (masters::customers::printCustomerReport(print::Printer(), rows, CustomerReport::WholeDirectory, gl_spe_nom) >= 0)
            ui::forms::unload(this);
    });
}

void IR_negoce::cmdexcel_Click() {
    // The file name is made from the folder, the "Client_" prefix and today's date.
    const QString path = masters::csvExportPath(gl_chemin, QStringLiteral("Client_"), QDate::currentDate());
    // These 17 columns stand in the same order as the 17 titles of the heading below, and nothing
    // checks one against the other. A column added or moved in one list must be added or moved in
    // the other, or the values come under the wrong titles.
    const QStringList fields{"clt_cod", "clt_int", "clt_nom",  "clt_resp", "clt_ad1", "clt_ad2",
                             "clt_ad3", "clt_cp",  "clt_vil",  "clt_tel",  "clt_tel2", "clt_fax",
                             "clt_fax2", "clt_cdf", "clt_cdsf", "clt_rep",  "clt_rglt"};
    const QString heading = QStringLiteral("Code,Int,Nom,Responsable,Adresse1,Adresse2,Adresse3,Cpostal,Ville,"
                                           "Tel,Tel,Fax,Fax,Famille,sousfam,rep,reglt");
    // The export runs the list's query with its values, so it contains the customers selected on
    // screen. Each row becomes one line through the function passed here, and the last argument is
    // the message for an empty selection.
    masters::runCsvExport(path, heading, master_, listQuery_.sql, listQuery_.params,
                          [&](const db::Cursor& row) { return masters::csvFieldsLine(row, fields); },
                          QStringLiteral("Aucun client dans la sélection"));
}

// Ticks the boxes without starting their handlers; the caller refreshes the display once
// afterwards. Each blocker ends with its turn of the loop, so a later click by the user works as
// usual.
void IR_negoce::tickSilently(std::initializer_list<ui::CheckBox*> boxes) {
    for (ui::CheckBox* b : boxes) {
        QSignalBlocker block(b);
        b->setValue(1);
    }
}
