/*
 * Tests the settings screen from the widgets down to what they change: the save record, the
 * engine's quality, the sound bus, the HUD, the camera and the bots. One fixture stands in the
 * main menu and the other in the pause menu of a drive, because panels hold or run time and show
 * or hide the HUD in a way that matters only there. Some tests click through the screen as a
 * player would; others set a widget by code, which raises the same change. Several first put a
 * value off its mark, so that the check proves that something wrote it.
 */
#include "engine/core/time.hpp"
#include "engine/platform/device.hpp"
#include "engine/render/quality.hpp"
#include "engine/text/format.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/dropdown.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/pointers.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/languages.hpp"
#include "game/cameras/view_switcher.hpp"
#include "game/damage/bots/soft_deformation.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/menus/settings_controller.hpp"
#include "game/menus/settings_manager.hpp"
#include "game/menus/settings_windows.hpp"
#include "game/services/analytics_senders.hpp"
#include "game/sound/bus.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/session_data_manager.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/bots/bot_ai_settings_context.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/player_input.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

// Inactive objects are searched too, as several tests use the manager without opening the settings
// screen.
SettingsManager& settingsManager() {
    return *Object::findAny<SettingsManager>(Inactive::Include);
}

class MenuSettings : public testing::Test {
protected:
    // The game is a member, so it is already built when this body runs, though it is declared
    // further down.
    MenuSettings() { game.run(0.5s); }

    // A reference to the live record, so each call sees what the widgets have written since.
    SettingsData& saved() const { return game.progress().SettingsData; }
    // The manager tints the picture of a chosen option with onColor, so the colour tells which one
    // is chosen.
    bool tinted(const Ref<Graphic>& image) const { return image->color() == settingsManager().onColor; }

    Game game{{.scene = "MainMenu"}};
};

TEST_F(MenuSettings, TheGraphicsChoicesSpeakThePlayersLanguageAndKeepTheirValue) {
    click("Settings");
    game.runFrames(2);
    const Dropdown& shadows = *settingsManager().shadowsDropdown;
    // Value 1 is hard shadows, the choice of a fresh save. Translating the options must replace
    // the caption without resetting the value or telling the engine of a change.
    ASSERT_EQ(shadows.value(), 1);
    qtx::Languages::SetLanguage(qtx::Languages::Language::Russian);
    game.runFrames(2);
    EXPECT_EQ(shadows.caption->text(), "Резкие");
    EXPECT_EQ(shadows.value(), 1);
    EXPECT_EQ(Quality::current().shadows, Quality::Shadows::Hard);
}

TEST_F(MenuSettings, TheCommunityIsReachedFromTheGraphicsAndLeadsBackThere) {
    std::vector<std::string> opened;
    Device::urlOpened().add([&](const std::string& address) { opened.push_back(address); });
    click("Settings");
    game.runFrames(2);
    // Scrolls the page down to its end by dragging near its left edge, where a drag does not catch
    // a slider.
    for (int flick = 0; flick < 3; ++flick) {
        const Vec2 from = screenPoint(findOnScreen("Graphics settings"), {0.1f, 0.3f});
        drag(from, from + Vec2(0, 300));
        game.run(1s);
    }
    click("Open community");
    game.runFrames(2);
    EXPECT_FALSE(isTextVisible("Bots"));
    for (const char* site : {"Telegram", "Discord", "YouTube", "Instagram"})
        click(site);
    EXPECT_THAT(opened,
                testing::ElementsAre("https://t.me/dentworks", "https://discord.gg/dentworks",
                                     "https://www.youtube.com/@dentworks", "https://www.instagram.com/dentworks"));

    Device::info().reachability = Reachability::NotReachable;
    // The page does not notice a change of the connection at once; a little over a second gives it
    // time to look again.
    game.run(1.1s);
    EXPECT_TRUE(isTextVisible("No connection"));
    shootIfAsked("community_offline");
    EXPECT_THROW(click("Telegram"), std::exception) << "covered";
    // The cover takes the press, but the selection goes to the object holding the links. It is
    // cleared afterwards, so that it does not carry over into the steps that follow.
    const Object& links = findOnScreen("Links").object();
    clickAt(screenPoint(findOnScreen("No connection")));
    EXPECT_EQ(Pointers::selected(), &links) << "a press on the cover selects the links";
    Pointers::setSelected(nullptr);
    // A local network is enough for the cover to go.
    Device::info().reachability = Reachability::LocalNetwork;
    game.run(1.1s);
    EXPECT_FALSE(isTextVisible("No connection"));
    click("Telegram");
    // Four links from the first round and one now: the click refused under the cover opened
    // nothing.
    EXPECT_EQ(opened.size(), 5u);

    click("Back to the settings");
    game.runFrames(2);
    EXPECT_TRUE(isTextVisible("Bots"));
    EXPECT_FALSE(isTextVisible("Telegram"));
    click("Close settings");
    game.runFrames(2);
    EXPECT_TRUE(isTextVisible("Choose where to drive"));
    EXPECT_FALSE(isTextVisible("Bots"));
}

