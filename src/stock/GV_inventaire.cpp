// Provisional inventory screen: opening, the inventory date, the line list and
// its actions (valuation, recalculation, print, transfer).
#include "stock/GV_inventaire.h"
#include "shell/guarded.h"

#include "platform/db/cursor.h"
#include "platform/print/surface.h"
#include "platform/ui/layout.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"
#include "stock/inventory_print.h"
#include "stock/movements.h"
#include "stock/stock_grids.h"

using namespace stock;

namespace {

// The line list, in order (heading, field).
const std::vector<GridColumn>& lineColumns() {
    // Built once on the first call and handed out by reference. The order matters beyond display:
    // DBGrid2_HeadClick turns a column index into a field through this list, and
    // Cmdsupprime_l_Click reads the line number from cell 0, so fac_lg must stay first.
    static const std::vector<GridColumn> c = {
        {"Ligne", "fac_lg"},         {"Article", "fac_art"},   {"", "fac_cok"},         {"désignation", "fac_lib"},
        {"Quantité", "fac_qte"},     {"P.Achat", "fac_pa"},    {"P.Inventaire", "fac_inv"}, {"HT ", "fac_ht"},
        {"Consigne", "fac_nbre"},    {"P.U.", "fac_pu"},       {"HT Consigne", "fac_ht_con"}, {"Total", "fac_tot"},
    };
    return c;
}

// The article list, in order.
const QStringList& articleFields() {
    // Must keep the same length and order as articleHeadings(): both hold 18 entries matched by
    // position. DBGrid1_HeadClick sorts by this index, and DBGrid1_DblClick takes cells 0 and 1 as
    // the reference and colour, so ref_art and col_art must stay in front.
    static const QStringList f = {"ref_art", "col_art", "lib_art",  "tva_art",  "fam_art",  "sfam_art",
                                  "ssfam_art", "ta1_eur", "tri1",   "tri2",     "tri3",     "tri4",
                                  "dpr_eur", "ta10_eur", "ta11_eur", "ta17_art", "uni_art", "drt_art"};
    return f;
}
const QStringList& articleHeadings() {
    // Headings are paired with articleFields() by position only. An empty text still holds its
    // place; dropping one would shift the headings after it onto the wrong fields.
    static const QStringList h = {"Référence",   "",          "libellé",      "TVA",        "Famille",     "S/Famille",
                                  "S/S/Famille", "Prix Vente", "TRI1",        "",           "",            "",
                                  "Dernier P.A.", "Prix Rétro", "Retro cave", "Inventaire", "Type A/B",    "Droit"};
    return h;
}

} // namespace

