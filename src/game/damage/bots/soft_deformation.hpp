#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "game/damage/damage_data.hpp"

#include <deque>

namespace game {

class fastNode;

/// Dents a bot car. Every contact of a collision becomes a hit, and each hit pushes the control points of the car's
/// skinners near it by a fixed step along the hit; the skinners then bend their meshes after them.
class SoftDeformation : public engine::Component {
public:
    /// The session value of the settings screen's bot damage slider; once the player has moved it, it is the strength
    /// of the bots that start afterwards.
    static constexpr const char* DeformationStrength = "DeformationStrength";

    engine::Event<const DamageData&> OnGetDamage; ///< After each processed hit.
    engine::Event<> OnRepair;                     ///< After each repair.

    std::vector<engine::Ref<fastNode>> _fastNode;
    float _maxDeformationRadius = 1;   ///< Metres: the largest impact radius.
    float _deformationStrength = 0.1f; ///< Metres: the most that one hit moves a point.
    float _maxCollisionMagnitude = 50; ///< The hit force is cut to this length before its direction is taken.

    /// Takes the control points where they are now. Acts on the first call only.
    void InitializeDeformationData();
    void SetDamage(const DamageData& data);
    /// Puts every control point back; with the flag also every skinner's mesh, and forgets the hits still queued.
    void Repair(bool forceRepairAllFastNodes);
    void RepairAllFastNodes();
    /// Clamped to 0.1..1.
    void SetDeformationStrength(float value);

    const std::vector<engine::Ref<engine::Transform>>& controlPoints() const { return allControlPoints; }

private:
    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    std::vector<engine::Ref<engine::Transform>> allControlPoints;
    std::vector<engine::Vec3> _startVertices;      ///< Local positions at set-up: what a repair restores.
    std::vector<engine::Vec3> _vertices;           ///< Local positions before the hit.
    std::vector<engine::Vec3> _verticesWorldSpace; ///< World positions before the hit.
    std::vector<engine::Vec3> _newVertices;
    std::deque<DamageData> _damageQueue; ///< Contacts waiting for the next frame.
    bool _inited = false;
};

} // namespace game
