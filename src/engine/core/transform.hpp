#pragma once

#include "engine/core/ref.hpp"
#include "engine/math/rotation.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Object;

/// An object's place in the tree and in space. World values are worked out when read, so main thread only.
class Transform final : public Tracked {
public:
    enum class Keep { WorldPose, LocalPose };

    Object& object() const { return object_; }

    Transform* parent() const { return parent_; }
    Transform& root();
    /// Becomes the last child of `parent`, or a root if that is null. Nothing happens if it is the parent already.
    void setParent(Transform* parent, Keep keep = Keep::WorldPose);
    /// True for itself too.
    bool isUnder(const Transform& ancestor) const;

    /// Copy the list if the loop re-parents or adds children.
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Throws for an index out of range.
    Transform& child(int index) const { return *children_.at(index); }
    /// The direct child of that name, active or not; "a/b" looks further down.
    Transform* find(std::string_view path) const;

    int siblingIndex() const;
    /// Clamps the index.
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(std::numeric_limits<int>::max()); }

    Vec3 localPosition() const { return local_.position; }
    Quat localRotation() const { return local_.rotation; }
    Vec3 localEuler() const { return toEuler(local_.rotation); }
    Vec3 localScale() const { return localScale_; }
    Pose localPose() const { return local_; }
    void setLocalPosition(Vec3 position);
    void setLocalRotation(Quat rotation);
    void setLocalEuler(Vec3 degrees) { setLocalRotation(fromEuler(degrees)); }
    void setLocalScale(Vec3 scale);
    void setLocalPose(const Pose& pose);

    Vec3 position() const { return world().pose.position; }
    Quat rotation() const { return world().pose.rotation; }
    Vec3 euler() const { return toEuler(rotation()); }
    /// Exact unless a rotated child of an unevenly scaled parent is sheared.
    Vec3 scale() const;
    Pose pose() const { return world().pose; }
    void setPosition(Vec3 position) { setLocalPosition(parent_ ? parent_->pointToLocal(position) : position); }
    void setRotation(Quat rotation);
    void setEuler(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    void setPose(const Pose& pose);

    Vec3 right() const { return rotation() * Axis::right; }
    Vec3 up() const { return rotation() * Axis::up; }
    Vec3 forward() const { return rotation() * Axis::forward; }

    /// Moves by an offset in world space.
    void translate(Vec3 offset) { setPosition(position() + offset); }
    /// Turns about its own axes.
    void rotateLocal(Quat turn) { setLocalRotation(local_.rotation * turn); }
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 target, Vec3 up = Axis::up);

    // Points take position, rotation and scale; vectors rotation and scale; directions only rotation.
    Vec3 pointToWorld(Vec3 point) const { return position() + vectorToWorld(point); }
    Vec3 pointToLocal(Vec3 point) const { return inverseBasis() * (point - position()); }
    Vec3 vectorToWorld(Vec3 vector) const { return world().basis * vector; }
    Vec3 vectorToLocal(Vec3 vector) const { return inverseBasis() * vector; }
    Vec3 directionToWorld(Vec3 direction) const { return rotation() * direction; }
    Vec3 directionToLocal(Vec3 direction) const { return conjugate(rotation()) * direction; }
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;

    /// Differs whenever the world pose may have changed since the last call.
    std::uint32_t version() const { return world().version; }

    /// Where it is drawn: under a moving body that is up to one physics step behind `pose`, so that motion is smooth at
    /// any frame rate. A camera that follows something from outside its tree must follow this.
    Pose drawnPose() const;
    Mat4 drawnMatrix() const;
    /// For physics: the world-space shift from real to drawn pose, of this and of all below that have none of their
    /// own.
    void setDrawShift(std::optional<Pose> shift) { drawShift_ = shift; }

private:
    friend class Component;
    friend class Lifecycle;
    friend class Object;

    struct World {
        Pose pose;
        Mat3 basis;
        std::uint32_t version = 0;
    };

    explicit Transform(Object& object) : object_(object) {}

    const World& world() const {
        if (stale_)
            updateWorld();
        return world_;
    }
    void updateWorld() const;
    const Mat3& inverseBasis() const;
    void markStale();
    const Pose* findDrawShift() const;
    std::vector<Transform*>& siblings() const;

    Object& object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Pose local_;
    Vec3 localScale_{1};
    mutable bool stale_ = true; ///< Everything below a stale transform is stale too.
    bool watched_ = false;
    mutable World world_;
    mutable std::optional<Mat3> inverseBasis_;
    std::optional<Pose> drawShift_;
};

} // namespace engine
