// Document manager, list side: opening, the list and its searches, kind
// choice and sorts, the stock-shortage lists and closing the screen.
#include "documents/XA_facges.h"
#include "data/document_states.h"
#include "shell/edition.h"
#include "documents/guarded.h"

#include "data/textforms.h"
#include "platform/db/pages.h"
#include "platform/os/os.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/mvfinit.h"

#include <QScrollBar>
#include <QStyledItemDelegate>

using namespace documents;

namespace {


// Field values joined as text; a Null field adds nothing.
QString joined(const db::Recordset& rs, std::initializer_list<const char*> parts) {
    // A part that begins with a space is copied as it stands; any other part is a field name whose
    // value is added. So {"rep_cod", " # ", "rep_nom"} gives the code, the separator and the name,
    // and a separator without its leading space would be looked up as a field.
    QString out;
    for (const char* p : parts) {
        if (p[0] == ' ') out += QString::fromLatin1(p);
        else out += vb::Str(rs.value(QString::fromLatin1(p)));
    }
    return out;
}

// Columns count from 0. applyListQuery() gives these two the amount format and the right-aligning
// delegate, so a change in the column order of the list must be carried over here.
bool isMoneyColumn(int col) { return col == 5 || col == 6; }

// Amounts of the list stand against the right edge of their column, so
// their decimals line up as on a printed list.
class RightAlignedAmounts : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
protected:
    // The base call comes first because it fills the option from the model and could replace an
    // alignment set before it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

} // namespace

// The caption is kept twice, as the grid's window title and in a label. Only DBGrid3 has
// lbltitre3; another grid passed here writes to lbltitre1, the label shown and hidden with
// DBGrid1.
void XA_facges::setGridCaption(ui::DataGrid* g, const QString& caption) {
    g->setWindowTitle(caption);
    (g == DBGrid3 ? lbltitre3 : lbltitre1)->setCaption(caption);
}

// ---------------------------------------------------------------- opening

const FacgesProfile& XA_facges::screenProfile() const { return facgesProfile(gl_spe_cod); }

// The profile comes from screenProfile(), which a derived manager overrides, and is kept by
// address, so it must outlive the screen. It and kind_ are set first because the later steps read
// them. The files must be open before the combos and text articles are read, and the first list
// read comes last.
void XA_facges::Form_Load() {
    profile_ = &screenProfile();
    kind_ = shell::documentKindOf(*this);
    guarded([&] {
        layOutForEdition();
        CentreForm(*this, windowTitle(), 0);
        aig_clt = 0;
        setDocumentMode(QStringLiteral("CRE"));
        txttyp = QStringLiteral("X");
        setUpKindChoice();
        openFiles();
        fillCustomerCombos();
        fillParameterCombos();
        readTextArticles();
        if (profile_->standardOrdersAndShortages) {
            // "N" is the default; the presence of the file alone turns it to "O", whatever the
            // file holds.
            gv_ostr = QStringLiteral("N");
            gl_chemin_app = os::appDir();
            if (os::fileExists(shell::appFile(QStringLiteral("OSTRELIA.ZC")))) gv_ostr = QStringLiteral("O");
        }
        // layOutForEdition() had set this to 0, which makes RefreshDocumentList() return early
        // while the boxes are being filled. From here on it really reads, so this must stay after
        // the set-up and before the first refresh.
        aig_option = 1;
        lblrelance->setCaption(QString());
        RefreshDocumentList();
    });
}

