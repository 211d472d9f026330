/*
 * Turns the firm's company row into two pictures, the letterhead saved in the data folder and a
 * small two-colour card. CompanyIdentity::read splits the footer text that companyFooter joins;
 * letterheadPicture draws all those lines as far as they fit, while firmCard takes just the first
 * address rows through addressLines. writeLetterheadIfMissing chains reading, drawing and saving.
 * Both drawing functions measure text, so they need a QGuiApplication, which
 * writeLetterheadIfMissing checks for itself.
 */
#include "data/letterhead.h"

#include "platform/db/cursor.h"
#include "platform/os/os.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

namespace data {

// Only the first row counts; with no row, both fields stay empty. Splitting on LF and then
// removing CR reads footers with either line ending: "A\r\n\r\nB" gives the lines "A" and "B".
CompanyIdentity CompanyIdentity::read(db::Database& zendaro) {
    CompanyIdentity c;
    db::Cursor row(zendaro.shared_from_this(), QStringLiteral("select spe_nom, spe_pied from strspecif"));
    if (!row.next()) return c;
    c.name = row.text(0).trimmed();
    const QString footer = row.text(1);
    for (const QString& l : footer.split(QLatin1Char('\n'))) {
        const QString t = QString(l).remove(QLatin1Char('\r')).trimmed();
        if (!t.isEmpty()) c.lines << t;
    }
    return c;
}

QString companyFooter(const QStringList& address, const QString& siret, const QString& vatNumber) {
    QStringList rows;
    for (const QString& a : address)
        if (!a.trimmed().isEmpty()) rows << a.trimmed();
    // addressLines recognises this row and the VAT one by how they begin, so a change of label
    // here must be made there too.
    if (!siret.trimmed().isEmpty()) rows << QStringLiteral("SIRET : ") + siret.trimmed();
    if (!vatNumber.trimmed().isEmpty()) rows << QStringLiteral("N° TVA intracommunautaire : ") + vatNumber.trimmed();
    return rows.join(QStringLiteral("\r\n"));
}

QImage letterheadPicture(const CompanyIdentity& company) {
    QImage image(640, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    const int left = 24, width = image.width() - 2 * left;
    // The name on one row, smaller when it is long.
    QFont nameFont(QStringLiteral("Liberation Sans"));
    nameFont.setBold(true);
    int size = 30;
    // The name goes down a pixel at a time from 30 to 14 until it fits the 592 pixels between the
    // margins; one still too wide at 14 is cut with an ellipsis.
    nameFont.setPixelSize(size);
    while (size > 14 && QFontMetrics(nameFont).horizontalAdvance(company.name) > width) nameFont.setPixelSize(--size);
    p.setFont(nameFont);
    int y = 16 + QFontMetrics(nameFont).ascent();
    p.drawText(left, y, QFontMetrics(nameFont).elidedText(company.name, Qt::ElideRight, width));
    y += QFontMetrics(nameFont).descent() + 6;
    p.drawLine(left, y, left + width, y);
    y += 8;
    QFont lineFont(QStringLiteral("Liberation Sans"));
    lineFont.setPixelSize(18);
    p.setFont(lineFont);
    const QFontMetrics fm(lineFont);
    for (const QString& l : company.lines) {
        // A line is drawn only if its full height ends by pixel 232; the first that does not fit
        // ends the loop, and the lines after it are left out.
        if (y + fm.height() > image.height() - 8) break;
        y += fm.ascent();
        p.drawText(left, y, fm.elidedText(l, Qt::ElideRight, width));
        y += fm.descent() + 4;
    }
    p.end();
    return image;
}

// Rows are chosen by how they begin, not by where they stand: an address row after the SIRET one
// is kept as well.
QStringList CompanyIdentity::addressLines() const {
    QStringList address;
    for (const QString& l : lines)
        if (!l.startsWith(QStringLiteral("SIRET")) && !l.startsWith(QStringLiteral("N° TVA"))) address << l;
    return address;
}

QImage firmCard(const CompanyIdentity& company, QSize size) {
    if (size.isEmpty()) return QImage();
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    p.setPen(Qt::black);
    const int left = size.width() / 16, width = size.width() - 2 * left;
    QStringList rows{company.name};
    rows << company.addressLines().mid(0, 2);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    // A ninth of the height, but at least 8 pixels: a height of 180 gives 20, a height of 45 gives
    // 8.
    font.setPixelSize(std::max(8, size.height() / 9));
    p.setFont(font);
    const QFontMetrics fm(font);
    // The three rows stand in the lower part of the card.
    int y = size.height() - 8 - int(rows.size()) * fm.height();
    for (const QString& row : rows) {
        y += fm.ascent();
        p.drawText(left, y, fm.elidedText(row, Qt::ElideRight, width));
        y += fm.descent();
    }
    p.end();
    // Black and white, as the window's picture is.
    return canvas.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

bool writeLetterheadIfMissing(const QString& folder, db::Database& zendaro) {
    const QString path = QDir(os::nativePath(folder)).filePath(kLetterheadFile);
    if (QFileInfo::exists(os::findPath(path))) return false;
    // Font metrics need a QGuiApplication, so a run with a plain QCoreApplication leaves before
    // anything is drawn.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    // Grey levels only: a palette of 256 keeps the file small.
    const QImage picture = letterheadPicture(CompanyIdentity::read(zendaro)).convertToFormat(QImage::Format_Indexed8);
    // Written whole under another name, then renamed.
    const QString temporary = path + QStringLiteral(".tmp");
    // The format is named because the ".tmp" ending does not tell Qt which one to write.
    if (!picture.save(temporary, "BMP")) {
        QFile::remove(temporary);
        return false;
    }
    // QFile::rename does not overwrite: a picture put there in the meantime stays, and the
    // temporary file is removed.
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

} // namespace data
