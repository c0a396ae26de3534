#pragma once

#include <cstddef>
#include <cstdint>

// The fuzzed entry points. Each file also defines LLVMFuzzerTestOneInput for its fuzzer, unless
// TESVIEW_FUZZ_REPLAY is set: then the corpus replay test calls them all from one program.
int fuzzClientMessages(const std::uint8_t* data, std::size_t size);
int fuzzFrameStream(const std::uint8_t* data, std::size_t size);
int fuzzSimulatorInput(const std::uint8_t* data, std::size_t size);
// Needs a QApplication.
int fuzzProjectFile(const std::uint8_t* data, std::size_t size);
int fuzzSettingsRead(const std::uint8_t* data, std::size_t size);