// Sets the starting state of the widgets from the profile without reading a database. openFiles()
// later shows Image1, Image2 and Frame7 again where the profile asks for them, so it has to run
// after this method.
void XA_facges::layOutForEdition() {
    const FacgesProfile& p = *profile_;
    Frame13->setVisible(false);
    // 14400 twips are 10 inches at 1440 twips to the inch; at 15 twips per pixel the width becomes
    // 960 pixels. The height is left alone.
    if (!p.keepsDesignedWidth) resize(int(14400 / ui::twipsPerPixelX()), height());
    for (QWidget* w : std::initializer_list<QWidget*>{cmdtransec1, cmdtransec2, Image1, Image2, DBGrid1, lbltitre1})
        w->setVisible(false);
    if (!p.articleGridDimensions) {
        for (int c : {4, 5, 6, 7, 8, 11, 12}) DBGrid2->setColumnHidden(c, true);
        DBGrid2->setHeadings({QStringLiteral("Référence"), QString(), QStringLiteral("stockage"), QStringLiteral("libellé"),
                              QStringLiteral("Année"), QStringLiteral("H"), QStringLiteral("L"), QStringLiteral("E"),
                              QStringLiteral("Rad."), QStringLiteral("Famille"), QStringLiteral("S/Fam"),
                              QStringLiteral("P.Auto"), QStringLiteral("Type PA"), QStringLiteral("Réf. Stockage"), QString()});
    }
    Frame8->setVisible(p.showsLignage);
    txtmemo_clt->setVisible(false);
    aig_option = 0;
    // Starting criteria, which listSearch() reads back as text. The customer box starts at 999999,
    // the value selnom_Change() also puts back when a typed name does not single out one customer.
    selmontht->setText(QStringLiteral("0"));
    Selfac->setText(QStringLiteral("0"));
    selmontttc->setText(QStringLiteral("0"));
    selclt->setText(QStringLiteral("999999"));
    lblsolcpt->setCaption(QString());
    montant_sold->setCaption(QString());
    DBGrid3->setColumnHidden(12, false);
    // Columns 7 and 8 stand in for each other: the same flag shows one and hides the other.
    DBGrid3->setColumnHidden(7, !p.listShowsEmpreinte);
    DBGrid3->setColumnHidden(8, p.listShowsEmpreinte);
    Frame31->setVisible(p.showsStoragePanel);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame20, Frame23, Frame27, Frame6, DBGrid9, Frame7, Frame21, Frame22,
                                                      DBGrid13, Frame30, Frame100, Frame300, DBGrid2, Label41,
                                                      Label47, DBGrid17, DBGrid5})
        w->setVisible(false);
    Frame29->setVisible(p.showsCommercial);
    cmdtypcde->setVisible(p.showsStandardOrderButton);
}

// The box follows kind_ here, not the reverse. Signals stay blocked from the first change to the
// last, so that filling the box does not run its handlers, which would set the kind again and ask
// for a refresh before the files are open.
void XA_facges::setUpKindChoice() {
    const QStringList entries = kindEntries(*profile_, context());
    Combo10->blockSignals(true);
    Combo10->Clear();
    for (const QString& e : entries) Combo10->AddItem(e);
    Combo10->setText(entries.isEmpty() ? QString() : entries.first());
    const Kind k = kind();
    // Kind::Other gets no caption or colour here; the grid keeps those it has.
    if (k != Kind::Other) {
        setGridCaption(DBGrid3, listCaption(*profile_, k, true));
        QPalette pal = DBGrid3->palette();
        pal.setColor(QPalette::Base, listColour(k));
        DBGrid3->setPalette(pal);
    }
    Combo10->setText(openingKindEntry(*profile_, context(), k));
    Combo10->blockSignals(false);
}

