// A named pipe in place of a data file, and a way to run a reader that must not block on it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

namespace pelno::test {

class NamedPipe {
  public:
    explicit NamedPipe(std::filesystem::path path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    }
    ~NamedPipe() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool made() const { return made_; }

    // Runs `reader` on a thread of its own: true when it came back with no writer at the pipe's other end.
    // Should it hang on the pipe, a writer comes and goes so that it can end, and the answer is false.
    bool readerReturnsAlone(const std::function<void()>& reader) const {
        auto done = std::async(std::launch::async, reader);
        if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
            done.get();
            return true;
        }
        const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        done.wait();
        return false;
    }

  private:
    std::filesystem::path path_;
    bool made_ = false;
};

}  // namespace pelno::test