TEST(MenuSettingsOnAPhone, TheCommunityLeadsToTheGamesPageInTheStore) {
    // The platform is set before the scene is built, as the page with the store link depends on
    // it.
    Game game({.scene = "MainMenu", .beforeStart = [] { Device::info().platform = Platform::Android; }});
    std::vector<std::string> opened;
    Device::urlOpened().add([&](const std::string& address) { opened.push_back(address); });
    game.run(0.5s);
    // As "Open community" in the settings does.
    MenuPanelsBase::OnClick.raise(MenuPanelType::Media);
    game.runFrames(2);
    click("Rate us");
    EXPECT_THAT(opened, testing::ElementsAre("market://details?id=org.dentworks.game"
                                             "&referrer=utm_source%3DOpenSelf%26utm_medium%3Dqtx_referral"));
}

TEST_F(MenuSettings, APickFromADropdownsListIsToldWhileTheListIsOpenAndMarked) {
    click("Settings");
    game.runFrames(2);
    Dropdown& shadows = *settingsManager().shadowsDropdown;
    bool markedListOpen = false;
    // Looks at the list from inside the change, since by the next frames it is closed. popup()
    // gives null when no list is open, so that is checked before the marker is looked for.
    shadows.changed.add([&](int) {
        const Object* popup = shadows.popup();
        markedListOpen = popup && popup->getInChildren<DropdownListMarker>();
    });
    click(shadows.object());
    game.runFrames(2);
    click("Soft");
    game.runFrames(2);
    EXPECT_TRUE(markedListOpen) << "so that the first pick of a session can be reported";
    EXPECT_FALSE(shadows.isOpen());
    EXPECT_EQ(Quality::current().shadows, Quality::Shadows::Soft);

    // Set to true beforehand, so that false afterwards proves that the callback ran and found no
    // list.
    markedListOpen = true;
    shadows.setValue(0);
    EXPECT_FALSE(markedListOpen) << "a value set by code comes with no list";
}

TEST_F(MenuSettings, TheGraphicsPageSetsHowHardTheCarCrumplesAndWhetherItsWheelsComeOff) {
    click("Settings");
    game.runFrames(2);
    const CarDamageSettingsWindow& window = *Object::findAny<CarDamageSettingsWindow>();
    // The factor is shown with two decimals and starts at 1, full damage. The label, the save and
    // the slider must move together.
    EXPECT_EQ(window._carDamageText->text(), "Damage Multiplier: 1.00");
    window._carDamageSlider->setValue(0.25f);
    window._wheelsDamageToggle->setOn(false);
    EXPECT_EQ(window._carDamageText->text(), "Damage Multiplier: 0.25");
    EXPECT_FLOAT_EQ(game.progress().CarDamageSettingsData.DamageMultiplier, 0.25f);
    EXPECT_FALSE(game.progress().CarDamageSettingsData.CanPullWheels);
}