// Db1 is opened first because the surcharge below, then the combos and the text articles, are read
// from it. Db2 is not opened here: it depends on the kind, so RefreshDocumentList() sees to it.
void XA_facges::openFiles() {
    const Context c = context();
    Db1 = db::Database::open(dataFile(QStringLiteral("zendaro.mdb")));
    if (profile_->opensAccounting(c)) Db4 = db::Database::open(dataFile(QStringLiteral("compta.mdb")));
    xt_maj = 0;
    if (!profile_->surchargeRateField.isEmpty()) {
        // The default surcharge of a new document; none without its VAT row "6".
        db::RecordsetPtr rs = db::Recordset::open(
            Db1, QStringLiteral("Select * from strparfac where par1_cde = '6'"));
        if (!rs->eof()) xt_maj = rs->number(profile_->surchargeRateField);
    }
    if (profile_->standardOrdersAndShortages) {
        // The shortage lists read Db7; their handlers do nothing while it is empty. The two images
        // that call them up are shown only after it has been opened.
        db6 = db::Database::open(shell::dataFile(QStringLiteral("typecde.mdb")));
        Db7 = db::Database::open(shell::dataFile(QStringLiteral("frs_zendaro.mdb")));
        Image2->setVisible(true);
        Image1->setVisible(true);
    }
    if (profile_->multiDepot) {
        Label2->setCaption(QStringLiteral("Servi par"));
        Txtrep->setEnabled(false);
        Frame7->setVisible(true);
        // The first match wins: 0 for the user of the ostrane depot, 1 for that of tarbel, 2 for
        // anyone else. listSearch() hands the same index on as depotOption. Should setting the
        // option raise a click, the refresh returns at once because aig_option is still 0.
        const int option = c.atDepot(shell::depots().ostrane.user) ? 0 : c.atDepot(shell::depots().tarbel.user) ? 1 : 2;
        Option1[size_t(option)]->setValue(true);
        Combo16->setVisible(true);
    }
}

// Both customer boxes use the same query and row text and differ in their model, leading row and
// counter. A model is created on the first call and given a new query on later ones.
void XA_facges::fillCustomerCombos() {
    const Party& party = profile_->party;
    const QString cod = party.field("cod"), nom = party.field("nom"), vil = party.field("vil");
    req_sql = QStringLiteral("Select %1, %2, %3 from %4").arg(cod, nom, vil, party.table) +
              profile_->customersBelowCondition(" where") +
              QStringLiteral(" order by %1,%2").arg(nom, vil);
    // One row per customer: the boxes read the rows as they are scrolled.
    const auto rowText = [cod, nom, vil](const ui::QueryModel::Row& r) {
        // The code must stay first: Combo1_LostFocus() takes the first six characters of this text
        // as the customer. The field names are captured by value because the model goes on using
        // this function after the method has returned.
        return r.text(cod) + QStringLiteral(" # ") + r.text(nom) + QStringLiteral(" # ") + r.text(vil);
    };
    for (auto [combo, model, first, count] :
         {std::tuple{Combo1, &customerModel_, party.allRow, &nbre_combo1},
          std::tuple{Combo1b, &customerModelB_, party.chooseRow, &nbre_combo1b}}) {
        if (!*model) *model = new ui::QueryModel(this);
        (*model)->setLeadingRows({first});
        (*model)->setRowText(rowText);
        (*model)->setQuery(Db1, req_sql, {}, {cod, nom, vil});
        // Without this, selecting a row could run the Combo1 handlers, which write selclt and
        // refresh the list.
        combo->blockSignals(true);
        combo->setListModel(*model);
        // Row 0 is the leading row, not a customer. It is the 1 in the count below: with 40 query
        // rows known so far, the counter becomes 41.
        combo->setListIndex(0);
        *count = 1 + (*model)->knownQueryRows();   // the count follows apart
        combo->blockSignals(false);
    }
}

