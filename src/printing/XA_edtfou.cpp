/*
 * Asks for a range of supplier orders or return notes and a number of copies, then prints them.
 * Form_Load opens the databases for the kind of document and shows either the selection or, in
 * "EDT" mode, the copy count straight away. cmdValide_Click checks the selection, stores the range
 * in gl_num_deb and gl_num_fin and brings up the count; cmdok_Click checks the count, prints and
 * closes the screen. PrintSelectedOrders takes the range from those shared variables, not from the
 * boxes, so they must be set before it runs.
 */
#include "printing/XA_edtfou.h"

#include "data/numberboxes.h"
#include "platform/db/cursor.h"

#include "platform/os/os.h"
#include "platform/print/report.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/layout_window.h"
#include "platform/vb/vb.h"
#include "printing/edtfou.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"

#include <QFileInfo>
#include <cmath>

namespace {

// A number box as "000000" leaves it: a number padded to six digits, any
// other text as typed.
QString fouNumberText(const QString& text) {
    // "42" and " 42 " give "000042", and a longer number keeps all its digits. "A12", "-5" and an
    // empty text come back unchanged, so the tests for an empty box still work afterwards. The
    // padding also lets two numbers be compared as text.
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    return ok && n >= 0 ? QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) : text;
}

} // namespace

XA_edtfou::XA_edtfou() {
    using namespace ui::layout;
    using S = XA_edtfou;
    // The table below builds the screen: a row gives the control's name, the member that receives
    // it, its caption, the frame it sits in, its place, then any options and handler. A frame is
    // listed before the controls it holds.
    setObjectName(QStringLiteral("XA_edtfou"));
    setCaption(QStringLiteral("Edition des Commandes Fournisseurs"));
    setEnterAsTab(true);
    // clang-format off
    const Item items[] = {
        // name            member        caption                          in        place
        // ------------------------------------------------------------ the selection
        {"Frame1",         Frame1,       "",                              "",       down()},
        {"Frame5",         Frame5,       "",                              "Frame1", cell(0, 0, 1, 2)},
        {"Option2_0",      Option2[0],   "Tous les fournisseurs",         "Frame5", down(), {}, click(&S::Option2_Click, 0)},
        {"Option2_1",      Option2[1],   "Un seul fournisseur",           "Frame5", down(), {}, click(&S::Option2_Click, 1)},
        {"Frame6",         Frame6,       "Saisir le n° du fournisseur",   "Frame5", down()},
        {"txtnumfou",      txtnumfou,    "",                              "Frame6", across(), {.maxLength = 6}, lostFocus(&S::txtnumfou_LostFocus)},
        {"txtnomfou",      txtnomfou,    "",                              "Frame6", across(1), {.minWidth = 220}},
        {"Label1",         Label1,       "N° Document Début :",           "Frame1", cell(1, 0)},
        {"txtfirstfac",    txtfirstfac,  "",                              "Frame1", cell(1, 1), {.maxLength = 6}, lostFocus(&S::txtfirstfac_LostFocus)},
        {"Label2",         Label2,       "N° Document Fin :",             "Frame1", cell(2, 0)},
        {"txtlastfac",     txtlastfac,   "",                              "Frame1", cell(2, 1), {.maxLength = 6}, lostFocus(&S::txtlastfac_LostFocus)},
        {"frmmaj",         frmmaj,       "",                              "Frame1", cell(3, 0, 1, 2)},
        {"cmdValide",      cmdValide,    "&Valider",                      "frmmaj", across(), {}, click(&S::cmdValide_Click)},
        {"cmdAnnule",      cmdAnnule,    "&Annuler",                      "frmmaj", across(), {}, click(&S::cmdAnnule_Click)},
        // ------------------------------------------------------------ the print options
        {"Frame2",         Frame2,       "",                              "",       down()},
        {"Frame3",         Frame3,       "Type d'édition",                "Frame2", across()},
        {"Option1_0",      Option1[0],   "Complète",                      "Frame3", down()},
        {"Option1_1",      Option1[1],   "Reliquat",                      "Frame3", down()},
        {"Frame4",         Frame4,       "",                              "Frame2", across()},
        {"Label6",         Label6,       "Nbre d'exemplaires",            "Frame4", across()},
        {"txtexpfa",       txtexpfa,     "",                              "Frame4", across(), {.maxLength = 1}},
        {"cmdok",          cmdok,        "OK",                            "Frame2", across(), {}, click(&S::cmdok_Click)},
    };
    // clang-format on
    build(this, items);
    // The buttons exist only once build() has filled the members, so the starting choices, all
    // suppliers and complete orders, are made after it.
    Option2[0]->setChecked(true);
    Option1[0]->setChecked(true);
    keepWindowMargin(this);
}

