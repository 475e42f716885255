#include "support/child_process.hpp"

#include "engine/platform/files.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace support {

ChildProcess::ChildProcess(const std::function<void()>& work) {
    const int output = open((folder_.path() / "output").c_str(), O_WRONLY | O_CREAT, 0600);
    id_ = fork();
    if (id_ == 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        [&work]() noexcept { work(); }();
        _exit(0);
    }
    close(output);
    if (id_ < 0)
        throw std::runtime_error("Cannot start a process");
}

ChildProcess::~ChildProcess() {
    if (id_ > 0) {
        signal(SIGKILL);
        wait();
    }
}

void ChildProcess::signal(int number) {
    if (id_ > 0)
        kill(id_, number);
}

int ChildProcess::wait() {
    int status = 0;
    waitpid(std::exchange(id_, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::string ChildProcess::output() const {
    return *engine::Files::read(folder_.path() / "output");
}

bool eventually(const std::function<bool()>& happened) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + 20s;
    while (!happened()) {
        if (steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

} // namespace support
