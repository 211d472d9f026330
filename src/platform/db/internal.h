#pragma once
// What the engine's own files share (the SQL functions, the database and
// transactions, the numbering and the recordset): not for the layer's users,
// who include platform/db/db.h.

#include <QString>
#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace db {

class Database;

// The engine's French text of an error number (empty when it has none).
QString jetText(int number);
// Maps an SQLite failure to the engine's error and raises it; the context
// (a file's name) is added to the texts of a missing or unreadable file.
[[noreturn]] void raiseSqlite(sqlite3* h, int rc, const QString& context = QString());
// Registers val(), the text functions and the money functions on a connection.
void registerFunctions(sqlite3* h);
// zz_keep_row(rowid, fields...): hands one row to the recordset reading it
// (see recordset.cpp); an error when no recordset is reading.
void sqlKeepRow(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// A file of a connection: its schema ("main", an alias), its path and its
// journal's, and whether the connection may only read it.
struct ConnectionFile {
    QString schema;
    QString path;
    QString journal;
    bool readOnly = false;
};
// The files of a connection (not those held in memory).
std::vector<ConnectionFile> connectionFiles(sqlite3* h);
// Those of them it may write.
std::vector<ConnectionFile> writableFiles(sqlite3* h);
// The layer's database of a connection; null for one made apart.
Database* databaseOf(sqlite3* h);
// Whether commits are flushed to the disk (see sync.h).
bool syncedWrites();

// A data file, as the system knows it whatever its name: its device and
// inode (none for a file that could not be looked at).
struct FileId {
    unsigned long long device = 0, inode = 0;
    bool known = false;
};
// The engine's file layer tells the program's descriptors of a file each
// file of the engine's connections it opens on it and closes (see
// fulldisk.cpp): the descriptor this program keeps of a data file (its
// presence, a read of its header) is closed only once none is open, since
// closing any descriptor of a file drops every lock the process holds on it,
// the engine's among them (see presence.cpp).
FileId engineFileOpened(const char* path);
void engineFileClosed(const FileId& file);
// The first `n` bytes of a data file, read through that same descriptor
// (opened for the read, and kept while a connection has the file open);
// fewer or none when the file is shorter or cannot be read.
QByteArray dataFileStart(const QString& path, int n);
// What the system holds of a data file written out to the disk, through
// that same descriptor; false when it could not be.
bool writeDataFileOut(const QString& path);
// Runs `whileHeld` while this program holds the engine's lock bytes of the
// file whole, through that same descriptor, taken without waiting: no
// connection of any program reads or writes the file meanwhile. False,
// `whileHeld` not run, while a connection of any program (this one's among
// them) holds a lock on the file: a read, a write, or for a file in WAL
// mode its being open at all (such a connection keeps a shared lock on the
// file as long as it has it open). Whether the file's content is sound does
// not matter. A file system without such locks cannot say: `whileHeld` is
// run.
bool withEngineLocksHeld(const QString& path, const std::function<void()>& whileHeld);

// The engine's file layer of the layer's connections: see watchedFileLayer()
// in platform/db/db.h.
// The write the disk last refused on this thread for want of room: the file
// it was for ("" for a temporary file of the engine), none when no write was
// refused since the last take or forget.
struct RefusedWrite {
    bool refused = false;
    QString file;
    // For a temporary file of the engine: the folder the engine writes them
    // to ("" when it could not say).
    QString temporaryFolder;
};
RefusedWrite takeRefusedWrite();
// Whether an engine's failure is a full disk: its own "disk full", or an I/O
// error (the shared memory of a file in WAL mode could not be made or grown)
// whose write the disk refused for want of room.
bool refusedForWantOfRoom(int rc);
// Forgets it: a statement begins, which no earlier refusal concerns.
void forgetRefusedWrite();
// What tells the disk that holds `file` from another: the folder of the test
// disk that holds it, else the root of its file system.
QString diskOf(const QString& file);

// A write stopped by a full disk undone on disk (see undo.cpp): the
// connection's statements ended, its transaction rolled back, the journals
// played back. The message for the user, naming the files written.
QString undoFullDiskWrite(sqlite3* h);
// Raises the refusal of a write or a commit inside a Transaction whose work
// the engine undid (by a full disk when `byFullDisk`).
[[noreturn]] void raiseUndoneTransaction(bool byFullDisk);

// A name that may be written in SQL as it stands (letters, digits, '_').
bool validIdentifier(const QString& s);
// A name quoted for SQL: "name".
QString ident(const QString& name);
// "schema"."table", or "table" without a schema.
QString qualified(const QString& schema, const QString& table);

} // namespace db
