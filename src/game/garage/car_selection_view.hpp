#pragma once

#include "engine/core/component.hpp"
#include "engine/core/runtime_scoped.hpp"

#include <memory>
#include <optional>

namespace game {

class GarageManager;
class ScenarioArgs;
struct FreeroamData;
struct SessionData;

/// The run that was going on before a map button chose another, so that leaving the garage without driving gives it
/// back rather than a level whose run is gone.
class PendingRunChoice {
public:
    /// Before a map button changes the session.
    static void keep(const SessionData& session);
    /// Puts the kept run back, if there is one.
    static void restore(SessionData& session);
    /// The choice was taken up.
    static void forget();

private:
    struct Run {
        std::shared_ptr<ScenarioArgs> scenarioArgs;
        std::shared_ptr<const FreeroamData> freeroamData;
        bool isNowScenarioSession = false;
    };
    static inline engine::PerRun<std::optional<Run>> kept; ///< For one run of the game.
};

/// The panel round the garage, which opens it for the choice of a car and closes it again.
class CarSelectionView : public engine::Component {
public:
    engine::Ref<GarageManager> _garageManager;
    engine::Ref<engine::Object> _carSelectionPanel;

    bool _isOpen() const;
    void OpenGarage();
    void Close();

private:
    void onEnable() override;
    void onDisable() override;
    void openUnlessOpen();
    void hide();
    void onSettingsOpened();
};

} // namespace game
