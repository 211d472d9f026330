// What a document manager is entering belongs to its window: the focus
// moving to a message box, the print form or another program changes nothing
// in what the next click does; a document whose lines were added, changed or
// deleted is not closed before its final save; a line stores the amount it
// shows; a reopened line keeps its price.
#include "documents/IR_gesfoucde.h"
#include "documents/XA_facges.h"
#include "documents/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "support/document_manager.h"

#include <QCoreApplication>
#include <QFocusEvent>

using namespace documents;

namespace {

class EntryFixture : public testing_support::DocumentManagerFixture {
protected:
    void SetUp() override {
        DocumentManagerFixture::SetUp();
        zen_->execute("update strparfac set par1_tx = 20 where par1_cde = '2'");
    }
    static void activation(QWidget* w, bool on) {
        QEvent e(on ? QEvent::WindowActivate : QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(w, &e);
    }
    // As on a workstation, a message box takes the focus from the window
    // while it is shown: the window is deactivated when the box shows, and
    // activated again only when the event loop runs after the box closed,
    // when the handler that showed it has gone on. Questions are answered yes.
    void focusMovesWithBoxes(QWidget* w) {
        ui::setResponder([w](const ui::ShownMessage& m) {
            activation(w, false);
            QCoreApplication::postEvent(w, new QEvent(QEvent::WindowActivate));
            return m.buttons() == ui::vbYesNo ? int(ui::vbYes) : int(ui::vbOK);
        });
    }
    // Another program takes the focus, then the user comes back.
    static void awayAndBack(QWidget* w) {
        activation(w, false);
        processEvents();
        activation(w, true);
        processEvents();
    }
    // The user enters a box (a click in it) from the box that has the focus.
    static void enter(QWidget* box) {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(box, &in);
        processEvents();
    }
    static void selectLine(XA_facges& f, int row) { f.DBGrid4->setCurrentIndex(f.DBGrid4->model()->index(row, 0)); }
    static void typeArticle(XA_facges& f, const QString& ref) {
        f.Txtart->setText(ref);
        f.Txtart_LostFocus();
        f.Txtcok->setText("000");
        f.Txtcok_LostFocus();
    }
    static void type(ui::TextBox* box, void (XA_facges::*leave)(), XA_facges& f, const QString& text) {
        box->setText(text);
        (f.*leave)();
    }
    // A new line of the article: its quantity, and a price when one is given.
    static void addLine(XA_facges& f, const QString& ref, const QString& qte, const QString& px = QString()) {
        f.cmdajout_l->click();
        typeArticle(f, ref);
        type(f.Txtqtel, &XA_facges::Txtqtel_LostFocus, f, qte);
        if (!px.isEmpty()) type(f.Txtpx, &XA_facges::Txtpx_LostFocus, f, px);
        f.cmdvalide_l->click();
        processEvents();
    }
};

// ---------------------------------------------------------------- supplier orders

class SupplierOrderEntry : public EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        setEdition("IR");
        standInPrintForm("IR_facedt");
        cdf_ = db::Database::open(dataDir() + "cdefou.mdb");
        zen_->execute("insert or replace into strfournis (fou_cod, fou_nom, fou_exp) values ('000007', 'MARTIN', 'N')");
        zen_->execute("insert or replace into strarticle (ref_art, col_art, lib_art, pri_eur, tva_art, cpt_art) values "
                      "('VIS', '000', 'Vis inox', 4.5, '2', '607000000'), ('ECROU', '000', 'Ecrou', 1.2, '2', '607000000')");
    }
    IR_gesfoucde& open() {
        gl_typ_doc = "CDF";
        gl_num_doc = "";
        auto* f = static_cast<IR_gesfoucde*>(ui::forms::load("IR_gesfoucde"));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // "Nouveau document", the supplier, then the lines tab (the header saved).
    void newOrderOnItsLines(IR_gesfoucde& f) {
        f.cmdajout2->click();
        processEvents();
        f.Txtcde->setText("000007");
        f.Txtcde_LostFocus();
        f.Option100[1]->setValue(true);
        processEvents();
    }
    QVariant line(const QString& no, const QString& lg, const QString& field) {
        return cdf_->scalar(QString("select %1 from strfaclig where fac_no = ? and fac_lg = ?").arg(field), {no, lg});
    }
    int lines(const QString& no) {
        return cdf_->scalar("select count(*) from strfaclig where fac_no = ? and fac_lg <> '000'", {no}).toInt();
    }
    db::DatabasePtr cdf_;
};

TEST_F(SupplierOrderEntry, EveryClickDoesWhatItSaysWhateverTakesTheFocus) {
    IR_gesfoucde& f = open();
    focusMovesWithBoxes(&f);
    newOrderOnItsLines(f);
    ASSERT_EQ(f.Txtno->Text(), "000001");
    awayAndBack(&f);
    addLine(f, "VIS", "8", "0,125");
    ASSERT_EQ(lines("000001"), 1);
    awayAndBack(&f);

    // A line being typed is dropped on the question, and the stored line
    // opened: validated, it is changed, not added.
    f.cmdajout_l->click();
    typeArticle(f, "ECROU");
    selectLine(f, 0);
    f.DBGrid4_DblClick();
    processEvents();
    EXPECT_EQ(lastMessage(), kDropLineQuestion);
    ASSERT_EQ(f.Txtart->Text(), "VIS");
    type(f.Txtqtel, &XA_facges::Txtqtel_LostFocus, f, "10");
    f.cmdvalide_l->click();
    processEvents();
    EXPECT_EQ(lines("000001"), 1);
    EXPECT_DOUBLE_EQ(line("000001", "005", "fac_qtel").toDouble(), 10);
    EXPECT_DOUBLE_EQ(line("000001", "005", "fac_ht").toDouble(), 1.25);

    // A second line deleted after its question: the order is still being
    // entered, and closing on its lines keeps it on screen.
    addLine(f, "ECROU", "2", "3");
    ASSERT_EQ(lines("000001"), 2);
    selectLine(f, 1);
    f.Cmdsupprime_l->click();
    processEvents();
    EXPECT_EQ(lines("000001"), 1);
    awayAndBack(&f);
    clearMessages();
    EXPECT_FALSE(ui::forms::unload(&f));
    EXPECT_EQ(lastMessage(), "Veuillez terminer votre saisie");
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_TRUE(f.Option100[1]->isChecked());

    // The footer with a discount, then closing: the final save and the print form.
    f.Option100[2]->setValue(true);
    processEvents();
    awayAndBack(&f);
    type(f.Txtrem, &XA_facges::Txtrem_LostFocus, f, "5");
    EXPECT_FALSE(ui::forms::unload(&f));
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_DOUBLE_EQ(cdf_->scalar("select fac_rem from strfacent where fac_no = '000001'").toDouble(), 5);
    ASSERT_TRUE(testing_support::handedPrintRequest());
    EXPECT_EQ(testing_support::handedPrintRequest()->first, "000001");
    EXPECT_EQ(testing_support::handedPrintRequest()->mode, "EDT");
    // The print form has the focus, then is closed.
    activation(&f, false);
    processEvents();
    ui::forms::unload("IR_facedt");
    activation(&f, true);
    processEvents();

    // "Nouveau document" starts a new order under a new number.
    newOrderOnItsLines(f);
    EXPECT_EQ(f.Txtno->Text(), "000002");
    EXPECT_EQ(f.DBGrid4->rowCount(), 0);
    EXPECT_EQ(cdf_->scalar("select count(*) from strfacent").toInt(), 2);
    EXPECT_EQ(lines("000001"), 1);
    EXPECT_EQ(cdf_->scalar("select fac_nom from strfacent where fac_no = '000002'").toString(), "MARTIN");
}

TEST_F(SupplierOrderEntry, ALineStoresTheAmountItShows) {
    IR_gesfoucde& f = open();
    newOrderOnItsLines(f);
    f.cmdajout_l->click();
    typeArticle(f, "VIS");
    type(f.Txtqtel, &XA_facges::Txtqtel_LostFocus, f, "8");
    type(f.Txtpx, &XA_facges::Txtpx_LostFocus, f, "0,125");
    EXPECT_EQ(f.Txtht->Text(), "1,00");
    EXPECT_EQ(f.txtttc->Text(), "1,20");
    EXPECT_EQ(vb::CDbl(f.Txtpx->Text()), 0.125);
    f.cmdvalide_l->click();
    EXPECT_DOUBLE_EQ(line("000001", "005", "fac_px").toDouble(), 0.125);
    EXPECT_DOUBLE_EQ(line("000001", "005", "fac_pv").toDouble(), 0.125);
    EXPECT_DOUBLE_EQ(line("000001", "005", "fac_ht").toDouble(), 1.0);
    // A quantity with more decimals than its box shows by default.
    f.cmdajout_l->click();
    typeArticle(f, "ECROU");
    type(f.Txtqtel, &XA_facges::Txtqtel_LostFocus, f, "0,0015");
    type(f.Txtpx, &XA_facges::Txtpx_LostFocus, f, "1000");
    EXPECT_EQ(f.Txtht->Text(), "1,50");
    f.cmdvalide_l->click();
    EXPECT_DOUBLE_EQ(line("000001", "010", "fac_qtel").toDouble(), 0.0015);
    EXPECT_DOUBLE_EQ(line("000001", "010", "fac_ht").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(cdf_->scalar("select fac_ht from strfacent where fac_no = '000001'").toDouble(), 2.5);
}

TEST_F(SupplierOrderEntry, WhileAStoredLineIsOpenTheFooterWaits) {
    IR_gesfoucde& f = open();
    newOrderOnItsLines(f);
    addLine(f, "VIS", "3");
    ASSERT_EQ(lines(f.Txtno->Text()), 1);
    ASSERT_TRUE(f.Option100[2]->isEnabled());
    selectLine(f, 0);
    f.DBGrid4_DblClick();
    ASSERT_FALSE(f.Frame5->isHidden());
    EXPECT_FALSE(f.Option100[2]->isEnabled());
    f.cmdannul_l->click();
    EXPECT_TRUE(f.Option100[2]->isEnabled());
}

TEST_F(SupplierOrderEntry, AReopenedLineKeepsItsPriceUntilItsArticleChanges) {
    IR_gesfoucde& f = open();
    newOrderOnItsLines(f);
    addLine(f, "VIS", "3", "10");
    ASSERT_DOUBLE_EQ(line("000001", "005", "fac_ht").toDouble(), 30);
    // The focus left in the colour box by the next line's article.
    f.cmdajout_l->click();
    typeArticle(f, "ECROU");
    enter(f.Txtcok);
    f.cmdannul_l->click();
    selectLine(f, 0);
    f.DBGrid4_DblClick();
    enter(f.Txtqtel);   // the colour box is left
    EXPECT_EQ(vb::CDbl(f.Txtpx->Text()), 10.0);
    type(f.Txtremx, &XA_facges::Txtremx_LostFocus, f, "10");
    enter(f.Txtcok);
    enter(f.Txtqtel);   // left again, on the same article
    EXPECT_EQ(vb::CDbl(f.Txtpx->Text()), 10.0);
    EXPECT_EQ(vb::CDbl(f.Txtremx->Text()), 10.0);
    f.cmdvalide_l->click();
    EXPECT_DOUBLE_EQ(line("000001", "005", "fac_px").toDouble(), 10);
    EXPECT_DOUBLE_EQ(line("000001", "005", "fac_ht").toDouble(), 27);
    // Another article on the line: its price is typed again.
    selectLine(f, 0);
    f.DBGrid4_DblClick();
    enter(f.Txtcok);
    f.Txtart->setText("ECROU");   // the only article of that start: taken at once
    enter(f.Txtqtel);
    EXPECT_EQ(f.Txtlib->Text(), "Ecrou");
    EXPECT_EQ(f.Txtpx->Text(), "0,00");
}

// ---------------------------------------------------------------- invoices

class InvoiceEntry : public EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        standInPrintForm("MQ_facedt");
        vente_ = db::Database::open(dataDir() + "vente.mdb");
        zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_vil, clt_rglt, clt_rep, clt_exp, clt_tar) "
                      "values ('000100', 'DUPONT', 'PARIS', '02', '00', 'N', '2')");
        zen_->execute("insert or replace into strarticle (ref_art, col_art, lib_art, ta2_eur, tva_art, cpt_art) values "
                      "('VIS', '000', 'Vis inox', 12.5, '2', '707000000'), ('ECROU', '000', 'Ecrou', 2, '2', '707000000')");
        gl_typ_doc = "FAC";
    }
    XA_facges& open() {
        auto* f = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    void newInvoiceOnItsLines(XA_facges& f) {
        f.cmdajout2->click();
        processEvents();
        f.Txtcde->setText("000100");
        f.Txtcde_LostFocus();
        f.txtimm->setText("AB123CD");
        f.Option100[1]->setValue(true);
        processEvents();
    }
    QStringList storedLines(const QString& no) {
        QStringList out;
        auto rs = db::Recordset::open(vente_, "select fac_lg, fac_qtel, fac_ht from strfaclig where fac_no = ? and "
                                              "fac_lg <> '000' order by fac_lg", {no});
        for (; !rs->eof(); rs->moveNext()) out << rs->textAt(0) + " " + rs->textAt(1) + " " + rs->textAt(2);
        return out;
    }
    // A new invoice with lines of these articles and quantities; its number.
    QString invoiceWithLines(XA_facges& f, std::initializer_list<std::pair<const char*, const char*>> lines) {
        newInvoiceOnItsLines(f);
        for (const auto& [ref, qte] : lines) addLine(f, ref, qte);
        return f.Txtno->Text();
    }
    // Finished from its footer: saved, printed, back on the list.
    void finishFromFooter(XA_facges& f) {
        f.Option100[2]->setValue(true);
        processEvents();
        ASSERT_FALSE(ui::forms::unload(&f));
        ASSERT_TRUE(f.Frame100->isHidden());
    }
    // A stored invoice reopened from the list, on its lines tab.
    void reopenOnItsLines(XA_facges& f) {
        f.DBGrid3->setRow(0);
        f.DBGrid3_DblClick();
        processEvents();
        f.Option100[1]->setValue(true);
        processEvents();
    }
    db::DatabasePtr vente_;
};