TEST_F(MenuSettings, AFreshSaveTakesTheMiddlePresetAndAPlayersChangeMakesAndKeepsHisOwn) {
    SettingsManager& manager = settingsManager();
    EXPECT_EQ(manager.curPresetGraphics, 1);
    EXPECT_TRUE(tinted(manager.graphicLevelsImage[1]));
    EXPECT_EQ(Quality::current().shadows, Quality::Shadows::Hard);
    // valueOr(-1) tells a stored 0, meaning that a ready preset is in use, from a value that was
    // never stored.
    EXPECT_EQ(saved().customPreset.valueOr(-1), 0);

    manager.clickGraphicsPreset(2);
    EXPECT_EQ(Quality::current().shadows, Quality::Shadows::Soft);
    // Moving one slider while preset 2 is in use makes a custom preset. It copies the rest of
    // preset 2 (soft shadows, aliasing and anisotropic at 2, render distance 1) and changes only
    // the shadow distance, where 0.9 comes out as 180.
    manager.shadowsDistanceSlider->setValue(0.9f);
    EXPECT_EQ(saved().customPreset.valueOr(-1), 1);
    EXPECT_FLOAT_EQ(Quality::current().shadowDistance, 180);
    EXPECT_EQ(saved().customShadowsDist, 0.9f);
    EXPECT_EQ(saved().cutomShadowsType, 2);
    EXPECT_EQ(saved().customAliasing, 2);
    EXPECT_EQ(saved().customAnisotropic, 2);
    EXPECT_EQ(saved().customRenderDist, 1);
    // Once the settings are the player's own, none of the preset pictures may stay marked.
    for (const Ref<Graphic>& image : manager.graphicLevelsImage)
        EXPECT_FALSE(tinted(image));

    // Puts wrong values into the widgets without raising a change, which would save them. Loading
    // must then bring back the saved 2 and 0.9.
    manager.shadowsDropdown->setValueSilently(0);
    manager.shadowsDistanceSlider->setValueSilently(0.1f);
    manager.loadSettings();
    EXPECT_EQ(manager.shadowsDropdown->value(), 2);
    EXPECT_EQ(manager.shadowsDistanceSlider->value(), 0.9f);
    EXPECT_EQ(saved().customPreset.valueOr(-1), 1);
}

TEST_F(MenuSettings, EachWidgetSetsItsEngineSetting) {
    SettingsManager& manager = settingsManager();
    // The index counts options, not samples: 0, 1, 2 and 3 stand for 0, 2, 4 and 8.
    for (const auto& [index, samples] : {std::pair(0, 0), {1, 2}, {2, 4}, {3, 8}}) {
        manager.antiAliasDropdown->setValue(index);
        EXPECT_EQ(Quality::current().samples, samples) << index;
    }
    manager.shadowsDropdown->setValue(0);
    // Turning the shadows off takes the pixel lights away as well.
    EXPECT_EQ(Quality::current().pixelLights, 0);
    EXPECT_EQ(Quality::current().shadows, Quality::Shadows::Off);

    manager.setControlType(2);
    EXPECT_EQ(QVL_Settings::Instance()->mobileController, QVL_Settings::MobileController::Slider);
    // One past the last control type and one before the first: both must be ignored, leaving type
    // 2 in the save and in the driving settings.
    manager.setControlType(static_cast<int>(manager.controlsTypeImage.size()));
    manager.setControlType(-1);
    EXPECT_EQ(saved().controlsType, 2);
    EXPECT_EQ(QVL_Settings::Instance()->mobileController, QVL_Settings::MobileController::Slider);
}

