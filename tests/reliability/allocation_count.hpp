#pragma once
// The bytes this test program holds on the heap through operator new, so that
// a long run can show that its memory stays flat.

#include <cstddef>

namespace kx::test {

std::size_t live_heap_bytes();

}  // namespace kx::test
