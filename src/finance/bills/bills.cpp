/*
 * Moves a bill of strtraite through its states, from the invoice that creates it to its remittance
 * and cancellation. trt_edit and trt_cpt carry the state: writeBillOfInvoice sets N and N,
 * createRemittance sets X and A on the bills that go into the bank file, and cancelRemittance
 * takes them back to N and blank. While a bill is at A, isRemitted blocks its rewriting and nearly
 * every edit. Remittance and cancellation change the database and the bank file together: the file
 * is written inside the transaction, and FileBackup puts the old one back if the commit fails.
 */
#include "finance/bills/bills.h"

#include "data/catalogue.h"
#include "data/numberboxes.h"
#include "platform/vb/vb.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <stdexcept>

namespace finance {

namespace {

const QString kSelect = QStringLiteral("Select * from strtraite");
// Due dates are text in the form dd/mm/yyyy, which sorts by day first. Year, month and day are cut
// out as three keys: without them 05/02/2024 would come before 10/01/2024.
const QString kByDueDate = QStringLiteral("substr(trt_ech,7,4),substr(trt_ech,4,2),substr(trt_ech,1,2)");

// The bank file as it was, to put back when the database refuses the commit.
struct FileBackup {
    QString path;
    bool existed = false;
    QByteArray bytes;
    // The content is read at construction, so the object must be made before the file is written
    // over.
    explicit FileBackup(const QString& p) : path(p) {
        QFile f(p);
        existed = f.exists() && f.open(QIODevice::ReadOnly);
        if (existed) bytes = f.readAll();
    }
    void restore() const {
        if (!existed) {
            QFile::remove(path);
            return;
        }
        QSaveFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(bytes);
            f.commit();
        }
    }
};

} // namespace

db::DatabasePtr openRemittanceWorkFile() {
    return data::openWorkFile(kRemittanceWorkFile, QStringLiteral("lcr.mdb"));
}

Query pendingLcrQuery() {
    return {kSelect + " where trt_lcr= 'L' and trt_edit='N'" + " order by " + kByDueDate + ",trt_cde", {}};
}

Query unpostedLcrQuery() {
    return {kSelect + " where trt_cpt='A'" + " order by trt_jal,trt_ref," + kByDueDate + ",trt_cde", {}};
}

Query paperBillQuery(const PaperBillChoice& c) {
    Query q;
    q.sql = kSelect + " where trt_lcr = 'T' and trt_fact >= ? and trt_fact <= ?";
    // Parameters are bound by position, so each is appended in the order of its question mark, the
    // due date last.
    q.params << c.from << c.to;
    if (c.onlyUnprinted) q.sql += " and trt_edit = 'N'";
    if (c.oneDueDate) {
        q.sql += " and trt_ech = ?";
        q.params << c.dueDate;
    }
    q.sql += c.grouped ? " order by trt_cde,trt_ech,trt_fact" : " order by trt_fact";
    return q;
}

Query remittanceQuery(const QString& due) {
    // The order by drawee matters beyond display: createRemittance handles each group as a run of
    // neighbouring bills, first to last.
    return {kSelect + " where trt_ech= ? and trt_lcr='L' and trt_edit='N'" + " order by trt_ech,trt_cde,trt_fact", {due}};
}

bool isRemitted(const db::Recordset& bill) { return bill.text("trt_cpt") == QLatin1String("A"); }

