#pragma once
// A list's count held back: while a HeldCount lives, a connection opened in
// another thread than the window's (the worker counting a list apart) waits
// in its statements until release(), so that a list shows its rows while its
// count has not arrived, for as long as the test wants.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>

namespace testing_support {

class HeldCount {
public:
    HeldCount() {
        state().held = true;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&HeldCount::install));
    }
    ~HeldCount() {
        release();
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&HeldCount::install));
    }
    HeldCount(const HeldCount&) = delete;
    HeldCount& operator=(const HeldCount&) = delete;

    // Holds the counts started from now on (a new reading).
    void hold() {
        std::lock_guard lock(state().mutex);
        state().held = true;
    }
    // Lets the counts waiting go on.
    void release() {
        {
            std::lock_guard lock(state().mutex);
            state().held = false;
        }
        state().changed.notify_all();
    }
    // Lets the events run until `done` or ten seconds; whether it came.
    template <class F>
    static bool waitFor(F&& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        QCoreApplication::processEvents();
        return done();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
    };
    static State& state() {
        static State s;
        return s;
    }
    static int wait(void*) {
        std::unique_lock lock(state().mutex);
        state().changed.wait(lock, [] { return !state().held; });
        return 0;
    }
    static int install(sqlite3* db, const char**, const void*) {
        if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread())
            sqlite3_progress_handler(db, 10, &HeldCount::wait, nullptr);
        return SQLITE_OK;
    }
};

} // namespace testing_support
