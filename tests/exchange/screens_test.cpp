// The exchange screens driven by their controls: the modes of IR_extract and
// its picker, the two modes of XA_local_fic.
#include "exchange_testdata.h"

#include "exchange/IR_extract.h"
#include "exchange/XA_local_fic.h"
#include "exchange/localcopy.h"
#include "exchange/representatives.h"
#include "platform/db/fulldisk.h"
#include "platform/ui/forms.h"

#include <QListWidget>
#include <gtest/gtest.h>

using namespace exchange;

namespace {

// Drives the real screens through their own controls and reads the outcome from the messages shown
// and from the databases. The helpers below open a screen in a given mode, list its prompts and
// pick a file as a user would.
class ExchangeScreens : public exchange_test::ExchangeFixture {
protected:
    // The screens are unloaded and the pending events run first, so that no form is still alive
    // when the base fixture takes down what it set up.
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        ExchangeFixture::TearDown();
    }
    // The mode and the workstation are globals read by the screens, so both are set before the
    // form is shown. Leaving out the workstation empties gl_vqd instead of keeping the value of an
    // earlier call. The reference is valid only while the form is loaded: after unloadAll, or once
    // the screen has closed itself, a new one must be taken.
    template <class F>
    F& screen(const QString& mode, const QString& workstation = QString()) {
        gl_mode = mode;
        gl_vqd = workstation;
        return ui::forms::show<F>();
    }
    // Gives the prompts in the order shown since the last clearMessages. Comparing the whole list
    // therefore also proves that no other message came in between.
    QStringList prompts() const {
        QStringList out;
        for (const ui::ShownMessage& m : messages()) out << m.prompt;
        return out;
    }
    // The row is made current and the click handler is then called by hand, because choosing a row
    // in code sends no click. A failed ASSERT leaves only this helper, not the test that called
    // it.
    static void pick(IR_extract& f, const QString& file) {
        const auto found = f.File1->findItems(file, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << file.toStdString();
        f.File1->setCurrentItem(found.front());
        f.File1_Click();
    }
};

// The picked name alone decides what the screen offers. Each pick is followed by a check of both
// captions, and the button is tried only after a file that has no integration.
TEST_F(ExchangeScreens, PickerOfTheRepresentativesFolder) {
    const QString folder = os::nativePath("c:\\IDRA_Tessac\\");
    QDir().mkpath(folder);
    // The three files are copies of the same database, so any difference in the captions comes
    // from the file name. DEVIS.MDB in capitals shows that the name is recognised whatever its
    // case.
    for (const char* f : {"zendaro.mdb", "DEVIS.MDB", "commande.mdb"}) QFile::copy(dataDir() + "devis.mdb", folder + f);
    IR_extract& f = screen<IR_extract>("TESSAC");
    EXPECT_TRUE(f.Frame1->isVisible());
    EXPECT_TRUE(f.Frame3->isVisible());
    EXPECT_FALSE(f.Frame2->isVisible());
    EXPECT_FALSE(f.Drive1->isVisible());
    pick(f, "DEVIS.MDB");
    EXPECT_EQ(f.lbl_fic_name_csv->Caption(), "les devis");
    EXPECT_EQ(f.lbl_fic_name_mdb->Caption(), "dans la base de données " + gl_chemin + "devis.mdb");
    EXPECT_TRUE(f.Frame2->isVisible());
    pick(f, "commande.mdb");
    EXPECT_EQ(lastMessage(), "Aucune mise à jour à partir de cette base de données");
    EXPECT_TRUE(f.lbl_fic_name_csv->Caption().endsWith("\\commande.mdb"));
    // The refused pick changes the source caption but leaves the target of the previous pick on
    // screen. The click below checks that this leftover target is not enough to start an
    // integration.
    EXPECT_EQ(f.lbl_fic_name_mdb->Caption(), "dans la base de données " + gl_chemin + "devis.mdb");
    clearMessages();
    f.cmdvalide_integ->click();   // runs nothing
    EXPECT_TRUE(messages().empty());
    pick(f, "zendaro.mdb");
    EXPECT_EQ(f.lbl_fic_name_csv->Caption(), "clients - articles");
    // Cancelling hides Frame2 again, so the file has to be picked once more before the button is
    // used below.
    f.cmdannul_integ_Click();
    EXPECT_FALSE(f.Frame2->isVisible());
    // Quotes: an empty file of the representative integrates nothing.
    pick(f, "DEVIS.MDB");
    clearMessages();
    f.cmdvalide_integ->click();
    EXPECT_EQ(prompts(), QStringList({"Debut intégration des devis", "Aucun devis n'est à intégrer - Fin du traitement"}));
}

// One file, zendaro.mdb, carries both customers and articles: the button runs the two integrations
// one after the other, and the second still reports when it has nothing to take.
TEST_F(ExchangeScreens, CustomerIntegrationAnnouncesEachCreation) {
    const QString folder = os::nativePath("c:\\IDRA_Ferlin\\");
    QDir().mkpath(folder);
    QFile::copy(repDir() + "zendaro.mdb", folder + "zendaro.mdb");
    // The code is given with five digits. The message shows it as it stands, 20001, while the
    // server must hold it padded to six, 020001, which the count at the end looks for.
    add(open(folder + "zendaro.mdb"), "strclient", {{"clt_cod", "20001"}, {"clt_nom", "DURAND"}});
    IR_extract& f = screen<IR_extract>("FERLIN", "WQ");
    pick(f, "zendaro.mdb");
    clearMessages();
    f.cmdvalide_integ->click();
    EXPECT_EQ(prompts(), QStringList({"Debut intégration des clients", "Création du client N° 20001   -  DURAND",
                                      "Fin de l'intégration des clients", "Debut intégration des articles",
                                      "Aucun article n'est à intégrer - Fin du traitement"}));
    EXPECT_EQ(count(server("zendaro.mdb"), "strclient", "clt_cod = '020001'"), 1);
}

// In mode COMM the copies are made while the screen is being shown: no button is clicked, and the
// messages are already there when screen returns.
TEST_F(ExchangeScreens, RepresentativeSendsHisData) {
    add(server("zendaro.mdb"), "strclient", {{"clt_cod", "020001"}});
    screen<IR_extract>("COMM", "TS");
    // The main database goes before the quotes. The full disk test below relies on this order to
    // make the second copy the one that fails.
    EXPECT_EQ(prompts(), QStringList({"Copie de " + dataDir() + "zendaro.mdb vers c:\\IDRA_Tessac\\zendaro.mdb",
                                      "Copie de " + dataDir() + "devis.mdb vers c:\\IDRA_Tessac\\devis.mdb"}));
    EXPECT_EQ(count(open("c:\\IDRA_Tessac\\zendaro.mdb"), "strclient"), 1);
    ui::forms::unloadAll();
    clearMessages();
    screen<IR_extract>("COMM", "WQ");   // head office sends nothing
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(os::fileExists("c:\\IDRA_Ferlin\\zendaro.mdb"));
}

// His files are sent together: a disk too small for the second keeps the
// first send whole, and says so.
TEST_F(ExchangeScreens, ARepresentativesSendOnAFullDiskReplacesNothing) {
    add(server("zendaro.mdb"), "strclient", {{"clt_cod", "020001"}});
    screen<IR_extract>("COMM", "TS");   // a first send
    ui::forms::unloadAll();
    const QString folder = os::nativePath("c:\\IDRA_Tessac\\");
    ASSERT_EQ(count(open(folder + "zendaro.mdb"), "strclient"), 1);
    // The server now has two customers, and the folder still has one from the first send. That
    // difference tells a replaced file from an untouched one.
    add(server("zendaro.mdb"), "strclient", {{"clt_cod", "020002"}});
    add(server("devis.mdb"), "strfacent", {{"fac_no", "110001"}, {"fac_lg", "ENT"}});
    add(server("devis.mdb"), "strfaclig", {{"fac_no", "110001"}, {"fac_lg", "001"}, {"fac_memo", QString(200000, 'x')}});
    // Room for his main database, not for his quotes.
    const qint64 room = QFileInfo(dataDir() + "zendaro.mdb").size() + 64 * 1024;
    // The 200000-character memo swells devis.mdb. Once the main database is copied only 64 KB are
    // left, so a file above 128 KB cannot fit; without this check the test could pass through a
    // send that never met a full disk.
    ASSERT_GT(QFileInfo(dataDir() + "devis.mdb").size(), 128 * 1024);
    clearMessages();
    db::simulateFullDisk(folder, room);
    screen<IR_extract>("COMM", "TS");
    // The limit is lifted before the databases are opened again, so the checks do not run on a
    // full disk themselves.
    db::endFullDisk();
    processEvents();
    // The last message is read only if there is one, since back() on an empty vector is undefined;
    // an empty text then fails the checks below with a readable result.
    const QString told = messages().empty() ? QString() : messages().back().prompt;
    EXPECT_TRUE(told.startsWith("Le disque de " + QDir::toNativeSeparators(QDir::cleanPath(folder)) +
                                " est plein : la copie de devis.mdb n'a pas pu être faite. Rien n'a été envoyé : aucun "
                                "fichier de "))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith("n'a été remplacé, ils restent ceux de l'envoi précédent. Libérez de la place sur ce "
                              "disque, puis recommencez."))
        << told.toStdString();
    EXPECT_FALSE(told.contains("Numéro d'erreur")) << told.toStdString();
    // The earlier send is whole; nothing is left beside it.
    EXPECT_EQ(count(open(folder + "zendaro.mdb"), "strclient"), 1);
    // The first send carried a quotes file without any quote, so 0 means that the earlier file is
    // still there, not that a new one was emptied.
    EXPECT_EQ(count(open(folder + "devis.mdb"), "strfacent"), 0);
    EXPECT_EQ(QDir(folder).entryList({"*-journal", "*.tmp", "new.mdb"}, QDir::Files), QStringList());
    ui::forms::unloadAll();
    // With room again, both go.
    screen<IR_extract>("COMM", "TS");
    EXPECT_EQ(count(open(folder + "zendaro.mdb"), "strclient"), 2);
    EXPECT_EQ(count(open(folder + "devis.mdb"), "strfacent"), 1);
}

