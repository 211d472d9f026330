#include "printing/MQ_facedt.h"

#include "platform/ui/msgbox.h"
#include "platform/vb/vb.h"
#include "shell/globals.h"

using printing::DocumentContext;
using printing::figure;
using vb::Money;

namespace {

const QString kFont = QStringLiteral("baskerville old face");
const QColor kPurple(128, 0, 128);   // QBColor 5
const QColor kBlack(0, 0, 0);        // QBColor 0

printing::PrintFormSetup mqSetup() {
    printing::PrintFormSetup s;
    s.caption = QStringLiteral("Sarl MOLVERA SERVICE France");
    s.sources = MQ_facedt::sources();
    s.letterhead = QStringLiteral("\\MQ_papier_facture.bmp");
    s.jobTitle = QStringLiteral("Documents");
    return s;
}

bool present(const db::Recordset& rs, const char* field) { return !rs.value(field).isNull(); }

} // namespace

QString mqTitleText(const QString& kind, bool piro) {
    if (kind == QLatin1String("FAC")) return QStringLiteral("FACTURE N° ");
    if (kind == QLatin1String("BLV")) return QStringLiteral("BON LIVRAISON N° ");
    if (kind == QLatin1String("DEV")) return piro ? QStringLiteral("DEVIS N° ") : QStringLiteral("PROFORMA N° ");
    if (kind == QLatin1String("CDE")) return QStringLiteral("COMMANDE N° ");
    if (kind == QLatin1String("CSG")) return QStringLiteral("BON DE CONSIGNATION N° ");
    if (kind == QLatin1String("BCG")) return QStringLiteral("BON DE DECONSIGNATION N° ");
    return QString();
}

MQ_facedt::MQ_facedt() : PrintForm(QStringLiteral("MQ_facedt"), mqSetup()) {}

printing::SourceTable MQ_facedt::sources() {
    printing::SourceTable t;
    t.byKind = {{QStringLiteral("BLV"), QStringLiteral("bonliv.mdb")},
                {QStringLiteral("FAC"), QStringLiteral("vente.mdb")},
                {QStringLiteral("DEV"), QStringLiteral("devis.mdb")},
                {QStringLiteral("CDE"), QStringLiteral("commande.mdb")},
                {QStringLiteral("CSG"), QStringLiteral("bons.mdb")},
                {QStringLiteral("BCG"), QStringLiteral("bons.mdb")}};
    return t;
}

bool MQ_facedt::isPiro() const { return gl_spe_nom == QLatin1String("PIRO"); }

QString MQ_facedt::captionFor() const {
    return isPiro() ? QStringLiteral("Edition PIRO") : setup().caption;
}

void MQ_facedt::askRunQuestions() {
    x_preimp = QStringLiteral("N");
    if (isPiro()) return;
    PrintForm::askRunQuestions();
}

// ---------------------------------------------------------------- printed page header

