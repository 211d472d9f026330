#include "finance/bills/XA_trtedt.h"

#include "finance/bills/bill_prints.h"
#include "finance/bills/bills.h"
#include "finance/bills/screen_common.h"
#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace finance;

namespace {
const std::vector<BillColumn>& paperColumns() {
    static const std::vector<BillColumn> c = {
        {QStringLiteral("N° Fact"), QStringLiteral("trt_fact")},      {QStringLiteral("Editée"), QStringLiteral("trt_edit")},
        {QStringLiteral("Lcr/Traite"), QStringLiteral("trt_lcr")},    {QStringLiteral("Montant TTC"), QStringLiteral("trt_ttc")},
        {QStringLiteral("monnaie"), QStringLiteral("trt_mon")},       {QStringLiteral("Date Facture"), QStringLiteral("trt_date")},
        {QStringLiteral("D.Echéance"), QStringLiteral("trt_ech")},    {QStringLiteral("N° Client"), QStringLiteral("trt_cde")}};
    return c;
}
QString sixDigits(const QString& t) { return vb::IsNumeric(t) ? vb::Format(vb::CDbl(t), QStringLiteral("000000")) : t; }
} // namespace

XA_trtedt::XA_trtedt() {
    setObjectName(QStringLiteral("XA_trtedt"));
    setCaption(QStringLiteral("Edition des traites"));
    resize(int(13000 / ui::twipsPerPixelX()), int(9000 / ui::twipsPerPixelY()));
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    main->addLayout(left);
    auto options = [this](ui::Frame* frame, std::array<ui::OptionButton*, 2>& o, const char* name, const QString& c0,
                          const QString& c1, int selected) {
        auto* l = new QVBoxLayout(frame);
        o[0] = new ui::OptionButton(c0, frame, QStringLiteral("%1_0").arg(QLatin1String(name)));
        o[1] = new ui::OptionButton(c1, frame, QStringLiteral("%1_1").arg(QLatin1String(name)));
        l->addWidget(o[0]);
        l->addWidget(o[1]);
        o[size_t(selected)]->setChecked(true);
    };
    Frame1 = new ui::Frame(QStringLiteral("Sélection des échéances "), this, "Frame1");
    options(Frame1, Option1, "Option1", QStringLiteral("une échéance"), QStringLiteral("toutes les échéances"), 1);
    left->addWidget(Frame1);
    Frame2 = new ui::Frame(QString(), this, "Frame2");
    {
        auto* l = new QHBoxLayout(Frame2);
        Label1 = new ui::Label(QStringLiteral("Date échéance souhaitée :"), Frame2, "Label1");
        Mskech = new ui::MaskedDate(Frame2, "Mskech");
        l->addWidget(Label1);
        l->addWidget(Mskech);
    }
    left->addWidget(Frame2);
    Frame3 = new ui::Frame(QStringLiteral("Sélection du calcul"), this, "Frame3");
    options(Frame3, Option2, "Option2", QStringLiteral("1  facture / traite"), QStringLiteral("n  factures / traite"), 0);
    left->addWidget(Frame3);
    Frame4 = new ui::Frame(QStringLiteral("Sélection des factures à considérer"), this, "Frame4");
    options(Frame4, Option3, "Option3", QStringLiteral("sélection de numéros de facture"),
            QStringLiteral("sélection de toutes les factures"), 1);
    left->addWidget(Frame4);
    Frame5 = new ui::Frame(QStringLiteral("Sélection des factures à éditer"), this, "Frame5");
    {
        auto* l = new QGridLayout(Frame5);
        Label2 = new ui::Label(QStringLiteral("de la facture N° "), Frame5, "Label2");
        Txtnumd = new ui::TextBox(Frame5, "Txtnumd");
        Txtnumd->setMaxLength(6);
        Label3 = new ui::Label(QStringLiteral("  à la facture N° "), Frame5, "Label3");
        Txtnumf = new ui::TextBox(Frame5, "Txtnumf");
        Txtnumf->setMaxLength(6);
        l->addWidget(Label2, 0, 0);
        l->addWidget(Txtnumd, 0, 1);
        l->addWidget(Label3, 1, 0);
        l->addWidget(Txtnumf, 1, 1);
    }
    left->addWidget(Frame5);
    Frame7 = new ui::Frame(QStringLiteral("Sélection des traites"), this, "Frame7");
    {
        auto* l = new QHBoxLayout(Frame7);
        cmdValide = new ui::CommandButton(QStringLiteral("&Valider"), Frame7, "cmdValide");
        cmdAnnule = new ui::CommandButton(QStringLiteral("&Annuler"), Frame7, "cmdAnnule");
        l->addWidget(cmdValide);
        l->addWidget(cmdAnnule);
    }
    left->addWidget(Frame7);
    Frame8 = new ui::Frame(QStringLiteral("Edition des traites"), this, "Frame8");
    {
        auto* l = new QHBoxLayout(Frame8);
        Cmdedtval = new ui::CommandButton(QStringLiteral("&Valider"), Frame8, "Cmdedtval");
        Cmdedtann = new ui::CommandButton(QStringLiteral("&Annuler"), Frame8, "Cmdedtann");
        l->addWidget(Cmdedtval);
        l->addWidget(Cmdedtann);
    }
    left->addWidget(Frame8);
    left->addStretch();
    DBGrid1 = new ui::DataGrid(this, "DBGrid1");
    main->addWidget(DBGrid1, 1);

    for (int i = 0; i < 2; ++i) {
        connect(Option1[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option1_Click(i); });
        connect(Option2[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option2_Click(i); });
        connect(Option3[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option3_Click(i); });
    }
    connect(Txtnumd, &ui::TextBox::LostFocus, this, &XA_trtedt::Txtnumd_LostFocus);
    connect(Txtnumf, &ui::TextBox::LostFocus, this, &XA_trtedt::Txtnumf_LostFocus);
    connect(cmdValide, &ui::CommandButton::Click, this, &XA_trtedt::cmdValide_Click);
    connect(cmdAnnule, &ui::CommandButton::Click, this, &XA_trtedt::cmdAnnule_Click);
    connect(Cmdedtval, &ui::CommandButton::Click, this, &XA_trtedt::Cmdedtval_Click);
    connect(Cmdedtann, &ui::CommandButton::Click, this, &XA_trtedt::Cmdedtann_Click);
}

