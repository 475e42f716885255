#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// One reader of outside data: what it is fed and how it is fed. `read` aborts, with a message, where the reader
/// loses or spoils what it was given; a crash, a hang or a sanitizer's report is caught by the driver.
struct Reader {
    std::string name;
    std::function<std::vector<std::string>()> seeds; ///< Files as the game writes them.
    std::function<void(std::string_view bytes)> read;
    std::vector<std::string> tokens; ///< Pieces of the format, which the mutator drops in.
};

const std::vector<Reader>& readers();

/// A folder of this process's own, removed at exit: the data folder, and where files are read from.
const std::filesystem::path& scratchFolder();

} // namespace fuzz
