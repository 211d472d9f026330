/*
 * Reads the edition's printing settings to name the forms a re-print loads; it loads none itself.
 * An empty continuousForm means the sheet-by-sheet question is not asked.
 */
#include "documents/core/doc_search_forms.h"

#include "shell/edition.h"
#include "shell/requests.h"

namespace documents {

ReprintPlan reprintPlan(const QString& e) {
    const shell::PrintingEdition& printing = shell::editionOf(e).printing;
    ReprintPlan p;
    p.forms = printing.reprintForms;
    p.checksInvoices = printing.reprintChecksInvoices;
    p.asksSheetBySheet = printing.reprintAsksSheetBySheet;
    if (p.asksSheetBySheet) p.continuousForm = shell::printFormOf(e, shell::FormUse::Reprint, QStringLiteral("continuous"));
    return p;
}

QString checkedReprintForm(const QString& e, const QString& depot, Kind kind) {
    // The variant is the key under which the edition's form table is read.
    const auto form = [&e](const QString& variant) { return shell::printFormOf(e, shell::FormUse::Reprint, variant); };
    // Tested before the depot, so invoices get the same form at every site.
    if (kind == Kind::FAH || kind == Kind::FAC) return form(QStringLiteral("invoices"));
    const shell::Depots& d = shell::depots();
    // The depot's own code serves as the variant, so each of these three needs its entry in the
    // form table.
    if (depot == d.tarbel.user || depot == d.ostrane.user || depot == d.ivrene.user) return form(depot);
    // A workstation of no known depot re-prints with the general form.
    return form(QStringLiteral("other"));
}

QString vkCheckedFile(const QString& source) {
    return source == shell::kSourceArchive ? QStringLiteral("historic.mdb") : QStringLiteral("vente.mdb");
}

QString unknownNumberText(const QString& number) {
    return QStringLiteral("Numéro  : ") + number + QStringLiteral(" inconnu");
}

QString searchReprintForm(const QString& e, const QString& depot) { return shell::editionOf(e).printing.searchForm(depot); }

} // namespace documents
