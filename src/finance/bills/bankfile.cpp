/*
 * Turns a run of bills into the fixed-width lines of a bank remittance, and reads, checks and
 * rewrites such a file after correction by hand. Settings from the ini file feed buildRemittance,
 * which groups the bills by drawee and due date and lays out the header, detail and total records.
 * For a correction, readBankFile gives the lines, cutFile slices them into cells, and rewriteVK or
 * rewriteGV validates the cells and lays them out again with a fresh total. The columns are
 * spelled out separately in the building, cutting, rewriting and recognising code, so a layout
 * change has to be made in each of them.
 */
#include "finance/bills/bankfile.h"

#include "platform/db/db.h"
#include "platform/os/os.h"
#include "shell/secrets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>

namespace finance {

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// An empty text is refused, so a blank amount or setting does not pass for a number.
bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

} // namespace

// Each value is read from the edition's own ini group with a fallback, so the result is always
// filled in, even from an empty file. Whether it is good enough to send is judged apart, by
// missingRemittanceSettings.
RemittanceSettings remittanceSettings(BankFileKind kind) {
    const bool vk = kind == BankFileKind::VK;
    QSettings ini(os::findPath(shell::settingsFile()), QSettings::IniFormat);
    ini.beginGroup(vk ? QStringLiteral("lcr_VK") : QStringLiteral("lcr_GV"));
    auto get = [&](const char* key, const QString& def) { return ini.value(QLatin1String(key), def).toString(); };
    RemittanceSettings s;
    s.kind = kind;
    s.filePath = get("fichier", vk ? QStringLiteral("c:\\ZENDARO_ZAREZOZ\\LCRVOSKEL") : QStringLiteral("c:\\LCRGARVELINE"));
    s.remitterName = get("remettant", vk ? QStringLiteral("VOSKEL FRERES SARL") : QStringLiteral("GARVELINE"));
    // Read again without the fallback: remitterName alone cannot tell a name written in the ini
    // file from the default one.
    s.remitterSet = !ini.value(QStringLiteral("remettant")).toString().trimmed().isEmpty();
    s.issuerNumber = get("emetteur", QStringLiteral("000000"));
    for (int i = 0; i < 2; ++i) {
        const QString p = QStringLiteral("banque%1_").arg(i + 1);
        BankOption& b = s.banks[size_t(i)];
        // The caption is read first because it is the default of the domiciliation, and later of
        // the assignee text.
        b.caption = ini.value(p + "nom", QStringLiteral("Banque %1").arg(i + 1)).toString();
        b.domiciliation = ini.value(p + "domiciliation", b.caption).toString();
        // The all-zero defaults have the right width, so records can be laid out with them, but
        // setNumber rejects them as not filled in.
        b.bankCode = ini.value(p + "code_banque", QStringLiteral("00000")).toString();
        b.branchCode = ini.value(p + "code_guichet", QStringLiteral("00000")).toString();
        b.account = ini.value(p + "compte", QStringLiteral("00000000000")).toString();
        // The journals are fixed by the accounting plan of each edition.
        b.journal = vk ? (i == 0 ? QStringLiteral("07") : QStringLiteral("04"))
                       : (i == 0 ? QStringLiteral("05") : QStringLiteral("04"));
    }
    s.drawerName = get("tireur_nom", s.remitterName);
    s.drawerStreet = get("tireur_rue", QString());
    s.drawerTown = get("tireur_ville", QString());
    s.letterhead = get("entete", s.remitterName);
    // These defaults use the bank captions, so they must come after the loop over the banks.
    s.assignee[0] = get("cessionnaire1", QStringLiteral("la ") + s.banks[0].caption);
    s.assignee[1] = get("cessionnaire2", QStringLiteral("la ") + s.banks[1].caption);
    return s;
}