// The counters rise with each row read, so an empty table leaves 0. The first entry is selected
// only if there is one.
void XA_facges::fillParameterCombos() {
    Combo6->Clear();
    nbre_combo6 = 0;
    db::RecordsetPtr rs = db::Recordset::open(Db1, QStringLiteral("Select * from strparrgt order by cde_rglt"));
    for (; !rs->eof(); rs->moveNext(), ++nbre_combo6)
        Combo6->AddItem(joined(*rs, {"cde_rglt", " # ", "lib_rglt", " # ", "a", "b", "c"}));
    if (Combo6->ListCount() > 0) Combo6->setText(Combo6->List(0));

    Combo16->Clear();
    nbre_combo16 = 0;
    rs = db::Recordset::open(Db1, QStringLiteral("Select * from strparrep order by rep_cod"));
    for (; !rs->eof(); rs->moveNext(), ++nbre_combo16) Combo16->AddItem(joined(*rs, {"rep_cod", " # ", "rep_nom"}));
    if (Combo16->ListCount() > 0) Combo16->setText(Combo16->List(0));

    if (profile_->multiDepot) {
        Combo14->Clear();
        // The blank entry comes first and is the one selected below, so no type is set until the
        // user picks one.
        Combo14->AddItem(QStringLiteral("  "));
        rs = db::Recordset::open(Db1, QStringLiteral("select * from strtypconc"));
        for (; !rs->eof(); rs->moveNext()) Combo14->AddItem(joined(*rs, {"typ_code", " # ", "typ_lib"}));
        Combo14->setText(Combo14->List(0));
    }
}

// Each name of the profile is looked up as an article under the column code TXT. A missing one is
// announced and skipped: it gets no entry in txtmemo_art, and the names after it are still read.
void XA_facges::readTextArticles() {
    for (const QString& name : profile_->textArticles) {
        db::RecordsetPtr rs = db::Recordset::open(
            Db1, QStringLiteral("select memo_art from strarticle where ref_art = ? and col_art = 'TXT'"), {name});
        if (rs->eof()) {
            ui::MsgBox(QStringLiteral("Créer le Texte ") + name);
            continue;
        }
        const QString memo = rs->textAt(0);
        txtmemo_art.insert(name, memo);
        // Both names fill the same field, so where a profile has the two, the later one in its
        // list stays.
        if (name == QLatin1String("DECHET") || name == QLatin1String("LIBELLE")) txtmemo_dechet = memo;
    }
}

// ---------------------------------------------------------------- the list

ListSearch XA_facges::listSearch() const {
    // The boxes are taken as they stand; the LostFocus handlers have to put number and amount
    // texts into their normal form beforehand.
    ListSearch s;
    s.selclt = selclt->Text();
    s.selfac = Selfac->Text();
    s.selmontht = selmontht->Text();
    s.selmontttc = selmontttc->Text();
    // Stays so when no option is checked; with Option1[1] checked it becomes 1.
    s.depotOption = AllDepots;
    for (int i = 0; i < 3; ++i)
        if (Option1[size_t(i)]->isChecked()) s.depotOption = i;
    return s;
}

// The searches, the kind choice and the closing of a document all come here to read the list anew.
// The customer labels are cleared in any case, but nothing is read while the screen is opening
// (aig_option 0) or a document is displayed. A caller that leaves a document must therefore hide
// Frame100 first, or the list stays as it was.
void XA_facges::RefreshDocumentList() {
    txtmemo_clt->setVisible(false);
    lblsolcpt->setCaption(QString());
    montant_sold->setCaption(QString());
    lblrelance->setCaption(QString());
    if (aig_option == 0 || !Frame100->isHidden()) return;

    Combo10->setEnabled(true);
    Frame100->setVisible(false);
    Frame200->setVisible(true);
    const Kind k = kind();
    const QString file = documentFile(*profile_, k);
    // The file goes with the kind, so it is opened again at each refresh. A kind without a file
    // goes on with the Db2 already open, and nothing is read if there is none.
    if (!file.isEmpty()) Db2 = db::Database::open(dataFile(file));
    if (!Db2) return;
    if (profile_->depotTotals) showDepotTotals();
    // This query is kept as the unsorted base. DBGrid3_HeadClick() starts from it each time, so a
    // new sort replaces the former one, and a refresh drops the sort.
    req_list_ = buildListQuery(*profile_, listSearch());
    req_sql = req_list_.sql();
    applyListQuery(req_list_);
    applyListButtons();
    setAdding(false);
    setChanging(false);
    // Cleared with the entry state as the list comes back; otherwise Form_Unload() would take the
    // next document merely displayed for one still in entry.
    linesTouched_ = false;
    ui::setMousePointer(ui::vbDefault);
    const QColor colour = listColour(k);
    // A kind without a valid colour leaves the grid's background as it is.
    if (colour.isValid()) {
        QPalette pal = DBGrid3->palette();
        pal.setColor(QPalette::Base, colour);
        DBGrid3->setPalette(pal);
    }
}

