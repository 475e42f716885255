/*
 * Sets the screen's shape and checks that its texts fit, saving a picture when asked.
 */
#include "support/screen_fit.hpp"

#include "engine/platform/screen.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace support {

void fitScreen(const ScreenShape& shape) {
    engine::Screen::setSize(shape.size);
    startGraphicsForShots();
}

void expectTextsFit(const std::string& name) {
    // An expectation rather than an assertion, so the picture is saved even when a text is
    // misplaced.
    EXPECT_THAT(misplacedTexts(), testing::IsEmpty()) << name;
    shootIfAsked(name);
}

void expectTextsFit(std::string_view screen, const ScreenShape& shape, const char* language) {
    // For example hud_4x3_ru, or hud_4x3 without a language.
    expectTextsFit(language ? fmt::format("{}_{}_{}", screen, shape.name, language)
                            : fmt::format("{}_{}", screen, shape.name));
}

} // namespace support
