// Document manager, lines half: the controls of the lines tab, the line
// cycle (add, validate, cancel), the line write, the deletion and the loading
// of a line for change. The rules live in doc_lines.h.
#include "documents/XA_facges.h"
#include "data/document_queries.h"
#include "data/textforms.h"
#include "documents/core/doc_numbers.h"

#include <QFileInfo>
#include <cmath>

#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

using namespace documents;

namespace {


} // namespace

// ---------------------------------------------------------------- controls

void XA_facges::setUpLineControls() {
    // Option3[0] is the "HT" side of the price entry and Option3[1] the side with VAT (see
    // Option3_Click). Starting on the first means a price typed is taken as it stands, with no
    // conversion.
    Option3[0]->setChecked(true);

    // The headings follow the field order of data::documentLineGrid, since ShowLineSelection
    // copies the fields by position. Column 0 has to stay the line number: the deletion and the
    // loading of a line read it from there. Columns 5, 6, 7 and 9 are the ones ShowLineSelection
    // formats as amounts, so a column moved here has to move there too.
    DBGrid4->setHeadings({QStringLiteral("Ligne"), QStringLiteral("Article"), QString(), QStringLiteral("désignation"),
                          QStringLiteral("Quantité"), QStringLiteral("% Rem"), QStringLiteral("P.Vente"),
                          QStringLiteral("HT ligne"), QStringLiteral("TVA"), QStringLiteral("P.Achat"),
                          QStringLiteral("Nbre"), QStringLiteral("Cd")});
    // A reference holds up to 13 characters: its column shows them whole
    // whatever the lines listed first.
    DBGrid4->setColumnWidth(1, DBGrid4->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")) + 12);
    DBGrid17->setWindowTitle(QStringLiteral("Les Lignes de la Commande Type"));
    // The model is made once and given its query later, by showArticles. Its fifteen headings pair
    // by position with kArticleColumns, two of them left blank for the colour columns;
    // showArticles rewrites heading 10 according to the edition.
    articleModel_ = new ui::QueryModel(DBGrid2);
    articleModel_->setHeadings({QStringLiteral("Référence"), QString(), QStringLiteral("stockage"),
                                QStringLiteral("libellé"), QStringLiteral("Année"), QStringLiteral("H"),
                                QStringLiteral("L"), QStringLiteral("E"), QStringLiteral("Rad."),
                                QStringLiteral("Famille"), QStringLiteral("Marque"), QStringLiteral("P.Auto"),
                                QStringLiteral("Type PA"), QStringLiteral("Réf. Stockage"), QString()});
    // Eight headings for the eight fields that showStandardOrder asks for, in the same order. The
    // last one, "date tri", is the column DBGrid17_HeadClick sorts on when the date column before
    // it is clicked.
    standardOrderModel_ = new ui::QueryModel(DBGrid17);
    standardOrderModel_->setHeadings({QStringLiteral("N° Client"), QStringLiteral("N° Ligne"), QStringLiteral("Référence"),
                                      QStringLiteral("Réf 2"), QStringLiteral("Désignation"), QStringLiteral("PV"),
                                      QStringLiteral("Dernière Cde"), QStringLiteral("date tri")});
    // Column 5 is fac_pv: "Fixed" shows the price with two decimals whatever the stored value
    // holds, so 12.5 reads as 12.50.
    standardOrderModel_->setFormat(5, [](const QVariant& v) { return vb::Format(v, QStringLiteral("Fixed")); });
    // A memo box raises no LostFocus of its own: the screen watches it (eventFilter).
    txtmemo->installEventFilter(this);
}

// The file name alone, without its folder: openLineSession receives the folder as a separate
// argument. With no document database open the result is an empty text.
QString XA_facges::lineDocumentFile() const {
    return Db2 ? QFileInfo(Db2->path()).fileName() : QString();
}

// ---------------------------------------------------------------- lines grid

void XA_facges::ShowLineSelection() {
    if (!Db2) return;
    std::vector<QStringList> rows;
    db::RecordsetPtr rs = data::documentLineGrid(Db2, Txtno->Text());
    // Discounts and amounts with their decimals (net prices with three in
    // the beverage edition, and the further ones they hold, as their box
    // kept them; purchase prices with two and the further ones they hold, so
    // that 1,235 is not shown 1,24), the rest as stored.
    const int pvDecimals = profile().beverageLines ? 3 : 2;
    // The formatting goes by column and by stored type. Column 6 keeps at least the decimals of
    // the edition, column 9 at least two, while the discount (5) and the line amount (7) are shown
    // with exactly two.
    const auto shown = [pvDecimals](int column, const QVariant& v) {
        const bool amount = column == 5 || column == 6 || column == 7 || column == 9;
        bool number = false;
        const double d = v.toDouble(&number);
        const bool stored = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
                            v.typeId() == QMetaType::Int;
        // A value stored as text is shown as it is even when it reads as a number, because only
        // the stored number types pass this test. Amounts of 1e12 and beyond are also shown as
        // stored, so that they never go through the Money conversion.
        if (!amount || !stored || !number || std::abs(d) >= 1e12) return vb::Str(v);
        const vb::Money m = vb::Money::fromDouble(d);
        if (column == 6) return boxAmount(m, pvDecimals);
        if (column == 9) return boxAmount(m, 2);
        return m.toText(2);
    };
    for (; !rs->eof(); rs->moveNext()) {
        QStringList r;
        for (int i = 0; i < rs->fieldCount(); ++i) r << shown(i, rs->value(i));
        rows.push_back(r);
    }
    DBGrid4->setRows(rows);
}

// ---------------------------------------------------------------- add, validate, cancel

void XA_facges::cmdajout_l_Click() {
    const FacgesProfile& p = profile();
    if (p.beverageLines) {
        // cmdtypcde_Click toggles the standard-order picker: called while the picker is visible it
        // would close it. Hiding it first makes sure the call opens it, filled for the customer
        // now in Txtcde.
        DBGrid17->setVisible(false);
        cmdtypcde_Click();
    }
    // The footer is closed while a line is being entered. The exit just below, for a document with
    // no number left to give, has to open it again because no line entry follows.
    Option100[2]->setEnabled(false);
    // The proposal starts from the last line entered in this document. Without a document database
    // the value is null and proposeLineNumber receives an empty text.
    const QVariant last = Db2 ? data::lastEnteredLine(*Db2, Txtno->Text()) : QVariant();
    const std::optional<QString> number = proposeLineNumber(p, last.toString());
    if (!number) {
        ui::MsgBox(kDocumentFullText);
        Option100[2]->setEnabled(true);
        return;
    }
    Txtlg->setText(*number);
    // Remembered so that the validation can tell a number left as proposed from one the user
    // typed. A typed number that is already taken is refused; a proposed one taken meanwhile is
    // replaced by the write.
    proposedLine_ = *number;
    // Txtcok_LostFocus does nothing when the article in the boxes is the one already filled.
    // Without this reset, entering the same article on two lines running would leave the second
    // one with its emptied boxes.
    filledArticle_.clear();
    Txtlg->setVisible(true);
    // The two states are set as a pair: cmdvalide_l_Click tests ajout_ to check the number, while
    // WriteDocumentLine treats a line as new when modif_ is false. A state left over from a change
    // would turn the addition into a rewrite.
    setAdding(true);
    setChanging(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame12, Frame300, Frame14, Frame20}) w->setVisible(false);
    Frame7_l->setVisible(true);
    // The validate button comes back once the price box is left, or at once for the text lines
    // that have no price.
    cmdvalide_l->setVisible(false);
    Frame5->setVisible(true);
    cmdconsig->setVisible(p.beverageLines);
    Frame15->setVisible(p.beverageLines);
    Frame31->setVisible(p.showsStoragePanel);
    Frame8->setVisible(p.showsLignage);
    Frame23->setVisible(false);
    Label17->setCaption(p.libsCaption);
    for (QWidget* w : std::initializer_list<QWidget*>{Txtuni, Txtnbre, Txtori, Label41, Label47})
        w->setVisible(p.unitBoxesOnAdd.contains(w->objectName()));
    if (p.cataloguePrice) Frame20->setVisible(true);

    // These three belong to a line loaded for change in the edition with outstanding stock: its
    // stored quantity and its storage key. A new line has neither.
    qm_qtel = 0;
    qm_art.clear();
    qm_col.clear();
    // A new line takes the header's values, not those of a line loaded before.
    if (headerCopies_) {
        // The copies were set aside by fillPricedLineBoxes before a loaded line overwrote the
        // three values. Resetting them afterwards lets the next loaded line take a fresh copy.
        txtcfm = (*headerCopies_)[0];
        txtcsf = (*headerCopies_)[1];
        Txtremf = (*headerCopies_)[2];
        headerCopies_.reset();
    }
    // While aig_clt is 1, Txtart_Change drops the flag and returns. Emptying the reference in the
    // loop below therefore starts no article search.
    aig_clt = 1;
    for (ui::TextBox* t : {txtrefstk, txtcolstk, txtcleconc, Txtart, Txtfam, Txtsfam, txtssfam, Txtlib, Txtlibs,
                           Txtqtel, Txtori, Txtnbre, Txtuni, txtrefedt})
        t->setText(QString());
    // Set back by hand because Txtart_Change clears the flag only when the text really changed. If
    // the reference was already empty, a flag left at 1 would swallow the first letter the user
    // types.
    aig_clt = 0;
    lblcon->setCaption(QString());
    txtmemo->setText(QString());
    Txtcok->setText(QStringLiteral("000"));
    for (ui::TextBox* t : {Txtpa, Txtpx, txtcat, Txtremx, Txtpv, Txtht, txtttc, txtnc, txtcu, txtqc, txtvo, txtva,
                           txtap, Txtemb, txtpemb, Txtgra, txtdrt, txtdl, txtcl, txtjoueur, txtligne, txtconsig,
                           txtdeconsig})
        t->setText(QStringLiteral("0"));
    txtaccise = QStringLiteral("0");
    pxConverted_.clear();
    // VAT code 2 and the account of nine zeros are the values fillLineArticleCodes also falls back
    // on when the article has none of its own.
    Txttva->setText(QStringLiteral("2"));
    Txtcpta->setText(QStringLiteral("000000000"));
    Txtbl->setText(QStringLiteral("000000"));
    txtcnam->setText(QStringLiteral("N"));
    txtfac->setText(QStringLiteral("NON"));
    Txtdat->setText(Txtdatf);
    // The price side returns to "HT" first, then moves to the side with VAT in the editions that
    // start there. pxConverted_ was emptied above, so Option3_Click finds no earlier typed price
    // to put back in the box.
    Option3[0]->setValue(true);
    if (p.lineTtcEntryFirst) Option3[1]->setValue(true);

    if (!Db1) return;
    // The opening list of the beverage edition leaves out the articles marked SUPPRIME. The null
    // test is needed because in SQL a null compared with <> is not true, which would hide the
    // articles that have no mark. The condition is kept in articleWhere_ so that a click on a
    // heading sorts the same selection.
    articleWhere_ = p.beverageLines ? QStringLiteral(" where esa_art is null or esa_art <> 'SUPPRIME'") : QString();
    articleParams_.clear();
    req_sql2 = QStringLiteral("select * from strarticle") + articleWhere_;
    // Where the sort keys hold numbers as text, val() compares them as numbers, so that 9 comes
    // before 10. The other editions sort on the reference and then the colour.
    showArticles(articleWhere_, articleParams_,
                 p.outstandingStockOnLine ? QStringLiteral(" order by tri1,val(tri2),val(tri3),val(tri4)")
                                          : QStringLiteral(" Order by ref_art,col_art"));
    DBGrid2->setVisible(true);
    Txtart->setFocus();
}

