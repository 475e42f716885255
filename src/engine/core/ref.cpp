#include "engine/core/ref.hpp"

#include <deque>
#include <vector>

namespace engine {
namespace {

struct SlotTable {
    std::deque<InstanceId> slots;
    std::vector<InstanceId*> vacant;
    InstanceId lastId = 0;

    InstanceId* take() {
        if (vacant.empty())
            return &slots.emplace_back();
        InstanceId* slot = vacant.back();
        vacant.pop_back();
        return slot;
    }
};

/// Never destroyed, because handles in other statics may be tested as the process ends.
SlotTable& slotTable() {
    static SlotTable& table = *new SlotTable;
    return table;
}

} // namespace

Tracked::Tracked() : id_(++slotTable().lastId), slot_(slotTable().take()) {
    *slot_ = id_;
}

void Tracked::expireRefs() {
    if (isDestroyed())
        return;
    *slot_ = 0;
    slotTable().vacant.push_back(slot_);
}

void throwDeadRef() {
    throw DeadRefError();
}

} // namespace engine
