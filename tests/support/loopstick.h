#pragma once

// An ext4 image attached to a free loop device, as a stick is plugged in: a test mounts it, takes it
// out and plugs it in again on another device, which then shows another device number for the very
// same files. Loop devices are the machine's, not a mount namespace's: each goes once nothing holds
// it any more (unmounted, and this object gone).
#include "support/fusemount.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <unistd.h>

class LoopStick
{
public:
    // An ext4 file system of 16 MiB, with inodes large enough to keep birth times, in a new file of
    // that name; false with why set where it cannot be made.
    static bool makeImage(const QString& image, QString* why)
    {
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(16 * 1024 * 1024)) {
            *why = image + ": " + file.errorString();
            return false;
        }
        file.close();
        if (!FuseMount::run("mkfs.ext4", {"-q", "-F", "-I", "256", image})) {
            *why = FuseMount::error();
            return false;
        }
        return true;
    }

    // The image attached to a loop device no other holds; device() is empty and error() says why
    // where none can be had (no loop devices in a container).
    explicit LoopStick(const QString& image)
    {
        const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
        const int file = ::open(QFile::encodeName(image).constData(), O_RDWR | O_CLOEXEC);
        // Another process may take the free device between the question and the attachment.
        for (int tried = 0; control >= 0 && file >= 0 && tried < 10 && m_fd < 0; ++tried) {
            const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
            if (number < 0)
                break;
            const QByteArray device = "/dev/loop" + QByteArray::number(number);
            const int fd = ::open(device.constData(), O_RDWR | O_CLOEXEC);
            if (fd < 0)
                break;
            if (::ioctl(fd, LOOP_SET_FD, file) != 0) {
                const int code = errno;
                ::close(fd);
                if (code == EBUSY)
                    continue;
                errno = code;
                break;
            }
            loop_info64 info = {};
            info.lo_flags = LO_FLAGS_AUTOCLEAR;
            ::ioctl(fd, LOOP_SET_STATUS64, &info);
            m_fd = fd;
            m_device = device;
        }
        if (m_fd < 0)
            m_error = QString("no loop device: ") + std::strerror(errno);
        if (file >= 0)
            ::close(file);
        if (control >= 0)
            ::close(control);
    }
    ~LoopStick()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LoopStick(const LoopStick&) = delete;
    LoopStick& operator=(const LoopStick&) = delete;

    const QByteArray& device() const { return m_device; }
    const QString& error() const { return m_error; }

private:
    int m_fd = -1;
    QByteArray m_device;
    QString m_error;
};
