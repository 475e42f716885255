/*
 * Keeps local pose and scale as the source and works out world values from them on demand. Setters
 * call `markStale`, which flags the subtree; the next read goes through `world()`, which refreshes
 * stale ancestors before this transform. The inverse basis has its own cache, filled when
 * something is converted into local space. Draw shifts are laid over the world pose and leave it
 * unchanged.
 */
#include "engine/core/transform.hpp"

#include "engine/core/lifecycle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"

namespace engine {
namespace {

/// An axis scaled to nothing maps everything to 0, not to infinity.
Vec3 reciprocal(Vec3 scale) {
    return {scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0, scale.z != 0 ? 1 / scale.z : 0};
}

Mat3 scaling(Vec3 scale) {
    return {Axis::right * scale.x, Axis::up * scale.y, Axis::forward * scale.z};
}

Mat4 affine(const Mat3& basis, Vec3 translation) {
    return {Vec4(basis[0], 0), Vec4(basis[1], 0), Vec4(basis[2], 0), Vec4(translation, 1)};
}

} // namespace

Transform& Transform::root() {
    return parent_ ? parent_->root() : *this;
}

bool Transform::isUnder(const Transform& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isUnder(ancestor));
}

void Transform::setParent(Transform* parent, Keep keep) {
    if (parent == parent_ || object_.dying_)
        return;
    // `isUnder` is true for the transform itself, so this also keeps it from becoming its own
    // parent.
    if (parent && (parent->isUnder(*this) || parent->object_.dying_)) {
        Log::error("\"{}\" cannot become a child of \"{}\"", object_.name, parent->object_.name);
        return;
    }
    // World values are worked out through `parent_`, so they have to be read before it changes.
    const Pose oldPose = pose();
    const Vec3 oldScale = scale();
    Transform* oldParent = parent_;

    // For a root, `siblings()` takes its list from `scene_`, so that has to be set first. The same
    // call then means the old list before `parent_` is assigned and the new one after.
    object_.scene_ = &object_.scene();
    std::erase(siblings(), this);
    parent_ = parent;
    siblings().push_back(this);
    markStale();

    if (keep == Keep::WorldPose) {
        setPose(oldPose);
        // At local scale 1, `scale()` gives what the new parents contribute. An object of scale 2
        // put under a parent of scale 4 reads 4 here and ends up with 2 * 1/4 = 0.5.
        setLocalScale(Vec3(1));
        // Rounding must not leave a scale of 0.9999999 on what was never scaled.
        const Vec3 newScale = oldScale * reciprocal(scale());
        setLocalScale(approximately(newScale, Vec3(1)) ? Vec3(1) : newScale);
    }
    engineSystem<Lifecycle>().reparented(object_, oldParent);
}

Transform* Transform::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // Siblings may share a name: if the first "a" has no "b" below it, the next "a" is tried.
    for (Transform* child : children_)
        if (child->object_.name == path.substr(0, slash))
            if (Transform* found = slash == path.npos ? child : child->find(path.substr(slash + 1)))
                return found;
    return nullptr;
}

std::vector<Transform*>& Transform::siblings() const {
    return parent_ ? parent_->children_ : object_.scene_->roots_;
}

int Transform::siblingIndex() const {
    return static_cast<int>(std::ranges::find(siblings(), this) - siblings().begin());
}

void Transform::setSiblingIndex(int index) {
    if (object_.dying_)
        return;
    std::vector<Transform*>& all = siblings();
    std::erase(all, this);
    // The index counts among the others, as this one has been taken out: of 3 siblings 2 are left,
    // so an index of 5 becomes 2, the end.
    all.insert(all.begin() + clampInt(index, 0, static_cast<int>(all.size())), this);
    if (parent_)
        Lifecycle::notify(parent_->object_, &Component::onChildrenChanged);
}

void Transform::setLocalPosition(Vec3 position) {
    if (std::exchange(local_.position, position) != position)
        markStale();
}

