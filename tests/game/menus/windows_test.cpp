/*
 * Checks the order in which windows open and close, by comparing one running string of events.
 * Windows built by the fixture append "+name" on opening and "-name" on closing, so a missing,
 * doubled or misplaced event shows up in the text. The last test instead clicks through a
 * playground screen and looks for its objects and texts.
 */
#include "game/menus/windows/window_system_test_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;
using enum WindowKind;

class WindowStack : public testing::Test {
protected:
    WindowManagerService::Window make(WindowKind kind, const std::string& name) {
        auto window = std::make_shared<CallbackWindowWrapper>(std::make_shared<WindowWrapper>(kind, nullptr));
        window->OnOpen.add([this, name] { told += "+" + name; });
        window->OnClose.add([this, name] { told += "-" + name; });
        return window;
    }
    // Hands over the log and empties it, so each check sees just the events since the previous
    // one.
    std::string news() { return std::exchange(told, {}); }

    Game game;
    WindowManagerService& manager = *game.context().WindowManagerService;
    std::string told;
};

TEST_F(WindowStack, AFullscreenWindowSweepsAwayThePopupsAndTheOneBefore) {
    const auto a = make(Fullscreen, "A"), b = make(Fullscreen, "B"), p = make(Popup, "p"), q = make(Popup, "q");
    // Opening p or A again adds no second "+". Popups close last opened first, and A closes before
    // B opens.
    for (const auto& window : {a, p, q, p, a, b})
        manager.Open(window);
    EXPECT_EQ(news(), "+A+p+q-q-p-A+B");

    // A is opened behind the manager's back, so B stays current. Closing A still takes the popup
    // with it first.
    a->Open();
    manager.Open(p);
    manager.Close(a);
    EXPECT_EQ(news(), "+A+p-p-A");
    EXPECT_EQ(manager.CurrentFullscreen(), b);
    manager.CloseCurrentFullscreen();
    manager.CloseCurrentFullscreen();
    EXPECT_EQ(news(), "-B");

    expectError("Open called with null window");
    manager.Open(nullptr);
    EXPECT_THROW(WindowWrapper(Popup, [] {}, {}), std::invalid_argument);
}

TEST_F(WindowStack, APopupMayCloseOthersDuringTheSweep) {
    const auto p = make(Popup, "p"), q = make(Popup, "q");
    // The sweep starts with the newest popup, whose close callback removes p while q is still
    // waiting. p must then not be closed a second time; closer itself logs nothing.
    const auto closer = std::make_shared<WindowWrapper>(
        Popup, [] {}, [&] { manager.Close(p); });
    manager.Open(p);
    manager.Open(q);
    manager.Open(closer);
    manager.CloseAllPopups();
    EXPECT_EQ(news(), "+p+q-p-q");
}

TEST_F(WindowStack, HomeInThePlaygroundClosesTheGarageAndTheOffer) {
    expectError("Prefab 'Menu' is not assigned.");
    auto& playground = spawn<WindowSystemTestController>();
    // Both windows share one prefab named "Window", yet are found as "Garage" and "Offer", so the
    // names don't come from the prefab.
    playground._garagePrefab = playground._offerPrefab = {"Window", [](Object&) {}};
    game.runFrames(2);
    click("Garage");
    click("Offer");
    EXPECT_TRUE(Object::findByName("Garage") && Object::findByName("Offer"));
    EXPECT_FALSE(isTextVisible("WindowSystem Test Hub"));
    click("Home");
    EXPECT_FALSE(Object::findByName("Garage") || Object::findByName("Offer"));
    EXPECT_TRUE(isTextVisible("WindowSystem Test Hub"));
}

} // namespace
} // namespace game
