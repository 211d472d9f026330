/*
 * Gives each row of chosen tables a check sum stored in the same database file, and later compares
 * rows with sums. The sums arise in two ways: writeRows computes a whole group at once, while keep
 * installs triggers that follow inserts, deletes and updates. Both, like check, build their SQL
 * from summedFields, keySql and sumSql, so a row gives the same key text and sum wherever it is
 * computed. check compares only a file that mark has stamped, so a writer calls createTable,
 * writeRows and then mark, whereas keep does all three itself; drop undoes them.
 */
#include "data/filesums.h"

namespace data::sums {

namespace {

// The engine's user_version of a file that carries sums.
constexpr int kMark = 0x7a73756d;
// SQL text that the engine evaluates; shownKey splits on the same character 31, so the two must
// change together.
const QString kSeparator = QStringLiteral("char(31)");

// A quote inside the name is doubled, so it cannot end the identifier early.
QString ident(const QString& name) { return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"'); }
QString qualified(const QString& schema, const QString& table) { return ident(schema) + QLatin1Char('.') + ident(table); }

// The fields summed: the group's own (those the file has), or every field.
QStringList summedFields(db::Database& d, const QString& schema, const RowGroup& g) {
    QStringList present;
    for (const db::FieldInfo& f : d.fields(g.table, schema)) present << f.name;
    if (g.fields.isEmpty()) return present;
    // The group's order is kept and fields the file lacks are left out: A, B, C against a table
    // holding C and A gives A, C. row_sum receives its arguments in that order.
    QStringList out;
    for (const QString& f : g.fields)
        if (present.contains(f, Qt::CaseInsensitive)) out << f;
    return out;
}

QString sumSql(const QStringList& fields, const QString& alias) {
    QStringList args;
    for (const QString& f : fields) args << alias + QLatin1Char('.') + ident(f);
    return QStringLiteral("row_sum(") + args.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// drop finds the triggers by this zsum_ prefix, so a change here must be made there too.
QString triggerName(const RowGroup& g, const char* what) { return QStringLiteral("zsum_%1_%2").arg(g.table, QLatin1String(what)); }

// The row that keeps the fields a group's triggers sum.
QString fieldsRow(const RowGroup& g) { return QLatin1Char('#') + g.table; }

} // namespace

// A single Null part would turn the whole concatenation Null, so it is read as empty; a Null and
// an empty part therefore give the same key text.
QString keySql(const QStringList& key, const QString& alias) {
    QStringList parts;
    for (const QString& k : key) parts << QStringLiteral("coalesce(CAST(%1.%2 AS TEXT), '')").arg(alias, ident(k));
    return parts.join(QStringLiteral(" || ") + kSeparator + QStringLiteral(" || "));
}

// One digit is read after the percent sign: with the parts "A7" and "3", "%1/%2" gives "A7/3", and
// "%12" gives "A72".
QString shownKey(const RowGroup& g, const QString& stored) {
    const QStringList parts = stored.split(QChar(31));
    // Each %n is replaced once, in a single pass (a key may hold "%1").
    QString out;
    for (qsizetype i = 0; i < g.name.size(); ++i) {
        const QChar c = g.name.at(i);
        if (c == QLatin1Char('%') && i + 1 < g.name.size() && g.name.at(i + 1).isDigit()) {
            // value() yields an empty text when the stored key has fewer parts than the name asks
            // for.
            out += parts.value(g.name.at(i + 1).digitValue() - 1);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

void createTable(db::Database& d, const QString& schema) {
    d.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (ctl_tab TEXT(20), ctl_no TEXT(60), ctl_somme TEXT(64))")
                  .arg(qualified(schema, kTable)));
    // SQLite takes the schema on the index name only and looks for the table after ON in that same
    // schema.
    d.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.%2 ON %3 (ctl_tab, ctl_no)")
                  .arg(ident(schema), ident(kTable + QStringLiteral("_Document")), ident(kTable)));
}

// Needs the table made by createTable. It opens no transaction, so the caller holds one, as keep
// does, or a failed insert would leave the group without its old sums.
void writeRows(db::Database& d, const QString& schema, const RowGroup& g) {
    d.execute(QStringLiteral("DELETE FROM %1 WHERE ctl_tab = ?").arg(qualified(schema, kTable)), {g.table});
    d.execute(QStringLiteral("INSERT INTO %1 (ctl_tab, ctl_no, ctl_somme) SELECT ?, %2, %3 FROM %4 s")
                  .arg(qualified(schema, kTable), keySql(g.key, QStringLiteral("s")),
                       sumSql(summedFields(d, schema, g), QStringLiteral("s")), qualified(schema, g.table)),
              {g.table});
}

void mark(db::Database& d, const QString& schema) {
    d.execute(QStringLiteral("PRAGMA %1.user_version = %2").arg(ident(schema)).arg(kMark));
}

bool marked(db::Database& d, const QString& schema) {
    return d.scalar(QStringLiteral("PRAGMA %1.user_version").arg(ident(schema))).toInt() == kMark;
}

void drop(db::Database& d, const QString& schema) {
    QStringList triggers;
    {
        // The names are gathered and the recordset released before anything is dropped, as SQLite
        // refuses DROP TABLE while a statement is still reading. The underscore is escaped because
        // LIKE takes a bare one for any character.
        db::RecordsetPtr rs = db::Recordset::open(
            d.shared_from_this(),
            QStringLiteral("SELECT name FROM %1 WHERE type = 'trigger' AND name LIKE 'zsum\\_%' ESCAPE '\\'")
                .arg(qualified(schema, QStringLiteral("sqlite_master"))));
        for (; !rs->eof(); rs->moveNext()) triggers << rs->textAt(0);
    }
    // Triggers go before the table: one left behind would make writes to its own table fail for
    // want of the sums table.
    for (const QString& t : triggers) d.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(qualified(schema, t)));
    d.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(qualified(schema, kTable)));
    d.execute(QStringLiteral("PRAGMA %1.user_version = 0").arg(ident(schema)));
}

void refuse(const Refusal& r, const QString& row) {
    // All four texts go into one arg call, so a "%1" inside a key is not replaced in its turn.
    db::raisePlain(db::errNotADatabase, QStringLiteral("Le fichier %1 est endommagé : %2 ne correspond plus à %3 : rien n'a "
                                                       "été intégré ni modifié. %4")
                                            .arg(r.file, row, r.written, r.whatToDo));
}

void check(db::Database& d, const QString& schema, const std::vector<RowGroup>& groups, const Refusal& r) {
    if (!marked(d, schema)) return;
    if (!d.tableExists(kTable, schema))
        db::raisePlain(db::errNotADatabase, QStringLiteral("Le fichier %1 est endommagé : ses sommes de contrôle y manquent : "
                                                           "rien n'a été intégré ni modifié. %2")
                                                .arg(r.file, r.whatToDo));
    for (const RowGroup& g : groups) {
        if (!d.tableExists(g.table, schema)) continue;
        // The rows and the sums as two lists of (key, sum, count): the first
        // key where they part is the first row that differs.
        const QString rows = QStringLiteral("SELECT k, h, count(*) AS n FROM (SELECT (%1) COLLATE BINARY AS k, %2 AS h FROM %3 s) "
                                            "GROUP BY k, h")
                                 .arg(keySql(g.key, QStringLiteral("s")), sumSql(summedFields(d, schema, g), QStringLiteral("s")),
                                      qualified(schema, g.table));
        // Binary collation on both sides keeps apart keys that differ only in case.
        const QString kept = QStringLiteral("SELECT ctl_no COLLATE BINARY AS k, ctl_somme AS h, count(*) AS n FROM %1 "
                                            "WHERE ctl_tab = ? GROUP BY 1, 2")
                                 .arg(qualified(schema, kTable));
        // The first half finds rows without a matching sum, the second sums without a matching
        // row; a changed row appears in both. EXCEPT ignores duplicates, so the count is what
        // reveals one of two identical rows lost: 1 against 2. The sums query is inserted twice,
        // hence the table bound twice.
        const QVariant first = d.scalar(QStringLiteral("SELECT k FROM (SELECT * FROM (%1) EXCEPT SELECT * FROM (%2)) UNION "
                                                       "SELECT k FROM (SELECT * FROM (%2) EXCEPT SELECT * FROM (%1)) ORDER BY 1 "
                                                       "LIMIT 1")
                                            .arg(rows, kept),
                                        {g.table, g.table});
        if (first.isValid() && !first.isNull()) refuse(r, shownKey(g, first.toString()));
    }
}

bool kept(db::Database& d, const QString& schema, const RowGroup& g) {
    // The insert trigger stands for all three, which keep creates in one transaction.
    return d.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE type = 'trigger' AND name = ?")
                        .arg(qualified(schema, QStringLiteral("sqlite_master"))),
                    {triggerName(g, "ins")})
               .toInt() > 0;
}

void keep(db::Database& d, const QString& schema, const std::vector<RowGroup>& groups) {
    createTable(d, schema);
    for (const RowGroup& g : groups) {
        if (!d.tableExists(g.table, schema)) continue;
        const QStringList fields = summedFields(d, schema, g);
        const QString list = fields.join(QLatin1Char(','));
        // The field lists are compared as text: "A,B" stored against "A,B,C" now rebuilds
        // everything, while an equal list leaves the existing sums untouched.
        const bool same = kept(d, schema, g) &&
                          d.scalar(QStringLiteral("SELECT ctl_somme FROM %1 WHERE ctl_tab = ?").arg(qualified(schema, kTable)),
                                   {fieldsRow(g)})
                                  .toString() == list;
        if (same) continue;
        db::Transaction tx(d);
        // The CREATE TRIGGER statements below would fail on a name still present.
        for (const char* what : {"ins", "del", "upd"})
            d.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(qualified(schema, triggerName(g, what))));
        writeRows(d, schema, g);
        // Filed under "#" and the table's name, this row stays out of the group's own sums in
        // writeRows and check.
        d.execute(QStringLiteral("DELETE FROM %1 WHERE ctl_tab = ?").arg(qualified(schema, kTable)), {fieldsRow(g)});
        d.execute(QStringLiteral("INSERT INTO %1 (ctl_tab, ctl_no, ctl_somme) VALUES (?, '', ?)").arg(qualified(schema, kTable)),
                  {fieldsRow(g), list});
        // In a trigger the tables are the trigger's own file's.
        const QString table = ident(g.table);
        // A trigger body takes no bound parameters, so the table's name is a literal. row_sum runs
        // at each write, so a connection lacking that function cannot write to the table.
        const QString added = QStringLiteral("INSERT INTO %1 (ctl_tab, ctl_no, ctl_somme) VALUES ('%2', %3, %4);")
                                  .arg(ident(kTable), g.table, keySql(g.key, QStringLiteral("NEW")), sumSql(fields, QStringLiteral("NEW")));
        // Removes a single sum through its rowid: when one of two identical rows is deleted, the
        // other must keep its sum.
        const QString removed = QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT rowid FROM %1 WHERE ctl_tab = '%2' AND "
                                               "ctl_no = %3 AND ctl_somme = %4 LIMIT 1);")
                                    .arg(ident(kTable), g.table, keySql(g.key, QStringLiteral("OLD")), sumSql(fields, QStringLiteral("OLD")));
        d.execute(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END")
                      .arg(qualified(schema, triggerName(g, "ins")), table, added));
        d.execute(QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END")
                      .arg(qualified(schema, triggerName(g, "del")), table, removed));
        // The old sum is found by the OLD values and the new one added from NEW, so a changed key
        // moves with its row.
        d.execute(QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE ON %2 BEGIN %3 %4 END")
                      .arg(qualified(schema, triggerName(g, "upd")), table, removed, added));
        // user_version follows the transaction, so the mark is committed together with the sums
        // and triggers or not at all.
        mark(d, schema);
        tx.commit();
    }
}

} // namespace data::sums
