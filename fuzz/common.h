#pragma once
// What the fuzz targets share: a scratch folder made once per process, a
// head-office data folder made by the program's own code and copied afresh
// for each input, the input written where the program expects a file that
// came from outside, and the errors the program reports to its user (its own
// run-time errors) told from a fault.
#include "data/catalogue.h"
#include "platform/db/db.h"
#include "platform/db/sync.h"
#include "platform/os/os.h"
#include "shell/globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace fuzzing {

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The scratch folder: app/ (application folder), app/data/ (data folder),
// local/ (the workstation's local folder), template/ (the data folder as made).
struct Scratch {
    QTemporaryDir root;
    QString app, data, local, templ;
    Scratch() {
        app = root.path() + "/app/";
        data = app + "data/";
        local = root.path() + "/local/";
        templ = root.path() + "/template/";
        QDir().mkpath(app);
        QDir().mkpath(local);
        QDir().mkpath(templ);
        os::setAppDir(app);
        os::setLocalRoot(local);
        data::createOrUpdateDataFolder(templ);
        // The seed corpus is made from these files (see fuzz/make-seeds).
        const QString keep = qEnvironmentVariable("ZENDARO_FUZZ_TEMPLATE");
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            for (const QString& f : QDir(templ).entryList(QDir::Files)) QFile::copy(templ + f, keep + "/" + f);
        }
        shell::resetGlobals();
        gl_chemin_app = app;
        gl_chemin = data;
        // Commits reach the scratch files without waiting for the disk.
        db::setSyncedWritesForTests(false);
    }
    // A folder filled again with the template's files (only `files` when
    // given: a copy of the whole folder per input would slow the fuzzer).
    void fresh(const QString& folder, const QStringList& files = {}) const {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const QString& f : files.isEmpty() ? QDir(templ).entryList(QDir::Files) : files)
            QFile::copy(templ + f, folder + f);
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    }
};

inline Scratch& scratch() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Scratch s;
    return s;
}

// Runs one step as the program would: an error it reports to the user (a
// run-time error of the engine or of the program's own checks) ends the
// step; anything else is a fault and reaches the fuzzer. With
// ZENDARO_FUZZ_TRACE set, what the user would read is printed.
inline void reported(const std::function<void()>& step) {
    static const bool trace = qEnvironmentVariableIsSet("ZENDARO_FUZZ_TRACE");
    try {
        step();
        if (trace) std::fprintf(stderr, "  fait\n");
    } catch (const db::RuntimeError& e) {
        if (trace) std::fprintf(stderr, "  refusé : %s\n", qPrintable(e.description()));
    }
}

} // namespace fuzzing
