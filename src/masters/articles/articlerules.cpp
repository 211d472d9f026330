/*
 * Decides, without a window and without writing anything, what the article screens query, show and
 * accept. A list selection becomes SQL text plus bound values: SelectionConditions grows both
 * lists together, so placeholders and values stay in the same order. A card being saved runs
 * through checkCard, which stops at the first refusal and reports its message and the box to
 * return to; a beverage card then goes on to checkBeverageCard. The caller looks the key up
 * beforehand and passes the outcome in.
 */
#include "masters/articles/articlerules.h"

#include "platform/db/db.h"
#include "platform/db/pages.h"
#include "platform/vb/vb.h"
#include "shell/edition.h"

#include <algorithm>
#include <cmath>

namespace masters::articles {

QString SqlText::display() const { return db::inlineParameters(sql, params); }

QString sortClause(const QString& edition) {
    // tri1 sorts as text, the other three through val() as numbers: in text order "10" would come
    // before "9".
    if (shell::editionOf(edition).articles.manufacturing) return QStringLiteral(" order by tri1,val(tri2),val(tri3),val(tri4)");
    return QStringLiteral(" Order by ref_art,col_art");
}

QString headingField(int col) {
    static const char* fields[] = {"ref_art", "col_art", "lib_art", "fam_art", "sfam_art", "ref_stk",
                                   "col_stk", "tri1",    "tri2",    "tri3",    "tri4",     "dpr_eur"};
    if (col < 0 || col > 11) return QString();
    return QString::fromLatin1(fields[col]);
}

QString startsWithCondition(const QString& field, const QString& text, QVariantList& params) {
    // Two values go in for the two placeholders, lower bound included and upper bound excluded.
    // The condition must stand in the SQL where these values stand in params, since placeholders
    // are matched by order.
    params << text << db::prefixEnd(text);
    return QStringLiteral("%1 >= ? COLLATE NOCASE and %1 < ? COLLATE NOCASE").arg(field);
}

void SelectionConditions::startsWith(const QString& field, const QString& typed) {
    const QString v = vb::Trim(typed);
    if (!v.isEmpty()) conds << startsWithCondition(field, v, params);
}

void SelectionConditions::code(const QString& field, const QString& rowText) {
    // An empty code adds no condition. That happens on the "999" row, on an empty box and on a
    // text that begins with a dash.
    const QString c = isAllRow(rowText) ? QString() : rowCode(rowText);
    if (!c.isEmpty()) equals(field, c);
}

void SelectionConditions::equals(const QString& field, const QVariant& value) {
    conds << field + QStringLiteral(" = ?");
    params << value;
}

SqlText SelectionConditions::select(const QString& table) const {
    SqlText q{QStringLiteral("Select * from ") + table, params};
    if (!conds.isEmpty()) q.sql += QStringLiteral(" where ") + conds.join(QStringLiteral(" and "));
    return q;
}

// The list builds its own selection in SQL, its columns named here; an
// article itself is read and written through its record (data/articles.h).
SqlText buildSelection(const Selection& s, const QString& table) {
    // With ref "AB", family "010- Vins", type "2" and the rest empty, the conditions are "ref_art
    // >= ? COLLATE NOCASE and ref_art < ? COLLATE NOCASE and fam_art = ? and art_stk = ?", and the
    // values are "AB", its upper bound, "010" and "O".
    SelectionConditions c;
    c.startsWith(QStringLiteral("ref_art"), s.ref);
    c.startsWith(QStringLiteral("col_art"), s.col);
    c.code(QStringLiteral("fam_art"), s.family);
    c.code(QStringLiteral("sfam_art"), s.subFamily);
    c.startsWith(QStringLiteral("ref_stk"), s.stk);
    if (s.type.startsWith('2')) c.equals(QStringLiteral("art_stk"), QStringLiteral("O"));
    return c.select(table);
}

SqlText articleByKey(const QString& ref, const QString& col, const QString& table) {
    return {QStringLiteral("Select * from ") + table + QStringLiteral(" where ref_art = ? and col_art = ?"), {ref, col}};
}

SqlText supplierPricesOf(const QString& ref, const QString& col) {
    return {QStringLiteral("Select * from strfouach where fouach_ref = ? and fouach_col = ? order by fouach_fou"),
            {ref, col}};
}

QString rowCode(const QString& rowText) {
    const int dash = rowText.indexOf('-');
    // "010- Vins" gives "010", and so does a typed " 010 ". With a dash the left part is returned
    // untrimmed, so rows need the dash directly after the code.
    if (dash < 0) return rowText.trimmed();
    return rowText.left(dash);
}

bool isPromptRow(const QString& rowText) { return rowText.left(7) == QLatin1String("Choisir"); }

bool isAllRow(const QString& rowText) { return rowText.left(3) == QLatin1String("999"); }

KeyCheck checkKey(const QString& ref, bool rowExists, bool adding, bool modifying) {
    if (ref.isEmpty()) return KeyCheck::Missing;
    if (rowExists && adding) return KeyCheck::AlreadyExists;
    if (!rowExists && modifying) return KeyCheck::NotFound;
    return KeyCheck::Save;
}

std::array<QString, 4> sortKeys(const QString& ref) {
    // Parts the reference does not have keep the "0" set here. "QM 12/3-4" gives QM, 12, 3, 4; "QM
    // 12-3" gives QM, 12, 3, 0; "QM" gives QM, 0, 0, 0.
    std::array<QString, 4> k{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    QString s = vb::Trim(ref);
    int sp = s.indexOf(' ');
    if (sp < 0) {
        k[0] = s;
        return k;
    }
    k[0] = s.left(sp);
    s = s.mid(sp + 1);
    const int slash = s.indexOf('/');
    const int dash = s.indexOf('-');
    // The slash is looked for before the dash, as with both present the dash separates the third
    // key from the fourth. A dash standing before the slash stays in the second key: "12-3/4"
    // gives "12-3" and "4".
    if (slash >= 0) {
        k[1] = s.left(slash);
        s = s.mid(slash + 1);
        const int d = s.indexOf('-');
        if (d >= 0) {
            k[2] = s.left(d);
            k[3] = s.mid(d + 1);
        } else {
            k[2] = s;
        }
    } else if (dash >= 0) {
        k[1] = s.left(dash);
        k[2] = s.mid(dash + 1);
    } else {
        k[1] = s;
    }
    return k;
}

QString qtyText(double v) { return vb::Format(v, QStringLiteral("####0.00")); }
QString priceText(double v) { return vb::Format(v, QStringLiteral("###0.0000")); }

// Mid counts characters from 1: "20120315" gives "15/03/2012".
QString inventoryDateText(const QString& d) { return vb::Mid(d, 7, 2) + '/' + vb::Mid(d, 5, 2) + '/' + vb::Mid(d, 1, 4); }

QString picturePath(const QString& dataFolder, const QString& name) {
    QString folder = dataFolder;
    while (folder.endsWith('\\') || folder.endsWith('/')) folder.chop(1);
    return folder + QStringLiteral("\\images\\") + name + QStringLiteral(".BMP");
}

MaterialPrice materialPrice(double qtyPercent, double lastPurchasePrice) {
    return {vb::Format(lastPurchasePrice, QStringLiteral("####0.00")),
            vb::Format(qtyPercent / 100.0 * lastPurchasePrice, QStringLiteral("####0.00"))};
}

QString firstNotNumber(const std::vector<NumberBox>& boxes) {
    for (const NumberBox& b : boxes)
        if (b.text.trimmed().isEmpty() || data::readNumberBox(b.text, {b.caption, b.kind}).notANumber) return b.caption;
    return QString();
}

QString supplierPriceRefusal(const SupplierPriceEntry& e) {
    // A price must belong to an article.
    if (e.articleRef.isEmpty()) return e.keyMissing;
    if (e.supplierRequired && e.supplier.trimmed().isEmpty())
        return QStringLiteral("Choisissez un fournisseur : le prix n'est pas enregistré");
    const QString bad = firstNotNumber({{QStringLiteral("Prix d'achat chez le fournisseur"), e.price},
                                        {QStringLiteral("Prix d'achat au M2"), e.pricePerM2}});
    if (!bad.isEmpty()) return QStringLiteral("La zone \"%1\" doit contenir un nombre : le prix n'est pas enregistré").arg(bad);
    return QString();
}

QString firstOutOfRange(const std::vector<NumberBox>& boxes) {
    // A refused reading that is still a number is taken as a range refusal. Texts that are no
    // number are passed over, so firstNotNumber has to run first for them to be caught.
    for (const NumberBox& b : boxes)
        if (const data::NumberReading r = data::readNumberBox(b.text, {b.caption, b.kind}); !r.accepted() && !r.notANumber)
            return b.caption;
    return QString();
}

bool isTextArticle(const QString& col) { return col == QLatin1String("TXT"); }

namespace {

// The beverage card's own checks, once the common ones are passed.
CardCheck checkBeverageCard(const CardEntry& e, const BeverageCardEntry& b, CardCheck c) {
    // c is this function's own copy and arrives from checkCard with save already true, so a
    // refusal has to switch it off.
    const auto refuse = [&c](const QString& message, CardField focus) {
        c.save = false;
        c.message = message;
        c.warning = true;
        c.focus = focus;
        return c;
    };
    // This test comes before the exemption of text articles, so a deleted text article cannot be
    // changed either. refuse turns the warning on, and this case takes it back.
    if (b.storedDeleted && e.modifying) {
        refuse(QStringLiteral("Référence supprimée - Modification impossible"), CardField::None);
        c.warning = false;
        c.showStored = true;
        return c;
    }
    if (isTextArticle(e.col)) return c;
    if (!firstNotNumber({{QStringLiteral("Rétrocession Cave (P.Vente 11)"), b.cellarPrice}}).isEmpty())
        return refuse(QStringLiteral("La zone \"Rétrocession Cave (P.Vente 11)\" doit contenir un nombre : la fiche n'est pas "
                                     "enregistrée"),
                      CardField::CellarPrice);
    // The duty code is one of the card's duty buttons: the invoice lines
    // store it as a number and the duty is computed from it. A digit code the
    // card already held (a code of another file, "4") is kept as it was.
    const QString& duty = b.dutyCode;
    // All the conditions are needed: the article is being changed, its code is the stored one, and
    // that is a single digit. A stored "4" left alone passes; changing "1" to "4" is refused
    // unless the card offers "4".
    const bool keptDigit = e.modifying && b.storedDutyCode == duty && duty.size() == 1 && duty[0] >= QLatin1Char('0') &&
                           duty[0] <= QLatin1Char('9');
    if (!b.dutyCodes.contains(duty) && !keptDigit)
        return refuse(QStringLiteral("Le code droit « %1 » n'existe pas : choisissez l'un des codes %2 (DRM - ETAT 161). "
                                     "La fiche n'est pas enregistrée.")
                          .arg(duty, b.dutyCodes.join(QStringLiteral(", "))),
                      CardField::DutyCode);
    using K = data::NumberKind;
    // Entry i describes b.figures[i], so the order and number of entries must follow
    // BeverageCardEntry::figures. The kind sets which numbers a figure accepts.
    const struct {
        const char* subject;
        K kind;
    } figures[] = {
        {"Contenance Unitaire", K::PositiveQuantity},
        {"Quantité / Caisse", K::PositiveQuantity},
        {"Volume Alcool Pur", K::Fraction},
        {"Nombre Dégré au Litre", K::Percent},
        {"Contenance de l'unité de vente en litre", K::PositiveQuantity},
        {"Valeur de Consigne", K::PositiveAmount},
        {"Valeur d'Inventaire", K::PositiveAmount},
    };
    for (size_t i = 0; i < b.figures.size(); ++i) {
        const data::NumberReading r = data::readNumberBox(
            b.figures[i], {QStringLiteral("La zone \"%1\"").arg(QString::fromUtf8(figures[i].subject)), figures[i].kind});
        if (r.accepted()) continue;
        c.figure = int(i);
        return refuse(r.refusal + QStringLiteral(" La fiche n'est pas enregistrée."), CardField::Figure);
    }
    return c;
}

} // namespace

QString keyRefusal(KeyCheck check) {
    switch (check) {
    case KeyCheck::AlreadyExists: return QStringLiteral("Cette Référence existe déjà");
    case KeyCheck::NotFound: return QStringLiteral("Cette Référence n'existe pas");
    case KeyCheck::Missing:
    case KeyCheck::Save: break;
    }
    return QString();
}

QString sheetRefusal(const std::optional<data::ArticleRecord>& stored) {
    // a new article has no sheet before its first save
    if (!stored) return keyRefusal(KeyCheck::NotFound);
    if (stored->ownStock.value() == QLatin1String("N")) return QStringLiteral("impossible -- Cette référencen'est pas stockée");
    return QString();
}

CardCheck checkCard(const CardEntry& e) {
    CardCheck c;
    c.label = e.label;
    // save is false from the start and stays so until the common checks have passed, so refusing
    // only needs a message and a focus.
    const auto refuse = [&c](const QString& message, CardField focus) {
        c.message = message;
        c.focus = focus;
        return c;
    };
    if (e.ref.isEmpty()) return refuse(QStringLiteral(" Référence obligatoire"), CardField::Reference);
    const KeyCheck key = checkKey(e.ref, e.rowExists, e.adding, e.modifying);
    switch (key) {
    case KeyCheck::Missing: return c;
    // the card keeps what was typed: only the reference has to change
    case KeyCheck::AlreadyExists: return refuse(keyRefusal(key), CardField::Reference);
    case KeyCheck::NotFound: return refuse(keyRefusal(key), CardField::None);
    case KeyCheck::Save: break;
    }
    const bool text = isTextArticle(e.col);
    if (!text)
        for (size_t i = 0; i < e.codeLists.size(); ++i)
            if (isPromptRow(e.codeLists[i]) || e.codeLists[i].isEmpty()) {
                c.codeList = int(i);
                return refuse(QStringLiteral("Une codification est manquante !!"), CardField::CodeList);
            }
    // A text article without a label takes the first 40 characters of its comment. The label is
    // then tested again, so it is refused only when that start is blank too. e.label itself keeps
    // what was typed.
    if (vb::Trim(c.label).isEmpty() && text && e.labelRequired) c.label = vb::Left(e.memo, 40);
    if (vb::Trim(c.label).isEmpty() && e.labelRequired)
        return refuse(text ? QStringLiteral("Le libellé est obligatoire : saisissez un libellé ou un commentaire")
                           : QStringLiteral("Le libellé est obligatoire"),
                      CardField::Label);
    if (!text) {
        std::vector<NumberBox> numbers;
        // Prices are numbered from 1 in the captions but from 0 in both lists. Captions should be
        // filled and distinct, as they alone identify a refused box below.
        for (int i = 1; i <= 20; ++i)
            numbers.push_back({e.priceCaptions.value(i - 1, QStringLiteral("P.Vente %1").arg(i)), e.prices[size_t(i - 1)]});
        numbers.push_back({QStringLiteral("Dernier Prix d'Achat"), e.lastPurchase});
        numbers.push_back({QStringLiteral("Prix d'Achat Moyen"), e.averagePurchase});
        // Boxes that do not apply are left out, because an empty one counts as no number and would
        // block the save.
        if (e.stocked) {
            const auto quantity = data::NumberKind::PositiveQuantity;
            numbers.push_back({QStringLiteral("Stock d'alerte"), e.alert, quantity});
            if (e.manufacturing) {
                numbers.push_back({QStringLiteral("Quantité minimum à commander"), e.minimum, quantity});
                numbers.push_back({QStringLiteral("Quantité maximum à commander"), e.maximum, quantity});
            }
        }
        // The boxes are all tested for being numbers before their range is looked at: with price 1
        // too large and the alert stock "abc", the alert stock is reported.
        const QString bad = firstNotNumber(numbers);
        if (!bad.isEmpty())
            return refuse(QStringLiteral("La zone \"%1\" doit contenir un nombre : la fiche n'est pas enregistrée").arg(bad),
                          CardField::None);
        const QString tooLarge = firstOutOfRange(numbers);
        if (!tooLarge.isEmpty()) {
            const auto box = std::find_if(numbers.begin(), numbers.end(), [&](const NumberBox& b) { return b.caption == tooLarge; });
            if (box->text.trimmed().startsWith(QLatin1Char('-')))
                return refuse(QStringLiteral("La zone \"%1\" ne peut pas contenir un nombre négatif : la fiche n'est pas "
                                             "enregistrée").arg(tooLarge),
                              CardField::None);
            return refuse(QStringLiteral("La zone \"%1\" dépasse la valeur la plus grande permise : la fiche n'est pas "
                                         "enregistrée").arg(tooLarge),
                          CardField::None);
        }
    }
    // Set before the beverage checks, which can only withdraw it.
    c.save = true;
    if (e.beverage) return checkBeverageCard(e, *e.beverage, c);
    return c;
}

} // namespace masters::articles
