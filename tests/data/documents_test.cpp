#include "data/catalogue.h"
#include "data/documents.h"
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "support/money.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using data::DocumentHeader;
using data::DocumentLine;
using testing_support::m;

namespace {

class DocumentRecord : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = dir_.path() + "/data/";
        data::createOrUpdateDataFolder(folder_);
    }
    db::DatabasePtr open(const char* file) { return db::Database::open(folder_ + file); }

    // A row of `table` with a distinct value in every column: texts hold
    // their column's name (cut to its size), numbers their position plus a
    // quarter, date columns a date in the form the column keeps.
    static void fillEveryColumn(db::Database& db, const QString& table, const QString& no, const QString& lg) {
        QStringList names;
        QVariantList values;
        int i = 0;
        for (const db::FieldInfo& f : db.fields(table)) {
            const QString n = f.name.toLower();
            names << n;
            ++i;
            if (n == "fac_no") values << no;
            else if (n == "fac_lg") values << lg;
            else if (n == "fac_cdat") values << "02/01/2024";
            else if (n == "fac_datc") values << "20240102";
            else if (n == "fac_fdat") values << "15/03/2024";
            else if (n == "fac_datf") values << "20240315";
            else if (n == "fac_edat") values << "30/04/2024";
            else if (n == "fac_date" || (n == "fac_dat" && table == "strfaclig")) values << "20240430";
            else if (f.type == db::FieldType::Text || f.type == db::FieldType::Memo)
                values << (f.size > 0 ? n.left(f.size) : n);
            else values << i + 0.25;
        }
        db.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                       .arg(table, names.join(','), QStringList(names.size(), "?").join(',')),
                   values);
    }
    // Every column of two rows of `table`, but the number, is the same.
    static void expectSameRows(db::Database& db, const QString& table, const QString& a, const QString& b,
                               const QString& lg) {
        for (const db::FieldInfo& f : db.fields(table)) {
            if (f.name.toLower() == "fac_no") continue;
            const QString sql = QStringLiteral("select %1 from %2 where fac_no = ? and fac_lg = ?").arg(f.name, table);
            const QVariant x = db.scalar(sql, {a, lg}), y = db.scalar(sql, {b, lg});
            EXPECT_EQ(x.isNull(), y.isNull()) << table.toStdString() << "." << f.name.toStdString();
            EXPECT_EQ(x.toString(), y.toString()) << table.toStdString() << "." << f.name.toStdString();
        }
    }

    QTemporaryDir dir_;
    QString folder_;
};

// Every column of the header and line tables, in each kind of document file,
// comes back as it was once read into the record and written again.
TEST_F(DocumentRecord, EveryColumnOfEveryDocumentFileGoesThroughTheRecord) {
    for (const char* file : {"vente.mdb", "bonliv.mdb", "devis.mdb", "commande.mdb", "bons.mdb", "historic.mdb"}) {
        SCOPED_TRACE(file);
        db::DatabasePtr db = open(file);
        fillEveryColumn(*db, "strfacent", "000001", "ENT");
        fillEveryColumn(*db, "strfaclig", "000001", "001");
        DocumentHeader h = *data::readDocumentHeader(*db, "000001");
        std::vector<DocumentLine> lines = data::readDocumentLines(*db, "000001");
        ASSERT_EQ(lines.size(), 1u);
        h.number = "000002";
        lines[0].number = "000002";
        data::writeDocumentHeader(*db, h);
        data::writeDocumentLines(*db, lines);
        expectSameRows(*db, "strfacent", "000001", "000002", "ENT");
        expectSameRows(*db, "strfaclig", "000001", "000002", "001");
        EXPECT_EQ(*data::readDocumentHeader(*db, "000002"), h);
        EXPECT_EQ(data::readDocumentLines(*db, "000002"), lines);
    }
}

