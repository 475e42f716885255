#pragma once

namespace engine {

/// Discards whatever any thread writes to the standard error stream while this lives. It is for calls into libraries
/// that complain there of what the game takes in its stride.
class MutedErrorStream {
public:
    MutedErrorStream();
    ~MutedErrorStream();
    MutedErrorStream(const MutedErrorStream&) = delete;
    MutedErrorStream& operator=(const MutedErrorStream&) = delete;

private:
    int original_; ///< A copy of the stream's descriptor; negative if there was none to be had.
};

} // namespace engine
