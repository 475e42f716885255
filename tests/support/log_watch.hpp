#pragma once

#include <string>
#include <string_view>

namespace support {

// An error in the log fails the test, unless the test has said that it expects it.

/// At least one error containing `text` must be logged between now and the end of the test.
void expectError(std::string text);

/// Whether a line of any level containing `text` has been logged in this test.
bool wasLogged(std::string_view text);

/// Makes every test watch the log.
void installLogWatch();

} // namespace support
