// The workshop's stock-movement card.
#include "manufacturing/QM_stkges.h"

#include "platform/db/firstrow.h"
#include "platform/ui/layout.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"
#include "shell/guarded.h"

#include <QDate>

using namespace manufacturing;
using stock::Kind;

namespace manufacturing {
// Drives the card on which stock movements are browsed, added and deleted. Form_Load opens the two
// databases and shows the journal's last movement; the step buttons then move place_ by fetching
// one row at a time. showRow fills the boxes and records the row in shownRow_, ancref and anccol,
// which deletion checks. cmdajout_Click switches to entry mode, and a posting or a cancel leads
// back to the last movement. Movements are read through Db2 but written through stockFiles(). A
// step compares tri_stk, ref_stk, col_stk and rowid as one tuple, so a place still works after its
// own row is deleted.
std::optional<JournalPlace> journalStep(db::Database& stocks, JournalStep step, const JournalPlace& from) {
    const QString fields = QStringLiteral("select tri_stk, ref_stk, col_stk, rowid from strmvtstk ");
    const QString up = QStringLiteral(" order by tri_stk, ref_stk, col_stk, rowid limit 1");
    const QString down = QStringLiteral(" order by tri_stk desc, ref_stk desc, col_stk desc, rowid desc limit 1");
    const QVariantList key{from.tri, from.ref, from.col, from.rowid};
    std::optional<QVariantList> row;
    switch (step) {
    case JournalStep::First: row = db::firstRow(stocks, fields + up); break;
    case JournalStep::Last: row = db::firstRow(stocks, fields + down); break;
    case JournalStep::Next:
        row = db::firstRow(stocks, fields + QStringLiteral("where (tri_stk, ref_stk, col_stk, rowid) > (?, ?, ?, ?)") + up, key);
        break;
    case JournalStep::Previous:
        row = db::firstRow(stocks, fields + QStringLiteral("where (tri_stk, ref_stk, col_stk, rowid) < (?, ?, ?, ?)") + down,
                           key);
        break;
    }
    if (!row) return std::nullopt;
    return JournalPlace{(*row)[0].toString(), (*row)[1].toString(), (*row)[2].toString(), (*row)[3].toLongLong()};
}
} // namespace manufacturing

namespace {
// Fields and headings are matched by position, here and in the history pair below: a column added
// to one list has to be added at the same place in the other.
const QStringList kArticleGridFields{"ref_art", "col_art", "lib_art", "pri_eur", "dpr_eur", "stk1_art", "stk2_art",
                                     "stk3_art"};
const QStringList kArticleGridHeadings{"Référence", "", "Désignation", "P.A.M.P.", "Der.PA", "Stk Inv.", "Entrées",
                                       "Sorties"};
const QStringList kHistoryFields{"ref_stk", "eta_stk", "qte_stk", "dat_stk", "com_stk", "memo_stk"};
const QStringList kHistoryHeadings{"Référence", "E/S", "Quantité", "Date", "Commentaires", "COMMENTAIRES"};
// Stored in txtref as a marker, not as an article: cmdValide_Click refuses it, and
// Txtlib_LostFocus treats it like an empty reference and so searches by label.
const QString kNoReference = QStringLiteral("0000000000000");
} // namespace

