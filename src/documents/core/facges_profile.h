#pragma once
// The document manager's differences between editions, one profile per
// edition: files, captions, visible controls, list order, kind entries, print
// forms, deletion and small hooks. The screen reads its profile; the
// header, lines and printing parts add their own settings here.
#include "data/document_kinds.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace documents {

// Who is working: edition, user or depot code, workstation code.
struct Context {
    QString edition;   // gl_spe_cod
    QString uti;       // gl_uti
    QString vqd;       // gl_vqd
    // The local document manager: its files number the invoices in one
    // series (no GV series below "500000"), XA's in the workstation's block.
    bool localFolder = false;
    bool atDepot(const QString& d) const { return uti == d; }
};

// The kind entry shown when the manager opens on a kind.
enum class ShownEntry {
    First,            // the text stays on the first entry
    NamedElseEmpty,   // the entry of the kind, empty text when there is none
    NamedElseFirst,   // the entry of the kind, else the first entry
};

// ---------------------------------------------------------------- document lines
// Which article a new line's quantity moves.
enum class StockKey {
    Own,                  // the line's own article
    LineStorage,          // the line's storage reference when it has one
    ArticleIfStocked,     // only an article held in stock, through its own storage reference
};
// What a written line moves on the article counters (and the depot stock).
struct LineBooking {
    bool moves = false;
    bool customerOrders = false;     // enc_art instead of stk3_art
    StockKey key = StockKey::Own;
    bool skipsDefective = false;     // colour "DEF" moves nothing
    bool depot = false;              // also the depot's exits (strdepot)
};

// A reference whose new line (colour "000") is followed by a text line: the
// label of that line; its memo is the memo of the reference's text article.
struct AutomaticText {
    QString reference;
    QString label;
};

struct PrintChoice {
    Context ctx;
    Kind kind = Kind::FAC;
    QString gvOstr;   // "O" / "N", as found at opening (GV)
    QString customer; // the customer code of the document printed
};

// Whose documents the manager lists: the customer file, or the supplier file
// of the supplier document manager. Its columns are the prefix followed by
// "cod", "nom", "vil", "cp", "resp".
struct Party {
    QString table = QStringLiteral("strclient");
    QString prefix = QStringLiteral("clt_");
    QString allRow = QStringLiteral("999999 # Tous les clients");
    QString chooseRow = QStringLiteral("999999 # Choisir un client");
    QString unknownCode = QStringLiteral("ce code client n'existe pas");
    QString field(const char* name) const { return prefix + QLatin1String(name); }
};

struct FacgesProfile {
    QString edition;
    Party party;

    // ---------------------------------------------------------------- placement
    // The local document manager: master data, accounting entries and the
    // documents in the workstation's local folder (GV's standard orders and
    // shortages stay in the data folder), presented as local delivery notes.
    bool localFolder = false;
    std::optional<Kind> fixedKind;          // kind the manager opens on (none: the kind asked)
    bool kindChosenInBox = false;           // the kind box lists every kind after singleKindEntry and sets
                                            // the one chosen; otherwise fixedKind is kept whatever is typed
    QString singleKindEntry;                // the kind box's item of fixedKind ("" = the kinds of the edition)
    QString fixedListCaption;               // caption of the list grid ("" = the kind's)
    bool leavesOutMarker = false;           // the marker header "DEB" is not listed

    // ---------------------------------------------------------------- supplier documents
    // The supplier document manager: kinds "APO" and "CDF" of the supplier
    // files, the supplier as the party, the currency combo, the delivery dates
    // of supplier orders, no payment term or due date.
    bool supplierDocuments = false;
    bool vehicleBlock = true;               // the vehicle block of the header (Frame6)

    // ---------------------------------------------------------------- opening
    bool keepsDesignedWidth = false;        // GV: the window keeps its width
    QString customersBelow;                 // GV "780000": only customer codes below it are listed ("" all)
    // The condition of that range led by `glue` (" where", " and"); "" without one.
    QString customersBelowCondition(const char* glue) const {
        return customersBelow.isEmpty() ? QString()
                                        : QLatin1String(glue) + QStringLiteral(" clt_cod < '") + customersBelow + QLatin1Char('\'');
    }
    bool standardOrdersAndShortages = false;// GV: typecde.mdb, frs_zendaro.mdb, the shortage pictures
    bool multiDepot = false;                // VK: depot stock, dealer types, depot options, "Servi par"
    QString surchargeRateField;             // "par1_tx" (YW), "par1_max" (GV): default rate of a new document
    QStringList textArticles;               // text articles read at opening (VK, IR)
    // GV: the standard order of a customer follows its written lines, except
    // for the customers from `standardOrdersSkippedFrom` to `...To` ("" none).
    QString standardOrdersSkippedFrom;
    QString standardOrdersSkippedTo;
    bool keepsStandardOrderOf(const QString& customer) const {
        if (standardOrdersSkippedFrom.isEmpty()) return true;
        return customer < standardOrdersSkippedFrom || customer > standardOrdersSkippedTo;
    }
    bool articleGridDimensions = false;     // VK: the look-up grid keeps its dimension columns
    bool showsLignage = false;              // XK: frame "LIGNAGE"
    bool showsCommercial = false;           // QM: frame "Commercial"
    bool showsStoragePanel = false;         // VK: storage place and dealer key
    bool showsStandardOrderButton = false;  // GV
    bool listShowsEmpreinte = false;        // GV: column "Empreinte" instead of "Commande"
    // Accounting file opened at opening (VK: not at the depots "45" and "72").
    std::function<bool(const Context&)> opensAccounting = [](const Context&) { return true; };

