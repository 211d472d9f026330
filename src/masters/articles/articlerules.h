#pragma once
// Rules of the article file that need no window: the list query and its sort,
// the article key checks, the QM sort keys of a reference, the look-up row
// texts and the number forms of the card.
#include "data/articles.h"
#include "data/numberboxes.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace masters::articles {

// The article table of the standard screens; an article file of another
// year names its own in its screen profile.
inline const QString kArticleTable = QString::fromLatin1(data::kArticleTable);

// SQL text with its bound values.
struct SqlText {
    QString sql;
    QVariantList params;
    // The same statement with the values written as quoted literals: the form
    // handed to other screens in gl_req_sql.
    QString display() const;
    SqlText operator+(const QString& tail) const { return {sql + tail, params}; }
};

// Sort clause of the article list of an edition.
QString sortClause(const QString& edition);
// Field shown by a column of the article list (0..11); "" outside.
QString headingField(int col);

// The selection frame of the article list.
struct Selection {
    QString ref;          // start of ref_art
    QString col;          // start of col_art
    QString stk;          // start of ref_stk
    QString family;       // family combo text ("999..." = every family)
    QString subFamily;    // sub-family combo text
    QString type;         // article type text ("2..." = stock references only)
};
// Every article matching the selection, without its sort clause.
SqlText buildSelection(const Selection& s, const QString& table = kArticleTable);
// The condition that a field starts with a text, case ignored: a range of
// the field's values (its index serves it), the two bounds added to params.
QString startsWithCondition(const QString& field, const QString& text, QVariantList& params);

// The conditions of a list selection as they are added, with their values.
struct SelectionConditions {
    QStringList conds;
    QVariantList params;
    // The field starts with the text typed (blanks around it dropped); an
    // empty text adds nothing.
    void startsWith(const QString& field, const QString& typed);
    // The field holds the code of a look-up box's row, unless the box is on
    // its "every code" row ("999 ...").
    void code(const QString& field, const QString& rowText);
    // The field equals a value.
    void equals(const QString& field, const QVariant& value);
    // "Select * from " + the article table, with the conditions joined by
    // and. The table name is the screen profile's, never a typed text.
    SqlText select(const QString& table = kArticleTable) const;
};

// Query of one article by its key.
SqlText articleByKey(const QString& ref, const QString& col, const QString& table = kArticleTable);
// Supplier prices of one article, in supplier order.
SqlText supplierPricesOf(const QString& ref, const QString& col);

// Code of a look-up row "code- label": the text before the first "-"; a text
// without "-" is taken whole (a code typed in the box), trimmed.
QString rowCode(const QString& rowText);
// A card combo still on its prompt row ("Choisir ...").
bool isPromptRow(const QString& rowText);
// A selection combo on its "all" row ("999 ...").
bool isAllRow(const QString& rowText);

// What the save of a card does with the key typed.
enum class KeyCheck { Missing, AlreadyExists, NotFound, Save };
KeyCheck checkKey(const QString& ref, bool rowExists, bool adding, bool modifying);
// The refusal of a key checked against the file: a new article under a key
// already used, a change of an article no longer there ("" otherwise). The
// card says the first also when the key box is left and when another
// workstation took the key meanwhile.
QString keyRefusal(KeyCheck check);
// Said when the stock reference typed on a card names no stored article (the
// card keeps what was typed).
inline const QString kUnknownStockReference = QStringLiteral("ATTENTION - Cette Référence n'existe pas");

// The refusal of opening the manufacturing sheet of the card's article: an
// article not saved yet (`stored` nothing), or one stocked under another's
// reference ("" opens it).
QString sheetRefusal(const std::optional<data::ArticleRecord>& stored);

// The four QM sort keys of a reference.
std::array<QString, 4> sortKeys(const QString& ref);

// Number forms of the card.
QString qtyText(double v);            // "####0.00"
QString priceText(double v);          // "###0.0000"
// "yyyymmdd" shown as characters 7-8 "/" 5-6 "/" 1-4 ("" gives "//").
QString inventoryDateText(const QString& yyyymmdd);
// Picture file of an article: the data folder, "images", the name, ".BMP".
QString picturePath(const QString& dataFolder, const QString& name);