void XA_edtfou::Form_Load() {
    // Comes first because the kind decides which database is opened. Every kind other than CDE is
    // treated as return notes.
    kind_ = documents::kindFromCode(gl_typ_doc);
    try {
        // Supplier names are looked up in this database; Db1 holds the documents themselves.
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("trafic.mdb")));
        if (kind_ == documents::Kind::CDE) {
            Db1 = db::Database::open(shell::dataFile(QStringLiteral("cdefou.mdb")));
            setCaption(QStringLiteral("Edition des commandes"));
            Frame1->setTitle(QStringLiteral("SELECTION DES COMMANDES FOURNISSEURS A EDITER"));
        } else {
            Db1 = db::Database::open(shell::dataFile(QStringLiteral("bonfou.mdb")));
            setCaption(QStringLiteral("Edition des bons de retours"));
            Frame1->setTitle(QStringLiteral("SELECTION DES BONS RETOUR FOURNISSEURS A EDITER"));
        }
    } catch (const std::exception& e) {
        // Loading stops here with one or both databases unopened. lookUpSupplier and
        // PrintSelectedOrders therefore test their database before using it.
        ShowDataAccessError(e);
        return;
    }
    // Everything optional is hidden first; the branches below show what their mode needs.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, frmmaj, Frame4, Frame6}) w->hide();
    Frame2->show();
    // The pictures of the edition (or of the user "YK") in the application folder.
    const QString code = gl_uti == QLatin1String("YK") ? gl_uti : gl_spe_cod;
    const auto picture = [&](const QString& prefix) {
        // User "YK" gets ent_YK.BMP and pied_YK.BMP, others the files named after the edition's
        // code. A missing file gives a null image and no message.
        const QString file = os::findPath(os::appDir() + QLatin1Char('/') + prefix + code + QStringLiteral(".BMP"));
        return QFileInfo::exists(file) ? QImage(file) : QImage();
    };
    imgent_ = picture(QStringLiteral("ent_"));
    imgpied_ = picture(QStringLiteral("pied_"));
    // The choice between complete and remainder exists for orders only; PrintSelectedOrders
    // applies the same condition.
    Frame3->setVisible(kind_ == documents::Kind::CDE);
    // The range is already in gl_num_deb and gl_num_fin in this mode, so the selection stays
    // hidden and just the number of copies is asked.
    if (gl_mode_edt == QLatin1String("EDT")) {
        cmdok->show();
        Frame4->show();
        txtexpfa->setText(QStringLiteral("1"));
        txtexpfa->setFocus();
        return;
    }
    cmdok->hide();
    Frame1->show();
    frmmaj->show();
    // A range handed over by the caller is moved into the boxes before the shared variables are
    // reset, then validated as if typed; cmdValide_Click writes it back in six digits.
    if (!gl_num_deb.isEmpty() && gl_num_deb != QLatin1String("000000")) {
        txtfirstfac->setText(gl_num_deb);
        txtlastfac->setText(gl_num_fin);
        gl_num_deb = gl_num_fin = QStringLiteral("000000");
        cmdValide_Click();
    } else {
        txtfirstfac->setFocus();
    }
}

void XA_edtfou::Form_Unload(bool&) {
    Db1.reset();
    Db2.reset();
}

void XA_edtfou::Option2_Click(int index) { Frame6->setVisible(index == 1); }

void XA_edtfou::lookUpSupplier() {
    // The name shown when the number matches no supplier or the database is not open.
    QString name = QStringLiteral("INCONNU");
    if (Db2) {
        db::Cursor c(Db2, QStringLiteral("select fou_nom from strfournis where fou_cod = ?"), {txtnumfou->Text()});
        if (c.next()) name = c.text(0);
    }
    txtnomfou->setCaption(name);
}

void XA_edtfou::txtnumfou_LostFocus() {
    if (txtnumfou->Text().isEmpty()) return;
    txtnumfou->setText(fouNumberText(txtnumfou->Text()));
    lookUpSupplier();
}

void XA_edtfou::txtfirstfac_LostFocus() {
    // Leaving the first box copies its number to the last one, so a single document needs one
    // entry: "12" gives "000012" in both. It also replaces a last number typed earlier, so the
    // first box has to be filled first.
    txtfirstfac->setText(fouNumberText(txtfirstfac->Text()));
    txtlastfac->setText(txtfirstfac->Text());
}

void XA_edtfou::txtlastfac_LostFocus() { txtlastfac->setText(fouNumberText(txtlastfac->Text())); }

