// Document manager, header half: the tabs, a new document, the header check
// and its number, saving the header, showing the saved document, opening a
// stored document for change and the footer.
#include "documents/XA_facges.h"
#include "data/document_states.h"
#include "shell/edition.h"
#include "documents/guarded.h"

#include "data/document_queries.h"
#include "data/textforms.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

#include <QScopeGuard>

using namespace documents;

namespace {

// The error report of the procedures that trap their errors: an OK box with
// the prefix, the error number and its text, then the data-access report; an
// error the user can put right is told in its sentence alone.
template <class F>
bool trapped(const QString& prefix, F&& f) {
    try {
        f();
        return true;
    } catch (const db::RuntimeError& e) {
        ui::setMousePointer(ui::vbDefault);
        if (PlainDataAccessText(e.number(), e.description()).isEmpty())
            ui::MsgBox(prefix + QString::number(e.number()) + QLatin1Char('/') + e.description());
        ShowDataAccessError(e);
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(prefix + QStringLiteral("0/") + QString::fromUtf8(e.what()));
        ShowDataAccessError(e);
    }
    return false;
}

// Boxes of the card and the text boxes that show them.
struct TextField {
    QString HeaderCard::*field;
    ui::TextBox* XA_facges::*box;
};
const TextField kTextFields[] = {
    {&HeaderCard::Txtno, &XA_facges::Txtno},       {&HeaderCard::Txtcde, &XA_facges::Txtcde},
    {&HeaderCard::Txtint, &XA_facges::Txtint},     {&HeaderCard::txtad1c, &XA_facges::txtad1c},
    {&HeaderCard::txtad2c, &XA_facges::txtad2c},   {&HeaderCard::txtad3c, &XA_facges::txtad3c},
    {&HeaderCard::txtcpc, &XA_facges::txtcpc},     {&HeaderCard::txtvilc, &XA_facges::txtvilc},
    {&HeaderCard::Txtad1, &XA_facges::Txtad1},     {&HeaderCard::Txtad2, &XA_facges::Txtad2},
    {&HeaderCard::Txtad3, &XA_facges::Txtad3},     {&HeaderCard::Txtcp, &XA_facges::Txtcp},
    {&HeaderCard::Txtvil, &XA_facges::Txtvil},     {&HeaderCard::Txtliv1, &XA_facges::Txtliv1},
    {&HeaderCard::Txtliv2, &XA_facges::Txtliv2},   {&HeaderCard::Txtliv3, &XA_facges::Txtliv3},
    {&HeaderCard::Txtliv4, &XA_facges::Txtliv4},   {&HeaderCard::txtliv5, &XA_facges::txtliv5},
    {&HeaderCard::txtcomm, &XA_facges::txtcomm},   {&HeaderCard::Txtrep, &XA_facges::Txtrep},
    {&HeaderCard::Txtfrn, &XA_facges::Txtfrn},     {&HeaderCard::Txtnic, &XA_facges::Txtnic},
    {&HeaderCard::Txtnumbl, &XA_facges::Txtnumbl}, {&HeaderCard::txtnemp, &XA_facges::txtnemp},
    {&HeaderCard::Txtrglt, &XA_facges::Txtrglt},   {&HeaderCard::Txtesc, &XA_facges::Txtesc},
    {&HeaderCard::Txtrem, &XA_facges::Txtrem},     {&HeaderCard::Txtmaj, &XA_facges::Txtmaj},
    {&HeaderCard::Txtacpt, &XA_facges::Txtacpt},   {&HeaderCard::Txtport, &XA_facges::Txtport},
    {&HeaderCard::Txtexo, &XA_facges::Txtexo},     {&HeaderCard::txtexp, &XA_facges::txtexp},
    {&HeaderCard::txtncl, &XA_facges::txtncl},     {&HeaderCard::txttelmor, &XA_facges::txttelmor},
    {&HeaderCard::txtimm, &XA_facges::txtimm},     {&HeaderCard::txtkm, &XA_facges::txtkm},
    {&HeaderCard::txtmarque, &XA_facges::txtmarque}, {&HeaderCard::txtmodele, &XA_facges::txtmodele},
    {&HeaderCard::txtvin, &XA_facges::txtvin},     {&HeaderCard::txtradio, &XA_facges::txtradio},
    {&HeaderCard::txtsec, &XA_facges::txtsec},     {&HeaderCard::txtcle, &XA_facges::txtcle},
    {&HeaderCard::txtmoteur, &XA_facges::txtmoteur},
};
// The form's header copies.
struct CopyField {
    QString HeaderCard::*field;
    QString XA_facges::*copy;
};
const CopyField kCopies[] = {
    {&HeaderCard::txtanccde, &XA_facges::txtanccde}, {&HeaderCard::txtcfm, &XA_facges::txtcfm},
    {&HeaderCard::txtcsf, &XA_facges::txtcsf},       {&HeaderCard::txttar, &XA_facges::txttar},
    {&HeaderCard::Txtremf, &XA_facges::Txtremf},     {&HeaderCard::txtcrem, &XA_facges::txtcrem},
    {&HeaderCard::txtcrempa, &XA_facges::txtcrempa}, {&HeaderCard::txtcsg, &XA_facges::txtcsg},
    {&HeaderCard::txttyp, &XA_facges::txttyp},       {&HeaderCard::txttypcode, &XA_facges::txttypcode},
    {&HeaderCard::txtdep, &XA_facges::txtdep},       {&HeaderCard::Txtsai, &XA_facges::Txtsai},
    {&HeaderCard::Txtdatf, &XA_facges::Txtdatf},     {&HeaderCard::Txtdatc, &XA_facges::Txtdatc},
};

const QString kAbandonText = QStringLiteral("Opération abandonnée");

} // namespace