// Totals go into the window caption for delivery notes and invoices only; for another kind the
// caption is left unchanged.
void XA_facges::showDepotTotals() {
    const Kind k = kind();
    if (k == Kind::BLV) {
        setCaption(deliveryTotalsCaption(depotTotals(*Db2, QStringLiteral(" WHERE fac_cpt <>" DOC_TRANSFERRED_SQL), {})));
    } else if (k == Kind::FAC) {
        // The month is the first six characters of today's sortable date. SQL counts from 1, so
        // substr(fac_datf,1,6) takes the same six characters, and both dates must have the same
        // layout for the comparison to hold.
        const QString month = data::sortableDate(vb::Date()).left(6);
        setCaption(invoiceTotalsCaption(depotTotals(*Db2, QStringLiteral(" WHERE substr(fac_datf,1,6) = ?"), {month}), month));
    }
}

// Displays a query without touching req_list_, so a sorted variant can be shown while the base is
// kept. The model, the amount formats and the delegate are set up on the first call only; later
// calls just change the query.
void XA_facges::applyListQuery(const ListQuery& q) {
    shown_ = q;
    if (!listModel_) {
        listModel_ = new ui::QueryModel(this);
        auto* amounts = new RightAlignedAmounts(DBGrid3);
        for (int c = 0; c < int(listColumns(*profile_).size()); ++c)
            if (isMoneyColumn(c)) {
                // A Null amount shows as an empty cell, so it can be told from a real zero.
                listModel_->setFormat(c, [](const QVariant& v) { return v.isNull() ? QString() : data::amount2(v.toDouble()); });
                DBGrid3->setItemDelegateForColumn(c, amounts);
            }
    }
    QStringList fields;
    // The fields must follow the order of the columns, because the money columns and the document
    // number are found by position.
    for (const ListColumn& c : listColumns(*profile_)) fields << c.field;
    listModel_->setQuery(Db2, shown_.sql(), shown_.params, fields);
    DBGrid3->setModel(listModel_);
}

// The number is read from column 0. The text is empty when no row is current or the row lies past
// the end, such as row 3 of a list of 3 rows, so callers must test for it.
QString XA_facges::currentNumber() const {
    const int r = DBGrid3->Row();
    if (r < 0 || r >= DBGrid3->rowCount()) return QString();
    return DBGrid3->cell(r, 0);
}

// Most widgets are set both ways at each refresh. The flags depotFrame, hideNewDocument and
// hideDiscountBoxes act in one direction: when one is not set, its widgets keep the state they
// already have.
void XA_facges::applyListButtons() {
    const ListButtons b = listButtons(*profile_, context(), kind());
    for (QWidget* w : std::initializer_list<QWidget*>{cmdconsig, Frame14, Frame5, Frame9, Frame15, DBGrid4, DBGrid11})
        w->setVisible(false);
    DBGrid3->setVisible(true);
    txtliv5->setVisible(b.deliveryLine5);
    cmdtransfert1->setVisible(b.transfer);
    cmdtransfert2->setVisible(b.transfer);
    if (!b.transferCaption.isEmpty()) cmdtransfert2->setText(b.transferCaption);
    if (b.hideNewDocument) {
        cmdajout1->setVisible(false);
        cmdajout2->setVisible(false);
    }
    mnuTransfertBL->setVisible(b.quoteToDeliveryNote);
    cmdtransec1->setVisible(b.transferToInvoice);
    cmdtransec2->setVisible(b.transferToInvoice);
    cmdsupprime->setVisible(b.remove);
    Label3->setCaption(b.referenceCaption);
    Label4->setCaption(QStringLiteral("          du"));
    if (b.depotFrame) Frame27->setVisible(true);
    if (b.hideDiscountBoxes) {
        Txtrem->setVisible(false);
        Txtesc->setVisible(false);
    }
}

