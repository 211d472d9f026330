/*
 * Builds the prospect selection from the criteria typed and prints the rows of a cursor as blocks
 * of two lines. The query grows as text and parameters side by side, and the order clause is put
 * on last. The print knows nothing of the criteria: it takes a cursor already standing on its
 * first row and moves it forward to the end, counting rows and pages as it goes.
 */
#include "masters/prospects/prospect_prints.h"

#include "masters/common/list_prints.h"
#include "platform/vb/vb.h"

namespace masters::prospects {

namespace {

const QString kNarrow = QStringLiteral("Arial Narrow");

// Adds one to the caller's page counter before printing it, so a counter that starts at 0 gives
// page 1. Bold is turned off again at the end because the rows set only their font size.
void printProspectPageHeader(print::PrintSurface& p, int& page, const QString& companyName) {
    ++page;
    p.setFont(kNarrow, 10, true);
    p.printAt(0, 0, QString(130, QLatin1Char('_')) + companyName);
    p.printAt(12500, 250, QStringLiteral("Edition du ") + vb::Format(vb::Date(), QStringLiteral("dd/mm/yyyy")) +
                              QStringLiteral("   Page : ") + vb::Format(double(page), QStringLiteral("##0")));
    p.setFontSize(12);
    const QString title = QStringLiteral("LISTE DES PROSPECTS");
    // The title is measured in the font in force, so size 12 has to be set before this line for
    // the title to be centred.
    p.printAt((p.scaleWidth() - p.textWidth(title)) / 2, 350, title);
    p.setFontSize(10);
    p.printAt(0, 600, QString(250, QLatin1Char('_')));
    p.setFontBold(false);
    p.setFontSize(10);
}

} // namespace

masters::SqlQuery prospectSelection(const ProspectCriteria& c) {
    masters::SqlQuery q{QStringLiteral("Select * from strprospect"), {}};
    QStringList conds;
    // The placeholders are matched to the values by position: a condition added without its value,
    // or in another order, would shift the values of the conditions after it.
    const auto add = [&](const QString& cond, const QVariantList& values) {
        conds << cond;
        q.params += values;
    };
    if (!c.codeFrom.isEmpty()) add(QStringLiteral("clt_cod >= ?"), {c.codeFrom});
    if (!c.codeTo.isEmpty()) add(QStringLiteral("clt_cod <= ?"), {c.codeTo});
    // Only the first letters of the name are compared, as many as were typed. This matters for the
    // upper bound: with "Du" typed, "Dupont" is cut to "Du" and kept, while the whole name would
    // sort after "Du" and be dropped.
    if (!c.nameFrom.isEmpty()) {
        const QString t = c.nameFrom.trimmed();
        add(QStringLiteral("substr(clt_nom, 1, ?) >= ? collate nocase"), {int(t.size()), t});
    }
    if (!c.nameTo.isEmpty()) {
        const QString t = c.nameTo.trimmed();
        add(QStringLiteral("substr(clt_nom, 1, ?) <= ? collate nocase"), {int(t.size()), t});
    }
    if (!c.family.isEmpty()) add(QStringLiteral("clt_cdf = ?"), {c.family});
    if (!c.subFamily.isEmpty()) add(QStringLiteral("clt_cdsf = ?"), {c.subFamily});
    if (!c.representative.isEmpty()) add(QStringLiteral("clt_rep = ?"), {c.representative});
    // The field name comes from the loop index, clt_0 to clt_9, and the answer itself goes in as a
    // parameter.
    for (int k = 0; k < 10; ++k)
        if (!c.answers[size_t(k)].isEmpty()) add(QStringLiteral("clt_%1 = ?").arg(k), {c.answers[size_t(k)]});
    if (!conds.isEmpty()) q.sql += QStringLiteral(" where ") + conds.join(QStringLiteral(" and "));
    return q;
}

// Paired by position with prospectEditionCaptions, and indexed by the column number in
// prospectEditionQuery: a field moved here has to move in the captions too.
QStringList prospectEditionFields() {
    return {QStringLiteral("clt_cod"), QStringLiteral("clt_nom"), QStringLiteral("clt_resp"),
            QStringLiteral("clt_cp"),  QStringLiteral("clt_vil"), QStringLiteral("clt_cdf"),
            QStringLiteral("clt_cdsf"), QStringLiteral("clt_rep")};
}

QStringList prospectEditionCaptions() {
    return {QStringLiteral("code"), QStringLiteral("nom client"), QStringLiteral("nom responsable"),
            QStringLiteral("c.postal"), QStringLiteral("ville"), QStringLiteral("Fam"),
            QStringLiteral("S/F"), QStringLiteral("rep.")};
}

masters::SqlQuery prospectEditionQuery(const ProspectCriteria& c, int orderColumn) {
    const QStringList f = prospectEditionFields();
    // A column number past the end of the list falls back to the code. The code is also added as a
    // second key, so that prospects with the same name or town keep a fixed order: column 4 gives
    // "order by clt_vil, clt_cod".
    const QString field = orderColumn < 0 ? QStringLiteral("clt_nom") : f.value(orderColumn, f.first());
    QString order = QStringLiteral(" order by ") + field;
    if (field != QLatin1String("clt_cod")) order += QStringLiteral(", clt_cod");
    return withOrder(prospectSelection(c), order);
}

int printProspectList(print::PrintSurface& p, db::Cursor& rs, const QString& companyName) {
    return masters::printLandscapeRun(p, rs, [&] {
        int count = 0;
        int page = 0;
        printProspectPageHeader(p, page, companyName);
        double y = 500;
        // an item printed only when its field holds a value (an empty text
        // still prints its prefix)
        // A text as long as its field holds stops short of the next column
        // (`right`), in a smaller font if need be.
        const auto item = [&](double x, double at, const QString& prefix, const char* field, double right) {
            const QVariant v = rs.value(QString::fromLatin1(field));
            if (!v.isNull()) masters::printFitted(p, x, at, prefix + rs.text(field), right - masters::kColumnGap);
        };
        for (bool more = rs.onRow(); more;) {
            ++count;
            p.setFontSize(8);
            y += 400;
            masters::printFitted(p, 300, y,
                                 rs.text("clt_cod") + QLatin1Char(' ') + rs.text("clt_int") + QLatin1Char(' ') + rs.text("clt_nom"),
                                 4000 - masters::kColumnGap);
            item(4000, y, QString(), "clt_ad1", 7000);
            item(7000, y, QString(), "clt_ad2", 10000);
            item(10000, y, QStringLiteral("Tel  "), "clt_tel", 11500);
            item(11500, y, QStringLiteral("Tel  "), "clt_tel2", 13000);
            item(13000, y, QStringLiteral("Fax  "), "clt_fax", 14500);
            item(14500, y, QStringLiteral("Fax  "), "clt_fax2", p.scaleWidth());
            y += 200;
            item(4000, y, QString(), "clt_ad3", 7000);
            item(7000, y, QString(), "clt_cp", 7500);
            item(7500, y, QString(), "clt_vil", 10000);
            // The cursor moves on before the page test, so a new page is begun only when there is
            // a prospect to put on it.
            more = rs.next();
            if (more && y > 10000) {
                p.newPage();
                printProspectPageHeader(p, page, companyName);
                y = 500;
            }
        }
        y += 250;
        p.setFontSize(10);
        p.printAt(0, y, QString(250, QLatin1Char('_')));
        return count;
    });
}

} // namespace masters::prospects
