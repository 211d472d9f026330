#include "masters/suppliers/supplier_rules.h"

#include "data/suppliers.h"
#include "data/textforms.h"
#include "masters/common/lookup_rows.h"
#include "platform/os/os.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"

#include <QFileInfo>

namespace masters::suppliers {

namespace {

// The boxes of a card written as their texts stand, with the field of the
// record each fills.
template <class Card, class Record>
using TextBoxes = std::pair<QString Card::*, data::Field<QString> Record::*>;

const TextBoxes<SupplierCard, data::SupplierRecord> kSupplierTexts[] = {
    {&SupplierCard::nom, &data::SupplierRecord::name},       {&SupplierCard::resp, &data::SupplierRecord::manager},
    {&SupplierCard::ad1, &data::SupplierRecord::address1},   {&SupplierCard::ad2, &data::SupplierRecord::address2},
    {&SupplierCard::ad3, &data::SupplierRecord::address3},   {&SupplierCard::cp, &data::SupplierRecord::postcode},
    {&SupplierCard::vil, &data::SupplierRecord::town},       {&SupplierCard::fax, &data::SupplierRecord::fax},
    {&SupplierCard::tel, &data::SupplierRecord::phone},      {&SupplierCard::fax2, &data::SupplierRecord::fax2},
    {&SupplierCard::tel2, &data::SupplierRecord::phone2},    {&SupplierCard::mail, &data::SupplierRecord::mail},
    {&SupplierCard::clt, &data::SupplierRecord::customer},   {&SupplierCard::memo, &data::SupplierRecord::memo},
    {&SupplierCard::port, &data::SupplierRecord::carriage},  {&SupplierCard::reglt, &data::SupplierRecord::paymentTerms},
};

const TextBoxes<DealerCard, data::DealerRecord> kDealerTexts[] = {
    {&DealerCard::nom, &data::DealerRecord::name},       {&DealerCard::resp, &data::DealerRecord::manager},
    {&DealerCard::ad1, &data::DealerRecord::address1},   {&DealerCard::ad2, &data::DealerRecord::address2},
    {&DealerCard::ad3, &data::DealerRecord::address3},   {&DealerCard::cp, &data::DealerRecord::postcode},
    {&DealerCard::vil, &data::DealerRecord::town},       {&DealerCard::fax, &data::DealerRecord::fax},
    {&DealerCard::tel, &data::DealerRecord::phone},      {&DealerCard::fax2, &data::DealerRecord::fax2},
    {&DealerCard::tel2, &data::DealerRecord::phone2},    {&DealerCard::mail, &data::DealerRecord::mail},
    {&DealerCard::typ, &data::DealerRecord::type},       {&DealerCard::clt, &data::DealerRecord::customer},
};

// The bound a code list stands for: nothing on its "all" row or when empty,
// else the code of the row (a text typed without "#" as it stands, trimmed).
QString listCode(const QString& comboText, int allWidth) {
    if (comboText.trimmed().isEmpty()) return QString();
    if (comboText.left(allWidth) == QString(allWidth, QLatin1Char('9'))) return QString();
    return rowCode(comboText);
}

// The name a name-range list stands for ("" on its "all" row); a text typed
// without " # " is taken whole.
QString listName(const QString& comboText) {
    if (comboText.isEmpty() || comboText.left(6) == QLatin1String("999999")) return QString();
    if (!comboText.contains(QLatin1String(" # "))) return comboText.trimmed();
    return rowNamePart(comboText);
}

struct Where {
    QStringList conds;
    QVariantList params;
    void add(const QString& cond, const QVariant& value) {
        conds << cond;
        params << value;
    }
};

} // namespace

// ------------------------------------------------------------------ records

SupplierCard clearedSupplier() {
    SupplierCard r;
    const QString blank = QStringLiteral(" ");
    r.cp = r.tel = r.fax = r.tel2 = r.fax2 = r.mail = r.clt = r.port = r.reglt = r.memo = blank;
    return r;
}

SupplierCard readSupplier(const db::Recordset& rs) {
    const data::SupplierRecord s = data::supplierOf(rs);
    SupplierCard r = clearedSupplier();
    r.cod = s.code.value();
    for (const auto& [box, field] : kSupplierTexts)
        if ((s.*field).hasValue()) r.*box = (s.*field).value();
    if (s.customer.hasValue()) r.clt = data::code6(s.customer.value());
    if (s.documentsFolder.hasValue()) r.chemin = s.documentsFolder.value();
    if (const QString e = s.exported.value(); e == QLatin1String("O") || e == QLatin1String("N")) r.exp = e;
    return r;
}

void writeSupplier(db::Recordset& rs, const SupplierCard& r, bool irEdition) {
    data::SupplierRecord s;
    s.code = data::code6(r.cod);
    for (const auto& [box, field] : kSupplierTexts) s.*field = r.*box;
    if (irEdition) {
        s.documentsFolder = r.chemin;
        if (r.exp == QLatin1String("O") || r.exp == QLatin1String("N")) s.exported = r.exp;
    }
    data::setSupplierFields(rs, s);
}

DealerCard readDealer(const db::Recordset& rs) {
    const data::DealerRecord d = data::dealerOf(rs);
    DealerCard r;
    r.cod = d.code.value();
    for (const auto& [box, field] : kDealerTexts) r.*box = (d.*field).value();
    return r;
}

void writeDealer(db::Recordset& rs, const DealerCard& r) {
    data::DealerRecord d;
    d.code = r.cod.toUpper();
    for (const auto& [box, field] : kDealerTexts) d.*field = r.*box;
    data::setDealerFields(rs, d);
}

QVariantList rowSnapshot(const db::Recordset& rs) {
    QVariantList v;
    for (int i = 0; i < rs.fieldCount(); ++i) v << rs.value(i);
    return v;
}

// ------------------------------------------------------------------ selections

// The lists build their own selections in SQL, their columns named here; a
// supplier or a dealer itself is read and written through its record
// (data/suppliers.h).
SelectionResult buildSupplierSelection(const SupplierSelectionInput& in) {
    SelectionResult r;
    Where w;
    QString from = QStringLiteral("000000");
    if (!in.selcodd.isEmpty()) from = data::code6(in.selcodd);
    else if (const QString c = listCode(in.combo10, 6); !c.isEmpty()) from = c;
    // A bound that leaves every code in (the default one) is written so that
    // no index is chosen for it: the list's order then picks its index (the
    // names), instead of a range over every code followed by a sort.
    w.add(from == QLatin1String("000000") ? QStringLiteral("+fou_cod >= ?") : QStringLiteral("fou_cod >= ?"), from);
    QString to = QStringLiteral("999999");
    if (!in.selcodf.isEmpty()) to = data::code6(in.selcodf);
    else if (const QString c = listCode(in.combo11, 6); !c.isEmpty()) to = c;
    w.add(to == QLatin1String("999999") ? QStringLiteral("+fou_cod <= ?") : QStringLiteral("fou_cod <= ?"), to);

    auto nameBound = [&](const QString& typed, const QString& combo, const char* op) {
        const QString bound = (typed.isEmpty() ? listName(combo) : typed).trimmed();
        if (bound.isEmpty()) return;
        w.add(QStringLiteral("substr(fou_nom, 1, %1) %2 ? COLLATE NOCASE").arg(bound.size()).arg(QLatin1String(op)), bound);
    };
    nameBound(in.selnomd, in.combo12, ">=");
    nameBound(in.selnomf, in.combo13, "<=");

    r.where.sql = QStringLiteral("Select * from strfournis where ") + w.conds.join(QStringLiteral(" and "));
    r.where.params = w.params;
    r.full = withOrder(r.where, in.sortByCode ? QStringLiteral(" Order by fou_cod") : QStringLiteral(" Order by fou_nom"));
    return r;
}

SelectionResult buildDealerSelection(const DealerSelectionInput& in) {
    SelectionResult r;
    Where w;
    auto codeBound = [&](const QString& typed, const QString& combo, const char* op, bool& reset) {
        QString bound;
        if (!typed.isEmpty()) {
            bound = data::code6(typed);
            reset = true;
        } else {
            bound = listCode(combo, 6);
        }
        if (!bound.isEmpty()) w.add(QStringLiteral("con_cod %1 ?").arg(QLatin1String(op)), bound);
    };
    codeBound(in.selcodd, in.combo10, ">=", r.resetCombo10);
    codeBound(in.selcodf, in.combo11, "<=", r.resetCombo11);
    auto nameBound = [&](const QString& typed, const QString& combo, const char* op, bool& reset) {
        QString bound;
        if (!typed.isEmpty()) {
            bound = typed;
            reset = true;
        } else {
            bound = listName(combo);
        }
        if (!bound.isEmpty()) w.add(QStringLiteral("con_nom %1 ?").arg(QLatin1String(op)), bound);
    };
    nameBound(in.selnomd, in.combo12, ">=", r.resetCombo12);
    nameBound(in.selnomf, in.combo13, "<=", r.resetCombo13);
    if (const QString t = listCode(in.combo30, 3); !t.isEmpty()) w.add(QStringLiteral("con_typ = ?"), t);
    if (const QString c = listCode(in.combo80, 6); !c.isEmpty()) w.add(QStringLiteral("con_clt = ?"), c);

    r.where.sql = QStringLiteral("Select * from strconcess");
    if (!w.conds.isEmpty()) r.where.sql += QStringLiteral(" where ") + w.conds.join(QStringLiteral(" and "));
    r.where.params = w.params;
    r.full = withOrder(r.where, in.sortByCode ? QStringLiteral(" Order by con_cod") : QStringLiteral(" Order by con_nom"));
    return r;
}

QStringList supplierColumnFields() { return {"fou_cod", "fou_nom", "fou_cp", "fou_vil", "fou_tel", "fou_clt"}; }

QStringList supplierColumnCaptions() {
    return {QStringLiteral("Code"), QStringLiteral("Nom"), QString(), QStringLiteral("Ville"), QStringLiteral("N° Téléphone"),
            QStringLiteral("Code Client")};
}

QString supplierHeadingOrder(const QString& edition, int column) {
    const QStringList fields = supplierColumnFields();
    if (column < 0 || column >= fields.size()) return QString();
    QString clause = QStringLiteral(" Order By ") + fields.at(column);
    if (shell::editionOf(edition).suppliers.beverage && column == 0) clause += QStringLiteral(" desc");
    return clause;
}

QStringList dealerColumnFields() { return {"con_cod", "con_nom", "con_resp", "con_vil", "con_typ", "con_clt"}; }

QStringList dealerColumnCaptions() {
    return {QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Responsable"), QStringLiteral("Ville"),
            QStringLiteral("Type"), QStringLiteral("Code Facturation")};
}

QString dealerHeadingOrder(int column) {
    const QStringList fields = dealerColumnFields();
    if (column < 0 || column >= fields.size()) return QString();
    return QStringLiteral(" Order By ") + fields.at(column);
}

SqlQuery supplierByCode(const QString& code) {
    return {QStringLiteral("Select * from strfournis where fou_cod = ?"), {code}};
}

SqlQuery dealerByCode(const QString& code) { return {QStringLiteral("Select * from strconcess where con_cod = ?"), {code}}; }

// ------------------------------------------------------------------ codes

std::optional<QString> nextFreeSupplierCode(db::Database& zendaro) {
    const QString sixDigits = QStringLiteral("length(fou_cod) = 6 and fou_cod not glob '*[^0-9]*'");
    const QVariant highest = zendaro.scalar(QStringLiteral("select max(fou_cod) from strfournis where ") + sixDigits);
    qint64 next = highest.isNull() ? 1 : highest.toString().toLongLong() + 1;
    if (next <= 999999) return data::code6(next);
    // Every code up to the highest is taken from the top: the first gap.
    auto rs = db::Recordset::open(zendaro.shared_from_this(),
                                  QStringLiteral("select fou_cod from strfournis where ") + sixDigits +
                                      QStringLiteral(" order by fou_cod"));
    qint64 expected = 1;
    if (rs->recordCount() > 0) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const qint64 n = rs->text("fou_cod").toLongLong();
            if (n < expected) continue;
            if (n > expected) return data::code6(expected);
            ++expected;
        }
    }
    if (expected <= 999999) return data::code6(expected);
    return std::nullopt;
}

