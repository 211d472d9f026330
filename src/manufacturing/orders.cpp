/*
 * Carries a manufacturing order from proposal to finished stock. launchOrder turns a proposal into
 * a numbered order, raises the product's in-manufacture counter and posts an exit for each
 * material. When the order is finished, scaledExits adapts those exits to the quantity really
 * produced, writePlanned and readPlanned keep the list in a work table, and postFinishedOrder
 * replaces the launch exits with it and enters the product. Launch and finish each run in one
 * transaction. An order and its exits are linked only by the movement comment that orderComment
 * builds.
 */
#include "manufacturing/orders.h"

#include "platform/db/firstrow.h"
#include "platform/vb/vb.h"
#include "stock/counters.h"
#include "stock/movements.h"

namespace manufacturing {

using stock::ArticleKey;
using stock::Kind;

// Orders and manufacturing sheets are attached to the stock connection under the names ordre and
// fab, which the SQL below uses as prefixes. With a single connection, one transaction can cover
// the order, its movements and the article counters.
db::DatabasePtr openOrderFiles(const QString& dataFolder) {
    db::DatabasePtr db = stock::openStockFiles(dataFolder, false);
    db->attach(stock::dataPath(dataFolder, QStringLiteral("ordre.mdb")), QStringLiteral("ordre"));
    db->attach(stock::dataPath(dataFolder, QStringLiteral("fabrication.mdb")), QStringLiteral("fab"));
    return db;
}

// This text is the key by which launchExits finds an order's movements: 12 characters plus a
// six-digit number make the 18 it compares. Changing the wording or the width of the number breaks
// that link.
QString orderComment(const QString& number) { return QStringLiteral("Fabrication ") + number; }

std::optional<QString> nextOrderNumber(const QString& highest) {
    // An empty text counts as 0, so the first order is "000001"; "000041" gives "000042". After
    // "999999" the result is empty, because a seventh digit would no longer fit the width that
    // launchExits relies on.
    const qint64 next = qint64(vb::Val(highest)) + 1;
    if (next > 999999) return std::nullopt;
    return QString::number(next).rightJustified(6, QLatin1Char('0'));
}

// ---------------------------------------------------------------- launch

std::vector<Proposal> readProposals(db::Database& files, const QString& ordreSchema) {
    std::vector<Proposal> out;
    // The schema is joined into the SQL because a table name cannot be a bound value, so it must
    // be a plain schema name. Empty is for a connection on which strordrefab is reached without a
    // prefix.
    const QString table = ordreSchema.isEmpty() ? QStringLiteral("strordrefab") : ordreSchema + QStringLiteral(".strordrefab");
    auto rs = db::Recordset::open(files.shared_from_this(),
                                  QStringLiteral("select rowid, lan_ref, lan_qte from ") + table +
                                      QStringLiteral(" order by lan_ref, rowid"));
    for (; !rs->eof(); rs->moveNext()) {
        Proposal p;
        p.rowid = rs->value(0).toLongLong();
        p.ref = rs->textAt(1);
        p.qty = rs->numberAt(2);
        p.qtyText = rs->textAt(2);
        out.push_back(p);
    }
    return out;
}

LaunchResult launchOrder(db::Database& files, const Proposal& p, const QDate& today) {
    // The result must start as ProposalGone: the early return below hands it back untouched, and
    // the later test reads any other outcome as a refusal.
    LaunchResult r;
    db::Transaction t(files);
    // The proposal is taken first: a proposal another workstation has
    // launched meanwhile is not launched twice.
    if (files.execute(QStringLiteral("delete from ordre.strordrefab where rowid = ?"), {p.rowid}) == 0) return r;
    const ArticleKey product{p.ref, QStringLiteral("000")};
    // Written as a negation so that a quantity that is not a number is refused too, along with
    // zero and negative ones.
    if (!(p.qty > 0)) {
        r.outcome = LaunchOutcome::QuantityRefused;
    } else if (!stock::readArticleStock(files, product)) {
        r.outcome = LaunchOutcome::ArticleMissing;
    }
    // A refused proposal is committed as well, so it stays removed from the list. No order number
    // is taken and no counter or movement is touched for it.
    if (r.outcome != LaunchOutcome::ProposalGone) {
        t.commit();
        return r;
    }

    // The typed and the sortable form of the same day are both stored. The end date is filled with
    // underscores, and that exact text is how postFinishedOrder recognises an order still in
    // progress.
    const QString date = today.toString(QStringLiteral("dd/MM/yyyy"));
    const QString sortable = today.toString(QStringLiteral("yyyyMMdd"));
    const db::NumberSeries series{QStringLiteral("ordre.strordrelanct"), QStringLiteral("lan_no"), QString(), QString(),
                                  nextOrderNumber};
    const std::optional<QString> number = db::takeNextNumber(files, series, [&](const QString& n) {
        files.execute(QStringLiteral("insert into ordre.strordrelanct (lan_no, lan_ref, lan_col, lan_qte, lan_date_deb,"
                                     " lan_date_tri_deb, lan_date_fin, lan_date_tri_fin)"
                                     " values (?, ?, '000', ?, ?, ?, '__/__/____', '________')"),
                      {n, p.ref, p.qty, date, sortable});
    });
    if (!number)
        db::raise(db::errGeneral, QStringLiteral("Les numéros d'ordre de fabrication sont épuisés (999999)."));
    r.number = *number;
    // Raised by the quantity launched; postFinishedOrder takes o.launched off again, so the two
    // must be the same figure for the counter to come back to where it was.
    stock::addToArticleCounter(files, product, stock::Counter::InManufacture, p.qty);

    auto lines = db::Recordset::open(files.shared_from_this(),
                                     QStringLiteral("select fab_mat, fab_qte from fab.strfabrication where fab_ref = ?"
                                                    " and fab_col = '000' and fab_typ = 'M' order by rowid"),
                                     {p.ref});
    stock::PostingRules rules;   // no depot, supplier or waiting note: a manufacturing movement
    // Using up a material is not a purchase, so these exits must leave its last purchase price
    // alone.
    rules.setLastPrice = false;
    for (; !lines->eof(); lines->moveNext()) {
        stock::Movement m;
        m.ref = lines->textAt(0);
        m.col = QStringLiteral("000");
        m.kind = Kind::Exit;
        // The sheet gives material quantities per 100 products: an order of 250 with fab_qte 4
        // takes 250 * 4 / 100 = 10.
        m.qty = stock::addQuantities(p.qty * lines->numberAt(1) / 100.0, 0);
        // Each exit carries the material's last purchase price at the time of launch, and
        // scaledExits later keeps that price.
        m.price = vb::Money::fromVariant(files.scalar(
            QStringLiteral("select dpr_eur from main.strarticle where ref_art = ? and col_art = '000'"), {m.ref}));
        m.comment = orderComment(r.number);
        m.date = date;
        stock::postInTransaction(files, m, rules);
        ++r.exits;
    }
    // NoMaterial is a notice and not a refusal: the order row and the raised counter are committed
    // all the same.
    r.outcome = r.exits > 0 ? LaunchOutcome::Launched : LaunchOutcome::NoMaterial;
    t.commit();
    return r;
}

QString launchMessage(const LaunchResult& r, const Proposal& p) {
    // The text is empty both for a successful launch and for a proposal already gone, so neither
    // gives the user a message.
    switch (r.outcome) {
    case LaunchOutcome::ArticleMissing: return QStringLiteral("Cette fiche article n'existe plus : ") + p.ref;
    case LaunchOutcome::NoMaterial: return QStringLiteral("Cette fiche ne contient aucune matiere premiere : ") + p.ref;
    case LaunchOutcome::QuantityRefused:
        return QStringLiteral("Quantité à fabriquer incorrecte, fabrication non lancée : ") + p.ref;
    case LaunchOutcome::Launched:
    case LaunchOutcome::ProposalGone: break;
    }
    return QString();
}

// ---------------------------------------------------------------- entry into stock

namespace {
// Exits read as "select id_stk, ref_stk, qte_stk, pri_stk, com_stk, dat_stk ...".
std::vector<PlannedExit> readExits(db::Database& d, const QString& sql, const QVariantList& params = {}) {
    // Columns are read by position, so each query passed in must select the same six in the same
    // order; readPlanned puts a constant 0 where the id goes.
    std::vector<PlannedExit> out;
    auto rs = db::Recordset::open(d.shared_from_this(), sql, params);
    for (; !rs->eof(); rs->moveNext()) {
        PlannedExit e;
        e.id = rs->value(0).toLongLong();
        e.ref = rs->textAt(1);
        e.qty = rs->numberAt(2);
        e.price = rs->moneyAt(3);
        e.comment = rs->textAt(4);
        e.date = rs->textAt(5);
        out.push_back(e);
    }
    return out;
}
} // namespace

std::vector<PlannedExit> launchExits(db::Database& files, const QString& number) {
    return readExits(files,
                     QStringLiteral("select id_stk, ref_stk, qte_stk, pri_stk, com_stk, dat_stk from stk.strmvtstk"
                                    " where substr(com_stk, 1, 18) = ? and eta_stk = 'S' order by ref_stk, rowid"),
                     {orderComment(number)});
}

std::optional<std::vector<PlannedExit>> scaledExits(const std::vector<PlannedExit>& exits, double produced,
                                                    double launched) {
    // Without a positive launched quantity there is no ratio to apply, and the result is empty
    // rather than an empty list.
    if (!(launched > 0)) return std::nullopt;
    std::vector<PlannedExit> out = exits;
    for (PlannedExit& e : out) {
        // The scaled lines are plans and no longer journal rows, so they must not carry the ids of
        // the exits they come from. An exit of 10 for 250 launched becomes 10 * 200 / 250 = 8 when
        // 200 are produced.
        e.id = 0;
        e.qty = stock::addQuantities(e.qty * produced / launched, 0);
    }
    return out;
}

// The result is zero when the sheet has no such line. A line whose fab_typ is null is left out
// too, since in SQL null <> '0' is not true.
vb::Money unitCostOf(db::Database& files, const QString& ref) {
    // The lines of the product's own sheet (colour "000", the one its launch
    // takes the materials of) but its head row: the cost is that of what the
    // order consumed.
    vb::Money total;
    auto rs = db::Recordset::open(files.shared_from_this(),
                                  QStringLiteral("select fab_coutm from fab.strfabrication where fab_ref = ?"
                                                 " and fab_col = '000' and fab_typ <> '0'"),
                                  {ref});
    for (; !rs->eof(); rs->moveNext()) total += rs->moneyAt(0);
    return total;
}

void postFinishedOrder(db::Database& files, const FinishedOrder& o) {
    if (!(o.produced > 0)) db::raise(db::errGeneral, QStringLiteral("Taper une valeur positive !!"));
    db::Transaction t(files);
    // Tested inside the transaction, before anything is written, so an order that is already
    // closed is not entered into stock a second time.
    if (files.scalar(QStringLiteral("select 1 from ordre.strordrelanct where lan_no = ? and"
                                    " lan_date_fin = '__/__/____'"),
                     {o.number})
            .isNull())
        db::raise(db::errNoCurrentRecord, QStringLiteral("Cet ordre de fabrication n'est plus en cours : il a déjà "
                                                         "été entré en stock."));
    const vb::Money unitCost = unitCostOf(files, o.ref);
    const ArticleKey product{o.ref, QStringLiteral("000")};

    // The launch exits are given back and deleted, the exits for the
    // quantity produced written in their place.
    for (const PlannedExit& e : launchExits(files, o.number)) {
        stock::MovementRow row;
        row.id = e.id;
        row.ref = e.ref;
        row.col = QStringLiteral("000");
        row.kind = QStringLiteral("S");
        row.qty = e.qty;
        row.price = e.price;
        row.date = e.date;
        // Every launch exit must still be there to be given back. If one is gone, the error leaves
        // the function before the commit, as the stock would otherwise be corrected by only part
        // of the exits.
        if (stock::deleteMovement(files, row, false).outcome != stock::DeleteOutcome::Deleted)
            db::raise(db::errRecordDeleted, QStringLiteral("Une sortie de cette fabrication a été supprimée entre-temps."));
    }
    stock::PostingRules rules;   // no depot, supplier or waiting note: a manufacturing movement
    rules.setLastPrice = false;
    // The planned lines are posted with their own quantity, price, comment and date; nothing is
    // recalculated here, so scaling has to be done beforehand.
    for (const PlannedExit& e : o.planned) {
        stock::Movement m;
        m.ref = e.ref;
        m.col = QStringLiteral("000");
        m.kind = Kind::Exit;
        m.qty = e.qty;
        m.price = e.price;
        m.comment = e.comment;
        m.date = e.date;
        stock::postInTransaction(files, m, rules);
    }

    // The product: out of manufacture, into stock at its unit cost, which
    // becomes its last purchase price. An average price never set counts as
    // 0, so that the product is valued at its cost.
    files.execute(QStringLiteral("update main.strarticle set pri_eur = 0 where ref_art = ? and col_art = '000'"
                                 " and pri_eur is null"),
                  {o.ref});
    // The whole launched quantity leaves manufacture even if fewer pieces were made: with 250
    // launched and 200 produced, the counter falls by 250 and the entry below adds 200 to stock.
    stock::addToArticleCounter(files, product, stock::Counter::InManufacture, -o.launched);
    stock::Movement entry;
    entry.ref = o.ref;
    entry.col = QStringLiteral("000");
    entry.kind = Kind::Entry;
    entry.qty = o.produced;
    entry.price = unitCost;
    entry.comment = orderComment(o.number);
    entry.date = o.date;
    // The rules used for the exits are reused, but this flag has to be switched on only now, after
    // the materials are posted.
    rules.setLastPrice = true;
    stock::postInTransaction(files, entry, rules);
    files.execute(QStringLiteral("update main.strarticle set dpr_eur = ? where rowid = (select rowid from"
                                 " main.strarticle where ref_stk = ? and col_stk = '000' order by ref_art, col_art"
                                 " limit 1)"),
                  {unitCost.toStored(), o.ref});

    // Writing the end date closes the order: a second call no longer finds the underscores and
    // raises the error at the top.
    files.execute(QStringLiteral("update ordre.strordrelanct set lan_date_fin = ?, lan_date_tri_fin = ? where lan_no = ?"),
                  {o.date, stock::sortableOf(o.date), o.number});
    t.commit();
}

// ---------------------------------------------------------------- the work table

void writePlanned(db::Database& work, const std::vector<PlannedExit>& rows) {
    // The old list is deleted and the new one inserted in one transaction, so the work table never
    // holds a mixture. An empty list simply empties the table.
    db::Transaction t(work);
    work.execute(QStringLiteral("delete from strattente"));
    for (const PlannedExit& e : rows)
        work.execute(QStringLiteral("insert into strattente (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk,"
                                    " dat_stk, tri_stk, memo_stk) values (?, '000', 'S', ?, ?, ?, ?, ?, '')"),
                     {e.ref, e.qty, e.price.toStored(), e.comment, e.date, stock::sortableOf(e.date)});
    t.commit();
}

std::vector<PlannedExit> readPlanned(db::Database& work) {
    // Sorted by reference, then rowid, so lines of the same material come back in the order they
    // were written.
    return readExits(work, QStringLiteral("select 0, ref_stk, qte_stk, pri_stk, com_stk, dat_stk from strattente"
                                          " order by ref_stk, rowid"));
}

} // namespace manufacturing
