// The tabs of the document manager driven by its controls: a document opened
// from the list shows its lines at once, one tab is always selected, on no tab
// does a frame show through another (in the editions whose document screens
// differ), and a header changed meanwhile on another workstation is not
// overwritten and may be read again.
#include "documents/XA_facges.h"
#include "documents/forms.h"
#include "platform/ui/forms.h"
#include "platform/vb/vb.h"
#include "shell/forms.h"
#include "shell/globals.h"
#include "support/document_manager.h"

#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>

using namespace documents;

namespace {

class DocumentTabs : public testing_support::DocumentManagerFixture {
protected:
    void SetUp() override {
        DocumentManagerFixture::SetUp();
        zen_->execute("insert or replace into strclient (clt_cod, clt_nom, clt_vil, clt_ad1, clt_cp, clt_rglt, clt_rep, "
                      "clt_exp) values ('000001', 'DUPONT', 'PARIS', '1 RUE', '75001', '02', '00', 'N')");
    }
    void storeDocument(const QString& file, const QString& no) {
        auto d = db::Database::open(dataDir() + file);
        d->execute("insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_cpt, fac_fdat, fac_datf, fac_imm) values "
                   "(?, 'ENT', '000001', 'DUPONT', 'N', '01/05/2026', '20260501', 'AB123CD')",
                   {no});
        d->execute("insert into strfaclig (fac_no, fac_lg) values (?, '000')", {no});
        for (const char* lg : {"005", "010"})
            d->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_cok, fac_lib, fac_qtel, fac_px, fac_ht, "
                       "fac_tva) values (?, ?, 'VIS', '000', 'Vis', 2, 10, 20, '2')",
                       {no, QString::fromLatin1(lg)});
    }
    XA_facges& open(const QString& kind = "FAC") {
        XA_facges& f = openManager(kind);
        f.resize(1366, 740);
        return f;
    }
    int selectedTabs(const XA_facges& f) {
        int n = 0;
        for (const ui::OptionButton* o : f.Option100) n += o->isChecked() ? 1 : 0;
        return n;
    }
};

// The frames and grids shown on the document, in their stacking order: one
// that lies over another covers it whole or not at all, so nothing of the
// one below shows around it.
QString showThrough(const QWidget* document) {
    const QStringList lookUps{"DBGrid2", "DBGrid17", "DBGrid13", "DBGrid9", "DBGrid11"};
    std::vector<const QWidget*> blocks;
    for (const QObject* o : document->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || !w->isVisibleTo(document)) continue;
        // the look-up lists (articles, vehicles...) open over what they serve
        if (lookUps.contains(w->objectName())) continue;
        if (qobject_cast<const QGroupBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w)) blocks.push_back(w);
    }
    QStringList found;
    for (size_t below = 0; below < blocks.size(); ++below)
        for (size_t above = below + 1; above < blocks.size(); ++above) {
            const QRect a = blocks[below]->geometry(), b = blocks[above]->geometry();
            if (a.intersects(b) && !b.contains(a))
                found << blocks[below]->objectName() + " sous " + blocks[above]->objectName();
        }
    return found.join(", ");
}

} // namespace

TEST_F(DocumentTabs, ADocumentOpenedFromTheListShowsItsLinesAndOneTabStaysSelected) {
    storeDocument("vente.mdb", "000001");
    XA_facges& f = open();
    ASSERT_EQ(f.DBGrid3->rowCount(), 1);
    EXPECT_EQ(f.DBGrid3->Row(), 0);   // the list stands on its first row
    f.DBGrid3_DblClick();
    processEvents();
    ASSERT_FALSE(f.Frame100->isHidden());
    EXPECT_EQ(selectedTabs(f), 1);
    f.Option100[1]->click();
    processEvents();
    EXPECT_TRUE(f.Option100[1]->isChecked());
    EXPECT_FALSE(f.DBGrid4->isHidden());
    ASSERT_EQ(f.DBGrid4->rowCount(), 2);
    EXPECT_EQ(f.DBGrid4->cell(0, 0), "005");
    EXPECT_EQ(f.DBGrid4->cell(1, 0), "010");
    // The footer clicked once, then again: it stays the selected tab.
    f.txtimm->setText("AB123CD");
    for (int click = 0; click < 2; ++click) {
        f.Option100[2]->click();
        processEvents();
        EXPECT_TRUE(f.Option100[2]->isChecked()) << click;
        EXPECT_EQ(selectedTabs(f), 1) << click;
        EXPECT_FALSE(f.Frame9->isHidden()) << click;
    }
    EXPECT_NE(lastMessage().left(4), "err:");
}

