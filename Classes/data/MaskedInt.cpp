/*
 * Steps a xorshift generator, seeded once from the clock, until a key has bits set in both halves.
 */
#include "data/MaskedInt.h"

#include <chrono>

std::uint32_t MaskedInt::nextKey()
{
    static std::uint32_t state = [] {
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        const auto mixed = static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32) ^ 0x9E3779B9u;
        // Xorshift turns zero into zero, so a zero seed would loop forever.
        return mixed ? mixed : 0x9E3779B9u;
    }();
    do {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
    } while ((state & 0xFFFF0000u) == 0 || (state & 0x0000FFFFu) == 0);  // keep both halves masked
    return state;
}
