// Replays the saved project-file fuzz corpus (the examples and every input that found new paths)
// through the loader: each must pass cleanly, and what loads must save and load again alike.
#include "fuzztargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

TEST(ProjectFileReplayTest, SavedCorpusLoadsCleanly)
{
    const std::filesystem::path dir = std::filesystem::path(TESVIEW_TEST_DATA) / "fuzz-corpus" / "projectfile";
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fuzzProjectFile(bytes.data(), bytes.size());
        ++count;
    }
    EXPECT_GT(count, 0) << "no saved inputs";
}
