#pragma once
// A file this workstation may only read: its rights made read-only while
// the object lives and, for a test run as root (whom the system lets write
// any file), that right given up by the calling thread meanwhile.
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace test_support {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path) : path_(path) {
        QFile::setPermissions(path_, kReadOnly);
        if (::geteuid() == 0) dropped_ = writeAnyFile(false);
    }
    ~ReadOnlyFile() {
        if (dropped_) writeAnyFile(true);
        QFile::setPermissions(path_, kReadOnly | QFileDevice::WriteOwner);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Whether a file of its folder with its rights can no longer be opened
    // for writing here (asked of another file: a descriptor of this one
    // closed in the process would drop the locks the process holds on it).
    bool inEffect() const {
        const QString probe = path_ + QStringLiteral(".essai");
        QFile(probe).open(QIODevice::WriteOnly);
        QFile::setPermissions(probe, kReadOnly);
        const int fd = ::open(QFile::encodeName(probe).constData(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        QFile::remove(probe);
        return fd < 0;
    }

private:
    static constexpr QFileDevice::Permissions kReadOnly =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The calling thread's right to write a file its rights refuse it.
    static bool writeAnyFile(bool may) {
        __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (::syscall(SYS_capget, &header, data) != 0) return false;
        if (may) data[0].effective |= 1u << CAP_DAC_OVERRIDE;
        else data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        return ::syscall(SYS_capset, &header, data) == 0;
    }
    QString path_;
    bool dropped_ = false;
};

} // namespace test_support
