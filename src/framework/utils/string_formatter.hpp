#pragma once

#include <string>

namespace qtx::StringFormatter {

/// Minutes, seconds and hundredths, cut off and not rounded: 75.5 gives "01:15.50". Minutes do not wrap into hours.
std::string FormatSeconds(float elapsed);

} // namespace qtx::StringFormatter
