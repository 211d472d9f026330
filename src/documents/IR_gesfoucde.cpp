// Supplier document manager: what it adds to the document manager's engine.
#include "documents/IR_gesfoucde.h"
#include "documents/guarded.h"

#include "data/document_queries.h"
#include "data/textforms.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"

using namespace documents;

namespace {

const QString kSupplierCaption = QStringLiteral("Zarezoz des commandes Fournisseurs");

// Captions of the header's unnamed labels on the supplier screen.
const std::pair<const char*, const char*> kSupplierLabels[] = {
    {"Label5", "Fourn."},
    {"Label71", "Adresse Livraison"},
    {"Label72", "Adresse du Fournisseur"},
    {"Label73", "Nom du Client à livrer"},
};

// What the header and footer boxes of a supplier document take, within what
// their fields hold.
const std::pair<ui::TextBox* XA_facges::*, int> kBoxLengths[] = {
    {&XA_facges::Txtcde, 6},  {&XA_facges::Txtint, 5},  {&XA_facges::Txtnom, 30}, {&XA_facges::Txtad1, 25},
    {&XA_facges::Txtad2, 25}, {&XA_facges::Txtad3, 25}, {&XA_facges::Txtcp, 25},  {&XA_facges::Txtvil, 25},
    {&XA_facges::Txtrem, 5},  {&XA_facges::Txtesc, 5},  {&XA_facges::Txtmaj, 5},  {&XA_facges::Txtacpt, 9},
    {&XA_facges::Txtexo, 8},  {&XA_facges::Txtport, 8},
};

} // namespace

IR_gesfoucde::IR_gesfoucde(QWidget* parent) : XA_facges(parent) {
    setObjectName(QStringLiteral("IR_gesfoucde"));
    setCaption(kSupplierCaption);
    Txtsai = QStringLiteral("EUR");   // a document stored without currency is in euros
    QStringList headings;
    for (const ListColumn& c : listColumns(supplierDocumentsProfile())) headings << c.heading;
    DBGrid3->setHeadings(headings);
    Label30->setCaption(QStringLiteral("Fourn."));
    DBGrid2->setWindowTitle(QStringLiteral("LES ARTICLES"));
    DBGrid4->setHeadings({QStringLiteral("N° Ligne"), QStringLiteral("Article"), QString(), QStringLiteral("désignation"),
                          QStringLiteral("Quantité"), QStringLiteral("% Rem"), QStringLiteral("P.Achat"),
                          QStringLiteral("HT ligne"), QStringLiteral("TVA"), QStringLiteral("P.A. Unitaire"),
                          QStringLiteral("Nbre"), QStringLiteral("Cd")});
    for (auto [name, caption] : kSupplierLabels)
        if (auto* l = findChild<ui::Label*>(QString::fromLatin1(name))) l->setCaption(QString::fromUtf8(caption));
    for (auto [box, length] : kBoxLengths)
        if (length < (this->*box)->maxLength()) (this->*box)->setMaxLength(length);
    layOutFooter();
    // The supplier documents' own handlers, after the engine's on the same rows.
    using namespace ui::layout;
    using S = IR_gesfoucde;
    wireRows(table(),
             {{"Combo4", {click(&S::Combo4_Click), lostFocus(&S::Combo4_LostFocus)}},
              {"mskdlp", lostFocus(&S::mskdlp_LostFocus)},
              {"mskliv", lostFocus(&S::mskliv_LostFocus)}},
             this);
}

const FacgesProfile& IR_gesfoucde::screenProfile() const { return supplierDocumentsProfile(); }

// The footer of a supplier document: the rates "% Remise" above "% Escompte",
// then "% Majoration" above "Acompte", and on the right the carriage frame
// with its three rows, the exempt amount first; the supplier's payment text
// under them.
void IR_gesfoucde::layOutFooter() {
    const auto label = [this](const char* name) { return findChild<ui::Label*>(QString::fromLatin1(name)); };
    struct Spot {
        QWidget* w;
        int x, y, width, height;
    };
    ui::Label* exempt = label("Label78");
    for (QWidget* w : std::initializer_list<QWidget*>{exempt, Txtexo}) {
        w->setParent(Frame10);
        w->show();   // a control given another container is hidden until shown
    }
    const Spot spots[] = {
        {label("Label60"), 150, 420, 1275, 300}, {Txtrem, 1500, 360, 1050, 360},
        {label("Label61"), 150, 900, 1275, 300}, {Txtesc, 1500, 840, 1050, 360},
        {Label22, 2850, 420, 1275, 300},         {Txtmaj, 4200, 360, 1050, 360},
        {Label23, 2850, 900, 1275, 300},         {Txtacpt, 4200, 840, 1350, 360},
        {Frame10, 6000, 240, 4500, 1740},
        {exempt, 150, 390, 1560, 300},           {Txtexo, 1800, 330, 1350, 360},
        {label("Label90"), 150, 870, 1560, 300}, {Option2[0], 1800, 840, 750, 300}, {Option2[1], 2625, 840, 750, 300},
        {label("Label79"), 150, 1350, 1560, 300}, {Txtport, 1800, 1290, 1350, 360},
        {Label18, 150, 1500, 5700, 300},
    };
    for (const Spot& s : spots) place(s.w, s.x, s.y, s.width, s.height);
    // The tab order follows the rows.
    setTabOrder(Txtrem, Txtesc);
    setTabOrder(Txtesc, Txtmaj);
    setTabOrder(Txtmaj, Txtacpt);
    setTabOrder(Txtacpt, Txtexo);
    setTabOrder(Txtexo, Option2[0]);
    setTabOrder(Option2[0], Option2[1]);
    setTabOrder(Option2[1], Txtport);
}

