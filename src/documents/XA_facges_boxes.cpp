// Document manager: what its boxes accept. A number box reads the French forms
// of a number within its range (doc_numbers.h) and refuses anything else in a
// sentence naming it; a text box holds no more than its field.
#include "documents/XA_facges.h"
#include "documents/core/conversion_dates.h"
#include "documents/core/doc_numbers.h"

#include "data/catalogue.h"
#include "data/document_queries.h"
#include "platform/ui/msgbox.h"

#include <QApplication>

using namespace documents;

namespace {

struct BoxOfNumber {
    ui::TextBox* XA_facges::*box;
    const char* subject;
    NumberKind kind;
};

// The number boxes a user types, line, header and footer.
const BoxOfNumber kNumberBoxes[] = {
    {&XA_facges::Txtqtel, "La quantité", NumberKind::Quantity},
    {&XA_facges::Txtpx, "Le prix unitaire", NumberKind::Amount},
    {&XA_facges::Txtremx, "La remise", NumberKind::Percent},
    // the beverage boxes of a line: cases, units, packaging
    {&XA_facges::txtnc, "Le nombre de caisses", NumberKind::Quantity},
    {&XA_facges::txtqc, "La quantité de cols", NumberKind::Quantity},
    {&XA_facges::Txtemb, "La quantité d'emballages", NumberKind::Quantity},
    {&XA_facges::txtpemb, "Le prix de l'emballage", NumberKind::Amount},
    {&XA_facges::txtkm, "Le kilométrage", NumberKind::Count},
    {&XA_facges::Txtrem, "Le taux de remise", NumberKind::Percent},
    {&XA_facges::Txtesc, "Le taux d'escompte", NumberKind::Percent},
    {&XA_facges::Txtmaj, "La majoration", NumberKind::Amount},
    {&XA_facges::Txtacpt, "L'acompte", NumberKind::Amount},
    {&XA_facges::Txtexo, "Le montant exonéré", NumberKind::Amount},
    {&XA_facges::Txtport, "Le montant des frais de port", NumberKind::Amount},
};

// Header and footer boxes checked before the header is saved.
const BoxOfNumber* const kHeaderNumberBoxes = kNumberBoxes + 7;

struct BoxOfText {
    ui::TextBox* XA_facges::*box;
    const char* table;
    const char* field;
};

const BoxOfText kTextBoxes[] = {
    {&XA_facges::Txtint, data::kDocumentHeaderTable, "fac_int"},
    {&XA_facges::Txtnom, data::kDocumentHeaderTable, "fac_nom"},
    {&XA_facges::Txtnumbl, data::kDocumentHeaderTable, "fac_blint"},
    {&XA_facges::Txtad1, data::kDocumentHeaderTable, "fac_ad1"},
    {&XA_facges::Txtad2, data::kDocumentHeaderTable, "fac_ad2"},
    {&XA_facges::Txtad3, data::kDocumentHeaderTable, "fac_ad3"},
    {&XA_facges::Txtcp, data::kDocumentHeaderTable, "fac_cp"},
    {&XA_facges::Txtvil, data::kDocumentHeaderTable, "fac_vil"},
    {&XA_facges::txtad1c, data::kDocumentHeaderTable, "fac_ad1c"},
    {&XA_facges::txtad2c, data::kDocumentHeaderTable, "fac_ad2c"},
    {&XA_facges::txtad3c, data::kDocumentHeaderTable, "fac_ad3c"},
    {&XA_facges::txtcpc, data::kDocumentHeaderTable, "fac_cpc"},
    {&XA_facges::txtvilc, data::kDocumentHeaderTable, "fac_vilc"},
    {&XA_facges::Txtliv1, data::kDocumentHeaderTable, "fac_liv1"},
    {&XA_facges::Txtliv2, data::kDocumentHeaderTable, "fac_liv2"},
    {&XA_facges::Txtliv3, data::kDocumentHeaderTable, "fac_liv3"},
    {&XA_facges::Txtliv4, data::kDocumentHeaderTable, "fac_liv4"},
    {&XA_facges::txtliv5, data::kDocumentHeaderTable, "fac_liv5"},
    {&XA_facges::Txtrep, data::kDocumentHeaderTable, "fac_rep"},
    {&XA_facges::txtcomm, data::kDocumentHeaderTable, "fac_comm"},
    {&XA_facges::Txtfrn, data::kDocumentHeaderTable, "fac_frn"},
    {&XA_facges::Txtnic, data::kDocumentHeaderTable, "fac_nic"},
    {&XA_facges::txtimm, data::kDocumentHeaderTable, "fac_imm"},
    {&XA_facges::txtradio, data::kDocumentHeaderTable, "fac_radio"},
    {&XA_facges::txtsec, data::kDocumentHeaderTable, "fac_sec"},
    {&XA_facges::txtcle, data::kDocumentHeaderTable, "fac_cle"},
    // the vehicle the header adds to the customer's vehicles
    {&XA_facges::txtmarque, "strvehicule", "veh_mar"},
    {&XA_facges::txtmodele, "strvehicule", "veh_mod"},
    {&XA_facges::txtvin, "strvehicule", "veh_vin"},
    {&XA_facges::txtmoteur, "strvehicule", "veh_moteur"},
    {&XA_facges::Txtart, data::kDocumentLineTable, "fac_art"},
    {&XA_facges::Txtcok, data::kDocumentLineTable, "fac_cok"},
    {&XA_facges::Txtlib, data::kDocumentLineTable, "fac_lib"},
    {&XA_facges::Txtlibs, data::kDocumentLineTable, "fac_libs"},
    {&XA_facges::Txtuni, data::kDocumentLineTable, "fac_uni"},
};

} // namespace

