// The typed records of the master files: every column read and written back,
// Null kept Null, only the fields held written, and the values the engine
// refuses refused by the writer with the engine's own error.
#include "data/articles.h"
#include "data/catalogue.h"
#include "data/customers.h"
#include "data/manufacturing_sheets.h"
#include "data/suppliers.h"
#include "platform/db/db.h"
#include "support/money.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using testing_support::m;

namespace {

// How a test reaches one record type: its table, and the record read from and
// written into a recordset, seen through a common type.
struct RecordKind {
    const char* file;
    const char* table;
    const char* key;
    // Reads the current row of `from` into the record and writes it, under
    // another key, into the pending add of `to`.
    std::function<void(const db::Recordset& from, db::Recordset& to, const QString& key)> copy;
};

// The kind of a record type: its reader, its writer and its key field.
template <class R>
RecordKind kindOf(const char* file, const char* table, const char* key, R (*of)(const db::Recordset&),
                  void (*set)(db::Recordset&, const R&), data::Field<QString> R::*keyField) {
    return {file, table, key, [=](const db::Recordset& from, db::Recordset& to, const QString& k) {
                R r = of(from);
                r.*keyField = k;
                set(to, r);
            }};
}

using data::ArticleRecord;
const RecordKind kCustomers = kindOf<data::CustomerRecord>("zendaro.mdb", "strclient", "clt_cod", data::customerOf,
                                                           data::setCustomerFields, &data::CustomerRecord::code);
const RecordKind kArticles = kindOf<ArticleRecord>("zendaro.mdb", "strarticle", "ref_art", data::articleOf,
                                                   data::setArticleFields, &ArticleRecord::reference);
const RecordKind kArticles2012 = kindOf<ArticleRecord>("zendaro.mdb", "strart2012", "ref_art", data::articleOf,
                                                       data::setArticleFields, &ArticleRecord::reference);
const RecordKind kSuppliers = kindOf<data::SupplierRecord>("zendaro.mdb", "strfournis", "fou_cod", data::supplierOf,
                                                           data::setSupplierFields, &data::SupplierRecord::code);
const RecordKind kDealers = kindOf<data::DealerRecord>("zendaro.mdb", "strconcess", "con_cod", data::dealerOf,
                                                       data::setDealerFields, &data::DealerRecord::code);
// a supplier price copied under another article's reference
const RecordKind kSupplierPrices =
    kindOf<data::SupplierPriceRecord>("zendaro.mdb", "strfouach", "fouach_ref", data::supplierPriceOf,
                                      data::setSupplierPriceFields, &data::SupplierPriceRecord::reference);
// a manufacturing sheet line copied under another article's reference
const RecordKind kSheetLines = kindOf<data::SheetLineRecord>("fabrication.mdb", "strfabrication", "fab_ref",
                                                             data::sheetLineOf, data::setSheetLineFields,
                                                             &data::SheetLineRecord::reference);

class MasterRecords : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = dir_.path() + "/data/";
        data::createOrUpdateDataFolder(folder_);
    }
    db::DatabasePtr open(const char* file) { return db::Database::open(folder_ + file); }

    // A row of `table` with a distinct value in every column: texts hold
    // their column's name (cut to its size), numbers their position plus a
    // quarter.
    static void fillEveryColumn(db::Database& db, const QString& table, const QString& keyColumn, const QString& key) {
        QStringList names;
        QVariantList values;
        int i = 0;
        for (const db::FieldInfo& f : db.fields(table)) {
            names << f.name;
            ++i;
            if (f.name.compare(keyColumn, Qt::CaseInsensitive) == 0) values << key;
            else if (f.type == db::FieldType::Text || f.type == db::FieldType::Memo)
                values << (f.size > 0 ? f.name.toLower().left(f.size) : f.name.toLower());
            else if (f.type == db::FieldType::Integer || f.type == db::FieldType::Long) values << i;
            else values << i + 0.25;
        }
        insert(db, table, names, values);
    }
    // A row with only its key: every other column Null, not its default.
    static void insertNullRow(db::Database& db, const QString& table, const QString& keyColumn, const QString& key) {
        QStringList names;
        QVariantList values;
        for (const db::FieldInfo& f : db.fields(table)) {
            names << f.name;
            values << (f.name.compare(keyColumn, Qt::CaseInsensitive) == 0 ? QVariant(key) : QVariant());
        }
        insert(db, table, names, values);
    }
    static void insert(db::Database& db, const QString& table, const QStringList& names, const QVariantList& values) {
        db.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                       .arg(table, names.join(','), QStringList(names.size(), "?").join(',')),
                   values);
    }
    static db::RecordsetPtr row(const db::DatabasePtr& db, const QString& table, const QString& keyColumn,
                                const QString& key) {
        return db::Recordset::open(db, QStringLiteral("select * from %1 where %2 = ?").arg(table, keyColumn), {key});
    }
    // Every column of two rows, but the key, is the same (Null as Null).
    static void expectSameRows(db::Database& db, const QString& table, const QString& keyColumn, const QString& a,
                               const QString& b) {
        for (const db::FieldInfo& f : db.fields(table)) {
            if (f.name.compare(keyColumn, Qt::CaseInsensitive) == 0) continue;
            const QString sql = QStringLiteral("select %1 from %2 where %3 = ?").arg(f.name, table, keyColumn);
            const QVariant x = db.scalar(sql, {a}), y = db.scalar(sql, {b});
            EXPECT_EQ(x.isNull(), y.isNull()) << table.toStdString() << "." << f.name.toStdString();
            EXPECT_EQ(x.toString(), y.toString()) << table.toStdString() << "." << f.name.toStdString();
        }
    }
    // The copy of row `from` under the key `to`, through the record.
    static void copyThroughRecord(const db::DatabasePtr& db, const RecordKind& kind, const QString& from,
                                  const QString& to) {
        db::RecordsetPtr source = row(db, kind.table, kind.key, from);
        db::RecordsetPtr target = row(db, kind.table, kind.key, to);
        target->addNew();
        kind.copy(*source, *target, to);
        target->update();
    }

    QTemporaryDir dir_;
    QString folder_;
};

