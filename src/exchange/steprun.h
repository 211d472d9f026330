#pragma once
// A run of exchange steps (extractions, integrations, copies), each one
// transaction over the files it writes: whatever stops the run (a received
// file refused, a full disk, a file another workstation holds, a damaged
// one), the user is told in a plain sentence which file and what became of
// it, which steps were done and kept, that the step in progress changed
// nothing, and what to do; no error number, no list, no text of the engine.
#include <QString>
#include <QStringList>
#include <functional>

namespace exchange {

class StepRun {
public:
    // `again` ends the message: what running it again does.
    explicit StepRun(QString again) : again_(std::move(again)) {}
    // `files`: those the step works on, named when the engine's error names none.
    void begin(const QString& what, const QStringList& files = {});
    void end();
    // Runs `work` (which calls begin/end around its steps). False when the
    // run stopped (the user was told).
    bool run(const std::function<void()>& work);

private:
    // What a stop says after its cause: the step in progress, the steps kept,
    // the advice and what running again does.
    QString stoppedText(const QString& cause, const QString& advice) const;
    QString keptText() const;
    QString again_;
    QStringList done_;
    QString now_;
    QStringList files_;
};

} // namespace exchange