// Only builds the controls and connects their handlers; no data is read before Form_Load. A row of
// the table names its container in the fourth column, and an empty name there means the form
// itself. Frmopt (browsing) and frmmaj (entry) are two button bars shown in turn, so a handler
// that shows one normally hides the other.
QM_stkges::QM_stkges(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("QM_stkges"));
    setCaption(QStringLiteral("Entrées / Sorties de stock"));
    using namespace ui::layout;
    // clang-format off
    const Item items[] = {
        {"Frame1",      Frame1,      "",                              "",       down()},
        {"cmdref",      cmdref,      "&Référence",                    "Frame1", cell(0, 0), {}, click(&QM_stkges::cmdref_Click)},
        {"txtref",      txtref,      "",                              "Frame1", cell(0, 1), {.length = 13}},
        {"txtcol",      txtcol,      "",                              "Frame1", cell(0, 2), {.length = 3, .maxWidth = 60}, lostFocus(&QM_stkges::txtcol_LostFocus)},
        {"cmdli1",      cmdli1,      "&Désignation",                  "Frame1", cell(1, 0), {}, click(&QM_stkges::cmdli1_Click)},
        {"Txtlib",      Txtlib,      "",                              "Frame1", cell(1, 1, 1, 3), {.length = 60}, lostFocus(&QM_stkges::Txtlib_LostFocus)},
        {"",            label(),     "(E)ntrée  (S)ortie ou (I)nv.",  "Frame1", cell(2, 0)},
        {"txteta",      txteta,      "",                              "Frame1", cell(2, 1), {.length = 1, .maxWidth = 40}, lostFocus(&QM_stkges::txteta_LostFocus)},
        {"Label6",      Label6,      "Stock actuel : ",               "Frame1", cell(2, 2, 1, 2)},
        {"",            label(),     "Quantité ",                     "Frame1", cell(3, 0)},
        {"txtqte",      txtqte,      "",                              "Frame1", cell(3, 1), {.length = 6}, lostFocus(&QM_stkges::txtqte_LostFocus)},
        {"",            label(),     "Prix ",                         "Frame1", cell(3, 2)},
        {"txtpri",      txtpri,      "",                              "Frame1", cell(3, 3), {.length = 14}, {gotFocus(&QM_stkges::txtpri_LostFocus), lostFocus(&QM_stkges::txtpri_LostFocus)}},
        {"",            label(),     "Date du mouvement",             "Frame1", cell(4, 0)},
        {"mskdatstk",   mskdatstk,   "",                              "Frame1", cell(4, 1), {}, lostFocus(&QM_stkges::mskdatstk_LostFocus)},
        {"mskdatjour",  mskdatjour,  "",                              "Frame1", cell(4, 2), {.hidden = true}},
        {"",            label(),     "Commentaire",                   "Frame1", cell(5, 0)},
        {"txtcom",      txtcom,      "",                              "Frame1", cell(5, 1, 1, 3), {.length = 30}},
        {"txtmemo",     txtmemo,     "",                              "Frame1", cell(6, 1, 1, 3), {.maxWidth = 600, .minHeight = 40}},
        {"Frmopt",      Frmopt,      "Options",                       "",       down()},
        {"cmdFirst",    cmdFirst,    "|<&Début",                      "Frmopt", across(), {}, click(&QM_stkges::cmdFirst_Click)},
        {"CmdPrecede",  CmdPrecede,  "&Précédent",                    "Frmopt", across(), {}, click(&QM_stkges::CmdPrecede_Click)},
        {"cmdsuivant",  cmdsuivant,  "&Suivant",                      "Frmopt", across(), {}, click(&QM_stkges::cmdsuivant_Click)},
        {"cmdLast",     cmdLast,     "&Fin>|",                        "Frmopt", across(), {}, click(&QM_stkges::cmdLast_Click)},
        {"cmdajout",    cmdajout,    "&Ajouter",                      "Frmopt", across(), {}, click(&QM_stkges::cmdajout_Click)},
        {"cmdsupprime", cmdsupprime, "&Supprimer",                    "Frmopt", across(), {}, click(&QM_stkges::cmdsupprime_Click)},
        {"cmdquitte",   cmdquitte,   "Quitter",                       "Frmopt", across(), {}, click(&QM_stkges::cmdquitte_Click)},
        {"",            stretch(),   "",                              "Frmopt", across()},
        {"frmmaj",      frmmaj,      "Mise à jour",                   "",       down(), {.hidden = true}},
        {"cmdValide",   cmdValide,   "&Valider",                      "frmmaj", across(), {}, click(&QM_stkges::cmdValide_Click)},
        {"cmdAnnule",   cmdAnnule,   "&Annuler",                      "frmmaj", across(), {}, click(&QM_stkges::cmdAnnule_Click)},
        {"",            stretch(),   "",                              "frmmaj", across()},
        {"DBGrid1",     DBGrid1,     "",                              "",       down(1), {.hidden = true, .headings = kArticleGridHeadings}, dblClick(&QM_stkges::DBGrid1_DblClick)},
        {"DBGrid2",     DBGrid2,     "",                              "",       down(1), {.hidden = true, .headings = kHistoryHeadings}, dblClick(&QM_stkges::DBGrid2_DblClick)},
        {"",            stretch(),   "",                              "",       down(1)},
    };
    // clang-format on
    build(this, items);
    txtmemo->setMaximumHeight(90);
    resize(980, 640);
}

QM_stkges::~QM_stkges() = default;

