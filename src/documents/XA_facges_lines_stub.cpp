// Document manager: the least of the header the lines need until the header
// half is in (its boxes, the redisplay of the saved document, the running
// total).
#include "documents/XA_facges.h"

#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"

void XA_facges::ShowSavedDocument() {
    ui::setMousePointer(ui::vbDefault);
    ComputeRunningTotal();
    Option100[2]->setEnabled(true);
}

void XA_facges::ComputeRunningTotal() {
    if (!Db2) return;
    ShowLineSelection();
    DBGrid11->setVisible(false);
    const QVariant ht =
        Db2->scalar(QStringLiteral("select sum(fac_ht) from strfaclig where fac_no = ? and fac_lg <> '000'"), {Txtno->Text()});
    lblht->setCaption(vb::Format(ht.toDouble(), profile().beverageLines ? QStringLiteral("### ##0.000")
                                                                        : QStringLiteral("### ##0.00")));
}

// The header boxes the lines read, hidden, and the running total.
void XA_facges::buildHeaderStub() {
    for (ui::TextBox** b : {&txtexp, &txttelmor, &Txtcp, &txtimm, &txtkm, &Txtport}) *b = new ui::TextBox(Frame100);
    txtexp->setObjectName(QStringLiteral("txtexp"));
    txtexp->setText(QStringLiteral("N"));
    txttelmor->setObjectName(QStringLiteral("txttelmor"));
    txttelmor->setText(QStringLiteral("N"));
    Txtcp->setObjectName(QStringLiteral("Txtcp"));
    txtimm->setObjectName(QStringLiteral("txtimm"));
    txtkm->setObjectName(QStringLiteral("txtkm"));
    Txtport->setObjectName(QStringLiteral("Txtport"));
    for (ui::TextBox* b : {txtexp, txttelmor, Txtcp, txtimm, txtkm, Txtport}) b->setVisible(false);
    Option2[0] = new ui::OptionButton(QStringLiteral("oui"), Frame9, QStringLiteral("Option2"));
    Option2[1] = new ui::OptionButton(QStringLiteral("non"), Frame9, QStringLiteral("Option2"));
    Option2[0]->setGeometry(10, 100, 60, 22);
    Option2[1]->setGeometry(80, 100, 60, 22);
    lblht = new ui::Label(QString(), Frame100, QStringLiteral("lblht"));
    lblht->setGeometry(820, 150, 130, 20);
}