// A document opened from the list hides the list and its buttons, as a new
// one does: their shortcuts (Alt+N "Nouveau document", Alt+S "Supprimer")
// would otherwise act on the list from under the document being entered.
TEST_F(DocumentTabs, ADocumentOpenedFromTheListHidesTheListButtons) {
    storeDocument("vente.mdb", "000001");
    XA_facges& f = open();
    ASSERT_TRUE(f.cmdajout2->isVisibleTo(&f));
    f.DBGrid3_DblClick();
    processEvents();
    ASSERT_FALSE(f.Frame100->isHidden());
    EXPECT_TRUE(f.Frame200->isHidden());
    for (QWidget* w : std::initializer_list<QWidget*>{f.cmdajout2, f.cmdsupprime, f.cmdedit, f.Combo10})
        EXPECT_FALSE(w->isVisibleTo(&f)) << w->objectName().toStdString();
    f.Option100[1]->click();
    processEvents();
    EXPECT_FALSE(f.cmdajout2->isVisibleTo(&f));
}

// A stored document with a registration, reopened from the list, shows its
// vehicle in the block and its addresses uncovered, as a new document does:
// the customer's vehicle list opens over the address block only when a
// registration is typed (then it serves the choice of a vehicle).
TEST_F(DocumentTabs, AReopenedDocumentShowsItsAddressesNotTheVehicleList) {
    zen_->execute("insert into strvehicule (veh_clt, veh_imm, veh_mar, veh_mod, veh_km) values "
                  "('000001', 'AB123CD', 'RENAULT', 'CLIO', 45000), ('000001', 'EF456GH', 'PEUGEOT', '208', 12000)");
    storeDocument("vente.mdb", "000001");
    XA_facges& f = open();
    f.show();
    f.StartNewDocument();
    f.Txtcde->setText("000001");
    f.Txtcde_LostFocus();
    processEvents();
    ASSERT_FALSE(f.DBGrid13->isHidden());   // the customer's two vehicles, to choose from
    EXPECT_EQ(f.DBGrid13->rowCount(), 2);
    f.AbandonHeaderEntry();
    processEvents();
    for (int reopening = 0; reopening < 2; ++reopening) {
        SCOPED_TRACE(reopening);
        f.DBGrid3_DblClick();
        processEvents();
        ASSERT_FALSE(f.Frame100->isHidden());
        ASSERT_EQ(f.txtimm->Text(), "AB123CD");
        EXPECT_EQ(f.Txtnom->Text(), "DUPONT");
        EXPECT_TRUE(f.DBGrid13->isHidden());
        EXPECT_TRUE(f.DBGrid5->isHidden());
        EXPECT_TRUE(f.Txtnom->isVisible());
        EXPECT_TRUE(f.Frame1->isVisible());
        // The list opens again when a registration is typed.
        f.txtimm->setText("EF");
        processEvents();
        ASSERT_FALSE(f.DBGrid13->isHidden());
        EXPECT_EQ(f.DBGrid13->rowCount(), 1);
        EXPECT_EQ(f.DBGrid13->cell(0, 1), "EF456GH");
        f.AbandonHeaderEntry();
        processEvents();
    }
}

