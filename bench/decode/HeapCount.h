#pragma once

// Counts the bytes the process holds from malloc and its kin (operator new included), so a
// benchmark can report the most one operation held at once. The program that links
// HeapCount.cpp replaces the C allocator's entry points with counting ones over glibc's own.

#include <cstddef>

namespace heap_count {

// Bytes held now.
std::size_t current();
// The most held at once since the last resetPeak (which starts it at what is held now).
std::size_t peak();
void resetPeak();

} // namespace heap_count
