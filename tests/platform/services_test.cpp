/*
 * Checks the platform services through their free functions: which web addresses may be opened,
 * what opening one records or reports, the documents folder, the random seed, the launch through a
 * named delegate and the sleep hook. The services keep what they are given between calls, so a
 * test that installs a sink, a folder or a hook clears it again at its end.
 */
#include "platform/services.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/application.h"

namespace {

TEST(WebAddress, OnlyHttpAndHttpsWithAHostAreOpenable) {
    struct Case {
        const char* address;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.org", true},        {"https://example.org/a?b=c#d", true},
        {"HTTPS://EXAMPLE.ORG", true},       {"http://", false},
        {"https:///path", false},            {"ftp://example.org", false},
        {"file:///etc/passwd", false},       {"javascript:alert(1)", false},
        {"example.org", false},              {"", false},
        {"http://a b", false},               {"http://a\nb", false},
        {"https://x.org/;$(id)`id`", true},  // handed over as one argument, so harmless
        {" http://example.org", false},      {"httpx://example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::IsOpenableAddress(c.address), c.openable) << c.address;
}

TEST(WebAddress, RecordsAcceptedAndReportsRefusedAddresses) {
    std::vector<std::string> lines;
    // The sink refers to the local vector, so it has to be removed before the test returns.
    platform::SetConsoleSink([&](std::string_view l) { lines.emplace_back(l); });
    platform::SetRecordAddresses(true);
    platform::ClearRecordedAddresses();
    EXPECT_TRUE(platform::OpenUrl("https://example.org"));
    EXPECT_FALSE(platform::OpenUrl("mailto:someone@example.org"));
    EXPECT_EQ(platform::RecordedAddresses(), std::vector<std::string>{"https://example.org"});
    // Exactly one line for two calls: the accepted address writes nothing to the console.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("mailto:someone@example.org"), std::string::npos);
    platform::SetConsoleSink(nullptr);
    platform::ClearRecordedAddresses();
}

TEST(DocumentsFolder, IsOnlyNamedNeverCreated) {
    // The process id keeps parallel runs apart. Three levels are missing, and the check looks at
    // the topmost, so creating even one would show.
    auto folder = std::filesystem::temp_directory_path() /
                  ("ipelmar-docs-" + std::to_string(::getpid())) / "nested" / "Documents";
    platform::SetDocumentsFolder(folder.string());
    EXPECT_EQ(platform::DocumentsFolder(), folder.string());
    // Asking for it must not create it: a run that only reads saved values leaves no folders.
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path().parent_path()));
    platform::SetDocumentsFolder("");
}

TEST(RandomSeed, GivenSeedIsKept) {
    platform::SetRandomSeed(42);
    EXPECT_EQ(platform::RandomSeed(), 42u);
    EXPECT_EQ(platform::RandomSeed(), 42u);
}

class CountingDelegate : public platform::ApplicationDelegate {
public:
    // Static, because ApplicationMain gets its delegate from the registered factory and the test
    // never holds the instance.
    static inline int launches = 0;
    void FinishedLaunching() override { ++launches; }
};

TEST(ApplicationMain, CreatesTheNamedDelegateAndLaunchesIt) {
    platform::RegisterDelegate("CountingDelegate", [] { return std::make_unique<CountingDelegate>(); });
    EXPECT_EQ(platform::ApplicationMain({"prog", "--x"}, "", "CountingDelegate"), 0);
    EXPECT_EQ(CountingDelegate::launches, 1);
    EXPECT_EQ(platform::LaunchArguments(), (std::vector<std::string>{"prog", "--x"}));
    try {
        platform::ApplicationMain({}, "", "NoSuchDelegate");
        // Reached only when the unknown name does not throw.
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchDelegate"), std::string::npos);
    }
}

TEST(Sleep, HookReplacesTheRealPause) {
    std::vector<long> asked;
    platform::SetSleepHook([&](std::chrono::milliseconds d) { asked.push_back(static_cast<long>(d.count())); });
    platform::Sleep(std::chrono::milliseconds(5000));
    EXPECT_EQ(asked, std::vector<long>{5000});
    platform::SetSleepHook(nullptr);
}

}  // namespace