const RecordKind* const kKinds[] = {&kCustomers, &kArticles,        &kArticles2012, &kSuppliers,
                                    &kDealers,   &kSupplierPrices, &kSheetLines};

// The file that holds a master table.
const char* fileOf(const QString& table) {
    for (const RecordKind* k : kKinds)
        if (table == QLatin1String(k->table)) return k->file;
    return "zendaro.mdb";
}

// Every column of each master table comes back as it was once read into the
// record and written again: the record holds them all, a Null as Null (not as
// an empty text, a 0 or the column's default), an empty text as empty.
TEST_F(MasterRecords, EveryColumnGoesThroughTheRecord) {
    const struct {
        const char* what;
        std::function<void(db::Database&, const RecordKind&)> fill;
    } rows[] = {
        {"every column a value", [](db::Database& db, const RecordKind& k) { fillEveryColumn(db, k.table, k.key, "000001"); }},
        {"every column Null", [](db::Database& db, const RecordKind& k) { insertNullRow(db, k.table, k.key, "000001"); }},
        {"every text empty",
         [](db::Database& db, const RecordKind& k) {
             insertNullRow(db, k.table, k.key, "000001");
             for (const db::FieldInfo& f : db.fields(k.table))
                 if (f.type == db::FieldType::Text && f.name.compare(k.key, Qt::CaseInsensitive) != 0)
                     db.execute(QStringLiteral("update %1 set %2 = ''").arg(k.table, f.name));
         }},
    };
    for (const RecordKind* kind : kKinds)
        for (const auto& r : rows) {
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(kind->table, r.what).toStdString());
            db::DatabasePtr db = open(kind->file);
            db->execute(QStringLiteral("delete from %1").arg(kind->table));
            r.fill(*db, *kind);
            copyThroughRecord(db, *kind, "000001", "000002");
            expectSameRows(*db, kind->table, kind->key, "000001", "000002");
        }
}