// Follows one exchange from the export to the import at the representative's. The file
// anc_zendaro.mdb serves as the witness: it must be absent after each refusal and present once the
// import has replaced the files.
TEST_F(ExchangeScreens, ExportAndImportAskFirst) {
    answer({ui::vbNo});
    IR_extract& f = screen<IR_extract>("EXPORT", "WQ");
    EXPECT_EQ(prompts(), QStringList({"Etes-vous sûr de vouloir exporter des données pour les commerciaux ? "}));
    EXPECT_FALSE(f.Frame1->isVisible());
    EXPECT_FALSE(os::fileExists("c:\\IDRA_maj_Ferlin\\zendaro.mdb"));
    ui::forms::unloadAll();
    clearMessages();
    // No answer is queued this time, and the export goes through: the question is then accepted by
    // default. The later runs without a queued answer count on the same behaviour.
    screen<IR_extract>("EXPORT", "WQ");
    // The first prompt is the question already checked above, so the comparison starts at the
    // second.
    EXPECT_EQ(prompts().mid(1), QStringList({"Début exportation", "Fin de la préparation des fichiers",
                                             "Olmer, tu dois recopier les dossiers IDRA_maj_Ferlin et IDRA_maj_Tessac sur "
                                             "le serveur par le logiciel de transfert de fichiers"}));
    ui::forms::unloadAll();
    // An unknown workstation is refused before anything is replaced.
    clearMessages();
    // From here on the data folder is the representative's own, so the import works on his files
    // and not on those of the server.
    gl_chemin = repDir();
    screen<IR_extract>("OLMER", "XX");
    EXPECT_TRUE(lastMessage().contains("n'est pas celui d'un commercial")) << lastMessage().toStdString();
    EXPECT_FALSE(os::fileExists(repDir() + "anc_zendaro.mdb"));
    ui::forms::unloadAll();
    // Another screen open on the files to replace: refused.
    screen<XA_local_fic>("FIC");
    clearMessages();
    screen<IR_extract>("OLMER", "FL");
    EXPECT_TRUE(lastMessage().startsWith("Veuillez fermer les autres fenêtres")) << lastMessage().toStdString();
    EXPECT_FALSE(os::fileExists(repDir() + "anc_zendaro.mdb"));
    ui::forms::unloadAll();
    // The events are run so that the window just unloaded is really gone; otherwise the next
    // import could be refused for the same reason as the last.
    processEvents();
    // A quote not yet sent to head office: the user is warned with the count and may stop.
    document(open(repDir() + "devis.mdb"), "110001", "ENT", 1);
    clearMessages();
    // The warning is the third prompt, so the first two answers let the import get that far and
    // the third stops it. As it is also the last message, stopping there shows nothing more.
    answer({ui::vbYes, ui::vbOK, ui::vbNo});
    screen<IR_extract>("OLMER", "FL");
    EXPECT_TRUE(lastMessage().startsWith("Attention : 1 devis fait depuis")) << lastMessage().toStdString();
    EXPECT_FALSE(os::fileExists(repDir() + "anc_zendaro.mdb"));
    ui::forms::unloadAll();
    clearMessages();
    // The quote is still unsent, but every question is now accepted: the warning informs the user
    // and does not block the import.
    screen<IR_extract>("OLMER", "FL");
    EXPECT_EQ(lastMessage(), "Fin de l'importation des fichiers");
    EXPECT_TRUE(os::fileExists(repDir() + "anc_zendaro.mdb"));
}

