/*
 * Independent scene components: a soft body, a spring between two bodies, and several that feed
 * transforms, time or settings into materials. The soft body builds points and pairwise
 * constraints from its mesh at start. On each update it moves the points, corrects their distances
 * and then writes them back as vertices, so that uncorrected positions are not shown. The spring
 * works in physics steps.
 */
#include "game/environment/scene_scripts.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/controls/slider.hpp"

namespace game {

using namespace engine;

namespace {

constexpr Vec3 verletLift{0, 12, 0}; // Metres.
constexpr float verletScale = 0.3f;

} // namespace

void Verlet3::onStart() {
    if (auto* filter = object().get<MeshFilter>())
        mesh = filter->ownMesh();
    Create();
}

void Verlet3::onUpdate() {
    VerletIntegrate(Time::delta());
    SatisfyConstraints();
    UpdateVerts();
}

void Verlet3::Create() {
    m_offset = verletLift;
    m_scale = verletScale;
    m_points.clear();
    m_constraints.clear();
    if (mesh)
        for (const Vec3& vertex : mesh->vertices()) {
            // Scaled first, then lifted: a vertex at (1, 2, 0) starts at (0.3, 12.6, 0). Giving
            // the old position the same value starts the point at rest.
            const Vec3 at = vertex * m_scale + m_offset;
            m_points.push_back({at, at, false});
        }
    m_numPoints = static_cast<int>(m_points.size());
    // Both orders of a pair are stored, so n points give n * (n - 1) constraints: 8 make 56 and
    // 100 make 9900.
    for (int j = 0; j < m_numPoints; ++j)
        for (int k = 0; k < m_numPoints; ++k)
            if (j != k)
                m_constraints.push_back({j, k, distance(m_points[j].curPos, m_points[k].curPos)});
    m_numConstraints = static_cast<int>(m_constraints.size());
}

void Verlet3::VerletIntegrate(float dt) {
    for (Point& point : m_points) {
        if (point.unmovable)
            continue;
        // Speed is not stored: the last move, curPos - oldPos, stands for it, and keptMotion is
        // the share that carries on.
        const Vec3 next = point.curPos + keptMotion * (point.curPos - point.oldPos) + Vec3(0, gravity * dt * dt, 0);
        point.oldPos = point.curPos;
        point.curPos = next;
    }
}

void Verlet3::SatisfyConstraints() {
    for (const Constraint2& constraint : m_constraints) {
        for (Point& point : m_points)
            point.curPos.y = std::max(point.curPos.y, 0.f);
        Point& p = m_points[constraint.index0];
        Point& q = m_points[constraint.index1];
        const Vec3 between = q.curPos - p.curPos;
        const float span = glm::length(between);
        // Points on the same spot have no direction and would divide by zero.
        if (span > 0) {
            // Positive when stretched, negative when pressed. Both ends move by this share, so a
            // softness of 0.5 would restore the rest length at once: a span of 1.2 against 1 would
            // move each end by 0.1.
            const float share = (span - constraint.restLength) / span * softness;
            if (p.curPos.y + between.y * share > lowestRestingY) {
                p.curPos += between * share;
                q.curPos -= between * share;
            }
        }
        // VerletIntegrate skips unmovable points, so oldPos still holds their place.
        if (p.unmovable)
            p.curPos = p.oldPos;
        if (q.unmovable)
            q.curPos = q.oldPos;
    }
}

void Verlet3::UpdateVerts() {
    // Points are matched to vertices by index, so a mesh whose vertex count differs is left alone.
    if (!mesh || static_cast<int>(mesh->vertices().size()) != m_numPoints)
        return;
    std::vector<Vec3>& vertices = mesh->editVertices();
    for (int i = 0; i < m_numPoints; ++i)
        vertices[i] = m_points[i].curPos;
    mesh->recalculateNormals();
}

void CustomSpringJoint::onStart() {
    rb = object().get<Rigidbody>();
    // Puts both anchors on one spot in the world, so the spring starts with a length of zero.
    if (connectedBody)
        connectedAnchor = connectedBody->transform().pointToLocal(transform().pointToWorld(anchor));
}

void CustomSpringJoint::onPhysicsStep() {
    if (!rb || !connectedBody)
        return;
    const Vec3 a = transform().pointToWorld(anchor);
    const Vec3 b = connectedBody->transform().pointToWorld(connectedAnchor);
    const float span = distance(a, b);
    const Vec3 direction = span > shortest ? (b - a) / span : Vec3{};
    float pull = span > minDistance ? (span - minDistance) * spring : 0;
    if (maxDistance > 0 && span > maxDistance)
        pull = (span - maxDistance) * spring;
    // A slack spring exerts no force at all, the damper included.
    if (pull == 0)
        return;
    // The damper resists the two bodies' parting and closing, and so takes energy out.
    const Vec3 force = direction * pull + damper * (connectedBody->velocity() - rb->velocity());
    rb->addForce(force);
    connectedBody->addForce(-force);
    // An infinite breakForce makes the joint unbreakable. Otherwise the force that breaks it has
    // still been applied in this step.
    if (std::isfinite(breakForce) && glm::length(force) > breakForce)
        destroy();
}

void changeCanvasSize::onCreate() {
    if (slider)
        slider->setValue(0);
}

void TattooSetDecalMatrix::onStart() {
    renderer = object().get<Renderer>();
}

void TattooSetDecalMatrix::onUpdate() {
    if (tattooMaterial && renderer)
        tattooMaterial->setMatrix("worldToDecalMatrix", renderer->transform().worldToLocal());
}

void displaceSphere::onStart() {
    if (rend)
        mat = rend->ownMaterial();
}

void displaceSphere::onUpdate() {
    if (!mat)
        return;
    const Vec3 at = transform().position();
    const Vec3 turn = transform().euler();
    mat->setVector("_planePoint", {at.x, at.y, at.z, 0});
    mat->setVector("_planeNormal", {turn.x, turn.y, turn.z, 0});
}

void OscillateAlpha::onStart() {
    if (auto* renderer = object().get<MeshRenderer>())
        own_ = renderer->ownMaterial();
}

void OscillateAlpha::onUpdate() {
    if (!own_)
        return;
    const Color color = own_->color();
    // Moves the sine from -1..1 to 0..1, so alpha starts at 0.5 and completes a swing in about
    // 3.14 s.
    own_->setColor(color.withAlpha(std::sin(2 * Scene::timeSinceLoad()) * 0.5f + 0.5f));
}

void ShaderScript::onUpdate() {
    if (!mat)
        return;
    mat->setFloat("_Speed", Speed).setFloat("_Frequency", Frequency).setFloat("_Amplitude", Amplitude);
}

void materialCopy::onLateUpdate() {
    auto* own = object().get<MeshRenderer>();
    if (!own || !rend || !rend->material())
        return;
    const std::shared_ptr<Material> mine = own->ownMaterial();
    // The assignment below brings the other material's name along, so this one's is kept and put
    // back.
    const std::string keptName = mine->name;
    *mine = *rend->material();
    mine->name = keptName;
}

void materialRot::onUpdate() {
    if (mat && !matVar.empty())
        mat->setVector(matVar, {transform().euler().y * multi, 0, 0, 0});
}

} // namespace game