// The order matters: the checks run first, then the amounts are computed from boxes known to hold
// numbers, then the line number is settled, and the write comes last because it reads the boxes
// again through lineValues. Most refusals return with the frame still open; the price-only rule is
// the one that gives the line up.
void XA_facges::cmdvalide_l_Click() {
    const FacgesProfile& p = profile();
    const auto cancel = [this] { cmdannul_l_Click(); };
    try {
        ui::setMousePointer(ui::vbHourglass);
        for (QWidget* w : std::initializer_list<QWidget*>{Frame23, Frame14, DBGrid17}) w->setVisible(false);
        // A refused line stays in its frame as typed, the focus in the box
        // to correct: a missing reference or a line number already taken
        // does not cost the user the designation, quantity and prices.
        if (Txtart->Text().isEmpty()) {
            ui::setMousePointer(ui::vbDefault);
            ui::MsgBox(QStringLiteral("la référence est obligatoire"));
            Txtart->setFocus();
            return;
        }
        if (!Db1 || !Db2) {
            ui::setMousePointer(ui::vbDefault);
            return;
        }
        // The reference and colour of the storage article are looked up as a pair as soon as one
        // of them is filled, so half a key is refused unless an article is stored with the other
        // half empty. Two empty boxes mean no storage article and pass.
        if (p.lineStorageReference && (!txtrefstk->Text().isEmpty() || !txtcolstk->Text().isEmpty())) {
            const QVariant found = Db1->scalar(QStringLiteral("select count(*) from strarticle where ref_art = ? and col_art = ?"),
                                               {txtrefstk->Text(), txtcolstk->Text()});
            if (found.toInt() == 0) {
                ui::setMousePointer(ui::vbDefault);
                ui::MsgBox(QStringLiteral("Cette référence de stockage n'existe pas"));
                return;
            }
        }
        // This has to come before ComputeLineAmounts, which stops at a box it cannot read without
        // telling its caller. The refusal itself has already been shown.
        if (!lineNumbersAreNumbers()) {
            ui::setMousePointer(ui::vbDefault);
            return;
        }
        // The dealer key is stored with the line, not by a line refused below.
        ComputeLineAmounts();
        // Txtno names the document both for the search of a taken number below and for the write,
        // so it is aligned with the current record of rs3 before either.
        if (rs3 && !rs3->eof()) Txtno->setText(rs3->text("fac_no"));
        // The number of a new line: three digits, free in the document.
        if (ajout_) {
            // typedLineBox has already shown the message and moved the focus when it returns
            // nothing.
            const std::optional<QString> lg = typedLineBox();
            if (!lg) return;
            // The checked number goes back into the box because lineValues reads it from there.
            Txtlg->setText(*lg);
            // A proposed number taken meanwhile gives way to the next one in the write.
            const bool taken = *lg != proposedLine_ && data::documentHasLine(*Db2, Txtno->Text(), *lg);
            if (taken) {
                ui::setMousePointer(ui::vbDefault);
                ui::MsgBox(kLineExistsText);
                Txtlg->setFocus();
                Txtlg->selectAll();
                return;
            }
        }
        // A DATE line is typed as a text line, with its text in the memo, but stored as an
        // ordinary one with colour 000 and VAT code 0. The memo has to be copied to the
        // designation here: once the colour is no longer the text one, WriteDocumentLine replaces
        // the memo with "VIDE".
        if (p.dateLines && Txtcok->Text() == kTextLineColour && Txtart->Text() == QLatin1String("DATE")) {
            Txtcok->setText(QStringLiteral("000"));
            Txtlib->setText(txtmemo->Text());
            Txttva->setText(QStringLiteral("0"));
        }
        // In this edition a loaded line may change in price and discount alone. The quantity is
        // compared as a number, so another way of writing the same quantity is no change; the
        // article is compared in capitals. Text lines are exempt.
        if (p.lineChangeOnlyPrice && modif_ && Txtcok->Text() != kTextLineColour && loadedLine_) {
            if (boxValue(Txtqtel->Text()) != loadedLine_->quantity || Txtart->Text().toUpper() != loadedLine_->article ||
                Txtcok->Text() != loadedLine_->colour) {
                ui::setMousePointer(ui::vbDefault);
                ui::MsgBox(QStringLiteral("modifs possibles : prix/remise"));
                cancel();
                return;
            }
        }
        WriteDocumentLine();
    } catch (const db::RuntimeError& e) {
        ui::setMousePointer(ui::vbDefault);
        // A refusal of the write (number taken meanwhile, line changed by
        // another workstation) is told in its own words.
        if (e.number() == db::errDuplicateKey) {
            // The line stays in its frame as typed, so the user can choose another number and
            // validate again.
            ui::MsgBox(e.description());
            return;
        }
        // An error that has no plain wording is first shown raw, with its number and description.
        // ShowDataAccessError then runs in both cases.
        if (PlainDataAccessText(e.number(), e.description()).isEmpty())
            ui::MsgBox(QStringLiteral("err:%1/%2").arg(e.number()).arg(e.description()));
        ShowDataAccessError(e);
    } catch (const std::exception& e) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QStringLiteral("err:0/%1").arg(QString::fromUtf8(e.what())));
        ShowDataAccessError(e);
    }
}

