/*
 * Parses an article file, loads its rows into newarticle.mdb and later applies them to the article
 * file. loadImportFile decodes the bytes, reads the lines with readVkFile or readGvFile as the
 * profile says, and replaces the work tables in one transaction. integrateArticles or
 * updatePurchasePrices then attaches that database as "work", checks that the load is the expected
 * one, holds rows and was not integrated before, and applies the accepted rows. The strimport row
 * links the two stages: its signature identifies the content, and imp_fait goes from 'N' to 'O'.
 */
#include "imports/import_rules.h"

#include "data/catalogue.h"
#include "data/received.h"
#include "platform/db/cursor.h"
#include "platform/os/os.h"
#include "platform/vb/money.h"
#include "platform/vb/vb.h"
#include "stock/counters.h"
#include "stock/movements.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <utility>

namespace masters::imports {

namespace {

// Completes each reference to form the key of an article in strarticle (ref_art, col_art);
// integrateArticles also appends it to the account codes.
const QString kColour = QStringLiteral("000");
const QString kDepot = QStringLiteral("DEP049");
const QString kOwnStockMarker = QStringLiteral("id");

// The order of these 15 fields is a contract. vkRowOf and gvRowOf read them by position (0
// reference, 12 new_t1, 13 prix_txt, 14 refus), and both inserts of loadImportFile bind their
// values in the same order.
const QString kRowFields = QStringLiteral(
    "reference, libelle, oelib, PV, pa, qte, cptv, cpta, Type, \"code-typ\", remise, ref_stk, new_t1, prix_txt, refus");

// The fields of a VK line: each ";" ends a field, up to twelve; what follows
// the last ";" taken is the end part.
struct SplitLine {
    QStringList fields;
    QString end;
};
// A field counts only when a ";" closes it, and missing ones are added empty. With a count of 3,
// "a;b" gives the fields "a", "" and "" and the end part "b".
SplitLine splitFields(const QString& text, int count) {
    SplitLine s;
    int from = 0;
    while (s.fields.size() < count) {
        const int semi = text.indexOf(QLatin1Char(';'), from);
        if (semi < 0) break;
        s.fields << text.mid(from, semi - from);
        from = semi + 1;
    }
    s.end = text.mid(from);
    while (s.fields.size() < count) s.fields << QString();
    return s;
}

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

// A number as the workstation writes it (decimal comma, or a point); blank is 0.
std::optional<double> regionalNumber(const QString& field) {
    if (blank(field)) return 0.0;
    double v = 0;
    // No value means the text is not a number, which callers must tell apart from the 0 of a blank
    // field.
    if (!vb::TryCDbl(field.trimmed(), v)) return std::nullopt;
    return v;
}

QString dataFile(const QString& folder, const QString& name) { return stock::dataPath(folder, name); }

// Attaching the work file puts the articles and the load on one connection, so the caller's
// transaction covers both the updates and the mark set by claimLoad. stockFiles is true for
// integrateArticles, which posts stock movements, and false for the price update, which needs only
// zendaro.mdb.
db::DatabasePtr openWithWork(const QString& dataFolder, bool stockFiles) {
    // The work database holds what the file brought: checked whole before
    // its rows are taken into the article file.
    data::checkReceivedFile(os::nativePath(dataFile(dataFolder, QStringLiteral("newarticle.mdb"))),
                            {QStringLiteral("strnewarticle"), QStringLiteral("strimport"), QStringLiteral("strimpfait")});
    db::DatabasePtr d = stockFiles ? stock::openStockFiles(dataFolder, false)
                                   : db::Database::open(dataFile(dataFolder, QStringLiteral("zendaro.mdb")));
    d->attach(dataFile(dataFolder, QStringLiteral("newarticle.mdb")), QStringLiteral("work"));
    return d;
}

// The load's state: refuses a second run, else marks the load as integrated
// and records its content among the contents integrated, with the day.
bool claimLoad(db::Database& d, const QDate& today) {
    // A Null result can mean a row without a mark or no row at all, hence the count below. When
    // there is no row one is inserted, as the update would otherwise mark nothing and the same
    // rows could be integrated again.
    const QVariant done = d.scalar(QStringLiteral("select imp_fait from work.strimport order by rowid limit 1"));
    if (done.toString() == QLatin1String("O")) return false;
    if (done.isNull() && d.scalar(QStringLiteral("select count(*) from work.strimport")).toInt() == 0)
        d.execute(QStringLiteral("insert into work.strimport (imp_fic, imp_dat, imp_fait) values ('', '', 'O')"));
    else
        d.execute(QStringLiteral("update work.strimport set imp_fait = 'O'"));
    // The content is recorded only when the load has a signature. integratedOn later searches
    // these records, and their day appears in the question asked before the same content is loaded
    // again.
    d.execute(QStringLiteral("insert into work.strimpfait (imp_sig, imp_fic, imp_dat) select imp_sig, imp_fic, ? "
                             "from work.strimport where coalesce(imp_sig, '') <> ''"),
              {today.toString(QStringLiteral("dd/MM/yyyy"))});
    return true;
}

// The last step may run: the work table holds rows and this load has not
// been integrated yet (it is then marked as integrated, in the caller's
// transaction). Otherwise says why in `result`.
bool mayRun(db::Database& d, IntegrationResult& result, const QDate& today) {
    // The count comes before claimLoad, so that an empty load is never marked as integrated.
    if (d.scalar(QStringLiteral("select count(*) from work.strnewarticle")).toInt() == 0) {
        result.empty = true;
        return false;
    }
    if (!claimLoad(d, today)) {
        result.alreadyDone = true;
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- profile

const ImportProfile& multiDepotImport() {
    // Built once at the first call. The static object lets ArticleImport keep a reference to it
    // for its whole life.
    static const ImportProfile p = [] {
        ImportProfile p;
        p.screen = QStringLiteral("VK_import");
        p.createsArticles = true;
        p.stepThreeCaption = QStringLiteral("Création des fiches \"Article\"");
        p.optionsCaption = QStringLiteral("Contrôles à effectuer");
        // The order counts: cmdvalide_integration_Click takes index 1 as the choice of
        // LabelRule::Cut.
        p.options = {QStringLiteral("Contrôle de la longueur du libellé"),
                     QStringLiteral("Longueur du libellé tronquée à  60 caractères")};
        p.reportTitle = QStringLiteral("RAPPORT DE COHERENCE");
        p.stepAfterLoad = 1;
        return p;
    }();
    return p;
}

const ImportProfile& beverageImport() {
    static const ImportProfile p = [] {
        ImportProfile p;
        p.screen = QStringLiteral("GV_import");
        p.stepThreeCaption = QStringLiteral("Mise à jour des fiches \"Article\"");
        p.optionsCaption = QStringLiteral("Zone à importer dans la fiche");
        p.options = {QStringLiteral("P. Achat au 1/1/2013")};
        p.reportTitle = QStringLiteral("Intégration Article");
        // Makes Form_Load open the print job to which runLastStep writes the report lines.
        p.printsAtOpening = true;
        p.stepAfterLoad = 2;
        return p;
    }();
    return p;
}

// ---------------------------------------------------------------- the file

QString importFileText(const QByteArray& bytes) {
    // The encodings are tried from the surest to the least sure: a UTF-8 mark, a UTF-16 mark, text
    // that decodes as UTF-8 without error, and Windows-1252 for the rest. The last one has no test
    // of its own, so it has to stay last.
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom)) return QString::fromUtf8(bytes.mid(bom.size()));
    // A spreadsheet's "Unicode" CSV: UTF-16 after its byte order mark (read
    // byte by byte as Windows-1252 it would give references and labels with
    // a null character between their letters).
    for (const auto& [mark, encoding] : {std::pair{QByteArrayView("\xFF\xFE"), QStringDecoder::Utf16LE},
                                         std::pair{QByteArrayView("\xFE\xFF"), QStringDecoder::Utf16BE}})
        if (bytes.startsWith(mark)) {
            QStringDecoder utf16(encoding, QStringDecoder::Flag::Stateless);
            return utf16.decode(bytes.mid(mark.size()));
        }
    // Plain ASCII reads the same in UTF-8 and in Windows-1252, so the UTF-8 trial is made only
    // when a byte of 0x80 or more is present.
    bool ascii = true;
    for (char c : bytes)
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        // A Windows-1252 "é" is the single byte E9; followed by a plain letter it is not valid
        // UTF-8, so hasError() sends the text on to the last reading.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError()) return text;
    }
    return os::fromWindows1252(bytes);
}

// A line ends at CR, at LF, or at the pair CR LF taken as one break. Empty lines are kept, so
// "a\r\n\r\nb" gives "a", "" and "b", and the first entry is always the file's first line, which
// the readers take as the heading.
QStringList importFileLines(const QByteArray& bytes) {
    const QString text = importFileText(bytes);
    QStringList lines;
    QString current;
    bool open = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            open = false;
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
        } else {
            current += c;
            open = true;
        }
    }
    // A last line without a break is kept, while a break at the very end adds no empty line:
    // "a\nb" gives two lines and "a\n" gives one.
    if (open) lines << current;
    return lines;
}

