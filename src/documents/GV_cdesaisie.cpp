/*
 * Lets the user order quickly from a customer's prepared lines, kept in typecde.mdb. A customer is
 * found by code, by name or in the combo, and these ways meet in Txtcde_LostFocus, which opens the
 * line and article grids. Quantities and second references typed in the line grid are stored cell
 * by cell, and transfer() makes an invoice or a delivery note from the lines with a quantity, then
 * prints the order sheet. The flags filling_, aig_clt and x_choix tell the change handlers that
 * the program wrote a box or cell, so they are set before the write; x_transfert silences the
 * article searches during a transfer.
 */
#include "documents/GV_cdesaisie.h"
#include "shell/guarded.h"

#include "data/numberboxes.h"
#include "data/textforms.h"
#include "documents/core/doc_numbers.h"
#include "documents/core/doc_search.h"
#include "documents/core/quick_order.h"
#include "documents/core/standard_orders.h"
#include "platform/db/cursor.h"
#include "platform/print/surface.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/XA_menu.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"
#include "shell/requests.h"
#include "stock/stock_grids.h"

using stock::GridColumn;

namespace {

const QStringList& quickLineFields() {
    // A field's place here is its column number in DBGrid2. The list must stay in step with
    // quickLineHeadings, with the two constants below and with the bare numbers used further on: 2
    // for fac_art, 6 for fac_pv, 7 and 8 for the two dates.
    static const QStringList f = {"fac_no", "fac_lg", "fac_art", "fac_cok", "fac_lib", "fac_qtel", "fac_pv", "fac_datf", "fac_dat"};
    return f;
}
const QStringList& quickLineHeadings() {
    static const QStringList h = {"N° Client", "N° Ligne",    "Référence",    "Réf 2",   "Désignation",
                                  "Qté",       "Dernier PV", "Dernière Cde", "date tri"};
    return h;
}
constexpr int kQuickQuantityColumn = 5;
constexpr int kQuickSecondRefColumn = 3;   // "Réf 2": typed too

const std::vector<GridColumn>& quickArticleColumns() {
    // DBGrid3_DblClick reads cells 0, 1 and 2 as reference, second reference and label, so this
    // order cannot change alone.
    static const std::vector<GridColumn> c = {{"Référence", "ref_art"}, {"", "col_art"}, {"Désignation Article", "lib_art"}};
    return c;
}

// A quantity as typed: no decimals shown for a whole number.
QString quickQuantityText(double q) {
    // The pattern shows up to three decimals and can leave a bare separator after a whole number:
    // "3," loses its last character and becomes "3", while "2,5" stays as it is.
    QString t = vb::Format(q, QStringLiteral("0.###"));
    if (t.endsWith(QLatin1Char(',')) || t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t;
}

} // namespace

GV_cdesaisie::GV_cdesaisie() {
    setObjectName("GV_cdesaisie");
    setCaption(QStringLiteral("Saisie rapide d'une commande"));
    using namespace ui::layout;
    // Each row gives a name, the member, a caption, the frame it stands in, a place in twips, then
    // options and event handlers. Places are relative to the named frame: Txtart at 120, 560 lies
    // inside Frame2, which itself starts at 120, 5350. The long and short transfer buttons, and
    // the two for a new document, share one handler per pair.
    const Item items[] = {
        {"Frame1", Frame1, QStringLiteral("Client"), "", twips(120, 60, 9000, 800)},
        {"Txtcde", Txtcde, QString(), "Frame1", twips(120, 300, 1000, 315), {.length = 6}, lostFocus(&GV_cdesaisie::Txtcde_LostFocus)},
        {"Txtnom", Txtnom, QString(), "Frame1", twips(1200, 300, 3150, 315), {.maxLength = 30}, {gotFocus(&GV_cdesaisie::Txtnom_GotFocus), change(&GV_cdesaisie::Txtnom_Change)}},
        {"Combo1b", Combo1b, QString(), "Frame1", twips(4500, 300, 4350, 315), {.editable = false}, {click(&GV_cdesaisie::Combo1b_Click), lostFocus(&GV_cdesaisie::Combo1b_LostFocus)}},
        {"txtmemo_clt", txtmemo_clt, QString(), "", twips(9250, 120, 5900, 700), {.readOnly = true}},
        {"DBGrid2", DBGrid2, QString(), "", twips(120, 1200, 15000, 4050),
         {.tip = QStringLiteral("Les Lignes de la Commande Type")},
         {headClick(&GV_cdesaisie::DBGrid2_HeadClick), cellChanged(&GV_cdesaisie::DBGrid2_CellChanged)}},
        {"", gridCaption("DBGrid2"), QString(), "", twips(120, 950, 15000, 250)},
        {"Frame2", Frame2, QStringLiteral("Recherche sur les Articles"), "", twips(120, 5350, 6000, 1300)},
        {"", label(), QStringLiteral("Référence"), "Frame2", twips(120, 280, 1200, 260)},
        {"Txtart", Txtart, QString(), "Frame2", twips(120, 560, 1800, 315), {.maxLength = 13}, {gotFocus(&GV_cdesaisie::Txtart_GotFocus), change(&GV_cdesaisie::Txtart_Change)}},
        {"Txtcok", Txtcok, QString(), "Frame2", twips(2000, 560, 700, 315), {.length = 3}, change(&GV_cdesaisie::Txtcok_Change)},
        {"", label(), QStringLiteral("Désignation"), "Frame2", twips(2900, 280, 1500, 260)},
        {"txtdesig", txtdesig, QString(), "Frame2", twips(2900, 560, 2950, 315), {.maxLength = 60}, {gotFocus(&GV_cdesaisie::txtdesig_GotFocus), change(&GV_cdesaisie::txtdesig_Change)}},
        {"DBGrid3", DBGrid3, QString(), "", twips(120, 6950, 8500, 2650), {.tip = QStringLiteral("Les Articles")}, {headClick(&GV_cdesaisie::DBGrid3_HeadClick), dblClick(&GV_cdesaisie::DBGrid3_DblClick)}},
        {"", gridCaption("DBGrid3"), QString(), "", twips(120, 6700, 8500, 250)},
        {"Frame3", Frame3, QString(), "", twips(6250, 5350, 5000, 1300), {.hidden = true}},
        {"", label(), QStringLiteral("Saisir le texte désiré"), "Frame3", twips(120, 200, 3000, 260)},
        {"txtmemo", txtmemo, QString(), "Frame3", twips(120, 480, 4000, 700)},
        {"cmdValide", cmdValide, QStringLiteral("OK"), "Frame3", twips(4200, 600, 700, 400), {}, click(&GV_cdesaisie::cmdValide_Click)},
        {"Image2", Image2, QStringLiteral("Tout / Qté"), "", twips(8800, 6700, 1500, 450), {}, click(&GV_cdesaisie::Image2_Click)},
        {"cmdajout2", cmdajout2, QStringLiteral("Nouveau document"), "", twips(8800, 7300, 2800, 450), {}, click(&GV_cdesaisie::cmdajout2_Click)},
        {"cmdajout1", cmdajout1, QStringLiteral("+"), "", twips(11700, 7300, 500, 450), {}, click(&GV_cdesaisie::cmdajout2_Click)},
        {"cmdtransfert2", cmdtransfert2, QStringLiteral("Transfert en Facture"), "", twips(8800, 7900, 2800, 450), {}, click(&GV_cdesaisie::cmdtransfert2_Click)},
        {"cmdtransfert1", cmdtransfert1, QStringLiteral("F"), "", twips(11700, 7900, 500, 450), {}, click(&GV_cdesaisie::cmdtransfert2_Click)},
        {"cmdtransfert4", cmdtransfert4, QStringLiteral("Transfert en Bons L"), "", twips(8800, 8500, 2800, 450), {}, click(&GV_cdesaisie::cmdtransfert4_Click)},
        {"cmdtransfert3", cmdtransfert3, QStringLiteral("B"), "", twips(11700, 8500, 500, 450), {}, click(&GV_cdesaisie::cmdtransfert4_Click)},
    };
    build(this, items);
    // The size is given in twips like the places above; at 15 twips a pixel it makes 1026 by 660
    // pixels.
    resize(int(15400 / ui::twipsPerPixelX()), int(9900 / ui::twipsPerPixelY()));
    DBGrid2->setHeadings(quickLineHeadings());
    // Column 8 stays in the grid though it is not seen: DBGrid2_HeadClick sorts by its field when
    // the visible date heading is clicked.
    DBGrid2->setColumnHidden(8, true);
    DBGrid2->setEditable(true);
    // the quantity typed in place: never negative
    data::declareNumberColumn(DBGrid2, kQuickQuantityColumn, data::NumberKind::PositiveQuantity);
    Data3 = new ui::QueryModel(this);
}

GV_cdesaisie::~GV_cdesaisie() = default;

void GV_cdesaisie::Form_Load() {
    // Opening both files and the first fill stand in one guarded block, so a failure at any of
    // these steps leads to the same fallback below.
    const bool opened = shell::guarded([this] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("typecde.mdb")));
        // the surcharge row is read by each document; a missing one only means no surcharge
        ResetEntry();
    });
    if (opened) return;
    // Files that cannot be read are reported; the screen still opens, reset,
    // without its customers, and does nothing without its files.
    Db1.reset();
    // Both are dropped even if one did open. With Db1 empty, the second ResetEntry runs no
    // customer query and so cannot fail again on the same file; the handlers test Db1 and Db2
    // before using them.
    Db2.reset();
    ResetEntry();
}

