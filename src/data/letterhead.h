#pragma once
// The letterhead picture of a data folder (MQ_papier_facture.bmp), printed at
// the top left of the documents when the user asks for it: the firm's name
// and the lines of its company row (address, SIRET, VAT number). A firm puts
// its own picture in its place at any time; a folder that has one keeps it.
#include "platform/db/db.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace data {

inline const QString kLetterheadFile = QStringLiteral("MQ_papier_facture.bmp");

// What the company row says of the firm: its name and the rows of its
// document footer (spe_pied), blank rows left out.
struct CompanyIdentity {
    QString name;
    QStringList lines;
    static CompanyIdentity read(db::Database& zendaro);
    // The address rows of the footer: the rows before its SIRET and VAT ones.
    QStringList addressLines() const;
};

// The footer of a new company row: the address lines, then "SIRET : " and
// "N° TVA intracommunautaire : " when known, separated by CR LF.
QString companyFooter(const QStringList& address, const QString& siret, const QString& vatNumber);

// The picture: 640 × 240 pixels, about 6200 × 2300 twips as the print forms
// scale it, clear of the customer's address frame.
QImage letterheadPicture(const CompanyIdentity& company);

// A black-and-white card of the given size with, in its lower part, the
// firm's name, street and postcode-and-town rows (the window picture of a
// print form when the firm gave none).
QImage firmCard(const CompanyIdentity& company, QSize size);

// Writes the picture into the data folder when it holds none (the name is
// looked up ignoring case). Needs the application's fonts: false when none
// are loaded, or when the folder already has its picture.
bool writeLetterheadIfMissing(const QString& folder, db::Database& zendaro);

} // namespace data