QString fileRefusal(const QStringList& lines, const QString& fileName) {
    // The first line is the heading and does not count as data, yet a ";" found there is enough to
    // accept the separator. A line holding only spaces is not data either. When both faults are
    // present, the missing data is the one told.
    bool data = false, semicolon = false;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QLatin1Char(';'))) semicolon = true;
        if (i > 0 && !trimSpaces(lines[i]).isEmpty()) data = true;
    }
    const QString& name = fileName;
    if (!data)
        return QStringLiteral("Le fichier %1 ne contient aucune ligne de données après sa ligne de titre : rien n'a "
                              "été chargé.")
            .arg(name);
    if (!semicolon)
        return QStringLiteral("Le fichier %1 n'utilise pas le point-virgule (;) comme séparateur : rien n'a été "
                              "chargé. Enregistrez-le au format CSV séparé par des points-virgules puis relancez le "
                              "traitement.")
            .arg(name);
    return QString();
}

// Hashes the decoded lines and not the raw bytes: the same content saved with other line ends or
// in another encoding keeps its signature. A change to importFileText or importFileLines can alter
// signatures, and contents already recorded in strimpfait would then no longer be recognised.
QString contentSignature(const QByteArray& bytes) {
    return QString::fromLatin1(
        QCryptographicHash::hash(importFileLines(bytes).join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex());
}

namespace {
// A value as its refusal names it: one too long to be read is cut.
QString refusedValue(const QString& text) {
    const QString t = text.trimmed();
    return t.size() > 20 ? t.left(20) + QStringLiteral("...") : t;
}

// The reasons a row is refused, as the work table keeps them: whole reasons
// while they fit, then "..." for the ones left out.
QString joinedRefusals(const QStringList& reasons) {
    static const QString more = QStringLiteral(", ...");
    QString out;
    for (const QString& why : reasons) {
        // priceRefusal and quantityRefusal give an empty text for an accepted value, so the caller
        // can pass their results without testing them.
        if (why.isEmpty()) continue;
        // The limit is tested on the joined text. The first reason that would pass it ends the
        // loop, even if a shorter one follows, and ", ..." is added only when it fits too; the
        // result therefore never exceeds kMaxRefusalLength.
        const QString next = out.isEmpty() ? why : out + QStringLiteral(", ") + why;
        if (next.size() <= kMaxRefusalLength) {
            out = next;
            continue;
        }
        if (!out.isEmpty() && out.size() + more.size() <= kMaxRefusalLength) out += more;
        break;
    }
    return out;
}
} // namespace

// An empty result means the price is accepted; 0 and kMaxAmount themselves pass. The value is
// tested for being inside the range, so one that is not a number at all (NaN) is refused as well.
QString priceRefusal(const QString& what, double value, const QString& text) {
    if (value >= 0 && value <= kMaxAmount) return QString();
    return QStringLiteral("%1 %2 est hors des limites (0 à 999 999 999,99)").arg(what, refusedValue(text));
}

// Negative quantities are accepted down to -kMaxQuantity, although integrateArticles posts stock
// entries for positive ones only.
QString quantityRefusal(double value, const QString& text) {
    if (value >= -kMaxQuantity && value <= kMaxQuantity) return QString();
    return QStringLiteral("la quantité %1 est hors des limites (-9 999 999 à 9 999 999)").arg(refusedValue(text));
}

// Removes the space character only. Tabs and no-break spaces stay and count in the length of the
// line, unlike with QString::trimmed.
QString trimSpaces(const QString& line) {
    int b = 0, e = int(line.size());
    while (b < e && line.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && line.at(e - 1) == QLatin1Char(' ')) --e;
    return line.mid(b, e - b);
}

// The cause is used as the index of this table, so the texts must keep the order of
// LoadRefusal::Cause, and a new cause needs its text at the same place.
QString LoadRefusal::message() const {
    static const char* const second[] = {
        "",
        "  puis relancer le traitement",
        "  puis relancer le traitement",
        "  libelle trop long !!! puis relancer le traitement",
        "  libelle obligatoire !!! puis relancer le traitement",
        "  libelle OE trop long !!! puis relancer le traitement",
        "  ce Prix de Vente doit être numérique !!! puis relancer le traitement",
        "  ce Prix d'Achat doit être numérique !!! puis relancer le traitement",
        "  cette Quantité doit être numérique !!! puis relancer le traitement",
    };
    return QStringLiteral("Veuillez modifier la référence :  ") + reference + QString::fromUtf8(second[cause]);
}

// Puts a numeric code on at least three digits, so "7" becomes "007" and can match the text stored
// in strpartype. A code that is no plain decimal number, such as "A1" or "1E3", is returned
// unchanged.
QString typeCodeText(const QString& field) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)\\s*$"));
    if (!number.match(field).hasMatch()) return field;
    double v = 0;
    if (!vb::TryCDbl(field.trimmed(), v)) return field;
    return vb::Format(v, QStringLiteral("000"));
}

