/*
 * Runs work in a forked copy of the test, or replaces the process with a built program, and waits
 * for outside events. A child writes to a file in its own temporary folder, which the parent reads
 * back. The process id doubles as state: it is 0 once the child has been waited for.
 */
#include "support/child_process.hpp"

#include "engine/platform/files.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <thread>

namespace support {

namespace {

/// Where the tests and the programs beside them are. Read before a test can change the working folder, which an
/// emulator may resolve the answer against.
const std::filesystem::path builtFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();

} // namespace

ChildProcess::ChildProcess(const std::function<void()>& work) {
    const int output = open((folder_.path() / "output").c_str(), O_WRONLY | O_CREAT, 0600);
    id_ = fork();
    if (id_ == 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        // An exception that leaves the work ends the child here, instead of unwinding into its
        // copy of the test runner.
        [&work]() noexcept { work(); }();
        // Skips the exit handlers and static destructors, which the child only has as copies of
        // the parent's.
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
    // After wait the id is 0, and kill would send a signal for 0 to the caller's whole process
    // group.
    if (id_ > 0)
        kill(id_, number);
}

int ChildProcess::wait() {
    int status = 0;
    // Clears the id first, so the destructor neither kills nor waits again. An exit with 3 returns
    // 3, and a death by SIGKILL returns -9.
    waitpid(std::exchange(id_, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::string ChildProcess::output() const {
    return *engine::Files::read(folder_.path() / "output");
}

void runBuiltProgram(const std::string& name, const std::vector<std::string>& arguments,
                     const std::optional<std::vector<std::string>>& environment) {
    std::vector<std::string> words;
#ifdef DENTWORKS_EMULATOR
    // Its words, as the build gave them.
    std::istringstream emulator(DENTWORKS_EMULATOR);
    // Splitting at a control character lets a word contain spaces.
    for (std::string word; std::getline(emulator, word, '\037');)
        words.push_back(word);
#endif
    words.push_back(builtFolder / name);
    words.insert(words.end(), arguments.begin(), arguments.end());

    // The list points into the given strings, which must outlive it, and ends with the null that
    // exec requires.
    const auto pointers = [](const std::vector<std::string>& strings) {
        std::vector<char*> list;
        for (const std::string& string : strings)
            list.push_back(const_cast<char*>(string.c_str()));
        list.push_back(nullptr);
        return list;
    };
    if (environment)
        execvpe(words.front().c_str(), pointers(words).data(), pointers(*environment).data());
    else
        execvp(words.front().c_str(), pointers(words).data());
    // Reached only if exec failed, since on success it does not return.
    std::fprintf(stderr, "Cannot run %s: %s\n", words.front().c_str(), std::strerror(errno));
    _exit(127);
}

bool eventually(const std::function<bool()>& happened) {
    using namespace std::chrono;
    // A steady clock, so that setting the system time cannot stretch or cut the wait.
    const auto deadline = steady_clock::now() + 20s;
    while (!happened()) {
        if (steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

} // namespace support
