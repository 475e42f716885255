/*
 * Samples the car once per update into parallel lists, and later puts it back along them. Record
 * toggles a take and SaveRecord turns the lists into a shared Recorded; Play then starts a clock,
 * and ReplayUpdate finds the records around the elapsed time and applies inputs, blended pose and
 * dents. The mode decides which of the two runs in fUpdate. Around a viewing, holdCar must come
 * before the first change to the car and giveCarBack after the last, since a replay moves the real
 * car and its soft body.
 */
#include "game/replay/recorder.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"

#include <fmt/format.h>

#include <limits>

namespace game {

using namespace engine;

namespace {

// The tolerance grows with the values: near 10 it is about 0.00001, so frames some milliseconds
// apart stay distinct. The tiny floor lets two zeros count as equal under the strict comparison.
bool nearlyEqual(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) < tolerance;
}

float gameTime() {
    return static_cast<float>(Time::now());
}

} // namespace

QVL_Records* QVL_Records::Instance() {
    // A failed load leaves the pointer empty, so the next call tries again.
    if (!*instance)
        instance = Resources::load<QVL_Records>(path);
    return instance->get();
}

void QVL_Recorder::onCreate() {
    carController = object().get<QVL_CarControllerV3>();
}

void QVL_Recorder::onStart() {
    // Replaces the car only if this object has one of its own; a car named from outside stays.
    if (auto* own = object().get<QVL_CarControllerV3>())
        carController = own;
}

void QVL_Recorder::onEnable() {
    resetButton::OnResetCar.add(this, &QVL_Recorder::noteRespawn);
}

void QVL_Recorder::onDisable() {
    resetButton::OnResetCar.remove(this, &QVL_Recorder::noteRespawn);
    // A car that goes away mid-replay takes its held state with it, but the soft body must not stay unharmed.
    if (held_ && held_->froze && CollisionManager::instance)
        CollisionManager::instance->DeformationTest_OnRepear(false);
    held_.reset();
}

void QVL_Recorder::noteRespawn() {
    // Respawns outside a take are ignored, so a repair during playback does not mark a recorded
    // frame.
    if (mode == Mode::Record)
        _changedCar = true;
}

void QVL_Recorder::onUpdate() {
    if (!carController && gameplayManager::instance)
        carController = gameplayManager::instance->car;
    fUpdate();
}

void QVL_Recorder::fUpdate() {
    // Comes before the mode is read: when the playback ends in this call, the mode is already
    // Neutral, and the branch below does not take the car from the player again.
    ReplayUpdate();
    if (!carController)
        return;
    if (mode == Mode::Record)
        recordFrame();
    else if (mode == Mode::Play)
        carController->externalController = true;
}

void QVL_Recorder::recordFrame() {
    if (Inputs.size() >= maxTakeFrames) {
        // The exchange lets the warning through once per take; Record clears the flag for the next
        // one.
        if (!std::exchange(warnedFull_, true))
            Log::warning("The replay is full: the rest of this take is not recorded");
        return;
    }
    const QVL_CarControllerV3& car = *carController;
    // Taken once and shared by the lists, so that equal indices also mean equal times.
    const float time = gameTime() - recordStartTime;
    Inputs.push_back({
        .time = time,
        .throttleInput = car.throttleInput,
        .brakeInput = car.brakeInput,
        .steerInput = car.steerInput,
        .handbrakeInput = car.handbrakeInput,
        .clutchInput = car.clutchInput,
        .boostInput = car.boostInput,
        .fuelInput = car.fuelInput,
        .direction = car.direction,
        .canGoReverse = car.canGoReverseNow,
        .currentGear = car.currentGear,
        .changingGear = car.changingGear,
        .respawn = _changedCar,
        .indicatorsOn = car.indicatorsOn,
        .lowBeamHeadLightsOn = car.lowBeamHeadLightsOn,
        .highBeamHeadLightsOn = car.highBeamHeadLightsOn,
    });
    const Transform& pose = car.transform();
    Transforms.push_back({time, pose.position(), pose.rotation()});
    const Rigidbody* rigid = car.rigid.get();
    Rigidbodies.push_back({time, rigid ? rigid->velocity() : Vec3(0), rigid ? rigid->angularVelocity() : Vec3(0)});
    // The input record has just been added, so its index is the size less one. The shape refers to
    // its frame by that index.
    recordShape(static_cast<int>(Inputs.size()) - 1);
    // Cleared only after the record has carried it, so one respawn marks one frame.
    _changedCar = false;
}

const std::vector<Ref<Transform>>* QVL_Recorder::carNodes() const {
    const Ref<CollisionManager>& softBody = CollisionManager::instance;
    // The soft body is a single shared instance and may belong to another car; matching the rigid
    // body rules that out. A result other than null also tells callers that
    // CollisionManager::instance is there.
    if (!softBody || !carController || !carController->rigid || softBody->rigid != carController->rigid)
        return nullptr;
    return &softBody->allControlPoints;
}

