#include "engine/core/runtime_scoped.hpp"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

/// Made by the first one's construction, and so gone after the last one's destruction.
std::vector<RuntimeScoped*>& everyScoped() {
    static std::vector<RuntimeScoped*> all;
    return all;
}

} // namespace

RuntimeScoped::RuntimeScoped() {
    everyScoped().push_back(this);
}

RuntimeScoped::~RuntimeScoped() {
    std::erase(everyScoped(), this);
}

void RuntimeScoped::forgetAll() {
    for (RuntimeScoped* scoped : everyScoped())
        scoped->forget();
}

} // namespace engine
