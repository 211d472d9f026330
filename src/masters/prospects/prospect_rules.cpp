/*
 * Moves prospects between table rows and cards of field texts, saves a card, and turns a prospect
 * into a customer. Both writes run in a transaction, and each refused outcome returns before the
 * commit. New codes come from db::takeNextNumber, which receives the site's range and a lambda
 * that writes the row under the code it is given. Existing rows are first compared with the image
 * the caller read earlier. The functions at the end build the queries of the prospect list.
 */
#include "masters/prospects/prospect_rules.h"
#include "shell/edition.h"

#include "data/textforms.h"

namespace masters::prospects {

namespace {

const QString kSelectProspect = QStringLiteral("Select * from strprospect where clt_cod = ?");

QStringList answerFields() {
    QStringList f;
    for (int i = 0; i < 10; ++i) f << QStringLiteral("clt_%1").arg(i);
    return f;
}

} // namespace

// The one list behind both prospectCardOf and writeProspect, so a field added here is read and
// saved without further change. transferProspect has its own copy of these names, which must be
// extended as well if the customer is to receive the field.
const QStringList& prospectBoxFields() {
    static const QStringList f = {
        QStringLiteral("clt_int"),  QStringLiteral("clt_nom"),  QStringLiteral("clt_resp"), QStringLiteral("clt_nic"),
        QStringLiteral("clt_ad1"),  QStringLiteral("clt_ad2"),  QStringLiteral("clt_ad3"),  QStringLiteral("clt_cp"),
        QStringLiteral("clt_vil"),  QStringLiteral("clt_fax"),  QStringLiteral("clt_tel"),  QStringLiteral("clt_fax2"),
        QStringLiteral("clt_tel2"), QStringLiteral("clt_mail"), QStringLiteral("clt_adf1"), QStringLiteral("clt_adf2"),
        QStringLiteral("clt_adf3"), QStringLiteral("clt_cpf"),  QStringLiteral("clt_vilf"), QStringLiteral("clt_adl1"),
        QStringLiteral("clt_adl2"), QStringLiteral("clt_adl3"), QStringLiteral("clt_cpl"),  QStringLiteral("clt_vill")};
    return f;
}

ProspectCard prospectCardOf(const db::Recordset& rs) {
    ProspectCard c;
    c[QStringLiteral("clt_cod")] = rs.text("clt_cod");
    for (const QString& f : prospectBoxFields()) c[f] = rs.text(f);
    // The default replaces Null only; a field that holds an empty text stays empty in the card.
    const auto orDefault = [&](const char* f, const QString& def) {
        return rs.value(QString::fromLatin1(f)).isNull() ? def : rs.text(f);
    };
    c[QStringLiteral("clt_exp")] = orDefault("clt_exp", QStringLiteral("N"));
    c[QStringLiteral("clt_memo")] = rs.text("clt_memo");
    c[QStringLiteral("clt_cdf")] = orDefault("clt_cdf", QStringLiteral("000"));
    c[QStringLiteral("clt_cdsf")] = orDefault("clt_cdsf", QStringLiteral("000"));
    c[QStringLiteral("clt_rep")] = orDefault("clt_rep", QStringLiteral("00"));
    for (const QString& f : answerFields()) c[f] = rs.text(f);
    c[QStringLiteral("clt_trs")] = rs.text("clt_trs");
    return c;
}

// Expects a complete card: a field missing from the map is written as empty, not left as it was in
// the record.
void writeProspect(db::Recordset& rs, const ProspectCard& card) {
    const QString code = data::code6(card.value(QStringLiteral("clt_cod")));
    rs.setValue(QStringLiteral("clt_cod"), code);
    for (const QString& f : prospectBoxFields()) rs.setValue(f, card.value(f));
    // Anything but "O" is stored as "N", so the column receives no third value from here.
    rs.setValue(QStringLiteral("clt_exp"), card.value(QStringLiteral("clt_exp")) == QLatin1String("O")
                                               ? QStringLiteral("O") : QStringLiteral("N"));
    rs.setValue(QStringLiteral("clt_cpt"), QStringLiteral("411") + code);
    // The first two characters of the postal code: "75011" gives "75".
    rs.setValue(QStringLiteral("clt_dep"), card.value(QStringLiteral("clt_cp")).left(2));
    rs.setValue(QStringLiteral("clt_memo"), card.value(QStringLiteral("clt_memo")));
    for (const char* f : {"clt_cdf", "clt_cdsf", "clt_rep"}) rs.setValue(QString::fromLatin1(f), card.value(QString::fromLatin1(f)));
    for (const QString& f : answerFields()) rs.setValue(f, card.value(f));
}

// The bounds are compared as text, and the upper one is excluded: below "720000" the last
// six-digit code is "719999". Both saveProspect and transferProspect number from this range, each
// in its own table.
CodeRange prospectCodeRange(const QString& site) {
    const QString first = QStringLiteral("000001");
    if (site == shell::depots().ostrane.user) return {QString(), QStringLiteral("720000"), first};
    if (site == shell::depots().tarbel.user) return {QString(), QStringLiteral("DEP000"), first};
    // Codes made of digits sort below ":" (the character after "9"): codes
    // that begin with letters take no part in the numbering.
    return {QString(), QStringLiteral(":"), first};
}

SaveOutcome saveProspect(db::Database& db, const ProspectCard& card, bool adding, bool numbered, const QString& site,
                         const db::RowImage& image) {
    SaveOutcome out;
    out.code = data::code6(card.value(QStringLiteral("clt_cod")));
    db::Transaction tx(db);
    // The code is an argument because a numbered save learns it only inside takeNextNumber, while
    // the other path passes the code of the card.
    auto writeRow = [&](const QString& code) {
        auto rs = db::Recordset::open(db.shared_from_this(), kSelectProspect, {code});
        if (adding) {
            // When the code was typed, the count further down has already answered Exists; for a
            // numbered card this is the test that the code is free.
            if (rs->recordCount() > 0) db::raise(db::errDuplicateKey);
            rs->addNew();
            rs->setValue(QStringLiteral("clt_trs"), kNewMark);
        } else {
            // Compared before any value is set, while the record still shows the row as the table
            // holds it, so that another workstation's changes are not overwritten.
            image.checkUnchanged(*rs);
            rs->edit();
        }
        // writeProspect derives the account from the card's code, so the code really taken must
        // replace the proposed one. If the screen proposed 000012 and 000013 is taken, the account
        // has to be 411000013.
        ProspectCard c = card;
        c[QStringLiteral("clt_cod")] = code;
        writeProspect(*rs, c);
        rs->update();
    };
    if (adding && numbered) {
        const CodeRange range = prospectCodeRange(site);
        db::NumberSeries series{QStringLiteral("strprospect"), QStringLiteral("clt_cod"), range.above, range.below,
                                [&](const QString& highest) { return masters::customers::nextCustomerCode(range, highest); }};
        // No number means the range has no code left.
        const std::optional<QString> n = db::takeNextNumber(db, series, writeRow);
        if (!n) {
            out.status = SaveOutcome::RangeFull;
            return out;
        }
        out.code = *n;
    } else {
        // Adding needs the code to be free and editing needs it to be there; either refusal
        // returns a status for the screen and writes nothing.
        const bool exists = db.scalar(QStringLiteral("select count(*) from strprospect where clt_cod = ?"), {out.code}).toInt() > 0;
        if (adding && exists) { out.status = SaveOutcome::Exists; return out; }
        if (!adding && !exists) { out.status = SaveOutcome::Missing; return out; }
        writeRow(out.code);
    }
    tx.commit();
    return out;
}

TransferOutcome transferProspect(db::Database& db, const QString& prospectCode, const QString& site, bool deleteProspect,
                                 const db::RowImage& image) {
    TransferOutcome out;
    db::Transaction tx(db);
    auto pro = db::Recordset::open(db.shared_from_this(), kSelectProspect, {prospectCode});
    if (pro->recordCount() == 0) {
        out.status = TransferOutcome::Missing;
        return out;
    }
    // Tested before the image: a prospect transferred from another workstation in the meantime is
    // then reported as already transferred and not as a changed row.
    if (pro->text("clt_trs") == kTransferredMark) {
        out.status = TransferOutcome::AlreadyTransferred;
        return out;
    }
    image.checkUnchanged(*pro);
    const CodeRange range = prospectCodeRange(site);
    // The series runs on strclient, so the customer's code has no link with the prospect's:
    // prospect 000040 may become customer 001250, with account 411001250.
    db::NumberSeries series{QStringLiteral("strclient"), QStringLiteral("clt_cod"), range.above, range.below,
                            [&](const QString& highest) { return masters::customers::nextCustomerCode(range, highest); }};
    // Reads from the prospect's open record, so the prospect must not be deleted or marked until
    // this has run.
    const auto writeCustomer = [&](const QString& code) {
        auto clt = db::Recordset::open(db.shared_from_this(), QStringLiteral("Select * from strclient where clt_cod = ?"), {code});
        if (clt->recordCount() > 0) db::raise(db::errDuplicateKey);
        clt->addNew();
        const auto copy = [&](const QString& f) { clt->setValue(f, pro->text(f)); };
        const auto set = [&](const char* f, const QVariant& v) { clt->setValue(QString::fromLatin1(f), v); };
        set("clt_cod", code);
        for (const char* f : {"clt_int", "clt_nom", "clt_resp", "clt_nic", "clt_ad1", "clt_ad2", "clt_ad3", "clt_cp",
                              "clt_vil", "clt_fax", "clt_tel", "clt_fax2", "clt_tel2", "clt_mail", "clt_adf1", "clt_adf2",
                              "clt_adf3", "clt_cpf", "clt_vilf", "clt_adl1", "clt_adl2", "clt_adl3", "clt_cpl", "clt_vill"})
            copy(QString::fromLatin1(f));
        // The prospect card has no bank details or commercial terms, so these columns start from
        // empty texts and fixed values.
        for (const char* f : {"clt_bque", "clt_guic", "clt_ncpt", "clt_rib", "clt_dom"}) set(f, QString());
        set("clt_rglt", QStringLiteral("01"));
        set("clt_exp", pro->text("clt_exp") == QLatin1String("O") ? QStringLiteral("O") : QStringLiteral("N"));
        set("clt_trt", QStringLiteral("T"));
        for (const char* f : {"clt_cdf", "clt_cdsf", "clt_rep"}) copy(QString::fromLatin1(f));
        set("clt_tar", QStringLiteral("1"));
        set("clt_rem", 0);
        set("clt_crem", QStringLiteral("0"));
        set("clt_exem", 0);
        for (const char* f : {"clt_pf1", "clt_pf2", "clt_pf3", "clt_rbl", "clt_edtr", "clt_bl"}) set(f, QStringLiteral("N"));
        // the customer's own account, whatever code the prospect had
        set("clt_cpt", QStringLiteral("411") + code);
        set("clt_csg", QStringLiteral("N"));
        set("clt_concess", QString());
        clt->update();
    };
    const std::optional<QString> n = db::takeNextNumber(db, series, writeCustomer);
    if (!n) {
        out.status = TransferOutcome::RangeFull;
        return out;
    }
    out.customerCode = *n;
    // Reached only once the customer row is written. The deletion or the mark shares its
    // transaction, so a customer is not kept without the prospect being dealt with, nor the
    // reverse.
    if (deleteProspect) {
        db.execute(QStringLiteral("delete from strprospect where clt_cod = ?"), {prospectCode});
    } else {
        db.execute(QStringLiteral("update strprospect set clt_trs = ? where clt_cod = ?"), {kTransferredMark, prospectCode});
    }
    tx.commit();
    return out;
}

QStringList prospectListFields() {
    return {QStringLiteral("clt_cod"), QStringLiteral("clt_nom"), QStringLiteral("clt_cp"), QStringLiteral("clt_vil")};
}

QStringList prospectListCaptions() {
    return {QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("C.Postal"), QStringLiteral("Ville")};
}

// The column number only picks a name from the fixed list, which is why the field can be joined
// into the SQL text. A number outside the list gives the code order; column 3 gives "order by
// clt_vil, clt_cod".
SqlQuery prospectListQuery(int orderColumn) {
    const QStringList f = prospectListFields();
    const QString field = f.value(orderColumn, f.first());
    SqlQuery q{QStringLiteral("Select * from strprospect order by ") + field, {}};
    if (field != f.first()) q.sql += QStringLiteral(", clt_cod");
    return q;
}

SqlQuery prospectNameQuery(const QString& name) {
    // Trimmed before its length is taken, since the length sets how much of each name is compared:
    // " dup " becomes "dup", 3 letters, and finds "DUPONT".
    const QString t = name.trimmed();
    // compared as the engine compares text: without regard to case
    return {QStringLiteral("Select * from strprospect where substr(clt_nom, 1, ?) = ? collate nocase order by clt_nom, clt_cod"),
            {int(t.size()), t}};
}

} // namespace masters::prospects