namespace {
// A number zone of the bank file that holds a real number: the digits it asks
// for, not all zeros.
bool setNumber(const QString& text, int width) {
    // With width 5, "30004" passes, while "3004", "3000A" and "00000" do not.
    const QString t = text.trimmed();
    return t.size() == width && allDigits(t) && t != QString(width, QLatin1Char('0'));
}
// The same section names are given to beginGroup in remittanceSettings; the two places must agree,
// or the message would send the user to the wrong section.
QString sectionOf(const RemittanceSettings& s) {
    return s.kind == BankFileKind::VK ? QStringLiteral("lcr_VK") : QStringLiteral("lcr_GV");
}
} // namespace

// Only the bank chosen for the remittance is checked, so the other one may stay unset. The items
// are added in a fixed order: remitter, issuer number, then the bank's codes and account.
QStringList missingRemittanceSettings(const RemittanceSettings& s, int bank) {
    QStringList m;
    if (!s.remitterSet) m << QStringLiteral("le nom du remettant (remettant)");
    // The issuer number is asked for in GV alone because the VK records do not carry it.
    if (s.kind == BankFileKind::GV && !setNumber(s.issuerNumber, 6))
        m << QStringLiteral("le numéro d'émetteur, 6 chiffres (emetteur)");
    // The ini keys count the banks from 1 and the parameter from 0: bank 1 is read under
    // "banque2_", and any other value means the first bank, as in buildRemittance.
    const int n = bank == 1 ? 2 : 1;
    const BankOption& b = s.banks[size_t(n - 1)];
    const QString p = QStringLiteral("banque%1_").arg(n);
    if (!setNumber(b.bankCode, 5)) m << QStringLiteral("le code banque de la banque %1, 5 chiffres (%2code_banque)").arg(n).arg(p);
    if (!setNumber(b.branchCode, 5))
        m << QStringLiteral("le code guichet de la banque %1, 5 chiffres (%2code_guichet)").arg(n).arg(p);
    // The account is not required to be all digits or of full length: accountZone fills a shorter
    // one with zeros in front. A longer one is refused here since that zone would cut it.
    const QString account = b.account.trimmed();
    if (account.isEmpty() || account.size() > 11 || account == QString(account.size(), QLatin1Char('0')))
        m << QStringLiteral("le numéro de compte de la banque %1, 11 caractères au plus (%2compte)").arg(n).arg(p);
    return m;
}

// The last sentence of the message says that no bill was marked, so the caller has to make this
// check before it marks any.
QString missingRemittanceSettingsText(const RemittanceSettings& s, const QStringList& missing) {
    return QStringLiteral("La remise n'est pas créée : la banque refuserait un fichier sans ces réglages.\n"
                          "Renseignez dans zendaro.ini du dossier du programme, section [%1] :\n- ")
               .arg(sectionOf(s)) +
           missing.join(QStringLiteral("\n- ")) + QStringLiteral("\nAucune traite n'a été marquée.");
}

QString bankFilePath(const RemittanceSettings& s) { return os::findPath(s.filePath); }

// Works on a copy: only the drive letter shown changes, "c:\..." becoming "C:\...", while the
// stored path keeps its case.
QString bankFileCaption(const RemittanceSettings& s) {
    QString c = s.filePath;
    if (c.size() >= 2 && c[1] == QLatin1Char(':')) c[0] = c[0].toUpper();
    return c;
}

QString textZone(const QString& text, int width) {
    // Measured as written: a character outside Windows-1252 is one "?" there.
    const QString t = os::asWindows1252(text);
    // Too long a text loses its end rather than pushing the following zones out of their columns.
    if (t.size() >= width) return t.left(width);
    return t + blanks(width - int(t.size()));
}

// The sign is dropped, and a value wider than the zone keeps its rightmost digits. For example,
// 2001 in 12 places gives "000000002001".
QString digitZone(qint64 value, int width) {
    QString d = QString::number(value < 0 ? -value : value);
    if (d.size() < width) d = QString(width - int(d.size()), QLatin1Char('0')) + d;
    return d.right(width);
}

