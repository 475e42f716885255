#include "engine/physics/simulation/solver.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/physics/simulation/bullet_math.hpp"
#include "engine/physics/simulation/materials.hpp"

namespace engine {
namespace {

/// A resting body may keep a little overlap, or it would jitter. Bullet's own slop would count a contact at no distance
/// as a gap that may be closed, step after step, until the body has sunk through the ground.
float withoutSlop(float separation) {
    // A separation of -0.003 becomes -0.002, -0.0005 becomes 0, and a gap of 0.01 stays as it is.
    constexpr float slop = 0.001f; // m
    return separation - clamp(separation, -slop, 0);
}

/// Between joined bodies, a contact that pushed apart, gripped or built up force would fight the joint until it broke.
void makePlainStop(btManifoldPoint& point) {
    point.setDistance(std::max(point.getDistance(), 0.f));
    // Has to run after `addManifold` has set the warm start and friction, since it overwrites
    // both.
    point.m_appliedImpulse = point.m_combinedFriction = 0;
}

btContactSolverInfo settingsFor(float dt) {
    btContactSolverInfo info;
    info.m_timeStep = dt;
    info.m_numIterations = dt > 0.005f ? 16 : 6; // Short steps make up for it by their number.
    info.m_leastSquaresResidualThreshold = 1e-11f;
    // Warm starting also makes Bullet write the solved impulses back into the manifold points,
    // where `readImpulses` picks them up.
    info.m_solverMode = SOLVER_USE_WARMSTARTING | SOLVER_USE_2_FRICTION_DIRECTIONS;
    info.m_restitutionVelocityThreshold = 1.5f;
    // Overlap is always undone by moving, never by adding speed, and at about the same pace at any step length.
    info.m_splitImpulsePenetrationThreshold = 1;
    // A step of 0.005 s undoes 15% of the overlap, one of 0.01 s 30%; from about 0.0133 s the cap
    // of 40% holds.
    info.m_erp2 = std::min(0.4f, dt * 30);
    return info;
}

} // namespace

btRigidBody& Solver::standInFor(Rigidbody* body) {
    if (!body || body->isSleeping())
        return immovable_;
    if (body->solverSlot_ >= 0)
        return standIns_[body->solverSlot_];

    body->solverSlot_ = static_cast<int>(bodies_.size());
    bodies_.push_back(body);
    if (standIns_.size() < bodies_.size())
        standIns_.emplace_back(0.f, nullptr, nullptr).setFlags(0);
    btRigidBody& standIn = standIns_[body->solverSlot_];
    objects_.push_back(&standIn);

    const bool kinematic = body->isKinematic();
    standIn.setLinearFactor(toBullet(Vec3(not_(body->freezePosition))));
    standIn.setAngularFactor(toBullet(Vec3(not_(body->freezeRotation))));
    standIn.setMassProps(kinematic ? 0 : body->mass(), toBullet(kinematic ? Vec3(0) : body->inertia()));
    // Comes after `setMassProps`, which marks a massless body as static. Bullet gives a kinematic
    // body its own velocity in the solve, but treats a static one as standing still.
    standIn.setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    standIn.setWorldArrayIndex(body->solverSlot_);
    // Bullet takes a body's origin for its centre of mass; `readBodies` undoes this shift.
    standIn.setWorldTransform(toBullet(body->pose_ * Pose{body->centerOfMass()}));
    // Built from the inertia and rotation, so both must be set by now.
    standIn.updateInertiaTensor();
    standIn.setLinearVelocity(toBullet(body->velocity_));
    standIn.setAngularVelocity(toBullet(body->angularVelocity_));
    return standIn;
}

// Adds exactly one manifold per pair, even if it stays empty, because `solve` later matches the
// two by index.
void Solver::addManifold(ColliderPair& pair, float stepRatio) {
    if (manifoldPool_.size() == manifolds_.size())
        manifoldPool_.emplace_back();
    btPersistentManifold& manifold = *manifolds_.emplace_back(&manifoldPool_[manifolds_.size()]);
    const btRigidBody& a = standInFor(pair.a->collider.body());
    const btRigidBody& b = standInFor(pair.b->collider.body());
    manifold.setBodies(&a, &b);
    // Bullet drops points farther apart than this threshold, so a huge one lets contacts across a
    // gap through.
    manifold.setContactProcessingThreshold(BT_LARGE_FLOAT);
    manifold.setNumContacts(0);
    if (a.getInvMass() == 0 && b.getInvMass() == 0)
        return;

    const PhysicsMaterial &first = materialOf(*pair.a), &second = materialOf(*pair.b);
    for (int i = 0; i < pair.contactCount; ++i) {
        const Contact& contact = pair.contacts[i];
        btScalar& lastImpulse = pair.manifold->getContactPoint(i).m_appliedImpulse;
        // An impulse is force times time: 0.2 N s from a 0.02 s step starts a 0.01 s step at 0.1.
        // Zeroing the stored value keeps an ignored contact from reviving an old impulse later.
        const float warmStart = std::exchange(lastImpulse, 0) * stepRatio;
        if (contact.ignored)
            continue;
        manifold.setNumContacts(manifold.getNumContacts() + 1);
        btManifoldPoint& point = manifold.getContactPoint(manifold.getNumContacts() - 1);
        point = btManifoldPoint(btVector3(0, 0, 0), btVector3(0, 0, 0), toBullet(contact.normal),
                                withoutSlop(contact.separation));
        point.m_positionWorldOnA = point.m_positionWorldOnB = toBullet(contact.point);
        // Ignored contacts leave no hole in the manifold: if contact 0 is skipped, contact 1
        // becomes point 0, and this index leads its impulse back.
        point.m_index0 = i;
        point.m_appliedImpulse = warmStart;
        point.m_combinedFriction = frictionBetween(*pair.a, *pair.b);
        point.m_combinedRestitution =
            combine(first.bounciness, second.bounciness, std::max(first.bounceCombine, second.bounceCombine));
        if (pair.joined)
            makePlainStop(point);
    }
}

// Bullet calls this while setting up, before it converts the contacts. Its own joint list is
// empty; the rows come from `constraints_`.
void Solver::convertJoints(btTypedConstraint**, int, const btContactSolverInfo& info) {
    for (Constraint* constraint : constraints_) {
        btRigidBody &first = standInFor(constraint->first_), &second = standInFor(constraint->second_);
        for (Constraint::Row& row : constraint->rows_) {
            if (row.axis == Vec3(0))
                row.force = 0;
            else if (first.getInvMass() > 0 || second.getInvMass() > 0)
                addRow(row, first, second, info);
        }
    }
}

void Solver::addRow(Constraint::Row& row, btRigidBody& first, btRigidBody& second, const btContactSolverInfo& info) {
    const float dt = info.m_timeStep;
    const btVector3 axis = toBullet(row.axis), point = toBullet(row.point);
    btSolverConstraint entry{};
    // Both ids are fetched before `link` takes references into the body pool, since fetching one
    // may grow the pool.
    entry.m_solverBodyIdA = getOrInitSolverBody(first, dt);
    entry.m_solverBodyIdB = getOrInitSolverBody(second, dt);
    // Bullet skips a row once the iteration count reaches this, so a zero would leave it unsolved.
    entry.m_overrideNumSolverIterations = info.m_numIterations;
    entry.m_lowerLimit = row.minForce * dt;
    entry.m_upperLimit = row.maxForce * dt;
    // Rows store force, not impulse, so a changed step length needs no ratio here. The limits may
    // have moved since the last step, hence the clamp.
    entry.m_appliedImpulse = clamp(row.force, row.minForce, row.maxForce) * dt;

    float response = 0; // The relative speed that a unit of impulse makes.
    float speed = 0;
    const auto link = [&](const btRigidBody& body, int id, const btVector3& direction, btVector3& linear,
                          btVector3& angular, btVector3& spinPerImpulse) {
        linear = row.angular ? btVector3(0, 0, 0) : direction;
        angular = row.angular ? direction : (point - body.getCenterOfMassPosition()).cross(direction);
        spinPerImpulse = body.getInvInertiaTensorWorld() * angular * body.getAngularFactor();
        btSolverBody& solverBody = m_tmpSolverBodyPool[id];
        response += linear.dot(linear * solverBody.internalGetInvMass()) + angular.dot(spinPerImpulse);
        speed += linear.dot(body.getLinearVelocity()) + angular.dot(body.getAngularVelocity());
        solverBody.internalApplyImpulse(linear * solverBody.internalGetInvMass(), spinPerImpulse,
                                        entry.m_appliedImpulse);
    };
    link(first, entry.m_solverBodyIdA, axis, entry.m_contactNormal1, entry.m_relpos1CrossNormal,
         entry.m_angularComponentA);
    link(second, entry.m_solverBodyIdB, -axis, entry.m_contactNormal2, entry.m_relpos2CrossNormal,
         entry.m_angularComponentB);
    if (response <= 0) // Frozen along this row.
        return;

    // The impulse settles at (targetSpeed - speed) / (response + give). With response 0.5,
    // softness 0.01, dt 0.02, speed 3 and target 0, give is 0.5 and the impulse -3, which leaves a
    // speed of 1.5.
    const float give = row.softness / dt;
    entry.m_jacDiagABInv = 1 / (response + give);
    entry.m_cfm = give * entry.m_jacDiagABInv;
    entry.m_rhs = (row.targetSpeed - speed) * entry.m_jacDiagABInv;
    m_tmpSolverNonContactConstraintPool.push_back(entry);
    // Pushed together with the entry, so that index i means the same row in both lists.
    rows_.push_back(&row);
}

btScalar Solver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int count, const btContactSolverInfo& info) {
    // The forces must be read before the pool is emptied below.
    for (int i = 0; i < std::ssize(rows_); ++i)
        rows_[i]->force = m_tmpSolverNonContactConstraintPool[i].m_appliedImpulse / info.m_timeStep;
    rows_.clear();
    m_tmpSolverNonContactConstraintPool.resize(0); // Bullet would look for joints of its own behind these.
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, count, info);
}