// The boxes of the line that are stored as numbers and that the user types:
// one that holds no number is refused in plain words before anything is
// computed or written, with the focus back in it (an empty box counts as 0).
bool XA_facges::lineNumbersAreNumbers() {
    const FacgesProfile& p = profile();
    using K = NumberKind;
    // Each row ties a box to the name of its stored field, to the words that open the refusal and
    // to the kind of number readNumberBox checks it against. A box added to the line write needs a
    // row here to be refused in plain words.
    const struct {
        ui::TextBox* box;
        const char* field;
        const char* label;
        NumberKind kind;
    } boxes[] = {
        {Txtqtel, "fac_qtel", "La quantité", K::Quantity},
        {Txtpx, "fac_px", "Le prix unitaire", K::Amount},
        {Txtremx, "fac_remx", "La remise", K::Percent},
        {Txtpa, "fac_pa", "Le prix d'achat", K::Amount},
        {Txtpv, "fac_pv", "Le prix net", K::Amount},
        {Txtht, "fac_ht", "Le montant HT", K::Amount},
        {txtcat, "fac_cat", "Le prix catalogue", K::Amount},
        {txtnc, "fac_nc", "Le nombre de caisses", K::Quantity},
        {txtqc, "fac_qc", "La quantité en cols", K::Quantity},
        {Txtemb, "fac_emb", "La quantité d'emballages", K::Quantity},
        {txtpemb, "fac_pemb", "Le prix de l'emballage", K::Amount},
        {txtjoueur, "fac_joueur", "Le nombre de participants", K::Quantity},
        {txtligne, "fac_ligne", "Le nombre de lignes par participant", K::Quantity},
    };
    // The fields really stored depend on the edition, on adding or changing, and on the line being
    // a text line. A box outside this list is skipped, so a value that is not going to be written
    // cannot hold the line back.
    const QStringList written =
        lineFieldsWritten(p, modif_ ? LineMode::Change : LineMode::Add, Txtcok->Text() == kTextLineColour);
    for (const auto& b : boxes) {
        if (!written.contains(QLatin1String(b.field)) || b.box->Text().trimmed().isEmpty()) continue;
        if (p.outstandingStockOnLine && b.box == Txtemb) continue;   // QM stores the unit weight there
        const NumberReading r = readNumberBox(b.box->Text(), NumberBox{QString::fromUtf8(b.label), b.kind});
        if (r.accepted()) continue;
        ui::MsgBox(r.refusal);
        // A box hidden in this edition or for this line cannot take the focus; the message alone
        // names it then.
        if (b.box->isVisibleTo(this)) b.box->setFocus();
        return false;
    }
    // The beverage boxes the article fills are stored as numbers: an article
    // card holding a letter there is named, with the field to correct, before
    // anything is written.
    if (p.beverageLines && Txtcok->Text() != kTextLineColour) {
        // The article field named in the refusal has to be the one the box was filled from. For
        // the unit content that is ta11_art when Txtori holds "A" and ta12_art otherwise, the same
        // choice as in fillLineArticleCodes. Unlike the typed boxes above, an empty one is not
        // skipped but handed to readNumberBox.
        const struct {
            ui::TextBox* box;
            const char* field;
            const char* article;
            const char* caption;
        } filled[] = {
            {txtdrt, "fac_drt", "drt_art", "Code droit (DRM - ETAT 161)"},
            {txtcu, "fac_cu", Txtori->Text() == QLatin1String("A") ? "ta11_art" : "ta12_art",
             Txtori->Text() == QLatin1String("A") ? "Contenance Unitaire" : "Quantité / Caisse"},
            {txtvo, "fac_vo", "ta13_art", "Volume Alcool Pur"},
            {txtdl, "fac_dl", "ta14_art", "Nombre Dégré au Litre"},
            {txtcl, "fac_cl", "ta15_art", "Contenance de l'unité de vente en litre"},
        };
        for (const auto& b : filled) {
            if (!written.contains(QLatin1String(b.field))) continue;
            const NumberReading r = readNumberBox(b.box->Text(), NumberBox{QStringLiteral("La valeur"), NumberKind::Amount});
            if (r.accepted()) continue;
            ui::MsgBox(storedArticleValueRefusal(Txtart->Text(), b.box->Text(), QString::fromUtf8(b.caption),
                                                 QLatin1String(b.article)),
                       ui::vbOKOnly + ui::vbExclamation);
            return false;
        }
    }
    // A quantity and a price can each be acceptable and still multiply to an amount the line
    // cannot hold, so the two are also checked together.
    const QString tooLarge = lineAmountRefusal(boxValue(Txtqtel->Text()), boxValue(Txtpx->Text()));
    if (!tooLarge.isEmpty()) {
        ui::MsgBox(tooLarge);
        if (Txtqtel->isVisibleTo(this)) Txtqtel->setFocus();
        return false;
    }
    // Both boxes were accepted while empty. They receive their zero now because the caller
    // computes the amounts from them next.
    for (ui::TextBox* b : {Txtpx, Txtremx})
        if (b->Text().trimmed().isEmpty()) b->setText(QStringLiteral("0"));
    return true;
}

