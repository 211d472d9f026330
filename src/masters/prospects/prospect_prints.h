#pragma once
// The prospect list of "Visualisation / Edition des Prospects": its selection
// from the criteria typed and its print on landscape pages.
#include "masters/common/sql_query.h"
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/print/surface.h"

#include <QString>
#include <array>

namespace masters::prospects {

struct ProspectCriteria {
    QString codeFrom, codeTo;   // bounds of the code, included
    QString nameFrom, nameTo;   // compared with as many first letters of the name
    QString family, subFamily, representative;
    std::array<QString, 10> answers;
};
// The selection without its order: every criterion typed (empty: none).
masters::SqlQuery prospectSelection(const ProspectCriteria& c);
// The list's columns: fields and headings.
QStringList prospectEditionFields();
QStringList prospectEditionCaptions();
// The selection in the order of a list column (0 "code" ... ; -1: by name).
masters::SqlQuery prospectEditionQuery(const ProspectCriteria& c, int orderColumn = -1);

// Prints the prospects from the one the cursor stands on, on landscape pages, 16 a page
// under the page header "LISTE DES PROSPECTS", closed by a rule of
// underscores. Returns the number of prospects printed.
int printProspectList(print::PrintSurface& p, db::Cursor& rs, const QString& companyName);

} // namespace masters::prospects