void Solver::readImpulses(ColliderPair& pair, const btPersistentManifold& solved) {
    for (int i = 0; i < solved.getNumContacts(); ++i) {
        const btManifoldPoint& point = solved.getContactPoint(i);
        pair.manifold->getContactPoint(point.m_index0).m_appliedImpulse = point.m_appliedImpulse;
        pair.impulse += fromBullet(point.m_normalWorldOnB) * point.m_appliedImpulse;
    }
}

void Solver::readBodies() {
    for (Rigidbody* body : bodies_) {
        // The slot is cleared even for bodies skipped below, or the next solve would take them for
        // registered.
        const btRigidBody& standIn = standIns_[std::exchange(body->solverSlot_, -1)];
        const Vec3 velocity = fromBullet(standIn.getLinearVelocity()), spin = fromBullet(standIn.getAngularVelocity());
        if (body->isKinematic() || !isFinite(velocity) || !isFinite(spin))
            continue;
        body->velocity_ = velocity;
        body->angularVelocity_ = clampLength(spin, body->maxAngularSpeed);

        const Pose center{body->centerOfMass()};
        // Only a transform that Bullet has changed is converted back, so an untouched pose gathers
        // no rounding error.
        if (const btTransform& nudged = standIn.getWorldTransform(); !(nudged == toBullet(body->pose_ * center))) {
            const btQuaternion q = nudged.getRotation();
            body->pose_ = Pose{fromBullet(nudged.getOrigin()), Quat(q.w(), q.x(), q.y(), q.z())} * center.inverse();
        }
    }
    bodies_.clear();
    objects_.clear();
}

void Solver::solve(std::span<ColliderPair* const> pairs, std::span<Constraint* const> constraints, float dt) {
    const float stepRatio = lastStep_ > 0 ? dt / lastStep_ : 1;
    lastStep_ = dt;
    constraints_ = constraints;
    manifolds_.clear();
    for (ColliderPair* pair : pairs)
        addManifold(*pair, stepRatio);
    // Bodies without contacts must also be registered before `solveGroup` receives the object
    // list, as `convertJoints` runs inside it.
    for (const Constraint* constraint : constraints) {
        standInFor(constraint->first_);
        standInFor(constraint->second_);
    }
    if (bodies_.empty())
        return;

    solveGroup(objects_.data(), static_cast<int>(objects_.size()), manifolds_.data(),
               static_cast<int>(manifolds_.size()), nullptr, 0, settingsFor(dt), nullptr, nullptr);
    for (std::size_t i = 0; i < pairs.size(); ++i)
        readImpulses(*pairs[i], *manifolds_[i]);
    readBodies();
}

} // namespace engine