// Gives up the line on screen and shows the stored document again. It also ends the deletion,
// whatever its outcome, and the refusal of a change that touches more than the price.
void XA_facges::cmdannul_l_Click() {
    DBGrid17->setVisible(false);
    Frame23->setVisible(false);
    // A TX line hides these six boxes. They are shown again here so that the next line finds them
    // in place.
    for (QWidget* w : std::initializer_list<QWidget*>{Txtqtel, Txtpa, Txtpx, Txtpv, Txtht, Txtremx}) w->setVisible(true);
    Frame5->setVisible(false);
    ShowSavedDocument();
    ShowLineSelection();
    Frame7_l->setVisible(false);
    Frame300->setVisible(true);
    DBGrid2->setVisible(false);
}

// ---------------------------------------------------------------- line write

data::DocumentLine XA_facges::lineValues() const {
    // Reads the boxes and form values into a line without altering them. WriteDocumentLine
    // therefore has to put its defaults in the boxes before calling this.
    const FacgesProfile& p = profile();
    // A number box: empty counts as 0; a text that is no number is refused
    // as the engine refuses it.
    const auto num = [](const QString& text, const char* field) {
        // Blank text is 0 before any conversion is tried, which matches lineNumbersAreNumbers,
        // where an empty box is accepted. Other text that is no number raises a conversion error
        // carrying the field name, and cmdvalide_l_Click shows it.
        if (text.trimmed().isEmpty()) return 0.0;
        const std::optional<double> v = boxNumber(text);
        if (!v)
            db::raise(db::errDataTypeConversion,
                      db::errorText(db::errDataTypeConversion) + QStringLiteral(" (%1)").arg(QLatin1String(field)));
        return *v;
    };
    const auto n = [&](const ui::TextBox* b, const char* field) { return num(b->Text(), field); };
    const auto amount = [](const ui::TextBox* b) { return boxMoney(b->Text()); };
    data::DocumentLine l;
    l.number = Txtno->Text();
    l.line = Txtlg->Text();
    l.article = Txtart->Text().toUpper();
    l.colour = Txtcok->Text();
    l.family = Txtfam->Text();
    l.subFamily = Txtsfam->Text();
    l.subSubFamily = txtssfam->Text();
    l.label = Txtlib->Text();
    l.label2 = Txtlibs->Text();
    l.quantity = n(Txtqtel, "fac_qtel");
    l.purchasePrice = amount(Txtpa);
    l.price = amount(Txtpx);
    l.discount = n(Txtremx, "fac_remx");
    l.netPrice = amount(Txtpv);
    l.ht = amount(Txtht);
    l.tariff = vb::Money::fromDouble(num(txttar, "fac_tar"));
    l.vatCode = Txttva->Text();
    l.customer = Txtcde->Text();
    l.account = Txtcpta->Text();
    l.representative = Txtrep->Text();
    l.commercial = txtcomm->Text();
    l.unitCode = Txtori->Text();
    l.note = Txtbl->Text();
    l.unit = Txtuni->Text();
    // The box holds the date in its sortable form. It is turned into ordinary date text first and
    // into a date value second.
    l.date = data::dateFromText(data::textFromSortable(Txtdat->Text().trimmed()));
    l.customerFamily = txtcfm;
    l.customerSubFamily = txtcsf;
    l.lineDiscount = num(Txtremf, "fac_remf");
    // One stored field serves two purposes: the beverage edition keeps the excise value of the
    // article there, the others the content of Txtnbre.
    l.count = p.beverageLines ? txtaccise : Txtnbre->Text();
    l.memo = txtmemo->Text();
    l.catalogue = amount(txtcat);
    l.depot = txtdep;
    l.cases = n(txtnc, "fac_nc");
    l.unitContent = n(txtcu, "fac_cu");
    l.packs = n(txtqc, "fac_qc");
    l.alcoholStrength = n(txtvo, "fac_vo");
    l.volume = n(txtva, "fac_va");
    l.pureAlcohol = n(txtap, "fac_ap");
    // In the edition with outstanding stock this field holds poidun, the weight found with the
    // stock, and Txtemb is not read at all.
    l.packages = p.outstandingStockOnLine ? poidun : n(Txtemb, "fac_emb");
    l.packagePrice = amount(txtpemb);
    l.freeGoods = Txtgra->Text();
    l.levyFlag = txtcnam->Text();
    l.duty = vb::Money::fromDouble(n(txtdrt, "fac_drt"));
    l.dl = n(txtdl, "fac_dl");
    l.cl = n(txtcl, "fac_cl");
    l.stockRef = txtrefstk->Text();
    l.stockColour = txtcolstk->Text();
    // The dealer key is printed as the reference when the storage panel is in use and a key is
    // filled in; otherwise the line keeps the reference in txtrefedt.
    l.printRef = p.showsStoragePanel && !txtcleconc->Text().isEmpty() ? txtcleconc->Text() : txtrefedt->Text();
    l.code = txtcode;
    l.postcode = Txtcp->Text();
    // The box may show three decimals in the beverage edition, so the text is brought to two
    // before it becomes the stored amount.
    l.ttc = boxMoney(boxFormat(txtttc->Text(), 2));
    l.registration = txtimm->Text();
    l.km = n(txtkm, "fac_km");
    l.player = n(txtjoueur, "fac_joueur");
    l.lineRef = n(txtligne, "fac_ligne");
    return l;
}

