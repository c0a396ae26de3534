#ifndef INSTRUCTIONSET_H
#define INSTRUCTIONSET_H

#include <vector>

namespace kiv {

// The instruction sets the pixel kernels are compiled for, each including the ones before it.
// Portable is what every x86-64 processor has; Avx512 stands for its F, BW, VL and DQ parts.
enum class InstructionSet { Portable, Sse41, Avx2, Avx512 };

// The target attribute of the Avx512 kernels. GCC needs the vector width spelled out, or it keeps
// to 256-bit vectors; clang does not know that option in the attribute and would drop the whole
// attribute, compiling the kernel for the baseline. For the generic processor it uses the full
// 512-bit width by itself.
#if defined(__clang__)
#define KIV_TARGET_AVX512 gnu::target("avx512f,avx512bw,avx512vl,avx512dq")
#else
#define KIV_TARGET_AVX512 gnu::target("avx512f,avx512bw,avx512vl,avx512dq,prefer-vector-width=512")
#endif

// The widest instruction set this processor offers to the kernels.
InstructionSet detectedInstructionSet();

// The sets that can run here, from Portable up to the detected one.
std::vector<InstructionSet> availableInstructionSets();

const char* instructionSetName(InstructionSet set);

// Runs Kernel::portable, sse41, avx2 or avx512, the version compiled for the set.
template <typename Kernel, typename... Arguments>
void runKernel(InstructionSet set, Arguments&&... arguments)
{
    switch (set) {
    case InstructionSet::Avx512:
        Kernel::avx512(arguments...);
        break;
    case InstructionSet::Avx2:
        Kernel::avx2(arguments...);
        break;
    case InstructionSet::Sse41:
        Kernel::sse41(arguments...);
        break;
    default:
        Kernel::portable(arguments...);
        break;
    }
}

// The instruction set the kernels run with: detected once, on the first call.
InstructionSet activeInstructionSet();

} // namespace kiv

#endif
