// Conversions without a window: profiles, due date, numbering and the
// conversion itself in one transaction across the files.
#include "documents/core/doc_convert.h"

#include "data/documents.h"
#include "data/textforms.h"
#include "data/writesession.h"
#include "documents/core/doc_header.h"
#include "platform/vb/vb.h"
#include "stock/counters.h"

#include <QHash>
#include <QSet>
#include <QVariantMap>
#include <cmath>
#include <memory>
#include <vector>

namespace documents {

// ---------------------------------------------------------------- due date

std::optional<ConversionTerm> findConversionTerm(db::Database& d, const QString& code, const QString& schema) {
    db::RecordsetPtr rs = db::Recordset::open(
        d.shared_from_this(), QStringLiteral("select a, b, c from \"%1\".strparrgt where cde_rglt = ?").arg(schema), {code});
    if (rs->eof()) return std::nullopt;
    const auto num = [&](int i) { return rs->value(i).isNull() ? 0.0 : vb::CDbl(rs->value(i)); };
    return ConversionTerm{num(0), num(1), num(2)};
}

namespace {

int daysIn(int month, int year) { return QDate(year, month, 1).daysInMonth(); }

// Brings a month count back into 1..12, moving the year.
void normalise(int& m, int& y) {
    while (m > 12) {
        m -= 12;
        ++y;
    }
    while (m < 1) {
        m += 12;
        --y;
    }
}

} // namespace

QString conversionDueDate(const QString& documentDate, const std::optional<ConversionTerm>& term) {
    if (!term) return documentDate;
    const QDate doc = QDate::fromString(documentDate, QStringLiteral("dd/MM/yyyy"));
    if (!doc.isValid()) return documentDate;
    int d = doc.day(), y = doc.year();
    // Whole months first; a fraction of a month adds fifteen days.
    int m = int(std::floor(doc.month() + term->b));
    normalise(m, y);
    if (term->b != std::trunc(term->b)) {
        d += 15;
        const int length = daysIn(m, y);
        if (d > length) {
            d -= length;
            ++m;
            normalise(m, y);
        }
    }
    d = std::min(d, daysIn(m, y));   // 31 January plus one month: end of February
    if (term->a == 1) d = daysIn(m, y);
    const int fixed = int(std::lround(term->c));
    if (fixed != 0) {
        if (d > fixed) {
            ++m;
            normalise(m, y);
        }
        d = std::clamp(fixed, 1, daysIn(m, y));   // a fixed day 31 in April falls on the 30th
    }
    return QDate(y, m, d).toString(QStringLiteral("dd/MM/yyyy"));
}

// ---------------------------------------------------------------- profiles

namespace {

bool in(const QString& e, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (e == QLatin1String(c)) return true;
    return false;
}

const QStringList kHeaderAddress = {"fac_lg",   "fac_cde",  "fac_int",  "fac_nom",  "fac_ad1",
                                    "fac_ad2",  "fac_ad3",  "fac_cp",   "fac_vil",  "fac_liv1",
                                    "fac_liv2", "fac_liv3", "fac_liv4"};
const QStringList kHeaderRest = {"fac_ncl",  "fac_qtl",  "fac_rep",  "fac_frn",  "fac_dop",  "fac_ttc",  "fac_ht",
                                 "fac_cpt",  "fac_rglt", "fac_esc",  "fac_rem",  "fac_maj",  "fac_acpt", "fac_port",
                                 "fac_exo",  "fac_fco",  "fac_tv1",  "fac_tv2",  "fac_tv3",  "fac_ffa",  "fac_par",
                                 "fac_tvp",  "fac_mes",  "fac_bl",   "fac_ch",   "fac_cdat", "fac_sai",  "fac_datc",
                                 "fac_ad1c", "fac_ad2c", "fac_ad3c", "fac_cpc",  "fac_vilc", "fac_eur",  "fac_nic"};
const QStringList kLineFields = {"fac_lg",   "fac_art",  "fac_cok",  "fac_fam",  "fac_sfam", "fac_lib",  "fac_libs",
                                 "fac_qtel", "fac_pa",   "fac_px",   "fac_remf", "fac_remx", "fac_pv",   "fac_ht",
                                 "fac_tar",  "fac_tva",  "fac_cde",  "fac_cpta", "fac_rep",  "fac_ori",  "fac_bl",
                                 "fac_uni",  "fac_cfm",  "fac_csf",  "fac_nbre", "fac_memo"};
const QStringList kBeverageLineFields = {"fac_nc",  "fac_cu",   "fac_qc",  "fac_vo", "fac_va", "fac_ap", "fac_emb",
                                         "fac_pemb", "fac_gra", "fac_cnam", "fac_drt", "fac_dl", "fac_cl"};

// The edition's own delivery-note or invoice print form where it has one
// outside the standard form; the editions whose form is kept outside the
// program print with the standard form, which reads the same hand-off.
QString editionForm(const QString& e) {
    static const QHash<QString, QString> forms{{"WU", "WU_facedt"}, {"YV", "YV_facedt"}, {"TL", "TL_facedt"},
                                               {"GV", "GV_facedt"}, {"OZ", "ZH_facedt"}};
    return forms.value(e, QStringLiteral("MQ_facedt"));
}

std::unique_ptr<ConversionProfile> makeProfile(Conversion c, const QString& e) {
    auto p = std::make_unique<ConversionProfile>();
    p->conversion = c;
    p->edition = e;
    const bool qm = e == QLatin1String("QM"), vk = e == QLatin1String("VK"), gv = e == QLatin1String("GV");
    QStringList header = kHeaderAddress;
    if (qm) header << "fac_liv5" << "fac_comm";
    header << kHeaderRest;
    QStringList lines = kLineFields;
    switch (c) {
    case Conversion::QuoteToDeliveryNote:
        p->screen = QStringLiteral("XA_trscde");
        p->caption = QStringLiteral("Transfert Proforma / commande");
        p->label1 = QStringLiteral("Nous allons transférer le devis n° ");
        p->label3 = QStringLiteral("en commande");
        p->sourceFile = QStringLiteral("devis.mdb");
        p->targetFile = QStringLiteral("bonliv.mdb");
        p->targetKind = Kind::BLV;
        p->emptyText = QStringLiteral("Cette proforma n'a pas de ligne");
        if (gv) header << "fac_acc" << "fac_consig" << "fac_decons";
        if (vk) header << "fac_dep";
        if (in(e, {"OZ", "KS", "OJ"})) header << "fac_imm" << "fac_km";
        if (vk) lines << "fac_cat" << "fac_cp" << "fac_dep";
        if (gv) lines << kBeverageLineFields;
        if (in(e, {"OZ", "KS", "OJ"})) lines << "fac_imm" << "fac_km";
        if (e == QLatin1String("XA")) lines << "fac_code";
        if (qm) lines << "fac_refstk" << "fac_colstk" << "fac_comm";
        p->outstandingOrders = qm;
        p->customerReference = e == QLatin1String("EH");
        if (e == QLatin1String("OZ")) {
            p->asksSheetBySheet = true;
            p->printForm = QStringLiteral("zfacedtks");
            p->sheetBySheetForm = QStringLiteral("ZH_facedt");
        } else if (in(e, {"XA", "WU", "UV", "YV", "TL", "UJ", "GV", "QM", "YQ", "EK", "OJ", "EH"})) {
            p->printForm = editionForm(e);
        }
        break;
    case Conversion::DeliveryNoteToInvoice:
        p->screen = QStringLiteral("XA_trsblv");
        p->caption = QStringLiteral("Transfert Commande  ");
        p->label1 = qm ? QStringLiteral("Nous allons transférer la commande n° ")
                       : QStringLiteral("Nous allons transférer le bon  n° ");
        p->label3 = QStringLiteral("en facturation");
        p->sourceFile = QStringLiteral("bonliv.mdb");
        p->targetFile = QStringLiteral("vente.mdb");
        p->targetKind = Kind::FAC;
        p->emptyText = QStringLiteral("Cette commande n'a pas de ligne");
        if (qm) lines << "fac_comm" << "fac_refstk" << "fac_colstk";
        p->newDocumentState = true;
        p->marksSource = true;
        p->invoicedFromOutstanding = qm;
        if (qm) p->printForm = editionForm(e);
        break;
    case Conversion::QuoteToInvoice:
        p->screen = QStringLiteral("XA_trsdev");
        p->caption = QStringLiteral("Transfert Proforma / facture");
        p->label1 = QStringLiteral("Nous allons transférer le devis n° ");
        p->label3 = QStringLiteral("en facturation");
        p->sourceFile = QStringLiteral("devis.mdb");
        p->targetFile = vk ? QStringLiteral("bonliv.mdb") : QStringLiteral("vente.mdb");
        p->targetKind = vk ? Kind::BLV : Kind::FAC;
        p->emptyText = QStringLiteral("Cette proforma n'a pas de ligne");
        if (gv) header << "fac_acc" << "fac_consig" << "fac_decons";
        if (vk) header << "fac_dep";
        header << "fac_imm" << "fac_km" << "fac_radio" << "fac_sec" << "fac_cle";
        // The stock article a QM line moves is kept on the invoice line, so
        // that deleting the invoice gives the quantity back to it.
        if (qm) lines << "fac_comm" << "fac_refstk" << "fac_colstk";
        if (vk) lines << "fac_cat" << "fac_cp" << "fac_dep";
        if (gv) lines << kBeverageLineFields;
        lines << "fac_imm" << "fac_km";
        if (e == QLatin1String("XA")) lines << "fac_code";
        p->customerReference = e == QLatin1String("EH");
        p->depotReference = vk;
        p->stockExits = qm;
        p->depotExits = vk;
        p->sourceIsCurrentFile = true;
        if (e == QLatin1String("XA")) {
            p->printForm = QStringLiteral("XA_facedt");
            p->showsReprintDialog = true;
        } else if (vk) {
            p->printForm = QStringLiteral("VK_facedt49");   // by the customer's site, see conversionPrintForm
        } else if (in(e, {"WU", "GV", "OZ", "UV", "YV", "TL", "UJ", "QM", "YQ", "EK", "OJ", "EH"})) {
            p->printForm = editionForm(e);
        }
        break;
    }
    p->headerFields = header;
    p->lineFields = lines;
    return p;
}

} // namespace

const ConversionProfile& conversionProfile(Conversion c, const QString& edition) {
    static QHash<QString, std::shared_ptr<ConversionProfile>> profiles;
    const QString key = QString::number(int(c)) + edition;
    auto it = profiles.find(key);
    if (it == profiles.end()) it = profiles.insert(key, std::shared_ptr<ConversionProfile>(makeProfile(c, edition)));
    return **it;
}

std::optional<Conversion> conversionOfScreen(const QString& screen) {
    if (screen == QLatin1String("XA_trscde")) return Conversion::QuoteToDeliveryNote;
    if (screen == QLatin1String("XA_trsblv")) return Conversion::DeliveryNoteToInvoice;
    if (screen == QLatin1String("XA_trsdev")) return Conversion::QuoteToInvoice;
    return std::nullopt;
}

QString conversionPrintForm(const ConversionProfile& p, const QString& customer) {
    if (p.depotExits && !p.printForm.isEmpty()) {
        // The multi-depot edition prints with the form of the customer's site.
        if (customer.startsWith(QLatin1String("72"))) return QStringLiteral("VK_facedt72");
        if (customer.startsWith(QLatin1String("45"))) return QStringLiteral("VK_facedt45");
        return QStringLiteral("VK_facedt49");
    }
    return p.printForm;
}

// ---------------------------------------------------------------- numbering

SeriesBounds conversionSeries(const ConversionProfile& p, const QString& uti) {
    switch (p.conversion) {
    case Conversion::QuoteToDeliveryNote:
        if (uti == QLatin1String("49")) return {QString(), QStringLiteral("450000")};
        return {};
    case Conversion::DeliveryNoteToInvoice:
        return {};
    case Conversion::QuoteToInvoice:
        if (uti == QLatin1String("49")) return {QStringLiteral("500000"), QStringLiteral("720000")};
        if (uti == QLatin1String("45")) return {QString(), QStringLiteral("500000")};
        if (uti == QLatin1String("72")) return {QStringLiteral("720000"), QString()};
        return {};
    }
    return {};
}

std::optional<QString> nextInSeries(const SeriesBounds& s, const QString& highest) {
    const qint64 next = highest.isEmpty() ? qint64(vb::Val(s.above)) + 1 : qint64(vb::Val(highest)) + 1;
    if (next > 999999) return std::nullopt;
    if (!s.below.isEmpty() && next >= qint64(vb::Val(s.below))) return std::nullopt;
    return data::code6(std::max<qint64>(next, 1));
}

QString depotOfUser(const QString& uti) {
    if (uti == QLatin1String("49")) return QStringLiteral("DEP049");
    if (uti == QLatin1String("45")) return QStringLiteral("DEP045");
    if (uti == QLatin1String("72")) return QStringLiteral("DEP072");
    return QString();
}

// ---------------------------------------------------------------- the conversion

namespace {

QSet<QString> fieldsOf(db::Database& d, const QString& table, const QString& schema) {
    QSet<QString> out;
    for (const db::FieldInfo& f : d.fields(table, schema)) out.insert(f.name.toLower());
    return out;
}

// The listed fields that the source and the target both hold (older files
// may lack an edition's field).
QStringList common(const QStringList& listed, const QSet<QString>& a, const QSet<QString>& b) {
    QStringList out;
    for (const QString& f : listed)
        if (a.contains(f) && b.contains(f)) out << f;
    return out;
}

// Adds a name to the columns a write carries, once.
void carry(QStringList& fields, const QString& f) {
    if (!fields.contains(f)) fields << f;
}

} // namespace

QStringList refusalTexts(const ConversionProfile& p, ConversionStatus s) {
    switch (s) {
    case ConversionStatus::Converted: return {};
    case ConversionStatus::NoLines: return {p.emptyText, kImpossibleText};
    case ConversionStatus::NoHeader: return {kSourceMissingText, kImpossibleText};
    case ConversionStatus::AlreadyConverted: return {kConvertedText};
    case ConversionStatus::SeriesFull: return {kSeriesFullText, kImpossibleText};
    }
    return {};
}

ConversionResult convertDocument(const ConversionProfile& p, const ConversionRequest& r) {
    data::WriteSession s(r.dataFolder, p.targetFile);
    s.attach(p.sourceFile).attach(QStringLiteral("zendaro.mdb"));
    db::Database& d = *s;
    const QString src = data::WriteSession::alias(p.sourceFile);
    const QString zen = data::WriteSession::alias(QStringLiteral("zendaro.mdb"));
    ConversionResult out;

    db::Transaction tx(d);   // takes the write lock of every file at once
    const std::vector<data::DocumentLine> sourceLines = data::readDocumentLines(d, r.number, true, src);
    if (sourceLines.empty()) return ConversionResult{ConversionStatus::NoLines};
    const std::optional<data::DocumentHeader> found = data::readDocumentHeader(d, r.number, src);
    if (!found) return ConversionResult{ConversionStatus::NoHeader};
    const data::DocumentHeader& source = *found;
    if (p.marksSource && source.mark == QLatin1String("T")) return ConversionResult{ConversionStatus::AlreadyConverted};

    // Dates of the new document.
    out.date = r.today.toString(QStringLiteral("dd/MM/yyyy"));
    out.dueDate = !r.dueDate.isEmpty() ? r.dueDate
                                       : conversionDueDate(out.date, findConversionTerm(d, source.payment, zen));
    out.customer = source.customer.isNull() ? QStringLiteral("") : source.customer;

    const QStringList headerFields =
        common(p.headerFields, fieldsOf(d, QStringLiteral("strfacent"), src), fieldsOf(d, QStringLiteral("strfacent"), "main"));
    const QSet<QString> targetLineFields = fieldsOf(d, QStringLiteral("strfaclig"), "main");
    const QStringList lineFields =
        common(p.lineFields, fieldsOf(d, QStringLiteral("strfaclig"), src), targetLineFields);

    const SeriesBounds bounds = conversionSeries(p, r.ctx.uti);
    const db::NumberSeries series{QStringLiteral("strfacent"), QStringLiteral("fac_no"), bounds.above, bounds.below,
                                  [&](const QString& highest) { return nextInSeries(bounds, highest); }};
    const std::optional<QString> number = db::takeNextNumber(d, series, [&](const QString& no) {
        data::DocumentHeader h;
        data::copyHeaderFields(h, source, headerFields);
        QStringList fields = headerFields;
        h.number = no;
        carry(fields, QStringLiteral("fac_no"));
        if (p.newDocumentState) {
            h.mark = QStringLiteral("N");
            carry(fields, QStringLiteral("fac_cpt"));
        } else if (h.mark == QLatin1String("T")) {
            // A new document never starts as already converted or posted.
            h.mark = QStringLiteral("N");
        }
        if (p.customerReference) {
            h.supplier = customerDocumentReference(d, out.customer, QString());
            carry(fields, QStringLiteral("fac_frn"));
        }
        h.date = r.today;
        h.dueDate = data::dateFromText(out.dueDate);
        for (const char* f : {"fac_fdat", "fac_datf", "fac_edat", "fac_date"}) carry(fields, QLatin1String(f));
        if (p.depotReference) {
            h.noteReference = out.date.mid(3, 2) + no + QStringLiteral(" du ") + out.date;
            carry(fields, QStringLiteral("fac_blint"));
        }
        data::writeDocumentHeader(d, h, QStringLiteral("main"), fields, data::RowWrite::Add);
    });
    if (!number) return ConversionResult{ConversionStatus::SeriesFull};
    out.number = *number;

    const QString depot = depotOfUser(r.ctx.uti);
    for (const data::DocumentLine& line : sourceLines) {
        data::DocumentLine l;
        data::copyLineFields(l, line, lineFields);
        QStringList fields = lineFields;
        l.number = out.number;
        l.date = r.today;
        carry(fields, QStringLiteral("fac_no"));
        carry(fields, QStringLiteral("fac_dat"));

        const double q = line.quantity;
        const stock::ArticleKey stored{line.stockRef.isNull() ? QStringLiteral("") : line.stockRef,
                                       line.stockColour.isNull() ? QStringLiteral("") : line.stockColour};
        if (p.outstandingOrders) {
            QString gra = QStringLiteral("0");
            double emb = 0;
            if (stock::readArticleStock(d, stored, zen)) {
                if (q != 0) {
                    stock::addToArticleCounter(d, stored, stock::Counter::CustomerOrders, q, zen);
                    const double available =
                        d.scalar(QStringLiteral("select coalesce(stk1_art,0) + coalesce(stk2_art,0) - "
                                                "coalesce(stk3_art,0) - coalesce(enc_art,0) from %1.strarticle "
                                                "where ref_art = ? and col_art = ?")
                                     .arg(zen),
                                 {stored.ref, stored.col})
                            .toDouble();
                    if (!(available > q)) gra = QStringLiteral("*");
                }
                const QVariant weight = d.scalar(
                    QStringLiteral("select poid_art from %1.strarticle where ref_art = ? and col_art = ?").arg(zen),
                    {stored.ref, stored.col});
                emb = weight.isNull() ? 0.0 : vb::CDbl(weight);
            }
            l.gra = gra;
            l.packages = emb;
            carry(fields, QStringLiteral("fac_gra"));
            carry(fields, QStringLiteral("fac_emb"));
        }
        if (p.invoicedFromOutstanding && q != 0) {
            if (stock::addToArticleCounter(d, stored, stock::Counter::Exits, q, zen))
                stock::addToArticleCounter(d, stored, stock::Counter::CustomerOrders, -q, zen);
        }
        if (p.stockExits && q != 0) stock::addToArticleCounter(d, stored, stock::Counter::Exits, q, zen);
        const QString& cok = line.colour;
        if (p.depotExits && q != 0 && !cok.isEmpty() && cok != QLatin1String("DEF")) {
            const stock::ArticleKey key = stock::stockKeyOf(d, {line.article.isNull() ? QStringLiteral("") : line.article, cok}, zen);
            stock::addToArticleCounter(d, key, stock::Counter::Exits, q, zen);
            // The line keeps the stock article and the depot it moved, so that
            // deleting the delivery note gives the quantity back to them.
            if (targetLineFields.contains(QStringLiteral("fac_refstk"))) {
                l.stockRef = key.ref;
                l.stockColour = key.col;
                carry(fields, QStringLiteral("fac_refstk"));
                carry(fields, QStringLiteral("fac_colstk"));
            }
            const bool textArticle = key.ref == QLatin1String("TX") || key.col == QLatin1String("TXT");
            if (!textArticle && !depot.isEmpty()) {
                stock::addToDepot(d, key, depot, stock::Kind::Exit, q, stock::DepotRow::CreateMissing, zen);
                l.depot = depot;
                carry(fields, QStringLiteral("fac_dep"));
            }
        }
        data::writeDocumentLine(d, l, QStringLiteral("main"), fields, data::RowWrite::Add);
    }

    if (p.marksSource) {
        d.execute(QStringLiteral("update %1.strfacent set fac_cpt = 'T' where fac_no = ?").arg(src), {r.number});
        d.execute(QStringLiteral("update %1.strfaclig set fac_bl = '999999' where fac_no = ?").arg(src), {r.number});
    }
    tx.commit();
    return out;
}

} // namespace documents
