#include "finance/bills/XA_trtlcr.h"

#include "finance/bills/bills.h"
#include "finance/bills/screen_common.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using finance::guarded;

namespace {
ui::TextBox* box(QWidget* parent, const char* name, int maxLength) {
    auto* t = new ui::TextBox(parent, QString::fromLatin1(name));
    t->setMaxLength(maxLength);
    return t;
}
QString formatted(const QString& text, const QString& mask) {
    return vb::IsNumeric(text) ? vb::Format(vb::CDbl(text), mask) : text;
}
} // namespace

XA_trtlcr::XA_trtlcr() {
    setObjectName(QStringLiteral("XA_trtlcr"));
    buildWindow();
    connect(txtfact, &ui::TextBox::LostFocus, this, &XA_trtlcr::txtfact_LostFocus);
    connect(Txtcde, &ui::TextBox::LostFocus, this, &XA_trtlcr::Txtcde_LostFocus);
    connect(txtbque, &ui::TextBox::LostFocus, this, &XA_trtlcr::txtbque_LostFocus);
    connect(txtguic, &ui::TextBox::LostFocus, this, &XA_trtlcr::txtguic_LostFocus);
    connect(txtncpt, &ui::TextBox::LostFocus, this, &XA_trtlcr::txtncpt_LostFocus);
    connect(txtrib, &ui::TextBox::LostFocus, this, &XA_trtlcr::txtrib_LostFocus);
    connect(txtttc, &ui::TextBox::LostFocus, this, &XA_trtlcr::txtttc_LostFocus);
    connect(cmdValide, &ui::CommandButton::Click, this, &XA_trtlcr::cmdValide_Click);
    connect(cmdAnnule, &ui::CommandButton::Click, this, &XA_trtlcr::cmdAnnule_Click);
}

void XA_trtlcr::buildWindow() {
    setCaption(QString());
    auto* main = new QVBoxLayout(this);
    Label1 = new ui::Label(QStringLiteral("Création /modifications Traites ou Lcr"), this, "Label1");
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Label1->setFont(f);
    main->addWidget(Label1);
    auto* numberRow = new QHBoxLayout;
    Label3 = new ui::Label(QStringLiteral("Facture N°"), this, "Label3");
    txtfact = box(this, "txtfact", 6);
    numberRow->addWidget(Label3);
    numberRow->addWidget(txtfact);
    numberRow->addStretch();
    main->addLayout(numberRow);

    Frame1 = new ui::Frame(QString(), this, "Frame1");
    auto* g = new QGridLayout(Frame1);
    Label2 = new ui::Label(QStringLiteral("Facture N°"), Frame1, "Label2");
    Label4 = new ui::Label(QString(), Frame1, "Label4");
    Txtcde = box(Frame1, "Txtcde", 6);
    txtttc = box(Frame1, "txtttc", 8);
    txtlcr = box(Frame1, "txtlcr", 1);
    txtedit = box(Frame1, "txtedit", 1);
    Mskdate = new ui::MaskedDate(Frame1, "Mskdate");
    Mskech = new ui::MaskedDate(Frame1, "Mskech");
    Txtnom = box(Frame1, "Txtnom", 30);
    Txtad1 = box(Frame1, "Txtad1", 25);
    Txtad2 = box(Frame1, "Txtad2", 25);
    Txtad3 = box(Frame1, "Txtad3", 25);
    Txtcp = box(Frame1, "Txtcp", 5);
    Txtvil = box(Frame1, "Txtvil", 25);
    int r = 0;
    auto labelled = [&](const QString& caption, QWidget* w, const QString& after = QString()) {
        g->addWidget(new ui::Label(caption, Frame1), r, 0);
        g->addWidget(w, r, 1);
        if (!after.isEmpty()) g->addWidget(new ui::Label(after, Frame1), r, 2);
        ++r;
    };
    g->addWidget(Label2, r, 0);
    g->addWidget(Label4, r++, 1);
    labelled(QStringLiteral("Client N°"), Txtcde);
    labelled(QStringLiteral("Montant"), txtttc, QStringLiteral("Euros"));
    labelled(QStringLiteral("(L)cr  (T)raite"), txtlcr);
    labelled(QStringLiteral("Editer "), txtedit);
    labelled(QStringLiteral("Date création"), Mskdate);
    labelled(QStringLiteral("Date échéance"), Mskech);
    auto* address = new QVBoxLayout;
    address->addWidget(Txtnom);
    address->addWidget(Txtad1);
    address->addWidget(Txtad2);
    address->addWidget(Txtad3);
    auto* town = new QHBoxLayout;
    town->addWidget(Txtcp);
    town->addWidget(Txtvil, 1);
    address->addLayout(town);
    g->addLayout(address, 1, 3, 5, 2);
    Frame2 = new ui::Frame(QStringLiteral("Coordonnées Bancaires"), Frame1, "Frame2");
    auto* bank = new QGridLayout(Frame2);
    txtbque = box(Frame2, "txtbque", 5);
    txtguic = box(Frame2, "txtguic", 5);
    txtncpt = box(Frame2, "txtncpt", 11);
    txtrib = box(Frame2, "txtrib", 2);
    txtdom = box(Frame2, "txtdom", 25);
    bank->addWidget(txtbque, 0, 0);
    bank->addWidget(txtguic, 0, 1);
    bank->addWidget(txtncpt, 0, 2);
    bank->addWidget(txtrib, 0, 3);
    bank->addWidget(txtdom, 1, 0, 1, 4);
    g->addWidget(Frame2, 6, 3, 3, 2);
    main->addWidget(Frame1);

    auto* buttons = new QHBoxLayout;
    cmdValide = new ui::CommandButton(QStringLiteral("&Valider"), this, "cmdValide");
    cmdAnnule = new ui::CommandButton(QStringLiteral("&Annuler"), this, "cmdAnnule");
    buttons->addStretch();
    buttons->addWidget(cmdValide);
    buttons->addWidget(cmdAnnule);
    main->addLayout(buttons);
    setTabOrder(Txtcde, txtttc);
    setTabOrder(txtttc, txtlcr);
    setTabOrder(txtlcr, txtedit);
    setTabOrder(txtedit, Mskdate);
    setTabOrder(Mskdate, Mskech);
    setTabOrder(Mskech, Txtnom);
}