TEST_F(InvoiceEntry, ClosingAfterALineIsDeletedOrChangedKeepsTheDocument) {
    enum class Then { Delete, Change };
    for (const Then then : {Then::Delete, Then::Change}) {
        const char* what = then == Then::Delete ? "delete" : "change";
        XA_facges& f = open();
        focusMovesWithBoxes(&f);
        newInvoiceOnItsLines(f);
        const QString no = f.Txtno->Text();
        addLine(f, "VIS", "1");
        addLine(f, "ECROU", "2");
        addLine(f, "VIS", "3");
        ASSERT_EQ(storedLines(no).size(), 3) << what;
        selectLine(f, then == Then::Delete ? 2 : 0);
        if (then == Then::Delete) {
            f.Cmdsupprime_l->click();
        } else {
            f.DBGrid4_DblClick();
            type(f.Txtqtel, &XA_facges::Txtqtel_LostFocus, f, "4");
            f.cmdvalide_l->click();
        }
        processEvents();
        const QStringList stored = storedLines(no);
        EXPECT_EQ(stored.size(), then == Then::Delete ? 2 : 3) << what;
        clearMessages();
        EXPECT_FALSE(ui::forms::unload(&f)) << what;
        EXPECT_EQ(lastMessage(), "Veuillez terminer votre saisie") << what;
        EXPECT_FALSE(f.Frame100->isHidden()) << what;
        EXPECT_EQ(storedLines(no), stored) << what;
        // Finished from its footer: saved and handed to its print form.
        testing_support::handedPrintRequest().reset();
        f.Option100[2]->setValue(true);
        processEvents();
        EXPECT_FALSE(ui::forms::unload(&f)) << what;
        EXPECT_TRUE(f.Frame100->isHidden()) << what;
        ASSERT_TRUE(testing_support::handedPrintRequest()) << what;
        EXPECT_EQ(testing_support::handedPrintRequest()->first, no) << what;
        EXPECT_EQ(storedLines(no), stored) << what;
        ui::forms::unloadAll();
        processEvents();
    }
}