void GV_cdesaisie::ResetEntry() {
    Combo1b->Clear();
    // The placeholder starts with kNoCustomer, so choosing it passes "999999" to Txtcde_LostFocus,
    // which treats it as no customer chosen.
    Combo1b->AddItem(QStringLiteral("999999 # Choisir un client"));
    if (Db1) {
        db::Cursor c(Db1, QStringLiteral("select clt_cod, clt_nom, clt_vil from strclient order by clt_nom"));
        while (c.next())
            Combo1b->AddItem(c.text("clt_cod") + QStringLiteral(" # ") + c.text("clt_nom") + QStringLiteral(" # ") + c.text("clt_vil"));
    }
    Txtcde->setEnabled(true);
    Txtnom->setEnabled(true);
    // The grids are hidden before the boxes are cleared further down. The article handlers give up
    // while DBGrid2 is hidden, so emptying Txtart and Txtcok starts no search, and a hidden
    // DBGrid2 also lets the combo choose a customer again.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdtransfert1, cmdtransfert2, cmdtransfert3, cmdtransfert4, cmdajout1,
                                                      cmdajout2, Image2, txtmemo_clt, Frame2, DBGrid2, DBGrid3})
        w->hide();
    Frame1->show();
    Combo1b->setCurrentIndex(0);
    Frame3->hide();
    txtmemo->setPlainText(QString());
    Txtcde->setText(QString());
    Txtart->setText(QString());
    Txtcok->setText(QString());
    // "C" means the full list of lines is on show, "T" those with a quantity; Image2_Click
    // switches between the two.
    aig_visu = QStringLiteral("C");
    x_choix.clear();
    x_transfert = QStringLiteral("N");
}

