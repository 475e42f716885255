#pragma once

#include "content/cars/driving_record.hpp"
#include "content/cars/finish.hpp"
#include "content/meshes/outline.hpp"
#include "engine/core/result.hpp"
#include "game/state/catalogue/car_kinds.hpp"

#include <memory>

namespace content {

// Lengths are metres in the car's space: x to the right, y up from the road, z forwards from midway between the
// outer axles. Only the right half is described. Lines along the car run from the nose to the tail.

/// How a point on the body is given. `Front` and `Rear` are (distance round from the centre line, y) and reach round
/// the corners; `Side` is (z, y); `Top` is (x, z).
enum class BodyView { Front, Rear, Side, Top };

constexpr auto enumNames(BodyView) {
    using enum BodyView;
    return std::to_array<engine::EnumName<BodyView>>({{Front, "front"}, {Rear, "rear"}, {Side, "side"}, {Top, "top"}});
}

struct WheelLayout {
    std::vector<float> axles; ///< Their z, front first.
    float radius = 0.34f;
    float width = 0.235f;
    float track = 1.6f;         ///< Between the centres of the left and right tyres.
    float archRadius = 0.38f;   ///< Of the opening.
    float archHeight = 0.34f;   ///< Of the opening's centre; above the axle on a car that stands tall.
    float flare = 0.02f;        ///< How far the body swells round an arch.
    float lipWidth = 0.03f;     ///< Of the flat band round an arch.
    Finish lip = Finish::Paint; ///< What that band is made of.
    int rim = 0;                ///< The factory's choice among `rimStyles`.
    int tyre = 0;               ///< The factory's choice among `tyreStyles`.
    engine::Color rimColor;     ///< The factory's.
    engine::Color caliperColor; ///< The factory's.
};

/// The nose or the tail.
struct BodyEnd {
    Outline profile;          ///< (y, how far the face stands back there), bottom first.
    float bow = 0.15f;        ///< How far the face curves back towards the sides, seen from above.
    float corner = 0.15f;     ///< How much more it does so at the very corners.
    float edgeRadius = 0.06f; ///< Where the face meets the top.
    float bumperTop = 0.6f;   ///< The y of the seam above the bumper.
    float screenBow = 0.2f;   ///< How far the foot of this end's screen bulges past its pillars.
    engine::Vec2 lamp;        ///< Where this end's light comes from, in its own view.
    float badgeHeight = 0.6f; ///< The y of the badge's centre.
};

/// The one skin that all panels are cut from.
struct BodyShape {
    struct FlankPoint {
        float height = 0; ///< 0 at the sill, 1 at the belt.
        float inset = 0;  ///< From the half width.
        bool crease = false;
    };

    Outline hood;                  ///< (z, y) on the centre line, from the nose to the foot of the windscreen.
    Outline roof;                  ///< Goes on from there to the foot of the rear screen, or to the tail of a van.
    Outline boot;                  ///< Goes on from there to the tail; may be empty.
    Outline belt;                  ///< (z, y) of the shoulder below the side windows.
    Outline sill;                  ///< (z, y) of the lower edge.
    Outline halfWidth;             ///< (z, x).
    std::vector<FlankPoint> flank; ///< The section from sill to belt.
    float crown = 0.05f;           ///< How much lower the roof is at its edges.
    float tumblehome = 0.3f;       ///< How far the side windows lean in for each metre of height.
    float hoodBulge = 0;           ///< Height of the raised middle of the hood; negative for a valley.
    BodyEnd nose;
    BodyEnd tail;

    float noseZ() const { return hood.front().x; }
    float tailZ() const { return (boot.empty() ? roof : boot).back().x; }
    /// The (z, y) of the foot of the windscreen.
    engine::Vec2 cowl() const { return hood.back(); }
    /// Where the camera sits in the hood view.
    engine::Vec3 hoodView() const { return {0, cowl().y + 0.24f, cowl().x}; }
};

struct Glazing {
    struct Pillar {
        float footZ = 0;
        float headZ = 0;
        float width = 0.1f;
    };