    // ---------------------------------------------------------------- kinds
    QString kind0Entry;                     // "0 - Les Commandes", "0 - Les AR Commandes" or none
    bool kind0OnlyAtDepot49 = false;        // VK
    bool kind0ListsDeliveryNotes = false;   // QM: entry "0" lists bonliv.mdb
    QString csgEntry;                       // "2 - ..." entry or none
    QString csgCaption;                     // caption of "CSG" (none: "LES documents" / "Les Bons de consignation")
    QString csgFile;                        // the edition's deposit-notes file
    bool deliveryAndInvoiceOnlyAtWQ = false;// IR
    bool archivedEntry = false;             // entry "5 - Les Factures archivées"
    bool archivedOnlyAtDepot49 = false;     // VK
    std::array<ShownEntry, 6> shownEntry{ShownEntry::First, ShownEntry::NamedElseEmpty, ShownEntry::First,
                                         ShownEntry::NamedElseEmpty, ShownEntry::NamedElseEmpty,
                                         ShownEntry::NamedElseEmpty};

    // ---------------------------------------------------------------- list
    QString defaultOrder = QStringLiteral(" order by fac_no DESC");
    bool depotTotals = false;               // VK: per-depot totals in the caption
    bool depotFilter = false;               // VK: depot options filter the list
    bool showsDeliveryLine5 = false;        // QM: txtliv5
    QString referenceCaption = QStringLiteral("Référence");   // TL: "Expédition"
    bool hidesDiscountBoxes = false;        // JQ: footer boxes Txtmaj and Txtesc
    bool doubleClickAsksPrint = false;      // GV

    // ---------------------------------------------------------------- conversions
    QString quoteTransferCaption;           // caption of cmdtransfert2 on quotes (VK, IR)
    bool representativesWithoutTransfers = false;   // IR: workstations "TS" and "FL"
    bool deliveryNoteTransfer = false;      // QM, IR: the transfer pair on delivery notes
    QString quoteConversion = QStringLiteral("XA_trsdev");
    bool quoteConversionRefusesTransferred = false;  // IR
    // An order becomes a delivery note of its own lines, marked transferred
    // (the multi-depot edition's and the trade edition's screens set theirs).
    QString orderConversion = QStringLiteral("IR_trscde");
    QString deliveryConversion = QStringLiteral("XA_trsblv");
    QString supplierOrderConversion;        // IR: delivery note to supplier order (second pair shown)

    // ---------------------------------------------------------------- hand-offs
    // Print form of the list's print button ("" = none: the globals are written only).
    std::function<QString(const PrintChoice&)> printForm = [](const PrintChoice&) { return QString(); };
    bool deliveryNotesRemovedWhole = false; // QM: deleting a delivery note removes its header too

