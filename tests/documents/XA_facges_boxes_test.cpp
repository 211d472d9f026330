// What the boxes of the document manager accept, driven by its controls: the
// number boxes of a line and of the footer refuse what is no number in their
// range, in words naming the box, before anything is written; text boxes hold
// what their field holds.
#include "documents/XA_facges.h"
#include "documents/core/doc_lines.h"
#include "documents/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "support/document_manager.h"

#include <QApplication>
#include <QKeyEvent>

using namespace documents;

namespace {

class DocumentBoxes : public testing_support::DocumentManagerFixture {
protected:
    void SetUp() override {
        DocumentManagerFixture::SetUp();
        zen_->execute("insert or replace into strarticle (ref_art, col_art, lib_art, ta1_eur, ta2_eur, tva_art) values "
                      "('VIS', '000', 'Vis inox', 9, 12.5, '2')");
        zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_vil, clt_rglt, clt_rep, clt_exp) values "
                      "('000100', 'DUPONT', 'PARIS', '02', '00', 'N')");
        vente_ = db::Database::open(dataDir() + "vente.mdb");
        vente_->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_sai, fac_cpt, fac_fdat, fac_datf, "
                        "fac_imm, fac_port) values ('000001', 'ENT', '000100', 'DUPONT', 'EUR', 'N', '14/03/2026', "
                        "'20260314', 'AB123CD', 5)");
        vente_->execute("insert into strfaclig (fac_no, fac_lg) values ('000001', '000')");
        gl_typ_doc = "FAC";
    }
    XA_facges& openDocument() {
        auto* f = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
        f->DBGrid3_DblClick();   // the list stands on the document
        processEvents();
        return *f;
    }
    // The document's lines in GV, VIS sold by the case of 24 with its packaging.
    XA_facges& openBeverageLines() {
        setEdition("GV");
        zen_->execute("update strarticle set ta12_art = 24, ta13_art = 0.05, ta16_art = 0.25, fac_art = 'OUI', "
                      "uni_art = 'C' where ref_art = 'VIS'");
        answer({ui::vbNo});   // the document opened to be changed, not printed
        XA_facges& f = openDocument();
        f.Option100[1]->setValue(true);
        processEvents();
        return f;
    }
    // A new line on the article VIS.
    void startLine(XA_facges& f) {
        f.cmdajout_l->click();
        f.Txtart->setText("VIS");
        f.Txtcok->setText("000");
        f.Txtcok_LostFocus();
    }
    int lines() { return vente_->scalar("select count(*) from strfaclig where fac_lg <> '000'").toInt(); }
    // The screen shown and active, so that its boxes take the real focus.
    static bool takesFocus(XA_facges& f, QWidget* box) {
        f.show();
        f.activateWindow();
        processEvents();
        box->setFocus(Qt::MouseFocusReason);
        processEvents();
        return box->hasFocus();
    }
    // The Tab key pressed in the box that has the focus; the name of the box
    // then given it.
    static std::string tab() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        processEvents();
        return focused();
    }
    static std::string focused() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string();
    }
    db::DatabasePtr vente_;
};

} // namespace

TEST_F(DocumentBoxes, LineNumbersAreRefusedInWordsBeforeTheLineIsWritten) {
    XA_facges& f = openDocument();
    f.Option100[1]->setValue(true);
    processEvents();
    ASSERT_TRUE(f.Option100[1]->isChecked()) << lastMessage().toStdString();
    const struct {
        ui::TextBox* XA_facges::*box;
        const char* typed;
        const char* message;
    } cases[] = {
        {&XA_facges::Txtpx, "abc", "Le prix unitaire « abc » n'est pas un nombre."},
        {&XA_facges::Txtpx, "NaN", "Le prix unitaire « NaN » n'est pas un nombre."},
        {&XA_facges::Txtpx, "--1", "Le prix unitaire « --1 » n'est pas un nombre."},
        {&XA_facges::Txtpx, "0x10", "Le prix unitaire « 0x10 » n'est pas un nombre."},
        {&XA_facges::Txtremx, "1,5,5", "La remise « 1,5,5 » n'est pas un nombre."},
        {&XA_facges::Txtremx, "250", "La remise « 250 » n'est pas entre 0 et 100."},
        {&XA_facges::Txtqtel, "1e308", "La quantité « 1e308 » n'est pas un nombre."},
        {&XA_facges::Txtpx, "1e308", "Le prix unitaire « 1e308 » n'est pas un nombre."},
        {&XA_facges::Txtqtel, "-99999999", "La quantité « -99999999 » est hors des limites : de -9 999 999 à 9 999 999."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        startLine(f);
        f.Txtqtel->setText("2");
        ui::TextBox* box = f.*c.box;
        box->clear();
        clearMessages();
        box->typeText(QString::fromUtf8(c.typed));   // key by key
        if (box == f.Txtpx) f.Txtpx_LostFocus();
        if (box == f.Txtremx) f.Txtremx_LostFocus();
        if (box == f.Txtqtel) f.Txtqtel_LostFocus();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(box->Text(), QString::fromUtf8(c.typed));   // kept as typed, to be put right
        clearMessages();
        f.cmdvalide_l->click();
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().front().prompt, QString::fromUtf8(c.message));
        EXPECT_NE(lastMessage().left(4), "err:");
        EXPECT_EQ(lines(), 0);
        f.cmdannul_l->click();
    }
    // Each box within its range, but not the line's amount.
    startLine(f);
    f.Txtqtel->setText("9999999");
    f.Txtpx->setText("999999");
    clearMessages();
    f.cmdvalide_l->click();
    EXPECT_EQ(lastMessage(), "Le montant de la ligne (quantité × prix) dépasse 999 999 999,99 : vérifiez la quantité et "
                             "le prix.");
    EXPECT_EQ(lines(), 0);
    f.cmdannul_l->click();
    // A right line is written.
    startLine(f);
    f.Txtqtel->setText("2");
    f.Txtpx->setText("1 234,50");
    f.Txtremx->setText("10");
    clearMessages();
    f.cmdvalide_l->click();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(lines(), 1);
    EXPECT_DOUBLE_EQ(vente_->scalar("select fac_px from strfaclig where fac_lg <> '000'").toDouble(), 1234.5);
}

