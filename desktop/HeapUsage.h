#pragma once

#include <cstddef>

namespace desktop {

// Bytes of heap the program holds right now: what malloc has handed out and not got back (under
// a sanitizer, its allocator's count, since it replaces malloc).
std::size_t heapBytesInUse();

}  // namespace desktop