// ---------------------------------------------------------------- the card

HeaderCard XA_facges::readCard() const {
    HeaderCard c;
    for (const TextField& f : kTextFields) c.*f.field = (this->*f.box)->Text();
    for (const CopyField& f : kCopies) c.*f.field = this->*f.copy;
    c.Txtnom = Txtnom->Text();
    c.txtmemoc = txtmemoc->Text();
    c.txtmemo_clt = txtmemo_clt->Text();
    c.mskcdat = mskcdat->Text();
    c.mskmmaa = mskmmaa->Text();
    c.Mskfdat = Mskfdat->Text();
    c.Mskedat = Mskedat->Text();
    c.franco = Option2[0]->isChecked();
    c.Txteur = Txteur;
    return c;
}

void XA_facges::showCard(const HeaderCard& c) {
    for (const TextField& f : kTextFields) (this->*f.box)->setText(c.*f.field);
    for (const CopyField& f : kCopies) this->*f.copy = c.*f.field;
    Txtnom->setText(c.Txtnom);
    txtmemoc->setText(c.txtmemoc);
    txtmemo_clt->setText(c.txtmemo_clt);
    mskcdat->setText(c.mskcdat);
    mskmmaa->setText(c.mskmmaa);
    Mskfdat->setText(c.Mskfdat);
    Mskedat->setText(c.Mskedat);
    Txteur = c.Txteur;
}

// ---------------------------------------------------------------- the tabs

void XA_facges::setFieldsEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Txtcde, Txtnom, Combo1b, Mskfdat}) w->setEnabled(on);
}

void XA_facges::setTabs(bool header, bool lines, bool footer) {
    Option100[0]->setEnabled(header);
    Option100[1]->setEnabled(lines);
    Option100[2]->setEnabled(footer);
}

// The address and vehicle frames belong to the header tab: the lines and the
// footer take their room.
void XA_facges::showTabFrames() {
    const bool header = Option100[0]->isChecked();
    Frame1->setVisible(header && pick_ == PickGrid::None);
    Frame6->setVisible(header && profile_->vehicleBlock);
}

void XA_facges::Option100_Click(int) {
    const auto frames = qScopeGuard([this] { showTabFrames(); });
    DBGrid4->setVisible(false);
    Frame9->setVisible(false);
    if (Option100[0]->isChecked()) {
        setFieldsEnabled(true);
        setTabs(true, true, false);
        Frame300->setVisible(false);
        return;
    }
    const bool memo = profile_->showsCustomerMemoWithLines;
    if (Option100[1]->isChecked()) {
        DBGrid13->setVisible(false);
        if (memo) txtmemo_clt->setVisible(true);
        if (!CheckAndNumberHeader()) {
            // Whatever stopped the save (a refusal, a file held by another
            // workstation, a value the file refused), the header is not
            // saved: the user is back on it, with what was typed, unless the
            // document was given up and the list shown again.
            if (!Frame100->isHidden() && !Option100[0]->isChecked()) backToHeader();
            return;
        }
        if (profile_->automaticTextLines && ajout_) {
            // The header is saved by now: a failed automatic line is reported
            // here and the lines are opened all the same.
            const bool written = trapped(QStringLiteral("err:"), [&] {
                writeAutomaticLines(folder(), documentFile(*profile_, kind()), kind(), Txtno->Text(), Txtdatf,
                                    txtmemo_dechet);
            });
            if (written) trapped(QStringLiteral("err:"), [&] { ShowSavedDocument(); });
        }
        setFieldsEnabled(false);
        setTabs(false, true, true);
        Frame300->setVisible(true);
        return;
    }
    if (Option100[2]->isChecked()) {
        txtmemo_clt->setVisible(false);
        PrepareFooter();
        setFieldsEnabled(false);
        setTabs(false, false, true);
        Frame300->setVisible(false);
    }
}

// ---------------------------------------------------------------- a new document

void XA_facges::StartNewDocument() {
    if (kind() == Kind::FAH || !Db1) return;
    setChanging(false);
    setAdding(true);
    linesTouched_ = false;
    xvalide = QStringLiteral("N");
    if (pick_ != PickGrid::None) hidePickGrid();
    trapped(QStringLiteral("cmdajout/err:"), [&] {
        // The document is shown before the list is hidden and its kind box
        // disabled: a list box that loses the focus on the way refreshes
        // nothing then, and the new document keeps its mode.
        Frame100->setVisible(true);
        Frame1->setVisible(true);
        Txtno->setReadOnly(false);   // a delivery-note number may be typed until the save
        DBGrid3->setVisible(false);
        Frame200->setVisible(false);
        Combo10->setEnabled(false);
        ClearDocumentFields();
        lblht->setCaption(QStringLiteral("0"));
        Option100[0]->setValue(true);
        setFieldsEnabled(true);
        Frame300->setVisible(false);
        setTabs(true, true, false);
        for (QWidget* w : std::initializer_list<QWidget*>{DBGrid13, DBGrid11, Frame21, Frame22, DBGrid5})
            w->setVisible(false);
        Frame6->setVisible(profile_->vehicleBlock);
        if (profile_->multiDepot) Combo16->setVisible(true);
        Mskfdat->setText(data::dateText(vb::Date()));
        if (kind() == Kind::BLV) proposeDeliveryNumber();
        // Delivery-note reference and the frames of the edition.
        const bool reference = kind() == Kind::BLV && profile_->deliveryReference;
        Txtnumbl->setText(reference ? deliveryReference() : QString());
        Label27->setVisible(reference);
        Txtnumbl->setVisible(reference);
        if (reference && profile_->multiDepot) {
            Frame21->setVisible(true);
            Frame21->setTitle(QStringLiteral("FACTURE TELMOR FRANCE"));
            Frame22->setVisible(false);
            Option4[0]->setVisible(false);
            Option4[1]->setVisible(false);
        } else if (reference) {
            Frame21->setVisible(false);
            Frame22->setVisible(false);
        }
        // The customer list.
        const Party& party = profile_->party;
        const QString below = profile_->customersBelowCondition(" where");
        const QString order = QStringLiteral(" order by %1,%2").arg(party.field("nom"), party.field("vil"));
        req_sql = QStringLiteral("Select * from ") + party.table + below + order;
        showCustomerChoice(QStringLiteral("Select %1, %2, %3 from %4")
                                   .arg(party.field("cod"), party.field("nom"), party.field("vil"), party.table) +
                               below + order,
                           {}, party.chooseRow);
        Txtcde->setText(data::kNoCustomer);
        Txtnom->setFocus();
    });
}