TEST_F(DocumentTabs, NoFrameShowsThroughAnotherOnAnyTab) {
    for (const char* edition : {"XA", "GV", "VK"}) {
        SCOPED_TRACE(edition);
        setEdition(QString::fromLatin1(edition));
        for (const char* kind : {"FAC", "BLV"}) {
            SCOPED_TRACE(kind);
            XA_facges& f = open(QString::fromLatin1(kind));
            f.StartNewDocument();
            f.Txtcde->setText("000001");
            f.Txtcde_LostFocus();
            f.txtimm->setText("AB123CD");
            processEvents();
            EXPECT_EQ(showThrough(f.Frame100).toStdString(), "") << "Entete";
            f.Option100[1]->setValue(true);
            processEvents();
            ASSERT_TRUE(f.Option100[1]->isChecked()) << lastMessage().toStdString();
            EXPECT_EQ(showThrough(f.Frame100).toStdString(), "") << "Lignes";
            f.cmdajout_l->click();
            processEvents();
            EXPECT_EQ(showThrough(f.Frame100).toStdString(), "") << "Lignes, une ligne en saisie";
            f.cmdannul_l->click();
            f.Option100[2]->setValue(true);
            processEvents();
            EXPECT_EQ(showThrough(f.Frame100).toStdString(), "") << "Pied";
            ui::forms::unloadAll();
            processEvents();
            clearMessages();
        }
    }
}

// The footer reopens the document and, in the beverage edition, asks whether
// the invoice travels under an excise document: while the question is on the
// screen, the header's boxes ("Intitulé", "Mémo") do not show below the
// footer's frame, for a new document as for one reopened from the list.
TEST_F(DocumentTabs, NoHeaderBoxShowsBelowTheFooterWhileItAsks) {
    for (const char* edition : {"XA", "GV", "VK"}) {
        SCOPED_TRACE(edition);
        setEdition(QString::fromLatin1(edition));
        storeDocument("vente.mdb", "000001");
        for (const bool reopened : {false, true}) {
            SCOPED_TRACE(reopened ? "reopened" : "new");
            // the multi-depot list shows the documents of the user's depot
            if (reopened && QString::fromLatin1(edition) == "VK") continue;
            XA_facges& f = open();
            QStringList seen;
            ui::setResponder([&](const ui::ShownMessage& m) {
                const QString through = showThrough(f.Frame100);
                if (!through.isEmpty()) seen << m.prompt + " : " + through;
                return m.buttons() == ui::vbYesNo ? int(ui::vbNo) : int(ui::vbOK);
            });
            if (reopened) {
                f.DBGrid3_DblClick();
            } else {
                f.StartNewDocument();
                f.Txtcde->setText("000001");
                f.Txtcde_LostFocus();
            }
            f.txtimm->setText("AB123CD");
            processEvents();
            f.Option100[1]->setValue(true);
            processEvents();
            ASSERT_TRUE(f.Option100[1]->isChecked()) << lastMessage().toStdString();
            f.Option100[2]->setValue(true);
            processEvents();
            ASSERT_FALSE(f.Frame9->isHidden());
            EXPECT_EQ(seen.join(" ; ").toStdString(), "");
            EXPECT_TRUE(f.Frame1->isHidden());
            if (QString::fromLatin1(edition) == "GV") {
                EXPECT_TRUE(std::any_of(messages().begin(), messages().end(), [](const ui::ShownMessage& m) {
                    return m.prompt.contains("Est_ce une facture Congé");
                }));
            }
            ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbOK); });
            ui::forms::unloadAll();
            processEvents();
            clearMessages();
        }
        auto vente = db::Database::open(dataDir() + "vente.mdb");
        vente->execute("delete from strfacent");
        vente->execute("delete from strfaclig");
    }
}

