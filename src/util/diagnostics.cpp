/*
 * Sends diagnostic lines to a replaceable sink or to standard output, with one lock covering both
 * writing and replacing.
 */
#include "util/diagnostics.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace iPelmar {

namespace {
std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}
std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

void Diagnostics::WriteLine(std::string_view line) {
    std::lock_guard<std::mutex> guard(SinkLock());
    if (Sink()) {
        // The sink runs with the lock held, and the mutex is not recursive, so a sink must not
        // call WriteLine or SetSink itself.
        Sink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::function<void(std::string_view)> Diagnostics::SetSink(std::function<void(std::string_view)> sink) {
    std::lock_guard<std::mutex> guard(SinkLock());
    return std::exchange(Sink(), std::move(sink));
}

}  // namespace iPelmar