QString XA_facges::deliveryReference() const {
    const QString date = Mskfdat->Text();
    const QString ref = Txtno->Text() + QStringLiteral(" du ") + date;
    return profile_->multiDepot ? date.mid(3, 2) + ref : ref;
}

void XA_facges::proposeDeliveryNumber() {
    if (!Db2) return;
    const QString clause = seriesClause(context(), Kind::BLV);
    req_sql = allDocumentsList().selection + clause + QStringLiteral(" order by fac_no");
    const std::optional<QString> next = numberAfter(lastOfSeries(*Db2, context(), Kind::BLV));
    if (next) Txtno->setText(*next);
}

void XA_facges::ClearDocumentFields() {
    headerCopies_.reset();
    HeaderCard c = readCard();
    const HeaderCard d;   // the defaults
    for (auto f : {&HeaderCard::Txtint, &HeaderCard::txtad1c, &HeaderCard::txtad2c, &HeaderCard::txtad3c,
                   &HeaderCard::txtcpc, &HeaderCard::txtvilc, &HeaderCard::Txtad1, &HeaderCard::Txtad2,
                   &HeaderCard::Txtad3, &HeaderCard::Txtcp, &HeaderCard::Txtvil, &HeaderCard::Txtliv1,
                   &HeaderCard::Txtliv2, &HeaderCard::Txtliv3, &HeaderCard::Txtliv4, &HeaderCard::txtliv5,
                   &HeaderCard::txtmemoc, &HeaderCard::txtmemo_clt, &HeaderCard::txtcomm, &HeaderCard::Txtnic,
                   &HeaderCard::txtnemp, &HeaderCard::txtmoteur, &HeaderCard::txtanccde, &HeaderCard::txttelmor,
                   &HeaderCard::Txtrglt, &HeaderCard::txtexp, &HeaderCard::txtcfm, &HeaderCard::txtcsf,
                   &HeaderCard::Txtrep, &HeaderCard::txttar, &HeaderCard::Txtrem, &HeaderCard::Txtremf,
                   &HeaderCard::txtcrem, &HeaderCard::txtcrempa, &HeaderCard::txtncl})
        c.*f = d.*f;
    c.Txtnom.clear();
    txtnomconc->setCaption(QString());
    if (!modif_) {
        for (auto f : {&HeaderCard::Txtnumbl, &HeaderCard::Txtfrn, &HeaderCard::mskcdat, &HeaderCard::Txtsai,
                       &HeaderCard::Txtesc, &HeaderCard::Txtmaj, &HeaderCard::Txtacpt, &HeaderCard::Txtport,
                       &HeaderCard::Txtexo, &HeaderCard::txtimm, &HeaderCard::txtmarque, &HeaderCard::txtmodele,
                       &HeaderCard::txtcle, &HeaderCard::txtradio, &HeaderCard::txtsec, &HeaderCard::txtvin,
                       &HeaderCard::txtmoteur, &HeaderCard::txtkm, &HeaderCard::mskmmaa})
            c.*f = d.*f;
        c.Txteur = d.Txteur;
        if (!profile_->surchargeRateField.isEmpty()) c.Txtmaj = vb::Str(QVariant(xt_maj));
    }
    showCard(c);
    if (profile_->multiDepot) {
        if (Combo16->ListCount() > 0) {
            Combo16->setText(Combo16->List(0));
            Txtrep->setText(Combo16->List(0).left(2));
        }
        if (!modif_) {
            const Context ctx = context();
            const int option = ctx.atDepot(shell::depots().ostrane.user) ? 0 : ctx.atDepot(shell::depots().ivrene.user) ? 3 : 1;
            txtdep = option == 0 ? QStringLiteral("DEP049") : option == 3 ? QStringLiteral("DEP045") : QStringLiteral("DEP072");
            showDepot(txtdep);
        }
    }
}

void XA_facges::AbandonHeaderEntry() {
    if (pick_ != PickGrid::None) hidePickGrid();
    Frame21->setVisible(false);
    Frame1->setVisible(false);
    Frame9->setVisible(false);
    DBGrid3->setVisible(true);
    DBGrid4->setVisible(true);
    setChanging(false);
    setAdding(false);
    rs3.reset();
    rs3Image_.clear();
    // Back on the list of the kind's documents.
    Frame100->setVisible(false);
    RefreshDocumentList();
}

void XA_facges::Mskfdat_LostFocus() {
    if (!ajout_) return;
    Txtnumbl->setText(deliveryReference());
}

// ---------------------------------------------------------------- header check and number