void MQ_facedt::PrintPageHeader(print::PrintSurface& p, const DocumentContext& doc) {
    if (xpage > 0) {
        p.printAt(10000, 15300, QStringLiteral("Page : ") + QString::number(xpage));
        p.newPage();
    } else {
        startSheet(p);
    }
    p.setFontSize(10);
    p.setFontName(kFont);
    p.setForeColor(kPurple);
    p.setDrawWidth(6);
    if (x_preimp == QLatin1String("O") && !letterhead().isNull())
        p.paintPicture(letterhead(), 0, 0, letterhead().width() * 15.0 / 1.55, letterhead().height() * 15.0 / 1.55);
    p.setFontBold(true);

    p.box(6300, 2500, 11150, 4500);
    p.box(100, 5700, 11150, 13000);
    p.line(100, 6200, 11150, 6200);
    for (double x : {7400, 8300, 9500, 10900}) p.line(x, 5700, x, 13000);
    p.box(100, 13000, 11150, 14500);
    p.line(100, 13400, 11150, 13400);
    for (double x : {400, 1800, 3500, 5000, 6800, 9300}) p.line(x, 13000, x, 14500);
    p.box(100, 14500, 11150, 14900);

    struct Head {
        const char* text;
        double x, y, size;
    };
    static const Head heads[] = {
        {"DESIGNATION", 2500, 5900, 10}, {"QUANTITE", 7500, 5900, 7},  {"P.U. DE VENTE", 8400, 5900, 7},
        {"MONTANT HT", 9600, 5900, 8},   {"T", 11000, 5900, 8},        {"TVA", 60, 13200, 6},
        {"TAUX TVA", 600, 13200, 8},     {"BASE TVA", 2300, 13200, 8}, {"MONTANT TVA", 3650, 13200, 8},
        {"MONTANT TTC", 5300, 13200, 8}, {"NET A PAYER", 9800, 13200, 8},
    };
    for (const Head& h : heads) {
        p.setFontSize(h.size);
        p.printAt(h.x, h.y, QString::fromUtf8(h.text));
    }

    p.setForeColor(kBlack);
    p.setFontSize(12);
    p.setFontName(kFont);
    p.setFontBold(true);
    const db::Recordset& h = *doc.header;
    const QString name = present(h, "fac_int") ? h.text("fac_int") + QLatin1Char(' ') + h.text("fac_nom") : h.text("fac_nom");
    p.printAt(6500, 2800, name.trimmed());
    p.printAt(6500, 3100, h.text("fac_ad1c"));
    p.printAt(6500, 3400, h.text("fac_ad2c"));
    p.printAt(6500, 3700, h.text("fac_ad3c"));
    p.printAt(6500, 4000, h.text("fac_cpc"));
    p.printAt(7500, 4000, h.text("fac_vilc"));

    p.setFontSize(11);
    p.setFontUnderline(true);
    const QString title = mqTitleText(handOff().kind, isPiro());
    if (!title.isEmpty()) p.printAt(700, 4800, title + h.text("fac_no") + QStringLiteral(" du ") + h.text("fac_fdat"));
    p.setFontSize(9);
    p.setFontUnderline(false);

    QString reference = h.text("fac_frn");
    const QString cdat = h.text("fac_cdat");
    if (present(h, "fac_cdat") && cdat != QLatin1String("__/__/____")) reference += QStringLiteral(" du ") + cdat;
    if (!reference.isEmpty()) p.printAt(700, 5100, QStringLiteral("REFERENCE : ") + reference);
    p.printAt(700, 5400, QStringLiteral("CLIENT N° ") + h.text("fac_cde"));
    p.printAt(6500, 5100, QStringLiteral("Client/N° Intracommunautaire :  ") + doc.customerText("clt_nic"));
    if (h.text("fac_dop") == QLatin1String("E")) p.printAt(6500, 4800, QStringLiteral("TVA non applicable, Article 293 B du CGI"));
    p.setFontSize(10);
    Y = 6200;
}

// ---------------------------------------------------------------- printed body

void MQ_facedt::PrintDocumentCopy(print::PrintSurface& p, DocumentContext& doc) {
    xht = {};
    PrintDocumentLines(p, doc);
    PrintTotals(p, doc);
    gl_num_doc = QStringLiteral("000000");
}

