#pragma once

#include "lab/options.hpp"

#include <variant>
#include <vector>

namespace lab {

/// One line of the lab's output: a JSON object that begins with the command and the options it ran with.
class Report {
public:
    /// Real numbers are printed to four decimals, and as null if they are not finite.
    using Value = std::variant<bool, std::int64_t, double, std::string>;

    Report(std::string command, const Options& options);

    Report& add(std::string name, Value value);
    void print() const;

private:
    std::vector<std::pair<std::string, Value>> fields_;
};

} // namespace lab