void XA_facges::backToHeader() {
    ui::setMousePointer(ui::vbDefault);
    Option100[0]->setValue(true);
    if (!Option100[0]->isChecked()) Option100[0]->setChecked(true);
    setFieldsEnabled(true);
    Frame300->setVisible(false);
    setTabs(true, true, false);
}

bool XA_facges::takeHeaderDates() {
    // The document date: a real date, else the header stays as typed.
    if (!isRealDate(Mskfdat->Text())) {
        ui::MsgBox(QStringLiteral("date obligatoire"));
        backToHeader();
        return false;
    }
    // The reference date is optional, but a date typed there is a real one:
    // "31/02" would be stored as no date at all.
    if (!mskcdat->isEmpty() && !isRealDate(mskcdat->Text())) {
        ui::MsgBox(QStringLiteral("date non valide"));
        backToHeader();
        mskcdat->setFocus();
        return false;
    }
    Txtdatc = mskcdat->isEmpty() ? QString() : joinedDate(mskcdat->Text());
    Txtdatf = joinedDate(Mskfdat->Text());
    return true;
}

bool XA_facges::CheckAndNumberHeader() {
    if (!Db1 || !Db2) return false;
    ui::setMousePointer(ui::vbHourglass);
    bool saved = false;
    trapped(QStringLiteral("err:"), [&] {
        if (xvalide == QLatin1String("T") && profile_->correctsInvoicingAddress) {
            // The corrected invoicing address of a transferred document, then printing.
            saveInvoicingAddress(folder(), documentFile(*profile_, kind()), readCard(), rs3Image_);
            const shell::PrintRequest request = printRequest(Txtno->Text(), Txtno->Text(), QStringLiteral("EDT"));
            const QString form = printFormFor(*profile_, context(), kind(), gv_ostr, Txtcde->Text());
            xvalide = QStringLiteral("N");
            AbandonHeaderEntry();
            ui::setMousePointer(ui::vbDefault);
            if (!form.isEmpty()) shell::openPrintForm(form, request);
            return;
        }
        if (vb::Trim(txtimm->Text()).isEmpty()) {
            ui::MsgBox(QStringLiteral("Immatriculation obligatoire"));
            backToHeader();
            return;
        }
        if (Txtcde->Text() == data::kNoCustomer || vb::Trim(Txtcde->Text()).isEmpty()) {
            ui::MsgBox(QStringLiteral("N° Client obligatoire"));
            backToHeader();
            return;
        }
        // A delivery-note number typed over the proposed one is a number of
        // six digits at most, stored with six.
        if (ajout_ && kind() == Kind::BLV && !Txtno->isReadOnly()) {
            const QString typed = vb::Trim(Txtno->Text());
            bool digits = !typed.isEmpty() && typed.size() <= 6;
            for (const QChar c : typed) digits = digits && c.isDigit() && c.unicode() < 128;
            if (!digits || typed.toInt() < 1) {
                ui::MsgBox(kBadDocumentNumberText.arg(Txtno->Text()));
                backToHeader();
                return;
            }
            Txtno->setText(data::code6(typed.toLongLong()));
        }
        // A changed document must still be there (a new one takes its number in the save).
        if (!ajout_) {
            if (!data::documentExists(*Db2, Txtno->Text()) && modif_) {
                ui::MsgBox(QStringLiteral("cette facture n'existe pas"));
                ui::MsgBox(kAbandonText);
                ui::setMousePointer(ui::vbDefault);
                AbandonHeaderEntry();
                return;
            }
        }
        if (!takeHeaderDates()) return;
        req_sql = QStringLiteral("select * from strclient where clt_cod = ?");
        req_sql += profile_->customersBelowCondition(" and");
        Rs1 = db::Recordset::open(Db1, req_sql, {Txtcde->Text()});
        if (Rs1->eof()) {
            ui::MsgBox(QStringLiteral("ce code client n'existe pas"));
            backToHeader();
            return;
        }
        // The card may have been deleted on another workstation, and kept for
        // the accounts, since it was chosen: a new document is not made for it.
        if (ajout_ && deletedCardRefused(*Rs1, profile_->edition, kind())) {
            ui::MsgBox(kDeletedCardText);
            backToHeader();
            return;
        }
        HeaderCard c = readCard();
        copyCustomerCodes(c, *Rs1, profile_->edition);
        showCard(c);
        saved = SaveDocumentHeader();
    });
    ui::setMousePointer(ui::vbDefault);
    return saved;
}

// ---------------------------------------------------------------- saving the header

bool XA_facges::vehicleBlockInUse() const { return profile_->vehicleBlockWritesDelivery; }

SaveRequest XA_facges::saveRequest(SaveMode mode) const {
    SaveRequest r;
    r.dataFolder = folder();
    r.documentFile = documentFile(*profile_, kind());
    r.ctx = context();
    r.kind = kind();
    r.mode = mode;
    r.renumber = mode == SaveMode::Add && kind() != Kind::BLV;
    r.fromFooter = !Frame9->isHidden();
    r.vehicleBlockInUse = vehicleBlockInUse();
    r.image = rs3Image_;
    r.profile = profile_;
    return r;
}

