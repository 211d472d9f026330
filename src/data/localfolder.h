#pragma once
// The workstation's local folder of invoicing away from the server
// ("c:\zendaro_zarezoz\local\"): the master data copied from the data folder,
// the local document files and the local accounting file. Its files are made
// with their tables (as the data folder's files of the same names) the first
// time they are needed, so that the copy of master data, the local document
// manager, the local print forms and the return of local documents always
// find them.
#include "data/filesums.h"
#include "platform/db/db.h"

#include <QString>
#include <QStringList>

namespace data {

// The folder as the program stores it; file names are appended directly.
inline const QString kLocalFolder = QStringLiteral("c:\\zendaro_zarezoz\\local\\");
// The files the local invoicing works with.
inline const QStringList kLocalFiles = {QStringLiteral("zendaro.mdb"), QStringLiteral("vente.mdb"),
                                        QStringLiteral("compta.mdb")};

// The path of a file of the local folder on this machine.
QString localFilePath(const QString& fileName);
// Opens a file of the local folder: made with its tables (and the rows a new
// file needs) when missing; missing tables and fields are added to an
// existing one, nothing is dropped. A document file keeps the sums of its
// headers, lines and bills as they are written (its return to the data
// folder checks them).
db::DatabasePtr openLocalFile(const QString& fileName);
// The rows of a local document file summed one by one.
const std::vector<sums::RowGroup>& localDocumentSums();
// Makes the files of the local folder that are missing (kLocalFiles and the
// further names given).
void ensureLocalFiles(const QStringList& further = {});

} // namespace data
