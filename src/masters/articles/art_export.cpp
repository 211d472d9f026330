/*
 * Streams the selected articles from a cursor into a CSV file, one line each under a fixed
 * heading. File errors come back in the result, whose ok flag is set only after the writer has
 * committed.
 */
#include "masters/articles/art_export.h"

#include "platform/os/os.h"
#include "platform/vb/vb.h"

namespace masters::articles {

QString articleExportPath(const QString& dataFolder, const QDate& day) {
    return dataFolder + QStringLiteral("Article_") + vb::Format(day, QStringLiteral("yyyymmdd")) +
           QStringLiteral(".csv");
}

QString articleExportHeading() { return QStringLiteral("Code,Libelle,Famille,Sous_famille"); }

ExportResult writeArticleExport(const ArticleSelection& sel, const QString& path) {
    ExportResult r;
    // Opened before the writer, so an error raised here comes before the output file is touched.
    ArticleCursor cur(sel, {"ref_art", "lib_art", "fam_art", "sfam_art"});
    os::TextFileWriter out(path);
    if (!out.isOpen()) {
        r.error = out.errorString();
        return r;
    }
    out.writeLine(articleExportHeading());
    while (cur.next()) {
        out.writeLine(csvLine({cur.text(0), cur.text(1), cur.text(2), cur.text(3)}));
        ++r.articles;
    }
    // On a failed commit, articles still holds the lines handed to the writer: callers must look
    // at ok first.
    if (!out.commit()) {
        r.error = out.errorString();
        return r;
    }
    r.ok = true;
    r.replaced = out.replacedCharacters();
    return r;
}

QString exportDoneMessage(const QString& path, int replaced) {
    const QString note = os::replacedCharactersNote(replaced);
    return QStringLiteral("FICHIER ") + path + QStringLiteral("TERMINE") +
           (note.isEmpty() ? QString() : QStringLiteral("\r\n") + note);
}

} // namespace masters::articles