// ------------------------------------------------------------------ exports

QString supplierCsvHeader() {
    return QStringLiteral("Code,Nom,Responsable,Adresse1,Adresse2,Adresse3,Adresse4,Ville,Tel,Tel,Fax,Fax");
}

QString dealerCsvHeader() {
    return QStringLiteral("Code,Nom,Responsable,Adresse1,Adresse2,Adresse3,Adresse4,Ville,Tel,Tel,Fax,Fax,type,client");
}

QString supplierCsvLine(const db::Cursor& row) {
    return csvFieldsLine(row, {"fou_cod", "fou_nom", "fou_resp", "fou_ad1", "fou_ad2", "fou_ad3", "fou_cp", "fou_vil",
                              "fou_tel", "fou_tel2", "fou_fax", "fou_fax2"});
}

QString dealerCsvLine(const db::Cursor& row) {
    return csvFieldsLine(row, {"con_cod", "con_nom", "con_resp", "con_ad1", "con_ad2", "con_ad3", "con_cp", "con_vil",
                              "con_tel", "con_tel2", "con_fax", "con_fax2", "con_typ", "con_clt"});
}

// ------------------------------------------------------------------ prints

namespace {

BoxedList listLayout(const QString& prefix, const QString& title) {
    auto f = [&](const char* suffix) { return prefix + QString::fromLatin1(suffix); };
    BoxedList l;
    l.header.title = title;
    l.emptyRule = EmptyRule::NullOrEmpty;
    const QString tel = QStringLiteral("Tel  "), fax = QStringLiteral("Fax  ");
    l.items = {
        {300, 0, {f("cod"), f("nom")}, QString(), true},
        {4000, 0, {f("ad1")}, QString()},
        {7000, 0, {f("ad2")}, QString()},
        {10000, 0, {f("tel")}, tel},
        {11500, 0, {f("tel2")}, tel},
        {13000, 0, {f("fax")}, fax},
        {14500, 0, {f("fax2")}, fax},
        {300, 1, {f("resp")}, QString()},
        {4000, 1, {f("ad3")}, QString()},
        {7000, 1, {f("cp")}, QString()},
        {10000, 1, {f("vil")}, QString()},
        {13000, 1, {f("mail")}, QStringLiteral("Courriel ")},
    };
    return l;
}

} // namespace

