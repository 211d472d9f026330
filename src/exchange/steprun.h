#pragma once
// A run of exchange steps (extractions, integrations, copies), each one
// transaction over the files it writes: when a disk fills up, the user is
// told which disk and file, which steps were done and kept, and that the
// step that met the full disk changed nothing; no error number, no list.
#include <QString>
#include <QStringList>
#include <functional>

namespace exchange {

class StepRun {
public:
    // `again` ends the full-disk message: what running it again does.
    explicit StepRun(QString again) : again_(std::move(again)) {}
    void begin(const QString& what) { now_ = what; }
    void end();
    // Runs `work` (which calls begin/end around its steps); any other error
    // is reported as every handler reports it. False when the run stopped.
    bool run(const std::function<void()>& work);

private:
    // The message for a full disk met during the current step.
    QString fullDiskText(const QString& engineText) const;
    QString again_;
    QStringList done_;
    QString now_;
};

} // namespace exchange
