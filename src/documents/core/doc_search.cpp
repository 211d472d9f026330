/*
 * Turns what the re-print and search dialogs hold into print requests and into SQL text with bound
 * values; nothing here runs a statement or opens a file. The search option number drives a whole
 * search: it picks the kind, the file and, in some editions, a test on the transfer mark. A search
 * checks its dates with searchDateFault first, because searchQuery rearranges the typed characters
 * without looking at them. Nothing is kept between calls except the column tables, which are built
 * at first use.
 */
#include "documents/core/doc_search.h"
#include "data/document_states.h"

#include "data/textforms.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"
#include "shell/globals.h"

namespace documents {

QString numberBoxText(const QString& typed) { return data::code6(typed); }

// ---------------------------------------------------------------- re-print dialog

shell::PrintRequest reprintRequest(Kind kind, const ReprintChoice& c) {
    shell::PrintRequest r;
    r.kind = kind;
    // The current number starts on the first one, so the range is printed from its beginning.
    r.first = r.current = c.first;
    r.last = c.last;
    r.mode = c.customerCopies ? QStringLiteral("FBL") : QStringLiteral("RED");
    // A value other than 1 or 2 falls back to the look-up by number.
    r.source = c.invoiceFile == 1 ? shell::kSourceArchive : c.invoiceFile == 2 ? shell::kSourceOldArchive : shell::kSourceByNumber;
    r.option = c.withoutBills ? QStringLiteral("N") : QStringLiteral("O");
    r.billsDeclined = c.withoutBills;
    // Must stay after the mode and kind set above, since it replaces both: with deposit returns
    // chosen, customerCopies no longer has an effect, while the number range, source and bill
    // answer are kept.
    if (c.depositReturns) {
        r.mode = QStringLiteral("EDT");
        r.kind = Kind::BCG;
    }
    // An empty box and the "no document" number both mean no customer filter; r.customer then
    // keeps its default.
    if (!c.customer.isEmpty() && c.customer != data::kNoDocument) r.customer = c.customer;
    return r;
}

shell::PrintRequest transferReprintRequest(const QString& first, const QString& last) {
    shell::PrintRequest r;
    r.first = r.current = first;
    r.last = last;
    r.mode = QStringLiteral("RED");
    r.source = shell::kSourceByNumber;
    r.option = QStringLiteral("N");   // a transfer note has no bill
    return r;
}

// ---------------------------------------------------------------- number range boxes

RangeBoxes leaveFirstBox(const QString& first, const QString& last) {
    RangeBoxes r{numberBoxText(first), last};
    // Replaces whatever the last box held: "120" left in the first box gives 000120 in both. With
    // the "no document" number in the first box, the last box stays as it was.
    if (r.first != data::kNoDocument) r.last = r.first;   // one document by default
    return r;
}

RangeBoxes leaveLastBox(const QString& first, const QString& last) {
    RangeBoxes r{first, numberBoxText(last)};
    // Compared as numbers, not as text. With 000150 first, leaving "120" in the last box gives 150
    // > 120: the range is refused and the last box goes back to 000150. Equal numbers pass, as a
    // range of one document.
    if (vb::Val(r.first) > vb::Val(r.last)) {
        r.refused = true;
        r.last = r.first;
    }
    return r;
}

// ---------------------------------------------------------------- document search

SearchKind searchKindOf(int option) {
    // Options 1 and 3 read the same kind, so the result cannot tell delivery notes from orders;
    // searchQuery separates them by kindOption. Option 2 and any unknown value fall to the current
    // invoices.
    switch (option) {
    case 0: return {Kind::DEV};
    case 1:
    case 3: return {Kind::BLV};
    case 4: return {Kind::FAC, true};
    default: return {Kind::FAC};
    }
}

// Groups the options exactly as searchKindOf does; a new option has to be added to both, or the
// kind and the file would disagree.
QString searchFile(int option) {
    switch (option) {
    case 0: return QStringLiteral("devis.mdb");
    case 1:
    case 3: return QStringLiteral("bonliv.mdb");
    case 4: return QStringLiteral("historic.mdb");
    default: return QStringLiteral("vente.mdb");
    }
}

// Not a full inverse of searchKindOf: orders share BLV and archived invoices share FAC, so options
// 3 and 4 are never returned.
int searchOptionOfKind(Kind kind) {
    switch (kind) {
    case Kind::DEV: return 0;
    case Kind::BLV: return 1;
    case Kind::FAC: return 2;
    default: return -1;
    }
}

// Positions count from 1: "05/03/2024" gives "2024" + "03" + "05" = "20240305". Year first makes
// text order the same as date order, which the range tests in searchQuery rely on.
QString sortableOfTyped(const QString& t) { return vb::Right(t, 4) + vb::Mid(t, 4, 2) + vb::Left(t, 2); }

// Refuses only boxes left empty, the start of a range before its end; with dateMode 2 no box is
// looked at.
QString searchDateFault(const SearchCriteria& c) {
    // An untouched mask is text too, so isEmpty alone would let it through.
    const auto empty = [](const QString& box) { return box.isEmpty() || box == QLatin1String("__/__/____"); };
    if (c.dateMode == 0 && empty(c.date)) return QStringLiteral("date incorrecte");
    if (c.dateMode == 1) {
        if (empty(c.dateFrom)) return QStringLiteral("date debut incorrecte");
        if (empty(c.dateTo)) return QStringLiteral("date fin incorrecte");
    }
    return QString();
}

SearchQuery searchQuery(const SearchCriteria& c) {
    SearchQuery q;
    q.table = c.lines ? QStringLiteral("strfaclig") : QStringLiteral("strfacent");
    // Lines and headers hold their date under different names; this one name serves both the
    // conditions and the sort.
    const QString dateField = c.lines ? QStringLiteral("fac_dat") : QStringLiteral("fac_datf");
    // The number range is always there; "+" keeps the engine from choosing
    // the key for a range that usually holds the whole file.
    QStringList w{QStringLiteral("+fac_no >= ?"), QStringLiteral("+fac_no <= ?")};
    // The statement has unnamed "?" marks, so each value must be appended in the same order as its
    // condition.
    q.params << c.numFrom << c.numTo;
    if (c.oneCustomer) {
        w << QStringLiteral("fac_cde = ?");
        q.params << c.customer;
    }
    if (c.dateMode == 0) {
        w << dateField + QStringLiteral(" = ?");
        q.params << sortableOfTyped(c.date);
    } else if (c.dateMode == 1) {
        w << dateField + QStringLiteral(" >= ?") << dateField + QStringLiteral(" <= ?");
        // Both ends of the range are included.
        q.params << sortableOfTyped(c.dateFrom) << sortableOfTyped(c.dateTo);
    }
    // Headers carry no article: the reference narrows line searches only.
    if (c.lines && c.oneReference) {
        // An article is identified by reference and colour together, so both are compared even
        // when the colour is empty.
        w << QStringLiteral("fac_art = ?") << QStringLiteral("fac_cok = ?");
        q.params << c.reference << c.colour;
    }
    if (c.lines) w << QStringLiteral("fac_lg <> '000'");
    // Only editions with this setting tell orders from delivery notes here; in the others, options
    // 1 and 3 give the same rows.
    if (shell::editionOf(c.edition).documents.salesperson) {
        // Orders are the documents not yet transferred. Headers carry the mark in fac_cpt and
        // lines in fac_bl, hence two forms of each test. DOC_TRANSFERRED_SQL is joined to the text
        // at compile time, so it has to remain a string literal.
        if (c.kindOption == 3) w << (c.lines ? QStringLiteral("fac_bl = '000000'") : QStringLiteral("fac_cpt <> " DOC_TRANSFERRED_SQL));
        // Most invoices are transferred: the date index keeps the search's
        // order ("+": not the index of the marks).
        if (c.kindOption == 1) w << (c.lines ? QStringLiteral("fac_bl = '999999'") : QStringLiteral("+fac_cpt = " DOC_TRANSFERRED_SQL));
    }
    q.where = QStringLiteral(" where ") + w.join(QStringLiteral(" and "));
    // Latest date first, then highest number, with the lines of one document in rising order.
    q.order = QStringLiteral(" order by ") + dateField + QStringLiteral(" DESC, fac_no DESC, fac_lg");
    return q;
}

QString likePrefix(const QString& typed) {
    QString s = typed;
    // The backslash must be doubled first, or the ones added before "%" and "_" would be doubled
    // as well. "50%_A" becomes "50\%\_A", then gets the closing "%". The statement has to name the
    // backslash in its escape clause, as customersByName does.
    s.replace('\\', QStringLiteral("\\\\")).replace('%', QStringLiteral("\\%")).replace('_', QStringLiteral("\\_"));
    return s + QLatin1Char('%');
}

LookupQuery customersByName(const QString& typed) {
    const QString t = typed.trimmed().toUpper();
    // Blank text lists every customer, with no value to bind.
    if (t.isEmpty()) return {QStringLiteral("select * from strclient order by clt_nom"), {}};
    return {QStringLiteral("select * from strclient where clt_nom like ? escape '\\' order by clt_nom"), {likePrefix(t)}};
}

LookupQuery articlesByNumber(const QString& edition) {
    // The last three keys sort by numeric value, so that 10 comes after 9; as text it would come
    // before.
    if (shell::editionOf(edition).documents.familySortKeys)
        return {QStringLiteral("select * from strarticle order by tri1, val(tri2), val(tri3), val(tri4)"), {}};
    return {QStringLiteral("select * from strarticle order by ref_art, col_art"), {}};
}

LookupQuery articlesByName() { return {QStringLiteral("select * from strarticle order by lib_art"), {}}; }

const std::vector<SearchColumn>& headerResultColumns() {
    static const std::vector<SearchColumn> c = {
        {"N° Facture", "fac_no"},    {"date", "fac_fdat"},      {"N° Client", "fac_cde"}, {"Nom du Client", "fac_nom"},
        {"Montant TTC", "fac_ttc"},  {"Montant HT", "fac_ht"},  {"C.Postal", "fac_cp"},   {"Ville", "fac_vil"}};
    return c;
}

const std::vector<SearchColumn>& lineResultColumns() {
    static const std::vector<SearchColumn> c = {
        {"N° Document", "fac_no"}, {"Ligne", "fac_lg"},      {"Date ", "fac_dat"},     {"Article", "fac_art"},
        {"", "fac_cok"},           {"désignation", "fac_lib"}, {"Quantité", "fac_qtel"}, {"% Rem", "fac_remx"},
        {"P.Vente", "fac_pv"},     {"P.Achat", "fac_pa"},    {"HT ligne", "fac_ht"},   {"TVA", "fac_tva"},
        {"Nbre ", "fac_nbre"},     {"Cd", "fac_uni"}};
    return c;
}

const std::vector<SearchColumn>& customerLookupColumns() {
    static const std::vector<SearchColumn> c = [] {
        // The first eight columns have chosen headings, some of them blank; those added by the
        // loop below show their field name in capitals.
        std::vector<SearchColumn> v = {{"Numéro", "clt_cod"}, {"Nom", "clt_nom"}, {"Responsable", "clt_resp"},
                                       {"", "clt_ad1"},       {"", "clt_ad2"},    {"", "clt_ad3"},
                                       {"C Postal", "clt_cp"}, {"Ville", "clt_vil"}};
        for (const char* f : {"clt_fax",  "clt_tel",  "clt_fax2", "clt_tel2", "clt_cpt",  "clt_adf1", "clt_adf2",
                              "clt_adf3", "clt_cpf",  "clt_vilf", "clt_adl1", "clt_adl2", "clt_adl3", "clt_cpl",
                              "clt_vill", "clt_bque", "clt_guic", "clt_ncpt", "clt_rib",  "clt_dom",  "clt_rglt",
                              "clt_exp",  "clt_trt",  "clt_cdf",  "clt_cdsf", "clt_rep",  "clt_tar",  "clt_rem",
                              "clt_rbl",  "clt_pf1",  "clt_pf2",  "clt_pf3",  "clt_exem", "clt_edtr", "clt_bl",
                              "clt_crem", "clt_mail", "clt_nic"})
            v.push_back({QString::fromLatin1(f).toUpper(), QString::fromLatin1(f)});
        return v;
    }();
    return c;
}

const std::vector<SearchColumn>& articleLookupColumns() {
    static const std::vector<SearchColumn> c = {{"Référence", "ref_art"}, {"", "col_art"}, {"Libellé Référence", "lib_art"}};
    return c;
}

shell::PrintRequest searchReprintRequest(const QString& number, const SearchKind& kind) {
    const bool archive = kind.archive;
    shell::PrintRequest r;
    // The archive holds invoices, so its flag outweighs the kind passed with it.
    r.kind = archive ? Kind::FAC : kind.kind;
    r.first = r.last = r.current = number;
    r.mode = QStringLiteral("RED");
    r.source = archive ? shell::kSourceArchive : shell::kSourceCurrent;
    // As from the list: "N" for the forms that read the option (the depot
    // forms write no bill then); no answer of the re-print dialog, so the
    // forms that write the bill at every printing write it.
    r.option = QStringLiteral("N");
    return r;
}

} // namespace documents
