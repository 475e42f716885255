#pragma once

#include "engine/core/component.hpp"

namespace engine {
class Button;
class Graphic;
} // namespace engine

namespace game {

class BodyCustomization;
class DecalPaint;
class TextManagement;
class WheelsCustomization;
class paintHolder;
struct SlotsConfigData;

/// Runs the paint shop "one paint": brings in the car of the session's slot, hands it to the customizers, and saves
/// the slot's pictures and looks over a few frames before going back to the drive.
class paintManager : public engine::Component {
public:
    static constexpr const char* sceneName = "one paint";
    static constexpr const char* ShowCutsceneKey = "ShowCutscene";
    /// Tested by car parts to know that they stand in the paint shop.
    static inline engine::Ref<paintManager> instance;

    engine::Ref<TextManagement> _textManagment;
    engine::Ref<WheelsCustomization> _wheelsCustomization;
    engine::Ref<BodyCustomization> _bodyCustomization;
    engine::Ref<DecalPaint> _decalPaint;
    engine::Ref<engine::Button> _licensePlateButton;
    engine::Ref<engine::Graphic> _graphicRaycasterLicensePlate; ///< What takes touches for the plate.
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::Object> loadUI; ///< Shown while saving.

    int nCar = 0;
    engine::Ref<paintHolder> holderPaint;
    engine::Ref<engine::Object> car;
    engine::Ref<engine::Object> previewObj;
    SlotsConfigData* slotsConfigData = nullptr;
    int frameNSave = 5;    ///< Frames that the preview camera draws before its picture is taken.
    int frameNSaveAll = 5; ///< Frames after that before the rest is saved.
    bool shouldSavePreview = false, shouldSaveAll = false;

    void clickSave();
    /// Bound to the paint's sliders.
    void changeProperties();
    /// The car's highest saved slot is at least the session's.
    void SetSlots();

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override { saveChecking(); }
    void saveChecking();
    void saveAll();
};

} // namespace game