TEST_F(InvoiceEntry, ClosingAReopenedInvoiceAfterALineIsDeletedKeepsIt) {
    XA_facges& f = open();
    focusMovesWithBoxes(&f);
    const QString no = invoiceWithLines(f, {{"VIS", "1"}, {"ECROU", "2"}, {"VIS", "3"}});
    finishFromFooter(f);
    // Reopened later: one line deleted, nothing else done.
    reopenOnItsLines(f);
    ASSERT_TRUE(f.Option100[1]->isChecked()) << lastMessage().toStdString();
    selectLine(f, 1);
    f.Cmdsupprime_l->click();
    processEvents();
    const QStringList stored = storedLines(no);
    ASSERT_EQ(stored, QStringList({"005 1 12,5", "015 3 37,5"}));
    clearMessages();
    EXPECT_FALSE(ui::forms::unload(&f));
    EXPECT_EQ(lastMessage(), "Veuillez terminer votre saisie");
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_EQ(storedLines(no), stored);
}

TEST_F(InvoiceEntry, ClosingFromTheHeaderAfterItsLinesWereStoredKeepsTheDocument) {
    XA_facges& f = open();
    const QString no = invoiceWithLines(f, {{"VIS", "2"}});
    f.Option100[2]->setValue(true);
    processEvents();
    // Meanwhile another workstation deletes the customer's card: the final
    // save is refused and the document goes back to its header.
    zen_->execute("delete from strclient where clt_cod = '000100'");
    clearMessages();
    EXPECT_FALSE(ui::forms::unload(&f));
    EXPECT_EQ(lastMessage(), "ce code client n'existe pas");
    ASSERT_TRUE(f.Option100[0]->isChecked());
    // Closed from there, the document with its stored line stays on screen.
    clearMessages();
    EXPECT_FALSE(ui::forms::unload(&f));
    EXPECT_EQ(lastMessage(), "Veuillez terminer votre saisie");
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_TRUE(f.Option100[0]->isChecked());
    EXPECT_EQ(storedLines(no), QStringList{"005 2 25"});
    EXPECT_EQ(vente_->scalar("select count(*) from strfacent where fac_no = ?", {no}).toInt(), 1);
}

