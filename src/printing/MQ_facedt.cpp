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
    const data::DocumentHeader& h = doc.header;
    const QString name = !h.contact.isNull() ? h.contact + QLatin1Char(' ') + h.name : h.name;
    p.printAt(6500, 2800, name.trimmed());
    p.printAt(6500, 3100, h.billing1);
    p.printAt(6500, 3400, h.billing2);
    p.printAt(6500, 3700, h.billing3);
    p.printAt(6500, 4000, h.billingPostcode);
    p.printAt(7500, 4000, h.billingTown);

    p.setFontSize(11);
    p.setFontUnderline(true);
    const QString title = mqTitleText(handOff().kind, isPiro());
    if (!title.isEmpty()) p.printAt(700, 4800, title + h.number + QStringLiteral(" du ") + h.dateText());
    p.setFontSize(9);
    p.setFontUnderline(false);

    QString reference = h.supplier;
    if (h.orderDate.isValid()) reference += QStringLiteral(" du ") + h.orderDateText();
    if (!reference.isEmpty()) p.printAt(700, 5100, QStringLiteral("REFERENCE : ") + reference);
    p.printAt(700, 5400, QStringLiteral("CLIENT N° ") + h.customer);
    p.printAt(6500, 5100, QStringLiteral("Client/N° Intracommunautaire :  ") + doc.customerText("clt_nic"));
    if (h.dop == QLatin1String("E")) p.printAt(6500, 4800, QStringLiteral("TVA non applicable, Article 293 B du CGI"));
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
    const std::vector<data::DocumentLine> lines = linesOf(doc.number);
    xcode = QStringLiteral("000000");
    QString lastNote = QStringLiteral("000000");
    xpage = 0;
    Y = 15000;
    if (lines.empty()) {
        PrintPageHeader(p, doc);
        return;
    }
    for (const data::DocumentLine& l : lines) {
        if (Y > 11600) {
            PrintPageHeader(p, doc);
            ++xpage;
        }
        // The delivery note a line was invoiced from; an empty number and the
        // mark of a note already invoiced ("999999") name no note.
        const QString note = l.note;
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
        if (l.colour == QLatin1String("TXT")) {
            PrintTextLine(p, doc, l.memo);
        } else {
            p.printAt(200, Y, l.label);
            if (!l.label2.isEmpty()) {
                Y += 200;
                p.printAt(200, Y, l.label2);
            }
            const bool taxed = l.article != QLatin1String("TX");
            const QString& code = l.vatCode;
            if (taxed) p.printAt(11040, Y, code);
            const Money qty = Money::fromDouble(l.quantity);
            const Money& price = l.netPrice;
            const Money& amount = l.ht;
            if (!qty.isZero()) p.printRight(7900, Y, figure(qty));
            if (!price.isZero()) p.printRight(9100, Y, figure(price));
            if (!amount.isZero()) p.printRight(10500, Y, figure(amount));
            if (taxed && code.size() == 1 && code[0] >= QLatin1Char('0') && code[0] <= QLatin1Char('3'))
                xht[size_t(code[0].digitValue())] += amount;
        }
        const QString code = l.code.isNull() ? QString() : l.code;
        if (code != xcode) {
            xcode = code;
            if (!xcode.isEmpty() && xcode != QLatin1String("000000")) PrintEquipment(p, xcode);
        }
    }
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
    const data::DocumentHeader& h = doc.header;
    const QString xmon = h.currency;
    const double discount = h.discount;
    const double xeur = h.rate.value_or(0);
    const double xesc = h.earlyPayment;
    const QString xexp = !h.dop.isNull() ? h.dop : QStringLiteral("N");
    const QString xfco = h.fco;
    const QString xech = h.dueDateText();
    const QString xrgt = h.payment;

    printing::TotalsInput in;
    in.bases = xht;
    in.discount = discount;
    in.earlyPayment = xesc;
    in.carriage = h.carriage;
    in.carriageExempt = xexp == QLatin1String("E");
    in.exemptCarriage = h.exemptCarriage;
    in.deposit = h.deposit;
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
    const data::DocumentHeader& h = doc.header;
    const QString kind = handOff().kind;
    const QString title = kind == QLatin1String("DEV") ? QStringLiteral("PROFORMA N° ") : mqTitleText(kind, false);
    if (!title.isEmpty()) v.printAt(5000, 0, title + h.number + QStringLiteral(" du ") + h.dateText());
    Y = 250;
    if (h.dop == QLatin1String("E")) v.printAt(50, Y, QStringLiteral("N° Intracommunautaire :") + h.nic);
    v.printAt(5000, Y, h.contact + h.name);
    Y += 200;
    v.printAt(5000, Y, h.billing1);
    Y += 200;
    v.printAt(5000, Y, h.billing2);
    Y += 200;
    v.printAt(5000, Y, h.billing3);
    Y += 200;
    v.printAt(5000, Y, h.billingPostcode);
    v.printAt(6000, Y, h.billingTown);
    Y += 300;
    QString reference = QStringLiteral("REFERENCE  ") + h.supplier;
    if (h.orderDate.isValid()) reference += QStringLiteral(" du ") + h.orderDateText();
    v.printAt(0, Y, reference);
    // The word after the label: the currency the document's amounts are in.
    QString currency = h.currency.trimmed();
    if (currency.isEmpty()) currency = gl_spe_mon;
    if (currency == QLatin1String("EUR")) currency = QStringLiteral("EUROS");
    else if (currency == QLatin1String("FRF")) currency = QStringLiteral("FRANCS");
    v.printAt(5000, Y, QStringLiteral("LES PRIX SONT EXPRIMES EN ") + currency);
    v.setFont(QStringLiteral("Courier New"), 7, true);
    Y += 200;
}

void MQ_facedt::PreviewDocument(DocumentContext& doc) {
    print::PrintSurface& v = *Visu;
    const data::DocumentHeader& h = doc.header;
    const QString xmon = h.currency;
    const double discount = h.discount;
    const double xesc = h.earlyPayment;
    xht = {};
    const std::vector<data::DocumentLine> lines = linesOf(doc.number);
    xpage = 1;
    if (lines.empty()) {
        PreviewHeader(doc);
    } else {
        Y = 15000;
        for (const data::DocumentLine& l : lines) {
            if (Y > 6000) PreviewHeader(doc);
            v.setFontUnderline(false);
            Y += 200;
            v.printAt(0, Y, l.article + QLatin1Char('/') + l.colour);
            v.printAt(1000, Y, l.label.left(60));
            const Money qty = Money::fromDouble(l.quantity);
            const Money& price = l.netPrice;
            const Money& amount = l.ht;
            if (!qty.isZero()) v.printRight(6300, Y, figure(qty));
            if (!price.isZero()) v.printRight(7200, Y, figure(price));
            if (!amount.isZero()) v.printRight(8000, Y, figure(amount));
            v.printAt(8100, Y, xmon);
            const QString& code = l.vatCode;
            v.printAt(8700, Y, code);
            if (code.size() == 1 && code[0] >= QLatin1Char('0') && code[0] <= QLatin1Char('3'))
                xht[size_t(code[0].digitValue())] += amount;
        }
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