// ---------------------------------------------------------------- searches

void XA_facges::Combo10_Click() { Combo10_LostFocus(); }

// The kind must be set before the refresh, which picks the documents file by it. A text that
// matches no kind leaves the kind and the caption alone, yet the list is still read again. A click
// comes here too, so choosing an entry and then leaving the box refreshes twice.
void XA_facges::Combo10_LostFocus() {
    if (const auto choice = kindFromEntry(*profile_, Combo10->Text())) {
        kind_ = choice->kind;
        gl_typ_doc = kindCode(kind_);
        setGridCaption(DBGrid3, choice->caption);
    }
    RefreshDocumentList();
}

void XA_facges::Combo1_Click() { Combo1_LostFocus(); }

void XA_facges::Combo1_LostFocus() {
    // Only the code in front of the separator is wanted: "000123 # ..." gives 000123. The leading
    // row goes through the same cut.
    selclt->setText(Combo1->Text().left(6));
    RefreshDocumentList();
}

void XA_facges::selclt_LostFocus() {
    RefreshDocumentList();
}

void XA_facges::Option1_Click(int) { RefreshDocumentList(); }

void XA_facges::Selfac_LostFocus() {
    // The normal form is written back into the box because listSearch() reads the box itself; the
    // two amount searches below work the same way.
    Selfac->setText(normaliseNumberSearch(Selfac->Text()));
    RefreshDocumentList();
}

void XA_facges::selmontht_LostFocus() {
    selmontht->setText(normaliseAmountSearch(selmontht->Text()));
    RefreshDocumentList();
}

void XA_facges::selmontttc_LostFocus() {
    selmontttc->setText(normaliseAmountSearch(selmontttc->Text()));
    RefreshDocumentList();
}

void XA_facges::selnom_Change() {
    // A value of 1 makes this handler skip one change of the name and then resets itself, so it
    // must be set again for each change that is to be ignored.
    if (aig_clt == 1) {
        aig_clt = 0;
        return;
    }
    guarded([&] {
        const QString typed = vb::Trim(selnom->Text());
        if (!Db1) return;
        // The names that start with the typed text (an index range on the name).
        const Party& party = profile_->party;
        const QString nom = party.field("nom");
        // A half-open range: names from the typed text up to, but not including, the end of the
        // prefix, whatever their case. Typing MAR takes MARBRE and leaves out MAS.
        QString where = QStringLiteral(" where %1 >= ? COLLATE NOCASE and %1 < ? COLLATE NOCASE").arg(nom);
        where += profile_->customersBelowCondition(" and");
        // Two values for the two question marks of the condition, in that order. The list query
        // and the count share both, so they must select the same customers.
        const QVariantList params{typed, db::prefixEnd(typed)};
        req_sql = QStringLiteral("Select * from ") + party.table + where + QStringLiteral(" order by ") + nom;
        // The look-up grid shows the first customers found; the count decides.
        db::RecordsetPtr rs = db::Recordset::open(
            Db1, QStringLiteral("Select %1, %2, %3, %4, %5 from %6")
                         .arg(party.field("cod"), nom, party.field("resp"), party.field("cp"), party.field("vil"), party.table) +
                     where + QStringLiteral(" order by %1, %2 limit 200").arg(nom, party.field("vil")),
            params);
        // Values are read by position: the order of the fields in the select is the order of the
        // grid's columns, and the code at position 0 is used again below.
        std::vector<QStringList> rows;
        for (; !rs->eof(); rs->moveNext())
            rows.push_back({rs->textAt(0), rs->textAt(1), rs->textAt(2), rs->textAt(3), rs->textAt(4)});
        DBGrid9->setRows(rows);
        // The customer box goes to the first customer found.
        if (!rows.empty() && customerModel_) {
            // The row is looked up by code because this box holds the whole customer list and its
            // leading row, so its row numbers are not those of the look-up grid.
            const int row = customerModel_->findRow(party.field("cod"), rows.front().at(0));
            if (row >= 0) {
                // Otherwise the Combo1 handler could put the first of several matches into selclt
                // and refresh the list.
                Combo1->blockSignals(true);
                Combo1->setListIndex(row);
                Combo1->blockSignals(false);
            }
        }
        // Only none, one or several matters. Fewer than two rows settle it at once; beyond that
        // the count stops at 2, so 50 matching customers give 2 and no single customer is chosen.
        const int found = rows.size() < 2
                              ? int(rows.size())
                              : Db1->scalar(QStringLiteral("select count(*) from (select 1 from ") + party.table + where +
                                                 QStringLiteral(" limit 2)"),
                                             params)
                                    .toInt();
        // Put back first, so that a customer found by an earlier text does not remain when the new
        // one matches none or several.
        selclt->setText(QStringLiteral("999999"));
        if (found == 1) selclt->setText(rows.front().at(0));
    });
}