// Spaces and no-break spaces are dropped wherever they stand and a comma is read as a point: "1
// 234,50" gives 1234.5. With "1.234,50" two points remain, the pattern fails and no value is
// returned. A blank price gives 0, which updatePurchasePrices treats as no price.
std::optional<double> purchasePrice(const QString& field) {
    QString t = field;
    t.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}]")));
    if (t.isEmpty()) return 0.0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(t).hasMatch()) return std::nullopt;
    // The text now has a decimal point, so it is read in the C locale whatever the regional
    // settings of the workstation.
    return QLocale::c().toDouble(t);
}

// Two kinds of refusal live here. A fault of form or a text that is no number sets f.refusal and
// stops the whole file at that line; a number out of its limits only marks its own row in
// r.refused, and reading goes on.
VkFile readVkFile(const QStringList& lines, LabelRule rule) {
    VkFile f;
    // The copy of the file: every line is measured before any is split.
    for (const QString& raw : lines) {
        QString line = trimSpaces(raw);
        // Under the Cut rule a line that is too long first has its label, the text between the
        // first two ";", shortened, and is then measured again. The other fields are never cut, so
        // the line can still be refused just below.
        if (line.size() > kMaxLineLength && rule == LabelRule::Cut) {
            const int first = line.indexOf(QLatin1Char(';'));
            const int second = first < 0 ? -1 : line.indexOf(QLatin1Char(';'), first + 1);
            if (second > 0)
                line = line.left(first) + QLatin1Char(';') + line.mid(first + 1, second - first - 1).left(kMaxLabelLength) +
                       QLatin1Char(';') + line.mid(second + 1);
        }
        if (line.size() > kMaxLineLength) {
            // The refusal names the line by its reference, or by its first 30 characters when it
            // holds no ";".
            const int first = line.indexOf(QLatin1Char(';'));
            f.refusal = LoadRefusal{LoadRefusal::LineTooLong, first < 0 ? line.left(30) : line.left(first)};
            return f;
        }
        // The mark is glued to the line without a separator, so the last field must be closed by a
        // ";": "a;b;" leaves "FIN" as its end part, while "a;b" leaves "bFIN" and is refused as
        // BadEnd. A thirteenth field is caught the same way.
        f.stored << line + QStringLiteral("FIN");
    }
    bool heading = true;
    for (const QString& text : std::as_const(f.stored)) {
        // The heading is spared the test of the end part and gives no row, but its label and its
        // origin are checked like those of the other lines.
        const bool isHeading = heading;
        heading = false;
        const SplitLine s = splitFields(text, kFieldCount);
        const QString& ref = s.fields[0];
        // Records the cause with the reference of the current line; the comma after each call then
        // returns f from the same statement.
        auto refuse = [&](LoadRefusal::Cause c) { f.refusal = LoadRefusal{c, ref}; };
        if (!isHeading && s.end != QLatin1String("FIN")) return refuse(LoadRefusal::BadEnd), f;
        QString label = s.fields[1];
        if (label.size() > kMaxLabelLength) {
            // The Check rule refuses the file for one label that is too long; the Cut rule keeps
            // its first kMaxLabelLength characters and goes on.
            if (rule == LabelRule::Check) return refuse(LoadRefusal::LabelTooLong), f;
            label = label.left(kMaxLabelLength);
        }
        if (label.isEmpty()) return refuse(LoadRefusal::LabelMissing), f;
        if (s.fields[2].size() > kMaxOriginLength) return refuse(LoadRefusal::OriginTooLong), f;
        if (isHeading) continue;
        VkRow r;
        r.reference = ref;
        r.libelle = label;
        r.oelib = s.fields[2];
        // A blank price or quantity reads as 0 and passes; only a text that is no number refuses
        // the file. The numbers come last, so a fault in the label or the origin is the one
        // reported first.
        const std::optional<double> pv = regionalNumber(s.fields[3]);
        if (!pv) return refuse(LoadRefusal::PriceNotNumber), f;
        const std::optional<double> pa = regionalNumber(s.fields[4]);
        if (!pa) return refuse(LoadRefusal::PurchasePriceNotNumber), f;
        const std::optional<double> qte = regionalNumber(s.fields[5]);
        if (!qte) return refuse(LoadRefusal::QuantityNotNumber), f;
        r.pv = *pv;
        r.pa = *pa;
        r.qte = *qte;
        // The row is kept with its reasons, so that the coherence report can name it;
        // integrateArticles then leaves it out of both its passes.
        r.refused = joinedRefusals({priceRefusal(QStringLiteral("le prix de vente"), r.pv, s.fields[3]),
                                    priceRefusal(QStringLiteral("le prix d'achat"), r.pa, s.fields[4]),
                                    quantityRefusal(r.qte, s.fields[5])});
        r.cptv = s.fields[6];
        r.cpta = s.fields[7];
        r.type = s.fields[8];
        r.codeTyp = typeCodeText(s.fields[9]);
        r.remise = s.fields[10];
        r.refStk = s.fields[11];
        f.rows.push_back(std::move(r));
    }
    return f;
}