// Only the columns of fieldsOf are used, not its values, so it needs no current bill. The first
// check that fails gives the message. The amount limit is tested as "not within" rather than
// "above", so that a NaN would be refused too.
std::optional<QString> refuseBillValue(const db::Recordset& fieldsOf, const BillChange& ch) {
    const QString field = ch.field.toLower();
    // A number the amount field cannot hold (1e308, -1e12) is refused here,
    // not left to the engine.
    if (field == QLatin1String("trt_ttc") &&
        (!vb::IsNumeric(ch.value) || !(std::abs(vb::CDbl(ch.value)) <= data::kAmountLimit)))
        return QStringLiteral("Montant incorrect");
    // The bank is paid whole cents: 100,105 would be kept as typed, shown so,
    // and go to the bank as 100,11. Told on the amount read exactly: near
    // the limit the cents of a double miss a whole number by more than a
    // fixed margin (317557785,84 x 100 by 0,000004).
    if (field == QLatin1String("trt_ttc")) {
        const double typed = vb::CDbl(ch.value);
        const vb::Money amount = vb::Money::fromDouble(typed);
        // Money keeps four decimals, so raw must be a multiple of 100: 100,105 gives 1001050 and
        // is refused. The comparison with the typed number catches digits beyond the fourth:
        // 100,10001 becomes 1001000, which passes the first test but no longer equals what was
        // typed.
        if (amount.raw() % 100 != 0 || amount.toDouble() != typed)
            return QStringLiteral("Montant incorrect : deux décimales au plus");
    }
    // The bank and branch codes and the key are numbers of the bank file:
    // letters there make a remittance the bank refuses. Empty is the card
    // without bank details.
    if (field == QLatin1String("trt_bque") || field == QLatin1String("trt_guic") || field == QLatin1String("trt_rib")) {
        // Blanks around the digits are let through, and an empty value passes because the loop
        // then finds nothing to refuse.
        const QString t = ch.value.trimmed();
        for (QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return (field == QLatin1String("trt_bque")   ? QStringLiteral("Code banque incorrect")
                        : field == QLatin1String("trt_guic") ? QStringLiteral("Code guichet incorrect")
                                                             : QStringLiteral("Clé RIB incorrecte")) +
                       QStringLiteral(" : des chiffres seulement");
    }
    // The length of 10 refuses a date such as 1/2/2024: the sort on the due date cuts day, month
    // and year at fixed positions.
    if ((field == QLatin1String("trt_date") || field == QLatin1String("trt_ech")) &&
        !(vb::IsDate(ch.value) && ch.value.size() == 10))
        return QStringLiteral("date invalide");
    if (field == QLatin1String("trt_lcr") && ch.value != QLatin1String("L") && ch.value != QLatin1String("T"))
        return QStringLiteral("Type de traite : L (lcr) ou T (traite)");
    if (field == QLatin1String("trt_edit") && ch.value != QLatin1String("N") && ch.value != QLatin1String("O") &&
        ch.value != QLatin1String("X"))
        return QStringLiteral("Etat de la traite : N, O ou X");
    // saveBillCell sets the field by the name it was given, so an unknown name has to be stopped
    // here.
    int idx = fieldsOf.fieldIndex(field);
    if (idx < 0) return QStringLiteral("Colonne inconnue : ") + ch.field;
    const db::FieldInfo& fi = fieldsOf.fieldInfo(idx);
    if (fi.type == db::FieldType::Text && fi.size > 0 && ch.value.size() > fi.size)
        return QStringLiteral("Texte trop long : %1 caractères au plus").arg(fi.size);
    return std::nullopt;
}

std::optional<QString> refuseBillChange(const db::Recordset& bill, const BillChange& ch) {
    const QString field = ch.field.toLower();
    if (field == QLatin1String("trt_fact"))
        return QStringLiteral("Le numéro de facture d'une traite ne se modifie pas");
    // trt_mon stays open on a remitted bill: it is also the column of the OK marks that
    // releaseOkMarks clears.
    if (isRemitted(bill) && field != QLatin1String("trt_mon"))
        return QStringLiteral("Cette traite a été remise en banque (remise %1) : elle ne peut être modifiée "
                              "qu'après l'annulation de la remise")
            .arg(bill.text("trt_ref").trimmed());
    return refuseBillValue(bill, ch);
}

std::optional<QString> saveBillCell(db::DatabasePtr vente, const QString& fact, const QString& field, const QString& value) {
    // The bill is read again from the database, so the checks see its present state and not the
    // one the grid loaded.
    auto rs = db::Recordset::open(vente, kSelect + " where trt_fact = ?", {fact});
    if (rs->eof()) return QStringLiteral("Cette traite n'existe plus");
    if (auto refusal = refuseBillChange(*rs, {field, value})) return refusal;
    rs->edit();
    if (field.compare(QLatin1String("trt_ttc"), Qt::CaseInsensitive) == 0)
        rs->setValue(field, vb::CDbl(value));
    else
        rs->setValue(field, value);
    rs->update();
    return std::nullopt;
}

vb::Money billAmountOf(const db::Recordset& bill) { return bill.money("trt_ttc").roundHalfAway(2); }

RemittanceBill remittanceBill(const db::Recordset& rs) {
    RemittanceBill b;
    b.fact = rs.text("trt_fact");
    b.cde = rs.text("trt_cde");
    b.nom = rs.text("trt_nom");
    b.dom = rs.text("trt_dom");
    // Null is kept apart from empty text because printDrawee skips a null domiciliation or address
    // line but treats an empty one as present, which still narrows the room for the name.
    b.domNull = rs.value("trt_dom").isNull();
    b.bque = rs.text("trt_bque");
    b.guic = rs.text("trt_guic");
    b.ncpt = rs.text("trt_ncpt");
    b.rib = rs.text("trt_rib");
    b.ech = rs.text("trt_ech");
    b.date = rs.text("trt_date");
    b.lcr = rs.text("trt_lcr");
    b.ad1 = rs.text("trt_ad1");
    b.ad1Null = rs.value("trt_ad1").isNull();
    b.ad2 = rs.text("trt_ad2");
    b.ad2Null = rs.value("trt_ad2").isNull();
    b.ad3 = rs.text("trt_ad3");
    b.ad3Null = rs.value("trt_ad3").isNull();
    b.cp = rs.text("trt_cp");
    b.vil = rs.text("trt_vil");
    b.amount = billAmountOf(rs);
    return b;
}

QStringList bankFileRecords(const RemittanceSettings& s) {
    const QString path = bankFilePath(s);
    if (!QFileInfo::exists(path)) return {};
    QStringList records;
    for (const QString& l : readBankFile(path))
        if (!l.trimmed().isEmpty()) records << l;
    return records;
}

RemittanceResult createRemittance(db::DatabasePtr vente, const RemittanceSettings& s, int bank, const QString& due,
                                  const QString& reference, const QDate& today, const std::optional<QStringList>& replacing) {
    RemittanceResult r;
    // The one commit stands near the end: the early returns and any exception leave before it, so
    // no mark survives them.
    db::Transaction tx(*vente);
    // Under the write lock: a remittance another workstation made since this
    // one's file was agreed to be replaced is not yet at the bank; writing
    // over it would lose its bills, marked as remitted.
    if (replacing && bankFileRecords(s) != *replacing) {
        r.fileChanged = true;
        return r;
    }
    // Read again inside the write: a bill remitted meanwhile elsewhere is not taken twice.
    Query q = remittanceQuery(due);
    auto rs = db::Recordset::open(vente, q.sql, q.params);
    for (; !rs->eof(); rs->moveNext()) r.bills.push_back(remittanceBill(*rs));
    if (r.bills.empty()) return r;   // nothing left to remit: no file, no mark
    // The limits tested next are 12 digits of cents for VK and 16 for the other kinds: a VK total
    // of 999999999999 passes, one cent more throws before any bill is updated.
    r.records = buildRemittance(s, bank, r.bills, due, reference, today);
    // An amount wider than its zone would lose its first digits in the file.
    if (r.records.totalCents >= (s.kind == BankFileKind::VK ? qint64(1000000000000) : qint64(1000000000000000) * 10))
        throw std::runtime_error(QStringLiteral("Le total de la remise dépasse ce que le fichier de la banque peut porter : "
                                                "aucune traite n'a été marquée")
                                     .toStdString());
    const QString journal = s.banks[size_t(bank == 1 ? 1 : 0)].journal;
    const bool vk = s.kind == BankFileKind::VK;
    for (const DrawerGroup& g : r.records.groups) {
        // first and last are both included and index r.bills, so that list must keep the order it
        // had when the records were built.
        for (int i = g.first; i <= g.last; ++i) {
            const QString& fact = r.bills[size_t(i)].fact;
            if (g.written()) {
                // trt_tot receives the total of the whole remittance in cents, the same on each
                // bill, not the bill's own amount. cancelRemittance later uses it to check that
                // the bank file still holds this remittance.
                vente->execute("UPDATE strtraite SET trt_edit='X', trt_cpt='A', trt_ref=?, trt_tot=?, trt_jal=? "
                               "WHERE trt_fact=?",
                               {reference, double(r.records.totalCents), journal, fact});
                ++r.billsMarked;
            } else {
                // A group not written to the file is not remitted. For VK its bills get X and
                // leave the selection of waiting bills; for the other kinds they stay at N and
                // come up again in the next run for that due date.
                vente->execute("UPDATE strtraite SET trt_edit=?, trt_cpt='N', trt_ref='' WHERE trt_fact=?",
                               {vk ? QStringLiteral("X") : QStringLiteral("N"), fact});
                ++r.billsLeftOut;
            }
        }
    }
    const QString path = bankFilePath(s);
    FileBackup previous(path);
    writeBankFile(path, r.records.lines);   // a failure here rolls the marks back
    try {
        tx.commit();
    } catch (...) {
        // Without its commit the run leaves the bills unmarked, so the new file must go too, or it
        // could be sent for bills still shown as waiting. The error then goes on to the caller.
        previous.restore();
        throw;
    }
    return r;
}

void releaseOkMarks(db::DatabasePtr vente) {
    vente->execute("UPDATE strtraite SET trt_mon='EUR' WHERE trt_mon='OK'");
}

// These are the conditions of the update in cancelRemittance, so the bills shown are the ones
// reset; a change to one belongs in the other.
Query cancellableQuery(const QString& due, const QString& reference) {
    return {kSelect + " where trt_ech = ? and trt_lcr = 'L' and trt_edit = 'X' and trt_ref = ? and trt_cpt = 'A'" +
                " order by trt_ech,trt_cde",
            {due, reference}};
}

int cancelRemittance(db::DatabasePtr vente, const RemittanceSettings& s, const QString& due, const QString& reference,
                     bool* fileEmptied) {
    if (fileEmptied) *fileEmptied = false;
    db::Transaction tx(*vente);
    // Read before the update below, which sets trt_tot to 0. One bill is enough, as each carries
    // the total of the whole remittance.
    const QVariant stored = vente->scalar(
        "SELECT trt_tot FROM strtraite "
        "WHERE trt_ech = ? and trt_lcr = 'L' and trt_edit = 'X' and trt_ref = ? and trt_cpt = 'A' and trt_tot IS NOT NULL",
        {due, reference});
    const qint64 totalCents = stored.isNull() ? -1 : qint64(std::llround(stored.toDouble()));
    // Back at N, the bills are picked up again by remittanceQuery. They no longer meet these
    // conditions, so a second cancellation finds none and returns 0.
    int n = vente->execute("UPDATE strtraite SET trt_edit='N', trt_cpt='', trt_ref='', trt_tot=0, trt_jal='' "
                           "WHERE trt_ech = ? and trt_lcr = 'L' and trt_edit = 'X' and trt_ref = ? and trt_cpt = 'A'",
                           {due, reference});
    const QString path = bankFilePath(s);
    FileBackup previous(path);
    bool empty = false;
    // The file is touched only if bills were reset and it holds this very remittance; a later one
    // written over it stays as it is.
    if (n > 0 && QFileInfo::exists(path) && fileHoldsRemittance(s.kind, readBankFile(path), due, reference, totalCents)) {
        writeBankFile(path, {QString()});
        empty = true;
    }
    try {
        tx.commit();
    } catch (...) {
        if (empty) previous.restore();
        throw;
    }
    if (fileEmptied) *fileEmptied = empty;
    return n;
}

void fillWorkTable(db::DatabasePtr lcr, const std::vector<RemittanceLine>& rows) {
    // Deletion and inserts share one transaction: if a line fails, the former rows remain instead
    // of a partial list.
    db::Transaction tx(*lcr);
    lcr->execute("DELETE FROM strlcr");
    // Numbers start at 1 and follow the file, and readWorkTable sorts by them. The slip depends on
    // that order, as it takes the last row for the total.
    int id = 0;
    for (const RemittanceLine& r : rows)
        lcr->execute("INSERT INTO strlcr (lcr_id,lcr0,lcr123,lcr4,lcr5,lcr6,lcr7,lcr8,lcr9,lcr10,lcr12345,lcra,lcrb,lcrc,lcrd) "
                     "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                     {++id, r.lcr0, r.lcr123, r.lcr4, r.lcr5, r.lcr6, r.lcr7, r.lcr8, r.lcr9, r.lcr10, r.lcr12345, r.lcra,
                      r.lcrb, r.lcrc, r.lcrd});
    tx.commit();
}

