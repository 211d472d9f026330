// Monthly free-goods and exchange recap.
#include "documents/GV_edtdiv.h"

#include "documents/doc_search_ui.h"
#include "documents/guarded.h"
#include "documents/core/statements_recaps.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace documents;

GV_edtdiv::GV_edtdiv() {
    setObjectName(QStringLiteral("GV_edtdiv"));
    setCaption(QStringLiteral("Récapitulatif  Factures"));
    auto* main = new QVBoxLayout(this);
    Label4 = titleLabel(this, main, QStringLiteral("Label4"), QStringLiteral("Récap Gratuite/Echange"), 16, false);
    auto* row = new QHBoxLayout;
    Label1 = new ui::Label(QStringLiteral("Nous allons considérer les factures dont la date (mm/aaaa) est égale à "), this,
                           "Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Mskdat = new ui::MaskedDate(this, "Mskdat");
    Mskdat->setMask(QStringLiteral("##/####"));
    Mskdat->setFormat(QStringLiteral("mmm-yyyy"));
    row->addWidget(Label1);
    row->addWidget(Mskdat);
    main->addLayout(row);
    auto* options = new QHBoxLayout;
    Frame2 = new ui::Frame(QString(), this, "Frame2");
    {
        auto* l = new QVBoxLayout(Frame2);
        Option2[0] = new ui::OptionButton(QStringLiteral("Gratuité    GRA"), Frame2, "Option2(0)");
        Option2[1] = new ui::OptionButton(QStringLiteral("Echange  DEF"), Frame2, "Option2(1)");
        l->addWidget(Option2[0]);
        l->addWidget(Option2[1]);
    }
    Frame1 = new ui::Frame(QString(), this, "Frame1");
    {
        auto* l = new QVBoxLayout(Frame1);
        Option1[0] = new ui::OptionButton(QStringLiteral("Trié par N° Client/Article"), Frame1, "Option1(0)");
        Option1[1] = new ui::OptionButton(QStringLiteral("Trié par Article/N° Client"), Frame1, "Option1(1)");
        l->addWidget(Option1[0]);
        l->addWidget(Option1[1]);
    }
    options->addWidget(Frame2);
    options->addWidget(Frame1);
    main->addLayout(options);
    cmdValide = pictureValidateButton(this);
    main->addWidget(cmdValide, 0, Qt::AlignRight);

    connect(Mskdat, &ui::MaskedDate::LostFocus, this, &GV_edtdiv::Mskdat_LostFocus);
    connect(cmdValide, &ui::CommandButton::Click, this, &GV_edtdiv::cmdValide_Click);
}

void GV_edtdiv::Form_Load() {
    Option2[0]->setChecked(true);
    Option1[0]->setChecked(true);
    Mskdat->setText(QString());
    guarded([&] { Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb"))); });
}

void GV_edtdiv::Form_Unload(bool&) { Db1.reset(); }

QString GV_edtdiv::month() const { return Mskdat->isEmpty() ? QString() : Mskdat->Text(); }

void GV_edtdiv::Mskdat_LostFocus() {
    const QString m = month();
    if (!m.isEmpty() && !isMonthText(m)) Mskdat->setFocus();
}

void GV_edtdiv::cmdValide_Click() {
    const QString m = month();
    if (m.isEmpty()) {
        ui::MsgBox(QStringLiteral("Veuillez sélectionner un mois/année"));
        return;
    }
    if (!isMonthText(m)) {
        Mskdat->setFocus();
        return;
    }
    if (!Db1) return;
    bool found = false;
    if (!guarded([&] { found = hasRows(*Db1, monthlyLines(m, Option2[1]->value(), Option1[1]->value())); })) return;
    if (!found) ui::MsgBox(kNoLineText);
    else PrintRecap();
    ui::forms::unload(this);
}

void GV_edtdiv::PrintRecap() {
    printMonthlyRecap(print::Printer(), [this] { return ShowPrinterDialog(this, 0) != cdlCancel; }, Db1, month(),
                      Option2[1]->value(), Option1[1]->value());
}

#include "moc_GV_edtdiv.cpp"
