/*
 * Draws a column of buttons that try out crash reporting, from a logged message to a real abort,
 * in an immediate-mode pass that the component joins while it is enabled.
 */
#include "game/services/crash_test_panel.hpp"

#include "engine/ui/immediate_gui.hpp"
#include "framework/online/crash_reporting.hpp"

#include <cstdlib>

namespace game {

using namespace engine;
using qtx::QTXCrashlytics;

void CrashlyticsForceCrashAction::Execute() {
    std::abort();
}

void CrashlyticsThrowExceptionAction::Execute() {
    throw std::runtime_error("test exception please ignore");
}

void CrashlyticsLogExceptionAction::Execute() {
    QTXCrashlytics::LogException(std::runtime_error("test non-fatal exception please ignore"));
}

void CrashlyticsSetCustomKeyAction::Execute() {
    QTXCrashlytics::SetCustomKey("test_key", "test_value");
}

void CrashlyticsLogMessageAction::Execute() {
    QTXCrashlytics::Log("test crashlytics log please ignore");
}

void CrashlyticsSetUserIdAction::Execute() {
    QTXCrashlytics::SetUserId("test_user_id");
}

void CrashlyticsTestGui::Draw() const {
    constexpr float gap = 4; // Pixels between rows.
    // The extra row is the title's, and it keeps the divisor above zero when there are no actions.
    // Six actions in an area 210 pixels high give rows 30 apart, each 26 high.
    const float rowHeight = _areaRect.size().y / static_cast<float>(_actions.size() + 1);
    Vec2 corner = _areaRect.min;
    const auto nextRow = [&] {
        // Yields the old corner and moves it one row down, so rows must be requested in drawing
        // order.
        return Rect::fromSize(std::exchange(corner, corner + Vec2(0, rowHeight)),
                              {_areaRect.size().x, rowHeight - gap});
    };

    Gui::label(nextRow(), "Crashlytics Test");
    for (const auto& action : _actions)
        if (Gui::button(nextRow(), action->Label()))
            action->Execute();
}

void CrashlyticsTest::onEnable() {
    Gui::pass().add(this, &CrashlyticsTest::onGui);
}

void CrashlyticsTest::onDisable() {
    Gui::pass().remove(this, &CrashlyticsTest::onGui);
}

void CrashlyticsTest::onGui() {
    // An exception thrown by an action leaves Draw at once, skipping the remaining rows, and
    // arrives at guard.
    if (_gui)
        guard([this] { _gui->Draw(); });
}

} // namespace game
