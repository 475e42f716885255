/*
 * Checks which addresses the device agrees to open, how a locale becomes a language name, and how
 * a requested resolution becomes a scale. Each test holds a `World` while it calls the static
 * functions of `Device` and `Screen`.
 */
#include "engine/platform/device.hpp"

#include "engine/platform/screen.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

TEST(Devices, OnlyWebMailAndStoreAddressesAreOpened) {
    const support::World world;
    std::vector<std::string> opened;
    // The handler records what gets through, in order, so a refused address shows up as an absence
    // from the list.
    Device::urlOpened().add([&](const std::string& url) { opened.push_back(url); });
    for (const char* url : {"HTTPS://example.org/?a=1&b=$(c)", "market://details?id=x", "file:///etc/passwd", "/bin/sh",
                            "--help", "", "https://example.org/\nsecond line"})
        Device::openUrl(url);
    EXPECT_THAT(opened, testing::ElementsAre("HTTPS://example.org/?a=1&b=$(c)", "market://details?id=x"));
}

TEST(Devices, TheLanguageComesFromTheLocale) {
    const support::World world;
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "Russian"}, {"fil-PH", "Filipino"}, {"fi", "Finnish"}, {"C.UTF-8", "English"}, {"xx_XX", ""}};
    for (const auto& [locale, language] : cases) {
        setenv("LC_ALL", locale, true);
        Device::detect();
        EXPECT_EQ(Device::info().language, language);
    }
    EXPECT_TRUE(Device::info().isMobile());
}

TEST(Screens, ARequestedResolutionIsAFractionOfTheDisplayWhicheverWayUpItIs) {
    const support::World world;
    Screen::setDisplay({1080, 2400}, 400);
    Screen::requestResolution({1800, 810});
    // The request is landscape and the display portrait, so long side goes with long side: 1800 /
    // 2400 = 810 / 1080 = 0.75.
    EXPECT_FLOAT_EQ(Screen::resolutionScale(), 0.75f);
    Screen::requestResolution({4800, 2160});
    // Twice the display's size is limited to a scale of 1.
    EXPECT_EQ(Screen::resolutionScale(), 1);
}

} // namespace
} // namespace engine