// Mode FIC shows Frame1 and mode FAC shows Frame2, in the same form and under the same title.
TEST_F(ExchangeScreens, LocalCopyScreenModes) {
    XA_local_fic& f = screen<XA_local_fic>("FIC");
    EXPECT_TRUE(f.Frame1->isVisible());
    EXPECT_FALSE(f.Frame2->isVisible());
    // The title is kept in a variable because f has closed by the time the second mode is compared
    // with it.
    const QString caption = f.windowTitle();
    EXPECT_EQ(caption, "Transfert à partir du serveur des fichiers pour facturation en local");
    // Nothing ticked: the window closes and no file is made.
    f.cmdvalide_fic_Click();
    processEvents();
    EXPECT_FALSE(ui::forms::isLoaded("XA_local_fic"));
    EXPECT_FALSE(QFileInfo::exists(data::localFilePath("zendaro.mdb")));
    XA_local_fic& g = screen<XA_local_fic>("FAC");
    EXPECT_FALSE(g.Frame1->isVisible());
    EXPECT_TRUE(g.Frame2->isVisible());
    EXPECT_EQ(g.windowTitle(), caption);
}

TEST_F(ExchangeScreens, CopyOfMasterDataInOrder) {
    add(server("zendaro.mdb"), "strclient", {{"clt_cod", "000001"}});
    XA_local_fic& f = screen<XA_local_fic>("FIC");
    for (ui::CheckBox* c : {f.Check1, f.Check2, f.Check3, f.Check4}) c->setValue(1);
    clearMessages();
    f.cmdvalide_fic_Click();
    const QStringList shown = prompts();
    // This stops the test if the count is wrong, since shown[3] is read below. Four ticked boxes
    // give three transfer messages and then one for the file copies.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.mid(0, 3), QStringList({"Transfert des clients", "Transfert des articles", "Transfert des tarifs spéciaux"}));
    EXPECT_TRUE(shown[3].startsWith("copie de : ")) << shown[3].toStdString();
    EXPECT_EQ(count(local("zendaro.mdb"), "strclient"), 1);
    // Inside this loop f is a file name and hides the form reference of the same name.
    for (const char* f : {"vente.mdb", "compta.mdb"}) EXPECT_TRUE(QFileInfo::exists(data::localFilePath(f))) << f;
}