std::vector<std::pair<QWidget*, QString>> XA_trtlcr::boxes() const {
    return {{txtedit, "trt_edit"}, {txtlcr, "trt_lcr"},   {txtttc, "trt_ttc"},   {Mskdate, "trt_date"},
            {Mskech, "trt_ech"},   {txtbque, "trt_bque"}, {txtguic, "trt_guic"}, {txtncpt, "trt_ncpt"},
            {txtrib, "trt_rib"},   {txtdom, "trt_dom"},   {Txtnom, "trt_nom"},   {Txtad1, "trt_ad1"},
            {Txtad2, "trt_ad2"},   {Txtad3, "trt_ad3"},   {Txtcp, "trt_cp"},     {Txtvil, "trt_vil"},
            {Txtcde, "trt_cde"}};
}

QString XA_trtlcr::boxText(QWidget* w) const {
    if (auto* m = qobject_cast<ui::MaskedDate*>(w)) return m->Text();
    return static_cast<ui::TextBox*>(w)->Text();
}

void XA_trtlcr::Form_Load() {
    Frame1->hide();
    cmdValide->hide();
    cmdAnnule->show();
    guarded([&] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
    });
}

void XA_trtlcr::txtfact_LostFocus() {
    if (!Db1 || Frame1->isVisible()) return;
    txtfact->setText(formatted(txtfact->Text(), QStringLiteral("000000")));
    Frame1->show();
    Label4->setCaption(txtfact->Text());
    txtfact->hide();
    Label3->hide();
    txtedit->setText(QStringLiteral("N"));
    txtlcr->setText(QStringLiteral("L"));
    txtttc->setText(QStringLiteral("0"));
    const QString today = vb::Date().toString(QStringLiteral("dd/MM/yyyy"));
    Mskdate->setText(today);
    Mskech->setText(today);
    txtbque->setText(QStringLiteral("00000"));
    txtguic->setText(QStringLiteral("00000"));
    txtncpt->setText(QStringLiteral("00000000000"));
    txtrib->setText(QStringLiteral("00"));
    for (ui::TextBox* t : {txtdom, Txtnom, Txtad1, Txtad2, Txtad3, Txtvil}) t->setText(QString());
    Txtcp->setText(QStringLiteral("00000"));
    Txtcde->setText(QStringLiteral("000000"));
    loaded_.clear();
    // Kept: the card opens even when the bill cannot be read.
    guarded([&] {
        auto rs = db::Recordset::open(Db1, QStringLiteral("Select * from strtraite where trt_fact = ?"), {txtfact->Text()});
        if (!rs->eof()) {
            gl_ajout = false;
            gl_modif = true;
            for (const auto& [w, field] : boxes()) {
                QVariant v = rs->value(field);
                if (v.isNull()) continue;
                QString t = field == QLatin1String("trt_ttc") ? vb::Str(v).trimmed() : v.toString();
                if (auto* m = qobject_cast<ui::MaskedDate*>(w)) m->setText(t);
                else static_cast<ui::TextBox*>(w)->setText(t);
            }
            for (const auto& [w, field] : boxes()) loaded_.insert(field, boxText(w));
        } else {
            gl_ajout = true;
            gl_modif = false;
        }
    });
    cmdValide->show();
    Txtcde->setFocus();
}