TEST_F(InvoiceEntry, WhileALineIsOpenTheFooterWaitsAndItsDiscountIsStored) {
    XA_facges& f = open();
    const QString no = invoiceWithLines(f, {{"VIS", "2"}, {"ECROU", "3"}});
    finishFromFooter(f);
    reopenOnItsLines(f);
    ASSERT_TRUE(f.Option100[2]->isEnabled());
    // A new line and a stored line opened again: the footer cannot be
    // chosen until the line is validated or given up.
    f.cmdajout_l->click();
    EXPECT_FALSE(f.Option100[2]->isEnabled()) << "nouvelle ligne";
    f.cmdannul_l->click();
    EXPECT_TRUE(f.Option100[2]->isEnabled());
    selectLine(f, 0);
    f.DBGrid4_DblClick();
    ASSERT_FALSE(f.Frame5->isHidden());
    EXPECT_FALSE(f.Option100[2]->isEnabled()) << "ligne rouverte";
    f.Option100[2]->click();
    processEvents();
    EXPECT_TRUE(f.Option100[1]->isChecked());
    EXPECT_TRUE(f.Frame9->isHidden());
    f.cmdvalide_l->click();
    processEvents();
    ASSERT_TRUE(f.Option100[2]->isEnabled());
    // The footer's discount, typed once the line is written, is what is stored.
    f.Option100[2]->click();
    processEvents();
    ASSERT_FALSE(f.Frame9->isHidden());
    type(f.Txtrem, &XA_facges::Txtrem_LostFocus, f, "5");
    testing_support::handedPrintRequest().reset();
    EXPECT_FALSE(ui::forms::unload(&f));
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_EQ(vente_->scalar("select fac_rem from strfacent where fac_no = ?", {no}).toDouble(), 5.0);
    EXPECT_EQ(f.Txtrem->Text(), "5");
    EXPECT_EQ(storedLines(no), QStringList({"005 2 25", "010 3 6"}));
    ASSERT_TRUE(testing_support::handedPrintRequest());
    EXPECT_EQ(testing_support::handedPrintRequest()->first, no);
}

TEST_F(InvoiceEntry, AReopenedLineKeepsTheTypedPrice) {
    XA_facges& f = open();
    newInvoiceOnItsLines(f);
    f.cmdajout_l->click();
    typeArticle(f, "VIS");
    ASSERT_EQ(vb::CDbl(f.Txtpx->Text()), 12.5);   // the customer's tariff
    type(f.Txtpx, &XA_facges::Txtpx_LostFocus, f, "11");
    type(f.Txtqtel, &XA_facges::Txtqtel_LostFocus, f, "2");
    f.cmdvalide_l->click();
    const QString no = f.Txtno->Text();
    ASSERT_EQ(storedLines(no), QStringList{"005 2 22"});
    enter(f.Txtcok);
    selectLine(f, 0);
    f.DBGrid4_DblClick();
    enter(f.Txtqtel);
    EXPECT_EQ(vb::CDbl(f.Txtpx->Text()), 11.0);
    f.cmdvalide_l->click();
    EXPECT_EQ(storedLines(no), QStringList{"005 2 22"});
}

} // namespace