// Each table copy is one transaction: a full local disk stops the copies,
// says which were made and kept, and leaves the table it met as it was.
TEST_F(ExchangeScreens, ACopyOfMasterDataOnAFullLocalDiskSaysWhatWasCopied) {
    add(server("zendaro.mdb"), "strclient", {{"clt_cod", "000001"}});
    XA_local_fic& f = screen<XA_local_fic>("FIC");
    f.Check1->setValue(1);
    f.cmdvalide_fic_Click();   // the local files exist now
    // The local file has one customer from the first run. This second one makes the customer step
    // of the next run visible: the count goes from 1 to 2 if that step is kept.
    add(server("zendaro.mdb"), "strclient", {{"clt_cod", "000002"}});
    {
        // The block closes this connection to the server's file before the screen copies from it,
        // and the single transaction keeps the many inserts quick.
        db::DatabasePtr srv = server("zendaro.mdb");
        db::Transaction tx(*srv);
        // References run from A000000 to A019999. Each label has 60 characters, so the rows need
        // at least 20000 x 60 = 1.2 million bytes, more than twice the 512 KB given to the local
        // disk below. With far fewer rows the article copy would fit and nothing would fail.
        for (int i = 0; i < 20000; ++i)
            srv->execute("insert into strarticle (ref_art, col_art, lib_art) values (?, '000', ?)",
                         {QString("A%1").arg(i, 6, 10, QChar('0')), QString(60, QChar('a' + i % 26))});
        tx.commit();
    }
    const int articlesBefore = count(local("zendaro.mdb"), "strarticle");
    const QString localFolder = QFileInfo(data::localFilePath("zendaro.mdb")).absolutePath();
    XA_local_fic& g = screen<XA_local_fic>("FIC");
    for (ui::CheckBox* c : {g.Check1, g.Check2}) c->setValue(1);
    clearMessages();
    // The limit is set only now, after the local files exist. It must leave room for two customers
    // but not for the articles, so that the stop falls in the second step.
    db::simulateFullDisk(localFolder, 512 * 1024);
    g.cmdvalide_fic_Click();
    db::endFullDisk();
    const QString told = messages().empty() ? QString() : messages().back().prompt;
    EXPECT_TRUE(told.startsWith("Le disque de " + QDir::toNativeSeparators(QDir::cleanPath(localFolder)) +
                                " est plein : zendaro.mdb n'a pas pu être écrit"))
        << told.toStdString();
    EXPECT_TRUE(told.contains("Le traitement s'est arrêté pendant le transfert des articles, qui n'a rien modifié. "
                              "Déjà fait et conservé : la création des fichiers locaux, le transfert des clients. Les "
                              "étapes suivantes n'ont pas été faites. Libérez de la place sur ce disque, puis relancez la "
                              "copie."))
        << told.toStdString();
    EXPECT_FALSE(told.contains("Numéro d'erreur")) << told.toStdString();
    EXPECT_TRUE(ui::forms::isLoaded("XA_local_fic"));   // the screen stays for a new run
    EXPECT_EQ(count(local("zendaro.mdb"), "strclient"), 2);
    EXPECT_EQ(count(local("zendaro.mdb"), "strarticle"), articlesBefore);
    EXPECT_EQ(QDir(localFolder).entryList({"*-journal", "*.tmp", "new.mdb"}, QDir::Files), QStringList());
}

