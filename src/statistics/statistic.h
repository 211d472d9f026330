#pragma once
// One statistic as the user asked for it when validating: its kind, its
// period, its criteria and its options. The selection, the view and the print
// read this value, never the hand-off global, so choosing another kind from
// the menu while a statistic is shown changes only the next validation.
#include <QString>
#include <QVariantList>

namespace statistics {

// Criteria typed in the boxes that their "Un" option shows; a box hidden by
// "Tous" gives an empty criterion.
struct Criteria {
    QString customer;         // txtselclt
    QString customerFamily;   // txtselfam
    QString customerSubFamily;// txtselsfa
    QString article;          // txtselref (upper case)
    QString colour;           // txtselcok (upper case)
    QString representative;   // txtselrep
    QString salesperson;      // txtselcomm
    QString firstCustomer;    // txtcdeb
    QString lastCustomer;     // txtcfin
    QString articleFamily;    // txtselfama
    QString articleSubFamily; // txtselsfaa
    QString articleSubSubFamily; // txtselssfaa
};

struct Statistic {
    QString kind;             // "1" ... "36", "96" ... "99"
    QString startText;        // as typed, "dd/mm/yyyy"
    QString endText;
    QString from;             // "yyyymmdd"
    QString to;
    Criteria criteria;
    bool margin = false;      // "Edition de la marge" Oui
    bool freeGoods = true;    // "Gratuité /Promotion" Oui
    bool history = true;      // "Historique" Oui
    bool depositNotes = false;// "Bons de Consignation" Oui
    bool concerned = false;   // "concernés /gratuités"
    bool statisticName = false; // "Nom Intitulé statistique"

    int kindNumber() const { return kind.toInt(); }
};

// "dd/mm/yyyy" → "yyyymmdd".
QString sortableDate(const QString& typed);

} // namespace statistics
