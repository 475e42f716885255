#pragma once

#include "support/temporary_folder.hpp"

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace support {

/// A copy of the test's process that runs `work` and ends. Make it before any `World`. It is killed if it outlives
/// this.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<void()>& work);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t id() const { return id_; }
    void signal(int number);
    /// The exit code, or minus the signal that ended it.
    int wait();
    /// What it has written to standard output and standard error.
    std::string output() const;

private:
    TemporaryFolder folder_;
    pid_t id_ = 0;
};

/// Replaces the calling process with the program `name` that is built beside the tests, given `arguments`, in
/// `environment` or else in the caller's. A cross build's tests start it through the build's emulator.
[[noreturn]] void runBuiltProgram(const std::string& name, const std::vector<std::string>& arguments,
                                  const std::optional<std::vector<std::string>>& environment = {});

/// Waits in real time for something outside the engine; false if it has not happened after twenty seconds.
[[nodiscard]] bool eventually(const std::function<bool()>& happened);

} // namespace support
