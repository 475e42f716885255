/*
 * Builds the language controls and localized labels on a real screen, then clicks them like a
 * player and reads what is shown. The fixture supplies a running game and a card to build on;
 * addLanguageFlags adds the sliding row of flags that three of the tests share. A pick in either
 * control changes the current language, and the labels are then checked for the new texts. The
 * last test starts its own game to watch the moment before any table is loaded.
 */
#include "content/screens/standard_panels.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "framework/localization/languages.hpp"
#include "framework/localization/ui/lang_button.hpp"
#include "framework/localization/ui/lang_toggle.hpp"
#include "framework/localization/ui/localized_texts.hpp"
#include "framework/localization/ui/sliding_panel.hpp"
#include "framework/services/qtx_settings.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

namespace qtx {
namespace {

using namespace engine;
using namespace support;
using enum Languages::Language;

void buildFlagToggle(Object& root) {
    const content::Box cell = content::becoming(root).box().size(84, 40);
    cell.add<SpriteImage>(nullptr, Color::clear);
    const auto flag = cell.image(nullptr).named("Flag").size(60, 40);
    Toggle& toggle = cell.add<Toggle>();
    toggle.targetGraphic = flag;
    toggle.checkmark = flag.image(nullptr, content::Theme::accent).named("Selection").fill(-6);
    cell.add<LangToggle>();
}

class LocalizedUi : public testing::Test {
protected:
    LocalizedUi() { game.runFrames(); }

    /// A row with the current language's flag, from behind which the others slide out of a window two flags wide.
    content::Box addLanguageFlags() {
        const content::Box row = card.row().named("Language setting").height(content::Theme::controlHeight);
        assemble([&] {
            const auto caption = row.label("").grow();
            // The window shows 168 units, two cells of 84. The drawer is just as wide and hangs
            // from the window's right edge by its own left edge, so the mask hides it completely
            // until it slides left. With these two pivots the shut drawer rests at local position
            // zero, which a test below compares exactly.
            const content::Box window = row.box("Drawer window").size(168, 40);
            window->setPivot(toShare(Anchor::Right));
            window.add<Mask>();
            const content::Box drawer = window.box("Drawer");
            drawer->place(Anchor::Right, {}, Vec2(168, 40)).setPivot(toShare(Anchor::Left));
            const auto list = drawer.scrollRow(0).fill();
            list.part("Viewport").fill();
            list->content->object().add<ToggleGroup>();
            auto& slide = drawer.add<SlidingPanel>();
            slide.scroller = list;
            slide.slide_direction = {-1, 0};
            // The tests run the game for 0.3 seconds after a press, which is longer than this
            // slide.
            slide.sliderDeuration = 0.2f;

            const auto opener = row.button("").named("Language");
            opener->clicked.add(&slide, &SlidingPanel::ShowMenu);
            auto& flag = opener.image(nullptr).named("Flag").size(60, 40).add<LangButton>();
            for (const char* language : {"English", "Russian"})
                flag.lang_array.push_back(std::make_shared<Sprite>(Sprite{.name = language}));
            flag.parentSettings = row.object();
            flag.language_text = caption;
            flag.toggles_parrent = list->content->transform();
            flag.toggle_prefab = {"Flag", &buildFlagToggle};
            // Comes last, because the spawned toggles depend on the sprites, the parent and the
            // prefab set above.
            flag.SpawnToggles();
        });
        return row;
    }

