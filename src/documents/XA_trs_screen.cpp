// The conversion screens: load, the conversion button and the hand-off of the
// new document to its print form.
#include "documents/XA_trs_screen.h"

#include "data/textforms.h"
#include "data/writesession.h"
#include "documents/core/doc_list.h"
#include "documents/core/conversion_dates.h"
#include "documents/XA_facges.h"
#include "documents/guarded.h"
#include "platform/db/db.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/requests.h"

#include <QStyle>

namespace documents {

ConversionScreen::ConversionScreen(Conversion c, const QString& name) : conversion_(c) {
    setObjectName(name);
    const ConversionProfile& p = conversionProfile(c, shell::editionCodes().standard);
    setCaption(p.caption);
    using namespace ui::layout;
    std::vector<Item> items = {
        {"Frame1", panel(), QString(), "", down()},
        {"Label1", Label1, p.label1, "Frame1", across()},
        {"Label2", Label2, QString(), "Frame1", across()},
        {"Label3", Label3, p.label3, "Frame1", across()},
        {"", stretch(), QString(), "Frame1", across()},
        {"dates", panel(), QString(), "", down()},
        {"Label4", Label4, QStringLiteral("Date du document :"), "dates", across()},
        {"Mskfdat", Mskfdat, QString(), "dates", across()},
        {"Label5", Label5, QStringLiteral("Echéance :"), "dates", across()},
        {"Mskedat", Mskedat, QString(), "dates", across()},
        {"", stretch(), QString(), "dates", across()},
        {"cmdValide", cmdValide, QString(), "dates", across(), {}, click(&ConversionScreen::cmdValide_Click)},
    };
    const bool list = !p.listCaption.isEmpty();
    if (list) {
        items.push_back({"DBGrid1", DBGrid1, QString(), "", down(1), {.minHeight = 260}});
        items.push_back({"buttons", panel(), QString(), "", down()});
        items.push_back({"cmdvisu", cmdvisu, p.listCaption, "buttons", across(), {}, click(&ConversionScreen::cmdvisu_Click)});
        items.push_back({"", stretch(), QString(), "buttons", across()});
        items.push_back(
            {"cmdquitte", cmdquitte, QStringLiteral("&Quitter"), "buttons", across(), {}, click(&ConversionScreen::cmdquitte_Click)});
        items.push_back({"", stretch(), QString(), "", down()});   // the room the hidden list leaves
    }
    const Built built = build(this, std::span<const Item>(items));
    Frame1 = built.find(QStringLiteral("Frame1"));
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
    if (list) {
        model_ = new ui::QueryModel(this);
        model_->setHeadings(p.listHeadings);
        model_->setFormat(4, [](const QVariant& v) { return vb::Format(v, QStringLiteral("General Number")); });
        cmdquitte->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
        DBGrid1->hide();
        resize(int(9600 / ui::twipsPerPixelX()), int(6400 / ui::twipsPerPixelY()));
    } else {
        resize(int(7800 / ui::twipsPerPixelX()), int(2000 / ui::twipsPerPixelY()));
    }
}

ConversionScreen::~ConversionScreen() = default;

const ConversionProfile& ConversionScreen::profile() const { return conversionProfile(conversion_, gl_spe_cod); }

// The date boxes show where the new document takes today's date and a due
// date the user may type over.
bool ConversionScreen::showsDates() const {
    const ConversionProfile& p = profile();
    return p.documentDate == DateRule::Today && (p.dueDate == DateRule::Term || p.dueDate == DateRule::Today);
}

void ConversionScreen::Form_Load() {
    const ConversionProfile& p = profile();
    setCaption(p.caption);
    Label1->setText(p.label1);
    Label3->setText(p.label3);
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, Mskfdat, Label5, Mskedat}) w->setVisible(showsDates());
    const shell::DocumentRequest* request = this->request<shell::DocumentRequest>();
    folder_ = request && !request->folder.isEmpty() ? request->folder : gl_chemin;
    guarded([&] {
        // The files the conversion works on must be there.
        for (const QString& f : {p.sourceFile, p.targetFile, QStringLiteral("zendaro.mdb")})
            db::Database::open(data::WriteSession::pathOf(folder_, f));
        if (ui::Form* manager = ui::forms::find(p.caller); manager && manager->isVisible()) {
            manager->hide();
            managerHidden_ = true;
        }
        number_ = request ? request->number : gl_num_doc;
        Label2->setText(number_);
        const QDate today = vb::Date();
        Mskfdat->setText(data::dateText(today));
        if (!number_.isEmpty() && showsDates()) Mskedat->setText(proposedDueDate(p, folder_, number_, today));
        if (number_.isEmpty() && DBGrid1) {
            // Opened without a document: the list only, nothing to convert.
            Frame1->hide();
            for (QWidget* w : std::initializer_list<QWidget*>{Label4, Mskfdat, Label5, Mskedat, cmdValide}) w->hide();
            cmdvisu_Click();
        }
    });
}