// Entry mode lives in shell globals, not in this object. This card sets only gl_ajout_stk to true
// and just clears gl_modif_stk, but either of them turns on the entry checks and the way
// DBGrid1_DblClick uses a chosen article.
bool QM_stkges::adding() const { return gl_ajout_stk != vbFalse || gl_modif_stk != vbFalse; }

// The connection for posting and deleting is opened on first use, so a card used only for browsing
// does not open it. It is then kept for the later writes until Form_Unload drops it.
db::Database& QM_stkges::stockFiles() {
    if (!stockFiles_) stockFiles_ = stock::openStockFiles(gl_chemin, false);
    return *stockFiles_;
}

void QM_stkges::Form_Load() {
    // The profile has to be set before any posting: cmdValide_Click takes the edition for its
    // posting rules from it.
    profile_ = stock::stkgesProfile(gl_spe_cod);
    for (ui::TextBox* b : {txtref, Txtlib, txteta, txtqte, txtpri, txtcom}) b->setText(QString());
    txtmemo->setText(QString());
    txtcol->setText(QStringLiteral("000"));
    mskdatstk->setText(QString());
    ancref.clear();
    anccol.clear();
    xtyp.clear();
    DBGrid1->setVisible(false);
    DBGrid2->setVisible(false);
    Frame1->setVisible(true);
    const QDate today = vb::Date();
    mskdatjour->setText(today.toString(QStringLiteral("dd/MM/yyyy")));
    mskdatstk->setText(mskdatjour->Text());
    // The same day in year-month-day order, handed to isMovementDate as its reference by both date
    // checks. It is taken once, when the form loads.
    xdatjour = today.toString(QStringLiteral("yyyyMMdd"));
    gl_ajout_stk = vbFalse;
    gl_modif_stk = vbFalse;
    ui::setMousePointer(ui::vbDefault);
    Frmopt->setVisible(true);
    frmmaj->setVisible(false);
    shell::guarded([this] {
        Db1 = db::Database::open(shell::dataFile(QStringLiteral("zendaro.mdb")));
        Db2 = db::Database::open(shell::dataFile(QStringLiteral("stocks.mdb")));
        // The journal opens at its end, so the first movement shown is the latest by tri_stk.
        place_ = journalStep(*Db2, JournalStep::Last);
        if (place_) {
            // showRow is called directly and not through ShowMovement, so xtyp stays empty until
            // the user first steps, adds or cancels.
            showRow(place_->rowid);
        } else {
            for (QWidget* b : std::initializer_list<QWidget*>{cmdFirst, CmdPrecede, cmdsuivant, cmdLast, cmdsupprime})
                b->setEnabled(false);
        }
    });
}

void QM_stkges::Form_Unload(bool&) { stockFiles_.reset(); }

void QM_stkges::ClearMovement() {
    txtref->setText(QString());
    txtcol->setText(QStringLiteral("000"));
    for (ui::TextBox* b : {Txtlib, txteta, txtqte}) b->setText(QString());
    txtpri->setVisible(false);
    txtpri->setText(QString());
    Label6->setCaption(QStringLiteral("Stock actuel : "));
    // A cleared card stands for no journal row, and with 0 here cmdsupprime_Click refuses to
    // delete.
    shownRow_ = 0;
}

std::optional<QM_stkges::ArticleStock> QM_stkges::articleStock(const QString& ref, const QString& col) {
    const auto art = db::firstRow(*Db1, QStringLiteral("select lib_art, stk1_art, stk2_art, stk3_art, dpr_eur from strarticle"
                                                       " where ref_art = ? and col_art = ?"),
                                  {ref, col});
    if (!art) return std::nullopt;
    // The stock is the count plus the entries less the exits: with stk1_art 10, stk2_art 5 and
    // stk3_art 3 the caption shows 12.
    const double stock = stock::addQuantities((*art)[1].toDouble() + (*art)[2].toDouble(), -(*art)[3].toDouble());
    return ArticleStock{(*art)[0].toString(),
                        QStringLiteral("Stock actuel : ") + vb::Format(stock, QStringLiteral("General Number"))};
}

void QM_stkges::showArticleStock(const QString& ref, const QString& col) {
    const std::optional<ArticleStock> art = articleStock(ref, col);
    // For an unknown article the label and the stock caption keep their text, unlike in showRow,
    // which blanks them.
    if (!art) return;
    Txtlib->setText(art->label);
    Label6->setCaption(art->stock);
}