TEST_F(MenuSettings, TheScreenOpensOnGraphicsAndClosingItBringsTheMenuBack) {
    click("Settings");
    game.runFrames(2);
    // The menu's object is not found by name while the settings are open, and is found again after
    // closing.
    EXPECT_FALSE(Object::findByName("Main menu"));
    // The graphics page stops time, while the camera page lets it run, so that its effect can be
    // seen.
    EXPECT_EQ(Time::scale(), 0);
    click("Camera");
    game.runFrames(2);
    EXPECT_EQ(Time::scale(), 1);
    click("Close settings");
    game.runFrames(2);
    EXPECT_TRUE(Object::findByName("Main menu"));
    EXPECT_EQ(Time::scale(), 1);
    click("Settings");
    game.runFrames(2);
    // The screen remembers the page used last, so the second opening lands on the camera and not
    // on the graphics.
    EXPECT_EQ(Object::findAny<SettingsController>(Inactive::Include)->selectedPanelType(),
              MenuPanelType::CameraSettings);
}

// The tab of the page on show stands out from the others, on opening and after a switch.
TEST_F(MenuSettings, TheTabOfThePageOnShowIsMarked) {
    // Each tab has a child named "Selected" that is switched on for the page on show. A missing
    // child counts as unmarked.
    const auto marked = [](std::string_view tab) {
        const Transform* bar = Object::findByName("Tabs")->transform().find(fmt::format("{}/Selected", tab));
        return bar && bar->object().isActiveInHierarchy();
    };
    click("Settings");
    game.runFrames(2);
    shootIfAsked("settings_graphics");
    EXPECT_TRUE(marked("Graphics"));
    EXPECT_FALSE(marked("Sound"));
    click("Camera");
    game.runFrames(2);
    EXPECT_TRUE(marked("Camera"));
    EXPECT_FALSE(marked("Graphics"));
    click("Close settings");
    game.runFrames(2);
    click("Settings");
    game.runFrames(2);
    EXPECT_TRUE(marked("Camera")) << "it opens again on the page used last";
    EXPECT_FALSE(marked("Controls"));
}

TEST(CameraSettingsPage, NamesEverySliderWithItsValueAndMarksTheViewInUseFromTheStart) {
    // A saved shake that differs from the default shows whether the label takes its number from
    // the save.
    Game game{{.scene = "MainMenu", .save = [](PlayerProgress& record) { record.SettingsData.shakingValue = 0.5f; }}};
    game.run(0.5s);
    click("Settings");
    click("Camera");
    game.runFrames(2);
    const SettingsManager& manager = settingsManager();
    // Reads the labels in a fixed order, on which the indices further down rely: 3 is the height
    // and 4 the shake.
    const auto labels = [&] {
        std::vector<std::string> texts;
        for (const Ref<Text>& text : {manager.minFovText, manager.maxFovText, manager.cameraDistanceText,
                                      manager.cameraHeightText, manager.cameraShakeText, manager.cameraGForceText})
            texts.push_back(text->text());
        return texts;
    };
    EXPECT_THAT(labels(), testing::ElementsAre("Min Fov: 50", "Max Fov: 70", "Camera Distance: 0.0",
                                               "Camera Height: 0.0", "Shake intensity: 0.5", "G-Forces Affect: 1.0"));
    EXPECT_EQ(manager.defaultCamBtnImg->color(), manager.onColor);
    EXPECT_EQ(manager.modifiedCamBtnImg->color(), manager.offColor);

    // Moving a camera slider leaves the default view for the modified one, so the mark has to pass
    // from one button to the other.
    manager.cameraHeightSlider->setValue(1.5f);
    EXPECT_EQ(labels()[3], "Camera Height: 1.5");
    EXPECT_EQ(labels()[4], "Shake intensity: 0.5");
    EXPECT_EQ(manager.modifiedCamBtnImg->color(), manager.onColor);
    EXPECT_FLOAT_EQ(game.progress().SettingsData.shakingValue, 0.5f) << "showing the saved shake does not change it";
}

