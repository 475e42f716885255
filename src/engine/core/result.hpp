#pragma once

#include <stdexcept>
#include <string>
#include <variant>

namespace engine {

/// Why something could not be done, in words fit for the log.
struct Failure {
    std::string reason;
};

/// A value or a failure: the outcome of work that the world outside can spoil. `Result<>` is success or failure alone.
template <class T = std::monostate>
class [[nodiscard]] Result {
public:
    Result() requires std::same_as<T, std::monostate> {}
    Result(T value) : outcome_(std::move(value)) {}
    Result(Failure failure) : outcome_(std::move(failure)) {}

    explicit operator bool() const { return outcome_.index() == 0; }
    /// Empty after a success.
    std::string error() const { return *this ? std::string() : std::get<Failure>(outcome_).reason; }

    // After a failure, these throw its reason.
    void orThrow() const {
        if (!*this)
            throw std::runtime_error(error());
    }
    const T& operator*() const& {
        orThrow();
        return std::get<T>(outcome_);
    }
    T& operator*() & {
        orThrow();
        return std::get<T>(outcome_);
    }
    T operator*() && { return std::move(**this); }
    const T* operator->() const { return &**this; }
    T* operator->() { return &**this; }

private:
    std::variant<T, Failure> outcome_;
};

} // namespace engine