// Only builds the controls and the article model. The databases are opened in Form_Load, so the
// selection methods must cope with null handles until then.
GV_inventaire::GV_inventaire() {
    setObjectName("GV_inventaire");
    setCaption(QStringLiteral("GARVELINE - Saisie de l'inventaire provisoire"));
    using namespace ui::layout;
    const QString valuation = QStringLiteral(" Mise à jour Valeur d'Inventaire à partir de la fiche \"article\"");
    // One entry per control: its name, the member that receives it, its caption, the name of its
    // container, its place in twips, then its limits and handlers. Containers are referred to by
    // name, and each one stands in the table before the controls placed in it.
    const Item items[] = {
        {"Frame5", Frame5, "", "", twips(120, 60, 15240, 1260)},
        {"", label(), "date Inventaire", "Frame5", twips(240, 270, 1400, 285)},
        {"Mskfin", Mskfin, "", "Frame5", twips(1680, 210, 1500, 345)},
        {"cmdvaldate", cmdvaldate, "OK", "Frame5", twips(3300, 180, 900, 405), {}, click(&GV_inventaire::cmdvaldate_Click)},
        {"cmdcalinv", cmdcalinv, valuation, "Frame5", twips(120, 690, 5900, 450), {}, click(&GV_inventaire::cmdcalinv_Click)},
        {"cmdrecal", cmdrecal, " Recalcul de l'Inventaire", "Frame5", twips(6140, 690, 2700, 450), {}, click(&GV_inventaire::cmdrecal_Click)},
        {"CmdImp", CmdImp, "Impression de l'Inventaire", "Frame5", twips(8960, 690, 2900, 450), {}, click(&GV_inventaire::CmdImp_Click)},
        {"cmdtransfert", cmdtransfert, "Transfert de l'inventaire ", "Frame5", twips(11980, 690, 2900, 450), {}, click(&GV_inventaire::cmdtransfert_Click)},
        {"Label2", Label2, "SAISIE DE L'INVENTAIRE", "", twips(120, 1380, 15240, 285)},
        {"DBGrid2", DBGrid2, "", "", twips(120, 1680, 15240, 3480), {}, headClick(&GV_inventaire::DBGrid2_HeadClick)},
        {"DBGrid1", DBGrid1, "LES ARTICLES", "", twips(120, 1680, 15240, 3480), {}, {headClick(&GV_inventaire::DBGrid1_HeadClick), dblClick(&GV_inventaire::DBGrid1_DblClick)}},
        {"Frame3", Frame3, "Lignes", "", twips(120, 5280, 3000, 900)},
        {"cmdajout_l", cmdajout_l, "&Ajouter", "Frame3", twips(120, 330, 1320, 405), {}, click(&GV_inventaire::cmdajout_l_Click)},
        {"Cmdsupprime_l", Cmdsupprime_l, "&Supprimer", "Frame3", twips(1560, 330, 1320, 405), {}, click(&GV_inventaire::Cmdsupprime_l_Click)},
        {"Frame1", Frame1, "", "", twips(3240, 5280, 12120, 4500)},
        {"", label(), "N° Ligne", "Frame1", twips(120, 300, 900, 255)},
        {"Txtlg", Txtlg, "", "Frame1", twips(1020, 240, 720, 315), {.length = 4}},
        {"", label(), "Référence ", "Frame1", twips(1860, 300, 1000, 255)},
        {"Txtart", Txtart, "", "Frame1", twips(2880, 240, 1860, 315), {.length = 13}, change(&GV_inventaire::Txtart_Change)},
        {"Txtcok", Txtcok, "", "Frame1", twips(4800, 240, 600, 315), {.length = 3}, lostFocus(&GV_inventaire::Txtcok_LostFocus)},
        {"Txtlib", Txtlib, "", "Frame1", twips(5460, 240, 6480, 315), {.length = 62}, {change(&GV_inventaire::Txtlib_Change), lostFocus(&GV_inventaire::Txtlib_LostFocus)}},
        {"", label(), "Quantité", "Frame1", twips(120, 780, 900, 255)},
        {"Txtqtel", Txtqtel, "", "Frame1", twips(1020, 720, 1200, 315), {.length = 10, .chars = 7}, {gotFocus(&GV_inventaire::Txtqtel_GotFocus), lostFocus(&GV_inventaire::Txtqtel_LostFocus)}},
        {"", label(), "P.Achat Unitaire", "Frame1", twips(2300, 780, 1700, 255)},
        {"Txtpa", Txtpa, "", "Frame1", twips(4020, 720, 1100, 315), {.length = 10, .chars = 7}},
        {"", label(), "Prix Inventaire", "Frame1", twips(5250, 780, 1550, 255)},
        {"Txtpx", Txtpx, "", "Frame1", twips(6820, 720, 1100, 315), {.length = 10, .chars = 7}},
        {"", label(), "H.T. ligne ", "Frame1", twips(8050, 780, 1000, 255)},
        {"Txtht", Txtht, "", "Frame1", twips(9070, 720, 1100, 315), {.length = 10, .chars = 7}},
        {"", label(), "Total de la ligne :", "Frame1", twips(7300, 1260, 1750, 255)},
        {"txttot", txttot, "", "Frame1", twips(9070, 1200, 1500, 315)},
        {"Txtfam", Txtfam, "", "Frame1", twips(120, 1200, 600, 315), {.hidden = true}},
        {"Txtsfam", Txtsfam, "", "Frame1", twips(780, 1200, 600, 315), {.hidden = true}},
        {"Txtori", Txtori, "", "Frame1", twips(1440, 1200, 600, 315), {.hidden = true}},
        {"Frame15", Frame15, "", "Frame1", twips(120, 1680, 8100, 1020)},
        {"", label(),
         "Nb Caisse   Cont.Unitaire       Qté Cols     Volume Alcool          Volume  %           Alccol Pur        ",
         "Frame15", twips(120, 240, 7900, 255)},
        {"txtnc", txtnc, "", "Frame15", twips(120, 540, 900, 315), {.length = 4}, lostFocus(&GV_inventaire::txtnc_LostFocus)},
        {"txtcu", txtcu, "", "Frame15", twips(1300, 540, 1080, 315), {.length = 7, .chars = 6}},
        {"txtqc", txtqc, "", "Frame15", twips(2650, 540, 1080, 315), {.length = 5}, lostFocus(&GV_inventaire::txtqc_LostFocus)},
        {"txtva", txtva, "", "Frame15", twips(4000, 540, 1080, 315), {.length = 7, .chars = 6}},
        {"txtvo", txtvo, "", "Frame15", twips(5450, 540, 1080, 315), {.length = 7, .chars = 6}},
        {"txtap", txtap, "", "Frame15", twips(6850, 540, 1080, 315), {.length = 7, .chars = 6}},
        {"Frame2", Frame2, "EMBALLAGES", "Frame1", twips(8340, 1680, 3600, 1020)},
        {"", label(), "Quantité", "Frame2", twips(120, 300, 1000, 255)},
        {"Txtemb", Txtemb, "", "Frame2", twips(120, 600, 900, 315), {.length = 4}, lostFocus(&GV_inventaire::Txtemb_LostFocus)},
        {"", label(), "Prix Unitaire", "Frame2", twips(1800, 300, 1300, 255)},
        {"txtpemb", txtpemb, "", "Frame2", twips(1800, 600, 1200, 315), {.length = 7, .chars = 6}, lostFocus(&GV_inventaire::txtpemb_LostFocus)},
        {"Frame4", Frame4, "", "Frame1", twips(120, 2880, 4200, 900)},
        {"cmdvalide_l", cmdvalide_l, "&Valider", "Frame4", twips(120, 300, 1800, 450), {}, click(&GV_inventaire::cmdvalide_l_Click)},
        {"cmdannul_l", cmdannul_l, "A&nnuler", "Frame4", twips(2160, 300, 1800, 450), {}, click(&GV_inventaire::cmdannul_l_Click)},
    };
    // The control pointers have no initial value in the class, so nothing may use them before this
    // call.
    build(this, items);
    // Sizes are given in twips and converted for the screen: at 15 twips per pixel, 15600 by 10000
    // gives 1040 by 666. The widest controls end at 120 + 15240 = 15360 and Frame1 ends at 5280 +
    // 4500 = 9780, so both fit.
    resize(int(15600 / ui::twipsPerPixelX()), int(10000 / ui::twipsPerPixelY()));
    Label2->setAlignment(Qt::AlignCenter);
    for (ui::CommandButton* b : {cmdcalinv, cmdrecal, CmdImp, cmdtransfert}) {
        QFont small = b->font();
        small.setPointSize(8);
        b->setFont(small);
    }
    // This label has no member of its own and is found by type; it is the only label the table
    // puts in Frame15. Its single text carries the headings of six boxes, spaced with blanks, so
    // its font decides whether they line up with the boxes.
    if (auto* counts = Frame15->findChild<QLabel*>()) {
        QFont small = counts->font();
        small.setPointSize(8);
        counts->setFont(small);
    }
    Label2->setStyleSheet(QStringLiteral("background-color: rgb(255, 192, 128);"));
    DBGrid2->setHeadings(headings(lineColumns()));
    DBGrid1->setHeadings(articleHeadings());
    // Created here because showArticles uses Data1 without testing it. The line model, by
    // contrast, is created by selectLines when first needed.
    Data1 = new ui::QueryModel(this);
    Data1->setHeadings(articleHeadings());
    DBGrid1->setModel(Data1);

}