void QVL_Recorder::recordShape(int frame) {
    const std::vector<Ref<Transform>>* nodes = carNodes();
    if (!nodes)
        return;
    // Compares with the last stored shape, not with the frame before, so that slow bending adds
    // up: at 0.4 mm a frame, the third frame is 1.2 mm away and is stored.
    const auto hasMoved = [&](const DentFrame& shape) {
        if (shape.nodes.size() != nodes->size())
            return true;
        for (std::size_t i = 0; i < nodes->size(); ++i)
            if ((*nodes)[i] && distance((*nodes)[i]->localPosition(), shape.nodes[i]) > dentStep)
                return true;
        return false;
    };
    if (!Dents.empty() && !hasMoved(Dents.back()))
        return;
    // Counted before the test and never taken back within the take, so once the limit is passed no
    // later shape gets in, not even a smaller one.
    shapeBytes_ += nodes->size() * sizeof(Vec3);
    if (shapeBytes_ > maxShapeBytes)
        return;
    DentFrame& shape = Dents.emplace_back();
    shape.frame = frame;
    shape.nodes.reserve(nodes->size());
    // A missing node still takes a place, because shapes are matched to nodes by index; the zero
    // is skipped when the shape is applied.
    for (const Ref<Transform>& node : *nodes)
        shape.nodes.push_back(node ? node->localPosition() : Vec3(0));
}

void QVL_Recorder::applyShape(int frame) {
    const std::vector<Ref<Transform>>* nodes = carNodes();
    if (!nodes || !recorded || recorded->dents.empty())
        return;
    const auto& dents = recorded->dents;
    // Finds the first shape that is later than the frame; the one before it is in force. With
    // shapes at frames 0, 120 and 125, frame 123 stops at the third and takes the one from 120.
    const auto after = std::ranges::upper_bound(dents, frame, {}, &DentFrame::frame);
    if (after == dents.begin())
        return;
    const DentFrame& shape = *std::prev(after);
    // A take of another car has other nodes.
    if (shape.nodes.size() != nodes->size())
        return;
    for (std::size_t i = 0; i < nodes->size(); ++i)
        if ((*nodes)[i])
            (*nodes)[i]->setLocalPosition(shape.nodes[i]);
    // The skinners bend only while the hull touches something, and the car may hang in the air.
    const int applied = static_cast<int>(std::distance(dents.begin(), after));
    // The nodes are set on each call, but the costly redraw is asked for only when another shape
    // comes into force. The count is at least 1 here, so a stored -1 always forces it.
    if (std::exchange(appliedShape_, applied) != applied)
        for (const Ref<fastNode>& skinner : CollisionManager::instance->allFastNodes)
            if (skinner)
                skinner->forceRedraw();
}

void QVL_Recorder::holdCar() {
    // A second call keeps the first state. stopRecord and playRecord both hold the car, and the
    // later call would otherwise store it as the replay had left it.
    if (!carController || held_)
        return;
    HeldCar car;
    const Transform& moved = *body();
    car.pose = moved.pose();
    if (const Rigidbody* rigid = carController->rigid.get()) {
        car.velocity = rigid->velocity();
        car.angularVelocity = rigid->angularVelocity();
        car.kinematic = rigid->isKinematic();
    }
    if (const std::vector<Ref<Transform>>* nodes = carNodes()) {
        for (const Ref<Transform>& node : *nodes)
            car.nodes.push_back(node ? node->localPosition() : Vec3(0));
        CollisionManager& softBody = *CollisionManager::instance;
        for (const Ref<SimulateCloth>& part : softBody.allCloth)
            car.parts.push_back({part->currentHealth, part->isDestroyed});
        car.health = softBody.health;
        if (softBody.chanceSurvival)
            car.chance = softBody.chanceSurvival->curChance;
        // The replay moves the nodes through the crash again; that must not count as new harm, break glass, open
        // doors or fire the airbags a second time.
        softBody.DeformationTest_OnRepear(true);
        car.froze = true;
    }
    held_ = std::move(car);
}

