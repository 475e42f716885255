#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"
#include "game/cameras/camera_state.hpp"

#include <array>

namespace engine {
class LensFlare;
class Light;
class Material;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class RenderTexture;
class TextMesh;
class Texture;
} // namespace engine

namespace game {

class neonRainbow;
class QVL_CarControllerV3;
class QVL_WheelCollider;
class TireDeformation;
class wheelsPhys;
struct CarCustomizationData;
struct TextureHolderSO;
struct WheelsTypeData;

/// Marks a collider by which traffic knows the player's car.
class PlayerIdentifier final : public engine::Component {};

/// How the player's car looks: the paint, wheels, glass, neon and plate that were saved for it, and from then on its
/// lights, wetness and dirt. It sits on "body", five levels below the car's root.
class bodyMesh : public engine::Component {
public:
    using MaterialPtr = std::shared_ptr<engine::Material>;
    using TexturePtr = std::shared_ptr<engine::Texture>;

    static inline engine::Ref<bodyMesh> instance; ///< Of the car that was created last.

    /// The preference that holds a slot's painted picture, as a PNG in Base64.
    static std::string decalKey(int carId, int slot);
    /// That picture read from the text; null, with an error in the log, when it is spoilt.
    static TexturePtr decodeDecal(std::string_view base64, int carId);

    bool isGarage = false;      ///< The scene is not one to drive in.
    bool isStore = false;       ///< It stands in a showcase, and has none of its saved looks.
    bool isScreenMaker = false; ///< It poses for a picture.
    int curCar = 0;             ///< The car's id.
    engine::Ref<QVL_CarControllerV3> car;

    // Paint.
    std::vector<engine::Ref<engine::MeshRenderer>> renders; ///< Of the painted parts.
    std::vector<int> nMatBodys;                             ///< The paint's slot in each of them.
    MaterialPtr matNoHolo;                                  ///< What `bodyMat` is copied from.
    MaterialPtr matWithHolo;                                ///< The same with a holographic layer.
    MaterialPtr bodyMat;                                    ///< The paint that this car wears.
    engine::Color mainCol;                                  ///< The factory's colour of it.
    TexturePtr originalDecalTexture;                        ///< The factory's livery, if any.
    float metal = 0;                                        ///< Under a painted picture, unless saved; 0..1.
    float gloss = 0.9f;                                     ///< Likewise.
    float shinesIntensity = 0;                              ///< Likewise, of the second colour.
    float shinesVisible = 0.5f;                             ///< Likewise, how far that colour reaches.
    std::vector<int> _orienationScratchesIndexes{21, 27};   ///< The cars whose paint is mapped crosswise.
    float carDirt = 0;                                      ///< 0..1.
    engine::Ref<engine::TextMesh> text;                     ///< The plate's lettering.
    std::string licensePlateText;                           ///< What a repair puts back on the plate.

    // Glass.
    int nMatBody = 0;                             ///< Which of `renders` has the side glass,
    int nMatGlass = 0;                            ///< and in which slot.
    engine::Ref<engine::MeshRenderer> frontGlass; ///< The windscreen; optional.
    engine::Ref<engine::Object> glassDeform;      ///< Its object.
    engine::Ref<engine::Object> glassDef;         ///< A rigid windscreen that is shown in its place; optional.
    TexturePtr clearTexture;                      ///< Nothing to see: a cleared windscreen wears it.
    TexturePtr glassDecalTexture;                 ///< What a mended windscreen wears again; optional.
    MaterialPtr glasscheck;                       ///< All the glass of a car in a showcase.
    MaterialPtr glassBodyMat;                     ///< This car's side glass.
    MaterialPtr glassFrontMat;                    ///< Its windscreen; null without one.
    float interiorGlassGlossines = 0.44f;         ///< Of both, from the driver's seat; 0..1.

    // Neon and brake lights.
    engine::Ref<engine::Light> neon;                          ///< Under the floor.
    engine::Ref<neonRainbow> NeonRainbow;                     ///< Beside it.
    bool hasAnyNeon = false;                                  ///< It has a colour, or cycles.
    bool useRainbow = false;                                  ///< It cycles.
    bool useShineOnDrift = false;                             ///< It shines only in a drift.
    std::array<engine::Ref<engine::LensFlare>, 2> backlights; ///< "bleft" and "bright".
    float backlightBrightnessVal = 0;                         ///< Of the brake lights, 0..1.
    float dampBacklights = 0.1f;                              ///< Seconds that their glare takes to follow.

    // Pop-up headlights: left, then right.
    bool haveMovebleLights = false;
    std::array<engine::Ref<engine::Transform>, 2> movebleLight;  ///< They turn about x.
    std::array<engine::Ref<engine::MeshRenderer>, 2> lightsRend; ///< Of their lenses,
    int idLightsMat = 0;                                         ///< which are in this slot.
    int lightsBodyMat = -1;             ///< The slot of their lids, which wears the body's paint; -1 if they have none.
    MaterialPtr defLightsMat;           ///< A dark lens.
    MaterialPtr openLightsMat;          ///< A lit one.
    float lightsOpenValueMin = 0;       ///< Degrees when open, of either sign.
    float lightsOpenSpeed = 175;        ///< Degrees a second.
    std::array<bool, 2> lightsIsOpen{}; ///< Set it to raise a light; it follows the car's headlights.