// The customer's fields as the card reads them: texts, numbers, amounts,
// each Null told apart from its empty value.
TEST_F(MasterRecords, CustomerFieldsAreTyped) {
    db::DatabasePtr db = open("zendaro.mdb");
    db->execute("insert into strclient (clt_cod, clt_nom, clt_resp, clt_rem, clt_exem, clt_consig, clt_deconsig, "
                "clt_mon_rel, clt_memo) values ('000010', 'DUPONT', '', 2.5, 3, 120.456, null, 45.5, null)");
    const data::CustomerRecord c = data::customerOf(*data::openCustomer(db, "000010"));
    EXPECT_EQ(c.code.value(), "000010");
    EXPECT_EQ(c.name.value(), "DUPONT");
    EXPECT_TRUE(c.manager.hasValue());
    EXPECT_TRUE(c.manager.value().isEmpty());
    EXPECT_TRUE(c.memo.isNull());
    EXPECT_EQ(c.discount.value(), 2.5);
    EXPECT_EQ(c.extraCopies.value(), 3);
    EXPECT_EQ(c.deposits.value(), m("120,456"));
    EXPECT_TRUE(c.depositsReturned.isNull());
    EXPECT_TRUE(c.depositsReturned.value().isZero());
    EXPECT_EQ(c.reminderAmount.value(), m("45,5"));
    EXPECT_TRUE(data::openCustomer(db, "000011")->eof());
    // a recordset of a few columns holds only those
    const data::CustomerRecord few =
        data::customerOf(*db::Recordset::open(db, "select clt_cod, clt_nom from strclient where clt_cod = '000010'"));
    EXPECT_TRUE(few.name.hasValue());
    EXPECT_FALSE(few.town.isHeld());
    EXPECT_FALSE(few.discount.isHeld());
}

// A write sets the fields the record holds and no other: on an add the
// others keep their defaults, on an edit what the row holds.
TEST_F(MasterRecords, OnlyTheFieldsHeldAreWritten) {
    db::DatabasePtr db = open("zendaro.mdb");
    data::CustomerRecord c;
    c.code = QStringLiteral("000020");
    c.name = QStringLiteral("MARTIN");
    db::RecordsetPtr rs = data::openCustomer(db, "000020");
    rs->addNew();
    data::setCustomerFields(*rs, c);
    rs->update();
    EXPECT_EQ(db->scalar("select clt_rglt || clt_tar || clt_pf1 from strclient where clt_cod = '000020'").toString(),
              "011O");
    EXPECT_TRUE(db->scalar("select clt_vil from strclient where clt_cod = '000020'").isNull());

    db->execute("update strclient set clt_vil = 'LYON', clt_rem = 4 where clt_cod = '000020'");
    data::CustomerRecord change;
    change.manager = QStringLiteral("FICHE SUPPRIMEE");
    change.memo = data::Field<QString>::null();
    rs = data::openCustomer(db, "000020");
    rs->edit();
    data::setCustomerFields(*rs, change);
    rs->update();
    const data::CustomerRecord back = data::customerOf(*data::openCustomer(db, "000020"));
    EXPECT_EQ(back.manager.value(), "FICHE SUPPRIMEE");
    EXPECT_EQ(back.town.value(), "LYON");
    EXPECT_EQ(back.discount.value(), 4);
    EXPECT_EQ(back.name.value(), "MARTIN");
    EXPECT_TRUE(back.memo.isNull());
}

// Writes, through the writer of its record, a key and what `change` sets.
template <class R>
std::function<void(db::Recordset&, const QString&)> through(void (*set)(db::Recordset&, const R&),
                                                           data::Field<QString> R::*keyField,
                                                           std::function<void(R&)> change) {
    return [=](db::Recordset& rs, const QString& key) {
        R r;
        r.*keyField = key;
        change(r);
        set(rs, r);
    };
}