// Unlike readVkFile, this reader never refuses the file. A price that cannot be read leaves
// r.price without a value and its text in priceText, so that updatePurchasePrices can report it
// beside its reference.
GvFile readGvFile(const QStringList& lines) {
    GvFile f;
    bool heading = true;
    for (const QString& raw : lines) {
        const QString line = trimSpaces(raw);
        f.stored << line + QStringLiteral(";FIN");
        if (heading) {
            heading = false;
            continue;
        }
        QStringList fields = line.split(QLatin1Char(';'));
        while (fields.size() < 3) fields << QString();
        // A line without a reference is kept in the stored copy but gives no row, as it could
        // match no article. Columns after the third are ignored.
        if (fields[0].isEmpty()) continue;
        GvRow r;
        r.reference = fields[0];
        r.libelle = fields[1];
        r.priceText = fields[2];
        r.price = purchasePrice(fields[2]);
        if (r.price) r.refused = priceRefusal(QStringLiteral("le prix d'achat"), *r.price, fields[2]);
        f.rows.push_back(std::move(r));
    }
    return f;
}

// ---------------------------------------------------------------- the load

LoadResult loadImportFile(db::Database& work, const ImportProfile& profile, const QByteArray& bytes, LabelRule rule,
                          const QString& fileName) {
    LoadResult result;
    // The lines are read before the transaction begins, so a file refused as a whole touches no
    // table.
    const QStringList lines = importFileLines(bytes);
    // A file refused whole leaves the former load as it was.
    result.fileRefusal = fileRefusal(lines, fileName);
    if (!result.fileRefusal.isEmpty()) return result;
    // Emptying the tables, filling them and writing the strimport row form one unit: a failure
    // halfway must not leave half a load to integrate.
    db::Transaction t(work);
    // Emptied whatever follows: a refused file leaves nothing to integrate.
    work.execute(QStringLiteral("delete from strtxt"));
    work.execute(QStringLiteral("delete from strnewarticle"));
    work.execute(QStringLiteral("delete from strimport"));

    const QString insertRow = QStringLiteral("insert into strnewarticle (") + kRowFields +
                              QStringLiteral(") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    auto storeLines = [&](const QStringList& stored) {
        for (const QString& s : stored) work.execute(QStringLiteral("insert into strtxt (x_texte) values (?)"), {s});
    };
    if (profile.createsArticles) {
        const VkFile f = readVkFile(lines, rule);
        if (f.refusal) {
            result.refusal = f.refusal;
            // Committed on purpose with the tables empty. Without it the deletions would be lost,
            // and the rows of the former file could be integrated in place of the refused one.
            t.commit();
            return result;
        }
        storeLines(f.stored);
        // An accepted row must store Null in refus and not an empty text: the stock pass of
        // integrateArticles selects its rows with "refus is null".
        for (const VkRow& r : f.rows)
            work.execute(insertRow, {r.reference, r.libelle, r.oelib, r.pv, r.pa, r.qte, r.cptv, r.cpta, r.type,
                                     r.codeTyp, r.remise, r.refStk, QVariant(), QVariant(),
                                     r.refused.isEmpty() ? QVariant() : QVariant(vb::Left(r.refused, kMaxRefusalLength))});
        result.rows = int(f.rows.size());
    } else {
        const GvFile f = readGvFile(lines);
        storeLines(f.stored);
        // A price that could not be read is stored as Null in new_t1, which keeps it apart from a
        // price of 0; its text goes to prix_txt, cut at 50 characters.
        for (const GvRow& r : f.rows)
            work.execute(insertRow, {r.reference, r.libelle, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                     QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                     r.price ? QVariant(*r.price) : QVariant(), vb::Left(r.priceText, 50),
                                     r.refused.isEmpty() ? QVariant() : QVariant(vb::Left(r.refused, kMaxRefusalLength))});
        result.rows = int(f.rows.size());
    }
    // Starts the load's state afresh: 'N' lets claimLoad accept it once, and the signature is what
    // otherLoadRefusal compares and claimLoad records.
    work.execute(QStringLiteral("insert into strimport (imp_fic, imp_dat, imp_fait, imp_sig) values (?, ?, 'N', ?)"),
                 {vb::Left(fileName, 255), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                  contentSignature(bytes)});
    t.commit();
    return result;
}