void XA_facges::WriteDocumentLine() {
    const FacgesProfile& p = profile();
    ui::setMousePointer(ui::vbHourglass);
    // A line that is not a text line stores the word VIDE as its memo. This has to precede
    // lineValues, as do the zero quantity and the "X" given to a new line without a unit code.
    if (Txtcok->Text() != kTextLineColour) txtmemo->setText(QStringLiteral("VIDE"));
    if (Txtqtel->Text().isEmpty()) Txtqtel->setText(QStringLiteral("0"));
    const bool adding = !modif_;
    if (adding && Txtori->Text().isEmpty()) Txtori->setText(QStringLiteral("X"));
    LineWrite w;
    w.mode = adding ? LineMode::Add : LineMode::Change;
    w.kind = kind();
    w.docFile = lineDocumentFile();
    w.line = lineValues();
    // A changed line keeps the number it was loaded with.
    if (!adding && loadedLine_) w.line.line = loadedLine_->line;
    // The image taken when the line was loaded travels with the write, which needs it to notice
    // that another workstation changed the line in between. For a change, a stale or missing image
    // would defeat that comparison.
    w.loaded = rs4Image_;
    // Tells the write that the user did not choose this number, so it may move on to the next one
    // if it is taken.
    w.proposedNumber = adding && w.line.line == proposedLine_;
    w.autoTexts = txtmemo_art;
    // The dealer key is handed over only when a dealer type stands in lblcon, which
    // Combo14_LostFocus fills. A key that was merely shown with the article is not written back.
    if (p.showsStoragePanel && !lblcon->Caption().isEmpty()) {
        w.dealerType = lblcon->Caption();
        w.dealerKey = txtcleconc->Text();
    }
    auto session = openLineSession(p, folder(), w.docFile, gl_chemin);
    // If this throws, nothing below runs: the frame stays open, and loadedLine_, rs4Image_ and
    // proposedLine_ keep their values, so a second validation works on the same line. The session
    // is released on the way out.
    const LineWriteResult r = writeDocumentLine(p, *session, w);
    // The session is closed before the screen reads the document again in closeLineFrame.
    session.reset();
    linesTouched_ = true;
    // The number actually written may differ from the one in the box when the proposed one was
    // taken meanwhile.
    if (adding) Txtlg->setText(r.number);
    proposedLine_.clear();
    // The text line's number is shown without leading zeros: "012" becomes 12.
    if (!r.textLine.isEmpty()) Txtlg->setText(QString::number(int(vb::Val(r.textLine))));
    rs4Image_.clear();
    loadedLine_.reset();
    closeLineFrame();
    // The messages come last, over a screen that already shows the stored document and with the
    // line's state cleared.
    for (const QString& m : r.messages) ui::MsgBox(m);
}

