#pragma once

#include <benchmark/benchmark.h>

/// Reports, as the counter "allocations", how often an iteration allocated on average while this lived.
class AllocationCount {
public:
    explicit AllocationCount(benchmark::State& state);
    ~AllocationCount();

private:
    benchmark::State& state_;
    std::size_t atStart_;
};