class DriveSettings : public testing::Test {
protected:
    // Starts each test in the pause menu, with the level loaded behind it.
    DriveSettings() {
        game.run(1.5s);
        click("Minimap");
        game.runFrames(2);
    }

    CanvasGroup& hudGroup() const { return *GameplayUiHolder::Instance->CanvasGroup; }

    Game game{{.scene = "one gridmap"}};
};

TEST_F(DriveSettings, VolumeAndControlSizeReachTheSoundAndTheHud) {
    SettingsManager& manager = settingsManager();
    manager.globalVolumeSlider->setValue(0.25f);
    // 80 * 0.25 - 80 = -60, the scale on which the bus keeps its volume.
    EXPECT_FLOAT_EQ(Bus::instance->volumeSaved, -60);
    EXPECT_FLOAT_EQ(game.progress().SettingsData.globalVolume, 0.25f);

    CanvasScaler& scaler = *GameplayUiHolder::Instance->CanvasScaler;
    // Gives the HUD a known width first, so that 2740 at half the slider can only come from the
    // change. A wider reference makes the controls smaller on the same screen.
    scaler.referenceSize.x = 1920;
    manager.interfaceSizeSlider->setValue(0.5f);
    EXPECT_FLOAT_EQ(scaler.referenceSize.x, 2740);
    EXPECT_FLOAT_EQ(game.progress().SettingsData.interfaceScale, 0.5f);
}

// Goes through pages of both kinds: graphics and sound hold time and hide the HUD, the camera runs
// time, and the controls page brings the HUD up so that the player sees what he adjusts.
TEST_F(DriveSettings, PanelsHoldOrRunTimeAndClosingGoesStraightBackToTheDrive) {
    click("Settings");
    game.runFrames(2);
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_FALSE(GameplayUiHolder::Instance->object().isActive());
    click("Camera");
    game.runFrames(2);
    EXPECT_EQ(Time::scale(), 1);
    click("Sound");
    game.runFrames(2);
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_FALSE(hudGroup().isEnabled());
    click("Controls");
    game.runFrames(2);
    EXPECT_TRUE(GameplayUiHolder::Instance->object().isActive());
    EXPECT_TRUE(hudGroup().isEnabled());

    click("Close settings");
    game.runFrames(2);
    EXPECT_EQ(Time::scale(), 1);
    // Closing skips the pause menu: its canvas is off, the HUD is back and time runs.
    EXPECT_FALSE(gameplayManager::instance->pauseCanvas->isActive());
    EXPECT_TRUE(GameplayUiHolder::Instance->object().isActive());
    // The group is enabled only for the controls page, so it has to be off again in the drive.
    EXPECT_FALSE(hudGroup().isEnabled());
}

TEST_F(DriveSettings, TheCameraSettingsOfEitherMenuTurnBackToTheCloseView) {
    click("Resume");
    game.run(0.5s);
    // Each press moves to the next view: from close to far, and from far to hood.
    press(game, Key::C);
    press(game, Key::C);
    ASSERT_EQ(CameraChangeViewController::GetCameraState(), CameraState::HoodCamera);
    click("Minimap");
    game.runFrames(2);
    click("Settings");
    game.runFrames(2);
    click("Camera");
    game.runFrames(2);
    EXPECT_EQ(CameraChangeViewController::GetCameraState(), CameraState::CloseCamera);
    click("Close settings");
    game.run(0.5s);

    // A menu of the other kind, with a camera panel of its own.
    auto& menu = spawn<menuController>([](menuController& it) {
        for (const MenuPanelType type : {MenuPanelType::Media, MenuPanelType::CameraSettings})
            it._menuPanelsContainers.push_back({Object::create("Panel"), type});
    });
    // One press gives the far view. The media panel must leave it alone, and only the camera panel
    // turns it back to the close one.
    press(game, Key::C);
    menu.MenuPanelsBase_OnClick(MenuPanelType::Media);
    EXPECT_EQ(CameraChangeViewController::GetCameraState(), CameraState::FarCamera);
    menu.MenuPanelsBase_OnClick(MenuPanelType::CameraSettings);
    EXPECT_EQ(CameraChangeViewController::GetCameraState(), CameraState::CloseCamera);
}