// The values a direct assignment to the recordset refuses are refused by the
// writer with the same error and the same message (the column named), before
// anything is written; the near miss of each is written.
TEST_F(MasterRecords, TheWriterRefusesWhatTheEngineRefuses) {
    using data::Field;
    using Write = std::function<void(db::Recordset&, const QString& key)>;
    // the key, and one field set through its record
    const auto customer = [](std::function<void(data::CustomerRecord&)> f) {
        return through(data::setCustomerFields, &data::CustomerRecord::code, f);
    };
    const auto article = [](std::function<void(data::ArticleRecord&)> f) {
        return through(data::setArticleFields, &data::ArticleRecord::reference, f);
    };
    const auto supplier = [](std::function<void(data::SupplierRecord&)> f) {
        return through(data::setSupplierFields, &data::SupplierRecord::code, f);
    };
    const auto supplierPrice = [](std::function<void(data::SupplierPriceRecord&)> f) {
        return through(data::setSupplierPriceFields, &data::SupplierPriceRecord::reference, f);
    };
    const auto sheetLine = [](std::function<void(data::SheetLineRecord&)> f) {
        return through(data::setSheetLineFields, &data::SheetLineRecord::reference, f);
    };
    struct Case {
        const char* what;
        const char* table;
        const char* key;
        const char* column;
        QVariant engineValue;   // assigned straight to the recordset
        Write throughRecord;    // the same value through the record
        bool refused;
    };
    const QString word = QStringLiteral("dix");
    const Case cases[] = {
        {"name one character too long", "strclient", "clt_cod", "clt_nom", QString(31, 'N'),
         customer([](auto& c) { c.name = QString(31, 'N'); }), true},
        {"name of its full size", "strclient", "clt_cod", "clt_nom", QString(30, 'N'),
         customer([](auto& c) { c.name = QString(30, 'N'); }), false},
        {"discount typed as a word", "strclient", "clt_cod", "clt_rem", word,
         customer([](auto& c) { c.discount = Field<double>::typed(QStringLiteral("dix")); }), true},
        {"discount typed as a number", "strclient", "clt_cod", "clt_rem", QStringLiteral("10,5"),
         customer([](auto& c) { c.discount = Field<double>::typed(QStringLiteral("10,5")); }), false},
        {"copies beyond a whole number's range", "strclient", "clt_cod", "clt_exem", 40000.0,
         customer([](auto& c) { c.extraCopies = 40000.0; }), true},
        {"copies within it", "strclient", "clt_cod", "clt_exem", 32767.0,
         customer([](auto& c) { c.extraCopies = 32767.0; }), false},
        {"deposits typed with an exponent", "strclient", "clt_cod", "clt_consig", QStringLiteral("1e3"),
         customer([](auto& c) { c.deposits = Field<vb::Money>::typed(QStringLiteral("1e3")); }), false},
        {"article label one character too long", "strarticle", "ref_art", "lib_art", QString(61, 'L'),
         article([](auto& a) { a.label = QString(61, 'L'); }), true},
        {"article label of its full size", "strarticle", "ref_art", "lib_art", QString(60, 'L'),
         article([](auto& a) { a.label = QString(60, 'L'); }), false},
        {"sale price typed as a word", "strarticle", "ref_art", "ta1_eur", word,
         article([](auto& a) { a.prices[0] = Field<vb::Money>::typed(QStringLiteral("dix")); }), true},
        {"sale price typed as a number", "strarticle", "ref_art", "ta1_eur", QStringLiteral("3,25"),
         article([](auto& a) { a.prices[0] = Field<vb::Money>::typed(QStringLiteral("3,25")); }), false},
        {"supplier name one character too long", "strfournis", "fou_cod", "fou_nom", QString(51, 'S'),
         supplier([](auto& r) { r.name = QString(51, 'S'); }), true},
        {"supplier name of its full size", "strfournis", "fou_cod", "fou_nom", QString(50, 'S'),
         supplier([](auto& r) { r.name = QString(50, 'S'); }), false},
        {"supplier's reference one character too long", "strfouach", "fouach_ref", "fouach_code", QString(21, 'R'),
         supplierPrice([](auto& p) { p.supplierReference = QString(21, 'R'); }), true},
        {"supplier's reference of its full size", "strfouach", "fouach_ref", "fouach_code", QString(20, 'R'),
         supplierPrice([](auto& p) { p.supplierReference = QString(20, 'R'); }), false},
        {"supplier price typed as a word", "strfouach", "fouach_ref", "fouach_pa", word,
         supplierPrice([](auto& p) { p.price = Field<vb::Money>::typed(QStringLiteral("dix")); }), true},
        {"supplier price typed as a number", "strfouach", "fouach_ref", "fouach_pa", QStringLiteral("12,35"),
         supplierPrice([](auto& p) { p.price = Field<vb::Money>::typed(QStringLiteral("12,35")); }), false},
        {"sheet line label one character too long", "strfabrication", "fab_ref", "fab_lib", QString(51, 'F'),
         sheetLine([](auto& l) { l.label = QString(51, 'F'); }), true},
        {"sheet line label of its full size", "strfabrication", "fab_ref", "fab_lib", QString(50, 'F'),
         sheetLine([](auto& l) { l.label = QString(50, 'F'); }), false},
        {"material price typed as a word", "strfabrication", "fab_ref", "fab_pu", word,
         sheetLine([](auto& l) { l.unitPrice = Field<vb::Money>::typed(QStringLiteral("dix")); }), true},
        {"material price as the card formats it", "strfabrication", "fab_ref", "fab_pu", QStringLiteral("3,57"),
         sheetLine([](auto& l) { l.unitPrice = Field<vb::Money>::typed(QStringLiteral("3,57")); }), false},
        {"material cost as the card formats it, whole", "strfabrication", "fab_ref", "fab_coutm", QStringLiteral("12,00"),
         sheetLine([](auto& l) { l.materialCost = Field<vb::Money>::typed(QStringLiteral("12,00")); }), false},
    };
    int n = 100;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QString table = QString::fromLatin1(k.table), key = QString::fromLatin1(k.key);
        db::DatabasePtr db = open(fileOf(table));
        const QString column = QString::fromLatin1(k.column);
        const QString direct = QString::number(++n), typed = QString::number(++n);
        QString engineMessage;
        int engineNumber = 0;
        {
            db::RecordsetPtr rs = row(db, table, key, direct);
            rs->addNew();
            rs->setValue(key, direct);
            try {
                rs->setValue(column, k.engineValue);
                rs->update();
            } catch (const db::RuntimeError& e) {
                engineNumber = e.number();
                engineMessage = e.description();
            }
        }
        EXPECT_EQ(engineNumber != 0, k.refused);
        db::RecordsetPtr rs = row(db, table, key, typed);
        rs->addNew();
        const QString valueOf = QStringLiteral("select %1 from %2 where %3 = ?").arg(column, table, key);
        try {
            k.throughRecord(*rs, typed);
            rs->update();
            EXPECT_FALSE(k.refused);
            EXPECT_EQ(db->scalar(valueOf, {typed}), db->scalar(valueOf, {direct}));
        } catch (const db::RuntimeError& e) {
            EXPECT_TRUE(k.refused);
            EXPECT_EQ(e.number(), engineNumber);
            EXPECT_EQ(e.description(), engineMessage);
            EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(table, key), {typed}).toInt(), 0);
        }
    }
}

