/*
 * Builds the depot list once, on first use, from the edition's depots, and answers both lookups by
 * scanning it.
 */
#include "stock/stock_settings.h"

#include "shell/edition.h"

namespace stock {

const std::vector<Depot>& depots() {
    const shell::Depots& d = shell::depots();
    // Option 2 is skipped: it belongs to the customer choice, so depotCode(2) finds no row.
    static const std::vector<Depot> list{
        {0, d.ostrane.town, d.ostrane.code, d.ostrane.user},
        {1, d.tarbel.town, d.tarbel.code, d.tarbel.user},
        {3, d.ivrene.town, d.ivrene.code, d.ivrene.user},
    };
    return list;
}

QString depotCode(int option) {
    for (const Depot& d : depots())
        if (d.option == option) return d.code;
    return QString();
}

int defaultDepotOption(const QString& userCode) {
    for (const Depot& d : depots())
        if (d.userCode == userCode) return d.option;
    return -1;
}

} // namespace stock