// "123" in 5 places gives "00123". A longer code keeps its leftmost characters, unlike digitZone,
// which keeps the right end.
QString codeZone(const QString& code, int width) {
    QString t = code.trimmed();
    if (t.isEmpty()) return QString(width, QLatin1Char('0'));
    if (t.size() < width) t = QString(width - int(t.size()), QLatin1Char('0')) + t;
    return t.left(width);
}

// An empty account comes out as eleven zeros. One longer than 11 is cut on the right, which is why
// the rewriting functions refuse it beforehand.
QString accountZone(const QString& account) {
    QString t = account.trimmed();
    if (t.size() < 11) t = QString(11 - int(t.size()), QLatin1Char('0')) + t;
    return t.left(11);
}

// These three cut by position without checking the date. "15/03/2024" gives "150324", "15034"
// (last digit of the year only) and "20240315".
QString ddmmyy(const QString& d) { return d.mid(0, 2) + d.mid(3, 2) + d.mid(8, 2); }
QString ddmmy(const QString& d) { return d.mid(0, 2) + d.mid(3, 2) + d.mid(9, 1); }
QString yyyymmdd(const QString& d) { return d.mid(6, 4) + d.mid(3, 2) + d.mid(0, 2); }

// raw() counts in hundredths of a cent, so adding 50 before the integer division rounds a half up:
// 12.345 is 123450 raw and gives 1235 cents. Negative amounts are mirrored, -12.345 giving -1235,
// because integer division truncates toward zero.
qint64 toCents(const vb::Money& amount) {
    const qint64 a4 = amount.raw();
    return a4 >= 0 ? (a4 + 50) / 100 : -((-a4 + 50) / 100);
}

// A bill is compared with the first one of the current group only, so the bills must arrive sorted
// by drawee and due date. Otherwise one drawee ends up in several groups, each with its own
// record.
std::vector<DrawerGroup> groupByDrawer(const std::vector<RemittanceBill>& bills) {
    std::vector<DrawerGroup> groups;
    for (int i = 0; i < int(bills.size()); ++i) {
        const RemittanceBill& b = bills[size_t(i)];
        if (groups.empty() || bills[size_t(groups.back().first)].cde != b.cde ||
            bills[size_t(groups.back().first)].ech != b.ech) {
            DrawerGroup g;
            g.first = i;
            groups.push_back(g);
        }
        groups.back().last = i;
        groups.back().amount += b.amount;
    }
    // Rounding comes once, after the exact sum: two bills of 10.004 make 20.008 and give 2001
    // cents, where rounding each bill first would give 2000.
    for (DrawerGroup& g : groups) g.cents = toCents(g.amount);
    return groups;
}