// Three runs over the same local file: refused, accepted, then with nothing left to send. The row
// marked DEB is not an invoice to transfer, hence the 2 in the question for three documents.
TEST_F(ExchangeScreens, ReturnOfLocalInvoices) {
    auto loc = local("vente.mdb");
    document(loc, "000100", "DEB", 0);
    document(loc, "000101", "ENT", 2);
    document(loc, "000102", "ENT", 2);
    XA_local_fic& f = screen<XA_local_fic>("FAC");
    answer({ui::vbNo});
    f.cmdvalide_fac_Click();
    EXPECT_EQ(lastMessage(), "Etes-vous sûr de vouloir transférer les 2 factures ");
    // After a refusal the button is hidden, so the test opens the screen again for the next
    // attempt.
    EXPECT_TRUE(f.cmdvalide_fac->isHidden());
    EXPECT_EQ(count(server("vente.mdb"), "strfacent"), 0);
    ui::forms::unloadAll();
    processEvents();
    XA_local_fic& g = screen<XA_local_fic>("FAC");
    g.cmdvalide_fac_Click();
    EXPECT_EQ(lastMessage(), "Fin du transfert");
    EXPECT_EQ(count(server("vente.mdb"), "strfacent"), 2);
    processEvents();
    XA_local_fic& h = screen<XA_local_fic>("FAC");
    h.cmdvalide_fac_Click();
    EXPECT_EQ(lastMessage(), "Aucune facture à transférer");
}

