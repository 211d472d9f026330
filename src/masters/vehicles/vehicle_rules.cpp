/*
 * Reads and saves vehicle cards, supplies the queries and column lists behind the vehicle and
 * history grids, and prints two reports. Screens take a query here, add an order to it and show it
 * with the field and caption lists, which pair up by position. saveVehicle and followMake write
 * inside a transaction that takes effect at its commit. Both reports walk a recordset with a
 * running height y and start a page when y passes the limit.
 */
#include "masters/vehicles/vehicle_rules.h"

#include "data/document_queries.h"
#include "data/textforms.h"
#include "masters/common/list_prints.h"
#include "platform/db/cursor.h"
#include "platform/vb/vb.h"
#include "platform/vb/money.h"

#include <cmath>

namespace masters::vehicles {

namespace {
// Customer and registration together identify a vehicle, so the same registration can exist under
// two customers.
const QString kSelectVehicle = QStringLiteral("Select * from strvehicule where veh_clt = ? and veh_imm = ?");
}

VehicleCard vehicleCardOf(const db::Recordset& rs) {
    VehicleCard c;
    c.customer = rs.text("veh_clt");
    c.registration = rs.text("veh_imm");
    c.make = rs.text("veh_mar");
    c.model = rs.text("veh_mod");
    c.vin = rs.text("veh_vin");
    c.monthYear = rs.text("veh_mmaa");
    // The stored mileage is a number and the card holds text, so it is rounded to whole kilometres
    // first: 12345.6 shows as "12346".
    c.mileage = QString::number(qint64(std::llround(rs.value(QStringLiteral("veh_km")).toDouble())));
    c.radio = rs.text("veh_radio");
    c.key = rs.text("veh_cle");
    c.security = rs.text("veh_sec");
    c.engine = rs.text("veh_moteur");
    return c;
}

// Text that does not parse as an amount counts as 0 instead of stopping the save. Halves round
// away from zero, so 1234.5 becomes 1235.
double mileageOf(const QString& text) {
    const auto m = vb::Money::parse(text.trimmed());
    if (!m) return 0;
    return std::round(m->toDouble());
}

// Adds a vehicle or changes the one stored under the old customer and registration. A clash or a
// vanished row is reported in the status, and both returns come before anything is written. With
// carry set, a changed registration is also passed on to the customer's documents, and
// linesChanged totals what that touched.
VehicleSave saveVehicle(db::Database& session, const VehicleCard& card, bool adding, const QString& oldCustomer,
                        const QString& oldRegistration, bool carry, bool headers, const db::RowImage& image) {
    VehicleSave out;
    const QString customer = data::code6(card.customer);
    const QString registration = card.registration.toUpper();
    // Opened before the duplicate test, so that the test, the write and the carrying over belong
    // to one transaction.
    db::Transaction tx(session);
    const auto exists = [&](const QString& c, const QString& r) {
        return session.scalar(QStringLiteral("select count(*) from strvehicule where veh_clt = ? and veh_imm = ?"), {c, r}).toInt() > 0;
    };
    db::RecordsetPtr rs;
    if (adding) {
        if (exists(customer, registration)) {
            out.status = VehicleSave::Exists;
            return out;
        }
        // The same key was just found to be absent, so this selects no row; it is opened to have a
        // recordset that addNew can work on.
        rs = db::Recordset::open(session.shared_from_this(), kSelectVehicle, {customer, registration});
        rs->addNew();
    } else {
        rs = db::Recordset::open(session.shared_from_this(), kSelectVehicle, {oldCustomer, oldRegistration});
        if (rs->recordCount() == 0) {
            out.status = VehicleSave::Missing;
            return out;
        }
        // Has to come before edit() and the assignments below, while the recordset still holds the
        // values as stored.
        image.checkUnchanged(*rs);
        // A registration that differs in case alone is still the same vehicle: going from "ab-123"
        // to "AB-123" skips the duplicate test, which might otherwise find this very row.
        const bool keyChanged = customer != oldCustomer || registration.compare(oldRegistration, Qt::CaseInsensitive) != 0;
        if (keyChanged && exists(customer, registration)) {
            out.status = VehicleSave::Exists;
            return out;
        }
        rs->edit();
    }
    // Texts are stored in upper case, apart from the engine, which is kept as typed, and the month
    // and year. An empty month and year is stored as the blank input mask "__/____".
    const auto set = [&](const char* f, const QVariant& v) { rs->setValue(QString::fromLatin1(f), v); };
    set("veh_clt", customer);
    set("veh_imm", registration);
    set("veh_mar", card.make.toUpper());
    set("veh_mod", card.model.toUpper());
    set("veh_vin", card.vin.toUpper());
    set("veh_mmaa", card.monthYear.isEmpty() ? QStringLiteral("__/____") : card.monthYear);
    set("veh_km", mileageOf(card.mileage));
    set("veh_radio", card.radio.toUpper());
    set("veh_cle", card.key.toUpper());
    set("veh_sec", card.security.toUpper());
    set("veh_moteur", card.engine);
    rs->update();
    // This comparison does respect case, unlike keyChanged, so a registration rewritten from lower
    // to upper case is carried into the documents too. A new vehicle has no old registration to
    // carry.
    if (!adding && carry && registration != oldRegistration) {
        // the documents of this customer only: another customer's vehicle
        // may carry the same registration
        for (const char* file : {"vente", "historic"}) {
            out.linesChanged += data::carryRegistration(session, QString::fromLatin1(file), registration, oldRegistration,
                                                        oldCustomer, headers);
        }
    }
    // The commit comes after the documents, so an exception while carrying the registration leaves
    // the vehicle's change uncommitted as well.
    tx.commit();
    return out;
}

// Positions matter beyond display: the history form reads the registration from column 1 of this
// list, and heading clicks turn a column number into a field through it. vehicleListCaptions must
// change along with it.
QStringList vehicleListFields() {
    return {QStringLiteral("veh_clt"), QStringLiteral("veh_imm"), QStringLiteral("veh_km"), QStringLiteral("veh_mar"),
            QStringLiteral("veh_mod"), QStringLiteral("veh_vin"), QStringLiteral("veh_mmaa")};
}
QStringList vehicleListCaptions() {
    return {QStringLiteral("Client"), QStringLiteral("Immat"), QStringLiteral("Kms"), QStringLiteral("marque"),
            QStringLiteral("Modèle"), QStringLiteral("V.I.N."), QStringLiteral("AAMM")};
}
// The customer code has to stay first, because the history form takes column 0 of the clicked row
// as the customer.
QStringList customerListFields() {
    return {QStringLiteral("clt_cod"), QStringLiteral("clt_nom"), QStringLiteral("clt_cp"), QStringLiteral("clt_vil")};
}
QStringList customerListCaptions() {
    return {QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Adresse"), QStringLiteral("Ville")};
}

// The list queries here carry no order clause, so that callers can add the one they want through
// withOrder.
SqlQuery allVehicles() { return {QStringLiteral("Select * from strvehicule"), {}}; }
SqlQuery vehiclesOf(const QString& customer) { return {QStringLiteral("Select * from strvehicule where veh_clt = ?"), {customer}}; }
// Compares the first characters with substr instead of LIKE, so a typed "%" or "_" is an ordinary
// character. "ab" binds 2 and "ab" and also finds "AB-123", since nocase ignores the case of ASCII
// letters. A blank prefix lists all vehicles.
SqlQuery vehiclesByRegistration(const QString& prefix) {
    const QString t = prefix.trimmed();
    if (t.isEmpty()) return allVehicles();
    return {QStringLiteral("Select * from strvehicule where substr(veh_imm, 1, ?) = ? collate nocase"), {int(t.size()), t}};
}
SqlQuery allCustomers() { return {QStringLiteral("Select * from strclient"), {}}; }
SqlQuery customerOnly(const QString& customer) { return {QStringLiteral("Select * from strclient where clt_cod = ?"), {customer}}; }

} // namespace masters::vehicles

// ------------------------------------------------------------------ history

namespace masters::vehicles {

namespace {
const QString kFont = QStringLiteral("baskerville old face");
// Where the history's figures end, and the right side of its heading box.
constexpr double kQuantityRight = 7900, kAmountRight = 9500, kBoxRight = 10200;

// The rows a text takes `width` twips wide in the current font: broken after
// the last blank that fits, a word wider than that where the width ends.
QStringList rowsOfWidth(const print::PrintSurface& p, const QString& text, double width) {
    // Cuts rows off the front until the remainder fits. The remainder is added even when empty, so
    // an empty text gives one empty row and callers get at least one piece.
    QStringList rows;
    QString rest = text;
    while (p.textWidth(rest) > width) {
        // At least one character is taken per pass, even if it is wider than the room, so the loop
        // comes to an end.
        int n = 1;
        while (n < rest.size() && p.textWidth(rest.left(n + 1)) <= width) ++n;
        // Looks one character past what fits, so that a blank right after the last fitting letter
        // counts as a break. With room for three letters, "ABC DEF" gives n = 3, finds the blank
        // at 3 and yields "ABC".
        const int blank = rest.left(n + 1).lastIndexOf(QLatin1Char(' '));
        // A blank at position 0 is not used, as it would cut an empty row.
        if (blank > 0) n = blank;
        rows << rest.left(n);
        rest = rest.mid(n);
        // The blank at the break is dropped, so the next row does not start indented; further
        // blanks are kept.
        if (rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);
    }
    rows << rest;
    return rows;
}

// The boxed column headings closing a page start; the body starts at 4000.
void printHeadingBox(print::PrintSurface& p, std::initializer_list<std::pair<double, const char*>> headings, int& page,
                     double& y) {
    p.setFontSize(10);
    p.setDrawWidth(3);
    p.setForeColor(Qt::black);
    p.box(50, 3500, 10200, 4000);
    for (const auto& [x, text] : headings) p.printAt(x, 3700, QString::fromUtf8(text));
    // Counted after the title has been printed, so the title shows the number of its own page.
    // From then on page holds the number of the next one.
    ++page;
    p.setFontBold(false);
    // This is the lower edge of the box and not a text position, so callers step down before they
    // print their first row.
    y = 4000;
}
} // namespace

SqlQuery historyInvoices(const QString& registration, bool byCurrentRegistration) {
    return {data::headersOfRegistrationSql(byCurrentRegistration), {registration}};
}
SqlQuery historyLines(const QString& registration) {
    return {data::linesOfRegistrationSql(), {registration}};
}
SqlQuery invoiceLines(const QString& invoice) {
    return {data::linesOfInvoiceSql(), {invoice}};
}
// The invoice number has to stay first, since a double-click in the invoice grid reads column 0 to
// fetch the lines.
QStringList historyInvoiceFields() {
    return {QStringLiteral("fac_no"), QStringLiteral("fac_fdat"), QStringLiteral("fac_cde"), QStringLiteral("fac_nom"),
            QStringLiteral("fac_imm"), QStringLiteral("fac_km"), QStringLiteral("fac_ttc"), QStringLiteral("fac_ht"),
            QStringLiteral("fac_cp"), QStringLiteral("fac_vil")};
}
QStringList historyInvoiceCaptions() {
    return {QStringLiteral("N° Facture"), QStringLiteral("date"), QStringLiteral("N° Client"), QStringLiteral("Nom du Client"),
            QStringLiteral("immat"), QStringLiteral("kms"), QStringLiteral("Montant TTC"), QStringLiteral("Montant HT"),
            QStringLiteral("C.Postal"), QStringLiteral("Ville")};
}
QStringList historyLineFields() {
    return {QStringLiteral("fac_no"), QStringLiteral("fac_lg"), QStringLiteral("fac_art"), QStringLiteral("fac_cok"),
            QStringLiteral("fac_lib"), QStringLiteral("fac_qtel"), QStringLiteral("fac_remx"), QStringLiteral("fac_pv"),
            QStringLiteral("fac_ht")};
}
QStringList historyLineCaptions() {
    return {QStringLiteral("N° Document"), QStringLiteral("Ligne"), QStringLiteral("Article"), QString(),
            QStringLiteral("désignation"), QStringLiteral("Quantité"), QStringLiteral("% Rem"), QStringLiteral("P.Vente"),
            QStringLiteral("HT ligne")};
}
// A column outside the list sorts on fac_no. Column 1, fac_fdat, gives " Order By fac_datf".
QString historyInvoiceOrder(int column) {
    const QString field = historyInvoiceFields().value(column, QStringLiteral("fac_no"));
    // the date as typed reads day first: its sortable twin orders it
    return QStringLiteral(" Order By ") + (field == QLatin1String("fac_fdat") ? QStringLiteral("fac_datf") : field);
}

// Prints the lines grouped under invoice headings and returns the number of pages. The rows of one
// invoice have to follow one another in rs, because the heading test remembers just the last
// invoice. The invoices database supplies the dates, and the mileage where a row has none.
int printVehicleHistory(print::PrintSurface& p, db::Recordset& rs, db::Database& invoices, const HistoryHeading& h) {
    // Beyond the page limit on purpose, so that the first row triggers the first page start.
    double y = 99999;
    int page = 1;
    const auto pageStart = [&] {
        // The first page needs no page break; page is still 1 then.
        if (page > 1) p.newPage();
        p.setFont(kFont, 12, true);
        y = 200;
        // Without a title position neither the letterhead nor the title is printed, but the box of
        // column headings still is.
        if (h.titleX > 0) {
            for (const HistoryHeading::Line& l : h.letterhead) {
                p.setFontSize(l.size);
                p.printAt(l.x, l.y, l.text);
            }
            p.setFontSize(10);   // in 12 points it would run past the heading box
            // The registration comes from the row being printed when the page starts, so rs must
            // stand on a valid row whenever pageStart is called.
            p.printAt(h.titleX, 2500, QStringLiteral("Historique Immatriculation : ") + rs.text("fac_imm") + QStringLiteral(" au ") +
                                          vb::Format(vb::Date(), QStringLiteral("dd/mm/yyyy")) + QStringLiteral(" (page n° ") +
                                          QString::number(page) + QStringLiteral(")"));
        }
        printHeadingBox(p, {{1000, "Désignation des réparations"}, {7500, "Quantité"}, {9000, "Prix H.T."}}, page, y);
    };
    QString invoice;   // the invoice whose heading was printed last
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (y > 15000) pageStart();
        y += 200;
        const QString no = rs.text("fac_no");
        const bool zero = rs.text("fac_lg") == QLatin1String("000");
        // Every invoice gets its heading: from its line "000", or before its
        // first line when the line "000" does not carry the registration
        // (the document manager writes it without the vehicle).
        if (zero || no != invoice) {
            invoice = no;
            // A heading breaks to a new page earlier than a line does, which keeps it from
            // standing alone at the foot. On a fresh page y goes from 4000 to 4200, the heading
            // prints at 4300 and the first line at 4600.
            if (y > 14000) {
                pageStart();
                y += 200;
            }
            y += 100;
            const QString datf = data::invoiceDateOf(invoices, no);
            // Rearranges year, month and day for reading: "20210305" becomes 05/03/2021.
            const QString date = datf.mid(6, 2) + QLatin1Char('/') + datf.mid(4, 2) + QLatin1Char('/') + datf.left(4);
            p.setFont(kFont, 12, true, false, true);
            // The mileage belongs to the invoice, so it is taken from the row when that is line
            // "000" and otherwise looked up in the header. If both are empty, the place after "Kms
            // :" stays blank.
            QVariant km = zero ? rs.value(QStringLiteral("fac_km")) : QVariant();
            if (km.isNull()) {
                const QString stored = data::headerFieldText(invoices, no, QStringLiteral("fac_km")).value_or(QString());
                if (!stored.isEmpty()) km = stored.toDouble();
            }
            p.printAt(100, y, QStringLiteral("Facture N° ") + no + QStringLiteral(" du ") + date +
                                  QString(10, QLatin1Char(' ')) + QStringLiteral("Kms : ") +
                                  (km.isNull() ? QString() : vb::Format(km, QString())));
            p.setFont(kFont, 10, false, false, false);
            y += 100;
            // Line "000" has nothing more to print than the heading. Any other first line goes on
            // and is printed below it.
            if (zero) continue;
            if (y > 15000) pageStart();
            y += 200;
        }
        if (rs.text("fac_cok") == QLatin1String("TXT")) {
            // The step down was already made above, so a text line without text leaves an empty
            // row on the page.
            if (rs.text("fac_memo").isEmpty()) continue;
            // a row of the text wider than the page goes on under itself
            QStringList pieces;
            for (const QString& row : rs.text("fac_memo").split(QStringLiteral("\r\n")))
                pieces += rowsOfWidth(p, row, kBoxRight - masters::kColumnGap - 100);
            for (int i = 0; i < pieces.size(); ++i) {
                p.printAt(100, y, pieces[i]);
                // Moves down between pieces but not after the last one, because the next record
                // makes its own step at the top of the loop.
                if (i + 1 < pieces.size()) {
                    y += 200;
                    if (y > 15000) {
                        pageStart();
                        y += 200;
                    }
                }
            }
        } else {
            const double qty = rs.value(QStringLiteral("fac_qtel")).toDouble();
            const double ht = rs.value(QStringLiteral("fac_ht")).toDouble();
            const QString qtyText = vb::Format(qty, QStringLiteral("####0.00"));
            const QString htText = vb::Format(ht, QStringLiteral("### ##0.00"));
            // A label as long as its field holds stops short of the first
            // figure of the line it ends on, in a smaller font if need be.
            const double figures = qty != 0 ? kQuantityRight - p.textWidth(qtyText)
                                   : ht != 0 ? kAmountRight - p.textWidth(htText)
                                             : kBoxRight;
            // With a second label the figures stand on its row. The first label may then run up to
            // the edge of the box, and it is the second that has to stop short of the figures.
            const bool second = !rs.text("fac_libs").isEmpty();
            if (!rs.value(QStringLiteral("fac_lib")).isNull())
                masters::printFitted(p, 100, y, rs.text("fac_lib"), (second ? kBoxRight : figures) - masters::kColumnGap);
            if (second) {
                y += 200;
                masters::printFitted(p, 100, y, rs.text("fac_libs"), figures - masters::kColumnGap);
            }
            // A zero quantity or amount is left blank, not printed as 0.00. y is by now the row of
            // the second label if there is one.
            if (qty != 0) p.printRight(kQuantityRight, y, qtyText);
            if (ht != 0) p.printRight(kAmountRight, y, htText);
        }
    }
    p.endDoc();
    // page is one ahead: after two printed pages it stands at 3.
    return page - 1;
}

// ------------------------------------------------------------------ make follow-up

SqlQuery followMake(db::Database& vehicles, db::Database& sales, const QString& make, const QString& fromYmd) {
    // Works in two stages: it writes the latest invoice of each vehicle of the make into
    // strvehicule, then returns a query that filters on what was written. The stored values are
    // overwritten at every search, so the query is meant to be run after this call.
    const QString m = make.trimmed();
    {
        db::Transaction tx(vehicles);
        // The keys are collected first and the cursor is closed by the inner block, so no read of
        // strvehicule is open while its rows are updated.
        std::vector<std::pair<QString, QString>> keys;
        {
            db::Cursor c(vehicles.shared_from_this(), QStringLiteral("select veh_clt, veh_imm from strvehicule where veh_mar = ?"), {m});
            while (c.next()) keys.emplace_back(c.text(0), c.text(1));
        }
        for (const auto& [clt, imm] : keys) {
            // Values for a vehicle without an invoice. They are written as well, which clears an
            // invoice left from an earlier search.
            QString no = QStringLiteral("000000"), date = QStringLiteral("00/00/0000"), ymd = QStringLiteral("00000000");
            if (const std::optional<QStringList> latest = data::latestVehicleInvoice(sales, clt, imm)) {
                no = (*latest)[0];
                date = (*latest)[1];
                ymd = (*latest)[2];
            }
            vehicles.execute(QStringLiteral("update strvehicule set veh_numfac = ?, veh_date = ?, veh_tridate = ? "
                                            "where veh_clt = ? and veh_imm = ?"),
                             {no, date, ymd, clt, imm});
        }
        tx.commit();
    }
    // Dates compare as year, month, day: a limit of "20210305" keeps "20210410" and drops
    // "20210228". Without a limit "00000001" is used, which lets through any real date but still
    // drops vehicles marked "00000000", those with no invoice.
    return {QStringLiteral("Select * from strvehicule where veh_mar = ? and veh_tridate >= ?"),
            {m, fromYmd.isEmpty() ? QStringLiteral("00000001") : fromYmd}};
}

// Prints one row per vehicle and returns the number of rows, not of pages as the history print
// does. make and from appear in the title only and filter nothing; the selection is already in rs.
int printMakeFollowUp(print::PrintSurface& p, db::Recordset& rs, const QString& make, const QString& from,
                      const QStringList& letterhead) {
    double y = 99999;
    int page = 1;
    const auto pageStart = [&] {
        if (page > 1) p.newPage();
        p.setFont(kFont, 12, true);
        y = 200;
        // An empty letterhead drops the title too. Otherwise its rows stand 300 apart, at 200, 500
        // and 800 for three of them, well above the title at 2500.
        if (!letterhead.isEmpty()) {
            for (int i = 0; i < letterhead.size(); ++i) p.printAt(200, 200 + 300 * i, letterhead[i]);
            p.printAt(3000, 2500, QStringLiteral("Historique Marque : ") + make + QStringLiteral(" facture >= ") + from +
                                      QStringLiteral(" (page n° ") + QString::number(page) + QStringLiteral(")"));
        }
        printHeadingBox(p, {{1000, "N° Client"}, {2500, "Immatriculation"}, {5000, "Modèle"}, {8500, "Dernière facture"}},
                        page, y);
    };
    int rows = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (y > 15000) pageStart();
        // The first row of a page is at 4300 and the 37th at 15100; that passes the limit of
        // 15000, so the next vehicle starts a new page.
        y += 300;
        p.printAt(1100, y, rs.text("veh_clt"));
        p.printAt(2600, y, rs.text("veh_imm"));
        p.printAt(5100, y, rs.text("veh_mod"));
        p.printAt(8000, y, rs.text("veh_numfac") + QStringLiteral(" du ") + rs.text("veh_date"));
        ++rows;
    }
    p.endDoc();
    return rows;
}

} // namespace masters::vehicles