TEST_F(DriveSettings, ThePerformanceToggleSetsTheStepOnlyOutsideSlowMotion) {
    SettingsManager& manager = settingsManager();
    manager.performanceExperementToggle->setOn(false);
    EXPECT_EQ(game.progress().SettingsData.EPM.valueOr(-1), 0);
    EXPECT_EQ(Time::stepLength(), 0.02f);
    // In slow motion the toggle still saves its choice, but the physics step must stay as it was.
    TimeManager::SetTimeScale(0.5f);
    manager.performanceExperementToggle->setOn(true);
    EXPECT_EQ(game.progress().SettingsData.EPM.valueOr(-1), 1);
    EXPECT_EQ(Time::stepLength(), 0.02f);
}

TEST(MenuPanels, EachPanelHoldsOrRunsTimeAsItOpensAndCloses) {
    Game game({.scene = "one gridmap"});
    game.run(1.5s);
    std::vector<MenuPanelType> raised;
    // Added before the menu is spawned, so that the panel it opens by itself is counted too: the
    // first Menu in the list at the end.
    menuController::OnChangeMenuPanel.add([&](MenuPanelType type) { raised.push_back(type); });
    auto& menu = spawn<menuController>([](menuController& it) {
        it.ingameMenu = true;
        for (const MenuPanelType type : {MenuPanelType::Menu, MenuPanelType::CameraSettings})
            it._menuPanelsContainers.push_back({Object::create("Panel"), type});
    });
    // Stops time by hand, so that the camera panel has something to undo.
    TimeManager::SetTimeScale(0);

    menu.MenuPanelsBase_OnClick(MenuPanelType::CameraSettings);
    EXPECT_EQ(Time::scale(), 1);
    menu.MenuPanelsBase_OnClick(MenuPanelType::Menu);
    EXPECT_EQ(Time::scale(), 0);
    // There is no container for this type. The menu still takes it as selected and closes the
    // panel that was open, but tells nobody of a change.
    menu.MenuPanelsBase_OnClick(MenuPanelType::Media);
    EXPECT_EQ(menu.selectedPanelType(), MenuPanelType::Media);
    EXPECT_FALSE(menu._menuPanelsContainers[0].panel()->isActive());
    EXPECT_THAT(raised, testing::ElementsAre(MenuPanelType::Menu, MenuPanelType::CameraSettings, MenuPanelType::Menu));
}

TEST_F(MenuSettings, TheGraphicsPageSetsHowHardLaterBotsDentAndHowTheArenasBotsBackOff) {
    click("Settings");
    game.runFrames(2);
    const RectTransform& page = findOnScreen("Graphics settings");
    // Finds the slider that belongs to a label, scrolls it into view and drags its handle to the
    // right.
    const auto slide = [&](std::string_view label) {
        const auto inView = [&] {
            // Asks for visibility first, as findOnScreen throws for what is not there. The label
            // must also stand above the lowest fifth of the page, so that the slider beside it can
            // be reached.
            return isTextVisible(label) && screenPoint(findOnScreen(label)).y > screenPoint(page, {0.5f, 0.2f}).y;
        };
        for (int tries = 0; tries < 8 && !inView(); ++tries) {
            const Vec2 by = screenPoint(page, {0.1f, 0.3f}); // The labels, clear of the sliders.
            drag(by, by + Vec2(0, 150));
            game.run(1s);
        }
        const auto* slider = findOnScreen(label).object().parent()->getInChildren<Slider>();
        // The drag begins a fifth of the way along the slider and goes 120 to the right, so the
        // value has to rise. The checks below ask only for more than before, not for an exact
        // number.
        const Vec2 from = screenPoint(slider->rect(), {0.2f, 0.5f});
        drag(from, from + Vec2(120, 0));
    };

    slide("Bot Damage Multiplier:  0.20");
    // The fallback of -1 would show that the drag had stored nothing.
    const float strength = SessionDataManager::GetFloat(DamageSettigs::DeformationStrength, -1);
    EXPECT_GT(strength, 0.2f);
    EXPECT_TRUE(isTextVisible(formatText("Bot Damage Multiplier:  {0:F2}", strength)));
    // A bot spawned after the change picks the strength up as it starts, held between 0.1 and 1.
    const SoftDeformation& bot = spawn<SoftDeformation>();
    game.runFrames();
    EXPECT_FLOAT_EQ(bot._deformationStrength, std::clamp(strength, 0.1f, 1.f));

    slide("Retreat Distance: 6.00");
    EXPECT_GT(*BotAISettingsContext::RetreatDistanceToTarget, 6);
    EXPECT_TRUE(isTextVisible(formatText("Retreat Distance: {0:F2}", *BotAISettingsContext::RetreatDistanceToTarget)));
    // Only the distance was dragged, so the duration must still have its default.
    EXPECT_EQ(*BotAISettingsContext::RetreatDuration, 6);
}

