// The OS services the system asks of the platform: the documents folder, opening a web address,
// the random seed, the pacing sleep and the console line sink.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The personal documents folder: the one set (--documents), else the user's documents folder
// ($HOME/Documents). Only named here: whoever writes below it creates it, so a run that only
// reads creates nothing. No HOME and no folder set is a std::runtime_error.
void SetDocumentsFolder(std::string folder);  // empty restores the default
std::string DocumentsFolder();

// Whether an address may be opened: an http:// or https:// address (scheme in any case) with a
// host, and no control characters or spaces.
bool IsOpenableAddress(std::string_view address);
// Opens an openable address in the desktop's browser (xdg-open, one argument, no shell) or,
// while recording, only records it. A refused address writes one console line; returns whether
// the address was accepted and handed on.
bool OpenUrl(const std::string& address);
void SetRecordAddresses(bool record);  // headless runs record instead of opening
const std::vector<std::string>& RecordedAddresses();
void ClearRecordedAddresses();

// The scripts' random seed: the one set, else one taken from the clock on first ask (then kept).
void SetRandomSeed(std::uint64_t seed);
std::uint64_t RandomSeed();

// Pauses the thread; tests install a hook (for example one that does nothing).
void Sleep(std::chrono::milliseconds duration);
void SetSleepHook(std::function<void(std::chrono::milliseconds)> hook);  // empty: real sleep

// Where the platform's console lines go (standard error by default).
void SetConsoleSink(std::function<void(std::string_view)> sink);
void WriteConsoleLine(std::string_view line);

}  // namespace platform
