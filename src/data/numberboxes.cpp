// The number boxes of every screen: French forms and ranges.
#include "data/numberboxes.h"

#include "platform/vb/money.h"
#include "platform/vb/vb.h"

#include <cmath>

namespace data {

namespace {

// Writes a limit for a refusal sentence. Any fraction is shown as ",99", so a limit passed here
// must be whole or end in .99; the minus sign is added by the caller.
QString grouped(double limit) {
    // "999 999 999,99", "9 999 999"
    const bool cents = limit != std::floor(limit);
    QString whole = QString::number(qint64(std::floor(limit)));
    // Spaces go in from the right, so the positions still to come do not shift: "9999999" becomes
    // "9999 999", then "9 999 999".
    for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, QChar(' '));
    return cents ? whole + QStringLiteral(",99") : whole;
}

} // namespace

std::optional<double> numberIn(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // The French forms and the point; no exponent, no second separator, no
    // letters: what Money reads, and the whole-number forms of a count.
    if (const std::optional<vb::Money> m = vb::Money::parse(t)) return m->toDouble();
    // A second reading, for figures too large for Money only: it lets readNumberBox answer that
    // the value is out of range instead of calling it no number. A text Money refuses whose value
    // is 9e14 or less stays refused.
    double plain = 0;
    if (!t.contains(QChar('e'), Qt::CaseInsensitive) && vb::TryCDbl(t, plain) && std::isfinite(plain) &&
        std::fabs(plain) > 9e14)
        return plain;   // written in a French form, but beyond what money holds
    return std::nullopt;
}

// Trims and reads the text, then tests the value against the box's kind. notANumber is set for a
// missing or unreadable figure only; a figure outside its range has a refusal with notANumber left
// false.
NumberReading readNumberBox(const QString& text, const NumberBox& box) {
    NumberReading r;
    const QString shown = text.trimmed();
    if (shown.isEmpty()) {
        if (box.required) {
            r.refusal = QStringLiteral("%1 ne peut pas être vide.").arg(box.subject);
            r.notANumber = true;
        }
        return r;   // an empty box is 0
    }
    const std::optional<double> n = numberIn(shown);
    if (!n) {
        // Both values go in one arg call, which fills the places in a single pass: a "%1" typed in
        // the box is shown as typed.
        r.refusal = QStringLiteral("%1 « %2 » n'est pas un nombre.").arg(box.subject, shown);
        r.notANumber = true;
        return r;
    }
    r.value = *n;
    switch (box.kind) {
    case NumberKind::Percent:
        if (r.value < 0 || r.value > 100)
            r.refusal = QStringLiteral("%1 « %2 » n'est pas entre 0 et 100.").arg(box.subject, shown);
        break;
    case NumberKind::Count:
        // Sign and wholeness come before the limit, so -3 and 12,5 both get the whole-number
        // sentence.
        if (r.value < 0 || r.value != std::floor(r.value))
            r.refusal = QStringLiteral("%1 « %2 » n'est pas un nombre entier positif.").arg(box.subject, shown);
        else if (r.value > kCountLimit)
            r.refusal = QStringLiteral("%1 « %2 » dépasse %3.").arg(box.subject, shown, grouped(kCountLimit));
        break;
    case NumberKind::Fraction:
        if (r.value < 0 || r.value > 1)
            r.refusal = QStringLiteral("%1 « %2 » n'est pas entre 0 et 1.").arg(box.subject, shown);
        break;
    case NumberKind::PositiveQuantity:
    case NumberKind::PositiveAmount:
        // The break keeps this sentence: without it, a large negative figure would go on to the
        // limit test below and have its refusal replaced.
        if (r.value < 0) {
            r.refusal = QStringLiteral("%1 « %2 » : un nombre négatif n'est pas permis.").arg(box.subject, shown);
            break;
        }
        [[fallthrough]];
    case NumberKind::Quantity:
    case NumberKind::Amount: {
        // The high limit serves for both signs, as the signed ranges are symmetric; a value equal
        // to the limit is accepted.
        const double limit = rangeOf(box.kind).high;
        const bool positive = box.kind == NumberKind::PositiveQuantity || box.kind == NumberKind::PositiveAmount;
        if (std::fabs(r.value) > limit)
            r.refusal = QStringLiteral("%1 « %2 » est hors des limites : de %3 à %4.")
                            .arg(box.subject, shown, positive ? QStringLiteral("0") : QStringLiteral("-") + grouped(limit),
                                 grouped(limit));
        break;
    }
    }
    // A refused figure does not leave this function: value is 0 whenever refusal is set, so
    // callers must look at accepted() to tell it from a real 0.
    if (!r.accepted()) r.value = 0;
    return r;
}

NumberRange rangeOf(NumberKind kind) {
    switch (kind) {
    case NumberKind::Quantity: return {-kQuantityLimit, kQuantityLimit};
    case NumberKind::Amount: return {-kAmountLimit, kAmountLimit};
    case NumberKind::Percent: return {0, 100};
    case NumberKind::Count: return {0, kCountLimit};
    case NumberKind::PositiveQuantity: return {0, kQuantityLimit};
    case NumberKind::PositiveAmount: return {0, kAmountLimit};
    case NumberKind::Fraction: return {0, 1};
    }
    // Reached only by a value outside the enum, which kindIn could produce since it casts the
    // stored integer unchecked.
    return {-kAmountLimit, kAmountLimit};
}

namespace {
constexpr const char* kNumberKindProperty = "zendaroNumberKind";
// Each column has its own property on the grid, such as "zendaroNumberKind.3" for column 3, apart
// from the unnumbered one of a box.
QByteArray columnProperty(int column) { return QByteArray(kNumberKindProperty) + '.' + QByteArray::number(column); }
// A null object and a property never set both give nothing, so an undeclared box is not mistaken
// for the kind numbered 0.
std::optional<NumberKind> kindIn(const QObject* o, const QByteArray& property) {
    const QVariant v = o ? o->property(property.constData()) : QVariant();
    if (!v.isValid()) return std::nullopt;
    return NumberKind(v.toInt());
}
} // namespace

void declareNumberBox(QObject* box, NumberKind kind) {
    if (box) box->setProperty(kNumberKindProperty, int(kind));
}

std::optional<NumberKind> declaredNumberKind(const QObject* box) { return kindIn(box, kNumberKindProperty); }

void declareNumberColumn(QObject* grid, int column, NumberKind kind) {
    if (grid) grid->setProperty(columnProperty(column).constData(), int(kind));
}

std::optional<NumberKind> declaredColumnKind(const QObject* grid, int column) {
    return kindIn(grid, columnProperty(column));
}

// Needed because two figures can each be within their box's range and still multiply beyond it:
// 9999999 × 101 is 1009999899, which is refused. The sign does not matter, and a product equal to
// the limit passes.
QString lineAmountRefusal(double quantity, double price) {
    if (std::fabs(quantity * price) <= kAmountLimit) return QString();
    return QStringLiteral("Le montant de la ligne (quantité × prix) dépasse %1 : vérifiez la quantité et le prix.")
        .arg(grouped(kAmountLimit));
}

} // namespace data