    // Wheels, by their numbers. Unless the template lists them, they are found at start.
    std::vector<engine::Ref<engine::MeshRenderer>> rims, calipers, rubbers;
    std::vector<engine::Ref<TireDeformation>> softTires; ///< Shown in place of `rubbers` in a gameplay scene.
    int rimsN = 0;                                       ///< The rim design.
    int tyreTypeN = 0;                                   ///< The kind of tyre.
    MaterialPtr rimsMat, caliperMat, rubberMat;
    std::array<MaterialPtr, 4> disc;                                   ///< Of the brake discs.
    std::array<bool, 4> discGlow{};                                    ///< The brake is heating its disc.
    float glowSpeed = 3;                                               ///< 1/s at which a disc heats, on average.
    float UnGlowSpeed = 0.2f;                                          ///< 1/s at which it cools.
    std::array<engine::Ref<engine::ParticleSystem>, 4> burnoutCircles; ///< The smoke that curls round a tyre.
    engine::Ref<wheelsPhys> wPhys;                                     ///< The scene's loose wheels.
    std::vector<MaterialPtr> discSeparateWheels;                       ///< Of their brake discs.

    /// Shows the slot's painted picture and the paint that was saved with it. Without a picture it does nothing.
    void loadAll();
    /// Hands the paint, which is the first of them, to the scratch mask.
    void setMats(const std::vector<MaterialPtr>& materials);
    /// Makes the panes of the doors share `glassBodyMat`.
    void checkBodyGlassSetup();
    /// The dirt of this scene's ground.
    void setDirtTexture();

    void loadTyresType();
    void setRubberType(int n);
    void setRimsVisuals(int n);
    void SetRimsColor(engine::Color color);
    // `n` is 0 for the front axle and anything else for the rear.
    void setCumber(int n, float degrees);
    void setHeight(int n, float metres);
    /// Makes the loose wheels look like the car's. It may come before the start, which then does it.
    void dressLooseWheels() const;
    /// Bursts one of the four tyres, for the life of this car.
    void explodeRubber(int n);

    void setNeonRainbow(bool on);
    void setShineOnDrift(bool on) { useShineOnDrift = on; }

    /// A free camera sees the glass from outside, whatever the view.
    void ChangeWetMaterial(bool _isFreeCam);
    void SetGlassSmoothness(CameraState state);
    /// For one physics step of one wheel skidding on dirt.
    void addDirtToCar();
    /// Washes the car and puts its windscreen back.
    void repair();
    void setNormalFrontGlass() { showRigidWindscreen(true); }
    void setBrakeFrontGlass() { showRigidWindscreen(false); }

    // In a garage: between these the car is held still, and rays meet its panels in place of its solid shape.
    void startPaint() { setPainting(true); }
    void endPaint() { setPainting(false); }
    /// A picture of the size of a painted one, with what fits of `rTex` in its corner.
    static TexturePtr toTexture2D(const engine::RenderTexture& rTex);
    /// A copy whose texels can be read.
    static TexturePtr DeCompress(const engine::Texture& source);

private:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // body_mesh.cpp
    void dressForShowcase();
    void dressAsSaved();
    void findPaintColliders();
    void setPainting(bool painting);

    // body_paint.cpp
    void makeGlass();
    void tintGlass();
    void makePaint();
    void paintPanels();
    void loadProperties();
    void loadPlate();
    void showRigidWindscreen(bool shown);
    void setDirt(float amount);
    /// The materials that get wet and dirty, as far as they exist yet.
    void forEachExposed(engine::FunctionRef<void(engine::Material&)> change) const;
    void onViewChanged(CameraState state);
    void onWeatherChanged() { ChangeWetMaterial(true); }
    void onCarReset();

    // body_wheels.cpp
    void findWheels();
    void makeWheelMaterials();
    void fitSavedWheels();
    void setSavedStance();
    void loadWheels();
    void loadSoftTires();
    std::array<engine::Ref<QVL_WheelCollider>, 2> axle(int n) const;

    // body_lights.cpp
    void setUpNeon();
    void findBacklights();
    void moveHeadlights();
    void showBrakeLights();
    void shineInDrift();
    void showDiscHeat();

    const CarCustomizationData* carCustomizationData = nullptr; ///< In the save record.
    std::shared_ptr<const TextureHolderSO> textureHolderSO;     ///< Null in a garage.
    std::shared_ptr<const WheelsTypeData> wType;
    std::vector<engine::Ref<engine::MeshRenderer>> discs_;
    std::vector<engine::Ref<engine::Collider>> colliders; ///< Of the panels and the windscreen, in a garage.
    engine::Ref<engine::Collider> mainCollider;
    CameraState cameraState = CameraState::None;
    float lastestSmoothness = 1;            ///< Of the side glass, seen from outside.
    float lastestFrontSmoothness = 1;       ///< Of the windscreen.
    float refBacklights = 0;                ///< How fast `backlightBrightnessVal` is changing.
    std::array<float, 2> lightsOpenValue{}; ///< Degrees.
    std::array<bool, 2> headLightEnabled{};
    std::array<float, 4> glowVal{}; ///< 0..1.
    std::array<engine::Color, 4> discColor;
    std::array<bool, 4> explodedRubber{};
};

} // namespace game
