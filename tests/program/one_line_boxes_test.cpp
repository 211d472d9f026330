// What a clerk pastes or types into the one-line boxes of each family of
// cards reaches the files without its control characters (a bell, an escape,
// a start-of-heading byte copied from another program), cut only to the
// box's length: suppliers, prospects, the article label in the editions whose
// article card differs, the reference of an invoice header.
#include "data/catalogue.h"
#include "documents/XA_facges.h"
#include "masters/articles/GV_artges.h"
#include "masters/articles/XA_artges.h"
#include "masters/prospects/XA_proges.h"
#include "masters/suppliers/XA_fouges.h"
#include "platform/db/db.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "program/program.h"
#include "shell/globals.h"
#include "support/fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

const QString kTyped = QString("A") + QChar(0x01) + "B" + QChar(0x07) + "C" + QChar(0x1B) + "D";

class OneLineBoxes : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        program::registerAllForms();
        vb::setToday(QDate(2026, 5, 4));
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
        writeAppFile("CHEMINGV.ZC", dataDir());   // the beverage card's second folder
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        zen_.reset();
        AppFixture::TearDown();
    }
    // The box entered, its text selected, the text pasted over it, and the
    // control characters once more as keys (a key sends its character).
    static void paste(ui::TextBox* box) {
        emit box->GotFocus();
        box->selectAll();
        box->insert(kTyped);
        box->end(false);
        for (char16_t c : {u'\x01', u'\x1b'}) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
            QCoreApplication::sendEvent(box, &key);
        }
    }
    // What the box and its field keep of the text: its letters, as many as
    // both hold.
    static QString kept(const ui::TextBox* box, const QString& table, const QString& field) {
        const int size = data::textFieldSize(table, field);
        return QStringLiteral("ABCD").left(std::min(box->maxLength(), size > 0 ? size : 4));
    }
    QString stored(const QString& file, const QString& sql, const QVariantList& key) {
        return db::Database::open(dataDir() + file)->scalar(sql, key).toString();
    }
    db::DatabasePtr zen_;
};

TEST_F(OneLineBoxes, SupplierCard) {
    zen_->execute("insert into strfournis (fou_cod, fou_nom) values ('000001', 'ACIERS')");
    auto& f = *static_cast<XA_fouges*>(ui::forms::load("XA_fouges"));
    f.cmdajout_Click();
    ASSERT_EQ(f.Txtcod->Text(), "000002");
    f.Txtnom->setText("NOUVEAU");
    const std::pair<ui::TextBox*, const char*> boxes[] = {
        {f.Txttel, "fou_tel"}, {f.Txtad3, "fou_ad3"}, {f.Txtresp, "fou_resp"}, {f.txtreglt, "fou_reglt"}};
    for (const auto& [box, field] : boxes) paste(box);
    f.cmdValide_Click();
    for (const auto& [box, field] : boxes)
        EXPECT_EQ(stored("zendaro.mdb", QStringLiteral("select %1 from strfournis where fou_cod = ?").arg(field), {"000002"}),
                  kept(box, "strfournis", field))
            << field;
}

TEST_F(OneLineBoxes, ProspectCard) {
    auto& f = *static_cast<XA_proges*>(ui::forms::load("XA_proges"));
    f.cmdajout->click();
    ASSERT_EQ(f.Txtcod->Text(), "000001");
    const std::pair<ui::TextBox*, const char*> boxes[] = {
        {f.Txtnom, "clt_nom"}, {f.Txtclt[0], "clt_0"}, {f.Txtclt[5], "clt_5"}, {f.Txtclt[8], "clt_8"}, {f.Txtcdf, "clt_cdf"}};
    for (const auto& [box, field] : boxes) paste(box);
    f.cmdValide->click();
    for (const auto& [box, field] : boxes)
        EXPECT_EQ(stored("zendaro.mdb", QStringLiteral("select %1 from strprospect where clt_cod = ?").arg(field), {"000001"}),
                  kept(box, "strprospect", field))
            << field;
}