void XA_edtfou::cmdValide_Click() {
    // Tested before the buttons are hidden, so the screen stays usable after the message.
    if (Option2[1]->value() && txtnumfou->Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("saisir un N° Fournisseur"), ui::vbOKOnly);
        return;
    }
    // Done again here and not left to the box's lost focus, because this method is also called
    // directly from Form_Load.
    if (!txtnumfou->Text().isEmpty()) {
        txtnumfou->setText(fouNumberText(txtnumfou->Text()));
        lookUpSupplier();
    }
    frmmaj->hide();
    // Blank boxes open the range: no first number means from 000000, no last number up to 999999.
    if (txtfirstfac->Text().isEmpty()) txtfirstfac->setText(QStringLiteral("000000"));
    if (txtlastfac->Text().isEmpty()) txtlastfac->setText(QStringLiteral("999999"));
    gl_num_deb = fouNumberText(txtfirstfac->Text());
    gl_num_fin = fouNumberText(txtlastfac->Text());
    // This compares text, which matches the order of the numbers only because both were padded:
    // "000020" comes before "000100", whereas "20" would come after "100". On refusal the buttons
    // hidden above are shown again for another try.
    if (gl_num_fin < gl_num_deb) {
        ui::MsgBox(QStringLiteral("N° FIN > N° DEBUT ??? "), ui::vbOKOnly);
        frmmaj->show();
        txtfirstfac->setFocus();
        return;
    }
    cmdok->show();
    Frame4->show();
    txtexpfa->setText(QStringLiteral("1"));
    txtexpfa->setFocus();
}

void XA_edtfou::cmdok_Click() {
    // A count that prints nothing (0, blank, a letter) or floods the printer
    // is refused; the screen stays with the count selected.
    const double copies = data::numberIn(txtexpfa->Text()).value_or(0);
    if (!(copies >= 1 && copies <= 9) || copies != std::floor(copies)) {
        ui::MsgBox(QStringLiteral("Nombre d'exemplaires incorrect : de 1 à 9"), ui::vbExclamation);
        txtexpfa->setFocus();
        return;
    }
    PrintSelectedOrders();
    // The screen closes after the call even when the printer dialog was cancelled.
    cmdAnnule_Click();
}

void XA_edtfou::cmdAnnule_Click() {
    ui::setMousePointer(ui::vbDefault);
    ui::forms::unload(this);
}

void XA_edtfou::PrintSelectedOrders() {
    if (!Db1) return;
    printing::SupplierPrintOptions o;
    o.kind = kind_;
    // For return notes the option buttons are hidden, so their state is ignored.
    o.remainder = kind_ == documents::Kind::CDE && Option1[1]->value();
    // The clamp keeps the conversion to int within 1 to 9 whatever the box holds, independently of
    // the check in cmdok_Click.
    o.copies = int(std::clamp(data::numberIn(txtexpfa->Text()).value_or(1), 1.0, 9.0));
    // Left unset when all suppliers are wanted, even if a number is still in the box.
    if (Option2[1]->value()) o.supplier = txtnumfou->Text();
    o.first = gl_num_deb;
    o.last = gl_num_fin;
    o.pictures = shell::edition().printing.supplierPictures;
    o.user = gl_uti;
    o.footerText = gl_spe_pied;
    o.head = imgent_;
    o.foot = imgpied_;
    try {
        const db::DatabasePtr zendaro = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        // The identity is read before the rates, so a failure on the rates still leaves the firm's
        // name for the page.
        o.company = data::CompanyIdentity::read(*zendaro);
        o.firmRates = data::VatRates::read(*zendaro);
    } catch (const std::exception&) {
        // A page without the firm's name rather than no print.
    }
    printing::SupplierOrderPrint run(Db1, Db2, o);
    print::ReportSetup s;
    s.title = windowTitle();
    s.orientation = QPageLayout::Portrait;
    s.drawWidth = 1;
    bool none = false;
    // Runs when the printer is asked for. It works on local variables by reference, which holds
    // because runner.run() is called within this same method. Cancelling returns before the
    // selection is examined, so none stays false and no message about missing orders follows.
    s.dialog = [&] {
        if (ShowPrinterDialog(this) == cdlCancel) return false;
        // Nothing to print: said before a sheet is taken.
        none = run.selection().empty();
        return true;
    };
    print::ReportRunner runner(print::Printer(), s);
    runner.run([&](print::ReportRunner& r) {
        // With an empty selection the job ends before the surface is touched.
        if (none) return;
        ui::setMousePointer(ui::vbHourglass);
        const std::vector<QString> numbers = run.selection();
        run.print(r.surface(), numbers);
    });
    // The pointer is restored before the message, which would otherwise appear under the
    // hourglass.
    ui::setMousePointer(ui::vbDefault);
    if (none) ui::MsgBox(QStringLiteral("Aucune commande"), ui::vbOKOnly);
}

#include "moc_XA_edtfou.cpp"

