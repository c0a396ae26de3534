#pragma once

// Stops the calling thread at chosen system calls and lets a thread of the test act meanwhile, as a
// test needs another user's move, or the machine's end, at one exact step of a save.
#include "support/systemcallfilter.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/ioctl.h>

// A system call by number, and, where argument is not -1, only with that argument equal to value
// (its low word), as an open with given flags (argument 2) or a lock of one kind (argument 1).
struct CallMatch
{
    int number;
    int argument = -1;
    long value = 0;
};

// Answers action to each matching call of the calling thread (and of the threads it starts later);
// SECCOMP_RET_USER_NOTIF, with SECCOMP_FILTER_FLAG_NEW_LISTENER, returns the descriptor on which each
// such call waits for an answer. -1 where the filter cannot be set.
inline int filterCalls(const std::vector<CallMatch>& matches, __u32 action, unsigned filterFlags)
{
#ifndef TESVIEW_SECCOMP_FILTER
    (void)matches, (void)action, (void)filterFlags;
    errno = ENOSYS;
    return -1;
#else
    std::vector<sock_filter> code = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(TESVIEW_SECCOMP_ARCH), 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    for (const CallMatch& match : matches) {
        code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        if (match.argument < 0) {
            code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(match.number), 0, 1));
            code.push_back(BPF_STMT(BPF_RET | BPF_K, action));
            continue;
        }
        code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(match.number), 0, 3));
        code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, __u32(SystemCallFilter::argumentLowWord(match.argument))));
        code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(match.value), 0, 1));
        code.push_back(BPF_STMT(BPF_RET | BPF_K, action));
    }
    code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    return int(::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, filterFlags, &program));
#endif
}

// -1 where the filter cannot be set; else the descriptor on which each matching call of the calling
// thread waits for an answer. Threads that are already running are not filtered.
inline int notifyCalls(const std::vector<CallMatch>& matches)
{
    return filterCalls(matches, SECCOMP_RET_USER_NOTIF, SECCOMP_FILTER_FLAG_NEW_LISTENER);
}

// From here on, each matching call of the calling thread fails with error, as where the system
// refuses it. False where the filter cannot be set.
inline bool failCalls(const std::vector<CallMatch>& matches, int error)
{
    return filterCalls(matches, SECCOMP_RET_ERRNO | __u32(error), 0) >= 0;
}

// From here on, each matching call of this thread waits while answer runs (with the call's count,
// from 1, and the call itself) on a thread that no filter stops: 0 lets the call go on, an error code
// fails it with that error, as where the system refuses it or its answer was lost. For a child
// process of a test, which ends with the thread still waiting. False where the filter cannot be set.
inline bool answerCalls(const std::vector<CallMatch>& matches, std::function<int(int, const seccomp_notif&)> answer)
{
    // Handed over under a mutex, which ThreadSanitizer follows (a std::future waits on a futex of its
    // own, which it does not).
    struct Handover
    {
        std::mutex lock;
        std::condition_variable given;
        bool ready = false;
        int listener = -1;
    };
    auto handover = std::make_shared<Handover>();
    std::thread([handover, answer] {
        int fd = -1;
        {
            std::unique_lock<std::mutex> hold(handover->lock);
            handover->given.wait(hold, [&] { return handover->ready; });
            fd = handover->listener;
        }
        for (int count = 1; fd >= 0; ++count) {
            seccomp_notif call = {};
            if (::ioctl(fd, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0)
                return;
            seccomp_notif_resp response = {};
            response.id = call.id;
            if (const int error = answer(count, call); error != 0)
                response.error = -error;
            else
                response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
            ::ioctl(fd, SECCOMP_IOCTL_NOTIF_SEND, &response);
        }
    }).detach();
    const int listener = notifyCalls(matches);
    {
        const std::lock_guard<std::mutex> hold(handover->lock);
        handover->listener = listener;
        handover->ready = true;
    }
    handover->given.notify_one();
    return listener >= 0;
}

// From here on, each matching call of this thread first runs act (with the call's count, from 1, and
// the call itself) on a thread that no filter stops, then goes on. For a child process of a test,
// which ends with the thread still waiting. False where the filter cannot be set.
inline bool actAtCalls(const std::vector<CallMatch>& matches, std::function<void(int, const seccomp_notif&)> act)
{
    return answerCalls(matches, [act](int count, const seccomp_notif& call) {
        act(count, call);
        return 0;
    });
}
