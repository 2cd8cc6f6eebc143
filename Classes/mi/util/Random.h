#pragma once

#include <cstddef>

namespace engine {
class Array;
}

// The game's one source of randomness: the process's 48-bit generator (srand48/lrand48). A
// uniform draw is a 31-bit random integer divided by 2^31. Reseeding with a known seed replays
// a run exactly; until someone seeds it, the first draw seeds it with the clock.
class Random {
public:
    static void seed(long value);
    // Seeds with the wall clock and returns the seed used (kept for a replay).
    static long seedWithTime();
    static long lastSeed();

    // A uniformly random integer in [0, 2^31).
    static long next31();
    // A uniform draw in [0, 1), exact in double precision (never rounds up to 1).
    static double uniform();
    // floor(uniform() * count), always below `count`; 0 when `count` is 0.
    static std::size_t index(std::size_t count);

    // The wave's monster shuffle: for i = 0 .. n-1 in increasing order, exchanges entries i and
    // floor(u * i). Every entry past the first moves to an earlier place.
    static void shuffleArray(engine::Array* list);
};
