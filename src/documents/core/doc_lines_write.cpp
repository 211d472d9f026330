// Document lines without a window: the line write and the line deletion with
// everything a line moves, each in one transaction.
#include "documents/core/doc_lines.h"
#include "documents/core/doc_header.h"

#include "platform/vb/vb.h"
#include "stock/counters.h"

namespace documents {

using vb::Money;

namespace {

// The article a line's quantity moves, or nullopt when it moves none. With
// sign +1 a resolved storage key is kept in the line.
std::optional<stock::ArticleKey> stockArticle(db::Database& zen, const LineBooking& b, data::DocumentLine& line,
                                              int sign, bool& keySet, const QString& schema) {
    // The reference is upper-cased here while the colour is used as it stands; each key built from
    // the line's own article takes both in this form.
    const QString art = line.article.toUpper(), cok = line.colour;
    const QString refstk = line.stockRef, colstk = line.stockColour;
    // One filled half is enough for the storage key to count as stored, so a reference with an
    // empty colour is used as it is and does not fall back to the line's own article.
    const bool stored = !refstk.isEmpty() || !colstk.isEmpty();
    switch (b.key) {
    case StockKey::Own:
        return stock::ArticleKey{art, cok};
    case StockKey::LineStorage:
        if (stored) return stock::ArticleKey{refstk, colstk};
        return stock::ArticleKey{art, cok};
    case StockKey::ArticleIfStocked: {
        // A give-back finds the article the booking moved in the line.
        if (sign < 0 && stored) return stock::ArticleKey{refstk, colstk};
        // Reached by a booking, or by a give-back whose line holds no storage key; in that second
        // case the article's present settings decide what is moved.
        db::RecordsetPtr a = db::Recordset::open(
            zen.shared_from_this(),
            QStringLiteral("select stk_ges, ref_stk, col_stk from \"%1\".strarticle where ref_art = ? and col_art = ?")
                .arg(schema),
            {art, cok});
        std::optional<stock::ArticleKey> key;
        // Only an article whose stk_ges is "O" yields a key. A missing row or another value leaves
        // it empty, and the caller then moves neither counter nor depot.
        if (!a->eof() && a->textAt(0) == QLatin1String("O")) {
            key = stock::ArticleKey{a->textAt(1), a->textAt(2)};
            if (key->ref.isEmpty() && key->col.isEmpty()) key = stock::ArticleKey{art, cok};
        }
        // A booking overwrites the line's key even when nothing was found: the two empty texts
        // replace a key left from an earlier booking, for example when a changed line now names an
        // article that is not stocked. keySet is then still true, so that the caller can store the
        // emptied fields.
        if (sign > 0) {
            line.stockRef = key ? key->ref : QStringLiteral("");
            line.stockColour = key ? key->col : QStringLiteral("");
            keySet = true;
        }
        return key;
    }
    }
    return std::nullopt;
}

} // namespace

// ---------------------------------------------------------------- counters of a line

void giveBackLine(const FacgesProfile& p, db::Database& zen, Kind k, data::DocumentLine line) {
    // Each of the two moves tests for itself whether it applies, so this can be called for a text
    // line or for an edition without deposits.
    moveLineStock(p, zen, k, line, -1);
    moveLineDeposit(p, zen, line, -1);
}

bool moveLineStock(const FacgesProfile& p, db::Database& zen, Kind k, data::DocumentLine& line, int sign,
                   const QString& schema) {
    const LineBooking b = p.lineBooking(k);
    if (!b.moves && !b.depot) return false;
    const QString art = line.article.toUpper(), cok = line.colour;
    // Tested on the line's own article before any look-up, so a text line never reaches the
    // article table and its storage key stays untouched.
    if (isTextLine(art, cok)) return false;
    if (b.skipsDefective && cok == QLatin1String("DEF")) return false;
    const double q = line.quantity;
    // A zero quantity ends here only when the booking keeps no depot. With a depot it goes on: the
    // storage key is still resolved, and the depot is called with 0 and CreateMissing.
    if (q == 0 && !b.depot) return false;
    bool keySet = false;
    const std::optional<stock::ArticleKey> key = stockArticle(zen, b, line, sign, keySet, schema);
    // Not simply false: the look-up may have emptied the line's storage key, and the caller must
    // learn that it has to be written.
    if (!key) return keySet;
    if (b.moves && q != 0) {
        // The signed quantity is added: 5 pieces add 5 when booked and -5 when given back, and a
        // line of -2 adds -2, then 2.
        const auto counter = b.customerOrders ? stock::Counter::CustomerOrders : stock::Counter::Exits;
        stock::addToArticleCounter(zen, *key, counter, sign * q, schema);
    }
    // The storage key can lead to another article than the line's, so the text test is made again
    // on the key before the depot is touched.
    if (b.depot && !isTextLine(key->ref, key->col))
        stock::addToDepot(zen, *key, line.depot, stock::Kind::Exit, sign * q, stock::DepotRow::CreateMissing, schema);
    return keySet;
}

void moveLineDeposit(const FacgesProfile& p, db::Database& zen, const data::DocumentLine& line, int sign) {
    if (!p.beverageLines) return;
    QString sql = QStringLiteral("select clt_consig, clt_deconsig from strclient where clt_cod = ?");
    QVariantList params{line.customer};
    // An edition may limit deposits to customer codes below a bound. The bound is part of the
    // query, so a code at or above it finds no row and no total moves.
    if (!p.customersBelow.isEmpty()) {
        sql += QStringLiteral(" and clt_cod < ?");
        params << p.customersBelow;
    }
    db::RecordsetPtr c = db::Recordset::open(zen.shared_from_this(), sql, params);
    if (c->eof()) return;
    // The sign of the package count picks the total: above zero goes to clt_consig, anything else
    // to clt_deconsig.
    const double emb = line.packages;
    // The amount booked is the amount each total keeps (deposits to the cent,
    // returns to the tenth of a cent), so that a give-back takes off exactly
    // what the booking added.
    const Money amount = (line.packagePrice * emb).roundHalfAway(emb > 0 ? 2 : 3);
    // With 3 packages at 0,125 the amount 0,375 becomes 0,38 and is added to clt_consig. With -3
    // packages, -0,375 is added to clt_deconsig, which therefore goes down on a booking and up
    // again on the give-back.
    Money consig = c->moneyAt(0), deconsig = c->moneyAt(1);
    if (emb > 0) consig += sign > 0 ? amount : -amount;
    else deconsig += sign > 0 ? amount : -amount;
    // Both totals are written back from the values read above, so the read and this update must
    // stay in the same transaction.
    zen.execute(QStringLiteral("update strclient set clt_consig = ?, clt_deconsig = ? where clt_cod = ?"),
                {consig.roundHalfAway(2).toStored(), deconsig.roundHalfAway(3).toStored(), line.customer});
}

QString keepStandardOrder(const FacgesProfile& p, db::Database& s, const data::DocumentLine& line,
                          const QString& schema) {
    if (!p.beverageLines) return QString();
    const QString customer = line.customer.isNull() ? QStringLiteral("") : line.customer;
    if (!p.keepsStandardOrderOf(customer)) return QString();
    const QString t = QStringLiteral("\"%1\".strtyplig").arg(schema);
    const QString dat = line.sortDate();
    // Turns a sort date such as "20240315" into "15/03/2024"; the standard order keeps both forms.
    const QString datf = dat.mid(6, 2) + '/' + dat.mid(4, 2) + '/' + dat.left(4);
    const Money pv = line.netPrice;
    // The article and colour are searched in the customer's own standard order, whose document
    // number is the customer code. If several lines match, the one with the lowest number is
    // taken.
    const QVariant found = s.scalar(
        QStringLiteral("select fac_lg from %1 where fac_art = ? and fac_cok = ? and fac_no = ? order by fac_lg limit 1").arg(t),
        {line.article.toUpper(), line.colour, customer});
    if (found.isValid() && !found.isNull()) {
        // Only the dates and the net price follow the new line; the label and quantity already in
        // the standard order stay.
        s.execute(QStringLiteral("update %1 set fac_dat = ?, fac_datf = ?, fac_pv = ? where fac_no = ? and fac_lg = ?").arg(t),
                  {dat, datf, pv.toStored(), customer, found});
        return QString();
    }
    const QVariant last =
        s.scalar(QStringLiteral("select fac_lg from %1 where fac_no = ? order by fac_lg desc limit 1").arg(t), {customer});
    // No line at all means the customer has no standard order yet. None is started here: the user
    // is told to generate one.
    if (!last.isValid() || last.isNull()) return kNoStandardOrderText;
    // The highest number is found in text order, which matches numeric order only because the
    // numbers are padded to three digits. After "041" comes "042"; after "999" the result is 1000
    // and the order is full. Gaps lower down are not filled.
    const int next = int(vb::Val(last.toString())) + 1;
    if (next > 999) return kStandardOrderFullText;
    // The new line enters with quantity 0: the standard order records which article is taken and
    // at what price, not how many.
    s.execute(QStringLiteral("insert into %1 (fac_no, fac_lg, fac_art, fac_cok, fac_lib, fac_pv, fac_dat, fac_datf, "
                             "fac_cde, fac_qtel) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)")
                  .arg(t),
              {customer, QStringLiteral("%1").arg(next, 3, 10, QChar('0')), line.article.toUpper(), line.colour,
               line.label, pv.toStored(), dat, datf, customer});
    return QString();
}

// ---------------------------------------------------------------- fields

QStringList lineFieldsWritten(const FacgesProfile& p, LineMode mode, bool textLine) {
    // The short list leaves out quantity, amounts and storage key, so whatever the stored row
    // holds there survives the change.
    if (mode == LineMode::Change && textLine)
        return {QStringLiteral("fac_art"), QStringLiteral("fac_cok"), QStringLiteral("fac_memo")};
    QStringList f;
    // Document and line number are written only on an add; a changed line keeps the place it was
    // loaded from.
    if (mode == LineMode::Add) f << QStringLiteral("fac_no") << QStringLiteral("fac_lg");
    f << QStringList{"fac_art", "fac_cok", "fac_fam", "fac_sfam", "fac_lib", "fac_libs", "fac_qtel", "fac_pa",
                     "fac_px", "fac_remx", "fac_pv", "fac_ht", "fac_tar", "fac_tva", "fac_cde", "fac_cpta",
                     "fac_rep", "fac_ori", "fac_bl", "fac_uni", "fac_dat", "fac_cfm", "fac_csf", "fac_remf",
                     "fac_nbre", "fac_memo", "fac_imm", "fac_km"};
    f << (mode == LineMode::Add ? p.lineFieldsOnAdd : p.lineFieldsOnChange);
    // A change always rewrites the storage key, since its new booking may resolve another article.
    // An add gets these two fields from writeDocumentLine when the booking has set them.
    if (mode == LineMode::Change) f << QStringLiteral("fac_refstk") << QStringLiteral("fac_colstk");
    // The profile's lists may repeat a common field; the first occurrence is kept, so the writing
    // order holds.
    f.removeDuplicates();
    return f;
}

// ---------------------------------------------------------------- write and deletion

std::unique_ptr<data::WriteSession> openLineSession(const FacgesProfile& p, const QString& dataFolder,
                                                    const QString& docFile, const QString& standardOrdersFolder) {
    // zendaro.mdb is the main file, which is why the stock and customer updates below run without
    // naming a schema, while document tables need their file's alias.
    auto s = std::make_unique<data::WriteSession>(dataFolder, QStringLiteral("zendaro.mdb"));
    s->attach(docFile);
    if (p.beverageLines) s->attach(QStringLiteral("typecde.mdb"), standardOrdersFolder);
    return s;
}

namespace {

// The automatic text line after a new line of a trigger article, at the
// first free number above it.
QString addAutomaticTextLine(const FacgesProfile& p, db::Database& d, const QString& lines,
                             const data::DocumentLine& v, const QHash<QString, QString>& texts) {
    const QString art = v.article, cok = v.colour;
    const AutomaticText* trigger = nullptr;
    for (const AutomaticText& t : p.automaticTexts)
        if (art == t.reference) trigger = &t;
    // The trigger works for colour "000" only; the same reference in another colour adds no text.
    if (!trigger || cok != QLatin1String("000")) return QString();
    const QString no = v.number;
    // The search starts just above the new line: after "010" it tries "011", then "012" if that is
    // taken. Raising when none is free makes the whole line write fail, not just the text.
    int n = int(vb::Val(v.line)) + 1;
    for (;; ++n) {
        if (n > kLastLineNumber)
            db::raise(db::errGeneral, QStringLiteral("Plus de numéro de ligne libre pour le texte automatique de %1 : "
                                                     "continuez sur un autre document.")
                                          .arg(art));
        const QString lg = QStringLiteral("%1").arg(n, 3, 10, QChar('0'));
        if (d.scalar(QStringLiteral("select count(*) from %1 where fac_no = ? and fac_lg = ?").arg(lines), {no, lg}).toInt() == 0)
            break;
    }
    const QString lg = QStringLiteral("%1").arg(n, 3, 10, QChar('0'));
    // The colour 'TXT' makes this a text line, so it books no stock when it is later changed or
    // deleted, and its zero amounts leave the totals alone.
    d.execute(QStringLiteral("insert into %1 (fac_no, fac_lg, fac_art, fac_cok, fac_lib, fac_libs, fac_qtel, fac_pa, "
                             "fac_px, fac_cat, fac_remx, fac_remf, fac_pv, fac_ht, fac_tar, fac_tva, fac_cde, fac_cpta, "
                             "fac_rep, fac_ori, fac_bl, fac_dat, fac_memo) values (?, ?, ?, 'TXT', ?, '', 0, 0, 0, 0, 0, "
                             "0, 0, 0, 0, 0, '', '000000000', '00', 'X', ?, ?, ?)")
                  .arg(lines),
              {no, lg, art, trigger->label, v.note.isNull() ? QStringLiteral("") : v.note, v.sortDate(),
               texts.value(art)});
    return lg;
}

} // namespace

namespace {

// The header's total before tax follows its lines, in the line's transaction
// (supplier documents: their list shows it).
void keepHeaderTotal(const FacgesProfile& p, db::Database& d, const QString& alias, const QString& no) {
    if (!p.supplierDocuments) return;
    // Line "000" is left out of the sum, and coalesce gives 0 once the last line is gone, where a
    // bare sum would give null.
    d.execute(QStringLiteral("update %1.strfacent set fac_ht = (select coalesce(sum(fac_ht), 0) from %1.strfaclig "
                             "where fac_no = ? and fac_lg <> '000') where fac_no = ?")
                  .arg(alias),
              {no, no});
}

} // namespace

void storeDealerKey(db::Database& zen, const QString& dealerType, const QString& ref, const QString& key) {
    // The insert makes sure a row exists and is skipped when a unique key already holds the pair;
    // the update then sets the text for a new and an old row alike.
    zen.execute(QStringLiteral("insert or ignore into strcleconc (cle_ref, cle_code) values (?, ?)"), {ref, dealerType});
    zen.execute(QStringLiteral("update strcleconc set cle_lib = ? where cle_code = ? and cle_ref = ?"),
                {key, dealerType, ref});
}

LineWriteResult writeDocumentLine(const FacgesProfile& p, data::WriteSession& s, const LineWrite& w) {
    LineWriteResult out;
    db::Database& d = *s;
    const QString lines = data::WriteSession::alias(w.docFile) + QStringLiteral(".strfaclig");
    const data::DocumentLine& v = w.line;
    const bool textLine = v.colour == kTextLineColour;
    QStringList fields = lineFieldsWritten(p, w.mode, textLine);
    const QStringList storageKey{QStringLiteral("fac_refstk"), QStringLiteral("fac_colstk")};
    data::DocumentLine stored;   // the line as it stands once written

    // Opened before the checks, so that the header, the line number and the counters are read and
    // written in one transaction.
    db::Transaction tx(d);
    // A document deleted meanwhile by another workstation takes no line: the
    // line would stay without its header, and the next document given the
    // same number would show it as its own.
    const QString headers = data::WriteSession::alias(w.docFile) + QStringLiteral(".strfacent");
    if (d.scalar(QStringLiteral("select count(*) from %1 where fac_no = ?").arg(headers), {v.number}).toInt() == 0)
        db::raise(db::errDuplicateKey, kDocumentGoneText);
    // A document transferred meanwhile by another workstation takes no line.
    const QVariant state = d.scalar(QStringLiteral("select fac_cpt from %1 where fac_no = ?").arg(headers), {v.number});
    if (isTransferredMark(state.toString())) db::raise(db::errDuplicateKey, kTransferredText);
    const QString oneLine = QStringLiteral("select * from %1 where fac_no = ? and fac_lg = ?").arg(lines);
    db::RecordsetPtr rs = db::Recordset::open(s.database(), oneLine, {v.number, v.line});
    out.number = v.line;
    // Only a proposed number may move on. A typed number that is taken falls through to the
    // refusal below.
    if (w.mode == LineMode::Add && !rs->eof() && w.proposedNumber) {
        // Taken meanwhile by another workstation: the next one after the last.
        const QVariant last = d.scalar(QStringLiteral("select fac_lg from %1 where fac_no = ? and fac_lg <> '000' and "
                                                      "fac_lg <> '999' order by fac_lg desc limit 1")
                                           .arg(lines),
                                       {v.number});
        const std::optional<QString> next = proposeLineNumber(p, last.toString());
        if (!next) db::raise(db::errDuplicateKey, kDocumentFullText);
        out.number = *next;
        // Reopened on the new number, so the check that follows tests that number and the new row
        // is added through this recordset.
        rs = db::Recordset::open(s.database(), oneLine, {v.number, out.number});
    }
    if (w.mode == LineMode::Add) {
        if (!rs->eof()) db::raise(db::errDuplicateKey, kLineExistsText);
        // Stock and deposits are booked from this copy, which holds only the fields that will be
        // written, so the counters match the row. The copy also brings the number typed, hence the
        // next assignment.
        data::copyLineFields(stored, v, fields);
        stored.line = out.number;
        // Must come before the row is filled: the booking may put the storage key into the line,
        // and without it a later give-back could look up a different article.
        if (moveLineStock(p, d, w.kind, stored, +1))
            for (const QString& f : storageKey)
                if (!fields.contains(f)) fields << f;
        rs->addNew();
        data::setLineFields(*rs, stored, fields);
        rs->update();
        moveLineDeposit(p, d, stored, +1);
        // Runs once the new line is in the table, with its final number, so that the text lands
        // above it.
        out.textLine = addAutomaticTextLine(p, d, lines, stored, w.autoTexts);
    } else {
        if (rs->eof())
            db::raise(db::errRecordDeleted, QStringLiteral("Cette ligne n'existe plus : un autre poste l'a supprimée."));
        // Comes before any counter moves, as the give-back relies on the row being the one the
        // user loaded.
        w.loaded.checkUnchanged(*rs);
        const data::DocumentLine old = data::lineOf(*rs);
        // Starting from the stored row lets fields outside the written list keep their values and
        // still count in the new booking.
        stored = old;
        data::copyLineFields(stored, v, fields);
        data::DocumentLine given = old;
        // The old line is undone in full before the new one is booked: a quantity going from 5 to
        // 8 gives -5 then +8, and a changed article takes 5 off the old one and puts 8 on the new.
        moveLineStock(p, d, w.kind, given, -1);
        moveLineStock(p, d, w.kind, stored, +1);
        if (!fields.contains(storageKey[0]) &&
            (stored.stockRef != old.stockRef || stored.stockColour != old.stockColour))
            fields << storageKey;
        rs->edit();
        data::setLineFields(*rs, stored, fields);
        rs->update();
        moveLineDeposit(p, d, old, -1);
        moveLineDeposit(p, d, stored, +1);
    }
    if (!w.dealerType.isEmpty()) storeDealerKey(d, w.dealerType, v.article, w.dealerKey);
    // A message here does not stop the write: the line is still committed and the text is shown
    // afterwards.
    const QString message = keepStandardOrder(p, d, stored, data::WriteSession::alias(QStringLiteral("typecde.mdb")));
    if (!message.isEmpty()) out.messages << message;
    // Summed after the line and its automatic text are in the table, so the total includes them.
    keepHeaderTotal(p, d, data::WriteSession::alias(w.docFile), v.number);
    tx.commit();
    return out;
}

LineDeletion deleteDocumentLine(const FacgesProfile& p, data::WriteSession& s, Kind k, const QString& docFile,
                                const QString& no, const QString& lg) {
    db::Database& d = *s;
    const QString alias = data::WriteSession::alias(docFile);
    db::Transaction tx(d);
    const QVariant cpt = d.scalar(QStringLiteral("select fac_cpt from %1.strfacent where fac_no = ?").arg(alias), {no});
    // This return and the next leave before anything is written or committed.
    if (isTransferredMark(cpt.toString())) return LineDeletion::Transferred;
    db::RecordsetPtr rs = db::Recordset::open(
        s.database(), QStringLiteral("select * from %1.strfaclig where fac_no = ? and fac_lg = ?").arg(alias), {no, lg});
    if (rs->eof()) return LineDeletion::NotFound;
    // The give-back reads the stored row, with the storage key kept at booking, so it has to run
    // before the row is deleted.
    giveBackLine(p, d, k, data::lineOf(*rs));
    rs->deleteCurrent();
    // Runs after the deletion, otherwise the sum would still count the deleted line.
    keepHeaderTotal(p, d, alias, no);
    tx.commit();
    return LineDeletion::Deleted;
}

} // namespace documents
