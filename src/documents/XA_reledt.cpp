// Statements of invoices: the period, the customers, the run.
#include "documents/XA_reledt.h"

#include "documents/core/doc_search.h"
#include "documents/guarded.h"
#include "documents/core/statements.h"
#include "platform/ui/msgbox.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "shell/modulimp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace documents;

XA_reledt::XA_reledt() {
    setObjectName(QStringLiteral("XA_reledt"));
    setCaption(QStringLiteral("Edition des relevés de factures"));
    auto* main = new QVBoxLayout(this);
    Frame1 = new ui::Frame(QString(), this, "Frame1");
    {
        auto* g = new QGridLayout(Frame1);
        Label1 = new ui::Label(QStringLiteral("VEUILLEZ  CHOISIR  LES  DATES  DES RELEVES"), Frame1, "Label1");
        QFont bold = Label1->font();
        bold.setBold(true);
        Label1->setFont(bold);
        Label2 = new ui::Label(QStringLiteral("Date début :"), Frame1, "Label2");
        Mskdeb = new ui::MaskedDate(Frame1, "Mskdeb");
        Label3 = new ui::Label(QStringLiteral("Date fin :"), Frame1, "Label3");
        Mskfin = new ui::MaskedDate(Frame1, "Mskfin");
        Frame2 = new ui::Frame(QString(), Frame1, "Frame2");
        {
            auto* l = new QVBoxLayout(Frame2);
            Option1[1] = new ui::OptionButton(QStringLiteral("Tous les Clients"), Frame2, "Option1(1)");
            Option1[0] = new ui::OptionButton(QStringLiteral("Un Client"), Frame2, "Option1(0)");
            l->addWidget(Option1[1]);
            l->addWidget(Option1[0]);
        }
        Frame3 = new ui::Frame(QString(), Frame1, "Frame3");
        {
            auto* l = new QHBoxLayout(Frame3);
            Label4 = new ui::Label(QStringLiteral("Code Client :"), Frame3, "Label4");
            Txtcli = new ui::TextBox(Frame3, "Txtcli");
            Txtcli->setMaxLength(6);
            l->addWidget(Label4);
            l->addWidget(Txtcli);
        }
        g->addWidget(Label1, 0, 0, 1, 4);
        g->addWidget(Label2, 1, 0);
        g->addWidget(Mskdeb, 1, 1);
        g->addWidget(Label3, 1, 2);
        g->addWidget(Mskfin, 1, 3);
        g->addWidget(Frame2, 2, 0, 1, 2);
        g->addWidget(Frame3, 2, 2, 1, 2);
    }
    main->addWidget(Frame1);
    Frame7 = new ui::Frame(QString(), this, "Frame7");
    {
        auto* l = new QHBoxLayout(Frame7);
        cmdValide = new ui::CommandButton(QStringLiteral("&Valider"), Frame7, "cmdValide");
        cmdAnnule = new ui::CommandButton(QStringLiteral("&Annuler"), Frame7, "cmdAnnule");
        l->addWidget(cmdValide);
        l->addWidget(cmdAnnule);
    }
    main->addWidget(Frame7);
    for (int i = 0; i < 2; ++i)
        connect(Option1[size_t(i)], &ui::OptionButton::Click, this, [this, i] { Option1_Click(i); });
    connect(Txtcli, &ui::TextBox::LostFocus, this, &XA_reledt::Txtcli_LostFocus);
    connect(cmdValide, &ui::CommandButton::Click, this, &XA_reledt::cmdValide_Click);
    connect(cmdAnnule, &ui::CommandButton::Click, this, &XA_reledt::cmdAnnule_Click);
}

void XA_reledt::Form_Load() {
    Frame1->setVisible(true);
    Frame7->setVisible(true);
    Mskdeb->setText(QString());
    Mskfin->setText(QString());
    Txtcli->setText(QStringLiteral("000000"));
    Option1[1]->setChecked(true);
    Frame3->setVisible(false);
    guarded([&] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("vente.mdb")));
        if (shell::edition().documents.beverage) {
            Db3 = db::Database::open(shell::dataFile(QStringLiteral("historic.mdb")));
            Db4 = openStatementWorkFile();
        }
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
    });
}

void XA_reledt::Form_Unload(bool&) {
    Db1.reset();
    Db2.reset();
    Db3.reset();
    Db4.reset();
}

void XA_reledt::Option1_Click(int index) {
    Frame3->setVisible(index == 0);
    Txtcli->setText(QStringLiteral("000000"));
    if (index == 0) Txtcli->setFocus();
}

void XA_reledt::Txtcli_LostFocus() { Txtcli->setText(numberBoxText(Txtcli->Text())); }

void XA_reledt::cmdAnnule_Click() { ui::forms::unload(this); }

void XA_reledt::cmdValide_Click() {
    const QStringList faults = statementDateFaults(Mskdeb->Text(), Mskfin->Text());
    for (const QString& f : faults) ui::MsgBox(f);
    if (!faults.isEmpty()) {
        ui::MsgBox(kStatementAbandoned);
        cmdAnnule_Click();
        return;
    }
    if (!Db1 || !Db2) return;
    const bool gv = shell::edition().documents.beverage;
    if (gv && (!Db3 || !Db4)) return;
    const StatementSelection sel = statementSelection(Mskdeb->Text(), Mskfin->Text(), Txtcli->Text());
    const StatementPrint how{Mskdeb->Text(), Mskfin->Text(), [this] { return ShowPrinterDialog(this, 0) != cdlCancel; }};
    bool empty = true;
    guarded([&] { empty = !selectionHasRows(*Db1, sel) && !(gv && selectionHasRows(*Db3, sel)); });
    if (empty) {
        print::Printer().setOrientation(QPageLayout::Portrait);
        ui::MsgBox(kEmptyEdition);
        cmdAnnule_Click();
        return;
    }
    if (!gv) {
        Frame1->setVisible(false);
        Frame7->setVisible(false);
        guarded([&] { printSimpleStatements(print::Printer(), Db1, Db2, sel, how); });
        ui::forms::unload(this);
        return;
    }
    bool copied = false;
    const bool copyFailed = !guarded([&] {
        ui::setMousePointer(ui::vbHourglass);
        copied = copyInvoiceHeaders(*Db4, Db1, Db3, sel) > 0;
        ui::setMousePointer(ui::vbDefault);
    });
    if (!copied) {
        // Nothing came into the work table: the criteria stay for another try.
        print::Printer().setOrientation(QPageLayout::Portrait);
        if (copyFailed) return;
        ui::MsgBox(kEmptyEdition);
        return;
    }
    guarded([&] { printDetailedStatements(print::Printer(), Db4, Db2, sel, how); });
    ui::forms::unload(this);
}

#include "moc_XA_reledt.cpp"