// ---------------------------------------------------------------- sorts

void XA_facges::DBGrid3_HeadClick(int col) {
    const QString field = sortFieldOfColumn(*profile_, col);
    // The selection is empty until the first list read, so there is nothing to sort before it. A
    // column without a sort field ignores the click.
    if (field.isEmpty() || !Db2 || req_list_.selection.isEmpty()) return;
    applyListQuery(sortedBy(req_list_, field));
}

void XA_facges::DBGrid1_HeadClick(int col) {
    static const char* const fields[] = {"RUP_REF", "RUP_COL", "RUP_LIB", "RUP_FRS"};
    guarded([&] {
        // The range check comes before the array is indexed. The four fields follow the order of
        // the columns in applyShortageQuery(), so column 2 sorts on RUP_LIB.
        if (col < 0 || col > 3 || !Db7 || req_fic18.isEmpty()) return;
        applyShortageQuery(req_fic18 + QStringLiteral(" Order By ") + QString::fromLatin1(fields[col]));
    });
}

// ---------------------------------------------------------------- stock-shortage lists

void XA_facges::Image1_DblClick() { showShortageList(QStringLiteral("REF"), QStringLiteral("LES ARTICLES EN RUPTURE DE REFERENCE")); }

void XA_facges::Image2_DblClick() { showShortageList(QStringLiteral("STK"), QStringLiteral("LES ARTICLES EN RUPTURE DE STOCK")); }

// Works as a switch: while the grid is displayed, a double-click on either image only hides it, so
// going from one list to the other takes two. The type goes straight into the SQL text; the
// callers pass the fixed codes REF and STK.
void XA_facges::showShortageList(const QString& type, const QString& caption) {
    if (!DBGrid1->isHidden()) {
        DBGrid1->setVisible(false);
        lbltitre1->setVisible(false);
        return;
    }
    guarded([&] {
        if (!Db7) return;
        // Kept without its order, so that DBGrid1_HeadClick() can add another one.
        req_fic18 = QStringLiteral("Select * from strrupture where rup_typ = '") + type + QStringLiteral("'");
        applyShortageQuery(req_fic18 + QStringLiteral(" Order by rup_ref"));
        setGridCaption(DBGrid1, caption);
        DBGrid1->setVisible(true);
        lbltitre1->setVisible(true);
        // Raised before its caption label, which so ends on top where the two overlap.
        DBGrid1->raise();
        // the caption stands over the document list: on its own background
        lbltitre1->setAutoFillBackground(true);
        lbltitre1->raise();
    });
}