void MQ_facedt::PrintDocumentLines(print::PrintSurface& p, DocumentContext& doc) {
    std::unique_ptr<db::Cursor> lines = linesOf(doc.number);
    xcode = QStringLiteral("000000");
    QString lastNote = QStringLiteral("000000");
    xpage = 0;
    Y = 15000;
    if (!lines->next()) {
        PrintPageHeader(p, doc);
        return;
    }
    do {
        const db::Cursor& l = *lines;
        if (Y > 11600) {
            PrintPageHeader(p, doc);
            ++xpage;
        }
        // The delivery note a line was invoiced from; an empty number and the
        // mark of a note already invoiced ("999999") name no note.
        const QString note = l.isNull("fac_bl") ? QString() : l.text("fac_bl");
        if (!note.trimmed().isEmpty() && note != QLatin1String("999999") && note != lastNote) {
            Y += 200;
            p.setFontBold(true);
            p.setFontUnderline(true);
            p.printAt(1000, Y, QStringLiteral("BON DE LIVRAISON N° ") + note);
            p.setFontBold(false);
            p.setFontUnderline(false);
            lastNote = note;
            Y += 100;
        }
        p.setFontBold(true);
        p.setFontUnderline(false);
        Y += 200;
        if (l.text("fac_cok") == QLatin1String("TXT")) {
            PrintTextLine(p, doc, l.text("fac_memo"));
        } else {
            p.printAt(200, Y, l.text("fac_lib"));
            if (!l.text("fac_libs").isEmpty()) {
                Y += 200;
                p.printAt(200, Y, l.text("fac_libs"));
            }
            const bool taxed = l.text("fac_art") != QLatin1String("TX");
            const QString code = printing::codeText(l.value("fac_tva"));
            if (taxed) p.printAt(11040, Y, code);
            const Money qty = Money::fromVariant(l.value("fac_qtel"));
            const Money price = Money::fromVariant(l.value("fac_pv"));
            const Money amount = Money::fromVariant(l.value("fac_ht"));
            if (!qty.isZero()) p.printRight(7900, Y, figure(qty));
            if (!price.isZero()) p.printRight(9100, Y, figure(price));
            if (!amount.isZero()) p.printRight(10500, Y, figure(amount));
            if (taxed && code.size() == 1 && code[0] >= QLatin1Char('0') && code[0] <= QLatin1Char('3'))
                xht[size_t(code[0].digitValue())] += amount;
        }
        const QString code = l.isNull("fac_code") ? QString() : l.text("fac_code");
        if (code != xcode) {
            xcode = code;
            if (!xcode.isEmpty() && xcode != QLatin1String("000000")) PrintEquipment(p, xcode);
        }
    } while (lines->next());
}

void MQ_facedt::PrintTextLine(print::PrintSurface& p, const DocumentContext& doc, const QString& memo) {
    const QStringList rows = printing::memoRows(memo);
    for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
        if (i > 0) Y += 200;
        p.printAt(200, Y, rows[i]);
        if (Y > 11600) {
            PrintPageHeader(p, doc);
            ++xpage;
        }
    }
    if (rows.size() > 1) Y += 200;
    p.printAt(200, Y, rows.last());
}

void MQ_facedt::PrintEquipment(print::PrintSurface& p, const QString& code) {
    if (!Db3) return;
    db::Cursor m(Db3, QStringLiteral("select mat_marque, mat_modele, mat_serie from strmateriel where mat_code = ?"), {code});
    if (!m.next()) return;
    Y += 200;
    p.printAt(200, Y,
              QStringLiteral("Matériel : ") + vb::Trim(m.text(0)) + QLatin1Char(' ') + vb::Trim(m.text(1)) +
                  QLatin1Char(' ') + vb::Trim(m.text(2)) + QLatin1Char(' '));
}

// ---------------------------------------------------------------- printed totals

