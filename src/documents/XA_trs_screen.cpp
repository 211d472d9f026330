// The conversion screens: load, the conversion button and the hand-off of the
// new document to its print form.
#include "documents/XA_trs_screen.h"

#include "data/textforms.h"
#include "data/writesession.h"
#include "documents/core/conversion_dates.h"
#include "documents/XA_facges.h"
#include "documents/guarded.h"
#include "platform/db/db.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"

#include <QStyle>

namespace documents {

ConversionScreen::ConversionScreen(Conversion c, const QString& name) : conversion_(c) {
    setObjectName(name);
    const ConversionProfile& p = conversionProfile(c, QStringLiteral("XA"));
    setCaption(p.caption);
    using namespace ui::layout;
    const Item items[] = {
        {"document", panel(), QString(), "", down()},
        {"Label1", Label1, p.label1, "document", across()},
        {"Label2", Label2, QString(), "document", across()},
        {"Label3", Label3, p.label3, "document", across()},
        {"", stretch(), QString(), "document", across()},
        {"dates", panel(), QString(), "", down()},
        {"", label(), QStringLiteral("Date du document :"), "dates", across()},
        {"Mskfdat", Mskfdat, QString(), "dates", across()},
        {"", label(), QStringLiteral("Echéance :"), "dates", across()},
        {"Mskedat", Mskedat, QString(), "dates", across()},
        {"", stretch(), QString(), "dates", across()},
        {"cmdValide", cmdValide, QString(), "dates", across()},
    };
    build(this, items);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    // The new document is dated the day of the conversion; its due date, the
    // source's payment term, may be typed over.
    Mskfdat->setReadOnly(true);
    cmdValide->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmdValide->setIconSize(QSize(32, 32));
    cmdValide->setMinimumSize(56, 48);
    cmdValide->setToolTip(QStringLiteral("Valider le transfert"));
    cmdValide->setAccessibleName(QStringLiteral("Valider le transfert"));
    setDefaultButton(cmdValide);
    resize(int(7800 / ui::twipsPerPixelX()), int(2000 / ui::twipsPerPixelY()));
    connect(cmdValide, &ui::CommandButton::Click, this, &ConversionScreen::cmdValide_Click);
}

ConversionScreen::~ConversionScreen() = default;

const ConversionProfile& ConversionScreen::profile() const { return conversionProfile(conversion_, gl_spe_cod); }

void ConversionScreen::Form_Load() {
    const ConversionProfile& p = profile();
    setCaption(p.caption);
    Label1->setText(p.label1);
    Label3->setText(p.label3);
    guarded([&] {
        // The files the conversion works on must be there.
        for (const QString& f : {p.sourceFile, p.targetFile, QStringLiteral("zendaro.mdb")})
            db::Database::open(data::WriteSession::pathOf(gl_chemin, f));
        if (ui::Form* manager = ui::forms::find(QStringLiteral("XA_facges")); manager && manager->isVisible()) {
            manager->hide();
            managerHidden_ = true;
        }
        number_ = gl_num_doc;
        Label2->setText(number_);
        const QDate today = vb::Date();
        Mskfdat->setText(data::dateText(today));
        if (!number_.isEmpty()) Mskedat->setText(proposedDueDate(p, gl_chemin, number_, today));
    });
}

void ConversionScreen::Form_Unload(bool&) { restoreManager(); }

// The document manager hidden at load comes back with its list up to date.
void ConversionScreen::restoreManager() {
    if (!managerHidden_) return;
    managerHidden_ = false;
    if (auto* manager = ui::forms::findTyped<XA_facges>()) {
        guarded([&] { manager->RefreshDocumentList(); });
        manager->show();
        manager->raise();
        manager->activateWindow();
    }
}

void ConversionScreen::cmdValide_Click() {
    const ConversionProfile& p = profile();
    if (p.sourceIsCurrentFile) gl_src_edt = QStringLiteral("FAC");
    if (number_.isEmpty()) return;   // the load found nothing to convert
    ConversionResult r;
    const QDate today = vb::Date();
    Mskfdat->setText(data::dateText(today));
    if (const QString refusal = dueDateRefusal(Mskedat->Text(), Mskfdat->Text()); !refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbOKOnly + ui::vbExclamation);
        Mskedat->setFocus();
        return;   // nothing written; the screen stays open
    }
    ui::setMousePointer(ui::vbHourglass);
    const bool ok = guarded([&] {
        r = convertDocument(p, ConversionRequest{gl_chemin, number_, Context{gl_spe_cod, gl_uti, gl_vqd}, today,
                                                 Mskedat->Text().trimmed()});
    });
    ui::setMousePointer(ui::vbDefault);
    if (!ok) return;   // reported; nothing was written and the screen stays open
    if (r.status != ConversionStatus::Converted) {
        for (const QString& text : refusalTexts(p, r.status)) ui::MsgBox(text);
        ui::forms::unload(this);
        return;
    }
    Mskfdat->setText(r.date);
    Mskedat->setText(r.dueDate);
    hide();
    restoreManager();   // its list reads the kind of the list: the hand-off globals come after it
    gl_num_deb = r.number;
    gl_num_fin = r.number;
    gl_num_doc = r.number;
    gl_typ_doc = kindCode(p.targetKind);
    gl_mode_edt = QStringLiteral("EDT");
    handOffToPrinting(r);
    ui::forms::unload(this);
}

void ConversionScreen::handOffToPrinting(const ConversionResult& r) {
    const ConversionProfile& p = profile();
    QString form = conversionPrintForm(p, r.customer);
    if (p.asksSheetBySheet &&
        ui::MsgBox(QStringLiteral("Edition feuille à feuille ? "), ui::vbYesNo + ui::vbQuestion) == ui::vbYes)
        form = p.sheetBySheetForm;
    if (form.isEmpty()) return;
    guarded([&] { shell::openScreen(form); });
}

} // namespace documents

#include "moc_XA_trs_screen.cpp"
// The three conversion screens are declared in headers of their own.
#include "moc_XA_trsblv.cpp"
#include "moc_XA_trscde.cpp"
#include "moc_XA_trsdev.cpp"
