// Document lines without a window: the line write and the line deletion with
// everything a line moves, each in one transaction.
#include "documents/core/doc_lines.h"

#include "platform/vb/vb.h"
#include "stock/counters.h"

namespace documents {

using vb::Money;

namespace {

QString fieldText(const LineValues& v, const char* f) {
    const QVariant x = v.value(QString::fromLatin1(f));
    return x.isNull() ? QString() : vb::Str(x);
}
double number(const LineValues& v, const char* f) {
    const QVariant x = v.value(QString::fromLatin1(f));
    if (x.isNull() || !x.isValid()) return 0;
    if (x.typeId() == qMetaTypeId<Money>()) return x.value<Money>().toDouble();
    if (x.typeId() == QMetaType::QString) return boxValue(x.toString());
    return x.toDouble();
}
Money money(const LineValues& v, const char* f) {
    const QVariant x = v.value(QString::fromLatin1(f));
    if (x.typeId() == QMetaType::QString) return boxMoney(x.toString());
    return Money::fromVariant(x);
}

// Sets the fields of a pending add or edit; an empty text in a number field
// is written as 0.
void assign(db::Recordset& rs, const QStringList& fields, const LineValues& v) {
    for (const QString& f : fields) {
        if (!v.contains(f)) continue;
        const int i = rs.fieldIndex(f);
        if (i < 0) continue;
        QVariant x = v.value(f);
        const db::FieldType t = rs.fieldInfo(i).type;
        const bool numeric = t != db::FieldType::Text && t != db::FieldType::Memo;
        if (numeric && x.typeId() == QMetaType::QString && x.toString().trimmed().isEmpty()) x = 0.0;
        rs.setValue(i, x);
    }
}

// The article a line's quantity moves, or nullopt when it moves none. With
// sign +1 a resolved storage key is kept in the line.
std::optional<stock::ArticleKey> stockArticle(db::Database& zen, const LineBooking& b, LineValues& line, int sign) {
    const QString art = fieldText(line, "fac_art").toUpper(), cok = fieldText(line, "fac_cok");
    const QString refstk = fieldText(line, "fac_refstk"), colstk = fieldText(line, "fac_colstk");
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
        db::RecordsetPtr a = db::Recordset::open(
            zen.shared_from_this(),
            QStringLiteral("select stk_ges, ref_stk, col_stk from strarticle where ref_art = ? and col_art = ?"), {art, cok});
        std::optional<stock::ArticleKey> key;
        if (!a->eof() && a->textAt(0) == QLatin1String("O")) {
            key = stock::ArticleKey{a->textAt(1), a->textAt(2)};
            if (key->ref.isEmpty() && key->col.isEmpty()) key = stock::ArticleKey{art, cok};
        }
        if (sign > 0) {
            line.insert(QStringLiteral("fac_refstk"), key ? key->ref : QString());
            line.insert(QStringLiteral("fac_colstk"), key ? key->col : QString());
        }
        return key;
    }
    }
    return std::nullopt;
}

} // namespace

// ---------------------------------------------------------------- counters of a line

LineValues lineValuesOf(const db::Recordset& rs) {
    LineValues v;
    for (int i = 0; i < rs.fieldCount(); ++i) v.insert(rs.fieldInfo(i).name.toLower(), rs.value(i));
    return v;
}

void giveBackLine(const FacgesProfile& p, db::Database& zen, Kind k, LineValues line) {
    moveLineStock(p, zen, k, line, -1);
    moveLineDeposit(p, zen, line, -1);
}

void moveLineStock(const FacgesProfile& p, db::Database& zen, Kind k, LineValues& line, int sign) {
    const LineBooking b = p.lineBooking(k);
    if (!b.moves && !b.depot) return;
    const QString art = fieldText(line, "fac_art").toUpper(), cok = fieldText(line, "fac_cok");
    if (isTextLine(art, cok)) return;
    if (b.skipsDefective && cok == QLatin1String("DEF")) return;
    const double q = number(line, "fac_qtel");
    if (q == 0 && !b.depot) return;
    const std::optional<stock::ArticleKey> key = stockArticle(zen, b, line, sign);
    if (!key) return;
    if (b.moves && q != 0) {
        const auto counter = b.customerOrders ? stock::Counter::CustomerOrders : stock::Counter::Exits;
        stock::addToArticleCounter(zen, *key, counter, sign * q);
    }
    if (b.depot && !isTextLine(key->ref, key->col))
        stock::addToDepot(zen, *key, fieldText(line, "fac_dep"), stock::Kind::Exit, sign * q);
}