BoxedList supplierListLayout() { return listLayout(QStringLiteral("fou_"), QStringLiteral("LISTE DES FOURNISSEURS")); }
BoxedList dealerListLayout() { return listLayout(QStringLiteral("con_"), QStringLiteral("LISTE DES CONCESSIONNAIRES")); }

int printSupplierList(print::PrintSurface& p, db::Cursor& rs, const QString& companyName) {
    return printLandscapeRun(p, rs, [&] { return printBoxedList(p, rs, supplierListLayout(), companyName); });
}

int printDealerList(print::PrintSurface& p, db::Cursor& rs, const QString& companyName) {
    return printLandscapeRun(p, rs, [&] { return printBoxedList(p, rs, dealerListLayout(), companyName); });
}

// ------------------------------------------------------------------ sister copy

QStringList sisterCopyFields() {
    return {"fou_cod", "fou_nom", "fou_resp", "fou_ad1", "fou_ad2", "fou_ad3", "fou_cp",
            "fou_vil", "fou_fax", "fou_tel", "fou_fax2", "fou_tel2", "fou_mail", "fou_clt"};
}

int copySuppliersToSister(db::Database& zendaro, const SqlQuery& list, const QString& sisterFile) {
    db::DatabasePtr sister = db::Database::open(sisterFile);
    if (!sister->tableExists(QStringLiteral("strfournis")))
        db::raise(db::errTableNotFound, QStringLiteral("La table strfournis est introuvable dans ") + sisterFile);
    const QStringList fields = sisterCopyFields();
    QStringList marks;
    for (int i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
    const QString insert = QStringLiteral("insert into strfournis (") + fields.join(QStringLiteral(", ")) +
                           QStringLiteral(") values (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    int copied = 0;
    db::Transaction tx(*sister);
    sister->execute(QStringLiteral("delete from strfournis"));
    // the suppliers read one after the other, whatever their number
    db::Cursor source(zendaro.shared_from_this(), list.sql, list.params);
    std::vector<int> columns;
    for (const QString& f : fields) columns.push_back(source.fieldIndex(f));
    while (source.next()) {
        QVariantList values;
        for (const int c : columns) values << (c >= 0 ? source.value(c) : QVariant());
        sister->execute(insert, values);
        ++copied;
    }
    tx.commit();
    return copied;
}

// ------------------------------------------------------------------ old files

bool addFieldWithValue(const QString& file, const QString& table, const QString& field, int size, const QString& fill) {
    if (!QFileInfo::exists(os::findPath(file))) return false;
    db::DatabasePtr d = db::Database::open(os::findPath(file));
    if (!d->tableExists(table)) return false;
    for (const db::FieldInfo& f : d->fields(table))
        if (f.name.compare(field, Qt::CaseInsensitive) == 0) return false;
    db::Transaction tx(*d);
    d->addField(table, db::FieldInfo{field, db::FieldType::Text, size});
    d->execute(QStringLiteral("update ") + table + QStringLiteral(" set ") + field + QStringLiteral(" = ?"), {fill});
    tx.commit();
    return true;
}

} // namespace masters::suppliers

namespace masters::suppliers {

SaveOutcome saveCard(db::Database& database, const SqlQuery& byCode, bool adding, const QVariantList& readRow,
                     const std::function<void(db::Recordset&)>& write) {
    db::Transaction tx(database);
    auto rs = db::Recordset::open(database.shared_from_this(), byCode.sql, byCode.params);
    const bool exists = rs->recordCount() > 0;
    if (exists && adding) return SaveOutcome::Exists;
    if (!exists && !adding) return SaveOutcome::Missing;
    if (adding) {
        rs->addNew();
    } else {
        rs->moveFirst();
        if (rowSnapshot(*rs) != readRow)
            db::raise(kChangedMeanwhile,
                      QStringLiteral("Les données ont été modifiées par un autre utilisateur depuis l'ouverture de la fiche : "
                                     "vos modifications ne sont pas enregistrées. Annulez puis ouvrez la fiche à nouveau."));
        rs->edit();
    }
    write(*rs);
    rs->update();
    tx.commit();
    return SaveOutcome::Saved;
}

std::optional<CardRefusal> recordCardRefusal(const QString& code, const QString& name, const QString& missingCode) {
    if (code.isEmpty()) return CardRefusal{missingCode, QStringLiteral("Txtcod")};
    if (name.isEmpty()) return CardRefusal{QStringLiteral(" Nom obligatoire"), QStringLiteral("Txtnom")};
    return std::nullopt;
}

std::optional<CardRefusal> saveRefusal(SaveOutcome outcome) {
    switch (outcome) {
    case SaveOutcome::Exists: return CardRefusal{kCodeExists, QStringLiteral("Txtcod")};
    case SaveOutcome::Missing: return CardRefusal{kCodeMissing, QString()};
    case SaveOutcome::Saved: break;
    }
    return std::nullopt;
}

} // namespace masters::suppliers