// QM: unit price and cost of a material line when its material's last
// purchase price changes (both "####0.00").
struct MaterialPrice { QString pu; QString coutm; };
MaterialPrice materialPrice(double qtyPercent, double lastPurchasePrice);

// Number boxes of a card checked before anything is written, read as every
// number box is (data/numberboxes): the caption of the first box whose text
// is empty or no number, "" when all are numbers.
struct NumberBox {
    QString caption;
    QString text;
    // a price may be negative (a deposit given back); stock figures are not
    data::NumberKind kind = data::NumberKind::Amount;
};
QString firstNotNumber(const std::vector<NumberBox>& boxes);
// The caption of the first box holding a number its field cannot hold (too
// large, or negative where the field is not), "" when none.
QString firstOutOfRange(const std::vector<NumberBox>& boxes);

// What the beverage card holds beside the common card when it is saved.
struct BeverageCardEntry {
    bool storedDeleted = false;           // the stored article is marked deleted
    QString cellarPrice;                  // "Rétrocession Cave (P.Vente 11)"
    QString dutyCode;                     // txtdrt
    QStringList dutyCodes;                // the codes of the card's duty buttons
    QString storedDutyCode;               // the code the stored article holds ("" for a new one)
    // The figures the duty and the retrocession are computed from, as typed:
    // unit contents, quantity per case, pure alcohol, degrees, litres,
    // deposit value and inventory value (P.Vente 11 to 17).
    std::array<QString, 7> figures;
};

// What the card holds when it is saved.
struct CardEntry {
    QString ref, col;
    QString label, memo;
    bool rowExists = false;               // an article is stored under the key
    bool adding = false, modifying = false;
    // The texts of the coded lists that must hold a code, in the order they
    // are checked.
    std::vector<QString> codeLists;
    // The number boxes: selling prices 1 to 20, last and average purchase
    // prices, and for a stocked article its alert stock (and, where articles
    // are manufactured, the quantities to order).
    std::array<QString, 20> prices;
    QStringList priceCaptions;            // the captions of the price boxes ("P.Vente n" when empty)
    QString lastPurchase, averagePurchase, alert, minimum, maximum;
    bool stocked = false;
    bool manufacturing = false;
    bool labelRequired = true;            // an empty designation is refused
    std::optional<BeverageCardEntry> beverage;   // the beverage card's own boxes
};
// The box a refusal sends the user back to.
enum class CardField { None, Reference, CodeList, Label, CellarPrice, DutyCode, Figure };
struct CardCheck {
    bool save = false;
    QString message;                      // "": refused without a word
    bool warning = false;                 // said with the exclamation icon
    CardField focus = CardField::None;
    int codeList = -1;                    // the list lacking its code (index into CardEntry::codeLists)
    int figure = -1;                      // the beverage figure refused (index into BeverageCardEntry::figures)
    bool showStored = false;              // the card shows the stored article again
    QString label;                        // the label saved: a text article without one takes its comment's start
};
// A text article ("TXT" as its colour) is a comment: no codes, no numbers.
bool isTextArticle(const QString& col);
// The checks of a card before anything is written, in the order the user
// meets them: the key, the codes, the label, the numbers, then the beverage
// card's own: a deleted article, the cellar price, the duty code and the
// duty figures. Every check of an article card is here.
CardCheck checkCard(const CardEntry& e);

// What the card's supplier price frame holds when its price is saved.
struct SupplierPriceEntry {
    QString articleRef;                   // the key the price goes under ("" for an article not saved)
    QString keyMissing;                   // the refusal when it has none (the screen's own words)
    QString supplier;                     // the supplier's code
    bool supplierRequired = false;        // a price needs its supplier
    QString price, pricePerM2;            // as typed
};
// The refusal of the supplier price, "" when it may be saved: the article's
// key, the supplier, then the two prices, which must be numbers.
QString supplierPriceRefusal(const SupplierPriceEntry& e);

} // namespace masters::articles
