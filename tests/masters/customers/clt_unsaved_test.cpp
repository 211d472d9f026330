// The customer card: typed input is never lost without a question, and a code
// typed in a code box is kept when its list is left.
#include "masters/customers/XA_cltges.h"

#include "masters/customers/clt_testdata.h"
#include "masters/customers/forms.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "support/fixture.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// Drives the loaded screen with one customer and one family on file. Whether a save took place is
// judged by the stored name, not by what the boxes show.
class CustomerUnsaved : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        masters::customers::registerForms();
        db_ = db::Database::open(dataDir() + "zendaro.mdb");
        clt_testdata::addRow(*db_, "strclient", {{"clt_cod", "000001"}, {"clt_nom", "MARTIN"}});
        clt_testdata::addRow(*db_, "strparcfm", {{"fam_clt", "005"}, {"fam_lib", "GARAGES"}});
    }
    // Brings the screen to the state the tests need: loaded, first row chosen, card open on
    // MARTIN. The row is set before the change button's handler runs, because a change needs a
    // chosen row. The tests stop using the returned reference once the form is unloaded.
    XA_cltges& openOnCard() {
        auto* f = static_cast<XA_cltges*>(ui::forms::show("XA_cltges"));
        EXPECT_NE(f, nullptr);
        f->DBGrid1->setRow(0);
        f->cmdmodifier_Click();
        EXPECT_FALSE(f->Frame100->isHidden());
        return *f;
    }
    // sendEvent delivers at once, so the effect of the key can be checked on the next line, and it
    // leaves ownership of the event here, which lets it live on the stack.
    void escape(QWidget* w) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    QString name() { return db_->scalar("select clt_nom from strclient where clt_cod = '000001'").toString(); }
    // Both the text and the three buttons must match, so another message does not count as the
    // question. Messages pile up until clearMessages().
    bool questionAsked() const {
        for (const auto& m : messages())
            if (m.prompt == "Enregistrer les modifications ?" && m.buttons() == ui::vbYesNoCancel) return true;
        return false;
    }
    db::DatabasePtr db_;
};

} // namespace

TEST_F(CustomerUnsaved, AnUntouchedCardClosesWithoutAQuestion) {
    XA_cltges& f = openOnCard();
    clearMessages();
    f.cmdquitte_Click();
    EXPECT_FALSE(questionAsked());
    EXPECT_FALSE(ui::forms::isLoaded("XA_cltges"));
}

TEST_F(CustomerUnsaved, CancelKeepsTheCardAsTypedAndNoThrowsItAway) {
    XA_cltges& f = openOnCard();
    f.Txtnom->setText("MARTIN ET FILS");
    // The answer is queued before the action that asks, since the question is answered inside the
    // call.
    answer({ui::vbCancel});
    f.cmdquitte_Click();
    EXPECT_TRUE(questionAsked());
    ASSERT_TRUE(ui::forms::isLoaded("XA_cltges"));
    EXPECT_EQ(f.Txtnom->Text(), "MARTIN ET FILS");
    answer({ui::vbNo});
    f.close();   // the window's button
    // Lets a queued unload finish before the form is looked up.
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("XA_cltges"));
    EXPECT_EQ(name(), "MARTIN");
}

TEST_F(CustomerUnsaved, YesSavesBeforeClosing) {
    XA_cltges& f = openOnCard();
    f.Txtnom->setText("MARTIN ET FILS");
    answer({ui::vbYes});
    f.cmdquitte_Click();
    processEvents();
    // The name is read back from the file, which shows that Yes wrote it and did not merely close
    // the card.
    EXPECT_EQ(name(), "MARTIN ET FILS");
    // Saved, the screen closes as asked.
    EXPECT_FALSE(ui::forms::isLoaded("XA_cltges"));
}

TEST_F(CustomerUnsaved, EscapeIsTheCardsAnnulerAfterTheQuestion) {
    XA_cltges& f = openOnCard();
    escape(&f);
    EXPECT_TRUE(f.Frame100->isHidden());   // untouched: straight back to the list
    EXPECT_TRUE(ui::forms::isLoaded("XA_cltges"));
    // The first Escape went back to the list, so a row is chosen and the card opened again before
    // anything is typed.
    f.DBGrid1->setRow(0);
    f.cmdmodifier_Click();
    f.Txtnom->setText("DURAND");
    answer({ui::vbCancel});
    escape(&f);
    EXPECT_FALSE(f.Frame100->isHidden());
    EXPECT_EQ(f.Txtnom->Text(), "DURAND");
    answer({ui::vbNo});
    escape(&f);
    EXPECT_TRUE(f.Frame100->isHidden());
    EXPECT_EQ(name(), "MARTIN");
}

TEST_F(CustomerUnsaved, ACodeTypedInACodeBoxIsKeptWhenItsListIsLeft) {
    XA_cltges& f = openOnCard();
    f.Txtcdf->setText("005");
    // The signal is emitted directly, with no real change of focus. Leaving the box moves the list
    // to the row of family 005, and leaving the list writes that row's code back to the box.
    emit f.Txtcdf->LostFocus();
    EXPECT_TRUE(f.Combo3->Text().startsWith("005")) << f.Combo3->Text().toStdString();
    emit f.Combo3->LostFocus();
    EXPECT_EQ(f.Txtcdf->Text(), "005");
    // A code no row has: the list goes to its fallback row, which writes nothing back.
    f.Txtcdf->setText("777");
    emit f.Txtcdf->LostFocus();
    emit f.Combo3->LostFocus();
    EXPECT_EQ(f.Txtcdf->Text(), "777");
}
