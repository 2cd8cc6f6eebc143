#pragma once

#include <cstdint>

// An int kept XOR-masked in memory, with a fresh key on every write, so that a memory scanner
// looking for the shown amount of gold finds nothing. Not a secret: just not the plain value.
class MaskedInt {
public:
    explicit MaskedInt(int value = 0) { set(value); }

    int get() const { return static_cast<int>(masked_ ^ key_); }
    void set(int value)
    {
        key_ = nextKey();
        masked_ = static_cast<std::uint32_t>(value) ^ key_;
    }
    // Adds with saturation at the int range instead of overflowing.
    void add(int amount)
    {
        const std::int64_t sum = static_cast<std::int64_t>(get()) + amount;
        set(sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum));
    }

private:
    // A process-local key stream (xorshift). It must not draw from the game's random generator,
    // or masking would change what a seeded replay sees.
    static std::uint32_t nextKey();

    std::uint32_t key_ = 0;
    std::uint32_t masked_ = 0;
};
