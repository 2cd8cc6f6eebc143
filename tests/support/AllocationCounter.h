#pragma once

// Counts heap allocations through the replaced global allocation functions, so a test can show
// that a per-frame path allocates nothing. Link the `prismhold_test_support` library.
namespace testsupport {

void startCountingAllocations();
// Stops counting and returns how many allocations were made since the start.
long stopCountingAllocations();

}  // namespace testsupport