// Ends a successful write. Frame5 is hidden before the document is shown again: the LostFocus
// handlers of the quantity, price and colour boxes return at once when it is hidden, so moving the
// focus computes nothing more. The focus ends on the add button, ready for the next line.
void XA_facges::closeLineFrame() {
    setChanging(false);
    ui::setMousePointer(ui::vbDefault);
    Frame7_l->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Txtqtel, Txtpa, Txtpx, Txtpv, Txtht, Txtremx}) w->setVisible(true);
    Frame5->setVisible(false);
    DBGrid2->setVisible(false);
    ShowSavedDocument();
    ShowLineSelection();
    Frame300->setVisible(true);
    cmdajout_l->setFocus();
}

// ---------------------------------------------------------------- deletion

void XA_facges::Cmdsupprime_l_Click() {
    setChanging(false);
    setAdding(false);
    // -1 stands for no row selected, and is refused with the same message as a missing document.
    const int row = DBGrid4->currentIndex().isValid() ? DBGrid4->currentIndex().row() : -1;
    if (row < 0 || !Db2) {
        ui::MsgBox(QStringLiteral("Choisissez d'abord la ligne à supprimer."));
        return;
    }
    // The deletion goes by the line number shown in column 0, not by the position of the row.
    // Txtlg carries it to the call below.
    Txtlg->setText(DBGrid4->cell(row, 0));
    if (ui::MsgBox(QStringLiteral("êtes-vous sûr de vouloir supprimer cette ligne ?"), ui::vbYesNo + ui::vbQuestion) !=
        ui::vbYes) {
        ui::setMousePointer(ui::vbDefault);
        cmdannul_l_Click();
        return;
    }
    const FacgesProfile& p = profile();
    auto session = openLineSession(p, folder(), lineDocumentFile(), gl_chemin);
    const LineDeletion d = deleteDocumentLine(p, *session, kind(), lineDocumentFile(), Txtno->Text(), Txtlg->Text());
    session.reset();
    // Only a line really removed marks the lines as touched. A transferred document or a line
    // already gone leaves the mark as it was, and the cancel at the end shows what is now stored.
    if (d == LineDeletion::Deleted) linesTouched_ = true;
    ui::setMousePointer(ui::vbDefault);
    if (d == LineDeletion::Transferred) ui::MsgBox(kTransferredText);
    else if (d == LineDeletion::NotFound) ui::MsgBox(QStringLiteral("Cette ligne n'existe plus : un autre poste l'a supprimée."));
    cmdannul_l_Click();
}

