/*
 * Turns the JSON text of a car into a `CarRecord`, refusing values outside their limits on the
 * way. `carRecord` goes through `loadRecord` and `parseCarRecord` to `readRecord`, which hands the
 * larger blocks to readers of their own. Many limits come from values read earlier: the shape
 * bounds the wheels, windows and cabin, and the door lines decide whether a rear door may be
 * named. The order of reading is therefore part of the checks. Two small functions at the end
 * measure a record's outer size.
 */
#include "content/cars/car_record.hpp"

#include "content/cars/made_once.hpp"
#include "content/cars/record_reader.hpp"
#include "content/cars/wheels.hpp"
#include "content/meshes/outline.hpp"
#include "engine/platform/files.hpp"

#include <fmt/core.h>

namespace content {

using namespace engine;

namespace {

constexpr float farthest = 8; ///< Metres from the origin that any part of a car may be.

/// Points whose first numbers fall from `before` on, as z does from the nose to the tail.
Outline readNoseToTail(const Field& field, int atLeast, float before = infinity) {
    const Outline line = field.points(atLeast);
    // `before` moves on in the loop's step, so the first point is held against the caller's limit
    // and the later ones against their forerunner. Equal z is refused too: after a hood that ends
    // at z 0.9, a roof may begin at 0.89 but not at 0.9.
    for (std::size_t i = 0; i < line.size(); before = line[i++].x) {
        if (line[i].x >= before)
            field.items()[i].refuse("must lie behind the point before it");
        if (line[i].y <= 0)
            field.items()[i].refuse("must have a second number above 0");
    }
    return line;
}

PaintJob readPaint(const Field& field) {
    return {.color = field["color"].color(),
            .pearl = field["pearl"] ? field["pearl"].color() : Color::black,
            .metal = field["metal"].numberOr(0.5f, 0, 1),
            .smoothness = field["smoothness"].numberOr(0.9f, 0, 1)};
}

WheelLayout readWheels(const Field& field, const BodyShape& shape) {
    WheelLayout wheels;
    wheels.radius = field["radius"].number(0.2f, 1);
    // The first axle stays a wheel's radius clear of nose and tail; a later one lies at least a
    // wheel's diameter behind the one before, or their tyres would overlap. With the ends at 2.2
    // and -2.2 and a radius of 0.35, the first may be at -1.85 to 1.85; if it is at 1.3, the next
    // can be at 0.6 at most.
    for (const Field& axle : field["axles"].items(2))
        wheels.axles.push_back(
            axle.number(shape.tailZ() + wheels.radius, wheels.axles.empty() ? shape.noseZ() - wheels.radius
                                                                            : wheels.axles.back() - 2 * wheels.radius));
    wheels.width = field["width"].number(0.1f, 0.8f);
    wheels.track = field["track"].number(1, 3);
    wheels.archRadius = field["archRadius"].number(wheels.radius, 1.2f);
    // Falls back on the wheel's radius, which puts the opening's centre level with the axle. The
    // optional fields after it fall back on the defaults in `WheelLayout`, so those are changed in
    // the struct alone.
    wheels.archHeight = field["archHeight"].numberOr(wheels.radius, 0.1f, 1.5f);
    wheels.flare = field["flare"].numberOr(wheels.flare, 0, 0.15f);
    wheels.lipWidth = field["lipWidth"].numberOr(wheels.lipWidth, 0.01f, 0.15f);
    wheels.lip = field["lip"].choiceOr(wheels.lip);
    // An index into `rimStyles`, whose size sets the limit. Adding styles at the end keeps
    // existing records valid; reordering them would change the rims of cars already written.
    wheels.rim = field["rim"].integer(0, static_cast<int>(rimStyles().size()) - 1);
    wheels.tyre = field["tyre"].integer(0, static_cast<int>(tyreStyles().size()) - 1);
    wheels.rimColor = field["rimColor"].color();
    wheels.caliperColor = field["caliperColor"].color();
    return wheels;
}

BodyEnd readEnd(const Field& field) {
    BodyEnd end;
    end.profile = field["profile"].points(2);
    // Sorted by y, the first number. Neighbours with the same y pass, so a face may step back at
    // one height.
    if (!std::ranges::is_sorted(end.profile, {}, [](Vec2 point) { return point.x; }))
        field["profile"].refuse("must run from the bottom up");
    end.bow = field["bow"].number(0, 0.5f);
    end.corner = field["corner"].number(0, 0.4f);
    end.edgeRadius = field["edgeRadius"].number(0.01f, 0.2f);
    end.bumperTop = field["bumperTop"].number(0.2f, 2);
    end.screenBow = field["screenBow"].number(0, 0.4f);
    end.lamp = field["lamp"].point(3);
    end.badgeHeight = field["badgeHeight"].number(0.1f, 3);
    return end;
}

std::vector<BodyShape::FlankPoint> readFlank(const Field& field) {
    std::vector<BodyShape::FlankPoint> flank;
    for (const Field& point : field.items(2))
        flank.push_back({point["height"].number(flank.empty() ? 0 : flank.back().height + 0.04f, 1),
                         point["inset"].number(-0.2f, 0.4f), point["crease"].flagOr(false)});
    // The exact comparison is meant for ends written as plain 0 and 1. Without both, the section
    // would leave a gap at the sill or the belt.
    if (flank.front().height != 0 || flank.back().height != 1)
        field.refuse("must run from height 0 to height 1");
    return flank;
}

// Hood, roof and boot make one line from nose to tail, so they are read in that order, each
// starting behind the end of the last. `cowl` needs the hood, and `tailZ` uses the roof's end when
// the boot is empty; callers may ask for these only once the lines are filled.
BodyShape readShape(const Field& field) {
    BodyShape shape;
    shape.hood = readNoseToTail(field["hood"], 2);
    shape.roof = readNoseToTail(field["roof"], 2, shape.cowl().x);
    shape.boot = readNoseToTail(field["boot"], 0, shape.roof.back().x);
    if (shape.noseZ() - shape.cowl().x < 0.4f)
        field["hood"].refuse("must be at least 0.4 long");
    shape.belt = readNoseToTail(field["belt"], 2);
    shape.sill = readNoseToTail(field["sill"], 2);
    // Compares the sill's highest point with the belt's lowest, wherever along the car they are. A
    // sill that rises to 0.3 anywhere needs a belt of at least 0.4 everywhere.
    if (boundsOf(shape.sill).max.y + 0.1f > boundsOf(shape.belt).min.y)
        field["sill"].refuse("must lie well below the belt");
    shape.halfWidth = readNoseToTail(field["halfWidth"], 2);
    if (boundsOf(shape.halfWidth).min.y < 0.6f)
        field["halfWidth"].refuse("must be at least 0.6 everywhere");
    shape.flank = readFlank(field["flank"]);
    shape.crown = field["crown"].number(0, 0.2f);
    shape.tumblehome = field["tumblehome"].number(0, 0.8f);
    shape.hoodBulge = field["hoodBulge"].numberOr(0, -0.1f, 0.1f);
    shape.nose = readEnd(field["nose"]);
    shape.tail = readEnd(field["tail"]);
    return shape;
}

Glazing readGlazing(const Field& field, const BodyShape& shape) {
    Glazing glazing;
    glazing.screenTop = field["screenTop"].number(shape.roof.back().x, shape.cowl().x - 0.15f);
    if (const Field screen = field["rearScreen"])
        glazing.rearScreen = screen.point(farthest);
    glazing.sideFront = field["sideFront"].number(shape.tailZ(), shape.cowl().x);
    glazing.sideRear = field["sideRear"].points(2);
    // Tests the foremost point of the rear edge, so the side windows are at least 0.3 long at each
    // height that the line describes.
    if (boundsOf(glazing.sideRear).max.x > glazing.sideFront - 0.3f)
        field["sideRear"].refuse("must lie well behind sideFront");
    for (const Field& pillar : field["pillars"].items())
        glazing.pillars.push_back({pillar["foot"].number(-farthest, farthest),
                                   pillar["head"].number(-farthest, farthest), pillar["width"].number(0.01f, 1)});
    glazing.surround = field["surround"].choiceOr(glazing.surround);
    return glazing;
}

std::vector<Outline> readDoorLines(const Field& field) {
    std::vector<Outline> lines;
    for (const Field& line : field.items(2))
        lines.push_back(line.points(2));
    // The number of seams is what tells a two-door car from a four-door one: the readers of step
    // and motor parts accept rear doors only with 3.
    if (lines.size() > 3)
        field.refuse("must list 2 seams for a two-door car or 3 for a four-door one");
    return lines;
}

Feature readFeature(const Field& field) {
    Feature feature;
    feature.view = field["view"].choice<BodyView>();
    // The outline comes from the first of three forms that is present: a line widened to a band, a
    // circle, or a plain outline. A band's line is rounded here, before it is widened, so
    // `cornerRadius` stays 0; for a plain outline the radius is only stored.
    if (const Field line = field["line"])
        feature.outline = band(rounded(line.points(2), field["round"].numberOr(0, 0, 1), 3, Ends::Open),
                               field["width"].number(0.003f, 1));
    else if (const Field center = field["circle"])
        feature.outline = circle(field["radius"].number(0.005f, 1), 16, center.point());
    else {
        feature.outline = field["outline"].points(3);
        feature.cornerRadius = field["round"].numberOr(0, 0, 1);
    }
    feature.finish = field["finish"].choice<Finish>();
    feature.depth = field["depth"].numberOr(0, -0.1f, 0.1f);
    if (const Field border = field["border"]) {
        feature.border = border.choice<Finish>();
        // Required once a border is named. Without one the width stays 0, which means no frame.
        feature.borderWidth = field["borderWidth"].number(0.003f, 0.2f);
    }
    feature.fine = field["fine"].flagOr(false);
    return feature;
}

std::vector<Fitting> readFittings(const Field& field) {
    std::vector<Fitting> fittings;
    for (const Field& item : field.items())
        fittings.push_back(
            {item["at"].point(3), {item["width"].number(0.02f, 0.5f), item["height"].number(0.02f, 0.5f)}});
    return fittings;
}

LoadBed readBed(const Field& field, const BodyShape& shape) {
    // Read before the rest because it limits the rear, which must leave a bed at least 0.3 long.
    const float front = field["front"].number(shape.tailZ(), shape.roof.back().x);
    return {front, field["rear"].number(shape.tailZ(), front - 0.3f), field["halfWidth"].number(0.3f, 1.5f),
            field["floor"].number(0.3f, 2)};
}

TankLayout readTank(const Field& field, const BodyShape& shape) {
    const Field turret = field["turret"];
    const Field gun = field["gun"];
    const Field track = field["track"];
    TankLayout tank;
    tank.turretZ = turret["z"].number(shape.tailZ(), shape.noseZ());
    tank.turretRadius = turret["radius"].number(0.3f, 2);
    tank.turretHeight = turret["height"].number(0.2f, 1.5f);
    // Both lengths start at the middle of the turret ring, so the muzzle reaches at least the
    // ring's edge.
    tank.gunLength = gun["length"].number(tank.turretRadius, 8);
    tank.gunRadius = gun["radius"].number(0.02f, 0.3f);
    tank.trackWidth = track["width"].number(0.2f, 1);
    tank.trackPitch = track["pitch"].number(0.1f, 0.5f);
    tank.trackBendRadius = track["bendRadius"].number(0.2f, 1);
    tank.trackFront = track["front"].number(shape.tailZ(), shape.noseZ());
    // The belt's bends are at least 1 apart, measured between their middles: with the front one at
    // 1.4, the rear one can be at 0.4 at most.
    tank.trackRear = track["rear"].number(shape.tailZ(), tank.trackFront - 1);
    return tank;
}

WingLayout readWings(const Field& field, const BodyShape& shape) {
    return {field["z"].number(shape.tailZ(), shape.noseZ()), field["height"].number(0.2f, 2),
            field["span"].number(0.3f, 3), field["chord"].number(0.2f, 2)};
}

// Needs `car.doorLines` to be filled already, to tell whether the car has rear doors.
StepParts readStepParts(const Field& field, const CarRecord& car) {
    static constexpr std::array hinged{"hood", "door_FL", "door_FR", "door_RL", "door_RR"};
    StepParts steps;
    const std::vector<Field> colors = field["colors"].items(2);
    if (colors.size() != 2)
        field["colors"].refuse("must be two colours");
    steps.colors = {colors[0].color(), colors[1].color()};
    for (const Field& item : field["parts"].items(1)) {
        SteppedPart& part = steps.parts.emplace_back();
        part.part = item["part"].text();
        if (std::ranges::find(hinged, part.part) == hinged.end())
            item["part"].refuse("must be the hood or a door");
        if (part.part.starts_with("door_R") && car.doorLines.size() < 3)
            item["part"].refuse("names a rear door, which a two-door car does not have");
        // A part with a slide skips the swings, which are otherwise required. `slide` being set is
        // thus what tells the two kinds apart, here and in the check after the loop.
        if (const Field slide = item["slide"]) {
            if (!part.part.starts_with("door_R"))
                item["slide"].refuse("is for a rear door");
            part.slide = SteppedPart::Slide{slide["out"].number(0, 0.2f), slide["back"].number(0.1f, 1.5f),
                                            slide["seconds"].number(0.2f, 10)};
            continue;
        }
        // Angles are measured from shut, not from the swing before: 60 and then 20 closes the part
        // by 40 degrees.
        for (const Field& swing : item["swings"].items(1))
            part.swings.push_back({swing["angle"].number(-120, 120), swing["seconds"].number(0.1f, 30),
                                   swing["delay"].numberOr(0, 0, 30)});
    }
    // Can be judged only when the whole list is read, since one part alone says nothing about the
    // others.
    if (std::ranges::any_of(steps.parts, [](const SteppedPart& part) { return part.slide.has_value(); }) &&
        std::ranges::any_of(steps.parts, [](const SteppedPart& part) { return !part.slide; }))
        field["parts"].refuse("must all swing or all slide");
    return steps;
}

MotorParts readMotorParts(const Field& field, const CarRecord& car) {
    static constexpr std::array doors{"door_FL", "door_FR", "door_RL", "door_RR"};
    MotorParts motors;
    for (const Field& item : field["parts"].items(1)) {
        std::string& part = motors.parts.emplace_back(item.text());
        if (std::ranges::find(doors, part) == doors.end())
            item.refuse("must be a door");
        if (part.starts_with("door_R") && car.doorLines.size() < 3)
            item.refuse("names a rear door, which a two-door car does not have");
    }
    motors.speed = field["speed"].numberOr(motors.speed, 10, 200);
    motors.force = field["force"].numberOr(motors.force, 10, 2000);
    return motors;
}

PopUpLights readPopUpLights(const Field& field, const BodyShape& shape) {
    PopUpLights lights;
    lights.front = field["front"].number(shape.cowl().x, shape.noseZ());
    lights.length = field["length"].number(0.08f, 0.4f);
    lights.inner = field["inner"].number(0.05f, 1);
    lights.outer = field["outer"].number(lights.inner + 0.1f, 1.2f);
    lights.depth = field["depth"].numberOr(lights.depth, 0.04f, 0.2f);
    // Front and length may each be in range and still not fit together: with the windscreen's foot
    // at 1.0, a front of 1.3 and a length of 0.4 end at 0.9 and are refused.
    if (lights.front - lights.length < shape.cowl().x)
        field["length"].refuse("reaches past the foot of the windscreen");
    return lights;
}

CabinLayout readCabin(const Field& field, const BodyShape& shape) {
    const Field eye = field["eye"];
    CabinLayout cabin;
    cabin.eye = {eye["x"].number(-1, 1), eye["y"].number(0.7f, 3),
                 eye["z"].number(shape.tailZ(), shape.cowl().x - 0.8f)};
    // The cabin is bounded from front to back: the eye is at least 0.8 behind the windscreen's
    // foot, and the rear wall at least 0.2 behind the eye.
    cabin.rear = field["rear"].number(shape.tailZ(), cabin.eye.z - 0.2f);
    cabin.seatRows = field["seatRows"].integer(1, 2);
    cabin.seats = field["seats"].color();
    cabin.lining = field["lining"].color();
    return cabin;
}

CarRecord readRecord(const Field& root) {
    CarRecord car;
    car.id = root["id"].integer(0, 999);
    car.brand = root["brand"].text();
    car.model = root["model"].text();
    car.year = root["year"].integer(1900, 2099);
    car.country = root["country"].choice<game::CarCountry>();
    if (const Field unlock = root["unlock"])
        car.unlock = unlock.choice<game::CarUnlockType>();
    car.paint = readPaint(root["paint"]);
    // Must come before the wheels and the other blocks that are given `car.shape`.
    car.shape = readShape(root["shape"]);
    car.wheels = readWheels(root["wheels"], car.shape);
    car.glazing = readGlazing(root["glazing"], car.shape);
    car.doorLines = readDoorLines(root["doorLines"]);
    // Limited by `screenTop`, so the glazing has to be read first.
    if (const Field seam = root["bootSeam"])
        car.bootSeam = seam.number(car.shape.tailZ(), car.glazing.screenTop);
    for (const Field& feature : root["features"].items())
        car.features.push_back(readFeature(feature));
    car.projectors = readFittings(root["projectors"]);
    car.exhausts = readFittings(root["exhausts"]);
    car.plateHeight = root["plateHeight"].number(0.1f, 2);
    car.netGather = root["netGather"].numberOr(0, 0, 0.5f);
    if (const Field bed = root["bed"])
        car.bed = readBed(bed, car.shape);
    // With 0 as the upper limit, the wing stays behind the midpoint between the outer axles.
    if (const Field wing = root["wing"])
        car.wing = {wing["z"].number(car.shape.tailZ(), 0), wing["height"].number(0.5f, 3),
                    wing["halfSpan"].number(0.3f, 1.5f), wing["chord"].number(0.1f, 0.6f)};
    if (const Field tank = root["tank"])
        car.tank = readTank(tank, car.shape);
    if (const Field flight = root["flight"])
        car.flight = readWings(flight, car.shape);
    if (const Field winch = root["winch"])
        car.winch = WinchFitting{winch["height"].number(0.2f, car.shape.nose.bumperTop)};
    if (const Field siren = root["siren"])
        car.siren = SirenBar{siren["z"].number(car.shape.roof.back().x, car.glazing.screenTop),
                             siren["halfWidth"].number(0.2f, 1)};
    if (const Field steps = root["stepParts"])
        car.stepParts = readStepParts(steps, car);
    if (const Field motors = root["motorParts"])
        car.motorParts = readMotorParts(motors, car);
    if (const Field lights = root["popUpLights"])
        car.popUpLights = readPopUpLights(lights, car.shape);
    car.cabin = readCabin(root["cabin"], car.shape);
    car.driving = readDriving(root["driving"], car.wheels.radius);
    return car;
}

CarRecord loadRecord(int id) {
    const std::string file = fmt::format("cars/car{}.json", id);
    CarRecord car = *parseCarRecord(file, *Files::readAsset(file));
    // Otherwise car7.json with an id of 8 would be handed out for 7 while calling itself 8.
    if (car.id != id)
        throw std::runtime_error(fmt::format("{}: id must be {}, as in the file's name", file, id));
    return car;
}

} // namespace

Result<CarRecord> parseCarRecord(std::string_view file, std::string_view text) {
    CarRecord car;
    // The callback fills the outer `car`. After a refusal it may be half filled, so only the error
    // is returned.
    if (const Result<> outcome = Field::read(file, text, [&](const Field& root) { car = readRecord(root); }); !outcome)
        return Failure{outcome.error()};
    return car;
}

std::shared_ptr<const CarRecord> carRecord(int id) {
    return madeOnce(id, [&] { return std::make_shared<const CarRecord>(loadRecord(id)); });
}

std::vector<int> carIds() {
    std::vector<int> ids;
    // Files whose names do not give a number after "car" are passed over. Three digits cover the
    // ids up to 999 that `readRecord` accepts.
    for (const Files::Path& file : Files::list(Files::assetFolder() / "cars", ".json"))
        if (int id = 0; std::sscanf(file.stem().c_str(), "car%3d", &id) == 1)
            ids.push_back(id);
    std::ranges::sort(ids);
    return ids;
}

float outerWidth(const CarRecord& record) {
    const float body = 2 * boundsOf(record.shape.halfWidth).max.y;
    // `track` runs between the belts' centres, so half a belt is added on each side: 2.2 and 0.5
    // give 2.7. A wider body still wins.
    return record.tank ? std::max(body, record.wheels.track + record.tank->trackWidth) : body;
}

float outerHeight(const CarRecord& record) {
    const float roof = boundsOf(record.shape.roof).max.y;
    // The turret's height counts from the roof's highest point, wherever the turret stands.
    return record.tank ? roof + record.tank->turretHeight : roof;
}

} // namespace content