// The columns repeat those of the insert in fillWorkTable; one added on a single side would be
// lost on the way through.
std::vector<RemittanceLine> readWorkTable(db::DatabasePtr lcr) {
    std::vector<RemittanceLine> rows;
    auto rs = db::Recordset::open(lcr, "select * from strlcr order by lcr_id");
    for (; !rs->eof(); rs->moveNext()) {
        RemittanceLine r;
        r.lcr0 = rs->text("lcr0");
        r.lcr123 = rs->text("lcr123");
        r.lcr4 = rs->text("lcr4");
        r.lcr5 = rs->text("lcr5");
        r.lcr6 = rs->text("lcr6");
        r.lcr7 = rs->text("lcr7");
        r.lcr8 = rs->text("lcr8");
        r.lcr9 = rs->text("lcr9");
        r.lcr10 = rs->text("lcr10");
        r.lcr12345 = rs->text("lcr12345");
        r.lcra = rs->text("lcra");
        r.lcrb = rs->text("lcrb");
        r.lcrc = rs->text("lcrc");
        r.lcrd = rs->text("lcrd");
        rows.push_back(r);
    }
    return rows;
}

} // namespace finance

namespace finance {

bool writeBillOfInvoice(db::DatabasePtr file, const data::DocumentHeader& h, const db::Recordset& c, const QString& currency) {
    db::Transaction tx(*file);
    const QString fact = h.number;
    // The amount to pay as the invoice prints it, to the cent.
    const vb::Money amount = (h.ttc - h.deposit).roundHalfAway(2);
    auto rs = db::Recordset::open(file, kSelect + " where trt_fact = ?", {fact});
    if (!rs->eof() && isRemitted(*rs)) return false;
    if (rs->eof()) rs->addNew();
    else rs->edit();
    // When the customer's row is gone these fields become empty text. The bill then has no type,
    // and the selections for L or T do not pick it up until one is entered.
    auto cust = [&](const char* f) { return (c.eof() || c.bof()) ? QString() : c.text(f); };
    // The invoice header holds longer names, addresses and postcodes (40
    // and 10 characters) than the bill (30, 25 and 5): the bill keeps what
    // its fields hold rather than failing the invoice's print.
    auto fitted = [&](const char* f, const QString& text) {
        const db::FieldInfo& fi = rs->fieldInfo(rs->fieldIndex(QString::fromLatin1(f)));
        return fi.type == db::FieldType::Text && fi.size > 0 ? text.left(fi.size) : text;
    };
    rs->setValue("trt_fact", fact);
    rs->setValue("trt_cde", h.customer);
    rs->setValue("trt_edit", QStringLiteral("N"));
    rs->setValue("trt_cpt", QStringLiteral("N"));
    rs->setValue("trt_ttc", amount.toDouble());
    rs->setValue("trt_date", h.dateText());
    rs->setValue("trt_ech", h.dueDateText());
    rs->setValue("trt_nom", fitted("trt_nom", h.name));
    rs->setValue("trt_ad1", fitted("trt_ad1", h.address1));
    rs->setValue("trt_ad2", fitted("trt_ad2", h.address2));
    rs->setValue("trt_ad3", fitted("trt_ad3", h.address3));
    rs->setValue("trt_cp", fitted("trt_cp", h.postcode));
    rs->setValue("trt_vil", fitted("trt_vil", h.town));
    // Type and bank details are copied afresh from the customer at each printing, so changes typed
    // into an unremitted bill are replaced.
    rs->setValue("trt_lcr", cust("clt_trt"));
    rs->setValue("trt_bque", cust("clt_bque"));
    rs->setValue("trt_guic", cust("clt_guic"));
    rs->setValue("trt_ncpt", cust("clt_ncpt"));
    rs->setValue("trt_rib", cust("clt_rib"));
    rs->setValue("trt_dom", cust("clt_dom"));
    rs->setValue("trt_mon", currency);
    rs->update();
    tx.commit();
    return true;
}

} // namespace finance
