/*
 * Keeps process-wide settings in function-local statics behind one mutex and reads them when a
 * service is called. The sleep hook and the console sink are copied under the mutex and run after
 * it is released, so they may call back into these functions. OpenUrl checks the address, then
 * either records it or spawns the desktop's opener, and reports refusals and failed starts through
 * WriteConsoleLine.
 */
#include "platform/services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {

namespace {
// Not recursive, so code that holds it must not call a function that takes it again; OpenUrl's
// console lines are written outside its locked block, as WriteConsoleLine locks too.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
std::string& DocumentsSetting() {
    static std::string folder;
    return folder;
}
bool recordAddresses = false;
std::vector<std::string>& Recorded() {
    static std::vector<std::string> recorded;
    return recorded;
}
std::optional<std::uint64_t>& Seed() {
    static std::optional<std::uint64_t> seed;
    return seed;
}
std::function<void(std::chrono::milliseconds)>& SleepHook() {
    static std::function<void(std::chrono::milliseconds)> hook;
    return hook;
}
std::function<void(std::string_view)>& ConsoleSink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
}  // namespace

void SetDocumentsFolder(std::string folder) {
    std::lock_guard<std::mutex> guard(Lock());
    DocumentsSetting() = std::move(folder);
}

std::string DocumentsFolder() {
    std::string folder;
    {
        std::lock_guard<std::mutex> guard(Lock());
        folder = DocumentsSetting();
    }
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0')
            throw std::runtime_error("documents folder: HOME is not set; give --documents DIR");
        folder = (std::filesystem::path(home) / "Documents").string();
    }
    return folder;
}

bool IsOpenableAddress(std::string_view address) {
    std::size_t rest;
    if (StartsWithNoCase(address, "https://")) rest = 8;
    else if (StartsWithNoCase(address, "http://")) rest = 7;
    else return false;
    if (rest >= address.size() || address[rest] == '/' || address[rest] == '?' || address[rest] == '#')
        return false;  // no host
    for (char c : address) {
        // Compared as unsigned, since bytes of 0x80 and above are negative where char is signed
        // and would be refused as control characters.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool OpenUrl(const std::string& address) {
    if (!IsOpenableAddress(address)) {
        WriteConsoleLine("refused to open \"" + address + "\": only http and https addresses are opened");
        return false;
    }
    {
        std::lock_guard<std::mutex> guard(Lock());
        if (recordAddresses) {
            Recorded().push_back(address);
            return true;
        }
    }
    // Handed over as one argument, never to a shell, so the address cannot run anything.
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t child = 0;
    // Returns the error number itself instead of setting errno, hence strerror(rc). Zero says only
    // that the child was started; its later exit status is discarded.
    int rc = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        WriteConsoleLine("could not open \"" + address + "\": " + std::strerror(rc));
        return false;
    }
    // xdg-open returns once it has handed the address on; reap it so it leaves no zombie.
    std::thread([child] {
        // A signal can interrupt waitpid, so EINTR retries; the detached thread lets OpenUrl
        // return without waiting for the child.
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void SetRecordAddresses(bool record) {
    std::lock_guard<std::mutex> guard(Lock());
    recordAddresses = record;
}

const std::vector<std::string>& RecordedAddresses() { return Recorded(); }

void ClearRecordedAddresses() {
    std::lock_guard<std::mutex> guard(Lock());
    Recorded().clear();
}

void SetRandomSeed(std::uint64_t seed) {
    std::lock_guard<std::mutex> guard(Lock());
    Seed() = seed;
}

std::uint64_t RandomSeed() {
    std::lock_guard<std::mutex> guard(Lock());
    // The clock value is stored as well as returned, so later calls give the same seed until
    // SetRandomSeed replaces it.
    if (!Seed())
        Seed() = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return *Seed();
}

void Sleep(std::chrono::milliseconds duration) {
    std::function<void(std::chrono::milliseconds)> hook;
    {
        std::lock_guard<std::mutex> guard(Lock());
        hook = SleepHook();
    }
    // An installed hook gets every duration, zero and negative included; the real sleep is skipped
    // for those.
    if (hook) hook(duration);
    else if (duration.count() > 0) std::this_thread::sleep_for(duration);
}

void SetSleepHook(std::function<void(std::chrono::milliseconds)> hook) {
    std::lock_guard<std::mutex> guard(Lock());
    SleepHook() = std::move(hook);
}

void SetConsoleSink(std::function<void(std::string_view)> sink) {
    std::lock_guard<std::mutex> guard(Lock());
    ConsoleSink() = std::move(sink);
}

void WriteConsoleLine(std::string_view line) {
    std::function<void(std::string_view)> sink;
    {
        std::lock_guard<std::mutex> guard(Lock());
        sink = ConsoleSink();
    }
    if (sink) sink(line);
    else std::cerr << line << '\n';
}

}  // namespace platform