void QVL_Recorder::giveCarBack() {
    if (!held_)
        return;
    // Emptied before anything is restored, so a repeated call does nothing and the next viewing
    // can hold the car afresh.
    const HeldCar car = *std::exchange(held_, std::nullopt);
    // Comes before the early returns, so that the soft body can take harm again even if the car is
    // gone or was changed.
    if (car.froze && CollisionManager::instance)
        CollisionManager::instance->DeformationTest_OnRepear(false);
    if (!carController)
        return;
    body()->setPose(car.pose);
    if (Rigidbody* rigid = carController->rigid.get()) {
        // The kinematic state goes first, as speeds mean something only to a body that physics
        // moves.
        rigid->setKinematic(car.kinematic);
        if (!car.kinematic) {
            rigid->setVelocity(car.velocity);
            rigid->setAngularVelocity(car.angularVelocity);
        }
    }
    const std::vector<Ref<Transform>>* nodes = carNodes();
    if (!nodes)
        return;
    CollisionManager& softBody = *CollisionManager::instance;
    // A car changed meanwhile has other nodes and parts, and nothing of the held one to take.
    if (nodes->size() != car.nodes.size() || softBody.allCloth.size() != car.parts.size())
        return;
    for (std::size_t i = 0; i < nodes->size(); ++i)
        if ((*nodes)[i])
            (*nodes)[i]->setLocalPosition(car.nodes[i]);
    for (std::size_t i = 0; i < car.parts.size(); ++i) {
        SimulateCloth& part = *softBody.allCloth[i];
        part.currentHealth = car.parts[i].health;
        part.isDestroyed = car.parts[i].destroyed;
        part.forgetMoves();
    }
    softBody.health = car.health;
    if (softBody.chanceSurvival)
        softBody.chanceSurvival->SetCurrentChance(car.chance);
    // The car no longer wears a shape of the recording, so the next applyShape must redraw even if
    // it picks the same one as before.
    appliedShape_ = -1;
    softBody.forceRedraw();
}

void QVL_Recorder::Record() {
    // One call starts a take and the next ends it. The mode changes before saving, and the lists
    // stay filled until another take clears them.
    if (mode == Mode::Record) {
        mode = Mode::Neutral;
        SaveRecord();
        return;
    }
    mode = Mode::Record;
    recordStartTime = gameTime();
    Inputs.clear();
    Transforms.clear();
    Rigidbodies.clear();
    Dents.clear();
    shapeBytes_ = 0;
    warnedFull_ = false;
}

void QVL_Recorder::SaveRecord() {
    Log::info("Record saved!");
    QVL_Records* records = QVL_Records::Instance();
    // Without the list the recording that was current stays current, and this take does not
    // replace it.
    if (!records) {
        Log::error("The take is lost: there is no list of records");
        return;
    }
    const Object& car = carController ? carController->object() : object();
    // The lists are copied, so clearing them for the next take leaves this one whole. The name
    // starts with the number of takes before it: with two kept and an object called Car, it is
    // "2_Car".
    auto take = std::make_shared<Recorded>(Recorded{
        .recordName = fmt::format("{}_{}", records->records.size(), car.name),
        .inputs = Inputs,
        .transforms = Transforms,
        .rigids = Rigidbodies,
        .dents = Dents,
    });
    recorded = take;
    records->records.push_back(std::move(take));
}

void QVL_Recorder::Play(int frame) {
    if (!hasInputs() || recorded->transforms.empty())
        return;
    // The lists may differ in length, so the shorter one sets the last frame; the check above
    // keeps it from falling below 0.
    const int last = static_cast<int>(std::min(recorded->inputs.size(), recorded->transforms.size())) - 1;
    const int start = std::clamp(frame, 0, last);
    curFrame = start;
    // Moves the start of the clock back by the frame's own time: at game time 100, a frame
    // recorded at 4 s gives a start of 96, so the elapsed time is 4 at once. If the call stopped a
    // playback instead, the car is not moved.
    if (togglePlayback(gameTime() - recorded->inputs[start].time, start)) {
        ApplyTransformData(recorded->transforms[start]);
        applyShape(start);
    }
}

// A null or empty recording becomes current all the same, but starts nothing.
void QVL_Recorder::Play(std::shared_ptr<Recorded> _recorded) {
    recorded = std::move(_recorded);
    if (!recorded)
        return;
    Log::info("Replaying record {}", recorded->recordName);
    if (recorded->inputs.empty())
        return;
    if (togglePlayback(gameTime(), 0) && !recorded->transforms.empty() && carController) {
        const PlayerTransform& first = recorded->transforms.front();
        carController->transform().setPose({first.position, first.rotation});
        applyShape(0);
    }
}

bool QVL_Recorder::togglePlayback(float startTime, int startIndex) {
    // The shape number belongs to the recording that played before, and the new one may be
    // different.
    appliedShape_ = -1;
    if (mode == Mode::Play) {
        mode = Mode::Neutral;
        setExternal(false);
        return false;
    }
    mode = Mode::Play;
    setExternal(true);
    isPlaying = true;
    playbackStartTime = startTime;
    currentPlaybackIndex = startIndex;
    return true;
}

void QVL_Recorder::Stop() {
    stopPlaying();
    setExternal(false);
}

// Sets Neutral from any mode without saving, so a running take has to be ended through Record
// first if it is to be kept.
void QVL_Recorder::stopPlaying() {
    isPlaying = false;
    currentPlaybackIndex = 0;
    mode = Mode::Neutral;
}

