#pragma once

#include "engine/core/prefab.hpp"

#include <map>

namespace qtx {

/// A component of a pooled object that wants to know each time the object is handed out.
class IPoolObject {
public:
    virtual void OnObjectSpawn() = 0;

protected:
    ~IPoolObject() = default;
};

/// Keeps ready-made copies of prefabs by tag. A copy is free again once it is deactivated and leaves the pool when it
/// is destroyed; a pool with no free copy grows.
class ObjectPool : public engine::Component {
public:
    struct Pool {
        std::string tag;
        engine::Prefab prefab;
        int size = 0;                     ///< Copies made in advance.
        engine::Ref<engine::Object> root; ///< Holds the copies; if empty, a new object named after the tag does.
    };

    static inline engine::Ref<ObjectPool> instance; ///< The first one created while there was none.

    std::vector<Pool> _pools;                ///< Each tag once.
    engine::Ref<engine::Object> _poolGORoot; ///< Holds the pools' roots; may be empty.

    /// Builds the listed pools, as happens at creation. A tag that is built already throws.
    void FillPool();
    /// Nothing happens if the tag is listed already.
    void AddObjToPool(const std::string& Tag, const engine::Prefab& Prefab, int Size);

    /// Activates a copy under `root`, and then poses it in the world. Null for an unknown tag.
    engine::Object* SpawnFromPool(std::string_view tag, engine::Vec3 position, engine::Quat rotation,
                                  engine::Transform* root = nullptr);
    /// The copy stays where it was.
    engine::Object* SpawnFromPool(std::string_view tag, engine::Transform* root = nullptr);

    /// Forgets the tag's destroyed copies and gives the others.
    std::vector<engine::Ref<engine::Object>> CheckNullElement(std::string_view tag);

private:
    struct Stock {
        engine::Prefab prefab;
        engine::Ref<engine::Object> root;
        std::vector<engine::Ref<engine::Object>> copies; ///< Oldest first.
    };
    /// Whether a copy's create and enable hooks run at fill time even if its prefab is inactive.
    enum class WakeCopies { No, Yes };

    void onCreate() override;

    void build(const Pool& pool, WakeCopies wake);
    engine::Object* spawn(std::string_view tag, const std::optional<engine::Pose>& pose, engine::Transform* root);
    static engine::Object& addCopy(Stock& stock);
    static engine::Object& freeCopy(Stock& stock);

    std::map<std::string, Stock, std::less<>> _poolDictionary;
};

} // namespace qtx
