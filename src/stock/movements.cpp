/*
 * Posts and deletes stock movements, checks what is typed for them and builds the SQL of the
 * lists. Postings go through postWithId, which writes the journal row, the article counters and
 * the depot row on one connection, so its callers must hold a transaction. deleteMovement finds
 * the journal row again, refuses or removes it, and applies the opposite change. The two are tied:
 * a posting stores in stk1_prec the inventory count it replaces, and a deletion reads it back.
 * Selections grow condition by condition, typed values being kept as parameters in the order of
 * their question marks.
 */
#include "stock/movements.h"

#include "data/numberboxes.h"
#include "data/textforms.h"
#include "platform/db/firstrow.h"
#include "platform/db/pages.h"
#include "platform/vb/exact.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "stock/stock_settings.h"

namespace stock {

namespace {
QVariant nullText() { return QVariant(QMetaType(QMetaType::QString)); }
QVariant nullNumber() { return QVariant(QMetaType(QMetaType::Double)); }
} // namespace

QString dataPath(const QString& dataFolder, const QString& fileName) {
    QString folder = dataFolder;
    // An empty folder gets no separator, which would point at the root: "" gives "stocks.mdb",
    // while "data" and "data/" both give "data/stocks.mdb".
    if (!folder.isEmpty() && !folder.endsWith('/') && !folder.endsWith('\\')) folder += '/';
    return folder + fileName;
}

// The statements below name these files as main, stk and frs. A posting with markWaitingRow needs
// withWaitingNotes, since its first statement updates a table of frs.
db::DatabasePtr openStockFiles(const QString& dataFolder, bool withWaitingNotes) {
    db::DatabasePtr db = db::Database::open(dataPath(dataFolder, QStringLiteral("zendaro.mdb")));
    db->attach(dataPath(dataFolder, QStringLiteral("stocks.mdb")), QStringLiteral("stk"));
    if (withWaitingNotes) db->attach(dataPath(dataFolder, QStringLiteral("frs_stock.mdb")), QStringLiteral("frs"));
    return db;
}

// Leaves retrocession and valuedInventory at false: no edition setting turns them on here, so a
// caller who wants them sets them on the result.
PostingRules postingRules(const QString& edition, bool supplierNoteMode) {
    PostingRules r;
    const shell::StockEdition& s = shell::editionOf(edition).stock;
    r.depot = s.multiDepot;
    r.depotMovement = s.multiDepot;
    r.supplierFields = s.supplierFields;
    r.setLastPrice = s.setsLastPrice;
    r.waitingKeyField = s.beverage;
    r.markWaitingRow = s.beverage && supplierNoteMode;
    return r;
}

// ---------------------------------------------------------------- retrocession

std::optional<vb::Money> retrocessionAmount(const QString& type, const vb::Money& retroCol, const vb::Money& retroLitre,
                                            double ta11Art, double ta15Art) {
    // Empty is not zero: empty keeps the stored tariff, while a zero amount makes the tariff the
    // rounded entry price.
    if (type == QLatin1String("M")) return std::nullopt;
    if (type == QLatin1String("C")) return retroCol;
    // For "L", ta11Art only decides whether there is an amount and ta15Art is the factor; for "D",
    // ta11Art does both. With a retroLitre of 0.10, "D" gives 0.60 for a ta11Art of 6 and retroCol
    // for a ta11Art of 1.
    if (type == QLatin1String("L")) return ta11Art > 0 ? retroLitre * ta15Art : vb::Money();
    if (type == QLatin1String("D")) return ta11Art <= 1 ? retroCol : retroLitre * ta11Art;
    return vb::Money();
}

RetrocessionTariffs retrocessionTariffs(const vb::Money& price, std::optional<vb::Money> amount,
                                        const vb::Money& storedTa10) {
    RetrocessionTariffs t;
    t.ta10 = amount ? round3(price + *amount) : storedTa10;
    // Built on ta10 as already rounded, not on price plus amount. It is recomputed even when no
    // amount was given and ta10 is the stored value.
    t.ta11 = vb::TimesRoundHalfAway(t.ta10, kRetrocessionFactor, 3);
    return t;
}

namespace {
void updateRetrocession(db::Database& db, const Movement& m, PostResult& r) {
    const auto art = db::firstRow(db, QStringLiteral("select ssfam_art, ta10_eur, ta11_art, ta15_art from main.strarticle"
                                                " where ref_art = ? and col_art = ?"),
                                 {m.ref, m.col});
    if (!art) return;
    const QString ssfam = (*art)[0].toString();
    const auto rule = db::firstRow(db, QStringLiteral("select retro_typ, retro_col, retro_litre from main.strparassf"
                                                 " where num_ssfam = ?"),
                                  {ssfam});
    // A missing rule is reported in the result and not raised, so the movement is still posted.
    if (!rule) {
        r.retrocessionMessage = QStringLiteral("la s/sous famille ") + ssfam + QStringLiteral(" n'est pas codifiée");
        return;
    }
    const auto amount = retrocessionAmount((*rule)[0].toString(), vb::Money::fromVariant((*rule)[1]),
                                           vb::Money::fromVariant((*rule)[2]), (*art)[2].toDouble(),
                                           (*art)[3].toDouble());
    const RetrocessionTariffs t = retrocessionTariffs(m.price, amount, vb::Money::fromVariant((*art)[1]));
    // dpr_eur takes the entry price here whatever setLastPrice says, and also for the type "M".
    db.execute(QStringLiteral("update main.strarticle set ta10_eur = ?, ta11_eur = ?, dpr_eur = ?"
                              " where ref_art = ? and col_art = ?"),
               {t.ta10.toStored(), t.ta11.toStored(), m.price.toStored(), m.ref, m.col});
}

void recordSupplierPrice(db::Database& db, const Movement& m) {
    // The first row of the article, variant and supplier is changed; none, one is added.
    const int changed = db.execute(QStringLiteral("update main.strfouach set fouach_nom = ?, fouach_pa = ? where rowid ="
                                                  " (select rowid from main.strfouach where fouach_ref = ? and"
                                                  " fouach_col = ? and fouach_fou = ? order by fouach_fou limit 1)"),
                                   {m.supplierName, m.price.toStored(), m.ref, m.col, m.supplier});
    // When the inner select finds no row, the comparison with null matches nothing and the count
    // is 0. Among several equal rows, one takes the new price and the others keep theirs.
    if (changed == 0)
        db.execute(QStringLiteral("insert into main.strfouach (fouach_ref, fouach_col, fouach_fou, fouach_code,"
                                  " fouach_nom, fouach_pa) values (?, ?, ?, '', ?, ?)"),
                   {m.ref, m.col, m.supplier, m.supplierName, m.price.toStored()});
}
} // namespace

// ---------------------------------------------------------------- posting

namespace {
// An empty journal gives 0, so the first movement takes 1. Deleting the movement with the highest
// number frees that number for the next posting, which is why deleteMovement does not rely on
// id_stk alone.
qint64 lastMovementId(db::Database& db) {
    return db.scalar(QStringLiteral("select coalesce(max(id_stk), 0) from stk.strmvtstk")).toLongLong();
}

// One posting; `id` is the id_stk the new journal row takes.
PostResult postWithId(db::Database& db, const Movement& m, const PostingRules& rules, qint64 id) {
    // The caller must hold a transaction: a later step can raise after earlier ones have written,
    // and only a rollback removes those writes.
    PostResult r;
    const ArticleKey key{m.ref, m.col};

    // The waiting supplier-note line first: a line another workstation has
    // taken into stock meanwhile is not posted twice.
    if (rules.markWaitingRow) {
        // The state test and the mark are one statement, and its row count tells whether this
        // posting got the line: 1 while it was still "E", 0 once it is "X" or gone. A
        // waitingRowId, when set, is used in place of the key.
        const int n =
            m.waitingRowId > 0
                ? db.execute(QStringLiteral("update frs.strmvtstk set eta_stk = 'X' where rowid = ? and eta_stk = 'E'"),
                             {m.waitingRowId})
                : db.execute(QStringLiteral("update frs.strmvtstk set eta_stk = 'X' where rowid = (select rowid"
                                            " from frs.strmvtstk where cle_stk = ? and eta_stk = 'E'"
                                            " order by rowid limit 1)"),
                             {m.waitingKey});
        if (n == 0)
            db::raise(db::errNoCurrentRecord,
                      QStringLiteral("Cette ligne de bon de livraison n'est plus en attente : elle a déjà été "
                                     "enregistrée ou n'existe plus."));
    }

    // The supplier's price: entries from a supplier only (an exit's price is
    // 0 and would wipe the supplier's price out).
    if (rules.supplierFields && m.kind == Kind::Entry && !m.supplier.trimmed().isEmpty()) recordSupplierPrice(db, m);

    // The article is read once: its counters and the key of its depot stock.
    const std::optional<ArticleRow> article = readArticleRow(db, key);
    r.id = id;
    // The row is written whether or not the article exists. For an inventory, stk1_prec receives
    // the count held before this posting, from the article read above: a count of 12 replaced by
    // 10 stores 12. Without an article it stays null, which a later deletion tells apart from a
    // count of 0.
    db.execute(QStringLiteral("insert into stk.strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk,"
                              " memo_stk, dat_stk, tri_stk, dep_stk, trs_stk, fou_stk, nom_stk, cle_stk, id_stk,"
                              " stk1_prec) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {m.ref, m.col, kindCode(m.kind), m.qty, m.price.toStored(), vb::Left(m.comment, 30), m.memo, m.date,
                sortableOf(m.date), rules.depotMovement ? QVariant(m.depot) : nullText(),
                rules.depotMovement ? QVariant(QStringLiteral("N")) : nullText(),
                rules.supplierFields ? QVariant(m.supplier) : nullText(),
                rules.supplierFields ? QVariant(vb::Left(m.supplierName, 30)) : nullText(),
                rules.waitingKeyField ? QVariant(m.waitingKey) : nullText(), r.id,
                (m.kind == Kind::Inventory && article) ? QVariant(article->stock.inventory) : nullNumber()});

    if (article) {
        PostOptions options;
        options.setLastPrice = rules.setLastPrice;
        options.valuedInventory = rules.valuedInventory;
        r.counters = postToArticle(db, key, article->stock, m.kind, m.qty, m.price, options);
        r.articleFound = true;
        if (rules.retrocession && m.kind == Kind::Entry) updateRetrocession(db, m, r);
    }

    // The depot stock is kept under the article's stockKey, which can differ from the movement's
    // own key; the latter serves only when the article is missing. deleteMovement chooses the key
    // the same way, as it must to reach the same row.
    if (rules.depot)
        addToDepot(db, article ? article->stockKey : key, m.depot, m.kind, m.qty, DepotRow::CreateMissing);
    return r;
}
} // namespace

PostResult postInTransaction(db::Database& db, const Movement& m, const PostingRules& rules) {
    return postWithId(db, m, rules, lastMovementId(db) + 1);
}

// With 41 as the highest number, the first call reads it and posts 42, and the next posts 43
// without reading. lastId_ moves on only after a posting succeeds, so a raised error uses up no
// number.
PostResult PostingRun::post(const Movement& m) {
    if (lastId_ < 0) lastId_ = lastMovementId(db_);
    PostResult r = postWithId(db_, m, rules_, lastId_ + 1);
    lastId_ = r.id;
    return r;
}

PostResult postMovement(db::Database& files, const Movement& m, const PostingRules& rules) {
    db::Transaction t(files);
    PostResult r = postInTransaction(files, m, rules);
    t.commit();
    return r;
}

PostResult postMovement(const QString& dataFolder, const Movement& m, const PostingRules& rules) {
    db::DatabasePtr db = openStockFiles(dataFolder, rules.markWaitingRow);
    return postMovement(*db, m, rules);
}

bool isCustomerDepot(db::Database& zendaro, const QString& code) {
    if (code == kUnknownCustomerCode) return true;
    return !zendaro.scalar(QStringLiteral("select 1 from strclient where clt_cod = ?"), {code}).isNull();
}

QString unknownCustomerDepotText(const QString& code) {
    return QStringLiteral("Le client ") + code +
           QStringLiteral(" n'existe pas : choisissez dans la liste le client du dépôt mouvementé.\n"
                          "Le mouvement n'est pas enregistré.");
}

// ---------------------------------------------------------------- deletion

QString notFoundText() { return QStringLiteral("veuillez recommencer votre opération"); }
QString transferredText() {
    return QStringLiteral("Impossible ce mouvement a été transféré à ") + kHeadOfficeName + QStringLiteral(" - Voir avec ") +
           kHeadOfficeName;
}
QString receivedText() {
    return QStringLiteral("Suppression impossible : ce mouvement a été reçu d'un site et n'est pas encore intégré au "
                          "stock.\nRelancez l'extraction des mouvements stocks du site : il sera intégré, puis pourra "
                          "être corrigé.");
}
QString inventoryUnknownText() {
    return QStringLiteral("Suppression impossible : la quantité d'inventaire que cette ligne a remplacée n'est pas "
                          "connue.\nFaites un recalcul de stock, puis saisissez la ligne d'inventaire exacte.");
}

DeleteResult deleteMovement(const QString& dataFolder, const MovementRow& row, bool multiDepot) {
    db::DatabasePtr db = openStockFiles(dataFolder, false);
    return deleteMovement(*db, row, multiDepot);
}

// The refusals all come before the delete, and those returns leave the transaction without a
// commit. The connection must be held by a shared pointer, as openStockFiles returns it, because
// the recordsets are opened through shared_from_this.
DeleteResult deleteMovement(db::Database& files, const MovementRow& row, bool multiDepot) {
    DeleteResult r;
    db::Database* db = &files;
    db::Transaction t(files);

    const QString fields = QStringLiteral("select rowid, ref_stk, col_stk, eta_stk, qte_stk, pri_stk, dep_stk, trs_stk,"
                                         " stk1_prec from stk.strmvtstk where ");
    db::RecordsetPtr rs;
    if (row.id > 0) {
        // The number and what was read with it: a movement deleted meanwhile
        // whose number a movement posted since has taken is not that one.
        // (An empty field was read as "" or 0.)
        rs = db::Recordset::open(files.shared_from_this(),
                                 fields + QStringLiteral("id_stk = ? and coalesce(ref_stk, '') = ? and"
                                                         " coalesce(col_stk, '') = ? and coalesce(eta_stk, '') = ? and"
                                                         " coalesce(qte_stk, 0) = ? and coalesce(dat_stk, '') = ?"),
                                 {row.id, row.ref, row.col, row.kind, row.qty, row.date});
    } else {
        // The article's own movements through its stock index: "+" keeps
        // the one-column indexes of the list headings (colour, kind,
        // quantity, price, depot: each shared by a great many movements, and
        // each giving the rowid order) from being chosen instead.
        QString where = QStringLiteral("ref_stk = ? and +col_stk = ? and +eta_stk = ? and +qte_stk = ? and +pri_stk = ?"
                                       " and dat_stk = ?");
        QVariantList params{row.ref, row.col, row.kind, row.qty, row.price.toStored(), row.date};
        if (multiDepot) {
            where += QStringLiteral(" and +dep_stk = ?");
            params << row.depot;
        }
        rs = db::Recordset::open(files.shared_from_this(), fields + where + QStringLiteral(" order by rowid limit 1"), params);
    }
    if (rs->eof()) return r;   // NotFound

    // Taken from the journal and not from the caller's row: the search by number does not compare
    // the price or the depot, so those two may differ from what the list showed.
    const qint64 rowid = rs->value(0).toLongLong();
    const ArticleKey key{rs->textAt(1), rs->textAt(2)};
    const std::optional<Kind> kind = kindFromCode(rs->textAt(3));
    const double qty = rs->numberAt(4);
    const vb::Money price = rs->moneyAt(5);
    const QString depot = rs->textAt(6);
    if (multiDepot && rs->textAt(7) == QLatin1String("T")) {
        r.outcome = DeleteOutcome::Transferred;
        return r;
    }
    // Received from a site and not yet posted (its article was missing, or
    // the posting stopped): its quantity is in no counter, so there is
    // nothing to give back, and deleting it would lose what the site sent.
    if (multiDepot && rs->textAt(7) == QLatin1String("X")) {
        r.outcome = DeleteOutcome::Received;
        return r;
    }

    double restored = 0;
    const std::optional<ArticleRow> article = readArticleRow(*db, key);
    const std::optional<ArticleStock> current = article ? std::optional<ArticleStock>(article->stock) : std::nullopt;
    // An inventory replaces a count, so undoing it means finding a value to put back. The
    // candidates are the count saved in stk1_prec and the article's latest other inventory, by
    // date then number. A null is passed as empty so that it is not taken for a count of 0.
    if (kind == Kind::Inventory && current) {
        const QVariant replaced = rs->value(8);
        const QVariant other = db->scalar(QStringLiteral("select qte_stk from stk.strmvtstk where ref_stk = ? and"
                                                         " col_stk = ? and eta_stk = 'I' and rowid <> ?"
                                                         " order by tri_stk desc, id_stk desc limit 1"),
                                          {key.ref, key.col, rowid});
        const auto value = inventoryAfterDeletion(
            current->inventory, qty, replaced.isNull() ? std::nullopt : std::optional<double>(replaced.toDouble()),
            other.isNull() ? std::nullopt : std::optional<double>(other.toDouble()));
        if (!value) {
            r.outcome = DeleteOutcome::InventoryUnknown;
            return r;
        }
        restored = *value;
    }

    db->execute(QStringLiteral("delete from stk.strmvtstk where rowid = ?"), {rowid});
    // A row whose eta_stk is no known kind is deleted without touching counters or depot, since
    // the kind decides which figures move.
    if (kind) {
        if (current) {
            r.counters = deleteFromArticle(*db, key, *current, *kind, qty, price, restored);
            r.articleFound = true;
        }
        // The sign reverses the posting: an entry of 12 is sent as -12. The posting uses
        // CreateMissing, but a deletion must not add a depot row, hence KeepMissing.
        if (multiDepot) addToDepot(*db, article ? article->stockKey : key, depot, *kind, -qty, DepotRow::KeepMissing);
    }
    t.commit();
    r.outcome = DeleteOutcome::Deleted;
    return r;
}

// ---------------------------------------------------------------- typed values

QString sortableOf(const QString& d) { return vb::Mid(d, 7, 4) + vb::Mid(d, 4, 2) + vb::Mid(d, 1, 2); }

bool isMovementDate(const QString& ddmmyyyy, const QString& todaySortable) {
    // The length is checked because sortableOf cuts at fixed positions. 31/03/2011 becomes
    // 20110331, so comparing the texts compares the dates; today itself is accepted.
    if (ddmmyyyy.size() != 10 || !data::dateFromText(ddmmyyyy).isValid()) return false;
    return sortableOf(ddmmyyyy) <= todaySortable;
}

std::optional<double> typedNumber(const QString& text) {
    // Read as every number box is: no exponent, NaN or infinity, nothing
    // beyond what an amount holds.
    if (text.trimmed().isEmpty()) return std::nullopt;
    const data::NumberReading r = data::readNumberBox(text, {QString(), data::NumberKind::Amount});
    if (!r.accepted()) return std::nullopt;
    return r.value;
}

std::optional<vb::Money> typedAmount(const QString& text) { return vb::Money::parse(text); }

namespace {
// rangeRefusal and notANumber share out one reading: a text that is no number gets its message
// from the second only, a number out of bounds from the first only. Each pair of callers must
// therefore describe the same box.
QString rangeRefusal(const QString& text, const data::NumberBox& box) {
    const data::NumberReading r = data::readNumberBox(text, box);
    return r.notANumber ? QString() : r.refusal;
}
} // namespace

namespace {
QString notANumber(const QString& text, const data::NumberBox& box) {
    const data::NumberReading r = data::readNumberBox(text, box);
    return r.notANumber ? r.refusal : QString();
}
} // namespace

QString quantityNotANumber(const QString& text) {
    return notANumber(text, {QStringLiteral("La quantité"), data::NumberKind::PositiveQuantity});
}

QString priceNotANumber(const QString& text) {
    return notANumber(text, {QStringLiteral("Le prix"), data::NumberKind::Amount});
}

QString quantityRefusal(const QString& text) {
    return rangeRefusal(text, {QStringLiteral("La quantité"), data::NumberKind::PositiveQuantity});
}

QString priceRefusal(const QString& text) {
    return rangeRefusal(text, {QStringLiteral("Le prix"), data::NumberKind::Amount});
}

// ---------------------------------------------------------------- selections

namespace {
// Cuts the trailing "where" or "and" of a selection built condition by condition.
QString cutTail(QString s) {
    s = s.trimmed();
    // One closing word is cut, with the space before it: a selection without conditions loses its
    // "where" and lists everything, one with conditions loses the last "and".
    if (s.endsWith(QLatin1String(" where"), Qt::CaseInsensitive)) s.chop(6);
    else if (s.endsWith(QLatin1String(" and"), Qt::CaseInsensitive)) s.chop(4);
    return s;
}
// "begins with the text" as a range of the field's index (letter case
// ignored), which also compares by characters and not by UTF-16 units;
// `from` lists from the text on (left(field, n) >= text is field >= text).
enum class Prefix { Equal, From };
// Each piece starts with a space and ends in "and", so pieces can follow one another and cutTail
// closes the last. The field name goes into the SQL text itself and must be a fixed column name;
// the typed text travels as a parameter. A blank text adds no condition.
void prefix(SqlText& q, const QString& field, const QString& text, Prefix how = Prefix::Equal) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return;
    if (how == Prefix::From) {
        q.sql += QStringLiteral(" %1 >= ? COLLATE NOCASE and").arg(field);
        q.params << t;
        return;
    }
    q.sql += QStringLiteral(" %1 >= ? COLLATE NOCASE and %1 < ? COLLATE NOCASE and").arg(field);
    q.params << t << db::prefixEnd(t);
}
} // namespace

