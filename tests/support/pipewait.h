#pragma once

#include <QFile>
#include <QString>

#include <chrono>
#include <functional>
#include <future>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

// Runs call in a thread of its own and waits at most a few seconds for it: a read that waits on a
// pipe fails the test instead of hanging it. release() is called on a timeout to end the wait.
template <typename T>
inline std::optional<T> withinSeconds(const std::function<T()>& call, const std::function<void()>& release)
{
    std::future<T> result = std::async(std::launch::async, call);
    if (result.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return result.get();
    release();
    result.wait();
    return std::nullopt;
}

// Ends the wait of a reader that opened the pipe without a writer.
inline void releaseReader(const QString& fifo)
{
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
}
