#pragma once

#include "engine/core/log.hpp"
#include "engine/math/geometry.hpp"
#include "engine/ui/immediate_gui.hpp"
#include "framework/hidden/hidden_information.hpp"
#include "framework/services/agent_object.hpp"

#include <mutex>

namespace qtx {

/// A floating panel for testers, kept across scenes: a draggable button with the frame rate and, opened, the scene
/// and its time, the full-screen ads seen, the running time and a time-scale slider; and the errors logged while it
/// is on, to read or copy.
class HiddenInformation::TestHelper : public AgentObject<HiddenInformation::TestHelper> {
public:
    static constexpr int traceLinesKept = 3;
    static constexpr float maxTimeScale = 3;

    engine::Rect mainBtnRect; ///< Pixels from the top left, y down, like every rectangle here.
    engine::Rect systemInfoRect;
    engine::Rect errorContentRect;
    engine::GuiStyle btnStyle;
    engine::GuiStyle labelStyle;
    int errorsCount = 0;
    int additionalLine = 0; ///< Extra lines that long lines wrap into.
    int interShownCount = 0;
    int maxLogLineCount = 55; ///< Characters in a line of the error view.
    int lastFPS = 0;
    float nextUpdateTime = 0;
    bool open = true;
    bool openErrorsLog = false;
    bool drag = false;
    bool firstChange = false;
    std::string totalSystemInfo;
    std::string errorContent;
    std::string errorsList;
    engine::Vec2 scrollPosition;
    engine::Vec2 startTouch;

    /// An error of the log, with its trace as the lines after the first.
    void collect(engine::LogLevel level, std::string_view message);

private:
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;
    void onGui();
    void onAdVisibility(bool visible);
    void openErrors();
    void closeErrors();

    bool stylesMade_ = false;
    bool pointersWereEnabled_ = true;
    std::mutex errorsMutex_; ///< The log may be written from any thread.
};

} // namespace qtx
