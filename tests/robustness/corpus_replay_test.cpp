// Replays every seed and every saved fuzz finding through the fuzz targets' entry functions,
// one test per file, so a fixed fault stays fixed under the sanitizers of the test build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"

namespace {

namespace fs = std::filesystem;

struct CorpusFile {
    std::string Target;
    fs::path Path;
    iPelmar::Fuzz::Entry Run;
};

fs::path CorpusRoot() { return fs::path(IPELMAR_SOURCE_DIR) / "tests" / "fuzz_corpus"; }

std::vector<CorpusFile> AllCorpusFiles() {
    std::vector<CorpusFile> files;
    std::size_t count = 0;
    const iPelmar::Fuzz::Target* targets = iPelmar::Fuzz::Targets(count);
    for (std::size_t i = 0; i < count; ++i) {
        const fs::path folder = CorpusRoot() / targets[i].Name;
        if (!fs::is_directory(folder)) continue;
        std::vector<fs::path> paths;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) paths.push_back(entry.path());
        std::stable_sort(paths.begin(), paths.end());
        for (const auto& p : paths) files.push_back({targets[i].Name, p, targets[i].Run});
    }
    return files;
}

std::string TestName(const testing::TestParamInfo<CorpusFile>& info) {
    std::string name = info.param.Target + "_" + info.param.Path.filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class CorpusReplay : public testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusReplay, RunsCleanly) {
    std::ifstream in(GetParam().Path, std::ios::binary);
    ASSERT_TRUE(in) << GetParam().Path;
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(GetParam().Run(data.data(), data.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplay, testing::ValuesIn(AllCorpusFiles()), TestName);

// A target without seeds would never be replayed, and its fuzzer would start from nothing.
TEST(CorpusReplaySetup, EveryTargetHasSeeds) {
    std::size_t count = 0;
    const iPelmar::Fuzz::Target* targets = iPelmar::Fuzz::Targets(count);
    const auto files = AllCorpusFiles();
    for (std::size_t i = 0; i < count; ++i) {
        const bool seeded = std::any_of(files.begin(), files.end(),
                                        [&](const CorpusFile& f) { return f.Target == targets[i].Name; });
        EXPECT_TRUE(seeded) << "no corpus files in " << (CorpusRoot() / targets[i].Name);
    }
}

}  // namespace
