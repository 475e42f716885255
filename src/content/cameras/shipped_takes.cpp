/*
 * Turns recorded drives into JSON text and back, and registers a prefab for each JSON file in the
 * records folder. Reading adds one entry per frame to each of the take's three lists (inputs,
 * transforms, rigids), so one index means the same moment in all three; writing walks them in step
 * by that index. A single table of member pointers sets the order of "drive" for both directions.
 * Registration looks at file names alone, and a file's text is read and parsed when its prefab is
 * built.
 */
#include "content/cameras/shipped_takes.hpp"

#include "content/cars/record_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/platform/files.hpp"

#include <fmt/format.h>

#include <array>

namespace content {

using namespace engine;
using namespace game;

namespace {

using Take = QVL_Recorder::Recorded;
using Indicators = QVL_CarControllerV3::IndicatorsOn;

// The limits from here to mostGears are enforced when a take is read: a frame outside them makes
// the whole parse fail.
constexpr float longestTake = 3600;   // Seconds.
constexpr float farthestPlace = 1e5f; // Metres from the origin.
constexpr float fastest = 1e3f;       // m/s, and rad/s for the spin.
constexpr int mostGears = 20;
// Decimals of the written numbers: finer than a frame's time, a millimetre, and what a replay would show.
constexpr int timeDecimals = 4;
constexpr int inputDecimals = 3;
constexpr int placeDecimals = 3;
constexpr int rotationDecimals = 4;
constexpr int motionDecimals = 2;

/// The driver's inputs that are numbers, in the order of a frame's "drive".
constexpr std::array<float QVL_Recorder::PlayerInput::*, 7> driveInputs{
    &QVL_Recorder::PlayerInput::throttleInput, &QVL_Recorder::PlayerInput::brakeInput,
    &QVL_Recorder::PlayerInput::steerInput,    &QVL_Recorder::PlayerInput::handbrakeInput,
    &QVL_Recorder::PlayerInput::clutchInput,   &QVL_Recorder::PlayerInput::boostInput,
    &QVL_Recorder::PlayerInput::fuelInput,
};

// Reads exactly `count` numbers, each from -limit to limit. The loop indexes `count` items without
// a further check, so it relies on refuse() leaving the function.
template <std::size_t count>
std::array<float, count> numbers(const Field& field, float limit) {
    const std::vector<Field> items = field.items(count);
    if (items.size() != count)
        field.refuse(fmt::format("must list {} numbers", count));
    std::array<float, count> values;
    for (std::size_t i = 0; i < count; ++i)
        values[i] = items[i].number(-limit, limit);
    return values;
}

Vec3 vector(const Field& field, float limit) {
    const auto [x, y, z] = numbers<3>(field, limit);
    return {x, y, z};
}

Quat rotation(const Field& field) {
    constexpr float slack = 1.001f; // Of a unit quaternion's part, for rounding.
    const auto [x, y, z, w] = numbers<4>(field, slack);
    // The file lists w last, while Quat takes it first.
    const Quat rotation(w, x, y, z);
    // A quaternion near zero has no direction to normalize, so it is refused. Anything longer is
    // scaled to length 1: (0, 0, 0, 0.9) becomes (0, 0, 0, 1).
    if (length(rotation) < 0.5f)
        field.refuse("must be a rotation, of length 1");
    return normalize(rotation);
}

// Adds one entry to each of the three lists. A refusal part of the way leaves them unequal, which
// does no harm because parseTake() then drops the take. `input` refers into take.inputs, so
// nothing else may be appended to that list in here.
void readFrame(const Field& frame, Take& take) {
    QVL_Recorder::PlayerInput& input = take.inputs.emplace_back();
    input.time = frame["time"].number(0, longestTake);
    // The new frame is already in the list, so the one before it is at size() - 2. Equal times
    // pass; a step back is refused.
    if (take.inputs.size() > 1 && input.time < take.inputs[take.inputs.size() - 2].time)
        frame["time"].refuse("must not come before the frame before's");
    // Every one of these inputs is held to -1..1, the pedals as well as the steering.
    const auto drive = numbers<driveInputs.size()>(frame["drive"], 1);
    for (std::size_t i = 0; i < driveInputs.size(); ++i)
        input.*driveInputs[i] = drive[i];
    input.direction = frame["direction"].integer(-1, 1);
    input.canGoReverse = frame["canGoReverse"].flagOr(false);
    input.currentGear = frame["gear"].integer(0, mostGears);
    input.changingGear = frame["changingGear"].flagOr(false);
    input.respawn = frame["respawn"].flagOr(false);
    // Without this field the value stays what a new PlayerInput starts with.
    if (const Field indicators = frame["indicators"])
        input.indicatorsOn = static_cast<Indicators>(indicators.integer(0, static_cast<int>(Indicators::All)));
    input.lowBeamHeadLightsOn = frame["lowBeam"].flagOr(false);
    input.highBeamHeadLightsOn = frame["highBeam"].flagOr(false);

    // Pose and motion are stamped with the input's time, which is why a frame holds just one.
    take.transforms.push_back({input.time, vector(frame["position"], farthestPlace), rotation(frame["rotation"])});
    take.rigids.push_back({input.time, vector(frame["velocity"], fastest), vector(frame["spin"], fastest)});
}

/// Fixed, without the zeros that end it.
std::string number(float value, int decimals) {
    // At 3 decimals 0.5 goes from "0.500" to "0.5", 2 from "2.000" by way of "2." to "2", and
    // -0.0001 from "-0.000" to "-0" and so to "0". `decimals` must be at least 1: without a point
    // to stop at, 100 would lose its zeros.
    std::string text = fmt::format("{:.{}f}", value, decimals);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

// Once the text is longer than its opening bracket a value has been written, and the next one
// needs a comma before it.
std::string list(std::initializer_list<float> values, int decimals) {
    std::string text = "[";
    for (const float value : values)
        text += (text.size() > 1 ? ", " : "") + number(value, decimals);
    return text + "]";
}

// `i` must be valid in all three lists. The time comes from the input alone. Rounding it cannot
// reverse the order of two frames, at worst it makes their times equal, and readFrame() accepts
// that.
std::string frameText(const Take& take, std::size_t i) {
    const QVL_Recorder::PlayerInput& input = take.inputs[i];
    const QVL_Recorder::PlayerTransform& pose = take.transforms[i];
    const QVL_Recorder::PlayerRigidBody& motion = take.rigids[i];
    std::string drive = "[";
    for (const auto field : driveInputs)
        drive += (drive.size() > 1 ? ", " : "") + number(input.*field, inputDecimals);
    drive += "]";
    // Doubled braces are literal ones to fmt. The object opened here stays open for the optional
    // fields and is closed by the last format below.
    std::string text = fmt::format(R"({{"time": {}, "drive": {}, "direction": {}, "gear": {})",
                                   number(input.time, timeDecimals), drive, input.direction, input.currentGear);
    // What a drive seldom has is written only when it has it.
    const auto flag = [&text](const char* name, bool value) {
        if (value)
            text += fmt::format(R"(, "{}": true)", name);
    };
    flag("canGoReverse", input.canGoReverse);
    flag("changingGear", input.changingGear);
    flag("respawn", input.respawn);
    if (input.indicatorsOn != Indicators::Off)
        text += fmt::format(R"(, "indicators": {})", static_cast<int>(input.indicatorsOn));
    flag("lowBeam", input.lowBeamHeadLightsOn);
    flag("highBeam", input.highBeamHeadLightsOn);
    const Vec3 at = pose.position, velocity = motion.velocity, spin = motion.angularVelocity;
    const Quat turn = pose.rotation;
    text += fmt::format(
        R"(, "position": {}, "rotation": {}, "velocity": {}, "spin": {}}})", list({at.x, at.y, at.z}, placeDecimals),
        list({turn.x, turn.y, turn.z, turn.w}, rotationDecimals),
        list({velocity.x, velocity.y, velocity.z}, motionDecimals), list({spin.x, spin.y, spin.z}, motionDecimals));
    return text;
}

/// Read again each time that it is loaded, so that a take written meanwhile is the one that plays.
void buildTemplate(Object& root, const Files::Path& file) {
    const std::string name = file.stem().string();
    const Result<std::string> text = Files::read(file);
    if (!text) {
        Log::error("The take {} cannot be played: {}", name, text.error());
        return;
    }
    // The recorder is added after both the read and the parse have succeeded, so a failure leaves
    // `root` without a half-filled one.
    Result<Take> take = parseTake(file.string(), *text, name);
    if (!take) {
        Log::error("The take {} cannot be played: {}", name, take.error());
        return;
    }
    auto& recorder = root.add<QVL_Recorder>();
    // `recorded` is set first, since the three lists below are taken from it.
    recorder.recorded = std::make_shared<Take>(*std::move(take));
    recorder.Inputs = recorder.recorded->inputs;
    recorder.Transforms = recorder.recorded->transforms;
    recorder.Rigidbodies = recorder.recorded->rigids;
}

} // namespace

Files::Path shippedTakesFolder() {
    return Files::assetFolder() / "records";
}

std::string shippedTakePath(std::string_view name) {
    return fmt::format("Records/record {}", name);
}

Result<Take> parseTake(std::string_view file, std::string_view text, std::string name) {
    Take take{.recordName = std::move(name)};
    // The callback fills `take` while the text is being read, so after a failure it may hold some
    // of the frames; the early return discards them.
    const Result<> outcome = Field::read(file, text, [&](const Field& root) {
        for (const Field& frame : root["frames"].items(1))
            readFrame(frame, take);
    });
    if (!outcome)
        return Failure{outcome.error()};
    return take;
}

// `about` follows a line comment's slashes, so it must not contain a line break.
std::string takeText(const Take& take, std::string_view about) {
    std::string text = fmt::format("// {}\n{{\"frames\": [\n", about);
    // The shortest list sets the number of frames, so that frameText() never indexes past the end
    // of another.
    const std::size_t frames = std::min({take.inputs.size(), take.transforms.size(), take.rigids.size()});
    // JSON allows no comma after the last item, hence the test on i + 1.
    for (std::size_t i = 0; i < frames; ++i)
        text += fmt::format("    {}{}\n", frameText(take, i), i + 1 < frames ? "," : "");
    return text + "]}\n";
}

void registerShippedTakes() {
    // The file's stem is the take's name: jump.json becomes "Records/record jump". The callback
    // holds its own copy of the path, because it runs after the loop's variable is gone.
    for (const Files::Path& file : Files::list(shippedTakesFolder(), ".json"))
        Resources::addPrefab(shippedTakePath(file.stem().string()),
                             [file](Object& root) { buildTemplate(root, file); });
}

} // namespace content