void moveLineDeposit(const FacgesProfile& p, db::Database& zen, const LineValues& line, int sign) {
    if (!p.beverageLines) return;
    db::RecordsetPtr c = db::Recordset::open(
        zen.shared_from_this(),
        QStringLiteral("select clt_consig, clt_deconsig from strclient where clt_cod = ? and clt_cod < '780000'"),
        {fieldText(line, "fac_cde")});
    if (c->eof()) return;
    const double emb = number(line, "fac_emb");
    const Money amount = money(line, "fac_pemb") * emb;
    Money consig = c->moneyAt(0), deconsig = c->moneyAt(1);
    if (emb > 0) consig += sign > 0 ? amount : -amount;
    else deconsig += sign > 0 ? amount : -amount;
    zen.execute(QStringLiteral("update strclient set clt_consig = ?, clt_deconsig = ? where clt_cod = ?"),
                {consig.roundHalfAway(2).toStored(), deconsig.roundHalfAway(3).toStored(), fieldText(line, "fac_cde")});
}

QString keepStandardOrder(const FacgesProfile& p, db::Database& s, const LineValues& line, const QString& schema) {
    if (!p.beverageLines) return QString();
    const QString customer = fieldText(line, "fac_cde");
    if (!(customer > QLatin1String("000073") || customer < QLatin1String("000052"))) return QString();
    const QString t = QStringLiteral("\"%1\".strtyplig").arg(schema);
    const QString dat = fieldText(line, "fac_dat");
    const QString datf = dat.mid(6, 2) + '/' + dat.mid(4, 2) + '/' + dat.left(4);
    const Money pv = money(line, "fac_pv");
    const QVariant found = s.scalar(
        QStringLiteral("select fac_lg from %1 where fac_art = ? and fac_cok = ? and fac_no = ? order by fac_lg limit 1").arg(t),
        {fieldText(line, "fac_art").toUpper(), fieldText(line, "fac_cok"), customer});
    if (found.isValid() && !found.isNull()) {
        s.execute(QStringLiteral("update %1 set fac_dat = ?, fac_datf = ?, fac_pv = ? where fac_no = ? and fac_lg = ?").arg(t),
                  {dat, datf, pv.toStored(), customer, found});
        return QString();
    }
    const QVariant last =
        s.scalar(QStringLiteral("select fac_lg from %1 where fac_no = ? order by fac_lg desc limit 1").arg(t), {customer});
    if (!last.isValid() || last.isNull()) return kNoStandardOrderText;
    const int next = int(vb::Val(last.toString())) + 1;
    if (next > 999) return kStandardOrderFullText;
    s.execute(QStringLiteral("insert into %1 (fac_no, fac_lg, fac_art, fac_cok, fac_lib, fac_pv, fac_dat, fac_datf, "
                             "fac_cde, fac_qtel) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)")
                  .arg(t),
              {customer, QStringLiteral("%1").arg(next, 3, 10, QChar('0')), fieldText(line, "fac_art").toUpper(),
               fieldText(line, "fac_cok"), fieldText(line, "fac_lib"), pv.toStored(), dat, datf, customer});
    return QString();
}

// ---------------------------------------------------------------- fields

QStringList lineFieldsWritten(const FacgesProfile& p, LineMode mode, bool textLine) {
    if (mode == LineMode::Change && textLine)
        return {QStringLiteral("fac_art"), QStringLiteral("fac_cok"), QStringLiteral("fac_memo")};
    QStringList f;
    if (mode == LineMode::Add) f << QStringLiteral("fac_no") << QStringLiteral("fac_lg");
    f << QStringList{"fac_art", "fac_cok", "fac_fam", "fac_sfam", "fac_lib", "fac_libs", "fac_qtel", "fac_pa",
                     "fac_px", "fac_remx", "fac_pv", "fac_ht", "fac_tar", "fac_tva", "fac_cde", "fac_cpta",
                     "fac_rep", "fac_ori", "fac_bl", "fac_uni", "fac_dat", "fac_cfm", "fac_csf", "fac_remf",
                     "fac_nbre", "fac_memo", "fac_imm", "fac_km"};
    f << (mode == LineMode::Add ? p.lineFieldsOnAdd : p.lineFieldsOnChange);
    if (mode == LineMode::Change) f << QStringLiteral("fac_refstk") << QStringLiteral("fac_colstk");
    f.removeDuplicates();
    return f;
}

// ---------------------------------------------------------------- write and deletion

std::unique_ptr<data::WriteSession> openLineSession(const FacgesProfile& p, const QString& dataFolder,
                                                    const QString& docFile) {
    auto s = std::make_unique<data::WriteSession>(dataFolder, QStringLiteral("zendaro.mdb"));
    s->attach(docFile);
    if (p.beverageLines) s->attach(QStringLiteral("typecde.mdb"));
    return s;
}