// The article card of the standard edition, of the two that add their own
// rules to it (IR, QM), and the beverage card.
TEST_F(OneLineBoxes, ArticleLabel) {
    for (const char* edition : {"XA", "IR", "QM", "GV"}) {
        SCOPED_TRACE(edition);
        setEdition(QString::fromLatin1(edition));
        const QString ref = QStringLiteral("ART") + QString::fromLatin1(edition);
        // the beverage card is the article card with its own handlers: driven
        // through its controls, as a clerk would
        auto& f = *static_cast<XA_artges*>(ui::forms::load(qstrcmp(edition, "GV") == 0 ? "GV_artges" : "XA_artges"));
        f.cmdajout->click();
        f.txtref->setText(ref);
        emit f.txtref->LostFocus();
        f.txtcol->setText("000");
        emit f.txtcol->LostFocus();
        ui::TextBox* label = f.Txtlib;
        paste(label);
        f.cmdValide->click();
        EXPECT_EQ(stored("zendaro.mdb", "select lib_art from strarticle where ref_art = ?", {ref}), kept(label, "strarticle", "lib_art"))
            << lastMessage().toStdString();
        ui::forms::unloadAll();
        processEvents();
    }
}

// The beverage card's duty code has room for one letter: an emoji (one
// character of two UTF-16 units) typed or pasted there is refused whole and
// the box keeps its code; a letter typed in its place is named whole by the
// refusal.
TEST_F(OneLineBoxes, TheOneLetterDutyCodeNeverKeepsHalfACharacter) {
    setEdition(QStringLiteral("GV"));
    const QString beer = QString::fromUtf8("\xF0\x9F\x8D\xBA");
    auto& f = *static_cast<GV_artges*>(ui::forms::load("GV_artges"));
    const auto newCard = [&](const QString& ref) {
        f.cmdajout_Click();
        f.txtref->setText(ref);
        f.txtref_LostFocus();
        f.txtcol->setText("000");
        f.txtcol_LostFocus();
        f.Txtlib->setText("RHUM AMBRE");
    };
    // Every message shown holds whole characters: no surrogate without its pair.
    const auto noHalves = [&] {
        for (const ui::ShownMessage& m : messages())
            for (qsizetype i = 0; i < m.prompt.size(); ++i) {
                const bool pair = m.prompt[i].isHighSurrogate() && i + 1 < m.prompt.size() && m.prompt[i + 1].isLowSurrogate();
                EXPECT_TRUE(pair || !m.prompt[i].isSurrogate()) << m.prompt.toStdString();
                if (pair) ++i;
            }
    };
    newCard("RHUM");
    ASSERT_EQ(f.txtdrt->Text(), "2");
    emit f.txtdrt->GotFocus();
    f.txtdrt->selectAll();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, beer);   // a key of an emoji keyboard
    QCoreApplication::sendEvent(f.txtdrt, &key);
    EXPECT_EQ(f.txtdrt->Text(), "2");
    f.txtdrt->selectAll();
    f.txtdrt->insert(beer);
    EXPECT_EQ(f.txtdrt->Text(), "2");
    f.cmdValide_Click();
    EXPECT_EQ(lastMessage(), "Mise à jour effectuée");
    EXPECT_EQ(stored("zendaro.mdb", "select drt_art from strarticle where ref_art = ?", {"RHUM"}), "2");
    noHalves();

    newCard("GIN");
    f.txtdrt->selectAll();
    f.txtdrt->insert(QStringLiteral("X"));
    clearMessages();
    f.cmdValide_Click();
    EXPECT_TRUE(lastMessage().startsWith(QString::fromUtf8("Le code droit « X » n'existe pas"))) << lastMessage().toStdString();
    noHalves();
}

TEST_F(OneLineBoxes, InvoiceHeaderReference) {
    zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_vil, clt_rglt, clt_rep, clt_exp) values "
                  "('000100', 'DUPONT', 'PARIS', '02', '00', 'N')");
    gl_typ_doc = QStringLiteral("FAC");
    auto& f = *static_cast<XA_facges*>(ui::forms::load("XA_facges"));
    f.StartNewDocument();
    f.Txtcde->setText("000100");
    f.Txtcde_LostFocus();
    f.txtimm->setText("AB123CD");
    paste(f.Txtfrn);
    f.Option100[1]->setValue(true);   // the lines: the header is saved
    processEvents();
    EXPECT_EQ(stored("vente.mdb", "select fac_frn from strfacent where fac_cde = ?", {"000100"}), kept(f.Txtfrn, "strfacent", "fac_frn"))
        << lastMessage().toStdString();
}

} // namespace
