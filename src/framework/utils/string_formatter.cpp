/*
 * Cuts the time to whole hundredths once and takes all three fields from that integer, so they
 * cannot disagree.
 */
#include "framework/utils/string_formatter.hpp"

#include "engine/math/scalar.hpp"
#include "engine/text/format.hpp"

namespace qtx::StringFormatter {

std::string FormatSeconds(float elapsed) {
    const int hundredths = engine::truncateToInt(elapsed * 100);
    return engine::formatText("{0:00}:{1:00}.{2:00}", hundredths / 6000, hundredths % 6000 / 100, hundredths % 100);
}

} // namespace qtx::StringFormatter
