#include "statistics/view.h"

#include "platform/vb/vb.h"
#include "statistics/stat_profile.h"

namespace statistics {

using vb::Money;

namespace {

const char* const kColumnTail = "C.A. réalisé";

QString head(const char* label) {
    return QString::fromUtf8(label).leftJustified(51, QLatin1Char(' ')) + QString::fromUtf8(kColumnTail);
}

QString amount(const Money& m) { return vb::Format(m, QStringLiteral("####0.00")); }

using Key = std::function<QString(const WorkLines&)>;

Key field(const char* name) {
    return [name](const WorkLines& l) { return l.text(name); };
}
QString articleOf(const WorkLines& l) { return l.articlePair(); }
QString departmentOfLine(const WorkLines& l) { return l.text("fac_cp").left(2); }
QString monthOf(const WorkLines& l) { return l.text("fac_dat").left(6); }

// How a group's label is found.
struct Label {
    enum Mode { None, Lookup, FirstLineLabel, Month } mode = None;
    NameOf lookup = NameOf::Customer;
};
Label lookupOf(NameOf n) { return {Label::Lookup, n}; }
const Label kLib{Label::FirstLineLabel, NameOf::Customer};
const Label kNone{};

// One line per group.
struct OneLevel {
    Key key;
    Label label;
    enum Draw { Joined, Split, KeyAlone } draw;
    int edge;
};

bool oneLevelOf(int kind, OneLevel& o) {
    switch (kind) {
    case 1: o = {field("fac_cde"), lookupOf(NameOf::Customer), OneLevel::Joined, 5000}; return true;
    case 2: o = {articleOf, kLib, OneLevel::Split, 8000}; return true;
    case 3: o = {field("fac_fam"), lookupOf(NameOf::Family), OneLevel::Joined, 5000}; return true;
    case 4: o = {field("fac_sfam"), lookupOf(NameOf::SubFamily), OneLevel::Joined, 5000}; return true;
    case 9: o = {field("fac_cfm"), lookupOf(NameOf::CustomerFamily), OneLevel::Joined, 5000}; return true;
    case 10: o = {field("fac_csf"), lookupOf(NameOf::CustomerSubFamily), OneLevel::Joined, 5000}; return true;
    case 12: o = {field("fac_no"), kNone, OneLevel::KeyAlone, 5000}; return true;
    case 13: o = {departmentOfLine, kNone, OneLevel::KeyAlone, 5000}; return true;
    case 20: o = {field("fac_comm"), lookupOf(NameOf::Salesperson), OneLevel::Joined, 5000}; return true;
    case 30: o = {field("fac_rep"), lookupOf(NameOf::Representative), OneLevel::Joined, 5000}; return true;
    case 99: o = {monthOf, {Label::Month, NameOf::Customer}, OneLevel::Joined, 5000}; return true;
    default: return false;
    }
}

// One outer group per page, one line per inner group.
struct TwoLevels {
    Key outer;
    const char* word;        // heading word before the key
    Label outerLabel;        // None: the key alone; FirstLineLabel: fac_lib of the current line
    Key detail;
    Label detailLabel;
    const char* captionChange;
    const char* captionEnd;
};

bool twoLevelsOf(int kind, TwoLevels& t) {
    const Key cde = field("fac_cde");
    const char* const commercial = "CA TOTAL DE CE COMMERCIAL ";
    const char* const representative = "CA TOTAL DE CE REPRESENTANT ";
    switch (kind) {
    case 5: t = {cde, "Client ", lookupOf(NameOf::Customer), articleOf, kLib, "CA TOTAL DE CE CLIENT ", nullptr}; return true;
    case 6: t = {articleOf, "", kLib, cde, lookupOf(NameOf::Customer), "CA TOTAL DE CET ARTICLE", nullptr}; return true;
    case 7: t = {field("fac_fam"), "Famille ", lookupOf(NameOf::Family), articleOf, kLib, "CA TOTAL DE CETTE FAMILLE ", nullptr}; return true;
    case 8:
        t = {field("fac_sfam"), "S/Famille ", lookupOf(NameOf::SubFamily), articleOf, kLib,
             "CA TOTAL DE CETTE FAMILLE ARTICLE ", nullptr};
        return true;
    case 14:
        t = {field("fac_sfam"), "S/Famille ", lookupOf(NameOf::SubFamily), cde, lookupOf(NameOf::Customer),
             "CA TOTAL DE CETTE S/FAMILLE ARTICLE ", nullptr};
        return true;
    case 15:
        t = {departmentOfLine, "Département : ", kNone, cde, lookupOf(NameOf::Customer), "CA TOTAL DE CE DEPARTEMENT ", nullptr};
        return true;
    case 16:
        t = {field("fac_csf"), "S/Famille ", lookupOf(NameOf::CustomerSubFamily), articleOf, kLib, "CA TOTAL DE CETTE S/FAMILLE ", nullptr};
        return true;
    case 18:
        t = {field("fac_cfm"), "Famille Client ", lookupOf(NameOf::CustomerFamily), cde, lookupOf(NameOf::Customer),
             "CA TOTAL DE CETTE FAMILLE CLIENT ", "CA TOTAL DE CETTE FAMILLE CLIENT"};
        return true;
    default: break;
    }
    const bool bySalesperson = kind >= 21 && kind <= 26;
    const bool byRepresentative = kind >= 31 && kind <= 36;
    if (!bySalesperson && !byRepresentative) return false;
    const Key group = field(bySalesperson ? "fac_comm" : "fac_rep");
    const char* word = bySalesperson ? "Commercial " : "Représentant ";
    const Label groupLabel = lookupOf(bySalesperson ? NameOf::Salesperson : NameOf::Representative);
    const char* caption = bySalesperson ? commercial : representative;
    Key detail;
    Label label;
    switch (kind % 10) {
    case 1: detail = cde; label = lookupOf(NameOf::Customer); break;
    case 2: detail = field("fac_cfm"); label = lookupOf(NameOf::CustomerFamily); break;
    case 3: detail = field("fac_csf"); label = lookupOf(NameOf::CustomerSubFamily); break;
    case 4: detail = articleOf; label = kLib; break;
    case 5: detail = field("fac_fam"); label = lookupOf(NameOf::Family); break;
    default: detail = field("fac_sfam"); label = lookupOf(NameOf::SubFamily); break;
    }
    t = {group, word, groupLabel, detail, label, caption, nullptr};
    return true;
}

QString salesTitle(const QString& kind, bool brand) {
    switch (kind.toInt()) {
    case 1: return QStringLiteral("Statistiques par Client");
    case 2: return QStringLiteral("Statistiques par Article");
    case 3: return QStringLiteral("Statistiques par Famille Article");
    case 4: return brand ? QStringLiteral("Statistiques par Marque") : QStringLiteral("Statistiques par Sous Famille Article");
    case 5: return QStringLiteral("Statistiques par Client/Article");
    case 6: return QStringLiteral("Statistiques par Article/Client");
    case 7: return QStringLiteral("Statistiques par Famille Article/Article");
    case 8:
        return brand ? QStringLiteral("Statistiques par Marque/Article")
                     : QStringLiteral("Statistiques par Sous Famille Article/Article");
    case 9: return QStringLiteral("Statistiques par Famille Client");
    case 10: return brand ? QStringLiteral("Statistiques par Secteur Client") : QStringLiteral("Statistiques par Sous Famille Client");
    case 11: return QStringLiteral("Statistiques par Famille /S_Famille / SS_Famille /Article");
    case 12: return QStringLiteral("Statistiques par Facture");
    case 13: return QStringLiteral("Statistiques par Département");
    case 14:
        return brand ? QStringLiteral("Statistiques par Marque/Client") : QStringLiteral("Statistiques par Sous Famille Article/Client");
    case 15: return QStringLiteral("Statistiques par Département/Client");
    case 16:
        return brand ? QStringLiteral("Statistiques par Secteur client/Article")
                     : QStringLiteral("Statistiques par Sous Famille client/Article");
    case 17: return QStringLiteral("Statistiques par Client/Récap. quantité");
    case 18: return QStringLiteral("Statistiques par Famille Client / Client");
    case 20: return QStringLiteral("Statistiques par Commercial");
    case 21: return QStringLiteral("Statistiques par Commercial / Client");
    case 22: return QStringLiteral("Statistiques par Commercial / Fam.client");
    case 23: return QStringLiteral("Statistiques par Commercial / S.fam. client");
    case 24: return QStringLiteral("Statistiques par Commercial / Article");
    case 25: return QStringLiteral("Statistiques par Commercial / Fam.article");
    case 26:
        return brand ? QStringLiteral("Statistiques par Commercial / Marque") : QStringLiteral("Statistiques par Commercial / S.fam. article");
    case 30: return QStringLiteral("Statistiques par Représentant");
    case 31: return QStringLiteral("Statistiques par Représentant / Client");
    case 32: return QStringLiteral("Statistiques par Représentant / Fam.client");
    case 33: return QStringLiteral("Statistiques par Représentant / S.fam. client");
    case 34: return QStringLiteral("Statistiques par Représentant / Article");
    case 35: return QStringLiteral("Statistiques par Représentant / Fam.article");
    case 36:
        return brand ? QStringLiteral("Statistiques par Représentant / Marque")
                     : QStringLiteral("Statistiques par Représentant / S.fam. article");
    case 96:
    case 97:
    case 98: return QStringLiteral("C.A. SUR 2 ANS");
    case 99: return QStringLiteral("C.A. PAR MOIS");
    default: return QString();
    }
}

QString salesColumnHead(const QString& kind, bool brand) {
    const QString customer = head("Code et Nom du Client");
    const QString article = head("Code et Libellé Article");
    const QString family = head("Code et Libellé Famille Article");
    const QString subFamily = brand ? head("Code et Libellé Marque") : head("Code et Libellé Sous Famille Article");
    const QString customerFamily = head("Code et Libellé Famille Client");
    const QString customerSubFamily = brand ? head("Code et Libellé Secteur Client") : head("Code et Libellé Sous-Famille Client");
    const QString person = head("Code et Nom Représentant");
    switch (kind.toInt()) {
    case 1: case 6: case 14: case 15: case 18: case 21: case 31: return customer;
    case 2: case 5: case 7: case 8: case 11: case 16: case 17: case 24: case 34: return article;
    case 3: case 25: case 35: return family;
    case 4: case 26: case 36: return subFamily;
    case 9: case 22: case 32: return customerFamily;
    case 10: case 23: case 33: return customerSubFamily;
    case 12: return head("N° Facture");
    case 13: return head("N° Département");
    case 20: case 30: return person;
    default: return QString();
    }
}

} // namespace

QString kindTitle(const QString& kind, bool brand, bool suppliers) {
    return partyWords(salesTitle(kind, brand), suppliers);
}

QString kindColumnHead(const QString& kind, bool brand, bool suppliers) {
    // The supplier heads come out five characters longer: their label is.
    return partyWords(salesColumnHead(kind, brand), suppliers);
}

// What one call draws on.
struct StatisticView::Page {
    print::PrintSurface& out;
    int y = 1000;
    void text(double x, double at, const QString& t) { out.printAt(x, at, t); }
    // A code and name before a figure ending at `edge`: a name too long for
    // the room left is cut, so that the figure stays readable.
    void textBefore(double x, double at, const QString& t, double edge, const Money& m) {
        const double room = edge - out.textWidth(amount(m)) - 150 - x;
        QString shown = t;
        while (shown.size() > 1 && out.textWidth(shown) > room) shown.chop(1);
        out.printAt(x, at, shown);
    }
    void figure(double edge, double at, const Money& m) { out.printRight(edge, at, amount(m)); }
    // A heading of the page's band at X 5300, moved left as far as a long
    // name needs to end inside the page.
    void band(double at, const QString& t) { out.printAt(std::max(0.0, std::min(5300.0, kPageWidth - 100 - out.textWidth(t))), at, t); }
    void bold(bool on) { out.setFontBold(on); }
};

StatisticView::StatisticView(const Statistic& s, WorkLines& lines, NameLookups& names, bool brandWording)
    : s_(s), lines_(lines), names_(names), brand_(brandWording) {}

void StatisticView::restart() {
    t_ = ViewTotals();
    lines_.moveFirst();
}

bool StatisticView::nextPage(print::PrintSurface& out) {
    if (lines_.eof()) return false;
    Page p{out};
    const int kind = s_.kindNumber();
    out.setFont(QStringLiteral("MS Sans Serif"), 9, true);
    p.text(5300, 0, kindTitle(s_.kind, brand_, suppliers_));
    p.text(5300, 20, QStringLiteral("_______________________________"));
    p.text(5300, 200, QStringLiteral("Du ") + s_.startText + QStringLiteral(" au ") + s_.endText);
    const QString columns = kindColumnHead(s_.kind, brand_, suppliers_);
    if (!columns.isEmpty()) p.text(0, 900, columns);
    p.bold(false);
    p.y = 1000;
    if (kind == 96 || kind == 97 || kind == 98) twoYears(p);
    else if (kind == 11) fourLevels(p);
    else if (kind == 17) quantityRecap(p);
    else if (kind == 19 || kind == 27 || kind == 28) {
        // Printed only: the screen shows the header of the page.
        while (!lines_.eof()) lines_.moveNext();
        return true;
    } else {
        OneLevel o;
        TwoLevels t;
        if (oneLevelOf(kind, o)) oneLinePerGroup(p);
        else if (twoLevelsOf(kind, t)) groupPerPage(p);
    }
    // The page that reaches the last line ends with the grand total.
    if (lines_.eof() && kind != 17 && kind != 96 && kind != 97 && kind != 98) {
        p.bold(true);
        p.text(0, p.y + 600, QStringLiteral("CA TOTAL REALISE "));
        p.figure(8000, p.y + 600, t_.totgene);
        p.bold(false);
    }
    return true;
}

void StatisticView::oneLinePerGroup(Page& p) {
    OneLevel o;
    oneLevelOf(s_.kindNumber(), o);
    while (!lines_.eof() && p.y < kPageLimit) {
        const QString key = o.key(lines_);
        QString label = o.label.mode == Label::FirstLineLabel ? lines_.text("fac_lib") : QString();
        Money total;
        while (!lines_.eof() && o.key(lines_) == key) {
            total += lines_.net();
            lines_.moveNext();
        }
        if (o.label.mode == Label::Lookup) label = names_.name(o.label.lookup, key);
        if (o.label.mode == Label::Month) label = key.mid(4, 2) + QLatin1Char('/') + key.left(4);
        p.y += 300;
        switch (o.draw) {
        case OneLevel::Joined: p.textBefore(0, p.y, key + QStringLiteral("  ") + label, o.edge, total); break;
        case OneLevel::Split:
            p.text(0, p.y, WorkLines::shown(key));
            p.textBefore(2000, p.y, label, o.edge, total);
            break;
        case OneLevel::KeyAlone: p.text(0, p.y, key); break;
        }
        p.figure(o.edge, p.y, total);
        t_.totgene += total;
    }
}

void StatisticView::groupPerPage(Page& p) {
    TwoLevels t;
    twoLevelsOf(s_.kindNumber(), t);
    if (orders_ && s_.kindNumber() == 16) {
        // The order statistics tell the last group's total from the others.
        t.captionChange = "CA TOTAL DE CETTE S/FAMILLE  ";
        t.captionEnd = "CA TOTAL DE CETTE S/FAMILLE ";
    } else if (suppliers_ && s_.kindNumber() == 16) {
        // The supplier statistics the other way round.
        t.captionEnd = "CA TOTAL DE CETTE S/FAMILLE  ";
    }
    if (lines_.eof() || p.y >= kPageLimit) return;
    const QString outer = t.outer(lines_);
    QString heading = partyWords(QString::fromUtf8(t.word), suppliers_) + WorkLines::shown(outer);
    if (t.outerLabel.mode == Label::Lookup) heading += QLatin1Char(' ') + names_.name(t.outerLabel.lookup, outer);
    else if (t.outerLabel.mode == Label::FirstLineLabel) heading += QLatin1Char(' ') + lines_.text("fac_lib");
    p.band(500, heading);
    p.y = 1000;
    while (!lines_.eof() && t.outer(lines_) == outer && p.y < kPageLimit) {
        const QString detail = t.detail(lines_);
        p.y += 200;
        p.text(0, p.y, WorkLines::shown(detail));
        const QString label =
            t.detailLabel.mode == Label::Lookup ? names_.name(t.detailLabel.lookup, detail) : lines_.text("fac_lib");
        Money line;
        while (!lines_.eof() && t.detail(lines_) == detail && t.outer(lines_) == outer) {
            line += lines_.net();
            lines_.moveNext();
        }
        p.textBefore(2000, p.y, label, 8000, line);
        t_.x_tot += line;
        p.figure(8000, p.y, line);
    }
    if (lines_.eof() || t.outer(lines_) != outer) {
        t_.totgene += t_.x_tot;
        p.bold(true);
        p.y += 600;
        const char* caption = lines_.eof() && t.captionEnd ? t.captionEnd : t.captionChange;
        p.text(0, p.y, partyWords(QString::fromUtf8(caption), suppliers_));
        p.figure(8000, p.y, t_.x_tot);
        t_.x_tot = Money();
    }
}

void StatisticView::twoYears(Page& p) {
    const int kind = s_.kindNumber();
    const QString firstYear = s_.startText.right(4);
    p.bold(true);
    p.text(4600, 1000, firstYear);
    p.text(6600, 1000, s_.endText.right(4));
    p.text(8500, 1000, kind == 96 ? QStringLiteral("Diff Quantité") : QStringLiteral("Diff de CA"));
    p.bold(false);
    auto keyOf = [&] { return kind == 98 ? lines_.text("fac_cde") : lines_.text("fac_art").trimmed(); };
    while (!lines_.eof() && p.y < kPageLimit) {
        const QString key = keyOf();
        const QString label = kind == 98 ? names_.name(NameOf::Customer, key) : lines_.text("fac_lib");
        Money first, second;
        while (!lines_.eof() && keyOf() == key) {
            const Money v = kind == 96 ? lines_.money("fac_qtel") : lines_.net();
            if (lines_.text("fac_dat").left(4) == firstYear) first += v;
            else second += v;
            lines_.moveNext();
        }
        p.y += 300;
        p.textBefore(0, p.y, key + QStringLiteral("  ") + label, 5000, first);
        p.figure(5000, p.y, first);
        t_.totgene1 += first;
        p.figure(7000, p.y, second);
        t_.totgene2 += second;
        p.figure(9000, p.y, second - first);
    }
    if (lines_.eof()) {
        p.bold(true);
        p.y += 600;
        p.text(0, p.y, kind == 96 ? QStringLiteral("Quantité Totale Vendue ") : QStringLiteral("CA TOTAL REALISE "));
        p.figure(5000, p.y, t_.totgene1);
        p.figure(7000, p.y, t_.totgene2);
        p.figure(9000, p.y, t_.totgene2 - t_.totgene1);
        p.bold(false);
    }
}

void StatisticView::fourLevels(Page& p) {
    if (lines_.eof() || p.y >= kPageLimit) return;
    auto fam = [&] { return lines_.text("fac_fam"); };
    auto sfam = [&] { return lines_.text("fac_sfam"); };
    auto ssfam = [&] { return lines_.text("fac_ssfam"); };
    const QString famKey = fam();
    p.band(500, QStringLiteral("Famille ") + famKey + QLatin1Char(' ') + names_.name(NameOf::Family, famKey));
    p.y = 800;
    auto total = [&](const char* caption, const Money& m) {
        p.bold(true);
        p.y += 300;
        p.text(0, p.y, QString::fromUtf8(caption));
        p.figure(8000, p.y, m);
    };
    const char* const ssCaption = "CA TOTAL DE CETTE SOUS- S/FAMILLE ";
    const char* const sCaption = "CA TOTAL DE CETTE SOUS-FAMILLE ";
    const char* const famCaption = "CA TOTAL DE CETTE FAMILLE ";
    while (!lines_.eof() && fam() == famKey && p.y < kPageLimit) {
        const QString sKey = sfam();
        p.y += 300;
        p.text(0, p.y, QStringLiteral("Sous-Famille : ") + sKey + QStringLiteral("    ") + names_.name(NameOf::SubFamily, sKey));
        while (!lines_.eof() && fam() == famKey && sfam() == sKey && p.y < kPageLimit) {
            const QString ssKey = ssfam();
            p.y += 300;
            p.text(0, p.y,
                   QStringLiteral("Sous-S/famille : ") + ssKey + QStringLiteral("    ") + names_.name(NameOf::SubSubFamily, ssKey));
            auto inGroup = [&] { return fam() == famKey && sfam() == sKey && ssfam() == ssKey; };
            while (!lines_.eof() && inGroup() && p.y < kPageLimit) {
                const QString article = lines_.articlePair();
                p.y += 200;
                p.text(0, p.y, WorkLines::shown(article));
                p.text(2000, p.y, lines_.text("fac_lib"));
                Money line;
                // An article line stays inside its groups.
                while (!lines_.eof() && lines_.articlePair() == article && inGroup()) {
                    line += lines_.net();
                    lines_.moveNext();
                }
                t_.x_tot += line;
                p.figure(8000, p.y, line);
            }
            if (lines_.eof()) {
                t_.x_totssfam += t_.x_tot;
                total(ssCaption, t_.x_totssfam);
                t_.x_totsfam += t_.x_totssfam;
                total(sCaption, t_.x_totsfam);
                t_.x_totfam += t_.x_totsfam;
                total(famCaption, t_.x_totfam);
                t_.totgene += t_.x_totfam;
                t_.x_tot = t_.x_totssfam = t_.x_totsfam = t_.x_totfam = Money();
                return;
            }
            if (inGroup()) continue;   // the page is full
            t_.x_totssfam += t_.x_tot;
            t_.x_tot = Money();
            total(ssCaption, t_.x_totssfam);
            p.bold(false);
            t_.x_totsfam += t_.x_totssfam;
            t_.x_totssfam = Money();
        }
        if (fam() == famKey && sfam() == sKey) continue;   // the page is full
        total(sCaption, t_.x_totsfam);
        p.bold(false);
        t_.x_totfam += t_.x_totsfam;
        t_.x_totsfam = Money();
    }
    if (fam() == famKey) return;   // the page is full inside the family
    t_.totgene += t_.x_totfam;
    total(famCaption, t_.x_totfam);
    p.bold(false);
    t_.x_totfam = Money();
}

void StatisticView::quantityRecap(Page& p) {
    struct Caption {
        const char* code;
        const char* caption;
        const char* offer;
    };
    static const Caption categories[] = {
        {"1", "TOTAL ANISES/WHISKY/SUZE : ", "( 8+1 )"}, {"2", "TOTAL CREMES/PORTO : ", "( 6+1 ) "},
        {"3", "TOTAL MARTINI/GET/MENTHE P. : ", "( 7+1 ) "}, {"4", "TOTAL SIROPS : ", "( 6+1 )"},
        {"5", "TOTAL AUTRES : ", "( 12+1 ) "}, {"6", "TOTAL BOOMERANG : ", ""}, {"7", "TOTAL SMIRNOFF ICE : ", ""},
    };
    static const Caption containers[] = {
        {"1", "NBRE DE BOUTEILLES : ", ""}, {"2", "NBRE DE MAGNUMS : ", ""}, {"3", "NBRE DE GALLONS : ", ""}};
    auto find = [](const auto& table, const QString& code) -> const Caption* {
        for (const Caption& c : table)
            if (code == QLatin1String(c.code)) return &c;
        return nullptr;
    };
    if (lines_.eof()) return;
    auto cde = [&] { return lines_.text("fac_cde"); };
    auto s1 = [&] { return lines_.text("fac_s1"); };
    auto s2 = [&] { return lines_.text("fac_s2"); };
    const QString customer = cde();
    p.band(500, partyWords(QStringLiteral("Client "), suppliers_) + customer + QLatin1Char(' ') + names_.name(NameOf::Customer, customer));
    p.y = 1000;
    while (!lines_.eof() && cde() == customer && p.y < kPageLimit) {
        const QString category = s1();
        // A category or container that a full page cut keeps its total.
        const bool sameCategory = t_.recapContinues && category == t_.recapCategory;
        Money categoryTotal = sameCategory ? t_.recapCategoryTotal : Money();
        bool cut = false;
        while (!lines_.eof() && s1() == category && cde() == customer && p.y < kPageLimit) {
            const QString container = s2();
            const bool sameContainer = sameCategory && container == t_.recapContainer;
            Money containerTotal = sameContainer ? t_.recapContainerTotal : Money();
            t_.recapContinues = false;
            while (!lines_.eof() && s2() == container && s1() == category && cde() == customer && p.y < kPageLimit) {
                const QString article = lines_.articlePair();
                p.y += 200;
                p.text(0, p.y, WorkLines::shown(article));
                p.text(2000, p.y, lines_.text("fac_lib"));
                Money quantity;
                while (!lines_.eof() && cde() == customer && s1() == category && s2() == container &&
                       lines_.articlePair() == article) {
                    quantity += lines_.money("fac_qtel");
                    lines_.moveNext();
                }
                containerTotal += quantity;
                p.figure(6000, p.y, quantity);
            }
            if (!lines_.eof() && cde() == customer && s1() == category && s2() == container) {
                // The page is full inside the container.
                t_.recapContinues = true;
                t_.recapCategory = category;
                t_.recapContainer = container;
                t_.recapContainerTotal = containerTotal;
                t_.recapCategoryTotal = categoryTotal;
                cut = true;
                break;
            }
            categoryTotal += containerTotal;
            p.y += 500;
            if (const Caption* c = find(containers, container)) p.text(4000, p.y, QString::fromUtf8(c->caption));
            p.figure(7000, p.y, containerTotal);
        }
        if (cut) return;
        if (!lines_.eof() && cde() == customer && s1() == category) {
            // The page is full inside the category, between two containers.
            t_.recapContinues = true;
            t_.recapCategory = category;
            t_.recapContainer.clear();
            t_.recapCategoryTotal = categoryTotal;
            return;
        }
        t_.x_tot += categoryTotal;
        p.y += 200;
        if (const Caption* c = find(categories, category)) {
            p.text(4000, p.y, QString::fromUtf8(c->caption));
            p.text(9000, p.y, QString::fromUtf8(c->offer));
        }
        p.figure(8000, p.y, categoryTotal);
        p.y += 200;
    }
    if (lines_.eof() || cde() != customer) {
        // The customer is complete: its quantity.
        p.bold(true);
        p.y += 600;
        p.text(0, p.y, partyWords(QStringLiteral("QUANTITE TOTALE/CLIENT  "), suppliers_));
        p.figure(8000, p.y, t_.x_tot);
        p.bold(false);
        t_.x_tot = Money();
    }
}

} // namespace statistics