namespace {
VkRow vkRowOf(const db::Cursor& c) {
    VkRow r;
    r.reference = c.text(0);
    r.libelle = c.text(1);
    r.oelib = c.text(2);
    r.pv = c.number(3);
    r.pa = c.number(4);
    r.qte = c.number(5);
    r.cptv = c.text(6);
    r.cpta = c.text(7);
    r.type = c.text(8);
    r.codeTyp = c.text(9);
    r.remise = c.text(10);
    r.refStk = c.text(11);
    r.refused = c.text(14);
    return r;
}
GvRow gvRowOf(const db::Cursor& c) {
    GvRow r;
    r.reference = c.text(0);
    r.libelle = c.text(1);
    // Null leaves the price without a value, so the update reports an unreadable price and not a
    // price of zero.
    if (!c.isNull(12)) r.price = c.number(12);
    r.priceText = c.text(13);
    r.refused = c.text(14);
    return r;
}
// The second sort key keeps rows with the same reference in the order of the file, which makes the
// last price of a repeated reference the one retained.
QString rowsQuery(const QString& schema) {
    return QStringLiteral("select ") + kRowFields + QStringLiteral(" from ") + schema +
           QStringLiteral("strnewarticle order by reference, rowid");
}
} // namespace

// The cursor shares ownership of the database through shared_from_this, so `work` must already be
// held by a DatabasePtr.
void forEachVkRow(db::Database& work, const std::function<void(const VkRow&)>& each) {
    db::Cursor c(work.shared_from_this(), rowsQuery(QString()));
    while (c.next()) each(vkRowOf(c));
}

// The latest record comes first: content integrated on two days gives the later one. No value
// means this content was never recorded as integrated.
std::optional<QString> integratedOn(db::Database& work, const QByteArray& bytes) {
    const QVariant day = work.scalar(QStringLiteral("select imp_dat from strimpfait where imp_sig = ? order by rowid desc limit 1"),
                                     {contentSignature(bytes)});
    if (!day.isValid() || day.isNull()) return std::nullopt;
    return day.toString();
}

QString reloadQuestion(const QString& fileName, const QString& day) {
    return QStringLiteral("Le contenu du fichier %1 a déjà été intégré le %2.\nLe charger de nouveau permettra de "
                          "l'intégrer une seconde fois (stocks et prix).\n\nVoulez-vous le charger de nouveau ?")
        .arg(fileName, day);
}

db::DatabasePtr openWorkDatabase(const QString& dataFolder) {
    return data::openWorkFile(dataFile(dataFolder, QStringLiteral("newarticle.mdb")), QStringLiteral("newarticle.mdb"));
}

std::vector<GvRow> readGvRows(db::Database& work) {
    std::vector<GvRow> rows;
    db::Cursor c(work.shared_from_this(), rowsQuery(QString()));
    while (c.next()) rows.push_back(gvRowOf(c));
    return rows;
}

// ---------------------------------------------------------------- coherence