void XA_trtlcr::Txtcde_LostFocus() {
    if (!Db2) return;
    Txtcde->setText(formatted(Txtcde->Text(), QStringLiteral("000000")));
    auto rs = db::Recordset::open(Db2, QStringLiteral("Select * from strclient where clt_cod = ?"), {Txtcde->Text()});
    if (rs->eof()) return;
    Txtnom->setText(rs->text("clt_nom"));
    Txtad1->setText(rs->text("clt_ad1"));
    Txtad2->setText(rs->text("clt_ad2"));
    Txtad3->setText(rs->text("clt_ad3"));
    Txtcp->setText(rs->text("clt_cp"));
    Txtvil->setText(rs->text("clt_vil"));
    txtbque->setText(rs->text("clt_bque"));
    txtguic->setText(rs->text("clt_guic"));
    txtncpt->setText(rs->text("clt_ncpt"));
    txtrib->setText(rs->text("clt_rib"));
    txtdom->setText(rs->text("clt_dom"));
}

void XA_trtlcr::txtbque_LostFocus() { txtbque->setText(formatted(txtbque->Text(), QStringLiteral("00000"))); }
void XA_trtlcr::txtguic_LostFocus() { txtguic->setText(formatted(txtguic->Text(), QStringLiteral("00000"))); }
void XA_trtlcr::txtncpt_LostFocus() { txtncpt->setText(formatted(txtncpt->Text(), QStringLiteral("00000000000"))); }
void XA_trtlcr::txtrib_LostFocus() { txtrib->setText(formatted(txtrib->Text(), QStringLiteral("00"))); }
void XA_trtlcr::txtttc_LostFocus() { txtttc->setText(formatted(txtttc->Text(), QStringLiteral("######0.00"))); }

void XA_trtlcr::cmdValide_Click() {
    if (!Db1 || !Frame1->isVisible()) return;
    const QString fact = txtfact->Text().trimmed();
    if (fact.isEmpty() || fact == QLatin1String("000000")) {
        ui::MsgBox(QStringLiteral("N° de facture obligatoire"));
        return;
    }
    db::Transaction tx(*Db1);
    auto rs = db::Recordset::open(Db1, QStringLiteral("Select * from strtraite where trt_fact = ?"), {fact});
    const bool exists = !rs->eof();
    // Every typed value goes through the checks a grid edit goes through;
    // a remitted bill refuses any change but the currency mark.
    for (const auto& [w, field] : boxes()) {
        const QString typed = boxText(w);
        if (exists && loaded_.value(field) == typed) continue;
        auto refusal = exists ? finance::refuseBillChange(*rs, {field, typed})
                              : finance::refuseBillValue(*rs, {field, typed});
        if (refusal) {
            ui::MsgBox(*refusal);
            w->setFocus();
            return;
        }
    }
    if (exists) rs->edit();
    else rs->addNew();
    rs->setValue(QStringLiteral("trt_fact"), fact);
    for (const auto& [w, field] : boxes()) {
        if (field == QLatin1String("trt_ttc")) rs->setValue(field, vb::CDbl(boxText(w)));
        else rs->setValue(field, boxText(w));
    }
    rs->setValue(QStringLiteral("trt_mon"), QStringLiteral("EUR"));
    rs->update();
    tx.commit();
    backToNumber();
}

void XA_trtlcr::backToNumber() {
    Frame1->hide();
    cmdValide->hide();
    cmdAnnule->show();
    txtfact->setText(QString());
    Label4->setCaption(txtfact->Text());
    txtfact->show();
    Label3->show();
    txtfact->setFocus();
}

void XA_trtlcr::cmdAnnule_Click() { ui::forms::unload(this); }

#include "moc_XA_trtlcr.cpp"
