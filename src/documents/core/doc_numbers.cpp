// The refusals only a document line gives.
#include "documents/core/doc_numbers.h"

namespace documents {

// Passing all four texts in one arg call fills the places in a single pass, so a stored value that
// itself contains "%3" is shown as it is.
QString storedArticleValueRefusal(const QString& article, const QString& value, const QString& caption,
                                  const QString& field) {
    return QStringLiteral("La fiche de l'article %1 contient « %2 » dans la zone « %3 » (%4), qui doit être un nombre : "
                          "corrigez la fiche de l'article. La ligne n'est pas enregistrée.")
        .arg(article, value, caption, field);
}

} // namespace documents
