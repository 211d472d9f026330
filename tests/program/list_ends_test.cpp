// The end of every list screen's list at its first opening, before its rows
// are counted: Ctrl+End, and the scroll bar taken to its bottom, show the
// list's true last rows (the rows of the screen's own query, in its order,
// told by a key of each row), then the same rows once the count arrives.
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listmodel.h"
#include "platform/ui/msgbox.h"
#include "program/program.h"
#include "shell/globals.h"
#include "support/fixture.h"
#include "support/held_count.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <functional>

namespace {

QString six(int n) { return QString::number(n).rightJustified(6, '0'); }

class ListEnds : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        setEdition("XA");
        program::registerAllForms();
        ui::setResponder([](const ui::ShownMessage&) { return int(ui::vbOK); });
    }
    void TearDown() override {
        ui::forms::unloadAll();
        processEvents();
        AppFixture::TearDown();
    }
    // Rows of one statement in one transaction, each from its number.
    void fill(const QString& file, const QString& sql, int count, const std::function<QVariantList(int)>& row) {
        auto d = db::Database::open(dataDir() + file);
        db::Transaction tx(*d);
        for (int i = 0; i < count; ++i) d->execute(sql, row(i));
        tx.commit();
    }
};

// The list grid a screen shows with `key` among its fields: a visible grid
// over a list model.
ui::DataGrid* listGrid(ui::Form* f, const QString& key) {
    if (!f) return nullptr;
    for (ui::DataGrid* g : f->findChildren<ui::DataGrid*>())
        if (g->isVisible() && g->queryModel() && g->queryModel()->query() && g->queryModel()->query()->fieldIndex(key) >= 0)
            return g;
    return nullptr;
}

// The key of each row of the list's own query, in its order, read plainly.
QStringList keysOf(const ui::QueryModel& m, const QString& key) {
    QStringList keys;
    db::Cursor c(m.database(), m.sql(), m.params());
    const int f = c.fieldIndex(key);
    while (c.next()) keys << c.text(f);
    return keys;
}