void XA_facges::declareNumberBoxes() {
    for (const BoxOfNumber& b : kNumberBoxes) data::declareNumberBox(this->*b.box, b.kind);
}

bool XA_facges::numberBoxRefused(ui::TextBox* box) {
    for (const BoxOfNumber& b : kNumberBoxes) {
        if (this->*b.box != box) continue;
        const NumberReading r = readNumberBox(box->Text(), NumberBox{QString::fromUtf8(b.subject), b.kind});
        if (r.accepted()) return false;
        // Leaving the box for the cancel button throws the line away: no box then.
        if (QApplication::focusWidget() != cmdannul_l) ui::MsgBox(r.refusal, ui::vbOKOnly + ui::vbExclamation);
        if (box->isVisibleTo(this)) box->setFocus();
        return true;
    }
    return false;
}

bool XA_facges::footerDueDateRefused() {
    // Only the footer shows the due date; a date that is none would be
    // stored as no due date at all.
    if (Frame9->isHidden() || !Mskedat->isVisibleTo(this)) return false;
    const QString refusal = footerDueDateRefusal(Mskedat->Text());
    if (refusal.isEmpty()) return false;
    ui::setMousePointer(ui::vbDefault);
    ui::MsgBox(refusal, ui::vbOKOnly + ui::vbExclamation);
    Mskedat->setFocus();
    return true;
}

bool XA_facges::footerNumbersRefused() {
    for (const BoxOfNumber* b = kHeaderNumberBoxes; b != std::end(kNumberBoxes); ++b) {
        ui::TextBox* box = this->*b->box;
        const NumberReading r = readNumberBox(box->Text(), NumberBox{QString::fromUtf8(b->subject), b->kind});
        if (r.accepted()) continue;
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(r.refusal, ui::vbOKOnly + ui::vbExclamation);
        if (box->isVisibleTo(this)) box->setFocus();
        return true;
    }
    return false;
}

namespace {

struct BoxOfCode {
    ui::TextBox* XA_facges::*box;
    const char* subject;
    const char* table;   // the parameter table of zendaro.mdb that lists the codes
    const char* field;
    const char* none;    // the code that stands for none, or nullptr
};

// The header's and footer's code boxes a user may type into.
const BoxOfCode kCodeBoxes[] = {
    {&XA_facges::Txtrep, "Le représentant", "strparrep", "rep_cod", "00"},
    {&XA_facges::Txtrglt, "Le mode de règlement", "strparrgt", "cde_rglt", nullptr},
};

} // namespace

bool XA_facges::headerCodesRefused() {
    if (!Db1) return false;
    for (const BoxOfCode& b : kCodeBoxes) {
        ui::TextBox* box = this->*b.box;
        // A code the program put there (the document's, the customer's, the
        // list's) stays as it was; a code typed must be one of its table.
        if (!box->isModified() || !box->isVisibleTo(this) || !box->isEnabled()) continue;
        const QString code = box->Text();
        if (code.trimmed().isEmpty() || (b.none && code == QLatin1String(b.none))) continue;
        bool listed = true;
        try {
            listed = Db1->scalar(QStringLiteral("select count(*) from %1 where %2 = ?")
                                     .arg(QLatin1String(b.table), QLatin1String(b.field)),
                                 {code})
                         .toInt() > 0;
        } catch (const db::RuntimeError&) {
            // A data folder without that table cannot tell: the code is kept.
        }
        if (listed) continue;
        ui::setMousePointer(ui::vbDefault);
        ui::MsgBox(QStringLiteral("%1 « %2 » n'existe pas : choisissez un code de la liste. Rien n'est enregistré.")
                       .arg(QString::fromUtf8(b.subject), code),
                   ui::vbOKOnly + ui::vbExclamation);
        box->setFocus();
        return true;
    }
    return false;
}

void XA_facges::limitTextBoxes() {
    for (const BoxOfText& b : kTextBoxes) {
        ui::TextBox* box = this->*b.box;
        const int size = data::textFieldSize(QString::fromUtf8(b.table), QString::fromUtf8(b.field));
        if (size <= 0) continue;
        const int now = box->maxLength();
        // 32767 is a line edit's own "no limit".
        if (now <= 0 || now >= 32767 || size < now) box->setMaxLength(size);
    }
}