    // Must stay above card: members are made in the order of declaration, and the card's screen is
    // built in this game.
    Game game;
    content::Box card = content::screen("Settings").panel().at(Anchor::Center).width(640);
};

TEST_F(LocalizedUi, PickingALanguageChangesEveryKindOfLabelAtOnce) {
    content::addLanguageDropdown(card);
    Text& plain = *card.label("");
    Text& framed = *card.label("");
    Text& away = *card.label("");
    Dropdown& units = *card.dropdown({"", ""}, 1);
    TextMesh& sign = spawn<TextMesh>();
    assemble([&] {
        plain.object().add<LocalizedTextMeshPro>("Level");
        away.object().add<LocalizedTextMeshPro>("Level");
        sign.object().add<LocalizedTextMesh>("Level");
        auto& format = framed.object().add<LocalizedFormatTextMeshPro>();
        format._textMeshPro = framed;
        // The prefix holds a backslash and an n as two characters, and the label turns them into a
        // line break. The key's text replaces {0}, so the whole reads "Max", a new line, then "90
        // км/ч".
        format._prefix = "Max\\n";
        format._format = "90 {0}";
        format._key = "SpeedUnitKmh";
        auto& options = units.object().add<DropdownLocalization>();
        options.dropdown = units;
        options.optionsKey = {"Level", "SpeedUnitKmh"};
    });
    units.changed.add([](int) { FAIL() << "A translation is no choice"; });
    // Inactive during the switch, this label has to pick up the new language when it is activated
    // again.
    away.object().setActive(false);
    EXPECT_TRUE(isTextVisible("Language: English") && isTextVisible("Level") && isTextVisible("km/h"));

    click("English");
    click("Русский");
    EXPECT_TRUE(isTextVisible("Язык: Русский") && isTextVisible("Уровень") && isTextVisible("км/ч"));
    EXPECT_EQ(framed.text(), "Max\n90 км/ч");
    EXPECT_EQ(sign.text(), "Уровень");
    away.object().setActive(true);
    EXPECT_EQ(away.text(), "Уровень");
}

TEST_F(LocalizedUi, TheFlagsSlideOutAndSwitchTheLanguage) {
    const content::Box row = addLanguageFlags();
    const SpriteImage& flag = *row.part("Language").part<SpriteImage>("Flag");
    card.label({"Level", "Level"});
    game.runFrames(2);
    // The shut drawer hides the Russian flag behind the mask, so it cannot be clicked yet.
    EXPECT_ANY_THROW(click("Russian"));
    EXPECT_TRUE(row.part<Toggle>("English")->isOn());

    click("Language");
    game.run(0.3s);
    click("Russian");
    EXPECT_TRUE(isTextVisible("Язык: Русский") && isTextVisible("Уровень"));
    EXPECT_EQ(flag.sprite()->name, "Russian");
    EXPECT_FALSE(row.part<Toggle>("English")->isOn());

    // The presses follow each other without waiting for the slide. The drawer starts open and must
    // still come to rest shut, exactly where it began.
    for (int press = 0; press < 3; ++press)
        click("Language");
    game.run(0.3s);
    EXPECT_EQ(row.part("Drawer")->transform().localPosition(), Vec3(0));
}

TEST_F(LocalizedUi, OnlyAvailableLanguagesAreOffered) {
    QTXSettings::settings().available_languages = {Russian, German};
    const content::Box flags = addLanguageFlags();
    EXPECT_FALSE(flags.part("English").object().isActive());
    const content::Box list = content::addLanguageDropdown(card);
    const Dropdown& dropdown = *list.part<Dropdown>("Dropdown");
    EXPECT_THAT(dropdown.options(), testing::ElementsAre("Русский", "Deutsch"));
    // The current language is English, which is not on offer here, so no option is selected.
    EXPECT_EQ(dropdown.value(), -1);

    QTXSettings::settings().available_languages = {English};
    EXPECT_FALSE(addLanguageFlags().object().isActive());
}

TEST_F(LocalizedUi, OfTwoFlagsOfALanguageTheLaterCountsAndAMisnamedOneIsReported) {
    LangButton& button = *addLanguageFlags().object().getInChildren<LangButton>();
    button.lang_array.push_back(std::make_shared<Sprite>(Sprite{.name = "Klingon"}));
    button.lang_array.push_back(nullptr);
    button.lang_array.push_back(std::make_shared<Sprite>(Sprite{.name = "english"}));
    expectError("Icon Key should be language name, but is: Klingon");
    // Reads the icons again with the three additions. Names match without case, so "english"
    // replaces "English"; the null entry is passed over without an error, and Klingon is reported.
    // German has no icon, so asking for it leaves the sprite as it was.
    button.ParseIcons();
    button.SetSprite(English);
    expectError("Language icon not found for name: German");
    button.SetSprite(German);
    EXPECT_EQ(button.GetButtonImage().sprite()->name, "english");
}

TEST(LocalizedUiAtStartUp, TellsWhetherATableHasArrived) {
    Game game({.scene = "InitScene", .beforeStart = [] { Scene::define("MainMenu", [] {}); }});
    std::string told;
    auto& probe = spawn<IsLocalizationReadyOnEnableComponent>([&](auto& it) {
        it._onNotReady.add([&] { told += "no"; });
        it._onReady.add([&] { told += "yes"; });
    });
    // Without this the probe would go with InitScene. Switching it off here and on again in
    // MainMenu makes it report a second time, now with a table loaded, hence "no" followed by
    // "yes".
    probe.object().keepAcrossScenes();
    probe.setEnabled(false);
    ASSERT_TRUE(game.reachScene("MainMenu"));
    probe.setEnabled(true);
    EXPECT_EQ(told, "noyes");
}

} // namespace
} // namespace qtx
