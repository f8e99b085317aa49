/*
 * Replaces the global operator new and delete to keep a running count of the bytes held through
 * them. The allocating forms share allocate, which adds to an atomic counter, and the deleting
 * forms share release, which takes the same number off again.
 */
#include "allocation_count.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> live{0};

// Each block carries its size in front, so that every delete can count it off.
constexpr std::size_t header = alignof(std::max_align_t);

void* allocate(std::size_t n) {
  void* p = std::malloc(n + header);
  if (p == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(p) = n;
  live += n;
  // The caller's pointer lies one header past the block; that distance is the strictest
  // fundamental alignment, so the result stays aligned.
  return static_cast<char*>(p) + header;
}

void release(void* p) noexcept {
  if (p == nullptr) return;
  void* block = static_cast<char*>(p) - header;
  // The size must be read before free gives the block back.
  live -= *static_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t n) {
  return allocate(n);
}
void* operator new[](std::size_t n) {
  return allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  release(p);
}

namespace kx::test {

std::size_t live_heap_bytes() {
  return live.load();
}

}  // namespace kx::test