TEST_F(DocumentTabs, AHeaderChangedMeanwhileIsNotOverwrittenAndCanBeReadAgain) {
    storeDocument("vente.mdb", "000001");
    XA_facges& f = open();
    f.DBGrid3_DblClick();
    processEvents();
    f.Txtfrn->setText("TAPÉ ICI");
    // Another workstation changes the header meanwhile.
    db::Database::open(dataDir() + "vente.mdb")->execute("update strfacent set fac_nom = 'DUPONT SA', fac_frn = 'AUTRE'");
    clearMessages();
    answer({ui::vbNo, ui::vbYes});   // the vehicle not recorded; the header read again
    f.Option100[1]->setValue(true);
    processEvents();
    ASSERT_FALSE(messages().empty());
    EXPECT_TRUE(lastMessage().contains("Un autre poste a modifié ce document")) << lastMessage().toStdString();
    for (const auto& m : messages()) EXPECT_FALSE(m.prompt.startsWith("err:")) << m.prompt.toStdString();
    auto vente = db::Database::open(dataDir() + "vente.mdb");
    EXPECT_EQ(vente->scalar("select fac_frn from strfacent").toString(), "AUTRE");   // nothing overwritten
    // Read again: the header as stored now, on the header tab.
    EXPECT_EQ(f.Txtnom->Text(), "DUPONT SA");
    EXPECT_EQ(f.Txtfrn->Text(), "AUTRE");
    EXPECT_TRUE(f.Option100[0]->isChecked());
    EXPECT_EQ(selectedTabs(f), 1);
    // and saved from there
    answer({ui::vbNo});
    f.Option100[1]->setValue(true);
    processEvents();
    EXPECT_TRUE(f.Option100[1]->isChecked()) << lastMessage().toStdString();
}

TEST_F(DocumentTabs, TheListButtonsActOnTheFirstRowOnceTheListIsFilled) {
    storeDocument("devis.mdb", "000001");
    storeDocument("devis.mdb", "000002");
    XA_facges& f = open("DEV");
    ASSERT_EQ(f.DBGrid3->Row(), 0);   // newest first
    testing_support::standInPrintForm("MQ_facedt");
    f.cmdedit_Click();
    ui::forms::unregisterFactory("MQ_facedt");
    ASSERT_TRUE(testing_support::handedPrintRequest());
    EXPECT_EQ(testing_support::handedPrintRequest()->current, "000002");
    // The transfer of the quote shown first, without a click on the list.
    gl_num_doc.clear();
    f.cmdtransfert2_Click();
    processEvents();
    EXPECT_EQ(gl_num_doc, "000002");
    EXPECT_TRUE(ui::forms::isLoaded("XA_trsdev"));
}

// The multi-depot manager opened on its delivery notes at head office: its
// kind box shows their entry, and Enter in the box (its text selected, as
// when the focus enters it) keeps it, so that leaving the box for the print
// button prints the delivery note shown, never the order of the same number.
TEST_F(DocumentTabs, TheKindBoxKeepsTheKindTheListShows) {
    setEdition("VK");
    gl_uti = "49";
    for (const char* file : {"bonliv.mdb", "commande.mdb"}) storeDocument(file, "000001");
    db::Database::open(dataDir() + "bonliv.mdb")->execute("update strfacent set fac_dep = 'DEP049'");
    db::Database::open(dataDir() + "commande.mdb")->execute("update strfacent set fac_dep = 'DEP049'");
    XA_facges& f = open("BLV");
    ASSERT_EQ(f.Combo10->Text(), "3 - Les Bons de Livraison");
    f.show();
    f.Combo10->setFocus();
    f.Combo10->lineEdit()->selectAll();
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent enter(t, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(f.Combo10->lineEdit(), &enter);
    }
    processEvents();
    EXPECT_EQ(f.Combo10->Text(), "3 - Les Bons de Livraison");
    f.Combo10_LostFocus();
    EXPECT_EQ(gl_typ_doc, "BLV");
    standInPrintForm("VK_facedt49");
    f.cmdedit_Click();
    const std::optional<shell::PrintRequest> r = testing_support::handedPrintRequest();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, documents::Kind::BLV);
    EXPECT_EQ(r->first, "000001");
    gl_uti.clear();
}