void MQ_facedt::PrintTotals(print::PrintSurface& p, DocumentContext& doc) {
    const db::Recordset& h = *doc.header;
    const QString xmon = h.text("fac_sai");
    const double discount = h.number("fac_rem");
    const double xeur = h.number("fac_eur");
    const double xesc = h.number("fac_esc");
    const QString xexp = present(h, "fac_dop") ? h.text("fac_dop") : QStringLiteral("N");
    const QString xfco = h.text("fac_fco");
    const QString xech = h.text("fac_edat");
    const QString xrgt = h.text("fac_rglt");

    printing::TotalsInput in;
    in.bases = xht;
    in.discount = discount;
    in.earlyPayment = xesc;
    in.carriage = h.money("fac_port");
    in.carriageExempt = xexp == QLatin1String("E");
    in.exemptCarriage = h.money("fac_exo");
    in.deposit = h.money("fac_acpt");
    const printing::DocumentTotals t = printing::computeTotals(in, printedVatRates(doc));

    Y = 12000;
    p.printAt(1500, Y, QStringLiteral("TOTAL HORS TAXES :"));
    p.printRight(10500, Y, figure(t.totalBeforeDiscounts));
    const auto rateRow = [&](const QString& label, double rate) {
        Y += 200;
        p.printAt(1500, Y, label);
        p.printRight(4500, Y, figure(rate));
        p.print(QStringLiteral(" %"), true);
    };
    if (discount != 0) rateRow(QStringLiteral("REMISE SUR FACTURE :"), discount);
    if (xesc != 0) rateRow(QStringLiteral("ESCOMPTE SUR FACTURE :"), xesc);

    Y = 13400;
    for (int c = 0; c < 4; ++c) {
        if (xht[size_t(c)].isZero()) continue;
        Y += 200;
        p.printAt(250, Y, QString::number(c));
        p.printRight(1300, Y, figure(t.rates[size_t(c)]));
        p.printRight(3000, Y, figure(t.bases[size_t(c)]));
        p.printRight(4500, Y, figure(t.vat[size_t(c)]));
        p.printRight(6300, Y, figure(t.bases[size_t(c)] + t.vat[size_t(c)]));
    }
    if (!in.carriage.isZero()) {
        Y += 200;
        p.printAt(250, Y, in.carriageExempt ? QStringLiteral("0") : QStringLiteral("2"));
        p.printAt(600, Y, QStringLiteral("PORT"));
        p.printRight(3000, Y, figure(in.carriage));
        p.printRight(4500, Y, figure(t.carriageVat));
        p.printRight(6300, Y, figure(in.carriage + t.carriageVat));
    }
    if (!in.exemptCarriage.isZero()) {
        Y += 200;
        p.printAt(250, Y, QStringLiteral("0"));
        p.printAt(600, Y, QStringLiteral("PORT EXO"));
        p.printRight(3000, Y, figure(in.exemptCarriage));
        p.printRight(6300, Y, figure(in.exemptCarriage));
    }
    if (xfco == QLatin1String("O")) {
        Y += 200;
        p.printAt(500, Y, QStringLiteral("FRANCO PORT"));
    }
    if (!in.deposit.isZero()) {
        p.printAt(7000, 13600, QStringLiteral("ACOMPTE"));
        p.printRight(8700, 13600, figure(in.deposit));
    }

    p.setFontSize(11);
    p.setFontName(kFont);
    p.setFontBold(true);
    p.printRight(10300, 13800, figure(t.toPay));
    p.print(QStringLiteral("  Euros"), true);
    // A document kept in another currency shows the amount in euros; without
    // a conversion rate there is nothing to show.
    if (xmon != QLatin1String("EUR") && xeur != 0) {
        const Money equivalent = t.toPay / (xeur / 100000.0);
        p.setFontSize(8);
        p.printAt(8800, 14200, QStringLiteral("Soit :"));
        p.printRight(10300, 14200, figure(equivalent));
        p.print(QStringLiteral(" Euros"), true);
    }
    p.setFontBold(true);

    const bool invoice = handOff().kind == QLatin1String("FAC");
    if (invoice) {
        const std::optional<QString> term = paymentTermLabel(xrgt);
        p.setFontSize(9);
        p.printAt(250, 14600,
                  QStringLiteral("Mode de règlement :  ") + (term ? *term : QStringLiteral("à réception")) +
                      QStringLiteral(" -- Echéance le ") + xech);
    }

    static const printing::BillPolicy billPolicy;
    const bool bill = invoice && billPolicy.paysByBill(xrgt, t.toPay);
    writeTotals(doc, t, bill ? &billPolicy : nullptr);
}

// ---------------------------------------------------------------- screen preview