// Reads the rows into memory and replaces the grid's content; an empty result empties the grid.
void XA_facges::applyShortageQuery(const QString& sql) {
    req_sql = sql;
    db::RecordsetPtr rs = db::Recordset::open(Db7, sql);
    std::vector<QStringList> rows;
    for (; !rs->eof(); rs->moveNext())
        rows.push_back({rs->text("RUP_REF"), rs->text("RUP_COL"), rs->text("RUP_LIB"), rs->text("RUP_FRS")});
    DBGrid1->setRows(rows);
}

// ---------------------------------------------------------------- coming back to the list

void XA_facges::Form_Activate() {
    // A document on screen keeps its list as it is until it is left.
    if (aig_option == 0 || !Frame100->isHidden() || !listModel_ || !Db2) return;
    // The number is noted as well as the row, because documents added or removed elsewhere shift
    // the rows.
    const QString number = currentNumber();
    const int before = DBGrid3->Row();
    const QString field = listColumns(*profile_).front().field;
    const bool read = guarded([&] {
        // The totals a print wrote, a change or a deletion made elsewhere:
        // the same selection and order, read again.
        if (profile_->depotTotals) showDepotTotals();
        listModel_->refresh();
    });
    // A list that cannot be read again shows nothing rather than old figures.
    if (!read) {
        listModel_->clear();
        return;
    }
    if (DBGrid3->rowCount() == 0) return;
    // The old row is kept if it still shows the same number; otherwise the number is searched for.
    // If a document above row 4 was deleted, row 4 now shows another number and the search gives
    // row 3. A document that is gone leaves the first row current.
    int row = before >= 0 && before < DBGrid3->rowCount() && DBGrid3->cell(before, 0) == number ? before : -1;
    if (row < 0 && !number.isEmpty()) row = listModel_->findRow(field, number);
    DBGrid3->setRow(row >= 0 ? row : 0);
}

// ---------------------------------------------------------------- current row and closing

void XA_facges::DBGrid3_Click() {
    const QString number = currentNumber();
    // With no current row, the globals keep the document chosen before.
    if (number.isEmpty()) return;
    gl_num_doc = number;
    gl_num_deb = number;
    gl_num_fin = number;
    gl_src_edt = shell::kSourceCurrent;
}

void XA_facges::Form_Unload(bool& cancel) {
    // A document stays in entry after its lines are validated, changed or
    // deleted, though the line's entry clears both flags: until the final
    // save writes its totals and prints it, closing keeps it on screen.
    const bool entering = ajout_ || modif_ || linesTouched_;
    const bool documentShown = !Frame100->isHidden();
    if (!documentShown) return;   // from the list: the screen closes
    // Set before any step that can fail, so that an error below leaves the screen open. From a
    // document, closing leads back to the list at most; a further close from there ends the
    // screen.
    cancel = true;
    guarded([&] {
        // Three outcomes in entry: with the first option chosen and no line touched, the entry is
        // given up; with the third chosen and Frame5 hidden, the header is checked and numbered
        // before the list returns; in any other state the user is asked to finish.
        if (entering) {
            // Back on the header after its lines changed (a refused final
            // save): giving up would leave the lines without their totals.
            if (Option100[0]->isChecked() && !linesTouched_) {
                ui::MsgBox(ajout_ ? QStringLiteral("Création non effectuée") : QStringLiteral("Modification non effectuée"));
                // Hidden before the refresh, which returns without reading while a document is
                // displayed.
                Frame100->setVisible(false);
                RefreshDocumentList();
            } else if (Option100[2]->isChecked() && Frame5->isHidden()) {
                // A refused final save leaves the document open as typed.
                if (!CheckAndNumberHeader()) return;
                Frame100->setVisible(false);
                RefreshDocumentList();
            } else {
                ui::MsgBox(QStringLiteral("Veuillez terminer votre saisie"));
            }
            return;
        }
        // A document that was only being displayed is left without a question.
        Frame13->setVisible(false);
        Frame100->setVisible(false);
        RefreshDocumentList();
    });
}