// A walk over the articles reads the fields asked for and no other, a Null
// as Null, in the file's order; a column the file lacks is not held.
TEST_F(MasterRecords, ArticleWalkReadsOnlyTheFieldsAskedFor) {
    db::DatabasePtr db = open("zendaro.mdb");
    db->execute("insert into strarticle (ref_art, col_art, lib_art, fam_art, ta1_eur, ta10_eur, ta11_eur) values "
                "('B', '000', 'BIERE', '010', 2.5, 10, null), ('A', '001', null, '', 1.2345, 3, 4)");
    using data::ArticleRecord;
    data::ArticleWalk walk;
    walk.read([](ArticleRecord& a) -> auto& { return a.reference; })
        .read([](ArticleRecord& a) -> auto& { return a.label; })
        .read([](ArticleRecord& a) -> auto& { return a.family; })
        .read([](ArticleRecord& a) -> auto& { return a.prices[9]; })
        .read([](ArticleRecord& a) -> auto& { return a.prices[10]; });
    walk.start(db);
    std::vector<ArticleRecord> read;
    for (ArticleRecord a; walk.next(a);) read.push_back(a);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].reference.value(), "B");
    EXPECT_EQ(read[0].label.value(), "BIERE");
    EXPECT_EQ(read[0].prices[9].value(), m("10"));
    EXPECT_TRUE(read[0].prices[10].isNull());
    EXPECT_EQ(read[1].reference.value(), "A");
    EXPECT_TRUE(read[1].label.isNull());
    EXPECT_TRUE(read[1].family.hasValue());
    EXPECT_TRUE(read[1].family.value().isEmpty());
    EXPECT_EQ(read[1].prices[10].value(), m("4"));
    for (const ArticleRecord& a : read) {
        // not asked for: not read
        EXPECT_FALSE(a.colour.isHeld());
        EXPECT_FALSE(a.prices[0].isHeld());
    }
    // A file without one of the columns: that field is not held, the others
    // are read.
    db->execute("alter table strarticle drop column ta11_eur");
    walk.start(db);
    ArticleRecord a;
    ASSERT_TRUE(walk.next(a));
    EXPECT_EQ(a.prices[9].value(), m("10"));
    EXPECT_FALSE(a.prices[10].isHeld());
    // Each field names its own column, elements of a list of prices included.
    EXPECT_EQ(data::articleColumnOf(a, &a.prices[9]), "ta10_eur");
    EXPECT_EQ(data::articleColumnOf(a, &a.subSubFamily), "ssfam_art");
    EXPECT_EQ(data::articleColumnOf(a, &read), "");
}