void QM_stkges::showRow(qint64 rowid) {
    const auto row = db::firstRow(*Db2, QStringLiteral("select ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk, memo_stk,"
                                                       " dat_stk from strmvtstk where rowid = ?"),
                                  {rowid});
    // A row deleted since its place was read leaves the whole card, shownRow_ included, as it was.
    if (!row) return;
    const QVariantList& m = *row;
    // Each box is set once to what the movement shows (a movement without
    // an article in the file shows none): a box whose text stays from one
    // movement to the next is left as it is.
    shownRow_ = 0;
    txtref->setText(m[0].toString());
    txtcol->setText(m[1].toString());
    const std::optional<ArticleStock> art = articleStock(txtref->Text(), txtcol->Text());
    Txtlib->setText(art ? art->label : QString());
    Label6->setCaption(art ? art->stock : QStringLiteral("Stock actuel : "));
    // The reference and colour are remembered as shown. txtcol_LostFocus compares with them to
    // skip a needless look-up, and cmdsupprime_Click to notice that the user has typed another
    // article over the movement.
    ancref = txtref->Text();
    anccol = txtcol->Text();
    txteta->setText(m[2].toString());
    txtqte->setText(vb::Format(m[3].toDouble(), QStringLiteral("General Number")));
    txtpri->setVisible(false);
    txtpri->setText(vb::Format(m[4].toDouble(), QStringLiteral("####0.000")));
    if (!m[5].isNull()) txtcom->setText(m[5].toString());
    if (!m[6].isNull()) txtmemo->setText(m[6].toString());
    mskdatstk->setText(m[7].toString());
    // Set last, after being zeroed at the start: if filling the card breaks off halfway, no row
    // counts as shown and none can be deleted from it.
    shownRow_ = rowid;
}

void QM_stkges::ShowMovement() {
    if (place_) showRow(place_->rowid);
    xtyp = QStringLiteral("RS2");
}

void QM_stkges::step(JournalStep s) {
    if (!Db2) return;
    // The empty place is passed only for First and Last, which ignore it: the Previous and Next
    // buttons fall back to those two when place_ is empty.
    const auto next = journalStep(*Db2, s, place_.value_or(JournalPlace{}));
    // At either end of the journal there is no further row, so place_ stays and the same movement
    // is simply shown again.
    if (next) place_ = next;
    if (place_) ShowMovement();
}

void QM_stkges::cmdFirst_Click() { step(JournalStep::First); }
void QM_stkges::CmdPrecede_Click() { step(place_ ? JournalStep::Previous : JournalStep::First); }
void QM_stkges::cmdsuivant_Click() { step(place_ ? JournalStep::Next : JournalStep::Last); }
void QM_stkges::cmdLast_Click() { step(JournalStep::Last); }

void QM_stkges::cmdajout_Click() {
    DBGrid1->setVisible(false);
    DBGrid2->setVisible(false);
    ClearMovement();
    xtyp = QStringLiteral("RS2");
    gl_ajout_stk = vbTrue;
    gl_modif_stk = vbFalse;
    Frame1->setVisible(true);
    Frmopt->setVisible(false);
    frmmaj->setVisible(true);
    // With both cleared, whatever reference is typed next differs from them, and txtcol_LostFocus
    // looks the article up even if it is the one shown before.
    ancref.clear();
    anccol.clear();
    txtref->setFocus();
}

// Also the common ending of cmdValide_Click and cmdsupprime_Click, so it must leave the card in
// browsing state from any of them.
void QM_stkges::cmdAnnule_Click() {
    gl_modif_stk = vbFalse;
    gl_ajout_stk = vbFalse;
    ui::setMousePointer(ui::vbDefault);
    Frmopt->setVisible(true);
    frmmaj->setVisible(false);
    shell::guarded([this] {
        if (!Db2) return;
        // The place is read again because the journal may just have gained or lost a row. The card
        // goes to the last movement by tri_stk, which need not be the one just posted: an entry
        // dated earlier sits further back.
        place_ = journalStep(*Db2, JournalStep::Last);
        if (place_) ShowMovement();
    });
}