// Every record's zones add up to 160 characters, so widening one zone means narrowing a neighbour.
// The name and bank details of a detail record come from the first bill of its group, and the
// groups are returned with their record numbers for the caller.
RemittanceRecords buildRemittance(const RemittanceSettings& s, int bank, const std::vector<RemittanceBill>& bills,
                                  const QString& due, const QString& reference, const QDate& created) {
    const BankOption& b = s.banks[size_t(bank == 1 ? 1 : 0)];
    // Formatted like the due date so that the same cutting functions serve both.
    const QString today = created.toString(QStringLiteral("dd/MM/yyyy"));
    const QString issuer = codeZone(s.issuerNumber, 6);
    RemittanceRecords r;
    r.groups = groupByDrawer(bills);
    if (s.kind == BankFileKind::VK) {
        r.lines << QStringLiteral("0360") + digitZone(1, 8) + blanks(12) + ddmmyy(today) + textZone(s.remitterName, 24) +
                       textZone(b.domiciliation, 24) + QStringLiteral("3 E") + codeZone(b.bankCode, 5) +
                       codeZone(b.branchCode, 5) + accountZone(b.account) + blanks(47) + QStringLiteral("000") +
                       yyyymmdd(due);
        // The header is record 1, so the details start at 2. A group without a positive amount is
        // skipped and takes no number: with three groups, the second at zero, the numbers are 2, 0
        // and 3, and the total record gets 4.
        int num = 1;
        for (DrawerGroup& g : r.groups) {
            if (!g.written()) continue;
            g.number = ++num;
            const RemittanceBill& f = bills[size_t(g.first)];
            r.lines << QStringLiteral("0660") + digitZone(num, 8) + blanks(18) + textZone(f.nom, 24) +
                           textZone(f.dom, 24) + QStringLiteral("0") + blanks(2) + codeZone(f.bque, 5) +
                           codeZone(f.guic, 5) + accountZone(f.ncpt) + digitZone(g.cents, 12) + blanks(4) +
                           ddmmyy(due) + ddmmyy(today) + blanks(30);
            // Adds the rounded cents written in the record, not the exact amounts, so that the
            // total matches the sum of the details.
            r.totalCents += g.cents;
        }
        r.lines << QStringLiteral("0860") + digitZone(num + 1, 8) + blanks(89) + QStringLiteral("0") +
                       digitZone(r.totalCents, 12) + blanks(46);
    } else {
        r.lines << QStringLiteral("0308") + blanks(8) + issuer + blanks(7) + ddmmy(due) + textZone(s.remitterName, 24) +
                       textZone(reference, 7) + blanks(19) + QStringLiteral("E") + blanks(5) + codeZone(b.branchCode, 5) +
                       accountZone(b.account) + blanks(47) + codeZone(b.bankCode, 5) + blanks(6);
        int count = 0;
        for (DrawerGroup& g : r.groups) {
            // Unlike VK, the skipped group leaves a gap: with three groups, the second at zero,
            // the debits are numbered 1 and 3.
            ++count;   // every group counts, written or not
            if (!g.written()) continue;
            g.number = count;
            const RemittanceBill& f = bills[size_t(g.first)];
            r.lines << QStringLiteral("0608") + blanks(8) + issuer + digitZone(count, 12) + textZone(f.nom, 24) +
                           textZone(f.dom, 24) + blanks(8) + codeZone(f.guic, 5) + accountZone(f.ncpt) +
                           digitZone(g.cents, 16) + blanks(31) + codeZone(f.bque, 5) + blanks(6);
            r.totalCents += g.cents;
        }
        r.lines << QStringLiteral("0808") + blanks(8) + issuer + blanks(84) + digitZone(r.totalCents, 16) + blanks(42);
    }
    return r;
}

QStringList readBankFile(const QString& path) {
    QFile f(path);
    // Tested before opening so that a missing file and one that cannot be opened raise different
    // error codes.
    if (!f.exists()) db::raise(db::errFileNotFound, QStringLiteral("Fichier introuvable : ") + QDir::toNativeSeparators(path));
    if (!f.open(QIODevice::ReadOnly)) db::raise(db::errLocked, QStringLiteral("Fichier illisible : ") + f.errorString());
    QString text = os::fromWindows1252(f.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line end closing the last record leaves one empty piece after the split. Only that one
    // is removed; blank lines elsewhere stay in the list.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    return lines;
}

bool bankFileHoldsRemittance(const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    try {
        for (const QString& l : readBankFile(path))
            if (!l.trimmed().isEmpty()) return true;
    } catch (const std::exception&) {
        return true;   // unreadable: treat as holding something, ask first
    }
    return false;
}

// Missing folders are created first. Nothing counts as written until commit succeeds, hence the
// second check.
void writeBankFile(const QString& path, const QStringList& lines) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    os::TextFileWriter w(path);
    if (!w.isOpen()) throw std::runtime_error(("Ecriture impossible : " + w.errorString()).toStdString());
    for (const QString& l : lines) w.writeLine(l);
    if (!w.commit()) throw std::runtime_error(("Ecriture impossible : " + w.errorString()).toStdString());
}

