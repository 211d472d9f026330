#pragma once
// The CSV export of the article list: Article_yyyymmdd.csv in the data
// folder, in Windows-1252 with CR LF, opened in the desktop's spreadsheet
// program.
#include "masters/articles/art_rows.h"
#include "masters/common/csv_export.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace masters::articles {

// Data folder (ending with its separator), "Article_", the date as yyyymmdd, ".csv".
QString articleExportPath(const QString& dataFolder, const QDate& day);
// "Code,Libelle,Famille,Sous_famille"
QString articleExportHeading();
// Values and lines as every CSV export writes them.
using masters::csvLine;
using masters::csvValue;

struct ExportResult {
    bool ok = false;
    int articles = 0;
    QString error;   // why the file could not be written
    int replaced = 0;   // characters written "?" (Windows-1252 cannot hold them)
};

// Writes the heading and one line per article of the selection, all or
// nothing (an existing file is replaced only once the new one is complete).
// Throws db::RuntimeError when the selection cannot be read.
ExportResult writeArticleExport(const ArticleSelection& sel, const QString& path);

// Message shown once the file is written: "FICHIER <path>TERMINE", and on a
// second line how many characters were written "?" when there were any.
QString exportDoneMessage(const QString& path, int replaced = 0);

} // namespace masters::articles