// Checks every required box again, since the focus checks let an empty box pass and the kind and
// quantity ones act only in entry mode. The first failure shows its message, puts the focus on the
// box concerned and posts nothing.
void QM_stkges::cmdValide_Click() {
    const QString ref = txtref->Text().trimmed();
    // "0000000000000" stands for a reference that was not found: no movement is written for it
    if (ref.isEmpty() || ref == kNoReference) {
        ui::MsgBox(QStringLiteral(" Référence obligatoire"));
        txtref->setFocus();
        return;
    }
    const auto qty = stock::typedNumber(txtqte->Text());
    if (!qty || *qty <= 0) {
        ui::MsgBox(QStringLiteral(" quantité obligatoire"));
        txtqte->setFocus();
        return;
    }
    const QString kindText = txteta->Text().trimmed().toUpper();
    const auto kind = stock::kindFromCode(kindText);
    // The length test holds the box to exactly one letter, whatever longer text kindFromCode might
    // accept.
    if (!kind || kindText.size() != 1) {
        ui::MsgBox(QStringLiteral(" Etat du mouvement incorrecte"));
        txteta->setFocus();
        return;
    }
    if (!stock::isMovementDate(mskdatstk->Text(), xdatjour)) {
        ui::MsgBox(QStringLiteral("date invalide"));
        mskdatstk->setFocus();
        return;
    }
    stock::Movement m;
    m.ref = ref.toUpper();
    // A blank colour means "000", the colour the card itself starts with. Reference and colour are
    // upper-cased before they serve as the key of the price look-up below.
    m.col = txtcol->Text().trimmed().isEmpty() ? QStringLiteral("000") : txtcol->Text().trimmed().toUpper();
    m.kind = *kind;
    m.qty = *qty;
    // An entry or a count without a typed price is valued at the
    // article's last purchase price.
    std::optional<vb::Money> price = stock::typedAmount(txtpri->Text());
    if (!price)
        price = vb::Money::fromVariant(Db1->scalar(
            QStringLiteral("select dpr_eur from strarticle where ref_art = ? and col_art = ?"), {m.ref, m.col}));
    // An exit is posted with a zero price whatever the box or the article says; the price found
    // above counts only for entries and counts.
    m.price = *kind == Kind::Exit ? vb::Money() : *price;
    m.comment = txtcom->Text();
    m.memo = txtmemo->Text();
    m.date = mskdatstk->Text();
    // The general rules of the edition come first and the two assignments after them override it,
    // so their order matters.
    stock::PostingRules rules = stock::postingRules(profile_.edition, false);
    rules.setLastPrice = true;      // the workshop's entries give the article its last purchase price
    rules.valuedInventory = true;   // and its counts value it
    frmmaj->setVisible(false);
    ui::setMousePointer(ui::vbHourglass);
    stock::postMovement(stockFiles(), m, rules);
    ui::setMousePointer(ui::vbDefault);
    // Leaves entry mode and reloads the journal. It is reached only when postMovement returns; an
    // exception skips it.
    cmdAnnule_Click();
}

void QM_stkges::cmdsupprime_Click() {
    if (ui::MsgBox(QStringLiteral("Etes-vous sûr de vouloir supprimer ce mouvement ? "), ui::vbYesNo + ui::vbQuestion) ==
        ui::vbNo) {
        cmdAnnule_Click();
        return;
    }
    // Only the movement shown is deleted, with the values the journal
    // holds for it; a card that no longer shows it deletes nothing.
    if (shownRow_ == 0 || txtref->Text() != ancref || txtcol->Text() != anccol) {
        ui::MsgBox(QStringLiteral("Aucun mouvement affiché : rien n'est supprimé"));
        cmdAnnule_Click();
        return;
    }
    const auto row = db::firstRow(*Db2, QStringLiteral("select id_stk, ref_stk, col_stk, eta_stk, qte_stk, pri_stk,"
                                                       " dat_stk from strmvtstk where rowid = ?"),
                                  {shownRow_});
    stock::DeleteResult r;
    // If the row has gone since it was shown, deleteMovement is not called and r keeps its initial
    // outcome.
    if (row) {
        stock::MovementRow m;
        m.id = (*row)[0].toLongLong();
        m.ref = (*row)[1].toString();
        m.col = (*row)[2].toString();
        m.kind = (*row)[3].toString();
        m.qty = (*row)[4].toDouble();
        m.price = vb::Money::fromVariant((*row)[5]);
        m.date = (*row)[6].toString();
        ui::setMousePointer(ui::vbHourglass);
        r = stock::deleteMovement(stockFiles(), m, false);
        ui::setMousePointer(ui::vbDefault);
    }
    // Only these two outcomes are reported; a successful deletion is seen from the card, which
    // moves to the last movement.
    if (r.outcome == stock::DeleteOutcome::NotFound) ui::MsgBox(stock::notFoundText());
    if (r.outcome == stock::DeleteOutcome::InventoryUnknown) ui::MsgBox(stock::inventoryUnknownText());
    cmdAnnule_Click();
}