// Only the reading is guarded: false means the file is no longer the one corrected, while a
// failure to write still reaches the caller as an exception. The comparison covers whole lines, in
// order, without their line ends.
bool rewriteBankFile(const QString& path, const QStringList& readLines, const QStringList& lines) {
    QStringList now;
    try {
        now = readBankFile(path);
    } catch (const db::RuntimeError&) {
        return false;   // gone or unreadable: not the file that was corrected
    }
    if (now != readLines) return false;
    writeBankFile(path, lines);
    return true;
}

// Columns are counted from 1, as in the record layout, and the zones cover all 160 columns without
// overlap. A line that is too short gives shortened or empty cells, not an error.
RemittanceLine cutLine(BankFileKind kind, const QString& l, int lineNumber) {
    auto mid = [&](int col, int width) { return l.mid(col - 1, width); };
    RemittanceLine r;
    if (kind == BankFileKind::VK) {
        // In VK this cell is not cut from the record: it is the position of the line, "001" for
        // the first, by which rewriteVK finds the header and the total. In GV the same cell holds
        // columns 19 to 30.
        r.lcr0 = QStringLiteral("%1").arg(lineNumber, 3, 10, QLatin1Char('0'));
        r.lcr123 = mid(1, 30);
        r.lcr4 = mid(31, 24);
        r.lcr5 = mid(55, 24);
        r.lcr6 = mid(79, 3);
        r.lcr7 = mid(82, 5);
        r.lcr8 = mid(87, 5);
        r.lcr9 = mid(92, 11);
        r.lcr10 = mid(103, 12);
        r.lcr12345 = mid(115, 46);
    } else {
        r.lcra = mid(1, 18);
        r.lcr0 = mid(19, 12);
        r.lcr4 = mid(31, 24);
        r.lcr5 = mid(55, 24);
        r.lcrb = mid(79, 8);
        r.lcr8 = mid(87, 5);
        r.lcr9 = mid(92, 11);
        r.lcr10 = mid(103, 16);
        r.lcrc = mid(119, 31);
        r.lcr7 = mid(150, 5);
        r.lcrd = mid(155, 6);
    }
    return r;
}

// The name is matched without regard to case. The pointer leads into the given line, so writing
// through it changes that line, and it is valid only as long as the line is.
QString* lineField(RemittanceLine& r, const QString& field) {
    const QString f = field.toLower();
    struct Zone { const char* name; QString RemittanceLine::*member; };
    static const Zone zones[] = {{"lcr0", &RemittanceLine::lcr0},     {"lcr123", &RemittanceLine::lcr123},
                                 {"lcr4", &RemittanceLine::lcr4},     {"lcr5", &RemittanceLine::lcr5},
                                 {"lcr6", &RemittanceLine::lcr6},     {"lcr7", &RemittanceLine::lcr7},
                                 {"lcr8", &RemittanceLine::lcr8},     {"lcr9", &RemittanceLine::lcr9},
                                 {"lcr10", &RemittanceLine::lcr10},   {"lcr12345", &RemittanceLine::lcr12345},
                                 {"lcra", &RemittanceLine::lcra},     {"lcrb", &RemittanceLine::lcrb},
                                 {"lcrc", &RemittanceLine::lcrc},     {"lcrd", &RemittanceLine::lcrd}};
    for (const Zone& z : zones)
        if (f == QLatin1String(z.name)) return &(r.*z.member);
    return nullptr;
}

std::vector<RemittanceLine> cutFile(BankFileKind kind, const QStringList& lines) {
    std::vector<RemittanceLine> rows;
    int n = 0;
    for (const QString& l : lines) {
        // Skipped before the number is taken, so the first real record is "001" even when blank
        // lines precede it.
        if (l.trimmed().isEmpty()) continue;   // a blank line is no record
        rows.push_back(cutLine(kind, l, ++n));
    }
    return rows;
}

