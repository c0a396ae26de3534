#pragma once

// Stops a process at one exact system call, as a test needs a save cut or raced at a chosen point
// of its work, whatever the machine's pace.
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>

#include <cstddef>
#include <vector>

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__x86_64__)
constexpr __u32 THISARCHITECTURE = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr __u32 THISARCHITECTURE = AUDIT_ARCH_AARCH64;
#else
#error "no seccomp architecture known for this machine"
#endif

// Where the low word of a 64-bit argument lies in seccomp_data.
constexpr size_t LOWWORDOFFSET = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0 : 4;

// Answers action to the calling thread's (and its later threads') system call number, or only to
// those whose third argument is flags where flags is given (as an open's flags). SECCOMP_RET_KILL_PROCESS
// ends the process there; SECCOMP_RET_USER_NOTIF with SECCOMP_FILTER_FLAG_NEW_LISTENER returns the
// descriptor on which each such call waits for an answer. -1 where the filter cannot be set.
inline int filterSystemCall(int number, __u32 action, long flags = -1, unsigned filterFlags = 0)
{
    std::vector<sock_filter> code = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, THISARCHITECTURE, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(number), 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    if (flags >= 0) {
        // The low word of the argument, on these little-endian machines.
        code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args) + 2 * sizeof(__u64)));
        code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(flags), 1, 0));
        code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    }
    code.push_back(BPF_STMT(BPF_RET | BPF_K, action));
    const sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    return int(::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, filterFlags, &program));
}
