/*
 * Turns an edition's profile, the workstation context and a document kind into what the document
 * list shows and the SQL it runs. A chosen entry becomes a Kind through kindFromEntry, and that
 * Kind then selects the file, caption, colour, buttons and conversion target. Search boxes become
 * a ListQuery whose statement, order clause and bound values stay apart, so a heading click can
 * replace the order alone. Apart from the constant column tables nothing is kept between calls,
 * and only depotTotals reads the database. Entries and kinds are tied by a digit: the first
 * character of an entry must equal the numeric value of its Kind.
 */
#include "documents/core/doc_list.h"
#include "data/document_states.h"
#include "shell/edition.h"

#include "data/numberboxes.h"
#include "platform/vb/vb.h"

#include <cmath>

namespace documents {

// ---------------------------------------------------------------- kinds

QStringList kindEntries(const FacgesProfile& p, const Context& c) {
    // The single-entry test comes before the supplier test, here and in openingKindEntry, so a
    // profile with both set follows the single entry in both places.
    QStringList out;
    if (!p.singleKindEntry.isEmpty()) {
        // Without a choice in the box the list has exactly one entry; otherwise that entry stays
        // first and the six numbered kinds follow it, with default texts where the profile names
        // none.
        if (!p.kindChosenInBox) return {p.singleKindEntry};
        // The local documents of every kind, after the manager's own entry.
        return {p.singleKindEntry,
                p.kind0Entry.isEmpty() ? QStringLiteral("0 - Les Commandes") : p.kind0Entry,
                QStringLiteral("1 - Les Proformas ou Devis"),
                p.csgEntry.isEmpty() ? QStringLiteral("2 - Les Bons de consignation") : p.csgEntry,
                QStringLiteral("3 - Les Bons de Livraison"),
                QStringLiteral("4 - Les Factures"),
                QStringLiteral("5 - Les Factures archivées")};
    }
    if (p.supplierDocuments) return {QStringLiteral("0 - Les Appels d'offres"), QStringLiteral("1 - Les Commandes")};
    // An empty text drops entry 0 altogether here, whereas the single-entry branch above falls
    // back on a default text. The same holds for the consignment entry.
    if (!p.kind0Entry.isEmpty() && (!p.kind0OnlyAtDepot49 || c.atDepot(shell::depots().ostrane.user))) out << p.kind0Entry;
    out << QStringLiteral("1 - Les Proformas ou Devis");
    if (!p.csgEntry.isEmpty()) out << p.csgEntry;
    // Delivery notes and invoices appear or disappear together. When the profile restricts them,
    // only the workstation whose vqd is the invoicing station gets them.
    if (!p.deliveryAndInvoiceOnlyAtWQ || c.vqd == shell::tradeRepresentatives().invoicingStation)
        out << QStringLiteral("3 - Les Bons de Livraison") << QStringLiteral("4 - Les Factures");
    if (p.archivedEntry && (!p.archivedOnlyAtDepot49 || c.atDepot(shell::depots().ostrane.user)))
        out << QStringLiteral("5 - Les Factures archivées");
    return out;
}

// The returned text must be one of kindEntries for the same profile and context, or empty, so the
// entries are built again here instead of being composed from the kind.
QString openingKindEntry(const FacgesProfile& p, const Context& c, Kind k) {
    const QStringList entries = kindEntries(p, c);
    // Calling first() on an empty list is not allowed in Qt, hence the test.
    const QString first = entries.isEmpty() ? QString() : entries.first();
    if (!p.singleKindEntry.isEmpty()) return first;
    // Orders sit at index 1 of the supplier entries; other kinds open on the calls for tenders.
    if (p.supplierDocuments) return k == Kind::CDF && entries.size() > 1 ? entries.at(1) : first;
    // These kinds have no numbered entry, and they must leave before k is turned into a digit and
    // used as an index into shownEntry.
    if (k == Kind::Other || isSupplierKind(k) || isPrintOnlyKind(k)) return first;
    // A kind of value 4 gives '4' and so finds "4 - Les Factures". The entry may be missing
    // because of a depot or station restriction; named then stays empty and the profile decides
    // below what to show.
    const QChar number = QChar('0' + int(k));
    QString named;
    for (const QString& e : entries)
        if (e.startsWith(number)) { named = e; break; }
    switch (p.shownEntry[size_t(k)]) {
    case ShownEntry::First: return first;
    case ShownEntry::NamedElseEmpty: return named;
    case ShownEntry::NamedElseFirst: return named.isEmpty() ? first : named;
    }
    // Reached only when shownEntry holds a value that none of the cases names.
    return first;
}

// The fixed caption wins for any kind, but only at opening; once the user picks an entry,
// kindFromEntry passes false and the kind's own caption is used.
QString listCaption(const FacgesProfile& p, Kind k, bool atOpening) {
    if (atOpening && !p.fixedListCaption.isEmpty()) return p.fixedListCaption;
    switch (k) {
    case Kind::CDE: return QStringLiteral("Les Commandes");
    case Kind::DEV: return QStringLiteral("Les Proformas ou Devis");
    case Kind::BLV: return QStringLiteral("Les Bons de Livraison");
    case Kind::FAC: return QStringLiteral("Les Factures");
    case Kind::FAH: return QStringLiteral("Les Factures archivées");
    case Kind::CSG:
        if (!p.csgCaption.isEmpty()) return p.csgCaption;
        return atOpening ? kDesignedListCaption : QStringLiteral("Les Bons de consignation");
    case Kind::APO: return atOpening ? QStringLiteral("Les Appels d'offres") : QStringLiteral("Les Appels d'offre");
    case Kind::CDF: return QStringLiteral("Les Commandes");
    case Kind::FBL:
    case Kind::BCG:
    case Kind::Other: break;
    }
    return QString();
}

// The supplier kinds reuse customer colours: calls for tenders look like quotes, supplier orders
// like customer orders.
QColor listColour(Kind k) {
    switch (k) {
    case Kind::CDE: return QColor(255, 255, 128);
    case Kind::DEV: return QColor(128, 255, 128);
    case Kind::BLV: return QColor(192, 192, 255);
    case Kind::FAC: return QColor(255, 128, 128);
    case Kind::CSG: return QColor(192, 255, 255);
    case Kind::FAH: return QColor(255, 192, 255);
    case Kind::APO: return QColor(128, 255, 128);
    case Kind::CDF: return QColor(255, 255, 128);
    case Kind::FBL:
    case Kind::BCG:
    case Kind::Other: break;
    }
    return QColor();
}

// Only the first character counts, so an edition may reword an entry freely as long as its digit
// stays. Empty text, or a first character outside the accepted digits, gives nullopt.
std::optional<KindChoice> kindFromEntry(const FacgesProfile& p, const QString& entry) {
    if (entry.isEmpty()) return std::nullopt;
    const QChar c = entry.at(0);
    if (p.supplierDocuments) {
        // The supplier digits have their own meaning: "1" is a supplier order here but a quote in
        // the other managers, so this branch must come before the general conversion.
        if (c != QChar('0') && c != QChar('1')) return std::nullopt;
        const Kind k = c == QChar('0') ? Kind::APO : Kind::CDF;
        return KindChoice{k, listCaption(p, k, false)};
    }
    if (c < QChar('0') || c > QChar('5')) return std::nullopt;
    // The cast relies on the Kind values 0 to 5 following the entry numbers. Renumbering the enum
    // would open the wrong files.
    Kind k = Kind(c.unicode() - '0');
    if (k == Kind::CDE) {
        const QString caption = QStringLiteral("Les Commandes");
        // The kind and the caption may differ here: with kind0ListsDeliveryNotes the list is one
        // of delivery notes but still reads "Les Commandes". The caption therefore cannot be
        // derived from the returned kind.
        return KindChoice{p.kind0ListsDeliveryNotes ? Kind::BLV : Kind::CDE, caption};
    }
    return KindChoice{k, listCaption(p, k, false)};
}

QString documentFile(const FacgesProfile& p, Kind k) {
    switch (k) {
    case Kind::CDE: return QStringLiteral("commande.mdb");
    case Kind::FAC: return QStringLiteral("vente.mdb");
    case Kind::FAH: return QStringLiteral("historic.mdb");
    case Kind::BLV: return QStringLiteral("bonliv.mdb");
    case Kind::DEV: return QStringLiteral("devis.mdb");
    // The consignment file is the only one the profile names; the others are the same in each
    // edition.
    case Kind::CSG: return p.csgFile;
    case Kind::APO: return QStringLiteral("apofou.mdb");
    case Kind::CDF: return QStringLiteral("cdefou.mdb");
    case Kind::FBL:
    case Kind::BCG:
    case Kind::Other: break;
    }
    return QString();
}

// The position in this table is the column number that sortFieldOfColumn receives, and that
// function uses fixed indexes. Inserting or moving a row means adjusting them. The last row has no
// heading and serves as the sort field of the document date.
const std::vector<ListColumn>& listColumns() {
    static const std::vector<ListColumn> columns{
        {QStringLiteral("N° "), QStringLiteral("FAC_NO")},
        {QStringLiteral("N° Client"), QStringLiteral("FAC_CDE")},
        {QStringLiteral("Nom du Client"), QStringLiteral("FAC_NOM")},
        {QStringLiteral("Postal"), QStringLiteral("FAC_CP")},
        {QStringLiteral("Ville"), QStringLiteral("FAC_VIL")},
        {QStringLiteral("Mont TTC"), QStringLiteral("FAC_TTC")},
        {QStringLiteral("Mont HT"), QStringLiteral("FAC_HT")},
        {QStringLiteral("Empreinte"), QStringLiteral("FAC_BL")},
        {QStringLiteral("Commande"), QStringLiteral("FAC_CDAT")},
        {QStringLiteral("Date Document"), QStringLiteral("FAC_FDAT")},
        {QStringLiteral("Echeance"), QStringLiteral("FAC_EDAT")},
        {QStringLiteral("Trs"), QStringLiteral("fac_cpt")},
        {QStringLiteral("frs"), QStringLiteral("fac_ncl")},
        {QString(), QStringLiteral("fac_datf")},
    };
    return columns;
}

// The supplier table has its own order and three trailing sort fields without heading, at 12, 13
// and 14. Other profiles share the general table.
const std::vector<ListColumn>& listColumns(const FacgesProfile& p) {
    static const std::vector<ListColumn> supplierColumns{
        {QStringLiteral("N° "), QStringLiteral("FAC_NO")},
        {QStringLiteral("N° Client"), QStringLiteral("FAC_CDE")},
        {QStringLiteral("Nom du Client"), QStringLiteral("FAC_NOM")},
        {QString(), QStringLiteral("FAC_CP")},
        {QStringLiteral("Ville"), QStringLiteral("FAC_VIL")},
        {QStringLiteral("Mont TTC"), QStringLiteral("FAC_TTC")},
        {QStringLiteral("Mont HT"), QStringLiteral("FAC_HT")},
        {QStringLiteral("Empreinte"), QStringLiteral("FAC_BL")},
        {QStringLiteral("date"), QStringLiteral("fac_fdat")},
        {QStringLiteral("Livr. Prévue"), QStringLiteral("FAC_DLP")},
        {QStringLiteral("Livraison"), QStringLiteral("fac_liv")},
        {QStringLiteral("Trs"), QStringLiteral("fac_cpt")},
        {QString(), QStringLiteral("fac_datf")},
        {QString(), QStringLiteral("fac_dlp_tri")},
        {QString(), QStringLiteral("fac_liv_tri")},
    };
    return p.supplierDocuments ? supplierColumns : listColumns();
}

QString sortFieldOfColumn(int col) {
    // Column 9 shows FAC_FDAT but sorts on fac_datf in row 13. A column outside the table gives an
    // empty field.
    if (col == 9) col = 13;
    if (col < 0 || col >= int(listColumns().size())) return QString();
    return listColumns()[size_t(col)].field;
}

QString sortFieldOfColumn(const FacgesProfile& p, int col) {
    if (!p.supplierDocuments) return sortFieldOfColumn(col);
    // The dates sort on their sortable twins.
    if (col == 8) col = 12;
    else if (col == 9) col = 13;
    else if (col == 10) col = 14;
    // Past the date mapping, a click on column 9 reads row 13, fac_dlp_tri. An empty result means
    // there is nothing to sort on and must not be handed to sortedBy.
    const std::vector<ListColumn>& columns = listColumns(p);
    if (col < 0 || col >= int(columns.size())) return QString();
    return columns[size_t(col)].field;
}

// ---------------------------------------------------------------- searches

QString normaliseNumberSearch(const QString& typed) {
    // Text that is no number, a negative or a value above 999999 all become 0, which
    // buildListQuery takes as no number search. Typing "12" gives "000012".
    double v = data::numberIn(typed).value_or(0);
    if (v < 0 || v > 999999) v = 0;
    return vb::Format(v, QStringLiteral("000000"));
}

QString normaliseAmountSearch(const QString& typed) {
    // A search for an amount no document can hold finds nothing, as 0 does.
    double v = data::numberIn(typed).value_or(0);
    // The limit applies to the absolute value, so a negative amount within it is kept.
    if (std::fabs(v) > data::kAmountLimit) v = 0;
    return vb::Format(v, QStringLiteral("######0.00"));
}

// Applies the same limit as normaliseAmountSearch but returns the unrounded number to bind in the
// query; 0 means no amount search.
double amountOf(const QString& box) {
    const double v = data::numberIn(box).value_or(0);
    return std::fabs(v) > data::kAmountLimit ? 0.0 : v;
}

// Each active search adds a condition ending in "and" and replaces the order, so the last active
// one decides the sort. Customer "001234" with number "12" gives "where fac_cde = ? and fac_no >=
// ?", the values "001234" and "000012", and the order by fac_no. Values must be appended in the
// order of their question marks.
ListQuery buildListQuery(const FacgesProfile& p, const ListSearch& s) {
    ListQuery q;
    QString sql = QStringLiteral("Select * from strfacent where");
    q.order = p.defaultOrder;
    // "999999" stands for every customer; any other text, even an empty one, is bound as a filter.
    if (s.selclt != QLatin1String("999999")) {
        sql += QStringLiteral(" fac_cde = ? and");
        q.params << s.selclt;
        q.order = QStringLiteral(" order by fac_no DESC");
    }
    // Numbers are compared as text, which agrees with numeric order as long as both sides have six
    // digits; hence the padded form.
    const QString number = normaliseNumberSearch(s.selfac);
    if (number != QLatin1String("000000")) {
        sql += QStringLiteral(" fac_no >= ? and");
        q.params << number;
        q.order = QStringLiteral(" order by fac_no");
    }
    if (const double ht = amountOf(s.selmontht); ht != 0) {
        sql += QStringLiteral(" fac_ht >= ? and");
        q.params << ht;
        q.order = QStringLiteral(" order by fac_ht");
    }
    if (const double ttc = amountOf(s.selmontttc); ttc != 0) {
        sql += QStringLiteral(" fac_ttc >= ? and");
        q.params << ttc;
        q.order = QStringLiteral(" order by fac_ttc");
    }
    // The marker header of a local document file keeps the numbering only.
    if (p.leavesOutMarker) sql += QStringLiteral(" coalesce(fac_lg, '') <> 'DEB' and");
    // The depot condition comes last and carries no trailing "and". It uses literals, so it adds
    // nothing to the bound values, and it leaves the order alone.
    switch (s.depotOption) {
    case Depot49: sql += QStringLiteral(" (fac_no < '450000' or (fac_no > '490000' and fac_no < '720000'))"); break;
    case Depot72: sql += QStringLiteral(" fac_no > '720000'"); break;
    case Depot45: sql += QStringLiteral(" fac_no > '450000' and fac_no < '490000'"); break;
    default: break;
    }
    // Without any condition the bare "where" is removed; without a depot condition the last "and"
    // is. Both must go, or the order clause would follow an unfinished condition.
    if (sql.endsWith(QLatin1String("where"))) sql.chop(5);
    else if (sql.endsWith(QLatin1String("and"))) sql.chop(3);
    q.selection = sql;
    return q;
}

// The field is joined into the statement because a column name cannot be a bound value, so it
// should come from sortFieldOfColumn. Selection and values are kept, so the rows stay the same.
ListQuery sortedBy(const ListQuery& q, const QString& field) {
    ListQuery out = q;
    out.order = QStringLiteral(" Order By ") + field;
    return out;
}

// ---------------------------------------------------------------- list buttons

ListButtons listButtons(const FacgesProfile& p, const Context& c, Kind k) {
    ListButtons b;
    // The supplier manager returns early: the depot frame, fifth delivery line and discount
    // settings keep their defaults.
    if (p.supplierDocuments) {
        // Calls for tenders are transferred into orders and may be deleted.
        b.transfer = b.remove = k != Kind::CDF;
        b.transferCaption = p.quoteTransferCaption;
        b.referenceCaption = QStringLiteral("N° Offre");
        return b;
    }
    b.deliveryLine5 = p.showsDeliveryLine5;
    // Both conditions are needed: the profile must have the restriction and the workstation must
    // belong to a representative.
    const bool atRepresentative = p.representativesWithoutTransfers &&
                                  shell::tradeRepresentatives().isRepresentativeWorkstation(c.vqd);
    // The caption says what the button makes on the list shown, whatever
    // list the manager showed before: a quote's transfer makes an invoice
    // unless the edition's quotes go elsewhere.
    if (k == Kind::DEV || k == Kind::CDE) {
        b.transfer = true;
        if (k == Kind::DEV)
            b.transferCaption = p.quoteTransferCaption.isEmpty() ? kTransferToInvoiceCaption : p.quoteTransferCaption;
    }
    if (k == Kind::CDE) {
        b.transferCaption = QStringLiteral("Transfert en BL");
        // Representatives can neither transfer an order nor create a document from this list; for
        // quotes they lose only the transfer.
        if (atRepresentative) {
            b.hideNewDocument = true;
            b.transfer = false;
        }
    }
    // Must stay ahead of quoteToDeliveryNote, which reads b.transfer: a representative then loses
    // the menu entry along with the button.
    if (k == Kind::DEV && atRepresentative) b.transfer = false;
    if (k == Kind::BLV && p.deliveryNoteTransfer) {
        b.transfer = true;
        b.transferCaption = kTransferToInvoiceCaption;
        // When delivery notes can become supplier orders, the first button pair takes that role
        // and the invoice moves to the second pair. transferPlan makes the same split.
        if (!p.supplierOrderConversion.isEmpty()) {
            b.transferCaption = QStringLiteral("Création Commande Fournisseur");
            b.transferToInvoice = true;
        }
    }
    // Quotes whose transfer makes invoices may also become delivery notes.
    b.quoteToDeliveryNote = k == Kind::DEV && b.transfer && p.quoteTransferCaption.isEmpty();
    b.remove = k != Kind::CDE;
    b.referenceCaption = p.referenceCaption;
    b.depotFrame = p.multiDepot;
    b.hideDiscountBoxes = p.hidesDiscountBoxes;
    return b;
}

// ---------------------------------------------------------------- depot totals

DepotTotals depotTotals(db::Database& docs, const QString& where, const QVariantList& params) {
    // One pass in the database: the row's depot follows its number's range.
    const QString sql = QStringLiteral(
                            "select sum(case when fac_no > '720000' then fac_ht end), "
                            "sum(case when fac_no <= '720000' and (fac_no < '450000' or fac_no > '490000') then fac_ht end), "
                            "sum(case when fac_no >= '450000' and fac_no <= '490000' then fac_ht end) "
                            "from strfacent") +
                        where;
    // The text in where is joined directly to the table name, so it must be empty or begin with a
    // space. The database object must be owned by a shared_ptr for shared_from_this to work.
    DepotTotals t;
    db::RecordsetPtr rs = db::Recordset::open(docs.shared_from_this(), sql, params);
    if (!rs->eof()) {
        // The columns are read by position in the order of the select: 72, 49, 45. Changing one
        // side means changing the other.
        t.d72 = rs->numberAt(0);
        t.d49 = rs->numberAt(1);
        t.d45 = rs->numberAt(2);
    }
    return t;
}

QString deliveryTotalsCaption(const DepotTotals& t) {
    return QStringLiteral("les bons de livraison   -- Montant HT non facturé ") + QStringLiteral(" (49 : ") +
           vb::Str(t.d49) + QStringLiteral(" ) (72 : ") + vb::Str(t.d72) + QStringLiteral(" )  (45 : ") +
           vb::Str(t.d45) + QStringLiteral(" )");
}

QString invoiceTotalsCaption(const DepotTotals& t, const QString& yyyymm) {
    // The month is characters 5 and 6 of the period: "202403" shows "03".
    return QStringLiteral("les factures du mois : ") + yyyymm.mid(4, 2) + QStringLiteral(" -- Montant HT facturé ") +
           QStringLiteral(" (49 : ") + vb::Str(t.d49) + QStringLiteral(" ) (72 : ") + vb::Str(t.d72) +
           QStringLiteral(" ) (45 : ") + vb::Str(t.d45) + QStringLiteral(" )");
}

// ---------------------------------------------------------------- hand-offs

QString printFormFor(const FacgesProfile& p, const Context& c, Kind k, const QString& gvOstr, const QString& customer) {
    return p.printForm(PrintChoice{c, k, gvOstr, customer});
}

// Gives the screen to load and, where a refusal field is set, the field to test and the message to
// show. The test itself is left to the caller.
std::optional<TransferPlan> transferPlan(const FacgesProfile& p, Kind k, TransferButton b) {
    const QString already = QStringLiteral("Ce document est deja transféré");
    if (p.supplierDocuments) {
        // A call for tenders is handed over whatever its state.
        if (k != Kind::APO || b != TransferButton::First) return std::nullopt;
        return TransferPlan{QStringLiteral("IR_trsao"), QString(), QString(), true};
    }
    if (b == TransferButton::First) {
        switch (k) {
        case Kind::DEV:
            if (p.quoteConversionRefusesTransferred)
                return TransferPlan{p.quoteConversion, QStringLiteral("fac_cpt"), already, true};
            return TransferPlan{p.quoteConversion, QString(), QString(), true};
        case Kind::CDE: return TransferPlan{p.orderConversion, QStringLiteral("fac_cpt"), already, true};
        case Kind::BLV:
            if (!p.deliveryNoteTransfer) return std::nullopt;
            if (!p.supplierOrderConversion.isEmpty())
                return TransferPlan{p.supplierOrderConversion, QStringLiteral("fac_ncl"), already, true};
            // With no supplier order conversion the first button makes the invoice, so it joins
            // the second button's path below.
            break;
        default: return std::nullopt;
        }
    }
    if (k != Kind::BLV) return std::nullopt;
    // Invoicing delivery notes is the one plan that leaves the manager loaded.
    return TransferPlan{p.deliveryConversion, QStringLiteral("fac_cpt"), QStringLiteral("Ce document est transféré"), false};
}


ListQuery allDocumentsList() {
    return ListQuery{QStringLiteral("Select * from strfacent"), QStringLiteral(" order by fac_no"), {}};
}

// Most quotes and orders are still unconverted: the list reads the key in
// its order ("+": not the index of the marks, which would sort them all
// before the first rows).
ListQuery unconvertedDocumentsList() {
    return ListQuery{QStringLiteral("select * from strfacent where +fac_cpt = ?"), QStringLiteral(" order by fac_no"),
                     {data::stateLetter(data::DocumentState::Open)}};
}

ListQuery singleDocumentList(const QString& number) {
    return ListQuery{QStringLiteral("Select * from strfacent where fac_no = ?"), QString(), {number}};
}

} // namespace documents
