#pragma once
// Files that come from elsewhere (a site's exchange database, a
// representative's files, a workstation's local invoices, head office's
// copies): checked whole before anything is read from them or written
// because of them, so that a damaged or incomplete file is refused with its
// name and leaves every file as it was.
#include <QString>
#include <QStringList>

namespace data {

// Raises db::PlainError (errFileNotFound, errNotADatabase or
// errTableNotFound) with a French message naming the file when it is
// missing, is no database, fails the engine's quick check, or lacks one of
// `tables`. The file is opened read-only: nothing in it changes.
void checkReceivedFile(const QString& path, const QStringList& tables);
// The same, the tables being every table the schema catalogue gives the
// file of that name (`fileName`, e.g. "zendaro.mdb").
void checkReceivedCatalogueFile(const QString& path, const QString& fileName);

} // namespace data