SqlText movementSelection(const MovementFilter& f) {
    SqlText q{QStringLiteral("Select * from strmvtstk where"), {}};
    prefix(q, QStringLiteral("ref_stk"), f.refPrefix);
    prefix(q, QStringLiteral("col_stk"), f.colPrefix);
    if (!f.kind.isEmpty()) {
        // No index bound: the kinds' index would sort a third of the journal
        // before the first row, where the date or article index gives the order.
        q.sql += QStringLiteral(" +eta_stk = ? and");
        q.params << f.kind;
    }
    q.sql = cutTail(q.sql);
    return q;
}

// tri_stk holds the date as yyyymmdd, so descending order puts the newest day first. The leading
// space lets this follow a selection directly.
QString movementSort() { return QStringLiteral(" Order by tri_stk DESC,ref_stk,col_stk"); }

QString stockedFlagField(const QString& edition) {
    return shell::editionOf(edition).stock.stockedFlagField;
}

namespace {
// Expects SQL that ends in "where" or "and", and must come last, since it cuts the tail a further
// condition would need.
void articleTail(SqlText& q, const ArticleFilter& f) {
    q.sql += ' ' + stockedFlagField(f.edition) + QStringLiteral(" = 'O' and");
    prefix(q, QStringLiteral("ref_art"), f.refFrom, Prefix::From);
    prefix(q, QStringLiteral("col_art"), f.colPrefix);
    q.sql = cutTail(q.sql);
}
} // namespace