void GV_cdesaisie::Combo1b_Click() { Combo1b_LostFocus(); }

void GV_cdesaisie::Combo1b_LostFocus() {
    // A visible line grid means the customer is already settled, so leaving the combo must not
    // load another one.
    if (DBGrid2->isVisibleTo(this)) return;
    // Entries read "000123 # name # town": the first six characters are the code. An empty combo
    // gives an empty text, which Txtcde_LostFocus turns into "999999".
    Txtcde->setText(Combo1b->currentText().left(6));
    Txtcde_LostFocus();
}

void GV_cdesaisie::Txtcde_LostFocus() {
    // An empty code counts as no customer, and the user is sent to the name box to search instead.
    if (Txtcde->Text().trimmed().isEmpty()) Txtcde->setText(data::kNoCustomer);
    if (Txtcde->Text() == data::kNoCustomer) {
        Txtnom->setText(QString());
        Txtnom->setFocus();
        return;
    }
    // Set before Txtnom is filled below: Txtnom_Change uses up this flag and returns, so the name
    // the program writes is not taken for a typed search.
    aig_clt = 1;
    // A short code is padded before the look-up: "123" becomes "000123", the form the customer
    // table is searched by.
    Txtcde->setText(data::code6(Txtcde->Text().trimmed()));
    if (!Db1 || !Db2) return;
    shell::guarded([this] {
        db::Cursor c(Db1, QStringLiteral("select clt_nom, clt_memo from strclient where clt_cod = ?"), {customer()});
        if (!c.next()) {
            ui::MsgBox(QStringLiteral("ce code client n'existe pas"));
            return;
        }
        // Code and name are locked once the customer is found; ResetEntry unlocks them for the
        // next document.
        Txtcde->setEnabled(false);
        Txtnom->setEnabled(false);
        Txtnom->setText(c.text("clt_nom"));
        txtmemo_clt->setText(c.text("clt_memo"));
        showLines(QString(), {}, QStringLiteral("fac_art"));
        DBGrid2->show();
        txtmemo_clt->show();
        Frame2->show();
        showArticles(QString(), {}, QStringLiteral("ref_art, col_art"));
        DBGrid3->show();
        for (QWidget* w : std::initializer_list<QWidget*>{cmdtransfert1, cmdtransfert2, cmdtransfert3, cmdtransfert4, Image2,
                                                          cmdajout1, cmdajout2})
            w->show();
    });
}