TEST(DamageWindows, ShowTheirValuesAndWriteOnlyWhatIsMoved) {
    Game game;
    game.runFrames();
    // The widgets are handed over in the spawn callback, so that the window finds them when it
    // starts.
    auto& bots = spawn<DamageSettigs>([](DamageSettigs& it) {
        it._slider = Object::create("Slider").add<Slider>();
        it._carDamageText = Object::create("Label").add<Text>();
    });
    game.runFrames();
    EXPECT_EQ(bots._carDamageText->text(), "Bot Damage Multiplier:  0.20");
    // Showing the default of 0.20 must not store it: the fallback comes back until the slider is
    // moved.
    EXPECT_EQ(SessionDataManager::GetFloat(DamageSettigs::DeformationStrength, -1), -1);
    bots._slider->setValue(0.5f);
    EXPECT_EQ(SessionDataManager::GetFloat(DamageSettigs::DeformationStrength, -1), 0.5f);

    auto& car = spawn<CarDamageSettingsWindow>([](CarDamageSettingsWindow& it) {
        it._carDamageSlider = Object::create("Slider").add<Slider>();
        it._carDamageText = Object::create("Label").add<Text>();
        it._wheelsDamageToggle = Object::create("Toggle").add<Toggle>();
    });
    game.runFrames();
    EXPECT_EQ(car._carDamageText->text(), "Damage Multiplier: 1.00");
    car._wheelsDamageToggle->setOn(false);
    EXPECT_FALSE(game.progress().CarDamageSettingsData.CanPullWheels);

    auto& retreat = spawn<BotsAISettingsWindow>([](BotsAISettingsWindow& it) {
        for (auto* slider : {&it._retreadDistanceSlider, &it._cooldownForRetreatSlider, &it._retreatDurationSlider})
            *slider = Object::create("Slider").add<Slider>();
        for (auto* text : {&it._retreadDistanceText, &it._cooldownForRetreatText, &it._retreatDurationText})
            *text = Object::create("Label").add<Text>();
        // The range has to take in both the default of 6 and the 9 set below, or the slider would
        // cut them off.
        it._retreadDistanceSlider->setRange(0, 20);
    });
    // No frame is run after the spawn, so this window must have filled its labels by the time
    // spawn returns.
    EXPECT_EQ(retreat._retreadDistanceText->text(), "Retreat Distance: 6.00");
    retreat._retreadDistanceSlider->setValue(9);
    EXPECT_EQ(*BotAISettingsContext::RetreatDistanceToTarget, 9);
    EXPECT_EQ(retreat._retreadDistanceText->text(), "Retreat Distance: 9.00");
}

} // namespace
} // namespace game
