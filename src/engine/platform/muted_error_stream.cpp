/*
 * Points the process's standard error descriptor at /dev/null on construction and back at a saved
 * copy on destruction.
 */
#include "engine/platform/muted_error_stream.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

MutedErrorStream::MutedErrorStream() : original_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
    // Without a copy the stream could not be put back, so it stays unmuted.
    if (original_ < 0)
        return;
    if (const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC); nowhere >= 0) {
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
}

MutedErrorStream::~MutedErrorStream() {
    if (original_ < 0)
        return;
    dup2(original_, STDERR_FILENO);
    close(original_);
}

} // namespace engine