// The typed fields read what the columns hold.
TEST_F(DocumentRecord, FieldsAreTyped) {
    db::DatabasePtr db = open("vente.mdb");
    db->execute("insert into strfacent (fac_no, fac_lg, fac_fdat, fac_datf, fac_edat, fac_cdat, fac_datc, fac_ht, "
                "fac_rem, fac_eur, fac_cpt, fac_sai) values ('000010', 'ENT', '15/03/2024', '20240315', '', "
                "'__/__/____', '20240102', 1234.5678, 2.5, 655957, '', 'EUR')");
    db->execute("insert into strfaclig (fac_no, fac_lg, fac_art, fac_qtel, fac_px, fac_tva, fac_dat, fac_memo) "
                "values ('000010', '001', 'ART', 1.1, 12.75, 2, '20240315', 'ligne 1\r\nligne 2')");
    const DocumentHeader h = *data::readDocumentHeader(*db, "000010");
    EXPECT_EQ(h.date, QDate(2024, 3, 15));
    EXPECT_EQ(h.dateText(), "15/03/2024");
    EXPECT_EQ(h.sortDate(), "20240315");
    EXPECT_FALSE(h.dueDate.isValid());                 // empty: no date
    EXPECT_EQ(h.orderDate, QDate(2024, 1, 2));         // the empty mask: the sortable twin
    EXPECT_EQ(h.ht, m("1234,5678"));
    EXPECT_EQ(h.discount, 2.5);
    EXPECT_EQ(h.rate, 655957.0);
    EXPECT_TRUE(h.mark.isEmpty());
    EXPECT_FALSE(h.mark.isNull());
    EXPECT_EQ(h.currency, "EUR");
    const DocumentLine l = data::readDocumentLines(*db, "000010").at(0);
    EXPECT_EQ(l.quantity, 1.1);
    EXPECT_EQ(*l.price * l.quantity, m("14,025"));
    EXPECT_EQ(l.price, m("12,75"));
    EXPECT_EQ(l.vatCode, "2");
    EXPECT_EQ(l.date, QDate(2024, 3, 15));
    EXPECT_EQ(l.memo, "ligne 1\r\nligne 2");
    // written back: the date in both forms, the code as a number
    DocumentHeader h2 = h;
    h2.number = "000011";
    h2.dueDate = QDate(2024, 4, 30);
    data::writeDocumentHeader(*db, h2);
    EXPECT_EQ(db->scalar("select fac_edat || '|' || fac_date from strfacent where fac_no = '000011'").toString(),
              "30/04/2024|20240430");
    EXPECT_EQ(db->scalar("select fac_cdat || '|' || fac_datc from strfacent where fac_no = '000011'").toString(),
              "02/01/2024|20240102");
    DocumentLine l2 = l;
    l2.number = "000011";
    data::writeDocumentLine(*db, l2);
    EXPECT_EQ(db->scalar("select typeof(fac_tva) from strfaclig where fac_no = '000011'").toString(), "real");
}

// Null: texts and the rate stay Null, empty texts stay empty, numbers and
// dates without a value are 0 and none.
TEST_F(DocumentRecord, NullsAndEmptyTexts) {
    db::DatabasePtr db = open("vente.mdb");
    db->execute("insert into strfacent (fac_no, fac_lg, fac_nom) values ('000020', 'ENT', '')");
    db->execute("insert into strfaclig (fac_no, fac_lg) values ('000020', '001')");
    DocumentHeader h = *data::readDocumentHeader(*db, "000020");
    EXPECT_TRUE(h.customer.isNull());
    EXPECT_TRUE(h.mark.isNull());
    EXPECT_FALSE(h.name.isNull());
    EXPECT_FALSE(h.rate.has_value());
    EXPECT_TRUE(h.ttc.isZero());
    EXPECT_FALSE(h.date.isValid());
    h.number = "000021";
    data::writeDocumentHeader(*db, h);
    EXPECT_EQ(db->scalar("select count(*) from strfacent where fac_no = '000021' and fac_cde is null and "
                         "fac_cpt is null and fac_nom = '' and fac_eur is null and fac_fdat = '__/__/____' and "
                         "fac_datf is null and fac_ttc = 0")
                  .toInt(),
              1);
    DocumentLine l = data::readDocumentLines(*db, "000020").at(0);
    EXPECT_TRUE(l.vatCode.isNull());
    EXPECT_FALSE(l.price.has_value());
    EXPECT_EQ(l.quantity, 0);
    l.number = "000021";
    data::writeDocumentLine(*db, l);
    EXPECT_EQ(db->scalar("select count(*) from strfaclig where fac_no = '000021' and fac_tva is null and "
                         "fac_art is null and fac_qtel = 0 and fac_dat is null and fac_px is null")
                  .toInt(),
              1);
}