// The cases, units and packaging boxes of a beverage line refuse what is no
// number in a sentence naming them (not only by keeping the focus), and keep
// what was typed; nothing is written until they hold numbers.
TEST_F(DocumentBoxes, BeverageLineBoxesNameWhatTheyRefuse) {
    XA_facges& f = openBeverageLines();
    ASSERT_TRUE(f.Option100[1]->isChecked()) << lastMessage().toStdString();
    const struct {
        ui::TextBox* XA_facges::*box;
        void (XA_facges::*leave)();
        const char* typed;
        const char* message;
    } cases[] = {
        {&XA_facges::txtnc, &XA_facges::txtnc_LostFocus, "2x", "Le nombre de caisses « 2x » n'est pas un nombre."},
        {&XA_facges::txtqc, &XA_facges::txtqc_LostFocus, "6a", "La quantité de cols « 6a » n'est pas un nombre."},
        {&XA_facges::Txtemb, &XA_facges::Txtemb_LostFocus, "1,5,5", "La quantité d'emballages « 1,5,5 » n'est pas un nombre."},
        {&XA_facges::txtpemb, &XA_facges::txtpemb_LostFocus, "abc", "Le prix de l'emballage « abc » n'est pas un nombre."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        startLine(f);
        f.cmdconsig_Click();   // the packaging boxes
        ui::TextBox* box = f.*c.box;
        box->clear();
        clearMessages();
        box->typeText(QString::fromUtf8(c.typed));
        (f.*c.leave)();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(box->Text(), QString::fromUtf8(c.typed));   // kept as typed, to be put right
        EXPECT_EQ(lines(), 0);
        f.cmdannul_l->click();
    }
    // No units on an article sold by the unit: said too.
    startLine(f);
    f.Txtori->setText("A");
    f.txtqc->setText("0");
    clearMessages();
    f.txtqc_LostFocus();
    EXPECT_EQ(lastMessage(), "La quantité de cols d'un article vendu à l'unité ne peut pas être 0.");
    EXPECT_EQ(lines(), 0);
    f.cmdannul_l->click();
    // The cases put right, the line is priced from them.
    startLine(f);
    f.txtnc->setText("2");
    clearMessages();
    f.txtnc_LostFocus();
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(boxValue(f.Txtqtel->Text()), 48);
    f.cmdannul_l->click();
}

// Tab walks a beverage line with its packaging shown the way it is typed:
// cases, packaging quantity, packaging price, then on to the line's unit price
// (the box after the packaging price is the cases box, which would send the
// focus back to the packaging). A packaging price that is no number keeps the
// focus, and a click from it onto another box is left where it went.
TEST_F(DocumentBoxes, TabFromThePackagingPriceGoesOnToTheLinePrice) {
    XA_facges& f = openBeverageLines();
    ASSERT_TRUE(f.Option100[1]->isChecked()) << lastMessage().toStdString();
    startLine(f);
    f.cmdconsig_Click();   // the packaging boxes
    processEvents();
    f.txtnc->setText("2");
    if (!takesFocus(f, f.txtnc)) GTEST_SKIP() << "no window focus on this display";
    clearMessages();
    EXPECT_EQ(tab(), "Txtemb");
    EXPECT_EQ(f.Txtemb->Text(), "2");
    EXPECT_EQ(tab(), "txtpemb");
    // No number: said, and the focus stays to put it right.
    f.txtpemb->setText("abc");
    EXPECT_EQ(tab(), "txtpemb");
    EXPECT_EQ(lastMessage(), "Le prix de l'emballage « abc » n'est pas un nombre.");
    clearMessages();
    f.txtpemb->setText("0,25");
    EXPECT_EQ(tab(), "Txtpx");
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(boxValue(f.Txtqtel->Text()), 48);
    f.cmdannul_l->click();
    // A click from the packaging price onto another box goes where it was made.
    startLine(f);
    f.cmdconsig_Click();
    f.txtpemb->setText("0,25");
    ASSERT_TRUE(takesFocus(f, f.txtpemb));
    clearMessages();
    f.Txtemb->setFocus(Qt::MouseFocusReason);
    processEvents();
    EXPECT_EQ(focused(), "Txtemb");
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    f.cmdannul_l->click();
}

// Without the packaging (XA), Tab still goes from the quantity to the price.
TEST_F(DocumentBoxes, TabFromTheQuantityGoesToThePrice) {
    XA_facges& f = openDocument();
    f.Option100[1]->setValue(true);
    processEvents();
    ASSERT_TRUE(f.Option100[1]->isChecked()) << lastMessage().toStdString();
    startLine(f);
    processEvents();
    ASSERT_TRUE(f.Frame14->isHidden());
    f.Txtqtel->setText("2");
    if (!takesFocus(f, f.Txtqtel)) GTEST_SKIP() << "no window focus on this display";
    EXPECT_EQ(tab(), "Txtpx");
    f.cmdannul_l->click();
}

TEST_F(DocumentBoxes, AWrongFooterNumberStopsTheFinalSave) {
    XA_facges& f = openDocument();
    f.Option100[1]->setValue(true);
    f.Option100[2]->setValue(true);
    processEvents();
    ASSERT_FALSE(f.Frame9->isHidden());
    f.Txtport->setText("12,50");
    f.Txtacpt->setText("abc");
    clearMessages();
    bool cancel = false;
    f.Form_Unload(cancel);
    processEvents();
    EXPECT_TRUE(cancel);
    EXPECT_EQ(lastMessage(), "L'acompte « abc » n'est pas un nombre.");
    EXPECT_FALSE(f.Frame100->isHidden());   // the document stays open as typed
    EXPECT_EQ(f.Txtacpt->Text(), "abc");
    EXPECT_DOUBLE_EQ(vente_->scalar("select fac_port from strfacent where fac_no = '000001'").toDouble(), 5);
    f.Txtacpt->setText("0");
    f.Form_Unload(cancel);
    processEvents();
    EXPECT_DOUBLE_EQ(vente_->scalar("select fac_port from strfacent where fac_no = '000001'").toDouble(), 12.5);
}

TEST_F(DocumentBoxes, ATypedCodeItsTableLacksStopsTheSave) {
    // The document holds a payment code the parameter table no longer has.
    vente_->execute("update strfacent set fac_rglt = '77', fac_rep = '00' where fac_no = '000001'");
    XA_facges& f = openDocument();
    f.Option100[1]->setValue(true);
    f.Option100[2]->setValue(true);
    processEvents();
    ASSERT_FALSE(f.Frame9->isHidden());
    ASSERT_EQ(f.Txtrglt->Text(), "77");
    const auto save = [&] {
        clearMessages();
        bool cancel = false;
        f.Form_Unload(cancel);
        processEvents();
        return cancel;
    };
    const auto stored = [&](const char* field) {
        return vente_->scalar(QStringLiteral("select %1 from strfacent where fac_no = '000001'").arg(field)).toString();
    };
    f.Txtrglt->clear();
    f.Txtrglt->typeText("ZZ");
    EXPECT_TRUE(save());
    EXPECT_EQ(lastMessage(), "Le mode de règlement « ZZ » n'existe pas : choisissez un code de la liste. Rien n'est "
                             "enregistré.");
    EXPECT_EQ(f.Txtrglt->Text(), "ZZ");   // kept, to be put right
    EXPECT_EQ(stored("fac_rglt"), "77");
    f.Txtrglt->clear();
    f.Txtrglt->typeText("03");
    save();
    EXPECT_EQ(stored("fac_rglt"), "03");
}

TEST_F(DocumentBoxes, TextBoxesHoldWhatTheirFieldHolds) {
    auto* f = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
    f->StartNewDocument();
    f->Txtcde->setText("000100");
    f->Txtcde_LostFocus();
    f->txtimm->setText("AB123CD");
    EXPECT_EQ(f->Txtfrn->maxLength(), 50);
    EXPECT_EQ(f->Txtlib->maxLength(), 62);
    // A name typed longer than the header's field.
    f->Txtnom->clear();
    f->Txtnom->typeText("QUINCAILLERIE DU MARCHE CENTRAL ET DES ENVIRONS DE PARIS");
    EXPECT_EQ(f->Txtnom->Text(), "QUINCAILLERIE DU MARCHE CENTRAL ET DES E");
    f->Txtfrn->clear();
    f->Txtfrn->typeText("REF\t" + QString(60, QChar('X')));
    EXPECT_EQ(f->Txtfrn->Text(), "REF" + QString(47, QChar('X')));
    f->Option100[1]->setValue(true);
    processEvents();
    EXPECT_NE(lastMessage().left(4), "err:");
    EXPECT_EQ(vente_->scalar("select fac_frn from strfacent where fac_no <> '000001'").toString(),
              "REF" + QString(47, QChar('X')));
    EXPECT_EQ(vente_->scalar("select fac_nom from strfacent where fac_no <> '000001'").toString(),
              "QUINCAILLERIE DU MARCHE CENTRAL ET DES E");
}
