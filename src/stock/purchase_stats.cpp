#include "stock/purchase_stats.h"

#include "masters/common/list_prints.h"
#include "platform/db/cursor.h"
#include "platform/vb/vb.h"
#include "statistics/group_walk.h"
#include "stock/stock_prints.h"

#include <array>

namespace stock {

using vb::Money;

db::DatabasePtr openPurchaseFiles(const QString& dataFolder) {
    db::DatabasePtr db = db::Database::open(dataPath(dataFolder, QStringLiteral("stocks.mdb")));
    db->attach(dataPath(dataFolder, QStringLiteral("zendaro.mdb")), QString::fromLatin1(kArticleFileAlias));
    return db;
}

// ---------------------------------------------------------------- selection

std::optional<QString> periodBound(const QString& boxText) {
    if (boxText.size() != 10 || !vb::IsDate(boxText)) return std::nullopt;
    return sortableOf(boxText);
}

SqlText PurchaseSelection::sql() const { return {QStringLiteral("Select * from strmvtstk where ") + where, params}; }

SqlText PurchaseSelection::sql(const QStringList& fields) const {
    return {QStringLiteral("select ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" from strmvtstk where ") + where,
            params};
}

bool familyChosen(const QString& comboText) { return !comboText.startsWith(QLatin1String("999")) && !comboText.trimmed().isEmpty(); }

bool anyFamilyChosen(const PurchaseCriteria& c) {
    return familyChosen(c.family) || familyChosen(c.subFamily) || familyChosen(c.subSubFamily);
}

namespace {

// The page cache of one file of a connection set to a batch job's for the
// life of this value, then put back as it was.
class BatchCacheForRun {
public:
    BatchCacheForRun(db::Database& db, const QString& schema) : db_(db), schema_(schema) {
        const QString pragma = QStringLiteral("PRAGMA \"%1\".cache_size").arg(schema_);
        was_ = db_.scalar(pragma);
        db_.useBatchCache({schema_});
    }
    ~BatchCacheForRun() {
        try {
            db_.execute(QStringLiteral("PRAGMA \"%1\".cache_size = %2").arg(schema_).arg(was_.toLongLong()));
        } catch (...) {
        }
    }
    BatchCacheForRun(const BatchCacheForRun&) = delete;
    BatchCacheForRun& operator=(const BatchCacheForRun&) = delete;

private:
    db::Database& db_;
    QString schema_;
    QVariant was_;
};

// A supplier or article combo names one when its text does not begin with
// "999999" (an emptied box lists them all, as its "all" row does).
bool oneChosen(const QString& comboText) {
    return !comboText.startsWith(QLatin1String("999999")) && !comboText.trimmed().isEmpty();
}
} // namespace

PurchaseSelection purchaseSelection(const PurchaseCriteria& c, bool families) {
    PurchaseSelection s;
    // The entries are read through the supplier index (supplier, article,
    // date, kind, quantity, price), which gives the list and the supplier
    // reports their order with nothing to sort: the period is tested on the
    // index entries (the unary + keeps the date index, which would make the
    // engine sort a million rows, out of it, and so does the + on the kind,
    // which would take the index of the kinds), and "a supplier" is a range of it.
    QStringList where{QStringLiteral("+tri_stk >= ?"), QStringLiteral("+tri_stk <= ?"), QStringLiteral("+eta_stk = 'E'"),
                      QStringLiteral("fou_stk > ''")};
    s.params = {c.from, c.to};
    s.titre = QStringLiteral(" du ") + c.startText + QStringLiteral(" au ") + c.endText;
    if (oneChosen(c.supplier)) {
        const QString code = c.supplier.left(6);
        where << QStringLiteral("fou_stk = ?");
        s.params << code;
        s.titre += QStringLiteral(" fournisseur : ") + code;
    }
    if (oneChosen(c.article)) {
        // The reference of the row, whatever its colour.
        const QString ref = c.article.section(QLatin1Char('#'), 0, 0).trimmed();
        where << QStringLiteral("ref_stk = ?");
        s.params << ref;
        s.titre += QStringLiteral("  Article : ") + ref;
    }
    if (families) {
        struct Level {
            const QString& text;
            const char* field;
            const char* words;
        };
        const std::array<Level, 3> levels{{{c.family, "fam_art", " -fam "},
                                           {c.subFamily, "sfam_art", " -s/fam "},
                                           {c.subSubFamily, "ssfam_art", " -s/s-fam "}}};
        for (const Level& l : levels) {
            if (!familyChosen(l.text)) continue;
            const QString code = l.text.left(3);
            where << QStringLiteral("ref_stk in (select ref_art from %1.strarticle where %2 = ?)")
                         .arg(QLatin1String(kArticleFileAlias), QLatin1String(l.field));
            s.params << code;
            s.titre += QString::fromUtf8(l.words) + code;
        }
    }
    s.where = where.join(QStringLiteral(" and "));
    return s;
}

// ---------------------------------------------------------------- the list

std::vector<GridColumn> purchaseColumns() {
    return {{QStringLiteral("Référence"), QStringLiteral("REF_STK")},
            {QStringLiteral("Fournisseur"), QStringLiteral("fou_stk")},
            {QStringLiteral("E"), QStringLiteral("ETA_STK")},
            {QStringLiteral("Quantité"), QStringLiteral("QTE_STK")},
            {QStringLiteral("Prix"), QStringLiteral("PRI_STK"), true},
            {QStringLiteral("Date"), QStringLiteral("DAT_STK")},
            {QStringLiteral("date"), QStringLiteral("tri_stk")},
            {QStringLiteral("Famille"), QStringLiteral("fam_stk")},
            {QStringLiteral("S/famille"), QStringLiteral("sfam_stk")},
            {QStringLiteral("S/S-fam"), QStringLiteral("ssfam_stk")},
            {QStringLiteral("Commentaires"), QStringLiteral("COM_STK")},
            {QStringLiteral("COMMENTAIRES"), QStringLiteral("memo_stk")}};
}

QString purchaseListOrder() { return QStringLiteral(" order by fou_stk, ref_stk, col_stk, tri_stk"); }

QString headingOrder(int col) {
    // The shown date "dd/mm/yyyy" sorts by its sortable twin.
    const QString field = columnField(purchaseColumns(), col == 5 ? 6 : col);
    return field.isEmpty() ? QString() : QStringLiteral(" order by ") + field;
}

// ---------------------------------------------------------------- reports

QString purchaseReportTitle(PurchaseReport kind, bool detail) {
    static const char* const names[] = {"Stat. Fournisseur/Articles", "Stat. Article/Fournisseurs", "Stat. Fournisseurs",
                                        "Stat. Article"};
    return QString::fromUtf8(names[int(kind)]) + (detail ? QStringLiteral(" - Détail") : QStringLiteral(" - Récap"));
}

QString purchaseReportOrder(PurchaseReport kind) {
    switch (kind) {
    case PurchaseReport::ArticleSupplier: return QStringLiteral(" order by ref_stk, col_stk, fou_stk, tri_stk");
    case PurchaseReport::Article: return QStringLiteral(" order by ref_stk, col_stk, tri_stk");
    case PurchaseReport::SupplierArticle:
    case PurchaseReport::Supplier: break;
    }
    return purchaseListOrder();
}

namespace {

const QString kReportFont = QStringLiteral("VERDANA");
const double kRuleLeft = 50, kRuleRight = 11500;
QString figure(const Money& m, const char* mask) { return vb::Format(m, QString::fromLatin1(mask)); }

// One report over the rows of its cursor.
class PurchaseReportWalk {
public:
    PurchaseReportWalk(print::ReportRunner& r, const db::DatabasePtr& files, db::Cursor& rows, const PurchaseReportOptions& o)
        : r_(r), p_(r.surface()), files_(files), rows_(rows), o_(o) {
        supplierOuter_ = o.kind == PurchaseReport::SupplierArticle || o.kind == PurchaseReport::Supplier;
        levels_ = o.kind == PurchaseReport::Supplier || o.kind == PurchaseReport::Article ? 1 : 2;
        detail_ = o.detail && o.kind != PurchaseReport::Supplier;
        ref_ = rows.fieldIndex(QStringLiteral("ref_stk"));
        col_ = rows.fieldIndex(QStringLiteral("col_stk"));
        date_ = rows.fieldIndex(QStringLiteral("dat_stk"));
        qty_ = rows.fieldIndex(QStringLiteral("qte_stk"));
        price_ = rows.fieldIndex(QStringLiteral("pri_stk"));
        supplier_ = rows.fieldIndex(QStringLiteral("fou_stk"));
        value_ = rows.fieldIndex(QStringLiteral("val_stk"));
        count_ = rows.fieldIndex(QStringLiteral("nb_stk"));
        supplierName_ = rows.fieldIndex(QStringLiteral("fou_nom"));
        articleLabel_ = rows.fieldIndex(QStringLiteral("lib_art"));
    }

    PurchaseReportTotals run() {
        statistics::GroupWalk w;
        w.levels = levels_;
        w.atEnd = [this] { return !rows_.onRow(); };
        w.next = [this] { rows_.next(); };
        w.key = [this](int level) { return isSupplier(level) ? rows_.text(supplier_) : articleKey(); };
        w.open = [this](int level, const QString&) { open(level); };
        w.row = [this] { row(); };
        w.close = [this](int level) { close(level); };
        w.between = [this] {
            // The only break between rows: the row after one printed past
            // the limit starts a new page.
            if (r_.y > kPurchaseBreakY) newPage();
        };
        statistics::walkGroups(w);
        grandTotal();
        return totals_;
    }

private:
    struct Group {
        QString code, colour, name;   // supplier code and name, or reference, colour and label
        Money qty, value;
    };

    bool isSupplier(int level) const { return (level == 0) == supplierOuter_; }
    QString articleKey() const { return rows_.text(ref_) + QChar(0x1F) + rows_.text(col_); }

    static constexpr double kTotalX = 6500;   // "Total" of a group's line

    void newPage() {
        r_.newPage();
        r_.y = kPurchaseNextPageY;
    }
    // A block reaching `height` below Y stays inside the page frame, or
    // starts on the next page.
    void fit(double height) {
        if (r_.y + height > kPurchaseFrameBottom - 100) newPage();
    }
    void rule() { p_.line(kRuleLeft, r_.y, kRuleRight, r_.y); }
    void small(double x, const QString& text) {
        p_.setFontSize(6);
        p_.printAt(x, r_.y, text);
        p_.setFontSize(8);
    }
    // The whole label of a total line, smaller where it must be (then cut),
    // so that it ends before "Total".
    void smallBeforeTotal(double x, const QString& text) {
        p_.setFontSize(6);
        masters::printFitted(p_, x, r_.y, text, kTotalX - masters::kColumnGap, 4);
        p_.setFontSize(8);
    }

    void open(int level) {
        Group& g = groups_[size_t(level)];
        g = Group();
        if (isSupplier(level)) {
            g.code = rows_.text(supplier_);
            if (supplierName_ >= 0) {
                g.name = rows_.text(supplierName_);
                return;
            }
            const QVariant name = files_->scalar(
                QStringLiteral("select fou_nom from %1.strfournis where fou_cod = ?").arg(QLatin1String(kArticleFileAlias)),
                {g.code});
            g.name = name.isNull() ? QString() : name.toString();
        } else {
            g.code = rows_.text(ref_);
            g.colour = rows_.text(col_);
            if (articleLabel_ >= 0) {
                g.name = label_ = rows_.text(articleLabel_);
                return;
            }
            const QVariant label = files_->scalar(
                QStringLiteral("select lib_art from %1.strarticle where ref_art = ? and col_art = ? order by ref_art, col_art")
                    .arg(QLatin1String(kArticleFileAlias)),
                {g.code, g.colour});
            g.name = label.isNull() ? QString() : label.toString();
            label_ = g.name;
        }
    }

    void row() {
        // A row of a recap stands for the entries of its innermost group,
        // their quantity and value summed.
        const bool summed = count_ >= 0;
        const Money qty = Money::fromVariant(rows_.value(qty_));
        const Money price = summed ? Money() : Money::fromVariant(rows_.value(price_));
        const Money value = summed ? Money::fromVariant(rows_.value(value_)) : price * qty.toDouble();
        totals_.qty += qty;
        totals_.value += value;
        totals_.rows += summed ? int(rows_.number(count_)) : 1;
        for (int i = 0; i < levels_; ++i) {
            groups_[size_t(i)].qty += qty;
            groups_[size_t(i)].value += value;
        }
        if (!detail_) return;
        // A line after totals low on the page goes to the next one.
        fit(400);
        r_.y += 200;
        p_.printAt(100, r_.y, rows_.text(ref_));
        p_.printAt(1500, r_.y, rows_.text(col_));
        small(2000, label_.left(48));
        if (!rows_.isNull(date_)) p_.printAt(6000, r_.y, rows_.text(date_));
        p_.printRight(8000, r_.y, figure(qty, "###0.00"));
        p_.printRight(8900, r_.y, figure(price, "###0.000"));
        p_.printRight(10000, r_.y, figure(value, "###0.000"));
        if (!rows_.isNull(supplier_)) p_.printAt(10500, r_.y, rows_.text(supplier_));
    }

    void totalLine(int level) {
        const Group& g = groups_[size_t(level)];
        p_.printAt(100, r_.y, g.code);
        if (isSupplier(level)) {
            smallBeforeTotal(1500, g.name);
        } else {
            p_.printAt(1500, r_.y, g.colour);
            smallBeforeTotal(2000, g.name);
        }
        p_.printAt(kTotalX, r_.y, QStringLiteral("Total"));
        p_.printRight(8000, r_.y, figure(g.qty, "###0.00"));
        p_.printRight(10000, r_.y, figure(g.value, "###0.000"));
    }

    void close(int level) {
        if (level == 0 && levels_ == 2) {
            // Outer group of a two-level report: bold between two rules.
            fit(550);
            r_.y += 200;
            rule();
            r_.y += 150;
            p_.setFontBold(true);
            totalLine(level);
            p_.setFontBold(false);
            r_.y += 200;
            rule();
            return;
        }
        if (o_.kind == PurchaseReport::Supplier) {
            fit(400);
            r_.y += 200;
            totalLine(level);
            return;
        }
        fit(detail_ ? 550 : 400);
        r_.y += 200;
        if (detail_) {
            rule();
            r_.y += 150;
        }
        totalLine(level);
        if (detail_) {
            r_.y += 200;
            rule();
        }
    }

    void grandTotal() {
        fit(700);
        r_.y += 200;
        rule();
        r_.y += 250;
        p_.setFontBold(true);
        p_.printRight(8000, r_.y, figure(totals_.qty, "###0.00"));
        p_.printRight(10000, r_.y, figure(totals_.value, "###0.000"));
        p_.setFontBold(false);
        r_.y += 250;
        rule();
    }

    print::ReportRunner& r_;
    print::PrintSurface& p_;
    const db::DatabasePtr& files_;
    db::Cursor& rows_;
    const PurchaseReportOptions& o_;
    bool supplierOuter_ = true;
    bool detail_ = true;
    int levels_ = 2;
    int ref_ = -1, col_ = -1, date_ = -1, qty_ = -1, price_ = -1, supplier_ = -1, value_ = -1, count_ = -1;
    int supplierName_ = -1, articleLabel_ = -1;   // read with a recap's groups
    std::array<Group, 2> groups_;
    QString label_;   // of the article group open
    PurchaseReportTotals totals_;
};

} // namespace

void printPurchasePageHeader(print::PrintSurface& p, const QString& titre, const QString& titStat, const QDateTime& at) {
    p.setFont(kReportFont, 8, true);
    p.printAt(100, 50, QStringLiteral("Entrées de Stocks ") + titre);
    p.printAt(7500, 300, printedOnLine(at, p.page()));
    p.box(50, 500, 11500, 15000);
    p.line(50, 850, 11500, 850);
    const double y = 600;
    p.printAt(200, y, titStat);
    p.printAt(6000, y, QStringLiteral("DATE"));
    p.printAt(7200, y, QStringLiteral("Quantité"));
    p.printAt(8500, y, QStringLiteral("P.Achat"));
    p.printAt(9500, y, QStringLiteral("Valeur "));
    p.printAt(10200, y, QStringLiteral("Fournisseur "));
    p.setFontBold(false);
}

print::ReportSetup purchaseReportSetup(const PurchaseReportOptions& o) {
    print::ReportSetup s;
    s.title = QStringLiteral("Entrées de Stocks");
    s.bottom = 1e9;   // the report breaks its pages itself
    const QString titStat = purchaseReportTitle(o.kind, o.detail && o.kind != PurchaseReport::Supplier);
    s.header = [titre = o.titre, titStat, at = o.printedAt](print::PrintSurface& p) {
        printPurchasePageHeader(p, titre, titStat, at);
        return kPurchaseFirstY;
    };
    return s;
}

bool printPurchaseReport(print::ReportRunner& r, const db::DatabasePtr& files, const PurchaseSelection& selection,
                         const PurchaseReportOptions& o, PurchaseReportTotals* totals) {
    SqlText q;
    if (o.detail && o.kind != PurchaseReport::Supplier) {
        q = selection.sql({QStringLiteral("ref_stk"), QStringLiteral("col_stk"), QStringLiteral("fou_stk"),
                           QStringLiteral("qte_stk"), QStringLiteral("pri_stk"), QStringLiteral("dat_stk")}) +
            purchaseReportOrder(o.kind);
    } else {
        // A recap prints only group totals: the engine sums each innermost
        // group in the report's order (exactly, in the money type, each
        // entry valued as a printed line values it), reading only what the
        // index holds.
        QStringList keys;
        switch (o.kind) {
        case PurchaseReport::SupplierArticle:
            keys = {QStringLiteral("fou_stk"), QStringLiteral("ref_stk"), QStringLiteral("col_stk")};
            break;
        case PurchaseReport::ArticleSupplier:
            keys = {QStringLiteral("ref_stk"), QStringLiteral("col_stk"), QStringLiteral("fou_stk")};
            break;
        case PurchaseReport::Supplier: keys = {QStringLiteral("fou_stk")}; break;
        case PurchaseReport::Article: keys = {QStringLiteral("ref_stk"), QStringLiteral("col_stk")}; break;
        }
        // The supplier's name and the article's label come with the group.
        const QString keyList = keys.join(QStringLiteral(", "));
        const SqlText groups = selection.sql(QStringList(keys) << QStringLiteral("money_sum(qte_stk) as qte_stk")
                                                               << QStringLiteral("money_sum_times(pri_stk, qte_stk) as val_stk")
                                                               << QStringLiteral("count(*) as nb_stk")) +
                               QStringLiteral(" group by ") + keyList;
        QStringList names;
        if (keys.contains(QStringLiteral("fou_stk")))
            names << QStringLiteral("(select fou_nom from %1.strfournis f where f.fou_cod = g.fou_stk) as fou_nom");
        if (keys.contains(QStringLiteral("ref_stk")))
            names << QStringLiteral("(select lib_art from %1.strarticle a where a.ref_art = g.ref_stk and a.col_art = g.col_stk "
                                    "order by a.ref_art, a.col_art) as lib_art");
        q = {QStringLiteral("select g.*, %1 from (%2) g order by %3")
                 .arg(names.join(QStringLiteral(", ")).arg(QLatin1String(kArticleFileAlias)), groups.sql, keyList),
             groups.params};
    }
    // The report looks up the name and the label of each of its groups in
    // its order: the articles' pages are visited again supplier after
    // supplier, and with the engine's small cache a file of many articles is
    // read again for each. The connection keeps a batch job's pages of that
    // file for the run, then goes back to its own cache.
    const BatchCacheForRun cache(*files, QString::fromLatin1(kArticleFileAlias));
    db::Cursor rows(files, q.sql, q.params);
    if (!rows.next()) {
        r.cancel();
        return false;
    }
    PurchaseReportWalk walk(r, files, rows, o);
    const PurchaseReportTotals t = walk.run();
    if (totals) *totals = t;
    return true;
}

} // namespace stock
