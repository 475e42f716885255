/*
 * Gathers named values in the order they are added and prints them as one line of JSON, with the
 * command and its options first.
 */
#include "lab/report.hpp"

#include <nlohmann/json.hpp>

#include <iostream>

namespace lab {

Report::Report(std::string command, const Options& options) {
    add("command", std::move(command)).add("car", options.car).add("epm", options.epm).add("fps", options.fps);
}

Report& Report::add(std::string name, Value value) {
    constexpr double decimals = 1e4;
    // A double of 0.123456 is scaled to 1234.56, rounded to 1235 and kept as 0.1235.
    if (double* number = std::get_if<double>(&value))
        *number = std::round(*number * decimals) / decimals;
    fields_.emplace_back(std::move(name), std::move(value));
    return *this;
}

void Report::print() const {
    nlohmann::ordered_json line;
    for (const auto& field : fields_)
        std::visit([&](const auto& value) { line[field.first] = value; }, field.second);
    std::cout << line << std::endl;
}

} // namespace lab
