// Document manager: the list's controls once built (XA_facges_layout.cpp) and
// their handlers.
#include "documents/XA_facges.h"

#include "data/localfolder.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"

#include <QAction>
#include <QHeaderView>
#include <QScrollBar>

using namespace documents;

// Sets up the document manager's window and supplies the small services its other handlers share:
// entry state, context, print requests and file paths. Construction runs in a fixed order, from
// the table's controls through the list, header and line settings to the menu wiring, which a
// derived screen can decline. The entry-state setters are the way to keep the window's own flags
// and the globals in step. The path helpers depend on profile_ and fall back on the data folder
// while it is null.
XA_facges::XA_facges(QWidget* parent) : XA_facges(parent, EngineHandlers::Wired) {}

XA_facges::XA_facges(QWidget* parent, EngineHandlers handlers) : ui::Form(parent) {
    setObjectName(QStringLiteral("XA_facges"));
    setCaption(QStringLiteral("Zarezoz des documents"));
    // The set-up calls that follow use the control pointers, so the table has to be built first.
    buildControls(handlers);
    setUpListControls();
    setUpHeaderControls();
    setUpLineControls();
    limitTextBoxes();
    // The transfer menu action exists by now in both cases; with None it is simply left
    // unconnected, for the derived screen to deal with.
    if (handlers == EngineHandlers::None) return;
    connectHandlers();
}

XA_facges::~XA_facges() = default;

void XA_facges::setUpListControls() {
    for (documents::PictureBox* p : {Image1, Image2}) {
        p->setAlignment(Qt::AlignCenter);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Raised);
    }
    resize(960, 700);
    Combo10->setEditable(true);
    Option1[3]->setChecked(true);

    QStringList headings;
    for (const ListColumn& c : listColumns()) headings << c.heading;
    DBGrid3->setHeadings(headings);
    // Columns count from 0, so this is the fourteenth. It is hidden, not removed, and the
    // numbering of the others does not shift.
    DBGrid3->setColumnHidden(13, true);
    DBGrid3->setToolTip(DBGrid3->objectName());
    // An empty heading holds the place of its column: without it, "libellé" would move from column
    // 2 to column 1. The same goes for DBGrid2 below.
    DBGrid1->setHeadings({QStringLiteral("Référence"), QString(), QStringLiteral("libellé"), QStringLiteral("Ref/fournisseurs")});
    DBGrid9->setHeadings({QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Responsable"),
                          QStringLiteral("C.Postal"), QStringLiteral("Ville")});
    DBGrid13->setHeadings({QStringLiteral("Client"), QStringLiteral("Immat"), QStringLiteral("Kms"),
                           QStringLiteral("marque"), QStringLiteral("Modèle"), QStringLiteral("V.I.N."),
                           QStringLiteral("AAMM")});
    DBGrid2->setHeadings({QStringLiteral("Référence"), QString(), QStringLiteral("stockage"), QStringLiteral("libellé"),
                          QStringLiteral("Année"), QStringLiteral("H"), QStringLiteral("L"), QStringLiteral("E"),
                          QStringLiteral("Rad."), QStringLiteral("Famille"), QStringLiteral("Marque"),
                          QStringLiteral("P.Auto"), QStringLiteral("Type PA"), QStringLiteral("Réf. Stockage"), QString()});
    mnuTransfertBL = new QAction(QStringLiteral("Transfert en BL"), DBGrid3);
    mnuTransfertBL->setObjectName(QStringLiteral("mnuTransfertBL"));
    mnuTransfertBL->setVisible(false);
    DBGrid3->addAction(mnuTransfertBL);
    // With this policy Qt builds the right-click menu from the grid's own actions, so the entry
    // appears only once something makes the action visible.
    DBGrid3->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void XA_facges::connectHandlers() {
    connect(mnuTransfertBL, &QAction::triggered, this, &XA_facges::HandQuoteToDeliveryNote);
}

// Change ajout_ through this setter only; a direct write would leave gl_ajout stale for the
// screens that read it. setChanging does the same for modif_, and neither setter clears the
// other's flag.
void XA_facges::setAdding(bool on) {
    ajout_ = on;
    gl_ajout = on ? vbTrue : vbFalse;
}

void XA_facges::setChanging(bool on) {
    modif_ = on;
    gl_modif = on ? vbTrue : vbFalse;
}

void XA_facges::setDocumentMode(const QString& mode) {
    modeDoc_ = mode;
}

// Each value is truncated to whole pixels separately. At 15 twips per pixel, x = 1000 and width =
// 1000 both give 66, so the right edge falls at 132 although 2000 twips would give 133.
void XA_facges::place(QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(int(x / ui::twipsPerPixelX()), int(y / ui::twipsPerPixelY()), int(width / ui::twipsPerPixelX()),
                   int(height / ui::twipsPerPixelY()));
}

Context XA_facges::context() const { return Context{gl_spe_cod, gl_uti, gl_vqd, profile_ && profile_->localFolder}; }

// The manager works on the kinds it lists: a print-only kind a print left in
// gl_typ_doc is none of them.
Kind XA_facges::kind() const {
    return isPrintOnlyKind(kind_) ? Kind::Other : kind_;
}

shell::PrintRequest XA_facges::printRequest(const QString& first, const QString& last, const QString& mode) const {
    // Everything from this screen: an earlier print's customer filter or
    // bill choice never reaches this one.
    shell::PrintRequest r;
    // Takes kind_ itself and not kind(), which would turn a print-only kind into Other.
    r.kind = kind_;
    r.first = first;
    r.last = last;
    r.current = first;
    r.source = shell::kSourceCurrent;
    r.mode = mode;
    r.option = QStringLiteral("N");
    // The folder is filled in for the local manager only; otherwise it keeps the request's
    // default.
    if (profile_ && profile_->localFolder) r.folder = folder();
    return r;
}

QString XA_facges::folder() const { return profile_ && profile_->localFolder ? data::kLocalFolder : gl_chemin; }

// Plain concatenation, which works because folder() ends with its separator.
QString XA_facges::dataFile(const QString& name) const { return folder() + name; }

#include "moc_XA_facges.cpp"