void QM_stkges::cmdquitte_Click() { ui::forms::unload(this); }

// ---------------------------------------------------------------- article look-ups

void QM_stkges::showArticleList(const QString& sql, const QVariantList& params) {
    // The model is created once and given a new query for each later list. The form is its parent
    // and so destroys it.
    if (!articles_) articles_ = new ui::QueryModel(this);
    articles_->setQuery(Db1, sql, params, kArticleGridFields);
    articles_->setHeadings(kArticleGridHeadings);
    DBGrid1->setModel(articles_);
}

void QM_stkges::txtcol_LostFocus() {
    txtref->setText(txtref->Text().toUpper());
    // Nothing is looked up for an empty reference, for the article already shown, or before Db1 is
    // open. The test does not depend on entry mode, so typing another article while browsing fills
    // in its label and stock as well.
    if (txtref->Text().isEmpty() || (txtref->Text() == ancref && txtcol->Text() == anccol) || !Db1) return;
    shell::guarded([this] {
        const auto art = db::firstRow(*Db1, QStringLiteral("select lib_art, dpr_eur from strarticle where ref_art = ?"
                                                           " and col_art = ?"),
                                      {txtref->Text(), txtcol->Text()});
        if (art) {
            showArticleStock(txtref->Text(), txtcol->Text());
            // The last purchase price is offered as the price; txteta_LostFocus replaces it with 0
            // if the movement turns out to be an exit.
            txtpri->setText(vb::Format((*art)[1].toDouble(), QStringLiteral("####0.000")));
            txteta->setFocus();
        } else {
            ui::MsgBox(QStringLiteral(" cette référence n'existe pas"));
            // The marker takes the place of the unknown reference, so the movement cannot be
            // validated with it, and leaving the label box now starts a search by label.
            txtref->setText(kNoReference);
            txtref->setFocus();
        }
    });
}

void QM_stkges::cmdref_Click() {
    if (!Db1) return;
    showArticleList(QStringLiteral("Select * from strarticle order by ref_art"), {});
    // The browsing buttons are hidden while an article is being chosen. DBGrid1_DblClick brings
    // back one of the two bars, depending on the mode.
    Frmopt->setVisible(false);
    DBGrid1->setVisible(true);
}

void QM_stkges::cmdli1_Click() {
    ClearMovement();
    // Set after ClearMovement, which empties the reference, and before the focus moves: the marker
    // is what lets Txtlib_LostFocus run its search.
    txtref->setText(kNoReference);
    txtcol->setText(QStringLiteral("000"));
    Txtlib->setFocus();
}

void QM_stkges::Txtlib_LostFocus() {
    Txtlib->setText(Txtlib->Text().toUpper());
    // A real reference means the article is already known, so leaving the label box then only
    // upper-cases the text.
    if (!txtref->Text().isEmpty() && txtref->Text() != kNoReference) return;
    shell::guarded([this] {
        if (!Db1) return;
        const QString label = Txtlib->Text().trimmed();
        // Finds labels that begin with the typed text: "VIS" has 3 characters, so the first 3 of
        // lib_art must equal "VIS". The text is a bound value and not a pattern, so a % in it is
        // an ordinary character. An empty label compares empty with empty and lists the articles
        // that have a label.
        showArticleList(QStringLiteral("select * from strarticle where substr(lib_art, 1, ?) = ? order by lib_art"),
                        {int(label.size()), label});
        if (articles_->rowCount() > 0) DBGrid1->setVisible(true);
        else ui::MsgBox(QStringLiteral("Aucun article ne correspond"));
    });
}