// The articles stocked on another, whose prices follow it: never the article
// itself, even when its own-stock mark is not set.
TEST_F(MasterRecords, TheArticlesStockedOnAnotherAreTheOthers) {
    db::DatabasePtr db = open("zendaro.mdb");
    db->execute("insert into strarticle (ref_art, col_art, ref_stk, col_stk, art_stk) values "
                "('VIS', '000', 'VIS', '000', 'N'), ('VIS6', '000', 'VIS', '000', 'N'), ('VIS8', '000', 'VIS', '000', 'O'), "
                "('VIS10', '001', 'VIS', '000', 'N')");
    QStringList refs;
    for (auto rs = data::openArticlesStockedOn(db, "VIS", "000"); !rs->eof(); rs->moveNext())
        refs << rs->text("ref_art") + "/" + rs->text("col_art");
    refs.sort();
    EXPECT_EQ(refs, QStringList({"VIS10/001", "VIS6/000"}));
}

// A number typed in a box: read as the boxes read it, an amount to four
// decimals; a text that is no number is kept as typed for the engine.
TEST(RecordField, TypedNumbers) {
    using data::Field;
    EXPECT_EQ(Field<double>::typed("12,5"), Field<double>(12.5));
    EXPECT_EQ(Field<double>::typed("1 234,5"), Field<double>(1234.5));
    EXPECT_EQ(Field<double>::typed("-3"), Field<double>(-3.0));
    EXPECT_EQ(Field<double>::typed("1,23456"), Field<double>(1.23456));
    EXPECT_EQ(Field<vb::Money>::typed("1,23456"), Field<vb::Money>(m("1,2346")));
    EXPECT_EQ(Field<vb::Money>::typed("12.75"), Field<vb::Money>(m("12,75")));
    const Field<double> word = Field<double>::typed("dix");
    EXPECT_TRUE(word.isHeld());
    EXPECT_FALSE(word.hasValue());
    EXPECT_FALSE(word.isNull());
    EXPECT_EQ(word.variant(), QVariant(QStringLiteral("dix")));
    EXPECT_FALSE(Field<double>().isHeld());
    EXPECT_TRUE(Field<double>::null().isHeld());
    EXPECT_TRUE(Field<double>::null().variant().isNull());
}

} // namespace
