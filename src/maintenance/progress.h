#pragma once
// A progress window over a long job: the rows done, and "Annuler" which stops
// the job before it commits (nothing is written).
#include "maintenance/jobs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <climits>
#include <stdexcept>

namespace maintenance {

class JobProgress {
public:
    // A job that commits as it goes (in batches) cannot be undone by
    // "Annuler": it shows its progress without the button.
    JobProgress(QWidget* owner, const QString& title, bool cancellable = true)
        : dialog_(QStringLiteral("Traitement en cours..."), QStringLiteral("Annuler"), 0, 0, owner) {
        if (!cancellable) dialog_.setCancelButton(nullptr);
        dialog_.setWindowTitle(title);
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setMinimumDuration(300);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        shown_.start();
    }
    Progress callback() {
        return [this](qint64 done, qint64 total) {
            if (shown_.elapsed() > 100 || done == total) {
                dialog_.setMaximum(int(qMin<qint64>(total, INT_MAX)));
                dialog_.setValue(int(qMin<qint64>(done, INT_MAX)));
                dialog_.setLabelText(QStringLiteral("%1 / %2").arg(done).arg(total));
                QApplication::processEvents();
                shown_.restart();
            }
            if (dialog_.wasCanceled())
                throw std::runtime_error("Traitement interrompu : aucune donnée n'a été modifiée.");
        };
    }

private:
    QProgressDialog dialog_;
    QElapsedTimer shown_;
};


} // namespace maintenance
