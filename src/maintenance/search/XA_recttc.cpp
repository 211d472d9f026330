// Invoice search by amount.
#include "maintenance/search/XA_recttc.h"

#include "platform/db/db.h"
#include "platform/os/os.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "data/numberboxes.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"
#include "stock/stock_grids.h"

#include <QFileInfo>
#include <cmath>

namespace {

struct SearchFile {
    const char* file;
    const char* title;
};
// The position in this table is the option number. It also indexes Option1, models_ and the grids
// in search(), so a change of order has to be made in all of them.
const SearchFile kFiles[] = {
    {"vente.mdb", "Recherche sur les factures Boisson"},
    {"fuel.mdb", "Recherche sur les factures Fuel"},
    {"brasseur.mdb", "Recherche sur les factures Brasseur"},
};

// The first file is offered without a look at the disk; the other two need both the edition's
// setting and the file itself.
bool fileOffered(int option) {
    if (option == 0) return true;
    return shell::edition().maintenance.searchesOtherInvoiceFiles &&
           QFileInfo::exists(os::findPath(gl_chemin + QString::fromLatin1(kFiles[option].file)));
}

} // namespace

XA_recttc::XA_recttc() {
    setObjectName("XA_recttc");
    using namespace ui::layout;
    // The three grids share one place on the form, since search() shows one of them at a time.
    const Item items[] = {
        {"Frame1", Frame1, "Recherches possibles", "", twips(240, 240, 7200, 2400)},
        {"Option1(0)", Option1[0], " factures Boissons", "Frame1", twips(240, 360, 2600, 285)},
        {"Option1(1)", Option1[1], "factures Fuel ", "Frame1", twips(240, 720, 2600, 285)},
        {"Option1(2)", Option1[2], "factures Brasseur", "Frame1", twips(240, 1080, 2600, 285)},
        {"Frame3", Frame3, "Montant", "Frame1", twips(3100, 300, 3800, 1000)},
        {"txtmonlig", txtmonlig, "", "Frame3", twips(240, 400, 1800, 315), {.length = 14, .chars = 10}, lostFocus(&XA_recttc::txtmonlig_LostFocus)},
        {"cmdok", cmdok, "&Ok", "Frame3", twips(2300, 360, 1200, 400), {}, click(&XA_recttc::cmdok_Click)},
        {"cmdAnnule", cmdAnnule, "&Abandon", "Frame1", twips(5700, 1700, 1200, 450), {}, click(&XA_recttc::cmdAnnule_Click)},
        {"DBGrid1", DBGrid1, "", "", twips(240, 240, 10500, 6000)},
        {"DBGrid2", DBGrid2, "", "", twips(240, 240, 10500, 6000)},
        {"DBGrid3", DBGrid3, "", "", twips(240, 240, 10500, 6000)},
        {"CmdFin", CmdFin, "&Fin visu", "", twips(9300, 6400, 1400, 450), {}, click(&XA_recttc::CmdFin_Click)},
    };
    build(this, items);
    resize(int(11000 / ui::twipsPerPixelX()), int(7300 / ui::twipsPerPixelY()));
}

XA_recttc::~XA_recttc() = default;

// Opens on the search frame, with the first option chosen because it is the one that is always
// enabled.
void XA_recttc::Form_Load() {
    setCaption(QString());
    for (int i = 0; i < 3; ++i) Option1[size_t(i)]->setEnabled(fileOffered(i));
    Option1[0]->setChecked(true);
    for (ui::DataGrid* g : {DBGrid1, DBGrid2, DBGrid3}) g->setVisible(false);
    Frame1->setVisible(true);
    CmdFin->setVisible(false);
}

// The limit applies to the size of the number, so negative amounts are accepted within it as well.
std::optional<double> XA_recttc::typedAmount(const QString& text) {
    const std::optional<double> v = data::numberIn(text);
    if (!v || std::fabs(*v) > data::kAmountLimit) return std::nullopt;
    // Rounded to cents to match the round(fac_ttc, 2) of the query: 12.346 is searched as 12.35.
    return std::round(*v * 100.0) / 100.0;
}

