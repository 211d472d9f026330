#include "stock/stock_settings.h"

namespace stock {

const std::vector<Depot>& depots() {
    static const std::vector<Depot> list{
        {0, QStringLiteral("OSTRANE"), QStringLiteral("DEP049"), QStringLiteral("49")},
        {1, QStringLiteral("LE TARBEL"), QStringLiteral("DEP072"), QStringLiteral("72")},
        {3, QStringLiteral("IVRENE"), QStringLiteral("DEP045"), QStringLiteral("45")},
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