void XA_trtedt::Form_Load() {
    DBGrid1->hide();
    Frame2->hide();
    Frame5->hide();
    Frame8->hide();
    Txtnumd->setText(QStringLiteral("000000"));
    Txtnumf->setText(QStringLiteral("999999"));
    guarded([&] {
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
        Rs1 = db::Recordset::open(Db2, QStringLiteral("select * from strtraite where 0 = 1"));
    });
}

void XA_trtedt::Option1_Click(int index) {
    Frame2->setVisible(index == 0);
    Mskech->setText(QString());
}

void XA_trtedt::Option2_Click(int) {}

void XA_trtedt::Option3_Click(int index) {
    if (index == 0) {
        Frame5->show();
        Txtnumd->setFocus();
    } else {
        Frame5->hide();
        Txtnumd->setText(QStringLiteral("000000"));
        Txtnumf->setText(QStringLiteral("999999"));
    }
}

void XA_trtedt::Txtnumd_LostFocus() { Txtnumd->setText(sixDigits(Txtnumd->Text())); }
void XA_trtedt::Txtnumf_LostFocus() { Txtnumf->setText(sixDigits(Txtnumf->Text())); }

void XA_trtedt::cmdValide_Click() {
    Txtnumd_LostFocus();
    Txtnumf_LostFocus();
    if (!Db2) return;
    PaperBillChoice c;
    c.from = Txtnumd->Text();
    c.to = Txtnumf->Text();
    c.onlyUnprinted = gl_mode_edt == QLatin1String("EDT");
    c.grouped = Option2[1]->value();
    if (Option1[0]->value()) {
        if (Mskech->isEmpty()) {
            ui::MsgBox(QStringLiteral("date incorrecte"));
            return;
        }
        c.oneDueDate = true;
        c.dueDate = Mskech->Text();
    }
    Query q = paperBillQuery(c);
    Rs1 = db::Recordset::open(Db2, q.sql, q.params);
    fillBillGrid(DBGrid1, paperColumns(), *Rs1);
    if (Rs1->recordCount() > 0) {
        DBGrid1->show();
        Frame8->show();
    } else {
        ui::MsgBox(QStringLiteral("Aucune traite séléctionnée"));
    }
}