void GV_cdesaisie::Txtnom_GotFocus() {
    // After an unknown code aig_clt is still 1, since no name was written. Entering the empty name
    // box puts it back to 0, or the first letter typed would be taken for the program's own and
    // ignored.
    if (Txtnom->Text().isEmpty()) aig_clt = 0;
}

void GV_cdesaisie::Txtnom_Change() {
    if (aig_clt == 1) {
        aig_clt = 0;
        return;
    }
    // The name search runs while no customer is chosen, that is with an empty code or "999999".
    if (!(customer().isEmpty() || customer() == data::kNoCustomer) || !Db1) return;
    const QString t = Txtnom->Text().trimmed();
    QStringList rows;
    shell::guarded([&] {
        // The start of the name is compared at the length typed, ignoring ASCII case: "dup" has
        // length 3 and finds "DUPONT". Being a plain comparison and not a pattern, it takes a
        // typed % or _ literally. An empty text has length 0 and matches any name that is not
        // null.
        db::Cursor c(Db1,
                     QStringLiteral("select clt_cod, clt_nom, clt_vil from strclient where substr(clt_nom, 1, ?) = ? "
                                    "collate nocase order by clt_nom"),
                     {int(t.size()), t});
        while (c.next()) rows << c.text("clt_cod") + QStringLiteral(" # ") + c.text("clt_nom") + QStringLiteral(" # ") + c.text("clt_vil");
    });
    // Refilled after the guarded read, so the cursor is finished before the combo changes. If the
    // read fails, the combo holds just the rows gathered so far.
    Combo1b->Clear();
    for (const QString& r : rows) Combo1b->AddItem(r);
    if (!rows.isEmpty()) Combo1b->setCurrentIndex(0);
    // A single match is opened at once, as if the user had picked it and left the combo.
    if (rows.size() == 1) Combo1b_LostFocus();
}

// ---------------------------------------------------------------- lines

void GV_cdesaisie::showLines(const QString& condition, const QVariantList& params, const QString& order) {
    // Kept so that a click on a heading, or a re-read after a conflict, can show the same
    // selection again in another order.
    linesCondition_ = condition;
    linesParams_ = params;
    if (!Db2) return;
    // The customer fills the first placeholder and the condition's values follow, so the condition
    // must be a piece of SQL starting with " and" whose placeholders are in the order of params.
    // Line "000" is left out.
    QVariantList all{customer()};
    all << params;
    db::Cursor c(Db2,
                 QStringLiteral("select * from strtyplig where fac_no = ? and fac_lg <> '000'") + condition +
                     QStringLiteral(" order by ") + order,
                 all);
    std::vector<QStringList> rows;
    // shown_ is rebuilt together with the rows, so index n of one is index n of the other. It
    // holds the values as read, which DBGrid2_CellChanged later hands to the store functions to
    // detect a change made elsewhere.
    shown_.clear();
    while (c.next()) {
        QStringList r;
        for (const QString& f : quickLineFields()) r << c.text(f);
        r[kQuickQuantityColumn] = quickQuantityText(c.number("fac_qtel"));
        r[6] = vb::Format(c.number("fac_pv"), QStringLiteral("Currency"));
        rows.push_back(r);
        shown_.push_back({c.text("fac_lg"), c.number("fac_qtel"), c.text("fac_cok")});
    }
    // Filling the grid would otherwise reach DBGrid2_CellChanged as if each cell had been typed.
    filling_ = true;
    DBGrid2->setRows(rows);
    filling_ = false;
}