SqlText stockedArticleSelection(const ArticleFilter& f) {
    // The article must be its own stock reference: one whose ref_stk or col_stk names another is
    // left out, as is the colour "TXT".
    SqlText q{QStringLiteral("Select * from strarticle where ref_art = ref_stk and col_art = col_stk and"
                             " col_art <> 'TXT' and"),
              {}};
    articleTail(q, f);
    return q;
}

std::optional<SqlText> labelSearchSelection(const QString& edition, const QString& label, const ArticleFilter& f) {
    SqlText q{QStringLiteral("Select * from strarticle where col_art <> 'TXT' and"), {}};
    const QString t = label.trimmed();
    if (!t.isEmpty()) {
        if (t.startsWith('%')) {
            // "%" alone has no word to look for and returns empty, whereas a blank label only
            // drops the label condition and still lists articles.
            if (t.size() == 1) return std::nullopt;
            // instr takes the word literally, so a further % or _ in it is an ordinary character,
            // where "like" would see a wildcard.
            q.sql += QStringLiteral(" instr(upper(lib_art), upper(?)) > 0 and");
            q.params << t.mid(1);
        } else {
            prefix(q, QStringLiteral("lib_art"), t);
        }
    }
    ArticleFilter af = f;
    af.edition = edition;
    articleTail(q, af);
    return q;
}

QString articleSort(const QString& edition) {
    // val orders these parts as numbers, so 10 comes after 9, where text order would put it
    // before; tri1 stays in text order.
    if (shell::editionOf(edition).articles.manufacturing)
        return QStringLiteral(" order by tri1,val(tri2),val(tri3),val(tri4)");
    return QStringLiteral(" order by ref_art");
}

} // namespace stock
