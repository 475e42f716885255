/*
 * Reports the difference between two readings of a running allocation count, one from construction
 * and one from destruction, averaged over the iterations.
 */
#include "allocation_count.hpp"

#include "allocations/allocations.hpp"

AllocationCount::AllocationCount(benchmark::State& state) : state_(state), atStart_(allocations::count()) {
    allocations::countPhysics();
}

AllocationCount::~AllocationCount() {
    const auto count = static_cast<double>(allocations::count() - atStart_);
    state_.counters["allocations"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
}
