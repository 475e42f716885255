#include "allocations/allocations.hpp"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocations {
namespace {

std::atomic<std::size_t> made;

void* allocate(std::size_t size) {
    made.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

} // namespace

void countPhysics() {
    btAlignedAllocSetCustom(allocate, std::free);
}

std::size_t count() {
    return made.load(std::memory_order_relaxed);
}

} // namespace allocations

void* operator new(std::size_t size) {
    if (void* memory = allocations::allocate(size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

// The standard library asks for its temporary buffers without exceptions, and gives them back through the forms
// above, so these must come from the same place.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocations::allocate(size);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