TEST_F(DocumentTabs, ThePrintButtonPrintsTheDocumentOnScreenNeverAnEarlierPrintsRange) {
    storeDocument("vente.mdb", "000001");
    storeDocument("vente.mdb", "000002");
    XA_facges& f = open();
    // Another screen's re-print since: another range, customer and source.
    testing_support::earlierReprintWithoutBills();
    testing_support::standInPrintForm("MQ_facedt");
    // A new document, not numbered yet: the list is hidden and there is
    // nothing to print.
    f.cmdajout_Click();
    processEvents();
    ASSERT_TRUE(f.DBGrid3->isHidden());
    ASSERT_EQ(f.Txtno->Text().trimmed(), "");
    f.cmdedit_Click();
    EXPECT_FALSE(testing_support::handedPrintRequest());
    // Once numbered, that document.
    f.Txtno->setText("000002");
    f.cmdedit_Click();
    ui::forms::unregisterFactory("MQ_facedt");
    const std::optional<shell::PrintRequest> r = testing_support::handedPrintRequest();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first, "000002");
    EXPECT_EQ(r->last, "000002");
    EXPECT_EQ(r->source, "FAC");
    EXPECT_EQ(r->customer, "");
    EXPECT_EQ(r->mode, "RED");
    EXPECT_EQ(r->option, "N");
}

// ---------------------------------------------------------------- two workstations

namespace {

class TwoWorkstations : public DocumentTabs {
protected:
    // The manager of a second workstation on the same data folder.
    XA_facges& second() {
        auto* f = new XA_facges;
        f->setObjectName("XA_facges_poste2");
        ui::forms::adopt(f);
        f->resize(1366, 740);
        return *f;
    }
    static void reopen(XA_facges& f, int row = 0) {
        f.DBGrid3->setRow(row);
        f.DBGrid3_DblClick();
    }
    static void toLines(XA_facges& f) { f.Option100[1]->setValue(true); }
    QString stored(const QString& no, const QString& field) {
        return db::Database::open(dataDir() + "vente.mdb")
            ->scalar("select " + field + " from strfacent where fac_no = ?", {no})
            .toString();
    }
    QString headerRow(const QString& no) {
        auto rs = db::Recordset::open(db::Database::open(dataDir() + "vente.mdb"),
                                      "select * from strfacent where fac_no = ?", {no});
        QString out;
        for (int i = 0; i < rs->fieldCount(); ++i) out += rs->textAt(i) + '|';
        return out;
    }
};

} // namespace

TEST_F(TwoWorkstations, BothReachTheLinesOfTheInvoiceTheyOnlyRead) {
    storeDocument("vente.mdb", "090000");
    XA_facges& a = open();
    XA_facges& b = second();
    processEvents();
    reopen(a);
    reopen(b);
    processEvents();
    clearMessages();
    const QString before = headerRow("090000");
    toLines(a);
    processEvents();
    // A header saved unchanged writes nothing (and asks nothing).
    EXPECT_EQ(headerRow("090000"), before);
    toLines(b);
    processEvents();
    for (const auto& m : messages()) ADD_FAILURE() << m.prompt.toStdString();
    for (XA_facges* f : {&a, &b}) {
        EXPECT_TRUE(f->Option100[1]->isChecked()) << f->objectName().toStdString();
        EXPECT_EQ(f->DBGrid4->rowCount(), 2) << f->objectName().toStdString();
    }
    EXPECT_EQ(headerRow("090000"), before);

    // Both finish on the footer, each with its own discount: the later one
    // is refused and stays on its footer with what it typed.
    for (XA_facges* f : {&a, &b}) {
        f->Option100[2]->setValue(true);
        processEvents();
        ASSERT_FALSE(f->Frame9->isHidden()) << f->objectName().toStdString();
    }
    testing_support::standInPrintForm("MQ_facedt");
    a.Txtrem->setText("5");
    EXPECT_FALSE(ui::forms::unload(&a));
    EXPECT_TRUE(a.Frame100->isHidden());
    EXPECT_EQ(stored("090000", "fac_rem").toDouble(), 5.0);
    b.Txtrem->setText("7");
    clearMessages();
    answer({ui::vbNo});
    EXPECT_FALSE(ui::forms::unload(&b));
    EXPECT_TRUE(lastMessage().startsWith("Un autre poste a modifié ce document")) << lastMessage().toStdString();
    EXPECT_EQ(stored("090000", "fac_rem").toDouble(), 5.0);
    EXPECT_FALSE(b.Frame100->isHidden());
    EXPECT_TRUE(b.Option100[2]->isChecked());
    EXPECT_FALSE(b.Frame9->isHidden());
    EXPECT_EQ(b.Txtrem->Text(), "7");
    ui::forms::unregisterFactory("MQ_facedt");
}