GV_inventaire::~GV_inventaire() = default;

// ---------------------------------------------------------------- selections

void GV_inventaire::selectLines(const QString& where, const QVariantList& params, const QString& sort) {
    // Db2 is null before Form_Load or when opening failed; the list and linesShown_ then stay as
    // they were.
    if (!Db2) return;
    // The statement is kept because CmdImp_Click reads the same selection again for the print.
    // Values travel as parameters, while where and sort are pasted in as they are: they must be
    // SQL written by the program, and sort needs its own leading blank, as in " order by fac_art".
    linesShown_ = SqlText{QStringLiteral("Select * from strinventaire where ") + where + sort, params};
    if (!lines_) lines_ = new ui::QueryModel(this);
    showQuery(DBGrid2, lines_, Db2, linesShown_.sql, linesShown_.params, lineColumns());
}

void GV_inventaire::selectLinesOfDate(const QString& sort) {
    // The date is taken from the box at each call and compared as text with fac_date, so what the
    // box holds at that moment decides which lines are listed.
    selectLines(QStringLiteral("fac_date = ?"), {date()}, sort);
}

void GV_inventaire::showArticles(const SqlText& q, const QString& sort) {
    if (!Db1) return;
    // The sort is added here and not stored in the query, so that DBGrid1_HeadClick can run the
    // same selection again with another order.
    Data1->setQuery(Db1, q.sql + sort, q.params, articleFields());
}

