#pragma once
// The bank remittance file: one remittance of bills in 160-character records
// (header 03, one detail 06 per drawee, total 08), Windows-1252, CR LF.
// Bills of exchange (operation 60) in the VK edition, direct debits
// (operation 08) in the GV edition. Building, cutting and rewriting the
// records is plain code; writing the file goes through a temporary file.
#include "platform/vb/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace finance {

constexpr int kRecordLength = 160;

enum class BankFileKind { VK, GV };

// One of the firm's two banks.
struct BankOption {
    QString caption;        // name on the option button
    QString domiciliation;  // VK: firm's bank branch, header 55-78
    QString bankCode;       // 5 digits
    QString branchCode;     // 5 digits
    QString account;        // 11 characters
    QString journal;        // accounting journal stored on the remitted bills
};

// Values of the remitting firm, settings of the edition (zendaro.ini,
// section [lcr_VK] or [lcr_GV]).
struct RemittanceSettings {
    BankFileKind kind = BankFileKind::VK;
    QString filePath;          // stored path of the bank file (the file itself)
    QString remitterName;      // 24
    QString issuerNumber;      // GV: 6 digits
    std::array<BankOption, 2> banks;
    // Drawer block printed on the bill forms.
    QString drawerName, drawerStreet, drawerTown;
    // Slip heading: the firm's letterhead line, and (VK) the two assignee
    // designations of the assignment text (first bank, any other bank).
    QString letterhead;
    std::array<QString, 2> assignee;
    bool remitterSet = false;  // "remettant" written in zendaro.ini
};

// The settings of an edition, with their defaults.
RemittanceSettings remittanceSettings(BankFileKind kind);
// What a remittance on one of the banks (0 or 1) still lacks, in French, one
// item a line naming its zendaro.ini key; empty when the remitter, the issuer
// number (GV) and the bank's numbers are set. The defaults count as missing:
// a bank rejects a file made with them.
QStringList missingRemittanceSettings(const RemittanceSettings& s, int bank);
// The message refusing a remittance that lacks those settings.
QString missingRemittanceSettingsText(const RemittanceSettings& s, const QStringList& missing);
// The path of this machine the bank file is written to.
QString bankFilePath(const RemittanceSettings& s);
// "C:\ZENDARO_ZAREZOZ\LCRVOSKEL" as shown on the screens.
QString bankFileCaption(const RemittanceSettings& s);

// Fixed-width zones.
QString textZone(const QString& text, int width);          // left, blank-padded, cut
QString digitZone(qint64 value, int width);                  // zero-padded
QString codeZone(const QString& code, int width);            // "" -> zeros; number -> leading zeros
QString accountZone(const QString& account);                 // trimmed, zeros in front to 11

// Dates cut from "dd/mm/yyyy".
QString ddmmyy(const QString& date);
QString ddmmy(const QString& date);
QString yyyymmdd(const QString& date);

// One bill as the remittance reads it: its amount as stored, summed exactly.
struct RemittanceBill {
    QString fact, cde, nom, dom, bque, guic, ncpt, rib, ech, date, lcr;
    QString ad1, ad2, ad3, cp, vil;
    bool ad1Null = true, ad2Null = true, ad3Null = true, domNull = true;
    vb::Money amount;
};

// A run of consecutive bills of one drawee and one due date.
struct DrawerGroup {
    int first = 0, last = 0;   // indexes into the bills
    vb::Money amount;          // exact sum
    qint64 cents = 0;          // the sum in whole cents (toCents)
    bool written() const { return cents > 0; }
    int number = 0;            // VK record number / GV debit number; 0 = no record
};

std::vector<DrawerGroup> groupByDrawer(const std::vector<RemittanceBill>& bills);
// The amount a bank file carries: whole cents, halves rounded away from zero.
qint64 toCents(const vb::Money& amount);

// The records of one remittance. The total record always equals the sum of
// the detail records as written.
struct RemittanceRecords {
    QStringList lines;
    std::vector<DrawerGroup> groups;
    qint64 totalCents = 0;
};
RemittanceRecords buildRemittance(const RemittanceSettings& s, int bank, const std::vector<RemittanceBill>& bills,
                                  const QString& dueDate, const QString& reference, const QDate& created);

// Reads the bank file: its lines without line ends (Windows-1252). Throws
// db::RuntimeError(errFileNotFound) when the file is missing.
QStringList readBankFile(const QString& path);
// Whether the file exists and holds at least one non-blank line.
bool bankFileHoldsRemittance(const QString& path);
// Writes the lines whole (temporary file, then replace), each ended by CR LF.
// Throws std::runtime_error on failure; the previous file is then untouched.
void writeBankFile(const QString& path, const QStringList& lines);
// Writes the corrected lines over the file only while it still holds the
// lines read when the correction began (readLines): false, and nothing
// written, when a remittance made or cancelled meanwhile changed it.
bool rewriteBankFile(const QString& path, const QStringList& readLines, const QStringList& lines);

// RemittanceLine: one line of the file cut at fixed columns, as the work
// table strlcr holds it (all texts).
struct RemittanceLine {
    QString lcr0, lcr123, lcr4, lcr5, lcr6, lcr7, lcr8, lcr9, lcr10, lcr12345;   // VK set
    QString lcra, lcrb, lcrc, lcrd;                                               // GV extras
};
RemittanceLine cutLine(BankFileKind kind, const QString& line, int lineNumber);
// The zone of a line that the work table's field (lcr0 ... lcrd) holds; null
// for another name.
QString* lineField(RemittanceLine& line, const QString& field);
std::vector<RemittanceLine> cutFile(BankFileKind kind, const QStringList& lines);

// Rewriting a corrected file from its lines. Cells are brought to their zone
// widths; an amount that is not a whole number of cents fitting its zone, or
// a VK table without its total line, is refused: the error names the line and
// nothing is written.
struct Rewrite {
    bool ok = false;
    QString error;
    QStringList lines;
    qint64 totalCents = 0;
};
// VK: "001" is the header, the row numbered lastLine the total line.
Rewrite rewriteVK(const std::vector<RemittanceLine>& rows, const QString& lastLine);
Rewrite rewriteGV(const std::vector<RemittanceLine>& rows);

// Whether the file's header names the remittance of this due date and
// reference (GV: reference at 55-61; VK: "000" + due date at 150-160). The VK
// file does not carry the reference: given the total the remittance's bills
// hold (trt_tot, in cents), its total record must carry that total too, so
// that another remittance of the same due date is not taken for it.
bool fileHoldsRemittance(BankFileKind kind, const QStringList& lines, const QString& dueDate, const QString& reference,
                         qint64 totalCents = -1);

} // namespace finance