TEST_F(ExchangeScreens, AClashingLocalInvoiceIsListedAndSentUnderANewNumberOnlyWhenAsked) {
    auto loc = local("vente.mdb");
    document(loc, "000101", "ENT", 2);
    document(loc, "000102", "ENT", 2);
    // The server already has a 000102 for customer 000009, while the local one is for 000001: same
    // number, different invoice.
    document(server("vente.mdb"), "000102", "ENT", 1, {{"fac_cde", "000009"}});
    processEvents();
    XA_local_fic& f = screen<XA_local_fic>("FAC");
    answer({ui::vbOK, ui::vbYes, ui::vbNo});   // the list, the return of 000101, no new number
    f.cmdvalide_fac_Click();
    // Counted from the end, the messages are the list of clashes, the question about the return,
    // the question about a new number and the final message; the list is therefore the fourth from
    // last.
    EXPECT_TRUE(messages()[messages().size() - 4].prompt.contains("N° 000102 : local client 000001"));
    EXPECT_EQ(lastMessage(), "Fin du transfert");
    const ui::ShownMessage& asked = messages()[messages().size() - 2];
    // The second button is the default, so pressing Enter by habit does not give an invoice a new
    // number.
    EXPECT_EQ(asked.style & ui::vbDefaultButton2, ui::vbDefaultButton2);
    EXPECT_EQ(headers(server("vente.mdb")), "000101:ENT 000102:ENT");
    // The sent invoice leaves only a DEB row under its number, while the refused one stays as it
    // was and can be offered again.
    EXPECT_EQ(headers(local("vente.mdb")), "000101:DEB 000102:ENT");
    ui::forms::unloadAll();
    processEvents();
    // Again, with a new number: sent as 000103, the change printed.
    XA_local_fic& g = screen<XA_local_fic>("FAC");
    // Two answers are enough here: 000101 has already gone, so no return is left to confirm
    // between the list and the question about a new number.
    answer({ui::vbOK, ui::vbYes});
    g.cmdvalide_fac_Click();
    EXPECT_EQ(lastMessage(), "Fin du transfert");
    EXPECT_EQ(headers(server("vente.mdb")), "000101:ENT 000102:ENT 000103:ENT");
    EXPECT_EQ(headers(local("vente.mdb")), "000101:DEB");
    const auto texts = printer().last().textsOn(1);
    // The size is asserted first because texts[1] is read next.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[1].text.startsWith("Facture locale N° 000102 transférée sous le N° 000103")) << texts[1].text.toStdString();
}

// A number another workstation saves in the data folder while the question
// is shown keeps that invoice here: the user is told, as for those listed first.
TEST_F(ExchangeScreens, AnInvoiceNumberTakenOnTheServerDuringTheQuestionIsTold) {
    auto loc = local("vente.mdb");
    document(loc, "000100", "DEB", 0);
    document(loc, "000101", "ENT", 2);
    document(loc, "000102", "ENT", 2);
    // The test's own connection is released, so that only the screen holds the local file during
    // the transfer.
    loc.reset();
    processEvents();
    // The hook saves the clashing invoice at the step named "attached", after the question has
    // been answered. The screen thus counts 2 invoices without a clash and has to find it later,
    // which is why the list comes second here and not first.
    setReturnStepHookForTests([this](const QString& step, db::Database&) {
        if (step == "attached") document(server("vente.mdb"), "000102", "ENT", 1, {{"fac_cde", "000009"}});
    });
    XA_local_fic& f = screen<XA_local_fic>("FAC");
    answer({ui::vbYes, ui::vbOK, ui::vbNo});   // the return of both, the list, no new number
    clearMessages();
    f.cmdvalide_fac_Click();
    // The hook is global and captures this test, so it must not outlive it. It is removed before
    // the first ASSERT, which could otherwise leave the test with the hook still set.
    setReturnStepHookForTests({});
    const QStringList shown = prompts();
    ASSERT_EQ(shown.size(), 4) << shown.join(" | ").toStdString();
    EXPECT_EQ(shown[0], "Etes-vous sûr de vouloir transférer les 2 factures ");
    EXPECT_TRUE(shown[1].contains("restent en local")) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].contains("N° 000102 : local client 000001")) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].startsWith("Voulez-vous transférer ces factures sous un nouveau numéro")) << shown[2].toStdString();
    EXPECT_EQ(shown[3], "Fin du transfert");
    EXPECT_EQ(headers(server("vente.mdb")), "000101:ENT 000102:ENT");
    EXPECT_EQ(headers(local("vente.mdb")), "000101:DEB 000102:ENT");
    // The lines are counted as well as the header: an invoice kept back must still have both its
    // lines.
    EXPECT_EQ(count(local("vente.mdb"), "strfaclig", "fac_no = '000102'"), 2);
}

