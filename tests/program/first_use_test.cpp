// A new user's first day, in every edition: a data folder made by the
// data-folder command, then a first customer, a first article and a first
// invoice saved from their screens. The user types what a card leaves empty
// (a name, a reference, a label, a price, a quantity) and chooses only what
// the card itself asks to be chosen; every code a new card proposes of
// itself (salesperson, family, payment, VAT code, unit...) is one the folder
// holds, so that no card answers "Inconnu" or refuses its save.
#include "data/catalogue.h"
#include "documents/XA_facges.h"
#include "masters/articles/XA_artges.h"
#include "masters/customers/XA_cltges.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "program/editions.h"
#include "program/program.h"
#include "shell/edition.h"
#include "shell/globals.h"
#include "support/fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

namespace {

class FirstUse : public testing_support::AppFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        program::registerAllForms();
        vb::setToday(QDate(2026, 5, 4));
        // The folder as the data-folder command makes it for the edition.
        QDir data(dataDir());
        for (const QString& f : data.entryList(QDir::Files)) data.remove(f);
        data::FolderOptions options;
        options.edition = QString::fromLatin1(GetParam());
        options.companyName = QStringLiteral("PREMIERE SOCIETE");
        program::createDataFolder(dataDir(), options);
        writeAppFile("CHEMINGV.ZC", dataDir());
        gl_spe_cod = options.edition;
        zen_ = db::Database::open(dataDir() + "zendaro.mdb");
    }
    // A new customer card, named, with the tour day a beverage card asks
    // for, saved; its code ("" when the card was not saved).
    QString saveNewCustomer(const QString& name) {
        auto* customers = static_cast<XA_cltges*>(ui::forms::load("XA_cltges"));
        if (!customers) return QString();
        customers->cmdajout_Click();
        customers->Txtnom->setText(name);
        customers->Txtvil->setText(QStringLiteral("NANTES"));
        if (customers->Combo1->isVisibleTo(customers))
            for (int i = 0; i < customers->Combo1->ListCount(); ++i)
                if (customers->Combo1->List(i) == QLatin1String("Lundi")) customers->Combo1->setListIndex(i);
        const QString code = customers->Txtcod->Text();
        customers->cmdValide_Click();
        ui::forms::unload(customers);
        processEvents();
        return zen_->scalar("select count(*) from strclient where clt_cod = ?", {code}).toInt() == 1 ? code : QString();
    }
    // A new invoice of the customer with a line of the first article,
    // finished from its footer; checks it is saved.
    void saveFirstInvoice(const QString& customer) {
        gl_typ_doc = QStringLiteral("FAC");
        auto* invoices = static_cast<XA_facges*>(ui::forms::load("XA_facges"));
        ASSERT_NE(invoices, nullptr);
        invoices->cmdajout2_Click();
        processEvents();
        invoices->Txtcde->setText(customer);
        invoices->Txtcde_LostFocus();
        // the registration the header asks for
        if (invoices->txtimm->isVisibleTo(invoices)) invoices->txtimm->setText(QStringLiteral("AB-123-CD"));
        invoices->Option100[1]->setValue(true);
        processEvents();
        const QString number = invoices->Txtno->Text();
        invoices->cmdajout_l->click();
        invoices->Txtart->setText(QStringLiteral("ART1"));
        invoices->Txtart_LostFocus();
        invoices->Txtcok->setText(QStringLiteral("000"));
        invoices->Txtcok_LostFocus();
        invoices->Txtqtel->setText(QStringLiteral("2"));
        invoices->Txtqtel_LostFocus();
        invoices->cmdvalide_l->click();
        processEvents();
        invoices->Option100[2]->setValue(true);
        processEvents();
        ui::forms::unloadAll();
        processEvents();
        auto sales = db::Database::open(dataDir() + "vente.mdb");
        EXPECT_EQ(sales->scalar("select count(*) from strfacent where fac_no = ? and fac_cde = ?", {number, customer}).toInt(), 1)
            << GetParam() << ": the first invoice of " << customer.toStdString() << " is not saved: " << said().toStdString();
        EXPECT_EQ(sales->scalar("select count(*) from strfaclig where fac_no = ? and fac_art = 'ART1'", {number}).toInt(), 1)
            << GetParam() << ": the first invoice's line is not saved: " << said().toStdString();
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        AppFixture::TearDown();
    }
    // What the screens said since the last step, one message a line.
    QString said() const {
        QStringList out;
        for (const ui::ShownMessage& m : messages()) out << m.prompt;
        return out.join(" | ");
    }
    // The messages of a step that refuse it or report an unknown code.
    void expectNoRefusal(const char* step) {
        if (qEnvironmentVariableIsSet("ZENDARO_FIRST_USE_TRACE"))
            std::fprintf(stderr, "[first use] %s %s: %s\n", GetParam(), step, said().toLocal8Bit().constData());
        for (const ui::ShownMessage& m : messages())
            for (const char* refusal : {"nconnu", "manquante", "impossible", "obligatoire", "err:", "Numéro d'erreur",
                                        "n'existe pas", "existe déjà", "faux", "incorrect", "Créer", "introuvable"})
                EXPECT_FALSE(m.prompt.contains(QString::fromUtf8(refusal)))
                    << GetParam() << " " << step << ": " << m.prompt.toStdString();
    }
    int count(const QString& file, const QString& table) {
        return db::Database::open(dataDir() + file)->scalar("select count(*) from " + table).toInt();
    }
    db::DatabasePtr zen_;
};

