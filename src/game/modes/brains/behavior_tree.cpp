/*
 * Evaluates a tree of nodes from the root once a frame. Composite nodes keep no position between
 * frames: each evaluation starts again at the first child and passes a status upwards. Only the
 * timer and cooldown nodes carry times over from one evaluation to the next.
 */
#include "game/modes/brains/behavior_tree.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace game {

using namespace engine;

Node::Node(std::vector<NodePtr> children) {
    for (NodePtr& child : children)
        AttachChild(std::move(child));
}

void Node::AttachChild(NodePtr child) {
    child->Parent = this;
    _childrens.push_back(std::move(child));
}

TaskStatus Sequence::Evaluate() {
    TaskStatus result = TaskStatus::Success;
    for (const NodePtr& child : _childrens) {
        switch (child->Evaluate()) {
        case TaskStatus::Success:
            continue;
        // A running child does not hold back those after it, so a later leaf can act while a timer
        // before it runs; a later Failure still overrides.
        case TaskStatus::Running:
            result = TaskStatus::Running;
            continue;
        case TaskStatus::Failure:
            return _taskStatus = TaskStatus::Failure;
        default:
            return _taskStatus = TaskStatus::Success;
        }
    }
    return _taskStatus = result;
}

TaskStatus Selector::Evaluate() {
    for (const NodePtr& child : _childrens) {
        const TaskStatus status = child->Evaluate();
        if (status == TaskStatus::Running || status == TaskStatus::Success)
            return _taskStatus = status;
    }
    return _taskStatus = TaskStatus::Failure;
}

Parallel::Parallel(std::vector<NodePtr> children, int numRequiredToFail, int numRequiredToSucceed)
    : Node(std::move(children)), _numRequiredToFail(numRequiredToFail), _numRequiredToSucceed(numRequiredToSucceed) {}

// Counts start afresh each time, and reaching a threshold ends the pass at once. With two
// successes required, Success, Running, Success returns at the third child and leaves a fourth
// unevaluated.
TaskStatus Parallel::Evaluate() {
    int fails = 0;
    int successes = 0;
    for (const NodePtr& child : _childrens) {
        const TaskStatus status = child->Evaluate();
        if (status == TaskStatus::Failure && ++fails == _numRequiredToFail)
            return _taskStatus = TaskStatus::Failure;
        if (status == TaskStatus::Success && ++successes == _numRequiredToSucceed)
            return _taskStatus = TaskStatus::Success;
    }
    return _taskStatus = TaskStatus::Running;
}

TaskStatus LoggerNode::Evaluate() {
    Log::info("{}", _message);
    return _result;
}

// With a cooldown of 5 and an active time of 3, it fails for 5 seconds from its first evaluation,
// runs until 8, then succeeds once and starts over when next evaluated. The clock goes on even
// while the node is not evaluated.
TaskStatus TimerNode::Evaluate() {
    if (!_hasTriggered) {
        _startTime = Time::now();
        _hasTriggered = true;
    }
    const double elapsed = Time::now() - _startTime;
    if (elapsed < _cooldownDuration)
        return TaskStatus::Failure;
    if (elapsed < _cooldownDuration + _activeDuration)
        return TaskStatus::Running;
    _hasTriggered = false;
    return TaskStatus::Success;
}

// The raw pointer is taken before the body moves the child into the list; the node itself stays in
// place, so the pointer remains valid.
CooldownNode::CooldownNode(NodePtr child, float cooldownDuration)
    : _cooldownDuration(cooldownDuration), _childNode(child.get()) {
    AttachChild(std::move(child));
}

TaskStatus CooldownNode::Evaluate() {
    if (Time::now() - _lastActivationTime < _cooldownDuration)
        return TaskStatus::Failure;
    const TaskStatus result = _childNode->Evaluate();
    if (result == TaskStatus::Success)
        _lastActivationTime = Time::now();
    return result;
}

void Tree::onUpdate() {
    if (_root)
        _root->Evaluate();
}

} // namespace game