// Line "000" is read only on request; lines come in line order; a second
// write of a line changes it in place; a file without the reservation
// columns is written without them.
TEST_F(DocumentRecord, LineZeroOrderAndRewrite) {
    db::DatabasePtr db = open("vente.mdb");
    DocumentHeader h;
    h.number = "000030";
    h.reservedBy = "POSTE1";   // no such column in vente.mdb
    h.ht = m("10");
    data::writeDocumentHeader(*db, h);
    std::vector<DocumentLine> lines(3);
    const char* numbers[] = {"002", "000", "001"};
    for (int i = 0; i < 3; ++i) {
        lines[size_t(i)].number = "000030";
        lines[size_t(i)].line = numbers[i];
        lines[size_t(i)].article = QStringLiteral("A%1").arg(i);
    }
    data::writeDocumentLines(*db, lines);
    std::vector<DocumentLine> read = data::readDocumentLines(*db, "000030");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].line, "001");
    EXPECT_EQ(read[1].line, "002");
    read = data::readDocumentLines(*db, "000030", true);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].line, "000");
    EXPECT_EQ(read[0].article, "A1");

    read[1].quantity = 4;
    data::writeDocumentLine(*db, read[1]);
    h.ht = m("20");
    data::writeDocumentHeader(*db, h);
    EXPECT_EQ(db->scalar("select count(*) from strfaclig where fac_no = '000030'").toInt(), 3);
    EXPECT_EQ(db->scalar("select fac_qtel from strfaclig where fac_no = '000030' and fac_lg = '001'").toDouble(), 4);
    EXPECT_EQ(db->scalar("select count(*) from strfacent where fac_no = '000030'").toInt(), 1);
    EXPECT_EQ(data::readDocumentHeader(*db, "000030")->ht, m("20"));
    EXPECT_TRUE(data::readDocumentHeader(*db, "000030")->reservedBy.isNull());
    EXPECT_FALSE(data::readDocumentHeader(*db, "000031").has_value());
}

// Values travel as bound parameters: quotes in a text are data.
TEST_F(DocumentRecord, TextsAreBound) {
    db::DatabasePtr db = open("devis.mdb");
    DocumentHeader h;
    h.number = "000040";
    h.name = "L'ATELIER'); drop table strfaclig; --";
    data::writeDocumentHeader(*db, h);
    EXPECT_EQ(data::readDocumentHeader(*db, "000040")->name, h.name);
    EXPECT_TRUE(db->tableExists("strfaclig"));
}

} // namespace

// A new document never overwrites a row already under its key.
TEST_F(DocumentRecord, AddingRefusesARowAlreadyThere) {
    db::DatabasePtr db = open("vente.mdb");
    DocumentLine l;
    l.number = "000050";
    l.line = "001";
    l.label = "PREMIERE";
    data::writeDocumentLine(*db, l, "main", {}, data::RowWrite::Add);
    l.label = "SECONDE";
    try {
        data::writeDocumentLine(*db, l, "main", {}, data::RowWrite::Add);
        FAIL() << "overwritten";
    } catch (const db::RuntimeError& e) {
        EXPECT_EQ(e.number(), db::errDuplicateKey);
    }
    EXPECT_EQ(data::readDocumentLines(*db, "000050").at(0).label, "PREMIERE");
    // Only the columns named are written.
    data::writeDocumentLine(*db, l, "main", {"fac_no", "fac_lg", "fac_qtel"});
    EXPECT_EQ(data::readDocumentLines(*db, "000050").at(0).label, "PREMIERE");
}

// Only the columns named are written, whatever the case of their names, each
// from its own field; a name that is no field of the record, or no column of
// the recordset, writes nothing. Rows read one after the other by one reader
// come back as each row holds them.
TEST_F(DocumentRecord, OnlyTheNamedColumnsAreWrittenAndEachRowIsReadAsItStands) {
    db::DatabasePtr db = open("vente.mdb");
    DocumentLine l;
    l.number = "000030";
    l.line = "003";
    l.article = "ART";
    l.label = "LIBELLE";
    l.label2 = "SECOND LIBELLE";
    l.quantity = 4;
    l.price = m("2,5");
    auto rs = db::Recordset::open(db, "select * from strfaclig where fac_no = ?", {"000030"});
    rs->addNew();
    data::setLineFields(*rs, l, {"fac_no", "FAC_LG", "Fac_Lib", "fac_qtel", "fac_nothing", "fac_cat"});
    rs->update();
    l.line = "006";
    l.label = "AUTRE";
    rs->addNew();
    data::setLineFields(*rs, l, {"fac_no", "fac_lg", "fac_art", "fac_px"});
    rs->update();
    EXPECT_EQ(db->scalar("select fac_lib || '|' || fac_qtel || '|' || ifnull(fac_art, 'null') || '|' || "
                         "ifnull(fac_libs, 'null') || '|' || ifnull(fac_px, 'null') from strfaclig where fac_lg = '003'")
                  .toString(),
              "LIBELLE|4.0|null|null|null");
    EXPECT_EQ(db->scalar("select ifnull(fac_lib, 'null') || '|' || ifnull(fac_qtel, 'null') || '|' || fac_art || '|' || "
                         "fac_px from strfaclig where fac_lg = '006'")
                  .toString(),
              "null|null|ART|2.5");
    db::Cursor c(db, "select * from strfaclig where fac_no = ? order by fac_lg", {"000030"});
    data::LineReader read;
    QStringList seen;
    while (c.next()) {
        const DocumentLine got = read(c);
        seen << got.line + "/" + got.label + "/" + got.article + "/" + QString::number(got.quantity);
    }
    EXPECT_EQ(seen, (QStringList{"003/LIBELLE//4", "006//ART/0"}));
}
