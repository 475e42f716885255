#pragma once

#include "engine/core/component.hpp"
#include "engine/math/geometry.hpp"

#include <optional>

namespace game {

/// One button of the panel that tries out crash reporting.
class ICrashlyticsTestAction {
public:
    virtual ~ICrashlyticsTestAction() = default;

    virtual std::string_view Label() const = 0;
    virtual void Execute() = 0;
};

struct CrashlyticsForceCrashAction final : ICrashlyticsTestAction {
    std::string_view Label() const override { return "Force Crash"; }
    void Execute() override;
};

struct CrashlyticsThrowExceptionAction final : ICrashlyticsTestAction {
    std::string_view Label() const override { return "Throw Exception"; }
    void Execute() override;
};

struct CrashlyticsLogExceptionAction final : ICrashlyticsTestAction {
    std::string_view Label() const override { return "Log Non-Fatal Exception"; }
    void Execute() override;
};

struct CrashlyticsSetCustomKeyAction final : ICrashlyticsTestAction {
    std::string_view Label() const override { return "Set Custom Key"; }
    void Execute() override;
};

struct CrashlyticsLogMessageAction final : ICrashlyticsTestAction {
    std::string_view Label() const override { return "Log Message"; }
    void Execute() override;
};

struct CrashlyticsSetUserIdAction final : ICrashlyticsTestAction {
    std::string_view Label() const override { return "Set User Id"; }
    void Execute() override;
};

/// A title over a column of buttons, in rows that share the area evenly.
class CrashlyticsTestGui {
public:
    using Actions = std::vector<std::shared_ptr<ICrashlyticsTestAction>>;

    CrashlyticsTestGui(Actions actions, engine::Rect areaRect) : _actions(std::move(actions)), _areaRect(areaRect) {}

    /// Inside the immediate-mode pass.
    void Draw() const;

private:
    Actions _actions;
    engine::Rect _areaRect; ///< Pixels from the top left.
};

/// A developer's panel, which players never see: it switches itself off as it is created. Give it a `_gui` and enable
/// it.
class CrashlyticsTest : public engine::Component {
public:
    static constexpr bool ENABLED = false;

    std::optional<CrashlyticsTestGui> _gui;

private:
    void onCreate() override { setEnabled(ENABLED); }
    void onEnable() override;
    void onDisable() override;
    void onGui();
};

} // namespace game