namespace {
// A key of the row longer than the article's field that would hold it.
struct OversizedKey {
    QString what, value;
    int size = 0;
};
// Compares four keys of the row with the text sizes of the strarticle fields that receive them. A
// field whose size comes back as 0 or less sets no limit. The coherence report and
// integrateArticles both rely on it, so the report announces the same keys that would stop the
// creation.
std::vector<OversizedKey> oversizedKeys(const VkRow& row) {
    struct Key {
        const char* what;
        const QString& value;
        const char* field;
    };
    std::vector<OversizedKey> out;
    for (const Key& k : {Key{"La référence", row.reference, "ref_art"}, Key{"La référence de stock", row.refStk, "ref_stk"},
                         Key{"Le code type", row.codeTyp, "cpa_art"}, Key{"Le code remise", row.remise, "rempa_art"}}) {
        const int size = data::textFieldSize(QStringLiteral("strarticle"), QString::fromLatin1(k.field));
        if (size > 0 && k.value.size() > size) out.push_back({QString::fromUtf8(k.what), k.value, size});
    }
    return out;
}
} // namespace

// A row can give several lines, one for each problem, and an empty list means there is nothing to
// print. The caller looks up the type code beforehand, which leaves this function without access
// to strpartype.
QStringList coherenceProblems(const VkRow& row, bool typeKnown) {
    QStringList out;
    if (!typeKnown)
        out << QStringLiteral("Le code type ") + row.codeTyp + QStringLiteral("  n'est pas conforme pour la référence ") +
                   row.reference;
    if (row.libelle.isEmpty())
        out << QStringLiteral("Le libellé absent - pour la référence ") + row.reference;
    else if (row.libelle.size() > kMaxLabelLength)
        out << QStringLiteral("Le libellé est trop long - pour la référence ") + row.reference;
    // Catches a quantity without a purchase price, since the stock pass would post the entry at a
    // price of 0. A negative quantity is reported too.
    if (row.qte != 0 && row.pa == 0)
        out << QStringLiteral("Le Prix Achat est = 0 , pour l'entrée entrée en stock - pour la référence ") +
                   row.reference;
    if (!row.refused.isEmpty()) out << refusedValueLine(row.reference, row.refused);
    // Keys the article's fields cannot hold: refused at creation otherwise.
    for (const OversizedKey& k : oversizedKeys(row))
        out << QStringLiteral("%1 %2 dépasse %3 caractères - pour la référence %4").arg(k.what, k.value).arg(k.size).arg(row.reference);
    return out;
}

bool typeCodeKnown(db::Database& master, const QString& code) {
    return master.scalar(QStringLiteral("select count(*) from strpartype where num_type = ?"), {code}).toInt() > 0;
}

// ---------------------------------------------------------------- last step

QString alreadyIntegratedMessage() {
    return QStringLiteral("Ce fichier a déjà été intégré : chargez de nouveau le fichier .csv (étape 1) avant de "
                          "relancer la mise à jour des fiches");
}

QString zeroPriceLine(const QString& reference) {
    return QStringLiteral("Le prix d'achat est nul .. la référence ") + reference +
           QStringLiteral(" ne sera pas mise à jour (son prix est gardé)");
}

QString refusedValueLine(const QString& reference, const QString& why) {
    return QStringLiteral("Valeur refusée - pour la référence ") + reference + QStringLiteral(" : ") + why +
           QStringLiteral(" .. la ligne n'est pas intégrée");
}

QString repeatedReferenceLine(const QString& reference, const QString& price) {
    return QStringLiteral("La référence ") + reference + QStringLiteral(" figure plusieurs fois .. prix d'achat retenu : ") +
           price.trimmed() + QStringLiteral(" (le dernier), prix 2012 inchangé");
}

QString missingReferenceLine(const QString& reference) {
    return QStringLiteral("Cette référence n'existe pas .. elle ne sera pas crée  ni mise à jour ") + reference;
}

QString unreadablePriceLine(const QString& reference, const QString& text) {
    return QStringLiteral("Le prix d'achat \"") + text + QStringLiteral("\" n'est pas un nombre .. la référence ") +
           reference + QStringLiteral(" ne sera pas mise à jour");
}

// An empty result lets the step go on. An empty `loaded` means this screen loaded nothing itself,
// so the load in place is accepted whatever it is. Otherwise signatures are compared, not file
// names: the same content loaded by another workstation passes. `schema` is "work." when the work
// file is attached, and empty when it is opened directly.
QString otherLoadRefusal(db::Database& d, const QString& loaded, const QString& schema) {
    if (loaded.isEmpty()) return QString();
    db::Cursor c(d.shared_from_this(),
                 QStringLiteral("select imp_sig, imp_fic, imp_dat from ") + schema + QStringLiteral("strimport order by rowid limit 1"));
    const bool any = c.next();
    if (any && c.text(0) == loaded) return QString();
    QString why = QStringLiteral("Le fichier que vous avez chargé n'est plus dans la base de données newarticle.mdb");
    if (any && !c.text(1).isEmpty())
        why += QStringLiteral(" : un autre poste y a chargé le fichier %1 le %2").arg(c.text(1), c.text(2));
    return why + QStringLiteral(".\nRien n'a été fait. Chargez de nouveau votre fichier .csv (étape 1) puis relancez le "
                                "traitement.");
}