void GV_cdesaisie::DBGrid2_CellChanged(int row, int col) {
    // Leaves out the program's own writes, any row without an entry in shown_, and a screen whose
    // files did not open.
    if (filling_ || row < 0 || row >= int(shown_.size()) || !Db2) return;
    ShownLine& l = shown_[size_t(row)];
    if (col == kQuickSecondRefColumn) {
        const QString typed = DBGrid2->cell(row, col).trimmed().toUpper();
        shell::guarded([&] {
            // The second reference as last read goes along with the new one; a false answer means
            // the stored line no longer matches it, and the lines are read again. After a success
            // the copy in shown_ must follow, or the next edit would look like a conflict.
            if (documents::storeTypedSecondReference(*Db2, customer(), l.line, l.secondRef, typed)) {
                l.secondRef = typed;
                filling_ = true;
                DBGrid2->setCell(row, col, typed);
                filling_ = false;
                return;
            }
            ui::MsgBox(QStringLiteral("Cette ligne a été modifiée par un autre poste : la Réf 2 relue est affichée."));
            showLines(linesCondition_, linesParams_, QStringLiteral("fac_lg"));
        });
        // A refused text (too long) leaves the line as it was read.
        if (DBGrid2->cell(row, col) != l.secondRef) {
            filling_ = true;
            DBGrid2->setCell(row, col, l.secondRef);
            filling_ = false;
        }
        return;
    }
    if (col != kQuickQuantityColumn) {
        // only the quantity and "Réf 2" are typed here
        filling_ = true;
        // Nothing is stored for the other columns; showing the lines again puts back the text that
        // was overwritten, in line-number order.
        showLines(linesCondition_, linesParams_, QStringLiteral("fac_lg"));
        filling_ = false;
        return;
    }
    // An empty cell is a quantity of 0: the line is not ordered this time.
    const QString typed = DBGrid2->cell(row, col).trimmed();
    const documents::NumberReading r =
        documents::readNumberBox(typed, documents::NumberBox{QStringLiteral("La quantité"), documents::NumberKind::PositiveQuantity});
    // A refused entry counts as 0 here just so that the range test can be evaluated; it never gets
    // stored, because the branch below returns.
    const double q = r.accepted() ? r.value : 0;
    // A readable number can still be too large: 100000 is accepted by the reading and stopped
    // here, with its own message. Either way the cell goes back to the quantity in shown_.
    if (!r.accepted() || q > 99999) {
        ui::MsgBox(r.accepted() ? QStringLiteral("La quantité doit être un nombre de 0 à 99999.") : r.refusal,
                   ui::vbOKOnly + ui::vbExclamation);
        filling_ = true;
        DBGrid2->setCell(row, col, quickQuantityText(l.quantity));
        filling_ = false;
        return;
    }
    // A case article takes whole cases: a fraction is said, not rounded away
    // when the document is made.
    QString refusal;
    // A quantity of 0 cancels the line and needs no check against the article.
    if (q != 0 && Db1)
        shell::guarded([&] {
            const QString ref = DBGrid2->cell(row, 2);
            const auto article = documents::readQuickOrderArticle(*Db1, ref, documents::pricingColour(l.secondRef));
            refusal = documents::quickOrderQuantityRefusal(article, l.secondRef, q);
        });
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbOKOnly + ui::vbExclamation);
        filling_ = true;
        DBGrid2->setCell(row, col, quickQuantityText(l.quantity));
        filling_ = false;
        return;
    }
    shell::guarded([&] {
        // The earlier quantity is passed with the new one so that a change from another
        // workstation is noticed and not overwritten. If the line was read with 2 and 5 is typed,
        // l.quantity becomes 5, and the next edit is compared with 5.
        if (documents::storeTypedQuantity(*Db2, customer(), l.line, l.quantity, q)) {
            l.quantity = q;
            return;
        }
        ui::MsgBox(QStringLiteral("Cette ligne a été modifiée par un autre poste : la quantité relue est affichée."));
        showLines(linesCondition_, linesParams_, QStringLiteral("fac_lg"));
    });
}

