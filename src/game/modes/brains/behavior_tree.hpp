#pragma once

#include "engine/core/object.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A small behaviour-tree kit for the bots' brains. Every frame a brain walks its tree from the root again; only the
// timing nodes remember anything between frames.

namespace game {

enum class TaskStatus { Running = 1, Success = 2, Failure = 3 };

class Node {
public:
    Node* Parent = nullptr;

    Node() = default;
    explicit Node(std::vector<std::unique_ptr<Node>> children);
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    void AttachChild(std::unique_ptr<Node> child);
    virtual TaskStatus Evaluate() = 0;

protected:
    std::vector<std::unique_ptr<Node>> _childrens;
    TaskStatus _taskStatus = TaskStatus::Running; ///< The last result of a composite.
};

using NodePtr = std::unique_ptr<Node>;

/// Fails at the first child that fails; runs if any child ran; else succeeds. A running child does not stop it.
class Sequence : public Node {
public:
    using Node::Node;
    TaskStatus Evaluate() override;
};

/// Gives the first child's result that is not a failure, and stops there; fails if every child failed.
class Selector : public Node {
public:
    using Node::Node;
    TaskStatus Evaluate() override;
};

/// Evaluates every child until so many have failed, or so many have succeeded; else it runs.
class Parallel : public Node {
public:
    Parallel(std::vector<NodePtr> children, int numRequiredToFail, int numRequiredToSucceed);
    TaskStatus Evaluate() override;

private:
    const int _numRequiredToFail;
    const int _numRequiredToSucceed;
};

class ConditionNode : public Node {
public:
    explicit ConditionNode(std::function<bool()> condition) : _condition(std::move(condition)) {}
    TaskStatus Evaluate() override { return _condition() ? TaskStatus::Success : TaskStatus::Failure; }

private:
    const std::function<bool()> _condition;
};

/// Gives what its function gives; the function usually drives the car too.
class FunctionalNode : public Node {
public:
    explicit FunctionalNode(std::function<TaskStatus()> evaluateFunction)
        : _evaluateFunction(std::move(evaluateFunction)) {}
    TaskStatus Evaluate() override { return _evaluateFunction(); }

private:
    const std::function<TaskStatus()> _evaluateFunction;
};

/// Writes a line to the log and gives a fixed result; for looking into a tree.
class LoggerNode : public Node {
public:
    LoggerNode(std::string message, TaskStatus result) : _message(std::move(message)), _result(result) {}
    TaskStatus Evaluate() override;

private:
    const std::string _message;
    const TaskStatus _result;
};

/// A window that opens after a delay: it fails for `cooldownDuration` seconds from its first evaluation, runs for
/// `activeDuration` more, then succeeds once and begins again. It keeps game time whether it is reached or not.
class TimerNode : public Node {
public:
    TimerNode(float cooldownDuration, float activeDuration)
        : _cooldownDuration(cooldownDuration), _activeDuration(activeDuration) {}
    TaskStatus Evaluate() override;

private:
    const float _cooldownDuration;
    const float _activeDuration;
    double _startTime = -999;
    bool _hasTriggered = false;
};

/// Lets its child be evaluated again only `cooldownDuration` seconds after the child last succeeded.
class CooldownNode : public Node {
public:
    CooldownNode(NodePtr child, float cooldownDuration);
    TaskStatus Evaluate() override;

private:
    const float _cooldownDuration;
    double _lastActivationTime = -999;
    Node* const _childNode;
};

/// A brain: it builds its tree when it starts and evaluates the root each frame.
class Tree : public engine::Component {
protected:
    virtual NodePtr SetupTree() = 0;
    void onStart() override { _root = SetupTree(); }
    void onUpdate() override;

private:
    NodePtr _root;
};

/// Shorthand for building trees.
template <class... Nodes>
std::vector<NodePtr> nodes(Nodes... children) {
    std::vector<NodePtr> list;
    (list.push_back(std::move(children)), ...);
    return list;
}

} // namespace game
