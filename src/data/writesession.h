#pragma once
// A write session: one connection to the file an operation writes first, with
// the other files it writes attached from the schema catalogue, so that all its
// writes run in one transaction across the files (db::Transaction on
// database()). Screens ask for the files they need instead of writing ATTACH
// lists by hand.
#include "platform/db/db.h"

#include <QString>
#include <QStringList>

namespace data {

class WriteSession {
public:
    // Opens `mainFile` ("zendaro.mdb") of its catalogued location: the data
    // folder `dataFolder` (gl_chemin), the application or the local folder.
    WriteSession(const QString& dataFolder, const QString& mainFile);

    // Attaches a catalogued file under its alias (its name without ".mdb":
    // "vente.mdb" → vente.strfaclig). `folder` names where the file is when it
    // is found through a path file (compta.mdb); else its catalogued location.
    // Attaching a file twice, or the main file, does nothing. A file missing
    // from the catalogue or from the disk raises the engine's error.
    WriteSession& attach(const QString& fileName, const QString& folder = QString());
    // Attaches the file holding each table (the first catalogued file holding
    // it); a table of the main file needs nothing.
    WriteSession& attachTables(const QStringList& tables);

    db::DatabasePtr database() const { return db_; }
    db::Database& operator*() const { return *db_; }
    db::Database* operator->() const { return db_.get(); }

    // The alias a file is attached under ("vente.mdb" → "vente").
    static QString alias(const QString& fileName);
    // Where a catalogued file lives for a data folder ("" when not catalogued
    // or found through a path file).
    static QString pathOf(const QString& dataFolder, const QString& fileName);

private:
    QString dataFolder_;
    QString mainFile_;
    QStringList attached_;
    db::DatabasePtr db_;
};

} // namespace data