void GV_cdesaisie::DBGrid2_HeadClick(int col) {
    if (col < 0 || col >= quickLineFields().size()) return;
    // The current selection is kept and just the order changes. Column 7, the visible date, sorts
    // by field 8, its hidden sorting twin; other columns sort by their own field.
    shell::guarded([&] { showLines(linesCondition_, linesParams_, quickLineFields().at(col == 7 ? 8 : col)); });
}

void GV_cdesaisie::showArticles(const QString& condition, const QVariantList& params, const QString& order) {
    articlesCondition_ = condition;
    articlesParams_ = params;
    if (!Db1) return;
    // "where 1 = 1" gives the condition something to follow, so it can begin with " and" or be
    // empty.
    stock::showQuery(DBGrid3, Data3, Db1,
                     QStringLiteral("select ref_art, col_art, lib_art from strarticle where 1 = 1") + condition +
                         QStringLiteral(" order by ") + order,
                     params, quickArticleColumns());
}

void GV_cdesaisie::DBGrid3_HeadClick(int col) {
    // A column without a field gives an empty name, which would leave "order by" with nothing
    // after it.
    const QString field = stock::columnField(quickArticleColumns(), col);
    if (field.isEmpty()) return;
    shell::guarded([&] { showArticles(articlesCondition_, articlesParams_, field); });
}

void GV_cdesaisie::Image2_Click() {
    // The state is changed after showLines returns, so if the read raises, the next click tries
    // the same view again.
    if (aig_visu != QLatin1String("T")) {
        showLines(QStringLiteral(" and fac_qtel > 0"), {}, QStringLiteral("fac_lg"));
        aig_visu = QStringLiteral("T");
    } else {
        showLines(QString(), {}, QStringLiteral("fac_lg"));
        aig_visu = QStringLiteral("C");
    }
}

void GV_cdesaisie::cmdajout2_Click() {
    ResetEntry();
}

// ---------------------------------------------------------------- transfer

void GV_cdesaisie::cmdtransfert2_Click() {
    transfer(documents::Kind::FAC, QStringLiteral("vente.mdb"),
             QStringLiteral("Etes-vous sûr de vouloir transférer cette commande en facture ? "));
}

void GV_cdesaisie::cmdtransfert4_Click() {
    transfer(documents::Kind::BLV, QStringLiteral("bonliv.mdb"),
             QStringLiteral("Etes-vous sûr de vouloir transférer cette commande en Bons de Livraison ? "));
}

