// Replays the saved fuzz corpus: every input that ever found new paths in the decoders must
// still pass through them cleanly (run it under the address sanitizer build for full value).
#include "fuzztargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

int replay(const char* target, int (*entry)(const std::uint8_t*, std::size_t))
{
    std::filesystem::path dir = std::filesystem::path(TESVIEW_TEST_DATA) / "fuzz-corpus" / target;
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(file.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        entry(bytes.data(), bytes.size());
        ++count;
    }
    return count;
}

} // namespace

TEST(FuzzReplayTest, SavedCorpusPassesEveryDecoder)
{
    struct Target
    {
        const char* name;
        int (*entry)(const std::uint8_t*, std::size_t);
    };
    for (const Target& t : {Target{"clientmessages", fuzzClientMessages}, Target{"framestream", fuzzFrameStream},
                            Target{"siminput", fuzzSimulatorInput}})
        EXPECT_GT(replay(t.name, t.entry), 0) << t.name << ": no saved inputs";
}
