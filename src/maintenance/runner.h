#pragma once
// How a screen runs a maintenance job: the hourglass while it works, the
// pointer back after it, and an error reported by the data-access error
// report (every job is one transaction: a failed job wrote nothing).
#include <QString>
#include <functional>
#include <optional>

#include <stdexcept>

namespace maintenance {

// A failure the job has already put in the user's words (what was done, what
// was kept): shown as it is, without an error number.
class PlainFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The job's closing message; nullopt when it failed (the user was told).
std::optional<QString> runWithHourglass(const std::function<QString()>& work);

} // namespace maintenance