void GV_cdesaisie::transfer(documents::Kind kind, const QString& file, const QString& question) {
    // The transfer goes on when the lines cannot be shown again.
    shell::guarded([this] { Image2_Click(); });
    // The document kind is also put in the program-wide gl_typ_doc, before the lines are read and
    // before the user confirms.
    gl_typ_doc = documents::kindCode(kind);
    bool read = false;
    shell::guarded([&] {
        // Asks for the lines with a quantity again whatever view the switch above ended on, since
        // the test below counts these rows. The read flag is set last, so a failed read stops the
        // transfer instead of passing for an empty order.
        showLines(QStringLiteral(" and fac_qtel > 0"), {}, QStringLiteral("fac_lg"));
        read = true;
    });
    if (!read) return;
    if (DBGrid2->rowCount() == 0) {
        ui::MsgBox(QStringLiteral("Aucune quantité n'a été renseignée"));
        return;
    }
    if (ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion) != ui::vbYes) return;
    print::PrintSurface& p = print::Printer();
    // named before the dialog, which proposes a PDF file of that name: else
    // the name of whatever was printed last
    p.setDocumentTitle(QStringLiteral("Commande de ") + Txtnom->Text().trimmed());
    // The printer is chosen before anything is written, so cancelling costs nothing: the typed
    // quantities stay in the prepared lines.
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        // nothing is written: the order stays as typed
        p.killDoc();
        return;
    }
    ui::setMousePointer(ui::vbHourglass);
    // While this is "O", Txtart_Change and Txtcok_Change return at once, so no article can be
    // searched or added during the writing.
    x_transfert = QStringLiteral("O");
    documents::QuickOrderOutcome outcome;
    bool written = false;
    shell::guarded([&] {
        outcome = documents::createQuickOrderDocument(gl_chemin, file, customer(), vb::Date());
        written = true;
    });
    x_transfert.clear();
    ui::setMousePointer(ui::vbDefault);
    // Two cases end here. If the call raised, written is false and no refusal is shown; if it
    // returned without a document, its refusal text tells the user why.
    if (!written || !outcome.document) {
        // nothing to print: the file chosen for the sheet is not kept for
        // the next print
        p.killDoc();
        if (written) ui::MsgBox(outcome.refusal);
        return;
    }
    lastDocument = outcome.document->number;
    // With the document made, the transfer buttons and the article grid go away, so the same order
    // cannot be transferred again from this view; the new-document buttons stay.
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid3, cmdtransfert1, cmdtransfert2, cmdtransfert3, cmdtransfert4, Image2})
        w->hide();
    shell::guarded([this] { showLines(QStringLiteral(" and fac_qtel > 0"), {}, QStringLiteral("fac_lg")); });
    // the document is whole before the sheet prints
    bool printed = false;
    // A printing error does not undo the document already written. The job is closed, printed
    // stays false, and the user is told to print again from the document screen opened below.
    try {
        documents::printOrderSheet(p, *outcome.document, vb::Date());
        printed = p.endDoc();
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
        p.endDoc();
    }
    // The orientation belongs to the shared printer, so it is set to portrait here, whether or not
    // the sheet printed.
    p.setOrientation(QPageLayout::Portrait);
    if (!printed) ui::MsgBox(QStringLiteral("Lancer une réédition de la facture"));
    // Opens the document screen on the kind just made, FAC or BLV, after a failed print too.
    shell::openScreen(QStringLiteral("XA_facges"), shell::DocumentKindRequest{kind});
}

// ---------------------------------------------------------------- search and additions

void GV_cdesaisie::Txtart_GotFocus() { txtdesig->setText(QString()); }

void GV_cdesaisie::txtdesig_GotFocus() {
    Txtart->setText(QString());
    Txtcok->setText(QString());
}

void GV_cdesaisie::Txtart_Change() {
    if (x_transfert == QLatin1String("O")) return;
    // "X" says the program wrote the box after an article was chosen. The first change handler to
    // see it clears it, so later typing searches as usual.
    if (x_choix == QLatin1String("X")) {
        x_choix.clear();
        return;
    }
    const QString r = Txtart->Text().trimmed();
    // "TX" is not searched as an article: it opens the frame where a free text line is typed.
    if (r == QLatin1String("TX")) {
        ShowTextLineFrame();
        return;
    }
    if (!DBGrid2->isVisibleTo(this)) return;
    searchReference(r);
    // When typing has narrowed the list to one article, it is taken without a double click. The
    // row is set first because DBGrid3_DblClick works on the grid's current row. Taking it adds a
    // line to the customer's list, not just a selection.
    if (DBGrid3->rowCount() == 1) {
        x_choix = QStringLiteral("X");
        DBGrid3->setRow(0);
        DBGrid3_DblClick();
    }
}

void GV_cdesaisie::Txtcok_Change() {
    if (x_transfert == QLatin1String("O")) return;
    if (x_choix == QLatin1String("X")) {
        x_choix.clear();
        return;
    }
    if (!DBGrid2->isVisibleTo(this)) return;
    searchReference(Txtart->Text().trimmed());
}