namespace {

const char* const kTriggers[] = {"DECHET", "OP0", "OP1", "OP2", "OP3", "OP4", "RESERVOIR", "MOTO", "TURBO", "GAZ"};

QString triggerLabel(const QString& code) {
    if (code == QLatin1String("TURBO")) return QStringLiteral("texte turbo");
    if (code == QLatin1String("GAZ")) return QStringLiteral("texte gaz");
    return QStringLiteral("texte auto");
}

// The automatic text line after a new line of a trigger article, at the
// first free number above it.
QString addAutomaticTextLine(db::Database& d, const QString& lines, const LineValues& v,
                             const QHash<QString, QString>& texts) {
    const QString art = fieldText(v, "fac_art"), cok = fieldText(v, "fac_cok");
    bool trigger = false;
    for (const char* c : kTriggers) trigger = trigger || art == QLatin1String(c);
    if (!trigger || cok != QLatin1String("000")) return QString();
    const QString no = fieldText(v, "fac_no");
    int n = int(vb::Val(fieldText(v, "fac_lg"))) + 1;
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
    d.execute(QStringLiteral("insert into %1 (fac_no, fac_lg, fac_art, fac_cok, fac_lib, fac_libs, fac_qtel, fac_pa, "
                             "fac_px, fac_cat, fac_remx, fac_remf, fac_pv, fac_ht, fac_tar, fac_tva, fac_cde, fac_cpta, "
                             "fac_rep, fac_ori, fac_bl, fac_dat, fac_memo) values (?, ?, ?, 'TXT', ?, '', 0, 0, 0, 0, 0, "
                             "0, 0, 0, 0, 0, '', '000000000', '00', 'X', ?, ?, ?)")
                  .arg(lines),
              {no, lg, art, triggerLabel(art), fieldText(v, "fac_bl"), fieldText(v, "fac_dat"), texts.value(art)});
    return lg;
}

} // namespace

LineWriteResult writeDocumentLine(const FacgesProfile& p, data::WriteSession& s, const LineWrite& w) {
    LineWriteResult out;
    db::Database& d = *s;
    const QString lines = data::WriteSession::alias(w.docFile) + QStringLiteral(".strfaclig");
    LineValues v = w.values;
    const QString no = fieldText(v, "fac_no"), lg = fieldText(v, "fac_lg");
    const bool textLine = fieldText(v, "fac_cok") == kTextLineColour;
    QStringList fields = lineFieldsWritten(p, w.mode, textLine);
    LineValues stored;   // the line as it stands once written

    db::Transaction tx(d);
    db::RecordsetPtr rs = db::Recordset::open(
        s.database(), QStringLiteral("select * from %1 where fac_no = ? and fac_lg = ?").arg(lines), {no, lg});
    if (w.mode == LineMode::Add) {
        if (!rs->eof()) db::raise(db::errDuplicateKey, kLineExistsText);
        for (const QString& f : fields) stored.insert(f, v.value(f));
        moveLineStock(p, d, w.kind, stored, +1);
        for (const char* f : {"fac_refstk", "fac_colstk"})
            if (stored.contains(QString::fromLatin1(f)) && !fields.contains(QString::fromLatin1(f))) fields << QString::fromLatin1(f);
        rs->addNew();
        assign(*rs, fields, stored);
        rs->update();
        moveLineDeposit(p, d, stored, +1);
        if (p.automaticLineTexts) out.textLine = addAutomaticTextLine(d, lines, stored, w.autoTexts);
    } else {
        if (rs->eof())
            db::raise(db::errRecordDeleted, QStringLiteral("Cette ligne n'existe plus : un autre poste l'a supprimée."));
        w.loaded.checkUnchanged(*rs);
        LineValues old = lineValuesOf(*rs);
        stored = old;
        for (const QString& f : fields) stored.insert(f, v.value(f));
        moveLineStock(p, d, w.kind, old, -1);
        moveLineStock(p, d, w.kind, stored, +1);
        for (const char* f : {"fac_refstk", "fac_colstk"})
            if (!fields.contains(QString::fromLatin1(f)) && stored.value(QString::fromLatin1(f)) != old.value(QString::fromLatin1(f)))
                fields << QString::fromLatin1(f);
        rs->edit();
        assign(*rs, fields, stored);
        rs->update();
        moveLineDeposit(p, d, old, -1);
        moveLineDeposit(p, d, stored, +1);
    }
    const QString message = keepStandardOrder(p, d, stored, data::WriteSession::alias(QStringLiteral("typecde.mdb")));
    if (!message.isEmpty()) out.messages << message;
    tx.commit();
    return out;
}

LineDeletion deleteDocumentLine(const FacgesProfile& p, data::WriteSession& s, Kind k, const QString& docFile,
                                const QString& no, const QString& lg) {
    db::Database& d = *s;
    const QString alias = data::WriteSession::alias(docFile);
    db::Transaction tx(d);
    const QVariant cpt = d.scalar(QStringLiteral("select fac_cpt from %1.strfacent where fac_no = ?").arg(alias), {no});
    if (cpt.toString() == QLatin1String("T")) return LineDeletion::Transferred;
    db::RecordsetPtr rs = db::Recordset::open(
        s.database(), QStringLiteral("select * from %1.strfaclig where fac_no = ? and fac_lg = ?").arg(alias), {no, lg});
    if (rs->eof()) return LineDeletion::NotFound;
    giveBackLine(p, d, k, lineValuesOf(*rs));
    rs->deleteCurrent();
    tx.commit();
    return LineDeletion::Deleted;
}

} // namespace documents