    float screenTop = 0;                    ///< The z where the windscreen meets the roof.
    std::optional<engine::Vec2> rearScreen; ///< The z of its top and of its foot.
    float sideFront = 0;                    ///< The z where the side windows begin.
    Outline sideRear;                       ///< Where they end, top first, as (z, share of their height).
    std::vector<Pillar> pillars;            ///< Black bars across the side windows.
    Finish surround = Finish::Chrome;       ///< Of the strip round the side windows.
};

/// A patch of the body with a finish of its own: a lamp, a grille, a strip. Later ones cover earlier ones.
struct Feature {
    BodyView view = BodyView::Front;
    Outline outline;        ///< A point on the centre line joins the patch to its mirror image.
    float cornerRadius = 0; ///< Rounds the outline.
    Finish finish = Finish::Black;
    float depth = 0;       ///< How far it is sunk; negative stands proud.
    float borderWidth = 0; ///< Of a frame round it.
    Finish border = Finish::Black;
    bool fine = false; ///< Too small to be seen on traffic.
};

/// A round or oblong piece set on the nose or tail.
struct Fitting {
    engine::Vec2 position; ///< In that end's view.
    engine::Vec2 size;
};

/// The open load bed of a pickup.
struct LoadBed {
    float front = 0;     ///< Its z.
    float rear = 0;      ///< Its z.
    float halfWidth = 0; ///< Inside.
    float floor = 0;     ///< Its y.
};

/// A wing on struts above the tail.
struct RearWing {
    float z = 0;
    float height = 0; ///< Its y.
    float halfSpan = 0;
    float chord = 0; ///< Its length along the car.
};

/// What makes a car a tank: a turret with its gun on the roof, and a track belt on each side in place of the tyres.
struct TankLayout {
    float turretZ = 0;         ///< Of the middle of the turret ring.
    float turretRadius = 1;    ///< Of the ring.
    float turretHeight = 0.5f; ///< Above the roof.
    float gunLength = 3;       ///< From the middle of the ring to the muzzle.
    float gunRadius = 0.07f;   ///< Of the barrel.
    float trackWidth = 0.5f;
    float trackPitch = 0.2f;      ///< The length of one track piece.
    float trackFront = 0;         ///< The z of the middle of the belt's front bend.
    float trackRear = 0;          ///< The z of the middle of its rear bend.
    float trackBendRadius = 0.4f; ///< Of the bends, to the middle of the belt.
};

/// Wings that fold out from the sides of a car that can fly.
struct WingLayout {
    float z = 0;         ///< Of their hinge's middle.
    float height = 0.5f; ///< The y of the hinge.
    float span = 1;      ///< Of one wing, from its hinge.
    float chord = 0.8f;  ///< Its length along the car.
};

/// A winch behind the front bumper, whose rope the player can shoot at the world to be pulled there.
struct WinchFitting {
    float height = 0; ///< The y where the rope leaves the nose, on the centre line.
};

/// A bar of flashing lamps across the roof of a police car.
struct SirenBar {
    float z = 0; ///< Of its middle.
    float halfWidth = 0.5f;
};

/// A hinged part that the HUD's step button swings from angle to angle, over and over until it is pressed again, or
/// a rear door that slides open at one press and shut at the next.
struct SteppedPart {
    struct Swing {
        float angle = 0;   ///< Degrees open, about the part's hinge.
        float seconds = 1; ///< To get there.
        float delay = 0;   ///< Seconds before it sets off.
    };
    /// Out from the body, then back along it; shutting goes the same way in reverse.
    struct Slide {
        float out = 0.05f; ///< Metres outwards, which take a quarter of the time.
        float back = 0.8f; ///< Metres rearwards.
        float seconds = 2; ///< For the whole way.
    };

    std::string part; ///< Its name, as "door_FL".
    std::vector<Swing> swings;
    std::optional<Slide> slide; ///< In place of swings.
};

/// Parts that move at a press of the HUD's step button: all swing, or all slide.
struct StepParts {
    std::array<engine::Color, 2> colors; ///< Of the button: after an even press, then after an odd one.
    std::vector<SteppedPart> parts;
};

/// Hinged parts that their motors swing open and shut at the HUD's button for them.
struct MotorParts {
    std::vector<std::string> parts; ///< As "door_FL".
    float speed = 60;               ///< Degrees a second.
    float force = 300;              ///< N m.
};

/// Headlamps in pods that lie flush in the hood and turn up out of it while the headlights are on.
struct PopUpLights {
    float front = 0;     ///< The z of the lids' front edges.
    float length = 0.2f; ///< Of a lid along the hood; the height of the lamp when it is up.
    float inner = 0.3f;  ///< The x of a lid's inner edge.
    float outer = 0.7f;  ///< Of its outer edge.
    float depth = 0.1f;  ///< Of a pod under its lid.
};

struct CabinLayout {
    engine::Vec3 eye;     ///< The driver's; the seats and the dashboard are arranged round it.
    float rear = 0;       ///< The z of the wall behind the last seats.
    int seatRows = 2;     ///< 1 or 2.
    engine::Color seats;  ///< Also the door cards and the lower dashboard.
    engine::Color lining; ///< Of the roof and pillars.
};

struct PaintJob {
    engine::Color color;
    engine::Color pearl;     ///< Shows where the surface turns away.
    float metal = 0.5f;      ///< 0..1.
    float smoothness = 0.9f; ///< 0..1.
};

/// All that is written about one car, in assets/cars/carID.json.
struct CarRecord {
    int id = 0;
    std::string brand;
    std::string model;
    int year = 0;
    game::CarCountry country = game::CarCountry::None;
    /// How the player gets it; without one, by level if the level track rewards it, else free.
    std::optional<game::CarUnlockType> unlock;
    PaintJob paint;
    WheelLayout wheels;
    BodyShape shape;
    Glazing glazing;
    std::vector<Outline> doorLines; ///< The seams before, between and behind the doors, as (z, y) from the foot up.
    std::optional<float> bootSeam;  ///< The z where the boot lid or tailgate begins.
    std::vector<Feature> features;
    std::vector<Fitting> projectors; ///< The round lamps inside the headlamps.
    std::vector<Fitting> exhausts;
    float plateHeight = 0.5f; ///< The y of the centre of the plate on the tail.
    /// How far the cross-sections of the body's node net draw together in the middle of the car: 0 spreads them
    /// evenly, and up to 0.5 closes the gaps along the doors of a long car at the cost of its ends.
    float netGather = 0;
    std::optional<LoadBed> bed;
    std::optional<RearWing> wing;
    std::optional<TankLayout> tank;
    std::optional<WingLayout> flight; ///< Only a car that can fly has it.
    std::optional<WinchFitting> winch;
    std::optional<SirenBar> siren;
    std::optional<StepParts> stepParts;
    std::optional<MotorParts> motorParts;
    std::optional<PopUpLights> popUpLights;
    CabinLayout cabin;
    DrivingRecord driving;
};

/// Across the tracks of a tank, else across the body.
float outerWidth(const CarRecord& record);
/// To the top of a tank's turret, else to the roof.
float outerHeight(const CarRecord& record);

/// A failure names `file` and the field at fault.
engine::Result<CarRecord> parseCarRecord(std::string_view file, std::string_view text);

/// The record of a car in the assets, read once. Throws if it is missing or refused.
std::shared_ptr<const CarRecord> carRecord(int id);
/// The cars that have a record, in rising order.
std::vector<int> carIds();

} // namespace content