// ---------------------------------------------------------------- loading a line for change

void XA_facges::DBGrid4_DblClick() {
    const FacgesProfile& p = profile();
    // Two edition rules come before any question to the user: some editions change no line at all,
    // others change lines in BLV documents alone.
    if (p.noLineChange) return;
    if (p.lineChangeOnlyDeliveryNotes && kind() != Kind::BLV) return;
    // A line being entered is dropped only when the user says so.
    if (Frame5->isVisibleTo(this) && !Txtart->Text().trimmed().isEmpty() &&
        ui::MsgBox(kDropLineQuestion, ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    LoadLineFields();
}

void XA_facges::showLineCustomer(const FacgesProfile& p, const data::DocumentLine& line) {
    // The customer recordset and the customer grid stand on the line's customer.
    if (Db1) {
        // The customer code is passed as a parameter and the edition's own restriction is joined
        // with "and", so a customer outside that restriction is not found. The grid is then
        // emptied rather than left on the customer before.
        req_sql = QStringLiteral("select * from strclient where clt_cod = ?");
        req_sql += p.customersBelowCondition(" and");
        // A null customer is searched as an empty text.
        Rs1 = db::Recordset::open(Db1, req_sql, {line.customer.isNull() ? QString() : line.customer});
        std::vector<QStringList> customer;
        if (!Rs1->eof())
            customer.push_back({Rs1->text("clt_cod"), Rs1->text("clt_nom"), Rs1->text("clt_resp"), Rs1->text("clt_cp"),
                                Rs1->text("clt_vil")});
        DBGrid9->setRows(customer);
    }
}

// Prepares the frame before any value is loaded. The number box is hidden because a changed line
// keeps its number, and the validate button waits for the price to be left or for a text line to
// be recognised.
void XA_facges::setUpLineChange(const FacgesProfile& p) {
    Txtlg->setVisible(false);
    Frame5->setVisible(true);
    Label17->setCaption(p.libsCaption);
    for (QWidget* w : std::initializer_list<QWidget*>{Label41, Label47, Txtuni, Txtnbre, Txtori})
        w->setVisible(p.unitBoxesOnChange.contains(w->objectName()));
    Frame300->setVisible(false);
    Frame7_l->setVisible(true);
    cmdvalide_l->setVisible(false);
    Frame15->setVisible(p.beverageLines);
    pxConverted_.clear();   // a loaded line's price was never converted here
    // The stored price is without VAT, so the entry goes back to "HT". pxConverted_ is emptied
    // first, otherwise Option3_Click could put back the price typed for the line before.
    Option3[0]->setValue(true);
}

void XA_facges::fillPricedLineBoxes(const FacgesProfile& p, const LineCard& c) {
    Txtqtel->setText(c.qtel);
    Txtpa->setText(c.pa);
    Txtpx->setText(c.px);
    Txtremx->setText(c.remx);
    Txtpv->setText(c.pv);
    Txtht->setText(c.ht);
    txttar = c.tar;
    Txttva->setText(c.tva);
    Txtcde->setText(c.cde);
    Txtcpta->setText(c.cpta);
    Txtrep->setText(c.rep);
    // The optional values of the card are present or not; where one is missing, the box keeps the
    // text it had.
    if (c.comm) txtcomm->setText(*c.comm);
    Txtori->setText(c.ori);
    if (c.bl) Txtbl->setText(*c.bl);
    if (c.nbre) Txtnbre->setText(*c.nbre);
    if (c.uni) Txtuni->setText(*c.uni);
    Txtdat->setText(c.dat);
    if (!headerCopies_) headerCopies_ = std::array<QString, 3>{txtcfm, txtcsf, Txtremf};
    txtcfm = c.cfm;
    txtcsf = c.csf;
    Txtremf = c.remf;
    if (c.refedt) txtrefedt->setText(*c.refedt);
    txtconsig->setText(c.consig);
    txtdeconsig->setText(c.deconsig);
    if (p.beverageLines) {
        for (auto [box, text] : {std::pair{txtnc, &c.nc}, std::pair{txtcu, &c.cu}, std::pair{txtqc, &c.qc},
                                 std::pair{txtvo, &c.vo}, std::pair{txtva, &c.va}, std::pair{txtap, &c.ap},
                                 std::pair{Txtemb, &c.emb}, std::pair{txtpemb, &c.pemb}, std::pair{Txtgra, &c.gra},
                                 std::pair{txtcnam, &c.cnam}, std::pair{txtdrt, &c.drt}, std::pair{txtdl, &c.dl},
                                 std::pair{txtcl, &c.cl}})
            box->setText(*text);
        txtaccise = c.accise;
        // The packaging frame and the button that opens it exclude each other: a line with a
        // deposit shows the frame at once, another line offers the button.
        Frame14->setVisible(c.depositShown);
        cmdconsig->setVisible(!c.depositShown);
    }
}

// With outstanding stock, the storage key, stock, minimum and weight are looked up afresh for the
// loaded line, and the weight is later stored by lineValues. The other editions show the storage
// key the line itself holds.
void XA_facges::showLoadedLineStock(const FacgesProfile& p, const data::DocumentLine& line, const LineCard& c) {
    if (p.outstandingStockOnLine) {
        qm_qtel = line.quantity;
        const OutstandingStock s = outstandingStockOf(*Db1, line);
        qm_art = s.ref;
        qm_col = s.col;
        txtrefstk->setText(qm_art);
        txtcolstk->setText(qm_col);
        qmstk = s.stock;
        qmmtk = s.minimum;
        poidun = s.weight;
        lblstk->setCaption(QStringLiteral("Stock actuel : ") + vb::Format(qmstk, QStringLiteral("### ##0.000")));
        lblpoid->setCaption(QStringLiteral("Poids : ") + vb::Format(poidun, QStringLiteral("##0.000")));
        Frame23->setVisible(true);
    } else {
        txtrefstk->setText(c.refstk);
        txtcolstk->setText(c.colstk);
    }
}

void XA_facges::LoadLineFields() {
    const FacgesProfile& p = profile();
    Frame12->setVisible(false);
    const int row = DBGrid4->currentIndex().isValid() ? DBGrid4->currentIndex().row() : -1;
    if (row < 0 || !Db2) return;
    Txtlg->setText(DBGrid4->cell(row, 0));
    // The line is read again from the database, not from the grid, which may be out of date. The
    // first two refusals leave the screen as it was; a line that has gone also refreshes the grid,
    // so that it cannot be chosen again.
    const OpenedLine opened = openLineForChange(Db2, Txtno->Text(), Txtlg->Text());
    switch (opened.outcome) {
    case LineOpening::DocumentGone: ui::MsgBox(kDocumentGoneText); return;
    case LineOpening::Transferred: ui::MsgBox(kTransferredText); return;
    case LineOpening::LineGone:
        ui::MsgBox(kLineGoneText);
        ShowLineSelection();
        return;
    case LineOpening::Opened: break;
    }
    const data::DocumentLine& line = opened.line;
    // As for a new line, the footer waits until the line is validated or
    // given up: the line's write shows the document again, footer included.
    Option100[2]->setEnabled(false);
    showLineCustomer(p, line);
    // Both are kept before the boxes are filled: the image goes to the write, and loadedLine_
    // gives the write its line number and the price-only rule its point of comparison.
    rs4Image_ = opened.image;
    loadedLine_ = line;
    setChanging(true);
    setAdding(false);
    // Setting the reference below must not search the articles, since a single match would replace
    // the stored line's article. The flag is cleared straight after, for the case where the text
    // did not change.
    aig_clt = 1;

    setUpLineChange(p);

    const LineCard c = lineCardOf(p, line);
    Txtart->setText(c.art);
    aig_clt = 0;
    Txtcok->setText(c.cok);
    filledArticle_ = articleKey();   // the stored line's own article: its price stays
    Txtfam->setText(c.fam);
    Txtsfam->setText(c.sfam);
    txtssfam->setText(c.ssfam);
    Txtlib->setText(c.lib);
    Txtlibs->setText(c.libs);
    // A text line consists of its memo, so the loading stops here: no price box is filled, and the
    // line can be validated at once.
    if (Txtcok->Text() == kTextLineColour) {
        txtmemo->setText(c.memo);
        Frame12->setVisible(true);
        cmdvalide_l->setVisible(true);
        txtmemo->setFocus();
        return;
    }
    fillPricedLineBoxes(p, c);
    showLoadedLineStock(p, line, c);
    // TX lines, and DATE lines where the edition has them, show a designation without amounts.
    // They are loaded in full before the boxes are hidden, so the values written back are those of
    // the line and not those of an earlier one.
    if (Txtart->Text() == QLatin1String("TX") || (p.dateLines && Txtart->Text() == QLatin1String("DATE"))) {
        Frame15->setVisible(false);
        for (QWidget* w : std::initializer_list<QWidget*>{Txtqtel, Txtpa, Txtpx, Txtpv, Txtht, Txtnbre, Txtuni, Txtremx})
            w->setVisible(false);
        cmdvalide_l->setVisible(Txtart->Text() == QLatin1String("TX"));
        Txtlib->setFocus();
        return;
    }
    if (p.pricesIncludeVat) {
        // uni_ttc is the unit price with VAT that the computation reads through lineAmountInput;
        // it has to match the loaded line before the amounts are next computed.
        txtttc->setText(c.ttc);
        uni_ttc = c.uniTtc;
    } else {
        // Not stored in this edition: shown from the line's own amounts, not
        // left as the line entered before had it.
        txtttc->setText(loadedLineTtc());
    }
    if (p.showsLignage) {
        txtjoueur->setText(c.joueur);
        txtligne->setText(c.ligne);
        txtjoueur->setFocus();
        return;
    }
    (p.beverageLines ? Txtpx : Txtqtel)->setFocus();
}

std::optional<QString> XA_facges::typedLineBox() {
    // Returns the number in its stored form, or nothing once the user has been told and the focus
    // is back in the box, so the caller has only to stop.
    const std::optional<QString> lg = typedLineNumber(Txtlg->Text());
    if (!lg) {
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(kBadLineNumberText);
        Txtlg->setFocus();
    }
    return lg;
}