TEST_P(FirstUse, AFirstCustomerArticleAndInvoiceAreSaved) {
    const QString edition = QString::fromLatin1(GetParam());
    // ---- the first customer
    clearMessages();
    const QString customer = saveNewCustomer(QStringLiteral("PREMIER CLIENT"));
    expectNoRefusal("customer");
    ASSERT_FALSE(customer.isEmpty()) << GetParam() << ": the first customer is not saved: " << said().toStdString();
    // ---- the first article, on the edition's article screen
    clearMessages();
    const QString articleScreen = shell::edition().menu.articleScreen;
    auto* articles = static_cast<XA_artges*>(ui::forms::load(articleScreen));
    ASSERT_NE(articles, nullptr) << articleScreen.toStdString();
    articles->cmdajout_Click();
    articles->txtref->setText(QStringLiteral("ART1"));
    articles->txtcol->setText(QStringLiteral("000"));
    articles->Txtlib->setText(QStringLiteral("PREMIER ARTICLE"));
    articles->txtta[1]->setText(QStringLiteral("10"));
    // the codes the multi-depot card leaves to be chosen: its accounts, family and make
    if (articleScreen == QLatin1String("VK_artges"))
        for (const char* list : {"Combo5", "Combo6", "Combo7", "Combo8"})
            if (auto* c = articles->findChild<ui::ComboBox*>(QString::fromLatin1(list)); c && c->ListCount() > 1) {
                c->setListIndex(1);
                emit c->LostFocus();
            }
    articles->cmdValide_Click();
    expectNoRefusal("article");
    ASSERT_EQ(zen_->scalar("select count(*) from strarticle where ref_art = 'ART1'").toInt(), 1)
        << GetParam() << ": the first article is not saved: " << said().toStdString();
    ui::forms::unload(articles);

    // ---- the first invoice: its customer, a line of the article, its footer
    clearMessages();
    saveFirstInvoice(customer);
    expectNoRefusal("invoice");

    // ---- at each depot, whose users propose codes of their own: a customer and an invoice
    if (shell::edition().customers.multiDepot)
        for (const shell::Depot* depot : shell::depots().all()) {
            SCOPED_TRACE(depot->town.toStdString());
            gl_uti = depot->user;
            clearMessages();
            const QString own = saveNewCustomer(QStringLiteral("CLIENT ") + depot->town);
            EXPECT_FALSE(own.isEmpty()) << "the first customer is not saved: " << said().toStdString();
            expectNoRefusal("customer of a depot");
            if (own.isEmpty()) continue;
            clearMessages();
            saveFirstInvoice(own);
            expectNoRefusal("invoice of a depot");
        }
    gl_uti.clear();
}

// The data-folder command run again on a folder keeps the edition it was made
// for and gives it that edition's rows it never had (a folder made before
// they were), each once: a row the user deleted afterwards stays deleted,
// and those the user changed keep what the user gave them.
TEST(FirstUseFolder, AnUpdateKeepsTheFolderEditionAndAddsTheRowsItNeverHad) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/data/";
    data::FolderOptions made;
    made.edition = QStringLiteral("VK");
    // a VK folder without the rows of its edition
    data::createOrUpdateDataFolder(folder, made);
    auto z = db::Database::open(folder + "zendaro.mdb");
    const auto texts = [&] { return z->scalar("select count(*) from strarticle where col_art = 'TXT'").toInt(); };
    ASSERT_EQ(texts(), 0);
    // run as `zendaro --create-data DIR`, without its edition
    const QStringList done = program::createDataFolder(folder, data::FolderOptions{});
    EXPECT_TRUE(done.contains("ajouté: strarticle DECHET TXT")) << done.join(", ").toStdString();
    const int all = texts();
    EXPECT_GT(all, 0);
    EXPECT_EQ(z->scalar("select spe_cod from strspecif").toString(), "VK");
    z->execute("delete from strarticle where ref_art = 'DECHET'");
    z->execute("update strarticle set memo_art = 'Reprise des déchets' where ref_art = 'GAZ'");
    z->execute("update strparrep set rep_nom = 'M. DURAND' where rep_cod = '08'");
    const QStringList again = program::createDataFolder(folder, data::FolderOptions{});
    EXPECT_TRUE(again.filter("ajouté").isEmpty()) << again.join(", ").toStdString();
    EXPECT_EQ(texts(), all - 1);
    EXPECT_EQ(z->scalar("select spe_cod from strspecif").toString(), "VK");
    EXPECT_EQ(z->scalar("select memo_art from strarticle where ref_art = 'GAZ'").toString(), "Reprise des déchets");
    EXPECT_EQ(z->scalar("select rep_nom from strparrep where rep_cod = '08'").toString(), "M. DURAND");
    // the standard edition holds none of them
    QTemporaryDir other;
    program::createDataFolder(other.path() + "/", data::FolderOptions{});
    EXPECT_EQ(db::Database::open(other.path() + "/zendaro.mdb")->scalar("select count(*) from strarticle").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Editions, FirstUse, ::testing::ValuesIn(program_tests::kEditions),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
