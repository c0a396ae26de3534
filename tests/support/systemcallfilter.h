#pragma once

// Stops a process at one exact system call, as a test needs a save cut or raced at a chosen point
// of its work, whatever the machine's pace.
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// The architecture the kernel names in each filtered call, as its syscall_get_arch() gives it for
// this compiler's target. Where none is known here, no filter is made.
#if defined(__x86_64__)
// The x32 ABI too: its calls carry the x86-64 architecture and numbers with __X32_SYSCALL_BIT.
#define TESVIEW_SECCOMP_ARCH AUDIT_ARCH_X86_64
#elif defined(__i386__)
#define TESVIEW_SECCOMP_ARCH AUDIT_ARCH_I386
#elif defined(__aarch64__)
// Also on a big-endian kernel: it names 64-bit calls AUDIT_ARCH_AARCH64 either way.
#define TESVIEW_SECCOMP_ARCH AUDIT_ARCH_AARCH64
#elif defined(__arm__) && defined(__ARMEB__)
#define TESVIEW_SECCOMP_ARCH AUDIT_ARCH_ARMEB
#elif defined(__arm__)
#define TESVIEW_SECCOMP_ARCH AUDIT_ARCH_ARM
#elif defined(__riscv) && __riscv_xlen == 64
#define TESVIEW_SECCOMP_ARCH AUDIT_ARCH_RISCV64
#elif defined(__riscv) && __riscv_xlen == 32
#define TESVIEW_SECCOMP_ARCH AUDIT_ARCH_RISCV32
#elif defined(__powerpc64__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define TESVIEW_SECCOMP_ARCH AUDIT_ARCH_PPC64LE
#elif defined(__powerpc64__)
#define TESVIEW_SECCOMP_ARCH AUDIT_ARCH_PPC64
#elif defined(__powerpc__)
#define TESVIEW_SECCOMP_ARCH AUDIT_ARCH_PPC
#elif defined(__s390x__)
#define TESVIEW_SECCOMP_ARCH AUDIT_ARCH_S390X
#elif defined(__loongarch64) && defined(AUDIT_ARCH_LOONGARCH64)
#define TESVIEW_SECCOMP_ARCH AUDIT_ARCH_LOONGARCH64
#elif defined(__mips__) && defined(_MIPS_SIM) && _MIPS_SIM == _ABIO32
#define TESVIEW_SECCOMP_ARCH (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? AUDIT_ARCH_MIPS : AUDIT_ARCH_MIPSEL)
#elif defined(__mips__) && defined(_MIPS_SIM) && _MIPS_SIM == _ABI64
#define TESVIEW_SECCOMP_ARCH (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? AUDIT_ARCH_MIPS64 : AUDIT_ARCH_MIPSEL64)
#elif defined(__mips__) && defined(_MIPS_SIM) && _MIPS_SIM == _ABIN32
#define TESVIEW_SECCOMP_ARCH (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? AUDIT_ARCH_MIPS64N32 : AUDIT_ARCH_MIPSEL64N32)
#endif

#if defined(TESVIEW_SECCOMP_ARCH) && defined(SYS_seccomp)
#define TESVIEW_SECCOMP_FILTER 1
#endif

namespace SystemCallFilter {

// The lower 32 bits of a call's argument (from 0) within seccomp_data: the kernel stores each
// argument as a 64-bit number in the machine's byte order.
inline constexpr std::size_t argumentLowWord(int argument)
{
    return offsetof(seccomp_data, args) + std::size_t(argument) * sizeof(__u64)
        + (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? sizeof(__u32) : 0);
}

inline constexpr std::size_t THIRDARGUMENTLOWWORD = argumentLowWord(2);

} // namespace SystemCallFilter

// Answers action to the calling thread's (and its later threads') system call number, or only to
// those whose third argument is flags where flags is given (as an open's flags; its low 32 bits are
// compared). SECCOMP_RET_KILL_PROCESS ends the process there; SECCOMP_RET_USER_NOTIF with
// SECCOMP_FILTER_FLAG_NEW_LISTENER returns the descriptor on which each such call waits for an answer.
// -1 where the filter cannot be set, as on a machine whose architecture this header does not know.
// Allocates nothing, so a child forked from a process with threads may call it.
inline int filterSystemCall(int number, __u32 action, long flags = -1, unsigned filterFlags = 0)
{
#ifdef TESVIEW_SECCOMP_FILTER
    std::array<sock_filter, 10> code = {{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(TESVIEW_SECCOMP_ARCH), 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(number), 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    }};
    unsigned short size = 6;
    if (flags >= 0) {
        code[size++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, SystemCallFilter::THIRDARGUMENTLOWWORD);
        code[size++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(flags), 1, 0);
        code[size++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    }
    code[size++] = BPF_STMT(BPF_RET | BPF_K, action);
    const sock_fprog program{size, code.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    return int(::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, filterFlags, &program));
#else
    (void)number, (void)action, (void)flags, (void)filterFlags;
    errno = ENOSYS;
    return -1;
#endif
}

namespace SystemCallFilter {

// Why no filter can be made here, or empty where one can. Tried once, in a child process: a filter
// that answers an error to one call, told apart by its third argument, must answer it to that call
// and to no other.
inline const std::string& missing()
{
    static const std::string why = []() -> std::string {
#ifndef TESVIEW_SECCOMP_FILTER
        return "no system call filter is known for this machine's architecture";
#else
        constexpr long MARK = 0x5ecc;
        const pid_t child = ::fork();
        if (child < 0)
            return std::string("no process to try a system call filter in: ") + std::strerror(errno);
        if (child == 0) {
            if (filterSystemCall(__NR_ioctl, SECCOMP_RET_ERRNO | EDOM, MARK) < 0)
                ::_exit(1);
            const bool stopped = ::syscall(__NR_ioctl, -1, 0, MARK) == -1 && errno == EDOM;
            const bool passed = ::syscall(__NR_ioctl, -1, 0, MARK + 1) == -1 && errno == EBADF;
            ::_exit(stopped && passed ? 0 : 2);
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return {};
        if (WIFEXITED(status) && WEXITSTATUS(status) == 1)
            return "the system refuses a system call filter";
        return "a system call filter does not stop the calls it names on this machine";
#endif
    }();
    return why;
}

} // namespace SystemCallFilter

// Skips the test that uses it where no system call filter can be made, with the reason. Use it in
// the test's own body: the skip returns from the function it is in.
#define SKIP_WITHOUT_SYSTEM_CALL_FILTER()                                                                              \
    do {                                                                                                               \
        if (const std::string& why = SystemCallFilter::missing(); !why.empty())                                        \
            GTEST_SKIP() << why;                                                                                       \
    } while (false)