void XA_trtedt::PrintBill() {
    RemittanceBill b = remittanceBill(*Rs1);
    printPaperBill(print::Printer(), gl_spe_cod, b, xmontant, Option2[1]->value(), Rs1->text("trt_mon"), Y);
}

void XA_trtedt::Cmdedtval_Click() {
    Frame8->hide();
    if (!Rs1 || Rs1->recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Aucune traite séléctionnée"));
        return;
    }
    // A bill is marked printed only when it was: an edition without a form
    // of paper bill prints none and marks none.
    if (!hasPaperBillLayout(gl_spe_cod)) {
        ui::MsgBox(QStringLiteral("Cette édition n'a pas de modèle de traite papier : aucune traite n'est imprimée "
                                  "ni marquée comme éditée."),
                   ui::vbOKOnly + ui::vbExclamation);
        Frame8->show();
        return;
    }
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        endBillPrint(true);
        ui::MsgBox(QStringLiteral("relancer l'édition"));
        cmdAnnule_Click();
        return;
    }
    ui::setMousePointer(ui::vbHourglass);
    print::PrintSurface& p = print::Printer();
    int unprinted = 0;
    bool ok = guarded([&] {
        p.setFont(QStringLiteral("Courier New"), 12, true);
        Y = 0;
        const bool grouped = Option2[1]->value();
        QStringList printed;
        Rs1->moveFirst();
        while (!Rs1->eof()) {
            const QString cde = Rs1->text("trt_cde"), ech = Rs1->text("trt_ech");
            QStringList group;
            qint64 sum4 = 0;
            if (grouped) {
                int last = Rs1->absolutePosition();
                while (!Rs1->eof() && Rs1->text("trt_cde") == cde && Rs1->text("trt_ech") == ech) {
                    sum4 += std::llround(Rs1->number("trt_ttc") * 10000.0);
                    group << Rs1->text("trt_fact");
                    last = Rs1->absolutePosition();
                    Rs1->moveNext();
                }
                Rs1->setAbsolutePosition(last);
            } else {
                sum4 = std::llround(Rs1->number("trt_ttc") * 10000.0);
                group << Rs1->text("trt_fact");
            }
            xmontant = double(sum4) / 10000.0;
            // A group of no positive amount has no bill: it stays to be printed.
            if (sum4 > 0) {
                PrintBill();
                printed << group;
            } else {
                unprinted += int(group.size());
            }
            Rs1->moveNext();
        }
        p.endDoc();
        // The bills printed are marked, in one write.
        db::Transaction tx(*Db2);
        for (const QString& fact : printed)
            Db2->execute(QStringLiteral("UPDATE strtraite SET trt_edit='O' WHERE trt_fact=? AND trt_lcr='T'"), {fact});
        tx.commit();
    });
    if (ok && unprinted > 0)
        ui::MsgBox(QString::number(unprinted) +
                   QStringLiteral(" traite(s) de montant nul ou négatif n'ont pas été imprimées : elles restent à éditer."));
    if (!ok) {
        endBillPrint(true);
        ui::MsgBox(QStringLiteral("relancer l'édition"));
    }
    ui::setMousePointer(ui::vbDefault);
    cmdAnnule_Click();
}

void XA_trtedt::cmdAnnule_Click() { ui::forms::unload(this); }
void XA_trtedt::Cmdedtann_Click() { ui::forms::unload(this); }

#include "moc_XA_trtedt.cpp"