// The documents still waiting for this conversion. The list only shows them:
// a document is converted from its manager.
void ConversionScreen::cmdvisu_Click() {
    if (!model_) return;
    const ConversionProfile& p = profile();
    guarded([&] {
        const ListQuery waiting = unconvertedDocumentsList();
        model_->setQuery(db::Database::open(data::WriteSession::pathOf(folder_.isEmpty() ? gl_chemin : folder_, p.sourceFile)),
                         waiting.sql(), waiting.params,
                         {QStringLiteral("fac_no"), QStringLiteral("fac_fdat"), QStringLiteral("fac_cde"),
                          QStringLiteral("fac_nom"), QStringLiteral("fac_ttc")});
        DBGrid1->setModel(model_);
        DBGrid1->show();
    });
}

void ConversionScreen::cmdquitte_Click() { ui::forms::unload(this); }

void ConversionScreen::Form_Unload(bool&) { restoreManager(); }

// The document manager hidden at load comes back with its list up to date.
void ConversionScreen::restoreManager() {
    if (!managerHidden_) return;
    managerHidden_ = false;
    if (auto* manager = qobject_cast<XA_facges*>(ui::forms::find(profile().caller))) {
        guarded([&] { manager->RefreshDocumentList(); });
        manager->show();
        manager->raise();
        manager->activateWindow();
    }
}

void ConversionScreen::cmdValide_Click() {
    const ConversionProfile& p = profile();
    if (!p.printSource.isEmpty()) gl_src_edt = p.printSource;
    if (number_.isEmpty()) return;   // the load found nothing to convert
    ConversionResult r;
    const QDate today = vb::Date();
    Mskfdat->setText(data::dateText(today));
    if (showsDates()) {
        if (const QString refusal = dueDateRefusal(Mskedat->Text(), Mskfdat->Text()); !refusal.isEmpty()) {
            ui::MsgBox(refusal, ui::vbOKOnly + ui::vbExclamation);
            Mskedat->setFocus();
            return;   // nothing written; the screen stays open
        }
    }
    ui::setMousePointer(ui::vbHourglass);
    const bool ok = guarded([&] {
        r = convertDocument(p, ConversionRequest{folder_, number_, Context{gl_spe_cod, gl_uti, gl_vqd}, today,
                                                 showsDates() ? Mskedat->Text().trimmed() : QString()});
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
    restoreManager();
    if (!p.reopens.isEmpty())
        reopenManager(r);
    else
        handOffToPrinting(r);
    ui::forms::unload(this);
}

// The supplier-order manager opened on the new order, for change. One still
// loaded (it refused to close) is only shown again as it was.
void ConversionScreen::reopenManager(const ConversionResult& r) {
    const ConversionProfile& p = profile();
    gl_num_deb = gl_num_fin = gl_num_doc = r.number;
    gl_typ_doc = kindCode(p.targetKind);
    gl_mode_edt = QStringLiteral("EDT");
    if (ui::Form* manager = ui::forms::find(p.reopens)) {
        manager->show();
        manager->raise();
        manager->activateWindow();
        return;
    }
    guarded([&] { shell::openScreen(p.reopens, shell::DocumentKindRequest{p.targetKind}); });
}

void ConversionScreen::handOffToPrinting(const ConversionResult& r) {
    const ConversionProfile& p = profile();
    QString form = conversionPrintForm(p, r.customer, gl_uti);
    if (p.asksSheetBySheet &&
        ui::MsgBox(QStringLiteral("Edition feuille à feuille ? "), ui::vbYesNo + ui::vbQuestion) == ui::vbYes)
        form = p.sheetBySheetForm;
    if (form.isEmpty()) return;
    // The new document, printed for the first time with its bill: nothing of
    // an earlier print (a customer filter, a re-print without bills) applies.
    shell::PrintRequest request;
    request.first = request.last = request.current = r.number;
    request.kind = p.targetKind;
    request.mode = QStringLiteral("EDT");
    request.source = p.printSource.isEmpty() ? shell::kSourceCurrent : p.printSource;
    request.option = QStringLiteral("O");
    guarded([&] { shell::openScreen(form, request); });
}

} // namespace documents

#include "moc_XA_trs_screen.cpp"
// The conversion screens are declared in headers of their own.
#include "moc_IR_trscde.cpp"
#include "moc_IR_trsblv.cpp"
#include "moc_VK_trscde.cpp"
#include "moc_IR_trsarcde.cpp"
#include "moc_IR_trsao.cpp"
#include "moc_IR_trsfrs.cpp"
#include "moc_XA_trsblv.cpp"
#include "moc_XA_trscde.cpp"
#include "moc_XA_trsdev.cpp"
