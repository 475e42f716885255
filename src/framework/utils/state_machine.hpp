#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qtx {

template <class T>
class IState {
public:
    virtual ~IState() = default;

    virtual T Identifier() const = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

/// A state made of two actions, either of which may be empty.
template <class T>
class ActionState : public IState<T> {
public:
    ActionState(T identifier, std::function<void()> onEnter = {}, std::function<void()> onExit = {})
        : identifier_(std::move(identifier)), _onEnter(std::move(onEnter)), _onExit(std::move(onExit)) {}

    T Identifier() const override { return identifier_; }
    void Enter() override {
        if (_onEnter)
            _onEnter();
    }
    void Exit() override {
        if (_onExit)
            _onExit();
    }

private:
    T identifier_;
    std::function<void()> _onEnter;
    std::function<void()> _onExit;
};

/// Switches between a fixed set of states by their identifiers. It is in no state until the first `Enter`.
template <class T>
class StateMachine {
public:
    StateMachine() = default;
    explicit StateMachine(std::vector<std::shared_ptr<IState<T>>> states) : _states(std::move(states)) {}
    StateMachine(std::initializer_list<ActionState<T>> states) {
        for (const ActionState<T>& state : states)
            _states.push_back(std::make_shared<ActionState<T>>(state));
    }

    /// Throws before the first `Enter`.
    T CurrentState() const {
        if (!_currentState)
            throw std::logic_error("The state machine has not entered a state");
        return _currentState->Identifier();
    }

    /// Exits the current state, also if it is the one asked for. An unknown identifier throws after that.
    void Enter(const T& identifier) {
        if (_currentState)
            _currentState->Exit();
        const auto found = std::ranges::find(_states, identifier, &IState<T>::Identifier);
        if (found == _states.end())
            throw std::out_of_range("The state machine has no such state");
        _currentState = *found;
        _currentState->Enter();
    }

private:
    std::vector<std::shared_ptr<IState<T>>> _states;
    std::shared_ptr<IState<T>> _currentState;
};

} // namespace qtx