// A search selection: the documents of one amount including tax.
QString XA_recttc::searchSql() {
    // The "?" receives the amount given to setQuery. The columns follow the order of the headings
    // in search(), where column 4, counted from 0, is fac_ttc.
    return QStringLiteral("select fac_no, fac_fdat, fac_cde, fac_nom, fac_ttc, fac_ht from strfacent "
                          "where round(fac_ttc, 2) = ? order by fac_no");
}

void XA_recttc::txtmonlig_LostFocus() {
    // Does nothing while a refocus is under way, so that the check does not run again because of
    // it.
    if (stock::refocusing()) return;
    const std::optional<double> v = typedAmount(txtmonlig->Text());
    if (!v) {
        stock::keepFocus(txtmonlig);
        return;
    }
    // Shows the rounded amount, so that the box holds the value that will be compared.
    txtmonlig->setText(vb::Format(*v, QStringLiteral("#######0.00")));
}

// Checks the amount again rather than counting on the lost-focus check, and puts the user back in
// the box when it cannot be read.
void XA_recttc::cmdok_Click() {
    const std::optional<double> v = typedAmount(txtmonlig->Text());
    if (!v) {
        txtmonlig->setFocus();
        return;
    }
    txtmonlig->setText(vb::Format(*v, QStringLiteral("#######0.00")));
    if (Option1[0]->isChecked()) SearchBeverageInvoices();
    else if (Option1[1]->isChecked()) SearchFuelInvoices();
    else if (Option1[2]->isChecked()) SearchBrewerInvoices();
}

void XA_recttc::SearchBeverageInvoices() { search(0); }
void XA_recttc::SearchFuelInvoices() { search(1); }
void XA_recttc::SearchBrewerInvoices() { search(2); }

// Reads the file and the amount afresh, because the three public searches can be called without
// going through cmdok_Click.
void XA_recttc::search(int option) {
    if (!fileOffered(option)) return;
    const std::optional<double> amount = typedAmount(txtmonlig->Text());
    if (!amount) return;
    setCaption(QString::fromUtf8(kFiles[option].title));
    ui::DataGrid* grids[] = {DBGrid1, DBGrid2, DBGrid3};
    int rows = 0;
    try {
        // A reference to the slot, so the model made below is stored in models_. Headings and
        // format are set once per option; later searches only replace the query.
        ui::QueryModel*& m = models_[size_t(option)];
        if (!m) {
            m = new ui::QueryModel(this);
            m->setHeadings({QStringLiteral(" Facture"), QStringLiteral("date"), QStringLiteral(" Client"),
                            QStringLiteral("Nom du Client"), QStringLiteral("Montant TTC"), QStringLiteral("Montant HT")});
            // A null amount is shown as an empty cell instead of being passed to vb::Format.
            m->setFormat(4, [](const QVariant& v) { return v.isNull() ? QString() : vb::Format(v, QStringLiteral("Fixed")); });
        }
        m->setQuery(db::Database::open(os::findPath(gl_chemin + QString::fromLatin1(kFiles[option].file))), searchSql(),
                    {*amount}, {"fac_no", "fac_fdat", "fac_cde", "fac_nom", "fac_ttc", "fac_ht"});
        grids[option]->setModel(m);
        rows = m->queryRowCount();
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
        return;
    }
    // Reached only when the query ran; no match is told to the user as a plain message, not as an
    // error.
    if (rows == 0) {
        ui::MsgBox(QStringLiteral("Aucune facture correspondante"));
        return;
    }
    // An error or an empty result has returned before this point, so the search frame stays up for
    // another try. The switch to the grid is made only when there are rows to show.
    Frame1->setVisible(false);
    for (int i = 0; i < 3; ++i) grids[i]->setVisible(i == option);
    CmdFin->setVisible(true);
}

// Goes back to the search frame without touching the amount or the models, so another search can
// follow.
void XA_recttc::CmdFin_Click() {
    setCaption(QString());
    for (ui::DataGrid* g : {DBGrid1, DBGrid2, DBGrid3}) g->setVisible(false);
    Frame1->setVisible(true);
}

void XA_recttc::cmdAnnule_Click() { ui::forms::unload(this); }

#include "moc_XA_recttc.cpp"
