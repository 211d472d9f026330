// Transactions: the outermost one an immediate transaction of the engine,
// those inside it savepoints.
#include "platform/db/db.h"
#include "platform/db/internal.h"

#include <sqlite3.h>

namespace db {

void raiseUndoneTransaction(bool byFullDisk) {
    if (byFullDisk)
        raisePlain(errDiskFull, QStringLiteral("Le disque s'est rempli pendant cette opération : tout ce qu'elle avait "
                                               "écrit a été annulé et rien de plus ne sera enregistré. Libérez de la "
                                               "place sur le disque, puis recommencez l'opération."));
    raisePlain(3034, QStringLiteral("Cette opération a été interrompue par une erreur : tout ce qu'elle avait écrit a "
                                    "été annulé et rien de plus ne sera enregistré. Recommencez l'opération."));
}

Transaction::Transaction(Database& db) : db_(db) {
    if (db_.txDepth_ == 0 && db_.inTransaction())
        raise(3034, QStringLiteral("Une transaction est déjà en cours."));
    // Inside one whose work was undone: a savepoint would begin a
    // transaction of its own, written alone.
    if (db_.txDepth_ > 0 && !db_.inTransaction()) raiseUndoneTransaction(db_.undoneByFullDisk());
    level_ = db_.txDepth_;
    if (level_ == 0) {
        db_.undoneByFullDisk_ = false;
        db_.execute(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        db_.execute(QStringLiteral("SAVEPOINT zsp%1").arg(level_));
    }
    ++db_.txDepth_;
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    if (done_) return;
    if (!db_.inTransaction()) {
        // The engine undid the work (a full disk): nothing is left to commit.
        const bool byFullDisk = db_.undoneByFullDisk();
        done_ = true;
        db_.txDepth_ = level_;
        raiseUndoneTransaction(byFullDisk);
    }
    if (db_.txDepth_ != level_ + 1) raise(3034, QStringLiteral("Une transaction intérieure est encore ouverte."));
    if (level_ == 0) {
        db_.committing_ = true;   // the one commit the engine may make inside a Transaction
        struct Committing {
            bool& flag;
            ~Committing() { flag = false; }
        } committing{db_.committing_};
        db_.execute(QStringLiteral("COMMIT"));
    } else {
        db_.execute(QStringLiteral("RELEASE SAVEPOINT zsp%1").arg(level_));
    }
    done_ = true;
    --db_.txDepth_;
}

void Transaction::rollback() {
    if (done_) return;
    done_ = true;
    db_.txDepth_ = level_;
    if (!db_.inTransaction()) return;   // the engine already rolled back (a failed COMMIT, a full disk)
    if (level_ == 0) {
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray name = QStringLiteral("zsp%1").arg(level_).toUtf8();
        sqlite3_exec(db_.handle(), ("ROLLBACK TO SAVEPOINT " + name).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db_.handle(), ("RELEASE SAVEPOINT " + name).constData(), nullptr, nullptr, nullptr);
    }
}

} // namespace db