// The questions and messages of a save come before the write, so that no
// lock is held while a box is shown.
void XA_facges::askBeforeHeaderSave(SaveRequest& r, const HeaderCard& card, SaveMode mode) {
    const bool finalSave = r.fromFooter;
    const bool customerBlock = !(card.txttelmor == QLatin1String("O") && mode == SaveMode::Change) && !finalSave;
    if (mode != SaveMode::Neither && !card.txtimm.isEmpty() && !vehicleExists(*Db1, card.Txtcde, card.txtimm))
        r.addVehicle = ui::MsgBox(QStringLiteral("Voulez-vous enregistrer cette immatriculation ?"),
                                  ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
    if (profile_->multiDepot && customerBlock && Rs1 && !Rs1->eof()) {
        const QString concess = Rs1->text("clt_concess");
        if (card.txttelmor == QLatin1String("O")) r.sisterDealer = findDealer(*Db1, concess);
        if (kind() == Kind::CDE) {
            if (const std::optional<Dealer> d = findDealer(*Db1, concess)) {
                r.order.dealerFound = true;
                r.order.blint = vb::Str(d->clt);
                if (r.order.blint == QLatin1String("000000")) {
                    ui::MsgBox(QStringLiteral("n° client sur fiche concessionnaire non codifié"));
                } else {
                    auto clt = db::Recordset::open(Db1, QStringLiteral("Select * from strclient where clt_cod = ?"),
                                                   {r.order.blint});
                    if (!clt->eof())
                        r.order.customerAddress = QStringList{clt->text("clt_nom"), clt->text("clt_ad1"),
                                                              clt->text("clt_ad2"), clt->text("clt_cp"),
                                                              clt->text("clt_vil")};
                }
            }
        }
    }
    if (finalSave && profile_->recordsHeaderTotal)
        r.qmTotal = lblht->Caption().isEmpty() ? QStringLiteral("0") : lblht->Caption();
}

// Tells why nothing was written; false when the header was saved.
bool XA_facges::headerSaveRefused(SaveStatus status) {
    switch (status) {
    case SaveStatus::Saved: return false;
    case SaveStatus::NumberUsed:
        // Another workstation took this number meanwhile: the next free one
        // is proposed and the header stays as typed.
        ui::MsgBox(QStringLiteral("cette facture existe déjà"));
        proposeDeliveryNumber();
        if (!Txtnumbl->Text().isEmpty() || !Txtnumbl->isHidden()) Txtnumbl->setText(deliveryReference());
        backToHeader();
        return true;
    case SaveStatus::NumberMissing:
        ui::MsgBox(QStringLiteral("cette facture n'existe pas"));
        ui::MsgBox(kAbandonText);
        AbandonHeaderEntry();
        return true;
    case SaveStatus::SeriesFull:
        ui::MsgBox(kSeriesFullText);
        backToHeader();
        return true;
    }
    return false;
}

// The document saved from its footer: shown alone, handed to its print form,
// and the depot totals in the caption.
void XA_facges::showFinishedDocument(const QString& number) {
    Frame1->setVisible(false);
    Frame9->setVisible(false);
    DBGrid4->setVisible(true);
    setChanging(false);
    setAdding(false);
    linesTouched_ = false;   // the document is whole: its print writes its totals
    showSingleDocument(number);
    // A document just saved is printed for the first time ("EDT"); delivery
    // notes (but at the depots) and quotes print as re-prints, which write no
    // bill. The mode of an earlier print plays no part.
    const Kind k = kind();
    QString mode = QStringLiteral("EDT");
    if ((k == Kind::BLV && !profile_->multiDepot) || k == Kind::DEV) mode = QStringLiteral("RED");
    const shell::PrintRequest request = printRequest(number, number, mode);
    const QString form = printFormFor(*profile_, context(), k, gv_ostr, Txtcde->Text());
    if (!form.isEmpty()) shell::openPrintForm(form, request);
    const bool totals = profile_->depotTotals && (k == Kind::BLV || k == Kind::FAC);
    if (totals && k == Kind::BLV)
        setCaption(deliveryTotalsCaption(depotTotals(*Db2, QStringLiteral(" WHERE fac_cpt <>" DOC_TRANSFERRED_SQL), {})));
    if (totals && k == Kind::FAC)
        setCaption(invoiceTotalsCaption(
            depotTotals(*Db2, QStringLiteral(" WHERE substr(fac_datf,1,6) = ?"), {Txtdatf.left(6)}), Txtdatf.left(6)));
    if (totals) {
        // After the totals the list holds every header again and the
        // header recordset stands on the saved document, or on the
        // next one when another workstation deleted it meanwhile.
        const ListQuery every = allDocumentsList();
        req_sql = every.selection;
        applyListQuery(every);
        rs3 = data::documentHeaderRecordset(Db2, headerAtOrAfter(*Db2, number));
        rs3Image_ = db::RowImage::of(*rs3);
    }
    ShowSavedDocument();
}

bool XA_facges::SaveDocumentHeader() {
    bool done = false;
    if (footerNumbersRefused() || footerDueDateRefused() || headerCodesRefused()) {
        if (Frame9->isHidden()) backToHeader();
        return false;
    }
    trapped(QStringLiteral("err:"), [&] {
        // GV: a warning when the customer's balance exceeds the allowed outstanding.
        // An accounting file that cannot be read is reported, and the header is
        // saved all the same: the warning is only a warning.
        if (profile_->warnsOutstanding && Rs1 && !Rs1->eof() && Rs1->number("clt_enc") > 0 &&
            guarded([&] { ShowCustomerBalance(); }) && leadingNumber(montant_sold->Caption()) > Rs1->number("clt_enc"))
            ui::MsgBox(QStringLiteral("Attention en-cours client trop important"));
        HeaderCard card = readCard();
        // A stored document whose card holds what was loaded is not written
        // at all: another workstation's copy of it stays good.
        const bool unchanged = modif_ && loadedCard_ && sameEntry(*loadedCard_, card);
        const SaveMode mode = unchanged ? SaveMode::Neither
                              : modif_  ? SaveMode::Change
                              : ajout_  ? SaveMode::Add
                                        : SaveMode::Neither;
        SaveRequest r = saveRequest(mode);
        const bool finalSave = r.fromFooter;
        askBeforeHeaderSave(r, card, mode);
        ui::setMousePointer(ui::vbHourglass);
        SaveOutcome out;
        try {
            out = saveHeader(card, r);
        } catch (const db::RuntimeError& e) {
            if (e.number() != db::errDataChanged) throw;
            // Changed meanwhile on another workstation: nothing was written,
            // and the save goes back where it started, with what was typed.
            if (askReloadDocument()) OpenDocumentForChange();
            if (!finalSave) backToHeader();
            return;
        }
        ui::setMousePointer(ui::vbDefault);
        if (headerSaveRefused(out.status)) return;
        showCard(card);
        const QString number = card.Txtno;
        // Nothing written: the header as it was read stays the one a later
        // save must find, so that a change made meanwhile elsewhere is not
        // overwritten by what this screen still shows.
        const db::RowImage read = rs3Image_;
        if (finalSave) showFinishedDocument(number);
        showSingleDocument(number);
        if (unchanged && !finalSave) rs3Image_ = read;
        else if (modif_) noteLoadedCard();
        setChanging(false);
        Txtno->setReadOnly(true);   // the number is taken: it stays with the document
        DBGrid4->setVisible(true);
        ShowSavedDocument();
        txtcode = data::kNoDocument;
        done = true;
    });
    ui::setMousePointer(ui::vbDefault);
    return done;
}

bool XA_facges::askReloadDocument() {
    ui::setMousePointer(ui::vbDefault);
    return ui::MsgBox(QStringLiteral("Un autre poste a modifié ce document depuis que sa fiche a été lue : rien n'a "
                                     "été enregistré. Voulez-vous relire la fiche ? (ce que vous avez saisi sera perdu)"),
                      ui::vbYesNo + ui::vbExclamation) == ui::vbYes;
}

void XA_facges::showSingleDocument(const QString& number) {
    const ListQuery single = singleDocumentList(number);
    req_sql = single.selection;
    rs3 = data::documentHeaderRecordset(Db2, number);
    rs3Image_ = db::RowImage::of(*rs3);
    applyListQuery(single);
    // As after the refresh of a data control, the grid stands on its first row.
    DBGrid3->setRow(0);
}

// ---------------------------------------------------------------- the saved document

void XA_facges::ShowSavedDocument() {
    lbltyp->setCaption(QString());
    txttypcode.clear();
    const bool vk = profile_->multiDepot;
    if (vk && kind() == Kind::BLV) {
        Frame21->setVisible(true);
        Frame21->setTitle(QString());
        Frame22->setVisible(true);
        Option4[0]->setVisible(false);
        Option4[1]->setVisible(false);
    }
    Frame6->setVisible(profile_->vehicleBlock);
    if (vk) Frame20->setVisible(false);
    if (!rs3 || rs3->eof() || !Db2) return;
    const QString number = rs3->text("fac_no");
    auto header = data::documentHeaderRecordset(Db2, number);
    ui::setMousePointer(ui::vbDefault);
    if (vk && !header->eof()) {
        if (header->text("fac_ad1") == QLatin1String("TELMOR FRANCE")) {
            txtnomconc->setCaption(QStringLiteral("Facture Telmor France"));
            if (!header->text("fac_cp").isEmpty()) txttypcode = header->text("fac_cp");
        } else {
            txtnomconc->setCaption(QStringLiteral("Facture Client"));
        }
    }
    ComputeRunningTotal();
    ShowLineSelection();   // the document's lines, as stored now
    Option100[2]->setEnabled(true);
    showTabFrames();
}

// The sum of the lines `rs` stands on from its current row, shown in
// "Cumul HT"; whether one of them is an alcohol (GV) when asked.
void XA_facges::showLinesTotal(db::Recordset& rs, bool* alcohol) {
    vb::Money total;
    const bool gv = profile_->asksExciseDocument;
    for (; !rs.eof(); rs.moveNext()) {
        if (alcohol && gv && !rs.text("fac_ori").isEmpty() &&
            (rs.text("fac_ori") == QLatin1String("A") || rs.text("fac_art") == QLatin1String("A066")))
            *alcohol = true;
        total += rs.money(QStringLiteral("fac_ht"));
    }
    lblht->setCaption(runningTotalText(total, gv));
}

void XA_facges::ComputeRunningTotal() {
    presence_alcool = QStringLiteral("N");
    DBGrid11->setVisible(false);
    if (!rs3 || rs3->eof() || !Db2) return;
    rs4 = data::documentLinesRecordset(Db2, rs3->text("fac_no"));
    bool alcohol = false;
    showLinesTotal(*rs4, &alcohol);
    if (alcohol) presence_alcool = QStringLiteral("O");
    if (rs4->recordCount() > 0) rs4->moveFirst();
    DBGrid4->setVisible(true);
}

// ---------------------------------------------------------------- opening a document for change

namespace {

// "If set" copies of a stored header into the card.
void setIf(QString& target, const db::Recordset& rs, const char* field) {
    const QVariant v = rs.value(field);
    if (!v.isNull()) target = vb::Str(v);
}

} // namespace

void XA_facges::OpenDocumentForChange() {
    setDocumentMode(QStringLiteral("MAJ"));
    loadedCard_.reset();
    trapped(QStringLiteral("err:"), [&] {
        // The list's current row; without one, the document the header
        // recordset stands on (the one being entered), never a number typed
        // over in the number box.
        QString number = currentNumber();
        if (number.isEmpty() && rs3 && !rs3->eof()) number = rs3->text("fac_no");
        if (number.isEmpty() || !Db2) return;
        Txtno->setText(number);
        showSingleDocument(number);
        xvalide = QStringLiteral("N");
        if (rs3->eof()) db::raise(db::errNoCurrentRecord);
        const data::DocumentHeader h = data::headerOf(*rs3);
        const QString& cpt = h.mark;
        if (isTransferred(h)) {
            ui::MsgBox(QStringLiteral("Ce document n'est pas modifiable il est transféré"));
            if (profile_->correctsInvoicingAddress &&
                ui::MsgBox(QStringLiteral("Mirta, veux-tu peux modifier l'adresse de facturation ? "),
                           ui::vbYesNo + ui::vbQuestion) == ui::vbYes) {
                xvalide = QStringLiteral("T");
                LoadHeaderFields();
                return;
            }
            if (profile_->correctsExciseNumber &&
                ui::MsgBox(QStringLiteral("Brivane, veux-tu peux modifier le N° congé ? "), ui::vbYesNo + ui::vbQuestion) ==
                    ui::vbYes) {
                txtconge->setText(h.notes);
                Frame13->setVisible(true);
                return;
            }
            backToList();
            return;
        }
        enterChange();
        // "Cumul HT" is this document's from the header on, not the one
        // shown before it (the footer's terms read it too).
        showLinesTotal(*data::documentLinesRecordset(Db2, number));
        const bool reference = profile_->deliveryReference;
        Label27->setVisible(reference);
        Txtnumbl->setVisible(reference);
        ClearDocumentFields();
        HeaderCard c = readCard();
        fillCardForChange(*profile_, c, h, vehicleBlockInUse(), reference);
        // The delivery lines hold the delivery address here: the make, model
        // and VIN come from the vehicle file.
        if (!vehicleBlockInUse() && !c.txtimm.isEmpty()) fillVehicleFromFile(*Db1, c, h.customer);
        aig_opt = 1;
        aig_clt = 1;
        showCard(c);
        // The registration loaded above ran the vehicle search: a stored
        // document shows its own vehicle in the block and its addresses
        // uncovered, as a new one does; the vehicle list and the history
        // come back when the registration is typed or the history asked for.
        DBGrid13->setVisible(false);
        DBGrid5->setVisible(false);
        showChosenCustomer();
        if (!h.payment.isNull()) anc_rglt = c.Txtrglt;
        selectComboRow(Combo16, Txtrep->Text());
        selectComboRow(Combo6, Txtrglt->Text());
        // The due date stays as stored (typed by hand or not); a document
        // without one gets the due date of its terms.
        if (isRealDate(Mskedat->Text())) showTermLabel();
        else ComputeDueDate();
        (c.franco ? Option2[0] : Option2[1])->setValue(true);
        if (profile_->multiDepot) {
            if (!h.depot.isNull()) txtdep = h.depot;
            showDepot(txtdep);
            const bool footer = !Frame9->isHidden();
            if (kind() == Kind::BLV && !footer) {
                Frame21->setVisible(true);
                Frame21->setTitle(QStringLiteral("FACTURE TELMOR FRANCE"));
                Frame22->setVisible(true);
                txttelmor->setText(QStringLiteral("N"));
                txtnomconc->setCaption(QStringLiteral("AUCUN"));
                if (data::isStateLetter(cpt, data::DocumentState::SisterOpen)) {
                    txttelmor->setText(QStringLiteral("O"));
                    reloadDealer(true);
                }
            } else if (kind() == Kind::CDE && !footer) {
                reloadDealer(false);
            }
        }
        noteLoadedCard();
        Txtfrn->setFocus();
    });
}

void XA_facges::backToList() {
    Frame100->setVisible(false);
    RefreshDocumentList();
}

void XA_facges::enterChange() {
    setChanging(true);
    setAdding(false);
    Txtno->setReadOnly(true);   // a stored document keeps its number
    // The header's frames show on the header tab only: the footer reopens
    // the document under its own frame, and asks its questions over it.
    showTabFrames();
}

void XA_facges::reloadDealer(bool selectYes) {
    Rs1 = db::Recordset::open(Db1, QStringLiteral("select * from strclient where clt_cod = ?"), {Txtcde->Text()});
    // A document whose customer was deleted since opens all the same: there
    // is no dealer to show, and the user is told why.
    if (Rs1->eof()) {
        ui::MsgBox(QStringLiteral("Le client « %1 » de ce document n'existe plus : son concessionnaire n'est pas affiché.")
                       .arg(Txtcde->Text()),
                   ui::vbOKOnly + ui::vbExclamation);
        return;
    }
    if (selectYes) {
        optionFromCode_ = true;
        Option4[0]->setChecked(true);
        optionFromCode_ = false;
    }
    const std::optional<Dealer> d = findDealer(*Db1, Rs1->text("clt_concess"));
    if (d) showDealerRecord(*d);
}

void XA_facges::LoadHeaderFields() {
    setChanging(true);
    setAdding(false);
    Txtno->setReadOnly(true);
    DBGrid3->setVisible(false);
    Frame7->setVisible(true);
    showTabFrames();
    Label27->setVisible(false);
    Txtnumbl->setVisible(false);
    ClearDocumentFields();
    HeaderCard c = readCard();
    const db::Recordset& h = *rs3;
    c.Txtno = h.text("fac_no");
    c.Txtcde = h.text("fac_cde");
    c.txtanccde = c.Txtcde;
    c.Txtint = h.text("fac_int");
    c.Txtnom = h.text("fac_nom");
    for (auto [field, box] :
         {std::pair{"fac_ad1", &HeaderCard::Txtad1}, std::pair{"fac_ad2", &HeaderCard::Txtad2},
          std::pair{"fac_ad3", &HeaderCard::Txtad3}, std::pair{"fac_cp", &HeaderCard::Txtcp},
          std::pair{"fac_vil", &HeaderCard::Txtvil}, std::pair{"fac_liv1", &HeaderCard::Txtliv1},
          std::pair{"fac_liv2", &HeaderCard::Txtliv2}, std::pair{"fac_liv3", &HeaderCard::Txtliv3},
          std::pair{"fac_liv4", &HeaderCard::Txtliv4}, std::pair{"fac_liv5", &HeaderCard::txtliv5},
          std::pair{"fac_comm", &HeaderCard::txtcomm}, std::pair{"fac_rep", &HeaderCard::Txtrep},
          std::pair{"fac_frn", &HeaderCard::Txtfrn}, std::pair{"fac_rem", &HeaderCard::Txtrem},
          std::pair{"fac_cdat", &HeaderCard::mskcdat}, std::pair{"fac_fdat", &HeaderCard::Mskfdat},
          std::pair{"fac_edat", &HeaderCard::Mskedat}, std::pair{"fac_ad1c", &HeaderCard::txtad1c},
          std::pair{"fac_ad2c", &HeaderCard::txtad2c}, std::pair{"fac_ad3c", &HeaderCard::txtad3c},
          std::pair{"fac_cpc", &HeaderCard::txtcpc}, std::pair{"fac_vilc", &HeaderCard::txtvilc},
          std::pair{"fac_sai", &HeaderCard::Txtsai}, std::pair{"fac_nic", &HeaderCard::Txtnic},
          std::pair{"fac_rglt", &HeaderCard::Txtrglt}, std::pair{"fac_esc", &HeaderCard::Txtesc},
          std::pair{"fac_maj", &HeaderCard::Txtmaj}, std::pair{"fac_acpt", &HeaderCard::Txtacpt},
          std::pair{"fac_port", &HeaderCard::Txtport}, std::pair{"fac_exo", &HeaderCard::Txtexo}})
        setIf(c.*box, h, field);
    if (c.Txtrep.isEmpty()) c.Txtrep = QStringLiteral("00");
    if (!h.value("fac_eur").isNull()) c.Txteur = h.number("fac_eur");
    aig_opt = 1;
    aig_clt = 1;
    showCard(c);
    if (!h.value("fac_rglt").isNull()) anc_rglt = c.Txtrglt;
    selectComboRow(Combo16, Txtrep->Text());
    if (isRealDate(Mskedat->Text())) showTermLabel();
    else ComputeDueDate();
    (h.text("fac_fco") == QLatin1String("O") ? Option2[0] : Option2[1])->setValue(true);
}

// ---------------------------------------------------------------- the footer

void XA_facges::PrepareFooter() {
    aig_clt = 1;
    const QString mode = modeDoc_;
    Label22->setCaption(profile_->surchargeCaption);
    Label23->setCaption(QStringLiteral("Acompte"));
    Frame9->setVisible(true);
    setChanging(true);
    OpenDocumentForChange();
    setDocumentMode(mode);
    // Refused on the way (transferred meanwhile on another workstation): the
    // screen is back on its list and there is no footer to prepare.
    const std::optional<data::DocumentState> state =
        data::stateOfLetter(rs3 && !rs3->eof() ? rs3->text("fac_cpt") : QString());
    if (Frame100->isHidden() || (state && data::isClosed(*state))) return;
    if (kind() != Kind::BLV) {
        const FacgesProfile::TotalTerm& term = profile_->totalTerm;
        if (!term.customer.isEmpty() && Txtcde->Text() == term.customer) {
            Txtrglt->setText(leadingNumber(lblht->Caption()) > term.above ? term.high : term.low);
            // A failed look-up of the term leaves the term as it was: the footer
            // is prepared all the same, so that the document can be finished.
            guarded([&] { ComputeDueDate(); });
        }
        // The payment code hidden by a multi-depot delivery note comes back too.
        for (QWidget* w : std::initializer_list<QWidget*>{Txtrglt, Txtrem, Txtesc, Txtmaj, Txtacpt}) w->setVisible(true);
        Txtrem->setFocus();
    } else if (!profile_->multiDepot) {
        Txtrem->setFocus();
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{Txtrglt, Txtesc, Txtmaj, Txtacpt}) w->setVisible(false);
        Txtport->setFocus();
    }
    if (profile_->hidesDiscountBoxes) {
        Txtmaj->setVisible(false);
        Txtesc->setVisible(false);
        Txtport->setFocus();
    }
    if (profile_->deliveryNotesWithoutFooterAmounts && kind() == Kind::BLV)
        for (QWidget* w : std::initializer_list<QWidget*>{Txtesc, Txtmaj, Txtacpt}) w->setVisible(false);
    if (profile_->checksHeaderWithFooter) CheckAndNumberHeader();
    if (profile_->asksExciseDocument) {
        const QString question = presence_alcool == QLatin1String("N")
                                     ? QStringLiteral("Il n'y a pas d'alcool? ni A066 - Est_ce une facture Congé  ?")
                                     : QStringLiteral("Il y de l'alcool/A066 - Est_ce une facture Congé  ?");
        if (ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion) == ui::vbYes) {
            txtncl->setText(QStringLiteral("O"));
            Frame30->setVisible(true);
            txtnemp->setFocus();
        } else {
            txtncl->setText(QStringLiteral("N"));
            txtnemp->setText(QString());
        }
    }
}