// The rows in view show the list's last rows: row r of the grid's `rows`
// is the key n - rows + r of the `n` keys.
::testing::AssertionResult lastRowsInView(ui::DataGrid* g, const QString& key, const QStringList& keys) {
    const ui::QueryModel* m = g->queryModel();
    const int rows = g->rowCount(), n = int(keys.size());
    const int top = g->rowAt(0), below = g->rowAt(g->viewport()->height() - 1);
    const int bottom = below < 0 ? rows - 1 : below;
    if (top < 0) return ::testing::AssertionFailure() << "no row in view";
    if (bottom != rows - 1) return ::testing::AssertionFailure() << "the last row is not in view: " << bottom << " of " << rows;
    for (int r = top; r <= bottom; ++r) {
        const QString want = keys.value(n - rows + r);
        if (m->text(r, key) != want)
            return ::testing::AssertionFailure() << "row " << r << " of " << rows << ": " << m->text(r, key).toStdString()
                                                 << " for " << want.toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(ListEnds, EveryListScreenShowsItsLastRowsBeforeItsCount) {
    const int n = 1500;   // pages of 200 rows: the first ones, and those read from the end
    // names and dates in the other order than the codes, so that each order
    // has rows of its own at its end
    fill("zendaro.mdb", "insert into strclient (clt_cod, clt_nom, clt_cp, clt_vil) values (?, ?, '75001', 'PARIS')", n,
         [&](int i) { return QVariantList{six(i + 1), QString("CLIENT %1").arg(six(n - i))}; });
    fill("zendaro.mdb", "insert into strarticle (ref_art, col_art, lib_art, fam_art, sfam_art) values (?, '000', ?, '001', '001')",
         n, [&](int i) { return QVariantList{QString("REF%1").arg(six(i)), QString("ARTICLE %1").arg(six(n - i))}; });
    fill("zendaro.mdb", "insert into strfournis (fou_cod, fou_nom, fou_cp, fou_vil) values (?, ?, '69003', 'LYON')", n,
         [&](int i) { return QVariantList{six(i + 1), QString("FOURNISSEUR %1").arg(six(n - i))}; });
    fill("stocks.mdb",
         "insert into strmvtstk (ref_stk, col_stk, eta_stk, qte_stk, pri_stk, com_stk, dat_stk, tri_stk, fou_stk, nom_stk, "
         "id_stk) values (?, '000', 'E', ?, 12.5, 'RECEPTION', ?, ?, '000001', 'FOURNISSEUR 1', ?)",
         n, [&](int i) {
             const QDate d = QDate(2020, 1, 1).addDays(n - i);
             return QVariantList{QString("REF%1").arg(six(i)), 1 + i % 9, d.toString("dd/MM/yyyy"), d.toString("yyyyMMdd"), i + 1};
         });
    fill("vente.mdb",
         "insert into strfacent (fac_no, fac_lg, fac_cde, fac_nom, fac_cp, fac_vil, fac_ht, fac_ttc, fac_fdat, fac_datf, fac_cpt) "
         "values (?, 'ENT', ?, ?, '75000', 'PARIS', ?, ?, ?, ?, 'N')",
         n, [&](int i) {
             const QDate d = QDate(2020, 1, 1).addDays(n - i);
             return QVariantList{six(i + 1), six(i + 1), QString("CLIENT %1").arg(six(n - i)), double(i), double(i) * 1.2,
                                 d.toString("dd/MM/yyyy"), d.toString("yyyyMMdd")};
         });
    fill("zendaro.mdb", "insert into strconcess (con_cod, con_nom, con_vil, con_typ, con_clt) values (?, ?, 'LYON', '001', ?)",
         n, [&](int i) { return QVariantList{QString::number(i + 1).rightJustified(9, '0'), QString("CONCESSION %1").arg(six(n - i)), six(i)}; });
    fill("zendaro.mdb", "insert into strvehicule (veh_clt, veh_imm, veh_mar, veh_mod, veh_km) values (?, ?, 'MARQUE', ?, ?)", n,
         [&](int i) { return QVariantList{six(i + 1), QString("AB%1").arg(six(n - i)), QString("MOD%1").arg(six(i)), i}; });
    fill("zendaro.mdb", "insert into strprospect (clt_cod, clt_nom, clt_cp, clt_vil) values (?, ?, '75001', 'PARIS')", n,
         [&](int i) { return QVariantList{six(i + 1), QString("PROSPECT %1").arg(six(n - i))}; });

    struct Screen {
        const char* name;
        const char* edition;
        const char* key;      // a field telling the rows apart
        const char* button;   // pressed to show the list, when it is not shown at once
    };
    const Screen screens[] = {
        {"XA_cltges", "XA", "clt_cod", nullptr}, {"XA_artges", "XA", "ref_art", nullptr},
        {"XA_fouges", "XA", "fou_cod", nullptr}, {"XA_stkges", "XA", "ref_stk", nullptr},
        {"XA_facges", "XA", "fac_no", nullptr},  {"VK_conges", "VK", "con_cod", nullptr},
        {"XA_vehges", "XA", "veh_imm", nullptr}, {"XA_proges", "XA", "clt_cod", "cmdreccod"},
    };
    testing_support::HeldCount held;
    for (const Screen& sc : screens) {
        SCOPED_TRACE(sc.name);
        setEdition(QString::fromLatin1(sc.edition));
        const QString key = QString::fromLatin1(sc.key);
        gl_typ_doc = QStringLiteral("FAC");
        for (const bool byKey : {true, false}) {
            SCOPED_TRACE(byKey ? "Ctrl+End" : "the scroll bar at its bottom");
            held.hold();
            QPointer<ui::Form> f = ui::forms::show(QString::fromLatin1(sc.name));
            processEvents();
            if (sc.button && f)
                if (auto* b = f->findChild<ui::CommandButton*>(QString::fromLatin1(sc.button))) {
                    b->click();
                    processEvents();
                }
            ui::DataGrid* g = listGrid(f, key);
            ASSERT_TRUE(g) << "no list shown";
            ui::QueryModel* m = g->queryModel();
            ASSERT_FALSE(m->counted()) << m->sql().toStdString();
            const QStringList keys = keysOf(*m, key);
            ASSERT_EQ(keys.size(), n) << m->sql().toStdString();
            EXPECT_EQ(m->text(0, key), keys.first());
            if (byKey) {
                g->setFocus();
                QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
                QCoreApplication::sendEvent(g, &press);
                EXPECT_EQ(g->Row(), g->rowCount() - 1);
            } else {
                g->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
            }
            processEvents();
            EXPECT_FALSE(m->counted());
            EXPECT_TRUE(lastRowsInView(g, key, keys)) << m->sql().toStdString();
            // the count arrives: the same rows, now at their places
            held.release();
            ASSERT_TRUE(testing_support::HeldCount::waitFor([&] { return m->counted(); }));
            EXPECT_EQ(g->rowCount(), n);
            EXPECT_TRUE(lastRowsInView(g, key, keys));
            if (byKey) { EXPECT_EQ(m->text(g->Row(), key), keys.last()); }
            ui::forms::unload(f);
            processEvents();
        }
    }
}