void Transform::setLocalRotation(Quat rotation) {
    if (rotation == local_.rotation)
        return;
    local_.rotation = normalize(rotation);
    markStale();
}

void Transform::setLocalScale(Vec3 scale) {
    if (std::exchange(localScale_, scale) != scale)
        markStale();
}

void Transform::setLocalPose(const Pose& pose) {
    setLocalPosition(pose.position);
    setLocalRotation(pose.rotation);
}

void Transform::setRotation(Quat rotation) {
    // World rotation is parent times local, so the parent's is undone on the left. For a unit
    // quaternion the conjugate is the inverse.
    setLocalRotation(parent_ ? conjugate(parent_->rotation()) * rotation : rotation);
}

void Transform::setPose(const Pose& pose) {
    setPosition(pose.position);
    setRotation(pose.rotation);
}

Vec3 Transform::scale() const {
    if (!parent_)
        return localScale_;
    const Vec3 inherited = parent_->scale();
    if (inherited == Vec3(inherited.x))
        return localScale_ * inherited;
    // `rotation()` also refreshes `world_`, which is read directly below, so this has to come
    // first. The dot products measure each basis column along its rotated axis and leave out
    // shear.
    const Mat3 axes = mat3_cast(rotation());
    return {dot(axes[0], world_.basis[0]), dot(axes[1], world_.basis[1]), dot(axes[2], world_.basis[2])};
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = rotationAbout(axis, degrees);
    setPose({point + turn * (position() - point), turn * rotation()});
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    if (!approximately(target, position()))
        setRotation(lookRotation(target - position(), up));
}

Mat4 Transform::localToWorld() const {
    return affine(world().basis, position());
}

Mat4 Transform::worldToLocal() const {
    return affine(inverseBasis(), pointToLocal(Vec3(0)));
}

const Pose* Transform::findDrawShift() const {
    // The nearest shift on the way up wins; shifts do not add up.
    return drawShift_ ? &*drawShift_ : parent_ ? parent_->findDrawShift() : nullptr;
}

Pose Transform::drawnPose() const {
    const Pose* shift = findDrawShift();
    return shift ? *shift * pose() : pose();
}

Mat4 Transform::drawnMatrix() const {
    const Pose* shift = findDrawShift();
    return shift ? shift->matrix() * localToWorld() : localToWorld();
}

void Transform::updateWorld() const {
    const Mat3 axes = mat3_cast(local_.rotation);
    world_.basis = Mat3(axes[0] * localScale_.x, axes[1] * localScale_.y, axes[2] * localScale_.z);
    world_.pose = local_;
    if (parent_) {
        // Under an unrotated parent at x = 1 with scale 2, a local x of 3 lands at 1 + 2 * 3 = 7.
        const World& above = parent_->world();
        world_.pose = {above.pose.position + above.basis * local_.position, above.pose.rotation * local_.rotation};
        world_.basis = above.basis * world_.basis;
    }
    ++world_.version;
    inverseBasis_.reset();
    stale_ = false;
}

const Mat3& Transform::inverseBasis() const {
    // `updateWorld` drops the cached inverse, so without this call an outdated one could be
    // returned.
    world();
    if (!inverseBasis_) {
        const Mat3 own = scaling(reciprocal(localScale_)) * mat3_cast(conjugate(local_.rotation));
        inverseBasis_ = parent_ ? own * parent_->inverseBasis() : own;
    }
    return *inverseBasis_;
}

void Transform::markStale() {
    // All below is stale already, so the walk can stop here. Components are therefore told once,
    // and not again until world values have been read.
    if (std::exchange(stale_, true))
        return;
    if (watched_)
        for (const auto& component : object_.components_)
            if (component->watchesTransform_ && component->running_)
                component->onTransformChanged();
    for (Transform* child : children_)
        child->markStale();
}

} // namespace engine
