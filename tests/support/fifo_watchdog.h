// Runs a read that must not wait on a FIFO. When the read is still running after a generous
// wait, the FIFO is opened for writing once, so a reader stuck on it sees its end and the test
// fails instead of hanging.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <utility>

namespace testing_support {

// work's result; stuck tells whether the FIFO had to be released.
template <class Work>
auto RunReleasingFifo(const std::filesystem::path& fifo, Work work, bool& stuck) {
    auto running = std::async(std::launch::async, std::move(work));
    stuck = running.wait_for(std::chrono::seconds(30)) != std::future_status::ready;
    while (running.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    return running.get();
}

}  // namespace testing_support