// Works in two passes over the same rows in one transaction: the first creates or updates the
// articles, the second posts their stock entries. The articles must come first, so that each
// movement finds its own.
IntegrationResult integrateArticles(const QString& dataFolder, const QDate& today, const QString& loaded) {
    IntegrationResult result;
    db::DatabasePtr d = openWithWork(dataFolder, true);
    db::Transaction t(*d);
    result.otherLoad = otherLoadRefusal(*d, loaded, QStringLiteral("work."));
    // Leaving before mayRun keeps the other workstation's load unmarked, and so still open to
    // integration from there.
    if (!result.otherLoad.isEmpty()) return result;
    if (!mayRun(*d, result, today)) return result;
    const QString day = today.toString(QStringLiteral("dd/MM/yyyy"));
    const QString sortable = today.toString(QStringLiteral("yyyyMMdd"));

    // Creation pass: the missing articles, sale price 1 of the others.
    // A new article: its key, card and prices (ori_art stays Null without an origin reference).
    QStringList names{"ref_art",  "col_art",  "drt_art",   "annee_art", "h_art",    "l_art",    "e_art",
                      "ori_art",  "ori2_art", "esa_art",   "esb_art",   "ref_stk",  "col_stk",  "fam_art",
                      "sfam_art", "lib_art",  "memo_art",  "tva_art",   "rem_art",  "rempa_art", "cpt_art",
                      "cpte_art", "stk1_art", "stk2_art",  "stk3_art",  "inv_art",  "stk_art",  "rad_art",
                      "pau_art",  "cpa_art",  "img_art",   "dpr_eur",   "pri_eur",  "mtk_art",  "ta1_eur"};
    // Names and values match by position: 35 fields above and then ta2_eur to ta20_eur make 54,
    // and `values` below is filled in the same order. A field added to one list must be added at
    // the same place in the other.
    for (int i = 2; i <= 20; ++i) names << QStringLiteral("ta%1_eur").arg(i);
    // With "or ignore", an article already present is no error: execute returns 0 and the row goes
    // on as an update.
    const QString insertArticle = QStringLiteral("insert or ignore into strarticle (") + names.join(QStringLiteral(", ")) +
                                  QStringLiteral(") values (?") + QStringLiteral(", ?").repeated(int(names.size()) - 1) +
                                  QLatin1Char(')');
    // The card's fixed values are made once; each row fills its own places.
    QVariantList values{QVariant(), kColour, "N", "", "", "", "", QVariant(), "", "", "", QVariant(), kColour,
                        kColour, kColour, QVariant(), "", "2", "0", QVariant(), QVariant(), QVariant(), 0, 0, 0,
                        sortable, "O", "N", "O", QVariant(), "", QVariant(), 0, 0, QVariant()};
    for (int i = 2; i <= 20; ++i) values << 0;
    {
        // The inner block closes this cursor before the stock pass starts.
        db::Cursor rows(d, rowsQuery(QStringLiteral("work.")));
        while (rows.next()) {
            const VkRow r = vkRowOf(rows);
            if (!r.refused.isEmpty()) {
                result.reportLines << refusedValueLine(r.reference, r.refused);
                continue;
            }
            // A key the article's field cannot hold refuses the whole step.
            if (const std::vector<OversizedKey> keys = oversizedKeys(r); !keys.empty())
                db::raisePlain(db::errFieldTooSmall, QStringLiteral("%1 %2 dépasse %3 caractères (référence %4) : aucune fiche "
                                                                    "n'a été créée ni mise à jour. Corrigez le fichier, "
                                                                    "chargez-le de nouveau (étape 1), puis relancez la mise à "
                                                                    "jour des fiches.")
                                                         .arg(keys.front().what, keys.front().value)
                                                         .arg(keys.front().size)
                                                         .arg(r.reference));
            // The stock reference: "id", or none, is the article itself.
            const QString refStk = (r.refStk == kOwnStockMarker || r.refStk.isEmpty()) ? r.reference : r.refStk;
            // The places follow `names`: 0 ref_art, 7 ori_art, 11 ref_stk, 15 lib_art, 19
            // rempa_art, 20 cpt_art, 21 cpte_art, 29 cpa_art, 31 dpr_eur and 34 ta1_eur. All of
            // them must be set for each row, because the list still holds the values of the row
            // before.
            values[0] = r.reference;
            // The cursor is asked for Null directly, because r.oelib is a plain text and cannot
            // tell a missing origin from an empty one.
            values[7] = rows.isNull(2) ? QVariant() : QVariant(r.oelib);
            values[11] = refStk;
            values[15] = vb::Left(r.libelle, kMaxLabelLength);
            values[19] = r.remise;
            // At most six characters of the account are kept before the suffix: "7071234" gives
            // "707123000".
            values[20] = vb::Left(r.cptv, 6) + kColour;
            values[21] = vb::Left(r.cpta, 6) + kColour;
            values[29] = r.codeTyp;
            values[31] = vb::Money::fromDouble(r.pa).toStored();
            values[34] = vb::Money::fromDouble(r.pv).toStored();
            // A new article is added; one that exists keeps its card, and
            // takes the sale price only when it is above 0.
            if (d->execute(insertArticle, values) > 0) {
                // Counted as created only when the insert added a row. A reference repeated in the
                // file is created by its first row and counted as updated by the next ones.
                ++result.created;
                continue;
            }
            if (r.pv > 0)
                d->execute(QStringLiteral("update strarticle set ta1_eur = ? where ref_art = ? and col_art = ?"),
                           {vb::Money::fromDouble(r.pv).toStored(), r.reference, kColour});
            // Counts the row even when its sale price is 0 and the article was left as it was.
            ++result.updated;
        }
    }

    // Stock pass: every positive quantity enters depot "DEP049". The
    // quantity is read once: the article's entries and the depot's agree.
    stock::PostingRules rules;
    rules.depot = true;
    rules.depotMovement = true;
    rules.setLastPrice = true;
    stock::PostingRun run(*d, rules);
    QString lastRef;
    {
        // Only the fields a movement needs are read, in the order of the first pass.
        db::Cursor rows(d, QStringLiteral("select reference, qte, pa from work.strnewarticle where refus is null "
                                          "order by reference, rowid"));
        // One movement serves for all rows: colour, kind, date and depot stay fixed, while
        // reference, quantity and price are set again before each post.
        stock::Movement m;
        m.col = kColour;
        m.kind = stock::Kind::Entry;
        m.date = day;
        m.depot = kDepot;
        while (rows.next()) {
            const double qte = rows.number(1);
            // quantityRefusal lets zero and negative quantities through, but they post no entry;
            // their articles have already been handled by the first pass.
            if (!(qte > 0)) continue;
            m.ref = rows.text(0);
            m.qty = qte;
            m.price = vb::Money::fromDouble(rows.number(2));
            run.post(m);
            ++result.entries;
            lastRef = m.ref;
        }
    }
    // Without an entry lastDepotColour stays empty, which tells runLastStep to leave gl_col_art
    // alone.
    if (!lastRef.isEmpty()) result.lastDepotColour = stock::stockKeyOf(*d, {lastRef, kColour}).col;
    // Articles, stock movements and the mark set by claimLoad become permanent together. An
    // exception before this point leaves the load unmarked, so the step can be run again without
    // entering the stock twice.
    t.commit();
    return result;
}