    // ---------------------------------------------------------------- document lines
    int lineNumberStep = 5;                 // GV: 3
    bool beverageLines = false;             // GV: three-decimal prices, packaging, cases, deposits,
                                            // standard order, "DEF"/"GRA", stock-out warning
    bool refusesStorageOnly = false;        // VK: drt_art "O" is not invoiced
    bool cataloguePrice = false;            // VK: txtcat from tariff 1, shown when the price is 0
    bool specialPrices = false;             // EH, GV, VK: strtarspe
    bool pricesIncludeVat = false;          // JQ: tariffs of the _art series, TTC entry, fac_ttc
    bool pautoDiscounts = false;            // VK: strparrempa for P.Auto articles
    bool unitFactors = false;               // UV: net price divided by the unit code's factor
    QList<AutomaticText> automaticTexts;    // VK: text line after DECHET, OP0..OP4, ...
    bool lineStorageReference = false;      // VK, QM: storage reference of a line, checked
    bool depotStockOnLine = false;          // VK: depot stock shown and moved
    bool articleStockOnLine = false;        // JQ, GV, YB: stock figure shown
    bool outstandingStockOnLine = false;    // QM: stock less outstanding orders, weight
    bool dateLines = false;                 // EH: reference "DATE"
    bool lineChangeOnlyPrice = false;       // GV: a changed line keeps quantity, article, colour
    bool noLineChange = false;              // VK: a double click loads no line
    bool lineChangeOnlyDeliveryNotes = false;   // QM
    bool lineTtcEntryFirst = false;         // JQ: a new line starts in TTC
    QString libsCaption = QStringLiteral("Libellé sus");   // TL: " Client"
    // Where the focus goes when the second label box Txtlibs is left.
    enum class AfterLibs { TabOrder, Lineage, Quantity };
    AfterLibs afterLibs = AfterLibs::TabOrder;              // XK: txtjoueur, TL: Txtqtel
    // Unit boxes of a line (Txtuni, Txtnbre, Txtori and the labels Label41,
    // Label47, Label28) shown on a new line, on a line loaded for a change and
    // once the line's article is known.
    QStringList unitBoxesOnAdd;             // TL: all; IR, QR, UE, DQ: Txtuni, Label41
    QStringList unitBoxesOnChange;          // TL, UV: all; IR, QR, UE, DQ: Txtuni, Label41
    QStringList unitBoxesOnArticle;         // TL, UV: all; NB: Txtuni, Label28; QR, UE, DQ: Txtuni, Label41
    bool unitAfterQuantity = false;         // UJ: Txtuni shown once the quantity is typed
    bool supplierReferenceOnLine = false;   // EK: txtrefedt holds the article's supplier reference
    bool salePriceWithoutNetPrice = false;  // IR: a line without fac_px shows its sale price
    // Where the focus goes once the article of a line is known.
    enum class AfterArticle { Edition, Libs, Lib };
    AfterArticle afterArticle = AfterArticle::Edition;   // TL: Txtlibs; UJ, WU, YV, XA, UV: Txtlib
    QStringList lineFieldsOnAdd;            // fields of the edition written on a new line
    QStringList lineFieldsOnChange;         // ... and on a changed line
    std::function<LineBooking(Kind)> lineBooking = [](Kind k) {
        if (k == Kind::FAC || k == Kind::CSG) return LineBooking{true, false, StockKey::ArticleIfStocked, false, false};
        return LineBooking{};
    };

    // ================================================================ header half
    bool showsCustomerMemoWithLines = false;   // IR, GV: the customer's memo beside the lines
    bool automaticTextLines = false;           // IR: lines "001" (quotes) and "999" of a new document
    bool correctsInvoicingAddress = false;     // QM: a transferred document may have its invoicing address corrected
    bool correctsExciseNumber = false;         // GV: a transferred document may have its excise number corrected
    bool warnsOutstanding = false;             // GV: balance above the customer's allowed outstanding
    bool asksExciseDocument = false;           // GV: the footer asks whether the invoice travels under an excise document
    bool checksHeaderWithFooter = false;       // YB: showing the footer checks and saves the header
    bool deliveryReference = false;            // VK, TL: the delivery-note reference Txtnumbl
    // VK: the customer whose payment code follows the running total of an
    // invoice: `above` the total, the code `high`, else `low`.
    struct TotalTerm {
        QString customer;                      // "" = none
        double above = 127;
        QString high = QStringLiteral("15");
        QString low = QStringLiteral("03");
    } totalTerm;
    bool recordsHeaderTotal = false;           // QM: the final save keeps the total before VAT
    bool beverageHeader = false;               // GV: packaging and excise fields, payment code "11"
    QString surchargeCaption = QStringLiteral("% Majoration");   // GV "Frais/fact.", YW "% déchets"
    bool deliveryNotesWithoutFooterAmounts = false;   // IR: no discount, surcharge, deposit on delivery notes
    // The vehicle block writes make, model and VIN over the delivery lines of
    // the header only in the garage editions; elsewhere the delivery address
    // typed or taken from the customer is kept.
    bool vehicleBlockWritesDelivery = false;   // OZ, OJ, KS, YW
};

// The profile of an edition code (an unknown code gets the standard profile
// with its own code).
const FacgesProfile& facgesProfile(const QString& edition);
// The profile of the supplier document manager (its one edition).
const FacgesProfile& supplierDocumentsProfile();
// The profile of the local document manager of an edition.
const FacgesProfile& localDocumentsProfile(const QString& edition);
// Print form of the local document manager's print button ("" = none).
QString localPrintForm(const PrintChoice& c);

} // namespace documents
