#pragma once
// Names of the codes a statistic shows: customers, article and customer
// families, representatives, salespersons; the not-found texts of each.
#include "platform/db/db.h"

namespace statistics {

enum class NameOf { Customer, Family, SubFamily, SubSubFamily, CustomerFamily, CustomerSubFamily, Representative, Salesperson };

class NameLookups {
public:
    // masters: zendaro.mdb. townAndGra: the customer look-up also gives the
    // town and clt_gra (beverage edition).
    NameLookups(db::DatabasePtr masters, bool townAndGra = false);
    QString name(NameOf what, const QString& code);
    // Town and clt_gra of the last customer looked up (no customer: no town, clt_gra kept).
    QString town() const { return town_; }
    QString gra() const { return gra_; }
    // The customer's statistics heading (clt_stat) in place of its name when it has one.
    void setStatisticName(bool on) { heading_ = on; }
    // The party of a line is a supplier: its name from the supplier file.
    void setSuppliers(bool on) { suppliers_ = on; }

private:
    db::DatabasePtr db_;
    bool townAndGra_;
    bool heading_ = false;
    bool suppliers_ = false;
    QString town_, gra_;
};

} // namespace statistics