void QM_stkges::DBGrid1_DblClick() {
    const int row = DBGrid1->Row();
    // The row is checked against the grid before it is used, so a double click with no list loaded
    // or no row selected does nothing.
    if (!articles_ || row < 0 || row >= DBGrid1->rowCount()) return;
    shell::guarded([this, row] {
        const QString ref = articles_->text(row, QStringLiteral("ref_art"));
        const QString col = articles_->text(row, QStringLiteral("col_art"));
        // The same list serves two purposes: in entry mode the chosen article fills the card,
        // otherwise its movements are listed in DBGrid2.
        if (adding()) {
            txtref->setText(ref);
            txtcol->setText(col);
            Txtlib->setText(articles_->text(row, QStringLiteral("lib_art")));
            txtpri->setText(vb::Format(articles_->value(row, QStringLiteral("dpr_eur")).toDouble(), QStringLiteral("####0.000")));
            showArticleStock(ref, col);
            Frmopt->setVisible(false);
            frmmaj->setVisible(true);
            txteta->setFocus();
        } else {
            gl_col_art = col;
            if (!history_) history_ = new ui::QueryModel(this);
            // The rowid is selected under the name rid but is not among the displayed fields;
            // DBGrid2_DblClick reads it from the model by that name to find the movement.
            history_->setQuery(Db2, QStringLiteral("select rowid as rid, * from strmvtstk where ref_stk = ? and col_stk = ?"
                                                   " order by tri_stk"),
                               {ref, col}, kHistoryFields);
            history_->setHeadings(kHistoryHeadings);
            DBGrid2->setModel(history_);
            if (history_->rowCount() == 0) ui::MsgBox(QStringLiteral("aucun mouvement sur cette référence"));
            else DBGrid2->setVisible(true);
            Frmopt->setVisible(true);
            frmmaj->setVisible(false);
        }
        // The list is closed last, once the chosen row has been read, and in both modes.
        DBGrid1->setVisible(false);
    });
}

void QM_stkges::DBGrid2_DblClick() {
    const int row = DBGrid2->Row();
    if (!history_ || row < 0 || row >= DBGrid2->rowCount()) return;
    shell::guarded([this, row] {
        DBGrid2->setVisible(false);
        // place_ is not moved: the card shows the chosen movement, and deletion applies to it
        // through shownRow_, but the next step starts from the journal's own place.
        showRow(history_->value(row, QStringLiteral("rid")).toLongLong());
        xtyp = QStringLiteral("RSLOC");
    });
}

// ---------------------------------------------------------------- field checks

void QM_stkges::txteta_LostFocus() {
    // An empty box passes, so the user can leave it to reach another control; cmdValide_Click is
    // where a kind becomes compulsory.
    if (!adding() || txteta->Text().isEmpty()) return;
    txteta->setText(txteta->Text().toUpper());
    const QString k = txteta->Text();
    if (k != QLatin1String("E") && k != QLatin1String("S") && k != QLatin1String("I")) {
        ui::MsgBox(QStringLiteral("Taper E ou S ou I !!"));
        txteta->setFocus();
        return;
    }
    txtpri->setVisible(false);
    // Agrees with cmdValide_Click, which posts exits at zero, and discards a price offered earlier
    // from the article.
    if (k == QLatin1String("S")) txtpri->setText(QStringLiteral("0"));
}

void QM_stkges::txtqte_LostFocus() {
    if (!adding() || txtqte->Text().isEmpty()) return;
    const auto q = stock::typedNumber(txtqte->Text());
    if (!q || *q <= 0) {
        ui::MsgBox(QStringLiteral("Taper une valeur positive !!"));
        // The box is emptied before it gets the focus back: an empty box passes this check, so the
        // user can leave it without being stopped again.
        txtqte->setText(QString());
        txtqte->setFocus();
    }
}

void QM_stkges::mskdatstk_LostFocus() {
    // Unlike the kind and quantity checks, this one also runs while browsing, against the date of
    // the movement shown.
    if (stock::isMovementDate(mskdatstk->Text(), xdatjour)) return;
    ui::MsgBox(QStringLiteral("date invalide"));
    mskdatstk->setText(QString());
    mskdatstk->setFocus();
}

void QM_stkges::txtpri_LostFocus() {
    // Connected to both entering and leaving the price box. A readable amount is rewritten with
    // three decimals, and a text that typedAmount cannot read stays as typed.
    if (const auto p = stock::typedAmount(txtpri->Text())) txtpri->setText(vb::Format(*p, QStringLiteral("####0.000")));
}

#include "moc_QM_stkges.cpp"
