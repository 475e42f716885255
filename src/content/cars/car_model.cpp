/*
 * Generates a car from its record as a list of named parts, each with its mesh, its pose and, for
 * some, a hinge. The order in generateCar matters: the skin gives the landmarks, the layout on
 * that skin is pressed into panels for the right half, fittings are added to those, and the add
 * functions then mirror them and make them into parts. The first makePart turns Surface numbers
 * into sub-mesh slots for every part. carModel makes a model once for an id and detail and hands
 * it out as const.
 */
#include "content/cars/car_model.hpp"

#include "content/cars/body/cabin.hpp"
#include "content/cars/body/fittings.hpp"
#include "content/cars/body/layout.hpp"
#include "content/cars/body/pop_up_lamps.hpp"
#include "content/cars/made_once.hpp"
#include "content/cars/special/tank_shapes.hpp"
#include "content/cars/special/wing_shape.hpp"
#include "engine/render/mesh.hpp"

namespace content {

using namespace engine;

namespace {

constexpr Vec3 toLeft{-1, 1, 1};

MeshBuilder bothHalves(const MeshBuilder& right) {
    return leftTwin(right).add(right);
}

/// The cracks of a pane spread over UVs 0..1.
void fitGlassUvs(MeshBuilder& shape) {
    // A corner shared by several faces turns up here more than once. The old UVs are therefore
    // copied before any is written: a repeat then writes the same result again, where scaling in
    // place would apply twice.
    std::vector<int> corners;
    for (const MeshBuilder::Face& face : shape.faces)
        if (face.slot == static_cast<int>(Surface::SideGlass) || face.slot == static_cast<int>(Surface::Windscreen))
            corners.insert(corners.end(), face.corners.begin(), face.corners.end());
    Outline uvs;
    for (const int corner : corners)
        uvs.push_back(shape.vertices[corner].uv);
    // All the part's glass shares one range. With u from 2 to 6, 3 becomes (3 - 2) / 4 = 0.25; the
    // 1e-6 prevents a division by zero when the UVs do not vary.
    const Rect used = boundsOf(uvs);
    for (std::size_t i = 0; i < corners.size(); ++i)
        shape.vertices[corners[i]].uv = (uvs[i] - used.min) / max(used.size(), 1e-6f);
}

/// From a shape that is already relative to `pose`.
CarPart makePart(std::string name, MeshBuilder shape, const Pose& pose) {
    CarPart part{std::move(name), pose};
    // Has to come before the slots are renumbered, as it finds the glass by Surface number.
    fitGlassUvs(shape);
    for (int surface = 0; surface < static_cast<int>(Surface::Count); ++surface)
        if (std::ranges::find(shape.faces, surface, &MeshBuilder::Face::slot) != shape.faces.end())
            part.surfaces.push_back(static_cast<Surface>(surface));
    // Slots become indices into the surfaces in use, without gaps: faces on surfaces 1, 4 and 9
    // get slots 0, 1 and 2.
    for (MeshBuilder::Face& face : shape.faces)
        face.slot = part.slotOf(static_cast<Surface>(face.slot));
    part.mesh = shape.build();
    part.mesh->name = part.name;
    return part;
}

/// From a shape in the car's space.
CarPart makePart(std::string name, MeshBuilder shape, std::optional<Hinge> hinge = {}) {
    // Moves the shape's middle to the part's origin and puts the same offset in the pose, so the
    // part stays in place. The hinge is not shifted and remains in the car's space.
    const Vec3 middle = shape.bounds().center();
    for (MeshBuilder::Vertex& vertex : shape.vertices)
        vertex.position -= middle;
    CarPart part = makePart(std::move(name), std::move(shape), Pose{middle, {}});
    part.hinge = hinge;
    return part;
}

CarPart asSpare(CarPart part) {
    part.spare = true;
    return part;
}

CarPart inside(CarPart part) {
    part.inside = true;
    return part;
}

void addPair(CarModel& model, const std::string& name, const MeshBuilder& right, const Hinge& hinge) {
    // A mirrored turn keeps the x of its axis and flips y and z, which the minus and toLeft do
    // together: a door's axis (0, -1, 0) becomes (0, 1, 0). The same angle then opens both sides
    // as mirror images.
    model.parts.push_back(
        makePart(name + "L", leftTwin(right), Hinge{hinge.anchor * toLeft, -hinge.axis * toLeft, hinge.openAngle}));
    model.parts.push_back(makePart(name + "R", right, hinge));
}

/// A bumper hangs by its left end.
Hinge bumperHinge(const MeshBuilder& half) {
    // Expects the right half, whose greatest x is half the bumper's width. One that reaches 0.9
    // hangs at x = -0.81, at its top edge.
    const Bounds bounds = half.bounds();
    return {{-0.9f * bounds.max.x, bounds.max.y, bounds.center().z}, -Axis::forward, 9};
}

Hinge doorHinge(const CarModel& model, std::size_t door) {
    const Outline& seam = model.record->doorLines[door];
    // An outline's x runs along the car, so this is the seam's foremost point; the hinge sits
    // there, halfway from sill to belt.
    const float z = boundsOf(seam).max.x;
    const float y = (model.skin.sill(z).y + model.skin.belt(z).y) / 2;
    return {{model.skin.halfWidth(y, z), y, z}, -Axis::up, 62};
}

void addBodywork(CarModel& model, Panels& panels, const Chassis& chassis) {
    const CarRecord& car = *model.record;
    // `add` extends the body panel in place, so this must run once per set of panels. Panels and
    // structure are right halves; plate, cabin and track guards are whole and are added after the
    // mirroring, or they would double.
    MeshBuilder body = bothHalves(panels[Panel::Body].add(panels[Panel::BootLid]).add(chassis.structure()));
    // A plate below the bumper's top is part of the bumper's mesh and moves with it.
    MeshBuilder backBumper = bothHalves(panels[Panel::BackBumper]);
    (car.plateHeight < car.shape.tail.bumperTop ? backBumper : body).add(plateShape().place(model.landmarks.plate));
    // From afar, the glass hides the cabin.
    if (model.detail != CarDetail::Distant)
        body.add(model.detail == CarDetail::Full ? wipers(car, model.skin)
                                                 : furnishCabin(car, model.skin, chassis, model.detail));

    const Hinge hoodHinge{model.skin.top(0, car.shape.cowl().x - car.shape.nose.screenBow / 2) * Vec3(1, 0, 1) +
                              Axis::up * car.shape.cowl().y,
                          -Axis::right, 50};
    if (car.tank)
        body.add(trackGuards(car));
    model.parts.push_back(makePart("body", std::move(body)));
    model.parts.push_back(makePart("hood", bothHalves(panels[Panel::Hood]), hoodHinge));
    model.parts.push_back(makePart("glass", bothHalves(panels[Panel::Windscreen])));
    model.parts.push_back(
        makePart("frontBumper", bothHalves(panels[Panel::FrontBumper]), bumperHinge(panels[Panel::FrontBumper])));
    model.parts.push_back(makePart("backBumper", std::move(backBumper), bumperHinge(panels[Panel::BackBumper])));
}

/// A tank's turret turns on its ring, which is the part's origin.
void addTurret(CarModel& model) {
    const TankLayout& tank = *model.record->tank;
    const Vec3 ring = model.skin.top(0, tank.turretZ);
    // The makePart that takes a pose does not recentre the shape; the other would shift the origin
    // off the ring.
    model.parts.push_back(makePart("turret", turretShape(tank, model.detail), Pose{{0, ring.y, tank.turretZ}, {}}));
}

/// Spread is the wings' rest; they swing back along the body to fold.
void addWings(CarModel& model) {
    constexpr float foldAngle = 78; // Degrees.
    const WingLayout& wing = *model.record->flight;
    const float rootX = model.skin.halfWidth(wing.height, wing.z);
    addPair(model, "wing_", wingShape(wing, rootX),
            {{rootX, wing.height, wing.z + wing.chord * 0.3f}, Axis::up, foldAngle});
}

void addSidePanels(CarModel& model, Panels& panels) {
    addPair(model, "door_F", panels[Panel::FrontDoor], doorHinge(model, 0));
    if (model.record->doorLines.size() > 2)
        addPair(model, "door_R", panels[Panel::RearDoor], doorHinge(model, 1));
    const Bounds fender = panels[Panel::Fender].bounds();
    addPair(model, "fender_F", panels[Panel::Fender],
            {{fender.max.x, fender.min.y, fender.center().z}, -Axis::forward, 15});
}

void addInnards(CarModel& model, const Chassis& chassis) {
    const CarRecord& car = *model.record;
    model.landmarks.pedalHinge = pedalHinge(car.cabin, chassis);
    model.landmarks.dials = dialsPose(car.cabin);
    // Full detail keeps the cabin as a part of its own; for traffic, addBodywork merges it into
    // the body.
    model.parts.push_back(inside(makePart("interior", furnishCabin(car, model.skin, chassis, model.detail))));
    model.parts.push_back(inside(makePart("steeringWheel", steeringWheelShape(), steeringWheelPose(car.cabin))));
    model.parts.push_back(inside(makePart("Engine", chassis.engineBlock())));
    model.parts.push_back(inside(makePart("Radiator", chassis.radiator())));
    model.parts.push_back(asSpare(makePart("gasTank", chassis.fuelTank())));
    // The plate is already in the mesh of the body or the back bumper. This second one is a spare,
    // which triangleCount leaves out.
    model.parts.push_back(asSpare(makePart("licensePlate", plateShape(), model.landmarks.plate)));
}

/// A crate on the left by the tailgate, and a toolbox along the right side beside it.
void addLoad(CarModel& model) {
    constexpr float gap = 0.03f;   // m from the bed's walls.
    constexpr float ribs = 0.015f; // m that the bed's floor rises to its ribs.
    constexpr Vec3 toolboxSize{0.34f, 0.3f, 0.74f};
    const LoadBed& bed = *model.record->bed;
    const float half = loadCrateSize / 2;
    // The hull that lists what is near the car falls away behind the cab: on a long bed the crate stays near the cab.
    constexpr float crateBehindCab = 1.3f; // m, at most, to its middle.
    // The crate stands by the tailgate unless its middle would then be over 1.3 m behind the bed's
    // front. With half at 0.3 and the front at -0.9, a rear at -2.4 gives max(-2.07, -2.2) =
    // -2.07, and one at -3 gives max(-2.67, -2.2) = -2.2.
    const Vec3 crateAt{half + gap - bed.halfWidth, bed.floor + ribs + half,
                       std::max(bed.rear + gap + half, bed.front - crateBehindCab)};
    model.parts.push_back(makePart("crate", loadCrate(), Pose{crateAt, {}}));
    const Vec3 toolboxAt{bed.halfWidth - gap - toolboxSize.x / 2, bed.floor + ribs + toolboxSize.y / 2,
                         bed.rear + gap + toolboxSize.z / 2};
    model.parts.push_back(makePart("toolbox", toolbox(toolboxSize), Pose{toolboxAt, {}}));
}

CarLandmarks findLandmarks(const CarRecord& car, const BodySkin& skin) {
    const auto pairAt = [&](BodyView view, Vec2 point) {
        const Vec3 right = skin.locate(view, point).position;
        return std::array{right * toLeft, right};
    };
    CarLandmarks marks{.wheelRadius = car.wheels.radius,
                       .wheelWidth = car.wheels.width,
                       .headlamps = pairAt(BodyView::Front, car.shape.nose.lamp),
                       .tailLamps = pairAt(BodyView::Rear, car.shape.tail.lamp),
                       .plate = platePose(car, skin),
                       .driverEye = car.cabin.eye,
                       .hoodView = car.shape.hoodView()};
    for (const Fitting& pipe : car.exhausts)
        std::ranges::copy(pairAt(BodyView::Rear, pipe.position), std::back_inserter(marks.exhausts));

    std::vector<float> axles = car.wheels.axles;
    // Moves the last axle to second place, so that the first four wheels are the front and rear
    // pairs: axles a, b, c, d become a, d, b, c. It needs at least two axles, and with just two
    // nothing moves. Left comes before right, and y is the radius, so the tyres stand on y = 0.
    std::rotate(axles.begin() + 1, axles.end() - 1, axles.end());
    for (const float axle : axles)
        for (const float side : {-0.5f, 0.5f})
            marks.wheels.emplace_back(side * car.wheels.track, car.wheels.radius, axle);
    return marks;
}

} // namespace

int CarPart::slotOf(Surface surface) const {
    const auto found = std::ranges::find(surfaces, surface);
    return found == surfaces.end() ? -1 : static_cast<int>(found - surfaces.begin());
}

// The pointer leads into `parts`, so adding a part afterwards can leave it dangling.
const CarPart* CarModel::find(std::string_view name) const {
    const auto found = std::ranges::find(parts, name, &CarPart::name);
    return found == parts.end() ? nullptr : &*found;
}

const CarPart& CarModel::part(std::string_view name) const {
    if (const CarPart* found = find(name))
        return *found;
    throw std::out_of_range("Car " + std::to_string(record->id) + " has no part named " + std::string(name));
}

int CarModel::triangleCount() const {
    int count = 0;
    for (const CarPart& piece : parts)
        count += piece.spare ? 0 : piece.mesh->triangleCount();
    return count;
}

CarModel generateCar(std::shared_ptr<const CarRecord> record, CarDetail detail) {
    // Taken before the pointer is moved into the model, which then keeps the record alive for this
    // reference.
    const CarRecord& car = *record;
    CarModel model{.record = std::move(record), .detail = detail, .skin = BodySkin(car, detail)};
    model.landmarks = findLandmarks(car, model.skin);

    Panels panels = pressPanels(layOutBody(car, model.skin, detail), car, detail);
    addFittings(panels, car, model.skin, detail);
    const Chassis chassis(car, model.skin, detail);
    addBodywork(model, panels, chassis);
    if (car.tank)
        addTurret(model);
    if (detail == CarDetail::Full) {
        addSidePanels(model, panels);
        if (car.flight)
            addWings(model);
        addInnards(model, chassis);
        if (car.bed)
            addLoad(model);
        // Needs the finished hood, so it has to follow addBodywork; `part` throws without one.
        model.popUpLamps = popUpLamps(car, model.skin, model.part("hood"));
    }
    return model;
}

std::shared_ptr<const CarModel> carModel(int id, CarDetail detail) {
    return madeOnce(std::pair(id, detail),
                    [&] { return std::make_shared<const CarModel>(generateCar(carRecord(id), detail)); });
}

} // namespace content