// The article list re-sorted by a heading: the last reference selection.
void GV_inventaire::DBGrid1_HeadClick(int col) {
    // The index is checked before it is used on the field list. Column 7, headed "Prix Vente",
    // gives " order by ta1_eur".
    if (col < 0 || col >= articleFields().size()) return;
    shell::guarded([this, col] { showArticles(req_sql1, QStringLiteral(" order by ") + articleFields().at(col)); });
}

// ---------------------------------------------------------------- opening and the date

void GV_inventaire::Form_Load() {
    // The entry frames, the line buttons and the four actions start hidden; cmdvaldate_Click
    // reveals the line buttons and the actions once the date is accepted.
    DBGrid1->setVisible(false);
    DBGrid2->setVisible(false);
    Frame1->setVisible(false);
    Frame2->setVisible(false);
    Frame3->setVisible(false);
    Frame4->setVisible(false);
    // Proposes 1 April of the current year: in 2024 the box holds "01/04/2024", which has the ten
    // characters cmdvaldate_Click asks for.
    Mskfin->setText(QStringLiteral("01/04/") + vb::Date().toString(QStringLiteral("yyyy")));
    aig_clt = 0;
    for (ui::CommandButton* b : {cmdcalinv, cmdrecal, CmdImp, cmdtransfert}) b->setVisible(false);
    // The openings run in order inside one guard. If one fails, the handles after it stay null and
    // the list stays hidden, which is why the other methods test Db1 and Db2 before using them.
    shell::guarded([this] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("inventaire.mdb")));
        Db3 = db::Database::open(shell::dataFile(QStringLiteral("stocks.mdb")));
        // Lists the lines of the proposed date before the user has confirmed it.
        selectLinesOfDate(QStringLiteral(" Order by fac_art,fac_cok"));
        DBGrid2->setVisible(true);
    });
}

void GV_inventaire::cmdvaldate_Click() {
    // Every line, movement and print carries this date: it must be a real one.
    if (Mskfin->Text().size() != 10 || !vb::IsDate(Mskfin->Text())) {
        ui::MsgBox(QStringLiteral("date non valide"));
        Mskfin->setFocus();
        return;
    }
    shell::guarded([this] {
        // selectLines would return without a word on a null Db2. Raising here reports the failure
        // and skips the steps below, so the date stays open and the actions stay hidden.
        if (!Db2) db::raise(db::errFileNotFound, QStringLiteral("Fichier inventaire.mdb non ouvert."));
        selectLinesOfDate(QStringLiteral(" Order by fac_date desc,fac_art,fac_cok"));
        Frame3->setVisible(true);
        // Each action reads the date from this box again. Locking it keeps entry, valuation, print
        // and transfer on the date that was checked.
        Mskfin->setEnabled(false);
        cmdvaldate->setVisible(false);
        for (ui::CommandButton* b : {cmdcalinv, cmdrecal, CmdImp, cmdtransfert}) b->setVisible(true);
    });
}

// The cancel argument is not touched, so this handler never holds the screen open.
void GV_inventaire::Form_Unload(bool&) {
    // The amounts of the date are made consistent before leaving; a
    // recalculation that fails is reported and the screen still closes.
    if (Db2) shell::guarded([this] { recalculate(true); });
}

// ---------------------------------------------------------------- valuation and recalculation

void GV_inventaire::cmdcalinv_Click() {
    ui::setMousePointer(ui::vbHourglass);
    // The work gets the path and the date, not the screen's Db2 handle. Only the count comes back,
    // and it chooses what is shown next.
    const int lines = valuateInventory(gl_chemin, date());
    ui::setMousePointer(ui::vbDefault);
    if (lines == 0) {
        // With no line valued there is no message; the list is narrowed to the lines of the date
        // whose fac_cpt is still 'N', the same condition cmdtransfert_Click lists by.
        selectLines(QStringLiteral("fac_cpt = 'N' and fac_date = ?"), {date()}, QString());
        return;
    }
    ui::MsgBox(QStringLiteral("recalcul de la mise à jour des prix d'inventaire terminée"));
    selectLinesOfDate(QStringLiteral(" ORDER BY fac_lg desc"));
}

// Shared by the button and by Form_Unload, which puts its own guard around it. The report argument
// governs only the final message; the recalculation and the new list happen either way.
void GV_inventaire::recalculate(bool report) {
    const int lines = recalculateInventory(gl_chemin, date());
    if (lines == 0) {
        selectLinesOfDate(QString());
        return;
    }
    if (report) ui::MsgBox(QStringLiteral("recalcul terminé"));
    // Reloads the list so that it shows the recalculated amounts, highest line number first.
    selectLinesOfDate(QStringLiteral(" ORDER BY fac_lg desc"));
}