// The customer's lines and the articles whose reference begins with r.
void GV_cdesaisie::searchReference(const QString& r) {
    shell::guarded([&] {
        // The escape clause names the backslash as the character that lets a % or _ in the typed
        // text stand for itself. Lines and articles are searched with the same prefix, so both
        // grids show the same references.
        showLines(QStringLiteral(" and fac_art like ? escape '\\'"), {documents::likePrefix(r)}, QStringLiteral("fac_art, fac_cok"));
        showArticles(QStringLiteral(" and ref_art like ? escape '\\'"), {documents::likePrefix(r)}, QStringLiteral("ref_art, col_art"));
    });
}

void GV_cdesaisie::txtdesig_Change() {
    // Without a visible line grid there is no customer yet, so no search is made.
    if (!DBGrid2->isVisibleTo(this)) return;
    const QString d = txtdesig->Text().trimmed();
    shell::guarded([&] {
        showLines(QStringLiteral(" and fac_lib like ? escape '\\'"), {documents::likePrefix(d)}, QStringLiteral("fac_lib"));
        showArticles(QStringLiteral(" and lib_art like ? escape '\\'"), {documents::likePrefix(d)}, QStringLiteral("lib_art"));
    });
}

void GV_cdesaisie::DBGrid3_DblClick() {
    const int row = DBGrid3->Row();
    if (row < 0 || !Db2) return;
    // Set before the boxes are written below, so the change that follows is not taken for typing.
    // For "TX" the flag waits until cmdValide_Click writes the reference box, which would
    // otherwise open the text frame again.
    x_choix = QStringLiteral("X");
    const QString ref = DBGrid3->cell(row, 0);
    if (ref == QLatin1String("TX")) {
        ShowTextLineFrame();
        return;
    }
    QString col = DBGrid3->cell(row, 1);
    const QString label = DBGrid3->cell(row, 2);
    shell::guarded([&] {
        const QVariant known = Db2->scalar(QStringLiteral("select count(*) from strtyplig where fac_no = ? and fac_lg <> '000' "
                                                          "and fac_art like ? escape '\\'"),
                                           {customer(), documents::likePrefix(ref.trimmed())});
        // When the customer's lines already include this reference, the addition needs a second
        // reference of its own: "GRA" for a free item on Yes, "DEF" for a defective one on No.
        // Otherwise the one from the article grid is kept.
        if (known.toInt() > 0)
            col = ui::MsgBox(QStringLiteral("Cette référence sera si OUI : une GRAtuité, si NON : un DEFectueux ? "),
                             ui::vbYesNo + ui::vbQuestion) == ui::vbYes
                      ? QStringLiteral("GRA")
                      : QStringLiteral("DEF");
        const documents::AddedLine added = documents::addArticleLine(*Db2, customer(), ref, col, label);
        if (!added.refusal.isEmpty()) ui::MsgBox(added.refusal);
    });
    // Txtart is written before Txtcok because Txtcok_Change searches with the text Txtart holds at
    // that moment.
    Txtart->setText(ref);
    Txtcok->setText(col);
    shell::guarded([&] {
        // Read again after the addition, so the new line appears beside the others of the same
        // reference, ready for its quantity.
        showLines(QStringLiteral(" and fac_art like ? escape '\\'"), {documents::likePrefix(ref.trimmed())},
                  QStringLiteral("fac_art, fac_cok"));
    });
}

void GV_cdesaisie::ShowTextLineFrame() {
    // Shown before the focus is given, since a hidden box cannot receive typing.
    Frame3->show();
    txtmemo->setFocus();
}

void GV_cdesaisie::cmdValide_Click() {
    if (!Db2) return;
    shell::guarded([&] {
        const documents::AddedLine added = documents::addTextLine(*Db2, customer(), txtmemo->toPlainText());
        if (!added.refusal.isEmpty()) ui::MsgBox(added.refusal);
    });
    // The frame closes even after a refusal, which has been shown by then; the text stays in
    // txtmemo until ResetEntry empties it.
    Frame3->hide();
    Txtart->setText(QStringLiteral("TX"));
    // A change of this box runs searchReference with "TX", which brings the customer's text lines,
    // the new one included, into the grid.
    Txtcok->setText(QStringLiteral("TXT"));
}

#include "moc_GV_cdesaisie.cpp"