namespace {

// The amount cell of a corrected line: whole cents, digits only, within the zone.
bool amountCell(const QString& cell, int width, qint64& cents) {
    QString t = cell.trimmed();
    // The width limit, 12 or 16 digits, also keeps the conversion below from overflowing. The
    // output is set only when the cell is accepted.
    if (!allDigits(t) || t.size() > width) return false;
    cents = t.toLongLong();
    return true;
}

// A bank or branch code cell: digits only, within its five places (blank is
// the drawee without bank details, written as zeros).
bool codeCell(const QString& cell) {
    const QString t = cell.trimmed();
    return t.isEmpty() || (t.size() <= 5 && allDigits(t));
}

// Why a line's bank or branch code cannot go to the bank, or nothing.
QString codeCellsRefusal(const RemittanceLine& r, const QString& line) {
    if (!codeCell(r.lcr7))
        return QStringLiteral("Code banque incorrect à la ligne %1 (des chiffres seulement) : le fichier n'a pas été modifié")
            .arg(line);
    if (!codeCell(r.lcr8))
        return QStringLiteral("Code guichet incorrect à la ligne %1 (des chiffres seulement) : le fichier n'a pas été modifié")
            .arg(line);
    return QString();
}

// VK rows carry their own line number. In GV that cell holds the debit number, so the position in
// the table is given instead.
QString lineNo(const RemittanceLine& r, int index, BankFileKind kind) {
    return kind == BankFileKind::VK ? r.lcr0 : QString::number(index + 1);
}

} // namespace

// The total row is located first, then the rows before it are checked and laid out; rows after it
// are not written. On a refusal some lines may already be in the result, so the caller must look
// at ok before using them.
Rewrite rewriteVK(const std::vector<RemittanceLine>& rows, const QString& lastLine) {
    Rewrite w;
    int totalRow = -1;
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[size_t(i)].lcr0 == lastLine) { totalRow = i; break; }
    if (totalRow < 0) {
        w.error = QStringLiteral("La ligne de total n° %1 est introuvable : le fichier n'a pas été modifié").arg(lastLine);
        return w;
    }
    for (int i = 0; i < totalRow; ++i) {
        const RemittanceLine& r = rows[size_t(i)];
        QString amount;
        if (r.lcr0 == QLatin1String("001")) {
            // The header has no amount: its columns 103 to 114 are blank, so they are neither
            // checked nor added to the total.
            amount = blanks(12);
        } else {
            qint64 cents = 0;
            if (!amountCell(r.lcr10, 12, cents)) {
                w.error = QStringLiteral("Montant incorrect à la ligne %1 : le fichier n'a pas été modifié").arg(lineNo(r, i, BankFileKind::VK));
                return w;
            }
            amount = digitZone(cents, 12);
            w.totalCents += cents;
        }
        // Refused here because accountZone would silently cut the number to 11 characters.
        if (r.lcr9.trimmed().size() > 11) {
            w.error = QStringLiteral("N° de compte trop long à la ligne %1 : le fichier n'a pas été modifié").arg(r.lcr0);
            return w;
        }
        w.error = codeCellsRefusal(r, r.lcr0);
        if (!w.error.isEmpty()) return w;
        w.lines << textZone(r.lcr123, 30) + textZone(r.lcr4, 24) + textZone(r.lcr5, 24) + textZone(r.lcr6, 3) +
                       codeZone(r.lcr7, 5) + codeZone(r.lcr8, 5) + accountZone(r.lcr9) + amount + textZone(r.lcr12345, 46);
    }
    // The start of the total record is kept, but its amount is recomputed, so whatever was typed
    // in that row's amount cell is ignored. The 71 blanks bring the "0" to column 102, where
    // buildRemittance puts it.
    w.lines << textZone(rows[size_t(totalRow)].lcr123, 30) + blanks(24 + 24 + 3 + 5 + 5 + 10) + QStringLiteral("0") +
                   digitZone(w.totalCents, 12) + blanks(46);
    w.ok = true;
    return w;
}