void GV_inventaire::cmdrecal_Click() { recalculate(true); }

void GV_inventaire::DBGrid2_HeadClick(int col) {
    const QString field = columnField(lineColumns(), col);
    // A column without a field has nothing to sort by. Otherwise the whole date is listed again:
    // column 4 gives " Order By fac_qte".
    if (field.isEmpty()) return;
    shell::guarded([this, &field] { selectLinesOfDate(QStringLiteral(" Order By ") + field); });
}

// ---------------------------------------------------------------- print

void GV_inventaire::CmdImp_Click() {
    if (!Db2) return;
    int lines = 0;
    shell::guarded([this, &lines] {
        // Counted before the printer dialog, so an empty date never opens it. If the query fails,
        // lines keeps its 0 and the print stops here too.
        lines = Db2->scalar(QStringLiteral("select count(*) from strinventaire where fac_date = ?"), {date()}).toInt();
    });
    if (lines == 0) {
        ui::MsgBox(QStringLiteral("Aucune ligne d'inventaire au ") + date() + QStringLiteral(" : rien à imprimer."));
        return;
    }
    print::PrintSurface& p = print::Printer();
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        // Cancelling drops the document and puts the page back to portrait, since the dialog works
        // on the printer and p is a reference obtained from print::Printer().
        p.killDoc();
        p.setOrientation(QPageLayout::Portrait);
        return;
    }
    // Uses its own catch and not shell::guarded, because a failure must also end the document and
    // restore the portrait page.
    try {
        p.setForeColor(Qt::black);
        p.setDrawWidth(6);
        // Sorting by family first brings the lines of one family together for the print. The call
        // also sets linesShown_, which the cursor below runs again.
        selectLinesOfDate(QStringLiteral(" ORDER BY fac_fam,fac_art,fac_cok"));
        if (!Db2) return;
        // the lines read one after the other, whatever their number
        db::Cursor rows(Db2, linesShown_.sql, linesShown_.params);
        // printInventory pulls the lines through this function: each call fills one line and
        // returns true, and false marks the end. It holds rows by reference, so the cursor must
        // live until the print is done. The price passed on is fac_inv, the inventory price, and
        // not the purchase price fac_pa.
        const InventoryWalk next = [&rows](InventoryPrintLine& l) {
            if (!rows.next()) return false;
            l.family = rows.text("fac_fam");
            l.ref = rows.text("fac_art");
            l.col = rows.text("fac_cok");
            l.label = rows.text("fac_lib");
            l.quantity = rows.number("fac_qte");
            l.price = rows.number("fac_inv");
            l.value = rows.number("fac_ht");
            l.deposit = rows.number("fac_ht_con");
            l.total = rows.number("fac_tot");
            return true;
        };
        printInventory(p, next, inventoryTitle(date()), vb::Now());
        p.endDoc();
    } catch (const std::exception& e) {
        ShowDataAccessError(e);
        p.endDoc();
        p.setOrientation(QPageLayout::Portrait);
    }
}

// ---------------------------------------------------------------- transfer

void GV_inventaire::cmdtransfert_Click() {
    // The waiting lines are listed before the question, so the user sees what the answer applies
    // to.
    selectLines(QStringLiteral("fac_cpt = 'N' and fac_date = ?"), {date()}, QStringLiteral(" order by fac_art"));
    // The test on Db2 matters because selectLines then leaves the grid alone, and its row count
    // would belong to an earlier list. With nothing waiting, the method ends silently.
    if (!Db2 || DBGrid2->rowCount() == 0) return;
    if (ui::MsgBox(QStringLiteral("êtes-vous sûr de vouloir transférer ces écritures d'inventaire ?"),
                   ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
        return;
    ui::setMousePointer(ui::vbHourglass);
    const TransferResult r = transferInventory(gl_chemin, date());
    ui::setMousePointer(ui::vbDefault);
    // The grid was filled before the question was answered, and another workstation can transfer
    // the lines in between. The count returned by the transfer therefore decides, not the rows on
    // screen.
    if (r.lines == 0) {
        ui::MsgBox(QStringLiteral("Ces lignes d'inventaire ont déjà été transférées par un autre poste."));
        return;
    }
    ui::MsgBox(QStringLiteral("transfert terminé - Veuillez faire un recalcul du stock"));
}

#include "moc_GV_inventaire.cpp"