void QVL_Recorder::endPlayback() {
    isPlaying = false;
    mode = Mode::Neutral;
    setExternal(false);
    currentPlaybackIndex = 0;
}

void QVL_Recorder::ReplayUpdate() {
    // At time scale 0 the car is left as it is, which is how a paused viewing lets the camera move
    // around a still scene.
    if (!isPlaying || mode != Mode::Play || Time::scale() == 0 || !hasInputs())
        return;
    const float elapsed = gameTime() - playbackStartTime;
    const int index = FindDataIndexForTime(elapsed);
    const auto& inputs = recorded->inputs;
    // An index equal to the count means that the time has passed the last record. The transforms
    // are tested too, because the blend below reads them at the same index.
    if (index >= static_cast<int>(inputs.size()) || index >= static_cast<int>(recorded->transforms.size())) {
        endPlayback();
        return;
    }
    setExternal(true);
    // The first record has none before it to blend with.
    if (index == 0) {
        ApplyInputData(inputs[0]);
        ApplyTransformData(recorded->transforms[0]);
        applyShape(0);
    } else {
        // The time lies between the two records: with records at 1.00 s and 1.02 s and 1.005 s
        // elapsed, the share is 0.25. The pose is then a quarter of the way, while inputs and
        // dents come from the earlier record.
        const float share = CalculateInterpolationFactor(elapsed, index - 1, index);
        // Gears, flags and respawns cannot be blended, so the inputs are taken whole from the
        // closer record.
        const int nearer = share < 0.5f ? index - 1 : index;
        ApplyInputData(inputs[nearer]);
        ApplyInterpolatedTransformData(index - 1, index, share);
        applyShape(nearer);
    }
    currentPlaybackIndex = index;
}

// Searches forward only, which saves rescanning the take on every frame. Going back in time needs
// currentPlaybackIndex set back first, as togglePlayback does.
int QVL_Recorder::FindDataIndexForTime(float targetTime) const {
    const int count = recorded ? static_cast<int>(recorded->inputs.size()) : 0;
    for (int i = std::max(currentPlaybackIndex, 0); i < count; ++i)
        if (recorded->inputs[i].time >= targetTime)
            return i;
    return count;
}

float QVL_Recorder::CalculateInterpolationFactor(float currentTime, int prevIndex, int nextIndex) const {
    const float t0 = recorded->inputs.at(prevIndex).time;
    const float t1 = recorded->inputs.at(nextIndex).time;
    // Two records with the same time would otherwise divide by zero.
    if (nearlyEqual(t0, t1))
        return 0;
    return (currentTime - t0) / (t1 - t0);
}

// Overwrites the car's controls with the record. A recorded gear of 6 becomes 4 on a car with five
// gears, since gears count from 0.
void QVL_Recorder::ApplyInputData(const PlayerInput& input) {
    if (!carController)
        return;
    QVL_CarControllerV3& car = *carController;
    car.throttleInput = input.throttleInput;
    car.brakeInput = input.brakeInput;
    car.steerInput = input.steerInput;
    car.clutchInput = input.clutchInput;
    car.handbrakeInput = input.handbrakeInput;
    car.boostInput = input.boostInput;
    car.fuelInput = input.fuelInput;
    car.direction = input.direction;
    car.canGoReverseNow = input.canGoReverse;
    // A take may come from a car with more gears than this one has.
    car.currentGear = car.gears.empty() ? input.currentGear : std::min(input.currentGear, int(car.gears.size()) - 1);
    car.changingGear = input.changingGear;
    // A scene without the hub has nothing that repairs the car.
    if (input.respawn && gameplayManager::instance)
        resetButton::Repair(nullptr);
}

void QVL_Recorder::ApplyTransformData(const PlayerTransform& transform) {
    if (Transform* moved = body())
        moved->setPose({transform.position, transform.rotation});
}

void QVL_Recorder::ApplyInterpolatedTransformData(int prevIndex, int nextIndex, float t) {
    Transform* moved = body();
    if (!moved)
        return;
    const PlayerTransform& from = recorded->transforms.at(prevIndex);
    const PlayerTransform& to = recorded->transforms.at(nextIndex);
    moved->setPose({lerp(from.position, to.position, t), lerpRotation(from.rotation, to.rotation, t)});
}

void QVL_Recorder::setExternal(bool external) {
    if (carController)
        carController->externalController = external;
}

Transform* QVL_Recorder::body() const {
    if (!carController)
        return nullptr;
    // The rigid body may sit on another object than the controller, and its transform is the one
    // to move. Null comes back only without a car, so holdCar may use the result after its own
    // check.
    return carController->rigid ? &carController->rigid->transform() : &carController->transform();
}

} // namespace game