void MQ_facedt::PreviewHeader(const DocumentContext& doc) {
    print::PrintSurface& v = *Visu;
    Visu->cls();
    FrmVisu->setVisible(true);
    Y = 0;
    v.setFont(QStringLiteral("Courier New"), 8, true);
    const db::Recordset& h = *doc.header;
    const QString kind = handOff().kind;
    const QString title = kind == QLatin1String("DEV") ? QStringLiteral("PROFORMA N° ") : mqTitleText(kind, false);
    if (!title.isEmpty()) v.printAt(5000, 0, title + h.text("fac_no") + QStringLiteral(" du ") + h.text("fac_fdat"));
    Y = 250;
    if (h.text("fac_dop") == QLatin1String("E")) v.printAt(50, Y, QStringLiteral("N° Intracommunautaire :") + h.text("fac_nic"));
    v.printAt(5000, Y, h.text("fac_int") + h.text("fac_nom"));
    Y += 200;
    v.printAt(5000, Y, h.text("fac_ad1c"));
    Y += 200;
    v.printAt(5000, Y, h.text("fac_ad2c"));
    Y += 200;
    v.printAt(5000, Y, h.text("fac_ad3c"));
    Y += 200;
    v.printAt(5000, Y, h.text("fac_cpc"));
    v.printAt(6000, Y, h.text("fac_vilc"));
    Y += 300;
    QString reference = QStringLiteral("REFERENCE  ") + h.text("fac_frn");
    if (present(h, "fac_cdat")) reference += QStringLiteral(" du ") + h.text("fac_cdat");
    v.printAt(0, Y, reference);
    // The word after the label: the currency the document's amounts are in.
    QString currency = h.text("fac_sai").trimmed();
    if (currency.isEmpty()) currency = gl_spe_mon;
    if (currency == QLatin1String("EUR")) currency = QStringLiteral("EUROS");
    else if (currency == QLatin1String("FRF")) currency = QStringLiteral("FRANCS");
    v.printAt(5000, Y, QStringLiteral("LES PRIX SONT EXPRIMES EN ") + currency);
    v.setFont(QStringLiteral("Courier New"), 7, true);
    Y += 200;
}

void MQ_facedt::PreviewDocument(DocumentContext& doc) {
    print::PrintSurface& v = *Visu;
    const db::Recordset& h = *doc.header;
    const QString xmon = h.text("fac_sai");
    const double discount = h.number("fac_rem");
    const double xesc = h.number("fac_esc");
    xht = {};
    std::unique_ptr<db::Cursor> lines = linesOf(doc.number);
    xpage = 1;
    if (!lines->next()) {
        PreviewHeader(doc);
    } else {
        Y = 15000;
        do {
            const db::Cursor& l = *lines;
            if (Y > 6000) PreviewHeader(doc);
            v.setFontUnderline(false);
            Y += 200;
            v.printAt(0, Y, l.text("fac_art") + QLatin1Char('/') + l.text("fac_cok"));
            v.printAt(1000, Y, l.text("fac_lib").left(60));
            const Money qty = Money::fromVariant(l.value("fac_qtel"));
            const Money price = Money::fromVariant(l.value("fac_pv"));
            const Money amount = Money::fromVariant(l.value("fac_ht"));
            if (!qty.isZero()) v.printRight(6300, Y, figure(qty));
            if (!price.isZero()) v.printRight(7200, Y, figure(price));
            if (!amount.isZero()) v.printRight(8000, Y, figure(amount));
            v.printAt(8100, Y, xmon);
            const QString code = printing::codeText(l.value("fac_tva"));
            v.printAt(8700, Y, code);
            if (code.size() == 1 && code[0] >= QLatin1Char('0') && code[0] <= QLatin1Char('3'))
                xht[size_t(code[0].digitValue())] += amount;
        } while (lines->next());
    }
    v.printAt(1000, 6400, QStringLiteral("TOTAL HT :"));
    v.printRight(8000, 6400, figure(xht[0] + xht[1] + xht[2] + xht[3]));
    v.printAt(8100, 6400, xmon);
    if (discount != 0) {
        v.printAt(1000, 6600, QStringLiteral("REMISE SUR FACTURE :"));
        v.printRight(8000, 6600, figure(discount));
        v.print(QStringLiteral(" %"), true);
    }
    if (xesc != 0) {
        v.printAt(1000, 6800, QStringLiteral("ESCOMPTE SUR FACTURE :"));
        v.printRight(8000, 6800, figure(xesc));
        v.print(QStringLiteral(" %"), true);
    }
}

#include "moc_MQ_facedt.cpp"
