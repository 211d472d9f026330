#pragma once
// Files that come from elsewhere (a site's exchange database, a
// representative's files, a workstation's local invoices, head office's
// copies): checked whole before anything is read from them or written
// because of them, so that a damaged or incomplete file is refused with its
// name and leaves every file as it was.
#include <QString>
#include <QStringList>
#include <optional>

namespace data {

// Why a received file cannot be read: the engine's error number
// (errFileNotFound, errNotADatabase, errLocked or errTableNotFound) and the
// end of the sentence "Le fichier X ..." ("est endommagé").
struct ReceivedProblem {
    int number = 0;
    QString why;
};
// The problem of the file, if any: missing, no database, failing the
// engine's quick check, held by another workstation, or lacking one of
// `tables`. The file is opened read-only: nothing in it changes.
std::optional<ReceivedProblem> receivedFileProblem(const QString& path, const QStringList& tables);

// The usual advice of a refusal.
inline const QString kSendAgain = QStringLiteral("Faites-le envoyer de nouveau puis relancez le traitement.");

// Raises db::PlainError with a French message naming the file when it has a
// problem, ending with `whatToDo`. The engine's own text is never shown.
void checkReceivedFile(const QString& path, const QStringList& tables, const QString& whatToDo = kSendAgain);
// The same, the tables being every table the schema catalogue gives the
// file of that name (`fileName`, e.g. "zendaro.mdb").
void checkReceivedCatalogueFile(const QString& path, const QString& fileName, const QString& whatToDo = kSendAgain);

// A failure of the engine told plainly: which file and what became of it,
// and what to do. The file is the one the error's text names, else the
// first of `files` that turns out damaged, held, missing or read-only. Never
// the engine's own text nor its number.
struct PlainFailure {
    QString what;     // "Le fichier D:\\donnees\\vente.mdb est endommagé"
    QString advice;   // "Remettez ce fichier depuis la dernière sauvegarde"
};
PlainFailure plainFailureOf(int number, const QString& description, const QStringList& files = {});

} // namespace data
