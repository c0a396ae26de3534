/*
 * Asks the processor for its vector extensions and reduces the answer to one ordered level, from
 * which the list of usable sets and the cached active set follow.
 */
#include "instructionset.h"

namespace kiv {

InstructionSet detectedInstructionSet()
{
#if defined(__x86_64__) || defined(__i386__)
    // Tested from widest to narrowest, so the first match wins; all four parts are required
    // because the Avx512 kernels are compiled with all of them.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl")
        && __builtin_cpu_supports("avx512dq"))
        return InstructionSet::Avx512;
    if (__builtin_cpu_supports("avx2"))
        return InstructionSet::Avx2;
    if (__builtin_cpu_supports("sse4.1"))
        return InstructionSet::Sse41;
#endif
    return InstructionSet::Portable;
}

std::vector<InstructionSet> availableInstructionSets()
{
    std::vector<InstructionSet> sets;
    // Relies on the enum's ascending order: a detected Avx2 yields Portable, Sse41 and Avx2.
    for (InstructionSet set :
         {InstructionSet::Portable, InstructionSet::Sse41, InstructionSet::Avx2, InstructionSet::Avx512})
        if (set <= detectedInstructionSet())
            sets.push_back(set);
    return sets;
}

const char* instructionSetName(InstructionSet set)
{
    switch (set) {
    case InstructionSet::Avx512:
        return "AVX-512";
    case InstructionSet::Avx2:
        return "AVX2";
    case InstructionSet::Sse41:
        return "SSE4.1";
    default:
        return "portable";
    }
}

InstructionSet activeInstructionSet()
{
    static const InstructionSet active = detectedInstructionSet();
    return active;
}

} // namespace kiv