// Rows are told apart by the first four characters of the record, not by their position. A row
// with any other code is left out of the rewritten file.
Rewrite rewriteGV(const std::vector<RemittanceLine>& rows) {
    Rewrite w;
    QString totalHead;
    QString issuer;
    int counter = 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        const RemittanceLine& r = rows[size_t(i)];
        const QString code = r.lcra.left(4);
        if (r.lcr9.trimmed().size() > 11) {
            w.error = QStringLiteral("N° de compte trop long à la ligne %1 : le fichier n'a pas été modifié").arg(i + 1);
            return w;
        }
        if (code == QLatin1String("0308") || code == QLatin1String("0608")) {
            w.error = codeCellsRefusal(r, QString::number(i + 1));
            if (!w.error.isEmpty()) return w;
        }
        if (code == QLatin1String("0308")) {
            // Columns 13 to 18 of the header, kept in case the total line has to be made up below.
            issuer = r.lcra.mid(12, 6);
            // The currency code of the header (column 81) is kept.
            w.lines << textZone(r.lcra, 18) + blanks(7) + textZone(r.lcr0.trimmed(), 5) + textZone(r.lcr4, 24) +
                           textZone(r.lcr5.trimmed(), 7) + blanks(17) + textZone(r.lcrb, 8) + codeZone(r.lcr8, 5) +
                           accountZone(r.lcr9) + blanks(16) + blanks(31) + codeZone(r.lcr7, 5) + blanks(6);
        } else if (code == QLatin1String("0608")) {
            qint64 cents = 0;
            if (!amountCell(r.lcr10, 16, cents)) {
                w.error = QStringLiteral("Montant incorrect à la ligne %1 : le fichier n'a pas été modifié").arg(i + 1);
                return w;
            }
            // Debits are renumbered from 1 in table order, so a deleted row leaves no gap.
            ++counter;
            w.lines << textZone(r.lcra, 18) + digitZone(counter, 12) + textZone(r.lcr4, 24) + textZone(r.lcr5, 24) +
                           blanks(8) + codeZone(r.lcr8, 5) + accountZone(r.lcr9) + digitZone(cents, 16) + blanks(31) +
                           codeZone(r.lcr7, 5) + blanks(6);
            w.totalCents += cents;
        } else if (code == QLatin1String("0808")) {
            // Only the start of the first total row is kept; the line itself is written after the
            // loop, once all debits are summed.
            if (totalHead.isEmpty()) totalHead = textZone(r.lcra, 18);
        }
    }
    // One total line, last, always equal to the debits written.
    if (totalHead.isEmpty()) totalHead = QStringLiteral("0808") + blanks(8) + textZone(issuer, 6);
    w.lines << totalHead + blanks(12 + 24 + 24 + 8 + 5 + 11) + digitZone(w.totalCents, 16) + blanks(31 + 5 + 6);
    w.ok = true;
    return w;
}

// The columns tested are those filled by buildRemittance, so both have to change together. A file
// without the expected records gives false.
bool fileHoldsRemittance(BankFileKind kind, const QStringList& lines, const QString& due, const QString& reference,
                         qint64 totalCents) {
    if (kind == BankFileKind::VK) {
        bool dueDate = false;
        for (const QString& l : lines) {
            // For a due date of 15/03/2024 the header must end with "00020240315". The answer
            // waits for the total record, which comes later in the file.
            if (l.startsWith(QLatin1String("0360"))) dueDate = l.mid(149, 11) == QStringLiteral("000") + yyyymmdd(due);
            // The first total record decides. A negative total means the caller does not know it,
            // and the due date alone is then compared.
            if (l.startsWith(QLatin1String("0860")))
                return dueDate && (totalCents < 0 || l.mid(102, 12) == digitZone(totalCents, 12));
        }
        return false;
    }
    for (const QString& l : lines) {
        // The first header decides. Its due date carries just the last digit of the year, and the
        // reference is compared without the blanks that pad its zone.
        if (kind == BankFileKind::GV && l.startsWith(QLatin1String("0308")))
            return l.mid(25, 5) == ddmmy(due) && l.mid(54, 7).trimmed() == reference.trimmed();
    }
    return false;
}

} // namespace finance