TEST_F(TwoWorkstations, ARealChangeOnBothSidesRefusesTheLaterOneInItsOwnWords) {
    storeDocument("vente.mdb", "090000");
    storeDocument("vente.mdb", "090001");
    XA_facges& a = open();
    XA_facges& b = second();
    processEvents();
    reopen(a, 1);   // 090000
    reopen(b, 1);
    processEvents();
    a.Txtfrn->setText("POSTE A");
    b.Txtfrn->setText("POSTE B");
    answer({ui::vbNo});
    toLines(a);
    processEvents();
    ASSERT_TRUE(a.Option100[1]->isChecked()) << lastMessage().toStdString();
    EXPECT_EQ(stored("090000", "fac_frn"), "POSTE A");
    clearMessages();
    answer({ui::vbNo, ui::vbNo});   // the vehicle; then the header not read again
    toLines(b);
    processEvents();
    ASSERT_FALSE(messages().empty());
    const QString refusal = lastMessage();
    EXPECT_TRUE(refusal.contains("Un autre poste a modifié ce document")) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains("moteur de base de données")) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains(db::errorText(db::errDataChanged))) << refusal.toStdString();
    // Nothing overwritten; B stays on its header with what it typed.
    EXPECT_EQ(stored("090000", "fac_frn"), "POSTE A");
    EXPECT_TRUE(b.Option100[0]->isChecked());
    EXPECT_FALSE(b.Frame1->isHidden());
    EXPECT_TRUE(b.Frame300->isHidden());
    EXPECT_EQ(b.Txtfrn->Text(), "POSTE B");
    EXPECT_EQ(b.Txtno->Text(), "090000");
    EXPECT_TRUE(b.Txtfrn->isEnabled());
    // Asked again, then read again: the header as stored now, and B may go on from it.
    clearMessages();
    answer({ui::vbNo, ui::vbYes});
    toLines(b);
    processEvents();
    EXPECT_EQ(b.Txtfrn->Text(), "POSTE A");
    EXPECT_TRUE(b.Option100[0]->isChecked());
    answer({ui::vbNo});
    toLines(b);
    processEvents();
    EXPECT_TRUE(b.Option100[1]->isChecked()) << lastMessage().toStdString();

    // Changes on two different invoices never refuse each other.
    ui::forms::unloadAll();
    processEvents();
    XA_facges& c = open();
    XA_facges& d = second();
    processEvents();
    reopen(c, 0);   // 090001
    reopen(d, 1);   // 090000
    c.Txtfrn->setText("C");
    d.Txtfrn->setText("D");
    clearMessages();
    answer({ui::vbNo, ui::vbNo});
    toLines(c);
    toLines(d);
    processEvents();
    for (const auto& m : messages()) EXPECT_FALSE(m.prompt.contains("autre poste")) << m.prompt.toStdString();
    EXPECT_EQ(stored("090001", "fac_frn"), "C");
    EXPECT_EQ(stored("090000", "fac_frn"), "D");
}