// Gives each existing article its new purchase price and reports the rows it leaves out. The tests
// run in a fixed order (missing article, unreadable price, refused value, zero price), and the
// first that applies writes its line and ends the row, so a row is reported once.
IntegrationResult updatePurchasePrices(const QString& dataFolder, const QDate& today, const QString& loaded) {
    IntegrationResult result;
    db::DatabasePtr d = openWithWork(dataFolder, false);
    db::Transaction t(*d);
    result.otherLoad = otherLoadRefusal(*d, loaded, QStringLiteral("work."));
    if (!result.otherLoad.isEmpty()) return result;
    if (!mayRun(*d, result, today)) return result;
    // The articles this step has updated: a reference the file holds twice
    // changes the price again, but keeps as the price of 2012 the one the
    // article had before the step.
    QSet<qint64> updated;
    db::Cursor rows(d, rowsQuery(QStringLiteral("work.")));
    while (rows.next()) {
        const GvRow r = gvRowOf(rows);
        // The rowid serves as the identity of the article in `updated`, and its absence shows that
        // the reference is unknown.
        const QVariant article = d->scalar(QStringLiteral("select rowid from strarticle where ref_art = ? and col_art = ? "
                                                          "order by rowid limit 1"),
                                           {r.reference, kColour});
        const bool found = article.isValid() && !article.isNull();
        if (!found) {
            result.reportLines << missingReferenceLine(r.reference);
            continue;
        }
        // Must stay ahead of the code below, which reads *r.price without testing it again.
        if (!r.price) {
            result.reportLines << unreadablePriceLine(r.reference, r.priceText);
            continue;
        }
        if (!r.refused.isEmpty()) {
            result.reportLines << refusedValueLine(r.reference, r.refused);
            continue;
        }
        // No price in the file is no new price: the article keeps its own.
        if (vb::Money::fromDouble(*r.price).isZero()) {
            result.reportLines << zeroPriceLine(r.reference);
            continue;
        }
        const QVariant price = vb::Money::fromDouble(*r.price).toStored();
        // With an article at 10 and file rows at 12 and then 13, the first row stores 12 and moves
        // 10 to ta20_art. The second only replaces 12 by 13; moving the price again would put 12
        // in place of the 10 to be kept.
        if (updated.contains(article.toLongLong())) {
            d->execute(QStringLiteral("update strarticle set dpr_eur = ? where ref_art = ? and col_art = ?"),
                       {price, r.reference, kColour});
            result.reportLines << repeatedReferenceLine(r.reference, r.priceText);
            continue;
        }
        // The former last purchase price is kept as the price of 2012.
        d->execute(QStringLiteral("update strarticle set ta20_art = dpr_eur, dpr_eur = ? where ref_art = ? and col_art = ?"),
                   {price, r.reference, kColour});
        updated.insert(article.toLongLong());
        // Counts articles and not rows, since a repeated reference leaves the loop before this
        // line.
        ++result.updated;
    }
    // The prices and the mark set by claimLoad are committed together. Rows left out do not
    // prevent this: the load counts as integrated, and a corrected file has to be loaded again.
    t.commit();
    return result;
}

} // namespace masters::imports
