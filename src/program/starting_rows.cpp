// The rows a data folder holds for its edition: the codes its new cards and
// documents propose of themselves, beyond the rows every folder holds.
#include "program/program.h"

#include "documents/core/facges_profile.h"
#include "shell/edition.h"

namespace program {

std::vector<data::StartingRow> startingRows(const QString& edition) {
    std::vector<data::StartingRow> rows;
    const QString masters = QStringLiteral("zendaro.mdb");
    // The text articles the document manager reads as it opens (its
    // automatic texts): held empty, the firm writes their texts on their cards.
    for (const QString& text : documents::facgesProfile(edition).textArticles)
        rows.push_back({masters, QStringLiteral("strarticle"), {"ref_art", "col_art", "lib_art", "memo_art"},
                        {text, QStringLiteral("TXT"), QStringLiteral("Texte ") + text, QString()}, 2});
    // The representative and the sector a new customer of a depot's users
    // takes, named after the depot.
    if (shell::editionOf(edition).customers.multiDepot)
        for (const shell::Depot* depot : shell::depots().all()) {
            const shell::NewCustomerCodes& own = depot->newCustomer;
            if (!own.representative.isEmpty())
                rows.push_back({masters, QStringLiteral("strparrep"), {"rep_cod", "rep_nom"}, {own.representative, depot->town}});
            if (!own.sector.isEmpty())
                rows.push_back({masters, QStringLiteral("strparcsf"), {"sfam_clt", "sfam_lib"}, {own.sector, depot->town}});
        }
    return rows;
}

QStringList createDataFolder(const QString& folder, data::FolderOptions options) {
    // an existing folder keeps the edition it was made for (another asked is
    // refused by the update)
    const std::optional<QString> made = data::folderEdition(folder);
    options.startingRows = startingRows(made ? *made : data::newFolderEdition(options));
    return data::createOrUpdateDataFolder(folder, options);
}

} // namespace program