// ---------------------------------------------------------------- opening

void IR_gesfoucde::Form_Load() {
    // A kind left by another screen opens the supplier orders.
    if (!isSupplierKind(shell::documentKindOf(*this))) gl_typ_doc = kindCode(Kind::CDF);
    const QString opening = gl_num_doc;
    XA_facges::Form_Load();
    guarded([&] {
        layOutForSuppliers();
        fillCurrencies();
        showKindLook();
        if (opening.isEmpty()) return;
        // Opened on a document (a conversion's new order): the list from its
        // number on, and the first document listed opened.
        Selfac->setText(normaliseNumberSearch(opening));
        RefreshDocumentList();
        DBGrid3_DblClick();
    });
}

void IR_gesfoucde::layOutForSuppliers() {
    // The list: the date instead of the fingerprint, no sortable twins.
    for (int c : {7, 12, 13, 14}) DBGrid3->setColumnHidden(c, true);
    DBGrid3->setColumnHidden(8, false);
    // No payment term and no due date on a supplier document.
    // The representative is chosen in its list only: its code box stays
    // hidden (a code typed there was put back by the list it did not move).
    for (QWidget* w : std::initializer_list<QWidget*>{Combo6, Txtrglt, Mskedat, Label19, txtconge, cmdconge, Txtrep})
        w->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Label13, Combo4, Label15, Label16, mskdlp, mskliv, Combo16})
        w->setVisible(true);
    Frame13->setTitle(QStringLiteral("Livraison"));
}

void IR_gesfoucde::fillCurrencies() {
    Combo4->blockSignals(true);
    Combo4->Clear();
    nbre_combo4 = 0;
    int euro = -1;
    db::RecordsetPtr rs = db::Recordset::open(Db1, QStringLiteral("select mon_cle, mon_lib from strmonnaie"));
    for (; !rs->eof(); rs->moveNext(), ++nbre_combo4) {
        Combo4->AddItem(rs->textAt(0) + QStringLiteral(" # ") + rs->textAt(1));
        if (rs->textAt(0) == QLatin1String("EUR")) euro = int(nbre_combo4);
    }
    if (Combo4->ListCount() > 0) Combo4->setText(Combo4->List(euro >= 0 ? euro : 0));
    Combo4->blockSignals(false);
}

// The kind's look: prices are typed on supplier orders only, and only an
// order has delivery dates.
void IR_gesfoucde::showKindLook() {
    const bool tenders = kind() == Kind::APO;
    for (QWidget* w : std::initializer_list<QWidget*>{Txtpx, Txtremx, Txtpv, Txtpa, Txtht, txtttc})
        w->setEnabled(!tenders);
    // A call for tenders shows no price in its lines either.
    for (int c : {5, 6, 7, 9}) DBGrid4->setColumnHidden(c, tenders);
    showTabFrames();
}

// The currency and the delivery dates belong to the header tab.
void IR_gesfoucde::showTabFrames() {
    XA_facges::showTabFrames();
    const bool header = Option100[0]->isChecked() || Frame100->isHidden();
    Label13->setVisible(header);
    Combo4->setVisible(header);
    Frame13->setVisible(header && kind() == Kind::CDF);
}

void IR_gesfoucde::RefreshDocumentList() {
    XA_facges::RefreshDocumentList();
    showKindLook();
}

// ---------------------------------------------------------------- the header

HeaderCard IR_gesfoucde::readCard() const {
    HeaderCard c = XA_facges::readCard();
    c.mskdlp = mskdlp->Text();
    c.mskliv = mskliv->Text();
    c.modeRglt = Label18->Caption();
    return c;
}

void IR_gesfoucde::showCard(const HeaderCard& c) {
    XA_facges::showCard(c);
    const auto dateBox = [](ui::MaskedDate* box, const QString& text) {
        box->setText(text == ui::MaskedDate::emptyText() ? QString() : text);
    };
    dateBox(mskdlp, c.mskdlp);
    dateBox(mskliv, c.mskliv);
    Label18->setCaption(c.modeRglt);
}

void IR_gesfoucde::ClearDocumentFields() {
    XA_facges::ClearDocumentFields();
    Txtrglt->setText(QStringLiteral("99"));
    if (modif_) return;
    Txtsai = QStringLiteral("EUR");
    mskdlp->setText(QString());
    mskliv->setText(QString());
}