// A transfer stopped half-way (another workstation holding the data folder's
// file, a full disk) changed nothing: the button is back to start it again,
// and the second run sends each invoice once.
TEST_F(ExchangeScreens, AStoppedTransferCanBeStartedAgainFromTheSameScreen) {
    auto loc = local("vente.mdb");
    document(loc, "000100", "DEB", 0);
    document(loc, "000101", "ENT", 2);
    loc.reset();
    processEvents();
    // The error is raised at the step named "sent", so the empty server checked below shows that
    // the work done up to there was undone.
    setReturnStepHookForTests([](const QString& step, db::Database&) {
        if (step == "sent") db::raise(db::errGeneral, "coupure");
    });
    XA_local_fic& f = screen<XA_local_fic>("FAC");
    answer({ui::vbYes, ui::vbOK});
    f.cmdvalide_fac_Click();
    setReturnStepHookForTests({});
    EXPECT_TRUE(lastMessage().contains("relancez le transfert")) << lastMessage().toStdString();
    EXPECT_EQ(count(server("vente.mdb"), "strfacent"), 0);
    // The form must still be loaded before f is used again; had the screen closed, the reference
    // would be dangling.
    ASSERT_TRUE(ui::forms::isLoaded("XA_local_fic"));
    EXPECT_FALSE(f.cmdvalide_fac->isHidden());
    answer({ui::vbYes});
    f.cmdvalide_fac->click();
    EXPECT_EQ(lastMessage(), "Fin du transfert");
    EXPECT_EQ(headers(server("vente.mdb")), "000101:ENT");
    // Two lines, not four: the stopped run left nothing that the second one could have doubled.
    EXPECT_EQ(count(server("vente.mdb"), "strfaclig"), 2);
}

TEST_F(ExchangeScreens, RefusedWhileTheLocalManagerIsOpen) {
    // An empty form bearing the manager's name is enough for the screen to see it as open. It is
    // registered only if no factory exists yet, so a real one is never replaced.
    if (!ui::forms::hasFactory("XA_local_facges"))
        ui::forms::registerFactory("XA_local_facges", [] {
            auto* f = new ui::Form;
            f->setObjectName("XA_local_facges");
            return f;
        });
    ui::forms::show("XA_local_facges");
    document(local("vente.mdb"), "000101", "ENT", 1);
    XA_local_fic& f = screen<XA_local_fic>("FAC");
    f.cmdvalide_fac_Click();
    EXPECT_TRUE(lastMessage().startsWith("La gestion des bons de livraison en local est ouverte")) << lastMessage().toStdString();
    EXPECT_EQ(count(server("vente.mdb"), "strfacent"), 0);
    // The refusal holds in the other direction too: copying with Check4 ticked is turned down by
    // the same sentence, on the same screen, which the first refusal left open.
    f.Check4->setValue(1);
    f.cmdvalide_fic_Click();
    EXPECT_TRUE(lastMessage().startsWith("La gestion des bons de livraison en local est ouverte"));
}

} // namespace

// A local file that lacks a table is refused on screen by the sentence naming
// it alone, and nothing goes to the server.
TEST_F(ExchangeScreens, AnIncompleteLocalFileIsRefusedByItsOwnSentence) {
    auto loc = local("vente.mdb");
    document(loc, "000101", "ENT", 2);
    // The invoice's header remains and only the table of its lines is gone, so the file still
    // appears to have something to send.
    loc->execute("drop table strfaclig");
    loc.reset();
    processEvents();
    XA_local_fic& f = screen<XA_local_fic>("FAC");
    clearMessages();
    f.cmdvalide_fac_Click();
    ASSERT_FALSE(messages().empty());
    const QString shown = lastMessage();
    EXPECT_TRUE(shown.startsWith("Le fichier ")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("vente.mdb est incomplet : la table strfaclig y manque")) << shown.toStdString();
    // Every prompt is examined, not just the last, so that a technical message or an offer of a
    // list shown before the final sentence would also fail the test.
    for (const QString& m : prompts()) {
        EXPECT_FALSE(m.contains(QString::fromUtf8("Numéro d'erreur"))) << m.toStdString();
        EXPECT_FALSE(m.contains("Afficher la liste")) << m.toStdString();
    }
    EXPECT_EQ(count(server("vente.mdb"), "strfacent"), 0);
}
