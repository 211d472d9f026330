#pragma once
// Articles for the tests of the article prints, restock report,
// recalculation and export.
#include "support/fixture.h"

#include "masters/articles/art_prints.h"
#include "masters/articles/art_rows.h"
#include "platform/db/db.h"
#include "platform/print/surface.h"
#include "platform/ui/controls.h"
#include "shell/modulimp.h"

#include <QFontMetricsF>
#include <QVariantMap>

namespace art_test {

class ArticleFixture : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        zendaro = db::Database::open(dataDir() + "zendaro.mdb");
    }
    void TearDown() override {
        shell::setPrinterDialogScript({});
        zendaro.reset();
        AppFixture::TearDown();
    }

    // Adds an article: key, label and any other fields by name.
    void addArticle(const QString& ref, const QString& col, const QVariant& lib, const QVariantMap& more = {},
                    const QString& table = "strarticle") {
        QStringList names{"ref_art", "col_art", "lib_art"};
        QVariantList values{ref, col, lib};
        for (auto it = more.begin(); it != more.end(); ++it) {
            names << it.key();
            values << it.value();
        }
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) marks << "?";
        zendaro->execute("insert into " + table + " (" + names.join(",") + ") values (" + marks.join(",") + ")", values);
    }

    // Chooses the first row of a look-up list that starts with `start`.
    static void pick(ui::ComboBox* c, const QString& start) {
        for (int i = 0; i < c->ListCount(); ++i)
            if (c->List(i).startsWith(start)) {
                c->setListIndex(i);
                return;
            }
        ADD_FAILURE() << "no row " << start.toStdString();
    }

    // A list print of every article, by key.
    masters::articles::ListPrintRequest listRequest(const QString& kind, const QString& edition,
                                                    const masters::articles::TariffOptions& tariff = {}) {
        masters::articles::ListPrintRequest r;
        r.selection = all();
        r.kindText = kind;
        r.title = "MON TITRE";
        r.edition = edition;
        r.tariff = tariff;
        r.dataFolder = dataDir();
        return r;
    }

    masters::articles::ArticleSelection all(const QString& order = " order by ref_art, col_art") {
        return {zendaro, "Select * from strarticle" + order, {}};
    }

    // Texts printed on one page at a given y, in drawing order.
    static QStringList textsAt(const print::Document& d, int page, double y) {
        QStringList out;
        for (const auto& t : d.texts)
            if (t.page == page && t.y == y) out << t.text;
        return out;
    }
    static const print::TextOp* find(const print::Document& d, const QString& text, int page = 0) {
        for (const auto& t : d.texts)
            if (t.text == text && (page == 0 || t.page == page)) return &t;
        return nullptr;
    }
    // Right edge of a text as printed (x + its width in its own font).
    static double rightEdge(const print::TextOp& t) {
        QFontMetricsF fm(print::twipsFont(t.fontName, t.fontSize, t.bold, t.italic, t.underline));
        return t.x + fm.horizontalAdvance(t.text);
    }

    db::DatabasePtr zendaro;
};

} // namespace art_test