void IR_gesfoucde::FillHeaderFromParty() {
    HeaderCard c = readCard();
    if (!fillFromSupplier(c, *Rs1)) {
        ui::MsgBox(kDeletedCardText);
        Txtcde->setText(QString());
        return;
    }
    aig_clt = 1;
    showCard(c);
    aig_clt = 0;
    showChosenCustomer();
    // Read once: leaving the code box again keeps what was typed over the
    // supplier's address, until the code changes.
    txtanccde = Txtcde->Text();
}

void IR_gesfoucde::Combo4_LostFocus() {
    const QString code = comboCode(Combo4->Text());
    if (!code.isEmpty()) Txtsai = code;
}

bool IR_gesfoucde::deliveryDateRefused(ui::MaskedDate* box) {
    if (box->isEmpty() || isRealDate(box->Text())) return false;
    ui::MsgBox(QStringLiteral("date livraison non valide"));
    return true;
}

void IR_gesfoucde::mskdlp_LostFocus() {
    if (deliveryDateRefused(mskdlp)) mskdlp->setFocus();
}

void IR_gesfoucde::mskliv_LostFocus() {
    if (deliveryDateRefused(mskliv)) mskliv->setFocus();
}

// ---------------------------------------------------------------- check, number and save

bool IR_gesfoucde::CheckAndNumberHeader() {
    if (!Db1 || !Db2) return false;
    ui::setMousePointer(ui::vbHourglass);
    bool saved = false;
    guarded([&] {
        if (Txtcde->Text() == data::kNoCustomer || vb::Trim(Txtcde->Text()).isEmpty()) {
            ui::MsgBox(QStringLiteral("N° fournisseur obligatoire"));
            backToHeader();
            return;
        }
        if (!takeHeaderDates()) return;
        if (kind() == Kind::CDF && (deliveryDateRefused(mskdlp) || deliveryDateRefused(mskliv))) {
            backToHeader();
            return;
        }
        req_sql = QStringLiteral("select * from strfournis where fou_cod = ?");
        Rs1 = db::Recordset::open(Db1, req_sql, {Txtcde->Text()});
        if (Rs1->eof()) {
            ui::MsgBox(profile_->party.unknownCode);
            backToHeader();
            return;
        }
        const SupplierTerms terms = supplierTerms(*Rs1);
        txtexp->setText(terms.exportFlag);
        Label18->setCaption(terms.paymentText);
        // The number of a new document is taken inside the write.
        saved = SaveDocumentHeader();
    });
    ui::setMousePointer(ui::vbDefault);
    return saved;
}

// ---------------------------------------------------------------- opening a document for change

void IR_gesfoucde::OpenDocumentForChange() {
    loadedCard_.reset();
    guarded([&] {
        QString number = currentNumber();
        if (number.isEmpty() && rs3 && !rs3->eof()) number = rs3->text("fac_no");
        if (number.isEmpty() || !Db2) return;
        Txtno->setText(number);
        showSingleDocument(number);
        if (rs3->eof()) {   // deleted meanwhile on another workstation
            ui::MsgBox(QStringLiteral("cette facture n'existe pas"));
            backToList();
            return;
        }
        const data::DocumentHeader h = data::headerOf(*rs3);
        if (isTransferred(h)) {
            ui::MsgBox(QStringLiteral("Ce document n'est pas modifiable il est transféré"));
            backToList();
            return;
        }
        enterChange();
        // "Cumul HT" is this order's from the header on, not the one shown
        // before it.
        showLinesTotal(*data::documentLinesRecordset(Db2, number));
        Label27->setVisible(false);
        Txtnumbl->setVisible(false);
        ClearDocumentFields();
        HeaderCard c = readCard();
        fillCardForChange(*profile_, c, h, false, false);
        // A delivery date the row holds none of shows an empty box, never the
        // date of the order opened before (the boxes are not cleared in change
        // mode, and the footer save would write it into this order).
        c.mskdlp = h.plannedDelivery;
        c.mskliv = h.delivered;
        if (!h.paymentText.isNull()) c.modeRglt = h.paymentText;
        aig_clt = 1;
        showCard(c);
        aig_clt = 0;
        showChosenCustomer();
        selectComboRow(Combo16, Txtrep->Text());
        selectComboRow(Combo4, Txtsai);
        selectComboRow(Combo6, Txtrglt->Text());
        (c.franco ? Option2[0] : Option2[1])->setValue(true);
        noteLoadedCard();
        if (Txtfrn->isVisible()) Txtfrn->setFocus();
    });
}

void IR_gesfoucde::PrepareFooter() {
    aig_clt = 1;
    Label22->setCaption(QStringLiteral("% Majoration"));
    Label23->setCaption(QStringLiteral("Acompte"));
    Frame9->setVisible(true);
    setChanging(true);
    OpenDocumentForChange();
    aig_clt = 0;
    if (Frame100->isHidden()) return;   // refused: back on the list
    for (ui::TextBox* b : {Txtrem, Txtesc, Txtmaj, Txtacpt}) b->setVisible(true);
    Txtrem->setFocus();
}

#include "moc_IR_gesfoucde.cpp"
